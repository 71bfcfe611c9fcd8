// The service object and the unit queries: life and combat, distance, facing, candidate lists,
// the battle-name tables and the constants read once per activation.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;

// Most tests place a few units, ask the service one question and compare the answer exactly,
// including the order of lists. Others replace the source of constants or script the random
// generator, to show when constants are read and how many draws a rule takes. The fixture needs
// nothing beyond the base class.
class QueriesTest : public BattleFixture {};

TEST_F(QueriesTest, LifeAndCombatFollowCurHPAndTheCombatFlag) {
    auto& s = Service();
    BattleEntity* one = MakeUnit({.hp = 1});
    BattleEntity* zero = MakeUnit({.hp = 0});
    BattleEntity* negative = MakeUnit({.hp = -5});
    BattleEntity* noHP = MakeUnit();
    // Takes the component away instead of setting it to 0; a unit without any HP value also counts
    // as dead.
    noHP->RemoveBattleCurHP();
    BattleEntity* resting = MakeUnit({.combat = false});
    EXPECT_FALSE(s.IsBtlObjDead(one));
    EXPECT_TRUE(s.IsBtlUnitInCombat(one));
    EXPECT_TRUE(s.IsBtlObjDead(zero));
    EXPECT_TRUE(s.IsBtlObjDead(negative));
    EXPECT_TRUE(s.IsBtlObjDead(noHP));
    EXPECT_TRUE(s.IsBtlObjDead(nullptr));
    // This unit is alive, so the false answer comes from the combat flag alone.
    EXPECT_FALSE(s.IsBtlUnitInCombat(resting));
    EXPECT_FALSE(s.IsAttackerAndTargetInCombat(one, nullptr));
    // The two arguments are judged one by one, so the same unit may stand on both sides.
    EXPECT_TRUE(s.IsAttackerAndTargetInCombat(one, one));
}

TEST_F(QueriesTest, DistanceIsAlongXOnlyCorrectedByBothBodiesAndNeverNegative) {
    auto& s = Service();
    BattleEntity* a = MakeUnit({.x = 0.0f, .radius = 0.5f});
    BattleEntity* b = MakeUnit({.x = 2.0f, .radius = 0.5f});
    b->ReplacePosition(Battle::Vector2{2.0f, 7.0f});  // the depth lane never counts
    // The radii add up to 1.0, which the correction checked below turns into 1.5, and 2 - 1.5
    // leaves 0.5.
    EXPECT_FLOAT_EQ(s.GetUnitDistance(*a, *b), 0.5f);
    BattleEntity* overlapping = MakeUnit({.x = 0.3f, .radius = 0.5f});
    // 0.3 - 1.5 would be -1.2; overlapping bodies are held at exactly 0.
    EXPECT_EQ(s.GetUnitDistance(*a, *overlapping), 0.0f);
    EXPECT_FLOAT_EQ(Battle::LogicService::ApplyUnitDistCorrection(1.0f), 1.5f);
}

TEST_F(QueriesTest, ATargetAtTheSameXIsInFrontWhicheverWayTheUnitFaces) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit({.x = 1.0f});
    BattleEntity* same = MakeUnit({.x = 1.0f});
    BattleEntity* left = MakeUnit({.x = 0.0f});
    EXPECT_TRUE(s.IsUnitFront(*unit, *same));
    EXPECT_FALSE(s.IsUnitFront(*unit, *left));
    // Until here the unit faces right. Turning it brings the unit at x 0 from behind to the front,
    // while the one at the same x stays in front both times. A strict comparison of the positions
    // would lose that target.
    unit->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    EXPECT_TRUE(s.IsUnitFront(*unit, *same));
    EXPECT_TRUE(s.IsUnitFront(*unit, *left));
}

TEST_F(QueriesTest, BreakawayLeavesTheCandidateListsOnlyAndListsKeepGroupOrder) {
    auto& s = Service();
    BattleEntity* e1 = MakeUnit({.team = TeamType::Enemy});
    BattleEntity* away = MakeUnit({.team = TeamType::Enemy});
    away->AddBattleUnitStatusBreakaway(1.0f);
    BattleEntity* hidden = MakeUnit({.team = TeamType::Enemy});
    hidden->AddBattleUnitStatusNontargetable(1.0f);
    BattleEntity* portal = MakeUnit({.team = TeamType::Enemy});
    portal->isBattlePortal(true);
    BattleEntity* user = MakeUnit({.team = TeamType::User});
    // Reached from the opposite team here and from the team itself on the next line; both must
    // give the same units in the order of their creation.
    EXPECT_THAT(s.GetTargetCandidateUnitsForOppTeam(TeamType::User), ElementsAre(e1, portal));
    EXPECT_THAT(s.GetTargetCandidateUnitsForTeam(TeamType::Enemy), ElementsAre(e1, portal));
    // This list differs from the candidates in both directions: it keeps the units with a
    // breakaway or nontargetable status and leaves out the portal. One cannot stand in for the
    // other.
    EXPECT_THAT(s.GetTargetableUnitsOfTeam(TeamType::Enemy), ElementsAre(e1, away, hidden));
    EXPECT_THAT(s.GetTargetCandidateUnitsForOppTeam(TeamType::Enemy), ElementsAre(user));
    // A reused buffer is emptied before it is filled.
    std::vector<BattleEntity*> buffer{hidden, away};
    EXPECT_THAT(s.GetTargetCandidateUnitsForOppTeam(TeamType::User, buffer), ElementsAre(e1, portal));
    EXPECT_THAT(s.GetTargetCandidateUnitsForTeam(TeamType::User, buffer), ElementsAre(user));
    EXPECT_EQ(s.GetOppositeTeam(*user), TeamType::Enemy);
}

