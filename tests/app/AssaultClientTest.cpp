// The royal assault in the client against the local game server: the expedition bar's assault
// button (a tap to select, a second to press the world map's active gate) opens the entry
// window, its enter button the lobby (which stores the opening's selected value through
// "tdAssaultClash/openAssault"); the lobby's
// enter starts the battle ("tdAssaultClash/startAssault"), which is fought through the battle
// assembly to its finish ("tdAssaultClash/finishAssault"); the victory result shows the rewards
// and its home button leads back to the map, where the clash gate has opened. Every press goes
// through the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/ExpeditionBarRoad.h"
#include "app/support/LocalServerRun.h"
#include "app/support/PacedPresses.h"
#include "app/support/SteppedWalk.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/dungeon/AssaultClashBattle.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};
// The opening whose cleared state is asked for once the walk is back on the map.
constexpr const char* kOpenID = "GDTimedDgn@rac_royal";

// The fixture account with an assault party of six of its heroes (the default party's two lose the
// second wave's boss fight), the fixture's content openings (the royal assault-and-clash opening
// among them) and the rooms' gates unlocked.
struct AssaultInClient : LocalServerRun {
    std::vector<std::filesystem::path> ExtraTables() override {
        // The first table holds the content openings, the second unlocks the rooms' gates.
        return {ZR_FIXTURES_DIR + "/contopen/ContOpen.json", ZR_FIXTURES_DIR + "/expedition/RoomGatesUnlock.json"};
    }
    // Builds the server's replies as a private copy under the test's root, so the added party
    // never reaches the shared fixture. The recursive copy does not overwrite, so it throws if the
    // files are already there: this can run only once for each root.
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        // The temporary stream is closed at the end of this statement, before the same file is
        // opened again for writing below.
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        // nlohmann::json reads a brace list made only of pairs that start with a string as an
        // object, and the plain list of six ids as an array. The party therefore becomes one
        // object appended to arrParties.
        login["partymgr"]["arrParties"].push_back(
            {{"id", "Assault"}, {"unitGuids", {"u-h01", "u-h23", "u-h25", "u-h13", "u-h12", "u-h04"}}, {"initState", false}});
        // This temporary stream is flushed and closed at the semicolon, so the file is complete
        // when the directory is returned.
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
};

