// The shop in the client: the currency strip's jewel button opens it over the lobby, the player
// goes to the daily page and buys its top package with game currency from the local game
// server, and the strip shows the new amounts. Every press goes through the interface's event
// system, as a player's. The server's game data carries the shop pages' refresh periods.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LobbySteps.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/shop/AreaPass.h"
#include "game/ui/shop/GachaBox.h"
#include "game/ui/shop/MarketItem.h"
#include "game/ui/shop/Pass.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/controls/Buttons.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr Engine::Vector2 kScreen{1280, 720};

struct ShopInClient : LocalServerRun {
    // A merge patch over the fixture login (none by default).
    virtual nlohmann::json LoginPatch() const { return nullptr; }
    void SetUp() override {
        LocalServerRun::SetUp();
        // The fixture game data with the content openings, the shop pages' periods among them.
        const fs::path data = root / "gamedata";
        fs::copy(ZR_FIXTURES_DIR + "/gamedata", data, fs::copy_options::recursive);
        auto rows = [](const std::string& file) {
            std::ifstream in(ZR_FIXTURES_DIR + "/contopen/" + file);
            return nlohmann::json::parse(in).at("rows");
        };
        nlohmann::json all = rows("ContOpen.json");
        for (const auto& r : rows("ShopPageRefresh.json")) all.push_back(r);
        std::ofstream(data / "tables" / "ContOpen.json") << nlohmann::json{{"table", "ContOpen"}, {"rows", all}}.dump(1);
        std::ofstream(data / "order.txt", std::ios::app) << "ContOpen\n";
        zrtools::FakeGameServer::Options o;
        o.gameDataDir = data;
        o.repliesDir = RepliesDir();
        o.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
        if (const nlohmann::json patch = LoginPatch(); !patch.is_null()) {
            o.loginPatch = root / "login_patch.json";
            std::ofstream(o.loginPatch) << patch.dump();
        }
        server.reset();
        server = std::make_unique<zrtools::FakeGameServer>(o);
        server->WriteClientResources(root / "resources");
    }
};

std::int64_t Held(Contexts& contexts, CrnType type) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(contexts.world(), type);
    return e != nullptr ? World::WorldFacade::VaultCrnNow(*e) : -1;
}

std::string Label(UI::UIBattle& hub, const std::string& row) {
    Engine::SceneObject* board = UI::FindDeep(*hub.gameObject(), "ValuBoard");
    Engine::SceneObject* amount = board != nullptr ? board->Find("Row/" + row + "/Amount") : nullptr;
    auto* text = amount != nullptr ? amount->GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
}

// The currency strip's jewel button, which opens the shop.
Engine::SceneObject* JewelButton(UI::UIBattle& hub) { return UI::FindDeep(*hub.gameObject(), "JewelShop"); }

// Whether a reply is shown: the vault's `held` has moved from `before` and the strip has counted
// its gold on from `goldLabel`, or each has been given long enough (the strip counts up to new
// amounts over a few frames of its own).
bool ReplyShown(const AppTest::FrameCount& since, UI::UIBattle& hub, std::int64_t held, std::int64_t before,
                const std::string& goldLabel) {
    if (held == before && !since.Past(600)) return false;
    return since >= 10 && (Label(hub, "Gold") != goldLabel || since.Past(1200));
}

// Taps `path` of the shop once the earlier tap's effects have settled; false: nothing to tap.
template <class Step>
bool TapIn(AppTest::TapSteps<Step>& s, const App::FrameView& view, UI::Shop::Market* shop, const std::string& path,
           Step next) {
    if (s.since < 10 || (!s.tap.Pressing() && UI::ButtonComponents::BaseButton::IsBlocked() && !s.since.Past(3000)))
        return true;
    if (shop == nullptr) return false;
    return s.AimPressTo(view, shop->gameObject()->Find(path), next);
}

