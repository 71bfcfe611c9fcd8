// HILL: the stun and the thrown projectile of her normal attack, a failed stun destroying her
// HILL attacks, the stun splash of her skill, and the ends of a HILL stun.
#include "FieldHeroKitFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/HILLKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;

// These tests run HILL's systems one at a time on hand-made units and read the entities they leave
// behind. A normal attack yields two entities, a stun and a thrown projectile, and the stun's
// result system either asks for a crowd control through a proxy entity or flags a failure on HILL
// and destroys the projectile. The skill yields a stun splash and a damage splash with their own
// delays. The last test puts the stun status on the foes directly and checks what takes it away.
// No timer system runs for the attacks, so the tests set an attack's delay to zero or below before
// they execute its result system.
class HILLKitTest : public FieldHeroKitFixture {
protected:
    HILLKitTest() {
        // With the cap at 100, the dodge stat of 100 that two tests give the foe is not cut down,
        // so their outcome does not hang on a random roll.
        constants["AD_DOD_MAX_CAP"] = 100;
        SetDelta(0.1f);
    }
    /// The stun attack and the projectile of one normal attack of HILL on the target.
    std::pair<BattleEntity*, BattleEntity*> Attack(BattleEntity& hill) {
        Make<HILLCombatStateAttackSystem>()->Execute();
        const auto made = AttacksOf(hill);
        EXPECT_EQ(made.size(), 2u);
        // The expectation above does not stop the function. With fewer than two attacks the
        // unsigned subtraction wraps to a huge index, and at() throws instead of reading past the
        // vector.
        return {made.at(made.size() - 2), made.back()};
    }
    // A landed stun shows up as a request entity and not yet as a status on the foe, so the tests
    // count these proxies and filter out other kinds of crowd control.
    std::vector<BattleEntity*> StunRequests() {
        std::vector<BattleEntity*> out;
        for (BattleEntity* p : All(BattleMatcher::BattleProxyCC())) {
            if (p->battleProxyCC().CCType == GameEnums::CCType::HILL_STUN) out.push_back(p);
        }
        return out;
    }
};

TEST_F(HILLKitTest, TheNormalAttackPlacesATenSecondStunThenThrowsAHILLAttackAfterTheThrowFrames) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* hill = MakeFighter("HILL", TeamType::User, 2.0f, foe);
    auto [stun, missile] = Attack(*hill);
    EXPECT_TRUE(stun->isBattleHILLStunAttack());
    EXPECT_EQ(stun->battleAttackHILLStun().HILLEid, hill->id().Value);
    EXPECT_EQ(stun->battleAttackHILLStun().Duration, 10.0f);
    EXPECT_EQ(stun->battleTimerPreAtkDelay().Value, 0.3f);
    EXPECT_FALSE(stun->isBattleHILLAttack());
    EXPECT_TRUE(missile->hasBattleFollowFireAttack());
    EXPECT_TRUE(missile->isBattleHILLAttack());
    // Nine frames at 30 a second are 0.3 s, so the projectile leaves after the same delay as the
    // stun above.
    EXPECT_FLOAT_EQ(missile->battleTimerPreAtkDelay().Value, (6.0f + 3.0f) / 30.0f);
    EXPECT_EQ(missile->battleAttackCustomFollowFireProjectile().PrefabID, "HILL_SHOT");
    for (BattleEntity* a : {stun, missile}) {
        EXPECT_TRUE(a->isBattleAttackCancellable() && a->isBattleNormalAttack() && a->isBattleMainAttack());
        EXPECT_EQ(a->battleAttackUnitHitEffect().HitEffectPrefabIDs, (std::vector<std::string>{"damage_heart_001"}));
    }
    // The groups differ, so the link by which a failed stun destroys the projectile cannot be a
    // shared group id.
    EXPECT_NE(stun->battleAttackGroupEid().Value, missile->battleAttackGroupEid().Value);
}

