/*
 * Drives CARTER's attack, his skill and the end of its effect. The attack system sends out two
 * waves, while Fire lays out all pulses of a skill at once with rising waits and sets a timer on
 * the owner. The duration system lowers that timer step by step, and the finish system reacts once
 * it is no longer above 0. Two further reactive systems take his effects back on death and on
 * retreat.
 */
#include "game/battle/kits/CARTERKit.h"

#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/SmallKits.h"

namespace Battle::Kits {

namespace {
}

void CARTERCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity&) {
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    // The reach of both waves comes from valueB of the unit's current action.
    const float distance = ActionValueOf(step_, unitE).valueB;
    // The waves are never suspended: they run on whatever happens to CARTER or his target.
    const std::int32_t group = AttackGroup(unitE, AttackSuspendFlag::None);
    // Both waves carry the same attack group and differ just in the sign of their speed.
    for (const float speed : WAVE_SPEEDS) {
        BattleEntity* wave = Logic().CreatePenetrationAttackEntity(unitE, group, unitE.position().Value, speed, distance,
                                                                   PreAtkDelay(unitE), 1, true);
        ReplaceUnitHitEffect(*wave, {"damage_001", "damage_002"}, {"damage_critical"}, UnitHitEffectType::BoundingBox);
        wave->isBattleNormalAttack(true);
        wave->isBattleMainAttack(true);
    }
    ProcessHitSearchAI(unitE);
}

bool ActiveSkillSystem_CARTER::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    // The pulse count is cut to a whole number, so 3.9 gives 3. With n = 5 and a valueC of 300
    // each pulse heals with a bonus of 300 / 5 / 100 = 0.6, and the timer is set to 4 * 0.6 = 2.4,
    // the wait of the last pulse. With n = 0 no pulse is made and the timer starts at -0.6, which
    // the finish system accepts as over.
    const std::int32_t n = Math::TruncToInt(row.valueA);
    const float radius = row.valueB;
    // The total heal is shared out over the pulses (none when there are none).
    const float healBonus = n > 0 ? row.valueC / static_cast<float>(n) / 100.0f : 0.0f;
    // Replaced, not added: a second skill while the previous effect still runs (a cooldown
    // reset can bring one) restarts the effect's time.
    owner.ReplaceBattleUnitCARTERTimerSkillHealEffectDuration(static_cast<float>(n - 1) * HEAL_INTERVAL);
    // One group serves all pulses of this skill, and unlike the waves' group it is created with a
    // suspend flag for the attacker.
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    // Read once, so the pulses share the centre where he stood when firing, even if he walks on.
    const Vector2 at = owner.position().Value;
    for (std::int32_t i = 0; i < n; ++i) {
        const float wait = static_cast<float>(i) * HEAL_INTERVAL;
        // Each round makes an ally and an enemy effect with the same wait and radius; the heal
        // bonus goes to the ally one alone.
        BattleEntity* ally = Logic().CreateArealEffectByPos(owner, group, at, GameEnums::EffectTarget::ALLY, radius, wait, true);
        ally->isBattleHeal(true);
        ally->AddBattleActiveSkillBonus(healBonus);
        Logic().AddAttackAction(*ally, row.attackActionA);
        BattleEntity* enemy = Logic().CreateArealEffectByPos(owner, group, at, GameEnums::EffectTarget::ENEMY, radius, wait, true);
        Logic().AddAttackAction(*enemy, row.attackActionB);
    }
    return true;
}

TimerCARTERSkillEffectDurationSystem::TimerCARTERSkillEffectDurationSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitCARTERTimerSkillHealEffectDuration())) {}

void TimerCARTERSkillEffectDurationSystem::Execute() {
    if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
    const float delta = step_.Delta();
    for (BattleEntity* e : group_->GetEntities(buffer_)) {
        const float value = e->battleUnitCARTERTimerSkillHealEffectDuration().Value;
        // The value is replaced and not written in place, so that the change reaches the collector
        // of the finish system. A timer at or below 0 is left alone for that system to remove.
        if (value > 0.0f) e->ReplaceBattleUnitCARTERTimerSkillHealEffectDuration(value - delta);
    }
}

CARTERRemoveEffectsByDeadSystem::CARTERRemoveEffectsByDeadSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitStateDead())),
      step_(step) {}

// The state is checked again because the entity was collected earlier and may have been disabled
// or changed since.
bool CARTERRemoveEffectsByDeadSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleUnitStateDead() && e->isBattleUnitFamilyCARTER();
}

void CARTERRemoveEffectsByDeadSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* carter : units) step_.Logic().RemoveCARTEREffects(*carter);
}

CARTERRemoveEffectsByRetreatSystem::CARTERRemoveEffectsByRetreatSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitStateRetreat())),
      step_(step) {}

// Same check as for death, on the retreat flag, so a CARTER who leaves alive gives up his effects
// too.
bool CARTERRemoveEffectsByRetreatSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleUnitStateRetreat() && e->isBattleUnitFamilyCARTER();
}

void CARTERRemoveEffectsByRetreatSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* carter : units) step_.Logic().RemoveCARTEREffects(*carter);
}

CARTERSkillEffectFinishSystem::CARTERSkillEffectFinishSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(
          step.battle->CreateCollector(BattleMatcher::BattleUnitCARTERTimerSkillHealEffectDuration())) {}

// The collector watches the timer component, so running timers arrive here as well and are turned
// away. A skill fired again before this check puts the value back above 0, and the effect goes on.
bool CARTERSkillEffectFinishSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->hasBattleUnitCARTERTimerSkillHealEffectDuration() &&
           e->battleUnitCARTERTimerSkillHealEffectDuration().Value <= 0.0f;
}

void CARTERSkillEffectFinishSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* carter : units) {
        // Taking the timer off also takes the unit out of the countdown group, so the finish
        // command is sent once for each run of the effect.
        carter->RemoveBattleUnitCARTERTimerSkillHealEffectDuration();
        carter->ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::CARTER_SkillEffectFinish);
    }
}

}  // namespace Battle::Kits
