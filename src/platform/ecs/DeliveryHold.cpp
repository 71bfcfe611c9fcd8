/*
 * Links a thread's live holds, innermost first, through the hold objects themselves, so a lookup
 * walks the nesting and allocates nothing.
 */
#include "platform/ecs/DeliveryHold.h"

namespace Ecs {

namespace {
thread_local DeliveryHold* currentHold = nullptr;
}  // namespace

DeliveryHold::DeliveryHold(IComponent* record) : record_(record), previous_(currentHold) { currentHold = this; }

DeliveryHold::~DeliveryHold() {
    // Holds must end in reverse order of their making, on the thread that made them, or the chain
    // breaks.
    currentHold = previous_;
    if (pool_ != nullptr) pool_->push_back(record_);
}

bool DeliveryHold::IsHeld(const IComponent* record) {
    for (const DeliveryHold* h = currentHold; h != nullptr; h = h->previous_) {
        if (h->record_ == record && h->pool_ == nullptr) return true;
    }
    return false;
}

bool DeliveryHold::KeepTakenOff(IComponent* record, std::vector<IComponent*>& pool) {
    for (DeliveryHold* h = currentHold; h != nullptr; h = h->previous_) {
        if (h->record_ == record && h->pool_ == nullptr) {
            // Only the pool's address is kept, so the vector must outlive this hold.
            h->pool_ = &pool;
            return true;
        }
    }
    return false;
}

}  // namespace Ecs
