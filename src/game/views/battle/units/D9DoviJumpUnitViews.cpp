/*
 * Turns spine animation events, skill starts, jumps and speed changes into animator triggers, body
 * effects and field effects for the D9, DOVI and jump unit views. Event handlers are registered up
 * front and run later, so a handler that needs battle data reads what the view holds when the
 * event fires. DOVI records its target when an attack or skill starts, and the strike event uses
 * it afterwards. DOVI and its sub-unit take their skill trigger from the same index on the DOVI
 * entity. Whatever a binding sets up, such as a target or listener, has to be undone in Reset,
 * because views are pooled.
 */
#include "game/views/battle/units/D9DoviJumpUnitViews.h"

#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/battle/missiles/AnchorViews.h"
#include "platform/engine/LineRenderer.h"

namespace Views::Battle::Units {

using GameEnums::UnitAnimCommand;
using E = GameEnums::UnitSpineEvent;

namespace {

// A string_view does not convert to std::string implicitly, so the contract's names go through
// here before they are joined or passed on.
std::string P(std::string_view name) { return std::string(name); }

// Index 2 gives the contract's prefix followed by "skill_2". DOVI and its sub-unit both build the
// name here, which keeps their triggers the same for one index.
std::string SkillTrigger(std::int32_t index) { return P(BodyAssetContract::kSkillTriggerPrefix) + "skill_" + std::to_string(index); }

}  // namespace

// ---- D9 ----

void BattleUnitViewD9::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    // The handlers added below capture a bare this, so they must not run once the view has been
    // destroyed.
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_D9_DigInEffect, [this] {
        ShowSkinBody("SE_D9_DigInEffect_1");
        ShowSkinBody("SE_D9_DigInEffect_2");
        RequestDigInEffects();
    });
    handler.AddEventHandler(E::SE_D9_DigOutEffect, [this] { ShowSkinBody("SE_D9_DigOutEffect_SKILL"); });
    handler.AddEventHandler(E::SE_D9_DigOutEffect_Normal, [this] { ShowSkinBody("SE_D9_DigOutEffect_Normal"); });
    // Both side keys are passed on, and ShowMirrored runs only when the event fires, so it works
    // from the view's state at that moment and not at registration.
    handler.AddEventHandler(E::SE_D9_NormalAtkEff1, [this] { ShowMirrored("SE_D9_NormalAtkEff1_L", "SE_D9_NormalAtkEff1_R"); });
    handler.AddEventHandler(E::SE_D9_NormalAtkEff2, [this] { ShowMirrored("SE_D9_NormalAtkEff2_L", "SE_D9_NormalAtkEff2_R"); });
    handler.AddEventHandler(E::SE_D9_NormalAtkEff3, [this] { ShowMirrored("SE_D9_NormalAtkEff3_L", "SE_D9_NormalAtkEff3_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff1, [this] { ShowMirrored("SE_D9_SkillAtkEff1_L", "SE_D9_SkillAtkEff1_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff2, [this] { ShowMirrored("SE_D9_SkillAtkEff2_L", "SE_D9_SkillAtkEff2_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff3, [this] { ShowMirrored("SE_D9_SkillAtkEff3_L", "SE_D9_SkillAtkEff3_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff4, [this] { ShowMirrored("SE_D9_SkillAtkEff4_L", "SE_D9_SkillAtkEff4_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff5, [this] { ShowMirrored("SE_D9_SkillAtkEff5_L", "SE_D9_SkillAtkEff5_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff6, [this] { ShowMirrored("SE_D9_SkillAtkEff6_L", "SE_D9_SkillAtkEff6_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff7, [this] { ShowMirrored("SE_D9_SkillAtkEff7_L", "SE_D9_SkillAtkEff7_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff8, [this] { ShowMirrored("SE_D9_SkillAtkEff8_L", "SE_D9_SkillAtkEff8_R"); });
    handler.AddEventHandler(E::SE_D9_SkillAtkEff9, [this] { ShowMirrored("SE_D9_SkillAtkEff9_L", "SE_D9_SkillAtkEff9_R"); });
}

// Asks for the third dig-in effect on the bodies of other units, those whose return marker names
// this D9. With self 7, a marker of owner 12 and D9 7 gets a request; owner 7 with D9 7 is skipped
// as the unit itself, and owner 12 with D9 9 belongs to another D9.
void BattleUnitViewD9::RequestDigInEffects() {
    const std::string effectID = EffectFor("SE_D9_DigInEffect_3");
    if (effectID.empty() || battle_ == nullptr || entity_ == nullptr) return;
    const std::int32_t self = UnitEid();
    // The markers first, then the requests: a request is a new entity of the same battle.
    std::vector<BattleEntity*> markers;
    battle_->GetGroup(BattleMatcher::BattleUnitD9ReturnPosition()).GetEntities(markers);
    for (BattleEntity* marker : markers) {
        const auto& ret = marker->battleUnitD9ReturnPosition();
        if (ret.OwnerUnitEid == self || ret.D9UnitEid != self) continue;
        // The request names the owner by eid and carries its own clear rule and lifetime, so this
        // view keeps no handle to the effect and has nothing to remove later.
        battle_->CreateEntity()->AddBattleViewUnitBodyEffect(ret.OwnerUnitEid, effectID, effectID, BodyEffectClearType::AfterTime,
                                                             kEffectLifeTime);
    }
}

void BattleUnitViewD9::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    HeroUnitViewBase::OnBattleEventUnitAnimCommand(entity, value);
    // Without an animator the dig-out effects below are skipped too, not just the triggers.
    if (bodyAnimator_ == nullptr) return;
    switch (value) {
        case UnitAnimCommand::D9_DigDown: bodyAnimator_->SetTrigger("dig_down"); break;
        case UnitAnimCommand::D9_DigDown_Skill: bodyAnimator_->SetTrigger("dig_skill_down"); break;
        // The two ways down have triggers of their own, while both ways up share "dig_up" and
        // differ only in the effect shown.
        case UnitAnimCommand::D9_DigInUp:
            bodyAnimator_->SetTrigger("dig_up");
            ShowSkinBody("SE_D9_DigOutEffect_SKILL");
            break;
        case UnitAnimCommand::D9_DigOutUp:
            bodyAnimator_->SetTrigger("dig_up");
            ShowSkinBody("SE_D9_DigOutEffect_NORMAL");
            break;
        default: break;
    }
}

// Passes the attack speed to the animator while the unit attacks or digs. A rate of 1.5 during
// digging sets speed 1.5, but the same rate during a skill changes nothing, so the skill keeps the
// speed it started with.
void BattleUnitViewD9::OnBattleUnitAtkSpeedRate(BattleEntity*, float value) {
    if (!Valid() || entity_ == nullptr || bodyAnimator_ == nullptr) return;
    // Digging is a combat state separate from Attack, so it has to be named here or a rate change
    // in mid-dig would be lost.
    if (!entity_->isBattleUnitCombatStateAttack() && !entity_->isBattleUnitCombatStateD9Digging()) return;
    if (entity_->isBattleUnitUsingSkill()) return;
    bodyAnimator_->SetSpeed(value);
}

// ---- DOVI ----

void BattleUnitViewDOVI::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_shadow_NormalAtkEff1, [this] { ShadowStrike(); });
    handler.AddEventHandler(E::SE_shadow_SkillAtkEff1, [this] { ShowSkinBody("SE_shadow_SkillAtkEff1"); });
    handler.AddEventHandler(E::SE_shadow_SkillAtkEff2, [this] { ShowMirrored("SE_shadow_SkillAtkEff2_L", "SE_shadow_SkillAtkEff2_R"); });
    // The same key for both facings.
    handler.AddEventHandler(E::SE_shadow_SkillAtkEff3, [this] { ShowSkinBody("SE_shadow_SkillAtkEff3_L"); });
    handler.AddEventHandler(E::SE_shadow_SkillAtkEff4, [this] { ShowSkinBody("SE_shadow_SkillAtkEff4"); });
}

// Shows one effect on DOVI's own body and a second on the field at the target. The first needs no
// target, so it comes before the check that may end the method.
void BattleUnitViewDOVI::ShadowStrike() {
    const std::string own = EffectFor("SE_shadow_NormalAtkEff1_1");
    const std::string strike = EffectFor("SE_shadow_NormalAtkEff1_2");
    ShowBody(own);
    // No target recorded in this binding: no strike.
    if (!target_ || battle_ == nullptr) return;
    ::Battle::Vector2 at = target_->lastPosition;
    // The target is looked up again by eid because it may have moved or gone since it was
    // recorded. If the record holds (3, 1) and the entity now stands at (4, 1), the strike lands
    // at (4, 1); with no entity or no position it lands at (3, 1).
    if (BattleEntity* target = ContextsExtensions::GetEntityWithId(*battle_, target_->eid); target != nullptr && target->hasPosition())
        at = target->position().Value;
    ShowFieldAt(strike, {at.x, at.y, 0}, FaceDir());
}

void BattleUnitViewDOVI::OnUBABeginAttack(BattleEntity& unitE) {
    HeroUnitViewBase::OnUBABeginAttack(unitE);
    // Replaces the earlier target even when the new result is empty, so a strike never falls on
    // the target of a previous attack.
    target_ = MainNormalAttackTarget(unitE);
}

// Does not call the base. Without a selected index no trigger is set, yet the target and the
// motion speed are still updated.
void BattleUnitViewDOVI::OnUBASkillTriggered(BattleEntity& unitE, bool) {
    if (bodyAnimator_ != nullptr && unitE.hasBattleUnitDOVISelectedSkillIndex())
        bodyAnimator_->SetTrigger(SkillTrigger(unitE.battleUnitDOVISelectedSkillIndex().Value));
    // From here ShadowStrike aims at the skill's target, until the next attack or skill start
    // replaces it.
    target_ = TriggeredSkillTarget(unitE);
    ApplyBaseMotionSpeed();
}

void BattleUnitViewDOVI::Reset() {
    HeroUnitViewBase::Reset();
    // A pooled view bound again to another DOVI must not aim at the unit its last one targeted.
    target_.reset();
}

// ---- DOVI's sub-unit ----

void BattleUnitViewBaseDOVI_SUBUNIT::SetEntity(BattleEntity& entity) {
    HeroUnitViewBase::SetEntity(entity);
    // When the chain object cannot be made the unit is still bound by the base step and simply has
    // no chain.
    if (chain_.Ensure(services_, goBodyCont_) == nullptr) return;
    // Needed at each binding: the chain object outlives the unit, and the death of the last one
    // left it hidden.
    chain_.SetActive(true);
    if (Engine::LineRenderer* line = chain_.line()) line->sortingLayerName = "World - Shadow";
    if (Missiles::ChainView* chain = chain_.view(); chain != nullptr && services_ != nullptr) {
        const auto* gdUnit = GDUnit();
        // Without a unit record the material is still requested, with an empty view id.
        chain->Initialize(services_->DoviChainMaterialFor(gdUnit != nullptr ? gdUnit->viewID : std::string()));
    }
}

void BattleUnitViewBaseDOVI_SUBUNIT::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    HeroUnitViewBase::SetUnitSpineEventHandlers(handler);
    struct Row {
        E event;
        const char* path;
    };
    static constexpr Row kRows[] = {
        {E::SE_dovi_NormalAtkEff1, "Attack/dovi_attack_eff_1"},     {E::SE_dovi_NormalAtkEff2, "Attack/dovi_weapon_eff_1"},
        {E::SE_dovi_NormalAtkEff3, "Attack/dovi_attack_eff_2"},     {E::SE_dovi_SkillAtkEff1_A, "Skill/dovi_skill_eff_1_1"},
        {E::SE_dovi_SkillAtkEff2_A, "Skill/dovi_weapon_skill_eff_1"}, {E::SE_dovi_SkillAtkEff3_A, "Skill/dovi_skill_eff_1_2"},
        {E::SE_dovi_SkillAtkEff1_B, "Skill/dovi_skill_eff_2_1"},    {E::SE_dovi_SkillAtkEff2_B, "Skill/dovi_weapon_skill_eff_2"},
        {E::SE_dovi_SkillAtkEff3_B, "Skill/dovi_skill_eff_2_2"},    {E::SE_dovi_SkillAtkEff1_C, "Skill/dovi_skill_eff_3_1"},
        {E::SE_dovi_SkillAtkEff2_C, "Skill/dovi_weapon_skill_eff_3"}, {E::SE_dovi_SkillAtkEff3_C, "Skill/dovi_skill_eff_3_2"},
    };
    // The path pointer is copied into the lambda. It stays valid after this method returns because
    // it points to a string literal.
    for (const Row& row : kRows) handler.AddEventHandler(row.event, [this, path = row.path] { ShowBody(path); });
}

// Stretches the chain each frame from this unit's shadow bone (point 0) to its parent's (point 1),
// both relative to goBodyCont_.
void BattleUnitViewBaseDOVI_SUBUNIT::Update() {
    HeroUnitViewBase::Update();
    Engine::LineRenderer* line = chain_.line();
    if (entity_ == nullptr || line == nullptr || !chain_.active() || goBodyCont_ == nullptr) return;
    // Without a bone follower the chain starts at the container's origin.
    const Engine::Vector3 from =
        boneFollowerComp_ != nullptr ? boneFollowerComp_->GetBonePositionIn(kShadowBone, *goBodyCont_) : Engine::Vector3{};
    line->SetPosition(0, {from.x, from.y, 0});
    // From here on a missing parent id, view or object ends the update with point 0 already moved
    // and point 1 left where it was.
    if (!entity_->hasBattleParentUnitDOVIEid()) return;
    BattleUnitView* parentView = ViewOf(entity_->battleParentUnitDOVIEid().Value);
    Engine::SceneObject* parentObject = parentView != nullptr ? parentView->gameObject() : nullptr;
    if (parentObject == nullptr) return;
    // The parent's shadow bone, placed in the parent's own parent space, then read from here.
    const IBoneFollower* bones = parentView->BoneFollowerComp();
    const Engine::Vector3 bone = bones != nullptr ? bones->GetBonePositionIn(kShadowBone, *parentObject) : Engine::Vector3{};
    // With the parent object at (10, 2) and its bone at (0.5, -0.3), local is (10.5, 1.7). A
    // parent space at (1, 0) makes world (11.5, 1.7), and a container at (8, 1) turns that into
    // point 1 at (3.5, 0.7). Only positions are added and subtracted; rotation and scale play no
    // part.
    const Engine::Vector3 local{parentObject->localPosition().x + bone.x, parentObject->localPosition().y + bone.y, 0};
    const Engine::SceneObject* space = parentObject->parent();
    const Engine::Vector3 world = space != nullptr ? space->position() + local : local;
    line->SetPosition(1, world - goBodyCont_->position());
}

void BattleUnitViewBaseDOVI_SUBUNIT::OnBattleUnitStateDead(BattleEntity& entity) {
    HeroUnitViewBase::OnBattleUnitStateDead(entity);
    // Hiding the chain also stops Update from moving it, since that method returns while the chain
    // is inactive.
    chain_.SetActive(false);
}

// The index is read from the parent DOVI's entity, not from this unit: index 3 there fires the
// "skill_3" trigger here. If the parent or its index is missing, only the speed is applied.
void BattleUnitViewBaseDOVI_SUBUNIT::OnUBASkillTriggered(BattleEntity& unitE, bool) {
    BattleEntity* dovi = battle_ != nullptr && unitE.hasBattleParentUnitDOVIEid()
                             ? ContextsExtensions::GetEntityWithId(*battle_, unitE.battleParentUnitDOVIEid().Value)
                             : nullptr;
    if (bodyAnimator_ != nullptr && dovi != nullptr && dovi->hasBattleUnitDOVISelectedSkillIndex())
        bodyAnimator_->SetTrigger(SkillTrigger(dovi->battleUnitDOVISelectedSkillIndex().Value));
    ApplyBaseMotionSpeed();
}

// ---- jump units ----

void BattleJumpUnitView::SetEntity(BattleEntity& entity) {
    HeroUnitViewBase::SetEntity(entity);
    entity.AddBattleUnitCombatStateJumpListener(static_cast<IBattleUnitCombatStateJumpListener*>(this));
    // Remembered apart from entity_, so that Reset removes the listener from the very entity it
    // was added to.
    listening_ = &entity;
}

void BattleJumpUnitView::Reset() {
    // The entity keeps its listeners after its view goes back to the pool: without this a pooled
    // view would still hear the jumps of the unit it left (and its listeners pile up).
    if (listening_ != nullptr && listening_->isEnabled() && listening_->hasBattleUnitCombatStateJumpListener())
        listening_->RemoveBattleUnitCombatStateJumpListener(static_cast<IBattleUnitCombatStateJumpListener*>(this), true);
    // Cleared so that a second Reset without a new binding does not try to remove the listener
    // again.
    listening_ = nullptr;
    HeroUnitViewBase::Reset();
}

void BattleJumpUnitView::OnBattleUnitCombatStateJump(BattleEntity*) {
    if (bodyAnimator_ != nullptr) {
        // Both movement flags are lowered before the trigger, so the animator is not asked to walk
        // or run while it dashes.
        bodyAnimator_->SetBool(P(BodyAssetContract::kMoving), false);
        bodyAnimator_->SetBool(P(BodyAssetContract::kRunning), false);
        bodyAnimator_->SetTrigger("dash");
    }
    // Outside the animator check, so it is called for a jump in either case.
    ApplyMoveMotionSpeed();
}

void BattleJumpUnitView::OnBattleUnitMoveSpeedRate(BattleEntity&, float value) {
    if (!Valid() || entity_ == nullptr || bodyAnimator_ == nullptr) return;
    // A jump counts as movement here, so a rate change in mid-jump reaches the dash animation. In
    // other states the value is ignored and the current animator speed stands.
    if (!entity_->isBattleUnitCombatStateMove() && !entity_->isBattleUnitCombatStateJump()) return;
    bodyAnimator_->SetSpeed(value);
}

void BattleUnitViewLEONIDAS::SetUnitSpineEventHandlers(UnitSpineEventHandler& handler) {
    BattleJumpUnitView::SetUnitSpineEventHandlers(handler);
    handler.AddEventHandler(E::SE_Leonidas_NormalAtkEff, [this] { ShowMirrored("SE_Leonidas_NormalAtkEff_L", "SE_Leonidas_NormalAtkEff_R"); });
    handler.AddEventHandler(E::SE_Leonidas_SkillAtkEff1, [this] { ShowSkinBody("SE_Leonidas_SkillAtkEff1"); });
    handler.AddEventHandler(E::SE_Leonidas_SkillAtkEff2, [this] { ShowSkinBody("SE_Leonidas_SkillAtkEff2"); });
    handler.AddEventHandler(E::SE_Leonidas_SkillAtkEff3, [this] { ShowSkinBody("SE_Leonidas_SkillAtkEff3"); });
}

void BattleUnitViewLEONIDAS::OnBattleEventUnitAnimCommand(BattleEntity* entity, const GameEnums::UnitAnimCommand& value) {
    BattleJumpUnitView::OnBattleEventUnitAnimCommand(entity, value);
    // The end of the statue phase reuses the contract's stop-attack trigger. It is set after the
    // inherited handling of the command has run.
    if (value == UnitAnimCommand::LEONIDAS_StatueFinish && bodyAnimator_ != nullptr) bodyAnimator_->SetTrigger(P(BodyAssetContract::kStopAttack));
}

}  // namespace Views::Battle::Units
