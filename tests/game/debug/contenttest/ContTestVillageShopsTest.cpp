// The console's market and train-station windows on the hub over the fixture account and the
// fixture's content openings, their calls answered by the local game server (its clock is the
// World's: the real time): the set list, a set without a schedule refusing both buttons, the
// free refresh of a new period then a paid one, a buy counted on its row; the gacha rows'
// states, a closed region menu bought open instead of pulled, the pickup unit chosen, a pull
// with the second cost, the ten-pull of a menu without one.
#include "game/debug/contenttest/ConsoleWindowFixture.h"

#include <ctime>
#include <string>
#include <vector>

#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldMarket.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestVillageShops.h"
#include "game/debug/contenttest/LocalServerBridge.h"
#include "game/ui/framework/MsgPopup.h"
#include "platform/engine/Controls.h"

namespace ContTestVillageShopsTest {
namespace {

using namespace Debug::ContTest;

class ContTestShops : public ContTestSupport::ConsoleWindowFixture {
protected:
    ContTestShops() : ConsoleWindowFixture({"/contopen/ContOpen.json"}) {}
    void BeforeHub() override { contOpenRows = UITest::ContOpenRowsOf({"/contopen/ContOpen.json"}); }
    void AfterTools() override {
        rig.gameTime = static_cast<double>(std::time(nullptr));
        rig.server.answered = rig.server.calls.size();
    }
    std::string Toast() { return hub->GetToastMessage()->shownText(); }
    ContTestVillageMarketSetPopup* OpenSet(const std::string& msID) {
        auto* market = Open<ContTestVillageMarket>(ContTestVillageMarket::kPath);
        if (market == nullptr) return nullptr;
        for (const auto& b : market->gameObject()->Find("Window/MarketSetRows")->children())
            if (TextOf(*b, "Text") == msID) {
                EXPECT_TRUE(Click(*b));
                AdvanceUnscaled(0.5f);
            }
        return Top<ContTestVillageMarketSetPopup>();
    }
    void ClosePopup() {
        if (hub->TopModal() != nullptr) hub->TopModal()->CloseModal();
        AdvanceUnscaled(0.5f);
    }
};

TEST_F(ContTestShops, ASetWithoutAScheduleRefusesItsButtons) {
    auto* market = Open<ContTestVillageMarket>(ContTestVillageMarket::kPath);
    ASSERT_NE(market, nullptr);
    Engine::SceneObject& sets = *market->gameObject()->Find("Window/MarketSetRows");
    const auto& data = *rig.f().GameData();
    ASSERT_EQ(sets.childCount(), data.GetList<GameData::JsonObject::MarketSet>().size());
    EXPECT_EQ(TextOf(*sets.child(0), "Text"), data.GetList<GameData::JsonObject::MarketSet>()[0]->id);
    market->CloseModal();
    AdvanceUnscaled(0.5f);

    auto* set = OpenSet("MS_ROYAL");
    ASSERT_NE(set, nullptr);
    Engine::SceneObject& self = *set->gameObject();
    EXPECT_EQ(TextOf(self, "Window/MarketSetName"), "MS_ROYAL");
    EXPECT_EQ(TextOf(self, "Window/TimeLeftText"), "EXPIRED");
    EXPECT_EQ(TextOf(self, "Window/RefreshCostText"), "TODO");
    ASSERT_EQ(set->rows().size(), 1u);
    Engine::SceneObject& row = *set->rows().at("mp-0001");
    EXPECT_EQ(TextOf(row, "CountText"), "0 / 5");
    EXPECT_EQ(TextOf(row, "PriceText"), "CRN/gold/97") << "100 less the royal embassy's 3 %";
    const std::size_t calls = rig.server.calls.size();
    Tap(*row.Find("BuyButton"));
    EXPECT_EQ(Toast(), kProductExpiredText);
    Tap(*self.Find("Window/RefreshButton"));
    EXPECT_EQ(Toast(), std::string(kNoRefreshInstText) + "MS_ROYAL");
    EXPECT_TRUE(set->rows().empty()) << "the window's list is emptied";
    EXPECT_EQ(self.Find("Window/MarketPrdRows")->childCount(), 0u);
    EXPECT_EQ(rig.server.calls.size(), calls);
}

TEST_F(ContTestShops, ANewPeriodRefreshesFreeThenPaidAndABuyIsCounted) {
    auto* set = OpenSet("MISC");
    ASSERT_NE(set, nullptr);
    Engine::SceneObject& self = *set->gameObject();
    EXPECT_EQ(TextOf(self, "Window/TimeLeftText"), "FREE NOW");
    EXPECT_TRUE(set->rows().empty());

    // Free: no cost check, the set takes the period's open id.
    const std::int64_t diamonds = rig.f().GetVaultCurrency(CrnType::diamond);
    Tap(*self.Find("Window/RefreshButton"));
    ASSERT_EQ(rig.server.calls.back().cmd, "market/refreshSet");
    EXPECT_EQ(rig.server.calls.back().request.at("free"), true);
    const std::string openID = rig.server.calls.back().request.at("openID");
    EXPECT_EQ(openID.rfind("GDMarketSetRefresh@ms_misc#", 0), 0u);
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kMarketRefreshLoading));
    Answer();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kMarketRefreshLoading));
    ASSERT_FALSE(set->rows().empty());
    EXPECT_EQ(Toast(), "->" + openID + ", Free=True, NewPrds=" + std::to_string(set->rows().size()));
    EXPECT_NE(TextOf(self, "Window/TimeLeftText"), "FREE NOW");
    const auto firstRows = set->rows();

    // Paid: the first refresh's cost, the old rows gone and the new ones in.
    Tap(*self.Find("Window/RefreshButton"));
    EXPECT_EQ(rig.server.calls.back().request.at("free"), false);
    Answer();
    EXPECT_EQ(Toast().find(", Free=False,") != std::string::npos, true) << Toast();
    EXPECT_EQ(rig.f().GetVaultCurrency(CrnType::diamond), diamonds - 20);
    for (const auto& [guid, row] : firstRows) EXPECT_FALSE(set->rows().contains(guid)) << guid;

    // A buy: the popup and the row's count.
    Engine::SceneObject& row = *set->rows().begin()->second;
    const std::string before = TextOf(row, "CountText");
    EXPECT_EQ(before.rfind("0 / ", 0), 0u);
    Tap(*row.Find("BuyButton"));
    EXPECT_EQ(rig.server.calls.back().cmd, "market/buyPrd");
    Answer();
    EXPECT_EQ(TextOf(row, "CountText").rfind("1 / ", 0), 0u);
    EXPECT_EQ(Top<ContTestVillageMarketSetPopup>(), nullptr) << "the bought valuable in the popup";
    EXPECT_TRUE(local.UnknownCommands().empty());
}

