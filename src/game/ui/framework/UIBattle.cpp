/*
 * Builds the battle scene's UI hub from one prefab and then runs its menus, modals, loading
 * windows, toasts, popups, tooltips and logout. Start has to run first, since it fills the part
 * pointers that the rest works on. The two stacks have no list of their own: the child order under
 * _menuWinBase and _modalWinBase is the stack, with the last child on top. Pushing and popping
 * change that order at once, while a pop also sets _isStackChanged, which LateUpdate turns into
 * broadcasts before it destroys the screens closed in that frame. World and battle-manager events
 * reach the hub through a Listeners object that the destructor detaches.
 */
#include "game/ui/framework/UIBattle.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/meta/TimeService.h"
#include "game/protocol/FuncRes.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/GlobalTouchPort.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIManager.h"
#include "game/views/camera/CameraServices.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Services.h"
#include "platform/engine/Task.h"

namespace UI {

namespace {

// Finds a component by interface with dynamic_cast, the first match in component order. A null
// object gives null, so lookups can be chained without a check between them.
template <class I>
I* FirstOf(Engine::SceneObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

// The first component implementing I on the object or below it (inactive ones included).
template <class I>
I* FirstBelow(Engine::SceneObject* object) {
    if (!object) return nullptr;
    if (I* i = FirstOf<I>(object)) return i;
    // Depth first: the whole subtree of one child is searched before the next sibling.
    for (const auto& c : object->children())
        if (I* i = FirstBelow<I>(c.get())) return i;
    return nullptr;
}

// Resolves a text ID through the text service found from the object's place in the scene. With no
// text service the input comes back unchanged, so an ID would show as it is.
std::string Tx(const Engine::SceneObject* at, const std::string& textOrID) {
    const UI::TextEnv& env = UI::TextEnv::Of(at);
    return env.text ? env.text->Get(textOrID) : textOrID;
}

// Changes ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale: "gold" becomes "GOLD". The text keys built further down rely on this.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// May be null, so callers test it before use.
UI::EventManager* Bus() { return UI::GameInst::EventManager; }

// Callers have to name T themselves, because it cannot be deduced from a lambda through
// std::function. Without an event manager the message is dropped.
template <class T>
void Broadcast(const std::function<void(T&)>& call) {
    if (UI::EventManager* bus = Bus()) bus->TriggerEvent<T>(call);
}

// An empty id means no sound.
void PlaySfx(const std::string& id) {
    if (!id.empty()) Controllers::AudioController::PlaySFX(id);
}

}  // namespace

// The World and battle-manager listeners of the hub; they forward while the hub lives.
struct UIBattle::Listeners : IWorldEventAnyOpenLoadingWindowListener,
                             IWorldEventAnyCloseLoadingWindowListener,
                             IBtlMgrProxyAnyBattleDefeatedListener {
    UIBattle& hub;
    WorldEntity* worldUI = nullptr;
    std::vector<std::pair<BattleManagerContext*, BattleManagerEntity*>> managers;
    // Holds a plain reference, so this object must not outlive the hub; the hub owns it through
    // listeners_.
    explicit Listeners(UIBattle& h) : hub(h) {}
    void OnWorldEventAnyOpenLoadingWindow(WorldEntity*, const std::string& openerID, bool fullCover) override {
        hub.OnWorldEventAnyOpenLoadingWindow(openerID, fullCover);
    }
    void OnWorldEventAnyCloseLoadingWindow(WorldEntity*, const std::string& openerID) override {
        hub.OnWorldEventAnyCloseLoadingWindow(openerID);
    }
    void OnBtlMgrProxyAnyBattleDefeated(BattleManagerEntity*, const std::string& battleName,
                                        const GameEnums::BattleDefeatType& defeatType) override {
        // The hub's handler takes the defeat type as a plain integer, so the enum is converted
        // here.
        hub.OnBtlMgrProxyAnyBattleDefeated(battleName, static_cast<std::int32_t>(defeatType));
    }
};

UIBattle::UIBattle() = default;

// A copy takes over env_ alone. Parts, stacks, listeners and started_ begin at their defaults, so
// a clone has to run its own Start to build its own UI.
UIBattle::UIBattle(const UIBattle& other) : Engine::Behaviour(other), env_(other.env_) {}

// The shared flag is cleared before the rest of the teardown, so a tab callback that fires
// meanwhile finds it false and does not call into the panel.
UIBattle::~UIBattle() {
    *alive_ = false;
    if (started_) {
        if (UI::EventManager* bus = Bus(); bus && gameObject()) bus->StopListening<UI::IUIEventHandler>(*gameObject());
        // The global tab bar is cleared only while it is still this hub's own; one that another
        // hub has registered since stays in place.
        if (UI::GameInst::UIManager && UI::GameInst::UIManager->GetMainTabToggleBar() == _mainTabToggleBar)
            UI::GameInst::UIManager->SetMainTabToggleBar(nullptr);
    }
    // The listeners go with the hub: nothing may call into a destroyed hub.
    // The hub retains the entities it listens on, so a reset of their context (logout) leaves
    // them destroyed but not reused.
    if (listeners_) {
        if (WorldEntity* ui = listeners_->worldUI) {
            // An entity whose context was reset is no longer enabled, and its listener components
            // must not be touched then.
            if (ui->isEnabled()) {
                if (ui->hasWorldEventAnyOpenLoadingWindowListener())
                    ui->RemoveWorldEventAnyOpenLoadingWindowListener(listeners_.get());
                if (ui->hasWorldEventAnyCloseLoadingWindowListener())
                    ui->RemoveWorldEventAnyCloseLoadingWindowListener(listeners_.get());
            }
            // Stands outside the enabled check because it pairs with the Retain in Start, which
            // holds even for a destroyed entity. The owner passed must be the same pointer as
            // there.
            ui->Release(listeners_.get());
        }
        for (auto& [context, entity] : listeners_->managers) {
            if (entity->isEnabled() && entity->hasBtlMgrProxyAnyBattleDefeatedListener())
                entity->RemoveBtlMgrProxyAnyBattleDefeatedListener(listeners_.get());
            entity->Release(listeners_.get());
        }
    }
}

std::unique_ptr<Engine::Component> UIBattle::Clone() const { return std::make_unique<UIBattle>(*this); }

UIBattle* UIBattle::Of(const Engine::SceneObject& object) { return Of(object.services()); }
// The other two overloads end here, so an object or component without services gives null instead
// of failing.
UIBattle* UIBattle::Of(const Engine::ServiceSet* services) { return services ? services->Find<UIBattle>() : nullptr; }
UIBattle* UIBattle::Of(const Engine::Component& component) { return Of(Engine::ServicesOf(component)); }

void UIBattle::SetEnv(Env env) { env_ = std::move(env); }

// For parts the hub cannot work without: a missing one stops Start with an exception that names
// it. The search begins at the hub's own object, under which the prefab instance was created.
Engine::SceneObject& UIBattle::Required(const char* name) const {
    Engine::SceneObject* found = UI::FindDeep(*gameObject(), name);
    if (!found) throw ZRException(std::string("SceneUI/BattleSceneUI has no part named \"") + name + "\"");
    return *found;
}

void UIBattle::Start() {
    // started_ is set on the last line of Start. A second call after a finished build does
    // nothing, and if the build threw midway, the destructor skips the event bus and tab bar
    // steps.
    if (started_) return;
    if (!env_.assets) throw ZRException("UIBattle needs the asset service");
    auto realtime = [this] {
        return env_.loop ? " at " + std::to_string(env_.loop->GetClock().RealtimeSinceStartup()) + " s" : std::string();
    };
    ZR::Log::Debug("UIBattle: building SceneUI/BattleSceneUI" + realtime());
    auto prefab = env_.assets->LoadAssetPrefabUI("SceneUI/BattleSceneUI");
    if (!prefab) throw ZRException("UIBattle: the \"ui\" package has no SceneUI/BattleSceneUI");
    Engine::SceneObject& instance = prefab->CreateInst(*gameObject(), false);
    ZR::Log::Debug("UIBattle: SceneUI/BattleSceneUI built" + realtime());

    _mainBase = &Required("MainBase");
    _mainBaseCanvas = _mainBase->GetComponent<Engine::Canvas>();
    // SetMainBaseOn and IsMainBaseOn work through this canvas, so one is added when the prefab has
    // none.
    if (!_mainBaseCanvas) _mainBaseCanvas = &_mainBase->AddComponent<Engine::Canvas>();
    // The currency board's holder beside the main base goes on and off with it.
    _boardBase = instance.Find("GameObject");
    _menuWinBase = &Required("MenuWinBase");
    _menuWinBG = &Required("MenuWinBG");
    _modalWinBase = &Required("ModalWinBase");
    _modalBG = &Required("ModalBG");
    _modalBG->SetActive(false);
    _unitDetailInfo = &Required("UnitDetailInfo");
    _globalTouch = gameObject()->GetComponentInChildren<UI::IGlobalTouch>(false);
    // The menu background and kept menus wait where the menu background was authored.
    parking_ = _menuWinBG->parent();
    // A background authored directly inside the menu base would make that base the parking place,
    // and kept menus parked there would still count as open. The hub's own object is used instead.
    if (_menuWinBG->parent() == _menuWinBase) {
        parking_ = gameObject();
        _menuWinBG->SetParent(*parking_, false);
    }
    _menuWinBG->SetActive(false);

    Engine::SceneObject* tabs = UI::FindDeep(instance, "Tabs");
    if (!tabs) throw ZRException("SceneUI/BattleSceneUI has no part named \"Tabs\"");
    // The panel may be missing; the lobby lookup and the tab wiring below both test for it.
    mainTabPanel_ = FirstOf<UI::IMainTabPanel>(tabs);
    if (mainTabPanel_) mainTabPanel_->Init();
    // The idle-reward fly-ins land on the currency board's icon slots and the side menu's
    // inventory, and start from the main lobby's chest box.
    Engine::SceneObject* inventory = nullptr;
    if (Engine::SceneObject* side = UI::FindDeep(*tabs, "SideMenu")) inventory = UI::FindDeep(*side, "Inventory");
    idleRewardFlyIn_ = FirstBelow<UI::IIdleRewardFlyIn>(&instance);
    // Searches the whole instance so that the fly-ins get their target slots here. The field is
    // set again further down from the "ValuBoard" part itself.
    _valuBoardManager = FirstBelow<UI::IValuBoard>(&instance);
    auto* lobby = mainTabPanel_ ? FirstOf<UI::ILobbyTab>(mainTabPanel_->MainTabObject()) : nullptr;
    _progressMapManager = lobby ? lobby->GetProgressMapManager() : nullptr;
    if (idleRewardFlyIn_) {
        // A missing board, inventory or lobby is passed on as null for that one location; the
        // others are still set.
        idleRewardFlyIn_->SetLocationObjs(_valuBoardManager ? _valuBoardManager->AccountIconSlotObject() : nullptr,
                                          _valuBoardManager ? _valuBoardManager->GoldIconSlotObject() : nullptr,
                                          _valuBoardManager ? _valuBoardManager->DiamondIconSlotObject() : nullptr, inventory,
                                          lobby ? lobby->GetChestBox() : nullptr);
    }

    Engine::SceneObject& safeArea = Required("SafeAreaPanel2");
    // The bottom menu comes from its own prefab and is optional: without it the hub logs a
    // warning, and GetMainTabIndexSeleced answers MAIN.
    if (auto bottom = env_.assets->LoadAssetPrefabUI("Common/BottomMenu_02")) {
        _bottomMenu = &bottom->CreateInst(safeArea, false);
        _bottomMenu->SetName("BottomMenu_02");  // the tutorials' paths name it so
        _mainTabToggleBar = FirstBelow<UI::IMainTabBar>(_bottomMenu);
    } else {
        ZR::Log::Warning("UIBattle: the \"ui\" package has no Common/BottomMenu_02; the hub has no tab bar");
    }
    // Runs with a null bar too, which replaces whatever bar the UI manager held before.
    if (UI::GameInst::UIManager) UI::GameInst::UIManager->SetMainTabToggleBar(_mainTabToggleBar);
    if (_mainTabToggleBar && mainTabPanel_) {
        UI::IMainTabPanel* panel = mainTabPanel_;
        // The handlers keep a weak reference to the hub's flag and check it on each call, since
        // the panel is a raw pointer that is valid only while the hub's objects live. Taking the
        // handler as a member pointer lets one guard serve each of the tabs below.
        std::weak_ptr<bool> alive = alive_;
        auto guard = [alive, panel](void (UI::IMainTabPanel::*handler)()) {
            return [alive, panel, handler] {
                if (auto a = alive.lock(); a && *a) (panel->*handler)();
            };
        };
        _mainTabToggleBar->AddTabSelectedListener(UI::MainTabIndex::VILLAGE, guard(&UI::IMainTabPanel::OnVillageToggleSelectedEvent));
        _mainTabToggleBar->AddTabSelectedListener(UI::MainTabIndex::MANAGE, guard(&UI::IMainTabPanel::OnManageToggleSelectedEvent));
        _mainTabToggleBar->AddTabSelectedListener(UI::MainTabIndex::MAIN, guard(&UI::IMainTabPanel::OnMainToggleSelectedEvent));
        _mainTabToggleBar->AddTabSelectedListener(UI::MainTabIndex::WORLD, guard(&UI::IMainTabPanel::OnWorldToggleSelectedEvent));
        _mainTabToggleBar->AddTabSelectedListener(UI::MainTabIndex::LEAGUE, guard(&UI::IMainTabPanel::OnLeagueToggleSelectedEvent));
    }

    // Looks at the "ValuBoard" object itself, not below it. A null result is allowed: the currency
    // queries then answer with an empty list.
    _valuBoardManager = FirstOf<UI::IValuBoard>(&Required("ValuBoard"));
    if (!_valuBoardManager) ZR::Log::Warning("UIBattle: \"ValuBoard\" has no UI.ValuBoardManager; the hub shows no currency strip");
    _loadingWindowHeavy = &Required("LoadingWindow");
    _loadingWindowLight = &Required("LoadingWindowLight");
    _loadingWinHeavyCallers.clear();
    _loadingWinLightCallers.clear();
    Engine::SceneObject& toast = Required("ToastMessage");
    _toastMessage = toast.GetComponent<UI::ToastMessage>();
    // The part itself is required, but its script is added when the prefab carries none.
    if (!_toastMessage) _toastMessage = &toast.AddComponent<UI::ToastMessage>();
    _tooltipManager = FirstOf<UI::ITooltipManager>(&Required("TooltipPanel"));
    if (_tooltipManager) _tooltipManager->Initialize();
    // Both screen-space parts get the same treatment, with the pair's second half pointing at the
    // member to fill.
    for (auto [name, slot] : {std::pair{"ScreenSpace", &ScreenSpace}, std::pair{"IdleBattleScreenSpace", &IdleBattleScreenSpace}}) {
        Engine::SceneObject& o = Required(name);
        *slot = o.GetComponent<Views::Camera::UIScreenSpace>();
        if (!*slot) *slot = &o.AddComponent<Views::Camera::UIScreenSpace>();
    }

    if (env_.skillTesterMode)
        if (Engine::SceneObject* tester = _mainBase->Find("SkillTester")) tester->SetActive(true);

    // Without contexts there is no Listeners object, and the hub then hears no world or battle
    // events.
    if (env_.contexts) {
        listeners_ = std::make_unique<Listeners>(*this);
        WorldContext& world = env_.contexts->world();
        // The flag has to be on before its entity is asked for on the next line.
        if (!world.isWorldListenerUI()) world.isWorldListenerUI(true);
        if (WorldEntity* ui = world.worldListenerUIEntity()) {
            listeners_->worldUI = ui;
            // Keeps the entity from being reused while the hub still points at it. The Listeners
            // object is named as owner, and the destructor releases with the same pointer.
            ui->Retain(listeners_.get());
            ui->AddWorldEventAnyOpenLoadingWindowListener(listeners_.get());
            ui->AddWorldEventAnyCloseLoadingWindowListener(listeners_.get());
        }
        // Makes one listening entity for each battle name that has a manager context. The pairs
        // are stored so that the destructor can detach and release them.
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
            BattleManagerContext* manager = env_.contexts->battleManager(name);
            if (!manager) continue;
            BattleManagerEntity* e = manager->CreateEntity();
            e->isDontDestroyOnReset(true);
            e->Retain(listeners_.get());
            e->AddBtlMgrProxyAnyBattleDefeatedListener(listeners_.get());
            listeners_->managers.emplace_back(manager, e);
        }
    }
    // The hub's object is what gets registered, so the destructor has to stop listening with that
    // same object.
    if (UI::EventManager* bus = Bus()) bus->StartListening<UI::IUIEventHandler>(*gameObject());
    if (env_.world) env_.world->AlreadyVIPLevel = World::GetShopVipLevel(*env_.world);
    started_ = true;
}

void UIBattle::LateUpdate() {
    // The order matters: handlers of the stack broadcasts run while the screens closed this frame
    // still exist, and clearing the graveyard then destroys them.
    ConsumeStackChanged();
    graveyard_.clear();
}

// ---- stacks ----

std::vector<Engine::SceneObject*> UIBattle::MenuStack() const {
    // Lists the menus from bottom to top, so back() is the top one. The background shares the same
    // parent and is left out. The result is a snapshot, which lets callers reorder or detach
    // entries while they walk it.
    std::vector<Engine::SceneObject*> out;
    if (!_menuWinBase) return out;
    for (const auto& c : _menuWinBase->children())
        if (c.get() != _menuWinBG) out.push_back(c.get());
    return out;
}

std::vector<Engine::SceneObject*> UIBattle::ModalStack() const {
    std::vector<Engine::SceneObject*> out;
    if (!_modalWinBase) return out;
    // Unlike the menu stack, nothing is filtered out here, so whatever is placed under
    // _modalWinBase counts as a modal. The backdrop has to stay outside that parent.
    for (const auto& c : _modalWinBase->children()) out.push_back(c.get());
    return out;
}

// Null has two meanings here: no menu is open, or the top entry has no MenuUI component.
UI::MenuUI* UIBattle::TopMenu() const {
    auto s = MenuStack();
    return s.empty() ? nullptr : s.back()->GetComponent<UI::MenuUI>();
}

UI::ModalUI* UIBattle::TopModal() const {
    auto s = ModalStack();
    return s.empty() ? nullptr : s.back()->GetComponent<UI::ModalUI>();
}

// Switches drawing and input off without deactivating the objects, so the main base stays active
// underneath a full-screen menu. The canvas controls what is drawn and the canvas group what can
// be touched.
void UIBattle::SetMainBaseOn(bool on) {
    if (!_mainBase) return;
    for (Engine::SceneObject* base : {_mainBase, _boardBase}) {
        // The board's holder is an optional part of the prefab.
        if (base == nullptr) continue;
        auto* canvas = base == _mainBase ? _mainBaseCanvas : base->GetComponent<Engine::Canvas>();
        if (canvas) canvas->enabled = on;
        auto* group = base->GetComponent<Engine::CanvasGroup>();
        // Added on first use, because input has to be blocked even where no group was authored.
        if (!group) group = &base->AddComponent<Engine::CanvasGroup>();
        group->blocksRaycasts = on;
        group->interactable = on;
    }
}

// Without a canvas the base counts as on, so PopMenu then has nothing to switch back.
bool UIBattle::IsMainBaseOn() const { return !_mainBaseCanvas || _mainBaseCanvas->enabled; }

// Walks from the top down and hides what lies below the first full-screen menu. With full A,
// window B, full C and window D from bottom to top, D and C are shown, C sets covered, and B and A
// are hidden. An entry without a MenuUI is passed over: it keeps its state and covers nothing.
void UIBattle::WalkCovered(const std::vector<Engine::SceneObject*>& entries) {
    bool covered = false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        auto* menu = (*it)->GetComponent<UI::MenuUI>();
        if (!menu) continue;
        if (covered) {
            (*it)->SetActive(false);
        } else {
            (*it)->SetActive(true);  // a menu shown again hears it through its enable hooks
            covered = menu->isUsingFullScreen;
        }
    }
}

