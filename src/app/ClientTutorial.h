#pragma once
// The battle scene's tutorial in the client: the tutorial host with its chapter board, the
// start-up and the pump, as objects on top of the interface hub, and the toolkit through which
// the tutorial reaches the hub, the World, the time service, the package "tutorial" and the game
// log. Made when the hub opens and dropped before it closes; the start-up runs with the
// interface's next frame, and from then on the pump ticks the host every frame.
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
class UIManager;
}
class UIBattle;
class Contexts;

namespace ZR::Tutorial {
class M1TutorialHost;
}

namespace App {

class ClientTutorial {
public:
    struct Env {
        UIBattle* hub = nullptr;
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
        bool testBuild = false;
    };
    explicit ClientTutorial(Env env);
    ~ClientTutorial();
    ClientTutorial(const ClientTutorial&) = delete;
    ClientTutorial& operator=(const ClientTutorial&) = delete;

    // The host once the start-up ran (none before, and with the tutorial switched off).
    ZR::Tutorial::M1TutorialHost* Host() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
