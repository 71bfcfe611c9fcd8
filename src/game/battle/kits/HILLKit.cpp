/*
 * Creates HILL's attacks as pairs, a stun and a damaging attack that wait on separate wind-ups,
 * and resolves the stun half in reactive systems of its own. The pair is linked only through her
 * entity id and the HILL-attack mark: a failed single stun looks up her attacks by attacker and
 * cancels the marked ones. Splash stuns are judged unit by unit and cancel nothing. Stun statuses
 * on units are then counted down by a timer system, or released through the logic service when a
 * HILL dies.
 */
#include "game/battle/kits/HILLKit.h"

#include <string>

#include "contexts/BattleEntityIndices.h"
#include "game/battle/AttackEntityHelper.h"
#include "game/battle/HitEffects.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/viewdata/ActiveSkillEffectSO.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitSupport.h"
#include "game/viewdata/UnitArtInfo.h"

namespace Battle::Kits {

namespace {

using Views::SpineInfo;

void HeartHitEffects(BattleEntity& attack) {
    ReplaceUnitHitEffect(attack, {"damage_heart_001"}, {"damage_heart_critical"}, UnitHitEffectType::BoundingBox);
}

// The presentation of a landed stun, as the frame shows a landed hit: the glow of the attack, its
// hit effect (one of the attack's own list, drawn from the battle's stream) and its sound.
void ShowLandedStun(const Systems::StepContext& step, BattleEntity& unit, const BattleEntity& attack, bool hasShield) {
    unit.ReplaceBattleEventGlow(AttackEntityHelper::GetUnitGlowColorFromAttackE(attack), false);
    // This pick draws from the battle's random stream, so calling it for a stun that did not land,
    // or visiting units in another order, would shift later draws.
    const std::string& effect =
        AttackEntityHelper::GetUnitHitEffectPrefabIDFromAttackE(attack, false, hasShield, step.battleName, step.random);
    unit.ReplaceBattleEventUnitHitEffect(false, true, AttackEntityHelper::GetUnitHitEffectTypeFromAttackE(attack),
                                         effect);
    unit.ReplaceBattleEventUnitSoundEffect(AttackEntityHelper::GetHitSoundID(attack));
}

// A unit without a row counts as ordinary and can be stunned.
bool IsBossOrElite(const BattleEntity& unit) {
    const auto* gd = UnitRow(unit);
    return gd != nullptr && gd->IsMonTypeBossOrElite();
}

}  // namespace

// ---- normal attack ----

void HILLCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
    const std::int32_t stunGroup = AttackGroup(unitE, kSuspendAttacker);
    BattleEntity* stun = Logic().CreateHILLStunAttack(unitE, targetE, stunGroup, PreAtkDelay(unitE), NORMAL_STUN_DURATION);
    HeartHitEffects(*stun);
    MarkNormal(*stun, true);
    // Runs before the missile is made, so the early return for a null missile does not skip it.
    ProcessHitSearchAI(unitE);

    const std::int32_t throwGroup = AttackGroup(unitE, kSuspendAttacker);
    // The throw waits for the sum of both event times: 0.5 for "attack1_end" and 0.25 for the
    // throw give a wind-up of 0.75.
    const float t = EventTime(unitE, SpineInfo::EventT::attack, "attack1_end") +
                    EventTime(unitE, SpineInfo::EventT::attack, "SE_NormalAtkThrow");
    // Which of her projectile arts flies is presentation: the client's shared generator picks it.
    const Views::UnitArtInfo* art = unitE.hasBattleUnitArtInfo() ? unitE.battleUnitArtInfo().Value : nullptr;
    // Without art the projectile name is empty, and without the shared generator the pick is 0.
    // Drawing from step_.random here instead would move the battle's own stream for a purely
    // visual choice.
    const std::string projectile =
        art == nullptr ? std::string()
                       : art->AnyProjectile([this](std::int32_t count) { return step_.sharedInt ? step_.sharedInt(0, count) : 0; });
    BattleEntity* missile = Logic().CreateFollowFireAttackEntity(unitE, targetE, throwGroup, t, 1, true, projectile);
    if (missile == nullptr) return;
    HeartHitEffects(*missile);
    MarkNormal(*missile, true);
    // ProcessStunFailed finds the missile by this mark; unmarked, the throw would still fly after
    // a failed stun.
    missile->isBattleHILLAttack(true);
}

// ---- skill ----