void UIBattle::HideMenuBackground() {
    if (!_menuWinBG) return;
    _menuWinBG->SetActive(false);
    // Moving it back to the parking place leaves just the menus under the menu base.
    if (_menuWinBG->parent() == _menuWinBase) _menuWinBG->SetParent(*parking_, false);
}

void UIBattle::PlaceMenuBackgroundBelowTop() {
    if (!_menuWinBG) return;
    // With no menu open there is nothing to lie behind, and back() below needs at least one entry.
    auto entries = MenuStack();
    if (entries.empty()) return;
    if (_menuWinBG->parent() != _menuWinBase) _menuWinBG->SetParent(*_menuWinBase, false);
    _menuWinBG->SetActive(true);
    // Two moves to the end give the order wanted from whatever position the background had: A, B,
    // BG becomes A, BG, B.
    _menuWinBG->SetAsLastSibling();
    entries.back()->SetAsLastSibling();
}

void UIBattle::Bury(Engine::SceneObject& entry) {
    // Destroyed at the end of the frame: a closing screen still runs its close handlers, and
    // they and its destruction still read the hub it was made under.
    entry.SetActive(false);
    // Read before detaching, because the entry has its services from its place in the tree. They
    // are set again afterwards, so that its close handlers can still find the hub.
    Engine::ServiceSet* services = entry.services();
    if (auto detached = entry.DetachFromParent()) {
        detached->SetServices(services);
        // The graveyard takes over ownership until LateUpdate clears it, so pointers to the entry
        // stay valid for the rest of the frame's handlers.
        graveyard_.push_back(std::move(detached));
    }
}

