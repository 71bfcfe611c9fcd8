/*
 * Builds and owns the game's interface layer: a scene with its event bus, input system, object
 * pools and sound, plus a battle hub that can be opened and closed over it. The constructor sets
 * up what outlives a hub, while OpenHub adds the hub's root object and fills the shared
 * environments (frame, text, cards, party, boards, battle screens) that the widgets read. CloseHub
 * destroys that root and empties those environments again. Battle code talks back through two
 * small ports, one for the hub and one for music, which ignore commands while nothing stands
 * behind them. The caller drives the frame through ProcessInput and Update.
 */
#include "ClientInterface.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/MetaContext.h"
#include "game/meta/LocalConfigService.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "TemplateCheck.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/EngineSoundAssets.h"
#include "game/services/sound/Music.h"
#include "game/ui/battle/BattleScreenEnv.h"
#include "game/ui/boards/BoardTemplates.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/UnitCardLinks.h"
#include "game/ui/party/boards/MemberState.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/ui/rewards/CardsValuCardFactory.h"
#include "game/ui/rewards/UIBattleRewardHub.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/FrameworkComponents.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/UIBattleFrameHub.h"
#include "game/ui/framework/UIBattle.h"
#include "game/views/camera/CameraServices.h"
#include "game/ui/story/StoryPlayer.h"
#include "game/ui/story/StoryViews.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/views/field/FieldPorts.h"
#include "game/views/field/ViewEvents.h"
#include "game/views/sound/AudioPorts.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/SoundManager.h"

namespace App {

namespace {

// The hub's view events, delivered on the bus, reach the battle field's view event controller.
class ViewEventsOnBus final : public Engine::Behaviour, public UI::IViewEventHandler {
public:
    // The copy carries the same target pointer, so a clone forwards to the same controller as the
    // original.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ViewEventsOnBus>(*this); }
    // Not owned. OpenHub sets it and CloseHub clears it; while it is null the events that still
    // arrive on the bus are dropped.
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
    // Asked anew on every call instead of holding a pointer, so a hub closed in between is seen as
    // null. It must be set before the first call, since calling an empty std::function throws;
    // Impl's constructor does that.
    std::function<UIBattle*()> hub;
    void ShowIdleBattleUI() override {
        if (UIBattle* h = hub()) h->ShowIdleBattleUI();
    }
    void HideIdleBattleUI() override {
        if (UIBattle* h = hub()) h->HideIdleBattleUI();
    }
    bool IsAnyMenuModalWindowOpened() const override {
        // With no hub open the answer is false, so the battle field sees no menu in its way.
        UIBattle* h = hub();
        return h && h->IsAnyMenuModalWindowOpened();
    }
    void CloseLoadingWindow(const std::string& openerID) override {
        if (UIBattle* h = hub()) h->CloseLoadingWindow(openerID);
    }
    void RebootGame() override {
        if (UIBattle* h = hub()) h->RebootGame();
    }
    void SetValuBoardTouch(bool enabled) override {
        // Unlike the other calls this one goes over the bus and not through the hub, so it reaches
        // whichever valuables boards are listening.
        if (UI::EventManager* bus = ZR::GameInst::EventManager)
            bus->TriggerEvent<UI::IValuBoardEventHandler>([enabled](UI::IValuBoardEventHandler& h) {
                if (enabled)
                    h.EnableTouch();
                else
                    h.DisableTouch();
            });
    }
};

// Gives the views a music player whose address stays fixed. The real player is attached once it is
// built, and calls made without one do nothing.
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

// Holds the state behind ClientInterface. Members are destroyed in reverse order of declaration,
// so a member that keeps references to others has to be declared after them: jukeBox after the two
// music sources, bgm after jukeBox and soundtracks.
struct ClientInterface::Impl {
    Env env;
    UI::EventManager bus;
    Engine::Scene scene;
    Engine::EventSystem events;
    Engine::SceneObject* persistent = nullptr;
    UI::UIManager* uiManager = nullptr;
    // Non-null exactly while a hub is open or being started. The hub lookups of ClientInterface
    // and of the battle port test this pointer before they ask for UIBattle's instance.
    Engine::SceneObject* uiMainRoot = nullptr;
    // Made by the first OpenHub and kept until destruction, so its bus registration happens once
    // however often the hub is reopened.
    Engine::SceneObject* viewEventsObject = nullptr;
    Engine::SceneObject* pools = nullptr;  // "UIPools": the interface's scene-wide object pools
    HubBattleUi battleUi;
    MusicPort musicPort;
    std::unique_ptr<Engine::ISoundManager> sounds;
    std::unique_ptr<Engine::IAudioSource> musicA, musicB;
    std::unique_ptr<Sound::EngineSoundAssets> soundAssets;
    std::unique_ptr<Controllers::AudioController> audio;
    std::unique_ptr<Sound::SoundtrackCache> soundtracks;
    std::unique_ptr<Sound::JukeBox> jukeBox;
    std::unique_ptr<Sound::BGMPlayer> bgm;
    // The frame widgets' view of the hub, and the frame's input the touch effect reads.
    UI::UIBattleFrameHub frameHub;
    // The frame and card environments keep pointers to this member, so ProcessInput overwrites it
    // in place and they see the new input without being bound again.
    Engine::InputState frameInput;
    // What the party boards (member states, region and synergy boards) open and make cards with.
    UI::Rewards::UIBattleRewardHub rewardHub;
    std::unique_ptr<UI::Rewards::CardsValuCardFactory> boardCards;

