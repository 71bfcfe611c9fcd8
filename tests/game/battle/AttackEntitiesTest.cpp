// Attack entities: the anatomy of the factories, the snapshot, AoE splashes, activation bits,
// logic extensions, destruction by crowd control and cancel.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "game/viewdata/ViewInfo.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using Battle::AttackSuspendFlag;

class AttackEntitiesTest : public BattleFixture {
protected:
    // Units are given the address of this art, so it has to live as long as they read it.
    // GoogleTest builds a new fixture for every test, so a list filled in one test does not reach
    // another.
    Views::UnitArtInfo art;
};

TEST_F(AttackEntitiesTest, MeleeAttackCarriesTargetDelaySnapshotAndHitEffects) {
    auto& s = Service();
    BattleEntity* attacker = MakeUnit({.x = 1});
    // The attack takes its snapshot of the attacker when it is created, so this stat and the art
    // below have to be set before the factory runs.
    attacker->ReplaceBattleFinalStatAD(42);
    art.NormalMeleeAtkHitEffects = {"hit"};
    attacker->AddBattleUnitArtInfo(&art);
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .x = 3});
    // The group comes first because the attack stores its id.
    BattleEntity* group = s.CreateAttackGroupEntity(attacker->id().Value, AttackSuspendFlag::None);
    EXPECT_EQ(group->timer().Value, 5.0f);
    BattleEntity* a = s.CreateMeleeAttackEntity(*attacker, *target, group->id().Value, 0.2f, 2, true);
    EXPECT_TRUE(a->isBattleMeleeAttack());
    EXPECT_EQ(a->battleAttackGroupEid().Value, group->id().Value);
    EXPECT_EQ(a->battleTimerPreAtkDelay().Value, 0.2f);
    EXPECT_TRUE(a->battleTimerPreAtkDelay().Activated);
    EXPECT_EQ(a->battleTargetInfo().Eid, target->id().Value);
    EXPECT_EQ(a->battleAttackDamageDivider().Value, 2);
    const auto& info = a->battleAttackerInfo();
    EXPECT_EQ(info.Eid, attacker->id().Value);
    EXPECT_EQ(info.WorldEid, -1);
    EXPECT_EQ(info.IncidentGroupIndex, -1);
    EXPECT_EQ(info.FinalAD, 42.0f);
    EXPECT_EQ(info.ADRate, 1.0f);
    EXPECT_EQ(info.LastPosition.x, 1.0f);
    EXPECT_THAT(a->battleAttackUnitHitEffect().CriEffectPrefabIDs, ElementsAre("hit")) << "no critical list: the hit list";
    // The component is absent, not empty, so a reader has to ask for it before using it.
    EXPECT_FALSE(a->hasBattleAttackHitSound()) << "no sound information";
}

TEST_F(AttackEntitiesTest, ProjectileKindsNeedAProjectileAndThrowsFlyFor0_7Seconds) {
    auto& s = Service();
    BattleEntity* attacker = MakeUnit();
    attacker->AddBattleUnitArtInfo(&art);
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy});
    // Without a projectile in the art these three factories return nullptr instead of an attack,
    // so callers have to test the result.
    EXPECT_EQ(s.CreateFollowFireAttackEntity(*attacker, *target, 0, 0, 1, true, ""), nullptr);
    EXPECT_EQ(s.CreateCurveFireAttackEntity(*attacker, *target, 0, 0, 1, true), nullptr);
    EXPECT_EQ(s.CreateDropFireAttackEntity(*attacker, *target, 0, 0, 1, true), nullptr);
    // Art settings are read-only once a body carries them: a unit with a projectile gets its own.
    Views::UnitArtInfo archer;
    archer.ProjectilesMore = {"arrow"};
    attacker->ReplaceBattleUnitArtInfo(&archer);
    BattleEntity* curve = s.CreateCurveFireAttackEntity(*attacker, *target, 0, 0, 1, true);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->battleCurveFireAttack().FlyingTime, 0.7f);
    EXPECT_EQ(curve->battleAsset().name, "arrow");
    // The caller names the projectile and a point here. There is no target entity, so the target
    // id is -1 and the attack is marked as a dummy; code that looks up the target has to cope with
    // finding none.
    BattleEntity* atPoint =
        s.CreateCurveFireAttackEntityWithCustomPositionAndProjectile(*attacker, Battle::Vector2{4, 0}, 0, 0, "rock", 1, true);
    EXPECT_EQ(atPoint->battleTargetInfo().Eid, -1);
    EXPECT_TRUE(atPoint->isBattleDummyAttack());
    // This factory takes neither a divider nor an activation flag: it sets the divider to 1,
    // starts the delay activated and stores a skill bonus of 0.
    BattleEntity* hill = s.CreateHILLStunAttack(*attacker, *target, 0, 0.5f, 2.0f);
    EXPECT_EQ(hill->battleAttackDamageDivider().Value, 1);
    EXPECT_TRUE(hill->battleTimerPreAtkDelay().Activated);
    EXPECT_EQ(hill->battleActiveSkillBonus().Value, 0.0f);
    // A draw spent on looks would shift the values that later battle decisions get from the
    // stream.
    EXPECT_TRUE(random.draws.empty()) << "projectile looks never use the battle's stream";
}

