/*
 * Builds the interface's services, scene objects and sound players inside one Impl, opens and
 * closes the hub on request, and steps them frame by frame. The constructor settles on a bus,
 * scene and event system, handed in through the Env or its own. OpenHub then adds the hub object,
 * provides the environments, binds the screens and starts the hub; CloseHub takes this back. Calls
 * from the battle field come in through two ports that tolerate a missing hub or player, and view
 * events go out through a component listening on the bus. ProcessInput fits the canvases to the
 * screen before the event system sees the input.
 */
#include "game/ui/assembly/InterfaceAssembly.h"

#include "game/ui/assembly/BindingWalk.h"
#include "game/ui/assembly/IconBindings.h"
#include "game/ui/assembly/Provide.h"
#include "game/ui/assembly/ScreenBindings.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/MetaContext.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/EngineSoundAssets.h"
#include "game/services/sound/Music.h"
#include "game/ui/boards/BoardTemplates.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/FrameworkComponents.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/controls/UIBattleFrameHub.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/views/camera/CameraServices.h"
#include "game/ui/story/StoryPlayer.h"
#include "game/ui/story/StoryViews.h"
#include "game/ui/framework/UIManager.h"
#include "game/views/FieldPorts.h"
#include "game/views/field/ViewEvents.h"
#include "game/views/sound/AudioPorts.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SoundManager.h"

