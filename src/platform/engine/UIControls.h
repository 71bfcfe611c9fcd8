#pragma once
// The engine's visual model, headless: rect transforms laid out inside their parents' rects,
// canvases (screen overlay or in the world) with a scaler, canvas groups, images, raw images,
// texts and rect masks. They keep the values a caller set, so tests see what would be drawn;
// `DrawList.h` turns a scene of them into the commands a window backend executes.
//
// Coordinates: a rect transform's rect is in its own space, the pivot at the origin, y up. A
// canvas's root rect spans the screen (divided by the scaler's factor) with its pivot at the
// canvas object's position; screen points are pixels with the origin at the bottom left.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

class Camera;

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};

// xMin, yMin and the size (y up in rect spaces, y down in draw-list pixels).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // The common part of both rects (empty, of size 0, when they do not meet).
    Rect Intersect(const Rect& o) const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};
using TextColor = Color;

// How a canvas is placed: over the whole screen (camera mode is drawn like the overlay), or as
// a rect in the world that the cameras draw.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Draws the interface objects below it. Root canvases draw in sort order (then in scene
// order); a nested canvas keeps its parent's place unless it overrides sorting.
struct Canvas : ComponentOf<Canvas> {
    bool enabled = true;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::int32_t sortingOrder = 0;
    bool overrideSorting = false;
    // World-space canvases: world units per canvas unit.
    float worldScale = 1.0f;

    bool isRootCanvas() const;
    // The canvas that decides this one's order: itself when root or overriding, else the
    // nearest such canvas above it.
    const Canvas* SortingCanvas() const;
};

// The safe area: the part of the screen not covered by notches or rounded corners, in pixels
// (bottom-left origin). Empty means the whole screen.
struct SafeArea {
    Rect pixels;
    bool empty() const { return pixels.width <= 0 || pixels.height <= 0; }
};

// Scales a screen-space canvas: constant pixel size, or scale with the screen size against a
// reference resolution, matching width (0) or height (1) or in between (log-lerp).
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
struct CanvasScaler : ComponentOf<CanvasScaler> {
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    // Canvas units to pixels for a screen of that size.
    float ScaleFactorFor(Vector2 screenSize) const;
};

// A rectangle in its parent's rect: anchors (fractions of the parent's rect) and a size delta
// give its size, the anchored position places its pivot relative to the anchors' reference
// point. The object's local position (x, y) moves it further, so code that moves objects by
// position (tweens, followers) moves interface objects too.
struct RectTransform : ComponentOf<RectTransform> {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 localScale{1, 1};

    // Anchors spread to the parent's corners, offsets 0: the rect fills its parent.
    void Stretch();
    // The size as laid out in the parent's rect (the size delta when the anchors meet).
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Sets the size along an axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float value);
    // Own space: pivot at the origin.
    Rect rect() const;
    // The parent rect transform (none at a canvas root or with no rect parent).
    const RectTransform* parentRect() const;
    // The four corners in canvas units of the root canvas (bottom left, top left, top right,
    // bottom right), scale included.
    void GetCanvasCorners(Vector2 out[4]) const;
    // The same corners in screen pixels (bottom-left origin) for a screen of that size; for a
    // world-space canvas through the camera (none: no camera, corners as canvas units).
    void GetWorldCorners(Vector2 out[4], Vector2 screenSize, const Camera* camera = nullptr) const;
    // A screen point in this rect's own space; none when the scale is 0.
    std::optional<Vector2> ScreenToLocal(Vector2 screen, Vector2 screenSize, const Camera* camera = nullptr) const;
    Vector2 LocalToScreen(Vector2 local, Vector2 screenSize, const Camera* camera = nullptr) const;
    // Whether a screen point lies inside the rect.
    bool ContainsScreenPoint(Vector2 screen, Vector2 screenSize, const Camera* camera = nullptr) const;
};

// Multiplies the alpha of everything below it; interactable and blocksRaycasts are read by the
// event system. A group that ignores parent groups starts a new product.
struct CanvasGroup : ComponentOf<CanvasGroup> {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// A picture from a package: its name, pixel size and the borders (left, bottom, right, top,
// in pixels) a sliced image keeps unstretched.
struct Sprite {
    std::string name;
    float width = 0, height = 0;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool operator==(const Sprite&) const = default;
};

// How a graphic is shaded: a material named in templates; a greyscale one draws the graphic's
// pixels (sprite and tint) as their luminance.
struct Material {
    std::string name;
    bool greyscale = false;
    bool operator==(const Material&) const = default;
};

// The common part of what an interface object draws: colour, material (none: the default
// shading) and whether raycasts hit it.
struct Graphic {
    bool enabled = true;
    Color color;
    std::shared_ptr<const Material> material;
    bool raycastTarget = true;
    bool Greyscale() const { return material != nullptr && material->greyscale; }
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };
// Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top.
struct Image : ComponentOf<Image>, Graphic {
    std::shared_ptr<const Sprite> sprite;  // none: a plain fill of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    std::int32_t fillOrigin = 0;
    float fillAmount = 1.0f;  // clamped to [0, 1] when drawn
    bool preserveAspect = false;
};

// A texture made from encoded image bytes (PNG, ...), decoded once by the backend.
struct Texture {
    std::string name;
    std::string bytes;
};

// A texture a camera draws into (see Camera::targetTexture).
struct RenderTexture {
    std::string name;
    std::int32_t width = 256, height = 256;
};

// Shows a texture or a render texture (the render texture wins when both are set); uvRect is
// the part shown, in [0, 1] fractions with the origin at the bottom left.
struct RawImage : ComponentOf<RawImage>, Graphic {
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A text label. fontKind picks the font (the game's font kinds); rich text reads
// <color=#rrggbb> / <color=#rrggbbaa> ... </color> runs (tags nest; an unknown or broken tag
// is shown as text).
struct Text : ComponentOf<Text>, Graphic {
    std::string text;
    std::int32_t fontKind = 0;
    std::int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    float lineSpacing = 1.0f;

    Text() { raycastTarget = false; }
};

// Clips what is drawn below it (itself excluded) to its rect.
struct RectMask2D : ComponentOf<RectMask2D> {
    bool enabled = true;
};

}  // namespace Engine

namespace Engine {
// Sizes a screen-space root canvas's rect to the screen (divided by its scaler's factor), so
// rect queries that take no screen size see the layout the screen shows.
void FitCanvasToScreen(SceneObject& canvasRoot, Vector2 screenSize);
}  // namespace Engine
