/*
 * Converts points between screen pixels and world units through a normalised range of -1 to 1
 * across the viewport. The two conversions undo each other as long as the viewport and the view
 * size are positive.
 */
#include "platform/engine/Camera.h"

namespace Engine {

bool Camera::isActiveAndEnabled() const { return enabled && gameObject() != nullptr && gameObject()->activeInHierarchy(); }

float Camera::aspect() const {
    const float w = pixelWidth(), h = pixelHeight();
    return h > 0 && w > 0 ? w / h : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 centre = gameObject() != nullptr ? gameObject()->position() : Vector3{};
    const float pw = pixelWidth(), ph = pixelHeight();
    // With the defaults and the object at the origin, x = 1920 gives nx = 1 and world x = 5 ×
    // 16/9, about 8.89. An empty viewport gives 0, the view's centre, instead of dividing by zero.
    const float nx = pw > 0 ? (screen.x - rect.x * screenWidth) / pw * 2.0f - 1.0f : 0.0f;
    const float ny = ph > 0 ? (screen.y - rect.y * screenHeight) / ph * 2.0f - 1.0f : 0.0f;
    return {centre.x + nx * orthographicSize * aspect(), centre.y + ny * orthographicSize, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 centre = gameObject() != nullptr ? gameObject()->position() : Vector3{};
    const float halfW = orthographicSize * aspect(), halfH = orthographicSize;
    const float nx = halfW > 0 ? (world.x - centre.x) / halfW : 0.0f;
    const float ny = halfH > 0 ? (world.y - centre.y) / halfH : 0.0f;
    return {rect.x * screenWidth + (nx + 1.0f) / 2.0f * pixelWidth(), rect.y * screenHeight + (ny + 1.0f) / 2.0f * pixelHeight(), world.z};
}

}  // namespace Engine
