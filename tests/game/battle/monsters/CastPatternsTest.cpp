// The beast, golem and nightmare members that share a cast: one table of members per cast
// (guard, numbers, effects), the healers' pick and draws, and the members with casts of their own.
#include "MonsterCastFixture.h"
#include "../kits/FakeViewConstants.h"
#include "game/battle/monsters/EventBossSkills.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/monsters/GolemSmallSkills.h"
#include "game/battle/monsters/HealBeastSkills.h"
#include "game/battle/monsters/MonsterBases.h"
#include "game/battle/monsters/NightmareSkills.h"
#include "game/battle/systems/ActiveSkillSystems.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/BattleEntityIndices.h"

namespace BattleTest {
namespace {

using namespace Battle::Monsters;
using Maker = std::unique_ptr<Ecs::ISystem> (*)(Battle::Systems::StepContext&, std::string_view);
using UHT = Battle::UnitHitEffectType;

// Runs monster skill systems against a small fixture battle and checks what the cast leaves
// behind: attack entities, heals, random draws and view effects. A test places a caster and a
// target, builds the skill system through its Make_ function, queues a trigger with Fire, and
// calls Execute by hand, so state can be changed between trigger and cast. The system is built
// before Fire in these tests. The shared random recorder is cleared after Fire where draws are
// counted, which leaves the draws of Execute alone in the record.
class CastPatternsTest : public MonsterCastFixture {
protected:
    /// One cast of the kind on a hero at x 2 (the member standing at x 6).
    std::vector<BattleEntity*> CastOnce(const char* kind, Maker make, bool second = false) {
        BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
        BattleEntity* mob = MakeMob(kind, TeamType::Enemy, 6);
        caster = mob;
        // The system is a local and ends with this call, while the returned attack entities stay
        // in the battle. Tests that read records owned by the system must keep it alive
        // themselves, as CastKept does.
        auto member = Member(make(Step(), {}));
        // The flag is handed to Fire and selects the second skill; the GOLEM_3_EVOL splash test is
        // the one that sets it.
        Fire(*mob, *hero, second);
        member->Execute();
        return AttacksOf(*mob);
    }
    BattleEntity* caster = nullptr;
};

TEST_F(CastPatternsTest, StrikeMembersHitTheTargetOnceWithTheirBonusActionLifeStealAndPlacement) {
    struct Row {
        const char* kind;
        Maker make;
        float bonus;
        const char* action;
        float vamp;  // 0: none
        bool noDamage;
        UHT placement;
    };
    // A zero bonus and the no-damage marker are separate facts: ORC_12 has bonus 0 without the
    // marker, while WILL_O_WISP_7 and BOOK_003 have both. Keep the two columns independent when
    // adding a row.
    const Row rows[] = {
        {"ORC_11", &Make_ORC_11, 1.3f, "ACT_A", 0, false, UHT::BoundingBox},
        {"ORC_12", &Make_ORC_12, 0.0f, "ACT_A", 0, false, UHT::BoundingBox},
        {"SKELETON_12", &Make_SKELETON_12, 1.1f, "", 30, false, UHT::BoundingBox},
        {"NM_HARRY", &Make_NM_HARRY, 1.4f, "", 100, false, UHT::BoundingBox},
        {"WILL_O_WISP_7", &Make_WILL_O_WISP_7, 0.0f, "ACT_A", 0, true, UHT::UnitPos},
        {"BOOK_003", &Make_BOOK_003, 0.0f, "ACT_A", 0, true, UHT::BoundingBox},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const auto hits = CastOnce(r.kind, r.make);
        // ASSERT leaves the test at once, so hits[0] below is never read from an empty list. It
        // also means that the rows after a failing one do not run.
        ASSERT_EQ(hits.size(), 1u);
        const BattleEntity* hit = hits[0];
        EXPECT_TRUE(hit->isBattleMeleeAttack());
        EXPECT_FLOAT_EQ(Delay(hit), 0.0f);
        EXPECT_FLOAT_EQ(Bonus(hit), r.bonus);
        EXPECT_EQ(Action(hit), r.action);
        EXPECT_TRUE(hit->isBattleMainAttack());
        // A vamp of 0 in the table means the component is absent, not present with value 0, so the
        // amount is read only for the rows that have it.
        EXPECT_EQ(hit->hasBattleAttackVamp(), r.vamp > 0);
        if (r.vamp > 0) {
            EXPECT_FLOAT_EQ(hit->battleAttackVamp().APPct, r.vamp);
        }
        EXPECT_EQ(hit->hasBattleNoDamageAttack(), r.noDamage);
        EXPECT_EQ(hit->battleAttackUnitHitEffect().HitEffectType, r.placement);
        // The expected prefab path is built from the kind: ORC_11 gives "ORC_11/ORC_11_V/HIT_EFF".
        EXPECT_EQ(hit->battleAttackUnitHitEffect().HitEffectPrefabIDs,
                  std::vector<std::string>{std::string(r.kind) + "/" + r.kind + "_V/HIT_EFF"});
    }
}

// A needless draw would shift the values that later users of the same stream receive, so a cast
// with nothing to choose must leave the stream untouched.
TEST_F(CastPatternsTest, MembersWithoutChoicesTakeNoDrawFromTheBattleStream) {
    struct Row {
        const char* kind;
        Maker make;
    };
    const Row rows[] = {{"ORC_11", &Make_ORC_11},       {"GOBLIN_14", &Make_GOBLIN_14}, {"SLIME_12", &Make_SLIME_12},
                        {"NM_ANDREW", &Make_NM_ANDREW}, {"NM_LUKE", &Make_NM_LUKE},     {"DICE_2", &Make_DICE_2},
                        {"GOLEM_3_EVOL", &Make_GOLEM_3_EVOL}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        // Units of earlier rows stay on the field here. The checks hold because AttacksOf is asked
        // about this row's own caster.
        BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
        BattleEntity* mob = MakeMob(r.kind, TeamType::Enemy, 6);
        auto member = Member(r.make(Step(), {}));
        Fire(*mob, *hero);
        // Cleared after setup and Fire, so that the record below holds the draws of Execute and
        // nothing earlier.
        random.Clear();
        member->Execute();
        // Without this check a cast that did nothing at all would also pass the no-draw test.
        EXPECT_FALSE(AttacksOf(*mob).empty());
        EXPECT_TRUE(random.draws.empty());
    }
}

TEST_F(CastPatternsTest, AStrikeOnATargetThatLeftCombatIsSpentWithoutEffect) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* orc = MakeMob("ORC_11", TeamType::Enemy, 6);
    auto member = Member(Make_ORC_11(Step()));
    BattleEntity* trigger = Fire(*orc, *hero);
    // The target leaves combat after the trigger exists but before the system runs, so the guard
    // has to be evaluated at cast time and not when the trigger is made.
    hero->isBattleUnitStateCombat(false);
    member->Execute();
    // The trigger must be used up even though no attack came of it. It is marked destroyed and can
    // still be read at this point.
    EXPECT_TRUE(trigger->isBattleDestroyed());
    EXPECT_TRUE(AttacksOf(*orc).empty());
}

TEST_F(CastPatternsTest, SplashAndArealMembersCentreOnTheOwnerWithTheirRadiusDelayAndGroup) {
    struct Row {
        const char* kind;
        Maker make;
        float radius, delay, bonus;
        const char* action;
        Battle::AttackSuspendFlag flags;
    };
    using F = Battle::AttackSuspendFlag;
    const Row rows[] = {
        {"GOBLIN_14", &Make_GOBLIN_14, 2.0f, 0.0f, 1.25f, "ACT_A", F::None},
        {"NM_FLAVIA", &Make_NM_FLAVIA, 2.5f, 0.7f, 1.75f, "", F::AttackerNotInCombat | F::AttackerDisabled},
        {"DICE_2", &Make_DICE_2, 2.0f, 0.0f, 1.0f, "", F::None},
        {"SLIME_12", &Make_SLIME_12, 2.5f, 0.0f, 1.0f, "ACT_A", F::None},
        {"ZOMBIE_11", &Make_ZOMBIE_11, 100.0f, 0.0f, 1.0f, "ACT_A", F::None},
        {"GOBLIN_16", &Make_GOBLIN_16, 3.0f, 0.2f, 1.0f, "ACT_A", F::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
        BattleEntity* mob = MakeMob(r.kind, TeamType::Enemy, 6);
        // The second list entry shortens GOBLIN_16's event frame: (18 - 12) / 30 = 0.2 seconds,
        // the delay in its row. The same timing is set for the other rows, whose expected delays
        // do not come from this event.
        SetTiming(*mob, {{"goblin_16_atkEff2_start", 18}}, {30, 12, 30, 30, 30, 30});
        auto member = Member(r.make(Step(), {}));
        Fire(*mob, *hero);
        member->Execute();
        const auto made = AttacksOf(*mob);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FLOAT_EQ(Radius(made[0]), r.radius);
        EXPECT_NEAR(Delay(made[0]), r.delay, 1e-6f);
        EXPECT_FLOAT_EQ(Bonus(made[0]), r.bonus);
        EXPECT_EQ(Action(made[0]), r.action);
        // Target and owner stand at different places, x 2 and x 6, so a centre of 6 proves that
        // the splash is placed on the owner.
        EXPECT_FLOAT_EQ(Service().GetSplashTargetPos(*made[0]).x, 6.0f);
        // The suspend flags sit on a separate group entity that the attack names by id, so the
        // group has to be looked up and checked for null before its flags are read.
        BattleEntity* group = Step().Entity(made[0]->battleAttackGroupEid().Value);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->battleAttackGroup().AttackSuspendFlag, r.flags);
    }
}

TEST_F(CastPatternsTest, DiceSetsTheSkillCooldownOfWhatItHitsBackToFullButSparesBosses) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 5);
    BattleEntity* boss = MakeUnit({.team = TeamType::User, .x = 5.5f, .gdUnit = "BOSS"});
    // Both units start with 2 seconds left of a full cooldown of 12, so a reset is told apart from
    // no change by 12 against 2.
    for (BattleEntity* u : {hero, boss}) {
        u->ReplaceBattleFinalStatCooltime(12.0f);
        u->AddBattleActiveSkillCooltime(2.0f);
    }
    // CastOnce adds its own hero at x 2. The two units prepared above are hit by hand further
    // down, so their distance from the caster does not decide the result.
    const auto made = CastOnce("DICE_2", &Make_DICE_2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->battleAttackCooltimeReset().Value, 100.0f);
    // The reset system is built before the two hits are applied and executed after them.
    // ProcessCCByAttackEntity takes the place of the attack landing, so no battle step is needed.
    auto reset = Member(Battle::Systems::MakeCooltimeResetSystem(Step()));
    Service().ProcessCCByAttackEntity(*made[0], *hero);
    Service().ProcessCCByAttackEntity(*made[0], *boss);
    reset->Execute();
    EXPECT_FLOAT_EQ(hero->battleActiveSkillCooltime().Value, 12.0f);
    EXPECT_FLOAT_EQ(boss->battleActiveSkillCooltime().Value, 2.0f);
}

