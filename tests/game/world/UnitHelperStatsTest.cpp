// Interface stats, recompute requests, unit queries and power of the unit helper. The golden
// numbers come from unit_stats_golden.py beside this file (single precision step by step).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/base/ZRException.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/base/types/Ids.h"
#include "game/world/support/UnitHelperRig.h"
#include "game/world/unit/UIStatRefs.h"

namespace {

using GameEnums::PassiveEffectParentType;
using GameEnums::StatTypeEnum;
using ::testing::ElementsAre;
using UnitHelperTest::Rig;

// Attack grows by 3 and hit points by 30 per level (attack 19 at level 4, 22 at level 5, 34 at 9,
// 37 at 10). Dodge and hit stay flat between the steps: dodge is 2 and hit is 5 from level 5
// through 9, and both rise again at 10. The cases therefore sit on both sides of the steps at 5
// and 10.
TEST(UnitHelperStats, LevelledBaseGrowsInStepsOfFiveAndTenInnerLevels) {
    Rig rig;
    struct Case {
        int32_t level;
        float ad, adDef, hp, adDod, adHit;
    };
    // The tank's rarity row has inner level 1, so the inner level equals the unit level.
    for (const Case& c : {Case{4, 19, 11, 190, 1, 2}, Case{5, 22, 13, 220, 2, 5}, Case{9, 34, 21, 340, 2, 5},
                          Case{10, 37, 24, 370, 3, 8}}) {
        SCOPED_TRACE(c.level);
        WorldEntity* u = rig.AddUnit("U_T", c.level);
        const int32_t id = Rig::Eid(u);
        EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(id, "Default"), c.ad);
        EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIADDef(id, "Default"), c.adDef);
        EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIHP(id, "Default"), c.hp);
        EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIADDod(id, "Default"), c.adDod);
        EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIADHit(id, "Default"), c.adHit);
    }
    // A supporter of rarity 3 (inner level 6) at level 5: inner level 10, one 30 % HP bonus step.
    WorldEntity* s = rig.AddUnit("U_S", 5);
    // The inner level is the rarity row's start plus the unit level minus one: 6 + 5 - 1 = 10. The
    // row that starts at 1 gives the unit level itself by the same sum.
    EXPECT_EQ(rig.helper.GetInnerLevel(s), 10);
    // EXPECT_EQ on floats demands the exact single-precision result, where EXPECT_FLOAT_EQ
    // tolerates a few units in the last place. A reordering of the float steps can therefore fail
    // this line while the lines above still pass.
    EXPECT_EQ(rig.helper.CalcUnitUIHP(Rig::Eid(s), "Default"), 173.7f);
    // The level override adds to the unit's level.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(rig.AddUnit("U_T", 9)), "Default", {1, nullptr}), 37);
}

// CalcAndReplaceAllUIStats stores its results on a separate stat entity for the pair of unit and
// party, not on the unit. The info component carries the owner and the party, and its presence
// tells a computed entity from an empty one.
TEST(UnitHelperStats, FullComputationWritesEveryStatOnTheStatEntity) {
    Rig rig;
    WorldEntity* u = rig.AddUnit("U_T", 10);
    rig.helper.CalcAndReplaceAllUIStats(*u, "Default");
    WorldEntity* s = rig.helper.GetUnitStatEntity(Rig::Eid(u), "Default");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->hasWorldUIStatInfo());
    EXPECT_EQ(s->worldUIStatInfo().OwnerUnitEID, Rig::Eid(u));
    EXPECT_EQ(s->worldUIStatInfo().PartyID, "Default");
    EXPECT_FLOAT_EQ(s->worldUIStatAD().Value, 37);
    EXPECT_FLOAT_EQ(s->worldUIStatAP().Value, 8.5f);
    EXPECT_FLOAT_EQ(s->worldUIStatHP().Value, 370);
    EXPECT_FLOAT_EQ(s->worldUIStatMoveSpeed().Value, 2);
    EXPECT_FLOAT_EQ(s->worldUIStatAtkDelay().Value, 1.5f);
    EXPECT_FLOAT_EQ(s->worldUIStatCooltime().Value, 8);
    EXPECT_FLOAT_EQ(s->worldUIStatAtkRange().Value, 300);
    EXPECT_FLOAT_EQ(s->worldUIStatADRes().Value, 0);
    EXPECT_FLOAT_EQ(s->worldUIStatCriRate().Value, 15);  // criRate plus the minimum of 5
    EXPECT_FLOAT_EQ(s->worldUIStatCriDmg().Value, 150);
    EXPECT_FLOAT_EQ(s->worldUIStatHPRestore().Value, 3);
    EXPECT_TRUE(s->hasWorldUIStatCridRes());
    // Another party's stat entity stays empty; a party the unit has no entity for is none.
    EXPECT_FALSE(rig.helper.GetUnitStatEntity(Rig::Eid(u), "Idle")->hasWorldUIStatInfo());
    // A party or a unit that is not found gives a null pointer here and no exception, so callers
    // have to test the result before reading stats from it.
    EXPECT_EQ(rig.helper.GetUnitStatEntity(Rig::Eid(u), "Arena"), nullptr);
    EXPECT_EQ(rig.helper.GetUnitStatEntity(9999, "Default"), nullptr);
}

