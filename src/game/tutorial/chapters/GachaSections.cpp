/*
 * Runs the guided train pulls in two stages: Init hooks presses to handlers, and Proceed, or Begin
 * and Step where a section has to poll, finds the live screen by path and acts on it. A section
 * goes on by raising its proceed event, from a press, a reward reply or a closing popup, while a
 * failed lookup aborts it. Replies and popup closes can come after a section is gone, so those
 * callbacks hold a weak handle to self_ and ask Running before they touch anything.
 */
#include "game/tutorial/chapters/GachaSections.h"

#include "game/protocol/FuncRes.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldEvents.h"

namespace ZR::Tutorial {

namespace {

using UI::Village::TrainStation::TrainStation;

// A missing toolkit or hub counts as not shown, so the Steps that ask keep polling instead of
// aborting.
bool StationShown(ITutorialToolkit* toolkit) {
    UI::UIBattle* hub = toolkit ? toolkit->GetBattleSceneUI() : nullptr;
    return hub && hub->IsWindowOfTypeVisible<TrainStation>();
}

// Resolves the reference against the section's own object; a null section or an unresolved
// reference does nothing.
void ShowAt(const Engine::SceneObject* self, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = self ? ref.Resolve(*self) : nullptr) o->SetActive(on);
}

}  // namespace

namespace Tut021 {

// The waiting flag goes up again here, so a section that is run anew ignores Next until Step has
// seen the station.
void AboutFriendGachaSection::Init(ITutorialToolkit& toolkit) {
    PollingSection::Init(toolkit);
    waitingFriendTrain_ = true;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

// False asks for another poll, true ends polling. After an abort waitingFriendTrain_ stays set, so
// Next remains dead; a station without a board still clears it.
bool AboutFriendGachaSection::Step() {
    if (!StationShown(toolkit_)) return false;
    auto* station = GetComponent<TrainStation>(kStationPath);
    if (!station) return true;  // aborted
    if (auto* board = station->GetTrainBoard()) board->OnClickTrainButton(kFriendTrain);
    waitingFriendTrain_ = false;
    return true;
}

// The hook stays on the control after the section has gone on, so a press on a hidden section must
// be dropped here.
void AboutFriendGachaSection::OnClickNextButton() {
    if (waitingFriendTrain_ || !gameObject() || !gameObject()->activeSelf()) return;
    TriggerProceedNextTutorialSectionEvent();
}

// The report hangs on the section's own proceed event, so a section that does not go on reports
// nothing.
void DoGachaSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (toolkit_)
            toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{kTutorialID});
    });
}

}  // namespace Tut021

namespace Tut022 {

// ---- the page about the pickup train ----

void AboutPickupGachaSection::Init(ITutorialToolkit& toolkit) {
    // Without a pointer Init returns quietly; Step looks it up again and aborts then.
    PollingSection::Init(toolkit);
    auto* p = gameObject() ? TargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*gameObject()) : nullptr;
    if (!p) return;
    p->Init(toolkit);
    // Clearing first leaves one handler after a repeated Init; with two, one press would go on
    // twice.
    p->TargetClickedEvent.RemoveAllListeners();
    p->TargetClickedEvent.AddListener([this, p](const void*) {
        // The pointer is finished with before the event, whose listeners may start the next
        // section at once.
        p->PutBack();
        p->Deactivate();
        TriggerProceedNextTutorialSectionEvent();
    });
    p->Deactivate();
}

void AboutPickupGachaSection::Show(const Engine::ObjectRef& page, bool on) { ShowAt(gameObject(), page, on); }

// Sets both pages, so nothing left from the template or an earlier run shows through.
void AboutPickupGachaSection::Begin() {
    Show(SubsectionA, true);
    Show(SubsectionB, false);
}

// Past the station test every path returns true: a failed lookup has already aborted, and another
// poll would only raise the abort again.
bool AboutPickupGachaSection::Step() {
    if (!StationShown(toolkit_)) return false;
    auto* station = GetComponent<TrainStation>(kStationPath);
    if (!station) return true;  // aborted
    if (auto* board = station->GetTrainBoard()) board->OnClickTrainButton(kPickupTrain);
    auto* icon = GetComponent<UI::ButtonComponents::BaseButton>(kPickupIconPath);
    if (!icon) return true;  // aborted
    auto* pointer =
        gameObject() ? TargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*gameObject()) : nullptr;
    if (!pointer) {
        TriggerAbortedEvent("Failed to find TargetPointer component.\n");
        return true;
    }
    // The pages swap only once icon and pointer are both found, so those aborts leave page A as it
    // was.
    Show(SubsectionA, false);
    Show(SubsectionB, true);
    pointer->SetTarget(icon->gameObject());
    // Activate reports failure by throwing; caught here, it becomes an abort with the pointer's
    // own message and does not escape into the polling.
    try {
        pointer->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
    return true;
}