// Opens a new instance of a prefab as the top menu. The instance is created before the flags are
// gathered, so its own full-screen and mailbox settings count together with those of the menus
// already open.
Engine::SceneObject& UIBattle::PushMenu(const Meta::PrefabAsset& prefab) {
    Engine::SceneObject& inst = prefab.CreateInst(*_menuWinBase, false);
    bool anyFull = false, anyMailBox = false;
    for (UI::MenuUI* m : _menuWinBase->GetComponentsInChildren<UI::MenuUI>(false)) {
        anyFull = anyFull || m->isUsingFullScreen;
        anyMailBox = anyMailBox || m->isDeactiveMailBox;
    }
    auto* newMenu = inst.GetComponent<UI::MenuUI>();
    const bool battleScreen = newMenu && newMenu->IsBattleUIBase();
    auto hideIdle = [battleScreen] {
        Broadcast<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.HideIdleBattle(); });
        Broadcast<UI::IValuBoardEventHandler>([](UI::IValuBoardEventHandler& h) { h.DisableTouch(); });
        // A battle screen also shuts the currency board's touch for modals, which other menus
        // leave alone.
        if (battleScreen) Broadcast<UI::IValuBoardEventHandler>([](UI::IValuBoardEventHandler& h) { h.DisableTouchInModal(); });
    };
    // With both flags set these broadcasts go out twice, so their handlers have to cope with a
    // repeat.
    if (anyMailBox) hideIdle();
    if (anyFull) {
        hideIdle();
        SetMainBaseOn(false);
    }
    Broadcast<UI::IWorldMapEventHandler>([](UI::IWorldMapEventHandler& h) { h.ShowTitle(false); });
    // Showing and hiding comes before the background is placed, so menus that the new one covers
    // are already off by then.
    WalkCovered(MenuStack());
    const auto entries = MenuStack();
    // back() relies on the instance created above being in the stack.
    auto* top = entries.back()->GetComponent<UI::MenuUI>();
    // An entry without a MenuUI is treated like a full-screen one and gets no background.
    if (!top || top->isUsingFullScreen)
        HideMenuBackground();
    else
        PlaceMenuBackgroundBelowTop();
    inst.SetAsLastSibling();
    return inst;
}