    explicit Impl(Env e) : env(std::move(e)) {
        RegisterTemplateTypes();
        ZR::GameInst::EventManager = &bus;
        BindIcons();
        persistent = &scene.Add(std::make_unique<Engine::SceneObject>("PersistentObjects"));
        uiManager = &persistent->AddComponent<UI::UIManager>();
        uiManager->SetBattleScene(&scene);
        events.onBackKey = [this] { uiManager->OnBackKeyDown(); };
        // Testing uiMainRoot first ties the answer to the hub opened here. The root is assigned
        // before the hub starts, so calls made during its start already find it.
        battleUi.hub = [this]() -> UIBattle* { return uiMainRoot ? UIBattle::Instance() : nullptr; };

        // Ownership of the supplied sound objects passes from env to these members, and recording
        // versions fill the gaps. The three pointers are therefore non-null from here on, which
        // Update and the juke box's construction rely on.
        sounds = env.soundManager ? std::move(env.soundManager) : std::make_unique<Engine::RecordingSoundManager>();
        musicA = env.musicA ? std::move(env.musicA) : std::make_unique<Engine::RecordingAudioSource>();
        musicB = env.musicB ? std::move(env.musicB) : std::make_unique<Engine::RecordingAudioSource>();
        // Without assets no audio controller, juke box or music player is made: Audio() and
        // MusicPlayer() return null and the music port ignores its calls.
        if (env.assets) {
            soundAssets = std::make_unique<Sound::EngineSoundAssets>(*env.assets);
            audio = std::make_unique<Controllers::AudioController>(*sounds, *soundAssets, env.loop ? &env.loop->Tasks() : nullptr,
                                                                   env.loop ? &env.loop->GetClock() : nullptr);
            soundtracks = std::make_unique<Sound::SoundtrackCache>(*soundAssets);
            jukeBox = std::make_unique<Sound::JukeBox>(*musicA, *musicB);
            Sound::BGMPlayer::BattleMusic music;
            // First half of the way from battle to music: the battle's name leads to its manager,
            // and the manager to its background ID. No value is returned when the manager or its
            // background component is absent.
            music.backgroundID = [this](const std::string& battleName) -> std::optional<std::string> {
                BattleManagerContext* manager = env.contexts ? env.contexts->battleManager(battleName) : nullptr;
                if (!manager || !manager->hasBtlMgrBackgroundID()) return std::nullopt;
                return manager->btlMgrBackgroundID().Value;
            };
            // Second half: the background's record names the soundtrack. Missing game data or an
            // unknown background gives an empty ID.
            music.soundtrackID = [this](const std::string& backgroundID) -> std::string {
                const auto* gd = env.gameData ? env.gameData() : nullptr;
                const auto* row = gd ? gd->Get<GameData::JsonObject::Background>(std::string_view(backgroundID)) : nullptr;
                return row ? row->soundtrackID : std::string();
            };
            // The player keeps these lookups, which read env at the time of each call, so a
            // background changed later is picked up without rebuilding it.
            bgm = std::make_unique<Sound::BGMPlayer>(*jukeBox, *soundtracks, std::move(music));
            musicPort.player = bgm.get();
        }
    }

