// The unit view's crowd-control, buff and debuff marks and the shrink and enlarge scales.
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/SceneFind.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitCCEffectComp.h"
#include "game/views/battle/BattleUnitView.h"

namespace Views::Battle {

using GameEnums::CCType;

namespace {
constexpr auto kAfterTime = BodyEffectClearType{0};
// Effects added with kManual are cleared by id in the handlers for the end of their status.
constexpr auto kManual = BodyEffectClearType{3};
constexpr const char* kBanishEffect = "BE/CC_BANISH_EFF";
constexpr const char* kAirborneEffect = "BE/CC_AIRBORNE_EFF";
}  // namespace

// The macro expands to a bare if without a closing semicolon, so an else written after a use would
// bind to this hidden if. It is used after another if below, which works only because no else
// follows.
#define ZR_MARK(kind, on)                                                      \
    if (battleUnitCCEffectComp_ != nullptr) battleUnitCCEffectComp_->ToggleEff(CCType::kind, on)

// A trigger stays set until the animator uses it up. Dropping one that is still waiting when the
// status ends keeps it from cutting short a later attack.
void BattleUnitView::ResetTriggerStopAttack() {
    if (bodyAnimator_ != nullptr) bodyAnimator_->ResetTrigger(std::string(BodyAssetContract::kStopAttack));
}

void BattleUnitView::SetBodyScaleXY(float scale) {
    if (gameObject() == nullptr) return;
    auto& t = TransformOf(*gameObject());
    // The x and y scales are overwritten and z is kept, so earlier values do not build up.
    t.localScale = {scale, scale, t.localScale.z};
}

// Mark on when valid, not idle and not in breakaway; mark off when valid and not idle.
#define ZR_SIMPLE_MARK(Kind, KIND)                                                                         \
    void BattleUnitView::OnBattleEventUnit##Kind(BattleEntity* entity) {                                   \
        if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;                                      \
        ZR_MARK(KIND, true);                                                                               \
    }                                                                                                      \
    void BattleUnitView::OnBattleUnitStatus##Kind##Removed(BattleEntity*) {                                \
        if (!Valid() || isInIdleBattle_) return;                                                           \
        ZR_MARK(KIND, false);                                                                              \
    }
// Each line makes two handlers: Curse gives OnBattleEventUnitCurse and
// OnBattleUnitStatusCurseRemoved, both on CCType::CURSE. ZR_MARK has to be defined at this point,
// since it is expanded here.
ZR_SIMPLE_MARK(Curse, CURSE)
ZR_SIMPLE_MARK(Shackle, SHACKLE)
ZR_SIMPLE_MARK(Sleep, SLEEP)
ZR_SIMPLE_MARK(Puppet, PUPPET)
ZR_SIMPLE_MARK(Taunt, TAUNT)
ZR_SIMPLE_MARK(Silence, SILENCE)
#undef ZR_SIMPLE_MARK

void BattleUnitView::OnBattleEventUnitStun(BattleEntity* entity) {
    if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;
    ZR_MARK(STUN, true);
}

void BattleUnitView::OnBattleUnitStatusStunRemoved(BattleEntity*) {
    if (!Valid()) return;
    // An idle battle skips only the mark; the body effects are told that the stun is over in
    // either case.
    if (!isInIdleBattle_) ZR_MARK(STUN, false);
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->OnStunFinished();
}

void BattleUnitView::OnBattleEventUnitBanish(BattleEntity* entity) {
    if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;
    ZR_MARK(BANISH, true);
    // A second banish during the first replaces its effect instead of adding another under the
    // same id.
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(kBanishEffect);
    AddBodyEffect(kBanishEffect, kBanishEffect, kManual, nullptr, 5);
}

void BattleUnitView::OnBattleUnitStatusBanishRemoved(BattleEntity*) {
    if (!Valid() || isInIdleBattle_) return;
    ZR_MARK(BANISH, false);
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(kBanishEffect);
}

void BattleUnitView::OnBattleEventUnitAirborne(BattleEntity* entity) {
    if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;
    // Airborne follows the same pattern as banish: mark on, old effect cleared, new one added for
    // the removal handler to clear.
    ZR_MARK(AIRBORNE, true);
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(kAirborneEffect);
    AddBodyEffect(kAirborneEffect, kAirborneEffect, kManual, nullptr, 5);
}

void BattleUnitView::OnBattleUnitStatusAirborneRemoved(BattleEntity*) {
    if (!Valid() || isInIdleBattle_) return;
    ZR_MARK(AIRBORNE, false);
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(kAirborneEffect);
    // The shadow's offset goes back to 0 here, or a shadow displaced during the flight would stay
    // displaced after landing.
    if (shadowComp_ != nullptr) shadowComp_->SetYDiff(0);
}