TEST_F(CastPatternsTest, BarrageMembersDropCeilCountMeteorsAtTheirDelaysWithTwoDrawsEach) {
    struct Row {
        const char* kind;
        Maker make;
        std::vector<float> lands;
        GameEnums::DirX face;
    };
    // The meteors land 0.25 seconds apart: NM_RAFFY at 0.8, 1.05 and 1.3. Both casters are turned
    // Right below, yet the NM_RAFFY effect is expected to face Left, so the face column is not
    // simply the caster's direction.
    const Row rows[] = {
        {"NM_RAFFY", &Make_NM_RAFFY, {0.8f, 1.05f, 1.3f}, GameEnums::DirX::Left},
        {"SLIME_13", &Make_SLIME_13, {0.5f, 0.75f}, GameEnums::DirX::Right},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
        BattleEntity* mob = MakeMob(r.kind, TeamType::Enemy, 6);
        mob->ReplaceBattleFaceDir(GameEnums::DirX::Right);
        auto member = Member(r.make(Step(), {}));
        // Drops view effects left by the previous row; otherwise the count of views further down
        // would include them.
        for (BattleEntity* v : All(BattleMatcher::BattleViewEffectData())) v->Destroy();
        Fire(*mob, *hero);
        random.Clear();
        member->Execute();
        const auto meteors = AttacksOf(*mob);
        ASSERT_EQ(meteors.size(), r.lands.size());
        for (std::size_t i = 0; i < meteors.size(); ++i) EXPECT_NEAR(Delay(meteors[i]), r.lands[i], 1e-6f);
        // Per meteor: the unit among the candidates, then the look from a list of one.
        ASSERT_EQ(random.draws.size(), 2 * meteors.size());
        // Picking from a list with one entry still costs a draw. Skipping it as a shortcut would
        // halve the count, from 6 to 3 for three meteors, and move the stream for whatever draws
        // next.
        EXPECT_EQ(random.Calls()[1], "Int(0,1)");
        const auto views = All(BattleMatcher::BattleViewEffectData());
        ASSERT_EQ(views.size(), meteors.size());
        // The view delay counts from the cast to the start of the falling effect, not to the
        // impact. The second NM_RAFFY meteor starts at 0.25 and lands at 1.05, the second SLIME_13
        // one starts at 0.25 and lands at 0.75.
        EXPECT_FLOAT_EQ(views[1]->battleViewEffectData().Delay, 0.25f);
        EXPECT_EQ(views[0]->battleViewEffectData().Data->faceDir, r.face);
        EXPECT_EQ(views[0]->battleViewEffectData().Data->prefabID, std::string(r.kind) + "/" + r.kind + "_V/METEOR");
        // The units are removed because the meteors pick among candidates on the field; a hero
        // left over from this row could be picked in the next.
        hero->Destroy();
        mob->Destroy();
    }
}

