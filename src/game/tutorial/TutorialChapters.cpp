/*
 * Runs a tutorial chapter from its start to its finished event. The sectioned chapter subscribes
 * to its sections in Init, so Init has to come before Proceed; Proceed wakes the first section,
 * and later progress comes back through those listeners, which log a started section or end the
 * chapter. The opening chapter instead hands two stories to the story player and ends in its
 * callback. Both kinds end in TriggerChapterFinishedEvent, which first gives back borrowed
 * controls and then tells the listeners.
 */
#include "game/tutorial/TutorialChapters.h"

#include <algorithm>

#include "game/backend/gamelog/AdjustLog.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialSection.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/HubPorts.h"

namespace ZR::Tutorial {

void TutorialChapter::Init(const std::string& tutorialID, ITutorialToolkit& toolkit) {
    ChapterFinishedEvent.RemoveAllListeners();
    ChapterFinishedEvent.AddListener([](const void*, bool) {});
    tutorialID_ = tutorialID;
    toolkit_ = &toolkit;
}

void TutorialChapter::TriggerChapterFinishedEvent(bool aborted) {
    // Controls that pointers lifted into the chapter's layer go back to the screens before the
    // chapter (and its layer) is destroyed.
    if (gameObject())
    {
        for (ClickableTargetPointer* p : gameObject()->GetComponentsInChildren<ClickableTargetPointer>(true)) p->PutBack();
        // The last lifted first: each target then finds its former index among its siblings again.
        auto selectors = gameObject()->GetComponentsInChildren<TargetSelector>(true);
        for (auto it = selectors.rbegin(); it != selectors.rend(); ++it) (*it)->Release();
        for (TutorialSection* s : gameObject()->GetComponentsInChildren<TutorialSection>(true)) s->OnChapterEnding();
    }
    ChapterFinishedEvent.Invoke(this, aborted);
}

void TutorialChapter::TriggerSectionLogEvent(std::int32_t sectionIndex) {
    if (toolkit_) toolkit_->SendTutorialLog(tutorialID_, sectionIndex);
}

std::vector<TutorialSection*> M2TutorialChapter::Sections() const {
    std::vector<TutorialSection*> out;
    if (!gameObject()) return out;
    // A reference that does not resolve to a section is dropped, so the positions used for logging
    // count resolved sections only.
    for (const Engine::ObjectRef& ref : TutorialSections)
        if (TutorialSection* s = ref.ResolveComponent<TutorialSection>(*gameObject())) out.push_back(s);
    return out;
}

void M2TutorialChapter::Init(const std::string& tutorialID, ITutorialToolkit& toolkit) {
    TutorialChapter::Init(tutorialID, toolkit);
    for (TutorialSection* s : Sections()) {
        s->Init(toolkit);
        // The listeners hold a raw this, so the sections must not raise events once the chapter is
        // gone.
        s->NextSectionStartedEvent.AddListener([this](const void* sender) { OnNextSectionStarted(sender); });
        s->LastSectionFinishedEvent.AddListener([this](const void*) { TriggerChapterFinishedEvent(); });
        s->AbortedEvent.AddListener([this](const void*, const AbortedEventArgs& a) { OnAborted(a); });
        // Sections sleep until their turn; Proceed activates the first one.
        if (s->gameObject()) s->gameObject()->SetActive(false);
    }
}

void M2TutorialChapter::Proceed() {
    const auto sections = Sections();
    if (sections.empty()) {
        TriggerChapterFinishedEvent();
        TriggerSectionLogEvent(0);
        return;
    }
    if (sections.front()->gameObject()) sections.front()->gameObject()->SetActive(true);
    sections.front()->Proceed();
    TriggerSectionLogEvent(0);
}

void M2TutorialChapter::OnNextSectionStarted(const void* sender) {
    const auto sections = Sections();
    const auto it = std::find(sections.begin(), sections.end(), static_cast<const TutorialSection*>(sender));
    // The sender is taken as the section before the one that starts: a sender at position 0 logs
    // index 1, and an unknown sender logs 0.
    TriggerSectionLogEvent(it == sections.end() ? 0 : static_cast<std::int32_t>(it - sections.begin()) + 1);
}

void M2TutorialChapter::OnAborted(const AbortedEventArgs& a) {
    const bool withReason = !a.Reason.empty();
    if (withReason && toolkit_) toolkit_->GetEventBus().TriggerExceptionOccuredEvent(this, a.Reason, a.FilePath, a.LineNumber);
    // An abort without a reason counts as a normal end: the event carries false and no exception
    // event is raised.
    TriggerChapterFinishedEvent(withReason);
}

void OpeningTutorialChapter::Proceed() {
    UI::IStoryPlayer* stories = toolkit_ ? toolkit_->GetStoryPlayer() : nullptr;
    if (!stories) {
        TriggerChapterFinishedEvent();
        return;
    }
    // The opening watched to its end is a marketing milestone. A busy story player answers at
    // once without showing anything, which is no watched opening.
    const bool played = !stories->IsBusy();
    // The callback uses this, so the chapter must live until the player answers.
    stories->LoadAndPlayStories({kStoryIDs[0], kStoryIDs[1]}, [this, played](bool lastSkipped) {
        if (played && !lastSkipped) ZR::GameLog::AdjustLog::Log(kOpeningWatchedEventToken);
        TriggerChapterFinishedEvent();
    });
}

}  // namespace ZR::Tutorial
