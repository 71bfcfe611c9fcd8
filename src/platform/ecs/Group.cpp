#include "platform/ecs/Group.h"

#include "platform/ecs/Exceptions.h"

namespace Ecs {

void GroupBase::HandleEntitySilently(Entity* e) {
    if (Matches(*e)) {
        entities_.Insert(e);
    } else {
        entities_.Erase(e);
    }
}

Entity* GroupBase::SingleEntitySlow() const {
    const std::size_t n = entities_.size();
    if (n == 0) return nullptr;
    if (n > 1) throw GroupSingleEntityException(ToString(), n);
    return entities_.First();
}

}  // namespace Ecs
