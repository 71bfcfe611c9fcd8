#include "platform/engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/engine/Camera.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Effects.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/LineSet.h"
#include "platform/engine/MaterialProperties.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Renderers.h"
#include "platform/engine/Skeleton.h"

namespace Engine {

const DrawPass* DrawFrame::ScreenPass() const {
    for (const DrawPass& p : passes)
        if (!p.target) return &p;
    return nullptr;
}

std::size_t DrawFrame::CommandCount() const {
    std::size_t n = 0;
    for (const DrawPass& p : passes) n += p.list.commands.size();
    return n;
}

namespace {

// Maps world points to the pixels of a target (origin top left) through a camera.
struct CameraView {
    const Camera* camera = nullptr;
    Vector2 target;  // pixels
    Vector3 centre;
    float halfW = 1, halfH = 1;
    float vx = 0, vy = 0, vw = 0, vh = 0;  // viewport in target pixels (bottom-left origin)

    CameraView(const Camera& cam, Vector2 targetSize) : camera(&cam), target(targetSize) {
        centre = cam.gameObject() ? cam.gameObject()->position() : Vector3{};
        vx = cam.rect.x * target.x;
        vy = cam.rect.y * target.y;
        vw = cam.rect.width * target.x;
        vh = cam.rect.height * target.y;
        halfH = cam.orthographicSize;
        halfW = halfH * (vh > 0 && vw > 0 ? vw / vh : 1.0f);
    }
    // Bottom-left origin pixels.
    Vector2 ToScreen(float wx, float wy) const {
        const float nx = halfW > 0 ? (wx - centre.x) / halfW : 0.0f;
        const float ny = halfH > 0 ? (wy - centre.y) / halfH : 0.0f;
        return {vx + (nx + 1.0f) / 2.0f * vw, vy + (ny + 1.0f) / 2.0f * vh};
    }
    float PixelsPerUnit() const { return halfH > 0 ? vh / (2.0f * halfH) : 0.0f; }
};

// What a subtree is drawn under: where it is, its alpha, the clip around it.
struct Context {
    Layout::Placement place;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

struct CanvasEntry {
    const SceneObject* object;
    const Canvas* canvas;
    std::int32_t order;
    std::size_t index;  // scene order, for equal orders
};

// Where an object is drawn and at what scale: the scales of its local transforms compose down the
// hierarchy, so an object's own scale sizes what it draws and each parent's scale sizes the
// offsets and drawings below it. Depth (z) is the object's own position's; only x and y are
// scaled. With every scale 1 the place is the object's position, to the bit.
struct DrawnPlace {
    Vector2 at;
    Vector2 scale{1, 1};
};

DrawnPlace DrawnPlaceOf(const SceneObject& obj) {
    DrawnPlace d;
    const Vector3 lp = obj.localPosition();
    if (const SceneObject* parent = obj.parent()) {
        d = DrawnPlaceOf(*parent);
        d.at = {d.at.x + d.scale.x * lp.x, d.at.y + d.scale.y * lp.y};
    } else {
        d.at = {lp.x, lp.y};
    }
    if (const auto* t = obj.GetComponent<LocalTransform>())
        d.scale = {d.scale.x * t->localScale.x, d.scale.y * t->localScale.y};
    return d;
}

}  // namespace

struct DrawFrameCache {
    // A text's layout and everything it was laid out from.
    struct Layout {
        const ITextMeasurer* measurer = nullptr;
        std::string text;
        std::int32_t fontKind = 0, fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        bool richText = true;
        float lineSpacing = 1;
        Color color;
        Vector2 size;
        TextLayout layout;
        std::vector<TextLine> spareLines;
        std::uint64_t seen = 0;

        bool Fits(const Text& t, Vector2 s, const ITextMeasurer& m) const {
            return measurer == &m && size.x == s.x && size.y == s.y && fontKind == t.fontKind && fontSize == t.fontSize &&
                   alignment == t.alignment && horizontalOverflow == t.horizontalOverflow &&
                   verticalOverflow == t.verticalOverflow && richText == t.richText && lineSpacing == t.lineSpacing &&
                   color.r == t.color.r && color.g == t.color.g && color.b == t.color.b && color.a == t.color.a && text == t.text;
        }
        void Take(const Text& t, Vector2 s, const ITextMeasurer& m) {
            measurer = &m;
            text = t.text;
            fontKind = t.fontKind;
            fontSize = t.fontSize;
            alignment = t.alignment;
            horizontalOverflow = t.horizontalOverflow;
            verticalOverflow = t.verticalOverflow;
            richText = t.richText;
            lineSpacing = t.lineSpacing;
            color = t.color;
            size = s;
            LayoutTextInto(t, s, m, layout, spareLines);
        }
    };
    // By text component; a text not drawn in a frame is dropped after it.
    std::unordered_map<const Text*, Layout> layouts;
    // Entries of texts no longer drawn, kept (at most kMostSpareLayouts) for the texts drawn next.
    static constexpr std::size_t kMostSpareLayouts = 256;
    std::vector<std::unordered_map<const Text*, Layout>::node_type> spareLayouts;
    std::uint64_t frame = 0;
    // Text slots of the last frame, in reverse order, so that a text lands in the slot it had.
    std::vector<DrawText> spareTexts;
    std::vector<Camera*> cameras;
    std::vector<CanvasEntry> canvases;
    std::vector<const SceneObject*> chain;
    // The world objects one camera sees, in their drawing order.
    struct WorldEntry {
        const SceneObject* object;
        std::int32_t layer, order;
        // The object's depth: its world z (the cameras look along +z).
        float depth;
        std::size_t index;
    };
    std::vector<WorldEntry> world;
    // The world objects that draw something, outside canvases, in scene order: what the
    // cameras choose from.
    std::vector<const SceneObject*> worldObjects;
    // The skeletons among them whose mesh filter holds their mesh: a mesh renderer drawing one of
    // these meshes (a copy of it) draws that skeleton's figure.
    std::vector<std::pair<const Mesh*, const SkeletonAnimation*>> meshFigures;
    std::vector<Component*> found;