namespace UI::Assembly {

namespace {

// The hub's view events, delivered on the bus, reach the battle field's view event controller.
class ViewEventsOnBus final : public Engine::Behaviour, public UI::IViewEventHandler {
public:
    // A clone carries the same target pointer. Listening on the bus is set up per object in
    // OpenHub, not here.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ViewEventsOnBus>(*this); }
    // Not owned. OpenHub sets it and CloseHub nulls it, so events that arrive while the hub is
    // closed are dropped.
    Views::Field::IViewEventHandler* target = nullptr;
    void ShowBattleView(const std::string& battleName, bool playBattleSfx) override {
        if (target) target->ShowBattleView(battleName, playBattleSfx);
    }
    void ShowIdleBattle() override {
        if (target) target->ShowIdleBattle();
    }
    void HideIdleBattle() override {
        if (target) target->HideIdleBattle();
    }
    void ClearPool(const std::string& battleName) override {
        if (target) target->ClearPool(battleName);
    }
    void UnloadUnusedAssets() override {
        if (target) target->UnloadUnusedAssets();
    }
};

// What the battle field asks of the interface, answered by the hub while it is open.
class HubBattleUi final : public Views::Field::IBattleUi {
public:
    // Looks the hub up on each call instead of holding a pointer, so a port handed out once keeps
    // working while the hub closes and opens again. It must be set before the first call, since
    // calling an empty std::function throws; the Impl constructor does so.
    std::function<UIBattle*()> hub;
    void ShowIdleBattleUI() override {
        if (UIBattle* h = hub()) h->ShowIdleBattleUI();
    }
    void HideIdleBattleUI() override {
        if (UIBattle* h = hub()) h->HideIdleBattleUI();
    }
    // With no hub open the answer is false, so the caller sees no window in its way.
    bool IsAnyMenuModalWindowOpened() const override {
        UIBattle* h = hub();
        return h && h->IsAnyMenuModalWindowOpened();
    }
    void CloseLoadingWindow(const std::string& openerID) override {
        if (UIBattle* h = hub()) h->CloseLoadingWindow(openerID);
    }
    void RebootGame() override {
        if (UIBattle* h = hub()) h->RebootGame();
    }
    // Goes over the global bus and not through the hub, so it reaches whichever handlers are
    // listening; with no bus set the request is dropped.
    void SetValuBoardTouch(bool enabled) override {
        if (UI::EventManager* bus = UI::GameInst::EventManager)
            bus->TriggerEvent<UI::IValuBoardEventHandler>([enabled](UI::IValuBoardEventHandler& h) {
                if (enabled)
                    h.EnableTouch();
                else
                    h.DisableTouch();
            });
    }
};

// Stands between the battle field and the player so that the reference Bgm() returns is valid
// whether or not a player exists. Calls do nothing while the pointer is null, as it is without an
// asset service and during destruction.
class MusicPort final : public Views::Sound::IBgmPlayer {
public:
    Sound::BGMPlayer* player = nullptr;
    void PlayBattleBGM(const std::string& battleName) override {
        if (player) player->PlayBattleBGM(battleName);
    }
    void SetTurnOnOff(bool on) override {
        if (player) player->SetTurnOnOff(on);
    }
};

}  // namespace

// Holds the whole state of the assembly. Member order matters: env comes first because the
// references to bus, scene and event system read it in their initialisers, and destruction runs in
// reverse. Several lambdas capture `this`, so the object must stay at one address, which the
// owning unique_ptr ensures.
struct InterfaceAssembly::Impl {
    Env env;
    // The interface's services: every object of its scene is made under them. Declared before
    // the scene, so that it outlives every object that reads it.
    Engine::ServiceSet services;
    // The interface's own bus, scene and event system, unless the environment hands its own.
    UI::EventManager ownBus;
    Engine::Scene ownScene;
    Engine::EventSystem ownEvents;
    // The canvases fitted to the screen in the last frame's input pass, reused.
    std::vector<Engine::Canvas*> canvases;
    // Bound once at construction, so a later change to env.bus, env.scene or env.events has no
    // effect. Objects handed in must outlive the assembly, because the destructor still works on
    // them.
    UI::EventManager& bus = env.bus ? *env.bus : ownBus;
    Engine::Scene& scene = env.scene ? *env.scene : ownScene;
    Engine::EventSystem& events = env.events ? *env.events : ownEvents;
    // The object pointers here only observe: each object was handed to the scene, and
    // scene.Destroy is what ends it.
    Engine::SceneObject* persistent = nullptr;
    UI::UIManager* uiManager = nullptr;
    // Non-null while a hub is open. The early returns in OpenHub and CloseHub rest on it, so it
    // must be nulled whenever the object is destroyed.
    Engine::SceneObject* uiMainRoot = nullptr;
    Engine::SceneObject* viewEventsObject = nullptr;
    Engine::SceneObject* pools = nullptr;  // "UIPools": the interface's scene-wide object pools
    HubBattleUi battleUi;
    MusicPort musicPort;
    // The players below are constructed on the sound manager, channels and sound data, which are
    // declared first so that they are destroyed last.
    std::unique_ptr<Engine::ISoundManager> sounds;
    std::unique_ptr<Engine::IAudioSource> musicA, musicB;
    std::unique_ptr<Sound::EngineSoundAssets> packageSounds;
    // Points either at the environment's sound data or at packageSounds; it stays null without an
    // asset service, even if the environment hands sound data.
    const Sound::ISoundAssets* soundAssets = nullptr;
    std::unique_ptr<Controllers::AudioController> audio;
    std::unique_ptr<Sound::SoundtrackCache> soundtracks;
    std::unique_ptr<Sound::JukeBox> jukeBox;
    std::unique_ptr<Sound::BGMPlayer> bgm;
    // The frame widgets' view of the hub, and the frame's input the touch effect reads.
    UI::UIBattleFrameHub frameHub{&services};
    // Overwritten in place by ProcessInput. The frame environment and the screens hold its
    // address, so it must not be replaced by another object.
    Engine::InputState frameInput;
    // The screens' environments, bound while the hub is open.
    ScreenBindings screens{{&env, &bus, &events, &frameInput, &services}};

