#pragma once
// What the battle cameras reach outside their own object: the Battle and BattleManager contexts
// of a battle name, the interface's two screen spaces, the scene's main camera, the frame's
// pointer input and game delta, the camera intro of a battle, the tween runner, the event bus of
// the unit focus events, and the few battle-logic queries the cameras ask. The client fills it
// from the interface, the meta services and the battle logic; tests give their own. The logic
// queries default to the battle logic's rules read from the units' components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/viewdata/FieldConfig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"

class BattleEntity;
class BattleContext;
class BattleManagerContext;

namespace GameEnums {
enum class TeamType : std::int32_t;
}

namespace Views::Camera {

// The unit focus events of the event bus: a unit's skill animation asks the entry camera to
// focus on it ("SE_FocusOn") and to let it go ("SE_FocusOff"; also sent when the focused unit
// dies or retreats).
class IUnitFocusOnEventHandler {
public:
    virtual ~IUnitFocusOnEventHandler() = default;
    virtual void OnFocusOnEvent(const std::string& battleName, std::int32_t eid) = 0;
};
class IUnitFocusOffEventHandler {
public:
    virtual ~IUnitFocusOffEventHandler() = default;
    virtual void OnFocusOffEvent(const std::string& battleName, std::int32_t eid) = 0;
};

// The event bus of the unit focus events: cameras listen while they are enabled, and whoever
// hears a unit's focus animation events (the unit views' services) triggers them here. Every
// listener hears each event, in the order they started listening.
class UnitFocusEventBus {
public:
    void StartListening(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off);
    void StopListening(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off);
    void TriggerFocusOn(const std::string& battleName, std::int32_t eid);
    void TriggerFocusOff(const std::string& battleName, std::int32_t eid);
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    using Listener = std::pair<IUnitFocusOnEventHandler*, IUnitFocusOffEventHandler*>;
    template <class Hear>
    void Trigger(Hear hear);

    std::vector<Listener> listeners_;
    // The listeners of the event being heard, copied into a buffer kept from event to event.
    std::vector<Listener> hearing_;
    bool triggering_ = false;
};

// A rectangle of the interface between the interface's own panels; the battle camera draws into
// its horizontal band of the screen. Its corners are screen pixels (an overlay canvas), origin
// at the bottom left. Listeners hear every change of the rectangle.
class UIScreenSpace : public Engine::ComponentOf<UIScreenSpace> {
public:
    using Handler = std::function<void()>;
    UIScreenSpace() = default;
    // A copy has no listeners.
    UIScreenSpace(const UIScreenSpace& other)
        : Engine::ComponentOf<UIScreenSpace>(), x_(other.x_), y_(other.y_), width_(other.width_), height_(other.height_) {}

    // Bottom-left corner and size in pixels; raises the change event.
    void SetRect(float x, float y, float width, float height);
    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }
    // Bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Engine::Vector3 (&corners)[4]) const;

    // The rectangle's change event; a subscription is removed by its id.
    int SubscribeTransformChanged(Handler handler);
    void UnsubscribeTransformChanged(int id);
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    float x_ = 0, y_ = 0, width_ = 1920, height_ = 1080;
    int nextId_ = 1;
    std::vector<std::pair<int, Handler>> listeners_;
};

class CameraServices {
public:
    virtual ~CameraServices() = default;

    virtual BattleContext* BattleFor(const std::string& battleName) const { return nullptr; }
    virtual BattleManagerContext* BattleManagerFor(const std::string& battleName) const { return nullptr; }
    // The interface's screen space of the entry battles and of the idle battle; none while the
    // interface is absent.
    virtual UIScreenSpace* ScreenSpace() const { return nullptr; }
    virtual UIScreenSpace* IdleBattleScreenSpace() const { return nullptr; }
    // The scene's main camera (drag points are read through it); none: the camera itself.
    virtual Engine::Camera* MainCamera() const { return nullptr; }
    // This frame's pointer input; none: no input.
    virtual const Engine::InputState* Input() const { return nullptr; }
    // The engine's scaled frame time.
    virtual float DeltaTime() const { return 0; }
    // Inside the development editor with the local test mode "skillTester" on.
    virtual bool IsSkillTester() const { return false; }
    // The intro of a battle name ("Battle/Config/BattleCameraIntro_" + name), none without one.
    // The cameras ask only for plain names (see AssetPaths::IsPlainName).
    virtual std::shared_ptr<const ::Battle::BattleCameraIntroConfig> CameraIntroFor(const std::string& battleName) const {
        return nullptr;
    }
    virtual Engine::TweenerRunner& Tweens() const { return Engine::TweenerRunner::Default(); }
    // The event bus of the unit focus events; none: the cameras hear no focus event.
    virtual UnitFocusEventBus* FocusEvents() const { return nullptr; }
    // Registers a camera with that bus, or takes it off.
    virtual void StartListeningFocus(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off) {
        if (auto* bus = FocusEvents()) bus->StartListening(on, off);
    }
    virtual void StopListeningFocus(IUnitFocusOnEventHandler& on, IUnitFocusOffEventHandler& off) {
        if (auto* bus = FocusEvents()) bus->StopListening(on, off);
    }

    // Battle-logic queries.
    // No HP component or HP below 1.
    virtual bool IsBtlObjDead(const BattleEntity& unit) const;
    // Alive and in its combat state.
    virtual bool IsBtlUnitInCombat(const BattleEntity& unit) const;
    // The in-combat unit of the team furthest toward the other side (the largest position x for
    // User, the smallest for Enemy; the first on a tie), skipping units flagged to be ignored
    // for this pick; none when there is none.
    virtual BattleEntity* GetSpearheadUnit(BattleContext& battle, GameEnums::TeamType team) const;
};

}  // namespace Views::Camera
