/*
 * Wires the named buttons of the content-test console's windows to handlers and hands the game
 * over from the idle battle to the test battle. The main menu walks a table and turns each row
 * into a window to open, an item category or a method call. For the test battle, a starter object
 * waits in a static slot until the idle battle reports its teardown, then enters the new one.
 * Helpers look up the hub and contexts from a service set when they need them and test for null.
 * Callbacks capture that set or check a lifetime token, because a window may close before they
 * run.
 */
#include "game/debug/contenttest/ContTestFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/GameConsts.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/meta/RandomService.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/root/Contexts.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/services/LocalNotiController.h"
#include "game/meta/AssetService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/Touch.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/GlobalTouchPort.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/Task.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

// Keys for the battle manager contexts: the teardown is requested and heard on the idle one, while
// seed, party type and world entry are written for the test one.
constexpr const char* kIdle = "IdleBattle";
constexpr const char* kTest = "TestBattle";

// The screen environment of the given services wins; the debug tools' contexts are the fallback
// when it has none. The result can still be null, so callers test it.
Contexts* ContextsOf(const Engine::ServiceSet* at) {
    if (Contexts* c = UI::BattleScreens::ScreenEnv::Of(at).contexts) return c;
    return Tools().contexts;
}

// Holds the one start that is waiting for a teardown. It is returned by reference because callers
// assign to it and reset it. Listener lists keep a raw pointer, so this slot is what keeps a
// starter alive after the caller drops its result.
std::shared_ptr<ContTestBattleStarter>& PendingSlot() {
    static std::shared_ptr<ContTestBattleStarter> pending;
    return pending;
}

// Gives null when the contexts, the idle battle or its listener entity is missing, which lets
// callers make one test instead of three.
BattleManagerEntity* IdleListener(const Engine::ServiceSet* at) {
    Contexts* contexts = ContextsOf(at);
    BattleManagerContext* idle = contexts != nullptr ? contexts->battleManager(kIdle) : nullptr;
    return idle != nullptr ? idle->btlMgrListenerUIEntity() : nullptr;
}

}  // namespace

// ---- the button ----

ContTestButton& ContTestButton::AddTo(Engine::SceneObject& element) {
    auto& made = element.AddComponent<ContTestButton>();
    // Awake is called by hand if adding the component has not already run it. The null test on the
    // button prevents a second listener, which would raise OnClick twice for one click.
    if (made._button == nullptr) made.Awake();
    return made;
}

void ContTestButton::Awake() {
    // An early return leaves the button null, so a later call can still wire the component once
    // its element has an animated button.
    if (_button != nullptr || gameObject() == nullptr) return;
    _button = gameObject()->GetComponent<UI::AnimationButton>();
    if (_button == nullptr) return;
    // The button's listener outlives this component when the component goes first; the
    // component's own token tells it so. (A destructor may not look at the object's other
    // components: they may be gone already.)
    const std::weak_ptr<const bool> alive = alive_;
    _button->OnClick.AddListener([this, alive] {
        if (alive.expired()) return;
        // The local shared pointer keeps this parameter object alive until Invoke returns, even if
        // a handler assigns a new one to Params halfway through.
        const std::shared_ptr<ContTestButtonParams> params = Params;  // a handler may replace it
        OnClick.Invoke(*params);
    });
}


// ---- the window base ----

void ContTestWindowBase::Start() {
    // Derived windows call this first and then wire their own buttons. The close control is
    // optional: an unresolved reference or an element without an animated button leaves the window
    // without that listener.
    if (gameObject() == nullptr) return;
    Engine::RebuildLayout(*gameObject());
    if (Engine::SceneObject* close = CloseButton.Resolve(*gameObject())) {
        // The token belongs to the window's scene object, so a click that arrives after the object
        // is gone does not reach the freed component.
        const auto alive = gameObject()->Weak();
        if (auto* button = close->GetComponent<UI::AnimationButton>())
            button->OnClick.AddListener([this, alive] {
                if (!alive.expired()) OnClickCloseButton();
            });
    }
}

