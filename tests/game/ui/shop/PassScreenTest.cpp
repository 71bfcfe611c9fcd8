// The pass page of the shop's adventure tab, driven by clicks: its card shows the pass of the
// period open now, a row's button claims the free reward and then the paid one, a pass not
// bought toasts instead of claiming its paid reward, buying opens the popup with the paid
// rewards reached and still to reach; a pass bought while the card is open can be claimed, and a
// claim refused for an ended period moves the card on to the period open now.
#include "game/ui/shop/ShopRig.h"

#include "contexts/WorldEntityIndices.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/shop/Pass.h"

namespace {

using namespace ShopTest;
using UI::Shop::CombatMasterPassRow;
using UI::Shop::MarketPassPopup;
using UI::Shop::PassProduct;
using UI::Shop::PassRowState;

constexpr const char* kOpenID = "GDShopPass@p1";
constexpr const char* kPage = "Tabs/AdventureTab/Pages/PassPage";

class Pass : public ShopScreen {
protected:
    // The account's pass record and score for the period open now.
    void Account(bool purchased, std::vector<std::int32_t> freeTaken, std::vector<std::int32_t> paidTaken, std::int32_t score,
                 const std::string& openID = kOpenID) {
        auto pass = std::make_shared<ContextRecord::ShopPass>();
        pass->index = 1;
        pass->openID = openID;
        pass->purchased = purchased;
        pass->freeRewards = std::move(freeTaken);
        pass->paidRewards = std::move(paidTaken);
        World::GetShopPassEntity(rig.f(), 1)->ReplaceWorldShopPass(pass);
        auto req = std::make_shared<ContextRecord::ContOpenShopPassReq>();
        req->passIndex = 1;
        req->openID = openID;
        req->misVal = score;
        World::GetShopPassEntity(rig.f(), 1)->ReplaceWorldShopPassReq(req);
    }

    // The shop opened at its adventure tab, and the player taps the pass tab.
    PassProduct* OpenPass() {
        shop = OpenShop(MainTabType::Adventure, SubTabType::Daily);
        if (shop == nullptr) return nullptr;
        Settle();
        if (!Click(At(*shop, "Tabs/AdventureTab/SubToggles/Pass"))) return nullptr;
        Step(2);
        return At(*shop, std::string(kPage) + "/Card").GetComponent<PassProduct>();
    }
    // Away to the adventure page and back, as a player looks at the pass again.
    void ShowAgain() {
        Settle();
        ASSERT_TRUE(Click(At(*shop, "Tabs/AdventureTab/SubToggles/Daily")));
        Step(2);
        Settle();
        ASSERT_TRUE(Click(At(*shop, "Tabs/AdventureTab/SubToggles/Pass")));
        Step(2);
    }
    bool PressRow(PassProduct& card, std::size_t i) {
        Settle();
        return Click(*card.Rows().at(i)->gameObject()->Find("GetRewardButton"));
    }
    std::vector<PassRowState> States(PassProduct& card) {
        std::vector<PassRowState> out;
        for (CombatMasterPassRow* row : card.Rows()) out.push_back(row->State());
        return out;
    }
    static nlohmann::json Claim(std::int32_t subLv, std::int32_t rewardNo, const std::string& openID = kOpenID) {
        return nlohmann::json{{"subLv", subLv}, {"openID", openID}, {"rewardNo", rewardNo}};
    }
    std::vector<nlohmann::json> Claims() const {
        std::vector<nlohmann::json> out;
        for (const std::string& c : Calls("shop/claimPass")) out.push_back(nlohmann::json::parse(c));
        return out;
    }
    static std::string PassReply(bool purchased, const std::string& freeTaken, const std::string& paidTaken) {
        return std::string(R"({"newShopPass":{"index":1,"openID":")") + kOpenID + R"(","purchased":)" + (purchased ? "true" : "false") +
               R"(,"freeRewards":)" + freeTaken + R"(,"paidRewards":)" + paidTaken + "}}";
    }
    bool Dark(const std::string& path) {
        auto* b = At(*shop, std::string(kPage) + "/Card/" + path).GetComponent<UI::ButtonComponents::DarkableButton>();
        return b != nullptr && b->State() == UI::ButtonComponents::DarkableButton::ButtonState::Dark;
    }
    UI::Shop::Market* shop = nullptr;
};

TEST_F(Pass, ABoughtPassClaimsTheFreeRewardThenThePaidOneAndRefreshesAfterThePaidReply) {
    Account(true, {}, {}, 25);
    PassProduct* card = OpenPass();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextAt(*card->gameObject(), "Score"), "25");
    EXPECT_EQ(card->gameObject()->Find("Bg")->childCount(), 1u) << "the kind's background";
    EXPECT_TRUE(Dark("PurchaseButton")) << "already bought";
    ASSERT_EQ(card->Rows().size(), 2u) << "one row per level of the pass";
    EXPECT_EQ(States(*card), (std::vector<PassRowState>{PassRowState::Available, PassRowState::Available}));
    EXPECT_EQ(TextAt(*card->Rows()[0]->gameObject(), "StageText"), "10");
    EXPECT_FALSE(card->Rows()[0]->gameObject()->Find("Paid/Slot0/Lock")->activeSelf()) << "bought: the paid reward is open";

