#include "platform/ecs/Entity.h"

#include <algorithm>
#include <utility>

#include "platform/ecs/Context.h"
#include "platform/ecs/ContextMembership.h"
#include "platform/ecs/DeliveryHold.h"
#include "platform/ecs/Exceptions.h"

namespace Ecs {

void Entity::Initialise(ContextBase* context, int totalComponents, std::vector<IComponent*>* pools,
                        std::uint32_t objectIndex) {
    context_ = context;
    objectIndex_ = objectIndex;
    pools_ = pools;
    totalComponents_ = totalComponents;
    words_ = std::max(1u, (static_cast<unsigned>(totalComponents) + 63u) / 64u);
    if (words_ > 1 && inlineUpper_ < words_ - 1) {
        upper_ = new UpperWord[words_ - 1]();
        ownsUpper_ = true;
    }
}

void Entity::Provision(void* room, std::size_t records, std::size_t owners, std::size_t setPositions) {
    auto* at = static_cast<char*>(room);
    records_.Adopt(reinterpret_cast<IComponent**>(at), records);
    at += records * sizeof(IComponent*);
    owners_.Adopt(reinterpret_cast<const void**>(at), owners);
    at += owners * sizeof(const void*);
    setPositions_.Adopt(reinterpret_cast<std::uint32_t*>(at), setPositions);
    setPositions_.resize(setPositions, kNoPosition);
}

Entity::~Entity() {
    if (ownsUpper_) delete[] upper_;
}

void Entity::Reactivate(int creationIndex) {
    creationIndex_ = creationIndex;
    enabled_ = true;
}

std::string Entity::ComponentName(int index) const { return context_->ComponentName(index); }

void Entity::CheckIndex(int index) const {
    if (index < 0 || index >= totalComponents_) throw ComponentIndexOutOfRangeException(index, totalComponents_);
}

void Entity::Discard(int index, IComponent* component) { context_->DeleteRecord(index, component); }

void* Entity::FreshRecord(int index, std::size_t size, std::size_t align) {
    return context_->FreshRecord(index, size, align);
}

// A pool grows only when more records of its index are free at once than ever before; it
// then takes room for several more, so that a fight whose peaks creep up does not allocate
// at each new peak.
void Entity::GrowPool(std::vector<IComponent*>& pool) {
    pool.reserve(std::max<std::size_t>(pool.capacity() * 2, 8));
}

// The same for the set positions: an object reused for an entity of another kind (in groups
// of higher slots) grows at once to the most slots this context's entities have needed, and
// by half again, so that groups made later (their slots count up) seldom grow it again.
std::uint32_t& Entity::GrowSetPositions(std::uint32_t setSlot) {
    std::size_t& mark = context_->setPositionsMark_;
    mark = std::max<std::size_t>(mark, std::size_t{setSlot} + 1);
    if (setPositions_.capacity() < mark) {
        setPositions_.reserve(std::max(mark, setPositions_.capacity() + setPositions_.capacity() / 2));
    }
    setPositions_.resize(mark, kNoPosition);
    return setPositions_[setSlot];
}

// Entity objects are reused for entities of every kind, so an object that last held a
// small entity may next hold a large one. A list that outgrows its storage therefore grows
// at once to the largest size this context's lists have reached, and by half again: each
// object grows a few times over its life instead of a few times per kind it serves (or each
// time the largest entity gains a record), and steady creation and destruction of entities
// allocates nothing.
void Entity::GrowRecords() {
    std::size_t& mark = context_->recordsMark_;
    mark = std::max(mark, records_.size() + 1);
    records_.reserve(std::max({records_.capacity() * 2, kFirstRecordRoom, mark + mark / 2}));
}

void Entity::GrowOwners() {
    std::size_t& mark = context_->ownersMark_;
    mark = std::max(mark, owners_.size() + 1);
    owners_.reserve(std::max({owners_.capacity() * 2, kFirstOwnerRoom, mark}));
}

void Entity::Store(unsigned index, IComponent* component) {
    if (records_.size() == records_.capacity()) GrowRecords();
    StoreInRoom(index, component);
}

void Entity::StoreInRoom(unsigned index, IComponent* component) {
    const std::size_t at = Rank(index);
    const std::size_t n = records_.size();
    records_.push_back_in_room(component);
    if (at != n) {
        // The records from `at` up move one place up, the top one first: lists are short, and
        // this beats a call to memmove.
        IComponent** r = records_.data();
        std::size_t k = n;
        do {
            IComponent* below = r[k - 1];
            asm("" : "+r"(below));  // a plain copy loop, not a call to memmove
            r[k] = below;
        } while (--k != at);
        r[at] = component;
    }
    routedIndex_ = kNoPosition;
    const unsigned w = index >> 6;
    WordRef(w) |= std::uint64_t{1} << (index & 63u);
    for (unsigned k = w + 1; k < words_; ++k) ++upper_[k - 1].below;
}

IComponent* Entity::Take(unsigned index) {
    const std::size_t at = Rank(index);
    IComponent** r = records_.data();
    const std::size_t last = records_.size() - 1;
    // The records above `at` move one place down the same way; the carry ends as the record taken.
    IComponent* carry = r[last];
    for (std::size_t k = last; k-- > at;) {
        IComponent* next = r[k];
        r[k] = carry;
        carry = next;
    }
    records_.pop_back();
    routedIndex_ = kNoPosition;
    const unsigned w = index >> 6;
    WordRef(w) &= ~(std::uint64_t{1} << (index & 63u));
    for (unsigned k = w + 1; k < words_; ++k) --upper_[k - 1].below;
    return carry;
}

int Entity::NextHeld(unsigned from) const {
    if (from >= static_cast<unsigned>(totalComponents_)) return -1;
    unsigned w = from >> 6;
    std::uint64_t word = Word(w) & (~std::uint64_t{0} << (from & 63u));
    while (true) {
        if (word != 0) return static_cast<int>(w * 64u + static_cast<unsigned>(std::countr_zero(word)));
        if (++w >= words_) return -1;
        word = Word(w);
    }
}

bool Entity::HasComponents(std::span<const int> indices) const {
    for (int i : indices) {
        if (!HasComponent(i)) return false;
    }
    return true;
}

bool Entity::HasAnyComponent(std::span<const int> indices) const {
    for (int i : indices) {
        if (HasComponent(i)) return true;
    }
    return false;
}

void Entity::FailGetComponent(int index) const {
    CheckIndex(index);
    throw EntityDoesNotHaveComponentException(
        index, "Cannot get component '" + ComponentName(index) + "' from " + ToString() + "!",
        "You should check if an entity has the component before getting it.");
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> out;
    out.reserve(records_.size());
    for (int i = NextHeld(0); i >= 0; i = NextHeld(static_cast<unsigned>(i) + 1)) out.push_back(i);
    return out;
}

void Entity::AddComponent(int index, IComponent* component) {
    const auto i = static_cast<unsigned>(index);
    // The checks in one test, the failures out of line: the add itself then needs no frame.
    if (!enabled_ || i >= static_cast<unsigned>(totalComponents_) || component == nullptr || HoldsIndex(i)) [[unlikely]] {
        FailAddComponent(index, component);
    }
    if (records_.size() == records_.capacity()) [[unlikely]] {
        AddGrowing(index, component);
        return;
    }
    StoreInRoom(i, component);
    context_->ComponentAdded(this, index, component);
}

void Entity::AddGrowing(int index, IComponent* component) {
    GrowRecords();
    StoreInRoom(static_cast<unsigned>(index), component);
    context_->ComponentAdded(this, index, component);
}

void Entity::FailAddComponent(int index, IComponent* component) {
    if (!enabled_) {
        Discard(index, component);
        throw EntityIsNotEnabledException("Cannot add component '" + ComponentName(index) + "' to " + ToString() + "!");
    }
    if (index < 0 || index >= totalComponents_) {
        Discard(index, component);
        CheckIndex(index);
    }
    if (component == nullptr) throw EcsException("Cannot add a null component to " + ToString() + "!");
    Discard(index, component);
    throw EntityAlreadyHasComponentException(
        index, "Cannot add component '" + ComponentName(index) + "' to " + ToString() + "!",
        "You should check if an entity already has the component before adding it or use entity.ReplaceComponent().");
}

void Entity::ReplaceComponent(int index, IComponent* component) {
    if (!enabled_) {
        Discard(index, component);
        throw EntityIsNotEnabledException("Cannot replace component '" + ComponentName(index) + "' on " + ToString() +
                                          "!");
    }
    if (index < 0 || index >= totalComponents_) {
        Discard(index, component);
        CheckIndex(index);
    }
    if (component == nullptr) throw EcsException("Cannot replace a component with null on " + ToString() + "!");
    const unsigned i = static_cast<unsigned>(index);
    if (!HoldsIndex(i)) {
        Store(i, component);
        context_->ComponentAdded(this, index, component);
        return;
    }
    IComponent*& slot = records_[Rank(i)];
    IComponent* previous = slot;
    if (previous == component) {
        context_->ComponentReplaced(this, index, component, component);
        return;
    }
    slot = component;
    // The old record goes to the pool after the event, also when a handler fails.
    try {
        context_->ComponentReplaced(this, index, previous, component);
    } catch (...) {
        if (!DeliveryHold::KeepTakenOff(previous, pools_[index])) ToPool(index, previous);
        throw;
    }
    if (!DeliveryHold::KeepTakenOff(previous, pools_[index])) ToPool(index, previous);
}

IComponent* Entity::RecordToOverwrite(int index) {
    if (!enabled_ || !HasComponent(index) || !context_->MayOverwriteOnReplace(index)) return nullptr;
    IComponent* record = records_[Rank(static_cast<unsigned>(index))];
    return DeliveryHold::IsHeld(record) ? nullptr : record;  // a delivery still reads it
}

void Entity::ReplacedInPlace(int index, IComponent* record) { context_->ComponentReplaced(this, index, record, record); }

void Entity::RemoveComponent(int index) {
    const auto i = static_cast<unsigned>(index);
    if (!enabled_ || i >= static_cast<unsigned>(totalComponents_) || !HoldsIndex(i)) [[unlikely]] {
        FailRemoveComponent(index);
    }
    IComponent* previous = Take(i);
    try {
        context_->ComponentRemoved(this, index, previous);
    } catch (...) {
        if (!DeliveryHold::KeepTakenOff(previous, pools_[index])) ToPool(index, previous);
        throw;
    }
    if (!DeliveryHold::KeepTakenOff(previous, pools_[index])) ToPool(index, previous);
}


void Entity::FailRemoveComponent(int index) const {
    if (!enabled_) {
        throw EntityIsNotEnabledException("Cannot remove component '" + ComponentName(index) + "' from " + ToString() +
                                          "!");
    }
    CheckIndex(index);
    throw EntityDoesNotHaveComponentException(
        index, "Cannot remove component '" + ComponentName(index) + "' from " + ToString() + "!",
        "You should check if an entity has the component before removing it.");
}

void Entity::RemoveAllComponents() {
    // Handlers of a removal may add components: one added above the current index is removed
    // by this pass, one added below it is left for the caller.
    for (int i = NextHeld(0); i >= 0; i = NextHeld(static_cast<unsigned>(i) + 1)) RemoveComponent(i);
}

void Entity::Destroy() {
    if (!enabled_) throw EntityIsNotEnabledException("Cannot destroy " + ToString() + "!");
    if (destroying_) return;  // a handler of this destruction asked again: the running one finishes it
    destroying_ = true;
    try {
        context_->EntityWillBeDestroyed(this);
        // Handlers of the removals may add components again; the entity leaves empty.
        while (!records_.empty()) RemoveAllComponents();
    } catch (...) {
        destroying_ = false;
        throw;
    }
    destroying_ = false;
    enabled_ = false;
    context_->EntityDestroyed(this);
}

void Entity::Retain(const void* owner) {
    if (IsRetainedBy(owner)) throw EntityIsAlreadyRetainedByOwnerException(ToString());
    if (owners_.size() == owners_.capacity()) GrowOwners();
    owners_.push_back(owner);
}

void Entity::ReleaseOther(const void* owner) {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end()) throw EntityIsNotRetainedByOwnerException(ToString());
    owners_.erase(it);
    if (!enabled_ && Unretained()) HandBack();
}

int Entity::retainCount() const {
    // A collector's hold of an enabled entity is its bit (a destroyed entity's is counted).
    const int collectors = enabled_ ? context_->CollectorHolds(this) : 0;
    return static_cast<int>(owners_.size() + countedRetains_) + collectors;
}

void Entity::HandBack() { context_->EntityReleased(this); }

std::string Entity::ToString() const {
    std::string s = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    for (int i = NextHeld(0); i >= 0; i = NextHeld(static_cast<unsigned>(i) + 1)) {
        if (!first) s += ", ";
        s += ComponentName(i);
        first = false;
    }
    return s + ")";
}

}  // namespace Ecs
