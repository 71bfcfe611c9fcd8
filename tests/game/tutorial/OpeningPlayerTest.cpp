// The opening chapter's player over the hub's own tutorial: its template comes from the package
// "tutorial" onto the host's chapter board, its two stories go to the story player (recorded
// here) and its end drops the instance and the package; an opening watched to its end reports
// its attribution event.
#include <gtest/gtest.h>

#include "game/backend/support/LogLines.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/support/HubTutorialRig.h"

namespace {

using namespace TutorialHubTest;
using namespace ZR::Tutorial;

class OpeningPlayer : public HubTutorialRig {
protected:
    RecordingStories stories;
    void ConfigureTutorial(HubTutorial::Env& e) override {
        e.storyPlayer = [this]() -> UI::IStoryPlayer* { return &stories; };
    }

    // Starts the player on the host's chapter board and lets the package load; counts its ends.
    void Start(OpeningTutorialPlayer& player, int& ended) {
        player.Init(Toolkit(), &ChapterBoard());
        player.PlayerFinishedEvent.AddListener([&ended](const void*, bool) { ++ended; });
        player.Start();
        if (ChapterBoard().children().empty()) Frame();
    }
};

TEST_F(OpeningPlayer, PlaysWhileTheFirstWaveIsNotClearedOnly) {
    OpeningTutorialPlayer player;
    player.Init(Toolkit(), &ChapterBoard());
    EXPECT_EQ(player.GetTutorialID(), "Opening");
    EXPECT_FALSE(player.IsPlayable()) << "the fixture account is at zone 3";
    EXPECT_FALSE(player.IsReady());
    rig.w().ReplaceWorldMainDungeonZone(1);
    EXPECT_TRUE(player.IsPlayable());
    EXPECT_TRUE(player.IsReady());
}

TEST_F(OpeningPlayer, TheOpeningPlaysItsTwoStoriesAndFinishesWhetherSkippedOrNot) {
    ASSERT_FALSE(assets->IsLoaded("tutorial"));
    Engine::SceneObject& loading = *tutorial->Layer()->Find("TutorialHostLoadingWindow");
    OpeningTutorialPlayer player;
    int ended = 0;
    Start(player, ended);
    EXPECT_FALSE(loading.activeSelf()) << "the opening shows no loading window";
    EXPECT_TRUE(assets->IsLoaded("tutorial"));
    ASSERT_EQ(ChapterBoard().children().size(), 1u);
    Engine::SceneObject& instance = *ChapterBoard().children().front();
    EXPECT_EQ(instance.name(), "OpeningTutorialChapter");
    EXPECT_NE(instance.GetComponent<OpeningTutorialChapter>(), nullptr);
    EXPECT_TRUE(Errors().empty()) << "the template is in the package";
    EXPECT_EQ(stories.played, (std::vector<std::vector<std::string>>{{"StoryCh01_00", "StoryCh01_01"}}));
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(stories.pending);
    stories.pending(true);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ChapterBoard().children().empty());
    EXPECT_FALSE(assets->IsLoaded("tutorial"));
    EXPECT_FALSE(loading.activeSelf());
}

// An opening watched to its end is an attribution event; a skipped one is not, nor one that a
// busy story player answered at once without showing it.
TEST_F(OpeningPlayer, TheOpeningReportsItsAttributionEventOnlyWhenItWasWatchedToItsEnd) {
    struct Case {
        const char* name;
        bool busy, skipped, reported;
    };
    for (const Case& c : {Case{"watched", false, false, true}, Case{"skipped", false, true, false},
                          Case{"story player busy", true, false, false}}) {
        SCOPED_TRACE(c.name);
        stories.busy = c.busy;
        stories.pending = nullptr;
        OpeningTutorialPlayer player;
        int ended = 0;
        std::vector<std::string> lines;
        {
            zrtest::LogLines log;
            Start(player, ended);
            ASSERT_TRUE(stories.pending);
            stories.pending(c.skipped);
            for (const std::string& line : log.Of("debug"))
                if (line.find("AdjustLog: ") != std::string::npos) lines.push_back(line);
        }
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(ChapterBoard().children().empty());
        EXPECT_EQ(lines.size(), c.reported ? 1u : 0u);
        if (c.reported && !lines.empty()) {
            EXPECT_NE(lines[0].find(OpeningTutorialChapter::kOpeningWatchedEventToken), std::string::npos) << lines[0];
        }
    }
}

}  // namespace
