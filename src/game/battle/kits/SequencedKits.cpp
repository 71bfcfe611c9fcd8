/*
 * Maps a hero name to a newly built active-skill system for the kits that have their own source
 * files.
 */
#include "game/battle/kits/SequencedKits.h"

#include "game/battle/kits/D9Kit.h"
#include "game/battle/kits/DOVIKit.h"
#include "game/battle/kits/NKAHOKit.h"
#include "game/battle/kits/ZIZUVADAZKit.h"

namespace Battle::Kits {

// Names are compared exactly, case included. Each match builds a new system owned by the caller,
// who must check for null before using the result.
std::unique_ptr<Ecs::ISystem> MakeSequencedHeroSkill(Systems::StepContext& step, std::string_view hero) {
    if (hero == "D9") return std::make_unique<ActiveSkillSystem_D9>(step);
    if (hero == "ZIZUVADAZ") return std::make_unique<ActiveSkillSystem_ZIZUVADAZ>(step);
    if (hero == "NKAHO") return std::make_unique<ActiveSkillSystem_NKAHO>(step);
    if (hero == "DOVI") return std::make_unique<ActiveSkillSystem_DOVI>(step);
    return nullptr;
}

}  // namespace Battle::Kits
