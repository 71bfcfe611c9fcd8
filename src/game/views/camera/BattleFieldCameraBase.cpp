/*
 * Drives the battle field camera, which either follows the front unit or is dragged by the player,
 * and fits its viewport to a screen space rectangle. SetupBattle binds the contexts and the unit
 * group of one battle, and ResetBattle lets go of them. Between the two, each Update refreshes the
 * view size, reads presses and then follows or drags. The screen space tells its subscribers when
 * its rectangle changes, and the focus event bus passes focus events to pairs of handlers; both
 * walk a copy of their listeners. CameraServices holds the default rules for which units are dead,
 * fighting or in front.
 */
#include "game/views/camera/BattleFieldCameraBase.h"

#include <algorithm>
#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/BattleModes.h"
#include "game/viewdata/BattleEnums.h"
#include "platform/engine/FlagScope.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Views::Camera {

// ---- the screen space ----

void UIScreenSpace::SetRect(float x, float y, float width, float height) {
    // All four values are stored before any handler runs, so a handler that calls GetWorldCorners
    // reads the new rectangle.
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    // Copied: a listener may unsubscribe.
    const auto listeners = listeners_;
    for (const auto& [id, handler] : listeners)
        if (handler) handler();
}

// The order is bottom left, top left, top right, bottom right, and UpdateViewPort relies on it by
// index. A rectangle at (100, 50) of size 800 by 600 gives (100, 650) as corner 1 and (900, 50) as
// corner 3.
void UIScreenSpace::GetWorldCorners(Engine::Vector3 (&corners)[4]) const {
    corners[0] = {x_, y_, 0};
    corners[1] = {x_, y_ + height_, 0};
    corners[2] = {x_ + width_, y_ + height_, 0};
    corners[3] = {x_ + width_, y_, 0};
}

int UIScreenSpace::SubscribeTransformChanged(Handler handler) {
    // The camera keeps 0 to mean "no subscription", so the counter must never hand out 0 as an id.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(handler));
    return id;
}

void UIScreenSpace::UnsubscribeTransformChanged(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// ---- the focus event bus ----

void UnitFocusEventBus::StartListening(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off) {
    // The focus-on handler alone identifies an entry: a second pair with the same one is ignored,
    // even if its focus-off handler differs.
    for (const auto& l : listeners_)
        if (l.first == &on) return;
    listeners_.emplace_back(&on, &off);
}

void UnitFocusEventBus::StopListening(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == &on && l.second == &off; });
}

// Calls hear for each listener registered when the event began, skipping those removed since. A
// listener added during the event first hears the next one.
template <class Hear>
void UnitFocusEventBus::Trigger(Hear hear) {
    // Copied: a listener may stop listening while it hears the event. An event triggered while
    // another is heard copies into its own list.
    std::vector<Listener> own;
    // Only the outermost event uses hearing_. If a nested one did too, its assign would overwrite
    // the list that the outer loop is still walking.
    std::vector<Listener>& listeners = triggering_ ? own : hearing_;
    listeners.assign(listeners_.begin(), listeners_.end());
    const Engine::FlagScope pass(triggering_);
    for (const Listener& l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) hear(l);
}

void UnitFocusEventBus::TriggerFocusOn(const std::string& battleName, std::int32_t eid) {
    Trigger([&](const Listener& l) { l.first->OnFocusOnEvent(battleName, eid); });
}

void UnitFocusEventBus::TriggerFocusOff(const std::string& battleName, std::int32_t eid) {
    Trigger([&](const Listener& l) { l.second->OnFocusOffEvent(battleName, eid); });
}

// ---- the default logic queries ----

bool CameraServices::IsBtlObjDead(const BattleEntity& unit) const { return !unit.hasBattleCurHP() || unit.battleCurHP().Value < 1; }

// A unit with no HP component counts as dead, so it is not in combat whatever its state flag says.
bool CameraServices::IsBtlUnitInCombat(const BattleEntity& unit) const { return !IsBtlObjDead(unit) && unit.isBattleUnitStateCombat(); }

