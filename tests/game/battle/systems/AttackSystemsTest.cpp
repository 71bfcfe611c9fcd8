// Attack resolution and missiles over whole steps.
#include <algorithm>
#include <cmath>

#include "StepFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/AttackEntityHelper.h"
#include "game/battle/step/MissileViews.h"

namespace BattleTest {
namespace {

using GameEnums::TeamType;

// Base for attack tests. It does not build the tree itself: a test either calls Tree() or sets up
// its own BattleSystems when it needs other missile speeds, views or build flags.
class AttackSystemsTest : public StepFixture {
protected:
    AttackSystemsTest() {
        constants["UNIT_DEF_BASE"] = 100;
        constants["UNIT_DMG_REDUCE_MAX"] = 100;
        constants["ATK_AMP_MIN"] = -100;
        constants["ATK_AMP_MAX"] = 1000;
        constants["ATK_DELAY_BASE"] = 1;
        // An eighth of a second is exact in binary, so products such as 8 x 0.125 = 1 carry no
        // rounding error and many positions and times can be compared directly.
        SetDelta(0.125f);
    }

    // The final attack value is set directly, so a hit has damage to deal and can be seen as a
    // drop below the 1000 HP that units start with here.
    BattleEntity* Attacker(float x = 0) {
        BattleEntity* a = MakeStepUnit({.team = TeamType::User, .x = x});
        a->ReplaceBattleFinalStatAD(100.0f);
        return a;
    }
    BattleEntity* Enemy(float x, float radius = 0.5f) {
        return MakeStepUnit({.team = TeamType::Enemy, .x = x, .radius = radius});
    }
    // Makes a new group on each call and returns its id, which is the form the attack builders
    // take.
    std::int32_t Group(const BattleEntity& attacker) {
        return Logic().CreateAttackGroupEntity(attacker.id().Value, Battle::AttackSuspendFlag::None)->id().Value;
    }
};

TEST_F(AttackSystemsTest, ASplashCountsTheUnitRadiusAndAnArealEffectDoesNot) {
    Tree();
    BattleEntity* attacker = Attacker();
    // The splash covers 8 to 12. The near unit's edge is at 12.4 - 0.5 = 11.9 and is reached; the
    // far unit's is at 12.6 - 0.5 = 12.1 and is not.
    BattleEntity* near = Enemy(12.4f);
    BattleEntity* far = Enemy(12.6f);
    Logic().CreateSplashAttackEntityByPos(*attacker, Group(*attacker), Battle::Vector2{10, 0}, 2.0f, 0.0f, 1, true);
    Steps(1);
    EXPECT_TRUE(near->hasBattleEventGlow());
    EXPECT_LT(near->battleCurHP().Value, 1000);
    EXPECT_FALSE(far->hasBattleEventGlow());
    EXPECT_EQ(far->battleCurHP().Value, 1000);

    // An areal effect takes the unit's position only, both ends included.
    BattleEntity* atEdge = Enemy(12.0f, 0.5f);
    // With its radius of 5 this unit would lie deep inside if the body counted. By position it is
    // 2.1 away and stays out, while the unit at 12.0 is on the edge and in.
    BattleEntity* beyond = Enemy(12.1f, 5.0f);
    BattleEntity* areal = Logic().CreateArealEffectByPos(*attacker, Group(*attacker), Battle::Vector2{10, 0},
                                                         GameEnums::EffectTarget::ANY, 2.0f, 0.0f, true);
    // As a heal the effect leaves heal requests, whose targets tell whom it reached.
    areal->isBattleHeal(true);
    // Runs the step without its cleanup, because the requests and the destroyed mark have to be
    // read before Cleanup removes the entity.
    Tree().Execute();
    std::vector<std::int32_t> healed;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleProxyHeal()).GetEntities()) {
        healed.push_back(e->battleProxyHeal().TargetEID);
    }
    // Asks about these two units alone, since others from the first half of the test are still
    // standing there.
    EXPECT_EQ(std::count(healed.begin(), healed.end(), atEdge->id().Value), 1);
    EXPECT_EQ(std::count(healed.begin(), healed.end(), beyond->id().Value), 0);
    EXPECT_TRUE(areal->isBattleDestroyed());
    Tree().Cleanup();
    EXPECT_FALSE(areal->isEnabled());
}

