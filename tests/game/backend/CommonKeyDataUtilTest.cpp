/*
 * Checks how stats, valuables and unit records are turned into the key data of the game log. The
 * first two tests build their input by hand, so they need no game data. The last one loads the
 * fixture tables and compares the result with the record it was made from, so it keeps holding
 * when the fixture's numbers change.
 */
#include "game/backend/gamelog/CommonKeyDataUtil.h"

#include <gtest/gtest.h>

#include "game/base/EnumNames.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/GameRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"

namespace {

using ZR::GameLog::LogData::Util::CommonKeyDataUtil;
using ZR::Types::Valu::ValuObj;

TEST(CommonKeyData, StatWalkOrderPercentFlagsAndUnitsWithoutRecord) {
    GameData::JsonObject::UnitStat s;
    // Each field has a value of its own, so a stat read from the wrong field shows up: AD_DOD,
    // second in the walk, must carry 6.
    s.ad = 1, s.ad_up = 99, s.ap = 2, s.hp = 3, s.ad_def = 4, s.ap_def = 5, s.ad_dod = 6, s.ap_dod = 7, s.ad_hit = 8, s.ap_hit = 9;
    s.hp_restore = 10, s.criRate = 11;
    std::vector<std::string> names;
    std::vector<int> types;
    std::vector<float> values;
    for (const auto& st : CommonKeyDataUtil::GetStats(s)) {
        names.push_back(st.stat_id);
        types.push_back(st.type);
        values.push_back(st.value);
    }
    // The "_up" growth fields and the stats that are no stat type never appear.
    EXPECT_EQ(names, (std::vector<std::string>{"AD", "AD_DOD", "HP", "AP", "AP_DOD", "AD_DEF", "AP_DEF", "HP_RESTORE", "AD_HIT", "AP_HIT"}));
    // Type 1 marks the dodge and hit stats, type 0 the rest.
    EXPECT_EQ(types, (std::vector<int>{0, 1, 0, 0, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(values, (std::vector<float>{1, 6, 3, 2, 7, 4, 5, 10, 8, 9}));

    // With no record the guid is kept, role and stats stay empty, and level 0 is raised to 1.
    const auto bare = CommonKeyDataUtil::GetCharData("u-7", 0, nullptr);
    EXPECT_EQ(bare.uid, "u-7");
    EXPECT_EQ(bare.lv, 1);
    EXPECT_TRUE(bare.role.empty());
    EXPECT_TRUE(bare.stat.empty());
}

TEST(CommonKeyData, ValuablesAsRewardsCostsAndItems) {
    const auto unit = ValuObj::CreateValuUNT("KNIGHT");
    const auto gold = ValuObj::CreateValuCRN(CrnType::gold, 50);
    const auto r1 = CommonKeyDataUtil::GetRewardData(*unit, "u-9");
    EXPECT_EQ(r1.type, "UNT");
    EXPECT_EQ(r1.idx, "KNIGHT");
    EXPECT_EQ(r1.uid, "u-9");
    const auto r2 = CommonKeyDataUtil::GetRewardData(*gold, "u-9");  // not a unit: no guid
    EXPECT_EQ(r2.uid, "");
    EXPECT_EQ(r2.amt, 50);
    // The same gold gives its currency name here and its kind, "CRN", as an item.
    EXPECT_EQ(CommonKeyDataUtil::GetPrData(*gold).type, "gold");
    EXPECT_EQ(CommonKeyDataUtil::GetItemData(*gold).type, "CRN");
}

TEST(CommonKeyData, CharDataOfAFixtureUnit) {
    const auto files = GameData::PackFixtureDirectory(std::filesystem::path(ZR_FIXTURES_DIR) / "gamedata");
    auto gd = GameData::LoadGameDataFiles(files.dataCli, files.dataTxt, {});
    // The tables are customized before they are linked, since LinkCustomizedTables works on the
    // customized ones.
    gd->SetupTableCache();
    gd->CustomizeTable();
    GameData::JsonObject::LinkCustomizedTables(*gd);
    const auto* knight = gd->Get<GameData::JsonObject::Unit>("KNIGHT_R1");
    // Fatal checks, because both pointers are dereferenced below.
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(knight->GetUnitStat(), nullptr);
    const auto fromRecord = CommonKeyDataUtil::GetCharData(*knight);
    EXPECT_EQ(fromRecord.idx, "KNIGHT_R1");
    EXPECT_FALSE(fromRecord.uid.has_value());  // a record alone has no guid
    EXPECT_EQ(fromRecord.lv, 1);
    // The grade is the name of the rarity's grade, not the rarity number read as a grade.
    EXPECT_EQ(fromRecord.grade, ZR::EnumToString(knight->GradeName()));
    EXPECT_EQ(fromRecord.role.at(0).main, knight->GetUnitStat()->specialty);
    EXPECT_EQ(fromRecord.stat.size(), 10u);
    // AD comes first in the stat walk, so index 0 is compared with ad.
    EXPECT_EQ(fromRecord.stat[0].value, knight->GetUnitStat()->ad);
    const auto owned = CommonKeyDataUtil::GetCharData("u-1", 12, knight);
    EXPECT_EQ(owned.uid, "u-1");
    EXPECT_EQ(owned.lv, 12);
    EXPECT_EQ(owned.grade, fromRecord.grade);
    EXPECT_EQ(CommonKeyDataUtil::GetGachaData("u-1", *knight).region, knight->GetUnitStat()->region);
}

}  // namespace
