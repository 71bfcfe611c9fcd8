// The KING_SKULL, KING_SLIME and giant/bird/event boss skills: what each cast makes, the
// evolved skull's charge legs and the meteors' draws on the battle stream.
#include "MonsterCastFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/monsters/BossSkullSlime.h"
#include "game/battle/monsters/EventBossSkills.h"

namespace BattleTest {
namespace {

using namespace Battle::Monsters;
using GameEnums::DirX;

// Adds the scene for the charge tests: spawners that set the charge distance and a ready-made
// evolved skull. The other tests use only the inherited helpers.
class BossSkillsTest : public MonsterCastFixture {
protected:
    // The charge distance depends on where the two spawners stand. At -10 and 10 they are 20 apart
    // and the charge covers 18, so half the distance, which decides the turn, is 9.
    void Spawners(float userX, float enemyX) {
        for (auto [team, x] : {std::pair{TeamType::User, userX}, std::pair{TeamType::Enemy, enemyX}}) {
            BattleEntity* s = battle.CreateEntity();
            s->AddBattleUnitSpawner(1.0f);
            s->AddBattleTeam(team);
            s->AddPosition(Battle::Vector2{x, 0});
        }
    }
    // Builds a skull in the state the charge needs, with its family flag, face, move rate and a
    // speed of 0. Frame counts turn into seconds at 30 per second: 15 become 0.5 s, 6 + 9 become
    // 0.5 s and 12 become 0.4 s.
    BattleEntity* Skull2(float x, DirX face) {
        BattleEntity* skull = MakeMob("KING_SKULL_2_EVOL", TeamType::Enemy, x);
        skull->isBattleUnitFamilyKING_SKULL_2_EVOL(true);
        skull->ReplaceBattleFaceDir(face);
        skull->AddBattleUnitMoveSpeedRate(1.0f);
        skull->AddSpeed(0.0f);
        // The charge lasts 15 frames, the pause 6 + 9 frames, the fourth skill event is at 12.
        SetTiming(*skull, {{"pene_atk_duration", 15}, {"first_atk_post_delay", 6}, {"second_atk_pre_delay", 9}},
                  {30, 30, 30, 12, 30, 30});
        return skull;
    }
};

TEST_F(BossSkillsTest, KingSkullSplashesAroundItselfOrOnItsTargetWithTheTargetInside) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 3);
    BattleEntity* skull = MakeMob("KING_SKULL", TeamType::Enemy, 6);
    auto member = Member(Make_KING_SKULL(Step()));
    Fire(*skull, *hero);
    member->Execute();
    Spend();
    // The last argument picks the second skill, so one unit shows both: the first splash is
    // centred on the skull at 6, this one on the hero at 3.
    Fire(*skull, *hero, true);
    member->Execute();
    const auto attacks = AttacksOf(*skull);
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_FLOAT_EQ(Radius(attacks[0]), 3.0f);
    EXPECT_FLOAT_EQ(Service().GetSplashTargetPos(*attacks[0]).x, 6.0f);
    EXPECT_FLOAT_EQ(Bonus(attacks[0]), 1.5f);
    EXPECT_EQ(Action(attacks[0]), "ACT_A");
    EXPECT_FLOAT_EQ(Radius(attacks[1]), 1.5f);
    EXPECT_FLOAT_EQ(Service().GetSplashTargetPos(*attacks[1]).x, 3.0f);
    EXPECT_FALSE(attacks[1]->isBattleSplashExcludeTarget());
    EXPECT_FLOAT_EQ(Bonus(attacks[1]), 2.2f);
    EXPECT_EQ(Action(attacks[1]), "ACT_B");
}

