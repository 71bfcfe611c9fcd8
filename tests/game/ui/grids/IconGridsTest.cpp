// The icon-pool grids on the interface hub's canvas, their icons from the fixture "ui" package
// and the interface's icon and template pools, every environment as the interface assembly binds
// it (the icons' over a World of the test's own): clicks through the event system reach the grid's events with
// the index looked up at click time, marker sets refresh every built icon, validity follows the
// entries, and the value grids' own rules.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "contexts/WorldEntityIndices.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetService.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/grids/GridFixture.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/grids/IconSlotPoolPort.h"
#include "game/ui/grids/InventoryGrids.h"
#include "game/ui/icons/IconSlots.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/AreaFixture.h"

namespace {

using namespace GridTest;
using namespace UI::IconGrids;
using ZR::Types::Valu::ValuObj;

// Of the optional members UNT, ITM and CRN only the one named by category is filled, so the two
// must be set together.
ValuObj Unit(const std::string& id) {
    ValuObj v;
    v.category = "UNT";
    v.UNT = ZR::Types::Valu::ValuUNT{id};
    return v;
}
// The count is part of what a value icon is checked against, so Item("IT_A", 3) and Item("IT_A",
// 4) are different entries to a value grid.
ValuObj Item(const std::string& id, std::int32_t count) {
    ValuObj v;
    v.category = "ITM";
    v.ITM = ZR::Types::Valu::ValuITM{id, count};
    return v;
}
ValuObj Gold(std::int64_t amount) {
    ValuObj v;
    v.category = "CRN";
    v.CRN = ZR::Types::Valu::ValuCRN{"GOLD", amount};
    return v;
}

// Items of the value grids' tests: materials, one VIP-point item.
inline WorldAreaTest::Tables ItemTables() {
    // The VIP row differs from the others only by its category, which is what the VIP-point test
    // depends on. IT_B has no row, because the validity cases only compare it with an existing
    // icon and never build one for it. P9 is the portrait swapped in by the account grid test.
    return {{"Item", R"([{"id": "MC_A", "category": "material"}, {"id": "MC_B", "category": "material"},
                         {"id": "MC_C", "category": "material"}, {"id": "IT_A", "category": "material"},
                         {"id": "VIP", "category": "vippoint"}])"},
            {"UserPortrait", R"([{"id": "P1", "type": "NONE"}, {"id": "P2", "type": "NONE"}, {"id": "P3", "type": "NONE"},
                                 {"id": "P4", "type": "NONE"}, {"id": "P9", "type": "NONE"}])"}};
}

// Grids in a scroll view on a canvas over the hub's screens (a viewport, the grid as its content,
// a slot pool of 100 x 100 slots), over the hub the interface assembly builds: the icons'
// environment (its World the test's), the icon pool and the template pool are the assembly's.
class IconGrids : public UITest::HubFixture {
protected:
    // The icon environment holds a raw pointer into this World, so it is made before the hub and
    // released after it.
    std::unique_ptr<WorldAreaTest::AreaFixture> world;
    // Owned by the hub's root, not by the fixture. It stays null when SetUp stops early, and
    // TearDown tests for that.
    Engine::SceneObject* canvas = nullptr;
    // The grids made, cleaned up before the hub goes (unless their object went first).
    std::vector<std::pair<UI::IconGrids::IconGrid*, std::weak_ptr<Engine::SceneObject>>> made;

