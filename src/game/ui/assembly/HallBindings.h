#pragma once
// The hero inventory's and the hall's environment: the World and its services, the sounds and
// toasts, the unit detail, the party editor, the slot-expansion popup, the settings store and
// the analytics events. Bound with the screens' environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindHallScreens(const ScreenBindings::Parts& parts);
void UnbindHallScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