TEST_F(ContTestShops, AnUnlimitedProductAndOneAtItsLimit) {
    // Two products of the hero-coin set, its list of the current period: one without a limit,
    // one bought up to its limit of 2.
    World::WorldFacade& w = rig.f();
    const auto inst = World::GetMarketSetCOInstNow(w, *w.ContOpens(), "HERO_COIN");
    ASSERT_TRUE(inst.has_value());
    World::GetMarketSetEntity(w, "HERO_COIN")->ReplaceWorldMarketSetOpenID(inst->openID);
    ZR::Res::Market::MarketPrd unlimited, full;
    unlimited.guid = "mp-t1";
    unlimited.msID = full.msID = "HERO_COIN";
    unlimited.mpID = "MP_HERO_COIN_4";
    full.guid = "mp-t2";
    full.mpID = "MP_HERO_COIN_2";
    full.boughtCnt = 2;
    World::CreateMarketPrds(w, {unlimited, full});
    auto* set = OpenSet("HERO_COIN");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->rows().size(), 2u);
    EXPECT_EQ(TextOf(*set->rows().at("mp-t1"), "CountText"), "0 / UNLIMITED");
    EXPECT_EQ(TextOf(*set->rows().at("mp-t2"), "CountText"), "2 / 2");
    EXPECT_NE(TextOf(*set->gameObject(), "Window/TimeLeftText"), "FREE NOW");
    const std::size_t calls = rig.server.calls.size();
    Tap(*set->rows().at("mp-t2")->Find("BuyButton"));
    EXPECT_EQ(rig.server.calls.size(), calls) << "at its limit the buy button does nothing";
    // Too few hero coins for the unlimited one: the price toast.
    rig.f().PreSpendItem("herocoin", rig.f().GetInvenItemCount("herocoin"));
    Tap(*set->rows().at("mp-t1")->Find("BuyButton"));
    EXPECT_EQ(rig.server.calls.size(), calls);
    EXPECT_EQ(Toast().rfind("MP_HERO_COIN_4 구매 비용 (", 0), 0u) << Toast();
}

