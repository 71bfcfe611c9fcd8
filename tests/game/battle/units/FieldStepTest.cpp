// Units on the field through the whole battle step: two visible units appear, fight their way
// toward each other inside the spawners' walls, and one dies and is removed.
#include "../systems/StepFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/BattleEnums.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;

class FieldStepTest : public StepFixture {
protected:
    BattleEntity* Arriving(TeamType team, float x) {
        BattleEntity* u = MakeStepUnit({.team = team, .x = x, .radius = 0.1f, .combat = false});
        const auto* ai = gameData->Get<GameData::JsonObject::UnitAI>("AI_HIT");
        u->AddBattleUnitGDAI(ai, ai);
        u->AddBattleUnitSelectedGDAI(ai);
        u->AddBattleUnitAggroEid(-1);
        u->AddSpeed(0.0f);
        u->ReplaceBattleBaseStatMoveSpeed(2.0f);
        u->ReplaceBattleFinalStatMoveSpeed(2.0f);
        u->ReplaceBattleBaseStatAtkRange(1.0f);
        u->ReplaceBattleFinalStatAtkRange(1.0f);
        u->AddVisible(true);
        return u;
    }
    void Spawner(float x) {
        BattleEntity* s = battle.CreateEntity();
        s->AddBattleUnitSpawner(1.0f);
        s->AddPosition(Battle::Vector2{x, 0});
    }
};

TEST_F(FieldStepTest, UnitsAppearWalkTowardEachOtherAndADeadOneIsRemovedAfterItsDelay) {
    Tree();
    SetDelta(0.1f);
    Spawner(0.0f);
    Spawner(6.0f);
    BattleEntity* user = Arriving(TeamType::User, 0.0f);
    BattleEntity* enemy = Arriving(TeamType::Enemy, 6.0f);
    Steps(2);  // Init -> Appear, Appear -> Combat
    ASSERT_TRUE(user->isBattleUnitStateCombat());
    ASSERT_TRUE(enemy->isBattleUnitStateCombat());
    // The combat sub-states come with their own area; here the units walk as in Move.
    user->isBattleUnitCombatStateMove(true);
    enemy->isBattleUnitCombatStateMove(true);
    Steps(5);
    EXPECT_EQ(user->battleUnitAggroEid().Value, enemy->id().Value);
    EXPECT_EQ(enemy->battleUnitAggroEid().Value, user->id().Value);
    EXPECT_GT(user->position().Value.x, 0.5f);
    EXPECT_LT(enemy->position().Value.x, 5.5f);
    EXPECT_EQ(enemy->battleFaceDir().Value, GameEnums::DirX::Left);
    // Pushed beyond the walls, they are put back on them.
    user->AddOverrideSpeed(-100.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(user->position().Value.x, 0.0f);
    user->RemoveOverrideSpeed();

    enemy->ReplaceBattleCurHP(0);
    Steps(1);
    ASSERT_TRUE(enemy->isBattleUnitStateDead());
    EXPECT_FALSE(enemy->isBattleUnitStateCombat());
    const std::int32_t enemyId = enemy->id().Value;
    Steps(25);
    EXPECT_NE(Tree().step().Entity(enemyId), nullptr) << "it stays for its dead delay";
    Steps(7);
    EXPECT_EQ(Tree().step().Entity(enemyId), nullptr) << "removed once its 3 s ran out";
    EXPECT_EQ(user->battleUnitAggroEid().Value, -1);
}

}  // namespace
}  // namespace BattleTest
