/*
 * Runs the attack state of combat units: on each step a unit leaves the state, waits, uses its
 * skill or makes a normal attack. ProcessUnits walks a copy of a group and Process takes the first
 * case that applies, with the skill tested before the normal attack. Derived systems supply
 * ProcessNormalAttack; the generic one at the end chooses a melee or projectile attack from the
 * unit's art data. Delays, cooltime and aggro are kept on the unit entity, so what one step writes
 * there decides what later steps do.
 */
#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"

#include <stdexcept>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/GameConsts.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/combat/UnitCombatStates.h"

namespace Battle::Combat {

using GameEnums::TeamType;
using GameEnums::UnitCombatState;
using GameEnums::UnitSkillSelectType;

UnitCombatStateAttackSystemBase::UnitCombatStateAttackSystemBase(Systems::StepContext& step)
    : step_(step),
      units_(&step.battle->GetGroup(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateAttack()}))) {}

void UnitCombatStateAttackSystemBase::ProcessUnits(Ecs::Group<BattleEntity>& served) {
    if (step_.ReadyToDeactivate()) return;
    // Process can move a unit out of the attack state, which changes the group, so the loop runs
    // over a copy.
    served.GetEntities(copy_);
    for (BattleEntity* e : copy_) {
        // Tested again for each unit, since handling an earlier one may have disabled a later one
        // or changed its state.
        if (e->isEnabled() && e->isBattleUnitCombatStateAttack()) Process(*e);
    }
    copy_.clear();
}

// Narrows the attacking units to those the given matcher accepts. The group belongs to the battle
// context, so the caller must not delete it.
Ecs::Group<BattleEntity>* UnitCombatStateAttackSystemBase::AttackingUnits(const Ecs::Matcher& served) const {
    return &step_.battle->GetGroup(
        Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateAttack(), &served}));
}

// The order of the tests is the rule set: crowd control first, then the skill delay, the skill,
// the attack delay, the target and at last the normal attack. Moving a test changes which action
// wins.
void UnitCombatStateAttackSystemBase::Process(BattleEntity& unitE) {
    LogicService& logic = Logic();
    if (!logic.IsBtlUnitInCombat(&unitE)) return;
    // Tested before fear and charm, so a unit that is both disabled and feared goes to Disabled.
    if (logic.IsBtlUnitDisabled(unitE)) {
        TransitTo(unitE, UnitCombatState::Disabled);
        return;
    }
    if (logic.IsBtlUnitCCFear(unitE) || logic.IsBtlUnitCCCharm(unitE)) {
        TransitTo(unitE, UnitCombatState::Move);
        return;
    }
    // A running skill delay holds back both the next skill and the normal attack, but not the
    // crowd control transitions above.
    if (unitE.battleTimerUnitSkillDelay().Value > 0.0f) return;
    // Stands before the attack delay test, so a triggered skill need not wait for the next normal
    // attack.
    if (logic.IsActiveSkillTriggered(unitE)) {
        ProcessSkillTriggerLogic(unitE);
        return;
    }
    if (unitE.battleTimerUnitAtkDelay().Value > 0.0f) return;
    // The lock is tested first, so the aggro id is read only for a unit that has a locked target.
    if (!unitE.isBattleUnitAggroLocked() || !logic.IsTargetInRange(unitE, unitE.battleUnitAggroEid().Value)) {
        TransitToBattleMoveState(unitE);
        return;
    }
    BattleEntity* target = step_.Entity(unitE.battleUnitAggroEid().Value);
    // The delay is at or below zero here. Adding what is left to the new delay carries an
    // overshoot over: -0.02 with an atkDelay_s of 1.0 gives 0.98, which keeps the attack rate from
    // drifting with the step length.
    const float remaining = unitE.hasBattleTimerUnitAtkDelay() ? unitE.battleTimerUnitAtkDelay().Value : 0.0f;
    const auto* gd = unitE.battleGDUnit().GDUnit;
    // Tutorial events: once per unit, for the two tutorial heroes in their zones.
    if (step_.manager->hasBtlMgrWave()) {
        const std::int32_t zone = step_.manager->btlMgrWave().Zone;
        if (zone == 2 && unitE.isBattleUnitFamilyYOUNG() && !unitE.hasBattleUnitTutoEventProcessed() &&
            gd->ActiveSkillAvail() && unitE.hasBattleActiveSkillCooltime() && unitE.battleActiveSkillCooltime().Value <= 5.0f) {
            unitE.AddBattleUnitTutoEventProcessed(1);
            step_.manager->CreateEntity()->AddBtlMgrEventTuto1Unit(unitE.id().Value, 3);
        }
        if (zone == 1 && unitE.isBattleUnitFamilyREDEDED() && !unitE.hasBattleUnitTutoEventProcessed()) {
            unitE.AddBattleUnitTutoEventProcessed(1);
            step_.manager->CreateEntity()->AddBtlMgrEventTuto1Unit(unitE.id().Value, 1);
        }
    }
    // Comes after the tutorial events, so a unit barred from normal attacks can still raise them.
    // The attack delay stays as it is, and the next step tries again.
    if (logic.IsBtlUnitNormalAttackForbidden(unitE)) return;
    ProcessNormalAttack(unitE, *target);
    unitE.ReplaceBattleTimerUnitAtkDelay(remaining + gd->atkDelay_s);
    ProcessTimeSearchAI(unitE);
    ChangeNormalAndSkillState(unitE, false);
}

