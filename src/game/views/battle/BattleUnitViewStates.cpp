// The unit view's motions: unit and combat states, animation commands, speeds, darkening and
// the death of a body.
#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/components/TintShader.h"

namespace Views::Battle {

namespace Contract = BodyAssetContract;

namespace {

// The animator calls take an owned string and a string_view does not convert to one by itself, so
// each parameter name passes through this copy.
std::string P(std::string_view name) { return std::string(name); }

}  // namespace

// The handler is chosen by the target state alone; transitFrom is not read, and a target without a
// case changes nothing. An invalid view or a null entity is dropped before any handler can
// dereference it.
void BattleUnitView::OnBattleUnitStateTransition(BattleEntity* entity, const GameEnums::UnitState& transitFrom,
                                                 const GameEnums::UnitState& transitTo) {
    if (!Valid() || entity == nullptr) return;
    switch (static_cast<int>(transitTo)) {
        case UnitStates::Appear: OnBattleUnitStateAppear(*entity); break;
        case UnitStates::Dead:
            OnBattleUnitStateDead(*entity);
            // A dead unit can no longer hold the focus, so the battle is told to release it, keyed
            // by battle name and entity id. Retreat does the same.
            if (services_ != nullptr) services_->OnFocusOffEvent(battleName_, entity->id().Value);
            break;
        case UnitStates::BattleFinished: OnBattleUnitStateVictory(*entity); break;
        case UnitStates::Retreat:
            OnBattleUnitStateRetreat(*entity);
            if (services_ != nullptr) services_->OnFocusOffEvent(battleName_, entity->id().Value);
            break;
        default: break;
    }
}

void BattleUnitView::OnBattleUnitCombatStateTransition(BattleEntity* entity, const GameEnums::UnitCombatState& transitFrom,
                                                       const GameEnums::UnitCombatState& transitTo) {
    if (!Valid() || entity == nullptr) return;
    // Leaving Disabled is handled before the new state is entered, so the stun is ended first. For
    // Disabled to Move, the stop-stun trigger is set, then the moving flag, then the move speed.
    // The other way round, the stop trigger would come after the new state's own settings.
    if (static_cast<int>(transitFrom) == UnitCombatStates::Disabled) OnBattleUnitCombatStateFromDisabled(*entity);
    switch (static_cast<int>(transitTo)) {
        case UnitCombatStates::Move:
        case UnitCombatStates::SlotPointMove: OnBattleUnitCombatStateToMove(*entity); break;
        case UnitCombatStates::Scarecrow: OnBattleUnitCombatStateToScarecrow(*entity); break;
        case UnitCombatStates::Attack: OnBattleUnitCombatStateToAttack(*entity); break;
        case UnitCombatStates::Disabled: OnBattleUnitCombatStateToDisabled(*entity); break;
        default: break;
    }
}

// A view can be used for one spawn after another, so this clears what the last life may have left,
// the moving flag and the dark tint, before the effects of the new one start.
void BattleUnitView::OnBattleUnitStateAppear(BattleEntity& entity) {
    if (bodyAnimator_ != nullptr) bodyAnimator_->SetBool(P(Contract::kMoving), false);
    // The radius is half the body's width: a body 2 wide gives the entity a radius of 1.
    entity.ReplaceBattleUnitPropertyRadius(BodyWidth() * 0.5f);
    SetBodyDarken(false);
    if (entity.hasBattleUnitWorldEid() && services_ != nullptr) {
        auto* btlMgr = entityLinkerComp_ != nullptr ? entityLinkerComp_->battleManagerContext() : nullptr;
        // Without a linked manager, or with one that has no party type yet, the value-initialised
        // party type is used for the lookup.
        const auto partyType = btlMgr != nullptr && btlMgr->hasBtlMgrPartyType() ? btlMgr->btlMgrPartyType().Value : GameEnums::PartyType{};
        synergyBuffEffectIDs_ = services_->SynergyBuffEffectIDs(entity.battleUnitWorldEid().Value, partyType);
        // With an empty list nothing is shown and synergyDelay_ keeps its value, so the delay is
        // started only together with a first effect.
        if (!synergyBuffEffectIDs_.empty()) {
            ShowSynergyBuffEffect();
            synergyDelay_ = SYNERGY_EFF_DURATION;
        }
    }
    if (entity.hasBattleTeam() && entity.battleTeam().Value == GameEnums::TeamType::Enemy && services_ != nullptr && gameObject() != nullptr) {
        // Kept from spawn to spawn, so that its effect id is written once; every field is set.
        thread_local SimpleEffectRequest request;
        // A fresh request supplies the default scale, life time, layering and delay. The reused
        // one may still hold values from another spawn on this thread, and its battleName pointer
        // may belong to another view, so no field may be left unset.
        const SimpleEffectRequest defaults;
        request.effectID.assign(Contract::kMonsterSpawnEffect);
        request.battleName = &battleName_;
        request.parent = gameObject()->parent();
        request.localPosition = gameObject()->localPosition();
        request.faceDir = entity.hasBattleFaceDir() ? entity.battleFaceDir().Value : GameEnums::DirX::Left;
        request.scale = defaults.scale;
        request.lifeTime = defaults.lifeTime;
        request.layerByY = defaults.layerByY;
        request.delay = defaults.delay;
        services_->ShowSimpleEffect(request);
    }
}

// Death takes one of two courses. A body with monster animation is pushed back and starts its fade
// and death effect after a short wait; any other body, including one without a unit row, waits and
// then fades in place. Hiding the UI and buff effects, the optional effect from the services, the
// death sound event and the speed reset are common to both.
void BattleUnitView::OnBattleUnitStateDead(BattleEntity& entity) {
    if (bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger(P(Contract::kDead));
    const auto* gdUnit = GDUnit();
    const bool monsterAnim = gdUnit != nullptr && gdUnit->IsMonsterTypeAnim();
    const bool airborne = services_ != nullptr && services_->IsBtlUnitCCAirborne(entity);
    const bool boss = entity.isBattleBoss();
    auto* body = gameObject();
    if (monsterAnim) {
        // An airborne monster gets neither the slide nor this deadDelay_, but its delayed effect
        // below is still scheduled.
        if (!airborne && body != nullptr) {
            // The effect starts at 0.27 s and its fades take 0.5 s, so they end at 0.77 s, half a
            // second before this delay is over.
            deadDelay_ = 1.27f;
            const bool left = faceDirComp_ == nullptr || faceDirComp_->FaceDir() == GameEnums::DirX::Left;
            // The body slides away from the side it faces, by a share of its width, and a boss
            // moves half as far. With width 2, x = 5 and facing left, a normal monster ends at 5 +
            // 1.2 = 6.2 and a boss at 5.6; facing right, they end at 3.8 and 4.4.
            const float amount = (boss ? 0.3f : 0.6f) * BodyWidth();
            const float target = body->localPosition().x + (left ? amount : -amount);
            // The slide holds only a weak reference, so it does not keep the body alive. Once the
            // body is gone, the getter returns 0 and the setter does nothing.
            auto weak = body->Weak();
            deadSlide_ = Tweens().Sequence("dead slide");
            deadSlide_->Append(0.2f, Engine::TweenTo<float>([weak] { auto o = weak.lock(); return o ? o->localPosition().x : 0.0f; },
                                                           [weak](float x) {
                                                               if (auto o = weak.lock()) {
                                                                   // The position is read again at each step and only x
                                                                   // is replaced, so a change made to y or z during the
                                                                   // slide is kept.
                                                                   auto p = o->localPosition();
                                                                   p.x = x;
                                                                   o->SetLocalPosition(p);
                                                               }
                                                           },
                                                           target));
        }
        // The wait is longer than the 0.2 s slide, so the body has come to rest before the fade
        // and the effect begin.
        delayedDeadEffect_ = Tweens().DelayedCall(0.27f, [this] { StartMonsterDeadEffect(); }, "dead effect");
    } else {
        // The 1 s matches the two fades below, each a 0.5 s wait followed by a 0.5 s fade. Change
        // these times together, or the delay no longer ends with the fade.
        deadDelay_ = 1.0f;
        if (skeletonAnimator_ != nullptr) {
            auto* skeleton = skeletonAnimator_;
            deadFadeBody_ = Tweens().Sequence("dead fade body");
            deadFadeBody_->AppendInterval(0.5f).Append(
                0.5f, Engine::TweenTo<float>([skeleton] { return skeleton->alpha; }, [skeleton](float a) { skeleton->alpha = a; }, 0.0f));
        }
        if (shadowComp_ != nullptr) {
            auto* shadow = shadowComp_;
            deadFadeShadow_ = Tweens().Sequence("dead fade shadow");
            deadFadeShadow_->AppendInterval(0.5f).Append(0.5f, Engine::TweenTo<float>([shadow] { return shadow->SpriteColor().a; },
                                                                                      [shadow](float a) {
                                                                                          // Only the alpha is replaced; the shadow keeps
                                                                                          // whatever red, green and blue it has at that step.
                                                                                          auto c = shadow->SpriteColor();
                                                                                          c.a = a;
                                                                                          shadow->SetSpriteColor(c);
                                                                                      },
                                                                                      0.0f));
        }
    }
    if (unitUI_ != nullptr) unitUI_->SetShow(false);
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->HideAllEff();
    if (services_ != nullptr && gdUnit != nullptr && body != nullptr) {
        // The path is asked again only for another unit row, body state or services: a pooled
        // view dies as the same unit again and again.
        if (deadPath_.services != services_ || deadPath_.unit != gdUnit || deadPath_.boss != boss ||
            deadPath_.airborne != airborne) {
            // An empty answer is stored as well, so a unit without a death effect does not cause a
            // new lookup at each death.
            deadPath_ = {services_, gdUnit, boss, airborne, services_->DeadEffectPathFor(entity, boss, airborne)};
        }
        const std::string& path = deadPath_.path;
        // An airborne monster is left out here and shows only the effect of
        // StartMonsterDeadEffect. An entity without a world unit id gets no effect from this path
        // either.
        if (!path.empty() && entity.hasBattleUnitWorldEid() && !(airborne && monsterAnim)) {
            // Kept from death to death, so that its effect id keeps its room; every field is set.
            thread_local SimpleEffectRequest request;
            const SimpleEffectRequest defaults;
            request.effectID.assign(path);
            request.battleName = &battleName_;
            request.parent = body->parent();
            request.localPosition = body->localPosition();
            request.faceDir = faceDirComp_ != nullptr ? faceDirComp_->FaceDir() : GameEnums::DirX::Left;
            request.scale = defaults.scale;
            request.lifeTime = defaults.lifeTime;
            // Unlike the spawn effect, this one sets its own layering and delay instead of taking
            // the defaults. At 0.4 s it starts just before the non-monster fade, which begins at
            // 0.5 s.
            request.layerByY = true;
            request.delay = 0.4f;
            services_->ShowSimpleEffect(request);
        }
    }
    if (unitSpineEventHandler_ != nullptr) unitSpineEventHandler_->SE_Die();
    // The animator may still run at an attack or move rate, which would speed up or slow down the
    // death motion.
    ApplyBaseMotionSpeed();
}

// Runs from the delayed call 0.27 s after a monster's death and fades skeleton and shadow side by
// side over 0.5 s. The tweens are kept in alphaTweener_ and colorTweener_, apart from the deadFade
// members that the non-monster course uses.
void BattleUnitView::StartMonsterDeadEffect() {
    if (skeletonAnimator_ != nullptr) {
        auto* skeleton = skeletonAnimator_;
        alphaTweener_ = Tweens().Sequence("dead alpha");
        alphaTweener_->Append(0.5f, Engine::TweenTo<float>([skeleton] { return skeleton->alpha; }, [skeleton](float a) { skeleton->alpha = a; }, 0.0f));
    }
    if (shadowComp_ != nullptr) {
        auto* shadow = shadowComp_;
        colorTweener_ = Tweens().Sequence("dead shadow");
        colorTweener_->Append(0.5f, Engine::TweenTo<float>([shadow] { return shadow->SpriteColor().a; },
                                                          [shadow](float a) {
                                                              auto c = shadow->SpriteColor();
                                                              c.a = a;
                                                              shadow->SetSpriteColor(c);
                                                          },
                                                          0.0f));
    }
    // The entity is looked at when the delay has run out, not at the moment of death; if it is
    // unset by then, the normal death effect is used.
    const std::string id(entity_ != nullptr && entity_->isBattleBoss() ? Contract::kBossDeathEffect : Contract::kDeathEffect);
    AddBodyEffect(id, id, BodyEffectClearType{0}, nullptr, 5);
}

void BattleUnitView::OnBattleUnitStateVictory(BattleEntity&) {
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) bodyAnimator_->SetBool(P(Contract::kMoving), false);
    ApplyBaseMotionSpeed();
}

// The attack is broken off before the moving flag is set, so the body does not finish its swing
// while walking away. The retreat walk plays at speed 1, not at the unit's move rate.
void BattleUnitView::OnBattleUnitStateRetreat(BattleEntity&) {
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) {
        bodyAnimator_->SetTrigger(P(Contract::kStopAttack));
        bodyAnimator_->SetBool(P(Contract::kMoving), true);
    }
    ApplyBaseMotionSpeed();
}