TEST_F(CastPatternsTest, TheHealerHealsTheLowestHPRateWithTiesInGroupOrderDrawingCritThenTwoSpreads) {
    BattleEntity* healer = MakeMob("MONSTER_HEAL", TeamType::Enemy, 8);
    // Creation order matters: b is made before c, and that order settles the tie between them. The
    // wounded a, at 800, shows that being hurt and first among the orcs is not enough to be
    // picked.
    BattleEntity* a = MakeMob("ORC_11", TeamType::Enemy, 7);
    BattleEntity* b = MakeMob("ORC_11", TeamType::Enemy, 6);
    BattleEntity* c = MakeMob("ORC_11", TeamType::Enemy, 5);
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    healer->ReplaceBattleFinalStatAP(40.0f);
    healer->ReplaceBattleFinalStatCriRate(25.0f);
    a->ReplaceBattleCurHP(800);
    b->ReplaceBattleCurHP(500);
    c->ReplaceBattleCurHP(500);
    auto member = Member(Make_MONSTER_HEAL(Step()));
    Fire(*healer, *hero);
    random.Clear();
    // With a critical rate of 25 percent, 0.9 misses the critical, and 0.5 is the middle of each
    // spread and leaves the amount as it is. The heal below can therefore be checked as an exact
    // 60.
    random.Script({0.9f, 0.5f, 0.5f});  // no critical, no spread
    member->Execute();
    ASSERT_EQ(random.draws.size(), 3u);
    // The kinds pin the draw order, critical first and then both spreads. Reordering them would
    // give each roll a different value from the same stream.
    EXPECT_EQ(random.draws[0].kind, "Bool");
    EXPECT_EQ(random.draws[1].kind, "Float");
    EXPECT_EQ(random.draws[2].kind, "Float");
    const auto heals = All(BattleMatcher::BattleProxyHeal());
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0]->battleProxyHeal().TargetEID, b->id().Value) << "b and c tie; b comes first";
    EXPECT_EQ(heals[0]->battleProxyHeal().Heal, 60) << "(100 x 1 + 40 x 0.5) x 50%";
    EXPECT_EQ(heals[0]->battleProxyHeal().HealerUnitID, "MONSTER_HEAL");
    ASSERT_EQ(All(BattleMatcher::BattleViewUnitBodyEffect()).size(), 1u);
}

