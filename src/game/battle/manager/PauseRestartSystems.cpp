#include "game/battle/manager/PauseRestartSystems.h"

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Manager {

using GameEnums::BattleState;

namespace {

bool InCombat(BattleManagerContext& manager) {
    const BattleManagerEntity* state = manager.btlMgrStateEntity();
    return state != nullptr && state->isBtlMgrStateCombat();
}

// The unit a request names, null when it names no unit of the field.
BattleEntity* UnitOf(ManagerEnv& env, int32_t eid) { return ContextsExtensions::GetEntityWithId(*env.battle, eid); }

// The unit and, when it has one, its sub-unit.
void SetNonPausable(ManagerEnv& env, BattleEntity& unit, bool value) {
    unit.isBattleUnitNonPausable(value);
    if (unit.hasBattleSubUnitDOVIEid()) {
        if (BattleEntity* sub = UnitOf(env, unit.battleSubUnitDOVIEid().Value)) sub->isBattleUnitNonPausable(value);
    }
}

}  // namespace

void PauseRequestSystem::Execute() {
    BattleManagerContext& m = *env_.manager;
    if (m.isReadyToDeactivate()) return;
    requests_.GetEntities(buffer_);
    for (BattleManagerEntity* request : buffer_) {
        if (!request->isEnabled() || request->isBtlMgrDestroyed()) continue;
        if (!InCombat(m)) {
            request->isBtlMgrDestroyed(true);
            continue;
        }
        const Outcome outcome = Take(*request, m.isBtlMgrPaused());
        if (outcome == Outcome::Waits) continue;  // waits for a later step
        request->isBtlMgrDestroyed(true);
        if (outcome == Outcome::Applied) break;
    }
    buffer_.clear();
}

PauseByBattleTutoSystem::PauseByBattleTutoSystem(ManagerEnv& env)
    : PauseRequestSystem(env, env.manager->GetGroup(BattleManagerMatcher::BtlMgrProxyPauseByBattleTuto())) {}

PauseRequestSystem::Outcome PauseByBattleTutoSystem::Take(BattleManagerEntity& request, bool paused) {
    const auto r = request.btlMgrProxyPauseByBattleTuto();
    BattleEntity* unit = UnitOf(env_, r.UnitEid);
    if (!paused && r.Pause) {
        if (unit == nullptr) return Outcome::Dropped;  // a pause around a unit that is gone
        unit->isBattleUnitHighlightWhenPaused(true);
    } else if (paused && !r.Pause) {
        // A resume resumes even when its unit is gone: the battle must not stay paused.
        if (unit != nullptr) unit->isBattleUnitHighlightWhenPaused(false);
    } else {
        return Outcome::Waits;
    }
    TogglePause(*env_.manager);
    return Outcome::Applied;
}

PauseBySkillSystem::PauseBySkillSystem(ManagerEnv& env)
    : PauseRequestSystem(env, env.manager->GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill())) {}

PauseRequestSystem::Outcome PauseBySkillSystem::Take(BattleManagerEntity& request, bool paused) {
    BattleManagerContext& m = *env_.manager;
    const auto r = request.btlMgrProxyPauseBySkill();
    BattleEntity* unit = r.GlobalSkill ? nullptr : UnitOf(env_, r.UnitEid);
    if (!paused && r.Pause) {
        if (r.GlobalSkill) {
            TogglePause(m);
            env_.battle->isBattleGlobalSkillPlayingEffect(true);
        } else {
            if (unit == nullptr || !env_.battle->LogicService()->IsBtlUnitInCombat(unit)) return Outcome::Dropped;
            SetNonPausable(env_, *unit, true);
            TogglePause(m);
        }
    } else if (paused && !r.Pause) {
        if (r.GlobalSkill) {
            TogglePause(m);
            env_.battle->isBattleGlobalSkillPlayingEffect(false);
        } else {
            // A resume resumes even when its unit is gone: the battle must not stay paused.
            if (unit != nullptr && env_.battle->LogicService()->IsBtlUnitInCombat(unit)) {
                SetNonPausable(env_, *unit, false);
            }
            TogglePause(m);
        }
    } else if (!paused && !r.Pause) {
        return Outcome::Dropped;  // nothing to resume
    } else {
        return Outcome::Waits;  // a pause while paused waits until the battle has been resumed
    }
    return Outcome::Applied;
}

RestartSystem::RestartSystem(ManagerEnv& env)
    : env_(env), requests_(env.manager->GetGroup(BattleManagerMatcher::BtlMgrProxyRestart())) {}

void RestartSystem::Execute() {
    BattleManagerContext& m = *env_.manager;
    if (m.isReadyToDeactivate()) return;
    BattleManagerEntity* state = m.btlMgrStateEntity();
    if (state == nullptr) return;
    const bool combat = state->isBtlMgrStateCombat();
    if (!combat && !state->isBtlMgrStateDefeat()) return;
    const BattleState from = combat ? BattleState::Combat : BattleState::Defeat;
    for (BattleManagerEntity* request : requests_) {
        // The first request only; one already taken this step is left to the cleanup.
        if (request->isBtlMgrDestroyed()) continue;
        state->ReplaceBtlMgrStateTransition(from, BattleState::Restart, 0.0f);
        request->isBtlMgrDestroyed(true);
        return;
    }
}

}  // namespace Battle::Manager
