// The test tools' debug console and play bot in the client against the local game server: a
// command typed into the console's input line changes the account on the server and answers in
// the console's log; with the play bot's launch script configured, the bot walks the launch from
// the title through the test main scene into the game without a touch of the player.
#if ZR_TEST_TOOLS
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/debug/console/ConsoleWindow.h"
#include "game/debug/console/LogConsole.h"
#include "game/debug/console/LogConsoleView.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/playbot/AutoEnterScript.h"
#include "game/debug/playbot/BotManager.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/scene/LoadingScene.h"
#include "ClientScenes.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tap positions are computed with CentreOf for this size and the input is processed with the same
// size. Both must agree, or a tap would land beside the object it was measured on.
constexpr Engine::Vector2 kScreen{1280, 720};

using DebugConsoleInClient = LocalServerRun;

// Matches the text anywhere in any line of the console's log, so the echo of a typed line counts
// as well as its answer. Callers that mean the answer add something the echo lacks, such as the
// colon after the command.
bool LogHas(const std::string& text) {
    for (const auto& l : Debug::Console::TheConsole().Lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The whole test runs inside the frame callback as a small state machine that moves at most one
// step a frame. The callback returns true to go on to the next frame and false to end the run. The
// expectations after Run() then judge what the steps recorded.
TEST_F(DebugConsoleInClient, ACommandTypedIntoTheConsoleChangesTheAccountOnTheServerAndAnswersInTheLog) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);
    const std::string guid = "u-0001";  // the knight, who wears gear
    const char* parts[] = {"GA", "GB", "GC"};
    int wornBefore = 0;

    enum class Step { Wait, Shown, Focus, Type, Answer, Sold, Done };
    Step step = Step::Wait;
    AppTest::FramePress tap;
    int frames = 0;
    // Starts as true, the value the test rejects, so only a run that really reads the client's
    // gear in the Answer step can clear it.
    bool clientGearLeft = true;
    std::string answer, sold;
    long long goldBefore = -1;
    std::vector<std::string> heldAfter;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        // Bounds the run: a step that never comes true ends here with step short of Done, and the
        // assertion after the run reports it instead of the test hanging.
        if (++frames > 20000) return false;
        switch (step) {
            case Step::Wait:
                // The frame's player input is passed on only in this step. From the next step on,
                // the callback feeds the interface nothing but its own tap and typed text, so
                // nothing else moves the focus away from the console.
                if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
                if (hub && !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && frames > 30) {
                    // Counts on the server how many of the three parts hold gear before the
                    // command, for example 2 when GA and GC are filled and GB is empty. With a
                    // count of 0 the later check for empty parts would prove nothing.
                    for (const char* p : parts) wornBefore += server->PlayerUnitGear(guid, p).empty() ? 0 : 1;
                    // The loading screen's test control shows the console; here the run shows it.
                    Debug::Console::ShowConsoleWindow(true);
                    step = Step::Shown;
                }
                return true;
            case Step::Shown: {
                Engine::SceneObject* window = Debug::Console::ConsoleWindowObject();
                if (!window || !Debug::Console::IsConsoleWindowShown()) return false;
                // The field's centre is taken from the shown window, one frame after the show
                // call. A missing window or field ends the run at once with step still at Shown.
                Engine::SceneObject* input = UI::FindDeep(*window, "InputField");
                if (!input) return false;
                tap.at = App::ScriptedPlayer::CentreOf(*input, kScreen);
                step = Step::Focus;
                return true;
            }
            case Step::Focus:
                // A tap stretches over several frames: Step is called once a frame until it
                // returns true. Only then does the field have the focus that the typed text needs.
                if (tap.Step(*view.ui, kScreen)) step = Step::Type;
                return true;
            case Step::Type: {
                Engine::InputState typed;
                // The closing newline submits the line, as Enter would. The text goes through the
                // interface's input handling here, so the focus and the echo are tested along with
                // the command.
                typed.textInput = "gr-takeoffall " + guid + "\n";
                view.ui->ProcessInput(typed, kScreen);
                step = Step::Answer;
                return true;
            }
            case Step::Answer: {
                // The echo reads "> gr-takeoffall u-0001" without a colon, so the colon searched
                // for here keeps the echo from passing as the answer. Until the answer is there,
                // each frame looks again.
                if (!LogHas("gr-takeoffall " + guid + ":")) return true;
                Engine::SceneObject* w = UI::FindDeep(*Debug::Console::ConsoleWindowObject(), "Window");
                // The view component sits on the parent of the object named "Window", not on that
                // object itself, hence the step up before the lookup.
                auto* v = w && w->parent() ? w->parent()->GetComponent<Debug::Console::LogConsoleView>() : nullptr;
                // Read only after the reply has reached the log. The text is expected to be empty,
                // because a reply from the server comes after the line was handled and goes to the
                // log, not into the view's own answer.
                answer = v ? v->answer() : std::string();
                WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(view.contexts.world(), guid);
                clientGearLeft = false;
                // A part without a gear guid and a part with an empty one both count as bare;
                // value_or folds the two cases together.
                for (const char* p : parts)
                    if (unit && World::WorldFacade::GetUnitGearGuidForPart(*unit, p).value_or("") != "")
                        clientGearLeft = true;
                // The second line sells every sellable item.
                goldBefore = server->PlayerCurrency("gold");
                // Goes straight to the view without tap or typing, since the first line has
                // already taken the way through the input field.
                if (v) v->SubmitLine("item-sell-all");
                step = Step::Sold;
                return true;
            }
            case Step::Sold: {
                // rfind with position 0 is a test for the beginning of the line. It passes over
                // the echo, which starts with "> ", and the last matching line wins.
                for (const auto& l : Debug::Console::TheConsole().Lines())
                    if (l.rfind("item-sell-all: ", 0) == 0) sold = l;
                if (sold.empty()) return true;
                // Gathers the ids of the stacks the client still holds with a count above zero.
                // They are compared with the server's counts after the run, which shows that the
                // client did not keep a stack the server had sold.
                for (WorldEntity* e : view.contexts.world().GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities())
                    if (e->hasWorldInvenItemCount() && e->worldInvenItemCount().Value > 0)
                        heldAfter.push_back(e->worldInvenItemID().Value);
                step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return false;
    };
    App::Client client(o);
    client.Run();
    // This and the next check are assertions because the expectations below mean nothing if no
    // gear was worn or the steps stopped early.
    ASSERT_GT(wornBefore, 0) << "the fixture's knight wears gear";
    ASSERT_EQ(step, Step::Done) << "the console's answer did not come";
    EXPECT_TRUE(LogHas("> gr-takeoffall " + guid)) << "the typed line is echoed in the log";
    EXPECT_TRUE(LogHas("gr-takeoffall " + guid + ": taken off"));
    for (const char* p : parts) EXPECT_EQ(server->PlayerUnitGear(guid, p), "") << p;
    EXPECT_FALSE(clientGearLeft) << "the client's unit follows the server";
    EXPECT_TRUE(answer.empty()) << "the answer shown is the line's own, and the reply came later: " << answer;

    // "item-sell-all: N item(s) sold for G gold": the server holds the gold, and the client's
    // stacks left are the items without a price.
    const auto at = sold.find(" sold for ");
    ASSERT_NE(at, std::string::npos) << sold;
    // " sold for " is 10 characters long, so at + 10 is the first digit of the amount, and stoll
    // stops at the blank after the number. From "item-sell-all: 3 item(s) sold for 250 gold" it
    // reads 250. The check for npos above must come first, as the offset would otherwise be
    // meaningless.
    const long long gold = std::stoll(sold.substr(at + 10));
    EXPECT_GT(gold, 0);
    EXPECT_EQ(server->PlayerCurrency("gold"), goldBefore + gold);
    for (const std::string& id : heldAfter) EXPECT_GT(server->PlayerItemCount(id), 0) << id;
}

// Lines typed one after another, each waiting for its answer: every call they send is one the
// local server answers.
TEST_F(DebugConsoleInClient, TheConsolesServerCommandsAreAnsweredByTheLocalServer) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(240, fight);
    struct Line {
        // An empty answer means that the line is not waited for: the next one is submitted on the
        // following frame.
        std::string typed, answer;  // the answer's beginning
    };
    // The order matters. The consoleKey value read back as 7 is the one set by the line before it,
    // and "user-ai" is typed twice because it toggles: the first call hands the team to the AI,
    // the second hands it back to the player.
    const std::vector<Line> lines = {
        {"list-dropbox", "list-dropbox: "},
        {"msg-delall", "msg-delall "},
        {"idle-update", "idle-update: the idle stack is updated"},
        {"idle-take", "idle-take: "},
        {"ucfg-set-i consoleKey 7 0", ""},
        {"ucfg-get-i consoleKey", "UserConfig consoleKey = 7"},
        {"vil-show-opens", "open buildings ("},
        {"units", "units: "},
        {"gears", "gears: "},
        {"de-reward", "de-reward: "},
        {"book-unlock NO_SUCH_BOOK", "book-unlock: NO_SUCH_BOOK is not"},
        {"user-ai", "user-ai: the user team is driven by the AI"},
        {"user-ai", "user-ai: the user team is the player's"},
    };
    // next is the index of the line to submit, so the line being waited for is lines[next - 1],
    // and next is 0 while nothing has been sent. waitFrom is the length of the log before that
    // line was submitted.
    std::size_t next = 0, waitFrom = 0;
    int frames = 0, waited = 0;
    bool shown = false;
    std::vector<std::string> missed;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (++frames > 20000) return false;
        if (!shown) {
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (!hub || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || frames < 30) return true;
            Debug::Console::ShowConsoleWindow(true);
            shown = true;
            return true;
        }
        Engine::SceneObject* w = UI::FindDeep(*Debug::Console::ConsoleWindowObject(), "Window");
        auto* v = w && w->parent() ? w->parent()->GetComponent<Debug::Console::LogConsoleView>() : nullptr;
        if (!v) return false;
        const auto& log = Debug::Console::TheConsole().Lines();
        if (next > 0 && !lines[next - 1].answer.empty()) {
            bool answered = false;
            // Only log lines added since the submission count. Without this lower bound an earlier
            // answer with the same beginning could stand in for the current one.
            for (std::size_t i = waitFrom; i < log.size(); ++i)
                if (log[i].rfind(lines[next - 1].answer, 0) == 0) answered = true;
            if (!answered) {
                // Each line has its own allowance of 5000 frames. When it runs out, the line is
                // noted as missed and the run ends, since later lines may depend on it.
                if (++waited < 5000) return true;
                missed.push_back(lines[next - 1].typed);
                return false;
            }
        }
        // Stands after the wait, so the run ends only once the last line has been answered, not as
        // soon as it was sent.
        if (next == lines.size()) return false;
        // Must be taken before SubmitLine: a command that needs no server can write its answer
        // during the call, and a later mark would skip it.
        waitFrom = log.size();
        waited = 0;
        v->SubmitLine(lines[next++].typed);
        return true;
    };
    App::Client client(o);
    client.Run();
    // next has already moved past a line that is still waiting. If the last line goes unanswered,
    // next equals the size all the same, and only the check of missed shows the failure.
    EXPECT_EQ(next, lines.size()) << "stopped after " << (next > 0 ? lines[next - 1].typed : std::string("none"));
    // gtest evaluates the streamed message only when the check fails, so front() is called only on
    // a list that has an entry. The same holds for the check below.
    EXPECT_TRUE(missed.empty()) << missed.front();
    EXPECT_TRUE(server->UnknownCommands().empty()) << server->UnknownCommands().front();
}

