#pragma once
// The services of an interface, kept by their type in one set that its owner (the interface
// assembly, a test rig) builds and hands to a scene (whose roots take it) or an object. A
// component finds the set it was made under through its object: the nearest object above it
// (itself included) that holds one; an object taken out from under it (a screen that closed
// itself, a pooled icon) remembers it while the set lives. Two sets live side by side in one
// process: each scene or sub-tree sees its own.
//
//   services.Set(GearEnv{...});                       // owned by the set
//   services.SetRef<UIBattle>(&hub);                  // kept elsewhere, named by the set
//   const GearEnv& env = Engine::ServiceOf<GearEnv>(*this);  // from a component
//
// A service the set does not hold (or an object under no set) reads as the type's empty value,
// which every environment treats as "nothing bound".
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

class ServiceSet {
public:
    ServiceSet() = default;
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;
    ~ServiceSet();

    // What an object keeps of the set it was last found under: it reads none once the set is
    // gone.
    std::shared_ptr<ServiceSet* const> Token() const { return token_; }

    // Keeps a copy of `value` as the service of type T. A value the set owns already is
    // assigned in place, so that a reference taken to it before sees the new one (as a reader
    // that holds `const X& env` while the assembly provides it again expects).
    template <class T>
    void Set(T value) {
        Entry& e = At(SlotOf<T>());
        if (e.owned && e.ptr == e.owned.get()) {
            *static_cast<T*>(e.ptr) = std::move(value);
            return;
        }
        auto owned = std::make_shared<T>(std::move(value));
        e.ptr = owned.get();
        e.owned = std::move(owned);
    }
    // Names an object kept elsewhere as the service of type T (none clears it); the owner
    // clears it before the object goes.
    template <class T>
    void SetRef(T* ref) {
        Entry& e = At(SlotOf<T>());
        e.owned.reset();
        e.ptr = ref;
    }
    template <class T>
    void Clear() {
        SetRef<T>(nullptr);
    }
    // The service of type T, or none.
    template <class T>
    T* Find() const {
        const std::size_t slot = SlotOf<T>();
        return slot < entries_.size() ? static_cast<T*>(entries_[slot].ptr) : nullptr;
    }

private:
    struct Entry {
        std::shared_ptr<void> owned;
        void* ptr = nullptr;
    };
    Entry& At(std::size_t slot) {
        if (slot >= entries_.size()) entries_.resize(slot + 1);
        return entries_[slot];
    }
    // One slot per service type, numbered on first use across the process.
    static std::size_t NextSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    std::vector<Entry> entries_;
    std::shared_ptr<ServiceSet*> token_ = std::make_shared<ServiceSet*>(this);
};

// The set an object lies under (see above), or none; a component reads its object's (none while
// it is on no object).
ServiceSet* ServicesOf(const SceneObject* object);
ServiceSet* ServicesOf(const SceneObject& object);
ServiceSet* ServicesOf(const Component& component);
// A set kept by a callback that runs later (a server's reply, a timer): it reads the set's
// services when it runs, as the hub has them then (a hub that closed meanwhile is gone from it).
inline ServiceSet* ServicesOf(const ServiceSet* set) { return const_cast<ServiceSet*>(set); }

// The service of type T of the set an object or component lies under; the type's empty value
// when there is no set or it holds no such service.
template <class T, class Where>
const T& ServiceOf(const Where& where) {
    static const T none{};
    const ServiceSet* set = ServicesOf(where);
    const T* found = set ? set->Find<T>() : nullptr;
    return found ? *found : none;
}

// Names a component in the set it was made under while it lives: the one screen part of its kind
// a hub has (its pools, its tooltip manager, its story player). A member of the component;
// copies of the component (templates, clones) start unregistered. A component that outlives
// its set (a scene root left after the set's owner went) has nothing to take back.
template <class T>
class ServiceName {
public:
    ServiceName() = default;
    ServiceName(const ServiceName&) {}
    ServiceName& operator=(const ServiceName&) { return *this; }
    ~ServiceName() { Withdraw(); }

    // Names `self` in the set of its object (nothing when it lies under none).
    void Register(T& self) {
        Withdraw();
        ServiceSet* set = ServicesOf(static_cast<const Component&>(self));
        if (!set) return;
        set_ = set->Token();
        self_ = &self;
        set->SetRef<T>(&self);
    }
    // Takes the name back, unless another component took it meanwhile.
    void Withdraw() {
        if (ServiceSet* set = set_ ? *set_ : nullptr; set && set->Find<T>() == self_) set->Clear<T>();
        set_.reset();
        self_ = nullptr;
    }

private:
    std::shared_ptr<ServiceSet* const> set_;
    T* self_ = nullptr;
};

// The component of type T named in the set an object or component lies under, or none.
template <class T, class Where>
T* NamedOf(const Where& where) {
    const ServiceSet* set = ServicesOf(where);
    return set ? set->Find<T>() : nullptr;
}

}  // namespace Engine
