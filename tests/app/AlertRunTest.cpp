// The game server's alerts as a player meets them: the local server answers one chosen call with
// an alert, the client opens its popup on the interface's system popup layer, the client's player
// presses its button, and the run ends where the answer leads from the launch state it came in:
// the application quits, a new launch logs in on the next touch, the parked call goes out again,
// the store's page opens, or the game reboots from play back to a lobby that plays again.
#include "support/LocalServerRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Level = zrtools::FakeGameServer::AlertLevel;

enum class End {
    Quit,       // the answer quits the application
    NewLaunch,  // back to the launch scene: a new launch, whose title touch logs in
    LogsIn,     // the parked call goes out again and the launch goes on to the login
    Store,      // the client stops and the store's page opens
    Reboot,     // from play back to the launch, then to a lobby whose idle battle fights again
};

struct Case {
    const char* name;
    const char* command;
    Level level;
    const char* code;
    int times;
    const char* popup;  // the "popup: " line of the alert
    End end;
};

struct AlertRun : LocalServerRun, ::testing::WithParamInterface<Case> {
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("launch state: ", 0) == 0) out.push_back(l.substr(14, l.find(' ', 14) - 14));
        return out;
    }
    long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    // Whether the states passed hold `want` in this order (others may come between).
    static bool InOrder(const std::vector<std::string>& states, const std::vector<std::string>& want) {
        auto at = states.begin();
        for (const auto& w : want) {
            at = std::find(at, states.end(), w);
            if (at == states.end()) return false;
            ++at;
        }
        return true;
    }
};

constexpr const char* kMaintenance = "ServerCheckPopup: Maintenance: The server is under maintenance.";
constexpr const char* kFatal = "Server error: A server error has occurred.";

const Case kCases[] = {
    // Before the title the answers quit, but a network alert's, which sends the call again.
    {"maintenance at the status query", "meta/queryStatusV2", Level::Command, "CMDERR_UNDER_MAINTN", 1, kMaintenance,
     End::Quit},
    {"level-1 fatal", "meta/queryStatusV2", Level::Command, "CMDERR_UNHANDLED", 1, kFatal, End::Quit},
    {"network error", "meta/queryStatusV2", Level::Command, "CMDERR_SERVER_NOT_READY", 2,
     "Network error: The game server cannot be reached. Tap to try again.", End::LogsIn},
    // After the touch (Started): a new launch.
    {"level-2 fatal", "player/login", Level::Api, "APIERR_FUNC_EXECUTE", 1, kFatal, End::NewLaunch},
    {"session key changed", "player/login", Level::Api, "APIERR_PLAYER_SESKEY", 1,
     "Session ended: The account was logged in elsewhere. The game starts again.", End::NewLaunch},
    {"reboot forced", "player/login", Level::Api, "APIERR_PLAYER_REBOOT_FORCED", 1,
     "Restart: The server asks the game to start again.", End::NewLaunch},
    {"fake data revision", "player/login", Level::Api, "APIERR_INVALID_FKDATA_REV", 1,
     "Data out of date: The game's data is out of date. The game starts again.", End::NewLaunch},
    {"maintenance while starting", "player/login", Level::Command, "CMDERR_UNDER_MAINTN", 1, kMaintenance,
     End::NewLaunch},
    {"update required", "player/login", Level::Api, "APIERR_PLAN_FORCE_UP", 1,
     "UpdateRequirePopup: Update required: A new version of the game is out. Please update it from the store.",
     End::Store},
    // In play: the battle scene's controller reboots the game.
    {"maintenance in play", "field/startBattle", Level::Command, "CMDERR_UNDER_MAINTN", 1, kMaintenance, End::Reboot},
    {"fatal in play", "field/startBattle", Level::Api, "APIERR_FUNC_EXECUTE", 1, kFatal, End::Reboot},
};

TEST_P(AlertRun, ItsPopupOpensAndItsAnswerLeadsWhereTheLaunchStateSays) {
    const Case& c = GetParam();
    server->AnswerWithAlert(c.command, c.level, c.code, c.times);
    App::ClientOptions o = RunOptions(240, ScriptedFight(2, 10, 1));
    if (c.end != End::Reboot) o.fight.reset();
    o.answerAlerts = 1;
    App::Client client(o);
    const auto result = client.Run();
    const std::vector<std::string> states = States();
    std::string trail;
    for (const auto& s : states) trail += (trail.empty() ? "" : " ") + s;
    std::cout << c.name << ": " << trail << "\n";

    EXPECT_EQ(Count("popup: " + std::string(c.popup)), 1) << All();
    // One press on the popup's button: the title's player's before the hub, the scripted player's in play.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("step: presses OK on ", 0) == 0; }),
              1)
        << All();
    switch (c.end) {
        case End::Quit:
            EXPECT_FALSE(result.loggedIn);
            EXPECT_EQ(result.lastState, Start::LaunchState::PendServerStatus) << result.message;
            EXPECT_NE(result.message.find("the application quit"), std::string::npos) << result.message;
            break;
        case End::LogsIn:
            EXPECT_TRUE(result.loggedIn) << result.message;
            EXPECT_EQ(std::count(states.begin(), states.end(), "PendLoadA"), 1) << trail;
            break;
        case End::NewLaunch:
            EXPECT_TRUE(result.loggedIn) << result.message;
            // Cancelled back to the title, a new launch from its start, and a second touch.
            EXPECT_TRUE(
                InOrder(states, {"InTitle", "Started", "InTitle", "PendLoadA", "InTitle", "Started", "WorldReady"}))
                << trail;
            break;
        case End::Store:
            EXPECT_FALSE(result.loggedIn);
            EXPECT_EQ(result.lastState, Start::LaunchState::Started) << result.message;
            EXPECT_NE(result.message.find("the store's page is open"), std::string::npos) << result.message;
            break;
        case End::Reboot: {
            ASSERT_TRUE(result.loggedIn) << result.message;
            ASSERT_TRUE(result.fight);
            const App::FightResult& f = *result.fight;
            EXPECT_EQ(f.failure, "") << All();
            EXPECT_TRUE(f.accountReloaded) << All();
            EXPECT_TRUE(f.idleBack) << All();
            EXPECT_TRUE(InOrder(states, {"Play", "PendLoadA", "InTitle", "Started", "WorldReady", "Play"})) << trail;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AlertRun, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

}  // namespace
