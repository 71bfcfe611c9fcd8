#pragma once
// A context: the entities of one kind, their component pools, groups and entity indices.
//
// It is constructed with the number of component kinds, the first creation index and a
// context information record (name, component names, component types). Creation indices
// count up from the first; Reset destroys every entity and restarts them. Destroyed entity
// objects are reused by later creations once nothing retains them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/Event.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/OrderedEntitySet.h"

namespace Ecs {

struct ContextInfo {
    std::string name;
    const std::vector<std::string>* componentNames = nullptr;
    const std::vector<const std::type_info*>* componentTypes = nullptr;
};

class IEntityIndex {
public:
    explicit IEntityIndex(std::string name) : name_(std::move(name)) {}
    IEntityIndex(const IEntityIndex&) = delete;
    IEntityIndex& operator=(const IEntityIndex&) = delete;
    virtual ~IEntityIndex() = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class ContextBase {
public:
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    const std::string& name() const { return info_.name; }
    const ContextInfo& contextInfo() const { return info_; }
    std::string ToString() const { return info_.name; }
    int totalComponents() const { return totalComponents_; }
    int startCreationIndex() const { return startCreationIndex_; }
    // The creation index the next entity will get.
    int creationIndex() const { return creationIndex_; }
    // Whether the component types include `type`.
    bool HasComponentType(const std::type_info& type) const;

    std::size_t count() const { return entities_.size(); }
    bool HasEntity(const Entity* e) const { return e != nullptr && entities_.Contains(e); }
    std::size_t reusableEntitiesCount() const { return reusable_.size(); }
    // Destroyed entities that an owner still retains.
    std::size_t retainedEntitiesCount() const { return retained_.size(); }

    std::vector<IComponent*>& GetComponentPool(int index);
    void ClearComponentPools();

    void DestroyAllEntities();
    // Destroys every entity and restarts the creation index.
    void Reset();
    // Removes the handlers of the context's own events (not those of its groups).
    void RemoveAllEventHandlers();

    GroupBase& GetGroupBase(const Matcher& matcher);

    // Entity indices by name; a name may be registered once.
    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);
    IEntityIndex& GetEntityIndex(std::string_view name) const;
    bool HasEntityIndex(std::string_view name) const;
    // The same, found by name once and then kept under `slot`, a small number that stands for
    // that name in every call (the generated queries number their context's indices): an
    // index is never removed while its context lives, so what was found stays right.
    IEntityIndex& CachedEntityIndex(std::size_t slot, std::string_view name) {
        if (slot < indexCache_.size() && indexCache_[slot] != nullptr) return *indexCache_[slot];
        return CacheEntityIndex(slot, name);
    }

    Event<ContextBase&, Entity*> OnEntityCreated;
    Event<ContextBase&, Entity*> OnEntityWillBeDestroyed;
    Event<ContextBase&, Entity*> OnEntityDestroyed;
    Event<ContextBase&, GroupBase&> OnGroupCreated;

    // The component's name, or its index when the context has no names.
    std::string ComponentName(int index) const;

    // Whether a replace of the index reaches no handler now: no group that watches the index
    // has a handler of its updated event. Writing the record of an enabled entity that holds
    // the component is then the same replace, seen by no one.
    bool ReplaceUnheard(int index) {
        IndexRoutes& routes = replaceRoutes_[static_cast<std::size_t>(index)];
        if (routes.stamp != routesStamp_) Relist(routes);
        return routes.listened.empty();
    }

protected:
    // `sharedComponents`, when given, holds for each index the record that entities share
    // (a flag's shared instance) or null; such records are never deleted by the context.
    ContextBase(int totalComponents, int startCreationIndex, ContextInfo info,
                std::vector<IComponent*> sharedComponents = {});

    Entity* CreateEntityBase();
    void AppendEntities(std::vector<Entity*>& out) const { entities_.AppendTo(out); }
    template <class T>
    void AppendEntitiesAs(std::vector<T*>& out) const {
        entities_.AppendTo(out);
    }

