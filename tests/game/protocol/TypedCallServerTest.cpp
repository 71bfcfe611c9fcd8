// Typed calls through the real game-server client, against a scripted loopback server.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "game/backend/GameServer.h"
#include "game/backend/support/Scripted.h"
#include "game/protocol/TypedCall.h"

using namespace ZR;
using namespace zrtest;

namespace {

// Joins the client to the scripted server and a hand-driven frame pump. The client is built from
// parts of the pump, so pump has to be declared before api, which also means it is destroyed after
// it.
struct TypedCallOnServer : ::testing::Test {
    FramePump pump;
    ScriptedServer script;
    RecordingApiServer api{Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, nullptr}};

    void SetUp() override {
        api.BaseURL = script.BaseURL();
        // Replies are handled while the pump runs Update, so a test must wait with RunUntil before
        // it looks at what a callback stored.
        pump.Add([this] { api.Update(); });
    }
};

// The game's own server object takes typed calls of every kind.
static_assert(requires(Backend::ZRGameServer& s) {
    { Proto::Call<Endpoint::PlayerLogin>(s, Param::PlayerLogin{}) } -> std::same_as<bool>;
    { Proto::Call<Endpoint::SocialGetPlayerInfos>(s, Param::SocialGetPlayerINfos{}) } -> std::same_as<bool>;
    { Proto::Call<Endpoint::PartySetUnits>(s, Param::SetMember{}) } -> std::same_as<int32_t>;
});

}  // namespace

TEST_F(TypedCallOnServer, EachKindLeavesWithItsRecordAndTheReplyArrivesTyped) {
    script.Script({JsonReply(
        R"({"cec":"OK","aec":"OK","funcRes":{"fec":"OK","roomID":"r1","seed":7,"btlSpawn":{"waveSpawns":[{"wave":1}]}}})")});
    // The 5 is the sequence number that the first sequenced call is expected to return and send.
    api.SetupForSession("pl", "sk", 5, 0);

    std::optional<Res::FieldStartBattle> start;
    // The callback copies the record out, since its argument is only a reference to the reply.
    int32_t seq = Proto::Call<Endpoint::FieldStartBattle>(api, Param::FieldStartBattle{{}, 12},
                                                          [&](const Res::FieldStartBattle& r) { start = r; });
    EXPECT_EQ(seq, 5);
    ASSERT_TRUE(pump.RunUntil([&] { return start.has_value(); }));
    EXPECT_EQ(start->roomID, "r1");
    EXPECT_EQ(start->seed, 7);
    EXPECT_EQ(start->btlSpawn.GetTotalWaveCount(), 1);

    auto body = nlohmann::ordered_json::parse(script.log.Bodies().at(0));
    // The path is the endpoint's command behind "/api/".
    EXPECT_EQ(script.log.Paths().at(0), "/api/field/startBattle");
    EXPECT_EQ(body["prmFunc"].dump(), R"({"zoneToTry":12})");
    EXPECT_EQ(body["prmSeqNo"]["seqNo"], 5);

    bool rankDone = false;
    // A session call returns whether it was taken instead of a number, and its body carries the
    // sequence number 0.
    EXPECT_TRUE(Proto::Call<Endpoint::RankQueryRank>(api, Param::RankQueryRank{{}, "T1"},
                                                     [&](const Res::RankQueryRank& r) { rankDone = r.IsOK(); }));
    ASSERT_TRUE(pump.RunUntil([&] { return rankDone; }));
    EXPECT_EQ(script.log.Paths().at(1), "/api/rank/queryRank");
    EXPECT_EQ(nlohmann::ordered_json::parse(script.log.Bodies().at(1))["prmSeqNo"]["seqNo"], 0);
}

TEST_F(TypedCallOnServer, AFunctionFailureStillReachesTheReplyCallback) {
    // Only the innermost code, fec, reports a failure while cec and aec are OK. Such a reply is
    // still delivered as a record, so callers must look at fec or IsOK() themselves.
    script.Script({JsonReply(R"({"cec":"OK","aec":"OK","funcRes":{"fec":"NICKNAME_DUPL"}})")});
    api.SetupForSession("pl", "sk", 1, 0);
    std::optional<std::string> code;
    Proto::Call<Endpoint::PlayerSetNickname>(api, Param::PlayerSetNickname{{}, "dup"},
                                             [&](const Res::PlayerSetNickname& r) { code = r.fec; });
    ASSERT_TRUE(pump.RunUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, "NICKNAME_DUPL");
}