TEST_F(CastPatternsTest, AHealerOfAFullHPSideHealsTheFirstOfTheGroupAndTheMultiHealerTruncatesItsCount) {
    BattleEntity* healer = MakeMob("MONSTER_HEAL", TeamType::Enemy, 8);
    MakeMob("ORC_11", TeamType::Enemy, 7);
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    auto member = Member(Make_MONSTER_HEAL(Step()));
    Fire(*healer, *hero);
    member->Execute();
    auto heals = All(BattleMatcher::BattleProxyHeal());
    ASSERT_EQ(heals.size(), 1u);
    // With equal HP rates the first of the group wins, and the healer was created before the orc,
    // so it heals itself. A healer is thus a valid target of its own cast.
    EXPECT_EQ(heals[0]->battleProxyHeal().TargetEID, healer->id().Value);
    // Removed so that the count after the second cast holds the multi-healer's heals alone.
    heals[0]->Destroy();

    BattleEntity* multi = MakeMob("MONSTER_HEAL_MULTI", TeamType::Enemy, 9);
    auto multiMember = Member(Make_MONSTER_HEAL_MULTI(Step()));
    Fire(*multi, *hero);
    random.Clear();
    multiMember->Execute();
    // The count is cut down, not rounded: 2.9 becomes 2 although three allies are there to be
    // healed.
    EXPECT_EQ(All(BattleMatcher::BattleProxyHeal()).size(), 2u) << "valueA 2.9 heals two";
    EXPECT_EQ(random.draws.size(), 6u) << "each heal its own critical draw and spreads";
}

