// The battle log popup's filter rule: the id a record is filed under, the toggles the ids take
// in order of first appearance (eight besides "ALL"), and which rows a selected filter shows.
#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/battlelog/BattleLogFilter.h"
#include "game/viewdata/BattleEnums.h"

namespace {

using namespace Debug::BattleLog;
using GameData::JsonObject::Unit;

// Only the id and the prefab path are filled, so these two are all that can tell a hero from a
// monster here.
Unit Make(const std::string& id, const std::string& prefab) {
    Unit u;
    u.id = id;
    u.prefabPath = prefab;
    return u;
}

TEST(BattleLogFilter, AHerosLinesAreFiledUnderTheHeroWhicheverWayTheHitGoes) {
    const Unit hero = Make("U_HERO", "Units/Hero/U_HERO");
    const Unit other = Make("U_OTHER", "Units/Hero/U_OTHER");
    const Unit monster = Make("M_SLIME", "Units/MONANIM/M_SLIME");
    struct Case {
        const Unit* attacker;
        const Unit* target;
        std::string id;
    };
    // No attacker means a global skill, even when a hero is hit. An attacker that is no monster
    // takes the line, also against another hero, and a monster's hit goes to the hero it strikes.
    const std::vector<Case> cases = {
        {&hero, &monster, "U_HERO"},     // a hero hits a monster
        {&monster, &hero, "U_HERO"},     // a monster hits the hero
        {&hero, &other, "U_HERO"},       // the attacker when it is no monster
        {nullptr, &hero, "GLOBAL_SKILL"},
        {&monster, &monster, "M_SLIME"},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterID(c.attacker, c.target), c.id) << (c.attacker ? c.attacker->id : "global");

    BattleContext battle;
    BattleEntity* damage = battle.CreateEntity();
    damage->AddBattleLoggerDamage(10, 90, 0, false, false, &monster, &hero, GameEnums::TeamType::Enemy, {});
    BattleEntity* dodge = battle.CreateEntity();
    dodge->AddBattleLoggerDodge(nullptr, &hero, GameEnums::TeamType::Enemy, {});
    // Carries neither a damage nor a dodge record, so its filter id is empty.
    BattleEntity* stat = battle.CreateEntity();
    EXPECT_EQ(FilterIDOf(*damage), "U_HERO");
    EXPECT_EQ(FilterIDOf(*dodge), "GLOBAL_SKILL");
    EXPECT_EQ(FilterIDOf(*stat), "");
}

// Position 0 belongs to "ALL". Add returns the position an id received, and -1 both for a repeated
// id and for a full list.
TEST(BattleLogFilter, IdsTakeTheTogglesInOrderOfFirstAppearanceAndTheSelectedOneShowsItsRowsOnly) {
    FilterList list;
    EXPECT_EQ(list.ids(), std::vector<std::string>{"ALL"});
    EXPECT_EQ(list.Add("U_B"), 1);
    EXPECT_EQ(list.Add("U_A"), 2);
    EXPECT_EQ(list.Add("U_B"), -1) << "an id has one toggle";
    EXPECT_EQ(list.At(1), "U_B");
    EXPECT_EQ(list.At(7), "ALL") << "a toggle with no id shows everything";
    // Two ids are in already, so i = 0 to 5 fills positions 3 to 8, and the list is full with 9
    // entries.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Add("U_" + std::to_string(i)), 3 + i);
    EXPECT_EQ(list.ids().size(), 9u);
    EXPECT_EQ(list.Add("U_NINTH"), -1) << "the ninth id has no toggle";
    list.Reset();
    EXPECT_EQ(list.ids(), std::vector<std::string>{"ALL"});

    struct Case {
        std::string selected, row;
        bool shown;
    };
    // Apart from "ALL", the selected id must equal the row's id, so global skill rows appear only
    // under their own filter or "ALL".
    for (const Case& c : std::vector<Case>{{"ALL", "U_A", true}, {"ALL", "GLOBAL_SKILL", true}, {"U_A", "U_A", true},
                                           {"U_A", "U_B", false}, {"GLOBAL_SKILL", "U_A", false}})
        EXPECT_EQ(Shows(c.selected, c.row), c.shown) << c.selected << " / " << c.row;
    // This label needs no text source, hence the null.
    EXPECT_EQ(ToggleLabel(nullptr, "GLOBAL_SKILL"), "글로벌스킬");
}

}  // namespace
