// Crowd control: the immune test and its one draw, the CC request with reduction and minimum
// duration, the normal push and the removals with their side effects.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleMatcher.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using GameEnums::CCType;
using GameEnums::ImmuneType;

// Drives the crowd-control methods of the battle service on hand-built units. A test puts
// passives, statuses and flags on entities, calls one service method directly, then reads what
// changed: a returned request entity, components that were dropped, or the recorded random draws.
// Passives are separate entities tied to a unit by its id, so the service has to find them from
// that id. The draw record runs through a whole test, so the order of calls matters wherever draws
// are compared.
class CrowdControlTest : public BattleFixture {};

TEST_F(CrowdControlTest, ImmunityFlagsSetsAndSummedPassiveChances) {
    auto& s = Service();
    BattleEntity* exceptDot = MakeUnit();
    // This flag blocks the stun and the push but leaves damage over time through, whereas the
    // all-CC flag set further down blocks DOT_POISON as well.
    exceptDot->isBattleUnitImmuneToAllExceptDOT(true);
    EXPECT_TRUE(s.IsBtlUnitImmuneTo(*exceptDot, ImmuneType::STUN));
    EXPECT_TRUE(s.IsBtlUnitImmuneTo(*exceptDot, ImmuneType::PUSH));
    EXPECT_FALSE(s.IsBtlUnitImmuneTo(*exceptDot, ImmuneType::DOT_POISON));
    BattleEntity* all = MakeUnit();
    all->isBattleUnitImmuneToAllCC(true);
    EXPECT_TRUE(s.IsBtlUnitImmuneTo(*all, ImmuneType::DOT_POISON));
    BattleEntity* set = MakeUnit();
    // A set entry covers the type it names and no other. FEAR is held without a roll, while STUN
    // falls through to the passives, finds none and is refused without a roll too.
    set->AddBattleUnitImmuneToHashSet(std::unordered_set<ImmuneType>{ImmuneType::FEAR});
    EXPECT_TRUE(s.IsBtlUnitImmuneTo(*set, ImmuneType::FEAR));
    EXPECT_TRUE(random.draws.empty()) << "flags and sets draw nothing, nor does a unit with no immune passive";
    EXPECT_FALSE(s.IsBtlUnitImmuneTo(*set, ImmuneType::STUN));
    EXPECT_TRUE(random.draws.empty());

    BattleEntity* lucky = MakeUnit();
    // The STUN and ALL entries both match a STUN query and add up to 60 + 60 = 120 %. The FEAR
    // entry must stay out, or the single draw would read 1.8 instead of 1.2.
    MakePassive(lucky->id().Value)->AddBattleUnitPassiveEffectImmuneTo(ImmuneType::STUN, 60);
    MakePassive(lucky->id().Value)->AddBattleUnitPassiveEffectImmuneTo(ImmuneType::ALL, 60);
    MakePassive(lucky->id().Value)->AddBattleUnitPassiveEffectImmuneTo(ImmuneType::FEAR, 60);
    random.Script({1.0f});  // the largest sample narrows to 1.0f: a sum of 120 still holds
    EXPECT_TRUE(s.IsBtlUnitImmuneTo(*lucky, ImmuneType::STUN));
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(1.2)")) << "one draw on the summed chance";
}