// Uses the skill on the locked target, or moves closer first. When the target is missing or out of
// range, neither the skill delay nor the cooltime is touched, so the skill is not spent.
void UnitCombatStateAttackSystemBase::ProcessSkillTriggerLogic(BattleEntity& unitE) {
    LogicService& logic = Logic();
    if (!unitE.isBattleUnitAggroLocked() || !logic.IsTargetInRange(unitE, unitE.battleUnitAggroEid().Value)) {
        TransitToBattleMoveState(unitE);
        return;
    }
    // Fetched before ProcessSkillAttack, which releases the aggro at its end.
    BattleEntity* target = step_.Entity(unitE.battleUnitAggroEid().Value);
    logic.ResetActions(unitE);
    unitE.ReplaceBattleTimerUnitSkillDelay(unitE.battleUnitPropertySkillDelay().Value);
    ProcessSkillAttack(unitE, *target);
    // The cooltime restarts in full from the final stat once the skill has been created.
    unitE.ReplaceBattleActiveSkillCooltime(unitE.battleFinalStatCooltime().Value);
    // A normal attack still in its wind-up is cancelled by the skill; one past it lands.
    for (BattleEntity* attack : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(*step_.battle, unitE.id().Value)) {
        if (attack->isBattleNormalAttack() && attack->hasBattleTimerPreAtkDelay() &&
            attack->battleTimerPreAtkDelay().Value > 0.0f) {
            attack->isBattleDestroyed(true);
        }
    }
    // ProcessSkillAttack has already selected the normal AI, so a time search started here takes
    // its length from that AI and not from the one used for the skill.
    ProcessTimeSearchAI(unitE);
    ChangeNormalAndSkillState(unitE, true);
}

