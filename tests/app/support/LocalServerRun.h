#pragma once
// A test of whole client runs against the local game server: a fresh folder per test for the
// client's resources and data, the server serving the fixtures, and the lines the client printed.
#include "FakeGameServer.h"

#include <gtest/gtest.h>

#include <filesystem>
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
        o.repliesDir = ZR_FIXTURES_DIR + "/server";
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(root);
    }
    std::string All() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};
