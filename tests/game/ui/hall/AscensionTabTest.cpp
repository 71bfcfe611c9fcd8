// The hall's ascension tab over the fixture login: the choice of a base hero and its materials
// (first empty slot only, the slot's rule, party members and full slots refused with their
// toasts, a click on a placed material empties its slot), the unlock popup of a locked material,
// and the ascension through the upgrade preview and show against the rig's server: the growth
// question first, the sent set, the changes applied once, the result popup, and a refused reply
// that leaves the tab's choice and the heroes where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/hall/HallRig.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/WorldFacade.h"
#include "game/world/ascension/AscensionService.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::HallComponent::AscensionTabPanel;
using UI::Hall::Hall;

class AscensionTab : public HallTest::HallFixture {
protected:
    AscensionTabPanel& Open() { return OpenTab<AscensionTabPanel>("Ascension"); }
    // The base and the slots as "base|slot0,slot1".
    std::string Choice(AscensionTabPanel& tab) {
        std::string out = GuidOf(tab.GetBaseUnitEid()) + "|";
        for (std::size_t i = 0; i < tab.GetMaterialUnitEids().size(); ++i) out += (i ? "," : "") + GuidOf(tab.GetMaterialUnitEids()[i]);
        return out;
    }
    // Picks u-a01 as the base and u-a02, u-a03 as its two materials on the royal list.
    void PickFullSet(AscensionTabPanel& tab) {
        Region(tab, 1);
        Tap(tab, "u-a01");
        Tap(tab, "u-a02");
        Tap(tab, "u-a03");
        ASSERT_EQ(Choice(tab), "u-a01|u-a02,u-a03");
    }
};

