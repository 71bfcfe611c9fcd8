/*
 * Turns toggle changes into tab switches for two bottom bars and animates one tab's decoration. A
 * tap, a bus event, the back key or the start-up selection changes a toggle; the toggle's event
 * then reaches OnTab or OnToggle, which does the switching, so code paths and taps share one
 * route. That route needs the bindings made in Awake before Start makes the first selection. Both
 * bars write the static TAB_NOW_INDEX and follow the idle battle's background to restart its
 * music. Services are looked up at each use and may be absent, in which case the step is left out.
 */
#include "game/ui/menu/BottomMenus.h"

#include <cmath>

#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/VillagePorts.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldFacade.h"

namespace UI {

namespace {

using Controllers::AudioController;
using Sound::EDefaultBGMType;

void PlayBGM(const Engine::SceneObject* at, EDefaultBGMType type) {
    if (auto* bgm = Sound::BGMPlayer::Of(at)) bgm->PlayBGM(type, false, "");
}

void PlayIdleBattleBGM(const Engine::SceneObject* at) {
    if (auto* bgm = Sound::BGMPlayer::Of(at)) bgm->PlayBattleBGM(MainTabToggleBar::kIdleBattle);
}

// Null when the environment has no lookup or the lookup finds nothing, so callers check before
// registering. The entity is looked up again on each call instead of being kept, so a destructor
// does not work from a stored pointer.
BattleManagerEntity* IdleBattleListener(const Engine::SceneObject* at) {
    const auto& lookup = UI::FrameEnv::Of(at).btlMgrListenerUI;
    return lookup ? lookup(MainTabToggleBar::kIdleBattle) : nullptr;
}

void OpenQuitPopup(const Engine::SceneObject* at) {
    UI::IFrameHub* hub = UI::FrameEnv::Of(at).hub;
    if (hub == nullptr) return;
    // The answer arrives later, when the object behind `at` may be gone. The callback therefore
    // holds the service set and asks it for the hub again, and must not capture `at`.
    Engine::ServiceSet* services = Engine::ServicesOf(at);
    hub->OpenMessagePopup("CONFIRM_APPLICATION_QUIT", UI::MsgButtonFlag::Yes | UI::MsgButtonFlag::No,
                          "UI_MESSAGE_POPUP", [services](std::int32_t button) {
                              if (button != UI::MsgButtonFlag::Yes) return;
                              if (UI::IFrameHub* h = UI::FrameEnv::Of(services).hub) h->QuitApplication();
                          });
}

}  // namespace

// ---- MainTabToggleBar ----

MainTabToggleBar::MainTabToggleBar(const MainTabToggleBar& o)
    : Engine::Behaviour(o),
      UI::IMainTabBar(),
      IBtlMgrAnyBackgroundIDListener(),
      UI::IBottomMenuEventHandler(),
      Toggles(o.Toggles) {}

// A copy starts with listeningBackground_ false, because the copy constructor takes over only
// Toggles. Destroying a clone that never started thus removes nothing. The has-check covers an
// entity that no longer carries the listener component.
MainTabToggleBar::~MainTabToggleBar() {
    if (listeningBackground_)
        if (BattleManagerEntity* ui = IdleBattleListener(gameObject());
            ui != nullptr && ui->hasBtlMgrAnyBackgroundIDListener())
            ui->RemoveBtlMgrAnyBackgroundIDListener(this, true);
}

MainTabToggleBar* MainTabToggleBar::Create(Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(parent).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui", "Common/BottomMenu_02") : std::nullopt;
    if (!prefab) return nullptr;
    Engine::SceneObject& made = prefab->CreateInst(parent, false);
    made.SetName("BottomMenu_02");
    return made.GetComponent<MainTabToggleBar>();
}

// Null for an index outside the list as well as for a reference that does not resolve. Toggles may
// hold fewer than five entries: with three, indices 3 and 4 give null and callers pass over those
// tabs.
UI::ButtonComponents::BaseToggle* MainTabToggleBar::Toggle(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Toggles.size()) return nullptr;
    return Toggles[static_cast<std::size_t>(index)].ResolveComponent<UI::ButtonComponents::BaseToggle>(*gameObject());
}

