/*
 * Turns a chain of scene objects into one flat transform from an object's own space to canvas
 * units, and on to pixels or the world. Place finds the layout root, Root gives it a starting
 * placement, and Child folds in one level at a time on the way back down. ToScreen and FromScreen
 * then apply the finished placement in either direction. Nothing is cached, so a placement
 * describes the hierarchy only as it stood when computed.
 */
#include "platform/engine/RectLayout.h"

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentKinds.h"

namespace Engine::Layout {

Vector2 Placement::ToScreen(Vector2 local, const Camera* camera) const {
    const Vector2 c = ToCanvas(local);
    if (!world) return {c.x * pixelScale, c.y * pixelScale};
    const Vector3 w{worldOrigin.x + c.x * worldScale, worldOrigin.y + c.y * worldScale, worldOrigin.z};
    // With no camera, world x and y pass for screen coordinates; FromScreen mirrors this.
    if (!camera) return {w.x, w.y};
    const Vector3 s = camera->WorldToScreenPoint(w);
    return {s.x, s.y};
}

std::optional<Vector2> Placement::FromScreen(Vector2 screen, const Camera* camera) const {
    Vector2 c;
    if (!world) {
        if (pixelScale == 0) return std::nullopt;
        c = {screen.x / pixelScale, screen.y / pixelScale};
    } else {
        Vector3 w{screen.x, screen.y, 0};
        if (camera) w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        // A zero scale flattens the rect, so no single local point can be recovered: the result is
        // empty rather than a division by zero.
        if (worldScale == 0) return std::nullopt;
        c = {(w.x - worldOrigin.x) / worldScale, (w.y - worldOrigin.y) / worldScale};
    }
    if (sx == 0 || sy == 0) return std::nullopt;
    return Vector2{(c.x - ox) / sx, (c.y - oy) / sy};
}

Placement Root(const SceneObject& root, std::optional<Vector2> screenSize) {
    Placement p;
    const auto* rt = FindComponent<RectTransform>(root);
    const auto* canvas = FindComponent<Canvas>(root);
    p.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    p.size = rt ? rt->sizeDelta : Vector2{};
    if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
        p.world = true;
        p.worldScale = canvas->worldScale;
        const Vector3 at = root.position();
        // Canvas units put the root's bottom-left corner at (0, 0).
        p.worldOrigin = {at.x - p.pivot.x * p.size.x * p.worldScale, at.y - p.pivot.y * p.size.y * p.worldScale, at.z};
        if (rt) { p.sx = rt->localScale.x; p.sy = rt->localScale.y; }
        // Cancels the shift in worldOrigin, so the pivot lands on the root's position: at x 3,
        // width 200, pivot 0.5 and scale 0.01, worldOrigin.x is 2, ox is 100, and 2 + 100 × 0.01 =
        // 3.
        p.ox = p.pivot.x * p.size.x;
        p.oy = p.pivot.y * p.size.y;
        return p;
    }
    if (canvas && screenSize) {
        const auto* scaler = FindComponent<CanvasScaler>(root);
        p.pixelScale = scaler ? scaler->ScaleFactorFor(*screenSize) : 1.0f;
        // The size is in canvas units: 1920 pixels at a factor of 2 give 960. The root's own size
        // delta and local scale play no part here.
        p.size = {screenSize->x / p.pixelScale, screenSize->y / p.pixelScale};
        p.ox = p.pivot.x * p.size.x;
        p.oy = p.pivot.y * p.size.y;
        return p;
    }
    // A bare rect (or a canvas asked without a screen): its pivot at its local position.
    const Vector3 at = root.localPosition();
    p.ox = at.x;
    p.oy = at.y;
    if (rt && !canvas) { p.sx = rt->localScale.x; p.sy = rt->localScale.y; }
    if (canvas && !rt) p.size = {};
    return p;
}

Placement Child(const Placement& parent, const SceneObject& child) {
    // The copy hands the root's world and pixel settings down to every level.
    Placement p = parent;
    const Vector3 lp = child.localPosition();
    const auto* rt = FindComponent<RectTransform>(child);
    if (!rt) {
        p.ox = parent.ox + lp.x * parent.sx;
        p.oy = parent.oy + lp.y * parent.sy;
        return p;
    }
    const Rect r = parent.LocalRect();
    // Anchors are fractions of the parent's rect. For a parent 200 wide with pivot 0.5, anchors 0
    // and 1 give -100 and 100, so a size delta of -20 makes the child 180 wide. Equal anchors
    // leave the size delta alone as the size.
    const float minX = r.x + rt->anchorMin.x * r.width, minY = r.y + rt->anchorMin.y * r.height;
    const float maxX = r.x + rt->anchorMax.x * r.width, maxY = r.y + rt->anchorMax.y * r.height;
    p.size = {maxX - minX + rt->sizeDelta.x, maxY - minY + rt->sizeDelta.y};
    p.pivot = rt->pivot;
    const float refX = minX + (maxX - minX) * rt->pivot.x, refY = minY + (maxY - minY) * rt->pivot.y;
    const float px = refX + rt->anchoredPosition.x + lp.x, py = refY + rt->anchoredPosition.y + lp.y;
    // The offset is in the parent's units, so only the parent's scale applies; the child's own
    // scale affects what lies inside it.
    p.ox = parent.ox + px * parent.sx;
    p.oy = parent.oy + py * parent.sy;
    p.sx = parent.sx * rt->localScale.x;
    p.sy = parent.sy * rt->localScale.y;
    return p;
}

Placement Place(const RectTransform& rect, std::optional<Vector2> screenSize) {
    const SceneObject* go = rect.gameObject();
    if (!go) {
        Placement p;
        p.size = rect.sizeDelta;
        p.pivot = rect.pivot;
        return p;
    }
    // The chain from the layout root down to the object: the root is the topmost root canvas
    // above it, or (with none) the topmost object with a rect transform. Placed from the root
    // down by recursion (as deep as the hierarchy), so a placement allocates nothing.
    const SceneObject* root = go;
    // The walk doesn't stop at the first match: each higher one replaces root.
    for (const SceneObject* at = go; at; at = at->parent()) {
        if (FindComponent<Canvas>(*at) || FindComponent<RectTransform>(*at)) root = at;
    }
    struct Down {
        const SceneObject* root;
        std::optional<Vector2> screenSize;
        Placement operator()(const SceneObject* at) const {
            // Recursion ends before parent() can be null, since root is the object itself or one
            // of its ancestors.
            return at == root ? Root(*root, screenSize) : Child((*this)(at->parent()), *at);
        }
    };
    return Down{root, screenSize}(go);
}

}  // namespace Engine::Layout
