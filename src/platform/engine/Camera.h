#pragma once
// A camera, headless: an orthographic (or perspective) projection of the world around its
// object's position into a normalised viewport of the screen it draws on. It maps points between
// the screen (pixels, origin at the bottom left) and the world the way a window backend will
// draw them, so the code that places cameras can be tested without a window.
#include <cstdint>
#include <memory>

#include "platform/engine/SceneObject.h"

namespace Engine {

struct RenderTexture;

// A rectangle in normalised screen coordinates: (0, 0) bottom left, (1, 1) top right.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public ComponentOf<Camera> {
public:
    bool enabled = true;
    bool orthographic = true;
    // Half the height of the view in world units.
    float orthographicSize = 5;
    ViewportRect rect;
    // Size in pixels of the screen (or render target) the camera draws on.
    float screenWidth = 1920, screenHeight = 1080;
    // Cameras draw in increasing depth; each draws the objects whose layer bit is in its mask.
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // When set, the camera draws into this texture (of that size) instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Cleared to this colour before drawing into a target texture.
    float backgroundR = 0, backgroundG = 0, backgroundB = 0, backgroundA = 0;

    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool Draws(const SceneObject& object) const { return (cullingMask >> (object.layer() & 31)) & 1u; }
    float pixelWidth() const { return rect.width * screenWidth; }
    float pixelHeight() const { return rect.height * screenHeight; }
    // Width over height of the viewport in pixels (1 for an empty viewport).
    float aspect() const;

    // A screen point (pixels; z kept as the world z) in the world, and back. The view is
    // centred on the object's world position.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace Engine
