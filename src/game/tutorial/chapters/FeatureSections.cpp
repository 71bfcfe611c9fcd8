#include "game/tutorial/chapters/FeatureSections.h"

#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/social/FriendMenu.h"

namespace ZR::Tutorial {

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
