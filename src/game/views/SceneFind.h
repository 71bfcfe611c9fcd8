#pragma once
// Finding the named children of a view's object template.
#include <string_view>

#include "platform/engine/Effects.h"
#include "platform/engine/SceneObject.h"

namespace Views {

// The first object of that name below `root` (depth first, inactive ones included), none when
// there is none. The root itself is not matched.
inline Engine::SceneObject* FindChildDeep(const Engine::SceneObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (auto* found = FindChildDeep(*child, name)) return found;
    }
    return nullptr;
}

// The object's scale component, added when it has none.
inline Engine::LocalTransform& TransformOf(Engine::SceneObject& object) {
    if (auto* t = object.GetComponent<Engine::LocalTransform>()) return *t;
    return object.AddComponent<Engine::LocalTransform>();
}

}  // namespace Views