    explicit Impl(Env e) : env(std::move(e)) {
        RegisterTemplateTypes();
        // Code without a handle on this assembly, such as SetValuBoardTouch above, finds the bus
        // through this global.
        UI::GameInst::EventManager = &bus;
        // Done before the first object is added, so that objects made in the scene can find the
        // service set from their start.
        scene.SetServices(&services);
        services.Set(UIContentsUnlockHelper(&services));
        BindIcons();
        persistent = &scene.Add(std::make_unique<Engine::SceneObject>("PersistentObjects"));
        uiManager = &persistent->AddComponent<UI::UIManager>();
        uiManager->SetBattleScene(&scene);
        events.onBackKey = [this] { uiManager->OnBackKeyDown(); };
        battleUi.hub = [this]() -> UIBattle* { return services.Find<UIBattle>(); };

        // Ownership moves out of env, leaving its three pointers empty. Missing ones are replaced
        // by recording ones, so these members are non-null from here on and Update can step the
        // sound manager without a check.
        sounds = env.soundManager ? std::move(env.soundManager) : std::make_unique<Engine::RecordingSoundManager>();
        musicA = env.musicA ? std::move(env.musicA) : std::make_unique<Engine::RecordingAudioSource>();
        musicB = env.musicB ? std::move(env.musicB) : std::make_unique<Engine::RecordingAudioSource>();
        // Without an asset service none of the players is made: audio, jukeBox and bgm stay null,
        // and users of them must check.
        if (env.assets) {
            if (env.soundAssets == nullptr) packageSounds = std::make_unique<Sound::EngineSoundAssets>(*env.assets);
            soundAssets = env.soundAssets != nullptr ? env.soundAssets : packageSounds.get();
            audio = std::make_unique<Controllers::AudioController>(*sounds, *soundAssets, env.loop ? &env.loop->Tasks() : nullptr,
                                                                   env.loop ? &env.loop->GetClock() : nullptr);
            soundtracks = std::make_unique<Sound::SoundtrackCache>(*soundAssets);
            jukeBox = std::make_unique<Sound::JukeBox>(*musicA, *musicB);
            Sound::BGMPlayer::BattleMusic music;
            // Music is chosen in two steps: battle name to background ID here, then background ID
            // to soundtrack ID below. The battle's manager is looked up on each call; a battle
            // without a manager or without a background gives no value.
            music.backgroundID = [this](const std::string& battleName) -> std::optional<std::string> {
                BattleManagerContext* manager = env.contexts ? env.contexts->battleManager(battleName) : nullptr;
                if (!manager || !manager->hasBtlMgrBackgroundID()) return std::nullopt;
                return manager->btlMgrBackgroundID().Value;
            };
            // Asks for the game data on each call, as it may answer none at one moment and data
            // later. No data or no matching row gives an empty ID.
            music.soundtrackID = [this](const std::string& backgroundID) -> std::string {
                const auto* gd = env.gameData ? env.gameData() : nullptr;
                const auto* row = gd ? gd->Get<GameData::JsonObject::Background>(std::string_view(backgroundID)) : nullptr;
                return row ? row->soundtrackID : std::string();
            };
            bgm = std::make_unique<Sound::BGMPlayer>(*jukeBox, *soundtracks, std::move(music));
            // The port and the service set only borrow the player that bgm owns, so the destructor
            // must clear both before it resets bgm.
            musicPort.player = bgm.get();
            services.SetRef(bgm.get());
        }
    }

    // The order follows who uses whom. The hub goes first, while the services its objects read are
    // still there. The borrowed pointers to the music player are cleared before the player is
    // destroyed, and the player goes before the jukebox it plays through.
    ~Impl() {
        CloseHub();
        musicPort.player = nullptr;
        services.Clear<Sound::BGMPlayer>();
        bgm.reset();
        jukeBox.reset();
        audio.reset();
        // A scene handed in by the environment lives on after the assembly, so the objects added
        // to it have to be removed one by one. viewEventsObject is null if the hub was never
        // opened.
        for (Engine::SceneObject* o : {viewEventsObject, pools, persistent})
            if (o) scene.Destroy(*o);
        UnbindIcons(services);
        // Scene services and the global bus are reset only if they still point here, so another
        // assembly that has taken them over keeps its own.
        if (scene.services() == &services) scene.SetServices(nullptr);
        if (UI::GameInst::EventManager == &bus) UI::GameInst::EventManager = nullptr;
    }

    // The icons' services and the interface's scene-wide pools (IconBindings.cpp).
    void BindIcons() {
        // The qualified name picks the free function; the bare name would find this method. The
        // returned pools object is kept for the destructor to destroy.
        pools = &Assembly::BindIcons({env.assets, env.gameData, env.world, &bus, env.loop, &services}, scene);
    }

