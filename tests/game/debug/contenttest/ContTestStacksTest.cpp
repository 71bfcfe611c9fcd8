// The console's armory, depot and slot-limit windows over the fixture account, their calls
// answered by the local game server: a row per stack held, kept at a count of 0 after a sale
// until the next rebuild; a relic put on display into an empty or a taken place; the selection
// bounds; a slot limit expanded step by step, refused at its last step, and taken to its last
// step by the cheat.
#include "game/debug/contenttest/ConsoleServerRig.h"

#include <string>
#include <vector>

#include "contexts/WorldMatcher.h"
#include "game/debug/contenttest/ContTestStacks.h"
#include "game/world/WorldFacade.h"

namespace ContTestStacksTest {
namespace {

using namespace Debug::ContTest;

class ContTestStacks : public ContTestRig::ConsoleServerRig {};

template <class Row>
std::vector<std::string> Keys(Engine::SceneObject& rows, const std::string& (Row::*key)() const) {
    std::vector<std::string> ids;
    for (const auto& c : rows.children())
        if (auto* r = c->GetComponent<Row>()) ids.push_back((r->*key)());
    return ids;
}

TEST_F(ContTestStacks, TheArmoryListsTheHeldStacksInTheGroupsOrder) {
    // An emptied stack gets no row when the window opens.
    rig.f().GetColdGearEntity("GEAR_TNK_GC_HELM_2#U0")->ReplaceWorldArmoryColdGearCount(0);
    auto* armory = OpenWindow<ContTestInvenArmory>(ContTestInvenArmory::kPath);
    ASSERT_NE(armory, nullptr);
    Engine::SceneObject& rows = *armory->gameObject()->Find("Window/ColdGearRowsList/Viewport/ColdGearRows");
    std::vector<std::string> expected;
    for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities())
        if (e->worldArmoryColdGearCount().Value > 0) expected.push_back(e->worldArmoryColdGearID().Value);
    EXPECT_EQ(Keys(rows, &ContTestInvenArmoryColdGear::ColdGearID), expected);
    Engine::SceneObject* shield = nullptr;
    for (const auto& c : rows.children())
        if (c->GetComponent<ContTestInvenArmoryColdGear>()->ColdGearID() == "GEAR_TNK_GB_SHIELD_3#U1") shield = c.get();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(Label(*shield, "Upgrade"), "+1");
    EXPECT_EQ(Label(*shield, "CountText"), "(1)");
    EXPECT_EQ(Label(*shield, "GearName").rfind("GEAR_TNK_GB_SHIELD_3#U1 - ", 0), 0u);
    EXPECT_FALSE(shield->Find("EnchantEffID")->activeSelf());
    EXPECT_EQ(shield->Find("IconBase")->childCount(), 1u) << "the stack's icon from the pool";
    // The selection is raised by the icon's click up to the count, never beyond.
    auto* row = shield->GetComponent<ContTestInvenArmoryColdGear>();
    row->OnColdGearIncClicked();
    row->OnColdGearIncClicked();
    EXPECT_EQ(row->Selection(), 1);
    row->OnColdGearDecClicked();
    row->OnColdGearDecClicked();
    EXPECT_EQ(row->Selection(), 0);
}

TEST(ContTestStackRules, SelectionStaysWithinTheCount) {
    struct Case {
        int selection, count;
        bool raise;
        int expected;
    };
    const Case cases[] = {{0, 2, true, 1}, {2, 2, true, 2}, {1, 2, false, 0}, {0, 2, false, 0}, {0, 0, true, 0}};
    for (const Case& c : cases) EXPECT_EQ(StepSelection(c.selection, c.count, c.raise), c.expected);
}

TEST_F(ContTestStacks, TheDepotDisplaysAndSellsItsStacks) {
    auto* depot = OpenWindow<ContTestInvenDepot>(ContTestInvenDepot::kPath);
    ASSERT_NE(depot, nullptr);
    Engine::SceneObject& rows = *depot->gameObject()->Find("Window/ColdRelicRowsList/Viewport/ColdRelicRows");
    ASSERT_EQ(Keys(rows, &ContTestInvenDepotColdRelic::ColdRelicID),
              (std::vector<std::string>{"CR#RLC_1002", "CR#RLC_1003"}));
    Engine::SceneObject& b = *rows.child(0);
    Engine::SceneObject& c = *rows.child(1);
    EXPECT_EQ(Label(c, "CountText"), "(5)");

    // Into an empty place of the gallery, then into the place it took.
    Press(c.Find("DisplayButton"));
    EXPECT_EQ(Last().cmd, "gallery/displayRelicV2");
    EXPECT_EQ(Last().request.at("crID"), "CR#RLC_1003");
    EXPECT_EQ(ToastText().rfind("New: ", 0), 0u) << ToastText();
    EXPECT_EQ(Label(c, "CountText"), "(4)");
    Press(c.Find("DisplayButton"));
    EXPECT_EQ(ToastText().rfind("Replaced: ", 0), 0u) << ToastText();
    EXPECT_TRUE(ToastText().ends_with(" (RLC_1003)")) << ToastText();

    // A sale takes the whole stack at once; its row stays, at 0 and with both buttons off.
    Press(b.Find("SellButton"));
    EXPECT_EQ(Last().cmd, "gallery/sellRelicV2");
    EXPECT_EQ(Last().request.at("crIDCounts").at(0).at("count"), 1);
    EXPECT_EQ(ToastText(), "판매 완료: CR#RLC_1002 / 1");
    ASSERT_EQ(rows.child(0), &b);
    EXPECT_EQ(Label(b, "CountText"), "(0)");
    EXPECT_FALSE(b.Find("SellButton")->GetComponent<UI::AnimationButton>()->Interactable());
    EXPECT_FALSE(b.Find("DisplayButton")->GetComponent<UI::AnimationButton>()->Interactable());
}

TEST_F(ContTestStacks, SlotLimitsExpandUpToTheirLastStepAndTheCheatTakesThemThere) {
    auto* window = OpenWindow<ContTestInvenSlotLimit>(ContTestInvenSlotLimit::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->gameObject()->Find("Window/ExpandRowsList/Viewport/ExpandRows");
    ASSERT_EQ(rows.childCount(), 1u);
    Engine::SceneObject& row = *rows.child(0);
    const auto units = rig.w().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities().size();
    EXPECT_EQ(Label(row, "SlotLimitID"), "SLOT_UNIT");
    EXPECT_EQ(Label(row, "ExpandState"), "Expand 2 / 3");
    EXPECT_EQ(Label(row, "SlotCount"), "Slot " + std::to_string(units) + " / 70");

    // The third step costs 300 diamonds (the price of count n + 1): refused with 100 held.
    rig.f().PreSpendCurrency(CrnType::diamond, 200);
    Press(row.Find("ExpandButton"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ToastText(),
              "not enough cost " + ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::diamond, 300)->ToString());
    rig.f().PreAddCurrency(CrnType::diamond, 200);
    Press(row.Find("ExpandButton"));
    EXPECT_EQ(Last().cmd, "hero/expandSlotLimit");
    EXPECT_EQ(ToastText(), "확장 완료: 확장 수 = 3");
    EXPECT_EQ(Label(row, "ExpandState"), "Expand 3 / 3");
    EXPECT_EQ(Label(row, "SlotCount"), "Slot " + std::to_string(units) + " / 80");
    EXPECT_FALSE(hub->IsLoadingWindowOpened("HeroExpandSlotLimit"));
    // At the last step an expansion is refused; the cheat still goes to the server.
    Press(row.Find("ExpandButton"));
    EXPECT_EQ(ToastText(), "Reached max 3/3");
    EXPECT_EQ(sent.size(), 1u);
    Press(row.Find("MaxCheatButton"));
    EXPECT_EQ(Last().cmd, "hero/cheat_maxSlotLimit");
    EXPECT_EQ(ToastText(), "치트 완료: 확장 수 = 3");
    EXPECT_FALSE(hub->IsLoadingWindowOpened("CheatMaxSlotLimit"));
}

}  // namespace
}  // namespace ContTestStacksTest
