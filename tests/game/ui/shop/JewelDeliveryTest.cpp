// The shop's jewel delivery buttons: each shows one jewel subscription of the game data in its
// state (today's delivery to take, none left for today, for sale) and a tap claims the day's
// delivery once.
#include "game/ui/shop/ShopRig.h"

#include <vector>

#include "contexts/WorldListeners.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/assembly/ShopBindings.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/shop/JewelDelivery.h"

namespace {

using namespace ShopTest;
using UI::Shop::JewelDeliveryButton;

class JewelDelivery : public ShopScreen {
protected:
    // A subscription bought `daysAgo` days ago (and a little) for 30 days.
    ZR::Res::Shop::Subscr Bought(const std::string& id, int daysAgo, int lastClaimDay) {
        ZR::Res::Shop::Subscr record;
        record.id = id;
        record.activeDayTime = rig.gameTime - daysAgo * 86400 - 10;
        record.activeDayCount = 30;
        record.lastClaimDay = lastClaimDay;
        World::GetShopSubscrEntity(rig.f(), id)->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(record));
        return record;
    }
    struct Shown {
        std::string title, message, remain, state;
        bool highlight = false;
        bool operator==(const Shown&) const = default;
    };
    Shown Of(JewelDeliveryButton& b) {
        Engine::SceneObject& o = *b.gameObject();
        return {TextAt(o, "ButtonPanel/Title"), TextAt(o, "ButtonPanel/Message"), TextAt(o, "ButtonPanel/Remain"), TextAt(o, "ButtonPanel/State"),
                o.Find("ButtonPanel/Highlight")->activeSelf()};
    }
    // The targeted-offer starters listening to the World's server replies now.
    std::vector<UI::Shop::ShopCRMUpdater*> OfferStarters() {
        std::vector<UI::Shop::ShopCRMUpdater*> out;
        WorldEntity* listener = rig.contexts.world().worldListenerUIEntity();
        if (listener != nullptr && listener->hasWorldProxyAnyServerRespListener())
            for (IWorldProxyAnyServerRespListener* l : listener->worldProxyAnyServerRespListener().value)
                if (auto* starter = dynamic_cast<UI::Shop::ShopCRMUpdater*>(l)) out.push_back(starter);
        return out;
    }
    JewelDeliveryButton& Delivery(UI::Shop::Market& shop, int i) {
        return *At(shop, "JewelDeliverys/Delivery" + std::to_string(i)).GetComponent<JewelDeliveryButton>();
    }
};

TEST_F(JewelDelivery, EachButtonShowsItsSubscriptionInItsState) {
    // SUBSCR_DAILY on day 3 of 30, claimed on day 2; SUB_MONTH bought today.
    Bought("SUBSCR_DAILY", 3, 2);
    Bought("SUB_MONTH", 0, 0);
    UI::Shop::Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Jewel);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(Delivery(*shop, 0).Subscription()->id, "SUBSCR_DAILY");
    // No product's id holds either subscription's id: the titles show the subscriptions' ids.
    EXPECT_EQ(Of(Delivery(*shop, 0)), (Shown{"SUBSCR_DAILY", "매일 100 보석 지급!", "27일 남음", "보상 받기", true}));
    EXPECT_EQ(Of(Delivery(*shop, 1)), (Shown{"SUB_MONTH", "매일 100 보석 지급!", "30일 남음", "수령 불가", false}));

    // Bought today: nothing to take yet, the tap sends nothing.
    Settle();
    ASSERT_TRUE(Click(*Delivery(*shop, 1).gameObject()));
    Step();
    EXPECT_TRUE(Calls("shop/claimSubscr").empty());
}

