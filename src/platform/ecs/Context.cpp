#include "platform/ecs/Context.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <new>

#include "platform/ecs/Exceptions.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Ecs {

namespace {

// A block as large as a huge page or more is aligned to one and asks the system to back it
// with huge pages where it can: a step's walks over thousands of entity objects then miss the
// address translation cache far less. Its size is a whole number of huge pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// n rounded up to a multiple of `to`.
constexpr std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

char* NewBlock(std::size_t bytes, std::size_t& align) {
    if (bytes >= kHugePage) align = std::max(align, kHugePage);
    auto* begin = static_cast<char*>(::operator new(bytes, std::align_val_t{align}));
#if defined(MADV_HUGEPAGE)
    if (bytes >= kHugePage) madvise(begin, bytes, MADV_HUGEPAGE);
#endif
    return begin;
}

}  // namespace

ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info,
                         std::vector<IComponent*> sharedComponents)
    : totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      info_(std::move(info)),
      shared_(std::move(sharedComponents)),
      pools_(static_cast<std::size_t>(totalComponents)),
      stocks_(static_cast<std::size_t>(totalComponents)),
      groupsForIndex_(static_cast<std::size_t>(totalComponents)),
      replaceRoutes_(static_cast<std::size_t>(totalComponents)),
      follow_(static_cast<std::size_t>(totalComponents)) {
    if (totalComponents < 0) throw EcsException("A context cannot have a negative number of components.");
    if (info_.componentNames != nullptr && static_cast<int>(info_.componentNames->size()) != totalComponents) {
        throw EcsException("Context '" + info_.name + "' was given " + std::to_string(info_.componentNames->size()) +
                               " component names for " + std::to_string(totalComponents) + " components.",
                           "The component names and the component count must agree.");
    }
    if (info_.componentTypes != nullptr && static_cast<int>(info_.componentTypes->size()) != totalComponents) {
        throw EcsException("Context '" + info_.name + "' was given " + std::to_string(info_.componentTypes->size()) +
                               " component types for " + std::to_string(totalComponents) + " components.",
                           "The component types and the component count must agree.");
    }
}

ContextBase::~ContextBase() {
    // Collectors that outlive the context forget it.
    for (CollectorBase* c : holders_) c->context_ = nullptr;
    // Indices and groups go first; then every record still held by an entity or a pool.
    indices_.clear();
    groups_.clear();
    for (Entity* e : owned_) {
        std::size_t k = 0;
        for (int i = e->NextHeld(0); i >= 0; i = e->NextHeld(static_cast<unsigned>(i) + 1)) {
            DeleteRecord(i, e->records_[k++]);
        }
    }
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        for (IComponent* c : pools_[i]) DeleteRecord(static_cast<int>(i), c);
    }
    for (const RecordBlock& b : blocks_) {
        if (b.align != 0) ::operator delete(b.begin, std::align_val_t{b.align});
    }
    for (char* chunk : recordArena_) ::operator delete(chunk, std::align_val_t{kHugePage});
    for (Entity* e : owned_) e->~Entity();
    for (const EntityBlock& b : entityBlocks_) ::operator delete(b.begin, std::align_val_t{b.align});
}

void ContextBase::MakeEntityBlock() {
    std::size_t count = std::clamp<std::size_t>(owned_.size(), kMinBlockEntities, kMaxBlockEntities);
    // Each object is followed by the room of its lists.
    std::size_t align = std::max(entityObjectAlign(), alignof(void*));
    const std::size_t size = RoundUp(entityObjectSize(), alignof(void*));
    // Room for the most records an entity has had and half again, as a list that grows takes
    // (at least what a first grow would take), the most owners, and a position in every set
    // made so far. Without the half, the context's largest entities, whose records creep up by
    // one now and then, would outgrow every object of the block the first time each held one.
    const std::size_t records = std::max(recordsMark_ + recordsMark_ / 2, Entity::kFirstRecordRoom);
    const std::size_t owners = std::max(ownersMark_, Entity::kFirstOwnerRoom);
    const std::size_t positions = std::max<std::size_t>(setPositionsMark_, nextSetSlot_);
    const std::size_t lists = Entity::ListRoom(records, owners, positions);
    const std::size_t stride = RoundUp(size + lists, align);
    std::size_t bytes = count * stride;
    if (bytes >= kHugePage) {
        // As many objects as fill whole huge pages.
        bytes = bytes / kHugePage * kHugePage;
        count = bytes / stride;
    }
    char* begin = NewBlock(bytes, align);
    entityBlocks_.push_back({begin, align});
    owned_.reserve(owned_.size() + count);
    // The list of reusable objects never holds more than every object.
    reusable_.reserve(owned_.size() + count);
    for (std::size_t k = 0; k < count; ++k) {
        Entity* e = NewEntityAt(begin + k * stride);
        e->Initialise(this, totalComponents_, pools_.data(), static_cast<std::uint32_t>(owned_.size()));
        owned_.push_back(e);
        e->Provision(begin + k * stride + size, records, owners, positions);
    }
}

