#pragma once
// The launcher's schedule: an ordered table of what runs every frame and every fixed step.
// Each entry names a system tree, says when it runs (per frame or per fixed step) and from
// which launch state on, and may depend on a switch of the debug console. The table is data:
// logs and debug consoles list it, and tests check its order.
//
// Per frame, the due entries run in two passes: every entry's execute step in table order, then
// the cleanup step of the same entries in the same order. Per fixed step, each due entry runs
// its execute step and then its cleanup step before the next entry starts.
//
// A step that fails ends only that entry's turn: its failure goes to the fault handler (at the
// entry's 1st, 2nd, 4th, 8th, ... fault, so a step failing every frame cannot flood the report),
// an entry whose execute step failed skips its cleanup step of that frame, and the other
// entries run on. Without a handler the failure is raised as before.
#include "game/contexts/Feature.h"
#include "game/start/LaunchTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace App {

enum class Cadence { Frame, FixedStep };

// A step outside the trees (a backend's per-frame step, a battle's guarded fixed step) as the
// one system of a tree the schedule can hold.
class StepSystem final : public Ecs::IExecuteSystem {
public:
    explicit StepSystem(std::function<void()> step) : step_(std::move(step)) {}
    void Execute() override { step_(); }

private:
    std::function<void()> step_;
};

struct ScheduleEntry {
    std::string name;  // the tree's name, stable before the tree exists
    Cadence cadence = Cadence::Frame;
    // Due once the launch state has reached this one.
    Start::LaunchState from = Start::LaunchState::Init;
    // A switch that must be on too (the debug console's optimisation switches), or none.
    const bool* switchedOn = nullptr;
    // The tree as it is now; nothing while it does not exist or is not activated, and the
    // entry is then skipped.
    std::function<Feature*()> tree;
};

class Schedule {
public:
    // `launchState` is read at each entry's turn, so a tree whose launch state is reached during
    // a frame (the start tree's events announce it) runs in that frame already.
    explicit Schedule(const Start::LaunchState& launchState) : launchState_(launchState) {}

    // Appends an entry; `Insert` puts one at a position of the table.
    void Add(ScheduleEntry entry);
    void Insert(std::size_t position, ScheduleEntry entry);

    const std::vector<ScheduleEntry>& Entries() const { return entries_; }
    // Whether the entry runs now (its cadence aside): launch state reached and switch on.
    bool Due(const ScheduleEntry& entry) const;

    void RunFrame();
    void RunFixedStep();

    // Hears a failed step: the entry's name and a message that names it, its step, its fault
    // count and the failure.
    using FaultHandler = std::function<void(const std::string& entryName, const std::string& message)>;
    void SetFaultHandler(FaultHandler handler) { onFault_ = std::move(handler); }
    // The faults of an entry so far (0 for a name the table does not hold).
    std::uint64_t Faults(const std::string& entryName) const;

private:
    // Runs one step of entry `i`; false when it failed (reported, or raised without a handler).
    template <class Step>
    bool Guarded(std::size_t i, const char* step, Step&& run);

    const Start::LaunchState& launchState_;
    std::vector<ScheduleEntry> entries_;
    std::vector<Feature*> ran_;  // per entry: the tree whose execute step ran in this frame
    std::vector<std::uint64_t> faults_;  // per entry
    FaultHandler onFault_;
};

}  // namespace App
