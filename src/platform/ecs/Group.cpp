#include "platform/ecs/Group.h"

#include "platform/ecs/Exceptions.h"

namespace Ecs {

void GroupBase::HandleEntity(Entity* e, int index, IComponent* component) {
    if (matcher_.Matches(*e)) {
        if (entities_.Insert(e)) OnEntityAdded(*this, e, index, component);
    } else {
        if (entities_.Erase(e)) OnEntityRemoved(*this, e, index, component);
    }
}

void GroupBase::HandleEntitySilently(Entity* e) {
    if (matcher_.Matches(*e)) {
        entities_.Insert(e);
    } else {
        entities_.Erase(e);
    }
}

void GroupBase::UpdateEntity(Entity* e, int index, IComponent* previous, IComponent* next) {
    if (entities_.Contains(e)) OnEntityUpdated(*this, e, index, previous, next);
}

Entity* GroupBase::SingleEntityBase() const {
    const std::size_t n = entities_.size();
    if (n == 0) return nullptr;
    if (n > 1) throw GroupSingleEntityException(ToString(), n);
    return entities_.First();
}

}  // namespace Ecs
