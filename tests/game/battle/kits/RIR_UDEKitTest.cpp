// RIR_UDE: the two birds (their 12-unit line, the delivery within 0.3, only bird 0 striking) and
// the brush stroke with its two picks on the battle stream.
#include <cmath>

#include "FieldHeroKitFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/kits/RIR_UDEKit.h"

namespace BattleTest {
namespace {

using namespace Battle::Kits;
using Battle::Vector2;

// Checks the normal attack and the active skill of a hero whose hits are carried by moving
// entities. The attack system launches two birds and a second system watches them, turning the
// arrival of bird 0 into a pair of melee attacks and dropping bird 1 without a strike. The tests
// move the birds by hand, so each distance is exact. The skill instead makes penetrating strokes
// at once, one for show and the rest limited to or excluding a unit drawn from the battle's random
// stream.
class RIR_UDEKitTest : public FieldHeroKitFixture {
protected:
    std::vector<BattleEntity*> Birds() { return All(BattleMatcher::BattleFixedDestinationMissile()); }
};

TEST_F(RIR_UDEKitTest, BothBirdsFlyTwelveUnitsAlongTheLineThroughTheirAimPoints) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    BattleEntity* rir = MakeFighter("RIR_UDE", TeamType::User, 2.0f, foe);
    rir->ReplaceBattleFinalStatAtkRange(5.0f);
    Make<RIR_UDECombatStateAttackSystem>()->Execute();
    const auto birds = Birds();
    ASSERT_EQ(birds.size(), 2u);
    // The second bird aims 0.15 above the target, so its aim point is (4, 0.15) away from her,
    // about 4.003 units.
    const float len = std::sqrt(4.0f * 4.0f + 0.15f * 0.15f);
    // Bird 0 goes straight from x = 2 to 14. For bird 1 the rest of the 12 units, about 7.997, is
    // added beyond its aim point in the same direction, which ends near (13.99, 0.45).
    const Vector2 dest[] = {{14.0f, 0.0f}, {6.0f + 4.0f / len * (12.0f - len), 0.15f + 0.15f / len * (12.0f - len)}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& m = birds[i]->battleFixedDestinationMissile();
        EXPECT_FLOAT_EQ(m.DestPos.x, dest[i].x);
        EXPECT_FLOAT_EQ(m.DestPos.y, dest[i].y);
        EXPECT_EQ(m.FlyingTime, 2.0f);
        EXPECT_EQ(m.OwnerEid, rir->id().Value);
        EXPECT_EQ(birds[i]->position().Value, (Vector2{2.0f, 0.0f})) << "it waits where she stands";
        EXPECT_EQ(birds[i]->battleTimerPreAtkDelay().Value, 0.3f);
        // The delivery index starts at 0 while the number in the asset name starts at 1, so bird 0
        // shows N_MISSILE_1.
        EXPECT_EQ(birds[i]->battleUnitRIR_UDENormalAttackDeliver().Index, static_cast<int>(i));
        EXPECT_EQ(birds[i]->battleUnitRIR_UDENormalAttackDeliver().CheckRadius, 0.3f);
        EXPECT_EQ(birds[i]->battleUnitRIR_UDENormalAttackDeliver().TargetEid, foe->id().Value);
        EXPECT_EQ(birds[i]->battleAsset().name, "RIR_UDE/RIR_UDE_CLASSIC/N_MISSILE_" + std::to_string(i + 1));
    }
    EXPECT_EQ(rir->battleEventUnitAnimCommand().Value, GameEnums::UnitAnimCommand::BeginAttack);
}

TEST_F(RIR_UDEKitTest, OnlyBirdZeroStrikesOnceWithinThreeTenthsOfATargetInCombat) {
    BattleEntity* foe = MakeHero("MONSTER", TeamType::Enemy, 6.0f);
    BattleEntity* rir = MakeFighter("RIR_UDE", TeamType::User, 2.0f, foe);
    rir->ReplaceBattleFinalStatAtkRange(5.0f);
    // This runs once to make the birds. No system moves them afterwards, so their positions change
    // only where the test sets them.
    Make<RIR_UDECombatStateAttackSystem>()->Execute();
    auto deliver = Make<RIR_UDENormalAttackDeliverSystem>();
    const auto birds = Birds();
    auto strikes = [&] {
        std::size_t n = 0;
        // Only melee attacks count as strikes. The birds are her work as well and must not be
        // mistaken for hits.
        for (BattleEntity* a : AttacksOf(*rir)) n += a->isBattleMeleeAttack() ? 1 : 0;
        return n;
    };
    deliver->Execute();  // both wait at her x, 4 away
    EXPECT_EQ(strikes(), 0u);

    // At 5.75 the bird is 0.25 from the target, inside the 0.3 radius. Its delivery component
    // goes, so it is not checked again, but no attack follows.
    birds[1]->ReplacePosition(Vector2{5.75f, 0.0f});  // bird 1 passes first: it is only seen
    deliver->Execute();
    EXPECT_FALSE(birds[1]->hasBattleUnitRIR_UDENormalAttackDeliver());
    EXPECT_EQ(strikes(), 0u);

    foe->isBattleUnitStateCombat(false);
    // Bird 0 is in reach at 0.29, yet the target is out of combat. The delivery component stays,
    // so the bird can still strike once the target is back.
    birds[0]->ReplacePosition(Vector2{5.71f, 0.0f});
    deliver->Execute();
    EXPECT_TRUE(birds[0]->hasBattleUnitRIR_UDENormalAttackDeliver()) << "a target out of combat takes nothing";
    foe->isBattleUnitStateCombat(true);
    // The target is valid again but the bird is 0.31 away, just outside the radius, so the
    // distance alone holds the strike back.
    birds[0]->ReplacePosition(Vector2{5.69f, 0.0f});
    deliver->Execute();
    EXPECT_TRUE(birds[0]->hasBattleUnitRIR_UDENormalAttackDeliver()) << "0.31 away";
    birds[0]->ReplacePosition(Vector2{5.71f, 0.0f});
    deliver->Execute();
    EXPECT_FALSE(birds[0]->hasBattleUnitRIR_UDENormalAttackDeliver());
    // The extra run would show a repeated strike. Removing the component on delivery is what
    // limits the bird to one.
    deliver->Execute();
    std::vector<BattleEntity*> made;
    for (BattleEntity* a : AttacksOf(*rir)) {
        if (a->isBattleMeleeAttack()) made.push_back(a);
    }
    ASSERT_EQ(made.size(), 2u) << "one delivery";
    BattleEntity* letter = made[0];
    BattleEntity* blow = made[1];
    // The first attack of the pair comes at once and does no damage, only the hit effects. The
    // blow that counts follows 0.5 s later in the same group.
    EXPECT_EQ(letter->battleTimerPreAtkDelay().Value, 0.0f);
    EXPECT_TRUE(letter->battleNoDamageAttack().ShowHitEffect);
    EXPECT_EQ(letter->battleAttackUnitHitEffect().HitEffectPrefabIDs,
              (std::vector<std::string>{"RIR_UDE/RIR_UDE_CLASSIC/BUFF_EFF_1", "RIR_UDE/RIR_UDE_CLASSIC/BUFF_EFF_2"}));
    EXPECT_EQ(blow->battleTimerPreAtkDelay().Value, 0.5f);
    EXPECT_FALSE(blow->hasBattleNoDamageAttack());
    EXPECT_TRUE(blow->isBattleNormalAttack() && blow->isBattleMainAttack());
    EXPECT_EQ(blow->battleAttackUnitHitEffect().HitEffectType, Battle::UnitHitEffectType::UnitPos);
    EXPECT_EQ(blow->battleTargetInfo().Eid, foe->id().Value);
    const auto* group = Env().Entity(blow->battleAttackGroupEid().Value);
    EXPECT_EQ(group->battleAttackGroup().AttackSuspendFlag, Battle::AttackSuspendFlag::None);
    EXPECT_EQ(letter->battleAttackGroupEid().Value, blow->battleAttackGroupEid().Value);
}

TEST_F(RIR_UDEKitTest, TheStrokeStartsBehindHerRunsByTeamAndPicksAnAllyThenAnEnemy) {
    struct Case {
        TeamType team;
        GameEnums::DirX face;
        // She stands at x = 2 and the stroke begins 3 units behind her: at -1 when she faces
        // right, at 5 when she faces left.
        float startX;
        // The sign follows the team and not the facing. In the second case she faces left and the
        // stroke still moves at +6.
        float speed;
    };
    for (const Case c : {Case{TeamType::User, GameEnums::DirX::Right, -1.0f, 6.0f},
                         Case{TeamType::User, GameEnums::DirX::Left, 5.0f, 6.0f},
                         Case{TeamType::Enemy, GameEnums::DirX::Left, 5.0f, -6.0f}}) {
        const TeamType other = c.team == TeamType::User ? TeamType::Enemy : TeamType::User;
        BattleEntity* rir = MakeHero("RIR_UDE", c.team, 2.0f);
        rir->ReplaceBattleFaceDir(c.face);
        BattleEntity* friend1 = MakeHero("MONSTER", c.team, 0.0f);
        friend1->isBattleUnitStateCombat(false);  // whatever its state
        BattleEntity* foe1 = MakeHero("MONSTER", other, 4.0f);
        BattleEntity* foe2 = MakeHero("MONSTER", other, 5.0f);
        random.Clear();
        // Each pool holds two units, so 0.6 * 2 = 1.2 and 0.9 * 2 = 1.8 both give index 1. She is
        // the first in the ally pool, which makes friend1 the second.
        random.Script({0.6f, 0.9f});  // the second ally, the second foe
        Cast<ActiveSkillSystem_RIR_UDE>(*rir, *foe1);
        EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,2)"}));
        const auto strokes = AttacksOf(*rir);
        // The first stroke starts without delay and has no action. The four that act come 1 s
        // later, a pair for allies and then a pair for enemies.
        ASSERT_EQ(strokes.size(), 5u);
        for (BattleEntity* s : strokes) {
            EXPECT_FLOAT_EQ(s->position().Value.x, c.startX);
            EXPECT_EQ(s->battlePeneAttackDistance().Speed, c.speed);
            EXPECT_EQ(s->battlePeneAttackDistance().Distance, 6.0f);
            EXPECT_TRUE(s->hasBattleNoDamageAttack());
        }
        EXPECT_EQ(strokes[0]->battleTimerPreAtkDelay().Value, 0.0f);
        EXPECT_FALSE(strokes[0]->hasBattleAttackActionID());
        const std::string actions[] = {"ACT_SPLASH", "ACT_PENE", "ACT_PICK2", "ACT_SELF_FIRST"};
        for (std::size_t i = 1; i < 5; ++i) {
            EXPECT_EQ(strokes[i]->battleTimerPreAtkDelay().Value, 1.0f);
            EXPECT_EQ(strokes[i]->battleAttackActionID().Value, actions[i - 1]);
        }
        // The two strokes of a pair split the team between them: one reaches only the drawn unit,
        // the other everyone except that unit, so nobody receives both actions.
        EXPECT_EQ(strokes[1]->battlePenetrationAttackOnlyForUnitEids().List, (std::vector<int>{friend1->id().Value}));
        EXPECT_EQ(strokes[2]->battlePenetrationAttackExcludeUnitEids().List, (std::vector<int>{friend1->id().Value}));
        EXPECT_EQ(strokes[1]->battleNonTargetAttackEffectType().Value, GameEnums::EffectTarget::ALLY);
        EXPECT_FALSE(strokes[1]->battleNoDamageAttack().ShowHitEffect);
        EXPECT_EQ(strokes[3]->battlePenetrationAttackOnlyForUnitEids().List, (std::vector<int>{foe2->id().Value}));
        EXPECT_EQ(strokes[4]->battlePenetrationAttackExcludeUnitEids().List, (std::vector<int>{foe2->id().Value}));
        EXPECT_TRUE(strokes[4]->battleNoDamageAttack().ShowHitEffect);
        EXPECT_EQ(strokes[4]->battleAttackUnitHitEffect().HitEffectPrefabIDs,
                  (std::vector<std::string>{"RIR_UDE/RIR_UDE_CLASSIC/DEBUFF_EFF"}));
        // Units left over from one case would enlarge the pools of the next, and its draws would
        // no longer be Int(0,2).
        for (BattleEntity* u : {rir, friend1, foe1, foe2}) u->Destroy();
    }
}

TEST_F(RIR_UDEKitTest, WithNoEnemyOnTheFieldTheStrokeMakesNoEnemyPickAndOnlyItsAllyParts) {
    BattleEntity* rir = MakeHero("RIR_UDE", TeamType::User, 2.0f);
    // With no enemy on the field she is her own target, which is enough to set the cast off.
    Cast<ActiveSkillSystem_RIR_UDE>(*rir, *rir);
    // A pool of one is still drawn from, so the random stream advances by one call, and the pick
    // can only be herself. The missing enemy pick makes no call.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,1)"}));
    const auto strokes = AttacksOf(*rir);
    // The opening stroke and the ally pair remain. The enemy pair is left out altogether.
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[1]->battlePenetrationAttackOnlyForUnitEids().List, (std::vector<int>{rir->id().Value}));
}

}  // namespace
}  // namespace BattleTest
