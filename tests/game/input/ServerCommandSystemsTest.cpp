// The server commands: what each does with each kind of reply, their checks and predictions,
// and how a refusal takes a prediction back.
#include "game/input/ServerCommandSystems.h"

#include <nlohmann/json.hpp>

#include <functional>

#include <gtest/gtest.h>

#include "game/input/support/InputRig.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldUnlocks.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using GameEnums::AsmtState;
using InputTest::InputRig;
using InputTest::Json;

// The rows of a group are its reward steps in table order, so a group with last reward number 0
// claims ACH_1 next, and one with 2 claims ACH_3. ACH_3 has a logNo but is of type achieve, while
// NB_1 has one and is of type nbachi; the log tests depend on that difference. The two quest rows
// differ in their tab, which decides whether a claim counts as weekly.
constexpr const char* AsmtRows = R"([
    {"id":"ACH_1","type":"achieve","achiGroup":"ACH"},
    {"id":"ACH_2","type":"achieve","achiGroup":"ACH"},
    {"id":"ACH_3","type":"achieve","achiGroup":"ACH","logNo":7},
    {"id":"NB_1","type":"nbachi","achiGroup":"NB","logNo":4},
    {"id":"Q_W","type":"single","tab":"weekly"},
    {"id":"Q_OTHER","type":"single","tab":"event"}])";

// An open quest of the content type, in state done unless told otherwise.
void AddQuest(InputRig& rig, const std::string& openID, const std::string& cmTypeID, AsmtState state = AsmtState::done) {
    // Copies the quests already present, appends the new one and replaces the whole component, so
    // earlier quests stay and the list keeps the order of the calls. The weekly test counts places
    // in that order. On the first call there is no component yet and both containers start empty.
    auto contOpen = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
    contOpen->cmTypeID = cmTypeID;
    auto inst = std::make_shared<ZR::GameOpera::JsonObject::ContOpenInst>();
    inst->oContOpen = contOpen;
    inst->openID = openID;
    WorldContext& world = rig.contexts.world();
    auto arr = world.hasWorldQuestInsts() ? world.worldQuestInsts().coInstsArr
                                          : std::vector<std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>>{};
    auto dic = world.hasWorldQuestInsts() ? world.worldQuestInsts().coInstsDic
                                          : decltype(world.worldQuestInsts().coInstsDic){};
    arr.push_back(inst);
    dic[openID] = inst;
    world.ReplaceWorldQuestInsts(rig.gameTime, arr, dic);
    // The state is kept on the quest's own entity and not in the instance, so it is set
    // separately. This is the state a claim is checked against.
    World::GetCOInstEntity(rig.facade, openID)->ReplaceWorldContOpenAsmtState(state);
}

// A second call for the same group writes to the same entity, so pointers from earlier calls see
// the new values. Progress is set to 3 of 3, which makes both a predicted reset to 0 and its
// reversal visible.
WorldEntity* AchieveGroup(InputRig& rig, const std::string& groupID, int32_t lastRewardNo, AsmtState state) {
    WorldEntity* group = World::GetAchieveCompleteEntity(rig.facade, groupID);
    group->ReplaceWorldAchieveLastRewardNo(lastRewardNo);
    group->ReplaceWorldAchieveAsmtState(state, 3, 3);
    return group;
}

