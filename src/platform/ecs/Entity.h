#pragma once
// An entity: the components it holds, and the set of owners that retain it. Entities are
// made only by their context, which reuses the entity object of a destroyed entity once
// nothing retains it any more.
//
// Storage: a bitset with one bit per component index of the context says which components
// the entity holds, and a dense list keeps their records in ascending index order; the
// record of index i sits at the number of held indices below i (kept per 64-bit word, so a
// lookup is one population count). An entity costs a bit, not a pointer, per possible
// component, and finding, destroying or printing it looks only at what it holds.
//
// Component records are pooled per context and per index: a record taken off an entity by
// a replace, a remove or a destroy goes to its index's pool after the change's event, and
// the next CreateComponent of that index hands it out again with its fields as they were.
// When the pool is empty, CreateComponent makes a new record in its context's stock of the
// index (see ContextBase::FreshRecord): records of one index sit together in blocks.
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "platform/ecs/Component.h"
#include "platform/ecs/SlotList.h"

namespace Ecs {

class ContextBase;

class Entity {
public:
    // A bitset word above the first, with the number of held indices below it.
    struct UpperWord {
        std::uint64_t bits = 0;
        std::uint32_t below = 0;
    };

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    int creationIndex() const { return creationIndex_; }
    bool isEnabled() const { return enabled_; }
    int totalComponents() const { return totalComponents_; }
    ContextBase& context() const { return *context_; }

    bool HasComponent(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(totalComponents_) &&
               HoldsIndex(static_cast<unsigned>(index));
    }
    bool HasComponents(std::span<const int> indices) const;
    bool HasAnyComponent(std::span<const int> indices) const;
    // The number of components the entity holds.
    std::size_t componentCount() const { return records_.size(); }
    // Word `w` of the held-component bitset (bit i of word w is index 64 * w + i); 0 past
    // the last word.
    std::uint64_t ComponentWord(unsigned w) const { return w < words_ ? Word(w) : 0; }

    // The record in the slot; fails with EntityDoesNotHaveComponentException when empty. The
    // generated getters return a reference, which cannot be none: a getter that answered null
    // would crash a caller that skipped `has` on the null instead of naming the missing
    // component.
    IComponent* GetComponent(int index) const {
        if (!HasComponent(index)) FailGetComponent(index);
        return records_[Rank(static_cast<unsigned>(index))];
    }
    template <class T>
    T& GetComponentAs(int index) const {
        return *static_cast<T*>(GetComponent(index));
    }
    std::vector<int> GetComponentIndices() const;

    // The index's pool of released records in this entity's context.
    std::vector<IComponent*>& GetComponentPool(int index) {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(totalComponents_)) CheckIndex(index);
        return pools_[index];
    }

    // The most recently released record of the index's pool, fields untouched, else a new T.
    template <class T>
    T* CreateComponent(int index) {
        std::vector<IComponent*>& pool = GetComponentPool(index);
        if (!pool.empty()) {
            IComponent* c = pool.back();
            pool.pop_back();
            return static_cast<T*>(c);
        }
        return ::new (FreshRecord(index, sizeof(T), alignof(T))) T();
    }

    // The entity takes the record in every case: when the call fails, the record is
    // discarded (it goes neither to the entity nor to the pool).
    void AddComponent(int index, IComponent* component);
    void ReplaceComponent(int index, IComponent* component);
    void RemoveComponent(int index);
    // Empties every occupied slot in ascending index order, each as RemoveComponent does.
    void RemoveAllComponents();

    // Removes every component in ascending index order, marks the entity destroyed and
    // hands it back to its context.
    void Destroy();

