// Bosses fighting through the whole battle step: their combat states and Attack state start
// their skills, and the skill systems in the active-skill feature cast them into the field.
#include "MonsterCastFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/ViewInfo.h"

namespace BattleTest {
namespace {

// Runs complete battle steps and checks that bosses start and land their skills without a test
// firing any trigger. Fighter fills in the stats, timers, AI and art that the whole step reads,
// and the test then advances time and watches the splash attacks that appear. The constructor
// supplies the constants for the damage and attack delay formulas.
class HeadlessBossFightTest : public MonsterCastFixture {
protected:
    HeadlessBossFightTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        constants["ATK_DELAY_BASE"] = 1.0f;
    }
    BattleEntity* Fighter(const char* kind, TeamType team, float x, float cooldown) {
        BattleEntity* e = MakeMob(kind, team, x);
        const auto* gd = e->battleGDUnit().GDUnit;
        // Fighters start in the move state and far apart, so they have to reach each other through
        // the normal state changes.
        e->isBattleUnitCombatStateMove(true);
        e->AddBattleUnitAtkSpeedRate(1.0f);
        e->AddBattleTimerUnitSkillDelay(0.0f);
        e->AddBattleTimerUnitAtkDelay(0.0f);
        e->AddBattleActiveSkillCooltime(cooldown);
        e->ReplaceBattleFinalStatCooltime(4.0f);
        e->AddBattleUnitPropertyPreAtkDelay(0.3f);
        e->AddBattleUnitPropertySkillDelay(1.0f);
        e->ReplaceBattleUnitPropertyPreSkillDelay(0.5f, 0.5f);
        const auto* ai = gameData->Get<GameData::JsonObject::UnitAI>("AI_TIME");
        e->AddBattleUnitGDAI(ai, ai);
        e->AddBattleUnitSelectedGDAI(ai);
        e->AddBattleUnitAggroEid(-1);
        e->AddBattleUnitHPRestore(1000.0f);
        e->AddBattleUnitMoveSpeedRate(1.0f);
        e->AddBattleUnitHealBonusPct(0.0f);
        e->AddSpeed(0.0f);
        e->ReplaceBattleBaseStatAD(100.0f);
        e->ReplaceBattleBaseStatMoveSpeed(2.0f);
        e->ReplaceBattleFinalStatMoveSpeed(2.0f);
        e->ReplaceBattleBaseStatAtkRange(2.0f);
        e->ReplaceBattleBaseStatAtkDelay(1.0f);
        e->ReplaceBattleFinalStatAtkDelay(1.0f);
        e->ReplaceBattleCurHP(100000);
        e->ReplaceBattleFinalStatHP(100000);
        art_.push_back(std::make_unique<Views::UnitArtInfo>());
        art_.back()->attackBehaviorType = Views::UnitArtInfo::AttackBehaviourT::Melee;
        art_.back()->Projectile = std::string(gd->id) + "_SHOT";
        // The entity holds a raw pointer. art_ stores unique_ptrs, so the address stays valid when
        // the vector grows with the next fighter.
        e->AddBattleUnitArtInfo(art_.back().get());
        SetTiming(*e, {});
        return e;
    }
    std::vector<std::unique_ptr<Views::UnitArtInfo>> art_;
};

TEST_F(HeadlessBossFightTest, KingSkullAndKingSlimeCastTheirSkillsWhileTheyFightTwoMonsters) {
    // A cooldown of 30 outlasts the 80 steps of 0.1 seconds, 8 seconds in all, while the bosses'
    // 1.0 and 1.5 run out early.
    BattleEntity* orcA = Fighter("ORC_11", TeamType::User, 1.0f, 30.0f);
    BattleEntity* orcB = Fighter("ORC_11", TeamType::User, 1.5f, 30.0f);
    BattleEntity* skull = Fighter("KING_SKULL", TeamType::Enemy, 9.0f, 1.0f);
    BattleEntity* slime = Fighter("KING_SLIME", TeamType::Enemy, 9.5f, 1.5f);
    Tree();
    SetDelta(0.1f);
    bool skullSplashed = false, slimeMeteors = false;
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        // Looked at after each step and latched with |=, because an attack may be gone again
        // before the loop ends.
        for (BattleEntity* a : All(BattleMatcher::BattleSplashAttack())) {
            if (!a->hasBattleAttackerInfo()) continue;
            skullSplashed |= a->battleAttackerInfo().Eid == skull->id().Value;
            // Splashes of the slime count as meteors only when they belong to no group, which the
            // id -1 marks.
            slimeMeteors |= a->battleAttackerInfo().Eid == slime->id().Value && a->battleAttackGroupEid().Value == -1;
        }
    }
    EXPECT_TRUE(skullSplashed);
    EXPECT_TRUE(slimeMeteors);
    // The orcs start with 100000 HP each, so a sum below 200000 shows that at least one took
    // damage.
    EXPECT_LT(orcA->battleCurHP().Value + orcB->battleCurHP().Value, 200000);
    EXPECT_GT(skull->battleActiveSkillCooltime().Value, 0.0f) << "the cooldown restarted at the cast";
}

}  // namespace
}  // namespace BattleTest
