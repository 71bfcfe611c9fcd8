// The inventory's use, choice and sale popups: their rules as tables, then each popup opened
// over the fixture account and clicked through the event system: the piece and ticket popups'
// batches and refusals, the enchant item's effect lines, the selectable box's single and
// multiple choice and its call, and the relic sale's slider, gold, early stack change, record
// and gold flight.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/MetaContext.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/grids/InventoryGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconInfos.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/viewdata/FieldConfig.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"

namespace {

using namespace UI::SideMenu;
using Sel = EMultipleChoiceRewardSelectType;
using ZR::Types::Valu::ValuObj;

// What the reward flight layer is handed.
struct FlyIn : Engine::ComponentOf<FlyIn>, UI::ITakeIdleRewardEventHandler {
    // One inner list is kept for each call, so a comparison checks both how many times the layer
    // was called and what it was given.
    std::vector<std::vector<std::string>> images;
    // Flattens each value to "category:type:count", so gold reads as "CRN:gold:" and its count.
    // The start position is ignored.
    void EnqueueIconImageDrops(const std::vector<ValuObj>& valus, Engine::Vector3) override {
        std::vector<std::string> out;
        for (const auto& v : valus) out.push_back(v.category + ":" + v.GetTypeNameInCategory() + ":" + std::to_string(v.GetCount()));
        images.push_back(std::move(out));
    }
    void EnqueueValuIconDrops(const std::vector<ValuObj>&) override {}
};

// Counts the inventory refreshes told on the event bus.
struct InventoryRefreshes : Engine::ComponentOf<InventoryRefreshes>, UI::SideMenu::IInventoryEventHandler {
    int count = 0;
    void UpdateInventory() override { ++count; }
};

// ---- rules ----

TEST(ItemUseRules, BatchesTicketsAndTheRelicSlider) {
    // A batch size of 0 has two meanings here: a piece with no batch size gives no uses at all,
    // while a ticket needs no batch and its maximum is simply the number held.
    struct Case {
        const char* category;
        int held, perBatch, maximum;
    };
    // Division rounds down: 25 pieces at 10 a batch give 2 uses with 5 left over, and 5 at 10 give
    // 0. The 12 at 0 row also checks that a zero batch size is never divided by.
    for (const Case& c : {Case{"gachapiece", 25, 10, 2}, Case{"gachapiece", 5, 10, 0}, Case{"unitpiece", 12, 5, 2}, Case{"unitpiece", 12, 0, 0},
                          Case{"gachaticket", 3, 0, 3}})
        EXPECT_EQ(AccumulateMaximum(c.category, c.held, c.perBatch), c.maximum) << c.category << " " << c.held << "/" << c.perBatch;
    // The 0.5 channel fixes the rounding: 0.5 * 255 is 127.5, which must come out as 128 (80 in
    // hex) and not be cut to 7F.
    EXPECT_EQ(ColorTag({1.0f, 0.0f, 0.5f, 1.0f}), "<color=#FF0080FF>") << "red, green, blue, alpha";
    // A stack of five starts at one relic and cannot go below it, so a sale of nothing cannot be
    // chosen.
    const SaleSlider five = SaleSliderFor(5);
    EXPECT_EQ((std::tuple{five.minimum, five.maximum, five.value, five.blocked}), (std::tuple{1, 5, 1, false}));
    // With one relic the minimum drops to 0, so the slider still has a range, and the value rests
    // at its upper end. The blocker is what keeps it from being dragged to 0.
    const SaleSlider one = SaleSliderFor(1);
    EXPECT_EQ((std::tuple{one.minimum, one.maximum, one.value, one.blocked}), (std::tuple{0, 1, 1, true})) << "a single relic cannot be dragged";
    // The category picks the popup's template. OpenItem relies on this, since it looks for one
    // popup class on whatever modal the tap opened.
    EXPECT_EQ(PopupPathOf("gachaticket"), std::string("Inven/InventoryAvailablePopup"));
    EXPECT_EQ(PopupPathOf("stagedropall"), std::string("Inven/InventoryCurrencyPopup"));
    EXPECT_EQ(PopupPathOf("selectable"), std::string("Inven/MultipleChoiceRewardBoxSingular"));
    EXPECT_EQ(PopupPathOf("enchant"), std::string("Inven/InventorySoulDetailPopup"));
    EXPECT_EQ(PopupPathOf("gearpoint"), std::string("Inven/InventoryUnavailablePopup"));
}

// Builds a state with n choices, none of them picked. The two lists must have the same length, as
// a choice's index is used in both; held is the number of boxes that can be spread over them.
ChoiceState Choices(int n, int held) {
    ChoiceState s;
    s.counts.assign(static_cast<std::size_t>(n), 0);
    s.marked.assign(static_cast<std::size_t>(n), false);
    s.held = held;
    return s;
}

// Works on the bare choice state with no popup. Select returns whether the pick was taken, and the
// counts are then read back in the form in which they are sent.
TEST(ItemUseRules, ChoicesAreCappedByTheBoxesAndSingleChoiceKeepsOne) {
    ChoiceState m = Choices(3, 3);
    EXPECT_TRUE(m.Select(0, Sel::MULTIPLE_INCREASE));
    EXPECT_TRUE(m.Select(0, Sel::MULTIPLE_INCREASE));
    EXPECT_TRUE(m.Select(1, Sel::MULTIPLE_INCREASE));
    EXPECT_EQ(m.Total(), 3);
    EXPECT_FALSE(m.Select(2, Sel::MULTIPLE_INCREASE)) << "every box is spread already";
    // Pairs of choice index and count, in index order. The third choice stands at 0 and is left
    // out.
    EXPECT_EQ(m.SelCounts(), (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}}));
    // Minus on a choice at 0 while another has one leaves it at 0; minus on that one clears it.
    ChoiceState d = Choices(3, 3);
    d.Select(1, Sel::MULTIPLE_INCREASE);
    d.Select(0, Sel::MULTIPLE_DECREASE);
    EXPECT_EQ(d.counts[0], 0);
    EXPECT_EQ(d.Total(), 1);
    d.Select(1, Sel::MULTIPLE_DECREASE);
    EXPECT_EQ(d.Total(), 0);
    // The mark goes away with the last count, so a choice at 0 does not look picked.
    EXPECT_FALSE(d.marked[1]);
    EXPECT_FALSE(d.Select(1, Sel::MULTIPLE_DECREASE)) << "nothing to take back";
    ChoiceState s = Choices(2, 1);
    // Two picks in a row: the second takes the mark from the first instead of adding to it, and
    // the count stays at 1.
    s.Select(0, Sel::SINGLE_SELECT);
    s.Select(1, Sel::SINGLE_SELECT);
    EXPECT_EQ(s.marked, (std::vector<bool>{false, true}));
    EXPECT_EQ(s.SelCounts(), (std::vector<std::pair<int, int>>{{1, 1}}));
    // Index 5 lies outside the two choices and must be refused before either list is indexed.
    EXPECT_FALSE(s.Select(5, Sel::SINGLE_SELECT));
}

