// The expectation map on the world tab: its manager opening the kinds from the map's entry
// buttons and the bar (locked kinds toasted, the view still moved), the landmark mover's scroll
// positions and its redirected move, the zoom reaching the mover, the bar's swipe layer over its
// buttons and the shortcut rows.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contexts/StartContext.h"
#include "contexts/StartEventSystems.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/worldmap/ExpectationMap.h"
#include "game/ui/worldmap/WorldMapRig.h"
#include "game/ui/worldmap/WorldMapRules.h"

namespace {

using UI::EExpectaionType;
using UI::Dungeon::ExpectationMenuBar;
using UI::WorldMap::ExpectationMapManager;
using namespace WorldMapTest;

class ExpectationMap : public WorldMapScreen {
protected:
    std::vector<std::string> menus, toasts, sounds, insertSounds;
    void BindPorts() override {
        WorldMapScreen::BindPorts();
        Override<UI::WorldMap::WorldMapEnv>([this](UI::WorldMap::WorldMapEnv& env) {
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.playSound = [this](const std::string& id) { sounds.push_back(id); };
            env.playInsertSound = [this](const std::string& id) { insertSounds.push_back(id); };
            env.pushMenu = [this](const std::string& path) -> Engine::SceneObject* {
                menus.push_back(path);
                return nullptr;
            };
        });
    }
    ExpectationMapManager& Manager() const { return *Map()->gameObject()->GetComponent<ExpectationMapManager>(); }
    ExpectationMenuBar& Bar() const { return *At("ExpectationMenuBar").GetComponent<ExpectationMenuBar>(); }
    Engine::SceneObject& Landmark(const std::string& name) const { return At("Scroll View/Viewport/Content/Map/Dungeons/" + name); }
    Engine::Vector2 Scroll() const { return Map()->Scroll()->normalizedPosition(); }
    // Where the mover puts the view for a landmark.
    Engine::Vector2 AimOf(const Engine::SceneObject& landmark) const {
        const auto* mover = Manager().Mover();
        return mover->GetNormalizedPosition(mover->LocalPositionOf(landmark));
    }
    void ExpectAt(Engine::Vector2 at, Engine::Vector2 want, const char* what) const {
        EXPECT_NEAR(at.x, want.x, 1e-3) << what;
        EXPECT_NEAR(at.y, want.y, 1e-3) << what;
    }
    // The second tap on a bar button once its carousel has stopped opens the kind.
    void OpenFromBar(int button) {
        Engine::SceneObject& b = At("ExpectationMenuBar/ButtonListPanel/DungeonButton_" + std::to_string(button));
        ASSERT_TRUE(Click(b));
        AdvanceUnscaled(1.2f);
        UI::ButtonComponents::BaseButton::ResetBlock();
        ASSERT_TRUE(Click(b));
    }
};

TEST_F(ExpectationMap, ScrollPositionsCentreTheLandmarkAndClampBeyondTheRange) {
    OpenWorldTab();
    const auto* mover = Manager().Mover();
    ASSERT_NE(mover, nullptr);
    ExpectAt(mover->GetNormalizedPosition({0, 0}), {0.5f, 0.5f}, "the content's centre");
    ExpectAt(mover->GetNormalizedPosition({1e5f, -1e5f}), {1.0f, 0.0f}, "beyond the scrollable range");
    // Created: the view stands at the incident landmark.
    ExpectAt(Scroll(), AimOf(Landmark("BaseButton_Dungeon_Incedent")), "the jump at creation");
}

TEST_F(ExpectationMap, EntryButtonsOpenTheirKindAndALockedKindStillMovesTheViewAndTheBar) {
    OpenWorldTab();
    // The bar's arrows bring a landmark into the view; its entry button opens its kind.
    auto step = [this](const char* arrow, int times) {
        for (int i = 0; i < times; ++i) {
            UI::ButtonComponents::BaseButton::ResetBlock();
            ASSERT_TRUE(Click(At(std::string("ExpectationMenuBar/") + arrow)));
        }
        AdvanceUnscaled(1.2f);
        UI::ButtonComponents::BaseButton::ResetBlock();
    };
    step("LeftButton", 2);  // the eclipse
    // The eclipse has no unlock in the fixture data: the toast, then the jump and the bar.
    ASSERT_TRUE(Click(*Landmark("BaseButton_Dungeon_Eclipse").Find("Button")));
    EXPECT_EQ(unlockToasts, (std::vector<std::string>{"dungeon_eclipse"}));
    EXPECT_TRUE(menus.empty());
    ExpectAt(Scroll(), AimOf(Landmark("BaseButton_Dungeon_Eclipse")), "a refused kind jumps to its landmark");
    EXPECT_EQ(Bar().CurrentType(), EExpectaionType::ECLIPSE);
    EXPECT_EQ(Bar().Window()[0], EExpectaionType::NIGHTMARE);
    // Unlocked kinds open their screens.
    step("RightButton", 1);  // the incident dungeons
    sounds.clear();
    ASSERT_TRUE(Click(*Landmark("BaseButton_Dungeon_Incedent").Find("Button")));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "UI/UI_INCIDENT_POPUP"), sounds.end());
    step("RightButton", 1);  // the abyss
    sounds.clear();
    ASSERT_TRUE(Click(*Landmark("BaseButton_Dungeon_Abyss").Find("Button")));
    EXPECT_EQ(Bar().CurrentType(), EExpectaionType::ABYSS);
    // The abyss is entered with its insert sound (the one the main tab stops), not an effect.
    EXPECT_EQ(insertSounds, (std::vector<std::string>{"INSERT_ABYSS"}));
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "INSERT_ABYSS"), sounds.end());
    step("LeftButton", 3);  // the nightmare
    ASSERT_TRUE(Click(*Landmark("BaseButton_Dungeon_Nightmare").Find("Button")));
    EXPECT_EQ(menus, (std::vector<std::string>{"Dungeon/Dungeon", "Dungeon/DungeonAbyssMain", "Dungeon/DungeonNightmareMain"}));
    EXPECT_EQ(Bar().CurrentType(), EExpectaionType::NIGHTMARE);
    ExpectAt(Scroll(), AimOf(Landmark("BaseButton_Dungeon_Nightmare")), "the last kind opened");
    EXPECT_EQ(unlockToasts.size(), 1u);
}

