// The asset download in the client against the local game server serving the fixture packages
// for download: a fresh device fetches every package of its build into the package cache,
// printing the download's progress, and boots on them; a second boot of the same device finds
// them all cached and fetches nothing.
#include "ClientApp.h"
#include "app/support/LocalServerRun.h"
#include "game/base/res/EngineResourceHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct AssetDownloadRun : LocalServerRun {
    void SetUp() override {
        LocalServerRun::SetUp();
        server.reset();
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        o.downloadPackagesDir = o.packagesDir;
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
    std::size_t PackageFetches() const {
        const auto paths = server->Paths();
        return static_cast<std::size_t>(std::count_if(
            paths.begin(), paths.end(), [](const std::string& p) { return p.starts_with("/ab/local/"); }));
    }
    bool Printed(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

TEST_F(AssetDownloadRun, AFreshDeviceFetchesEveryPackageIntoItsCacheAndTheNextBootFetchesNone) {
    // The packages of the downloaded groups (the first group ships inside the application).
    std::size_t packages = 0;
    const auto& groups = Utilities::EngineResourceHelper::AssetBundlesInGroup();
    for (const auto& f : std::filesystem::directory_iterator(ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB"))
        for (std::size_t g = 1; g < groups.size(); ++g)
            if (f.is_regular_file() && std::count(groups[g].begin(), groups[g].end(), f.path().filename().string()) > 0)
                ++packages;
    ASSERT_GT(packages, 0u);
    {
        App::ClientOptions first = RunOptions(120, {});
        first.fight.reset();  // the boot alone
        App::Client client(first);
        const auto result = client.Run();
        ASSERT_TRUE(result.loggedIn) << result.message;
    }
    EXPECT_EQ(PackageFetches(), packages) << "each package is fetched once";
    EXPECT_TRUE(Printed("asset download: downloading the packages this build lacks"));
    EXPECT_TRUE(Printed("asset download: 100%, every package is in the cache"));
    std::size_t cached = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root / "data"))
        if (f.path().extension() == ".pkg") ++cached;
    EXPECT_EQ(cached, packages);

    lines.clear();
    App::ClientOptions again = RunOptions(120, {});
    again.fight.reset();
    App::Client client(again);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(PackageFetches(), packages) << "the cached packages are not fetched again";
}

// A cached package damaged between two boots (another package's bytes under its version, one cut
// short) is fetched again where a package load fetches it, and the boot goes on.
TEST_F(AssetDownloadRun, ACachedPackageDamagedBetweenBootsIsFetchedAgainAndTheDeviceBoots) {
    {
        App::ClientOptions first = RunOptions(120, {});
        first.fight.reset();
        App::Client client(first);
        ASSERT_TRUE(client.Run().loggedIn);
    }
    const auto cached = [this](const std::string& name) {
        for (const auto& f : std::filesystem::recursive_directory_iterator(root / "data"))
            if (f.path().extension() == ".pkg" && f.path().parent_path().filename() == name) return f.path();
        return std::filesystem::path();
    };
    const std::filesystem::path ui = cached("ui"), units = cached("units");
    ASSERT_FALSE(ui.empty());
    ASSERT_FALSE(units.empty());
    std::filesystem::copy_file(units, ui, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(units, std::filesystem::file_size(units) / 2);

    lines.clear();
    App::ClientOptions again = RunOptions(120, {});
    again.fight.reset();
    App::Client client(again);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    const auto paths = server->Paths();
    for (const std::string& name : {std::string("ui"), std::string("units")})
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "/ab/" + name + "." + cached(name).stem().string()), 1)
            << name;
}

// A download that fails on every try ends in the retry popup, which opens: the download unloads
// none of the start-up's own packages, since the local server lists only the downloaded groups'.
TEST_F(AssetDownloadRun, ADownloadThatFailsOnEveryTryOpensTheRetryPopup) {
    const std::filesystem::path config = root / "resources" / "config" / "default.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(config));
    doc["assetBundle"]["baseUrl"] = server->Url("/missing/{0}");
    std::ofstream(config) << doc.dump();

    App::ClientOptions run = RunOptions(120, {});
    run.fight.reset();
    App::Client client(run);
    const auto result = client.Run();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_NE(result.message.find("GDPR/DataCKPopup_02"), std::string::npos) << result.message;
    EXPECT_TRUE(Printed("asset download: failed after its retries"));
    EXPECT_EQ(All().find("has no popup"), std::string::npos) << "the popup's template is loaded";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "asset download: downloading the packages this build lacks"), 4)
        << "the first try and its three retries";
}

// The client's player presses the retry popup's Retry as a person would: the download starts over
// with its retries; once its one answer is used, the next retry popup ends the run with its name.
TEST_F(AssetDownloadRun, TheRetryPopupsRetryStartsTheDownloadOverWithItsRetries) {
    const std::filesystem::path config = root / "resources" / "config" / "default.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(config));
    doc["assetBundle"]["baseUrl"] = server->Url("/missing/{0}");
    std::ofstream(config) << doc.dump();

    App::ClientOptions run = RunOptions(180, {});
    run.fight.reset();
    run.answerAlerts = 1;
    App::Client client(run);
    const auto result = client.Run();
    EXPECT_FALSE(result.loggedIn);
    EXPECT_NE(result.message.find("GDPR/DataCKPopup_02"), std::string::npos) << result.message;
    const auto pressed = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.rfind("step: presses Retry on ", 0) == 0; });
    ASSERT_NE(pressed, lines.end()) << All();
    const auto downloads = [&](auto from, auto to) {
        return std::count(from, to, std::string("asset download: downloading the packages this build lacks"));
    };
    EXPECT_EQ(downloads(lines.begin(), pressed), 4) << All();
    EXPECT_EQ(downloads(pressed, lines.end()), 4) << "the download again, with its three retries\n" << All();
}

}  // namespace