Engine::SceneObject* UIBattle::PushMenu(const std::string& uiSubPath) {
    // A missing asset service and a template that does not load end the same way: the player is
    // told and the caller gets null.
    auto prefab = env_.assets ? env_.assets->LoadAssetPrefabUI(uiSubPath) : std::nullopt;
    if (!prefab) {
        TemplateDidNotLoad("menu", uiSubPath);
        return nullptr;
    }
    return &PushMenu(*prefab);
}

// Puts an object that already exists on the stack instead of creating one, such as a menu that
// PopMenu parked or the unit detail part.
Engine::SceneObject& UIBattle::PushMenu(Engine::SceneObject& go) {
    if (go.parent() != _menuWinBase) {
        if (go.parent())
            go.SetParent(*_menuWinBase, false);
    }
    go.SetAsLastSibling();
    go.SetActive(true);
    const auto entries = MenuStack();
    // The first menu silences the idle battle and the board's touch. With more open, only the
    // entry directly beneath is hidden; the full-screen walk of the prefab overload does not run
    // here.
    if (entries.size() == 1) {
        Broadcast<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.HideIdleBattle(); });
        Broadcast<UI::IValuBoardEventHandler>([](UI::IValuBoardEventHandler& h) { h.DisableTouch(); });
    } else if (entries.size() > 1) {
        entries[entries.size() - 2]->SetActive(false);
    }
    return go;
}

// Closes the top menu and restores what it covered. With dontDestroyGameObject the menu is parked
// for another PushMenu, otherwise it goes to the graveyard.
void UIBattle::PopMenu(bool dontDestroyGameObject) {
    auto entries = MenuStack();
    if (entries.empty()) return;
    HideMenuBackground();
    if (entries.size() > 1) {
        // WalkCovered passes over entries without a MenuUI, so this line is what brings such an
        // entry back. For the others the walk below settles the final state.
        entries[entries.size() - 2]->SetActive(true);
    }
    Engine::SceneObject* top = entries.back();
    // Removes the top from the local list only; it stays in the scene until further down. The
    // checks that follow must see just the menus that remain.
    entries.pop_back();
    const bool anyFullBelow = std::any_of(entries.begin(), entries.end(), [](Engine::SceneObject* e) {
        auto* m = e->GetComponent<UI::MenuUI>();
        return m && m->isUsingFullScreen;
    });
    // The main base returns only when no remaining menu is full-screen. Closing window B over full
    // A leaves the base off, while closing A as the last menu turns it on.
    if (!anyFullBelow) {
        if (GetMainTabIndexSeleced() == UI::MainTabIndex::MAIN)
            Broadcast<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.ShowIdleBattle(); });
        // The event is raised on a real change from off to on, not on each pop.
        if (!IsMainBaseOn()) {
            SetMainBaseOn(true);
            MainBaseCanvasEnabledEvent.Invoke();
        }
    }
    // Takes the shortened list, since the closing menu would otherwise be walked as the top and
    // shown again.
    WalkCovered(entries);
    if (dontDestroyGameObject) {
        top->SetActive(false);
        // The new parent keeps the menu owned and out of the stack until PushMenu moves it back.
        top->SetParent(*parking_, false);
    } else {
        Bury(*top);
    }
    // Only marks the change. The broadcasts wait for LateUpdate, so several pops in one frame lead
    // to one round of them.
    _isStackChanged = true;
    if (!entries.empty()) {
        auto* m = entries.back()->GetComponent<UI::MenuUI>();
        // Has to come after the closed menu has left the base, because the placement reads the
        // stack afresh and puts the background below its last entry.
        if (m && !m->isUsingFullScreen) PlaceMenuBackgroundBelowTop();
    }
}