bool ActiveSkillSystem_HILL::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    // One radius serves both splashes, so the damage covers the same width as the stun.
    const float r = row.valueA;
    // Event times are turned into delays from the skill's start. With a start of 0.5, a
    // "skill_stun" of 0.8 and a "skill_fire" of 1.4, the stun waits 0.3 and the damage 0.9.
    const float skillStart = SpineOf(owner).SkillEventTime(1);
    const float tStun = EventTime(owner, SpineInfo::EventT::attack, "skill_stun") - skillStart;
    const float tFire = EventTime(owner, SpineInfo::EventT::attack, "skill_fire") - skillStart;
    const std::string& hit = SkinEffect(owner, "HIT_EFF");
    const std::string& cri = SkinEffect(owner, "CRI_EFF");
    // Copied once, so both splashes and the effect stay where she stood when the skill fired, even
    // if she moves during the wind-ups.
    const Vector2 at = owner.position().Value;

    const std::int32_t stunGroup = AttackGroup(owner, kSuspendAttacker);
    BattleEntity* stun = Logic().CreateHILLStunSplashAttack(owner, stunGroup, at, r, tStun, tFire + STUN_EXTRA);
    ReplaceUnitHitEffect(*stun, {hit}, {cri}, UnitHitEffectType::BoundingBox);

    const std::int32_t fireGroup = AttackGroup(owner, kSuspendAttacker);
    BattleEntity* fire = Logic().CreateSplashAttackEntityByPos(owner, fireGroup, at, r, tFire, 1, true);
    // valueB is a percentage: 250 becomes a bonus of 2.5.
    fire->AddBattleActiveSkillBonus(row.valueB / 100.0f);
    ReplaceUnitHitEffect(*fire, {hit}, {cri}, UnitHitEffectType::BoundingBox);
    // The mark also puts this splash within reach of ProcessStunFailed, which does not tell her
    // skill's attacks from her normal ones.
    fire->isBattleHILLAttack(true);
    Logic().AddAttackAction(*fire, row.attackActionA);

    // A missing effect group skips only the display; both splashes are already queued.
    if (EffectGroupPtr view = SkillEffectGroup(step_, SkillEffectKey(step_, owner, "HILL_CLASSIC"), 0))
        effects_.ShowGroup(*step_.battle, view, GroupPoint(step_, *view, at), owner.battleFaceDir().Value);
    return true;
}

// ---- stun resolution ----

// The stun attacks collect on their own wind-ups only: an attack's mark comes with its wind-up
// when the attack is made, so they are collected in the order a collector of every wind-up
// keeps them.
HillStunAttackResultSystem::HillStunAttackResultSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleTimerPreAtkDelay(), &BattleMatcher::BattleHILLStunAttack()}))),
      step_(step) {}

// An entity can change between being collected and being handled, so the components that
// ExecuteEntities reads are tested again here.
bool HillStunAttackResultSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleHILLStunAttack() && e->hasBattleAttackerInfo() && e->hasBattleTargetInfo() &&
           e->hasBattleTimerPreAtkDelay() && e->battleTimerPreAtkDelay().Value <= 0.0f;
}

void HillStunAttackResultSystem::ExecuteEntities(std::vector<BattleEntity*>& attacks) {
    LogicService& logic = step_.Logic();
    for (BattleEntity* attack : attacks) {
        // Both calls come before any early exit, so each due stun is used up whatever its outcome.
        // The attack is still read further down, which relies on its components staying readable
        // after the destroy call.
        logic.ActivateAttackLogicExtension(*attack);
        logic.DestoryAttackEntity(*attack);
        BattleEntity* hill = step_.Entity(attack->battleAttackerInfo().Eid);
        BattleEntity* target = step_.Entity(attack->battleTargetInfo().Eid);
        // A stun that can no longer land is dropped without a failure.
        if (!logic.IsAttackActivationAvail(*attack) || target == nullptr || !logic.IsBtlUnitInCombat(target) ||
            !target->hasBattleCurHP() || target->battleCurHP().Value <= 0) {
            // Her throw stays pending in this case, unlike in the failed case below.
            continue;
        }
        // A boss or elite is never HILL-stunned: its failed stun also takes her throw, so her
        // normal attack deals such a target no damage while the stun resolves first.
        const bool failed = !logic.ProcessHitDodge(*target, *attack) ||
                            logic.DamageProtector(attack->battleAttackerInfo().GDUnit, *target) || IsBossOrElite(*target);
        // The tests stop at the first failure: a dodged stun never reaches the protector, while a
        // boss or elite target still goes through the dodge and protector checks first.
        if (failed) {
            if (hill != nullptr) ProcessStunFailed(*hill);
            continue;
        }
        // Read before the buffs and the crowd control are applied, so the hit effect matches the
        // shield the stun met.
        const bool hasShield = logic.HasShield(*target);
        logic.ProcessActiveSkillBuffByAttackEntity(*attack, *target);
        logic.ProcessCCByAttackEntity(*attack, *target);
        ShowLandedStun(step_, *target, *attack, hasShield);
    }
}

