#pragma once
// Moving interface objects by where their pivot lands, in canvas units (no screen size) or in
// screen pixels (a screen size given): the carousel, the grids and the tooltips place objects
// this way, through the object's local position, whatever its anchors.
#include <optional>

#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Place {

using Screen = std::optional<Engine::Vector2>;

// The corners of a rect (bottom left, top left, top right, bottom right).
void Corners(const Engine::RectTransform& rect, Engine::Vector2 out[4], Screen screen = std::nullopt);
// A point (canvas units or pixels) in the rect's own space (pivot at the origin); the origin
// when the rect is scaled to nothing.
Engine::Vector2 ToLocal(const Engine::RectTransform& rect, Engine::Vector2 point, Screen screen = std::nullopt);
// Where the object's pivot (its origin, for an object without a rect) lands.
Engine::Vector2 PivotPoint(const Engine::SceneObject& object, Screen screen = std::nullopt);
// Moves the object (through its local position) so that its pivot lands on the point; z
// becomes 0.
void SetPivotPoint(Engine::SceneObject& object, Engine::Vector2 point, Screen screen = std::nullopt);

}  // namespace UI::Place