Engine::SceneObject& UIBattle::PushModal(const Meta::PrefabAsset& prefab, bool forceDestroyPrevModals,
                                         const std::string& modalOpenSfxClipID) {
    // Earlier modals are buried directly, not closed through CloseModal or PopModal, so this path
    // itself raises no ModalWinBaseClearedEvent.
    if (forceDestroyPrevModals) {
        auto modals = ModalStack();
        for (auto it = modals.rbegin(); it != modals.rend(); ++it) Bury(**it);
    }
    // Read again because the forced removal may have emptied the stack, in which case the new
    // modal counts as the first one.
    auto modals = ModalStack();
    if (modals.empty()) {
        Broadcast<UI::IValuBoardEventHandler>([](UI::IValuBoardEventHandler& h) { h.DisableTouch(); });
        Broadcast<UI::IValuBoardEventHandler>([](UI::IValuBoardEventHandler& h) { h.DisableTouchInModal(); });
    } else {
        // One entry is enough: modals further down were hidden when the next one was pushed over
        // them.
        modals.back()->SetActive(false);
    }
    _modalBG->SetActive(true);
    Engine::SceneObject& inst = prefab.CreateInst(*_modalWinBase, false);
    if (auto* modal = inst.GetComponent<UI::ModalUI>()) {
        // Set before OpenModal so that the caller's clip is in place when the modal opens. An
        // empty id keeps the modal's own sound.
        if (!modalOpenSfxClipID.empty()) modal->ModalOpenSfxID = modalOpenSfxClipID;
        modal->OpenModal();
    }
    return inst;
}

Engine::SceneObject* UIBattle::PushModal(const std::string& uiSubPath, bool forceDestroyPrevModals,
                                         const std::string& modalOpenSfxClipID) {
    auto prefab = env_.assets ? env_.assets->LoadAssetPrefabUI(uiSubPath) : std::nullopt;
    if (!prefab) {
        // This opens a message popup, which comes back through this method. TemplateDidNotLoad
        // breaks the circle by not opening a popup when the popup's own template is the one that
        // failed.
        TemplateDidNotLoad("modal", uiSubPath);
        return nullptr;
    }
    return &PushModal(*prefab, forceDestroyPrevModals, modalOpenSfxClipID);
}

void UIBattle::PopModal() {
    auto modals = ModalStack();
    if (modals.empty()) return;
    // For the last modal the backdrop goes off and the event is raised while the modal is still in
    // the stack, so a listener that asks IsAnyModalUIOpen gets true.
    if (modals.size() == 1) {
        _modalBG->SetActive(false);
        ModalWinBaseClearedEvent.Invoke();
    } else {
        modals[modals.size() - 2]->SetActive(true);
    }
    // Uses the list taken at the start, so a modal pushed by an event listener in between is not
    // the one removed.
    Bury(*modals.back());
    _isStackChanged = true;
}

namespace {
// Calls fn on each entry's component from the top down. Weak handles are taken first because
// closing one entry may destroy others, and the locked handle keeps the current entry alive during
// its call.
template <class C, class Fn>
void EachFromTop(const std::vector<Engine::SceneObject*>& entries, Fn fn) {
    std::vector<std::weak_ptr<Engine::SceneObject>> handles;
    for (Engine::SceneObject* e : entries) handles.push_back(e->Weak());
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        if (auto live = it->lock())
            if (C* c = live->GetComponent<C>()) fn(*c);
}
}  // namespace

void UIBattle::ForceCloseAllModals() {
    // Goes through each modal's own CloseModal, so its closing code runs, unlike the forced
    // removal in PushModal.
    EachFromTop<UI::ModalUI>(ModalStack(), [](UI::ModalUI& m) { m.CloseModal(); });
}

void UIBattle::ForceCloseAllMenu() {
    EachFromTop<UI::MenuUI>(MenuStack(), [](UI::MenuUI& m) { m.CloseMenu(); });
}

void UIBattle::ForceCloseAllMenusAndModals() {
    ForceCloseAllModals();
    ForceCloseAllMenu();
}

void UIBattle::ConsumeStackChanged() {
    if (!_isStackChanged) return;
    // Cleared before the broadcasts, so a pop made by one of the handlers marks the stack again
    // and is reported in the next frame.
    _isStackChanged = false;
    const bool noMenu = MenuStack().empty(), noModal = ModalStack().empty();
    // The conditions are separate because the stacks empty independently. Closing the last modal
    // over an open menu sends EnableTouchInModal alone; the board's normal touch returns once both
    // stacks are empty.
    if (noMenu && noModal) Broadcast<UI::IValuBoardEventHandler>([](UI::IValuBoardEventHandler& h) { h.EnableTouch(); });
    if (noMenu) Broadcast<UI::IWorldMapEventHandler>([](UI::IWorldMapEventHandler& h) { h.ShowTitle(true); });
    if (noModal) Broadcast<UI::IValuBoardEventHandler>([](UI::IValuBoardEventHandler& h) { h.EnableTouchInModal(); });
}

// The closing screen is not passed along: here and in MenuUIClosed it is the top entry that gets
// removed.
void UIBattle::ModalUIClosed() { PopModal(); }
void UIBattle::MenuUIClosed(bool dontDestroyGameObject) { PopMenu(dontDestroyGameObject); }
void UIBattle::ModalBGClicked() {
    // The modal itself decides what a touch on the backdrop does, whereas a click on the menu
    // background closes the top menu outright.
    if (UI::ModalUI* top = TopModal()) top->CloseModalByBGTouch();
}
void UIBattle::MenuBGClicked() {
    if (UI::MenuUI* top = TopMenu()) top->CloseMenu();
}
void UIBattle::CloseAllMenuUI() { ForceCloseAllMenu(); }
void UIBattle::CloseAllModalUI() { ForceCloseAllModals(); }

// ---- queries ----

// Asked every frame (the lobby's guides, the battle screens): the stacks are looked at, not copied.
bool UIBattle::IsAnyMenuUIOpen() const {
    // Covers calls made before Start has found the parts.
    if (!_menuWinBase) return false;
    const auto& menus = _menuWinBase->children();
    return std::any_of(menus.begin(), menus.end(), [this](const auto& c) { return c.get() != _menuWinBG; });
}
bool UIBattle::IsAnyModalUIOpen() const { return _modalWinBase && !_modalWinBase->children().empty(); }
bool UIBattle::IsAnyMenuModalWindowOpened() const {
    if (!_menuWinBase || !_modalWinBase) return false;
    return IsAnyMenuUIOpen() || IsAnyModalUIOpen();
}
bool UIBattle::IsAnyLoadingWindowOpened() const { return !_loadingWinHeavyCallers.empty() || !_loadingWinLightCallers.empty(); }
bool UIBattle::IsLoadingWindowOpened(const std::string& openerID) const {
    auto has = [&](const std::vector<std::string>& l) { return std::find(l.begin(), l.end(), openerID) != l.end(); };
    // An opener may be in either list, depending on the cover it asked for.
    return has(_loadingWinHeavyCallers) || has(_loadingWinLightCallers);
}
bool UIBattle::IsAnyBaseCoveringUIOpen() const { return IsAnyMenuUIOpen() || IsAnyModalUIOpen() || IsAnyLoadingWindowOpened(); }

// True only when nothing holds the player's attention: no menu, modal or loading window, no busy
// story player and no battle entry status in the world. A missing story player or missing contexts
// do not block.
bool UIBattle::NotInterruptedByUI() const {
    if (IsAnyMenuUIOpen() || IsAnyModalUIOpen() || IsAnyLoadingWindowOpened()) return false;
    if (UI::GameInst::StoryPlayer && UI::GameInst::StoryPlayer->IsBusy()) return false;
    if (env_.contexts && env_.contexts->world().hasWorldEntryBattleStatus()) return false;
    return true;
}