    // The entity class's object: its size and alignment, and one made in the room given.
    virtual std::size_t entityObjectSize() const = 0;
    virtual std::size_t entityObjectAlign() const = 0;
    virtual Entity* NewEntityAt(void* room) = 0;
    virtual std::unique_ptr<GroupBase> NewGroup(const Matcher& matcher, std::uint32_t setSlot) = 0;

private:
    friend class Entity;
    friend class CollectorBase;

    // The collectors that hold an entity of this context (see Collector.h), each knowing its
    // place in the list.
    void ListHolder(CollectorBase* c) {
        c->context_ = this;
        c->listedAt_ = holders_.size();
        // In steps large enough that a fight whose busiest moments creep up seldom grows it.
        if (holders_.size() == holders_.capacity()) holders_.reserve(std::max<std::size_t>(holders_.capacity() * 2, 32));
        holders_.push_back(c);
    }
    void UnlistHolder(CollectorBase* c) {
        CollectorBase* last = holders_.back();
        holders_[c->listedAt_] = last;
        last->listedAt_ = c->listedAt_;
        holders_.pop_back();
        c->context_ = nullptr;
    }
    // Before an entity's destruction: the listed collectors that hold it retain it, and those
    // that hold nothing leave the list.
    void TellHolders(Entity* e);
    // The number of listed collectors that hold the entity object.
    int CollectorHolds(const Entity* e) const;

