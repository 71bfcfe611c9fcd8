#pragma once
// A chapter played from its packed template over the hub's tutorial (HubTutorialRig): its player
// made and started as the host starts it, the running section read by name on the chapter's
// instance, and the control a section lifted onto the chapter's board, which the test presses
// where it takes its touches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/controls/Touch.h"

namespace TutorialHubTest {

class ChapterPlayRig : public HubTutorialRig {
protected:
    using HubTutorialRig::HubTutorialRig;

    void TearDown() override {
        // A chapter a failed step left running gives the screens their lifted controls back.
        if (tutorial)
            for (auto* p : ChapterBoard().GetComponentsInChildren<ZR::Tutorial::ClickableTargetPointer>(true))
                p->PutBack();
        player.reset();
        HubTutorialRig::TearDown();
    }

    // Half a second with the hub's own calls answered.
    void Settle() {
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.Frame();
    }
    // The chapter's player started as the host starts it; frames until its first section runs
    // (a chapter that ends in its first section leaves no instance).
    void Play(const std::string& id) {
        player = ZR::Tutorial::CreateChapterPlayer(id);
        ASSERT_NE(player, nullptr);
        player->Init(Toolkit(), &ChapterBoard());
        ended = aborted = false;
        chapterRoot = nullptr;
        player->PlayerFinishedEvent.AddListener([this](const void*, bool a) {
            ended = true;
            aborted = a;
        });
        player->Start();
        for (int i = 0; i < 20 && !ended && ChapterBoard().children().empty(); ++i) Frame();
        if (ended) return;
        ASSERT_FALSE(ChapterBoard().children().empty()) << "the chapter's template is in the package";
        chapterRoot = ChapterBoard().children().front().get();
        Frame();
    }
    Engine::SceneObject* Section(const std::string& name) { return chapterRoot ? chapterRoot->Find(name) : nullptr; }
    bool Running(const std::string& name) {
        Engine::SceneObject* s = ended ? nullptr : Section(name);
        return s && s->activeSelf();
    }
    // Frames (at most five seconds) until the section runs.
    bool WaitFor(const std::string& name) {
        for (int i = 0; i < 300 && !Running(name); ++i) Frame();
        return Running(name);
    }
    Engine::SceneObject& Board() { return *chapterRoot->Find("TargetBoard"); }
    // The one object lifted under the chapter's board now ("" or none when none or several).
    Engine::SceneObject* LiftedObject() {
        return Board().children().size() == 1 ? Board().children().front().get() : nullptr;
    }
    std::string Lifted() { return LiftedObject() ? LiftedObject()->name() : ""; }
    // Where a control takes its touches: its touch panel, else itself.
    static Engine::SceneObject& TouchOf(Engine::SceneObject& control) {
        auto* touch = control.GetComponentInChildren<UI::TouchPanel>(true);
        return touch ? *touch->gameObject() : control;
    }

    std::unique_ptr<ZR::Tutorial::TutorialPlayer> player;
    Engine::SceneObject* chapterRoot = nullptr;
    bool ended = false, aborted = false;
};

}  // namespace TutorialHubTest
