/*
 * Mirrors a view by the sign of a horizontal scale, on the skeleton or on the acting object. The
 * skeleton may not exist yet when Initialize runs, so Start and each SetFaceDir look for it again
 * until one is cached.
 */
#include "game/views/components/FaceDirComp.h"

#include <cmath>

#include "platform/engine/Effects.h"

namespace Views::Components {

void FaceDirComp::Initialize(Engine::SceneObject* actingTransform, bool useSpine) {
    actingTransform_ = actingTransform;
    useSpine_ = useSpine;
    if (useSpine_) UpdateSkeleton();
}

void FaceDirComp::Start() {
    if (useSpine_) UpdateSkeleton();
}

void FaceDirComp::UpdateSkeleton() {
    if (skeleton_) return;
    if (Engine::SceneObject* acting = actingTransform()) skeleton_ = acting->GetComponentInChildren<Engine::SkeletonAnimation>(false);
}

void FaceDirComp::SetFaceDir(GameEnums::DirX dirX) {
    const bool right = dirX == kDirRight;
    if (useSpine_) {
        UpdateSkeleton();
        // The absolute value comes first, so the result does not depend on the facing before: 0.8
        // and -0.8 both give -0.8 for right.
        if (skeleton_) skeleton_->scaleX = right ? -std::fabs(skeleton_->scaleX) : std::fabs(skeleton_->scaleX);
    } else if (Engine::SceneObject* acting = actingTransform()) {
        auto* transform = acting->GetComponent<Engine::LocalTransform>();
        if (!transform) transform = &acting->AddComponent<Engine::LocalTransform>();
        Engine::Vector3& s = transform->localScale;
        s = right ? Engine::Vector3{-std::fabs(s.x), s.y, -s.z} : Engine::Vector3{std::fabs(s.x), s.y, s.z};
    }
    faceDir_ = dirX;
}

}  // namespace Views::Components
