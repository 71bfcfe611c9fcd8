#pragma once
// The village's time of day follows its horizontal scroll: the switch sets its two animators
// (the background and the village buildings) to the point of their "village" animation (day to
// night) that matches where the scroll view stands between the day and the night markers,
// every frame, instead of letting them play.
#include <memory>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class ControllerAnimator;
class RectTransform;
}  // namespace Engine

namespace UI::MainLobby {

class DayNightSwitch : public Engine::Behaviour {
public:
    static constexpr const char* STATE_NAME = "village";
    // The last point shown: the very end of the animation is never reached.
    static constexpr float MAX_POSITION = 0.99f;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DayNightSwitch>(*this); }

    // Authored: the snapping scroll view and the two animated objects.
    Engine::ObjectRef ScrollSnap, BgAnimator, VillageAnimator;

    Engine::RectTransform* _rtDayCenter = nullptr;
    Engine::RectTransform* _rtNightCenter = nullptr;
    Engine::RectTransform* _rtScrollCenter = nullptr;
    Engine::ControllerAnimator* _bgAnimator = nullptr;
    Engine::ControllerAnimator* _villlageAnimator = nullptr;

    void Awake() override;
    void Update() override;

    // (s − d) / (n − d) clamped to [0, 0.99]; 0 when the markers coincide.
    static float Position(float scrollX, float dayX, float nightX);
    // The position last shown.
    float LastPosition() const { return last_; }

private:
    float last_ = 0;
};

}  // namespace UI::MainLobby