TEST_F(JewelDelivery, TheDaysDeliveryIsClaimedOnceAndAnEndedSubscriptionIsForSale) {
    auto record = Bought("SUBSCR_DAILY", 3, 2);
    Bought("SUB_MONTH", 31, 30);  // past its last day
    UI::Shop::Market* shop = OpenShop(MainTabType::Ordinary, SubTabType::Jewel);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Of(Delivery(*shop, 1)), (Shown{"SUB_MONTH", "매일 100 보석 지급!", "", "구매 가능", false}));

    Settle();
    ASSERT_TRUE(Click(*Delivery(*shop, 0).gameObject()));
    Step();
    ASSERT_EQ(Calls("shop/claimSubscr").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Calls("shop/claimSubscr")[0]), (nlohmann::json{{"subscrID", "SUBSCR_DAILY"}, {"claimDay", 3}}));
    EXPECT_TRUE(hub->IsLoadingWindowOpened("shop/claimSubscr"));
    Answer("shop/claimSubscr", R"({"newSubscr":)" + nlohmann::json{{"id", "SUBSCR_DAILY"}, {"activeDayTime", record.activeDayTime},
                                                         {"activeDayCount", 30}, {"lastClaimDay", 3}}.dump() +
                     R"(,"addValuResults":[{"valuObj":{"category":"CRN","CRN":{"type":"diamond","amount":100}}}]})");
    Step();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("shop/claimSubscr"));
    EXPECT_EQ(Of(Delivery(*shop, 0)).state, "수령 불가");
    EXPECT_FALSE(Of(Delivery(*shop, 0)).highlight);
    // The day's diamonds open the common reward popup over the shop; back closes it.
    ASSERT_NE(hub->TopModal(), nullptr);
    PressBack();
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);

    // A refused claim closes the loading window and keeps the texts.
    Bought("SUBSCR_DAILY", 4, 3);
    Settle();
    ASSERT_TRUE(Click(*Delivery(*shop, 0).gameObject()));
    Step();
    ASSERT_EQ(Calls("shop/claimSubscr").size(), 2u);
    Answer("shop/claimSubscr", "{}", "OUT_OF_CLAIM_DAY");
    Step();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("shop/claimSubscr"));
    EXPECT_EQ(Of(Delivery(*shop, 0)).state, "수령 불가") << "unchanged until the next show";
}

TEST_F(JewelDelivery, AFinishedBattleStartsTheFirstOfferWhoseConditionHoldsOnce) {
    // The fixture's newbie offer waits for zone 1; the starter is told of each server reply.
    auto notStarted = std::make_shared<ContextRecord::ShopCRM>();
    notStarted->crmID = "NewbiePack";
    World::GetShopCRMEntity(rig.f(), "NewbiePack")->ReplaceWorldShopCRM(notStarted);
    auto reply = [this](const std::string& cmd) {
        for (UI::Shop::ShopCRMUpdater* starter : OfferStarters())
            starter->OnWorldProxyAnyServerResp(nullptr, cmd, nullptr);
    };
    reply("field/startBattle");
    Step();
    EXPECT_TRUE(Calls("shop/startCRM").empty()) << "only a finished battle starts an offer";

    reply("field/finishBattle");
    Step();
    ASSERT_EQ(Calls("shop/startCRM").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Calls("shop/startCRM")[0]), (nlohmann::json{{"shopCRMID", "NewbiePack"}}));
    Answer("shop/startCRM", R"({"newCRM":{"crmID":"NewbiePack","startDate":)" + std::to_string(rig.gameTime) +
                                R"(,"purchased":false}})");
    Step();
    EXPECT_TRUE(World::IsShopCRMStarted(rig.f(), "NewbiePack"));
    reply("field/finishBattle");
    Step();
    EXPECT_EQ(Calls("shop/startCRM").size(), 1u) << "a started offer is not started again";
}

TEST_F(JewelDelivery, EachBoundSetKeepsItsOwnOfferStarterAndJewelOpener) {
    // A second set bound over the same World beside the hub's: each keeps its own targeted-offer
    // starter, and unbinding one gives back its own jewel opener and leaves the other's starter.
    auto starters = [this] { return static_cast<int>(OfferStarters().size()); };
    ASSERT_EQ(starters(), 1) << "the hub's shop binding starts no offer starter";

    UI::Assembly::InterfaceAssembly::Env env;
    env.world = rig.facade.get();
    Engine::ServiceSet second;
    bool ownOpener = false;
    UI::ValuBoardPorts ports;
    ports.openJewelShop = [&ownOpener] { ownOpener = true; };
    second.Set(ports);
    UI::Assembly::ScreenBindings::Parts parts;
    parts.env = &env;
    parts.services = &second;
    UI::Assembly::BindShopScreens(parts);
    EXPECT_EQ(starters(), 2);

    UI::Assembly::UnbindShopScreens(second);
    EXPECT_EQ(starters(), 1) << "the hub's starter went with the other set's";
    const UI::ValuBoardPorts* back = second.Find<UI::ValuBoardPorts>();
    ASSERT_TRUE(back != nullptr && back->openJewelShop);
    back->openJewelShop();
    EXPECT_TRUE(ownOpener);
}

}  // namespace
