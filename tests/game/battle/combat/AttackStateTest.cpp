// The Attack state: the order of its checks, the attack delay, the skill start with its select
// rules and the cancel of normal attacks still winding up, the generic normal attack.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "../kits/KitFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"

namespace BattleTest {
namespace {

using Battle::Combat::UnitCombatStateAttackSystem;
using Behaviour = Views::UnitArtInfo::AttackBehaviourT;

// Drives the Attack state's system one pass at a time and reads what it leaves on the units: a
// pending transition, new attack entities, a skill trigger or restarted timers. KitFixture's
// fighters start in the Attack state with no delay left, so a unit locked on a foe in reach
// attacks on the first Run unless a test changes something. All units of a test share one battle,
// and each Run handles every unit still in the Attack state. The table tests therefore take their
// fighters out of that state after each case.
class AttackStateTest : public KitFixture {
protected:
    void Run() { Make<UnitCombatStateAttackSystem>()->Execute(); }
    // Gives the transition as enum numbers, "from>to". In these tests 3 is Attack, 4 Disabled and
    // 1 Move, so "3>4" is a unit that leaves Attack because it is disabled. The transition is only
    // requested here; no system of this test applies it.
    static std::string Pending(const BattleEntity& unit) {
        if (!unit.hasBattleUnitCombatStateTransition()) return "";
        const auto& t = unit.battleUnitCombatStateTransition();
        return std::to_string(static_cast<int>(t.TransitFrom)) + ">" + std::to_string(static_cast<int>(t.TransitTo));
    }
    // Counts the triggers of the whole battle, not of one unit, so a test with several cases has
    // to compare against an earlier count or destroy them.
    std::size_t Triggers() { return battle.GetGroup(BattleMatcher::BattleActiveSkillTriggered()).count(); }
    // Writes into KATE's own game-data record, so the rule holds for every unit made from it until
    // the next call replaces it. The const_cast is needed because game data is handed out
    // read-only.
    void SelectRule(const char* id) {
        auto* stat = const_cast<GameData::JsonObject::UnitStat*>(GD("KATE")->GetUnitStat());
        stat->skillSelectTypeID = id;
    }
};

TEST_F(AttackStateTest, ChecksRunInOrderAndTheFirstThatAppliesDecides) {
    // An empty transition means the unit stays in Attack, and attacks and triggers are what a
    // single Run adds.
    struct Case {
        const char* name;
        std::function<void(BattleEntity& unit, BattleEntity& foe)> set;
        std::string transition;
        std::size_t attacks, triggers;
    };
    // Each row starts from a unit that would attack at once and changes as little as needed. Rows
    // that set two things show which check comes first: a unit out of combat is skipped even when
    // stunned, a stun outranks a fear, and a running skill delay holds back a ready skill. In the
    // "skill ready" row the normal attack is due too, yet only the skill starts.
    const std::vector<Case> cases = {
        {"out of combat", [](BattleEntity& u, BattleEntity&) { u.isBattleUnitStateCombat(false); u.AddBattleUnitStatusStun(1); }, "", 0, 0},
        {"disabled before feared", [](BattleEntity& u, BattleEntity&) { u.AddBattleUnitStatusStun(1); u.AddBattleUnitStatusFear(1, 0); }, "3>4", 0, 0},
        {"feared", [](BattleEntity& u, BattleEntity&) { u.AddBattleUnitStatusFear(1, 0); }, "3>1", 0, 0},
        {"charmed", [](BattleEntity& u, BattleEntity&) { u.AddBattleUnitStatusCharm(1); }, "3>1", 0, 0},
        {"recovering, skill ready", [](BattleEntity& u, BattleEntity&) { u.ReplaceBattleTimerUnitSkillDelay(0.1f); u.ReplaceBattleActiveSkillCooltime(0); }, "", 0, 0},
        {"skill ready", [](BattleEntity& u, BattleEntity&) { u.ReplaceBattleActiveSkillCooltime(0); }, "", 0, 1},
        {"skill ready, target out of reach", [](BattleEntity& u, BattleEntity& f) { u.ReplaceBattleActiveSkillCooltime(0); f.ReplacePosition({20, 0}); }, "3>1", 0, 0},
        {"attack delay running", [](BattleEntity& u, BattleEntity&) { u.ReplaceBattleTimerUnitAtkDelay(0.01f); }, "", 0, 0},
        {"attack due", [](BattleEntity&, BattleEntity&) {}, "", 1, 0},
        {"no lock", [](BattleEntity& u, BattleEntity&) { u.isBattleUnitAggroLocked(false); }, "3>1", 0, 0},
        {"target left combat", [](BattleEntity&, BattleEntity& f) { f.isBattleUnitStateCombat(false); }, "3>1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
        BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
        c.set(*unit, *foe);
        // Triggers of earlier rows stay in the group, so only the growth belongs to this row.
        const std::size_t before = Triggers();
        Run();
        EXPECT_EQ(Pending(*unit), c.transition);
        EXPECT_EQ(AttacksOf(*unit).size(), c.attacks);
        EXPECT_EQ(Triggers() - before, c.triggers);
        // Takes both fighters out of the Attack state; otherwise the Run of the next row would
        // handle them again and could add triggers to its count.
        unit->isBattleUnitCombatStateAttack(false);
        foe->isBattleUnitCombatStateAttack(false);
    }
}

TEST_F(AttackStateTest, TheNextAttackDelayCarriesTheOvershoot) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
    unit->ReplaceBattleTimerUnitAtkDelay(-0.02f);
    Run();
    // The attack interval is 1.5 s and the timer was 0.02 s past zero: -0.02 + 1.5 = 1.48. Setting
    // it to a flat 1.5 would lose a little time on every attack.
    EXPECT_FLOAT_EQ(unit->battleTimerUnitAtkDelay().Value, 1.48f);
    EXPECT_TRUE(unit->isBattleUnitUsingNormalAttack());
    EXPECT_FALSE(unit->isBattleUnitUsingSkill());
    EXPECT_EQ(unit->battleUnitAIAggroChangeHitCount().Value, 2);  // HIT AI: one hit of 3 counted
    EXPECT_EQ(unit->battleEventUnitAnimCommand().Value, GameEnums::UnitAnimCommand::BeginAttack);
}

TEST_F(AttackStateTest, ANormalAttackForbiddenUnitStaysWithoutRestartingItsDelayButStillStartsItsSkill) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
    unit->isBattleUnitNormalAttackForbidden(true);
    Run();
    EXPECT_EQ(Pending(*unit), "");
    EXPECT_TRUE(AttacksOf(*unit).empty());
    // The delay stays at 0 instead of going back to 1.5, so the attack remains due while it is
    // forbidden.
    EXPECT_EQ(unit->battleTimerUnitAtkDelay().Value, 0.0f);
    // The ban covers normal attacks only. The skill check comes before it, so a cooldown of 0 is
    // enough to start the skill.
    unit->ReplaceBattleActiveSkillCooltime(0.0f);
    Run();
    EXPECT_EQ(Triggers(), 1u);
}

// Three attacks of the same unit tell the two conditions apart: an attack is cancelled only if it
// is a normal attack and its wind-up is still running.
TEST_F(AttackStateTest, ASkillStartCancelsOnlyNormalAttacksStillWindingUp) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
    // The first pass makes a real normal attack, whose wind-up of 0.3 s has not moved by the time
    // the skill starts.
    Run();
    BattleEntity* winding = AttacksOf(*unit).at(0);
    BattleEntity* landed = MakeAttack(*unit);
    landed->isBattleNormalAttack(true);
    // A value below zero means that the wind-up is over, so this normal attack has to survive.
    landed->AddBattleTimerPreAtkDelay(-0.01f, true);
    BattleEntity* skillHit = MakeAttack(*unit);
    // Still winding up with 0.5 s left, but without the normal-attack flag, so it is kept.
    skillHit->AddBattleTimerPreAtkDelay(0.5f, true);
    unit->ReplaceBattleActiveSkillCooltime(0.0f);
    // Locks the foe again, so that the missing lock checked further down is the work of the skill
    // start.
    Lock(*unit, *foe);
    Run();
    EXPECT_TRUE(winding->isBattleDestroyed());
    EXPECT_FALSE(landed->isBattleDestroyed());
    EXPECT_FALSE(skillHit->isBattleDestroyed());
    // The skill start: recovery, a new cooldown, back to the normal AI without a lock.
    EXPECT_EQ(unit->battleActiveSkillCooltime().Value, 10.0f);
    // The recovery is 1 s and the first variant winds up for 0.5 s, which leaves 0.5 s.
    EXPECT_FLOAT_EQ(unit->battleTimerUnitSkillDelay().Value, 1.0f - 0.5f);  // shortened by the paused wind-up
    EXPECT_EQ(unit->battleEventUnitAnimCommand().Value, GameEnums::UnitAnimCommand::BeginSkill);
    EXPECT_FALSE(unit->isBattleUnitAggroLocked());
    // The value -1 stands for no target; flag and id are cleared together.
    EXPECT_EQ(unit->battleUnitAggroEid().Value, -1);
    EXPECT_TRUE(unit->isBattleUnitUsingSkill());
    // The skill start also asks for one pause, through an entity in the manager context and not on
    // the unit.
    EXPECT_EQ(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).count(), 1u);
}

