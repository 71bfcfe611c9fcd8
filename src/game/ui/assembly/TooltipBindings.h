#pragma once
// What the hub's tooltips and detail boxes reach while the hub is open: the valuable info of a
// tapped icon (its text tooltip or popup), the icon grids' unit and monster tooltips and toasts,
// the unit detail boxes' World units, game data and icon assets, and the frame's touches that
// close an open tooltip. Bound when the hub opens, unbound when it closes.
#include "game/ui/assembly/InterfaceAssembly.h"

namespace Engine {
class ServiceSet;
class EventSystem;
struct InputState;
}  // namespace Engine

namespace UI::Assembly {

struct TooltipParts {
    const InterfaceAssembly::Env* env = nullptr;
    Engine::EventSystem* events = nullptr;     // the screen the touches are on
    const Engine::InputState* frameInput = nullptr;  // the frame's pointer input
    Engine::ServiceSet* services = nullptr;
};

void BindTooltips(const TooltipParts& parts);
void UnbindTooltips(Engine::ServiceSet& services);

}  // namespace UI::Assembly
