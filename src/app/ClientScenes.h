#pragma once
// The client's start-up scenes: "LaunchScene", "Launch2Scene", "Launch3Scene", the title scene
// "LoadingScene", "TestMainScene" and "BattleScene", each a root object of the interface's
// scene with its controller, changed by the scene helper (the new scene is loaded, then the
// old one unloaded, and the launcher hears of the unload); and the system popup layer above
// them (pre-login popups, message popups).
//
// The player's part is played through the event system: TouchTitle clicks at the centre of
// the title's touch-to-start area, and a client that plays the title itself (the default) also
// answers the pre-login popups the way a player going through the start-up would (the age
// when asked, the service and policy consents, the download warning, the alerts it is told to
// answer) and touches the title once its prompt shows.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Contexts;
namespace Start {
class StartFacade;
}
namespace Meta {
class IEngineAssetService;
class TextService;
}  // namespace Meta
namespace Engine {
class FrameLoop;
class SceneObject;
class SettingsStore;
}  // namespace Engine
namespace GameData::JsonObject {
class IGameData;
}
namespace UI {
class LoadingSceneController;
class SystemPopup;
}

namespace UI::Assembly {
class InterfaceAssembly;
}

namespace App {

using ClientInterface = UI::Assembly::InterfaceAssembly;

class ClientScenes {
public:
    struct Env {
        Contexts* contexts = nullptr;
        Start::StartFacade* facade = nullptr;
        ClientInterface* ui = nullptr;
        Meta::IEngineAssetService* assets = nullptr;
        Meta::TextService* texts = nullptr;
        Engine::SettingsStore* settings = nullptr;
        Engine::FrameLoop* loop = nullptr;
        std::function<const GameData::JsonObject::IGameData*()> gameData;
        std::function<std::string()> gameDataHash, operaHash;
        std::function<std::string()> serverURL, planName, serverMode;
        std::string fullVersion, buildType;
        bool isTestBuild = false, enableTestMain = false, publishEdition = false, bgmOn = true;
        std::function<void(const std::string& url)> openURL;
        // A scene was unloaded (the launcher's scene table); the scene loaded before it.
        std::function<void(const std::string& scene, const std::string& lastLoaded)> onSceneUnloaded;
        // A scene was loaded (the engine's scene-loaded notification; the battle scene's
        // controller finishes the launch on it).
        std::function<void(const std::string& scene)> onSceneLoaded;
        // The client answers the pre-login popups, and touches the title once its prompt shows.
        bool answerPopups = true;
        bool touchTitle = true;
        // Told once when the client touches the title to start ("title: touch to start").
        std::function<void(const std::string& step)> onPlayerStep;
        // Told once as each pre-login popup the client answers first shows (its template's
        // name); the client answers it from the next frame on, so that this frame is drawn.
        std::function<void(const std::string& popup)> onPopupShown;
        // Whether the client answers this alert popup on the layer (a server alert, the download's
        // retry popup): it presses the popup's button (AlertAnswer.h). None: it answers none.
        std::function<bool(const Engine::SceneObject& popup)> answersAlert;
        // Told as the client presses an alert's answer (the popup's name and the button's).
        std::function<void(const std::string& popup, const std::string& answer)> onAlertAnswered;
    };

    explicit ClientScenes(Env env);
    ~ClientScenes();
    ClientScenes(const ClientScenes&) = delete;
    ClientScenes& operator=(const ClientScenes&) = delete;

    // Every frame, before the interface's update: pending scene loads and unloads, and the
    // player's clicks (a press one frame, the release the next).
    void Step();

    // Clicks at the centre of the title's touch-to-start area (through the event system, on
    // the next two frames); false when the title scene or its area is not there.
    bool TouchTitle();
    // The name of the scene shown ("LaunchScene" ... "BattleScene").
    const std::string& CurrentScene() const { return current_; }
    // The title scene's controller while the title scene is loaded.
    UI::LoadingSceneController* Title() const;
    UI::SystemPopup* PopupLayer() const;
    // Puts the system popup layer and the toast into the persistent interface (once; the
    // start-up asks when its first packages and fonts are loaded).
    void InitializeGlobalUI();
    // The name of the system popup on top ("" when none).
    std::string TopPopup() const;

private:
    struct Impl;
    std::string current_;  // before impl_: the scenes' construction sets it
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