// The first hit gives the number of draws an attack without a list makes; the second, with a list,
// must make exactly one more although the shield effect is what gets shown.
TEST_F(AttackSystemsTest, AHitEffectListDrawsOnEveryHitEvenWhenTheShieldEffectShows) {
    Tree();
    BattleEntity* attacker = Attacker();
    BattleEntity* target = Enemy(1.0f);
    Logic().GenerateShield(*target, 50, 10.0f, "");
    BattleEntity* plain = Logic().CreateMeleeAttackEntity(*attacker, *target, Group(*attacker), 0.0f, 1, true);
    // Cleared after the attack is built, so that only draws made during the step are compared.
    random.Clear();
    Steps(1);
    const std::size_t plainDraws = random.draws.size();
    ASSERT_TRUE(target->hasBattleEventUnitHitEffect());
    EXPECT_EQ(target->battleEventUnitHitEffect().HitEffectPrefabID, "shield_damage_blue_001");
    EXPECT_FALSE(plain->isEnabled());

    // The second hit has to meet a shield as well, or the effect shown would not be the shield's.
    // The first shield of 50 cannot be relied on after a hit.
    Logic().GenerateShield(*target, 5000, 10.0f, "");
    BattleEntity* listed = Logic().CreateMeleeAttackEntity(*attacker, *target, Group(*attacker), 0.0f, 1, true);
    listed->AddBattleAttackUnitHitEffect(std::vector<std::string>{"hit_a", "hit_b"}, std::vector<std::string>{"cri_a"},
                                         Battle::UnitHitEffectType::UnitPos);
    random.Clear();
    Steps(1);
    // The pick from the list is drawn last and its result is then covered by the shield effect.
    // Skipping that draw would shift every later draw from the same random source.
    EXPECT_EQ(random.draws.size(), plainDraws + 1);
    EXPECT_EQ(random.draws.back().kind, "Int");
    EXPECT_EQ(target->battleEventUnitHitEffect().HitEffectPrefabID, "shield_damage_blue_001");
    // The placement still comes from the attack's own list component, even though the effect id
    // does not.
    EXPECT_EQ(target->battleEventUnitHitEffect().HitEffectType, Battle::UnitHitEffectType::UnitPos);
}

// Without a hit-effect list the effect is one of the three standing ones and nothing is drawn;
// with one, the critical or the normal list gives it through one draw.
TEST_F(AttackSystemsTest, TheHitPresentationOfABareAttackTakesTheStandingEffects) {
    using Helper = Battle::AttackEntityHelper;
    BattleEntity* bare = battle.CreateEntity();
    const std::string name = "TestBattle";
    random.Clear();
    struct Case {
        bool critical, shield;
        const char* id;
    };
    // The third case sets both flags: the shield effect takes precedence over the critical one.
    for (const Case c : {Case{false, false, "damage_001"}, Case{true, false, "damage_critical"},
                         Case{true, true, "shield_damage_blue_001"}}) {
        EXPECT_EQ(Helper::GetUnitHitEffectPrefabIDFromAttackE(*bare, c.critical, c.shield, name, &random), c.id);
    }
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(Helper::GetUnitGlowColorFromAttackE(*bare), Battle::Event::GlowColor::Default);
    EXPECT_EQ(Helper::GetUnitHitEffectTypeFromAttackE(*bare), Battle::UnitHitEffectType::Front);
    EXPECT_EQ(Helper::GetHitSoundID(*bare), "");

    bare->AddBattleAttackUnitHitEffect(std::vector<std::string>{"hit_a"}, std::vector<std::string>{"cri_a"},
                                       Battle::UnitHitEffectType::BoundingBox);
    // Each list holds a single entry, so the result is certain whatever the draw gives. The draw
    // is made all the same, which is why two calls count as two draws.
    EXPECT_EQ(Helper::GetUnitHitEffectPrefabIDFromAttackE(*bare, true, false, name, &random), "cri_a");
    EXPECT_EQ(Helper::GetUnitHitEffectPrefabIDFromAttackE(*bare, false, false, name, &random), "hit_a");
    EXPECT_EQ(random.draws.size(), 2u);
    EXPECT_EQ(Helper::GetUnitHitEffectTypeFromAttackE(*bare), Battle::UnitHitEffectType::BoundingBox);
}

