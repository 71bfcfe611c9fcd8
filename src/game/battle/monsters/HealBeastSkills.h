#pragma once
// The monster healers (one ally, or several, of the lowest HP rate) and the beast monsters'
// skills, each a member over the cast frame; most beasts are rows of a shared cast.
#include <memory>
#include <string_view>
#include <vector>

#include "game/battle/monsters/CastFrame.h"

namespace Battle::Monsters {

inline constexpr float GOBLIN_15_DISH_Y_VAR = 0.3f;

/// The allies a healer heals: the `count` candidates of the lowest HP rate, lowest first,
/// ties kept in the candidates' order.
std::vector<BattleEntity*> LowestHPRate(const LogicService& logic, std::vector<BattleEntity*> candidates, std::size_t count);

#define ZR_HEAL_BEAST_SKILLS(X)                                                                                       \
    X(MONSTER_HEAL) X(MONSTER_HEAL_MULTI) X(GOBLIN_14) X(GOBLIN_15) X(GOBLIN_16) X(ORC_11) X(ORC_12) X(WOLF_8)      \
        X(ZOMBIE_11) X(ZOMBIE_12) X(SKELETON_12) X(SKELETON_13) X(SLIME_12) X(SLIME_13) X(SLIME_15)
#define ZR_DECLARE_MAKE(name) std::unique_ptr<Ecs::ISystem> Make_##name(Systems::StepContext& step, std::string_view name = {});
ZR_HEAL_BEAST_SKILLS(ZR_DECLARE_MAKE)
#undef ZR_DECLARE_MAKE

}  // namespace Battle::Monsters