void ContextBase::DeleteRecord(int index, IComponent* c) {
    if (c == nullptr || IsShared(index, c)) return;
    if (InRecordBlock(c)) {
        c->~IComponent();
    } else {
        delete c;
    }
}

void* ContextBase::FreshRecord(int index, std::size_t size, std::size_t align) {
    RecordStock& stock = stocks_[static_cast<std::size_t>(index)];
    const std::size_t stride = RoundUp(size, align);
    if (stock.next == stock.end || stock.stride != stride) {
        const std::size_t count = std::clamp<std::size_t>(stock.made, kMinBlockRecords, kMaxBlockRecords);
        const std::size_t bytes = count * stride;
        std::size_t blockAlign = align;
        char* begin = bytes >= kArenaBlock && bytes <= kHugePage && align <= alignof(std::max_align_t)
                          ? FromRecordArena(bytes, align, blockAlign)
                          : NewBlock(bytes, blockAlign);
        blocks_.push_back({begin, begin + bytes, blockAlign});
        blocksSorted_ = false;
        // The index's pool never holds more than every record the index has had.
        std::vector<IComponent*>& pool = pools_[static_cast<std::size_t>(index)];
        if (pool.capacity() < stock.made + count) pool.reserve(std::max(stock.made + count, pool.capacity() * 2));
        stock.next = begin;
        stock.end = begin + bytes;
        stock.stride = stride;
    }
    void* room = stock.next;
    stock.next += stride;
    ++stock.made;
    return room;
}

char* ContextBase::FromRecordArena(std::size_t bytes, std::size_t align, std::size_t& blockAlign) {
    auto aligned = [align](char* p) {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        return p + (RoundUp(at, align) - at);
    };
    if (recordArena_.empty() || aligned(arenaNext_) + bytes > arenaEnd_) {
        // The rest of the last chunk stays unused.
        std::size_t chunkAlign = kHugePage;
        char* chunk = NewBlock(kHugePage, chunkAlign);
        recordArena_.push_back(chunk);
        arenaNext_ = chunk;
        arenaEnd_ = chunk + kHugePage;
    }
    char* begin = aligned(arenaNext_);
    arenaNext_ = begin + bytes;
    blockAlign = 0;  // the chunk's, freed with it
    return begin;
}

bool ContextBase::InRecordBlock(const IComponent* c) {
    if (!blocksSorted_) {
        std::sort(blocks_.begin(), blocks_.end());
        blocksSorted_ = true;
    }
    const auto* at = reinterpret_cast<const char*>(c);
    auto it = std::upper_bound(blocks_.begin(), blocks_.end(), at,
                               [](const char* p, const RecordBlock& b) { return p < b.begin; });
    return it != blocks_.begin() && at < std::prev(it)->end;
}

bool ContextBase::HasComponentType(const std::type_info& type) const {
    if (info_.componentTypes == nullptr) return false;
    for (const std::type_info* t : *info_.componentTypes) {
        if (t != nullptr && *t == type) return true;
    }
    return false;
}

std::string ContextBase::ComponentName(int index) const {
    if (info_.componentNames != nullptr && index >= 0 && index < static_cast<int>(info_.componentNames->size())) {
        return (*info_.componentNames)[static_cast<std::size_t>(index)];
    }
    return std::to_string(index);
}

std::vector<IComponent*>& ContextBase::GetComponentPool(int index) {
    if (index < 0 || index >= totalComponents_) throw ComponentIndexOutOfRangeException(index, totalComponents_);
    return pools_[static_cast<std::size_t>(index)];
}

void ContextBase::ClearComponentPools() {
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        for (IComponent* c : pools_[i]) DeleteRecord(static_cast<int>(i), c);
        pools_[i].clear();
    }
}