TEST_F(ExpectationMap, GateKindsOpenThroughTheActiveGateOrNotAtAll) {
    // From zone 5 the assault and the clash are open.
    rig.w().ReplaceWorldMainDungeonZone(5);
    OpenWorldTab();
    OpenFromBar(2);  // the assault: its running gate opens the assault popup
    EXPECT_EQ(menus, (std::vector<std::string>{"Dungeon/AssaultDungeonPopup"}));
    EXPECT_TRUE(unlockToasts.empty());
    // Without a running opening no gate shows: the same road opens nothing and says nothing.
    ASSERT_TRUE(Click(std::string(kBar) + "/Main/Btn/TogglePanel/Toggle"));
    AdvanceUnscaled(0.8f);
    rows.clear();
    OpenWorldTab();
    ASSERT_EQ(Map()->GateManager(false)->GetActiveDungeonGate(), nullptr);
    menus.clear();
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(At("ExpectationMenuBar/ButtonListPanel/DungeonButton_2")));
    AdvanceUnscaled(1.2f);
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(unlockToasts.empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ExpectationMap, ASecondMoveRedirectsTheRunningOneForAFullSecond) {
    OpenWorldTab();
    ASSERT_TRUE(Click(At("ExpectationMenuBar/LeftButton")));  // the incident landmark (the window's centre steps to it)
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(At("ExpectationMenuBar/LeftButton")));  // then the eclipse, while the first move runs
    EXPECT_EQ(Bar().CurrentType(), EExpectaionType::ECLIPSE);
    ASSERT_TRUE(Manager().Mover()->IsPlayingMoveToLandmarkTween());
    AdvanceUnscaled(0.6f);
    EXPECT_TRUE(Manager().Mover()->IsPlayingMoveToLandmarkTween());
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(At("ExpectationMenuBar/RightButton")));  // back to the incident landmark mid-way
    AdvanceUnscaled(0.8f);
    EXPECT_TRUE(Manager().Mover()->IsPlayingMoveToLandmarkTween()) << "the redirected move runs a full second again";
    AdvanceUnscaled(0.4f);
    EXPECT_FALSE(Manager().Mover()->IsPlayingMoveToLandmarkTween());
    ExpectAt(Scroll(), AimOf(Landmark("BaseButton_Dungeon_Incedent")), "the last target");
}

TEST_F(ExpectationMap, AZoomAfterCreationStillAimsTheMovesRight) {
    OpenWorldTab();
    Pinch(-40, 12);  // down to half
    ASSERT_FLOAT_EQ(Manager().InputManager()->MapScale(), 0.5f);
    ASSERT_TRUE(Click(At("ExpectationMenuBar/LeftButton")));
    AdvanceUnscaled(1.2f);
    EXPECT_FLOAT_EQ(Manager().Mover()->MapScale(), 0.5f);
    // The view centres the incident landmark at this zoom: the same place the world map aims at.
    Engine::SceneObject& incident = Landmark("BaseButton_Dungeon_Incedent");
    const Engine::Vector2 want = UI::WorldMap::NormalizedPositionOf(Map()->ContentPositionOf(incident), Map()->Content()->sizeDelta,
                                                                    Map()->ViewSize(), Map()->MapScale());
    ExpectAt(AimOf(incident), want, "aimed at the zoomed map");
}

