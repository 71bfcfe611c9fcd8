// The console's common inventory and single picker on the hub over the fixture account: rows
// for the held items of a category (none for a count of 0), kept by item id across rebuilds,
// the use buttons a category shows, the calls the row's buttons send, and the picker handing
// back the chosen parameters once before it closes.
#include "game/ui/WorldHubRig.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestInventory.h"

namespace ContTestInventoryTest {
namespace {

using Debug::ContTest::ContTestButtonParams;
using Debug::ContTest::ContTestCommonInventory;
using Debug::ContTest::ContTestCommonInventoryItemRow;
using Debug::ContTest::ContTestCommonSinglePicker;

class ContTestInventory : public UITest::WorldHubScreen {
protected:
    ContTestCommonInventory* inventory = nullptr;

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        WorldHubScreen::SetUp();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        Debug::BindTestTools(std::move(tools));
    }
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }

    void Open(const std::string& cat) {
        Engine::SceneObject* made = hub->OpenContTestUI(ContTestCommonInventory::kPath);
        ASSERT_NE(made, nullptr);
        inventory = made->GetComponent<ContTestCommonInventory>();
        ASSERT_NE(inventory, nullptr);
        inventory->SetItems(cat);
        Step();
        AdvanceUnscaled(0.5f);
    }
    Engine::SceneObject& Rows() { return *inventory->gameObject()->Find("Window/ItemRows"); }
    std::vector<std::string> RowIDs() {
        std::vector<std::string> ids;
        for (const auto& c : Rows().children())
            if (auto* r = c->GetComponent<ContTestCommonInventoryItemRow>()) ids.push_back(r->Item()->id);
        return ids;
    }
    Engine::SceneObject* RowOf(const std::string& id) {
        for (const auto& c : Rows().children())
            if (auto* r = c->GetComponent<ContTestCommonInventoryItemRow>(); r && r->Item()->id == id) return c.get();
        return nullptr;
    }
    void Tap(Engine::SceneObject& target) {
        ASSERT_TRUE(Click(target)) << target.Path();
        AdvanceUnscaled(0.5f);
    }
    WorldEntity& ItemE(const std::string& id) { return *rig.f().GetItemEntity(id); }
};

TEST_F(ContTestInventory, RowsFollowTheHeldItemsAndAreKeptByItemID) {
    Open("NULL_VAL");
    std::vector<std::string> ids = RowIDs();
    // Every held item of the fixture account but the spent one ("dungeoncoin", 0 held).
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "dungeoncoin"), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "UP_KNIGHT"), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "HOLY_BRANCH"), 1);
    EXPECT_EQ(ids.size(), 16u);
    Engine::SceneObject* knight = RowOf("UP_KNIGHT");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->Find("ItemCount")->GetComponent<Engine::Text>()->text, "12");

    // A count change rebuilds the list with the same row objects.
    rig.f().PreAddItem("UP_KNIGHT", 3);
    Step();
    EXPECT_EQ(RowOf("UP_KNIGHT"), knight);
    EXPECT_EQ(knight->Find("ItemCount")->GetComponent<Engine::Text>()->text, "15");
    EXPECT_EQ(RowIDs(), ids);
    // An item spent to 0 loses its row on the rebuild; one gained from 0 gets one.
    rig.f().PreSpendItem("HOLY_BRANCH", 10);
    rig.f().PreAddItem("dungeoncoin", 1);
    Step();
    ids = RowIDs();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "HOLY_BRANCH"), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "dungeoncoin"), 1);
    EXPECT_EQ(RowOf("UP_KNIGHT"), knight);
}

TEST_F(ContTestInventory, ACategoryShowsItsItemsWithTheirUseButton) {
    struct Case {
        const char* cat;
        const char* item;
        const char* shown;
    };
    const Case cases[] = {
        {"unitpiece", "UP_KNIGHT", "UnitPieceUseButton"},   {"gachapiece", "GP_HERO", "GachaPieceUseButton"},
        {"gachaticket", "GT_HERO", "GachaTicketUseButton"}, {"stagedrop", "sd_gold_2h", "StageDropUseButton"},
        {"valubox", "vb_gold_small", "ValuBoxUseButton"},   {"selectable", "SEL_CHEST", "SelectableUseButton"}};
    const char* uses[] = {"UnitPieceUseButton", "GachaPieceUseButton", "GachaTicketUseButton",
                          "StageDropUseButton", "ValuBoxUseButton",    "SelectableUseButton"};
    for (const Case& c : cases) {
        Open(c.cat);
        Engine::SceneObject* row = RowOf(c.item);
        ASSERT_NE(row, nullptr) << c.cat;
        for (const auto& id : RowIDs())
            EXPECT_EQ(rig.f().GameData()->Get<GameData::JsonObject::Item>(id)->category, c.cat);
        for (const char* use : uses)
            EXPECT_EQ(row->Find(use)->activeSelf(), std::string(use) == c.shown) << c.cat << " " << use;
        inventory->CloseModal();
        AdvanceUnscaled(0.5f);
    }
}