    ~Impl() {
        // The hub goes first, while the scene, bus and pools are still there for its objects to
        // use as they are torn down.
        CloseHub();
        // The port is detached before the player is destroyed, so it never holds a dangling
        // pointer. The player then goes before the juke box it was built on.
        musicPort.player = nullptr;
        bgm.reset();
        jukeBox.reset();
        audio.reset();
        for (Engine::SceneObject* o : {viewEventsObject, pools, persistent})
            if (o) scene.Destroy(*o);
        UI::ValuBoardPorts::Bind({});
        UI::Icons::IconEnv::Bind({});
        UI::Asset::StatelessPrefabAssetPool::BindAssets(nullptr);
        // The global is cleared only if it still points at this bus, so a bus installed by another
        // owner in the meantime stays in place.
        if (ZR::GameInst::EventManager == &bus) ZR::GameInst::EventManager = nullptr;
    }

    // The icons' services and pools, and what the valuables strip opens through the hub.
    void BindIcons() {
        // Runs once from the constructor, so icons and their pools are ready before any hub opens
        // and are kept when a hub closes.
        UI::Icons::IconEnv icons;
        icons.assets = env.assets;
        icons.gameData = env.gameData;
        icons.world = env.world;
        icons.events = &bus;
        icons.clock = env.loop ? &env.loop->GetClock() : nullptr;
        UI::Icons::IconEnv::Bind(std::move(icons));
        UI::Asset::StatelessPrefabAssetPool::BindAssets(env.assets);
        pools = &scene.Add(std::make_unique<Engine::SceneObject>("UIPools"));
        auto addPool = [this](const char* name) -> Engine::SceneObject& {
            return pools->AddChild(std::make_unique<Engine::SceneObject>(name));
        };
        addPool("SPAPool").AddComponent<UI::Asset::StatelessPrefabAssetPool>();
        addPool("IconPool").AddComponent<UI::Icons::IconPool>();
        addPool("IconImagePool").AddComponent<UI::Icons::IconImagePool>();
        addPool("BadgeDotPool").AddComponent<UI::Badge::BadgeDotPool>();

        // These handlers look the hub up when they are triggered and capture nothing, so they can
        // stay bound across closing and reopening; without a hub they do nothing.
        UI::ValuBoardPorts ports;
        ports.openOptionMenu = [] {
            if (UIBattle* h = UIBattle::Instance()) h->PushModal("OptionMenu/OptionMenu");
        };
        ports.openValuInfo = [](const UI::ValuInfoRequest&) {
            if (UIBattle* h = UIBattle::Instance()) h->PushModal("Inven/InventoryUnavailablePopup");
        };
        ports.showUnlockRequiredToast = [](const std::string& unlockID) {
            if (UIBattle* h = UIBattle::Instance()) h->OpenRequireUnlockToastMessage(unlockID);
        };
        ports.openJewelShop = [] {
            if (UIBattle* h = UIBattle::Instance()) h->PushMenu("MainTabs/MarketTab_02");
        };
        UI::ValuBoardPorts::Bind(std::move(ports));
    }

    // The scenes' roots (title, popups) take input beside the hub.
    std::vector<Engine::SceneObject*> sceneRoots;
    // Builds the list of objects that take input, scene roots first and the hub last. With two
    // scene roots, an open hub gives three entries and a null hub leaves the two.
    std::vector<Engine::SceneObject*> RootsWith(Engine::SceneObject* hub) const {
        std::vector<Engine::SceneObject*> roots = sceneRoots;
        if (hub) roots.push_back(hub);
        return roots;
    }

