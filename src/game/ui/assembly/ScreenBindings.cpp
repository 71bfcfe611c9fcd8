/*
 * Assembles the environments that the hub's screens read and sets them in the hub's service set,
 * with callbacks that lead back to the hub, the battle contexts and the audio controller. Bind
 * provides the shared environments first and then runs the per-area bindings. AttachHub comes
 * after Bind, because it hands the hub a reward port that Bind made. Unbind releases the per-area
 * bindings before the shared environments. Several callbacks hold the Impl or pointers to its
 * members, so Unbind must run before this object is destroyed. The hub is looked up at each
 * callback and may be absent.
 */
#include "game/ui/assembly/ScreenBindings.h"

#include "game/ui/assembly/BuildingBindings.h"
#include "game/ui/assembly/Provide.h"
#include "game/ui/assembly/HallBindings.h"
#include "game/ui/assembly/LibraryBindings.h"
#include "game/ui/assembly/PartyBindings.h"
#include "game/ui/assembly/GearBindings.h"
#include "game/ui/assembly/ShopBindings.h"
#include "game/ui/assembly/SocialBindings.h"
#include "game/ui/assembly/SideMenuBindings.h"
#include "game/ui/assembly/TooltipBindings.h"
#include "game/ui/assembly/TooltipData.h"
#include "game/ui/assembly/UnitBindings.h"
#include "game/ui/assembly/WorldMapBindings.h"
#include "game/ui/assembly/DungeonBindings.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/MetaContext.h"
#include "game/meta/AssetService.h"
#include "game/meta/LocalConfigService.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/UnitCardLinks.h"
#include "game/ui/party/boards/MemberState.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/ui/rewards/CardsValuCardFactory.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/rewards/HubRewardDisplays.h"
#include "game/ui/rewards/IconPoolFlyInContent.h"
#include "game/ui/rewards/TakeRewardShips.h"
#include "game/ui/lobby/ProgressMap.h"
#include "game/viewdata/FieldConfig.h"
#include "contexts/WorldContext.h"
#include "game/ui/rewards/UIBattleRewardHub.h"
#include "game/ui/story/StoryPlayer.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FrameLoop.h"

namespace UI::Assembly {

namespace {

// The reward folder's displays as the hub's reward port.
class HubRewardPort final : public UI::IRewardDisplays {
public:
    // Holds a reference only, so the displays must outlive the port; Impl declares the port after
    // them, which destroys it first.
    explicit HubRewardPort(UI::HubRewardDisplays& displays) : displays_(displays) {}
    UI::ModalUI* OpenCommonValuPopupUI(const std::vector<ZR::Res::AddValuResult>& results, const std::string& desc,
                                       const std::string& openerTag) override {
        return displays_.OpenCommonValuPopupUI(results, desc, openerTag);
    }
    UI::ModalUI* OpenCommonValuPopupUI(const std::string& title, const std::vector<ZR::Res::AddValuResult>& results,
                                       const std::string& desc, const std::string& openerTag) override {
        return displays_.OpenCommonValuPopupUI(title, results, desc, openerTag);
    }
    UI::ModalUI* OpenTutorialRewardPopupUI(const std::vector<ZR::Res::AddValuResult>& results, const std::string& desc,
                                           const std::string& openerTag) override {
        return displays_.OpenTutorialRewardPopupUI(results, desc, openerTag);
    }
    void AddValuCardToTransformFromGacha(Engine::SceneObject& content, const std::vector<ZR::Res::AddValuResult>& results) override {
        displays_.AddValuCardToTransformFromGacha(content, results);
    }
    void AddValuCardToTransformFromGacha(Engine::SceneObject& content, const std::vector<ZR::Res::AddValuResultByGacha>& results) override {
        displays_.AddValuCardToTransformFromGacha(content, results);
    }

private:
    UI::HubRewardDisplays& displays_;
};

}  // namespace

// Keeps what the environments point at, so that those pointers stay good from Bind to Unbind. The
// card factory, reward displays and port are made at the first Bind that has what they need and
// are kept across later ones.
struct ScreenBindings::Impl {
    Parts parts;
    const InterfaceAssembly::Env* env;
    UI::EventManager* bus;
    Engine::EventSystem* events;
    Engine::InputState* frameInput;
    // Must stay declared above rewardHub, whose initializer reads it: members are initialized in
    // declaration order.
    Engine::ServiceSet* services;
    // What the party boards (member states, region and synergy boards) open and make cards with.
    UI::Rewards::UIBattleRewardHub rewardHub{services};
    // The hub AttachHub gave the parts to, and its object to see whether it is still there.
    UIBattle* attachedHub = nullptr;
    // Watched weakly because the hub may be destroyed before Unbind; the raw pointer beside it is
    // used there only while this has not expired.
    std::weak_ptr<Engine::SceneObject> attachedHubObject;
    std::unique_ptr<UI::Rewards::CardsValuCardFactory> boardCards;
    // The hub's reward displays (the common reward popup) over the same cards, and the pooled
    // icons the idle-reward fly-ins carry.
    std::unique_ptr<UI::HubRewardDisplays> rewardDisplays;
    // Null until a Bind has had both assets and a world. The hub gets it as a raw pointer, so
    // Unbind takes it back.
    std::unique_ptr<HubRewardPort> rewardPort;
    UI::Rewards::IconPoolFlyInContent flyInContent;
    // What the hub's reward tooltips read of the account (the zone ahead's idle reward, a quest
    // point's rewards).
    std::unique_ptr<WorldTooltipData> tooltipData;

