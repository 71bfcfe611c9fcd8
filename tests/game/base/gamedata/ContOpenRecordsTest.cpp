// The content-opening table is a record type of the default registry: every holder reads it.
#include <gtest/gtest.h>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/ContOpenRecords.h"
#include "game/base/gamedata/GameDataSO.h"
#include "game/base/gamedata/RecordRegistry.h"

namespace {

using ZR::GameOpera::JsonObject::ContOpen;
using ZR::GameOpera::JsonObject::ContOpenFeat;

// Loads a bundle through the default registry, runs both set-up steps and checks which rows
// survive and how their texts are parsed.
TEST(ContOpenRecords, TheDefaultRegistryReadsTheTableAndDropsItsTestRows) {
    ASSERT_NE(GameData::RecordRegistry::Default().Find("ContOpen"), nullptr);
    GameData::FileBundle bundle;
    bundle.files.push_back({"ContOpen", R"({"table":"ContOpen","rows":[
        {"feature":"GDShopPass","instID":"pass_1","cmTypeID":"PASS_A","schFixStT":10,"schFixEdT":20,"tdType":"ABYSS"},
        {"feature":"GDShopPass","instID":"test_pass","cmTypeID":"PASS_T"},
        {"feature":"Nothing","instID":"odd"}]})"});
    // The tables the holder's own set-up reads, empty.
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                             "VipLevel", "ValuPerNumber"}) {
        // These tables have to exist even without rows, because the set-up throws for a table it
        // cannot find.
        bundle.files.push_back({name, R"({"table":"t","rows":[]})"});
    }
    GameData::LoadOptions options;
    // A file name without a record type becomes an error here instead of being skipped.
    options.rejectUnknownRecordTypes = true;
    auto holder = GameData::BuildGameData(bundle, {}, options);
    holder->SetupTableCache();
    holder->CustomizeTable();

    const auto& rows = holder->GetList<ContOpen>();
    // Three rows went in; "test_pass" was dropped as a test row because of its instID.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->instID, "pass_1");
    EXPECT_EQ(rows[0]->Feature(), ContOpenFeat::GDShopPass);
    // 15 lies inside the row's fixed period, 10 to 20.
    EXPECT_TRUE(rows[0]->IsInSchedFix(15));
    EXPECT_EQ(static_cast<int32_t>(rows[0]->TDType), 2);  // parsed when the rows are customised
    // "Nothing" names no feature, yet the row stays and reads as NULL_VAL.
    EXPECT_EQ(rows[1]->Feature(), ContOpenFeat::NULL_VAL);
}

}  // namespace
