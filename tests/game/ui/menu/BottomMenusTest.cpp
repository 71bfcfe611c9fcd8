#include "game/ui/menu/BottomMenus.h"

#include <gtest/gtest.h>

#include "../controls/FrameFixture.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEventSystems.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/world/WorldBadges.h"

namespace {

using UI::MainTabIndex;
using UI::MainTabToggleBar;

// The hub's own tab bar and tab panel, as the hub's start-up wires them (the panel's handlers on
// the bar's selection events, the idle battle's listener entity); the idle battle's background
// is "forest" when the hub opens, and each background's music is the game data's.
class TabBar : public FrameTest::FrameFixture {
protected:
    BattleManagerContext* idleBattle = nullptr;
    std::unique_ptr<BattleManagerEventSystems> idleBattleEvents;
    UI::MainTabPanel* panel = nullptr;
    MainTabToggleBar* bar = nullptr;
    Engine::SceneObject* root = nullptr;  // "BottomMenu_02"
    std::vector<std::string> selected;    // the selection events, in order

    WorldAreaTest::Tables Tables() const override {
        return {{"Background", R"([{"id": "forest", "soundtrackID": "TRACK_forest"}, {"id": "desert", "soundtrackID": "TRACK_desert"},
                                   {"id": "snow", "soundtrackID": "TRACK_snow"}])"}};
    }
    void ConfigureAssembly(UI::Assembly::InterfaceAssembly::Env& a) override {
        FrameFixture::ConfigureAssembly(a);
        BattleManagerContext* idle = a.contexts->battleManager("IdleBattle");
        idle->isBtlMgrListenerUI(true);
        idle->SetBtlMgrBackgroundID("forest");
    }

    void SetUp() override {
        UI::BottomMenu::TAB_NOW_INDEX = 2;
        FrameFixture::SetUp();
        if (HasFatalFailure()) return;
        idleBattle = contexts->battleManager("IdleBattle");
        idleBattleEvents = std::make_unique<BattleManagerEventSystems>(*idleBattle);
        bar = dynamic_cast<MainTabToggleBar*>(hub->GetMainTabToggleBar());
        panel = dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel());
        ASSERT_NE(bar, nullptr) << "the hub has no tab bar";
        ASSERT_NE(panel, nullptr) << "the hub has no tab panel";
        root = bar->gameObject();
        ASSERT_EQ(root->name(), "BottomMenu_02");
        for (MainTabIndex index : {MainTabIndex::VILLAGE, MainTabIndex::MANAGE, MainTabIndex::MAIN, MainTabIndex::WORLD, MainTabIndex::LEAGUE})
            bar->AddTabSelectedListener(index, [this, index] { selected.push_back(std::to_string(static_cast<int>(index))); });
        Frame();
    }
    void TearDown() override {
        FrameFixture::TearDown();
        idleBattleEvents.reset();
    }

    // Which tab screens are on: village, manage, main.
    std::vector<bool> Shown() const {
        return {Enabled(panel->VillageTab()), Enabled(panel->ManageTab()), Enabled(panel->MainTab())};
    }
    // Shown: its object and its canvas on (the lobby tab switches its object, the others their canvas).
    static bool Enabled(UI::MainTab* tab) {
        return tab->gameObject()->activeSelf() && tab->gameObject()->GetComponent<Engine::Canvas>()->enabled;
    }
    void Tap(const char* tab) {
        Click(*root, std::string(tab) + "/Btn/TogglePanel/Toggle");
        Advance(0.8f);  // past the toggle's own block
    }
    WorldEntity* Hero(const std::string& guid, bool isNew) {
        WorldEntity* e = World().context.CreateEntity();
        e->AddWorldGDUnit(nullptr);
        e->AddWorldUnitGuid(guid);
        e->AddWorldConfNewAdded(isNew);
        return e;
    }
    // The quit confirmation's button on top of the hub's modals (none without it).
    Engine::SceneObject* QuitButton(bool yes) {
        auto* popup = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
        Engine::Button* button = popup != nullptr ? (yes ? popup->_yesButton : popup->_noButton) : nullptr;
        return button != nullptr ? button->gameObject() : nullptr;
    }
    void Settle() { Advance(1.0f); }
};

