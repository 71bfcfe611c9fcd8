#include "game/battle/kits/HeroKit.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

BattleEntity* HeroKit::TargetInCombat(const BattleEntity& trigger) const {
    BattleEntity* target = step_.Entity(trigger.battleTargetInfo().Eid);
    return target != nullptr && Logic().IsBtlUnitInCombat(target) ? target : nullptr;
}

std::string SkinEffectOf(const Systems::StepContext& step, const BattleEntity& unit, const std::string& key) {
    const auto* gd = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
    if (gd == nullptr || step.kitViews == nullptr) return {};
    return step.kitViews->SkinEffectID(gd->family, gd->viewID, key).value_or(std::string());
}

}  // namespace Battle::Kits