// An attack action turns a melee hit into a strip that starts at the target's place, x = 2, not at
// the attacker's 0. The attack that carried the action is finished in the same step.
TEST_F(AttackSystemsTest, AnActionPenetrationTravelsItsSpeedFromTheTarget) {
    Tree();
    BattleEntity* attacker = Attacker();
    BattleEntity* target = Enemy(2.0f);
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(*attacker, *target, Group(*attacker), 0.0f, 1, true);
    Logic().AddAttackAction(*attack, "ACT_PENE");
    // Cleanup is left out so that the attack's destroyed mark can still be seen below.
    Tree().Execute();
    const auto strips = battle.GetGroup(BattleMatcher::BattlePeneAttackDistance()).GetEntities();
    ASSERT_EQ(strips.size(), 1u);
    const auto& d = strips[0]->battlePeneAttackDistance();
    EXPECT_EQ(d.StartXPos, 2.0f);
    EXPECT_EQ(d.Speed, 8.0f);
    EXPECT_EQ(d.Distance, 8.0f) << "one second at its speed; the action's peneDist of 3 is not read";
    EXPECT_TRUE(attack->isBattleDestroyed());
}

// A strip keeps the ids of the units it has hit. That list is what prevents a second hit, and it
// has to be empty again when a record is reused.
TEST_F(AttackSystemsTest, APenetrationHitsEachUnitOnceAndEndsBeyondItsRange) {
    Tree();
    BattleEntity* attacker = Attacker();
    // Its left edge is at 1.0 - 0.5 = 0.5, exactly the reach of a strip at 0, so touching counts
    // as a hit.
    BattleEntity* touched = Enemy(1.0f);
    Enemy(1.1f, 0.55f);  // missed: 0 + 0.5 < 1.1 - 0.55 at the start
    BattleEntity* strip =
        Logic().CreatePenetrationAttackEntity(*attacker, Group(*attacker), Battle::Vector2{0, 0}, 4.0f, 8.0f, 0.0f, 1, true);
    Steps(1);
    EXPECT_EQ(strip->battlePenetrationAttack().HitUnitEIDs, std::vector<std::int32_t>{touched->id().Value});
    // Kept so that the later steps are checked by HP as well as by the list of ids.
    const std::int64_t afterFirst = touched->battleCurHP().Value;
    EXPECT_LT(afterFirst, 1000);
    // The strip does not move without the entity mover; at x = 0 it stays in range and hits no one twice.
    Steps(2);
    EXPECT_EQ(touched->battleCurHP().Value, afterFirst);
    // The range is 8 from the start at 0, so 8.5 is past the end and the strip must go in the next
    // step.
    strip->ReplacePosition(Battle::Vector2{8.5f, 0});
    Steps(1);
    EXPECT_FALSE(strip->isEnabled());
    // The next strip takes the ended one's record from its pool: it starts with no hits.
    BattleEntity* next =
        Logic().CreatePenetrationAttackEntity(*attacker, Group(*attacker), Battle::Vector2{0, 0}, 4.0f, 8.0f, 0.0f, 1, true);
    EXPECT_TRUE(next->battlePenetrationAttack().HitUnitEIDs.empty());
    Steps(1);
    EXPECT_EQ(next->battlePenetrationAttack().HitUnitEIDs, std::vector<std::int32_t>{touched->id().Value});
}

