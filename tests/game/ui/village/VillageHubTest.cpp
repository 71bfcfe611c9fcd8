// The village hub over the fixture login: the buildings' states follow the World, a tap opens,
// unlocks or refuses by that state, the hall opens as a menu and gives the village back when it
// closes, a building whose screen is not in the packages stays shut with its reason, and the back
// key on the village tab selects the main tab.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "game/meta/AssetPackage.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/controls/HouseMaster.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/gear/AlchemistHouse.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/village/VillageMaster.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/TemplateTypes.h"
#include "game/views/ViewDataAssets.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/UIControls.h"

namespace {

using GameEnums::VillageBuildings;
using UI::Village::VillageUI;

class VillageHub : public BattleScreenTest::ScreenFixture {
protected:
    // The frame's World and input are the rig's.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::FrameEnv>([this](UI::FrameEnv& e) {
            e.world = rig.facade.get();
            e.input = &rig.contexts.input();
        });
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        rig.w().ReplaceWorldHeroVillageOpens(std::vector<std::string>{"station", "hall", "guild"});
        Village().RefreshAllBuildingAnimations();
        // The village tab is selected as a player's tap on it would.
        hub->GetMainTabToggleBar()->SelectTab(UI::MainTabIndex::VILLAGE);
        Frame();
        soundManager.log.clear();
    }
    VillageUI& Village() {
        auto* panel = dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel());
        auto* village = panel != nullptr && panel->VillageTab() != nullptr
                            ? panel->VillageTab()->gameObject()->GetComponent<VillageUI>()
                            : nullptr;
        if (village == nullptr) throw std::runtime_error("the village tab holds no village hub");
        return *village;
    }
    bool Tap(VillageBuildings b) {
        Engine::SceneObject* button = Village().BuildingButton(b);
        if (button == nullptr) return false;
        const bool hit = Click(*button);
        Frame();
        return hit;
    }
    bool ScrollShown() {
        return Village().VillageScroll()->GetComponent<Engine::Canvas>()->enabled;
    }
    std::string Toast() {
        Engine::SceneObject* toast = UI::FindDeep(*hub->gameObject(), "ToastMessage");
        auto* t = toast != nullptr ? toast->GetComponent<UI::ToastMessage>() : nullptr;
        return t != nullptr ? t->shownText() : std::string();
    }
    std::vector<std::string> OpenCommands() {
        std::vector<std::string> out;
        for (InputEntity* e : rig.contexts.input().GetGroup(InputMatcher::ZRInputOpenVillageBuilding()).GetEntities())
            out.push_back(e->zRInputOpenVillageBuilding().BuildingID);
        return out;
    }
};

TEST_F(VillageHub, BuildingStatesFollowTheWorldAndTheZone) {
    struct Case {
        VillageBuildings building;
        const char* atZone1;
        const char* atZone3;
    };
    // Opened: station, hall, guild; openable from zone 1: market, hall, station; from zone 3 the rest.
    const Case cases[] = {{VillageBuildings::market, "ready", "ready"},   {VillageBuildings::village_library, "lock", "ready"},
                          {VillageBuildings::hall, "open", "open"},       {VillageBuildings::station, "open", "open"},
                          {VillageBuildings::concert, "lock", "ready"},   {VillageBuildings::embassy, "lock", "ready"},
                          {VillageBuildings::guild, "open", "open"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Village().LastTrigger(c.building), c.atZone1) << ZR::EnumToString(c.building);
        Engine::SceneObject* part = Village().BuildingButton(c.building)->parent();
        EXPECT_EQ(part->Find("LockObj")->activeSelf(), std::string(c.atZone1) == "lock");
        EXPECT_EQ(part->Find("LockPanel")->activeSelf(), std::string(c.atZone1) == "ready");
    }
    // A new zone refreshes every building (through the World's any-zone listener, on the World
    // tree's next frame).
    rig.w().ReplaceWorldMainDungeonZone(3);
    rig.Frame();
    Frame();
    for (const Case& c : cases) EXPECT_EQ(Village().LastTrigger(c.building), c.atZone3) << ZR::EnumToString(c.building);
}

