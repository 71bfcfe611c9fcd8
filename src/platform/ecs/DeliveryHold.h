#pragma once
// The record an event system is handing to its listeners keeps the values the event was raised
// with for the whole delivery. While it is held, a replace of its component in a listener swaps
// in another record instead of writing into this one, and a record taken off its entity goes
// to its pool only when the delivery ends (an add would otherwise reuse and refill it). Holds
// nest; each thread has its own.
#include <vector>

#include "platform/ecs/Component.h"

namespace Ecs {

class DeliveryHold {
public:
    explicit DeliveryHold(IComponent* record);
    ~DeliveryHold();
    DeliveryHold(const DeliveryHold&) = delete;
    DeliveryHold& operator=(const DeliveryHold&) = delete;

    // Whether a delivery holds the record.
    static bool IsHeld(const IComponent* record);
    // A record taken off its entity: true when a delivery holds it, which then hands it to
    // `pool` at its end; false when the caller pools it now.
    static bool KeepTakenOff(IComponent* record, std::vector<IComponent*>& pool);

private:
    IComponent* record_;
    std::vector<IComponent*>* pool_ = nullptr;
    DeliveryHold* previous_;
};

}  // namespace Ecs
