#pragma once
// What the body components read of a unit's body box: the half extents of a named bounding box
// of the body ("box" for the unit's body) in the view's own space, (0, 0, 0) when the body has
// no such box. The bounding-box follower of the view object provides it; the components find it
// on their object by this interface.
#include <string>

#include "platform/engine/SceneObject.h"

namespace Views::Components {

inline constexpr const char* kBodyBoxName = "box";

class IBodyBounds {
public:
    virtual ~IBodyBounds() = default;
    virtual Engine::Vector3 GetBoundingBoxExtentsInLS(const std::string& boxName) const = 0;
};

}  // namespace Views::Components