TEST_F(CastPatternsTest, NightmareCastsOfTheirOwnKeepTheirFramesHitsAndGuards) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* luke = MakeMob("NM_LUKE", TeamType::Enemy, 6);
    BattleEntity* jorge = MakeMob("NM_JORGE", TeamType::Enemy, 7);
    // With the fixture's default timing the stab frames count from 30: (33 - 30) / 30 = 0.1 and
    // (45 - 30) / 30 = 0.5, the delays checked below.
    SetTiming(*jorge, {{"nm_jorge_meleeHit_1", 33}, {"nm_jorge_meleeHit_2", 36}, {"nm_jorge_meleeHit_3", 45}});
    BattleEntity* aliette = MakeMob("NM_ALIETTE", TeamType::Enemy, 8);
    auto lukeMember = Member(Make_NM_LUKE(Step()));
    auto jorgeMember = Member(Make_NM_JORGE(Step()));
    auto alietteMember = Member(Make_NM_ALIETTE(Step()));
    Fire(*luke, *hero);
    Fire(*jorge, *hero);
    lukeMember->Execute();
    jorgeMember->Execute();

    const auto splashes = AttacksOf(*luke);
    ASSERT_EQ(splashes.size(), 9u);
    // Nine hits, five frames apart, starting at frame 3 of 30 per second: 3/30 = 0.1, 8/30 =
    // 0.2667, up to 43/30 = 1.4333. The divider of 9 matches the number of hits, so a change to
    // one needs the other.
    const float delays[] = {0.1f, 0.26666668f, 0.43333334f, 0.6f, 0.76666665f, 0.93333334f, 1.1f, 1.2666667f, 1.4333333f};
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(Delay(splashes[i]), delays[i]);
        EXPECT_EQ(splashes[i]->battleAttackDamageDivider().Value, 9);
        EXPECT_FLOAT_EQ(splashes[i]->battleAttackPushUnit().Distance, 0.4f);
        EXPECT_EQ(splashes[i]->battleTargetInfo().Eid, hero->id().Value);
    }
    const auto stabs = AttacksOf(*jorge);
    ASSERT_EQ(stabs.size(), 3u);
    EXPECT_FLOAT_EQ(Delay(stabs[0]), 0.1f);
    EXPECT_FLOAT_EQ(Delay(stabs[2]), 0.5f);
    EXPECT_EQ(Action(stabs[0]), "");
    EXPECT_EQ(Action(stabs[1]), "");
    // The action hangs on the last stab alone, so a cast carries it once and not three times.
    EXPECT_EQ(Action(stabs[2]), "ACT_A");
    // First and last stab share one group id, which ties them together as parts of the same cast.
    EXPECT_EQ(stabs[0]->battleAttackGroupEid().Value, stabs[2]->battleAttackGroupEid().Value);

    // Guarded on the owner only: a target out of combat still gets the hit, and the caster vanishes.
    Fire(*aliette, *hero);
    hero->isBattleUnitStateCombat(false);
    alietteMember->Execute();
    EXPECT_FLOAT_EQ(aliette->battleUnitStatusNontargetable().Duration, 1.1666666f);
    ASSERT_EQ(AttacksOf(*aliette).size(), 1u);
    EXPECT_FLOAT_EQ(Delay(AttacksOf(*aliette)[0]), 0.16666667f);
    EXPECT_FLOAT_EQ(Bonus(AttacksOf(*aliette)[0]), 2.0f);
}

