// The hall's reset tab over the fixture login: the choice (a level-1 hero refused, a locked grown
// hero after the unlock popup), the cost the reset sends (the second when it can be paid, else
// the first, else the not-enough toast and nothing sent), and the reset itself against the rig's
// server: the confirmation's resources, the worn gear gone once the reset is accepted, the changes
// held until the animation ends (a press on it ends it), the returned resources before the gear,
// the new level, the list built again; a refused reply plays nothing, keeps the worn gear and
// leaves the choice.
#include <gtest/gtest.h>

#include "contexts/WorldMatcher.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/HallRig.h"
#include "game/ui/hall/ResetTab.h"

namespace {

using UI::HallComponent::ResetTabPanel;

class ResetTab : public HallTest::HallFixture {
protected:
    ResetTabPanel& Open() { return OpenTab<ResetTabPanel>("Reset"); }
    void Diamonds(std::int64_t n) { rig.f().SetCrnBase(CrnType::diamond, n, 0, 0); }
    bool HasGear(const std::string& guid) {
        for (WorldEntity* e : rig.w().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities())
            if (e->worldGearGuid().Value == guid && !e->isWorldDestroyed()) return true;
        return false;
    }
};

TEST_F(ResetTab, TheChoiceTakesGrownHeroesAndALockedOneAfterTheUnlockPopup) {
    Unit("u-d02").ReplaceWorldConfLocked(true);
    ResetTabPanel& tab = Open();
    EXPECT_TRUE(Shown(tab, "SelectTargetUnitMessagePanel"));
    EXPECT_FALSE(Shown(tab, "ResetPanel"));
    // Grown heroes lead the list; level-1 heroes are inactive and refused.
    const std::vector<std::int32_t> listed = tab.ListedUnitEids();
    ASSERT_FALSE(listed.empty());
    EXPECT_GT(Unit(GuidOf(listed.front())).worldUnitBodyLevel().Value, 1);
    Region(tab, 1);
    Tap(tab, "u-d01");
    EXPECT_EQ(toasts, std::vector<std::string>{"TOASTMSG_UNIT_CAN_NOT_RESET"});
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);

    Tap(tab, "u-d02");
    EXPECT_EQ(tab.GetTargetUnitEid(), -1) << "not before the answer";
    PressOK();
    EXPECT_EQ(GuidOf(tab.GetTargetUnitEid()), "u-d02");
    EXPECT_FALSE(Unit("u-d02").worldConfLocked().Value);
    EXPECT_TRUE(Shown(tab, "ResetPanel"));
    // No ticket held: the button is dark (a press still goes on, by the first cost).
    auto* button = tab.ResetButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*tab.gameObject());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->State(), UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    // The party's hero may be chosen; a tap on the chosen one clears the choice.
    Tap(tab, "u-0001");
    EXPECT_EQ(GuidOf(tab.GetTargetUnitEid()), "u-0001");
    Tap(tab, "u-0001");
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);
}

TEST_F(ResetTab, TheResetCostChoice) {
    // The first cost is 50 diamonds, the second 100.
    struct Case {
        std::int64_t diamonds;
        int costNo;  // 0: nothing sent
    };
    const Case cases[] = {{100, 2}, {99, 1}, {50, 1}, {49, 0}};
    EXPECT_EQ(ResetTabPanel::ChooseCostNo(true), 2);
    EXPECT_EQ(ResetTabPanel::ChooseCostNo(false), 1);
    for (const Case& c : cases) {
        Diamonds(c.diamonds);
        ResetTabPanel& tab = Open();
        Region(tab, 1);
        Tap(tab, "u-d02");
        const std::size_t before = Sent().size();
        PressPart(tab, "ResetPanel/ResetButton");
        auto* confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
        if (c.costNo == 0) {
            EXPECT_EQ(confirm, nullptr) << c.diamonds;
        } else {
            ASSERT_NE(confirm, nullptr) << c.diamonds;
            PressPart(*confirm, "Box/ResetButton");
            ASSERT_EQ(Sent().size(), before + 1) << c.diamonds;
            EXPECT_EQ(Sent().back(), "unit/resetUnit");
            EXPECT_EQ(SentCall(before).request.at("costNo"), c.costNo) << c.diamonds;
            EXPECT_EQ(SentCall(before).request.at("unitGuid"), "u-d02");
            Answer("{}", "NOT_ENOUGH_CRN");
            rig.Frame();
            Frame();
        }
        hub->ForceCloseAllMenusAndModals();
        Frame();
    }
}

