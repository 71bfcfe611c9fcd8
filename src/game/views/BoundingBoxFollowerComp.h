#pragma once
// The view's follower of its body's bounding box "box": the box of the first skeleton below the
// body container, as the body shows it (mirrored and scaled with the skeleton), in world space
// and in the view's space. A body without a skeleton or without the box has no box: its extents
// are 0 and centre queries answer the view's own place, so that the centre in the view's parent
// is the view's local position and the centre in the view itself is (0, 0).
//
// Every query reads the skeleton's box as it is now: the views ask for the one box "box" only,
// and the headless skeleton's boxes are data, so a follower object per box (made under the
// skeleton, refreshed on each query) would hold nothing this does not. Its place is kept:
// FollowerWorld answers where such an object would stand, on the skeleton's bone "box" when the
// skeleton has one and at the skeleton's own place otherwise.
#include <string>

#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

namespace Views {

class BoundingBoxFollowerComp : public Engine::ComponentOf<BoundingBoxFollowerComp>, public Battle::IBoundingBoxFollower {
public:
    static constexpr const char* BOX_BOUND = "box";

    BoundingBoxFollowerComp() = default;
    // A copy looks for its own body again.
    BoundingBoxFollowerComp(const BoundingBoxFollowerComp&) : Engine::ComponentOf<BoundingBoxFollowerComp>(), Battle::IBoundingBoxFollower() {}

    // Finds the container below the view object and the first skeleton on it or below it.
    void Initialize(const std::string& bodyContName) override;
    bool HasBox() const override;
    Engine::Vector3 CenterWorld() const override;
    Engine::Vector3 ExtentsWorld() const override;
    Engine::Vector3 CenterIn(const Engine::SceneObject& space) const override;
    Engine::Vector3 ExtentsLocal() const override;
    Engine::Vector3 FollowerWorld() const override;

    Engine::SkeletonAnimation* skeleton() const { return skeleton_; }

private:
    std::optional<Engine::SkeletonBox> Box() const;
    Engine::SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace Views