// Base values are speed 2, attack delay 1.5 and cooldown 8. Speed is multiplied, 2 x 1.5 = 3,
// while delay and cooldown shrink as a divided value does: 1.5 / 1.5 = 1 and 8 / 1.5 = 5.3333335.
// The flat speed and delay instances are attached as well and leave no trace in the results.
TEST(UnitHelperStats, SpeedDelayAndCooldownTakeRatesOnly) {
    Rig rig;
    WorldEntity* u = rig.AddUnit("U_T", 10);
    const int32_t id = Rig::Eid(u);
    for (const char* e : {"PE_SPD_RATE", "PE_SPD_FLAT", "PE_DLY_RATE", "PE_DLY_FLAT", "PE_COOL_RATE"}) rig.AddInst(id, e);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIMoveSpeed(id, "Default"), 3);
    EXPECT_EQ(rig.helper.CalcUnitUIAtkDelay(id, "Default"), 1.0f);
    EXPECT_EQ(rig.helper.CalcUnitUICooltime(id, "Default"), 5.3333335f);
}

// One combined attack effect of 10 reaches both attack kinds, 37 + 10 and 8.5 + 10, and one
// combined resistance effect of 4 reaches both resistances. A change to how combined stat types
// are matched has to keep both halves.
TEST(UnitHelperStats, CombinedStatsCountForPhysicalAndMagic) {
    Rig rig;
    WorldEntity* u = rig.AddUnit("U_T", 10);
    const int32_t id = Rig::Eid(u);
    rig.AddInst(id, "PE_ATK_FLAT");
    rig.AddInst(id, "PE_RES_FLAT");
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(id, "Default"), 47);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAP(id, "Default"), 18.5f);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIADRes(id, "Default"), 4);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAPRes(id, "Default"), 4);
    // A destroyed instance no longer counts.
    rig.AddInst(id, "PE_AD_FLAT")->isWorldDestroyed(true);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(id, "Default"), 47);
}

TEST(UnitHelperStats, StageRatesMultiplyAfterTheFlatTotal) {
    Rig rig;
    WorldEntity* enemy = rig.AddUnit("U_T", 10, false);
    // Rarity -1 means that the unit keeps its own rarity, so no rarity override is attached. The
    // stage and gear override is attached even though both gear values are 0. The factor 2 goes to
    // attack and the factor 3 to hit points.
    rig.helper.AppendEnemyBonusData(*enemy, -1, 2.0f, 3.0f, 0, 0);
    EXPECT_FALSE(enemy->hasWorldUnitRarityOverride());
    EXPECT_TRUE(enemy->hasWorldUnitStageGearOverride());
    const int32_t id = Rig::Eid(enemy);
    rig.AddInst(id, "PE_AD_FLAT");
    rig.AddInst(id, "PE_HP_RATE");
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(id, "Default"), 94);
    EXPECT_EQ(rig.helper.CalcUnitUIHP(id, "Default"), 1332.0001f);
}

// The gear table gives 4 for grade 2, and upgrade 2 multiplies it by 1.5, so 6 is added to both
// physical and magic attack. Hit points are outside the TOTAL_ATK group and stay at 370.
TEST(UnitHelperStats, MonsterGearRaisesBothStatsOfItsGroup) {
    Rig rig({{"MonsterGearStat",
              R"([{"stat":"TOTAL_ATK","applyType":"ABS","grade_1":1,"grade_2":4,"grade_4":8,"grade_6":9,"grade_8":10,"grade_10":11}])"},
             {"MonsterGearUpgrade", R"([{"upgrade":2,"value":1.5}])"}});
    // The query caches are built from this rig's own gear tables before the stats are asked for.
    rig.queries.BuildQueryCaches(*rig.fx.holder);
    WorldEntity* enemy = rig.AddUnit("U_T", 10, false);
    rig.helper.AppendEnemyBonusData(*enemy, -1, 1.0f, 1.0f, 2, 2);
    const int32_t id = Rig::Eid(enemy);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(id, "Default"), 37 + 6);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAP(id, "Default"), 8.5f + 6);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIHP(id, "Default"), 370);
}

