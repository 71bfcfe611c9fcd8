/*
 * Sizes and places the rectangles of an object tree according to its layout components.
 * RebuildLayout makes three passes over the active objects: content fitting from the leaves up,
 * group arrangement from the root down, then aspect ratios. Measuring is recursive for rows and
 * columns, which add up what their children report, while a grid only counts its children. Rows
 * and columns share one code path, with axis 0 for horizontal, 1 for vertical and 1 - axis for the
 * cross direction. Results are kept only in the RectTransforms, so each pass reads what the one
 * before it wrote.
 */
#include "platform/engine/LayoutGroups.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}
// From the top.
float AlignY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// Places a child by its top-left corner, `x` from the parent's left and `y` down from its top.
void SetChild(RectTransform& r, float x, float y, float w, float h) {
    // Both anchors sit at the parent's top-left corner, which makes sizeDelta the size itself, and
    // y is negated because it grows upwards. A 100 × 40 child at (10, 20) with a centred pivot
    // gets the position (60, -40).
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = {w, h};
    r.anchoredPosition = {x + w * r.pivot.x, -(y + h * (1 - r.pivot.y))};
}

Vector2 OwnSize(const SceneObject& o) {
    const auto* r = o.GetComponent<RectTransform>();
    return r ? r->size() : Vector2{};
}

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A missing element and a negative value both count as 0, so no weight can shrink a child.
float Flexible(const SceneObject& o, int axis) {
    const auto* e = o.GetComponent<LayoutElement>();
    const float f = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
    return f > 0 ? f : 0;
}

struct Content {
    Vector2 min, preferred;
};

// Along the group's axis the children's sizes add up; across it the largest counts. A row of
// children 50 and 70 wide with spacing 10 and padding 5 on each side prefers 50 + 70 + 10 + 10 =
// 140.
Content LinearContent(const SceneObject& group, const LinearLayout& l, int axis) {
    const auto children = LayoutChildren(group);
    Content c;
    const float padMain = axis == 0 ? l.padding.left + l.padding.right : l.padding.top + l.padding.bottom;
    const float padCross = axis == 0 ? l.padding.top + l.padding.bottom : l.padding.left + l.padding.right;
    float mainMin = 0, mainPref = 0, crossMin = 0, crossPref = 0;
    for (const RectTransform* r : children) {
        const Vector2 mn = MinSize(*r->gameObject()), pf = PreferredSize(*r->gameObject());
        mainMin += Get(mn, axis);
        mainPref += Get(pf, axis);
        crossMin = std::max(crossMin, Get(mn, 1 - axis));
        crossPref = std::max(crossPref, Get(pf, 1 - axis));
    }
    // Without the test, size() - 1 would wrap round to a huge unsigned number for an empty group.
    const float gaps = children.empty() ? 0 : l.spacing * static_cast<float>(children.size() - 1);
    mainMin += padMain + gaps;
    mainPref += padMain + gaps;
    crossMin += padCross;
    crossPref += padCross;
    c.min = axis == 0 ? Vector2{mainMin, crossMin} : Vector2{crossMin, mainMin};
    c.preferred = axis == 0 ? Vector2{mainPref, crossPref} : Vector2{crossPref, mainPref};
    return c;
}

void GridCounts(const GridLayoutGroup& g, int n, float width, int& cols, int& rows) {
    const int count = std::max(1, g.constraintCount);
    if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
        cols = count;
        rows = (n + count - 1) / count;
    } else if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount) {
        rows = count;
        cols = (n + count - 1) / count;
    } else {
        const float step = g.cellSize.x + g.spacing.x;
        const float inner = width - g.padding.left - g.padding.right;
        // A row of cells has one gap fewer than it has cells, so one gap is added before dividing:
        // 320 of room with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a
        // rounding error from losing a column that fits exactly.
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + g.spacing.x + 0.001f) / step))) : std::max(1, n);
        // Capped at the number of children, so that alignment measures only columns in use.
        cols = std::min(cols, std::max(1, n));
        rows = (n + cols - 1) / cols;
    }
}

