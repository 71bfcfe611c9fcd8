// The aggro feature on hand-made units: target selection and its precedence, the lock, the AI
// switches and the triggers that drop a target.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "game/battle/units/FieldSystems.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;
namespace U = Battle::Units;

class AggroTest : public UnitsFixture {
protected:
    U::AggroSystems& Feature(const std::string& battleName = "TestBattle") {
        if (!feature_) feature_ = std::make_unique<U::AggroSystems>(Step(battleName), Env());
        return *feature_;
    }
    void Pass() { Feature().Execute(); }
    /// A unit in combat with the Move sub-state.
    BattleEntity* Mover(TeamType team, float x) {
        BattleEntity* u = FieldUnit({.team = team, .x = x, .radius = 0.1f});
        u->isBattleUnitCombatStateMove(true);
        return u;
    }
    static std::int32_t Target(const BattleEntity& u) { return u.battleUnitAggroEid().Value; }
    static std::int32_t Id(const BattleEntity* u) { return u->id().Value; }

    std::unique_ptr<U::AggroSystems> feature_;
};

TEST_F(AggroTest, TheFeatureHoldsItsMembersInOrder) {
    EXPECT_EQ(Feature().ChildNames().size(), 14u);
    auto step = StepEnv("IncidentEssenceBattle");
    U::AggroSystems essence(step, Env());
    ASSERT_EQ(essence.ChildNames().size(), 15u);
    EXPECT_EQ(essence.ChildNames()[8], "UnitSpeedSystem");
    EXPECT_EQ(essence.ChildNames()[9], "IncidentEssenceBattleMeleeUnitStopSystem");
    EXPECT_EQ(essence.ChildNames()[13], "UnitSteeringSystem");
}

TEST_F(AggroTest, SelectionFollowsCharmThenTauntThenTheRememberedTargetThenTheAI) {
    Feature();
    BattleEntity* u = Mover(TeamType::User, 0.0f);
    BattleEntity* ally = Mover(TeamType::User, 3.0f);
    BattleEntity* nearEnemy = Mover(TeamType::Enemy, 4.0f);
    BattleEntity* farEnemy = Mover(TeamType::Enemy, 9.0f);
    // Far apart, nobody is in reach, so nobody locks.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"the AI's nearest enemy", [] {}, Id(nearEnemy)},
        {"charmed: the nearest ally, not itself",
         [&] { u->AddBattleUnitStatusCharm(2.0f); u->AddBattleUnitStatusTaunt(2.0f, Id(farEnemy)); }, Id(ally)},
        {"taunted: the taunter", [&] { u->RemoveBattleUnitStatusCharm(); }, Id(farEnemy)},
        {"taunter gone: the nearest enemy", [&] { farEnemy->ReplaceBattleCurHP(0); }, Id(nearEnemy)},
        {"the remembered normal target",
         [&] { u->RemoveBattleUnitStatusTaunt(); farEnemy->ReplaceBattleCurHP(1000); u->AddBattleUnitPrevNormalAggroEid(Id(farEnemy)); },
         Id(farEnemy)},
    };
    for (const Case& c : cases) {
        c.set();
        u->ReplaceBattleUnitAggroEid(-1);
        Pass();
        EXPECT_EQ(Target(*u), c.expected) << c.what;
    }
    EXPECT_FALSE(u->hasBattleUnitPrevNormalAggroEid()) << "the memory is used once";
    // A remembered target that fell: no target this step, the memory goes, a new one next step.
    u->AddBattleUnitPrevNormalAggroEid(Id(ally));
    ally->ReplaceBattleCurHP(0);
    u->ReplaceBattleUnitAggroEid(-1);
    Pass();
    EXPECT_EQ(Target(*u), -1);
    EXPECT_FALSE(u->hasBattleUnitPrevNormalAggroEid());
    Pass();
    EXPECT_EQ(Target(*u), Id(nearEnemy));
}

TEST_F(AggroTest, AUnitLocksItsTargetInReachKeepsItAndLooksAgainWhenItFalls) {
    Feature();
    BattleEntity* u = Mover(TeamType::User, 0.0f);
    BattleEntity* first = Mover(TeamType::Enemy, 1.2f);  // reach 1 + 0.62
    Pass();
    EXPECT_EQ(Target(*u), Id(first));
    EXPECT_TRUE(u->isBattleUnitAggroLocked());
    BattleEntity* closer = Mover(TeamType::Enemy, 0.5f);
    Pass();
    EXPECT_EQ(Target(*u), Id(first)) << "locked: a closer enemy changes nothing";
    first->ReplaceBattleCurHP(0);
    Pass();
    EXPECT_FALSE(u->isBattleUnitAggroLocked());
    EXPECT_EQ(Target(*u), -1);
    EXPECT_EQ(u->battleUnitAIAggroChangeHitCount().Value, 3) << "dropping re-arms the HIT trigger";
    Pass();
    EXPECT_EQ(Target(*u), Id(closer));
    // A frightened unit unlocks and never locks.
    u->AddBattleUnitStatusFear(1.0f, Id(closer));
    Pass();
    EXPECT_FALSE(u->isBattleUnitAggroLocked());
    Pass();
    EXPECT_FALSE(u->isBattleUnitAggroLocked());
    EXPECT_EQ(Target(*u), Id(closer));
}

