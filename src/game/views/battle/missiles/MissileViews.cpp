/*
 * Moves the curved, dropping, fixed-destination and sliding-art missiles on screen, and resolves
 * entity ids to views for the battle logic. Binding places a view and looks up its attacker or
 * target; battle events then release it, and Update advances it by the battle's delta time. Curved
 * and dropping missiles leave their path to a CurvedProjectileComp, the fixed-destination one
 * integrates its own velocity, and the sliding-art one moves its root straight while its art
 * slides between two offsets. Each SetEntity calls the base first, since the lookups and
 * battleName_ come from there, and registers the pause listeners that the base Reset takes off.
 */
#include "game/views/battle/missiles/MissileViews.h"

#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/base/meta/RandomService.h"
#include "game/views/SceneFind.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/components/UnitBodyBoneFollowerComp.h"

namespace Views::Battle::Missiles {

namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The rotation of a bone of a thrower's body, 0 when its view cannot tell.
float BoneRotation(::Battle::Systems::IBattleAttackerView& thrower, const std::string& bone) {
    auto* view = dynamic_cast<BattleUnitView*>(&thrower);
    auto* follower = view != nullptr ? dynamic_cast<Components::UnitBodyBoneFollowerComp*>(view->BoneFollowerComp()) : nullptr;
    return follower != nullptr ? follower->GetBoneRotation(bone) : 0.0f;
}

// The thrower view's facing, else its entity's.
GameEnums::DirX FaceDirOf(::Battle::Systems::IBattleAttackerView& thrower, const BattleEntity& attacker) {
    auto* view = dynamic_cast<BattleUnitView*>(&thrower);
    if (view != nullptr && view->FaceDirComp() != nullptr) return view->FaceDirComp()->FaceDir();
    // Left is the answer when neither the view nor the entity knows a facing.
    return attacker.hasBattleFaceDir() ? attacker.battleFaceDir().Value : GameEnums::DirX::Left;
}

// Spin turns the way the missile faces: against the clock facing left.
float SpinSign(const Components::FaceDirComp* faceDir) { return faceDir != nullptr && faceDir->IsDefaultDir() ? -1.0f : 1.0f; }

// Returns the component already on the object or adds one, so running Awake again does not pile up
// duplicates.
template <class T>
T& CompanionOf(Engine::SceneObject& object) {
    if (auto* c = object.GetComponent<T>()) return *c;
    return object.AddComponent<T>();
}

}  // namespace

// ---------------------------------------------------------------- curved

void CurvedMissileView::Awake() {
    MissileViewBase::Awake();
    if (gameObject() == nullptr) return;
    faceDirComp_ = &CompanionOf<Components::FaceDirComp>(*gameObject());
    projectileComp_ = &CompanionOf<Helpers::CurvedProjectileComp>(*gameObject());
    LoadProjectileCurve();
}

void CurvedMissileView::LoadProjectileCurve() {
    // Tried in Awake and again at each binding, because the load fails while the asset service or
    // the asset is not available. Once it has succeeded, curveLoaded_ keeps later bindings from
    // loading again.
    if (curveLoaded_ || projectileComp_ == nullptr) return;
    if (auto curve = LoadCurve(kCurvePath)) {
        projectileComp_->Curve = std::move(*curve);
        curveLoaded_ = true;
    }
}

void CurvedMissileView::AddEntityListeners(BattleEntity& e) {
    e.AddBattleFiredMissileListener(static_cast<IBattleFiredMissileListener*>(this));
    e.AddBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this));
}

void CurvedMissileView::RemoveEntityListeners(BattleEntity& e) {
    if (e.hasBattleFiredMissileListener()) e.RemoveBattleFiredMissileListener(static_cast<IBattleFiredMissileListener*>(this), true);
    if (e.hasBattleMissileResultListener()) e.RemoveBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this), true);
}

