// Leaving the field (Dead, Retreat, removal, the loot of a dying enemy, kill by time, teleport)
// and entering Combat (stashed cooldown, token enlarge, passive auras), through the unit state
// tree and the step members on hand-made units.
#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "game/battle/units/FieldSystems.h"
#include "game/battle/units/UnitStateSystems.h"

namespace BattleTest {
namespace {

using Battle::Units::UnitStateSystems;
using GameEnums::TeamType;
using GameEnums::UnitState;

// Each test sets up a unit by hand, usually with a state transition already pending, runs the unit
// state tree over it and reads back the components the tree left. The tree is built on first use
// and kept in the fixture, so a test's first call to Tree fixes the battle name and the effects
// switch for its later passes. Tests that need several battles build local trees, and the kill and
// teleport test runs its two systems without a tree. Units are made after the tree or system that
// should hear of them.
class DeathAndEntryTest : public UnitsFixture {
protected:
    // The arguments count only on the first call. Later calls, including the one in Pass, get the
    // kept tree whatever they ask for, so a test for a special battle has to call this by name
    // before its first Pass.
    UnitStateSystems& Tree(const std::string& battleName = "TestBattle", bool effectsOn = true) {
        if (!tree_) {
            tree_ = std::make_unique<UnitStateSystems>(Step(battleName), Env(effectsOn));
            tree_->ActivateReactiveSystems();
        }
        return *tree_;
    }
    void Pass() { Run(Tree()); }
    /// A unit whose transition to `to` is pending (as the per-step systems leave it).
    BattleEntity* Leaving(UnitState to, const UnitSetup& setup = {}) {
        BattleEntity* u = FieldUnit(setup);
        // The source state is fixed to Combat, so tests of units that enter Combat add their own
        // transition instead of using this helper.
        u->AddBattleUnitStateTransition(UnitState::Combat, to);
        return u;
    }
    std::int32_t Count(bool dead, TeamType team) {
        // A count component that was never set reads as 0, just like a team missing from the map.
        // A result of 0 therefore does not tell whether the count was ever written.
        if (dead ? !manager.hasBtlMgrUnitDeadCount() : !manager.hasBtlMgrUnitEnteredCount()) return 0;
        const auto& map = dead ? manager.btlMgrUnitDeadCount().Value : manager.btlMgrUnitEnteredCount().Value;
        const auto it = map.find(team);
        return it == map.end() ? 0 : it->second;
    }
    // The list is returned by value, so a test may destroy the entities it holds without
    // disturbing the list it is reading.
    std::vector<BattleEntity*> With(const Ecs::Matcher& m) { return battle.GetGroup(m).GetEntities(); }