TEST_F(AscensionTab, TheBaseAndItsMaterialsFollowTheRecipesSlotsAndTheirRefusals) {
    AscensionTabPanel& tab = Open();
    EXPECT_TRUE(Shown(tab, "SelectBaseUnitMessagePanel"));
    EXPECT_FALSE(Shown(tab, "AscensionPanel"));
    // The ascendable heroes (the Rare knights) lead the list.
    const std::vector<std::int32_t> listed = tab.ListedUnitEids();
    ASSERT_GE(listed.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Unit(GuidOf(listed[i])).worldGDUnit().GDUnit->id, "KNIGHT_R1") << i;
    Region(tab, 1);  // the royal heroes: every one of them in sight

    struct Step {
        const char* tap;
        const char* toast;  // "" for none
        const char* choice;
    };
    const Step steps[] = {
        {"u-d01", "TOASTMSG_UNIT_CAN_NOT_UPGRADE", "-|"},          // no recipe for a Common knight
        {"u-a01", "", "u-a01|-,-"},                                 // a base with two slots
        {"u-0001", "POPUP_USED_PARTY_CHARACTER", "u-a01|-,-"},     // fits slot 0, but in the party
        {"u-h01", "TOASTMSG_UNIT_CAN_NOT_MATERIAL", "u-a01|-,-"},  // slot 0 names the Rare knight
        {"u-a02", "", "u-a01|u-a02,-"},
        {"u-a03", "", "u-a01|u-a02,u-a03"},                         // a royal Rare for slot 1
        {"u-d02", "Ascension_SystemPopup_FullMaterialCard", "u-a01|u-a02,u-a03"},
        {"u-a02", "", "u-a01|-,u-a03"},                             // a placed material leaves its slot
        {"u-a02", "", "u-a01|u-a02,u-a03"},                         // and fills the first empty one again
        {"u-a01", "", "-|"},                                        // the base again clears the choice
    };
    for (const Step& s : steps) {
        toasts.clear();
        Tap(tab, s.tap);
        EXPECT_EQ(toasts, s.toast[0] ? std::vector<std::string>{s.toast} : std::vector<std::string>{}) << s.tap;
        EXPECT_EQ(Choice(tab), s.choice) << s.tap;
    }
    EXPECT_TRUE(Sent().empty());

    // With a base, the heroes that fit no slot are inactive; the base's slot frames show their rule.
    Tap(tab, "u-a01");
    EXPECT_TRUE(Shown(tab, "AscensionPanel"));
    EXPECT_TRUE(Shown(tab, "AscensionPanel/MaterialSlot0/SampleUnitIcon"));
    EXPECT_EQ(TextAt(tab, "AboutMaterialUnitMessagePanel/Text"),
              "Ascension_Name_Combination_MaterialCard\nAscension_MaterialCard_Desc02, Ascension_MaterialCard_Desc01");
    auto* ascend = tab.AscensionButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*tab.gameObject());
    ASSERT_NE(ascend, nullptr);
    EXPECT_EQ(ascend->State(), UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    toasts.clear();
    PressPart(tab, "AscensionPanel/AscendButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"Ascension_SystemPopup_NeedMaterialCard"});

    // No quick or recommended set in the fixture: the quick button is dark and only says so.
    auto* quick = tab.QuickAscendButton.ResolveComponent<UI::ButtonComponents::DarkableButton>(*tab.gameObject());
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->State(), UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    toasts.clear();
    PressPart(tab, "QuickAscendButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"TOASTMSG_NO_ONE_COMBINE"});

    // Another tab and back: no base.
    Hall* hall = dynamic_cast<Hall*>(hub->TopMenu());
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(Click(*hall->ResetTabToggle.Resolve(*hall->gameObject())->Find("TogglePanel/Touch")));
    AdvanceUnscaled(0.3f);
    ASSERT_TRUE(Click(*hall->AscensionTabToggle.Resolve(*hall->gameObject())->Find("TogglePanel/Touch")));
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(Choice(tab), "-|");
    // With no base every slot frame is shown again, whatever the last recipe's slot count.
    for (const auto& frame : tab.MaterialUnitIconPanels) EXPECT_TRUE(frame.Resolve(*tab.gameObject())->activeSelf());
}

TEST_F(AscensionTab, APlacedMaterialFliesIntoItsFrameAndABaseScrollsTheGridFirst) {
    AscensionTabPanel& tab = Open();
    Region(tab, 1);
    auto* scroll = tab.UnitIconGridScrollRect.ResolveComponent<Engine::ScrollRect>(*tab.gameObject());
    ASSERT_NE(scroll, nullptr);
    // A base: the grid scrolls to its first usable material with the scroll view off, then rests.
    auto press = [this, &tab](const std::string& guid) {
        const std::vector<std::int32_t> listed = tab.ListedUnitEids();
        const auto at = std::find(listed.begin(), listed.end(), Unit(guid).id().Value);
        ASSERT_NE(at, listed.end()) << guid;
        UI::Icons::UnitIcon* icon = tab.Grid()->GetUnitIcon(static_cast<std::int32_t>(at - listed.begin()));
        ASSERT_NE(icon, nullptr) << guid;
        ASSERT_TRUE(Click(*icon->gameObject()->Find("TouchPanel"))) << guid;
        Frame();
    };
    press("u-a01");
    EXPECT_TRUE(tab.IsFocusing());
    EXPECT_FALSE(scroll->enabled);
    AdvanceUnscaled(0.5f);
    EXPECT_FALSE(tab.IsFocusing());
    EXPECT_TRUE(scroll->enabled);

    // A material flies above the grid, then lands in its slot frame.
    Engine::SceneObject* layer = tab.AnimationLayer.Resolve(*tab.gameObject());
    Engine::SceneObject* frame = tab.MaterialUnitIconPanels[0].Resolve(*tab.gameObject());
    Engine::SceneObject* icon = tab.MaterialUnitIcons[0].Resolve(*tab.gameObject());
    ASSERT_TRUE(layer != nullptr && frame != nullptr && icon != nullptr);
    press("u-a02");
    EXPECT_EQ(tab.PlacingAnimationCount(), 1u);
    EXPECT_EQ(icon->parent(), layer);
    EXPECT_FALSE(icon->Find("TouchPanel")->activeSelf()) << "the flying icon takes no press";
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(tab.PlacingAnimationCount(), 0u);
    EXPECT_EQ(icon->parent(), frame);
    EXPECT_FLOAT_EQ(icon->localPosition().x, 0);
    EXPECT_FLOAT_EQ(icon->localPosition().y, 0);
    EXPECT_TRUE(icon->Find("TouchPanel")->activeSelf());

    // Two flights at once under two ids; hiding the tab lands both.
    press("u-a02");  // out of its slot
    EXPECT_EQ(icon->parent(), frame) << "a material taken out lands at once";
    press("u-a02");
    press("u-a03");
    EXPECT_EQ(tab.PlacingAnimationCount(), 2u);
    Hall* hall = dynamic_cast<Hall*>(hub->TopMenu());
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(Click(*hall->ResetTabToggle.Resolve(*hall->gameObject())->Find("TogglePanel/Touch")));
    Frame();
    EXPECT_EQ(tab.PlacingAnimationCount(), 0u);
    EXPECT_EQ(icon->parent(), frame);
    EXPECT_EQ(tab.MaterialUnitIcons[1].Resolve(*tab.gameObject())->parent(), tab.MaterialUnitIconPanels[1].Resolve(*tab.gameObject()));
}

// The hall hidden under another screen hides its tab: the choice goes and the grid is cleaned up;
// shown again, the tab lists its heroes anew from an empty choice.
TEST_F(AscensionTab, TheHallHiddenUnderAnotherScreenDropsTheChoiceAndShownAgainListsAnew) {
    AscensionTabPanel& tab = Open();
    PickFullSet(tab);
    Hall* hall = dynamic_cast<Hall*>(hub->TopMenu());
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(hub->PushMenu("Inven/Inventory"), nullptr);
    Frame();
    ASSERT_FALSE(hall->gameObject()->activeSelf());
    EXPECT_EQ(tab.GetBaseUnitEid(), -1);
    EXPECT_TRUE(tab.Grid()->GetUnitEids().empty()) << "the grid was cleaned up";
    hub->TopMenu()->CloseMenu();
    AdvanceUnscaled(1);
    ASSERT_TRUE(hall->gameObject()->activeSelf());
    EXPECT_EQ(tab.GetBaseUnitEid(), -1);
    EXPECT_FALSE(tab.Grid()->GetUnitEids().empty()) << "the heroes listed again";
    EXPECT_TRUE(Shown(tab, "SelectBaseUnitMessagePanel"));
}

TEST_F(AscensionTab, ALockedMaterialIsPlacedOnlyAfterTheUnlockPopupsOK) {
    Unit("u-a03").ReplaceWorldConfLocked(true);
    AscensionTabPanel& tab = Open();
    Region(tab, 1);
    Tap(tab, "u-a01");
    Tap(tab, "u-a02");
    Tap(tab, "u-a03");
    EXPECT_EQ(Choice(tab), "u-a01|u-a02,-") << "not before the answer";
    PressOK();
    EXPECT_EQ(Choice(tab), "u-a01|u-a02,u-a03");
    EXPECT_FALSE(Unit("u-a03").worldConfLocked().Value);
    EXPECT_EQ(Sent(), std::vector<std::string>{"unit/setUnitLocked"});
}

TEST_F(AscensionTab, AnAscensionGoesThroughThePreviewAndTheShowAndAppliesTheReplyOnce) {
    Unit("u-a02").ReplaceWorldUnitFollowLevel(5);
    AscensionTabPanel& tab = Open();
    PickFullSet(tab);
    PressPart(tab, "AscensionPanel/AscendButton");
    // A grown material asks first.
    ASSERT_NE(dynamic_cast<UI::MsgPopup*>(hub->TopModal()), nullptr);
    PressOK();
    auto* info = dynamic_cast<UI::Temple::UpgradeInfo*>(hub->TopModal());
    ASSERT_NE(info, nullptr) << "the preview follows the question";
    EXPECT_TRUE(Shown(*info, "Box/StatBoard"));
    EXPECT_FALSE(Shown(*info, "Box/RandomResultBoard"));
    EXPECT_TRUE(Shown(*info, "Box/AfterUnitCard"));
    EXPECT_NE(TextAt(*info, "Box/BeforeGradeText").find("GRADE_RARE</color>"), std::string::npos);
    // The preview promises what the recipe gives: the Epic knight (two grades up), not the grade
    // above the base's.
    EXPECT_NE(TextAt(*info, "Box/AfterGradeText").find("GRADE_EPIC</color>"), std::string::npos);
    EXPECT_NE(TextAt(*info, "Box/StatBoard/AfterStatPanel/StrText"), "");
    const std::string promisedMaxLevel = TextAt(*info, "Box/StatBoard/AfterStatPanel/MaxLevelText");
    EXPECT_NE(promisedMaxLevel, TextAt(*info, "Box/StatBoard/BeforeStatPanel/MaxLevelText"));
    EXPECT_TRUE(Sent().empty());

    PressPart(*info, "Box/AscendButton");
    auto* host = dynamic_cast<UI::Temple::UpgradeHost*>(hub->TopModal());
    ASSERT_NE(host, nullptr) << "the show follows the preview";
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/ascendV2"});
    const auto& prm = SentCall(0).request;
    ASSERT_EQ(prm.at("infos").size(), 1u);
    EXPECT_EQ(prm["infos"][0].at("baseUnitGuid"), "u-a01");
    EXPECT_EQ(prm["infos"][0].at("matUnitGuids").dump(), R"(["u-a02","u-a03"])");
    EXPECT_TRUE(Has("u-a02")) << "the materials stay until the server confirms";
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopModal(), static_cast<UI::ModalUI*>(host)) << "the back key does not stop the show";

    Answer(R"({"results": [{"baseUnitGuid": "u-a01", "newTypeID": "KNIGHT_R3", "disassemValus": []}]})");
    rig.Frame();
    Frame();
    EXPECT_EQ(host->ShowTrigger(), "2card");
    EXPECT_EQ(host->GradeCode(), 0);
    EXPECT_FALSE(Has("u-a02"));
    EXPECT_FALSE(Has("u-a03"));
    EXPECT_EQ(Unit("u-a01").worldGDUnit().GDUnit->id, "KNIGHT_R3");
    EXPECT_EQ(Choice(tab), "-|") << "the tab starts again once the reply is applied";
    ExpectGridListsLivingHeroes(tab);

    for (int i = 0; i < 40 && dynamic_cast<UI::Temple::UpgradeCompleted*>(hub->TopModal()) == nullptr; ++i) AdvanceUnscaled(0.1f);
    auto* done = dynamic_cast<UI::Temple::UpgradeCompleted*>(hub->TopModal());
    ASSERT_NE(done, nullptr) << "the result follows the show";
    EXPECT_EQ(done->UnitEid(), Unit("u-a01").id().Value);
    EXPECT_NE(TextAt(*done, "Box/GradeText").find("GRADE_EPIC</color>"), std::string::npos) << "the Epic knight it became";
    EXPECT_EQ(TextAt(*done, "Box/Stats/MaxLevelText"), promisedMaxLevel) << "the maximum level the preview promised";
    EXPECT_EQ(Sent().size(), 1u) << "one call";
}

TEST_F(AscensionTab, APreviewLaidOutToAscendDirectlySendsItselfAndOpensTheResult) {
    AscensionTabPanel& tab = Open();
    PickFullSet(tab);
    PressPart(tab, "AscensionPanel/AscendButton");
    auto* info = dynamic_cast<UI::Temple::UpgradeInfo*>(hub->TopModal());
    ASSERT_NE(info, nullptr);
    info->AscendDirectly = true;  // the layout's choice of the confirm button
    PressPart(*info, "Box/AscendButton");
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/ascendV2"});
    EXPECT_EQ(hub->TopModal(), static_cast<UI::ModalUI*>(info)) << "no show: the preview waits for the reply";
    PressPart(*info, "Box/AscendButton");
    EXPECT_EQ(Sent().size(), 1u) << "one ascension at a time";
    toasts.clear();
    Answer(R"({"results": [{"baseUnitGuid": "u-a01", "newTypeID": "KNIGHT_R3", "disassemValus": []}]})");
    rig.Frame();
    Frame();
    EXPECT_EQ(Unit("u-a01").worldGDUnit().GDUnit->id, "KNIGHT_R3");
    EXPECT_FALSE(Has("u-a02"));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("KNIGHT_R3(FAMN_", 0), 0u) << toasts[0];
    auto* done = dynamic_cast<UI::Temple::UpgradeCompleted*>(hub->TopModal());
    ASSERT_NE(done, nullptr) << "nothing returned: the result at once";
    EXPECT_EQ(done->UnitEid(), Unit("u-a01").id().Value);
}

TEST_F(AscensionTab, ARefusedAscensionEndsTheShowAndKeepsTheChoiceAndTheHeroes) {
    AscensionTabPanel& tab = Open();
    PickFullSet(tab);
    PressPart(tab, "AscensionPanel/AscendButton");
    auto* info = dynamic_cast<UI::Temple::UpgradeInfo*>(hub->TopModal());
    ASSERT_NE(info, nullptr) << "level-1 materials: the preview at once";
    PressPart(*info, "Box/AscendButton");
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/ascendV2"});
    Answer("{}", "UNIT_LOCKED");
    rig.Frame();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr) << "the show closes";
    EXPECT_TRUE(Has("u-a02"));
    EXPECT_TRUE(Has("u-a03"));
    EXPECT_EQ(Unit("u-a01").worldGDUnit().GDUnit->id, "KNIGHT_R1");
    EXPECT_EQ(Choice(tab), "u-a01|u-a02,u-a03");
}

}  // namespace