// ---- the pickup ticket ----

void GivePickupGachaTicketSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    asked_ = false;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void GivePickupGachaTicketSection::Show(const Engine::ObjectRef& page, bool on) { ShowAt(gameObject(), page, on); }

// Both pages go off first, so the skip below flashes neither. Without a world the gift counts as
// not taken and page A shows.
void GivePickupGachaTicketSection::Proceed() {
    Show(SubsectionA, false);
    Show(SubsectionB, false);
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (world && World::IsOneTimeRewardTaken(*world, kOneTimeRewardID)) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    Show(SubsectionA, true);
}

// asked_ goes up before the request, so a second press while the reply is out cannot ask twice. It
// stays up after a refusal, which aborts the section.
void GivePickupGachaTicketSection::OnClickNextButton() {
    if (asked_ || !gameObject() || !gameObject()->activeSelf()) return;
    asked_ = true;
    Show(SubsectionA, false);
    Show(SubsectionB, true);
    std::weak_ptr<GivePickupGachaTicketSection*> weak = self_;
    ReceiveOneTimeReward(kOneTimeRewardID, [weak](const ZR::Res::FuncResWithAddValuRes& res) {
        GivePickupGachaTicketSection* self = Running(weak);
        if (!self) return;
        // Page B waits for the reply only: over the reward popup it would take its presses.
        self->Show(self->SubsectionB, false);
        if (!res.IsOK()) {
            self->TriggerAbortedEvent(std::string(kRewardRefusedReason) + kOneTimeRewardID);
            return;
        }
        // The popup may outlive the section as well, so its callback goes through the weak handle
        // again.
        self->toolkit_->OpenRewardPopup(res.addValuResults, [weak] {
            if (GivePickupGachaTicketSection* s = Running(weak)) s->TriggerProceedNextTutorialSectionEvent();
        });
    });
}

// ---- the pickup target popup ----

void SelectPickupTargetUnitSection::Proceed() {
    // Popup and close button are both found before anything is changed, so an abort here leaves
    // the modal background working.
    auto* popup = GetComponent<UI::Village::TrainStation::TrainStationUnitSelectPopup>(kSelectPopupPath);
    if (!popup) return;  // aborted
    auto* close = GetComponent<UI::ButtonComponents::BaseButton>(kSelectCloseButtonPath);
    if (!close) return;  // aborted
    UI::UIBattle* hub = toolkit_ ? toolkit_->GetBattleSceneUI() : nullptr;
    if (Engine::SceneObject* bg = hub ? hub->GetModalBackground() : nullptr)
        if (auto* touch = bg->GetComponent<UI::ModalBG>()) {
            // Only the component is switched off, not the background object. background_ is kept
            // only when there was one to switch off, which tells RestoreBackground whether it has
            // work.
            touch->enabled = false;
            background_ = bg->Weak();
        }
    if (Engine::SceneObject* panel = close->TouchPanel.Resolve(*close->gameObject())) panel->SetActive(false);
    std::weak_ptr<SelectPickupTargetUnitSection*> weak = self_;
    popup->OnClose.AddListener([weak] {
        if (SelectPickupTargetUnitSection* s = Running(weak)) {
            s->RestoreBackground();
            s->TriggerProceedNextTutorialSectionEvent();
        }
    });
}

// Runs on the popup's close and again from OnChapterEnding; the reset makes the second call do
// nothing.
void SelectPickupTargetUnitSection::RestoreBackground() {
    if (const auto bg = background_.lock())
        if (auto* touch = bg->GetComponent<UI::ModalBG>()) touch->enabled = true;
    background_.reset();
}

// ---- the page after the pull ----

void AboutGachaResultSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    shown_ = false;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void AboutGachaResultSection::Proceed() {
    ShowAt(gameObject(), Section, true);
    shown_ = true;
}

// shown_ is up only between Proceed and the first press. Dropping it at once keeps a double press
// from opening the popup twice.
void AboutGachaResultSection::OnClickNextButton() {
    if (!shown_ || !gameObject() || !gameObject()->activeSelf()) return;
    shown_ = false;
    ShowAt(gameObject(), Section, false);
    auto* screen = GetComponent<UI::Village::TrainStation::TrainStationGachaAnimationScreen>(kGachaScreenPath);
    if (!screen) return;  // aborted
    UI::ModalUI* popup = screen->OpenGachaRewardPopup();
    // With no popup there is no close to wait for, so the section has to go on here.
    if (!popup) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    std::weak_ptr<AboutGachaResultSection*> weak = self_;
    popup->OnClose.AddListener([weak] {
        if (AboutGachaResultSection* s = Running(weak)) s->TriggerProceedNextTutorialSectionEvent();
    });
}

}  // namespace Tut022

}  // namespace ZR::Tutorial