Entity* ContextBase::CreateEntityBase() {
    Entity* e;
    if (!reusable_.empty()) {
        e = reusable_.back();
        reusable_.pop_back();
    } else {
        if (handedOut_ == owned_.size()) MakeEntityBlock();
        e = owned_[handedOut_++];
    }
    // A reused object may lack positions in the sets made since it last served.
    if (e->setPositions_.size() < nextSetSlot_) e->GrowSetPositions(nextSetSlot_ - 1);
    e->Reactivate(creationIndex_++);
    e->Retain(this);
    entities_.Insert(e);
    OnEntityCreated(*this, e);
    return e;
}

void ContextBase::DestroyAllEntities() {
    // Destruction handlers may create entities; keep going until none is left.
    std::vector<Entity*> batch;
    while (!entities_.empty()) {
        batch.clear();
        entities_.AppendTo(batch);
        for (Entity* e : batch) {
            if (e->isEnabled()) e->Destroy();
        }
    }
}

void ContextBase::Reset() {
    DestroyAllEntities();
    creationIndex_ = startCreationIndex_;
}

void ContextBase::RemoveAllEventHandlers() {
    OnEntityCreated.Clear();
    OnEntityWillBeDestroyed.Clear();
    OnEntityDestroyed.Clear();
    OnGroupCreated.Clear();
}

GroupBase& ContextBase::GetGroupBase(const Matcher& matcher) {
    auto it = groups_.find(matcher);
    if (it != groups_.end()) return *it->second;
    for (int i : matcher.indices()) {
        if (i >= totalComponents_) throw ComponentIndexOutOfRangeException(i, totalComponents_);
    }
    ++membershipEpoch_;
    std::unique_ptr<GroupBase> group = NewGroup(matcher, nextSetSlot_++);
    GroupBase& g = *group;
    groups_.emplace(matcher, std::move(group));
    // Every live entity takes a position in the new set (see Entity::LiveSetPosition).
    const std::uint32_t slot = g.entities_.slot();
    for (std::size_t k = 0; k < entities_.rawSize(); ++k) {
        Entity* e = entities_.rawAt(k);
        if (e == nullptr) continue;
        e->SetPosition(slot);
        g.HandleEntitySilently(e);
    }
    ++routesStamp_;
    g.OnEntityUpdated.WatchIdle(&routesStamp_, true);
    for (int i : matcher.indices()) {
        std::vector<GroupBase*>& groups = groupsForIndex_[static_cast<std::size_t>(i)];
        groups.push_back(&g);
        std::vector<ReplaceRoute>& all = replaceRoutes_[static_cast<std::size_t>(i)].all;
        all.push_back(RouteOf(g, i, static_cast<std::uint32_t>(all.size())));
        IndexFollow& follow = follow_[static_cast<std::size_t>(i)];
        follow.groups = groups.data();
        follow.first = all.data();
        follow.last = all.data() + all.size();
        RemaskRoutes(follow);
    }
    OnGroupCreated(*this, g);
    return g;
}

bool ContextBase::FollowGeneralTest(const ReplaceRoute& r, Entity* e, int index, IComponent* c) {
    bool matches;
    bool member;
    if (r.words != 0) {
        matches = RouteMatches(r, *e);
        member = RouteMatchedBefore(r, *e, static_cast<unsigned>(index));
    } else {
        matches = r.group->Matches(*e);
        member = e->SetPositionOf(r.slot) != Entity::kNoPosition;
    }
    if (matches == member) return false;
    assert((e->SetPositionOf(r.slot) != Entity::kNoPosition) != matches);
    return matches ? r.group->Enter(e, index, c) : r.group->Leave(e, index, c);
}

void ContextBase::ChangeEachAsGroupsSay(Entity* e, int index, IComponent* c, std::size_t from) {
    ++membershipSettling_;
    const std::vector<ReplaceRoute>& routes = replaceRoutes_[static_cast<std::size_t>(index)].all;
    for (std::size_t k = from; k < routes.size(); ++k) {
        const ReplaceRoute& r = routes[k];
        const bool member = e->SetPositionOf(r.slot) != Entity::kNoPosition;
        const bool matches = RouteMatches(r, *e);
        if (matches != member) r.group->ChangeMembership(e, index, c, matches);
    }
    --membershipSettling_;
}

void ContextBase::RemaskRoutes(IndexFollow& routes) {
    routes.changedX = 0;
    routes.entersOnSet = 0;
    const std::size_t n = static_cast<std::size_t>(routes.last - routes.first);
    bool masked = n <= 64;
    for (std::size_t k = 0; k < n && masked; ++k) {
        const ReplaceRoute& r = routes.first[k];
        if (r.flip != kFlipTest && r.flip != kNeverChanges) masked = false;
        if (r.entersOnSet) routes.entersOnSet |= std::uint64_t{1} << k;
    }
    routes.follow = n == 0 ? kFollowNone : masked ? kFollowMasked : kFollowEach;
}