    // A group of an index as a change of the index reaches it: the group's masks over at most
    // two words of the entity's bitset beside it (words == 0: more words, the group tests) and
    // the group's slot in the entity's set positions, so finding the groups whose membership
    // changes, or that hold the entity, reads the entity and no group. Each route takes two
    // cache lines of its own, and an add or remove that finds its answer in the flip masks
    // reads only the first.
    struct alignas(64) ReplaceRoute {
        struct Masks {
            std::uint64_t all;
            std::uint64_t any;
            std::uint64_t none;
        };
        GroupBase* group;
        // How an add or remove of the route's index finds whether the group's membership
        // changes (see ComponentAddedOrRemoved): kFlipTest when the matcher lies in the index's
        // word, kFlipTestTwoWords when it lies in that word and one other, kNeverChanges
        // when the index's bit can never change the matcher's answer, else kGeneralTest.
        std::uint8_t flip;
        // kFlipTest: the membership changes exactly when the entity's bits with the index's
        // bit set hold, in the index's word and in word `otherWord`, every bit of the all
        // masks, none of the none masks and some bit of the any masks (see SetFlipTest); the
        // entity then enters when the bit was set (`entersOnSet`), else leaves. (kFlipTest: the
        // other masks are empty.)
        bool entersOnSet;
        bool anyEmpty;
        unsigned otherWord;
        Masks flipMask;
        Masks otherMask;
        // The matcher's masks over its words word[0..words) (words == 0: more than two).
        Masks mask[2];
        std::uint32_t slot;
        // The route's place in its index's list of every route.
        std::uint32_t position;
        std::uint16_t word[2];
        std::uint8_t words;
    };
    static_assert(sizeof(ReplaceRoute) == 128);
    static constexpr std::uint8_t kGeneralTest = 0;
    static constexpr std::uint8_t kFlipTest = 1;
    static constexpr std::uint8_t kNeverChanges = 2;
    static constexpr std::uint8_t kFlipTestTwoWords = 3;
    // The groups of one index: all of them in the order they were made, and those that have
    // handlers of their updated event (the only ones a replace has to reach) as of `stamp`.
    // `recordsRead`: some group of the index has an updated handler that reads records.
    struct IndexRoutes {
        std::vector<ReplaceRoute> all;
        std::vector<ReplaceRoute> listened;
        std::uint32_t stamp = 0xffffffffu;
        bool recordsRead = true;
    };
    // What an add or remove of one index reads to find the groups it changes, in one cache
    // line per index.
    //
    // An add or remove of an index whose routes all lie in the index's word (kFlipTest or
    // kNeverChanges, at most 64 of them) finds the groups whose membership changes as a mask of
    // routes worked out from the entity's bits in that word, which is all the tests read: the
    // mask of the bits last seen is kept (`changedX`, `changed`), so entities of one kind that
    // gain and lose the index in turn find their groups without testing each again.
    struct alignas(64) IndexFollow {
        // 0 when no mask is kept (the bits a change reads hold the index's own bit).
        std::uint64_t changedX = 0;
        std::uint64_t changed = 0;
        // The routes of `changed` whose entity enters when the index's bit is set.
        std::uint64_t changedEnters = 0;
        // Bit k: route k's entity enters when the index's bit is set.
        std::uint64_t entersOnSet = 0;
        // The index's groups in route order (groupsForIndex_'s list), and its routes
        // (IndexRoutes::all).
        GroupBase* const* groups = nullptr;
        const ReplaceRoute* first = nullptr;
        const ReplaceRoute* last = nullptr;
        // kFollowNone (no route), kFollowMasked (see above) or kFollowEach (each route tested).
        std::uint8_t follow = 0;
    };
    static_assert(sizeof(IndexFollow) == 64);
    static constexpr std::uint8_t kFollowNone = 0;
    static constexpr std::uint8_t kFollowMasked = 1;
    static constexpr std::uint8_t kFollowEach = 2;
    // Sets `follow` and `entersOnSet` after a route was added, and forgets the last mask.
    static void RemaskRoutes(IndexFollow& routes);
    // The mask of the routes of a masked index whose membership changes for the entity's bits
    // `x` of the index's word (the index's bit set).
    [[gnu::always_inline]] static std::uint64_t ChangedRoutes(IndexFollow& routes, std::uint64_t x) {
        if (routes.changedX == x) [[likely]] return routes.changed;
        return WorkOutChangedRoutes(routes, x);
    }
    [[gnu::noinline]] static std::uint64_t WorkOutChangedRoutes(IndexFollow& routes, std::uint64_t x);
    static ReplaceRoute RouteOf(GroupBase& group, int index, std::uint32_t position);
    static void SetFlipTest(ReplaceRoute& r, unsigned index);
    static bool RouteMatches(const ReplaceRoute& r, const Entity& e) {
        if (r.words == 0) return r.group->Matches(e);
        bool any = r.anyEmpty;
        for (unsigned k = 0; k < r.words; ++k) {
            const std::uint64_t held = e.Word(r.word[k]);
            const ReplaceRoute::Masks& m = r.mask[k];
            if ((held & m.all) != m.all || (held & m.none) != 0) return false;
            any = any || (held & m.any) != 0;
        }
        return any;
    }
    // Lists the routes of `routes` whose group has updated handlers now.
    void Relist(IndexRoutes& routes);
    // Whether a replace of the index may overwrite the entity's record instead of swapping
    // in another: no handler that the replace can reach reads the records it is given (the
    // previous record would then be the new one).
    bool MayOverwriteOnReplace(int index) {
        IndexRoutes& routes = replaceRoutes_[static_cast<std::size_t>(index)];
        if (routes.stamp != routesStamp_) Relist(routes);
        return !routes.recordsRead;
    }