TEST_F(ExpectationMap, AQuickSwipeOverTheBarStepsItsKindEvenFromAButtonWhichATapStillReaches) {
    OpenWorldTab();
    // The swipe layer lies over the bar's buttons and passes their taps on.
    Engine::SceneObject& layer = At("ExpectationMenuBar/SwipeArea");
    Engine::SceneObject& button = At("ExpectationMenuBar/ButtonListPanel/DungeonButton_2");
    const Engine::Vector2 start = CentreOf(button);
    ASSERT_EQ(Engine::RaycastAll(eventSystem.roots, start, screenSize).front().object, &layer) << "the layer is over the button";
    ASSERT_TRUE(HitsAt(start, button)) << "a press there reaches the button through the layer";
    const EExpectaionType before = Bar().CurrentType();
    // A quick drag to the left from the button raises Right: the next kind, the button not tapped.
    input.mousePosition = {start.x, start.y, 0};
    input.mouseButtonDown = input.mouseButtonHeld = true;
    Frame();
    for (int i = 1; i <= 3; ++i) {
        input.mousePosition = {start.x - 40.0f * static_cast<float>(i), start.y, 0};
        Frame();
    }
    input.mouseButtonUp = true;
    input.mouseButtonHeld = false;
    Frame();
    EXPECT_EQ(Bar().CurrentType(), UI::NextExpectationType(before));
    EXPECT_EQ(Bar().MarkedButton(), static_cast<int>(UI::NextExpectationType(before)) - 1);
    EXPECT_NE(Bar().SelectedType(), EExpectaionType::ASSAULT) << "the swipe is no tap on the button";
    // A tap on the button goes through the layer and selects its kind.
    AdvanceUnscaled(1.2f);
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(Bar().SelectedType(), EExpectaionType::ASSAULT);
}

TEST_F(ExpectationMap, AShortcutButtonStepsThroughItsAreasAndWrapsAround) {
    OpenWorldTab();
    Engine::SceneObject& row = At("ClashShortcutRow");
    EXPECT_FALSE(row.activeSelf()) << "every refresh hides the rows";
    row.SetActive(true);
    Frame();
    auto flagAim = [this](int area) {
        return UI::WorldMap::NormalizedPositionOf(Map()->ContentPositionOf(*Flag(area).gameObject()), Map()->Content()->sizeDelta,
                                                  Map()->ViewSize(), Map()->MapScale());
    };
    // The row's areas are 1, 2, 3, starting focused on the first: each tap moves to the next.
    for (int area : {2, 3, 1}) {
        UI::ButtonComponents::BaseButton::ResetBlock();
        ASSERT_TRUE(Click(*row.Find("Button")));
        AdvanceUnscaled(1.2f);
        ExpectAt(Scroll(), flagAim(area), "the next area's flag");
    }
    EXPECT_EQ(Map()->ClashShortcutRow.LastFocusedIndex, 0);
}

// The rows are refreshed (and so hidden) by every change of a timed dungeon's opening and of a
// play count, whether the map is shown or not; other openings leave them alone.
TEST_F(ExpectationMap, TheShortcutRowsAreRefreshedByATimedDungeonsOpeningAndAPlayCount) {
    StartEventSystems startEvents(rig.contexts.start());
    startEvents.Initialize();
    auto opening = [this](const char* feature) {
        auto row = Opening(std::string("open_") + feature, "RAC_ROYAL", 1000, 4102444800.0);
        row->feature = feature;
        StartEntity* e = rig.contexts.start().CreateEntity();
        e->AddStartContOpenHashObj(std::string("hash_") + feature, row);
        return e;
    };
    StartEntity* timed = opening("GDTimedDgn");
    StartEntity* shop = opening("GDShopPrd");
    WorldEntity* played = rig.w().CreateEntity();
    played->AddWorldContOpenPlayCount(0);
    startEvents.Execute();
    rig.Frame();
    OpenWorldTab();
    Engine::SceneObject& row = At("ClashShortcutRow");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool refreshes;
    };
    const Case cases[] = {
        {"a timed dungeon's opening changes its time state",
         [&] { timed->ReplaceStartContOpenTimeState(Start::ContOpen::TimeState::Active, 0, 0, 1000, 4102444800.0, 4102444800.0); }, true},
        {"a shop opening changes its time state",
         [&] { shop->ReplaceStartContOpenTimeState(Start::ContOpen::TimeState::Active, 0, 0, 1000, 4102444800.0, 4102444800.0); }, false},
        {"a timed dungeon's opening gets a new record",
         [&] { timed->ReplaceStartContOpenHashObj("hash_new", timed->startContOpenHashObj().Obj); }, true},
        {"a play count changes", [&] { played->ReplaceWorldContOpenPlayCount(1); }, true},
    };
    for (bool shown : {true, false}) {
        if (!shown) {
            UI::ButtonComponents::BaseButton::ResetBlock();
            ASSERT_TRUE(Click(std::string(kBar) + "/Main/Btn/TogglePanel/Toggle"));
            AdvanceUnscaled(0.8f);
            ASSERT_FALSE(Map()->IsShown());
        }
        for (const Case& c : cases) {
            row.SetActive(true);
            const std::int32_t before = Map()->ShortcutRefreshes();
            c.change();
            startEvents.Execute();
            rig.Frame();
            EXPECT_EQ(Map()->ShortcutRefreshes() - before, c.refreshes ? 1 : 0) << c.what << (shown ? "" : ", the map hidden");
            EXPECT_EQ(row.activeSelf(), !c.refreshes) << c.what << (shown ? "" : ", the map hidden");
        }
    }
    startEvents.TearDown();
}

}  // namespace
