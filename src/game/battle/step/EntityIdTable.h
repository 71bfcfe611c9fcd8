#pragma once
// The entities of a battle by id, for the step's look-ups (followers, auras, targets: many per
// step): the context's "Id" index. Ids are creation numbers from 0 up, which that index keeps
// in a table by value (Ecs::DenseKeyTable): StepContext::Entity reads it inline, with no hash.
#include <cstdint>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "platform/ecs/EntityIndex.h"

namespace Battle::Systems {

struct EntityIdTable {
    using Index = Ecs::PrimaryEntityIndex<BattleEntity, std::int32_t>;

    // The context's "Id" index (a context keeps its indices for its life).
    static const Index& Of(BattleContext& battle) { return static_cast<const Index&>(battle.GetEntityIndex("Id")); }
};

}  // namespace Battle::Systems
