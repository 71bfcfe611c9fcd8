#include "game/battle/kits/HeroKit.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/battle/kits/KitSupport.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

void HeroKit::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    ActiveSkillSystemBase::ExecuteEntities(triggers);
    for (BattleEntity* trigger : triggers) {
        if (!trigger->isBattleDestroyed()) continue;  // still waiting for its pause
        BattleEntity* owner = step_.Entity(trigger->battleActiveSkillTriggered().OwnerEID);
        if (!IsOwnerValid(owner)) continue;  // the skill is spent without effect
        // The owner's current skill has no row of this kit's category: a data fault that stops
        // the battle like any other, never a skill that silently does nothing.
        if (!Fire(*trigger, *owner, CurrentSkillRow(_gdSkillDic, *owner))) return;
    }
}

LogicService& HeroKit::Logic() const { return step_.Logic(); }

Meta::IRandomService& HeroKit::Random() const { return *step_.random; }

BattleEntity* HeroKit::TargetInCombat(const BattleEntity& trigger) const {
    BattleEntity* target = step_.Entity(trigger.battleTargetInfo().Eid);
    return target != nullptr && Logic().IsBtlUnitInCombat(target) ? target : nullptr;
}

std::string SkinEffectOf(const Systems::StepContext& step, const BattleEntity& unit, const std::string& key) {
    const auto* gd = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
    if (gd == nullptr || step.kitViews == nullptr) return {};
    return step.kitViews->SkinEffectID(gd->family, gd->viewID, key).value_or(std::string());
}

std::string HeroKit::SkinEffect(const BattleEntity& owner, const std::string& key) const {
    return SkinEffectOf(step_, owner, key);
}

std::int32_t HeroKit::SharedPick(std::int32_t count) const {
    if (count <= 1 || !step_.sharedInt) return 0;
    return step_.sharedInt(0, count);
}

std::int32_t HeroKit::AttackGroup(const BattleEntity& owner, AttackSuspendFlag flags) const {
    return Logic().CreateAttackGroupEntity(owner.id().Value, flags)->id().Value;
}

}  // namespace Battle::Kits
