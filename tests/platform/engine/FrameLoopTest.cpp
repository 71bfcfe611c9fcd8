// The frame driver: fixed steps follow scaled time, per-frame work runs in a fixed order,
// tasks resume once per frame, scenes tell their listeners in load order.
#include "platform/engine/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::FrameLoop;

TEST(FrameLoop, FixedStepsFollowScaledTime) {
    struct Case {
        const char* name;
        float scale;
        std::vector<float> frames;
        int fixedSteps;
    };
    // A fixed step is 20 ms of scaled time. Four 15 ms frames add up to 60 ms, so 3 steps run only
    // if each frame's remainder is kept. At double speed a 20 ms frame counts as 40 ms, which
    // gives 2 steps per frame. The 5 s stall would be 250 steps without the cap, but runs 8.
    const Case cases[] = {
        {"one step per 20 ms", 1.0f, {0.02f, 0.02f, 0.02f}, 3},
        {"remainders carry over", 1.0f, {0.015f, 0.015f, 0.015f, 0.015f}, 3},
        {"paused game runs none", 0.0f, {0.1f, 0.1f}, 0},
        {"double speed runs twice as many", 2.0f, {0.02f, 0.02f}, 4},
        {"a long stall is capped per frame", 1.0f, {5.0f}, 8},
        {"a negative frame length counts as 0", 1.0f, {-1.0f}, 0},
    };
    for (const auto& c : cases) {
        Engine::Clock clock;
        clock.SetTimeScale(c.scale);
        FrameLoop loop(clock);
        int fixed = 0;
        loop.AddFixedUpdate([&] { ++fixed; });
        for (float f : c.frames) loop.Step(f);
        EXPECT_EQ(fixed, c.fixedSteps) << c.name;
    }
}

TEST(FrameLoop, FrameOrderIsFixedThenUpdateThenTasksThenEndOfFrame) {
    Engine::Clock clock;
    FrameLoop loop(clock);
    std::vector<std::string> seen;
    // Registered first yet expected last: the kind of callback decides its place in the frame, and
    // registration order counts only among callbacks of the same kind, as with the two updates.
    loop.AddEndOfFrame([&] { seen.push_back("end"); });
    loop.AddUpdate([&] { seen.push_back("update1:" + std::to_string(clock.DeltaTime())); });
    loop.AddUpdate([&] { seen.push_back("update2"); });
    loop.AddFixedUpdate([&] { seen.push_back("fixed"); });
    // The vector is passed as a parameter, not captured. The closure is a temporary that dies at
    // the end of this statement, while the coroutine lives on; a capture would dangle at the first
    // resume, but parameters are kept in the coroutine's own frame.
    loop.StartTask([](std::vector<std::string>& out) -> Engine::Task {
        for (;;) {
            co_await Engine::NextFrame{};
            out.push_back("task");
        }
    }(seen));
    loop.Step(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"fixed", "update1:0.020000", "update2", "task", "end"}));
}

TEST(FrameLoop, CallbacksAddedOrRemovedDuringAFrame) {
    Engine::Clock clock;
    FrameLoop loop(clock);
    std::vector<std::string> seen;
    FrameLoop::Id second = 0;
    loop.AddUpdate([&] {
        seen.push_back("first");
        if (second) loop.Remove(second);  // removed before it runs in this frame
        // A callback added while updates are running does not run in that same frame, so "late" is
        // missing from the expected list.
        loop.AddUpdate([&] { seen.push_back("late"); });
        second = 0;
    });
    second = loop.AddUpdate([&] { seen.push_back("second"); });
    loop.Step(0.01f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(loop.Remove(12345));
}

// The count goes up before each suspension, so starting the task already counts one. The counter
// is held by reference and must outlive the task.
Engine::Task CountFrames(int& n, int until) {
    while (n < until) {
        ++n;
        co_await Engine::NextFrame{};
    }
}

TEST(FrameLoop, TasksResumeOncePerFrameAndCanBeStopped) {
    Engine::Clock clock;
    FrameLoop loop(clock);
    int a = 0, b = 0;
    loop.StartTask(CountFrames(a, 3));
    const auto idB = loop.StartTask(CountFrames(b, 100));
    EXPECT_EQ(a, 1);  // ran to its first suspension at start
    loop.Step(0.01f);
    EXPECT_EQ(a, 2);
    // By now b has counted at its start and in one step, so it stays at 2.
    loop.StopTask(idB);
    loop.Step(0.01f);
    loop.Step(0.01f);
    loop.Step(0.01f);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    // Task a reaches 3 in the second step but is still suspended then; the third step resumes it,
    // its loop ends and it is dropped.
    EXPECT_EQ(loop.TaskCount(), 0u);
}

// With 0 frames it throws before any suspension, so the error surfaces from StartTask itself; with
// 1 it surfaces from the first Step.
Engine::Task FailAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
    throw std::runtime_error("boom");
}

TEST(FrameLoop, AFailingTaskIsDroppedAndReported) {
    Engine::Clock clock;
    FrameLoop loop(clock);
    int updates = 0;
    loop.AddUpdate([&] { ++updates; });
    loop.StartTask(FailAfter(1));
    EXPECT_THROW(loop.Step(0.01f), std::runtime_error);
    EXPECT_EQ(updates, 1);  // the frame itself was complete
    EXPECT_EQ(loop.TaskCount(), 0u);
    EXPECT_THROW(loop.StartTask(FailAfter(0)), std::runtime_error);

    std::vector<std::string> failures;
    // With a handler set, a task's exception goes there and Step returns normally.
    loop.SetTaskFailureHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            failures.push_back(ex.what());
        }
    });
    loop.StartTask(FailAfter(1));
    EXPECT_NO_THROW(loop.Step(0.01f));
    EXPECT_EQ(failures, (std::vector<std::string>{"boom"}));
}

TEST(SceneManager, SingleLoadUnloadsThenLoadsThenActivates) {
    Engine::SceneManager scenes;
    std::vector<std::string> seen;
    // The last loaded name is read inside the callback to show that it already names the incoming
    // scene while the old ones are being unloaded.
    scenes.OnSceneUnloaded([&](const std::string& s) { seen.push_back("unloaded " + s + " last=" + scenes.LastLoadedSceneName()); });
    scenes.OnSceneLoaded([&](const std::string& s, Engine::SceneManager::LoadSceneMode) { seen.push_back("loaded " + s); });
    scenes.OnActiveSceneChanged([&](const std::string& a, const std::string& b) { seen.push_back("active " + a + ">" + b); });
    scenes.LoadScene("LaunchScene");
    scenes.LoadScene("Overlay", Engine::SceneManager::LoadSceneMode::Additive);
    scenes.LoadScene("Launch2Scene");
    // The additive load leaves the active scene alone, hence no "active" entry for Overlay. The
    // single load then unloads both scenes in load order.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded LaunchScene", "active >LaunchScene", "loaded Overlay",
                                              "unloaded LaunchScene last=Launch2Scene", "unloaded Overlay last=Launch2Scene",
                                              "loaded Launch2Scene", "active LaunchScene>Launch2Scene"}));
    EXPECT_EQ(scenes.ActiveScene(), "Launch2Scene");
    // The scene is already gone, so there is nothing to unload.
    EXPECT_FALSE(scenes.UnloadScene("LaunchScene"));
}

}  // namespace
