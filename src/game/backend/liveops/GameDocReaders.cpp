/*
 * Installs both document readers on a game-server client with one call, the plan's first and the
 * opera's second.
 */
#include "game/backend/liveops/GameDocReaders.h"

#include "game/backend/GameServer.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/backend/liveops/PlanDoc.h"

namespace ZR::GameOpera {

void UseGameDocReaders(ZR::Backend::ZRGameServerBase& server) {
    server.SetDocReaders(Q407::Backend::Plan::PlanDocReader(), JsonObject::GameOperaReader());
}

}  // namespace ZR::GameOpera
