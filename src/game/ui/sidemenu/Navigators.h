#pragma once
// The navigators of the missions' shortcuts: a mission code raised on the event bus runs the
// navigator registered for it, which closes every open screen and takes the player to where the
// mission is done. An unknown code logs a warning and closes nothing.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"

namespace UI::SideMenu {

// Raised on the event bus by a mission's shortcut.
class IExecuteUINavigatorEvent {
public:
    virtual ~IExecuteUINavigatorEvent() = default;
    virtual void OnExecuteUINavatorEvent(const std::string& missionCode) = 0;
};
void RaiseExecuteUINavigator(const std::string& missionCode);

class UINavigator {
public:
    virtual ~UINavigator() = default;
    // `at`: the object of the handler, under the hub the navigation happens in.
    virtual void Execute(const Engine::SceneObject* at) = 0;
};

class ExecuteUINavigatorEventHandler final : public Engine::Behaviour, public IExecuteUINavigatorEvent {
public:
    ExecuteUINavigatorEventHandler() = default;
    ExecuteUINavigatorEventHandler(const ExecuteUINavigatorEventHandler& o) : Engine::Behaviour(o) {}
    ~ExecuteUINavigatorEventHandler() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ExecuteUINavigatorEventHandler>(*this); }
    // Knows its mission codes from the start; listens for them each time it is shown and
    // stops each time it is hidden.
    void Awake() override;
    void OnEnable() override { Listen(true); }
    void OnDisable() override { Listen(false); }
    void OnExecuteUINavatorEvent(const std::string& missionCode) override;
    bool Knows(const std::string& missionCode) const { return uiNavigatorByMissionCode.count(missionCode) != 0; }

private:
    void Listen(bool on);
    std::map<std::string, std::unique_ptr<UINavigator>> uiNavigatorByMissionCode;
    bool listening_ = false;
};

}  // namespace UI::SideMenu