TEST_F(BossSkillsTest, TheEvolvedSkullChargesAcrossTheFieldAndBackCarryingEachLegsOvershoot) {
    Spawners(-10.0f, 10.0f);  // the charge covers 18
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, -4);
    BattleEntity* skull = Skull2(4.0f, DirX::Left);
    auto member = Member(Make_KING_SKULL_2_EVOL(Step()));
    // The member only starts the charge, and this system carries the sequence on: index 0 is the
    // first leg, 1 the pause, 2 the return leg. The test writes the leftover durations itself
    // instead of letting time pass.
    Battle::Monsters::KING_SKULL_2_EVOL_SkillAttackSequenceSystem legs(Step());
    legs.Activate();
    Fire(*skull, *hero);
    member->Execute();
    ASSERT_EQ(AttacksOf(*skull).size(), 1u);
    BattleEntity* hitbox = AttacksOf(*skull)[0];
    EXPECT_FLOAT_EQ(Bonus(hitbox), 1.2f);
    EXPECT_EQ(Action(hitbox), "ACT_A");
    EXPECT_FALSE(hitbox->isBattleMainAttack());
    EXPECT_EQ(skull->battleUnitAttackSequence().Index, 0);
    EXPECT_FLOAT_EQ(skull->battleUnitAttackSequence().Duration, 0.5f);
    EXPECT_TRUE(skull->isBattleDisableSteering());
    // Negative speed is motion to the left: 4 - 18 = -14.
    EXPECT_LT(skull->speed().Value, 0.0f) << "towards x -14";

    // The first leg ran out 0.01 s late: the pause is that much shorter than its two events.
    skull->ReplaceBattleUnitAttackSequence(0, -0.01f, true);
    legs.Execute();
    EXPECT_EQ(skull->battleUnitAttackSequence().Index, 1);
    // The pause is 6 + 9 frames, or 0.5 s, and the 0.01 s of lateness comes off it, leaving 0.49
    // s. Without this carry the lateness of each leg would add up and the charge would depend on
    // the step length.
    EXPECT_NEAR(skull->battleUnitAttackSequence().Duration, 0.5f - 0.01f, 1e-6f);
    EXPECT_FALSE(skull->isBattleDisableSteering());
    EXPECT_FLOAT_EQ(skull->speed().Value, 0.0f);

    // Standing at -14 after the charge (below half the distance): it turns Right for the return.
    skull->ReplacePosition(Battle::Vector2{-14.0f, 0.0f});
    // Nothing in this test moves the skull by its speed, which is why its place after the leg is
    // set by hand.
    skull->ReplaceBattleUnitAttackSequence(1, -0.02f, true);
    legs.Execute();
    EXPECT_EQ(skull->battleFaceDir().Value, DirX::Right);
    EXPECT_EQ(skull->battleUnitAttackSequence().Index, 2);
    // The 0.5 s charge plus 12 frames, 0.4 s, minus the 0.02 s of lateness gives 0.88 s.
    EXPECT_NEAR(skull->battleUnitAttackSequence().Duration, 0.5f + 0.4f - 0.02f, 1e-6f);
    EXPECT_GT(skull->speed().Value, 0.0f);
    ASSERT_EQ(AttacksOf(*skull).size(), 2u) << "a fresh hitbox from the game-data row";
    EXPECT_FLOAT_EQ(Bonus(AttacksOf(*skull)[1]), 1.2f);

    // A leftover of exactly 0 counts as run out too. No leg follows index 2, so the skull just
    // stops and may steer again.
    skull->ReplaceBattleUnitAttackSequence(2, 0.0f, true);
    legs.Execute();
    EXPECT_FALSE(skull->isBattleDisableSteering());
    EXPECT_FLOAT_EQ(skull->speed().Value, 0.0f);
    EXPECT_EQ(skull->battleUnitAttackSequence().Index, 2) << "the sequence stays, run out";
}

// The rule compares x itself with 9, not the path covered. 12 and 9.1 lie above it and give Left;
// 9.0 is not above it and gives Right, so the boundary belongs to Right.
TEST_F(BossSkillsTest, TheReturnChargeTurnsByHalfTheDistanceAsAnAbsoluteX) {
    Spawners(-10.0f, 10.0f);
    MakeMob("ORC_11", TeamType::User, -4);
    struct Case { float x; DirX face; };
    for (const Case c : {Case{12.0f, DirX::Left}, Case{9.1f, DirX::Left}, Case{9.0f, DirX::Right}}) {
        SCOPED_TRACE(c.x);
        // Facing Right at the start makes Left a real turn. The turn from Left to Right is covered
        // by the charge test above.
        BattleEntity* skull = Skull2(c.x, DirX::Right);
        Battle::Monsters::KING_SKULL_2_EVOL_SkillAttackSequenceSystem legs(Step());
        legs.Activate();
        skull->ReplaceBattleUnitAttackSequence(1, 0.0f, true);
        legs.Execute();
        EXPECT_EQ(skull->battleFaceDir().Value, c.face);
        // Each case has its own skull and its own system. Removing the skull keeps the next case
        // from meeting two of them.
        skull->Destroy();
    }
}

