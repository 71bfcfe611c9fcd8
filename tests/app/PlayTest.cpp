// The scripted player plays the loop headless against the local game server: the lobby, then
// per zone the zone entry, the main battle, its result, home and the progress map at the next
// zone, zone after zone, each step clicked through the event system, until the game data's last
// zone (the fixture's zone 3), where the play ends; the server's progress and the World's zone
// end at that zone.
#include "ClientApp.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Play : LocalServerRun {
    App::ClientOptions Options(int zones) {
        App::ClientOptions o;
        o.resources = root / "resources";
        o.dataFolder = root / "data";
        o.timeoutSeconds = 600;
        o.retryDelaySeconds = 0.2f;
        o.retryCount = 1;
        o.requestTimeoutSeconds = 30;
        o.print = [this](const std::string& l) { lines.push_back(l); };
        App::FightOptions f;
        f.idleSeconds = 2;
        f.gameSpeed = 100;
        f.idleBackSeconds = 1;
        f.zones = zones;
        o.fight = f;
        return o;
    }
};

TEST_F(Play, ZoneAfterZoneThroughTheScreensUntilTheLastZone) {
    App::Client client(Options(3));
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    EXPECT_TRUE(f.errors.empty()) << All();

    // Every step, in order, each printed as it happened.
    std::vector<std::string> steps{"zone 1: lobby"};
    for (int zone = 1; zone <= 2; ++zone)
        for (const char* step : {"zone entry", "battle", "result", "home", "progress map"})
            steps.push_back("zone " + std::to_string(zone) + ": " + step);
    EXPECT_EQ(f.steps, steps) << All();
    for (const std::string& s : steps) EXPECT_EQ(std::count(lines.begin(), lines.end(), "step: " + s), 1) << s << "\n" << All();

    EXPECT_EQ(std::count(lines.begin(), lines.end(), "zone 3 is the last zone: the play ends after 2 zones"), 1) << All();

    // Two victories, each finish moving the server's progress and the World's zone on.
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
    EXPECT_TRUE(f.idleBack) << All();
}

}  // namespace
