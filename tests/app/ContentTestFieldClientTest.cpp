// The content-test console's field window in the client against the local game server: from
// the console's menu (the third selection of the main tab in a row) the field button, the first
// area and its first zone's clear button, then Yes; the server records the field cleared up to
// that zone and the account stands at the next one, which the row's buttons follow (the clear
// button of the zone just before the current one is not touchable). Every press goes through
// the interface's event system, as a tester's.
#if ZR_TEST_TOOLS
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"
#include "app/support/SteppedWalk.h"

#include "contexts/WorldContext.h"
#include "game/debug/contenttest/ContTestField.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct ContentTestFieldInClient : LocalServerRun {};

Engine::SceneObject* MainTab(UI::UIBattle* hub) {
    Engine::SceneObject* bar = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "BottomMenu_02") : nullptr;
    return bar != nullptr ? bar->Find("Main/Btn/TogglePanel/Toggle") : nullptr;
}

std::int32_t Zone(UI::UIBattle* hub) {
    World::WorldFacade* world = UI::FrameEnv::Of(*hub).world;
    return world != nullptr && world->Context().hasWorldMainDungeonZone() ? world->Context().worldMainDungeonZone().Zone
                                                                          : -1;
}

TEST_F(ContentTestFieldInClient, AZoneClearedAtTheServerMovesTheAccountAndTheRowsButtons) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(600, 1, 0));
    enum class Step { Lobby, Tap1, Tap2, Menu, Field, Area, Clear, Yes, Cleared, Done };
    auto stepBegan = std::chrono::steady_clock::now();
    std::int32_t zoneBefore = -1, zoneAfter = -1;
    std::string toast;
    std::vector<bool> touchable;
    AppTest::SteppedWalk<Step> walk(Step::Lobby, kScreen, std::chrono::seconds(150));
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui)) return *go;
        using namespace Debug::ContTest;
        switch (walk.step) {
            case Step::Lobby:
                if (hub == nullptr || !AppTest::Settled(hub) || hub->IsAnyModalUIOpen() || walk.Waited() < 60)
                    return true;
                walk.Press(*view.ui, MainTab(hub), Step::Tap1);
                stepBegan = std::chrono::steady_clock::now();
                return true;
            case Step::Tap1:
            case Step::Tap2: {
                // Past the tab's click block before the next selection.
                if (std::chrono::steady_clock::now() - stepBegan < std::chrono::milliseconds(1200)) return true;
                const Step next = walk.step == Step::Tap1 ? Step::Tap2 : Step::Menu;
                walk.Press(*view.ui, MainTab(hub), next);
                if (walk.step == next) stepBegan = std::chrono::steady_clock::now();
                return true;
            }
            case Step::Menu: {
                auto* menu = hub->IsWindowOfTypeObject<ContTestMain>();
                if (menu == nullptr || walk.Waited() < 30) return true;
                return walk.Press(*view.ui, UI::FindDeep(*menu->gameObject(), "BattleFieldButton"), Step::Field);
            }
            case Step::Field: {
                auto* field = hub->IsWindowOfTypeObject<ContTestBattleField>();
                if (field == nullptr || walk.Waited() < 30) return true;
                Engine::SceneObject* areas = field->gameObject()->Find("Window/AreaRows");
                return walk.Press(*view.ui, areas->childCount() > 0 ? areas->child(0) : nullptr, Step::Area);
            }
            case Step::Area: {
                auto* popup = hub->IsWindowOfTypeObject<ContTestBattleFieldAreaPopup>();
                if (popup == nullptr || walk.Waited() < 30) return true;
                zoneBefore = Zone(hub);
                // The zone two before the account's: its clear moves the account back one zone,
                // or, at the field's start, the last zone's neighbour forwards.
                Engine::SceneObject* buttons = UI::FindDeep(*popup->gameObject(), "ClearZoneBtns");
                if (buttons == nullptr || buttons->childCount() < 3) {
                    walk.why = "the first area has fewer than three zones";
                    return false;
                }
                return walk.Press(*view.ui, buttons->child(zoneBefore > 2 ? 0 : 2), Step::Clear);
            }
            case Step::Clear: {
                auto* question = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
                if (question == nullptr || walk.Waited() < 30) return true;
                return walk.Press(*view.ui, question->gameObject()->Find("Buttons/YesButtonPanel/Button"), Step::Yes);
            }
            case Step::Yes:
                if (hub->IsLoadingWindowOpened(kFieldClearLoading) || walk.Waited() < 30) return true;
                // A backwards move reboots the game: the account comes back from the server.
                if (hub->IsLoadingWindowOpened("SystemReboot") || !AppTest::Settled(hub)) return true;
                walk.To(Step::Cleared);
                return true;
            case Step::Cleared: {
                zoneAfter = Zone(hub);
                toast = hub->GetToastMessage() != nullptr ? hub->GetToastMessage()->shownText() : std::string();
                if (auto* popup = hub->IsWindowOfTypeObject<ContTestBattleFieldAreaPopup>())
                    if (Engine::SceneObject* buttons = UI::FindDeep(*popup->gameObject(), "ClearZoneBtns"))
                        for (const auto& b : buttons->children()) {
                            auto* button = b->GetComponent<UI::AnimationButton>();
                            touchable.push_back(button != nullptr && button->Interactable());
                        }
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
    ASSERT_GT(zoneBefore, 0);
    if (zoneBefore > 2) {
        // Clear 1 from further on: zone 2 is next, after the reboot the account shows it.
        EXPECT_EQ(zoneAfter, 2);
    } else {
        EXPECT_EQ(zoneAfter, 4) << "zone 3 cleared";
        EXPECT_EQ(toast, "up to stage 1-3 cleared.");
        ASSERT_GE(touchable.size(), 3u);
        EXPECT_FALSE(touchable[2]) << "the zone before the current one";
        EXPECT_TRUE(touchable[0]);
    }
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
#endif
