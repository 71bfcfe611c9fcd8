// The monster skill family: the registration order, the guards, the human members' table of
// pattern rows, the dash strike and its end, the dust cloud, the barrage's draws and the two
// mob attack states.
#include <cmath>
#include <limits>

#include "MonsterFixture.h"
#include "../kits/FakeViewConstants.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitTable.h"
#include "game/battle/monsters/MonsterBases.h"
#include "game/battle/monsters/MonsterSkillTable.h"
#include "game/battle/systems/ActiveSkillSystems.h"

namespace BattleTest {
namespace {

using namespace Battle::Monsters;
using Battle::kSuspendAll;
using Battle::kSuspendAttacker;
using GameEnums::DirX;

// Marks a value whose component must be missing. NaN equals nothing, itself included, so compare
// through ExpectSame.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Cast sets up caster, target, member and trigger; Fire runs the member. The gap between them is
// where tests change positions, states or fake view data, so they show what a skill reads when it
// fires. A test may cast more than once: foe, owner and member are then replaced while the earlier
// units stay in the battle.
class MonsterSkillsTest : public MonsterFixture {
protected:
    /// A caster of the kind at x 2 locked on an enemy at x 5, with every event the members time by.
    void Cast(const char* kind, bool second = false) {
        foe = MakeUnit({.team = TeamType::Enemy, .x = 5, .gdUnit = kMonster});
        owner = Monster(kind, TeamType::User, 2, foe);
        // One timing table serves the members of different kinds, so a kind gets events it does
        // not use. The expected delays below turn frames into seconds at 30 a second.
        SetTiming(*owner, {{"skill_10", 6},
                           {"human_m_012_throw1", 12},
                           {"human_m_012_throw2", 18},
                           {"human_m_012_throw3", 24},
                           {"human_g_008_throw", 15},
                           {"human_s_010_throw", 21},
                           {"skill_7", 6},
                           {"human_l_022_fire", 18},
                           {"skill_6_1", 6},
                           {"human_l_019_skill_6_1_end", 12},
                           {"human_l_019_skill_6_2_melee_hit", 9},
                           {"human_l_019_skill_6_teleport_delay", 15},
                           {"skill_3_atk_delay", 9},
                           {"skill_3_teleport_delay", 12},
                           {"atk_interval", 4}});
        // Activated before Trigger below, so that its collector sees the trigger being made.
        member = Member(kind);
        ASSERT_NE(member, nullptr) << kind;
        Trigger(*owner, *foe, second);
    }
    void Fire() { Run(*member); }
    static float PreDelay(const BattleEntity* a) { return a->battleTimerPreAtkDelay().Value; }
    // A missing bonus gives NaN and so differs from a bonus of 0, which HUMAN_L_020 has.
    static float Bonus(const BattleEntity* a) { return a->hasBattleActiveSkillBonus() ? a->battleActiveSkillBonus().Value : kNone; }
    static std::string Action(const BattleEntity* a) { return a->hasBattleAttackActionID() ? a->battleAttackActionID().Value : ""; }
    // Splash and areal attacks keep their radius in different components; an attack with neither
    // gives kNone.
    static float Radius(const BattleEntity* a) {
        if (a->hasBattleSplashAttack()) return a->battleSplashAttack().Radius;
        if (a->hasBattleArealEffect()) return a->battleArealEffect().Radius;
        return kNone;
    }
    // Follows the attack's group id to the group entity, so the attack must belong to a group.
    Battle::AttackSuspendFlag GroupFlags(const BattleEntity* a) {
        return Step().Entity(a->battleAttackGroupEid().Value)->battleAttackGroup().AttackSuspendFlag;
    }