// Sends one command per row, answers it with the given code and checks two separate outcomes:
// whether the reply's data is applied to the world, and whether a response entity is made.
TEST(ServerCommands, EachSystemAppliesAndAnswersTheCodesItAccepts) {
    using Setup = std::function<void(InputRig&)>;
    struct Case {
        const char* system;
        Setup setup;
        const char* cmd;
        const char* fec;
        // Independent of the next field: a refused mail reward is answered but not applied, and a
        // refused village building is applied but not answered.
        bool applied;
        bool response;
    };
    const Setup achieve = [](InputRig& rig) {
        AchieveGroup(rig, "ACH", 0, AsmtState::done);
        rig.Command()->AddZRInputAchieveFinish("ACH");
    };
    const Setup quest = [](InputRig& rig) {
        AddQuest(rig, "AsmtV2@w1", "Q_W");
        rig.Command()->AddZRInputQuestFinish("AsmtV2@w1");
    };
    const Setup mail = [](InputRig& rig) { rig.Command()->AddZRInputMailboxGetMailReward("M1"); };
    const Setup notice = [](InputRig& rig) { rig.Command()->AddZRInputMailboxGetNoticeReward("H1", "N1"); };
    const Setup buyCrn = [](InputRig& rig) { rig.Command()->AddZRInputShopBuyPrdCrn("H1", "Shop@p1", "CM1", true); };
    const Setup buyVary = [](InputRig& rig) { rig.Command()->AddZRInputShopBuyVaryPrice("H1", "Shop@v1"); };
    const Setup village = [](InputRig& rig) { rig.Command()->AddZRInputOpenVillageBuilding("MARKET"); };
    const Setup member = [](InputRig& rig) {
        rig.Unit("g1");
        // Ten empty slots, marked -1. The unit is created first because the command names it by
        // guid.
        rig.Party("Arena", std::vector<int32_t>(10, -1));
        rig.Command()->AddZRInputSetMember("Arena", {"g1", ""});
    };
    const Setup arena = [](InputRig& rig) { rig.Command()->AddZRInputArenaBattleStart("H1", "Arena@a1", "OPP"); };
    const Case cases[] = {
        {"achieve", achieve, "asmt/finishAchieve", "OK", true, true},
        {"achieve", achieve, "asmt/finishAchieve", "ASMT_NOT_DONE", false, true},
        {"quest", quest, "asmt/finishQuestV2", "OK", true, true},
        {"quest", quest, "asmt/finishQuestV2", "ASMT_NOT_DONE", false, true},
        {"mail", mail, "message/rcvMsg", "OK", true, true},
        {"mail", mail, "message/rcvMsg", "MSG_NOT_FOUND", false, true},
        {"notice", notice, "message/rcvMsg", "OK", true, true},
        {"notice", notice, "message/rcvMsg", "MSG_NOT_FOUND", true, true},
        {"buyCrn", buyCrn, "shop/buyPrdV2", "OK", true, true},
        {"buyCrn", buyCrn, "shop/buyPrdV2", "SHOP_SOLD_OUT", false, false},
        {"buyVary", buyVary, "shop/buyPrdVaryPrice", "OK", true, true},
        {"buyVary", buyVary, "shop/buyPrdVaryPrice", "SHOPVP_CONTOPEN_INVALID", false, true},
        {"buyVary", buyVary, "shop/buyPrdVaryPrice", "SHOP_SOLD_OUT", false, false},
        {"village", village, "hero/openVillageBuilding", "OK", true, false},
        {"village", village, "hero/openVillageBuilding", "NOT_OPENABLE", true, false},
        {"member", member, "party/setUnits", "OK", true, false},
        {"member", member, "party/setUnits", "PARTY_INVALID", false, false},
        {"arena", arena, "arena/startBattle", "OK", true, true},
        {"arena", arena, "arena/startBattle", "CONTOPEN_INVALID", true, true},
        {"arena", arena, "arena/startBattle", "ARENA_NO_TICKET", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.fec);
        // Each row gets its own rig, so replies applied or answered in one row cannot count in the
        // next.
        InputRig rig(InputTest::Tables{{"Asmt", AsmtRows}});
        c.setup(rig);
        // The reply is prepared before the frame that sends the call, and reaches the system only
        // at Deliver. Up to then the test sees just the sent command.
        rig.server.Reply(c.cmd, Json{{"fec", c.fec}, {"startedBattleID", "B7"}});
        rig.Frame();
        ASSERT_EQ(rig.server.Commands(), std::vector<std::string>{c.cmd});
        rig.server.Deliver();
        EXPECT_EQ(!rig.worldInst.applied.empty(), c.applied);
        const auto resps = rig.ServerResps();
        // Asserts instead of expecting, because the block below reads the first response.
        ASSERT_EQ(resps.size(), c.response ? 1u : 0u);
        if (c.response) {
            EXPECT_EQ(resps[0]->worldProxyServerResp().ApiCmd, c.cmd);
            EXPECT_EQ(resps[0]->worldProxyServerResp().Resp->fec, c.fec);
        }
    }
}

