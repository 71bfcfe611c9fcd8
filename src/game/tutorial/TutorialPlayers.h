#pragma once
// Tutorial players: one per tutorial id. A player answers the host whether its chapter may still
// play at all (IsPlayable), may start now (IsReady) and is done; started, it loads the asset
// package "tutorial", makes the chapter's template under the chapter board, runs the chapter and,
// once it has ended, drops the instance, unloads the package and raises PlayerFinishedEvent.
#include <memory>
#include <string>

#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Tutorial {

class ITutorialToolkit;
class TutorialChapter;

// "TutorialChapters/Tut" + the id without "TUT_" and underscores + "TutorialChapter".
std::string ChapterTemplatePath(const std::string& tutorialID);

class TutorialPlayer {
public:
    virtual ~TutorialPlayer() = default;
    // Raised once when the chapter has ended; `aborted` when it ended on a failure.
    Engine::UIEvent<const void*, bool> PlayerFinishedEvent;

    virtual void Init(ITutorialToolkit& toolkit, Engine::SceneObject* tutorialChapterBoard);
    virtual bool IsReady() = 0;
    virtual bool IsPlayable() = 0;
    virtual std::string GetTutorialID() const = 0;
    virtual void Start() = 0;
    bool IsFinishedTutorialPlayer();

protected:
    // Runs the chapter of the template (the package is loaded); a template that is missing or has
    // no chapter component ends the player as aborted, with the reason on the event bus.
    void RunChapter(const std::string& templatePath);
    void OnChapterFinished(bool aborted);
    ITutorialToolkit* toolkit_ = nullptr;
    Engine::SceneObject* board_ = nullptr;

private:
    // The ended chapter's instance, out of the board, kept until the player goes: the chapter's
    // own handlers are still on the stack when it ends.
    std::unique_ptr<Engine::SceneObject> ended_;
    Engine::SceneObject* instance_ = nullptr;
};

class M1TutorialPlayer : public TutorialPlayer {
public:
    M1TutorialPlayer(std::string tutorialID, std::string tutorialChapterPath)
        : tutorialID_(std::move(tutorialID)), tutorialChapterPath_(std::move(tutorialChapterPath)) {}
    bool IsPlayable() override { return true; }
    std::string GetTutorialID() const override { return tutorialID_; }
    void Start() override;

protected:
    std::string tutorialID_, tutorialChapterPath_;
};

// Starts as soon as its prior tutorials are done.
class M2TutorialPlayer final : public M1TutorialPlayer {
public:
    using M1TutorialPlayer::M1TutorialPlayer;
    bool IsReady() override { return true; }
};

// Starts over a calm lobby: the progress map is not moving on, no window, loading window or
// story interrupts, no sequenced call is waiting and the main tab is selected.
class M3TutorialPlayer : public M1TutorialPlayer {
public:
    using M1TutorialPlayer::M1TutorialPlayer;
    bool IsReady() override;
};

// A chapter whose own readiness rule is not built: it never starts (and is never recorded as
// done), so no chapter plays before its rule exists.
class UnruledTutorialPlayer final : public M1TutorialPlayer {
public:
    using M1TutorialPlayer::M1TutorialPlayer;
    bool IsReady() override { return false; }
};

// Plays the two opening stories while field wave 1-1 is not cleared.
class OpeningTutorialPlayer final : public TutorialPlayer {
public:
    static constexpr const char* kTemplatePath = "TutorialChapters/OpeningTutorialChapter";
    bool IsReady() override { return IsPlayable(); }
    bool IsPlayable() override;
    std::string GetTutorialID() const override { return "Opening"; }
    void Start() override;
};

}  // namespace ZR::Tutorial
