/*
 * Fills the loader's environment with callbacks that reach the game server, the local
 * configuration and the Start context only when they are called.
 */
#include "game/root/GameDataLoadWiring.h"

#include "contexts/StartContext.h"
#include "game/backend/GameServer.h"
#include "game/meta/LocalConfigService.h"
#include "game/root/Contexts.h"

Meta::GameDataLoadEnvironment MakeGameDataLoadEnvironment(Contexts& contexts, ZR::Backend::ZRGameServerBase& gameServer,
                                                          const Meta::LocalConfigService& localConfig) {
    Meta::GameDataLoadEnvironment env;
    env.isServerModeTest = [&gameServer] { return gameServer.IsServerModeTest(); };
    // The configuration is read at each call instead of being copied now, so a switch changed
    // after this function returns is seen the next time the loader asks.
    env.showActiveSkillDesc = [&localConfig] { return localConfig.localConfig().debugLogMode.showActiveSkillDesc; };
    env.publishVask = [&localConfig] { return localConfig.localConfig().feature.publish.vask; };
    env.setGameServerGDHash = [&gameServer](const std::string& hash) { gameServer.SetGDHash(hash); };
    env.setDownloadStateSetupDone = [&contexts] {
        contexts.start().ReplaceStartGDDownloadState(Start::GDDownloadState::SetupDone);
    };
    return env;
}
