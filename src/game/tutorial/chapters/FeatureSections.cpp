/*
 * Steps of three chapters that lead the player through the mailbox, the train station's gacha and
 * the friend list. A section starts in Proceed or Begin, finds its screen objects by path or
 * reference, and hands over by triggering the proceed event, either from a press or from a polled
 * Step. Screen objects kept between calls are held weakly, because the screens can destroy them
 * while a section waits. Pointers are wired in Init and stay inactive until their target is known.
 * A lookup that fails aborts the section, and the code then returns without handing over.
 */
#include "game/tutorial/chapters/FeatureSections.h"

#include <algorithm>

#include "game/protocol/FuncRes.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/social/FriendMenu.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"
#include "game/ui/village/TrainStationGacha.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldEvents.h"
#include "platform/engine/ParamAnimator.h"

namespace ZR::Tutorial {

namespace Tut002 {

void ShowMailBoxSection::Proceed() {
    Engine::SceneObject* panel = FindGameObject(kMailPanelPath);
    if (!panel) return;  // aborted
    // The panel is switched on before the base class proceeds, so whatever the base section does
    // next finds it active.
    panel->SetActive(true);
    M3TutorialSection::Proceed();
}

ZR::Tutorial::ClickableTargetPointer* SelectFirstMailSection::Pointer() const {
    return gameObject() ? ClickableTargetPointer.ResolveComponent<ZR::Tutorial::ClickableTargetPointer>(*gameObject())
                        : nullptr;
}

// Old listeners are dropped before the new one is added, so a repeated Init does not make one
// click proceed twice. The pointer ends inactive here; Proceed activates it once the mail's button
// is set as its target.
void SelectFirstMailSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    if (auto* p = Pointer()) {
        p->Init(toolkit);
        p->TargetClickedEvent.RemoveAllListeners();
        p->TargetClickedEvent.AddListener([this](const void*) {
            if (auto* q = Pointer()) q->Deactivate();
            TriggerProceedNextTutorialSectionEvent();
        });
        p->Deactivate();
    }
}

// Walks the rows in list order and returns the first with the wanted sender type. Null stands for
// a missing mailbox, a missing list or no matching mail.
Engine::SceneObject* SelectFirstMailSection::GetFirstMail() {
    auto* box = GetComponent<UI::Mailbox::Mailbox>(kMailboxPath);
    if (!box) return nullptr;
    Engine::SceneObject* listObject = box->mailScrollView.Resolve(*box->gameObject());
    auto* list = listObject ? listObject->GetComponent<UI::Mailbox::MailScrollView>() : nullptr;
    if (!list) return nullptr;
    for (UI::Mailbox::MailboxRow* row : list->GetRows())
        if (row && row->gameObject() && row->GetFromType() == kSenderType) return row->gameObject();
    return nullptr;
}

void SelectFirstMailSection::Proceed() {
    using UI::ButtonComponents::BaseToggle;
    auto* toggle = GetComponent<BaseToggle>(kMailTogglePath);
    if (!toggle) return;  // aborted
    // The mail tab is selected before the rows are read, since GetFirstMail looks through the list
    // as it stands at that moment.
    toggle->SetToggleState(BaseToggle::ToggleState::Selected, false);
    Engine::SceneObject* row = GetFirstMail();
    // The row's press is its button's.
    auto* rowView = row ? row->GetComponent<UI::Mailbox::MailboxRow>() : nullptr;
    Engine::SceneObject* button = rowView ? rowView->Button.Resolve(*row) : nullptr;
    auto* manual = dynamic_cast<ManualBaseButtonTargetPointer*>(Pointer());
    if (!manual) {
        TriggerAbortedEvent("Failed to find ManualBaseButtonTargetPointer component.\n");
        return;
    }
    manual->SetTarget(button);
    try {
        // A PointerError is turned into an abort here, so it does not escape into the caller of
        // Proceed.
        manual->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
}

void ReceiveAttachmentSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    // The chapter is reported finished when this section hands over, with the section itself as
    // the sender.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (toolkit_)
            toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{kTutorialID});
    });
}

}  // namespace Tut002


