#pragma once
// The gear screens' environment (the World, its unit helper, sounds, toasts, modals, texts, the
// loading window and the bus), bound with the other screens' environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindGearScreens(const ScreenBindings::Parts& parts);
void UnbindGearScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