void MainTabToggleBar::AddTabSelectedListener(MainTabIndex index, std::function<void()> handler) {
    // The order has to match MainTabIndex and the same array in OnTab. If only one of them is
    // reordered, a handler added for one tab is called for another.
    Engine::UIEvent<>* events[] = {&VillageToggleSelectedEvent, &ManageToggleSelectedEvent, &MainToggleSelectedEvent,
                                   &WorldToggleSelectedEvent, &LeagueToggleSelectedEvent};
    const auto i = static_cast<std::int32_t>(index);
    if (i >= 0 && i < 5) events[i]->AddListener(std::move(handler));
}

void MainTabToggleBar::Awake() {
    // The handlers live in the toggles' events and hold a bare `this`, so each one checks the weak
    // handle before touching the bar.
    const auto alive = gameObject()->Weak();
    for (std::int32_t i = 0; i < 5; ++i) {
        UI::ButtonComponents::BaseToggle* toggle = Toggle(i);
        if (toggle == nullptr) continue;
        toggle->ToggleStateChangedEvent.AddListener([this, alive, i](ToggleState state) {
            if (!alive.expired()) OnTab(static_cast<MainTabIndex>(i), state);
        });
    }
}

void MainTabToggleBar::Start() {
    if (BattleManagerEntity* ui = IdleBattleListener(gameObject())) {
        ui->AddBtlMgrAnyBackgroundIDListener(this);
        listeningBackground_ = true;
    }
    // Goes through the toggle bound in Awake, so the first selection also records the tab, calls
    // the listeners and starts the music. It counts as one main-tab selection; without the reset
    // below, two more selections instead of three would open the console.
    Select(MainTabIndex::MAIN);
    // The selection the bar starts with is not a tap.
    mainTabSelections_ = 0;
}

void MainTabToggleBar::OnEnable() {
    if (listeningBus_) return;
    // With no bus the flag stays false, so the next enabling tries again. The flag also keeps a
    // repeated enabling from registering twice.
    if (UI::EventManager* bus = UI::FrameEnv::Of(*this).events) {
        bus->StartListening<UI::IBottomMenuEventHandler>(*gameObject());
        listeningBus_ = true;
    }
}

void MainTabToggleBar::OnDisable() {
    if (!listeningBus_) return;
    // Cleared before the bus is looked up, so a missing bus does not block a later OnEnable from
    // registering.
    listeningBus_ = false;
    if (UI::EventManager* bus = UI::FrameEnv::Of(*this).events)
        bus->StopListening<UI::IBottomMenuEventHandler>(*gameObject());
}

// Changes only the toggle. selectedToggleIndex_ follows when the toggle's event reaches OnTab, so
// a tab without a toggle leaves the selection as it was.
void MainTabToggleBar::Select(MainTabIndex tab) {
    if (auto* toggle = Toggle(static_cast<std::int32_t>(tab))) toggle->SetToggleState(ToggleState::Selected, false);
}

void MainTabToggleBar::OnTab(MainTabIndex tab, ToggleState state) {
    // Every state but Selected counts as leaving the tab. The new marks go at this point and not
    // on entering, so the player can still see them while the management tab is open.
    if (state != ToggleState::Selected) {
        if (tab == MainTabIndex::MANAGE) UnsetNewMarks();
        if (tab == MainTabIndex::MAIN) mainTabSelections_ = 0;
        return;
    }
    // The third selection of the main (field) tab in a row opens the content-test console of
    // a test build; leaving the tab starts the count over.
    if (tab == MainTabIndex::MAIN) {
        // Selections in a row count 1, 2, 3; the third sets the count back to 0, so the console
        // needs three more to open again. The third selection still runs the rest of the method
        // like any other.
        if (++mainTabSelections_ >= 3) {
            mainTabSelections_ = 0;
            if (UI::IFrameHub* hub = UI::FrameEnv::Of(*this).hub) hub->OpenContTestUI("ContTestMain");
        }
    } else {
        mainTabSelections_ = 0;
    }
    const auto index = static_cast<std::int32_t>(tab);
    // Both records are written before the listeners run, so a handler that asks for the current
    // tab gets the new one.
    BottomMenu::TAB_NOW_INDEX = index;
    selectedToggleIndex_ = tab;
    // A listener may destroy the bar. The weak handle is taken before the call and checked after
    // it, because the music below still needs gameObject().
    const auto alive = gameObject()->Weak();
    Engine::UIEvent<>* events[] = {&VillageToggleSelectedEvent, &ManageToggleSelectedEvent, &MainToggleSelectedEvent,
                                   &WorldToggleSelectedEvent, &LeagueToggleSelectedEvent};
    // The index is not range-checked here: `tab` comes from Awake's loop over 0 to 4 or from the
    // named tabs in the header's handlers. A new caller has to keep to that range.
    if (events[index]->ListenerCount() > 0) events[index]->Invoke();
    if (alive.expired()) return;
    switch (tab) {
        case MainTabIndex::VILLAGE:
            AudioController::PlayInsertSFX("INSERT_VILLAGE");
            PlayBGM(gameObject(), EDefaultBGMType::VILLAGE);
            break;
        case MainTabIndex::MANAGE:
            AudioController::PlayInsertSFX("INSERT_TEAM");
            PlayBGM(gameObject(), EDefaultBGMType::UNIT);
            break;
        case MainTabIndex::MAIN:
            AudioController::StopNowPlayingInsertSFX();
            PlayIdleBattleBGM(gameObject());
            break;
        case MainTabIndex::WORLD:
            AudioController::PlayInsertSFX("INSERT_EXPEDITION");
            PlayBGM(gameObject(), EDefaultBGMType::EXPEDITION);
            break;
        case MainTabIndex::LEAGUE:
            AudioController::PlayInsertSFX("INSERT_EXPEDITION");
            PlayBGM(gameObject(), EDefaultBGMType::LEAGUE);
            break;
    }
}

