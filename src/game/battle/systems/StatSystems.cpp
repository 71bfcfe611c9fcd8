/*
 * Builds the stat pipeline from small reactive systems, each woken by a component that an earlier
 * one replaces, so a change travels down the chain without the systems calling each other. A macro
 * list generates one traits struct per stat, and two templates turn each struct into a
 * world-to-base and a base-to-final system, with a special final step for HP. Hand-written systems
 * then derive rates, remaining cooltime and current HP from the final stats. The link between them
 * is the step context, which gives access to the battle, the world and the logic service that
 * holds the formulas.
 */
#include "game/battle/systems/StatSystems.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {
namespace {

/// A reactive system of the battle context over one trigger component.
class BattleReactive : public Ecs::ReactiveSystem<BattleEntity> {
public:
    BattleReactive(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step), trigger_(trigger) {}

protected:
    // An entity can lose the trigger component or be disabled between being collected and being
    // handled. The subclasses read that component without testing for it, so an overriding Filter
    // has to call this one first.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && trigger_.Matches(*e); }
    StepContext& step_;
    // Held by reference, so the matcher passed in must live as long as the system.
    const Ecs::Matcher& trigger_;
};

// World UI stat -> battle base stat, for the units of this battle only.
template <class Stat>
class BaseByWorldStat final : public Ecs::ReactiveSystem<WorldEntity> {
public:
    explicit BaseByWorldStat(StepContext& step)
        : Ecs::ReactiveSystem<WorldEntity>(step.world->CreateCollector(Stat::WorldMatcher())), step_(step) {}

protected:
    // The order of the tests matters: the collector matches on the stat alone, so the info
    // component must be known to exist before its PartyID is read.
    bool Filter(WorldEntity* e) override {
        return e->isEnabled() && Stat::HasWorld(*e) && e->hasWorldUIStatInfo() &&
               step_.Logic().IsMatchingPartyIDForBattle(e->worldUIStatInfo().PartyID);
    }
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override {
        for (WorldEntity* e : entities) {
            BattleEntity* unit =
                ContextsExtensions::GetEntityWithBattleUnitWorldEid(*step_.battle, e->worldUIStatInfo().OwnerUnitEID);
            // A stat entity can belong to a party of this battle while its owner has no battle
            // unit; its value is then dropped, not kept for later.
            if (unit == nullptr) continue;
            Stat::SetBase(*unit, Stat::World(*e));
        }
    }

private:
    StepContext& step_;
};

// Battle base stat -> final stat through the logic service's final-stat rule.
template <class Stat>
class FinalByBaseStat final : public BattleReactive {
public:
    explicit FinalByBaseStat(StepContext& step) : BattleReactive(step, Stat::BaseMatcher()) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* e : entities) Stat::SetFinal(logic, *e);
    }
};