TEST_F(VillageHub, ATapOpensUnlocksOrNamesWhatOpensTheBuilding) {
    // Locked: the requirement toast and nothing else.
    ASSERT_TRUE(Tap(VillageBuildings::embassy));
    EXPECT_NE(Toast(), "");
    EXPECT_TRUE(OpenCommands().empty());
    EXPECT_EQ(hub->TopMenu(), nullptr);
    EXPECT_EQ(Village().LastTrigger(VillageBuildings::embassy), "lock");

    // Openable: the open command and the unlock animation.
    ASSERT_TRUE(Tap(VillageBuildings::market));
    EXPECT_EQ(OpenCommands(), std::vector<std::string>{"market"});
    EXPECT_EQ(Village().LastTrigger(VillageBuildings::market), "unlock");
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(VillageHub, TheHallOpensAsAMenuAndGivesTheVillageBackWhenItCloses) {
    ASSERT_TRUE(Tap(VillageBuildings::hall));
    AdvanceUnscaled(0.5f);
    ASSERT_NE(dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()), nullptr);
    EXPECT_FALSE(ScrollShown());
    const std::vector<std::string> sfx = PlayedSfx();
    ASSERT_FALSE(sfx.empty());
    EXPECT_EQ(sfx[0], "UI_TOUCH");
    EXPECT_EQ(Village().CurrentBuilding(), VillageBuildings::NULL_VAL) << "a menu building is not shown in place";

    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
    EXPECT_TRUE(ScrollShown());
}

