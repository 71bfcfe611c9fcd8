/*
 * Answers questions about canvases and rects: which canvas decides the order, how large a screen
 * unit is, and where a rect and its corners lie. Each geometry query asks Layout::Place for a
 * placement and converts points through it. Queries without a screen size pass none on, so they
 * depend on the size that FitCanvasToScreen has stored in the root rect, which must be refreshed
 * when the screen size changes.
 */
#include "platform/engine/UIControls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/RectLayout.h"

namespace Engine {

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Rects that merely touch count as apart, and no negative size gets out. {0, 0, 10, 10} and
    // {5, 5, 10, 10} share {5, 5, 5, 5}.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Canvas::isRootCanvas() const {
    const SceneObject* go = gameObject();
    if (!go) return true;
    for (const SceneObject* p = go->parent(); p; p = p->parent())
        if (FindComponent<Canvas>(*p)) return false;
    return true;
}

const Canvas* Canvas::SortingCanvas() const {
    if (overrideSorting || isRootCanvas()) return this;
    // The object exists here, because a canvas without one counts as root and has returned above.
    // The walk ends at the topmost canvas at the latest.
    for (const SceneObject* p = gameObject()->parent(); p; p = p->parent())
        if (const auto* c = FindComponent<Canvas>(*p); c && (c->overrideSorting || c->isRootCanvas())) return c;
    return this;
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms gives a geometric mean: twice the reference width at the same
    // height, matched at 0.5, gives 2^0.5, about 1.41, not 1.5.
    return std::exp2(logW + (logH - logW) * match);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

const RectTransform* RectTransform::parentRect() const {
    const SceneObject* go = gameObject();
    if (!go) return nullptr;
    for (const SceneObject* p = go->parent(); p; p = p->parent()) {
        if (const auto* rt = FindComponent<RectTransform>(*p)) return rt;
        // A canvas with no rect of its own ends the search, so a rect never takes its parent from
        // beyond its canvas.
        if (FindComponent<Canvas>(*p)) return nullptr;
    }
    return nullptr;
}

Vector2 RectTransform::size() const { return Layout::Place(*this, std::nullopt).size; }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const Vector2 parent = parentRect() ? parentRect()->size() : Vector2{};
    // The anchors already give part of the size: stretched over a parent 300 wide, a width of 200
    // needs a delta of -100. Without a parent rect that part is 0.
    if (axis == 0) sizeDelta.x = value - (anchorMax.x - anchorMin.x) * parent.x;
    else sizeDelta.y = value - (anchorMax.y - anchorMin.y) * parent.y;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
    const Layout::Placement p = Layout::Place(*this, std::nullopt);
    const Rect r = p.LocalRect();
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i) out[i] = p.ToCanvas(local[i]);
}

void RectTransform::GetWorldCorners(Vector2 out[4], Vector2 screenSize, const Camera* camera) const {
    const Layout::Placement p = Layout::Place(*this, screenSize);
    const Rect r = p.LocalRect();
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i) out[i] = p.ToScreen(local[i], camera);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen, Vector2 screenSize, const Camera* camera) const {
    return Layout::Place(*this, screenSize).FromScreen(screen, camera);
}

Vector2 RectTransform::LocalToScreen(Vector2 local, Vector2 screenSize, const Camera* camera) const {
    return Layout::Place(*this, screenSize).ToScreen(local, camera);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, Vector2 screenSize, const Camera* camera) const {
    const Layout::Placement p = Layout::Place(*this, screenSize);
    // One placement serves both the conversion and the rect test; a point that cannot be converted
    // counts as outside.
    const auto local = p.FromScreen(screen, camera);
    return local && p.LocalRect().Contains(*local);
}

}  // namespace Engine

namespace Engine {

void FitCanvasToScreen(SceneObject& root, Vector2 screenSize) {
    const auto* canvas = FindComponent<Canvas>(root);
    if (!canvas || canvas->renderMode == RenderMode::WorldSpace) return;
    auto* rt = FindComponent<RectTransform>(root);
    if (!rt) rt = &root.AddComponent<RectTransform>();
    const auto* scaler = FindComponent<CanvasScaler>(root);
    const float f = scaler ? scaler->ScaleFactorFor(screenSize) : 1.0f;
    // Anchors that meet add nothing to the size, so the size delta alone is the canvas size.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {screenSize.x / f, screenSize.y / f};
    // Puts the bottom left corner at the origin whatever the pivot: a 1280 by 720 canvas with a
    // centred pivot goes to (640, 360). The depth is kept.
    root.SetLocalPosition({rt->pivot.x * rt->sizeDelta.x, rt->pivot.y * rt->sizeDelta.y, root.localPosition().z});
}

}  // namespace Engine