// The fourth argument of AddInst ties the instance to a party. The same unit then has two attack
// values at the same time, 47 in "Arena" and 37 in "Default", so a stat is only meaningful
// together with its party.
TEST(UnitHelperStats, PartyBoundInstancesCountOnlyInTheirParty) {
    Rig rig;
    WorldEntity* u = rig.AddUnit("U_T", 10, true, {"Default", "Arena"});
    rig.AddInst(Rig::Eid(u), "PE_AD_FLAT", PassiveEffectParentType::NEW_PASSIVE_SKILL, "Arena");
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(u), "Arena"), 47);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(u), "Default"), 37);
}

// The ally effect is worth 6 and the enemy effect 8, so the sum shows which conditions held: 37 is
// none, 43 ally only, 45 enemy only and 51 both. The conditions are evaluated against the parties
// as they are at the time of the call, which is why parties are added between the checks.
TEST(UnitHelperStats, FamilyConditionLooksAtTheChosenSide) {
    Rig rig;
    WorldEntity* tank = rig.AddUnit("U_T", 10);
    WorldEntity* flex = rig.AddUnit("U_F", 10);
    // Same game-data row as the tank, but never put into a party. Any difference between the two
    // comes from membership alone.
    WorldEntity* outsider = rig.AddUnit("U_T", 10);
    WorldEntity* enemyFlex = rig.AddUnit("U_F", 10, false);
    const int32_t t = Rig::Eid(tank), o = Rig::Eid(outsider);
    for (int32_t owner : {t, o}) {
        rig.AddInst(owner, "PE_AD_ALLY_FAM_F");
        rig.AddInst(owner, "PE_AD_ENEMY_FAM_F");
    }
    // No party of the id on either side: neither condition holds.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(t, "Arena"), 37);
    // The slot with -1 is empty and must not disturb the search for the family among the members.
    rig.AddParty("Arena", {-1, t, Rig::Eid(flex)});
    // ALLY: the family is in the unit's own party and so is the unit; the outsider is not.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(t, "Arena"), 37 + 6);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(o, "Arena"), 37);
    // ENEMY: the other side's party of the same id holds the family, for member and outsider.
    rig.AddParty("Arena", {Rig::Eid(enemyFlex)}, true);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(t, "Arena"), 37 + 6 + 8);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(o, "Arena"), 37 + 8);
    // ANY names no side to look in: the condition fails, even where the family is present.
    rig.AddInst(o, "PE_AD_ANY_FAM_F");
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(o, "Arena"), 37 + 8);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(o, "Idle"), 37);
}

// Owner -1 marks an instance that belongs to the account and not to one unit. The region effect
// adds 5 to units of its region, and the idle effect adds 3 in the "Idle" party only. The royal
// unit gets 42 in "Default" and 45 in "Idle".
TEST(UnitHelperStats, AccountWideInstancesFollowUseAndContentTypeForPlayerUnitsOnly) {
    Rig rig;
    WorldEntity* royal = rig.AddUnit("U_T", 10);
    WorldEntity* port = rig.AddUnit("U_F", 10);
    WorldEntity* enemyRoyal = rig.AddUnit("U_T", 10, false);
    rig.AddInst(-1, "PE_ROYAL_AD", PassiveEffectParentType::EMBASSY_SKILL);
    rig.AddInst(-1, "PE_IDLE_AD", PassiveEffectParentType::RELIC);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(royal), "Default"), 37 + 5);
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(royal), "Idle"), 37 + 5 + 3);
    // This unit has no attack of its own and is not of the royal region, so the 3 of the idle
    // effect is the whole value.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(port), "Idle"), 3);
    // Same row as the royal player unit, but on the enemy side, so both account effects are
    // ignored and the base of 37 remains.
    EXPECT_FLOAT_EQ(rig.helper.CalcUnitUIAD(Rig::Eid(enemyRoyal), "Idle"), 37);
}

