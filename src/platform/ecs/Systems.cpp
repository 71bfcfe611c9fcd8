#include "platform/ecs/Systems.h"

#include <bit>

#include "platform/ecs/Exceptions.h"

namespace Ecs {

namespace {

// The function that a call of `system->Execute()` reaches, taking the system as its first
// argument. GCC hands it out for a bound pointer to a virtual member (a documented extension);
// other compilers get a forwarder that makes the virtual call.
using ExecuteEntry = void (*)(IExecuteSystem*);

ExecuteEntry EntryOf(IExecuteSystem* system) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    return (ExecuteEntry)(system->*(&IExecuteSystem::Execute));
#pragma GCC diagnostic pop
#else
    (void)system;
    return [](IExecuteSystem* s) { s->Execute(); };
#endif
}

}  // namespace

Systems::~Systems() {
    for (std::size_t k = 0; k < execute_.size(); ++k) {
        if (execute_[k].group != nullptr) execute_[k].group->RemoveWaker(this, static_cast<std::uint32_t>(k));
    }
    systems_.clear();
}

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) throw EcsException("Cannot add an empty system to a system tree.");
    ISystem* s = system.get();
    systems_.push_back(std::move(system));
    if (auto* i = dynamic_cast<IInitializeSystem*>(s)) initialize_.push_back(i);
    if (auto* e = dynamic_cast<IExecuteSystem*>(s)) {
        const auto slot = static_cast<std::uint32_t>(execute_.size());
        Child child;
        child.run = EntryOf(e);
        child.system = e;
        if (auto* tree = dynamic_cast<Systems*>(s); tree != nullptr && tree->parent_ == nullptr) {
            tree->parent_ = this;
            tree->parentSlot_ = slot;
            child.tree = tree;
        } else if (auto* r = dynamic_cast<IReactiveSystem*>(s)) {
            CollectorBase* c = r->trigger();
            if (c != nullptr && c->SetWaker(this, slot)) child.collector = c;
        } else if (GroupBase* g = e->idleWhileEmpty()) {
            g->AddWaker(this, slot);
            child.group = g;
        }
        execute_.push_back(child);
        if (awake_.size() * 64 < execute_.size()) awake_.push_back(0);
        // Awake to begin with: the first run finds out.
        awake_[slot >> 6] |= std::uint64_t{1} << (slot & 63u);
        if (parent_ != nullptr) parent_->Wake(parentSlot_);
    }
    if (auto* c = dynamic_cast<ICleanupSystem*>(s)) cleanup_.push_back(c);
    if (auto* t = dynamic_cast<ITearDownSystem*>(s)) tearDown_.push_back(t);
    return *this;
}

void Systems::Initialize() {
    for (auto* s : initialize_) s->Initialize();
}

void Systems::Execute() {
    // The words are read again after each child: a child may wake one after it.
    const std::size_t n = execute_.size();
    std::size_t k = 0;
    while (k < n) {
        const std::size_t w = k >> 6;
        const std::uint64_t word = awake_[w] & (~std::uint64_t{0} << (k & 63u));
        if (word == 0) {
            k = (w + 1) << 6;
            continue;
        }
        k = (w << 6) + static_cast<std::size_t>(std::countr_zero(word));
        const Child& child = execute_[k];
        child.run(child.system);
        // A child that fails stays awake and runs again next time.
        if (!StillAwake(execute_[k])) awake_[k >> 6] &= ~(std::uint64_t{1} << (k & 63u));
        ++k;
    }
}

void Systems::Wake(std::uint32_t slot) {
    const bool wasIdle = parent_ != nullptr && !AnyAwake();
    awake_[slot >> 6] |= std::uint64_t{1} << (slot & 63u);
    if (wasIdle) parent_->Wake(parentSlot_);
}

void Systems::GroupDestroyed(std::uint32_t slot) {
    // The system runs every time from now on.
    execute_[slot].group = nullptr;
    Wake(slot);
}

void Systems::Cleanup() {
    for (auto* s : cleanup_) s->Cleanup();
}

void Systems::TearDown() {
    for (auto* s : tearDown_) s->TearDown();
}

void Systems::ActivateReactiveSystems() {
    for (auto& s : systems_) {
        if (auto* tree = dynamic_cast<Systems*>(s.get())) {
            tree->ActivateReactiveSystems();
        } else if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) {
            r->Activate();
        }
    }
}

void Systems::DeactivateReactiveSystems() {
    for (auto& s : systems_) {
        if (auto* tree = dynamic_cast<Systems*>(s.get())) {
            tree->DeactivateReactiveSystems();
        } else if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) {
            r->Deactivate();
        }
    }
}

void Systems::ClearReactiveSystems() {
    for (auto& s : systems_) {
        if (auto* tree = dynamic_cast<Systems*>(s.get())) {
            tree->ClearReactiveSystems();
        } else if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) {
            r->Clear();
        }
    }
}

}  // namespace Ecs
