#pragma once
// The turns of a trigger dispatch's slots. The skill systems that take their triggers from one
// dispatch register in the order they run, one after the other with nothing between them. Each
// slot has a gate (a collector that holds nothing) by which its system's tree skips it while it
// has nothing to take: a slot is woken when a trigger is queued for it, and the slot whose turn
// comes next when the dispatch collects a trigger, so that the hand-out happens at the same turn
// as when every system ran each step.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ecs/Collector.h"

namespace Battle::Systems {

class SlotTurns {
public:
    /// A gate for the next slot.
    void Add() { gates_.push_back(std::make_unique<Gate>()); }
    /// The slot's gate, for its system's tree.
    Ecs::CollectorBase* GateOf(std::size_t slot) { return gates_[slot].get(); }
    /// The slot's turn begins.
    void Begin(std::size_t slot) { running_ = slot; }
    /// The running turn ended.
    void End() { running_ = kNone; }
    /// A trigger was queued for the slot: a slot after this turn's runs this step, one before it
    /// the next.
    void Queued(std::size_t slot) {
        if (slot != running_) gates_[slot]->Wake();
    }
    /// The dispatch's collector went from empty to holding a trigger: what was collected is
    /// handed out at the turn that comes next, the next slot's while a slot runs, the first
    /// one's otherwise.
    void Collected() {
        if (gates_.empty()) return;
        const std::size_t next = running_ != kNone && running_ + 1 < gates_.size() ? running_ + 1 : 0;
        gates_[next]->Wake();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    class Gate final : public Ecs::CollectorBase {
    public:
        Gate() : CollectorBase({}) {}
        void Wake() const { WakeSystem(); }
    };

    std::vector<std::unique_ptr<Gate>> gates_;
    std::size_t running_ = kNone;  // the slot whose system is executing
};

}  // namespace Battle::Systems
