/*
 * Packs a directory of fixture tables into the two client data files, loads them strictly and
 * checks chosen rows. Digest turns a holder into text, so holders loaded with different thread
 * counts can be compared as strings. At the end the packed files are unpacked to a scratch
 * directory and packed again, which must give the same bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/ItemRecords.h"

namespace GameData::JsonObject {
namespace {

// The root directory comes from a macro that the build must define.
const std::filesystem::path kFixtures = std::filesystem::path(ZR_FIXTURES_DIR) / "gamedata";

// The tables in order with their row counts, and the rows of a few record types in full.
std::string Digest(const GameDataSO& gameData) {
    // Table names and row counts go in first, in holder order, so a change of table order shows up
    // as well as a change of content.
    std::string out;
    for (const IDataTableBase* table : gameData.Tables()) {
        out += std::string(table->RecordClassName()) + ":" + std::to_string(table->RowCount()) + "\n";
    }
    for (const Item* item : gameData.GetList<Item>()) {
        out += item->id + "|" + item->category + "|" + std::to_string(item->maxCount) + "|" + item->iconName + "|";
        // An entry may be null; it prints as "-" so that it still takes its place in the list.
        for (const auto& valu : item->vbValus) out += (valu ? valu->ToString() : "-") + ";";
        out += "\n";
    }
    for (const ConstValu* row : gameData.GetList<ConstValu>()) {
        out += row->key + "=" + (row->valuObj ? row->valuObj->ToString() : "-") + "\n";
    }
    for (const Text* text : gameData.GetList<Text>()) out += text->key + "=" + text->value + "\n";
    return out;
}

TEST(Fixtures, LoadThroughTheClientFilesAndRoundTrip) {
    const PackedFiles files = PackFixtureDirectory(kFixtures);
    LoadOptions strict;
    strict.rejectUnknownRecordTypes = true;
    auto gameData = LoadGameDataFiles(files.dataCli, files.dataTxt, strict);
    EXPECT_EQ(gameData->Get<Constant>("IDLE_REW_CLEAR_TIME")->IntValue(), 7200);
    EXPECT_NE(gameData->Get<Constant>("testCONSTANT"), nullptr);  // constants have no test rows
    EXPECT_EQ(gameData->GetTextResolve("ALIAS_GOLD"), "Gold");
    // The default options do not ask for test mode, so test items are removed, unlike the constant
    // above.
    EXPECT_EQ(gameData->Get<Item>("testItem"), nullptr);
    EXPECT_NE(gameData->Get<Item>("herocoin"), nullptr);

    // The constant shortcuts: a missing Constant reads 0, a missing ConstValu fails.
    EXPECT_EQ(GetConstant<std::int32_t>(*gameData, "NO_SUCH_KEY"), 0);
    EXPECT_FLOAT_EQ(GetConstant<float>(*gameData, "NORMAL_ATK_DELAY_CORRECTION"), 0.1f);
    EXPECT_EQ(GetConstValu(*gameData, "UNIT_RESET_COST_VALU_1")->ToString(), "CRN/diamond/50");
    EXPECT_THAT([&] { GetConstValu(*gameData, "NOPE"); },
                testing::ThrowsMessage<ZRException>(
                    "ConstValu.NOPE not found. This should be validated in DataManager (ValidateConstValu)"));

    // Read on one thread or several, the holder is the same.
    LoadOptions oneThread = strict;
    // A thread count of one gives the plain sequential reading to compare against.
    oneThread.threads = 1;
    LoadOptions fourThreads = strict;
    fourThreads.threads = 4;
    EXPECT_EQ(Digest(*LoadGameDataFiles(files.dataCli, files.dataTxt, oneThread)), Digest(*gameData));
    EXPECT_EQ(Digest(*LoadGameDataFiles(files.dataCli, files.dataTxt, fourThreads)), Digest(*gameData));

    const auto scratch = std::filesystem::temp_directory_path() / "zr_fixture_roundtrip";
    // The directory name is fixed, so leftovers of an interrupted run must go first or they would
    // be packed too.
    std::filesystem::remove_all(scratch);
    UnpackToDirectory(files, scratch);
    const PackedFiles again = PackFixtureDirectory(scratch);
    // Comparing bytes, not rows, also requires packing to be repeatable: the same file order and
    // the same compression each time.
    EXPECT_EQ(again.dataCli, files.dataCli);
    EXPECT_EQ(again.dataTxt, files.dataTxt);
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace GameData::JsonObject