TEST_F(CrowdControlTest, RequestTakesItsDrawThenTheReducedDurationWithTheMinimumWinning) {
    // The passive below asks for an 80 % cut, which this constant caps at 70 %. The minimum
    // applies after the cut, so 1.0 s becomes 0.3 s and is then raised to 0.5 s.
    constants["PSV_EFF_CC_TIME_MAX_VAL"] = 70;
    constants["AE_CC_MIN_DURATION"] = 0.5f;
    auto& s = Service();
    BattleEntity* target = MakeUnit();
    MakePassive(target->id().Value)->AddBattleUnitPassiveEffectCCTime(80);
    // The second instance holds 0 so that a wrong pick shows: taking the last instance would leave
    // the 10 s curse below at 10 s, not 3 s.
    MakePassive(target->id().Value)->AddBattleUnitPassiveEffectCCTime(0);  // only the first counts
    BattleEntity* request = s.GenerateCCProxy(CCType::STUN, 100, 1.0f, *target, 0, std::nullopt);
    ASSERT_NE(request, nullptr);
    EXPECT_FLOAT_EQ(request->battleProxyCC().Duration, 0.5f) << "0.3 s after the 70 % cap, lifted to 0.5";
    EXPECT_FALSE(request->hasBattleProxyCCCastUnitEid()) << "a caster id of 0 is not kept";
    // 10 s less 70 % is 3 s, which is already above the 0.5 s minimum and so stays as it is. The
    // non-zero caster id and the curse data travel on the request.
    BattleEntity* longer = s.GenerateCCProxy(CCType::CURSE, 100, 10.0f, *target, 4, Battle::CurseCastUnitData{1, 2, 3, 4});
    EXPECT_FLOAT_EQ(longer->battleProxyCC().Duration, 3.0f);
    EXPECT_EQ(longer->battleProxyCCCastUnitEid().Value, 4);
    EXPECT_EQ(longer->battleProxyCurseCastUnitData().APRate, 4.0f);
    // The chance is given in percent and drawn as a fraction, so 100 becomes Bool(1) and 0 becomes
    // Bool(0). A failed roll returns null, and callers must test the pointer before using the
    // request.
    EXPECT_EQ(s.GenerateCCProxy(CCType::STUN, 0, 1.0f, *target, 0, std::nullopt), nullptr);
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(1)", "Bool(1)", "Bool(0)")) << "chance 0 draws too";
}

TEST_F(CrowdControlTest, AZeroDurationMakesNoRequest) {
    auto& s = Service();
    BattleEntity* target = MakeUnit();
    // The roll comes before the duration is judged. At chance 100 it succeeds, yet the zero
    // duration still yields null, and the one draw has been spent from the sequence.
    EXPECT_EQ(s.GenerateCCProxy(CCType::STUN, 100, 0.0f, *target, -1, std::nullopt), nullptr);
    EXPECT_EQ(random.draws.size(), 1u);
}

TEST_F(CrowdControlTest, NormalPushGoesAwayFromTheOriginAndPlusXAtTheSameX) {
    auto& s = Service();
    BattleEntity* attacker = MakeUnit({.x = 2.0f});
    BattleEntity* attack = MakeAttack(*attacker);
    BattleEntity* same = MakeUnit({.team = TeamType::Enemy, .x = 2.0f});
    BattleEntity* left = MakeUnit({.team = TeamType::Enemy, .x = 1.0f});
    // The speed is the distance over the time, 1.5 / 0.1 = 15. Equal x gives no side to push
    // towards, so it counts as the right; the unit at x 1 stands left of the attacker at 2 and
    // gets the negative sign.
    EXPECT_FLOAT_EQ(s.ProcessNormalPush(*attack, *same, 0.1f, 1.5f)->battleProxyPush().Speed, 15.0f);
    EXPECT_FLOAT_EQ(s.ProcessNormalPush(*attack, *left, 0.1f, 1.5f)->battleProxyPush().Speed, -15.0f);
    // Once the attack is a splash, its own position replaces the attacker's as the origin. The
    // unit at x 1 is left of the attacker but right of 0.5, so the same call now changes sign.
    attack->AddBattleSplashAttack(1.0f);
    attack->AddPosition(Battle::Vector2{0.5f, 0});
    EXPECT_FLOAT_EQ(s.ProcessNormalPush(*attack, *left, 0.1f, 1.5f)->battleProxyPush().Speed, 15.0f)
        << "a splash pushes from its centre";
    EXPECT_TRUE(random.draws.empty());
}