namespace Tut004 {

using UI::Village::TrainStation::ETrainGachaCardAnimState;
using UI::Village::TrainStation::TrainStationGachaAnimationScreen;
using UI::Village::TrainStation::TrainStationGachaSlot;

void AboutStationSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    asked_ = false;
    if (!hooked_)
        for (const Engine::ObjectRef& button : NextButtons) {
            // A fresh flag for every button lets HookButtonOnce hook all of them; the shared
            // hooked_ then remembers that at least one succeeded, and a later Init skips the loop.
            // If none could be hooked, the next Init tries again.
            bool hooked = false;
            HookButtonOnce(button, hooked, [this] { OnClickNextButton(); });
            hooked_ = hooked_ || hooked;
        }
}

void AboutStationSection::Show(std::size_t index, bool on) {
    if (index >= Subsections.size() || !gameObject()) return;
    if (Engine::SceneObject* page = Subsections[index].Resolve(*gameObject())) page->SetActive(on);
}

// Shows one of the two pages and hides the other; an index other than 0 or 1 hides both.
void AboutStationSection::ActivateSubsection(int index) {
    Show(0, index == 0);
    Show(1, index == 1);
}

bool AboutStationSection::IsSubsectionActive(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Subsections.size() || !gameObject()) return false;
    const Engine::SceneObject* page = Subsections[static_cast<std::size_t>(index)].Resolve(*gameObject());
    return page != nullptr && page->activeSelf();
}

void AboutStationSection::Proceed() {
    asked_ = false;
    ActivateSubsection(0);
}

// The buttons of both pages share this handler, so the visible page decides what a press means.
// Page 0 leads to page 1, or straight on when the one-time reward is already taken; page 1 asks
// for the reward. The return after page 0 matters: without it the same press would find page 1
// active and ask at once.
void AboutStationSection::OnClickNextButton() {
    if (IsSubsectionActive(0)) {
        World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
        if (world && World::IsOneTimeRewardTaken(*world, kOneTimeRewardID)) {
            TriggerProceedNextTutorialSectionEvent();
            return;
        }
        ActivateSubsection(1);
        return;
    }
    if (!IsSubsectionActive(1) || asked_) return;
    // Set before the request goes out, so further presses are ignored until the answer comes. A
    // failed answer clears it again.
    asked_ = true;
    Show(0, false);
    Show(1, false);
    // The answer and the popup's closing can both arrive after this section has gone or stopped.
    // The callbacks therefore carry a weak handle and ask Running for the section, doing nothing
    // when it gives null.
    std::weak_ptr<AboutStationSection*> weak = self_;
    ReceiveOneTimeReward(kOneTimeRewardID, [weak](const ZR::Res::FuncResWithAddValuRes& res) {
        AboutStationSection* self = Running(weak);
        if (!self) return;
        if (!res.IsOK()) {
            // The page comes back, so that its Next can ask again.
            self->asked_ = false;
            self->ActivateSubsection(1);
            return;
        }
        self->toolkit_->OpenRewardPopup(res.addValuResults, [weak] {
            if (AboutStationSection* s = Running(weak)) s->TriggerProceedNextTutorialSectionEvent();
        });
    });
}

void HireUnitSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (toolkit_) toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{TutorialID});
    });
}

// The chapter's end has put the button back (OnChapterEnding); the release hook must not outlive
// the section.
UnveilUnitSection::~UnveilUnitSection() { Unhook(); }

void UnveilUnitSection::ShowHand(bool on) {
    if (!gameObject()) return;
    if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) hand->SetActive(on);
}

// Removes the release listener if the touch object still lives, then forgets both. An id of 0
// means nothing is hooked, so calling this repeatedly does no harm.
void UnveilUnitSection::Unhook() {
    if (auto touch = touch_.lock(); touch && upListener_ != 0)
        if (auto* panel = touch->GetComponent<UI::TouchPanel>()) panel->PointerUpEvent.RemoveListener(upListener_);
    upListener_ = 0;
    touch_.reset();
}

void UnveilUnitSection::PutBack() {
    Unhook();
    auto button = button_.lock();
    auto parent = parent_.lock();
    // The button moves back only if it and its old parent still exist and it is not already there.
    // The sibling index is restored after the move, because it counts among the children of the
    // new parent.
    if (button && parent && button->parent() != parent.get()) {
        MoveKeepingPlace(*button, *parent);
        button->SetSiblingIndex(index_);
    }
    button_.reset();
    parent_.reset();
}

