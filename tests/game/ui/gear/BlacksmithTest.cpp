// The blacksmith's gear card grid, its picker and its decomposition result popup, pushed on the
// hub over the World of the fixture login (the knight u-0001 wears the sword g-0001; the other
// gears are unworn), with gears the tests add. Driven by clicks at the controls' centres and by
// moving the grid's content as the scroll view does; the family sends no server call.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/gear/Blacksmith.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/world/WorldInstService.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::Gear::GearCardSlot;
using UI::Gear::GearCardSlotGrid;
using UI::Gear::GearGridColumns;
using UI::Gear::GearGridVisible;
using UI::Gear::GearPicker;

TEST(GearCardGridLayout, ColumnsAndVisibleCellsFollowTheViewport) {
    // 120 wide cells with 12 between them and 10 of margin either side.
    const UI::Gear::GridPadding pad{10, 10, 0, 0};
    EXPECT_EQ(GearGridColumns(536, pad, 120, 12), 4) << "four cells, three gaps and the margins";
    EXPECT_EQ(GearGridColumns(535, pad, 120, 12), 3) << "one unit short of the fourth cell";
    EXPECT_EQ(GearGridColumns(100, pad, 120, 12), 0);
    EXPECT_EQ(GearGridColumns(500, pad, 0, 0), 0) << "no cell size, no column";

    struct Case {
        const char* name;
        std::int32_t columns;
        float top, bottom;
        std::int32_t count, first, last;
    };
    // Rows 172 high (160 and a gap of 12); the viewport's top and bottom in the grid's space.
    const Case cases[] = {
        {"rows 3 to 5 of 30", 4, -516, -1032, 30, 12, 23},
        {"a row further", 4, -688, -1204, 30, 16, 27},
        {"the last row holds only what exists", 4, -1204, -1720, 30, 28, 29},
        {"a viewport above the grid's top", 4, 100, -172, 30, 0, 3},
        {"no column shows nothing", 0, 0, -516, 30, 0, -1},
        {"no gear shows nothing", 4, 0, -516, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UI::Gear::GearGridRange r = GearGridVisible(c.columns, c.top, c.bottom, 160, 12, c.count);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

class Blacksmith : public BattleScreenTest::ScreenFixture {
protected:
    std::vector<std::string> toasts, loading, sounds;

    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::Gear::GearEnv>([this](UI::Gear::GearEnv& g) {
            g.contexts = &rig.contexts;
            g.world = rig.facade.get();
            g.unitHelper = rig.helper.get();
            g.playSound = [this](const std::string& id) { sounds.push_back(id); };
            g.toast = [this](const std::string& id) { toasts.push_back(id); };
            g.pushModal = [this](const std::string& path) { return hub->PushModal(path); };
            g.makeUI = [this](const std::string& path, Engine::SceneObject& parent) -> Engine::SceneObject* {
                auto prefab = assets->LoadAssetPrefabUI(path);
                return prefab && prefab->prefab() ? &prefab->CreateInst(parent, false) : nullptr;
            };
            g.openLoading = [this](const std::string& id) { loading.push_back("open " + id); };
            g.closeLoading = [this](const std::string& id) { loading.push_back("close " + id); };
            g.unscaledDeltaTime = [this] { return clock.UnscaledDeltaTime(); };
            g.text = [](const std::string& id) { return id == "BLACKSMITH_DECOMPOSE_SELECTED" ? std::string("{0} selected") : id; };
        });
    }
    void Tick() {
        Frame();
        rig.Frame();
    }
    WorldEntity& AddGear(const std::string& guid, const std::string& typeID = "GEAR_TNK_GB_SHIELD_2") {
        ZR::Res::Gear g;
        g.typeID = typeID;
        g.guid = guid;
        return *rig.facade->WI().CreateWorldInstGear(g, true);
    }
    WorldEntity* GearByGuid(const std::string& guid) { return ContextsExtensions::GetEntityWithWorldGearGuid(rig.w(), guid); }
    WorldEntity& Knight() { return *ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), "u-0001"); }
    // The picker pushed on the hub for a part of the knight.
    GearPicker* OpenPicker(GameEnums::GearPart part) {
        auto* picker =
            hub->PushModal(GearPicker::kTemplate) != nullptr ? dynamic_cast<GearPicker*>(hub->TopModal()) : nullptr;
        if (picker == nullptr) return nullptr;
        picker->Init(Knight(), part);
        AdvanceUnscaled(0.5f);
        Tick();
        return picker;
    }
    static bool Shown(GearCardSlot& slot, const char* part) { return slot.gameObject()->Find(part)->activeSelf(); }
};