TEST_F(TabBar, TheBarStartsOnTheMainTabAndTapsSwitchTheTabScreens) {
    // The tutorials reach the toggles by these paths below the hub's "SafeAreaPanel2".
    ASSERT_EQ(root->parent()->name(), "SafeAreaPanel2");
    ASSERT_NE(root->parent()->Find("BottomMenu_02/Village/Btn/TogglePanel/Toggle"), nullptr);
    ASSERT_NE(root->parent()->Find("BottomMenu_02/Expedition/Btn/TogglePanel/Toggle"), nullptr);
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::MAIN);
    EXPECT_TRUE(bar->IsMainToggleSelected());
    EXPECT_EQ(UI::BottomMenu::TAB_NOW_INDEX, 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(bgm->currentBattleName(), "IdleBattle");

    // The selection event comes before the tab bar's music (the village hub, shown by the
    // panel's handler, has put its village music on by then).
    std::vector<Sound::EDefaultBGMType> musicAtEvent;
    bar->VillageToggleSelectedEvent.AddListener([&] { musicAtEvent.push_back(bgm->currentType()); });
    soundManager.log.clear();
    Tap("Village");
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::VILLAGE);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(musicAtEvent, (std::vector<Sound::EDefaultBGMType>{Sound::EDefaultBGMType::VILLAGE}));
    EXPECT_EQ(bgm->currentType(), Sound::EDefaultBGMType::VILLAGE);
    EXPECT_EQ(PlayedSfx(), (std::vector<std::string>{"UI_TOUCH", "INSERT_VILLAGE"}));

    Tap("Unit");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(bgm->currentType(), Sound::EDefaultBGMType::UNIT);
    EXPECT_EQ(UI::BottomMenu::TAB_NOW_INDEX, 1);

    // Tapping the selected tab selects it again: its event and sounds come again.
    int enabled = 0;
    panel->ManageTab()->EnableCanvasEvent.AddListener([&] { ++enabled; });
    Tap("Unit");
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(selected, (std::vector<std::string>{"0", "1", "1"}));
    Tap("Main");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(bgm->currentBattleName(), "IdleBattle");

    // The world map and league are locked in this account: their covers show the toast.
    Tap("League");
    EXPECT_EQ(frameHub.toasts, (std::vector<std::string>{"bottom_league/0"}));
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::MAIN);
    // Selecting the league by code leaves no tab screen on.
    bar->SelectTab(MainTabIndex::LEAGUE);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(TabBar, LeavingTheManageTabClearsTheNewMarksWithOneCall) {
    Hero("u-new", true);
    Hero("u-old", false);
    Hero("u-new2", true);
    WorldEntity* notAHero = World().context.CreateEntity();
    notAHero->AddWorldUnitGuid("x");
    notAHero->AddWorldConfNewAdded(true);

    Tap("Village");  // leaving the main tab sends nothing
    Tap("Unit");
    EXPECT_TRUE(World().server.calls.empty());
    Tap("Village");
    ASSERT_EQ(World().server.calls.size(), 1u);
    EXPECT_EQ(World().server.calls[0].cmd, "unit/unsetNewAdded");
    EXPECT_EQ(World().server.calls[0].request["unitGuids"], (std::vector<std::string>{"u-new", "u-new2"}));
    Tap("Unit");
    Tap("Village");
    EXPECT_EQ(World().server.calls.size(), 1u) << "no hero has a new mark any more";
}

TEST_F(TabBar, TheBackKeyAsksToQuitOnTheMainTabAndReturnsToItFromTheOthers) {
    Hero("u-new", true);
    Tap("Unit");
    selected.clear();
    PressBack();
    Settle();
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::MAIN);
    EXPECT_EQ(selected, (std::vector<std::string>{"2"}));
    ASSERT_EQ(World().server.calls.size(), 1u);
    EXPECT_EQ(World().server.calls[0].cmd, "unit/unsetNewAdded");
    EXPECT_EQ(bgm->currentBattleName(), "IdleBattle");

    // On the main tab it asks, through the hub's message popup; No stays, Yes quits.
    PressBack();
    Settle();
    ASSERT_EQ(frameHub.popups.size(), 1u);
    EXPECT_EQ(frameHub.popups[0].text, "CONFIRM_APPLICATION_QUIT");
    EXPECT_EQ(frameHub.popups[0].buttons, UI::MsgButtonFlag::Yes | UI::MsgButtonFlag::No);
    EXPECT_EQ(frameHub.popups[0].sfx, "UI_MESSAGE_POPUP");
    ASSERT_NE(QuitButton(false), nullptr);
    ASSERT_TRUE(Click(*QuitButton(false)));
    Settle();
    EXPECT_EQ(frameHub.quits, 0);
    EXPECT_FALSE(hub->IsAnyModalUIOpen());
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::MAIN);
    PressBack();
    Settle();
    ASSERT_EQ(frameHub.popups.size(), 2u);
    ASSERT_NE(QuitButton(true), nullptr);
    ASSERT_TRUE(Click(*QuitButton(true)));
    EXPECT_EQ(frameHub.quits, 1);
}

