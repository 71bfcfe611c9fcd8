/*
 * Implements the waiting steps on one polling loop: Proceed prepares a section and tests it at
 * once, then Update repeats Step each frame until it answers true. Window sections look up their
 * target below a stack and act through OnOpened, either proceeding or hooking the window's close
 * event. The others poll the tab bar, the story player, a countdown or the battle screen. Init
 * must precede Proceed, because the Step methods use toolkit_ without checking it.
 */
#include "game/tutorial/WaitSections.h"

#include <type_traits>

#include "game/meta/TimeService.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MenuUI.h"

namespace ZR::Tutorial {

// A state that is already reached makes the section proceed inside this call, nested in the
// hand-over of the section before it.
void PollingSection::Proceed() {
    waiting_ = true;
    Begin();
    if (Step()) waiting_ = false;
}

void PollingSection::Update() {
    if (!waiting_ || !toolkit_) return;
    if (Step()) waiting_ = false;
}

// Null has two meanings here: with failed set the section has aborted, without it the window is
// absent or still animating and is looked for again next frame.
template <class Window>
Window* WaitUIOpenSectionOf<Window>::OpenedWindow(bool& failed) {
    failed = false;
    Engine::SceneObject* stack = FindByPath(toolkit_->GetUIRoot(), UIStackPath);
    if (!stack) {
        failed = true;
        TriggerAbortedEvent(kMissingObjectReason + UIStackPath);
        return nullptr;
    }
    Engine::SceneObject* target = FindByPath(stack, TargetUIName);
    if (!target) return nullptr;
    auto* window = target->GetComponent<Window>();
    if (!window) {
        failed = true;
        const char* kind = std::is_same_v<Window, UI::MenuUI> ? "MenuUI" : "ModalUI";
        TriggerAbortedEvent(std::string("Cannot find ") + kind + " component. Check below path.\n" + UIStackPath);
        return nullptr;
    }
    return window->IsPlayingOpeningAnimation ? nullptr : window;
}

template <class Window>
bool WaitUIOpenSectionOf<Window>::Step() {
    bool failed = false;
    Window* window = OpenedWindow(failed);
    // Answering true ends the polling; otherwise the same abort would be raised again each frame.
    if (failed) return true;
    if (!window) return false;
    OnOpened(*window);
    return true;
}

// The template's members are defined in this file, so both window kinds are instantiated here for
// the sections that derive from them elsewhere.
template class WaitUIOpenSectionOf<UI::MenuUI>;
template class WaitUIOpenSectionOf<UI::ModalUI>;

void WaitModalUICloseSection::OnOpened(UI::ModalUI& modal) {
    std::weak_ptr<WaitModalUICloseSection*> weak = self_;
    modal.OnClose.AddListener([weak] {
        if (const auto self = weak.lock()) (*self)->TriggerProceedNextTutorialSectionEvent();
    });
}

void CloseMenuUISection::Init(ITutorialToolkit& toolkit) {
    WaitUIOpenSectionOf<UI::MenuUI>::Init(toolkit);
    InitSelectors(*this, TargetSelectors, toolkit);
    // Added after the base Init, which clears this event's listeners and would drop it.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        shown_ = false;
        SetSelectorsActive(*this, TargetSelectors, false);
    });
}

void CloseMenuUISection::Proceed() {
    shown_ = armed_ = false;
    // An activation that fails has ended the chapter: nothing is left to wait for.
    if (!SetSelectorsActive(*this, TargetSelectors, true)) return;
    shown_ = true;
    WaitUIOpenSectionOf<UI::MenuUI>::Proceed();
}

void CloseMenuUISection::Update() {
    WaitUIOpenSectionOf<UI::MenuUI>::Update();
    if (!shown_ || !toolkit_) return;
    // The first frame after the start only arms the touch: the press it still sees went down
    // before the section showed.
    if (!armed_) {
        armed_ = true;
        return;
    }
    // On success shown_ stays true, because the close handler needs it to proceed. A failed
    // deactivation clears it, so later touches and the menu's close are ignored.
    if (toolkit_->PrimaryPointerWentDown() && !SetSelectorsActive(*this, TargetSelectors, false)) shown_ = false;
}