    // Owner tracking: an owner retains an entity at most once and releases only what it holds.
    void Retain(const void* owner);
    // Retains unless the owner already does; false then.
    bool TryRetain(const void* owner) {
        if (IsRetainedBy(owner)) return false;
        if (owners_.size() == owners_.capacity()) GrowOwners();
        owners_.push_back(owner);
        return true;
    }
    void Release(const void* owner) {
        if (!owners_.empty() && owners_.back() == owner) {
            owners_.pop_back();  // the usual case: the latest owner lets go first
            if (!enabled_ && Unretained()) HandBack();
            return;
        }
        ReleaseOther(owner);
    }
    // Holds of owners that keep their own record of what they hold (collectors, reactive
    // systems): only counted here, so that taking and letting go costs the same however many
    // owners the entity has. Each RetainCounted is matched by one ReleaseCounted.
    void RetainCounted() { ++countedRetains_; }
    void ReleaseCounted() {
        --countedRetains_;
        if (!enabled_ && Unretained()) HandBack();
    }
    // Every hold: the owners', the counted ones and those of the collectors that hold the entity.
    int retainCount() const;
    // The entity object's number in its context: fixed for the object's life (also across
    // reuse), dense from 0, so owners can keep what they hold in a bitset.
    std::uint32_t objectIndex() const { return objectIndex_; }
    // Asks for the place in the record list where index's record is kept (or would be): a walk
    // over entities far apart reads a record through the entity, its record list and the
    // record, and can ask for each ahead of the next. Only a hint: it reads the entity's own
    // fields and nothing else.
    [[gnu::always_inline]] void PrefetchRecordSlot(unsigned index) const {
        __builtin_prefetch(records_.data() + Rank(index));
    }
    // Whether `owner` holds the entity by Retain (counted holds are not looked up).
    bool IsRetainedBy(const void* owner) const {
        for (const void* o : owners_) {
            if (o == owner) return true;
        }
        return false;
    }

    // "Entity_<creationIndex>(<component names>)".
    std::string ToString() const;

protected:
    Entity() = default;
    // An entity class that knows its context's size keeps the words above the first in its
    // own object (`count` of them): they then sit beside the entity's other fields instead of
    // on the heap. With fewer words than the context needs they are not used.
    Entity(UpperWord* upperWords, unsigned count) : upper_(upperWords), inlineUpper_(count) {}

    // A replace that keeps the entity's record: the record to write the new fields into, or
    // null when the replace must swap in another record (ReplaceComponent): the entity is not
    // enabled or lacks the component, or a handler that the replace reaches reads the
    // records it is given (an entity index reads the previous record's key). After writing,
    // the caller raises the replace with ReplacedInPlace. Either way every group, collector
    // and reactive system sees the same replace; only the record's address stays.
    IComponent* RecordToOverwrite(int index);
    void ReplacedInPlace(int index, IComponent* record);

    // For generated accessors, whose index is known to be in range. They are on every hot
    // path of the battle step: always inlined, the failure out of line (a missing component
    // throws, as GetComponent does, since the getters hand out references).
    [[gnu::always_inline]] bool HoldsIndex(unsigned index) const {
        return (Word(index >> 6) >> (index & 63u)) & 1u;
    }
    [[gnu::always_inline]] IComponent* RecordOf(unsigned index) const {
        if (!HoldsIndex(index)) [[unlikely]] FailGetComponent(static_cast<int>(index));
        return records_.data()[Rank(index)];
    }

private:
    friend class ContextBase;
    friend class OrderedEntitySet;