// The test calls, the snapshots and the progress listings typed one after another against the
// local server's account: each answers in the log, and the account on the server shows what the
// line did (or, refused, what it did not). The last line loads the account snapshot saved on
// the way, which takes the server's account back to it and stops the client's server clients.
TEST_F(DebugConsoleInClient, TestCallsAndSnapshotsTypedIntoTheConsoleChangeTheAccountOnTheServer) {
    App::FightOptions fight = ScriptedFight(600, 1, 0);
    fight.mainBattle = false;
    App::ClientOptions o = RunOptions(300, fight);
    long long goldAtStart = -1;
    // Counts the entries of the account's JSON on the server. A path without text counts as 0,
    // because parsing an empty string would throw.
    auto units = [this] {
        const std::string text = server->PlayerState("/account/units");
        return text.empty() ? std::size_t{0} : nlohmann::json::parse(text).size();
    };
    auto mails = [this] {
        const std::string text = server->PlayerState("/account/messages");
        return text.empty() ? std::size_t{0} : nlohmann::json::parse(text).size();
    };
    std::size_t unitsAtStart = 0, mailsAtStart = 0;
    struct Line {
        std::string typed, answer;         // the answer's beginning
        // Runs in the frame in which the answer is found, before the next line is sent, so it sees
        // the account with this line's effect and no later one's.
        std::function<void()> check = {};  // the server's account after the answer
    };
    std::size_t clientUnits = 0, clientUnitsBefore = 0;
    // The lines build on each other. Gold goes from the start value to +1234, is saved in
    // console1, drops by 34 to +1200, stays there through the refusal, and is back at +1234 after
    // the closing snap-load. The unit count rises by one with usnap-load and falls back with
    // bou-disassem. The checks capture by reference, so they read the start values when they run,
    // not when the list is built.
    std::vector<Line> lines = {
        {"wi-addvalu gold/1234", "wi-addvalu gold/1234 x1: added",
         [&] { EXPECT_EQ(server->PlayerCurrency("gold"), goldAtStart + 1234); }},
        {"snap-save console1", "snap-save console1: OK"},
        {"snap-save console1", "snap-save console1: SSNAME_DUPL"},
        {"snap-list", "snap-list: 1 snapshot(s)"},
        {"wi-spendvalu gold/34", "wi-spendvalu gold/34: spent",
         [&] { EXPECT_EQ(server->PlayerCurrency("gold"), goldAtStart + 1200); }},
        {"wi-spendvalu gold/999999999999", "wi-spendvalu gold/999999999999: refused (NOT_ENOUGH_VALU)",
         [&] { EXPECT_EQ(server->PlayerCurrency("gold"), goldAtStart + 1200) << "a refusal changes nothing"; }},
        {"wi-addvalu-n ITEM_NONE/1 2", "wi-addvalu ITEM_NONE/1: refused (INVALID_PARAM)"},
        {"wi-ws-i high#power", "wi-ws-i high#power = 45000"},
        {"herolv-set 3", "herolv-set: level 3",
         [&] { EXPECT_EQ(server->PlayerState("/account/hero/growth/level"), "3"); }},
        {"herolv", "hero level 3"},
        {"nickname Console7", "nickname: Console7",
         [&] { EXPECT_EQ(server->PlayerState("/account/user/nickname"), "\"Console7\""); }},
        {"msg-random 2", "msg-random: 2 mail(s) sent", [&] { EXPECT_EQ(mails(), mailsAtStart + 2); }},
        {"usnap-save keep1 u-d01", "usnap-save keep1: OK"},
        {"usnap-save keep1 u-d01", "usnap-save keep1: SSNAME_DUPL"},
        {"usnap-save keep2 no-such-unit", "usnap-save keep2: UNIT_NOT_FOUND"},
        {"usnap-list", "usnap-list: 1 unit snapshot(s)"},
        {"units", "units: ", [&] { clientUnitsBefore = clientUnits; }},
        {"usnap-load keep1", "usnap-load keep1: loaded", [&] { EXPECT_EQ(units(), unitsAtStart + 1); }},
        {"units", "units: ", [&] { EXPECT_EQ(clientUnits, clientUnitsBefore + 1) << "the client took the unit in"; }},
        {"usnap-del keep1", "usnap-del keep1: OK"},
        {"usnap-load keep1", "usnap-load keep1: refused (INVALID_SNAPSHOT_NAME)",
         [&] { EXPECT_EQ(units(), unitsAtStart + 1); }},
        // The unit loaded last is the newest, stands in no party and may be disassembled.
        {"bou-disassem 1", "bou-disassem: 1 unit(s) disassembled", [&] { EXPECT_EQ(units(), unitsAtStart); }},
        {"rank-query NO_TABLE", "rank-query NO_TABLE: refused (INVALID_RANK_TABLE)"},
        {"gal-unset-new", ""},
        {"achieve-list", "achieve-list: "},
        {"quest-list", "quest-list: "},
        {"book-list", "book-list: "},
        {"badge-get a#none", "badge a#none: none"},
        {"arena-query", "arena-"},
        {"arena-match", "arena-"},
        {"achieve-finish-all", "achieve-finish-all: "},
        {"quest-finish-tab daily", "quest-finish-tab"},
        {"cte-reward NO_EVENT 5", "cte-reward NO_EVENT"},
        {"shop-list-tab beginner_pack", "shop-list-tab beginner_pack: "},
        // No field battle was started: the server refuses the finish, the zone stays.
        {"field-finish false", "field-finish zone "},
        {"snap-load console1", "snap-load console1: loaded",
         [&] { EXPECT_EQ(server->PlayerCurrency("gold"), goldAtStart + 1234) << "the account as it was saved"; }},
    };
    std::size_t next = 0, waitFrom = 0;
    int frames = 0, waited = 0;
    bool shown = false;
    std::vector<std::string> missed;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (++frames > 30000) return false;
        if (!shown) {
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            if (!hub || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || frames < 30) return true;
            // The account as the server holds it once logged in.
            goldAtStart = server->PlayerCurrency("gold");
            // Taken before the first line is sent. The later checks compare with these numbers, so
            // they hold whatever the fixture's account contains.
            unitsAtStart = units();
            mailsAtStart = mails();
            Debug::Console::ShowConsoleWindow(true);
            shown = true;
            return true;
        }
        Engine::SceneObject* w = UI::FindDeep(*Debug::Console::ConsoleWindowObject(), "Window");
        auto* v = w && w->parent() ? w->parent()->GetComponent<Debug::Console::LogConsoleView>() : nullptr;
        if (!v) return false;
        const auto& log = Debug::Console::TheConsole().Lines();
        if (next > 0) {
            const Line& last = lines[next - 1];
            // A line without an expected answer counts as answered at once, and its check, if it
            // has one, would still run.
            bool answered = last.answer.empty();
            for (std::size_t i = waitFrom; i < log.size() && !answered; ++i)
                if (log[i].rfind(last.answer, 0) == 0) answered = true;
            if (!answered) {
                if (++waited < 5000) return true;
                missed.push_back(last.typed);
                return false;
            }
            // Refreshed before the check is called, because the checks of the two "units" lines
            // read it. The first stores the count before usnap-load, the second expects one more;
            // in the other order they would see the count from the line before.
            clientUnits = view.contexts.world().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities().size();
            if (last.check) last.check();
        }
        if (next == lines.size()) return false;
        waitFrom = log.size();
        waited = 0;
        v->SubmitLine(lines[next++].typed);
        return true;
    };
    App::Client client(o);
    client.Run();
    // The value starts at -1, so this shows that the run got as far as reading the account.
    EXPECT_GE(goldAtStart, 0);
    // A refusal is an expected answer for several lines above, but a " failed: " line is not
    // expected from any of them, so the whole log is searched for it.
    for (const auto& l : Debug::Console::TheConsole().Lines())
        EXPECT_EQ(l.find(" failed: "), std::string::npos) << "a command failed: " << l;
    EXPECT_EQ(next, lines.size()) << "stopped after " << (next > 0 ? lines[next - 1].typed : std::string("none"));
    EXPECT_TRUE(missed.empty()) << missed.front();
    EXPECT_TRUE(server->UnknownCommands().empty()) << server->UnknownCommands().front();
}

