// Targeting and aggro: keeping the current target, the AI types (a first type is only a
// preference), stable ties, the strict range test, random picks and the aggro lock.
#include <gmock/gmock.h>

#include <stdexcept>

#include "BattleFixture.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using F = GameEnums::UnitAIFirstTargetType;
using S = GameEnums::UnitAISecondTargetType;

class TargetingTest : public BattleFixture {
protected:
    // Sets up two AI rows that can be told apart: the normal one picks the nearest and counts
    // hits, the skill one picks the farthest and goes by time.
    TargetingTest() {
        normalAI.searchType = "HIT";
        normalAI.searchValue = 3.9f;
        normalAI.firstTargetType = "NONE";
        normalAI.secondTargetType = "NEAREST";
        skillAI.searchType = "TIME";
        skillAI.firstTargetType = "NONE";
        skillAI.secondTargetType = "FARTHEST";
    }
    // A unit that can choose targets needs both rows, the selected row and an aggro id, where -1
    // means no target. It stores pointers to the fixture's rows, so a change to a row shows in
    // units already made.
    BattleEntity* Chooser(float x = 0) {
        BattleEntity* u = MakeUnit({.x = x});
        u->AddBattleUnitGDAI(&normalAI, &skillAI);
        u->AddBattleUnitSelectedGDAI(&normalAI);
        u->AddBattleUnitAggroEid(-1);
        return u;
    }
    GameData::JsonObject::UnitAI normalAI;
    GameData::JsonObject::UnitAI skillAI;
};

TEST_F(TargetingTest, AUnitKeepsAnAggroableTargetEvenWhenANearerOneExists) {
    auto& s = Service();
    BattleEntity* unit = Chooser(0);
    // As the only enemy, this one is picked despite its distance of 9, and later holds the aggro
    // against the nearer one at 1.
    BattleEntity* far = MakeUnit({.team = TeamType::Enemy, .x = 9});
    s.SelectAggroUnit(*unit);
    EXPECT_EQ(unit->battleUnitAggroEid().Value, far->id().Value);
    MakeUnit({.team = TeamType::Enemy, .x = 1});
    s.SelectAggroUnit(*unit);
    EXPECT_EQ(unit->battleUnitAggroEid().Value, far->id().Value);
    // Leaving the combat state makes the held target unfit for aggro, and only then is the choice
    // made again.
    far->isBattleUnitStateCombat(false);
    s.SelectAggroUnit(*unit);
    EXPECT_NE(unit->battleUnitAggroEid().Value, far->id().Value);
}

TEST_F(TargetingTest, FirstTypeIsAPreferenceAndTiesGoToTheEarlierUnit) {
    auto& s = Service();
    BattleEntity* source = MakeUnit({.x = 5});
    BattleEntity* a = MakeUnit({.team = TeamType::Enemy, .x = 3, .gdUnit = kMonster});
    BattleEntity* b = MakeUnit({.team = TeamType::Enemy, .x = 7, .gdUnit = kMage});
    // Both units are 2 away from the source at x 5, so this order alone decides equal distances.
    const std::vector<BattleEntity*> list{a, b};
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::NEAREST, &list, source), a) << "equal distance: group order";
    EXPECT_EQ(s.GetTargetByAITargetType(F::STUN, S::NEAREST, &list, source), a) << "nobody stunned: like NONE";
    // The support preference narrows the list to the mage b, which beats a's earlier place in the
    // order.
    EXPECT_EQ(s.GetTargetByAITargetType(F::SPT, S::NEAREST, &list, source), b);
    EXPECT_EQ(s.GetTargetByAITargetType(F::PORT_SPT, S::NEAREST, &list, source), b);
    EXPECT_EQ(s.GetTargetByAITargetType(F::BAZ_FLEX, S::FARTHEST, &list, source), a);
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::NEAREST, &list, nullptr), nullptr) << "no source, no pick";
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::NEAREST, nullptr, source), nullptr);
    // The null value of either enum throws, unlike a missing source or list, which yields no
    // target.
    EXPECT_THROW(s.GetTargetByAITargetType(F::NULL_VAL, S::NEAREST, &list, source), ZRException);
    EXPECT_THROW(s.GetTargetByAITargetType(F::NONE, S::NULL_VAL, &list, source), ZRException);

    // a leads in AD and b in AP with the same 100, so the rule for ties between the two stats is
    // what decides.
    a->ReplaceBattleFinalStatAD(100);
    b->ReplaceBattleFinalStatAP(100);
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::MOST_AD_OR_AP, &list, source), a) << "a tie goes to the top AD";
    b->ReplaceBattleCurHP(10);
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::LEAST_HP, &list, source), b);
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::MOST_HP, &list, source), a);
    // None of the picks above may use the random stream, since an extra draw would shift the later
    // results of a battle.
    EXPECT_TRUE(random.draws.empty());
}