    // The World's game data: the fixture's whole game data, or the item tables.
    virtual bool FixtureGameData() const { return false; }
    // FixtureGameData is asked here and not in a constructor, where a derived fixture's override
    // would not be reached yet.
    void SetUp() override {
        world = FixtureGameData() ? std::make_unique<WorldAreaTest::AreaFixture>(WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()})
                                  : std::make_unique<WorldAreaTest::AreaFixture>(ItemTables());
        // Subscribed before any test body makes the entities whose id().Value it passes to a grid
        // or looks up again.
        ContextsIdExtensions::SubscribeId(world->context);
        HubFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // here before the hub's objects are used.
        if (HasFatalFailure()) return;
        // The icons read the test's World in place of the hub's, which no login filled.
        Override<UI::Icons::IconEnv>([this](UI::Icons::IconEnv& env) {
            // The facade is stored as a plain pointer, while the game data is fetched through the
            // fixture on every call. Both need the World to stay alive as long as the hub can ask
            // for icons.
            env.world = world->facade.get();
            env.gameData = [this] { return world->f().GameData(); };
        });
        ASSERT_NE(UI::Icons::IconPool::Instance(), nullptr) << "the assembly makes no icon pool";
        canvas = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("GridCanvas"));
        canvas->AddComponent<Engine::RectTransform>();
        // The same sorting order as the free-standing test canvas, to put the grids above the
        // hub's screens so that clicks land on them.
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 900;
    }
    // The order matters: grids hand their slots back while pool and hub still exist, then the
    // canvas goes, then the hub, and the World last because the icon environment points into it.
    void TearDown() override {
        for (auto& [grid, alive] : made)
            if (!alive.expired()) grid->CleanUp();
        // The grid pointers dangle once the canvas is destroyed, so the list is emptied first.
        made.clear();
        if (canvas) uiMainRoot->DestroyChild(*canvas);
        HubFixture::TearDown();
        world.reset();
    }

    // A bundle of borrowed pointers that is returned by value. The objects belong to the canvas
    // and the World to the fixture, so a Scene is only good within its test body.
    template <class Grid>
    struct Scene {
        IconGrids* fixture = nullptr;
        Engine::SceneObject* canvas = nullptr;
        Engine::SceneObject* viewport = nullptr;
        Engine::SceneObject* content = nullptr;
        Grid* grid = nullptr;
        WorldAreaTest::AreaFixture* world = nullptr;
        // The centre of an entry's slot on the screen.
        Engine::Vector2 SlotCentre(std::int32_t index) {
            // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (490, 385) and
            // (590, 485) give (540, 435). The index must be a built one, because the slot is
            // dereferenced without a check.
            Engine::Vector2 c[4];
            grid->GetIconSlot(index)->GetIconSlotRT()->GetWorldCorners(c, kScreen);
            return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        }
        // A click at the entry's slot through the hub's event system.
        void ClickEntry(std::int32_t index) {
            // A miss is a non-fatal failure, so the test runs on and its later expectations show
            // what the lost click left out.
            EXPECT_TRUE(fixture->ClickAt(SlotCentre(index), *grid->GetIconSlot(index)->GetIconSlotTF())) << "the click misses entry " << index;
        }
        // A frame of the hub (the grid's late step).
        void Frame() { fixture->Frame(); }
    };

    // Builds ScrollView / Content with the slot pool beside the content, wires the grid up and
    // registers it for clean-up. No slot is built until the test calls the grid's Init. With the
    // default 300 x 250 view and 100 x 100 slots there are 3 columns and rows 0 to 2 are at least
    // partly in view, so up to 9 entries are all built without scrolling.
    template <class Grid>
    Scene<Grid> Make(Engine::Vector2 viewSize = {300, 250}) {
        Engine::SceneObject& viewport = canvas->AddChild(std::make_unique<Engine::SceneObject>("ScrollView"));
        auto& vr = viewport.AddComponent<Engine::RectTransform>();
        vr.sizeDelta = viewSize;
        // With the pivot at the top centre and an offset of half the height, the view is centred
        // on its anchor: a height of 250 puts the top 125 above it and the bottom 125 below.
        vr.pivot = {0.5f, 1.0f};
        vr.anchoredPosition = {0, viewSize.y / 2};
        viewport.AddComponent<Engine::Image>();
        viewport.AddComponent<Engine::RectMask2D>();
        Engine::SceneObject& content = viewport.AddChild(std::make_unique<Engine::SceneObject>("Content"));
        content.AddComponent<Engine::RectTransform>();
        Grid& grid = content.AddComponent<Grid>();
        // The path starts from the grid's own object, so this is the content's parent. The
        // scroll's content path below starts from the viewport in the same way.
        grid.Viewport = {"..", true};
        grid.IconSlotSize = {100, 100};
        auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
        scroll.content = {"Content", true};
        scroll.horizontal = false;
        // Vertical movement only, and without limits, so a test may leave the content at any
        // offset.
        scroll.movementType = Engine::ScrollRect::MovementType::Unrestricted;
        Engine::SceneObject& poolObj = viewport.AddChild(std::make_unique<Engine::SceneObject>("SlotPool"));
        auto& pool = poolObj.AddComponent<UI::IconGrids::GridIconSlotPool>();
        auto slot = std::make_unique<Engine::SceneObject>("IconSlot");
        slot->AddComponent<Engine::RectTransform>().sizeDelta = {100, 100};
        pool.SetTemplate(std::move(slot));
        // Slots parked under an inactive object are neither drawn nor hit by clicks.
        poolObj.SetActive(false);
        // The grid only borrows the pool, which is destroyed along with the viewport. CleanUp
        // therefore has to come before the canvas is destroyed.
        grid.IconSlotPool = &pool;
        // The weak handle is to the content object, which owns the grid component: once it has
        // expired the plain pointer beside it must not be touched.
        made.push_back({&grid, content.Weak()});
        Scene<Grid> s;
        s.fixture = this;
        s.canvas = canvas;
        s.world = world.get();
        s.viewport = &viewport;
        s.content = &content;
        s.grid = &grid;
        return s;
    }
};

