#pragma once
// The client's battles: for every battle name its battle-manager tree and its Battle step tree
// over the client's services, both stepped by one battle driver; the battle root, which shows a
// battle and is the one entry point that starts the idle battle; and the battle field's
// presentation on the headless engine (the object pools, the effect controller with the skill
// director that hands it the battles' effect requests, the bound missile and anchor views, the
// bone positions of the unit views, headless unit-view, audio and camera services, the loot-drop
// views' services, which announce a finished drop to the chest box on the interface event bus),
// and the battles' presentation hooks (loot drops on damage, interface sounds).
//
// Its life: made once (the pools exist from then on, so the view service can take them when the
// world is ready); `Setup` builds the trees of every battle, deactivated, and listens for the
// World's battle-status events; `TearDown` drops trees and listener again. Between the two, a
// `BattleStatusChangedEvent` of the World switches a battle on or off, and every fixed step
// (`StepFixed`, or the launcher's schedule entries through `StepTree`) advances the activated
// battles and the effect queue.
//
// Every battle is built by its `Battle::Assembly` (as tests and benchmarks build theirs), with
// the client's view ports. Tests build the client's battles too: fill an `Env` (a World built
// from a login fixture is enough; no game server is needed), `Setup`, `StartIdleBattle`, then
// `StepFixed`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Contexts;
class Feature;
class BattleManagerContext;

namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class IBattleViewPools;
class IEngineAssetService;
class IEntityService;
class IRandomService;
class ITimeService;
class IViewConstantService;
class IViewService;
}  // namespace Meta
namespace World {
class IWorldInstService;
class UnitHelperService;
}  // namespace World
namespace Battle::Manager {
class BattleDriver;
}
namespace Views::Field {
class BattleRoot;
class BattleSceneController;
class IBattleUi;
class IViewEventHandler;
}  // namespace Views::Field
namespace Views::Sound {
class IBgmPlayer;
}
namespace Views::Effect {
class BattleEffectController;
}
namespace Views::Cache {
class GameObjectPoolController;
}
namespace Engine {
class FrameLoop;
class Scene;
class SceneObject;
struct Vector2;
}

namespace Engine {
struct InputState;
class ServiceSet;
}  // namespace Engine

namespace App {

class ClientBattles {
public:
    // The two trees of a battle, stepped in this order.
    enum class Tree { Manager, Battle };

    struct Env {
        // The contexts root: the Battle and BattleManager contexts of every battle name, the
        // World context the battles read, the Input context the unit preload reports to.
        Contexts* contexts = nullptr;
        const GameData::JsonObject::IGameData* gameData = nullptr;
        // The time rate (pause, a battle's speed-up); the battles step by `fixedDeltaTime`.
        Meta::ITimeService* time = nullptr;
        // The battles' random streams, keyed by battle name (seed them through `Random`).
        Meta::IRandomService* random = nullptr;
        Meta::IEntityService* entityService = nullptr;
        // The world services the battle modes prepare their waves with.
        World::IWorldInstService* worldInst = nullptr;
        World::UnitHelperService* unitHelper = nullptr;
        // The view service: its preloads go to the pools; optional (tests, benchmarks).
        Meta::IViewService* views = nullptr;
        // Optional: the field configuration, the kits' view data and the view templates. Without
        // it (or for a template it lacks) the pools make empty headless objects.
        Meta::IEngineAssetService* assets = nullptr;
        // Optional: chain materials, effect groups, the spawner line of the monster skills.
        const Meta::IViewConstantService* viewConstants = nullptr;
        // The engine's fixed step: the game time of one battle step.
        float fixedDeltaTime = 0.02f;
        // Optional: the engine's loop, whose fixed steps and frames animate the battle field
        // (skeletons, tweens, particles). Without it nothing on the field animates.
        Engine::FrameLoop* loop = nullptr;
        bool isTestBuild = false;
        // The shared generator: uniform in [min, max). Default: the engine's generator for the
        // presentation, and for each battle's own draws of that kind (spawn spread, loot scatter,
        // the skills' picks) a generator of the battle's own (see `Random`). Set, it serves both.
        std::function<float(float min, float max)> sharedFloat;
        std::function<std::int32_t(std::int32_t min, std::int32_t max)> sharedInt;
        // A battle that failed and stopped (the others run on). Default: a warning in the log.
        // Before the next step a failed battle other than the idle battle is ended as its
        // teardown ends it (switched off, wiped, the World told) and the idle battle comes back.
        std::function<void(const std::string& battleName, const std::string& message)> onFault;
        // The battle names to build, in step order; empty: every battle name.
        std::vector<std::string> battleNames;
        // Optional: the interface hub and the music player the field reaches (none: headless
        // stand-ins that keep their state).
        Views::Field::IBattleUi* battleUi = nullptr;
        Views::Sound::IBgmPlayer* bgm = nullptr;
        // Optional: the interface's service set, which names the battle root while it lives
        // (the story player reads the shown battle from it).
        Engine::ServiceSet* services = nullptr;
        // The battles' one-shot interface sounds ("UI_BEGIN_BATTLE"). Default: the client's
        // audio controller (silent while there is none).
        std::function<void(const std::string& soundID)> playSFX;
        // The battle scene's controller: the stored sound switches it applies when it starts
        // (none: on), and the interface object at a path from the interface's root
        // ("UIMainRoot/..."), where it finds the gold board (none: no board).
        std::function<bool()> sfxOn, bgmOn;
        std::function<Engine::SceneObject*(const std::string& path)> findInterfaceObject;
    };

