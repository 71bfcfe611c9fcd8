#pragma once
// A set of entities that iterates in the order its entities were inserted.
//
// Insert appends; Erase leaves a hole that iteration skips. Holes are squeezed out when
// they outnumber the members and no iteration is running, so insert, erase and membership
// are constant time and nothing allocates once the storage has grown to its working size.
// Each entity keeps its position in the set (by the set's slot), so no hash table is needed.
//
// A position counts from a base that moves on as the holes at the front are dropped: a
// squeeze rewrites the positions (each in its own entity) only of the members behind the
// first hole left, and sets whose oldest members leave first (most of them) drop their holes
// without rewriting any.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ecs/Entity.h"

namespace Ecs {

class OrderedEntitySet {
public:
    explicit OrderedEntitySet(std::uint32_t slot) : slot_(slot) {}
    OrderedEntitySet(const OrderedEntitySet&) = delete;
    OrderedEntitySet& operator=(const OrderedEntitySet&) = delete;
    ~OrderedEntitySet() { delete[] entries_; }

    std::uint32_t slot() const { return slot_; }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    bool Contains(const Entity* e) const { return e->SetPositionOf(slot_) != Entity::kNoPosition; }
    // False when the entity is already a member.
    bool Insert(Entity* e) {
        std::uint32_t& pos = e->SetPosition(slot_);
        if (pos != Entity::kNoPosition) return false;
        if (size_ == capacity_) Grow();
        pos = NextPosition();
        entries_[size_++] = e;
        ++live_;
        return true;
    }
    // Appends a live entity (see Entity::LiveSetPosition) the caller knows is not a member.
    [[gnu::always_inline]] void InsertNew(Entity* e) {
        std::uint32_t& pos = e->LiveSetPosition(slot_);
        if (size_ == capacity_) [[unlikely]] Grow();
        pos = NextPosition();
        entries_[size_++] = e;
        ++live_;
    }
    // False when the entity is not a member.
    bool Erase(Entity* e) {
        if (e->SetPositionOf(slot_) == Entity::kNoPosition) return false;
        EraseMember(e);
        return true;
    }
    // Takes out a live entity the caller knows is a member.
    [[gnu::always_inline]] void EraseMember(Entity* e) {
        std::uint32_t& pos = e->LiveSetPosition(slot_);
        if (((live_ - 1u) | static_cast<unsigned>(iterating_)) == 0) {
            // The only member leaves no hole, nor do the holes before it.
            pos = Entity::kNoPosition;
            live_ = 0;
            size_ = 0;
            base_ = 0;
            return;
        }
        const std::size_t at = pos - base_;
        pos = Entity::kNoPosition;
        --live_;
        // The last member with a member before it leaves no hole; order is kept.
        if (iterating_ == 0 && at + 1u == size_ && entries_[at - 1] != nullptr) {
            size_ = at;
            return;
        }
        EraseAt(at);
    }
    void Clear();

    // Raw storage, holes included (null).
    std::size_t rawSize() const { return size_; }
    Entity* rawAt(std::size_t i) const { return entries_[i]; }

    // The first member, or null.
    Entity* First() const;
    // Appends the members, in order, to `out`.
    template <class T>
    void AppendTo(std::vector<T*>& out) const {
        for (std::size_t i = 0; i < size_; ++i) {
            if (entries_[i] != nullptr) out.push_back(static_cast<T*>(entries_[i]));
        }
    }

    // Running iterations keep the storage from being squeezed.
    void BeginIteration() { ++iterating_; }
    void EndIteration() {
        --iterating_;
        Squeeze();
    }

private:
    // The position of an entry appended now. Positions stay below kNoPosition: the base moves
    // on only when a squeeze drops holes at the front, and long before it gets near the limit
    // that squeeze numbers the members again from 0 (their entries stay put).
    std::uint32_t NextPosition() const { return static_cast<std::uint32_t>(base_ + size_); }
    void Renumber();
    void Squeeze();
    // The rest of EraseMember: the entry at `at` leaves a hole, or takes the holes before it
    // along when it is the last.
    [[gnu::noinline]] void EraseAt(std::size_t at);
    // Room for more entries: a full storage with holes enough (an eighth of it) and no
    // iteration running is squeezed instead, so that the storage follows the members, not the
    // members and the holes they leave; otherwise twice as many, and at least kMinCapacity, so
    // that the set of a group whose members creep up to a new height now and then does not
    // grow at each one.
    [[gnu::noinline]] void Grow();
    // Drops every hole (a squeeze whatever their number).
    void Compact();

    static constexpr std::size_t kMinCapacity = 32;

    static constexpr std::size_t kRenumberAt = std::size_t{1} << 31;

    std::uint32_t slot_;
    // Position of entries_[i]: base_ + i.
    std::size_t base_ = 0;
    // The storage, holes included: size_ entries of room for capacity_.
    Entity** entries_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t live_ = 0;
    int iterating_ = 0;
};

}  // namespace Ecs