// The same over the fixture's whole game data (its heroes).
class IconGridsOverFixtureData : public IconGrids {
protected:
    // Read by the base SetUp, so the whole game data is in place before the hub starts.
    bool FixtureGameData() const override { return true; }
};

// Four entries in 3 columns take two rows, all in view, so every entry has an icon to check.
TEST_F(IconGrids, AccountGridClicksReportTheIndexAtClickTimeAndMarksFollowTheSet) {
    auto s = Make<AccountIconGrid>();
    std::vector<std::int32_t> clicked;
    s.grid->IconClickEvent.AddListener([&](std::int32_t i) { clicked.push_back(i); });
    s.grid->Init({"P1", "P2", "P3", "P4"});
    ASSERT_EQ(s.grid->GetIconSlots().size(), 4u);
    s.ClickEntry(2);
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{2}));

    // The marks are checked with no frame in between: setting the ids refreshes the icons that are
    // already built.
    s.grid->SetSelectedPortraitIDs({"P2", "P4"});
    EXPECT_EQ(s.grid->GetIcon(0)->SelectedMark(), nullptr);
    EXPECT_NE(s.grid->GetIcon(1)->SelectedMark(), nullptr);
    EXPECT_NE(s.grid->GetIcon(3)->SelectedMark(), nullptr);

    // A changed entry is rebuilt on the next refill; the others keep their icons.
    auto* kept = s.grid->GetIcon(0);
    auto* old = s.grid->GetIcon(1);
    s.grid->Init({"P1", "P9", "P3", "P4"});
    EXPECT_EQ(s.grid->GetIcon(0), kept);
    EXPECT_EQ(dynamic_cast<UI::Icons::AccountIcon*>(s.grid->GetIcon(1))->PortraitID, "P9");
    // The icon pool may hand the freed icon straight back for the new entry or keep it parked.
    // Either is right, so the test accepts the same pointer or an icon that no longer shows.
    EXPECT_TRUE(old == s.grid->GetIcon(1) || !old->gameObject()->activeInHierarchy());

    s.grid->CleanUp();
    // CleanUp drops the click listeners but not the entries, so a caller that fills the grid again
    // has to add its listeners anew.
    EXPECT_EQ(s.grid->IconClickEvent.ListenerCount(), 0u);
    EXPECT_EQ(s.grid->PortraitIDs().size(), 4u) << "the portrait list stays";
}

TEST_F(IconGridsOverFixtureData, GachaPickupKeepsExactlyOneSelectedUnit) {
    auto s = Make<GachaPickupUnitGrid>();
    std::vector<std::int32_t> clicked;
    s.grid->IconClickEvent.AddListener([&](std::int32_t i) { clicked.push_back(i); });
    s.grid->Init({Unit("KNIGHT_R1"), Unit("ARCHER_R1"), Unit("PRIEST_R1")}, "ARCHER_R1");
    // Lists every marked index, so a second mark left behind fails the comparison just as a
    // missing one does.
    auto marked = [&] {
        std::vector<int> out;
        for (std::int32_t i = 0; i < 3; ++i)
            if (s.grid->GetIcon(i)->SelectedMark()) out.push_back(i);
        return out;
    };
    EXPECT_EQ(marked(), (std::vector<int>{1})) << "the selected id marks its icon when built";
    s.ClickEntry(2);
    EXPECT_EQ(marked(), (std::vector<int>{2}));
    EXPECT_EQ(s.grid->SelectedUnitID(), "PRIEST_R1");
    // The second click changes no selection but is still reported, which is why clicked ends as
    // {2, 2}.
    s.ClickEntry(2);
    EXPECT_EQ(marked(), (std::vector<int>{2})) << "the selected unit stays selected";
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(IconGridsOverFixtureData, OpponentGridCountsNothingWithoutInfosAndOpensTheUnitTooltip) {
    // Before Init the optional list of infos is empty, and the count must be 0 instead of a read
    // from nothing.
    auto s = Make<OpponentUnitIconGrid>();
    EXPECT_EQ(s.grid->GetTotalIconCount(), 0);
    std::vector<std::string> opened;
    Override<IconGridHub>([&](IconGridHub& hub) { hub.openTextTooltipByUnit = [&](Engine::Vector2, const std::string& id) { opened.push_back(id); }; });
    using Info = ZR::Res::GroupSpawnBase::UnitInfo;
    // The first two arguments are the unit id and the level that the icon shows. The rest play no
    // part in this test.
    s.grid->Init({std::make_shared<Info>("KNIGHT_R1", 5, -1, 1, 1, 0, 0), std::make_shared<Info>("ARCHER_R1", 7, -1, 1, 1, 0, 0)});
    auto* icon = dynamic_cast<UI::Icons::UnitIcon*>(s.grid->GetIcon(1));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->UnitID, "ARCHER_R1");
    EXPECT_EQ(icon->Level, 7);
    s.ClickEntry(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"ARCHER_R1"}));
    s.grid->CleanUp();
    // Unlike the account grid, this one forgets its entries on CleanUp and is back in its state
    // before Init.
    EXPECT_FALSE(s.grid->UnitInfos.has_value());
    EXPECT_EQ(s.grid->GetTotalIconCount(), 0);
}

