// The hero inventory on the manage tab and the disassembly screen it opens, over the World of
// the fixture login, driven by clicks at their controls' centres: the slot count against the
// limit, the region filter, the card tap into the unit detail, the expand button, and the
// disassembly's pick rules, its coins and its call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/HeroCards.h"
#include "game/ui/hall/UnitDisassembly.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::Boutique::BoutiqueInventory;
using UI::Boutique::UnitDisassembly;

// Real clicks drive the manage tab and its disassembly screen, while the ports that would leave
// these screens are swapped for recorders, so a test reads what was asked for in place of another
// screen. OpenTab reaches the inventory through the bottom menu, and OpenDisassembly goes on from
// there to the modal. Expected counts and eids come from the rig's World and not from the
// interface, so the two sides are checked against each other. After a change to the World, a test
// must call Tick before it reads texts or panels that follow the World's events.
class HeroInventory : public BattleScreenTest::ScreenFixture {
protected:
    std::vector<std::string> toasts;
    // One call of the unit detail port with its arguments in order. The eid starts at -1, so an
    // entry that was never filled can't pass for a unit.
    struct DetailCall {
        std::string partyID;
        std::int32_t eid = -1;
        std::vector<std::int32_t> navigation;
    };
    std::vector<DetailCall> details;
    int expandPopups = 0;
    std::vector<std::string> analytics;