// The lifetime test runs before the handler, which is what allows callers to pass lambdas that
// capture their window's this pointer. The handler is moved into the listener and lives as long as
// that does.
void ContTestWindowBase::WireButton(const std::string& name, std::function<void()> handler) {
    Engine::SceneObject* object = gameObject() != nullptr ? UI::FindDeep(*gameObject(), name) : nullptr;
    auto* button = object != nullptr ? object->GetComponent<UI::AnimationButton>() : nullptr;
    if (button == nullptr) return;
    const auto alive = gameObject()->Weak();
    button->OnClick.AddListener([alive, handler = std::move(handler)] {
        if (!alive.expired()) handler();
    });
}

// ---- the test battle start ----

std::shared_ptr<ContTestBattleStarter> ContTestBattleStarter::Pending() { return PendingSlot(); }

// Order matters here: the listener and the pending slot are set up, the test battle's data is
// written, and the idle battle is asked to tear down last. A teardown reported at once would then
// still find everything in place. Without contexts or an idle listener it returns null before
// changing anything.
std::shared_ptr<ContTestBattleStarter> ContTestBattleStarter::Start(Engine::ServiceSet* services) {
    Contexts* contexts = ContextsOf(services);
    BattleManagerEntity* listener = IdleListener(services);
    if (contexts == nullptr || listener == nullptr) return nullptr;
    // The older start is silenced explicitly, since a caller may still hold a reference to it.
    // Dropping it from the slot alone would then leave two listeners, and one teardown would enter
    // the test battle twice.
    if (auto previous = PendingSlot()) previous->StopListening();
    // The constructor is private, so make_shared cannot be used. The object must still be owned by
    // a shared pointer because the teardown handler calls shared_from_this.
    std::shared_ptr<ContTestBattleStarter> starter(new ContTestBattleStarter());
    starter->services_ = services;
    listener->AddBtlMgrEventAnyIdleBattleTeardownedListener(starter.get());
    starter->listeningOn_ = listener;
    PendingSlot() = starter;
    // EnterTestBattle closes this loading window under the same id, so the two must stay equal.
    if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenLoadingWindow(kTestBattleLoading, false);
    // The seed is the constant 1, so repeated test battles start from the same random seed.
    if (Meta::IRandomService* random = UI::BattleScreens::ScreenEnv::Of(services).random) random->SetSeed(kTest, 1);
    contexts->world().ReplaceWorldEntryBattleStatus(kTest, "testID");
    if (BattleManagerContext* test = contexts->battleManager(kTest))
        test->ReplaceBtlMgrPartyType(GameEnums::PartyType::TestBattle);
    if (BattleManagerContext* idle = contexts->battleManager(kIdle);
        idle != nullptr && idle->btlMgrStateEntity() != nullptr)
        idle->btlMgrStateEntity()->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat,
                                                                GameEnums::BattleState::Teardown, 0.0f);
    return starter;
}

// The listener list holds a raw pointer to this object, so it has to come off before the memory
// goes. After an earlier StopListening this does nothing.
ContTestBattleStarter::~ContTestBattleStarter() { StopListening(); }

void ContTestBattleStarter::StopListening() {
    // The idle battle's listener entity is looked up again: a reset of the contexts (a logout)
    // may have destroyed the one the start registered on.
    BattleManagerEntity* listener = listeningOn_ != nullptr ? IdleListener(services_) : nullptr;
    // Cleared before the early return, so a repeated call skips the lookup and Listening() turns
    // false even when the entity no longer exists.
    listeningOn_ = nullptr;
    if (listener == nullptr || !listener->hasBtlMgrEventAnyIdleBattleTeardownedListener()) return;
    auto& listeners = listener->btlMgrEventAnyIdleBattleTeardownedListener().value;
    // The entity found now may be a new one that was never given this listener, so membership is
    // checked before the removal.
    if (std::find(listeners.begin(), listeners.end(), this) != listeners.end())
        listener->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(this);
}

