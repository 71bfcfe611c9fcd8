/*
 * Drives small coroutines through a TaskRunner and checks what has run after each Start and
 * Update. The coroutines append to a vector owned by the test, so its contents show the order in
 * which the slices ran, while RunningCount and FailedCount show what became of the tasks. The
 * coroutines hold that vector by reference, so it is declared before the runner and outlives it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/ResumableTask.h"

namespace {

// The name is taken by value so the coroutine keeps its own copy: the caller's temporary string is
// gone when later slices read it. With frames = 2 the log gets a0, a1 and "a end" over three
// slices.
Meta::ResumableTask Steps(std::vector<std::string>& log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        log.push_back(name + std::to_string(i));
        co_await Meta::NextFrame{};
    }
    log.push_back(name + " end");
}

Meta::ResumableTask Failing(std::vector<std::string>& log) {
    log.push_back("before");
    co_await Meta::NextFrame{};
    throw ZRException("table Unit does not parse");
}

}  // namespace

TEST(TaskRunnerTest, StartRunsTheFirstSliceAndEachUpdateOneMore) {
    std::vector<std::string> log;
    Meta::TaskRunner runner;
    runner.Start(Steps(log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    runner.Start(Steps(log, "b", 1));
    runner.Update();
    // Tasks resume in the order they were started: a logs a1 before b ends.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b end"}));
    EXPECT_EQ(runner.RunningCount(), 1u);
    runner.Update();
    EXPECT_EQ(log.back(), "a end");
    EXPECT_EQ(runner.RunningCount(), 0u);

    // A task without any yield ends inside Start.
    runner.Start(Steps(log, "c", 0));
    EXPECT_EQ(log.back(), "c end");
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(TaskRunnerTest, AFailedTaskStopsAndIsReportedAsAnError) {
    std::vector<std::string> errors;
    ZR::Log::BindError([&](std::string_view line) { errors.emplace_back(line); });
    std::vector<std::string> log;
    Meta::TaskRunner runner;
    runner.Start(Failing(log));
    runner.Update();
    runner.Update();
    // The bound callback writes to the local errors vector, so it is unbound before that goes out
    // of scope, and before an ASSERT that could leave the test early.
    ZR::Log::BindError(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(runner.FailedCount(), 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("table Unit does not parse"), std::string::npos);
}

TEST(TaskRunnerTest, ACancelledTaskNeverResumes) {
    std::vector<std::string> log;
    Meta::TaskRunner runner;
    const auto a = runner.Start(Steps(log, "a", 3));
    runner.Start(Steps(log, "b", 3));
    runner.Cancel(a);
    runner.Update();
    // Start already ran a0, so cancelling stops a1 but takes nothing back.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "b1"}));
    EXPECT_EQ(runner.RunningCount(), 1u);
    runner.Cancel(a);  // already gone: nothing
    runner.Cancel(12345);
    EXPECT_EQ(runner.RunningCount(), 1u);
}