Content GridContent(const SceneObject& o, const GridLayoutGroup& g) {
    const int n = static_cast<int>(LayoutChildren(o).size());
    int cols = 0, rows = 0;
    GridCounts(g, n, OwnSize(o).x, cols, rows);
    // A flexible grid's preferred shape ignores its current width, so fitting the grid to its
    // content does not feed back into the count: 7 children make 3 columns and 3 rows.
    if (g.constraint == GridLayoutGroup::Constraint::Flexible) {
        // Preferred: as square as the cells allow.
        cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        rows = n > 0 ? (n + cols - 1) / cols : 0;
    }
    const auto extent = [](int cells, float cell, float space) { return cells > 0 ? cells * cell + (cells - 1) * space : 0.0f; };
    Content c;
    c.preferred = {g.padding.left + g.padding.right + extent(cols, g.cellSize.x, g.spacing.x),
                   g.padding.top + g.padding.bottom + extent(rows, g.cellSize.y, g.spacing.y)};
    c.min = c.preferred;
    return c;
}

void ArrangeLinear(SceneObject& o, const LinearLayout& l, int axis) {
    auto children = LayoutChildren(o);
    if (children.empty()) return;
    if (l.reverseArrangement) std::reverse(children.begin(), children.end());
    const Vector2 size = OwnSize(o);
    const float innerMain = axis == 0 ? size.x - l.padding.left - l.padding.right : size.y - l.padding.top - l.padding.bottom;
    const float innerCross = axis == 0 ? size.y - l.padding.top - l.padding.bottom : size.x - l.padding.left - l.padding.right;
    const bool controlMain = axis == 0 ? l.childControlWidth : l.childControlHeight;
    const bool controlCross = axis == 0 ? l.childControlHeight : l.childControlWidth;
    const bool expandMain = axis == 0 ? l.childForceExpandWidth : l.childForceExpandHeight;
    const bool expandCross = axis == 0 ? l.childForceExpandHeight : l.childForceExpandWidth;

    std::vector<float> mains, flex;
    float total = l.spacing * static_cast<float>(children.size() - 1), flexSum = 0;
    for (RectTransform* r : children) {
        const SceneObject& c = *r->gameObject();
        mains.push_back(controlMain ? Get(PreferredSize(c), axis) : Get(r->size(), axis));
        float f = Flexible(c, axis);
        if (expandMain) f = std::max(f, 1.0f);
        flex.push_back(f);
        total += mains.back();
        flexSum += f;
    }
    // Negative when the children do not fit; they then keep their sizes and run past the end.
    const float extra = innerMain - total;
    // Extra room goes to flexible children when the group sizes them, otherwise into the
    // slots of force-expanded children; what is left aligns the row.
    float lead = 0;
    // A slot is the room a child is given, mains the size it takes. With 300 of room, children of
    // 50 and 100, no spacing, no flexible weights and force-expand, each slot grows by 75, to 125
    // and 175. If the group controls the size, the children grow too; otherwise they stay as they
    // are and are aligned within their slots, the first 37.5 in when centred.
    std::vector<float> slots = mains;
    if (extra > 0 && flexSum > 0 && (controlMain || expandMain)) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const float share = extra * flex[i] / flexSum;
            slots[i] += share;
            if (controlMain) mains[i] += share;
        }
    } else if (extra > 0) {
        lead = extra * (axis == 0 ? AlignX(l.childAlignment) : AlignY(l.childAlignment));
    }
    const float alignCross = axis == 0 ? AlignY(l.childAlignment) : AlignX(l.childAlignment);
    const float alignMain = axis == 0 ? AlignX(l.childAlignment) : AlignY(l.childAlignment);
    float at = (axis == 0 ? l.padding.left : l.padding.top) + lead;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& r = *children[i];
        const SceneObject& c = *r.gameObject();
        float cross = controlCross ? (expandCross ? innerCross : std::min(Get(PreferredSize(c), 1 - axis), innerCross)) : Get(r.size(), 1 - axis);
        if (controlCross && expandCross) cross = innerCross;
        const float crossAt = (axis == 0 ? l.padding.top : l.padding.left) + (innerCross - cross) * alignCross;
        const float mainAt = at + (slots[i] - mains[i]) * alignMain;
        if (axis == 0) SetChild(r, mainAt, crossAt, mains[i], cross);
        else SetChild(r, crossAt, mainAt, cross, mains[i]);
        at += slots[i] + l.spacing;
    }
}