TEST(ContTestShopsRules, FreeAgainstPaidRefresh) {
    struct Case {
        const char* list;
        bool refreshable;
        std::int32_t done, max;
        bool hasCost;
        bool possible, free;
        std::string refusal;
    };
    const Case cases[] = {
        {"old", false, 9, 0, false, true, true, ""},  // a new period: free whatever else holds
        {"now", false, 0, 2, true, false, false, kNotRefreshableText},
        {"now", true, 2, 2, true, false, false, std::string(kNoRefreshLeftText) + "MISC"},
        {"now", true, 1, 2, false, false, false, "MISC 구매 비용 (CRN/diamond/40) 부족."},
        {"now", true, 1, 2, true, true, false, ""},
    };
    for (const Case& c : cases) {
        const MarketRefreshPlan p =
            PlanMarketRefresh("MISC", c.list, "now", c.refreshable, c.done, c.max, c.hasCost, "CRN/diamond/40");
        EXPECT_EQ(p.possible, c.possible) << c.refusal;
        EXPECT_EQ(p.free, c.free) << c.refusal;
        EXPECT_EQ(p.refusal, c.refusal);
    }
}

class ContTestStation : public ContTestShops {
protected:
    ContTestVillageStation* station = nullptr;
    Engine::SceneObject* RowOf(const std::string& menuID) {
        for (const auto& r : station->gameObject()->Find("Window/List/Viewport/Content")->children())
            if (r->GetComponent<ContTestVillageStationGachaMenu>()->menu()->id == menuID) return r.get();
        return nullptr;
    }
};

TEST_F(ContTestStation, RowsShowTheirStateAndAClosedRegionIsBoughtOpen) {
    station = Open<ContTestVillageStation>(ContTestVillageStation::kPath);
    ASSERT_NE(station, nullptr);
    const auto& data = *rig.f().GameData();
    std::size_t menus = 0;
    for (const auto* train : data.GetList<GameData::JsonObject::GachaTrainType>()) menus += train->Menus().size();
    ASSERT_EQ(station->gameObject()->Find("Window/List/Viewport/Content")->childCount(), menus);
    EXPECT_EQ(TextOf(*RowOf("GM_NORMAL"), "OpenStatus"), "");
    EXPECT_FALSE(RowOf("GM_NORMAL")->Find("PickupButton")->activeSelf());
    EXPECT_TRUE(RowOf("GM_PICKUP")->Find("PickupButton")->activeSelf());
    // The account holds the ten-pull's second cost (10 holy branches).
    EXPECT_EQ(TextOf(*RowOf("GM_NORMAL"), "TenRunCost"), "ITM/HOLY_BRANCH/10");
    EXPECT_EQ(TextOf(*RowOf("GM_NORMAL"), "OneRunCost"), "CRN/diamond/100");

    // Exactly one region menu is the period's free one; the others are closed.
    std::string freeMenu, closedMenu;
    for (const char* id : {"GM_REGION_ROYAL", "GM_REGION_PORT", "GM_REGION_BAZ", "GM_REGION_DEL"}) {
        const std::string status = TextOf(*RowOf(id), "OpenStatus");
        if (status.rfind("GDGachaRegionOpen@", 0) == 0) freeMenu = id;
        else if (status == "CLOSED (press to buy)" && closedMenu.empty()) closedMenu = id;
    }
    ASSERT_FALSE(freeMenu.empty());
    ASSERT_FALSE(closedMenu.empty());
    EXPECT_NE(TextOf(*RowOf(freeMenu), "TimeLeft"), "");
    EXPECT_EQ(TextOf(*RowOf(closedMenu), "TimeLeft"), "");

    // The closed menu's pull buys its opening instead.
    Engine::SceneObject& closed = *RowOf(closedMenu);
    Tap(*closed.Find("OneRunButton"));
    EXPECT_EQ(rig.server.calls.back().cmd, "gacha/gachaOpenRegionMenu");
    EXPECT_EQ(rig.server.calls.back().request.at("menuID"), closedMenu);
    Answer();
    EXPECT_EQ(Toast(), std::string(kRegionOpenedText) + closedMenu);
    EXPECT_EQ(TextOf(closed, "OpenStatus"), "OPEN (paid)");
    // Now it pulls, with the period's open id.
    Tap(*closed.Find("OneRunButton"));
    EXPECT_EQ(rig.server.calls.back().cmd, "gacha/gachaV4");
    EXPECT_EQ(rig.server.calls.back().request.at("regionOpenID").get<std::string>().rfind("GDGachaRegionOpen@", 0), 0u);
    Answer();
    EXPECT_EQ(Top<ContTestVillageStation>(), nullptr) << "the pull's valuables in the popup";
    EXPECT_TRUE(local.UnknownCommands().empty());
}

