#pragma once
// Automatic entity ids: every entity that a Battle, Meta or World context creates gets its
// creation index as id, inside its creation, before the creating code sees it.
#include "platform/ecs/Context.h"
#include "platform/ecs/Entity.h"

class Contexts;

struct ContextsIdExtensions {
    // Every context of allContexts, in that order.
    static void SubscribeId(Contexts& contexts);
    // Subscribes AddId to the context's entity-created event when the context has the id
    // component; otherwise nothing.
    static void SubscribeId(Ecs::ContextBase& context);
    static void AddId(Ecs::ContextBase& context, Ecs::Entity* entity);
};
