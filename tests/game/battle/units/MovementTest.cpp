// Unit movement on hand-made units: the speed setters, the facing rule, the dash, the mover and
// the field limits, each system run on its own.
#include <memory>
#include <vector>

#include "UnitsFixture.h"
#include "game/battle/units/FieldSystems.h"
#include "game/base/gamedata/Bundle.h"
#include "game/viewdata/SpineInfo.h"

namespace BattleTest {
namespace {

using GameEnums::DirX;
using GameEnums::TeamType;
namespace U = Battle::Units;

// Each test takes one or a few movement systems from their factories, puts units on the field by
// hand, runs the systems through Exec and reads speed, position and facing. Where systems build on
// each other the test keeps their order, such as the speed system before the steering system.
// Collectors are used to see whether a component was replaced, which its value alone would not
// show, since some systems change a position in place. Timers and most positions are moved by hand
// between runs, so each run stands for one step of the battle.
class MovementTest : public UnitsFixture {
protected:
    static void Exec(Ecs::ISystem& s) {
        // Activation is repeated on every call, so a test need not care whether a system is
        // reactive. Systems without that interface skip it.
        if (auto* r = dynamic_cast<Ecs::IReactiveSystem*>(&s)) r->Activate();
        // The cast is to a reference, so passing a system that cannot be executed throws
        // std::bad_cast instead of doing nothing.
        dynamic_cast<Ecs::IExecuteSystem&>(s).Execute();
    }
    /// A unit walking toward an enemy, with the Move sub-state.
    BattleEntity* Walker(float x, float speed = 2.0f) {
        BattleEntity* u = FieldUnit({.x = x}, speed);
        u->isBattleUnitCombatStateMove(true);
        return u;
    }
    BattleEntity* Spawner(float x) {
        BattleEntity* s = battle.CreateEntity();
        s->AddBattleUnitSpawner(1.0f);
        // Only the x matters to the tests here: the outermost spawners become the walls of the
        // field.
        s->AddPosition(Battle::Vector2{x, 0});
        return s;
    }
};

// The sign of the speed follows the side the target is on, and the component is replaced only when
// the result has to change. With the unit at 0, targets at 5, 4 and 0 give one write and then
// none, the target at -1 turns the unit to -2 with one write, and -3 leaves it alone.
TEST_F(MovementTest, TheSpeedIsWrittenOnlyWhenTheUnitStartsOrTurns) {
    auto speed = U::MakeUnitSpeedSystem(Step());
    BattleEntity* u = Walker(0.0f, 2.0f);
    BattleEntity* target = FieldUnit({.team = TeamType::Enemy, .x = 5.0f});
    u->ReplaceBattleUnitAggroEid(target->id().Value);
    auto writes = battle.CreateCollector(BattleMatcher::Speed());
    writes->Activate();
    struct Case {
        float targetX;
        float expected;
        std::size_t writes;
    };
    // Start, keep walking, target at the same x (kept), target behind (turn), keep.
    for (const Case& c : {Case{5.0f, 2.0f, 1}, Case{4.0f, 2.0f, 0}, Case{0.0f, 2.0f, 0}, Case{-1.0f, -2.0f, 1},
                          Case{-3.0f, -2.0f, 0}}) {
        // Cleared in each round so that the count below covers this run only.
        writes->ClearCollectedEntities();
        target->ReplacePosition(Battle::Vector2{c.targetX, 0});
        Exec(*speed);
        EXPECT_FLOAT_EQ(u->speed().Value, c.expected) << c.targetX;
        EXPECT_EQ(writes->count(), c.writes) << c.targetX;
    }
    // The magnitude is kept until the next stop, whatever the move speed does meanwhile.
    u->ReplaceBattleFinalStatMoveSpeed(9.0f);
    Exec(*speed);
    EXPECT_FLOAT_EQ(u->speed().Value, -2.0f);
    // No target left (and no move target): the unit stands.
    u->ReplaceBattleUnitAggroEid(-1);
    Exec(*speed);
    // This stop also ends the kept magnitude: the 9.0 set above could only be taken up on a new
    // start.
    EXPECT_FLOAT_EQ(u->speed().Value, 0.0f);
}

// Fear moves the unit only while the caster is within CC_FEAR_DISTANCE, here 2. With the caster on
// the right at 1.0 the unit runs left at its full 3.0; with the caster at 4.0 it stands, although
// the fear status is still on.
TEST_F(MovementTest, AFrightenedUnitRunsFromANearCasterAndStandsOtherwise) {
    // The constant is set before Step is called, so that the value is there by the time the
    // systems are built.
    constants["CC_FEAR_DISTANCE"] = 2.0f;
    auto& step = Step();
    auto speed = U::MakeUnitSpeedSystem(step);
    auto steering = U::MakeUnitSteeringSystem(step, Env());
    BattleEntity* u = Walker(0.0f, 3.0f);
    BattleEntity* caster = FieldUnit({.team = TeamType::Enemy, .x = 1.0f, .radius = 0.1f});
    u->ReplaceBattleUnitPropertyRadius(0.1f);
    u->AddBattleUnitStatusFear(3.0f, caster->id().Value);
    Exec(*speed);
    Exec(*steering);
    EXPECT_FLOAT_EQ(u->speed().Value, -3.0f);
    EXPECT_EQ(u->battleFaceDir().Value, DirX::Left) << "it faces away from the caster";
    caster->ReplacePosition(Battle::Vector2{4.0f, 0});  // distance 3.36, beyond 2
    Exec(*speed);
    EXPECT_FLOAT_EQ(u->speed().Value, 0.0f);
    caster->ReplacePosition(Battle::Vector2{1.0f, 0});
    // The caster is back at 1.0, where the unit ran before, so the 0 that follows comes from the
    // movement ban alone. The ban wins over fear.
    u->isBattleUnitMoveForbidden(true);
    Exec(*speed);
    EXPECT_FLOAT_EQ(u->speed().Value, 0.0f);
}

// Slots are handed out by the order of the in-field list, not by distance: the first unit gets 4,
// the second 5 and the third 6. The third therefore walks left from 9 past the free slots 8 and 7.
TEST_F(MovementTest, ASlotPointUnitWalksToItsSlotStopsNearItAndIsPutOnItWhenPassing) {
    auto& step = Step("MainBattle");  // the fixture's defence slots of the main battle: 4, 5, 6, 7, 8
    auto speed = U::MakeUnitSlotPointMoveSpeedSystem(step, Env());
    auto limit = U::MakeUnitSlotPointMoveLimitSystem(step, Env());
    BattleEntity* first = InFieldUser(1.0f, 70);
    // At 5.05 the unit is 0.05 away from its slot at 5, close enough to count as arrived, so it
    // gets no speed towards it.
    BattleEntity* second = InFieldUser(5.05f, 71);
    Exec(*speed);
    EXPECT_FLOAT_EQ(first->speed().Value, 2.0f);
    EXPECT_FLOAT_EQ(second->speed().Value, 0.0f) << "0.05 from its slot: arrived";
    // One step carried the first unit from 3.9 to 4.3, over its slot at 4.
    first->AddLastPosition(Battle::Vector2{3.9f, 0.5f});
    first->ReplacePosition(Battle::Vector2{4.3f, 0.5f});
    // The limit system compares the last position with the present one. The slot at 4 lies between
    // 3.9 and 4.3, so the unit is put on it and stopped. Without this a fast unit could step over
    // its slot, turn and step over it again. The y is left as it was.
    Exec(*limit);
    EXPECT_FLOAT_EQ(first->position().Value.x, 4.0f);
    EXPECT_FLOAT_EQ(first->position().Value.y, 0.5f);
    EXPECT_FLOAT_EQ(first->speed().Value, 0.0f);
    // Facing: toward the slot while walking, Right once standing.
    auto steering = U::MakeUnitSteeringSystem(step, Env());
    BattleEntity* third = InFieldUser(9.0f, 72);  // slot 6
    Exec(*speed);
    Exec(*steering);
    EXPECT_FLOAT_EQ(third->speed().Value, -2.0f);
    EXPECT_EQ(third->battleFaceDir().Value, DirX::Left);
    // The unit was last walking left, so the facing of Right below shows that standing on the slot
    // sets the direction anew instead of keeping the old one.
    third->ReplacePosition(Battle::Vector2{6.0f, 0});
    Exec(*speed);
    Exec(*steering);
    EXPECT_EQ(third->battleFaceDir().Value, DirX::Right);
    // A unit whose World unit is not in the in-field list is left alone.
    BattleEntity* stranger = FieldUnit({.x = 1.0f});
    stranger->AddBattleUnitWorldEid(99);
    // The sub-state alone is not enough. World unit 99 was never put in the in-field list, so it
    // has no slot and its speed stays 0.
    stranger->isBattleUnitCombatStateSlotPointMove(true);
    Exec(*speed);
    EXPECT_FLOAT_EQ(stranger->speed().Value, 0.0f);
}

// With a step of 0.5 s the override replaces the unit's own speed and is not added to it: 1 + 10 *
// 0.5 = 6, where a sum of both would give 7. The falling unit would reach 1 - 10 * 0.5 = -4 and is
// held at its floor of 0.25.
TEST_F(MovementTest, TheMoverAppliesTheOverrideSpeedAndKeepsAirborneUnitsAboveTheirFloor) {
    auto move = U::MakeEntityMoveSystem(Step("TestBattle", 0.5f));
    // A run with no units yet, so that the mover is activated before the first one enters.
    Exec(*move);
    BattleEntity* pushed = FieldUnit({.x = 1.0f});
    pushed->ReplaceSpeed(2.0f);
    pushed->AddOverrideSpeed(10.0f);
    BattleEntity* falling = FieldUnit({.x = 0.0f});
    falling->ReplacePosition(Battle::Vector2{0.0f, 1.0f});
    falling->AddYAxisSpeed(-10.0f);
    falling->AddAirborneAccel(0.0f, 0.25f, 1.0f);
    Exec(*move);
    EXPECT_FLOAT_EQ(pushed->position().Value.x, 6.0f);
    // The last position is the one from before the move, which the slot limit needs to notice that
    // a unit passed its slot.
    EXPECT_FLOAT_EQ(pushed->lastPosition().Value.x, 1.0f);
    EXPECT_FLOAT_EQ(falling->position().Value.y, 0.25f);
    // Standing units are moved (by 0) in every step: the position replace collects them again.
    Exec(*move);
    EXPECT_FLOAT_EQ(pushed->position().Value.x, 11.0f);
    EXPECT_FLOAT_EQ(falling->lastPosition().Value.y, 0.25f);
}

// The mover replaces the position only of entities with a position listener (no one else hears
// of the others' moves), and still moves its entities in the order its collector would give:
// last run's first, then those that entered or were replaced meanwhile, each once. An entity
// moved in place that gets its first listener is replaced then.
TEST_F(MovementTest, TheMoverReplacesOnlyListenedPositionsAndKeepsItsOrder) {
    struct Listener final : IPositionListener {
        // Empty on purpose: what counts is that an entity has a listener component, not what the
        // listener does.
        void OnPosition(BattleEntity*, const Battle::Vector2&) override {}
    } listener;
    auto move = U::MakeEntityMoveSystem(Step("TestBattle", 0.5f));
    auto mover = [&](float speed) {
        BattleEntity* e = battle.CreateEntity();
        e->AddPosition(Battle::Vector2{0, 0});
        e->AddSpeed(speed);
        return e;
    };
    BattleEntity* first = mover(1.0f);
    BattleEntity* drawn = mover(2.0f);
    drawn->AddPositionListener(&listener);
    BattleEntity* third = mover(0.0f);
    // The two collectors tell the ways of moving apart. Every moved entity gets its last position
    // written, so it shows up in order, while only one whose position was truly replaced shows up
    // in positions.
    auto positions = battle.CreateCollector(BattleMatcher::Position());
    auto order = battle.CreateCollector(BattleMatcher::LastPosition());
    std::vector<BattleEntity*> seen;
    Exec(*move);
    EXPECT_EQ(positions->GetCollectedEntities(seen), (std::vector<BattleEntity*>{drawn}));
    EXPECT_EQ(order->GetCollectedEntities(seen), (std::vector<BattleEntity*>{first, drawn, third}));
    // Missing from positions, yet moved by 1 * 0.5: the entity was changed in place.
    EXPECT_FLOAT_EQ(first->position().Value.x, 0.5f);
    EXPECT_FLOAT_EQ(drawn->position().Value.x, 1.0f);
    positions->ClearCollectedEntities();
    order->ClearCollectedEntities();

    BattleEntity* late = mover(1.0f);
    // Removing and adding the speed takes the entity out of the moving ones and back in. It still
    // has to come before late, because the entities of the last run keep their places and new ones
    // follow.
    third->RemoveSpeed();
    third->AddSpeed(4.0f);
    first->ReplaceSpeed(3.0f);
    Exec(*move);
    EXPECT_EQ(order->GetCollectedEntities(seen), (std::vector<BattleEntity*>{first, drawn, third, late}));
    // From 0.5 on with the new speed: 0.5 + 3 * 0.5 = 2. The third entity reaches the same x from
    // 0 with 4 * 0.5.
    EXPECT_FLOAT_EQ(first->position().Value.x, 2.0f);
    EXPECT_FLOAT_EQ(third->position().Value.x, 2.0f);
    positions->ClearCollectedEntities();
    // The mover is not run again after this. The replace has to come from adding the listener
    // itself, otherwise the new listener would not learn of the moves made in place.
    third->AddPositionListener(&listener);
    EXPECT_EQ(positions->GetCollectedEntities(seen), (std::vector<BattleEntity*>{third}))
        << "its first listener hears of its move";
}

// The walls are the smallest and the largest spawner x, whatever the order of making: 14, 1 and 8
// give a field from 1 to 14, and 8 plays no part. A unit at 20 goes to 14 and one at -2 to 1,
// keeping its y. A unit that broke away and one without hit points are left outside.
TEST_F(MovementTest, UnitsInCombatStayBetweenTheOutermostSpawnersUnlessTheyBrokeAway) {
    auto limit = U::MakeUnitPositionLimitSystem(Step());
    BattleEntity* far = FieldUnit({.x = 20.0f});
    Exec(*limit);
    EXPECT_FLOAT_EQ(far->position().Value.x, 20.0f) << "no spawner: no walls";
    Spawner(14.0f);
    Spawner(1.0f);
    Spawner(8.0f);
    BattleEntity* behind = FieldUnit({.x = -2.0f});
    behind->ReplacePosition(Battle::Vector2{-2.0f, 0.7f});
    BattleEntity* away = FieldUnit({.x = 30.0f});
    away->AddBattleUnitStatusBreakaway(1.0f);
    BattleEntity* dead = FieldUnit({.x = 30.0f, .hp = 0});
    Exec(*limit);
    EXPECT_FLOAT_EQ(far->position().Value.x, 14.0f);
    EXPECT_FLOAT_EQ(behind->position().Value.x, 1.0f);
    EXPECT_FLOAT_EQ(behind->position().Value.y, 0.7f);
    EXPECT_FLOAT_EQ(away->position().Value.x, 30.0f);
    EXPECT_FLOAT_EQ(dead->position().Value.x, 30.0f);
}

// The dash has two phases, each opened when the jump delay has run out: the take-off sets the
// speed and the time until landing, the landing stops the unit and sets the time until the end.
// The same system handles both and tells them apart by the jumped and landed flags.
TEST_F(MovementTest, ADashCoversTheGapToItsTargetAtTheRateAndIsDroppedWhenTheTargetIsGone) {
    auto& step = Step();
    auto jump = U::MakeUnitJumpControlSystem(step);
    auto info = std::make_shared<Views::SpineInfo>();
    // The frames turn into seconds at 30 a second: 15 frames give the 0.5 s until landing and 6
    // frames the 0.2 s after it.
    info->CustomFrames = {{"dash_landed", Views::SpineInfo::EventT::move, 15}, {"dash_end", Views::SpineInfo::EventT::move, 6}};
    BattleEntity* u = FieldUnit({.x = 0.0f, .radius = 0.1f});
    BattleEntity* target = FieldUnit({.team = TeamType::Enemy, .x = 3.0f, .radius = 0.1f});
    u->AddBattleUnitPropertySpineInfo(info.get());
    u->ReplaceBattleUnitMoveSpeedRate(2.0f);
    u->ReplaceBattleUnitAggroEid(target->id().Value);
    u->AddBattleUnitTimerJumpDelay(0.0f);
    Exec(*jump);
    EXPECT_TRUE(u->isBattleUnitJumped());
    EXPECT_FALSE(u->isBattleUnitLanded());
    EXPECT_FLOAT_EQ(u->battleUnitJumpSpeed().Speed, 4.8f);  // gap 2.4 in 0.5 s
    // The jump speed component keeps the plain 4.8, while the unit's speed carries the rate as
    // well: 4.8 * 2 = 9.6. Keeping the plain value lets a later change of rate be applied afresh.
    EXPECT_FLOAT_EQ(u->speed().Value, 9.6f);
    EXPECT_FLOAT_EQ(u->battleUnitTimerJumpDelay().Value, 0.5f);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleSoundEffect()).count(), 1u);
    u->ReplaceBattleUnitTimerJumpDelay(-0.01f);
    Exec(*jump);
    EXPECT_TRUE(u->isBattleUnitLanded());
    EXPECT_FALSE(u->hasBattleUnitJumpSpeed());
    EXPECT_FLOAT_EQ(u->speed().Value, 0.0f);
    EXPECT_FLOAT_EQ(u->battleUnitTimerJumpDelay().Value, 0.2f);

