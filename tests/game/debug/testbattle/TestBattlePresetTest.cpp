// Test battle presets: a preset read from its document, its rows' level clamps and the user
// team's eight rows, the unit choices' labels, and a preset applied to the test battle.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "contexts/BattleEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/debug/testbattle/TestBattlePreset.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/world/WorldInstService.h"
#include "game/world/support/WorldRig.h"

namespace {

using namespace Debug::TestBattle;
using GameEnums::TeamType;

// A row needs its unitID, while a level, a switch or a whole list that the document leaves out
// keeps its default. Reading does not clamp: the -1 of the first row comes through as written, and
// that matters because -1 and 0 mean different things when a preset is applied.
TEST(TestBattlePreset, ReadsItsDocumentWithTheRowsDefaultsAndNamesWhatDoesNotRead) {
    const TestBattlePresetSO preset = ReadPreset(R"({
        "Team1": [{"unitID": "U_PORT_TNK", "unitLv": 12, "upperPsvLv": -1, "move": true, "normalAtk": true, "activeSkill": false},
                  {"unitID": "U_ROYAL_TNK"}],
        "RelicSetEff": [{"Name": "RS_A", "Desc": "d", "EffectIDs": ["PE_1", "PE_2"]}],
        "Team2": [{"unitID": "U_ROYAL_TNK", "unitLv": 3}]})");
    ASSERT_EQ(preset.Team1.size(), 2u);
    EXPECT_EQ(preset.Team1[0].unitLv, 12);
    EXPECT_EQ(preset.Team1[0].upperPsvLv, -1);
    EXPECT_TRUE(preset.Team1[0].move);
    EXPECT_FALSE(preset.Team1[0].activeSkill);
    EXPECT_EQ(preset.Team1[1].unitLv, 1) << "a row is made at level 1";
    EXPECT_EQ(preset.Team1[1].upperPsvLv, 0);
    EXPECT_EQ(preset.RelicSetEff.at(0).EffectIDs, (std::vector<std::string>{"PE_1", "PE_2"}));
    EXPECT_TRUE(preset.MonsterCardEff.empty());
    EXPECT_EQ(preset.Team2.at(0).unitLv, 3);

    // In order: a root that is an array, a row without its unitID, a team that is not a list, and
    // text that is not JSON. All four end in the same exception type, so a caller has one thing to
    // catch.
    for (const char* bad : {"[1]", "{\"Team1\": [{\"unitLv\": 2}]}", "{\"Team1\": 3}", "not json"})
        EXPECT_THROW(ReadPreset(bad), std::runtime_error) << bad;
}

TEST(TestBattlePreset, RowsClampToTheCachedMaximaAndTheUserTeamKeepsEightRowsOneValidationAtATime) {
    WorldTest::WorldRig rig;
    // The level look-up holds the rig by reference, so the look-ups may not outlive it.
    const PresetLookups lookups{rig.data.holder.get(), [&rig](int32_t rarity) { return rig.facade.GetTotalUnitMaxLevel(rarity); }};

    // U_ROYAL_TNK: rarity 1, maximum level 30 in the fixture, upper passive levels 1 to 3.
    UnitPresetData row("U_ROYAL_TNK");
    row.unitLv = 50;
    row.upperPsvLv = 9;
    // The lower bound wins over the cached maximum: with a maximum of 0, a level of 50 ends at 1,
    // not 0, since 1 is the lowest unit level. The upper passive level may go down to 0, so 9
    // becomes 0.
    row.CheckUnitLv();
    row.CheckMaxUpperPsvLv();
    EXPECT_EQ(row.unitLv, 1) << "before a look-up the cached maximum is 0";
    EXPECT_EQ(row.upperPsvLv, 0);
    row.UpperMax();
    EXPECT_EQ(row.upperPsvLv, 0) << "UpperMax looks nothing up";
    // LvMax raises the level and also caches the unit's maxima in the row. UpperMax and both
    // checks work from that cache, which is why the same UpperMax call that gave 0 above gives 3
    // after it.
    row.LvMax(lookups);
    EXPECT_EQ(row.unitLv, rig.facade.GetTotalUnitMaxLevel(1));
    EXPECT_EQ(row.unitLv, 30);
    row.UpperMax();
    EXPECT_EQ(row.upperPsvLv, 3) << "rarity 1 reaches the levels of rarity 0";
    // With the maxima cached the clamp works at both ends: 500 comes down to 30 and -4 comes up to
    // 0.
    row.unitLv = 500;
    row.upperPsvLv = -4;
    row.CheckUnitLv();
    row.CheckMaxUpperPsvLv();
    EXPECT_EQ(row.unitLv, 30);
    EXPECT_EQ(row.upperPsvLv, 0);
    row.ResetLv();
    EXPECT_EQ(row.unitLv, 1);

    UnitPresetData unknown("NO_SUCH_UNIT");
    unknown.unitLv = 7;
    unknown.LvMax(lookups);
    EXPECT_EQ(unknown.unitLv, 7) << "no unit, no change";

    TestBattlePresetSO preset;
    // Ten rows are two too many. Each OnValidate drops at most one, so the count goes 10, 9, 8 and
    // then stays at 8.
    for (int i = 0; i < 10; ++i) preset.Team1.emplace_back("U_ROYAL_TNK");
    preset.Team1[0].unitLv = 40;
    UnitPresetData enemy("U_ROYAL_TNK");
    enemy.unitLv = 40;
    preset.Team2.push_back(enemy);
    preset.OnValidate();
    EXPECT_EQ(preset.Team1.size(), 9u);
    // No look-up has run for this row, so its cached maximum is still 0 and the 40 falls to 1.
    EXPECT_EQ(preset.Team1[0].unitLv, 1);
    EXPECT_EQ(preset.Team2[0].unitLv, 40) << "the enemy rows are not clamped";
    preset.OnValidate();
    EXPECT_EQ(preset.Team1.size(), 8u);
    preset.OnValidate();
    EXPECT_EQ(preset.Team1.size(), 8u);

    // Levels come first because the upper passive step only reads the maxima that this one caches.
    // Row 7, the last of the eight, shows that the whole team is walked, and the enemy row keeps
    // its 40.
    preset.AllUnitLvMaxUserTeam(lookups);
    preset.AllUnitUpperMaxUserTeam();
    EXPECT_EQ(preset.Team1[7].unitLv, 30);
    EXPECT_EQ(preset.Team1[7].upperPsvLv, 3);
    EXPECT_EQ(preset.Team2[0].unitLv, 40);
}