    // The scenes' roots (title, popups) take input beside the hub.
    std::vector<Engine::SceneObject*> sceneRoots;
    // Builds a fresh list with the hub last: two scene roots and a hub give three entries, a null
    // hub gives two. sceneRoots itself is not changed, so repeated opening and closing cannot pile
    // up stale hubs.
    std::vector<Engine::SceneObject*> RootsWith(Engine::SceneObject* hub) const {
        std::vector<Engine::SceneObject*> roots = sceneRoots;
        if (hub) roots.push_back(hub);
        return roots;
    }

    // While a hub is open, a further call only redirects the view events to the new handler.
    // Otherwise the hub is built in a fixed order: object, environment, bindings, input roots,
    // start, and last the story player.
    void OpenHub(Views::Field::IViewEventHandler* viewEvents) {
        // Made on the first opening and kept when the hub closes, so the object is registered on
        // the bus once however often the hub is reopened.
        if (!viewEventsObject) {
            viewEventsObject = &scene.Add(std::make_unique<Engine::SceneObject>("ViewEventController"));
            viewEventsObject->AddComponent<ViewEventsOnBus>();
            bus.StartListening<UI::IViewEventHandler>(*viewEventsObject);
        }
        viewEventsObject->GetComponent<ViewEventsOnBus>()->target = viewEvents;
        if (uiMainRoot) return;
        uiMainRoot = &scene.Add(std::make_unique<Engine::SceneObject>("UIMainRoot"));
        auto& hub = uiMainRoot->AddComponent<UIBattle>();
        // Published before the hub starts, so that lookups through the services, such as
        // battleUi's, already find it during its start-up.
        services.SetRef(&hub);
        UIBattle::Env h;
        h.assets = env.assets;
        h.contexts = env.contexts;
        h.world = env.world;
        // Read once per opening: the hub gets the data available at this moment, unlike the music
        // callbacks, which ask each time.
        h.gameData = env.gameData ? env.gameData() : nullptr;
        h.time = env.time;
        h.loop = env.loop;
        h.isTestBuild = env.isTestBuild;
        h.skillTesterMode = env.skillTesterMode;
        h.isPendingNetwork = env.isPendingNetwork;
        h.startSceneChange = env.startSceneChange;
        h.stopBackends = env.stopBackends;
        h.isSendingRequest = env.isSendingRequest;
        hub.SetEnv(std::move(h));
        if (env.configureHub) env.configureHub(hub);
        UI::FrameEnv frame;
        frame.world = env.world;
        frame.events = &bus;
        frame.assets = env.assets;
        frame.hub = &frameHub;
        frame.input = env.contexts ? &env.contexts->input() : nullptr;
        frame.clock = env.loop ? &env.loop->GetClock() : nullptr;
        frame.pointerInput = &frameInput;
        // Resolved on each call, so no entity pointer is kept; null when the battle has no
        // manager.
        frame.btlMgrListenerUI = [this](const std::string& battleName) -> BattleManagerEntity* {
            BattleManagerContext* manager = env.contexts ? env.contexts->battleManager(battleName) : nullptr;
            return manager ? manager->btlMgrListenerUIEntity() : nullptr;
        };
        Provide(services, std::move(frame));
        // The language is asked once per opening, so a change reaches this environment only when
        // the hub is opened again. An unset callback counts as not Korean.
        Provide(services, UI::TextEnv{env.texts, env.fonts, env.korean && env.korean()});
        screens.Bind();
        events.roots = RootsWith(uiMainRoot);
        try {
            hub.Start();
        } catch (const std::exception& e) {
            // An interface that cannot be built is reported; the battles run on without it.
            ZR::Log::Error(std::string("The interface hub could not be built: ") + e.what());
            // Nulling uiMainRoot lets a later OpenHub build the hub anew instead of returning
            // early. The input roots are rebuilt without the hub, so that no input is sent to a
            // destroyed object.
            scene.Destroy(*uiMainRoot);
            uiMainRoot = nullptr;
            services.Clear<UIBattle>();
            events.roots = RootsWith(nullptr);
            // The screens' bindings go with the hub: none keeps listening on services that may
            // go before the assembly does (the offer starter listens on the World).
            UnbindScreens();
            return;
        }
        // Reached only when Start did not throw, so the screens are not attached to a hub that
        // failed to build.
        screens.AttachHub(hub);
        if (env.storyPlayer) OpenStoryPlayer(hub);
    }

