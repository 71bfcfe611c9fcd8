/*
 * Checks the callbacks that MakeGameDataLoadEnvironment builds to tie a game-data load to the rest
 * of the game. One callback puts the download state on the start context, and another passes the
 * game-data hash to the server object. The hash is not read back directly: its arrival shows in
 * MakeParamsForSessionAPI, which throws until the hash is set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "contexts/StartContext.h"
#include "game/backend/GameServer.h"
#include "game/meta/LocalConfigService.h"
#include "game/root/Contexts.h"
#include "game/root/GameDataLoadWiring.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/WebRequest.h"

namespace {

// The game-server base with its alert left out: nothing here calls the server.
class QuietServer final : public ZR::Backend::ZRGameServerBase {
public:
    using ZRGameServerBase::ZRGameServerBase;
    void OpenL1ErrorAlert(const std::string&, const std::string&, const std::string&, UserAction, double) override {}
    std::optional<std::string> GetLanguageCode() override { return std::nullopt; }
    void OpenL2ErrorAlert(const std::string&, const std::optional<std::string>&, const std::optional<std::string>&,
                          UserAction) override {}
};

TEST(GameDataLoadWiringTest, ReportsSetupDoneOnTheStartContextAndHandsTheHashToTheServer) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::path(testing::TempDir()) / ("zr_wiring_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block destroys the settings store and the other objects before the folder they
        // were given is deleted.
        Engine::SettingsStore settings(folder / "settings.db");
        Engine::PackedFiles packed(folder);
        Meta::LocalConfigService config(settings, packed, Meta::SystemLanguage::English);
        Engine::WebRequests web;
        Engine::Clock clock;
        Engine::NetworkReachability reachability;
        QuietServer server(Q407::Backend::ServerEnv{web, clock, reachability, nullptr}, {});
        Contexts contexts;

        Meta::GameDataLoadEnvironment env = MakeGameDataLoadEnvironment(contexts, server, config);
        EXPECT_FALSE(env.isServerModeTest());
        EXPECT_FALSE(env.showActiveSkillDesc());
        EXPECT_FALSE(env.publishVask());

        EXPECT_FALSE(contexts.start().hasStartGDDownloadState());
        env.setDownloadStateSetupDone();
        ASSERT_TRUE(contexts.start().hasStartGDDownloadState());
        EXPECT_EQ(contexts.start().startGDDownloadState().Value, Start::GDDownloadState::SetupDone);

        // Written as try and catch because the message is checked too; if nothing is thrown,
        // ADD_FAILURE reports it.
        try {
            server.MakeParamsForSessionAPI(Q407::Backend::Json::object());
            ADD_FAILURE() << "no game-data hash yet";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "_gdHash is not set for SessionAPI yet.");
        }
        env.setGameServerGDHash("h1");
        // The same call with the same argument as above, so the hash is what makes the difference.
        EXPECT_NO_THROW(server.MakeParamsForSessionAPI(Q407::Backend::Json::object()));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
