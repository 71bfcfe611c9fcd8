/*
 * Checks how configuration files are laid over one another: ReadOver puts each file's keys over
 * what the record already holds, so the default file is read first and the build type's file after
 * it. Lookups by server mode then work on the resulting list. Most tests start from the same
 * default fixture.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/backend/config/LocalConfig.h"

namespace {
using Meta::LocalConfig;
using ZR::Config::Json;

// If the file is missing, the parse of the unopened stream throws, so a wrong name fails the test
// instead of giving an empty configuration.
Json Fixture(const std::string& name) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/config/app/config/" + name);
    return Json::parse(in);
}

TEST(LocalConfigOverlay, BuildTypeFileChangesOnlyItsKeys) {
    LocalConfig config;
    config.ReadOver(Fixture("default.json"));
    config.ReadOver(Fixture("qatest.json"));
    EXPECT_TRUE(config.chat.enabled);
    EXPECT_EQ("other", config.testMode.modeType);
    // Keys the overlay lacks keep the default file's values, at every level.
    EXPECT_TRUE(config.testMode.isOn);
    EXPECT_TRUE(config.testMode.enableTestMain);
    EXPECT_TRUE(config.systemSettings.useAssetBundle);
    EXPECT_TRUE(config.debugLogMode.showUnitPowerLog);
    EXPECT_EQ("AutoEnterScript", config.playBot.launchScript);
    EXPECT_EQ(3u, config.gameSvrs.size());
    EXPECT_EQ("dev", config.defaultServerMode);
}

TEST(LocalConfigOverlay, ListIsReplacedWhole) {
    LocalConfig config;
    config.ReadOver(Fixture("default.json"));
    config.ReadOver(Fixture("live.json"));
    // The default file's three entries are gone, not merged with the new one, so a live build
    // keeps no "dev" address.
    ASSERT_EQ(1u, config.gameSvrs.size());
    // The placeholder comes back unfilled; putting a value in is left to the caller.
    EXPECT_EQ("https://api.live.test/{0}", config.GetServerBaseURLFor("live"));
    EXPECT_EQ("", config.GetGameLogBaseURLFor("live"));  // absent in its entry: empty
    // No entry for the mode gives no value at all, unlike the empty text above, where the entry
    // exists but lacks the address.
    EXPECT_FALSE(config.GetServerBaseURLFor("dev"));
    EXPECT_FALSE(config.testMode.isOn);
    EXPECT_EQ("skillTester", config.testMode.modeType);
}

TEST(LocalConfigLookup, FirstEntryOfTheModeWins) {
    LocalConfig config;
    config.ReadOver(Fixture("default.json"));
    EXPECT_EQ("https://api.dev.test/{0}", config.GetServerBaseURLFor("dev"));
    EXPECT_EQ("https://log.dev.test/{0}", config.GetGameLogBaseURLFor("dev"));
    EXPECT_EQ("https://cdn.dev.test/data/{0}/data.cli", config.GetDataCliURLFor("dev"));
    EXPECT_EQ("https://cdn.dev.test/data/{0}/{1}/data.txt", config.GetDataTxtURLFor("dev"));
    EXPECT_FALSE(config.GetDataTxtURLFor("nope"));
}

// ReadOver takes a file whole or not at all. The third and fifth texts put a good key beside a bad
// one, and the good one must not get through either: "qa" may not replace "dev".
TEST(LocalConfigOverlay, WrongFormFailsAndChangesNothing) {
    LocalConfig config;
    config.ReadOver(Fixture("default.json"));
    for (const char* text : {R"({"chat":{"enabled":"yes"}})", R"({"gameSvrs":{"serverMode":"x"}})",
                             R"({"testMode":true, "chat":{"enabled":true}})", R"([1])",
                             R"({"defaultServerMode":"qa","gameSvrs":[7]})"}) {
        EXPECT_THROW(config.ReadOver(Json::parse(text)), Json::exception) << text;
        // The same record is used for each text, so a change let through by one would also show in
        // the rounds after it.
        EXPECT_FALSE(config.chat.enabled) << text;
        EXPECT_EQ("dev", config.defaultServerMode) << text;
        EXPECT_EQ(3u, config.gameSvrs.size()) << text;
    }
}

// Compares the whole text, so a field that is added, moved or given another default shows up here.
TEST(LocalConfigWrite, FreshRecordInDeclarationOrder) {
    EXPECT_EQ(R"({"systemSettings":{"useAssetBundle":false,"useGameDataFromServer":false},)"
              R"("testMode":{"isOn":false,"modeType":"","enableTestMain":false,"showFPS":false},)"
              R"("assetBundle":{"forceBuiltIn":false,"baseUrl":""},"playBot":{"launchScript":""},)"
              R"("feature":{"publish":{"vask":false}},)"
              R"("debugLogMode":{"showUnitPowerLog":false,"showActiveSkillDesc":false},)"
              R"("chat":{"enabled":false},"gameSvrs":[],"defaultServerMode":""})",
              LocalConfig().ToJson().dump());
}

}  // namespace
