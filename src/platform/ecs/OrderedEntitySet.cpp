#include "platform/ecs/OrderedEntitySet.h"

namespace Ecs {

void OrderedEntitySet::Clear() {
    for (Entity* e : entries_) {
        if (e != nullptr) e->SetPosition(slot_) = Entity::kNoPosition;
    }
    if (iterating_ > 0) {
        for (auto& e : entries_) e = nullptr;
    } else {
        entries_.clear();
        base_ = 0;
    }
    live_ = 0;
}

void OrderedEntitySet::EraseAt(std::size_t at) {
    if (iterating_ == 0 && at + 1u == entries_.size()) {
        // The last member leaves no hole (nor do the holes before it); order is kept.
        entries_.pop_back();
        while (!entries_.empty() && entries_.back() == nullptr) entries_.pop_back();
        if (entries_.empty()) base_ = 0;
        return;
    }
    entries_[at] = nullptr;
    if (entries_.size() - live_ > live_) Squeeze();
}

void OrderedEntitySet::Renumber() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] != nullptr) entries_[i]->SetPosition(slot_) = static_cast<std::uint32_t>(i);
    }
    base_ = 0;
}

Entity* OrderedEntitySet::First() const {
    for (Entity* e : entries_) {
        if (e != nullptr) return e;
    }
    return nullptr;
}

void OrderedEntitySet::Squeeze() {
    if (iterating_ > 0) return;
    const std::size_t holes = entries_.size() - live_;
    if (holes == 0 || holes <= live_) return;
    // The holes at the front are dropped by moving the base on: the members keep their
    // positions. Of the others, only the members behind the first hole left move, each to its
    // new position; the ones before it stay where they are.
    std::size_t lead = 0;
    while (lead < entries_.size() && entries_[lead] == nullptr) ++lead;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(lead));
    base_ = entries_.empty() ? 0 : base_ + lead;
    std::size_t out = 0;
    while (out < entries_.size() && entries_[out] != nullptr) ++out;
    for (std::size_t i = out; i < entries_.size(); ++i) {
        Entity* e = entries_[i];
        if (e == nullptr) continue;
        e->SetPosition(slot_) = static_cast<std::uint32_t>(base_ + out);
        entries_[out++] = e;
    }
    entries_.resize(out);
    if (base_ >= kRenumberAt) Renumber();
}

}  // namespace Ecs
