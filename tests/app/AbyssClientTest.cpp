// The abyss in the client against the local game server: the expedition bar's abyss button (a
// tap to select, a second to open) opens the abyss's main screen at the floor after the
// account's highest cleared one, its floor view showing that floor's enemies; the challenge
// button opens the floor's lobby; the enter button starts the floor ("infidgn/startBattleV2"),
// the abyss battle is fought through the battle assembly to its finish
// ("infidgn/finishBattleV2"), the victory result shows the floor's rewards, and its home button
// leads back to the main screen, rebuilt for the next floor. Every press goes through the
// interface's event system, as a player's.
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
#include "game/ui/battle/BattleUI.h"
#include "game/ui/dungeon/AbyssBattle.h"
#include "game/ui/dungeon/AbyssScreens.h"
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

// The fixture account with an abyss party still in its first state: the lobby fills it from the
// default party.
struct AbyssInClient : LocalServerRun {
    // Gives the run its own copy of the server fixtures under its root, so the edit below does not
    // touch the shared files.
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        // The stream is a temporary and closes at the end of this statement, before the same file
        // is opened for writing.
        nlohmann::json login = nlohmann::json::parse(std::ifstream(dir / "player_login.json"));
        // Appended after the parties the fixture already has, which keep their positions. The
        // explicit array() matters, because empty braces would not become a JSON array.
        login["partymgr"]["arrParties"].push_back({{"id", "Abyss"}, {"unitGuids", nlohmann::json::array()}, {"initState", true}});
        std::ofstream(dir / "player_login.json") << login.dump(1);
        return dir;
    }
};

