// The meta services the launcher builds, their registration in the Meta context, and the
// start-up's ports answered by the registered services: game data with its texts and content
// openings, package groups and fonts, the download size, the local configuration.
#include "MetaServices.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <tuple>

#include "contexts/BattleContext.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/config/Build.h"
#include "game/backend/support/LiveOps.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/meta/AssetBundleDownload.h"
#include "game/meta/EntityService.h"
#include "game/meta/FontService.h"
#include "game/meta/GameDataService.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/PackageCache.h"
#include "game/meta/ViewConstantService.h"
#include "game/root/Contexts.h"
#include "game/start/OperaUpdateSystem.h"
#include "game/start/StartFacade.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/WebRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct MetaServices : ::testing::Test {
    fs::path root = fs::temp_directory_path() /
                    ("zr_meta_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine::Clock clock;
    Engine::FrameLoop loop{clock};
    Engine::WebRequests web;
    Engine::NetworkReachability reachability;
    std::unique_ptr<Engine::SettingsStore> settings;
    std::unique_ptr<Engine::PackedFiles> packed;
    Contexts contexts;
    std::unique_ptr<App::MetaServiceSet> services;
    std::unique_ptr<Meta::MetaSystems> tree;
    std::unique_ptr<App::MetaLaunchPorts> ports;

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "resources" / "config");
        std::ofstream(root / "resources" / "config" / "default.json") << json{
            {"assetBundle", {{"forceBuiltIn", false}, {"baseUrl", "http://127.0.0.1:1/ab/{0}"}}},
            {"gameSvrs", {{{"serverMode", "local"}, {"baseUrl", "http://127.0.0.1:1/api/{0}"}}}},
            {"defaultServerMode", "local"}};
        settings = std::make_unique<Engine::SettingsStore>(root / "settings.db");
        packed = std::make_unique<Engine::PackedFiles>(root / "resources");
        services = std::make_unique<App::MetaServiceSet>(App::MetaServiceHost{contexts, clock, loop.Tasks(), *settings, *packed,
                                                                              web, root / "cache",
                                                                              Meta::SystemLanguage::English, 7, {}});
        tree = std::make_unique<Meta::MetaSystems>(contexts.meta(), services->Bundle());
        tree->Initialize();
        ports = std::make_unique<App::MetaLaunchPorts>(
            App::MetaLaunchPorts::Host{contexts.meta(), *settings, &services->PackageCache(), false, &loop.Tasks()});
    }
    void TearDown() override {
        ports.reset();
        tree.reset();
        services.reset();
        fs::remove_all(root);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Step(1.0f / 30);
    }

    // The fixture game data with the content openings added and the package catalogue
    // replaced by rows of this build (the first cached, the second not) and of another build.
    std::string GameDataJson() {
        GameData::FileBundle bundle = GameData::ReadFixtureBundle(ZR_FIXTURES_DIR + "/gamedata");
        bundle.files.push_back({"ContOpen", ReadText(ZR_FIXTURES_DIR + "/contopen/ContOpen.json")});
        auto row = [](const char* id, const char* name, int buildNo, const char* hash, std::int64_t size) {
            return json{{"id", id}, {"name", name}, {"platform", ZR::Build::PlayerPlatform()},
                        {"verMJ", ZR::Build::VerMJ()}, {"verMN1", ZR::Build::VerMN1()}, {"verMN2", ZR::Build::VerMN2()},
                        {"buildNo", buildNo}, {"hash", hash}, {"size", size}};
        };
        const json catalogue = {
            {"table", "AssetBundleHash"},
            {"rows",
             {row("ABH_UI", "ui", ZR::Build::BuildNo(), "0123456789abcdef0123456789abcdef", uiSize),
              row("ABH_UNITS", "units", ZR::Build::BuildNo(), "00000000000000000000000000000001", unitsSize),
              row("ABH_OLD", "units", ZR::Build::BuildNo() + 1, "00000000000000000000000000000002", 30000)}}};
        for (auto& f : bundle.files)
            if (f.name == "AssetBundleHash") f.jsonstr = catalogue.dump();
        return GameData::WriteFileBundle(bundle);
    }
    // The catalogue's sizes of the two packages of this build.
    std::int64_t uiSize = 100, unitsSize = 2000;
    bool LoadGameData(const std::string& hash) {
        bool done = false;
        ports->SetupGameData(GameDataJson(), hash, "en", {}, [&] { done = true; });
        for (int i = 0; i < 400 && !done; ++i) Frames(1);
        return done;
    }
};

