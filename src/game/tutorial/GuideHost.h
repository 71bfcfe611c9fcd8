#pragma once
// Step guides: light hints for features that open later. The guide host holds the live guides;
// each guide shows its steps strictly one after the other, a step when its own condition holds,
// and records a step as done on the server once it stops being ready while it shows. At most one
// guide shows a step at a time, and a guide blocks nothing but the back key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/TutorialHost.h"
#include "game/ui/guide/GuideControls.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/HubPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace World {
class WorldFacade;
}
namespace UI {
class UIBattle;
}
class Contexts;

namespace ZR::Guide {

using UI::Guide::GuideControl;
using UI::Guide::GuideTextBox;
class GuidePlayer;

// What the guides reach of the client. Missing parts count as "no".
struct GuideEnv {
    World::WorldFacade* world = nullptr;
    // The interface hub the steps ask what is open (none: nothing counts as open or closed).
    UI::UIBattle* hub = nullptr;
    // The contexts of the game's openings (the clash guide's test).
    ::Contexts* contexts = nullptr;
    // The root below which steps look their targets up: the hub's own object, so paths begin
    // "MainBase/", "MenuWinBase/" or "ModalWinBase/".
    Engine::SceneObject* uiRoot = nullptr;
    // A pooled "Tutorial/GuideControl" below the parent, active; and its return to the pool.
    std::function<Engine::SceneObject*(Engine::SceneObject& parent)> takeControl;
    std::function<void(Engine::SceneObject& control)> returnControl;
    // The tutorial host has a started chapter.
    std::function<bool()> tutorialStarted;
    // The progress map moves on to the next zone by itself or plays an animation.
    std::function<bool()> progressMapBusy;
    std::function<std::string(const std::string& textID)> text;
};

class GuideStep {
public:
    virtual ~GuideStep();
    // The step id, as "Tutsc_09_01".
    virtual std::string GetStepID() const = 0;
    virtual std::string ToString() const { return GetStepID(); }
    // The step's own condition.
    virtual bool IsStepReady() = 0;
    virtual void ShowGuide() = 0;
    virtual void HideGuide() = 0;

    // Takes the step's control from the pool below the parent.
    void Init(GuidePlayer& player, Engine::SceneObject& ctrlParent);
    void Deinit();
    virtual void TickStep(bool tryTurnOn);
    virtual bool IsReadyToShowGuide();
    bool IsShowing() const { return _isShowing; }
    GuidePlayer* Player() const { return player_; }
    GuideControl* GuideCtrl() const;
    Engine::SceneObject* ControlObject() const { return _guideCtrl.lock().get(); }
    Engine::SceneObject* UIRoot() const;
    // What the hand points at while it shows (none: no hand, or its target is gone).
    Engine::SceneObject* PointedTarget() const { return _pointedTarget.lock().get(); }
    // The step waits for its touch and has not had it yet.
    bool IsWaitingTouch() const { return _isPendingTouch && !_isTouchReceived; }

    // For the step's own code.
    void ShowPointer(Engine::SceneObject& target, Engine::Vector3 euler = {}, Engine::Vector3 offset = {});
    void HidePointer();
    void ShowHighlight(Engine::SceneObject& target);
    void HideHighlight();
    void ShowGuideTextBox(const std::string& textID, float anchorY, bool isNextButtonActive, bool isFinishButtonActive);
    void HideGuideTextBox();
    void StartWaitingTouch();
    void OnTouchPanelClicked();

private:
    // The hub's toast stands clear of a pointed or highlighted target (`on`) or lets it go.
    void KeepToastClearOf(const std::weak_ptr<Engine::SceneObject>& target, bool on);
    GuidePlayer* player_ = nullptr;
    bool _isShowing = false;
    std::weak_ptr<Engine::SceneObject> _pointedTarget;
    Engine::Vector3 _pointedTargetOffset{};
    Engine::Vector3 _pointerEuler{};  // the hand's turn about its tip
    std::weak_ptr<Engine::SceneObject> _highlightTarget;
    bool _isPendingTouch = false;
    bool _isTouchReceived = false;
    bool _failed = false;  // its showing threw: left out for the rest of the scene
    std::weak_ptr<Engine::SceneObject> _guideCtrl;
};

class GuideHost;

class GuidePlayer {
public:
    virtual ~GuidePlayer() = default;
    // The guide id: the guide's simple class name, as "WorldMapGuide".
    virtual std::string GetTutorialID() const = 0;
    // The guide's class name (the id unless a guide says otherwise).
    virtual std::string ClassName() const { return GetTutorialID(); }
    std::string ToString() const { return ClassName() + "." + GetTutorialID(); }
    // The guide's steps, in order.
    virtual std::vector<std::unique_ptr<GuideStep>> CreateSteps() = 0;
    virtual bool IsPlayerReady() = 0;
    virtual bool IsPlayerFinished() = 0;

    void SetHost(GuideHost& host) { host_ = &host; }
    void Init(GuideHost& host, Engine::SceneObject& ctrlParent);
    void Deinit();
    bool IsShowingAnyStep() const;
    bool IsPrevStepDone(const GuideStep& step) const;
    bool IsGuideActive();
    bool IsGuideFinished();
    virtual void TickStep(bool tryTurnOn);
    GuideHost* Host() const { return host_; }
    const GuideEnv& Env() const;
    std::size_t StepCount() const { return _steps.size(); }
    GuideStep& Step(std::size_t i) const { return *_steps.at(i); }

private:
    GuideHost* host_ = nullptr;
    std::vector<std::unique_ptr<GuideStep>> _steps;
};

class GuideHost final : public Engine::Behaviour,
                        public Tutorial::IGuideHost,
                        public UI::IAccountLevelUpCheckable,
                        public UI::IBackButtonBlockableObject {
public:
    using Factory = std::function<std::unique_ptr<GuidePlayer>()>;
    // The registered guide classes, in registration order (the later shows first).
    static std::vector<Factory>& Players();

    GuideHost() = default;
    GuideHost(const GuideHost& o) : Engine::Behaviour(o), GuideControlPanel(o.GuideControlPanel) {}
    ~GuideHost() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GuideHost>(*this); }

    Engine::ObjectRef GuideControlPanel;  // the parent of every guide control

    void SetEnv(GuideEnv env) { env_ = std::move(env); }
    const GuideEnv& Env() const { return env_; }
    // The set-up: every guide not finished yet goes live with its controls, in place of the
    // guides live before.
    void SetUp(std::vector<std::unique_ptr<GuidePlayer>> guides);
    void Start() override;
    void Tick() override;
    bool IsPlayingGuideExists() const override;
    bool IsPossibleAccountLevelUp() override { return !IsPlayingGuideExists(); }
    bool IsBlockingBackButton() const override { return IsPlayingGuideExists(); }
    std::size_t LiveGuideCount() const { return _guidePlayers.size(); }
    // The step on screen (at most one shows at a time); none while no guide shows.
    GuideStep* ShowingStep() const;

private:
    GuideEnv env_;
    bool setUp_ = false;
    std::vector<std::unique_ptr<GuidePlayer>> _guidePlayers;
};

}  // namespace ZR::Guide
