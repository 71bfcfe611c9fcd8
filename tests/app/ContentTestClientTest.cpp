// The content-test console in the client against the local game server: the third selection of
// the main tab in a row opens the console's main menu, its unit-piece button the common
// inventory on that category, and the knight pieces' use button uses them at the server
// ("inven/useUnitPiece"): the account keeps the pieces left over and the reward popup shows the
// hero granted. Every press goes through the interface's event system, as a tester's.
#if ZR_TEST_TOOLS
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"
#include "app/support/SteppedWalk.h"

#include "game/debug/contenttest/ContTestFrame.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/contenttest/ContTestInventory.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct ContentTestInClient : LocalServerRun {};

Engine::SceneObject* MainTab(UI::UIBattle* hub) {
    Engine::SceneObject* bar = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "BottomMenu_02") : nullptr;
    return bar != nullptr ? bar->Find("Main/Btn/TogglePanel/Toggle") : nullptr;
}

TEST_F(ContentTestInClient, TheMainTabOpensTheConsoleWhoseInventoryUsesUnitPiecesAtTheServer) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(600, 1, 0));
    enum class Step { Lobby, Tap1, Tap2, Menu, Inventory, Used, Done };
    int tapsBeforeMenu = 0;
    auto stepBegan = std::chrono::steady_clock::now();
    std::size_t rows = 0;
    std::int32_t piecesLeft = -1;
    bool rewardShown = false;
    AppTest::SteppedWalk<Step> walk(Step::Lobby, kScreen, std::chrono::seconds(150));
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui)) return *go;
        auto* menu = hub != nullptr ? hub->IsWindowOfTypeObject<Debug::ContTest::ContTestMain>() : nullptr;
        switch (walk.step) {
            case Step::Lobby:
                if (hub == nullptr || !AppTest::Settled(hub) || hub->IsAnyModalUIOpen() || walk.Waited() < 60)
                    return true;
                walk.Press(*view.ui, MainTab(hub), Step::Tap1);
                stepBegan = std::chrono::steady_clock::now();
                return true;
            case Step::Tap1:
            case Step::Tap2: {
                // Past the tab's click block (0.7 s of the interface's real-time clock) before the
                // next selection.
                if (std::chrono::steady_clock::now() - stepBegan < std::chrono::milliseconds(1200)) return true;
                if (menu != nullptr) tapsBeforeMenu = walk.step == Step::Tap1 ? 1 : 2;
                const Step next = walk.step == Step::Tap1 ? Step::Tap2 : Step::Menu;
                walk.Press(*view.ui, MainTab(hub), next);
                if (walk.step == next) stepBegan = std::chrono::steady_clock::now();
                return true;
            }
            case Step::Menu:
                if (menu == nullptr || walk.Waited() < 30) return true;
                return walk.Press(*view.ui, UI::FindDeep(*menu->gameObject(), "InvenItemUnitPieceButton"),
                                  Step::Inventory);
            case Step::Inventory: {
                auto* inventory = hub->IsWindowOfTypeObject<Debug::ContTest::ContTestCommonInventory>();
                if (inventory == nullptr || walk.Waited() < 30) return true;
                Engine::SceneObject* list = inventory->gameObject()->Find("Window/ItemRows");
                rows = list->childCount();
                Engine::SceneObject* knight = nullptr;
                for (const auto& row : list->children())
                    if (auto* r = row->GetComponent<Debug::ContTest::ContTestCommonInventoryItemRow>();
                        r && r->Item()->id == "UP_KNIGHT")
                        knight = row.get();
                if (knight == nullptr) {
                    walk.why = "no row of the knight's pieces";
                    return false;
                }
                return walk.Press(*view.ui, knight->Find("UnitPieceUseButton"), Step::Used);
            }
            case Step::Used: {
                if (hub->IsLoadingWindowOpened(Debug::ContTest::kRowLoading) || walk.Waited() < 30) return true;
                rewardShown = dynamic_cast<Debug::ContTest::ContTestCommonInventory*>(hub->TopModal()) == nullptr;
                World::WorldFacade* world = UI::FrameEnv::Of(*hub).world;
                piecesLeft = world != nullptr ? world->GetInvenItemCount("UP_KNIGHT") : -1;
                walk.To(Step::Done);
                return false;
            }
            case Step::Done: return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(walk.step, Step::Done) << walk.why;
    EXPECT_EQ(tapsBeforeMenu, 0) << "the menu opens on the third selection, not before";
    EXPECT_EQ(rows, 1u) << "the account holds one kind of unit piece";
    // 12 knight pieces of a use count of 5: two heroes, 2 pieces left.
    EXPECT_EQ(piecesLeft, 2);
    EXPECT_TRUE(rewardShown) << "the reward popup over the inventory";
    EXPECT_TRUE(server->UnknownCommands().empty());
}

// The console's way out to the test main scene tears the battles down while the idle fight
// runs: the run goes on to its end without the idle fight's tally.
TEST_F(ContentTestInClient, LeavingForTheTestMainSceneMidFightEndsTheIdleFight) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(600, 1, 0));
    enum class Step { Lobby, Tap1, Tap2, Tap3, Menu, Left };
    auto stepBegan = std::chrono::steady_clock::now();
    AppTest::SteppedWalk<Step> walk(Step::Lobby, kScreen, std::chrono::seconds(150));
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (walk.step == Step::Left) return true;
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui)) return *go;
        auto* menu = hub != nullptr ? hub->IsWindowOfTypeObject<Debug::ContTest::ContTestMain>() : nullptr;
        switch (walk.step) {
            case Step::Lobby:
            case Step::Tap1:
            case Step::Tap2: {
                if (walk.step == Step::Lobby
                        ? hub == nullptr || !AppTest::Settled(hub) || hub->IsAnyModalUIOpen() || walk.Waited() < 60
                        : std::chrono::steady_clock::now() - stepBegan < std::chrono::milliseconds(1200))
                    return true;
                const Step next = static_cast<Step>(static_cast<int>(walk.step) + 1);
                walk.Press(*view.ui, MainTab(hub), next);
                if (walk.step == next) stepBegan = std::chrono::steady_clock::now();
                return true;
            }
            case Step::Tap3:
                if (menu == nullptr || walk.Waited() < 30) return true;
                return walk.Press(*view.ui, UI::FindDeep(*menu->gameObject(), "SystemSceneOutButton"), Step::Menu);
            case Step::Menu:
                // The press went through: from here on the scene change runs to the run's end.
                walk.To(Step::Left);
                return true;
            case Step::Left: return true;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(walk.step, Step::Left) << walk.why;
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
#endif
