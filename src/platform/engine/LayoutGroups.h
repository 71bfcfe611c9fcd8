#pragma once
// Layout groups, headless: horizontal, vertical and grid groups place the active children of
// their object (those without a layout element that ignores layout) inside the padding, with
// spacing and alignment; a layout element gives a child its min / preferred / flexible sizes; a
// content size fitter sizes its object to the preferred size of its group. Children are placed
// by their top-left corner (anchors at the parent's top left), as laid out by `RebuildLayout`.
#include <cstdint>

#include "platform/engine/UIControls.h"

namespace Engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

struct LayoutElement : ComponentOf<LayoutElement> {
    bool ignoreLayout = false;
    // -1: not set (the rect's own size counts as preferred).
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// Shared by the linear groups.
struct LinearLayout {
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;
};
struct HorizontalLayoutGroup : ComponentOf<HorizontalLayoutGroup>, LinearLayout {};
struct VerticalLayoutGroup : ComponentOf<VerticalLayoutGroup>, LinearLayout {};

struct GridLayoutGroup : ComponentOf<GridLayoutGroup> {
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    std::int32_t constraintCount = 2;
};

struct ContentSizeFitter : ComponentOf<ContentSizeFitter> {
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// Keeps its object's rect at a width-to-height ratio: one side follows the other, or the rect
// fits inside (or covers) its parent's rect, centred. A ratio that is not above 0 leaves the rect
// as it is.
struct AspectRatioFitter : ComponentOf<AspectRatioFitter> {
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
};
// Applies the object's aspect ratio fitter (nothing without one).
void ApplyAspectRatio(SceneObject& object);

// The children a group lays out, in sibling order.
std::vector<RectTransform*> LayoutChildren(const SceneObject& group);
// The preferred size of an object: its layout group's content, else its layout element's
// preferred size, else its rect's size.
Vector2 PreferredSize(const SceneObject& object);
Vector2 MinSize(const SceneObject& object);
// Lays out the object and everything below it: children first, then each content size fitter,
// then each group's children, then each aspect ratio fitter.
void RebuildLayout(SceneObject& root);

}  // namespace Engine