TEST_F(TargetingTest, RandomAndTauntSpecialTakeExactlyOneDraw) {
    auto& s = Service();
    BattleEntity* source = MakeUnit();
    BattleEntity* a = MakeUnit({.team = TeamType::Enemy, .x = 1});
    BattleEntity* b = MakeUnit({.team = TeamType::Enemy, .x = 2});
    BattleEntity* c = MakeUnit({.team = TeamType::Enemy, .x = 3});
    const std::vector<BattleEntity*> list{a, b, c};
    // 0.7 x 3 = 2.1 is truncated to index 2, which is c.
    random.Script({0.7f});
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::RANDOM, &list, source), c);
    // Attackers of the lowest-HP target: b and c both attack the weak one.
    BattleEntity* strong = MakeUnit({.hp = 900});
    BattleEntity* weak = MakeUnit({.hp = 100});
    // An attacker is recognised by its attack state together with the id of the unit it has aggro
    // on. a attacks the strong unit and so drops out.
    a->isBattleUnitCombatStateAttack(true);
    a->AddBattleUnitAggroEid(strong->id().Value);
    b->isBattleUnitCombatStateAttack(true);
    b->AddBattleUnitAggroEid(weak->id().Value);
    c->isBattleUnitCombatStateAttack(true);
    c->AddBattleUnitAggroEid(weak->id().Value);
    // The candidates are b and c; sample 0 picks index 0, which is b. The second draw's bound of 2
    // confirms that a was left out.
    random.Script({0.0f});
    EXPECT_EQ(s.GetTargetByAITargetType(F::NONE, S::TAUNT_SPECIAL, &list, source), b);
    EXPECT_THAT(random.Calls(), ElementsAre("Int(0,3)", "Int(0,2)"));
}

TEST_F(TargetingTest, RangeIsStrictAndWidenedByTheSkillReachOnlyUpwards) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit({.x = 0, .radius = 0.5f});
    unit->ReplaceBattleFinalStatAtkRange(1.0f);
    BattleEntity* edge = MakeUnit({.team = TeamType::Enemy, .x = 2.5f, .radius = 0.5f});  // 1 + 1.5
    BattleEntity* inside = MakeUnit({.team = TeamType::Enemy, .x = 2.4f, .radius = 0.5f});
    // The distance equals the reach of 2.5 exactly, a value float holds without rounding, so the
    // strict comparison itself is tested here.
    EXPECT_FALSE(s.IsTargetInRange(*unit, *edge));
    EXPECT_TRUE(s.IsTargetInRange(*unit, *inside));
    // An id that belongs to no unit counts as out of range and does not throw.
    EXPECT_FALSE(s.IsTargetInRange(*unit, 12345));
    unit->AddBattleActiveSkillCooltime(0.0f);  // TANK has an active skill: ready
    EXPECT_TRUE(s.IsTargetInRange(*unit, *inside)) << "the skill reach (0) never shrinks the attack range";
}

TEST_F(TargetingTest, LockAndUnlockFollowTheAIRow) {
    auto& s = Service();
    BattleEntity* unit = Chooser(0);
    unit->ReplaceBattleFinalStatAtkRange(5.0f);
    // The enemy stands at 1, well within the attack range of 5, so a moving unit locks on at the
    // next update.
    unit->isBattleUnitCombatStateMove(true);
    BattleEntity* enemy = MakeUnit({.team = TeamType::Enemy, .x = 1});
    s.SelectAggroUnit(*unit);
    s.UpdateAggroLock(*unit);
    EXPECT_TRUE(unit->isBattleUnitAggroLocked());
    // At 0 HP the target no longer qualifies. The same update that releases the lock also clears
    // the aggro id and sets the hit counter again from the AI row.
    enemy->ReplaceBattleCurHP(0);
    s.UpdateAggroLock(*unit);
    EXPECT_FALSE(unit->isBattleUnitAggroLocked());
    EXPECT_EQ(unit->battleUnitAggroEid().Value, -1);
    EXPECT_EQ(unit->battleUnitAIAggroChangeHitCount().Value, 3) << "searchValue 3.9 truncated";

    unit->ReplaceBattleUnitSelectedGDAI(&skillAI);
    // The 1 differs from the 3 that the normal row would write, so a reset of the counter would
    // show.
    unit->ReplaceBattleUnitAIAggroChangeHitCount(1);
    unit->isBattleUnitAggroLocked(true);
    s.UnlockAggro(*unit);
    EXPECT_FALSE(unit->isBattleUnitAggroLocked());
    EXPECT_EQ(unit->battleUnitAIAggroChangeHitCount().Value, 1) << "a skill AI leaves the counters alone";
}