// A level from outside at the 32-bit limit (a server unit, a stage enemy with a level
// override) gives the limit as inner level, never a wrapped one; a rarity without its row is
// refused by name.
TEST(UnitHelperStats, ExtremeLevelsSaturateAndUnknownRaritiesAreRefused) {
    Rig rig;
    const int32_t max = std::numeric_limits<int32_t>::max();
    WorldEntity* s = rig.AddUnit("U_S", max);
    EXPECT_EQ(rig.helper.GetInnerLevel(s), max);
    // The level override would add a second maximum to a level that is already at the limit. The
    // sum has to saturate too, and the growth computed from it must stay a finite float.
    EXPECT_TRUE(std::isfinite(rig.helper.CalcUnitUIHP(Rig::Eid(s), "Default", {max, nullptr})));
    WorldEntity* t = rig.AddUnit("U_T", 1);
    // The second argument is a rarity override here, not a level. No table row exists for that
    // rarity, so the failure comes when the stat is calculated and not when the override is
    // attached.
    rig.helper.AppendEnemyBonusData(*t, max, 1.0f, 1.0f, 0, 0);
    try {
        rig.helper.CalcUnitUIAD(Rig::Eid(t), "Default");
        // FAIL leaves the test at once, so a missing exception is reported here and does not pass
        // unnoticed.
        FAIL() << "no failure";
    } catch (const ZRException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("no UnitStatBonusLevel row for rarity 2147483647"));
    }
}

// The calculation throws on bad arguments, while GetUnitStatEntity returns null for the same
// unknown unit. U_X differs from U_T in its missing specialty, which levelled stats such as attack
// need in order to find their growth.
TEST(UnitHelperStats, FailuresNameTheirArgument) {
    Rig rig({{"Unit", R"([{"id":"U_T","unitStatID":"ST_T","family":"FAM_T","rarity":1},
                         {"id":"U_X","unitStatID":"ST_X","family":"FAM_T","rarity":1}])"},
             {"UnitStat", R"([{"id":"ST_T","specialty":"TNK","subspecialty":"TNK","faction":"TYPE_A","region":"ROYAL","monType":"NONE","ad":1},
                             {"id":"ST_X","specialty":"NONE","subspecialty":"NONE","faction":"TYPE_A","region":"ROYAL","monType":"NONE","ad":1}])"}});
    WorldEntity* u = rig.AddUnit("U_T", 1);
    // The cast builds an enum value that the calculation does not handle. It has to be refused,
    // because returning a number for it would look like a real stat.
    EXPECT_THROW(rig.helper.CalcUnitUIStats(Rig::Eid(u), static_cast<StatTypeEnum>(37), "Default"), ZRException);
    EXPECT_THROW(rig.helper.CalcUnitUIStats(9999, StatTypeEnum::AD, "Default"), ZRException);
    WorldEntity* x = rig.AddUnit("U_X", 1);
    try {
        rig.helper.CalcUnitUIAD(Rig::Eid(x), "Default");
        FAIL() << "no failure";
    } catch (const ZRException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Playable unit must have specialty!"));
    }
    // Stats without levelling do not need a specialty.
    EXPECT_NO_THROW(rig.helper.CalcUnitUICriDmg(Rig::Eid(x), "Default"));
}

// A request is identified by unit id and party, such as "<id>_Default", and asking again for the
// same pair adds nothing. The requests are not consumed in this test, so the expected list grows
// from check to check and ElementsAre also fixes its order.
TEST(UnitHelperStats, RequestsCoverDefaultIdleAndTheScreenPartyOnce) {
    Rig rig;
    WorldEntity* u = rig.AddUnit("U_T", 10);
    const int32_t id = Rig::Eid(u);
    const std::string s = std::to_string(id);
    // Not in any "Idle" party: only "Default"; twice in one step still one request.
    rig.helper.AddUpdateUIStatProxy(id);
    rig.helper.AddUpdateUIStatProxy(id);
    EXPECT_THAT(rig.RequestIDs(), ElementsAre(s + "_Default"));
    rig.AddParty("Idle", {id});
    // With the flag false the screen's party is a candidate only for units that are in such a
    // party.
    rig.Ctx().SetWorldUIStatUpdatePartyInfo("Arena", false);
    rig.helper.AddUpdateUIStatProxy(id);
    EXPECT_THAT(rig.RequestIDs(), ElementsAre(s + "_Default", s + "_Idle"));  // no "Arena" party holds it
    // With the flag true the named party is requested even though no "Arena_M" party holds the
    // unit. It also takes the place of the usual requests: the second unit gets no "_Default"
    // entry.
    rig.Ctx().ReplaceWorldUIStatUpdatePartyInfo("Arena_M", true);
    WorldEntity* other = rig.AddUnit("U_F", 10);
    rig.helper.AddUpdateUIStatProxy(Rig::Eid(other));
    EXPECT_THAT(rig.RequestIDs(), ElementsAre(s + "_Default", s + "_Idle", std::to_string(Rig::Eid(other)) + "_Arena_M"));
}