    // The base binding has to run first: Override changes the environment already bound there, and
    // the ports not named here keep their binding to the rig's World. The recorders capture this
    // fixture, so they write into the members above.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        // The hall's environment as the assembly bound it over the rig's World, with the
        // test's recording ports.
        Override<UI::Hall::HallEnv>([this](UI::Hall::HallEnv& h) {
            h.playSound = [](const std::string&) {};
            h.toast = [this](const std::string& id) { toasts.push_back(id); };
            h.openUnitDetail = [this](const std::string& party, std::int32_t eid, const std::vector<std::int32_t>& nav) {
                details.push_back({party, eid, nav});
            };
            h.openManageParty = [](const std::string&, std::int32_t) {};
            // Both callbacks are dropped, so a press is counted and no slot is ever expanded by
            // it. A test that needs expanded slots sets the count in the World itself.
            h.openExpandSlotPopup = [this](const std::string&, std::function<void()>, std::function<void()>) { ++expandPopups; };
            h.storeSetting = [](const std::string&, std::int32_t) {};
            // The two strings are joined with a slash so that one comparison covers both, as in
            // team/team_hero_Dismantle.
            h.logEvent = [this](const std::string& c, const std::string& i) { analytics.push_back(c + "/" + i); };
        });
    }

    // One frame of the interface and then of the World (its listeners' events).
    void Tick() {
        // The interface runs before the World, so what the World's listeners report in this tick
        // may be drawn only in the next one. This is why some tests tick twice after units are
        // destroyed or put back.
        Frame();
        rig.Frame();
    }
    // Null when the hub's main tab panel or its manage tab is of another type; the caller decides
    // whether that is a failure.
    BoutiqueInventory* Inventory() {
        auto* panel = dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel());
        return panel != nullptr ? dynamic_cast<BoutiqueInventory*>(panel->ManageTab()) : nullptr;
    }
    // The tab argument is the name of the toggle's parent in the bottom bar, such as Unit or Main.
    // False means that the bar or the toggle was not found or that the click did not land.
    bool ClickTab(const std::string& tab) {
        AdvanceUnscaled(0.5f);  // past the buttons' shared block
        Engine::SceneObject* bar = UI::FindDeep(*uiMainRoot, "BottomMenu_02");
        Engine::SceneObject* toggle = bar != nullptr ? bar->Find(tab + "/Btn/TogglePanel/Toggle") : nullptr;
        return toggle != nullptr && Click(*toggle);
    }
    // The manage tab through the bottom menu's tab, as a player selects it.
    BoutiqueInventory& OpenTab() {
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // method that returns a reference. A missing inventory is thrown below instead, which the
        // test framework reports as a failure.
        EXPECT_TRUE(ClickTab("Unit")) << "the manage tab's button is reached";
        AdvanceUnscaled(0.3f);
        BoutiqueInventory* inv = Inventory();
        if (inv == nullptr) throw std::runtime_error("the manage tab holds no hero inventory");
        return *inv;
    }
    Engine::SceneObject& Part(Engine::Component& screen, const std::string& path) {
        Engine::SceneObject* o = screen.gameObject()->Find(path);
        if (o == nullptr) throw std::runtime_error("no part " + path);
        return *o;
    }
    std::string TextOf(Engine::Component& screen, const std::string& path) { return Part(screen, path).GetComponent<Engine::Text>()->text; }
    WorldEntity& Unit(const std::string& guid) { return HeroCards::Unit(rig.w(), guid); }
    std::int32_t Eid(const std::string& guid) { return Unit(guid).id().Value; }
    // The unit is in the account and not on its way out.
    bool Has(const std::string& guid) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
        // A destroyed unit can still be found by its guid until the World's cleanup has run, so
        // the flag is needed for a check made right after a call, before any tick.
        return e != nullptr && !e->isWorldDestroyed();
    }
    std::size_t PlayerUnits() { return rig.helper->GetPlayerUnits().size(); }
    std::vector<std::string> GridGuids(const UI::CardSlots::UnitCardSlotGrid& grid) {
        return HeroCards::GridGuids(rig.w(), grid);
    }
    // The card of a unit as the grid shows it.
    Engine::SceneObject& CardOf(const UI::CardSlots::UnitCardSlotGrid& grid, const std::string& guid) {
        return HeroCards::CardOf(rig.w(), grid, guid);
    }
    // Goes straight to the World's service with no server call, and the unit counts in PlayerUnits
    // at once, which the loop that fills the account up to its limit depends on.
    void AddUnit(const std::string& guid, const std::string& typeID) { HeroCards::AddUnit(*rig.worldInst, guid, typeID); }

    // Can also be called with the manage tab already open, since OpenTab then just clicks its
    // toggle again. The modal on top must be the disassembly; any other, or none, throws.
    UnitDisassembly& OpenDisassembly() {
        BoutiqueInventory& inv = OpenTab();
        EXPECT_TRUE(Click(Part(inv, "Buttons/DisassemblyButton")));
        AdvanceUnscaled(0.5f);
        auto* screen = dynamic_cast<UnitDisassembly*>(hub->TopModal());
        if (screen == nullptr) throw std::runtime_error("the disassembly screen did not open");
        return *screen;
    }
};

TEST_F(HeroInventory, TheSlotCountIsRedExactlyAtTheLimitAndFollowsUnitsAddedAndRemoved) {
    BoutiqueInventory& inv = OpenTab();
    const std::int32_t limit = rig.f().GetHeroSlotLimitCurr("SLOT_UNIT");
    // Two free slots at least: with a limit of 100 and 98 units the loop below adds u-x0 and u-x1.
    // So u-x0 is sure to exist when it is destroyed later.
    ASSERT_GT(limit, static_cast<std::int32_t>(PlayerUnits()) + 1) << "the fixture account stays below its limit";
    // The colour tag wraps the count alone. For a limit of 100, a red 100 reads
    // <color=#F05A42FF>100</color>/100 and a plain 99 reads 99/100.
    auto expected = [limit](std::size_t count, bool red) {
        const std::string n = std::to_string(count);
        return (red ? "<color=#F05A42FF>" + n + "</color>" : n) + "/" + std::to_string(limit);
    };
    EXPECT_EQ(TextOf(inv, "Header/SlotCountText"), expected(PlayerUnits(), false));
    int added = 0;
    while (static_cast<std::int32_t>(PlayerUnits()) < limit) AddUnit("u-x" + std::to_string(added++), "KNIGHT_R0");
    Tick();
    EXPECT_EQ(TextOf(inv, "Header/SlotCountText"), expected(PlayerUnits(), true)) << "at the limit";
    // One unit past the limit turns the count plain again, so red stands for equality with the
    // limit and not for reaching or passing it.
    AddUnit("u-over", "KNIGHT_R0");
    Tick();
    EXPECT_EQ(TextOf(inv, "Header/SlotCountText"), expected(PlayerUnits(), false)) << "above the limit";
    // Two units destroyed in one frame: one refresh on the next frame brings the count back to
    // the limit and the grid loses both.
    rig.worldInst->DestroyWorldInstUnit(Unit("u-over"));
    // With a limit of 100 the count goes from 101 to 99, one below the limit, so the text expected
    // next is plain. The first tick lets the World handle both removals, the second lets the
    // interface show them.
    rig.worldInst->DestroyWorldInstUnit(Unit("u-x0"));
    Tick();
    Tick();
    EXPECT_EQ(TextOf(inv, "Header/SlotCountText"), expected(PlayerUnits(), false)) << "below the limit";
    EXPECT_EQ(inv.Grid()->GetUnitEids().size(), PlayerUnits());
}