// Decides by the unit's skill select record whether the second skill replaces the first. A RANDOM
// rule draws from the battle's random stream, so call this once per skill use: a second call could
// answer differently and shifts later draws.
bool UnitCombatStateAttackSystemBase::UseSecondSkill(BattleEntity& unitE) {
    const auto* gd = unitE.battleGDUnit().GDUnit;
    const auto* select = step_.gameData != nullptr
                             ? step_.gameData->Get<GameData::JsonObject::UnitSkillSelect>(gd->skillSelectTypeID_s())
                             : nullptr;
    // Absent game data and an unknown select id both end here; there is no default rule.
    if (select == nullptr) throw ZRException("skill select " + gd->skillSelectTypeID_s());
    const float v = select->value;
    bool use2nd = false;
    const UnitSkillSelectType type = select->UnitSkillSelectType();
    switch (type) {
        case UnitSkillSelectType::HP:
            // The casts avoid integer division, which would give 0 for any HP below the maximum.
            // With 250 of 1000 HP and a value of 30, 0.25 <= 0.3 selects the second skill.
            use2nd = static_cast<double>(unitE.battleCurHP().Value) / static_cast<double>(unitE.battleFinalStatHP().Value) <=
                     v / 100.0f;
            break;
        case UnitSkillSelectType::TIME:
            // A battle without a time limit (the idle battle) counts no elapsed time: the rule
            // is not met there.
            use2nd = step_.manager->hasBtlMgrTimeLimitInitial() && step_.manager->hasBtlMgrTimeLimit() &&
                     v <= step_.manager->btlMgrTimeLimitInitial().Value - step_.manager->btlMgrTimeLimit().Value;
            break;
        case UnitSkillSelectType::RANDOM: use2nd = step_.random->Bool(step_.battleName, v / 100.0f); break;
        case UnitSkillSelectType::ALLY_DEAD:
        case UnitSkillSelectType::ENEMY_DEAD: {
            // The two rules name fixed teams, whichever team the unit is on.
            const TeamType counted = type == UnitSkillSelectType::ALLY_DEAD ? TeamType::Enemy : TeamType::User;
            // A team without an entry has no dead yet, so a value below 1 is met from the start.
            std::int32_t dead = 0;
            if (step_.manager->hasBtlMgrUnitDeadCount()) {
                const auto& counts = step_.manager->btlMgrUnitDeadCount().Value;
                const auto it = counts.find(counted);
                if (it != counts.end()) dead = it->second;
            }
            // The fraction of the value is dropped, so 2.7 asks for two dead units.
            use2nd = dead >= Math::TruncToInt(v);
            break;
        }
        // Returns at once, so the test setting below has no effect on a unit with this type.
        case UnitSkillSelectType::NONE: return false;
        default: throw std::out_of_range("skill select type " + select->selectType);
    }
    // In a test build 1 forces the first skill and 2 the second; other values keep the rule's
    // result. The rule has run by then, so a RANDOM draw is used up either way.
    if (step_.isTestBuild) {
        if (GameConsts::TestValues::Boss2ndSkill == 1) use2nd = false;
        if (GameConsts::TestValues::Boss2ndSkill == 2) use2nd = true;
    }
    return use2nd;
}

void UnitCombatStateAttackSystemBase::ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) {
    // Asked once and kept, so that the skill entity and the animation command agree on which skill
    // it is.
    const bool use2nd = UseSecondSkill(unitE);
    Logic().CreateActiveSkillTriggeredEntity(unitE, targetE, use2nd);
    unitE.ReplaceBattleEventUnitAnimCommand(use2nd ? GameEnums::UnitAnimCommand::BeginSkill_2nd
                                                   : GameEnums::UnitAnimCommand::BeginSkill);
    // Must come last, because the skill entity above is still created with the unit's current
    // target and AI.
    ReturnToNormalTargetAI(unitE);
}

// The normal AI is selected before the aggro is released, so a search that follows the release
// already finds it in place.
void UnitCombatStateAttackSystemBase::ReturnToNormalTargetAI(BattleEntity& unitE) {
    unitE.ReplaceBattleUnitSelectedGDAI(unitE.battleUnitGDAI().NormalAI);
    Logic().UnlockAggro(unitE);
}

void UnitCombatStateAttackSystemBase::ProcessTimeSearchAI(BattleEntity& unitE) {
    const auto* ai = unitE.hasBattleUnitSelectedGDAI() ? unitE.battleUnitSelectedGDAI().Value : nullptr;
    if (ai == nullptr || ai->UnitAISearchType() != GameEnums::UnitAISearchType::TIME) return;
    // Starts the countdown only when none is present. Attacking again therefore does not prolong a
    // running one.
    if (!unitE.hasBattleUnitAIAggroChangeTime()) unitE.AddBattleUnitAIAggroChangeTime(ai->searchValue);
}