// Settles the aim first and the start second. A target entity gives a point to follow, a dummy
// attack a fixed point, and with neither the missile is hidden and no start is taken.
void CurvedMissileView::SetEntity(BattleEntity& entity) {
    MissileViewBase::SetEntity(entity);
    LoadProjectileCurve();
    // Has to be known before SwitchState runs below, which uses it to choose between hiding the
    // missile and putting it on the throw bone. Only the custom case is set here; Reset restores
    // Unit.
    if (entity.hasBattleAttackCustomStartPos()) startPosType_ = StartPosType::CustomPos;
    BattleEntity* attacker = entity.hasBattleAttackerInfo() ? EntityWithId(entity.battleAttackerInfo().Eid) : nullptr;
    BattleEntity* target = entity.hasBattleTargetInfo() ? EntityWithId(entity.battleTargetInfo().Eid) : nullptr;
    bool takeStart = true;
    if (target != nullptr) {
        const std::int32_t id = target->id().Value;
        const TargetViewState view = LiveTargetView(id);
        Meta::IRandomService* random = services_ != nullptr ? services_->BattleRandom() : nullptr;
        if (view.found) {
            // The one draw of these views from the battle's stream: x first, then y.
            const float hw = 0.45f * view.width, hh = 0.45f * view.height;
            // A target 2 wide and 1 high gives hw 0.9 and hh 0.45, so the aim stays within the
            // middle nine tenths of its box. Drawing into two separate locals fixes the order x,
            // then y. Without a random service both are 0 and the missile aims at the centre.
            const float rx = random != nullptr ? random->Float(battleName_, -hw, hw) : 0.0f;
            const float ry = random != nullptr ? random->Float(battleName_, -hh, hh) : 0.0f;
            // The offset is kept so that Update can add it to the target's current centre, which
            // makes the missile hold the same spot on a moving target.
            randTargetVec_ = {rx, ry};
            lastTargetPos_ = {view.center.x + rx, view.center.y + ry};
        } else {
            // A target without a shown view at binding: its last known position, never (0, 0)
            // or the point of this view's previous flight.
            randTargetVec_ = {};
            lastTargetPos_ = entity.battleTargetInfo().LastPosition;
        }
        targetEid_ = id;
    } else if (entity.isBattleDummyAttack()) {
        // -1 stands for no target to follow: Update then skips the lookup and flies to
        // lastTargetPos_.
        targetEid_ = -1;
        lastTargetPos_ = entity.hasBattleTargetInfo() ? entity.battleTargetInfo().LastPosition : Vector2{};
    } else {
        SetShown(false);
        takeStart = false;
    }
    if (takeStart) {
        if (startPosType_ == StartPosType::CustomPos) {
            PlaceRoot(entity.battleAttackCustomStartPos().Value, 0);
            SwitchState(MissileState::Lifted);
        } else if (attacker != nullptr) {
            // The bone name and the attacker's view must be stored before SwitchState, because
            // PutOnThrowBone reads both.
            throwBoneName_ = ThrowBoneOf(entity, *attacker);
            parentBattleUnitView_ = AttackerViewOf(attacker->id().Value);
            if (parentBattleUnitView_ != nullptr) {
                PlaceRoot(parentBattleUnitView_->GetShotPosition(throwBoneName_), 0);
                if (faceDirComp_ != nullptr) faceDirComp_->SetFaceDir(FaceDirOf(*parentBattleUnitView_, *attacker));
            }
            SwitchState(MissileState::Lifted);
        }
    }
    InitializeBattleView(battleName_);
    RegisterPauseListeners();
}

void CurvedMissileView::Reset() {
    MissileViewBase::Reset();
    // SetEntity only ever switches this to CustomPos, so without this line a reused view would
    // treat its next ordinary shot as one with a custom start.
    startPosType_ = StartPosType::Unit;
    targetEid_ = 0;
    randTargetVec_ = {};
    lastTargetPos_ = {};
}