// Traces two claims in a group of three steps. From 0 the claim takes ACH_1, the number becomes 1
// and the group goes back to doing. From 2 it takes ACH_3, the number becomes 3 and, with no step
// left, the group is finished.
TEST(ServerCommands, AnAchievementClaimTakesTheNextStepAndFinishesTheGroupAfterTheLast) {
    struct Case {
        int32_t lastRewardNo;
        const char* step;
        AsmtState predicted;
    };
    for (const Case& c : {Case{0, "ACH_1", AsmtState::doing}, Case{2, "ACH_3", AsmtState::finish}}) {
        InputRig rig(InputTest::Tables{{"Asmt", AsmtRows}});
        WorldEntity* group = AchieveGroup(rig, "ACH", c.lastRewardNo, AsmtState::done);
        rig.Command()->AddZRInputAchieveFinish("ACH");
        rig.Frame();
        ASSERT_EQ(rig.server.calls.size(), 1u);
        EXPECT_EQ(rig.server.Last().request.at("asmtID"), c.step);
        // Read before Deliver, so the number, state and count are predictions made when the call
        // is sent, not results of the reply.
        EXPECT_EQ(group->worldAchieveLastRewardNo().Value, c.lastRewardNo + 1);
        EXPECT_EQ(group->worldAchieveAsmtState().AsmtState, c.predicted);
        EXPECT_EQ(group->worldAchieveAsmtState().CurrCnt, 0);
        rig.server.Deliver();
        // Holds for ACH_3 too: its logNo alone does not add an event_reward record, since its type
        // is not nbachi.
        EXPECT_EQ(rig.LogNames(), std::vector<std::string>{"quest_reward"});
    }
}

// The first claim fails because its group is still doing. The second group is done and could be
// claimed, yet it gets no call, so a failed check ends the pass instead of skipping one command.
TEST(ServerCommands, AnAchievementClaimThatFailsItsCheckDropsTheRestOfTheFrame) {
    InputRig rig(InputTest::Tables{{"Asmt", AsmtRows}});
    WorldEntity* doing = AchieveGroup(rig, "ACH", 0, AsmtState::doing);
    AchieveGroup(rig, "NB", 0, AsmtState::done);
    rig.Command()->AddZRInputAchieveFinish("ACH");
    rig.Command()->AddZRInputAchieveFinish("NB");
    rig.Frame();
    EXPECT_TRUE(rig.server.calls.empty());
    EXPECT_EQ(doing->worldAchieveLastRewardNo().Value, 0);
    // The next frame's claim goes through; a refusal takes the claimed step back.
    AchieveGroup(rig, "ACH", 1, AsmtState::done);
    rig.Command()->AddZRInputAchieveFinish("ACH");
    rig.server.ReplyFec("asmt/finishAchieve", "ASMT_NOT_DONE");
    rig.Frame();
    rig.server.Deliver();
    // Sending the claim predicted number 2 and progress 0; the refusal restores the earlier 1,
    // done and 3.
    EXPECT_EQ(doing->worldAchieveLastRewardNo().Value, 1);
    EXPECT_EQ(doing->worldAchieveAsmtState().AsmtState, AsmtState::done);
    EXPECT_EQ(doing->worldAchieveAsmtState().CurrCnt, 3);
    EXPECT_EQ(rig.refusals, std::vector<std::string>{"asmt/finishAchieve ASMT_NOT_DONE"});
}

// NB_1 has type nbachi and logNo 4. The first record carries that number as event_idx, the second
// names the row by its id.
TEST(ServerCommands, ANumberedEventAchievementLogsItsEventRewardFirst) {
    InputRig rig(InputTest::Tables{{"Asmt", AsmtRows}});
    AchieveGroup(rig, "NB", 0, AsmtState::done);
    rig.Command()->AddZRInputAchieveFinish("NB");
    rig.Frame();
    rig.server.Deliver();
    EXPECT_EQ(rig.LogNames(), (std::vector<std::string>{"event_reward", "quest_reward"}));
    EXPECT_EQ(rig.logs[0].data.at("event_category"), "nbachi");
    EXPECT_EQ(rig.logs[0].data.at("event_idx"), 4);
    EXPECT_EQ(rig.logs[1].data.at("quest_idx"), "NB_1");
}

