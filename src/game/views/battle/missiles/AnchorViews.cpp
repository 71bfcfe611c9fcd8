#include "game/views/battle/missiles/AnchorViews.h"

#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/views/SceneFind.h"
#include "game/views/battle/BattleUnitView.h"

namespace Views::Battle::Missiles {

void DADIDUZAAnchorView::Awake() {
    MissileViewBase::Awake();
    SetShown(false);
    if (gameObject() == nullptr) return;
    missileArtPrefab_ = FindChildDeep(*gameObject(), kArtChild);
    if (missileArtPrefab_ != nullptr) {
        missileArtFaceDirComp_ = missileArtPrefab_->GetComponent<Components::FaceDirComp>();
        if (missileArtFaceDirComp_ == nullptr) missileArtFaceDirComp_ = &missileArtPrefab_->AddComponent<Components::FaceDirComp>();
    }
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

void DADIDUZAAnchorView::SetEntity(BattleEntity& entity) {
    MissileViewBase::SetEntity(entity);
    PlaceAtAttackerShot(entity, missileArtFaceDirComp_);
    InitializeBattleView(battleName_);
    RegisterPauseListeners();
}

void DADIDUZAAnchorView::Reset() {
    MissileViewBase::Reset();
    initialTargetPosSet_ = false;
    initialMissilePosSet_ = false;
    returning_ = false;
    SetShown(false);
}

void DADIDUZAAnchorView::SetShotHitInterpolate(Vector2 shotPosDiff, Vector2 hitPosDiff, float shotHitRateSpeed) {
    shotPosDiff_ = shotPosDiff;
    hitPosDiff_ = hitPosDiff;
    shotHitRateSpeed_ = shotHitRateSpeed;
    shotHitRate_ = 0;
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
    SetShotHitInterpolate(shotPosDiff, hitPosDiff, shotHitRateSpeed);
    initialTargetPosSet_ = initialMissilePosSet_ = true;
    missileSpeed_ = missileSpeed;
    PlaceRoot(shotPos, MissileDepth(shotPos.y));
    targetPos_ = hitPos;
    if (missileArtPrefab_ != nullptr) missileArtPrefab_->SetLocalPosition({shotPosDiff.x, shotPosDiff.y, 0});
    SetShown(true);
}

void DADIDUZAAnchorView::OnBattleDADIDUZAAnchorAttackState(BattleEntity*, const ::Battle::DADIDUZAAnchorAttackState& state) {
    if (Valid() && state == ::Battle::DADIDUZAAnchorAttackState::Returning) returning_ = true;
}

void DADIDUZAAnchorView::UpdateMissileAngle(Vector2 direction) {
    if (art_ == nullptr || !art_->ApplyAngle || missileArtPrefab_ == nullptr) return;
    const bool left = missileArtFaceDirComp_ == nullptr || missileArtFaceDirComp_->IsDefaultDir();
    // Flying back head first towards the hero.
    TransformOf(*missileArtPrefab_).rotationZ = SignedAngle(left ? Vector2{-1, 0} : Vector2{1, 0}, direction) + (returning_ ? 180.0f : 0.0f);
}

void DADIDUZAAnchorView::Update() {
    if (entity_ == nullptr || !Valid() || !initialTargetPosSet_ || !initialMissilePosSet_) return;
    const float dt = GetBattleDeltaTime();
    const auto root = gameObject()->localPosition();
    const Vector2 dir{targetPos_.x - root.x, targetPos_.y - root.y};
    const float dist = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    const float step = missileSpeed_ * dt;
    if (dist > step) {
        const Vector2 next{root.x + dir.x / dist * step, root.y + dir.y / dist * step};
        const Engine::Vector3 artBefore = missileArtPrefab_ != nullptr ? missileArtPrefab_->position() : Engine::Vector3{};
        PlaceRoot(next, MissileDepth(next.y));
        // Not capped at 1: the art keeps sliding while the root has not arrived.
        shotHitRate_ += shotHitRateSpeed_ * dt;
        if (missileArtPrefab_ != nullptr) {
            const float r = shotHitRate_;
            missileArtPrefab_->SetLocalPosition(
                {shotPosDiff_.x * (1 - r) + hitPosDiff_.x * r, shotPosDiff_.y * (1 - r) + hitPosDiff_.y * r, 0});
            const Engine::Vector3 moved = missileArtPrefab_->position() - artBefore;
            UpdateMissileAngle({moved.x, moved.y});
        }
    }
    if (missileArtPrefab_ != nullptr) {
        const float sign = missileArtFaceDirComp_ != nullptr && missileArtFaceDirComp_->IsDefaultDir() ? -1.0f : 1.0f;
        TransformOf(*missileArtPrefab_).rotationZ += GetMissileSpinSpeed() * sign * 360.0f * dt;
    }
}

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
    if (object == nullptr) return fallback_ ? fallback_->AnchorView(anchorEid) : nullptr;
    if (!object->activeInHierarchy()) return nullptr;
    return object->GetComponent<::Battle::Kits::IDADIDUZAAnchorView>();
}

void ChainView::Initialize(const std::string& material) {
    lineRenderer_ = gameObject() != nullptr ? gameObject()->GetComponent<Engine::LineRenderer>() : nullptr;
    if (lineRenderer_ == nullptr) return;
    lineRenderer_->sharedMaterial = material;
    lineRenderer_->materialTextureScales[kMainTexture] = {5, 1};
}

}  // namespace Views::Battle::Missiles
