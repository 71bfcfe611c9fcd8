// The client opens the interface hub when it enters play: from the first frame in Play on the
// hub is built over the idle battle, with empty stacks, and it answers the battle field's ports.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/boards/MemberState.h"
#include "game/views/FieldPorts.h"
#include "platform/engine/Services.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

using ClientInterface = LocalServerRun;

// The frame callback only records; the checks run after the client is destroyed, because the last
// one is about what its destruction leaves behind.
TEST_F(ClientInterface, TheHubOpensWhenTheClientEntersPlay) {
    App::FightOptions f = ScriptedFight(2, 100, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);
    int framesBeforePlay = 0, framesInPlay = 0, hubFramesInPlay = 0, hubFramesBeforePlay = 0;
    bool stacksEmpty = true, notCovered = true;
    // What the hub's service set leaves behind: it reads none once the set is gone.
    std::shared_ptr<Engine::ServiceSet* const> hubSet;
    o.onFrameEnd = [&](const App::FrameView& view) {
        // Any state whose text is not exactly "Play" counts as before play, so a hub seen in a
        // differently named state fails the zero check below.
        const bool play = std::string(view.launchState) == "Play";
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        (play ? framesInPlay : framesBeforePlay)++;
        // Three frames before play and five in it, with the hub in those five, give 3 and 5 for
        // the frames and 0 and 5 for the hub.
        if (hub) (play ? hubFramesInPlay : hubFramesBeforePlay)++;
        if (hub && !hubSet) {
            // The token is taken once, and only from a set that names this very hub; otherwise
            // hubSet stays null and a later frame tries again.
            if (Engine::ServiceSet* set = Engine::ServicesOf(*hub); set && UI::UIBattle::Of(set) == hub)
                hubSet = set->Token();
        }
        if (hub && play) {
            // One open modal window in any Play frame keeps the flag false to the end. Both flags
            // start true, so they mean something only together with the hub frame counts checked
            // below.
            stacksEmpty = stacksEmpty && !hub->IsAnyMenuModalWindowOpened();
            notCovered = notCovered && !view.ui->BattleUi().IsAnyMenuModalWindowOpened();
        }
        return true;
    };
    {
        // The inner scope destroys the client before the token is read; the locals the callback
        // captures are declared outside it and outlive the client.
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
        ASSERT_TRUE(result.fight);
        EXPECT_EQ(result.fight->failure, "");
    }
    EXPECT_GT(framesBeforePlay, 0);
    EXPECT_EQ(hubFramesBeforePlay, 0) << "no hub before the battle scene is entered";
    EXPECT_GT(framesInPlay, 0);
    EXPECT_EQ(hubFramesInPlay, framesInPlay) << "the hub is there in every frame of Play";
    EXPECT_TRUE(stacksEmpty);
    EXPECT_TRUE(notCovered);
    // This must stop the test on null, since the next line dereferences the pointer.
    ASSERT_NE(hubSet, nullptr) << "the hub's service set did not name it";
    EXPECT_EQ(*hubSet, nullptr) << "the hub and its services went with the client";
}

// The local configuration's publisher flag reaches the screens that show the publisher's titles.
TEST_F(ClientInterface, ThePublisherFlagOfTheLocalConfigurationReachesTheScreens) {
    const fs::path configFile = root / "resources" / "config" / "default.json";
    nlohmann::json config;
    // The temporary stream closes at the end of the statement, before the same file is opened for
    // writing and truncated.
    std::ifstream(configFile) >> config;
    config["feature"]["publish"]["vask"] = true;
    std::ofstream(configFile) << config.dump(1);

    App::FightOptions f = ScriptedFight(1, 100, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);
    bool seen = false, screens = true, boards = true;
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (view.ui && view.ui->Hub()) {
            seen = true;
            // Frames without a hub are skipped, so seen has to be checked too: with no hub at all,
            // screens and boards would stay true.
            screens = screens && UI::BattleScreens::ScreenEnv::Of(&view.ui->Services()).publisherEdition;
            boards = boards && UI::Party::IsPublisherEdition();
        }
        return true;
    };
    {
        App::Client client(o);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
        ASSERT_TRUE(result.fight);
        EXPECT_EQ(result.fight->failure, "");
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(screens) << "the battle screens show the publisher's result titles";
    EXPECT_TRUE(boards) << "the party boards show the publisher's titles";
    // This call takes no client or service set, so it can still be asked once the client is gone.
    EXPECT_FALSE(UI::Party::IsPublisherEdition()) << "the flag went with the hub";
}

}  // namespace
