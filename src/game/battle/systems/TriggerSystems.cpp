/*
 * Turns changes of passive-effect timers, counts and unit HP into activated effects. The four
 * systems share one reactive base: a collector gathers entities whose watched component changed,
 * the filter tests them again when the system runs, and Run handles those that pass one at a time.
 * The time and count systems react on the effect instance itself, while the two HP systems react
 * on the unit and then look up the instances that concern it. What an instance has already granted
 * is stored in components on that instance, not in the systems.
 */
#include "game/battle/systems/TriggerSystems.h"

#include <string>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/contexts/battle/LoseHPSteps.h"

namespace Battle::Systems {
namespace {

using GameEnums::PsvEff_TRIGGER_CondHPUnitType;
using GameEnums::PsvEff_TRIGGER_ConditionType;

class TriggerReactive : public Ecs::ReactiveSystem<BattleEntity> {
public:
    // Reads step.battle at once, so the battle context must exist before the system is built. The
    // matcher is kept by reference and must outlive the system.
    TriggerReactive(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step), trigger_(trigger) {}

protected:
    // An entity can be destroyed or lose the component between being collected and this run. Both
    // are tested before Accepts, because the time and count overrides read the watched component
    // without checking for it.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && trigger_.Matches(*e) && Accepts(*e); }
    virtual bool Accepts(const BattleEntity& e) const = 0;
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* e : entities) Run(logic, *e);
    }
    virtual void Run(LogicService& logic, BattleEntity& e) = 0;

    // Null when the instance has no trigger component or holds no data. Callers then use a
    // condition value of 0 or skip the instance.
    static const GameData::JsonObject::PassiveEffect_TRIGGER* RecordOf(const BattleEntity& instance) {
        return instance.hasBattleUnitPassiveEffectTrigger() ? instance.battleUnitPassiveEffectTrigger().Data : nullptr;
    }

    StepContext& step_;
    const Ecs::Matcher& trigger_;
};

// Acts once the timer stands at 0 or below. The timer is removed or moved on before the effect is
// processed, so code run by the effect already finds it in its new state.
class TriggerByTime final : public TriggerReactive {
public:
    explicit TriggerByTime(StepContext& s) : TriggerReactive(s, BattleMatcher::BattleUnitPassiveEffectTriggerTimer()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.battleUnitPassiveEffectTriggerTimer().Value <= 0.0f; }
    void Run(LogicService& logic, BattleEntity& instance) override {
        // An instance without a trigger component gets NULL_VAL and so ends in the throw below.
        const auto type = instance.hasBattleUnitPassiveEffectTrigger()
                              ? instance.battleUnitPassiveEffectTrigger().ConditionType
                              : PsvEff_TRIGGER_ConditionType::NULL_VAL;
        switch (type) {
            // Running out only ends the timer for this type; no effect is processed here.
            case PsvEff_TRIGGER_ConditionType::START_BTL:
                instance.RemoveBattleUnitPassiveEffectTriggerTimer();
                return;
            case PsvEff_TRIGGER_ConditionType::AFTER_TIME:
                instance.RemoveBattleUnitPassiveEffectTriggerTimer();
                logic.ProcessPassiveEffect_TRIGGER(instance, nullptr);
                return;
            case PsvEff_TRIGGER_ConditionType::TIME_LOOP: {
                const auto* record = RecordOf(instance);
                const float interval = record != nullptr ? record->conditionValue : 0.0f;
                // The interval is added to the leftover, so lateness does not build up: a timer at
                // -0.02 with an interval of 5 goes on at 4.98.
                instance.ReplaceBattleUnitPassiveEffectTriggerTimer(instance.battleUnitPassiveEffectTriggerTimer().Value +
                                                                    interval);
                logic.ProcessPassiveEffect_TRIGGER(instance, nullptr);
                return;
            }
            default:
                throw ZRException("Invalid use of timer for UnitPassiveEffectTrigger: " + ZR::EnumToString(type));
        }
    }
};

class TriggerByCount final : public TriggerReactive {
public:
    explicit TriggerByCount(StepContext& s) : TriggerReactive(s, BattleMatcher::BattleUnitPassiveEffectTriggerCount()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.battleUnitPassiveEffectTriggerCount().Value > 0; }
    void Run(LogicService& logic, BattleEntity& instance) override {
        const auto* record = RecordOf(instance);
        const std::int32_t n = Math::TruncToInt(record != nullptr ? record->conditionValue : 0.0f);
        // Leaves before the modulo below would divide by zero; a missing record ends here too.
        if (n == 0) return;
        const std::int32_t count = instance.battleUnitPassiveEffectTriggerCount().Value;
        // With n = 3 the effect runs at counts 3, 6 and 9. Only the count as it stands at this run
        // is tested.
        if (count % n == 0) logic.ProcessPassiveEffect_TRIGGER(instance, nullptr);
    }
};