TEST_F(ContTestStation, PickupPullsNeedAUnitAndTheNormalTenPullTakesTheSecondCost) {
    station = Open<ContTestVillageStation>(ContTestVillageStation::kPath);
    ASSERT_NE(station, nullptr);
    Engine::SceneObject& pickup = *RowOf("GM_PICKUP");
    // The pickup train's row is the list's last: the list is scrolled to its end.
    auto* list = station->gameObject()->Find("Window/List")->GetComponent<Engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    list->SetNormalizedPosition({0, 0});
    Step();
    const auto* menu = pickup.GetComponent<ContTestVillageStationGachaMenu>()->menu();
    ASSERT_FALSE(menu->EpicUnitsInRunsCommon.empty());
    // Without a valid chosen unit the pull is refused.
    rig.contexts.world().ReplaceWorldGachaPickup("NO_SUCH_UNIT");
    Step();
    EXPECT_EQ(TextOf(pickup, "OpenStatus").rfind("Pickup: NONE. Count = ", 0), 0u);
    const std::size_t calls = rig.server.calls.size();
    Tap(*pickup.Find("OneRunButton"));
    EXPECT_EQ(Toast(), kNoPickupUnitText);
    EXPECT_EQ(rig.server.calls.size(), calls);
    // The pickup button chooses one of the menu's epic units.
    Tap(*pickup.Find("PickupButton"));
    EXPECT_EQ(rig.server.calls.back().cmd, "gacha/setPickupUnitID");
    const std::string unit = rig.server.calls.back().request.at("unitID");
    Answer();
    EXPECT_EQ(Toast(), std::string(kUnitChosenText) + unit);
    EXPECT_EQ(TextOf(pickup, "OpenStatus").rfind("Pickup: " + unit + ". Count = ", 0), 0u);

    // The normal ten-pull (the list's first row, scrolled back to): cost number 2, the holy branches.
    list->SetNormalizedPosition({0, 1});
    Step();
    Tap(*RowOf("GM_NORMAL")->Find("TenRunButton"));
    EXPECT_EQ(rig.server.calls.back().cmd, "gacha/gachaV4");
    EXPECT_EQ(rig.server.calls.back().request.at("costNo"), 2);
    EXPECT_EQ(rig.server.calls.back().request.at("pickCount"), 10);
}

TEST_F(ContTestStation, AMenuWithoutATenPullShowsNoneAndRefusesIt) {
    // The fixture's menus all have one; this test takes the normal menu's away for its run.
    auto* normal = const_cast<GameData::JsonObject::GachaMenu*>(
        rig.f().GameData()->Get<GameData::JsonObject::GachaMenu>("GM_NORMAL"));
    const auto* ten = std::exchange(normal->RunTen, nullptr);
    station = Open<ContTestVillageStation>(ContTestVillageStation::kPath);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(TextOf(*RowOf("GM_NORMAL"), "TenRunCost"), "[NONE]");
    Tap(*RowOf("GM_NORMAL")->Find("TenRunButton"));
    EXPECT_EQ(Toast(), kNoTenRunText);
    normal->RunTen = ten;
}

}  // namespace
}  // namespace ContTestVillageShopsTest
