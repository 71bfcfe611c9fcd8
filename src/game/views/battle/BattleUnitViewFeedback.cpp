// The unit view's short-lived feedback: hit effects, the damage glow and hit push, damage and
// heal numbers, texts, sounds, status body effects, dispels and recoveries, over-time effects,
// the skill glow and the synergy effects.
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/viewdata/BattleEnums.h"
#include "game/meta/AssetService.h"
#include "game/viewdata/AssetPaths.h"
#include "game/views/GlowColors.h"
#include "game/views/SceneFind.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/battle/UnitGlow.h"
#include "game/views/components/TintShader.h"

namespace Views::Battle {

namespace {

// These clear types are built from their numbers. In the calls below kAfterTime goes with a null
// entity and a duration, while kEntityDestroyed goes with the over-time effect's own entity, which
// is handed on to AddBodyEffect.
constexpr auto kAfterTime = BodyEffectClearType{0};
constexpr auto kEntityDestroyed = BodyEffectClearType{2};

// Uniform in [min, max) from the client's shared cosmetic random source, never a battle stream.
float RandFloatIn(float min, float max) { return ::Q407::Helper::Utils::RandFloatIn(min, max); }

// The offset is planar: z stays that of the first argument, so a shifted effect keeps its depth.
Engine::Vector3 Add(Engine::Vector3 a, float dx, float dy) { return {a.x + dx, a.y + dy, a.z}; }

}  // namespace

namespace {
// A request kept from effect to effect on this thread, so that its effect id keeps its room;
// every other field is back at its default.
SimpleEffectRequest& KeptRequest(const std::string& effectID) {
    // There is one request per thread and the caller gets a reference to it, so the next call
    // overwrites what an earlier caller still holds. Fill it and show it before asking for
    // another.
    thread_local SimpleEffectRequest request;
    // The string is moved out before the reset and back after it; the reset alone would replace it
    // with an empty one and lose its buffer.
    std::string id = std::move(request.effectID);
    request = SimpleEffectRequest{};
    request.effectID = std::move(id);
    request.effectID.assign(effectID);
    return request;
}

// A battle text's effect id, "BattleText/<team>/<what><suffix>", written into a text kept on this
// thread (the effect's request copies it).
const std::string& TextEffectID(const std::string& team, std::string_view what, std::string_view suffix = {}) {
    // The reference stays good only until the next call on this thread. Team "A", what "ImmuneCC_"
    // and suffix "X" give "BattleText/A/ImmuneCC_X"; assign comes first, so nothing of the
    // previous id remains.
    thread_local std::string id;
    id.assign("BattleText/").append(team).append("/").append(what).append(suffix);
    return id;
}
}  // namespace

// The effect hangs beside the unit, under the same parent, so localPosition has to be in the space
// of the view's own localPosition. The request carries a pointer to battleName_ rather than a
// copy, so the name must live as long as the request is read.
void BattleUnitView::ShowFieldEffect(const std::string& effectID, Engine::Vector3 localPosition) {
    if (services_ == nullptr || gameObject() == nullptr) return;
    SimpleEffectRequest& request = KeptRequest(effectID);
    request.battleName = &battleName_;
    request.parent = gameObject()->parent();
    request.localPosition = localPosition;
    request.faceDir = GameEnums::DirX::Left;
    services_->ShowSimpleEffect(request);
}

// The effect hangs under the world UI canvas, but its position is the box centre worked out in the
// space of the unit's parent. A text lands on the body only as long as these two spaces agree.
void BattleUnitView::ShowTextEffect(const std::string& effectID) {
    if (services_ == nullptr || gameObject() == nullptr) return;
    SimpleEffectRequest& request = KeptRequest(effectID);
    request.battleName = &battleName_;
    request.parent = services_->WorldUICanvas();
    const auto* parent = gameObject()->parent();
    if (boundingBoxFollowerComp_ != nullptr && parent != nullptr) request.localPosition = boundingBoxFollowerComp_->CenterIn(*parent);
    request.faceDir = GameEnums::DirX::Left;
    services_->ShowSimpleEffect(request);
}

// ---- hits and glow ----

void BattleUnitView::OnBattleEventUnitHitEffect(BattleEntity* entity, bool isCritical, bool showHitEffect,
                                                const ::Battle::UnitHitEffectType& hitEffectType, const std::string& effectID) {
    // The showHitEffect flag and the animator check gate only hits that come as this event;
    // OnBattleEventUnitProtectorHit calls ShowHitEffect directly and passes neither.
    if (bodyAnimator_ == nullptr || Breakaway(entity) || !showHitEffect) return;
    ShowHitEffect(hitEffectType, effectID);
}

// The spot is the centre of the body's box plus a random offset, scaled by the box's extents so
// that large and small bodies are hit in proportion.
void BattleUnitView::ShowHitEffect(::Battle::UnitHitEffectType hitEffectType, const std::string& effectID) {
    auto* view = gameObject();
    if (view == nullptr) return;
    const Engine::Vector3 e = boundingBoxFollowerComp_ != nullptr ? boundingBoxFollowerComp_->ExtentsWorld() : Engine::Vector3{};
    // The sign points to the side the unit faces. A view without a facing component counts as
    // facing left, as it does for the hit push.
    const float s = faceDirComp_ != nullptr && faceDirComp_->FaceDir() == GameEnums::DirX::Right ? 1.0f : -1.0f;
    float dx = 0, dy = 0;
    if (hitEffectType == ::Battle::UnitHitEffectType::Front) {
        // Front puts the effect near the facing edge, at about middle height. With extents (0.5,
        // 1), facing left, r1 = 1.1 and r2 = 0.2, the offset is dx = -0.55 and dy = 0.2.
        const float r1 = RandFloatIn(0.9f, 1.1f);
        const float r2 = RandFloatIn(-0.2f, 0.2f);
        dx = e.x * s * r1;
        dy = e.y * r2;
    } else if (hitEffectType == ::Battle::UnitHitEffectType::BoundingBox) {
        // BoundingBox spreads the effect from the centre to the facing edge and over 85% of the
        // extent up and down. With extents (0.5, 1), facing right, r1 = 0.4 and r2 = -0.5, the
        // offset is dx = 0.2 and dy = -0.5.
        const float r1 = RandFloatIn(0.0f, 1.0f);
        const float r2 = RandFloatIn(-0.85f, 0.85f);
        dx = e.x * s * r1;
        dy = e.y * r2;
    }
    // A body without its box gets the effect at its own place, as the damage numbers and texts
    // do: the centre of a missing box in the field's space would be the field's origin, so the
    // effect would show far from the unit that was hit.
    Engine::Vector3 position = view->localPosition();
    // A type other than Front, BoundingBox and UnitPos would pass here with dx and dy still 0 and
    // land on the box's centre. UnitPos keeps the unit's own place even when there is a box.
    if (hitEffectType != ::Battle::UnitHitEffectType::UnitPos && boundingBoxFollowerComp_ != nullptr && view->parent() != nullptr)
        position = Add(boundingBoxFollowerComp_->CenterIn(*view->parent()), dx, dy);
    ShowFieldEffect(effectID, position);
    static const std::string equalizer = "Attack/carter_classic_equalizer_eff_001";
    // This effect comes on top of the hit effect, whenever the index finds at least one entity
    // owned by this unit. It shows at the unit's own place, without the random offset.
    if (battle_ != nullptr && !ContextsExtensions::GetEntitiesWithBattleUnitCARTERIndivisualAccumDmgOwnerUnitEid(*battle_, UnitEid()).empty())
        ShowFieldEffect(equalizer, view->localPosition());
}

void BattleUnitView::OnBattleEventGlow(BattleEntity* entity, const ::Battle::Event::GlowColor& damageColor, bool isCritical) {
    // A darkened body gets neither the glow nor the push, since both come after this return.
    if (bodyAnimator_ == nullptr || bodyDarkden_ || Breakaway(entity)) return;
    if (tintShader_ != nullptr) {
        // Without services or assets the pointer stays null and GlowDamage is called with null
        // colours. Holding the shared pointer here keeps the colours alive through that call.
        std::shared_ptr<const GlowColors> colors;
        if (services_ != nullptr && services_->Assets() != nullptr) colors = LoadDamageGlowColors(*services_->Assets());
        // Only FireRed has its own key; every other damage colour falls back to "Default".
        GlowDamage(*tintShader_, isCritical, colors.get(), damageColor == ::Battle::Event::GlowColor::FireRed ? "FireRed" : "Default");
    }
    // A push still running is stopped first, or two sequences would write the same x in turn.
    if (seqBodyHitPush_) seqBodyHitPush_->Kill();
    if (goBodyBase_ == nullptr) return;
    const bool left = faceDirComp_ == nullptr || faceDirComp_->FaceDir() == GameEnums::DirX::Left;
    auto p = goBodyBase_->localPosition();
    // The body jumps at once to 0.15 away from the side it faces, then slides back to 0 in 0.12
    // seconds. The value is set, not added, so quick hits restart the push and never drive the
    // body further out. This takes 0 as the body's resting x.
    p.x = left ? 0.15f : -0.15f;
    goBodyBase_->SetLocalPosition(p);
    // The tween holds the body weakly, because the body may go before the push ends; the getter
    // then gives 0 and the setter does nothing. Each step rereads the position and changes only x,
    // so a y or z set meanwhile is kept.
    auto weak = goBodyBase_->Weak();
    seqBodyHitPush_ = Tweens().Sequence("hit push");
    seqBodyHitPush_
        ->Append(0.12f, Engine::TweenTo<float>([weak] { auto o = weak.lock(); return o ? o->localPosition().x : 0.0f; },
                                               [weak](float x) {
                                                   if (auto o = weak.lock()) {
                                                       auto q = o->localPosition();
                                                       q.x = x;
                                                       o->SetLocalPosition(q);
                                                   }
                                               },
                                               0.0f))
        .OnComplete([this] { seqBodyHitPush_.reset(); });
}

// Three things run together: the halo copies the body's mesh, its tint fades out and its scale
// swells and settles. The end of the scale sequence is what stops the copying.
void BattleUnitView::GlowSkillAction() {
    if (bodyHaloMeshCopier_ != nullptr) bodyHaloMeshCopier_->CopyOn = true;
    if (tintShaderHalo_ != nullptr) tintShaderHalo_->GlowTint(0.1f, 0.0f, 1.2f, kWhite, Color{1, 1, 1, 0});
    // A glow started during another replaces it, so that only one sequence drives the halo's
    // scale.
    if (glowSkillTimer_) glowSkillTimer_->Kill();
    if (goBodyHalo_ == nullptr) return;
    // The art's x scale stands for all three axes, with 1 when there is no art info. The halo thus
    // starts at the body's own size.
    const float baseScale = unitArtInfoComp_ != nullptr && unitArtInfoComp_->gameObject() != nullptr
                                ? TransformOf(*unitArtInfoComp_->gameObject()).localScale.x
                                : 1.0f;
    auto& halo = TransformOf(*goBodyHalo_);
    halo.localScale = {baseScale, baseScale, baseScale};
    // The tweens write through a plain pointer to the halo's transform, so the halo's object has
    // to live until the sequence ends or is killed.
    auto* haloScale = &halo;
    auto scaleTo = [haloScale](float target) {
        return Engine::TweenTo<float>([haloScale] { return haloScale->localScale.x; },
                                      [haloScale](float v) { haloScale->localScale = {v, v, v}; }, target);
    };
    glowSkillTimer_ = Tweens().Sequence("skill glow");
    // With a base scale of 2 the halo grows from 2 to 3 in 0.1 seconds and returns to 2 over 1.2
    // seconds. The callback uses this view, so the sequence must not outlive it.
    glowSkillTimer_->Append(0.1f, scaleTo(1.5f * baseScale)).Append(1.2f, scaleTo(baseScale)).OnComplete([this] {
        glowSkillTimer_.reset();
        if (bodyHaloMeshCopier_ != nullptr) bodyHaloMeshCopier_->StopCopy();
    });
}

// ---- sounds, numbers and texts ----

void BattleUnitView::OnBattleEventUnitSoundEffect(BattleEntity*, const std::string& soundID) {
    // Only an idle battle mutes the sound; neither Valid() nor a breakaway is asked about here.
    if (services_ != nullptr && !isInIdleBattle_) services_->PlaySFX(battleName_, soundID);
}

void BattleUnitView::OnBattleEventAnyDamageNum(BattleEntity* eventE, std::int32_t ownerEid, bool isHeal, const std::string& damageValue,
                                               bool isCritical) {
    // The number's entity is consumed first, whether or not anything shows: with battle effects
    // off nothing else would take it and the entities would pile up until a reset.
    if (eventE != nullptr) eventE->isBattleDestroyed(true);
    // Whose number it is first: every unit view hears every number, one shows it.
    if (isInIdleBattle_ || ownerEid != UnitEid()) return;
    // Null services pass this check and the next one and are caught by the return after them, so
    // the order of the three does not matter for null.
    if (services_ != nullptr && !services_->IsShowBattleEffect()) return;
    if (services_ != nullptr && services_->IsTestBuild() && battle_ != nullptr && battle_->isBattleTestConfigSuppressBattleViewDamageNum()) return;
    if (services_ == nullptr || gameObject() == nullptr) return;
    const Engine::Vector3 e = boundingBoxFollowerComp_ != nullptr ? boundingBoxFollowerComp_->ExtentsWorld() : Engine::Vector3{};
    // The number is scattered by a quarter of the extents and then lifted by the full height
    // extent. With extents (0.4, 1) it lands within 0.1 to either side and 0.75 to 1.25 above the
    // centre. Without a box the extents are 0 and it sits exactly at the unit's place.
    const float x1 = RandFloatIn(-0.25f * e.x, 0.25f * e.x);
    const float y1 = RandFloatIn(-0.25f * e.y, 0.25f * e.y);
    Engine::Vector3 centre = gameObject()->localPosition();
    if (boundingBoxFollowerComp_ != nullptr && gameObject()->parent() != nullptr) centre = boundingBoxFollowerComp_->CenterIn(*gameObject()->parent());
    // Kept from number to number, so that its effect id keeps its room; every field is set.
    thread_local SimpleEffectRequest request;
    const SimpleEffectRequest defaults;
    request.effectID.assign(damageNumEffectID_);
    request.battleName = &battleName_;
    request.parent = services_->WorldUICanvas();
    request.localPosition = Add(centre, x1, e.y + y1);
    request.faceDir = GameEnums::DirX::Left;
    // These four take their values from a fresh request, because resetting the whole kept request
    // would also drop the id's buffer.
    request.scale = defaults.scale;
    request.lifeTime = defaults.lifeTime;
    request.layerByY = defaults.layerByY;
    request.delay = defaults.delay;
    auto* shown = services_->ShowSimpleEffect(request);
    // An effect without a popup component still shows, but it gets no number, motion or colour.
    auto* popup = shown != nullptr ? shown->GetComponentInChildren<IDamageNumPopup>(true) : nullptr;
    if (popup == nullptr) return;
    popup->SetNumber(damageValue);
    if (isCritical)
        popup->Popup(0.2f, 0.2f, 0.6f, 0.5f, 2.5f, 0.9f, 0.2f);
    else
        popup->Popup(0.1f, 0.1f, 0.3f, 0.5f, 1.5f, 0.75f, 0.2f);
    // The colour's key and the colours' path are made once: a number shows at every hit.
    static const std::string colorsPath(AssetPaths::kDamageNumColors);
    // Rows are user and enemy, columns are heal, critical and normal. The index below depends on
    // this order.
    static const std::string keys[2][3] = {{"Heal_User", "Crit_Hit_User", "Norm_Hit_User"},
                                           {"Heal_Enemy", "Crit_Hit_Enemy", "Norm_Hit_Enemy"}};
    // Heal wins over critical: a critical heal on an enemy picks keys[1][0], "Heal_Enemy",
    // although it moved with the critical popup above.
    const std::string& key = keys[IsEnemy() ? 1 : 0][isHeal ? 0 : isCritical ? 1 : 2];
    if (auto* assets = services_->Assets()) {
        // If the colour asset or the key is missing, the popup keeps the colour it already has.
        if (auto colors = assets->GetStaticSO<NamedColorsAsset>(colorsPath))
            if (const auto* entry = colors->value.GetColor(key)) popup->SetTextColor(entry->Color);
    }
}

void BattleUnitView::OnBattleEventUnitImmuneCC(BattleEntity* entity, const GameEnums::CCType& ccType) {
    // Unlike the dodge and miss texts below, this one has no idle check, so it also shows in an
    // idle battle.
    if (!Valid() || Breakaway(entity)) return;
    ShowTextEffect(TextEffectID(TeamName(), "ImmuneCC_", ZR::EnumToString(ccType)));
}

void BattleUnitView::OnBattleEventUnitDodge(BattleEntity* entity) {
    if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;
    ShowTextEffect(TextEffectID(TeamName(), "Dodge"));
}

void BattleUnitView::OnBattleEventUnitMiss(BattleEntity* entity) {
    if (!Valid() || isInIdleBattle_ || Breakaway(entity)) return;
    ShowTextEffect(TextEffectID(TeamName(), "Miss"));
}

void BattleUnitView::OnBattleEventUnitAssassinMoved(BattleEntity*, const Vector2& fromPos, const Vector2& toPos) {
    if (!Valid()) return;
    static const std::string warpOut = "Attack/assassin_warp_01", warpIn = "Attack/assassin_warp_02";
    // Both places come from the event and not from the view, so it makes no difference whether the
    // view has moved yet.
    ShowFieldEffect(warpOut, {fromPos.x, fromPos.y, 0});
    ShowFieldEffect(warpIn, {toPos.x, toPos.y, 0});
}

void BattleUnitView::OnBattleEventUnitProtectorHit(BattleEntity* entity) {
    if (!Valid() || Breakaway(entity)) return;
    // The two calls share the kept request one after the other, which works because the first
    // effect is shown before the second call refills it.
    ShowHitEffect(::Battle::UnitHitEffectType::BoundingBox, "shield_damage_yellow_001");
    ShowTextEffect(TextEffectID(TeamName(), "Protector"));
}

// ---- status body effects ----

namespace {
constexpr const char* kProtectorEffect = "Skill/ingels_skill_defense_buff";
constexpr const char* kEnduranceEffect = "BE/ENDURANCE";
constexpr const char* kAccumDmgEffect = "BE/ACCUM_DMG";
constexpr const char* kLastStandEffect = "BE/LAST_STAND";

// The status effects' ids as strings, made once: a shield or a last stand comes and goes at
// many hits. Another id is written into a buffer kept from call to call on this thread.
const std::string& StatusEffectID(const char* id) {
    static const std::string protector = kProtectorEffect, endurance = kEnduranceEffect, accumDmg = kAccumDmgEffect,
                             lastStand = kLastStandEffect;
    // The comparison is by text, not by pointer, so an equal id from elsewhere finds the
    // ready-made string too.
    for (const std::string* known : {&protector, &endurance, &accumDmg, &lastStand})
        if (*known == id) return *known;
    // This buffer is overwritten by the next id that is not one of the four, so the reference is
    // for immediate use only. The id must not be null.
    thread_local std::string other;
    other.assign(id);
    return other;
}
}  // namespace

// The id serves as both the effect's id and its prefab. Clearing it first means that a status
// gained again while its effect still runs starts over with the new duration.
void BattleUnitView::ClearAndAddStatusEffect(const char* id, BattleEntity* entity, float duration) {
    if (!Valid() || Breakaway(entity)) return;
    const std::string& effect = StatusEffectID(id);
    if (battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(effect);
    AddBodyEffect(effect, effect, kAfterTime, nullptr, duration);
}

void BattleUnitView::OnBattleEventUnitProtectorGen(BattleEntity* entity, float duration) { ClearAndAddStatusEffect(kProtectorEffect, entity, duration); }
void BattleUnitView::OnBattleEventUnitProtectorRemove(BattleEntity* entity) {
    // The shield's removal is skipped during a breakaway; the removals of the other three statuses
    // are carried out even then.
    if (Valid() && !Breakaway(entity) && battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(StatusEffectID(kProtectorEffect));
}
void BattleUnitView::OnBattleEventUnitDmgRestoreGen(BattleEntity* entity, float duration) { ClearAndAddStatusEffect(kEnduranceEffect, entity, duration); }
void BattleUnitView::OnBattleEventUnitDmgRestoreRemove(BattleEntity*) {
    if (Valid() && battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(StatusEffectID(kEnduranceEffect));
}
void BattleUnitView::OnBattleEventUnitDmgAccGen(BattleEntity* entity, float duration) { ClearAndAddStatusEffect(kAccumDmgEffect, entity, duration); }
void BattleUnitView::OnBattleEventUnitDmgAccRemove(BattleEntity*) {
    if (Valid() && battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(StatusEffectID(kAccumDmgEffect));
}
void BattleUnitView::OnBattleEventUnitPersevereGen(BattleEntity* entity, float duration) { ClearAndAddStatusEffect(kLastStandEffect, entity, duration); }
void BattleUnitView::OnBattleEventUnitPersevereRemove(BattleEntity*) {
    if (Valid() && battleUnitBodyEffect_ != nullptr) battleUnitBodyEffect_->ClearEffect(StatusEffectID(kLastStandEffect));
}

// ---- dispels and recoveries ----

void BattleUnitView::OnBattleViewDispelHappened(BattleEntity* entity, const GameEnums::DispelType& type) {
    // An early return here leaves the event's component on the entity, since it is taken off only
    // at the end.
    if (!Valid() || entity == nullptr) return;
    const char* id = nullptr;
    switch (type) {
        case GameEnums::DispelType::DISPEL_ALL: id = "BE/DISPEL_ALL"; break;
        case GameEnums::DispelType::DISPEL_ONE: id = "BE/DISPEL_ONE"; break;
        case GameEnums::DispelType::DISPEL_REPEAT: id = "BE/DISPEL_REPEAT"; break;
        // An unknown type throws before any effect is added, so the marks and the component stay
        // as they were.
        default: throw std::out_of_range("dispelType");
    }
    AddBodyEffect(id, id, kAfterTime, nullptr, 5);
    // A dispel hides the buff mark at once, without counting the buffs still on; a recovery does
    // the same to the debuff mark.
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->HideBuffEff();
    if (entity->hasBattleViewDispelHappened()) entity->RemoveBattleViewDispelHappened();
}

void BattleUnitView::OnBattleViewRecoveryHappened(BattleEntity* entity, const GameEnums::RecoveryType& type) {
    if (!Valid() || entity == nullptr) return;
    const char* id = nullptr;
    // The ids do not follow the enum names: RECOVERY_ONE goes to "BE/RECOVERY_1" and the over-time
    // types to "BE/REMOVE_DOT_...". They therefore have to be listed and cannot be built with
    // EnumToString.
    switch (type) {
        case GameEnums::RecoveryType::RECOVERY_ALL: id = "BE/RECOVERY_ALL"; break;
        case GameEnums::RecoveryType::RECOVERY_ONE: id = "BE/RECOVERY_1"; break;
        case GameEnums::RecoveryType::RECOVERY_REPEAT: id = "BE/RECOVERY_REPEAT"; break;
        case GameEnums::RecoveryType::RECOVERY_DOT_DMG_BLEED: id = "BE/REMOVE_DOT_BLEED"; break;
        case GameEnums::RecoveryType::RECOVERY_DOT_DMG_POISON: id = "BE/REMOVE_DOT_POISON"; break;
        case GameEnums::RecoveryType::RECOVERY_DOT_DMG_BURN: id = "BE/REMOVE_DOT_BURN"; break;
        case GameEnums::RecoveryType::RECOVERY_DOT_DMG_BLEED_REPEAT: id = "BE/REMOVE_DOT_BLEED_REPEAT"; break;
        case GameEnums::RecoveryType::RECOVERY_DOT_DMG_POISON_REPEAT: id = "BE/REMOVE_DOT_POISON_REPEAT"; break;
        case GameEnums::RecoveryType::RECOVERY_DOT_DMG_BURN_REPEAT: id = "BE/REMOVE_DOT_BURN_REPEAT"; break;
        default: throw std::out_of_range("recoveryType");
    }
    AddBodyEffect(id, id, kAfterTime, nullptr, 5);
    if (battleUnitBuffDebuffEffectComp_ != nullptr) battleUnitBuffDebuffEffectComp_->HideDebuffEff();
    if (entity->hasBattleViewRecoveryHappened()) entity->RemoveBattleViewRecoveryHappened();
}

// ---- over-time and logic-sent body effects ----

void BattleUnitView::OnBattleActiveSkillAnyDotDamage(BattleEntity* entity, std::int32_t ownerEID, const std::string&,
                                                     const GameEnums::ActiveSkillEffectType&, float duration, float, float, float, float, float,
                                                     float, float, float, float, const std::string& effPrefab, const GameEnums::TeamType&,
                                                     const std::string&, bool) {
    // Valid() has to come before the combat check, which dereferences entity_. Every unit view may
    // hear the event, so the owner is compared before the service is asked.
    if (!Valid() || ownerEID != UnitEid() || services_ == nullptr || !services_->IsBtlUnitInCombat(*entity_)) return;
    AddBodyEffect(effPrefab, effPrefab, kEntityDestroyed, entity, duration);
}

void BattleUnitView::OnBattleActiveSkillAnyDotHeal(BattleEntity* entity, std::int32_t ownerEID, const std::string&, float duration, std::int64_t,
                                                   const std::string& effPrefab, const std::string&) {
    // The same gate as for over-time damage: the owner's view alone shows the effect, and only
    // while the unit is in combat.
    if (!Valid() || ownerEID != UnitEid() || services_ == nullptr || !services_->IsBtlUnitInCombat(*entity_)) return;
    AddBodyEffect(effPrefab, effPrefab, kEntityDestroyed, entity, duration);
}

void BattleUnitView::OnBattleViewAnyUnitBodyEffect(BattleEntity* entity, std::int32_t ownerEid, const std::string& effID,
                                                   const std::string& effPrefab, const BodyEffectClearType& bodyEffectClearType, float duration) {
    // The event's entity is used up before the owner check, so it is marked even when no view
    // matches the owner. The effect then gets a null entity, as its own is already marked
    // destroyed.
    if (entity != nullptr) entity->isBattleDestroyed(true);
    if (!Valid() || ownerEid != UnitEid()) return;
    AddBodyEffect(effID, effPrefab, bodyEffectClearType, nullptr, duration);
}

// ---- synergy ----

void BattleUnitView::ShowSynergyBuffEffect() {
    // This return also protects the remainder at the end from dividing by 0.
    if (synergyBuffEffectIDs_.empty()) return;
    // The list may have become shorter since the last call: an index of 4 with two ids left starts
    // again at 0.
    if (synergyBuffEffIndex_ >= synergyBuffEffectIDs_.size()) synergyBuffEffIndex_ = 0;
    const std::string& id = synergyBuffEffectIDs_[synergyBuffEffIndex_];
    AddBodyEffect(id, id, kAfterTime, nullptr, SYNERGY_EFF_DURATION);
    // Each call shows one effect and moves on. With three ids the index runs 0, 1, 2 and back to
    // 0.
    synergyBuffEffIndex_ = (synergyBuffEffIndex_ + 1) % synergyBuffEffectIDs_.size();
}

}  // namespace Views::Battle
