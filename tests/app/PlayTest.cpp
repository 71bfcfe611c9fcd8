// The scripted player plays the loop headless against the local game server: the title's touch
// to start, the lobby, then per zone the zone entry, the main battle, the main story its victory
// plays (read line by line), its result, home and the progress map at the next zone, zone after
// zone, each step clicked through the event system, until the game data's last zone (the
// fixture's zone 4), where the play ends; the server's progress and the World's zone end at that
// zone.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Play : LocalServerRun {
    App::ClientOptions Options(int zones) { return RunOptions(600, ScriptedFight(2, 100, zones)); }
};

TEST_F(Play, ZoneAfterZoneThroughTheScreensUntilTheLastZone) {
    App::Client client(Options(4));
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    EXPECT_TRUE(f.errors.empty()) << All();

    // The title is touched once, before the login.
    const auto title = std::find(lines.begin(), lines.end(), "step: title: touch to start");
    ASSERT_NE(title, lines.end()) << All();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), *title), 1);
    EXPECT_LT(title - lines.begin(), std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                                         return l.rfind("logged in:", 0) == 0;
                                     }) - lines.begin());

    // Every step, in order, each printed as it happened; the clear of zone 1 plays the area's
    // main story at its index after the first zone, read to its end before the result.
    std::vector<std::string> steps{"zone 1: lobby"};
    for (int zone = 1; zone <= 3; ++zone) {
        const std::string z = "zone " + std::to_string(zone) + ": ";
        for (const char* step : {"zone entry", "battle"}) steps.push_back(z + step);
        if (zone == 1) {
            steps.push_back(z + "story StoryCh01_03");
            steps.push_back(z + "story StoryCh01_03 read to its end");
        }
        for (const char* step : {"result", "home", "progress map"}) steps.push_back(z + step);
    }
    EXPECT_EQ(f.steps, steps) << All();
    for (const std::string& s : steps) EXPECT_EQ(std::count(lines.begin(), lines.end(), "step: " + s), 1) << s << "\n" << All();

    EXPECT_EQ(std::count(lines.begin(), lines.end(), "zone 4 is the last zone: the play ends after 3 zones"), 1) << All();

    // Three victories, each finish moving the server's progress and the World's zone on.
    ASSERT_EQ(f.zones.size(), 3u) << All();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(f.zones[i].ok) << f.zones[i].error;
        EXPECT_TRUE(f.zones[i].victory);
        EXPECT_EQ(f.zones[i].zone, i + 1);
        EXPECT_EQ(f.zones[i].nextZone, i + 2);
    }
    EXPECT_EQ(server->PlayerZone(), 4);
    EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, 4);
    EXPECT_TRUE(f.idleBack) << All();
}

// The fixture account has triple speed open (its VIP level) and has not been told yet: the
// first battle's party panel announces it, the next zone's battle does not, and neither does
// the battle of a later login, since the flag that it was told is kept on the server.
TEST_F(Play, TheTripleSpeedNoticeIsShownOnceAcrossBattlesAndLogins) {
    const std::string notice = "Battle speed x3 is open.";
    auto counting = [&notice](int& shown) {
        return [&notice, &shown, was = false](const App::FrameView& view) mutable {
            // The scripted player's input goes to the interface, as the headless run gives it.
            if (view.ui != nullptr && view.playerInput != nullptr)
                view.ui->ProcessInput(*view.playerInput, Engine::Vector2{1280, 720});
            UI::UIBattle* hub = view.ui != nullptr ? view.ui->Hub() : nullptr;
            const UI::ToastMessage* toast = hub != nullptr ? hub->GetToastMessage() : nullptr;
            const bool now = toast != nullptr && toast->IsShowing() && toast->shownText() == notice;
            if (now && !was) ++shown;
            was = now;
            return true;
        };
    };
    int first = 0;
    {
        App::ClientOptions o = Options(2);
        o.onFrameEnd = counting(first);
        App::Client client(std::move(o));
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
        ASSERT_TRUE(result.fight);
        EXPECT_EQ(result.fight->failure, "") << All();
        ASSERT_EQ(result.fight->zones.size(), 2u) << All();
    }
    EXPECT_EQ(first, 1) << All();
    EXPECT_NE(server->PlayerState("/account/hero/arrStateBool").find("hst#b#3x_speed_unlocked"), std::string::npos);

    int again = 0;
    App::ClientOptions o = Options(1);
    o.onFrameEnd = counting(again);
    App::Client client(std::move(o));
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "") << All();
    EXPECT_EQ(again, 0) << All();
}

// A finish whose next zone the game data has no row for is refused: the account stays in the
// zone it fought, no story of a zone cleared plays, and the player goes on with that zone,
// which it plays again, this time on to the next.
struct RefusedNextZone : Play, ::testing::WithParamInterface<std::int64_t> {};

TEST_P(RefusedNextZone, IsPlayedOnFromTheZoneTheAccountStaysIn) {
    server->ServeWildNextZone(GetParam());
    App::Client client(Options(2));
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    const std::vector<std::string> steps{"zone 1: lobby",
                                         "zone 1: zone entry",
                                         "zone 1: battle",
                                         "zone 1: result",
                                         "zone 1: home",
                                         "zone 1: progress map",
                                         "zone 1: zone entry",
                                         "zone 1: battle",
                                         "zone 1: story StoryCh01_03",
                                         "zone 1: story StoryCh01_03 read to its end",
                                         "zone 1: result",
                                         "zone 1: home",
                                         "zone 1: progress map"};
    EXPECT_EQ(f.steps, steps) << All();
    ASSERT_EQ(f.zones.size(), 2u) << All();
    EXPECT_TRUE(f.zones[0].ok && f.zones[0].victory);
    EXPECT_EQ(f.zones[0].nextZone, 1);
    EXPECT_EQ(f.zones[1].nextZone, 2);
    EXPECT_EQ(server->PlayerZone(), 2);
    EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, 2);
}

INSTANTIATE_TEST_SUITE_P(Play, RefusedNextZone, ::testing::Values(std::int64_t{2147483647}, std::int64_t{-1}));

// A server that has moved the account on while its reply names a zone with no row: the client
// goes on in the zone the reply's change list gives, so its next start is the server's zone.
TEST_F(Play, ARefusedNextZoneGoesOnInTheZoneTheChangeListGives) {
    server->ServeWildNextZone(2147483647, true);
    App::Client client(Options(2));
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    ASSERT_EQ(f.zones.size(), 2u) << All();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(f.zones[i].ok) << f.zones[i].error;
        EXPECT_TRUE(f.zones[i].victory);
        EXPECT_EQ(f.zones[i].zone, i + 1);
        EXPECT_EQ(f.zones[i].nextZone, i + 2);
    }
    EXPECT_EQ(server->PlayerZone(), 3);
    EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, 3);
}

}  // namespace
