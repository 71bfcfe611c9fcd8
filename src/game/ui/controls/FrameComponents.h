#pragma once
// Registers the frame's template components (buttons, toggles, touch panels, state controls,
// content lockers, tab panels, the bottom menus, badge dots, value listeners, small widgets)
// with the component registry, and the binding contracts of the frame's templates.

namespace UI {

void RegisterFrameTemplateTypes();

}  // namespace UI