// Copies both place and rotation from the bone. Update repeats it each frame while the missile is
// lifted, so that it moves along with the thrower's animation. Without an attacker view it stays
// where it is.
void CurvedMissileView::PutOnThrowBone() {
    if (parentBattleUnitView_ == nullptr || gameObject() == nullptr) return;
    PlaceRoot(parentBattleUnitView_->GetShotPosition(throwBoneName_), 0);
    TransformOf(*gameObject()).rotationZ = BoneRotation(*parentBattleUnitView_, throwBoneName_);
}

// Flying always shows the missile. A lifted one with a custom start has no hand to lie in and
// stays hidden, while one on a bone is shown unless its art asks for HideWhenLifted.
void CurvedMissileView::SwitchState(MissileState state) {
    state_ = state;
    if (state == MissileState::Flying) {
        SetShown(true);
    } else if (startPosType_ == StartPosType::CustomPos) {
        SetShown(false);
    } else {
        PutOnThrowBone();
        SetShown(!(art_ != nullptr && art_->HideWhenLifted));
    }
}

void CurvedMissileView::Update() {
    if (entity_ == nullptr || !Valid()) return;
    const float dt = GetBattleDeltaTime();
    if (state_ == MissileState::Lifted) {
        if (startPosType_ == StartPosType::Unit) PutOnThrowBone();
        return;
    }
    // The destination is worked out anew each frame. With the target's centre at (5, 1) and an
    // offset of (0.3, -0.2) it is (5.3, 0.8); when the target has no live view, the point taken at
    // binding is used instead.
    Vector2 dest = lastTargetPos_;
    if (targetEid_ != -1) {
        const TargetViewState view = LiveTargetView(targetEid_);
        if (view.found) dest = {view.center.x + randTargetVec_.x, view.center.y + randTargetVec_.y};
    }
    if (projectileComp_ != nullptr) projectileComp_->UpdatePosition(dest, dt);
}

// Releases the missile. The start is read at this moment: a custom start is where the root already
// stands, otherwise it is the throw bone's present position, not the one seen at binding.
void CurvedMissileView::OnBattleFiredMissile(BattleEntity* entity) {
    if (!Valid() || entity == nullptr) return;
    Vector2 start;
    if (startPosType_ == StartPosType::CustomPos) {
        const auto p = gameObject()->localPosition();
        start = {p.x, p.y};
    } else {
        if (parentBattleUnitView_ == nullptr) return;  // stays lifted
        start = parentBattleUnitView_->GetShotPosition(throwBoneName_);
    }
    // The entity's timer serves as the flying time, and counts as 0 when there is none.
    const float flyingTime = entity->hasTimer() ? entity->timer().Value : 0.0f;
    // The projectile gets its path before the state turns to Flying, since from then on Update
    // drives it. The spin sign follows the facing: a spin speed of 2 is passed as -2 in the
    // default direction and as 2 in the other.
    if (projectileComp_ != nullptr) projectileComp_->SetInitialValue(start, 1.0f, flyingTime, GetMissileSpinSpeed() * SpinSign(faceDirComp_));
    SwitchState(MissileState::Flying);
}

// ---------------------------------------------------------------- drop

void DropMissileView::Awake() {
    MissileViewBase::Awake();
    if (gameObject() == nullptr) return;
    faceDirComp_ = &CompanionOf<Components::FaceDirComp>(*gameObject());
    projectileComp_ = &CompanionOf<Helpers::CurvedProjectileComp>(*gameObject());
    LoadProjectileCurve();
}

void DropMissileView::LoadProjectileCurve() {
    if (curveLoaded_ || projectileComp_ == nullptr) return;
    if (auto curve = LoadCurve(kCurvePath)) {
        projectileComp_->Curve = std::move(*curve);
        curveLoaded_ = true;
    }
}

void DropMissileView::AddEntityListeners(BattleEntity& e) {
    e.AddBattleFiredMissileListener(static_cast<IBattleFiredMissileListener*>(this));
    e.AddBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this));
}

void DropMissileView::RemoveEntityListeners(BattleEntity& e) {
    if (e.hasBattleFiredMissileListener()) e.RemoveBattleFiredMissileListener(static_cast<IBattleFiredMissileListener*>(this), true);
    if (e.hasBattleMissileResultListener()) e.RemoveBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this), true);
}