TEST_F(CrowdControlTest, RemovalsUndoTheirSideEffects) {
    auto& s = Service();
    BattleEntity* u = MakeUnit();
    // Fear and disarm share the normal-attack flag, so ending one of them may clear it only if the
    // other is gone. Removing fear first proves that the flags follow the remaining statuses.
    u->AddBattleUnitStatusFear(1, 0);
    u->AddBattleUnitStatusDisarm(1);
    u->isBattleUnitNormalAttackForbidden(true);
    u->AddBattleUnitSkillAttackForbidden(true);
    s.RemoveFear(*u);
    EXPECT_TRUE(u->isBattleUnitNormalAttackForbidden()) << "still disarmed";
    EXPECT_TRUE(u->battleUnitSkillAttackForbidden().Value);
    s.RemoveDisarm(*u);
    EXPECT_FALSE(u->isBattleUnitNormalAttackForbidden());
    EXPECT_FALSE(u->battleUnitSkillAttackForbidden().Value);

    u->AddBattleUnitStatusShackle(1);
    u->AddBattleUnitStatusSilence(1);
    u->isBattleUnitMoveForbidden(true);
    // The skill flag component is still on the unit from the first part, so it is replaced and not
    // added a second time.
    u->ReplaceBattleUnitSkillAttackForbidden(true);
    // Silence holds the skill flag and shackle holds the move flag. Each removal must release its
    // own flag and leave the other one alone.
    s.RemoveSilence(*u);
    EXPECT_FALSE(u->battleUnitSkillAttackForbidden().Value) << "shackle does not forbid skills";
    EXPECT_TRUE(u->isBattleUnitMoveForbidden());
    s.RemoveShackle(*u);
    EXPECT_FALSE(u->isBattleUnitMoveForbidden());

    u->AddBattleUnitStatusAirborne(1);
    u->isBattleDisableSteering(true);
    // The second value, -0.25, is the height the unit comes back to. Removal keeps x at 3, moves y
    // from 2 to -0.25, drops the acceleration, zeroes the vertical speed and gives steering back.
    u->AddAirborneAccel(1, -0.25f, 1);
    u->ReplacePosition(Battle::Vector2{3, 2});
    s.RemoveAirborne(*u);
    EXPECT_EQ(u->position().Value, (Battle::Vector2{3, -0.25f}));
    EXPECT_FALSE(u->hasAirborneAccel());
    EXPECT_FALSE(u->isBattleDisableSteering());
    EXPECT_EQ(u->yAxisSpeed().Value, 0.0f);

    u->AddBattleUnitStatusCurse(1);
    // The curse's damage over time lives on its own entity, linked to the unit by owner id and
    // effect set name. Removing the status has to end this entity too, or the damage would outlast
    // the curse.
    BattleEntity* curseDot = battle.CreateEntity();
    curseDot->isBattleActiveSkillEffectInst(true);
    curseDot->AddBattleOwnerUnitEID(u->id().Value);
    curseDot->AddBattleActiveSkillDotDamage(u->id().Value, "COMMON_CURSE_DOT_DMG", GameEnums::ActiveSkillEffectType::DOT_DMG,
                                            1, 1, 1, 0, 0, 0, 0, 0, 0, 0, "", TeamType::Enemy, "BOSS", false);
    s.RemoveCurse(*u);
    // The entity is marked as destroyed and not deleted on the spot, which is why the pointer can
    // still be read here.
    EXPECT_TRUE(curseDot->isBattleDestroyed());

    u->AddBattleUnitStatusStun(1);
    u->AddBattleUnitStatusBanish(1);
    u->AddBattleUnitStatusHILLStun(1, 77);
    u->AddBattleUnitStatusGrabbed(5, Battle::Vector2{});
    // The general removal clears the stun and the banish. The two other states are left for their
    // own release paths, such as HILL_ReleaseStun for the HILL stun.
    s.RemoveAllCCs(*u);
    EXPECT_FALSE(u->hasBattleUnitStatusStun());
    EXPECT_FALSE(u->hasBattleUnitStatusBanish());
    EXPECT_TRUE(u->hasBattleUnitStatusHILLStun()) << "the HILL stun and the grab survive";
    EXPECT_TRUE(u->hasBattleUnitStatusGrabbed());
}

