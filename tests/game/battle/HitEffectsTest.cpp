// The unit hit effects filled in place: a record that comes back from the pool carries exactly
// the lists it was given, never what a longer list of an earlier attack left in it.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "game/battle/HitEffects.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Battle::UnitHitEffectType;

class HitEffectsTest : public BattleFixture {};

TEST_F(HitEffectsTest, ReplacingGivesExactlyTheNewListsAndType) {
    BattleEntity* a = battle.CreateEntity();
    Battle::ReplaceUnitHitEffect(*a, {"damage_001", "damage_002"}, {"damage_critical"}, UnitHitEffectType::Front);
    EXPECT_THAT(a->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre("damage_001", "damage_002"));
    EXPECT_THAT(a->battleAttackUnitHitEffect().CriEffectPrefabIDs, ElementsAre("damage_critical"));
    EXPECT_EQ(a->battleAttackUnitHitEffect().HitEffectType, UnitHitEffectType::Front);
    // The replaced record goes to the pool and the next fill reuses it with shorter lists.
    const std::string longId(40, 'x');
    Battle::ReplaceUnitHitEffect(*a, {longId}, {}, UnitHitEffectType::UnitPos);
    EXPECT_THAT(a->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre(longId));
    EXPECT_THAT(a->battleAttackUnitHitEffect().CriEffectPrefabIDs, IsEmpty());
    EXPECT_EQ(a->battleAttackUnitHitEffect().HitEffectType, UnitHitEffectType::UnitPos);
}

TEST_F(HitEffectsTest, PooledRecordOfADestroyedAttackCarriesNothingOver) {
    BattleEntity* first = battle.CreateEntity();
    Battle::AddUnitHitEffectLists(*first, {"a", "b", "c"}, {"d", "e"}, UnitHitEffectType::BoundingBox);
    first->Destroy();
    BattleEntity* second = battle.CreateEntity();
    Battle::AddUnitHitEffectLists(*second, {"z"}, {}, UnitHitEffectType::Front);
    EXPECT_THAT(second->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre("z"));
    EXPECT_THAT(second->battleAttackUnitHitEffect().CriEffectPrefabIDs, IsEmpty());
    // Adding to an attack that has effects fails as any second add does.
    EXPECT_ANY_THROW(Battle::AddUnitHitEffectLists(*second, {"y"}, {"y"}, UnitHitEffectType::Front));
    EXPECT_THAT(second->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre("z"));
}

}  // namespace
}  // namespace BattleTest