// The console's battle starts in the client: "field-start" sends the field start and, once the
// idle battle has torn down, the field battle screen is on top with the main battle running;
// "btl-victory" ends its combat; "tb-start" in another run opens the test battle screen without
// a server call.
TEST_F(DebugConsoleInClient, TheConsolesBattleStartsHandOverToTheirBattleScreens) {
    // Each command gets its own client, while both runs share the fixture's server.
    for (const std::string start : {"field-start", "tb-start"}) {
        App::FightOptions fight = ScriptedFight(600, 1, 0);
        fight.mainBattle = false;
        App::ClientOptions o = RunOptions(240, fight);
        // The console's log is not tied to one client, so it is emptied here to make the log
        // checks below count only this run's lines.
        Debug::Console::TheConsole().Clear();
        enum class Step { Wait, Started, Screen, Done };
        Step step = Step::Wait;
        int frames = 0, waited = 0;
        std::string screen, entryID;
        // Each flag starts with the value the test-battle branch rejects, so a run that never
        // reaches the step that sets it fails.
        bool startLoadingAtScreen = true, startLoadingAfterStart = false, screenAfterStart = true;
        o.onFrameEnd = [&](const App::FrameView& view) {
            UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
            if (++frames > 20000) return false;
            switch (step) {
                case Step::Wait:
                    if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
                    if (!hub || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || frames < 30) return true;
                    Debug::Console::ShowConsoleWindow(true);
                    step = Step::Started;
                    return true;
                case Step::Started: {
                    Engine::SceneObject* w = UI::FindDeep(*Debug::Console::ConsoleWindowObject(), "Window");
                    auto* v = w && w->parent() ? w->parent()->GetComponent<Debug::Console::LogConsoleView>() : nullptr;
                    // The view may not be there in the first frame after the window is shown, so
                    // the step is tried again rather than ended; the frame limit above bounds the
                    // wait.
                    if (!v) return true;
                    v->SubmitLine(start);
                    // Between the start and the hand-over: the idle battle is still tearing down.
                    startLoadingAfterStart = hub && hub->IsLoadingWindowOpened("testBattle/startBattle");
                    screenAfterStart = hub && hub->TopMenu() && hub->TopMenu()->gameObject() &&
                                       hub->TopMenu()->gameObject()->name().find("TestBattle") != std::string::npos;
                    step = Step::Screen;
                    return true;
                }
                case Step::Screen:
                    if (hub && hub->TopMenu() && hub->TopMenu()->gameObject()) {
                        // Keeps the name of the latest top screen even when it is not the awaited
                        // one, so that a failed run can report where it stood.
                        screen = hub->TopMenu()->gameObject()->name();
                        // "Battle" is part of both awaited names, so one condition serves both
                        // commands; which of the two screens came is checked after the run.
                        if (screen.find("Battle") != std::string::npos) {
                            startLoadingAtScreen = hub->IsLoadingWindowOpened("testBattle/startBattle");
                            WorldContext& w = view.contexts.world();
                            // The entry's battle id is copied out here because the contexts are
                            // reached through the frame's view, which the code after the run does
                            // not have.
                            if (w.hasWorldEntryBattleStatus()) entryID = w.worldEntryBattleStatus().BattleID;
                            step = Step::Done;
                            return false;
                        }
                    }
                    // Gives the hand-over up to 6000 frames, counted from the submission and
                    // separate from the overall limit.
                    return ++waited < 6000;
                case Step::Done: return false;
            }
            return false;
        };
        App::Client client(o);
        client.Run();
        EXPECT_EQ(step, Step::Done) << start << ": the top screen is " << screen;
        EXPECT_TRUE(LogHas(start + ": ")) << start;
        if (start == "field-start") {
            EXPECT_NE(screen.find("FieldBattle"), std::string::npos) << screen;
            EXPECT_TRUE(LogHas("field-start: zone ")) << "the hand-over answered in the log";
        } else {
            EXPECT_NE(screen.find("TestBattle"), std::string::npos) << screen;
            EXPECT_EQ(entryID, "testID");
            EXPECT_FALSE(screenAfterStart) << "the screen comes only at the hand-over";
            EXPECT_TRUE(startLoadingAfterStart) << "open from the start";
            EXPECT_FALSE(startLoadingAtScreen) << "closed at the hand-over";
        }
        EXPECT_TRUE(server->UnknownCommands().empty()) << server->UnknownCommands().front();
    }
}

