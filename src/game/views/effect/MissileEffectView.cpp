#include "game/views/effect/MissileEffectView.h"

#include <algorithm>
#include <cmath>

#include "game/base/encoding/Utils.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitViewParts.h"
#include "game/views/effect/BattleEffectController.h"

namespace Views::Effect {

namespace {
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
    flightTime_ = speed > 0.0f ? d / speed : 0.0f;
    elapsed_ = 0.0f;
    spin_ = GetMissileSpinSpeed() * Sign(faceDir);
    flying_ = true;
    paused_ = false;
    UpdateMissileAngle({dx, dy});
    SetFaceDir(faceDir);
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
    const Vector2 axis{right ? 1.0f : -1.0f, 0.0f};
    TransformOf(*gameObject()).rotationZ = Q407::Helper::Extensions::AngleTo(axis, dir);
}

void MissileEffectView::Advance(float dt) {
    if (!flying_ || paused_ || gameObject() == nullptr) return;
    elapsed_ += dt;
    const float t = flightTime_ > 0.0f ? std::min(1.0f, elapsed_ / flightTime_) : 1.0f;
    SetLocalPosition({src_.x + (dest_.x - src_.x) * t, src_.y + (dest_.y - src_.y) * t});
    if (spin_ != 0.0f) TransformOf(*gameObject()).rotationZ += spin_ * dt;
    if (t >= 1.0f) flying_ = false;
}

void MissileEffectView::OnBtlMgrAnyPaused(BattleManagerEntity* entity) {
    paused_ = true;
    SimpleEffectView::OnBtlMgrAnyPaused(entity);
}

void MissileEffectView::OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) {
    paused_ = false;
    SimpleEffectView::OnBtlMgrAnyUnpaused(entity);
}

void MissileEffectView::Reset() {
    flying_ = false;
    paused_ = false;
    elapsed_ = 0.0f;
    SimpleEffectView::Reset();
}

}  // namespace Views::Effect
