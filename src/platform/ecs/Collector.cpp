#include "platform/ecs/Collector.h"

#include <algorithm>

namespace Ecs {

CollectorBase::CollectorBase(std::vector<Source> sources) {
    subscriptions_.reserve(sources.size());
    for (const Source& s : sources) subscriptions_.push_back(Subscription{s});
    Activate();
}

CollectorBase::~CollectorBase() { Deactivate(); }

void CollectorBase::Activate() {
    if (active_) return;
    active_ = true;
    for (Subscription& sub : subscriptions_) {
        GroupBase& g = *sub.source.group;
        const GroupEvent ev = sub.source.groupEvent;
        if (ev == GroupEvent::Added || ev == GroupEvent::AddedOrRemoved) {
            sub.added = g.OnEntityAdded.Add([this](GroupBase&, Entity* e, int, IComponent*) { Collect(e); });
            g.BlindUpdatedHandlers(+1);  // Collect reads the entity only
            sub.updated = g.OnEntityUpdated.Add(
                [this](GroupBase&, Entity* e, int, IComponent*, IComponent*) { Collect(e); });
        }
        if (ev == GroupEvent::Removed || ev == GroupEvent::AddedOrRemoved) {
            sub.removed = g.OnEntityRemoved.Add([this](GroupBase&, Entity* e, int, IComponent*) { Collect(e); });
        }
    }
}

void CollectorBase::Deactivate() {
    if (!active_) return;
    active_ = false;
    for (Subscription& sub : subscriptions_) {
        GroupBase& g = *sub.source.group;
        if (sub.added != 0) g.OnEntityAdded.Remove(sub.added);
        if (sub.updated != 0) {
            g.OnEntityUpdated.Remove(sub.updated);
            g.BlindUpdatedHandlers(-1);
        }
        if (sub.removed != 0) g.OnEntityRemoved.Remove(sub.removed);
        sub.added = sub.updated = sub.removed = 0;
    }
    ClearCollectedEntities();
}

// A collector's list and bitset reach their working size once and keep it, so each grows in
// steps large enough that a fight whose peaks creep up now and then does not allocate in
// every step that sets a new peak.
void CollectorBase::GrowHeld(std::size_t w) { held_.resize(std::max(w + 1, held_.size() * 2), 0); }

void CollectorBase::GrowCollected() { collected_.reserve(std::max<std::size_t>(collected_.capacity() * 2, 64)); }

void CollectorBase::ClearCollectedEntities() {
    // A release raises no event and may only hand the entity object back to its context, so
    // the list can be walked in place and keeps its storage for the next round. Every bit set
    // in the bitset is an entity of the list, so each word that holds one is emptied whole: a
    // plain store, where clearing bit by bit would wait on the last clear of the same word.
    for (Entity* e : collected_) {
        held_[e->objectIndex() >> 6] = 0;
        e->ReleaseCounted();
    }
    collected_.clear();
}

}  // namespace Ecs