// The walk runs as a state machine inside onFrameEnd: a frame does at most one step's work,
// returns true to go on and false to end the run. What it sees is stored in locals and checked
// after Run, because the screens it reads are gone by then. The locals are declared before the
// client, so they outlive the callback that refers to them.
TEST_F(AbyssInClient, AFloorIsEnteredFoughtAndFinishedFromTheExpeditionBar) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    // Has to be set before the next line, which hands the fight to the run's options.
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(400, fight);

    enum class Step { Road, Open, Main, Lobby, Battle, Result, Back, Done };
    UI::Abyss::MenuPlan firstPlan;
    std::vector<UI::Abyss::LadderPanel> firstLadder;
    bool figureShown = false, textureShown = false;
    std::size_t lobbyOpponents = 0;
    bool lobbyBuffButton = false;
    std::int32_t bannerFloor = 0;
    std::size_t resultRewards = 0;
    bool nextShown = false;
    UI::Abyss::MenuPlan backPlan;
    // Stays -1 when the World has no abyss record, which no cleared floor number could be confused
    // with.
    std::int32_t worldLevel = -1;
    AppTest::SteppedWalk<Step> walk(Step::Road, kScreen, std::chrono::seconds(150));
    AppTest::ExpeditionBarRoad road("DungeonButton_1");
    auto settled = AppTest::Settled;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // Begin comes first in each frame; when it returns a value, that value is the frame's
        // answer and no step runs. The road's stage is passed as a callback, so the text is made
        // only if Begin asks for it.
        if (auto go = walk.Begin(*view.ui, [&] { return std::string(" (road: ") + road.StageName() + ")"; })) return *go;
        // Each press names the step that follows it, so the order of the walk can be read from the
        // press calls.
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        switch (walk.step) {
        case Step::Road:
            // The road takes many frames. The new step starts on the next frame, as this one
            // returns true either way.
            if (road.Walk(walk.presses, *view.ui, hub, walk.frames)) walk.To(Step::Open);
            return true;
        case Step::Open:
        case Step::Main: {
            // The cast gives null both when no menu is open and when another one is on top; either
            // way the step just waits for a later frame.
            auto* menu = dynamic_cast<UI::Abyss::AbyssMenu*>(hub->TopMenu());
            if (menu == nullptr || !settled(hub) || hub->TopModal() != nullptr || walk.Waited() < 30) return true;
            UI::Abyss::AbyssFloorView* view = menu->FloorView();
            // While the floor view loads, its bodies and texture cannot be judged. This block gets
            // past the check once, on the frame of the press, so the values have to be ready by
            // then.
            if (view == nullptr || view->IsLoading()) return true;
            firstPlan = menu->Plan();
            firstLadder = menu->LadderShown();
            figureShown = view->Body(0) != nullptr;
            Engine::SceneObject* raw = menu->RawImage.Resolve(*menu->gameObject());
            auto* image = raw != nullptr ? raw->GetComponent<Engine::RawImage>() : nullptr;
            // The null test is needed: two textures that are both missing would compare equal and
            // pass as shown.
            textureShown = image != nullptr && image->renderTexture != nullptr && image->renderTexture == view->RenderTexture();
            // Pressed last, after everything wanted from this menu has been copied out, since the
            // press leads away from it.
            return press(menu->ChallengeButton.Resolve(*menu->gameObject()), Step::Lobby);
        }
        case Step::Lobby: {
            auto* lobby = dynamic_cast<UI::Abyss::AbyssLobby*>(hub->TopMenu());
            if (lobby == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            // Read only once the lobby is on top and settled, so that a lobby still opening is not
            // counted.
            lobbyOpponents = lobby->ShownOpponentCount();
            Engine::SceneObject* buffs = lobby->OpenAbyssBuffInfoPopupButton.Resolve(*lobby->gameObject());
            // A button that cannot be resolved counts as not shown, and the expectation after the
            // run reports it.
            lobbyBuffButton = buffs != nullptr && buffs->activeSelf();
            return press(lobby->EnterButton.Resolve(*lobby->gameObject()), Step::Battle);
        }
        case Step::Battle:
            if (dynamic_cast<UI::Abyss::AbyssBattleUI*>(hub->TopMenu()) == nullptr) {
                // Gives up only if the wait is past 3000 and no menu is on top at all; while some
                // other menu is there, it keeps waiting.
                if (walk.Waited() > 3000 && hub->TopMenu() == nullptr) {
                    walk.why = "the abyss battle screen never opened";
                    return false;
                }
                return true;
            }
            walk.step = Step::Result;
            return true;
        case Step::Result: {
            // Looked at on each frame of the step, because the banner shows only for a while. Zero
            // is ignored, so a sequence of 0, 8, 0 leaves 8. If the banner is never seen,
            // bannerFloor stays 0 and fails its expectation later.
            if (auto* battle = dynamic_cast<UI::Abyss::AbyssBattleUI*>(hub->TopMenu()))
                if (Engine::SceneObject* b = battle->gameObject()->Find("AbyssBattleStart"))
                    if (auto* banner = b->GetComponent<UI::Abyss::AbyssBattleStart>(); banner != nullptr && banner->ShownFloor() != 0)
                        bannerFloor = banner->ShownFloor();
            auto* result = dynamic_cast<UI::Abyss::AbyssBattleVictoryResult*>(hub->TopModal());
            // A defeat can never lead to the victory result waited for here, so the run ends at
            // once with a reason of its own.
            if (hub->TopModal() != nullptr && result == nullptr && dynamic_cast<UI::Abyss::AbyssBattleDefeatResult*>(hub->TopModal())) {
                walk.why = "the floor was lost";
                return false;
            }
            Engine::SceneObject* buttons = result != nullptr ? result->buttonPanel.Resolve(*result->gameObject()) : nullptr;
            // The result opens before its buttons do. The rewards are read only when the button
            // panel is really visible, and before home closes the result.
            if (buttons == nullptr || !buttons->activeInHierarchy()) return true;
            resultRewards = result->ShownValus().size();
            nextShown = result->NextButtonShown();
            return press(result->homeButton.Resolve(*result->gameObject()), Step::Back);
        }
        case Step::Back: {
            auto* menu = dynamic_cast<UI::Abyss::AbyssMenu*>(hub->TopMenu());
            // The menu type is the same as at the start of the walk, so the closed modal and the
            // longer wait make sure the way back has finished before the plan is read.
            if (menu == nullptr || hub->TopModal() != nullptr || walk.Waited() < 60) return true;
            backPlan = menu->Plan();
            WorldContext& world = view.contexts.world();
            // The record is asked for only after checking that it exists.
            worldLevel = world.hasWorldInfiDgnAbyss() ? world.worldInfiDgnAbyss().Level : -1;
            // Returning false also ends a failed walk; only the step Done marks a complete one.
            walk.step = Step::Done;
            return false;
        }
        case Step::Done:
            return false;
        }
        return true;
    };
    // Created after the callback is in place, since the client is built from these options.
    App::Client client(o);
    const auto result = client.Run();
    // Checked first: without a login no screen of the walk can appear, and the message says more
    // than a stuck step would.
    ASSERT_TRUE(result.loggedIn) << result.message;
    // An ASSERT, because after an early stop the locals still hold their starting values and the
    // checks below would only add misleading failures.
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    // The account stands in abyss 2 with floor 7 of 10 cleared.
    EXPECT_EQ(firstPlan.abyssNumber, 2);
    // The floor offered is the one after the last cleared: 7 + 1 = 8.
    EXPECT_EQ(firstPlan.floorNumber, 8);
    EXPECT_FALSE(firstPlan.lastFloorCleared);
    // Five panels cover floors 6 to 10. The size is asserted, as front() and back() are undefined
    // on an empty vector.
    ASSERT_EQ(firstLadder.size(), 5u);
    EXPECT_EQ(firstLadder.front().floor, 6);
    EXPECT_EQ(firstLadder.back().floor, 10);
    EXPECT_TRUE(figureShown) << "the floor view shows the first enemy";
    EXPECT_TRUE(textureShown) << "the raw image shows the floor view's texture";
    EXPECT_EQ(lobbyOpponents, 3u) << "two goblins and the boss";
    EXPECT_TRUE(lobbyBuffButton) << "the account has bought buffs";
    EXPECT_EQ(bannerFloor, 8);
    EXPECT_EQ(resultRewards, 2u) << "the floor's fixed crystal and gold";
    EXPECT_TRUE(nextShown) << "floors 9 and 10 follow";
    // The win moved the cleared floor from 7 to 8, so the rebuilt main screen offers 9.
    EXPECT_EQ(worldLevel, 8);
    EXPECT_EQ(backPlan.floorNumber, 9);
    // Catches requests the local server had no answer for, even when the client carried on without
    // one.
    EXPECT_TRUE(server->UnknownCommands().empty());
}

