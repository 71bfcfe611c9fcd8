/*
 * Finds the object's ParamAnimator or adds one, so repeated calls give the same component.
 */
#include "game/ui/framework/Animators.h"

#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SceneObject.h"

namespace UI {

Engine::ParamAnimator* AnimatorOn(Engine::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* animator = object->GetComponent<Engine::ParamAnimator>()) return animator;
    auto& added = object->AddComponent<Engine::ParamAnimator>();
    // Only an animator added here is silenced; one already on the object keeps its own setting.
    added.logWarnings = false;
    return &added;
}

Engine::ParamAnimator& AnimatorOn(Engine::SceneObject& object) {
    if (auto* a = object.GetComponent<Engine::ParamAnimator>()) return *a;
    return object.AddComponent<Engine::ParamAnimator>();
}

}  // namespace UI