TEST_F(IconGrids, ValueIconsAreValidOnlyForTheirOwnValuable) {
    auto s = Make<ValuIconGrid>();
    ValuObj info;
    // Installed before the click, and keeps a copy of the value so that the test can see which
    // entry the tooltip was asked for.
    Override<IconGridHub>([&](IconGridHub& hub) { hub.openInfoTooltipOrPopup = [&](Engine::PointerEventData&, const ValuObj& v) { info = v; }; });
    s.grid->Init({Gold(100), Item("IT_A", 3), Item("MC_A", 1)});
    ASSERT_EQ(s.grid->GetIconSlots().size(), 3u);
    s.ClickEntry(1);
    ASSERT_TRUE(info.ITM.has_value());
    EXPECT_EQ(info.ITM->itemID, "IT_A");

    // These references are used only up to the second Init, which replaces the icon at index 1.
    const auto& item = *s.grid->GetIcon(1);
    const auto& gold = *s.grid->GetIcon(0);
    struct Case {
        const UI::Icons::Icon* icon;
        ValuObj valu;
        bool valid;
    };
    // The kind, the id and the amount must all agree. Gold(3) has the same number as the item
    // icon's count and still fails on the kind, and a value with no kind set matches no icon here.
    const Case cases[] = {
        {&item, Item("IT_A", 3), true}, {&item, Item("IT_A", 4), false}, {&item, Item("IT_B", 3), false},
        {&item, Gold(3), false},        {&gold, Gold(100), true},        {&gold, Gold(101), false},
        {&item, ValuObj{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValuIconGrid::IsIconForValu(*c.icon, c.valu), c.valid) << c.valu.category;

    // Another count at the same index rebuilds that icon only.
    const auto* other = s.grid->GetIcon(2);
    // Only the count at index 1 differs, 9 in place of 3. The untouched entry 2 must keep the very
    // same icon object.
    s.grid->Init({Gold(100), Item("IT_A", 9), Item("MC_A", 1)});
    EXPECT_EQ(dynamic_cast<UI::Icons::ItemIcon*>(s.grid->GetIcon(1))->Count, 9);
    EXPECT_EQ(s.grid->GetIcon(2), other);
}

TEST_F(IconGrids, ValueGridsDropVipPoints) {
    auto s = Make<ValuIconGrid>();
    // IT_A and VIP are both ITM values, so the grid can tell them apart only by the category in
    // the item table. The dropped entry leaves no gap: the gold moves from index 2 to index 1.
    s.grid->Init({Item("IT_A", 1), Item("VIP", 50), Gold(5)});
    ASSERT_EQ(s.grid->ValuObjs().size(), 2u);
    EXPECT_EQ(s.grid->ValuObjs()[1].category, "CRN");
    EXPECT_EQ(s.grid->GetIconSlots().size(), 2u);
}

TEST_F(IconGridsOverFixtureData, UnitGridReadsTheWorldUnitsAndRefreshesMarkersAtOnce) {
    auto s = Make<UnitIconGrid>();
    auto& w = *s.world;
    std::vector<std::int32_t> eids;
    for (auto [id, level] : std::vector<std::pair<std::string, int>>{{"KNIGHT_R1", 3}, {"ARCHER_R1", 9}, {"PRIEST_R1", 1}}) {
        WorldEntity* e = w.Make();
        // The unit record comes from the World's holder, so this test needs the fixture's whole
        // game data and not the small item tables.
        e->AddWorldGDUnit(w.holder->Get<GameData::JsonObject::Unit>(id));
        e->AddWorldUnitFollowLevel(level);
        eids.push_back(e->id().Value);
    }
    // Shared with the grid, so the erase further down changes the grid's own entries as well.
    auto list = std::make_shared<std::vector<std::int32_t>>(eids);
    std::vector<std::int32_t> clicked;
    s.grid->IconClickEvent.AddListener([&](std::int32_t i) { clicked.push_back(i); });
    // A non-zero offset, so that the reset by SetUnitEids can be seen.
    s.grid->RectTransform()->anchoredPosition.y = 80;
    s.grid->SetUnitEids(list);
    EXPECT_EQ(s.grid->RectTransform()->anchoredPosition.y, 0) << "back to the top";
    EXPECT_EQ(&s.grid->GetUnitEids(), list.get()) << "the very list is kept";
    auto* archer = s.grid->GetUnitIcon(1);
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->UnitID, "ARCHER_R1");
    EXPECT_EQ(archer->Level, 9);

    // Both marker sets must show on the built icons without a refill or a frame, so the icon
    // pointer fetched earlier is still good here.
    s.grid->SetSelectedUnitEids({eids[1]});
    s.grid->SetInactiveUnitEids({eids[0], eids[2]});
    EXPECT_NE(archer->SelectedMark(), nullptr);
    EXPECT_EQ(s.grid->GetUnitIcon(0)->SelectedMark(), nullptr);
    EXPECT_NE(s.grid->GetUnitIcon(0)->InactiveMark(), nullptr);
    EXPECT_EQ(archer->InactiveMark(), nullptr);

    // A levelled unit is rebuilt on the next refill, the others keep their icons.
    auto* knight = s.grid->GetUnitIcon(0);
    // The icon was built at level 9 and its unit is now at 10, which makes it stale. The change
    // alone does not rebuild it in this test: UpdateContent does.
    ContextsExtensions::GetEntityWithId(w.context, eids[1])->ReplaceWorldUnitFollowLevel(10);
    s.grid->UpdateContent();
    EXPECT_EQ(s.grid->GetUnitIcon(0), knight);
    EXPECT_EQ(s.grid->GetUnitIcon(1)->Level, 10);

    // The index of a click is looked up when it happens.
    list->erase(list->begin());
    // Handing over the same pointer again makes the grid refill from the shortened list. The
    // archer, built before at index 1, is now entry 0, and its click must report 0.
    s.grid->SetUnitEids(list);
    s.ClickEntry(0);
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(s.grid->GetUnitIcon(0)->UnitID, "ARCHER_R1");
}

TEST_F(IconGrids, RegionPointsShowOnlyForListedNonZeroEntries) {
    auto s = Make<ValuIconGridWithRegionPoint>();
    s.grid->Init({Item("MC_A", 1), Item("MC_B", 1), Item("MC_C", 1), Item("IT_A", 1)});
    // Points belong to entries by position, not by region: ROYAL appears twice, hidden at index 1
    // with 0 points and shown at index 2 with 2. The fourth icon has no entry at all.
    s.grid->SetRegionPoints({{GameEnums::Region::PORT, 3}, {GameEnums::Region::ROYAL, 0}, {GameEnums::Region::ROYAL, 2}});
    EXPECT_NE(s.grid->GetIcon(0)->RegionPointObj(), nullptr);
    EXPECT_EQ(s.grid->GetIcon(1)->RegionPointObj(), nullptr) << "ROYAL with 0 points is no entry";
    EXPECT_NE(s.grid->GetIcon(2)->RegionPointObj(), nullptr);
    EXPECT_EQ(s.grid->GetIcon(3)->RegionPointObj(), nullptr) << "beyond the list";
}

TEST_F(IconGrids, OneValueRowIsCentredTwoOrMoreRowsArePlain) {
    struct Case {
        int count;
        bool fill;
        float firstX;  // the first slot's centre from the grid's pivot
    };
    // 5 columns of 100 in a 500-wide viewport.
    const Case cases[] = {{2, false, -50}, {5, true, -200}, {7, true, -200}};
    for (const Case& c : cases) {
        // Each case gets a fresh grid. The earlier ones stay on the canvas until TearDown, which
        // is harmless as nothing is clicked here.
        auto s = Make<M1ValuIconGrid>({500, 400});
        std::vector<ValuObj> v;
        // The amounts run from 1 up, so no two entries are equal.
        for (int i = 0; i < c.count; ++i) v.push_back(Gold(i + 1));
        s.grid->Init(v);
        EXPECT_EQ(s.grid->FillEmptyIconSlot, c.fill) << c.count;
        EXPECT_FLOAT_EQ(s.grid->GetIconSlot(0)->GetIconSlotTF()->localPosition().x, c.firstX) << c.count;
    }
}

TEST_F(IconGrids, EnchantCheckMarkClearsOnANegativeIndex) {
    auto s = Make<GearEnchantIconGrid>();
    std::vector<std::pair<std::string, std::int32_t>> clicks;
    s.grid->FuncOnClickIcon = [&](const std::string& id, std::int32_t i) { clicks.push_back({id, i}); };
    s.grid->Init(std::vector<std::string>{"MC_A", "MC_B", "MC_C"});
    s.grid->SetIconCheckMark(1, true);
    EXPECT_NE(s.grid->GetIcon(1)->SelectedMark(), nullptr);
    // A negative index names no icon. It takes the mark off the one checked before, here index 1,
    // and leaves -1 as the checked index.
    s.grid->SetIconCheckMark(-1, false);
    EXPECT_EQ(s.grid->CheckedIndex(), -1);
    EXPECT_EQ(s.grid->GetIcon(1)->SelectedMark(), nullptr);

    // Inactive is set by item id, not by index: MC_C is entry 2.
    s.grid->SetInactiveMCItemID("MC_C");
    EXPECT_NE(s.grid->GetIcon(2)->InactiveMark(), nullptr);
    EXPECT_EQ(s.grid->GetIcon(0)->InactiveMark(), nullptr);
    s.ClickEntry(0);
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::int32_t>>{{"MC_A", 0}}));
}

