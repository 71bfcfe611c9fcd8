// The stat pipeline: world stats into a battle, the lag of buffs, and the spawn speed boost.
#include "StepFixture.h"
#include "contexts/WorldEntity.h"

namespace BattleTest {
namespace {

using GameEnums::StatApplyTypeEnum;
using GameEnums::StatTypeEnum;

// The tests write base or world stats, run whole steps and read the final stats, because a change
// may need more than one step to arrive.
class StatSystemsTest : public StepFixture {
protected:
    StatSystemsTest() { SetDelta(0.1f); }

    // Ties a world unit to a party by name. Only stats of the party this battle belongs to,
    // "TestBattle", are taken over.
    WorldEntity* UIStats(std::int32_t worldUnit, const std::string& party) {
        WorldEntity* e = contexts.world().CreateEntity();
        e->AddWorldUIStatInfo(worldUnit, party);
        return e;
    }
};

TEST_F(StatSystemsTest, AWorldHPChangeOfThisBattlesPartyReachesFinalHPAndClampsCurrentHP) {
    BattleEntity* unit = MakeStepUnit({.hp = 700, .maxHP = 1000});
    unit->AddBattleUnitWorldEid(5);
    BattleEntity* elsewhere = MakeStepUnit({.hp = 700, .maxHP = 1000});
    elsewhere->AddBattleUnitWorldEid(6);
    Tree();
    WorldEntity* ours = UIStats(5, "TestBattle");
    WorldEntity* theirs = UIStats(6, "MainBattle");
    ours->AddWorldUIStatHP(1200.0f);
    // Unit 6 does exist in this battle, so only the other party's name keeps its final HP at 1000.
    theirs->AddWorldUIStatHP(1200.0f);
    Steps(1);
    EXPECT_EQ(unit->battleBaseStatHP().Value, 1200.0f);
    EXPECT_EQ(unit->battleFinalStatHP().Value, 1200);
    // A higher maximum does not heal: the current HP stays at 700.
    EXPECT_EQ(unit->battleCurHP().Value, 700);
    EXPECT_EQ(elsewhere->battleFinalStatHP().Value, 1000);

    // Now below the current 700, so the current HP has to come down to 600.
    ours->ReplaceWorldUIStatHP(600.0f);
    unit->isBattleUnitStateCombat(false);  // the base-HP clamp holds out of combat too
    Steps(1);
    EXPECT_EQ(unit->battleCurHP().Value, 600);
}

// The 100 percent buff halves the delay, 2 / (1 + 1) = 1. The speed rate still reads the old final
// delay in that step and follows in the next one.
TEST_F(StatSystemsTest, ABuffReachesTheFinalStatOneStepAndTheRateTwoStepsLater) {
    // The buff below asks for exactly this maximum, so the cap does not cut it.
    constants["ADLY_BTL_MAX_INC_PCT"] = 100;
    const_cast<GameData::JsonObject::Unit*>(GD(kTank))->atkDelay_s = 2.0f;  // set by the data setup
    BattleEntity* unit = MakeStepUnit();
    unit->ReplaceBattleBaseStatAtkDelay(2.0f);
    unit->ReplaceBattleFinalStatAtkDelay(2.0f);
    Tree();
    battle.CreateEntity()->AddBattleActiveSkillBuffDebuffInst(unit->id().Value, "FX", GameEnums::ActiveSkillEffectType::BUFF,
                                                              StatTypeEnum::ADLY, StatApplyTypeEnum::RATE, 10.0f, 100.0f,
                                                              false, "");
    Steps(1);
    EXPECT_EQ(unit->battleFinalStatAtkDelay().Value, 1.0f);
    EXPECT_EQ(unit->battleUnitAtkSpeedRate().Value, 1.0f);
    Steps(1);
    EXPECT_EQ(unit->battleUnitAtkSpeedRate().Value, 2.0f);  // game-data delay 2 / final 1
}

TEST_F(StatSystemsTest, ALowerFinalCooltimeShortensTheRunningWaitAndAHigherOneDoesNot) {
    BattleEntity* unit = MakeStepUnit();
    unit->AddBattleUnitWorldEid(3);
    unit->AddBattleActiveSkillCooltime(9.0f);
    // With no time passing the wait cannot run down by itself, so a change from 9 to 8 can only
    // come from the new final value.
    SetDelta(0.0f);
    Tree();
    unit->ReplaceBattleBaseStatCooltime(8.0f);
    Steps(1);
    EXPECT_EQ(unit->battleActiveSkillCooltime().Value, 8.0f);
    unit->ReplaceBattleBaseStatCooltime(12.0f);
    Steps(1);
    EXPECT_EQ(unit->battleActiveSkillCooltime().Value, 8.0f);
}

// While it is above 1 the boost replaces the base speed, giving 3 instead of 1.5. At 1 or below it
// is removed and the base speed returns in the same step.
TEST_F(StatSystemsTest, TheSpawnSpeedBoostHoldsUntilItFallsToOne) {
    Tree();
    BattleEntity* boosted = MakeStepUnit();
    boosted->ReplaceBattleBaseStatMoveSpeed(1.5f);
    boosted->AddBattleUnitInitialMoveSpeedBoost(3.0f);
    BattleEntity* slow = MakeStepUnit();
    slow->ReplaceBattleBaseStatMoveSpeed(1.5f);
    slow->AddBattleUnitInitialMoveSpeedBoost(0.5f);
    Steps(1);
    EXPECT_EQ(boosted->battleFinalStatMoveSpeed().Value, 3.0f);
    EXPECT_EQ(boosted->battleUnitMoveSpeedRate().Value, 1.0f);  // not updated while boosted
    EXPECT_FALSE(slow->hasBattleUnitInitialMoveSpeedBoost());
    EXPECT_EQ(slow->battleFinalStatMoveSpeed().Value, 1.5f);
    // Exactly 1 is the edge case: it already ends the boost.
    boosted->ReplaceBattleUnitInitialMoveSpeedBoost(1.0f);
    Steps(1);
    EXPECT_FALSE(boosted->hasBattleUnitInitialMoveSpeedBoost());
    EXPECT_EQ(boosted->battleFinalStatMoveSpeed().Value, 1.5f);
}

}  // namespace
}  // namespace BattleTest