// ---- the popups ----

class ItemUseScreen : public BattleScreenTest::ScreenFixture {
protected:
    // The base binding runs first, then the side menu's outward calls are redirected: toasts and
    // rewards are recorded, while closing modals still goes to the real hub so the tests can see
    // popups disappear.
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<SideMenuEnv>([&](SideMenuEnv& env) {
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            // Only the number of results is kept. An answer with two empty results is therefore
            // enough to show that the reply reached the reward window.
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
            env.closeAllModals = [this] { hub->ForceCloseAllModals(); };
            // The clock and the assets are borrowed from the fixture; the env does not own them.
            env.clock = &clock;
            env.assets = assets.get();
        });
    }
    // Goes the player's way: finds the lobby's side menu, clicks the bag and returns the menu on
    // top. The result is null if the bag is missing, the click misses or another menu is on top,
    // so callers assert on it before going on.
    UIInventroy* Open() {
        Frame();
        Engine::SceneObject* side = UI::FindDeep(*hub->gameObject(), "SideMenu");
        Engine::SceneObject* bag = side != nullptr ? side->Find("NormalPanel/SideMenu/Slot/Inventory") : nullptr;
        if (bag == nullptr || !Click(*bag)) return nullptr;
        Frame();
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject()->GetComponent<UIInventroy>() : nullptr;
    }
    // Finds the item among the shown icons, taps it and returns the popup it opens. Null means
    // that the item is not listed or that the top modal has no T. Calls raised by the tap are
    // answered before returning, so a test that counts sent calls afterwards starts with none
    // pending.
    template <class T>
    T* OpenItem(UIInventroy& inv, const std::string& itemID) {
        const auto& shown = inv.Shown();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (auto* item = dynamic_cast<const UI::IconInfos::InvenIconInfo*>(shown[i].get()); item != nullptr && item->_itemID == itemID) {
                auto* grid = inv.gameObject()->GetComponentInChildren<UI::IconGrids::InvenIconGrid>(true);
                // The position in the shown list is passed on as the grid index, so the grid must
                // hold its icons in the same order as Shown().
                if (grid == nullptr || !ClickGridIcon(*grid, static_cast<std::int32_t>(i))) {
                    ADD_FAILURE() << "the tap on " << itemID << "'s icon misses";
                    return nullptr;
                }
                // The new mark's call is answered.
                Note();
                while (rig.server.answered < rig.server.calls.size()) rig.server.Reply();
                AdvanceUnscaled(0.5f);
                return hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<T>() : nullptr;
            }
        return nullptr;
    }
    static std::string TextAt(Engine::SceneObject& root, const char* path) {
        Engine::SceneObject* o = root.Find(path);
        auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
    int Held(const std::string& itemID) {
        WorldEntity* e = rig.f().GetItemEntity(itemID);
        return e != nullptr && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : -1;
    }
    // Both lists grow over the whole test and are not cleared between popups, so an equality check
    // covers everything recorded so far.
    std::vector<std::string> toasts;
    std::vector<std::size_t> rewards;
};