TEST_F(ShopInClient, TheJewelButtonOpensTheShopAndAPackageIsBoughtWithGameCurrency) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Jewel, Daily, Card, Buy, Bought, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    bool opened = false, jewelPage = false, popup = false;
    std::int64_t goldBefore = -1, diamondBefore = -1, goldAfter = -1, diamondAfter = -1;
    std::string goldLabelBefore, goldLabelAfter, diamondLabelAfter;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        UI::Shop::Market* shop = UI::Shop::Market::Visible(view.ui ? &view.ui->Services() : nullptr);
        switch (s.step) {
            case Step::Wait:
                if (s.LobbyIdle(view)) {
                    if (!s.Aim(JewelButton(*hub))) return false;
                    goldBefore = Held(view.contexts, CrnType::gold);
                    diamondBefore = Held(view.contexts, CrnType::diamond);
                    goldLabelBefore = Label(*hub, "Gold");
                    s.step = Step::Jewel;
                }
                return true;
            case Step::Jewel:
                if (!s.tap.Pressing() && since < 2) return true;
                return s.PressTo(view, Step::Daily);
            case Step::Daily:
                // The shop opened at its jewel page; the player goes to the daily page.
                if (since < 10) return true;
                opened = shop != nullptr;
                // The menu's template may take a few frames more to come on a loaded machine.
                if (!opened) return !since.Past(600);
                jewelPage = shop->gameObject()->Find("Tabs/OrdinaryTab/Pages/JewelPage")->activeSelf();
                return s.AimPressTo(view, shop->gameObject()->Find("Tabs/OrdinaryTab/SubToggles/Daily"), Step::Card);
            case Step::Card:
                if (since < 10) return true;
                if (!s.tap.Pressing() &&
                    !s.Aim(shop->gameObject()->Find("Tabs/OrdinaryTab/Pages/DailyPage/Top/TopContainer/BaseButton")))
                    return false;
                return s.PressTo(view, Step::Buy);
            case Step::Buy: {
                // The popup's opening animation and the buttons' block after the card's tap are over.
                if (!s.PopupSettled()) return true;
                auto* info = hub->IsWindowOfTypeObject<UI::Shop::M1ProductInfo>();
                popup = info != nullptr;
                if (!popup) return false;
                return s.AimPressTo(view, info->gameObject()->Find("PurchaseButton"), Step::Bought);
            }
            case Step::Bought:
                // The reply is applied: the currencies and the strip show the new amounts.
                if (!ReplyShown(since, *hub, Held(view.contexts, CrnType::diamond), diamondBefore, goldLabelBefore))
                    return true;
                goldAfter = Held(view.contexts, CrnType::gold);
                diamondAfter = Held(view.contexts, CrnType::diamond);
                goldLabelAfter = Label(*hub, "Gold");
                diamondLabelAfter = Label(*hub, "Diamond");
                s.step = Step::Done;
                return false;
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(opened) << "the jewel button opened no shop";
    EXPECT_TRUE(jewelPage) << "the jewel button opens the shop at its jewel page";
    ASSERT_TRUE(popup) << "the daily top card opened no detail popup";
    ASSERT_EQ(s.step, Step::Done);
    // The daily top package: 1000 gold for 100 diamonds and 500 gold.
    EXPECT_EQ(goldAfter, goldBefore - 500);
    EXPECT_EQ(diamondAfter, diamondBefore + 100);
    EXPECT_NE(goldLabelAfter, goldLabelBefore) << "the currency strip shows the new gold";
    EXPECT_NE(diamondLabelAfter.find(std::to_string(diamondAfter)), std::string::npos) << diamondLabelAfter;
}

// The pass: the player opens the shop's adventure tab, its pass page, and claims the free reward
// of the first level reached against the local game server; the strip shows the new gold.
struct PassInClient : ShopInClient {
    nlohmann::json LoginPatch() const override {
        return {{"contopen", {{"shopPassReqs", {{{"passIndex", 1}, {"openID", "GDShopPass@p1"}, {"misVal", 25}}}}}},
                {"shop", {{"passes", {{{"index", 1}, {"openID", "GDShopPass@p1"}, {"purchased", false},
                                       {"freeRewards", nlohmann::json::array()}, {"paidRewards", nlohmann::json::array()}}}}}}};
    }
};

