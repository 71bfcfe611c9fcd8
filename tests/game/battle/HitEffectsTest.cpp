// The unit hit effects filled in place: a record that comes back from the pool carries exactly
// the lists it was given, never what a longer list of an earlier attack left in it.
#include <gmock/gmock.h>

#include <string>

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

TEST_F(HitEffectsTest, ListsThatShrinkAndGrowAgainHoldOnlyTheirOwnTexts) {
    // Texts long enough to live on the heap, given up by shorter lists and taken by longer ones.
    const std::string a(30, 'a'), b(31, 'b'), c(32, 'c'), d(33, 'd');
    BattleEntity* attack = battle.CreateEntity();
    Battle::ReplaceUnitHitEffect(*attack, {a, b, c}, {d, c}, UnitHitEffectType::Front);
    Battle::ReplaceUnitHitEffect(*attack, {d}, {}, UnitHitEffectType::Front);
    EXPECT_THAT(attack->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre(d));
    EXPECT_THAT(attack->battleAttackUnitHitEffect().CriEffectPrefabIDs, IsEmpty());
    BattleEntity* other = battle.CreateEntity();
    Battle::AddUnitHitEffect(*other, {"short", b, a, d}, {c, "x", a}, UnitHitEffectType::UnitPos);
    EXPECT_THAT(other->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre("short", b, a, d));
    EXPECT_THAT(other->battleAttackUnitHitEffect().CriEffectPrefabIDs, ElementsAre(c, "x", a));
    Battle::ReplaceUnitHitEffect(*attack, {c, c}, {b}, UnitHitEffectType::BoundingBox);
    EXPECT_THAT(attack->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre(c, c));
    EXPECT_THAT(attack->battleAttackUnitHitEffect().CriEffectPrefabIDs, ElementsAre(b));
    EXPECT_THAT(other->battleAttackUnitHitEffect().HitEffectPrefabIDs, ElementsAre("short", b, a, d));
}

}  // namespace
}  // namespace BattleTest
