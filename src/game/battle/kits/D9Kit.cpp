/*
 * Turns D9's skill into a chain of timed steps and supplies its four-hit normal attack. The
 * release moves nothing: it leaves a marker, remembers the target and arms the attack sequence
 * component at index 0. The sequence system reacts to changes of that component, runs the step for
 * its index once the countdown has ended, and arms the next index itself, so progress lives on
 * D9's entity and not in the system. The marker ties the last step to the release: it is found
 * again by its owner's id, gives its position and is flagged as destroyed.
 */
#include "game/battle/kits/D9Kit.h"

#include <algorithm>
#include <cmath>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/combat/UnitCombatStates.h"
#include "game/battle/kits/KitSupport.h"

namespace Battle::Kits {
namespace {

using GameEnums::DirX;
using GameEnums::TeamType;
using EventT = Views::SpineInfo::EventT;

constexpr const char* kDigDownSkill = "dig_down_skill";
constexpr const char* kDigUp = "dig_up";
constexpr const char* kDigDownNormal = "dig_down_normal";

// Anything other than Left becomes Left. The sequence flips once on surfacing and once on return,
// so D9 ends with its first facing unless something else turned it in between.
void FlipFacing(BattleEntity& unit) {
    unit.ReplaceBattleFaceDir(unit.battleFaceDir().Value == DirX::Left ? DirX::Right : DirX::Left);
}

}  // namespace

// ---- attack state ----

void D9CombatStateAttackSystem::Process(BattleEntity& unitE) {
    LogicService& logic = Logic();
    if (!logic.IsBtlUnitInCombat(&unitE)) return;
    // Tested ahead of fear and charm, so a unit that is both disabled and feared goes to Disabled
    // and not to the move state.
    if (logic.IsBtlUnitDisabled(unitE)) {
        Combat::UnitCombatStateHelper::Transit(unitE, CUR_STATE, GameEnums::UnitCombatState::Disabled);
        return;
    }
    if (logic.IsBtlUnitCCFear(unitE) || logic.IsBtlUnitCCCharm(unitE)) {
        TransitToBattleMoveState(unitE);
        return;
    }
    if (unitE.battleTimerUnitSkillDelay().Value > 0.0f) return;
    // Tested before the attack timer, so a triggered skill does not wait for the normal attack's
    // cooldown; the skill delay above holds back both.
    if (logic.IsActiveSkillTriggered(unitE)) {
        ProcessSkillTriggerLogic(unitE);
        return;
    }
    if (unitE.battleTimerUnitAtkDelay().Value > 0.0f) return;
    if (!unitE.isBattleUnitAggroLocked() || !logic.IsTargetInRange(unitE, unitE.battleUnitAggroEid().Value)) {
        TransitToBattleMoveState(unitE);
        return;
    }
    BattleEntity* target = step_.Entity(unitE.battleUnitAggroEid().Value);
    // The timer is zero or negative here, and the excess is carried into the next delay. With
    // -0.02 left over and an atkDelay_s of 1.5 the new timer is 1.48, so late steps do not slow
    // the attack rate.
    const float remaining = unitE.hasBattleTimerUnitAtkDelay() ? unitE.battleTimerUnitAtkDelay().Value : 0.0f;
    ProcessNormalAttack(unitE, *target);
    unitE.ReplaceBattleTimerUnitAtkDelay(remaining + unitE.battleGDUnit().GDUnit->atkDelay_s);
    ProcessTimeSearchAI(unitE);
    ChangeNormalAndSkillState(unitE, false);
}

void D9CombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    AnimCommand(unitE, GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t group = AttackGroup(unitE, kSuspendAttacker);
    // The hits are created together and told apart by their delays, from 13/30 (about 0.43 s) to
    // 28/30 (about 0.93 s). The literal 4 matches the size of the delay array and has to change
    // with it.
    for (std::size_t i = 0; i < NORMAL_ATK_DELAYS.size(); ++i) {
        BattleEntity* hit = Logic().CreateMeleeAttackEntity(unitE, targetE, group, NORMAL_ATK_DELAYS[i], 4, true);
        hit->isBattleNormalAttack(true);
        // The main and cancellable flags and the search AI belong to the first hit, so they count
        // once per combo and not four times.
        if (i == 0) {
            hit->isBattleMainAttack(true);
            hit->isBattleAttackCancellable(true);
            ProcessHitSearchAI(unitE);
        }
    }
}

// ---- skill release ----

ActiveSkillSystem_D9::ActiveSkillSystem_D9(Systems::StepContext& step) : HeroKit(step, "D9_SKILL") {}

bool ActiveSkillSystem_D9::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill&) {
    BattleEntity* d9 = &owner;
    LogicService& logic = step_.Logic();
    const std::int32_t targetEid = trigger.hasBattleTargetInfo() ? trigger.battleTargetInfo().Eid : -1;
    const BattleEntity* target = step_.Entity(targetEid);
    // Must come before any step moves D9, because the marker stands for the place it returns to.
    logic.CreateD9ReturnPositionEntity(*d9, *d9);
    d9->ReplaceBattleUnitAttackSequence(0, EventTime(*d9, EventT::move, kDigDownSkill), true);
    // This position is the fallback for Surface. With no target in combat it is D9's own spot, so
    // D9 would come up close to where it dug down.
    const Vector2 last = target != nullptr && logic.IsBtlUnitInCombat(target) ? target->position().Value
                                                                                : d9->position().Value;
    d9->ReplaceBattleUnitAttackSequenceD9TargetUnit(targetEid, last);
    return true;
}

