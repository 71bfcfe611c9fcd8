#pragma once
// Where a named bone of a unit's body is: its position in the space of any object, its rotation
// and its scale. A query finds the bone's follower (a child object kept on the bone): one
// cached earlier, else the only follower of that bone already on the view, else a new one made
// on the body's skeleton object. A body without a skeleton, or without that bone, caches
// nothing: the queries then answer from the fallbacks and the next query looks again.
#include <map>
#include <memory>
#include <string>

#include "game/views/ViewTypes.h"
#include "game/views/UnitViewParts.h"
#include "platform/engine/BoneFollower.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

namespace Views::Components {

class UnitBodyBoneFollowerComp : public Engine::ComponentOf<UnitBodyBoneFollowerComp>, public Battle::IBoneFollower {
public:
    // The bone at which the unit view shows a unit's attack effect.
    static constexpr const char* BONE_SHOT_EFF = "shot_eff";

    UnitBodyBoneFollowerComp() = default;
    // A copy has found nothing yet: it looks again below its own object.
    UnitBodyBoneFollowerComp(const UnitBodyBoneFollowerComp&) : Engine::ComponentOf<UnitBodyBoneFollowerComp>(), Battle::IBoneFollower() {}

    // Finds "bodyCont" below the view object and caches the first skeleton on it or below it.
    void Initialize() override;

    // The same queries as the view's bone part asks them (z is 0). Finding or making a follower
    // is no change of what the body shows, so the queries count as reads.
    Engine::Vector3 GetBonePositionInField(const std::string& boneName) const override;
    Engine::Vector3 GetBonePositionIn(const std::string& boneName, const Engine::SceneObject& space) const override;

    // The bone's position in the local space of `space`; without a follower, space's own local
    // position.
    Vector2 GetBonePositionIn(const Engine::SceneObject& space, const std::string& boneName);
    // In the space of the view's parent (the battle field).
    Vector2 GetBonePositionInField(const std::string& boneName);
    // The follower's local rotation (degrees) relative to the skeleton's object; without one,
    // the rotation of this component's own object.
    float GetBoneRotation(const std::string& boneName);
    Engine::Vector3 GetBoneScale(const std::string& boneName);
    // None when there is no skeleton or it lacks the bone.
    Engine::BoneFollower* CreateBoneFollower(const std::string& boneName);

    Engine::SkeletonAnimation* bodySkelAnim() const { return bodySkelAnim_; }
    std::size_t CachedFollowerCount() const { return dicBoneFollowers_.size(); }

private:
    struct Cached {
        Engine::BoneFollower* follower = nullptr;
        std::weak_ptr<Engine::SceneObject> alive;
    };
    Engine::BoneFollower* FindFollower(const std::string& boneName);

    Engine::SkeletonAnimation* bodySkelAnim_ = nullptr;
    std::map<std::string, Cached> dicBoneFollowers_;
};

}  // namespace Views::Components
