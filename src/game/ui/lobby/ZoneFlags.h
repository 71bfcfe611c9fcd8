#pragma once
// The row of zone flags on the lobby's progress map: cleared zones to the left, the zone being
// played in the centre, the coming zones to the right. The manager fills the row from the
// progress map's data, plays the centre flag's clear animation when a zone is cleared, slides
// the row on by one place and tells the progress map when all of it is done.
//
// The clear sequence: NONE or STEP_4 (idle) → STEP_1 (the centre flag plays its clear) → STEP_2
// (the clear ended; the next frame refills the row and starts its move) → STEP_3 (moving) →
// STEP_4 (the move ended; the finish callback runs). A new area refills the row at once and
// runs the finish callback before ExecuteZoneChange returns. Enabling the row in the middle of
// a sequence drops it: the row goes idle, is filled for the zone being played, and the finish
// callback does not run for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/ui/lobby/ProgressMap.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class ControllerAnimator;
class RectTransform;
}  // namespace Engine

namespace UI {

namespace MainLobby {
class ProgressMapDataHelper;
}

enum class EZoneClearState : std::int32_t { NONE = 0, ORDER_CLEAR = 1, AREA_CLEAR = 2 };
enum class EZoneClearAnimationState : std::int32_t {
    NONE = 0,
    STEP_1_START_ZONE_CLEAR_ANIMATION = 1,
    STEP_2_READY_MOVE_MAP_ANIMATION = 2,
    STEP_3_START_MOVE_MAP_ANIMTAION = 3,
    STEP_4_FINISH_ALL_ANIMATION = 4,
};

class ZoneFlagManager : public Engine::Behaviour {
public:
    // Where the row starts its move from (its anchored x; the move animation slides it home).
    static constexpr float MOVE_START_X = 144.0f;

    ZoneFlagManager() = default;
    ZoneFlagManager(const ZoneFlagManager& o);
    ZoneFlagManager& operator=(const ZoneFlagManager&) = delete;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ZoneFlagManager>(*this); }

    // Authored: the flags from left to right, the row's animator object and the mist.
    std::vector<Engine::ObjectRef> flagRefs;
    Engine::ObjectRef zoneMoveAnimatorRef, mistObjectRef;
    void Awake() override;

    std::vector<UIZoneFlag*> m_listZoneFlags;
    Engine::ControllerAnimator* m_kZoneMoveAnimator = nullptr;
    Engine::SceneObject* m_kMistObject = nullptr;
    const MainLobby::ProgressMapDataHelper* m_kMapDataHelper = nullptr;
    Engine::RectTransform* m_kRectTransform = nullptr;
    std::int32_t m_nZoneFlagsCount = 0;
    std::int32_t m_nSideZoneCount = 0;
    std::int32_t m_nCenterZoneFlagIndex = 0;
    std::int32_t m_nCurrentArea = 0;
    EZoneClearAnimationState m_eZoneClearAnimationState = EZoneClearAnimationState::NONE;
    std::function<void()> m_funcOnFinishAnimation;

    void Initialize(const MainLobby::ProgressMapDataHelper* kMapDataHelper, std::function<void()> funcOnFinishAnimation);
    // Fills every flag, shows or hides the mist and plays IDLE_BATTLE on the centre flag.
    void SetZoneFlags();
    EZoneClearState ExecuteZoneChange();
    void OnFinishClearAnimation();
    void OnMoveFinishProgressMap();
    // The centre flag's centre in canvas units.
    Engine::Vector3 GetNextChallangeZoneFlagPosition() const;
    void UpdateZoneFlagInfos(bool bIsOnlyZoneNumberUpdate);
    void UpdateMistObject();
    void MoveProgressMap();

    void Update() override;
    // The row was shown again (an interrupted clear sequence is dropped).
    void OnEnable() override;
    void OnDestroy();

private:
    UIZoneFlag* CenterFlag() const;
};

}  // namespace UI