    // The story player beside the hub: its stories open over the interface, in its input.
    void OpenStoryPlayer(UIBattle& hub) {
        // Provided before the player is added. UnbindScreens withdraws it again; without a frame
        // loop its clock is null.
        Provide(services, UI::Story::StoryEnv{env.assets, env.loop ? &env.loop->GetClock() : nullptr});
        Engine::SceneObject& holder = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("StoryPlayer"));
        auto& player = holder.AddComponent<UI::Story::StoryPlayer>();
        // The first direct child with a Canvas is taken and the search stops. If none has one,
        // MainRootCanvas is left untouched.
        for (const auto& child : uiMainRoot->children())
            if (child->GetComponent<Engine::Canvas>()) {
                player.MainRootCanvas = child.get();
                break;
            }
        player.SetEnv({env.assets, env.time, env.contexts, &hub});
    }

    // May be called with no hub open, as the destructor does; it then only drops the view event
    // target. With a hub, the input roots are rebuilt first so that none points at the destroyed
    // object, and the bindings go last so that they are still provided while the hub's objects are
    // destroyed.
    void CloseHub() {
        if (viewEventsObject)
            if (auto* v = viewEventsObject->GetComponent<ViewEventsOnBus>()) v->target = nullptr;
        if (!uiMainRoot) return;
        events.roots = RootsWith(nullptr);
        scene.Destroy(*uiMainRoot);
        uiMainRoot = nullptr;
        services.Clear<UIBattle>();
        UnbindScreens();
    }

    // Shared by CloseHub and the failed start in OpenHub. The story environment is withdrawn even
    // when no story player was opened.
    void UnbindScreens() {
        Withdraw<UI::FrameEnv>(services);
        Withdraw<UI::Story::StoryEnv>(services);
        screens.Unbind();
        Withdraw<UI::TextEnv>(services);
    }
};

InterfaceAssembly::InterfaceAssembly(Env env) : impl_(std::make_unique<Impl>(std::move(env))) {}
// Defined here because Impl is complete only in this file; unique_ptr cannot delete a type that is
// merely declared.
InterfaceAssembly::~InterfaceAssembly() = default;

void InterfaceAssembly::OpenHub(Views::Field::IViewEventHandler* viewEvents) { impl_->OpenHub(viewEvents); }
void InterfaceAssembly::CloseHub() { impl_->CloseHub(); }
// Null while the hub is closed. CloseHub destroys the hub, so callers should ask again instead of
// keeping the pointer.
UIBattle* InterfaceAssembly::Hub() const { return impl_->services.Find<UIBattle>(); }
Engine::ServiceSet& InterfaceAssembly::Services() { return impl_->services; }
// Also null when the hub exists but has no ScreenSpace set.
const Engine::SceneObject* InterfaceAssembly::EntryScreenSpace() const {
    UIBattle* hub = Hub();
    return hub && hub->ScreenSpace ? hub->ScreenSpace->gameObject() : nullptr;
}
const Engine::SceneObject* InterfaceAssembly::IdleScreenSpace() const {
    UIBattle* hub = Hub();
    return hub && hub->IdleBattleScreenSpace ? hub->IdleBattleScreenSpace->gameObject() : nullptr;
}
Engine::Vector2 InterfaceAssembly::ScreenSize() const { return impl_->events.screenSize; }
Views::Field::IBattleUi& InterfaceAssembly::BattleUi() { return impl_->battleUi; }
Views::Sound::IBgmPlayer& InterfaceAssembly::Bgm() { return impl_->musicPort; }
const Engine::Scene& InterfaceAssembly::Scene() const { return impl_->scene; }
Engine::Scene& InterfaceAssembly::MutableScene() { return impl_->scene; }
Sound::BGMPlayer* InterfaceAssembly::MusicPlayer() { return impl_->bgm.get(); }
Controllers::AudioController* InterfaceAssembly::Audio() { return impl_->audio.get(); }
UI::UIManager* InterfaceAssembly::BackKeyManager() const { return impl_->uiManager; }
Engine::EventSystem& InterfaceAssembly::Events() { return impl_->events; }