TEST_F(MetaServices, EverySlotOfTheMetaContextHoldsTheBundlesService) {
    MetaContext& meta = contexts.meta();
    const Meta::Services& b = services->Bundle();
    EXPECT_EQ(meta.ViewService(), &b.View);
    EXPECT_EQ(meta.EntityService(), &b.Entity);
    EXPECT_EQ(meta.TimeService(), &b.Time);
    EXPECT_EQ(meta.LocalConfigService(), &b.LocalConfig);
    EXPECT_EQ(meta.GD(), &b.GameData);
    EXPECT_EQ(meta.TextService(), &b.Text);
    EXPECT_EQ(meta.FontService(), &b.Font);
    EXPECT_EQ(meta.RandomService(), &b.Random);
    EXPECT_EQ(meta.AssetService(), &b.Asset);
    EXPECT_EQ(meta.ViewConstantService(), &b.ViewConstant);
    EXPECT_TRUE(ports->IsBundleService());

    // The Meta context's configuration is not the private one read at creation: it stays
    // unloaded until the start-up loads it through its port.
    EXPECT_NE(&b.LocalConfig, &services->InternalLocalConfig());
    EXPECT_EQ(services->InternalLocalConfig().localConfig().defaultServerMode, "local");
    EXPECT_EQ(b.LocalConfig.localConfig().defaultServerMode, "");
    ports->Load();
    EXPECT_EQ(ports->Config().defaultServerMode, "local");
    EXPECT_EQ(meta.LocalConfigService()->localConfig().defaultServerMode, "local");
}

TEST_F(MetaServices, TheBattleEntityFactoryIsRegistered) {
    BattleContext& battle = *contexts.battle("IdleBattle");
    Meta::IEntityService& entities = *contexts.meta().EntityService();
    const Battle::Vector2 at{1, 2};
    const auto team = static_cast<GameEnums::TeamType>(0);
    // No game data is loaded: a unit is refused with an error, a dropper needs none.
    EXPECT_THROW(entities.CreateUserUnit(battle, "KNIGHT_R1", at, nullptr), ZRException);
    EXPECT_THROW(entities.CreateEnemyUnitWithoutWorldInst(battle, at, "GOBLIN_A", 1, false, GameEnums::PartyType::Idle),
                 ZRException);
    BattleEntity* dropper = entities.CreateUnitDropper(battle, team);
    ASSERT_NE(dropper, nullptr);
    EXPECT_TRUE(dropper->hasBattleUnitDropper());
    EXPECT_EQ(battle.GetEntities().size(), 1u);
}

