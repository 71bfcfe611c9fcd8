/*
 * Builds the environment that a battle's manager systems share and gives them one way to read and
 * write state and pause flags. The two state functions map a BattleState to its flag component, so
 * callers can work with enum values. The two pause functions are the paired writes of Paused and
 * Unpaused on the manager context.
 */
#include "game/battle/manager/ManagerEnv.h"

#include "game/battle/Assembly.h"

namespace Battle::Manager {

using GameEnums::BattleState;

ManagerEnv ManagerEnv::FromContexts(std::string_view battleName) {
    // The environment's functions keep the assembly they go through alive.
    auto assembly = std::make_shared<Assembly>(Assembly::SharedRootEnv(battleName));
    ManagerEnv env = assembly->ManagerEnv();
    // Only the BattleEnv base is replaced; the fields ManagerEnv adds, such as deltaTime and
    // playSFX, stay as line one of the build gave them. Assigning the base last lets the version
    // holding the shared assembly win.
    static_cast<BattleEnv&>(env) = assembly->Shared(assembly);
    return env;
}

bool HasStateFlag(const BattleManagerEntity& state, BattleState s) {
    switch (s) {
        case BattleState::Boot: return false;
        case BattleState::Prepare: return state.isBtlMgrStatePrepare();
        case BattleState::Ready: return state.isBtlMgrStateReady();
        case BattleState::Story: return state.isBtlMgrStateStory();
        case BattleState::Combat: return state.isBtlMgrStateCombat();
        case BattleState::Defeat: return state.isBtlMgrStateDefeat();
        case BattleState::Victory: return state.isBtlMgrStateVictory();
        case BattleState::Teardown: return state.isBtlMgrStateTeardown();
        case BattleState::Restart: return state.isBtlMgrStateRestart();
        case BattleState::Continue: return state.isBtlMgrStateContinue();
    }
    return false;
}

// Touches the one flag and leaves the others: setting Ready while Victory is set leaves both on,
// so a change of state must clear the old flag itself.
void SetStateFlag(BattleManagerEntity& state, BattleState s, bool value) {
    switch (s) {
        case BattleState::Boot: return;
        case BattleState::Prepare: state.isBtlMgrStatePrepare(value); return;
        case BattleState::Ready: state.isBtlMgrStateReady(value); return;
        case BattleState::Story: state.isBtlMgrStateStory(value); return;
        case BattleState::Combat: state.isBtlMgrStateCombat(value); return;
        case BattleState::Defeat: state.isBtlMgrStateDefeat(value); return;
        case BattleState::Victory: state.isBtlMgrStateVictory(value); return;
        case BattleState::Teardown: state.isBtlMgrStateTeardown(value); return;
        case BattleState::Restart: state.isBtlMgrStateRestart(value); return;
        case BattleState::Continue: state.isBtlMgrStateContinue(value); return;
    }
}

void ResumeIfPaused(BattleManagerContext& manager) {
    if (!manager.isBtlMgrPaused()) return;
    manager.isBtlMgrPaused(false);
    manager.isBtlMgrUnpaused(true);
}

void TogglePause(BattleManagerContext& manager) {
    const bool paused = !manager.isBtlMgrPaused();
    manager.isBtlMgrPaused(paused);
    manager.isBtlMgrUnpaused(!paused);
}

}  // namespace Battle::Manager
