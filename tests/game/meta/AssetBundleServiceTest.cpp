// The package-backed asset service: group and single loads (built in, from the cache, fetched
// into the cache), unload, lookups through loaded packages, template preparation, instances.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game/backend/support/Loopback.h"
#include "game/backend/config/Build.h"
#include "game/backend/config/LocalConfig.h"
#include "game/base/Log.h"
#include "game/base/ObjectUtil.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetBundleService.h"
#include "game/meta/FontService.h"
#include "game/meta/PackageCache.h"
#include "game/meta/TaskFailureLog.h"
#include "game/viewdata/EngineViewConstantService.h"
#include "game/meta/GameDataService.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"

namespace {

namespace fs = std::filesystem;
using Meta::AssetBundleRow;
using Meta::EngineAssetBundleService;
using ::testing::ElementsAre;
using Mode = Engine::AnimatorUpdateMode;

// A well-formed version text of 32 hex digits, not computed from package bytes. A test whose bytes
// have to match their row builds it with RowOf instead.
const std::string kHash = "0123456789abcdef0123456789abcdef";
const fs::path kPacked = fs::path(ZR_FIXTURES_DIR) / "assetpacks";

// Reads in binary mode so the bytes, and with them the MD5 taken of them, stay exact. A missing
// file gives an empty string, not an error.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(kPacked / "BuiltInAB" / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The platform, version numbers and build number agree with the build that Env sets up (android,
// 1.2.3, build 45). The size of 100 describes no real package, so it suits loads that do not get
// as far as comparing bytes.
AssetBundleRow Row(const std::string& name, const std::string& hash = kHash) {
    AssetBundleRow row;
    row.id = name + "_android_v1.2.3b45";
    row.buildID = "b45";
    row.name = name;
    row.platform = "android";
    row.verMJ = 1;
    row.verMN1 = 2;
    row.verMN2 = 3;
    row.buildNo = 45;
    row.hash = hash;
    row.size = 100;
    return row;
}

// The row of a package whose bytes are these: their MD5 as its version, their count as its size.
AssetBundleRow RowOf(const std::string& name, const std::string& bytes) {
    // The hash serves twice: as the version under which the cache stores the package and as the
    // last part of the address the loopback server answers.
    AssetBundleRow row = Row(name, Q407::Helper::Utils::MD5Hash(bytes));
    row.size = static_cast<std::int64_t>(bytes.size());
    return row;
}

// Records every log line by level.
struct LogLines {
    std::vector<std::string> debug, warnings, errors;
    // The sinks capture this object's address, so it must stay where it was built and must not be
    // copied to take its place. Its destructor has to run before the vectors go.
    LogLines() {
        ZR::Log::BindDebug([this](std::string_view l) { debug.emplace_back(l); });
        ZR::Log::BindWarning([this](std::string_view l) { warnings.emplace_back(l); });
        ZR::Log::BindError([this](std::string_view l) { errors.emplace_back(l); });
    }
    // Binds null instead of restoring earlier sinks. When a LogLines made inside a test ends, the
    // fixture's own one hears nothing more until something binds it again.
    ~LogLines() {
        ZR::Log::BindDebug(nullptr);
        ZR::Log::BindWarning(nullptr);
        ZR::Log::BindError(nullptr);
    }
};

// Each test builds its service locally from Env(), so the service is destroyed before the runner,
// the cache and the rows it uses. Loads that find their package at hand finish within the call;
// loads that fetch need the test to step the web requests and update the runner.
class AssetBundleServiceTest : public ::testing::Test {
protected:
    fs::path cacheRoot;
    // The catalogue. The service reaches it through a function, so a test may change it after the
    // service is built and the next read sees the change.
    std::vector<AssetBundleRow> rows;
    // Declared ahead of the runner, so it is destroyed after it and still records lines logged
    // while the runner is torn down.
    LogLines log;
    Engine::TaskRunner runner{Meta::LogTaskFailure};
    std::unique_ptr<Meta::FolderPackageCache> cache;

    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // cache folder.
        cacheRoot = fs::path(testing::TempDir()) / ("zr_abs_" + std::to_string(::getpid()) + "_" +
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left; a package found
        // there would turn an expected fetch into a cache hit. A folder that does not exist is no
        // error.
        fs::remove_all(cacheRoot);
        cache = std::make_unique<Meta::FolderPackageCache>(cacheRoot);
    }
    void TearDown() override { fs::remove_all(cacheRoot); }

