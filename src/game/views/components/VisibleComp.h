#pragma once
// Shows or hides every renderer and canvas of a view: those on its object and on its children
// that are active at that moment (an inactive child keeps its own state).
#include "platform/engine/SceneObject.h"

namespace Views::Components {

class VisibleComp : public Engine::ComponentOf<VisibleComp> {
public:
    bool Visible() const { return visible_; }
    // ChangeVisible, then the value is stored.
    void SetVisible(bool value);
    // Enables or disables the renderers and canvases; stores nothing.
    void ChangeVisible(bool value);

private:
    bool visible_ = true;
};

}  // namespace Views::Components
