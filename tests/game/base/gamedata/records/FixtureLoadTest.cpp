// Loads the whole fixture content set (tests/fixtures/gamedata) through the holder, as the
// game-data loader does, and checks that the set is coherent.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/FixturePack.h"
#include "game/base/gamedata/GameRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/gamedata/records/RecordKit.h"

namespace GameData::JsonObject {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// ZR_FIXTURES_DIR has to be defined as a string by the build; the path is put together once,
// before the tests run.
const fs::path kDir = fs::path(ZR_FIXTURES_DIR) / "gamedata";

// Reads the bytes unchanged, hence the binary mode. A file that cannot be opened gives an empty
// string and no error, so the caller's own checks have to notice it.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Packs the folder into the client's two files and loads those, as a download would.
std::unique_ptr<GameDataSO> LoadFixture() {
    // The options are filled in before the load because they are handed over with the packed
    // files.
    const PackedFiles files = PackFixtureDirectory(kDir);
    LoadOptions options;
    // A table with an unknown record type then fails the load, so a misnamed fixture table does
    // not go unnoticed.
    options.rejectUnknownRecordTypes = true;
    auto gameData = LoadGameDataFiles(files.dataCli, files.dataTxt, options);
    // Loading by itself does not finish the records. The cache step runs first, then the
    // customising step, and the linking of the customised tables last, since it works on what the
    // step before it leaves. A query made in between could see records that are not fully linked.
    gameData->SetupTableCache();
    gameData->CustomizeTable();
    LinkCustomizedTables(*gameData);
    return gameData;
}

TEST(FixtureContentSet, EveryTableHasAFileAndIsInTheBundleOrder) {
    std::set<std::string> files;
    // The file name without its extension is the table name. Directory order is not specified, and
    // the set makes the comparison independent of it.
    for (const auto& entry : fs::directory_iterator(kDir / "tables")) files.insert(entry.path().stem().string());
    const auto& names = RecordKit::AllTableNames();
    const std::set<std::string> expected(names.begin(), names.end());
    // Equality works both ways: a table without a file fails, and so does a file without a table.
    EXPECT_EQ(files, expected);
    std::set<std::string> ordered;
    // The order file has one table name per line; blank lines and lines starting with # are
    // skipped. Since the names go into a set, this checks that each table is listed, but neither
    // the order itself nor repeated names.
    std::istringstream order(ReadFile(kDir / "order.txt"));
    for (std::string line; std::getline(order, line);) {
        // The empty test has to come first, because front() on an empty string is undefined.
        if (!line.empty() && line.front() != '#') ordered.insert(line);
    }
    EXPECT_EQ(ordered, expected);
}

TEST(FixtureContentSet, LoadsAndAnswersItsQueries) {
    std::unique_ptr<GameDataSO> gd;
    // An ASSERT is needed here: after a failed load gd would still be null, and the next line
    // reads through it.
    ASSERT_NO_THROW(gd = LoadFixture());

    // Heroes of three roles, a monster and a boss, linked to their stats and skills.
    EXPECT_EQ(gd->Get<Unit>("KNIGHT_R1")->Specialty(), GameEnums::Specialty::TNK);
    EXPECT_EQ(gd->Get<Unit>("ARCHER_R1")->Specialty(), GameEnums::Specialty::FLEX);
    EXPECT_EQ(gd->Get<Unit>("ARCHER_R1")->moveType(), GameEnums::UnitMoveType::ASSASSIN);
    EXPECT_EQ(gd->Get<Unit>("PRIEST_R1")->Specialty(), GameEnums::Specialty::SPT);
    EXPECT_EQ(gd->Get<Unit>("GOBLIN_A")->MonType(), GameEnums::MonType::M_NORMAL);
    EXPECT_TRUE(gd->Get<Unit>("ORC_BOSS")->IsMonTypeBossOrElite());
    EXPECT_EQ(gd->Get<Unit>("ORC_BOSS")->SkinName(), "Orc Boss");
    // The pointer belongs to the holder and is good only while gd lives.
    const Unit* knight = gd->Get<Unit>("KNIGHT_R1");
    EXPECT_EQ(knight->SkinName(), "Recruit");
    EXPECT_EQ(knight->GetDefaultActiveSkill()->id, "AS_KNIGHT_LV1");
    // This is the finished sentence, with the numbers already put in, so it changes when the
    // skill's figures or its text change.
    EXPECT_EQ(knight->GetDefaultActiveSkill()->GetDescText(),
              "Deals 150% damage around, raises defence by 20% for 5s; 50% stun.");
    EXPECT_THAT(knight->passiveSkillIDs_s(), ElementsAre("PS_KNIGHT_1"));
    EXPECT_TRUE(knight->IsAscendBase());
    EXPECT_EQ(knight->Hashtags().size(), 1u);
    EXPECT_EQ(knight->Hashtags()[0]->DescText(), "Attack +5%");  // the key's own format, then the description
    EXPECT_EQ(knight->GetIconThumbnailImagePath(), "Unit/knight_a");

    // One passive effect of each of the 43 kinds, all enumerations valid.
    for (const char* kind : {"STAT", "TRIGGER", "AURA", "REWARD", "DECK_COOLTIME", "NKAHO_TOKEN"}) {
        const PassiveEffect* effect = gd->GetPE(std::string("PE_K_") + kind);
        ASSERT_NE(effect, nullptr) << kind;
        EXPECT_EQ(ZR::EnumToString(effect->PassiveEffectType()), kind);
    }
    // Counts through the enum by value, which relies on the kinds running from 0 without gaps up
    // to NULL_VAL. A kind added before NULL_VAL needs a PE_K_ row of its own, or the assertion
    // below stops the test.
    for (int kind = 0; kind < static_cast<int>(GameEnums::PassiveEffectType::NULL_VAL); ++kind) {
        const auto name = ZR::EnumToString(static_cast<GameEnums::PassiveEffectType>(kind));
        const PassiveEffect* effect = gd->GetPE("PE_K_" + name);
        ASSERT_NE(effect, nullptr) << name;
        // The results are thrown away on purpose; only an exception from one of the getters
        // matters here.
        EXPECT_NO_THROW({
            effect->ContentType();
            effect->UseType();
            effect->TargetType();
            effect->EffApplyType();
            effect->RangeType();
            effect->GetTextIDSuffix();
        }) << name;
    }

    // The field: one area of four zones, three stages each, a boss at the end.
    EXPECT_EQ(gd->Get<FieldArea>(1)->ZoneCount, 4);
    // The zone number is the sub-list key, an integer, so TableKey has to be built from an int and
    // not from text.
    for (int zone = 1; zone <= 4; ++zone) EXPECT_EQ(gd->GetList<FieldStage>(TableKey(zone)).size(), 3u);
    // The sub-list keeps the order of the table, so its last entry is the final stage of zone 3.
    const FieldStage* last = gd->GetList<FieldStage>(TableKey(3)).back();
    EXPECT_EQ(last->GetBossType(), GameEnums::MonType::M_BOSS);
    EXPECT_EQ(last->RealWaveUnitInfos.back().UnitID, "ORC_BOSS");
    EXPECT_EQ(gd->Get<FieldZoneV2>(1)->IdleRewardDrop()->GetCrnValue(CrnType::gold), 6000.0);
    EXPECT_EQ(gd->Get<FieldZoneV2>(3)->ClearRewValusAll.size(), 4u);

    // Dungeons, spawns and rewards link up.
    const RoomIncident* incident = gd->Get<RoomIncident>("ROOM_INCIDENT_GOLD");
    EXPECT_EQ(incident->SpawnTable->Steps.size(), 2u);
    EXPECT_EQ(incident->ListAddCostVPN->size(), 3u);
    // The amount is written as a sum of its parts, 1000 + 100 + 250 = 1350, for the range value
    // 20000.
    EXPECT_EQ(incident->RewardTable->GetCalcRewardForRangeVal(20000, nullptr, "")[0]->GetCount(), 1000 + 100 + 250);
    const Room* assault = gd->Get<RoomAssaultClash>("RAC_ROYAL")->AssaultRoom;
    ASSERT_NE(assault->ScaledSpawnTable(), nullptr);
    // The value 15 lies in the range of the second select row; the wave level checked below
    // depends on that choice.
    const ScaledSpawnSelect* select = assault->ScaledSpawnTable()->GetSelectForValue(15);
    EXPECT_EQ(select->id, "SSS_ASSAULT_2");
    EXPECT_EQ(select->GetWave(2)->GetRealWaveSpawnListFor(0, 2).back().Level, 27);
    EXPECT_EQ(gd->Get<NightmareSet>("NMS_1")->GetGroup(1)->Effects.size(), 1u);
    EXPECT_EQ(gd->Get<RoomAbyss>(1)->RoomLevels().size(), 2u);

    // Gear, relics, embassy, shop, VIP, assessments, texts.
    EXPECT_TRUE(gd->Get<Gear>("GEAR_TNK_GA_SWORD_4")->IsBetterGear(*gd->Get<Gear>("GEAR_TNK_GA_SWORD_2")));
    EXPECT_EQ(gd->Get<RelicSet>("RLS_CROWN")->RelicsInSet.size(), 3u);
    EXPECT_EQ(gd->Get<StoryBook>("SB_KNIGHT")->Chapters.size(), 1u);
    EXPECT_EQ(gd->Get<MarketSet>("MISC")->RefreshCosts.size(), 2u);
    EXPECT_EQ(gd->Get<GachaMenu>("GM_NORMAL")->Runs.size(), 2u);
    EXPECT_THAT(gd->Get<VipLevel>(2)->unlockIDs,
                ElementsAre("x2_speed_up", "x3_speed_up", "incident_quick_battle", "incident_reset"));
    // The unlock rows: the zones' own, then the village buildings' two, the station's pick-up
    // train and VIP levels 3 and 4; the achievement groups: the field's five, the story books'
    // four, the newcomers' two and the area pass's two books.
    EXPECT_EQ(gd->GetUnlocks().size(), 5u + 1u + 1u + 1u + 3u + 2u + 1u + 2u);
    // In the same way 5 + 4 + 2 + 2 gives 13 groups.
    EXPECT_EQ(gd->GetAsmtHelper().AchieveGroups.size(), 5u + 4u + 2u + 2u);
    EXPECT_EQ(gd->Get<Asmt>("F_POWER_1")->FeatFirstMissionForText->text, "ASFE_F_POWER_1");
    EXPECT_EQ(gd->GetValuPerNumberMaxNum("VPN_INCIDENT"), 3);
    EXPECT_EQ(gd->Get<UserPortrait>("UP_KNIGHT")->IconImagePath, "Unit/knight_a");
    // The record is found by its zone number 3, while the message shows area and wave, 1-3.
    EXPECT_EQ(gd->Get<StageUnlock>(3)->GetLockAlertMessage(), "Clear 1-3 first.");
}

TEST(FixtureContentSet, HoldsTheConstantsTheGameReads) {
    // Each test loads a holder of its own, so nothing is carried over from the queries above.
    auto gd = LoadFixture();
    for (const char* key : {"IDLE_REW_CLEAR_TIME", "NORMAL_ATK_DELAY_CORRECTION", "GEAR_REGION_BUFF_PCT",
                            "OVERLAP_BUFF_MAX_COUNT", "OVERLAP_DEBUFF_MAX_COUNT", "POWER_V3_INC_CONTROL_VALUE",
                            "UNIT_UPPER_PSV_SK_ITEM_ID", "UNIT_UPPER_PSV_SK_UNLOCK_LV", "VIP_VIEW_NEXT_BENEFIT",
                            "DECK_REJOIN_COOLTIME", "FIELD_BATTLE_TIME_LIMIT", "DEFAULT_UNIT_3"}) {
        // EXPECT and not ASSERT, so a single run names all the missing keys.
        EXPECT_NE(gd->Get<Constant>(key), nullptr) << key;
    }
    EXPECT_EQ(gd->Get<Constant>("IDLE_REW_CLEAR_TIME")->IntValue(), 7200);
    // Constants that hold a value object are in a table of their own, so they are looked up by
    // ConstValu and not by Constant.
    EXPECT_NE(gd->Get<ConstValu>("UNIT_RESET_COST_VALU_1"), nullptr);
}

}  // namespace
}  // namespace GameData::JsonObject