// Without the callback the network counts as idle.
bool UIBattle::NotPendingNetwork() const { return !(env_.isPendingNetwork && env_.isPendingNetwork()); }

UI::MainTabIndex UIBattle::GetMainTabIndexSeleced() const {
    // Without a tab bar the hub shows the main tab's lobby.
    return _mainTabToggleBar ? _mainTabToggleBar->GetSelectedIndex() : UI::MainTabIndex::MAIN;
}

std::vector<UI::EValuBoardCurrencyType> UIBattle::GetShowingValuTypes() const {
    return _valuBoardManager ? _valuBoardManager->GetShowingValuTypes() : std::vector<UI::EValuBoardCurrencyType>{};
}

// ---- reward displays ----

UI::ModalUI* UIBattle::OpenCommonValuPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& desc,
                                             const std::string& openerTag) {
    // The displays are supplied from outside the hub. Callers have to accept null, which here
    // means that no popup was opened.
    if (!rewardDisplays_) {
        ZR::Log::Warning("UIBattle: no reward displays are set; the reward popup does not open");
        return nullptr;
    }
    return rewardDisplays_->OpenCommonValuPopupUI(addValuResults, desc, openerTag);
}

UI::ModalUI* UIBattle::OpenCommonValuPopupUI(const std::string& title, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                             const std::string& desc, const std::string& openerTag) {
    if (!rewardDisplays_) {
        ZR::Log::Warning("UIBattle: no reward displays are set; the reward popup does not open");
        return nullptr;
    }
    return rewardDisplays_->OpenCommonValuPopupUI(title, addValuResults, desc, openerTag);
}

UI::ModalUI* UIBattle::OpenTutorialRewardPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                                 const std::string& desc, const std::string& openerTag) {
    if (!rewardDisplays_) {
        ZR::Log::Warning("UIBattle: no reward displays are set; the tutorial reward popup does not open");
        return nullptr;
    }
    return rewardDisplays_->OpenTutorialRewardPopupUI(addValuResults, desc, openerTag);
}

void UIBattle::ProcessCommonValuPopupFinishByTutorial() {
    Broadcast<UI::ICommonValuePopupEventHandler>(
        [](UI::ICommonValuePopupEventHandler& h) { h.ProcessFinishAfterTutorial(); });
}

// ---- loading windows ----

void UIBattle::OpenLoadingWindow(const std::string& openerID, bool fullcover) {
    // Refuses the placeholder id, since a window has to be closed later by the id that opened it.
    if (openerID == "_NOT_DEFINED_") throw ZRException("calling from deprecated implementation?");
    if (fullcover) {
        if (_loadingWindowHeavy) _loadingWindowHeavy->SetActive(true);
        // Openers are counted, not merged: two direct calls with the same id add two entries and
        // need two closes.
        _loadingWinHeavyCallers.push_back(openerID);
    } else {
        if (_loadingWindowLight) _loadingWindowLight->SetActive(true);
        _loadingWinLightCallers.push_back(openerID);
    }
}

void UIBattle::CloseLoadingWindow(const std::string& openerID) {
    auto closeIn = [&](std::vector<std::string>& list, Engine::SceneObject* window) {
        // Takes out one entry per list and turns the window off when its list runs empty. With "A"
        // and "B" listed, closing "A" leaves the window up until "B" closes too. An unknown id
        // changes nothing.
        auto it = std::find(list.begin(), list.end(), openerID);
        if (it == list.end()) return;
        list.erase(it);
        if (list.empty() && window) window->SetActive(false);
    };
    closeIn(_loadingWinLightCallers, _loadingWindowLight);
    closeIn(_loadingWinHeavyCallers, _loadingWindowHeavy);
}

void UIBattle::OnWorldEventAnyOpenLoadingWindow(const std::string& openerID, bool fullCover) {
    // Events are merged, unlike direct calls: an id already open in either list is not added
    // again, so repeated open events need one close.
    if (!IsLoadingWindowOpened(openerID)) OpenLoadingWindow(openerID, fullCover);
}

void UIBattle::OnWorldEventAnyCloseLoadingWindow(const std::string& openerID) { CloseLoadingWindow(openerID); }

// ---- toasts ----

void UIBattle::PlayToastMessageSFX(const std::string& strTextOrTextID) {
    // The sound is chosen by text ID, so a caller that passes finished text gets the ordinary
    // message sound.
    PlaySfx(strTextOrTextID == "EXPAND_INVENTORY_POPUP_EXPENDED" ? "UI_POSITIVE_POPUP" : "UI_MESSAGE_POPUP");
}

void UIBattle::OpenToastMessage(const std::string& textOrTextID, std::span<const ZR::Text::FormatArg> values) {
    // The sound plays even if the toast part is not there yet.
    PlayToastMessageSFX(textOrTextID);
    if (_toastMessage) _toastMessage->Show(textOrTextID, values);
}

void UIBattle::OpenValuNotEnoughToastMessage(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs) {
    OpenValuNotEnoughToastMessage(std::string(), valuObjs);
}

void UIBattle::OpenValuNotEnoughToastMessage(const std::string& msg, const std::vector<ZR::Types::Valu::ValuObj>& valuObjs) {
    // The optional message takes its own line above the list of what is missing.
    std::string text = msg.empty() ? std::string() : msg + "\n";
    for (std::size_t i = 0; i < valuObjs.size(); ++i) {
        const auto& v = valuObjs[i];
        if (v.category == "ITM" && v.ITM) {
            // An item's key is built from its category in the game data, not from its ID. If the
            // record or the game data is missing, the entry adds no text.
            const GameData::JsonObject::Item* item = env_.gameData ? env_.gameData->Get<GameData::JsonObject::Item>(v.ITM->itemID) : nullptr;
            if (item) text += Tx(gameObject(), "NOT_ENOUGH_" + Upper(item->category));
        } else if (v.category == "CRN" && v.CRN) {
            // A currency type "gold" gives the key "NOT_ENOUGH_GOLD".
            text += Tx(gameObject(), "NOT_ENOUGH_" + Upper(v.CRN->type));
        }
        // Puts a break between entries and none after the last one.
        if (i + 1 < valuObjs.size()) text += "\n";
    }
    OpenToastMessage(text);
}

