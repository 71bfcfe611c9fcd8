/*
 * Moves the sub-unit through an outer state and a combat state by shadowing its parent. Step
 * systems read the transition component on DOVI and request a matching one on the sub-unit; enter
 * and exit systems turn such requests into state flags, and cleanup systems then remove the
 * requests. The flags in turn decide which step systems' groups hold the sub-unit. Copying works
 * only while DOVI's transition is still present, so the deciding systems have to run after DOVI's
 * has been added and before it is removed. The speed and facing systems read DOVI's fear, goal or
 * slot afresh at each run and write only to the sub-unit.
 */
#include "game/battle/kits/DOVISubUnit.h"

#include <algorithm>
#include <cmath>

#include "contexts/BattleMatcher.h"
#include "game/base/BattleModes.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Kits {
namespace {

using GameEnums::DirX;
using GameEnums::TeamType;
using GameEnums::UnitCombatState;
using GameEnums::UnitState;

// Decides the first combat state in the Appear step: the two modes listed here start by walking to
// a slot.
bool IsDefenceBattle(const std::string& name) {
    return IsBattleMode(name, {BattleMode::IncidentEssence, BattleMode::Assault});
}

// Requests an outer state change. The first request wins: while a transition is pending, later
// ones are dropped without notice, so the order of the calling systems decides which change
// happens.
void Outer(BattleEntity& sub, UnitState from, UnitState to) {
    if (!sub.hasBattleUnitStateTransition()) sub.AddBattleUnitStateTransition(from, to);
}

// Same first-wins rule for the combat state. The two requests are separate components, so a
// sub-unit can carry one of each at once, as it does when leaving Appear.
void Inner(BattleEntity& sub, UnitCombatState from, UnitCombatState to) {
    if (!sub.hasBattleUnitCombatStateTransition()) sub.AddBattleUnitCombatStateTransition(from, to);
}

void Flip(BattleEntity& e) { e.ReplaceBattleFaceDir(e.battleFaceDir().Value == DirX::Left ? DirX::Right : DirX::Left); }

// Turns towards x; leaves the facing untouched at equal x or when it faces that way already.
void FaceToPos(BattleEntity& e, float x) {
    // The sign of dx gives the side: with the unit at 2 and x at 5, dx is 3, so a unit facing Left
    // is turned Right. Replacing only on a real change avoids rewriting the component with the
    // value it has.
    const float dx = x - e.position().Value.x;
    if (dx > 0.0f && e.battleFaceDir().Value == DirX::Left) {
        e.ReplaceBattleFaceDir(DirX::Right);
    } else if (dx < 0.0f && e.battleFaceDir().Value == DirX::Right) {
        e.ReplaceBattleFaceDir(DirX::Left);
    }
}

// A missing component reads as 0, which SteerTowards and FearedSpeed treat as pointing neither
// way, so a sub-unit without a speed still gets one.
float SpeedOf(const BattleEntity& e) { return e.hasSpeed() ? e.speed().Value : 0.0f; }
float MoveSpeedOf(const BattleEntity& e) { return e.hasBattleFinalStatMoveSpeed() ? e.battleFinalStatMoveSpeed().Value : 0.0f; }

// Steers the sub-unit's speed towards x: a speed already pointing the right way stays; at
// equal x nothing changes.
void SteerTowards(BattleEntity& sub, float x) {
    // Speed is signed, positive towards larger x. With the sub-unit at 2, x at 5 and a speed of
    // -1.5, dx is 3 and the speed becomes plus the final move speed. As a matching direction is
    // left alone, a changed move speed is taken over only at a start or a turn. There is no
    // arrival distance; a caller that wants the sub-unit to halt must stop it itself.
    const float dx = x - sub.position().Value.x;
    if (dx > 0.0f && SpeedOf(sub) <= 0.0f) {
        sub.ReplaceSpeed(MoveSpeedOf(sub));
        return;
    }
    if (dx < 0.0f && SpeedOf(sub) >= 0.0f) sub.ReplaceSpeed(-MoveSpeedOf(sub));
}

// The speed of a sub-unit whose DOVI is feared: away from the caster while it is near, else none.
void FearedSpeed(const Systems::StepContext& step, BattleEntity& sub, const BattleEntity& dovi) {
    // Callers must have found DOVI feared first, because the fear component is read below without
    // a check. The move ban is DOVI's, not the sub-unit's, and outranks the flight.
    LogicService& logic = step.Logic();
    if (logic.IsBtlUnitMoveForbidden(dovi)) {
        logic.StopUnit(sub);
        return;
    }
    const BattleEntity* caster = step.Entity(dovi.battleUnitStatusFear().CastUnitEid);
    // The in-combat test stands before the distance because the distance dereferences the caster.
    // The distance is the sub-unit's own, so it may stop fleeing at another moment than DOVI.
    if (logic.IsBtlUnitInCombat(caster) && logic.GetUnitDistance(sub, *caster) < step.Constant("CC_FEAR_DISTANCE")) {
        // The signs are the reverse of SteerTowards: with the caster at 5 and the sub-unit at 3,
        // dx is 2 and the speed becomes minus the move speed. At equal x the current speed is
        // kept.
        const float dx = caster->position().Value.x - sub.position().Value.x;
        if (dx > 0.0f && SpeedOf(sub) >= 0.0f) {
            sub.ReplaceSpeed(-MoveSpeedOf(sub));
            return;
        }
        if (dx < 0.0f && SpeedOf(sub) <= 0.0f) sub.ReplaceSpeed(MoveSpeedOf(sub));
        return;
    }
    // Reached when the caster is out of combat or no nearer than the fear distance.
    logic.StopUnit(sub);
}

// The x of DOVI's defence slot: its world unit's place in the User team's in-field list.
bool SlotX(const Systems::StepContext& step, const BattleEntity& dovi, float& x) {
    // Returns false and leaves x untouched whenever the slot can't be found, so callers must test
    // the result before using x.
    if (!dovi.hasBattleUnitWorldEid()) return false;
    const BattleEntity* inField = step.Logic().GetInFieldUnitsEntity(TeamType::User);
    if (inField == nullptr || !inField->hasBattleDeckInFieldUnits()) return false;
    const auto& eids = inField->battleDeckInFieldUnits().WorldEids;
    // The position in the list is the slot number: a DOVI found third has index 2 and gets
    // DefUnitPosX[2]. Reordering the list therefore moves the slot.
    const auto it = std::find(eids.begin(), eids.end(), dovi.battleUnitWorldEid().Value);
    if (it == eids.end()) return false;
    const auto defence = BattleDefensePositionConfig::ForBattleName(step.assets, step.battleName);
    const auto index = static_cast<std::size_t>(it - eids.begin());
    if (!defence || index >= defence->DefUnitPosX.size()) return false;  // a slot the asset does not place
    x = defence->DefUnitPosX[index];
    return true;
}

// Builds the matcher "DOVI sub-unit and this flag" once per flag and keeps it for the life of the
// program. The key is the address of the flag matcher, not its content, so callers must pass a
// matcher that stays in place. Each result sits in its own heap allocation, which keeps returned
// references valid when the vector grows.
const Ecs::Matcher& SubUnitWith(const Ecs::Matcher& flag) {
    static std::vector<std::pair<const Ecs::Matcher*, std::unique_ptr<Ecs::Matcher>>> made;
    for (auto& [key, m] : made) {
        if (key == &flag) return *m;
    }
    made.emplace_back(&flag, std::make_unique<Ecs::Matcher>(Ecs::Matcher::AllOf({&BattleMatcher::BattleSubUnitDOVI(), &flag})));
    return *made.back().second;
}

}  // namespace

