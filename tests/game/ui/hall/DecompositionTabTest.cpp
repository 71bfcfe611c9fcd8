// The hall's decomposition tab over the fixture login (the Uncommon knights u-d01, u-d02 at
// level 3 and the locked u-d03; the Rare knights and the party's heroes do not decompose): the
// taps and their refusals, the rarity toggles that pick every unlocked hero of a rarity and drop
// them on a second press, the easy select, the automatic decomposition switch, and the
// decomposition through the confirmation against the rig's server.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/controls/Buttons.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/DecompositionTab.h"
#include "game/ui/hall/HallRig.h"

namespace {

using UI::HallComponent::DecompositionTabPanel;

class DecompositionTab : public HallTest::HallFixture {
protected:
    DecompositionTabPanel& Open() { return OpenTab<DecompositionTabPanel>("Decomposition"); }
    std::string Targets(DecompositionTabPanel& tab) {
        std::string out;
        for (std::int32_t eid : tab.TargetUnitEids()) out += (out.empty() ? "" : ",") + GuidOf(eid);
        return out;
    }
    void Rarity(DecompositionTabPanel& tab, int rarity) {
        Engine::SceneObject* t = tab.gameObject()->Find("DecomposePanel/RarityToggle" + std::to_string(rarity));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(Click(*t));
        AdvanceUnscaled(0.3f);
    }
    bool RarityOn(DecompositionTabPanel& tab, int rarity) {
        Engine::SceneObject* t = tab.gameObject()->Find("DecomposePanel/RarityToggle" + std::to_string(rarity));
        return t != nullptr && t->GetComponent<Engine::Toggle>()->isOn();
    }
};

TEST_F(DecompositionTab, TapsPickLowHeroesAndRefuseTheRest) {
    DecompositionTabPanel& tab = Open();
    Region(tab, 1);
    struct Step {
        const char* tap;
        const char* toast;  // "" for none
        const char* targets;
    };
    const Step steps[] = {
        {"u-d01", "", "u-d01"},
        {"u-0001", "POPUP_USED_PARTY_CHARACTER", "u-d01"},
        {"u-a02", "TOASTMSG_UNIT_CAN_NOT_DISASSEMBLY", "u-d01"},
        {"u-d03", "", "u-d01"},  // locked: the unlock popup, not picked
        {"u-d02", "", "u-d01,u-d02"},
        {"u-d01", "", "u-d02"},  // a second tap drops it
    };
    for (const Step& s : steps) {
        toasts.clear();
        Tap(tab, s.tap);
        EXPECT_EQ(toasts, s.toast[0] ? std::vector<std::string>{s.toast} : std::vector<std::string>{}) << s.tap;
        EXPECT_EQ(Targets(tab), s.targets) << s.tap;
        if (std::string(s.tap) == "u-d03") {
            PressOK();
            EXPECT_FALSE(Unit("u-d03").worldConfLocked().Value) << "OK unlocks";
            EXPECT_EQ(Targets(tab), "u-d01") << "and picks nothing";
        }
    }
    EXPECT_EQ(TextAt(tab, "DecomposePanel/TargetUnitCountText"), "1");
    // The last unlocked hero of a rarity picked by taps turns its toggle on.
    Tap(tab, "u-d01");
    Tap(tab, "u-d03");
    EXPECT_TRUE(RarityOn(tab, 0));
    EXPECT_EQ(Sent(), std::vector<std::string>{"unit/setUnitLocked"});
}

TEST_F(DecompositionTab, ARarityTogglePicksEveryUnlockedHeroAndASecondPressDropsThem) {
    DecompositionTabPanel& tab = Open();
    Region(tab, 1);
    Rarity(tab, 0);
    EXPECT_EQ(Targets(tab), "u-d02,u-d01") << "the locked u-d03 is never picked (list order: level down)";
    EXPECT_FALSE(RarityOn(tab, 0)) << "u-d03 is not a target";
    Rarity(tab, 0);
    EXPECT_EQ(Targets(tab), "");
    // Rare heroes do not decompose: the toggle picks none of them.
    Rarity(tab, 1);
    EXPECT_EQ(Targets(tab), "");
    EXPECT_FALSE(RarityOn(tab, 1));
    // A rarity with no listed hero says so.
    Region(tab, 2);
    toasts.clear();
    Rarity(tab, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"UNIT_DISPERSE_EMPTY"});
    EXPECT_FALSE(RarityOn(tab, 0));
    // The easy select never picks a locked hero or a party member either.
    Region(tab, 0);
    PressPart(tab, "DecomposePanel/EasySelectButton");
    EXPECT_EQ(Targets(tab), "u-d01,u-d02");
}

TEST_F(DecompositionTab, TheListSortsByTheLevelAHeroShows) {
    // u-d01 (level 1) follows a level sync at 5: it now leads u-d02 (level 3).
    Unit("u-d01").ReplaceWorldUnitFollowLevel(5);
    DecompositionTabPanel& tab = Open();
    Region(tab, 1);
    Rarity(tab, 0);
    EXPECT_EQ(Targets(tab), "u-d01,u-d02");
}