// Strips of one walk hit the units they reach in the units group's order, whatever their
// places: a wide body far to the side reaches a strip, a body a hair short of it does not, and a
// unit moved between steps is seen where it stands.
TEST_F(AttackSystemsTest, StripsHitTheUnitsTheyReachInTheGroupsOrder) {
    Tree();
    BattleEntity* attacker = Attacker();
    BattleEntity* small = Enemy(0.2f, 0.1f);
    BattleEntity* wide = Enemy(-3.0f, 2.6f);   // right edge -0.4: reaches the strip at 0
    BattleEntity* short_ = Enemy(-0.9f, 0.3f);  // right edge -0.6: short of it
    BattleEntity* far = Enemy(3.0f);
    Enemy(1.2f, 0.5f);  // left edge 0.7: between the two strips
    // Strips that stand still.
    BattleEntity* atZero =
        Logic().CreatePenetrationAttackEntity(*attacker, Group(*attacker), Battle::Vector2{0, 0}, 0.0f, 8.0f, 0.0f, 1, true);
    // Covers 2.5 to 3.5. The strip at 0 covers -0.5 to 0.5, so the unit whose body spans 0.7 to
    // 1.7 touches neither.
    BattleEntity* atThree =
        Logic().CreatePenetrationAttackEntity(*attacker, Group(*attacker), Battle::Vector2{3, 0}, 0.0f, 8.0f, 0.0f, 1, true);
    Steps(1);
    // Not left to right: the wide body lies to the left, yet comes second because it was made
    // after the small one.
    EXPECT_EQ(atZero->battlePenetrationAttack().HitUnitEIDs, (std::vector<std::int32_t>{small->id().Value, wide->id().Value}));
    EXPECT_EQ(atThree->battlePenetrationAttack().HitUnitEIDs, std::vector<std::int32_t>{far->id().Value});
    EXPECT_EQ(short_->battleCurHP().Value, 1000);
    // Its right edge is now at -0.5 + 0.3 = -0.2 and inside the strip. The new id joins the two
    // from the step before, which are not hit again.
    short_->ReplacePosition(Battle::Vector2{-0.5f, 0});
    Steps(1);
    EXPECT_EQ(atZero->battlePenetrationAttack().HitUnitEIDs,
              (std::vector<std::int32_t>{small->id().Value, wide->id().Value, short_->id().Value}));
}

// Flight and hit resolution share a step, so a target within one step's flight takes its damage in
// the step the missile is fired. At speed 8 that distance is 8 x 0.125 = 1.
TEST_F(AttackSystemsTest, AFollowFireMissileArrivesWithinOneStepAndResolvesInTheSameStep) {
    auto step = StepEnv();
    step.missileSpeeds = {{"arrow", 8.0f}};
    Battle::Systems::BattleSystems tree(std::move(step));
    // A tree built by hand has to be activated by hand before its first step.
    tree.Activate();
    Views::UnitArtInfo art;
    art.Projectile = "arrow";
    BattleEntity* attacker = Attacker(0.0f);
    // The component receives a pointer to the local art record, so that record has to stay alive
    // for as long as steps are run.
    attacker->AddBattleUnitArtInfo(&art);
    BattleEntity* close = Enemy(1.0f);
    // On the other side and 1.25 away: after one step the missile is at -1.0 with 0.25 still to
    // go, and the second step brings the hit.
    BattleEntity* farther = Enemy(-1.25f);
    BattleEntity* first = Logic().CreateFollowFireAttackEntity(*attacker, *close, Group(*attacker), 0.0f, 1, true, "");
    BattleEntity* second = Logic().CreateFollowFireAttackEntity(*attacker, *farther, Group(*attacker), 0.0f, 1, true, "");
    ASSERT_TRUE(tree.Step());
    EXPECT_FALSE(first->isEnabled());  // 1 <= 0.125 x 8: hit and resolved in the step it fired
    EXPECT_LT(close->battleCurHP().Value, 1000);
    ASSERT_TRUE(second->isEnabled());
    // The projectile name from the attacker's art is both the missile's asset and the key by which
    // its speed was given.
    EXPECT_EQ(second->battleAsset().name, "arrow");
    EXPECT_FLOAT_EQ(second->position().Value.x, -1.0f);
    EXPECT_EQ(farther->battleCurHP().Value, 1000);
    ASSERT_TRUE(tree.Step());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_LT(farther->battleCurHP().Value, 1000);
}

// Views that place every unit at its field position, the attacker's bones at given heights
// and widths, and remember which bone a missile left from.
struct BoneViews final : Battle::Systems::IMissileViews, Battle::Systems::IBattleAttackerView {
    BoneViews(BattleContext& battle, std::map<std::string, float, std::less<>> speeds) : headless(battle, std::move(speeds)) {}
    // Following and target views come unchanged from the headless views; just the attacker's side
    // is replaced.
    Battle::Systems::IFollowMissileView* FollowMissileView(std::int32_t eid) override { return headless.FollowMissileView(eid); }
    Battle::Systems::IBattleTargetView* TargetView(std::int32_t eid) override { return headless.TargetView(eid); }
    // Gives the same view for any id, which is enough as long as the test has a single attacker.
    Battle::Systems::IBattleAttackerView* AttackerView(std::int32_t) override { return this; }
    Battle::Vector2 GetShotPosition(const std::string& bone) override {
        asked.push_back(bone);
        // Any name other than the two known bones puts the missile at x = -9, so a wrong name
        // shows in the position as well as in the recorded names.
        return bone == "hand" ? Battle::Vector2{0.5f, 1.0f} : bone == "tail" ? Battle::Vector2{-0.5f, 0.25f} : Battle::Vector2{-9.0f, 0.0f};
    }
    Battle::Vector2 GetAttackerGroundPos() override { return {0.0f, 0.0f}; }
    Battle::Systems::HeadlessMissileViews headless;
    std::vector<std::string> asked;
};