void ArrangeGrid(SceneObject& o, const GridLayoutGroup& g) {
    const auto children = LayoutChildren(o);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vector2 size = OwnSize(o);
    const float innerW = size.x - g.padding.left - g.padding.right, innerH = size.y - g.padding.top - g.padding.bottom;
    int cols = 0, rows = 0;
    GridCounts(g, n, size.x, cols, rows);
    const bool byRows = g.startAxis == GridLayoutGroup::Axis::Horizontal;
    if (!byRows && g.constraint == GridLayoutGroup::Constraint::Flexible) {
        // Filling columns first: as many rows as fit the height.
        const float step = g.cellSize.y + g.spacing.y;
        rows = step > 0 ? std::max(1, static_cast<int>(std::floor((innerH + g.spacing.y + 0.001f) / step))) : n;
        rows = std::min(rows, n);
        cols = (n + rows - 1) / rows;
    }
    // Number of cells filled before moving on to the next row or column: with 3 columns filled by
    // rows, child 4 (counted from 0) lands at x = 1, y = 1.
    const int perMain = byRows ? cols : rows;
    const float reqW = cols * g.cellSize.x + (cols - 1) * g.spacing.x, reqH = rows * g.cellSize.y + (rows - 1) * g.spacing.y;
    const float startX = g.padding.left + (innerW - reqW) * AlignX(g.childAlignment);
    const float startY = g.padding.top + (innerH - reqH) * AlignY(g.childAlignment);
    const bool fromRight = g.startCorner == GridLayoutGroup::Corner::UpperRight || g.startCorner == GridLayoutGroup::Corner::LowerRight;
    const bool fromBottom = g.startCorner == GridLayoutGroup::Corner::LowerLeft || g.startCorner == GridLayoutGroup::Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = byRows ? i % perMain : i / perMain;
        int y = byRows ? i / perMain : i % perMain;
        if (fromRight) x = cols - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        SetChild(*children[static_cast<std::size_t>(i)], startX + (g.cellSize.x + g.spacing.x) * static_cast<float>(x),
                 startY + (g.cellSize.y + g.spacing.y) * static_cast<float>(y), g.cellSize.x, g.cellSize.y);
    }
}

void Fit(SceneObject& o) {
    const auto* fitter = o.GetComponent<ContentSizeFitter>();
    auto* r = o.GetComponent<RectTransform>();
    if (!fitter || !r) return;
    // Measured before either axis is set. An object without a group or LayoutElement prefers its
    // current size, so a preferred fit leaves it alone, while a minimum fit makes it 0.
    const Vector2 pref = PreferredSize(o), mn = MinSize(o);
    if (fitter->horizontalFit != ContentSizeFitter::FitMode::Unconstrained)
        r->SetSizeWithCurrentAnchors(0, fitter->horizontalFit == ContentSizeFitter::FitMode::MinSize ? mn.x : pref.x);
    if (fitter->verticalFit != ContentSizeFitter::FitMode::Unconstrained)
        r->SetSizeWithCurrentAnchors(1, fitter->verticalFit == ContentSizeFitter::FitMode::MinSize ? mn.y : pref.y);
}

// Children first, since a parent's preferred size can depend on the sizes its children have just
// been fitted to.
void FitAll(SceneObject& o) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.children()) FitAll(*c);
    Fit(o);
}

// Parents first, because a nested group divides up the size its parent has just given it. An
// object with several groups uses the first one found in this order.
void ArrangeAll(SceneObject& o) {
    if (!o.activeSelf()) return;
    if (const auto* h = o.GetComponent<HorizontalLayoutGroup>()) ArrangeLinear(o, *h, 0);
    else if (const auto* v = o.GetComponent<VerticalLayoutGroup>()) ArrangeLinear(o, *v, 1);
    else if (const auto* g = o.GetComponent<GridLayoutGroup>()) ArrangeGrid(o, *g);
    for (const auto& c : o.children()) ArrangeAll(*c);
}

}  // namespace

