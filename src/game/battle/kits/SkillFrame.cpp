/*
 * Turns the triggers consumed by the base system into calls of Act, checking owner, guard and row
 * on the way, and gives the derived skills their shared helpers. The base call has to come first,
 * since it is what marks a trigger as destroyed, and that mark is how the loop tells consumed
 * triggers from waiting ones.
 */
#include "game/battle/kits/SkillFrame.h"

#include "game/battle/LogicService.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitSupport.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Kits {

void SkillFrame::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    ActiveSkillSystemBase::ExecuteEntities(triggers);
    for (BattleEntity* trigger : triggers) {
        if (!trigger->isBattleDestroyed()) continue;  // still waiting for its pause
        BattleEntity* owner = step_.Entity(trigger->battleActiveSkillTriggered().OwnerEID);
        if (owner == nullptr) continue;  // spent without effect
        BattleEntity* target = trigger->hasBattleTargetInfo() ? step_.Entity(trigger->battleTargetInfo().Eid) : nullptr;
        // Each test is skipped only for the opposite guard, so Both runs the two of them. Under
        // Owner the target is not tested and Act may receive a null one.
        if (skillGuard_ != SkillGuard::Target && !IsOwnerValid(owner)) continue;
        if (skillGuard_ != SkillGuard::Owner && !Logic().IsBtlUnitInCombat(target)) continue;
        // The row is looked up only after the guards, so a trigger that fails them cannot raise a
        // missing-row fault. If the first of three consumed triggers answers false, the other two
        // never reach Act.
        if (!Act(SkillCast{*trigger, *owner, target, CurrentSkillRow(_gdSkillDic, *owner)})) return;
    }
}

LogicService& SkillFrame::Logic() const { return step_.Logic(); }

Meta::IRandomService& SkillFrame::Random() const { return BattleRandom(step_); }

const std::string& SkillFrame::SkinEffect(const BattleEntity& owner, const std::string& key) const {
    return SkinEffectOf(step_, owner, key);
}

std::int32_t SkillFrame::AttackGroup(const BattleEntity& owner, AttackSuspendFlag flags) const {
    // Every call creates another group entity. Hits meant to belong together must share one
    // returned id.
    return Logic().CreateAttackGroupEntity(owner.id().Value, flags)->id().Value;
}

std::int32_t SkillFrame::SharedPick(std::int32_t count) const {
    // With one choice or none, or without a shared generator, the answer is 0 and nothing is
    // drawn.
    if (count <= 1 || !step_.sharedInt) return 0;
    return step_.sharedInt(0, count);
}

const std::vector<BattleEntity*>& SkillFrame::OppTeamCandidates(const BattleEntity& owner) {
    return Logic().GetTargetCandidateUnitsForOppTeam(owner.battleTeam().Value, candidates_);
}

}  // namespace Battle::Kits
