#include "game/tutorial/GuideHost.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/base/Log.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace ZR::Guide {

namespace {

void Show(Engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Puts `object`'s pivot on `target`'s (plus the offset) on the screen, as the rects lay them
// out: a rect's own position is laid out again from its anchors.
void PlaceAt(Engine::SceneObject& object, const Engine::SceneObject& target, Engine::Vector3 offset = {}) {
    const Engine::Vector2 at = UI::Place::PivotPoint(target);
    UI::Place::SetPivotPoint(object, {at.x + offset.x, at.y + offset.y});
}

// Lays the highlight around the target: its rect takes the target's size with a small margin
// (in the highlight's parent's units) and its middle the target's middle, so that the tint
// frames the control it points at and nothing beside it. Only placed, one highlight of one size
// would leave a large control half outside its frame and frame a small one's neighbours too.
void FitAround(Engine::SceneObject& light, const Engine::SceneObject& target) {
    // A thin frame: a control at a window's top edge (the assault lobby's debuff button) keeps
    // its frame off the top bar's counts above the window.
    constexpr float kMargin = 5;
    auto* rect = light.GetComponent<Engine::RectTransform>();
    const auto* targetRect = target.GetComponent<Engine::RectTransform>();
    const auto* parentRect =
        light.parent() != nullptr ? light.parent()->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr || targetRect == nullptr || parentRect == nullptr || rect->anchorMin.x != rect->anchorMax.x ||
        rect->anchorMin.y != rect->anchorMax.y) {
        PlaceAt(light, target);
        return;
    }
    Engine::Vector2 c[4];
    UI::Place::Corners(*targetRect, c);
    const Engine::Vector2 a = UI::Place::ToLocal(*parentRect, c[0]), b = UI::Place::ToLocal(*parentRect, c[2]);
    rect->sizeDelta = {std::fabs(b.x - a.x) + 2 * kMargin, std::fabs(b.y - a.y) + 2 * kMargin};
    // The pivot goes where it lies in the target's rect: the middles meet.
    const Engine::Vector2 at{c[0].x + (c[2].x - c[0].x) * rect->pivot.x, c[0].y + (c[2].y - c[0].y) * rect->pivot.y};
    UI::Place::SetPivotPoint(light, at);
}

// Places the hand as a turn about its tip would: the template's pivot is the fingertip, put on
// the target, and the hand turns about it by the angle about the axis out of the screen (degrees,
// counter-clockwise). The picture itself is not turned: its middle goes where the turn takes it,
// so a hand that hangs below its tip at 0 lies to the lower right at 45 and to the upper right at
// 135, beside the control it points at and clear of its label. The interface draws every picture
// unturned (a rect transform has no rotation), so a rotation set on the hand would show nothing:
// the turn shows in where the hand lies.
void PlaceHand(Engine::SceneObject& hand, const Engine::SceneObject& target, Engine::Vector3 euler,
               Engine::Vector3 offset) {
    Engine::Vector3 turned = offset;
    if (const auto* rect = hand.GetComponent<Engine::RectTransform>(); rect && euler.z != 0) {
        Engine::Vector2 c[4];
        UI::Place::Corners(*rect, c);
        const Engine::Vector2 tip = UI::Place::PivotPoint(hand);
        // The picture's centre as seen from the tip, before and after the turn.
        const float dx = (c[0].x + c[2].x) / 2 - tip.x, dy = (c[0].y + c[2].y) / 2 - tip.y;
        const float a = euler.z * 3.14159265f / 180;
        const float tx = dx * std::cos(a) - dy * std::sin(a), ty = dx * std::sin(a) + dy * std::cos(a);
        turned.x += tx - dx;
        turned.y += ty - dy;
    }
    PlaceAt(hand, target, turned);
}

// The click listeners of a button of the interface framework, or of a plain button.
Engine::UIEvent<>* ClickEventOf(Engine::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* b = o->GetComponent<UI::ButtonComponents::BaseButton>()) return &b->onClick;
    if (auto* b = o->GetComponent<Engine::Button>()) return &b->onClick;
    return nullptr;
}

}  // namespace

// ---- steps ----

GuideStep::~GuideStep() = default;

