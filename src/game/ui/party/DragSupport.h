#pragma once
// What both party screens do with a dragged card: its pivot, and moving it so that its pivot
// sits under a screen point.
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {

inline void SetPivot(Engine::SceneObject& object, Engine::Vector2 pivot) {
    if (auto* rt = object.GetComponent<Engine::RectTransform>()) rt->pivot = pivot;
}

// Moves the object (by its local position) so that its pivot lies at the screen point.
inline void MoveToScreenPoint(Engine::SceneObject& object, Engine::Vector2 screen, Engine::Vector2 screenSize) {
    auto* rt = object.GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!rt || !parent) return;
    const auto target = parent->ScreenToLocal(screen, screenSize);
    const auto now = parent->ScreenToLocal(rt->LocalToScreen({0, 0}, screenSize), screenSize);
    if (!target || !now) return;
    const Engine::Vector3 p = object.localPosition();
    object.SetLocalPosition({p.x + (target->x - now->x), p.y + (target->y - now->y), p.z});
}

}  // namespace UI::Party
