/*
 * Drives game-data loading from a bundle of table files to a holder that can be queried. The
 * fixture builds small bundles in memory and hands them to SetupGameData, which runs the first
 * slice at once and leaves the rest as a task on the runner, where one Update stands for one
 * frame. Callbacks and the bound error log write into fixture members, which the tests compare
 * after RunToEnd. The tests without the fixture cover the prepared holder, the base service and a
 * full load of the fixture directory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/base/Log.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/encoding/Zlib.h"
#include "game/base/text/TextFormatter.h"
#include "game/meta/TaskFailureLog.h"
#include "game/meta/AssetBundleService.h"
#include "game/meta/GameDataService.h"


namespace {

using namespace GameData::JsonObject;
using ::testing::ElementsAre;
using ::testing::Pair;

// Every record type of the game.
const GameData::RecordRegistry& Registry() { return GameData::RecordRegistry::Default(); }

// The rows text is pasted in unescaped, so a caller can pass a wrong shape on purpose, as the
// failed-load test does with an object in place of the array.
GameData::FileObj File(const std::string& name, const std::string& rows) {
    return {name, R"({"table":")" + name + R"(","rows":)" + rows + "}"};
}

// The eight tables the set-up needs, the last one holding one constant.
std::vector<GameData::FileObj> NeededFiles(const std::string& constantValue = "5") {
    // Tests address these files by position: 0 is Asmt, 1 is StageUnlock and 6 is ValuPerNumber.
    // Reordering the names would make them change the wrong table.
    std::vector<GameData::FileObj> files;
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                             "VipLevel", "ValuPerNumber"}) {
        files.push_back(File(name, "[]"));
    }
    // The value serves as a marker: a test gives each bundle its own and reads it back to see
    // which bundle the service holds.
    files.push_back(File("Constant", R"([{"key":"IDLE_REW_CLEAR_TIME","value":")" + constantValue + R"("}])"));
    return files;
}

std::string Bundle(const std::vector<GameData::FileObj>& files) { return GameData::WriteFileBundle({files}); }

GameData::TextData Texts() {
    GameData::TextData texts;
    Text text;
    text.key = "OK";
    text.value = "OK!";
    texts.Text.push_back(text);
    return texts;
}

// The service is the last member because its initializer uses the runner and its callbacks capture
// this. Members are destroyed in reverse order, so it also goes before the runner and the lists it
// writes to.
class GameDataLoaderTest : public ::testing::Test {
protected:
    Engine::TaskRunner runner{::Meta::LogTaskFailure};
    int setupDone = 0;
    std::vector<std::string> serverHashes;
    std::vector<std::pair<int, int>> progress;
    std::vector<std::string> errors;
    bool testServer = false;
    ::Meta::EngineGameDataService service{true, runner, Environment()};

    ::Meta::GameDataLoadEnvironment Environment() {
        ::Meta::GameDataLoadEnvironment env;
        // The flag is read when the service asks, not when the environment is built, so a test can
        // switch the server mode between two loads.
        env.isServerModeTest = [this] { return testServer; };
        env.setGameServerGDHash = [this](const std::string& hash) { serverHashes.push_back(hash); };
        env.registry = &Registry();
        return env;
    }

    void SetUp() override {
        ZR::Log::BindError([this](std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        // The bound lambda captures the fixture, and the binding would outlive it. It has to be
        // removed before the fixture is destroyed.
        ZR::Log::BindError(nullptr);
        Utilities::TextFormatter::SetGameData(nullptr);
    }

    void Load(const std::vector<GameData::FileObj>& files, const std::string& hash, const std::string& lang,
              bool trackProgress = false) {
        ::Meta::GameDataService::Progress callback;
        // Without tracking the callback stays an empty std::function, so these loads also check
        // that the service copes without one.
        if (trackProgress) callback = [this](int loaded, int total) { progress.emplace_back(loaded, total); };
        service.SetupGameData(Bundle(files), Texts(), hash, lang, callback, [this] { ++setupDone; });
    }
    // Frames until the runner has nothing left, at most 100.
    int RunToEnd() {
        int frames = 0;
        // The cap keeps a task that never finishes from hanging the run; a result of 100 means the
        // load may not have ended.
        while (runner.Count() > 0 && frames < 100) {
            runner.Update();
            ++frames;
        }
        return frames;
    }
};

TEST_F(GameDataLoaderTest, LoadsTwoTablesPerFrameAndReportsSetupDoneAtTheEnd) {
    std::vector<GameData::FileObj> files = NeededFiles();
    // The extra file sits in the middle, has no record type and holds text that would fail to
    // parse. The total stays 8 instead of 9 and no error is logged, so it is skipped before its
    // content is read.
    files.insert(files.begin() + 3, GameData::FileObj{"NoSuchRecord", "not even JSON"});
    Load(files, "h1", "en", true);

    // No Update has run yet: the two tables counted here were loaded inside SetupGameData. Even
    // so, no partly filled holder may be visible.
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.GameData(), nullptr);
    EXPECT_THAT(progress, ElementsAre(Pair(1, 8), Pair(2, 8))) << "the first slice stops after the second table";
    // Load itself does tables 1 and 2, and three updates do 3 and 4, 5 and 6, 7 and 8. The yield
    // after table 8 leaves the final set-up to a fourth update.
    EXPECT_EQ(RunToEnd(), 4) << "yields after tables 2, 4, 6 and 8";
    ASSERT_EQ(progress.size(), 8u);
    EXPECT_EQ(progress.back(), std::make_pair(8, 8));

    ASSERT_TRUE(service.IsInitialized());
    EXPECT_EQ(setupDone, 1);
    EXPECT_THAT(serverHashes, ElementsAre("h1"));
    EXPECT_EQ(service.GameData()->GetMeta().hash, "h1");
    EXPECT_EQ(service.GameData()->GetTextResolve("OK"), "OK!");
    EXPECT_EQ(service.Get<Constant>("IDLE_REW_CLEAR_TIME")->value, "5");
    EXPECT_EQ(Utilities::TextFormatter::GetGameData(), service.GameData());
    EXPECT_EQ(service.LoadedGameDataHash(), "h1");
    EXPECT_EQ(service.LoadedTextLanguage(), "en");
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameDataLoaderTest, SameHashAndLanguageKeepTheHolderAnotherLanguageReloads) {
    Load(NeededFiles(), "h1", "en");
    RunToEnd();
    const IGameData* first = service.GameData();

    // The bundle now says 9, yet 5 stays: only hash and language decide, not the content. The done
    // callback still fires, at once and without a task.
    Load(NeededFiles("9"), "h1", "en");
    EXPECT_EQ(runner.Count(), 0u);
    EXPECT_EQ(setupDone, 2);
    EXPECT_EQ(service.GameData(), first);
    EXPECT_EQ(service.Get<Constant>("IDLE_REW_CLEAR_TIME")->value, "5");

    // The hash is unchanged, so the new language alone forces the reload.
    Load(NeededFiles("9"), "h1", "ko");
    EXPECT_FALSE(service.IsInitialized()) << "the old holder is gone while the new one loads";
    EXPECT_EQ(Utilities::TextFormatter::GetGameData(), nullptr);
    RunToEnd();
    ASSERT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.Get<Constant>("IDLE_REW_CLEAR_TIME")->value, "9");
    EXPECT_EQ(setupDone, 3);
}

TEST_F(GameDataLoaderTest, ANewLoadStopsTheOneStillRunning) {
    Load(NeededFiles("1"), "h1", "en");
    Load(NeededFiles("2"), "h2", "en");
    // The first task is replaced, not queued behind. It never reaches its end, so its done
    // callback does not fire and h1 is not reported to the server side, which leaves one call and
    // only h2 below.
    EXPECT_EQ(runner.Count(), 1u);
    RunToEnd();
    ASSERT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.Get<Constant>("IDLE_REW_CLEAR_TIME")->value, "2");
    EXPECT_EQ(setupDone, 1);
    EXPECT_THAT(serverHashes, ElementsAre("h2"));
}

TEST_F(GameDataLoaderTest, AFailedLoadLeavesNoGameDataAndIsRetriedInFull) {
    Load(NeededFiles(), "h1", "en");
    RunToEnd();

    struct Case {
        const char* what;
        std::vector<GameData::FileObj> files;
    };
    std::vector<GameData::FileObj> badTable = NeededFiles();
    // This is valid JSON, but rows is an object where an array is expected, so the failure comes
    // from this table in the middle of loading.
    badTable[1] = File("StageUnlock", R"({"rows":3})");
    std::vector<GameData::FileObj> missingTable = NeededFiles();
    missingTable.erase(missingTable.begin());  // no Asmt: the set-up fails
    // Both cases use the same hash and language. If the first failure were remembered as loaded,
    // the second would return early and raise setupDone to 2; it must stay at the 1 from the good
    // load above.
    for (const Case& c : {Case{"table does not parse", badTable}, Case{"set-up misses a table", missingTable}}) {
        SCOPED_TRACE(c.what);
        errors.clear();
        Load(c.files, "h1", "ko");
        RunToEnd();
        EXPECT_FALSE(service.IsInitialized());
        EXPECT_EQ(service.GameData(), nullptr);
        EXPECT_EQ(Utilities::TextFormatter::GetGameData(), nullptr);
        EXPECT_EQ(setupDone, 1);
        EXPECT_EQ(errors.size(), 1u);
        // Without a holder a lookup throws, whereas a missing key in loaded data gives null.
        EXPECT_THROW(service.Get<Constant>("IDLE_REW_CLEAR_TIME"), ZRException);
    }

    // Asking again with the hash and language of the data that was dropped loads in full.
    Load(NeededFiles("7"), "h1", "en");
    EXPECT_EQ(runner.Count(), 1u);
    RunToEnd();
    ASSERT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.Get<Constant>("IDLE_REW_CLEAR_TIME")->value, "7");
    EXPECT_EQ(setupDone, 2);
}

TEST_F(GameDataLoaderTest, ASecondFileOfOneRecordTypeReplacesTheFirstAndTestRowsFollowTheServerMode) {
    std::vector<GameData::FileObj> files = NeededFiles();
    files[6] = File("ValuPerNumber", R"([{"id":"test_row","tableID":"T","num":1},{"id":"live","tableID":"T","num":2}])");
    files.push_back(File("Constant", R"([{"key":"SECOND","value":"2"}])"));

    Load(files, "h1", "en");
    RunToEnd();
    ASSERT_TRUE(service.IsInitialized());
    // The later Constant file replaces the whole table and is not merged by key, so the constant
    // of the first file is gone.
    EXPECT_EQ(service.Get<Constant>("IDLE_REW_CLEAR_TIME"), nullptr);
    EXPECT_EQ(service.Get<Constant>("SECOND")->value, "2");
    EXPECT_EQ(service.GetList<ValuPerNumber>().size(), 1u) << "a live server drops test rows";

    testServer = true;
    // A new hash is needed here: with h1 the service would keep the holder and the changed server
    // mode would have no effect.
    Load(files, "h2", "en");
    RunToEnd();
    EXPECT_EQ(service.GetList<ValuPerNumber>().size(), 2u) << "a test server keeps them";
}

TEST(GameDataServiceTest, WithoutServerDataTakesThePreparedHolder) {
    Engine::TaskRunner runner{::Meta::LogTaskFailure};
    ::Meta::GameDataLoadEnvironment env;
    env.preparedGameData = [] {
        auto holder = std::make_unique<GameDataSO>();
        for (const auto& file : NeededFiles()) GameData::LoadTableFile(*holder, file, Registry());
        // The hash differs from the h1 passed to SetupGameData, so the check below shows that the
        // holder came from here.
        holder->MutableMeta().hash = "packed";
        return holder;
    };
    int setupDone = 0;
    ::Meta::EngineGameDataService service(false, runner, std::move(env));

    // With server data off, the bundle text is not used and the load finishes inside the call: no
    // task is left and the done callback has already run.
    service.SetupGameData("ignored", {}, "h1", "en", nullptr, [&] { ++setupDone; });
    EXPECT_EQ(runner.Count(), 0u);
    ASSERT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.GameData()->GetMeta().hash, "packed");
    EXPECT_EQ(setupDone, 1);
    Utilities::TextFormatter::SetGameData(nullptr);
}

TEST(GameDataServiceTest, TheBaseServiceHoldsNothingAndLookupsFailClearly) {
    ::Meta::GameDataService service;
    // Null callbacks are accepted, and the call leaves the base service without a holder.
    service.SetupGameData("{}", {}, "h", "en", nullptr, nullptr);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.GameData(), nullptr);
    EXPECT_THROW(service.GetItem("gold"), ZRException);
}

}  // namespace


namespace {

TEST(GameDataFixtureLoadTest, TheFixtureGameDataLoadsThroughTheLoaderTask) {
    const auto files = GameData::PackFixtureDirectory(ZR_FIXTURES_DIR + "/gamedata");
    const std::string bundle = Q407::Util::ZlibNetUtil::DecompressToString(files.dataCli);
    GameData::TextData texts = GameData::ParseTextData(Q407::Util::ZlibNetUtil::DecompressToString(files.dataTxt));

    Engine::TaskRunner runner{::Meta::LogTaskFailure};
    ::Meta::GameDataLoadEnvironment env;
    int setupDone = 0;
    std::vector<std::string> errors;
    ZR::Log::BindError([&](std::string_view line) { errors.emplace_back(line); });
    {
        ::Meta::EngineGameDataService service(true, runner, std::move(env));
        // The two start values differ on purpose. If progress were never reported, 0 against -1
        // would fail the equality check below.
        int lastLoaded = 0, lastTotal = -1;
        service.SetupGameData(bundle, std::move(texts), "fixture", "en", [&](int loaded, int total) {
            lastLoaded = loaded;
            lastTotal = total;
        }, [&] { ++setupDone; });
        // More than 100 tables at two per frame take over 50 updates, so the bound is well above
        // that and only stops an endless task.
        for (int frame = 0; frame < 1000 && runner.Count() > 0; ++frame) runner.Update();
        // The lambda refers to the local errors list, so it is unbound before the first ASSERT,
        // which would leave the function early on failure.
        ZR::Log::BindError(nullptr);

        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        ASSERT_TRUE(service.IsInitialized());
        EXPECT_EQ(setupDone, 1);
        EXPECT_GT(lastTotal, 100) << "every table of the fixture";
        EXPECT_EQ(lastLoaded, lastTotal);
        EXPECT_FALSE(service.GetList<GameData::JsonObject::Unit>().empty());
        EXPECT_EQ(service.GameData()->GetMeta().hash, "fixture");

        // The asset service's package catalogue is the loaded AssetBundleHash table.
        const auto catalogue = ::Meta::AssetBundleCatalogue(service);
        ASSERT_EQ(catalogue.size(), 1u);
        EXPECT_EQ(catalogue[0].name, "units");
        EXPECT_TRUE(catalogue[0].IsFor("android", 1, 0, 0, 1));
        EXPECT_TRUE(::Meta::Hash128::Parse(catalogue[0].hash).has_value());
        EXPECT_EQ(catalogue[0].size, 1024);
    }
    // The inner block has ended and destroyed the service, so the formatter must not keep a
    // pointer to its holder.
    EXPECT_EQ(Utilities::TextFormatter::GetGameData(), nullptr) << "the service took its rows with it";
}

}  // namespace