    explicit Impl(Parts p)
        : parts(p), env(p.env), bus(p.bus), events(p.events), frameInput(p.frameInput), services(p.services) {}

    // Shared by the party screen and the party management screen. The result is null when there is
    // no asset service, so a caller has to allow for a missing card.
    UI::Party::IPartyUnitCard* CreatePartyCard(Engine::SceneObject& parent, WorldEntity& unit) {
        return env->assets ? UI::Party::CreatePartyUnitCard(*env->assets, parent, unit) : nullptr;
    }

    // The publisher edition: set by the client, or the local configuration's flag as the meta
    // context's configuration service holds it when the hub opens.
    bool PublisherEdition() const {
        // The client's own setting wins: when it is true the local configuration is not consulted.
        // Otherwise a missing context, service or configuration counts as not being the publisher
        // edition.
        if (env->publisherEdition) return true;
        MetaContext* meta = env->contexts ? &env->contexts->meta() : nullptr;
        if (!meta || !meta->hasMetaLocalConfigService()) return false;
        const Meta::LocalConfigService* config = meta->LocalConfigService();
        return config && config->localConfig().feature.publish.vask;
    }

    // Fills each environment completely before providing it, since Provide moves it into the set
    // and later changes to the local would not reach the screens. The pointers fetched at the top
    // are captured as they are now, while the hub is found again at each call.
    void Bind() {
        // These getters run once per Bind, so the callbacks below keep this result; a helper or
        // service that is replaced later is seen only after another Bind.
        World::UnitHelperService* unitHelper = env->unitHelper ? env->unitHelper() : nullptr;
        World::IWorldInstService* worldInst = env->worldInst ? env->worldInst() : nullptr;
        const Engine::Clock* clock = env->loop ? &env->loop->GetClock() : nullptr;
        // Captures the service set and not the hub, because Bind may run before the hub is built
        // and the hub may go while a callback is still held.
        auto hub = [services = services]() -> UIBattle* { return services->Find<UIBattle>(); };
        BindTooltips({env, events, frameInput, services});

        UI::BattleScreens::ScreenEnv screens;
        screens.contexts = env->contexts;
        screens.world = env->world;
        screens.unitHelper = unitHelper;
        screens.random = env->random ? env->random() : nullptr;
        screens.time = env->time;
        screens.assets = env->assets;
        screens.clock = clock;
        screens.isTestBuild = env->isTestBuild;
        screens.publisherEdition = PublisherEdition();
        // The main story after a clear plays through the hub's story player; without one (the
        // hub could not be built) nothing is shown and the screen goes on at once.
        screens.playStories = [services = services](const std::vector<std::string>& storyIDs,
                                                    std::function<void()> done) {
            // Looked up when a story is due, so a player that appears after Bind is still found.
            UI::Story::StoryPlayer* player = UI::Story::StoryPlayer::Of(services);
            if (player == nullptr) {
                if (done) done();
                return;
            }
            // The player's bool result is ignored: done runs whichever value comes back, so the
            // waiting screen goes on in both cases.
            player->LoadAndPlayStories(storyIDs, [done = std::move(done)](bool) {
                if (done) done();
            });
        };
        // A victory's rewards (and every other grant the screens show) open the hub's common
        // reward popup.
        screens.openCommonValuPopup = [hub](const std::vector<ZR::Res::AddValuResult>& rewards, const std::string& desc,
                                            const std::string& openerTag) -> UI::ModalUI* {
            UIBattle* h = hub();
            // Null tells the screen that no popup was opened, so it must not wait for one to
            // close.
            return h ? h->OpenCommonValuPopupUI(rewards, desc, openerTag) : nullptr;
        };
        Provide(*services, std::move(screens));

        UI::Party::BoardsEnv boards;
        boards.world = env->world;
        boards.unitHelper = unitHelper;
        boards.assets = env->assets;
        boards.text = UI::TextEnv::Of(services).text;
        // Points into this Impl, as the cards pointer below does, so the environment is withdrawn
        // before the Impl goes.
        boards.hub = &rewardHub;
        // Made once and kept, because the reward displays hold a reference to this factory;
        // replacing it on a second Bind would leave them with a dead one.
        if (env->assets && !boardCards) boardCards = std::make_unique<UI::Rewards::CardsValuCardFactory>(*env->assets);
        boards.cards = boardCards.get();
        // The displays need a factory and a world. If either is missing at this Bind, nothing is
        // made, and a later Bind tries again because rewardDisplays is still null.
        if (boardCards && env->world && !rewardDisplays) {
            rewardDisplays = std::make_unique<UI::HubRewardDisplays>(rewardHub, *boardCards, *env->world, unitHelper);
            rewardPort = std::make_unique<HubRewardPort>(*rewardDisplays);
        }
        UI::RewardPopupEnv popup;
        popup.hub = &rewardHub;
        popup.bus = bus;
        popup.world = env->world;
        // The popup reads the input context, whereas the cards further down take the frame's
        // pointer input.
        popup.input = env->contexts ? &env->contexts->input() : nullptr;
        popup.text = UI::TextEnv::Of(services).text;
        popup.playSfx = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
        Provide(*services, std::move(popup));

        // The progress map's region artwork and flags come from the "ui" package.
        UI::ProgressMapEnv map;
        map.gameData = env->gameData ? env->gameData() : nullptr;
        map.world = env->contexts ? &env->contexts->world() : nullptr;
        // The asset service is read through env at each call. A missing service and a missing
        // prefab end the same way, with a null object, so the map has to cope with artwork that is
        // not there.
        map.instantiate = [this](const std::string& subPath, Engine::SceneObject& parent) -> Engine::SceneObject* {
            auto prefab = env->assets ? env->assets->LoadAssetPrefabUI(subPath) : std::nullopt;
            return prefab ? &prefab->CreateInst(parent, false) : nullptr;
        };
        Provide(*services, std::move(map));
        // Has to be set before the next line moves boards into the service set.
        boards.playSfx = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
        Provide(*services, std::move(boards));
        // This lookup and the edition flag below are set through free functions that take no
        // service set, so withdrawing environments does not remove them; Unbind clears both by
        // hand.
        UI::Party::SetBattleLookup([this](const std::string& name) { return env->contexts ? env->contexts->battle(name) : nullptr; });
        // The flag is worked out now and captured by value, so a configuration change while the
        // hub is open shows only after the next Bind.
        UI::Party::SetPublisherEdition([publisher = PublisherEdition()] { return publisher; });

        UI::CardEnv cards;
        cards.assets = env->assets;
        cards.world = env->contexts ? &env->contexts->world() : nullptr;
        cards.facade = env->world;
        cards.unitHelper = unitHelper;
        cards.inst = worldInst;
        cards.text = UI::TextEnv::Of(services).text;
        cards.gameData = env->gameData ? env->gameData() : nullptr;
        cards.queries = env->queries;
        cards.input = frameInput;
        cards.events = events;
        cards.clock = clock;
        cards.pushMenu = [hub](const std::string& subPath) -> Engine::SceneObject* {
            UIBattle* h = hub();
            return h ? h->PushMenu(subPath) : nullptr;
        };
        cards.openRequireUnlockToast = [hub](const std::string& unlockID, std::int32_t skipCount) {
            if (UIBattle* h = hub()) h->OpenRequireUnlockToastMessage(unlockID, skipCount);
        };
        // Contexts are checked at call time, so a card asking for a battle without them gets null
        // and no crash.
        cards.battle = [this](const std::string& name) { return env->contexts ? env->contexts->battle(name) : nullptr; };
        cards.battleManager = [this](const std::string& name) { return env->contexts ? env->contexts->battleManager(name) : nullptr; };
        cards.openManageParty = [](Engine::SceneObject& menu, const std::string& partyID) {
            // The menu object comes from pushMenu and may carry another screen; without a
            // ManageParty component the call does nothing.
            if (auto* manage = menu.GetComponent<UI::Party::ManageParty>()) manage->Open(partyID);
        };
        Provide(*services, std::move(cards));

        auto playSound = [](const std::string& soundID) { Controllers::AudioController::PlaySFX(soundID); };
        auto toast = [hub](const std::string& textID) {
            if (UIBattle* h = hub()) h->OpenToastMessage(textID);
        };
        // Provides a factory and not a finished environment: the lambda runs each time a screen
        // asks, so game data and screen size are those of that moment. The unit helper and clock
        // are still the ones captured at Bind.
        Provide(*services, UI::Party::PartyEnvSource{[this, unitHelper, playSound, toast, clock] {
            UI::Party::PartyEnv p;
            p.contexts = env->contexts;
            p.world = env->world;
            p.unitHelper = unitHelper;
            p.time = env->time;
            p.bus = bus;
            p.gameData = env->gameData ? env->gameData() : nullptr;
            p.playSound = playSound;
            // Passes the battle's name along with the sound, unlike playSound, which plays without
            // naming a battle.
            p.playBattleSound = [](const std::string& battleName, const std::string& soundID) {
                Controllers::AudioController::PlaySFX(battleName, soundID);
            };
            p.toast = toast;
            p.createCard = [this](Engine::SceneObject& parent, WorldEntity& unit) { return CreatePartyCard(parent, unit); };
            p.screenSize = events->screenSize;
            // Left unset when the client has no frame loop, so a reader must test the function
            // before calling it.
            if (clock) p.unscaledDeltaTime = [clock] { return clock->UnscaledDeltaTime(); };
            return p;
        }});
        // A factory like the one above, for the management screen. It captures the Impl for
        // contexts, assets and events, so a source kept after Unbind must not be called once the
        // Impl is gone.
        Provide(*services, UI::Party::ManagePartyEnvSource{[this, unitHelper, worldInst, playSound, toast, hub] {
            UI::Party::ManagePartyEnv m;
            m.contexts = env->contexts;
            m.world = env->world;
            m.worldInst = worldInst;
            m.unitHelper = unitHelper;
            m.playSound = playSound;
            m.toast = toast;
            m.messagePopup = [hub](const std::string& textID) {
                // A notice with just an OK button: no callback is passed, so the screen does not
                // learn when the player dismisses it.
                if (UIBattle* h = hub()) h->OpenMsgPopup(textID, UI::MsgPopup::ButtonFlag::OK, nullptr, "");
            };
            m.pushModal = [hub](const std::string& path) -> Engine::SceneObject* {
                UIBattle* h = hub();
                return h ? h->PushModal(path) : nullptr;
            };
            m.openLoadingWindow = [hub](const std::string& id) {
                // The id passed here must be passed again to closeLoadingWindow, since the hub
                // closes windows by that id.
                if (UIBattle* h = hub()) h->OpenLoadingWindow(id, false);
            };
            m.closeLoadingWindow = [hub](const std::string& id) {
                if (UIBattle* h = hub()) h->CloseLoadingWindow(id);
            };
            m.restartIdleBattle = [this] {
                // A restart is requested by creating an entity in the idle battle's manager
                // context that carries the restart component with PartyChange as its reason.
                // Nothing is restarted in this call itself, and without contexts or that manager
                // the request is dropped.
                if (BattleManagerContext* idle = env->contexts ? env->contexts->battleManager("IdleBattle") : nullptr)
                    idle->CreateEntity()->ReplaceBtlMgrProxyRestart({BtlMgr::Proxy::RestartReason::ReasonT::PartyChange, 0});
            };
            m.createCard = [this](Engine::SceneObject& parent, WorldEntity& unit) { return CreatePartyCard(parent, unit); };
            m.createSynergyEffect = [this](Engine::SceneObject& parent) -> Engine::SceneObject* {
                // The prefab is asked for at each call and each success makes a new instance under
                // the given parent. Null means no effect, which the screen must accept.
                auto prefab = env->assets ? env->assets->LoadAssetPrefabUI("Common/Synergy_FX") : std::nullopt;
                if (!prefab) return nullptr;
                Engine::SceneObject& fx = prefab->CreateInst(parent, false);
                // Handed over inactive, so the effect does not show until its holder activates it.
                fx.SetActive(false);
                return &fx;
            };
            m.screenSize = events->screenSize;
            return m;
        }});
        // These run after the shared environments are in place. Provide sets a whole environment,
        // so a binding that copied one, changed a port and provided it again would lose that
        // change if the shared one were provided afterwards.
        BindPartyScreens(parts);
        BindShopScreens(parts);
        BindSocialScreens(parts);
        BindUnitScreens(parts);
        BindWorldMapScreens(parts);
        BindDungeonScreens(parts);
        BindSideMenuScreens(parts);
        BindHallScreens(parts);
        BindGearScreens(parts);
        BindLibraryScreens(parts);
        // The village's building screens.
        BindBuildingScreens(parts);
    }

