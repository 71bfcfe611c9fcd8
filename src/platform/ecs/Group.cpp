/*
 * Holds the group's less frequent paths, which the inline code in the header calls when wakers or
 * handlers must be told. Wakers hear of a first member before the set changes, handlers after it.
 */
#include "platform/ecs/Group.h"

#include "platform/ecs/Exceptions.h"

namespace Ecs {

GroupBase::~GroupBase() {
    // GroupDestroyed must not call back into RemoveWaker: erasing from wakers_ would invalidate
    // this loop.
    for (const Waker& w : wakers_) w.waker->GroupDestroyed(w.slot);
}

void GroupBase::RemoveWaker(IGroupWaker* waker, std::uint32_t slot) {
    for (auto it = wakers_.begin(); it != wakers_.end(); ++it) {
        // One waker may be registered under several slots, so both must match; an unknown pair
        // changes nothing.
        if (it->waker == waker && it->slot == slot) {
            wakers_.erase(it);
            if (wakers_.empty()) loud_ &= static_cast<std::uint8_t>(~kLoudWakers);
            return;
        }
    }
}

bool GroupBase::EnterLoud(Entity* e, int index, IComponent* component) {
    // Emptiness has to be tested before the insertion.
    if ((loud_ & kLoudWakers) != 0 && entities_.empty()) return EnterWaking(e, index, component);
    entities_.InsertNew(e);
    if (OnEntityAdded.idle()) return false;
    return RaiseAdded(e, index, component);
}

// The entry that takes an empty group with wakers to one member: the wakers are told first.
bool GroupBase::EnterWaking(Entity* e, int index, IComponent* component) {
    WakeAll();
    entities_.InsertNew(e);
    if (!OnEntityAdded.idle()) RaiseAdded(e, index, component);
    // True even without handlers, because the wakers were called.
    return true;
}

bool GroupBase::RaiseAdded(Entity* e, int index, IComponent* component) {
    OnEntityAdded.RaiseMostlyOne(*this, e, index, component);
    return true;
}

void GroupBase::RaiseRemoved(Entity* e, int index, IComponent* component) {
    OnEntityRemoved.RaiseMostlyOne(*this, e, index, component);
}

void GroupBase::HandleEntitySilently(Entity* e) {
    if (Matches(*e)) {
        // Only the events are silent: wakers are still told, and before Insert, which would end
        // the emptiness they are told about.
        WakeIfFirst();
        entities_.Insert(e);
    } else {
        entities_.Erase(e);
    }
}

Entity* GroupBase::SingleEntitySlow() const {
    // Also reached with one member when the raw storage has a different length, so First() has to
    // find it.
    const std::size_t n = entities_.size();
    if (n == 0) return nullptr;
    if (n > 1) throw GroupSingleEntityException(ToString(), n);
    return entities_.First();
}

}  // namespace Ecs