    // Opens the hub, or only redirects the view events if it is already open. For a new hub the
    // order matters: environments are bound and input roots set before the hub starts, because
    // starting it builds the interface that depends on them.
    void OpenHub(Views::Field::IViewEventHandler* viewEvents) {
        if (!viewEventsObject) {
            viewEventsObject = &scene.Add(std::make_unique<Engine::SceneObject>("ViewEventController"));
            viewEventsObject->AddComponent<ViewEventsOnBus>();
            bus.StartListening<UI::IViewEventHandler>(*viewEventsObject);
        }
        // Done before the early return below, so a second call with another controller takes
        // effect even though the hub is kept.
        viewEventsObject->GetComponent<ViewEventsOnBus>()->target = viewEvents;
        if (uiMainRoot) return;
        uiMainRoot = &scene.Add(std::make_unique<Engine::SceneObject>("UIMainRoot"));
        auto& hub = uiMainRoot->AddComponent<UIBattle>();
        UIBattle::Env h;
        h.assets = env.assets;
        h.contexts = env.contexts;
        h.world = env.world;
        // The hub receives the game data as it is at this moment, whereas the icons were given the
        // accessor itself.
        h.gameData = env.gameData ? env.gameData() : nullptr;
        h.time = env.time;
        h.loop = env.loop;
        h.isTestBuild = env.isTestBuild;
        h.isPendingNetwork = env.isPendingNetwork;
        h.startSceneChange = env.startSceneChange;
        hub.SetEnv(std::move(h));
        UI::FrameEnv frame;
        frame.world = env.world;
        frame.events = &bus;
        frame.assets = env.assets;
        frame.hub = &frameHub;
        frame.input = env.contexts ? &env.contexts->input() : nullptr;
        frame.clock = env.loop ? &env.loop->GetClock() : nullptr;
        frame.pointerInput = &frameInput;
        // Resolved by battle name on each call, so a manager created or replaced after the hub
        // opened is still found.
        frame.btlMgrListenerUI = [this](const std::string& battleName) -> BattleManagerEntity* {
            BattleManagerContext* manager = env.contexts ? env.contexts->battleManager(battleName) : nullptr;
            return manager ? manager->btlMgrListenerUIEntity() : nullptr;
        };
        UI::FrameEnv::Bind(std::move(frame));
        // Has to come before BindScreens, which copies the current text service into the board and
        // card environments. The Korean flag is read once here and holds until the next opening.
        UI::TextEnv::Bind({env.texts, env.fonts, env.korean && env.korean()});
        BindScreens();
        events.roots = RootsWith(uiMainRoot);
        try {
            hub.Start();
        } catch (const std::exception& e) {
            // An interface that cannot be built is reported; the battles run on without it.
            ZR::Log::Error(std::string("The interface hub could not be built: ") + e.what());
            scene.Destroy(*uiMainRoot);
            uiMainRoot = nullptr;
            // The failed root must leave the input list, or ProcessInput would walk a destroyed
            // object on the next frame.
            events.roots = RootsWith(nullptr);
            return;
        }
        OpenStoryPlayer(hub);
    }

    // The story player beside the hub: its stories open over the interface, in its input.
    void OpenStoryPlayer(UIBattle& hub) {
        Views::StoryEnv::Bind({env.assets, env.loop ? &env.loop->GetClock() : nullptr});
        // The player hangs under the hub's root, so it shares the hub's lifetime and CloseHub
        // needs no separate step for it.
        Engine::SceneObject& holder = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("StoryPlayer"));
        auto& player = holder.AddComponent<Views::StoryPlayer>();
        // The first direct child that has a canvas is taken as the main one; if none has, the
        // player's field is left as it was.
        for (const auto& child : uiMainRoot->children())
            if (child->GetComponent<Engine::Canvas>()) {
                player.MainRootCanvas = child.get();
                break;
            }
        player.SetEnv({env.assets, env.time, env.contexts, &hub});
    }

    // The view events are cut off even when no hub is open. The rest runs only for an open hub, so
    // a repeated call, such as the destructor's, returns early.
    void CloseHub() {
        if (viewEventsObject)
            if (auto* v = viewEventsObject->GetComponent<ViewEventsOnBus>()) v->target = nullptr;
        if (!uiMainRoot) return;
        // The hub leaves the input roots before it is destroyed, so the list never points at a
        // dead object.
        events.roots = RootsWith(nullptr);
        scene.Destroy(*uiMainRoot);
        uiMainRoot = nullptr;
        UI::FrameEnv::Bind({});
        Views::StoryEnv::Bind({});
        UnbindScreens();
        UI::TextEnv::Bind({});
    }

    // Shared by the party and manage-party environments; the result is null when there are no
    // assets to build a card from.
    UI::Party::IPartyUnitCard* CreatePartyCard(Engine::SceneObject& parent, WorldEntity& unit) {
        return env.assets ? UI::Party::CreatePartyUnitCard(*env.assets, parent, unit) : nullptr;
    }

