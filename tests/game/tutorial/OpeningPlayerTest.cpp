// The opening chapter's player over the tutorial's stand-in toolkit: its template is not in the
// fixture package "tutorial", so it is given from memory here; the story player records what it
// is asked to play.
#include <gtest/gtest.h>

#include "game/base/Log.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/support/TutorialRig.h"

namespace {

using namespace TutorialTest;
using namespace ZR::Tutorial;

struct ChapterRig {
    ChapterRig() : toolkit(world.facade) {}
    WorldTest::WorldRig world;
    FakeToolkit toolkit;
};

TEST(TutorialPlayers, TheOpeningPlaysItsTwoStoriesAndFinishesWhetherSkippedOrNot) {
    ChapterRig rig;
    Engine::SceneObject& board = Child(rig.toolkit.uiRoot, "Board");
    auto tmpl = std::make_unique<Engine::SceneObject>("OpeningTutorialChapter");
    tmpl->AddComponent<OpeningTutorialChapter>();
    rig.toolkit.templates[OpeningTutorialPlayer::kTemplatePath] = std::move(tmpl);
    OpeningTutorialPlayer player;
    player.Init(rig.toolkit, &board);
    int ended = 0;
    player.PlayerFinishedEvent.AddListener([&](const void*, bool) { ++ended; });
    player.Start();
    EXPECT_EQ(rig.toolkit.stories.played, (std::vector<std::vector<std::string>>{{"StoryCh01_00", "StoryCh01_01"}}));
    EXPECT_EQ(ended, 0);
    rig.toolkit.stories.pending(true);
    EXPECT_EQ(ended, 1);
}

// An opening watched to its end is an attribution event; a skipped one is not, nor one that a
// busy story player answered at once without showing it.
TEST(TutorialPlayers, TheOpeningReportsItsAttributionEventOnlyWhenItWasWatchedToItsEnd) {
    struct Case {
        const char* name;
        bool busy, skipped, reported;
    };
    for (const Case& c : {Case{"watched", false, false, true}, Case{"skipped", false, true, false},
                          Case{"story player busy", true, false, false}}) {
        SCOPED_TRACE(c.name);
        ChapterRig rig;
        Engine::SceneObject& board = Child(rig.toolkit.uiRoot, "Board");
        auto tmpl = std::make_unique<Engine::SceneObject>("OpeningTutorialChapter");
        tmpl->AddComponent<OpeningTutorialChapter>();
        rig.toolkit.templates[OpeningTutorialPlayer::kTemplatePath] = std::move(tmpl);
        rig.toolkit.stories.busy = c.busy;
        OpeningTutorialPlayer player;
        player.Init(rig.toolkit, &board);
        int ended = 0;
        player.PlayerFinishedEvent.AddListener([&](const void*, bool) { ++ended; });
        std::vector<std::string> lines;
        ZR::Log::BindDebug([&](std::string_view m) {
            if (m.find("AdjustLog: ") != std::string_view::npos) lines.emplace_back(m);
        });
        player.Start();
        ASSERT_TRUE(rig.toolkit.stories.pending);
        rig.toolkit.stories.pending(c.skipped);
        ZR::Log::BindDebug({});
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(lines.size(), c.reported ? 1u : 0u);
        if (c.reported && !lines.empty()) {
            EXPECT_NE(lines[0].find(OpeningTutorialChapter::kOpeningWatchedEventToken), std::string::npos);
        }
    }
}

}  // namespace
