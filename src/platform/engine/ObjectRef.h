#pragma once
// A reference from a component to another object of the same tree, kept as a path relative to
// the component's object: "" or "." the object itself, "Content/Item" a descendant, ".." its
// parent, "../Sibling/Label" a sibling's child. References stay paths (not pointers) so that an
// instantiated copy of a template resolves them inside the copy, never into the template.
#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"

namespace Engine {

// The object at a relative path from `from`; none when a step names no child (the first child
// of that name wins) or climbs above the root.
inline SceneObject* FindRelative(const SceneObject& from, std::string_view path) {
    auto* at = const_cast<SceneObject*>(&from);
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            at = at->parent();
            if (!at) return nullptr;
            continue;
        }
        SceneObject* next = nullptr;
        for (const auto& child : at->children())
            if (child->name() == step) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

struct ObjectRef {
    std::string path;
    // Set: the template named an object (an empty path in a template means "none").
    bool set = false;
    bool operator==(const ObjectRef&) const = default;
    SceneObject* Resolve(const SceneObject& from) const { return set ? FindRelative(from, path) : nullptr; }
    template <class T>
    T* ResolveComponent(const SceneObject& from) const {
        SceneObject* o = Resolve(from);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

}  // namespace Engine