TEST_F(VillageHub, TheAlchemistHouseOpensInPlaceWithTheHeldCardsAndLeavingItClearsTheNewMarks) {
    Override<UI::Gear::GearEnv>([this](UI::Gear::GearEnv& g) {
        g.world = rig.facade.get();
        g.makeUI = [this](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
            auto prefab = assets->LoadAssetPrefabUI(path);
            return prefab && prefab->prefab() ? &prefab->CreateInst(parent, false) : nullptr;
        };
    });
    ASSERT_TRUE(rig.facade->GetItemEntity("HOLY_BRANCH") != nullptr && World::WorldFacade::IsWorldConfNewAdded(*rig.facade->GetItemEntity("HOLY_BRANCH")));
    ASSERT_TRUE(Tap(VillageBuildings::guild));
    Frame();
    EXPECT_EQ(Village().CurrentBuilding(), VillageBuildings::guild);
    EXPECT_FALSE(ScrollShown());
    auto* house = Village().gameObject()->GetComponentInChildren<UI::Gear::AlchemistHouse>(true);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->CardInventory(), nullptr);
    auto* grid = house->gameObject()->Find("Inventory/Scroll/Viewport/Content")->GetComponent<UI::Gear::MonsterCardSlotGrid>();
    EXPECT_EQ(grid->AllMonsterID(), (std::vector<std::string>{"MC_ORC", "MC_GOBLIN"})) << "the higher grade first";
    EXPECT_EQ(grid->GetCells().size(), 2u);
    // The alchemist runs in from the left on real time and stands at his place.
    UI::VillageMasterInHouse* master = UI::FindHouseMaster(*house->gameObject());
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->Rushing());
    EXPECT_LT(master->gameObject()->localPosition().x, -100.0f) << "just set off";
    // His body is the template's skeleton data: he runs in and then stands.
    auto* body = master->gameObject()->GetComponent<Engine::SkeletonGraphic>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->skeletonData, nullptr) << "the template gives the keeper's body";
    ASSERT_NE(body->GetCurrent(0), nullptr);
    EXPECT_EQ(body->GetCurrent(0)->animation, "run");
    // The screen draws his figure: its box outline and bone point, at his rect's pivot.
    const Engine::SceneObject* top = house->gameObject();
    while (top->parent() != nullptr) top = top->parent();
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawFrame frame;
    auto figure = [&]() -> std::vector<Engine::DrawCommand> {
        Engine::BuildDrawFrame(std::vector<const Engine::SceneObject*>{top}, measurer, Engine::DrawSettings(), frame);
        std::vector<Engine::DrawCommand> out;
        for (const Engine::DrawCommand& c : frame.ScreenPass()->list.commands)
            if (c.source == master->gameObject()) out.push_back(c);
        return out;
    };
    auto pivot = [&] {
        Engine::Vector2 corners[4];
        master->gameObject()->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners,
                                                                                     Engine::DrawSettings().screenSize);
        return Engine::Vector2{(corners[0].x + corners[2].x) / 2,
                               Engine::DrawSettings().screenSize.y - (corners[0].y + corners[2].y) / 2};
    };
    std::vector<Engine::DrawCommand> drawn = figure();
    ASSERT_EQ(drawn.size(), 3u) << "the body's box, filled and outlined, and its head";
    EXPECT_EQ(drawn[0].kind, Engine::DrawKind::Fill);
    EXPECT_EQ(drawn[1].kind, Engine::DrawKind::Outline);
    EXPECT_EQ(drawn[1].rect, drawn[0].rect);
    EXPECT_EQ(drawn[2].kind, Engine::DrawKind::Fill);
    const float startX = drawn[0].rect.x;
    AdvanceUnscaled(0.3f);
    EXPECT_LT(master->gameObject()->localPosition().x, 0.0f);
    EXPECT_GT(master->gameObject()->localPosition().x, -200.0f);
    drawn = figure();
    ASSERT_EQ(drawn.size(), 3u);
    const float midX = drawn[0].rect.x;
    EXPECT_GT(midX, startX) << "running in from the left";
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(master->Rushing());
    EXPECT_EQ(master->gameObject()->localPosition().x, 0.0f);
    ASSERT_NE(body->GetCurrent(0), nullptr);
    EXPECT_EQ(body->GetCurrent(0)->animation, "stand_1");
    drawn = figure();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_GT(drawn[0].rect.x, midX);
    EXPECT_GT(drawn[0].rect.width, 0.0f);
    EXPECT_NEAR(drawn[0].rect.x + drawn[0].rect.width / 2, pivot().x, 0.5f) << "standing at his place";
    EXPECT_NEAR(drawn[0].rect.yMax(), pivot().y, 0.5f) << "his feet at the pivot";
    EXPECT_NEAR(drawn[2].rect.x + drawn[2].rect.width / 2, pivot().x, 0.5f);
    EXPECT_LT(drawn[2].rect.y, drawn[0].rect.yMax()) << "the head above the feet";
    // He is drawn after the card list's opaque panel, never under it, and stands clear of it.
    const Engine::SceneObject* scroll = house->gameObject()->Find("Inventory/Scroll");
    ASSERT_NE(scroll, nullptr);
    std::ptrdiff_t scrollAt = -1, masterAt = -1;
    Engine::Rect panel;
    const auto& commands = frame.ScreenPass()->list.commands;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].source == scroll && scrollAt < 0) {
            scrollAt = static_cast<std::ptrdiff_t>(i);
            panel = commands[i].rect;
        }
        if (commands[i].source == master->gameObject() && masterAt < 0) masterAt = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(scrollAt, 0);
    EXPECT_GT(masterAt, scrollAt) << "the keeper is drawn over the card list";
    EXPECT_TRUE(drawn[0].rect.x >= panel.xMax() || drawn[0].rect.xMax() <= panel.x) << "standing beside the card list";
    // The house's back button is the kit's back button: leaving sounds the back sound.
    Engine::SceneObject* back = house->gameObject()->Find("BackButton");
    ASSERT_NE(back->GetComponent<UI::BackButton>(), nullptr);
    ClearSfx();
    ASSERT_TRUE(Click(*back));
    Frame();
    EXPECT_EQ(PlayedSfx(), std::vector<std::string>{"UI_BACK"});
    EXPECT_EQ(Village().CurrentBuilding(), VillageBuildings::NULL_VAL);
    EXPECT_TRUE(ScrollShown());
    EXPECT_FALSE(house->gameObject()->activeSelf());
    EXPECT_FALSE(World::WorldFacade::IsWorldConfNewAdded(*rig.facade->GetItemEntity("HOLY_BRANCH"))) << "every item's new mark, not only the cards'";
}

