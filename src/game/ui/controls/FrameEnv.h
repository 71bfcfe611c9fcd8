#pragma once
// What the frame's widgets (buttons, toggles, content lockers, the tab bar, badge dots, value
// listeners) reach outside themselves: the World facade, the event bus, the asset service, the
// interface hub, the Input context, the frame clock and the battle managers' listener entities.
// The interface assembly provides them to the hub's service set; a widget finds a missing service
// as "not there" and does nothing with it, so widgets also run in tests that provide only a part.
#include <cstdint>
#include <functional>
#include <string>
#include "platform/engine/Services.h"

class InputContext;
class BattleManagerEntity;

namespace Engine {
class Clock;
struct InputState;
}
namespace Meta {
class IEngineAssetService;
}
namespace World {
class WorldFacade;
}

namespace UI {

class EventManager;

// The buttons of a message popup, combined by bitwise or.
namespace MsgButtonFlag {
inline constexpr std::int32_t OK = 1, Yes = 2, No = 4, Cancel = 8, Purchase = 16;
}

// The interface hub's operations the frame's widgets call.
class IFrameHub {
public:
    virtual ~IFrameHub() = default;
    // The toast telling the player what opens a locked content.
    virtual void OpenRequireUnlockToastMessage(const std::string& unlockID, std::int32_t skipCount) = 0;
    // A message popup with the buttons of `buttonFlags`; `onButton` gets the flag of the button
    // pressed (every button closes the popup).
    virtual void OpenMessagePopup(const std::string& textOrTextID, std::int32_t buttonFlags, const std::string& openSfx,
                                  std::function<void(std::int32_t button)> onButton) = 0;
    // Ends the application (the quit confirmation's Yes).
    virtual void QuitApplication() = 0;
    // Shows or hides a battle's field view (with its battle sound).
    virtual void ShowBattleView(const std::string& battleName, bool show) = 0;
    // Opens a content-test window by its menu path (nothing outside test builds).
    virtual void OpenContTestUI(const std::string& menuID) { (void)menuID; }
};

struct FrameEnv {
    World::WorldFacade* world = nullptr;
    EventManager* events = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    IFrameHub* hub = nullptr;
    InputContext* input = nullptr;
    const Engine::Clock* clock = nullptr;
    // The frame's pointer input (touches and the mouse), read by the global touch effect.
    const Engine::InputState* pointerInput = nullptr;
    // The interface listener entity of a battle manager context by battle name (none when the
    // context or its entity does not exist).
    std::function<BattleManagerEntity*(const std::string& battleName)> btlMgrListenerUI;

    // The real-time step of the frame (0 without a clock).
    float UnscaledDeltaTime() const;
    // Real seconds since the application started (0 without a clock).
    double RealtimeSinceStartup() const;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const FrameEnv& Of(const Where& where) {
        return Engine::ServiceOf<FrameEnv>(where);
    }
};

}  // namespace UI