// The flag starts the motion and the rate is applied afterwards; during a pause the flag still
// changes but the speed does not.
void BattleUnitView::OnBattleUnitCombatStateToMove(BattleEntity&) {
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) bodyAnimator_->SetBool(P(Contract::kMoving), true);
    ApplyMoveMotionSpeed();
}

void BattleUnitView::OnBattleUnitCombatStateToAttack(BattleEntity&) {
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) bodyAnimator_->SetBool(P(Contract::kMoving), false);
    ApplyAtkMotionSpeed();
}

// Handled just like Attack: the body stands still and takes the attack rate.
void BattleUnitView::OnBattleUnitCombatStateToScarecrow(BattleEntity&) {
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) bodyAnimator_->SetBool(P(Contract::kMoving), false);
    ApplyAtkMotionSpeed();
}

// Being in the Disabled state is not enough to show a stun: the unit must also have one of these
// six statuses. If none is present, or there are no services to ask, the flags and the speed stay
// as they were.
void BattleUnitView::OnBattleUnitCombatStateToDisabled(BattleEntity& entity) {
    if (services_ == nullptr) return;
    const bool disabling = services_->IsBtlUnitCCStun(entity) || services_->IsBtlUnitCCHILLStun(entity) || services_->IsBtlUnitCCGrabbed(entity) ||
                           services_->IsBtlUnitCCBanish(entity) || services_->IsBtlUnitCCAirborne(entity) || services_->IsBtlUnitCCSleep(entity);
    if (!disabling) return;
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) {
        // The moving flag is cleared along with the stun trigger, so the walk does not resume by
        // itself when the stun ends; the next combat state decides that.
        bodyAnimator_->SetBool(P(Contract::kMoving), false);
        bodyAnimator_->SetTrigger(P(Contract::kStun));
    }
    ApplyBaseMotionSpeed();
}