TEST(TestBattlePreset, UnitChoicesLabelOwnableUnitsAndEnemiesAndLeaveOutTheSubUnits) {
    WorldTest::WorldRig rig{{{"UnitFamily", R"([{"id": "FAM_A"}, {"id": "SLIME"}, {"id": "DOVI"}])"}, {"Unit", R"([
        {"id": "H_ONE", "unitStatID": "ST_ROYAL_TNK", "family": "FAM_A", "ownable": true, "prefabPath": "Units/h_one"},
        {"id": "M_SLIME", "unitStatID": "ST_PORT_TNK", "family": "SLIME", "prefabPath": "Units/slime_a/body"},
        {"id": "DOVI_A_SUBUNIT", "unitStatID": "ST_PORT_TNK", "family": "DOVI", "prefabPath": "Units/dovi"},
        {"id": "DOVI_A", "unitStatID": "ST_PORT_TNK", "family": "DOVI", "prefabPath": "Units/dovi"}])"}}};
    // An ownable unit is labelled by family and id. An enemy's label also has the second part of
    // its prefab path: "Units/slime_a/body" gives slime_a and "Units/dovi" gives dovi. The two
    // DOVI records differ only in their id, so the id alone marks DOVI_A_SUBUNIT as a sub-unit.
    const auto choices = UnitChoices(*rig.data.holder);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Owanable/FAM_A/H_ONE", "H_ONE"},
        {"Enemy/NONE/SLIME/slime_a/M_SLIME", "M_SLIME"},
        {"Enemy/NONE/DOVI/dovi/DOVI_A", "DOVI_A"},
    };
    EXPECT_EQ(choices, expected);

    // The plan asset's editor button and the choice helper give the same list in play, and
    // nothing outside it (the button then only logs).
    EXPECT_EQ(ValueDropdownHelper::GetUnitIDValueDropdownList(rig.data.holder.get()), expected);
    // Without game data the result is no list at all, which a caller can tell from an empty one.
    EXPECT_EQ(ValueDropdownHelper::GetUnitIDValueDropdownList(nullptr), std::nullopt);
    TestBattlePlanSO plan = ReadPlan(R"({"UnitIDList": ["H_ONE", "M_SLIME"]})");
    EXPECT_EQ(plan.UnitIDList, (std::vector<std::string>{"H_ONE", "M_SLIME"}));
    std::vector<std::string> logs;
    // The sink writes into a local vector, so it is unbound again before the test ends. Both loads
    // run while it is bound, and the single message expected below shows that the load with game
    // data logs nothing.
    ZR::Log::BindDebug([&](std::string_view m) { logs.emplace_back(m); });
    plan.LoadUnitData(nullptr);
    EXPECT_TRUE(plan.UnitIDs.empty());
    plan.LoadUnitData(rig.data.holder.get());
    ZR::Log::BindDebug({});
    EXPECT_EQ(plan.UnitIDs, expected);
    EXPECT_EQ(logs, std::vector<std::string>{"이 기능은 플레이 중에 사용 가능합니다."});
    EXPECT_THROW(ReadPlan(R"({"UnitIDList": 3})"), std::runtime_error);

    // A preset's unit choices carry a row for the unit.
    TestBattlePresetSO preset;
    preset.LoadGameData(rig.data.holder.get());
    // The sizes must match before the loop indexes both lists side by side.
    ASSERT_EQ(preset.UnitIDs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(preset.UnitIDs[i].first, expected[i].first);
        EXPECT_EQ(preset.UnitIDs[i].second.unitID, expected[i].second);
        EXPECT_EQ(preset.UnitIDs[i].second.unitLv, 1);
    }
    EXPECT_EQ(TestBattlePlanSO::GetStatic(nullptr), nullptr);
}

