#pragma once
// The side menu and missions menu's environment (UI::SideMenu::SideMenuEnv): the World, and the
// hub's parts the screens open. Bound after the screens' environments when the hub opens,
// unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindSideMenuScreens(const ScreenBindings::Parts& parts);
void UnbindSideMenuScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