void GuideStep::Init(GuidePlayer& player, Engine::SceneObject& ctrlParent) {
    player_ = &player;
    const GuideEnv& env = player.Env();
    Engine::SceneObject* control = env.takeControl ? env.takeControl(ctrlParent) : nullptr;
    if (!control) return;
    control->SetActive(true);
    control->SetName(player.ToString() + "_" + GetStepID());
    _guideCtrl = control->Weak();
}

void GuideStep::Deinit() {
    if (Engine::SceneObject* control = ControlObject(); control && player_ && player_->Env().returnControl)
        player_->Env().returnControl(*control);
    _guideCtrl.reset();
}

GuideControl* GuideStep::GuideCtrl() const {
    Engine::SceneObject* o = ControlObject();
    return o ? o->GetComponent<GuideControl>() : nullptr;
}

Engine::SceneObject* GuideStep::UIRoot() const { return player_ ? player_->Env().uiRoot : nullptr; }

bool GuideStep::IsReadyToShowGuide() {
    if (_failed || !player_ || !player_->IsGuideActive()) return false;
    World::WorldFacade* world = player_->Env().world;
    if (!world || world->IsTutoGuideStepDone(player_->GetTutorialID(), GetStepID())) return false;
    if (!player_->IsPrevStepDone(*this)) return false;
    if (!IsStepReady()) return false;
    return !(_isPendingTouch && _isTouchReceived);
}

void GuideStep::TickStep(bool tryTurnOn) {
    if (tryTurnOn && !_isShowing && IsReadyToShowGuide()) {
        _isShowing = true;
        try {
            ShowGuide();
        } catch (const std::exception& e) {
            // Nothing the player could act on is on screen: the step does not count as showing
            // (it would block the back key, chapters and level-ups) and is left out for the rest
            // of the scene, unrecorded.
            ZR::Log::Warning("guide step " + GetStepID() + " did not show: " + e.what());
            _isShowing = false;
            _failed = true;
            try {
                HideGuide();
            } catch (const std::exception&) {
            }
        }
    } else if (_isShowing && !IsReadyToShowGuide()) {
        _isShowing = false;
        try {
            HideGuide();
            if (World::WorldFacade* world = player_->Env().world) world->SetGuideStepDoneCallPre(player_->GetTutorialID(), GetStepID());
        } catch (const std::exception& e) {
            // Not recorded: the step shows again when its condition holds again.
            ZR::Log::Warning("guide step " + GetStepID() + " did not hide: " + e.what());
        }
    }
    if (!_isShowing) return;
    GuideControl* ctrl = GuideCtrl();
    if (!ctrl) return;
    if (auto target = _pointedTarget.lock())
        if (Engine::SceneObject* hand = ctrl->Part(ctrl->Pointer))
            PlaceHand(*hand, *target, _pointerEuler, _pointedTargetOffset);
    if (auto target = _highlightTarget.lock())
        if (Engine::SceneObject* light = ctrl->Part(ctrl->Highlight)) FitAround(*light, *target);
}

// A toast shown over the pointed control would hide the very control the step waits for: the
// toast stands clear of it while it is pointed at.
void GuideStep::KeepToastClearOf(const std::weak_ptr<Engine::SceneObject>& target, bool on) {
    auto part = target.lock();
    UI::ToastMessage* toast = part && player_ && player_->Env().hub ? player_->Env().hub->GetToastMessage() : nullptr;
    if (!toast) return;
    if (on) toast->StandClearOf(*part);
    else toast->LetGoOf(*part);
}

void GuideStep::ShowPointer(Engine::SceneObject& target, Engine::Vector3 euler, Engine::Vector3 offset) {
    GuideControl* ctrl = GuideCtrl();
    Engine::SceneObject* hand = ctrl ? ctrl->Part(ctrl->Pointer) : nullptr;
    if (!hand) return;
    hand->SetActive(true);
    _pointerEuler = euler;
    Engine::ParamAnimator* animator = hand->GetComponentInChildren<Engine::ParamAnimator>(true);
    if (!animator)
        if (auto* authored = hand->GetComponentInChildren<Engine::Animator>(true)) animator = &UI::AnimatorOn(*authored->gameObject());
    if (animator) animator->SetTrigger("Touch");
    PlaceHand(*hand, target, euler, offset);
    KeepToastClearOf(_pointedTarget, false);
    _pointedTarget = target.Weak();
    _pointedTargetOffset = offset;
    KeepToastClearOf(_pointedTarget, true);
}

