// The temple over the fixture login, opened from the hall's header: its ascend board (the base
// and material card selects, the refusals before a base, the grey samples, the auto-select and
// the preview) and its reset board (the diamond cost, the confirmation, the call it sends).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/ui/cards/UnitCard.h"
#include "game/ui/hall/HallRig.h"
#include "game/ui/hall/ResetTab.h"
#include "game/ui/hall/TempleBoards.h"
#include "game/ui/hall/TempleUpgrade.h"

namespace {

using UI::Temple::AscendBoard;
using UI::Temple::ResetBoard;
using UI::Temple::UpgradeBaseCardSelect;
using UI::Temple::UpgradeMaterialCardSelect;

// The helpers drive the temple as a player would, with clicks on scene objects followed by
// advanced unscaled time. Those that use fatal assertions return void, which gtest requires, and
// such a failure leaves only the helper itself.
class Temple : public HallTest::HallFixture {
protected:
    // Goes through the hall's header button instead of building the menu directly, so the route
    // into the temple is covered too. It returns a reference, where ASSERT cannot be used, so a
    // failed step throws and gtest reports the exception as the test's failure.
    UI::Temple::Temple& OpenTemple() {
        UI::Hall::Hall& hall = OpenHall();
        Engine::SceneObject* button = hall.gameObject()->Find("Header/TempleButton/ButtonPanel/Touch");
        if (button == nullptr || !Click(*button)) throw std::runtime_error("no temple button");
        AdvanceUnscaled(0.5f);
        auto* temple = dynamic_cast<UI::Temple::Temple*>(hub->TopMenu());
        if (temple == nullptr) throw std::runtime_error("the temple did not open");
        return *temple;
    }
    AscendBoard& Ascend(UI::Temple::Temple& t) { return *t.gameObject()->Find("Boards/AscendBoard")->GetComponent<AscendBoard>(); }
    ResetBoard& Reset(UI::Temple::Temple& t) { return *t.gameObject()->Find("Boards/ResetBoard")->GetComponent<ResetBoard>(); }
    // The button is a path below the screen's own object: "BaseCardSlot" becomes
    // "BaseCardSlot/ButtonPanel/Touch". Half a second of unscaled time passes after the click, so
    // callers can read the top modal or the toasts straight away.
    void Touch(Engine::Component& screen, const std::string& button) {
        Engine::SceneObject* o = screen.gameObject()->Find(button + "/ButtonPanel/Touch");
        ASSERT_NE(o, nullptr) << button;
        ASSERT_TRUE(Click(*o)) << button;
        AdvanceUnscaled(0.5f);
    }
    // A template because the base and the material select are separate types; all it asks of them
    // is a Grid() that lists unit cards.
    template <class Select>
    void PickCard(Select& select, const std::string& guid) {
        // Cards carry entity ids while the tests name heroes by guid, so the guid is resolved once
        // before the search.
        const std::int32_t eid = Unit(guid).id().Value;
        for (UI::UnitCard::UnitCard* card : select.Grid()->GetUnitCards())
            if (card->UnitEid() == eid) {
                ASSERT_TRUE(Click(*card->gameObject())) << guid;
                AdvanceUnscaled(0.3f);
                // Returning after the first match keeps the search from reaching the FAIL below,
                // which is meant for a hero the grid does not list.
                return;
            }
        FAIL() << guid << " is not shown";
    }
    // Turns the grid's entity ids back into guids, so that expectations can name the fixture's
    // heroes.
    std::vector<std::string> GridGuids(const UI::CardSlots::UnitCardSlotGrid& grid) {
        std::vector<std::string> out;
        for (std::int32_t eid : grid.GetUnitEids()) out.push_back(GuidOf(eid));
        return out;
    }
    bool Contains(const std::vector<std::string>& v, const std::string& x) { return std::find(v.begin(), v.end(), x) != v.end(); }
    // Needs the ascend board in front with no popup over it. The slot press must open the base
    // select as the top modal; the pick only marks a card, and the OK press hands it to the board.
    void ChooseBase(AscendBoard& board, const std::string& guid) {
        Touch(board, "BaseCardSlot");
        auto* select = dynamic_cast<UpgradeBaseCardSelect*>(hub->TopModal());
        ASSERT_NE(select, nullptr);
        PickCard(*select, guid);
        Touch(*select, "Box/OKButton");
    }
};

TEST_F(Temple, BeforeABaseEveryPressAsksForOneAndTheTabsSwitchBoards) {
    UI::Temple::Temple& temple = OpenTemple();
    EXPECT_EQ(temple.ShownBoard(), 0);
    AscendBoard& board = Ascend(temple);
    EXPECT_FALSE(Shown(board, "BaseCardSlot/BaseUnitCard"));
    EXPECT_FALSE(Shown(board, "MaterialDescText"));
    EXPECT_TRUE(Shown(board, "MaterialSlot0")) << "without a base every slot shows";
    EXPECT_TRUE(Shown(board, "MaterialSlot1"));
    EXPECT_FALSE(Shown(board, "MaterialSlot0/SampleUnitCard"));
    // All three buttons must give the same refusal. Clearing the toasts each round makes the
    // comparison mean exactly one toast from this press; without it the second round would find
    // two entries.
    for (const char* button : {"MaterialSlot0", "AutoSelectButton", "AscendButton"}) {
        toasts.clear();
        Touch(board, button);
        EXPECT_EQ(toasts, std::vector<std::string>{"Ascension_SystemPopup_NeedBasecard"}) << button;
        // A refusal is a toast alone: had a popup opened, it would also cover the next button of
        // the loop.
        EXPECT_EQ(hub->TopModal(), nullptr) << button;
    }
    Touch(temple, "Tabs/ResetTabButton");
    EXPECT_EQ(temple.ShownBoard(), 1);
    EXPECT_FALSE(Shown(temple, "Boards/AscendBoard"));
    EXPECT_TRUE(Shown(temple, "Boards/ResetBoard"));
    Touch(temple, "Tabs/AscendTabButton");
    EXPECT_EQ(temple.ShownBoard(), 0);
    PressBack();
    AdvanceUnscaled(0.3f);
    EXPECT_NE(dynamic_cast<UI::Hall::Hall*>(hub->TopMenu()), nullptr) << "the back key goes back to the hall";
}

// One long walk in which each step uses the state left by the one before: base, first material,
// auto-select, preview, then the tab switch that clears it all. Moving a block changes what the
// later ones start from.
TEST_F(Temple, ABaseShowsItsRecipeAndTheMaterialsSkipTheDefaultParty) {
    UI::Temple::Temple& temple = OpenTemple();
    AscendBoard& board = Ascend(temple);
    Touch(board, "BaseCardSlot");
    auto* select = dynamic_cast<UpgradeBaseCardSelect*>(hub->TopModal());
    ASSERT_NE(select, nullptr);
    // Only heroes with a recipe; the party's knight is marked joined.
    const std::vector<std::string> bases = GridGuids(*select->Grid());
    EXPECT_TRUE(Contains(bases, "u-a01"));
    EXPECT_TRUE(Contains(bases, "u-0001"));
    EXPECT_FALSE(Contains(bases, "u-0002")) << "no recipe";
    EXPECT_FALSE(select->JoinedUnitEids().empty());
    // OK with nothing picked asks for a base and the popup stays.
    toasts.clear();
    Touch(*select, "Box/OKButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"Ascension_SystemPopup_NeedBasecard"});
    // Fatal, because the picks that follow go on using this same popup pointer.
    ASSERT_EQ(hub->TopModal(), select);
    // A second tap on the picked card drops it.
    PickCard(*select, "u-a01");
    // Picks toggle: the first selects u-a01, the second returns the selection to -1 and the third
    // selects it again, so the OK press below has a card to confirm.
    EXPECT_EQ(select->SelectedUnitEid, Unit("u-a01").id().Value);
    PickCard(*select, "u-a01");
    EXPECT_EQ(select->SelectedUnitEid, -1);
    PickCard(*select, "u-a01");
    Touch(*select, "Box/OKButton");
    EXPECT_EQ(hub->TopModal(), nullptr);
    ASSERT_EQ(board.BaseUnitEid(), Unit("u-a01").id().Value);
    // The recipe of u-a01 has two material slots, and -1 marks a slot that is still empty.
    EXPECT_EQ(board.MaterialUnitEids(), (std::vector<std::int32_t>{-1, -1}));
    EXPECT_TRUE(Shown(board, "BaseCardSlot/BaseUnitCard"));
    EXPECT_TRUE(Shown(board, "MaterialSlot0/SampleUnitCard"));
    EXPECT_TRUE(Shown(board, "MaterialSlot1/SampleUnitCard"));
    // The separator is searched for instead of the whole text, so the wording of the two
    // descriptions may change.
    EXPECT_NE(TextAt(board, "MaterialDescText").find(", "), std::string::npos) << "two materials described";
    // A sample is grey: its images through the grey material (their colours kept), its texts in
    // the grey of their colours.
    {
        Engine::SceneObject* sample = board.gameObject()->Find("MaterialSlot0/SampleUnitCard");
        ASSERT_NE(sample, nullptr);
        const auto images = sample->GetComponentsInChildren<Engine::Image>(true);
        // Without this check an empty list would let the loop below pass without looking at a
        // single image.
        ASSERT_FALSE(images.empty());
        for (const Engine::Image* image : images) {
            ASSERT_NE(image->material, nullptr);
            EXPECT_TRUE(image->Greyscale());
            EXPECT_EQ(image->material->name, "UI/Grayscale");
        }
        for (const Engine::Text* text : sample->GetComponentsInChildren<Engine::Text>(true)) {
            // Equal red, green and blue make a grey, whatever its brightness; alpha must stay at 1
            // so the text is grey but not faded.
            EXPECT_FLOAT_EQ(text->color.r, text->color.g);
            EXPECT_FLOAT_EQ(text->color.g, text->color.b);
            EXPECT_FLOAT_EQ(text->color.a, 1.0f);
        }
        const auto* base = board.gameObject()->Find("BaseCardSlot/BaseUnitCard");
        ASSERT_NE(base, nullptr);
        for (const Engine::Image* image : base->GetComponentsInChildren<Engine::Image>(true))
            EXPECT_FALSE(image->Greyscale()) << "the base card keeps its colours";
    }

    // The first slot's select: never the base nor a Default party member.
    Touch(board, "MaterialSlot0");
    auto* material = dynamic_cast<UpgradeMaterialCardSelect*>(hub->TopModal());
    ASSERT_NE(material, nullptr);
    const std::vector<std::string> candidates = GridGuids(*material->Grid());
    EXPECT_FALSE(Contains(candidates, "u-a01"));
    EXPECT_FALSE(Contains(candidates, "u-0001")) << "a Default party member";
    // Fatal, since this hero is picked a few lines below and the slot checks depend on it.
    ASSERT_TRUE(Contains(candidates, "u-a02"));
    toasts.clear();
    // The material popup has its own refusal for an empty selection, with a different text key
    // from the base popup's. It stays open, so the pick that follows uses the same pointer.
    Touch(*material, "Box/OKButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"NOTICE_NoCardselection"});
    PickCard(*material, "u-a02");
    Touch(*material, "Box/OKButton");
    EXPECT_EQ(board.MaterialUnitEids()[0], Unit("u-a02").id().Value);
    EXPECT_FALSE(Shown(board, "MaterialSlot0/SampleUnitCard")) << "a filled slot hides its sample only";
    EXPECT_TRUE(Shown(board, "MaterialSlot0/MaterialUnitCard"));
    EXPECT_TRUE(Shown(board, "MaterialSlot1/SampleUnitCard"));

    // Auto-select fills the rest; a second press finds the slots full.
    toasts.clear();
    Touch(board, "AutoSelectButton");
    EXPECT_TRUE(board.IsMaterialReady());
    // Auto-select has to obey the same exclusion as the manual list, so the Default party's knight
    // may not land in the second slot.
    EXPECT_NE(board.MaterialUnitEids()[1], Unit("u-0001").id().Value);
    EXPECT_TRUE(toasts.empty());
    Touch(board, "AutoSelectButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"Ascension_SystemPopup_FullMaterialCard"});

    // Level-1 materials go straight to the preview.
    Touch(board, "AscendButton");
    EXPECT_NE(dynamic_cast<UI::Temple::UpgradeInfo*>(hub->TopModal()), nullptr);
    // The preview is dismissed without ascending, so the base is still chosen when the tabs are
    // switched and the -1 at the end comes from the switch.
    hub->ForceCloseAllModals();
    Frame();
    // Switching boards forgets the choice.
    Touch(temple, "Tabs/ResetTabButton");
    Touch(temple, "Tabs/AscendTabButton");
    EXPECT_EQ(board.BaseUnitEid(), -1);
}

TEST_F(Temple, TheAscendableAlarmSitsInsideTheEmptyBaseSlotsCorner) {
    // Before a base is chosen the alarm says that some hero can ascend: it marks the base slot
    // from inside its top right corner, not hanging off it.
    UI::Temple::Temple& temple = OpenTemple();
    AscendBoard& board = Ascend(temple);
    ASSERT_TRUE(Shown(board, "AscendableAlarm")) << "the fixture holds a hero that can ascend";
    // Corner 0 is the lower left and corner 2 the upper right, as the comparisons below use them.
    // Both rectangles are read through the same canvas call, so their numbers can be compared
    // directly.
    auto corners = [&](const std::string& path) {
        std::array<Engine::Vector2, 4> c{};
        board.gameObject()->Find(path)->GetComponent<Engine::RectTransform>()->GetCanvasCorners(c.data());
        return c;
    };
    const auto slot = corners("BaseCardSlot");
    const auto alarm = corners("AscendableAlarm");
    EXPECT_GE(alarm[0].x, slot[0].x);
    EXPECT_GE(alarm[0].y, slot[0].y);
    EXPECT_LE(alarm[2].x, slot[2].x) << "inside the slot's right edge";
    EXPECT_LE(alarm[2].y, slot[2].y) << "inside the slot's top edge";
    // The edge checks alone would accept an alarm in any part of the slot. With a slot from x = 0
    // to 100 the middle is 50, so the alarm's left edge must lie beyond 50 and its right edge at
    // or before 100; the same holds for y.
    EXPECT_GT(alarm[0].x, (slot[0].x + slot[2].x) / 2) << "in the slot's right half";
    EXPECT_GT(alarm[0].y, (slot[0].y + slot[2].y) / 2) << "in the slot's top half";
}

TEST_F(Temple, AGrownMaterialAsksFirst) {
    // Level 2 is the smallest growth above the level 1 that goes straight to the preview in the
    // recipe test. It is set before the temple opens, so the boards see it from the start.
    Unit("u-a02").ReplaceWorldUnitFollowLevel(2);
    UI::Temple::Temple& temple = OpenTemple();
    AscendBoard& board = Ascend(temple);
    ChooseBase(board, "u-a01");
    Touch(board, "MaterialSlot0");
    auto* material = dynamic_cast<UpgradeMaterialCardSelect*>(hub->TopModal());
    ASSERT_NE(material, nullptr);
    // Picked by hand so that a grown hero is certain to be among the materials, whatever
    // auto-select puts in the other slot.
    PickCard(*material, "u-a02");
    Touch(*material, "Box/OKButton");
    Touch(board, "AutoSelectButton");
    ASSERT_TRUE(board.IsMaterialReady());
    Touch(board, "AscendButton");
    // The same press that opens the preview for level-1 materials has to stop at a message popup
    // here.
    ASSERT_NE(dynamic_cast<UI::MsgPopup*>(hub->TopModal()), nullptr) << "the growth warning";
}

TEST_F(Temple, TheResetBoardSendsTheDiamondResetAfterTheConfirmation) {
    UI::Temple::Temple& temple = OpenTemple();
    Touch(temple, "Tabs/ResetTabButton");
    ResetBoard& board = Reset(temple);
    EXPECT_EQ(TextAt(board, "CostPanel/ResetCostText"), "100");
    EXPECT_EQ(board.Cost(), 100);
    // No target yet.
    toasts.clear();
    Touch(board, "ResetButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"Ascension_SystemPopup_NoResetCard"});
    // The candidates: grown heroes outside the field parties.
    const std::vector<std::int32_t> candidates = board.Candidates();
    // Fatal, because front() is taken from this list further down.
    ASSERT_FALSE(candidates.empty());
    for (std::int32_t eid : candidates) EXPECT_GT(Unit(GuidOf(eid)).worldUnitFollowLevel().Value, 1) << GuidOf(eid);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), Unit("u-a02").id().Value), 0) << "level 1";

    // The target is taken from the board's own candidates, so the test does not depend on which
    // fixture hero comes first.
    const std::string target = GuidOf(candidates.front());
    Touch(board, "TargetCardSlot");
    // The reset board opens the same select popup type as the ascend board's base slot, so the
    // same helpers work on it.
    auto* select = dynamic_cast<UpgradeBaseCardSelect*>(hub->TopModal());
    ASSERT_NE(select, nullptr);
    PickCard(*select, target);
    Touch(*select, "Box/OKButton");
    ASSERT_EQ(board.TargetUnitEid(), Unit(target).id().Value);
    EXPECT_TRUE(Shown(board, "TargetCardSlot/TargetUnitCard"));

    // One diamond short: the not-enough toast, nothing opened or sent.
    rig.f().SetCrnBase(CrnType::diamond, 99, 0, 0);
    Touch(board, "ResetButton");
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_TRUE(Sent().empty());

    rig.f().SetCrnBase(CrnType::diamond, 300, 0, 0);
    Touch(board, "ResetButton");
    auto* confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    // The back key closes the confirmation and sends nothing.
    PressBack();
    AdvanceUnscaled(0.3f);
    EXPECT_TRUE(Sent().empty());
    Touch(board, "ResetButton");
    // The back key closed the first popup, so the pointer is read again from the top modal instead
    // of being reused.
    confirm = dynamic_cast<UI::Temple::InitMaterialPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    Touch(*confirm, "Box/ResetButton");
    ASSERT_EQ(Sent(), std::vector<std::string>{"unit/resetUnit"});
    EXPECT_EQ(SentCall(0).request.at("costNo"), 0);
    EXPECT_EQ(SentCall(0).request.at("unitGuid"), target);
    // Checked before Answer runs: the target is cleared on sending, so handling the reply cannot
    // rely on the board still holding it. The test keeps the guid in its own string for the same
    // reason.
    EXPECT_EQ(board.TargetUnitEid(), -1) << "the board is cleared before the reply";
    // The guid is spliced between two raw strings, because the reply has to name the hero that was
    // sent for the level check at the end to see its change.
    Answer(R"({"unit": {"meta": {"typeID": "KNIGHT_R1", "guid": ")" + target + R"("}, "growth": {"level": 1, "upperPsvLv": 0}},
               "addValuResults": [{"valuObj": {"category": "CRN", "CRN": {"type": "gold", "amount": 500}}}]})");
    rig.Frame();
    Frame();
    // The reply carries one added value, 500 gold, and it must lead to a single reward popup.
    ASSERT_EQ(rewards.popups.size(), 1u);
    // The candidates were checked by follow level, while the reply's growth level of 1 is checked
    // on the body level.
    EXPECT_EQ(Unit(target).worldUnitBodyLevel().Value, 1);
}

}  // namespace
