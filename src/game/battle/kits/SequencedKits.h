#pragma once
// The skill systems of the D9, DOVI, ZIZUVADAZ and NKAHO kits by hero name, for the kit list of
// the active-skill feature.
#include <memory>
#include <string_view>

#include "game/battle/systems/StepContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

/// The active-skill system of one of these heroes; none for any other name.
std::unique_ptr<Ecs::ISystem> MakeSequencedHeroSkill(Systems::StepContext& step, std::string_view hero);

}  // namespace Battle::Kits
