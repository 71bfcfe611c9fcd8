/*
 * Carries a tutorial from start to finish: Start loads the package, the load callback calls
 * RunChapter, and both a chapter's end and a failure to build it go through OnChapterFinished to
 * PlayerFinishedEvent. Init has to come before Start, which uses the toolkit pointer unchecked.
 * The queries that read the world answer false while there is none.
 */
#include "game/tutorial/TutorialPlayers.h"

#include "game/tutorial/EventBus.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/HubPorts.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldProgress.h"

namespace ZR::Tutorial {

std::string ChapterTemplatePath(const std::string& tutorialID) {
    // rfind from position 0 matches the prefix at the very start only: "TUT_001_A" becomes
    // "001_A", then "001A", giving "TutorialChapters/Tut001ATutorialChapter".
    std::string id = tutorialID.rfind("TUT_", 0) == 0 ? tutorialID.substr(4) : tutorialID;
    std::erase(id, '_');
    return "TutorialChapters/Tut" + id + "TutorialChapter";
}

void TutorialPlayer::Init(ITutorialToolkit& toolkit, Engine::SceneObject* tutorialChapterBoard) {
    toolkit_ = &toolkit;
    board_ = tutorialChapterBoard;
}

bool TutorialPlayer::IsFinishedTutorialPlayer() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    return world && world->IsTutoDone(GetTutorialID());
}

void TutorialPlayer::RunChapter(const std::string& templatePath) {
    // Without a board the instance stays null and takes the same abort path as a missing template.
    instance_ = board_ ? toolkit_->CreateChapterInstance(templatePath, *board_) : nullptr;
    TutorialChapter* chapter = instance_ ? instance_->GetComponent<TutorialChapter>() : nullptr;
    if (!chapter) {
        toolkit_->GetEventBus().TriggerExceptionOccuredEvent(this, "Cannot find the tutorial chapter.\n" + templatePath,
                                                             __FILE__, __LINE__);
        OnChapterFinished(true);
        return;
    }
    chapter->Init(GetTutorialID(), *toolkit_);
    // Subscribed before Proceed, so that an end raised inside that call is still heard.
    chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { OnChapterFinished(aborted); });
    chapter->Proceed();
}

void TutorialPlayer::OnChapterFinished(bool aborted) {
    if (instance_) ended_ = instance_->DetachFromParent();
    instance_ = nullptr;
    toolkit_->UnloadTutorialPackage();
    // Comes last because the host's listener takes this player out of the play list and frees it
    // on a later Tick.
    PlayerFinishedEvent.Invoke(this, aborted);
}

void M1TutorialPlayer::Start() {
    if (Engine::SceneObject* w = toolkit_->GetTutorialHostLoadingWindow()) w->SetActive(true);
    // The callback's flag is ignored; RunChapter itself finds out whether the template can be
    // made.
    toolkit_->LoadTutorialPackage([this](bool) {
        if (Engine::SceneObject* w = toolkit_->GetTutorialHostLoadingWindow()) w->SetActive(false);
        RunChapter(tutorialChapterPath_);
    });
}

bool M3TutorialPlayer::IsReady() {
    ITutorialToolkit& t = *toolkit_;
    if (t.IsProgressMapGoingToNextZone()) return false;
    if (!t.NotInterruptedByUI()) return false;
    if (!t.NotPendingNetwork()) return false;
    UI::IMainTabBar* tabs = t.GetMainTabToggleBar();
    // False only postpones the chapter, as the host asks again on later ticks.
    return tabs && tabs->GetSelectedIndex() == UI::MainTabIndex::MAIN;
}

bool OpeningTutorialPlayer::IsPlayable() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    // Once wave 1-1 is cleared, the start-up records the opening as done without playing it.
    return world && !World::IsFieldWaveCleared(*world, 1, 1);
}

void OpeningTutorialPlayer::Start() {
    toolkit_->LoadTutorialPackage([this](bool) { RunChapter(kTemplatePath); });
}

}  // namespace ZR::Tutorial
