// The task runner on its own: first slices at start, stop semantics, sub-tasks.
#include "platform/engine/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The name is taken by value and so lives in the coroutine's frame across waits; the log is a
// reference and must outlive the task. With frames = 2 it runs in three slices: "a0", "a1", "a
// end".
Engine::Task Steps(Log& log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        log.push_back(name + std::to_string(i));
        co_await Engine::NextFrame{};
    }
    log.push_back(name + " end");
}

TEST(TaskRunner, StartRunsTheFirstSliceAndEachUpdateOneMore) {
    Log log;
    Engine::TaskRunner runner;
    runner.Start(Steps(log, "a", 2));
    EXPECT_EQ(log, (Log{"a0"}));
    runner.Start(Steps(log, "b", 1));
    // One update resumes both tasks in start order: a logs its second step while b, with one wait,
    // ends and leaves the count.
    runner.Update();
    EXPECT_EQ(log, (Log{"a0", "b0", "a1", "b end"}));
    EXPECT_EQ(runner.Count(), 1u);
    runner.Update();
    EXPECT_EQ(log.back(), "a end");
    EXPECT_EQ(runner.Count(), 0u);

    const auto c = runner.Start(Steps(log, "c", 0));  // nothing to wait for: ends inside Start
    EXPECT_EQ(log.back(), "c end");
    EXPECT_FALSE(runner.IsRunning(c));
}

// Records when its locals are destroyed.
struct Witness {
    // Tasks still alive when a runner is destroyed write here too, so the tests declare the log
    // before the runner.
    Log& log;
    std::string name;
    ~Witness() { log.push_back(name + " destroyed"); }
};

// Never ends by itself, so the witness is logged only when the frame is destroyed from outside.
Engine::Task Guarded(Log& log, std::string name) {
    Witness w{log, name};
    for (;;) co_await Engine::NextFrame{};
}

TEST(TaskRunner, AStoppedTaskNeverResumesAndItsLocalsGoAtOnce) {
    Log log;
    Engine::TaskRunner runner;
    const auto a = runner.Start(Steps(log, "a", 3));
    const auto g = runner.Start(Guarded(log, "g"));
    runner.Start(Steps(log, "b", 3));
    EXPECT_TRUE(runner.Stop(a));
    EXPECT_TRUE(runner.Stop(g));
    EXPECT_EQ(log.back(), "g destroyed") << "outside a step the frame goes at once";
    runner.Update();
    // Stopping a logs nothing, as its frame holds no witness; only b is left to take a step.
    EXPECT_EQ(log, (Log{"a0", "b0", "g destroyed", "b1"}));
    EXPECT_FALSE(runner.Stop(a)) << "already gone";
    EXPECT_FALSE(runner.Stop(12345));
    EXPECT_EQ(runner.Count(), 1u);
}

TEST(TaskRunner, ATaskStoppedFromAnotherInTheSameStepDoesNotRunInIt) {
    Log log;
    Engine::TaskRunner runner;
    Engine::TaskRunner::Id victim = 0;
    // The lambda captures nothing and takes references as parameters, which are kept in the frame.
    // The closure is a temporary that is gone after this statement, so captures would dangle at
    // the first resume.
    runner.Start([](Engine::TaskRunner& r, Engine::TaskRunner::Id& id, Log& out) -> Engine::Task {
        co_await Engine::NextFrame{};
        out.push_back("stopper");
        r.Stop(id);
    }(runner, victim, log));
    // Started second, so the stopper runs first in the step. The id is assigned before Update,
    // when the stopper reads it through its reference.
    victim = runner.Start(Guarded(log, "victim"));
    runner.Update();
    EXPECT_EQ(log, (Log{"stopper", "victim destroyed"}));
    EXPECT_EQ(runner.Count(), 0u);
}

// With frames = 0 it throws in its first slice, inside Start; with 1 it throws in the first
// Update.
Engine::Task Fail(Log& log, int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
    log.push_back("throwing");
    throw std::runtime_error("sub failed");
}

Engine::Task Parent(Log& log, int childFrames, bool childFails) {
    log.push_back("parent start");
    try {
        if (childFails)
            co_await Fail(log, childFrames);
        else
            co_await Steps(log, "child", childFrames);
    } catch (const std::exception& e) {
        log.push_back(std::string("caught ") + e.what());
    }
    log.push_back("parent goes on");
    // Waits outside the handler, since a co_await is not allowed inside a catch block.
    co_await Engine::NextFrame{};
    log.push_back("parent end");
}

TEST(TaskRunner, AnAwaitedSubTaskRunsInPlaceOfItsParent) {
    struct Case {
        const char* name;
        int childFrames;
        bool childFails;
        std::vector<Log> frames;  // the log after Start, then after each Update
    };
    // In the second case the child waits twice: it logs child0 in Start and child1 in the first
    // update, then ends in the second, where the parent goes on without losing a step.
    const Case cases[] = {
        {"a sub-task with nothing to wait for goes on at once", 0, false,
         {{"parent start", "child end", "parent goes on"}, {"parent end"}}},
        {"the parent goes on in the step the sub-task ends", 2, false,
         {{"parent start", "child0"}, {"child1"}, {"child end", "parent goes on"}, {"parent end"}}},
        {"a failing sub-task throws out of the co_await", 1, true,
         {{"parent start"}, {"throwing", "caught sub failed", "parent goes on"}, {"parent end"}}},
    };
    for (const Case& c : cases) {
        Log log;
        Engine::TaskRunner runner;
        runner.Start(Parent(log, c.childFrames, c.childFails));
        std::size_t seen = 0;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            if (f > 0) runner.Update();
            // Compares only the entries added since the last step, so a line logged one step early
            // or late fails even if the whole log would match.
            EXPECT_EQ(Log(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end()), c.frames[f]) << c.name << ", frame " << f;
            seen = log.size();
        }
        EXPECT_EQ(runner.Count(), 0u) << c.name;
        // The parent caught the child's exception, so the runner counts no failure.
        EXPECT_EQ(runner.FailedCount(), 0) << c.name;
    }
}

TEST(TaskRunner, StoppingAParentDestroysTheSubTaskItAwaits) {
    Log log;
    Engine::TaskRunner runner;
    const auto id = runner.Start([](Log& out) -> Engine::Task {
        co_await Guarded(out, "child");
        out.push_back("never");
    }(log));
    runner.Update();
    runner.Stop(id);
    // The witness lives in the child's frame, which goes with the parent's, and the line after the
    // co_await is not reached.
    EXPECT_EQ(log, (Log{"child destroyed"}));
}

TEST(TaskRunner, FailuresGoToTheHandlerOrAreRaised) {
    Log log;
    Engine::TaskRunner raising;
    EXPECT_THROW(raising.Start(Fail(log, 0)), std::runtime_error);
    raising.Start(Fail(log, 1));
    // Started after the failing task, so its "other1" shows that the step went on past the
    // exception before Update raised it.
    raising.Start(Steps(log, "other", 2));
    EXPECT_THROW(raising.Update(), std::runtime_error);
    EXPECT_EQ(log.back(), "other1") << "the other tasks of the step still ran";
    EXPECT_EQ(raising.Count(), 1u);

    int handled = 0;
    // With a handler the same failure goes there and is counted, and Start returns normally.
    Engine::TaskRunner handling{[&](std::exception_ptr) { ++handled; }};
    EXPECT_NO_THROW(handling.Start(Fail(log, 0)));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(handling.FailedCount(), 1);
}

}  // namespace
