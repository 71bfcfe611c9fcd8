// The village market in the client against the local game server: the village tab's market
// building (opened for this account) shows the goods tab with the list the server drew for the
// period ("market/openSet"); the first card's product is bought from its purchase popup
// ("market/buyPrd"), the reward popup shows it, and the server's account and the client's World
// agree on the price paid. Every press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ScreenWalk.h"

#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace UI::Village::Market;
constexpr Engine::Vector2 kScreen{1280, 720};

// The fixture account with the market building opened, and the market's periods.
struct MarketInClient : LocalServerRun {
    // Edits a copy under the run's root. The added "market" entry is what the walk's second step
    // relies on, as it waits until the World reports that building open.
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        // The temporary input stream is gone after this statement, so the same file can be
        // rewritten two lines below.
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        login["hero"]["village"]["opens"].push_back("market");
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
};

// Null until the village tab exists and carries the component, so callers test it before use.
UI::Village::VillageUI* Village(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}
// Needs a hub that is not null, like the helpers below that take one.
bool Quiet(UI::UIBattle* hub) { return !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); }
VillageMarket* Market(UI::UIBattle* hub) { return dynamic_cast<VillageMarket*>(hub->TopMenu()); }
MarketBase* Goods(UI::UIBattle* hub) { return Market(hub) != nullptr ? Market(hub)->Tab(EMarketType::STUFF_NORMAL) : nullptr; }
UIMarketBuyPopup* BuyPopup(UI::UIBattle* hub) { return dynamic_cast<UIMarketBuyPopup*>(hub->TopModal()); }
// Weaker than Quiet on purpose of use: once the market or a popup is open Quiet is false, so the
// later steps ask only that no loading window is up.
bool Settled(UI::UIBattle* hub) { return !hub->IsAnyLoadingWindowOpened(); }

using Walk = AppTest::ScreenWalk;

TEST_F(MarketInClient, TheFirstGoodsCardIsBoughtFromThePurchasePopup) {
    Walk walk;
    // A step holds a name, a test that says when it is ready, and a function that finds the object
    // to press.
    walk.steps.push_back({"village tab", Quiet, [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                              return bar != nullptr ? bar->Find("Village/Btn/TogglePanel/Toggle") : nullptr;
                          }});
    walk.steps.push_back(
        {"market building",
         [](UI::UIBattle* hub) {
             // The target function below uses Village(hub) without a test, so this condition has
             // to prove it is not null first.
             World::WorldFacade* w = UI::FrameEnv::Of(*hub).world;
             return w != nullptr && World::IsVillageBuildingOpen(*w, "market") && Village(hub) != nullptr && Quiet(hub);
         },
         [](UI::UIBattle* hub) { return Village(hub)->BuildingButton(GameEnums::VillageBuildings::market); }});
    // Captured by reference in the step below and compared after the run; both live in the test's
    // scope, which outlasts the client.
    long long goldBefore = -1, diamondBefore = -1;
    walk.steps.push_back({"first card",
                          [this, &goldBefore, &diamondBefore](UI::UIBattle* hub) {
                              MarketBase* goods = Goods(hub);
                              // Waits for the goods request to be finished as well as for cards,
                              // so front() in the target function has a card to give.
                              if (goods == nullptr || goods->m_eRequestRerollState != ERequestRerollState::REQUEST_FINISH || goods->Cards().empty() ||
                                  hub->IsAnyModalUIOpen() || !Settled(hub))
                                  return false;
                              // The purse is read inside the readiness test, in the frame it
                              // passes, and so before the purchase popup is even opened.
                              goldBefore = server->PlayerCurrency("gold");
                              diamondBefore = server->PlayerCurrency("diamond");
                              return true;
                          },
                          [](UI::UIBattle* hub) { return Goods(hub)->Cards().front()->gameObject()->Find("NormalPanel/Button"); }});
    walk.steps.push_back({"buy", [](UI::UIBattle* hub) { return BuyPopup(hub) != nullptr && Settled(hub); },
                          [](UI::UIBattle* hub) { return BuyPopup(hub)->m_kBuyButton.Resolve(*BuyPopup(hub)->gameObject()); }});
    // The last step has no target: reaching the reward popup is all it asks.
    walk.steps.push_back({"reward shown", [](UI::UIBattle* hub) { return dynamic_cast<UI::CommonValuPopup*>(hub->TopModal()) != nullptr && Settled(hub); },
                          nullptr});

    AppTest::FramePress tap;
    int frames = 0;
    walk.backKeyWithoutPress = false;
    App::ClientOptions o = walk.Options(*this, tap, frames, kScreen);
    long long clientGold = -1, clientDiamond = -1;
    // Keeps a copy of the walk's callback before it is replaced. Calling o.onFrameEnd from inside
    // the new one would call itself without end.
    const auto walkFrame = o.onFrameEnd;
    o.onFrameEnd = [&](const App::FrameView& view) {
        // The walk runs first and its answer is returned last, so the purse is also read in the
        // frame that ends the run.
        const bool go_on = walkFrame(view);
        // While there is no World the last amounts read are kept; if there never is one, they stay
        // at -1 and fail the comparison.
        if (World::WorldFacade* w = view.ui ? UI::FrameEnv::Of(&view.ui->Services()).world : nullptr) {
            clientGold = w->GetVaultCurrency(CrnType::gold);
            clientDiamond = w->GetVaultCurrency(CrnType::diamond);
        }
        return go_on;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // There are five steps, so a completed walk stands at 5; a walk standing at 3 has yet to do
    // "buy" and "reward shown".
    ASSERT_EQ(walk.at, walk.steps.size()) << "stopped before: " << walk.StoppedBefore();
    const long long goldAfter = server->PlayerCurrency("gold"), diamondAfter = server->PlayerCurrency("diamond");
    // The product comes from a drawn list, so the price may be in either currency and a fall in
    // one is enough. The two checks below still compare both, including the one that was not
    // spent.
    EXPECT_TRUE(goldAfter < goldBefore || diamondAfter < diamondBefore) << "the price is paid on the server";
    EXPECT_EQ(clientGold, goldAfter) << "the client's World holds the server's gold";
    EXPECT_EQ(clientDiamond, diamondAfter);
}

}  // namespace