// The give-up in the client: the floor's battle, its give-up button pauses it (the pause popup),
// whose give-up ends the floor through the finish call with no defeat result and leaves no modal
// open; the main screen is shown again.
TEST_F(AbyssInClient, AFloorIsGivenUpByTheBattlesGiveUpButton) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(400, fight);

    // Main and Lobby are passed twice. The order is Road, Main, Lobby, Won, then Main, Lobby,
    // Battle, Pause, GiveUp, Back, Done: one floor is won first and the next one is given up.
    enum class Step { Road, Main, Lobby, Battle, Won, Pause, GiveUp, Back, Done };
    int floorsEntered = 0;
    bool defeatShown = false;
    AppTest::SteppedWalk<Step> walk(Step::Road, kScreen, std::chrono::seconds(150));
    AppTest::ExpeditionBarRoad road("DungeonButton_1");
    auto settled = AppTest::Settled;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui, [&] { return std::string(" (road: ") + road.StageName() + ")"; })) return *go;
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        // Checked before the switch, so in whichever step the walk is, and never reset: a defeat
        // result that shows for a single frame still counts.
        if (hub != nullptr && dynamic_cast<UI::Abyss::AbyssBattleDefeatResult*>(hub->TopModal()) != nullptr) defeatShown = true;
        switch (walk.step) {
        case Step::Road:
            if (road.Walk(walk.presses, *view.ui, hub, walk.frames)) walk.To(Step::Main);
            return true;
        case Step::Main: {
            auto* menu = dynamic_cast<UI::Abyss::AbyssMenu*>(hub->TopMenu());
            if (menu == nullptr || !settled(hub) || hub->TopModal() != nullptr || walk.Waited() < 30) return true;
            // The second visit follows the win, when the floor view may be loading again, so the
            // check is needed on both visits.
            if (menu->FloorView() == nullptr || menu->FloorView()->IsLoading()) return true;
            return press(menu->ChallengeButton.Resolve(*menu->gameObject()), Step::Lobby);
        }
        case Step::Lobby: {
            auto* lobby = dynamic_cast<UI::Abyss::AbyssLobby*>(hub->TopMenu());
            if (lobby == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            // Counted before the choice below: the first entry gives 1 and goes to Won, the second
            // gives 2 and goes to Battle.
            ++floorsEntered;
            return press(lobby->EnterButton.Resolve(*lobby->gameObject()), floorsEntered == 1 ? Step::Won : Step::Battle);
        }
        case Step::Won: {
            // The first floor is fought to its victory result, whose home leads back.
            auto* won = dynamic_cast<UI::Abyss::AbyssBattleVictoryResult*>(hub->TopModal());
            // Resolved only when the modal is the victory result; with any other modal, or none,
            // the pointer stays null and the step waits.
            Engine::SceneObject* buttons = won != nullptr ? won->buttonPanel.Resolve(*won->gameObject()) : nullptr;
            if (buttons == nullptr || !buttons->activeInHierarchy()) return true;
            // Leads back to Main, not on to a new step, which starts the second round.
            return press(won->homeButton.Resolve(*won->gameObject()), Step::Main);
        }
        case Step::Battle: {
            auto* battle = dynamic_cast<UI::Abyss::AbyssBattleUI*>(hub->TopMenu());
            Engine::SceneObject* giveUp = battle != nullptr ? battle->GiveUpButton.Resolve(*battle->gameObject()) : nullptr;
            // The button has to be visible along with its parents, not just present, before a
            // press on it can mean anything. The limit is looked at only while it is not ready.
            if (giveUp == nullptr || !giveUp->activeInHierarchy() || !settled(hub) || walk.Waited() < 30) {
                if (walk.WaitedPast(6000)) {
                    walk.why = "the abyss battle's give-up button never showed";
                    return false;
                }
                return true;
            }
            return press(giveUp, Step::Pause);
        }
        case Step::Pause: {
            // The abyss battle pauses with the popup type of the field battles, hence the other
            // namespace.
            auto* pause = dynamic_cast<UI::Field::EntryBattlePausePopup*>(hub->TopModal());
            if (pause == nullptr || !settled(hub)) {
                if (walk.WaitedPast(600)) {
                    walk.why = "the battle's give-up button opened no pause popup";
                    return false;
                }
                return true;
            }
            // Separate from the checks above, so that a popup which is open but still fresh is
            // never reported as missing.
            if (walk.Waited() < 30) return true;
            // The popup has a give-up button of its own; the one in the battle only opened this
            // popup.
            return press(pause->GiveUpButton.Resolve(*pause->gameObject()), Step::GiveUp);
        }
        case Step::GiveUp: {
            auto* menu = dynamic_cast<UI::Abyss::AbyssMenu*>(hub->TopMenu());
            // Demanding that no modal is left also covers the pause popup, which has to close
            // along with the battle.
            if (menu == nullptr || hub->TopModal() != nullptr || !settled(hub)) {
                if (walk.WaitedPast(6000)) {
                    walk.why = "the given-up floor did not lead back to the main screen";
                    return false;
                }
                return true;
            }
            // Goes through To and not straight to Done, so that Back can keep watching for a
            // defeat result while it waits.
            walk.To(Step::Back);
            return true;
        }
        case Step::Back:
            // A moment more: a late defeat result would show now.
            if (walk.Waited() < 240) return true;
            walk.step = Step::Done;
            return false;
        case Step::Done:
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    // Holds for the whole run, the won floor included, because the flag is watched in every step.
    EXPECT_FALSE(defeatShown) << "a given-up floor shows no defeat result";
    EXPECT_TRUE(server->UnknownCommands().empty());
}

// The buff reset in the client: the abyss's main screen from the expedition bar, its reset button,
// the reset popup's reset ("infidgn/resetBuff" against the local game server, which takes the
// 100-diamond price); the bought buffs are gone from the World and, a pick being due again, the
// pick popup opens over the main screen.
TEST_F(AbyssInClient, TheBuffsAreResetFromTheMainScreenAndThePickIsDueAgain) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(300, fight);

    enum class Step { Road, Main, Reset, Pick, Done };
    // The reset should leave 0, so starting from -1 keeps a value that was never read from looking
    // like a success.
    std::int32_t buffsBefore = -1, buffsAfter = -1;
    AppTest::SteppedWalk<Step> walk(Step::Road, kScreen, std::chrono::seconds(150));
    AppTest::ExpeditionBarRoad road("DungeonButton_1");
    auto settled = AppTest::Settled;
    // Sums the levels of all bought buffs, so levels 1 and 3 give 4. A missing record or a null
    // list counts as 0, the same as no buffs.
    auto total = [](WorldContext& world) {
        std::int32_t sum = 0;
        if (world.hasWorldInfiDgnAbyssBuff() && world.worldInfiDgnAbyssBuff().Buffs != nullptr)
            for (const auto& b : *world.worldInfiDgnAbyssBuff().Buffs) sum += b.level;
        return sum;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (auto go = walk.Begin(*view.ui, [&] { return std::string(" (road: ") + road.StageName() + ")"; })) return *go;
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        WorldContext& world = view.contexts.world();
        switch (walk.step) {
        case Step::Road:
            if (road.Walk(walk.presses, *view.ui, hub, walk.frames)) walk.To(Step::Main);
            return true;
        case Step::Main: {
            auto* menu = dynamic_cast<UI::Abyss::AbyssMenu*>(hub->TopMenu());
            // Unlike the other walks, this one does not wait for the floor view to load: it uses
            // only the reset button and the World.
            if (menu == nullptr || !settled(hub) || hub->TopModal() != nullptr || walk.Waited() < 30) return true;
            // Has to be read before the press, which starts the way to the reset.
            buffsBefore = total(world);
            return press(menu->ResetButton.Resolve(*menu->gameObject()), Step::Reset);
        }
        case Step::Reset: {
            auto* popup = dynamic_cast<UI::Abyss::ResetAbyssBuffPopup*>(hub->TopModal());
            if (popup == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            // This button belongs to the popup and carries out the reset; the one of the same name
            // on the menu only opened the popup.
            return press(popup->ResetButton.Resolve(*popup->gameObject()), Step::Pick);
        }
        case Step::Pick:
            // Any other modal, such as the reset popup still closing, counts as waiting until the
            // limit is passed.
            if (dynamic_cast<UI::Abyss::AbyssBattleBuffSelect*>(hub->TopModal()) == nullptr) {
                if (walk.WaitedPast(3000)) {
                    walk.why = "the pick popup never opened";
                    return false;
                }
                return true;
            }
            // Read only once the pick popup is open. Read right after the press, the total could
            // still be the old one.
            buffsAfter = total(world);
            walk.step = Step::Done;
            return false;
        case Step::Done:
            return false;
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    EXPECT_EQ(buffsBefore, 4) << "the account's TNK 1 and FLEX 3";
    // Together with the 4 before, this shows that the reset removed the buffs and that they were
    // not missing from the start.
    EXPECT_EQ(buffsAfter, 0);
    EXPECT_TRUE(server->UnknownCommands().empty());
}

// A floor far too strong for the party (the local server's own plan for floor 8): the battle is
// lost, its defeat result shows, and its home ends the battle: the finish ("victory" false)
// closes the battle screen, the result and the loading window, back on the main screen at the
// same floor with nothing cleared.
struct AbyssStrongFloorInClient : AbyssInClient {
    // Writes one replacement table into the run's own root and returns its path. The party fixture
    // of the base struct still applies, so the two differ only in the floor's enemies.
    std::vector<std::filesystem::path> ExtraTables() override {
        const std::filesystem::path file = root / "strong_floor.json";
        // Five goblins with attack factor 200 and health factor 500: the party can neither survive
        // them nor wear them down in time to win.
        nlohmann::json group = {{"idx", 0}, {"units", {"GOBLIN_A", "GOBLIN_A", "GOBLIN_A", "GOBLIN_A", "GOBLIN_A"}}, {"unitLevel", 30},
                                {"unit_rarity", -1}, {"unit_atkFactor", 200.0}, {"unit_hpFactor", 500.0}, {"unit_gearGrade", 0},
                                {"unit_gearUpgrade", 0}, {"unitGap", 0.5}};
        nlohmann::json wave = {{"wave", 1}, {"groups", {group}}, {"groupGap", 1.0}, {"boss", ""}, {"bossLevel", 1}, {"boss_rarity", -1},
                               {"boss_atkFactor", 1.0}, {"boss_hpFactor", 1.0}, {"boss_gearGrade", 0}, {"boss_gearUpgrade", 0}};
        // The row is keyed to abyss 2, floor 8, the floor the account is offered with 7 cleared.
        // Under another number the walk would meet the usual enemies and win.
        nlohmann::json table = {{"table", "AbyssFloorSpawn"},
                                {"rows", {{{"abyssNo", 2}, {"level", 8}, {"btlSpawn", {{"waveSpawns", {wave}}}}}}}};
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned.
        std::ofstream(file) << table.dump(1);
        return {file};
    }
};

TEST_F(AbyssStrongFloorInClient, ALostFloorsDefeatResultHomeEndsTheBattleAndLeadsBack) {
    App::FightOptions fight = ScriptedFight(600, 4, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(400, fight);

    enum class Step { Road, Main, Lobby, Defeat, Back, Done };
    std::int32_t levelAfter = -1;
    AppTest::SteppedWalk<Step> walk(Step::Road, kScreen, std::chrono::seconds(150));
    AppTest::ExpeditionBarRoad road("DungeonButton_1");
    auto settled = AppTest::Settled;
    // Names the open screens for failure messages. It reads through the hub without a check, so
    // callers must have one.
    auto describe = [](UI::UIBattle* hub) {
        std::string d = "top menu " + std::string(hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject()->name() : "none") + ", top modal " +
                        (hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->name() : "none");
        if (hub->IsAnyLoadingWindowOpened()) d += ", a loading window open";
        return d;
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // The hub can be null here, before any interface exists; the text is then empty and
        // describe is not called.
        if (auto go = walk.Begin(*view.ui, [&] { return std::string{} + (hub != nullptr ? ": " + describe(hub) : ""); })) return *go;
        auto press = [&](Engine::SceneObject* target, Step next) { return walk.Press(*view.ui, target, next); };
        switch (walk.step) {
        case Step::Road:
            if (road.Walk(walk.presses, *view.ui, hub, walk.frames)) walk.To(Step::Main);
            return true;
        case Step::Main: {
            auto* menu = dynamic_cast<UI::Abyss::AbyssMenu*>(hub->TopMenu());
            if (menu == nullptr || !settled(hub) || hub->TopModal() != nullptr || walk.Waited() < 30) return true;
            if (menu->FloorView() == nullptr || menu->FloorView()->IsLoading()) return true;
            return press(menu->ChallengeButton.Resolve(*menu->gameObject()), Step::Lobby);
        }
        case Step::Lobby: {
            auto* lobby = dynamic_cast<UI::Abyss::AbyssLobby*>(hub->TopMenu());
            if (lobby == nullptr || !settled(hub) || walk.Waited() < 30) return true;
            return press(lobby->EnterButton.Resolve(*lobby->gameObject()), Step::Defeat);
        }
        case Step::Defeat: {
            // Looked for before the defeat result, so a table that was not applied shows up as a
            // won floor and not as a long wait.
            if (dynamic_cast<UI::Abyss::AbyssBattleVictoryResult*>(hub->TopModal()) != nullptr) {
                walk.why = "the strong floor was won";
                return false;
            }
            auto* lost = dynamic_cast<UI::Abyss::AbyssBattleDefeatResult*>(hub->TopModal());
            Engine::SceneObject* buttons = lost != nullptr ? lost->buttonPanel.Resolve(*lost->gameObject()) : nullptr;
            // Waits for a settled hub as well as for visible buttons, so that home is not pressed
            // while the result is still opening.
            if (buttons == nullptr || !buttons->activeInHierarchy() || !settled(hub)) return true;
            return press(lost->homeButton.Resolve(*lost->gameObject()), Step::Back);
        }
        case Step::Back: {
            auto* menu = dynamic_cast<UI::Abyss::AbyssMenu*>(hub->TopMenu());
            // All three must hold together: the main screen on top, the defeat result gone and the
            // hub settled. The message adds what is open, which tells a stuck result from a stuck
            // loading window.
            if (menu == nullptr || hub->TopModal() != nullptr || !settled(hub)) {
                if (walk.WaitedPast(3000)) {
                    walk.why = "the defeat result's home did not lead back to the main screen: " + describe(hub);
                    return false;
                }
                return true;
            }
            WorldContext& world = view.contexts.world();
            // Read only after the main screen is back, when the finish of the lost floor has been
            // dealt with.
            levelAfter = world.hasWorldInfiDgnAbyss() ? world.worldInfiDgnAbyss().Level : -1;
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
    ASSERT_EQ(walk.step, Step::Done) << "stopped at step " << static_cast<int>(walk.step) << ": " << walk.why;
    // The level must be exactly the 7 from before the battle: 8 would mean the loss was counted as
    // a win, and -1 that the record is missing.
    EXPECT_EQ(levelAfter, 7) << "a lost floor clears nothing";
    EXPECT_TRUE(server->UnknownCommands().empty());
}

}  // namespace