TEST_F(AssaultInClient, TheRoyalAssaultIsEnteredFoughtAndWonFromTheExpeditionBar) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(400, fight);

    // Each frame works on one step and returns true to be called again. The order matters, as each
    // step expects the screen that the one before it opened.
    enum class Step { Road, Window, Lobby, Battle, Result, Back, Done };
    std::int32_t groups = 0;
    std::int64_t power = 0;
    std::size_t lobbyRewards = 0, resultRewards = 0;
    // The starting values are the opposite of what the test expects, so a value that was never
    // read fails its check and does not pass by default.
    bool nextShown = true, clearedAfter = false, clashOpen = false;
    AppTest::SteppedWalk<Step> walk(Step::Road, kScreen, std::chrono::seconds(150));
    AppTest::ExpeditionBarRoad road("DungeonButton_2");
    auto settled = AppTest::Settled;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // The callback describes where the walk stands: the road's stage and, once the assault has
        // a battle manager, its state, wave and time limit. The state entity may be null, and the
        // wave and time limit are read only when present.
        if (auto go = walk.Begin(*view.ui, [&] {
                std::string where = std::string(" (road: ") + road.StageName() + ")";
                if (BattleManagerContext* m = view.contexts.battleManager("AssaultBattle")) {
                    const BattleManagerEntity* s = m->btlMgrStateEntity();
                    where += std::string(", battle: ") + (s == nullptr ? "no state" : s->isBtlMgrStateCombat() ? "combat" : s->isBtlMgrStateReady() ? "ready"
                                                                     : s->isBtlMgrStateVictory()                                   ? "victory"
                                                                     : s->isBtlMgrStateDefeat()                                    ? "defeat"
                                                                                                                                    : "other");
                    if (m->hasBtlMgrWave()) where += ", wave " + std::to_string(m->btlMgrWave().Wave);
                    if (m->hasBtlMgrTimeLimit()) where += ", time limit " + std::to_string(m->btlMgrTimeLimit().Value);
                }
                return where;
            }))
            return *go;
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        switch (walk.step) {
        case Step::Road:
            // The road makes several presses of its own, so it is given the walk's press pacing.
            // The walk moves on only when the road reports that it is finished.
            if (road.Walk(walk.presses, *view.ui, hub, walk.frames)) walk.To(Step::Window);
            return true;
        case Step::Window: {
            auto* window = dynamic_cast<UI::AssaultClash::AssaultDungeonPopup*>(hub->TopMenu());
            if (window == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            return press(window->EnterButton.Resolve(*window->gameObject()), Step::Lobby);
        }
        case Step::Lobby: {
            auto* lobby = dynamic_cast<UI::AssaultClash::AssaultDungeonLobby*>(hub->TopMenu());
            if (lobby == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            // Group count, monster power and rewards are read while the lobby is on top, before
            // its enter button starts the battle.
            groups = lobby->GroupCount();
            power = lobby->MonsterPower();
            lobbyRewards = lobby->ShownRewards().size();
            UI::ButtonComponents::BaseButton::ResetBlock();
            return press(lobby->EnterButton.Resolve(*lobby->gameObject()), Step::Battle);
        }
        case Step::Battle:
            if (dynamic_cast<UI::AssaultClash::AssaultBattleUI*>(hub->TopMenu()) == nullptr) {
                // A missing battle screen fails the walk only after a long wait, with no menu on
                // top and the interface settled. Until then the battle may still be loading.
                if (walk.Waited() > 3000 && hub->TopMenu() == nullptr && settled(hub)) {
                    walk.why = "the assault's battle screen never opened";
                    return false;
                }
                return true;
            }
            walk.To(Step::Result);
            return true;
        case Step::Result: {
            auto* result = dynamic_cast<UI::AssaultClash::AssaultBattleVictoryResult*>(hub->TopModal());
            Engine::SceneObject* buttons = result != nullptr ? result->buttonPanel.Resolve(*result->gameObject()) : nullptr;
            // The result may be on top before its buttons are shown, so the panel has to be active
            // together with all its parents before anything is read or pressed.
            if (buttons == nullptr || !buttons->activeInHierarchy()) {
                // A defeat never brings up the victory result, so it is recognised here and ends
                // the walk at once with its own reason, not after the time limit.
                if (hub->TopMenu() == nullptr && hub->TopModal() != nullptr &&
                    dynamic_cast<UI::AssaultClash::AssaultClashDefeatResult*>(hub->TopModal()) != nullptr) {
                    walk.why = "the assault was lost";
                    return false;
                }
                return true;
            }
            resultRewards = result->ShownValus().size();
            // activeSelf is the button's own flag, whatever its parents' state, so it tells
            // whether the result itself switched the next button off.
            nextShown = result->nextButton.Resolve(*result->gameObject())->activeSelf();
            return press(result->homeButton.Resolve(*result->gameObject()), Step::Back);
        }
        case Step::Back: {
            UI::WorldMap::NewWorldMap* map = UI::WorldMap::NewWorldMap::Of(&view.ui->Services());
            // The map counts as reached only when no modal or menu lies over it and the wait has
            // passed.
            if (map == nullptr || hub->TopModal() != nullptr || hub->TopMenu() != nullptr || walk.Waited() < 60) return true;
            World::WorldFacade* world = UI::BattleScreens::ScreenEnv::Of(*hub).world;
            // This and the gate below are read on a single frame, because the walk is set to Done
            // right after. Both must already hold when the map is back; a later change would not
            // be seen.
            clearedAfter = world != nullptr && World::IsRacAssaultCleared(*world, "RAC_ROYAL", kOpenID);
            // The gate manager is checked before use, and an active gate of another type casts to
            // null. Either case leaves clashOpen false and fails the test.
            auto* gate = map->GateManager(true) != nullptr ? dynamic_cast<UI::WorldMap::ClashDungeonGate*>(map->GateManager(true)->GetActiveDungeonGate()) : nullptr;
            clashOpen = gate != nullptr && gate->IsOpen();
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
    // The reason is printed with the step's position in the enum, so a walk stuck at the result
    // reports step 4. Being an ASSERT, it keeps the checks below from judging a run that broke
    // off.
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    EXPECT_EQ(groups, 2) << "the select's two waves";
    EXPECT_GT(power, 0);
    EXPECT_GT(lobbyRewards, 0u);
    EXPECT_EQ(resultRewards, 2u) << "the server's gold and crystal";
    EXPECT_FALSE(nextShown);
    EXPECT_TRUE(clearedAfter) << "the finish cleared the assault of the opening";
    EXPECT_TRUE(clashOpen) << "the assault won opens the clash gate";
    // Catches a command sent during the run that the local server does not know, even when every
    // screen looked right.
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