// The front is the largest x for User and the smallest for Enemy: User units at 3, 7 and 5 give
// the one at 7, Enemy units at 12 and 9 the one at 9. Equal positions keep the unit found first,
// and the result is null when no unit qualifies.
BattleEntity* CameraServices::GetSpearheadUnit(BattleContext& battle, GameEnums::TeamType team) const {
    BattleEntity* pick = nullptr;
    for (BattleEntity* u : battle.GetGroup(BattleMatcher::BattleUnit())) {
        if (!u->hasBattleTeam() || u->battleTeam().Value != team || !u->hasPosition() || !IsBtlUnitInCombat(*u) ||
            u->isBattleUnitIgnoreSpearheadUnitPick())
            continue;
        if (pick == nullptr) {
            pick = u;
            continue;
        }
        const float x = u->position().Value.x, best = pick->position().Value.x;
        if (team == GameEnums::TeamType::Enemy && x < best) pick = u;
        else if (team == GameEnums::TeamType::User && x > best) pick = u;
    }
    return pick;
}

// ---- the base ----

BattleFieldCameraBase::BattleFieldCameraBase(const BattleFieldCameraBase& other)
    : Engine::Behaviour(other), yLimitRate(other.yLimitRate), services_(other.services_) {}

BattleFieldCameraBase::~BattleFieldCameraBase() {
    // The interface outlives the battle scene's cameras: its change event must not call a
    // camera that has gone. Contexts are not touched here (they may be gone already).
    DropScreenSpaceSubscription();
    // The follow tween's lambdas capture this camera, so tweens still alive are killed before it
    // goes. The weak pointers let those already released be skipped.
    for (const auto& weak : ownedTweens_)
        if (auto tween = weak.lock()) tween->Kill();
}

void BattleFieldCameraBase::Awake() { camera_ = gameObject() != nullptr ? gameObject()->GetComponent<Engine::Camera>() : nullptr; }

Engine::Vector3 BattleFieldCameraBase::Position() const { return gameObject() != nullptr ? gameObject()->localPosition() : Engine::Vector3{}; }

void BattleFieldCameraBase::SetLocalPosition(Engine::Vector3 p) {
    if (gameObject() != nullptr) gameObject()->SetLocalPosition(p);
}

Engine::TweenerRunner& BattleFieldCameraBase::Tweens() const {
    return services_ != nullptr ? services_->Tweens() : Engine::TweenerRunner::Default();
}

void BattleFieldCameraBase::SetCameraActive(bool active) {
    if (gameObject() != nullptr) gameObject()->SetActive(active);
    StartHooksNow();
}

// orthographicSize is half the view's height. A size of 5 with an aspect of 2 gives a view 10 high
// and 20 wide, so x may run from 10 to the field width less 10. yLimitRate scales the vertical
// margin: at 1 the whole view stays inside the field, at 0 its centre may reach the field's edge.
void BattleFieldCameraBase::UpdateViewSize() {
    if (camera_ == nullptr) return;
    viewSizeY_ = 2.0f * camera_->orthographicSize;
    viewSizeX_ = viewSizeY_ * camera_->aspect();
    minX_ = viewSizeX_ / 2.0f;
    maxX_ = BATTLE_FIELD_WIDTH - viewSizeX_ / 2.0f;
    minY_ = viewSizeY_ / 2.0f * yLimitRate;
    maxY_ = BATTLE_FIELD_HEIGHT - viewSizeY_ / 2.0f * yLimitRate;
}

// Limits a wanted position to the bounds last set by UpdateViewSize. With minX_ 10 and maxX_ 30,
// an x of 35 becomes 30 and an x of 4 becomes 10. z is always taken from the current position, and
// so is y unless reviseY is set.
Engine::Vector3 BattleFieldCameraBase::GetRevisedPosition(Engine::Vector3 pos, bool reviseY) const {
    const Engine::Vector3 current = Position();
    Engine::Vector3 out;
    // The maximum first: a view wider than the field stands at the maximum for any x above it.
    if (pos.x > maxX_) out.x = maxX_;
    else if (pos.x < minX_) out.x = minX_;
    else out.x = pos.x;
    if (reviseY) {
        if (pos.y > maxY_) out.y = maxY_;
        else if (pos.y < minY_) out.y = minY_;
        else out.y = pos.y;
    } else {
        out.y = current.y;
    }
    out.z = current.z;
    return out;
}

