// The interface clock: tweens on the unscaled runner, the ease set, Catmull-Rom paths and
// looping sequences with callbacks at fixed times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AnimationClock.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Tweener.h"

namespace {

using Engine::Ease;
using Engine::Vector3;

TEST(UnscaledTweens, AModalScaleTweenCompletesWhileTheGameIsStopped) {
    Engine::Clock clock;
    Engine::FrameLoop loop(clock);
    Engine::Scene scene;
    Engine::TweenRunner game, unscaled;
    Engine::AnimationClock animation(loop, scene, game, unscaled);
    clock.SetTimeScale(0.0f);  // a full-screen menu holds the game

    float modalScale = 0.0f, battleValue = 0.0f;
    bool opened = false;
    auto open = unscaled.Sequence("modal open");
    open->Append(0.3f, Engine::TweenTo<float>([&] { return modalScale; }, [&](float v) { modalScale = v; }, 1.0f), Ease::OutBack)
        .OnComplete([&] { opened = true; });
    game.Sequence("battle")->Append(0.3f, Engine::TweenTo<float>([&] { return battleValue; }, [&](float v) { battleValue = v; }, 1.0f));

    for (int i = 0; i < 20; ++i) loop.Step(1.0f / 60.0f);
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(modalScale, 1.0f);
    EXPECT_EQ(battleValue, 0.0f);
    EXPECT_EQ(game.LiveCount(), 1u);
    EXPECT_EQ(unscaled.LiveCount(), 0u);

    // The process-wide timeline tweens have an unscaled runner too.
    float pos = 0;
    Engine::TweenerRunner::Unscaled().To<float>([&] { return pos; }, [&](const float& v) { pos = v; }, 5.0f, 0.1f);
    Engine::AnimationClock defaults(loop, scene);
    for (int i = 0; i < 10; ++i) loop.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(pos, 5.0f);
}

TEST(UnscaledTweens, EveryEaseRunsFromZeroToOneAndIsNamed) {
    for (int i = 0; i < Engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        const std::string name = Engine::EaseName(ease);
        SCOPED_TRACE(name);
        EXPECT_NEAR(Engine::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Engine::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(Engine::ParseEase(name, parsed));
        EXPECT_EQ(parsed, ease);
        // The in-out shapes are point-symmetric about the middle.
        if (name.rfind("InOut", 0) == 0) {
            EXPECT_NEAR(Engine::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
            EXPECT_NEAR(Engine::Evaluate(ease, 0.2f) + Engine::Evaluate(ease, 0.8f), 1.0f, 1e-5f);
        }
    }
    Ease unknown = Ease::Linear;
    EXPECT_FALSE(Engine::ParseEase("OutQuintic", unknown));

    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutQuint, 0.25f, 0.015625f},  // 16 t^5 at t = 1/4
        {Ease::Linear, 2.0f, 1.0f},        {Ease::InQuad, -1.0f, 0.0f},    // progress is clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::EaseName(c.ease));
        EXPECT_NEAR(Engine::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // The timeline tweens take any of the shapes.
    EXPECT_FLOAT_EQ(Engine::Eases::Of(Ease::OutQuint)(0.5f), 0.96875f);
}

TEST(UnscaledTweens, CatmullRomPathsPassThroughEveryPoint) {
    const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    EXPECT_EQ(Engine::CatmullRom(points, 0.0f), points[0]);
    EXPECT_EQ(Engine::CatmullRom(points, 0.5f), points[1]);  // two segments of equal length
    EXPECT_EQ(Engine::CatmullRom(points, 1.0f), points[2]);
    const Vector3 bend = Engine::CatmullRom(points, 0.75f);
    EXPECT_GT(bend.x, 10.0f);  // the curve swings out past the corner's side
    EXPECT_GT(bend.y, 0.0f);
    EXPECT_LT(bend.y, 10.0f);
    EXPECT_EQ(Engine::CatmullRom({}, 0.5f), Vector3{});
    EXPECT_EQ(Engine::CatmullRom({{3, 4, 5}}, 0.5f), (Vector3{3, 4, 5}));
    EXPECT_EQ(Engine::CatmullRom({{1, 1, 1}, {1, 1, 1}}, 0.3f), (Vector3{1, 1, 1}));

    // A path tween starts where the object stands when its step begins.
    Engine::TweenRunner runner;
    Vector3 at{-5, 0, 0};
    auto seq = runner.Sequence("path");
    seq->AppendInterval(0.5f).Append(1.0f, Engine::PathTo([&] { return at; }, [&](const Vector3& p) { at = p; }, {{0, 0, 0}, {5, 0, 0}}),
                                     Ease::Linear);
    at = {-10, 0, 0};  // moved before the path begins
    runner.Step(0.5f + 0.5f);
    // Half way along the 15-long path from -10: in its first segment, short of the turn point.
    EXPECT_GT(at.x, -4.0f);
    EXPECT_LT(at.x, -1.0f);
    EXPECT_EQ(at.y, 0.0f);
    runner.Step(1.0f);
    EXPECT_EQ(at, (Vector3{5, 0, 0}));
}

TEST(UnscaledTweens, LoopingSequencesRunTheirTimedCallbacksEveryLoop) {
    Engine::TweenRunner runner;
    float value = 0;
    std::vector<std::string> log;
    auto pulse = runner.Sequence("pulse");
    pulse->Append(1.0f, Engine::TweenTo<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f), Ease::Linear)
        .InsertCallback(0.0f, [&] { log.push_back("start"); })
        .InsertCallback(0.5f, [&] { log.push_back("half"); })
        .InsertCallback(7.0f, [&] { log.push_back("end"); })  // past the length: at the end
        .SetLoops(3)
        .OnComplete([&] { log.push_back("done"); });
    runner.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    runner.Step(1.0f);  // crosses into the second loop, which restarts from 0
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "end", "start"}));
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(pulse->CompletedLoops(), 1);
    runner.Step(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "end", "start", "half", "end", "start", "half", "end", "done"}));
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(pulse->IsComplete());

    // Back and forth for ever: only a completing kill ends it.
    float glow = 0;
    int halves = 0;
    auto yoyo = runner.Sequence("glow");
    yoyo->Append(1.0f, Engine::TweenTo<float>([&] { return glow; }, [&](float v) { glow = v; }, 1.0f), Ease::Linear)
        .InsertCallback(0.5f, [&] { ++halves; })
        .SetLoops(-1, Engine::TweenSequence::LoopType::Yoyo);
    runner.Step(1.25f);
    EXPECT_FLOAT_EQ(glow, 0.75f);  // on its way back
    for (int i = 0; i < 100; ++i) runner.Step(0.5f);
    EXPECT_TRUE(yoyo->IsActive());
    EXPECT_EQ(halves, 1 + 50);
    yoyo->Kill(true);
    EXPECT_TRUE(yoyo->IsComplete());

    // A timeline of no length loops once per step instead of spinning.
    int ticks = 0;
    auto empty = runner.Sequence("tick");
    empty->AppendCallback([&] { ++ticks; }).SetLoops(-1);
    runner.Step(1.0f);
    runner.Step(1.0f);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
