#pragma once
// Components of a kind without a cast per component (ComponentAs, SceneObject.h): the walks
// over a scene that the engine's per-frame passes make.
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

// The first component of kind T on the object, as SceneObject::GetComponent finds it.
template <class T>
T* FindComponent(const SceneObject& o) {
    for (const auto& c : o.components())
        if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

// Appends every component of kind T on the object and below it, in the order
// SceneObject::GetComponentsInChildren gives them (depth first in child order; objects not
// active in the hierarchy left out unless includeInactive).
template <class T>
void AppendComponentsInChildren(const SceneObject& root, bool includeInactive, std::vector<T*>& out) {
    struct Walk {
        bool includeInactive;
        std::vector<T*>& out;
        void operator()(const SceneObject& o) const {
            for (const auto& c : o.components())
                if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
            for (const auto& child : o.children())
                if (includeInactive || child->activeSelf()) (*this)(*child);
        }
    };
    if (!includeInactive && !root.activeInHierarchy()) return;
    Walk{includeInactive, out}(root);
}

}  // namespace Engine