// Follows one popup class through two categories: pieces, where a use takes a whole batch, and
// tickets, where a use takes one.
TEST_F(ItemUseScreen, GachaPiecesAreUsedInWholeBatchesAndTicketsOneByOne) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    auto* pieces = OpenItem<UIInventoryAccumulateItemPopup>(*inv, "GP_HERO");
    ASSERT_NE(pieces, nullptr);
    Engine::SceneObject& go = *pieces->gameObject();
    // 25 shards at 10 a batch: two batches, the slider at both.
    EXPECT_EQ(pieces->Maximum(), 2);
    // The chosen amount over the maximum, counted in batches; the pieces themselves are in
    // HasCountText.
    EXPECT_EQ(TextAt(go, "CountText"), "2/2");
    EXPECT_EQ(TextAt(go, "HasCountText"), "25");
    EXPECT_FALSE(go.Find("Slider/TouchBlocker")->activeSelf());
    ASSERT_TRUE(Press(*go.Find("ConfirmButton")));
    ASSERT_EQ(Sent().back(), "inven/useGachaPiece");
    // The request counts batches, not pieces: 2 times at 10 a batch takes 20 of the 25 and leaves
    // 5.
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("times"), 2);
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("itemID"), "GP_HERO");
    // The loading window covers the time the call is out, and must be gone once the answer has
    // been handled.
    EXPECT_TRUE(hub->IsLoadingWindowOpened(UIInventoryPopupWithSlider::kLoadingID));
    Answer("{\"addValuResults\":[{},{}]}");
    rig.Frame();
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(UIInventoryPopupWithSlider::kLoadingID));
    EXPECT_EQ(rewards, (std::vector<std::size_t>{2}));
    EXPECT_EQ(hub->TopModal(), nullptr);

    // The inventory menu is still open under the closed popup, so the same pointer can be used for
    // the next item.
    auto* tickets = OpenItem<UIInventoryAccumulateItemPopup>(*inv, "GT_HERO");
    ASSERT_NE(tickets, nullptr);
    EXPECT_EQ(tickets->Maximum(), 3);
    // Down to 0 with the minus stepper: the confirm button darkens and nothing is sent.
    for (int i = 0; i < 3; ++i) {
        // Three steps of one take the value from 3 to 0. Unlike the relic sale's slider, this one
        // may reach 0, and the refusal is left to the confirm button.
        ASSERT_TRUE(Click(*tickets->gameObject()->Find("MinusButton/ButtonPanel/Touch")));
        AdvanceUnscaled(0.1f);
    }
    EXPECT_EQ(tickets->Value(), 0);
    EXPECT_EQ(tickets->gameObject()->Find("ConfirmButton")->GetComponent<UI::ButtonComponents::DarkableButton>()->State(),
              UI::ButtonComponents::DarkableButton::ButtonState::Dark);
    const std::size_t before = Sent().size();
    AdvanceUnscaled(0.3f);  // the steppers' shared button block
    // The dark look does not disable the button: the press still lands and is answered with a
    // toast instead of a call.
    EXPECT_TRUE(Press(*tickets->gameObject()->Find("ConfirmButton")));
    EXPECT_EQ(toasts, (std::vector<std::string>{"TOASTMSG_NOT_SET_AMOUNT_USE_ITEM"}));
    EXPECT_EQ(Sent().size(), before);
    EXPECT_EQ(TextAt(*tickets->gameObject(), "CountText"), "0/3") << "a ticket's count is never coloured";
}