// ---- marker cleanup ----

D9ReturnPositionDestroySystem::D9ReturnPositionDestroySystem(Systems::StepContext& step)
    : step_(step), markers_(&step.battle->GetGroup(BattleMatcher::BattleUnitD9ReturnPosition())) {}

void D9ReturnPositionDestroySystem::Execute() {
    if (step_.ReadyToDeactivate()) return;
    LogicService& logic = step_.Logic();
    for (BattleEntity* marker : markers_->GetEntities(buffer_)) {
        const auto& ret = marker->battleUnitD9ReturnPosition();
        // Both units have to be in combat for the marker to stay; losing either one is enough to
        // drop it.
        if (logic.IsBtlUnitInCombat(step_.Entity(ret.D9UnitEid)) && logic.IsBtlUnitInCombat(step_.Entity(ret.OwnerUnitEid))) {
            continue;
        }
        marker->isBattleDestroyed(true);
    }
}

// ---- the underground steps ----

D9SkillSequenceSystem::D9SkillSequenceSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitAttackSequence())),
      step_(step),
      units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())) {}

void D9SkillSequenceSystem::AddInvulnerable(BattleEntity& unitE, float duration) {
    unitE.ReplaceBattleUnitStatusBreakaway(duration);
    unitE.ReplaceBattleUnitStatusNontargetable(duration);
}

// The countdown may end below zero, and the steps use that excess. Combat state is not looked at,
// so the sequence goes on after D9 has left its attack state.
bool D9SkillSequenceSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleUnitFamilyD9() && e->hasBattleUnitAttackSequence() &&
           e->battleUnitAttackSequence().Duration <= 0.0f;
}

void D9SkillSequenceSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* d9 : units) {
        switch (d9->battleUnitAttackSequence().Index) {
            case 0: Surface(*d9); break;
            case 1: Stab(*d9); break;
            case 2: Return(*d9); break;
            default: break;
        }
    }
}

