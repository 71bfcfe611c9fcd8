#pragma once
// Projectile motion of a scene object in its parent's local space.
//
// CurvedProjectileComp flies the object from a start point to a destination that its owner
// passes on every step (so the path bends towards a moving target), lifted by an authored
// height curve over the normalised flight time, and spins it. DirectProjectileComp flies the
// object straight to a destination with two tweens (position, rotation) and only counts down
// its remaining time when its owner tells it to.
#include <vector>

#include "game/contexts/battle/BattleFieldTypes.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace Views::Field {

using ::Battle::Vector2;

class CurvedProjectileComp : public Engine::Behaviour {
public:
    CurvedProjectileComp() = default;
    CurvedProjectileComp(const CurvedProjectileComp& other) : Engine::Behaviour(other), Curve(other.Curve), Curves(other.Curves) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CurvedProjectileComp>(*this); }

    // Height factor over normalised flight time, and its authored alternatives.
    Engine::AnimationCurve Curve;
    std::vector<Engine::AnimationCurve> Curves;

    // With n alternatives, one of n + 1 curves (the authored one or an alternative) is kept,
    // picked with the engine's general random source.
    void Awake() override;

    // Starts a flight and puts the object at the start point (depth 0).
    void SetInitialValue(Vector2 startPos, float maxHeight, float flyingTime, float spinSpeed);
    // One step towards the destination; nothing once the flight time has run out.
    void UpdatePosition(Vector2 destPos, float deltaTime);

    float FlyingTimeLeft() const { return flyingTimeLeft_; }
    float flyingTime() const { return flyingTime_; }

private:
    float flyingTime_ = 0;
    float flyingTimeLeft_ = 0;
    Vector2 startPos_;
    float maxHeight_ = 0;
    float spinSpeed_ = 0;
};

class DirectProjectileComp : public Engine::ComponentOf<DirectProjectileComp> {
public:
    DirectProjectileComp() = default;
    // A copy has no flight of its own.
    DirectProjectileComp(const DirectProjectileComp& other) : Engine::ComponentOf<DirectProjectileComp>(), runner_(other.runner_) {}
    ~DirectProjectileComp() override;

    // The tween clock (the engine's default runner unless set).
    void SetRunner(Engine::TweenRunner* runner) { runner_ = runner; }

    void SetInitialValue(Vector2 destPos, float flyingTime, float spinSpeed);
    void UpdateTime(float deltaTime);
    void UpdatePosition(float deltaTime) { UpdateTime(deltaTime); }
    void UpdatePosition(Vector2 newDestPos, float deltaTime);
    // Retargets a running flight: it still arrives when its remaining time runs out.
    void ChangeDestPos(Vector2 newDestPos);
    void Pause();
    void Unpause();
    // Ends the flight where it stands.
    void Reset();

    float flyingTime() const { return flyingTime_; }
    const Engine::TweenHandle& moveTweener() const { return moveTweener_; }
    const Engine::TweenHandle& rotateTweener() const { return rotateTweener_; }

private:
    Engine::TweenRunner& Runner() const { return runner_ != nullptr ? *runner_ : Engine::TweenRunner::Default(); }
    void StartMove(Vector2 destPos, float duration);

    Engine::TweenRunner* runner_ = nullptr;
    Engine::TweenHandle moveTweener_;
    Engine::TweenHandle rotateTweener_;
    float flyingTime_ = 0;
    bool paused_ = false;
};

}  // namespace Views::Field