// The group is fixed at construction to sub-units that hold the flag, so Process can rely on both.
// Passing false for honoursDeactivate, as the speed and facing systems do, keeps a system running
// while the step is ready to deactivate.
SubUnitDOVIStepSystem::SubUnitDOVIStepSystem(Systems::StepContext& step, const Ecs::Matcher& flag, bool honoursDeactivate)
    : step_(step), group_(&step.battle->GetGroup(SubUnitWith(flag))), honoursDeactivate_(honoursDeactivate) {}

void SubUnitDOVIStepSystem::Execute() {
    // Most battles have no sub-unit: then nothing else is read.
    if (group_->count() == 0) return;
    if (honoursDeactivate_ && step_.ReadyToDeactivate()) return;
    // Iterating over the copy matters because Process may destroy the sub-unit, as the Dead and
    // Retreat systems do, which would change the group during the loop.
    for (BattleEntity* sub : group_->GetEntities(buffer_)) Process(*sub);
}

// Looks the parent up by its eid on every call instead of holding a pointer, so nothing dangles
// when DOVI's entity goes. Callers must expect null.
BattleEntity* SubUnitDOVIStepSystem::Parent(const BattleEntity& sub) const {
    return sub.hasBattleParentUnitDOVIEid() ? step_.Entity(sub.battleParentUnitDOVIEid().Value) : nullptr;
}