    BattleEntity* foe = nullptr;
    BattleEntity* owner = nullptr;
    std::unique_ptr<Ecs::ISystem> member;
};

// EXPECT_FLOAT_EQ fails on NaN against NaN, so an expected NaN is checked on its own; other values
// may differ by rounding.
void ExpectSame(float expected, float actual, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what;
    } else {
        EXPECT_FLOAT_EQ(expected, actual) << what;
    }
}

// ---- registration ----

TEST_F(MonsterSkillsTest, TheNonHeroSkillsFollowTheHeroKitsInTheirFixedOrderWithTheEmptySkillLast) {
    const std::vector<std::string> expected = {
        "KING_ONI", "BIG_BIRD", "INCIDENT_GOLD", "MONSTER_HEAL", "MONSTER_HEAL_MULTI", "ORC_11", "GOBLIN_14",
        "SKELETON_12", "SLIME_12", "HUMAN_L_014", "WOLF_8", "ZOMBIE_11", "HUMAN_S_009", "HUMAN_L_017", "HUMAN_M_NEW_004",
        "WILL_O_WISP_7", "HUMAN_G_006", "HUMAN_M_012", "HUMAN_M_013", "HUMAN_S_011", "HUMAN_L_018", "HUMAN_S_010",
        "HUMAN_S_012", "BOOK_003", "WILL_O_WISP_8", "JACK_O_LANTERN_4", "DICE_2", "GOLEM_9", "HUMAN_L_020",
        "HUMAN_M_NEW_005", "HUMAN_L_021", "SLIME_13", "MANDRAGORA_7", "LEVIATHAN_5", "HUMAN_L_015", "HUMAN_L_016",
        "SLIME_15", "GIANT_3", "SKELETON_13", "HUMAN_L_019", "HUMAN_G_007", "GOLEM_4_EVOL", "ZOMBIE_12", "HUMAN_G_008",
        "HUMAN_M_014", "GOLEM_10", "HUMAN_L_022", "HUMAN_M_015", "GOBLIN_16", "ORC_12", "GOBLIN_15", "HUMAN_S_013",
        "NM_SHALE", "NM_ANDREW", "NM_SIENA", "NM_LUKE", "NM_RAFFY", "NM_CHIARA", "NM_HARVEY", "NM_ALIETTE", "NM_HARRY",
        "NM_NOEMI", "NM_FLAVIA", "NM_JORGE", "OGRE_10", "GOLEM_3_EVOL", "GIANT_8", "KING_SLIME", "KING_SKULL", "OGRE_2",
        "HADES_1", "CLAY_DOLL_4_EVOL", "GIANT_4", "KING_ONI_2", "BIG_BIRD_1", "OGRE_7", "KING_SKULL_2_EVOL", "A_NULL"};
    const std::vector<std::string> names = MonsterSkillNames();
    // Stops before the loop if the length differs, as names is indexed by the positions of
    // expected.
    ASSERT_EQ(names.size(), 78u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The 25 hero kits stand in front, so index 0 is position 26 and A_NULL, at index 77, is
        // position 103.
        EXPECT_EQ(names[i], "ActiveSkillSystem_" + expected[i]) << "position " << i + 26;
    }
    // 25 hero kits, the 78, then the 15 skill-effect systems.
    Battle::Systems::UnitActiveSkillSystems feature(Step());
    EXPECT_EQ(feature.count(), 118u);
}

// Runs the whole feature instead of one member, to show which system gets a trigger. Both casters
// are of kind HUMAN_L_014, so it is the replaced current skill id that sends their triggers
// different ways.
TEST_F(MonsterSkillsTest, OneCollectorHandsEachTriggerToItsSkillAndAnUncastSkillToTheEmptyOne) {
    Battle::Systems::UnitActiveSkillSystems feature(Step());
    feature.ActivateReactiveSystems();
    foe = MakeUnit({.team = TeamType::Enemy, .x = 5, .gdUnit = kMonster});
    owner = Monster("HUMAN_L_014", TeamType::User, 2, foe);
    BattleEntity* cast = Trigger(*owner, *foe, false);
    // A caster whose skill belongs to no category a skill system casts (game data without its kit).
    BattleEntity* other = Monster("HUMAN_L_014", TeamType::User, 3, foe);
    other->ReplaceBattleActiveSkillCurrentID("NO_SYSTEM_SKILL");
    BattleEntity* uncast = Trigger(*other, *foe, false);
    // Counts the unit's proxies with Pause false, the sign that a pause ended. Trigger removes the
    // proxies present when it is called, so those counted after Execute were made by the systems.
    auto releases = [&](const BattleEntity& unit) {
        int n = 0;
        for (BattleManagerEntity* p : manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities()) {
            if (p->btlMgrProxyPauseBySkill().UnitEid == unit.id().Value && !p->btlMgrProxyPauseBySkill().Pause) ++n;
        }
        return n;
    };

    feature.Execute();
    // Its own skill system fired the first; the empty skill consumed the second as a skill that
    // does nothing: both triggers went, and each ended its cut-in pause alike.
    EXPECT_TRUE(cast->isBattleDestroyed());
    EXPECT_EQ(AttacksOf(*owner).size(), 1u);
    EXPECT_TRUE(uncast->isBattleDestroyed());
    EXPECT_TRUE(AttacksOf(*other).empty());
    EXPECT_EQ(releases(*other), releases(*owner));

    // A trigger still winding up waits for a later step, in which it is handed over again.
    cast->Destroy();  // as the step's cleanup does
    uncast->Destroy();
    BattleEntity* later = Trigger(*owner, *foe, false);
    // Trigger zeroes the wind-up, so it is set again here to make the skill wait.
    later->ReplaceBattleTimerPreSkillDelay(0.5f);
    feature.Execute();
    EXPECT_FALSE(later->isBattleDestroyed());
    later->ReplaceBattleTimerPreSkillDelay(0.0f);
    feature.Execute();
    EXPECT_TRUE(later->isBattleDestroyed());
    // The attack of the first cast is still in the battle and counts here.
    EXPECT_EQ(AttacksOf(*owner).size(), 2u);
}

// Covers a trigger held back by a pause of its owner. It must be offered again on later steps,
// although the test changes nothing on the trigger between them.
TEST_F(MonsterSkillsTest, ATriggerWaitingForItsOwnersPauseIsHandedOverEveryStepAndFiresOnceThePauseIsGone) {
    Battle::Systems::UnitActiveSkillSystems feature(Step());
    feature.ActivateReactiveSystems();
    foe = MakeUnit({.team = TeamType::Enemy, .x = 5, .gdUnit = kMonster});
    owner = Monster("HUMAN_L_014", TeamType::User, 2, foe);
    BattleEntity* cast = Trigger(*owner, *foe, false);
    BattleManagerEntity* pause = manager.CreateEntity();
    // Made after Trigger, which destroys the pause proxies it finds.
    pause->AddBtlMgrProxyPauseBySkill(true, false, owner->id().Value);

    // Its skill system puts it back while the pause lasts; the later steps (in which no other
    // system has anything to do) hand it over again.
    for (int step = 0; step < 3; ++step) feature.Execute();
    EXPECT_FALSE(cast->isBattleDestroyed());
    EXPECT_TRUE(AttacksOf(*owner).empty());

    // With the proxy gone the same trigger fires on the next Execute, without being made anew.
    pause->Destroy();
    feature.Execute();
    EXPECT_TRUE(cast->isBattleDestroyed());
    EXPECT_EQ(AttacksOf(*owner).size(), 1u);
}

// Guards against routing remembered by entity object: a recycled object must be sent by the skill
// it has now.
TEST_F(MonsterSkillsTest, ATriggerMadeOnTheEntityOfASpentOneGoesByItsOwnSkill) {
    Battle::Systems::UnitActiveSkillSystems feature(Step());
    feature.ActivateReactiveSystems();
    foe = MakeUnit({.team = TeamType::Enemy, .x = 5, .gdUnit = kMonster});
    owner = Monster("HUMAN_L_014", TeamType::User, 2, foe);
    BattleEntity* other = Monster("HUMAN_L_014", TeamType::User, 3, foe);
    other->ReplaceBattleActiveSkillCurrentID("NO_SYSTEM_SKILL");
    // An uncast skill's trigger is spent; the next trigger, of a skill that a system casts,
    // is made on the same entity object.
    BattleEntity* spent = Trigger(*other, *foe, false);
    const auto object = spent->objectIndex();
    feature.Execute();
    ASSERT_TRUE(spent->isBattleDestroyed());
    spent->Destroy();
    BattleEntity* cast = Trigger(*owner, *foe, false);
    // Without this reuse the test could pass and prove nothing, so it is asserted before the skill
    // runs.
    ASSERT_EQ(cast->objectIndex(), object);
    feature.Execute();
    EXPECT_TRUE(cast->isBattleDestroyed());
    EXPECT_EQ(AttacksOf(*owner).size(), 1u);
    EXPECT_TRUE(AttacksOf(*other).empty());
}

// ---- the human table ----

struct HumanCase {
    const char* kind;
    std::size_t index;  // which of the caster's attacks
    std::size_t count;  // how many it makes
    // kNone here, and in bonus, means the attack must lack that component.
    float radius;
    float preDelay;
    float bonus;
    const char* action;
};

// Percent fields become factors: valueA 150 of HUMAN_L_014 gives bonus 1.5. Event frames become
// differences: the throws of HUMAN_M_012 at 12, 18 and 24, counted from frame 6, give 0.2, 0.4 and
// 0.6 s. HUMAN_G_006 stands twice to look at both of its attacks.
TEST_F(MonsterSkillsTest, EachHumanRowFeedsItsPatternFromTheRightFieldsAndTimes) {
    const float f = 30.0f;
    const HumanCase cases[] = {
        {"HUMAN_L_014", 0, 1, kNone, 0.0f, 1.5f, "ACT_1"},
        {"HUMAN_L_020", 0, 1, kNone, 0.0f, 0.0f, "ACT_1"},
        {"HUMAN_G_006", 0, 2, kNone, 0.0f, 2.5f, "ACT_1"},
        // the same valueA is the binding field's radius, unchanged
        {"HUMAN_G_006", 1, 2, 250.0f, 0.5f, kNone, "ACT_1"},
        // L_016's radius is in hundredths, M_NEW_004's is not
        {"HUMAN_L_016", 0, 1, 2.5f, 0.0f, kNone, "ACT_1"},
        {"HUMAN_M_NEW_004", 0, 1, 2.5f, 0.73333335f, kNone, "ACT_1"},
        {"HUMAN_S_012", 0, 1, 3.0f, 0.33333334f, 0.4f, ""},
        {"HUMAN_L_015", 0, 1, 2.0f, 0.0f, 0.0f, ""},
        {"HUMAN_M_012", 0, 3, kNone, 12 / f - 6 / f, 0.6f, ""},
        {"HUMAN_M_012", 1, 3, kNone, 18 / f - 6 / f, 0.6f, ""},
        {"HUMAN_M_012", 2, 3, kNone, 24 / f - 6 / f, 0.6f, "ACT_1"},
        {"HUMAN_G_008", 0, 1, kNone, 15 / f - 9 / f, 0.0f, ""},
        {"HUMAN_S_010", 0, 1, kNone, 21 / f - 12 / f, 0.8f, "ACT_1"},
        {"HUMAN_S_009", 0, 1, kNone, 0.16666667f, 1.3f, "ACT_1"},
        {"HUMAN_S_011", 0, 1, 100.0f, 2.0f * 0.9f, 0.9f, ""},
    };
    for (const HumanCase& c : cases) {
        // Makes a new owner, so AttacksOf finds this row's attacks and none of the earlier rows'.
        Cast(c.kind);
        Fire();
        const auto attacks = AttacksOf(*owner);
        ASSERT_EQ(attacks.size(), c.count) << c.kind;
        const BattleEntity* a = attacks[c.index];
        const std::string what = std::string(c.kind) + " #" + std::to_string(c.index);
        ExpectSame(c.radius, Radius(a), what + " radius");
        ExpectSame(c.preDelay, PreDelay(a), what + " pre-delay");
        ExpectSame(c.bonus, Bonus(a), what + " bonus");
        EXPECT_EQ(Action(a), c.action) << what;
    }
}

TEST_F(MonsterSkillsTest, HumanRowsCarryTheirFlagsMaxHPSharesAndGroups) {
    Cast("HUMAN_L_020");
    Fire();
    ASSERT_TRUE(AttacksOf(*owner)[0]->hasBattleNoDamageAttack());
    EXPECT_TRUE(AttacksOf(*owner)[0]->battleNoDamageAttack().ShowHitEffect);
    EXPECT_TRUE(AttacksOf(*owner)[0]->isBattleMainAttack());

    Cast("HUMAN_L_015");
    Fire();
    const BattleEntity* splash = AttacksOf(*owner)[0];
    ASSERT_TRUE(splash->hasBattleAttackMaxHPProportionDmg());
    // The share is valueB of the row, 15, taken as it is; the chance of 100 is not among the row's
    // fields.
    EXPECT_EQ(splash->battleAttackMaxHPProportionDmg().ChancePct, 100.0f);
    EXPECT_EQ(splash->battleAttackMaxHPProportionDmg().ProportionPct, 15.0f);
    EXPECT_EQ(splash->battleAttackUnitHitEffect().HitEffectPrefabIDs[0], "HUMAN_L_015/HUMAN_L_015_V/HIT_EFF");

    Cast("HUMAN_S_012");
    Fire();
    EXPECT_TRUE(AttacksOf(*owner)[0]->isBattleHeal());
    EXPECT_EQ(AttacksOf(*owner)[0]->battleArealEffect().Target, GameEnums::EffectTarget::ALLY);

    Cast("HUMAN_M_012");
    Fire();
    EXPECT_EQ(GroupFlags(AttacksOf(*owner)[0]), kSuspendAttacker);
    EXPECT_EQ(AttacksOf(*owner)[0]->battleAttackCustomFollowFireProjectile().PrefabID, "HUMAN_M_012/HUMAN_M_012_V/SE_SkillThrow");
}

TEST_F(MonsterSkillsTest, GuardsSpendTheTriggerWithoutEffect) {
    // target guard: the target left combat
    Cast("HUMAN_L_014");
    // The target leaves combat after the trigger exists, so the check has to happen when the skill
    // fires.
    foe->isBattleUnitStateCombat(false);
    Fire();
    EXPECT_TRUE(AttacksOf(*owner).empty());

    // owner guard: S_009 strikes a target that left combat
    Cast("HUMAN_S_009");
    foe->isBattleUnitStateCombat(false);
    Fire();
    // Compare with HUMAN_L_014 above: the same change to the target does not stop this skill,
    // since it looks at its owner.
    EXPECT_EQ(AttacksOf(*owner).size(), 1u);
    EXPECT_EQ(owner->battleUnitStatusNontargetable().Duration, 1.0f);

    // both: M_012 throws nothing while its owner is stunned
    Cast("HUMAN_M_012");
    // The target is still in combat here, so it is the stun that stops the throw.
    owner->AddBattleUnitStatusStun(1.0f);
    Fire();
    EXPECT_TRUE(AttacksOf(*owner).empty());
}

TEST_F(MonsterSkillsTest, HUMAN_L_019LandsWhereItsTargetStoodWhenTheSkillFired) {
    Cast("HUMAN_L_019");
    Fire();
    // Moves the target after the skill fired; the teleporter still points at x 5, so the position
    // was taken at firing time.
    foe->ReplacePosition({8.0f, 0.0f});
    // 0.4 s plus 0.3 s less 0.2 s makes 0.5 s. The owner is untargetable for exactly the delay
    // before the hit.
    const float d = (12 / 30.0f + 9 / 30.0f) - 6 / 30.0f;
    ASSERT_TRUE(owner->hasBattleUnitTeleporter());
    EXPECT_EQ(owner->battleUnitTeleporter().Position.x, 5.0f);
    EXPECT_FLOAT_EQ(owner->battleUnitTeleporter().Delay, 15 / 30.0f);
    EXPECT_FLOAT_EQ(owner->battleUnitStatusNontargetable().Duration, d);
    const auto attacks = AttacksOf(*owner);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_FLOAT_EQ(PreDelay(attacks[0]), d);
    EXPECT_EQ(attacks[0]->battleAttackUnitHitEffect().HitEffectType, Battle::UnitHitEffectType::UnitPos);
}

TEST_F(MonsterSkillsTest, TheVanishingBlastFallsOnTheSpawnerLineWhenTheEffectGroupSaysSo) {
    Cast("HUMAN_S_011");
    // Set after Cast, which creates monsterViews through Member and Step; before that the pointer
    // is null.
    monsterViews->onSpawnerLine["HUMAN_S_011_V"] = 1;
    // Puts the owner at y 1, so that y 3 tells the spawner line from the owner's own height.
    owner->ReplacePosition({2.0f, 1.0f});
    Fire();
    const BattleEntity* blast = AttacksOf(*owner)[0];
    EXPECT_EQ(blast->position().Value.y, 3.0f);
    EXPECT_EQ(blast->position().Value.x, 2.0f);
    EXPECT_EQ(owner->battleUnitStatusNontargetable().Duration, 2.0f);
}

// ---- barrage ----

TEST_F(MonsterSkillsTest, TheBarragePicksOneCandidatePerBlastOnTheBattleStreamAndStopsTheBatchWithoutOne) {
    Cast("HUMAN_L_022");
    // Drops draws logged during setup, so Calls() below lists those of the barrage.
    random.Clear();
    Fire();
    const auto blasts = AttacksOf(*owner);
    ASSERT_EQ(blasts.size(), 3u);
    // A draw is made for each blast even though foe is the single candidate, so the battle stream
    // moves on by three. Skipping the draw in that case would shift later random results.
    EXPECT_EQ(random.Calls(), (std::vector<std::string>{"Int(0,1)", "Int(0,1)", "Int(0,1)"}));
    const float b = 18 / 30.0f - 6 / 30.0f;
    for (int i = 0; i < 3; ++i) {
        // b is 0.4 s, so the three blasts land at 0.9, 1.15 and 1.4 s.
        EXPECT_FLOAT_EQ(PreDelay(blasts[static_cast<std::size_t>(i)]), b + 0.25f * static_cast<float>(i) + 0.5f);
        EXPECT_FLOAT_EQ(Bonus(blasts[static_cast<std::size_t>(i)]), 0.7f);
        // An attack counts as ungrouped if the component is missing or holds -1.
        EXPECT_FALSE(blasts[static_cast<std::size_t>(i)]->hasBattleAttackGroupEid() &&
                     blasts[static_cast<std::size_t>(i)]->battleAttackGroupEid().Value != -1);
    }
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleViewEffectData()).count(), 3u);

    // No enemy to pick (the only one cannot be targeted): neither this trigger nor the next one
    // of the batch acts.
    foe->ReplaceBattleUnitStatusNontargetable(5.0f);
    BattleEntity* first = Monster("HUMAN_L_022", TeamType::User, 1, foe);
    BattleEntity* other = Monster("HUMAN_L_022", TeamType::User, 0, foe);
    for (BattleEntity* u : {first, other}) SetTiming(*u, {{"skill_7", 6}, {"human_l_022_fire", 18}});
    // Both triggers reach the one member, which Cast activated, and the single Fire below handles
    // them as a batch. They have separate owners, as an owner has one trigger at a time.
    Trigger(*first, *foe);
    Trigger(*other, *foe);
    Fire();
    EXPECT_TRUE(AttacksOf(*first).empty());
    EXPECT_TRUE(AttacksOf(*other).empty());
}

