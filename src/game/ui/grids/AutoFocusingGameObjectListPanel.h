#pragma once
// A horizontal carousel of objects in a viewport: N evenly spaced pins across the viewport plus
// one outside each edge, the centre pin enlarged and drawn on top, the row wrapping at both
// ends. Asking for a new centre slides the row one object per step (on real time) until the
// wanted object sits in the centre pin. Positions are canvas units of the root canvas.
//
// Beside it the gesture triggers: a swipe layer that passes every other pointer event to the
// object behind it, a transform watch, and two animation-event relays.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace UI {

class AutoFocusingGameObjectListPanel : public Engine::Behaviour {
public:
    AutoFocusingGameObjectListPanel() = default;
    AutoFocusingGameObjectListPanel(const AutoFocusingGameObjectListPanel& o);
    ~AutoFocusingGameObjectListPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AutoFocusingGameObjectListPanel>(*this); }

    // ----- template fields -----
    Engine::ObjectRef Viewport;
    std::vector<Engine::ObjectRef> Gameobjects;
    std::int32_t PinCountInViewport = 5;
    float CenterGameObjectScale = 1.2f;
    float FixedGameObjectScale = 0.0f;
    float GameObjectScaleGap = 0.05f;
    float AnimationPlayTime = 0.175f;
    // Kept for the screens that author it; the panel reads nothing of it.
    Engine::ObjectRef ExpectationMapManager;

    // Builds the pins and lays the row out around the centre object.
    void Init(std::int32_t centerGameObjectIndex);
    // Stores the wanted centre and runs a step.
    void SetCenterGameObjectIndex(std::int32_t index, bool pathfinder);
    // Wraps an index into 0 .. S - 1.
    std::int32_t GetRefinedGameObjectIndex(std::int32_t index) const;

    bool animationEnd = true;

    // The runner the steps' sequences run on (the real-time runner unless set).
    void SetTweenerRunner(Engine::TweenerRunner* runner) { runner_ = runner; }

    // ----- state, for the screens and tests -----
    const std::vector<Engine::Vector3>& PinPositions() const { return _pinPositions; }
    const std::vector<float>& PinScales() const { return _pinScales; }
    const std::vector<std::int32_t>& PinSiblingIndexes() const { return _pinSiblingIndexes; }
    std::int32_t CenterGameObjectIndex() const { return _centerGameObjectIndex; }
    std::int32_t CurrentCenterGameObjectIndex() const { return _currentCenterGameObjectIndex; }
    bool Pathfinder() const { return _pathfinder; }
    std::size_t MovingCount() const { return _activeAnimationTweenerIndexes.size(); }
    Engine::SceneObject* GameObjectAt(std::int32_t index) const;

private:
    std::int32_t ObjectCount() const { return static_cast<std::int32_t>(Gameobjects.size()); }
    void PlaceOnPin(std::int32_t objectIndex, std::size_t pin);
    void PlayFocusingAnimation();
    void OnSequenceEnded(std::int32_t objectIndex);

    std::vector<Engine::Vector3> _pinPositions;
    std::vector<float> _pinScales;
    std::vector<std::int32_t> _pinSiblingIndexes;
    std::map<std::int32_t, Engine::TweenerHandle> _animationTweenerSequences;
    std::vector<std::int32_t> _activeAnimationTweenerIndexes;
    bool subscribed_ = false;
    std::int32_t _centerGameObjectIndex = 0;
    std::int32_t _currentCenterGameObjectIndex = 0;
    bool _pathfinder = false;
    Engine::TweenerRunner* runner_ = nullptr;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

enum class SwipeDirection : std::int32_t { Left = 0, Right = 1 };
class SwipeEvent : public Engine::UIEvent<SwipeDirection> {};

// A transparent layer over a row: quick horizontal swipes raise SwipeEvent (a movement to the
// left raises Right, to the right Left), every other pointer event goes on to the object behind.
class SwipeEventTrigger : public Engine::Behaviour,
                          public Engine::IPointerDownHandler,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler,
                          public Engine::IPointerUpHandler,
                          public Engine::IPointerExitHandler,
                          public Engine::IPointerClickHandler {
public:
    SwipeEventTrigger() = default;
    SwipeEventTrigger(const SwipeEventTrigger& o)
        : Engine::Behaviour(o), _swipeThreshold(o._swipeThreshold), _timeThreshold(o._timeThreshold) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SwipeEventTrigger>(*this); }

    float _swipeThreshold = 40.0f;
    float _timeThreshold = 0.3f;
    UI::SwipeEvent SwipeEvent;

    // Wall-clock seconds (a steady clock unless replaced, e.g. by tests).
    static void SetWallClock(std::function<double()> clock);

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

    Engine::SceneObject* BehindTarget() const;

private:
    void DetectSwipe();
    Engine::Vector2 _fingerDown, _fingerUp;
    double _fingerDownTime = 0, _fingerUpTime = 0;
    Engine::SceneObject* _behindTraget = nullptr;
    std::weak_ptr<Engine::SceneObject> behindAlive_;
    bool _isDragging = false;
};

// Raises TransformChangedEvent after a frame in which its object moved, resized or rescaled.
class TransformChangedEventTrigger : public Engine::Behaviour {
public:
    TransformChangedEventTrigger() = default;
    TransformChangedEventTrigger(const TransformChangedEventTrigger& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TransformChangedEventTrigger>(*this); }
    Engine::UIEvent<Engine::SceneObject*> TransformChangedEvent;
    void Awake() override;
    void LateUpdate() override;

private:
    struct Snapshot {
        Engine::Vector3 local;
        Engine::Vector2 anchored, size, scale, pivot;
        Engine::SceneObject* parent = nullptr;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const;
    Snapshot last_;
};

// Relays an animation event as an interface event.
class AnimationFinishedEventListener : public Engine::Behaviour {
public:
    AnimationFinishedEventListener() = default;
    AnimationFinishedEventListener(const AnimationFinishedEventListener& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AnimationFinishedEventListener>(*this); }
    Engine::UIEvent<> AnimationFinisehdEvent;
    void OnFinish() { AnimationFinisehdEvent.Invoke(); }
};

class ForkSwordAnimationEventListener : public Engine::Behaviour {
public:
    ForkSwordAnimationEventListener() = default;
    ForkSwordAnimationEventListener(const ForkSwordAnimationEventListener& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ForkSwordAnimationEventListener>(*this); }
    Engine::UIEvent<> AnimationEvent;
    void OnEvent() { AnimationEvent.Invoke(); }
};

}  // namespace UI