void GuideStep::HidePointer() {
    GuideControl* ctrl = GuideCtrl();
    Show(ctrl ? ctrl->Part(ctrl->Pointer) : nullptr, false);
    KeepToastClearOf(_pointedTarget, false);
    _pointedTarget.reset();
}

void GuideStep::ShowHighlight(Engine::SceneObject& target) {
    GuideControl* ctrl = GuideCtrl();
    Engine::SceneObject* light = ctrl ? ctrl->Part(ctrl->Highlight) : nullptr;
    if (!light) return;
    light->SetActive(true);
    FitAround(*light, target);
    KeepToastClearOf(_highlightTarget, false);
    _highlightTarget = target.Weak();
    KeepToastClearOf(_highlightTarget, true);
}

void GuideStep::HideHighlight() {
    GuideControl* ctrl = GuideCtrl();
    Show(ctrl ? ctrl->Part(ctrl->Highlight) : nullptr, false);
    KeepToastClearOf(_highlightTarget, false);
    _highlightTarget.reset();
}

void GuideStep::ShowGuideTextBox(const std::string& textID, float anchorY, bool isNextButtonActive, bool isFinishButtonActive) {
    GuideControl* ctrl = GuideCtrl();
    Engine::SceneObject* boxObject = ctrl ? ctrl->Part(ctrl->GuideTextBox) : nullptr;
    if (!boxObject) return;
    auto* textBox = boxObject->GetComponent<GuideTextBox>();
    boxObject->SetActive(true);
    if (!textBox) return;
    const GuideEnv& env = player_->Env();
    if (auto* label = textBox->Text.ResolveComponent<Engine::Text>(*boxObject)) label->text = env.text ? env.text(textID) : textID;
    if (auto* rect = boxObject->GetComponent<Engine::RectTransform>()) {
        rect->anchorMin = {0.5f, anchorY};
        rect->anchorMax = {0.5f, anchorY};
        rect->anchoredPosition = {0, 0};
    }
    for (const auto& [ref, active] : {std::pair{&textBox->NextButton, isNextButtonActive}, std::pair{&textBox->FinishButton, isFinishButtonActive}}) {
        Engine::SceneObject* button = ref->Resolve(*boxObject);
        Show(button, active);
        if (!active) continue;
        if (Engine::UIEvent<>* click = ClickEventOf(button)) {
            click->RemoveAllListeners();
            click->AddListener([this, click] {
                click->RemoveAllListeners();
                OnTouchPanelClicked();
            });
        }
    }
    // A box laid out by its template fits what it now shows: the text, and a button only where
    // the step shows one.
    Engine::RebuildLayout(*boxObject);
}

void GuideStep::HideGuideTextBox() {
    GuideControl* ctrl = GuideCtrl();
    Show(ctrl ? ctrl->Part(ctrl->GuideTextBox) : nullptr, false);
}

void GuideStep::StartWaitingTouch() {
    if (_isPendingTouch) return;
    _isPendingTouch = true;
    GuideControl* ctrl = GuideCtrl();
    Engine::SceneObject* panel = ctrl ? ctrl->Part(ctrl->TouchPanel) : nullptr;
    auto* touch = panel ? panel->GetComponent<UI::TouchPanel>() : nullptr;
    if (!touch) return;
    touch->PointerClickEvent.RemoveAllListeners();
    panel->SetActive(true);
    touch->PointerClickEvent.AddListener([this](Engine::PointerEventData&) { OnTouchPanelClicked(); });
}

void GuideStep::OnTouchPanelClicked() {
    GuideControl* ctrl = GuideCtrl();
    Engine::SceneObject* panel = ctrl ? ctrl->Part(ctrl->TouchPanel) : nullptr;
    if (auto* touch = panel ? panel->GetComponent<UI::TouchPanel>() : nullptr) touch->PointerClickEvent.RemoveAllListeners();
    Show(panel, false);
    _isTouchReceived = true;
}

// ---- guides ----

const GuideEnv& GuidePlayer::Env() const {
    static const GuideEnv none;
    return host_ ? host_->Env() : none;
}

void GuidePlayer::Init(GuideHost& host, Engine::SceneObject& ctrlParent) {
    host_ = &host;
    _steps.clear();
    for (auto& step : CreateSteps()) {
        step->Init(*this, ctrlParent);
        _steps.push_back(std::move(step));
    }
}