// With 5 pieces at 10 a batch the maximum is 0, which differs from a value of 0 chosen by the
// player: the slider is blocked, the count is coloured and another toast is shown.
TEST_F(ItemUseScreen, TooFewPiecesForABatchBlockTheSliderAndRefuse) {
    // Five shards at ten a batch.
    rig.f().GetItemEntity("GP_HERO")->ReplaceWorldInvenItemCount(5);
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    auto* pieces = OpenItem<UIInventoryAccumulateItemPopup>(*inv, "GP_HERO");
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->Maximum(), 0);
    EXPECT_TRUE(pieces->gameObject()->Find("Slider/TouchBlocker")->activeSelf());
    // The expected tag is built from the popup's own colour field, so a change of that colour in
    // the template does not break the check.
    EXPECT_EQ(TextAt(*pieces->gameObject(), "CountText"), ColorTag(pieces->m_kCountTextColor) + "0/0</color>");
    const std::size_t before = Sent().size();
    EXPECT_TRUE(Press(*pieces->gameObject()->Find("ConfirmButton")));
    EXPECT_EQ(toasts, (std::vector<std::string>{"TOASTMSG_CAN_NOT_USE"}));
    EXPECT_EQ(Sent().size(), before);
    // A unit piece's batches come from its own count (12 at 5).
    PressBack();
    auto* unit = OpenItem<UIInventoryAccumulateItemPopup>(*inv, "UP_KNIGHT");
    ASSERT_NE(unit, nullptr);
    // 12 pieces at 5 a batch make 2 uses and leave 2 pieces over.
    EXPECT_EQ(unit->Maximum(), 2);
    EXPECT_TRUE(Press(*unit->gameObject()->Find("ConfirmButton")));
    // The same popup class sends a different call here: the item's category decides which one.
    ASSERT_EQ(Sent().back(), "inven/useUnitPiece");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("times"), 2);
    // A refusal leaves the popup open.
    Answer("{}", "NOT_ENOUGH_ITEM");
    rig.Frame();
    // A refusal must still close the loading window, or the popup left open below it could not be
    // used again.
    EXPECT_FALSE(hub->IsLoadingWindowOpened(UIInventoryPopupWithSlider::kLoadingID));
    EXPECT_NE(hub->TopModal(), nullptr);
}

// The sub-name line is the item's grade; an item without one (its grade NULL_VAL) shows none.
TEST_F(ItemUseScreen, AnItemWithoutAGradeShowsNoSubNameLine) {
    // Casts away const to edit the game data row itself, so that the popup reads the changed grade
    // through its normal lookup.
    auto* row = const_cast<GameData::JsonObject::Item*>(
        rig.f().GameData()->Get<GameData::JsonObject::Item>(std::string_view("GT_HERO")));
    ASSERT_NE(row, nullptr);
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    struct Case {
        const char* gradeName;
        bool shown;
    };
    // An empty grade name and the text NULL_VAL both count as having no grade.
    for (const Case& c : {Case{"Rare", true}, Case{"", false}, Case{"NULL_VAL", false}}) {
        SCOPED_TRACE(c.gradeName);
        // The grade is changed before the popup opens, and every pass opens a new one, so what is
        // shown comes from the value just set.
        row->gradeName = c.gradeName;
        auto* tickets = OpenItem<UIInventoryAccumulateItemPopup>(*inv, "GT_HERO");
        ASSERT_NE(tickets, nullptr);
        Engine::SceneObject& go = *tickets->gameObject();
        EXPECT_EQ(go.Find("SubNameBg")->activeSelf(), c.shown);
        // Checked in the hierarchy: the text disappears because its background does, whatever its
        // own active flag says.
        EXPECT_EQ(go.Find("SubNameBg/SubNameText")->activeInHierarchy(), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextAt(go, "SubNameBg/SubNameText"), "GRADE_Rare");
        }
        // The popup must be gone before the next pass, because OpenItem returns whatever modal is
        // on top.
        PressBack();
        AdvanceUnscaled(0.5f);
    }
    // The edit went into the game data and not into a copy, so the grade is put back to Rare.
    row->gradeName = "Rare";
}

