#pragma once
// Where the heroes' systems sit in a battle's step tree. Each list is in its fixed order; a
// system not built yet holds its place as a named empty slot.
#include <memory>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

struct NamedSystem {
    const char* name;
    std::unique_ptr<Ecs::ISystem> system;
};

/// The heroes' attack-state systems of the unit-state feature with their names, in their order
/// (25, with the ZIZUVADAZ Move state, the NKAHO plants' and the DOVI sub-unit's); the monsters'
/// and the generic `UnitCombatStateAttackSystem` follow them in the feature.
std::vector<NamedSystem> MakeAttackStateSystems(Systems::StepContext& step);

/// Adds the 25 hero kits to the active-skill feature, in their order.
void AddHeroKits(Feature& feature, Systems::StepContext& step);

/// ZURE's bounce of a landed shot: the last of the heroes' systems of the attack feature.
std::unique_ptr<Ecs::ISystem> MakeZureAttackBounceSystem(Systems::StepContext& step);

}  // namespace Battle::Kits
