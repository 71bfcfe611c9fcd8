#include "platform/ecs/Collector.h"

#include <algorithm>
#include <cstring>

#include "platform/ecs/Context.h"

namespace Ecs {

CollectorBase::CollectorBase(std::vector<Source> sources) {
    subscriptions_.reserve(sources.size());
    for (const Source& s : sources) subscriptions_.push_back(Subscription{s});
    Activate();
}

CollectorBase::~CollectorBase() {
    Deactivate();
    Unlist();
}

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

void CollectorBase::GrowRetained() { retained_.reserve(std::max<std::size_t>(retained_.capacity() * 2, 16)); }

void CollectorBase::ListBy(ContextBase& context) {
    Unlist();
    context.ListHolder(this);
}

void CollectorBase::Unlist() {
    if (context_ != nullptr) context_->UnlistHolder(this);
}

void CollectorBase::RetainForeign(Entity* e) {
    e->RetainCounted();
    if (retained_.size() == retained_.capacity()) GrowRetained();
    retained_.push_back(e);
}

void CollectorBase::ClearCollectedEntities() {
    if (collected_.empty()) return;
    if (collected_.size() == 1 && retained_.empty()) {
        // The usual case between two steps of a system that reacts to one entity.
        held_[lowWord_] = 0;
        collected_.clear();
        return;
    }
    ClearMany();
}

void CollectorBase::ClearMany() {
    // Every bit set in the bitset is an entity of the list, and all of them lie in the words
    // from lowWord_ to highWord_: those are emptied whole, unless they are many more than the
    // entities, whose words are then emptied one by one.
    const std::size_t words = highWord_ - lowWord_ + 1;
    if (words <= 2) {
        held_[lowWord_] = 0;
        held_[highWord_] = 0;
    } else if (words <= 4 * collected_.size() + 8) {
        std::memset(held_.data() + lowWord_, 0, words * sizeof(std::uint64_t));
    } else {
        for (Entity* e : collected_) held_[e->objectIndex() >> 6] = 0;
    }
    // The entities retained by count let go in the order they were collected (a release may
    // hand an entity object back to its context for reuse, and objects are reused in the order
    // they come back). A release raises no event.
    if (retained_.size() == 1) {
        retained_.front()->ReleaseCounted();
    } else if (!retained_.empty()) {
        // The retained ones are those destroyed while held and those of another context.
        for (Entity* e : collected_) {
            if (!e->isEnabled() || &e->context() != context_) e->ReleaseCounted();
        }
    }
    retained_.clear();
    collected_.clear();
}

}  // namespace Ecs
