/*
 * Runs KING_LANG's three-hit normal attack and his charge skill, the charge as a chain of timer
 * components on the unit. Fire moves him back and sets four of the timers at once; the fifth, for
 * the put-back, is set by SkillReturn when the run ends. Countdown lowers the times, and the
 * Expired subclass for the same row acts when a time is at or below 0. The return spot, run speed
 * and target id travel inside those components, so no system keeps charge data of its own.
 * SkillFinished gives back the steering and camera syncing that Fire switched off.
 */
#include "game/battle/kits/KING_LANGKit.h"

#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"

namespace Battle::Kits {
namespace {

using GameEnums::UnitAnimCommand;

constexpr float RETURN_POS_TIME = 0.05f;
// The finish comes this long after his third skill event (run finish + run start, as one float).
constexpr float FINISH_DELAY = 2.06f;

// ---- the five timers ----

struct StartRow {
    // Countdown and Expired reach a timer through these three static functions alone, so another
    // timer needs just a row of the same shape. Get and Set may be called only on a unit that
    // Matcher accepts.
    static const Ecs::Matcher& Matcher() { return BattleMatcher::BattleUnitKING_LANGTimerSkillStart(); }
    static float Get(const BattleEntity& e) { return e.battleUnitKING_LANGTimerSkillStart().Time; }
    static void Set(BattleEntity& e, float v) {
        // Replace writes the whole component, so the fields that are not counted are read first
        // and handed back unchanged; without that the run speed would be lost at the first tick.
        const auto c = e.battleUnitKING_LANGTimerSkillStart();
        e.ReplaceBattleUnitKING_LANGTimerSkillStart(v, c.Pos, c.Speed);
    }
};
struct HitRow {
    static const Ecs::Matcher& Matcher() { return BattleMatcher::BattleUnitKING_LANGTimerSkillHit(); }
    static float Get(const BattleEntity& e) { return e.battleUnitKING_LANGTimerSkillHit().Time; }
    static void Set(BattleEntity& e, float v) {
        e.ReplaceBattleUnitKING_LANGTimerSkillHit(v, e.battleUnitKING_LANGTimerSkillHit().TargetEid);
    }
};
struct ReturnRow {
    static const Ecs::Matcher& Matcher() { return BattleMatcher::BattleUnitKING_LANGTimerSkillReturn(); }
    static float Get(const BattleEntity& e) { return e.battleUnitKING_LANGTimerSkillReturn().Time; }
    static void Set(BattleEntity& e, float v) {
        e.ReplaceBattleUnitKING_LANGTimerSkillReturn(v, e.battleUnitKING_LANGTimerSkillReturn().ReturnPos);
    }
};
struct ReturnPosRow {
    static const Ecs::Matcher& Matcher() { return BattleMatcher::BattleUnitKING_LANGTimerReturnPos(); }
    static float Get(const BattleEntity& e) { return e.battleUnitKING_LANGTimerReturnPos().Time; }
    static void Set(BattleEntity& e, float v) {
        e.ReplaceBattleUnitKING_LANGTimerReturnPos(v, e.battleUnitKING_LANGTimerReturnPos().Pos);
    }
};
struct FinishedRow {
    static const Ecs::Matcher& Matcher() { return BattleMatcher::BattleUnitKING_LANGTimerSkillFinished(); }
    // This component keeps its time in Value and has no other field for Set to carry along.
    static float Get(const BattleEntity& e) { return e.battleUnitKING_LANGTimerSkillFinished().Value; }
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleUnitKING_LANGTimerSkillFinished(v); }
};

/// Lowers every value above 0 by the step's battle time; one at or below 0 is left alone, so
/// each timer wakes its reactive system once.
template <class Row>
class Countdown final : public Ecs::IExecuteSystem {
public:
    // step.battle must be set before construction, because the group is taken from it here and
    // kept for the system's life.
    explicit Countdown(Systems::StepContext& step) : step_(step), group_(&step.battle->GetGroup(Row::Matcher())) {}
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }
    void Execute() override {
        if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
        // Loops over a copy of the members, since Set replaces the very component the group
        // matches on.
        group_->GetEntities(copy_);
        const float dt = step_.Delta();
        for (BattleEntity* e : copy_) {
            const float v = Row::Get(*e);
            // With steps of 0.02 the put-back time goes 0.05, 0.03, 0.01, -0.01 and then rests.
            // The overshoot is not passed on: a timer set by an expired one starts from its full
            // length.
            if (v > 0.0f) Row::Set(*e, v - dt);
        }
        copy_.clear();
    }

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

/// Acts on each unit whose timer of the row has run out.
template <class Row>
class Expired : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit Expired(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(Row::Matcher())), step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        // The order of the tests matters: Get reads the component, which may have been removed
        // since the unit was collected, so Matches comes first. The last test turns away units
        // whose timer was merely set or lowered and is still running.
        return e->isEnabled() && Row::Matcher().Matches(*e) && Row::Get(*e) <= 0.0f;
    }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        for (BattleEntity* e : entities) Act(step_.Logic(), *e);
    }
    // An override either removes its component or leaves the time at or below 0, where Countdown
    // no longer touches it. Writing a positive time back would start the wait again.
    virtual void Act(LogicService& logic, BattleEntity& unit) = 0;
    Systems::StepContext& step_;
};