TEST(TestBattlePreset, ApplyingSpawnsTheUserRowsThenTheEnemyRowsWithTheirLevelsAndSwitches) {
    WorldTest::WorldRig rig;
    World::WorldInstService service(rig.facade);
    // Done before the parties are made, as the look-ups at the end of the test find entities by
    // id.
    ContextsIdExtensions::SubscribeId(rig.context);
    rig.context.ReplaceWorldWorldInstService(&service);
    // Ten empty names make ten fixed slots, so the preset's user units are expected at indices 10
    // and 11. The enemy party starts with none, and its first unit is at index 0.
    WorldEntity* userParty = service.CreateWorldInstUserParty("TestBattle", std::vector<std::string>(10), false);
    WorldEntity* enemyParty = service.CreateWorldInstEnemyParty("TestBattle", "");
    BattleContext battle;
    for (TeamType team : {TeamType::User, TeamType::Enemy}) {
        BattleEntity* spawner = battle.CreateEntity();
        spawner->AddBattleUnitSpawner(2.0f);
        spawner->AddBattleTeam(team);
        spawner->AddPosition({team == TeamType::User ? -6.0f : 6.0f, 0});
        spawner->AddTimer(5.0f);
    }
    HelperEnv env;
    env.world = &rig.context;
    env.inst = &service;
    env.battle = &battle;
    // A constant spread keeps chance out of the spawning.
    env.spread = [] { return 0.0f; };
    PresetEnv presetEnv;
    presetEnv.gameData = rig.data.holder.get();
    int globalCalls = 0;
    presetEnv.applyGlobalEffects = [&globalCalls](const auto&, TeamType) { ++globalCalls; };

    // The second user row leaves out its three switches, which then read as false. The enemy row
    // leaves out upperPsvLv, which then reads as 0.
    const TestBattlePresetSO preset = ReadPreset(R"({
        "Team1": [{"unitID": "U_PORT_TNK", "unitLv": 12, "upperPsvLv": 1, "move": true, "normalAtk": true, "activeSkill": true},
                  {"unitID": "U_ROYAL_TNK", "unitLv": 4, "upperPsvLv": -1}],
        "Team2": [{"unitID": "U_ROYAL_TNK", "unitLv": 9, "move": true, "normalAtk": false, "activeSkill": true}]})");
    ApplyPreset(env, presetEnv, preset);

    const std::vector<int32_t> users = userParty->worldPartyUnitEids().Value;
    ASSERT_EQ(users.size(), 12u) << "the preset's units join after the ten fixed slots";
    WorldEntity* first = ContextsExtensions::GetEntityWithId(rig.context, users[10]);
    WorldEntity* second = ContextsExtensions::GetEntityWithId(rig.context, users[11]);
    EXPECT_EQ(first->worldGDUnit().GDUnit->id, "U_PORT_TNK");
    EXPECT_EQ(first->worldUnitBodyLevel().Value, 12);
    EXPECT_EQ(first->worldUnitUpperPassiveSkillLevel().Value, 1);
    // The switches are stored the other way round: a row says what a unit may do, the unit carries
    // what it is forbidden. True in the row therefore means no flag here, and a switch left out
    // forbids the action.
    EXPECT_FALSE(first->isWorldUnitTestBattleMoveForbidden());
    EXPECT_EQ(second->worldUnitBodyLevel().Value, 4);
    EXPECT_EQ(second->worldUnitUpperPassiveSkillLevel().Value, 3) << "-1 keeps the level the unit was made with";
    EXPECT_TRUE(second->isWorldUnitTestBattleMoveForbidden());
    EXPECT_TRUE(second->isWorldUnitTestBattleNormalAtkForbidden());
    EXPECT_TRUE(second->isWorldUnitTestBattleActiveSkillForbidden());

    ASSERT_EQ(enemyParty->worldPartyUnitEids().Value.size(), 1u);
    WorldEntity* enemy = ContextsExtensions::GetEntityWithId(rig.context, enemyParty->worldPartyUnitEids().Value[0]);
    // An enemy's level is read from its follow level, where a user unit has a body level.
    EXPECT_EQ(enemy->worldUnitFollowLevel().Value, 9);
    EXPECT_EQ(enemy->worldUnitUpperPassiveSkillLevel().Value, 0) << "a row's default 0 forces level 0";
    EXPECT_TRUE(enemy->isWorldUnitTestBattleNormalAtkForbidden());
    EXPECT_FALSE(enemy->isWorldUnitTestBattleMoveForbidden());
    EXPECT_EQ(globalCalls, 0) << "a preset without effects applies none";
}

}  // namespace