void BattleFieldCameraBase::UpdateViewPort() {
    if (screenSpace_ == nullptr || camera_ == nullptr) return;
    Engine::Vector3 corners[4];
    screenSpace_->GetWorldCorners(corners);
    // An overlay canvas: world corners are screen points.
    const Engine::Vector3 topLeft = corners[1], bottomRight = corners[3];
    const float screenWidth = camera_->screenWidth, screenHeight = camera_->screenHeight;
    // The height is a divisor below; written this way, the test turns away NaN as well as zero and
    // negative values.
    if (!(screenHeight > 0)) return;
    // The band spans the screen space's own columns. A screen space as wide as the screen (every
    // battle's but the lobby's) gives the full width; on a landscape screen the lobby's idle
    // battle plays between its side columns of buttons instead of under them.
    float x = 0.0f, width = 1.0f;
    // Columns from 500 to 1500 on a screen 2000 wide give x 0.25 and width 0.5. Both edges are
    // clamped before the subtraction, so a left edge at -100 with a right edge at 1000 gives x 0
    // and width 0.5.
    if (screenWidth > 0 && bottomRight.x > topLeft.x) {
        x = std::clamp(topLeft.x / screenWidth, 0.0f, 1.0f);
        width = std::clamp(bottomRight.x / screenWidth, 0.0f, 1.0f) - x;
    }
    // The viewport rectangle is in fractions of the screen, with y measured from the bottom: a
    // band from 200 to 900 on a height of 1000 gives y 0.2 and height 0.7.
    camera_->rect = {x, bottomRight.y / screenHeight, width, std::fabs(topLeft.y - bottomRight.y) / screenHeight};
}

void BattleFieldCameraBase::DropScreenSpaceSubscription() {
    // When the screen space sits on a scene object that has expired, screenSpace_ dangles and must
    // not be called. One without a scene object is not tracked, so it has to outlive the
    // subscription.
    const bool gone = screenSpaceOnObject_ && screenSpaceObject_.expired();
    if (screenSpace_ != nullptr && screenSpaceSubscription_ != 0 && !gone)
        screenSpace_->UnsubscribeTransformChanged(screenSpaceSubscription_);
    // The zeroed id makes a second call do nothing, as when OnDisable is followed by the
    // destructor.
    screenSpaceSubscription_ = 0;
}

void BattleFieldCameraBase::SetScreenSpace(UIScreenSpace* value) {
    // The old subscription goes first, since dropping it still needs the old pointer and the old
    // weak reference.
    DropScreenSpaceSubscription();
    screenSpace_ = value;
    screenSpaceOnObject_ = value != nullptr && value->gameObject() != nullptr;
    screenSpaceObject_ = screenSpaceOnObject_ ? value->gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    if (screenSpace_ != nullptr) screenSpaceSubscription_ = screenSpace_->SubscribeTransformChanged([this] { OnScreenSpaceTransformChangedEvent(); });
    // The subscription reports only later changes, so the present rectangle is applied here.
    UpdateViewPort();
}

void BattleFieldCameraBase::OnScreenSpaceTransformChangedEvent() {
    if (camera_ != nullptr && camera_->isActiveAndEnabled()) UpdateViewPort();
}

void BattleFieldCameraBase::OnDisable() { DropScreenSpaceSubscription(); }

void BattleFieldCameraBase::Initialize() {
    // A zero vector means "not yet computed", so a start position found in one setup is kept by
    // later ones.
    if (initialPos_ == Engine::Vector3{}) initialPos_ = GetRevisedPosition({0, 0, 0}, false);
}

void BattleFieldCameraBase::SetupBattle(const std::string& battleName) {
    // A camera set up before the scene's pass found it runs its enable hook now, so it hears
    // the focus events of the battle it shows.
    StartHooksNow();
    battleContext_ = services_ != nullptr ? services_->BattleFor(battleName) : nullptr;
    battleManagerContext_ = services_ != nullptr ? services_->BattleManagerFor(battleName) : nullptr;
    // This points at the context's own group and is no copy, so units that join or leave show up
    // without a new setup. ResetBattle clears it along with the context.
    units_ = battleContext_ != nullptr ? &battleContext_->GetGroup(BattleMatcher::BattleUnit()) : nullptr;
    battleSetupFinished_ = true;
    // Runs after the contexts are bound, because the follow camera chooses its screen space by the
    // bound battle's name.
    Initialize();
}