void BattleUnitView::OnBattleEventUnitDisarm(BattleEntity* entity) {
    if (!Valid() || Breakaway(entity)) return;
    // An idle battle hides the mark, but the attack is still stopped, so the trigger is outside
    // this check.
    if (!isInIdleBattle_) ZR_MARK(DISARM, true);
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) bodyAnimator_->SetTrigger(std::string(BodyAssetContract::kStopAttack));
}

void BattleUnitView::OnBattleUnitStatusDisarmRemoved(BattleEntity*) {
    if (!Valid()) return;
    if (!isInIdleBattle_) ZR_MARK(DISARM, false);
    ResetTriggerStopAttack();
}

// Shrink and enlarge set the scale rather than multiply it, so the scale of the state that is
// still on comes back when the other ends (and 1 only when neither is on). A rate the game data
// lacks (0) leaves the body at its size instead of shrinking it to nothing.
namespace {
// A negative rate counts as missing too: 0.7 stays 0.7, while 0 and -2 both give 1.
float RateOr1(float rate) { return rate > 0 ? rate : 1.0f; }
}  // namespace

void BattleUnitView::OnBattleEventUnitShrink(BattleEntity* entity) {
    if (!Valid() || Breakaway(entity)) return;
    // When both states are on, the later one wins. Shrink at 0.8 followed by enlarge at 1.3 shows
    // 1.3, not their product of 1.04.
    SetBodyScaleXY(RateOr1(shrinkScaleRate_));
}

void BattleUnitView::OnBattleUnitStatusShrinkRemoved(BattleEntity* entity) {
    if (!Valid()) return;
    // With both on and an enlarge rate of 1.3, the end of shrink sets 1.3; the end of enlarge then
    // finds no shrink and sets 1. A null entity counts as having no other state.
    SetBodyScaleXY(entity != nullptr && entity->hasBattleUnitStatusEnlarge() ? RateOr1(enlargeScaleRate_) : 1.0f);
}

void BattleUnitView::OnBattleEventUnitEnlarge(BattleEntity* entity) {
    if (!Valid() || Breakaway(entity)) return;
    SetBodyScaleXY(RateOr1(enlargeScaleRate_));
}

void BattleUnitView::OnBattleUnitStatusEnlargeRemoved(BattleEntity* entity) {
    if (!Valid()) return;
    SetBodyScaleXY(entity != nullptr && entity->hasBattleUnitStatusShrink() ? RateOr1(shrinkScaleRate_) : 1.0f);
}

void BattleUnitView::OnBattleEventUnitCharm(BattleEntity* entity) {
    if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;
    ZR_MARK(CHARM, true);
}

void BattleUnitView::OnBattleUnitStatusCharmRemoved(BattleEntity*) {
    if (!Valid()) return;
    if (!isInIdleBattle_) ZR_MARK(CHARM, false);
    // The waiting stop trigger is dropped in an idle battle too, as at the end of disarm and fear.
    ResetTriggerStopAttack();
}

void BattleUnitView::OnBattleEventUnitFear(BattleEntity* entity) {
    if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;
    ZR_MARK(FEAR, true);
}

void BattleUnitView::OnBattleUnitStatusFearRemoved(BattleEntity*) {
    if (!Valid()) return;
    if (!isInIdleBattle_) ZR_MARK(FEAR, false);
    ResetTriggerStopAttack();
}

void BattleUnitView::OnBattleEventUnitHILLStun(BattleEntity* entity) {
    if (!Valid() || Breakaway(entity)) return;
    // Unlike the other marks here, this one has no idle check when switched on or off, so it shows
    // in idle battles too.
    ZR_MARK(HILL_STUN, true);
}

void BattleUnitView::OnBattleUnitStatusHILLStunRemoved(BattleEntity*) {
    if (!Valid()) return;
    ZR_MARK(HILL_STUN, false);
}

#undef ZR_MARK

// ---- buff and debuff marks ----

