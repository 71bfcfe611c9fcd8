#include "platform/ecs/Entity.h"

#include <algorithm>

#include "platform/ecs/Context.h"
#include "platform/ecs/Exceptions.h"

namespace Ecs {

void Entity::Initialise(ContextBase* context, int totalComponents) {
    context_ = context;
    components_.assign(static_cast<std::size_t>(totalComponents), nullptr);
}

void Entity::Reactivate(int creationIndex) {
    creationIndex_ = creationIndex;
    enabled_ = true;
}

std::string Entity::ComponentName(int index) const { return context_->ComponentName(index); }

void Entity::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(components_.size())) {
        throw ComponentIndexOutOfRangeException(index, static_cast<int>(components_.size()));
    }
}

void Entity::Discard(int index, IComponent* component) { context_->DeleteRecord(index, component); }

std::uint32_t& Entity::SetPosition(std::uint32_t setSlot) {
    if (setSlot >= setPositions_.size()) setPositions_.resize(setSlot + 1, kNoPosition);
    return setPositions_[setSlot];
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
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i] != nullptr) out.push_back(static_cast<int>(i));
    }
    return out;
}

std::vector<IComponent*>& Entity::GetComponentPool(int index) { return context_->GetComponentPool(index); }

void Entity::AddComponent(int index, IComponent* component) {
    if (!enabled_) {
        Discard(index, component);
        throw EntityIsNotEnabledException("Cannot add component '" + ComponentName(index) + "' to " + ToString() + "!");
    }
    if (index < 0 || index >= static_cast<int>(components_.size())) {
        Discard(index, component);
        CheckIndex(index);
    }
    if (component == nullptr) throw EcsException("Cannot add a null component to " + ToString() + "!");
    if (components_[static_cast<std::size_t>(index)] != nullptr) {
        Discard(index, component);
        throw EntityAlreadyHasComponentException(
            index, "Cannot add component '" + ComponentName(index) + "' to " + ToString() + "!",
            "You should check if an entity already has the component before adding it or use entity.ReplaceComponent().");
    }
    components_[static_cast<std::size_t>(index)] = component;
    context_->ComponentAdded(this, index, component);
}

void Entity::ReplaceComponent(int index, IComponent* component) {
    if (!enabled_) {
        Discard(index, component);
        throw EntityIsNotEnabledException("Cannot replace component '" + ComponentName(index) + "' on " + ToString() +
                                          "!");
    }
    if (index < 0 || index >= static_cast<int>(components_.size())) {
        Discard(index, component);
        CheckIndex(index);
    }
    if (component == nullptr) throw EcsException("Cannot replace a component with null on " + ToString() + "!");
    IComponent*& slot = components_[static_cast<std::size_t>(index)];
    IComponent* previous = slot;
    if (previous == nullptr) {
        slot = component;
        context_->ComponentAdded(this, index, component);
        return;
    }
    if (previous == component) {
        context_->ComponentReplaced(this, index, component, component);
        return;
    }
    slot = component;
    // The old record goes to the pool after the event, also when a handler fails.
    try {
        context_->ComponentReplaced(this, index, previous, component);
    } catch (...) {
        GetComponentPool(index).push_back(previous);
        throw;
    }
    GetComponentPool(index).push_back(previous);
}

void Entity::RemoveComponent(int index) {
    if (!enabled_) {
        throw EntityIsNotEnabledException("Cannot remove component '" + ComponentName(index) + "' from " + ToString() +
                                          "!");
    }
    CheckIndex(index);
    IComponent*& slot = components_[static_cast<std::size_t>(index)];
    if (slot == nullptr) {
        throw EntityDoesNotHaveComponentException(
            index, "Cannot remove component '" + ComponentName(index) + "' from " + ToString() + "!",
            "You should check if an entity has the component before removing it.");
    }
    IComponent* previous = slot;
    slot = nullptr;
    try {
        context_->ComponentRemoved(this, index, previous);
    } catch (...) {
        GetComponentPool(index).push_back(previous);
        throw;
    }
    GetComponentPool(index).push_back(previous);
}

void Entity::RemoveAllComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i] != nullptr) RemoveComponent(static_cast<int>(i));
    }
}

void Entity::Destroy() {
    if (!enabled_) throw EntityIsNotEnabledException("Cannot destroy " + ToString() + "!");
    if (destroying_) return;  // a handler of this destruction asked again: the running one finishes it
    destroying_ = true;
    try {
        context_->EntityWillBeDestroyed(this);
        // Handlers of the removals may add components again; the entity leaves empty.
        bool any = true;
        while (any) {
            RemoveAllComponents();
            any = false;
            for (IComponent* c : components_) any = any || c != nullptr;
        }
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
    owners_.push_back(owner);
}

void Entity::Release(const void* owner) {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end()) throw EntityIsNotRetainedByOwnerException(ToString());
    owners_.erase(it);
    if (owners_.empty() && !enabled_) context_->EntityReleased(this);
}

bool Entity::IsRetainedBy(const void* owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

std::string Entity::ToString() const {
    std::string s = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i] == nullptr) continue;
        if (!first) s += ", ";
        s += ComponentName(static_cast<int>(i));
        first = false;
    }
    return s + ")";
}

}  // namespace Ecs
