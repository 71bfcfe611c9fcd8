#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldQuests.h"
#include "game/world/event/EventDayUpdateSystems.h"
#include "game/world/support/WorldTreeRig.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using namespace ContextsExtensions;
using WorldTreeTest::FixtureLogin;
using WorldTreeTest::TreeRig;

// A rig logged in with the fixture account and its World tree built.
struct Built : TreeRig {
    Built() {
        Login(FixtureLogin());
        Build();
    }
};

TEST(WorldSystems, TheEventDayIsTheTruncatedDayCountPlusOne) {
    const double start = 1'700'000'000.0;
    const std::pair<double, int32_t> cases[] = {
        {0, 1},         {86399, 1},      {86400, 2},   {86400 * 3 + 5, 4},
        {-1, 1},        {-86399, 1},     {-86400, 0},  {-86401, 0},
        {1e300, 2147483647},
    };
    for (const auto& [delta, day] : cases) EXPECT_EQ(World::Event::EventDayAt(start + delta, start), day) << delta;
    EXPECT_EQ(World::Event::EventDayAt(std::numeric_limits<double>::quiet_NaN(), start), 1);
}

// The 31-frame systems work on frames 1, 32, 63: the day counters of all four event kinds
// follow the game time only then (the connected-time events' counter too).
TEST(WorldSystems, EventDaysAdvanceOnFrames1And32And63) {
    Built rig;
    WorldContext& w = rig.w();
    WorldEntity* daily = GetEntityWithWorldEventMgrDailyEventEventID(w, "NEWBIE");
    WorldEntity* login = GetEntityWithWorldEventMgrLoginEventEventID(w, "LOGIN_7");
    WorldEntity* iar = GetEntityWithWorldEventMgrIAREventEventID(w, "IAR_1");
    WorldEntity* conn = GetEntityWithWorldEventMgrConnTimeEventEventID(w, "CONN_1");
    const double start = daily->worldEventMgrDailyEvent().Value->startDayTime;
    std::vector<int> worked;
    for (int frame = 1; frame <= 70; ++frame) {
        rig.gameTime = start + 86400.0 * frame;  // a new day every frame
        rig.Frame();
        if (daily->worldEventMgrDailyEventToday().Value == frame + 1) {
            worked.push_back(frame);
            EXPECT_EQ(login->worldEventMgrLoginEventToday().Value, frame + 1);
            EXPECT_EQ(iar->worldEventMgrIAREventToday().Value, frame + 1);
            EXPECT_EQ(conn->worldEventMgrConnTimeEventToday().Value, frame + 1);
        }
    }
    EXPECT_EQ(worked, (std::vector<int>{1, 32, 63}));
}

// At most one second per step, nothing without the server, and the running time is
// republished only when its whole second changes.
TEST(WorldSystems, ConnectionTimeCountsAtMostOneSecondPerStep) {
    Built rig;
    WorldContext& w = rig.w();
    struct Step {
        double realtime;
        bool serverOK;
        double toAdd;  // after the step
        double now;
    };
    const Step steps[] = {
        {0.2, true, 0.2, 3600.5},    // 3600.7 stays in second 3600
        {0.6, true, 0.6, 3601.1},    // crosses into 3601
        {3.1, true, 1.6, 3602.1},    // a 2.5 s frame counts 1 s
        {603.1, false, 1.6, 3602.1}, // ten minutes without the server
        {604.1, true, 2.6, 3603.1},  // 601 s since the last count: 1 s
        {604.1, true, 2.6, 3603.1},  // the clock did not move
        {604.5, true, 3.0, 3603.1},  // 3603.5: same second, not republished
    };
    for (const auto& s : steps) {
        rig.realtime = s.realtime;
        rig.contexts.start().ReplaceStartServerState(s.serverOK ? Start::ServerState::OK : Start::ServerState::NotReady);
        rig.Frame();
        EXPECT_NEAR(w.worldConnTimeToAdd().Value, s.toAdd, 1e-9) << s.realtime;
        EXPECT_NEAR(w.worldConnTimeNow().Value, s.now, 1e-9) << s.realtime;
    }
    // A pending server correction is part of the next republished value.
    w.ReplaceWorldConnTimeNetPend(10);
    rig.realtime = 605.5;
    rig.Frame();
    EXPECT_NEAR(w.worldConnTimeNow().Value, 3600.5 + 10 + 4.0, 1e-9);
}

