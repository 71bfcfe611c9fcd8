/*
 * Moves a worker figure about in random turns of idling and walking. Start dresses the figure,
 * sets its bounds and draws a first idle time; Update then plays queued hammer blows, carries a
 * running walk forward and counts the turn down. At zero NextRoam draws the next turn, which
 * either stands or hammers in place or hands over to Walk. All chance goes through Draw, whose
 * source is shared by every figure.
 */
#include "game/ui/village/VillageMaster.h"

#include <algorithm>
#include <random>

#include "game/ui/controls/FrameEnv.h"
#include "game/views/UnitSkin.h"
#include "platform/engine/Skeleton.h"

namespace UI::Village {

namespace {

// An empty function means no override, so SetRandom({}) brings back the built-in engine in Draw.
VillageMaster::RandomFn& Random() {
    static VillageMaster::RandomFn random;
    return random;
}

// A value in [lo, hi).
float Draw(float lo, float hi) {
    float r = 0;
    if (Random()) {
        r = Random()();
    } else {
        static std::mt19937 engine{std::random_device{}()};
        r = std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
    }
    // With r = 0.4, Draw(0.5, 3.0) gives 0.5 + 2.5 * 0.4 = 1.5; the clamp keeps a replaced source
    // from leaving the range.
    return lo + (hi - lo) * std::clamp(r, 0.0f, 1.0f);
}

}  // namespace

void VillageMaster::SetRandom(RandomFn random) { Random() = std::move(random); }

VillageMaster::Figure VillageMaster::FigureOf(const std::string& objectName) {
    if (objectName == "worker_miner") return {"miner", "def", "weapon:miner_def", -100, 200};
    if (objectName == "worker_carpenter") return {"carpenter", "def", "weapon:carpenter_def", -200, 100};
    return {};
}

Engine::SkeletonGraphic* VillageMaster::Skeleton() const {
    return gameObject() != nullptr ? gameObject()->GetComponentInChildren<Engine::SkeletonGraphic>(true) : nullptr;
}

void VillageMaster::ApplyFigure() {
    const Figure figure = FigureOf(gameObject()->name());
    // Bounds and the hammering flag are set before the early return, so a figure without a
    // skeleton still roams by its own bounds.
    _roamLeftBound = figure.leftBound;
    _roamRightBound = figure.rightBound;
    hammers_ = !figure.bodySkin.empty();
    Engine::SkeletonGraphic* skeleton = Skeleton();
    if (!hammers_ || skeleton == nullptr || skeleton->skeletonData == nullptr) return;
    skeleton->SetSkin(Views::UnitSkin::CreateSkin(*skeleton->skeletonData, figure.bodySkin, figure.suffix, {figure.extraSkin}));
    skeleton->Restart();
}

void VillageMaster::Start() {
    if (started_ || gameObject() == nullptr) return;
    started_ = true;
    _roamingEnabled = false;
    _roamingState = RoamingState::Idle;
    ApplyFigure();
    _roamingEnabled = true;
    _roamingState = RoamingState::Idle;
    _roamTimeLeft = Draw(0.5f, 3.0f);
}

void VillageMaster::Update() {
    if (!_roamingEnabled || gameObject() == nullptr) return;
    const float dt = FrameEnv::Of(*this).UnscaledDeltaTime();
    PlayQueued();
    if (walking_) {
        walkElapsed_ = std::min(walkElapsed_ + dt, walkDuration_);
        Engine::Vector3 p = gameObject()->localPosition();
        // A walk with no duration jumps to its end instead of dividing by zero.
        p.x = walkFrom_ + walkDistance_ * (walkDuration_ > 0 ? walkElapsed_ / walkDuration_ : 1.0f);
        gameObject()->SetLocalPosition(p);
        if (walkElapsed_ >= walkDuration_) walking_ = false;
    }
    _roamTimeLeft -= dt;
    if (_roamTimeLeft > 0) return;
    NextRoam();
}

void VillageMaster::NextRoam() {
    Engine::SkeletonGraphic* skeleton = Skeleton();
    // Drops blows left from the last idle, which PlayQueued could otherwise play over the new
    // animation.
    queuedBlows_ = -1;
    if (Draw(0, 1) >= 0.5f) {
        Walk();
        return;
    }
    _roamingState = RoamingState::Idle;
    _roamTimeLeft = Draw(0.5f, 3.0f);
    // hammers_ is tested first, so other figures use one draw less. A hammering turn lasts 2.5 to
    // 5 seconds and its state stays Idle.
    if (hammers_ && Draw(0, 1) < 0.3f) {
        if (skeleton != nullptr) {
            skeleton->SetAnimation(0, "attack_1", false);
            // Two more blows follow, then standing (see Update).
            queuedBlows_ = 2;
        }
        _roamTimeLeft += 2.0f;
    } else if (skeleton != nullptr) {
        skeleton->SetAnimation(0, "stand_1", true);
    }
}

void VillageMaster::Walk() {
    _roamingState = RoamingState::Walking;
    _roamTimeLeft = Draw(0.5f, 1.5f);
    if (Engine::SkeletonGraphic* skeleton = Skeleton()) skeleton->SetAnimation(0, "walk", true);
    const float x = gameObject()->localPosition().x;
    bool right = false;
    if (x < _roamLeftBound) right = true;
    else if (x > _roamRightBound) right = false;
    else right = Draw(0, 1) >= 0.5f;
    // Walking right mirrors the body.
    if (Engine::SkeletonGraphic* skeleton = Skeleton()) skeleton->scaleX = right ? -1.0f : 1.0f;
    walking_ = true;
    walkFrom_ = x;
    // Bounds are checked only when a walk starts: with a right bound of 200, a 1.5 second walk at
    // speed 50 can take a figure from 190 to 265, and its next walk then turns left.
    walkDistance_ = (right ? 1.0f : -1.0f) * ROAM_SPEED * _roamTimeLeft;
    walkDuration_ = _roamTimeLeft;
    walkElapsed_ = 0;
}

// The next queued blow once the body's one-shot animation is over, then standing.
void VillageMaster::PlayQueued() {
    if (queuedBlows_ < 0) return;
    Engine::SkeletonGraphic* skeleton = Skeleton();
    if (skeleton == nullptr) {
        queuedBlows_ = -1;
        return;
    }
    const Engine::SkeletonAnimation::Track* track = skeleton->GetCurrent(0);
    if (track != nullptr && !track->complete) return;
    if (queuedBlows_ > 0) {
        --queuedBlows_;
        skeleton->SetAnimation(0, "attack_1", false);
        return;
    }
    queuedBlows_ = -1;
    skeleton->SetAnimation(0, "stand_1", true);
}

}  // namespace UI::Village