    void Initialise(ContextBase* context, int totalComponents, std::vector<IComponent*>* pools,
                    std::uint32_t objectIndex);
    // The bytes of room for `records` records, `owners` owners and `setPositions` set
    // positions, and starting the entity's lists in such room (aligned for a pointer).
    static std::size_t ListRoom(std::size_t records, std::size_t owners, std::size_t setPositions) {
        return (records + owners) * sizeof(void*) + setPositions * sizeof(std::uint32_t);
    }
    void Provision(void* room, std::size_t records, std::size_t owners, std::size_t setPositions);
    bool Unretained() const { return owners_.empty() && countedRetains_ == 0; }
    void Reactivate(int creationIndex);
    std::string ComponentName(int index) const;
    [[noreturn, gnu::cold, gnu::noinline]] void FailGetComponent(int index) const;
    // The failures of AddComponent and RemoveComponent, in the order those check.
    [[noreturn, gnu::cold, gnu::noinline]] void FailAddComponent(int index, IComponent* component);
    [[noreturn, gnu::cold, gnu::noinline]] void FailRemoveComponent(int index) const;
    // Fails with ComponentIndexOutOfRangeException when the index is out of range.
    void CheckIndex(int index) const;
    void Discard(int index, IComponent* component);
    // Room for a new record of the index (see ContextBase::FreshRecord).
    void* FreshRecord(int index, std::size_t size, std::size_t align);
    // Hands a record taken off the entity to its index's pool.
    void ToPool(int index, IComponent* record) {
        std::vector<IComponent*>& pool = pools_[index];
        if (pool.size() == pool.capacity()) [[unlikely]] GrowPool(pool);
        pool.push_back(record);
    }
    [[gnu::noinline]] static void GrowPool(std::vector<IComponent*>& pool);
    // Release of an owner other than the latest one.
    void ReleaseOther(const void* owner);
    // The last owner let go of a destroyed entity: back to the context for reuse.
    void HandBack();
    // Make room for one more record or owner (see Entity.cpp).
    void GrowRecords();
    void GrowOwners();
    // The position in records_ of index's record (or where it would go).
    [[gnu::always_inline]] std::size_t Rank(unsigned index) const {
        const unsigned w = index >> 6;
        const std::uint64_t below = Word(w) & ((std::uint64_t{1} << (index & 63u)) - 1u);
        return (w == 0 ? 0u : upper_[w - 1].below) + PopCount(below);
    }
    [[gnu::always_inline]] static std::size_t PopCount(std::uint64_t x) {
#if defined(__POPCNT__)
        return static_cast<std::size_t>(std::popcount(x));
#else
        // Without the instruction the library call would cost more than this.
        x = x - ((x >> 1) & 0x5555555555555555u);
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return static_cast<std::size_t>((x * 0x0101010101010101u) >> 56);
#endif
    }
    // Word 0 of the bitset lives in the entity (the whole set for contexts of up to 64
    // components: accessors of a constant index then read no other memory); the words
    // above it, each with the held count below it, in the entity object of a generated
    // entity class, else on the heap (owned by the entity, allocated once by Initialise).
    [[gnu::always_inline]] std::uint64_t Word(unsigned w) const { return w == 0 ? word0_ : upper_[w - 1].bits; }
    std::uint64_t& WordRef(unsigned w) { return w == 0 ? word0_ : upper_[w - 1].bits; }
    [[gnu::always_inline]] inline void Store(unsigned index, IComponent* component);
    // The same when the record list has room for one more.
    [[gnu::always_inline]] inline void StoreInRoom(unsigned index, IComponent* component);
    // The rest of an add whose record list must grow first (out of line: the add itself then
    // calls nothing but its context).
    [[gnu::noinline]] void AddGrowing(int index, IComponent* component);
    [[gnu::always_inline]] inline IComponent* Take(unsigned index);
    // The first held index at or after `from`, or -1.
    int NextHeld(unsigned from) const;
    std::uint32_t& SetPosition(std::uint32_t setSlot) {
        if (setSlot < setPositions_.size()) return setPositions_[setSlot];
        return GrowSetPositions(setSlot);
    }
    std::uint32_t& GrowSetPositions(std::uint32_t setSlot);
    // The position in a set of the context made so far, for a live entity: each has a position
    // in every such set (see ContextBase::CreateEntityBase and GetGroupBase).
    std::uint32_t& LiveSetPosition(std::uint32_t setSlot) {
        assert(setSlot < setPositions_.size());
        return setPositions_[setSlot];
    }
    std::uint32_t SetPositionOf(std::uint32_t setSlot) const {
        return setSlot < setPositions_.size() ? setPositions_[setSlot] : kNoPosition;
    }

    static constexpr std::uint32_t kNoPosition = 0xffffffffu;
    // The least room a record or owner list takes when it first grows.
    static constexpr std::size_t kFirstRecordRoom = 4;
    static constexpr std::size_t kFirstOwnerRoom = 2;

    // The bitset (see Word), then the records in ascending index order.
    // The fields of the hot paths (reads, replaces, collection) come first, together.
    std::uint64_t word0_ = 0;
    UpperWord* upper_ = nullptr;
    SlotList<IComponent*> records_;
    int totalComponents_ = 0;
    unsigned words_ = 0;
    bool enabled_ = false;
    bool destroying_ = false;
    bool ownsUpper_ = false;
    std::uint32_t objectIndex_ = 0;
    // Which replace routes of index routedIndex_ hold the entity (bit k: route k), worked out
    // when the context's routes were at routedStamp_; a change of the entity's components
    // forgets it (see ContextBase::ComponentReplaced).
    std::uint32_t routedIndex_ = kNoPosition;
    std::uint32_t routedStamp_ = 0;
    std::uint64_t routedMask_ = 0;
    std::size_t countedRetains_ = 0;
    ContextBase* context_ = nullptr;
    // The context's record pools, one per index.
    std::vector<IComponent*>* pools_ = nullptr;
    // The number of words a generated entity class keeps in its object (0: none).
    unsigned inlineUpper_ = 0;
    int creationIndex_ = 0;
    SlotList<const void*> owners_;
    // Position of the entity in each ordered set of its context (the context's entity list
    // and its groups), by the set's slot.
    SlotList<std::uint32_t> setPositions_;
};

}  // namespace Ecs