TEST_F(QueriesTest, HPRatesDivideAsDoublesAndSplashPointsFallBack) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit({.hp = 1, .maxHP = 3});
    // The comparison is exact. An integer division of 1 by 3 would give 0.
    EXPECT_EQ(s.GetBattleUnitHPRate(*unit), static_cast<float>(1.0 / 3.0));

    BattleEntity* attack = battle.CreateEntity();
    EXPECT_EQ(s.GetSplashTargetPos(*attack), (Battle::Vector2{0, 0}));
    attack->AddPosition(Battle::Vector2{4, 1});
    EXPECT_EQ(s.GetSplashTargetPos(*attack), (Battle::Vector2{4, 1}));
    // Once a target is set, the place where that unit stands now wins over the stored point and
    // over the attack's own position. The unit moves to 3, 0 on the next line and the result
    // follows it.
    attack->AddBattleTargetInfo(unit->id().Value, Battle::Vector2{9, 9});
    unit->ReplacePosition(Battle::Vector2{3, 0});
    EXPECT_EQ(s.GetSplashTargetPos(*attack), (Battle::Vector2{3, 0}));
    // No unit has the id 999, so the point stored with the target is used, still ahead of the
    // attack's own 4, 1. The full order is the target unit, the stored point, the attack's
    // position, then the origin.
    attack->ReplaceBattleTargetInfo(999, Battle::Vector2{9, 9});
    EXPECT_EQ(s.GetSplashTargetPos(*attack), (Battle::Vector2{9, 9}));
}

TEST_F(QueriesTest, APartyIdMatchesItsBattleByNumberOnly) {
    auto& s = Service();
    EXPECT_TRUE(s.IsPartyIDOfBattle("TestBattle"));
    EXPECT_FALSE(s.IsPartyIDOfBattle("Default"));
    EXPECT_FALSE(s.IsPartyIDOfBattle("Room"));
    EXPECT_EQ(s.BattlePartyIDs().size(), 13u);
    EXPECT_EQ(s.BattleNameInts().back(), (std::pair<std::string, std::int32_t>{"NightmareBattle", 13}));
}

TEST_F(QueriesTest, TheCachedConstantsAreReadAtConstructionInFieldOrderTheRuleConstantsOnUse) {
    std::vector<std::string> reads;
    // Has to be in place before Service() is first called in this test, or the reads made at
    // construction would be missed. Each key answers 1, so no rule meets an absent constant.
    env.constant = [&reads](std::string_view key) {
        // The key is only a view, so it is copied into a string that outlasts the call.
        reads.emplace_back(key);
        return 1.0f;
    };
    auto& s = Service();
    // Stops the test before the iterator range below could run past the end. Construction may read
    // more than the 18 cached keys, but those have to come first.
    ASSERT_GE(reads.size(), 18u);
    const std::vector<std::string> cached(reads.begin(), reads.begin() + 18);
    EXPECT_THAT(cached,
                ElementsAre("MSPD_BTL_MAX_INC_PCT", "MSPD_BTL_MAX_DEC_PCT", "CC_SHRINK_ATK_RATE", "CC_SHRINK_DEF_RATE",
                            "CC_SHRINK_HP_RATE", "CC_ENLARGE_ATK_RATE", "CC_ENLARGE_DEF_RATE", "CC_ENLARGE_HP_RATE",
                            "HP_RESTORE_MAX_CAP", "HEAL_INC_MIN_CAP", "CRIR_MAX_CAP", "CRIR_MIN_CAP", "CRID_MAX_CAP",
                            "CRID_MIN_CAP", "ADLY_BTL_MAX_INC_PCT", "ADLY_BTL_MAX_DEC_PCT", "AD_PENE_MAX_CAP",
                            "AP_PENE_MAX_CAP"));
    // Marks the border in the log: whatever is recorded from this index on was read by a rule in
    // use.
    const std::size_t atConstruction = reads.size();
    BattleEntity* attacker = MakeUnit();
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy});
    BattleEntity* attack = MakeAttack(*attacker);
    // The results of these four calls do not matter; they run only to make the rules read their
    // constants.
    s.CalcIsADDodge(*target, 0);
    s.CalcGivenDamage(100, 50, false);
    s.CalcFinalAttackDamage(*target, 100, 1, false, 0, 0, 0);
    s.ProcessHitDodge(*target, *attack);
    // The rules' own Constants are read when a rule uses them, so a game-data update reaches a
    // service that outlives it; the cached ones are not read again.
    const std::set<std::string> ruleConstants{"AD_DOD_MAX_CAP",
                                              "AP_DOD_MAX_CAP",
                                              "DMG_RANDOM",
                                              "TANKER_MIN_TOTAL_DEF",
                                              "TANKER_MIN_TOTAL_DEF_GEAR_B",
                                              "UNIT_DEF_BASE",
                                              "UNIT_DMG_REDUCE_MAX",
                                              "ATK_AMP_MIN",
                                              "ATK_AMP_MAX",
                                              "ATK_DELAY_BASE",
                                              "AE_CC_MIN_DURATION",
                                              "PSV_EFF_CC_TIME_MAX_VAL"};
    // Without any new read the loop below would pass without having checked anything.
    ASSERT_GT(reads.size(), atConstruction);
    // Each later key must be in the set, and repeats are fine. A cached key read again fails
    // because it is not listed, and so does a constant newly used by one of these rules until it
    // is added. The set does not demand that all its keys are read.
    for (std::size_t i = atConstruction; i < reads.size(); ++i)
        EXPECT_TRUE(ruleConstants.contains(reads[i])) << reads[i];
}

