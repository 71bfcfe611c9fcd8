#include "game/battle/manager/ManagerEnv.h"

#include "contexts/MetaContext.h"
#include "game/backend/config/Build.h"
#include "game/meta/GameDataService.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"

namespace Battle::Manager {

using GameEnums::BattleState;

ManagerEnv ManagerEnv::FromContexts(std::string_view battleName) {
    Contexts& contexts = Contexts::sharedInstance();
    ManagerEnv env;
    env.manager = contexts.battleManager(battleName);
    env.battle = contexts.battle(battleName);
    env.world = &contexts.world();
    env.battleName = std::string(battleName);
    env.deltaTime = [&contexts] {
        MetaContext& meta = contexts.meta();
        return meta.hasMetaTimeService() && meta.TimeService() != nullptr ? meta.TimeService()->GetDeltaTime() : 0.0f;
    };
    env.isTestBuild = ZR::Build::IsTestBuild();
    MetaContext& meta = contexts.meta();
    if (meta.hasMetaEntityService()) env.entityService = meta.EntityService();
    if (meta.hasMetaAssetService()) env.assets = meta.AssetService();
    if (meta.hasMetaTimeService()) env.time = meta.TimeService();
    if (contexts.world().hasWorldWorldInstService()) env.worldInst = contexts.world().worldWorldInstService().instance;
    if (contexts.world().hasWorldUnitHelperService()) env.unitHelper = contexts.world().worldUnitHelperService().instance;
    if (Contexts::IsGameDataReady()) env.gameData = Contexts::GameData().GameData();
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
