// The nightmare dungeon in the client against the local game server: the expedition bar's
// nightmare button (a tap to select, a second to open) opens the nightmare popup, which opens the
// week ("tdNightmare/open"); its challenge button opens the stage's lobby with its waves and
// rewards; the lobby's enter button starts the stage ("tdNightmare/start"), the nightmare battle
// is fought through the battle assembly to its finish ("tdNightmare/finish"), the victory result
// shows its rewards, and its home button leads back to the popup, which shows the ladder cleared.
// Every press goes through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/ExpeditionBarRoad.h"
#include "app/support/PacedPresses.h"
#include "app/support/SteppedWalk.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "game/contexts/ContextRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/dungeon/NightmareBattle.h"
#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/worldmap/WorldMap.h"
#include "ScriptedPlayer.h"
#include "platform/engine/UIControls.h"

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

// The fixture account with a nightmare party of two knights (the ladder's group bans archers).
struct NightmareInClient : LocalServerRun {
    std::vector<std::filesystem::path> ExtraTables() override { return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json"}; }
    // The shared server replies are copied under this test's own root and only the copy is
    // changed, so the added party never reaches other users of the fixtures. The path returned is
    // that copy.
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        // The temporary input stream is closed at the end of this statement, before the same file
        // is opened for writing below. Keeping it in a named variable would leave the file open
        // while it is truncated.
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        // Three pairs that each start with a string become one JSON object, while the two plain
        // strings of unitGuids stay an array.
        login["partymgr"]["arrParties"].push_back({{"id", "Nightmare"}, {"unitGuids", {"u-0001", "u-0002"}}, {"initState", false}});
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
};

// The test is a state machine driven by the frame callback: each frame handles the current step
// and returns true to be called again, or false to end the run. What the screens show is copied
// into locals on the way and checked after the run.
TEST_F(NightmareInClient, AStageIsEnteredFoughtAndFinishedFromTheExpeditionBar) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(400, fight);

    enum class Step { Road, Open, Lobby, Battle, Result, Back, Done };
    std::size_t lobbyRewards = 0;
    std::int32_t lobbyWaves = 0;
    std::int64_t lobbyPower = 0;
    std::size_t resultRewards = 0;
    // Starts at the opposite of the expected value, as clearStage does with -1, so a result that
    // was never read cannot pass.
    bool nextShown = true;
    int clearStage = -1;
    UI::NightmareState finalState = UI::NightmareState::None;
    AppTest::SteppedWalk<Step> walk(Step::Road, kScreen, std::chrono::seconds(150));
    AppTest::ExpeditionBarRoad road("DungeonButton_4");
    auto settled = AppTest::Settled;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // The walk's own check comes first; when it gives an answer, that is the frame's answer
        // and no step runs. The lambda adds the road's stage to its message.
        if (auto go = walk.Begin(*view.ui, [&] { return std::string(" (road: ") + road.StageName() + ")"; })) return *go;
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        switch (walk.step) {
        case Step::Road:
            if (road.Walk(walk.presses, *view.ui, hub, walk.frames)) walk.To(Step::Open);
            return true;
        case Step::Open: {
            auto* popup = dynamic_cast<UI::NightmareDungeonPopup*>(hub->TopMenu());
            // A cast that fails, because nothing or another menu is on top, means waiting for a
            // later frame. The button is pressed only once the popup reports itself opened, the
            // interface has settled and the wait has reached 30.
            if (popup == nullptr || !popup->Opened() || !settled(hub) || walk.Waited() < 30) return true;
            return press(popup->ChallengeButton.Resolve(*popup->gameObject()), Step::Lobby);
        }
        case Step::Lobby: {
            auto* lobby = dynamic_cast<UI::NightmareDungeonLobby*>(hub->TopMenu());
            if (lobby == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            // The lobby's figures are taken before the press, since no later step looks at the
            // lobby again.
            lobbyRewards = lobby->ShownRewards().size();
            lobbyWaves = lobby->WaveCount();
            lobbyPower = lobby->MonsterPower();
            return press(lobby->EnterButton.Resolve(*lobby->gameObject()), Step::Battle);
        }
        case Step::Battle:
            if (dynamic_cast<UI::Nightmare::NightmareBattleUI*>(hub->TopMenu()) == nullptr) {
                // Giving up needs both a long wait and an empty menu stack: at a wait of 3001 with
                // a menu still on top, the step goes on waiting.
                if (walk.Waited() > 3000 && hub->TopMenu() == nullptr) {
                    walk.why = "the nightmare battle screen never opened";
                    return false;
                }
                return true;
            }
            // Nothing is pressed here. The step only records that the battle screen came up, and
            // the next one waits for the result modal.
            walk.step = Step::Result;
            return true;
        case Step::Result: {
            auto* result = dynamic_cast<UI::Nightmare::NightmareBattleVictoryResult*>(hub->TopModal());
            // A defeat ends the run at once with its reason, as the victory awaited below would
            // not come. Another kind of modal is simply waited out.
            if (hub->TopModal() != nullptr && result == nullptr && dynamic_cast<UI::Nightmare::NightmareBattleDefeatResult*>(hub->TopModal())) {
                walk.why = "the stage was lost";
                return false;
            }
            Engine::SceneObject* buttons = result != nullptr ? result->buttonPanel.Resolve(*result->gameObject()) : nullptr;
            // The modal can be on top before its button panel is active, so the rewards are read
            // and the home button pressed only when the panel shows.
            if (buttons == nullptr || !buttons->activeInHierarchy()) return true;
            resultRewards = result->ShownValus().size();
            nextShown = result->NextButtonShown();
            return press(result->homeButton.Resolve(*result->gameObject()), Step::Back);
        }
        case Step::Back: {
            auto* popup = dynamic_cast<UI::NightmareDungeonPopup*>(hub->TopMenu());
            // The popup can already be the top menu while a modal still covers it, so both are
            // checked, and the state is read only after a further wait.
            if (popup == nullptr || hub->TopModal() != nullptr || walk.Waited() < 60) return true;
            WorldContext& world = view.contexts.world();
            // The cleared stage comes from the world context and the state from the popup, so both
            // the stored progress and its display are checked. Without the component, -1 fails the
            // check.
            clearStage = world.hasWorldNightmareNightmare() ? world.worldNightmareNightmare().Value->clearStage : -1;
            finalState = popup->State();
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
    // A walk that stopped early fails here, before the collected values are compared. The number
    // printed is the position in Step, counted from 0: 3 means it stopped in Battle.
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    EXPECT_EQ(lobbyWaves, 2) << "the room's spawn select row has two waves";
    EXPECT_GE(lobbyPower, 0);
    EXPECT_GT(lobbyRewards, 0u);
    EXPECT_EQ(resultRewards, 2u) << "the server's drop: gold and crystal";
    EXPECT_FALSE(nextShown) << "the fixture ladder has one stage";
    EXPECT_EQ(clearStage, 1);
    EXPECT_EQ(finalState, UI::NightmareState::Clear);
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
