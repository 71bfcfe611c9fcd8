#include "game/views/components/VisibleComp.h"

#include "platform/engine/UIControls.h"

namespace Views::Components {

void VisibleComp::SetVisible(bool value) {
    ChangeVisible(value);
    visible_ = value;
}

void VisibleComp::ChangeVisible(bool value) {
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    for (Engine::Renderer* r : go->GetComponentsInChildren<Engine::Renderer>(false)) r->enabled = value;
    for (Engine::Canvas* c : go->GetComponentsInChildren<Engine::Canvas>(false)) c->enabled = value;
}

}  // namespace Views::Components