void HillStunAttackResultSystem::ProcessStunFailed(BattleEntity& hill) {
    if (!step_.Logic().IsBtlUnitInCombat(&hill)) return;
    // Lowering the flag before raising it produces a change even if an earlier failure left it
    // set.
    hill.isBattleEventUnitHILLStunFailed(false);
    hill.isBattleEventUnitHILLStunFailed(true);
    // The index returns her attacks of any kind; the mark picks out those to cancel. They are only
    // flagged here, not removed on the spot.
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAttackerInfo(*step_.battle, hill.id().Value)) {
        if (e->isBattleHILLAttack()) e->isBattleDestroyed(true);
    }
}

// ---- stun splash ----

HillStunSplashAttackResultSystem::HillStunSplashAttackResultSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(
          Ecs::Matcher::AllOf({&BattleMatcher::BattleTimerPreAtkDelay(), &BattleMatcher::BattleHILLStunSplashAttack()}))),
      step_(step),
      units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())) {}

// Stricter than the single stun's filter in that the wind-up must also be marked Activated, and
// looser in that a position can stand in for a target.
bool HillStunSplashAttackResultSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->hasBattleHILLStunSplashAttack() && e->hasBattleAttackerInfo() &&
           (e->hasBattleTargetInfo() || e->hasPosition()) && e->hasBattleTimerPreAtkDelay() &&
           e->battleTimerPreAtkDelay().Value <= 0.0f && e->battleTimerPreAtkDelay().Activated;
}

void HillStunSplashAttackResultSystem::ExecuteEntities(std::vector<BattleEntity*>& splashes) {
    LogicService& logic = step_.Logic();
    for (BattleEntity* splash : splashes) {
        logic.ActivateAttackLogicExtension(*splash);
        const float centre = logic.GetSplashTargetPos(*splash).x;
        const float r = splash->battleHILLStunSplashAttack().Radius;
        const GameEnums::TeamType team = splash->battleAttackerInfo().Team;
        // The units are read into a buffer first, so the walk does not run over the live group
        // while buffs and crowd control are applied to its members.
        for (BattleEntity* unit : units_->GetEntities(buffer_)) {
            if (!unit->isEnabled() || unit->battleTeam().Value == team || !logic.IsBtlUnitInCombat(unit)) continue;
            const float ux = unit->position().Value.x;
            const float ur = unit->hasBattleUnitPropertyRadius() ? unit->battleUnitPropertyRadius().Value : 0.0f;
            // Two ranges on x overlap when neither ends before the other starts, and touching
            // counts. A centre of 5 with radius 2 covers 3 to 7, so a unit at 8 with radius 1,
            // covering 7 to 9, is stunned.
            if (!(centre - r <= ux + ur && centre + r >= ux - ur)) continue;
            // A failure from here on skips this unit only. ProcessStunFailed is not called, so the
            // skill's damaging splash stays pending.
            if (!logic.ProcessHitDodge(*unit, *splash)) continue;
            if (logic.DamageProtector(splash->battleAttackerInfo().GDUnit, *unit)) continue;
            if (IsBossOrElite(*unit)) continue;
            const bool hasShield = logic.HasShield(*unit);
            logic.ProcessActiveSkillBuffByAttackEntity(*splash, *unit);
            logic.ProcessCCByAttackEntity(*splash, *unit);
            ShowLandedStun(step_, *unit, *splash, hasShield);
        }
        buffer_.clear();
        logic.DestoryAttackEntity(*splash);
    }
}

// ---- status timer and release ----

TimerUnitStatusHILLStunDurationSystem::TimerUnitStatusHILLStunDurationSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitStatusHILLStun())) {}

void TimerUnitStatusHILLStunDurationSystem::Execute() {
    // Stuns keep their remaining time while the step is ready to deactivate, because the countdown
    // is skipped as a whole.
    if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
    const float delta = step_.Delta();
    // Removing the status takes a unit out of this very group, so the loop walks a buffer instead
    // of the group itself.
    for (BattleEntity* u : group_->GetEntities(buffer_)) {
        if (!u->hasBattleUnitStatusHILLStun()) continue;
        const auto status = u->battleUnitStatusHILLStun();
        const float left = status.Duration - delta;
        // The maker's id is carried over with the new time, so the stun stays tied to its HILL.
        // With 0.25 left and steps of 0.1 the values are 0.15, 0.05 and -0.05, and the third step
        // removes the status.
        u->ReplaceBattleUnitStatusHILLStun(left, status.HILLEid);
        if (left <= 0.0f) u->RemoveBattleUnitStatusHILLStun();
    }
    buffer_.clear();
}

HILLReleaseStunByDeadSystem::HILLReleaseStunByDeadSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitStateDead())), step_(step) {}

// The collector sees the death of any unit, so the family test is what limits the release to a
// HILL.
bool HILLReleaseStunByDeadSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleUnitStateDead() && e->isBattleUnitFamilyHILL();
}

void HILLReleaseStunByDeadSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* hill : units) step_.Logic().HILL_ReleaseStun(*hill);
}

}  // namespace Battle::Kits
