// The debug console's server commands over a World with a scripted game server: the request
// each typed line sends (its arguments as typed, converted to the record's fields), the
// preconditions that send nothing, and what the replies change and show (the "ERROR" and
// snapshot popups, the server clients stopped after a loaded snapshot).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/backend/Envelope.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/DisassemblyPlan.h"
#include "game/debug/console/LogConsole.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldQuests.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/world/support/WorldRig.h"

namespace {

using namespace Debug::Console;
using WorldTest::Json;

// Types command lines into a LogConsole whose DebugConsole host works on a World rig, and checks
// what leaves and what changes. Requests leave by two routes: sequenced calls gather in
// rig.server.calls and are answered at Deliver(), while session calls gather in `sessions` and are
// answered by AnswerSession. A test therefore types a line, looks at the request and at what has
// changed already, then delivers the reply and looks again. A reply scripted with ReplyFec or
// Reply serves one call of its command, and a call without one is accepted. The derived fixtures
// swap the game data tables and set up an achievement group or a story book.
struct SessionCall {
    std::string cmd;
    Json prm;
    World::IWorldServer::L2CBFunc good;
};

// One daily quest in the game data, whose opening the account has.
constexpr const char* kQuestRows = R"([{"id": "Q_DAILY_1", "type": "single", "tab": "daily"}])";

struct ServerConsole : ::testing::Test {
    // The map given replaces the default one whole, so a derived fixture that passes its own
    // tables has no Q_DAILY_1 row unless it lists that row itself.
    explicit ServerConsole(std::map<std::string, std::string> tables = {{"Asmt", kQuestRows}})
        : rig(std::move(tables)) {}
    WorldTest::WorldRig rig;
    LogConsole console;
    // Declared after the console so that it is destroyed first: a host takes its commands out of
    // the console when it goes, and needs the console alive for that.
    DebugConsole host;
    std::vector<std::string> popups;
    std::vector<SessionCall> sessions;
    int backendsStopped = 0;

    void SetUp() override {
        ConsoleEnv env;
        env.world = [this] { return &rig.facade; };
        env.gameData = [this]() -> const GameData::JsonObject::IGameData* { return rig.data.holder.get(); };
        // Title and message are joined with a bar so that one string compares both. The callback
        // that comes with a popup is dropped, so nothing a test does here runs it.
        env.popup = [this](const std::string& title, const std::string& message, std::function<void()>) {
            popups.push_back(title + "|" + message);
        };
        // The failure callback is not kept, so a session call can be answered through `good`
        // alone. A refusal is then a normal answer whose fec is not "OK".
        env.callSession = [this](const std::string& cmd, const Json& prm, World::IWorldServer::L2CBFunc good,
                                 World::IWorldServer::L2CBFail) {
            sessions.push_back({cmd, prm, std::move(good)});
            return true;
        };
        env.stopBackends = [this] { ++backendsStopped; };
        // The env is moved away here, so each hook has to be set above this line. The hooks
        // capture the fixture, which is why TearDown unbinds them before the members are
        // destroyed.
        BindConsoleEnv(std::move(env));
        host.console = &console;
        host.RegisterCommands(console);
    }
    void TearDown() override { UnbindConsoleEnv(); }