void BattleUnitView::OnBattleUnitCombatStateFromDisabled(BattleEntity&) {
    if (bodyAnimator_ != nullptr && bodyAnimator_->HasController()) bodyAnimator_->SetTrigger(P(Contract::kStopStun));
}

// Sets the speed without looking at the pause, unlike the move and attack variants below.
void BattleUnitView::ApplyBaseMotionSpeed() {
    if (bodyAnimator_ != nullptr) bodyAnimator_->SetSpeed(1);
}

namespace {

// True only if a linked manager is paused and the entity is not marked non-pausable. A null entity
// counts as pausable, while a missing linker or manager means no pause.
bool HeldByPause(const EntityLinkerComp* linker, const BattleEntity* entity) {
    auto* btlMgr = linker != nullptr ? linker->battleManagerContext() : nullptr;
    return btlMgr != nullptr && btlMgr->isBtlMgrPaused() && !(entity != nullptr && entity->isBattleUnitNonPausable());
}

}  // namespace

// A state change during a pause must not alter the animator's speed, so nothing is written then.
// Without a rate component the previous speed stays; there is no fallback to 1.
void BattleUnitView::ApplyMoveMotionSpeed() {
    if (bodyAnimator_ == nullptr || entity_ == nullptr || HeldByPause(entityLinkerComp_, entity_)) return;
    if (entity_->hasBattleUnitMoveSpeedRate()) bodyAnimator_->SetSpeed(entity_->battleUnitMoveSpeedRate().Value);
}

