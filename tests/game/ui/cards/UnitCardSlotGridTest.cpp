// The hero card grid: columns and visible rows from the viewport, slot placement, pooling and
// the per-guid card cache while scrolling, focusing a unit, units destroyed while shown, the
// sort chains and the order switch, the marks and the cover, clicks through the event system,
// and the sort menu.
#include <algorithm>

#include "game/ui/cards/CardRig.h"
#include "game/ui/cards/UnitCardSlotGrid.h"

namespace {

using UI::CardSlots::SortOrderType;
using UI::CardSlots::SortType;
using UI::CardSlots::UnitCardSlotGrid;

struct GridTest : CardsTest::CardRig {
    // A viewport of the given size at the screen's centre; the content (the grid) hangs from its
    // top centre: 130x170 cells, 10 px gaps, 10 px padding.
    void Build(float width, float height) {
        Engine::SceneObject& view = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Viewport"));
        auto& vrt = view.AddComponent<Engine::RectTransform>();
        vrt.sizeDelta = {width, height};
        view.AddComponent<Engine::RectMask2D>();
        content = &view.AddChild(std::make_unique<Engine::SceneObject>("Content"));
        auto& crt = content->AddComponent<Engine::RectTransform>();
        crt.anchorMin = crt.anchorMax = crt.pivot = {0.5f, 1.0f};
        grid = &content->AddComponent<UnitCardSlotGrid>();
        grid->RectTransform = {".", true};
        grid->Viewport = {"..", true};
        grid->SlotGrid = {".", true};
        grid->CellSize = {130, 170};
        grid->Spacing = {10, 10};
        grid->padding = {10, 10, 10, 10};
        Step();
    }
    std::vector<WorldEntity*> Units(int n) {
        static const char* ids[] = {"KNIGHT_R1", "ARCHER_R1", "PRIEST_R1", "KNIGHT_R3", "HERO_EPIC", "HERO_LEG", "HERO_T3"};
        std::vector<WorldEntity*> out;
        for (int i = 0; i < n; ++i) out.push_back(&MakeUnit(ids[i % 7], 100.0 + i));
        return out;
    }
    std::vector<std::int32_t> Cells() const {
        std::vector<std::int32_t> keys;
        for (const auto& [k, v] : grid->GetCells()) keys.push_back(k);
        return keys;
    }
    static std::vector<std::int32_t> Range(std::int32_t a, std::int32_t b) {
        std::vector<std::int32_t> r;
        for (std::int32_t i = a; i <= b; ++i) r.push_back(i);
        return r;
    }
    void ScrollTo(float y) {
        content->SetLocalPosition({0, y, 0});
        Step();
    }
    Engine::SceneObject* content = nullptr;
    UnitCardSlotGrid* grid = nullptr;
};

TEST_F(GridTest, RowsSlotsAndScrolling) {
    Build(600, 360);
    const auto units = Units(10);
    grid->SetUnitEntities(units);
    EXPECT_EQ(grid->GetCellCountX(), 4);  // floor((600 - 20 + 10) / 140)
    EXPECT_EQ(grid->GetCellCountY(), 3);
    EXPECT_EQ(content->GetComponent<Engine::RectTransform>()->sizeDelta, (Engine::Vector2{570, 550}));
    EXPECT_EQ(Cells(), Range(0, 7)) << "rows 0 and 1 fill the viewport; no spare row";
    EXPECT_EQ(grid->SlotPosition(5, 4), (Engine::Vector3{-70, -275, 0}));
    // Placed as laid out: neighbours one pitch apart, the first cell a padding from the top.
    auto centreOf = [&](int i) { return Centre(*grid->GetCells().at(i)->gameObject()); };
    EXPECT_FLOAT_EQ(centreOf(1).x - centreOf(0).x, 140);
    EXPECT_FLOAT_EQ(centreOf(0).y - centreOf(4).y, 180);
    EXPECT_FLOAT_EQ(Centre(*content->parent()).x - centreOf(0).x, 210) << "the cells are centred";
    Engine::Vector2 vc[4];
    content->parent()->GetComponent<Engine::RectTransform>()->GetWorldCorners(vc, {1280, 720});
    EXPECT_FLOAT_EQ(vc[1].y - (centreOf(0).y + 85), 10);

    auto* firstCard = grid->GetCells().at(0)->GetUnitCard();
    ASSERT_NE(firstCard, nullptr);
    EXPECT_EQ(firstCard->GetUnitEntity(), units[0]);
    EXPECT_EQ(firstCard->HoldTime, 0.5f);
    EXPECT_FALSE(firstCard->IsActivePowerPanel());

    // Row 0 scrolls out: its slots go to the pool and its cards to the cache.
    ScrollTo(200);
    EXPECT_EQ(Cells(), Range(4, 9)) << "the last row is partly visible";
    EXPECT_EQ(grid->PooledSlotCount(), 2u);
    EXPECT_EQ(grid->CachedCardCount(), 4u);
    ScrollTo(0);
    EXPECT_EQ(Cells(), Range(0, 7));
    EXPECT_EQ(grid->GetCells().at(0)->GetUnitCard(), firstCard) << "the same card comes back, still bound";
    EXPECT_EQ(firstCard->GetUnitEntity(), units[0]);
    EXPECT_TRUE(firstCard->gameObject()->activeSelf());

    // Focusing: the row to the top where the content allows.
    grid->FocusUnitCard(units[9]->id().Value);
    EXPECT_FLOAT_EQ(content->localPosition().y, 190) << "the content's bottom meets the viewport's";
    EXPECT_EQ(Cells(), Range(4, 9));
    grid->FocusUnitCard(units[4]->id().Value);
    EXPECT_FLOAT_EQ(content->localPosition().y, 180);
    grid->FocusUnitCard(units[0]->id().Value);
    EXPECT_FLOAT_EQ(content->localPosition().y, 0);
    grid->FocusUnitCard(9999);
    EXPECT_FLOAT_EQ(content->localPosition().y, 0) << "an id not shown changes nothing";

    // An empty list returns every slot.
    grid->SetUnitEntities({});
    EXPECT_TRUE(grid->GetCells().empty());
    EXPECT_EQ(content->GetComponent<Engine::RectTransform>()->sizeDelta.y, 10.0f);  // padding top + bottom - spacing
}

TEST_F(GridTest, ANarrowViewportShowsNothingAndFocusStaysAtTheTop) {
    Build(100, 360);
    const auto units = Units(3);
    grid->SetUnitEntities(units);
    EXPECT_EQ(grid->GetCellCountX(), 0);
    EXPECT_EQ(grid->GetCellCountY(), 0);
    EXPECT_TRUE(grid->GetCells().empty());
    grid->FocusUnitCard(units[2]->id().Value);
    EXPECT_FLOAT_EQ(content->localPosition().y, 0);
}

TEST_F(GridTest, AUnitDestroyedWhileShownLeavesOnTheNextFrame) {
    Build(600, 360);
    const auto units = Units(9);
    grid->SetUnitEntities(units);
    EXPECT_EQ(content->GetComponent<Engine::RectTransform>()->sizeDelta.y, 550.0f);
    auto* card = grid->GetCells().at(8 - 4)->GetUnitCard();  // index 4 holds units[4]
    ASSERT_NE(card, nullptr);
    units[4]->isWorldUnitWillBeDestroyed(true);
    Step();  // the World's event reaches the grid
    Step();  // the grid rebuilds
    EXPECT_EQ(grid->GetUnitEids().size(), 8u);
    EXPECT_EQ(std::count(grid->GetUnitEids().begin(), grid->GetUnitEids().end(), units[4]->id().Value), 0);
    EXPECT_EQ(content->GetComponent<Engine::RectTransform>()->sizeDelta.y, 370.0f);
    for (auto* c : grid->GetUnitCards()) EXPECT_NE(c->GetUnitEntity(), units[4]);
}

// A cell lifted out of the grid (under a tutorial's board) may go with its new parent before
// the grid goes: the grid's own end then leaves it alone.
TEST_F(GridTest, ACellLiftedOutAndDestroyedFirstIsLeftAloneByTheGridsEnd) {
    Build(600, 360);
    grid->SetUnitEntities(Units(3));
    Engine::SceneObject& board = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Board"));
    Engine::SceneObject* cell = grid->GetCells().at(0)->gameObject();
    ASSERT_TRUE(cell->SetParent(board, true));
    ASSERT_TRUE(canvasRoot->DestroyChild(board));
    ASSERT_TRUE(canvasRoot->DestroyChild(*content->parent()));  // the viewport, with the grid
}

TEST_F(GridTest, SortChainsAndTheOrderSwitch) {
    Build(1200, 700);
    // Three equal knights (rarity 1, one name) acquired at 100, 101, 102 and a rarity-3 knight at 103.
    std::vector<WorldEntity*> units{&MakeUnit("KNIGHT_R1", 100), &MakeUnit("KNIGHT_R1", 101), &MakeUnit("KNIGHT_R1", 102),
                                    &MakeUnit("KNIGHT_R3", 103)};
    auto ids = [&](std::initializer_list<int> order) {
        std::vector<std::int32_t> out;
        for (int i : order) out.push_back(units[static_cast<std::size_t>(i)]->id().Value);
        return out;
    };
    grid->SetUnitEntities(units);
    EXPECT_EQ(grid->GetUnitEids(), ids({0, 1, 2, 3})) << "acquire time, older first";
    grid->SetSortOrderType(SortOrderType::Descend);
    EXPECT_EQ(grid->GetUnitEids(), ids({3, 2, 1, 0}));
    grid->SetSortType(SortType::Grade);
    EXPECT_EQ(grid->GetUnitEids(), ids({3, 2, 1, 0})) << "grade, then newer first";
    grid->SetSortOrderType(SortOrderType::Ascend);
    EXPECT_EQ(grid->GetUnitEids(), ids({3, 0, 1, 2})) << "the switch reverses the last tie-break";
    grid->SetSortType(SortType::Power);
    const auto power = grid->GetUnitEids();
    EXPECT_EQ(power.front(), units[3]->id().Value);
    grid->SetSortOrderType(SortOrderType::Descend);
    EXPECT_EQ(grid->GetUnitEids(), power) << "the order switch does not reach the power chain";
    // Joined units go last, except in the hero inventory.
    const std::vector<std::int32_t> joined = ids({3});
    grid->SetJoinedUnit(joined);
    grid->SetSortType(SortType::Grade);
    EXPECT_EQ(grid->GetUnitEids().back(), units[3]->id().Value);
    grid->IsInBoutiqueInven = true;
    grid->SetSortType(SortType::Grade);
    EXPECT_EQ(grid->GetUnitEids().front(), units[3]->id().Value);
    // A type without a chain keeps the order; sorting off keeps the given order.
    EXPECT_FALSE(grid->IsAvailableSortType(SortType::Element));
    const auto before = grid->GetUnitEids();
    grid->SetSortType(SortType::Element);
    EXPECT_EQ(grid->GetUnitEids(), before);
    grid->sortAvailable = false;
    grid->SetUnitEntities({units[2], units[0], units[1]});
    EXPECT_EQ(grid->GetUnitEids(), ids({2, 0, 1}));
}

TEST_F(GridTest, MarksCoverAndClicks) {
    Build(600, 360);
    const auto units = Units(3);
    // The second unit joins the account's default party.
    WorldEntity* party = rig.worldInst->GetUserParty("Default");
    ASSERT_NE(party, nullptr);
    std::vector<std::int32_t> members = party->worldPartyUnitEids().Value;
    ASSERT_FALSE(members.empty());
    members[0] = units[1]->id().Value;
    rig.worldInst->UpdatePartyUnitEids(*party, members);
    std::vector<std::int32_t> banned{units[0]->id().Value};
    grid->SetBannedUnitEids(banned);
    grid->SetUnitEntities(units);
    auto* slot0 = grid->GetCells().at(0);
    auto* slot1 = grid->GetCells().at(1);
    EXPECT_TRUE(slot0->IsMarkShown(slot0->BannedMark));
    EXPECT_FALSE(slot0->IsMarkShown(slot0->Cover)) << "a banned mark alone does not cover";
    grid->SelectUnit(units[0]->id().Value);
    EXPECT_TRUE(slot0->IsCheckMarkActive());
    EXPECT_TRUE(slot0->IsMarkShown(slot0->Cover));
    grid->DeselectUnit(units[0]->id().Value);
    EXPECT_FALSE(slot0->IsMarkShown(slot0->Cover));
    // The party-joined icon follows the parties while switched on.
    grid->SetShowPartyJoinedIconCheckMark(true);
    EXPECT_TRUE(slot1->IsMarkShown(slot1->PartyJoinedIcon));
    EXPECT_FALSE(slot0->IsMarkShown(slot0->PartyJoinedIcon));
    // (The hub's own party panel listens to the party too.)
    auto* asListener = static_cast<IWorldPartyUnitEidsListener*>(grid);
    ASSERT_TRUE(party->hasWorldPartyUnitEidsListener());
    EXPECT_TRUE(Listens(party->worldPartyUnitEidsListener(), asListener));
    grid->SetShowPartyJoinedIconCheckMark(false);
    EXPECT_FALSE(party->hasWorldPartyUnitEidsListener() && Listens(party->worldPartyUnitEidsListener(), asListener));

    // One click on a card: the grid's card event first, then its slot event.
    std::vector<std::string> order;
    grid->UnitCardClickEvent.AddListener([&](UI::UnitCard::UnitCard* c) { order.push_back(c == slot0->GetUnitCard() ? "card" : "?"); });
    grid->UnitCardSlotClickEvent.AddListener(
        [&](UI::CardSlots::UnitCardSlot* s) { order.push_back(s == slot0 ? "slot" : "?"); });
    Step();
    EXPECT_TRUE(Click(*slot0->GetUnitCard()->gameObject()));
    EXPECT_EQ(order, (std::vector<std::string>{"card", "slot"}));
}

TEST_F(GridTest, SortMenuRaisesOnlyChanges) {
    Engine::SceneObject& menuObject = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("SortMenu"));
    menuObject.AddComponent<Engine::RectTransform>().Stretch();
    menuObject.AddChild(std::make_unique<Engine::SceneObject>("Asc"));
    menuObject.AddChild(std::make_unique<Engine::SceneObject>("Desc"));
    Engine::SceneObject& orderButton = menuObject.AddChild(std::make_unique<Engine::SceneObject>("OrderButton"));
    orderButton.AddComponent<Engine::RectTransform>().sizeDelta = {120, 60};
    orderButton.AddComponent<Engine::Image>();
    orderButton.AddComponent<Engine::Button>();
    auto& menu = menuObject.AddComponent<UI::CardSlots::SortMenu>();
    menu.SortOrderAscendImage = {"Asc", true};
    menu.SortOrderDescendImage = {"Desc", true};
    menu.SortOrderButton = {"OrderButton", true};
    menu.AllSortType = {{SortType::Power, "SORT_POWER"}, {SortType::Level, "SORT_LEVEL"}, {SortType::Name, "SORT_NAME"}};
    menu.Awake();
    std::vector<SortType> types;
    std::vector<SortOrderType> orders;
    menu.SortTypeChangedEvent.AddListener([&](SortType t) { types.push_back(t); });
    menu.SortOrderTypeChangedEvent.AddListener([&](SortOrderType o) { orders.push_back(o); });
    EXPECT_EQ(menu.Labels(), (std::vector<std::string>{"SORT_POWER", "SORT_LEVEL", "SORT_NAME"}));
    EXPECT_EQ(menu.GetSortType(), SortType::Power);
    menu.OnSortTypeChanged(0);  // the same index: nothing
    menu.OnSortTypeChanged(2);
    menu.SetSortTypeWithoutNotify(SortType::Level);
    EXPECT_EQ(menu.GetSortType(), SortType::Level);
    menu.SetSortTypeWithoutNotify(SortType::Grade);  // not offered: nothing changes
    EXPECT_EQ(menu.GetSortType(), SortType::Level);
    Step();  // the menu's start binds its order button
    EXPECT_TRUE(Click(orderButton));
    EXPECT_TRUE(menuObject.Find("Desc")->activeSelf());
    EXPECT_FALSE(menuObject.Find("Asc")->activeSelf());
    menu.SetSortOrderType(SortOrderType::Descend);  // already: nothing
    menu.SetSortOrderType(SortOrderType::Ascend);
    EXPECT_EQ(types, (std::vector<SortType>{SortType::Name}));
    EXPECT_EQ(orders, (std::vector<SortOrderType>{SortOrderType::Descend, SortOrderType::Ascend}));
}

}  // namespace