    // The publisher edition: set by the client, or the local configuration's flag as the meta
    // context's configuration service holds it when the hub opens.
    bool PublisherEdition() const {
        if (env.publisherEdition) return true;
        MetaContext* meta = env.contexts ? &env.contexts->meta() : nullptr;
        // Presence is checked before the service is fetched; a missing context, component or
        // service counts as not being the publisher edition.
        if (!meta || !meta->hasMetaLocalConfigService()) return false;
        const Meta::LocalConfigService* config = meta->LocalConfigService();
        return config && config->localConfig().feature.publish.vask;
    }

    void BindScreens() {
        // The services are fetched once per opening and captured by the callbacks below, so a
        // service that is replaced later is only picked up when the hub is reopened.
        World::UnitHelperService* unitHelper = env.unitHelper ? env.unitHelper() : nullptr;
        World::IWorldInstService* worldInst = env.worldInst ? env.worldInst() : nullptr;
        const Engine::Clock* clock = env.loop ? &env.loop->GetClock() : nullptr;
        // Returns the hub at the time of the call. Callbacks copy this lookup and not a hub
        // pointer, so one that outlasts the hub finds null and does nothing.
        auto hub = []() -> UIBattle* { return UIBattle::Instance(); };

        UI::BattleScreens::ScreenEnv screens;
        screens.contexts = env.contexts;
        screens.world = env.world;
        screens.unitHelper = unitHelper;
        screens.random = env.random ? env.random() : nullptr;
        screens.time = env.time;
        screens.assets = env.assets;
        screens.clock = clock;
        screens.isTestBuild = env.isTestBuild;
        screens.publisherEdition = PublisherEdition();
        // The main story after a clear plays through the hub's story player; without one (the
        // hub could not be built) nothing is shown and the screen goes on at once.
        screens.playStories = [](const std::vector<std::string>& storyIDs, std::function<void()> done) {
            Views::StoryPlayer* player = Views::StoryPlayer::Instance();
            if (player == nullptr) {
                if (done) done();
                return;
            }
            // The player's flag is ignored: the screen continues whichever value it reports.
            player->LoadAndPlayStories(storyIDs, [done = std::move(done)](bool) {
                if (done) done();
            });
        };
        UI::BattleScreens::ScreenEnv::Bind(std::move(screens));

        UI::Party::BoardsEnv boards;
        boards.world = env.world;
        boards.unitHelper = unitHelper;
        boards.assets = env.assets;
        boards.text = UI::TextEnv::Current().text;
        boards.hub = &rewardHub;
        // Built on the first opening that has assets and then reused, so the pointer handed to the
        // boards stays valid across later openings.
        if (env.assets && !boardCards) boardCards = std::make_unique<UI::Rewards::CardsValuCardFactory>(*env.assets);
        boards.cards = boardCards.get();
        boards.playSfx = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
        UI::Party::BoardsEnv::Bind(std::move(boards));
        UI::Party::SetBattleLookup([this](const std::string& name) { return env.contexts ? env.contexts->battle(name) : nullptr; });
        // The edition is worked out now and captured as a value; a configuration change shows
        // after the next opening.
        UI::Party::SetPublisherEdition([publisher = PublisherEdition()] { return publisher; });

        UI::CardEnv cards;
        cards.assets = env.assets;
        cards.world = env.contexts ? &env.contexts->world() : nullptr;
        cards.facade = env.world;
        cards.unitHelper = unitHelper;
        cards.inst = worldInst;
        cards.text = UI::TextEnv::Current().text;
        cards.gameData = env.gameData ? env.gameData() : nullptr;
        cards.input = &frameInput;
        // This is the input event system. The icon and frame environments use the same field name
        // for the message bus, so the two must not be swapped.
        cards.events = &events;
        cards.clock = clock;
        cards.pushMenu = [hub](const std::string& subPath) -> Engine::SceneObject* {
            UIBattle* h = hub();
            return h ? h->PushMenu(subPath) : nullptr;
        };
        cards.openRequireUnlockToast = [hub](const std::string& unlockID, std::int32_t skipCount) {
            if (UIBattle* h = hub()) h->OpenRequireUnlockToastMessage(unlockID, skipCount);
        };
        cards.battle = [this](const std::string& name) { return env.contexts ? env.contexts->battle(name) : nullptr; };
        cards.battleManager = [this](const std::string& name) { return env.contexts ? env.contexts->battleManager(name) : nullptr; };
        cards.openManageParty = [](Engine::SceneObject& menu, const std::string& partyID) {
            // A menu object without a ManageParty component is left alone.
            if (auto* manage = menu.GetComponent<UI::Party::ManageParty>()) manage->Open(partyID);
        };
        UI::CardEnv::Bind(std::move(cards));

        auto playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
        auto toast = [hub](const std::string& textID) {
            if (UIBattle* h = hub()) h->OpenToastMessage(textID);
        };
        // Binds a function that builds the environment, not a finished one. Game data and screen
        // size are read each time it runs, while the unit helper and clock are those captured at
        // binding.
        UI::Party::BindPartyEnvSource([this, unitHelper, playSound, toast, clock] {
            UI::Party::PartyEnv p;
            p.contexts = env.contexts;
            p.world = env.world;
            p.unitHelper = unitHelper;
            p.time = env.time;
            p.bus = &bus;
            p.gameData = env.gameData ? env.gameData() : nullptr;
            p.playSound = playSound;
            p.toast = toast;
            p.createCard = [this](Engine::SceneObject& parent, WorldEntity& unit) { return CreatePartyCard(parent, unit); };
            p.screenSize = events.screenSize;
            // Left unset without a loop, since there is then no clock to read.
            if (clock) p.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
            return p;
        });
        UI::Party::BindManagePartyEnvSource([this, unitHelper, worldInst, playSound, toast, hub] {
            UI::Party::ManagePartyEnv m;
            m.contexts = env.contexts;
            m.world = env.world;
            m.worldInst = worldInst;
            m.unitHelper = unitHelper;
            m.playSound = playSound;
            m.toast = toast;
            m.messagePopup = [hub](const std::string& textID) {
                if (UIBattle* h = hub()) h->OpenMsgPopup(textID, UI::MsgPopup::ButtonFlag::OK, nullptr, "");
            };
            m.pushModal = [hub](const std::string& path) -> Engine::SceneObject* {
                UIBattle* h = hub();
                return h ? h->PushModal(path) : nullptr;
            };
            m.openLoadingWindow = [hub](const std::string& id) {
                if (UIBattle* h = hub()) h->OpenLoadingWindow(id, true);
            };
            m.closeLoadingWindow = [hub](const std::string& id) {
                if (UIBattle* h = hub()) h->CloseLoadingWindow(id);
            };
            m.restartIdleBattle = [this] {
                // Restarting is requested by creating an entity in the idle battle's manager
                // context that carries the restart reason, here a party change. Nothing happens if
                // that battle has no manager.
                if (BattleManagerContext* idle = env.contexts ? env.contexts->battleManager("IdleBattle") : nullptr)
                    idle->CreateEntity()->ReplaceBtlMgrProxyRestart({BtlMgr::Proxy::RestartReason::ReasonT::PartyChange, 0});
            };
            m.createCard = [this](Engine::SceneObject& parent, WorldEntity& unit) { return CreatePartyCard(parent, unit); };
            m.createSynergyEffect = [this](Engine::SceneObject& parent) -> Engine::SceneObject* {
                auto prefab = env.assets ? env.assets->LoadAssetPrefabUI("Common/Synergy_FX") : std::nullopt;
                if (!prefab) return nullptr;
                Engine::SceneObject& fx = prefab->CreateInst(parent, false);
                // The effect is handed over inactive, so the caller has to activate it when it
                // should show. Null means the assets or the prefab were missing.
                fx.SetActive(false);
                return &fx;
            };
            m.screenSize = events.screenSize;
            return m;
        });
    }

