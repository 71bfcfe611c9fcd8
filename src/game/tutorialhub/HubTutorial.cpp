/*
 * Builds the tutorial layer on top of the hub's canvas and connects chapters, step guides and the
 * account level-up watcher to the rest of the game. The constructor creates the scene objects
 * first, then gives each component its environment, with the chapter starter last because its
 * callbacks reach the others. Running chapters ask the toolkit about battles, windows and assets,
 * and it answers from the one environment kept in Impl, with a null, false, zero or empty result
 * for most missing services. The destructor goes the other way: it withdraws the back-key and
 * service registrations before it destroys the layer.
 */
#include "game/tutorialhub/HubTutorial.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/battle/LogicService.h"
#include "game/root/Contexts.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/base/Log.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/meta/TimeService.h"
#include "game/protocol/FuncRes.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/GuideHost.h"
#include "game/tutorial/LobbyGuides.h"
#include "game/tutorial/guides/Guides.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialSection.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/account/AccountLevelUpDetector.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/lobby/EnterButtonGuide.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/views/camera/BattleFieldCameraBase.h"
#include "game/views/field/BattleCameraPort.h"
#include "game/views/field/BattleRoot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Services.h"
#include "platform/engine/UIControls.h"

namespace ZR::Tutorial {

namespace {

// Loading, creating chapters and unloading all use this one bundle name, so a change here moves
// all three together.
constexpr const char* kPackage = "tutorial";
constexpr const char* kMainBattle = "MainBattle";

// The environment is held by reference, so the toolkit must not outlive the Impl that holds both.
// Services given as callbacks are asked on each call and not cached, so a change of game data or
// story player is seen at once.
class HubToolkit final : public ITutorialToolkit {
public:
    explicit HubToolkit(const HubTutorial::Env& env) : env_(env) {}
    // This is filled in by the HubTutorial constructor and stays null if that returns early for
    // want of a hub or canvas.
    Engine::SceneObject* loadingWindow = nullptr;