void UIBattle::OpenRequireUnlockToastMessage(const std::string& unlockID, std::int32_t skipCount) {
    namespace GD = GameData::JsonObject;
    const GD::UnlockBase* record = nullptr;
    // The unlock lookups below need the world, so without it the general message is shown.
    if (!env_.world) {
        OpenToastMessage("TOASTMSG_CONTENTS_NOT_OPEN");
        return;
    }
    if (skipCount < 1) {
        const GD::StageUnlock* stage = nullptr;
        const GD::VipLevel* vip = nullptr;
        std::vector<const std::type_info*> classes;
        for (const GD::UnlockBase* u : World::GetTargetUnlocks(*env_.world, unlockID)) {
            if (!u) continue;
            const std::type_info& cls = typeid(*u);
            // Keeps the first unlock of each concrete class. Two stage unlocks and one VIP level
            // give two classes, with stage pointing at the first of the two.
            if (std::find(classes.begin(), classes.end(), &cls) != classes.end()) continue;
            classes.push_back(&cls);
            if (auto* s = dynamic_cast<const GD::StageUnlock*>(u)) stage = s;
            if (auto* v = dynamic_cast<const GD::VipLevel*>(u)) vip = v;
        }
        // More than one kind of unlock gets the combined message, filled in the order area, wave,
        // VIP level. Area 3, wave 10 and VIP 2 pass 3, 10, 2; a kind that is absent passes 0.
        if (classes.size() > 1) {
            // One by one: an initializer list of format arguments trips gcc's uninitialised-use
            // warning at -O3.
            std::vector<ZR::Text::FormatArg> values;
            values.emplace_back(stage ? stage->area : 0);
            values.emplace_back(stage ? stage->wave : 0);
            values.emplace_back(vip ? vip->level : 0);
            OpenToastMessage("LOCKED_BY_ZONE_STAGE_OR_VIP_LEVEL", values);
            return;
        }
        // With at most one kind left, a single record supplies its own message.
        record = World::GetUnlockZoneFor(*env_.world, unlockID);
    } else {
        record = World::GetUnlockZoneForNextCount(*env_.world, unlockID, skipCount);
    }
    // Null means that no unlock record was found, which falls back to the general message.
    OpenToastMessage(record ? record->GetLockAlertMessage() : std::string("TOASTMSG_CONTENTS_NOT_OPEN"));
}

void UIBattle::OpenToastForSlotFullMailSent(const std::vector<ZR::Res::AddValuResult>& avrs) {
    using ZR::Res::AddValuExtension;
    const std::string slotFull = "slotFull";
    // Only mail sent for the "slotFull" reason counts. The combined case is tested first so that
    // one toast covers both kinds, and with neither no toast appears.
    const bool units = AddValuExtension::HasMailSent(avrs, ZR::Types::Valu::Category::UNT, slotFull);
    const bool items = AddValuExtension::HasMailSent(avrs, ZR::Types::Valu::Category::ITM, slotFull);
    if (units && items)
        OpenToastMessage("TOASTMSG_UNIT_AND_ITEM_FULL");
    else if (units)
        OpenToastMessage("TOASTMSG_UNIT_SLOT_FULL");
    else if (items)
        OpenToastMessage("TOASTMSG_ITEM_STACK_FULL");
}

void UIBattle::OnBtlMgrProxyAnyBattleDefeated(const std::string&, std::int32_t defeatType) {
    // The message is limited to the main tab with nothing open over it, so it does not cut into
    // another screen.
    if (defeatType == 1 && GetMainTabIndexSeleced() == UI::MainTabIndex::MAIN && NotInterruptedByUI())
        OpenToastMessage("BTL_TIME_OVER_MSG");
}

// ---- message popups ----

void UIBattle::TemplateDidNotLoad(const char* kind, const std::string& uiSubPath) {
    // The asset's own warning, logged where it failed to load, says why.
    ZR::Log::Warning(std::string("UIBattle: the ") + kind + " template " + uiSubPath +
                     " is missing or does not load; the player is told it cannot open");
    // The player sees that the screen did not open; the popup's own template is no help here.
    if (uiSubPath != kMsgPopupTemplate) OpenMsgPopup(kTemplateLoadFailedText, UI::MsgPopup::ButtonFlag::OK, nullptr, std::string());
}

Engine::SceneObject* UIBattle::OpenMsgPopup(const std::string& title, const std::string& message, std::int32_t buttonFlag,
                                            std::function<void()> listener, const std::string& openSfxClipID,
                                            std::span<const ZR::Text::FormatArg> values) {
    PlaySfx(openSfxClipID);
    const std::string titleText = Tx(gameObject(), title);
    // The clip was already played above, so an empty id is passed and the modal's own opening
    // sound is left as it is.
    Engine::SceneObject* go = PushModal(kMsgPopupTemplate, false, std::string());
    if (!go) return nullptr;
    auto* popup = go->GetComponent<UI::MsgPopup>();
    if (!popup) return go;
    popup->SetTitleText(titleText);
    // Without values the text is resolved here. With values the unresolved message is handed over
    // together with them, for the popup to fill in.
    if (values.empty()) popup->SetMessageText(Tx(gameObject(), message));
    else
        popup->SetMessageText(message, values);
    popup->SetButton(buttonFlag);
    constexpr std::int32_t all = UI::MsgPopup::ButtonFlag::OK | UI::MsgPopup::ButtonFlag::Yes | UI::MsgPopup::ButtonFlag::No |
                                 UI::MsgPopup::ButtonFlag::Cancel | UI::MsgPopup::ButtonFlag::Purchase;
    // The popup pointer is raw, so the click handler checks through this weak handle that its
    // object still exists.
    std::weak_ptr<Engine::SceneObject> alive = go->Weak();
    popup->AddButtonOnClickListener(all, [alive, popup] {
        if (!alive.expired()) popup->CloseModal();
    });
    // The listener is tied to the confirming buttons. No and Cancel just close the popup, so a
    // caller does not hear about a refusal.
    if (listener) {
        popup->AddButtonOnClickListener(UI::MsgPopup::ButtonFlag::OK, listener);
        popup->AddButtonOnClickListener(UI::MsgPopup::ButtonFlag::Yes, listener);
        popup->AddButtonOnClickListener(UI::MsgPopup::ButtonFlag::Purchase, listener);
    }
    return go;
}

Engine::SceneObject* UIBattle::OpenMsgPopup(const std::string& title, const std::string& message, std::int32_t buttonFlag,
                                            std::function<void()> listener, const std::string& openSfxClipID) {
    return OpenMsgPopup(title, message, buttonFlag, std::move(listener), openSfxClipID, {});
}

Engine::SceneObject* UIBattle::OpenMsgPopup(const std::string& message, std::int32_t buttonFlag, std::function<void()> listener,
                                            const std::string& openSfxClipID) {
    // This form has no title and passes an empty one.
    return OpenMsgPopup(std::string(), message, buttonFlag, std::move(listener), openSfxClipID, {});
}

void UIBattle::OpenGuidePopup(const std::string& guideID, std::function<void()> callback) {
    auto prefab = env_.assets ? env_.assets->LoadAssetPrefabUI("Guide/" + guideID) : std::nullopt;
    if (!prefab) {
        // A wrong guide id is only logged; the player sees no popup about it.
        ZR::Log::Warning("Invalid guide id used. Guide id : " + guideID);
        return;
    }
    Engine::SceneObject& go = PushModal(*prefab, false, std::string());
    auto* popup = go.GetComponent<UI::MsgPopup>();
    if (!popup) return;
    popup->SetButton(UI::MsgPopup::ButtonFlag::OK);
    std::weak_ptr<Engine::SceneObject> alive = go.Weak();
    popup->AddButtonOnClickListener(UI::MsgPopup::ButtonFlag::OK, [alive, popup] {
        if (!alive.expired()) popup->CloseModal();
    });
    // Tied to the popup's closing and not to the OK button, so it follows the close itself.
    if (callback) popup->OnClose.AddListener(std::move(callback));
}