    ASSERT_TRUE(PressRow(*card, 0));
    Step();
    EXPECT_EQ(Claims(), (std::vector<nlohmann::json>{Claim(1, 0), Claim(1, 1)})) << "free first, then paid";
    Answer("shop/claimPass", PassReply(true, "[1]", "[]"));
    Step();
    EXPECT_EQ(card->Rows()[0]->State(), PassRowState::Available) << "the rows wait for the paid reply";
    Answer("shop/claimPass", PassReply(true, "[1]", "[1]"));
    Step();
    EXPECT_EQ(States(*card), (std::vector<PassRowState>{PassRowState::Complete, PassRowState::Available}));
    EXPECT_TRUE(card->Rows()[0]->gameObject()->Find("Paid/Slot0/Complete")->activeSelf());
    EXPECT_EQ(TextAt(*card->Rows()[0]->gameObject(), "GetRewardButton/ButtonPanel/Label"), "String_Text_12");
}

TEST_F(Pass, WithoutThePassTheRowsClaimFreeRewardsOnlyAndTheButtonOpensThePopup) {
    Account(false, {1}, {}, 15);
    PassProduct* card = OpenPass();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(States(*card), (std::vector<PassRowState>{PassRowState::AvailableNext, PassRowState::Unusable}));
    EXPECT_TRUE(card->Rows()[0]->gameObject()->Find("Paid/Slot0/Lock")->activeSelf());
    EXPECT_TRUE(card->Rows()[0]->gameObject()->Find("Free/Slot0/Complete")->activeSelf());

    // The free reward taken, the paid one waits for the pass: a toast, no call; a level not
    // reached does nothing.
    ASSERT_TRUE(PressRow(*card, 0));
    Step();
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "String_Text_27");
    ASSERT_TRUE(PressRow(*card, 1));
    Step();
    EXPECT_TRUE(Calls("shop/claimPass").empty());

    Account(false, {}, {}, 15);
    ShowAgain();
    ASSERT_TRUE(PressRow(*card, 0));
    Step();
    EXPECT_EQ(Claims(), (std::vector<nlohmann::json>{Claim(1, 0)})) << "not bought: the free reward alone";
    Answer("shop/claimPass", PassReply(false, "[1]", "[]"));
    Step();
    EXPECT_EQ(card->Rows()[0]->State(), PassRowState::AvailableNext) << "not bought: the rows refresh after the free reply";

