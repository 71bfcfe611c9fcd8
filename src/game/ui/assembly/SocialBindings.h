#pragma once
// The mail and friend screens' environment (UI::Social::SocialEnv): the World and its services,
// and the hub's parts the screens open. Bound after the screens' environments when the hub
// opens, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindSocialScreens(const ScreenBindings::Parts& parts);
void UnbindSocialScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
