#pragma once
// A group: the entities of one context that match one matcher, kept current as components
// are added, replaced and removed.
//
// Iteration order is the order in which the entities entered the group (an entity that
// leaves and comes back goes to the end). Iterating while entities enter or leave is safe:
// entities that leave are skipped, entities that enter are visited at the end.
//
// Events: added (an entity entered), removed (an entity left) and updated (a component of a
// member was replaced; the entity stays a member). Each passes the group, the entity, the
// component index and the record(s) involved.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ecs/Event.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/OrderedEntitySet.h"

namespace Ecs {

// Told when something that held nothing gains an entity (see Systems): a collector, or a
// group that gates a system.
class ICollectorWaker {
public:
    virtual void Wake(std::uint32_t slot) = 0;

protected:
    ~ICollectorWaker() = default;
};

// A waker of a group, which is also told when the group goes before the waker does.
class IGroupWaker : public ICollectorWaker {
public:
    virtual void GroupDestroyed(std::uint32_t slot) = 0;

protected:
    ~IGroupWaker() = default;
};

class GroupBase {
public:
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;
    virtual ~GroupBase();

    const Matcher& matcher() const { return matcher_; }
    std::size_t count() const { return entities_.size(); }
    bool ContainsEntity(const Entity* e) const { return entities_.Contains(e); }

    // Membership follows the matcher; raises added or removed when it changes.
    void HandleEntity(Entity* e, int index, IComponent* component) {
        if (Matches(*e)) {
            WakeIfFirst();
            if (entities_.Insert(e)) OnEntityAdded(*this, e, index, component);
        } else {
            if (entities_.Erase(e)) OnEntityRemoved(*this, e, index, component);
        }
    }
    // The same when the caller has tested the matcher and found that membership changes:
    // the entity enters (`matches`) or leaves, without a second test. The events are raised
    // out of line, so a group that nobody listens to costs its set's change and two tests.
    void ChangeMembership(Entity* e, int index, IComponent* component, bool matches) {
        if (matches) {
            Enter(e, index, component);
        } else {
            Leave(e, index, component);
        }
    }
    // Each half of it; true when a waker or a handler was called (only they can change
    // anything else). A group that nobody listens to and that has no waker changes its set
    // and calls nothing: one flag test says so.
    [[gnu::always_inline]] bool Enter(Entity* e, int index, IComponent* component) {
        assert(((loud_ & kLoudAdded) != 0) == !OnEntityAdded.idle() && ((loud_ & kLoudWakers) != 0) == !wakers_.empty());
        if ((loud_ & (kLoudAdded | kLoudWakers)) != 0) [[unlikely]] return EnterLoud(e, index, component);
        entities_.InsertNew(e);
        return false;
    }
    [[gnu::always_inline]] bool Leave(Entity* e, int index, IComponent* component) {
        assert(((loud_ & kLoudRemoved) != 0) == !OnEntityRemoved.idle());
        entities_.EraseMember(e);
        if ((loud_ & kLoudRemoved) == 0) [[likely]] return false;
        RaiseRemoved(e, index, component);
        return true;
    }
    // Membership follows the matcher without raising anything.
    void HandleEntitySilently(Entity* e);
    // A member's component was replaced: raises updated.
    void UpdateEntity(Entity* e, int index, IComponent* previous, IComponent* next) {
        if (!OnEntityUpdated.idle() && entities_.Contains(e)) OnEntityUpdated(*this, e, index, previous, next);
    }
    // The same for an entity known to be a member.
    void RaiseUpdated(Entity* e, int index, IComponent* previous, IComponent* next) {
        if (!OnEntityUpdated.idle()) OnEntityUpdated(*this, e, index, previous, next);
    }

    // Whether a handler of the updated event may read the records it is given. Collectors'
    // handlers do not (they say so through BlindUpdatedHandlers); every other handler is
    // taken to read them. While none does, a replace may overwrite the entity's record.
    bool UpdatedHandlersReadRecords() const { return OnEntityUpdated.size() > blindUpdated_; }
    // Counts updated handlers that read no record: +1 before adding one, -1 after removing it.
    void BlindUpdatedHandlers(int delta) { blindUpdated_ = static_cast<std::size_t>(static_cast<long long>(blindUpdated_) + delta); }

    // Wakers told, with their slot, whenever the group goes from no member to one; a waker
    // is added once per slot and removed before it goes (else it is told GroupDestroyed).
    void AddWaker(IGroupWaker* waker, std::uint32_t slot) {
        wakers_.push_back({waker, slot});
        loud_ |= kLoudWakers;
    }
    void RemoveWaker(IGroupWaker* waker, std::uint32_t slot);

    Event<GroupBase&, Entity*, int, IComponent*> OnEntityAdded;
    Event<GroupBase&, Entity*, int, IComponent*> OnEntityRemoved;
    Event<GroupBase&, Entity*, int, IComponent*, IComponent*> OnEntityUpdated;

    std::string ToString() const { return "Group(" + matcher_.ToString() + ")"; }

protected:
    friend class ContextBase;

