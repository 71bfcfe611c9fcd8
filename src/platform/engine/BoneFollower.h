#pragma once
// Keeps its object on one bone of a skeletal animation: position in the world (the skeleton's
// object plus the bone's position in the skeleton's space), rotation and scale (on the object's
// LocalTransform). It follows the skeleton it is given, else the first one among its parents.
#include <string>

#include "platform/engine/Effects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

namespace Engine {

class BoneFollower : public Behaviour {
public:
    BoneFollower() = default;
    // A copy follows no skeleton of its own until it finds one among its new parents.
    BoneFollower(const BoneFollower& other) : Behaviour(other), boneName(other.boneName) {}

    SkeletonAnimation* skeletonAnimation = nullptr;
    std::string boneName;

    // Finds the skeleton when none is set; false when there is none or it lacks the bone.
    bool Initialize();
    // Puts the object on the bone now; false (object left alone) without skeleton or bone.
    bool UpdatePlacement();
    void LateUpdate() override { UpdatePlacement(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoneFollower>(*this); }
};

}  // namespace Engine
