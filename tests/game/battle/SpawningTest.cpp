// Units on the field: positions, spawners and spawn lists, movement, re-join cooltime, resets.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/meta/EntityService.h"
#include "game/meta/ViewService.h"
#include "game/protocol/BattleSpawn.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using GameEnums::DirX;

class SpawningTest : public BattleFixture {
protected:
    // Replaces the outside inputs of spawning with predictable ones, so that positions can be
    // checked as exact numbers. The main battle is the default; a test that needs the idle battle
    // replaces the party type itself.
    SpawningTest() {
        manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
        env.sharedFloat = [this](float min, float max) {
            // The requested range is kept and its upper end returned, so a test can check both
            // that the spread was asked for and how it was applied.
            spreads.emplace_back(min, max);
            return max;
        };
        hooks.spawnSlots = [](const std::string&, const std::vector<std::int32_t>& ids) {
            std::vector<std::int32_t> slots;
            // Each unit's slot is simply its index in the id list, including the indices of empty
            // places.
            for (std::size_t i = 0; i < ids.size(); ++i) slots.push_back(static_cast<std::int32_t>(i));
            return slots;
        };
        hooks.unitGenPos = [](const std::string&, std::int32_t slot, Battle::Vector2 at) {
            // The slot becomes the y coordinate, which lets a test read the slot back from a spawn
            // position.
            return Battle::Vector2{at.x, static_cast<float>(slot)};
        };
    }
    // The position (2, 0) is the base of the coordinates expected in the position test. The spawn
    // list starts empty but present, ready for the generator to fill.
    BattleEntity* Spawner(TeamType team) {
        BattleEntity* s = battle.CreateEntity();
        s->AddPosition(Battle::Vector2{2, 0});
        s->AddBattleTeam(team);
        s->AddBattleUnitSpawner(1);
        s->AddBattleUnitSpawnList({});
        return s;
    }
    std::vector<std::pair<float, float>> spreads;
};

TEST_F(SpawningTest, PositionsUseTheDefaultGeometryAndTheSharedSpread) {
    BattleEntity* spawner = Spawner(TeamType::Enemy);
    // x stays at the spawner's 2. y is 1.88 plus the stubbed spread of 0.7, that is 2.58.
    const Battle::Vector2 p = Service().GetGenPos("MainBattle", *spawner);
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 1.88f + 0.7f);
    EXPECT_THAT(spreads, ElementsAre(std::pair{-0.7f, 0.7f}));
    EXPECT_TRUE(random.draws.empty()) << "no draw from the battle's stream";
    // Index 4 lies one unit left of the spawner and one above the base height: 2 - 1 = 1 and 1.88
    // + 1 = 2.88. An index without a place, such as 9, throws.
    const Battle::Vector2 g = Service().GetGenPosForGroupEnemy("MainBattle", *spawner, 4);
    EXPECT_FLOAT_EQ(g.x, 1.0f);
    EXPECT_FLOAT_EQ(g.y, 2.88f);
    EXPECT_THROW(Service().GetGenPosForGroupEnemy("MainBattle", *spawner, 9), ZRException);
}

TEST_F(SpawningTest, ASpawnListSkipsEmptySlotsAndDeadDeckUnitsAndCarriesRemainingHP) {
    WorldEntity* a = MakeWorldUnit(kTank);
    WorldEntity* b = MakeWorldUnit(kMage);
    WorldEntity* c = MakeWorldUnit(kTank);
    // Four places, four cases: a has no deck entry and gets CustomHP -1, the -1 is an empty slot,
    // b has 0 HP left and is skipped, and c carries its 350 over.
    MakeWorldParty("MainBattle", {a->id().Value, -1, b->id().Value, c->id().Value});
    battle.CreateEntity()->AddBattleDeckUnit(b->id().Value);
    // The entity created on the line above is the last in the list, so the 0 HP lands on b's deck
    // entry.
    battle.GetEntities().back()->AddBattleDeckUnitRemainHP(0);
    BattleEntity* deckC = battle.CreateEntity();
    deckC->AddBattleDeckUnit(c->id().Value);
    deckC->AddBattleDeckUnitRemainHP(350);
    BattleEntity* spawner = Spawner(TeamType::User);
    Service().GenerateSpawnListForPlayableUnit(*spawner);
    const auto& list = spawner->battleUnitSpawnList().List;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].WorldEid, a->id().Value);
    EXPECT_EQ(list[0].CustomHP, -1);
    EXPECT_EQ(list[1].WorldEid, c->id().Value);
    EXPECT_EQ(list[1].CustomHP, 350);
    // c is second in the spawn list but at index 3 of the party. Skipped places still use up their
    // slot, so the survivors do not move up.
    EXPECT_FLOAT_EQ(list[1].GenPos.y, 3.0f) << "the slot of its place in the unit list";
}