// ---- outer states ----

SubUnitDOVIStateInitSystem::SubUnitDOVIStateInitSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::Visible())) {}

// The collector reacts to Visible on entities of every kind and whatever its value, so the kind
// and the value are both tested here.
bool SubUnitDOVIStateInitSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleSubUnitDOVI() && e->hasVisible() && e->visible().Value;
}

// Only places the request; the Init flag is cleared and the Appear flag set by the OuterTransition
// systems of those two states.
void SubUnitDOVIStateInitSystem::ExecuteEntities(std::vector<BattleEntity*>& subs) {
    for (BattleEntity* sub : subs) Outer(*sub, UnitState::Init, UnitState::Appear);
}

SubUnitDOVIStateAppearSystem::SubUnitDOVIStateAppearSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitStateAppear()) {}

// Needs nothing from DOVI, so it doesn't look up the parent. Both requests go out together, so the
// sub-unit enters Combat with its first combat state already chosen.
void SubUnitDOVIStateAppearSystem::Process(BattleEntity& sub) {
    Outer(sub, UnitState::Appear, UnitState::Combat);
    Inner(sub, UnitCombatState::Init, IsDefenceBattle(step_.battleName) ? UnitCombatState::SlotPointMove : UnitCombatState::Move);
}

SubUnitDOVIStateCombatSystem::SubUnitDOVIStateCombatSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitStateCombat()) {}

void SubUnitDOVIStateCombatSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    if (dovi == nullptr || !dovi->hasBattleUnitStateTransition()) return;
    const auto& t = dovi->battleUnitStateTransition();
    // Only these three ways out of Combat are copied. DOVI going from Combat to Retreat, for
    // example, gives the sub-unit Combat to Retreat; any other transition of DOVI leaves it as it
    // is.
    if (t.TransitFrom != UnitState::Combat) return;
    if (t.TransitTo != UnitState::Dead && t.TransitTo != UnitState::BattleFinished && t.TransitTo != UnitState::Retreat) return;
    // Comes after the early returns, so the sub-states are touched only when the sub-unit really
    // has to leave Combat.
    step_.Logic().RemoveUnitSubStates(sub);
    Outer(sub, UnitState::Combat, t.TransitTo);
}

SubUnitDOVIStateVictorySystem::SubUnitDOVIStateVictorySystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitStateVictory()) {}

// The Victory flag stands for UnitState::BattleFinished, hence the state tested here. Unlike the
// Appear step, this one restarts the sub-unit in Move in the defence battles too.
void SubUnitDOVIStateVictorySystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    if (dovi == nullptr || !dovi->hasBattleUnitStateTransition()) return;
    if (dovi->battleUnitStateTransition().TransitFrom != UnitState::BattleFinished) return;
    Outer(sub, UnitState::BattleFinished, UnitState::Combat);
    Inner(sub, UnitCombatState::Init, UnitCombatState::Move);
}

