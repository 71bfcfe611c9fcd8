#pragma once
// An entity: one slot per component index of its context, and the set of owners that
// retain it. Entities are made only by their context, which reuses the entity object of a
// destroyed entity once nothing retains it any more.
//
// Component records are pooled per context and per index: a record taken off an entity by
// a replace, a remove or a destroy goes to its index's pool after the change's event, and
// the next CreateComponent of that index hands it out again with its fields as they were.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ecs/Component.h"

namespace Ecs {

class ContextBase;

class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    int creationIndex() const { return creationIndex_; }
    bool isEnabled() const { return enabled_; }
    int totalComponents() const { return static_cast<int>(components_.size()); }
    ContextBase& context() const { return *context_; }

    bool HasComponent(int index) const {
        return index >= 0 && index < static_cast<int>(components_.size()) &&
               components_[static_cast<std::size_t>(index)] != nullptr;
    }
    bool HasComponents(std::span<const int> indices) const;
    bool HasAnyComponent(std::span<const int> indices) const;

    // The record in the slot; fails with EntityDoesNotHaveComponentException when empty.
    IComponent* GetComponent(int index) const {
        if (!HasComponent(index)) FailGetComponent(index);
        return components_[static_cast<std::size_t>(index)];
    }
    template <class T>
    T& GetComponentAs(int index) const {
        return *static_cast<T*>(GetComponent(index));
    }
    std::vector<int> GetComponentIndices() const;

    // The index's pool of released records in this entity's context.
    std::vector<IComponent*>& GetComponentPool(int index);

    // The most recently released record of the index's pool, fields untouched, else a new T.
    template <class T>
    T* CreateComponent(int index) {
        std::vector<IComponent*>& pool = GetComponentPool(index);
        if (!pool.empty()) {
            IComponent* c = pool.back();
            pool.pop_back();
            return static_cast<T*>(c);
        }
        return new T();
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
    void Release(const void* owner);
    int retainCount() const { return static_cast<int>(owners_.size()); }
    bool IsRetainedBy(const void* owner) const;

    // "Entity_<creationIndex>(<component names>)".
    std::string ToString() const;

protected:
    Entity() = default;

private:
    friend class ContextBase;
    friend class OrderedEntitySet;

    void Initialise(ContextBase* context, int totalComponents);
    void Reactivate(int creationIndex);
    std::string ComponentName(int index) const;
    [[noreturn]] void FailGetComponent(int index) const;
    void CheckIndex(int index) const;
    void Discard(int index, IComponent* component);
    std::uint32_t& SetPosition(std::uint32_t setSlot);
    std::uint32_t SetPositionOf(std::uint32_t setSlot) const {
        return setSlot < setPositions_.size() ? setPositions_[setSlot] : kNoPosition;
    }

    static constexpr std::uint32_t kNoPosition = 0xffffffffu;

    ContextBase* context_ = nullptr;
    int creationIndex_ = 0;
    bool enabled_ = false;
    bool destroying_ = false;
    std::vector<IComponent*> components_;
    std::vector<const void*> owners_;
    // Position of the entity in each ordered set of its context (the context's entity list
    // and its groups), by the set's slot.
    std::vector<std::uint32_t> setPositions_;
};

}  // namespace Ecs
