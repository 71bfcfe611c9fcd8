/*
 * Runs the camera of a battle that can open with a scripted intro, close in on a unit when focus
 * is requested, and end on the last unit to fall. SetupBattle registers it as a listener for
 * restart, victory and defeat; combat start then plays either the intro or the ready sequence.
 * SetMode is the switchboard between Intro, Follow, Focus and Drag: it stops or pauses the tweens
 * that would write the same position or size. A focus stores the x and size to return to, the
 * matching focus-off event tweens back to them, and completion of that return hands the camera to
 * Follow.
 */
#include "game/views/camera/BattleFieldCameraZoom.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/BattleModes.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/AssetPaths.h"

namespace Views::Camera {

namespace {

// The battle whose camera never focuses a unit.
constexpr GameConsts::BattleMode kNoFocusBattle = GameConsts::BattleMode::IncidentEssence;

::Battle::Vector2 CameraPos(const BattleEntity& unit) {
    // A unit's own camera position wins over its field position. A unit with neither yields a
    // default Vector2, so callers need no check here.
    if (unit.hasBattleUnitCameraPosition()) return unit.battleUnitCameraPosition().Value;
    return unit.hasPosition() ? unit.position().Value : ::Battle::Vector2{};
}

}  // namespace

// Copies the tuning values and curves but no running state: mode, focus data and sequence handles
// start fresh. The tween callbacks capture the source's this, so a clone sharing those handles
// would hold tweens that move the other camera.
BattleFieldCameraZoom::BattleFieldCameraZoom(const BattleFieldCameraZoom& other)
    : SpreadZoomCamera(other),
      IBtlMgrAnyStateRestartListener(other),
      IBtlMgrAnyStateVictoryListener(other),
      IBtlMgrAnyStateDefeatListener(other),
      FOCUS_OFFSET_X(other.FOCUS_OFFSET_X),
      FOCUS_OFFSET_X_FINISH(other.FOCUS_OFFSET_X_FINISH),
      FOCUS_ON_DURATION(other.FOCUS_ON_DURATION),
      FOCUS_ORTHOGRAPHIC_SIZE(other.FOCUS_ORTHOGRAPHIC_SIZE),
      FOCUS_OFF_DURATION(other.FOCUS_OFF_DURATION),
      FINISH_FOCUS_ON_DURATION(other.FINISH_FOCUS_ON_DURATION),
      FINISH_FOCUS_OTHOGRAPHIC_SIZE(other.FINISH_FOCUS_OTHOGRAPHIC_SIZE),
      focusOnCurve(other.focusOnCurve),
      usefocusOnCurve(other.usefocusOnCurve),
      focusOffCurve(other.focusOffCurve),
      usefocusOffCurve(other.usefocusOffCurve),
      finishFocusCurve(other.finishFocusCurve),
      useFinishFocusCurve(other.useFinishFocusCurve),
      enableFocus(other.enableFocus) {}

void BattleFieldCameraZoom::Initialize() {
    BattleFieldCameraBase::Initialize();
    mode_ = Mode::Intro;
    // The camera component is fetched before SetScreenSpace, because attaching a screen space
    // updates the viewport.
    if (gameObject() != nullptr) camera_ = gameObject()->GetComponent<Engine::Camera>();
    mainCamera_ = services_ != nullptr ? services_->MainCamera() : nullptr;
    const std::string battleName = BoundBattleName();
    // With no bound context the name is "IdleBattle", so an unbound camera asks for the idle
    // battle's screen space.
    SetScreenSpace(ScreenSpaceForBattle(battleName));
    // The intro asset's path is built from the battle name: only a plain name is looked up.
    battleCameraIntro_ = services_ != nullptr && AssetPaths::IsPlainName(battleName) ? services_->CameraIntroFor(battleName) : nullptr;
    InitializeFollow();
}

void BattleFieldCameraZoom::SetupBattle(const std::string& battleName) {
    // The base setup runs first because ListenerEntity looks in the bound BattleManager context;
    // without such an entity the camera simply doesn't listen.
    SpreadZoomCamera::SetupBattle(battleName);
    if (BattleManagerEntity* ui = ListenerEntity()) {
        ui->AddBtlMgrAnyStateRestartListener(this);
        ui->AddBtlMgrAnyStateVictoryListener(this);
        ui->AddBtlMgrAnyStateDefeatListener(this);
    }
}

void BattleFieldCameraZoom::RemoveListeners() {
    SpreadZoomCamera::RemoveListeners();
    BattleManagerEntity* ui = ListenerEntity();
    if (ui == nullptr) return;
    // Each kind is tested separately, since the entity may hold one listener component and lack
    // another.
    if (ui->hasBtlMgrAnyStateRestartListener()) ui->RemoveBtlMgrAnyStateRestartListener(this, true);
    if (ui->hasBtlMgrAnyStateVictoryListener()) ui->RemoveBtlMgrAnyStateVictoryListener(this, true);
    if (ui->hasBtlMgrAnyStateDefeatListener()) ui->RemoveBtlMgrAnyStateDefeatListener(this, true);
}

void BattleFieldCameraZoom::ForceKillAllTween() {
    SpreadZoomCamera::ForceKillAllTween();
    KillAllSequences();
}

void BattleFieldCameraZoom::KillFocusSequence() {
    // Kills but keeps the handle. SetMode drops it when the camera enters Follow, or when a drag
    // interrupts a focus.
    if (focusTweenerSequence_) focusTweenerSequence_->Kill();
}

void BattleFieldCameraZoom::KillAllSequences() {
    KillFocusSequence();
    // The handles are empty until the first intro has been built, hence the test on each.
    for (const auto* seq : {&introSequenceXPos_, &introSequenceYPos_, &introSequenceZoom_, &introSequenceControl_})
        if (*seq) (*seq)->Kill();
}

// Clamps y as well as x, unlike SetPosition, which keeps the camera's current y.
void BattleFieldCameraZoom::LimitXYPos() { SetLocalPosition(GetRevisedPosition(Position(), true)); }

void BattleFieldCameraZoom::OnZoomSizeReplacedNoAdjust() {
    // The bounds depend on the zoom, so they are recomputed before the clamp; in the other order
    // the position would be held to the bounds of the previous size.
    UpdateViewSize();
    LimitXYPos();
}

void BattleFieldCameraZoom::SetMode(Mode mode) {
    switch (mode) {
        case Mode::Follow:
            KillFocusSequence();
            focusTweenerSequence_.reset();
            KillAllSequences();
            modeTransitionRemainTime_ = 0;
            // Following starts from where the camera stands now, not from a target left over from
            // before the focus or intro.
            targetPos_ = Position();
            break;
        case Mode::Focus:
            // The focus writes position and size itself, so following is paused and both size
            // tweens are killed. The focus sequence isn't touched here, because FocusOn has
            // already built the new one when it calls this.
            if (followTweener_) followTweener_->Pause();
            if (readyZoomTweener_) readyZoomTweener_->Kill();
            if (orhtohgraphicSizeTween_) orhtohgraphicSizeTween_->Kill();
            modeTransitionRemainTime_ = 0;
            break;
        case Mode::Drag:
            // Only a drag that breaks off a focus resets the size waiting time; otherwise the
            // value stays as it was.
            if (focusTweenerSequence_) {
                focusTweenerSequence_->Kill();
                focusTweenerSequence_.reset();
                orthographicSizeControllWaitingTime_ = 0;
            }
            modeTransitionRemainTime_ = ModeTransitionTime;
            if (followTweener_) followTweener_->Pause();
            break;
        case Mode::Intro:
            break;
    }
    mode_ = mode;
}

// ---- combat start: the intro or the ready sequence ----

void BattleFieldCameraZoom::OnBtlMgrAnyStateCombat(BattleManagerEntity*) {
    focusReturnPosSet_ = false;
    // Tweens left from the previous combat go first, or they would keep overwriting the starting
    // size and position set below.
    ForceKillAllTween();
    SetZoomSize(INITIAL_ORTHOGRAPHIC_SIZE);
    // minX_ is read after the size is set because the bounds belong to a zoom. The y equals the
    // orthographic size, which is half the view height, so the view's lower edge lies at y 0.
    SetLocalPosition({minX_, INITIAL_ORTHOGRAPHIC_SIZE, Position().z});
    if (!battleCameraIntro_) {
        StartReadyZoomOut();
        FinishReadySequence();
        // Entering Follow kills the focus and intro sequences only, so readyZoomTweener_ isn't
        // stopped by it.
        SetMode(Mode::Follow);
        return;
    }
    StartIntro(*battleCameraIntro_);
}

void BattleFieldCameraZoom::StartIntro(const IntroConfig& intro) {
    using Action = IntroConfig::ActionType;
    orthographicSizeControllWaitingTime_ = intro.totalLength;

    // Each setter rereads the position and changes one axis, which lets the x and y timelines run
    // side by side without undoing each other.
    auto getX = [this] { return Position().x; };
    auto setX = [this](const float& x) {
        Engine::Vector3 p = Position();
        p.x = x;
        SetLocalPosition(p);
    };
    auto getY = [this] { return Position().y; };
    auto setY = [this](const float& y) {
        Engine::Vector3 p = Position();
        p.y = y;
        SetLocalPosition(p);
    };
    // A position timeline: Set jumps at its absolute time, Wait and ChangeValue run one after
    // another from time 0.
    auto buildMove = [this](const std::vector<IntroConfig::CameraSequence>& items, auto get, auto set) {
        // For example, Wait 1, ChangeValue 2, then Set with duration 0.5: the change runs from 1 s
        // to 3 s, and the jump happens at 0.5 s although it is listed last.
        auto seq = Own(Tweens().Sequence());
        for (const auto& item : items) {
            switch (item.Action) {
                case Action::Set: {
                    auto jump = Engine::TweenerRunner::Nested<float>(get, set, item.value, 0);
                    // The value is copied into the callback, which runs long after the loop has
                    // left this item.
                    const float value = item.value;
                    jump->OnStart([set, value] { set(value); });
                    seq->Insert(item.duration, jump);
                    break;
                }
                case Action::Wait: seq->AppendInterval(item.duration); break;
                case Action::ChangeValue: seq->Append(Engine::TweenerRunner::Nested<float>(get, set, item.value, item.duration)); break;
                default: break;
            }
        }
        // Values from the asset aren't checked beforehand; this clamp on every update keeps the
        // camera inside the bounds.
        seq->OnUpdate([this] { LimitXYPos(); });
        return seq;
    };
    introSequenceXPos_ = buildMove(intro.xPosSequence, getX, setX);
    introSequenceYPos_ = buildMove(intro.yPosSequence, getY, setY);

    const float M = MAX_ORTHOGRAPHIC_SIZE;
    // Zoom values are shares of the largest size, capped at it: with a maximum of 5, 0.8 gives 4
    // and 1.2 gives 5.
    auto sizeOf = [M](float v) { return std::min(M, M * v); };
    auto getSize = [this] { return OrthoSize(); };
    auto setSize = [this](const float& s) { SetOrthoSize(s); };
    introSequenceZoom_ = Own(Tweens().Sequence());
    for (const auto& item : intro.zoomSequence) {
        switch (item.Action) {
            case Action::Set: {
                auto jump = Engine::TweenerRunner::Nested<float>(getSize, setSize, sizeOf(item.value), 0);
                jump->SetTarget(camera_).OnStart([this] { SetZoomSize(INITIAL_ORTHOGRAPHIC_SIZE); });
                introSequenceZoom_->Insert(item.duration, jump);
                break;
            }
            case Action::Wait: introSequenceZoom_->AppendInterval(item.duration); break;
            case Action::ChangeValue: {
                auto change = Engine::TweenerRunner::Nested<float>(getSize, setSize, sizeOf(item.value), item.duration);
                change->SetTarget(camera_).SetEase(&Engine::Eases::InOutCubic);
                introSequenceZoom_->Append(change);
                introSequenceZoom_->OnUpdate([this] { OnZoomSizedReplaced(); });
                break;
            }
            default: break;
        }
    }

    // A pure timer that ends the intro. Since entering Follow kills the intro timelines, one
    // longer than totalLength is cut off: with a total of 3 s, a 4 s zoom loses its last second.
    introSequenceControl_ = Own(Tweens().Sequence());
    introSequenceControl_->AppendInterval(intro.totalLength);
    introSequenceControl_->OnComplete([this] { SetMode(Mode::Follow); });
    mode_ = Mode::Intro;
}

void BattleFieldCameraZoom::OnBtlMgrAnyStateRestart(BattleManagerEntity*) { KillAllSequences(); }

// ---- the skill focus and its return ----

void BattleFieldCameraZoom::OnFocusOnEvent(const std::string& battleName, std::int32_t eid) {
    // enableFocus is tested only here and not in OnFocusOffEvent, so a focus already under way can
    // still return after it is switched off.
    if (!enableFocus || GameConsts::IsBattleMode(battleName, kNoFocusBattle) || battleContext_ == nullptr) return;
    BattleEntity* entity = ContextsExtensions::GetEntityWithId(*battleContext_, eid);
    if (entity != nullptr && entity->hasBattleTeam() && entity->battleTeam().Value == GameEnums::TeamType::User) SetFocusOn(*entity);
}

void BattleFieldCameraZoom::SetFocusOn(BattleEntity& entity) {
    if (!entity.hasPosition() || !entity.hasId()) return;
    const std::int32_t id = entity.id().Value;
    // A repeated event for the focused unit is ignored, as it would restart the tweens. Another
    // unit's event moves the focus on to that unit.
    if (focusUnitEid_ && *focusUnitEid_ == id) return;
    focusUnitEid_ = id;
    FocusOn(CameraPos(entity), FOCUS_ON_DURATION, FOCUS_ORTHOGRAPHIC_SIZE, usefocusOnCurve ? &focusOnCurve : nullptr, FOCUS_OFFSET_X, 0);
}

void BattleFieldCameraZoom::FocusOn(::Battle::Vector2 focusPos, float focusOnDuration, float focusOnSize, const Engine::EaseFunc* curve,
                                    float focusOffsetX, float adjustYPos) {
    // Stored only for the first focus of a chain: starting at x 6, going to one unit at 9 and then
    // another at 11, the camera still returns to 6.
    if (!focusReturnPosSet_) {
        focusReturnPosX_ = Position().x;
        focusReturnPosSet_ = true;
    }
    KillFocusSequence();
    focusTweenerSequence_ = Own(Tweens().Sequence());

    // focusOnSize is a divisor, so a larger value zooms in closer: with a maximum of 5, 1.25 gives
    // 4. The min keeps a focus from zooming out, so a camera already at 3.8 stays there.
    auto zoom = Engine::TweenerRunner::Nested<float>([this] { return OrthoSize(); }, [this](const float& s) { SetOrthoSize(s); },
                                                     std::min(OrthoSize(), MAX_ORTHOGRAPHIC_SIZE / focusOnSize), focusOnDuration);
    zoom->SetTarget(camera_).SetEase(curve != nullptr && *curve ? *curve : Engine::EaseFunc(&Engine::Eases::InOutCubic));
    focusTweenerSequence_->Append(zoom);

    auto moveX = Engine::TweenerRunner::Nested<float>([this] { return Position().x; },
                                                      [this](const float& x) {
                                                          Engine::Vector3 p = Position();
                                                          p.x = x;
                                                          SetLocalPosition(p);
                                                      },
                                                      focusPos.x + focusOffsetX, focusOnDuration);
    // The target x isn't clamped in advance, unlike the target y, so each update pulls it back
    // into the bounds.
    moveX->SetEase(&Engine::Eases::InOutCubic).OnUpdate([this] {
        Engine::Vector3 p = Position();
        const Engine::Vector3 revised = GetRevisedPosition(p, false);
        if (revised.x != p.x) {
            p.x = revised.x;
            SetLocalPosition(p);
        }
    });
    focusTweenerSequence_->Join(moveX);

    // The aim is 1.5 above the unit, within the current bounds: a unit at y 2 gives 3.5, or 3.2 if
    // maxY_ is 3.2.
    const float targetY = std::min(std::max(minY_, focusPos.y + 1.5f + adjustYPos), maxY_);
    auto moveY = Engine::TweenerRunner::Nested<float>([this] { return Position().y; },
                                                      [this](const float& y) {
                                                          Engine::Vector3 p = Position();
                                                          p.y = y;
                                                          SetLocalPosition(p);
                                                      },
                                                      targetY, focusOnDuration);
    // The target was clamped to the bounds at the start of the focus; they can change with the
    // zoom, so y is checked again on each update.
    moveY->SetEase(&Engine::Eases::InOutCubic).OnUpdate([this] {
        Engine::Vector3 p = Position();
        const Engine::Vector3 revised = GetRevisedPosition(p, true);
        if (revised.y != p.y) {
            p.y = revised.y;
            SetLocalPosition(p);
        }
    });
    focusTweenerSequence_->Join(moveY);

    SetMode(Mode::Focus);
    // A negative value means no size is stored. A second focus while zoomed in therefore keeps the
    // size from before the first.
    if (focusOnOrthoSize_ < 0) focusOnOrthoSize_ = OrthoSize();
}

void BattleFieldCameraZoom::OnFocusOffEvent(const std::string& battleName, std::int32_t eid) {
    // Only the focused unit lets the camera go; with no unit focused nothing returns.
    if (!focusUnitEid_ || *focusUnitEid_ != eid || GameConsts::IsBattleMode(battleName, kNoFocusBattle)) return;
    // Cleared at once, so the same unit can be focused again while the camera is still returning.
    // The mode stays Focus until the sequence completes.
    focusUnitEid_.reset();
    KillFocusSequence();
    focusTweenerSequence_ = Own(Tweens().Sequence());
    focusTweenerSequence_->OnComplete([this] { SetMode(Mode::Follow); });

    // The stored size is released only when this zoom completes. A new focus that interrupts the
    // return thus keeps the original size instead of taking a halfway one.
    auto zoom = Engine::TweenerRunner::Nested<float>([this] { return OrthoSize(); }, [this](const float& s) { SetOrthoSize(s); },
                                                     focusOnOrthoSize_, FOCUS_OFF_DURATION);
    zoom->SetTarget(camera_)
        .SetEase(usefocusOffCurve && focusOffCurve ? focusOffCurve : Engine::EaseFunc(&Engine::Eases::InOutCubic))
        .OnUpdate([this] { SetPosition(Position()); })
        .OnComplete([this] { focusOnOrthoSize_ = -1.0f; });
    focusTweenerSequence_->Append(zoom);

    // The target height is computed here, while focusOnOrthoSize_ still holds the stored size and
    // before the zoom's completion sets it to -1.
    auto moveY = Engine::TweenerRunner::Nested<float>([this] { return Position().y; },
                                                      [this](const float& y) {
                                                          Engine::Vector3 p = Position();
                                                          p.y = y;
                                                          SetLocalPosition(p);
                                                      },
                                                      HeightForSize(focusOnOrthoSize_), FOCUS_OFF_DURATION);
    moveY->SetEase(&Engine::Eases::InOutCubic).OnUpdate([this] { SetLocalPosition(GetRevisedPosition(Position(), true)); });
    focusTweenerSequence_->Join(moveY);

    // Needs no clamp of its own, because the update callbacks of the zoom and of moveY both clamp
    // x.
    auto moveX = Engine::TweenerRunner::Nested<float>([this] { return Position().x; },
                                                      [this](const float& x) {
                                                          Engine::Vector3 p = Position();
                                                          p.x = x;
                                                          SetLocalPosition(p);
                                                      },
                                                      focusReturnPosX_, FOCUS_OFF_DURATION);
    moveX->SetEase(&Engine::Eases::InOutCubic);
    focusTweenerSequence_->Join(moveX);
    // The return tween already has its target x, so the next focus may record a new one, even in
    // the middle of this return.
    focusReturnPosSet_ = false;
}

// ---- the finish focus ----

void BattleFieldCameraZoom::FinishFocus(GameEnums::TeamType side) {
    if (units_ == nullptr || services_ == nullptr) return;
    BattleEntity* last = nullptr;
    for (BattleEntity* u : *units_) {
        // Units of the other side, those without a death tick and those not reported dead are
        // passed over. The strict comparison below keeps the first of equals: with ticks 120, 340
        // and 340, the first unit at 340 is chosen.
        if (!u->hasBattleTeam() || u->battleTeam().Value != side || !u->hasBattleUnitDeadTick() || !services_->IsBtlObjDead(*u)) continue;
        if (last == nullptr || u->battleUnitDeadTick().Value > last->battleUnitDeadTick().Value) last = u;
    }
    if (last == nullptr) return;
    // Calls FocusOn directly and leaves focusUnitEid_ alone, so if no unit was focused, no
    // focus-off event starts a return and the camera stays on the fallen unit.
    FocusOn(CameraPos(*last), FINISH_FOCUS_ON_DURATION, FINISH_FOCUS_OTHOGRAPHIC_SIZE, useFinishFocusCurve ? &finishFocusCurve : nullptr,
            FOCUS_OFFSET_X_FINISH, 0);
}

// The losing side is the one shown: the last enemy to fall on victory, the last user unit on
// defeat.
void BattleFieldCameraZoom::OnBtlMgrAnyStateVictory(BattleManagerEntity*) { FinishFocus(GameEnums::TeamType::Enemy); }

void BattleFieldCameraZoom::OnBtlMgrAnyStateDefeat(BattleManagerEntity*) { FinishFocus(GameEnums::TeamType::User); }

}  // namespace Views::Camera