// ---- dash strike and its end ----

TEST_F(MonsterSkillsTest, TheDashStrikeHitsAfterASixthOfASecondAndDashesSeventeenThirtiethsToTheTargetsX) {
    Cast("HUMAN_L_018");
    Fire();
    const auto attacks = AttacksOf(*owner);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(PreDelay(attacks[0]), 0.16666667f);
    EXPECT_FLOAT_EQ(Bonus(attacks[0]), 1.2f);
    EXPECT_EQ(GroupFlags(attacks[0]), kSuspendAttacker);
    EXPECT_EQ(attacks[0]->battleAttackUnitHitEffect().CriEffectPrefabIDs, std::vector<std::string>{"damage_critical"});
    const auto seq = owner->battleUnitAttackSequence();
    EXPECT_EQ(seq.Index, 0);
    EXPECT_EQ(seq.Duration, 0.56666666f);
    EXPECT_TRUE(seq.IsSkill);
    // The dash covers 3, from x 2 to x 5, in 17/30 s. Slowing evenly from speed v to zero covers v
    // times t / 2, so v is 2 * 3 / 0.5667, about 10.59, and the acceleration is -v / t, about
    // -18.69.
    EXPECT_FLOAT_EQ(owner->speed().Value, 2.0f * 3.0f / 0.56666666f);
    EXPECT_FLOAT_EQ(owner->battleUnitJumpSpeed().Accel, -(2.0f * 3.0f / 0.56666666f) / 0.56666666f);
    // Steering stays off for the dash; the dash-end system tested below gives it back.
    EXPECT_TRUE(owner->isBattleDisableSteering());
}

