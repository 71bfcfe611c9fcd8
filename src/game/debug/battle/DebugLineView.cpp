/*
 * Keeps a line set and a strip camera under the battle camera's object and refills them from the
 * recorder each frame. Update drives it all: it attaches to a new camera, detaches when there is
 * none, and derives the strip camera's settings from the battle camera's. The raw pointers are for
 * access; the weak handles tell whether they may still be used.
 */
#include "game/debug/battle/DebugLineView.h"

#include "platform/engine/Camera.h"
#include "platform/engine/LineSet.h"

namespace Views::Battle {

void DebugLineView::Attach(Engine::SceneObject& battleCamera) {
    Detach();
    auto view = std::make_unique<Engine::SceneObject>("DebugLineView");
    view->SetLayer(kLayer);
    view->AddComponent<Engine::LineSet>();
    auto strip = std::make_unique<Engine::SceneObject>("DebugLineCamera");
    strip->SetLayer(kLayer);
    auto& camera = strip->AddComponent<Engine::Camera>();
    camera.cullingMask = 1u << kLayer;
    strip_ = &view->AddChild(std::move(strip));
    view_ = &battleCamera.AddChild(std::move(view));
    battleCamera_ = &battleCamera;
    cameraHandle_ = battleCamera.Weak();
    viewHandle_ = view_->Weak();
}

void DebugLineView::Detach() {
    // Both handles are asked before a raw pointer is followed, since the camera's object may have
    // been destroyed and its children with it.
    if (!viewHandle_.expired() && !cameraHandle_.expired() && battleCamera_ != nullptr && view_ != nullptr)
        battleCamera_->DestroyChild(*view_);
    viewHandle_.reset();
    cameraHandle_.reset();
    battleCamera_ = view_ = strip_ = nullptr;
}

void DebugLineView::Update(const DebugLineRecorder& lines, Engine::SceneObject* battleCamera) {
    // Forgetting dead objects first also covers a new camera at the address of a gone one: view_
    // is null, so Attach runs.
    if (viewHandle_.expired() || cameraHandle_.expired()) battleCamera_ = view_ = strip_ = nullptr;
    if (battleCamera == nullptr) {
        Detach();
        return;
    }
    if (battleCamera != battleCamera_ || view_ == nullptr) Attach(*battleCamera);
    const auto* field = battleCamera->GetComponent<Engine::Camera>();
    auto* set = view_->GetComponent<Engine::LineSet>();
    auto* camera = strip_->GetComponent<Engine::Camera>();
    // The lines are points of the field's world: the view's object stands at the world origin.
    view_->SetPosition({0, 0, 0});
    set->Clear();
    for (const DebugLineRecorder::Line& line : lines.lines())
        set->Add(line.from, line.to, {line.color.r, line.color.g, line.color.b, 1});
    camera->enabled = field != nullptr && field->enabled;
    if (field == nullptr) return;
    // The strip: across the lower part of the battle camera's viewport, at its scale (a share of
    // its height over the same share of its view), centred under it on the band.
    camera->orthographic = true;
    camera->screenWidth = field->screenWidth;
    camera->screenHeight = field->screenHeight;
    // With a battle rect of y 0 and height 1 the strip covers 0.13 to 0.25 of the screen.
    camera->rect = {field->rect.x, field->rect.y + field->rect.height * kStripLift, field->rect.width,
                    field->rect.height * kStripShare};
    // Shrunk by the same share as the rect, so that a world unit keeps its size on screen: 5
    // becomes 0.6.
    camera->orthographicSize = field->orthographicSize * kStripShare;
    camera->depth = field->depth + 1;
    const Engine::Vector3 at = battleCamera->position();
    strip_->SetPosition({at.x, kBandMiddleY, at.z});
}

const Engine::LineSet* DebugLineView::lineSet() const {
    return view_ != nullptr && !viewHandle_.expired() ? view_->GetComponent<Engine::LineSet>() : nullptr;
}

const Engine::Camera* DebugLineView::stripCamera() const {
    return strip_ != nullptr && !viewHandle_.expired() ? strip_->GetComponent<Engine::Camera>() : nullptr;
}

}  // namespace Views::Battle