// Gear-point items as upgrade materials.
class Materials : public IGearUpgradeMaterials {
public:
    // list and selected run in parallel and must have the same length, since both are read with
    // at(), which throws when an index is out of range.
    std::vector<Material> list;
    std::vector<std::int32_t> selected;
    bool maxUpgrade = false, stackFull = false;
    // Counts the calls to UpdateMaterialList, to show when the grid asks for a new list.
    int rebuilt = 0;
    bool HasMaterials() const override { return !list.empty(); }
    void UpdateMaterialList() override { ++rebuilt; }
    void UpdateAutoSelectColdGear() override { std::fill(selected.begin(), selected.end(), 1); }
    std::int32_t MaterialCount() const override { return static_cast<std::int32_t>(list.size()); }
    Material MaterialAt(std::int32_t i) const override { return list.at(static_cast<std::size_t>(i)); }
    std::int32_t SelectedCount(std::int32_t i) const override { return selected.at(static_cast<std::size_t>(i)); }
    void SetSelectedCount(std::int32_t i, std::int32_t c) override { selected.at(static_cast<std::size_t>(i)) = c; }
    bool IsGearMaxUpgrade() const override { return maxUpgrade; }
    // True makes the grid refuse another piece: the third selection case expects the "material
    // full" toast with this flag set.
    bool IsPossibleStackMaterial() const override { return stackFull; }
};