    GroupBase(const Matcher& matcher, std::uint32_t setSlot) : matcher_(matcher), entities_(setSlot) {
        singleWord_ = matcher_.AsSingleWord(word_);
        OnEntityAdded.MirrorBusy(&loud_, kLoudAdded);
        OnEntityRemoved.MirrorBusy(&loud_, kLoudRemoved);
    }

    // The one member (the usual case, read without a call), none, or a failure for more.
    Entity* SingleEntityBase() const {
        const std::size_t n = entities_.size();
        if (n == 0) return nullptr;
        if (n == 1 && entities_.rawSize() == 1) return entities_.rawAt(0);
        return SingleEntitySlow();
    }
    Entity* SingleEntitySlow() const;
    // Enter for a group with handlers of its added event or wakers.
    [[gnu::noinline]] bool EnterLoud(Entity* e, int index, IComponent* component);
    // Raises added (true, so that EnterLoud ends in the call).
    [[gnu::noinline]] bool RaiseAdded(Entity* e, int index, IComponent* component);
    [[gnu::noinline, gnu::cold]] bool EnterWaking(Entity* e, int index, IComponent* component);
    [[gnu::noinline]] void RaiseRemoved(Entity* e, int index, IComponent* component);

    // The matcher's test, without a call when all its indices share one bitset word (the
    // usual case: the test then reads that one word of the entity).
    bool Matches(const Entity& e) const {
        if (!singleWord_) return matcher_.Matches(e);
        const std::uint64_t held = e.ComponentWord(word_.word);
        return (held & word_.all) == word_.all && (held & word_.none) == 0 &&
               (word_.anyEmpty || (held & word_.any) != 0);
    }

    struct Waker {
        IGroupWaker* waker;
        std::uint32_t slot;
    };
    // Before an entity enters.
    void WakeIfFirst() const {
        if ((loud_ & kLoudWakers) != 0 && entities_.empty()) [[unlikely]] WakeAll();
    }
    [[gnu::noinline]] void WakeAll() const {
        for (const Waker& w : wakers_) w.waker->Wake(w.slot);
    }

    Matcher matcher_;
    OrderedEntitySet entities_;
    Matcher::SingleWord word_;
    bool singleWord_ = false;
    std::size_t blindUpdated_ = 0;
    std::vector<Waker> wakers_;
    // What an entry or an exit must do besides changing the set, read by each: bit kLoudAdded
    // while the added event has handlers, kLoudRemoved the same for the removed event (both
    // kept by the events), kLoudWakers while there are wakers.
    static constexpr std::uint8_t kLoudAdded = 1;
    static constexpr std::uint8_t kLoudWakers = 2;
    static constexpr std::uint8_t kLoudRemoved = 4;
    std::uint8_t loud_ = 0;
};

template <class TEntity>
class Group final : public GroupBase {
public:
    Group(const Matcher& matcher, std::uint32_t setSlot) : GroupBase(matcher, setSlot) {}

    class iterator {
    public:
        using value_type = TEntity*;
        using difference_type = std::ptrdiff_t;

        iterator(const OrderedEntitySet* set, std::size_t pos, bool isEnd) : set_(set), pos_(pos), end_(isEnd) {
            Begin();
            if (!end_) Skip();
        }
        iterator(const iterator& o) : set_(o.set_), pos_(o.pos_), end_(o.end_) { Begin(); }
        iterator& operator=(const iterator& o) {
            if (this != &o) {
                End();
                set_ = o.set_;
                pos_ = o.pos_;
                end_ = o.end_;
                Begin();
            }
            return *this;
        }
        ~iterator() { End(); }

        TEntity* operator*() const { return static_cast<TEntity*>(set_->rawAt(pos_)); }
        iterator& operator++() {
            ++pos_;
            Skip();
            return *this;
        }
        // The end iterator compares equal to any iterator that ran past the storage, also
        // when entities were appended during the iteration.
        bool operator==(const iterator& o) const { return Done() == o.Done() && (Done() || pos_ == o.pos_); }
        bool operator!=(const iterator& o) const { return !(*this == o); }

    private:
        bool Done() const { return end_ || pos_ >= set_->rawSize(); }
        void Skip() {
            while (pos_ < set_->rawSize() && set_->rawAt(pos_) == nullptr) ++pos_;
        }
        void Begin() { const_cast<OrderedEntitySet*>(set_)->BeginIteration(); }
        void End() {
            if (set_ != nullptr) const_cast<OrderedEntitySet*>(set_)->EndIteration();
        }

        const OrderedEntitySet* set_;
        std::size_t pos_;
        bool end_;
    };

    iterator begin() const { return iterator(&entities_, 0, false); }
    iterator end() const { return iterator(&entities_, 0, true); }

    // A snapshot of the members, in order, into a buffer the caller reuses. A buffer that is
    // too small grows to twice the members (at least 16), so that a group whose members creep
    // up to a new height does not grow its readers' buffers at each one.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        if (buffer.capacity() < count()) buffer.reserve(std::max<std::size_t>(2 * count(), 16));
        entities_.AppendTo(buffer);
        return buffer;
    }
    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> out;
        out.reserve(count());
        entities_.AppendTo(out);
        return out;
    }

    // None when empty, the entity when there is one; fails when there are more.
    TEntity* GetSingleEntity() const { return static_cast<TEntity*>(SingleEntityBase()); }
};

}  // namespace Ecs
