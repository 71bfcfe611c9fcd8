/*
 * Moves an object to a bone's place each time UpdatePlacement runs. That method does not search
 * for a skeleton, so Initialize has to run first unless the pointer was set by hand.
 */
#include "platform/engine/BoneFollower.h"

namespace Engine {

bool BoneFollower::Initialize() {
    if (!skeletonAnimation && gameObject()) {
        // The search starts at the parent, so a skeleton on the follower's own object is not
        // found, and the nearest ancestor wins.
        for (SceneObject* p = gameObject()->parent(); p && !skeletonAnimation; p = p->parent())
            skeletonAnimation = p->GetComponent<SkeletonAnimation>();
    }
    return skeletonAnimation && skeletonAnimation->skeletonData && skeletonAnimation->skeletonData->FindBone(boneName);
}

bool BoneFollower::UpdatePlacement() {
    SceneObject* self = gameObject();
    if (!self || !skeletonAnimation || !skeletonAnimation->gameObject()) return false;
    const auto position = skeletonAnimation->BonePosition(boneName);
    if (!position) return false;
    self->SetPosition(skeletonAnimation->gameObject()->position() + *position);
    LocalTransform* transform = self->GetComponent<LocalTransform>();
    if (!transform) transform = &self->AddComponent<LocalTransform>();
    transform->rotationZ = skeletonAnimation->BoneRotation(boneName).value_or(0.0f);
    transform->localScale = skeletonAnimation->BoneScale(boneName).value_or(Vector3{1, 1, 1});
    return true;
}

}  // namespace Engine
