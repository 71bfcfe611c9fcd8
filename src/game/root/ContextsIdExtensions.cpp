#include "game/root/ContextsIdExtensions.h"

#include "contexts/SharedComponents.h"
#include "game/root/Contexts.h"

void ContextsIdExtensions::SubscribeId(Contexts& contexts) {
    for (Ecs::ContextBase* context : contexts.allContexts()) SubscribeId(*context);
}

void ContextsIdExtensions::SubscribeId(Ecs::ContextBase& context) {
    if (!context.HasComponentType(typeid(IdComponent))) return;
    context.OnEntityCreated.Add([](Ecs::ContextBase& c, Ecs::Entity* entity) { AddId(c, entity); });
}

void ContextsIdExtensions::AddId(Ecs::ContextBase&, Ecs::Entity* entity) {
    if (auto* idEntity = dynamic_cast<IIdEntity*>(entity)) idEntity->ReplaceId(entity->creationIndex());
}