// A run configured for automation: the test main scene on, the auto-enter script named.
struct PlayBotRun : LocalServerRun {
    // Changes the configuration file in the run's own folder, so it has to be called before the
    // client is built. Settings other than these two keep their values.
    void Configure(const std::string& launchScript = "AutoEnterScript") {
        const auto file = root / "resources" / "config" / "default.json";
        // The reading stream is a temporary that closes at the end of this statement. The file is
        // therefore no longer open for reading when the stream below truncates and rewrites it.
        nlohmann::json config = nlohmann::json::parse(std::ifstream(file));
        config["testMode"]["enableTestMain"] = true;
        config["playBot"]["launchScript"] = launchScript;
        std::ofstream(file) << config.dump(2);
    }
};

// A tester's way to the console: on the title, the touch area of the test controls shows them,
// their console toggle shows the console, and a line typed there answers.
TEST_F(PlayBotRun, TheTitlesConsoleToggleShowsTheConsoleWhichAnswersATypedLine) {
    Configure("");  // no bot: the title waits
    App::ClientOptions o = RunOptions(120, App::FightOptions{});
    o.touchTitle = false;
    // The options with the callback must exist before the client can be built, yet the callback
    // needs the client. The pointer bridges this: it is set after construction and before Run(),
    // and the callback treats null as no title yet.
    App::Client* running = nullptr;
    enum class Step { Title, Controls, Toggle, Shown, Done };
    Step step = Step::Title;
    AppTest::FramePress tap;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::LoadingSceneController* title = running ? running->Scenes().Title() : nullptr;
        const auto* ui = title ? title->view() : nullptr;
        switch (step) {
            case Step::Title:
                // Waits until the title's view has both objects and the launch has reached its
                // title state; a tap before that could not be relied on to open the controls.
                if (!ui || !ui->TouchShowTestCtrls || !ui->TestControls || std::string(view.launchState) != "InTitle")
                    return true;
                tap.at = App::ScriptedPlayer::CentreOf(*ui->TouchShowTestCtrls, kScreen);
                step = Step::Controls;
                return true;
            case Step::Controls:
                if (!tap.Step(*view.ui, kScreen)) return true;
                // The controls must be showing once the first tap is complete. If they are not,
                // the run ends with step at Controls, which the final expectation reports.
                if (!ui || !ui->TestControls->activeSelf()) return false;
                if (Engine::SceneObject* toggle = UI::FindDeep(*ui->TestControls, "toggle_console")) {
                    // The same press object is used again with a new position, which is possible
                    // because its first tap has finished.
                    tap.at = App::ScriptedPlayer::CentreOf(*toggle, kScreen);
                    step = Step::Toggle;
                    return true;
                }
                return false;
            case Step::Toggle:
                if (tap.Step(*view.ui, kScreen)) step = Step::Shown;
                return true;
            case Step::Shown: {
                if (!Debug::Console::IsConsoleWindowShown()) return true;
                Engine::SceneObject* w = UI::FindDeep(*Debug::Console::ConsoleWindowObject(), "Window");
                auto* v = w && w->parent() ? w->parent()->GetComponent<Debug::Console::LogConsoleView>() : nullptr;
                if (!v) return true;  // its first frame starts it
                v->SubmitLine("bgm off");
                // This command needs no server, so its answer stands in the view directly after
                // SubmitLine returns, with no frame in between.
                if (v->answer() != "BGM off") return false;
                step = Step::Done;
                return false;
            }
            case Step::Done: return false;
        }
        return false;
    };
    App::Client client(o);
    running = &client;
    client.Run();
    EXPECT_EQ(step, Step::Done);
}