TEST_F(ItemUseScreen, AnEnchantItemShowsItsGradeAndEffectLines) {
    // The grade colour list comes through the meta context's asset service, as in the client.
    if (!rig.contexts.meta().hasMetaAssetService()) rig.contexts.meta().SetMetaAssetService(assets.get());
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    auto* soul = OpenItem<UInventorySoulDetailInfoPopup>(*inv, "MC_GOBLIN");
    ASSERT_NE(soul, nullptr);
    Engine::SceneObject& go = *soul->gameObject();
    EXPECT_TRUE(go.Find("SubNameBg")->activeSelf());
    EXPECT_EQ(TextAt(go, "SubNameBg/SubNameText"), "GRADE_Rare");
    // In the grade's colour: the list's first Rare entry.
    const Engine::Color rare = go.Find("SubNameBg/SubNameText")->GetComponent<Engine::Text>()->color;
    EXPECT_FLOAT_EQ(rare.r, 0.2f);
    EXPECT_FLOAT_EQ(rare.g, 0.4f);
    EXPECT_FLOAT_EQ(rare.b, 1.0f);
    EXPECT_NE(TextAt(go, "StatText"), "");
    EXPECT_EQ(TextAt(go, "StatText").find('\n'), std::string::npos) << "one effect, no line break after it";
    EXPECT_EQ(TextAt(go, "HasCountText"), "2");
    ASSERT_TRUE(Press(*go.Find("CancelButton")));
    EXPECT_EQ(hub->TopModal(), nullptr);
}

// Three boxes are held and three rewards offered. The test spends the boxes through the plus
// buttons, takes some back, and checks that the call carries the final spread.
TEST_F(ItemUseScreen, ABoxOfChoicesSpreadsItsBoxesAndSendsTheCounts) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    auto* box = OpenItem<UIMultipleChoiceRewardPopup>(*inv, "SEL_CHEST");
    ASSERT_NE(box, nullptr);
    Engine::SceneObject& go = *box->gameObject();
    ASSERT_TRUE(box->IsMultipleChoice());
    ASSERT_EQ(box->Rows().size(), 3u);
    // Boxes spread so far over boxes held.
    EXPECT_EQ(TextAt(go, "TotalCountPanel/TotalCountText"), "0 / 3");
    EXPECT_FALSE(go.Find("InfoList")->activeSelf());
    // In multiple choice a row is driven by its plus and minus buttons, so the single-choice
    // button is hidden.
    EXPECT_FALSE(box->Rows()[0]->gameObject()->Find("SelectButton")->activeSelf());
    // Nothing chosen: a toast, no call.
    const std::size_t before = Sent().size();
    EXPECT_TRUE(Press(*box->gameObject()->Find("ConfirmButton")));
    EXPECT_EQ(toasts, (std::vector<std::string>{"TOASTMSG_NOT_SELECT_REWARD"}));
    EXPECT_EQ(Sent().size(), before);
    // A true result says that the press landed, not that a box was added: the press on row 2
    // succeeds although its count stays at 0.
    auto plus = [&](int row) { return Press(*box->Rows()[static_cast<std::size_t>(row)]->gameObject()->Find("CountControl/PlusButton")); };
    ASSERT_TRUE(plus(0));
    ASSERT_TRUE(plus(0));
    ASSERT_TRUE(plus(1));
    ASSERT_TRUE(plus(2));
    EXPECT_EQ(TextAt(go, "TotalCountPanel/TotalCountText"), "3 / 3");
    EXPECT_EQ(box->Rows()[2]->SelectCount(), 0) << "no box is left for a third choice";
    EXPECT_EQ(TextAt(*box->Rows()[0]->gameObject(), "CountControl/CountText"), "2");
    EXPECT_TRUE(box->Rows()[0]->Marked());
    // A minus steps its row down to 0 and no further, and gives the box back.
    auto minus = [&](int row) {
        return Press(*box->Rows()[static_cast<std::size_t>(row)]->gameObject()->Find("CountControl/MinusButton"));
    };
    // Row 1 holds one box. The first press takes it back and the second finds nothing, so the
    // total falls from 3 to 2 and no further.
    ASSERT_TRUE(minus(1));
    ASSERT_TRUE(minus(1));
    EXPECT_EQ(TextAt(*box->Rows()[1]->gameObject(), "CountControl/CountText"), "0");
    EXPECT_FALSE(box->Rows()[1]->Marked());
    EXPECT_EQ(TextAt(go, "TotalCountPanel/TotalCountText"), "2 / 3");
    // The box given back can be spent again: 2 on row 0 and 1 on row 1 use up all three.
    ASSERT_TRUE(plus(1));
    EXPECT_EQ(TextAt(*box->Rows()[1]->gameObject(), "CountControl/CountText"), "1");
    ASSERT_TRUE(Press(*go.Find("ConfirmButton")));
    ASSERT_EQ(Sent().back(), "inven/useSelectable");
    const auto& request = SentCall(sent.size() - 1).request;
    EXPECT_EQ(request.at("itemID"), "SEL_CHEST");
    // The idx is the row's position counted from 0. Row 2 got nothing and is not sent.
    EXPECT_EQ(request.at("selCounts").dump(), R"([{"idx":0,"count":2},{"idx":1,"count":1}])");
    Answer("{\"addValuResults\":[{},{}]}");
    rig.Frame();
    Frame();
    EXPECT_EQ(rewards, (std::vector<std::size_t>{2}));
    EXPECT_EQ(hub->TopModal(), nullptr);
}

