// A player's touch to start, through the event system, against the local game server: the
// client leaves the title to its player, who answers the consent popups the client answers by
// default and touches the title once its prompt shows; the run then logs in, enters play and
// opens the lobby over the idle battle.
#include <gtest/gtest.h>


#include "ClientApp.h"
#include "ClientInterface.h"
#include "ClientScenes.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"
#include "game/ui/scene/LoadingScene.h"

namespace {

using TitleTouch = LocalServerRun;

TEST_F(TitleTouch, ThePlayersTouchReachesTheLobby) {
    App::FightOptions f;
    f.idleSeconds = 2;
    f.gameSpeed = 100;
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);
    // The title waits for the player's touch (the client still answers the consent popups).
    o.touchTitle = false;
    App::Client* client = nullptr;
    int framesWithPrompt = 0, touches = 0;
    bool lobby = false;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::LoadingSceneController* title = client ? client->Scenes().Title() : nullptr;
        if (title && title->readyForNext() && !title->nextTriggered()) {
            // The prompt waits for the player: a few frames, then the touch.
            if (++framesWithPrompt == 5 && client->TouchTitle()) ++touches;
        }
        if (view.ui && view.ui->Hub()) lobby = true;
        return true;
    };
    App::Client c(o);
    client = &c;
    const auto result = c.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(touches, 1);
    EXPECT_GE(framesWithPrompt, 5) << "the client did not touch the title itself";
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_EQ(result.fight->failure, "");
    EXPECT_TRUE(lobby) << "the lobby opened over the idle battle";
    EXPECT_EQ(c.Scenes().CurrentScene(), "BattleScene");
}

// In a window without the scripted player the client leaves the start to the person: a
// pre-login popup stays until it is answered, and the run neither answers it nor touches the
// title on its own.
TEST_F(TitleTouch, APersonsStartWaitsForTheirAnswers) {
    App::ClientOptions o = RunOptions(120, App::FightOptions{});
    o.fight.reset();
    App::LeaveStartToPlayer(o, false);
    EXPECT_GT(o.timeoutSeconds, 86400.0) << "a person's start has no deadline of its own";
    App::Client* client = nullptr;
    std::string popup;
    int framesWithPopup = 0;
    bool titleTouched = false;
    o.onFrameEnd = [&](const App::FrameView&) {
        const std::string top = client ? client->Scenes().TopPopup() : std::string();
        if (UI::LoadingSceneController* title = client ? client->Scenes().Title() : nullptr)
            if (title->nextTriggered()) titleTouched = true;
        if (!top.empty()) {
            if (popup.empty()) popup = top;
            if (top == popup) ++framesWithPopup;
        }
        // Quit once the popup has waited for 120 frames.
        return framesWithPopup < 120;
    };
    App::Client c(o);
    client = &c;
    const auto result = c.Run();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_FALSE(popup.empty()) << "no pre-login popup showed";
    EXPECT_EQ(framesWithPopup, 120) << popup << " was answered without the player";
    EXPECT_FALSE(titleTouched);
}

}  // namespace
