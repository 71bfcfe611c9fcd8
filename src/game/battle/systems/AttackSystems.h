#pragma once
// Attack resolution: missile firing and flight, the result systems that turn a landed attack
// into hits, the cancel check and the end of attack groups, in one fixed order. A hit is
// always: dodge roll, then a protector may take it, then the shield state is read and the hit
// is resolved (its damage requests are applied later in the step by the damage consumer).
// Attacks that carry an attack-action id resolve through the attack-action pipeline; the
// others through the per-kind systems.
#include "game/contexts/Feature.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Systems {

class AttackSystems final : public Feature {
public:
    explicit AttackSystems(StepContext& step);
};

}  // namespace Battle::Systems