// Needs both an attacker and a target; without either the missile is only hidden. Otherwise it
// waits unseen in Shooting until the attacker's pre-attack delay runs out or the fired event
// arrives.
void DropMissileView::SetEntity(BattleEntity& entity) {
    MissileViewBase::SetEntity(entity);
    LoadProjectileCurve();
    BattleEntity* attacker = entity.hasBattleAttackerInfo() ? EntityWithId(entity.battleAttackerInfo().Eid) : nullptr;
    BattleEntity* target = entity.hasBattleTargetInfo() ? EntityWithId(entity.battleTargetInfo().Eid) : nullptr;
    if (attacker == nullptr || target == nullptr) {
        SetShown(false);
    } else {
        throwBoneName_ = ThrowBoneOf(entity, *attacker);
        shootingTimeLeft_ = attacker->hasBattleUnitPropertyPreAtkDelay() ? attacker->battleUnitPropertyPreAtkDelay().Value : 0.0f;
        const UnitArtInfo* art = attacker->hasBattleUnitArtInfo() ? attacker->battleUnitArtInfo().Value : nullptr;
        // Kept for the release, where it is taken off the bone's height to find the start of the
        // path.
        shootAltitude_ = art != nullptr ? art->Altitude : 0.0f;
        const TargetViewState view = LiveTargetView(target->id().Value);
        // Without a shown target view: its last known position, not the previous flight's point.
        lastTargetPos_ = view.found ? view.center : entity.battleTargetInfo().LastPosition;
        targetEid_ = target->id().Value;
        parentBattleUnitView_ = AttackerViewOf(attacker->id().Value);
        if (parentBattleUnitView_ != nullptr) {
            PlaceRoot(parentBattleUnitView_->GetShotPosition(throwBoneName_), 0);
            if (faceDirComp_ != nullptr) faceDirComp_->SetFaceDir(FaceDirOf(*parentBattleUnitView_, *attacker));
        }
        SwitchState(MissileState::Shooting);
    }
    InitializeBattleView(battleName_);
    RegisterPauseListeners();
}

void DropMissileView::Reset() {
    MissileViewBase::Reset();
    shootingTimeLeft_ = 0;
}

// Shooting only hides the missile. Any other state puts it back on the throw bone, at the bone's
// present place and rotation, before showing it, so it does not appear at the spot it had when it
// was bound.
void DropMissileView::SwitchState(MissileState state) {
    state_ = state;
    if (state == MissileState::Shooting) {
        SetShown(false);
        return;
    }
    if (parentBattleUnitView_ != nullptr && gameObject() != nullptr) {
        PlaceRoot(parentBattleUnitView_->GetShotPosition(throwBoneName_), 0);
        TransformOf(*gameObject()).rotationZ = BoneRotation(*parentBattleUnitView_, throwBoneName_);
    }
    SetShown(true);
}

void DropMissileView::Update() {
    if (entity_ == nullptr || !Valid()) return;
    const float dt = GetBattleDeltaTime();
    if (state_ == MissileState::Shooting) {
        // With 0.5 left and frames of 0.2 the time goes 0.3, 0.1, -0.1, so the third frame starts
        // the drop. A delay that is 0 from the start does not pass this check, and then the fired
        // event alone ends the waiting.
        if (shootingTimeLeft_ > 0) {
            shootingTimeLeft_ -= dt;
            if (shootingTimeLeft_ <= 0) SwitchState(MissileState::Dropping);
        }
        return;
    }
    Vector2 dest = lastTargetPos_;
    const TargetViewState view = LiveTargetView(targetEid_);
    if (view.found) dest = view.center;
    if (projectileComp_ != nullptr) projectileComp_->UpdatePosition(dest, dt);
    // Read after UpdatePosition, so the angle is taken from the new place towards the destination.
    // At the destination itself there is no direction, and the last angle stays.
    const auto p = gameObject()->localPosition();
    if (dest.x != p.x || dest.y != p.y) UpdateMissileAngle({dest.x - p.x, dest.y - p.y});
}

