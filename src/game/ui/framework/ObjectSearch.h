#pragma once
// The screens' search by name: the first object of a name anywhere below a root, depth first in
// child order, inactive objects included (the root itself is not tested).
#include <string_view>

#include "platform/engine/SceneObject.h"

namespace UI {

inline Engine::SceneObject* FindDeep(const Engine::SceneObject& root, std::string_view name) {
    for (const auto& c : root.children()) {
        if (c->name() == name) return c.get();
        if (Engine::SceneObject* found = FindDeep(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace UI
