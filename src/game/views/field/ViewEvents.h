#pragma once
// The view events of the event bus: which battle is shown, hiding and showing the idle battle
// behind full-screen menus, clearing a battle's pools and unloading unused assets. Battle-mode
// lobbies, result screens and teardown code raise them.
#include <string>

namespace Views::Field {

class IViewEventHandler {
public:
    virtual ~IViewEventHandler() = default;
    virtual void ShowBattleView(const std::string& battleName, bool playBattleSfx) = 0;
    virtual void ShowIdleBattle() = 0;
    virtual void HideIdleBattle() = 0;
    virtual void ClearPool(const std::string& battleName) = 0;
    virtual void UnloadUnusedAssets() = 0;
};

}  // namespace Views::Field
