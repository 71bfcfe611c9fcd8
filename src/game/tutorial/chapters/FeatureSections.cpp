#include "game/tutorial/chapters/FeatureSections.h"

#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/social/FriendMenu.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"

namespace ZR::Tutorial {

namespace Tut002 {

void ShowMailBoxSection::Proceed() {
    Engine::SceneObject* panel = FindGameObject(kMailPanelPath);
    if (!panel) return;  // aborted
    panel->SetActive(true);
    M3TutorialSection::Proceed();
}

ZR::Tutorial::ClickableTargetPointer* SelectFirstMailSection::Pointer() const {
    return gameObject() ? ClickableTargetPointer.ResolveComponent<ZR::Tutorial::ClickableTargetPointer>(*gameObject())
                        : nullptr;
}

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
        manual->Activate();
    } catch (const PointerError& e) {
        TriggerAbortedEvent(e.message);
    }
}

void ReceiveAttachmentSection::Init(ITutorialToolkit& toolkit) {
    M3TutorialSection::Init(toolkit);
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) {
        if (toolkit_)
            toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{kTutorialID});
    });
}

}  // namespace Tut002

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

void RequestFriendSection::Begin() { shownOnce_ = false; }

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
    UI::Social::FriendRow* row = list && !list->Rows().empty() ? list->Rows().front() : nullptr;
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