// Takes effect at once and keeps an open hub among the roots. The objects are not owned, and
// ProcessInput dereferences each of them, so a root must be taken off the list before it is
// destroyed.
void InterfaceAssembly::SetSceneRoots(std::vector<Engine::SceneObject*> roots) {
    impl_->sceneRoots = std::move(roots);
    impl_->events.roots = impl_->RootsWith(impl_->uiMainRoot);
}

void InterfaceAssembly::SetApplicationPauseHandler(std::function<void(bool)> handler) {
    impl_->events.onApplicationPause = std::move(handler);
}

// LateUpdate runs after the scene's whole Update pass, and animations step after both. The sound
// manager advances by unscaled time, so with a gameDelta of 0 sounds still move on.
void InterfaceAssembly::Update(float gameDelta, float unscaledDelta) {
    impl_->scene.Update();
    impl_->scene.LateUpdate();
    Engine::StepInterfaceAnimations(impl_->scene, gameDelta, unscaledDelta);
    if (impl_->jukeBox) impl_->jukeBox->Update();
    impl_->sounds->Step(unscaledDelta);
}

void InterfaceAssembly::ProcessInput(const Engine::InputState& input, Engine::Vector2 screenSize) {
    impl_->events.screenSize = screenSize;
    auto& canvases = impl_->canvases;
    // The pointers are valid for this call only, as canvases may be destroyed between frames;
    // clearing keeps the vector's capacity for the next frame.
    canvases.clear();
    // The canvases live under each root, from its scene's lists (a root out of a scene is walked).
    for (Engine::SceneObject* root : impl_->events.roots) {
        if (const Engine::Scene* scene = root->SceneOf(); scene != nullptr)
            scene->AppendLiveUnder(Engine::ComponentKind::Canvas, *root, canvases);
        else Engine::AppendComponentsInChildren(*root, false, canvases);
    }
    // Only root canvases are fitted to the screen; nested ones are skipped.
    for (Engine::Canvas* c : canvases)
        if (c->isRootCanvas()) Engine::FitCanvasToScreen(*c->gameObject(), screenSize);
    // Stored before the events are processed, so that a handler reading frameInput sees this
    // frame's input and not the last one's.
    impl_->frameInput = input;
    impl_->events.Process(input);
}

bool InterfaceAssembly::IsPointerOverUI() const { return impl_->events.IsPointerOverGameObject(); }

}  // namespace UI::Assembly

namespace UI::Assembly {

Engine::SceneObject* InterfaceAssembly::Root() const { return impl_->uiMainRoot; }

std::vector<std::string> InterfaceAssembly::UnboundScreenPorts() const {
    // The qualified name calls the free function; unqualified, the call would look up this member.
    return Assembly::UnboundScreenPorts(impl_->services);
}

Engine::SceneObject* InterfaceAssembly::HitAt(Engine::Vector2 at) const {
    // Uses the roots and screen size of the last ProcessInput, so the answer matches what that
    // input would have hit.
    const auto hits = Engine::RaycastAll(impl_->events.roots, at, impl_->events.screenSize);
    // A swipe layer passes a tap on to the object behind it: the tap reaches that one.
    std::size_t i = 0;
    while (i + 1 < hits.size() && hits[i].object->GetComponent<UI::SwipeEventTrigger>() != nullptr) ++i;
    // Hits of swipe layer, swipe layer, button end at index 2, the button. A lone swipe layer is
    // returned itself, because the loop stops at the last hit.
    return hits.empty() ? nullptr : hits[i].object;
}

}  // namespace UI::Assembly