// The callback here only watches: it feeds no input and never ends the run. Any progress past the
// title therefore comes from the bot, and the run lasts until the client ends it by itself.
TEST_F(PlayBotRun, TheBotWalksTheLaunchThroughTheTestMainSceneWithoutATouch) {
    Configure();
    App::ClientOptions o = RunOptions(180, App::FightOptions{});
    o.touchTitle = false;  // only the bot goes on from the title
    bool sawTestMain = false;
    ZR::PlayBot::BotScripts::AutoEnterScript::Step last =
        ZR::PlayBot::BotScripts::AutoEnterScript::Step::PendingLoadingSceneReady;
    std::size_t scripts = 0;
    o.onFrameEnd = [&](const App::FrameView& view) {
        for (const auto& r : view.ui->MutableScene().roots())
            if (r->name() == "TestMainScene") sawTestMain = true;
        // The manager may not exist in every frame; a frame without it leaves the values seen last
        // in place.
        if (ZR::PlayBot::BotManager* bot = UI::GameInst::BotManager) {
            scripts = bot->scripts().size();
            // The step is read only when exactly one script is loaded and it is the auto-enter
            // script. For another type dynamic_cast gives null and last keeps its value.
            if (auto* s =
                    scripts == 1 ? dynamic_cast<ZR::PlayBot::BotScripts::AutoEnterScript*>(bot->scripts()[0]) : nullptr)
                last = s->currStep();
        }
        return true;
    };
    App::Client client(o);
    const App::ClientResult r = client.Run();
    EXPECT_TRUE(r.loggedIn) << r.message;
    EXPECT_TRUE(sawTestMain) << "the bot touched the title and the test main scene came";
    EXPECT_EQ(scripts, 1u);
    // Compares the last step seen, not the first time it was reached, so the script must still
    // stand at this step when the run ends.
    EXPECT_EQ(last, ZR::PlayBot::BotScripts::AutoEnterScript::Step::PendingBattleSceneReady)
        << "both ready steps were answered and no screen reports the battle scene";
}

}  // namespace
#endif