TEST_F(CastPatternsTest, TheLineSkillsFollowTheFacingAndTheGoblinDishesDrawXThenY) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* andrew = MakeMob("NM_ANDREW", TeamType::Enemy, 6);
    auto member = Member(Make_NM_ANDREW(Step()));
    Fire(*andrew, *hero);
    member->Execute();
    ASSERT_EQ(AttacksOf(*andrew).size(), 1u);
    const BattleEntity* line = AttacksOf(*andrew)[0];
    // The sign of the speed carries the direction: the caster at x 6 faces the hero at x 2, so 20
    // becomes -20.
    EXPECT_FLOAT_EQ(line->battlePeneAttackDistance().Speed, -20.0f) << "facing left";
    EXPECT_FLOAT_EQ(Bonus(line), 1.5f);

    BattleEntity* goblin = MakeMob("GOBLIN_15", TeamType::Enemy, 6);
    SetTiming(*goblin, {{"goblin_15_throw1", 33}, {"goblin_15_throw2", 36}, {"goblin_15_throw3", 39}});
    auto dishes = Member(Make_GOBLIN_15(Step()));
    Fire(*goblin, *hero);
    random.Clear();
    // Values are used in pairs, x then y, for each dish, and are read as fractions of the range.
    // The first x of 1.0 is the right end of -2 to 2, and the second x of 0.0 is the left end,
    // which gives the Right and Left facings below.
    random.Script({1.0f, 0.5f, 0.0f, 0.5f, 0.75f, 0.0f});
    dishes->Execute();
    ASSERT_EQ(random.draws.size(), 6u);
    EXPECT_EQ(random.Calls()[0], "Float(-2,2)");
    EXPECT_EQ(random.Calls()[1], "Float(-0.3,0.3)");
    const auto thrown = AttacksOf(*goblin);
    ASSERT_EQ(thrown.size(), 3u);
    EXPECT_EQ(thrown[0]->battleFaceDir().Value, GameEnums::DirX::Right);
    EXPECT_EQ(thrown[1]->battleFaceDir().Value, GameEnums::DirX::Left);
    // The dish index counts from zero, so the third dish carries 2.
    EXPECT_EQ(thrown[2]->battleUnitVUZUVOZDishIndex().Value, 2);
    EXPECT_FLOAT_EQ(Delay(thrown[1]), 0.2f);
}

TEST_F(CastPatternsTest, Golem3EvolsSecondSplashDealsNoDamageWithItsTwoSkinHitEffects) {
    const auto made = CastOnce("GOLEM_3_EVOL", &Make_GOLEM_3_EVOL, true);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(Radius(made[0]), 3.0f);
    EXPECT_FLOAT_EQ(Bonus(made[0]), 0.0f);
    EXPECT_EQ(Action(made[0]), "ACT_B");
    EXPECT_EQ(made[0]->battleAttackUnitHitEffect().HitEffectType, UHT::UnitPos);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro arguments
    // at the comma inside the braces.
    EXPECT_EQ(made[0]->battleAttackUnitHitEffect().CriEffectPrefabIDs,
              (std::vector<std::string>{"GOLEM_3_EVOL/GOLEM_3_EVOL_V/HIT_EFF_1", "GOLEM_3_EVOL/GOLEM_3_EVOL_V/HIT_EFF_2"}));
}

