#pragma once
// Systems and system trees.
//
// A system implements any of the initialise, execute, cleanup and tear-down steps. A system
// tree (`Systems`) owns an ordered list of child systems and runs each step over the
// children that implement it, in the order they were added. Reactive systems execute over
// the entities their collector gathered since their last run; a tree switches the reactive
// systems of its whole subtree off and on.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ecs/Collector.h"

namespace Ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};

class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
    // The group without whose members the execute step does nothing (it returns at once,
    // changing and reading nothing else, while the group is empty), or null. A tree does not
    // run such a system while the group is empty; the group wakes it when it gains a member.
    // Asked once, when the system is added to a tree; the group must outlive that.
    virtual GroupBase* idleWhileEmpty() { return nullptr; }
};

class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};

class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

class IReactiveSystem : public IExecuteSystem {
public:
    // Starts collecting.
    virtual void Activate() = 0;
    // Stops collecting and drops what was collected.
    virtual void Deactivate() = 0;
    // Drops what was collected.
    virtual void Clear() = 0;
    // The collector whose entities are all the execute step works on (it does nothing while
    // the collector is empty), or null.
    virtual CollectorBase* trigger() { return nullptr; }
};

// The execute step skips children with nothing to do without changing the order of those it
// runs: a reactive system whose collector is empty, a system whose idle group (see
// IExecuteSystem::idleWhileEmpty) is empty, and a child tree all of whose children are such.
// Each execute child has a bit that says it may have work; a collector sets its system's bit
// when it collects into an empty list, a group when it gains its first member (and a tree
// whose bits were all clear sets its own in its parent's), and a child's bit is cleared after
// it ran with nothing left.
class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem,
                private IGroupWaker {
public:
    Systems() = default;
    // The children go first, in order, while the tree's bits still exist.
    ~Systems() override;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    Systems& Add(std::unique_ptr<ISystem> system);
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        Add(std::unique_ptr<ISystem>(std::move(system)));
        return ref;
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

    std::size_t count() const { return systems_.size(); }

private:
    // An execute child: how to run it, and what says whether it still has work after it ran.
    // The entry to call is looked up once, when the child is added, so a pass over the tree
    // reads this list and the children it runs, not each child's table of virtual functions.
    struct Child {
        void (*run)(IExecuteSystem*) = nullptr;
        IExecuteSystem* system = nullptr;
        const CollectorBase* collector = nullptr;  // a reactive system's trigger
        const Systems* tree = nullptr;             // a child tree
        GroupBase* group = nullptr;                // a system's idle group
    };

    void Wake(std::uint32_t slot) override;
    void GroupDestroyed(std::uint32_t slot) override;
    bool AnyAwake() const {
        for (std::uint64_t w : awake_) {
            if (w != 0) return true;
        }
        return false;
    }
    static bool StillAwake(const Child& c) {
        if (c.collector != nullptr) return c.collector->count() != 0;
        if (c.tree != nullptr) return c.tree->AnyAwake();
        if (c.group != nullptr) return c.group->count() != 0;
        return true;
    }

    std::vector<std::unique_ptr<ISystem>> systems_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<Child> execute_;
    // Bit k: execute child k may have work.
    std::vector<std::uint64_t> awake_;
    // The tree this one is an execute child of, and its slot there.
    Systems* parent_ = nullptr;
    std::uint32_t parentSlot_ = 0;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
};

// A reactive system: its trigger is a collector, its filter is tested on each collected
// entity when the system runs, and its execute step gets the entities that passed, in the
// order they were collected. What was collected is cleared before the execute step, so a
// failure inside it loses that run's entities rather than repeating them. The entities are
// retained during the execute step, so a destroyed one is not reused before it ends.
template <class TEntity>
class ReactiveSystem : public IReactiveSystem {
public:
    explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector) : collector_(std::move(collector)) {}

    void Activate() override { collector_->Activate(); }
    void Deactivate() override { collector_->Deactivate(); }
    void Clear() override { collector_->ClearCollectedEntities(); }

    void Execute() final {
        const std::size_t n = collector_->count();
        if (n == 0) return;
        // Room for every collected entity at once (Filter may collect more: then the vector
        // grows), and for at least kMinBuffer, so that a system whose batches creep up to a new
        // size now and then does not grow at each one.
        if (buffer_.capacity() < n) buffer_.reserve(std::max({n, buffer_.capacity() * 2, kMinBuffer}));
        for (std::size_t i = 0; i < collector_->count(); ++i) {
            TEntity* e = collector_->at(i);
            if (Filter(e)) {
                e->RetainCounted();  // each entity once: the collector holds each once
                buffer_.push_back(e);
            }
        }
        collector_->ClearCollectedEntities();
        if (buffer_.empty()) return;
        struct Release {
            ReactiveSystem* self;
            ~Release() {
                for (TEntity* e : self->buffer_) e->ReleaseCounted();
                self->buffer_.clear();
            }
        } release{this};
        ExecuteEntities(buffer_);
    }

    Collector<TEntity>& collector() { return *collector_; }
    CollectorBase* trigger() override { return collector_.get(); }

protected:
    virtual bool Filter(TEntity* entity) = 0;
    virtual void ExecuteEntities(std::vector<TEntity*>& entities) = 0;

private:
    std::unique_ptr<Collector<TEntity>> collector_;
    static constexpr std::size_t kMinBuffer = 64;
    std::vector<TEntity*> buffer_;
};

}  // namespace Ecs
