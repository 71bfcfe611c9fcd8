#pragma once
// A view bound to one Battle entity that is not a unit (missiles, anchors, backgrounds, portals,
// wards, drops). The pool that made the view hands it one handler for the end of its entity:
// the view raises it with its own object and the pool resets the view and takes it back, so a
// view never destroys or returns itself.
#include <functional>
#include <string>

#include "platform/engine/SceneObject.h"

class BattleEntity;

namespace Views {

class IEntityView {
public:
    using DestroyedHandler = std::function<void(Engine::SceneObject& object)>;

    virtual ~IEntityView() = default;
    virtual void SetEntity(BattleEntity& entity) = 0;
    // Unbinds from the entity; called by the pool before the object goes back.
    virtual void Reset() = 0;
    // The pool's return (one handler; a later call replaces it).
    virtual void SetEntityDestroyedHandler(DestroyedHandler handler) = 0;
};

// A missile view also learns the path of the art it flies.
class IMissileEntityView : public IEntityView {
public:
    virtual void SetEffectPath(const std::string& path) = 0;
};

// The first component of the object that is an entity view (T narrows the kind).
template <class T = IEntityView>
T* EntityViewOf(const Engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* v = dynamic_cast<T*>(c.get())) return v;
    return nullptr;
}

}  // namespace Views