void BattleFieldCameraBase::ResetBattle() {
    battleSetupFinished_ = false;
    battleContext_ = nullptr;
    battleManagerContext_ = nullptr;
    units_ = nullptr;
}

std::string BattleFieldCameraBase::BoundBattleName() const {
    if (battleManagerContext_ != nullptr && battleManagerContext_->hasBattleName()) return battleManagerContext_->battleName().Value;
    return "IdleBattle";
}

UIScreenSpace* BattleFieldCameraBase::ScreenSpaceForBattle(const std::string& battleName) const {
    if (services_ == nullptr) return nullptr;
    return IsBattleMode(battleName, BattleMode::Idle) ? services_->IdleBattleScreenSpace() : services_->ScreenSpace();
}

BattleManagerEntity* BattleFieldCameraBase::ListenerEntity() const {
    return battleManagerContext_ != nullptr ? battleManagerContext_->btlMgrListenerUIEntity() : nullptr;
}

void BattleFieldCameraBase::RemoveCombatListener(IBtlMgrAnyStateCombatListener& listener) const {
    // Removal may be asked for when nothing was added, as in the ResetBattle that opens the first
    // setup; a missing entity or component is then passed over.
    BattleManagerEntity* ui = ListenerEntity();
    if (ui != nullptr && ui->hasBtlMgrAnyStateCombatListener()) ui->RemoveBtlMgrAnyStateCombatListener(&listener, true);
}

// ---- the drag rules ----

Engine::Vector3 BattleFieldCameraBase::ParentSpacePointOf(const Engine::Camera& through, Engine::Vector3 screen) const {
    const Engine::Vector3 world = through.ScreenToWorldPoint(screen);
    const Engine::SceneObject* parent = gameObject() != nullptr ? gameObject()->parent() : nullptr;
    return parent != nullptr ? world - parent->position() : world;
}

// The left and bottom edges belong to the view, the right and top ones do not: with the centre at
// x 10 and a width of 20, points from 0 up to but not including 20 are seen. The sizes come from
// UpdateViewSize, which Update therefore calls before it reads presses.
bool BattleFieldCameraBase::InfiniteCameraCanSeePoint(Engine::Vector3 screenPosition) const {
    if (camera_ == nullptr) return false;
    const Engine::Vector3 p = ParentSpacePointOf(*camera_, screenPosition);
    const Engine::Vector3 c = Position();
    const float left = c.x - viewSizeX_ / 2.0f, bottom = c.y - viewSizeY_ / 2.0f;
    return p.x >= left && p.x < left + viewSizeX_ && p.y >= bottom && p.y < bottom + viewSizeY_;
}

void BattleFieldCameraBase::StartDrag(Engine::Vector3 inputPos) {
    if (!CanStartDrag()) return;
    isDragging_ = true;
    oldPos_ = Position();
    if (mainCamera_ == nullptr) mainCamera_ = services_ != nullptr ? services_->MainCamera() : nullptr;
    // The main camera is preferred because points mapped through camera_ would shift as the drag
    // moves it.
    const Engine::Camera* main = mainCamera_ != nullptr ? mainCamera_ : camera_;
    dragStartPos_ = main != nullptr ? ParentSpacePointOf(*main, inputPos) : Engine::Vector3{};
    EnterDragMode();
}

void BattleFieldCameraBase::Drag(Engine::Vector3 inputPos) {
    if (!IsInDragMode() || !isDragging_) return;
    const Engine::Camera* main = mainCamera_ != nullptr ? mainCamera_ : camera_;
    if (main == nullptr) return;
    // Each move is measured from the start of the drag, so errors do not add up. A pointer that
    // went from x 5 to 8 asks a camera that began at 20 to go to 17: the field moves along with
    // the pointer.
    const Engine::Vector3 d = ParentSpacePointOf(*main, inputPos) - dragStartPos_;
    SetPosition(oldPos_ - d);
}

