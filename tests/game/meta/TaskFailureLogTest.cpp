/*
 * Checks that a runner built with LogTaskFailure turns an exception thrown inside a task into one
 * line on the error log and drops the task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/TaskFailureLog.h"
#include "platform/engine/Task.h"

namespace {

Engine::Task Failing(std::vector<std::string>& log) {
    log.push_back("before");
    co_await Engine::NextFrame{};
    throw ZRException("table Unit does not parse");
}

}  // namespace

TEST(TaskFailureLogTest, AFailedTaskStopsAndIsReportedAsAnError) {
    std::vector<std::string> errors;
    ZR::Log::BindError([&](std::string_view line) { errors.emplace_back(line); });
    std::vector<std::string> log;
    Engine::TaskRunner runner{Meta::LogTaskFailure};
    runner.Start(Failing(log));
    // The throw happens in this second slice and must stay inside the runner.
    EXPECT_NO_THROW(runner.Update());
    // Another update must neither resume the failed task nor report it again.
    runner.Update();
    ZR::Log::BindError(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(runner.FailedCount(), 1);
    EXPECT_EQ(runner.Count(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Task failed: table Unit does not parse");
}