    // A true Submit means that the word was known and its arguments converted, not that the
    // command achieved something: "achieve-finish NO_GROUP" passes here and fails in the log. The
    // fatal assertion leaves this helper only, and the test body goes on after it.
    void Run(const std::string& line) { ASSERT_TRUE(console.Submit(line)) << line; }
    // Answers the session call made last with a function result of that code.
    void AnswerSession(const std::string& fec, Json funcRes = Json::object()) {
        // The code goes in twice, inside the function result and as the first argument of
        // L3FuncRes below, so both places agree. A "fec" passed in funcRes would be overwritten.
        funcRes["fec"] = fec;
        Json whole = Json::object();
        whole["funcRes"] = funcRes;
        // Needs at least one recorded call, because back() on an empty vector is undefined. The
        // entry stays in `sessions` after its answer, so the sizes the tests check count every
        // call made so far.
        sessions.back().good(Q407::Backend::L3FuncRes(fec, whole.dump()));
    }
    // Looks for a part of a line in the whole log since the fixture began. Clearing `popups` or
    // the server's calls does not clear the log, so the text must be one that no earlier step
    // could have written.
    bool LogHas(const std::string& text) const {
        for (const auto& l : console.Lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ServerConsole, TestCallsSendTheirArgumentsAsTypedInTheRecordsFields) {
    // `request` holds the fields to check, not the full record: the loop looks up each listed key,
    // so a field the request has beyond these does not fail the case.
    struct Case {
        std::string line, cmd;
        Json request;
    };
    // The values are typed JSON, so "wi-addvalu-n diamond/5 3" must send repeat as the number 3
    // and not as the text "3". The two commands without a count send repeat 1.
    const std::vector<Case> cases = {
        {"wi-addvalu gold/100", "player/testAddValuable", {{"valuTxt", "gold/100"}, {"repeat", 1}}},
        {"wi-addvalures ITEM_X/2", "player/testAddValuable", {{"valuTxt", "ITEM_X/2"}, {"repeat", 1}}},
        {"wi-addvalu-n diamond/5 3", "player/testAddValuable", {{"valuTxt", "diamond/5"}, {"repeat", 3}}},
        {"wi-addvalures-n U1 2", "player/testAddValuable", {{"valuTxt", "U1"}, {"repeat", 2}}},
        // The arguments come in the opposite order to the record's fields.
        {"wi-addunits true false", "player/testAddAllUnits", {{"missingOnly", false}, {"grownUp", true}}},
        {"wi-spendvalu gold/7", "player/testSpendValuable", {{"valuTxt", "gold/7"}}},
        {"wi-ws-i high#power", "player/getWorldStateI", {{"wsKey", "high#power"}}},
        {"msg-random 4", "message/testSendRandomMails", {{"count", 4}}},
        {"usnap-load keep1", "snapshot/loadUnitSnap", {{"ssname", "keep1"}}},
        {"usnap-del keep1", "snapshot/deleteUnitSnap", {{"ssname", "keep1"}}},
        {"snap-load all1", "snapshot/loadSnapshot", {{"ssname", "all1"}}},
        {"snap-del all1", "snapshot/deleteSnapshot", {{"ssname", "all1"}}},
    };
    for (const Case& c : cases) {
        // The calls pile up over the cases, so each one is measured against the count just before
        // it. Exactly one more is required, which also makes Last() the call of this line.
        const std::size_t before = rig.server.calls.size();
        Run(c.line);
        ASSERT_EQ(rig.server.calls.size(), before + 1) << c.line;
        EXPECT_EQ(rig.server.Last().cmd, c.cmd) << c.line;
        for (const auto& [key, value] : c.request.items())
            EXPECT_EQ(rig.server.Last().request.at(key), value) << c.line << " " << key;
    }
    // A line whose arguments do not convert runs nothing.
    const std::size_t before = rig.server.calls.size();
    // Three ways to fail before the method runs: "many" is no integer, "yes" and "no" are no
    // booleans, and the last line lacks its argument. Submit is called directly because Run would
    // report the refusal as a failure.
    EXPECT_FALSE(console.Submit("wi-addvalu-n gold/1 many"));
    EXPECT_FALSE(console.Submit("wi-addunits yes no"));
    EXPECT_FALSE(console.Submit("msg-random"));
    EXPECT_EQ(rig.server.calls.size(), before);
}

TEST_F(ServerConsole, ARefusedGrantOrSpendShowsTheErrorPopupWithTheCodeAndTheTypedText) {
    rig.server.ReplyFec("player/testAddValuable", "INVALID_VALU");
    rig.server.ReplyFec("player/testSpendValuable", "NOT_ENOUGH_VALU");
    // Both lines are sent before one Deliver(), so the popups below also check that the answers
    // come in the order of the calls and that each keeps its own typed text.
    Run("wi-addvalu nothing/1");
    Run("wi-spendvalu gold/99");
    rig.server.Deliver();
    EXPECT_EQ(popups, (std::vector<std::string>{"ERROR|INVALID_VALU: nothing/1", "ERROR|NOT_ENOUGH_VALU: gold/99"}));
    EXPECT_TRUE(LogHas("wi-addvalu nothing/1: refused (INVALID_VALU)"));
    // An accepted grant shows no error.
    popups.clear();
    // The scripted refusal was used up by the first grant, so this one is accepted. The "x1" in
    // its log line is the repeat count.
    Run("wi-addvalu gold/1");
    rig.server.Deliver();
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(LogHas("wi-addvalu gold/1 x1: added"));
}

TEST_F(ServerConsole, TheAccountLevelIsForcedOnlyToALevelTheGameDataHas) {
    // The level and the UI level are separate components, and the command must move both. They
    // start at 2 so that a refused 99 can be told from an accepted 5.
    rig.context.SetWorldHeroGrowthLevel(2);
    rig.context.SetWorldHeroGrowthUILevel(2);
    Run("herolv-set 99");
    EXPECT_TRUE(rig.server.calls.empty()) << "a level beyond the table sends nothing";
    EXPECT_EQ(rig.context.worldHeroGrowthLevel().Value, 2);
    Run("herolv-set 5");
    ASSERT_EQ(rig.server.Commands(), (std::vector<std::string>{"hero/clibot_forceHeroLevel"}));
    EXPECT_EQ(rig.server.Last().request.at("heroLevel"), 5);
    // Deliver() has not been called, so this value can come only from the command itself and not
    // from the server's answer.
    EXPECT_EQ(rig.context.worldHeroGrowthLevel().Value, 5) << "the level shows before the reply";
    EXPECT_EQ(rig.context.worldHeroGrowthUILevel().Value, 5);
    Run("herolv");
    // rfind with position 0 tests whether the line starts with this text. What follows "wxp "
    // depends on the table and is left open.
    EXPECT_EQ(console.Lines().back().rfind("hero level 5: wxp ", 0), 0u) << console.Lines().back();
}

// PlanDisassembly returns indices into the list it was given, highest number first. With 10, 30,
// 20 and a count of 2 it takes the 30 at index 1 and then the 20 at index 2. A unit in a party
// blocks the plan only if it falls within the count, and then the result is empty rather than
// shortened or filled up with an older unit.
TEST(ConsoleDisassembly, TheNewestUnitsGoUnlessOneOfThemIsInAParty) {
    struct Case {
        std::vector<DisassemblyUnit> units;
        std::int32_t count;
        std::vector<std::size_t> taken;
    };
    const std::vector<Case> cases = {
        {{{10, false}, {30, false}, {20, false}}, 2, {1, 2}},
        {{{10, false}, {30, false}, {20, false}}, 9, {1, 2, 0}},  // more than there are: all
        {{{10, true}, {30, false}, {20, false}}, 2, {1, 2}},      // the one in a party is not among the newest
        {{{10, false}, {30, false}, {20, true}}, 2, {}},          // it is: nothing at all
        {{{10, false}, {30, false}}, 0, {}},
        {{}, 3, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanDisassembly(c.units, c.count), c.taken) << c.count;
}

TEST_F(ServerConsole, SnapshotsAnswerInTheirPopupsAndALoadedOneStopsTheServerClients) {
    // A typed line cannot carry a blank name (blanks separate the arguments): the console
    // refuses it; the method itself refuses a blank name with its prompt.
    EXPECT_FALSE(console.Submit("snap-save   "));
    // Called on the host directly, past the console's splitting of the line, since that is the one
    // way to hand the method a blank name. The second call shows that spaces and tabs count as
    // blank too.
    host.SaveSnapshot("");
    host.SaveSnapshot(" \t ");
    EXPECT_TRUE(sessions.empty()) << "a blank name makes no call";
    EXPECT_EQ(popups,
              (std::vector<std::string>{"Snapshot|Plase input snapshot name.", "Snapshot|Plase input snapshot name."}));
    popups.clear();

    Run("snap-save day1");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions.back().cmd, "snapshot/saveSnapshot");
    EXPECT_EQ(sessions.back().prm.at("ssname"), "day1");
    AnswerSession("OK");
    // The same name is typed again and the duplicate is reported by the answer's code, not by the
    // console: the second line makes a session call like the first.
    Run("snap-save day1");
    AnswerSession("SSNAME_DUPL");
    EXPECT_EQ(popups, (std::vector<std::string>{"Snapshot|Snapshot day1 saved.",
                                                "Snapshot|ERROR: Snapshot name day1 already exists."}));
    popups.clear();

    Run("snap-list");
    EXPECT_EQ(sessions.back().cmd, "snapshot/listSnapshots");
    AnswerSession("OK", {{"snapshots", Json::array({{{"name", "day1"}, {"createDate", 0.0}}})}});
    // The expected time is made by SnapshotTimeText itself, so this checks that the line uses that
    // function and not what the text looks like.
    EXPECT_TRUE(LogHas("- day1 " + SnapshotTimeText(0.0)));
    EXPECT_TRUE(popups.empty()) << "the list is shown in the log only";

    // A refused load keeps the clients; a load the server made stops them.
    rig.server.ReplyFec("snapshot/loadSnapshot", "INVALID_SNAPSHOT_NAME");
    Run("snap-load nope");
    rig.server.Deliver();
    EXPECT_EQ(backendsStopped, 0);
    // No reply is scripted any more, so this load is accepted. The counter going from 0 to 1 ties
    // the stop to the accepted answer alone.
    Run("snap-load day1");
    rig.server.Deliver();
    EXPECT_EQ(backendsStopped, 1);
    rig.server.ReplyFec("snapshot/deleteSnapshot", "INVALID_SNAPSHOT_NAME");
    // Both deletions are waiting when Deliver() runs. The one scripted refusal goes to the first,
    // "nope", and the second is accepted, which gives the last two popups below.
    Run("snap-del nope");
    Run("snap-del day1");
    rig.server.Deliver();
    EXPECT_EQ(popups, (std::vector<std::string>{"Snapshot|ERROR: Invalid snapshot name: nope",
                                                "Snapshot Loaded|Snapshot loaded. Please restart the app.",
                                                "Snapshot|ERROR: Invalid snapshot name: nope",
                                                "Snapshot|Snapshot day1 deleted"}));
}

TEST_F(ServerConsole, UnitSnapshotsAndTheRankingAreSessionCallsAnsweredInTheLog) {
    Run("usnap-save keep1 u-0001");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions.back().cmd, "snapshot/saveUnitSnap");
    // The whole record is compared here, so an extra field would fail this line, unlike a check
    // with at().
    EXPECT_EQ(sessions.back().prm, (Json{{"ssname", "keep1"}, {"unitGuid", "u-0001"}}));
    AnswerSession("SSNAME_DUPL");
    EXPECT_TRUE(LogHas("usnap-save keep1: SSNAME_DUPL"));
    Run("usnap-list");
    EXPECT_EQ(sessions.back().cmd, "snapshot/listUnitSnaps");
    // Two entries in the answer give the "2 unit snapshot(s)" in the log line. The count comes
    // from the array, as no field of the answer states it.
    AnswerSession("OK", {{"unitSnaps", Json::array({{{"name", "keep1"}, {"createDate", 0.0}},
                                                    {{"name", "keep2"}, {"createDate", 0.0}}})}});
    EXPECT_TRUE(LogHas("usnap-list: 2 unit snapshot(s)"));
    Run("rank-query ARENA_1");
    EXPECT_EQ(sessions.back().cmd, "rank/queryRank");
    EXPECT_EQ(sessions.back().prm.at("rankTableID"), "ARENA_1");
    AnswerSession("OK", {{"ranks", Json::array({{{"plGaUID", "GA-1"}, {"score", 40}, {"rank", 1}}})}});
    EXPECT_TRUE(LogHas("rank-query ARENA_1: 1 rank(s)"));
    EXPECT_TRUE(rig.server.calls.empty()) << "no sequenced call";
    EXPECT_TRUE(popups.empty());
}

TEST_F(ServerConsole, TheNicknameChangesAtOnceAndTheProgressCommandsWithNothingToDoSendNothing) {
    WorldEntity* self = rig.context.CreateEntity();
    self->isWorldUserSelf(true);
    self->AddWorldUserNickName("Old");
    Run("nickname Tester2");
    // Read before any Deliver(), so the new name is on the account's own entity while the request
    // is still unanswered.
    EXPECT_EQ(self->worldUserNickName().Value, "Tester2");
    EXPECT_EQ(rig.server.Last().cmd, "player/testSetNickname");
    // The nickname's call is removed so that the check after the loop can ask for an empty list.
    rig.server.calls.clear();
    for (const char* line :
         {"quest-finish NO_SUCH", "quest-finish-tab daily", "bou-disassem 3", "arena-query", "arena-match"})
        Run(line);
    // Last() is evaluated only when the check fails, which means that there is a call to name. The
    // same expression outside the message would have no call to return.
    EXPECT_TRUE(rig.server.calls.empty()) << rig.server.Last().cmd;
    // The field finish needs the zone after the account's.
    rig.context.SetWorldMainDungeonZone(999);
    Run("field-finish true");
    EXPECT_TRUE(rig.server.calls.empty());
    rig.context.ReplaceWorldMainDungeonZone(0);
    Run("field-finish false");
    ASSERT_EQ(rig.server.Commands(), (std::vector<std::string>{"field/finishBattle"}));
    // The typed "false" arrives as `win`, and the comparison covers the whole record, so the zone
    // and `skipped` are fixed as well.
    EXPECT_EQ(rig.server.Last().request, (Json{{"zoneToTry", 0}, {"win", false}, {"skipped", false}}));
    rig.server.calls.clear();
    // Game data without the achievements' table: the command fails in the log, nothing is sent.
    Run("achieve-finish NO_GROUP");
    EXPECT_EQ(console.Lines().back().rfind("achieve-finish failed: ", 0), 0u) << console.Lines().back();
    EXPECT_TRUE(rig.server.calls.empty());
}

TEST_F(ServerConsole, ARefusedFinishOrChangePutsTheAccountBackAsTheServerKeepsIt) {
    // The level and the nickname.
    rig.context.SetWorldHeroGrowthLevel(2);
    rig.context.SetWorldHeroGrowthUILevel(2);
    WorldEntity* self = rig.context.CreateEntity();
    self->isWorldUserSelf(true);
    self->AddWorldUserNickName("Old");
    rig.server.ReplyFec("hero/clibot_forceHeroLevel", "INVALID_PARAM");
    rig.server.ReplyFec("player/testSetNickname", "NICKNAME_INVALID");
    // Both changes are made and shown before either is answered. One Deliver() then refuses both,
    // and each command must restore its own old value: 2 for the two levels and "Old" for the
    // name.
    Run("herolv-set 4");
    Run("nickname New");
    EXPECT_EQ(rig.context.worldHeroGrowthLevel().Value, 4);
    EXPECT_EQ(self->worldUserNickName().Value, "New");
    rig.server.Deliver();
    EXPECT_EQ(rig.context.worldHeroGrowthLevel().Value, 2);
    EXPECT_EQ(rig.context.worldHeroGrowthUILevel().Value, 2);
    EXPECT_EQ(self->worldUserNickName().Value, "Old");

    // A quest: only a done one is finished; its play count is 1 at once, and back after a refusal.
    auto open = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
    open->cmTypeID = "Q_DAILY_1";
    auto inst = std::make_shared<ZR::GameOpera::JsonObject::ContOpenInst>();
    inst->oContOpen = open;
    inst->openID = "quest@Q1";
    // The instance goes in twice, in the list and in the map under its openID, which is the id the
    // commands and GetCOInstEntity use below.
    rig.context.SetWorldQuestInsts(0, {inst}, {{inst->openID, inst}});
    rig.server.calls.clear();
    Run("quest-finish quest@Q1");
    Run("quest-finish-tab daily");
    EXPECT_TRUE(rig.server.calls.empty()) << "the quest is not done";
    WorldEntity* quest = World::GetCOInstEntity(rig.facade, "quest@Q1");
    quest->ReplaceWorldContOpenAsmtState(GameEnums::AsmtState::done);
    rig.server.ReplyFec("asmt/finishQuestV2", "QUEST_NOT_DONE");
    // The count runs 0, 1, 0: the command raises it at once and the refusal takes it back. The
    // quest stays done through this, so the finish by tab further down can pick it up again.
    Run("quest-finish quest@Q1");
    EXPECT_EQ(rig.server.Last().request, (Json{{"openID", "quest@Q1"}}));
    EXPECT_EQ(quest->worldContOpenPlayCount().Value, 1);
    rig.server.Deliver();
    EXPECT_EQ(quest->worldContOpenPlayCount().Value, 0) << "refused: the count the server keeps";
    Run("quest-finish-tab weekly");
    // The 1 is the refused finish from above, still in the list. The weekly tab adds nothing to it
    // because the only quest is a daily one.
    EXPECT_EQ(rig.server.calls.size(), 1u) << "no done quest in that tab";
    Run("quest-finish-tab daily");
    EXPECT_EQ(rig.server.Last().request.at("openIDs"), Json::array({"quest@Q1"}));
    rig.server.Deliver();
    EXPECT_EQ(quest->worldContOpenPlayCount().Value, 1) << "finished";
    Run("quest-list");
    EXPECT_TRUE(LogHas("- quest@Q1 0/0 (done)"));
}

// One achievement group of two steps whose missions hold (account level 1 or more).
struct AchieveConsole : ServerConsole {
    // The two steps share one condition, hero level at least 1, so the level set in SetUp meets
    // both and the second step can be finished straight after the first. The group's row is in a
    // table of its own and is tied to the steps by "AG_T".
    AchieveConsole()
        : ServerConsole(
              {{"Asmt", R"([
              {"id": "AG_T_1", "type": "achieve", "achiGroup": "AG_T", "achiNo": 1,
               "mission": {"t": "ws", "cond": {"lv": "hero#level", "op": ">=", "rvT": "i", "rvInt": 1}}},
              {"id": "AG_T_2", "type": "achieve", "achiGroup": "AG_T", "achiNo": 2,
               "mission": {"t": "ws", "cond": {"lv": "hero#level", "op": ">=", "rvT": "i", "rvInt": 1}}}])"},
               {"AsmtAchieveGroup", R"([{"id": "AG_T", "type": "achieve", "reqUnlockIDs": [], "sortOrder": 0}])"}}) {}
    // The base SetUp comes first, so the env is bound and the commands are registered before the
    // rows change. The holder gives its rows out as const, hence the const_cast for Customize,
    // which works on the row itself.
    void SetUp() override {
        ServerConsole::SetUp();
        // The rows' types and missions, as a whole load's customisation sets them.
        for (const auto* r : rig.data.holder->GetList<GameData::JsonObject::Asmt>())
            const_cast<GameData::JsonObject::Asmt*>(r)->Customize(*rig.data.holder);
        for (const auto* r : rig.data.holder->GetList<GameData::JsonObject::AsmtAchieveGroup>())
            const_cast<GameData::JsonObject::AsmtAchieveGroup*>(r)->Customize(*rig.data.holder);
        rig.context.SetWorldHeroGrowthLevel(5);
    }
    // The number of the last step rewarded. A missing entity or a missing component reads as 0, so
    // "nothing claimed yet" and "put back to the start" look alike to the tests.
    std::int32_t Step() {
        WorldEntity* e = World::GetAchieveCompleteEntity(rig.facade, "AG_T");
        return e != nullptr && e->hasWorldAchieveLastRewardNo() ? e->worldAchieveLastRewardNo().Value : 0;
    }
};

TEST_F(AchieveConsole, AFinishMovesTheStepAtOnceAndARefusalPutsItBack) {
    rig.server.ReplyFec("asmt/finishAchieve", "ASMT_NOT_DONE");
    Run("achieve-finish AG_T");
    // Fatal, because the next line reads Last() and needs a call to be there. The log's last line
    // is shown since it tells why a command sent nothing.
    ASSERT_FALSE(rig.server.calls.empty()) << console.Lines().back();
    EXPECT_EQ(rig.server.Last().request, (Json{{"asmtID", "AG_T_1"}}));
    EXPECT_EQ(Step(), 1) << "moved before the reply";
    rig.server.Deliver();
    EXPECT_EQ(Step(), 0) << "refused: the step the server keeps";
    // Twice in a row: two steps, both kept.
    Run("achieve-finish AG_T");
    // Typed before the first finish is answered. It builds on the step already moved to 1 and so
    // asks for AG_T_2; working from the last confirmed step would send AG_T_1 again.
    Run("achieve-finish AG_T");
    EXPECT_EQ(rig.server.Last().request, (Json{{"asmtID", "AG_T_2"}}));
    rig.server.Deliver();
    EXPECT_EQ(Step(), 2);
}

// One story book in play whose first chapter mission is done.
struct BookConsole : ServerConsole {
    // The rows carry no missions and are not customised, so the done state comes from SetUp by
    // hand instead of from a condition that holds.
    BookConsole()
        : ServerConsole({{"StoryBook", R"([{"id": "SB_T"}])"},
                         {"Asmt", R"([{"id": "SB_T_1", "type": "achieve"}, {"id": "SB_T_2", "type": "achieve"}])"}}) {}
    void SetUp() override {
        ServerConsole::SetUp();
        World::GetStoryBookEntity(rig.facade, "SB_T")->ReplaceWorldStoryBookState(GameEnums::StoryBookState::PLAYING);
        Achieve().ReplaceWorldAchieveAsmtState(GameEnums::AsmtState::done, 0, 0);
    }
    // A book's progress is kept in the same kind of entity as an achievement group's, found under
    // the book's id. It is fetched anew on each call.
    WorldEntity& Achieve() { return *World::GetAchieveCompleteEntity(rig.facade, "SB_T"); }
    std::int32_t Claimed() { return Achieve().worldAchieveLastRewardNo().Value; }
};

// The claimed chapter moves before the reply; a refusal puts it back, an OK keeps it and leaves
// the next chapter's mission to be done first.
TEST_F(BookConsole, AFinishMovesTheChapterAtOnceAndARefusalPutsItBack) {
    struct Case {
        const char* fec;
        std::int32_t claimedAfter;
        const char* answer;
    };
    // The order of the cases matters. The refusal leaves the claimed chapter at 0 with its mission
    // still done, so the OK case can send SB_T_1 a second time; the other way round, the second
    // case would find no done mission.
    for (const Case& c :
         {Case{"ASMT_NOT_DONE", 0, "book-finish SB_T_1: refused"}, Case{"OK", 1, "book-finish SB_T_1: claimed"}}) {
        SCOPED_TRACE(c.fec);
        if (std::string(c.fec) != "OK") rig.server.ReplyFec("storybook/finishStoryAsmt", c.fec);
        const std::size_t before = rig.server.calls.size();
        Run("book-finish SB_T");
        ASSERT_EQ(rig.server.calls.size(), before + 1) << console.Lines().back();
        EXPECT_EQ(rig.server.Last().cmd, "storybook/finishStoryAsmt");
        EXPECT_EQ(rig.server.Last().request, (Json{{"asmtID", "SB_T_1"}}));
        EXPECT_EQ(Claimed(), 1) << "moved before the reply";
        rig.server.Deliver();
        EXPECT_EQ(Claimed(), c.claimedAfter);
        EXPECT_TRUE(LogHas(c.answer));
    }
    EXPECT_EQ(Achieve().worldAchieveAsmtState().AsmtState, GameEnums::AsmtState::doing)
        << "the next chapter is not done yet";
    const std::size_t before = rig.server.calls.size();
    Run("book-finish SB_T");
    EXPECT_EQ(rig.server.calls.size(), before);
    EXPECT_TRUE(LogHas("book-finish: SB_T has no done chapter mission to claim"));
}

// The play-time reward of a minute goes with the event's connection day; a server on another
// day answers "CONNDAY_DIFF" with the event's new record, which replaces the old one.
TEST_F(ServerConsole, APlayTimeRewardGoesWithTheConnectionDayAndAnotherDaysAnswerRefreshesTheEvent) {
    WorldEntity* event = World::GetConnTimeEventEntity(rig.facade, "CTE");
    // A copy is changed and put in place of the old record, so the record the entity held before
    // is not altered. Day 3 and minute 10 are what the two commands below are measured against.
    auto record = std::make_shared<ContextRecord::EventMgrConnTimeEvent>(*event->worldEventMgrConnTimeEvent().Value);
    record->connDay = 3;
    record->minsRcvd = {10};
    event->ReplaceWorldEventMgrConnTimeEvent(record);
    Run("cte-reward CTE 10");
    EXPECT_TRUE(rig.server.calls.empty()) << "that minute was taken";
    rig.server.Reply("event/takeConnTimeEventReward",
                     {{"fec", "CONNDAY_DIFF"},
                      {"connTimeEvent", {{"eventID", "CTE"}, {"connDay", 4}, {"minsRcvd", Json::array()}}}});
    Run("cte-reward CTE 20");
    ASSERT_EQ(rig.server.Commands(), (std::vector<std::string>{"event/takeConnTimeEventReward"}));
    // The day comes from the event's record and not from the typed line, which holds just the
    // event and the minute.
    EXPECT_EQ(rig.server.Last().request, (Json{{"eventID", "CTE"}, {"day", 3}, {"minute", 20}}));
    rig.server.Deliver();
    // Read through the entity again, because the answer replaces the record: the local `record` is
    // still the one with day 3.
    EXPECT_EQ(event->worldEventMgrConnTimeEvent().Value->connDay, 4);
    EXPECT_TRUE(event->worldEventMgrConnTimeEvent().Value->minsRcvd.empty());
}

}  // namespace
