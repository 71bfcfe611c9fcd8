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

    // The constant shortcuts: a missing Constant reads 0, a missing ConstValu fails.
    EXPECT_EQ(GetConstant<std::int32_t>(*gameData, "NO_SUCH_KEY"), 0);
    EXPECT_FLOAT_EQ(GetConstant<float>(*gameData, "NORMAL_ATK_DELAY_CORRECTION"), 0.1f);
    EXPECT_EQ(GetConstValu(*gameData, "UNIT_RESET_COST_VALU_1")->ToString(), "CRN/diamond/50");
    EXPECT_THAT([&] { GetConstValu(*gameData, "NOPE"); },
                testing::ThrowsMessage<ZRException>(
                    "ConstValu.NOPE not found. This should be validated in DataManager (ValidateConstValu)"));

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