    const TextLayout& LayoutOf(const Text& t, Vector2 size, const ITextMeasurer& m) {
        auto found = layouts.find(&t);
        if (found == layouts.end()) {
            if (spareLayouts.empty()) {
                found = layouts.try_emplace(&t).first;
            } else {
                auto node = std::move(spareLayouts.back());
                spareLayouts.pop_back();
                node.key() = &t;
                found = layouts.insert(std::move(node)).position;
            }
        }
        Layout& entry = found->second;
        if (!entry.Fits(t, size, m)) entry.Take(t, size, m);
        entry.seen = frame;
        return entry.layout;
    }
    DrawText& NewText(DrawList& list) {
        if (spareTexts.empty()) return list.texts.emplace_back();
        DrawText& t = list.texts.emplace_back(std::move(spareTexts.back()));
        spareTexts.pop_back();
        return t;
    }
};

namespace {

class Builder {
public:
    Builder(const ITextMeasurer& measurer, const DrawSettings& settings, DrawFrameCache& cache)
        : measurer_(measurer), settings_(settings), cache_(cache) {}

    void Canvas(DrawList& list, const SceneObject& root, const Context& ctx, Vector2 target, const CameraView* view,
                const Engine::Canvas* self) {
        list_ = &list;
        target_ = target;
        view_ = view;
        self_ = self;
        Visit(root, ctx, true);
    }

    // The world objects below `object` that the camera sees, in the order they draw: by sorting
    // layer, then sorting order, then scene order (an object without a renderer is on the
    // default layer at order 0); then each drawn on its own.
    void WorldObjects(DrawList& list, const CameraView& view, Vector2 target);
    void WorldObject(const SceneObject& object, const CameraView& view, Vector2 target);
    void DrawLines(const LineSet& lines, const SceneObject& obj, const DrawnPlace& place, const CameraView& view,
                   Vector2 target);
    void DrawLineRenderer(const LineRenderer& line, const SceneObject& obj, const DrawnPlace& place,
                          const CameraView& view, Vector2 target);
    // A mesh renderer's mesh: a skeleton's mesh as a silhouette of the skeleton's boxes at the
    // renderer's own place and scale, in white through the renderer's material block; nothing
    // without a mesh; a marker for a mesh of no skeleton. False when it drew the marker.
    template <class ToTarget>
    bool DrawMesh(const MeshFilter& filter, const SceneObject& obj, const DrawnPlace& place, ToTarget toTarget);

private:
    // A rect of a placement in target pixels (top-left origin), normalised.
    Rect PixelRect(const Layout::Placement& p, const Rect& local) const {
        Vector2 a, b;
        if (p.world && view_) {
            const Vector2 ca = p.ToCanvas({local.x, local.y}), cb = p.ToCanvas({local.xMax(), local.yMax()});
            a = view_->ToScreen(p.worldOrigin.x + ca.x * p.worldScale, p.worldOrigin.y + ca.y * p.worldScale);
            b = view_->ToScreen(p.worldOrigin.x + cb.x * p.worldScale, p.worldOrigin.y + cb.y * p.worldScale);
        } else {
            a = p.ToScreen({local.x, local.y}, nullptr);
            b = p.ToScreen({local.xMax(), local.yMax()}, nullptr);
        }
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        return {x0, target_.y - y1, x1 - x0, y1 - y0};
    }
    // Pixels per own-space unit (vertical).
    float PixelScale(const Layout::Placement& p) const {
        const float perCanvas = p.world ? (view_ ? p.worldScale * view_->PixelsPerUnit() : p.worldScale) : p.pixelScale;
        return std::fabs(p.sy) * perCanvas;
    }

    DrawCommand& Push(DrawKind kind, const Rect& rect, Color color, const SceneObject& source) {
        DrawCommand& c = list_->commands.emplace_back();
        c.kind = kind;
        c.rect = rect;
        c.color = color;
        c.source = &source;
        return c;
    }

    void Visit(const SceneObject& obj, const Context& parent, bool isRoot);
    void DrawImage(const Image& image, const Context& ctx, const SceneObject& obj);
    void DrawRawImage(const RawImage& raw, const Context& ctx, const SceneObject& obj);
    void DrawTextOf(const Text& text, const Context& ctx, const SceneObject& obj);
    void DrawSkeletonGraphic(const SkeletonGraphic& graphic, const Context& ctx, const SceneObject& obj);
    // A skeleton's stand-in figure: its boxes, filled in a colour of its own and outlined, then
    // a point at each bone.
    // `toTarget` maps a point of the skeleton's space to target pixels (top-left origin).
    // `block`, when given, is the renderer's material block: its tint multiplies and its black
    // colour adds to every colour, and a drop shadow set in it draws first.
    template <class ToTarget>
    void DrawSkeleton(const SkeletonAnimation& skeleton, const SceneObject& obj, float alpha, ToTarget toTarget,
                      const MaterialPropertyBlock* block = nullptr);

