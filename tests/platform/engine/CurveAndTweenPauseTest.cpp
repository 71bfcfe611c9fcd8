// Authored curves (Hermite between keys, end values held outside them) and paused tweens.
#include <gtest/gtest.h>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Tween.h"

namespace {

TEST(AnimationCurveTest, KeysAreFollowedBetweenAndHeldOutside) {
    // A curve without keys evaluates to 0 at any time asked here.
    EXPECT_EQ(Engine::AnimationCurve().Evaluate(0.5f), 0.0f);
    const auto line = Engine::AnimationCurve::Linear(0, 1, 2, 3);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 3.0f);
    // A flat-tangent arch: 0 at both ends, 1 in the middle, symmetric.
    const Engine::AnimationCurve arch({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 1, 0, 0}});
    // The keys above are listed out of time order (1, 0, 0.5), so this also relies on the curve
    // ordering them by time.
    EXPECT_FLOAT_EQ(arch.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(arch.Evaluate(0.25f), arch.Evaluate(0.75f));
    // Halfway between the keys at 0 and 0.5, s = 0.5; with flat tangents Hermite gives 3s² - 2s³ =
    // 0.75 - 0.25 = 0.5.
    EXPECT_FLOAT_EQ(arch.Evaluate(0.25f), 0.5f);
}

TEST(TweenPauseTest, APausedSequenceKeepsItsPlaceUntilItPlaysAgain) {
    Engine::TweenRunner runner;
    float value = 0;
    auto seq = runner.Sequence("move");
    seq->Append(1.0f, Engine::TweenTo<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f), Engine::Ease::Linear);
    runner.Step(0.5f);
    seq->Pause();
    // Five seconds would finish the one-second tween if paused time counted; the value stays at
    // the 5 reached before the pause.
    runner.Step(5.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(seq->IsActive());
    seq->Play();
    runner.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(seq->IsComplete());
}

}  // namespace