TEST_F(HeroInventory, ARegionToggleFiltersTheGridAndATapOpensTheDetailInGridOrder) {
    BoutiqueInventory& inv = OpenTab();
    UI::CardSlots::UnitCardSlotGrid& grid = *inv.Grid();
    EXPECT_EQ(grid.GetUnitEids().size(), PlayerUnits()) << "every hero at first";
    // Kept to prove that filtering changes the grid alone: the header text must stay the same when
    // fewer heroes are listed.
    const std::string before = TextOf(inv, "Header/SlotCountText");
    // Toggle 3 filters PORT: the fixture's archers.
    ASSERT_TRUE(Click(Part(inv, "ListControls/RegionFilter/Toggle3")));
    EXPECT_EQ(inv.Region(), GameEnums::Region::PORT);
    ASSERT_FALSE(grid.GetUnitEids().empty());
    for (std::int32_t eid : grid.GetUnitEids()) {
        WorldEntity* e = ContextsExtensions::GetEntityWithId(rig.w(), eid);
        EXPECT_EQ(e->worldGDUnit().GDUnit->GetUnitStat()->region, "PORT") << e->worldUnitGuid().Value;
    }
    EXPECT_EQ(TextOf(inv, "Header/SlotCountText"), before) << "the count still counts every hero";
    // OUTLAW has no hero in the fixture: an empty grid.
    ASSERT_TRUE(Click(Part(inv, "ListControls/RegionFilter/Toggle6")));
    EXPECT_TRUE(grid.GetUnitEids().empty());
    ASSERT_TRUE(Click(Part(inv, "ListControls/RegionFilter/Toggle8")));
    ASSERT_EQ(grid.GetUnitEids().size(), PlayerUnits());

    Tick();
    // Copied just before the tap, so the navigation list is compared with the order the grid had
    // at that moment.
    const std::vector<std::int32_t> order = grid.GetUnitEids();
    // The second hero and not the first, so a detail that always opened at the start of the list
    // would fail. It needs two heroes in the grid, or at() throws.
    const std::string guid = GridGuids(grid).at(1);
    ASSERT_TRUE(Click(CardOf(grid, guid)));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].partyID, "Default");
    EXPECT_EQ(details[0].eid, Eid(guid));
    EXPECT_EQ(details[0].navigation, order);
}

