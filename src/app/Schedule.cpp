#include "Schedule.h"

#include <utility>

namespace App {

void Schedule::Add(ScheduleEntry entry) { Insert(entries_.size(), std::move(entry)); }

void Schedule::Insert(std::size_t position, ScheduleEntry entry) {
    if (position > entries_.size()) position = entries_.size();
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    ran_.assign(entries_.size(), nullptr);
}

bool Schedule::Due(const ScheduleEntry& entry) const {
    return static_cast<int>(launchState_) >= static_cast<int>(entry.from) && (!entry.switchedOn || *entry.switchedOn);
}

void Schedule::RunFrame() {
    // The cleanup pass runs the trees whose execute step ran, even when a later entry changed
    // the launch state; a tree that is gone or was replaced by then is skipped.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& e = entries_[i];
        ran_[i] = nullptr;
        if (e.cadence != Cadence::Frame || !Due(e)) continue;
        if (Feature* tree = e.tree ? e.tree() : nullptr) {
            tree->Execute();
            ran_[i] = tree;
        }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!ran_[i]) continue;
        Feature* tree = entries_[i].tree();
        if (tree == ran_[i]) tree->Cleanup();
        ran_[i] = nullptr;
    }
}

void Schedule::RunFixedStep() {
    for (const auto& e : entries_) {
        if (e.cadence != Cadence::FixedStep || !Due(e)) continue;
        if (Feature* tree = e.tree ? e.tree() : nullptr) {
            tree->Execute();
            tree->Cleanup();
        }
    }
}

}  // namespace App