void DropMissileView::OnBattleFiredMissile(BattleEntity* entity) {
    if (!Valid() || entity == nullptr || parentBattleUnitView_ == nullptr) return;
    // The path starts below the bone, with the altitude handed over separately. A bone at (3, 4)
    // and an altitude of 2.5 give the start (3, 1.5) and the height 2.5.
    const Vector2 bone = parentBattleUnitView_->GetShotPosition(throwBoneName_);
    const float flyingTime = entity->hasTimer() ? entity->timer().Value : 0.0f;
    if (projectileComp_ != nullptr)
        projectileComp_->SetInitialValue({bone.x, bone.y - shootAltitude_}, shootAltitude_, flyingTime,
                                         GetMissileSpinSpeed() * SpinSign(faceDirComp_));
    SwitchState(MissileState::Dropping);
}

void DropMissileView::UpdateMissileAngle(Vector2 direction) {
    if (art_ == nullptr || !art_->ApplyAngle || gameObject() == nullptr) return;
    // The angle is measured from the way the art faces, left by default. Facing left, a direction
    // of (-1, -1) gives 45 degrees; facing right, (1, -1) gives -45. Art without ApplyAngle keeps
    // its rotation.
    const Vector2 facing = faceDirComp_ == nullptr || faceDirComp_->IsDefaultDir() ? Vector2{-1, 0} : Vector2{1, 0};
    TransformOf(*gameObject()).rotationZ = SignedAngle(facing, direction);
}

// ---------------------------------------------------------------- fixed destination

void FixedDestinationMissileView::Awake() {
    MissileViewBase::Awake();
    if (gameObject() != nullptr) faceDirComp_ = &CompanionOf<Components::FaceDirComp>(*gameObject());
}

void FixedDestinationMissileView::AddEntityListeners(BattleEntity& e) {
    e.AddBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this));
    e.AddBattleFiredMissileListener(static_cast<IBattleFiredMissileListener*>(this));
    e.AddBattleUnitRIR_UDENormalAttackDeliverRemovedListener(static_cast<IBattleUnitRIR_UDENormalAttackDeliverRemovedListener*>(this));
}

void FixedDestinationMissileView::RemoveEntityListeners(BattleEntity& e) {
    if (e.hasBattleMissileResultListener()) e.RemoveBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this), true);
    if (e.hasBattleFiredMissileListener()) e.RemoveBattleFiredMissileListener(static_cast<IBattleFiredMissileListener*>(this), true);
    if (e.hasBattleUnitRIR_UDENormalAttackDeliverRemovedListener())
        e.RemoveBattleUnitRIR_UDENormalAttackDeliverRemovedListener(
            static_cast<IBattleUnitRIR_UDENormalAttackDeliverRemovedListener*>(this), true);
}

// Everything about the flight is worked out here from the owner's shot point, but the missile
// stays hidden and still until the fired event. Without an owner view entitySet_ stays false and
// Update does not move it.
void FixedDestinationMissileView::SetEntity(BattleEntity& entity) {
    MissileViewBase::SetEntity(entity);
    if (entity.hasBattleFixedDestinationMissile()) {
        const auto& m = entity.battleFixedDestinationMissile();
        BattleEntity* owner = EntityWithId(m.OwnerEid);
        ::Battle::Systems::IBattleAttackerView* ownerView = owner != nullptr ? AttackerViewOf(owner->id().Value) : nullptr;
        if (ownerView != nullptr) {
            const Vector2 start = ownerView->GetShotPosition(ThrowBoneOf(entity, *owner));
            PlaceRoot(start, MissileDepth(start.y));
            destPos_ = m.DestPos;
            // The speed is chosen to cover the distance in the given time: from (0, 0) to (6, 8)
            // in 2 seconds it is 10 / 2 = 5. This relies on a FlyingTime above 0.
            speed_ = Length({destPos_.x - start.x, destPos_.y - start.y}) / m.FlyingTime;
            if (faceDirComp_ != nullptr) faceDirComp_->SetFaceDir(start.x > destPos_.x ? GameEnums::DirX::Left : GameEnums::DirX::Right);
            entitySet_ = true;
        }
    }
    SetShown(false);
    InitializeBattleView(battleName_);
    RegisterPauseListeners();
}