void BattleFieldCameraBase::HandlePressAndRelease() {
    const Engine::InputState* input = services_ != nullptr ? services_->Input() : nullptr;
    if (input == nullptr) return;
    if (input->mouseButtonDown && !input->IsPointerOverUI(-1) && InfiniteCameraCanSeePoint(input->mousePosition))
        StartDrag(input->mousePosition);
    // Only the first touch is looked at, so further fingers neither start nor end a drag.
    if (!input->touches.empty()) {
        const Engine::Touch& t = input->touches.front();
        if (t.phase == Engine::TouchPhase::Began && !input->IsPointerOverUI(t.fingerId) && InfiniteCameraCanSeePoint(t.position))
            StartDrag(t.position);
    }
    const bool touchEnded = !input->touches.empty() && (input->touches.front().phase == Engine::TouchPhase::Ended ||
                                                         input->touches.front().phase == Engine::TouchPhase::Canceled);
    // Release is read after press, so a press and release in the same frame leave isDragging_
    // false.
    if (input->mouseButtonUp || touchEnded) isDragging_ = false;
}

void BattleFieldCameraBase::HandleDragMove() {
    const Engine::InputState* input = services_ != nullptr ? services_->Input() : nullptr;
    if (input == nullptr) return;
    if (input->mouseMoveX != 0) Drag(input->mousePosition);
    if (!input->touches.empty() && input->touches.front().phase == Engine::TouchPhase::Moved) Drag(input->touches.front().position);
}

// ---- the follow camera ----

BattleFieldCameraFollow::BattleFieldCameraFollow(const BattleFieldCameraFollow& other)
    : BattleFieldCameraBase(other), IBtlMgrAnyStateCombatListener(other), ModeTransitionTime(other.ModeTransitionTime), FollowTime(other.FollowTime) {}

void BattleFieldCameraFollow::KillFollowTweener() {
    if (followTweener_) followTweener_->Kill();
    followTweener_.reset();
}

void BattleFieldCameraFollow::Initialize() {
    BattleFieldCameraBase::Initialize();
    mode_ = Mode::Follow;
    if (gameObject() != nullptr) camera_ = gameObject()->GetComponent<Engine::Camera>();
    mainCamera_ = services_ != nullptr ? services_->MainCamera() : nullptr;
    SetScreenSpace(ScreenSpaceForBattle(BoundBattleName()));
    UpdateViewSize();
    if (camera_ != nullptr) camera_->orthographicSize = kOrthographicSize;
    targetPos_ = initialPos_;
    SetLocalPosition(initialPos_);
    // The former tween is killed before a new one is made; otherwise two tweens could write the
    // same position.
    KillFollowTweener();
    followTweener_ = Own(Tweens().To<Engine::Vector3>([this] { return Position(); }, [this](const Engine::Vector3& p) { SetLocalPosition(p); },
                                                  targetPos_, FollowTime));
    // Without auto-kill the tween outlives its end, so Follow can restart it for each new target.
    // It stays paused until Follow finds the first one.
    followTweener_->SetAutoKill(false).SetTarget(gameObject());
    followTweener_->Pause();
}

void BattleFieldCameraFollow::SetupBattle(const std::string& battleName) {
    // The reset comes first, while battleManagerContext_ still names the old battle, so the
    // listener is taken off the right entity.
    ResetBattle();
    BattleFieldCameraBase::SetupBattle(battleName);
    if (BattleManagerEntity* ui = ListenerEntity()) ui->AddBtlMgrAnyStateCombatListener(this);
}

void BattleFieldCameraFollow::RemoveListeners() { RemoveCombatListener(*this); }

void BattleFieldCameraFollow::ResetBattle() {
    // Must precede the base reset, which clears the context that leads to the listener entity.
    RemoveListeners();
    BattleFieldCameraBase::ResetBattle();
}

void BattleFieldCameraFollow::OnDisable() {
    BattleFieldCameraBase::OnDisable();
    RemoveListeners();
    KillFollowTweener();
}

// Entering Drag starts the countdown back to Follow and halts the tween, which would otherwise
// pull against the pointer. Entering Follow takes the current position as the target, so that the
// next Follow does not compare with a target from before the drag.
void BattleFieldCameraFollow::SetMode(Mode mode) {
    if (mode == Mode::Drag) {
        modeTransitionRemainTime_ = ModeTransitionTime;
        if (followTweener_) followTweener_->Pause();
    } else {
        modeTransitionRemainTime_ = 0;
        targetPos_ = Position();
    }
    mode_ = mode;
}

