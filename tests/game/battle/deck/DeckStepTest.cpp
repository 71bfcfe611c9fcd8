// The deck inside a whole battle step: a join made in Combat lands through the drop-in.
#include "DeckFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/EffectData.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;

class DeckStepTest : public DeckFixture {};

TEST_F(DeckStepTest, AJoinedUnitLandsAfterTheDropDelayOfUnpausedBattleTime) {
    SetCombat(true);
    MakeSpawner(TeamType::User, 1.5f);
    MakeSpawner(TeamType::Enemy, 14.5f);  // the outer spawners are the field's walls
    MakeDropper(TeamType::User);
    const std::int32_t a = MakeDeckUnit(kTank, 420);
    MakeLists(TeamType::User, {-1}, {a});
    MakeUnit({.team = TeamType::Enemy, .x = 8});
    Tree();
    battle.CreateEntity()->AddBattleProxyJoinUnit(a, 0, TeamType::User);
    SetDelta(0.5f);
    Steps(1);  // the join runs after the drop-in: the drop is queued, its delay untouched
    EXPECT_EQ(FieldList(), std::vector<std::int32_t>{a});
    EXPECT_EQ(Entered(), 1);
    const auto effects = battle.GetGroup(BattleMatcher::BattleViewEffectData()).GetEntities();
    ASSERT_EQ(effects.size(), 1u);
    const auto& warp = effects[0]->battleViewEffectData();
    EXPECT_EQ(warp.Data->prefabID, "warp_1");
    EXPECT_TRUE(warp.Activated);
    EXPECT_FLOAT_EQ(warp.Data->pos.x, 8.0f - ((0.5f + 0.1f) * 1.1f + 0.4f) * 0.75f) << "in front of the enemy at x 8";
    EXPECT_EQ(Sounds().size(), 1u);
    Steps(1);
    SetPaused(true);
    SetDelta(0.0f, 0.5f);
    Steps(2);
    SetPaused(false);
    SetDelta(0.37f);
    Steps(1);
    EXPECT_EQ(ContextsExtensions::GetEntityWithBattleUnitWorldEid(battle, a), nullptr) << "0.87 s of battle time";
    SetDelta(0.02f);
    Steps(1);
    BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(battle, a);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->battleCurHP().Value, 420) << "the HP it had on the bench";
    EXPECT_EQ(Deck(a)->battleDeckUnitHP().Value, 420);
}

}  // namespace
}  // namespace BattleTest
