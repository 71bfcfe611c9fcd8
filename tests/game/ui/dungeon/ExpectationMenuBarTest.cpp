// The dungeon menu bar below the world map and the entry bubble: the kinds' ring, the first tap
// selecting and moving the map, the second opening the dungeon once the carousel has stopped,
// the lock faces, and the bubble's text, place and self-closing.
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/worldmap/ExpectationMap.h"
#include "game/ui/worldmap/WorldMapRig.h"

namespace {

using UI::EExpectaionType;
using UI::Dungeon::DungeonEnterTooltip;
using UI::Dungeon::ExpectationMenuBar;
using namespace WorldMapTest;

class ExpectationBar : public WorldMapScreen {
protected:
    std::vector<std::string> menus;
    void BindPorts() override {
        WorldMapScreen::BindPorts();
        Override<UI::WorldMap::WorldMapEnv>([this](UI::WorldMap::WorldMapEnv& env) {
            env.pushMenu = [this](const std::string& path) -> Engine::SceneObject* {
                menus.push_back(path);
                return nullptr;
            };
        });
    }
    ExpectationMenuBar& Bar() const { return *At("ExpectationMenuBar").GetComponent<ExpectationMenuBar>(); }
    Engine::SceneObject& Button(int i) const { return At("ExpectationMenuBar/ButtonListPanel/DungeonButton_" + std::to_string(i)); }
    DungeonEnterTooltip& Tooltip() const { return *At("DungeonEnterTooltip").GetComponent<DungeonEnterTooltip>(); }
};

TEST_F(ExpectationBar, TheWindowStepsAroundTheRing) {
    OpenWorldTab();
    ExpectationMenuBar& bar = Bar();
    EXPECT_EQ(bar.CurrentType(), EExpectaionType::ABYSS);  // the creation fill: position 1
    const auto start = bar.Window();
    Engine::SceneObject* right = bar.RightButton.Resolve(*bar.gameObject());
    Engine::SceneObject* left = bar.LeftButton.Resolve(*bar.gameObject());
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    for (Engine::SceneObject* arrow : {right, left})
        for (int i = 0; i < 5; ++i) {
            UI::ButtonComponents::BaseButton::ResetBlock();
            ASSERT_TRUE(Click(*arrow)) << i;
        }
    EXPECT_EQ(bar.Window(), start);
    bar.UpdateMenuBar(EExpectaionType::ECLIPSE);
    EXPECT_EQ(bar.Window()[0], EExpectaionType::NIGHTMARE);
    EXPECT_EQ(bar.Window()[2], EExpectaionType::DUNGEON);
    bar.UpdateMenuBar(EExpectaionType::NIGHTMARE);
    // A quick drag to the left over the bar steps to the right.
    const Engine::Vector2 from = CentreOf(At("ExpectationMenuBar/SwipeArea"));
    input.mousePosition = {from.x, from.y, 0};
    input.mouseButtonDown = input.mouseButtonHeld = true;
    Frame();
    for (int i = 1; i <= 3; ++i) {
        input.mousePosition = {from.x - 40.0f * static_cast<float>(i), from.y, 0};
        Frame();
    }
    input.mouseButtonUp = true;
    input.mouseButtonHeld = false;
    Frame();
    EXPECT_EQ(bar.CurrentType(), EExpectaionType::ECLIPSE);
    EXPECT_EQ(bar.MarkedButton(), 5);
}

TEST_F(ExpectationBar, AFirstTapSelectsAndMovesTheSecondOpensOnceTheCarouselStopped) {
    OpenWorldTab();
    ASSERT_TRUE(Click(Button(1)));  // the abyss
    EXPECT_EQ(Bar().SelectedType(), EExpectaionType::ABYSS);
    EXPECT_EQ(Bar().MarkedButton(), 1);
    EXPECT_TRUE(Map()->IsPlayingMoveToAreaAnimation());
    EXPECT_TRUE(menus.empty());
    AdvanceUnscaled(1.2f);
    // The move ended: the bubble of the abyss above its landmark, the landmark highlighted.
    EXPECT_TRUE(Tooltip().gameObject()->activeSelf());
    EXPECT_EQ(Tooltip().gameObject()->Find("Text")->GetComponent<Engine::Text>()->text, "EXPEDITION_BUBBLE_TIP_ABYSS");
    EXPECT_TRUE(At("Scroll View/Viewport/Content/Map/Dungeons/BaseButton_Dungeon_Abyss/DungeonSelected").activeSelf());
    auto* carousel = At("ExpectationMenuBar/ButtonListPanel").GetComponent<UI::AutoFocusingGameObjectListPanel>();
    ASSERT_TRUE(carousel->animationEnd);
    UI::ButtonComponents::BaseButton::ResetBlock();
    ASSERT_TRUE(Click(Button(1)));
    EXPECT_EQ(menus, (std::vector<std::string>{"Dungeon/DungeonAbyssMain"}));
    // A drag of the map closes the bubble.
    Drag(At("Scroll View"), Engine::Vector2{200, 300});
    EXPECT_FALSE(Tooltip().gameObject()->activeSelf());
}

// Each button of the map's bar carries its own selection look (an M1ExpectationMenuItem of the
// template, whose mark shows only on the selected button); the gate-faced kind of item shows each
// shown gate's selected face and hides its normal one.
TEST_F(ExpectationBar, TheButtonsSelectionLooksFollowTheSelection) {
    OpenWorldTab();
    auto look = [this](int i) -> Engine::SceneObject& {
        return At("ExpectationMenuBar/ButtonListPanel/DungeonButton_" + std::to_string(i) +
                  "/ButtonPanel/SelectedLook");
    };
    for (int i = 0; i < 6; ++i) ASSERT_NE(Button(i).GetComponent<UI::Dungeon::M1ExpectationMenuItem>(), nullptr) << i;
    ASSERT_TRUE(Click(Button(1)));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(look(i).activeSelf(), i == 1) << "after a tap on button 1: " << i;
    AdvanceUnscaled(1.2f);
    UI::ButtonComponents::BaseButton::ResetBlock();
    Bar().ClickDungeonButton(EExpectaionType::DUNGEON, false);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(look(i).activeSelf(), i == 0) << "after the incident dungeon's selection: " << i;

    // The gate-faced item: the second gate hidden, the first without its selected face.
    Engine::SceneObject& holder = At("ExpectationMenuBar").AddChild(std::make_unique<Engine::SceneObject>("GateItem"));
    auto child = [](Engine::SceneObject& parent, const char* name) -> Engine::SceneObject& {
        Engine::SceneObject& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
        o.AddComponent<Engine::RectTransform>();
        return o;
    };
    Engine::SceneObject& gates = child(holder, "Gates");
    Engine::SceneObject& shown = child(gates, "Shown");
    Engine::SceneObject& shownNormal = child(shown, "Dungeon_Normal");
    Engine::SceneObject& hidden = child(gates, "Hidden");
    Engine::SceneObject& hiddenNormal = child(hidden, "Dungeon_Normal");
    Engine::SceneObject& hiddenSelected = child(hidden, "Dungeon_Normal_Selected");
    Engine::SceneObject& full = child(gates, "Full");
    Engine::SceneObject& fullNormal = child(full, "Dungeon_Normal");
    Engine::SceneObject& fullSelected = child(full, "Dungeon_Normal_Selected");
    hidden.SetActive(false);
    auto& m2 = holder.AddComponent<UI::Dungeon::M2ExpectationMenuItem>();
    m2.Gates = {Engine::ObjectRef{"Gates/Shown", true}, Engine::ObjectRef{"Gates/Hidden", true}, Engine::ObjectRef{"Gates/Full", true},
                Engine::ObjectRef{"Gates/Missing", true}};
    m2.SetActiveSelectedMark(true);
    EXPECT_FALSE(shownNormal.activeSelf());
    EXPECT_FALSE(fullNormal.activeSelf());
    EXPECT_TRUE(fullSelected.activeSelf());
    EXPECT_TRUE(hiddenNormal.activeSelf()) << "a gate not shown in the scene is left as it is";
    EXPECT_TRUE(hiddenSelected.activeSelf());
    m2.SetActiveSelectedMark(false);
    EXPECT_TRUE(shownNormal.activeSelf());
    EXPECT_TRUE(fullNormal.activeSelf());
    EXPECT_FALSE(fullSelected.activeSelf());
}

TEST_F(ExpectationBar, LockedKindsShowTheirLockFaceAndRefuseWithTheToast) {
    OpenWorldTab();
    // At zone 4 the assault and the clash are locked, the eclipse has no row; the nightmare
    // opens from the start.
    EXPECT_TRUE(At("ExpectationMenuBar/ButtonListPanel/DungeonButton_2/Locked").activeSelf());
    EXPECT_FALSE(At("ExpectationMenuBar/ButtonListPanel/DungeonButton_1/Locked").activeSelf());
    auto* manager = Map()->gameObject()->GetComponent<UI::WorldMap::ExpectationMapManager>();
    ASSERT_NE(manager, nullptr);
    manager->OpenExpectaion(EExpectaionType::ASSAULT);
    manager->OpenExpectaion(EExpectaionType::ECLIPSE);
    EXPECT_EQ(unlockToasts, (std::vector<std::string>{"dungeon_assault", "dungeon_eclipse"}));
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(Bar().CurrentType(), EExpectaionType::ECLIPSE) << "a refused kind still moves the bar";
    manager->OpenExpectaion(EExpectaionType::NIGHTMARE);
    EXPECT_EQ(menus, (std::vector<std::string>{"Dungeon/DungeonNightmareMain"}));
}

TEST_F(ExpectationBar, TheBubbleByBattleNameOnlyShows) {
    OpenWorldTab();
    EXPECT_EQ(DungeonEnterTooltip::GetDungeonEnterTooltip(EExpectaionType::DUNGEON), "EXPEDITION_BUBBLE_TIP_EVENT");
    EXPECT_EQ(DungeonEnterTooltip::GetDungeonEnterTooltip(EExpectaionType::NONE), "");
    Tooltip().SettungDungeonTooltip(true, std::string("IncidentCrystalBattle"), nullptr);
    EXPECT_TRUE(Tooltip().gameObject()->activeSelf());
    EXPECT_EQ(Tooltip().gameObject()->Find("Text")->GetComponent<Engine::Text>()->text, "") << "no anchor: neither text nor place";
}

}  // namespace