    const ITextMeasurer& measurer_;
    const DrawSettings& settings_;
    DrawFrameCache& cache_;
    DrawList* list_ = nullptr;
    Vector2 target_;
    const CameraView* view_ = nullptr;
    const Engine::Canvas* self_ = nullptr;
};

void Builder::Visit(const SceneObject& obj, const Context& parent, bool isRoot) {
    if (!obj.activeSelf()) return;
    Context ctx = parent;
    if (!isRoot) {
        ctx.place = Layout::Child(parent.place, obj);
    }
    const Image* image = nullptr;
    const RawImage* raw = nullptr;
    const Text* text = nullptr;
    const RectMask2D* mask = nullptr;
    const SkeletonGraphic* skeleton = nullptr;
    for (const auto& c : obj.components()) {
        Component* comp = c.get();
        if (const auto* cv = ComponentAs<const Engine::Canvas>(comp)) {
            if (!cv->enabled) return;
            // A nested canvas that sorts itself is drawn in its own turn.
            if (!isRoot && cv->overrideSorting && cv != self_) return;
        } else if (const auto* g = ComponentAs<const CanvasGroup>(comp)) {
            ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
        } else if (const auto* im = ComponentAs<const Image>(comp)) {
            if (!image) image = im;
        } else if (const auto* ri = ComponentAs<const RawImage>(comp)) {
            if (!raw) raw = ri;
        } else if (const auto* tx = ComponentAs<const Text>(comp)) {
            if (!text) text = tx;
        } else if (const auto* m = ComponentAs<const RectMask2D>(comp)) {
            if (m->enabled) mask = m;
        } else if (const auto* sk = ComponentAs<const SkeletonGraphic>(comp)) {
            if (!skeleton) skeleton = sk;
        }
    }
    if (ctx.alpha > 0) {
        // Graphics in a fixed order: image, raw image, text, skeleton.
        if (image && image->enabled) DrawImage(*image, ctx, obj);
        if (raw && raw->enabled) DrawRawImage(*raw, ctx, obj);
        if (text && text->enabled) DrawTextOf(*text, ctx, obj);
        if (skeleton && skeleton->skeletonData) DrawSkeletonGraphic(*skeleton, ctx, obj);
    }
    if (obj.children().empty()) return;
    bool pushed = false;
    if (mask) {
        Rect r = PixelRect(ctx.place, ctx.place.LocalRect());
        if (ctx.clipped) r = r.Intersect(ctx.clip);
        ctx.clipped = true;
        ctx.clip = r;
        Push(DrawKind::ClipPush, r, {}, obj);
        pushed = true;
    }
    for (const SceneObject* child : obj.activeChildren()) Visit(*child, ctx, false);
    if (pushed) Push(DrawKind::ClipPop, ctx.clip, {}, obj);
}

// Canvas units per unit of an interface skeleton's space.
constexpr float kSkeletonGraphicUnits = 100.0f;

Color Times(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A colour as its luminance (Rec. 601 weights).
Color Grey(Color c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

void Builder::DrawImage(const Image& image, const Context& ctx, const SceneObject& obj) {
    const bool grey = image.Greyscale();
    const Color color = grey ? Grey(Times(image.color, ctx.alpha)) : Times(image.color, ctx.alpha);
    if (color.a <= 0) return;
    Rect local = ctx.place.LocalRect();
    Rect uv{0, 0, 1, 1};
    const Sprite* sprite = image.sprite.get();
    if (sprite && image.preserveAspect && image.type != ImageType::Sliced && sprite->width > 0 && sprite->height > 0 &&
        local.width > 0 && local.height > 0) {
        const float spriteAspect = sprite->width / sprite->height;
        if (local.width / local.height > spriteAspect) {
            const float w = local.height * spriteAspect;
            local.x += (local.width - w) * ctx.place.pivot.x;
            local.width = w;
        } else {
            const float h = local.width / spriteAspect;
            local.y += (local.height - h) * ctx.place.pivot.y;
            local.height = h;
        }
    }
    if (image.type == ImageType::Filled) {
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        if (image.fillMethod == FillMethod::Horizontal) {
            if (image.fillOrigin == 1) {
                local.x += local.width * (1 - fill);
                uv.x = 1 - fill;
            }
            local.width *= fill;
            uv.width = fill;
        } else {
            // Own space is y up, uv is y down: filling from the bottom keeps the uv's bottom.
            if (image.fillOrigin == 1) local.y += local.height * (1 - fill);
            else uv.y = 1 - fill;
            local.height *= fill;
            uv.height = fill;
        }
    }
    const Rect r = PixelRect(ctx.place, local);
    if (!sprite) {
        Push(DrawKind::Fill, r, color, obj);
        return;
    }
    DrawCommand& c = Push(DrawKind::Image, r, color, obj);
    c.sprite = image.sprite;
    c.uv = uv;
    c.greyscale = grey;
    if (image.type == ImageType::Sliced) {
        c.imageMode = DrawImageMode::Sliced;
        c.sliceScale = PixelScale(ctx.place);
    }
}

void Builder::DrawRawImage(const RawImage& raw, const Context& ctx, const SceneObject& obj) {
    const bool grey = raw.Greyscale();
    const Color color = grey ? Grey(Times(raw.color, ctx.alpha)) : Times(raw.color, ctx.alpha);
    if (color.a <= 0) return;
    const Rect r = PixelRect(ctx.place, ctx.place.LocalRect());
    if (!raw.renderTexture && !raw.texture) {
        Push(DrawKind::Fill, r, color, obj);
        return;
    }
    DrawCommand& c = Push(DrawKind::Image, r, color, obj);
    c.greyscale = grey;
    c.renderTexture = raw.renderTexture;
    if (!raw.renderTexture) c.texture = raw.texture;
    c.uv = {raw.uvRect.x, 1 - raw.uvRect.y - raw.uvRect.height, raw.uvRect.width, raw.uvRect.height};
}

void Builder::DrawTextOf(const Text& text, const Context& ctx, const SceneObject& obj) {
    if (text.text.empty()) return;
    const Color color = Times(text.color, ctx.alpha);
    if (color.a <= 0) return;
    const Rect local = ctx.place.LocalRect();
    const Rect r = PixelRect(ctx.place, local);
    DrawText& t = cache_.NewText(*list_);
    t.layout = cache_.LayoutOf(text, {std::fabs(local.width), std::fabs(local.height)}, measurer_);
    if (ctx.alpha < 1)
        for (TextLine& line : t.layout.lines)
            for (TextRun& run : line.runs) run.color.a *= ctx.alpha;
    t.fontKind = text.fontKind;
    t.scale = PixelScale(ctx.place);
    t.fontPixelSize = std::max(1, static_cast<std::int32_t>(std::lround(static_cast<float>(text.fontSize) * t.scale)));
    DrawCommand& c = Push(DrawKind::Text, r, color, obj);
    c.textIndex = static_cast<std::int32_t>(list_->texts.size() - 1);
}

// The colour a skeleton's stand-in figure fills its boxes with: a hue of the skeleton data's own
// name, so that bodies of different units tell apart and none reads as a hollow frame; a little
// see-through, so bodies that stand together stay apart.
Color FigureFill(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.55f, v = 0.75f;
    const float chroma = v * s;
    const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    const float m = v - chroma;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    return {r + m, g + m, b + m, 0.8f};
}

// A colour through a material block: times its "_Color" (r, g, b and a), plus its "_Black"
// (r, g, b, limited to 1); a block without them leaves the colour as it is.
Color ThroughMaterial(Color c, const MaterialPropertyBlock* block) {
    if (block == nullptr) return c;
    if (block->Has("_Color")) {
        const auto t = block->Get("_Color");
        c = {c.r * t[0], c.g * t[1], c.b * t[2], c.a * t[3]};
    }
    if (block->Has("_Black")) {
        const auto b = block->Get("_Black");
        c = {std::min(1.0f, c.r + b[0]), std::min(1.0f, c.g + b[1]), std::min(1.0f, c.b + b[2]), c.a};
    }
    return c;
}

template <class ToTarget>
void Builder::DrawSkeleton(const SkeletonAnimation& skeleton, const SceneObject& obj, float alpha, ToTarget toTarget,
                           const MaterialPropertyBlock* block) {
    const Color tint{1, 1, 1, std::clamp(skeleton.alpha, 0.0f, 1.0f)};
    auto shade = [grey = skeleton.grayscale, block](Color c) {
        c = ThroughMaterial(c, block);
        if (!grey) return c;
        const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return Color{l, l, l, c.a};
    };
    const Color fill = FigureFill(skeleton.skeletonData->name);
    // The drop shadow: each box grown by the shadow's scale about its centre and moved by its
    // offset (skeleton units), in the shadow's colour, behind the figure.
    if (block != nullptr && block->Get("_ShadowScale")[0] > 0 && block->Get("_ShadowColor")[3] > 0) {
        const float scale = block->Get("_ShadowScale")[0];
        const auto off = block->Get("_ShadowOff");
        const auto sc = block->Get("_ShadowColor");
        const Color shadow{sc[0], sc[1], sc[2], sc[3] * tint.a * alpha};
        for (const SkeletonBox& data : skeleton.skeletonData->boxes) {
            const auto box = skeleton.Box(data.name);
            if (!box) continue;
            const float hw = box->halfWidth * scale, hh = box->halfHeight * scale;
            const Vector2 a = toTarget(box->centerX + off[0] - hw, box->centerY + off[1] + hh);
            const Vector2 b = toTarget(box->centerX + off[0] + hw, box->centerY + off[1] - hh);
            const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
            Push(DrawKind::Fill, {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0}, shadow, obj);
        }
    }
    for (const SkeletonBox& data : skeleton.skeletonData->boxes) {
        const auto box = skeleton.Box(data.name);
        if (!box) continue;
        const Vector2 a = toTarget(box->centerX - box->halfWidth, box->centerY + box->halfHeight);
        const Vector2 b = toTarget(box->centerX + box->halfWidth, box->centerY - box->halfHeight);
        Color c = shade(settings_.skeletonBoxColor);
        c.a *= tint.a;
        c.a *= alpha;
        // Normalised: a mirrored or flipped placement may swap the corners.
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const Rect r{x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
        Color body = shade(fill);
        body.a *= tint.a * alpha;
        Push(DrawKind::Fill, r, body, obj);
        Push(DrawKind::Outline, r, c, obj);
    }
    const float half = settings_.bonePointSize / 2;
    for (const SkeletonBone& bone : skeleton.skeletonData->bones) {
        const auto p = skeleton.BonePosition(bone.name);
        if (!p) continue;
        const Vector2 s = toTarget(p->x, p->y);
        Color c = shade(settings_.bonePointColor);
        c.a *= tint.a;
        c.a *= alpha;
        Push(DrawKind::Fill, {s.x - half, s.y - half, settings_.bonePointSize, settings_.bonePointSize}, c, obj);
    }
}

// An interface skeleton (its data carries no attachment art): the same stand-in figure as a field
// skeleton, drawn after its object's other graphics with the skeleton's origin at the rect's
// pivot, a skeleton unit kSkeletonGraphicUnits canvas units, under the canvas's placement, groups
// and clips.
void Builder::DrawSkeletonGraphic(const SkeletonGraphic& graphic, const Context& ctx, const SceneObject& obj) {
    if (std::clamp(graphic.alpha, 0.0f, 1.0f) * ctx.alpha <= 0) return;
    const float k = kSkeletonGraphicUnits;
    DrawSkeleton(graphic, obj, ctx.alpha, [&](float x, float y) {
        const Rect r = PixelRect(ctx.place, {x * k, y * k, 0, 0});
        return Vector2{r.x, r.y};
    });
}

// The world's sorting layers, back to front (a renderer on a layer not listed draws on the first).
constexpr std::string_view kSortingLayers[] = {"Default", "World - Shadow", "World - Stand", "World - Effect", "UI"};

// World objects a camera sees: skeletons as their boxes and bone points, other renderers as a
// marker at their position; canvases are not world objects (world-space ones are drawn apart).
void Builder::WorldObjects(DrawList& list, const CameraView& view, Vector2 target) {
    list_ = &list;
    target_ = target;
    view_ = &view;
    std::vector<DrawFrameCache::WorldEntry>& entries = cache_.world;
    entries.clear();
    for (const SceneObject* obj : cache_.worldObjects) {
        if (!view.camera->Draws(*obj)) continue;
        const Renderer* renderer = obj->GetComponent<Renderer>();
        std::int32_t layer = 0;
        if (renderer != nullptr) {
            const auto it = std::find(std::begin(kSortingLayers), std::end(kSortingLayers), renderer->sortingLayerName);
            layer = it != std::end(kSortingLayers) ? static_cast<std::int32_t>(it - std::begin(kSortingLayers)) : 0;
        }
        const float z = obj->position().z;
        entries.push_back({obj, layer, renderer != nullptr ? renderer->sortingOrder : 0, std::isfinite(z) ? z : 0.0f,
                           entries.size()});
    }
    // In one layer and order the farther object draws first, as see-through renderers do: on the
    // battle field depth follows height (z = 3 y), so a unit standing further back in a row draws
    // behind one in front of it. Equal places keep scene order (by index: a stable sort would take
    // a buffer every frame).
    std::sort(entries.begin(), entries.end(),
              [](const DrawFrameCache::WorldEntry& a, const DrawFrameCache::WorldEntry& b) {
                  if (a.layer != b.layer) return a.layer < b.layer;
                  if (a.order != b.order) return a.order < b.order;
                  if (a.depth != b.depth) return a.depth > b.depth;
                  return a.index < b.index;
              });
    for (const DrawFrameCache::WorldEntry& e : entries) WorldObject(*e.object, view, target);
}


void Builder::WorldObject(const SceneObject& obj, const CameraView& view, Vector2 target) {
    {
        const DrawnPlace place = DrawnPlaceOf(obj);
        const Vector2 at = place.at;
        auto toTarget = [&](float wx, float wy) {
            const Vector2 s = view.ToScreen(wx, wy);
            return Vector2{s.x, target.y - s.y};
        };
        if (const LineSet* lines = obj.GetComponent<LineSet>(); lines && lines->enabled)
            DrawLines(*lines, obj, place, view, target);
        const SkeletonAnimation* skeleton = obj.GetComponent<SkeletonAnimation>();
        if (const LineRenderer* line = obj.GetComponent<LineRenderer>()) {
            // A line renderer draws its polyline (points in its object's space), not a marker.
            if (line->enabled) DrawLineRenderer(*line, obj, place, view, target);
        } else if (skeleton && skeleton->skeletonData) {
            const RendererProperties* properties = obj.GetComponent<RendererProperties>();
            const Vector2 k = place.scale;
            DrawSkeleton(
                *skeleton, obj, 1.0f, [&](float x, float y) { return toTarget(at.x + k.x * x, at.y + k.y * y); },
                properties != nullptr ? &properties->block() : nullptr);
        } else {
            const Renderer* renderer = obj.GetComponent<Renderer>();
            const bool particles = obj.GetComponent<ParticleEffect>() != nullptr;
            const MeshFilter* filter = particles ? nullptr : obj.GetComponent<MeshFilter>();
            if (filter != nullptr && dynamic_cast<const MeshRenderer*>(renderer) != nullptr) {
                if (renderer->enabled && !DrawMesh(*filter, obj, place, toTarget)) {
                    const Vector2 s = toTarget(at.x, at.y);
                    const float half = settings_.rendererMarkerSize / 2;
                    Push(DrawKind::Fill,
                         {s.x - half, s.y - half, settings_.rendererMarkerSize, settings_.rendererMarkerSize},
                         settings_.rendererMarkerColor, obj);
                }
            } else if (renderer && renderer->enabled && renderer->sortingLayerName == settings_.effectSortingLayer) {
                const Vector2 s = toTarget(at.x, at.y);
                const float half = settings_.effectMarkerSize / 2;
                const Rect r{s.x - half, s.y - half, settings_.effectMarkerSize, settings_.effectMarkerSize};
                Push(DrawKind::Fill, r, settings_.effectMarkerColor, obj);
                Push(DrawKind::Outline, r, settings_.effectMarkerFrameColor, obj);
            } else if ((renderer && renderer->enabled) || particles) {
                // A sprite's marker takes the sprite's tint (a unit's half-seen shadow, fading
                // as the unit dies); a sprite tinted to nothing is not drawn.
                Color color = settings_.rendererMarkerColor;
                if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
                    color = {color.r * sprite->color.r, color.g * sprite->color.g, color.b * sprite->color.b,
                             color.a * sprite->color.a};
                }
                const Vector2 s = toTarget(at.x, at.y);
                const float half = settings_.rendererMarkerSize / 2;
                if (color.a > 0)
                    Push(particles ? DrawKind::Outline : DrawKind::Fill,
                         {s.x - half, s.y - half, settings_.rendererMarkerSize, settings_.rendererMarkerSize}, color,
                         obj);
            }
        }
    }
}

template <class ToTarget>
bool Builder::DrawMesh(const MeshFilter& filter, const SceneObject& obj, const DrawnPlace& place, ToTarget toTarget) {
    if (!filter.sharedMesh) return true;
    const SkeletonAnimation* figure = nullptr;
    for (const auto& [mesh, skeleton] : cache_.meshFigures)
        if (mesh == filter.sharedMesh.get()) figure = skeleton;
    if (figure == nullptr) return false;
    const RendererProperties* properties = obj.GetComponent<RendererProperties>();
    Color c = ThroughMaterial({1, 1, 1, 1}, properties != nullptr ? &properties->block() : nullptr);
    c.a *= std::clamp(figure->alpha, 0.0f, 1.0f);
    if (c.a <= 0) return true;
    const Vector2 at = place.at, k = place.scale;
    for (const SkeletonBox& data : figure->skeletonData->boxes) {
        const auto box = figure->Box(data.name);
        if (!box) continue;
        const Vector2 a =
            toTarget(at.x + k.x * (box->centerX - box->halfWidth), at.y + k.y * (box->centerY + box->halfHeight));
        const Vector2 b =
            toTarget(at.x + k.x * (box->centerX + box->halfWidth), at.y + k.y * (box->centerY - box->halfHeight));
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        Push(DrawKind::Fill, {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0}, c, obj);
    }
    return true;
}

// Cuts the segment a-b to the rectangle [x0, x1] x [y0, y1] (Liang-Barsky); false when nothing of
// it lies inside.
bool ClipSegment(Vector2& a, Vector2& b, float x0, float y0, float x1, float y1) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    float t0 = 0, t1 = 1;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const Vector2 from = a;
    a = {from.x + t0 * dx, from.y + t0 * dy};
    b = {from.x + t1 * dx, from.y + t1 * dy};
    return true;
}

// A line renderer's polyline through the camera, each segment cut to the camera's viewport.
void Builder::DrawLineRenderer(const LineRenderer& line, const SceneObject& obj, const DrawnPlace& place,
                               const CameraView& view, Vector2 target) {
    const Vector2 at = place.at, k = place.scale;
    for (std::size_t i = 1; i < line.positions.size(); ++i) {
        const Vector3& p = line.positions[i - 1];
        const Vector3& q = line.positions[i];
        Vector2 a = view.ToScreen(at.x + k.x * p.x, at.y + k.y * p.y);
        Vector2 b = view.ToScreen(at.x + k.x * q.x, at.y + k.y * q.y);
        if (!ClipSegment(a, b, view.vx, view.vy, view.vx + view.vw, view.vy + view.vh)) continue;
        a.y = target.y - a.y;
        b.y = target.y - b.y;
        Push(DrawKind::Line, {a.x, a.y, b.x - a.x, b.y - a.y}, settings_.lineRendererColor, obj);
    }
}

// A line set's segments through the camera, each cut to the camera's viewport (a line outside it
// draws nothing).
void Builder::DrawLines(const LineSet& lines, const SceneObject& obj, const DrawnPlace& place, const CameraView& view,
                        Vector2 target) {
    const Vector2 at = place.at, k = place.scale;
    for (const LineSegment& line : lines.lines) {
        if (line.color.a <= 0) continue;
        Vector2 a = view.ToScreen(at.x + k.x * line.from.x, at.y + k.y * line.from.y);
        Vector2 b = view.ToScreen(at.x + k.x * line.to.x, at.y + k.y * line.to.y);
        if (!ClipSegment(a, b, view.vx, view.vy, view.vx + view.vw, view.vy + view.vh)) continue;
        // Screen points have their origin at the bottom left, draw-list pixels at the top left.
        a.y = target.y - a.y;
        b.y = target.y - b.y;
        Push(DrawKind::Line, {a.x, a.y, b.x - a.x, b.y - a.y}, line.color, obj);
    }
}

// The context a canvas starts from: its placement, the alpha of the groups above it and the
// clips of the masks above it (for a nested canvas drawn in its own turn).
Context StartContext(const SceneObject& canvasObj, Vector2 target, const CameraView* view, const Builder& builder,
                     std::vector<const SceneObject*>& chain) {
    Context ctx;
    chain.clear();
    for (const SceneObject* at = &canvasObj; at; at = at->parent()) chain.push_back(at);
    const SceneObject* root = chain.back();
    // The layout root is the topmost canvas or rect transform.
    std::size_t rootIndex = 0;
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i]->GetComponent<Engine::Canvas>() || chain[i]->GetComponent<RectTransform>()) rootIndex = i;
    root = chain[rootIndex];
    ctx.place = Layout::Root(*root, target);
    if (ctx.place.world) {
        // A canvas in the world stands where its object is drawn and takes the scale of the
        // local transforms above it and its own, about its pivot.
        const DrawnPlace drawn = DrawnPlaceOf(*root);
        Layout::Placement& p = ctx.place;
        p.sx *= drawn.scale.x;
        p.sy *= drawn.scale.y;
        p.worldOrigin.x = drawn.at.x - p.pivot.x * p.size.x * p.worldScale;
        p.worldOrigin.y = drawn.at.y - p.pivot.y * p.size.y * p.worldScale;
    }
    for (std::size_t i = rootIndex + 1; i-- > 0;) {
        const SceneObject* at = chain[i];
        if (i != rootIndex) ctx.place = Layout::Child(ctx.place, *at);
        if (const auto* g = at->GetComponent<CanvasGroup>()) ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
    }
    (void)view;
    (void)builder;
    return ctx;
}

bool ActiveChain(const SceneObject& obj) { return obj.activeInHierarchy(); }

bool HasKind(const SceneObject& obj, ComponentKind kind) {
    for (const auto& c : obj.components())
        if (c->Is(kind)) return true;
    return false;
}

// The object's first canvas, as GetComponent finds it.
const Canvas* FirstCanvas(const SceneObject& obj) {
    for (const auto& c : obj.components())
        if (c->Is(ComponentKind::Canvas)) return static_cast<const Canvas*>(c.get());
    return nullptr;
}

// The scene whose root the object is, whose lists then serve the walks below; none for any
// other object (a branch or a tree of no scene), which is walked.
const Scene* ListedScene(const SceneObject& root) { return root.parent() == nullptr ? root.SceneOf() : nullptr; }

// The world objects below a root that draw something (a renderer, line set, skeleton or
// particle system), active and outside every canvas, in scene order.
void WalkWorldObjects(const SceneObject& obj, std::vector<const SceneObject*>& out) {
    if (!obj.activeSelf() || HasKind(obj, ComponentKind::Canvas)) return;
    if (HasKind(obj, ComponentKind::WorldDrawn)) out.push_back(&obj);
    for (const auto& child : obj.children()) WalkWorldObjects(*child, out);
}

void CollectWorldObjects(const SceneObject& root, DrawFrameCache& cache) {
    const Scene* scene = ListedScene(root);
    if (scene == nullptr) {
        WalkWorldObjects(root, cache.worldObjects);
        return;
    }
    cache.found.clear();
    scene->AppendLiveUnder(ComponentKind::WorldDrawn, root, cache.found);
    const SceneObject* last = nullptr;
    for (const Component* c : cache.found) {
        const SceneObject* obj = c->gameObject();
        if (obj == last) continue;
        last = obj;
        bool underCanvas = false;
        for (const SceneObject* at = obj; at && !underCanvas; at = at->parent())
            underCanvas = HasKind(*at, ComponentKind::Canvas);
        if (!underCanvas) cache.worldObjects.push_back(obj);
    }
}

// Every canvas that starts a draw of its own: root canvases and nested ones that override
// sorting, in scene order, each with whether an enabled, active chain leads to it.
void WalkCanvases(const SceneObject& obj, std::vector<CanvasEntry>& out, bool underCanvas) {
    if (!obj.activeSelf()) return;
    const Canvas* canvas = FirstCanvas(obj);
    if (canvas) {
        if (!canvas->enabled) return;
        if (!underCanvas || canvas->overrideSorting) out.push_back({&obj, canvas, canvas->sortingOrder, out.size()});
    }
    for (const auto& child : obj.children()) WalkCanvases(*child, out, underCanvas || canvas != nullptr);
}

// The same from the scene's list of live canvases: a canvas under a disabled one is left out
// with it, and one under another canvas counts only when it overrides sorting.
void CollectCanvases(const SceneObject& root, DrawFrameCache& cache) {
    const Scene* scene = ListedScene(root);
    if (scene == nullptr) {
        if (root.activeSelf()) WalkCanvases(root, cache.canvases, false);
        return;
    }
    cache.found.clear();
    scene->AppendLiveUnder(ComponentKind::Canvas, root, cache.found);
    for (const Component* c : cache.found) {
        const SceneObject& obj = *c->gameObject();
        const Canvas* canvas = FirstCanvas(obj);
        if (canvas != c || !canvas->enabled) continue;
        bool underCanvas = false, hidden = false;
        for (const SceneObject* at = obj.parent(); at && !hidden; at = at->parent())
            if (const Canvas* above = FirstCanvas(*at)) {
                underCanvas = true;
                hidden = !above->enabled;
            }
        if (!hidden && (!underCanvas || canvas->overrideSorting))
            cache.canvases.push_back({&obj, canvas, canvas->sortingOrder, cache.canvases.size()});
    }
}

// Clip rects of the masks above a nested canvas (the masks' own rects).
void AncestorClips(const SceneObject& canvasObj, Context& ctx, Vector2 target) {
    for (const SceneObject* at = canvasObj.parent(); at; at = at->parent()) {
        const auto* mask = at->GetComponent<RectMask2D>();
        const auto* rt = at->GetComponent<RectTransform>();
        if (!mask || !mask->enabled || !rt) continue;
        Vector2 corners[4];
        rt->GetWorldCorners(corners, target);
        const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
        const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
        const Rect r{x0, target.y - y1, x1 - x0, y1 - y0};
        ctx.clip = ctx.clipped ? ctx.clip.Intersect(r) : r;
        ctx.clipped = true;
    }
}

}  // namespace

void BuildDrawFrame(const Scene& scene, const ITextMeasurer& measurer, const DrawSettings& settings, DrawFrame& frame) {
    std::vector<const SceneObject*> roots;
    roots.reserve(scene.roots().size());
    for (const auto& r : scene.roots()) roots.push_back(r.get());
    BuildDrawFrame(roots, measurer, settings, frame);
}

void BuildDrawFrame(const std::vector<const SceneObject*>& roots, const ITextMeasurer& measurer, const DrawSettings& settings,
                    DrawFrame& frame) {
    if (!frame.cache) frame.cache = std::make_shared<DrawFrameCache>();
    DrawFrameCache& cache = *frame.cache;
    ++cache.frame;
    // Cameras by depth (stable: equal depths in scene order; an insertion sort, which allocates
    // nothing, over the few cameras a scene has).
    std::vector<Camera*>& cameras = cache.cameras;
    cameras.clear();
    for (const SceneObject* root : roots) {
        if (const Scene* scene = ListedScene(*root)) scene->AppendLiveUnder(ComponentKind::Camera, *root, cameras);
        else AppendComponentsInChildren<Camera>(*root, false, cameras);
    }
    std::erase_if(cameras, [](const Camera* cam) { return !cam->enabled; });
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);

