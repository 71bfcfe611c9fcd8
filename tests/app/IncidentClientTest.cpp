// The gold incident in the client against the local game server: the expedition bar's first
// button (a tap to select, a second to open) opens the incident menu, its gold button the gold
// lobby with the room's boss and the plays left; the lobby's enter button starts a run
// ("tdIncident/startBattleV2"), the run is fought through the battle assembly to its finish
// ("tdIncident/finishBattleV2"), the victory result shows the damage and rewards, and its home
// button leads back to the lobby, which shows one play used and the record made. Every press
// goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ExpeditionBarRoad.h"
#include "app/support/PacedPresses.h"
#include "app/support/SteppedWalk.h"

#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/dungeon/IncidentBattle.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/world/WorldFacade.h"
#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Drives one gold incident run through the headless client as a state machine that the client
// calls at the end of each frame. A step looks at the hub's top menu or top modal, waits until the
// screen it needs is there, presses one button and names the next step. Returning true lets the
// client run on and returning false ends it. What the screens showed is copied into locals along
// the way, and the checks on them come after the client has returned. The fixture supplies the
// opening tables and a login reply that holds the party the run needs.
constexpr Engine::Vector2 kScreen{1280, 720};

// The fixture account with a gold incident party of two knights and the fixture's content
// openings, the daily gold incident among them.
struct IncidentInClient : LocalServerRun {
    // Without this table the client has only the base run's game data, and the incident opening
    // that GoldCounts looks up comes from the content openings.
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
    // The server replies are copied under the run's own root before the login is edited, so the
    // shared fixtures stay as they are for other tests. The copy overwrites nothing: files already
    // present in the target make it throw.
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        // The reading stream is a temporary that closes at the end of this statement, before the
        // same file is opened again for writing below.
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        login["partymgr"]["arrParties"].push_back({{"id", "IncidentDps"}, {"unitGuids", {"u-0001", "u-0002"}}, {"initState", false}});
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
};

// Reads the counts from the World behind the hub. Without a World it gives default counts. It is
// called once before the run and once after it, so the two results can be compared.
UI::Incident::Counts GoldCounts(UI::UIBattle* hub) {
    World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(*hub).world;
    return world != nullptr ? UI::Incident::CountsOf(*world, UI::Incident::OpeningOf(*world, "inci_dps_gold")) : UI::Incident::Counts{};
}

TEST_F(IncidentInClient, AGoldRunIsEnteredFoughtAndFinishedFromTheExpeditionBar) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(400, fight);

    enum class Step { Road, Open, Menu, Lobby, Battle, Result, Back, Done };
    std::size_t lobbyOpponents = 0;
    UI::Incident::Counts before, after;
    std::size_t resultRewards = 0;
    std::string resultLine;
    bool nextShown = false;
    AppTest::SteppedWalk<Step> walk(Step::Road, kScreen, std::chrono::seconds(150));
    AppTest::ExpeditionBarRoad road("DungeonButton_0");
    auto settled = AppTest::Settled;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // Begin has the first word on each frame: when it returns a value, that value is the
        // frame's answer and no step runs. The text it is given adds the stage of the road to its
        // report.
        if (auto go = walk.Begin(*view.ui, [&] { return std::string(" (road: ") + road.StageName() + ")"; })) return *go;
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        switch (walk.step) {
        case Step::Road:
            if (road.Walk(walk.presses, *view.ui, hub, walk.frames)) walk.To(Step::Open);
            return true;
        case Step::Open: {
            auto* menu = dynamic_cast<UI::Incident::IncidentDungeonMenu*>(hub->TopMenu());
            if (menu == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            return press(menu->DpsDungeonButton.Resolve(*menu->gameObject()), Step::Menu);
        }
        case Step::Menu: {
            auto* lobby = dynamic_cast<UI::Incident::IncidentDungeonLobby*>(hub->TopMenu());
            if (lobby == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            lobbyOpponents = lobby->ShownOpponents();
            // Read ahead of the enter press, because the run that press starts uses up a play and
            // sets a record.
            before = GoldCounts(hub);
            return press(lobby->EnterButton.Resolve(*lobby->gameObject()), Step::Battle);
        }
        case Step::Lobby:
            return true;
        case Step::Battle:
            if (dynamic_cast<UI::Incident::IncidentDpsBattleUI*>(hub->TopMenu()) == nullptr) {
                // Seeing the settled lobby still on top after a wait of more than 3000 means the
                // enter press led nowhere. The reason is kept in walk.why, which the assertion
                // after the run prints.
                if (walk.Waited() > 3000 && dynamic_cast<UI::Incident::IncidentDungeonLobby*>(hub->TopMenu()) != nullptr && settled(hub)) {
                    walk.why = "the gold battle screen never opened";
                    return false;
                }
                return true;
            }
            walk.step = Step::Result;
            return true;
        case Step::Result: {
            auto* result = dynamic_cast<UI::Incident::IncidentBattleVictoryResultBase*>(hub->TopModal());
            // A result that is not there yet gives a null panel, so one test covers both a missing
            // popup and a popup whose buttons are still hidden.
            Engine::SceneObject* buttons = result != nullptr ? result->buttonPanel.Resolve(*result->gameObject()) : nullptr;
            if (buttons == nullptr || !buttons->activeInHierarchy()) {
                // The lobby on top with no modal over it means the battle is over and nothing
                // announced a victory, for instance after a defeat. The long wait keeps a short
                // gap between battle and result from being taken for that.
                if (hub->TopMenu() != nullptr && dynamic_cast<UI::Incident::IncidentDungeonLobby*>(hub->TopMenu()) != nullptr && hub->TopModal() == nullptr &&
                    walk.Waited() > 600) {
                    walk.why = "the run ended without a victory result";
                    return false;
                }
                return true;
            }
            // Copied before the home press, since the popup is gone by the time the checks run.
            resultRewards = result->ShownValus().size();
            resultLine = result->ResultLine();
            nextShown = result->NextButtonShown();
            return press(result->homeButton.Resolve(*result->gameObject()), Step::Back);
        }
        case Step::Back: {
            auto* lobby = dynamic_cast<UI::Incident::IncidentDungeonLobby*>(hub->TopMenu());
            // The lobby can already be the top menu while the result still lies over it, so the
            // modal has to be gone too before the counts are read.
            if (lobby == nullptr || hub->TopModal() != nullptr || walk.Waited() < 60) return true;
            after = GoldCounts(hub);
            walk.step = Step::Done;
            return false;
        }
        case Step::Done:
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    // The checks below rely on values filled in along the walk, so a walk that stopped early ends
    // the test here with its step and reason.
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    EXPECT_EQ(lobbyOpponents, 1u) << "the room's first stage: its boss";
    EXPECT_EQ(before.used, 0);
    EXPECT_EQ(before.daily, 2);
    EXPECT_EQ(before.record, 0);
    EXPECT_EQ(after.used, 1) << "a won run uses a play";
    EXPECT_GT(after.record, 0) << "the run's damage is the new record";
    EXPECT_EQ(resultRewards, 1u) << "the server's reward: the room's currency";
    EXPECT_NE(resultLine.find("Step "), std::string::npos) << resultLine;
    // Two daily plays less the one just used leave one, so the result still offers the next run.
    EXPECT_TRUE(nextShown) << "a play is left";
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
