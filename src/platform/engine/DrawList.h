#pragma once
// The draw list: what one frame shows, as a flat list of commands a window backend executes in
// order. Building it is a pure function of the scene, the cameras and a text measurer:
//   - each camera (by depth, then in the given order) first draws the world objects of its
//     layers: world-space canvases, line sets and line renderers (their segments cut to the
//     camera's viewport), and
//     the stand-ins of skeletons (their boxes and bone points, through the material block of their
//     object's renderer: tint, black colour, drop shadow) and of other renderers (a marker;
//     renderers on the effects' layer a larger one); a camera with a target texture draws into that texture
//     in a pass of its own, the rest draw on the screen;
//   - then the screen-space canvases by sort order (equal orders in scene order), each
//     depth-first in sibling order; a nested canvas that overrides sorting is drawn in its own
//     place among the canvases.
// Inactive objects and disabled components are skipped; canvas-group alphas multiply into the
// colours (what ends at alpha 0 is left out); rect masks push clips that are intersected with
// the clip around them. Coordinates are pixels of the target, origin at the top left, y down.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/TextLayout.h"
#include "platform/engine/UIControls.h"

namespace Engine {

class Camera;

enum class DrawKind : std::uint8_t {
    Fill = 0,      // rect in colour
    Image = 1,     // a sprite, texture or render texture into the rect
    Text = 2,      // laid-out text in the rect (DrawList::texts[textIndex])
    ClipPush = 3,  // clip to rect (already intersected with the clip around it)
    ClipPop = 4,   // back to the clip before the matching push
    Outline = 5,   // a one-pixel frame of the rect in colour
    Line = 6,      // a one-pixel line in colour from the rect's corner (x, y) to (x + width, y + height)
};

// How an image command maps its source into the rect.
enum class DrawImageMode : std::uint8_t { Simple = 0, Sliced = 1 };

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    DrawImageMode imageMode = DrawImageMode::Simple;
    Rect rect;                      // target pixels
    Color color;                    // tint, alpha already multiplied
    Rect uv{0, 0, 1, 1};            // image: source part, fractions, origin top left
    float sliceScale = 1.0f;        // sliced: target pixels per sprite pixel for the borders
    bool greyscale = false;         // image: the source's pixels drawn as their luminance (the
                                    // colour is already grey)
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    std::int32_t textIndex = -1;
    const SceneObject* source = nullptr;  // the object that asked for it (for tests and tools)
};

struct DrawText {
    TextLayout layout;
    std::int32_t fontKind = 0;
    std::int32_t fontPixelSize = 14;  // font size × the canvas scale
    float scale = 1.0f;               // layout units to pixels
};

struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<DrawText> texts;
    void Clear() { commands.clear(); texts.clear(); }
};

// One target of a frame: a render texture, or the screen (target none).
struct DrawPass {
    std::shared_ptr<RenderTexture> target;
    Color clearColor{0, 0, 0, 1};
    bool clear = true;
    DrawList list;
};

// What a frame keeps for the next one (DrawList.cpp): each text's layout, laid out again only
// when what it depends on changed, spare text slots and the build's scratch lists, so that a
// frame like the one before allocates nothing.
struct DrawFrameCache;

struct DrawFrame {
    // Render-texture passes first (in camera order), the screen pass last.
    std::vector<DrawPass> passes;
    const DrawPass* ScreenPass() const;
    // Commands of every pass.
    std::size_t CommandCount() const;
    // Made by the first build; frames copied from one another share it.
    std::shared_ptr<DrawFrameCache> cache;
};

struct DrawSettings {
    Vector2 screenSize{1280, 720};
    Color screenClear{0.08f, 0.09f, 0.11f, 1};
    // Size of a bone point in pixels, colours of the world stand-ins.
    float bonePointSize = 4;
    Color skeletonBoxColor{0.3f, 0.9f, 0.4f, 1};
    Color bonePointColor{1, 0.85f, 0.2f, 1};
    Color rendererMarkerColor{0.4f, 0.7f, 1, 1};
    float rendererMarkerSize = 10;
    // Line renderers (a chain between two points) draw their polylines in this colour.
    Color lineRendererColor{0.85f, 0.85f, 0.9f, 1};
    // Renderers on the effects' sorting layer (missiles in flight, hit effects) draw as a larger
    // marker of their own colour with a dark frame, so they stand out from the units' parts.
    std::string effectSortingLayer = "World - Effect";
    Color effectMarkerColor{1, 0.55f, 0.1f, 1};
    Color effectMarkerFrameColor{0.15f, 0.05f, 0, 1};
    float effectMarkerSize = 14;
};

// Builds the frame of a scene: roots in order; cameras are found among its objects.
// The frame is rebuilt in place (its buffers are reused).
void BuildDrawFrame(const Scene& scene, const ITextMeasurer& measurer, const DrawSettings& settings, DrawFrame& frame);
// The same over a plain list of roots (objects not held by a Scene: templates, tests).
void BuildDrawFrame(const std::vector<const SceneObject*>& roots, const ITextMeasurer& measurer,
                    const DrawSettings& settings, DrawFrame& frame);

}  // namespace Engine
