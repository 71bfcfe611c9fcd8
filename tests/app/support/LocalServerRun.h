#pragma once
// A test of whole client runs against the local game server: a fresh folder per test for the
// client's resources and data, the server serving the fixtures (or replies a test changed), and
// the lines the client printed.
#include "ClientApp.h"
#include "FakeGameServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

struct LocalServerRun : ::testing::Test {
    std::filesystem::path root;
    std::vector<std::string> lines;
    std::unique_ptr<zrtools::FakeGameServer> server;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("zr_" + std::string(test->test_suite_name()) + "_" + std::to_string(::getpid()) + "_" + test->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        o.extraTables = ExtraTables();
        o.chatPort = ChatPort();
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
    // The folder of the server's replies: the fixtures' own unless a test writes changed ones
    // under `root`.
    virtual std::filesystem::path RepliesDir() { return ZR_FIXTURES_DIR + "/server"; }
    // Table files whose rows the server joins to the fixture game data (none unless a test asks).
    virtual std::vector<std::filesystem::path> ExtraTables() { return {}; }
    // The port of a local chat server the client is to chat on (none unless a test starts one).
    virtual int ChatPort() { return 0; }
    // A run of the client against this server with short retries and a generous limit per call,
    // its printed lines kept; the fight as given.
    App::ClientOptions RunOptions(double timeoutSeconds, const App::FightOptions& fight) {
        App::ClientOptions o;
        o.resources = root / "resources";
        o.dataFolder = root / "data";
        o.timeoutSeconds = timeoutSeconds;
        o.retryDelaySeconds = 0.2f;
        o.retryCount = 1;
        o.requestTimeoutSeconds = 30;
        o.print = [this](const std::string& l) { lines.push_back(l); };
        o.fight = fight;
        return o;
    }
    // A run that stays in the lobby: the scripted player idles there without a main battle while
    // the test walks the screens.
    App::ClientOptions LobbyRunOptions(double timeoutSeconds) {
        App::FightOptions fight = ScriptedFight(600, 1, 0);
        fight.mainBattle = false;
        return RunOptions(timeoutSeconds, fight);
    }
    static App::FightOptions ScriptedFight(double idleSeconds, float gameSpeed, int zones) {
        App::FightOptions f;
        f.idleSeconds = idleSeconds;
        f.gameSpeed = gameSpeed;
        f.idleBackSeconds = 1;
        f.zones = zones;
        return f;
    }
    void TearDown() override {
        // A failed run shows what the client printed: the line before the failure usually says why.
        if (HasFailure()) std::cerr << "the client printed:\n" << All();
        server.reset();
        std::filesystem::remove_all(root);
    }
    std::string All() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};