TEST_F(HeroInventory, EveryEnablingOfTheTabResetsFilterAndSort) {
    BoutiqueInventory& inv = OpenTab();
    ASSERT_TRUE(Click(Part(inv, "ListControls/RegionFilter/Toggle0")));
    // Set on the grid directly, without the sort menu, so that both filter and sort differ from
    // their start before the tab is left.
    inv.Grid()->SetSortType(UI::CardSlots::SortType::Level);
    ASSERT_TRUE(ClickTab("Main"));
    AdvanceUnscaled(0.3f);
    // Proves that the tab was really left. Otherwise the second OpenTab would enable nothing anew
    // and the checks below would say nothing about the reset.
    ASSERT_EQ(hub->GetMainTabToggleBar()->GetSelectedIndex(), UI::MainTabIndex::MAIN);
    // The returned reference isn't needed: the checks go on with inv, which relies on the tab
    // object being kept while another tab is shown.
    OpenTab();
    EXPECT_EQ(inv.Region(), GameEnums::Region::NULL_VAL);
    EXPECT_TRUE(Part(inv, "ListControls/RegionFilter/Toggle8").GetComponent<Engine::Toggle>()->isOn());
    EXPECT_FALSE(Part(inv, "ListControls/RegionFilter/Toggle0").GetComponent<Engine::Toggle>()->isOn());
    EXPECT_EQ(inv.Grid()->GetUnitEids().size(), PlayerUnits());
}

TEST_F(HeroInventory, TheExpandButtonShowsOnlyWhileSlotsCanStillBeExpanded) {
    BoutiqueInventory& inv = OpenTab();
    Engine::SceneObject& panel = Part(inv, "Header/ExpandButtonPanel");
    ASSERT_TRUE(panel.activeSelf());
    ASSERT_TRUE(Click(Part(inv, "Header/ExpandButtonPanel/ExpandButton")));
    EXPECT_EQ(expandPopups, 1);
    const auto* row = rig.f().GameData()->Get<GameData::JsonObject::SlotLimit>("SLOT_UNIT");
    ASSERT_NE(row, nullptr);
    // The maximum is taken from the game data row, so the test follows a change of that number. It
    // is written into the World because the popup recorder expands nothing.
    rig.f().GetSlotLimitEntity("SLOT_UNIT")->ReplaceWorldHeroSlotExpandCount(row->maxExpand);
    Tick();
    EXPECT_FALSE(panel.activeSelf()) << "at the maximum expansion";
    EXPECT_FALSE(Click(Part(inv, "Header/ExpandButtonPanel/ExpandButton"))) << "the hidden button takes no click";
    EXPECT_EQ(expandPopups, 1) << "nothing opens at the maximum";
}

TEST_F(HeroInventory, TheDisassemblyButtonOpensNothingUntilItsContentIsUnlocked) {
    // Set before the tab opens, so the screen starts out locked. Zone 0 keeps the disassembly
    // closed and zone 1 unlocks it.
    rig.w().ReplaceWorldMainDungeonZone(0);
    BoutiqueInventory& inv = OpenTab();
    Tick();
    // The locked button still takes the click, so the refusal lies in what the press does and not
    // in a disabled or hidden control.
    ASSERT_TRUE(Click(Part(inv, "Buttons/DisassemblyButton")));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr) << "locked before the first zone";
    rig.w().ReplaceWorldMainDungeonZone(1);
    Tick();
    ASSERT_TRUE(Click(Part(inv, "Buttons/DisassemblyButton")));
    AdvanceUnscaled(0.5f);
    auto* screen = dynamic_cast<UnitDisassembly*>(hub->TopModal());
    ASSERT_NE(screen, nullptr);
    // Its own disassembled event closes it.
    screen->UnitDisassembledEvent.Invoke({{"ITEM_UNIT_COIN", 10}});
    // The event was raised by hand, so this shows the closing by itself, with no hero picked and
    // no call sent.
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

