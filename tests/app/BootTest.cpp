// The headless client booted end to end against the local game server on loopback: from a
// fresh device to the logged-in state, again with the stored account, and through the
// failure roads (server down then up, maintenance, an outdated game-data file).
#include "ClientApp.h"

#include <nlohmann/json.hpp>
#include "FakeGameServer.h"

#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/encoding/Zlib.h"
#include "game/meta/FontService.h"
#include "game/meta/GameDataService.h"
#include "game/meta/ViewConstantService.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Holds a loopback port without listening: connections to it are refused, and no other program
// can bind it meanwhile. The game server's own socket sets SO_REUSEPORT, as this one does, so it
// can bind the held port when it starts.
class HeldPort {
public:
    HeldPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (fd_ < 0) throw std::runtime_error("socket failed");
        const int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t n = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot hold a loopback port");
        }
        port_ = ntohs(a.sin_port);
    }
    ~HeldPort() { ::close(fd_); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

zrtools::FakeGameServer::Options ServerOptions(int port = 0) {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    o.port = port;
    return o;
}

struct Boot : ::testing::Test {
    fs::path root;
    std::vector<std::string> lines;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zr_boot_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The time limit only bounds a failing run: a loaded machine may be slow to log in.
    App::ClientResult RunClient(double timeout = 120, float retryDelay = 0.2f, int retryCount = 5) {
        App::ClientOptions o;
        o.resources = root / "resources";
        o.dataFolder = root / "data";
        o.timeoutSeconds = timeout;
        o.retryDelaySeconds = retryDelay;
        o.retryCount = retryCount;
        o.print = [this](const std::string& l) { lines.push_back(l); };
        App::Client client(o);
        return client.Run();
    }
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("launch state: ", 0) == 0) out.push_back(l.substr(14));
        return out;
    }
    static long Count(const std::vector<std::string>& paths, const std::string& part) {
        return std::count_if(paths.begin(), paths.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }
};

TEST_F(Boot, FreshDeviceThenStoredAccountLogIn) {
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");

    const auto first = RunClient();
    ASSERT_TRUE(first.loggedIn) << first.message;
    EXPECT_EQ(States(), (std::vector<std::string>{"PendLoadA (1)", "PendLocationInfo (2)", "PendLaunch3SceneEnd (3)",
                                                  "PendTitleAnimEnd (4)", "PendServerStatus (5)", "PendPolicy (7)",
                                                  "PendGameData (8)", "PendDownloadAB (9)", "PendLoadB (10)",
                                                  "InTitle (11)", "Started (12)", "WorldReady (13)"}));
    EXPECT_NE(first.message.find("logged in: account acc-1, player pl-2, user gu-2 (Tester) on server s1"), std::string::npos)
        << first.message;
    auto paths = server.Paths();
    EXPECT_EQ(Count(paths, "account/create"), 1);
    EXPECT_EQ(Count(paths, "player/create"), 1);
    EXPECT_EQ(Count(paths, "data.cli"), 1);
    EXPECT_EQ(Count(paths, "data.txt"), 1);

    lines.clear();
    const auto second = RunClient();
    ASSERT_TRUE(second.loggedIn) << second.message;
    EXPECT_EQ(second.accountGuid, "acc-1");
    EXPECT_EQ(second.playerGuid, "pl-2");
    EXPECT_EQ(States(), (std::vector<std::string>{"PendLoadA (1)", "PendLaunch3SceneEnd (3)", "PendTitleAnimEnd (4)",
                                                  "PendServerStatus (5)", "QueryAccountStatus (6)", "PendGameData (8)",
                                                  "PendDownloadAB (9)", "PendLoadB (10)", "InTitle (11)", "Started (12)",
                                                  "WorldReady (13)"}));
    paths = server.Paths();
    EXPECT_EQ(Count(paths, "account/create"), 1);  // never again
    EXPECT_EQ(Count(paths, "player/create"), 1);
    EXPECT_EQ(Count(paths, "data.cli"), 1);  // the kept files are current
    EXPECT_EQ(Count(paths, "data.txt"), 1);
}