    // Each group that watches the index follows the change (the entity's calls, inlined there;
    // see ContextMembership.h). A change of an index that no group watches changes no
    // membership and calls no handler.
    [[gnu::always_inline]] inline void ComponentAdded(Entity* e, int index, IComponent* c);
    void ComponentReplaced(Entity* e, int index, IComponent* previous, IComponent* next) {
        const auto i = static_cast<std::size_t>(index);
        if (membershipSettling_ != 0) {
            // Inside an add or remove some groups may not have followed it yet: each group
            // says whether it holds the entity.
            const std::vector<GroupBase*>& groups = groupsForIndex_[i];
            for (std::size_t k = 0; k < groups.size(); ++k) groups[k]->UpdateEntity(e, index, previous, next);
            return;
        }
        // Otherwise every group holds exactly the entities its matcher admits, so the masks
        // find the holders among the groups that have someone to tell; the entity remembers
        // which they were for the index it was last replaced in, until its components, the
        // context's groups or the groups' handlers change.
        IndexRoutes& indexRoutes = replaceRoutes_[i];
        if (indexRoutes.stamp != routesStamp_) Relist(indexRoutes);
        const std::vector<ReplaceRoute>& routes = indexRoutes.listened;
        const auto u = static_cast<std::uint32_t>(index);
        if (routes.size() > 64) {
            RaiseUpdatedFrom(0, e, index, previous, next);
            return;
        }
        if (e->routedIndex_ != u || e->routedStamp_ != routesStamp_) {
            std::uint64_t mask = 0;
            for (std::size_t k = 0; k < routes.size(); ++k) {
                if (RouteMatches(routes[k], *e)) mask |= std::uint64_t{1} << k;
            }
            e->routedIndex_ = u;
            e->routedStamp_ = routesStamp_;
            e->routedMask_ = mask;
        }
        for (std::uint64_t mask = e->routedMask_; mask != 0; mask &= mask - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(mask));
            const std::uint32_t after = routes[k].position + 1;
            routes[k].group->RaiseUpdated(e, index, previous, next);
            if (e->routedIndex_ != u || e->routedStamp_ != routesStamp_) {
                // A handler changed the entity, made a group or changed a group's handlers:
                // the rest of the groups as the masks say now.
                RaiseUpdatedFrom(after, e, index, previous, next);
                return;
            }
        }
    }
    // Every route of the index from place `from` on, each tested when it is reached (by
    // index: a handler may make a group).
    void RaiseUpdatedFrom(std::size_t from, Entity* e, int index, IComponent* previous, IComponent* next) {
        const std::vector<ReplaceRoute>& routes = replaceRoutes_[static_cast<std::size_t>(index)].all;
        for (std::size_t k = from; k < routes.size(); ++k) {
            const ReplaceRoute& r = routes[k];
            if (RouteMatches(r, *e)) r.group->RaiseUpdated(e, index, previous, next);
        }
    }
    [[gnu::always_inline]] inline void ComponentRemoved(Entity* e, int index, IComponent* c);
    // Each group of the index whose membership the change alters follows it (see
    // ContextMembership.h, included by the entity's code, its only caller):
    // the routes [first, last) of the index (not empty), after the index's bit was set (`kAdded`)
    // or cleared.
    template <bool kAdded>
    [[gnu::always_inline]] inline void ComponentAddedOrRemoved(Entity* e, int index, IComponent* c,
                                                               const ReplaceRoute* first, const ReplaceRoute* last);
    // The same for a masked index (see IndexRoutes).
    template <bool kAdded>
    [[gnu::always_inline]] inline void ComponentAddedOrRemovedMasked(Entity* e, int index, IComponent* c,
                                                                     IndexFollow& routes);
    // The groups of the masked index's routes in `changed` follow the change, lowest route
    // first: each enters (kMaskedEnter), each leaves (kMaskedLeave), or those in `enters`
    // enter and the others leave (kMaskedEither). True when a handler changed what the
    // masks say and the rest went the general way.
    static constexpr int kMaskedEnter = 0;
    static constexpr int kMaskedLeave = 1;
    static constexpr int kMaskedEither = 2;
    template <int kWay>
    [[gnu::always_inline]] inline bool FollowMasked(Entity* e, int index, IComponent* c, GroupBase* const* groups,
                                                    std::uint64_t changed, std::uint64_t enters, std::uint32_t epoch);
    // For a route of the general test, outside other adds and removes: the group follows the
    // change when its membership changes; true when it called a waker or a handler.
    [[gnu::noinline]] static bool FollowGeneralTest(const ReplaceRoute& r, Entity* e, int index, IComponent* c);
    // The routes of the index from place `from` on, each group saying whether it holds the
    // entity: inside another add or remove, or after a handler began one or made a group.
    [[gnu::noinline]] void ChangeEachAsGroupsSay(Entity* e, int index, IComponent* c, std::size_t from);
    // The route's test on the entity's bits with index `index`'s bit flipped: the entity as it
    // was before that index changed.
    static bool RouteMatchedBefore(const ReplaceRoute& r, const Entity& e, unsigned index) {
        const unsigned w = index >> 6;
        const std::uint64_t bit = std::uint64_t{1} << (index & 63u);
        bool any = r.anyEmpty;
        for (unsigned k = 0; k < r.words; ++k) {
            const std::uint64_t held = e.Word(r.word[k]) ^ (r.word[k] == w ? bit : 0u);
            const ReplaceRoute::Masks& m = r.mask[k];
            if ((held & m.all) != m.all || (held & m.none) != 0) return false;
            any = any || (held & m.any) != 0;
        }
        return any;
    }
    IEntityIndex& CacheEntityIndex(std::size_t slot, std::string_view name);
    void EntityWillBeDestroyed(Entity* e);
    void EntityDestroyed(Entity* e);
    void EntityReleased(Entity* e);
    bool IsShared(int index, const IComponent* c) const {
        return index >= 0 && index < static_cast<int>(shared_.size()) && shared_[static_cast<std::size_t>(index)] == c;
    }
    // Ends a record that no entity or pool holds any more: one made in a block (FreshRecord)
    // is destroyed in place and its room kept until the context goes, any other is deleted.
    void DeleteRecord(int index, IComponent* c);
    // New records are made in blocks per index, each as large as all the records the index
    // has had so far (kMinBlockRecords to kMaxBlockRecords): a fight whose live records of a
    // kind creep up to a new height finds them made, and allocates a few times over its life,
    // not at each new record; records of a kind lie together in memory. FreshRecord hands out
    // the next room of the index's block (an index the entity has checked), making a block
    // when the last is used up.
    void* FreshRecord(int index, std::size_t size, std::size_t align);
    bool InRecordBlock(const IComponent* c);

