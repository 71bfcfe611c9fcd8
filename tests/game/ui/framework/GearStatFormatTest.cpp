// The gear stat value formats from the fixture game data, and the fallback for a pair that has
// no row: the value as it is ("{0}"), which the gear screens format with.
#include <gtest/gtest.h>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/GameRecords.h"
#include "game/ui/framework/LocalizedText.h"

namespace {

TEST(LocalizedText, GearStatValueFormats) {
    const auto files = GameData::PackFixtureDirectory(std::filesystem::path(ZR_FIXTURES_DIR) / "gamedata");
    auto gd = GameData::LoadGameDataFiles(files.dataCli, files.dataTxt, {});
    gd->SetupTableCache();
    gd->CustomizeTable();
    EXPECT_EQ(UI::LocalizedText::GetGearStatValuFormatText(*gd, "AD", "RATE"), "{0:0.#}%");
    EXPECT_EQ(UI::LocalizedText::GetGearStatValuFormatText(*gd, "AD", "ABS"), "{0:0}");
    EXPECT_EQ(UI::LocalizedText::GetGearStatValuFormatText(*gd, "NO_STAT", "ABS"), "{0}");
    EXPECT_EQ(UI::LocalizedText::GetStatTypeTextID("AD"), "STAT_TYPE_AD");
}

}  // namespace