// After login the client builds its World from the login reply and ends with a summary of it.
TEST_F(Boot, TheWorldIsBuiltFromTheLoginReply) {
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");
    App::ClientOptions o;
    o.resources = root / "resources";
    o.dataFolder = root / "data";
    o.timeoutSeconds = 120;
    o.print = [this](const std::string& l) { lines.push_back(l); };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(result.worldSummary,
              "world: 36 units, 4 parties (Default, Default_M, Idle, Idle_M), currencies gold 5000, diamond 300, "
              "paid diamond 0, crystal 75, essence 12");
    EXPECT_EQ(Count(server.Paths(), "friend/queryFriends"), 1);
    WorldContext& world = client.GetContexts().world();
    EXPECT_TRUE(world.hasWorldHeroGrowthLevel());
    EXPECT_TRUE(world.isWorldListenerUI());
    const auto& login = client.GetContexts().start().startLoginState();
    EXPECT_EQ(login.Value, Start::LoginState::LOGGED_IN);
    EXPECT_EQ(login.LoginRes, nullptr);  // released by the build
}

// A login reply that cannot be built whole leaves no half-built account and says why.
TEST_F(Boot, ALoginReplyThatCannotBeBuiltStopsTheRunWithItsReason) {
    const fs::path replies = root / "replies";
    fs::copy(ZR_FIXTURES_DIR + "/server", replies, fs::copy_options::recursive);
    {
        std::ifstream in(replies / "player_login.json");
        std::stringstream text;
        text << in.rdbuf();
        auto login = nlohmann::json::parse(text.str());
        login["market"]["prds"].push_back(login["market"]["prds"][0]);
        std::ofstream(replies / "player_login.json") << login.dump();
    }
    auto options = ServerOptions();
    options.repliesDir = replies;
    zrtools::FakeGameServer server(options);
    server.WriteClientResources(root / "resources");
    App::ClientOptions o;
    o.resources = root / "resources";
    o.dataFolder = root / "data";
    o.timeoutSeconds = 120;
    App::Client client(o);
    const auto result = client.Run();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_NE(result.message.find("MarketPrdEntity with mp-0001 already exists"), std::string::npos) << result.message;
    WorldContext& world = client.GetContexts().world();
    EXPECT_EQ(world.GetGroup(WorldMatcher::WorldUnitGuid()).count(), 0u);
    EXPECT_FALSE(world.hasWorldHeroGrowthLevel());
}