    BattleEntity* late = FieldUnit({.x = 0.0f});
    late->AddBattleUnitPropertySpineInfo(info.get());
    late->ReplaceBattleUnitAggroEid(target->id().Value);
    // The target entity still exists; having no hit points is enough for it to count as gone.
    target->ReplaceBattleCurHP(0);
    late->AddBattleUnitTimerJumpDelay(0.0f);
    Exec(*jump);
    EXPECT_TRUE(late->isBattleUnitJumped());
    // Both flags are set in a single run, so the unit goes straight to the landed phase and never
    // gets a speed.
    EXPECT_TRUE(late->isBattleUnitLanded());
    EXPECT_FLOAT_EQ(late->speed().Value, 0.0f);
}

// The acceleration is applied for the whole step as long as some duration is left: with 0.3 s left
// and a step of 0.5 s the speed goes from 1 to 1 + 4 * 0.5 = 3, not to 2.2.
TEST_F(MovementTest, AccelerationAndARateChangeDuringADashChangeTheSpeed) {
    auto& step = Step("TestBattle", 0.5f);
    auto accel = U::MakeAccelSpeedSystem(step);
    auto jumpSpeed = U::MakeUnitJumpSpeedSystem(step);
    BattleEntity* u = FieldUnit();
    u->ReplaceSpeed(1.0f);
    u->AddAcceleration(4.0f, 0.0f);
    Exec(*accel);
    EXPECT_FLOAT_EQ(u->speed().Value, 1.0f) << "an acceleration whose duration ran out does nothing";
    u->ReplaceAcceleration(4.0f, 0.3f);
    Exec(*accel);
    EXPECT_FLOAT_EQ(u->speed().Value, 3.0f);
    // A dash in progress follows the move speed rate: speed x rate, acceleration x rate x rate.
    u->AddBattleUnitJumpSpeed(5.0f, 2.0f);
    u->ReplaceBattleUnitMoveSpeedRate(0.5f);
    // Computed from the values the dash began with, not from the present ones: 5 * 0.5 = 2.5
    // replaces the speed of 3, and 2 * 0.5 * 0.5 = 0.5 replaces the acceleration of 4. The
    // duration is left as it was.
    Exec(*jumpSpeed);
    EXPECT_FLOAT_EQ(u->speed().Value, 2.5f);
    EXPECT_FLOAT_EQ(u->acceleration().Accel, 0.5f);
    EXPECT_FLOAT_EQ(u->acceleration().Duration, 0.3f);
}