void BattleUnitView::OnBattleActiveSkillAnyBuffDebuffInst(BattleEntity*, std::int32_t ownerEID, const std::string&,
                                                          const GameEnums::ActiveSkillEffectType& buffType, const GameEnums::StatTypeEnum&,
                                                          const GameEnums::StatApplyTypeEnum&, float duration, float, bool,
                                                          const std::string& effPrefab) {
    if (!Valid() || ownerEID != UnitEid() || services_ == nullptr || !services_->IsBtlUnitInCombat(*entity_)) return;
    // The view keeps one buff or debuff body effect at a time, and the passive effects below share
    // this id. A new debuff therefore takes down the effect of an earlier buff, though that buff's
    // mark can stay. The id is not emptied when an effect's time runs out, so the one cleared may
    // already be gone.
    if (!prevBuffDebuffEffectID_.empty() && battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(prevBuffDebuffEffectID_);
    AddBodyEffect(effPrefab, effPrefab, kAfterTime, nullptr, duration);
    prevBuffDebuffEffectID_ = effPrefab;
    if (battleUnitBuffDebuffEffectComp_ != nullptr) {
        // An effect type other than BUFF and DEBUFF gets its body effect but no mark.
        if (buffType == GameEnums::ActiveSkillEffectType::DEBUFF)
            battleUnitBuffDebuffEffectComp_->ShowDebuffEff(duration);
        else if (buffType == GameEnums::ActiveSkillEffectType::BUFF)
            battleUnitBuffDebuffEffectComp_->ShowBuffEff(duration);
    }
    if (!isInIdleBattle_) {
        // The sound is chosen by the prefab's name, so a renamed prefab would go silent.
        if (effPrefab == "Buff/buff_attack") services_->PlaySFX(battleName_, "BUFF_ATK");
        else if (effPrefab == "Buff/buff_defense") services_->PlaySFX(battleName_, "BUFF_DEF");
    }
}

void BattleUnitView::OnBattleUnitPassiveEffectAnyActiveType(BattleEntity* entity, const std::string&, float duration, const std::string& effPrefab) {
    // The owner component is checked before the next line reads its value.
    if (!Valid() || entity == nullptr || !entity->hasBattleUnitPassiveEffectOwnerEid()) return;
    if (entity->battleUnitPassiveEffectOwnerEid().Value != UnitEid() || services_ == nullptr || !services_->IsBtlUnitInCombat(*entity_)) return;
    if (!prevBuffDebuffEffectID_.empty() && battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(prevBuffDebuffEffectID_);
    AddBodyEffect(effPrefab, effPrefab, kAfterTime, nullptr, duration);
    prevBuffDebuffEffectID_ = effPrefab;
    // A passive effect always counts as a buff for the mark, which is why NoBuffLeft also asks
    // about passives.
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->ShowBuffEff(duration);
}

// The buff mark has two sources, buff instances and passive effects, and may go only when both are
// empty. The callers make sure that battle_ and entity_ are set; null services count as having no
// passive.
bool BattleUnitView::NoBuffLeft() const {
    for (auto* inst : ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(*battle_, UnitEid()))
        if (inst->battleActiveSkillBuffDebuffInst().BuffType == GameEnums::ActiveSkillEffectType::BUFF) return false;
    return services_ == nullptr || !services_->HasActiveTypePassiveEffect(*entity_);
}

void BattleUnitView::BuffDebuffInstsOnEntityRemoved(Ecs::Entity* e, Ecs::IComponent* component) {
    auto* removed = static_cast<BattleEntity*>(e);
    // Only entities marked as destroyed count, and only while the battle still has its logic
    // service; other removals leave the marks alone.
    if (entity_ == nullptr || battle_ == nullptr || removed == nullptr || !removed->isBattleDestroyed() || !battle_->hasBattleLogicService()) return;
    // The owner and type are read from the component handed in, not from the entity it was removed
    // from.
    const auto* inst = dynamic_cast<const ::Battle::ActiveSkill::BuffDebuffInstComponent*>(component);
    if (inst == nullptr || inst->OwnerEID != UnitEid() || battleUnitBuffDebuffEffectComp_ == nullptr) return;
    if (inst->BuffType == GameEnums::ActiveSkillEffectType::DEBUFF) {
        // The removed entity is skipped because the index may still list it. With two debuffs on,
        // the end of the first finds the second and keeps the mark; the end of the second finds
        // none and hides it.
        for (auto* other : ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(*battle_, UnitEid()))
            if (other != removed && other->battleActiveSkillBuffDebuffInst().BuffType == GameEnums::ActiveSkillEffectType::DEBUFF) return;
        battleUnitBuffDebuffEffectComp_->HideDebuffEff();
    } else if (inst->BuffType == GameEnums::ActiveSkillEffectType::BUFF) {
        if (NoBuffLeft()) battleUnitBuffDebuffEffectComp_->HideBuffEff();
    }
}

void BattleUnitView::ActiveTypePassiveEffectOnEntityRemoved(Ecs::Entity* e) {
    auto* removed = static_cast<BattleEntity*>(e);
    if (entity_ == nullptr || battle_ == nullptr || removed == nullptr || !removed->isBattleDestroyed() || !battle_->hasBattleLogicService()) return;
    // Here the owner is read from the entity itself, so it counts only if the owner component is
    // still on it.
    if (!removed->hasBattleUnitPassiveEffectOwnerEid() || removed->battleUnitPassiveEffectOwnerEid().Value != UnitEid()) return;
    // A passive that ends hides the mark only when no buff instance and no other passive still
    // needs it.
    if (battleUnitBuffDebuffEffectComp_ != nullptr && NoBuffLeft()) battleUnitBuffDebuffEffectComp_->HideBuffEff();
}

}  // namespace Views::Battle