// One chat message per frame; a message whose guid is already there is dropped; its sender
// becomes a social user whose profile is asked for.
TEST(WorldSystems, ChatMessagesEnterOnePerFrame) {
    Built rig;
    WorldContext& w = rig.w();
    rig.QueueChat("c-1", "gu-77");
    rig.QueueChat("c-2", "gu-78");
    rig.QueueChat("c-1", "gu-77");
    const auto chats = [&] { return w.GetGroup(WorldMatcher::WorldChatGuid()).count(); };
    rig.Frame();
    EXPECT_EQ(chats(), 1u);
    rig.Frame();
    EXPECT_EQ(chats(), 2u);
    rig.Frame();
    EXPECT_EQ(chats(), 2u);
    EXPECT_TRUE(rig.chat.empty());
    EXPECT_NE(GetEntityWithWorldSocialPlGaUID(w, "gu-78"), nullptr);
}

// A fault in one account-state system is reported and skips only that system for the frame:
// the frame ends, the systems after it run (the connection time still counts) and the system
// works again once its fault is gone.
TEST(WorldSystems, AFaultInOneSystemSkipsItForTheFrameAndTheRestRunsOn) {
    Built rig;
    WorldContext& w = rig.w();
    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    rig.QueueChat("c-1", "gu-77");
    rig.chatFault = "the chat queue is broken";
    rig.realtime = 0.5;
    EXPECT_NO_THROW(rig.Frame());
    EXPECT_NO_THROW(rig.Frame());
    ZR::Log::BindWarning(nullptr);
    EXPECT_NEAR(w.worldConnTimeToAdd().Value, 0.5, 1e-9);
    EXPECT_EQ(w.GetGroup(WorldMatcher::WorldChatGuid()).count(), 0u);
    ASSERT_EQ(warnings.size(), 2u);  // the 1st and 2nd fault
    EXPECT_EQ(warnings[0], "World: Chat::MessageReceiveSystem failed in its execute step and is skipped this frame "
                           "(1 faults in all): the chat queue is broken");
    rig.chatFault = nullptr;
    rig.Frame();
    EXPECT_EQ(w.GetGroup(WorldMatcher::WorldChatGuid()).count(), 1u);
}

// The profile query: one at a time; a failed call ends the query too, so the ids are asked
// for again 31 frames later; a reply stores the profiles.
TEST(WorldSystems, PlayerInfoQueriesResumeAfterAFailedCall) {
    Built rig;
    WorldContext& w = rig.w();
    World::GetSocialUserEntity(rig.f(), "gu-5");
    rig.Frame();  // frame 1
    ASSERT_EQ(rig.queries.size(), 1u);
    EXPECT_EQ(rig.queries[0].ids, std::vector<std::string>{"gu-5"});
    for (int frame = 2; frame <= 31; ++frame) rig.Frame();
    rig.queries[0].onFail();
    rig.Frame();  // frame 32
    ASSERT_EQ(rig.queries.size(), 2u);

    // An outstanding query holds the next one back.
    for (int frame = 33; frame <= 63; ++frame) rig.Frame();
    EXPECT_EQ(rig.queries.size(), 2u);

    ZR::Res::SocialGetPlayerINfos reply;
    reply.fec = "OK";
    reply.plInfos.push_back({});
    reply.plInfos.back().plGaUID = "gu-5";
    reply.plInfos.back().nickname = "Five";
    rig.queries[1].onReply(reply);
    EXPECT_EQ(GetEntityWithWorldSocialPlGaUID(w, "gu-5")->worldSocialPlayerInfo().Value->nickname, "Five");
    for (int frame = 64; frame <= 94; ++frame) rig.Frame();
    EXPECT_EQ(rig.queries.size(), 2u);  // nothing left to ask for
}

struct ConsumableListener final : IWorldConsumableAnyValueUpdatedListener {
    int calls = 0;
    void OnWorldConsumableAnyValueUpdated(WorldEntity*, bool) override { ++calls; }
};