TEST_F(AttackStateTest, TheSelectRulesChooseTheSecondVariant) {
    struct Case {
        const char* rule;
        std::function<void(BattleEntity& unit)> set;
        bool second;
    };
    // Builds a setup step that ignores the unit and replaces the dead count of both teams. Count
    // and time limit live in the manager, so they carry over into later rows.
    auto dead = [this](std::int32_t users, std::int32_t enemies) {
        return [=, this](BattleEntity&) {
            std::unordered_map<TeamType, std::int32_t> counts{{TeamType::User, users}, {TeamType::Enemy, enemies}};
            manager.ReplaceBtlMgrUnitDeadCount(counts);
        };
    };
    // The elapsed time is the initial limit minus the present one: for 30 s the limits are 100 and
    // 70.
    auto elapsed = [this](float seconds) {
        return [=, this](BattleEntity&) {
            manager.ReplaceBtlMgrTimeLimitInitial(100.0f);
            manager.ReplaceBtlMgrTimeLimit(100.0f - seconds);
        };
    };
    // The pairs of rows mark each threshold from both sides: HP 500 but not 501, 30 s but not
    // 29.5, a draw of 0.39 but not 0.4, two dead Enemy units but not one, and one dead User unit.
    // The SEL_TIME row without a limit has to stay ahead of the elapsed ones, because the limits
    // they set are not taken back.
    const std::vector<Case> cases = {
        {"SEL_NONE", [](BattleEntity&) {}, false},
        {"SEL_HP", [](BattleEntity& u) { u.ReplaceBattleCurHP(500); }, true},
        {"SEL_HP", [](BattleEntity& u) { u.ReplaceBattleCurHP(501); }, false},
        // The idle battle has no time limit: no time has elapsed for the rule.
        {"SEL_TIME", [](BattleEntity&) {}, false},
        {"SEL_TIME", elapsed(30.0f), true},
        {"SEL_TIME", elapsed(29.5f), false},
        {"SEL_RANDOM", [this](BattleEntity&) { random.Script({0.39f}); }, true},
        {"SEL_RANDOM", [this](BattleEntity&) { random.Script({0.4f}); }, false},
        // The dead-count rules count fixed teams: ALLY_DEAD the Enemy team's dead, for a User unit too.
        {"SEL_ALLY_DEAD", dead(0, 2), true},
        {"SEL_ALLY_DEAD", dead(5, 1), false},
        {"SEL_ENEMY_DEAD", dead(1, 0), true},
        {"SEL_ENEMY_DEAD", dead(0, 9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        SelectRule(c.rule);
        BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
        BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
        unit->ReplaceBattleActiveSkillCooltime(0.0f);
        c.set(*unit);
        Run();
        BattleEntity* trigger = ContextsExtensions::GetEntityWithBattleActiveSkillTriggered(battle, unit->id().Value);
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->battleActiveSkillTriggered().Use2ndSkill, c.second);
        // The variants have wind-ups of their own, 0.5 s for the first and 0.8 s for the second,
        // so the rule has to be settled before the trigger gets its timer.
        EXPECT_EQ(trigger->battleTimerPreSkillDelay().Value, c.second ? 0.8f : 0.5f);
        EXPECT_EQ(unit->battleEventUnitAnimCommand().Value,
                  c.second ? GameEnums::UnitAnimCommand::BeginSkill_2nd : GameEnums::UnitAnimCommand::BeginSkill);
        // Removes the trigger so that it does not last into the next case.
        trigger->Destroy();
        unit->isBattleUnitCombatStateAttack(false);
        foe->isBattleUnitCombatStateAttack(false);
    }
}

TEST_F(AttackStateTest, AnUnknownSelectTypeIsADataErrorAndTheSkillDoesNotStart) {
    SelectRule("SEL_BAD");
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe});
    unit->ReplaceBattleActiveSkillCooltime(0.0f);
    EXPECT_THROW(Run(), std::out_of_range);
    // The rule is looked up before the trigger is made, so the exception leaves no half-started
    // skill behind.
    EXPECT_EQ(Triggers(), 0u);
}