void UnveilUnitSection::Begin() {
    // Comes first, so that a restart returns a button still lying on the board before its handles
    // are used again.
    PutBack();
    phase_ = 0;
    left_ = kDelay;
    slot_.reset();
    ShowHand(false);
}

// A small state machine: phase 0 finds the screen and the slot, 1 waits for the slot to show, 2
// lets the delay run out and puts up the hand, 3 waits for the card to finish opening. Phase 0
// falls through into phase 1 within the same call; the later changes take effect on the next call.
bool UnveilUnitSection::Step() {
    if (phase_ == 0) {
        auto* screen = GetComponent<TrainStationGachaAnimationScreen>(kScreenPath);
        if (!screen) return true;  // aborted
        // The reward popup is left to AboutGachaResultSection, which opens it itself on this same
        // screen.
        screen->IsAutoOpenGachaRewardPopup = false;
        Engine::SceneObject* slot = FindGameObject(kSlotPath);
        if (!slot) return true;  // aborted
        slot_ = slot->Weak();
        phase_ = 1;
    }
    auto slot = slot_.lock();
    if (!slot) {
        TriggerAbortedEvent(kMissingObjectReason + std::string(kSlotPath));
        return true;
    }
    if (phase_ == 1) {
        if (!slot->activeInHierarchy()) return false;
        phase_ = 2;
        // The delay starts anew when the slot appears, so time spent waiting for it does not
        // count.
        left_ = kDelay;
        return false;
    }
    if (phase_ == 2) {
        // Unscaled time keeps the countdown independent of the game's time scale. With 0.5 left
        // and frames of 0.2, the values run 0.3, 0.1, -0.1, and the third frame goes on.
        left_ -= toolkit_->GetUnscaledDeltaTime();
        if (left_ > 0) return false;
        using UI::ButtonComponents::BaseButton;
        auto* button = GetComponent<BaseButton>(std::string(kSlotPath) + kButtonPath);
        if (!button) return true;  // aborted
        Engine::SceneObject& object = *button->gameObject();
        Engine::SceneObject* board = TargetBoard.Resolve(*gameObject());
        if (board && object.parent()) {
            // Parent and sibling index are noted before the move, as PutBack could not learn them
            // afterwards. Without a board the button stays where it is and PutBack has nothing to
            // move.
            parent_ = object.parent()->Weak();
            index_ = object.GetSiblingIndex();
            button_ = object.Weak();
            MoveKeepingPlace(object, *board);
        }
        if (Engine::SceneObject* hand = Pointer.Resolve(*gameObject())) {
            hand->SetActive(true);
            UI::Place::SetPivotPoint(*hand, UI::Place::PivotPoint(object));
        }
        if (auto* animator = PointerAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject()))
            animator->SetTrigger("Touch");
        if (auto* panel = button->TouchPanel.ResolveComponent<UI::TouchPanel>(object)) {
            touch_ = panel->gameObject()->Weak();
            // Releasing the press takes the hand away but does not end the section; that depends
            // on the card's animation state in phase 3.
            upListener_ = panel->PointerUpEvent.AddListener([this](Engine::PointerEventData&) {
                Unhook();
                ShowHand(false);
            });
        }
        phase_ = 3;
        return false;
    }
    auto* card = slot->GetComponent<TrainStationGachaSlot>();
    if (!card || card->OpenAnimationState != ETrainGachaCardAnimState::FINISH) return false;
    // The button returns to its place before the hand-over, so the next section finds the screen's
    // hierarchy as it was.
    PutBack();
    ShowHand(false);
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

void AboutGachaResultSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    waiting_ = false;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void AboutGachaResultSection::Proceed() {
    waiting_ = false;
    auto* screen = GetComponent<TrainStationGachaAnimationScreen>(UnveilUnitSection::kScreenPath);
    if (!screen) return;  // aborted
    UI::ModalUI* popup = screen->OpenGachaRewardPopup();
    // With no popup to explain, the section goes straight on and does not wait for Next.
    if (!popup || !popup->gameObject()) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    popup_ = popup->gameObject()->Weak();
    waiting_ = true;
}