// Tests the other half of the dash: stopping the unit when its sequence has run out. The ogre and
// the golem must stop; late is passed over for its index, other for its kind.
TEST_F(MonsterSkillsTest, TheDashEndStopsDashersAtIndexZeroIncludingGOLEM_10) {
    auto end = MakeDashTypeSkillAttackSequenceSystem(Step());
    dynamic_cast<Ecs::IReactiveSystem&>(*end).Activate();
    BattleEntity* ogre = Monster("OGRE_10", TeamType::Enemy, 6);
    BattleEntity* golem = Monster("GOLEM_10", TeamType::Enemy, 7);
    BattleEntity* late = Monster("HUMAN_L_018", TeamType::Enemy, 8);
    BattleEntity* other = Monster("HUMAN_L_014", TeamType::Enemy, 9);
    for (BattleEntity* u : {ogre, golem, late, other}) {
        u->ReplaceSpeed(4.0f);
        u->ReplaceBattleUnitJumpSpeed(4.0f, -2.0f);
        u->isBattleDisableSteering(true);
        // Comes after activation, so the collector sees the change; the slightly negative duration
        // means the time has run out.
        u->ReplaceBattleUnitAttackSequence(0, -0.01f, true);
    }
    late->ReplaceBattleUnitAttackSequence(1, -0.01f, true);
    Run(*end);
    for (BattleEntity* u : {ogre, golem}) {
        EXPECT_EQ(u->speed().Value, 0.0f);
        EXPECT_FALSE(u->hasBattleUnitJumpSpeed());
        EXPECT_FALSE(u->isBattleDisableSteering());
        // The sequence component is left in place; this system ends just the movement.
        EXPECT_TRUE(u->hasBattleUnitAttackSequence());
    }
    for (BattleEntity* u : {late, other}) {
        EXPECT_TRUE(u->hasBattleUnitJumpSpeed());
        EXPECT_TRUE(u->isBattleDisableSteering());
    }
}