// Works in two passes per unit: gather the instances that could fire for it, then test the HP
// limit and fire. This keeps effect processing out of the walk over the looked-up instances, and
// the HP rate is not computed when nothing is waiting.
class TriggerByUnitHP final : public TriggerReactive {
public:
    explicit TriggerByUnitHP(StepContext& s) : TriggerReactive(s, BattleMatcher::BattleCurHP()) {}

    // A record that names no unit type watches every unit.
    static PsvEff_TRIGGER_CondHPUnitType UnitTypeOf(const GameData::JsonObject::PassiveEffect_TRIGGER* record) {
        if (record == nullptr || record->condHPUnitType.empty()) return PsvEff_TRIGGER_CondHPUnitType::NULL_VAL;
        return record->CondHPUnitType();
    }

    // Without unit data the specialty and region cases are false, and without an owner both SELF
    // and TARGET are false. TARGET accepts any unit but the owner; the team has been tested by the
    // caller.
    static bool IsTriggerableUnitType(const BattleEntity& instance, const BattleEntity& unit) {
        const auto type = UnitTypeOf(RecordOf(instance));
        const auto* gd = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
        auto specialty = [&](GameEnums::Specialty s) { return gd != nullptr && gd->Specialty() == s; };
        auto region = [&](GameEnums::Region r) { return gd != nullptr && gd->Region() == r; };
        const bool unitOwned = instance.hasBattleUnitPassiveEffectOwnerEid();
        switch (type) {
            case PsvEff_TRIGGER_CondHPUnitType::ANY:
            case PsvEff_TRIGGER_CondHPUnitType::NULL_VAL: return true;
            case PsvEff_TRIGGER_CondHPUnitType::S_TNK: return specialty(GameEnums::Specialty::TNK);
            case PsvEff_TRIGGER_CondHPUnitType::S_FLEX: return specialty(GameEnums::Specialty::FLEX);
            case PsvEff_TRIGGER_CondHPUnitType::S_SPT: return specialty(GameEnums::Specialty::SPT);
            case PsvEff_TRIGGER_CondHPUnitType::R_ROYAL: return region(GameEnums::Region::ROYAL);
            case PsvEff_TRIGGER_CondHPUnitType::R_UNDERDOG: return region(GameEnums::Region::UNDERDOG);
            case PsvEff_TRIGGER_CondHPUnitType::R_DEL: return region(GameEnums::Region::DEL);
            case PsvEff_TRIGGER_CondHPUnitType::R_BAZ: return region(GameEnums::Region::BAZ);
            case PsvEff_TRIGGER_CondHPUnitType::R_PORT: return region(GameEnums::Region::PORT);
            case PsvEff_TRIGGER_CondHPUnitType::R_GOLDEN: return region(GameEnums::Region::GOLDENDRAGON);
            case PsvEff_TRIGGER_CondHPUnitType::R_OUTLAW: return region(GameEnums::Region::OUTLAW);
            case PsvEff_TRIGGER_CondHPUnitType::SELF:
                return unitOwned && instance.battleUnitPassiveEffectOwnerEid().Value == unit.id().Value;
            case PsvEff_TRIGGER_CondHPUnitType::TARGET:
                return unitOwned && instance.battleUnitPassiveEffectOwnerEid().Value != unit.id().Value;
        }
        // Reached by a value that no case names; such a record watches no unit.
        return false;
    }

protected:
    bool Accepts(const BattleEntity& e) const override { return e.isBattleUnit(); }
    void Run(LogicService& logic, BattleEntity& unit) override {
        // The world eid is the key under which a firing is remembered and the team selects the
        // instances, so a unit lacking either is skipped.
        if (!unit.hasBattleUnitWorldEid() || !unit.hasBattleTeam()) return;
        const std::int32_t worldEid = unit.battleUnitWorldEid().Value;
        candidates_.clear();
        for (BattleEntity* inst :
             ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectTrigger(*step_.battle,
                                                                               PsvEff_TRIGGER_ConditionType::HP_BELOW)) {
            if (!logic.IsPsvEffForTeam(*inst, unit.battleTeam().Value)) continue;
            // An instance that has fired for this unit stays out, even if the unit heals and drops
            // below the limit again.
            if (inst->hasBattleUnitPassiveEffectTriggerHPBelowUnitWorldEid() &&
                inst->battleUnitPassiveEffectTriggerHPBelowUnitWorldEid().WorldEids.count(worldEid) != 0) {
                continue;
            }
            if (IsTriggerableUnitType(*inst, unit)) candidates_.push_back(inst);
        }
        if (candidates_.empty()) return;
        // Read once before any effect runs, so all candidates are measured against the same rate
        // even if an earlier one changes the unit's HP.
        const float rate = logic.GetBattleUnitHPRate(unit);
        for (BattleEntity* inst : candidates_) {
            // The effect of an earlier candidate may have destroyed this instance.
            if (!inst->isEnabled()) continue;
            const auto* record = RecordOf(*inst);
            // The condition value is a percentage and the rate a fraction: 50 gives a limit of
            // 0.5, and a unit exactly at the limit fires.
            if (record == nullptr || !(rate <= record->conditionValue / 100.0f)) continue;
            const bool onlyThis = UnitTypeOf(record) == PsvEff_TRIGGER_CondHPUnitType::TARGET;
            logic.ProcessPassiveEffect_TRIGGER(*inst, onlyThis ? &unit : nullptr);
            // Marked only after firing, so a unit still above the limit stays eligible. The set is
            // copied, extended and put back as a whole through Replace.
            auto recorded = inst->hasBattleUnitPassiveEffectTriggerHPBelowUnitWorldEid()
                                ? inst->battleUnitPassiveEffectTriggerHPBelowUnitWorldEid().WorldEids
                                : std::unordered_set<std::int32_t>{};
            recorded.insert(worldEid);
            inst->ReplaceBattleUnitPassiveEffectTriggerHPBelowUnitWorldEid(std::move(recorded));
        }
        // Drops the entity pointers so that none is kept past this run; the vector keeps its
        // capacity for the next unit.
        candidates_.clear();
    }

private:
    std::vector<BattleEntity*> candidates_;
};

