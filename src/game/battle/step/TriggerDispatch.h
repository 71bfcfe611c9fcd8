#pragma once
// What the skill trigger dispatches and their systems share. A dispatch is one collector of a
// step's triggers that hands each collected trigger to the slots of the systems that take it
// (how it routes is the dispatch's own), each slot's system taking its queue at its turn; a
// dispatched system is the reactive system of one slot: its tree skips it while its gate is
// shut, and at its turn it filters its queue and executes what passed.
//
// Every entry of a slot's queue, and every entry a system holds while it executes, is held by
// one counted hold on the entity, let go when the entry leaves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/battle/step/SlotTurns.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/Systems.h"

class BattleContext;
class BattleEntity;

namespace Battle::Systems {

class TriggerDispatch : private Ecs::ICollectorWaker {
public:
    TriggerDispatch(const TriggerDispatch&) = delete;
    TriggerDispatch& operator=(const TriggerDispatch&) = delete;

    /// The slot's gate, for its system's tree.
    Ecs::CollectorBase* Gate(std::size_t slot) { return turns_.GateOf(slot); }

    void Activate();
    void Deactivate();
    /// Drops what was collected and what waits in every slot.
    void Clear();
    /// The turn of the slot that took last ended.
    void EndTurn() { turns_.End(); }
    /// Drops what waits in the slot.
    void ClearSlot(std::size_t slot);
    /// Lets go of an entry taken from a slot's queue.
    static void Release(BattleEntity* e);

protected:
    /// Collects the entities of `collected` (the triggers' timer being added or replaced).
    TriggerDispatch(BattleContext& battle, const Ecs::Matcher& collected);
    ~TriggerDispatch();

    /// A slot for the next system (systems register in the order they run).
    std::size_t AddSlot();
    std::size_t SlotCount() const { return slots_.size(); }
    /// Queues the trigger for the slot, once per turn, and wakes the slot.
    void Queue(std::size_t slot, BattleEntity* e);
    /// The slot's turn begins: each trigger collected since the last turn is handed to `route`
    /// (in the order it was first collected), then the slot's queue, which the caller empties
    /// (letting go of each entry).
    template <class Route>
    std::vector<BattleEntity*>& TakeRouted(std::size_t slot, Route&& route) {
        turns_.Begin(slot);
        const std::size_t n = collector_->count();
        if (n != 0) {
            for (std::size_t i = 0; i < n; ++i) route(collector_->at(i));
            collector_->ClearCollectedEntities();
        }
        return slots_[slot];
    }

private:
    // The collector went from empty to holding a trigger.
    void Wake(std::uint32_t) override;

    std::unique_ptr<Ecs::Collector<BattleEntity>> collector_;
    std::vector<std::vector<BattleEntity*>> slots_;  // per slot, what waits for its turn
    SlotTurns turns_;
};

/// The reactive system of one slot of a dispatch (`Dispatch` derives from `TriggerDispatch` and
/// has `Take(slot)`). The concrete system registers its slot in its constructor (`slot_`).
template <class Dispatch>
class DispatchedTriggerSystem : public Ecs::IReactiveSystem {
public:
    ~DispatchedTriggerSystem() override {
        dispatch_->ClearSlot(slot_);
        for (BattleEntity* e : buffer_) TriggerDispatch::Release(e);
    }

    void Activate() override { dispatch_->Activate(); }
    void Deactivate() override { dispatch_->Deactivate(); }
    void Clear() override { dispatch_->Clear(); }
    /// The slot's gate: the system runs only in steps where the dispatch has woken it.
    Ecs::CollectorBase* trigger() override { return dispatch_->Gate(slot_); }

    /// Takes the slot's queue at its turn: the triggers that pass `Filter` are executed as one
    /// list (held while it executes), the others let go.
    void Execute() final {
        struct Turn {
            Dispatch& dispatch;
            ~Turn() { dispatch.EndTurn(); }
        } turn{*dispatch_};
        std::vector<BattleEntity*>& queue = dispatch_->Take(slot_);
        if (queue.empty()) return;
        for (BattleEntity* e : queue) {
            if (Filter(e)) {
                buffer_.push_back(e);
            } else {
                TriggerDispatch::Release(e);
            }
        }
        queue.clear();
        if (buffer_.empty()) return;
        struct Release {
            std::vector<BattleEntity*>& held;
            ~Release() {
                for (BattleEntity* e : held) TriggerDispatch::Release(e);
                held.clear();
            }
        } release{buffer_};
        ExecuteEntities(buffer_);
    }

protected:
    explicit DispatchedTriggerSystem(std::shared_ptr<Dispatch> dispatch) : dispatch_(std::move(dispatch)) {}

    virtual bool Filter(BattleEntity* e) = 0;
    virtual void ExecuteEntities(std::vector<BattleEntity*>& triggers) = 0;

    Dispatch& dispatch() { return *dispatch_; }

    std::size_t slot_ = 0;

private:
    std::shared_ptr<Dispatch> dispatch_;
    std::vector<BattleEntity*> buffer_;
};

}  // namespace Battle::Systems