void BattleFieldCameraFollow::UpdateModeTransitionRemainTime() {
    // The countdown stands still while the pointer is held and runs only after release.
    if (mode_ != Mode::Drag || isDragging_ || !(modeTransitionRemainTime_ > 0)) return;
    modeTransitionRemainTime_ -= DeltaTime();
    if (modeTransitionRemainTime_ <= 0) {
        SetMode(Mode::Follow);
        // For the skill tester the camera ends up in Drag again with a full countdown, so it does
        // not go back to following by itself.
        if (IsSkillTester()) SetMode(Mode::Drag);
    }
}

void BattleFieldCameraFollow::Update() {
    if (!battleSetupFinished_) return;
    UpdateModeTransitionRemainTime();
    UpdateViewSize();
    // Handled before the mode is tested, so a press that changes the mode takes effect in the same
    // frame.
    HandlePressAndRelease();
    if (mode_ == Mode::Follow) Follow();
    else HandleDragMove();
}

bool BattleFieldCameraFollow::IsUnitExist(GameEnums::TeamType team) const {
    if (units_ == nullptr || services_ == nullptr) return false;
    for (BattleEntity* u : *units_)
        if (u->hasBattleTeam() && u->battleTeam().Value == team && services_->IsBtlUnitInCombat(*u)) return true;
    return false;
}

float BattleFieldCameraFollow::GetSpearheadPositionX(GameEnums::TeamType team) const {
    // A unit has to be past this start to count as the front, and the start itself is returned
    // when none is.
    const float start = team == GameEnums::TeamType::User ? battlefieldPosX_ : team == GameEnums::TeamType::Enemy ? BATTLE_FIELD_WIDTH : 0.0f;
    if (units_ == nullptr || services_ == nullptr) return start;
    // The front is found by the units' positions (as the battle finds its spearhead) and the
    // camera aims at the front unit's camera position. Positions are compared with positions,
    // never with a kept camera position: that mends a front that changed with the units' order.
    float frontPos = start, frontCameraX = start;
    for (BattleEntity* u : *units_) {
        if (!u->hasPosition() || !services_->IsBtlUnitInCombat(*u)) continue;
        if (u->hasBattleTeam() && u->battleTeam().Value != team) continue;
        const float pos = u->position().Value.x;
        // For User with a start of 0, units at 4 (camera position 6) and 7 (camera position 5)
        // give 5: the unit at 7 is in front, though its camera position is the smaller. Equal
        // positions keep the earlier unit.
        const bool ahead = (team == GameEnums::TeamType::User && frontPos < pos) || (team == GameEnums::TeamType::Enemy && frontPos > pos);
        if (!ahead) continue;
        frontPos = pos;
        frontCameraX = u->hasBattleUnitCameraPosition() ? u->battleUnitCameraPosition().Value.x : pos;
    }
    return frontCameraX;
}

void BattleFieldCameraFollow::Follow() {
    if (units_ == nullptr || units_->count() == 0) return;
    // User units lead the camera as long as one is in combat; otherwise it turns to the Enemy
    // side.
    const GameEnums::TeamType side = IsUnitExist(GameEnums::TeamType::User) ? GameEnums::TeamType::User : GameEnums::TeamType::Enemy;
    const float x = GetSpearheadPositionX(side);
    const Engine::Vector3 target = GetRevisedPosition({x, targetPos_.y, targetPos_.z}, false);
    // Nothing changes when the camera is already there or the tween is already heading there;
    // without the second test the tween would start over every frame.
    if (target.x == Position().x || target.x == targetPos_.x) return;
    targetPos_ = target;
    if (!followTweener_) return;
    followTweener_->ChangeEndValue(target, true);
    followTweener_->Restart(true);
}

void BattleFieldCameraFollow::OnBtlMgrAnyStateCombat(BattleManagerEntity*) {
    SetPosition({0, 0, 0});
    // Set after the jump, so the tween's start is the new position and not the one the camera
    // left.
    if (followTweener_) followTweener_->ChangeStartValue(Position());
}

// ---- the story camera ----

float BattleFieldCameraStory::GetCameraSizeRate() {
    const float half = (MAX_ORTHOGRAPHIC_SIZE - MIN_ORTHOGRAPHIC_SIZE) / 2.0f;
    if (camera_ == nullptr || half == 0) return 0.0f;
    return (camera_->orthographicSize - (MIN_ORTHOGRAPHIC_SIZE + MAX_ORTHOGRAPHIC_SIZE) / 2.0f) / half;
}

}  // namespace Views::Camera