// Both units own a stat entity for "Abyss_1", which the recompute fills for the members of the
// party. The unit after the empty slot is checked as well, so the -1 must be skipped and must not
// end the loop.
TEST(UnitHelperStats, PartyRecomputeSkipsEmptySlots) {
    Rig rig;
    WorldEntity* a = rig.AddUnit("U_T", 10, false, {"Abyss_1"});
    WorldEntity* b = rig.AddUnit("U_F", 10, false, {"Abyss_1"});
    rig.AddParty("Abyss_1", {Rig::Eid(a), -1, Rig::Eid(b)}, true);
    // Team 1 is the enemy side, matching the true passed to AddParty. The same party id can exist
    // on both sides, so the team decides which members are recomputed.
    rig.helper.CalcAndReplaceAllUIStatsInParty("Abyss_1", static_cast<GameEnums::TeamType>(1));
    EXPECT_TRUE(rig.helper.GetUnitStatEntity(Rig::Eid(a), "Abyss_1")->hasWorldUIStatInfo());
    EXPECT_TRUE(rig.helper.GetUnitStatEntity(Rig::Eid(b), "Abyss_1")->hasWorldUIStatInfo());
    // The user side has no such party: nothing happens.
    EXPECT_NO_THROW(rig.helper.CalcAndReplaceAllUIStatsInParty("Abyss_1", static_cast<GameEnums::TeamType>(0)));
}

// ---- queries ----

TEST(UnitHelperQueries, BattleNameByPartyPrefix) {
    struct Case {
        const char* party;
        const char* battle;
    };
    for (const Case& c : {Case{"Default", "MainBattle"}, Case{"Default_M", "MainBattle"}, Case{"MainBattle", "MainBattle"},
                          Case{"Room_M", "RoomBattle"}, Case{"Arena", "ArenaBattle"}, Case{"Defense_M", "ArenaBattle"},
                          Case{"Idle", ""}, Case{"Abyss", ""}}) {
        EXPECT_EQ(World::UnitHelperService::GetBattleNameByPartyType(c.party), c.battle) << c.party;
    }
}

// What a unit has used is the sum of the rows below its current level. At level 3 that is rows 1
// and 2: gold 100 + 200, crystal 10 + 20 from the exp column, and holy branch 0 + 1. At level 1
// nothing has been spent.
TEST(UnitHelperQueries, CostsFromTheLevelTable) {
    Rig rig({{"UnitLevel", R"([{"level":1,"exp":10,"essence":1,"gold":100,"holyBranch":0},
                               {"level":2,"exp":20,"essence":2,"gold":200,"holyBranch":1},
                               {"level":3,"exp":30,"essence":3,"gold":300,"holyBranch":2}])"},
             {"UnitDisassemCoin", R"([{"rarity":1,"coin":-5},{"rarity":3,"coin":7}])"}});
    WorldEntity* fresh = rig.AddUnit("U_T", 1);
    WorldEntity* grown = rig.AddUnit("U_T", 3);
    EXPECT_EQ(rig.helper.GetTotalUsedGold(Rig::Eid(fresh)), 0);
    EXPECT_EQ(rig.helper.GetTotalUsedGold(Rig::Eid(grown)), 300);
    EXPECT_EQ(rig.helper.GetTotalUsedCrystal(Rig::Eid(grown)), 30);
    EXPECT_EQ(rig.helper.GetTotalUsedHolyBranch(Rig::Eid(grown)), 1);
    // Unlike the totals, this reads the single row of the level passed in, so level 3 gives that
    // row's own essence.
    EXPECT_EQ(rig.helper.GetUnitLevelUpCostEssence(3), 3);
    // The row for rarity 1 holds -5, and a negative coin count comes back as 0.
    EXPECT_EQ(rig.helper.GetUnitDisassemRegionCoin(*rig.Row("U_T")), 0);
    EXPECT_EQ(rig.helper.GetUnitDisassemRegionCoin(*rig.Row("U_S")), 7);
}