// ---- dust cloud ----

TEST_F(MonsterSkillsTest, TheDustCloudHidesItsOwnerAndDropsANoDamageDispellingSplash) {
    Cast("HUMAN_M_NEW_005");
    // A randomly facing cloud: its views exist only when the battle is drawn, so its facing
    // must never take one of the battle's own shared draws (spawn spread, loot scatter).
    monsterViews->entries["HUMAN_M_NEW_005_V"] = {{"dust", 1.0f, {}, 1, 5.0f}, {"clean", 1.0f, {}, 1, 5.0f}};
    int sharedDraws = 0;
    // Counts calls to the shared draw and returns the lower bound, so a stray draw shows up as a
    // count above zero.
    Step().sharedFloat = [&](float min, float) {
        ++sharedDraws;
        return min;
    };
    Fire();
    EXPECT_EQ(sharedDraws, 0);
    // About 1.83 s: the owner can be targeted again 0.5 s before the splash at 2.33 s.
    EXPECT_FLOAT_EQ(owner->battleUnitStatusNontargetable().Duration, 2.3333333f - 0.5f);
    const auto attacks = AttacksOf(*owner);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(Radius(attacks[0]), 100.0f);
    EXPECT_EQ(PreDelay(attacks[0]), 2.3333333f);
    EXPECT_TRUE(attacks[0]->hasBattleNoDamageAttack());
    EXPECT_TRUE(attacks[0]->isBattleAttackDispel());
    EXPECT_EQ(Action(attacks[0]), "ACT_1");
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleViewEffectData()).count(), 2u);
}