TEST_F(Blacksmith, ScrollingARowKeepsTheSlotsStillInSightAndReusesTheReleasedOnes) {
    std::vector<std::int32_t> eids;
    for (int i = 0; i < 30; ++i) eids.push_back(AddGear("t-" + std::to_string(i)).id().Value);
    GearPicker* picker = OpenPicker(GameEnums::GearPart::GB);
    ASSERT_NE(picker, nullptr);
    GearCardSlotGrid& grid = *picker->Grid();
    // Four columns and three rows in sight: the viewport fills the inventory's rect.
    grid.Padding = {};
    grid.CellSize = {120, 160};
    grid.Spacing = {12, 12};
    picker->gameObject()->Find("Box/Inventory")->GetComponent<Engine::RectTransform>()->sizeDelta = {4 * 132, 3 * 172};
    grid.SetAllGearEid(eids);
    grid.SetAllSelectedGearEid({eids[13], eids[2]});
    // Rows 3 to 5 (counted from 0).
    grid.gameObject()->SetLocalPosition({0, 3 * 172, 0});
    Tick();
    auto cells = [&grid] {
        std::vector<std::int32_t> out;
        for (const auto& [cell, slot] : grid.GetCells()) out.push_back(cell);
        return out;
    };
    auto range = [](int a, int b) {
        std::vector<std::int32_t> out;
        for (int i = a; i <= b; ++i) out.push_back(i);
        return out;
    };
    ASSERT_EQ(cells(), range(12, 23));
    EXPECT_TRUE(Shown(*grid.GetCells().at(13), "SelectMarkPanel")) << "the selected gear in sight carries the mark";
    EXPECT_FALSE(Shown(*grid.GetCells().at(12), "SelectMarkPanel"));
    const auto before = grid.GetCells();
    // The first layout (the template's wider viewport) left slots and cards idle.
    const std::size_t idleSlots = grid.PooledSlots(), idleCards = grid.PooledCards();
    std::set<GearCardSlot*> leaving;
    for (int i = 12; i <= 15; ++i) leaving.insert(before.at(i));

    grid.gameObject()->SetLocalPosition({0, 4 * 172, 0});
    Tick();
    ASSERT_EQ(cells(), range(16, 27));
    for (int i = 16; i <= 23; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.GetCells().at(i), before.at(i)) << "a slot still in sight stays";
        EXPECT_EQ(grid.GetCells().at(i)->GetGearCard()->GetGearEid(), eids[static_cast<std::size_t>(i)]);
    }
    std::set<GearCardSlot*> arriving;
    for (int i = 24; i <= 27; ++i) {
        arriving.insert(grid.GetCells().at(i));
        EXPECT_EQ(grid.GetCells().at(i)->GetGearCard()->GetGearEid(), eids[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(arriving, leaving) << "the released slots come back from the pool";
    EXPECT_EQ(grid.PooledSlots(), idleSlots);
    EXPECT_EQ(grid.PooledCards(), idleCards);
    // Slot 16's place: the second row in sight, first column, from the content's top middle.
    const Engine::Vector3 p = grid.GetCells().at(16)->gameObject()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 60 - 0.5f * 4 * 132 + 6);
    EXPECT_FLOAT_EQ(p.y, -(4 * 172) - 80);
    EXPECT_FALSE(Shown(*grid.GetCells().at(20), "SelectMarkPanel"));

    // A gear's new-added mark cleared hides its slot's new-tag at once.
    WorldEntity& shown = *ContextsExtensions::GetEntityWithId(rig.w(), eids[20]);
    shown.ReplaceWorldConfNewAdded(true);
    Tick();
    EXPECT_TRUE(Shown(*grid.GetCells().at(20), "NewTag"));
    shown.ReplaceWorldConfNewAdded(false);
    Tick();
    EXPECT_FALSE(Shown(*grid.GetCells().at(20), "NewTag"));

    // Hidden, the content goes back to its top; shown again, it lays out the first rows.
    grid.gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(grid.gameObject()->localPosition().y, 0);
    grid.gameObject()->SetActive(true);
    Tick();
    EXPECT_FLOAT_EQ(grid.gameObject()->localPosition().y, 0);
    EXPECT_EQ(cells(), range(0, 11));
}

// The result popup shows what its Init gives it, by part, and its OK button closes it; no call.
TEST_F(Blacksmith, TheDecompositionResultShowsThePiecesItIsGivenAndClosesOnOK) {
    ASSERT_NE(hub->PushModal(UI::Gear::GearDecompositionResult::kTemplate), nullptr);
    auto* result = dynamic_cast<UI::Gear::GearDecompositionResult*>(hub->TopModal());
    ASSERT_NE(result, nullptr);
    result->Init({{GameEnums::GearPart::GA, 0}, {GameEnums::GearPart::GB, 2}, {GameEnums::GearPart::GC, 1}});
    AdvanceUnscaled(0.5f);
    auto count = [result](const char* part) {
        return result->gameObject()->Find(std::string("Box/") + part + "/CountText")->GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(count("GA"), "0");
    EXPECT_EQ(count("GB"), "2");
    EXPECT_EQ(count("GC"), "1");
    ASSERT_TRUE(Click(*result->gameObject()->Find("Box/OKButton")));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Blacksmith, ThePickerListsTheSpareGearThatFitsAPartOfTheUnitHighestGradeFirst) {
    WorldEntity& low = AddGear("p-low", "GEAR_TNK_GB_SHIELD_2");
    WorldEntity& high = AddGear("p-high", "GEAR_TNK_GB_SHIELD_3");
    WorldEntity& bow = AddGear("p-bow", "GEAR_FLEX_GB_BOW_2");      // another specialty
    WorldEntity& helm = AddGear("p-helm", "GEAR_TNK_GC_HELM_4");    // another part
    GearPicker* picker = OpenPicker(GameEnums::GearPart::GB);
    ASSERT_NE(picker, nullptr);
    const std::vector<std::int32_t>& listed = picker->Grid()->AllGearEid();
    auto has = [&listed](const WorldEntity& e) { return std::find(listed.begin(), listed.end(), e.id().Value) != listed.end(); };
    EXPECT_TRUE(has(low));
    EXPECT_TRUE(has(high));
    EXPECT_FALSE(has(bow));
    EXPECT_FALSE(has(helm));
    // Every listed gear: the part, no wearer, the unit's specialty; the grade falls, then the id rises.
    const GameData::JsonObject::Gear* previous = nullptr;
    for (std::int32_t eid : listed) {
        WorldEntity* e = ContextsExtensions::GetEntityWithId(rig.w(), eid);
        const auto* gear = UI::Gear::GearOf(e);
        ASSERT_NE(gear, nullptr);
        EXPECT_EQ(gear->part, "GB");
        EXPECT_EQ(gear->specialty, "TNK");
        EXPECT_TRUE(!e->hasWorldGearUnitGuid() || e->worldGearUnitGuid().Value.empty());
        if (previous != nullptr) {
            EXPECT_TRUE(previous->grade > gear->grade || (previous->grade == gear->grade && previous->id <= gear->id));
        }
        previous = gear;
    }
    EXPECT_FALSE(picker->gameObject()->Find("Box/EmptyText")->activeSelf());
    // The worn sword is not offered for its own part.
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
    picker = OpenPicker(GameEnums::GearPart::GA);
    ASSERT_NE(picker, nullptr);
    const std::vector<std::int32_t>& swords = picker->Grid()->AllGearEid();
    EXPECT_EQ(std::find(swords.begin(), swords.end(), GearByGuid("g-0001")->id().Value), swords.end());
    ASSERT_TRUE(Click(*picker->gameObject()->Find("Box/CancelButton")));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