TEST_F(CastPatternsTest, Golem10DashesThenLandsSixHitsBetweenItsFlurryEventsAndItsDashEnds) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* golem = MakeMob("GOLEM_10", TeamType::Enemy, 6);
    golem->AddBattleUnitMoveSpeedRate(1.0f);
    golem->AddSpeed(0.0f);
    // The last list entry, 10, is taken off both events. The flurry then runs from frame 20 - 10 =
    // 10 to frame 50 - 10 = 40.
    SetTiming(*golem, {{"golem_10_atkEff6_3_start", 20}, {"golem_10_atkEff6_3_end", 50}}, {30, 30, 30, 30, 30, 10});
    auto member = Member(Make_GOLEM_10(Step()));
    auto dashEnd = Member(MakeDashTypeSkillAttackSequenceSystem(Step()));
    Fire(*golem, *hero);
    member->Execute();
    const auto hits = AttacksOf(*golem);
    ASSERT_EQ(hits.size(), 7u) << "the dash strike and six flurry hits";
    EXPECT_FLOAT_EQ(Delay(hits[0]), 0.16666667f);
    for (std::size_t i = 1; i < 7; ++i) {
        // Six hits share the 30 frames between the events, so they are 5 apart: frames 10, 15, 20,
        // 25, 30 and 35. The end frame 40 gets no hit, but it sets the length of the nontargetable
        // status checked below.
        EXPECT_NEAR(Delay(hits[i]), static_cast<float>(10 + 5 * (i - 1)) / 30.0f, 1e-6f);
        EXPECT_EQ(hits[i]->battleAttackDamageDivider().Value, 6);
        EXPECT_FLOAT_EQ(Bonus(hits[i]), 1.2f);
    }
    EXPECT_NEAR(golem->battleUnitStatusNontargetable().Duration, 40.0f / 30.0f, 1e-6f);
    EXPECT_TRUE(golem->isBattleDisableSteering());
    // Negative speed means the dash runs left, from x 6 towards the hero at x 2.
    EXPECT_LT(golem->speed().Value, 0.0f);

    // The dash ends like the other dashes: stopped, steering back on.
    golem->ReplaceBattleUnitAttackSequence(0, -0.01f, true);
    // The sequence time was put just below zero by hand, so this one Execute sees a finished dash
    // without stepping the battle through it.
    dashEnd->Execute();
    EXPECT_FLOAT_EQ(golem->speed().Value, 0.0f);
    EXPECT_FALSE(golem->isBattleDisableSteering());
    EXPECT_FALSE(golem->hasBattleUnitJumpSpeed());
}

TEST_F(CastPatternsTest, ADisabledGolem10StillDashesButGetsNeitherTheFlurryNorTheVanish) {
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* golem = MakeMob("GOLEM_10", TeamType::Enemy, 6);
    golem->AddBattleUnitMoveSpeedRate(1.0f);
    golem->AddSpeed(0.0f);
    auto member = Member(Make_GOLEM_10(Step()));
    Fire(*golem, *hero);
    // The stun arrives after the trigger and before the cast. The dash goes ahead, but the
    // disabled check drops the later parts.
    golem->AddBattleUnitStatusStun(1.0f);
    member->Execute();
    // One attack is left, the dash strike, against seven for a golem that is not disabled.
    EXPECT_EQ(AttacksOf(*golem).size(), 1u);
    EXPECT_FALSE(golem->hasBattleUnitStatusNontargetable());
}


// ---- view effects ----

