/*
 * Answers where a body bone is and how it is turned and scaled, through follower objects kept per
 * bone name. Initialize looks up the body's skeleton, so it has to run after the body was created.
 * Each query goes through FindFollower, which takes the cached follower or has one created on
 * first use. When there is none, the queries fall back to values of the given space or of the
 * view's own object.
 */
#include "game/views/components/UnitBodyBoneFollowerComp.h"

#include <vector>

#include "game/views/BodyAssetContract.h"
#include "game/views/SceneFind.h"
#include "platform/engine/Effects.h"

namespace Views::Components {

namespace {
const Engine::LocalTransform* LocalTransformOf(const Engine::SceneObject* go) {
    return go ? go->GetComponent<Engine::LocalTransform>() : nullptr;
}
}  // namespace

void UnitBodyBoneFollowerComp::Initialize() {
    // Cleared first, so a view whose body is gone does not keep the skeleton of an earlier one.
    bodySkelAnim_ = nullptr;
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* bodyCont = self ? FindChildDeep(*self, BodyAssetContract::kBodyCont) : nullptr;
    if (bodyCont) bodySkelAnim_ = bodyCont->GetComponentInChildren<Engine::SkeletonAnimation>(true);
}

Engine::BoneFollower* UnitBodyBoneFollowerComp::FindFollower(const std::string& boneName) {
    auto it = dicBoneFollowers_.find(boneName);
    // The follower is a raw pointer, so the weak handle of its object tells whether it still
    // exists. An expired entry is overwritten when the follower is created anew.
    if (it != dicBoneFollowers_.end() && !it->second.alive.expired()) return it->second.follower;
    return CreateBoneFollower(boneName);
}

Engine::BoneFollower* UnitBodyBoneFollowerComp::CreateBoneFollower(const std::string& boneName) {
    // An unknown bone is not cached, so a later call can still succeed once the skeleton has it.
    if (!bodySkelAnim_ || !bodySkelAnim_->skeletonData || !bodySkelAnim_->skeletonData->FindBone(boneName)) return nullptr;
    Engine::SceneObject* self = gameObject();
    Engine::BoneFollower* follower = nullptr;
    std::vector<Engine::BoneFollower*> same;
    if (self)
        for (Engine::BoneFollower* f : self->GetComponentsInChildren<Engine::BoneFollower>(false))
            if (f->boneName == boneName) same.push_back(f);
    // A single follower found for this bone is reused. With none, or with several and no way to
    // choose, a new one is made under the skeleton's object.
    if (same.size() == 1) {
        follower = same.front();
    } else {
        Engine::SceneObject* skelObject = bodySkelAnim_->gameObject();
        Engine::SceneObject& made = skelObject->AddChild(std::make_unique<Engine::SceneObject>(boneName), true);
        follower = &made.AddComponent<Engine::BoneFollower>();
        follower->skeletonAnimation = bodySkelAnim_;
        follower->boneName = boneName;
        follower->Initialize();
        // Placed at once, so the query that caused the creation already reads the bone's position.
        follower->UpdatePlacement();
    }
    dicBoneFollowers_[boneName] = {follower, follower->gameObject()->Weak()};
    return follower;
}

Vector2 UnitBodyBoneFollowerComp::GetBonePositionIn(const Engine::SceneObject& space, const std::string& boneName) {
    if (Engine::BoneFollower* f = FindFollower(boneName)) {
        // A plain difference: a follower at (5, 3) and a space at (2, 1) give (3, 2). The rotation
        // and scale of the space are not applied.
        const Engine::Vector3 d = f->gameObject()->position() - space.position();
        return {d.x, d.y};
    }
    return {space.localPosition().x, space.localPosition().y};
}

Vector2 UnitBodyBoneFollowerComp::GetBonePositionInField(const std::string& boneName) {
    Engine::SceneObject* self = gameObject();
    if (self && self->parent()) return GetBonePositionIn(*self->parent(), boneName);
    // A view without a parent stands in the world: the world is its field.
    static const Engine::SceneObject kWorld{"world"};
    return GetBonePositionIn(kWorld, boneName);
}

Engine::Vector3 UnitBodyBoneFollowerComp::GetBonePositionInField(const std::string& boneName) const {
    // The cast is needed because even a read may create a follower and add it to the cache.
    const Vector2 p = const_cast<UnitBodyBoneFollowerComp*>(this)->GetBonePositionInField(boneName);
    return {p.x, p.y, 0};
}

Engine::Vector3 UnitBodyBoneFollowerComp::GetBonePositionIn(const std::string& boneName, const Engine::SceneObject& space) const {
    const Vector2 p = const_cast<UnitBodyBoneFollowerComp*>(this)->GetBonePositionIn(space, boneName);
    return {p.x, p.y, 0};
}

float UnitBodyBoneFollowerComp::GetBoneRotation(const std::string& boneName) {
    Engine::BoneFollower* f = FindFollower(boneName);
    // Reads the local rotation of the follower, or of the view's own object when there is no
    // follower; without a transform it is 0.
    const Engine::LocalTransform* t = LocalTransformOf(f ? f->gameObject() : gameObject());
    return t ? t->rotationZ : 0.0f;
}

Engine::Vector3 UnitBodyBoneFollowerComp::GetBoneScale(const std::string& boneName) {
    Engine::BoneFollower* f = FindFollower(boneName);
    const Engine::LocalTransform* t = LocalTransformOf(f ? f->gameObject() : gameObject());
    // Without a transform the scale is 1 on each axis, which leaves a size multiplied by it
    // unchanged.
    return t ? t->localScale : Engine::Vector3{1, 1, 1};
}

}  // namespace Views::Components
