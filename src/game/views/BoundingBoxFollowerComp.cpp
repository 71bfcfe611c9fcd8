/*
 * Measures a unit body by the bounding box of its skeleton. Initialize finds the skeleton, and the
 * position and size queries read it afresh at each call, so they follow the body as it moves.
 * Without a skeleton or box they fall back to a plain position or a zero size.
 */
#include "game/views/BoundingBoxFollowerComp.h"

#include "game/views/SceneFind.h"

namespace Views {

void BoundingBoxFollowerComp::Initialize(const std::string& bodyContName) {
    // Cleared first, so a repeated call that finds no container does not keep the previous
    // skeleton.
    skeleton_ = nullptr;
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* cont = self != nullptr ? FindChildDeep(*self, bodyContName) : nullptr;
    if (cont != nullptr) skeleton_ = cont->GetComponentInChildren<Engine::SkeletonAnimation>(true);
}

std::optional<Engine::SkeletonBox> BoundingBoxFollowerComp::Box() const {
    if (skeleton_ == nullptr || skeleton_->gameObject() == nullptr) return std::nullopt;
    return skeleton_->Box(BOX_BOUND);
}

bool BoundingBoxFollowerComp::HasBox() const { return Box().has_value(); }

Engine::Vector3 BoundingBoxFollowerComp::ExtentsWorld() const {
    const auto box = Box();
    // Extents are half sizes: a box 4 wide and 6 high gives (2, 3, 0).
    return box ? Engine::Vector3{box->halfWidth, box->halfHeight, 0} : Engine::Vector3{};
}

// Scene objects carry no scale of their own in positions, so the view's space measures as the
// world does.
Engine::Vector3 BoundingBoxFollowerComp::ExtentsLocal() const { return ExtentsWorld(); }

Engine::Vector3 BoundingBoxFollowerComp::CenterWorld() const {
    const auto box = Box();
    if (!box) return gameObject() != nullptr ? gameObject()->position() : Engine::Vector3{};
    // The box centre is relative to the skeleton's object: an object at (10, 5) with centre (0, 2)
    // gives (10, 7).
    return skeleton_->gameObject()->position() + Engine::Vector3{box->centerX, box->centerY, 0};
}

Engine::Vector3 BoundingBoxFollowerComp::FollowerWorld() const {
    if (skeleton_ == nullptr || skeleton_->gameObject() == nullptr)
        return gameObject() != nullptr ? gameObject()->position() : Engine::Vector3{};
    const Engine::Vector3 at = skeleton_->gameObject()->position();
    const auto bone = skeleton_->BonePosition(BOX_BOUND);
    // Follows the bone that shares the box's name, not the box centre; without that bone the
    // skeleton object's own position serves.
    return bone ? at + *bone : at;
}

Engine::Vector3 BoundingBoxFollowerComp::CenterIn(const Engine::SceneObject& space) const { return CenterWorld() - space.position(); }

}  // namespace Views