void ContTestBattleStarter::OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) {
    // Kept alive through the hand-over though the pending slot lets go of it.
    auto self = shared_from_this();
    // Lowers the teardown flag on the entity that reported it, before the hand-over begins.
    if (entity != nullptr) entity->isBtlMgrEventIdleBattleTeardowned(false);
    StopListening();
    // The slot is emptied only if it still holds this starter; a newer start stored there stays
    // pending.
    if (PendingSlot() == self) PendingSlot().reset();
    EnterTestBattle(services_);
}

// The loading window goes first, then the world is told that the test battle is on, and the screen
// and battle view follow. The hub, contexts and frame are each optional, so a missing one skips
// its own steps and the rest still run.
void EnterTestBattle(const Engine::ServiceSet* at) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->CloseLoadingWindow(kTestBattleLoading);
    if (Contexts* contexts = ContextsOf(at)) {
        WorldContext& world = contexts->world();
        // The status change is sent as a fresh entity carrying the event component, not as a
        // change to an existing one.
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kTest, true);
        world.ReplaceWorldUIStatUpdatePartyInfo(kTest, true);
    }
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->PushMenu(std::string(kTestBattleScreen));
    if (UI::IFrameHub* frame = UI::FrameEnv::Of(at).hub) frame->ShowBattleView(kTest, true);
}

namespace {

// The routine spans several frames and keeps just the pointer it was given, so the service set
// must outlive it. With three battle names it waits 3 + 1 = 4 frames before it asks for the scene
// change.
Engine::Task TestMainSceneRoutine(const Engine::ServiceSet* at) {
    if (Contexts* contexts = ContextsOf(at)) {
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
            contexts->world().CreateEntity()->AddWorldBattleStatusChangedEvent(std::string(name), false);
            // Waiting here spreads the stop events over frames, one battle per frame, before the
            // second loop clears any context.
            co_await Engine::NextFrame{};
        }
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
            if (BattleManagerContext* manager = contexts->battleManager(name)) {
                // Handlers come off before Reset, so they do not react to entities being
                // destroyed. That also strips the id subscription, which is why SubscribeId
                // follows for the emptied context.
                manager->RemoveAllEventHandlers();
                manager->Reset();
                ContextsIdExtensions::SubscribeId(*manager);
            }
            if (BattleContext* battle = contexts->battle(name)) {
                battle->RemoveAllEventHandlers();
                battle->Reset();
                ContextsIdExtensions::SubscribeId(*battle);
            }
        }
        co_await Engine::NextFrame{};
    }
    // Looked up after the waits instead of before them, because the hub may have changed or gone
    // during those frames.
    UI::UIBattle* hub = UI::UIBattle::Of(at);
    if (hub != nullptr && hub->env().startSceneChange) hub->env().startSceneChange("TestMainScene");
}

}  // namespace

// The routine runs on the hub's frame loop and not on a window, so closing the menu does not end
// it. Without a hub or loop nothing is started.
void GotoTestMainScene(const Engine::ServiceSet* at) {
    UI::UIBattle* hub = UI::UIBattle::Of(at);
    if (hub != nullptr && hub->env().loop != nullptr) hub->env().loop->StartTask(TestMainSceneRoutine(at));
}

// ---- the main menu ----