void MainTabToggleBar::UnsetNewMarks() {
    World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
    if (world == nullptr) return;
    // The ids are gathered first and sent in one call, so the changes it makes to the units do not
    // happen during the walk over the group. With nothing marked, no call is made.
    std::vector<std::string> guids;
    for (WorldEntity* e : world->Context().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).GetEntities())
        if (World::WorldFacade::IsWorldConfNewAdded(*e)) guids.push_back(e->worldUnitGuid().Value);
    if (!guids.empty()) world->UnsetNewAddedForUnits(guids);
}

void MainTabToggleBar::OnAndroidBackButton() {
    const auto index = static_cast<std::int32_t>(selectedToggleIndex_);
    if (index < 0 || index > 4) return;
    if (selectedToggleIndex_ == MainTabIndex::MAIN) {
        OpenQuitPopup(gameObject());
        return;
    }
    // The village takes the key while it shows a building in place: its own back key (the
    // library's back step) is the bottom menu's to call, and this bar is the hub's bottom menu,
    // so without it the key would close the village over an open story book.
    if (selectedToggleIndex_ == MainTabIndex::VILLAGE)
        if (UI::IVillageTab* village = UI::IVillageTab::Of(*this); village != nullptr && village->OnVillageBackKey())
            return;
    Select(MainTabIndex::MAIN);
}

void MainTabToggleBar::OnBtlMgrAnyBackgroundID(BattleManagerEntity*, const std::string&) {
    // On another tab the change is ignored, since battle music would replace that tab's own;
    // selecting the main tab later starts the battle music anyway.
    if (selectedToggleIndex_ == MainTabIndex::MAIN) PlayIdleBattleBGM(gameObject());
}

void MainTabToggleBar::ToggleBottomMenuTab(std::int32_t index) {
    if (index < 0 || index > 4) return;
    // Written here directly, so the record changes even when the tab has no toggle to raise an
    // event.
    BottomMenu::TAB_NOW_INDEX = index;
    if (auto* toggle = Toggle(index)) toggle->SetToggleState(ToggleState::Selected, false);
}

void MainTabToggleBar::ToggleBottomMenuVillageForceGoToTemple() {
    // The tab is selected before the village is looked up, so the temple is asked for once the
    // switch has been made.
    Select(MainTabIndex::VILLAGE);
    if (UI::IVillageTab* village = UI::IVillageTab::Of(*this)) village->ShowTemple(true);
}

void MainTabToggleBar::OnClickLockedLeagueButton() {
    if (UI::IFrameHub* hub = UI::FrameEnv::Of(*this).hub) hub->OpenRequireUnlockToastMessage("bottom_league", 0);
}

void MainTabToggleBar::OnClickLockedExpeditionButton() {
    if (UI::IFrameHub* hub = UI::FrameEnv::Of(*this).hub) hub->OpenRequireUnlockToastMessage("bottom_dungeon", 0);
}

// ---- BottomMenu ----