std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVIStateVictorySystem(Systems::StepContext& step) {
    auto systems = std::make_unique<Ecs::Systems>();
    // The systems run in the order they are added. As Inner keeps the first request, an exit from
    // Disabled copied here takes precedence over the Init to Move of the Victory step.
    systems->Add<SubUnitDOVICombatStateDisabledSystem>(step);
    systems->Add<SubUnitDOVIStateVictorySystem>(step);
    return systems;
}

SubUnitDOVIStateDeadSystem::SubUnitDOVIStateDeadSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitStateDead()) {}

// Waits for the delay of 3 given on entering Dead to run down to 0 or below. A sub-unit without
// that timer is left in place.
void SubUnitDOVIStateDeadSystem::Process(BattleEntity& sub) {
    if (sub.hasBattleTimerUnitDeadDelay() && sub.battleTimerUnitDeadDelay().Value <= 0.0f) step_.Logic().DestroyBattleUnit(sub);
}

SubUnitDOVIStateRetreatSystem::SubUnitDOVIStateRetreatSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitStateRetreat()) {}

// Same wait as for Dead, with the delay of 0.75 given on entering Retreat.
void SubUnitDOVIStateRetreatSystem::Process(BattleEntity& sub) {
    if (sub.hasBattleTimerUnitRetreatDelay() && sub.battleTimerUnitRetreatDelay().Value <= 0.0f) {
        step_.Logic().DestroyBattleUnit(sub);
    }
}

namespace {

// Changes the one flag that belongs to the state and leaves the others alone, so leaving one state
// and entering the next takes two calls.
void SetOuterFlag(BattleEntity& sub, UnitState state, bool on) {
    switch (state) {
        case UnitState::Init: sub.isBattleUnitStateInit(on); break;
        case UnitState::Appear: sub.isBattleUnitStateAppear(on); break;
        case UnitState::Combat: sub.isBattleUnitStateCombat(on); break;
        case UnitState::Dead: sub.isBattleUnitStateDead(on); break;
        // The flag has another name than the state: BattleFinished is stored as Victory.
        case UnitState::BattleFinished: sub.isBattleUnitStateVictory(on); break;
        case UnitState::Retreat: sub.isBattleUnitStateRetreat(on); break;
    }
}

// One instance serves one state in one direction. A transition from Combat to Dead is thus handled
// by two instances: the exit one for Combat clears its flag, and the enter one for Dead does the
// entry work and sets the flag.
class OuterTransition final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    OuterTransition(Systems::StepContext& step, UnitState state, bool enter)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitStateTransition())),
          step_(step),
          state_(state),
          enter_(enter) {}

protected:
    // The transition is tested again because the collector remembers entities from when it was
    // added, and the component may have been removed since.
    bool Filter(BattleEntity* e) override {
        if (!e->isEnabled() || !e->isBattleSubUnitDOVI() || !e->hasBattleUnitStateTransition()) return false;
        const auto& t = e->battleUnitStateTransition();
        return (enter_ ? t.TransitTo : t.TransitFrom) == state_;
    }
    void ExecuteEntities(std::vector<BattleEntity*>& subs) override {
        for (BattleEntity* sub : subs) {
            // Leaving a state has no side effects beyond the flag; timers, speed and facing are
            // set on entry alone.
            if (!enter_) {
                SetOuterFlag(*sub, state_, false);
                continue;
            }
            LogicService& logic = step_.Logic();
            const bool user = sub->battleTeam().Value == TeamType::User;
            switch (state_) {
                case UnitState::BattleFinished: logic.StopUnit(*sub); break;
                case UnitState::Dead:
                    sub->ReplaceBattleTimerUnitDeadDelay(3.0f);
                    logic.StopUnit(*sub);
                    break;
                case UnitState::Retreat:
                    sub->ReplaceBattleTimerUnitRetreatDelay(0.75f);
                    // The User team retreats towards smaller x at -6 and faces Left; the other
                    // side gets +6 and faces Right. The speed is a constant, so the sub-unit's own
                    // move speed plays no part here.
                    sub->ReplaceSpeed(user ? -SubUnitDOVIStateRetreatSystem::RETREAT_SPEED
                                           : SubUnitDOVIStateRetreatSystem::RETREAT_SPEED);
                    sub->ReplaceBattleFaceDir(user ? DirX::Left : DirX::Right);
                    break;
                default: break;
            }
            // Set after the entry work, so a sub-unit in the Dead or Retreat group already has the
            // timer its step system waits for.
            SetOuterFlag(*sub, state_, true);
        }
    }