// Keeps the hierarchy's order, which is the order of placement. An inactive child, or one that
// ignores layout, takes neither room nor spacing.
std::vector<RectTransform*> LayoutChildren(const SceneObject& group) {
    std::vector<RectTransform*> out;
    for (const auto& c : group.children()) {
        if (!c->activeSelf()) continue;
        auto* r = c->GetComponent<RectTransform>();
        if (!r) continue;
        if (const auto* e = c->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

// A group is measured by its contents, and a LayoutElement on the same object is not consulted.
// Otherwise the rectangle's own size is the start, negative element values mean unset, and a
// minimum wins over a smaller preference: preferred 50 with minimum 80 gives 80.
Vector2 PreferredSize(const SceneObject& o) {
    if (const auto* h = o.GetComponent<HorizontalLayoutGroup>()) return LinearContent(o, *h, 0).preferred;
    if (const auto* v = o.GetComponent<VerticalLayoutGroup>()) return LinearContent(o, *v, 1).preferred;
    if (const auto* g = o.GetComponent<GridLayoutGroup>()) return GridContent(o, *g).preferred;
    Vector2 s = OwnSize(o);
    if (const auto* e = o.GetComponent<LayoutElement>()) {
        if (e->preferredWidth >= 0) s.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.y = e->preferredHeight;
        if (e->minWidth >= 0) s.x = std::max(s.x, e->minWidth);
        if (e->minHeight >= 0) s.y = std::max(s.y, e->minHeight);
    }
    return s;
}

// Unlike the preferred size, this does not fall back on the object's own rectangle: without a
// group or a minimum it gives 0.
Vector2 MinSize(const SceneObject& o) {
    if (const auto* h = o.GetComponent<HorizontalLayoutGroup>()) return LinearContent(o, *h, 0).min;
    if (const auto* v = o.GetComponent<VerticalLayoutGroup>()) return LinearContent(o, *v, 1).min;
    if (const auto* g = o.GetComponent<GridLayoutGroup>()) return GridContent(o, *g).min;
    Vector2 s{0, 0};
    if (const auto* e = o.GetComponent<LayoutElement>()) {
        if (e->minWidth >= 0) s.x = e->minWidth;
        if (e->minHeight >= 0) s.y = e->minHeight;
    }
    return s;
}

void ApplyAspectRatio(SceneObject& object) {
    using Mode = AspectRatioFitter::AspectMode;
    const auto* fitter = object.GetComponent<AspectRatioFitter>();
    auto* r = object.GetComponent<RectTransform>();
    if (!fitter || !r || fitter->aspectMode == Mode::None) return;
    const float ratio = fitter->aspectRatio;
    // Zero, negative, infinite and NaN ratios leave the rectangle unchanged, since the ratio is
    // used as a divisor below.
    if (!(ratio > 0) || !std::isfinite(ratio)) return;
    switch (fitter->aspectMode) {
        case Mode::WidthControlsHeight:
            r->SetSizeWithCurrentAnchors(1, r->width() / ratio);
            return;
        case Mode::HeightControlsWidth:
            r->SetSizeWithCurrentAnchors(0, r->height() * ratio);
            return;
        case Mode::FitInParent:
        case Mode::EnvelopeParent: {
            const RectTransform* parent = r->parentRect();
            if (!parent) return;
            const Vector2 p = parent->size();
            // The parent's width at the ratio gives this height; it fits when it is not taller.
            const bool widthBound = (p.x / ratio <= p.y) == (fitter->aspectMode == Mode::FitInParent);
            // In a 400 × 200 parent at ratio 1, the full width would need a height of 400, so
            // fitting takes 200 × 200 and enveloping 400 × 400.
            const Vector2 want = widthBound ? Vector2{p.x, p.x / ratio} : Vector2{p.y * ratio, p.y};
            r->anchorMin = {0, 0};
            r->anchorMax = {1, 1};
            r->anchoredPosition = {0, 0};
            // With the anchors stretched over the parent, sizeDelta is the difference from its
            // size: 200 wide in a 400 parent is -200.
            r->sizeDelta = {want.x - p.x, want.y - p.y};
            return;
        }
        case Mode::None: return;
    }
}

namespace {
void AspectAll(SceneObject& o) {
    if (!o.activeSelf()) return;
    ApplyAspectRatio(o);
    for (const auto& child : o.children()) AspectAll(*child);
}
}  // namespace

// Fitting comes first so that groups are arranged within their fitted sizes. Aspect ratios come
// last because arranging rewrites the anchors and sizes of a group's children and would undo them;
// siblings are not moved again afterwards in the same call.
void RebuildLayout(SceneObject& root) {
    FitAll(root);
    ArrangeAll(root);
    AspectAll(root);
}

}  // namespace Engine
