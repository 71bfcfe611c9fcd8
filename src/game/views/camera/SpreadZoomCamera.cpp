/*
 * Runs the shared zoom and follow movement of the battle cameras, and the whole mode handling of
 * the idle camera. Combat start sets the size, begins a delayed zoom-out and schedules repeating
 * zoom refreshes; from then on Update, once a frame, spends the countdowns, handles the pointer
 * and either follows the fronts or drags. Size changes pass through OnZoomSizedReplaced, which
 * derives the height from the size and corrects x. The follow move and the zoom tweens are
 * separate, and both write the camera's position, so starting, pausing and killing them has to
 * keep a fixed order.
 */
#include "game/views/camera/SpreadZoomCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/camera/BattleFieldCameraIdle.h"

namespace Views::Camera {

namespace {

// Where the cameras see a unit: its camera position (a unit without one stands where it is).
float CameraX(const BattleEntity& unit) {
    if (unit.hasBattleUnitCameraPosition()) return unit.battleUnitCameraPosition().Value.x;
    return unit.hasPosition() ? unit.position().Value.x : 0.0f;
}

}  // namespace

// Counts overshoot into the next period, so a long frame yields several calls. With 1 s left, a
// period of 3 and dt 7.5 the remainder goes -6.5, -3.5, -0.5, 2.5: three calls are due and the
// next comes in 2.5 s.
int RepeatingCall::Advance(float dt) {
    if (!active) return 0;
    untilNext -= dt;
    int due = 0;
    while (active && untilNext <= 0) {
        ++due;
        // A period of zero or less makes it a single call; without this exit the loop would not
        // end.
        if (!(period > 0)) {
            active = false;
            break;
        }
        untilNext += period;
    }
    return due;
}

// Copies the tuning values only. Tweens, countdowns, the follow target and the repeating call
// start at their defaults, so a clone does not share a running tween with its source.
SpreadZoomCamera::SpreadZoomCamera(const SpreadZoomCamera& other)
    : BattleFieldCameraBase(other),
      IBtlMgrAnyStateCombatListener(other),
      IUnitFocusOnEventHandler(other),
      IUnitFocusOffEventHandler(other),
      ModeTransitionTime(other.ModeTransitionTime),
      INITIAL_ORTHOGRAPHIC_SIZE(other.INITIAL_ORTHOGRAPHIC_SIZE),
      MIN_ORTHOGRAPHIC_SIZE_RATE(other.MIN_ORTHOGRAPHIC_SIZE_RATE),
      MAX_ORTHOGRAPHIC_SIZE(other.MAX_ORTHOGRAPHIC_SIZE),
      ORTHOGRAPHIC_SIZE_CONTROLL_WAITING_TIME(other.ORTHOGRAPHIC_SIZE_CONTROLL_WAITING_TIME),
      ORTHOGRAPHIC_SIZE_CONTROLL_INITIALIZATION_TIME(other.ORTHOGRAPHIC_SIZE_CONTROLL_INITIALIZATION_TIME),
      FOLLOW_OFFSET(other.FOLLOW_OFFSET),
      FollowTime(other.FollowTime),
      ReadyFollowTime(other.ReadyFollowTime),
      followCurve(other.followCurve),
      usefollowCurve(other.usefollowCurve) {}

// Example: size 4.7 gives 4.7 - 0.639 = 4.061, so the view's bottom edge lies at about -0.639.
float SpreadZoomCamera::HeightForSize(float size) { return size + std::min(0.0f, (MIN_ORTHO_MAX - size) * CAM_YPOS_ADJUST_RATE); }

// Example: 1920 x 1080 gives (1.875 - 1.778) x 1.925 + 3.7, about 3.89. The height must not be
// zero.
float SpreadZoomCamera::MaxSizeForShape(float width, float height) { return (MAX_RATIO - width / height) * ORTHO_RATE + MIN_ORTHO_MAX; }

// Grows linearly from the smallest size at spread 0 to the largest at spread 8, and stays there
// beyond. With a largest size of 3.7 and rate 0.6, spread 4 gives 2.22 + 4 x 1.48 x 0.125 = 2.96.
float SpreadZoomCamera::SizeForSpread(float spread) const {
    const float M = MAX_ORTHOGRAPHIC_SIZE;
    const float m = M * MIN_ORTHOGRAPHIC_SIZE_RATE;
    return std::min(M, std::max(m, m + spread * (M - m) * 0.125f));
}

// Maps the size onto -1 (closest zoom) to 1 (widest). With limits 2.22 and 3.7, size 2.96 gives 0.
float SpreadZoomCamera::GetCameraSizeRate() {
    const float M = MAX_ORTHOGRAPHIC_SIZE;
    const float m = M * MIN_ORTHOGRAPHIC_SIZE_RATE;
    const float half = (M - m) / 2.0f;
    // Smallest and largest sizes equal: no zoom to tell.
    if (half == 0) return 0.0f;
    return std::clamp((OrthoSize() - (M + m) / 2.0f) / half, -1.0f, 1.0f);
}

void SpreadZoomCamera::UpdateViewPort() {
    BattleFieldCameraBase::UpdateViewPort();
    UpdateViewSize();
    if (screenSpace_ != nullptr && screenSpace_->height() > 0)
        MAX_ORTHOGRAPHIC_SIZE = MaxSizeForShape(screenSpace_->width(), screenSpace_->height());
    SetPosition(Position());
}

void SpreadZoomCamera::SetupBattle(const std::string& battleName) {
    ResetBattle();
    BattleFieldCameraBase::SetupBattle(battleName);
    if (BattleManagerEntity* ui = ListenerEntity()) ui->AddBtlMgrAnyStateCombatListener(this);
}

void SpreadZoomCamera::RemoveListeners() { RemoveCombatListener(*this); }

void SpreadZoomCamera::ResetBattle() {
    RemoveListeners();
    BattleFieldCameraBase::ResetBattle();
}

void SpreadZoomCamera::OnEnable() {
    if (services_ != nullptr) services_->StartListeningFocus(*this, *this);
    Initialize();
}

// Works on the held handles, so it also ends the follow move, which ForceKillAllTween leaves
// running. The tweens' callbacks capture this camera.
void SpreadZoomCamera::KillOwnTweens() {
    if (readyZoomTweener_) readyZoomTweener_->Kill();
    if (followTweener_) followTweener_->Kill();
    if (orhtohgraphicSizeTween_) orhtohgraphicSizeTween_->Kill();
}

void SpreadZoomCamera::OnDisable() {
    BattleFieldCameraBase::OnDisable();
    if (services_ != nullptr) services_->StopListeningFocus(*this, *this);
    RemoveListeners();
    KillOwnTweens();
}

void SpreadZoomCamera::SpendTime(float& time, float deltaTime) {
    if (time > 0) time = std::max(0.0f, time - deltaTime);
}

void SpreadZoomCamera::Update() {
    const float dt = DeltaTime();
    // Runs ahead of the setup check, so the refresh clock advances even while no battle is set up.
    for (int due = zoomRefreshCall_.Advance(dt); due > 0; --due) UpdateOrhtohgraphicSizeByUnits();
    if (!battleSetupFinished_) return;
    // The drag countdown runs except while a drag press is held.
    if (!(IsInDragMode() && isDragging_) && modeTransitionRemainTime_ > 0) {
        modeTransitionRemainTime_ -= dt;
        if (modeTransitionRemainTime_ <= 0) OnDragCountdownEnded();
    }
    SpendTime(orthographicSizeControllWaitingTime_, dt);
    HandlePressAndRelease();
    if (IsInFollowMode()) Follow();
    else if (IsInDragMode()) HandleDragMove();
}

void SpreadZoomCamera::SetZoomSize(float size) {
    SetOrthoSize(size);
    OnZoomSizedReplaced();
}

// Runs on each step of a zoom tween, because the tween's setter changes only the size.
void SpreadZoomCamera::OnZoomSizedReplaced() {
    UpdateViewSize();
    Engine::Vector3 p = Position();
    p.y = HeightForSize(OrthoSize());
    SetLocalPosition(p);
    const Engine::Vector3 revised = GetRevisedPosition(p, false);
    if (revised.x != p.x) {
        p.x = revised.x;
        SetLocalPosition(p);
        // A follow move left playing would pull x back past the limit on its next step. Follow
        // restarts it once the target changes.
        if (followTweener_ && followTweener_->IsPlaying()) followTweener_->Pause();
    }
}

void SpreadZoomCamera::InitializeFollow() {
    targetPos_ = initialPos_;
    SetLocalPosition(initialPos_);
    if (followTweener_) followTweener_->Kill();
    // Built once and reused: it starts with its end at the current x, stays paused, and Follow
    // gives it new ends. With auto-kill off it outlives its completion, hence the explicit Kill of
    // the previous one above.
    followTweener_ = Own(Tweens().To<float>([this] { return Position().x; },
                                            [this](const float& x) {
                                                Engine::Vector3 p = Position();
                                                p.x = x;
                                                SetLocalPosition(p);
                                            },
                                            targetPos_.x, FollowTime));
    followTweener_->SetAutoKill(false).SetTarget(gameObject());
    followTweener_->Pause();
    OnZoomSizedReplaced();
}

Engine::Vector3 SpreadZoomCamera::GetFollowTargetPos() const {
    BattleEntity* user = nullptr;
    BattleEntity* enemy = nullptr;
    if (services_ != nullptr && battleContext_ != nullptr) {
        user = services_->GetSpearheadUnit(*battleContext_, GameEnums::TeamType::User);
        enemy = services_->GetSpearheadUnit(*battleContext_, GameEnums::TeamType::Enemy);
    }
    // The extra offset fades with the ready countdown. That starts at 4.1 s over a divisor of 4,
    // so the factor falls from 1.025 to 0, leaving FOLLOW_OFFSET alone.
    const float offset = FOLLOW_OFFSET + initialFollowOffset_ * orthographicSizeControllWaitingTime_ /
                                             (ORTHOGRAPHIC_SIZE_CONTROLL_WAITING_TIME + ORTHOGRAPHIC_SIZE_CONTROLL_INITIALIZATION_TIME);
    float x = 0;
    if (user != nullptr && enemy != nullptr) {
        const float u = CameraX(*user), e = CameraX(*enemy);
        const float half = std::fabs(u - e) / 2.0f;
        // The midpoint shifted toward the enemy, whichever side it is on. With offset 0.3, user 2
        // and enemy 6 give 4.3; user 6 and enemy 2 give 3.7.
        x = u <= e ? u + half + offset : e + half - offset;
    } else if (enemy != nullptr) {
        x = CameraX(*enemy);
    } else if (user != nullptr) {
        x = CameraX(*user);
    }
    return GetRevisedPosition({x, targetPos_.y, targetPos_.z}, false);
}

void SpreadZoomCamera::Follow() {
    if (units_ == nullptr || units_->count() == 0 || services_ == nullptr || battleContext_ == nullptr) return;
    if (services_->GetSpearheadUnit(*battleContext_, GameEnums::TeamType::User) == nullptr &&
        services_->GetSpearheadUnit(*battleContext_, GameEnums::TeamType::Enemy) == nullptr)
        return;
    const Engine::Vector3 target = GetFollowTargetPos();
    // An unchanged target must not restart the move, or it would begin anew every frame.
    if (target.x == Position().x || target.x == targetPos_.x) return;
    targetPos_ = target;
    if (!followTweener_) return;
    const bool wasPlaying = followTweener_->IsPlaying();
    followTweener_->ChangeEndValue(target.x, true);
    if (!wasPlaying) followTweener_->Restart(true);
}

void SpreadZoomCamera::UpdateOrhtohgraphicSizeByUnits() {
    if (!ZoomRefreshAllowed() || units_ == nullptr || services_ == nullptr) return;
    // The spread from the leftmost living unit to the rightmost (found in one pass, no list).
    std::size_t alive = 0;
    float left = 0, right = 0;
    for (BattleEntity* u : *units_) {
        if (!u->hasPosition() || services_->IsBtlObjDead(*u)) continue;
        const float x = u->position().Value.x;
        if (alive++ == 0) {
            left = right = x;
        } else {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // One unit has no spread, so the current size stays.
    if (alive < 2) return;
    const float spread = right - left;
    const float size = SizeForSpread(spread);
    orhtohgraphicSizeTween_ = Own(Tweens().To<float>([this] { return OrthoSize(); }, [this](const float& s) { SetOrthoSize(s); }, size,
                                                     kZoomRefreshTime));
    orhtohgraphicSizeTween_->SetTarget(camera_)
        .SetEase(usefollowCurve && followCurve ? followCurve : Engine::EaseFunc(&Engine::Eases::InOutCubic))
        .OnUpdate([this] { OnZoomSizedReplaced(); });
}

// Reaches the ready zoom-out and the zoom refresh, which are aimed at the camera; the follow move
// is aimed at the game object and survives.
void SpreadZoomCamera::ForceKillAllTween() { Tweens().KillTarget(camera_); }

void SpreadZoomCamera::StartReadyZoomOut() {
    // With the default times this is 1 + 3 + 0.1 = 4.1 s, just longer than the zoom-out below,
    // which waits 1 s and then runs for 3 s.
    orthographicSizeControllWaitingTime_ = ORTHOGRAPHIC_SIZE_CONTROLL_WAITING_TIME + ORTHOGRAPHIC_SIZE_CONTROLL_INITIALIZATION_TIME + 0.1f;
    readyZoomTweener_ = Own(Tweens().To<float>([this] { return OrthoSize(); }, [this](const float& s) { SetOrthoSize(s); },
                                               MAX_ORTHOGRAPHIC_SIZE, ORTHOGRAPHIC_SIZE_CONTROLL_INITIALIZATION_TIME));
    readyZoomTweener_->SetTarget(camera_)
        .SetDelay(ORTHOGRAPHIC_SIZE_CONTROLL_WAITING_TIME)
        .SetEase(&Engine::Eases::InOutCubic)
        .OnUpdate([this] { OnZoomSizedReplaced(); });
}

void SpreadZoomCamera::FinishReadySequence() {
    zoomRefreshCall_.Cancel();
    // The first refresh comes after 5.8 s by default, when the ready zoom-out has ended at 4 s, so
    // the two do not compete for the size.
    zoomRefreshCall_.Start(ReadyFollowTime, ORTHOGRAPHIC_SIZE_CONTROLL_DURATION);
    if (followTweener_) {
        followTweener_->ChangeStartValue(Position().x);
        if (followTweener_->IsPlaying()) followTweener_->Pause();
    }
    // Half the view's width at the starting size, so this must run after SetZoomSize.
    initialFollowOffset_ = viewSizeX_ / 2.0f;
}

// ---- the idle camera ----

void BattleFieldCameraIdle::Initialize() {
    BattleFieldCameraBase::Initialize();
    mode_ = Mode::Follow;
    if (gameObject() != nullptr) camera_ = gameObject()->GetComponent<Engine::Camera>();
    mainCamera_ = services_ != nullptr ? services_->MainCamera() : nullptr;
    SetScreenSpace(services_ != nullptr ? services_->IdleBattleScreenSpace() : nullptr);
    InitializeFollow();
}

void BattleFieldCameraIdle::SetMode(Mode mode) {
    if (mode == Mode::Drag) {
        modeTransitionRemainTime_ = ModeTransitionTime;
        if (followTweener_) followTweener_->Pause();
    } else {
        modeTransitionRemainTime_ = 0;
        // Forgets the target from before the drag. Otherwise Follow could find its target
        // unchanged and leave the move paused.
        targetPos_ = Position();
    }
    mode_ = mode;
}

void BattleFieldCameraIdle::OnDragCountdownEnded() {
    SetMode(Mode::Follow);
    // In the skill tester the camera stays in drag mode: passing through Follow refreshes the
    // target, and the second call starts a new countdown.
    if (IsSkillTester()) SetMode(Mode::Drag);
}

void BattleFieldCameraIdle::OnBtlMgrAnyStateCombat(BattleManagerEntity*) {
    if (IsSkillTester()) return;
    // Must precede StartReadyZoomOut, whose tween is aimed at the camera and would be killed too.
    ForceKillAllTween();
    StartReadyZoomOut();
    SetZoomSize(INITIAL_ORTHOGRAPHIC_SIZE);
    // The starting size serves as y because height equals size up to 3.7.
    SetLocalPosition({minX_, INITIAL_ORTHOGRAPHIC_SIZE, Position().z});
    FinishReadySequence();
    SetMode(Mode::Follow);
}

}  // namespace Views::Camera