// Token pasting ties one name to its world, base and final components and to its CalcFinal
// function, so StatAD reads worldUIStatAD and writes BattleBaseStatAD. The static function
// WorldMatcher does not hide the class of the same name, because lookup before :: considers only
// types, templates and namespaces.
#define ZR_STAT_ROW(Name)                                                                              \
    struct Stat##Name {                                                                                \
        static const Ecs::Matcher& WorldMatcher() { return WorldMatcher::WorldUIStat##Name(); }        \
        static bool HasWorld(const WorldEntity& e) { return e.hasWorldUIStat##Name(); }                \
        static float World(const WorldEntity& e) { return e.worldUIStat##Name().Value; }               \
        static void SetBase(BattleEntity& e, float v) { e.ReplaceBattleBaseStat##Name(v); }            \
        static const Ecs::Matcher& BaseMatcher() { return BattleMatcher::BattleBaseStat##Name(); }     \
        static void SetFinal(LogicService& logic, BattleEntity& e) {                                   \
            e.ReplaceBattleFinalStat##Name(logic.CalcFinal##Name(e));                                  \
        }                                                                                              \
    };

// The single list of stats: it generates the structs here and registers their systems in the
// constructor. A new name compiles only if its three components, their matchers and its CalcFinal
// function exist under exactly that spelling.
#define ZR_STATS(X)                                                                                                   \
    X(AD) X(ADDod) X(HP) X(AP) X(APDod) X(ADDef) X(APDef) X(ADRes) X(APRes) X(HPRestore) X(CriRate) X(CriDmg)        \
    X(MoveSpeed) X(AtkDelay) X(AtkRange) X(Cooltime) X(ADHit) X(APHit) X(ADAmp) X(APAmp) X(ADPene) X(APPene)          \
    X(ADDmgReduce) X(APDmgReduce) X(ADIgnoreDef) X(APIgnoreDef) X(CridRes)

ZR_STATS(ZR_STAT_ROW)
#undef ZR_STAT_ROW

// HP: a lower final HP also lowers the current HP, in or out of combat.
template <>
class FinalByBaseStat<StatHP> final : public BattleReactive {
public:
    // This specialisation must stay above the constructor, which instantiates the template for
    // each stat; a specialisation declared after that first use is ill-formed.
    explicit FinalByBaseStat(StepContext& step) : BattleReactive(step, BattleMatcher::BattleBaseStatHP()) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* e : entities) {
            const std::int64_t finalHP = logic.CalcFinalHP(*e);
            e->ReplaceBattleFinalStatHP(finalHP);
            // Current HP is only capped, never raised. With 1000 current HP, a final HP of 800
            // cuts it to 800, while 1200 leaves it at 1000. A unit that has no current HP yet gets
            // just the final stat.
            if (e->hasBattleCurHP() && finalHP < e->battleCurHP().Value) e->ReplaceBattleCurHP(finalHP);
        }
    }
};

// A speed rate that is no finite number (a divisor of 0: portals, or a unit without a game-data
// speed or delay) reads as normal speed, so that its timers neither stop nor become NaN.
float RateOf(float numerator, float divisor) {
    // 3 / 2 gives 1.5, while 3 / 0 is infinite and 0 / 0 is NaN, and both of those become 1. A
    // zero numerator over a nonzero divisor is finite and stays 0.
    const float rate = numerator / divisor;
    return std::isfinite(rate) ? rate : 1.0f;
}

const GameData::JsonObject::Unit* GDUnitOf(const BattleEntity& e) {
    return e.hasBattleGDUnit() ? e.battleGDUnit().GDUnit : nullptr;
}

// A DOVI-family unit passes its rate on to its sub-unit.
template <void (BattleEntity::*Replace)(float)>
void ShareWithSubUnit(StepContext& step, BattleEntity& unit, float rate) {
    if (!unit.isBattleUnitFamilyDOVI()) return;
    // Only the first sub-unit the index returns receives the rate, and a unit without one is left
    // alone. The setter is a template argument, so one body serves both attack and move rates.
    const auto& subs = ContextsExtensions::GetEntitiesWithBattleParentUnitDOVIEid(*step.battle, unit.id().Value);
    if (!subs.empty()) (subs.front()->*Replace)(rate);
}

class AtkSpeedRateUpdate final : public BattleReactive {
public:
    explicit AtkSpeedRateUpdate(StepContext& step) : BattleReactive(step, BattleMatcher::BattleFinalStatAtkDelay()) {}

protected:
    bool Filter(BattleEntity* e) override { return BattleReactive::Filter(e) && e->isBattleUnit(); }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) {
            const auto* gd = GDUnitOf(*e);
            const float base = gd != nullptr ? gd->atkDelay_s : 0.0f;
            // Delay is inverse to speed, so the base delay is the numerator: a base of 1.2 s and a
            // final delay of 0.8 s give a rate of 1.5.
            const float rate = RateOf(base, e->battleFinalStatAtkDelay().Value);
            e->ReplaceBattleUnitAtkSpeedRate(rate);
            ShareWithSubUnit<&BattleEntity::ReplaceBattleUnitAtkSpeedRate>(step_, *e, rate);
        }
    }
};

class MoveSpeedRateUpdate final : public BattleReactive {
public:
    explicit MoveSpeedRateUpdate(StepContext& step)
        : BattleReactive(step, BattleMatcher::BattleFinalStatMoveSpeed()) {}

protected:
    bool Filter(BattleEntity* e) override { return BattleReactive::Filter(e) && e->isBattleUnit(); }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) {
            // While a boost is present the final move speed holds the boost value, not a computed
            // speed, so the rate keeps its earlier value. MoveSpeedBoostApply replaces the final
            // speed again after removing the boost, which wakes this system for the real rate.
            if (e->hasBattleUnitInitialMoveSpeedBoost()) continue;
            const auto* gd = GDUnitOf(*e);
            const float speed = gd != nullptr ? gd->speed_s() : 0.0f;
            // Here the final value is the numerator, the reverse of the attack rate: a final speed
            // of 3 over a game-data speed of 2 gives 1.5. Without game data the divisor is 0 and
            // the rate becomes 1.
            const float rate = RateOf(e->battleFinalStatMoveSpeed().Value, speed);
            e->ReplaceBattleUnitMoveSpeedRate(rate);
            ShareWithSubUnit<&BattleEntity::ReplaceBattleUnitMoveSpeedRate>(step_, *e, rate);
        }
    }
};