class ReturnPos final : public Expired<ReturnPosRow> {
public:
    using Expired::Expired;

protected:
    void Act(LogicService&, BattleEntity& unit) override {
        unit.ReplacePosition(unit.battleUnitKING_LANGTimerReturnPos().Pos);
        unit.RemoveBattleUnitKING_LANGTimerReturnPos();
    }
};

class SkillStart final : public Expired<StartRow> {
public:
    using Expired::Expired;

protected:
    void Act(LogicService&, BattleEntity& unit) override {
        AnimCommand(unit, UnitAnimCommand::KING_LANG_RunStart);
        // The speed is signed, 15 or -15 along x, as Fire worked it out from the target's side.
        unit.ReplaceSpeed(unit.battleUnitKING_LANGTimerSkillStart().Speed);
        unit.RemoveBattleUnitKING_LANGTimerSkillStart();
    }
};

class SkillHit final : public Expired<HitRow> {
public:
    using Expired::Expired;

protected:
    void Act(LogicService& logic, BattleEntity& unit) override {
        if (!logic.IsBtlUnitInCombat(&unit)) return;  // the expired timer stays until a reset
        // The id is copied out before its component goes. The removal comes ahead of the target
        // check, so a strike whose target is gone or out of combat is used up and does not wait
        // for another.
        const std::int32_t targetEid = unit.battleUnitKING_LANGTimerSkillHit().TargetEid;
        unit.RemoveBattleUnitKING_LANGTimerSkillHit();
        BattleEntity* target = step_.Entity(targetEid);
        if (target == nullptr || !logic.IsBtlUnitInCombat(target)) return;
        // The id is read at the moment of the strike, not carried over from Fire. Absent game data
        // ends in the same exception as an absent row.
        const std::string& skillID = unit.battleActiveSkillCurrentID().Value;
        const auto* row = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(skillID)
                                                    : nullptr;
        if (row == nullptr) throw ZRException("No skill row \"" + skillID + "\" for KING_LANG's strike");
        // The strike is never suspended; it carries the skill's action and no damage.
        BattleEntity* group = logic.CreateAttackGroupEntity(unit.id().Value, AttackSuspendFlag::None);
        // The normal attack passes an event time where this passes 0.0f, because the strike's
        // timer has already done the waiting.
        BattleEntity* strike = logic.CreateMeleeAttackEntity(unit, *target, group->id().Value, 0.0f, 1, true);
        strike->AddBattleNoDamageAttack(true);
        logic.AddAttackAction(*strike, row->attackActionA);
    }
};

class SkillReturn final : public Expired<ReturnRow> {
public:
    using Expired::Expired;

protected:
    void Act(LogicService& logic, BattleEntity& unit) override {
        if (!logic.IsBtlUnitInCombat(&unit)) return;  // no stop, and no put-back queued
        AnimCommand(unit, UnitAnimCommand::KING_LANG_SkillReturn);
        // Hands the return spot from this timer to the next one, which is why this timer is
        // removed last.
        unit.ReplaceBattleUnitKING_LANGTimerReturnPos(RETURN_POS_TIME, unit.battleUnitKING_LANGTimerSkillReturn().ReturnPos);
        logic.StopUnit(unit);
        unit.RemoveBattleUnitKING_LANGTimerSkillReturn();
    }
};

class SkillFinished final : public Expired<FinishedRow> {
public:
    using Expired::Expired;

protected:
    void Act(LogicService&, BattleEntity& unit) override {
        // Reverses the two flags set at the end of Fire. Unlike the strike and the stop there is
        // no combat check, so a unit out of combat gets them back too if the timer is still on it.
        unit.isBattleDisableSteering(false);
        unit.RemoveBattleUnitKING_LANGTimerSkillFinished();
        unit.isBattleUnitSyncCameraPosition(true);
    }
};

template <class T>
std::unique_ptr<Ecs::ISystem> Reactive(Systems::StepContext& step) {
    return std::make_unique<T>(step);
}

}  // namespace

// ---- attack state ----