TEST_F(AttackSystemsTest, AFollowFireMissileLeavesTheAttackersShotBoneUnlessItNamesItsOwn) {
    auto step = StepEnv();
    step.missileSpeeds = {{"arrow", 1.0f}};
    // The views get their own copy of the speeds, which has to be taken before step is moved into
    // the tree. The test keeps a shared pointer so that it can read the recorded names afterwards.
    auto views = std::make_shared<BoneViews>(battle, step.missileSpeeds);
    step.missileViews = views;
    Battle::Systems::BattleSystems tree(std::move(step));
    tree.Activate();
    Views::UnitArtInfo art;
    art.Projectile = "arrow";
    art.ShotBoneName = "hand";
    BattleEntity* attacker = Attacker(0.0f);
    attacker->AddBattleUnitArtInfo(&art);
    // At speed 1 a target 8 away is not reached in one step, so both missiles are still in flight
    // when they are checked.
    BattleEntity* target = Enemy(8.0f);
    BattleEntity* own = Logic().CreateFollowFireAttackEntity(*attacker, *target, Group(*attacker), 0.0f, 1, true, "");
    BattleEntity* tail = Logic().CreateFollowFireAttackEntity(*attacker, *target, Group(*attacker), 0.0f, 1, true, "");
    // The custom bone takes the place of the one named in the attacker's art, for this missile
    // alone.
    tail->AddBattleAttackCustomStartBone("tail");
    ASSERT_TRUE(tree.Step());
    EXPECT_EQ(views->asked, (std::vector<std::string>{"hand", "tail"}));
    // Each starts below its bone on the ground line and has flown one step (1 x 0.125) since.
    EXPECT_FLOAT_EQ(own->position().Value.x, 0.625f);
    EXPECT_FLOAT_EQ(tail->position().Value.x, -0.375f);
}

TEST_F(AttackSystemsTest, TheSplashAreaMarkerExistsOnlyInTestBuildsAndGoesWithItsAttack) {
    for (bool testBuild : {false, true}) {
        SCOPED_TRACE(testBuild);
        auto step = StepEnv();
        step.isTestBuild = testBuild;
        Battle::Systems::BattleSystems tree(std::move(step));
        tree.Activate();
        BattleEntity* attacker = Attacker();
        BattleEntity* target = Enemy(2.0f);
        // Repeated so that a marker left behind would show up as a wrong count in the next round.
        for (int i = 0; i < 3; ++i) {
            BattleEntity* attack = Logic().CreateMeleeAttackEntity(*attacker, *target, Group(*attacker), 0.0f, 1, true);
            Logic().AddAttackAction(*attack, "ACT_SPLASH");
            tree.Execute();
            // The marker lives between Execute and Cleanup, so it has to be counted before the
            // cleanup and again after it.
            EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleTestEffectiveArea()).count(), testBuild ? 1u : 0u);
            tree.Cleanup();
            EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleTestEffectiveArea()).count(), 0u);
        }
        // Both passes use the same battle, so the units of the first must not stand in the second.
        attacker->Destroy();
        target->Destroy();
    }
}

// A fault inside a step does not leave it as an exception here: Step returns false and the message
// goes to the handler.
TEST_F(AttackSystemsTest, AnAttackActionOfNoKnownTypeStopsTheBattle) {
    auto& tree = Tree();
    std::string fault;
    tree.SetFaultHandler([&](const std::string& message) { fault = message; });
    BattleEntity* attacker = Attacker();
    BattleEntity* target = Enemy(2.0f);
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(*attacker, *target, Group(*attacker), 0.0f, 1, true);
    Logic().AddAttackAction(*attack, "ACT_ODD");
    EXPECT_FALSE(tree.Step());
    EXPECT_NE(fault.find("BOUNCE"), std::string::npos) << fault;
}