    // The hub is built: its reward port, and the services of the idle-reward fly-in layer its
    // start-up found.
    void AttachHub(UIBattle& hub) {
        // The raw pointer is for use and the weak handle for the test of life. A hub without a
        // scene object leaves the handle empty, which Unbind treats as a hub already gone.
        attachedHub = &hub;
        attachedHubObject = hub.gameObject() ? hub.gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
        // May be null when Bind lacked assets or a world; the hub then has no reward displays.
        hub.SetRewardDisplays(rewardPort.get());
        if (UI::ITooltipManager* tooltips = hub.GetTooltipManager()) {
            // Owned here while the tooltip manager gets a raw pointer, so the manager must let go
            // before this is reset.
            tooltipData = std::make_unique<WorldTooltipData>(env->world, env->texts);
            tooltips->SetData(tooltipData.get());
        }
        // The cast gives null both when the hub has no fly-in layer and when the layer is of
        // another type; either way its setup is skipped.
        auto* flyIn = dynamic_cast<UI::EffectLayer::TakeIdleRewardCtrl*>(hub.GetIdleRewardFlyIn());
        if (flyIn) {
            UI::EffectLayer::FlyInEnv fly;
            fly.bus = bus;
            // Both fly-ins share this one content object, a member of the Impl, so their icons
            // come from the same source.
            fly.content = &flyInContent;
            fly.gameData = env->gameData ? env->gameData() : nullptr;
            flyIn->Setup(fly, Battle::TakeIdleRewardEffectConfig::Get(env->assets));
        }
        // The mission and quest reward fly-ins, on the same effect layer.
        Engine::SceneObject* hubObject = hub.gameObject();
        // Searched for under the hub's object, so this fly-in is set up independently of the
        // idle-reward one; either may be missing without affecting the other.
        if (auto* mission = hubObject ? hubObject->GetComponentInChildren<UI::EffectLayer::TakeMissionQuestRewardCrtl>(true) : nullptr) {
            UI::EffectLayer::FlyInEnv fly;
            fly.bus = bus;
            fly.content = &flyInContent;
            fly.gameData = env->gameData ? env->gameData() : nullptr;
            mission->Setup(fly, Battle::TakeMissionQuestRewardEffectConfig::Get(env->assets));
        }
    }