    void UnbindScreens() {
        // Several of these callbacks capture Impl's this pointer, so they must be gone before Impl
        // is; whatever BindScreens binds needs its counterpart here.
        UI::Party::BindPartyEnvSource({});
        UI::Party::BindManagePartyEnvSource({});
        UI::CardEnv::Bind({});
        UI::BattleScreens::ScreenEnv::Bind({});
        UI::Party::BoardsEnv::Bind({});
        UI::Party::SetBattleLookup(nullptr);
        UI::Party::SetPublisherEdition(nullptr);
    }
};

ClientInterface::ClientInterface(Env env) : impl_(std::make_unique<Impl>(std::move(env))) {}
ClientInterface::~ClientInterface() = default;

void ClientInterface::OpenHub(Views::Field::IViewEventHandler* viewEvents) { impl_->OpenHub(viewEvents); }
void ClientInterface::CloseHub() { impl_->CloseHub(); }
// Checks the root and not just the instance, so it agrees with what the battle port sees.
UIBattle* ClientInterface::Hub() const { return impl_->uiMainRoot ? UIBattle::Instance() : nullptr; }
const Engine::SceneObject* ClientInterface::EntryScreenSpace() const {
    UIBattle* hub = Hub();
    // Null both when the hub is closed and when it has no such screen space, so callers must test
    // the result.
    return hub && hub->ScreenSpace ? hub->ScreenSpace->gameObject() : nullptr;
}
const Engine::SceneObject* ClientInterface::IdleScreenSpace() const {
    UIBattle* hub = Hub();
    return hub && hub->IdleBattleScreenSpace ? hub->IdleBattleScreenSpace->gameObject() : nullptr;
}
// The size from the latest ProcessInput call, not a live query of the window.
Engine::Vector2 ClientInterface::ScreenSize() const { return impl_->events.screenSize; }
Views::Field::IBattleUi& ClientInterface::BattleUi() { return impl_->battleUi; }
Views::Sound::IBgmPlayer& ClientInterface::Bgm() { return impl_->musicPort; }
const Engine::Scene& ClientInterface::Scene() const { return impl_->scene; }
Engine::Scene& ClientInterface::MutableScene() { return impl_->scene; }
// Owned here and null when the interface was built without assets; the same holds for Audio().
Sound::BGMPlayer* ClientInterface::MusicPlayer() { return impl_->bgm.get(); }
Controllers::AudioController* ClientInterface::Audio() { return impl_->audio.get(); }

// The roots are not owned, and ProcessInput dereferences every entry. Pass a new list before
// destroying a listed root; the change applies at once and keeps an open hub in the list.
void ClientInterface::SetSceneRoots(std::vector<Engine::SceneObject*> roots) {
    impl_->sceneRoots = std::move(roots);
    impl_->events.roots = impl_->RootsWith(impl_->uiMainRoot);
}

void ClientInterface::SetApplicationPauseHandler(std::function<void(bool)> handler) {
    impl_->events.onApplicationPause = std::move(handler);
}

// Advances one frame: component updates, late updates, then animations, so animations step from
// the state the components have just set. Sound runs on unscaled time and therefore keeps its pace
// when game time is slowed or stopped.
void ClientInterface::Update(float gameDelta, float unscaledDelta) {
    impl_->scene.Update();
    impl_->scene.LateUpdate();
    Engine::StepInterfaceAnimations(impl_->scene, gameDelta, unscaledDelta);
    // The juke box exists only if assets were supplied, while the sound manager below always does.
    if (impl_->jukeBox) impl_->jukeBox->Update();
    impl_->sounds->Step(unscaledDelta);
}

// Canvases are fitted to the new size before the input is processed, so that hit tests in this
// frame use the layout for this screen and not the previous one.
void ClientInterface::ProcessInput(const Engine::InputState& input, Engine::Vector2 screenSize) {
    impl_->events.screenSize = screenSize;
    for (Engine::SceneObject* root : impl_->events.roots)
        for (Engine::Canvas* c : root->GetComponentsInChildren<Engine::Canvas>(false))
            if (c->isRootCanvas()) Engine::FitCanvasToScreen(*c->gameObject(), screenSize);
    // Stored before processing, so handlers that read the shared input during Process see this
    // frame's values and not the last frame's.
    impl_->frameInput = input;
    impl_->events.Process(input);
}

bool ClientInterface::IsPointerOverUI() const { return impl_->events.IsPointerOverGameObject(); }

}  // namespace App

namespace App {

Engine::SceneObject* ClientInterface::Root() const { return impl_->uiMainRoot; }

// Casts against the same roots and screen size that input processing uses and returns the first
// hit, or null if nothing lies at that point. Before the first ProcessInput the size is still its
// initial value.
Engine::SceneObject* ClientInterface::HitAt(Engine::Vector2 at) const {
    const auto hits = Engine::RaycastAll(impl_->events.roots, at, impl_->events.screenSize);
    return hits.empty() ? nullptr : hits.front().object;
}

}  // namespace App
