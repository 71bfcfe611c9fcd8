#pragma once
// A simple effect that also flies in a straight line from a source to a destination point at a
// speed, spinning and turned along its flight when its art asks for it. It is never bound to an
// entity: its life time is the shorter of the one given and its flight time. Its object's
// direct projectile (added with the view's first flight when the object has none) flies it:
// the projectile's tweens move and turn it on the tween clock, and the view counts the flight
// down on the battle's time, pauses it with the battle and ends it at reset.
#include "game/views/effect/SimpleEffectView.h"

namespace Views::Helpers {
class DirectProjectileComp;
}

namespace Views::Effect {

class MissileEffectView : public SimpleEffectView {
public:
    MissileEffectView() = default;
    MissileEffectView(const MissileEffectView& other) : SimpleEffectView(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MissileEffectView>(*this); }

    void Initialize(const std::string& battleName, Vector2 src, Vector2 dest, float speed, GameEnums::DirX faceDir,
                    float lifeTime, bool startRandomFrame, bool layeredByYPos);
    // The art's spin speed (whole turns a flight ends at), 0 without art information.
    float GetMissileSpinSpeed() const;
    // Turns the view along the direction (measured from the facing's axis) when the art applies angles.
    void UpdateMissileAngle(Vector2 dir);
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;
    void Reset() override;

    Vector2 src() const { return src_; }
    Vector2 dest() const { return dest_; }
    float flightTime() const { return flightTime_; }
    float spinSpeed() const { return spin_; }

protected:
    void Advance(float dt) override;

private:
    // The object's projectile, added when it has none; none without an object.
    Helpers::DirectProjectileComp* Projectile();
    // The object's projectile once a flight has added it; none before.
    Helpers::DirectProjectileComp* Flight() const;

    Vector2 src_, dest_;
    float flightTime_ = 0.0f;
    float spin_ = 0.0f;
};

}  // namespace Views::Effect