void AboutGachaResultSection::OnClickNextButton() {
    if (!waiting_) return;
    // Cleared first, so a repeated press can neither close the popup nor proceed a second time.
    waiting_ = false;
    // The player may have closed the popup already (its own touch area).
    if (auto popup = popup_.lock())
        if (auto* modal = popup->GetComponent<UI::ModalUI>(); modal && popup->activeInHierarchy()) modal->CloseModal();
    popup_.reset();
    TriggerProceedNextTutorialSectionEvent();
}

}  // namespace Tut004

namespace Tut007 {

bool CheckTutorialStartableSection::Step() {
    if (!toolkit_->NotInterruptedByUI()) return false;
    TriggerProceedNextTutorialSectionEvent();
    return true;
}

ZR::Tutorial::ClickableTargetPointer* RequestFriendSection::Pointer() const {
    return gameObject() ? TargetPointer.ResolveComponent<ZR::Tutorial::ClickableTargetPointer>(*gameObject()) : nullptr;
}

void RequestFriendSection::Init(ITutorialToolkit& toolkit) {
    PollingSection::Init(toolkit);
    if (auto* p = Pointer()) {
        p->Init(toolkit);
        p->TargetClickedEvent.RemoveAllListeners();
        p->TargetClickedEvent.AddListener([this](const void*) {
            if (auto* q = Pointer()) q->Deactivate();
            TriggerProceedNextTutorialSectionEvent();
        });
        p->Deactivate();
    }
}

// Both waits start over with each run: the one frame for the list to fill and the time spent on
// profiles.
void RequestFriendSection::Begin() {
    shownOnce_ = false;
    profileWait_ = 0;
}

bool RequestFriendSection::Step() {
    using UI::Social::ManageFriendTabComponents::RecommandFriendListPanel;
    using UI::Social::ManageFriendTabComponents::RecommandFriendTab;
    auto* tab = GetComponent<RecommandFriendTab>(kTabPath);
    if (!tab) return true;  // aborted
    if (!tab->gameObject()->activeInHierarchy()) return false;
    // The frame in which the tab first shows fills its list; the rows are read a frame later.
    if (!shownOnce_) {
        shownOnce_ = true;
        return false;
    }
    Engine::SceneObject* listObject = tab->RecommandFriendListPanel.Resolve(*tab->gameObject());
    auto* list = listObject ? listObject->GetComponent<RecommandFriendListPanel>() : nullptr;
    // An empty list gives no row. That skips the profile wait below and ends in the abort for a
    // missing row.
    UI::Social::FriendRow* row = list && !list->Rows().empty() ? list->Rows().front() : nullptr;
    // The rows ask for their players' profiles as they are made; the hand comes once the list
    // reads as it will (names, levels, icons), or after the longest wait for a profile.
    if (row && profileWait_ < kProfileWaitSeconds) {
        const auto& rows = list->Rows();
        const bool ready = std::all_of(rows.begin(), rows.end(),
                                       [](const UI::Social::FriendRow* r) { return r->IsPlayerInfoReady(); });
        if (!ready) {
            // Time adds up while at least one row's profile is missing, so one slow profile among
            // several holds back the hand until the limit is reached. After that the first row is
            // used as it is.
            profileWait_ += toolkit_->GetUnscaledDeltaTime();
            return false;
        }
    }
    Engine::SceneObject* button = row && row->gameObject() ? row->RequestButton.Resolve(*row->gameObject()) : nullptr;
    if (!button) {
        TriggerAbortedEvent(kNoRowReason);
        return true;
    }
    auto* manual = dynamic_cast<ManualBaseButtonTargetPointer*>(Pointer());
    if (!manual) {
        TriggerAbortedEvent("Failed to find ManualBaseButtonTargetPointer component.\n");
        return true;
    }
    // The target is set before Activate, and the hand-over comes later from the click listener
    // wired in Init. Returning true here merely ends the polling.
    manual->SetTarget(button);
    try {
        manual->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
    return true;
}

}  // namespace Tut007

}  // namespace ZR::Tutorial