TEST_F(TargetingTest, CharmedUnitsTurnOnTheirOwnTeamOrFallBackAndTheSpearheadKeepsTies) {
    auto& s = Service();
    BattleEntity* unit = Chooser(0);
    BattleEntity* enemy = MakeUnit({.team = TeamType::Enemy, .x = 4});
    // The charm turns the unit against its own team, where it is the only member so far. It must
    // not pick itself, so the enemy is taken instead.
    unit->AddBattleUnitStatusCharm(1);
    s.SelectAggroUnit(*unit);
    EXPECT_EQ(unit->battleUnitAggroEid().Value, enemy->id().Value) << "no ally to turn on";
    // A held target is kept while it qualifies, so the aggro is cleared to force a new choice once
    // an ally exists.
    unit->ReplaceBattleUnitAggroEid(-1);
    BattleEntity* ally = MakeUnit({.x = 1});
    s.SelectAggroUnit(*unit);
    EXPECT_EQ(unit->battleUnitAggroEid().Value, ally->id().Value);

    BattleEntity* e1 = MakeUnit({.team = TeamType::Enemy, .x = 2});
    BattleEntity* e2 = MakeUnit({.team = TeamType::Enemy, .x = 2});
    // At -5 this unit would be the foremost enemy. For enemies the lowest x leads and for the user
    // team the highest, which is why ally at 1 beats unit at 0 below.
    BattleEntity* ignored = MakeUnit({.team = TeamType::Enemy, .x = -5});
    ignored->isBattleUnitIgnoreSpearheadUnitPick(true);
    EXPECT_EQ(s.GetSpearheadUnit(TeamType::Enemy), e1);
    EXPECT_EQ(s.GetSpearheadUnit(TeamType::User), ally);
    // The range covers both teams: ally stands on the lower end, e1 and e2 on the upper one.
    EXPECT_THAT(s.GetUnitsInRange(1, 2), ElementsAre(ally, e1, e2)) << "inclusive ends, group order";
}

TEST_F(TargetingTest, UnparsedTypeNamesReadAsNoneAndNearest) {
    auto& s = Service();
    BattleEntity* source = MakeUnit({.x = 0});
    BattleEntity* near = MakeUnit({.team = TeamType::Enemy, .x = 1});
    BattleEntity* far = MakeUnit({.team = TeamType::Enemy, .x = 5});
    // far comes first in the list, so near can only win by distance. The unknown first type reads
    // as NONE and the empty second type as NEAREST.
    EXPECT_EQ(s.GetTargetUnitByAISearchType({far, near}, source->id().Value, "bogus", "", "SKILL"), near);
    // The id -1 stands for no source unit, and without one there is no distance to compare.
    EXPECT_EQ(s.GetTargetUnitByAISearchType({far, near}, -1, "NONE", "NEAREST", "SKILL"), nullptr);
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

TEST_F(TargetingTest, OneSidedPicksLookOnlyAheadOfTheUnit) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit({.x = 2});
    MakeUnit({.team = TeamType::Enemy, .x = 1});
    BattleEntity* near = MakeUnit({.team = TeamType::Enemy, .x = 3, .gdUnit = kMage});
    BattleEntity* far = MakeUnit({.team = TeamType::Enemy, .x = 6});
    // The unit at 2 faces right, so 3 and 6 lie ahead and the enemy at 1 is ignored.
    EXPECT_EQ(s.GetFarthestUnit(*unit, TeamType::Enemy), far);
    EXPECT_EQ(s.GetCLINGSkillTarget(*unit), near) << "supports first";
    // Turning round leaves only the enemy at 1 ahead, which makes it the farthest although 6 is
    // farther away in absolute terms.
    unit->ReplaceBattleFaceDir(GameEnums::DirX::Left);
    EXPECT_NE(s.GetFarthestUnit(*unit, TeamType::Enemy), nullptr);
    EXPECT_EQ(s.GetFarthestUnit(*unit, TeamType::Enemy)->position().Value.x, 1.0f);
    // The aggro picks do not look at the facing: the unit still faces left, yet the enemy at 6 on
    // its right is found.
    EXPECT_EQ(s.GetAggroableUnitFarthestType(*unit), far);
    EXPECT_EQ(s.GetAggroableUnitBySpecialty(*unit, GameEnums::Specialty::SPT), near);
    EXPECT_EQ(s.GetAggroableUnitByHP(*unit, true)->position().Value.x, 1.0f) << "equal HP: group order";
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

TEST_F(TargetingTest, KingLangDropsATargetHitEnoughTimesForTheFarthestOfTheRest) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit({.x = 0, .gdUnit = kTank});  // action values: reach 3, 2 hits
    BattleEntity* near = MakeUnit({.team = TeamType::Enemy, .x = 1});
    BattleEntity* mid = MakeUnit({.team = TeamType::Enemy, .x = 2});
    // The enemy at 5 is beyond the reach and must not be chosen, although it is the farthest of
    // the three; mid at 2 is the farthest within reach.
    MakeUnit({.team = TeamType::Enemy, .x = 5});
    EXPECT_EQ(s.GetAggroableUnitKING_LANGType(*unit), mid);
    // Two hits on mid are recorded, which meets the limit of 2, so mid drops out and near is the
    // only one left in reach.
    unit->AddBattleUnitKING_LANGNormalAtkAggro(mid->id().Value, 2);
    EXPECT_EQ(s.GetAggroableUnitKING_LANGType(*unit), near);
    // With mid as the locked target, its used-up hits are the reason for the release; it is still
    // alive and in reach.
    unit->AddBattleUnitAggroEid(mid->id().Value);
    unit->isBattleUnitAggroLocked(true);
    s.UpdateAggroLockKING_LANGType(*unit);
    EXPECT_FALSE(unit->isBattleUnitAggroLocked()) << "retargeting is due";
}

}  // namespace
}  // namespace BattleTest
