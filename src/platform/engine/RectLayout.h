#pragma once
// Where rect transforms land: the placement of an interface object maps points of its own
// space (pivot at the origin) to canvas units of its root and on to screen pixels. Used by
// RectTransform's queries, the draw-list builder and the event system.
#include <optional>

#include "platform/engine/UIControls.h"

namespace Engine::Layout {

struct Placement {
    Vector2 size;             // of the rect
    Vector2 pivot{0.5f, 0.5f};
    float ox = 0, oy = 0;     // own-space origin in canvas units
    float sx = 1, sy = 1;     // own-space units to canvas units
    // The root: screen space (canvas units × pixelScale = pixels) or a rect in the world
    // (world = worldOrigin + canvas units × worldScale, then through a camera).
    bool world = false;
    Vector3 worldOrigin;
    float worldScale = 1;
    float pixelScale = 1;

    Rect LocalRect() const { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }
    Vector2 ToCanvas(Vector2 local) const { return {ox + local.x * sx, oy + local.y * sy}; }
    // Pixels, bottom-left origin.
    Vector2 ToScreen(Vector2 local, const Camera* camera) const;
    std::optional<Vector2> FromScreen(Vector2 screen, const Camera* camera) const;
};

// The placement of the layout root (a root canvas, or the topmost rect transform). A
// screen-space root spans the screen when its size is given, else its size delta.
Placement Root(const SceneObject& root, std::optional<Vector2> screenSize);
// The placement of a child object inside its parent's placement; an object with no rect
// transform keeps its parent's rect, moved by its local position.
Placement Child(const Placement& parent, const SceneObject& child);
// The placement of a rect transform, walking up to its layout root.
Placement Place(const RectTransform& rect, std::optional<Vector2> screenSize);

}  // namespace Engine::Layout
