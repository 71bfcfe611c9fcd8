// The headless client fights against the local game server: after login and the world build the
// idle battle fights a stretch of game time, the scripted player plays one main battle from its
// start call through the zone entry to its finish call, and the idle battle comes back; a refused finish and a
// server that stops answering end the main battle with the error shown and the account as it was;
// a finish whose reply is lost is sent again and applied once.
#include "ClientApp.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Fight : LocalServerRun {

    // The limit of one call: generous, since a loaded machine may be slow to answer; a test of a
    // call that gets no answer gives a shorter one, which still bounds the answered calls.
    App::ClientOptions Options(double requestTimeout = 30) {
        App::ClientOptions o = RunOptions(120, ScriptedFight(20, 100, 1));
        o.requestTimeoutSeconds = requestTimeout;
        return o;
    }
    // How many calls of this path the server has been sent.
    long Calls(const std::string& path) const {
        const auto paths = server->Paths();
        return std::count(paths.begin(), paths.end(), path);
    }
    long Lines(const std::string& part) const {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(Fight, TheIdleBattleFightsThenOneMainBattleIsFinishedAndTheIdleBattleComesBack) {
    App::Client client(Options());
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    EXPECT_TRUE(f.errors.empty()) << All();

    // The idle stretch: its game time (to the frame: on real time a frame runs fixed steps for
    // up to a third of a second of game time, which a loaded machine reaches), waves with a line
    // each, and enemies killed.
    EXPECT_GE(f.gameSeconds, 20.0);
    EXPECT_LT(f.gameSeconds, 20.0 + 1.0 / 3.0 + 1e-6);
    EXPECT_GE(f.waves, 1);
    EXPECT_EQ(Lines("idle battle: wave "), f.waves) << All();
    EXPECT_GT(f.kills, 0) << All();
    EXPECT_EQ(Lines("idle battle: " + std::to_string(f.waves) + " waves, " + std::to_string(f.kills) + " kills"), 1) << All();

    // The main battle through the zone entry, as the finish reply records it.
    EXPECT_TRUE(f.mainBattleStarted);
    ASSERT_TRUE(f.mainBattle) << All();
    EXPECT_TRUE(f.mainBattle->ok) << f.mainBattle->error;
    EXPECT_EQ(f.mainBattle->zone, 1);
    EXPECT_GE(Lines("main battle: wave "), 1) << All();
    EXPECT_EQ(Lines(f.mainBattle->Line()), 1) << All();
    const int expectedZone = f.mainBattle->victory ? 2 : 1;
    EXPECT_EQ(f.mainBattle->nextZone, expectedZone);
    EXPECT_EQ(server->PlayerZone(), expectedZone);
    EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, expectedZone);
    if (f.mainBattle->victory) {
        EXPECT_FALSE(f.mainBattle->added.empty()) << All();
    }

    EXPECT_TRUE(f.idleBack) << All();
    EXPECT_FALSE(client.GetContexts().battleManager("MainBattle")->hasBtlMgrEntryBattleFinishedRes());
}

TEST_F(Fight, ARefusedFinishIsShownLeavesTheAccountAndBringsTheIdleBattleBack) {
    server->RefuseNextFinish();
    App::Client client(Options());
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    ASSERT_TRUE(f.mainBattle) << All();
    EXPECT_FALSE(f.mainBattle->ok);
    EXPECT_EQ(f.mainBattle->error, zrtools::kFecFinishRefused);
    EXPECT_EQ(Lines("main battle: the finish failed (" + std::string(zrtools::kFecFinishRefused) + ")"), 1) << All();
    EXPECT_EQ(server->PlayerZone(), 1);
    EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, 1);
    EXPECT_TRUE(f.idleBack) << All();
}

// A start the server refuses is told with the server's code, and the idle battle fights on.
TEST_F(Fight, AStartTheServerRefusesIsToldWithItsReason) {
    server->RefuseNextCall("field/startBattle", "FIELD_BUSY");
    App::Client client(Options());
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_NE(f.failure.find("the server refused the start (FIELD_BUSY)"), std::string::npos) << All();
    EXPECT_GE(Lines("the server refused the start (FIELD_BUSY)"), 1) << All();
    EXPECT_FALSE(f.mainBattle) << All();
    EXPECT_EQ(server->PlayerZone(), 1);
    EXPECT_FALSE(client.GetContexts().battleManager("MainBattle")->hasBtlMgrRoomInfo());
}

