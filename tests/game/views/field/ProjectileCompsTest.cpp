// Projectile motion: the curved flight's unclamped time against its clamped path, its spin and
// its curve pick; the direct flight's retarget and pause.
#include <gtest/gtest.h>

#include "game/views/SceneFind.h"
#include "game/views/field/ProjectileComps.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Random.h"

namespace FieldViewsTest {
namespace {

using Views::Field::CurvedProjectileComp;
using Views::Field::DirectProjectileComp;

// The flight time is 1, so the steps 0.25 + 0.5 + 0.5 end at t = 1.25. The way across is clamped
// at the destination, while the height is read from the curve at the raw time, which is why the
// curve here is drawn out to 2.
TEST(CurvedProjectileCompTest, TheLastStepOvershootsTheCurveTimeButNotThePath) {
    Engine::SceneObject object("missile");
    auto& comp = object.AddComponent<CurvedProjectileComp>();
    comp.Curve = Engine::AnimationCurve::Linear(0, 0, 2, 2);  // height = t (beyond 1 too)
    comp.SetInitialValue({0, 0}, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(object.localPosition(), (Engine::Vector3{0, 0, 0}));
    comp.UpdatePosition({10, 0}, 0.25f);
    EXPECT_FLOAT_EQ(object.localPosition().x, 2.5f);  // a step's share of the way at once
    EXPECT_FLOAT_EQ(object.localPosition().y, 0.25f);
    comp.UpdatePosition({10, 0}, 0.5f);
    comp.UpdatePosition({10, 0}, 0.5f);  // t = 1.25
    EXPECT_FLOAT_EQ(object.localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 1.25f);
    // 1 - 1.25 leaves a negative rest, so a caller must test for zero or less, not for exactly
    // zero.
    EXPECT_LT(comp.FlyingTimeLeft(), 0.0f);
    // A new destination after the end is ignored; following it would put x at 20.
    comp.UpdatePosition({20, 0}, 0.5f);  // over: stays
    EXPECT_FLOAT_EQ(object.localPosition().x, 10.0f);
}

TEST(CurvedProjectileCompTest, AMovingDestinationBendsThePathAndSpinFollowsItsSign) {
    Engine::SceneObject object("missile");
    auto& comp = object.AddComponent<CurvedProjectileComp>();
    comp.SetInitialValue({0, 0}, 1.0f, 1.0f, -0.5f);
    comp.UpdatePosition({4, 0}, 0.5f);
    // The place is worked out afresh from the start to the current destination: 0.75 of (4, 4) is
    // (3, 3). Going on from the halfway point (2, 0) would give y = 2 instead.
    comp.UpdatePosition({4, 4}, 0.25f);  // t = 0.75 of the new destination
    EXPECT_FLOAT_EQ(object.localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 3.0f);
    // Half a turn backwards over the whole flight, three quarters flown: -135 degrees.
    EXPECT_FLOAT_EQ(Views::TransformOf(object).rotationZ, -0.5f * 360.0f * 0.75f);

    Engine::SceneObject still("still");
    auto& none = still.AddComponent<CurvedProjectileComp>();
    none.SetInitialValue({1, 1}, 1.0f, 0.0f, 1.0f);  // no flight time: never moves
    none.UpdatePosition({5, 5}, 0.1f);
    EXPECT_EQ(still.localPosition(), (Engine::Vector3{1, 1, 0}));
    // The transform that holds the rotation is made on demand, so its absence shows that no spin
    // was written at all.
    EXPECT_EQ(still.GetComponent<Engine::LocalTransform>(), nullptr);  // no spin without a step
}

TEST(CurvedProjectileCompTest, TheCurveIsPickedAmongTheAuthoredOneAndItsAlternatives) {
    // A fixed seed makes the 300 picks the same on each run; an even pick gives about 100 apiece,
    // so 60 is a loose floor.
    Engine::Random::General().Seed(7);
    int picked[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        Engine::SceneObject object("missile");
        // The curves must be in place before the object adopts the component, because the pick has
        // already replaced Curve when AdoptComponent returns.
        auto made = std::make_unique<CurvedProjectileComp>();
        // Three flat curves of heights 0, 1 and 2: the value read at any time is the index of the
        // one picked.
        made->Curve = Engine::AnimationCurve::Linear(0, 0, 1, 0);
        made->Curves = {Engine::AnimationCurve::Linear(0, 1, 1, 1), Engine::AnimationCurve::Linear(0, 2, 1, 2)};
        auto& comp = static_cast<CurvedProjectileComp&>(object.AdoptComponent(std::move(made)));
        ++picked[static_cast<int>(comp.Curve.Evaluate(0.5f))];
    }
    for (int n : picked) EXPECT_GT(n, 60);
    // With no alternatives the authored curve is the only candidate and stays.
    Engine::SceneObject plain("plain");
    auto made = std::make_unique<CurvedProjectileComp>();
    made->Curve = Engine::AnimationCurve::Linear(0, 3, 1, 3);
    auto& comp = static_cast<CurvedProjectileComp&>(plain.AdoptComponent(std::move(made)));
    EXPECT_FLOAT_EQ(comp.Curve.Evaluate(0.5f), 3.0f);
}

TEST(DirectProjectileCompTest, ARetargetedFlightArrivesWhenItsTimeRunsOutAndPauseHoldsIt) {
    Engine::TweenRunner runner;
    Engine::SceneObject object("effect");
    object.SetLocalPosition({0, 0, 2});
    auto& comp = object.AddComponent<DirectProjectileComp>();
    comp.SetRunner(&runner);
    comp.SetInitialValue({4, 0}, 1.0f, 1.0f);
    runner.Step(0.5f);
    // Halfway to (4, 0) x is 2, and the new destination has x = 2 as well, so from here on the
    // rest of the flight shows in y.
    comp.UpdatePosition({2, 6}, 0.5f);
    EXPECT_FLOAT_EQ(object.localPosition().x, 2.0f);
    comp.Pause();
    runner.Step(0.25f);
    EXPECT_FLOAT_EQ(object.localPosition().x, 2.0f);
    comp.Unpause();
    // The 0.25 stepped during the pause does not count: 0.5 flown before it and 0.5 now fill the
    // flight time of 1.
    runner.Step(0.5f);
    EXPECT_FLOAT_EQ(object.localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 6.0f);
    // The destination has no depth, so the z set before the flight has to survive it.
    EXPECT_FLOAT_EQ(object.localPosition().z, 2.0f);
    comp.Reset();
    EXPECT_EQ(comp.flyingTime(), 0.0f);
    // Reset has cleared the flight time, so there is no flight to steer and y stays 6 rather than
    // heading for 9.
    comp.ChangeDestPos({9, 9});  // no flight: nothing
    runner.Step(1.0f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 6.0f);
}

}  // namespace
}  // namespace FieldViewsTest
