// The headless client booted against a hostile local game server and on a damaged device:
// an account the server forgot, damaged account stores, replies that inflate without end.
// Each ends in a message or the road the start-up has for it, never in a crash, a silent
// wait or a lost account record.
#include "ClientApp.h"
#include "FakeGameServer.h"
#include "GameInit.h"

#include "platform/engine/ProtectedStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct HostileBoot : ::testing::Test {
    fs::path root;
    std::vector<std::string> lines;

    void SetUp() override {
        root = fs::temp_directory_path() / ("zr_hostile_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    static zrtools::FakeGameServer::Options ServerOptions() {
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = ZR_FIXTURES_DIR + "/server";
        return o;
    }
    // The time limit only bounds a failing run: a loaded machine may be slow to log in.
    App::ClientResult RunClient(double timeout = 120) {
        lines.clear();
        App::ClientOptions o;
        o.resources = root / "resources";
        o.dataFolder = root / "data";
        o.timeoutSeconds = timeout;
        o.retryDelaySeconds = 0.2f;
        o.print = [this](const std::string& l) { lines.push_back(l); };
        App::Client client(o);
        return client.Run();
    }
    // The index of the first line holding `part`; -1 when none does.
    long Line(const std::string& part) const {
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
        return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Secrets() const { return root / "data" / "protected.bin"; }
};

TEST_F(HostileBoot, AnAccountTheServerForgotEndsInAMessageNotAWait) {
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");
    ASSERT_TRUE(RunClient().loggedIn);

    server.ForgetAccounts();
    const auto result = RunClient();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_EQ(result.lastState, Start::LaunchState::QueryAccountStatus) << result.message;
    EXPECT_NE(result.message.find("Server error: The account could not be checked. Tap to try again."), std::string::npos)
        << result.message;
    EXPECT_GE(Line("warning: Account access failed: INVALID_ACCOUNT"), 0);
    EXPECT_EQ(result.accountGuid, "acc-1");  // the stored account stays
}

TEST_F(HostileBoot, DamagedAccountStoresAreKeptAsideEachTimeAndANewAccountIsMade) {
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");
    ASSERT_TRUE(RunClient().loggedIn);

    // The protected store replaced, twice: each damaged file is kept under its own number.
    const std::string damages[] = {"not a store at all", std::string(64, '\xFF')};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::ofstream(Secrets(), std::ios::binary | std::ios::trunc) << damages[i];
        const auto result = RunClient();
        ASSERT_TRUE(result.loggedIn) << result.message;
        EXPECT_EQ(result.accountGuid, i == 0 ? "acc-4" : "acc-7");  // the server counts accounts, players and sessions
        const fs::path aside = root / "data" / ("protected.bin.corrupt." + std::to_string(i + 1));
        const long said = Line("protected.bin could not be read; it was moved to " + aside.string());
        EXPECT_GE(said, 0);
        // Said before the start-up takes the road of a device without an account.
        EXPECT_LT(said, Line("launch state: PendLocationInfo (2)"));
    }
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Read(root / "data" / ("protected.bin.corrupt." + std::to_string(i + 1))), damages[i]);

    // The record itself damaged inside a readable store: kept under a key of its own.
    std::string damagedRecord;
    {
        Engine::ProtectedStorage secrets(Secrets());
        damagedRecord = secrets.Get("zr13.accinfo.local").value_or("").substr(0, 30);
        secrets.Set("zr13.accinfo.local", damagedRecord);
    }
    const auto result = RunClient();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(result.accountGuid, "acc-10");
    EXPECT_GE(Line("zr13.accinfo.local is not readable; it was kept as zr13.accinfo-damaged.local.1"), 0);
    EXPECT_EQ(Engine::ProtectedStorage(Secrets()).Get("zr13.accinfo-damaged.local.1"), damagedRecord);
    for (const auto& l : lines) EXPECT_EQ(l.find("pk-"), std::string::npos) << "a pass key in the log: " << l;
}

TEST_F(HostileBoot, RepliesThatInflateWithoutEndEndInTheNetworkAlert) {
    zrtools::FakeGameServer server(ServerOptions());
    server.WriteClientResources(root / "resources");
    server.ServeGzipBombReplies(std::size_t{64} * 1024 * 1024);  // twice the client's reply cap
    const auto result = RunClient();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_NE(result.message.find("no answer from the game server"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("Network error"), std::string::npos) << result.message;
}

// What a store set aside on its own is reported once a session is open, without the fatal
// popup, within the run's report limit.
TEST(GameInitProblems, ReportsWaitForASessionAndShowNoPopup) {
    bool session = false;
    std::vector<std::string> reports;
    int popups = 0;
    struct Popup : ZR::Backend::ISystemPopup {
        int* count;
        explicit Popup(int* c) : count(c) {}
        bool IsPopupOn() const override { return false; }
        void Open(const std::string&, const std::string&, ZR::Backend::MsgPopupButtonFlag, std::function<void()>, bool) override {
            ++*count;
        }
        void OpenSceneUIPopup(const std::string&, std::vector<ZR::Backend::PopupArg>) override { ++*count; }
    } popup(&popups);
    App::GameInitHost host;
    host.sessionActive = [&] { return session; };
    host.sendReport = [&](const std::string& type, const std::string& msg, const std::string&) {
        reports.push_back(type + ":" + msg);
    };
    host.popup = &popup;
    App::GameInit init(host);
    for (int i = 0; i < 7; ++i) init.QueueProblemReport("p" + std::to_string(i));
    init.Update();
    EXPECT_TRUE(reports.empty());
    session = true;
    init.Update();
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports.front(), "ZRClient_Warning:p0");
    EXPECT_EQ(init.ReportCount(), 5);
    EXPECT_EQ(popups, 0);
}

}  // namespace