BottomMenu::BottomMenu(const BottomMenu& o)
    : Engine::Behaviour(o),
      UI::IAndroidBackButtonControl(),
      IBtlMgrAnyBackgroundIDListener(),
      UI::IBottomMenuEventHandler(),
      Toggles(o.Toggles) {}

// Each flag tells whether its registration was really made, so a menu that never woke or started
// gives nothing back.
BottomMenu::~BottomMenu() {
    if (listeningBus_)
        if (UI::EventManager* bus = UI::FrameEnv::Of(*this).events)
            bus->StopListening<UI::IBottomMenuEventHandler>(*gameObject());
    if (listeningBackground_)
        if (BattleManagerEntity* ui = IdleBattleListener(gameObject());
            ui != nullptr && ui->hasBtlMgrAnyBackgroundIDListener())
            ui->RemoveBtlMgrAnyBackgroundIDListener(this, true);
}

Engine::Toggle* BottomMenu::ToggleAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Toggles.size()) return nullptr;
    return Toggles[static_cast<std::size_t>(index)].ResolveComponent<Engine::Toggle>(*gameObject());
}

void BottomMenu::SetMainTab(UI::MainTab* tab, std::int32_t index) {
    // The pointer is borrowed: the tab must outlive its use here, and null clears the slot. Start
    // reads slot 0 once to connect the entry-battle button, so the village has to be set before
    // then.
    if (index >= 0 && index < kTabCount) _mainTabs[static_cast<std::size_t>(index)] = tab;
}

void BottomMenu::Awake() {
    if (BattleManagerEntity* ui = IdleBattleListener(gameObject())) {
        ui->AddBtlMgrAnyBackgroundIDListener(this);
        listeningBackground_ = true;
    }
    const auto alive = gameObject()->Weak();
    for (std::int32_t i = 0; i < kTabCount; ++i)
        if (Engine::Toggle* t = ToggleAt(i))
            t->onValueChanged.AddListener([this, alive, i](bool on) {
                if (!alive.expired()) OnToggle(i, on);
            });
}

void BottomMenu::Start() {
    if (UI::EventManager* bus = UI::FrameEnv::Of(*this).events; bus != nullptr && !listeningBus_) {
        bus->StartListening<UI::IBottomMenuEventHandler>(*gameObject());
        listeningBus_ = true;
    }
    // Null when the slot is empty or the tab does not implement IBottomMenuScreen; the button is
    // then left unconnected.
    if (auto* village = dynamic_cast<IBottomMenuScreen*>(_mainTabs[0])) {
        const auto alive = gameObject()->Weak();
        village->ShowEntryBattleButtonPressed.AddListener([this, alive] {
            if (alive.expired()) return;
            if (Engine::Toggle* arena = ToggleAt(5)) arena->SetIsOn(true);
        });
    }
    // Comes last, so that the first OnToggle finds the connections above in place.
    if (Engine::Toggle* field = ToggleAt(2)) field->SetIsOn(true);
}

void BottomMenu::OnToggle(std::int32_t index, bool on) {
    // A switch can report both the tab turned off and the one turned on; only the latter does the
    // work.
    if (!on) return;
    auto* village = dynamic_cast<IBottomMenuScreen*>(_mainTabs[0]);
    // Has to be asked before the panels are hidden on the next step, which would change the
    // answer.
    if (index == 0 && village != nullptr && village->IsBuildingOpen()) AudioController::PlaySFX("UI_BACK", false);
    if (village != nullptr) village->HideAllBuildingPanels();
    // Shown for every tab at first; ShowTab then hides it again unless the tab is 2. Selecting 4
    // shows and hides it, while selecting 2 leaves it visible, so this call must stay ahead of
    // ShowTab.
    if (UI::IFrameHub* hub = UI::FrameEnv::Of(*this).hub) hub->ShowBattleView(MainTabToggleBar::kIdleBattle, true);
    ShowTab(index);
    World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
    switch (index) {
        case 0: PlayBGM(gameObject(), EDefaultBGMType::VILLAGE); break;
        case 1: PlayBGM(gameObject(), EDefaultBGMType::UNIT); break;
        case 2: PlayIdleBattleBGM(gameObject()); break;
        case 3: PlayBGM(gameObject(), EDefaultBGMType::IN_APP_SHOP); break;
        case 4:
            PlayBGM(gameObject(), EDefaultBGMType::EXPEDITION);
            if (world != nullptr) world->RemoveInvenExpiredItems();
            break;
        case 5:
            PlayBGM(gameObject(), EDefaultBGMType::LEAGUE);
            if (world != nullptr) {
                World::TurnOffAlert(*world, "a#feat#daily_dgn#new");
                World::TurnOffAlert(*world, "a#feat#league#new");
            }
            break;
        default: break;
    }
}

