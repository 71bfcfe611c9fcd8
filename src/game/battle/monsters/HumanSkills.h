#pragma once
// The human enemies' skills (the HUMAN_G, HUMAN_L, HUMAN_M and HUMAN_S lines): each is a row of
// one table over the shared skill patterns, except the dashing HUMAN_L_018 and the dust-cloud
// HUMAN_M_NEW_005, which are members of the shared bases (MonsterBases.h).
#include <string_view>
#include <vector>

#include "game/battle/monsters/MonsterPatterns.h"

namespace Battle::Monsters {

/// The human members' rows, one per unit kind.
const std::vector<PatternRow>& HumanSkillRows();

/// The member of the registration name ("ActiveSkillSystem_HUMAN_L_014", ...).
std::unique_ptr<Ecs::ISystem> MakeHumanSkill(Systems::StepContext& step, std::string_view name);

}  // namespace Battle::Monsters