// ---- mob attack states ----

TEST_F(MonsterSkillsTest, DeliveryThrowsFiveFifthHitsOneAtkIntervalApart) {
    BattleEntity* target = MakeUnit({.team = TeamType::User, .x = 3, .gdUnit = kTank});
    BattleEntity* mob = Monster("DELIVERY_MOB", TeamType::Enemy, 4, target);
    SetTiming(*mob, {{"atk_interval", 4}});
    // Run without Activate and without a trigger; what it works on is a mob in Attack with a
    // locked target, as Monster sets up.
    DELIVERY_MOBCombatStateAttackSystem state(Step());
    state.Execute();
    const auto hits = AttacksOf(*mob);
    ASSERT_EQ(hits.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // 0.3 s is the pre-attack delay set by Monster, 4 the atk_interval frame: the hits come at
        // 0.3, 0.433, 0.567, 0.7 and 0.833 s.
        EXPECT_FLOAT_EQ(PreDelay(hits[i]), 0.3f + 4 / 30.0f * static_cast<float>(i)) << i;
        // Five hits with divider 5 share out the damage of one normal attack.
        EXPECT_EQ(hits[i]->battleAttackDamageDivider().Value, 5);
        EXPECT_TRUE(hits[i]->isBattleNormalAttack());
        // The five hits stand for one attack, so the main and cancellable flags go on the first
        // alone.
        EXPECT_EQ(hits[i]->isBattleMainAttack(), i == 0);
        EXPECT_EQ(hits[i]->isBattleAttackCancellable(), i == 0);
    }
    EXPECT_EQ(GroupFlags(hits[0]), kSuspendAll);
}

