#pragma once
// A collector remembers the entities on which its groups raised the chosen events since it
// was last cleared, each entity once, in the order they were first collected. It retains
// every collected entity, so a destroyed entity's object is not reused while it waits.
// Which entities it holds is kept in a bitset by entity object, so collecting an entity that
// is already held costs one bit test, however many owners the entity has.
//
// Triggers: added collects when an entity enters the group and when a member's component
// is replaced (a replace counts as an add); removed collects when an entity leaves;
// added-or-removed does both. A collector is active from its construction; deactivating it
// stops collection and drops what it holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ecs/Group.h"

namespace Ecs {

class CollectorBase {
public:
    struct Source {
        GroupBase* group;
        GroupEvent groupEvent;
    };

    explicit CollectorBase(std::vector<Source> sources);
    CollectorBase(const CollectorBase&) = delete;
    CollectorBase& operator=(const CollectorBase&) = delete;
    virtual ~CollectorBase();

    void Activate();
    void Deactivate();
    bool isActive() const { return active_; }

    void ClearCollectedEntities();
    std::size_t count() const { return collected_.size(); }

    // The one waker told, with `slot`, whenever the collector goes from holding nothing to
    // holding an entity; false (nothing changed) when it already has one.
    bool SetWaker(ICollectorWaker* waker, std::uint32_t slot) {
        if (waker_ != nullptr) return false;
        waker_ = waker;
        wakerSlot_ = slot;
        return true;
    }

protected:
    // Tells the waker as a first collection would, for a collector that holds nothing and only
    // gates a system whose work its owner hands it by other means.
    void WakeSystem() const {
        if (waker_ != nullptr) waker_->Wake(wakerSlot_);
    }

    std::vector<Entity*> collected_;

private:
    struct Subscription {
        Source source;
        HandlerToken added = 0;
        HandlerToken updated = 0;
        HandlerToken removed = 0;
    };

    void Collect(Entity* e) {
        const std::uint32_t i = e->objectIndex();
        const std::size_t w = i >> 6;
        if (w >= held_.size()) GrowHeld(w);
        const std::uint64_t bit = std::uint64_t{1} << (i & 63u);
        if ((held_[w] & bit) != 0) return;
        held_[w] |= bit;
        e->RetainCounted();
        if (collected_.empty() && waker_ != nullptr) waker_->Wake(wakerSlot_);
        if (collected_.size() == collected_.capacity()) GrowCollected();
        collected_.push_back(e);
    }
    // Room for entity objects up to word `w` of the bitset, and for more entities in the list
    // (see Collector.cpp).
    [[gnu::noinline]] void GrowHeld(std::size_t w);
    [[gnu::noinline]] void GrowCollected();

    std::vector<Subscription> subscriptions_;
    // Bit i: the entity object of objectIndex i is in collected_.
    std::vector<std::uint64_t> held_;
    ICollectorWaker* waker_ = nullptr;
    std::uint32_t wakerSlot_ = 0;
    bool active_ = false;
};

template <class TEntity>
class Collector final : public CollectorBase {
public:
    using CollectorBase::CollectorBase;

    TEntity* at(std::size_t i) const { return static_cast<TEntity*>(collected_[i]); }

    std::vector<TEntity*>& GetCollectedEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        for (Entity* e : collected_) buffer.push_back(static_cast<TEntity*>(e));
        return buffer;
    }
};

}  // namespace Ecs
