#include "game/views/components/VisibleComp.h"

#include "platform/engine/UIControls.h"

#include <vector>

namespace Views::Components {

void VisibleComp::SetVisible(bool value) {
    ChangeVisible(value);
    visible_ = value;
}

void VisibleComp::ChangeVisible(bool value) {
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    // Lists kept between calls: every drop and unit view shown or hidden walks its parts.
    thread_local std::vector<Engine::Renderer*> renderers;
    thread_local std::vector<Engine::Canvas*> canvases;
    go->GetComponentsInChildren<Engine::Renderer>(false, renderers);
    go->GetComponentsInChildren<Engine::Canvas>(false, canvases);
    for (Engine::Renderer* r : renderers) r->enabled = value;
    for (Engine::Canvas* c : canvases) c->enabled = value;
    renderers.clear();
    canvases.clear();
}

}  // namespace Views::Components