TEST_F(ResetTab, AResetHoldsTheChangesUntilTheAnimationEndsAndListsTheGearLast) {
    Diamonds(1000);
    ResetTabPanel& tab = Open();
    Region(tab, 1);
    Tap(tab, "u-0001");
    ASSERT_TRUE(HasGear("g-0001"));
    PressPart(tab, "ResetPanel/ResetButton");
    auto* confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    auto* grid = confirm->m_kValuIconGrid.ResolveComponent<UI::IconGrids::ValuIconGrid>(*confirm->gameObject());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetTotalIconCount(), static_cast<std::int32_t>(rig.f().GetUnitsResetRes({Unit("u-0001").id().Value}).size()));
    EXPECT_GT(grid->GetTotalIconCount(), 0);
    PressPart(*confirm, "Box/ResetButton");
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/resetUnit"});
    EXPECT_TRUE(HasGear("g-0001")) << "the worn gear stays until the reset is accepted";

    const std::int64_t gold = rig.f().GetVaultCurrency(CrnType::gold);
    Answer(R"({"unit": {"meta": {"typeID": "KNIGHT_R1", "guid": "u-0001"}, "growth": {"level": 1, "upperPsvLv": 0}},
               "addValuResults": [{"valuObj": {"category": "CRN", "CRN": {"type": "gold", "amount": 66000}}}],
               "wiChanges": [{"keys": ["currency", "gold"], "deltaCrn": {"crn": {"now": 123456, "added": 0, "spent": 0}, "delta": 66000}}]})");
    rig.Frame();
    Frame();
    EXPECT_FALSE(HasGear("g-0001")) << "the accepted reset takes the worn gear off";
    UI::HallComponent::ResetAnimationBoard* board = tab.Board();
    ASSERT_NE(board, nullptr) << "the reset plays";
    EXPECT_EQ(board->Animation()->ShownLevel(), 12);
    EXPECT_EQ(touchCovers, std::vector<bool>{true}) << "the screen takes no touch while it plays";
    // The game-log record of the reset: the hero, the second cost and what came back.
    ASSERT_FALSE(rig.logs.empty());
    EXPECT_EQ(rig.logs.back().name, "char_reset");
    EXPECT_EQ(rig.logs.back().data.at("char_data")[0].at("idx"), "KNIGHT_R1");
    EXPECT_EQ(rig.logs.back().data.at("item_data")[0].at("amt"), 100);
    EXPECT_EQ(rig.logs.back().data.at("reward_data").size(), 1u);
    EXPECT_EQ(rig.logs.back().data.at("rsn"), "");
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold) << "no change before the animation ends";
    EXPECT_TRUE(rewards.popups.empty());
    AdvanceUnscaled(1.0f);
    EXPECT_EQ(board->Animation()->ShownLevel(), 1) << "the level changes halfway";
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold);
    // A press ends it at once.
    ASSERT_TRUE(Click(*board->gameObject()->Find("Touch")));
    Frame();
    EXPECT_EQ(tab.Board(), nullptr);
    EXPECT_EQ(touchCovers, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold + 66000);
    ASSERT_EQ(rewards.popups.size(), 1u);
    EXPECT_EQ(rewards.popups[0].title, "POPUP_RETURN_RESOURCE_TITLE");
    ASSERT_EQ(rewards.popups[0].results.size(), 2u);
    EXPECT_EQ(rewards.popups[0].results[0].valuObj->category, "CRN");
    EXPECT_EQ(rewards.popups[0].results[1].valuObj->category, "GER") << "the worn gear last";
    EXPECT_EQ(Unit("u-0001").worldUnitBodyLevel().Value, 1);
    EXPECT_EQ(tab.GetTargetUnitEid(), -1);
    AdvanceUnscaled(0.5f);
    AdvanceUnscaled(1.0f);
    EXPECT_EQ(rewards.popups.size(), 1u) << "the changes are applied once";
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold + 66000);
    // Back at level 1 the hero is no longer a grown one: the rebuilt list puts it among the rest.
    const std::vector<std::int32_t> listed = tab.ListedUnitEids();
    EXPECT_NE(listed.front(), Unit("u-0001").id().Value);
}

