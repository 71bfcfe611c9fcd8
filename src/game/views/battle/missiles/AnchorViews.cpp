/*
 * Feeds the anchor's battle events into the inherited sliding-art motion, finds anchor views by
 * entity id and sets up the chain's line. A shot-hit interpolation event stores one leg and shows
 * the view at its start; from then on the inherited Update moves it, taking the leg's speed
 * through RootSpeed(). The attack state event sets returning_, which AngleOffset() turns into an
 * extra 180 degrees. The event handlers do nothing unless Valid() holds.
 */
#include "game/views/battle/missiles/AnchorViews.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/views/SceneFind.h"
#include "game/views/battle/BattleUnitView.h"

namespace Views::Battle::Missiles {

void DADIDUZAAnchorView::Awake() {
    SlidingArtMissileView::Awake();
    if (gameObject() == nullptr) return;
    if (auto* chain = FindChildDeep(*gameObject(), kChainBone)) chainBoneFollower_ = chain->GetComponent<Engine::BoneFollower>();
}

void DADIDUZAAnchorView::AddEntityListeners(BattleEntity& e) {
    e.AddBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this));
    e.AddBattleDADIDUZAAnchorAttackStateListener(static_cast<IBattleDADIDUZAAnchorAttackStateListener*>(this));
    e.AddBattleDADIDUZAAnchorShotHitInterpolateListener(static_cast<IBattleDADIDUZAAnchorShotHitInterpolateListener*>(this));
}

void DADIDUZAAnchorView::RemoveEntityListeners(BattleEntity& e) {
    if (e.hasBattleMissileResultListener()) e.RemoveBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this), true);
    if (e.hasBattleDADIDUZAAnchorAttackStateListener())
        e.RemoveBattleDADIDUZAAnchorAttackStateListener(static_cast<IBattleDADIDUZAAnchorAttackStateListener*>(this), true);
    if (e.hasBattleDADIDUZAAnchorShotHitInterpolateListener())
        e.RemoveBattleDADIDUZAAnchorShotHitInterpolateListener(static_cast<IBattleDADIDUZAAnchorShotHitInterpolateListener*>(this), true);
}

void DADIDUZAAnchorView::Reset() {
    SlidingArtMissileView::Reset();
    // The base Reset has already taken the listeners off. Clearing the flag here lets a reused
    // view start its next flight with an angle offset of 0.
    returning_ = false;
}

Vector2 DADIDUZAAnchorView::GetLocalPosition() const {
    if (gameObject() == nullptr) return {};
    const auto p = gameObject()->localPosition();
    return {p.x, p.y};
}

void DADIDUZAAnchorView::OnBattleDADIDUZAAnchorShotHitInterpolate(BattleEntity*, const ::Battle::EngineVector2& shotPos,
                                                                  const ::Battle::EngineVector2& hitPos,
                                                                  const ::Battle::EngineVector2& shotPosDiff,
                                                                  const ::Battle::EngineVector2& hitPosDiff, float missileSpeed,
                                                                  float shotHitRateSpeed) {
    if (!Valid()) return;
    // The offsets go in first because ShowAtShot places the art at shotPosDiff_; the other way
    // round it would appear at the previous leg's offset. This call also puts the blend rate back
    // to 0, so the return leg starts its own slide.
    SetShotHitInterpolate(shotPosDiff, hitPosDiff, shotHitRateSpeed);
    initialTargetPosSet_ = initialMissilePosSet_ = true;
    missileSpeed_ = missileSpeed;
    targetPos_ = hitPos;
    ShowAtShot(shotPos);
}

void DADIDUZAAnchorView::OnBattleDADIDUZAAnchorAttackState(BattleEntity*, const ::Battle::DADIDUZAAnchorAttackState& state) {
    if (Valid() && state == ::Battle::DADIDUZAAnchorAttackState::Returning) returning_ = true;
}

// Replaces the base handling, which shows the effect at the missile's place: here the target's own
// unit view shows it. The target entity must still exist in the battle, even if an object is
// registered under its id.
void DADIDUZAAnchorView::OnBattleMissileResult(BattleEntity* entity, bool isCritical, bool isHitShield, bool isSkill) {
    if (!Valid() || entity == nullptr || !entity->hasBattleTargetInfo()) return;
    const std::int32_t targetId = entity->battleTargetInfo().Eid;
    if (EntityWithId(targetId) == nullptr) return;
    Engine::SceneObject* object = ObjectOf(targetId);
    BattleUnitView* view = object != nullptr && object->activeInHierarchy() ? object->GetComponent<BattleUnitView>() : nullptr;
    if (view == nullptr) return;  // no effect and no sound
    view->ShowHitEffect(::Battle::UnitHitEffectType::BoundingBox, HitEffectID(art_, isCritical, isHitShield, true));
    PlayHitSound(isSkill);
}

::Battle::Kits::IDADIDUZAAnchorView* BoundAnchorViews::AnchorView(std::int32_t anchorEid) {
    Engine::SceneObject* object = battle_.hasBattleObjectLookupService() ? battle_.ObjLookup()->GetGameObject(anchorEid) : nullptr;
    // The fallback is asked only when no object is registered for the id. A registered but
    // inactive object gives null without asking it.
    if (object == nullptr) return fallback_ ? fallback_->AnchorView(anchorEid) : nullptr;
    if (!object->activeInHierarchy()) return nullptr;
    return object->GetComponent<::Battle::Kits::IDADIDUZAAnchorView>();
}

void ChainView::Initialize(const std::string& material) {
    // Looked up anew at each call, so an object without a line leaves lineRenderer_ null and no
    // material is set.
    lineRenderer_ = gameObject() != nullptr ? gameObject()->GetComponent<Engine::LineRenderer>() : nullptr;
    if (lineRenderer_ == nullptr) return;
    lineRenderer_->sharedMaterial = material;
    lineRenderer_->materialTextureScales[kMainTexture] = {5, 1};
}

}  // namespace Views::Battle::Missiles