// The village tab is a plain tab (UI.MainTab) that the tab panel switches; the village screen
// beside it follows its switching on: the scroll is back at its top each time the tab shows.
TEST_F(VillageHub, TheVillageTabIsAPlainTabWhoseSwitchingOnBringsTheScrollBackToItsTop) {
    auto* panel = dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel());
    ASSERT_NE(panel, nullptr);
    UI::MainTab* tab = panel->VillageTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(typeid(*tab), typeid(UI::MainTab)) << "the tab's own component, not the village screen";
    EXPECT_EQ(tab->gameObject(), Village().gameObject());
    auto* content = Village().Content.ResolveComponent<Engine::RectTransform>(*Village().gameObject());
    ASSERT_NE(content, nullptr);
    content->anchoredPosition = {0, 300};
    hub->GetMainTabToggleBar()->SelectTab(UI::MainTabIndex::MAIN);
    Frame();
    EXPECT_FALSE(tab->gameObject()->GetComponent<Engine::Canvas>()->enabled);
    EXPECT_EQ(content->anchoredPosition.y, 300.0f) << "switching the tab off leaves the scroll";
    hub->GetMainTabToggleBar()->SelectTab(UI::MainTabIndex::VILLAGE);
    Frame();
    EXPECT_TRUE(tab->gameObject()->GetComponent<Engine::Canvas>()->enabled);
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);
}

TEST_F(VillageHub, TheBackKeyOnTheVillageSelectsTheMainTab) {
    ASSERT_EQ(hub->GetMainTabToggleBar()->GetSelectedIndex(), UI::MainTabIndex::VILLAGE);
    PressBack();
    Frame();
    EXPECT_EQ(hub->GetMainTabToggleBar()->GetSelectedIndex(), UI::MainTabIndex::MAIN);
    EXPECT_TRUE(ScrollShown());
}

}  // namespace