std::uint64_t ContextBase::WorkOutChangedRoutes(IndexFollow& routes, std::uint64_t x) {
    std::uint64_t changed = 0;
    const std::size_t n = static_cast<std::size_t>(routes.last - routes.first);
    for (std::size_t k = 0; k < n; ++k) {
        const ReplaceRoute& r = routes.first[k];
        if (r.flip != kFlipTest) continue;
        const ReplaceRoute::Masks& m = r.flipMask;
        const bool unchanged = ((((x & m.all) ^ m.all) | (x & m.none)) != 0) | ((x & m.any) == 0);
        if (!unchanged) changed |= std::uint64_t{1} << k;
    }
    routes.changedX = x;
    routes.changed = changed;
    routes.changedEnters = changed & routes.entersOnSet;
    return changed;
}

void ContextBase::Relist(IndexRoutes& routes) {
    routes.listened.clear();
    routes.recordsRead = false;
    for (const ReplaceRoute& r : routes.all) {
        if (!r.group->OnEntityUpdated.idle()) routes.listened.push_back(r);
        if (r.group->UpdatedHandlersReadRecords()) routes.recordsRead = true;
    }
    routes.stamp = routesStamp_;
}

ContextBase::ReplaceRoute ContextBase::RouteOf(GroupBase& group, int index, std::uint32_t position) {
    ReplaceRoute r{};
    r.group = &group;
    r.slot = group.entities_.slot();
    r.position = position;
    const Matcher& m = group.matcher();
    r.anyEmpty = m.anyOfIndices().empty();
    const std::vector<Matcher::WordMasks>& masks = m.wordMasks();
    // words == 0: the group tests.
    if (masks.size() > 2) return r;
    for (const Matcher::WordMasks& w : masks) {
        if (w.word > 0xffffu) return r;
    }
    for (const Matcher::WordMasks& w : masks) {
        r.word[r.words] = static_cast<std::uint16_t>(w.word);
        r.mask[r.words] = {w.all, w.any, w.none};
        ++r.words;
    }
    SetFlipTest(r, static_cast<unsigned>(index));
    return r;
}

// The matcher f lies in the word of the index's bit b and at most one other word; x is the
// entity's bits without b. An add or remove changes the membership exactly when f(x) differs
// from f(x | b), and that comes down to one test of x:
// - b in the all-of set (and not in the none-of set): f(x) fails, so the group changes when
//   f(x | b) holds: the rest of the all-of set, none of the none-of set, and some bit of the
//   any-of set unless b is in it or it is empty. The entity enters when b was set.
// - b in the none-of set (and not in the all-of set): f(x | b) fails, so the group changes when
//   f(x) holds: the all-of set, none of the rest of the none-of set, and some bit of the any-of
//   set other than b unless it is empty (when b is its only bit, never). The entity leaves
//   when b was set.
// - b in the any-of set only: f(x | b) holds when the all-of set is there and none of the
//   none-of set, and then f(x) fails exactly when no other bit of the any-of set is there.
//   The entity enters when b was set.
// - b in both the all-of and the none-of set: the matcher never holds.
// The masks of the other word (none when the matcher lies in b's word alone) join each part
// of the test as they are. Where the test asks for none of a set of any-of bits (or does not
// ask about them), those join the none-of masks and the any-of mask becomes b alone: the test
// is then always the same, read on x | b (the all-of and none-of masks lack b, so they read
// x | b as they read x): every bit of the all-of masks, none of the none-of masks and some bit
// of the any-of masks.
void ContextBase::SetFlipTest(ReplaceRoute& r, unsigned index) {
    if (r.words == 0) return;
    const unsigned w = index >> 6;
    const unsigned at = r.word[0] == w ? 0u : 1u;
    if (r.word[at] != w) return;
    const std::uint64_t bit = std::uint64_t{1} << (index & 63u);
    const ReplaceRoute::Masks& m = r.mask[at];
    const ReplaceRoute::Masks other = r.words == 2 ? r.mask[1 - at] : ReplaceRoute::Masks{0, 0, 0};
    r.otherWord = r.words == 2 ? r.word[1 - at] : w;
    const bool inAll = (m.all & bit) != 0;
    const bool inAny = (m.any & bit) != 0;
    const bool inNone = (m.none & bit) != 0;
    const std::uint8_t flip = r.words == 2 ? kFlipTestTwoWords : kFlipTest;
    r.flip = flip;
    r.flipMask = {m.all & ~bit, 0, m.none & ~bit};
    r.otherMask = {other.all, 0, other.none};
    // Whether the test asks for none of the any-of bits left in the masks (see above).
    bool noAny = false;
    if (inAll == inNone) {
        r.flip = inAll ? kNeverChanges : kGeneralTest;
        if (!inAll && inAny) {
            r.flipMask.any = m.any & ~bit;
            r.otherMask.any = other.any;
            noAny = true;
            r.entersOnSet = true;
            r.flip = flip;
        }
    } else if (inAll) {
        r.entersOnSet = true;
        if (r.anyEmpty || inAny) {
            noAny = true;  // no any-of masks: that part of the test holds
        } else {
            r.flipMask.any = m.any;
            r.otherMask.any = other.any;
        }
    } else {
        r.entersOnSet = false;
        if (r.anyEmpty) {
            noAny = true;
        } else if ((m.any & ~bit) == 0 && other.any == 0) {
            r.flip = kNeverChanges;
        } else {
            r.flipMask.any = m.any & ~bit;
            r.otherMask.any = other.any;
        }
    }
    if (noAny && (r.flip == kFlipTest || r.flip == kFlipTestTwoWords)) {
        r.flipMask.none |= r.flipMask.any;
        r.otherMask.none |= r.otherMask.any;
        r.flipMask.any = bit;
        r.otherMask.any = 0;
    }
}

