#include "platform/ecs/OrderedEntitySet.h"

#include <cstring>

namespace Ecs {

void OrderedEntitySet::Grow() {
    if (iterating_ == 0 && capacity_ != 0 && (size_ - live_) * 8 >= capacity_) {
        Compact();
        if (size_ < capacity_) return;
    }
    const std::size_t capacity = std::max(capacity_ * 2, kMinCapacity);
    auto** grown = new Entity*[capacity];
    if (size_ != 0) std::memcpy(grown, entries_, size_ * sizeof(Entity*));
    delete[] entries_;
    entries_ = grown;
    capacity_ = capacity;
}

void OrderedEntitySet::Clear() {
    for (std::size_t i = 0; i < size_; ++i) {
        if (entries_[i] != nullptr) entries_[i]->SetPosition(slot_) = Entity::kNoPosition;
    }
    if (iterating_ > 0) {
        for (std::size_t i = 0; i < size_; ++i) entries_[i] = nullptr;
    } else {
        size_ = 0;
        base_ = 0;
    }
    live_ = 0;
}

void OrderedEntitySet::EraseAt(std::size_t at) {
    if (iterating_ == 0 && at + 1u == size_) {
        // The last member leaves no hole (nor do the holes before it); order is kept.
        --size_;
        while (size_ != 0 && entries_[size_ - 1] == nullptr) --size_;
        if (size_ == 0) base_ = 0;
        return;
    }
    entries_[at] = nullptr;
    if (size_ - live_ > live_) Squeeze();
}

void OrderedEntitySet::Renumber() {
    for (std::size_t i = 0; i < size_; ++i) {
        if (entries_[i] != nullptr) entries_[i]->SetPosition(slot_) = static_cast<std::uint32_t>(i);
    }
    base_ = 0;
}

Entity* OrderedEntitySet::First() const {
    for (std::size_t i = 0; i < size_; ++i) {
        if (entries_[i] != nullptr) return entries_[i];
    }
    return nullptr;
}

void OrderedEntitySet::Squeeze() {
    if (iterating_ > 0) return;
    const std::size_t holes = size_ - live_;
    if (holes == 0 || holes <= live_) return;
    Compact();
}

void OrderedEntitySet::Compact() {
    // The holes at the front are dropped by moving the base on: the members keep their
    // positions. Of the others, only the members behind the first hole left move, each to its
    // new position; the ones before it stay where they are.
    std::size_t lead = 0;
    while (lead < size_ && entries_[lead] == nullptr) ++lead;
    if (lead != 0) {
        std::memmove(entries_, entries_ + lead, (size_ - lead) * sizeof(Entity*));
        size_ -= lead;
    }
    base_ = size_ == 0 ? 0 : base_ + lead;
    std::size_t out = 0;
    while (out < size_ && entries_[out] != nullptr) ++out;
    for (std::size_t i = out; i < size_; ++i) {
        Entity* e = entries_[i];
        if (e == nullptr) continue;
        e->SetPosition(slot_) = static_cast<std::uint32_t>(base_ + out);
        entries_[out++] = e;
    }
    size_ = out;
    if (base_ >= kRenumberAt) Renumber();
}

}  // namespace Ecs