TEST_F(Boot, AfterBootEveryMetaServiceIsRegisteredAndTheGameDataIsReady) {
    // The fixture game data with the content-opening table the client registers on top.
    const fs::path data = root / "gamedata";
    fs::copy(ZR_FIXTURES_DIR + "/gamedata", data, fs::copy_options::recursive);
    fs::copy_file(ZR_FIXTURES_DIR + "/contopen/ContOpen.json", data / "tables" / "ContOpen.json");
    std::ofstream(data / "order.txt", std::ios::app) << "ContOpen\n";
    auto options = ServerOptions();
    options.gameDataDir = data;
    options.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
    zrtools::FakeGameServer server(options);
    server.WriteClientResources(root / "resources");

    App::ClientOptions o;
    o.resources = root / "resources";
    o.dataFolder = root / "data";
    o.timeoutSeconds = 120;
    o.retryDelaySeconds = 0.2f;
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;

    MetaContext& meta = client.GetContexts().meta();
    EXPECT_TRUE(meta.hasMetaViewService() && meta.ViewService());
    EXPECT_TRUE(meta.hasMetaEntityService() && meta.EntityService());
    EXPECT_TRUE(meta.hasMetaTimeService() && meta.TimeService());
    EXPECT_TRUE(meta.hasMetaLocalConfigService() && meta.LocalConfigService());
    EXPECT_TRUE(meta.hasMetaGameDataService() && meta.GD());
    EXPECT_TRUE(meta.hasMetaTextService() && meta.TextService());
    EXPECT_TRUE(meta.hasMetaFontService() && meta.FontService());
    EXPECT_TRUE(meta.hasMetaRandomService() && meta.RandomService());
    EXPECT_TRUE(meta.hasMetaAssetService() && meta.AssetService());
    EXPECT_TRUE(meta.hasMetaViewConstantService() && meta.ViewConstantService());

    // The start-up loaded the Meta context's configuration and game data, and the texts went
    // into its text service.
    EXPECT_EQ(meta.LocalConfigService()->localConfig().defaultServerMode, "local");
    ASSERT_TRUE(meta.GD()->IsInitialized());
    EXPECT_EQ(meta.GD()->LoadedGameDataHash(), server.GameDataHash());
    EXPECT_TRUE(meta.TextService()->Has("SVRERR_POPUP_TITLE"));
    const auto* gd = meta.GD()->GameData();
    ASSERT_NE(gd->FindTable(typeid(ZR::GameOpera::JsonObject::ContOpen)), nullptr);
    // Every row of the content-opening fixture.
    EXPECT_EQ(gd->GetList<ZR::GameOpera::JsonObject::ContOpen>().size(),
              nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/contopen/ContOpen.json")).at("rows").size());

    // The built-in packages of the first group were loaded: fonts and view constants answer
    // from them.
    EXPECT_NE(meta.FontService()->Get(Meta::FontService::FontTypes::main), nullptr);
    EXPECT_FLOAT_EQ(meta.ViewConstantService()->GetNormalAtkMotionLengthByPrefabPath("Units/wolf"), 0.9f);
}

TEST_F(Boot, OnlyTheOutdatedGameDataFileIsFetched) {
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");
    ASSERT_TRUE(RunClient().loggedIn);
    const auto oldHash = server.GameDataHash();

    // New tables, same texts: only data.cli is outdated.
    auto files = GameData::PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
    // The same tables packed at another level: other bytes, other hash.
    files.dataCli = Q407::Util::ZlibNetUtil::Compress(Q407::Util::ZlibNetUtil::Decompress(files.dataCli), 1);
    server.ReplaceGameData(files.dataCli, files.dataTxt);
    ASSERT_NE(server.GameDataHash(), oldHash);
    const auto before = server.Paths();
    const auto result = RunClient();
    ASSERT_TRUE(result.loggedIn) << result.message;
    const auto after = server.Paths();
    const std::vector<std::string> fresh(after.begin() + static_cast<long>(before.size()), after.end());
    EXPECT_EQ(Count(fresh, "/data/" + server.GameDataHash() + "/data.cli"), 1);
    EXPECT_EQ(Count(fresh, "data.txt"), 0);
}

TEST_F(Boot, GameDataThatDoesNotLoadStopsWithTheFatalErrorPopup) {
    // Readable files whose tables are not: the loader's task fails over frames, and the
    // failure is reported (and its popup shown), never thrown out of the frame.
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");
    const std::string bundle = R"({"files": [{"name": "Unit", "jsonstr": "{\"rows\": 7}"}]})";
    auto files = GameData::PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
    server.ReplaceGameData(Q407::Util::ZlibNetUtil::Compress({reinterpret_cast<const std::uint8_t*>(bundle.data()), bundle.size()}),
                           files.dataTxt);
    const auto result = RunClient();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_EQ(result.lastState, Start::LaunchState::PendGameData) << result.message;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("error: Task failed: ", 0) == 0; }),
              lines.end());
}

TEST_F(Boot, ServerDownThenUp) {
    // The port is held from the start, so it is still free for the late server however long the
    // machine takes; the first attempts are refused.
    HeldPort held;
    const int port = held.Port();
    {
        zrtools::FakeGameServer probe(ServerOptions(port));
        probe.WriteClientResources(root / "resources");
    }
    std::unique_ptr<zrtools::FakeGameServer> late;
    std::thread starter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        late = std::make_unique<zrtools::FakeGameServer>(ServerOptions(port));
    });
    // Retries 2 s apart for as long as the run may take: the late server comes up whenever the
    // machine lets it (its start reads the game data), never after the client gave up.
    const auto result = RunClient(120, 2.0f, 55);
    starter.join();
    EXPECT_TRUE(result.loggedIn) << result.message;
}

TEST_F(Boot, NoServerEndsWithAClearMessage) {
    {
        zrtools::FakeGameServer probe(ServerOptions());
        probe.WriteClientResources(root / "resources");
    }
    const auto result = RunClient();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_NE(result.message.find("no answer from the game server at http://127.0.0.1:"), std::string::npos)
        << result.message;
    // The popup's texts are the built-in ones: the game data never arrived.
    EXPECT_NE(result.message.find("Network error: The game server cannot be reached."), std::string::npos)
        << result.message;
}

TEST_F(Boot, NoConfiguredServerSaysSo) {
    const auto result = RunClient();  // no resources at all
    EXPECT_FALSE(result.loggedIn);
    EXPECT_NE(result.message.find("no game server is configured for server mode"), std::string::npos) << result.message;
}

TEST_F(Boot, MaintenanceStopsAtServerStatusWithItsNotice) {
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");
    server.SetMaintenance(true);
    const auto result = RunClient();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_EQ(result.lastState, Start::LaunchState::PendServerStatus);
    EXPECT_NE(result.message.find("The server is under maintenance."), std::string::npos) << result.message;
}

}  // namespace