TEST_F(BossSkillsTest, KingSlimeDropsCeilCountMeteorsAtHalfASecondPlusAQuarterEachTwoDrawsApiece) {
    BattleEntity* a = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* b = MakeMob("ORC_11", TeamType::User, 3);
    BattleEntity* slime = MakeMob("KING_SLIME", TeamType::Enemy, 8);
    auto member = Member(Make_KING_SLIME(Step()));
    Fire(*slime, *a);
    // Dropping earlier draws makes the call list below hold the draws of this cast alone.
    random.Clear();
    // Each meteor uses two values, first for its target, then for its effect. A value times the
    // range, rounded down, gives the index: 0.9 of 2 is 1, hero b; 0.0 of 5 is 0, METEOR_1; 0.1 of
    // 2 is 0, hero a; 0.99 of 5 is 4, METEOR_5.
    random.Script({0.9f, 0.0f, 0.1f, 0.5f, 0.9f, 0.99f});
    member->Execute();
    const auto meteors = AttacksOf(*slime);
    ASSERT_EQ(meteors.size(), 3u) << "valueC 2.5 rounds up";
    // Meteor i lands at 0.5 + 0.25 * i seconds.
    const float lands[] = {0.5f, 0.75f, 1.0f};
    const BattleEntity* on[] = {b, a, b};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Delay(meteors[i]), lands[i]);
        EXPECT_EQ(meteors[i]->battleTargetInfo().Eid, on[i]->id().Value);
        EXPECT_EQ(meteors[i]->battleAttackGroupEid().Value, -1);
        EXPECT_FLOAT_EQ(Bonus(meteors[i]), 0.8f);
    }
    // Both the order and the ranges are fixed: a draw added, dropped or moved would change what
    // every later draw on the stream returns.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,2)", "Int(0,5)", "Int(0,2)", "Int(0,5)", "Int(0,2)", "Int(0,5)"}));
    const auto views = All(BattleMatcher::BattleViewEffectData());
    ASSERT_EQ(views.size(), 3u);
    // Each effect starts half a second before its meteor lands, for example at 0.25 for the one
    // landing at 0.75.
    const float starts[] = {0.0f, 0.25f, 0.5f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(views[i]->battleViewEffectData().Delay, starts[i]);
    EXPECT_EQ(views[0]->battleViewEffectData().Data->prefabID, "KING_SLIME/KING_SLIME_V/METEOR_1");
    EXPECT_EQ(views[2]->battleViewEffectData().Data->prefabID, "KING_SLIME/KING_SLIME_V/METEOR_5");
    // The second meteor picked a, who stands at 2, so the effect is placed at the target and not
    // at the slime on 8.
    EXPECT_FLOAT_EQ(views[1]->battleViewEffectData().Data->pos.x, 2.0f);
}

TEST_F(BossSkillsTest, KingSlimeWithoutAnyEnemyLosesTheRestOfItsBatchAndItsMissileTakesMaxHP) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* slime = MakeMob("KING_SLIME", TeamType::Enemy, 8);
    BattleEntity* other = MakeMob("KING_SLIME", TeamType::Enemy, 9);
    auto member = Member(Make_KING_SLIME(Step()));
    hero->ReplaceBattleUnitStatusNontargetable(5.0f);  // the target is in combat but no candidate
    Fire(*slime, *hero);
    // Both triggers wait for the single Execute() below. The first slime's meteor skill finds no
    // candidate, and that ends the run before this slime's missile skill is reached.
    Fire(*other, *hero, true);
    member->Execute();
    EXPECT_TRUE(AttacksOf(*slime).empty());
    EXPECT_TRUE(AttacksOf(*other).empty()) << "the later trigger of the batch is lost";
    Spend();

    hero->RemoveBattleUnitStatusNontargetable();
    // The same cast by the same slime, now in a batch of its own and with the hero targetable
    // again, does make its missile.
    Fire(*other, *hero, true);
    member->Execute();
    const auto missiles = AttacksOf(*other);
    ASSERT_EQ(missiles.size(), 1u);
    // The ordinary skill bonus is 0, so the missile's strength lies in the 12 percent share of max
    // HP.
    EXPECT_FLOAT_EQ(Bonus(missiles[0]), 0.0f);
    EXPECT_FLOAT_EQ(missiles[0]->battleAttackMaxHPProportionDmg().ProportionPct, 12.0f);
    EXPECT_TRUE(missiles[0]->isBattleMainAttack());
}

