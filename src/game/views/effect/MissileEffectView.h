#pragma once
// A simple effect that also flies in a straight line from a source to a destination point at a
// speed, spinning and turned along its flight when its art asks for it. It is never bound to an
// entity: its life time is the shorter of the one given and its flight time.
#include "game/views/effect/SimpleEffectView.h"

namespace Views::Effect {

class MissileEffectView : public SimpleEffectView {
public:
    MissileEffectView() = default;
    MissileEffectView(const MissileEffectView& other) : SimpleEffectView(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MissileEffectView>(*this); }

    void Initialize(const std::string& battleName, Vector2 src, Vector2 dest, float speed, GameEnums::DirX faceDir,
                    float lifeTime, bool startRandomFrame, bool layeredByYPos);
    // The art's spin speed (degrees per second), 0 without art information.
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
    Vector2 src_, dest_;
    float flightTime_ = 0.0f;
    float elapsed_ = 0.0f;
    float spin_ = 0.0f;
    bool flying_ = false;
    bool paused_ = false;
};

}  // namespace Views::Effect