TEST_F(HILLKitTest, AFailedStunFiresTheFailureAndDestroysHerPendingHILLAttacksAndALandedOneAsksForTheStun) {
    enum class Target { Dodges, Protected, Boss, Plain };
    // Plain has to stay last. Its stun request is not among the entities destroyed at the end of
    // the loop, so a failing case after it would count 1 request where it expects 0.
    for (const Target t : {Target::Dodges, Target::Protected, Target::Boss, Target::Plain}) {
        BattleEntity* foe = MakeHero(t == Target::Boss ? "BOSS" : "MONSTER", TeamType::Enemy, 4.0f);
        if (t == Target::Dodges) foe->ReplaceBattleFinalStatADDod(100.0f);
        if (t == Target::Protected) Service().GenerateProtector(*foe, 1, 5.0f);
        BattleEntity* hill = MakeFighter("HILL", TeamType::User, 2.0f, foe);
        auto [stun, missile] = Attack(*hill);
        auto result = Make<HillStunAttackResultSystem>();
        // Only the result system runs here, so the delay is put past its end by hand. The next
        // test uses exactly 0, which shows that both zero and negative values count as due.
        stun->ReplaceBattleTimerPreAtkDelay(-0.01f, true);
        // Drops the draws of the set-up and of earlier cases, so that the call list checked below
        // holds only what the result system drew.
        random.Clear();
        result->Execute();
        EXPECT_TRUE(stun->isBattleDestroyed());
        const bool fails = t != Target::Plain;
        EXPECT_EQ(hill->isBattleEventUnitHILLStunFailed(), fails) << static_cast<int>(t);
        // The projectile shares the fate of the stun only on a failure; when the stun lands, it
        // stays in flight.
        EXPECT_EQ(missile->isBattleDestroyed(), fails) << "the projectile of the same attack";
        const auto requests = StunRequests();
        ASSERT_EQ(requests.size(), fails ? 0u : 1u);
        if (!fails) {
            // The stream: the dodge roll, then the pick of the landed stun's hit effect.
            EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Bool(0)", "Int(0,1)"}));
            EXPECT_EQ(requests[0]->battleProxyCC().UnitEid, foe->id().Value);
            EXPECT_EQ(requests[0]->battleProxyCC().Duration, 10.0f);
            EXPECT_EQ(requests[0]->battleProxyHILLStunOwnerEid().Value, hill->id().Value);
        }
        // The world is shared by all four cases, so each one removes its units and projectile
        // before the next pair is made.
        for (BattleEntity* e : {foe, hill, missile}) e->Destroy();
    }
}

TEST_F(HILLKitTest, AStunThatCanNoLongerLandIsDroppedWithoutAFailure) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    foe->ReplaceBattleFinalStatADDod(100.0f);  // it would dodge
    BattleEntity* hill = MakeFighter("HILL", TeamType::User, 2.0f, foe);
    auto [stun, missile] = Attack(*hill);
    auto result = Make<HillStunAttackResultSystem>();
    // Leaving combat after the attack was made is what keeps the stun from landing. The foe's full
    // dodge would turn any roll into a failure, so the absent failure flag shows that this check
    // comes before the roll.
    foe->isBattleUnitStateCombat(false);
    stun->ReplaceBattleTimerPreAtkDelay(0.0f, true);
    result->Execute();
    EXPECT_TRUE(stun->isBattleDestroyed());
    EXPECT_FALSE(hill->isBattleEventUnitHILLStunFailed());
    EXPECT_FALSE(missile->isBattleDestroyed());
    // The random source is not cleared in this test, so the empty list covers making the units and
    // the attack as well.
    EXPECT_TRUE(random.draws.empty()) << "no dodge roll";
}