const std::vector<ContTestMain::MenuButton>& ContTestMain::MenuButtons() {
    using M = ContTestMain;
    // A row fills exactly one of path, itemCat and action, in that column order after the name.
    // Start tests the first two and calls the third without a null test, so a new row must keep to
    // this.
    static const std::vector<MenuButton> buttons = {
        {"AccountInfoButton", "Account/AccInfo", nullptr, nullptr},
        {"AccountConnectButton", "Account/Connect", nullptr, nullptr},
        {"AccountSnapshotButton", "Account/Snapshot", nullptr, nullptr},
        {"AccountCheatButton", "Account/Cheat", nullptr, nullptr},
        {"AccountRewardBuffButton", "Account/RewardBuffs", nullptr, nullptr},
        {"AccountSocialUsersButton", "Account/SocialUser", nullptr, nullptr},
        {"AccountFriendButton", "Account/Friend", nullptr, nullptr},
        {"AccountResetButton", nullptr, nullptr, &M::OnAccountResetButtonPressed},
        {"ValuCurrencyButton", "Valu/Currency", nullptr, nullptr},
        {"ValuItemButton", "Valu/Item", nullptr, nullptr},
        {"ValuGearButton", "Valu/Gear", nullptr, nullptr},
        {"ValuRelicButton", "Valu/Relic", nullptr, nullptr},
        {"ValuUnitButton", "Valu/UnitFamily", nullptr, nullptr},
        {"ValuShopButton", "Shop/Shop", nullptr, nullptr},
        {"ShopSubscrButton", "Shop/Subscr", nullptr, nullptr},
        {"ShopSpeWorldButton", "Shop/SpeWorld", nullptr, nullptr},
        {"InvenTeamButton", "Inven/Team", nullptr, nullptr},
        {"InvenGearsButton", "Inven/TeamGears", nullptr, nullptr},
        {"InvenArmoryButton", "Inven/Armory", nullptr, nullptr},
        {"InvenDepotButton", "Inven/Depot", nullptr, nullptr},
        {"InvenSlotLimitButton", "Inven/SlotLimit", nullptr, nullptr},
        {"InvenItemUnitPieceButton", nullptr, "unitpiece", nullptr},
        {"InvenItemGachaPieceButton", nullptr, "gachapiece", nullptr},
        {"InvenItemGachaTicketButton", nullptr, "gachaticket", nullptr},
        {"InvenItemStageDropButton", nullptr, "stagedrop", nullptr},
        {"InvenItemValuBoxButton", nullptr, "valubox", nullptr},
        {"InvenItemSelectableButton", nullptr, "selectable", nullptr},
        {"VillageGalleryButton", "Village/Gallery", nullptr, nullptr},
        {"VillageEmbassyButton", "Village/Embassy", nullptr, nullptr},
        {"VillageMarketButton", "Village/Market", nullptr, nullptr},
        {"VillageStationButton", "Village/Station", nullptr, nullptr},
        {"BattleFieldButton", "Battle/Field", nullptr, nullptr},
        {"BattleIncidentButton", "Battle/Incident", nullptr, nullptr},
        {"BattleAssaultClashButton", "Battle/AssaultClash", nullptr, nullptr},
        {"BattleAbyssButton", "Battle/AbyssMain", nullptr, nullptr},
        {"BattleNightmareButton", "Battle/Nightmare", nullptr, nullptr},
        {"BattleStatTestButton", nullptr, nullptr, &M::OnBattleStatTestButtonPressed},
        {"BattlePowerLimitOffButton", nullptr, nullptr, &M::OnBattlePowerLimitOffButtonPressed},
        {"ShowBattleEffectButton", nullptr, nullptr, &M::OnShowBattleEffectButtonPressed},
        {"SystemTimeSlipButton", "System/TimeSlip", nullptr, nullptr},
        {"SystemSpeedButton", "System/Speed", nullptr, nullptr},
        {"SystemServerButton", "System/Server", nullptr, nullptr},
        {"SystemLanguageButton", "System/Language", nullptr, nullptr},
        {"SystemResCtrlButton", "System/ResCtrl", nullptr, nullptr},
        {"SystemLogoutButton", nullptr, nullptr, &M::OnSystemLogoutButtonPressed},
        {"SystemRebootButton", nullptr, nullptr, &M::OnSystemRebootButtonPressed},
        {"SystemSceneOutButton", nullptr, nullptr, &M::OnSystemSceneOutButtonPressed},
        {"SystemProfilerButton", nullptr, nullptr, &M::OnSystemProfilerButtonPressed},
        {"MiscStoryButton", "Misc/StoryMain", nullptr, nullptr},
        {"MiscExchangeButton", "Misc/Exchange", nullptr, nullptr},
        {"MiscOneTimeRewardButton", "Misc/OTReward", nullptr, nullptr},
        {"MiscInvenExpireItemsButton", nullptr, nullptr, &M::OnMiscInvenExpireItems},
        {"MiscTestLocalNotiButton", nullptr, nullptr, &M::OnMiscTestLocalNotiButtonPressed},
        {"MiscSkillTestBattleButton", nullptr, nullptr, &M::OnMiscSkillTestBattlePressed},
    };
    return buttons;
}

