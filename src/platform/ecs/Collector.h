#pragma once
// A collector remembers the entities on which its groups raised the chosen events since it
// was last cleared, each entity once, in the order they were first collected. It retains
// every collected entity, so a destroyed entity's object is not reused while it waits.
// Which entities it holds is kept in a bitset by entity object, so collecting an entity that
// is already held costs one bit test, however many owners the entity has.
//
// The hold is the bit itself: a collector that holds anything is listed by the context of
// its entities, and when an entity is destroyed the context asks the listed collectors
// whether they hold it. Only then does a holder take a counted retain on the entity, let go
// when it is cleared. Collecting and clearing thus write nothing into the entities, and a
// clear empties the words of the bitset that were used and the list, whatever it held. A
// cleared collector stays listed until the context next looks (at a destruction), so one
// that fills and empties between destructions is listed once.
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

class ContextBase;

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
    // Whether the collector holds the entity object of `objectIndex` (of the context it is
    // listed by).
    bool HoldsObject(std::uint32_t objectIndex) const {
        const std::size_t w = objectIndex >> 6;
        return w < held_.size() && ((held_[w] >> (objectIndex & 63u)) & 1u) != 0;
    }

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
    friend class ContextBase;

    struct Subscription {
        Source source;
        HandlerToken added = 0;
        HandlerToken updated = 0;
        HandlerToken removed = 0;
    };

    // The usual case, an entity of the listing context not held yet while the list has room
    // (and, for the first one after a clear, no waker to tell), is done here; the rest by
    // CollectSlow.
    [[gnu::flatten]] void Collect(Entity* e) {
        const std::uint32_t i = e->objectIndex();
        const std::size_t w = i >> 6;
        const std::uint64_t bit = std::uint64_t{1} << (i & 63u);
        if (w < held_.size() && collected_.size() != collected_.capacity() && &e->context() == context_) [[likely]] {
            if ((held_[w] & bit) != 0) return;
            if (!collected_.empty()) {
                if (w < lowWord_) lowWord_ = w;
                if (w > highWord_) highWord_ = w;
            } else if (waker_ == nullptr) {
                lowWord_ = highWord_ = w;
            } else {
                CollectSlow(e);
                return;
            }
            held_[w] |= bit;
            collected_.push_back(e);
            return;
        }
        CollectSlow(e);
    }
    [[gnu::noinline]] void CollectSlow(Entity* e) {
        const std::uint32_t i = e->objectIndex();
        const std::size_t w = i >> 6;
        if (w >= held_.size()) GrowHeld(w);
        const std::uint64_t bit = std::uint64_t{1} << (i & 63u);
        if ((held_[w] & bit) != 0) return;
        held_[w] |= bit;
        if (collected_.empty()) {
            lowWord_ = highWord_ = w;
            if (&e->context() != context_) [[unlikely]] ListBy(e->context());
            if (waker_ != nullptr) waker_->Wake(wakerSlot_);
        } else {
            if (w < lowWord_) lowWord_ = w;
            if (w > highWord_) highWord_ = w;
            if (&e->context() != context_) [[unlikely]] RetainForeign(e);
        }
        if (collected_.size() == collected_.capacity()) GrowCollected();
        collected_.push_back(e);
    }
    // The first entity after a clear is of a context that does not list the collector: it
    // is listed there (and no longer by the other one).
    [[gnu::noinline]] void ListBy(ContextBase& context);
    void Unlist();
    // An entity of a context other than the one the collector is listed by is retained by
    // count at once (its context does not ask this collector).
    [[gnu::noinline]] void RetainForeign(Entity* e);
    // The rest of ClearCollectedEntities: more than one entity, or some retained by count.
    [[gnu::noinline]] void ClearMany();
    // Called by the context the collector is listed by when a held entity is destroyed.
    void HeldEntityDestroyed(Entity* e) {
        e->RetainCounted();
        if (retained_.size() == retained_.capacity()) GrowRetained();
        retained_.push_back(e);
    }
    // Room for entity objects up to word `w` of the bitset, and for more entities in the list
    // (see Collector.cpp).
    [[gnu::noinline]] void GrowHeld(std::size_t w);
    [[gnu::noinline]] void GrowCollected();
    [[gnu::noinline]] void GrowRetained();

    std::vector<Subscription> subscriptions_;
    // Bit i: the entity object of objectIndex i is in collected_.
    std::vector<std::uint64_t> held_;
    // The words of held_ that hold a bit lie in [lowWord_, highWord_] (while collected_ is
    // not empty).
    std::size_t lowWord_ = 0;
    std::size_t highWord_ = 0;
    // The context that lists this collector (while it holds anything, and after a clear until
    // that context looks), and the collector's place in that list.
    ContextBase* context_ = nullptr;
    std::size_t listedAt_ = 0;
    // The held entities that the collector retains by count: those destroyed while held and
    // those of another context.
    std::vector<Entity*> retained_;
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