// Counts down the attacks left before a HIT type AI changes its aggro. The first call starts from
// SearchHitCount, so 3 is stored as 2, then 1, then 0; nothing here stops it at zero.
void UnitCombatStateAttackSystemBase::ProcessHitSearchAI(BattleEntity& unitE) {
    const auto* ai = unitE.hasBattleUnitSelectedGDAI() ? unitE.battleUnitSelectedGDAI().Value : nullptr;
    if (ai == nullptr || ai->UnitAISearchType() != GameEnums::UnitAISearchType::HIT) return;
    const std::int32_t left = unitE.hasBattleUnitAIAggroChangeHitCount() ? unitE.battleUnitAIAggroChangeHitCount().Value
                                                                         : ai->SearchHitCount();
    unitE.ReplaceBattleUnitAIAggroChangeHitCount(left - 1);
}

// Sets both flags together, so after a call exactly one of them is on.
void UnitCombatStateAttackSystemBase::ChangeNormalAndSkillState(BattleEntity& unitE, bool usingSkill) {
    unitE.isBattleUnitUsingSkill(usingSkill);
    unitE.isBattleUnitUsingNormalAttack(!usingSkill);
}

void UnitCombatStateAttackSystemBase::TransitToBattleMoveState(BattleEntity& e) { TransitTo(e, UnitCombatState::Move); }

// Passes CUR_STATE as the state being left, so it is meant for units that are in the attack state.
void UnitCombatStateAttackSystemBase::TransitTo(BattleEntity& e, UnitCombatState to) {
    UnitCombatStateHelper::Transit(e, CUR_STATE, to);
}

// Creates a new group entity on every call and returns its id, which the attack factories take to
// tie an attack to its group. Call it once for attacks that belong together.
std::int32_t UnitCombatStateAttackSystemBase::AttackGroup(const BattleEntity& unitE, AttackSuspendFlag flags) const {
    return Logic().CreateAttackGroupEntity(unitE.id().Value, flags)->id().Value;
}

// Reads the component without a test, so the unit must have it.
float UnitCombatStateAttackSystemBase::PreAtkDelay(const BattleEntity& unitE) {
    return unitE.battleUnitPropertyPreAtkDelay().Value;
}

// The normal attack mark is what ProcessSkillTriggerLogic looks for when a skill cancels attacks
// in their wind-up. Passing false for cancellable leaves that flag as it was and does not clear
// it.
void UnitCombatStateAttackSystemBase::MarkNormal(BattleEntity& attackE, bool cancellable) {
    if (cancellable) attackE.isBattleAttackCancellable(true);
    attackE.isBattleNormalAttack(true);
    attackE.isBattleMainAttack(true);
}

// ---- the generic attack state ----