void BattleUnitView::ApplyAtkMotionSpeed() {
    if (bodyAnimator_ == nullptr || entity_ == nullptr || HeldByPause(entityLinkerComp_, entity_)) return;
    if (entity_->hasBattleUnitAtkSpeedRate()) bodyAnimator_->SetSpeed(entity_->battleUnitAtkSpeedRate().Value);
}

// Only an exact 0 stops the body; any other value, however small or negative, sets it moving. The
// running flag is cleared as well on a stop, so the body does not stay in its run.
void BattleUnitView::OnSpeed(BattleEntity* entity, float value) {
    if (bodyAnimator_ == nullptr) return;
    if (value == 0) {
        bodyAnimator_->SetBool(P(Contract::kRunning), false);
        bodyAnimator_->SetBool(P(Contract::kMoving), false);
        return;
    }
    bodyAnimator_->SetBool(P(Contract::kMoving), true);
    // The entity's own speed wins over the value passed in, which serves only if that component is
    // missing. The sign is dropped, so moving left at a given speed runs just like moving right,
    // and a speed equal to kRunningSpeed already counts as running.
    const float speed = entity != nullptr && entity->hasSpeed() ? entity->speed().Value : value;
    bodyAnimator_->SetBool(P(Contract::kRunning), std::abs(speed) >= kRunningSpeed);
}

