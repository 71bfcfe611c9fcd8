// One frame of the engine's own passes over a scene: the behaviours' Update and LateUpdate, the
// animation clock's fixed and frame steps (skeletons, animators, particle effects, tweens) and
// the draw list's build, over 300 live world objects and 300 live interface objects, with N pooled
// objects waiting inactive beside them (BM_FramePasses/N: 0, 1,000 and 10,000). What a frame
// costs follows what runs and draws, so the three stay within a few per cent of one another.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/AnimationClock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Effects.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/UIControls.h"

namespace {

using Engine::SceneObject;

struct Counter : Engine::Behaviour {
    int updates = 0;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Counter>(*this); }
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return parent.AddChild(std::make_unique<SceneObject>(name));
}

void BM_FramePasses(benchmark::State& state) {
    const int pooled = static_cast<int>(state.range(0));
    Engine::Clock clock;
    Engine::FrameLoop loop(clock);
    Engine::Scene scene;
    Engine::TweenRunner tweens, unscaled;
    Engine::AnimationClock animation(loop, scene, tweens, unscaled);

    SceneObject& world = scene.Add(std::make_unique<SceneObject>("World"));
    Child(world, "Camera").AddComponent<Engine::Camera>();
    for (int i = 0; i < 300; ++i) {
        SceneObject& unit = Child(world, "Unit");
        unit.SetLocalPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 7.0f, 0});
        unit.AddComponent<Counter>();
        unit.AddComponent<Engine::SkeletonAnimation>();
        SceneObject& body = Child(unit, "Body");
        body.AddComponent<Engine::Renderer>();
        Child(unit, "Dust").AddComponent<Engine::ParticleEffect>();
    }
    SceneObject& ui = scene.Add(std::make_unique<SceneObject>("UI"));
    ui.AddComponent<Engine::RectTransform>();
    ui.AddComponent<Engine::Canvas>();
    for (int i = 0; i < 300; ++i) {
        SceneObject& item = Child(ui, "Item");
        item.AddComponent<Engine::RectTransform>();
        item.AddComponent<Engine::Image>();
        item.AddComponent<Counter>();
    }
    // The pools: half under the world, half under the canvas, as the views keep theirs.
    for (SceneObject* under : {&world, &ui}) {
        SceneObject& pool = Child(*under, "Pool");
        for (int i = 0; i < pooled / 2; ++i) {
            SceneObject& spare = Child(pool, "Spare");
            spare.SetActive(false);
            spare.AddComponent<Counter>();
            spare.AddComponent<Engine::Renderer>();
            spare.AddComponent<Engine::ParticleEffect>();
            SceneObject& label = Child(spare, "Label");
            label.AddComponent<Engine::RectTransform>();
            label.AddComponent<Engine::Text>().text = "0";
        }
    }

    Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    auto step = [&] {
        loop.Step(1.0f / 60);
        scene.Update();
        scene.LateUpdate();
        Engine::BuildDrawFrame(scene, measurer, settings, frame);
    };
    for (int i = 0; i < 30; ++i) step();  // warm: the passes' lists at their size
    for (auto _ : state) step();
    state.counters["commands"] = static_cast<double>(frame.CommandCount());
}
// ZR_BENCH_ENGINE_FRAMES=N measures exactly N frames (for an instruction count under callgrind).
const auto* registered = [] {
    auto* b = benchmark::RegisterBenchmark("BM_FramePasses", BM_FramePasses);
    b->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("ZR_BENCH_ENGINE_FRAMES"); n != nullptr && std::atoi(n) > 0)
        b->Iterations(std::atoi(n));
    return b;
}();

}  // namespace

BENCHMARK_MAIN();
