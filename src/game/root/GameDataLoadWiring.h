#pragma once
// Connects the game-data loader to the rest of the client: the game server's mode and hash,
// the local configuration's switches and the Start context's download state.
#include "game/meta/GameDataService.h"

class Contexts;
namespace Meta {
class LocalConfigService;
}
namespace ZR::Backend {
class ZRGameServerBase;
}

// The references are kept: all three live for the whole run.
Meta::GameDataLoadEnvironment MakeGameDataLoadEnvironment(Contexts& contexts, ZR::Backend::ZRGameServerBase& gameServer,
                                                          const Meta::LocalConfigService& localConfig);