// Single choice first, as picked and sent from the inventory, then the same popup class opened as
// a plain list.
TEST_F(ItemUseScreen, ASingleChoiceBoxKeepsOnePickAndTheInformationModeOnlyLists) {
    UIInventroy* inv = Open();
    ASSERT_NE(inv, nullptr);
    auto* box = OpenItem<UIMultipleChoiceRewardPopup>(*inv, "SEL_ONE");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsMultipleChoice());
    EXPECT_FALSE(box->gameObject()->Find("TotalCountPanel")->activeSelf());
    ASSERT_EQ(box->Rows().size(), 2u);
    // The reverse of the multiple-choice rows: the count buttons are hidden and the select button
    // is used.
    EXPECT_FALSE(box->Rows()[0]->gameObject()->Find("CountControl")->activeSelf());
    ASSERT_TRUE(Press(*box->Rows()[0]->gameObject()->Find("SelectButton")));
    ASSERT_TRUE(Press(*box->Rows()[1]->gameObject()->Find("SelectButton")));
    EXPECT_FALSE(box->Rows()[0]->Marked());
    EXPECT_TRUE(box->Rows()[1]->Marked());
    EXPECT_TRUE(Press(*box->gameObject()->Find("ConfirmButton")));
    ASSERT_EQ(Sent().back(), "inven/useSelectable");
    // In single choice the count is 1, and the first pick leaves no trace in the call.
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("selCounts").dump(), R"([{"idx":1,"count":1}])");
    Answer("{}", "NOT_ENOUGH_ITEM");
    rig.Frame();
    EXPECT_EQ(hub->TopModal(), box) << "a refusal leaves the box open";
    // The refused box is still on top, so it is closed before the information popup is pushed.
    PressBack();
    Frame();
    // The information mode: the choices only, in the information list.
    Engine::SceneObject* o = SideMenuEnv::Of(&ui->Services()).pushModal(UIMultipleChoiceRewardPopup::kTemplate);
    ASSERT_NE(o, nullptr);
    auto* info = o->GetComponent<UIMultipleChoiceRewardPopup>();
    // This mode is set up from a plain item value, so the popup is pushed directly instead of
    // being opened by a tap in the inventory.
    info->InitializeInfo(*ZR::Types::Valu::ValuObj::CreateValuITM("SEL_CHEST", 1));
    // The same item is a multiple-choice box when opened from the inventory; in the information
    // mode it offers no choice at all.
    EXPECT_FALSE(info->IsMultipleChoice());
    EXPECT_TRUE(o->Find("InfoList")->activeSelf());
    EXPECT_FALSE(o->Find("ChoiceList")->activeSelf());
    EXPECT_FALSE(o->Find("ConfirmButton")->activeSelf());
    ASSERT_EQ(info->Rows().size(), 3u);
    for (auto* r : info->Rows()) {
        EXPECT_FALSE(r->gameObject()->Find("CountControl")->activeSelf());
        EXPECT_FALSE(r->gameObject()->Find("SelectButton")->activeSelf());
        // The rows are built under the information list's content, because the choice list is
        // hidden here and would hide them too.
        EXPECT_EQ(r->gameObject()->parent(), o->Find("InfoList/Viewport/Content"));
    }
}