void D9SkillSequenceSystem::Surface(BattleEntity& d9) {
    LogicService& logic = step_.Logic();
    FlipFacing(d9);
    const auto remembered = d9.hasBattleUnitAttackSequenceD9TargetUnit() ? d9.battleUnitAttackSequenceD9TargetUnit()
                                                                           : Battle::Unit::AttackSequenceD9TargetUnitComponent{};
    const BattleEntity* target = step_.Entity(remembered.Eid);
    // The live x is used while the target is in combat, otherwise the remembered one. The y below
    // follows the target's entity for as long as it exists, in combat or not.
    const float anchorX = target != nullptr && logic.IsBtlUnitInCombat(target) ? target->position().Value.x
                                                                                : remembered.LastPosition.x;
    // A target entity removed since the release leaves only its remembered spot.
    const float targetY = target != nullptr ? target->position().Value.y : remembered.LastPosition.y;
    const float s = d9.battleTeam().Value == TeamType::User ? 1.0f : -1.0f;
    const float r = d9.battleUnitPropertyRadius().Value;
    // The offset is twice D9's own radius, to the right for the User team and to the left
    // otherwise. With radius 0.3 and a target at x 4, a User D9 surfaces at 4.6 and an opposing
    // one at 3.4.
    d9.ReplacePosition(Vector2{anchorX + s * 2.0f * r, targetY - 0.1f});

    const auto* values = ActionValues(step_, d9);
    const float pushRadius = values != nullptr ? values->valueB : 0.0f;
    AddInvulnerable(d9, values != nullptr ? values->valueC : 0.0f);

    // Read after the move, so the push is centred on the surfacing spot.
    const Vector2 at = d9.position().Value;
    const TeamType team = d9.battleTeam().Value;
    Meta::IRandomService& random = BattleRandom(step_);
    for (BattleEntity* e : *units_) {
        if (!e->hasBattleTeam() || e->battleTeam().Value == team) continue;
        const Vector2 p = e->position().Value;
        const float dx = p.x - at.x;
        const float dy = p.y - at.y;
        // Written as a negated comparison, so a distance that is not a number is skipped as well.
        if (!(std::sqrt(dx * dx + dy * dy) <= pushRadius)) continue;
        // A decrease of 30 leaves a chance of 70, passed on as 0.7; a decrease above 100 is held
        // at 0. The roll uses the battle's random stream, so changing which units get this far
        // shifts later results.
        const float chance = std::max(0.0f, 100.0f - logic.GetPushDecreasePct(e->id().Value));
        if (!random.Bool(step_.battleName, chance / 100.0f)) continue;
        // Nearer enemies are shoved harder, and only along x. With pushRadius 2 and an enemy 0.5
        // to the right, d is 1.5 * 0.5 = 0.75 and the speed 0.75 * 3 / 0.2 = 11.25. An enemy at
        // exactly the same x goes right.
        float d = (pushRadius - std::fabs(p.x - at.x)) * PUSH_DISTANCE_FACTOR;
        if (p.x < at.x) d = -d;
        step_.battle->CreateEntity()->AddBattleProxyPush(e->id().Value, PUSH_TIME, d * PUSH_SPEED_FACTOR / PUSH_TIME);
    }

    // Zero or negative, as Filter requires. Adding it shortens the next countdown by the time this
    // step came late, so the steps keep pace with the animation.
    const float overshoot = d9.battleUnitAttackSequence().Duration;
    d9.ReplaceBattleUnitAttackSequence(1, EventTime(d9, Views::SpineInfo::EventT::move, kDigUp) + overshoot, true);
}

void D9SkillSequenceSystem::Stab(BattleEntity& d9) {
    LogicService& logic = step_.Logic();
    const std::int32_t targetEid =
        d9.hasBattleUnitAttackSequenceD9TargetUnit() ? d9.battleUnitAttackSequenceD9TargetUnit().Eid : -1;
    const BattleEntity* target = step_.Entity(targetEid);
    // Without a target in combat no stabs are created, but the sequence is still armed below, so
    // D9 waits the same time and then returns.
    if (logic.IsBtlUnitInCombat(target)) {
        const std::string id = d9.hasBattleActiveSkillCurrentID() ? d9.battleActiveSkillCurrentID().Value : std::string();
        const auto* row = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(id) : nullptr;
        if (row == nullptr) throw ZRException("No skill row \"" + id + "\" for D9's stabs");
        const std::int32_t group =
            logic.CreateAttackGroupEntity(d9.id().Value, kSuspendAttacker)
                ->id()
                .Value;
        const float bonus = row->valueA / 100.0f;
        // The 13 passed below matches the number of delays. The first stab is the main attack and
        // the last, at 114/30 = 3.8 s, carries the skill's action if the row names one.
        for (std::size_t i = 0; i < SKILL_ATK_DELAYS.size(); ++i) {
            BattleEntity* hit = logic.CreateMeleeAttackEntity(d9, *target, group, SKILL_ATK_DELAYS[i], 13, true);
            hit->isBattleNormalAttack(false);
            hit->ReplaceBattleActiveSkillBonus(bonus);
            if (i == 0) hit->isBattleMainAttack(true);
            if (i == SKILL_ATK_DELAYS.size() - 1 && !row->attackActionA.empty()) logic.AddAttackAction(*hit, row->attackActionA);
        }
    }
    const float overshoot = d9.battleUnitAttackSequence().Duration;
    // SKILL_ATK_TIME is 125/30, about 4.17 s, which lies past the last stab at 3.8 s, so D9 does
    // not leave before its stabs are due.
    d9.ReplaceBattleUnitAttackSequence(
        2, EventTime(d9, Views::SpineInfo::EventT::move, kDigDownNormal) + SKILL_ATK_TIME + overshoot, true);
}

void D9SkillSequenceSystem::Return(BattleEntity& d9) {
    BattleEntity* marker = ContextsExtensions::GetEntityWithBattleUnitD9ReturnPositionOwnerUnitEid(*step_.battle, d9.id().Value);
    // With no marker D9 stays where it surfaced and keeps its facing. No further index is armed in
    // either case, which ends the sequence.
    if (marker == nullptr) return;
    marker->isBattleDestroyed(true);
    d9.ReplacePosition(marker->position().Value);
    FlipFacing(d9);
}

}  // namespace Battle::Kits