    // Canvases by sort order, equal orders in scene order.
    std::vector<CanvasEntry>& canvases = cache.canvases;
    canvases.clear();
    for (const SceneObject* root : roots) CollectCanvases(*root, cache);
    std::sort(canvases.begin(), canvases.end(),
              [](const CanvasEntry& a, const CanvasEntry& b) { return a.order != b.order ? a.order < b.order : a.index < b.index; });

    // Reuse the passes: one per target-texture camera, then the screen.
    std::size_t passCount = 1;
    for (const Camera* cam : cameras)
        if (cam->targetTexture) ++passCount;
    frame.passes.resize(passCount);
    for (DrawPass& p : frame.passes) {
        for (auto t = p.list.texts.rbegin(); t != p.list.texts.rend(); ++t) cache.spareTexts.push_back(std::move(*t));
        p.list.Clear();
    }

    // The world objects the cameras choose from, once for them all.
    cache.worldObjects.clear();
    for (const SceneObject* root : roots) CollectWorldObjects(*root, cache);
    cache.meshFigures.clear();
    for (const SceneObject* obj : cache.worldObjects) {
        const SkeletonAnimation* skeleton = obj->GetComponent<SkeletonAnimation>();
        const MeshFilter* filter =
            skeleton != nullptr && skeleton->skeletonData ? obj->GetComponent<MeshFilter>() : nullptr;
        if (filter != nullptr && filter->sharedMesh) cache.meshFigures.emplace_back(filter->sharedMesh.get(), skeleton);
    }