TEST_F(IconGrids, MaterialSelectionRefusesInOrderAndCounts) {
    auto s = Make<ColdGearIconGrid>();
    auto& empty = s.content->AddChild(std::make_unique<Engine::SceneObject>("EmptyText"));
    // The path starts from the grid's object, under which the text was just added.
    s.grid->m_kEmptyTextObject = {"EmptyText", true};
    std::vector<std::string> toasts;
    Override<IconGridHub>([&](IconGridHub& hub) { hub.openToastMessage = [&](const std::string& id) { toasts.push_back(id); }; });
    Materials m;
    int selects = 0, unselects = 0;
    s.grid->Init(&m, [&](WorldEntity*) { ++selects; }, [&](WorldEntity*) { ++unselects; });
    // Init hides the text even though there are no materials yet. Only UpdateGrid decides whether
    // it shows.
    EXPECT_FALSE(empty.activeSelf());
    s.grid->UpdateGrid();
    EXPECT_TRUE(empty.activeSelf()) << "no materials";
    // With no materials the grid stops before asking for the list to be rebuilt.
    EXPECT_EQ(m.rebuilt, 0);

    m.list = {{false, "MC_A", 2, nullptr}, {false, "MC_B", 1, nullptr}};
    // MC_A has 0 of its 2 selected and can take more, while MC_B has its single piece selected
    // already.
    m.selected = {0, 1};
    // What Init was given outlasts CleanUp: UpdateGrid still reads the materials, and the select
    // callback still runs for the accepted click below.
    s.grid->CleanUp();
    s.grid->UpdateGrid();
    EXPECT_FALSE(empty.activeSelf());
    EXPECT_EQ(m.rebuilt, 1);
    ASSERT_EQ(s.grid->GetIconSlots().size(), 2u);

    struct Case {
        std::int32_t index;
        bool maxUpgrade, stackFull;
        std::string toast;  // empty: accepted
    };
    // The flags overlap on purpose to fix the order of the checks: selected count first, then
    // maximum upgrade, then full stack. Each case drops the reason that won before it, until
    // nothing stands in the way.
    const Case cases[] = {
        {1, true, true, "ITEM_SELECT_MAX"},  // all owned already selected wins over the others
        {0, true, true, "GEAR_INFO_UPGRADE_MAX"},
        {0, false, true, "GEAR_INFO_UPGRADE_MATERIAL_FULL"},
        {0, false, false, ""},
    };
    for (const Case& c : cases) {
        toasts.clear();
        m.maxUpgrade = c.maxUpgrade;
        m.stackFull = c.stackFull;
        s.ClickEntry(c.index);  // a click on the icon asks for one more
        EXPECT_EQ(toasts, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast}) << c.index;
    }
    // Only the last of the four clicks was accepted, so index 0 goes from 0 to 1 and index 1 stays
    // at 1.
    EXPECT_EQ(m.selected, (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(dynamic_cast<UI::Icons::ItemIcon*>(s.grid->GetIcon(0))->Index, 0);

    // The icon's decrease button, shown while some are selected, takes one back; at 0 a
    // further click (if the button still shows) changes nothing.
    auto* first = dynamic_cast<UI::Icons::ItemIcon*>(s.grid->GetIcon(0));
    ASSERT_NE(first, nullptr);
    Engine::SceneObject* decrease = first->DecreaseButtonObject.Resolve(*first->gameObject());
    ASSERT_NE(decrease, nullptr);
    ASSERT_TRUE(decrease->activeInHierarchy());
    // The button lies on an icon that itself answers clicks by selecting one more. The count must
    // drop from 1 to 0, so the press may not reach the icon too.
    ASSERT_TRUE(ClickAt(CentreOf(*decrease), *decrease));
    EXPECT_EQ(m.selected[0], 0);
    EXPECT_EQ(unselects, 1);
    // The result is ignored, because the button may be hidden at 0 and then there is nothing to
    // click.
    if (decrease->activeInHierarchy()) ClickAt(CentreOf(*decrease), *decrease);
    EXPECT_EQ(m.selected[0], 0);
    EXPECT_EQ(unselects, 1);
}

// An entry shown by an icon kind that is no inventory icon.
class UnitInfo final : public UI::IconInfos::IconInfo {
public:
    // This name turns up in the text of the exception that the inventory grid throws.
    std::string GetIconType() const override { return "UnitIcon"; }
    const char* ClassName() const override { return "UnitInfo"; }
};

TEST_F(IconGrids, InventoryGridRefusesNonInventoryIconsAndListensUntilDestroyed) {
    auto s = Make<InvenIconGrid>();
    // Taken before Init, so that the entity made for the grid's listener shows as exactly one
    // more.
    const auto entitiesBefore = s.world->context.count();
    s.grid->Init({});
    EXPECT_EQ(s.world->context.count(), entitiesBefore + 1) << "the listener's entity";
    s.grid->RemoveBadge();  // nothing collected: nothing changes
    EXPECT_TRUE(s.grid->BadgeIDs().itemIDs.empty());

    // Caught by hand and not with EXPECT_THROW, so that the message can be compared as well.
    try {
        s.grid->SetIconInfos({std::make_shared<UnitInfo>()});
        ADD_FAILURE() << "no failure";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "IconType UnitIcon is NOT UI.Icons.IIconHaving");
    }
    s.grid->CleanUp();
    // Destroying the content takes the grid with it. The weak handle in made expires, and TearDown
    // then skips this grid. CleanUp comes first, so that the slots are back in the pool.
    s.viewport->DestroyChild(*s.content);
    s.grid = nullptr;
    EXPECT_EQ(s.world->context.count(), entitiesBefore) << "the listener's entity goes with the grid";
}

