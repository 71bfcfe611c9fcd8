#pragma once
// The golems' and small monsters' skills over the cast frame: GOLEM_3_EVOL's two splashes,
// GOLEM_4_EVOL's self buff, JACK_O_LANTERN_4's lobbed missile, DICE_2's cooldown-reset splash
// and the no-damage strikes of WILL_O_WISP_7, MANDRAGORA_7 and BOOK_003.
#include <memory>

#include "game/battle/monsters/CastFrame.h"

namespace Battle::Monsters {

#define ZR_GOLEM_SMALL_SKILLS(X) \
    X(GOLEM_3_EVOL) X(GOLEM_4_EVOL) X(JACK_O_LANTERN_4) X(DICE_2) X(WILL_O_WISP_7) X(MANDRAGORA_7) X(BOOK_003)
#define ZR_DECLARE_MAKE(name) std::unique_ptr<Ecs::ISystem> Make_##name(Systems::StepContext& step);
ZR_GOLEM_SMALL_SKILLS(ZR_DECLARE_MAKE)
#undef ZR_DECLARE_MAKE

}  // namespace Battle::Monsters