void BottomMenu::ShowTab(std::int32_t tab) {
    if (tab != 2)
        if (UI::IFrameHub* hub = UI::FrameEnv::Of(*this).hub) hub->ShowBattleView(MainTabToggleBar::kIdleBattle, false);
    for (UI::MainTab* t : _mainTabs)
        if (t != nullptr) t->EnableTab(false);
    // An index out of range or an empty slot leaves all tabs disabled.
    if (tab >= 0 && tab <= kTabCount - 1 && _mainTabs[static_cast<std::size_t>(tab)] != nullptr)
        _mainTabs[static_cast<std::size_t>(tab)]->EnableTab(true);
    // Selecting the open tab again enables it anew but plays no sound. From 1 to 3, the sound
    // plays and the units' new marks are cleared.
    if (tab != _currentTabID) {
        AudioController::PlaySFX("UI_MAIN_MENU_CHANGED", false);
        if (_currentTabID == 1 && tab != 1)
            if (World::WorldFacade* world = UI::FrameEnv::Of(*this).world) world->UnsetNewAddedForAllUnits();
    }
    // Assigned last, because the comparisons above need the previous tab.
    _currentTabID = tab;
}

void BottomMenu::ToggleBottomMenuTab(std::int32_t index) {
    if (index < 0 || index >= kTabCount) return;
    TAB_NOW_INDEX = index;
    if (Engine::Toggle* t = ToggleAt(index)) t->SetIsOn(true);
}

void BottomMenu::ToggleBottomMenuVillageForceGoToTemple() {
    if (Engine::Toggle* t = ToggleAt(0)) t->SetIsOn(true);
    if (auto* village = dynamic_cast<IBottomMenuScreen*>(_mainTabs[0])) village->ShowTemple(true);
}

// Tabs 0 and 3 hand the key to their screen, if it implements the interface. Tabs 1 and 4 go back
// to the field through its toggle, so OnToggle runs as for a tap.
void BottomMenu::OnAndroidBackButton() {
    switch (_currentTabID) {
        case 0:
        case 3:
            if (auto* screen = dynamic_cast<IBottomMenuScreen*>(_mainTabs[static_cast<std::size_t>(_currentTabID)]))
                screen->OnAndroidBackButton();
            break;
        case 2: OpenQuitPopup(gameObject()); break;
        case 1:
        case 4:
            if (Engine::Toggle* field = ToggleAt(2)) field->SetIsOn(true);
            break;
        default: break;
    }
}

void BottomMenu::OnClickArenaToggle() {
    if (UI::IFrameHub* hub = UI::FrameEnv::Of(*this).hub)
        hub->OpenMessagePopup("BOTTOM_MENU_ARENA_IN_DEVELOP", UI::MsgButtonFlag::OK, "UI_MESSAGE_POPUP", nullptr);
}

void BottomMenu::OnBtlMgrAnyBackgroundID(BattleManagerEntity*, const std::string&) {
    if (_currentTabID == 2) PlayIdleBattleBGM(gameObject());
}

// ---- BottomMenuToggle ----

namespace {
WorldEntity* WorldListenerUI(const Engine::SceneObject* at) {
    World::WorldFacade* world = UI::FrameEnv::Of(at).world;
    return world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
}
}  // namespace

// Only the settings are copied. The found objects, the tween and the registration keep their
// defaults, so a clone finds its own children in Start and never moves the source's content.
BottomMenuToggle::BottomMenuToggle(const BottomMenuToggle& o)
    : Engine::Behaviour(o),
      Engine::IPointerDownHandler(),
      IWorldHeroGrowthAnyUILevelListener(),
      IWorldMainDungeonAnyZoneListener(),
      ContentDisplacementValue(o.ContentDisplacementValue),
      ContentMoveAnimationTime(o.ContentMoveAnimationTime),
      AlphaTransitionTime(o.AlphaTransitionTime),
      UnlockContentType(o.UnlockContentType) {}

