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
    }
    live_ = 0;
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
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entity* e = entries_[i];
        if (e == nullptr) continue;
        e->SetPosition(slot_) = static_cast<std::uint32_t>(out);
        entries_[out++] = e;
    }
    entries_.resize(out);
}

}  // namespace Ecs
