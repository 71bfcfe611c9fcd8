// The missile views: hit presentation, the curved missile's aim and its fallback, the drop
// missile's shooting time, the fixed-destination curl, the follow missile, the anchor's legs,
// and the follow mover's views over the entity-object lookup.
#include <cmath>

#include "MissileFixture.h"
#include "game/views/battle/missiles/AnchorViews.h"
#include "game/views/battle/missiles/MissileViews.h"
#include "platform/engine/Random.h"

namespace FieldViewsTest {
namespace {

using namespace Views::Battle::Missiles;
using ::Battle::Vector2;

// Gives these tests their own suite name. State and helpers come from the fixture, which is built
// anew for each test.
class MissileViewsTest : public MissileFixture {};

// The cases call the static chooser directly, so no view or battle is involved. The first has both
// shield and critical set and expects the shield.
TEST_F(MissileViewsTest, TheHitEffectPrefersShieldThenCriticalThenHitWithTheirDefaults) {
    Views::MissileArtInfo art;
    art.HitEff = "";
    // Empty strings in the list count as no entry, so the default is used even though the list
    // itself has two elements.
    art.HitEffsMore = {"", ""};
    struct Case {
        const Views::MissileArtInfo* art;
        bool critical, shield, criticalApart;
        const char* expected;
    } cases[] = {
        {nullptr, true, true, true, "shield_damage_blue_001"},
        {nullptr, true, false, true, "damage_critical"},
        {nullptr, false, false, true, "damage_001"},
        {&art, false, false, true, "damage_001"},  // only empty entries
        {&art, true, false, false, "damage_001"},  // the drop missile has no critical effect
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissileViewBase::HitEffectID(c.art, c.critical, c.shield, c.criticalApart), c.expected) << c.expected;
    art.CriEff = "crit_a";
    // CriEffs() puts CriEff first and then the entries of the list that are not empty, which gives
    // two ids out of three strings.
    art.CriEffsMore = {"", "crit_b"};
    EXPECT_EQ(art.CriEffs(), (std::vector<std::string>{"crit_a", "crit_b"}));
    const std::string any = MissileViewBase::HitEffectID(&art, true, false, true);
    // Either id is accepted, because the choice between several effects is not fixed by this test.
    EXPECT_TRUE(any == "crit_a" || any == "crit_b");
}

TEST_F(MissileViewsTest, AHitShowsItsEffectOnTheFieldAndIsSilentInTheIdleBattle) {
    MakeUnit(1);
    MakeUnit(2);
    BattleEntity& missile = MakeMissile(10, 1, 2);
    Views::MissileSoundInfo sound;
    sound.HitSoundIDs = {"hit"};
    sound.HitBySkillSoundIDs = {"skill_hit"};
    auto& view = MakeView<CurvedMissileView>(nullptr, &sound);
    // The view has to be bound before the result is set, so that it is listening when Deliver()
    // runs the event systems.
    view.SetEntity(missile);
    view.gameObject()->SetLocalPosition({3, 4, 0});
    missile.ReplaceBattleMissileResult(false, false, true);
    Deliver();
    ASSERT_EQ(services.effects.size(), 1u);
    EXPECT_EQ(services.effects[0].effectID, "damage_001");
    // The effect hangs on the missile's parent at the missile's own local position, not on the
    // missile, and so does not depend on the missile staying in place.
    EXPECT_EQ(services.effects[0].parent, &field);
    EXPECT_EQ(services.effects[0].localPosition, (Engine::Vector3{3, 4, 0}));
    EXPECT_EQ(services.effects[0].lifeTime, 5.0f);
    // The result's third flag is set, so the sound comes from the skill list and not from
    // HitSoundIDs.
    EXPECT_EQ(services.sounds, (std::vector<std::string>{"skill_hit"}));
    view.Reset();

    BattleContext idle("IdleBattle");
    RegisterBattleEntityIndices(idle);
    idle.SetBattleName("IdleBattle");
    // The fixture's Deliver() only serves its own battle, so this context needs event systems of
    // its own.
    BattleEventSystems idleEvents(idle);
    idleEvents.Initialize();
    auto* e = idle.CreateEntity();
    e->AddId(11);
    e->isBattleDummyAttack(true);
    // The same view is bound again after its Reset(), with the sound info still on its art. The
    // silence checked below therefore does not come from missing sounds.
    view.SetEntity(*e);
    e->ReplaceBattleMissileResult(true, true, false);
    idleEvents.Execute();
    EXPECT_EQ(services.effects.back().effectID, "shield_damage_blue_001");
    // Still the one sound from the first hit, while the effect was shown as usual.
    EXPECT_EQ(services.sounds.size(), 1u);
    // The idle context is a local and is destroyed before the fixture's field, which owns the
    // view. The view must let go of the entity first.
    view.Reset();
}

TEST_F(MissileViewsTest, TheCurvedMissileAimsAtAPointOfTheTargetDrawnFromTheBattleStream) {
    MakeUnit(1);
    FakeUnitView* target = nullptr;
    MakeUnit(2, &target);
    // The aim is drawn within 0.9 of the half size around the centre: width 2 gives -0.9 to 0.9
    // and height 4 gives -1.8 to 1.8. The size must be set before binding, when the draws happen.
    target->width = 2;
    target->height = 4;
    BattleEntity& missile = MakeMissile(10, 1, 2);
    auto& view = MakeView<CurvedMissileView>();
    view.SetEntity(missile);
    // x first, then y, on the battle's own stream: the only draws of the missile views.
    EXPECT_EQ(random.draws, (std::vector<std::string>{"TestBattle -0.900000 0.900000", "TestBattle -1.800000 1.800000"}));
    // The fake random returns the point three quarters of the way up: -0.9 + 1.8 x 0.75 = 0.45,
    // and -1.8 + 3.6 x 0.75 = 0.9 for y. Added to the target's centre at x 5, this gives 5.45.
    EXPECT_FLOAT_EQ(view.randTargetVec().x, 0.45f);
    EXPECT_FLOAT_EQ(view.randTargetVec().y, 0.9f);
    EXPECT_FLOAT_EQ(view.lastTargetPos().x, 5.45f);
    EXPECT_EQ(view.state(), CurvedMissileView::MissileState::Lifted);
    EXPECT_EQ(Local(view), (Engine::Vector3{1, 2, 0}));  // on the thrower's bone
    view.Reset();
}

TEST_F(MissileViewsTest, ACurvedMissileWhoseTargetIsHiddenAtBindingFliesToItsLastKnownPosition) {
    MakeUnit(1);
    FakeUnitView* target = nullptr;
    MakeUnit(2, &target);
    // Has to come before SetEntity, since the view decides how to aim while binding.
    target->active = false;
    BattleEntity& missile = MakeMissile(10, 1, 2, {7, 2});
    missile.AddTimer(0.5f);
    auto& view = MakeView<CurvedMissileView>();
    view.SetEntity(missile);
    // A hidden target costs no draw from the battle's stream, so the values that later callers get
    // from it do not shift.
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(view.lastTargetPos(), (Vector2{7, 2}));  // not (0, 0)
    missile.isBattleFiredMissile(true);
    Deliver();
    EXPECT_EQ(view.state(), CurvedMissileView::MissileState::Flying);
    // Six frames of 0.1 make 0.6, past the timer of 0.5. The missile ends exactly on the target
    // point and does not overshoot it.
    for (int i = 0; i < 6; ++i) view.Update();
    EXPECT_FLOAT_EQ(Local(view).x, 7.0f);
    EXPECT_FLOAT_EQ(Local(view).y, 2.0f);
    view.Reset();
}

TEST_F(MissileViewsTest, ACurvedMissileHiddenWhenLiftedShowsWhenFiredAndACustomStartIsHiddenUntilThen) {
    MakeUnit(1);
    MakeUnit(2);
    Views::MissileArtInfo art;
    // MakeView copies the art into a component, so the flag must be set before that call.
    art.HideWhenLifted = true;
    BattleEntity& missile = MakeMissile(10, 1, 2);
    missile.AddTimer(1.0f);
    auto& view = MakeView<CurvedMissileView>(&art);
    view.SetEntity(missile);
    EXPECT_FALSE(view.IsShown());
    missile.isBattleFiredMissile(true);
    Deliver();
    EXPECT_TRUE(view.IsShown());
    view.Reset();

    BattleEntity& custom = MakeMissile(11, 1, 2);
    custom.AddBattleAttackCustomStartPos(Vector2{4, 4});
    custom.AddTimer(1.0f);
    // This view has no art info at all, so the hiding checked below comes from the custom start
    // alone.
    auto& other = MakeView<CurvedMissileView>();
    other.SetEntity(custom);
    EXPECT_EQ(other.startPosType(), CurvedMissileView::StartPosType::CustomPos);
    EXPECT_FALSE(other.IsShown());
    // The position is already the custom point while the missile is hidden, and not the attacker's
    // shot point (1, 2).
    EXPECT_EQ(Local(other), (Engine::Vector3{4, 4, 0}));
    custom.isBattleFiredMissile(true);
    Deliver();
    EXPECT_TRUE(other.IsShown());
    other.Reset();
}

TEST_F(MissileViewsTest, ADropMissileShowsAtTheBoneWhenItsShootingTimeRunsOutAndPauseStopsTheCount) {
    BattleEntity& attacker = MakeUnit(1);
    MakeUnit(2);
    // Read from the attacker's entity, so it has to be there before the missile is bound.
    attacker.AddBattleUnitPropertyPreAtkDelay(0.25f);
    BattleEntity& missile = MakeMissile(10, 1, 2);
    auto& view = MakeView<DropMissileView>();
    view.SetEntity(missile);
    EXPECT_FALSE(view.IsShown());
    view.Update();
    manager.isBtlMgrPaused(true);
    // The count goes from 0.25 to 0.15 in the frame before the pause, and ten paused frames leave
    // it there.
    for (int i = 0; i < 10; ++i) view.Update();
    EXPECT_FLOAT_EQ(view.shootingTimeLeft(), 0.15f);
    manager.isBtlMgrPaused(false);
    // Leaves 0.05, so the missile is still hidden. The next frame takes the count below zero and
    // starts the drop.
    view.Update();
    EXPECT_FALSE(view.IsShown());
    view.Update();
    EXPECT_EQ(view.state(), DropMissileView::MissileState::Dropping);
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(Local(view), (Engine::Vector3{1, 2, 0}));
    view.Reset();

    // Without a pre-attack delay it waits hidden for the fired event.
    BattleEntity& quick = MakeMissile(11, 2, 1);
    auto& other = MakeView<DropMissileView>();
    other.SetEntity(quick);
    // Unit 2 attacks here and has no delay component. Five frames would have used up the 0.25 of
    // the first case, yet nothing appears without the event.
    for (int i = 0; i < 5; ++i) other.Update();
    EXPECT_FALSE(other.IsShown());
    other.Reset();
}

TEST_F(MissileViewsTest, AFixedDestinationMissileFliesStraightThenCurlsAwayAndStartsStraightAgainWhenReused) {
    MakeUnit(1);  // shot point (1, 2)
    auto& view = MakeView<FixedDestinationMissileView>();
    // The second round binds the same view to a new entity. A curl left over from the first would
    // fail the check for zero acceleration.
    for (int round = 0; round < 2; ++round) {
        BattleEntity& bird = MakeMissile(10 + round, 1, 0);
        bird.AddBattleFixedDestinationMissile(1.0f, Vector2{5, 2}, 1);
        view.SetEntity(bird);
        EXPECT_FALSE(view.IsShown());
        EXPECT_EQ(view.accel(), (Vector2{}));
        bird.isBattleFiredMissile(true);
        Deliver();
        // From the shot point (1, 2) to (5, 2) is 4 units, covered in the given time of 1, hence 4
        // per second along x.
        EXPECT_EQ(view.speedVec(), (Vector2{4, 0}));
        view.Update();
        EXPECT_FLOAT_EQ(Local(view).x, 1.4f);
        // Depth follows height as (y - 0.1) x 3, here 5.7 for y 2. The other missile tests expect
        // the same rule.
        EXPECT_FLOAT_EQ(Local(view).z, (2.0f - 0.1f) * 3.0f);
        bird.AddBattleUnitRIR_UDENormalAttackDeliver(0.5f, 2, 0);
        // The component is gone again before the events are delivered, and the curl must start all
        // the same. The view therefore cannot rely on finding it on the entity.
        bird.RemoveBattleUnitRIR_UDENormalAttackDeliver();
        Deliver();
        view.Update();
        // Facing right: the quarter turn counter-clockwise, towards +y.
        EXPECT_EQ(view.accel(), (Vector2{0, 4}));
        // One frame of the acceleration: 4 x 0.1 = 0.4. The acceleration is as large as the flight
        // speed, only turned.
        EXPECT_FLOAT_EQ(view.speedVec().y, 0.4f);
        view.Reset();
    }
}

TEST_F(MissileViewsTest, AFollowMissileAppearsAtItsFirstPositionBlendsItsArtAndStopsWithinOneStep) {
    MakeUnit(1);
    MakeUnit(2);
    Views::MissileArtInfo art;
    // Zero stands for "not set" and not for a missile that stands still.
    art.MoveSpeed = 0;  // the default 6
    art.SpinSpeed = 1;
    BattleEntity& missile = MakeMissile(10, 1, 2);
    auto& view = MakeView<FollowMissileView>(&art);
    view.SetEntity(missile);
    EXPECT_EQ(Local(view), (Engine::Vector3{1, 1, (1.0f - 0.1f) * 3.0f}));  // shot x, ground y
    EXPECT_FALSE(view.IsShown());
    EXPECT_EQ(view.GetMissileMoveSpeed(), 6.0f);
    // The art moves from the first offset to the second, and the last value is the share gained
    // per second: 0.5 x 0.1 = 0.05 per frame.
    view.SetShotHitInterpolate({0, 1}, {0, 0.5f}, 0.5f);
    missile.AddPosition(Vector2{1, 1});
    Deliver();
    missile.ReplacePosition(Vector2{9, 9});  // only the first counts
    Deliver();
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(view.missileArtPrefab()->localPosition(), (Engine::Vector3{0, 1, 0}));
    // Neither the blend nor the spin advances in this frame, which the rate of 0.05 and the two
    // turns checked further down depend on.
    view.Update();  // no target point yet: still
    EXPECT_FLOAT_EQ(Local(view).x, 1.0f);
    missile.AddBattleFollowFireAttack(false, Vector2{4, 1});
    Deliver();
    view.Update();
    // One step is 6 x 0.1 = 0.6 from x 1.
    EXPECT_FLOAT_EQ(Local(view).x, 1.6f);
    EXPECT_FLOAT_EQ(view.shotHitRate(), 0.05f);
    EXPECT_FLOAT_EQ(view.missileArtPrefab()->localPosition().y, 1.0f * 0.95f + 0.5f * 0.05f);
    // The reported position is the root's plus the art's offset, 1 + 0.975, so it follows the
    // blend as well as the flight.
    EXPECT_FLOAT_EQ(view.GetMissilePosition().y, 1.0f + 0.975f);
    missile.ReplaceBattleFollowFireAttack(false, Vector2{1.9f, 1});
    Deliver();
    view.Update();  // 0.3 away, a step is 0.6: stays and only spins
    EXPECT_FLOAT_EQ(Local(view).x, 1.6f);
    auto* t = view.missileArtPrefab()->GetComponent<Engine::LocalTransform>();
    ASSERT_NE(t, nullptr);
    // Three updates have run, but the one without a target point did not spin.
    EXPECT_FLOAT_EQ(t->rotationZ, 2 * 36.0f);  // facing right: +1 turn/s x 360 x 0.1, twice
    view.Reset();
    EXPECT_FALSE(view.IsShown());
}

TEST_F(MissileViewsTest, TheAnchorStaysStillBeforeItsFirstLegAndTurnsHeadFirstOnTheWayBack) {
    MakeUnit(1);
    MakeUnit(2);
    Views::MissileArtInfo art;
    art.ApplyAngle = true;
    art.MoveSpeed = 4;
    BattleEntity& anchor = MakeMissile(10, 1, 2);
    auto& view = MakeView<DADIDUZAAnchorView>(&art);
    view.SetEntity(anchor);
    anchor.AddBattleDADIDUZAAnchorAttackState(::Battle::DADIDUZAAnchorAttackState::MovingToTarget);
    Deliver();
    // Taken after the state was delivered, so the comparison covers the update alone. The state by
    // itself must neither show nor move the anchor.
    const auto before = Local(view);
    view.Update();
    EXPECT_FALSE(view.IsShown());
    EXPECT_EQ(Local(view), before);

    // The first two points are the start and end of the root's path, the next two the art's
    // offsets at either end. The speed of 4 makes a step of 0.4 per frame.
    anchor.AddBattleDADIDUZAAnchorShotHitInterpolate(Vector2{0, 1}, Vector2{2.2f, 1}, Vector2{0, 1}, Vector2{0, 0}, 4.0f, 1.0f);
    Deliver();
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(Local(view), (Engine::Vector3{0, 1, (1.0f - 0.1f) * 3.0f}));
    // After five steps the root is at 2.0 with 0.2 left to 2.2, less than a step, so the remaining
    // seven frames change nothing.
    for (int i = 0; i < 12; ++i) view.Update();  // five steps of 0.4, then within one step: stays
    EXPECT_FLOAT_EQ(Local(view).x, 2.0f);
    // The rate ran on only while the root moved: 5 steps of 0.1 (not capped at 1).
    EXPECT_FLOAT_EQ(view.shotHitRate(), 0.5f);
    EXPECT_FLOAT_EQ(view.GetLocalPosition().x, 2.0f);

    // The state is delivered before the new leg, so the view already knows it is on the way back
    // when the leg arrives.
    anchor.ReplaceBattleDADIDUZAAnchorAttackState(::Battle::DADIDUZAAnchorAttackState::Returning);
    Deliver();
    anchor.ReplaceBattleDADIDUZAAnchorShotHitInterpolate(Vector2{2, 1}, Vector2{0, 1}, Vector2{0, 0}, Vector2{0, 0}, 4.0f, 1.0f);
    Deliver();
    view.Update();
    auto* t = view.missileArtPrefab()->GetComponent<Engine::LocalTransform>();
    ASSERT_NE(t, nullptr);
    // Facing right (the attacker's facing) and moving left: 180 degrees, plus 180 on the way back.
    EXPECT_NEAR(std::fmod(t->rotationZ + 720.0f, 360.0f), 0.0f, 1e-3f);
    view.Reset();
}

TEST_F(MissileViewsTest, TheChainLineTakesItsMaterialAndTheMainTextureScale) {
    auto& object = field.AddChild(std::make_unique<Engine::SceneObject>("DadiduzaChain"));
    auto& line = object.AddComponent<Engine::LineRenderer>();
    // Preset to other values so that the check shows them being replaced by (5, 1) and not
    // multiplied. The renderer is on the object before Initialize, which works on it.
    line.materialTextureScales[ChainView::kMainTexture] = {2, 3};
    auto& chain = object.AddComponent<ChainView>();
    chain.Initialize("chain_dadiduza");
    EXPECT_EQ(chain.LineRenderer(), &line);
    EXPECT_EQ(line.sharedMaterial, "chain_dadiduza");
    EXPECT_EQ(line.materialTextureScales[ChainView::kMainTexture], (Engine::TextureScale{5, 1}));
}

// The follow mover's views: a bound missile answers for itself, an id without an object goes to
// the fallback, an inactive object answers none.
struct FallbackViews final : ::Battle::Systems::IMissileViews {
    // Counts calls across all three lookups. Since each of them returns null, this is the only way
    // to tell a null from the fallback apart from one decided by the lookup.
    int asked = 0;
    ::Battle::Systems::IFollowMissileView* FollowMissileView(std::int32_t) override {
        ++asked;
        return nullptr;
    }
    ::Battle::Systems::IBattleTargetView* TargetView(std::int32_t) override {
        ++asked;
        return nullptr;
    }
    ::Battle::Systems::IBattleAttackerView* AttackerView(std::int32_t) override {
        ++asked;
        return nullptr;
    }
};

TEST_F(MissileViewsTest, TheBoundViewsAnswerFromTheLookupAndFallBackForIdsWithoutAnObject) {
    MakeUnit(1);
    BattleEntity& missile = MakeMissile(10, 1, 0);
    auto& view = MakeView<FollowMissileView>();
    view.SetEntity(missile);  // the link registers the view's object under the missile's id
    // The test keeps its own share of the fallback so that it can read the counter afterwards.
    auto fallback = std::make_shared<FallbackViews>();
    BoundMissileViews views(battle, fallback);
    // The cast turns the view's address into that of its interface part, which is what the lookup
    // returns.
    EXPECT_EQ(views.FollowMissileView(10), static_cast<::Battle::Systems::IFollowMissileView*>(&view));
    EXPECT_NE(views.AttackerView(1), nullptr);
    EXPECT_EQ(fallback->asked, 0);
    EXPECT_EQ(views.FollowMissileView(99), nullptr);
    EXPECT_EQ(fallback->asked, 1);
    // The object stays registered under id 1 and is only switched off. The answer is then null and
    // the counter stays at 1, because the fallback is for ids that have no object.
    lookup.GetGameObject(1)->SetActive(false);
    EXPECT_EQ(views.AttackerView(1), nullptr);
    EXPECT_EQ(fallback->asked, 1);
    view.Reset();
    // Reset() also takes the missile's id out of the lookup, so a pooled object is not found under
    // its old id.
    EXPECT_EQ(lookup.GetGameObject(10), nullptr);
}

}  // namespace
}  // namespace FieldViewsTest
