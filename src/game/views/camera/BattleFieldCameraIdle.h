#pragma once
// The camera of the idle battle behind the lobby and of the test battle. It draws into the idle
// battle's screen space, follows the point between the two front lines, zooms out by the spread
// of the living units and can be dragged sideways. At each combat start it plays the ready
// sequence: the starting size 4.15 at the left edge, a zoom-out to the largest size that waits
// 1 s and lasts 3 s, a follow offset toward the enemy that fades out over 4.1 s, and from 5.8 s
// on a zoom refresh every 3 s.
#include "game/views/camera/SpreadZoomCamera.h"

namespace Views::Camera {

class BattleFieldCameraIdle : public SpreadZoomCamera {
public:
    enum class Mode : std::int32_t { Follow = 0, Drag = 1 };

    bool TURN_ON_ZOOMING = true;

    BattleFieldCameraIdle() : SpreadZoomCamera(4.15f) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleFieldCameraIdle>(*this); }

    void Initialize() override;
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    void SetMode(Mode mode);
    Mode mode() const { return mode_; }

protected:
    void EnterDragMode() override { SetMode(Mode::Drag); }
    bool IsInDragMode() const override { return mode_ == Mode::Drag; }
    bool IsInFollowMode() const override { return mode_ == Mode::Follow; }
    void OnDragCountdownEnded() override;
    bool ZoomRefreshAllowed() const override { return TURN_ON_ZOOMING; }

private:
    Mode mode_ = Mode::Follow;
};

}  // namespace Views::Camera
