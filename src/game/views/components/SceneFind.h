#pragma once
// Finds a named object below a view object, at any depth (depth first, in child order); the
// object itself is not a candidate. None when there is no such object.
#include <string_view>

#include "platform/engine/SceneObject.h"

namespace Views::Components {

inline Engine::SceneObject* FindDescendant(const Engine::SceneObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace Views::Components