// The finish reaches the server, which applies it, but its reply is lost: the client sends the
// call again, gets the same reply and applies it once, so its account is the server's.
TEST_F(Fight, AFinishWhoseReplyIsLostIsSentAgainAndTheAccountIsTheServers) {
    server->LoseNextReply("field/finishBattle");
    App::Client client(Options());
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    ASSERT_TRUE(f.mainBattle) << All();
    EXPECT_TRUE(f.mainBattle->ok) << f.mainBattle->error;
    EXPECT_EQ(Calls("/api/field/finishBattle"), 2);  // the lost one and its resend
    const int expectedZone = f.mainBattle->victory ? 2 : 1;
    EXPECT_EQ(server->PlayerZone(), expectedZone);  // applied once
    EXPECT_EQ(f.mainBattle->nextZone, expectedZone);
    EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, expectedZone);
    if (f.mainBattle->victory) {
        EXPECT_FALSE(f.mainBattle->added.empty()) << All();
    }
    EXPECT_TRUE(f.idleBack) << All();
}

// A server that keeps no answered reply refuses the resend of the finish it applied ("not
// started"): the refusal may follow the call's own application, so the client reloads the account
// from the server (a restart and a new login) and then holds the server's account.
TEST_F(Fight, AFinishRefusedAfterItsResendReloadsTheAccountFromTheServer) {
    server->LoseNextReply("field/finishBattle");
    server->AnswerResendsAnew();
    App::Client client(Options());
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    const App::FightResult& f = *result.fight;
    EXPECT_EQ(f.failure, "") << All();
    ASSERT_TRUE(f.mainBattle) << All();
    EXPECT_FALSE(f.mainBattle->ok);
    EXPECT_EQ(f.mainBattle->error, zrtools::kFecNotStarted);
    EXPECT_EQ(Lines("the account is reloaded from the server: field/finishBattle was refused (" +
                    std::string(zrtools::kFecNotStarted) + ") after it was sent again"),
              1)
        << All();
    EXPECT_TRUE(f.accountReloaded) << All();
    // The finish's own line says its result is unknown and the account was reloaded.
    EXPECT_EQ(Lines("main battle: the finish failed (" + std::string(zrtools::kFecNotStarted) +
                    "); its result is unknown, and the account was reloaded from the server"),
              1)
        << All();
    EXPECT_EQ(Lines("the account is unchanged"), 0) << All();
    EXPECT_EQ(Calls("/api/player/login"), 2) << All();
    // The fixture's fight is won: the server moved the zone on with the first attempt.
    EXPECT_EQ(server->PlayerZone(), 2);
    EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, server->PlayerZone());
    EXPECT_TRUE(f.idleBack) << All();
}

TEST_F(Fight, AServerThatStopsAnsweringMidBattleEndsItWithTheErrorShown) {
    for (const auto how : {zrtools::FakeGameServer::Silence::Drop, zrtools::FakeGameServer::Silence::Hang}) {
        SCOPED_TRACE(how == zrtools::FakeGameServer::Silence::Drop ? "drop" : "hang");
        lines.clear();
        fs::remove_all(root / "data");
        server->ResumeAnswering();
        server->StopAnswering(how, "field/finishBattle");
        // A slower game, so that the two unanswered attempts of the finish call (ten seconds of
        // real time) stay well inside the main battle's limit of game time even where the client
        // runs at its full test speed (a release build).
        auto options = Options(5);
        options.fight->gameSpeed = 20;
        App::Client client(options);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
        ASSERT_TRUE(result.fight);
        const App::FightResult& f = *result.fight;
        EXPECT_EQ(f.failure, "") << All();
        EXPECT_FALSE(f.errors.empty()) << All();  // the network error was shown
        ASSERT_TRUE(f.mainBattle) << All();
        EXPECT_FALSE(f.mainBattle->ok);
        EXPECT_EQ(f.mainBattle->error, "CALL_FAILED");
        // No answer came: the finish may have been applied, and the line never says otherwise.
        EXPECT_EQ(Lines("main battle: the finish failed (CALL_FAILED); its result is unknown"), 1) << All();
        EXPECT_EQ(Lines("the account is unchanged"), 0) << All();
        EXPECT_EQ(server->PlayerZone(), 1);
        EXPECT_EQ(client.GetContexts().world().worldMainDungeonZone().Zone, 1);
        EXPECT_TRUE(f.idleBack) << All();
    }
}

}  // namespace
