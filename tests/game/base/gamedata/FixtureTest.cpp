#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/ItemRecords.h"

namespace GameData::JsonObject {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(ZR_FIXTURES_DIR) / "gamedata";

TEST(Fixtures, LoadThroughTheClientFilesAndRoundTrip) {
    const PackedFiles files = PackFixtureDirectory(kFixtures);
    LoadOptions strict;
    strict.rejectUnknownRecordTypes = true;
    auto gameData = LoadGameDataFiles(files.dataCli, files.dataTxt, strict);
    EXPECT_EQ(gameData->Get<Constant>("IDLE_REW_CLEAR_TIME")->IntValue(), 7200);
    EXPECT_NE(gameData->Get<Constant>("testCONSTANT"), nullptr);  // constants have no test rows
    EXPECT_EQ(gameData->GetTextResolve("ALIAS_GOLD"), "Gold");
    EXPECT_EQ(gameData->Get<Item>("testItem"), nullptr);
    EXPECT_NE(gameData->Get<Item>("herocoin"), nullptr);

    const auto scratch = std::filesystem::temp_directory_path() / "zr_fixture_roundtrip";
    std::filesystem::remove_all(scratch);
    UnpackToDirectory(files, scratch);
    const PackedFiles again = PackFixtureDirectory(scratch);
    EXPECT_EQ(again.dataCli, files.dataCli);
    EXPECT_EQ(again.dataTxt, files.dataTxt);
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace GameData::JsonObject