    Builder builder(measurer, settings, cache);
    auto drawWorld = [&](DrawList& list, const Camera& cam, Vector2 target) {
        const CameraView view(cam, target);
        // A camera draws into its viewport only: a camera that covers a band of its target (the
        // battle field between the interface's panels) cuts what it sees to that band.
        const Rect viewport{view.vx, target.y - (view.vy + view.vh), view.vw, view.vh};
        const bool clipped =
            viewport.x > 0 || viewport.y > 0 || viewport.xMax() < target.x || viewport.yMax() < target.y;
        if (clipped) {
            DrawCommand& c = list.commands.emplace_back();
            c.kind = DrawKind::ClipPush;
            c.rect = viewport;
            c.source = cam.gameObject();
        }
        const std::size_t drawnFrom = list.commands.size();
        // World-space canvases sorted below 0 are backdrops behind the scene's objects; the
        // others draw over them.
        auto worldCanvases = [&](bool behind) {
            for (const CanvasEntry& e : canvases) {
                if (e.canvas->renderMode != RenderMode::WorldSpace || !e.canvas->isRootCanvas()) continue;
                if (!ActiveChain(*e.object) || !cam.Draws(*e.object) || (e.order < 0) != behind) continue;
                Context ctx = StartContext(*e.object, target, &view, builder, cache.chain);
                builder.Canvas(list, *e.object, ctx, target, &view, e.canvas);
            }
        };
        worldCanvases(true);
        builder.WorldObjects(list, view, target);
        worldCanvases(false);
        if (!clipped) return;
        // A band with nothing in it leaves no clip behind.
        if (list.commands.size() == drawnFrom) {
            list.commands.pop_back();
            return;
        }
        DrawCommand& c = list.commands.emplace_back();
        c.kind = DrawKind::ClipPop;
        c.rect = viewport;
        c.source = cam.gameObject();
    };