void FixedDestinationMissileView::Reset() {
    MissileViewBase::Reset();
    entitySet_ = false;
    fired_ = false;
    unitHit_ = false;
    speedVec_ = {};
    // Together with the velocity this must go back to zero, or the next flight would inherit the
    // bend of the last one.
    accel_ = {};
}

void FixedDestinationMissileView::OnBattleFiredMissile(BattleEntity*) {
    if (!Valid()) return;
    fired_ = true;
    SetShown(true);
    const auto p = gameObject()->localPosition();
    const Vector2 dir{destPos_.x - p.x, destPos_.y - p.y};
    const float len = Length(dir);
    // Scales the direction to the stored speed: (6, 8) with length 10 and speed 5 becomes (3, 4).
    // The length check avoids a division by zero when the missile already stands on its
    // destination.
    if (len > 0) speedVec_ = {dir.x / len * speed_, dir.y / len * speed_};
}

void FixedDestinationMissileView::OnBattleUnitRIR_UDENormalAttackDeliverRemoved(BattleEntity*) {
    // Only leaves a mark; the next Update turns it into an acceleration, using the velocity of
    // that frame.
    if (Valid()) unitHit_ = true;
}

void FixedDestinationMissileView::Update() {
    if (entity_ == nullptr || !Valid() || !entitySet_ || !fired_) return;
    const float dt = GetBattleDeltaTime();
    if (unitHit_) {
        // A quarter turn of the velocity, towards +y: counter-clockwise facing right.
        const Vector2 perp{-speedVec_.y, speedVec_.x};
        const bool right = faceDirComp_ != nullptr && !faceDirComp_->IsDefaultDir();
        // Both facings bend upwards. Flying right at (4, 0), the quarter turn is (0, 4) and is
        // used as it is; flying left at (-4, 0), it is (0, -4) and is negated to (0, 4).
        accel_ = right ? perp : Vector2{-perp.x, -perp.y};
        // The acceleration is taken once per hit and then stays constant; if the flag stayed set,
        // it would be turned again with the velocity each frame.
        unitHit_ = false;
    }
    // Velocity is advanced before position. With no acceleration this is a straight flight, and
    // destPos_ is not consulted here: it has only set the speed and the direction.
    speedVec_ = {speedVec_.x + accel_.x * dt, speedVec_.y + accel_.y * dt};
    const auto p = gameObject()->localPosition();
    const Vector2 next{p.x + speedVec_.x * dt, p.y + speedVec_.y * dt};
    PlaceRoot(next, MissileDepth(next.y));
}

// ---------------------------------------------------------------- follow

void SlidingArtMissileView::Awake() {
    MissileViewBase::Awake();
    SetShown(false);
    if (gameObject() == nullptr) return;
    missileArtPrefab_ = FindChildDeep(*gameObject(), kArtChild);
    // The facing goes on the art child, not on the root as with the other kinds, because here only
    // the art is turned. Without that child the root still moves, and the steps for the art are
    // skipped.
    if (missileArtPrefab_ != nullptr) missileArtFaceDirComp_ = &CompanionOf<Components::FaceDirComp>(*missileArtPrefab_);
}

void SlidingArtMissileView::SetEntity(BattleEntity& entity) {
    MissileViewBase::SetEntity(entity);
    // Gives the root a first place and the art its facing. The view is still hidden from Awake or
    // Reset, and ShowAtShot reveals it later.
    PlaceAtAttackerShot(entity, missileArtFaceDirComp_);
    InitializeBattleView(battleName_);
    RegisterPauseListeners();
}

