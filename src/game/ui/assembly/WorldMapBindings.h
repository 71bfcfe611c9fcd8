#pragma once
// The world map's environment (the World, the packages, sounds, the hub's toasts and stacks, the
// event system's pinch, the main battle's zone switch, the party power and the shared unit
// view). Bound with the other screens' environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindWorldMapScreens(const ScreenBindings::Parts& parts);
void UnbindWorldMapScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