private:
    Systems::StepContext& step_;
    UnitState state_;
    bool enter_;
};

// Counterpart of OuterTransition for combat states, without entry work. Of all flags it writes
// only Move, so an instance made for another state would do nothing; the factories below make it
// for Move alone.
class CombatFlagTransition final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    CombatFlagTransition(Systems::StepContext& step, UnitCombatState state, bool enter)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitCombatStateTransition())),
          state_(state),
          enter_(enter) {}

protected:
    bool Filter(BattleEntity* e) override {
        if (!e->isEnabled() || !e->isBattleSubUnitDOVI() || !e->hasBattleUnitCombatStateTransition()) return false;
        const auto& t = e->battleUnitCombatStateTransition();
        return (enter_ ? t.TransitTo : t.TransitFrom) == state_;
    }
    void ExecuteEntities(std::vector<BattleEntity*>& subs) override {
        for (BattleEntity* sub : subs) {
            // enter_ doubles as the new value: true on entering Move, false on leaving it.
            if (state_ == UnitCombatState::Move) sub->isBattleUnitCombatStateMove(enter_);
        }
    }

private:
    UnitCombatState state_;
    bool enter_;
};

}  // namespace

// The factories hand out the interface because the class behind them is local to this source file.
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVIStateTransitionOnEnterSystem(Systems::StepContext& step, UnitState state) {
    return std::make_unique<OuterTransition>(step, state, true);
}
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVIStateTransitionOnExitSystem(Systems::StepContext& step, UnitState state) {
    return std::make_unique<OuterTransition>(step, state, false);
}

SubUnitDOVIStateTransitionCleanupSystem::SubUnitDOVIStateTransitionCleanupSystem(Systems::StepContext& step)
    : group_(&step.battle->GetGroup(SubUnitWith(BattleMatcher::BattleUnitStateTransition()))) {}

// Without this removal Outer would find a pending transition and drop every later request. The
// copy in buffer_ is needed because each removal takes the sub-unit out of the group being read.
void SubUnitDOVIStateTransitionCleanupSystem::Cleanup() {
    for (BattleEntity* sub : group_->GetEntities(buffer_)) sub->RemoveBattleUnitStateTransition();
}

// ---- combat states ----

SubUnitDOVICombatStateSlotPointMoveSystem::SubUnitDOVICombatStateSlotPointMoveSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitCombatStateSlotPointMove()) {}

void SubUnitDOVICombatStateSlotPointMoveSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    if (dovi == nullptr || !dovi->hasBattleUnitCombatStateTransition()) return;
    const auto& t = dovi->battleUnitCombatStateTransition();
    if (t.TransitFrom != UnitCombatState::SlotPointMove) return;
    // Whatever state DOVI goes to is copied, unlike in the Move and Attack steps, which accept a
    // single target.
    Inner(sub, UnitCombatState::SlotPointMove, t.TransitTo);
    // Runs only in the step in which DOVI leaves the slot walk. The flag is set but not cleared
    // here, so a DOVI free to move leaves an earlier flag as it was.
    if (step_.Logic().IsBtlUnitMoveForbidden(*dovi)) sub.isBattleUnitMoveForbidden(true);
}

SubUnitDOVICombatStateMoveSystem::SubUnitDOVICombatStateMoveSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitCombatStateMove()) {}