    // Null until the first call of Tree. As a member of the derived fixture it is destroyed before
    // the members of the base, which the tree works on.
    std::unique_ptr<UnitStateSystems> tree_;
};

// Both enemies die in the same pass, but only the one with a World unit is counted: entered goes
// from 3 to 2 and dead from nothing to 1. If the token counted as well, the numbers would be 1 and
// 2. The dead delay and the stop apply to both.
TEST_F(DeathAndEntryTest, OnlyAUnitWithAWorldUnitChangesTheCountsWhenItDies) {
    // The tree must stand before the units are made, so that its reactive systems are listening
    // when the transitions are added.
    Tree();
    manager.SetBtlMgrUnitEnteredCount({{TeamType::Enemy, 3}});
    BattleEntity* enemy = Leaving(UnitState::Dead, {.team = TeamType::Enemy});
    enemy->AddBattleUnitWorldEid(40);
    enemy->ReplaceSpeed(-2.0f);
    BattleEntity* token = Leaving(UnitState::Dead, {.team = TeamType::Enemy});
    token->AddBattleUnitTokenParentEid(enemy->id().Value);
    Pass();
    EXPECT_EQ(Count(false, TeamType::Enemy), 2);
    EXPECT_EQ(Count(true, TeamType::Enemy), 1);
    for (BattleEntity* u : {enemy, token}) {
        EXPECT_TRUE(u->isBattleUnitStateDead());
        EXPECT_FLOAT_EQ(u->battleTimerUnitDeadDelay().Value, 3.0f);
        EXPECT_EQ(u->speed().Value, 0.0f);
    }
}

// No entered count is set beforehand, so each team's count starts from nothing and ends at -1: the
// decrement is not held at 0. Only the enemy gets a World unit, which shows that retreat, unlike
// death, does not ask for one.
TEST_F(DeathAndEntryTest, ARetreatingUnitRunsOffItsOwnSideAndLeavesTheEnteredCount) {
    Tree();
    BattleEntity* user = Leaving(UnitState::Retreat, {.team = TeamType::User});
    BattleEntity* enemy = Leaving(UnitState::Retreat, {.team = TeamType::Enemy});
    enemy->AddBattleUnitWorldEid(41);
    Pass();
    EXPECT_EQ(user->speed().Value, -6.0f);
    EXPECT_EQ(user->battleFaceDir().Value, GameEnums::DirX::Left);
    EXPECT_EQ(enemy->speed().Value, 6.0f);
    EXPECT_EQ(enemy->battleFaceDir().Value, GameEnums::DirX::Right);
    // Every retreating unit counts, with or without a World unit; nothing counts it as dead.
    EXPECT_EQ(Count(false, TeamType::User), -1);
    EXPECT_EQ(Count(false, TeamType::Enemy), -1);
    EXPECT_EQ(Count(true, TeamType::Enemy), 0);
    EXPECT_TRUE(user->isBattleUnitStateRetreat());
    EXPECT_FLOAT_EQ(user->battleTimerUnitRetreatDelay().Value, 0.75f);
}

// The due test includes 0: a dead delay of exactly 0 removes the unit, while a retreat delay of
// 0.01 keeps it for now. Removal here means being marked as destroyed; the entities still exist
// and can be read after Execute.
TEST_F(DeathAndEntryTest, ADeadOrRetreatedUnitIsRemovedWithWhatItOwnsOnceItsDelayRanOut) {
    Tree();
    BattleEntity* dead = FieldUnit({.combat = false});
    dead->isBattleUnitStateDead(true);
    dead->AddBattleTimerUnitDeadDelay(0.0f);
    BattleEntity* owned = battle.CreateEntity();
    // This entity is tied to the dead unit by the owner id alone, and that is enough for it to be
    // marked along with its owner.
    owned->AddBattleOwnerUnitEID(dead->id().Value);
    BattleEntity* waiting = FieldUnit({.combat = false});
    waiting->isBattleUnitStateRetreat(true);
    waiting->AddBattleTimerUnitRetreatDelay(0.01f);
    Tree().Execute();
    EXPECT_TRUE(dead->isBattleDestroyed());
    EXPECT_TRUE(owned->isBattleDestroyed());
    EXPECT_FALSE(waiting->isBattleDestroyed());
    // The timer is moved past its end by hand, so the test does not depend on which system counts
    // it down. A value below 0 is due just as 0 is.
    waiting->ReplaceBattleTimerUnitRetreatDelay(-0.02f);
    Tree().Execute();
    EXPECT_TRUE(waiting->isBattleDestroyed());
}

TEST_F(DeathAndEntryTest, InTheMainBattleADyingUnitEndsItsAurasAndTauntsAndAnEnemyDropsLoot) {
    // The battle name decides which enter system for Dead the tree holds. MainBattle and
    // IdleBattle get the variant of their own, as the member order test in UnitStateTest checks.
    Tree("MainBattle");
    manager.SetBtlMgrTick(17);
    BattleEntity* enemy = Leaving(UnitState::Dead, {.team = TeamType::Enemy, .x = 3.0f});
    const std::int32_t id = enemy->id().Value;
    BattleEntity* aura = battle.CreateEntity();
    // The first argument is the owner. The aura dies with the enemy because it carries that id; it
    // has no owner component here.
    aura->AddBattleActiveSkillAura(id, GameEnums::AuraType::Aura, 5.0f, 1.0f, "SET");
    BattleEntity* taunted = FieldUnit({.team = TeamType::User});
    // The taunt still has 5 s to run, so when it is gone after the pass, the cause is the death of
    // the unit it names and not its duration.
    taunted->AddBattleUnitStatusTaunt(5.0f, id);
    // This unit dies in the same pass as the enemy, so the count of two drops below also proves
    // that a user unit adds none.
    BattleEntity* user = Leaving(UnitState::Dead, {.team = TeamType::User});
    Pass();
    EXPECT_EQ(enemy->battleUnitDeadTick().Value, 17);
    EXPECT_TRUE(aura->isBattleDestroyed());
    EXPECT_FALSE(taunted->hasBattleUnitStatusTaunt());
    // The fixture's drop asset of the main battle: the smallest dead count (the shared source
    // gives its minimum), all at the enemy; the user unit drops nothing.
    const auto drops = With(BattleMatcher::BattleDropItem());
    ASSERT_EQ(drops.size(), 2u);
    for (const BattleEntity* d : drops) EXPECT_FLOAT_EQ(d->battleDropItem().Position.x, 3.0f);
    EXPECT_TRUE(user->isBattleUnitStateDead());
}

// Each case breaks one condition only: the main battle with effects off, then effects on in a
// battle that gives no loot. Either one alone must be enough to stop the drops.
TEST_F(DeathAndEntryTest, NoLootWhileBattleEffectsAreOffOrOutsideTheMainAndIdleBattles) {
    for (const auto& [battleName, effectsOn] :
         std::vector<std::pair<std::string, bool>>{{"MainBattle", false}, {"ArenaBattle", true}}) {
        battle.ReplaceBattleName(battleName);
        auto step = StepEnv(battleName);
        battle.ReplaceBattleLogicService(&Service());
        manager.ReplaceBtlMgrDeltaTime(0.1f, 0.1f);
        // A local tree for each case, since Tree() would hand the first one back for the second
        // battle.
        UnitStateSystems tree(step, Env(effectsOn));
        tree.ActivateReactiveSystems();
        Leaving(UnitState::Dead, {.team = TeamType::Enemy});
        Run(tree);
        EXPECT_TRUE(With(BattleMatcher::BattleDropItem()).empty()) << battleName;
    }
}

// Both timers follow the same rule: above 0 nothing happens, at 0 the effect comes. The kill only
// sets the hit points to 0; turning that into the Dead state is left to the rules for leaving
// Combat.
TEST_F(DeathAndEntryTest, AKillByTimeZeroesTheHitPointsAndATeleporterMovesTheUnitOnceDue) {
    auto& step = Step();
    auto kill = Battle::Units::MakeUnitForceKillByTimeSystem(step);
    auto teleport = Battle::Units::MakeUnitTeleportSystem(step);
    // Activate belongs to the reactive interface, which the factory's return type does not offer,
    // hence the cast.
    auto* k = dynamic_cast<Ecs::IReactiveSystem*>(kill.get());
    auto* t = dynamic_cast<Ecs::IReactiveSystem*>(teleport.get());
    k->Activate();
    t->Activate();
    BattleEntity* u = FieldUnit();
    u->AddBattleTimerUnitForceKillDelay(0.1f);
    u->AddBattleUnitTeleporter(0.5f, Battle::Vector2{7.0f, 1.0f});
    k->Execute();
    t->Execute();
    EXPECT_EQ(u->battleCurHP().Value, 1000);
    EXPECT_FLOAT_EQ(u->position().Value.x, 0.0f);
    // The components are replaced and not edited in place, because a replace is also the change
    // that a reactive system hears of.
    u->ReplaceBattleTimerUnitForceKillDelay(0.0f);
    u->ReplaceBattleUnitTeleporter(0.0f, Battle::Vector2{7.0f, 1.0f});
    k->Execute();
    t->Execute();
    EXPECT_EQ(u->battleCurHP().Value, 0);
    EXPECT_FLOAT_EQ(u->position().Value.x, 7.0f);
    EXPECT_FLOAT_EQ(u->position().Value.y, 1.0f);
}

// The stash starts with 700 hit points for World unit 50 and cooldowns for 50 and 51. Entering
// Combat overwrites the unit's own 9.0 with 4.5 and erases that one entry; the cooldown of 51 and
// the hit points of 50 stay. On the second entry no cooldown is left for 50, so the unit keeps its
// 1.0.
TEST_F(DeathAndEntryTest, AStashedCooldownIsGivenBackOnceAndLeavesTheStash) {
    Tree();
    battle.SetBattleUnitStatStash({{50, 700}}, {{50, 4.5f}, {51, 2.0f}});
    BattleEntity* u = FieldUnit({.combat = false});
    u->AddBattleUnitWorldEid(50);
    u->AddBattleActiveSkillCooltime(9.0f);
    u->AddBattleUnitStateTransition(UnitState::Appear, UnitState::Combat);
    auto stashChanges = battle.CreateCollector(BattleMatcher::BattleUnitStatStash());
    stashChanges->Activate();
    Pass();
    EXPECT_TRUE(u->isBattleUnitStateCombat());
    EXPECT_FLOAT_EQ(u->battleActiveSkillCooltime().Value, 4.5f);
    EXPECT_EQ(battle.battleUnitStatStash().DicSkillCooltime.count(50), 0u);
    EXPECT_EQ(battle.battleUnitStatStash().DicSkillCooltime.count(51), 1u);
    EXPECT_EQ(battle.battleUnitStatStash().DicHP.at(50), 700);
    // A collector holds an entity once however often it changes, so 1 says that the stash was
    // written during the pass, not that it was written exactly once.
    EXPECT_EQ(stashChanges->count(), 1u);
    // Back from BattleFinished: nothing left to give; the stash is replaced all the same.
    u->ReplaceBattleActiveSkillCooltime(1.0f);
    u->ReplaceBattleUnitStateTransition(UnitState::BattleFinished, UnitState::Combat);
    stashChanges->ClearCollectedEntities();
    Pass();
    EXPECT_FLOAT_EQ(u->battleActiveSkillCooltime().Value, 1.0f);
    EXPECT_EQ(stashChanges->count(), 1u);
}

// The chance is the sum of the percentages over 100, and the sample must be strictly below it: 30
// + 20 gives 0.5, so 0.49 enlarges and 0.5 does not. A sum above 100 is not capped, as 60 + 60 is
// drawn with 1.2.
TEST_F(DeathAndEntryTest, ATokenIsEnlargedByTheSumOfItsSummonersTokenPassives) {
    struct Case {
        std::vector<float> pcts;
        float sample;
        std::vector<std::string> calls;
        bool enlarged;
    };
    const std::vector<Case> cases = {
        {{30.0f, 20.0f}, 0.49f, {"Bool(0.5)"}, true},
        {{30.0f, 20.0f}, 0.5f, {"Bool(0.5)"}, false},
        {{60.0f, 60.0f}, 0.99f, {"Bool(1.2)"}, true},
        {{0.0f}, 0.0f, {}, false},  // a sum of 0 draws nothing
        {{}, 0.0f, {}, false},
    };
    Tree();
    for (const Case& c : cases) {
        // Cleared for each case, because the recorded calls are compared with the draws of this
        // case alone.
        random.Clear();
        random.Script({c.sample});
        // A new summoner for each case: the passives of earlier cases stay in the battle but
        // belong to other units, so they must not enter this sum.
        BattleEntity* summoner = FieldUnit();
        for (float pct : c.pcts) MakePassive(summoner->id().Value)->AddBattleUnitPassiveEffectNKAHOToken(pct, 0.0f);
        BattleEntity* token = FieldUnit({.combat = false});
        token->AddBattleUnitTokenParentEid(summoner->id().Value);
        token->AddBattleUnitStateTransition(UnitState::Appear, UnitState::Combat);
        // Execute and Cleanup are called apart so that the requests are read between them.
        Tree().Execute();
        EXPECT_EQ(random.Calls(), c.calls);
        std::vector<BattleEntity*> requests = With(BattleMatcher::BattleProxyCC());
        ASSERT_EQ(requests.size(), c.enlarged ? 1u : 0u);
        if (c.enlarged) {
            EXPECT_EQ(requests[0]->battleProxyCC().UnitEid, token->id().Value);
            EXPECT_EQ(requests[0]->battleProxyCC().CCType, GameEnums::CCType::ENLARGE);
            EXPECT_FLOAT_EQ(requests[0]->battleProxyCC().Duration, 99999.0f);
            // The next case counts the requests of the whole battle, so this one must be gone by
            // then.
            requests[0]->Destroy();
        }
        Tree().Cleanup();
    }
}

// Two passives on one unit must give two separate auras, not one merged aura. Each follows the
// unit, is owned by it and carries a copy of its attack data, taken on entering Combat.
TEST_F(DeathAndEntryTest, EachPassiveAuraBecomesABattleLongAuraWithASnapshotOfTheUnit) {
    Tree();
    BattleEntity* u = FieldUnit({.team = TeamType::Enemy, .x = 2.5f});
    // The unit was made as a fighting one; the flag is taken off so that it really enters Combat
    // through the transition below.
    u->isBattleUnitStateCombat(false);
    u->AddBattleUnitWorldEid(60);
    u->ReplaceBattleFinalStatAD(123.0f);
    u->AddBattleUnitIncidentDefGroupIndex(2);
    const std::int32_t id = u->id().Value;
    MakePassive(id)->AddBattleUnitPassiveEffectAura(3.0f, "SET_A");
    MakePassive(id)->AddBattleUnitPassiveEffectAura(1.5f, "SET_B");
    u->AddBattleUnitStateTransition(UnitState::Appear, UnitState::Combat);
    Pass();
    const auto auras = With(BattleMatcher::BattleActiveSkillAura());
    // The checks by index below need the auras to come in the order in which their passives were
    // made, radius 3.0 first and SET_B second.
    ASSERT_EQ(auras.size(), 2u);
    EXPECT_FLOAT_EQ(auras[0]->battleActiveSkillAura().Radius, 3.0f);
    EXPECT_EQ(auras[1]->battleActiveSkillAura().EffectSetID, "SET_B");
    for (const BattleEntity* a : auras) {
        EXPECT_EQ(a->battleActiveSkillAura().OwnerEID, id);
        EXPECT_EQ(a->battleActiveSkillAura().Type, GameEnums::AuraType::Aura);
        EXPECT_FLOAT_EQ(a->timer().Value, 999999.0f);
        EXPECT_EQ(a->battleOwnerUnitEID().Value, id);
        EXPECT_EQ(a->followPosition().FollowEID, id);
        EXPECT_FLOAT_EQ(a->position().Value.x, 2.5f);
        const auto& info = a->battleAttackerInfo();
        EXPECT_EQ(info.WorldEid, 60);
        EXPECT_FLOAT_EQ(info.FinalAD, 123.0f);
        EXPECT_EQ(info.Team, TeamType::Enemy);
        EXPECT_EQ(info.IncidentGroupIndex, 2);
    }
}

}  // namespace
}  // namespace BattleTest