    static constexpr std::uint32_t kEntitiesSlot = 0;
    static constexpr std::uint32_t kRetainedSlot = 1;
    static constexpr std::uint32_t kFirstGroupSlot = 2;

    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    ContextInfo info_;
    std::vector<IComponent*> shared_;

    // Every entity object, by object number; those from handedOut_ on have never held an
    // entity. Objects are made in blocks, each as large as all the objects made so far
    // (kMinBlockEntities to kMaxBlockEntities), each object followed by room for as many
    // records as this context's entities have needed and half again, as many owners, and a
    // position in each of its sets: a fight whose live entities creep up to a new height finds
    // them made, and
    // allocates a few times over its life, not at each new entity.
    std::vector<Entity*> owned_;
    std::size_t handedOut_ = 0;
    struct EntityBlock {
        void* begin;
        std::size_t align;
    };
    static constexpr std::size_t kMinBlockEntities = 8;
    static constexpr std::size_t kMaxBlockEntities = 1024;
    std::vector<EntityBlock> entityBlocks_;
    void MakeEntityBlock();
    OrderedEntitySet entities_{kEntitiesSlot};
    OrderedEntitySet retained_{kRetainedSlot};
    std::vector<Entity*> reusable_;
    std::vector<std::vector<IComponent*>> pools_;
    // The block of new records of each index: the next free room, the end, the room a record
    // takes there and the records the index has had made.
    struct RecordStock {
        char* next = nullptr;
        char* end = nullptr;
        std::size_t stride = 0;
        std::size_t made = 0;
    };
    struct RecordBlock {
        char* begin;
        char* end;
        std::size_t align;  // 0: carved from the record arena
        bool operator<(const RecordBlock& o) const { return begin < o.begin; }
    };
    static constexpr std::size_t kMinBlockRecords = 8;
    static constexpr std::size_t kMaxBlockRecords = 1024;
    std::vector<RecordStock> stocks_;
    // Every block made, sorted by address when blocksSorted_ (see InRecordBlock).
    std::vector<RecordBlock> blocks_;
    bool blocksSorted_ = true;
    // Blocks of kArenaBlock bytes or more are carved one after another from chunks of a huge
    // page, so the records of a busy context share a few huge pages (see NewBlock).
    static constexpr std::size_t kArenaBlock = 16 * 1024;
    char* FromRecordArena(std::size_t bytes, std::size_t align, std::size_t& blockAlign);
    std::vector<char*> recordArena_;
    char* arenaNext_ = nullptr;
    char* arenaEnd_ = nullptr;

