// The grid base: slot counts, the visible range from the content position, refills as the
// content scrolls (dragged over the hub's screens), the parity draw order, slot placement and the
// clean-up rules. The layout rules need no screen and bind nothing: they run on a free-standing
// canvas.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/ui/TemplateTypes.h"
#include "game/base/Log.h"
#include "game/meta/AssetPackage.h"
#include "game/ui/grids/GridTemplates.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/grids/GridFixture.h"
#include "game/ui/UITestSupport.h"

namespace {

using namespace GridTest;
using UI::IconGrids::IconGrid;

TEST(IconGrid, SlotCountFollowsTheViewportPaddingAndSpacing) {
    struct Case {
        float viewW, viewH, spacing;
        std::int32_t left, right, top, bottom;
        IconGrid::FixableDimension fixed;
        int n;
        std::pair<std::int32_t, std::int32_t> expected;
    };
    const Case cases[] = {
        {300, 250, 0, 0, 0, 0, 0, IconGrid::FixableDimension::Width, 7, {3, 3}},
        // (10 + 330 - 20) / 110 = 2.9: two columns; 5 entries in 3 rows.
        {330, 250, 10, 10, 10, 0, 0, IconGrid::FixableDimension::Width, 5, {2, 3}},
        // (10 + 340 - 20) / 110 = 3 exactly.
        {340, 250, 10, 10, 10, 0, 0, IconGrid::FixableDimension::Width, 6, {3, 2}},
        {300, 250, 0, 0, 0, 0, 0, IconGrid::FixableDimension::Height, 7, {4, 2}},
        {300, 250, 0, 0, 0, 30, 30, IconGrid::FixableDimension::Height, 7, {7, 1}},
        // No room for one slot: one column all the same.
        {50, 250, 0, 0, 0, 0, 0, IconGrid::FixableDimension::Width, 3, {1, 3}},
        {300, 250, 0, 0, 0, 0, 0, IconGrid::FixableDimension::Width, 0, {3, 0}},
    };
    for (const Case& c : cases) {
        GridScene<> scene({c.viewW, c.viewH});
        scene.grid->Spacing = {c.spacing, c.spacing};
        scene.grid->Padding = {c.left, c.right, c.top, c.bottom};
        scene.grid->_fixedDimension = c.fixed;
        scene.grid->values = Range(c.n);
        EXPECT_EQ(scene.grid->GetIconSlotCount(), c.expected) << c.viewW << " " << c.n;
    }
}

TEST(IconGrid, BuildsTheVisibleRowsAndDrawsThemByParity) {
    GridScene<> scene({300, 300});
    scene.Fill(Range(7));
    EXPECT_EQ(scene.grid->BuiltIndexes(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    // Even row and even column, odd row and even column, even row odd column, odd odd.
    EXPECT_EQ(scene.grid->SiblingOrder(), (std::vector<int>{0, 2, 6, 3, 5, 1, 4}));
    // Content size: 3 columns by 3 rows, anchored at the viewport's top centre.
    auto* rt = scene.grid->RectTransform();
    EXPECT_EQ(rt->size(), (Engine::Vector2{300, 300}));
    EXPECT_EQ(rt->pivot, (Engine::Vector2{0.5f, 1.0f}));
}

// The grid on a canvas over the interface hub's screens, dragged through the hub's event system.
class IconGridOnHub : public UITest::HubFixture {};

TEST_F(IconGridOnHub, ScrollingByOneRowSwapsTheTopRowForTheNextAndBack) {
    GridScene<> scene({300, 250}, {100, 100}, uiMainRoot);
    scene.Fill(Range(30));
    Frame();
    // 250 pixels show rows 0 to 2 (the third partly).
    EXPECT_EQ(scene.grid->BuiltIndexes(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const std::size_t made = scene.pool->CreatedCount();

    // Drag the content up by one row in one move (the grid refills once, at the end).
    Drag({640, 300}, {640, 400}, 1);
    Frame();
    EXPECT_EQ(scene.grid->BuiltIndexes(), (std::vector<std::int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(scene.pool->CreatedCount(), made) << "the top row's slots are reused";

    Drag({640, 400}, {640, 300}, 1);
    Frame();
    EXPECT_EQ(scene.grid->BuiltIndexes(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(scene.pool->CreatedCount(), made);

    // A content pulled below the viewport's top counts from row 0.
    scene.grid->RectTransform()->anchoredPosition.y = -60;
    Frame();
    EXPECT_EQ(scene.grid->BuiltIndexes().front(), 0);
    EXPECT_EQ(scene.grid->BuiltIndexes().back(), 5);

    // An unchanged content position refills nothing.
    const auto refills = scene.grid->RefillCount();
    Frame();
    EXPECT_EQ(scene.grid->RefillCount(), refills);

    // Dragged a row at a time down to the last row and back up to the first: the far entries
    // are built where the press lands, from the same slots (at most four rows show at once).
    scene.grid->RectTransform()->anchoredPosition.y = 0;
    Frame();
    EXPECT_TRUE(ClickGridIcon(*scene.grid, 28));
    EXPECT_EQ(scene.grid->BuiltIndexes().back(), 29);
    EXPECT_TRUE(ClickGridIcon(*scene.grid, 1));
    EXPECT_EQ(scene.grid->BuiltIndexes().front(), 0);
    EXPECT_LE(scene.pool->CreatedCount(), 12u);
    EXPECT_EQ(scene.pool->FreeCount() + scene.grid->BuiltIndexes().size(), scene.pool->CreatedCount()) << "every slot is built or free";
}

TEST(IconGrid, HeightFixedGridsBuildTheVisibleColumns) {
    GridScene<> scene({250, 200});
    scene.grid->_fixedDimension = IconGrid::FixableDimension::Height;
    scene.grid->Padding = {10, 0, 20, 0};
    scene.Fill(Range(12));
    // (200 - 20) / 100: one row; the viewport shows columns 0 to 2.
    EXPECT_EQ(scene.grid->GetIconSlotCount(), (std::pair<std::int32_t, std::int32_t>{12, 1}));
    EXPECT_EQ(scene.grid->BuiltIndexes(), (std::vector<std::int32_t>{0, 1, 2}));
    // The content: left middle pivot; slot 1 one column right of the left margin, its top the
    // top margin below the rect's top.
    const Engine::Vector2 p = scene.grid->GetIconSlotLocalPosition(1);
    const Engine::Vector2 size = scene.grid->RectTransform()->size();
    EXPECT_FLOAT_EQ(p.x, 110);
    EXPECT_FLOAT_EQ(p.y, size.y / 2 - 20);

    scene.grid->RectTransform()->anchoredPosition.x = -260;
    scene.Frame();
    // Columns 2.6 to 5.1 of the content are in view.
    EXPECT_EQ(scene.grid->BuiltIndexes(), (std::vector<std::int32_t>{2, 3, 4, 5}));
}

TEST(IconGrid, StaleIconsAreRebuiltAndValidOnesKept) {
    GridScene<> scene({300, 300});
    scene.Fill({10, 11, 12, 13});
    Engine::SceneObject* kept = scene.grid->GetIconObject(0);
    // Held weakly: a new icon may be made at the freed one's address.
    const std::weak_ptr<Engine::SceneObject> stale = scene.grid->GetIconObject(2)->Weak();
    scene.grid->updates.clear();
    scene.grid->values[2] = 99;
    scene.grid->UpdateContent();
    EXPECT_EQ(scene.grid->GetIconObject(0), kept);
    EXPECT_TRUE(stale.expired()) << "the stale icon goes";
    EXPECT_NE(scene.grid->GetIconObject(2), nullptr);
    EXPECT_EQ(scene.grid->ValueAt(2), 99);
    EXPECT_EQ(scene.grid->updates, (std::vector<int>{2})) << "only the new icon is refreshed";

    // No entries: every slot goes back.
    scene.Fill({});
    EXPECT_TRUE(scene.grid->BuiltIndexes().empty());
    EXPECT_EQ(scene.pool->FreeCount(), scene.pool->CreatedCount());
}

TEST(IconGrid, SlotsArePlacedOnTheGridWithTheLastRowCentredWhenAsked) {
    // 3 columns of 100 with 10 spacing: content 320 wide, 5 entries, the last row has 2.
    struct Case {
        bool fill;
        std::int32_t index;
        float x, y;  // slot pivot (centre) in the grid's own space
    };
    const Case cases[] = {
        {true, 0, -110, -50},  {true, 3, -110, -160}, {true, 4, 0, -160},
        // Centred: two slots and one gap (210) in 320.
        {false, 3, -55, -160}, {false, 4, 55, -160},
        // Full rows stay in place.
        {false, 1, 0, -50},
    };
    for (const Case& c : cases) {
        GridScene<> scene({320, 400});
        scene.grid->Spacing = {10, 10};
        scene.grid->FillEmptyIconSlot = c.fill;
        scene.Fill(Range(5));
        Engine::SceneObject* slot = scene.grid->GetIconSlot(c.index)->GetIconSlotTF();
        EXPECT_FLOAT_EQ(slot->localPosition().x, c.x) << c.fill << " " << c.index;
        EXPECT_FLOAT_EQ(slot->localPosition().y, c.y) << c.fill << " " << c.index;
        // On screen the slot's centre is there too (the viewport's top at 360 + 200).
        const Engine::Vector2 at = UI::Place::PivotPoint(*slot);
        const Engine::Vector2 gridTop = UI::Place::PivotPoint(*scene.content);
        EXPECT_FLOAT_EQ(at.x - gridTop.x, c.x);
        EXPECT_FLOAT_EQ(at.y - gridTop.y, c.y);
    }
}

TEST(IconGrid, HoldFlagReachesEveryBuiltIcon) {
    struct HoldGrid : NumberGrid {
        std::vector<std::pair<std::string, bool>> applied;
        std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HoldGrid>(*this); }
        void ApplyHoldEventTrigger(Engine::SceneObject& icon, bool on) override { applied.push_back({icon.name(), on}); }
    };
    GridScene<HoldGrid> scene({300, 100});
    scene.Fill(Range(5));
    scene.grid->SetActiveHoldEventTrigger(true);
    EXPECT_TRUE(scene.grid->IsIconHoldEventTriggerEnabled());
    EXPECT_EQ(scene.grid->applied.size(), 3u);
}

TEST(IconGrid, DestroyingWithoutCleanUpIsReported) {
    std::vector<std::string> errors;
    ZR::Log::BindError([&](std::string_view m) { errors.emplace_back(m); });
    {
        GridScene<> scene;
        scene.Fill(Range(3));
        scene.grid->CleanUp();
        EXPECT_TRUE(scene.grid->BuiltIndexes().empty());
        EXPECT_EQ(scene.pool->FreeCount(), 3u);
    }
    EXPECT_TRUE(errors.empty());
    {
        GridScene<> scene;
        scene.Fill(Range(3));
        auto* grid = scene.grid;
        scene.grid = nullptr;  // skip the fixture's clean-up
        (void)grid;
    }
    ZR::Log::BindError({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Content (in Canvas/ScrollView/Content): CleanUp() not called before destroyed. (Icons not returned to pool.)");
}

// A value grid authored in a template: its fields, its viewport and the slot pool with its
// slot template all come from the data.
TEST(IconGrid, AGridAuthoredInATemplateFindsItsViewportAndSlotPool) {
    UI::RegisterTemplateTypes();
    const auto json = nlohmann::json::parse(R"({
      "name": "Rewards", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}],
      "children": [
        {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"},
           {"type": "UI.IconGrids.ValuIconGrid", "Viewport": "..", "IconSlotPoolObject": "../../SlotPool",
            "Padding": [0, 0, 0, 0], "IconSlotSize": [90, 90], "Spacing": [10, 10], "FillEmptyIconSlot": false}]}]},
        {"name": "SlotPool", "components": [{"type": "UI.IconGrids.GridIconSlotPool", "IconSlotPrefab": "Slot"}],
         "children": [{"name": "Slot", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [90, 90]},
                                                                       {"type": "UI.IconGrids.GridIconSlot"}]}]}]})");
    auto root = Meta::SceneObjectFromJson(json);
    ASSERT_NE(root, nullptr);
    auto* grid = root->Find("Viewport/Content")->GetComponent<UI::IconGrids::ValuIconGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->IconSlotSize, (Engine::Vector2{90, 90}));
    EXPECT_FALSE(grid->FillEmptyIconSlot);
    EXPECT_EQ(grid->GetViewportSize(), (Engine::Vector2{300, 200}));
    EXPECT_EQ(grid->GetIconSlotCount().first, 3);
    auto* pool = dynamic_cast<UI::IconGrids::GridIconSlotPool*>(grid->SlotPool());
    ASSERT_NE(pool, nullptr);
    UI::IconGrids::IIconGridSlot* slot = pool->Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetIconSlotRT()->sizeDelta, (Engine::Vector2{90, 90}));
    pool->Return(slot);
    grid->CleanUp();
}

}  // namespace
