#pragma once
// The object references a scene component's template names, kept as paths relative to the
// component's object and resolved in the instance when it wakes: the component's code then
// reads plain object pointers. A reference the template leaves out resolves to none.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI {

struct SceneRefHolder {
    std::vector<std::pair<std::string, Engine::ObjectRef>> authoredRefs;
};

// The named object fields of a component type, in the order its template reader lists them.
template <class T>
using SceneRefTable = std::vector<std::pair<const char*, Engine::SceneObject* T::*>>;

template <class T>
SceneRefTable<T>& SceneRefsOf() {
    static SceneRefTable<T> table;
    return table;
}

// Sets every named field of the component from its authored references (none when unset).
template <class T>
void ResolveSceneRefs(T& component) {
    Engine::SceneObject* self = component.gameObject();
    for (const auto& [key, member] : SceneRefsOf<T>()) {
        component.*member = nullptr;
        if (!self) continue;
        for (const auto& [name, ref] : component.authoredRefs)
            if (name == key) component.*member = ref.Resolve(*self);
    }
}

}  // namespace UI