    explicit ClientBattles(Env env);
    ~ClientBattles();
    ClientBattles(const ClientBattles&) = delete;
    ClientBattles& operator=(const ClientBattles&) = delete;

    // Both trees of every battle name, deactivated; the battle-status listener on a new World
    // entity; the effect controller's Ready listeners. A second call without `TearDown` first
    // does nothing.
    void Setup();
    // Tears every tree down, drops the listener entity and the effect queue's listeners.
    void TearDown();
    bool IsSetUp() const;

    // Starts the idle battle (or asks it to restart when it runs): the battle root's entry.
    void StartIdleBattle();
    // The battles' random service as the start calls seed it: a seed of a battle's stream also
    // seeds that battle's own draws of the shared kind (`Battle::Assembly::Seed`), so that the
    // battle is a function of its seed, its spawn plan, the account and the commands it gets.
    // Until seeded the own draws start from the engine's generator. Draws go to `Env::random`.
    Meta::IRandomService& Random();
    // Switches a battle on (its initialise passes run again) or off; unknown names are ignored.
    void SetActive(std::string_view battleName, bool active);
    bool IsActive(std::string_view battleName) const;

    // One fixed step: every activated battle (manager tree, then Battle tree), then the effect
    // queue.
    void StepFixed();
    // The schedule's form of the same step: a one-system tree per battle and kind that steps it
    // (none while the battle is not activated or has stopped), and the effect queue's step.
    Feature* StepTree(std::string_view battleName, Tree kind);
    void StepEffects();
    // Every frame: the battle scene's behaviours (cameras, views) with the frame's game time.
    void UpdateFrame(float deltaTime);
    // The bands of the screen the battle cameras draw into, from the interface's screen-space
    // rectangles (the hub's "ScreenSpace" for the entry battles, "IdleBattleScreenSpace" for the
    // idle battle) on a screen of `screenSize` pixels; a missing one leaves its band as it is.
    // The cameras hear a band that changed.
    void FollowScreenSpaces(const Engine::SceneObject* entry, const Engine::SceneObject* idle, Engine::Vector2 screenSize);
    // A window's pointer input for the battle cameras' drag: positions in pixels of a screen of
    // `screenWidth` x `screenHeight` (origin at the bottom left), scaled to the cameras' own screen; a press the
    // interface takes (`overUI`) starts no drag. Headless clients never call it (no input).
    void TakePointerInput(const Engine::InputState& input, float screenWidth, float screenHeight, std::function<bool(int pointerId)> overUI);
    // Whether a point of the field at x lies inside the entry battles' camera view, at least
    // `margin` field units in from its left and right edges (at its current size and place).
    bool EntryCameraSees(float x, float margin = 0) const;
    // Whether the entry battles' camera frames the fight as a whole (its opening, following the
    // fronts or dragged), not zoomed in on a unit's skill or on the last unit that fell.
    bool EntryCameraFramesTheFight() const;
    // The input the battle cameras took last (the test tools' field tools read it); none before a
    // window gave any.
    const Engine::InputState* FieldInput() const;
    // Shows a battle: its camera, the battle root's set-up, the mask (the view event of the
    // screens that switch battles). A failure of the presentation is a warning only.
    void ShowBattleView(const std::string& battleName);
    // The engine's scene-loaded notification, for the battle scene's controller (a load while
    // the launch enters play raises it to Play).
    void OnSceneLoaded();

    // The pools the view service hands the battles' assets to (they live as long as this).
    Meta::IBattleViewPools& Pools();
    Views::Cache::GameObjectPoolController& PoolController();
    Views::Effect::BattleEffectController& Effects();
    Views::Field::BattleRoot& Root();
    // The view event controller the interface's view events go to.
    Views::Field::IViewEventHandler& ViewEvents();
    // The battle scene: the pools, the battle field and the cameras (a window draws it).
    const Engine::Scene& Scene() const;
    // The driver, from `Setup` to `TearDown` (null otherwise).
    Battle::Manager::BattleDriver* Driver();
    BattleManagerContext* Manager(std::string_view battleName) const;
    const std::vector<std::string>& BattleNames() const;
    // Battles stopped by a failure since `Setup`: the name and the message, in order.
    struct Fault {
        std::string battleName, message;
    };
    const std::vector<Fault>& Faults() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
