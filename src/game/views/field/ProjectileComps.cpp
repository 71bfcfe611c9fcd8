/*
 * Moves projectiles in two ways. The curved one computes its position from the start point and the
 * elapsed share of the flight on every step its owner makes, so it stands still without those
 * calls. The direct one hands position and rotation to tweens that run on the tween runner, while
 * its own countdown serves to time a retargeted move. In both, the remaining flight time decides
 * whether a new destination still counts.
 */
#include "game/views/field/ProjectileComps.h"

#include <algorithm>

#include "game/views/SceneFind.h"
#include "platform/engine/Random.h"

namespace Views::Field {

void CurvedProjectileComp::Awake() {
    if (Curves.empty()) return;
    const int n = static_cast<int>(Curves.size());
    // With 3 alternatives r runs from 0 to 3: 0 keeps the authored Curve, 1 to 3 take Curves[0] to
    // Curves[2].
    const int r = Engine::Random::General().Range(0, n + 1);
    if (r > 0) Curve = Curves[static_cast<std::size_t>(r - 1)];
}

void CurvedProjectileComp::SetInitialValue(Vector2 startPos, float maxHeight, float flyingTime, float spinSpeed) {
    startPos_ = startPos;
    maxHeight_ = maxHeight;
    flyingTime_ = flyingTime;
    flyingTimeLeft_ = flyingTime;
    spinSpeed_ = spinSpeed;
    if (gameObject() != nullptr) gameObject()->SetLocalPosition({startPos.x, startPos.y, 0});
}

void CurvedProjectileComp::UpdatePosition(Vector2 destPos, float deltaTime) {
    // Also guards the division below: a flight set up with zero time has nothing left and stops
    // here.
    if (flyingTimeLeft_ <= 0) return;
    flyingTimeLeft_ -= deltaTime;
    // Not clamped: the last step overshoots 1 a little, and the height follows it.
    const float t = (flyingTime_ - flyingTimeLeft_) / flyingTime_;
    // For a 2 s flight with 0.5 s gone, t is 0.25: the ground point is a quarter of the way to the
    // current destination, raised by Curve(0.25) * maxHeight_. If the last step makes t 1.05, c
    // stays 1, so the ground point lands exactly on the destination.
    const float h = Curve.Evaluate(t) * maxHeight_;
    const float c = std::clamp(t, 0.0f, 1.0f);
    const float x = startPos_.x + (destPos.x - startPos_.x) * c;
    const float y = startPos_.y + (destPos.y - startPos_.y) * c;
    if (gameObject() == nullptr) return;
    gameObject()->SetLocalPosition({x, y + h, 0});
    // Here the spin speed is in turns per second: 0.5 over a 0.1 s step adds 18 degrees.
    if (spinSpeed_ != 0) TransformOf(*gameObject()).rotationZ += spinSpeed_ * 360.0f * deltaTime;
}

DirectProjectileComp::~DirectProjectileComp() {
    if (moveTweener_) moveTweener_->Kill();
    if (rotateTweener_) rotateTweener_->Kill();
}

void DirectProjectileComp::StartMove(Vector2 destPos, float duration) {
    // The old tween must stop first, or two tweens would write the position in turn.
    if (moveTweener_) moveTweener_->Kill();
    Engine::SceneObject* object = gameObject();
    if (object == nullptr) return;
    // The tween may outlive the object, so the raw pointer is used only after this weak handle
    // shows it is still there.
    auto alive = object->Weak();
    moveTweener_ = Runner().Sequence("direct move");
    moveTweener_->Append(
        duration,
        [object, alive, destPos]() -> Engine::TweenSequence::Apply {
            if (alive.expired()) return nullptr;
            const Engine::Vector3 start = object->localPosition();
            return [object, alive, start, destPos](float e) {
                if (alive.expired()) return;
                object->SetLocalPosition({Engine::Lerp(start.x, destPos.x, e), Engine::Lerp(start.y, destPos.y, e), start.z});
            };
        },
        Engine::Ease::Linear);
    // A retarget during a pause makes a fresh tween, which would otherwise start moving at once.
    if (paused_) moveTweener_->Pause();
}

void DirectProjectileComp::SetInitialValue(Vector2 destPos, float flyingTime, float spinSpeed) {
    flyingTime_ = flyingTime;
    StartMove(destPos, flyingTime);
    if (rotateTweener_) rotateTweener_->Kill();
    Engine::SceneObject* object = gameObject();
    if (object == nullptr) return;
    auto alive = object->Weak();
    // An end angle for the whole flight, not a rate: 2 gives 720 degrees, reached from the current
    // angle however long the flight lasts.
    const float target = spinSpeed * 360.0f;
    rotateTweener_ = Runner().Sequence("direct rotate");
    // Turning past a full turn: the angle is tweened as a plain number.
    rotateTweener_->Append(flyingTime, [object, alive, target]() -> Engine::TweenSequence::Apply {
        if (alive.expired()) return nullptr;
        const float start = TransformOf(*object).rotationZ;
        return [object, alive, start, target](float e) {
            if (!alive.expired()) TransformOf(*object).rotationZ = Engine::Lerp(start, target, e);
        };
    });
    if (paused_) rotateTweener_->Pause();
}

void DirectProjectileComp::UpdateTime(float deltaTime) {
    if (flyingTime_ > 0) flyingTime_ -= deltaTime;
}

void DirectProjectileComp::UpdatePosition(Vector2 newDestPos, float deltaTime) {
    // The countdown goes first, so the new tween gets the time left after this step.
    UpdateTime(deltaTime);
    ChangeDestPos(newDestPos);
}

void DirectProjectileComp::ChangeDestPos(Vector2 newDestPos) {
    if (flyingTime_ <= 0 || !moveTweener_) return;
    // A 2 s flight retargeted after 1.5 s covers the way from its present position in the
    // remaining 0.5 s.
    StartMove(newDestPos, flyingTime_);
}

// Stops the tweens but not the countdown: UpdateTime still counts if called, and a later retarget
// would then get less time.
void DirectProjectileComp::Pause() {
    paused_ = true;
    if (moveTweener_) moveTweener_->Pause();
    if (rotateTweener_) rotateTweener_->Pause();
}

void DirectProjectileComp::Unpause() {
    paused_ = false;
    if (moveTweener_) moveTweener_->Play();
    if (rotateTweener_) rotateTweener_->Play();
}

void DirectProjectileComp::Reset() {
    flyingTime_ = 0;
    if (moveTweener_) moveTweener_->Kill();
    if (rotateTweener_) rotateTweener_->Kill();
    moveTweener_.reset();
    rotateTweener_.reset();
}

}  // namespace Views::Field
