#include "game/meta/ResumableTask.h"

#include "game/base/Log.h"

namespace Meta {

void TaskRunner::Start(ResumableTask task) {
    auto owned = std::make_unique<ResumableTask>(std::move(task));
    if (StepAndReport(*owned)) tasks_.push_back(std::move(owned));
}

void TaskRunner::Update() {
    // Tasks started while stepping are appended; only those present at the frame's start run.
    const std::size_t count = tasks_.size();
    std::vector<std::unique_ptr<ResumableTask>> running;
    running.reserve(tasks_.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<ResumableTask> task = std::move(tasks_[i]);
        if (StepAndReport(*task)) running.push_back(std::move(task));
    }
    for (std::size_t i = count; i < tasks_.size(); ++i) running.push_back(std::move(tasks_[i]));
    tasks_ = std::move(running);
}

bool TaskRunner::StepAndReport(ResumableTask& task) {
    if (task.Step()) return true;
    if (auto error = task.Error()) {
        ++failed_;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ZR::Log::Error(std::string("Task failed: ") + e.what());
        } catch (...) {
            ZR::Log::Error("Task failed with an unknown error");
        }
    }
    return false;
}

}  // namespace Meta