TEST_F(AttackStateTest, TheGenericAttackFollowsTheArtAndARangedOneWithoutProjectileMakesNoneButRestartsTheDelay) {
    struct Case {
        Behaviour behaviour;
        bool projectile;
        std::size_t attacks;
    };
    // Melee and Custom attacks need no projectile. The fire behaviours do: with one they make an
    // attack, without one they make none.
    for (const Case& c : {Case{Behaviour::Melee, false, 1}, Case{Behaviour::Custom, false, 1}, Case{Behaviour::FollowFire, true, 1},
                          Case{Behaviour::FollowFire, false, 0}, Case{Behaviour::CurveFire, false, 0}, Case{Behaviour::DropFire, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
        BattleEntity* unit = MakeFighter({.gdUnit = "KATE", .x = 2, .target = foe, .behaviour = c.behaviour, .projectile = c.projectile});
        Run();
        const auto attacks = AttacksOf(*unit);
        ASSERT_EQ(attacks.size(), c.attacks);
        // Checked for both outcomes: the delay restarts even when no attack was made, so the unit
        // does not try again on the next pass.
        EXPECT_EQ(unit->battleTimerUnitAtkDelay().Value, 1.5f);
        if (c.attacks == 1) {
            EXPECT_TRUE(attacks[0]->isBattleAttackCancellable() && attacks[0]->isBattleNormalAttack() && attacks[0]->isBattleMainAttack());
            EXPECT_EQ(attacks[0]->battleTimerPreAtkDelay().Value, 0.3f);
            EXPECT_TRUE(unit->hasBattleEventUnitAnimCommand());
        } else {
            // Without an attack there is no animation command and no hit counted towards a change
            // of target.
            EXPECT_FALSE(unit->hasBattleEventUnitAnimCommand());
            EXPECT_FALSE(unit->hasBattleUnitAIAggroChangeHitCount());
        }
        unit->isBattleUnitCombatStateAttack(false);
        foe->isBattleUnitCombatStateAttack(false);
    }
}

TEST_F(AttackStateTest, FamiliesWithAnAttackStateOfTheirOwnAreLeftToIt) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* oj = MakeFighter({.gdUnit = "OJ", .x = 2, .target = foe});
    BattleEntity* cling = MakeFighter({.gdUnit = "CLING", .x = 2, .target = foe});
    // Only the generic system runs here, so OJ, which is left to another one, gets no attack while
    // CLING gets its own.
    Run();
    EXPECT_TRUE(AttacksOf(*oj).empty());
    EXPECT_EQ(AttacksOf(*cling).size(), 1u);
}

// REDEDED's event belongs to wave 1 and ROZUV's to wave 2. Both units attack in both waves, so the
// count shows that the wave and the unit decide, not the attack alone.
TEST_F(AttackStateTest, TheTutorialEventsFireOncePerUnitInTheirZones) {
    BattleEntity* foe = MakeFighter({.gdUnit = "FOE", .team = TeamType::Enemy, .x = 4});
    BattleEntity* rededed = MakeFighter({.gdUnit = "REDEDED", .x = 2, .target = foe});
    BattleEntity* rozuv = MakeFighter({.gdUnit = "YOUNG", .x = 2, .target = foe});
    rozuv->ReplaceBattleActiveSkillCooltime(5.0f);
    auto events = [&] { return manager.GetGroup(BattleManagerMatcher::BtlMgrEventTuto1Unit()).count(); };
    manager.ReplaceBtlMgrWave(1, 0, nullptr);
    Run();
    EXPECT_EQ(events(), 1u);
    // Both delays were restarted by the attacks above. Setting them to 0 makes both units attack
    // again, and the count must still stay at 1.
    rededed->ReplaceBattleTimerUnitAtkDelay(0.0f);
    rozuv->ReplaceBattleTimerUnitAtkDelay(0.0f);
    Run();
    EXPECT_EQ(events(), 1u);
    manager.ReplaceBtlMgrWave(2, 0, nullptr);
    // Only ROZUV is made ready again; the other unit's delay is still running.
    rozuv->ReplaceBattleTimerUnitAtkDelay(0.0f);
    Run();
    EXPECT_EQ(events(), 2u);  // ROZUV's, with the cooldown at 5 s
    rozuv->ReplaceBattleTimerUnitAtkDelay(0.0f);
    Run();
    EXPECT_EQ(events(), 2u);
    std::vector<std::int32_t> units;
    for (BattleManagerEntity* e : manager.GetGroup(BattleManagerMatcher::BtlMgrEventTuto1Unit()).GetEntities()) {
        // Packs unit and event index into one number, for example unit 3 with index 1 into 31.
        // That is unambiguous while the index is below 10.
        units.push_back(e->btlMgrEventTuto1Unit().UnitEid * 10 + e->btlMgrEventTuto1Unit().TutoIdx);
    }
    std::sort(units.begin(), units.end());
    // Expects ascending order after the sort, which relies on REDEDED, made first, having the
    // lower id.
    EXPECT_EQ(units, (std::vector<std::int32_t>{rededed->id().Value * 10 + 1, rozuv->id().Value * 10 + 3}));
}

}  // namespace
}  // namespace BattleTest