void CloseMenuUISection::OnOpened(UI::MenuUI& menu) {
    std::weak_ptr<CloseMenuUISection*> weak = self_;
    menu.OnClose.AddListener([weak] {
        const auto self = weak.lock();
        // The handler stays on the menu: once the section has proceeded, a later close of the
        // same menu must not proceed it again and start the next section out of turn.
        if (self && (*self)->shown_) (*self)->TriggerProceedNextTutorialSectionEvent();
    });
}

bool WaitMainTabSelectedSection::Step() {
    UI::IMainTabBar* tabs = toolkit_->GetMainTabToggleBar();
    if (!tabs || tabs->GetSelectedIndex() != UI::MainTabIndex::MAIN) return false;
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

// With WaitingTime 1.0 and frames of 0.4 s, Proceed leaves 1.0, then 0.6 and 0.2 remain, and the
// third frame reaches -0.2 and proceeds. A time of 0 proceeds within Proceed.
bool WaitSection::Step() {
    // The frame of Proceed counts nothing; every later frame counts its real time.
    if (first_) {
        first_ = false;
        if (left_ > 0) return false;
    } else {
        left_ -= toolkit_->GetUnscaledDeltaTime();
    }
    if (left_ > 0) return false;
    // Begin resets left_ but not first_, so it is rearmed here for the next run.
    first_ = true;
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

bool WaitStoryStartSection::Step() {
    UI::IStoryPlayer* stories = toolkit_->GetStoryPlayer();
    if (!stories || !stories->IsBusy()) return false;
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

bool WaitStoryFinishSection::Step() {
    UI::IStoryPlayer* stories = toolkit_->GetStoryPlayer();
    // Without a story player the story counts as finished, whereas the start section above keeps
    // waiting.
    if (stories && stories->IsBusy()) return false;
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

PauseUntilBattleStartSection::~PauseUntilBattleStartSection() {
    // A chapter that ends while the game is paused here gives the game its rate back.
    if (paused_ && toolkit_)
        if (Meta::ITimeService* time = toolkit_->GetTimeService()) time->SetTimeRate(gameSpeed_);
}

void PauseUntilBattleStartSection::Show(const Engine::ObjectRef& panel, bool on) {
    if (gameObject())
        if (Engine::SceneObject* o = panel.Resolve(*gameObject())) o->SetActive(on);
}

void PauseUntilBattleStartSection::Init(ITutorialToolkit& toolkit) {
    PollingSection::Init(toolkit);
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void PauseUntilBattleStartSection::Begin() {
    Show(FirstSection, true);
    Show(SecondSection, false);
    delayLeft_ = -1;
}

bool PauseUntilBattleStartSection::Step() {
    if (delayLeft_ < 0) {
        if (!toolkit_->IsFieldBattleScreenVisible()) return false;
        delayLeft_ = kDelay;
        return false;
    }
    delayLeft_ -= toolkit_->GetUnscaledDeltaTime();
    if (delayLeft_ > 0) return false;
    if (Meta::ITimeService* time = toolkit_->GetTimeService()) {
        // The rate is read before it is set to 0, so the button or the destructor can restore it.
        // Without a time service paused_ stays false and the panels still switch.
        gameSpeed_ = time->GetTimeRate();
        time->SetTimeRate(0);
        paused_ = true;
    }
    Show(FirstSection, false);
    Show(SecondSection, true);
    // Ends the polling without proceeding; the click on the button does that.
    return true;
}

void PauseUntilBattleStartSection::OnClickNextButton() {
    if (paused_ && toolkit_)
        if (Meta::ITimeService* time = toolkit_->GetTimeService()) time->SetTimeRate(gameSpeed_);
    // Cleared so that the destructor does not set the saved rate again over one chosen later.
    paused_ = false;
    TriggerProceedNextTutorialSectionEvent();
}

}  // namespace ZR::Tutorial
