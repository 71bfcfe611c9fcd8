#pragma once
// The event system of a component event: a reactive system that hands each changed entity
// to the listeners registered for the event. One template serves every event; a context's
// generated code names one instance per event and a delivery function that calls the
// listener with the entity and the component's fields.
//
// Kinds (entity `e` whose component changed):
//   Self         collects add or replace; runs on `e` that has the component and its
//                listener component; calls each listener of `e`.
//   SelfRemoved  collects removal; runs on `e` that lacks the component and has the listener
//                component; calls each listener of `e`.
//   Any          collects add or replace; runs on `e` that has the component; calls each
//                listener of every entity that carries the listener component.
//   AnyRemoved   collects removal; runs on `e` that lacks the component; likewise.
// Listeners are called from copies of the lists (and of the listener entities), so a
// callback may register or unregister listeners; the change counts from the next pass. An
// entity that an earlier callback changed so that it no longer passes the filter (or a
// listener entity that lost its listener component) is skipped rather than read. The
// component's record is read once per entity, before its first listener is called, and is
// held for the delivery (DeliveryHold): a listener that replaces or removes the component
// leaves every later listener reading the values the event was raised with.
#include <type_traits>
#include <vector>

#include "platform/ecs/DeliveryHold.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Systems.h"

namespace Ecs {

enum class EventKind { Self, SelfRemoved, Any, AnyRemoved };

// TContext: the context class; TListenerComponent: the listener component, whose `value` is
// the list of listeners; kComponent / kListener: the component indices; kTrigger /
// kListeners: the cached matchers of the two components (`const Matcher& (*)()`);
// kDeliver: `void (*)(Listener*, Entity*, const IComponent* record)` (record null for the
// removed kinds).
template <class TContext, class TListenerComponent, EventKind kKind, int kComponent, int kListener, auto kTrigger,
          auto kListeners, auto kDeliver>
class EventSystem final : public ReactiveSystem<typename TContext::EntityType> {
public:
    using Entity = typename TContext::EntityType;
    using Listener = std::remove_pointer_t<typename decltype(TListenerComponent::value)::value_type>;

    static constexpr bool kRemoved = kKind == EventKind::SelfRemoved || kKind == EventKind::AnyRemoved;
    static constexpr bool kAny = kKind == EventKind::Any || kKind == EventKind::AnyRemoved;

    explicit EventSystem(TContext& context)
        : ReactiveSystem<Entity>(context.CreateCollector({kRemoved ? kTrigger().Removed() : kTrigger().Added()})),
          listeners_(kAny ? &context.GetGroup(kListeners()) : nullptr) {}

protected:
    bool Filter(Entity* entity) override {
        if (entity->HasComponent(kComponent) == kRemoved) return false;
        return kAny || entity->HasComponent(kListener);
    }

    void ExecuteEntities(std::vector<Entity*>& entities) override {
        for (Entity* e : entities) {
            if (!Filter(e)) continue;  // an earlier callback may have changed it
            IComponent* record = kRemoved ? nullptr : e->GetComponent(kComponent);
            const DeliveryHold hold(record);
            if constexpr (kAny) {
                listeners_->GetEntities(entityBuffer_);
                for (Entity* listenerEntity : entityBuffer_) {
                    if (!listenerEntity->HasComponent(kListener)) continue;
                    CopyListeners(listenerEntity);
                    for (Listener* listener : listenerBuffer_) kDeliver(listener, e, record);
                }
            } else {
                CopyListeners(e);
                for (Listener* listener : listenerBuffer_) kDeliver(listener, e, record);
            }
        }
    }

private:
    void CopyListeners(Entity* holder) {
        const auto& list = static_cast<const TListenerComponent*>(holder->GetComponent(kListener))->value;
        listenerBuffer_.assign(list.begin(), list.end());
    }

    Group<Entity>* listeners_;
    std::vector<Entity*> entityBuffer_;
    std::vector<Listener*> listenerBuffer_;
};

}  // namespace Ecs