struct ServerRespListener final : IWorldProxyAnyServerRespListener {
    std::vector<std::string> cmds;
    void OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>&) override {
        cmds.push_back(apiCmd);
    }
};

// Ten currency changes in one frame make one consumable notice, which the event systems of
// the same frame deliver; a frame without changes makes none.
TEST(WorldSystems, ManyCurrencyChangesInOneFrameMakeOneNotice) {
    Built rig;
    ConsumableListener listener;
    WorldEntity* ui = rig.w().worldListenerUIEntity();
    ui->AddWorldConsumableAnyValueUpdatedListener(&listener);
    rig.Frame();  // the build's own changes
    listener.calls = 0;
    for (int i = 0; i < 10; ++i) rig.f().SetCrnBase(CrnType::gold, 100 + i, 0, 0);
    rig.Frame();
    EXPECT_EQ(listener.calls, 1);
    rig.Frame();
    EXPECT_EQ(listener.calls, 1);
    ui->RemoveWorldConsumableAnyValueUpdatedListener(&listener);
}

// A server-reply proxy made between frames is delivered once and gone after the frame.
TEST(WorldSystems, AServerReplyProxyIsDeliveredOnceThenDestroyed) {
    Built rig;
    ServerRespListener listener;
    WorldEntity* ui = rig.w().worldListenerUIEntity();
    ui->AddWorldProxyAnyServerRespListener(&listener);
    rig.w().CreateEntity()->AddWorldProxyServerResp("unit/levelUp", std::make_shared<ZR::FuncResBase>());
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(listener.cmds, std::vector<std::string>{"unit/levelUp"});
    EXPECT_EQ(rig.w().GetGroup(WorldMatcher::WorldProxyServerResp()).count(), 0u);
    ui->RemoveWorldProxyAnyServerRespListener(&listener);
}

// A single quest's state follows the counts the change lists write; one whose play count
// reached its limit is finished with no counts. Instances of other assessment types are left.
TEST(WorldSystems, SingleQuestStatesFollowTheirCounts) {
    Built rig;
    WorldContext& w = rig.w();
    const auto quest = [](const std::string& openID, const std::string& asmtID) {
        auto record = std::make_shared<ZR::GameOpera::JsonObject::ContOpen>();
        record->cmTypeID = asmtID;
        record->cmPlayCnt = 3;
        return std::make_shared<ZR::GameOpera::JsonObject::ContOpenInst>(record, 0, openID, 0, 0, 0, 0);
    };
    std::unordered_map<std::string, std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst>> byOpenID{
        {"QUEST@q1#1", quest("QUEST@q1#1", "Q_DAILY_1")}, {"ACHI@a1#1", quest("ACHI@a1#1", "A_ZONE_1")}};
    w.ReplaceWorldQuestInsts(rig.gameTime, {}, byOpenID);
    WorldEntity* single = GetCOInstEntity(rig.f(), "QUEST@q1#1");
    WorldEntity* other = GetCOInstEntity(rig.f(), "ACHI@a1#1");
    other->ReplaceWorldContOpenAsmtMisCnt(5);
    struct Step {
        int32_t playCount;
        int64_t misCnt;
        GameEnums::AsmtState state;
        int64_t curr, max;
    };
    const Step steps[] = {
        {0, 1, GameEnums::AsmtState::doing, 1, 2},
        {0, 2, GameEnums::AsmtState::done, 2, 2},
        {3, 2, GameEnums::AsmtState::finish, 0, 0},
    };
    for (const auto& s : steps) {
        single->ReplaceWorldContOpenPlayCount(s.playCount);
        single->ReplaceWorldContOpenAsmtMisCnt(s.misCnt);
        rig.Frame();
        EXPECT_EQ(single->worldContOpenAsmtState().AsmtState, s.state) << s.misCnt;
        EXPECT_EQ(single->worldContOpenAsmtCount().CurrCnt, s.curr);
        EXPECT_EQ(single->worldContOpenAsmtCount().MaxCnt, s.max);
    }
    EXPECT_FALSE(other->hasWorldContOpenAsmtCount());
}

}  // namespace
