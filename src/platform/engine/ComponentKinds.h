#pragma once
// Components of a kind without a cast per component: whether a component's type is of kind T
// is worked out once per type (by a cast) and then read from a table, so the per-frame walks
// of a scene test each component with a lookup instead of a dynamic_cast. The answers are the
// ones a dynamic_cast gives; T is a component class (Component is its one, non-virtual base).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

// The answers sit in a small direct-mapped table by type in front of the full one, so a walk
// over the few types a scene is made of reads one slot per component.
template <class T>
T* ComponentAs(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    if (c == nullptr) return nullptr;
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    constexpr std::size_t kSlots = 64;
    thread_local Slot slots[kSlots];
    const std::type_info* type = &typeid(*c);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    if (slot.type != type) {
        thread_local std::unordered_map<const std::type_info*, bool> known;
        auto [it, added] = known.try_emplace(type, false);
        if (added) it->second = dynamic_cast<T*>(c) != nullptr;
        slot = {type, it->second};
    }
    return slot.is ? static_cast<T*>(c) : nullptr;
}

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