void SlidingArtMissileView::Reset() {
    MissileViewBase::Reset();
    // Update needs both flags, so clearing them stops the motion until the next flight has
    // delivered a start and a target.
    initialTargetPosSet_ = false;
    initialMissilePosSet_ = false;
    SetShown(false);
}

void SlidingArtMissileView::SetShotHitInterpolate(Vector2 shotPosDiff, Vector2 hitPosDiff, float shotHitRateSpeed) {
    shotPosDiff_ = shotPosDiff;
    hitPosDiff_ = hitPosDiff;
    shotHitRateSpeed_ = shotHitRateSpeed;
    // The blend starts over at the shot offset. It grows by shotHitRateSpeed per second, so a
    // value of 0.5 reaches the hit offset after 2 seconds.
    shotHitRate_ = 0;
}

// The root goes onto the given point and the art onto the shot offset within it, so
// SetShotHitInterpolate has to come first.
void SlidingArtMissileView::ShowAtShot(Vector2 root) {
    PlaceRoot(root, MissileDepth(root.y));
    if (missileArtPrefab_ != nullptr) missileArtPrefab_->SetLocalPosition({shotPosDiff_.x, shotPosDiff_.y, 0});
    SetShown(true);
}

void SlidingArtMissileView::UpdateMissileAngle(Vector2 direction) {
    if (art_ == nullptr || !art_->ApplyAngle || missileArtPrefab_ == nullptr) return;
    const bool left = missileArtFaceDirComp_ == nullptr || missileArtFaceDirComp_->IsDefaultDir();
    // AngleOffset() lets a kind fly turned round. For an anchor facing right and returning along
    // (-1, 0), the angle is 180 and the offset another 180, together 360, the same pose as 0.
    TransformOf(*missileArtPrefab_).rotationZ = SignedAngle(left ? Vector2{-1, 0} : Vector2{1, 0}, direction) + AngleOffset();
}

void SlidingArtMissileView::Update() {
    if (entity_ == nullptr || !Valid() || !initialTargetPosSet_ || !initialMissilePosSet_) return;
    const float dt = GetBattleDeltaTime();
    const auto root = gameObject()->localPosition();
    const Vector2 dir{targetPos_.x - root.x, targetPos_.y - root.y};
    const float dist = Length(dir);
    const float step = RootSpeed() * dt;
    // With the root at (0, 0), the target at (3, 4), speed 10 and a frame of 0.1, the distance is
    // 5 and the step 1, so the root goes to (0.6, 0.8). Once the rest is no longer than one step,
    // the root and the slide stop where they are.
    if (dist > step) {
        const Vector2 next{root.x + dir.x / dist * step, root.y + dir.y / dist * step};
        // Taken before the root moves, so that the difference below holds the root's step and the
        // art's slide together. The art thus points along the path it is seen to travel, not along
        // the root's.
        const Engine::Vector3 artBefore = missileArtPrefab_ != nullptr ? missileArtPrefab_->position() : Engine::Vector3{};
        PlaceRoot(next, MissileDepth(next.y));
        shotHitRate_ += shotHitRateSpeed_ * dt;
        if (missileArtPrefab_ != nullptr) {
            // At 0.25, a shot offset of y 1 and a hit offset of y 0.5 give 0.75 + 0.125 = 0.875.
            const float r = shotHitRate_;
            missileArtPrefab_->SetLocalPosition(
                {shotPosDiff_.x * (1 - r) + hitPosDiff_.x * r, shotPosDiff_.y * (1 - r) + hitPosDiff_.y * r, 0});
            const Engine::Vector3 moved = missileArtPrefab_->position() - artBefore;
            UpdateMissileAngle({moved.x, moved.y});
        }
    }
    // The spin speed counts turns per second: 2 turns over a frame of 0.05 add 36 degrees. It is
    // added after the angle has been set, and goes on when the root has stopped.
    if (missileArtPrefab_ != nullptr)
        TransformOf(*missileArtPrefab_).rotationZ += GetMissileSpinSpeed() * SpinSign(missileArtFaceDirComp_) * 360.0f * dt;
}

