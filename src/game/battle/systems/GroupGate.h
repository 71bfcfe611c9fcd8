#pragma once
// Systems that have nothing to do while some groups are empty (a kit's timer without a timer on
// the field, a family's attack state without a unit of the family): their tree skips them then.
// The gate keeps its system running every step while any of its groups has a member, and wakes
// it when a group gains its first member, so the system runs in every step it ran in before
// that had a member to serve; the steps it now misses are those in which it returned at once.
#include <initializer_list>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

namespace Battle::Systems {

class GroupGate final : public Ecs::CollectorBase {
public:
    explicit GroupGate(std::initializer_list<Ecs::GroupBase*> groups) : CollectorBase({}) {
        watched_.reserve(groups.size());
        for (Ecs::GroupBase* g : groups) {
            Watch w{g, 0, 0};
            w.added = g->OnEntityAdded.Add([this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { Refresh(); });
            w.removed = g->OnEntityRemoved.Add([this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { Refresh(); });
            watched_.push_back(w);
        }
        Refresh();
    }
    ~GroupGate() override {
        for (const Watch& w : watched_) {
            w.group->OnEntityAdded.Remove(w.added);
            w.group->OnEntityRemoved.Remove(w.removed);
        }
    }

private:
    struct Watch {
        Ecs::GroupBase* group;
        Ecs::HandlerToken added;
        Ecs::HandlerToken removed;
    };

    void Refresh() {
        bool any = false;
        for (const Watch& w : watched_) any = any || w.group->count() != 0;
        if (any == open_) return;
        open_ = any;
        KeepAwake(any);
    }

    std::vector<Watch> watched_;
    bool open_ = false;
};

/// An execute system gated by groups (see above). It has no collector of its own, so switching
/// the tree's reactive systems on or off leaves it as it is.
class GatedSystem : public Ecs::IReactiveSystem {
public:
    Ecs::CollectorBase* trigger() override { return &gate_; }
    void Activate() override {}
    void Deactivate() override {}
    void Clear() override {}

protected:
    explicit GatedSystem(std::initializer_list<Ecs::GroupBase*> groups) : gate_(groups) {}
    explicit GatedSystem(Ecs::GroupBase& group) : gate_({&group}) {}

private:
    GroupGate gate_;
};

}  // namespace Battle::Systems
