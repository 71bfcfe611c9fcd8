#pragma once
// The dungeon screens' environment (the World and the sounds). Bound with the other screens'
// environments, unbound with them.
#include "game/ui/assembly/ScreenBindings.h"

namespace Engine {
class SceneObject;
}
namespace ZR::Types::Valu {
class ValuObj;
}

namespace UI::Assembly {

void BindDungeonScreens(const ScreenBindings::Parts& parts);
void UnbindDungeonScreens(Engine::ServiceSet& services);

// Fills a popup the icon information opened for a valuable: the random reward popup of a
// reward bundle shows the bundle's name and its candidate rewards (other popups: nothing).
void InitIconInfoPopup(int popup, Engine::SceneObject& modal, const ZR::Types::Valu::ValuObj& valu);

}  // namespace UI::Assembly
