#pragma once
// The shop's environment (the World, game data, texts, the "ui" package, the music and the way
// back to the lobby) and the currency strip's jewel button, which opens the shop at its Ordinary
// / Jewel tabs (the visible shop when there is one). Bound after the screens' environments,
// unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindShopScreens(const ScreenBindings::Parts& parts);
void UnbindShopScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