// Follows one sale from the slider to the reply. The stack is reduced when the call goes out, so
// the reply must not reduce it a second time.
TEST_F(ItemUseScreen, RelicsAreSoldWithTheSliderAndTheStackDropsAtOnce) {
    Frame();
    Engine::SceneObject* o = SideMenuEnv::Of(&ui->Services()).pushModal(InventoryItemSellPopup::kTemplate);
    ASSERT_NE(o, nullptr);
    auto* sale = o->GetComponent<InventoryItemSellPopup>();
    // The popup is pushed without going through the inventory, so it has to be given its relic
    // before its texts mean anything.
    sale->Initialize("RLC_1003");
    AdvanceUnscaled(0.5f);
    // Five relics of grade 2 at 300 gold each.
    EXPECT_EQ(TextAt(*o, "CountText"), "1/5");
    EXPECT_EQ(sale->GoldShown(), 300);
    EXPECT_FALSE(o->Find("Slider/TouchBlocker")->activeSelf());
    ASSERT_TRUE(Click(*o->Find("MinusButton/ButtonPanel/Touch")));
    AdvanceUnscaled(0.1f);
    EXPECT_EQ(sale->Value(), 1) << "minus at one stays";
    for (int i = 0; i < 3; ++i) {
        // Three steps take the value from 1 to 4, and the gold follows it: 4 * 300 = 1200.
        ASSERT_TRUE(Click(*o->Find("PlusButton/ButtonPanel/Touch")));
        AdvanceUnscaled(0.1f);
    }
    EXPECT_EQ(sale->Value(), 4);
    EXPECT_EQ(sale->GoldShown(), 1200);
    EXPECT_EQ(TextAt(*o, "CountText"), "4/5");
    // The first press goes from 4 to 5 and the other two change nothing, as all five relics are
    // chosen.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Press(*sale->gameObject()->Find("PlusButton")));
    EXPECT_EQ(sale->Value(), 5) << "plus at the maximum stays";
    // Two steps back, from 5 to 3, set the amount that is sold below.
    EXPECT_TRUE(Press(*sale->gameObject()->Find("MinusButton")));
    EXPECT_TRUE(Press(*sale->gameObject()->Find("MinusButton")));
    // Held from before the sale so that the same stack can be watched as the call goes out, while
    // it is pending and after the reply.
    WorldEntity* stack = rig.f().GetColdRelicEntity("CR#RLC_1003");
    ASSERT_TRUE(Press(*o->Find("SellButton")));
    EXPECT_EQ(stack->worldDepotColdRelicCount().Value, 2) << "three of five, before the reply";
    ASSERT_EQ(Sent().back(), "gallery/sellRelicV2");
    // The call names the relic by its "CR#" id, while the popup was set up with the id without
    // that prefix.
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("crIDCounts").dump(), R"([{"crID":"CR#RLC_1003","count":3}])");
    // A second press while the sale is out sends nothing more.
    const std::size_t before = Sent().size();
    // The press itself lands. If it started another sale, three more relics would be taken from
    // the two that are left.
    ASSERT_TRUE(Press(*o->Find("SellButton")));
    EXPECT_EQ(Sent().size(), before);
    EXPECT_EQ(stack->worldDepotColdRelicCount().Value, 2);
    // The flight layer hears the sale's gold image.
    auto& listener = uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("FlyIn"));
    auto& flyIn = listener.AddComponent<FlyIn>();
    events.StartListening<UI::ITakeIdleRewardEventHandler>(listener);
    auto& refreshes = listener.AddComponent<InventoryRefreshes>();
    events.StartListening<UI::SideMenu::IInventoryEventHandler>(listener);
    const std::size_t logsBefore = rig.logs.size();
    // Three relics at 300 gold each bring 900.
    Answer(R"({"addValuResults": [{"valuObj": {"category": "CRN", "CRN": {"type": "gold", "amount": 900}}}]})");
    rig.Frame();
    Frame();
    EXPECT_EQ(hub->TopModal(), nullptr) << "every popup closes";
    EXPECT_EQ(rewards, (std::vector<std::size_t>{1}));
    EXPECT_EQ(stack->worldDepotColdRelicCount().Value, 2);
    // The sale's record names the relic and what it brought.
    ASSERT_GT(rig.logs.size(), logsBefore);
    // The search starts at the first record written after the reply, so an earlier one of the same
    // name cannot satisfy it.
    const auto sold = std::find_if(rig.logs.begin() + static_cast<std::ptrdiff_t>(logsBefore), rig.logs.end(),
                                   [](const auto& r) { return r.name == "relic_delete"; });
    ASSERT_NE(sold, rig.logs.end());
    ASSERT_EQ(sold->data["relic_data"].size(), 1u);
    const auto& relic = sold->data["relic_data"][0];
    EXPECT_EQ(relic["relic_idx"], "RLC_1003");
    EXPECT_EQ(relic["region"], "ROYAL");
    EXPECT_EQ(relic["part"], "RC");
    EXPECT_FALSE(relic["grade"].get<std::string>().empty());
    // The gold here is the amount given in the reply.
    EXPECT_EQ(sold->data["pr_data"].dump(), R"([{"type":"gold","amt":900}])");
    // One gold image of the first step of the reward flight's settings, from the screen's origin.
    const auto config = Battle::TakeIdleRewardEffectConfig::Get(assets.get());
    ASSERT_NE(config, nullptr);
    // The expected count is read from the same settings the popup uses. It is a number of images
    // to fly, not the 900 gold earned. The single inner list also shows that the layer was called
    // once.
    EXPECT_EQ(flyIn.images, (std::vector<std::vector<std::string>>{{"CRN:gold:" + std::to_string(config->GetImageAmountStep(1).gold)}}));
    EXPECT_EQ(refreshes.count, 1) << "the inventory is told to refresh once";
    // Both handlers are taken off the event bus again, so nothing later in the fixture is sent to
    // them.
    events.StopListening<UI::ITakeIdleRewardEventHandler>(listener);
    events.StopListening<UI::SideMenu::IInventoryEventHandler>(listener);
}