// The kit's sound buttons the hall's screens are built of, pressed as a player presses them: a
// sort menu's order button plays the select sound and flips the order; the disassembly's cancel
// button plays no click sound of its own, so closing the screen sounds once, with the close sound.
TEST_F(HeroInventory, TheHallsSortOrderAndCancelButtonsPlayTheirOwnSounds) {
    BoutiqueInventory& inv = OpenTab();
    AdvanceUnscaled(0.5f);
    // Opening the tab may have played sounds of its own; clearing them leaves just this click's
    // sound to compare.
    ClearSfx();
    Engine::SceneObject& invOrder = Part(inv, "ListControls/SortMenu/SortOrderButton");
    ASSERT_NE(invOrder.GetComponent<UI::SortOrderButton>(), nullptr);
    ASSERT_TRUE(Click(invOrder));
    EXPECT_EQ(PlayedSfx(), std::vector<std::string>{"UI_SELECT"}) << "the inventory's sort order button";
    // An active Descend mark after one tap means the inventory had opened in ascending order, the
    // opposite of the disassembly below.
    EXPECT_TRUE(invOrder.Find("Descend")->activeSelf()) << "the inventory's order flipped";

    UnitDisassembly& screen = OpenDisassembly();
    Engine::SceneObject& order = Part(screen, "Box/SortMenu/SortOrderButton");
    Engine::SceneObject& cancel = Part(screen, "Box/CancelButton");
    struct Case {
        Engine::SceneObject* button;
        std::vector<std::string> sounds;
        std::function<bool()> done;  // read before the next frame (a closed screen goes at its end)
    };
    // Cancel has to come last, because it closes the screen that owns both buttons.
    const std::vector<Case> cases = {
        // The disassembly opens in descending order: the tap turns it ascending.
        {&order, {"UI_SELECT"}, [&order] { return order.Find("Ascend")->activeSelf(); }},
        {&cancel, {"UI_CLOSE"}, [this] { return hub->TopModal() == nullptr; }},
    };
    for (const Case& c : cases) {
        AdvanceUnscaled(0.5f);
        ClearSfx();
        ASSERT_TRUE(Click(*c.button)) << c.button->name();
        EXPECT_EQ(PlayedSfx(), c.sounds) << c.button->name();
        EXPECT_TRUE(c.done()) << c.button->name();
    }
}

// ---- disassembly ----

TEST_F(HeroInventory, DisassemblyListsLowGradeHeroesOutsideTheDefaultPartyAndNeverPicksALockedOne) {
    UnitDisassembly& screen = OpenDisassembly();
    UI::CardSlots::UnitCardSlotGrid& grid = *screen.Grid();
    std::vector<std::string> shown = GridGuids(grid);
    // The grid's order is not the subject here, so the guids are sorted and compared as a set.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"u-d01", "u-d02", "u-d03"})) << "Uncommon heroes only, the locked one too";
    EXPECT_FALSE(Part(screen, "Box/EmptyPanel").activeSelf());
    EXPECT_FALSE(Part(screen, "Box/ConfirmButton").GetComponent<Engine::Button>()->interactable) << "nothing picked";

    ASSERT_TRUE(Click(CardOf(grid, "u-d03")));
    EXPECT_EQ(toasts, std::vector<std::string>{"UNIT_DISASSEMBLY_LOCKED_UNIT"});
    EXPECT_TRUE(screen.Picked().empty());

    ASSERT_TRUE(Click(CardOf(grid, "u-d01")));
    EXPECT_EQ(screen.Picked(), std::vector<std::int32_t>{Eid("u-d01")});
    EXPECT_EQ(TextOf(screen, "Box/CoinPanel/CoinText"), "10");
    EXPECT_TRUE(Part(screen, "Box/ConfirmButton").GetComponent<Engine::Button>()->interactable);
    ASSERT_TRUE(Click(CardOf(grid, "u-d01")));
    EXPECT_TRUE(screen.Picked().empty()) << "a second tap takes it out again";
    EXPECT_EQ(TextOf(screen, "Box/CoinPanel/CoinText"), "0");

    // Pick-all: every unlocked hero after the ones picked, then a second press empties the pick.
    ASSERT_TRUE(Click(CardOf(grid, "u-d02")));
    ASSERT_TRUE(Click(Part(screen, "Box/SelectAllButton")));
    // The pick keeps its order: u-d02 was tapped first and stays in front, u-d01 is appended, and
    // the locked u-d03 is passed over. At 10 coins a hero, the two make 20.
    EXPECT_EQ(screen.Picked(), (std::vector<std::int32_t>{Eid("u-d02"), Eid("u-d01")}));
    EXPECT_EQ(TextOf(screen, "Box/CoinPanel/CoinText"), "20");
    ASSERT_TRUE(Click(Part(screen, "Box/SelectAllButton")));
    EXPECT_TRUE(screen.Picked().empty());
}