    // Buying: the popup lists the paid reward of the level reached apart from the one to reach.
    EXPECT_FALSE(Dark("PurchaseButton"));
    Settle();
    ASSERT_TRUE(Click(At(*shop, std::string(kPage) + "/Card/PurchaseButton")));
    Step();
    auto* popup = hub->IsWindowOfTypeObject<MarketPassPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->InstantIcons().size(), 1u) << "level 1, reached";
    EXPECT_EQ(popup->ReleaseIcons().size(), 1u) << "level 2, still to reach";
    EXPECT_EQ(TextAt(*popup->gameObject(), "PurchaseButton/ButtonPanel/Price"), "USD 9.99");
    Settle();
    ASSERT_TRUE(Click(*popup->gameObject()->Find("PurchaseButton")));
    Step();
    // A price in money goes to the server too, whose refusal shows as the failure message.
    ASSERT_EQ(Calls("shop/buyPrdV3").size(), 1u);
    EXPECT_FALSE(nlohmann::json::parse(Calls("shop/buyPrdV3")[0]).value("shopPrdID", std::string()).empty());
    Answer("shop/buyPrdV3", "{}", "SHOPPRD_INAPP_ONLY");
    Step();
    auto* message = hub->IsWindowOfTypeObject<UI::MsgPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(TextAt(*message->gameObject(), "MessageText"), "INAPPSHOP_POPUP_MSG_FAILED_TO_BUY");
    EXPECT_EQ(TextAt(*message->gameObject(), "Buttons/OKButtonPanel/Button/Label"), "INAPPSHOP_BTN_CONFIRM");
    PressBack();
    Step();
    PressBack();
    Step();
    EXPECT_EQ(hub->IsWindowOfTypeObject<MarketPassPopup>(), nullptr);
}

TEST_F(Pass, APassBoughtWhileTheCardIsOpenClaimsItsPaidRewardsOnTheNextShow) {
    Account(false, {1}, {}, 15);
    PassProduct* card = OpenPass();
    ASSERT_NE(card, nullptr);
    // The purchase arrives (as the server's change list writes it) and the player looks again.
    Account(true, {1}, {}, 25);
    ShowAgain();
    EXPECT_TRUE(Dark("PurchaseButton"));
    EXPECT_EQ(TextAt(*card->gameObject(), "Score"), "25");
    EXPECT_EQ(States(*card), (std::vector<PassRowState>{PassRowState::AvailableNext, PassRowState::Available}))
        << "the rows read the bought flag and the score anew";
    ASSERT_TRUE(PressRow(*card, 0));
    Step();
    EXPECT_EQ(Claims(), (std::vector<nlohmann::json>{Claim(1, 1)}));
}

TEST_F(Pass, AClaimRefusedForAnEndedPeriodMovesTheCardToThePeriodOpenNow) {
    Account(false, {}, {}, 15);
    PassProduct* card = OpenPass();
    ASSERT_NE(card, nullptr);
    // The period rolls over while the card is open.
    for (auto& row : contOpenRows)
        if (row->feature == "GDShopPass") row->instID = "p2";
    ASSERT_TRUE(PressRow(*card, 0));
    Step();
    ASSERT_EQ(Calls("shop/claimPass").size(), 1u);
    Answer("shop/claimPass", "{}", "INVALID_OPEN_ID");
    Step();
    EXPECT_EQ(card->GetOpenID(), "GDShopPass@p2");
    EXPECT_EQ(TextAt(*card->gameObject(), "Score"), "0") << "nothing of the new period is known yet";
    EXPECT_EQ(States(*card), (std::vector<PassRowState>{PassRowState::Unusable, PassRowState::Unusable}));

    // Other refusals leave the card as it is.
    Account(false, {}, {}, 15, "GDShopPass@p2");
    ShowAgain();
    ASSERT_TRUE(PressRow(*card, 0));
    Step();
    EXPECT_EQ(nlohmann::json::parse(Calls("shop/claimPass").back())["openID"], "GDShopPass@p2");
    Answer("shop/claimPass", "{}", "PASS_ALREADY_CLAIMED");
    Step();
    EXPECT_EQ(card->Rows()[0]->State(), PassRowState::Available);
}

}  // namespace
