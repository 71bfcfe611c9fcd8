/*
 * Checks the typed call layer without a network. A fake server writes down the kind, command and
 * body of each call and keeps the callbacks, and the test then answers by calling them with a
 * reply text of its choice. Which record fits which endpoint is decided by the compiler, so those
 * rules are tested with static_assert and a concept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/protocol/TypedCall.h"

using namespace ZR;

namespace {

// Level-3 result as the game-server client hands it to success callbacks.
class FakeL3 {
public:
    explicit FakeL3(std::string text) : text_(std::move(text)) {}
    // Returns a reference into this object, which must outlive its use.
    const std::string& strJsCmdRes() const { return text_; }

private:
    std::string text_;
};

// Records what each call kind was asked and keeps the callbacks for the test to answer.
struct FakeServer {
    using L2CBFunc = std::function<void(const FakeL3&)>;
    using L2CBFail = std::function<void()>;

    // The callbacks are stored as the call layer handed them over, so a test can run them at any
    // later time, and more than once.
    struct Sent {
        std::string kind, cmd, body;
        L2CBFunc good;
        L2CBFail fail;
    };
    std::vector<Sent> sent;
    int32_t nextSeq = 1;

    template <class M>
    bool CallBareAPI(const std::string& cmd, const M& p, L2CBFunc good, L2CBFail fail) {
        // The record is turned into text at once, so the entry does not depend on the caller's
        // record staying alive.
        sent.push_back({"bare", cmd, Proto::ToJsonText(p), std::move(good), std::move(fail)});
        return true;
    }
    template <class M>
    bool CallSessionAPI(const std::string& cmd, const M& p, L2CBFunc good, L2CBFail fail) {
        sent.push_back({"session", cmd, Proto::ToJsonText(p), std::move(good), std::move(fail)});
        return true;
    }
    template <class M>
    int32_t CallSeqNoAPI(const std::string& cmd, const M& p, L2CBFunc good, L2CBFail fail) {
        sent.push_back({"sequenced", cmd, Proto::ToJsonText(p), std::move(good), std::move(fail)});
        // Returns the number before raising it, so the first sequenced call gets 1. The other two
        // kinds leave the counter alone.
        return nextSeq++;
    }
};

// Turns "this call compiles" into a value, so a wrong pairing of endpoint and record can be tested
// without breaking the build.
template <class E, class Req>
concept Callable = requires(FakeServer& s, const Req& r) { Proto::Call<E>(s, r); };

}  // namespace

TEST(TypedCallTest, SendsEachCommandInItsKindWithItsRecords) {
    FakeServer server;
    Param::PlayerLogin login;
    login.guid = "pl";
    std::optional<Res::PlayerLogin> got;
    bool taken = Proto::Call<Endpoint::PlayerLogin>(server, login, [&](const Res::PlayerLogin& r) { got = r; });
    EXPECT_TRUE(taken);
    Param::RankQueryRank rank;
    EXPECT_TRUE(Proto::Call<Endpoint::RankQueryRank>(server, rank));
    int32_t seq = Proto::Call<Endpoint::FieldStartBattle>(server, Param::FieldStartBattle{{}, 3});
    // Still 1 although two calls went before it, since neither of those was sequenced.
    EXPECT_EQ(seq, 1);

    ASSERT_EQ(server.sent.size(), 3u);
    EXPECT_EQ(server.sent[0].kind, "bare");
    EXPECT_EQ(server.sent[0].cmd, "player/login");
    EXPECT_EQ(server.sent[0].body, R"({"guid":"pl","accKey":"","langCode":""})");
    EXPECT_EQ(server.sent[1].kind, "session");
    EXPECT_EQ(server.sent[2].kind, "sequenced");
    EXPECT_EQ(server.sent[2].body, R"({"zoneToTry":3})");
    EXPECT_FALSE(server.sent[1].good);  // no callback given: none passed on

    // The empty units list is needed: a login reply without it does not read, and the callback
    // would not get a record.
    server.sent[0].good(FakeL3(R"({"cec":"OK","aec":"OK","funcRes":{"fec":"OK","loginRes":{"meta":{"seqNo":9},"units":[]}}})"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsOK());
    EXPECT_EQ(got->loginRes.meta.seqNo, 9);
}

// Everything here is settled when the test is compiled; running it does nothing more.
TEST(TypedCallTest, WrongRecordsDoNotCompile) {
    static_assert(Callable<Endpoint::PlayerLogin, Param::PlayerLogin>);
    static_assert(!Callable<Endpoint::PlayerLogin, Param::PlayerCreate>);
    static_assert(!Callable<Endpoint::FriendAcceptFrReq, Param::FriendSendFrReq>);
    // A derived record is not taken for an endpoint whose request is the empty base.
    static_assert(Callable<Endpoint::MessageListDropBox, ZR::Proto::FuncParam>);
    // MsgRead would convert to a reference to its base by itself, so the call has to compare the
    // exact type to refuse it.
    static_assert(!Callable<Endpoint::MessageListDropBox, Param::MsgRead>);
    static_assert(std::is_same_v<Proto::ReplyCallback<Endpoint::ArenaRefreshMatch>,
                                 std::function<void(const Res::ArenaFindMatch&)>>);
    // An endpoint whose reply is not read has a callback without an argument.
    static_assert(std::is_same_v<Proto::ReplyCallback<Endpoint::PartyLeaveAll>, std::function<void()>>);
    static_assert(std::is_same_v<Proto::CallResult<Endpoint::PartyLeaveAll>, int32_t>);
    static_assert(std::is_same_v<Proto::CallResult<Endpoint::AccountCreate>, bool>);
}

TEST(TypedCallTest, UnreadableReplyEndsAsFailureAndUnreadRepliesGetNoRecord) {
    FakeServer server;
    int replies = 0, failures = 0;
    Proto::Call<Endpoint::FieldFinishBattle>(
        server, Param::FieldFinishBattle{{}, 2, true, false}, [&](const Res::FieldFinishBattle&) { ++replies; },
        [&] { ++failures; });
    // The text "yes" stands where a bool is expected, so the record cannot be read and the failure
    // callback runs in place of the reply callback.
    server.sent[0].good(FakeL3(R"({"funcRes":{"fec":"OK","victory":"yes"}})"));
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(failures, 1);
    // A failure reported by the server client ends in the same callback, which brings the count to
    // 2.
    server.sent[0].fail();
    EXPECT_EQ(failures, 2);

    int done = 0;
    Proto::Call<Endpoint::PartyLeaveAll>(server, Param::LeavePartyAll{{}, "u1"}, [&] { ++done; });
    // The reply of this endpoint is never parsed, so even a text that is not JSON counts as done.
    server.sent[1].good(FakeL3("not even json"));
    EXPECT_EQ(done, 1);
}