// The representative is chosen among the living units of one family and faction. On equal inner
// levels the first one stays, so only that unit is marked for a power update and the tied one is
// not.
TEST(UnitHelperQueries, RepresentativeRepickAfterTheLastUnitIsGone) {
    Rig rig;
    WorldEntity* low = rig.AddUnit("U_T", 3);
    WorldEntity* high = rig.AddUnit("U_T", 8);
    WorldEntity* tie = rig.AddUnit("U_T", 8);
    rig.helper.UpdateDefaultPowerBaseUnit("FAM_T", GameEnums::Faction::TYPE_A);
    auto entry = rig.Ctx().worldUnitDefaultPowerBaseUnits().Data.at("FAM_T").at(GameEnums::Faction::TYPE_A);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->first, Rig::Eid(high));  // the first of the highest inner level
    EXPECT_EQ(entry->second, 8);
    EXPECT_TRUE(high->isWorldUnitDefaultPowerUpdateDirty());
    EXPECT_FALSE(tie->isWorldUnitDefaultPowerUpdateDirty());
    // The units are only flagged, and the repick has to pass over flagged ones.
    for (WorldEntity* e : {low, high, tie}) e->isWorldDestroyed(true);
    rig.helper.UpdateDefaultPowerBaseUnit("FAM_T", GameEnums::Faction::TYPE_A);
    // The family and faction keys stay in the map with an empty optional. The calls to at would
    // throw if the entry were erased, so readers must test has_value.
    EXPECT_FALSE(rig.Ctx().worldUnitDefaultPowerBaseUnits().Data.at("FAM_T").at(GameEnums::Faction::TYPE_A).has_value());
    // Both calls queued the account power; one request exists.
    std::size_t requests = 0;
    for (WorldEntity* e : rig.Ctx().GetEntities()) requests += e->isWorldProxyUpdateAccountPower() ? 1 : 0;
    EXPECT_EQ(requests, 1u);
}

// ---- power ----

WorldAreaTest::Tables SkillTables() {
    return {{"SkillLevelMeta", R"([{"unitLv":1,"activeSkillLv":1},{"unitLv":10,"activeSkillLv":2}])"},
            {"UnitActiveSkill", R"([{"id":"AS_T_1","groupID":"AS_T","skillLv":1},{"id":"AS_T_2","groupID":"AS_T","skillLv":2}])"},
            {"PowerV3ActiveSkill", R"([{"level":1,"value":0.1},{"level":2,"value":0.2}])"},
            {"PowerV3UpperPassiveSkill", R"([{"level":1,"value":0.1}])"},
            {"RelicSet", R"([{"id":"RS_ROYAL","region":"ROYAL","nameID":"N","grade":2,"effectIDs":[]}])"},
            {"PowerV3RelicSet", R"([{"grade":2,"value":0.3}])"}};
}

// The expected values fit stat power x 1.5 x (1 + sum of rates) squared, cut to a whole number.
// From 301.85483 that is 452 without rates, 652 with 0.2, 765 with 0.2 + 0.1 and 1159 with 0.2 +
// 0.1 + 0.3.
TEST(UnitHelperPower, GoldenUnitPowersWithSkillAndRelicRates) {
    Rig plain;
    WorldEntity* u = plain.AddUnit("U_T", 10);
    EXPECT_EQ(plain.helper.CalcAndGetUnitStatPowerV3(*u, "Default"), 301.85483f);
    EXPECT_EQ(plain.helper.CalcAndGetUnitPowerV3(*u, "Default"), 452);  // no party: no relic rate

    Rig rig(SkillTables());
    WorldEntity* member = rig.AddUnit("U_T", 10);
    WorldEntity* outsider = rig.AddUnit("U_T", 10);
    // Both units get the same passive level, so the relic rate is the only difference between
    // their powers.
    for (WorldEntity* e : {member, outsider}) e->AddWorldUnitUpperPassiveSkillLevel(1);
    rig.Ctx().SetWorldRelicUserSetEffect({"RS_ROYAL"});
    WorldEntity* party = rig.AddParty("Default", {Rig::Eid(member)});
    // The relic rate needs both sides: the set active for the user and its region marked as
    // available on the party.
    party->AddWorldPartyRelicRegionSetAvailHash(std::unordered_set<GameEnums::Region>{GameEnums::Region::ROYAL});
    EXPECT_FLOAT_EQ(rig.helper.CalcAndGetUnitActiveSkillPowerV3Rate("U_T", 10), 0.2f);
    EXPECT_EQ(rig.helper.CalcAndGetUnitPowerV3(*member, "Default"), 1159);
    EXPECT_EQ(rig.helper.CalcAndGetUnitPowerV3(*outsider, "Default"), 765);  // no relic rate outside the party
    // Monster power takes the active-skill rate only.
    EXPECT_EQ(rig.helper.CalcAndGetMonsterPowerV3(*member, "Default"), 652);
}