TEST_F(ResetTab, LeavingTheTabWhileTheResetPlaysEndsItWithItsChangesApplied) {
    Diamonds(1000);
    ResetTabPanel& tab = Open();
    Region(tab, 1);
    Tap(tab, "u-d02");
    PressPart(tab, "ResetPanel/ResetButton");
    auto* confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    PressPart(*confirm, "Box/ResetButton");
    const std::int64_t gold = rig.f().GetVaultCurrency(CrnType::gold);
    Answer(R"({"unit": {"meta": {"typeID": "KNIGHT_R0", "guid": "u-d02"}, "growth": {"level": 1, "upperPsvLv": 0}},
               "wiChanges": [{"keys": ["currency", "gold"], "deltaCrn": {"crn": {"now": 0, "added": 0, "spent": 0}, "delta": 3000}}]})");
    rig.Frame();
    Frame();
    ASSERT_NE(tab.Board(), nullptr);
    toasts.clear();
    Tap(tab, "u-a01");
    EXPECT_EQ(GuidOf(tab.GetTargetUnitEid()), "u-d02") << "no other choice while it plays";
    auto* hall = dynamic_cast<UI::Hall::Hall*>(hub->TopMenu());
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(Click(*hall->gameObject()->Find(TogglePath("Ascension") + "/TogglePanel/Touch")));
    AdvanceUnscaled(2.0f);
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold + 3000) << "applied once";
    EXPECT_EQ(Unit("u-d02").worldUnitBodyLevel().Value, 1);
    EXPECT_EQ(rewards.popups.size(), 1u);
}

TEST_F(ResetTab, ARefusedResetPlaysNothingAndKeepsTheChoice) {
    Diamonds(1000);
    ResetTabPanel& tab = Open();
    Region(tab, 1);
    Tap(tab, "u-d02");
    PressPart(tab, "ResetPanel/ResetButton");
    auto* confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    // The back key only closes the confirmation.
    PressBack();
    Frame();
    EXPECT_TRUE(Sent().empty());
    PressPart(tab, "ResetPanel/ResetButton");
    confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    PressPart(*confirm, "Box/ResetButton");
    Answer("{}", "UNIT_NOT_RESETABLE");
    rig.Frame();
    AdvanceUnscaled(2.0f);
    EXPECT_EQ(tab.Board(), nullptr);
    EXPECT_TRUE(rewards.popups.empty());
    EXPECT_EQ(GuidOf(tab.GetTargetUnitEid()), "u-d02");
    EXPECT_EQ(Unit("u-d02").worldUnitBodyLevel().Value, 3);

    // A hero refused with gear on keeps it worn.
    Tap(tab, "u-0001");
    ASSERT_TRUE(HasGear("g-0001"));
    PressPart(tab, "ResetPanel/ResetButton");
    confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    PressPart(*confirm, "Box/ResetButton");
    Answer("{}", "UNIT_NOT_RESETABLE");
    rig.Frame();
    Frame();
    EXPECT_TRUE(HasGear("g-0001"));
    EXPECT_EQ(Unit("u-0001").worldUnitBodyLevel().Value, 12);
}

}  // namespace