TEST_F(TabBar, BusEventsSwitchTabsAndTheIdleBackgroundReplaysMusicOnlyOnTheMainTab) {
    const auto send = [this](std::function<void(UI::IBottomMenuEventHandler&)> f) {
        events.TriggerEvent<UI::IBottomMenuEventHandler>(f);
    };
    send([](auto& h) { h.ToggleBottomMenuTab(0); });
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::VILLAGE);
    selected.clear();
    UI::BottomMenu::TAB_NOW_INDEX = 3;
    send([](auto& h) { h.ToggleBottomMenuTab(0); });  // already selected: only the record is written
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(UI::BottomMenu::TAB_NOW_INDEX, 0);
    send([](auto& h) { h.ToggleBottomMenuTab(7); });  // outside the tabs: ignored
    send([](auto& h) { h.ToggleBottomMenuTab(-1); });
    EXPECT_EQ(UI::BottomMenu::TAB_NOW_INDEX, 0);
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::VILLAGE);

    // A background change of the idle battle on the village tab leaves the village music.
    idleBattle->ReplaceBtlMgrBackgroundID("desert");
    idleBattleEvents->Execute();
    EXPECT_EQ(bgm->currentType(), Sound::EDefaultBGMType::VILLAGE);
    send([](auto& h) { h.ToggleBottomMenuTab(2); });
    EXPECT_EQ(bgm->currentTrackID(), "TRACK_desert");
    idleBattle->ReplaceBtlMgrBackgroundID("snow");
    idleBattleEvents->Execute();
    EXPECT_EQ(bgm->currentTrackID(), "TRACK_snow") << "on the main tab the idle battle's new music plays";

    // The grade popup's go-to-temple lands on the village tab rather than on nothing.
    send([](auto& h) { h.ToggleBottomMenuVillageForceGoToTemple(); });
    EXPECT_EQ(bar->SelectedToggleIndex(), MainTabIndex::VILLAGE);

    // Destroyed, the bar leaves no listener on the idle battle nor on the bus.
    root->parent()->DestroyChild(*root);
    EXPECT_FALSE(idleBattle->btlMgrListenerUIEntity()->hasBtlMgrAnyBackgroundIDListener());
    EXPECT_EQ(events.ListenerCount<UI::IBottomMenuEventHandler>(), 0u);
}

}  // namespace

namespace {

// A tab screen of the six-tab menu that records the back keys it is given.
class RecordingTab : public UI::MainTab, public UI::IBottomMenuScreen {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RecordingTab>(*this); }
    void OnAndroidBackButton() override { ++backKeys; }
    int backKeys = 0;
};

// The six-tab menu over tab screens of its own; village, field, market and arena open at zone
// 1, the units tab at zone 2, the room tab never. The hub never loads this menu, so the test
// puts it in the five-tab bar's place: the bar is switched off (it leaves the bus's bottom-menu
// events to the six-tab menu) and the menu sits on the hub's menu stack, where the back-key
// manager gives the back key to the top entry's back-key control.
class SixTabMenu : public FrameTest::FrameFixture {
protected:
    WorldAreaTest::Tables Tables() const override {
        return {{"StageUnlock", R"([
            {"area":1,"wave":1,"zoneV2":1,"unlockIDs":["bottom_village","bottom_field","bottom_market","bottom_arena"]},
            {"area":1,"wave":2,"zoneV2":2,"unlockIDs":["bottom_units"]}])"}};
    }
    UI::BottomMenu* menu = nullptr;
    std::vector<RecordingTab*> tabs;

    void SetUp() override {
        FrameFixture::SetUp();
        if (HasFatalFailure()) return;
        World().context.SetWorldMainDungeonZone(1);
        ASSERT_NE(hub->GetBottomMenu(), nullptr);
        hub->GetBottomMenu()->SetActive(false);
        for (int i = 0; i < 6; ++i) {
            Engine::SceneObject& t = Rect(*canvas, "Tab" + std::to_string(i), {}, {100, 100}, false);
            t.AddComponent<Engine::Canvas>();
            tabs.push_back(&t.AddComponent<RecordingTab>());
        }
        Engine::SceneObject& made = Make("Common/BottomMenu");
        menu = made.GetComponent<UI::BottomMenu>();
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < 6; ++i) menu->SetMainTab(tabs[static_cast<std::size_t>(i)], i);
        hub->PushMenu(made);
        Frame();  // the menu starts on the field tab
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (RecordingTab* t : tabs) out.push_back(t->gameObject()->GetComponent<Engine::Canvas>()->enabled);
        return out;
    }
    Engine::SceneObject& TabObject(const char* name) { return *menu->gameObject()->Find(name); }
    // A tab switch as the screens send it, over the event bus.
    void SendTab(std::int32_t index) {
        events.TriggerEvent<UI::IBottomMenuEventHandler>(
            [index](UI::IBottomMenuEventHandler& h) { h.ToggleBottomMenuTab(index); });
        Frame();
    }
    void Back() {
        PressBack();
        Frame();
    }
};