TEST_F(QueriesTest, AChanceOfOneAlwaysSucceedsButStillDraws) {
    // The largest raw sample of the generator narrows to 1.0f.
    random.Script({1.0f, 1.0f});
    auto& s = Service();
    BattleEntity* unit = MakeUnit();
    unit->ReplaceBattleFinalStatADDod(100);
    EXPECT_FALSE(s.CalcIsADDodge(*unit, 0)) << "cap 0: chance 0";
    // Even a chance of 0 uses up one value of the script, so the number of draws does not depend
    // on the chance.
    EXPECT_EQ(random.draws.size(), 1u);
    // The cap is read when the rule uses it: the same service takes the changed Constant.
    constants["AD_DOD_MAX_CAP"] = 100;
    // The dodge of 100 under a cap of 100 gives chance 1. The scripted sample is 1.0 too, so a
    // plain test for a sample below the chance would fail, as 1.0 is not less than 1.0.
    EXPECT_TRUE(s.CalcIsADDodge(*unit, 0));
    EXPECT_EQ(random.draws.size(), 2u);
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

TEST_F(QueriesTest, PassiveInstancesOfAUnitAreItsOwnThenItsTeamsAndTargetTypesFilterByRecord) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit();
    // Created before the unit's own instance, so the expected order of own first, then team,
    // cannot come from creation order.
    BattleEntity* team = battle.CreateEntity();
    team->AddBattleUnitPassiveEffectOwnerPartyTeam(TeamType::User);
    BattleEntity* own = MakePassive(unit->id().Value);
    BattleEntity* otherTeam = battle.CreateEntity();
    otherTeam->AddBattleUnitPassiveEffectOwnerPartyTeam(TeamType::Enemy);
    EXPECT_THAT(s.GetPsvEffInstEsForUnit(*unit), ElementsAre(own, team));

    using T = GameEnums::PsvEffTargetType;
    // One row of the table: a target type, the unit record it is tried on, and whether that unit
    // qualifies.
    struct Case {
        T type;
        const char* unit;
        bool expected;
    };
    // The mage passes R_PORT and RS_PORT_SPT but not RS_PORT_FLEX, so the last part of an RS type
    // is checked as well. NULL_VAL lets the monster through, which means that it sets no limit,
    // just like ANY.
    for (const Case c : {Case{T::ANY, kTank, true}, Case{T::S_TNK, kTank, true}, Case{T::S_TNK, kMage, false},
                         Case{T::R_PORT, kMage, true}, Case{T::RS_PORT_SPT, kMage, true},
                         Case{T::RS_PORT_FLEX, kMage, false}, Case{T::M_BOSS, kBoss, true},
                         Case{T::M_NORMAL, kBoss, false}, Case{T::NULL_VAL, kMonster, true}}) {
        // The check is static and needs only the unit's game-data record, so no entity is made.
        // The message names the row, as all of them fail on this same line.
        EXPECT_EQ(Battle::LogicService::IsPsvEffTargetUnitValid(c.type, GD(c.unit)), c.expected)
            << ZR::EnumToString(c.type) << " " << c.unit;
    }
}

}  // namespace
}  // namespace BattleTest
