#pragma once
// The dungeon screens' environment (the World and the sounds). Bound with the other screens'
// environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindDungeonScreens(const ScreenBindings::Parts& parts);
void UnbindDungeonScreens();

}  // namespace UI::Assembly