// The place is counted among quests of the weekly tab only. The list is w1, o1, w2, w3, w4; o1
// belongs to the event tab and is passed over, so w3 is third and publishes weekly_quest_3.
TEST(ServerCommands, AQuestClaimNeedsADoneQuestAndCountsItsPlaceInTheWeeklyTab) {
    InputRig rig(InputTest::Tables{{"Asmt", AsmtRows}});
    AddQuest(rig, "AsmtV2@w1", "Q_W");
    AddQuest(rig, "AsmtV2@o1", "Q_OTHER");
    AddQuest(rig, "AsmtV2@w2", "Q_W");
    AddQuest(rig, "AsmtV2@w3", "Q_W");
    AddQuest(rig, "AsmtV2@w4", "Q_W", AsmtState::doing);
    rig.Command()->AddZRInputQuestFinish("AsmtV2@w4");  // still doing: this and the next are dropped
    rig.Command()->AddZRInputQuestFinish("AsmtV2@w3");
    rig.Frame();
    EXPECT_TRUE(rig.server.calls.empty());
    // The same claim that was dropped a frame earlier now goes through, as no failing claim stands
    // before it. Nothing of the dropped one is carried over.
    rig.Command()->AddZRInputQuestFinish("AsmtV2@w3");
    rig.Command()->AddZRInputQuestFinish("AsmtV2@o1");
    rig.Frame();
    ASSERT_EQ(rig.server.calls.size(), 2u);
    EXPECT_EQ(rig.server.calls[0].request.at("openID"), "AsmtV2@w3");
    // One Deliver hands over the replies to both calls.
    rig.server.Deliver();
    // The claim of o1 is logged as a quest reward but publishes no event, because its tab is not
    // weekly.
    EXPECT_EQ(rig.events, std::vector<std::string>{"pub weekly|weekly_quest_3"});
    EXPECT_EQ(rig.LogNames(), (std::vector<std::string>{"quest_reward", "quest_reward"}));
    EXPECT_EQ(rig.logs[0].data.at("quest_type"), 2);
}

// A list naming a unit twice is skipped on its own, and the next command of the frame is still
// handled, unlike a claim that fails its check.
TEST(ServerCommands, AMemberChangeSkipsARepeatedUnitAndRestartsTheIdleBattleForTheDefaultParty) {
    InputRig rig;
    WorldEntity* a = rig.Unit("ga");
    WorldEntity* b = rig.Unit("gb");
    WorldEntity* party = rig.Party("Default", {-1, -1, -1});
    rig.Command()->AddZRInputSetMember("Default", {"ga", "ga", ""});  // ignored entirely
    // An empty guid stands for an empty slot: it is sent as it is but stored as -1, so the party
    // becomes b, -1, a.
    rig.Command()->AddZRInputSetMember("Default", {"gb", "", "ga"});
    rig.Frame();
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().request.at("unitGuids"), (Json{"gb", "", "ga"}));
    EXPECT_EQ(rig.server.Last().request.at("power"), 1234);
    // The reply is still waiting, so the members and both flags below are predictions. The refusal
    // test checks that all three are taken back.
    EXPECT_EQ(party->worldPartyUnitEids().Value, (std::vector<int32_t>{b->id().Value, -1, a->id().Value}));
    EXPECT_FALSE(party->worldPartyInitState().Value);
    EXPECT_TRUE(party->isWorldPartyDefaultModified());
    EXPECT_EQ(rig.idleRestarts, 1) << "before the reply";
    rig.server.Deliver();
    // The defence party update goes out only once the reply to the member change has been
    // delivered, so it is the second call. It names the open arena loop.
    EXPECT_EQ(rig.server.Commands(), (std::vector<std::string>{"party/setUnits", "arena/updateDefenseParty"}));
    EXPECT_EQ(rig.server.Last().request.at("openID"), "ArenaLoop@s1#3");
}

// Moves the unit from the first slot to the second, so the predicted members -1, a differ from the
// original a, -1 and the restoration can be seen.
TEST(ServerCommands, ARefusedMemberChangePutsThePartyBack) {
    InputRig rig;
    WorldEntity* a = rig.Unit("ga");
    WorldEntity* party = rig.Party("Default", {a->id().Value, -1});
    rig.Command()->AddZRInputSetMember("Default", {"", "ga"});
    rig.server.ReplyFec("party/setUnits", "PARTY_INVALID");
    rig.Frame();
    rig.server.Deliver();
    EXPECT_EQ(party->worldPartyUnitEids().Value, (std::vector<int32_t>{a->id().Value, -1}));
    EXPECT_TRUE(party->worldPartyInitState().Value);
    EXPECT_FALSE(party->isWorldPartyDefaultModified());
    // One restart comes from the prediction and one from taking it back. Without the second the
    // idle battle would go on with the refused members.
    EXPECT_EQ(rig.idleRestarts, 2) << "the idle battle follows the party back";
    EXPECT_EQ(rig.refusals, std::vector<std::string>{"party/setUnits PARTY_INVALID"});
    // A refused change is not followed by a defence party update, although an arena loop is open
    // here.
    EXPECT_EQ(rig.server.Commands(), std::vector<std::string>{"party/setUnits"});
}