TEST_F(DecompositionTab, TheAutomaticSwitchShowsTheServersStateAndSendsEachChange) {
    const bool before = rig.f().GetHeroStateBoolValue(DecompositionTabPanel::kAutoDecomposeKey);
    DecompositionTabPanel& tab = Open();
    auto* toggle = tab.AutoDecomposeToggle.ResolveComponent<UI::ButtonComponents::BaseToggle>(*tab.gameObject());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->State() == UI::ButtonComponents::BaseToggle::ToggleState::Selected, before) << "the state the account holds";
    EXPECT_TRUE(Sent().empty()) << "showing it sends nothing";
    for (int press = 1; press <= 2; ++press) {
        const bool on = press == 1 ? !before : before;
        toasts.clear();
        ASSERT_TRUE(Click(*tab.gameObject()->Find("DecomposePanel/AutoDecomposeToggle/TogglePanel/Touch")));
        AdvanceUnscaled(0.3f);
        EXPECT_EQ(toasts, std::vector<std::string>{on ? "TOASTMSG_UNIT_AUTO_DISASSEMBLE_ON" : "TOASTMSG_UNIT_AUTO_DISASSEMBLE_OFF"});
        ASSERT_EQ(Sent().size(), static_cast<std::size_t>(press));
        EXPECT_EQ(Sent().back(), "player/setHeroStateBool");
        EXPECT_EQ(SentCall(press - 1).request.at("hstKey"), DecompositionTabPanel::kAutoDecomposeKey);
        EXPECT_EQ(SentCall(press - 1).request.at("valBool"), on);
        EXPECT_EQ(rig.f().GetHeroStateBoolValue(DecompositionTabPanel::kAutoDecomposeKey), on);
    }
}

TEST_F(DecompositionTab, TheConfirmationDecomposesTheTargetsAndShowsTheResourcesOnce) {
    DecompositionTabPanel& tab = Open();
    Region(tab, 1);
    Tap(tab, "u-d01");
    Tap(tab, "u-d02");
    PressPart(tab, "DecomposePanel/DecomposeButton");
    ASSERT_NE(dynamic_cast<UI::MsgPopup*>(hub->TopModal()), nullptr) << "u-d02 has grown: the question first";
    PressOK();
    auto* confirm = dynamic_cast<UI::ConfirmUnitDecompositionPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    auto* grid = confirm->m_kValuIconGrid.ResolveComponent<UI::IconGrids::ValuIconGrid>(*confirm->gameObject());
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->GetTotalIconCount(), 0) << "the returned resources";
    EXPECT_TRUE(Sent().empty());

    // A refused decomposition leaves the popup open.
    PressPart(*confirm, "Box/DecomposeButton");
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/disassemV2"});
    EXPECT_EQ(SentCall(0).request.at("unitGuids").dump(), R"(["u-d01","u-d02"])");
    EXPECT_FALSE(Has("u-d01")) << "the heroes leave ahead of the reply";
    ExpectGridListsLivingHeroes(tab);
    const std::size_t logs = rig.logs.size();
    Answer("{}", "UNIT_IN_PARTY");
    rig.Frame();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), static_cast<UI::ModalUI*>(confirm));
    EXPECT_TRUE(rewards.popups.empty());
    EXPECT_EQ(rig.logs.size(), logs) << "no game-log record";
    ASSERT_TRUE(Has("u-d01") && Has("u-d02")) << "the refused heroes are back in the account";
    EXPECT_EQ(Unit("u-d02").worldUnitBodyLevel().Value, 3);
    // The popup still decomposes the same heroes, under their new entities.
    PressPart(*confirm, "Box/DecomposeButton");
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(SentCall(1).request.at("unitGuids").dump(), R"(["u-d01","u-d02"])");
    Answer("{}", "UNIT_IN_PARTY");
    rig.Frame();
    hub->ForceCloseAllModals();
    Frame();
    std::vector<std::string> listed;
    for (std::int32_t eid : tab.ListedUnitEids()) listed.push_back(GuidOf(eid));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "u-d01"), listed.end()) << "listed again";
    ExpectGridListsLivingHeroes(tab);
}

TEST_F(DecompositionTab, AnAcceptedDecompositionClearsTheChoiceAndListsTheResources) {
    DecompositionTabPanel& tab = Open();
    Region(tab, 1);
    Tap(tab, "u-d01");
    PressPart(tab, "DecomposePanel/DecomposeButton");
    auto* confirm = dynamic_cast<UI::ConfirmUnitDecompositionPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr) << "a level-1 hero: no question";
    PressPart(*confirm, "Box/DecomposeButton");
    Answer(R"({"addValuResults": [{"valuObj": {"category": "ITM", "ITM": {"itemID": "regioncoin", "count": 10}}}]})");
    rig.Frame();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(dynamic_cast<UI::ConfirmUnitDecompositionPopup*>(hub->TopModal()), nullptr) << "the popup closes";
    ASSERT_EQ(rewards.popups.size(), 1u);
    EXPECT_EQ(rewards.popups[0].title, "POPUP_RETURN_RESOURCE_TITLE");
    ASSERT_EQ(rewards.popups[0].results.size(), 1u);
    EXPECT_EQ(Targets(tab), "");
    EXPECT_EQ(TextAt(tab, "DecomposePanel/TargetUnitCountText"), "0");
    for (std::int32_t eid : tab.ListedUnitEids()) EXPECT_NE(GuidOf(eid), "u-d01");
    ExpectGridListsLivingHeroes(tab);
    // The game-log record of the deletion: the hero, the rewards and the reason.
    ASSERT_FALSE(rig.logs.empty());
    const auto& record = rig.logs.back();
    EXPECT_EQ(record.name, "char_delete");
    EXPECT_EQ(record.data.at("type"), 4);
    EXPECT_EQ(record.data.at("rsn"), "disassem");
    ASSERT_EQ(record.data.at("char_data").size(), 1u);
    EXPECT_EQ(record.data.at("char_data")[0].at("idx"), "KNIGHT_R0");
    ASSERT_EQ(record.data.at("reward_data").size(), 1u);
    EXPECT_EQ(record.data.at("reward_data")[0].at("idx"), "regioncoin");
}

}  // namespace
