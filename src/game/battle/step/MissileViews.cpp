#include "game/battle/step/MissileViews.h"

#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"

namespace Battle::Systems {

// One reused view object per role: the mover asks for a view and uses it at once.
class HeadlessMissileViews::Missile final : public IFollowMissileView {
public:
    float speed = 6.0f;
    Vector2 position;
    float GetMissileMoveSpeed() override { return speed; }
    Vector2 GetMissileTargetAnchor() override { return {}; }
    void SetShotHitInterpolate(Vector2, Vector2, float) override {}
    // Without drawing there is no height: the anchor and both offsets are zero, so the missile
    // is where its ground point is.
    Vector2 GetMissilePosition() const override { return position; }
};

class HeadlessMissileViews::Unit final : public IBattleTargetView, public IBattleAttackerView {
public:
    Vector2 position;
    Vector2 GetTargetLoc(Vector2 anchor) override { return {position.x + anchor.x, position.y + anchor.y}; }
    Vector2 GetTargetGroundPos() override { return position; }
    Vector2 GetShotPosition(const std::string&) override { return position; }
    Vector2 GetAttackerGroundPos() override { return position; }
};

HeadlessMissileViews::HeadlessMissileViews(BattleContext& battle, std::map<std::string, float, std::less<>> speeds)
    : battle_(battle),
      speeds_(std::move(speeds)),
      missile_(std::make_unique<Missile>()),
      target_(std::make_unique<Unit>()),
      attacker_(std::make_unique<Unit>()) {}

HeadlessMissileViews::~HeadlessMissileViews() = default;

IFollowMissileView* HeadlessMissileViews::FollowMissileView(std::int32_t missileEid) {
    const BattleEntity* e = ContextsExtensions::GetEntityWithId(battle_, missileEid);
    // A projectile is shown (and so has a view) once it is fired and has its asset.
    if (e == nullptr || !e->hasBattleAsset()) return nullptr;
    const auto it = speeds_.find(e->battleAsset().name);
    const float speed = it != speeds_.end() ? it->second : 0.0f;
    missile_->speed = speed > 0.0f ? speed : 6.0f;
    // A missile that has not moved yet stands on the ground below the point it aims at.
    missile_->position = e->hasPosition()                 ? e->position().Value
                         : e->hasBattleFollowFireAttack() ? Vector2{e->battleFollowFireAttack().TargetPos.x, 0.0f}
                                                          : Vector2{};
    return missile_.get();
}

IBattleTargetView* HeadlessMissileViews::TargetView(std::int32_t unitEid) {
    const BattleEntity* e = ContextsExtensions::GetEntityWithId(battle_, unitEid);
    if (e == nullptr || !e->hasPosition()) return nullptr;
    target_->position = e->position().Value;
    return target_.get();
}

IBattleAttackerView* HeadlessMissileViews::AttackerView(std::int32_t unitEid) {
    const BattleEntity* e = ContextsExtensions::GetEntityWithId(battle_, unitEid);
    if (e == nullptr || !e->hasPosition()) return nullptr;
    attacker_->position = e->position().Value;
    return attacker_.get();
}

}  // namespace Battle::Systems