TEST(ServerCommands, NoDefencePartyUpdateWhileNoArenaLoopIsOpen) {
    InputRig rig;
    // With no open loop the member change itself is still sent and accepted; just the follow-up
    // call is left out.
    rig.arenaLoopOpenID.reset();
    rig.Unit("ga");
    rig.Party("Arena", {-1});
    rig.Command()->AddZRInputSetMember("Arena", {"ga"});
    rig.Command()->AddZRInputSetMember("Arena", {"unknown-guid"});  // names no unit: skipped
    rig.Frame();
    rig.server.Deliver();
    EXPECT_EQ(rig.server.Commands(), std::vector<std::string>{"party/setUnits"});
}

// Default holds the unit twice and loses only the first occurrence: id, 5, id becomes -1, 5, id.
// Slots are emptied in place, so the other members keep their positions.
TEST(ServerCommands, LeavingAllPartiesEmptiesTheFirstSlotOfEachPartyButTheMainBattle) {
    InputRig rig;
    WorldEntity* a = rig.Unit("ga");
    const int32_t id = a->id().Value;
    WorldEntity* def = rig.Party("Default", {id, 5, id});
    WorldEntity* main = rig.Party("MainBattle", {id});
    WorldEntity* arena = rig.Party("Arena", {7, id});
    rig.Command()->AddZRInputLeavePartyAll("ga");
    rig.Frame();
    // Read without a Deliver, so the parties are changed as soon as the command is sent.
    EXPECT_EQ(def->worldPartyUnitEids().Value, (std::vector<int32_t>{-1, 5, id}));
    EXPECT_EQ(main->worldPartyUnitEids().Value, std::vector<int32_t>{id});
    EXPECT_EQ(arena->worldPartyUnitEids().Value, (std::vector<int32_t>{7, -1}));
    EXPECT_TRUE(def->isWorldPartyDefaultModified());
    // Two parties change but there is one restart, as only the Default party's change concerns the
    // idle battle.
    EXPECT_EQ(rig.idleRestarts, 1);
    EXPECT_EQ(rig.server.Last().request.at("unitGuid"), "ga");
}

// Sends two predicting commands in one frame and refuses both. The first half reads the predicted
// state, the half after Deliver the restored one.
TEST(ServerCommands, RefusedNoticeAndBuildingPredictionsAreTakenBack) {
    InputRig rig;
    rig.Command()->AddZRInputMailboxGetNoticeReward("H9", "N1");
    rig.Command()->AddZRInputOpenVillageBuilding("MARKET");
    rig.server.ReplyFec("message/rcvMsg", "MSG_EXPIRED");
    rig.server.ReplyFec("hero/openVillageBuilding", "NOT_OPENABLE");
    rig.Frame();
    WorldEntity* state = World::GetMsgStateEntity(rig.facade, "N1");
    // The prediction stamps the notice as received at the current game time; the refusal sets the
    // time back to 0.
    EXPECT_EQ(state->worldMsgMgrMsgState().RcvTime, rig.gameTime);
    EXPECT_TRUE(World::IsVillageBuildingOpen(rig.facade, "MARKET"));
    EXPECT_EQ(rig.server.calls[0].request.at("goHashMTA"), "H9");
    EXPECT_EQ(rig.server.calls[0].request.at("msgType"), "mailnoti");
    rig.server.Deliver();
    EXPECT_EQ(state->worldMsgMgrMsgState().RcvTime, 0);
    EXPECT_FALSE(World::IsVillageBuildingOpen(rig.facade, "MARKET"));
    // The refusals are reported in the order the calls were sent.
    EXPECT_EQ(rig.refusals, (std::vector<std::string>{"message/rcvMsg MSG_EXPIRED", "hero/openVillageBuilding NOT_OPENABLE"}));
}

