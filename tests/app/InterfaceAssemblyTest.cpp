// The interface assembly in the client: once the hub is open over the idle battle, every
// environment, port and pool the screens reach is bound; the hub's reward popup opens through
// the client's own bindings with one card per grant; and the screen tour opens every screen a
// player reaches from the lobby, by clicks through the event system (buying a shop package on
// the way, over the local run's game data).
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"
#include "ChatRelayServer.h"

#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/grids/IconGrids.h"
#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <memory>
#include <vector>

namespace {

// The game data of the local run: with the content openings, so the shop's pages are open, and
// the chat open from the first zone on a local chat server, as scripts/run has them.
struct InterfaceAssembly : LocalServerRun {
    std::vector<std::filesystem::path> ExtraTables() override {
        return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json", ZR_FIXTURES_DIR + "/contopen/ShopPageRefresh.json",
                ZR_FIXTURES_DIR + "/localchat/ChatUnlock.json"};
    }
    int ChatPort() override {
        chat = std::make_unique<zrtools::ChatRelayServer>();
        return chat->Port();
    }
    std::unique_ptr<zrtools::ChatRelayServer> chat;
};

TEST_F(InterfaceAssembly, TheLobbyLeavesNoPortUnboundAndTheRewardPopupShowsACardPerGrant) {
    // The idle stretch outlasts the few frames the popup is watched for.
    App::FightOptions f = ScriptedFight(30, 20, 1);
    f.mainBattle = false;
    App::ClientOptions o = RunOptions(120, f);
    bool walked = false;
    std::vector<std::string> unbound;
    UI::CommonValuPopup* popup = nullptr;
    int framesOpen = 0;
    std::size_t slots = 0, valus = 0;
    bool valueGrid = false;
    float gridCentreX = 0, slotsCentreX = 0;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (hub == nullptr || hub->IsAnyMenuModalWindowOpened() != (popup != nullptr)) return true;
        if (!walked) {
            walked = true;
            unbound = view.ui->UnboundScreenPorts();
            std::vector<ZR::Res::AddValuResult> grants(3);
            for (int i = 0; i < 3; ++i) grants[i].valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 100 + i);
            popup = dynamic_cast<UI::CommonValuPopup*>(hub->OpenCommonValuPopupUI(grants, "", ""));
            return popup != nullptr;
        }
        if (popup != nullptr && ++framesOpen == 5) {
            valus = popup->Valus().size();
            if (UI::IValuSlotGrid* grid = popup->GetIconGrid()) {
                slots = grid->Slots().size();
                // The first grid is the value grid that centres its one incomplete row.
                auto* m1 = dynamic_cast<UI::IconGrids::M1ValuIconGrid*>(grid);
                valueGrid = m1 != nullptr;
                if (m1 != nullptr && m1->ViewportRect() != nullptr && !grid->Slots().empty()) {
                    gridCentreX = App::ScriptedPlayer::CentreOf(*m1->ViewportRect()->gameObject(), {1280, 720}).x;
                    for (Engine::SceneObject* slot : grid->Slots())
                        slotsCentreX += App::ScriptedPlayer::CentreOf(*slot, {1280, 720}).x / static_cast<float>(slots);
                }
            }
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(walked) << "the hub never showed the lobby";
    EXPECT_EQ(unbound, std::vector<std::string>{}) << "the interface assembly left these unbound";
    ASSERT_NE(popup, nullptr) << "the hub's reward popup did not open";
    EXPECT_EQ(valus, 3u);
    EXPECT_EQ(slots, 3u) << "one card per grant";
    EXPECT_TRUE(valueGrid) << "the popup's first grid is the centred value grid";
    EXPECT_NEAR(slotsCentreX, gridCentreX, 1.0f) << "the three cards sit in the middle of their row";
}

TEST_F(InterfaceAssembly, TheTourOpensEveryScreenReachableFromTheLobby) {
    App::FightOptions f = ScriptedFight(2, 20, 1);
    f.tour = true;
    App::ClientOptions o = RunOptions(300, f);
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight.has_value());
    EXPECT_EQ(result.fight->failure, "");
    const std::vector<std::string>& tour = result.fight->tour;
    for (const char* screen : {"MainLobby/MainLobby", "MainLobby/AutoHuntingRewardPopup", "Common/Popup", "MainLobby/ZoneEnterPopup",
                               "MainLobby/Text_ToolTip", "Party/ManageParty", "BattleSceneUI/MenuWinBase/UnitDetailInfo",
                               "Mailbox/Mailbox", "Mailbox/MailDetailInfo", "MainTabs/MarketTab_02", "MainTabs/MarketTab_02/Daily",
                               "Market/Market_GoodsInfoPopup", "Common/CommonScrollPopup", "Field/FieldBattle"})
        EXPECT_NE(std::find(tour.begin(), tour.end(), screen), tour.end()) << screen << " was not toured";
    EXPECT_TRUE(std::find(tour.begin(), tour.end(), "Field/FieldBattleVictoryResult") != tour.end() ||
                std::find(tour.begin(), tour.end(), "Field/FieldBattleDefeatResult") != tour.end())
        << "the battle's result was not toured";
}

}  // namespace
