/*
 * Links tutorial steps into a chain: a section's proceed event leads to HandOver, which switches
 * from its own object to the successor's or reports the end of the chain. Init must run first,
 * since it stores the toolkit that lookups and rewards go through and adds the listener that
 * performs the hand-over. A failed lookup raises AbortedEvent and gives the caller null, so
 * callers have to stop on null.
 */
#include "game/tutorial/TutorialSection.h"

#include "game/tutorial/EventBus.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldMail.h"

namespace ZR::Tutorial {

Engine::SceneObject* FindByPath(const Engine::SceneObject* root, const std::string& path) {
    // A path names an object below the root: an empty one names nothing.
    return root != nullptr && !path.empty() ? root->Find(path) : nullptr;
}

void TutorialSection::Init(ITutorialToolkit& toolkit) {
    toolkit_ = &toolkit;
    eventBus_ = &toolkit.GetEventBus();
    NextSectionStartedEvent.RemoveAllListeners();
    NextSectionStartedEvent.AddListener([](const void*) {});
    // Init runs again on each run of the chapter; without this reset HandOver would be registered
    // twice and one proceed would start the successor twice.
    ProceedNextTutorialSectionEvent.RemoveAllListeners();
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { HandOver(); });
    LastSectionFinishedEvent.RemoveAllListeners();
    AbortedEvent.RemoveAllListeners();
    LastSectionFinishedEvent.AddListener([](const void*) {});
}

void TutorialSection::HookButtonOnce(const Engine::ObjectRef& button, bool& hooked, std::function<void()> onClick) {
    // While the button cannot be resolved, hooked stays false, so a later Init tries again.
    if (hooked || !gameObject()) return;
    if (auto* b = button.ResolveComponent<Engine::Button>(*gameObject())) {
        b->onClick.AddListener(std::move(onClick));
        hooked = true;
    }
}

TutorialSection* TutorialSection::NthSuccessor(std::size_t index) const {
    if (index >= NextTutorialSections.size() || !gameObject()) return nullptr;
    return NextTutorialSections[index].ResolveComponent<TutorialSection>(*gameObject());
}

TutorialSection* TutorialSection::GetNextTutorialSection() { return NthSuccessor(0); }

void TutorialSection::TriggerProceedNextTutorialSectionEvent() { ProceedNextTutorialSectionEvent.Invoke(this); }

void TutorialSection::TriggerAbortedEvent(const std::string& reason, const char* filePath, std::int32_t lineNumber) {
    AbortedEvent.Invoke(this, AbortedEventArgs{reason, filePath ? filePath : "", lineNumber});
}

void TutorialSection::HandOver() {
    if (gameObject()) gameObject()->SetActive(false);
    TutorialSection* next = GetNextTutorialSection();
    if (!next) {
        LastSectionFinishedEvent.Invoke(this);
        return;
    }
    // The successor is shown before Proceed because its per-frame updates need an active object.
    // If B proceeds inside its own Proceed, C starts first and B's NextSectionStartedEvent is
    // raised before A's.
    if (next->gameObject()) next->gameObject()->SetActive(true);
    next->Proceed();
    NextSectionStartedEvent.Invoke(this);
}

Engine::SceneObject* TutorialSection::FindGameObject(const std::string& targetPath) {
    Engine::SceneObject* o = toolkit_ ? FindByPath(toolkit_->GetUIRoot(), targetPath) : nullptr;
    if (!o) TriggerAbortedEvent(kMissingComponentReason + targetPath);
    return o;
}

void TutorialSection::ReceiveOneTimeReward(const std::string& otrID,
                                           std::function<void(const ZR::Res::FuncResWithAddValuRes&)> callback) {
    static constexpr const char* kOpener = "oneTimeReward/takeReward";
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (!world) return;
    // The reply handler captures the toolkit and not the section, so it still closes the window if
    // the section is gone by then. The callback has to guard its own captures.
    ITutorialToolkit* toolkit = toolkit_;
    toolkit->OpenLoadingWindow(kOpener);
    auto done = [toolkit, callback](const ZR::Res::FuncResWithAddValuRes& res) {
        toolkit->CloseLoadingWindow(kOpener);
        if (callback) callback(res);
    };
    World::CallTakeOneTimeReward(*world, otrID, done, done);
}

}  // namespace ZR::Tutorial