// Both codes count as accepted in the table test, which applies and answers each of them. The
// battle is set up for OK alone, even though the other reply carries a startedBattleID as well.
TEST(ServerCommands, ArenaStartSetsTheEntryBattleOnlyWhenTheServerStartedOne) {
    for (const char* fec : {"OK", "CONTOPEN_INVALID"}) {
        SCOPED_TRACE(fec);
        InputRig rig;
        rig.Command()->AddZRInputArenaBattleStart("H1", "Arena@a1", "OPP");
        rig.server.Reply("arena/startBattle", Json{{"fec", fec}, {"startedBattleID", "B7"}});
        rig.Frame();
        EXPECT_EQ(rig.server.Last().request.at("othPlGaUID"), "OPP");
        rig.server.Deliver();
        const bool started = std::string(fec) == "OK";
        ASSERT_EQ(rig.contexts.world().hasWorldEntryBattleStatus(), started);
        BattleManagerContext& manager = *rig.contexts.battleManager("ArenaBattle");
        // The arena info is looked up in the entry battle's own manager, and must be present
        // exactly when the entry battle status is.
        ASSERT_EQ(manager.btlMgrArenaInfoEntity() != nullptr, started);
        // Without a started battle the components read below do not exist.
        if (!started) continue;
        EXPECT_EQ(rig.contexts.world().worldEntryBattleStatus().BattleName, "ArenaBattle");
        EXPECT_EQ(rig.contexts.world().worldEntryBattleStatus().BattleID, "B7");
        EXPECT_EQ(manager.btlMgrArenaInfo().OpenID, "Arena@a1");
        EXPECT_EQ(manager.btlMgrArenaInfo().OthPlGaUID, "OPP");
    }
}

// No reply is prepared for this call, so the cmTypeID and the mail flag found in the response come
// from the command and are written into the reply after it arrives.
TEST(ServerCommands, APurchaseResponseCarriesTheKeptCommandFields) {
    InputRig rig;
    rig.Command()->AddZRInputShopBuyPrdCrn("H1", "Shop@p1", "CM1", true);
    rig.Frame();
    EXPECT_EQ(rig.server.Last().request.at("prdOpenID"), "Shop@p1");
    EXPECT_FALSE(rig.server.Last().request.contains("goHash"));
    rig.server.Deliver();
    const auto resps = rig.ServerResps();
    ASSERT_EQ(resps.size(), 1u);
    // The response holds its reply through a base pointer. The static cast is not checked at run
    // time and fits here because the one call sent is the purchase whose reply has this type.
    const auto* reply = static_cast<const ZR::Res::ShopBuyPrdV2*>(resps[0]->worldProxyServerResp().Resp.get());
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->cmTypeID, "CM1");
    EXPECT_TRUE(reply->sendToMail);
}

}  // namespace

// The quest record goes out with its keys in order, its reward entries as type, idx, uid, amt;
// only a granted unit's entry carries a guid.
namespace {
TEST(ServerCommands, TheQuestRecordCarriesItsKeysAndRewardEntriesInOrder) {
    InputRig rig(InputTest::Tables{{"Asmt", AsmtRows}});
    AddQuest(rig, "AsmtV2@w1", "Q_W");
    // One entry of each kind: a currency with an amount, a unit and a relic. The last two have no
    // amount and must be logged with 1. Both have a guid in addedRes, but only the unit's may
    // appear as uid.
    rig.server.Reply("asmt/finishQuestV2", Json::parse(R"({"fec":"OK","addValuResults":[
                         {"valuObj":{"category":"CRN","CRN":{"type":"gold","amount":300}}},
                         {"valuObj":{"category":"UNT","UNT":{"unitID":"KNIGHT"}},"addedRes":{"unitGuid":"u-new"}},
                         {"valuObj":{"category":"RLC","RLC":{"typeID":"R1"}},"addedRes":{"relicGuid":"r-new"}}]})"));
    rig.Command()->AddZRInputQuestFinish("AsmtV2@w1");
    rig.Frame();
    rig.server.Deliver();
    ASSERT_EQ(rig.LogNames(), std::vector<std::string>{"quest_reward"});
    const Json& data = rig.logs[0].data;
    std::string keys;
    // Joins the keys in iteration order. The expected list is not alphabetical, so the record must
    // be of a JSON type that keeps insertion order; one that sorts its keys would fail here.
    for (auto it = data.begin(); it != data.end(); ++it) keys += (keys.empty() ? "" : ",") + it.key();
    EXPECT_EQ(keys, "_time,nid,gnid,server_id,max_story,pl,rsn,quest_type,quest_idx,reward_data");
    EXPECT_EQ(data.at("quest_type"), 2);
    EXPECT_EQ(data.at("quest_idx"), "Q_W");
    EXPECT_EQ(data.at("rsn"), "");
    // Comparing the dumped text checks the order of the keys inside each entry as well, which
    // comparing values one by one would miss.
    EXPECT_EQ(data.at("reward_data").dump(),
              R"([{"type":"CRN","idx":"gold","uid":"","amt":300},{"type":"UNT","idx":"KNIGHT","uid":"u-new","amt":1},)"
              R"({"type":"RLC","idx":"R1","uid":"","amt":1}])");
}
}  // namespace
