#pragma once
// Installs the operations of the market, quest and embassy areas that the facade's other areas
// read through its hooks (reward buffs, the embassy total level, the embassy region entity).
// Whoever makes the facade calls it once after making it.
#include "game/world/WorldFacade.h"

namespace World {

void InstallAreaHooks(WorldFacade& f);

}  // namespace World