// A row whose button is absent from the template is passed over by WireButton, so the table may
// name more buttons than a layout has.
void ContTestMain::Start() {
    ContTestWindowBase::Start();
    for (const MenuButton& b : MenuButtons()) {
        if (b.path != nullptr) {
            const std::string path = b.path;
            // Path and category rows copy their string and the service set and call static
            // methods, so they do not touch the window's members.
            WireButton(b.name, [path, services = Engine::ServicesOf(*this)] { Open(services, path); });
        } else if (b.itemCat != nullptr) {
            const std::string cat = b.itemCat;
            WireButton(b.name, [cat, services = Engine::ServicesOf(*this)] { OpenInventory(services, cat); });
        } else {
            // Reached when path and itemCat are both null. The member pointer is copied out of the
            // row and called on this window.
            WireButton(b.name, [this, action = b.action] { (this->*action)(); });
        }
    }
}

Engine::SceneObject* ContTestMain::Open(const Engine::ServiceSet* services, const std::string& menuID) {
    UI::UIBattle* hub = UI::UIBattle::Of(services);
    return hub != nullptr ? hub->OpenContTestUI(menuID) : nullptr;
}

// The window has to exist before it can take a category, so it is opened first. For example,
// "InvenItemStageDropButton" opens the common inventory and then calls SetItems("stagedrop"). If
// the window cannot be opened, the category is dropped.
void ContTestMain::OpenInventory(const Engine::ServiceSet* services, const std::string& itemCat) {
    Engine::SceneObject* window = Open(services, ContTestCommonInventory::kPath);
    auto* inventory = window != nullptr ? window->GetComponent<ContTestCommonInventory>() : nullptr;
    if (inventory != nullptr) inventory->SetItems(itemCat);
}

void ContTestMain::OnAccountResetButtonPressed() {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (hub == nullptr) return;
    // The answer can come after this window has closed, so the callback captures the service set
    // and finds the hub again instead of using this.
    hub->OpenMsgPopup(
        kResetQuestion, UI::MsgPopup::ButtonFlag::Yes | UI::MsgPopup::ButtonFlag::No,
        [services = Engine::ServicesOf(*this)] {
            // The account is cleared before the reboot, so the restarted game does not begin with
            // the old one. The tool hook is optional.
            if (Tools().clearAccount) Tools().clearAccount();
            if (UI::UIBattle* h = UI::UIBattle::Of(services)) h->RebootGame();
        },
        "UI_MESSAGE_POPUP");
}

void ContTestMain::OnBattleStatTestButtonPressed() {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (hub == nullptr) return;
    // The switch lives in the hub and survives this window. The toast reads it back after the
    // change, so it shows the state the hub really holds.
    hub->SetTestBattleStatBtnOn(!hub->TestBattleStatBtnOn());
    Kit::Toast(gameObject(), std::string("StatTest ") + (hub->TestBattleStatBtnOn() ? "ON" : "OFF"));
}

// Sets the flag and does not toggle it: a second press leaves it on.
void ContTestMain::OnBattlePowerLimitOffButtonPressed() {
    if (Contexts* contexts = ContextsOf(Engine::ServicesOf(*this))) contexts->world().isWorldTestPowerLimitOff(true);
}

void ContTestMain::OnShowBattleEffectButtonPressed() {
    const bool shown = !GameConsts::OptimizationValue::IsShowBattleEffect();
    GameConsts::OptimizationValue::ShowBattleEffect(shown);
    Kit::Toast(gameObject(), shown ? kEffectOnText : kEffectOffText);
}

void ContTestMain::OnSystemLogoutButtonPressed() {
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->LogoutGame();
}

void ContTestMain::OnSystemRebootButtonPressed() {
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->RebootGame();
}

void ContTestMain::OnSystemSceneOutButtonPressed() { GotoTestMainScene(Engine::ServicesOf(*this)); }