// Counts the refreshes of the built icons.
class CountingInvenGrid : public InvenIconGrid {
public:
    // Overridden so that a clone keeps this type. The inherited one would give a grid that does
    // not count.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CountingInvenGrid>(*this); }
    int refreshed = 0;
    void UpdateIcon(std::int32_t index) override {
        ++refreshed;
        // The real refresh still runs, so that counting does not change how the grid behaves.
        InvenIconGrid::UpdateIcon(index);
    }
};

TEST_F(IconGrids, EachInventoryCountChangeRefreshesEveryBuiltIcon) {
    auto s = Make<CountingInvenGrid>();
    std::vector<std::shared_ptr<const UI::IconInfos::IconInfo>> infos;
    for (const char* id : {"MC_A", "MC_B"}) {
        WorldEntity* e = s.world->Make();
        e->AddWorldInvenItemID(id);
        e->AddWorldInvenItemCount(4);
        auto info = std::make_shared<UI::IconInfos::InvenIconInfo>();
        // The info is tied to the entity by its id and reads it through the World's facade.
        info->Init(s.world->facade.get(), e->id().Value);
        infos.push_back(info);
    }
    s.grid->Init(infos);
    ASSERT_EQ(s.grid->GetIconSlots().size(), 2u);
    // Lets the late step finish any work left from Init, so that the counter starts from a settled
    // grid.
    s.Frame();
    s.grid->refreshed = 0;
    s.grid->OnInventoryCountChanged();
    EXPECT_EQ(s.grid->refreshed, 2) << "one refresh of each built icon, at once";
    s.grid->OnInventoryCountChanged();
    s.grid->OnInventoryCountChanged();
    // Three changes on two icons make 6 refreshes: calls that follow each other are not merged.
    EXPECT_EQ(s.grid->refreshed, 6);
    s.Frame();
    EXPECT_EQ(s.grid->refreshed, 6) << "nothing waits for the frame";
}