void GuidePlayer::Deinit() {
    for (auto& step : _steps) step->Deinit();
    _steps.clear();
}

bool GuidePlayer::IsShowingAnyStep() const {
    return std::any_of(_steps.begin(), _steps.end(), [](const auto& s) { return s->IsShowing(); });
}

bool GuidePlayer::IsPrevStepDone(const GuideStep& step) const {
    const auto it = std::find_if(_steps.begin(), _steps.end(), [&](const auto& s) { return s.get() == &step; });
    if (it == _steps.end() || it == _steps.begin()) return true;
    World::WorldFacade* world = Env().world;
    return world && world->IsTutoGuideStepDone(GetTutorialID(), (*(it - 1))->GetStepID());
}

bool GuidePlayer::IsGuideActive() {
    World::WorldFacade* world = Env().world;
    return world && !world->IsTutoGuideFinished(GetTutorialID()) && IsPlayerReady();
}

bool GuidePlayer::IsGuideFinished() {
    World::WorldFacade* world = Env().world;
    return (world && world->IsTutoGuideFinished(GetTutorialID())) || IsPlayerFinished();
}

void GuidePlayer::TickStep(bool tryTurnOn) {
    for (auto& step : _steps) step->TickStep(tryTurnOn);
}

// ---- the host ----

std::vector<GuideHost::Factory>& GuideHost::Players() {
    static std::vector<Factory> players;
    return players;
}

GuideHost::~GuideHost() {
    for (auto& guide : _guidePlayers) guide->Deinit();
}

void GuideHost::SetUp(std::vector<std::unique_ptr<GuidePlayer>> guides) {
    setUp_ = true;
    // A second set-up replaces the live guides (their controls go back to the pool).
    for (auto& guide : _guidePlayers) guide->Deinit();
    _guidePlayers.clear();
    Engine::SceneObject* panel = gameObject() ? GuideControlPanel.Resolve(*gameObject()) : nullptr;
    if (!panel) panel = gameObject();
    for (auto& guide : guides) {
        if (!guide) continue;
        guide->SetHost(*this);  // its finished test reads the host's services
        if (guide->IsGuideFinished()) continue;
        guide->Init(*this, *panel);
        _guidePlayers.push_back(std::move(guide));
    }
    // The pump drives the host.
    enabled = false;
}

void GuideHost::Start() {
    if (setUp_) return;
    std::vector<std::unique_ptr<GuidePlayer>> guides;
    for (const Factory& make : Players()) guides.push_back(make());
    SetUp(std::move(guides));
}

bool GuideHost::IsPlayingGuideExists() const {
    return std::any_of(_guidePlayers.begin(), _guidePlayers.end(), [](const auto& g) { return g->IsShowingAnyStep(); });
}

GuideStep* GuideHost::ShowingStep() const {
    for (const auto& guide : _guidePlayers)
        for (std::size_t i = 0; i < guide->StepCount(); ++i)
            if (guide->Step(i).IsShowing()) return &guide->Step(i);
    return nullptr;
}

void GuideHost::Tick() {
    // The pump switches the host's own frame callbacks off, maybe before its start ran.
    if (!setUp_) Start();
    std::vector<GuidePlayer*> finished;
    for (auto& guide : _guidePlayers)
        if (guide->IsGuideFinished()) finished.push_back(guide.get());
    for (GuidePlayer* guide : finished) {
        const std::string id = guide->GetTutorialID();
        guide->Deinit();
        std::erase_if(_guidePlayers, [guide](const auto& g) { return g.get() == guide; });
        if (env_.world) env_.world->SetGuideFinishedCallPre(id);
    }
    if (env_.tutorialStarted && env_.tutorialStarted()) return;
    // Steps neither show, hide nor follow their targets while the map moves on or animates.
    if (env_.progressMapBusy && env_.progressMapBusy()) return;
    bool tryTurnOn = !IsPlayingGuideExists();
    for (auto it = _guidePlayers.rbegin(); it != _guidePlayers.rend(); ++it) {
        (*it)->TickStep(tryTurnOn);
        if ((*it)->IsShowingAnyStep()) tryTurnOn = false;
    }
}

}  // namespace ZR::Guide