TEST_F(CrowdControlTest, ShrinkRemovalRecomputesSizeStatsAndHILLReleasesItsOwnStunsOnly) {
    constants["CC_SHRINK_ATK_RATE"] = 0.5f;
    auto& s = Service();
    BattleEntity* u = MakeUnit();
    u->ReplaceBattleBaseStatAD(100);
    u->AddBattleUnitStatusShrink(1);
    // The shrunken value is planted by hand as 100 x 0.5. After removal the final stat is worked
    // out again from the base of 100.
    u->ReplaceBattleFinalStatAD(50);
    s.RemoveShrink(*u);
    EXPECT_EQ(u->battleFinalStatAD().Value, 100.0f);

    BattleEntity* hill = MakeUnit();
    BattleEntity* mine = MakeUnit({.team = TeamType::Enemy});
    BattleEntity* other = MakeUnit({.team = TeamType::Enemy});
    mine->AddBattleUnitStatusHILLStun(1, hill->id().Value);
    // Both units are stunned alike and differ only in the id stored with the stun. The release
    // compares that id with the given unit's, so a stun from another source stays.
    other->AddBattleUnitStatusHILLStun(1, hill->id().Value + 100);
    s.HILL_ReleaseStun(*hill);
    EXPECT_FALSE(mine->hasBattleUnitStatusHILLStun());
    EXPECT_TRUE(other->hasBattleUnitStatusHILLStun());
}

TEST_F(CrowdControlTest, DecreasesTakeTheFirstInstanceOfUnitsInCombat) {
    auto& s = Service();
    BattleEntity* u = MakeUnit();
    MakePassive(u->id().Value)->AddBattleUnitPassiveEffectStunDecrease(30);
    // The result must be 30: a sum would give 80 and the last instance 50.
    MakePassive(u->id().Value)->AddBattleUnitPassiveEffectStunDecrease(50);
    // This instance names a team where the others name an owner unit. The unit has no push
    // decrease of its own, so the lookup goes on to its team's and finds 25.
    BattleEntity* team = battle.CreateEntity();
    team->AddBattleUnitPassiveEffectOwnerPartyTeam(TeamType::User);
    team->AddBattleUnitPassiveEffectPushDecrease(25);
    EXPECT_EQ(s.GetStunDecreasePct(u->id().Value), 30.0f);
    EXPECT_EQ(s.GetPushDecreasePct(u->id().Value), 25.0f) << "team-owned instances follow the unit's own";
    // The passives are still there; leaving combat alone turns the answer to 0.
    u->isBattleUnitStateCombat(false);
    EXPECT_EQ(s.GetStunDecreasePct(u->id().Value), 0.0f);
}

}  // namespace
}  // namespace BattleTest

namespace BattleTest {
namespace {

TEST_F(CrowdControlTest, CarterEffectsEndForTheWholeTeam) {
    auto& s = Service();
    BattleEntity* carter = MakeUnit({.gdUnit = kTank});  // action value E 2
    // The bonus taken back is the stack count times the action value, 3 x 2 = 6, so each request
    // carries -6.
    carter->AddBattleUnitCARTERVolumeStack(3);
    BattleEntity* ally = MakeUnit();
    // The enemy is here to be passed over: with it included there would be three bonus requests
    // instead of two.
    MakeUnit({.team = TeamType::Enemy});
    BattleEntity* record = battle.CreateEntity();
    record->AddBattleUnitCARTERIndivisualAccumDmg(ally->id().Value, carter->id().Value, std::vector<std::int64_t>{});
    BattleEntity* timed = battle.CreateEntity();
    timed->AddBattleUnitCARTERIndivisualAccumDmg(ally->id().Value, carter->id().Value, std::vector<std::int64_t>{});
    // The timer is the one difference between the two records. The untimed one ends with the
    // effects, while the timed one is left to run out.
    timed->AddTimer(1);
    s.RemoveCARTEREffects(*carter);
    const auto bonuses = battle.GetGroup(BattleMatcher::BattleProxyAddHealBonusPct()).GetEntities();
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[0]->battleProxyAddHealBonusPct().TargetUnitEid, carter->id().Value);
    EXPECT_EQ(bonuses[1]->battleProxyAddHealBonusPct().TargetUnitEid, ally->id().Value);
    EXPECT_EQ(bonuses[0]->battleProxyAddHealBonusPct().BonusPct, -6.0f);
    EXPECT_TRUE(record->isBattleDestroyed());
    EXPECT_FALSE(timed->isBattleDestroyed());
}

}  // namespace
}  // namespace BattleTest