// The content-test windows exist only with the test tools; a client without them opens none.
Engine::SceneObject* UIBattle::OpenContTestUI(const std::string& menuID) {
#if ZR_TEST_TOOLS
    // Test tools compiled in are not enough: the environment must also be marked as a test build.
    if (!env_.isTestBuild) return nullptr;
    auto prefab = env_.assets ? env_.assets->LoadAssetPrefabUI("ContTest/" + menuID) : std::nullopt;
    if (!prefab) {
        ZR::Log::Warning("failed to load ContTest/" + menuID);
        return nullptr;
    }
    return &PushModal(*prefab, false, std::string());
#else
    (void)menuID;
    return nullptr;
#endif
}

// ---- screens ----

Engine::SceneObject* UIBattle::OpenUnitDetailInfo() {
    if (!_unitDetailInfo) return nullptr;
    PlaySfx("UI_CHARACTER_POPUP");
    // This part is built once in Start and not made anew per opening, so it should be popped with
    // dontDestroyGameObject set. Bury would destroy it while _unitDetailInfo still points at it.
    return &PushMenu(*_unitDetailInfo);
}

void UIBattle::ShowIdleBattleUI() {
    if (_sideMenuCanvas) _sideMenuCanvas->enabled = true;
}
void UIBattle::HideIdleBattleUI() {
    if (_sideMenuCanvas) _sideMenuCanvas->enabled = false;
}

// ---- tooltips ----

void UIBattle::OpenTextTooltip(Engine::Vector2 position, const std::string& strTitleTextID, const std::string& strDescTextID) {
    // Here and in the tooltip methods below, a request is quietly dropped when the panel has no
    // tooltip manager.
    if (_tooltipManager) _tooltipManager->ShowTextTooltip(position, strTitleTextID, strDescTextID);
}
void UIBattle::OpenTextTooltipByUnit(Engine::Vector2 position, const GameData::JsonObject::Unit& dUnit) {
    // The title is put together from two names, such as "Family - Skin", and goes in where a text
    // ID is also accepted. The monster form shows the skin name alone.
    OpenTextTooltip(position, dUnit.FamilyName() + " - " + dUnit.SkinName(), dUnit.DescText());
}
void UIBattle::OpenTextTooltipByMonster(Engine::Vector2 position, const GameData::JsonObject::Unit& dUnitMon) {
    OpenTextTooltip(position, dUnitMon.SkinName(), dUnitMon.DescText());
}
void UIBattle::OpenPassiveTooltip(std::int32_t unitEid, const std::string& passiveSkillID, Engine::Vector2 pivot,
                                  Engine::Vector3 position) {
    if (_tooltipManager) _tooltipManager->OpenPassiveSkillTooltip(unitEid, passiveSkillID, pivot, position);
}
void UIBattle::OpenRoleTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {
    if (_tooltipManager) _tooltipManager->OpenRoleTooltip(unitEid, pivot, position);
}
void UIBattle::OpenRegionTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {
    if (_tooltipManager) _tooltipManager->OpenRegionTooltip(unitEid, pivot, position);
}
void UIBattle::OpenSkillTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {
    if (_tooltipManager) _tooltipManager->OpenSkillTooltip(unitEid, pivot, position);
}
void UIBattle::OpenZoneRewardTooltip(Engine::Vector2 position, std::int32_t eZoneOrder) {
    if (_tooltipManager) _tooltipManager->ShowZoneRewardTooltip(position, eZoneOrder);
}
void UIBattle::OpenQuestRewardTooltip(Engine::Vector2 position, const std::string& strPointRewardID) {
    if (_tooltipManager) _tooltipManager->ShowMissionQuestRewardTooltip(position, strPointRewardID);
}
void UIBattle::CloseTooltip() {
    if (_tooltipManager) _tooltipManager->CloseCurrentOpenedTooltip();
}

// ---- logout and reboot ----

namespace {

// A free coroutine that takes its arguments by value, because it runs across several frames and
// must not depend on the hub still being there. The copies of env and sceneName live in the
// coroutine itself.
Engine::Task LogoutRoutine(std::weak_ptr<bool> alive, UIBattle::Env env, std::string sceneName) {
    if (env.contexts) {
        Contexts& contexts = *env.contexts;
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
            // One event entity per battle name reports its status as false.
            WorldEntity* e = contexts.world().CreateEntity();
            e->AddWorldBattleStatusChangedEvent(std::string(name), false);
        }
        // Gives the running systems a frame to react to those events before their contexts are
        // reset.
        co_await Engine::NextFrame{};
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
            if (BattleManagerContext* manager = contexts.battleManager(name)) {
                // Handlers go first so that the reset does not call into them. SubscribeId comes
                // last, because the id subscription would be lost with the other handlers.
                manager->RemoveAllEventHandlers();
                manager->Reset();
                ContextsIdExtensions::SubscribeId(*manager);
            }
            if (BattleContext* battle = contexts.battle(name)) {
                battle->RemoveAllEventHandlers();
                battle->Reset();
                ContextsIdExtensions::SubscribeId(*battle);
            }
        }
        co_await Engine::NextFrame{};
    }
    // The backends are told to stop before the wait, which then checks once per frame until no
    // request is in flight. Only after that does the scene change start, and a callback that is
    // not set skips its step.
    if (env.stopBackends) env.stopBackends();
    while (env.isSendingRequest && env.isSendingRequest()) co_await Engine::NextFrame{};
    if (env.startSceneChange) env.startSceneChange(sceneName);
    (void)alive;
}

}  // namespace

void UIBattle::StartLogoutRoutine(const char* sceneName) {
    // Without a frame loop nothing can run the routine, so the request has no effect.
    if (env_.loop) env_.loop->StartTask(LogoutRoutine(alive_, env_, sceneName));
}

void UIBattle::LogoutGame() {
    // Puts the game speed back to normal before leaving.
    if (env_.time) env_.time->SetTimeRate(1);
    // This class does not close the window again after the logout has started, so it stays up
    // while the routine runs.
    OpenLoadingWindow("SystemLogout", false);
    StartLogoutRoutine("LoadingScene");
}

// Runs the same routine as LogoutGame and differs in the opener id and the scene it ends in.
void UIBattle::RebootGame() {
    if (env_.time) env_.time->SetTimeRate(1);
    OpenLoadingWindow("SystemReboot", false);
    StartLogoutRoutine("Launch2Scene");
}

void UIBattle::SetTestBattleStatBtnOn(bool value) {
    // Stored before the broadcast, so a handler that reads the hub's state already finds the new
    // value.
    _testBattleStatBtnOn = value;
    Broadcast<UI::ITestBattleUIEventHandler>([value](UI::ITestBattleUIEventHandler& h) { h.OnToggleTestBattleButton(value); });
}

}  // namespace UI