void ContextBase::AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
    if (!index) throw EntityIndexException("Cannot add an empty entity index to context '" + info_.name + "'!", "");
    const std::string& n = index->name();
    if (indices_.count(n) != 0) {
        throw EntityIndexException("Cannot add entity index '" + n + "' to context '" + info_.name + "'!",
                                   "An entity index with this name has already been added.");
    }
    indices_.emplace(n, std::move(index));
    // Room for a cached place per index (see CachedEntityIndex), so that queries allocate nothing.
    if (indexCache_.size() < indices_.size()) indexCache_.resize(indices_.size(), nullptr);
}

IEntityIndex& ContextBase::GetEntityIndex(std::string_view name) const {
    auto it = indices_.find(name);
    if (it == indices_.end()) {
        throw EntityIndexException("Cannot get entity index '" + std::string(name) + "' from context '" + info_.name + "'!",
                                   "No entity index with this name has been added.");
    }
    return *it->second;
}

IEntityIndex& ContextBase::CacheEntityIndex(std::size_t slot, std::string_view name) {
    IEntityIndex& index = GetEntityIndex(name);
    if (indexCache_.size() <= slot) indexCache_.resize(slot + 1, nullptr);
    indexCache_[slot] = &index;
    return index;
}

bool ContextBase::HasEntityIndex(std::string_view name) const { return indices_.find(name) != indices_.end(); }

void ContextBase::EntityWillBeDestroyed(Entity* e) { OnEntityWillBeDestroyed(*this, e); }

int ContextBase::CollectorHolds(const Entity* e) const {
    int n = 0;
    for (const CollectorBase* c : holders_) n += c->HoldsObject(e->objectIndex()) ? 1 : 0;
    return n;
}

void ContextBase::TellHolders(Entity* e) {
    const std::uint32_t object = e->objectIndex();
    for (std::size_t k = 0; k < holders_.size();) {
        CollectorBase* c = holders_[k];
        if (c->count() == 0) {
            UnlistHolder(c);  // the last one moves to place k
            continue;
        }
        if (c->HoldsObject(object)) c->HeldEntityDestroyed(e);
        ++k;
    }
}

void ContextBase::EntityDestroyed(Entity* e) {
    // The collectors that hold the entity retain it now, so its object waits for them.
    if (!holders_.empty()) TellHolders(e);
    entities_.EraseMember(e);
    OnEntityDestroyed(*this, e);
    if (e->countedRetains_ == 0 && e->owners_.size() == 1 && e->owners_[0] == this) {
        // Only the context's own hold is left: the object is reusable at once.
        e->owners_.pop_back();
        reusable_.push_back(e);
        return;
    }
    retained_.Insert(e);
    e->Release(this);  // the context's own hold; EntityReleased runs when it was the last
}

void ContextBase::EntityReleased(Entity* e) {
    retained_.Erase(e);
    reusable_.push_back(e);
}

}  // namespace Ecs
