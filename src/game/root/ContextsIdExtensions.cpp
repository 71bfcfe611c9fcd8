#include "game/root/ContextsIdExtensions.h"

#include <typeinfo>

#include "contexts/SharedComponents.h"
#include "game/root/Contexts.h"

namespace {

// The index of the id component in the context, or -1.
int IdIndexOf(const Ecs::ContextBase& context) {
    const std::vector<const std::type_info*>* types = context.contextInfo().componentTypes;
    if (types == nullptr) return -1;
    for (std::size_t i = 0; i < types->size(); ++i) {
        if ((*types)[i] != nullptr && *(*types)[i] == typeid(IdComponent)) return static_cast<int>(i);
    }
    return -1;
}

// What the entity's ReplaceId does, found by the component's index rather than by a cast of
// the entity to its id interface (which would be paid on every entity made): a new entity
// lacks the id, so the replace adds a record.
void GiveId(Ecs::Entity* entity, int index) {
    if (entity->HasComponent(index)) {
        // A handler before this one gave it an id: replace it as the entity's accessor does.
        if (auto* idEntity = dynamic_cast<IIdEntity*>(entity)) idEntity->ReplaceId(entity->creationIndex());
        return;
    }
    auto* record = entity->CreateComponent<IdComponent>(index);
    record->Value = entity->creationIndex();
    entity->ReplaceComponent(index, record);
}

}  // namespace

void ContextsIdExtensions::SubscribeId(Contexts& contexts) {
    for (Ecs::ContextBase* context : contexts.allContexts()) SubscribeId(*context);
}

void ContextsIdExtensions::SubscribeId(Ecs::ContextBase& context) {
    const int index = IdIndexOf(context);
    if (index < 0) return;
    context.OnEntityCreated.Add([index](Ecs::ContextBase&, Ecs::Entity* entity) { GiveId(entity, index); });
}

void ContextsIdExtensions::AddId(Ecs::ContextBase& context, Ecs::Entity* entity) {
    const int index = IdIndexOf(context);
    if (index >= 0) GiveId(entity, index);
}