TEST_F(ContTestInventory, TheRowsButtonsSendTheirCalls) {
    Open("NULL_VAL");
    // 12 unit pieces of a use count of 5: two uses, 2 pieces left out of the call.
    const std::size_t before = rig.server.calls.size();
    Tap(*RowOf("UP_KNIGHT")->Find("UnitPieceUseButton"));
    ASSERT_EQ(rig.server.calls.size(), before + 1);
    rig.server.answered = before;
    EXPECT_EQ(rig.server.calls.back().cmd, "inven/useUnitPiece");
    EXPECT_EQ(rig.server.calls.back().request.at("times"), 2);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(Debug::ContTest::kRowLoading));
    rig.server.Reply("{}", "NOT_ENOUGH");
    EXPECT_FALSE(hub->IsLoadingWindowOpened(Debug::ContTest::kRowLoading)) << "a refusal closes the loading window";

    // Too few gacha pieces: a toast and no call.
    rig.f().PreSpendItem("GP_HERO", 20);
    Tap(*RowOf("GP_HERO")->Find("GachaPieceUseButton"));
    EXPECT_EQ(rig.server.calls.size(), before + 1);
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "사용 개수 부족: 5 < 10");

    // Selling all of an item spends it at once and credits its price; its row goes.
    const std::int64_t gold = rig.f().GetVaultCurrency(CrnType::gold);
    Tap(*RowOf("MC_GOBLIN")->Find("SellAllButton"));
    ASSERT_EQ(rig.server.calls.size(), before + 2);
    EXPECT_EQ(rig.server.calls.back().cmd, "inven/sellItems");
    EXPECT_EQ(rig.server.calls.back().request.at("itemIDs"), ZR::Proto::Json::array({"MC_GOBLIN"}));
    EXPECT_EQ(rig.server.calls.back().request.at("counts"), ZR::Proto::Json::array({2}));
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold + 2 * 150);
    Step();
    EXPECT_EQ(RowOf("MC_GOBLIN"), nullptr);
    // A refused sale gives the items and the gold back.
    rig.server.answered = rig.server.calls.size() - 1;
    rig.server.Reply("{}", "NOT_ENOUGH_ITEM");
    EXPECT_EQ(rig.f().GetInvenItemCount("MC_GOBLIN"), 2);
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::gold), gold);
    // An item without a sell price cannot be sold.
    EXPECT_FALSE(RowOf("UP_KNIGHT")->Find("SellAllButton")->GetComponent<UI::AnimationButton>()->Interactable());

    // The new mark clears at once, and the server is told.
    WorldEntity& branch = ItemE("HOLY_BRANCH");
    ASSERT_TRUE(World::WorldFacade::IsWorldConfNewAdded(branch));
    Engine::SceneObject* row = RowOf("HOLY_BRANCH");
    EXPECT_TRUE(row->Find("ItemNew")->activeSelf());
    Tap(*row->Find("UnNewButton"));
    EXPECT_FALSE(World::WorldFacade::IsWorldConfNewAdded(branch));
    Step();  // the row hears the mark with the World's events
    EXPECT_FALSE(row->Find("ItemNew")->activeSelf());
    EXPECT_FALSE(row->Find("UnNewButton")->GetComponent<UI::AnimationButton>()->Interactable());
    EXPECT_EQ(rig.server.calls.back().cmd, "inven/unsetNewAdded");
    EXPECT_EQ(rig.server.calls.back().request.at("itemIDs"), ZR::Proto::Json::array({"HOLY_BRANCH"}));

    // A selectable item uses its whole held count, its picks adding up to it.
    Tap(*RowOf("SEL_CHEST")->Find("SelectableUseButton"));
    EXPECT_EQ(rig.server.calls.back().cmd, "inven/useSelectable");
    int sum = 0;
    for (const auto& pick : rig.server.calls.back().request.at("selCounts")) {
        EXPECT_LT(pick.at("idx").get<int>(), 3);
        sum += pick.at("count").get<int>();
    }
    EXPECT_EQ(sum, 3);
}

TEST(ContTestInventoryRules, PiecesAndPicks) {
    EXPECT_EQ(Debug::ContTest::PieceUseTimes(7, 3), 2);
    EXPECT_EQ(Debug::ContTest::PieceUseTimes(3, 3), 1);
    EXPECT_EQ(Debug::ContTest::PieceUseTimes(7, 0), 0);
    // Indices listed once each, in the order first drawn, with their counts.
    const std::vector<int> draws = {2, 0, 2, 2, 1};
    std::size_t next = 0;
    const auto picks = Debug::ContTest::SelectablePicks(5, 3, [&](int n) {
        EXPECT_EQ(n, 3);
        return draws[next++];
    });
    EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{2, 3}, {0, 1}, {1, 1}}));
    EXPECT_TRUE(Debug::ContTest::SelectablePicks(4, 0, [](int) { return 0; }).empty());
}

TEST_F(ContTestInventory, ThePickerHandsBackTheChosenParametersOnceAndCloses) {
    Engine::SceneObject* made = hub->OpenContTestUI(ContTestCommonSinglePicker::kPath);
    ASSERT_NE(made, nullptr);
    auto* picker = made->GetComponent<ContTestCommonSinglePicker>();
    for (const char* id : {"MC_GOBLIN", "MC_ORC"}) {
        auto prms = std::make_shared<ContTestButtonParams>();
        prms->Strs["itemID"] = id;
        picker->AddItem(std::string("card ") + id, prms);
    }
    std::vector<std::string> picked;
    bool openWhilePicked = false;
    picker->OnPickItem.AddListener([&](const ContTestButtonParams& p) {
        picked.push_back(p.Strs.at("itemID"));
        openWhilePicked = hub->TopModal() == picker;
    });
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& rows = *made->Find("Window/ItemRows");
    ASSERT_EQ(rows.childCount(), 2u);
    EXPECT_EQ(rows.child(1)->Find("Text")->GetComponent<Engine::Text>()->text, "card MC_ORC");
    Tap(*rows.child(1));
    EXPECT_EQ(picked, std::vector<std::string>{"MC_ORC"});
    EXPECT_TRUE(openWhilePicked) << "the opener hears the pick before the picker goes";
    EXPECT_EQ(hub->IsWindowOfTypeObject<ContTestCommonSinglePicker>(), nullptr);
}

}  // namespace
}  // namespace ContTestInventoryTest
