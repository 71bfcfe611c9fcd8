#pragma once
// What the idle camera and the entry-battle camera share: the height after a size change (the
// view's bottom edge stays on y = 0 up to size 3.7, above it the camera rises more slowly, to
// y = 4.35 at size 5.5), the largest size from the screen space's shape (3.7 for a band 1.875
// times as wide as high, 5.5 for one 0.94 times as wide), the follow target between the two
// fronts, the zoom refresh by the spread of the living units, the camera size rate, the ready
// sequence at combat start and the drag countdown.
#include <cstdint>
#include <memory>
#include <string>

#include "game/views/camera/BattleFieldCameraBase.h"

namespace Views::Camera {

// A repeating timed call of a component: first after a delay, then every period, on the game
// clock; cancelled as a whole.
struct RepeatingCall {
    bool active = false;
    float untilNext = 0;
    float period = 0;
    void Start(float delay, float every) {
        active = true;
        untilNext = delay;
        period = every;
    }
    void Cancel() { active = false; }
    // How many calls are due after dt seconds.
    int Advance(float dt);
};

class SpreadZoomCamera : public BattleFieldCameraBase,
                         public IBtlMgrAnyStateCombatListener,
                         public IUnitFocusOnEventHandler,
                         public IUnitFocusOffEventHandler {
public:
    static constexpr float MIN_ORTHO_MAX = 3.7f;
    static constexpr float MAX_ORTHO_MAX = 5.5f;
    static constexpr float Y_ADJUST_VAL = 4.35f;
    static constexpr float CAM_YPOS_ADJUST_RATE = 0.63888896f;
    static constexpr float MIN_RATIO = 0.93994778f;
    static constexpr float MAX_RATIO = 1.875f;
    static constexpr float ORTHO_RATE = 1.9250262f;
    static constexpr float ORTHOGRAPHIC_SIZE_CONTROLL_DURATION = 3.0f;
    // Length of a zoom refresh.
    static constexpr float kZoomRefreshTime = 1.5f;

    float ModeTransitionTime = 1.5f;
    float INITIAL_ORTHOGRAPHIC_SIZE;
    float MIN_ORTHOGRAPHIC_SIZE_RATE = 0.6f;
    float MAX_ORTHOGRAPHIC_SIZE = 3.7f;
    float ORTHOGRAPHIC_SIZE_CONTROLL_WAITING_TIME = 1.0f;
    float ORTHOGRAPHIC_SIZE_CONTROLL_INITIALIZATION_TIME = 3.0f;
    float FOLLOW_OFFSET = 0.3f;
    float FollowTime = 1.0f;
    float ReadyFollowTime = 5.8f;
    Engine::EaseFunc followCurve;
    bool usefollowCurve = false;

    explicit SpreadZoomCamera(float initialOrthographicSize) : INITIAL_ORTHOGRAPHIC_SIZE(initialOrthographicSize) {}
    SpreadZoomCamera(const SpreadZoomCamera& other);

    // The camera's y for an orthographic size: s + min(0, (3.7 - s) x 0.63888896).
    static float HeightForSize(float size);
    // The largest size for a screen space w wide and h high: (1.875 - w / h) x 1.9250262 + 3.7.
    static float MaxSizeForShape(float width, float height);
    // The zoom refresh's size for a spread of the living units.
    float SizeForSpread(float spread) const;

    float GetCameraSizeRate() override;
    void UpdateViewPort() override;
    void SetupBattle(const std::string& battleName) override;
    void ResetBattle() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnFocusOnEvent(const std::string& battleName, std::int32_t eid) override {}
    void OnFocusOffEvent(const std::string& battleName, std::int32_t eid) override {}

    void SetZoomSize(float size);
    // Re-fits height and bounds after a size change.
    virtual void OnZoomSizedReplaced();
    Engine::Vector3 GetFollowTargetPos() const;
    void Follow();
    // One zoom refresh (the repeating timed call runs it).
    void UpdateOrhtohgraphicSizeByUnits();
    // Kills, without completing them, the tweens aimed at the camera.
    virtual void ForceKillAllTween();
    virtual void RemoveListeners();
    // Lowers a positive countdown by dt, stopping at 0.
    static void SpendTime(float& time, float deltaTime);

    const Engine::Vector3& targetPos() const { return targetPos_; }
    float modeTransitionRemainTime() const { return modeTransitionRemainTime_; }
    float orthographicSizeControllWaitingTime() const { return orthographicSizeControllWaitingTime_; }
    float initialFollowOffset() const { return initialFollowOffset_; }
    const std::shared_ptr<Engine::ValueTweener<float>>& followTweener() const { return followTweener_; }
    const std::shared_ptr<Engine::ValueTweener<float>>& readyZoomTweener() const { return readyZoomTweener_; }
    const std::shared_ptr<Engine::ValueTweener<float>>& zoomRefreshTween() const { return orhtohgraphicSizeTween_; }
    const RepeatingCall& zoomRefreshCall() const { return zoomRefreshCall_; }

protected:
    // The shared part of Initialize after the base step, mode and screen space: position back
    // to the start, a fresh paused follow move of x, the height re-fitted.
    void InitializeFollow();
    // The ready sequence's zoom-out and offset countdown, then, after the size and position of
    // the combat start, its timed refresh, follow move, offset and mode.
    void StartReadyZoomOut();
    void FinishReadySequence();
    // Returns to following when the drag countdown ends.
    virtual void OnDragCountdownEnded() = 0;
    virtual bool IsInFollowMode() const = 0;
    // Whether a zoom refresh may run now.
    virtual bool ZoomRefreshAllowed() const = 0;
    void KillOwnTweens();
    Engine::Camera* FocusTarget() const { return camera_; }
    float OrthoSize() const { return camera_ != nullptr ? camera_->orthographicSize : 0.0f; }
    void SetOrthoSize(float s) {
        if (camera_ != nullptr) camera_->orthographicSize = s;
    }

    float modeTransitionRemainTime_ = 0;
    float orthographicSizeControllWaitingTime_ = 0;
    float initialFollowOffset_ = 0;
    Engine::Vector3 targetPos_;
    std::shared_ptr<Engine::ValueTweener<float>> readyZoomTweener_;
    std::shared_ptr<Engine::ValueTweener<float>> followTweener_;
    std::shared_ptr<Engine::ValueTweener<float>> orhtohgraphicSizeTween_;
    RepeatingCall zoomRefreshCall_;
};

}  // namespace Views::Camera
