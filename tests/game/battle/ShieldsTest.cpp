// Shields, protectors, dispel and recovery.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleEntityIndices.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using GameEnums::ActiveSkillEffectType;
using GameEnums::StatApplyTypeEnum;
using GameEnums::StatTypeEnum;

class ShieldsTest : public BattleFixture {
protected:
    // Makes a bare effect entity tied to its owner by id. Without the good flag it counts as a bad
    // effect, which the recovery methods remove and the dispel leaves. Creation order matters to
    // callers, because the dispel indexes its candidates in that order.
    BattleEntity* Effect(BattleEntity& unit, bool good, bool permanent = false) {
        BattleEntity* e = battle.CreateEntity();
        e->isBattleActiveSkillEffectInst(true);
        e->AddBattleOwnerUnitEID(unit.id().Value);
        if (good) e->isBattleActiveSkillIsGoodEffect(true);
        if (permanent) e->isBattleActiveSkillPermanent(true);
        return e;
    }
};

TEST_F(ShieldsTest, OldestShieldTakesTheHitFirst) {
    auto& s = Service();
    BattleEntity* owner = MakeUnit();
    BattleEntity* first = s.GenerateShield(*owner, 100, 5, "fx");
    BattleEntity* second = s.GenerateShield(*owner, 50, 5, "fx");
    EXPECT_THAT(owner->battleUnitShieldEIDs().List, ElementsAre(first->id().Value, second->id().Value));
    EXPECT_EQ(owner->battleUnitShieldTotalMaxHP().Value, 150);
    EXPECT_TRUE(s.HasShield(*owner));
    // DamageShield returns the damage the shields could not absorb, so 0 means the owner takes
    // nothing from this hit.
    EXPECT_EQ(s.DamageShield(*owner, 30), 0);
    EXPECT_EQ(first->battleCurHP().Value, 70);
    EXPECT_EQ(second->battleCurHP().Value, 50);
    // The first shield has 70 left and takes 70 of the 90; the other 20 come off the second, 50 to
    // 30.
    EXPECT_EQ(s.DamageShield(*owner, 90), 0);
    EXPECT_EQ(first->battleCurHP().Value, 0) << "emptied, still listed until the shield removal runs";
    EXPECT_EQ(second->battleCurHP().Value, 30);
    EXPECT_EQ(owner->battleUnitShieldTotalCurHP().Value, 30);
    // Only 30 points are left in total, so 45 - 30 = 15 passes through to the caller.
    EXPECT_EQ(s.DamageShield(*owner, 45), 15);

    // Removal takes the id off the owner's list and the shield's full 100 off the total maximum,
    // although its current HP is already 0: 150 - 100 = 50.
    s.RemoveShield(*first);
    EXPECT_THAT(owner->battleUnitShieldEIDs().List, ElementsAre(second->id().Value));
    EXPECT_EQ(owner->battleUnitShieldTotalMaxHP().Value, 50);
    EXPECT_TRUE(first->isBattleDestroyed());
    // The destroyed entity still exists here, so a repeated call is possible. Subtracting again
    // would turn the total of 50 into -50.
    s.RemoveShield(*first);
    EXPECT_EQ(owner->battleUnitShieldTotalMaxHP().Value, 50) << "a shield is removed once";
}

TEST_F(ShieldsTest, ShieldsOf100And50HitBy120LeaveZeroAnd30) {
    auto& s = Service();
    BattleEntity* owner = MakeUnit();
    BattleEntity* first = s.GenerateShield(*owner, 100, 5, "fx");
    BattleEntity* second = s.GenerateShield(*owner, 50, 5, "fx");
    // One hit of 120 spills over inside a single call: 100 empties the first shield and 20 comes
    // off the second. The end state equals that of 30 and then 90 in the test above.
    EXPECT_EQ(s.DamageShield(*owner, 120), 0);
    EXPECT_EQ(first->battleCurHP().Value, 0);
    EXPECT_EQ(second->battleCurHP().Value, 30);
    EXPECT_EQ(owner->battleUnitShieldTotalCurHP().Value, 30);
}