UnitCombatStateAttackSystem::UnitCombatStateAttackSystem(Systems::StepContext& step)
    : UnitCombatStateAttackSystemBase(step),
      served_(&step.battle->GetGroup(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateAttack()})
              .NoneOf({&BattleMatcher::BattleUnitFamilyHELENA(),         &BattleMatcher::BattleUnitFamilyORGEL(),
                       &BattleMatcher::BattleUnitFamilySALVADOR(),       &BattleMatcher::BattleUnitFamilyD9(),
                       &BattleMatcher::BattleUnitFamilyZIRAZ(),          &BattleMatcher::BattleUnitFamilySMIRE(),
                       &BattleMatcher::BattleUnitFamilyNKAHO(),          &BattleMatcher::BattleUnitFamilyNKAHOPlantGrab(),
                       &BattleMatcher::BattleUnitFamilyNKAHOPlantFire(), &BattleMatcher::BattleUnitFamilyNKAHOPlantSpore(),
                       &BattleMatcher::BattleUnitFamilyCARTER(),         &BattleMatcher::BattleUnitFamilyKING_LANG(),
                       &BattleMatcher::BattleUnitFamilyVUZUVOZ(),        &BattleMatcher::BattleUnitFamilyRIR_UDE(),
                       &BattleMatcher::BattleUnitFamilyOJ(),             &BattleMatcher::BattleUnitFamilyINGELS(),
                       &BattleMatcher::BattleUnitFamilyDOVI(),           &BattleMatcher::BattleUnitFamilyYUSNA(),
                       &BattleMatcher::BattleUnitFamilyHILL(),           &BattleMatcher::BattleUnitFamilyZURE(),
                       &BattleMatcher::BattleUnitFamilyTUBA_MOB(),       &BattleMatcher::BattleUnitFamilyDELIVERY_MOB(),
                       &BattleMatcher::BattleUnitFamilyHUMAN_M_NEW_004()}))) {}

// Serves the group built in the constructor, which leaves out the listed families so that this
// generic attack is not run for them.
void UnitCombatStateAttackSystem::Execute() { ProcessUnits(*served_); }

void UnitCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    // The group has to exist before the attack, since each factory takes its id.
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    using Behaviour = Views::UnitArtInfo::AttackBehaviourT;
    const Views::UnitArtInfo* art = unitE.hasBattleUnitArtInfo() ? unitE.battleUnitArtInfo().Value : nullptr;
    // A unit without art data attacks in melee, as do Custom and unknown behaviours.
    const Behaviour behaviour = art != nullptr ? art->attackBehaviorType : Behaviour::Melee;
    BattleEntity* attack = nullptr;
    switch (behaviour) {
        case Behaviour::FollowFire: attack = CreateFollowFireAttackEntity(unitE, targetE, group); break;
        case Behaviour::CurveFire: attack = CreateCurveFireAttackEntity(unitE, targetE, group); break;
        case Behaviour::DropFire: attack = CreateDropFireAttackEntity(unitE, targetE, group); break;
        case Behaviour::Melee:
        case Behaviour::Custom:
        default: attack = CreateMeleeAttackEntity(unitE, targetE, group); break;
    }
    // Without an attack entity there is nothing to mark and no hit to count. Process still sets
    // the next attack delay, so the unit waits its normal time before trying again.
    if (attack == nullptr) return;
    MarkNormal(*attack, true);
    ProcessHitSearchAI(unitE);
}

BattleEntity* UnitCombatStateAttackSystem::CreateMeleeAttackEntity(BattleEntity& unitE, BattleEntity& targetE,
                                                                   std::int32_t group) {
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true);
    // Sent without testing the attack, unlike in the three projectile methods below.
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    return attack;
}

BattleEntity* UnitCombatStateAttackSystem::CreateFollowFireAttackEntity(BattleEntity& unitE, BattleEntity& targetE,
                                                                        std::int32_t group) {
    BattleEntity* attack = Logic().CreateFollowFireAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true, "");
    // The animation begins only if an attack was created, so the unit does not play a shot that
    // launches nothing.
    if (attack != nullptr) unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    return attack;
}

BattleEntity* UnitCombatStateAttackSystem::CreateCurveFireAttackEntity(BattleEntity& unitE, BattleEntity& targetE,
                                                                       std::int32_t group) {
    BattleEntity* attack = Logic().CreateCurveFireAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true);
    if (attack != nullptr) unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    return attack;
}

BattleEntity* UnitCombatStateAttackSystem::CreateDropFireAttackEntity(BattleEntity& unitE, BattleEntity& targetE,
                                                                      std::int32_t group) {
    BattleEntity* attack = Logic().CreateDropFireAttackEntity(unitE, targetE, group, PreAtkDelay(unitE), 1, true);
    if (attack != nullptr) unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    return attack;
}

}  // namespace Battle::Combat