// Changes of DOVI other than Move to Attack are ignored. If DOVI goes from Move to Disabled, the
// sub-unit stays in Move, where the speed system still stops it for as long as DOVI may not move.
void SubUnitDOVICombatStateMoveSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    if (dovi == nullptr || !dovi->hasBattleUnitCombatStateTransition()) return;
    const auto& t = dovi->battleUnitCombatStateTransition();
    if (t.TransitFrom == UnitCombatState::Move && t.TransitTo == UnitCombatState::Attack) {
        Inner(sub, UnitCombatState::Move, UnitCombatState::Attack);
    }
}

SubUnitDOVICombatStateAttackSystem::SubUnitDOVICombatStateAttackSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitCombatStateAttack()) {}

// Mirrors the Move step in the other direction, but also requires DOVI to be in combat, so a DOVI
// that has dropped out doesn't set its companion walking.
void SubUnitDOVICombatStateAttackSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    if (dovi == nullptr || !step_.Logic().IsBtlUnitInCombat(dovi) || !dovi->hasBattleUnitCombatStateTransition()) return;
    const auto& t = dovi->battleUnitCombatStateTransition();
    if (t.TransitFrom == UnitCombatState::Attack && t.TransitTo == UnitCombatState::Move) {
        Inner(sub, UnitCombatState::Attack, UnitCombatState::Move);
    }
}

SubUnitDOVICombatStateDisabledSystem::SubUnitDOVICombatStateDisabledSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitCombatStateDisabled()) {}

void SubUnitDOVICombatStateDisabledSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    if (dovi == nullptr || !dovi->hasBattleUnitCombatStateTransition()) return;
    const auto& t = dovi->battleUnitCombatStateTransition();
    // The target is taken over as it is: DOVI going from Disabled to Move sends the sub-unit to
    // Move as well.
    if (t.TransitFrom == UnitCombatState::Disabled) Inner(sub, UnitCombatState::Disabled, t.TransitTo);
}

std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVICombatStateMoveTransitionOnEnterSystem(Systems::StepContext& step) {
    return std::make_unique<CombatFlagTransition>(step, UnitCombatState::Move, true);
}
std::unique_ptr<Ecs::ISystem> MakeSubUnitDOVICombatStateMoveTransitionOnExitSystem(Systems::StepContext& step) {
    return std::make_unique<CombatFlagTransition>(step, UnitCombatState::Move, false);
}

SubUnitDOVICombatStateTransitionCleanupSystem::SubUnitDOVICombatStateTransitionCleanupSystem(Systems::StepContext& step)
    : group_(&step.battle->GetGroup(SubUnitWith(BattleMatcher::BattleUnitCombatStateTransition()))) {}

// Frees the sub-unit for its next combat request; Inner refuses to add one while an old transition
// remains.
void SubUnitDOVICombatStateTransitionCleanupSystem::Cleanup() {
    for (BattleEntity* sub : group_->GetEntities(buffer_)) sub->RemoveBattleUnitCombatStateTransition();
}

// ---- speed and facing ----

SubUnitDOVISpeedSystem::SubUnitDOVISpeedSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitCombatStateMove(), false) {}

// The order of the tests is the priority: fear first, then a goal, then the move ban. Except when
// DOVI's entity is gone, each way without a usable goal stops the sub-unit, so it doesn't drift on
// at an old speed.
void SubUnitDOVISpeedSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    LogicService& logic = step_.Logic();
    if (dovi == nullptr) return;
    if (logic.IsBtlUnitCCFear(*dovi)) {
        FearedSpeed(step_, sub, *dovi);
        return;
    }
    // A negative id means no goal. DOVI's aggro target comes first and its move target is the
    // fallback: with aggro at -1 and a move target of 42, the goal is 42.
    std::int32_t goalId = dovi->hasBattleUnitAggroEid() ? dovi->battleUnitAggroEid().Value : -1;
    if (goalId < 0) {
        if (!dovi->hasBattleUnitMoveTargetEid()) {
            logic.StopUnit(sub);
            return;
        }
        goalId = dovi->battleUnitMoveTargetEid().Value;
        if (goalId < 0) {
            logic.StopUnit(sub);
            return;
        }
    }
    if (logic.IsBtlUnitMoveForbidden(*dovi)) {
        logic.StopUnit(sub);
        return;
    }
    const BattleEntity* goal = step_.Entity(goalId);
    if (goal == nullptr) {
        logic.StopUnit(sub);
        return;
    }
    // The direction is worked out from the sub-unit's own position, so it can differ from DOVI's
    // when the goal lies between the two.
    SteerTowards(sub, goal->position().Value.x);
}