TEST_F(HILLKitTest, TheSkillStunsEnemiesInReachUntilOneSecondPastItsDamageWhichReleasesThem) {
    BattleEntity* hill = MakeHero("HILL", TeamType::User, 2.0f);
    BattleEntity* nearFoe = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    [[maybe_unused]] BattleEntity* farFoe = MakeHero("MONSTER", TeamType::Enemy, 5.1f);  // 3.1 away, radius 0.5: outside 2.5
    // The boss and the ally stand 1 away, well inside the reach of 2.5, so only their kind and
    // their team can keep them out of the result.
    [[maybe_unused]] BattleEntity* boss = MakeHero("BOSS", TeamType::Enemy, 3.0f);
    [[maybe_unused]] BattleEntity* ally = MakeHero("MONSTER", TeamType::User, 3.0f);
    Cast<ActiveSkillSystem_HILL>(*hill, *nearFoe);
    const auto made = AttacksOf(*hill);
    ASSERT_EQ(made.size(), 2u);
    BattleEntity* splash = made[0];
    BattleEntity* fire = made[1];
    // Timing frames: skill 12, "skill_stun" 18, "skill_fire" 27.
    EXPECT_FLOAT_EQ(splash->battleTimerPreAtkDelay().Value, 18.0f / 30.0f - 12.0f / 30.0f);
    // Frames 12 to 27 are 0.5 s, and the added second makes 1.5 s. The length is counted from the
    // skill's frame 12, not from frame 18 where the splash acts.
    EXPECT_FLOAT_EQ(splash->battleAttackHILLStun().Duration, 27.0f / 30.0f - 12.0f / 30.0f + 1.0f);
    EXPECT_EQ(splash->battleHILLStunSplashAttack().Radius, 2.5f);
    EXPECT_FLOAT_EQ(fire->battleTimerPreAtkDelay().Value, 27.0f / 30.0f - 12.0f / 30.0f);
    EXPECT_EQ(fire->battleSplashAttack().Radius, 2.5f);
    EXPECT_TRUE(fire->isBattleHILLAttack());
    EXPECT_FLOAT_EQ(fire->battleActiveSkillBonus().Value, 1.5f);
    EXPECT_EQ(fire->battleAttackActionID().Value, "ACT_SPLASH");
    EXPECT_EQ(fire->battleAttackUnitHitEffect().HitEffectPrefabIDs, (std::vector<std::string>{"HILL/HILL_CLASSIC/HIT_EFF"}));

    auto result = Make<HillStunSplashAttackResultSystem>();
    splash->ReplaceBattleTimerPreAtkDelay(0.0f, true);
    result->Execute();
    const auto requests = StunRequests();
    ASSERT_EQ(requests.size(), 1u) << "not the far foe, the boss or her ally";
    EXPECT_EQ(requests[0]->battleProxyCC().UnitEid, nearFoe->id().Value);
    EXPECT_TRUE(splash->isBattleDestroyed());
}

TEST_F(HILLKitTest, AHILLStunEndsWithItsTimeAndWithTheDeathOfTheHILLThatMadeIt) {
    BattleEntity* hill = MakeHero("HILL", TeamType::User, 2.0f);
    BattleEntity* other = MakeHero("HILL", TeamType::User, 1.0f);
    BattleEntity* a = MakeHero("MONSTER", TeamType::Enemy, 4.0f);
    BattleEntity* b = MakeHero("MONSTER", TeamType::Enemy, 5.0f);
    BattleEntity* c = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    // At 0.1 a step, 0.25 goes to 0.15, 0.05 and then below zero, so the status is still there
    // after two runs and gone after the third. The 5 s on the other two foes cannot run out here,
    // which leaves the owner's death as the only end they can meet.
    a->AddBattleUnitStatusHILLStun(0.25f, hill->id().Value);
    b->AddBattleUnitStatusHILLStun(5.0f, hill->id().Value);
    c->AddBattleUnitStatusHILLStun(5.0f, other->id().Value);
    auto timer = Make<TimerUnitStatusHILLStunDurationSystem>();
    timer->Execute();
    timer->Execute();
    EXPECT_FLOAT_EQ(a->battleUnitStatusHILLStun().Duration, 0.05f);
    timer->Execute();
    EXPECT_FALSE(a->hasBattleUnitStatusHILLStun());

    auto release = Make<HILLReleaseStunByDeadSystem>();
    // The release goes by the owner id stored in the status: b carries the id of the dead HILL and
    // is freed, while c carries the id of the living one.
    hill->isBattleUnitStateDead(true);
    release->Execute();
    EXPECT_FALSE(b->hasBattleUnitStatusHILLStun());
    EXPECT_TRUE(c->hasBattleUnitStatusHILLStun()) << "another HILL's stun";
}

}  // namespace
}  // namespace BattleTest