TEST_F(SixTabMenu, TogglesShowTheirTabAndTheBackKeyFollowsTheTab) {
    EXPECT_EQ(menu->CurrentTabID(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(frameHub.views, (std::vector<std::string>{"IdleBattle on"}));
    EXPECT_EQ(TabObject("Field").Find("Content")->localPosition().y, 16) << "the tab that is on lifts its content";

    Click(TabObject("Market"));
    EXPECT_EQ(menu->CurrentTabID(), 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(frameHub.views.back(), "IdleBattle off");
    EXPECT_EQ(bgm->currentType(), Sound::EDefaultBGMType::IN_APP_SHOP);
    Advance(0.3f);
    EXPECT_EQ(TabObject("Market").Find("Content")->localPosition().y, 16);
    EXPECT_EQ(TabObject("Field").Find("Content")->localPosition().y, 0);
    Back();
    EXPECT_EQ(tabs[3]->backKeys, 1) << "the market takes its own back key";

    // Locked tabs are dimmed and say what opens them; a new zone opens them in place.
    Engine::SceneObject& units = TabObject("Units");
    EXPECT_TRUE(units.Find("Dimmed")->activeSelf());
    EXPECT_FALSE(units.Find("Content")->activeSelf());
    Click(units);
    EXPECT_EQ(menu->CurrentTabID(), 3) << "a locked tab does not switch";
    EXPECT_EQ(frameHub.toasts, (std::vector<std::string>{"bottom_units/0"}));
    World().context.ReplaceWorldHeroGrowthUILevel(2);
    World().context.ReplaceWorldMainDungeonZone(2);
    Frame();
    EXPECT_FALSE(units.Find("Dimmed")->activeSelf());
    Click(units);
    EXPECT_EQ(menu->CurrentTabID(), 1);
    Back();  // the units tab goes back to the field
    EXPECT_EQ(menu->CurrentTabID(), 2);
    Back();  // the field asks to quit
    ASSERT_EQ(frameHub.popups.size(), 1u);
    EXPECT_EQ(frameHub.popups[0].text, "CONFIRM_APPLICATION_QUIT");

    // Destroyed, the decorations leave no listener on the World, the menu none on the bus.
    ASSERT_TRUE(events.IsListening<UI::IBottomMenuEventHandler>(*menu->gameObject()));
    const std::size_t busListeners = events.ListenerCount<UI::IBottomMenuEventHandler>();
    menu->gameObject()->parent()->DestroyChild(*menu->gameObject());
    EXPECT_FALSE(World().context.worldListenerUIEntity()->hasWorldMainDungeonAnyZoneListener());
    EXPECT_FALSE(World().context.worldListenerUIEntity()->hasWorldHeroGrowthAnyUILevelListener());
    EXPECT_EQ(events.ListenerCount<UI::IBottomMenuEventHandler>(), busListeners - 1);
}

TEST_F(SixTabMenu, TheArenaTabTurnsItsAlertsOffAndLeavingTheUnitsTabClearsEveryNewMark) {
    World::GetBadgeAlertEntity(*World().facade, "a#feat#league#new")->ReplaceWorldBadgeAlertOn(true);
    SendTab(5);
    EXPECT_EQ(menu->CurrentTabID(), 5);
    EXPECT_EQ(UI::BottomMenu::TAB_NOW_INDEX, 5);
    ASSERT_EQ(World().server.calls.size(), 1u);
    EXPECT_EQ(World().server.calls[0].cmd, "badge/turnOff");
    EXPECT_EQ(World().server.calls[0].request["targetID"], "a#feat#league#new");

    WorldEntity* hero = World().context.CreateEntity();
    hero->AddWorldUnitGuid("u-1");
    hero->AddWorldConfNewAdded(true);
    World().context.ReplaceWorldMainDungeonZone(2);
    Frame();
    SendTab(1);
    SendTab(0);
    ASSERT_EQ(World().server.calls.size(), 2u);
    EXPECT_EQ(World().server.calls[1].cmd, "unit/unsetNewAdded");
    SendTab(9);  // outside the tabs: ignored
    EXPECT_EQ(menu->CurrentTabID(), 0);
}

}  // namespace