TEST_F(ShieldsTest, ShieldsAndProtectorsAreRefusedToBuffImmuneUnitsAndCarry64BitPoints) {
    auto& s = Service();
    BattleEntity* immune = MakeUnit();
    immune->isBattleUnitImmuneToBuff(true);
    // A refusal is reported as a null pointer, for shields and protectors alike, so a caller has
    // to check the result before using it.
    EXPECT_EQ(s.GenerateShield(*immune, 10, 1, ""), nullptr);
    EXPECT_EQ(s.GenerateProtector(*immune, 1, 1), nullptr);
    BattleEntity* big = MakeUnit();
    // Six billion does not fit in 32 bits (at most 2,147,483,647). Narrowing the points or the
    // damage anywhere on the way would spoil the remainder of one billion.
    s.GenerateShield(*big, 6'000'000'000LL, 1, "");
    EXPECT_EQ(s.DamageShield(*big, 7'000'000'000LL), 1'000'000'000LL);
}

TEST_F(ShieldsTest, ProtectorAbsorbsItsCountRefreshesAndCleansesItsOwner) {
    auto& s = Service();
    BattleEntity* owner = MakeUnit();
    owner->AddBattleUnitStatusStun(1);
    owner->AddBattleUnitStatusBanish(1);
    // This buff tells the two effects of a new protector apart: the stun and banish statuses go,
    // while the buff outlives the call because the banish is still on when the dispel is tried.
    BattleEntity* buff = Effect(*owner, true);
    BattleEntity* protector = s.GenerateProtector(*owner, 2, 3);
    ASSERT_NE(protector, nullptr);
    EXPECT_FALSE(owner->hasBattleUnitStatusStun());
    EXPECT_FALSE(owner->hasBattleUnitStatusBanish());
    EXPECT_FALSE(buff->isBattleDestroyed()) << "banished when dispelled: the dispel did nothing";
    EXPECT_EQ(owner->battleEventUnitProtectorGen().Duration, 3.0f);
    // True means the protector took the hit, at the price of one count: 2 becomes 1. A null first
    // argument is accepted.
    EXPECT_TRUE(s.DamageProtector(nullptr, *owner));
    EXPECT_EQ(protector->battleCurProtectorCount().Value, 1);
    // The refresh sets the count and the timer instead of adding to them: 1 left and 4 granted
    // gives 4, not 5, and the same entity is returned.
    EXPECT_EQ(s.GenerateProtector(*owner, 4, 6), protector) << "a second protector refreshes the first";
    EXPECT_EQ(protector->battleCurProtectorCount().Value, 4);
    EXPECT_EQ(protector->timer().Value, 6.0f);
    // The fourth hit spends the last count, which destroys the protector and raises the removal
    // event on its owner. After that nothing absorbs, so the next call returns false.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(s.DamageProtector(nullptr, *owner));
    EXPECT_TRUE(protector->isBattleDestroyed());
    EXPECT_TRUE(owner->isBattleEventUnitProtectorRemove());
    EXPECT_FALSE(s.DamageProtector(nullptr, *owner));
}

TEST_F(ShieldsTest, AProtectorGrantedInTheStepTheOldOneWasUsedUpLandsOnALiveEntity) {
    auto& s = Service();
    BattleEntity* owner = MakeUnit();
    BattleEntity* old = s.GenerateProtector(*owner, 1, 3);
    // With a count of 1 this hit uses the protector up. The entity is now marked destroyed but can
    // still be read, so the next grant must not refresh it: the new counts would vanish along with
    // it.
    EXPECT_TRUE(s.DamageProtector(nullptr, *owner));
    ASSERT_TRUE(old->isBattleDestroyed());
    BattleEntity* fresh = s.GenerateProtector(*owner, 2, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->isBattleDestroyed());
    EXPECT_EQ(s.GetProtector(*owner), fresh);
}

TEST_F(ShieldsTest, DispelOneDrawsOnceAndNoCandidateDrawsNothing) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit();
    // The second argument selects between removing one effect (true) and all of them (false). With
    // no candidate the result is false and no sample is taken, which keeps later draws in the
    // battle where they were.
    EXPECT_FALSE(s.DispelUnit(*unit, true));
    EXPECT_FALSE(s.RecoveryUnitFor1Effect(*unit));
    EXPECT_TRUE(random.draws.empty());

    BattleEntity* a = Effect(*unit, true);
    BattleEntity* b = Effect(*unit, true);
    BattleEntity* c = Effect(*unit, true);
    Effect(*unit, true, true);  // permanent: never a candidate
    BattleEntity* bad = Effect(*unit, false);
    // 0.5 x 3 = 1.5 is truncated to index 1, the second candidate, which is b.
    random.Script({0.5f});
    EXPECT_TRUE(s.DispelUnit(*unit, true));
    // Five effects exist, yet the bound is 3: the permanent one and the bad one are filtered out
    // before the draw.
    EXPECT_THAT(random.Calls(), ElementsAre("Int(0,3)"));
    EXPECT_FALSE(a->isBattleDestroyed());
    EXPECT_TRUE(b->isBattleDestroyed()) << "creation order: the middle of three";
    EXPECT_FALSE(c->isBattleDestroyed());
    EXPECT_FALSE(bad->isBattleDestroyed());

    EXPECT_TRUE(s.RecoveryUnit(*unit));
    EXPECT_TRUE(bad->isBattleDestroyed());
    // The good effects a and c are still candidates, so the false below comes from the airborne
    // status and not from an empty list.
    unit->AddBattleUnitStatusAirborne(1);
    EXPECT_FALSE(s.DispelUnit(*unit, false)) << "an airborne unit is not cleansed";
}

TEST_F(ShieldsTest, RemovingABuffInstanceDestroysItAtOnceAndRecomputesTheStat) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit();
    unit->ReplaceBattleBaseStatAD(100);
    BattleEntity* buff = Effect(*unit, true);
    // The rate of 50 percent on a base AD of 100 gives the 150 expected below.
    buff->AddBattleActiveSkillBuffDebuffInst(unit->id().Value, "FX", ActiveSkillEffectType::BUFF, StatTypeEnum::AD,
                                             StatApplyTypeEnum::RATE, 5, 50, false, "");
    // The final stat is stored by hand here. When it reads 100 after the dispel, the dispel itself
    // must have recomputed it.
    unit->ReplaceBattleFinalStatAD(s.CalcFinalAD(*unit));
    EXPECT_EQ(unit->battleFinalStatAD().Value, 150.0f);
    BattleEntity* shield = s.GenerateShield(*unit, 40, 5, "");
    // These two flags make the shield a candidate for the dispel. It has to be taken off through
    // the shield bookkeeping too, or the owner's total maximum would stay at 40.
    shield->isBattleActiveSkillEffectInst(true);
    shield->isBattleActiveSkillIsGoodEffect(true);
    EXPECT_TRUE(s.DispelUnit(*unit, false));
    EXPECT_EQ(unit->battleFinalStatAD().Value, 100.0f);
    // The lookup by unit id is already empty, so the buff no longer feeds a stat calculation even
    // though no cleanup has run.
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(battle, unit->id().Value).empty());
    EXPECT_TRUE(shield->isBattleDestroyed());
    EXPECT_EQ(unit->battleUnitShieldTotalMaxHP().Value, 0);

    BattleEntity* poison = Effect(*unit, false);
    poison->AddBattleActiveSkillDotDamage(unit->id().Value, "P", ActiveSkillEffectType::DOT_DMG_POISON, 1, 1, 1, 0, 0, 0, 0,
                                          0, 0, 0, "", TeamType::Enemy, "BOSS", false);
    // The type has to match exactly: asking for burn leaves the poison alone, and a type such as
    // BUFF, which is no damage over time, returns false as well.
    EXPECT_FALSE(s.RecoveryUnitDotDmg(*unit, ActiveSkillEffectType::DOT_DMG_BURN));
    EXPECT_FALSE(s.RecoveryUnitDotDmg(*unit, ActiveSkillEffectType::BUFF));
    EXPECT_TRUE(s.RecoveryUnitDotDmg(*unit, ActiveSkillEffectType::DOT_DMG_POISON));
    EXPECT_TRUE(poison->isBattleDestroyed());
}

}  // namespace
}  // namespace BattleTest
