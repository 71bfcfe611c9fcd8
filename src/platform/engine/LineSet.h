#pragma once
// Straight lines in the world, headless: a set of segments in its object's space (the object's
// world position added), each in one colour, that every camera whose layers include the object
// draws as one-pixel lines clipped to its viewport. A development view fills it again each frame.
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace Engine {

struct LineSegment {
    Vector3 from, to;
    Color color;
    bool operator==(const LineSegment&) const = default;
};

struct LineSet : ComponentOf<LineSet> {
    bool enabled = true;
    std::vector<LineSegment> lines;

    void Clear() { lines.clear(); }
    void Add(Vector3 from, Vector3 to, Color color) { lines.push_back({from, to, color}); }
};

}  // namespace Engine
