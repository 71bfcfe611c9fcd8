#include "game/meta/ResumableTask.h"

#include "game/base/Log.h"

namespace Meta {

TaskRunner::TaskId TaskRunner::Start(ResumableTask task) {
    const TaskId id = nextId_++;
    auto owned = std::make_unique<ResumableTask>(std::move(task));
    if (StepAndReport(*owned)) tasks_.push_back(Running{id, std::move(owned)});
    return id;
}

void TaskRunner::Cancel(TaskId id) {
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->id != id || it->cancelled) continue;
        if (updating_) {
            it->cancelled = true;  // dropped at the end of the frame, never stepped again
        } else {
            tasks_.erase(it);
        }
        return;
    }
}

std::size_t TaskRunner::RunningCount() const {
    std::size_t count = 0;
    for (const Running& r : tasks_) count += r.cancelled ? 0 : 1;
    return count;
}

void TaskRunner::Update() {
    updating_ = true;
    // Tasks started while stepping are appended; only those present at the frame's start run.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tasks_[i].cancelled) continue;
        // The task may start others (the vector may grow): step through a stable pointer.
        ResumableTask* task = tasks_[i].task.get();
        if (!StepAndReport(*task)) tasks_[i].cancelled = true;
    }
    updating_ = false;
    std::erase_if(tasks_, [](const Running& r) { return r.cancelled; });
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