    // Undoes Bind and AttachHub. The per-area bindings go first, while the shared environments are
    // still filled, because an unbind may read the service set to put an earlier port back.
    void Unbind() {
        UnbindBuildingScreens(*services);
        UnbindDungeonScreens(*services);
        UnbindWorldMapScreens(*services);
        UnbindHallScreens(*services);
        UnbindLibraryScreens(*services);
        UnbindGearScreens(*services);
        UnbindUnitScreens(*services);
        UnbindPartyScreens(*services);
        UnbindShopScreens(*services);
        UnbindSocialScreens(*services);
        UnbindSideMenuScreens(*services);
        UnbindTooltips(*services);
        // Withdraw sets an empty environment in place of the old one, which drops the captured
        // pointers. A screen that still looks it up finds an entry whose callbacks are unset.
        Withdraw<UI::Party::PartyEnvSource>(*services);
        Withdraw<UI::Party::ManagePartyEnvSource>(*services);
        Withdraw<UI::CardEnv>(*services);
        Withdraw<UI::BattleScreens::ScreenEnv>(*services);
        Withdraw<UI::Party::BoardsEnv>(*services);
        Withdraw<UI::RewardPopupEnv>(*services);
        Withdraw<UI::ProgressMapEnv>(*services);
        // The hub the parts were attached to, while it is still there (it may be on its way out).
        UIBattle* h = attachedHubObject.expired() ? nullptr : attachedHub;
        // Forgotten before the hub is touched, so a second Unbind finds an expired handle and
        // leaves the hub alone.
        attachedHub = nullptr;
        attachedHubObject.reset();
        // Taken back only if the hub still uses this port; displays set by someone else since then
        // stay in place.
        if (h && h->GetRewardDisplays() == rewardPort.get()) h->SetRewardDisplays(nullptr);
        // The same test for the tooltip data: only our own pointer is cleared.
        if (h && h->GetTooltipManager() && h->GetTooltipManager()->Data() == tooltipData.get())
            h->GetTooltipManager()->SetData(nullptr);
        // Freed only now that a live manager no longer points at it.
        tooltipData.reset();
        // The battle lookup captured this Impl, so leaving it set would let a later call reach a
        // destroyed object.
        UI::Party::SetBattleLookup(nullptr);
        UI::Party::SetPublisherEdition(nullptr);
    }
};

// Looks the hub up at each call and does not keep it, so the result is null before the hub is
// registered and must be tested every time.
UIBattle* ScreenBindings::Parts::Hub() const { return services ? services->Find<UIBattle>() : nullptr; }

ScreenBindings::ScreenBindings(Parts parts) : impl_(std::make_unique<Impl>(parts)) {}
// Defined here because destroying the unique_ptr needs the complete Impl. It does not call Unbind,
// so the owner has to do that first.
ScreenBindings::~ScreenBindings() = default;
void ScreenBindings::Bind() { impl_->Bind(); }
void ScreenBindings::Unbind() { impl_->Unbind(); }
void ScreenBindings::AttachHub(UIBattle& hub) { impl_->AttachHub(hub); }

}  // namespace UI::Assembly
