/*
 * Numbers service types across the process and finds the set an object or component lies under; a
 * dying set nulls its shared token, so holders read none.
 */
#include "platform/engine/Services.h"

#include <atomic>

#include "platform/engine/SceneObject.h"

namespace Engine {

std::size_t ServiceSet::NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

ServiceSet* ServicesOf(const SceneObject* object) { return object ? object->services() : nullptr; }
ServiceSet* ServicesOf(const SceneObject& object) { return object.services(); }
ServiceSet* ServicesOf(const Component& component) { return ServicesOf(component.gameObject()); }

ServiceSet::~ServiceSet() { *token_ = nullptr; }

}  // namespace Engine