// A follower that nothing draws and that has no speed takes its place without a replace: no
// watcher of positions would keep it. One with a listener or a speed is replaced, and one that
// gets its first listener before the followers run again is replaced then.
TEST_F(MovementTest, FollowersNoWatcherKeepsTakeTheirPlaceWithoutAReplace) {
    struct Listener final : IPositionListener {
        void OnPosition(BattleEntity*, const Battle::Vector2&) override {}
    } listener;
    auto& step = Step();
    auto follow = U::MakeFollowPositionSystem(step);
    BattleEntity* leader = FieldUnit({.x = 4.0f});
    auto follower = [&] {
        BattleEntity* e = battle.CreateEntity();
        e->AddPosition(Battle::Vector2{0, 0});
        e->AddFollowPosition(leader->id().Value);
        return e;
    };
    BattleEntity* aura = follower();
    BattleEntity* drawn = follower();
    drawn->AddPositionListener(&listener);
    BattleEntity* moving = follower();
    // A speed of 0 is enough: the presence of the component decides, not its value.
    moving->AddSpeed(0.0f);
    auto watcher = battle.CreateCollector(BattleMatcher::Position());
    watcher->ClearCollectedEntities();
    Exec(*follow);
    std::vector<BattleEntity*> replaced;
    watcher->GetCollectedEntities(replaced);
    EXPECT_EQ(replaced, (std::vector<BattleEntity*>{drawn, moving}));
    EXPECT_FLOAT_EQ(aura->position().Value.x, 4.0f);
    watcher->ClearCollectedEntities();
    // From here on the aura belongs to the listened ones, so the next run of the followers
    // replaces its position too.
    aura->AddPositionListener(&listener);
    watcher->GetCollectedEntities(replaced);
    EXPECT_EQ(replaced, (std::vector<BattleEntity*>{aura})) << "its first listener hears of its place";
    watcher->ClearCollectedEntities();
    leader->ReplacePosition(Battle::Vector2{5.0f, 0});
    // Cleared again because moving the leader was itself a replace, and the list below should hold
    // followers only.
    watcher->ClearCollectedEntities();
    Exec(*follow);
    watcher->GetCollectedEntities(replaced);
    EXPECT_EQ(replaced, (std::vector<BattleEntity*>{aura, drawn, moving}));
    EXPECT_FLOAT_EQ(aura->position().Value.x, 5.0f);
}