TEST_F(BossSkillsTest, Giant4HealsItsSideFromItsStatsOnceAndDebuffsTheOtherSide) {
    BattleEntity* giant = MakeMob("GIANT_4", TeamType::Enemy, 8);
    BattleEntity* ally = MakeMob("ORC_11", TeamType::Enemy, 9);
    ally->ReplaceBattleUnitStatusNontargetable(3.0f);  // still healed
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    // Set before the cast, because the heal amount is worked out from the caster's stats. The
    // giant and its ally get the same 30.
    giant->ReplaceBattleFinalStatAD(200.0f);
    auto member = Member(Make_GIANT_4(Step()));
    Fire(*giant, *hero);
    member->Execute();
    EXPECT_FLOAT_EQ(giant->battleUnitLEONIDASTimerStatueDuration().Value, 10.0f);
    const auto heals = All(BattleMatcher::BattleProxyHeal());
    ASSERT_EQ(heals.size(), 2u);
    for (BattleEntity* h : heals) EXPECT_EQ(h->battleProxyHeal().Heal, 30);
    EXPECT_EQ(heals[0]->battleProxyHeal().TargetEID, giant->id().Value);
    EXPECT_EQ(heals[1]->battleProxyHeal().TargetEID, ally->id().Value);
    std::size_t onHero = 0;
    // Counts only the entries aimed at the hero, so buffs that the cast gives to other units do
    // not disturb the check.
    for (const auto& b : buffs) onHero += b.target == hero ? 1u : 0u;
    EXPECT_EQ(onHero, 1u) << "the enemy part of the set reaches the hero";
}

TEST_F(BossSkillsTest, Hades1AndClayDollUseTheirNumbersAsTheirRowsSay) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* hades = MakeMob("HADES_1", TeamType::Enemy, 8);
    // 12 frames at 30 per second are the 0.4 s expected as the delay of the first cast's attack.
    SetTiming(*hades, {{"skill_2_atk", 12}});
    auto hadesMember = Member(Make_HADES_1(Step()));
    Fire(*hades, *hero);
    hadesMember->Execute();
    Spend();
    Fire(*hades, *hero, true);
    hadesMember->Execute();
    auto attacks = AttacksOf(*hades);
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_FLOAT_EQ(Radius(attacks[0]), 3.5f);
    EXPECT_FLOAT_EQ(Delay(attacks[0]), 0.4f);
    EXPECT_FLOAT_EQ(Bonus(attacks[1]), 3.5f);
    EXPECT_FLOAT_EQ(attacks[1]->battleAttackVamp().ADPct, 100.0f);

    BattleEntity* clay = MakeMob("CLAY_DOLL_4_EVOL", TeamType::Enemy, 7);
    auto clayMember = Member(Make_CLAY_DOLL_4_EVOL(Step()));
    Fire(*clay, *hero, true);
    clayMember->Execute();
    attacks = AttacksOf(*clay);
    ASSERT_EQ(attacks.size(), 8u);
    // The hits come 4 frames apart, at 0, 4/30, 8/30 and so on up to 28/30 s. Each has the full
    // 1.6 bonus and a divider of 8, so together they share out one blow, and only the first is the
    // main attack.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(Delay(attacks[i]), static_cast<float>(i) * 4.0f / 30.0f);
        EXPECT_EQ(attacks[i]->battleAttackDamageDivider().Value, 8);
        EXPECT_EQ(attacks[i]->isBattleMainAttack(), i == 0);
        EXPECT_FLOAT_EQ(Bonus(attacks[i]), 1.6f);
        EXPECT_EQ(attacks[i]->battleAttackUnitHitEffect().CriEffectPrefabIDs,
                  (std::vector<std::string>{"damage_001", "damage_002"}))
            << "a critical hit shows the plain effects";
    }
}

}  // namespace
}  // namespace BattleTest
