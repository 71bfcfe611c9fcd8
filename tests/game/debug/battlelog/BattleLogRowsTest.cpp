// The battle log popup's rows: the panel colour by the attacking team and the enemy summary's
// text with its number formats.
#include <gtest/gtest.h>

#include "game/debug/battlelog/BattleLogRows.h"
#include "game/viewdata/BattleEnums.h"
#include "game/world/support/WorldRig.h"

namespace {

using namespace Debug::BattleLog;

TEST(BattleLogRows, TheEnemysHitsTakeTheHitColourAndTheUsersTheAttackColour) {
    EXPECT_EQ(ColorOf(GameEnums::TeamType::Enemy), RowColor::Hit);
    EXPECT_EQ(ColorOf(GameEnums::TeamType::User), RowColor::Attack);
}

TEST(BattleLogRows, AnEnemySummaryShowsItsStatsInTheirFormats) {
    WorldTest::WorldRig rig;
    Battle::Logger::MonsterStatComponent stat;
    stat.UnitID = "U_ROYAL_TNK";
    stat.Count = 4;
    stat.Level = 3;
    stat.AD = 120;
    stat.AP = 30;
    stat.ADDef = 10;
    stat.APDef = 5;
    stat.HP = 900;
    stat.CriRate = 12.345f;
    stat.CriDmg = 150.0f;
    stat.MoveSpeed = 1.3f;
    stat.AtkDelay = 0.8f;
    // Knows a single text id and marks others with a question mark, so a summary that asked for
    // the wrong family text would show it.
    const auto text = [](const std::string& id) { return id == "FAMN_FAM_A" ? std::string("가문") : "?" + id; };
    // Percentages are printed with one decimal, 12.345 becoming 12.3, and the attack delay is
    // turned into attacks per second: 1 / 0.8 = 1.25.
    EXPECT_EQ(MonsterStatText(stat, rig.data.holder.get(), text),
              "Lv. 3 가문 4기 \n\n"
              "물리 공격력: 120 / 마법 공격력: 30\n"
              "물리 방어력: 10 / 마법 방어력: 5\n"
              "최대 HP: 900\n"
              "치명타 확률: 12.3%\n"
              "치명타 데미지: 150.0% / 이동 속도: 1.3\n"
              "공격 속도: 1.25/s");

    stat.UnitID = "NO_SUCH_UNIT";
    stat.AtkDelay = 0.0f;
    const std::string unknown = MonsterStatText(stat, rig.data.holder.get(), text);
    // A unit that the game data lacks is shown by its id. Searching backwards from position 0 can
    // match only at the very start of the text.
    EXPECT_EQ(unknown.rfind("Lv. 3 NO_SUCH_UNIT 4기", 0), 0u) << unknown;
    EXPECT_NE(unknown.find("공격 속도: 0.00/s"), std::string::npos) << "no attack delay, no infinite rate";
}

}  // namespace
