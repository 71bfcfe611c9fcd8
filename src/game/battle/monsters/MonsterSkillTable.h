#pragma once
// Where the monsters', bosses' and nightmare units' skill systems sit in the active-skill
// feature: after the 25 hero kits, in their fixed order, the empty skill last. A system not built yet holds its place
// as a named empty slot.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle::Monsters {

/// Adds the 78 monster, boss and nightmare skill systems to the active-skill feature, in order.
void AddMonsterSkills(Feature& feature, Systems::StepContext& step);

/// The system of the registration name, built; none for a name without a built system.
std::unique_ptr<Ecs::ISystem> MakeMonsterSkill(Systems::StepContext& step, std::string_view name);

/// The names of those systems, in the same order.
std::vector<std::string> MonsterSkillNames();

}  // namespace Battle::Monsters
