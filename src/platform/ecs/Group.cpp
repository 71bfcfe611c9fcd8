#include "platform/ecs/Group.h"

#include "platform/ecs/Exceptions.h"

namespace Ecs {

GroupBase::~GroupBase() {
    for (const Waker& w : wakers_) w.waker->GroupDestroyed(w.slot);
}

void GroupBase::RemoveWaker(IGroupWaker* waker, std::uint32_t slot) {
    for (auto it = wakers_.begin(); it != wakers_.end(); ++it) {
        if (it->waker == waker && it->slot == slot) {
            wakers_.erase(it);
            hasWakers_ = !wakers_.empty();
            return;
        }
    }
}

void GroupBase::RaiseAdded(Entity* e, int index, IComponent* component) {
    OnEntityAdded.RaiseMostlyOne(*this, e, index, component);
}

void GroupBase::RaiseRemoved(Entity* e, int index, IComponent* component) {
    OnEntityRemoved.RaiseMostlyOne(*this, e, index, component);
}

void GroupBase::HandleEntitySilently(Entity* e) {
    if (Matches(*e)) {
        WakeIfFirst();
        entities_.Insert(e);
    } else {
        entities_.Erase(e);
    }
}

Entity* GroupBase::SingleEntitySlow() const {
    const std::size_t n = entities_.size();
    if (n == 0) return nullptr;
    if (n > 1) throw GroupSingleEntityException(ToString(), n);
    return entities_.First();
}

}  // namespace Ecs
