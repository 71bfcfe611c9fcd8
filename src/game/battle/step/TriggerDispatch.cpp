/*
 * Keeps each slot's waiting triggers in its own queue and wakes slots through the turns object;
 * Queue takes a counted hold for each entry, which ClearSlot or the system draining the queue
 * gives back.
 */
#include "game/battle/step/TriggerDispatch.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"

namespace Battle::Systems {

TriggerDispatch::TriggerDispatch(BattleContext& battle, const Ecs::Matcher& collected)
    : collector_(battle.CreateCollector(collected)) {
    collector_->SetWaker(this, 0);
}

TriggerDispatch::~TriggerDispatch() {
    // The queues store raw pointers, so destroying them would not give back the holds.
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

void TriggerDispatch::Release(BattleEntity* e) { e->ReleaseCounted(); }

std::size_t TriggerDispatch::AddSlot() {
    // Queue and gate are added together so one index addresses both; the first slot is 0.
    slots_.emplace_back();
    turns_.Add();
    return slots_.size() - 1;
}

void TriggerDispatch::Activate() { collector_->Activate(); }

void TriggerDispatch::Deactivate() {
    collector_->Deactivate();
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

void TriggerDispatch::Clear() {
    collector_->ClearCollectedEntities();
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

void TriggerDispatch::ClearSlot(std::size_t slot) {
    for (BattleEntity* e : slots_[slot]) Release(e);
    slots_[slot].clear();
}

void TriggerDispatch::Queue(std::size_t slot, BattleEntity* e) {
    std::vector<BattleEntity*>& queue = slots_[slot];
    if (std::find(queue.begin(), queue.end(), e) != queue.end()) return;  // collected once per turn
    // Reached only for a new entry, so a duplicate adds no second hold.
    e->RetainCounted();
    queue.push_back(e);
    turns_.Queued(slot);
}

void TriggerDispatch::Wake(std::uint32_t) { turns_.Collected(); }

}  // namespace Battle::Systems