TEST(UnitHelperPower, SubAttackWeightAndZeroDelaysGiveFinitePower) {
    Rig rig;
    // The flexible unit has no physical attack (ad_rate 0), no attack delay and no cooldown.
    WorldEntity* flex = rig.AddUnit("U_F", 1);
    // Nothing else in this test computes stats, so the values read from the stat entity below were
    // stored by this power call and it has to come first.
    const float s = rig.helper.CalcAndGetUnitStatPowerV3(*flex, "Default");
    WorldEntity* stats = rig.helper.GetUnitStatEntity(Rig::Eid(flex), "Default");
    EXPECT_FLOAT_EQ(stats->worldUIStatAtkDelay().Value, 0);
    const float ap = stats->worldUIStatAP().Value, hp = stats->worldUIStatHP().Value;
    const float def = stats->worldUIStatADDef().Value;
    // AP counts at full weight (ap_rate is not 0); the delay and cooldown gains count 0.
    EXPECT_FLOAT_EQ(s, ap * 2 + (def / (100 + def)) * 100 + hp * 0.5f + stats->worldUIStatCriRate().Value);
    EXPECT_GE(rig.helper.CalcAndGetUnitPowerV3(*flex, "Default"), 0);

    // A missing defence base with defence 0 counts no defence share instead of a NaN.
    Rig noBase({{"Unit", R"([{"id":"U_T","unitStatID":"ST_T","family":"FAM_T","rarity":1}])"},
                {"Constant", R"([{"key":"POWER_V3_STAT_AD_RES","value":"1"},{"key":"POWER_V3_INC_FINAL_RATE","value":"1"}])"},
                {"UnitStat", R"([{"id":"ST_T","specialty":"TNK","subspecialty":"TNK","faction":"TYPE_A","region":"ROYAL","monType":"NONE","criRate":1}])"}});
    WorldEntity* bare = noBase.AddUnit("U_T", 1);
    EXPECT_EQ(noBase.helper.CalcAndGetUnitStatPowerV3(*bare, "Default"), 0.0f);
    EXPECT_EQ(noBase.helper.CalcAndGetUnitPowerV3(*bare, "Default"), 0);
}

// The rows with level 10 and level 9 give small powers, so the float sum is still exact and equals
// the integer sum. A party of empty slots has power 0.
TEST(UnitHelperPower, PartyPowerIsASinglePrecisionSumOfMembers) {
    Rig rig;
    WorldEntity* a = rig.AddUnit("U_T", 10);
    WorldEntity* b = rig.AddUnit("U_T", 9);
    WorldEntity* party = rig.AddParty("Default", {Rig::Eid(a), -1, Rig::Eid(b)});
    const int64_t pa = rig.helper.CalcAndGetUnitPowerV3(*a, "Default");
    const int64_t pb = rig.helper.CalcAndGetUnitPowerV3(*b, "Default");
    EXPECT_EQ(rig.helper.GetPartyPower(*party), pa + pb);
    EXPECT_EQ(rig.helper.GetPartyPower(*rig.AddParty("Arena", {-1, -1})), 0);

    // Past 2^24 the float sum rounds, and that rounded value is the party power.
    Rig big(WorldAreaTest::Tables{{"Constant", R"([{"key":"POWER_V3_STAT_HP","value":"0.5"},{"key":"POWER_V3_INC_FINAL_RATE","value":"60001"}])"}});
    WorldEntity* x = big.AddUnit("U_T", 10);
    WorldEntity* y = big.AddUnit("U_T", 9);
    WorldEntity* p = big.AddParty("Default", {Rig::Eid(x), Rig::Eid(y)});
    EXPECT_EQ(big.helper.CalcAndGetUnitPowerV3(*x, "Default"), 11100185);
    EXPECT_EQ(big.helper.CalcAndGetUnitPowerV3(*y, "Default"), 10200170);
    EXPECT_EQ(big.helper.GetPartyPower(*p), 21300356);  // the exact sum 21300355 is not a float
}

