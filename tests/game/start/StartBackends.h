#pragma once
// The three backends a Start facade is built over (game server, game-log server, chat), on a
// frame pump, with an empty configuration, a Start context and the game data's content-opening
// rows. Test fixtures derive from it and declare the facade after it.
#include "contexts/StartContext.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/config/LocalConfig.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/backend/support/Loopback.h"

namespace starttest {

struct StartBackends {
    zrtest::FramePump pump;
    ZR::Backend::ZRGameServer server{Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, nullptr},
                                     Q407::Backend::ClientVersionInfo{"android", 1, 0, 0, 1}, {}};
    ZR::GameLog::Server::LogServer log{Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, nullptr},
                                       Q407::Backend::ClientVersionInfo{"android", 1, 0, 0, 1}};
    Q407::Backend::Chat::ChatManager chat;
    Meta::LocalConfig config;
    StartContext context;
    ZR::GameOpera::ContOpenRows gameDataRows;
};

}  // namespace starttest