TEST_F(MetaServices, GameDataTextsAndContentOpeningsLoadThroughTheRegisteredServices) {
    MetaContext& meta = contexts.meta();
    EXPECT_EQ(ports->GameDataContOpens(), nullptr);  // nothing loaded yet

    ports->AddText("BUILT_IN", "built in");
    ports->SetupText({{"GREETING", "hello"}, {"BUILT_IN", "downloaded"}});
    int done = 0;
    ports->SetupGameData(GameDataJson(), "h1", "en", {}, [&] { ++done; });
    EXPECT_EQ(done, 0);  // the load runs over frames
    for (int i = 0; i < 400 && !done; ++i) Frames(1);
    ASSERT_EQ(done, 1);
    ASSERT_TRUE(meta.GD()->IsInitialized());
    EXPECT_EQ(meta.GD()->LoadedGameDataHash(), "h1");
    // The start-up's own callback is the one report: nothing else writes its download state.
    EXPECT_FALSE(contexts.start().hasStartGDDownloadState());
    EXPECT_EQ(ports->Get("GREETING"), "hello");
    EXPECT_EQ(ports->Get("BUILT_IN"), "downloaded");
    EXPECT_FALSE(ports->Has("MISSING"));
    // The downloaded texts are also the loaded data's Text table.
    ASSERT_NE(meta.GD()->Get<GameData::JsonObject::Text>(std::string_view("GREETING")), nullptr);

    const auto* rows = ports->GameDataContOpens();
    ASSERT_NE(rows, nullptr);
    // Every row of the content-opening fixture, the first two as written.
    ASSERT_EQ(rows->size(), nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/contopen/ContOpen.json")).at("rows").size());
    EXPECT_EQ((*rows)[0]->instID, "svp_spring");
    EXPECT_EQ((*rows)[1]->schLoopPeriodSec, 604800);
    EXPECT_EQ(ports->GameDataContOpens(), rows);  // kept for the same load

    // The same hash and language again: done at once, nothing reloads.
    ports->SetupGameData("not even JSON", "h1", "en", {}, [&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(MetaServices, TheGameDatasOpeningsBecomeStartEntities) {
    ASSERT_TRUE(LoadGameData("h1"));
    StartContext& start = contexts.start();
    const Q407::Backend::ServerEnv env{web, clock, reachability, nullptr};
    ZR::Backend::ZRGameServer server{env, Q407::Backend::ClientVersionInfo{"android", 1, 0, 0, 1}, {}};
    ZR::GameLog::Server::LogServer log{env, Q407::Backend::ClientVersionInfo{"android", 1, 0, 0, 1}};
    Q407::Backend::Chat::ChatManager chat;
    start.SetStartBackendService(&server, &log, &chat);
    start.ReplaceStartLaunchState(Start::LaunchState::PendDownloadAB);
    start.ReplaceStartGameTime(500);
    // A plan that puts a document without openings in force.
    zrtest::DeliverPlan(server, {{0, 1e10, "d1", json{{"ContOpen", json::array()}}}});

    Meta::LocalConfig config;
    Start::StartFacade facade{start, config, [this] { return ports->GameDataContOpens(); }};
    Start::OperaUpdateSystem system{start, facade, [this] { return ports->GameDataContOpens(); }};
    system.Execute();

    using ZR::GameOpera::ContOpenFeat;
    for (const auto& [feature, inst] : {std::pair{ContOpenFeat::ShopVaryPrice, "svp_spring"},
                                        std::pair{ContOpenFeat::ArenaLoop, "arena_weekly"}}) {
        SCOPED_TRACE(inst);
        StartEntity* e = facade.GetContOpenEntity(feature, inst);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->startContOpenHashObj().Hash, Start::StartFacade::GameDataHash);
        EXPECT_EQ(e->startContOpenHashObj().Obj->instID, inst);
    }
    start.RemoveStartBackendService();
}

TEST_F(MetaServices, DownloadSizeCountsThePackagesOfThisBuildMissingFromTheCache) {
    EXPECT_EQ(ports->DownloadSize(), 0);  // no catalogue before the game data
    ASSERT_TRUE(LoadGameData("h1"));
    EXPECT_EQ(ports->DownloadSize(), 2100);
    services->PackageCache().Store("ui", *Meta::Hash128::Parse("0123456789abcdef0123456789abcdef"), "ZRAP");
    EXPECT_EQ(ports->DownloadSize(), 2000);
}

// Sizes the server chose: the sum is held at the largest 64-bit count instead of wrapping below
// 1 (which would skip the size popup), and a negative size adds nothing.
TEST_F(MetaServices, DownloadSizeHoldsAtTheLargestCountAndSkipsNegativeSizes) {
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    for (const auto& [ui, units, expected] :
         {std::tuple{largest, largest, largest}, std::tuple{largest, std::int64_t{1}, largest},
          std::tuple{-largest, std::int64_t{2000}, std::int64_t{2000}}}) {
        uiSize = ui;
        unitsSize = units;
        ASSERT_TRUE(LoadGameData("h-" + std::to_string(ui) + "-" + std::to_string(units)));
        EXPECT_EQ(ports->DownloadSize(), expected) << ui << " + " << units;
    }
}

TEST_F(MetaServices, APackageGroupLoadIsReportedInTheNextFrameAndItsFontsLoad) {
    fs::create_directories(root / "resources" / "BuiltInAB");
    fs::copy_file(ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB/fonts", root / "resources" / "BuiltInAB" / "fonts");
    std::vector<std::pair<int, int>> progress;
    bool loaded = false;
    ports->LoadGroup(0, true, [&](int cur, int total) { progress.emplace_back(cur, total); }, [&] { loaded = true; });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(progress.size(), 6u);  // every package of group 0 ended (most of them as none)
    Frames(1);
    EXPECT_TRUE(loaded);

    ports->LoadFonts("en");
    const Meta::FontService& fonts = *contexts.meta().FontService();
    EXPECT_NE(fonts.Get(Meta::FontService::FontTypes::main), nullptr);
    EXPECT_NE(fonts.Get(Meta::FontService::FontTypes::number), nullptr);
}

// The view constants answer from the battle packages once they are loaded: a battle's generation
// point stands in the rows of its own position asset (MainBattle: centre 3 and a correction of
// 0.25), else in those of the common one (centre 2, where the built-in one is 1.88), within the
// jitter of its row (a tenth of the 0.4 row height).
TEST_F(MetaServices, GenerationPointsStandInTheRowsOfEachBattlesPositionAsset) {
    const Meta::IViewConstantService& constants = services->Bundle().ViewConstant;
    const auto centreY = [&](const std::string& battle) { return constants.GetUnitGenPos(battle, 2, {5.0f, -7.0f}).y; };
    fs::create_directories(root / "resources" / "BuiltInAB");
    fs::copy_file(ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB/battle", root / "resources" / "BuiltInAB" / "battle");
    bool loaded = false;
    ports->LoadGroup(
        1, true, [](int, int) {}, [&] { loaded = true; });
    Frames(1);
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(centreY("TestBattle"), 2.0f, 0.021f);
    EXPECT_NEAR(centreY("MainBattle"), 3.25f, 0.021f);
    EXPECT_FLOAT_EQ(constants.GetUnitGenPos("MainBattle", 0, {5.0f, -7.0f}).x, 5.0f) << "no spread without a radius";
}

// The client's chain materials: a skin without its own material draws its chain with the classic
// one (the lookup DADIDUZA's and DOVI's views make when their chain is bound).
TEST_F(MetaServices, ChainMaterialsFallBackToTheClassicSkins) {
    const Meta::IViewConstantService& constants = services->Bundle().ViewConstant;
    EXPECT_EQ(constants.Dadiduza_GetChainMaterialByID("DADIDUZA_SEA"), "Chain_dadiduza_classic");
    EXPECT_EQ(constants.Dovi_GetChainMaterialByID("DOVI_CLASSIC_SUBUNIT"), "Chain_dovi_classic_subunit");
}

}  // namespace