void FollowMissileView::AddEntityListeners(BattleEntity& e) {
    e.AddBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this));
    e.AddBattleFollowFireAttackListener(static_cast<IBattleFollowFireAttackListener*>(this));
    e.AddPositionListener(static_cast<IPositionListener*>(this));
}

void FollowMissileView::RemoveEntityListeners(BattleEntity& e) {
    if (e.hasBattleMissileResultListener()) e.RemoveBattleMissileResultListener(static_cast<IBattleMissileResultListener*>(this), true);
    if (e.hasBattleFollowFireAttackListener())
        e.RemoveBattleFollowFireAttackListener(static_cast<IBattleFollowFireAttackListener*>(this), true);
    if (e.hasPositionListener()) e.RemovePositionListener(static_cast<IPositionListener*>(this), true);
}

Vector2 SlidingArtMissileView::GetMissilePosition() const {
    const Engine::SceneObject* object = missileArtPrefab_ != nullptr ? missileArtPrefab_ : gameObject();
    if (object == nullptr) return {};
    // The position of the root's parent is taken off, which brings the art's world position into
    // the field's terms. Without a parent the world position is returned.
    const Engine::SceneObject* field = gameObject() != nullptr ? gameObject()->parent() : nullptr;
    const auto p = field != nullptr ? object->position() - field->position() : object->position();
    return {p.x, p.y};
}

void FollowMissileView::OnPosition(BattleEntity*, const Vector2& value) {
    // Only the first position after binding counts; from then on Update moves the root itself, and
    // later positions would pull it back. The offsets for the art must have been set before this
    // first one.
    if (!Valid() || initialMissilePosSet_) return;
    ShowAtShot(value);
    initialMissilePosSet_ = true;
}

void FollowMissileView::OnBattleFollowFireAttack(BattleEntity*, bool, const ::Battle::EngineVector2& targetPos) {
    if (!Valid()) return;
    // Unlike the start, the target is replaced at each event, so the root heads for the newest
    // point. Update begins once a position has arrived too, in whichever order the two come.
    targetPos_ = targetPos;
    initialTargetPosSet_ = true;
}

// ---------------------------------------------------------------- bound views

Engine::SceneObject* BoundMissileViews::ObjectOf(std::int32_t eid) const {
    if (!battle_.hasBattleObjectLookupService()) return nullptr;
    return battle_.ObjLookup()->GetGameObject(eid);
}

::Battle::Systems::IFollowMissileView* BoundMissileViews::FollowMissileView(std::int32_t missileEid) {
    Engine::SceneObject* object = ObjectOf(missileEid);
    // Only an id without a registered object goes to the fallback, which may itself be absent. An
    // inactive object gives null at once, and so does an active one without the component.
    if (object == nullptr) return fallback_ ? fallback_->FollowMissileView(missileEid) : nullptr;
    if (!object->activeInHierarchy()) return nullptr;
    return object->GetComponent<::Battle::Systems::IFollowMissileView>();
}

::Battle::Systems::IBattleTargetView* BoundMissileViews::TargetView(std::int32_t unitEid) {
    Engine::SceneObject* object = ObjectOf(unitEid);
    if (object == nullptr) return fallback_ ? fallback_->TargetView(unitEid) : nullptr;
    // A unit that is switched off therefore counts as having no target view; the fallback does not
    // stand in for it.
    if (!object->activeInHierarchy()) return nullptr;
    return object->GetComponent<::Battle::Systems::IBattleTargetView>();
}

::Battle::Systems::IBattleAttackerView* BoundMissileViews::AttackerView(std::int32_t unitEid) {
    Engine::SceneObject* object = ObjectOf(unitEid);
    // Follows the same rule as the target lookup, so both sides of an attack are resolved from the
    // same source for a given unit id.
    if (object == nullptr) return fallback_ ? fallback_->AttackerView(unitEid) : nullptr;
    if (!object->activeInHierarchy()) return nullptr;
    return object->GetComponent<::Battle::Systems::IBattleAttackerView>();
}

}  // namespace Views::Battle::Missiles
