#pragma once
// The giant, bird and event bosses: BIG_BIRD, INCIDENT_GOLD, LEVIATHAN_5, GIANT_3, GIANT_8,
// HADES_1, CLAY_DOLL_4_EVOL, GIANT_4 and BIG_BIRD_1, each one member over the cast frame.
#include <array>
#include <memory>
#include <string_view>

#include "game/battle/monsters/CastFrame.h"

namespace Battle::Monsters {

/// CLAY_DOLL_4_EVOL's flurry: eight hits 4 frames apart.
inline constexpr std::array<float, 8> CLAY_DOLL_ATK_DELAYS = {0.0f,        0.13333334f, 0.26666668f, 0.4f,
                                                              0.53333336f, 0.6666667f,  0.8f,        0.93333334f};

#define ZR_EVENT_BOSS_SKILLS(X) \
    X(BIG_BIRD) X(INCIDENT_GOLD) X(LEVIATHAN_5) X(GIANT_3) X(GIANT_8) X(HADES_1) X(CLAY_DOLL_4_EVOL) X(GIANT_4) X(BIG_BIRD_1)
#define ZR_DECLARE_MAKE(name) std::unique_ptr<Ecs::ISystem> Make_##name(Systems::StepContext& step, std::string_view name = {});
ZR_EVENT_BOSS_SKILLS(ZR_DECLARE_MAKE)
#undef ZR_DECLARE_MAKE

}  // namespace Battle::Monsters