    // Without arguments there are no web requests and no base address, so a package can come from
    // the packed folder or the cache but cannot be fetched.
    EngineAssetBundleService::Environment Env(Engine::WebRequests* web = nullptr, std::string baseUrl = {}) {
        EngineAssetBundleService::Environment env;
        env.build = {"android", 1, 2, 3, 45};
        env.version = "v1.2.3";
        // Captures the fixture and returns a copy of the rows, so a caller may keep the answer
        // while the test replaces the catalogue.
        env.catalogue = [this] { return rows; };
        env.packedDataFolder = kPacked;
        // A borrowed pointer: the fixture keeps ownership, and the cache must outlive the service
        // made from this environment.
        env.cache = cache.get();
        env.web = web;
        env.baseUrl = std::move(baseUrl);
        return env;
    }
};

// With an empty catalogue the packages come from the packed folder. The test covers the count of
// the callbacks, what a failed package leaves behind, and a second call for the same group.
TEST_F(AssetBundleServiceTest, AGroupLoadCountsEveryPackageAndSkipsLoadedOnes) {
    EngineAssetBundleService service(runner, Env());
    // A known package that is not loaded gives an empty result; a package name the service does
    // not know throws, as the template test below shows.
    EXPECT_FALSE(service.LoadAssetPrefabUI("Common/PrepareProbe").has_value()) << "before the group is loaded";

    std::vector<std::pair<int, int>> progress;
    int loaded = 0;
    service.StartLoadAssetBundles(
        Utilities::EngineResourceHelper::BundleTypeB, [&](int cur, int total) { progress.emplace_back(cur, total); },
        [&] { ++loaded; }, false);
    // Built-in packages need no frame to wait for: the whole group loads within the call.
    EXPECT_EQ(loaded, 1);
    // An assertion and not an expectation, because front() and back() on an empty vector would be
    // undefined. Failed packages count too: atlas_b does not load, yet the progress still runs
    // from 1 of 14 to 14 of 14.
    ASSERT_EQ(progress.size(), 14u);
    EXPECT_EQ(progress.front(), std::make_pair(1, 14));
    EXPECT_EQ(progress.back(), std::make_pair(14, 14));
    EXPECT_TRUE(service.IsLoaded("ui"));
    EXPECT_TRUE(service.IsLoaded("units"));
    EXPECT_TRUE(service.HasEntry("atlas_b")) << "a failed load is recorded";
    EXPECT_FALSE(service.IsLoaded("atlas_b"));
    EXPECT_THAT(log.debug, ::testing::Contains("ABDownload: loading built in - " + (kPacked / "BuiltInAB" / "ui").string()));

    progress.clear();
    // The same group by its number. The fourteen packages have entries by now, the failed ones
    // included, so there is no progress to report, but the completion callback still comes and
    // raises loaded from 1 to 2.
    service.StartLoadAssetBundles(1, [&](int cur, int total) { progress.emplace_back(cur, total); }, [&] { ++loaded; }, false);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(loaded, 2);

    // A group number outside the known ones is refused with an exception, both above the range (5)
    // and below it (-1), rather than treated as an empty group.
    EXPECT_THROW(service.StartLoadAssetBundles(5, nullptr, nullptr, false), ZRException);
    EXPECT_THROW(service.StartLoadAllAssetsInABs(-1, nullptr, nullptr), ZRException);
}

// Looking up a template also prepares it. Interface templates are switched to unscaled time except
// below a marker component, while unit templates keep scaled time and get a world renderer
// component on objects of the matching sorting layer.
TEST_F(AssetBundleServiceTest, TemplatesArePreparedForTheirResourceType) {
    EngineAssetBundleService service(runner, Env());
    service.StartLoadAssetBundle("ui", nullptr);
    service.StartLoadAssetBundle("units", nullptr);

    // The path is relative to the interface folder: the service puts "TypeB/UI/" in front and
    // reads the package "ui".
    auto popup = service.LoadAssetPrefabUI("Common/PrepareProbe");
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(popup->assetPath(), "TypeB/UI/Common/PrepareProbe");
    const Engine::SceneObject& root = popup->prefab()->root();
    // The checks go by child position in the fixture package: 0 is the glow, 1 the marked branch,
    // 2 the skeleton graphic. Reordering the children there breaks this test.
    const Engine::SceneObject& glow = *root.child(0);
    const Engine::SceneObject& marked = *root.child(1);
    EXPECT_EQ(root.GetComponent<Engine::Animator>()->updateMode, Mode::UnscaledTime);
    EXPECT_TRUE(glow.GetComponent<Engine::ParticleEffect>()->useUnscaledTime) << "inactive objects included";
    EXPECT_EQ(marked.GetComponent<Engine::Animator>()->updateMode, Mode::Normal) << "below a marker: scaled time";
    EXPECT_FALSE(marked.child(0)->GetComponent<Engine::ParticleEffect>()->useUnscaledTime)
        << "inactive below a marker too";
    EXPECT_TRUE(root.child(2)->GetComponent<Engine::SkeletonGraphic>()->unscaledTime);

    auto unlisted = service.LoadAssetPrefabUI("Zzz/Unlisted");
    ASSERT_TRUE(unlisted.has_value()) << "a path outside the interface registry loads all the same";
    // The registry check is separate from loading. The path fails the check, yet the template
    // above was found and is prepared like a registered one.
    EXPECT_FALSE(Meta::EngineAssetServiceBase::CheckPrefabPathValid("ui", "Zzz/Unlisted"));
    EXPECT_EQ(unlisted->prefab()->root().GetComponent<Engine::Animator>()->updateMode, Mode::UnscaledTime);

    // With a single path the first folder picks the package, so "Units/wolf" is looked up in
    // "units". The two-argument form further down names the package and leaves that folder out.
    auto wolf = service.LoadAssetPrefab(std::string("Units/wolf"));
    ASSERT_TRUE(wolf.has_value());
    EXPECT_EQ(wolf->assetPath(), "TypeB/Units/wolf");
    const Engine::SceneObject& body = wolf->prefab()->root();
    EXPECT_NE(body.GetComponent<Engine::WorldRendererComp>(), nullptr);
    // The search includes inactive objects and starts at the child itself. One result means
    // preparation adds nothing where the component is already present.
    EXPECT_EQ(body.child(0)->GetComponentsInChildren<Engine::WorldRendererComp>(true).size(), 1u) << "no second one";
    EXPECT_EQ(body.child(1)->GetComponent<Engine::WorldRendererComp>(), nullptr) << "other sorting layers get none";
    EXPECT_EQ(body.child(1)->GetComponent<Engine::Animator>()->updateMode, Mode::Normal) << "battle objects follow the battle speed";
    // Compares pointers, not contents: the template is decoded and prepared once and then shared,
    // however it was asked for.
    EXPECT_EQ(service.LoadAssetPrefab("units", "wolf")->prefab(), wolf->prefab()) << "both forms reach one template";

    EXPECT_FALSE(service.LoadAssetPrefabUI("Common/Broken").has_value()) << "a template that does not decode";
    EXPECT_FALSE(service.LoadAssetPrefabUI("Common/Missing").has_value());
    // Wrong content, such as a missing or undecodable template, gives an empty result. A package
    // or folder the service cannot map to a package at all throws instead.
    EXPECT_THROW(service.LoadAssetPrefab("no_such_package", "x"), ZRException);
    EXPECT_THROW(service.LoadAssetPrefab(std::string("NoSuchFolder/x")), ZRException);
}

TEST_F(AssetBundleServiceTest, InstancesDropTheCloneMarkAndLeaveTheTemplateAlone) {
    EngineAssetBundleService service(runner, Env());
    // The asynchronous form answers null here, so a caller must test the request before reading
    // its fields.
    EXPECT_EQ(service.LoadAssetPrefabAsync("ui", "Common/PrepareProbe"), nullptr) << "package not loaded";
    service.StartLoadAssetBundle("ui", nullptr);
    auto popup = service.LoadAssetPrefabUI("Common/PrepareProbe");
    ASSERT_TRUE(popup.has_value());

    Engine::SceneObject canvas("Canvas");
    // The height of 10 tells the two placement modes apart. The template's root lies at height 1:
    // taken as a local position it ends at 10 + 1 = 11, kept as a world position it stays at 1.
    canvas.SetLocalPosition({0, 10, 0});
    Engine::SceneObject& inst = popup->CreateInst(canvas, false);
    EXPECT_EQ(inst.name(), "PrepareProbe");
    EXPECT_EQ(inst.parent(), &canvas);
    EXPECT_EQ(inst.position(), (Engine::Vector3{0, 11, 0}));
    // The separator passed in goes only in front of the object's own name; the names above it are
    // joined with a slash.
    EXPECT_EQ(Q407::Engine::ObjectUtil::GetObjectPath(*inst.child(0), "."), "Canvas/PrepareProbe.Glow");
    Engine::SceneObject& kept = popup->CreateInst(canvas, true);
    EXPECT_EQ(kept.position(), (Engine::Vector3{0, 1, 0}));

    Engine::Scene scene;
    // The PrefabAsset is a temporary that is gone after this statement. The instance belongs to
    // the scene and lives on, and renaming it next must not reach the shared template.
    Engine::SceneObject& again = Meta::PrefabAsset(popup->prefab(), popup->assetPath()).CreateInst(scene);
    again.SetName("x");
    EXPECT_EQ(popup->prefab()->root().name(), "PrepareProbe");

    // With the package loaded the request is finished when it is returned, and it carries the same
    // template object as the direct lookup.
    auto request = service.LoadAssetPrefabAsync("ui", "Common/PrepareProbe");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->asset, popup->prefab());
}

