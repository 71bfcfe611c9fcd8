#pragma once
// The battle scene's tutorial on the interface hub: the tutorial host with its chapter board, the
// start-up and the pump, the account level-up watcher and the step-guide host, as objects on top
// of the hub, and the toolkit through which the tutorial reaches the hub, the World, the time
// service, the story player, the package "tutorial" and the game log. The client makes one when
// the hub opens and drops it before the hub closes; the tutorial tests make the same one over
// their hub. The start-up runs with the interface's next frame, and from then on the pump ticks
// the host every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Clock;
class EventSystem;
class SceneObject;
}  // namespace Engine
namespace Meta {
class IEngineAssetService;
class ITimeService;
}  // namespace Meta
namespace World {
class WorldFacade;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace UI {
class IStoryPlayer;
class UIBattle;
class UIManager;
}  // namespace UI
class Contexts;

namespace ZR::Tutorial {

class ITutorialToolkit;
class M1TutorialHost;

class HubTutorial {
public:
    struct Env {
        UI::UIBattle* hub = nullptr;
        Engine::SceneObject* uiRoot = nullptr;  // the parent of the hub's object
        UI::UIManager* backKeys = nullptr;
        World::WorldFacade* world = nullptr;
        Contexts* contexts = nullptr;  // the battles the chapter rules read
        Meta::ITimeService* time = nullptr;
        Meta::IEngineAssetService* assets = nullptr;
        const Engine::Clock* clock = nullptr;
        const Engine::EventSystem* events = nullptr;  // the interface's input, for the touch-anywhere steps
        std::function<const GameData::JsonObject::IGameData*()> gameData;
        std::function<int(const std::string&)> settingInt;
        std::function<void(const std::string&, int)> setSettingInt;
        std::function<bool()> pendingNetwork;
        std::function<void()> startIdleBattle;
        // The story player the chapters play their stories on (none: the game's own).
        std::function<UI::IStoryPlayer*()> storyPlayer;
        // Where a step's "common_tutorial" record goes (none: the game log).
        std::function<void(const std::string& tutorialID, std::int32_t sectionIndex)> sendLog;
        bool testBuild = false;
    };
    explicit HubTutorial(Env env);
    ~HubTutorial();
    HubTutorial(const HubTutorial&) = delete;
    HubTutorial& operator=(const HubTutorial&) = delete;

    // The host once the start-up ran (none before, and with the tutorial switched off).
    M1TutorialHost* Host() const;
    // The toolkit the host's chapters are given (a chapter made elsewhere may be given it too).
    ITutorialToolkit& Toolkit();
    // The tutorial's layer on top of the hub's canvas (none when the hub has no canvas).
    Engine::SceneObject* Layer() const;
    // The popup in which a chapter that could not go on showed its reason, while it is open.
    Engine::SceneObject* ErrorPopup() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ZR::Tutorial