    std::size_t pass = 0;
    for (const Camera* cam : cameras) {
        if (!cam->targetTexture) continue;
        DrawPass& p = frame.passes[pass++];
        p.target = cam->targetTexture;
        p.clear = true;
        p.clearColor = {cam->backgroundR, cam->backgroundG, cam->backgroundB, cam->backgroundA};
        const Vector2 size{static_cast<float>(cam->targetTexture->width), static_cast<float>(cam->targetTexture->height)};
        drawWorld(p.list, *cam, size);
    }
    DrawPass& screen = frame.passes.back();
    screen.target = nullptr;
    screen.clear = true;
    screen.clearColor = settings.screenClear;
    for (const Camera* cam : cameras)
        if (!cam->targetTexture) drawWorld(screen.list, *cam, settings.screenSize);
    for (const CanvasEntry& e : canvases) {
        if (e.canvas->renderMode == RenderMode::WorldSpace || !ActiveChain(*e.object)) continue;
        // A nested canvas under a disabled one is hidden with it.
        bool hidden = false;
        for (const SceneObject* at = e.object->parent(); at && !hidden; at = at->parent())
            if (const auto* c = at->GetComponent<Canvas>(); c && !c->enabled) hidden = true;
        if (hidden) continue;
        Context ctx = StartContext(*e.object, settings.screenSize, nullptr, builder, cache.chain);
        AncestorClips(*e.object, ctx, settings.screenSize);
        auto clipCommand = [&](DrawKind kind) {
            DrawCommand& c = screen.list.commands.emplace_back();
            c.kind = kind;
            c.rect = ctx.clip;
            c.source = e.object;
        };
        if (ctx.clipped) clipCommand(DrawKind::ClipPush);
        builder.Canvas(screen.list, *e.object, ctx, settings.screenSize, nullptr, e.canvas);
        if (ctx.clipped) clipCommand(DrawKind::ClipPop);
    }
    // Texts not drawn this frame are gone or hidden: their layouts leave the map, and their
    // entries (a text shown again, or another text) wait with their room for the next text.
    for (auto it = cache.layouts.begin(); it != cache.layouts.end();) {
        const auto next = std::next(it);
        if (it->second.seen != cache.frame) {
            if (cache.spareLayouts.size() < DrawFrameCache::kMostSpareLayouts)
                cache.spareLayouts.push_back(cache.layouts.extract(it));
            else cache.layouts.erase(it);
        }
        it = next;
    }
}

}  // namespace Engine
