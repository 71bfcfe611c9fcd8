/*
 * Flies an effect by giving its DirectProjectileComp the destination, flight time and spin, while
 * the life time counted by the base class ends it. Initialize finds or adds that component through
 * Projectile; the per-frame advance, pause, unpause and reset then reach it through Flight, which
 * adds nothing, and the last three go on to the base class.
 */
#include "game/views/effect/MissileEffectView.h"

#include <algorithm>
#include <cmath>

#include "game/base/encoding/Utils.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitViewParts.h"
#include "game/views/effect/BattleEffectController.h"
#include "game/views/helpers/ProjectileComps.h"

namespace Views::Effect {

namespace {
// The first match in the list wins; without one the missile does not spin and is not turned.
const IMissileSpinArt* ArtBelow(const Engine::SceneObject* go) {
    if (go == nullptr) return nullptr;
    for (const auto* c : go->GetComponentsInChildren<Engine::Component>(true))
        if (const auto* art = dynamic_cast<const IMissileSpinArt*>(c)) return art;
    return nullptr;
}
float Sign(GameEnums::DirX dir) { return dir == kFaceRight ? 1.0f : -1.0f; }
}  // namespace

void MissileEffectView::Initialize(const std::string& battleName, Vector2 src, Vector2 dest, float speed, GameEnums::DirX faceDir,
                                   float lifeTime, bool startRandomFrame, bool layeredByYPos) {
    battleName_ = battleName;
    InitializeBattleView(battleName);
    RegisterListeners();
    SetFaceDir(faceDir);
    const float dx = dest.x - src.x, dy = dest.y - src.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    src_ = src;
    dest_ = dest;
    // From (0, 0) to (3, 4) at speed 2 the distance is 5 and the flight takes 2.5 seconds. A speed
    // of zero or less gives 0 rather than a division by zero.
    flightTime_ = speed > 0.0f ? d / speed : 0.0f;
    spin_ = GetMissileSpinSpeed() * Sign(faceDir);
    // The flight is the projectile's: its tweens move and turn the object (they read where the
    // object stands when they start, after the placing below).
    if (Helpers::DirectProjectileComp* projectile = Projectile()) projectile->SetInitialValue(dest, flightTime_, spin_);
    // Reads the facing back from the face direction component, so a SetFaceDir has to come before
    // it.
    UpdateMissileAngle({dx, dy});
    SetFaceDir(faceDir);
    // With a life time of 5 and a flight of 2.5 seconds the effect ends on arrival, after 2.5.
    SetLifeTime(std::min(lifeTime, flightTime_));
    SetLocalPosition(src);
    SetStartRandomFrame(startRandomFrame);
    SetLayerByYPos(layeredByYPos);
}

float MissileEffectView::GetMissileSpinSpeed() const {
    const IMissileSpinArt* art = ArtBelow(gameObject());
    return art != nullptr ? art->SpinSpeed() : 0.0f;
}

void MissileEffectView::UpdateMissileAngle(Vector2 dir) {
    const IMissileSpinArt* art = ArtBelow(gameObject());
    if (art == nullptr || !art->ApplyAngle() || gameObject() == nullptr) return;
    const bool right = faceDirComp_ == nullptr || faceDirComp_->FaceDir() == kFaceRight;
    // The angle is measured from the way the view faces: a missile facing left and flying left has
    // axis and direction both along (-1, 0), so it needs no turn.
    const Vector2 axis{right ? 1.0f : -1.0f, 0.0f};
    TransformOf(*gameObject()).rotationZ = Q407::Helper::Extensions::AngleTo(axis, dir);
}

Helpers::DirectProjectileComp* MissileEffectView::Projectile() {
    Engine::SceneObject* object = gameObject();
    if (object == nullptr) return nullptr;
    auto* projectile = object->GetComponent<Helpers::DirectProjectileComp>();
    return projectile != nullptr ? projectile : &object->AddComponent<Helpers::DirectProjectileComp>();
}

Helpers::DirectProjectileComp* MissileEffectView::Flight() const {
    Engine::SceneObject* object = gameObject();
    return object != nullptr ? object->GetComponent<Helpers::DirectProjectileComp>() : nullptr;
}

void MissileEffectView::Advance(float dt) {
    if (Helpers::DirectProjectileComp* projectile = Flight()) projectile->UpdateTime(dt);
}

void MissileEffectView::OnBtlMgrAnyPaused(BattleManagerEntity* entity) {
    if (Helpers::DirectProjectileComp* projectile = Flight()) projectile->Pause();
    SimpleEffectView::OnBtlMgrAnyPaused(entity);
}

void MissileEffectView::OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) {
    if (Helpers::DirectProjectileComp* projectile = Flight()) projectile->Unpause();
    SimpleEffectView::OnBtlMgrAnyUnpaused(entity);
}

void MissileEffectView::Reset() {
    if (Helpers::DirectProjectileComp* projectile = Flight()) projectile->Reset();
    SimpleEffectView::Reset();
}

}  // namespace Views::Effect
