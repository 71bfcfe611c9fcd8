#pragma once
// Chapters: the component on the root of a chapter template. The sectioned chapter runs its
// sections one after the other and logs each start to the game log; the opening chapter only
// plays the two opening stories.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Tutorial {

class ITutorialToolkit;
class TutorialSection;
struct AbortedEventArgs;

class TutorialChapter : public Engine::Behaviour {
public:
    TutorialChapter() = default;
    TutorialChapter(const TutorialChapter& o) : Engine::Behaviour(o) {}

    // Raised once when the chapter has ended, also after an abort. `aborted` tells a chapter
    // that ended on a failure (an abort with a reason) from one that ran to its end.
    Engine::UIEvent<const void*, bool> ChapterFinishedEvent;
    const std::string& TutorialID() const { return tutorialID_; }

    virtual void Init(const std::string& tutorialID, ITutorialToolkit& toolkit);
    virtual void Proceed() = 0;
    void TriggerChapterFinishedEvent(bool aborted = false);
    void TriggerSectionLogEvent(std::int32_t sectionIndex);

protected:
    ITutorialToolkit* toolkit_ = nullptr;
    std::string tutorialID_;
};

class M2TutorialChapter final : public TutorialChapter {
public:
    M2TutorialChapter() = default;
    M2TutorialChapter(const M2TutorialChapter& o) : TutorialChapter(o), TutorialSections(o.TutorialSections) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2TutorialChapter>(*this); }

    // The chapter's sections in order, relative to the chapter's object.
    std::vector<Engine::ObjectRef> TutorialSections;

    void Init(const std::string& tutorialID, ITutorialToolkit& toolkit) override;
    void Proceed() override;

private:
    std::vector<TutorialSection*> Sections() const;
    void OnNextSectionStarted(const void* sender);
    void OnAborted(const AbortedEventArgs& args);
};

class OpeningTutorialChapter final : public TutorialChapter {
public:
    static constexpr const char* kStoryIDs[] = {"StoryCh01_00", "StoryCh01_01"};
    // The attribution event of an opening watched to its end.
    static constexpr const char* kOpeningWatchedEventToken = "op3n1w";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OpeningTutorialChapter>(*this); }
    void Proceed() override;
};

}  // namespace ZR::Tutorial