TEST_F(HeroInventory, ADisassemblyOfLevelOneHeroesIsSentAtOnceAndItsHeroesLeaveBeforeTheReply) {
    UnitDisassembly& screen = OpenDisassembly();
    UI::CardSlots::UnitCardSlotGrid& grid = *screen.Grid();
    ASSERT_TRUE(Click(CardOf(grid, "u-d01")));
    ASSERT_TRUE(Click(Part(screen, "Box/ConfirmButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/disassemV2"}) << "no question for level-1 heroes";
    // The request names heroes by guid, while the screen's pick holds eids.
    EXPECT_EQ(SentCall(0).request["unitGuids"], nlohmann::ordered_json::array({"u-d01"}));
    EXPECT_FALSE(Has("u-d01")) << "the hero leaves the local account before the reply";
    EXPECT_TRUE(screen.Picked().empty());
    EXPECT_EQ(TextOf(screen, "Box/CoinPanel/CoinText"), "0");
    EXPECT_FALSE(Part(screen, "Box/ConfirmButton").GetComponent<Engine::Button>()->interactable);
    EXPECT_TRUE(hub->IsAnyLoadingWindowOpened());
    // Until this answer the loading window stays open and the analytics entry isn't checked; the
    // hero's removal was checked before it.
    Answer(R"({"addValuResults": [{"valuObj": {"category": "ITM", "ITM": {"itemID": "regioncoin", "count": 10}}}]})");
    Tick();
    EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
    EXPECT_EQ(analytics, std::vector<std::string>{"team/team_hero_Dismantle"});
    AdvanceUnscaled(0.2f);
    // Three heroes were listed at first, and one was disassembled.
    EXPECT_EQ(GridGuids(grid).size(), 2u) << "the grid lost the hero";
}

TEST_F(HeroInventory, AGrownHeroInThePickAsksFirstAndARefusedReplyPutsItBack) {
    UnitDisassembly& screen = OpenDisassembly();
    // Any level above 1 brings the question; compare the level-1 hero of the previous test, sent
    // at once.
    ASSERT_TRUE(Click(CardOf(*screen.Grid(), "u-d02")));  // level 3
    ASSERT_TRUE(Click(Part(screen, "Box/ConfirmButton")));
    EXPECT_TRUE(Sent().empty()) << "the question comes first";
    auto* popup = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_yesButton, nullptr);
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Click(*popup->_yesButton->gameObject()));
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/disassemV2"});
    EXPECT_FALSE(Has("u-d02"));
    // The second argument makes the reply a refusal, so the local removal has to be undone.
    Answer("{}", "UNIT_LOCKED");
    Tick();
    EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
    ASSERT_TRUE(Has("u-d02")) << "the refused hero is back in the account";
    // The level shows that the hero came back as it was, and not as a new one at level 1.
    EXPECT_EQ(Unit("u-d02").worldUnitBodyLevel().Value, 3);
    EXPECT_TRUE(analytics.empty());
    // With the disassembly on top again, the question has closed and no reward popup lies over it.
    EXPECT_EQ(hub->TopModal(), static_cast<UI::ModalUI*>(&screen)) << "no rewards";
    // The hero is back in the World already; this further tick lets the grid take it up before its
    // list is read.
    Tick();
    const auto listed = GridGuids(*screen.Grid());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "u-d02"), listed.end()) << "and listed again";
}

}  // namespace