// Data the game may give that has no place to act: an areal effect with neither a target nor a
// position ends, a fixed-destination flight of no time gets no infinite speed, and a unit in
// combat without a position is in no penetration strip; the battle runs on.
TEST_F(AttackSystemsTest, AttacksWithNothingToMeasureEndOrPassInsteadOfStoppingTheBattle) {
    auto& tree = Tree();
    std::string fault;
    tree.SetFaultHandler([&](const std::string& message) { fault = message; });
    BattleEntity* attacker = Attacker();
    BattleEntity* areal = Logic().CreateArealEffectByPos(*attacker, Group(*attacker), Battle::Vector2{10, 0},
                                                         GameEnums::EffectTarget::ANY, 2.0f, 0.0f, true);
    // Made by position, the effect has no target, so taking the position away leaves it nothing to
    // measure from.
    areal->RemovePosition();

    BattleEntity* bird = battle.CreateEntity();
    bird->AddBattleTimerPreAtkDelay(0.0f, true);
    // A flight time of 0 over a distance of 4 would make the speed 4 / 0, which is infinite in
    // floating point. The delay of 0 above lets the missile start in the first step.
    bird->AddBattleFixedDestinationMissile(0.0f, Battle::Vector2{4, 0}, attacker->id().Value);
    bird->AddPosition(Battle::Vector2{0, 0});
    Logic().AddAttackerInfo(*bird, *attacker);

    BattleEntity* touched = Enemy(1.0f);
    // Placed like the touched unit before it loses its position, so any use of the old place would
    // show up as a hit.
    BattleEntity* unplaced = Enemy(1.0f);
    unplaced->RemovePosition();
    BattleEntity* strip = Logic().CreatePenetrationAttackEntity(*attacker, Group(*attacker), Battle::Vector2{0, 0},
                                                                4.0f, 8.0f, 0.0f, 1, true);

    // Split into its two halves so that the destroyed mark is seen before the cleanup.
    tree.Execute();
    EXPECT_TRUE(areal->isBattleDestroyed());
    ASSERT_TRUE(bird->hasSpeed());
    EXPECT_TRUE(std::isfinite(bird->speed().Value));
    EXPECT_EQ(strip->battlePenetrationAttack().HitUnitEIDs, std::vector<std::int32_t>{touched->id().Value});
    tree.Cleanup();
    EXPECT_FALSE(areal->isEnabled());
    // A further whole step shows that none of the three cases has stopped the battle; if one did,
    // the fault text is printed.
    ASSERT_TRUE(tree.Step()) << fault;
    EXPECT_EQ(unplaced->battleCurHP().Value, 1000);
}

// The wind-up takes 1 s and the two steps cover 0.25 s, so the attack cannot have ended by
// landing. The cancellable mark is set by hand.
TEST_F(AttackSystemsTest, AWindingUpAttackOnATargetThatLeftCombatIsCancelled) {
    Tree();
    BattleEntity* attacker = Attacker();
    BattleEntity* target = Enemy(1.0f);
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(*attacker, *target, Group(*attacker), 1.0f, 1, true);
    attack->isBattleAttackCancellable(true);
    Steps(1);
    EXPECT_TRUE(attack->isEnabled());
    target->isBattleUnitStateCombat(false);
    Steps(1);
    EXPECT_FALSE(attack->isEnabled());
}

TEST_F(AttackSystemsTest, AnAttackGroupIsReArmedWhileItHasAttacksAndEndsAfterwards) {
    Tree();
    BattleEntity* attacker = Attacker();
    BattleEntity* group = Logic().CreateAttackGroupEntity(attacker->id().Value, Battle::AttackSuspendFlag::None);
    // The group id is all this member carries, which is enough for the group to count as having
    // attacks.
    BattleEntity* member = battle.CreateEntity();
    member->AddBattleAttackGroupEid(group->id().Value);
    group->ReplaceTimer(0.0f);
    Steps(1);
    // The timer is set to 3 and still loses this step's 0.125, which leaves 2.875. This holds only
    // while the re-arming runs before the generic timer.
    EXPECT_EQ(group->timer().Value, 3.0f - 0.125f);  // re-armed, then counted by the generic timer
    member->Destroy();
    // The timer has to run out again, because an empty group is seen to end when its time is up.
    group->ReplaceTimer(0.0f);
    Steps(1);
    EXPECT_FALSE(group->isEnabled());
}

}  // namespace
}  // namespace BattleTest