namespace {

// The hub's workers roam on real time between their bounds; the draws are fixed here: each draw
// answers the next value of the list, round and round.
class VillageWorkers : public VillageHub {
protected:
    std::vector<float> draws;
    std::size_t next = 0;
    void SetUp() override {
        VillageHub::SetUp();
        UI::Village::VillageMaster::SetRandom([this] { return draws.empty() ? 0.0f : draws[next++ % draws.size()]; });
    }
    void TearDown() override {
        UI::Village::VillageMaster::SetRandom(nullptr);
        VillageHub::TearDown();
    }
    UI::Village::VillageMaster* Worker(const std::string& name) {
        for (auto* w : Village().gameObject()->GetComponentsInChildren<UI::Village::VillageMaster>(true))
            if (w->gameObject()->name() == name) return w;
        return nullptr;
    }
};

TEST_F(VillageWorkers, TheMinerAndTheCarpenterRoamBetweenTheirOwnBounds) {
    struct Case {
        const char* name;
        float left, right;
    };
    for (const Case c : {Case{"worker_miner", -100, 200}, Case{"worker_carpenter", -200, 100}}) {
        UI::Village::VillageMaster* w = Worker(c.name);
        ASSERT_NE(w, nullptr) << c.name << " stands on the hub";
        EXPECT_TRUE(w->Roaming()) << c.name;
        EXPECT_EQ(w->State(), UI::Village::VillageMaster::RoamingState::Idle);
        EXPECT_EQ(w->LeftBound(), c.left) << c.name;
        EXPECT_EQ(w->RightBound(), c.right) << c.name;
    }
    const auto other = UI::Village::VillageMaster::FigureOf("worker_baker");
    EXPECT_EQ(other.leftBound, -200);
    EXPECT_EQ(other.rightBound, 200);
    EXPECT_TRUE(other.bodySkin.empty()) << "any other figure keeps its own skin";
}

TEST_F(VillageWorkers, AMinerLeftOfItsBoundWalksRightOnRealTimeAtItsSpeedThenIdles) {
    // The hub's own workers rest, so that the draws are this miner's alone.
    for (const char* name : {"worker_miner", "worker_carpenter"})
        if (UI::Village::VillageMaster* w = Worker(name)) w->gameObject()->SetActive(false);
    // A miner of its own under the hub, placed left of its bound before its first frame.
    Engine::SceneObject& o = Village().gameObject()->AddChild(std::make_unique<Engine::SceneObject>("worker_miner"));
    auto& skeleton = o.AddComponent<Engine::SkeletonGraphic>();
    auto& miner = o.AddComponent<UI::Village::VillageMaster>();
    o.SetLocalPosition({-150, 0, 0});
    // Its first wait (0: 0.5 s), the roll that walks (0.9), the walk's time (0: 0.5 s); the
    // direction draw is not made: the bound decides. Then the roll that idles
    // (0.1) with its wait (0.5: 1.75 s) and the miner's hammer roll (0.9: none).
    draws = {0.0f, 0.9f, 0.0f, 0.1f, 0.5f, 0.9f};
    Frame();
    EXPECT_EQ(miner.State(), UI::Village::VillageMaster::RoamingState::Idle);
    EXPECT_NEAR(miner.TimeLeft(), 0.5f, 0.02f);
    AdvanceUnscaled(0.52f);
    EXPECT_EQ(miner.State(), UI::Village::VillageMaster::RoamingState::Walking);
    EXPECT_EQ(skeleton.scaleX, -1.0f) << "walking right mirrors the body";
    // 50 units a second of real time: 25 units in the half second's walk.
    AdvanceUnscaled(0.5f);
    EXPECT_NEAR(o.localPosition().x, -125.0f, 0.5f);
    EXPECT_EQ(miner.State(), UI::Village::VillageMaster::RoamingState::Idle);
    EXPECT_NEAR(miner.TimeLeft(), 1.75f, 0.05f);
}

// A keeper whose template starts its body in a tailor's skin wears the tailor's body and tools;
// any other keeper keeps the skin of its template.
TEST(HouseKeeper, ATailorsStartingSkinBecomesTheTailorsBodyAndTools) {
    // The template readers and the skeleton data's decoder, as the client registers them.
    UI::RegisterTemplateTypes();
    Views::RegisterViewDataAssets();
    for (const bool tailor : {true, false}) {
        const std::string initial = tailor ? "tailor_master" : "default";
        const nlohmann::json keeper = {{"name", "Keeper"},
                                       {"components",
                                        {{{"type", "SkeletonGraphic"},
                                          {"initialSkinName", initial},
                                          {"skeletonData",
                                           {{"name", "keeper_SkeletonData"},
                                            {"skins",
                                             {{{"name", "default"}, {"entries", {"body"}}},
                                              {{"name", "tailor_master"}, {"entries", {"apron"}}},
                                              {{"name", "body:tailor_def"}, {"entries", {"tailor_body"}}},
                                              {{"name", "weapon:tailor_fashion_def"}, {"entries", {"needle"}}}}}}}},
                                         {{"type", "UI.Village.VillageMasterInHouse"}}}}};
        auto object = Meta::SceneObjectFromJson(keeper);
        ASSERT_NE(object, nullptr);
        auto* body = object->GetComponent<Engine::SkeletonGraphic>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->skin.name, initial) << "the template's starting skin";
        object->GetComponent<UI::VillageMasterInHouse>()->Start();
        const std::vector<std::string> worn =
            tailor ? std::vector<std::string>{"tailor_body", "needle"} : std::vector<std::string>{"body"};
        EXPECT_EQ(body->skin.entries, worn) << initial;
    }
}

}  // namespace
