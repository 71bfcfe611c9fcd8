#pragma once
// The camera of every battle the player enters (all but the idle and test battles). Besides the
// idle camera's mechanics it plays an intro at combat start, scripted per battle name by a
// camera intro asset (three timelines for x, y and zoom and a control timeline that hands over
// to following; without an asset it plays the ready sequence), focuses on one of the player's
// units while that unit's skill animation asks for it and returns to where it was, and focuses
// on the last unit that died when the battle is won or lost.
//
// Modes: Intro at combat start; Follow when the intro ends (at once without an asset); Focus on a
// skill focus (also during the intro) and on victory or defeat; Follow again when the return
// ends; Drag on a press in Follow or Drag, back to Follow when the drag countdown ends. A restart
// kills the running timelines without changing the mode.
#include <optional>

#include "game/views/camera/SpreadZoomCamera.h"

namespace Views::Camera {

class BattleFieldCameraZoom : public SpreadZoomCamera,
                              public IBtlMgrAnyStateRestartListener,
                              public IBtlMgrAnyStateVictoryListener,
                              public IBtlMgrAnyStateDefeatListener {
public:
    enum class Mode : std::int32_t { Intro = 0, Follow = 1, Focus = 2, Drag = 3 };
    using IntroConfig = ::Battle::BattleCameraIntroConfig;

    float FOCUS_OFFSET_X = 0.0f;
    float FOCUS_OFFSET_X_FINISH = 0.0f;
    float FOCUS_ON_DURATION = 0.4f;
    float FOCUS_ORTHOGRAPHIC_SIZE = 1.5f;
    float FOCUS_OFF_DURATION = 0.41f;
    float FINISH_FOCUS_ON_DURATION = 0.9f;
    float FINISH_FOCUS_OTHOGRAPHIC_SIZE = 1.7f;
    Engine::EaseFunc focusOnCurve;
    bool usefocusOnCurve = false;
    Engine::EaseFunc focusOffCurve;
    bool usefocusOffCurve = false;
    Engine::EaseFunc finishFocusCurve;
    bool useFinishFocusCurve = false;
    bool enableFocus = true;

    BattleFieldCameraZoom() : SpreadZoomCamera(2.5f) {}
    BattleFieldCameraZoom(const BattleFieldCameraZoom& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleFieldCameraZoom>(*this); }

    void Initialize() override;
    void SetupBattle(const std::string& battleName) override;
    void RemoveListeners() override;
    void ForceKillAllTween() override;
    void SetEnableFocus(bool enable) override { enableFocus = enable; }

    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateRestart(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyStateDefeat(BattleManagerEntity* entity) override;
    void OnFocusOnEvent(const std::string& battleName, std::int32_t eid) override;
    void OnFocusOffEvent(const std::string& battleName, std::int32_t eid) override;

    void SetMode(Mode mode);
    Mode mode() const { return mode_; }
    void SetFocusOn(BattleEntity& entity);
    void FocusOn(::Battle::Vector2 focusPos, float focusOnDuration, float focusOnSize, const Engine::EaseFunc* curve, float focusOffsetX,
                 float adjustYPos);
    void KillAllSequences();
    // The position with x and y clamped into the bounds.
    void LimitXYPos();
    void OnZoomSizeReplacedNoAdjust();

    // The focused unit's id; none when no unit is focused.
    std::optional<std::int32_t> focusUnitEid() const { return focusUnitEid_; }
    float focusOnOrthoSize() const { return focusOnOrthoSize_; }
    bool focusReturnPosSet() const { return focusReturnPosSet_; }
    float focusReturnPosX() const { return focusReturnPosX_; }
    const std::shared_ptr<const IntroConfig>& battleCameraIntro() const { return battleCameraIntro_; }
    const std::shared_ptr<Engine::TweenerSequence>& focusSequence() const { return focusTweenerSequence_; }
    const std::shared_ptr<Engine::TweenerSequence>& introSequenceXPos() const { return introSequenceXPos_; }
    const std::shared_ptr<Engine::TweenerSequence>& introSequenceYPos() const { return introSequenceYPos_; }
    const std::shared_ptr<Engine::TweenerSequence>& introSequenceZoom() const { return introSequenceZoom_; }
    const std::shared_ptr<Engine::TweenerSequence>& introSequenceControl() const { return introSequenceControl_; }

protected:
    bool CanStartDrag() const override { return mode_ != Mode::Intro && mode_ != Mode::Focus; }
    void EnterDragMode() override { SetMode(Mode::Drag); }
    bool IsInDragMode() const override { return mode_ == Mode::Drag; }
    bool IsInFollowMode() const override { return mode_ == Mode::Follow; }
    void OnDragCountdownEnded() override { SetMode(Mode::Follow); }
    bool ZoomRefreshAllowed() const override { return mode_ == Mode::Follow || mode_ == Mode::Drag; }

private:
    void StartIntro(const IntroConfig& intro);
    void FinishFocus(GameEnums::TeamType side);
    void KillFocusSequence();

    Mode mode_ = Mode::Intro;
    std::optional<std::int32_t> focusUnitEid_;
    float focusOnOrthoSize_ = -1.0f;
    bool focusReturnPosSet_ = false;
    float focusReturnPosX_ = 0;
    std::shared_ptr<const IntroConfig> battleCameraIntro_;
    std::shared_ptr<Engine::TweenerSequence> introSequenceXPos_, introSequenceYPos_, introSequenceZoom_, introSequenceControl_;
    std::shared_ptr<Engine::TweenerSequence> focusTweenerSequence_;
};

}  // namespace Views::Camera