// Unloading forgets the package and its entry, but a template is shared, so a caller that still
// holds one can go on making instances of it. An entry without a package is removed the same way.
TEST_F(AssetBundleServiceTest, UnloadDropsThePackageButNotWhatWasHandedOut) {
    EngineAssetBundleService service(runner, Env());
    service.UnloadAssetBundleSync("no_such_package", true);  // never loaded: nothing
    EXPECT_FALSE(service.HasEntry("no_such_package"));

    int calls = 0;
    service.StartLoadAssetBundle("ui", [&] { ++calls; });
    // The entry exists already, so nothing is read again; the callback is still owed to the caller
    // and arrives within the call.
    service.StartLoadAssetBundle("ui", [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "an already loaded package calls back at once";
    // This copy keeps the template alive across the unload that follows.
    auto popup = service.LoadAssetPrefabUI("Common/PrepareProbe");
    service.UnloadAssetBundleSync("ui", true);
    EXPECT_FALSE(service.HasEntry("ui"));
    EXPECT_FALSE(service.LoadAssetPrefabUI("Common/PrepareProbe").has_value());
    Engine::SceneObject parent("p");
    EXPECT_EQ(popup->CreateInst(parent, false).name(), "PrepareProbe") << "a template held by a caller stays usable";

    // A failed load blocks further loads of the name until it is unloaded.
    service.StartLoadAssetBundle("no_such_package", nullptr);
    // HasEntry and IsLoaded differ for a failed load: the entry is there, the package is not.
    EXPECT_TRUE(service.HasEntry("no_such_package"));
    EXPECT_FALSE(service.IsLoaded("no_such_package"));
    // Clears the failure, so the name can be tried again. The entry goes with false here just as
    // it went with true for "ui" above.
    service.UnloadAssetBundleSync("no_such_package", false);
    EXPECT_FALSE(service.HasEntry("no_such_package"));
}

// Contrasts two kinds of lookup. GetStaticSO remembers its first answer for a path, even an empty
// one, while LoadAssetSO looks again. Asking the view constants too early must not settle their
// answer in the same way.
TEST_F(AssetBundleServiceTest, DataAssetsAndPlainAssetsThroughTheirPackages) {
    EngineAssetBundleService service(runner, Env());
    // The client makes the view constants before any package is loaded.
    const Meta::EngineViewConstantService viewConstants(service);
    EXPECT_FLOAT_EQ(viewConstants.GetNormalAtkMotionLengthByPrefabPath("Units/wolf"), 10.0f) << "nothing loaded yet";
    // Asked too early on purpose: this empty answer is the one that must still stand after the
    // package is loaded.
    EXPECT_EQ(service.GetStaticSO<Meta::GradeColorListAsset>("UI/Const/GradeColorList"), nullptr);
    // Group 0 brings the package with the data assets. "ui" is not part of it and is loaded on its
    // own in the next step.
    service.StartLoadAssetBundles(0, nullptr, nullptr, true);
    service.StartLoadAssetBundle("ui", nullptr);
    EXPECT_EQ(service.GetStaticSO<Meta::GradeColorListAsset>("UI/Const/GradeColorList"), nullptr)
        << "the first answer stays, even after the package arrived";
    auto lengths = service.GetStaticSO<Meta::UnitMotionLengthAsset>("SOs/UnitMotionLengthSO");
    ASSERT_NE(lengths, nullptr);
    // The asset exists and was just returned as its real type. Asking for it as another type gives
    // null, not a wrongly cast object.
    EXPECT_EQ(service.GetStaticSO<Meta::GradeColorListAsset>("SOs/UnitMotionLengthSO"), nullptr) << "another type";
    // The same path that GetStaticSO keeps answering with null is found here, because this call
    // goes to the loaded package.
    EXPECT_NE(service.LoadAssetSO<Meta::GradeColorListAsset>("UI/Const/GradeColorList"), nullptr);
    // The extension is part of the name: the same path is found with .txt and not with .ogg.
    EXPECT_NE(service.LoadAsset<Meta::BytesAsset>("TypeA/SOs/readme", ".txt"), nullptr);
    EXPECT_EQ(service.LoadAsset<Meta::BytesAsset>("TypeA/SOs/readme", ".ogg"), nullptr);

    // Once the package is there, the view constants read the motion lengths.
    EXPECT_FLOAT_EQ(viewConstants.GetNormalAtkMotionLengthByPrefabPath("Units/wolf"), 0.9f);
    EXPECT_FLOAT_EQ(viewConstants.GetNormalAtkMotionLengthByPrefabPath("Units/goblin"), 1.5f);
    EXPECT_FLOAT_EQ(viewConstants.GetSkillMotionLengthByPrefabPath("Units/wolf"), 2.5f);
    // Attack and skill lengths are looked up separately. The goblin has an attack length of 1.5
    // but no skill length, so the skill falls back to 10 seconds.
    EXPECT_FLOAT_EQ(viewConstants.GetSkillMotionLengthByPrefabPath("Units/goblin"), 10.0f);
}

// The kinds of font are loaded independently: one that is missing or has the wrong type stays null
// and does not keep the others from loading.
TEST_F(AssetBundleServiceTest, FontsLoadFromTheFontsPackage) {
    EngineAssetBundleService service(runner, Env());
    service.StartLoadAssetBundles(0, nullptr, nullptr, true);
    Meta::FontService fonts(service);
    fonts.Load("en");
    using T = Meta::FontService::FontTypes;
    ASSERT_NE(fonts.Get(T::main), nullptr);
    EXPECT_EQ(fonts.Get(T::main)->bytes, "main font bytes");
    ASSERT_NE(fonts.Get(T::number), nullptr) << "the .otf when there is no .ttf";
    EXPECT_EQ(fonts.Get(T::number)->bytes, "number font bytes");
    EXPECT_EQ(fonts.Get(T::body), nullptr) << "bytes without the font type are no font";
    EXPECT_EQ(fonts.Get(T::title), nullptr);
}

TEST_F(AssetBundleServiceTest, LoadAllTemplatesOfAGroupWarnsForPackagesNotLoaded) {
    EngineAssetBundleService service(runner, Env());
    service.StartLoadAssetBundle("ui", nullptr);
    service.StartLoadAssetBundle("images", nullptr);  // fails: an entry without a package
    std::vector<std::pair<int, int>> progress;
    int loaded = 0;
    // Completes within the call. A package with an entry counts as progress even when its load
    // failed, which is why "ui" and "images" give 1 and 2 of 14.
    service.StartLoadAllAssetsInABs(1, [&](int cur, int total) { progress.emplace_back(cur, total); }, [&] { ++loaded; });
    EXPECT_THAT(progress, ElementsAre(std::make_pair(1, 14), std::make_pair(2, 14)));
    EXPECT_EQ(loaded, 1);
    // Twelve skipped packages; then the templates that do not decode here: the broken one, and
    // the screens' templates, whose component types this program does not register.
    const auto skipped = std::count_if(log.warnings.begin(), log.warnings.end(),
                                       [](const std::string& w) { return w.find("skipping load all assets") != std::string::npos; });
    // Of the fourteen packages two have entries, so 14 - 2 = 12 are skipped with a warning and
    // without a progress call.
    EXPECT_EQ(skipped, 12);
    EXPECT_THAT(log.warnings, ::testing::Contains(::testing::HasSubstr("Common/Broken.prefab of package ui does not load")));
    // Allows just the two known kinds of warning, so a new kind fails the test and is printed.
    for (const std::string& w : log.warnings)
        EXPECT_TRUE(w.find("skipping load all assets") != std::string::npos || w.find(" of package ui does not load") != std::string::npos) << w;
    EXPECT_THAT(log.warnings, ::testing::Contains("ABDownload: effects - skipping load all assets."));
    EXPECT_THAT(log.debug, ::testing::Contains("ABDownload: ui - finished loading all assets."));
}

TEST_F(AssetBundleServiceTest, CatalogueRowsLoadFromTheCacheOrAreFetchedIntoIt) {
    zrtest::LoopbackServer server;
    int fetches = 0;
    const std::string units = FixtureBytes("units");
    // The base address holds {0}, which the service replaces with the package name, a dot and the
    // row's hash; the server has to answer at exactly that path.
    server.raw().Get("/ab/units." + Q407::Helper::Utils::MD5Hash(units),
                     [&](const httplib::Request&, httplib::Response& res) {
                         ++fetches;
                         res.set_content(units, "application/octet-stream");
                     });
    Engine::WebRequests web;
    // "ui" is cached with a distinct package; "units" is fetched; "effects" is not on the server.
    const std::string cachedUi = Meta::WriteAssetPackage({{"Assets/Editor/Resources/TypeB/UI/Cached.prefab",
                                                           Meta::PackageEntryKind::ObjectTemplate, "", R"({"name":"Cached"})"}});
    // Both rows carry the real MD5 of their bytes, because cached and fetched bytes are compared
    // with the row before they are used.
    const AssetBundleRow uiRow = RowOf("ui", cachedUi), unitsRow = RowOf("units", units);
    cache->Store("ui", *Meta::Hash128::Parse(uiRow.hash), cachedUi);
    // Four outcomes in one group: "ui" from the cache, "units" from the server, "effects" with a
    // good hash the server does not know, and "battle" with a hash that does not parse.
    rows = {uiRow, unitsRow, Row("effects"), Row("battle", "not-a-hash")};
    EngineAssetBundleService service(runner, Env(&web, server.Url("/ab/{0}")));

    int loaded = 0;
    service.StartLoadAssetBundles(1, nullptr, [&] { ++loaded; }, false);
    // A limit on the wait, so a load that never finishes fails the assertion after the loop
    // instead of hanging the run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (loaded == 0 && std::chrono::steady_clock::now() < end) {
        // Both calls are needed: Step moves the requests forward, and Update resumes the load that
        // waits for them.
        web.Step();
        runner.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(loaded, 1);
    EXPECT_TRUE(service.LoadAssetPrefabUI("Cached").has_value()) << "the cached version, not the built-in one";
    // This template exists in the built-in package. Its absence shows that the cached package
    // replaces the built-in one and is not merged with it.
    EXPECT_FALSE(service.LoadAssetPrefabUI("Common/PrepareProbe").has_value());
    EXPECT_TRUE(service.LoadAssetPrefab("units", "wolf").has_value());
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(cache->IsVersionCached("units", *Meta::Hash128::Parse(unitsRow.hash))) << "the fetch fills the cache";
    EXPECT_FALSE(service.IsLoaded("effects"));
    EXPECT_FALSE(service.IsLoaded("battle"));
    // Exactly these two errors in this order. The text repeats the row's hash as it was written,
    // even when it does not parse.
    EXPECT_THAT(log.errors, ElementsAre("Failed to load (cached) asset bundle effects." + kHash,
                                        "Failed to load (cached) asset bundle battle.not-a-hash"));
    EXPECT_THAT(log.debug, ::testing::Contains("ABDownload: ui." + uiRow.hash + " loaded."));
}

// A damaged download in the cache: a package file that does not read or is not the bytes its
// row names (another package's, a cut one) is removed and fetched once more; a template that does
// not decode makes the package fetched and loaded again, once a run. A served body that is not the
// row's is not stored, and what the server itself serves broken is not fetched in a loop and not
// kept in the cache.
TEST_F(AssetBundleServiceTest, ADamagedCachedPackageIsFetchedAgain) {
    const std::string good = Meta::WriteAssetPackage({{"Assets/Editor/Resources/TypeB/UI/Screen.prefab",
                                                       Meta::PackageEntryKind::ObjectTemplate, "", R"({"name":"Screen"})"}});
    // The package itself is intact and its MD5 matches its row; the JSON inside stops halfway. So
    // the load succeeds and the damage shows when the template is decoded.
    const std::string damagedTemplate = Meta::WriteAssetPackage(
        {{"Assets/Editor/Resources/TypeB/UI/Screen.prefab", Meta::PackageEntryKind::ObjectTemplate, "", R"({"name":)"}});
    const std::string units = FixtureBytes("units");
    struct Case {
        const char* what;
        std::string listed;      // the bytes the catalogue row names
        std::string cached;      // what the cache holds under the row's version before the load
        std::string served;      // what the server answers
        bool loadsAtFirst;       // the first load gives a package
        bool screenOpens;        // the template opens once the loads settle
        int fetches;
        // The cached file grown to this size (a sparse file: nothing is written).
        std::uintmax_t grownTo = 0;
    };
    // Take the second case: the row names "still not" and the server sends just that, so the hash
    // matches, but the bytes are no package. The load fails after one fetch and nothing stays
    // cached. In the first case the one fetch brings the good package.
    const Case cases[] = {
        {"an unreadable cached file", good, "not a package", good, true, true, 1},
        {"an unreadable cached file, and the server's copy too", "still not", "not a package", "still not", false,
         false, 1},
        {"another package's bytes cached under the version", good, units, good, true, true, 1},
        {"a cached file cut short", good, good.substr(0, good.size() / 2), good, true, true, 1},
        {"the server sends another package's bytes", good, "not a package", units, false, false, 1},
        {"the server sends a body cut short", good, "not a package", good.substr(0, good.size() - 1), false, false, 1},
        {"a template the server's copy breaks as well", damagedTemplate, damagedTemplate, damagedTemplate, true, false,
         1},
        {"a cached file larger than a package may be", good, good, good, true, true, 1,
         Meta::PackageLimits::kMaxBytes + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's log for this round, so warnings from earlier cases cannot satisfy
        // the size check below.
        LogLines log;
        const AssetBundleRow row = RowOf("ui", c.listed);
        const auto version = *Meta::Hash128::Parse(row.hash);
        zrtest::LoopbackServer server;
        int fetches = 0;
        server.raw().Get("/ab/ui." + row.hash, [&](const httplib::Request&, httplib::Response& res) {
            ++fetches;
            res.set_content(c.served, "application/octet-stream");
        });
        Engine::WebRequests web;
        fs::remove_all(cacheRoot);
        cache->Store("ui", version, c.cached);
        // Must come after Store, which writes the small file. Growing it to one byte over the
        // limit lets the size alone decide, without writing that much data.
        if (c.grownTo != 0) fs::resize_file(*cache->PathOf("ui", version), c.grownTo);
        rows = {row};
        EngineAssetBundleService service(runner, Env(&web, server.Url("/ab/{0}")));
        // Runs at least one round, then goes on until neither a task nor a request is left.
        // Checking one of the two is not enough: a finished request still needs an update for its
        // task to go on.
        auto settle = [&] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            do {
                web.Step();
                runner.Update();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } while ((runner.Count() != 0 || web.InFlight() != 0) && std::chrono::steady_clock::now() < end);
        };
        bool loaded = false;
        service.StartLoadAssetBundle("ui", [&] { loaded = true; });
        settle();
        // The callback says that the load has ended, not that it worked. It also comes in the
        // cases where IsLoaded is false.
        ASSERT_TRUE(loaded);
        EXPECT_EQ(service.IsLoaded("ui"), c.loadsAtFirst);
        // For a template that does not decode, this lookup is what starts the second fetch, so the
        // loads must settle again before the next try.
        bool opens = service.LoadAssetPrefabUI("Screen").has_value();
        settle();
        // The second lookup runs only if the first one found nothing; either success counts as
        // opened.
        opens = opens || service.LoadAssetPrefabUI("Screen").has_value();
        // A second failure in the same run fetches nothing more.
        service.LoadAssetPrefabUI("Screen");
        settle();
        if (c.grownTo != 0) {
            EXPECT_THAT(log.warnings, ::testing::Contains(::testing::HasSubstr("is larger than 134217728 bytes")))
                << "refused by its size, before it is read";
        }
        EXPECT_EQ(opens, c.screenOpens);
        EXPECT_EQ(fetches, c.fetches);
        // In the broken template case the package reads and matches its row, so it stays cached
        // although its screen does not open.
        EXPECT_EQ(cache->IsVersionCached("ui", version), c.loadsAtFirst) << "a copy that does not read is not kept";
    }
}

// The destructor has to cancel the waiting load along with its request. Otherwise a later update
// would resume a load whose service no longer exists. The runner and the requests outlive the
// service here, so their counts can be read afterwards.
TEST_F(AssetBundleServiceTest, AServiceGoneDuringAFetchStopsItsLoadsAndTheirRequests) {
    zrtest::LoopbackServer server;
    server.raw().Get("/ab/units." + kHash, [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(FixtureBytes("units"), "application/octet-stream");
    });
    Engine::WebRequests web;
    // Just "units" has a row. The packages ahead of it in the group load built in, without
    // waiting, before the load stops at the fetch.
    rows = {Row("units")};
    int calls = 0;
    {
        EngineAssetBundleService service(runner, Env(&web, server.Url("/ab/{0}")));
        // One counter for both callbacks, so a late progress call and a late completion would each
        // raise it above 9.
        service.StartLoadAssetBundles(1, [&](int, int) { ++calls; }, [&] { ++calls; }, false);
        EXPECT_EQ(runner.Count(), 1u) << "waiting for the fetch";
        EXPECT_EQ(web.InFlight(), 1u);
    }
    EXPECT_EQ(runner.Count(), 0u);
    EXPECT_EQ(web.InFlight(), 0u) << "the request went with the load";
    // Gives anything left behind the chance to run before the count is checked.
    for (int i = 0; i < 20; ++i) {
        web.Step();
        runner.Update();
    }
    EXPECT_EQ(calls, 9) << "the nine packages before \"units\" in the group, nothing after";
}

TEST_F(AssetBundleServiceTest, BuiltInIsForcedByTheCallerOrByATestBuildsConfiguration) {
    const std::string cachedUi =
        Meta::WriteAssetPackage({{"Assets/Editor/Resources/TypeB/UI/Cached.prefab",
                                  Meta::PackageEntryKind::ObjectTemplate, "", R"({"name":"Cached"})"}});
    rows = {RowOf("ui", cachedUi), Row("ui_image")};
    cache->Store("ui", *Meta::Hash128::Parse(rows[0].hash), cachedUi);
    struct Case {
        const char* name;
        bool forceBuiltIn, testBuild, config, expectBuiltIn;
    };
    // Built in wins if the caller asks for it, or if the build is a test build and its
    // configuration asks for it. So (false, true, true) gives the built-in package and (false,
    // false, true) the cached one.
    const Case cases[] = {
        {"the row's cached package", false, false, false, false},
        {"forced by the caller", true, false, false, true},
        {"forced by a test build's configuration", false, true, true, true},
        {"the configuration alone forces nothing", false, false, true, false},
    };
    for (const Case& c : cases) {
        // A fresh environment for each case, since it is moved into the service.
        auto env = Env();
        env.isTestBuild = c.testBuild;
        env.configForceBuiltIn = c.config;
        EngineAssetBundleService service(runner, std::move(env));
        service.StartLoadAssetBundles(1, nullptr, nullptr, c.forceBuiltIn);
        // "Common/PrepareProbe" is in the built-in package and "Cached" in the stored one, so
        // exactly one of the two lookups must succeed.
        EXPECT_EQ(service.LoadAssetPrefabUI("Common/PrepareProbe").has_value(), c.expectBuiltIn) << c.name;
        EXPECT_EQ(service.LoadAssetPrefabUI("Cached").has_value(), !c.expectBuiltIn) << c.name;
    }
}

// Finishes every download at once, successfully.
class InstantFetcher final : public Meta::IPackageFetcher {
public:
    // Reports success without storing bytes or calling the progress callback. What the test sees
    // afterwards therefore comes from how the service handles the report, not from a new package.
    Engine::Task DownloadAssetFileFromServer(const AssetBundleRow& row, Meta::AssetFileDownloadUpdate,
                                             Meta::AssetFileDownloadFinish finish) override {
        finish(true, row.name, row.hash, "");
        co_return;
    }
};

TEST_F(AssetBundleServiceTest, TheDownloadUnloadsAPackageWhoseNewVersionItFetches) {
    InstantFetcher fetcher;
    auto env = Env();
    env.fetcher = &fetcher;
    EngineAssetBundleService service(runner, std::move(env));
    std::vector<std::string> results;
    auto finished = [&](bool ok, const std::string& err) { results.push_back((ok ? "ok" : "fail:") + err); };
    // The catalogue is still empty, so the download ends within the call, and it ends as a failure
    // with its own message.
    service.StartDownloadAssetsFromServerMulti(nullptr, nullptr, finished);
    EXPECT_THAT(results, ElementsAre("fail:no ABs to download."));

    service.StartLoadAssetBundle("ui", nullptr);
    service.StartLoadAssetBundle("units", nullptr);
    // Set after both packages were loaded built in. "ui" now has a version to fetch and "units"
    // has none.
    rows = {Row("ui")};
    service.StartDownloadAssetsFromServerMulti(nullptr, nullptr, finished);
    // The download runs as a task and needs updates; three are the most it may take, and the loop
    // ends early once the second result is there.
    for (int i = 0; i < 3 && results.size() < 2; ++i) runner.Update();
    EXPECT_THAT(results, ElementsAre("fail:no ABs to download.", "ok"));
    // The entry itself is gone, so a later load of "ui" starts afresh and can take the new
    // version. "units" was not downloaded and stays loaded.
    EXPECT_FALSE(service.HasEntry("ui"));
    EXPECT_TRUE(service.IsLoaded("units"));
}

TEST(ObjectUtilTest, CheckValidReportsMissingAndDestroyedObjects) {
    Engine::Scene scene;
    Engine::SceneObject& view = scene.Add(std::make_unique<Engine::SceneObject>("UnitView"));
    const auto& marker = view.AddComponent<Engine::WorldRendererComp>();
    Engine::SceneObject& body = scene.Add(std::make_unique<Engine::SceneObject>("body"));
    // The object "x" is added last, so it is the last root, the one destroyed in the next
    // statement. That leaves this weak pointer expired while the one to the body stays valid.
    const std::weak_ptr<const Engine::SceneObject> alive = body.Weak(), gone = scene.Add(std::make_unique<Engine::SceneObject>("x")).Weak();
    scene.Destroy(*scene.roots().back());
    LogLines log;
    Q407::Engine::ObjectUtil::CheckValid(marker, "body", alive);
    Q407::Engine::ObjectUtil::CheckValid(marker, "shadow", gone);
    // A pointer that was never set is reported just like one whose object was destroyed. The
    // message names the object that carries the component and the label passed in.
    Q407::Engine::ObjectUtil::CheckValid(marker, "halo", std::weak_ptr<const Engine::SceneObject>());
    EXPECT_THAT(log.errors, ElementsAre("********** UnitView: shadow 설정 오류!! **********",
                                        "********** UnitView: halo 설정 오류!! **********"));
}

TEST(AssetBundleEnvironmentTest, TheRunningBuildAndTheLocalConfiguration) {
    using ZR::Build;
    // The build information is static and so shared by the tests of this process, which is why it
    // is set back below.
    Build::LoadBuildInfo(Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/app"));  // qatest, android 45
    Build::SetVersionText("1.2.3");
    Meta::LocalConfig config;
    config.assetBundle.baseUrl = "https://cdn.example/{0}";
    config.assetBundle.forceBuiltIn = true;
    Meta::GameDataService gameData;
    // The provider hands out the address of a local object, so gameData has to live until the
    // catalogue is called at the end.
    const auto env = Meta::MakeAssetBundleEnvironment(config, [&gameData] { return &gameData; }, kPacked, nullptr, nullptr, nullptr);
    // Set back before the checks. That they still see 1.2.3 and build 45 shows that the
    // environment holds its own values.
    Build::SetVersionText(Build::ApplicationVersion);
    Build::LoadBuildInfo(Engine::PackedFiles(std::string(ZR_FIXTURES_DIR) + "/config/none"));

    EXPECT_EQ(env.build.platform, "android");
    EXPECT_EQ(env.build.verMN1, 2);
    EXPECT_EQ(env.build.buildNo, 45);
    EXPECT_EQ(env.version, "v1.2.3");
    EXPECT_TRUE(env.isTestBuild);
    EXPECT_TRUE(env.configForceBuiltIn);
    EXPECT_EQ(env.baseUrl, "https://cdn.example/{0}");
    EXPECT_TRUE(env.catalogue().empty()) << "no game data loaded yet";
}

TEST(EngineViewConstantServiceTest, MotionLengthListsBecomeMapsWithTenSecondsForMissingPaths) {
    ZRGameBase::GameData::UnitMotionLengthSO lengths;
    lengths.UnitAtkMotionLengthKeys = {"Units/a", "Units/b", "Units/c"};
    // Keys and values are paired by position. With three keys and two values the third key gets no
    // length and falls back to 10 seconds; the empty skill lists give 10 as well.
    lengths.UnitAtkMotionLengthValues = {1.0f, 2.0f};
    const Meta::EngineViewConstantService service(lengths);
    EXPECT_FLOAT_EQ(service.GetNormalAtkMotionLengthByPrefabPath("Units/a"), 1.0f);
    EXPECT_FLOAT_EQ(service.GetNormalAtkMotionLengthByPrefabPath("Units/b"), 2.0f);
    EXPECT_FLOAT_EQ(service.GetNormalAtkMotionLengthByPrefabPath("Units/c"), 10.0f) << "a key without a value";
    EXPECT_FLOAT_EQ(service.GetSkillMotionLengthByPrefabPath("Units/a"), 10.0f);
}

TEST(EngineViewConstantServiceTest, AMotionLengthKeyListedTwiceIsAContentError) {
    for (const bool skill : {false, true}) {
        SCOPED_TRACE(skill ? "skill" : "normal attack");
        ZRGameBase::GameData::UnitMotionLengthSO lengths;
        // References into the object built for this round, so one body tests both pairs of lists.
        auto& keys = skill ? lengths.UnitSkillMotionLengthKeys : lengths.UnitAtkMotionLengthKeys;
        auto& values = skill ? lengths.UnitSkillMotionLengthValues : lengths.UnitAtkMotionLengthValues;
        keys = {"Units/a", "Units/b", "Units/a"};
        // With "Units/a" at 1 and again at 3 there is no right length to choose, so building the
        // service fails and names the path.
        values = {1.0f, 2.0f, 3.0f};
        // A try block and not EXPECT_THROW, because the message has to be checked as well.
        try {
            const Meta::EngineViewConstantService service(lengths);
            ADD_FAILURE() << "no error";
        } catch (const ZR::ZRException& e) {
            EXPECT_NE(std::string(e.what()).find("Units/a is listed twice"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