TEST_F(AggroTest, AnUnlockedUnitWhoseTargetFallsPicksANewOneInTheSameStep) {
    Feature();
    BattleEntity* u = Mover(TeamType::User, 0.0f);
    BattleEntity* a = Mover(TeamType::Enemy, 5.0f);
    BattleEntity* b = Mover(TeamType::Enemy, 7.0f);
    Pass();
    EXPECT_EQ(Target(*u), Id(a));
    // It died: the state machine took it out of Combat after this step's aggro.
    a->ReplaceBattleCurHP(0);
    a->isBattleUnitStateCombat(false);
    a->isBattleUnitStateDead(true);
    Pass();
    EXPECT_EQ(Target(*u), Id(b));
    EXPECT_FLOAT_EQ(u->speed().Value, 2.0f) << "the speed setter of the same feature walks it there";
    EXPECT_EQ(u->battleFaceDir().Value, GameEnums::DirX::Right);
}

TEST_F(AggroTest, AReadySkillSwitchesToTheSkillAIAndForbiddingItSwitchesBack) {
    Feature();
    BattleEntity* u = Mover(TeamType::User, 0.0f);
    BattleEntity* e = Mover(TeamType::Enemy, 5.0f);
    Pass();
    ASSERT_EQ(Target(*u), Id(e));
    const auto& ai = u->battleUnitGDAI();
    u->AddBattleActiveSkillCooltime(0.5f);
    u->isBattleUnitCombatStateMove(false);  // attacking: no new selection
    Pass();
    EXPECT_EQ(u->battleUnitSelectedGDAI().Value, ai.NormalAI) << "not ready yet";
    u->ReplaceBattleActiveSkillCooltime(0.0f);
    Pass();
    EXPECT_EQ(u->battleUnitSelectedGDAI().Value, ai.SkillAI);
    EXPECT_EQ(u->battleUnitPrevNormalAggroEid().Value, Id(e));
    EXPECT_EQ(Target(*u), -1);
    // The fixture's TANK has an active skill, so the skill is ready: forbidding it brings the
    // normal AI back, allowing it again the skill AI.
    u->AddBattleUnitSkillAttackForbidden(true);
    Pass();
    EXPECT_EQ(u->battleUnitSelectedGDAI().Value, ai.NormalAI);
    u->ReplaceBattleUnitSkillAttackForbidden(false);
    Pass();
    EXPECT_EQ(u->battleUnitSelectedGDAI().Value, ai.SkillAI);
}

TEST_F(AggroTest, TheTriggersDropTheTargetAtZeroAndTheTimeTriggerStandsWhileTheSkillWaits) {
    Feature();
    BattleEntity* u = Mover(TeamType::User, 0.0f);
    BattleEntity* e = Mover(TeamType::Enemy, 5.0f);
    u->isBattleUnitCombatStateMove(false);
    u->ReplaceBattleUnitAggroEid(Id(e));
    u->AddBattleUnitAIAggroChangeHitCount(1);
    Pass();
    EXPECT_EQ(Target(*u), Id(e));
    u->ReplaceBattleUnitAIAggroChangeHitCount(0);
    Pass();
    EXPECT_EQ(Target(*u), -1);
    EXPECT_EQ(u->battleUnitAIAggroChangeHitCount().Value, 3) << "re-armed from the normal AI's search value";

    // The TIME trigger keeps what it overshoots and drops the target at 0 or below; the skill
    // AI's timer is not removed by the drop.
    u->ReplaceBattleUnitSelectedGDAI(u->battleUnitGDAI().SkillAI);
    u->ReplaceBattleUnitAggroEid(Id(e));
    u->AddBattleUnitAIAggroChangeTime(0.05f);
    Pass();  // delta 0.1
    EXPECT_FLOAT_EQ(u->battleUnitAIAggroChangeTime().Value, -0.05f);
    EXPECT_EQ(Target(*u), -1);
    // A triggered skill holds the clock.
    u->ReplaceBattleUnitAIAggroChangeTime(1.0f);
    u->AddBattleActiveSkillCooltime(0.0f);
    u->AddBattleUnitSkillAttackForbidden(false);
    Pass();
    EXPECT_FLOAT_EQ(u->battleUnitAIAggroChangeTime().Value, 1.0f);
}

}  // namespace
}  // namespace BattleTest
