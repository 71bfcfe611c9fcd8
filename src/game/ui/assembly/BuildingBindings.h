#pragma once
// The village's building screens (the market): their environment over the World, the texts, the
// valuables' names, the sounds, the currency board and the shop they send the player to. Bound
// after the screens' environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindBuildingScreens(const ScreenBindings::Parts& parts);
void UnbindBuildingScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
