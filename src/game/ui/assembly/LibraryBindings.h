#pragma once
// The library's and the collection book's environment: the World, the assets, the sounds and
// analytics events, the publisher-edition flag, the story player and the main battle. Bound with
// the screens' environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindLibraryScreens(const ScreenBindings::Parts& parts);
void UnbindLibraryScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
