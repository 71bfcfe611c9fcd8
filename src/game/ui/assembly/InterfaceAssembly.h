#pragma once
// The interface assembly: the one code that builds the interface hub and binds every screen's
// environment, port and pool; the client and the screen tests build their hub through it.
// The client's interface: the event bus, the back-key manager and, from entering play on, the
// interface hub of the battle scene, in a scene of their own that the window draws over the
// battle field; and the client services the interface and the battle views sound through (the
// sound-effect facade and the background music over a sound manager: SDL2_mixer in the window
// build, a recording stand-in headless).
//
// While the hub is open, the screens' environments (the battle screens', the cards' and the
// party screens' ports) are bound to the client's services and the hub.
//
// Its life: made with the meta services; `OpenHub` when the client enters play (the battle
// scene is loaded), `CloseHub` when it leaves it. Every frame `Update` steps the interface's
// behaviours and animations and the sound manager; a window feeds its input through
// `ProcessInput`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SoundManager.h"

class Contexts;
namespace Meta {
class FontService;
class GameDataQueries;
class IEngineAssetService;
class IRandomService;
class ITimeService;
class TextService;
}  // namespace Meta
namespace World {
class IWorldInstService;
class UnitHelperService;
class WorldFacade;
}
namespace GameData::JsonObject {
class IGameData;
}
namespace Engine {
class EventSystem;
class FrameLoop;
class Scene;
class SceneObject;
class ServiceSet;
struct InputState;
struct Vector2;
}  // namespace Engine
namespace Views::Field {
class IBattleUi;
class IViewEventHandler;
}  // namespace Views::Field
namespace Views::Sound {
class IBgmPlayer;
}
namespace Sound {
class BGMPlayer;
class ISoundAssets;
}  // namespace Sound
namespace Controllers {
class AudioController;
}
namespace UI {
class EventManager;
class UIBattle;
class UIManager;
}  // namespace UI

namespace UI::Assembly {

class InterfaceAssembly {
public:
    struct Env {
        Contexts* contexts = nullptr;
        Meta::IEngineAssetService* assets = nullptr;
        World::WorldFacade* world = nullptr;
        Meta::ITimeService* time = nullptr;
        Engine::FrameLoop* loop = nullptr;
        // The game data of the moment (item records, backgrounds); may answer none.
        std::function<const GameData::JsonObject::IGameData*()> gameData;
        // The texts and fonts the interface's localised texts show (none: their ids), and
        // whether the configured language is Korean (its particle rules apply).
        Meta::TextService* texts = nullptr;
        const Meta::FontService* fonts = nullptr;
        std::function<bool()> korean;
        // The game data's name and text queries (gear names on the cards); may be none.
        const Meta::GameDataQueries* queries = nullptr;
        bool isTestBuild = false;
        // The local configuration's test mode is "skillTester": the hub shows its skill tester.
        bool skillTesterMode = false;
        // The publisher edition on (the local configuration's flag "feature.publish.vask");
        // false: the hub reads that flag from the meta context's configuration service.
        bool publisherEdition = false;
        // The World's unit helper and world-instance service, and the battles' random service,
        // asked for when the hub opens (each may answer none).
        std::function<World::UnitHelperService*()> unitHelper;
        std::function<World::IWorldInstService*()> worldInst;
        std::function<Meta::IRandomService*()> random;
        // None: a recording sound manager and recording music channels (the client makes no
        // sound).
        std::unique_ptr<Engine::ISoundManager> soundManager;
        std::unique_ptr<Engine::IAudioSource> musicA, musicB;
        std::function<bool()> isPendingNetwork;
        std::function<void(const std::string& sceneName)> startSceneChange;
        // The hub's logout and reboot: the game-server client and the chat channels stop, and
        // the scene changes once no request is being sent any more.
        std::function<void()> stopBackends;
        std::function<bool()> isSendingRequest;

        // For the screen tests: the bus, scene and event system to build in (none: the
        // assembly's own), the sound data (none: the asset packages'), a last change to the
        // hub (its environment) before its start-up, and whether the hub gets its story player.
        UI::EventManager* bus = nullptr;
        Engine::Scene* scene = nullptr;
        Engine::EventSystem* events = nullptr;
        const Sound::ISoundAssets* soundAssets = nullptr;
        std::function<void(UIBattle& hub)> configureHub;
        bool storyPlayer = true;
    };

    explicit InterfaceAssembly(Env env);
    ~InterfaceAssembly();
    InterfaceAssembly(const InterfaceAssembly&) = delete;
    InterfaceAssembly& operator=(const InterfaceAssembly&) = delete;

    // Builds the hub of the battle scene (once; a second call does nothing); the view events it
    // broadcasts go to `viewEvents` (the battle field's view event controller).
    void OpenHub(Views::Field::IViewEventHandler* viewEvents);
    void CloseHub();
    UIBattle* Hub() const;
    // The hub's service set: every screen's environment while the hub is open, the icons'
    // services from the assembly's making on. A test changes what it needs here.
    Engine::ServiceSet& Services();
    // The hub's screen-space rectangles the battle cameras draw into (none before the hub
    // opens) and the screen the interface is laid out on.
    const Engine::SceneObject* EntryScreenSpace() const;
    const Engine::SceneObject* IdleScreenSpace() const;
    Engine::Vector2 ScreenSize() const;

    // The ports the battle field reaches the interface and the music through.
    Views::Field::IBattleUi& BattleUi();
    Views::Sound::IBgmPlayer& Bgm();

    void Update(float gameDelta, float unscaledDelta);
    void ProcessInput(const Engine::InputState& input, Engine::Vector2 screenSize);
    // Whether the pointer was over an interface element in the last processed input.
    bool IsPointerOverUI() const;
    // The hub's object (none while the hub is closed), and the interface object a press at a
    // screen point (bottom-left origin) on the screen of the last input reaches: the top object
    // the raycast hits, or, under a swipe layer, the object behind it to which the layer passes
    // its presses.
    Engine::SceneObject* Root() const;
    Engine::SceneObject* HitAt(Engine::Vector2 at) const;
    const Engine::Scene& Scene() const;
    // What the interface assembly left unbound ("CardEnv.queries"); empty when every screen's
    // environment, port and pool is bound (BindingWalk.h).
    std::vector<std::string> UnboundScreenPorts() const;
    // The scene the interface lives in; the start-up scenes and the system popup layer are
    // roots of it too, and SetSceneRoots names those that take input beside the hub.
    Engine::Scene& MutableScene();
    void SetSceneRoots(std::vector<Engine::SceneObject*> roots);
    // Told when the application goes to the background (true) and returns (false), as the
    // processed input reports it.
    void SetApplicationPauseHandler(std::function<void(bool paused)> handler);
    // The music player and the sound-effect controller (none without an asset service).
    Sound::BGMPlayer* MusicPlayer();
    Controllers::AudioController* Audio();
    // The back-key manager and the interface's event system.
    UI::UIManager* BackKeyManager() const;
    Engine::EventSystem& Events();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace UI::Assembly
