#pragma once
// The development view of the attack-area marks' debug lines: the lines of each frame drawn in
// the battle's camera space, in a strip across the lower part of the battle camera's view. The marks
// lie in a band below the field (y from -20 to -10, x where their ends are on the field), so the
// view is a camera of its own over the middle of that band, as wide as the battle camera's view
// and at its scale: a mark's ends stand right under the field points they mark. The view's
// objects sit under the battle camera's object (so they hide with it) on a layer of their own
// that only the strip's camera draws; the battle camera's view never reaches the band.
#include <cstdint>
#include <memory>

#include "game/debug/battle/FieldTools.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class Camera;
struct LineSet;
}  // namespace Engine

namespace Views::Battle {

class DebugLineView {
public:
    // The layer of the view's lines.
    static constexpr std::int32_t kLayer = 30;
    // The middle of the marks' band, the strip's share of the battle camera's view height, and
    // how far above the view's bottom it stands (as a share of that height: clear of the party
    // panel that covers the bottom of the field's view, under the units' feet).
    static constexpr float kBandMiddleY = -15.0f;
    static constexpr float kStripShare = 0.12f;
    static constexpr float kStripLift = 0.13f;

    DebugLineView() = default;
    DebugLineView(const DebugLineView&) = delete;
    DebugLineView& operator=(const DebugLineView&) = delete;
    ~DebugLineView() { Detach(); }

    // Every frame: this frame's lines into the view, the strip under the view of the battle
    // camera given (the one in use; the view moves under another one when it changes). Without a
    // camera the view is taken down.
    void Update(const DebugLineRecorder& lines, Engine::SceneObject* battleCamera);
    // Takes the view's objects down (safe to call twice, and after the camera has gone).
    void Detach();

    // The view's objects while they stand: the lines and the strip's camera.
    const Engine::LineSet* lineSet() const;
    const Engine::Camera* stripCamera() const;

private:
    void Attach(Engine::SceneObject& battleCamera);

    std::weak_ptr<Engine::SceneObject> cameraHandle_;
    std::weak_ptr<Engine::SceneObject> viewHandle_;
    Engine::SceneObject* battleCamera_ = nullptr;
    Engine::SceneObject* view_ = nullptr;
    Engine::SceneObject* strip_ = nullptr;
};

}  // namespace Views::Battle
