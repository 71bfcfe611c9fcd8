/*
 * Gives hero kits a target lookup limited to units in combat, and skin-effect ids read through a
 * table cached on the step context. The table is built on first demand and again when the context
 * holds another view-data object, so the lookups check its source before using it.
 */
#include "game/battle/kits/HeroKit.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/battle/kits/KitSupport.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

// The trigger must carry target info, which is read unchecked; a target entity that no longer
// exists gives null.
BattleEntity* HeroKit::TargetInCombat(const BattleEntity& trigger) const {
    BattleEntity* target = step_.Entity(trigger.battleTargetInfo().Eid);
    return target != nullptr && Logic().IsBtlUnitInCombat(target) ? target : nullptr;
}

const std::string* FindSkinEffect(const Systems::StepContext& step, const std::string& family, const std::string& viewID,
                                  const std::string& key) {
    if (step.kitViews == nullptr) return nullptr;
    // The source is compared by pointer, so view data edited in place would not cause a rebuild.
    if (step.skinEffects == nullptr || step.skinEffects->source() != step.kitViews.get()) {
        step.skinEffects = std::make_shared<SkinEffectTable>(step.kitViews);
    }
    return step.skinEffects->Find(family, viewID, key);
}

const std::vector<std::string>& PresentSkinEffects(const Systems::StepContext& step, const std::string& family,
                                                   const std::string& viewID, std::span<const char* const> keys) {
    // Static, so the reference returned without view data stays valid after the call.
    static const std::vector<std::string> none;
    if (step.kitViews == nullptr) return none;
    if (step.skinEffects == nullptr || step.skinEffects->source() != step.kitViews.get()) {
        step.skinEffects = std::make_shared<SkinEffectTable>(step.kitViews);
    }
    return step.skinEffects->Present(family, viewID, keys);
}

const std::vector<std::string>& ServedSkinEffects(const Systems::StepContext& step, const std::string& family,
                                                  const std::string& viewID, std::span<const char* const> keys,
                                                  SkinListOp op) {
    const Meta::IViewConstantService* constants = ViewConstantsOf(step);
    if (constants == nullptr) return PresentSkinEffects(step, family, viewID, keys);
    if (step.skinEffects == nullptr || step.skinEffects->source() != step.kitViews.get()) {
        step.skinEffects = std::make_shared<SkinEffectTable>(step.kitViews);
    }
    // The operation is wrapped in a lambda, so it runs only if the table calls it. The key list is
    // passed by address alone, without its length.
    return step.skinEffects->PresentAsked(family, viewID, keys.data(), [&] { return op(*constants, viewID); });
}

// A missing unit row and a missing entry both end in the same empty text, so callers need no null
// check.
const std::string& SkinEffectOf(const Systems::StepContext& step, const BattleEntity& unit, const std::string& key) {
    static const std::string none;
    const auto* gd = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
    if (gd == nullptr) return none;
    const std::string* id = FindSkinEffect(step, gd->family, gd->viewID, key);
    return id != nullptr ? *id : none;
}

}  // namespace Battle::Kits
