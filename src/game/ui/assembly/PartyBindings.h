#pragma once
// The party management screen's ports to the rest of the client that its hub binding leaves
// open: what a held card opens (the unit detail), the hold effect played on the interface's
// event bus, and whether an incident party has run out of plays. Bound after the screens'
// environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace UI::Assembly {

void BindPartyScreens(const ScreenBindings::Parts& parts);
void UnbindPartyScreens(Engine::ServiceSet& services);

}  // namespace UI::Assembly