SubUnitDOVISlotPointMoveSpeedSystem::SubUnitDOVISlotPointMoveSpeedSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitCombatStateSlotPointMove(), false) {}

void SubUnitDOVISlotPointMoveSpeedSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    if (dovi == nullptr) return;
    LogicService& logic = step_.Logic();
    if (logic.IsBtlUnitCCFear(*dovi)) {
        FearedSpeed(step_, sub, *dovi);
        return;
    }
    float slotX = 0.0f;
    // Without a known slot the speed is left as it was; the sub-unit is not stopped.
    if (!SlotX(step_, *dovi, slotX)) return;
    // Arrival is judged by DOVI's position, not the sub-unit's. With the slot at 4 and DOVI at
    // 4.05 the gap is 0.05, below 0.1, so the sub-unit halts wherever it stands; with DOVI at 3.8
    // it keeps walking.
    if (logic.IsBtlUnitMoveForbidden(*dovi) || std::fabs(dovi->position().Value.x - slotX) < SLOT_ARRIVAL) {
        logic.StopUnit(sub);
        return;
    }
    SteerTowards(sub, slotX);
}

SubUnitDOVISteeringSystem::SubUnitDOVISteeringSystem(Systems::StepContext& step)
    : SubUnitDOVIStepSystem(step, BattleMatcher::BattleUnitStateCombat(), false) {}

void SubUnitDOVISteeringSystem::Process(BattleEntity& sub) {
    const BattleEntity* dovi = Parent(sub);
    LogicService& logic = step_.Logic();
    if (dovi == nullptr || !logic.IsBtlUnitInCombat(dovi)) return;
    if (logic.IsBtlUnitCCFear(*dovi)) {
        const BattleEntity* caster = step_.Entity(dovi->battleUnitStatusFear().CastUnitEid);
        if (logic.IsBtlUnitInCombat(caster)) {
            // Facing the caster and then flipping makes the sub-unit look away: a caster on its
            // right gives Right, then Left. With the caster out of combat the facing stays as it
            // is.
            FaceToPos(sub, caster->position().Value.x);
            Flip(sub);
        }
        return;
    }
    // The slot walk is handled before the goal, so DOVI's aggro target doesn't turn a sub-unit
    // that is still on its way to the slot.
    if (sub.isBattleUnitCombatStateSlotPointMove()) {
        float slotX = 0.0f;
        if (!SlotX(step_, *dovi, slotX)) return;
        FaceToPos(sub, slotX);
        // A standing sub-unit looks Right whichever side the slot is on, so this must come after
        // FaceToPos.
        if (SpeedOf(sub) == 0.0f) sub.ReplaceBattleFaceDir(DirX::Right);
        return;
    }
    // Same choice of goal as in SubUnitDOVISpeedSystem, but having none keeps the facing.
    std::int32_t goalId = dovi->hasBattleUnitAggroEid() ? dovi->battleUnitAggroEid().Value : -1;
    if (goalId < 0) {
        if (!dovi->hasBattleUnitMoveTargetEid()) return;
        goalId = dovi->battleUnitMoveTargetEid().Value;
    }
    const BattleEntity* goal = step_.Entity(goalId);
    // A nontargetable goal doesn't turn the sub-unit, although the speed system makes no such test
    // and may still walk it that way.
    if (goal != nullptr && !goal->hasBattleUnitStatusNontargetable()) FaceToPos(sub, goal->position().Value.x);
}

}  // namespace Battle::Kits