BottomMenuToggle::~BottomMenuToggle() {
    // Comes before the early return, since a move can be running even when no listener was
    // registered.
    if (tween_) tween_->Kill(false);
    if (!listening_) return;
    if (WorldEntity* ui = WorldListenerUI(gameObject())) {
        if (ui->hasWorldHeroGrowthAnyUILevelListener()) ui->RemoveWorldHeroGrowthAnyUILevelListener(this, true);
        if (ui->hasWorldMainDungeonAnyZoneListener()) ui->RemoveWorldMainDungeonAnyZoneListener(this, true);
    }
}

void BottomMenuToggle::Start() {
    _toggle = gameObject()->GetComponent<Engine::Toggle>();
    if (_toggle != nullptr) {
        const auto alive = gameObject()->Weak();
        _toggle->onValueChanged.AddListener([this, alive](bool on) {
            if (!alive.expired()) OnValueChanged(on);
        });
    }
    _content = gameObject()->Find("Content");
    _dimmedIcon = gameObject()->Find("Dimmed");
    if (_content != nullptr) {
        // The resting position is taken before any shift, as later moves are measured from it. The
        // displacement is subtracted, so the default -16 lifts: a rest of 20 becomes 36 for a
        // toggle that is already on.
        _contentPosition = _content->localPosition();
        Engine::Vector3 p = _contentPosition;
        if (_toggle != nullptr && _toggle->isOn()) p.y -= ContentDisplacementValue;
        _content->SetLocalPosition(p);
    }
    if (WorldEntity* ui = WorldListenerUI(gameObject())) {
        ui->AddWorldHeroGrowthAnyUILevelListener(this);
        ui->AddWorldMainDungeonAnyZoneListener(this);
        listening_ = true;
    }
    // The listeners report only changes, so the present state has to be applied once by hand.
    UpdateLockDisplay();
}

void BottomMenuToggle::UpdateLockDisplay() {
    const bool unlocked = UIContentsUnlockHelper::Of(*this).IsUnlockedContent(UnlockContentType);
    if (_toggle != nullptr) _toggle->interactable = unlocked;
    if (_content != nullptr) _content->SetActive(unlocked);
    if (_dimmedIcon != nullptr) _dimmedIcon->SetActive(!unlocked);
}

void BottomMenuToggle::OnValueChanged(bool on) {
    if (_content == nullptr) return;
    // Ends the previous move, so that two tweens do not write the same position.
    if (tween_) tween_->Kill(false);
    // Measured from the resting position and not from the current one, so quick switching adds up
    // no drift: with a rest of 20 and -16, on aims at 36 and off at 20, wherever the content is.
    const float target = on ? _contentPosition.y - ContentDisplacementValue : _contentPosition.y;
    Engine::SceneObject* content = _content;
    auto alive = content->Weak();
    // Reads the content's current height, so an interrupted move carries on from where it stopped.
    // It runs on unscaled time, so a changed game speed does not affect it. The callbacks hold the
    // content weakly, as it may be destroyed during the move.
    tween_ = Engine::TweenerRunner::Unscaled().To<float>(
        [content, alive] { return alive.expired() ? 0.0f : content->localPosition().y; },
        [content, alive](const float& y) {
            if (alive.expired()) return;
            Engine::Vector3 p = content->localPosition();
            p.y = std::round(y);  // whole-unit snapping
            content->SetLocalPosition(p);
        },
        target, ContentMoveAnimationTime);
    // OutBack runs a little past the target before settling, so the content is briefly beyond its
    // final height.
    tween_->SetEase(Engine::Eases::Of(Engine::Ease::OutBack));
}

void BottomMenuToggle::OnPointerDown(Engine::PointerEventData&) {
    // Sits on the press because a locked tab's toggle is not interactable and raises no change of
    // its own. The helper is asked on every press, with no lock check here.
    UIContentsUnlockHelper::Of(*this).TryShowToastMessageByLockContent(UnlockContentType);
}

// The reported level, like the zone below, is not used: UpdateLockDisplay asks the unlock helper
// afresh, so either event can refresh the whole display.
void BottomMenuToggle::OnWorldHeroGrowthAnyUILevel(WorldEntity*, int32_t) { UpdateLockDisplay(); }
void BottomMenuToggle::OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) { UpdateLockDisplay(); }

}  // namespace UI