// Covers the two ways a sale can fail, a refusal and a call without an answer. Both must undo the
// early drop of the stack and leave the popup ready for another try.
TEST_F(ItemUseScreen, ARefusedSaleGivesTheRelicsBackAndASingleRelicCannotBeDragged) {
    Frame();
    WorldEntity* one = rig.f().GetColdRelicEntity("CR#RLC_1002");
    ASSERT_EQ(one->worldDepotColdRelicCount().Value, 1);
    Engine::SceneObject* o = SideMenuEnv::Of(&ui->Services()).pushModal(InventoryItemSellPopup::kTemplate);
    ASSERT_NE(o, nullptr);
    auto* sale = o->GetComponent<InventoryItemSellPopup>();
    sale->Initialize("RLC_1002");
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(TextAt(*o, "CountText"), "1/1");
    EXPECT_TRUE(o->Find("Slider/TouchBlocker")->activeSelf());
    ASSERT_TRUE(Press(*o->Find("SellButton")));
    ASSERT_EQ(Sent().back(), "gallery/sellRelicV2");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("crIDCounts").dump(), R"([{"crID":"CR#RLC_1002","count":1}])");
    // The last relic is taken off at once, but the stack's entity stays at 0 and is not removed,
    // so the count can be given back to it.
    EXPECT_EQ(one->worldDepotColdRelicCount().Value, 0);
    Answer("{}", "RELIC_NOT_ENOUGH");
    rig.Frame();
    EXPECT_EQ(one->worldDepotColdRelicCount().Value, 1) << "a refused sale sold nothing";
    EXPECT_EQ(hub->TopModal(), sale);
    EXPECT_TRUE(rewards.empty());

    // A sale whose call gets no answer sold nothing either, and the next sale goes.
    ASSERT_TRUE(Press(*o->Find("SellButton")));
    ASSERT_EQ(Sent().back(), "gallery/sellRelicV2");
    EXPECT_EQ(one->worldDepotColdRelicCount().Value, 0);
    // Takes the pending call by hand instead of using Answer. Moving the answered counter on keeps
    // the server's queue in step, so this call is not answered again later.
    auto& lost = rig.server.calls.at(rig.server.answered++);
    ASSERT_TRUE(lost.fail);
    // Runs the call's failure path, where no reply record arrives at all.
    lost.fail();
    rig.Frame();
    EXPECT_EQ(one->worldDepotColdRelicCount().Value, 1);
    // The press that follows must raise the count by one: the block on a second press has to end
    // when the call fails, and not only when a reply comes.
    const std::size_t before = Sent().size();
    ASSERT_TRUE(Press(*o->Find("SellButton")));
    EXPECT_EQ(Sent().size(), before + 1) << "the next sale is sent";
}

}  // namespace