    Engine::SceneObject* GetTutorialHostLoadingWindow() override { return loadingWindow; }
    Engine::SceneObject* GetUIRoot() override { return env_.uiRoot; }
    BattleManagerContext* GetBattleManagerContext(const std::string& battleName) override {
        return env_.contexts ? env_.contexts->battleManager(battleName) : nullptr;
    }
    BattleContext* GetBattleContext(const std::string& battleName) override {
        return env_.contexts ? env_.contexts->battle(battleName) : nullptr;
    }
    Views::Field::BattleRoot* GetBattleRoot() override { return Views::Field::BattleRoot::Current(); }
    World::WorldFacade* GetWorldContext() override { return env_.world; }
    MetaContext* GetMetaContext() override { return env_.contexts ? &env_.contexts->meta() : nullptr; }
    const GameData::JsonObject::IGameData* GetGameDataService() override {
        return env_.gameData ? env_.gameData() : nullptr;
    }
    World::IWorldInstService* GetWorldInstService() override {
        // The component is checked before it is read, since the world may exist before its
        // instance service has been set.
        if (!env_.contexts || !env_.contexts->world().hasWorldWorldInstService()) return nullptr;
        return env_.contexts->world().worldWorldInstService().instance;
    }
    Meta::ITimeService* GetTimeService() override { return env_.time; }
    UI::IStoryPlayer* GetStoryPlayer() override {
        // The shared story player is used only when no callback was given. A callback that returns
        // null is taken at its word.
        return env_.storyPlayer ? env_.storyPlayer() : UI::GameInst::StoryPlayer;
    }
    IEventBus& GetEventBus() override { return bus_; }
    UI::UIBattle* GetBattleSceneUI() override { return env_.hub; }
    UI::IMainTabBar* GetMainTabToggleBar() override { return env_.hub ? env_.hub->GetMainTabToggleBar() : nullptr; }
    // Without a clock no time passes, so anything that adds up these deltas stands still.
    float GetUnscaledDeltaTime() override { return env_.clock ? env_.clock->UnscaledDeltaTime() : 0.0f; }
    bool PrimaryPointerWentDown() override { return env_.events && env_.events->PrimaryPointerWentDown(); }
    void SendTutorialLog(const std::string& tutorialID, std::int32_t sectionIndex) override {
        // A callback given in the environment replaces the normal game log entry and does not add
        // to it.
        if (env_.sendLog) return env_.sendLog(tutorialID, sectionIndex);
        ZR::GameLog::GameLog::Log(ZR::GameLog::LogData::common_tutorial(tutorialID, 0, sectionIndex), false);
    }
    bool IsProgressMapGoingToNextZone() override {
        UI::MainLobby::ProgressMapManager* map = env_.hub ? env_.hub->GetProgressMapManager() : nullptr;
        return map && map->IsAutoGoToNext();
    }
    bool NotInterruptedByUI() override { return env_.hub && env_.hub->NotInterruptedByUI(); }
    // A missing callback counts as nothing pending, so the chapters can go on. The hub test above
    // leans the other way and reports an interruption when there is no hub.
    bool NotPendingNetwork() override { return !(env_.pendingNetwork && env_.pendingNetwork()); }
    bool IsFieldBattleScreenVisible() override {
        return env_.hub && env_.hub->IsWindowOfTypeVisible<UI::Field::FieldBattleUI>();
    }
    bool IsZoneEnterPopupVisible() override { return env_.hub && env_.hub->IsWindowOfTypeVisible<UI::ZoneEnterPopup>(); }
    bool IsMainBattleInCombat() override {
        BattleManagerContext* m = env_.contexts ? env_.contexts->battleManager(kMainBattle) : nullptr;
        BattleManagerEntity* state = m ? m->btlMgrStateEntity() : nullptr;
        // The battle manager and its state entity may both be missing before a battle is set up,
        // and either case reads as not in combat.
        return state && state->isBtlMgrStateCombat();
    }
    bool MainBattleBenchHoldsUnit() override {
        BattleContext* b = env_.contexts ? env_.contexts->battle(kMainBattle) : nullptr;
        if (!b || !b->hasBattleLogicService() || !b->battleLogicService().instance) return false;
        BattleEntity* bench = b->battleLogicService().instance->GetOutFieldUnitsEntity(GameEnums::TeamType::User);
        if (!bench || !bench->hasBattleDeckOutFieldUnits()) return false;
        // Slots with a negative id are empty, and 0 is a valid unit. For example, {-1, -1, 7}
        // gives true and {-1, -1} gives false.
        for (std::int32_t id : bench->battleDeckOutFieldUnits().WorldEids)
            if (id >= 0) return true;
        return false;
    }
    std::string GetCurrentBattleName() override {
        Views::Field::BattleRoot* root = GetBattleRoot();
        return root ? root->GetActiveBattleName() : std::string();
    }
    // The two outputs are written only on success, so a caller must check the result before it
    // uses them.
    bool ProjectBattleUnit(const std::string& battleName, std::int32_t battleEid, Engine::Vector3& screenPoint,
                           Engine::Vector2& screenSize) override {
        Views::Field::BattleRoot* root = GetBattleRoot();
        // The camera taken below belongs to the active battle. A unit of another battle would be
        // projected through the wrong camera, so a different name is refused.
        if (!root || root->GetActiveBattleName() != battleName) return false;
        // The root holds its cameras through ports (a camera component itself in tests).
        Views::Field::IBattleCamera* active = root->GetActiveBattleFieldCameraBase();
        // The active camera may be the component itself or a port around it. The direct cast is
        // tried first, and the port, if there is one, then supplies its inner camera. If neither
        // fits, the camera stays null and the projection fails.
        auto* base = dynamic_cast<Views::Camera::BattleFieldCameraBase*>(active);
        if (auto* port = dynamic_cast<Views::Field::BattleCameraPort*>(active)) base = &port->camera();
        const Engine::Camera* camera = base ? base->camera() : nullptr;
        BattleContext* battle = env_.contexts ? env_.contexts->battle(battleName) : nullptr;
        BattleEntity* lookupE = battle ? battle->battleObjectLookupServiceEntity() : nullptr;
        EntityObjectLookup* lookup = lookupE ? lookupE->battleObjectLookupService().Instance : nullptr;
        // The battle entity has no position of its own here: its id is turned into a scene object
        // through the battle's lookup service, and the position of that object is projected.
        Engine::SceneObject* view = lookup ? lookup->GetGameObject(battleEid) : nullptr;
        if (!camera || !view) return false;
        screenPoint = camera->WorldToScreenPoint(view->position());
        // The size comes from the same camera as the point, so the caller can relate the two
        // without asking for the screen separately.
        screenSize = {camera->screenWidth, camera->screenHeight};
        return true;
    }
    void OpenLoadingWindow(const std::string& openerID) override {
        if (env_.hub) env_.hub->OpenLoadingWindow(openerID, false);
    }
    void CloseLoadingWindow(const std::string& openerID) override {
        if (env_.hub) env_.hub->CloseLoadingWindow(openerID);
    }
    void OpenErrorPopup(const std::string& message) override {
        // The warning is logged before the popup is tried, so the message is kept even when there
        // is no hub to show it.
        ZR::Log::Warning("tutorial: " + message);
        Engine::SceneObject* popup =
            env_.hub ? env_.hub->OpenMsgPopup("", message, 1, nullptr, "UI_MESSAGE_POPUP") : nullptr;
        // Only a weak reference is kept, so this does not prolong the popup's life. A failed
        // opening clears it, and an older popup is then no longer reported.
        errorPopup_ = popup ? popup->Weak() : std::weak_ptr<Engine::SceneObject>();
    }
    // The error popup last opened, while it lives.
    Engine::SceneObject* ErrorPopup() const { return errorPopup_.lock().get(); }
    void OpenRewardPopup(const std::vector<ZR::Res::AddValuResult>& added, std::function<void()> closed) override {
        UI::ModalUI* popup = env_.hub ? env_.hub->OpenCommonValuPopupUI(added, "", "") : nullptr;
        if (!popup) {
            // When no popup opens, the callback runs straight away. Otherwise a chapter that waits
            // for the reward to be closed would wait forever.
            if (closed) closed();
            return;
        }
        popup->OnClose.AddListener([closed] {
            if (closed) closed();
        });
    }
    void LoadTutorialPackage(std::function<void(bool)> done) override {
        // Without an asset service the answer comes before this call returns. With one it comes
        // from the load callback, so callers must be ready for both timings.
        if (!env_.assets) {
            done(false);
            return;
        }
        env_.assets->StartLoadAssetBundle(kPackage, [done] { done(true); });
    }
    Engine::SceneObject* CreateChapterInstance(const std::string& templatePath, Engine::SceneObject& parent) override {
        if (!env_.assets) return nullptr;
        const auto prefab = env_.assets->LoadAssetPrefab(kPackage, templatePath);
        // The new instance belongs to the parent, and the caller gets a plain pointer. Null covers
        // both a missing asset service and a template that gave no prefab.
        return prefab ? &prefab->CreateInst(parent, false) : nullptr;
    }
    void UnloadTutorialPackage() override {
        if (env_.assets) env_.assets->UnloadAssetBundleSync(kPackage, true);
    }

private:
    // This refers to the environment stored in Impl, not to the constructor's argument.
    const HubTutorial::Env& env_;
    std::weak_ptr<Engine::SceneObject> errorPopup_;
    // The event bus lives as long as the toolkit, so listeners are not lost when one chapter ends
    // and another begins.
    EventBus bus_;
};

// The hub and its progress map as targets of the level-up watcher: no window, loading window or
// story over the hub, and the map neither moving on by itself nor animating. The map is asked
// through the hub, since the lobby that holds it is made after the watcher.
struct HubTarget final : UI::IAccountLevelUpCheckable {
    UI::UIBattle* hub = nullptr;
    bool IsPossibleAccountLevelUp() override {
        // An unset hub holds the popup back, as there would be nothing to open it on.
        if (!hub || !hub->IsPossibleAccountLevelUp()) return false;
        UI::MainLobby::ProgressMapManager* map = hub->GetProgressMapManager();
        // A hub without a map does not block, because then there is no map movement to wait for.
        return !map || map->IsPossibleAccountLevelUp();
    }
};

// A stretched interface object below `parent`.
Engine::SceneObject& StretchedChild(Engine::SceneObject& parent, const char* name) {
    // The parent owns the new object, and the returned reference is good for as long as the parent
    // keeps it. Later children are added after earlier ones, which the constructor relies on for
    // its layering.
    Engine::SceneObject& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
    o.AddComponent<Engine::RectTransform>().Stretch();
    return o;
}

// The skip button of test builds, at the left edge of the skip panel half way up (the screens keep
// their controls along the top and the bottom), which the host shows while a chapter runs: it
// switches the tutorial off and restarts the game. Other builds have no such button.
void AddSkipButton(Engine::SceneObject& panel) {
    Engine::SceneObject& button = panel.AddChild(std::make_unique<Engine::SceneObject>("TutorialSkipButton"));
    auto& rect = button.AddComponent<Engine::RectTransform>();
    // Anchors and pivot share the middle of the left edge, so the position counts from that point.
    // With an offset of 12 and a width of 170 the button spans 12 to 182 across. With -40 and a
    // height of 40 it spans -60 to -20 from the middle.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0.5f};
    rect.anchoredPosition = {12, -40};
    rect.sizeDelta = {170, 40};
    button.AddComponent<Engine::Image>().color = {0.1f, 0.1f, 0.1f, 0.8f};
    button.AddComponent<Engine::Button>();
    button.AddComponent<TutorialSkipEventHandler>();
    Engine::SceneObject& label = StretchedChild(button, "Text");
    auto& text = label.AddComponent<Engine::Text>();
    text.text = "Skip tutorial";
    text.fontSize = 18;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.color = {1, 1, 1, 1};
}

}  // namespace

struct HubTutorial::Impl {
    // The toolkit is bound to the member, which must be declared before it, and not to the
    // moved-from argument. Impl sits behind a unique pointer and so keeps its address, even though
    // the toolkit holds a reference into it.
    explicit Impl(Env e) : env(std::move(e)), toolkit(env) {}
    Env env;
    HubToolkit toolkit;
    Engine::SceneObject* root = nullptr;  // the tutorial's objects below the hub's object
    // These pointers do not own anything: the components belong to the scene objects under the
    // root. They stay null when the constructor returns early, so the destructor tests them first.
    TutorialHostStarter* starter = nullptr;
    M1TutorialHost* host = nullptr;
    UI::AccountLevelUpDetector* levelUps = nullptr;
    ZR::Guide::GuideHost* guides = nullptr;
    HubTarget hubTarget;
    // Set when a back-button blocker is first registered through the starter's environment. Until
    // then the host exists but is not handed out.
    bool started = false;
};

HubTutorial::HubTutorial(Env env) : impl_(std::make_unique<Impl>(std::move(env))) {
    Impl& m = *impl_;
    // This comes before the early returns, so the template types are registered even when there is
    // no hub to build the layer on.
    RegisterTutorialTemplateTypes();
    if (!m.env.hub || !m.env.uiRoot) return;
    // On top of the hub's canvas: drawn over every screen, and the first that touches reach.
    Engine::SceneObject* canvas = FindByPath(m.env.uiRoot, "BattleSceneUI");
    // Without the canvas nothing below is created, and Host and Layer then return null. Past this
    // point the hub, the interface root and the canvas are known to exist, which is why later code
    // uses the hub without testing it.
    if (!canvas) return;
    m.root = &StretchedChild(*canvas, "Tutorial");
    Engine::SceneObject& hostObject = StretchedChild(*m.root, "TutorialHost");
    m.host = &hostObject.AddComponent<M1TutorialHost>();
    // The references hold names, not objects, and the two children are created a few lines further
    // down. The names given there must match these exactly.
    m.host->TutorialChapterBoard = Engine::ObjectRef{"TutorialChapterBoard", true};
    m.host->TutorialSkipButtonPanel = Engine::ObjectRef{"TutorialSkipButtonPanel", true};
    StretchedChild(hostObject, "TutorialChapterBoard");
    Engine::SceneObject& skipPanel = StretchedChild(hostObject, "TutorialSkipButtonPanel");
    skipPanel.SetActive(false);
    if (m.env.testBuild) AddSkipButton(skipPanel);
    m.toolkit.loadingWindow = &StretchedChild(*m.root, "TutorialHostLoadingWindow");
    m.toolkit.loadingWindow->SetActive(false);
    Engine::SceneObject& starterObject = m.root->AddChild(std::make_unique<Engine::SceneObject>("TutorialHostStarter"));
    m.starter = &starterObject.AddComponent<TutorialHostStarter>();
    // The path goes up to the shared parent and down to a sibling. The starter and the host must
    // therefore stay direct children of the same root.
    m.starter->TutorialHost = Engine::ObjectRef{"../TutorialHost", true};
    m.starter->TutorialHostLoadingWindow = Engine::ObjectRef{"../TutorialHostLoadingWindow", true};
    Engine::SceneObject& pumpObject = m.root->AddChild(std::make_unique<Engine::SceneObject>("TutorialHostPump"));
    auto& pump = pumpObject.AddComponent<TutorialHostPump>();
    pump.TutorialHost = Engine::ObjectRef{"../TutorialHost", true};
    // The guide host is created further down, so this reference points at a name that does not
    // exist yet when it is set.
    pump.GuideHost = Engine::ObjectRef{"../GuideHost", true};

    // The account level-up watcher, which the tutorial host holds back while a chapter runs.
    Engine::SceneObject& watcherObject = m.root->AddChild(std::make_unique<Engine::SceneObject>("AccountLevelUpDetector"));
    m.levelUps = &watcherObject.AddComponent<UI::AccountLevelUpDetector>();
    // The target needs its hub before SetUp receives it below, because without one it refuses each
    // level-up check.
    m.hubTarget.hub = m.env.hub;
    UI::AccountLevelUpDetector::Env we;
    we.world = m.env.world;
    we.isPendingNetwork = m.env.pendingNetwork;
    we.openLoadingWindow = [hub = m.env.hub](const std::string& id) { hub->OpenLoadingWindow(id, false); };
    we.closeLoadingWindow = [hub = m.env.hub](const std::string& id) { hub->CloseLoadingWindow(id); };
    we.openPopup = [hub = m.env.hub](std::int32_t oldLevel, std::int32_t newLevel, const std::vector<ZR::Res::AddValuResult>& results) {
        // Over the modals already open, which stay.
        Engine::SceneObject* modal = hub->PushModal(UI::AccountLevelUpPopup::kTemplatePath);
        if (auto* popup = modal ? modal->GetComponent<UI::AccountLevelUpPopup>() : nullptr) popup->Init(oldLevel, newLevel, results);
    };
    // The target is a pointer into Impl, so the watcher must go first. The destructor takes care
    // of that by destroying the layer before Impl is released.
    m.levelUps->SetUp(std::move(we), &m.hubTarget, nullptr);

    // The step-guide host, over the chapters: each step's control comes from the interface pool.
    Engine::SceneObject& guideObject = StretchedChild(*m.root, "GuideHost");
    m.guides = &guideObject.AddComponent<ZR::Guide::GuideHost>();
    m.guides->GuideControlPanel = Engine::ObjectRef{"GuideControlPanel", true};
    StretchedChild(guideObject, "GuideControlPanel");
    ZR::Guide::RegisterHostGuides();
    ZR::Guide::GuideEnv ge;
    ge.world = m.env.world;
    ge.hub = m.env.hub;
    ge.contexts = m.env.contexts;
    // The guides' paths begin below the hub's own object ("MainBase/...", "MenuWinBase/...").
    ge.uiRoot = canvas;
    ge.takeControl = [](Engine::SceneObject& parent) -> Engine::SceneObject* {
        // The control is taken from the pool and placed under the given parent. Null means the
        // pool had none to give.
        UI::Asset::ObjectFromSPA* o = UI::Asset::SPAPool::GetUI(ZR::Guide::GuideControl::kTemplatePath, &parent);
        return o ? o->gameObject() : nullptr;
    };
    ge.returnControl = [](Engine::SceneObject& control) {
        // Only objects that carry the pool's component go back. Anything else is left alone.
        if (auto* o = control.GetComponent<UI::Asset::ObjectFromSPA>()) UI::Asset::SPAPool::Return(o);
    };
    // The guides learn here whether a chapter has started. The lobby's enter-button guide below
    // gets the same test from the same host.
    ge.tutorialStarted = [host = m.host] { return host->IsStartedTutorialPlayerExist(); };
    ge.progressMapBusy = [hub = m.env.hub] {
        UI::MainLobby::ProgressMapManager* map = hub->GetProgressMapManager();
        // The map counts as busy while it moves on by itself or plays an animation. A lobby that
        // has not been made yet has no map and so is not busy.
        return map && (map->IsAutoGoToNext() || map->IsPlayingAnimation());
    };
    ge.text = [services = m.env.hub ? Engine::ServicesOf(*m.env.hub) : nullptr](const std::string& id) {
        const Meta::TextService* texts = UI::TextEnv::Of(services).text;
        // Without a text service the id itself is shown, so a missing text is visible on screen
        // and not an empty box. The service is looked up on each call, while the service set was
        // captured once.
        return texts ? texts->Get(id) : id;
    };
    m.guides->SetEnv(std::move(ge));
    // The watcher also asks the guide host, so a level-up popup has a say from both the hub and
    // the running guides before it opens.
    m.levelUps->RegistDetectTarget(m.guides);
    if (m.env.backKeys) m.env.backKeys->AddBackButtonBlockableObject(m.guides);

    // The newbie package window, opened once at the first calm moment after its offer starts.
    WorldEntity* worldListener = m.env.contexts ? m.env.contexts->world().worldListenerUIEntity() : nullptr;
    Engine::SceneObject& openerObject = m.root->AddChild(std::make_unique<Engine::SceneObject>("NewbieEventWindowOpener"));
    auto& opener = openerObject.AddComponent<ZR::Guide::NewbieEventWindowOpener>();
    opener.ShopCrmID = "NewbiePack";
    // The values are matched by position, and the host, guides and watcher must have been created
    // by now. Moving this block up would hand over null pointers.
    opener.SetEnv({m.env.world, m.env.hub, worldListener, m.host, m.guides, m.levelUps});
    // The lobby's enter-button guide, made with the lobby after this, hides its hand while a
    // chapter runs.
    if (Engine::ServiceSet* services = Engine::ServicesOf(*m.env.hub))
        services->Set(UI::MainLobby::EnterButtonGuideEnv{
            m.env.world, worldListener, [host = m.host] { return host->IsStartedTutorialPlayerExist(); }});

    TutorialEnv te;
    te.toolkit = &m.toolkit;
    te.gameData = m.env.gameData;
    // Without a callback each setting reads as 0, and the writer below drops the value, so the
    // tutorial can run without stored settings.
    te.settingInt = [s = m.env.settingInt](const std::string& k) { return s ? s(k) : 0; };
    te.setSettingInt = [s = m.env.setSettingInt](const std::string& k, std::int32_t v) {
        if (s) s(k, v);
    };
    te.rebootGame = [hub = m.env.hub] { hub->RebootGame(); };
    te.startIdleBattle = m.env.startIdleBattle;
    te.registerLevelUpTarget = [levelUps = m.levelUps](UI::IAccountLevelUpCheckable* t) { levelUps->RegistDetectTarget(t); };
    // This captures the HubTutorial itself, so the object must stay in place while the starter
    // lives. The mark is set even without a back-key service, since Host depends on it and not on
    // the registration.
    te.addBackButtonBlocker = [this](UI::IBackButtonBlockableObject* b) {
        if (impl_->env.backKeys) impl_->env.backKeys->AddBackButtonBlockableObject(b);
        impl_->started = true;
    };
    te.testBuild = m.env.testBuild;
    // The environment is handed over last, when each object its callbacks reach has been made.
    m.starter->SetEnv(std::move(te));
}

HubTutorial::~HubTutorial() {
    Impl& m = *impl_;
    // The host is registered only through the starter's callback, so it is withdrawn only if that
    // ran. The guide host was registered in the constructor and is withdrawn whenever it exists.
    // Both must happen before the objects are destroyed, or the back-key service would keep
    // dangling pointers.
    if (m.started && m.env.backKeys) m.env.backKeys->RemoveBackButtonBlockableObject(m.host);
    if (m.guides && m.env.backKeys) m.env.backKeys->RemoveBackButtonBlockableObject(m.guides);
    // The host goes with the objects below.
    if (m.root && m.env.hub)
        if (Engine::ServiceSet* services = Engine::ServicesOf(*m.env.hub))
            services->Clear<UI::MainLobby::EnterButtonGuideEnv>();
    // The objects go with the hub's; a chapter that runs puts its lifted controls back first.
    if (m.root && m.root->parent()) m.root->parent()->DestroyChild(*m.root);
}

// Callers get null until the tutorial has started, even though the host component was made in the
// constructor.
M1TutorialHost* HubTutorial::Host() const { return impl_->started ? impl_->host : nullptr; }

// The toolkit is usable even when no layer was built, and then answers from whatever the
// environment supplies.
ITutorialToolkit& HubTutorial::Toolkit() { return impl_->toolkit; }

Engine::SceneObject* HubTutorial::Layer() const { return impl_->root; }

Engine::SceneObject* HubTutorial::ErrorPopup() const { return impl_->toolkit.ErrorPopup(); }

}  // namespace ZR::Tutorial