class CooltimeUpdateByFinalStat final : public BattleReactive {
public:
    explicit CooltimeUpdateByFinalStat(StepContext& step)
        : BattleReactive(step, BattleMatcher::BattleFinalStatCooltime()) {}

protected:
    bool Filter(BattleEntity* e) override {
        return BattleReactive::Filter(e) && e->hasBattleUnitWorldEid() && step_.Logic().IsBtlUnitInCombat(e);
    }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) {
            const float finalCool = e->battleFinalStatCooltime().Value;
            // A unit with no remaining cooltime component starts at the full final value.
            // Otherwise the remainder can only shrink: 8 left with a new final of 6 becomes 6, and
            // 2 left stays 2.
            const float current = e->hasBattleActiveSkillCooltime() ? e->battleActiveSkillCooltime().Value : finalCool;
            e->ReplaceBattleActiveSkillCooltime(std::min(current, finalCool));
        }
    }
};

class CurHPUpdateByFinalStat final : public BattleReactive {
public:
    explicit CurHPUpdateByFinalStat(StepContext& step) : BattleReactive(step, BattleMatcher::BattleFinalStatHP()) {}

protected:
    // Limited to units in combat, unlike the cap in the HP base step. It also catches final HP
    // changed by a buff, which does not pass through the base stat.
    bool Filter(BattleEntity* e) override { return BattleReactive::Filter(e) && step_.Logic().IsBtlUnitInCombat(e); }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) {
            e->ReplaceBattleCurHP(std::min(e->battleCurHP().Value, e->battleFinalStatHP().Value));
        }
    }
};

class FinalStatByActiveSkillBuff final : public BattleReactive {
public:
    explicit FinalStatByActiveSkillBuff(StepContext& step)
        : BattleReactive(step, BattleMatcher::BattleActiveSkillBuffDebuffInst()) {}

protected:
    // A unit's stat is worked out once however many of the collected instances name it: the
    // result reads only the unit's base stat, its instances and its size state, which none of
    // these updates change, so a second update would write the same value again.
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        LogicService& logic = step_.Logic();
        done_.clear();
        for (BattleEntity* e : entities) {
            const auto& inst = e->battleActiveSkillBuffDebuffInst();
            BattleEntity* owner = step_.Entity(inst.OwnerEID);
            if (owner == nullptr) continue;
            // The key pairs owner and stat: two AD instances on one unit cause one update, an AD
            // and an HP instance cause two.
            const std::pair<BattleEntity*, GameEnums::StatTypeEnum> key{owner, inst.statTypeEnum};
            if (std::find(done_.begin(), done_.end(), key) != done_.end()) continue;
            done_.push_back(key);
            logic.UpdateStatByActiveSkillBuff(*owner, inst.statTypeEnum);
        }
        // Clearing again here leaves no entity pointers behind between runs, when those entities
        // may be destroyed; the vector keeps its capacity for the next run.
        done_.clear();
    }

private:
    std::vector<std::pair<BattleEntity*, GameEnums::StatTypeEnum>> done_;
};

class MoveSpeedBoostApply final : public BattleReactive {
public:
    explicit MoveSpeedBoostApply(StepContext& step)
        : BattleReactive(step, BattleMatcher::BattleUnitInitialMoveSpeedBoost()) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) {
            const float boost = e->battleUnitInitialMoveSpeedBoost().Value;
            e->ReplaceBattleFinalStatMoveSpeed(boost);
            if (!(boost > 1.0f)) {  // 1 or less, or not a number
                // The boost must be gone by the time the rate system handles the replaced final
                // speed, or that unit would be skipped and keep its old rate. A boost of 3 stays
                // in force, while exactly 1 ends here.
                e->RemoveBattleUnitInitialMoveSpeedBoost();
                e->ReplaceBattleFinalStatMoveSpeed(step_.Logic().CalcFinalMoveSpeed(*e));
            }
        }
    }
};

}  // namespace

StatSystems::StatSystems(StepContext& step) : Feature("StatSystems") {
#define ZR_ADD_BASE(Name) Add<BaseByWorldStat<Stat##Name>>(step);
#define ZR_ADD_FINAL(Name) Add<FinalByBaseStat<Stat##Name>>(step);
    // All base systems are added before the first final one, so a final-stat formula sees the new
    // base values of the step whichever stats it reads.
    ZR_STATS(ZR_ADD_BASE)
    ZR_STATS(ZR_ADD_FINAL)
#undef ZR_ADD_BASE
#undef ZR_ADD_FINAL
    Add<AtkSpeedRateUpdate>(step);
    // The systems that read final stats follow those that write them from base stats; placed
    // earlier, they would handle a base change one step late.
    Add<MoveSpeedRateUpdate>(step);
    Add<CooltimeUpdateByFinalStat>(step);
    Add<CurHPUpdateByFinalStat>(step);
    Add<FinalStatByActiveSkillBuff>(step);
}

// Not part of the StatSystems feature, so the caller chooses its place. Run before that feature, a
// restored speed reaches the move rate in the same step; run after it, in the next.
std::unique_ptr<Ecs::ISystem> MakeMoveSpeedBoostApplySystem(StepContext& step) {
    return std::make_unique<MoveSpeedBoostApply>(step);
}

}  // namespace Battle::Systems