// Grants an instance's effect for the HP steps a unit has newly lost. The stored step only rises,
// so healing and then losing the same HP again grants nothing.
class LoseHP final : public TriggerReactive {
public:
    explicit LoseHP(StepContext& s) : TriggerReactive(s, BattleMatcher::BattleCurHP()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.isBattleUnit(); }
    void Run(LogicService& logic, BattleEntity& unit) override {
        if (!unit.hasBattleTeam()) return;
        bool any = false;
        for (BattleEntity* inst : logic.GetPsvEffInstEsForUnit(unit.id().Value, unit.battleTeam().Value)) {
            if (!inst->hasBattleUnitPassiveEffectLoseHP()) continue;
            if (!any) {
                // Computed at the first instance that needs it and then reused, so later instances
                // do not see HP changes caused by the effects of earlier ones.
                rate_ = logic.GetBattleUnitHPRate(unit);
                any = true;
            }
            // A copy, so EffectSetID stays valid in the loop below whatever the activated buffs do
            // to the instance.
            const auto lose = inst->battleUnitPassiveEffectLoseHP();
            if (!(lose.HPPct > 0.0f)) continue;  // no steps
            const std::int32_t step = Battle::Unit::PassiveEffect::GetCurStepByHPRate(lose, rate_);
            const std::int32_t given =
                inst->hasBattleUnitPassiveEffectLoseHPCurStep() ? inst->battleUnitPassiveEffectLoseHPCurStep().Value : 0;
            const std::int32_t delta = step - given;
            // With 2 steps stored, reaching step 5 gives 3 new ones, while falling back to step 1
            // gives -1 and changes nothing.
            if (delta < 1) continue;
            // Stored before the effects run, so anything they set off already finds these steps
            // granted.
            inst->ReplaceBattleUnitPassiveEffectLoseHPCurStep(step);
            if (!lose.EffectSetID.empty()) {
                for (std::int32_t i = 0; i < delta; ++i) {
                    logic.ActivateActiveSkillBuffs(lose.EffectSetID, unit, unit, -1, 0.0f);
                }
            } else if (lose.ResetCool >= 0.0f) {
                // Made once however many steps were passed, unlike the buffs above, which are
                // activated once per step. With no effect set and a negative ResetCool nothing is
                // granted, yet the step stays recorded.
                BattleEntity* reset = step_.battle->CreateEntity();
                reset->AddBattleUnitCooltimeReset(unit.id().Value, lose.ResetCool, false, true);
                reset->AddTimer(0.0f);
            }
        }
    }

private:
    // Valid only within one Run: it is set again at a unit's first matching instance before being
    // read.
    float rate_ = 0;
};

}  // namespace

// The classes are local to this source, so these factories are the way to build them. Each system
// keeps a reference to the step context, which must outlive it.
std::unique_ptr<Ecs::ISystem> MakePassiveEffectTriggerByTimeSystem(StepContext& s) {
    return std::make_unique<TriggerByTime>(s);
}
std::unique_ptr<Ecs::ISystem> MakePassiveEffectTriggerByCountSystem(StepContext& s) {
    return std::make_unique<TriggerByCount>(s);
}
std::unique_ptr<Ecs::ISystem> MakePassiveEffectTriggerByUnitHPSystem(StepContext& s) {
    return std::make_unique<TriggerByUnitHP>(s);
}
std::unique_ptr<Ecs::ISystem> MakePassiveEffectLoseHPSystem(StepContext& s) { return std::make_unique<LoseHP>(s); }

}  // namespace Battle::Systems