TEST_F(IconGrids, TheIconLibrarysSlotPoolServesAGridAndGivesEachIconBackOnce) {
    auto s = Make<ValuIconGrid>();
    auto& slots = s.canvas->AddChild(std::make_unique<Engine::SceneObject>("IconSlots"));
    auto& pool = slots.AddComponent<UI::IconSlots::IconSlotPool>();
    // The icon library's slot template (no package holds one): a 100 x 100 slot.
    auto slotTemplate = std::make_unique<Engine::SceneObject>("IconSlot");
    slotTemplate->AddComponent<Engine::RectTransform>().sizeDelta = {100, 100};
    slotTemplate->AddComponent<UI::IconSlots::IconSlot>();
    // The asset takes over the template object, so slotTemplate is empty from here on.
    pool.IconSlotPrefab = Meta::PrefabAsset(std::make_shared<Meta::SceneObjectAsset>("IconSlot", std::move(slotTemplate)), "ui/IconSlot");
    auto& port = slots.AddComponent<IconSlotPoolPort>();
    slots.SetActive(false);
    // Replaces the pool set by Make. This must come before Init, while no slot from the old pool
    // is in use.
    s.grid->IconSlotPool = &port;
    s.grid->Init({Item("IT_A", 1), Item("MC_A", 2), Gold(5)});
    ASSERT_EQ(s.grid->GetIconSlots().size(), 3u);
    // The slot and the grid must name the same icon, as both take part in giving it back.
    EXPECT_EQ(s.grid->GetIconSlot(0)->GetIconSlotTF()->GetComponent<UI::IconSlots::IconSlot>()->Icon(), s.grid->GetIcon(0));
    s.grid->CleanUp();
    // The counts are exact, so an icon returned twice or left behind would show: two items and one
    // currency make 2 and 1 parked icons and 3 free slots.
    EXPECT_EQ(pool.FreeCount(), 3u);
    EXPECT_EQ(UI::Icons::IconPool::ParkedCount("ItemIcon"), 2u);
    EXPECT_EQ(UI::Icons::IconPool::ParkedCount("CurrencyIcon"), 1u);
    // The next fill reuses the slots and the icons.
    s.grid->Init({Item("IT_A", 1), Item("MC_A", 2), Gold(5)});
    // The refill has the same entries, so it needs just what was parked and leaves neither a free
    // slot nor a spare item icon.
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(UI::Icons::IconPool::ParkedCount("ItemIcon"), 0u);
}

}  // namespace