// Three ways of taking a place from elsewhere: a follower copies its leader's position, a camera
// position copies its own unit's, and a grabbed unit copies that of the missile until it is within
// the skill's reach of the caster.
TEST_F(MovementTest, FollowersTakeTheirLeadersPlaceAndAGrabbedUnitRidesTheMissileUntilInReach) {
    auto& step = Step();
    auto follow = U::MakeFollowPositionSystem(step);
    auto grabbed = U::MakeGrabbedUnitPositionSystem(step);
    auto camera = U::MakeUnitCameraPositionSystem(step);
    BattleEntity* leader = FieldUnit({.x = 4.0f});
    BattleEntity* aura = battle.CreateEntity();
    aura->AddPosition(Battle::Vector2{0, 0});
    aura->AddFollowPosition(leader->id().Value);
    BattleEntity* orphan = battle.CreateEntity();
    orphan->AddPosition(Battle::Vector2{1.0f, 0});
    // No entity has this id, so the lookup of the leader finds nothing and the follower must keep
    // its 1.0.
    orphan->AddFollowPosition(999);
    leader->AddBattleUnitCameraPosition(Battle::Vector2{0, 0});
    leader->isBattleUnitSyncCameraPosition(true);
    Exec(*follow);
    Exec(*camera);
    EXPECT_FLOAT_EQ(aura->position().Value.x, 4.0f);
    EXPECT_FLOAT_EQ(orphan->position().Value.x, 1.0f) << "a gone leader leaves the follower where it is";
    EXPECT_FLOAT_EQ(leader->battleUnitCameraPosition().Value.x, 4.0f);

    // The caster's skill reach (valueC) is 2: the unit rides the missile while at least 2 away.
    GameData::FileBundle bundle;
    bundle.files.push_back({"UnitActiveSkill", R"({"table":"t","rows":[{"id":"GRAB_SKILL","valueC":2}]})"});
    for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock", "VipLevel",
                             "ValuPerNumber", "SkillLevelMeta", "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect",
                             "EmbassyRegionSkillBonusEffect", "MonsterGearStat", "Unit", "UnitStat", "UnitFamily"}) {
        bundle.files.push_back({name, R"({"table":"t","rows":[]})"});
    }
    auto skills = GameData::BuildGameData(bundle, GameData::TextData{});
    skills->SetupTableCache();
    // The step holds a plain pointer, and skills remains the owner. It has to live until the last
    // run of the grabbed system.
    step.gameData = skills.get();
    BattleEntity* caster = FieldUnit({.team = TeamType::Enemy, .x = 10.0f});
    caster->AddBattleActiveSkillCurrentID("GRAB_SKILL");
    BattleEntity* missile = MakeAttack(*caster);
    missile->AddPosition(Battle::Vector2{7.0f, 0.5f});
    BattleEntity* victim = FieldUnit({.x = 3.0f});
    victim->AddBattleUnitStatusGrabbed(missile->id().Value, Battle::Vector2{0, 0});
    Exec(*grabbed);
    EXPECT_FLOAT_EQ(victim->position().Value.x, 7.0f);
    missile->ReplacePosition(Battle::Vector2{9.0f, 0.5f});
    // The victim is put away from the missile, at 8.5 against 9, so that staying can be told from
    // riding. Both are now less than 2 from the caster at 10, while in the run before both were
    // farther away.
    victim->ReplacePosition(Battle::Vector2{8.5f, 0});
    Exec(*grabbed);
    EXPECT_FLOAT_EQ(victim->position().Value.x, 8.5f) << "closer than the reach: it stays";
}

}  // namespace
}  // namespace BattleTest