void BattleUnitView::OnBattleUnitAtkSpeedRate(BattleEntity* entity, float value) {
    if (!Valid() || entity == nullptr || bodyAnimator_ == nullptr) return;
    // A new attack rate must not disturb a walk or a skill, which plays at speed 1. Nothing is
    // lost by ignoring it: ApplyAtkMotionSpeed reads the rate from the entity when the next attack
    // begins.
    if (!entity->isBattleUnitCombatStateAttack() || entity->isBattleUnitUsingSkill()) return;
    bodyAnimator_->SetSpeed(value);
}

void BattleUnitView::OnBattleUnitMoveSpeedRate(BattleEntity& entity, float value) {
    if (!Valid() || bodyAnimator_ == nullptr) return;
    // Both kinds of movement take the rate at once. In other states it is ignored, and
    // ApplyMoveMotionSpeed reads it from the entity when the unit moves again.
    if (!entity.isBattleUnitCombatStateMove() && !entity.isBattleUnitCombatStateSlotPointMove()) return;
    bodyAnimator_->SetSpeed(value);
}

// The two skill commands share one handler and differ only in its flag. Cancelling sets the stop
// trigger alone and leaves the speed as it is.
void BattleUnitView::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    if (entity == nullptr) return;
    switch (value) {
        case GameEnums::UnitAnimCommand::BeginAttack: OnUBABeginAttack(*entity); break;
        case GameEnums::UnitAnimCommand::CancelAttack:
            if (bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger(P(Contract::kStopAttack));
            break;
        case GameEnums::UnitAnimCommand::BeginSkill: OnUBASkillTriggered(*entity, false); break;
        case GameEnums::UnitAnimCommand::BeginSkill_2nd: OnUBASkillTriggered(*entity, true); break;
        default: break;
    }
}

void BattleUnitView::OnUBABeginAttack(BattleEntity& unitE) {
    ValidateBeginAttackMotionState(unitE);
    const UnitArtInfo* art = unitE.hasBattleUnitArtInfo() ? unitE.battleUnitArtInfo().Value : nullptr;
    if (art != nullptr && bodyAnimator_ != nullptr) {
        // A custom motion is its own trigger name. The others share one attack trigger and are
        // told apart by the number of the motion type, which is set first so that it is in place
        // when the trigger is acted on.
        if (art->attackMotionType == UnitArtInfo::AttackMotionT::Custom) {
            bodyAnimator_->SetTrigger(art->CustomAttackMotion);
        } else {
            bodyAnimator_->SetInteger(P(Contract::kAttackType), static_cast<int>(art->attackMotionType));
            bodyAnimator_->SetTrigger(P(Contract::kAttack));
        }
    }
    // Applied even if the unit has no art info and no motion was triggered.
    ApplyAtkMotionSpeed();
}

void BattleUnitView::OnUBASkillTriggered(BattleEntity& unitE, bool use2ndSkill) {
    const UnitArtInfo* art = unitE.hasBattleUnitArtInfo() ? unitE.battleUnitArtInfo().Value : nullptr;
    if (art != nullptr && bodyAnimator_ != nullptr) {
        if (art->IsSkillMotionUsingNormalAttackMotion()) {
            bodyAnimator_->SetInteger(P(Contract::kAttackType), static_cast<int>(art->SkillType));
            bodyAnimator_->SetTrigger(P(Contract::kAttack));
        } else {
            // A skill with a motion of its own has its own trigger, named by the prefix followed
            // by the motion name for the first or second skill.
            bodyAnimator_->SetTrigger(std::string(Contract::kSkillTriggerPrefix) + art->GetSkillMotionName(use2ndSkill));
        }
    }
    // Skills play at speed 1 whatever the attack rate, which is why OnBattleUnitAtkSpeedRate
    // leaves a unit alone while it uses one.
    ApplyBaseMotionSpeed();
}

void BattleUnitView::SetBodyDarken(bool darken) {
    // Repeated calls with the same value stop here, so a tint is not written again or cleared
    // twice.
    if (bodyDarkden_ == darken) return;
    if (tintShader_ != nullptr) {
        if (darken)
            tintShader_->SetTint({0.5f, 0.5f, 0.5f, 1});
        else
            tintShader_->ClearTint();
    }
    // The flag is updated even without a tint shader, so it records the requested state and not
    // whether a tint was applied.
    bodyDarkden_ = darken;
}

void BattleUnitView::SetSkeletonGhosting(bool on) {
    if (skeletonGhosting_ != nullptr) skeletonGhosting_->SetGhosting(on);
}

}  // namespace Views::Battle
