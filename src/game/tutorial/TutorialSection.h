#pragma once
// The base of every tutorial section: a component on its own child object of a chapter
// template. A section does one thing and hands over to its successor: it says it is done with
// TriggerProceedNextTutorialSectionEvent, the base then hides it and starts the successor that
// GetNextTutorialSection answers (or ends the chain), and raises NextSectionStartedEvent once
// the successor's Proceed has run. A section never throws: a failure is an abort with a reason
// and the place in the source that raised it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Res {
struct FuncResWithAddValuRes;
}

namespace ZR::Tutorial {

class ITutorialToolkit;
class IEventBus;

struct AbortedEventArgs {
    std::string Reason;
    std::string FilePath;
    std::int32_t LineNumber = 0;
};

inline constexpr const char* kMissingComponentReason = "Cannot find BoutiqueInventory component. Check below path.\n";
inline constexpr const char* kMissingObjectReason = "Failed to find object. Check below path.\n";

// The object at a path of child names joined by "/" below `root`, each step a direct child of
// exactly that name (hidden objects included, the first match wins); none when a step fails.
Engine::SceneObject* FindByPath(const Engine::SceneObject* root, const std::string& path);

class TutorialSection : public Engine::Behaviour {
public:
    TutorialSection() = default;
    TutorialSection(const TutorialSection& o) : Engine::Behaviour(o), NextTutorialSections(o.NextTutorialSections) {}

    // Candidates for the successor, relative to this section's object.
    std::vector<Engine::ObjectRef> NextTutorialSections;

    Engine::UIEvent<const void*> NextSectionStartedEvent;
    Engine::UIEvent<const void*> ProceedNextTutorialSectionEvent;
    Engine::UIEvent<const void*> LastSectionFinishedEvent;
    Engine::UIEvent<const void*, const AbortedEventArgs&> AbortedEvent;

    // Resets the section's events (subscribers of an earlier run are dropped) and installs the
    // hand-over; overrides call it first.
    virtual void Init(ITutorialToolkit& toolkit);
    virtual void Proceed() = 0;
    // Most sections answer the first successor (none when the list is empty).
    virtual TutorialSection* GetNextTutorialSection();

    // Says the section is done (raises ProceedNextTutorialSectionEvent with this section).
    void TriggerProceedNextTutorialSectionEvent();
    // The place defaults to the caller's file and line.
    void TriggerAbortedEvent(const std::string& reason, const char* filePath = __builtin_FILE(),
                             std::int32_t lineNumber = __builtin_LINE());

    // Lookups below the interface root; a miss aborts the section and answers none.
    Engine::SceneObject* FindGameObject(const std::string& targetPath);
    template <class T>
    T* GetComponent(const std::string& targetPath) {
        Engine::SceneObject* o = FindGameObject(targetPath);
        if (!o) return nullptr;
        T* c = o->GetComponent<T>();
        if (!c) TriggerAbortedEvent(kMissingComponentReason + targetPath);
        return c;
    }

    // Takes a one-time reward under the light loading window "oneTimeReward/takeReward"; the
    // callback gets the reply, OK or not (it checks itself), after the window has closed.
    void ReceiveOneTimeReward(const std::string& otrID, std::function<void(const ZR::Res::FuncResWithAddValuRes&)> callback);

    bool IsInitialized() const { return toolkit_ != nullptr; }

    // Called for every section of a chapter that ends, by its last section or by an abort, before
    // the chapter's objects go: a section that froze the battle or lifted controls of the screens
    // into the chapter's layer gives them back here.
    virtual void OnChapterEnding() {}

    // The drag this section's hand shows while it waits for the player to make it (a card onto a
    // slot): its start and its end; none while it shows none.
    struct ShownDrag {
        const Engine::SceneObject* from = nullptr;
        const Engine::SceneObject* to = nullptr;
    };
    virtual ShownDrag DragShown() const { return {}; }

protected:
    TutorialSection* NthSuccessor(std::size_t index) const;
    // Calls `onClick` on each click of the engine button at `button` (relative to this section).
    // A section is initialised on every run of its chapter, so `hooked`, the section's own
    // record, keeps it to one hook per section object; none while the template names no button.
    void HookButtonOnce(const Engine::ObjectRef& button, bool& hooked, std::function<void()> onClick);
    ITutorialToolkit* toolkit_ = nullptr;
    IEventBus* eventBus_ = nullptr;

private:
    void HandOver();
};

// The section a reply or timer handed a weak pointer to, while it is still the running step of
// its chapter (its object shown); none once it is gone or its chapter moved on.
template <class S>
S* Running(const std::weak_ptr<S*>& weak) {
    const auto self = weak.lock();
    if (!self || !*self || !(*self)->gameObject() || !(*self)->gameObject()->activeSelf()) return nullptr;
    return *self;
}

}  // namespace ZR::Tutorial