TEST_F(PassInClient, APassRewardIsClaimedFromTheShopsPassPage) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Jewel, Adventure, Pass, Claim, Claimed, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    bool passShown = false;
    std::int64_t goldBefore = -1, goldAfter = -1;
    std::string goldLabelBefore, goldLabelAfter;
    UI::Shop::PassRowState stateAfter = UI::Shop::PassRowState::None;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        UI::Shop::Market* shop = UI::Shop::Market::Visible(view.ui ? &view.ui->Services() : nullptr);
        switch (s.step) {
            case Step::Wait:
                if (!s.LobbyIdle(view)) return true;
                goldBefore = Held(view.contexts, CrnType::gold);
                goldLabelBefore = Label(*hub, "Gold");
                return s.AimTo(JewelButton(*hub), Step::Jewel);
            case Step::Jewel: return s.PressTo(view, Step::Adventure);
            case Step::Adventure: return TapIn(s, view, shop, "MainToggles/Adventure", Step::Pass);
            case Step::Pass: return TapIn(s, view, shop, "Tabs/AdventureTab/SubToggles/Pass", Step::Claim);
            case Step::Claim: {
                Engine::SceneObject* card =
                    shop != nullptr ? shop->gameObject()->Find("Tabs/AdventureTab/Pages/PassPage/Card") : nullptr;
                passShown = card != nullptr && card->activeInHierarchy();
                if (!passShown && !since.Past(600)) return true;
                auto* pass = card != nullptr ? card->GetComponent<UI::Shop::PassProduct>() : nullptr;
                if (pass == nullptr || pass->Rows().empty()) return false;
                if (!s.tap.Pressing() && since < 10) return true;
                return s.AimPressTo(view, pass->Rows()[0]->gameObject()->Find("GetRewardButton"), Step::Claimed);
            }
            case Step::Claimed: {
                // The reply is applied: the gold and the strip show the free reward.
                if (!ReplyShown(since, *hub, Held(view.contexts, CrnType::gold), goldBefore, goldLabelBefore))
                    return true;
                goldAfter = Held(view.contexts, CrnType::gold);
                goldLabelAfter = Label(*hub, "Gold");
                auto* pass = shop != nullptr ? shop->gameObject()
                                                   ->Find("Tabs/AdventureTab/Pages/PassPage/Card")
                                                   ->GetComponent<UI::Shop::PassProduct>()
                                             : nullptr;
                if (pass != nullptr && !pass->Rows().empty()) stateAfter = pass->Rows()[0]->State();
                s.step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(passShown) << "the pass page showed no card";
    ASSERT_EQ(s.step, Step::Done);
    // The first level's free reward: 100 gold; the pass is not bought, so its paid reward waits.
    EXPECT_EQ(goldAfter, goldBefore + 100);
    EXPECT_NE(goldLabelAfter, goldLabelBefore) << "the currency strip shows the new gold";
    EXPECT_EQ(stateAfter, UI::Shop::PassRowState::AvailableNext);
}

// The area pass: the player opens the shop's adventure tab, its area pass page, and claims the
// first chapter of the grow-up pass (the fixture account holds the first pass and has reached its
// zone) against the local game server; the book moves on and the strip shows the new gold.
TEST_F(ShopInClient, AnAreaPassChapterIsClaimedFromTheShopsAreaPassPage) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Jewel, Adventure, AreaPass, Claim, Claimed, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    bool listShown = false;
    std::int64_t goldBefore = -1, goldAfter = -1;
    std::string goldLabelBefore, goldLabelAfter;
    std::int32_t claimedAfter = -1;
    std::string firstRowAfter;
    auto list = [](UI::Shop::Market* shop) -> UI::Shop::GrowUpPass* {
        Engine::SceneObject* o = shop != nullptr ? shop->gameObject()->Find("Tabs/AdventureTab/Pages/AreaPassPage/GrowUp/GrowUpPass") : nullptr;
        return o != nullptr && o->activeInHierarchy() ? o->GetComponent<UI::Shop::GrowUpPass>() : nullptr;
    };
    auto rowAt = [](UI::Shop::GrowUpPass& grow, std::int32_t index) -> UI::Shop::GrowUpPassRow* {
        for (const auto& [i, row] : grow.Rows())
            if (i == index) return row;
        return nullptr;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        UI::Shop::Market* shop = UI::Shop::Market::Visible(view.ui ? &view.ui->Services() : nullptr);
        switch (s.step) {
            case Step::Wait:
                if (!s.LobbyIdle(view)) return true;
                goldBefore = Held(view.contexts, CrnType::gold);
                goldLabelBefore = Label(*hub, "Gold");
                return s.AimTo(JewelButton(*hub), Step::Jewel);
            case Step::Jewel: return s.PressTo(view, Step::Adventure);
            case Step::Adventure: return TapIn(s, view, shop, "MainToggles/Adventure", Step::AreaPass);
            case Step::AreaPass: return TapIn(s, view, shop, "Tabs/AdventureTab/SubToggles/AreaPass", Step::Claim);
            case Step::Claim: {
                // The first chapter's mission is reached: its row offers the claim.
                UI::Shop::GrowUpPass* grow = list(shop);
                UI::Shop::GrowUpPassRow* row = grow != nullptr ? rowAt(*grow, 0) : nullptr;
                listShown = row != nullptr && row->Shown() != nullptr && std::string(row->Shown()) == "Obtainable";
                if (!listShown) return !since.Past(600);
                if (!s.tap.Pressing() && since < 10) return true;
                return s.AimPressTo(view, row->gameObject()->Find("Looks/Obtainable/ReceiveRewardButton"),
                                    Step::Claimed);
            }
            case Step::Claimed: {
                if (!ReplyShown(since, *hub, Held(view.contexts, CrnType::gold), goldBefore, goldLabelBefore))
                    return true;
                goldAfter = Held(view.contexts, CrnType::gold);
                goldLabelAfter = Label(*hub, "Gold");
                if (WorldEntity* g =
                        ContextsExtensions::GetEntityWithWorldAchieveGroupID(view.contexts.world(), "SB_AREA_PASS"))
                    claimedAfter = g->worldAchieveLastRewardNo().Value;
                if (UI::Shop::GrowUpPass* grow = list(shop))
                    if (UI::Shop::GrowUpPassRow* row = rowAt(*grow, 0); row != nullptr && row->Shown() != nullptr)
                        firstRowAfter = row->Shown();
                s.step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(listShown) << "the area pass page showed no claimable chapter";
    ASSERT_EQ(s.step, Step::Done);
    // The first chapter: 30 diamonds and 1000 gold.
    EXPECT_EQ(goldAfter, goldBefore + 1000);
    EXPECT_NE(goldLabelAfter, goldLabelBefore) << "the currency strip shows the new gold";
    EXPECT_EQ(claimedAfter, 1);
    EXPECT_EQ(firstRowAfter, "Obtained");
    EXPECT_EQ(server->PlayerItemCount("ITEM_AREA_PASS"), 1) << "the pass stays held";
}

// An item card: the player opens the shop's other tab, its item page, and buys the gold crate
// (50 diamonds for 3000 gold and 10 crystal) from the local game server; the card shows one
// purchase fewer left of its three, and the strip the new gold.
TEST_F(ShopInClient, AnItemCardIsBoughtWithDiamondsAndCountsItsPurchase) {
    App::ClientOptions o = LobbyRunOptions(240);

    enum class Step { Wait, Jewel, Other, Items, Buy, Bought, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    bool cardShown = false;
    std::int64_t goldBefore = -1, diamondBefore = -1, goldAfter = -1, diamondAfter = -1;
    std::string goldLabelBefore, goldLabelAfter, countBefore, countAfter;
    const char* cardPath = "Tabs/OtherTab/Pages/ItemsPage/Section/Card0";
    auto countText = [&](UI::Shop::Market* shop) {
        Engine::SceneObject* o = shop != nullptr ? shop->gameObject()->Find(std::string(cardPath) + "/BuyCountText") : nullptr;
        auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->text : std::string();
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        UI::Shop::Market* shop = UI::Shop::Market::Visible(view.ui ? &view.ui->Services() : nullptr);
        switch (s.step) {
            case Step::Wait:
                if (!s.LobbyIdle(view)) return true;
                goldBefore = Held(view.contexts, CrnType::gold);
                diamondBefore = Held(view.contexts, CrnType::diamond);
                goldLabelBefore = Label(*hub, "Gold");
                return s.AimTo(JewelButton(*hub), Step::Jewel);
            case Step::Jewel: return s.PressTo(view, Step::Other);
            case Step::Other: return TapIn(s, view, shop, "MainToggles/Other", Step::Items);
            case Step::Items: return TapIn(s, view, shop, "Tabs/OtherTab/SubToggles/Items", Step::Buy);
            case Step::Buy: {
                Engine::SceneObject* card = shop != nullptr ? shop->gameObject()->Find(cardPath) : nullptr;
                cardShown = card != nullptr && card->activeInHierarchy();
                if (!cardShown && !since.Past(600)) return true;
                if (!cardShown) return false;
                if (!s.tap.Pressing()) countBefore = countText(shop);
                return TapIn(s, view, shop, std::string(cardPath) + "/BuyButton", Step::Bought);
            }
            case Step::Bought:
                // The reply is applied: the currencies, the card's count and the strip follow it.
                if (!ReplyShown(since, *hub, Held(view.contexts, CrnType::diamond), diamondBefore, goldLabelBefore))
                    return true;
                goldAfter = Held(view.contexts, CrnType::gold);
                diamondAfter = Held(view.contexts, CrnType::diamond);
                goldLabelAfter = Label(*hub, "Gold");
                countAfter = countText(shop);
                s.step = Step::Done;
                return false;
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(cardShown) << "the item page showed no card";
    ASSERT_EQ(s.step, Step::Done);
    EXPECT_EQ(goldAfter, goldBefore + 3000);
    EXPECT_EQ(diamondAfter, diamondBefore - 50);
    EXPECT_NE(goldLabelAfter, goldLabelBefore) << "the currency strip shows the new gold";
    EXPECT_NE(countBefore.find('3'), std::string::npos) << countBefore;
    EXPECT_NE(countAfter.find('2'), std::string::npos) << countAfter;
}

// A gacha box: the player buys the box page's hero box (1000 gold for ten hero tickets) from
// the local game server, which opens it at once; the box opening shows the box, the player opens
// it, skips the card opening and closes the result of ten hero cards; the ten heroes are the
// account's.
TEST_F(ShopInClient, AHeroBoxIsBoughtAndOpenedWithTheLocalServersDraw) {
    App::ClientOptions o = LobbyRunOptions(300);

    enum class Step { Wait, Jewel, Other, Boxes, Buy, Box, Open, Cards, Skip, Result, Close, Done };
    AppTest::TapSteps<Step> s(Step::Wait, kScreen);
    auto& since = s.since;
    std::int64_t goldBefore = -1, goldAfter = -1;
    std::size_t unitsBefore = 0, unitsAfter = 0;
    std::vector<std::string> resultUnits;
    std::string toast;
    bool boxArt = false;
    auto aim = [&](Engine::SceneObject* target) {
        return target != nullptr && target->activeInHierarchy() && s.Aim(target);
    };
    auto tapAt = [&](const App::FrameView& view, Engine::SceneObject* root, const char* path, Step next) {
        if (since < 10 || (!s.tap.Pressing() && UI::ButtonComponents::BaseButton::IsBlocked() && !since.Past(3000)))
            return true;
        if (root == nullptr) return !since.Past(3000);
        if (!s.tap.Pressing() && !aim(root->Find(path))) return !since.Past(3000);
        return s.PressTo(view, next);
    };
    auto unitCount = [](Contexts& contexts) {
        return contexts.world().GetGroup(WorldMatcher::WorldUnitGuid()).count();
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = s.Frame(view);
        UI::Shop::Market* shop = UI::Shop::Market::Visible(view.ui ? &view.ui->Services() : nullptr);
        UI::Shop::NewGachaBoxOpen* box = hub != nullptr ? hub->IsWindowOfTypeObject<UI::Shop::NewGachaBoxOpen>() : nullptr;
        Engine::SceneObject* boxRoot = box != nullptr ? box->gameObject() : nullptr;
        Engine::SceneObject* shopRoot = shop != nullptr ? shop->gameObject() : nullptr;
        auto usable = [&](const char* path) {
            Engine::SceneObject* b = boxRoot != nullptr ? boxRoot->Find(path) : nullptr;
            auto* button = b != nullptr ? b->GetComponent<Engine::Button>() : nullptr;
            return button != nullptr && button->interactable && b->activeInHierarchy();
        };
        switch (s.step) {
            case Step::Wait:
                if (!s.LobbyIdle(view)) return true;
                goldBefore = Held(view.contexts, CrnType::gold);
                unitsBefore = unitCount(view.contexts);
                return aim(JewelButton(*hub)) && s.To(Step::Jewel);
            case Step::Jewel: return s.PressTo(view, Step::Other);
            case Step::Other: return tapAt(view, shopRoot, "MainToggles/Other", Step::Boxes);
            case Step::Boxes: return tapAt(view, shopRoot, "Tabs/OtherTab/SubToggles/Boxes", Step::Buy);
            case Step::Buy:
                return tapAt(view, shopRoot, "Tabs/OtherTab/Pages/BoxesPage/Section/Card0/BuyButton", Step::Box);
            case Step::Box:
                // The reply opens the box.
                if (box == nullptr) {
                    if (hub != nullptr && hub->GetToastMessage() != nullptr)
                        toast = hub->GetToastMessage()->shownText();
                    return !since.Past(1200);
                }
                boxArt = boxRoot->Find("PhaseBoxOpen/Box/UnitB")->activeInHierarchy();
                return s.To(Step::Open);
            case Step::Open:
                if (!s.tap.Pressing() && !usable("PhaseBoxOpen/OpenButton")) return !since.Past(3000);
                return tapAt(view, boxRoot, "PhaseBoxOpen/OpenButton", Step::Cards);
            case Step::Cards:
                if (boxRoot == nullptr || !boxRoot->Find("PhaseCardOpen")->activeInHierarchy())
                    return !since.Past(3000);
                return s.To(Step::Skip);
            case Step::Skip: return tapAt(view, boxRoot, "PhaseCardOpen/SkipButton", Step::Result);
            case Step::Result:
                if (!s.tap.Pressing() && !usable("PhaseResult/ResultButton")) return !since.Past(6000);
                if (!s.tap.Pressing()) {
                    resultUnits.clear();
                    for (Engine::SceneObject* place : box->ResultTransforms())
                        if (auto* card = place->GetComponentInChildren<UI::UnitCard::UnitCard>(true);
                            card != nullptr && card->GetUnitData() != nullptr)
                            resultUnits.push_back(card->GetUnitData()->id);
                }
                return tapAt(view, boxRoot, "PhaseResult/ResultButton", Step::Close);
            case Step::Close:
                if (box != nullptr) return !since.Past(600);
                goldAfter = Held(view.contexts, CrnType::gold);
                unitsAfter = unitCount(view.contexts);
                s.step = Step::Done;
                return false;
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(s.step, Step::Done) << "stopped at step " << static_cast<int>(s.step) << ", toast " << toast;
    EXPECT_TRUE(boxArt) << "the hero box's art";
    EXPECT_EQ(resultUnits.size(), 10u) << "ten hero cards on the result";
    EXPECT_EQ(goldAfter, goldBefore - 1000);
    EXPECT_EQ(unitsAfter, unitsBefore + 10);
}

}  // namespace
