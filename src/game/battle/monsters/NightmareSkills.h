#pragma once
// The twelve nightmare units' skills, each a member over the cast frame; most are rows of a
// shared cast (splash, line, strike, areal effect, barrage) with the unit's numbers.
#include <array>
#include <memory>
#include <string_view>

#include "game/battle/monsters/CastFrame.h"

namespace Battle::Monsters {

inline constexpr float NM_ALIETTE_NONTARGET_TIME = 1.1666666f;
inline constexpr float NM_ALIETTE_HIT_DELAY = 0.16666667f;
inline constexpr int NM_LUKE_SKILL_TRIGGER_FRAME = 19;
inline constexpr std::array<int, 9> NM_LUKE_SKILL_ATK_FRAMES = {22, 27, 32, 37, 42, 47, 52, 57, 62};

#define ZR_NIGHTMARE_SKILLS(X)                                                                                        \
    X(NM_SHALE) X(NM_ANDREW) X(NM_SIENA) X(NM_LUKE) X(NM_RAFFY) X(NM_CHIARA) X(NM_HARVEY) X(NM_ALIETTE) X(NM_HARRY) \
        X(NM_NOEMI) X(NM_FLAVIA) X(NM_JORGE)
#define ZR_DECLARE_MAKE(name) std::unique_ptr<Ecs::ISystem> Make_##name(Systems::StepContext& step, std::string_view name = {});
ZR_NIGHTMARE_SKILLS(ZR_DECLARE_MAKE)
#undef ZR_DECLARE_MAKE

}  // namespace Battle::Monsters