class CastEffectsTest : public CastPatternsTest {
protected:
    // The fixture keeps a plain pointer to this object's table, so the table must live as long as
    // anything that reads view constants through it.
    CastEffectsTest() { viewConstants = &constants; }
    /// One cast of the kind on a hero at x 2 (the member at x 6); the member, which keeps the
    /// records it shows, lives on.
    std::vector<BattleEntity*> CastKept(const char* kind, Maker make) {
        BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
        BattleEntity* mob = MakeMob(kind, TeamType::Enemy, 6);
        members.push_back(Member(make(Step(), {})));
        Fire(*mob, *hero);
        members.back()->Execute();
        return AttacksOf(*mob);
    }
    FakeViewConstants constants;
    // Declared after constants and so destroyed before it: the kept systems are gone by the time
    // the table they may read goes away.
    std::vector<std::unique_ptr<Ecs::IReactiveSystem>> members;
};

TEST_F(CastEffectsTest, FlaviaAndBigBirdShowTheirGroupWhereTheirSplashLands) {
    constants.Add("NM_FLAVIA_V", true);
    CastKept("NM_FLAVIA", &Make_NM_FLAVIA);
    auto groups = GroupsIn(battle);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].pos, (Battle::Vector2{6.0f, FakeViewConstants::kSpawnerY}));
    EXPECT_EQ(groups[0].face, GameEnums::DirX::Left);
    // Clears the first cast's group, since the BIG_BIRD part expects to find exactly one.
    for (BattleEntity* g : battle.GetGroup(BattleMatcher::BattleViewEffectGroup()).GetEntities()) g->Destroy();

    // BIG_BIRD's group is its family's; it dives valueB ahead of itself (facing Left).
    constants.Add("BIG_BIRD", false);
    const auto made = CastKept("BIG_BIRD", &Make_BIG_BIRD);
    ASSERT_EQ(made.size(), 1u);
    groups = GroupsIn(battle);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].art, "BIG_BIRD/group");
    EXPECT_EQ(groups[0].pos, made[0]->position().Value);
    // The caster stands at 6 and lands two units ahead; facing Left that is 6 - 2 = 4. The group
    // must follow the splash and not the caster.
    EXPECT_EQ(groups[0].pos.x, 4.0f);
    EXPECT_EQ(groups[0].moves, GameEnums::DirX::Left);
}

TEST_F(CastEffectsTest, ChiarasFireStandsAtHerShotBoneAndShowsWhenHerLineLeaves) {
    // The lookup is a static hook shared by all effect data, so it outlives this test unless it is
    // taken out again.
    Views::Effect::EffectData::SetBonePositionLookup([](const BattleEntity&, const std::string& bone) {
        return bone == "shot_eff_4" ? std::optional<Battle::Vector2>(Battle::Vector2{6.5f, 1.25f}) : std::nullopt;
    });
    BattleEntity* hero = MakeMob("ORC_11", TeamType::User, 2);
    BattleEntity* chiara = MakeMob("NM_CHIARA", TeamType::Enemy, 6);
    SetTiming(*chiara, {{"chiara_dmg", 12}});
    auto member = Member(Make_NM_CHIARA(Step(), {}));
    Fire(*chiara, *hero);
    member->Execute();
    // Reset right after the cast, both to keep the hook out of other tests and because the last
    // check needs a bone without a lookup.
    Views::Effect::EffectData::SetBonePositionLookup({});
    const auto effects = EffectsIn(battle);
    ASSERT_EQ(effects.size(), 1u);
    const Views::Effect::EffectData& fire = *effects[0].first;
    EXPECT_EQ(fire.pos, (Battle::Vector2{6.5f, 1.25f}));
    EXPECT_EQ(fire.prefabID, "NM_CHIARA/NM_CHIARA_V/SE_SkillFire");
    EXPECT_EQ(fire.faceDir, GameEnums::DirX::Left);
    EXPECT_EQ(fire.lifeTime, 5.0f);
    // The effect waits for the damage event: frame 12 at 30 per second is 0.4 seconds.
    EXPECT_FLOAT_EQ(effects[0].second, 12.0f / 30.0f);

    // Without a bound view the bone stands at (0, 0).
    const Views::Effect::EffectData unbound(*chiara, "shot_eff_4");
    EXPECT_EQ(unbound.pos, (Battle::Vector2{0.0f, 0.0f}));
}

}  // namespace
}  // namespace BattleTest