void KING_LANGCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    AnimCommand(unitE, UnitAnimCommand::BeginAttack);
    const Views::SpineInfo& spine = SpineOf(unitE);
    for (std::int32_t i = 0; i < NORMAL_ATK_COUNT; ++i) {
        // Each hit has a group of its own.
        const std::int32_t group = AttackGroup(unitE, kSuspendAll);
        // Event times are counted from 1, so i = 0, 1, 2 read events 1, 2 and 3.
        BattleEntity* hit = Logic().CreateMeleeAttackEntity(unitE, targetE, group, spine.AttackEventTime(i + 1), 1, true);
        ReplaceUnitHitEffect(*hit, {"damage_001", "damage_002"}, {"damage_critical"}, UnitHitEffectType::BoundingBox);
        hit->isBattleNormalAttack(true);
        // The first hit alone is the main, cancellable one, and the search runs once per combo
        // instead of once per hit.
        if (i == 0) {
            hit->isBattleMainAttack(true);
            hit->isBattleAttackCancellable(true);
            ProcessHitSearchAI(unitE);
        }
    }
}

void KING_LANGCombatStateAttackSystem::ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) {
    UnitCombatStateAttackSystemBase::ProcessSkillAttack(unitE, targetE);
    const Views::SpineInfo& spine = SpineOf(unitE);
    // With events 1 and 3 at 0.3 and 1.2 seconds this gives 0.3 + 2.0 + 1.2 = 3.5, used for both
    // statuses so that they last equally long. The 2.0 also stands in ActiveSkillSystem_KING_LANG
    // and inside FINISH_DELAY, so a new run length has to be set in all three places.
    const float d = spine.SkillEventTime(1) + RUN_FINISH_TIME + spine.SkillEventTime(3);
    unitE.ReplaceBattleUnitStatusBreakaway(d);
    Logic().RecoveryUnit(unitE);
    Logic().DispelUnit(unitE, false);
    unitE.ReplaceBattleUnitStatusNontargetable(d);
    ReturnToNormalTargetAI(unitE);
}

// ---- skill start ----

bool ActiveSkillSystem_KING_LANG::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill&) {
    const float e3 = SpineOf(owner).SkillEventTime(3);
    const Vector2 r = owner.position().Value;
    // Replace also overwrites a timer left over from an earlier charge, such as a stop that
    // expired while he was out of combat.
    owner.ReplaceBattleUnitKING_LANGTimerSkillReturn(RUN_FINISH_TIME, r);
    const bool right = owner.battleFaceDir().Value == GameEnums::DirX::Right;
    // Standing at x = 10 he is set to 4 when facing right and to 16 when facing left; y is kept.
    const Vector2 b{right ? r.x - BACK_DISTANCE : r.x + BACK_DISTANCE, r.y};
    // With no target in combat the run aims at the last recorded x and the id stays -1, so the
    // charge is still timed in full.
    float tx = trigger.battleTargetInfo().LastPosition.x;
    std::int32_t targetEid = -1;
    if (BattleEntity* target = TargetInCombat(trigger)) {
        tx = target->position().Value.x;
        targetEid = target->id().Value;
    }
    owner.ReplacePosition(b);
    // The run's direction follows the target's side of the back point alone.
    const float v = tx - b.x > 0.0f ? RUN_SPEED : -RUN_SPEED;
    owner.ReplaceBattleUnitKING_LANGTimerSkillStart(RUN_START_TIME, b, v);
    // Distance and v share a sign, so the quotient is not negative. From a back point of -6 a
    // target at 9 gives 15 / 15 + 0.06 = 1.06 seconds, and one at -10 gives -4 / -15 + 0.06, about
    // 0.33. The x is read once, so later movement of the target does not shift the strike.
    owner.ReplaceBattleUnitKING_LANGTimerSkillHit((tx - b.x) / v + RUN_START_TIME, targetEid);
    owner.ReplaceBattleUnitKING_LANGTimerSkillFinished(e3 + FINISH_DELAY);
    owner.isBattleDisableSteering(true);
    owner.isBattleUnitSyncCameraPosition(false);
    return true;
}

std::vector<std::unique_ptr<Ecs::ISystem>> MakeKING_LANGTimerSystems(Systems::StepContext& step) {
    std::vector<std::unique_ptr<Ecs::ISystem>> out;
    out.push_back(std::make_unique<Countdown<StartRow>>(step));
    out.push_back(std::make_unique<Countdown<HitRow>>(step));
    out.push_back(std::make_unique<Countdown<ReturnRow>>(step));
    out.push_back(std::make_unique<Countdown<ReturnPosRow>>(step));
    out.push_back(std::make_unique<Countdown<FinishedRow>>(step));
    return out;
}

// Each of these reactive systems depends on the Countdown of the same row from
// MakeKING_LANGTimerSystems; without it the time would stay above 0 and the system would not act.
std::unique_ptr<Ecs::ISystem> MakeKING_LANGReturnPosSystem(Systems::StepContext& step) { return Reactive<ReturnPos>(step); }
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillStartSystem(Systems::StepContext& step) { return Reactive<SkillStart>(step); }
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillHitSystem(Systems::StepContext& step) { return Reactive<SkillHit>(step); }
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillReturnSystem(Systems::StepContext& step) { return Reactive<SkillReturn>(step); }
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillFinishedSystem(Systems::StepContext& step) {
    return Reactive<SkillFinished>(step);
}

}  // namespace Battle::Kits