TEST_F(SpawningTest, TheIdleBattleSpawnsTheFirstFiveOfTheDefaultParty) {
    manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::Idle);
    std::vector<std::int32_t> ids;
    // Seven members are more than the limit, so the result of 5 shows the cap and not the size of
    // the party.
    for (int i = 0; i < 7; ++i) ids.push_back(MakeWorldUnit(kTank)->id().Value);
    MakeWorldParty("Default", ids);
    BattleEntity* spawner = Spawner(TeamType::User);
    Service().GenerateSpawnListForPlayableUnit(*spawner);
    EXPECT_EQ(spawner->battleUnitSpawnList().List.size(), 5u);
}

TEST_F(SpawningTest, SpawnersSwitchByTheirTimer) {
    BattleEntity* a = Spawner(TeamType::User);
    BattleEntity* b = Spawner(TeamType::Enemy);
    // Starting at 9 shows that activation overwrites a timer already present, here with 4, instead
    // of keeping or adding to it.
    b->AddBattleTimerInciEsncEnemySpawnListGen(9);
    Service().ActivateSpawner(*a);
    Service().ActivateSpawner(*b);
    // A spawner without the special timer gets the plain one, starting at 0.
    EXPECT_FLOAT_EQ(a->timer().Value, 0.0f);
    EXPECT_FLOAT_EQ(b->battleTimerInciEsncEnemySpawnListGen().Value, 4.0f) << "the essence incident's delay";
    Service().DeactivateAllSpawners();
    EXPECT_FALSE(a->hasTimer());
    EXPECT_FALSE(b->hasTimer());
}

TEST_F(SpawningTest, ADashCoversItsDistanceUnderConstantDeceleration) {
    BattleEntity* unit = MakeUnit({.x = 1});
    unit->AddBattleUnitMoveSpeedRate(1);
    // The x distance is 5 - 1 = 4. To stop exactly after 0.5 s the start speed must be 2 x 4 / 0.5
    // = 16 and the deceleration 16 / 0.5 = 32; the target's y has no part in it.
    Service().ProcessUnitDash(*unit, Battle::Vector2{5, 3}, 0.5f);
    EXPECT_FLOAT_EQ(unit->speed().Value, 16.0f);
    EXPECT_FLOAT_EQ(unit->acceleration().Accel, -32.0f);
    EXPECT_FLOAT_EQ(unit->acceleration().Duration, 0.5f);
    // Integrates the motion as a cross-check: 16 x 0.5 = 8, less 32 x 0.25 / 2 = 4, leaves the
    // distance of 4.
    EXPECT_FLOAT_EQ(16.0f * 0.5f + unit->acceleration().Accel * 0.25f / 2.0f, 4.0f);
    EXPECT_TRUE(unit->isBattleDisableSteering());
    // Backwards, at a double move-speed rate.
    unit->ReplaceBattleUnitMoveSpeedRate(2);
    // The distance is now -3 - 1 = -4, so the signs flip. Rate 2 doubles the speed to -32 and
    // multiplies the acceleration by its square, to 128. The stopping distance v x v / 2a stays
    // 1024 / 256 = 4, while the dash takes half the time.
    Service().ProcessUnitDash(*unit, Battle::Vector2{-3, 0}, 0.5f);
    // The jump speed keeps the value before the rate is applied; only speed and acceleration are
    // scaled.
    EXPECT_FLOAT_EQ(unit->battleUnitJumpSpeed().Speed, -16.0f);
    EXPECT_FLOAT_EQ(unit->speed().Value, -32.0f);
    EXPECT_FLOAT_EQ(unit->acceleration().Accel, 32.0f * 4.0f);
}

