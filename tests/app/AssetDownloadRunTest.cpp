// The asset download in the client against the local game server serving the fixture packages
// for download: a fresh device fetches every package of its build into the package cache,
// printing the download's progress, and boots on them; a second boot of the same device finds
// them all cached and fetches nothing.
#include "ClientApp.h"
#include "app/support/LocalServerRun.h"
#include "game/base/res/EngineResourceHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

}  // namespace
