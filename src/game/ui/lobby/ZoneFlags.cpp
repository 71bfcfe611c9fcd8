/*
 * Runs the row of zone flags as a small state machine driven by callbacks and the frame update.
 * ExecuteZoneChange starts the centre flag's clear, the flag's callback advances the step, Update
 * refills the row and starts the slide, and the end of the "Move" state closes the sequence and
 * calls the owner back. m_eZoneClearAnimationState is the shared guard: a callback that arrives
 * out of step does nothing. Awake has to resolve the flags before Initialize counts them, and
 * Initialize has to supply the map data before the row can be filled.
 */
#include "game/ui/lobby/ZoneFlags.h"

#include "game/base/gamedata/SpawnRecords.h"
#include "game/ui/lobby/ProgressMapData.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

constexpr float kMoveClipLength = 0.5f;

// The row's clips: "Move" slides the row home once and its end calls the manager; "Idle" rests.
std::shared_ptr<const Engine::AnimatorController> RowController() {
    // Built on the first call and then shared by the rows; it is const, so whatever differs per
    // row stays in the row's animator.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "ZoneFlagRow";
        c->defaultState = "Idle";
        c->states = {{"Idle", 1.0f, true, 1.0f, {}, {}}, {"Move", kMoveClipLength, false, 1.0f, {}, {}}};
        // Move to Idle carries no condition, so no trigger is needed to leave Move. The "Idle"
        // trigger is there for OnEnable, which cuts a move short.
        c->transitions = {{"", "Move", {{Engine::AnimatorCondition::Kind::Trigger, "Move"}}, false},
                          {"", "Idle", {{Engine::AnimatorCondition::Kind::Trigger, "Idle"}}, false},
                          {"Move", "Idle", {}, true}};
        c->Finish();
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace

// Copies the authored references only. The resolved pointers, the callback and the step keep their
// defaults, since they belong to the source row; the copy gets its own from Awake and Initialize.
ZoneFlagManager::ZoneFlagManager(const ZoneFlagManager& o)
    : Engine::Behaviour(o), flagRefs(o.flagRefs), zoneMoveAnimatorRef(o.zoneMoveAnimatorRef), mistObjectRef(o.mistObjectRef) {}

void ZoneFlagManager::Awake() {
    const Engine::SceneObject& self = *gameObject();
    m_listZoneFlags.clear();
    // References that do not resolve to a flag are skipped, so the list can be shorter than
    // flagRefs and later indices count resolved flags only.
    for (const Engine::ObjectRef& ref : flagRefs)
        if (UIZoneFlag* flag = ref.ResolveComponent<UIZoneFlag>(self)) m_listZoneFlags.push_back(flag);
    if (Engine::SceneObject* at = zoneMoveAnimatorRef.set ? zoneMoveAnimatorRef.Resolve(self) : gameObject()) {
        Engine::ControllerAnimator& animator = ControllerOn(*at, RowController());
        // The animator may sit on another object and outlive this one, so the callback tests the
        // weak reference before it touches `this`.
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        animator.onStateEnded = [this, alive](const std::string& state) {
            if (!alive.expired() && state == "Move") OnMoveFinishProgressMap();
        };
        m_kZoneMoveAnimator = &animator;
    }
    if (mistObjectRef.set) m_kMistObject = mistObjectRef.Resolve(self);
    m_kRectTransform = gameObject()->GetComponent<Engine::RectTransform>();
}

void ZoneFlagManager::Initialize(const MainLobby::ProgressMapDataHelper* kMapDataHelper, std::function<void()> funcOnFinishAnimation) {
    m_kMapDataHelper = kMapDataHelper;
    m_funcOnFinishAnimation = std::move(funcOnFinishAnimation);
    m_nZoneFlagsCount = static_cast<std::int32_t>(m_listZoneFlags.size());
    // Integer division: 5 flags give 2 on each side and centre index 2; 4 flags also give index 2,
    // the right one of the middle pair.
    m_nSideZoneCount = m_nZoneFlagsCount / 2;
    m_nCenterZoneFlagIndex = m_nZoneFlagsCount / 2;
    m_kRectTransform = gameObject()->GetComponent<Engine::RectTransform>();
    for (UIZoneFlag* flag : m_listZoneFlags) flag->Initialize([this] { OnFinishClearAnimation(); });
}

UIZoneFlag* ZoneFlagManager::CenterFlag() const {
    // A negative index turns into a huge unsigned value and fails the bounds test like one past
    // the end. An empty row gives null, so callers check the result.
    const auto i = static_cast<std::size_t>(m_nCenterZoneFlagIndex);
    return i < m_listZoneFlags.size() ? m_listZoneFlags[i] : nullptr;
}

void ZoneFlagManager::SetZoneFlags() {
    UpdateZoneFlagInfos(false);
    UpdateMistObject();
    if (UIZoneFlag* center = CenterFlag()) center->PlayAnimation(EZoneFlagAnimationType::IDLE_BATTLE);
}

void ZoneFlagManager::UpdateZoneFlagInfos(bool bIsOnlyZoneNumberUpdate) {
    if (m_kMapDataHelper == nullptr) return;
    const GameData::JsonObject::FieldZoneV2* zone = m_kMapDataHelper->GetCurrZoneInfo();
    // Without a current zone the row and m_nCurrentArea stay as they were.
    if (zone == nullptr) return;
    const std::int32_t area = zone->area;
    const std::int32_t playing = zone->order;
    const std::vector<std::int32_t> orders = m_kMapDataHelper->GetOrderNumberList(m_nZoneFlagsCount);
    // Remembers the area on display; ExecuteZoneChange compares the played area with it to tell a
    // new area from the next zone.
    m_nCurrentArea = area;
    for (std::size_t i = 0; i < m_listZoneFlags.size() && i < orders.size(); ++i) {
        if (bIsOnlyZoneNumberUpdate)
            m_listZoneFlags[i]->SetAeraOrderNumberText(area, orders[i]);
        else
            m_listZoneFlags[i]->SetStageFlagInfo(area, orders[i], playing);
    }
}

void ZoneFlagManager::UpdateMistObject() {
    if (m_kMistObject != nullptr && m_kMapDataHelper != nullptr) m_kMistObject->SetActive(m_kMapDataHelper->IsNearLastZone());
}

EZoneClearState ZoneFlagManager::ExecuteZoneChange() {
    const std::int32_t area = m_kMapDataHelper != nullptr ? m_kMapDataHelper->GetNowPlayingArea() : 0;
    // With area 2 on display, playing area 3 refills at once, while playing another zone of area 2
    // goes through the animated steps.
    if (area > m_nCurrentArea) {
        SetZoneFlags();
        if (m_funcOnFinishAnimation) m_funcOnFinishAnimation();
        return EZoneClearState::AREA_CLEAR;
    }
    // Set before the clear starts, because OnFinishClearAnimation ignores a clear that ends in any
    // other step.
    m_eZoneClearAnimationState = EZoneClearAnimationState::STEP_1_START_ZONE_CLEAR_ANIMATION;
    if (UIZoneFlag* center = CenterFlag()) center->PlayAnimation(EZoneFlagAnimationType::CLEAR);
    UpdateMistObject();
    return EZoneClearState::ORDER_CLEAR;
}

void ZoneFlagManager::OnFinishClearAnimation() {
    // Only the clear of a running sequence moves it on (a flag's clear replayed on its own does not).
    if (m_eZoneClearAnimationState != EZoneClearAnimationState::STEP_1_START_ZONE_CLEAR_ANIMATION) return;
    m_eZoneClearAnimationState = EZoneClearAnimationState::STEP_2_READY_MOVE_MAP_ANIMATION;
    if (UIZoneFlag* center = CenterFlag()) center->PlayAnimation(EZoneFlagAnimationType::IDLE);
}

void ZoneFlagManager::Update() {
    if (m_eZoneClearAnimationState == EZoneClearAnimationState::STEP_2_READY_MOVE_MAP_ANIMATION) {
        // The refill and the jump to the start offset belong in the same frame: the flags take
        // their new zones while the row is moved off home, ready to slide back.
        UpdateZoneFlagInfos(false);
        MoveProgressMap();
        m_eZoneClearAnimationState = EZoneClearAnimationState::STEP_3_START_MOVE_MAP_ANIMTAION;
        return;
    }
    // The move clip slides the row from its start offset back home.
    if (m_eZoneClearAnimationState == EZoneClearAnimationState::STEP_3_START_MOVE_MAP_ANIMTAION && m_kRectTransform != nullptr &&
        m_kZoneMoveAnimator != nullptr && m_kZoneMoveAnimator->CurrentState() == "Move") {
        // At 0.125 s, t is 0.25 and x is 144 × 0.75 = 108. From 0.5 s on t is held at 1, so a late
        // frame leaves x at 0 instead of overshooting.
        const float t = m_kZoneMoveAnimator->StateTime() / kMoveClipLength;
        m_kRectTransform->anchoredPosition.x = MOVE_START_X * (1.0f - (t < 1.0f ? t : 1.0f));
    }
}

void ZoneFlagManager::MoveProgressMap() {
    // Placed at once, since Update moves the row only after the animator has entered "Move".
    if (m_kRectTransform != nullptr) m_kRectTransform->anchoredPosition.x = MOVE_START_X;
    if (m_kZoneMoveAnimator != nullptr) m_kZoneMoveAnimator->SetTrigger("Move");
}

void ZoneFlagManager::OnMoveFinishProgressMap() {
    // Ignores the end of a move whose sequence OnEnable has already dropped, so the finish
    // callback does not run for it.
    if (m_eZoneClearAnimationState != EZoneClearAnimationState::STEP_3_START_MOVE_MAP_ANIMTAION) return;
    // The last Update may have come before the clip's end, leaving a small offset.
    if (m_kRectTransform != nullptr) m_kRectTransform->anchoredPosition.x = 0;
    if (UIZoneFlag* center = CenterFlag()) center->PlayAnimation(EZoneFlagAnimationType::IDLE_BATTLE);
    // Stored before the callback, so a new sequence started from inside it is not overwritten.
    m_eZoneClearAnimationState = EZoneClearAnimationState::STEP_4_FINISH_ALL_ANIMATION;
    if (m_funcOnFinishAnimation) m_funcOnFinishAnimation();
}

Engine::Vector3 ZoneFlagManager::GetNextChallangeZoneFlagPosition() const {
    // In canvas units: the enter animation, on a canvas of its own, is placed there.
    const UIZoneFlag* center = CenterFlag();
    if (center == nullptr) return {};
    return center->m_kFlagParentObject != nullptr ? CanvasCentre(*center->m_kFlagParentObject) : CanvasCentre(*center->gameObject());
}

void ZoneFlagManager::OnEnable() {
    switch (m_eZoneClearAnimationState) {
        case EZoneClearAnimationState::STEP_1_START_ZONE_CLEAR_ANIMATION:
        case EZoneClearAnimationState::STEP_2_READY_MOVE_MAP_ANIMATION:
        case EZoneClearAnimationState::STEP_3_START_MOVE_MAP_ANIMTAION:
            // Reset before the animator is sent to Idle, so that a move ending because of it is
            // taken as out of step.
            m_eZoneClearAnimationState = EZoneClearAnimationState::NONE;
            if (m_kRectTransform != nullptr) m_kRectTransform->anchoredPosition.x = 0;
            if (m_kZoneMoveAnimator != nullptr) m_kZoneMoveAnimator->SetTrigger("Idle");
            // The cut sequence never refilled the row: renumbering the flags alone would leave them
            // in the old zone's places and looks (a flag past the area's end would read "1-0"), so
            // the row is filled for the zone being played, as when it is first shown.
            SetZoneFlags();
            break;
        default: break;
    }
}

// The animator's onStateEnded is not cleared here; its weak reference is what stops it from
// reaching a destroyed row.
void ZoneFlagManager::OnDestroy() {
    m_listZoneFlags.clear();
    m_kZoneMoveAnimator = nullptr;
    m_kMistObject = nullptr;
    m_kMapDataHelper = nullptr;
    m_funcOnFinishAnimation = nullptr;
}

}  // namespace UI