// The view is searched for under the hub's object, not under this window, and its own active flag
// is flipped regardless of whether its parents are active.
void ContTestMain::OnSystemProfilerButtonPressed() {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    Engine::SceneObject* view =
        hub != nullptr && hub->gameObject() != nullptr ? UI::FindDeep(*hub->gameObject(), "ProfilerView") : nullptr;
    if (view != nullptr) view->SetActive(!view->activeSelf());
}

void ContTestMain::OnMiscInvenExpireItems() {
    if (World::WorldFacade* world = UI::FrameEnv::Of(*this).world) world->RemoveInvenExpiredItems();
}

// Sets a static switch that outlasts the window; the press itself schedules no notification.
void ContTestMain::OnMiscTestLocalNotiButtonPressed() {
    Kit::Toast(gameObject(), kLocalNotiText);
    ZR::LocalNotiController::s_testLocalNotiOn = true;
}

void ContTestMain::OnMiscSkillTestBattlePressed() { StartTestBattle(); }

void ContTestMain::StartTestBattle() {
    // The hub is taken before the window closes itself.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Closing may destroy this window, so from here on just the local pointer is used and no
    // member is touched. The starter's return value can be dropped because the pending slot owns
    // it.
    CloseModal();
    ContTestBattleStarter::Start(services);
}

// ---- the entry tap area ----

Engine::SceneObject* PlaceEntryButton(const Engine::ServiceSet* at) {
    // A null base or asset service leaves the prefab empty, so those cases and a missing template
    // share the single null return below.
    UI::UIBattle* hub = UI::UIBattle::Of(at);
    Engine::SceneObject* base = hub != nullptr ? hub->GetMainBase() : nullptr;
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(at).assets;
    auto prefab =
        base != nullptr && assets != nullptr ? assets->LoadAssetPrefabUI("ContTest/EntryButton") : std::nullopt;
    if (!prefab) return nullptr;
    return &prefab->CreateInst(*base, false);
}

void OpenContentTestButton::Start() {
    // An unset hook counts as not being a test build, so the tap area is removed by default.
    const bool test = Tools().isTestBuild && Tools().isTestBuild();
    // This destroys the element that carries the component, so no statement may follow that uses a
    // member.
    if (!test && gameObject() != nullptr && gameObject()->parent() != nullptr)
        gameObject()->parent()->DestroyChild(*gameObject());
}

// The counter is tested before it is raised. Clicks one and two take it from 0 to 1 and from 1 to
// 2; the third finds 2, resets it and opens the menu.
void OpenContentTestButton::OnPointerClick(Engine::PointerEventData&) {
    if (_contTestPressCount >= 2) {
        // Reset before the hub test, so a new series begins even when no menu could be opened.
        _contTestPressCount = 0;
        UI::UIBattle* hub = UI::UIBattle::Of(*this);
        if (hub == nullptr) return;
        hub->OpenContTestUI(kMainMenuPath);
        if (UI::IGlobalTouch* touch = hub->GetGlobalTouch()) touch->SetNextEffect();
        return;
    }
    ++_contTestPressCount;
}

void OpenContentTestButton::Update() {
    // With no series running there is nothing to break, so the input and panel lookups are
    // skipped.
    if (_contTestPressCount <= 0 || gameObject() == nullptr) return;
    const Engine::InputState* input = UI::FrameEnv::Of(*this).pointerInput;
    if (input == nullptr || !input->mouseButtonDown) return;
    Engine::SceneObject* panel = TouchPanel.Resolve(*gameObject());
    // A missing or hidden panel, or one without a rectangle, leaves the count as it is. A press
    // inside the rectangle does too, since OnPointerClick does the counting.
    if (panel == nullptr || !panel->activeInHierarchy()) return;
    auto* rect = panel->GetComponent<Engine::RectTransform>();
    if (rect != nullptr && !rect->ContainsScreenPoint(Engine::Vector2{input->mousePosition.x, input->mousePosition.y},
                                                      Engine::PointerEventData{}.screenSize))
        _contTestPressCount = 0;
}

}  // namespace Debug::ContTest
