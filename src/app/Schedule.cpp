/*
 * Keeps the table of entries with two parallel lists, the fault counts and the trees awaiting
 * cleanup, and runs the entries that are due. RunFrame fills the waiting list in its first pass
 * and empties it in its second; RunFixedStep needs no such list, as both steps of a tree run back
 * to back. Both send their steps through Guarded, which decides whether a failure is reported or
 * leaves the run.
 */
#include "Schedule.h"

#include <exception>
#include <utility>

namespace App {

void Schedule::Add(ScheduleEntry entry) { Insert(entries_.size(), std::move(entry)); }

void Schedule::Insert(std::size_t position, ScheduleEntry entry) {
    if (position > entries_.size()) position = entries_.size();
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    // A new entry starts with no faults, and inserting at the same position keeps the older counts
    // beside their own entries.
    faults_.insert(faults_.begin() + static_cast<std::ptrdiff_t>(position), 0);
    ran_.assign(entries_.size(), nullptr);
}

std::uint64_t Schedule::Faults(const std::string& entryName) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == entryName) return faults_[i];
    return 0;
}

template <class Step>
bool Schedule::Guarded(std::size_t i, const char* step, Step&& run) {
    if (!onFault_) {
        run();
        return true;
    }
    try {
        run();
        return true;
    } catch (const std::exception& failure) {
        const std::uint64_t n = ++faults_[i];
        // True when n is a power of two: 4 & 3 is 0, so the fourth fault is reported; 3 & 2 is 2,
        // so the third is only counted.
        if ((n & (n - 1)) == 0)
            onFault_(entries_[i].name, entries_[i].name + " failed in its " + step + " step and is skipped this time (" +
                                           std::to_string(n) + (n == 1 ? " fault" : " faults") + " in all): " + failure.what());
        return false;
    }
}

bool Schedule::Due(const ScheduleEntry& entry) const {
    return static_cast<int>(launchState_) >= static_cast<int>(entry.from) && (!entry.switchedOn || *entry.switchedOn);
}

void Schedule::RunFrame() {
    // The cleanup pass runs the trees whose execute step ran, even when a later entry changed
    // the launch state; a tree that is gone or was replaced by then is skipped.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& e = entries_[i];
        // Cleared before the due check, since an exception that ended an earlier frame can leave a
        // tree here.
        ran_[i] = nullptr;
        if (e.cadence != Cadence::Frame || !Due(e)) continue;
        if (Feature* tree = e.tree ? e.tree() : nullptr) {
            if (Guarded(i, "execute", [tree] { tree->Execute(); })) ran_[i] = tree;
        }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!ran_[i]) continue;
        // Callable without a check: ran_ holds a tree only where this function returned one.
        Feature* tree = entries_[i].tree();
        if (tree == ran_[i]) Guarded(i, "cleanup", [tree] { tree->Cleanup(); });
        ran_[i] = nullptr;
    }
}

void Schedule::RunFixedStep() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& e = entries_[i];
        if (e.cadence != Cadence::FixedStep || !Due(e)) continue;
        if (Feature* tree = e.tree ? e.tree() : nullptr) {
            if (Guarded(i, "execute", [tree] { tree->Execute(); })) Guarded(i, "cleanup", [tree] { tree->Cleanup(); });
        }
    }
}

}  // namespace App