// An effect on a combined stat counts with the weights of both its parts added together. The total
// of 113 becomes 113 x 1.5 = 169.5, and the fraction is cut to give 169.
TEST(UnitHelperPower, GearWeightsSplitCombinedEffects) {
    Rig rig(WorldAreaTest::Tables{{"Gear", R"([{"id":"GR_1","specialty":"TNK","part":"GA","grade":1,"region":"ROYAL",
                          "effectIDs":["PE_DEF_ABS","PE_ATK_FLAT","PE_CRIR_RATE"]}])"}});
    const auto* gear = rig.fx.holder->Get<GameData::JsonObject::Gear>("GR_1");
    ASSERT_NE(gear, nullptr);
    // TOTAL_DEF ABS 2 x (5 + 7), TOTAL_ATK 10 x (2 + 3), CRIR 3 x 13 whatever its apply type.
    EXPECT_FLOAT_EQ(rig.helper.CalcAndGetGearStatPowerV3ByGDGear(*gear, 0, ""), 24 + 50 + 39);
    EXPECT_EQ(rig.helper.CalcAndGetGearPowerV3ByGDGear(*gear, 0, ""), 169);
    // A worn gear has a game-data row plus upgrade and item components, while a stored one is only
    // an id string that has to be parsed back. Both forms must reach the same power as the row
    // itself.
    WorldEntity* worn = rig.Ctx().CreateEntity();
    worn->AddWorldGDGear(gear);
    worn->AddWorldGearUpgrade(0);
    worn->AddWorldGearMCItemID("");
    WorldEntity* stored = rig.Ctx().CreateEntity();
    stored->AddWorldArmoryColdGearID(ZR::Types::ColdGearID("GR_1", 0, 0, "").ToString());
    EXPECT_EQ(rig.helper.CalcAndGetGearPowerV3(*worn), 169);
    EXPECT_EQ(rig.helper.CalcAndGetColdGearPowerV3(*stored), 169);
}

TEST(UnitHelperPower, LineUpPowersAreCachedUnlessZero) {
    Rig rig;
    GameData::JsonObject::FieldStage stage;
    stage.RealWaveUnitInfos = {{"U_T", 10, -1, 1.0, 1.0, 0, 0}, {"U_T", 10, -1, 1.0, 1.0, 0, 0}};
    // The result is written back into the stage record, which the next line reads. Two equal units
    // at level 10 without bonuses give twice the 452 of a single one.
    EXPECT_EQ(rig.helper.GetFieldStagePowerFromCache(stage), 2 * 452);
    EXPECT_EQ(stage.FieldStagePower, 2 * 452);
    // Stage bonus data count: double attack and hit points.
    EXPECT_GT(rig.helper.GetPowerFromUnitInfos({{"U_T", 10, -1, 2.0, 2.0, 0, 0}}), 452);
    // A line-up of unknown units measures 0, which is not kept.
    GameData::JsonObject::RoomStage room;
    room.RealWaveUnitInfos = {{"NO_SUCH_UNIT", 10, -1, 1.0, 1.0, 0, 0}};
    EXPECT_EQ(rig.helper.GetRoomStagePowerFromCache(room), 0);
    EXPECT_EQ(room.RoomStagePower, 0);
    // The temporary units are flagged for the cleanup.
    for (WorldEntity* e : rig.Ctx().GetEntities()) {
        if (e->hasWorldGDUnit()) {
            EXPECT_TRUE(e->isWorldDestroyed());
        }
    }
}

}  // namespace

namespace {

// With the World's unit helper in place, a party's stat entity made on first ask is filled at
// once: a reader (a stat panel, a battle unit's start) finds the party's stats, not an empty one.
TEST(UnitUIStats, AStatEntityMadeOnFirstAskCarriesThePartysStats) {
    UnitHelperTest::Rig rig;
    WorldEntity* unit = rig.AddUnit("U_T", 10);
    auto refs = unit->worldUnitUIStatRef().Dict;
    // The marker says that the unit takes part in this party but has no stat entity for it yet.
    // Without an entry for the party there would be nothing to create on first ask.
    refs["Arena"] = World::kUIStatNotMade;
    unit->ReplaceWorldUnitUIStatRef(refs);
    // The helper has to be registered before the first ask, because the new entity is filled
    // through the service found in the context.
    rig.Ctx().ReplaceWorldUnitHelperService(&rig.helper);
    WorldEntity* arena = World::UIStatEntityOf(rig.Ctx(), *unit, "Arena");
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(arena->hasWorldUIStatHP());
    // The stored values are compared with a fresh calculation for the same party, which shows that
    // the entity was filled for "Arena" as soon as it was made.
    EXPECT_FLOAT_EQ(arena->worldUIStatHP().Value, rig.helper.CalcUnitUIHP(UnitHelperTest::Rig::Eid(unit), "Arena"));
    EXPECT_FLOAT_EQ(arena->worldUIStatAD().Value, rig.helper.CalcUnitUIAD(UnitHelperTest::Rig::Eid(unit), "Arena"));
    EXPECT_EQ(World::UIStatEntityOf(rig.Ctx(), *unit, "Arena"), arena) << "made once";
    // The context holds a pointer to the rig's helper, so the registration is taken back before
    // the rig is torn down.
    rig.Ctx().RemoveWorldUnitHelperService();
}

}  // namespace