TEST_F(MonsterSkillsTest, TubaSendsAPushingLineInItsFacing) {
    BattleEntity* target = MakeUnit({.team = TeamType::User, .x = 3, .gdUnit = kTank});
    BattleEntity* mob = Monster("TUBA_MOB", TeamType::Enemy, 4, target);
    TUBA_MOBCombatStateAttackSystem state(Step());
    state.Execute();
    const auto lines = AttacksOf(*mob);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->battleAttackDamageDivider().Value, 2);
    // The mob is on the Enemy team and faces Left, hence the minus sign.
    EXPECT_EQ(lines[0]->battleAttackPushUnit().Distance, -0.5f);
    EXPECT_EQ(lines[0]->battleAttackPushUnit().Pct, 100.0f);
    EXPECT_TRUE(lines[0]->isBattleNormalAttack());
    EXPECT_TRUE(lines[0]->isBattleMainAttack());
}


// ---- view effect groups ----

TEST_F(MonsterSkillsTest, HumanSkillsShowTheirViewsFirstGroupWhereTheirRowSaysFacingTheOwner) {
    struct Row {
        const char* kind;
        Battle::Vector2 at;  // the caster stands at (2, 1), its target at (5, 0); the spawner line is at 3
    };
    const Row rows[] = {
        {"HUMAN_G_006", {2.0f, 1.0f}},
        {"HUMAN_G_007", {5.0f, 0.0f}},
        {"HUMAN_S_011", {2.0f, 3.0f}},
        {"HUMAN_M_NEW_005", {2.0f, 3.0f}},
    };
    FakeViewConstants constants;
    // Called early to create the fakes, as views and monsterViews are null before it.
    Step();
    views->constants = &constants;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const std::string view = std::string(r.kind) + "_V";
        constants.Add(view, false);
        // Set for the four kinds, though only two rows expect y 3: HUMAN_G_006 and HUMAN_G_007
        // must ignore the spawner line.
        monsterViews->onSpawnerLine[view] = 1;
        monsterViews->entries[view] = {{"dust", 1.0f, {}, 0, 5.0f}, {"clean", 1.0f, {}, 0, 5.0f}};
        // Clears the groups left by the previous row, so that the size check below holds.
        for (BattleEntity* g : battle.GetGroup(BattleMatcher::BattleViewEffectGroup()).GetEntities()) g->Destroy();
        Cast(r.kind);
        // Moved between Cast and Fire, so the expected (2, 1) of HUMAN_G_006 shows that the
        // position is read when the skill fires.
        owner->ReplacePosition({2.0f, 1.0f});
        Fire();
        const auto groups = GroupsIn(battle);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].art, view + "/group");
        EXPECT_EQ(groups[0].pos, r.at);
        EXPECT_EQ(groups[0].face, DirX::Right);
        EXPECT_EQ(groups[0].moves, DirX::Right);
    }
}

TEST_F(MonsterSkillsTest, Ogre2sAuraArtCarriesItsEntrysFadeOutAndGhostingTimes) {
    Cast("OGRE_2");
    // The two times set by name below differ from each other and from the 6 given here, so a
    // mix-up between the fields would show.
    SkillEffectEntry entry{"ogre_aura", 1.0f, {}, 0, 6.0f};
    entry.fadeOutStartTime = 4.5f;
    entry.ghostingDisableStartTime = 5.0f;
    // Needs monsterViews, so it follows Cast; it still comes before Fire, which reads the entries.
    monsterViews->entries["OGRE_2_V"] = {entry};
    Fire();
    const auto effects = EffectsIn(battle);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].first->prefabID, "ogre_aura");
    EXPECT_EQ(effects[0].first->controlData.fadeOutStartTime, 4.5f);
    EXPECT_EQ(effects[0].first->controlData.ghostingDisableStartTime, 5.0f);
}

}  // namespace
}  // namespace BattleTest