    std::map<Matcher, std::unique_ptr<GroupBase>> groups_;
    std::vector<std::vector<GroupBase*>> groupsForIndex_;
    // The same groups per index, as changes reach them.
    std::vector<IndexRoutes> replaceRoutes_;
    std::vector<IndexFollow> follow_;
    // Adds and removes whose groups are still following them (see ComponentAddedOrRemoved).
    int membershipSettling_ = 0;
    // Counts the adds and removes begun and the groups made: an add or remove that finds it
    // unchanged after a group's handlers ran knows that they changed no membership.
    std::uint32_t membershipEpoch_ = 0;
    // Counts the groups made and the changes of whether a group has updated handlers: what
    // entities remember of the routes holds for one count.
    std::uint32_t routesStamp_ = 0;
    std::uint32_t nextSetSlot_ = kFirstGroupSlot;
    // The most records, owners and set positions an entity of this context has held (see
    // Entity::GrowRecords).
    std::size_t recordsMark_ = 0;
    std::size_t ownersMark_ = 0;
    std::size_t setPositionsMark_ = 0;

    std::map<std::string, std::unique_ptr<IEntityIndex>, std::less<>> indices_;
    std::vector<IEntityIndex*> indexCache_;
    std::vector<CollectorBase*> holders_;
};

template <class TEntity>
class Context : public ContextBase {
public:
    using EntityType = TEntity;

    TEntity* CreateEntity() { return static_cast<TEntity*>(CreateEntityBase()); }

    // The group of the matcher, made on first request and kept current from then on.
    Group<TEntity>& GetGroup(const Matcher& matcher) { return static_cast<Group<TEntity>&>(GetGroupBase(matcher)); }

    // The live entities in creation order (an entity object reused later counts as new).
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        AppendEntitiesAs(buffer);
        return buffer;
    }
    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> out;
        AppendEntitiesAs(out);
        return out;
    }

    std::unique_ptr<Collector<TEntity>> CreateCollector(std::initializer_list<TriggerOnEvent> triggers) {
        std::vector<CollectorBase::Source> sources;
        for (const TriggerOnEvent& t : triggers) sources.push_back({&GetGroupBase(*t.matcher), t.groupEvent});
        return std::make_unique<Collector<TEntity>>(std::move(sources));
    }
    std::unique_ptr<Collector<TEntity>> CreateCollector(const Matcher& matcher) {
        return CreateCollector({matcher.Added()});
    }

protected:
    using ContextBase::ContextBase;

    std::size_t entityObjectSize() const override { return sizeof(TEntity); }
    std::size_t entityObjectAlign() const override { return alignof(TEntity); }
    Entity* NewEntityAt(void* room) override { return ::new (room) TEntity(); }
    std::unique_ptr<GroupBase> NewGroup(const Matcher& matcher, std::uint32_t setSlot) override {
        return std::make_unique<Group<TEntity>>(matcher, setSlot);
    }
};

// The root that owns a program's contexts.
class IContexts {
public:
    virtual ~IContexts() = default;
    // Every context of the root, in the root's order.
    virtual std::vector<ContextBase*> allContexts() const = 0;
};

}  // namespace Ecs