TEST_F(SpawningTest, AnAssassinWarpsBehindItsTargetOnlyBeyond1_5) {
    struct Case {
        float targetX;
        bool warps;
    };
    // Radii 0.5 + 0.5: the body correction is 1.5, so a gap of 1.5 is x 3.0 and 1.6 is x 3.1.
    for (const Case c : {Case{3.0f, false}, Case{3.1f, true}}) {
        BattleEntity* unit = MakeUnit({.x = 0, .gdUnit = kMonster});
        BattleEntity* target = MakeUnit({.team = TeamType::Enemy, .x = c.targetX});
        target->ReplaceBattleFaceDir(DirX::Left);
        // The target is named by id, so units left on the field by the earlier pass of the loop
        // cannot be picked instead.
        unit->AddBattleUnitAggroEid(target->id().Value);
        Service().DoAssassinWarp(*unit);
        EXPECT_EQ(unit->hasBattleUnitStatusNontargetable(), c.warps) << c.targetX;
        // Without a warp the components checked further down were not added, so the pass ends
        // after checking that the unit stayed put.
        if (!c.warps) {
            EXPECT_FLOAT_EQ(unit->position().Value.x, 0.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(unit->battleUnitStatusNontargetable().Duration, 0.5f);
        // Behind means opposite to the facing: the target looks left, so the unit lands one unit
        // to its right, at 4.1.
        EXPECT_FLOAT_EQ(unit->position().Value.x, c.targetX + 1.0f) << "behind a left-facing target";
        // The event sits on the target, not on the assassin, and holds the place the assassin
        // left.
        EXPECT_FLOAT_EQ(target->battleEventUnitAssassinMoved().FromPos.x, 0.0f);
        EXPECT_TRUE(unit->isBattleUnitIgnoreSpearheadUnitPick()) << "a normal monster";
    }
}

TEST_F(SpawningTest, TheRejoinCooltimeHasAFloor) {
    constants["DECK_REJOIN_COOLTIME"] = 10;
    constants["MIN_DECK_REJOIN_COOLTIME"] = 3;
    EXPECT_FLOAT_EQ(Service().GetDeckJoinCooltime(), 10.0f);
    // The reduction of 80 takes the cooltime of 10 below the minimum, so the floor of 3 is
    // returned.
    MakePassive(1)->AddBattleUnitPassiveEffectDeckCooltime(80);
    EXPECT_FLOAT_EQ(Service().GetDeckJoinCooltime(), 3.0f);
}

TEST_F(SpawningTest, StoppingKeepsAnAirborneUnitsVerticalSpeed) {
    BattleEntity* unit = MakeUnit();
    unit->AddSpeed(3);
    unit->AddAcceleration(1, 1);
    unit->AddYAxisSpeed(2);
    // The airborne acceleration is what makes this unit airborne. Horizontal speed and
    // acceleration are cleared by the stop, while the vertical speed of 2 must survive for the
    // unit to finish its flight.
    unit->AddAirborneAccel(-7.5f, 0, 1);
    Service().StopUnit(*unit);
    EXPECT_FLOAT_EQ(unit->speed().Value, 0.0f);
    EXPECT_FALSE(unit->hasAcceleration());
    EXPECT_FLOAT_EQ(unit->yAxisSpeed().Value, 2.0f);
}

TEST_F(SpawningTest, APushReachesTheDoviSubUnitReplacingOneItStillRuns) {
    BattleEntity* unit = MakeUnit();
    BattleEntity* sub = battle.CreateEntity();
    // The sub-unit is still under an earlier push with 0.05 s to go. The new push has to replace
    // both the speed and the timer, not add to them or be refused.
    sub->AddOverrideSpeed(1);
    sub->AddTimerOverrideSpeed(0.05f);
    unit->AddBattleSubUnitDOVIEid(sub->id().Value);
    Service().ApplyPushToUnit(*unit, -10, 0.1f);
    EXPECT_FLOAT_EQ(unit->overrideSpeed().Value, -10.0f);
    EXPECT_FLOAT_EQ(sub->overrideSpeed().Value, -10.0f);
    EXPECT_FLOAT_EQ(sub->timerOverrideSpeed().Value, 0.1f);
}

// Stands in for the view service: it loads nothing and keeps each preload request, so a test can
// compare the unit counts that were asked for.
struct RecordingViews final : Meta::IViewService {
    void InitBattleContextListeners() override {}
    void PreloadUnits(const std::unordered_map<std::string, int32_t>& counts, const std::string& battleName,
                      bool hide) override {
        calls.push_back({counts, battleName, hide});
    }
    struct Call {
        std::unordered_map<std::string, int32_t> counts;
        std::string battleName;
        bool hide;
    };
    std::vector<Call> calls;
};

TEST_F(SpawningTest, PreloadingCountsThePartyAndTheWaveButOnlyThePartyInTheCrystalIncident) {
    RecordingViews views;
    // env gets only the address, so views has to outlive the Service calls below.
    env.views = &views;
    WorldEntity* first = MakeWorldUnit(kTank);
    // The empty place is marked by -1 and 0 is a real id. A test for ids above 0 would lose this
    // unit, and the TANK count below would be 1 instead of 2.
    ASSERT_EQ(first->id().Value, 0) << "World ids start at 0: the first unit is a member like the others";
    MakeWorldParty("MainBattle",
                   {first->id().Value, -1, MakeWorldUnit(kTank)->id().Value, MakeWorldUnit(kMage)->id().Value});
    // The wave holds GOBLIN twice and OGRE once, which adds to the party's two TANK and one MAGE
    // in the first call.
    const auto wave = ZR::Res::WaveSpawn::CreateSingleGroupWave(1, {"GOBLIN", "GOBLIN"}, 1, 1, 1, 1, 0, 0, 1, "OGRE", 3, 1,
                                                                 1, 1, 0, 0);
    Service().PreloadAllUnits(wave, "MainBattle", "MainBattle", true);
    // Same party and same wave; only the battle name differs, and it alone keeps the wave's units
    // out of the counts.
    Service().PreloadAllUnits(wave, "MainBattle", "IncidentCrystalBattle", false);
    Service().PreloadEnemyUnits({}, "MainBattle", false);
    ASSERT_EQ(views.calls.size(), 2u) << "an empty enemy list preloads nothing";
    using Counts = std::unordered_map<std::string, int32_t>;
    EXPECT_EQ(views.calls[0].counts, (Counts{{"TANK", 2}, {"MAGE", 1}, {"GOBLIN", 2}, {"OGRE", 1}}));
    EXPECT_TRUE(views.calls[0].hide);
    EXPECT_EQ(views.calls[1].counts, (Counts{{"TANK", 2}, {"MAGE", 1}}));
    EXPECT_EQ(views.calls[1].battleName, "IncidentCrystalBattle");
}

TEST_F(SpawningTest, AResetCancelsTheTriggeredSkillAndReleasesThePauseOutsideTheIdleBattle) {
    BattleEntity* unit = MakeUnit();
    unit->AddSpeed(1);
    unit->AddBattleUnitJumpSpeed(1, 1);
    unit->isBattleDisableSteering(true);
    // This first reset finds no triggered skill: it ends the jump and asks for the camera to
    // follow the unit, but leaves the manager context without a pause proxy.
    Service().ResetActions(*unit);
    EXPECT_FALSE(unit->hasBattleUnitJumpSpeed());
    EXPECT_TRUE(unit->isBattleUnitSyncCameraPosition());
    EXPECT_TRUE(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities().empty())
        << "no triggered skill: no pause proxy";

    BattleEntity* skill = battle.CreateEntity();
    // The skill refers to the unit by id, which is how the reset finds it. Cancelling it also has
    // to lift the pause, or the battle could stay halted for a skill that no longer runs.
    skill->AddBattleActiveSkillTriggered(unit->id().Value, "A_TANK", false);
    Service().ResetActions(*unit);
    EXPECT_TRUE(skill->isBattleDestroyed());
    const auto proxies = manager.GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill()).GetEntities();
    ASSERT_EQ(proxies.size(), 1u);
    // The release travels as a new entity in the manager context whose Pause is false, not as a
    // direct change of the pause.
    EXPECT_FALSE(proxies[0]->btlMgrProxyPauseBySkill().Pause);
}

}  // namespace
}  // namespace BattleTest