// The count is the duration over the interval, cut to a whole number: 1.0 / 0.3 = 3.33 gives 3.
// Splash i waits 0.1 + i x 0.3 seconds, so the last one has a delay of 0.7.
TEST_F(AttackEntitiesTest, AoeMakesTruncatedCountOfSplashesAtStepDelays) {
    auto& s = Service();
    BattleEntity* attacker = MakeUnit();
    const auto splashes = s.CreateAoeAttack(*attacker, 0, Battle::Vector2{2, 0}, 1.0f, 1.0f, 0.3f, 0.1f, 1);
    ASSERT_EQ(splashes.size(), 3u);
    EXPECT_FLOAT_EQ(splashes[0]->battleTimerPreAtkDelay().Value, 0.1f);
    EXPECT_FLOAT_EQ(splashes[1]->battleTimerPreAtkDelay().Value, 0.4f);
    EXPECT_FLOAT_EQ(splashes[2]->battleTimerPreAtkDelay().Value, 0.7f);
    // 0.2 / 0.3 = 0.67 is cut to 0, so a duration shorter than the interval gives an empty list.
    EXPECT_TRUE(s.CreateAoeAttack(*attacker, 0, {}, 1, 0.2f, 0.3f, 0, 1).empty());
    EXPECT_TRUE(s.CreateAoeAttack(*attacker, 0, {}, 1, 1.0f, 0.0f, 0, 1).empty()) << "an interval of 0 makes none";
}

TEST_F(AttackEntitiesTest, ActivationFollowsTheGroupBits) {
    auto& s = Service();
    BattleEntity* attacker = MakeUnit();
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy});
    BattleEntity* none = s.CreateAttackGroupEntity(attacker->id().Value, AttackSuspendFlag::None);
    BattleEntity* targetBit = s.CreateAttackGroupEntity(attacker->id().Value, AttackSuspendFlag::TargetNotInCombat);
    BattleEntity* disabledBit = s.CreateAttackGroupEntity(attacker->id().Value, AttackSuspendFlag::AttackerDisabled);
    // The three attacks differ in their group alone, so different answers below come from the
    // group's suspend flag.
    BattleEntity* a1 = s.CreateMeleeAttackEntity(*attacker, *target, none->id().Value, 0, 1, true);
    BattleEntity* a2 = s.CreateMeleeAttackEntity(*attacker, *target, targetBit->id().Value, 0, 1, true);
    BattleEntity* a3 = s.CreateMeleeAttackEntity(*attacker, *target, disabledBit->id().Value, 0, 1, true);
    // HP 0 is enough to put the target out of combat. No system runs before the checks, so
    // availability is worked out from the current state when it is asked for.
    target->ReplaceBattleCurHP(0);
    EXPECT_TRUE(s.IsAttackActivationAvail(*a1));
    EXPECT_FALSE(s.IsAttackActivationAvail(*a2)) << "its target died";
    EXPECT_TRUE(s.IsAttackActivationAvail(*a3));
    // A stun counts as the attacker being disabled, which turns a3 from available to unavailable.
    attacker->AddBattleUnitStatusStun(1);
    EXPECT_FALSE(s.IsAttackActivationAvail(*a3));
    // Destruction follows the same flag: a3 is marked because its group carries AttackerDisabled.
    // The attack a2 cannot activate either, but it is spared since its flag concerns the target.
    s.SetDestroyAttackEntityByCC(*attacker);
    EXPECT_TRUE(a3->isBattleDestroyed());
    EXPECT_FALSE(a1->isBattleDestroyed());
    EXPECT_FALSE(a2->isBattleDestroyed());
}

TEST_F(AttackEntitiesTest, LogicExtensionActivatesWaitingAttacksKeepingTheirDelay) {
    auto& s = Service();
    BattleEntity* attacker = MakeUnit();
    BattleEntity* target = MakeUnit({.team = TeamType::Enemy});
    BattleEntity* parent = s.CreateMeleeAttackEntity(*attacker, *target, 0, 0, 1, true);
    BattleEntity* chained = s.CreateMeleeAttackEntity(*attacker, *target, 0, 0.8f, 1, false);
    // The extension holds ids, so the chained attack has to exist first. 999 stands for an id
    // without an entity and comes before the real one: it is skipped and the rest of the list is
    // still activated.
    parent->AddBattleAttackLogicExtension(std::vector<std::int32_t>{999, chained->id().Value});
    s.ActivateAttackLogicExtension(*parent);
    EXPECT_TRUE(chained->battleTimerPreAtkDelay().Activated);
    EXPECT_EQ(chained->battleTimerPreAtkDelay().Value, 0.8f);
    BattleEntity* data = battle.CreateEntity();
    // Linked data entities go with their attack: destroying the parent marks them as destroyed
    // too.
    parent->AddBattleAttackBuffDataLink(std::vector<std::int32_t>{data->id().Value});
    s.DestoryAttackEntity(*parent);
    EXPECT_TRUE(parent->isBattleDestroyed());
    EXPECT_TRUE(data->isBattleDestroyed());
}

TEST_F(AttackEntitiesTest, CancelResetsTheAttackDelayUnlessDisabled) {
    auto& s = Service();
    BattleEntity* unit = MakeUnit();
    unit->AddBattleTimerUnitAtkDelay(0.7f);
    unit->AddBattleUnitStatusStun(1);
    // While the unit is stunned the cancel changes nothing: no animation command is added and the
    // delay stays at 0.7.
    s.CancelAttack(*unit);
    EXPECT_FALSE(unit->hasBattleEventUnitAnimCommand());
    EXPECT_EQ(unit->battleTimerUnitAtkDelay().Value, 0.7f);
    // With the stun gone the same call adds the animation command and clears the delay, so the
    // unit does not wait out the remaining 0.7.
    unit->RemoveBattleUnitStatusStun();
    s.CancelAttack(*unit);
    EXPECT_EQ(unit->battleEventUnitAnimCommand().Value, GameEnums::UnitAnimCommand::CancelAttack);
    EXPECT_EQ(unit->battleTimerUnitAtkDelay().Value, 0.0f);
}

}  // namespace
}  // namespace BattleTest
