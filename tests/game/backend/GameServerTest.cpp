// The game-server client: envelopes as they leave, the server clock, the live-operations
// documents, and the alerts the player sees.
#include "game/backend/GameServer.h"
#include "game/backend/liveops/GameDocReaders.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/backend/liveops/PlanDoc.h"

#include <nlohmann/json.hpp>

#include "game/backend/support/LiveOps.h"
#include "game/backend/support/LogLines.h"
#include "game/backend/support/Scripted.h"
#include "game/base/ZRException.h"
#include "game/base/json/Document.h"
#include "game/protocol/Protocol.h"
#include "game/protocol/TypedCall.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace zrtest;
using ZR::Backend::ZRGameServer;

// Runs a game-server client against a scripted server, with fakes for popups, texts and the app
// that record what the client asked of them. Replies reach it in two ways: over HTTP, where the
// pump must turn until a result shows, or straight through OnL1Success and the Trigger calls,
// whose effects are checked right after they return. A test plays the player by calling the answer
// stored with a popup. The clock, the documents and the feedback list carry over from step to step
// within a test, so the order of its replies matters.
struct FakePopup : ZR::Backend::ISystemPopup {
    struct Shown {
        std::string name;  // "message" or the scene popup's name
        std::vector<std::string> texts;
        std::function<void()> answer;
        double value = 0;
    };
    bool IsPopupOn() const override { return popupOn; }
    void Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag flag,
              std::function<void()> listener, bool keepOpen) override {
        // Message alerts are expected to have a single OK button and to close when answered;
        // anything else fails the test that raised them.
        EXPECT_EQ(flag, ZR::Backend::MsgPopupButtonFlag::OK);
        EXPECT_FALSE(keepOpen);
        shown.push_back({"message", {title, message}, std::move(listener), 0});
    }
    void OpenSceneUIPopup(const std::string& name, std::vector<ZR::Backend::PopupArg> params) override {
        Shown s{name, {}, nullptr, 0};
        // Sorts the mixed parameters by type: texts keep their order, while of several callbacks
        // or numbers the last one stays. Other types are dropped.
        for (auto& p : params) {
            if (auto* t = std::get_if<std::string>(&p)) s.texts.push_back(*t);
            if (auto* a = std::get_if<std::function<void()>>(&p)) s.answer = *a;
            if (auto* v = std::get_if<double>(&p)) s.value = *v;
        }
        shown.push_back(std::move(s));
    }
    // Set only by a test. Opening a popup here does not raise it, so recorded popups do not block
    // later ones.
    bool popupOn = false;
    std::vector<Shown> shown;
};

struct FakeTexts : ZR::Backend::ITextService {
    std::string Get(const std::string& id) const override {
        auto it = table.find(id);
        // An unknown id comes back as its own text, which lets tests with an empty table expect
        // the ids themselves in a popup.
        return it == table.end() ? id : it->second;
    }
    // Tells a missing text from one that Get merely echoed.
    bool Has(const std::string& id) const override { return table.count(id) > 0; }
    std::map<std::string, std::string> table;
};

struct FakeApp : Q407::Backend::IAppControl {
    // Counts the call instead of ending the test process.
    void Quit() override { ++quits; }
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    int quits = 0;
    std::vector<std::string> opened;
};

// Builds an OK reply from pairs of hash and packed document. The pairs are split into two arrays
// that belong together by index, so operas[0] goes with operaHashes[0]. The default time of 0
// leaves the server clock alone, and there is no function result unless a test adds one.
std::string PlanReply(const std::string& planID, std::vector<std::pair<std::string, std::string>> operas,
                      const std::string& opcHash, double time = 0) {
    nlohmann::json o = nlohmann::json::array(), h = nlohmann::json::array();
    for (auto& [hash, doc] : operas) {
        o.push_back(doc);
        h.push_back(hash);
    }
    // The doubled braces matter: nlohmann makes an object from a list of string-keyed pairs, while
    // a single pair of braces around planID would give a two-element array.
    nlohmann::json reply = {{"cec", "OK"}, {"aec", "OK"}, {"time", time},
                            {"planRes", {{"planDoc", {{"planID", planID}}}, {"operas", o}, {"operaHashes", h}, {"opcHash", opcHash}}}};
    return reply.dump();
}

// These numbers come back in the cliVer part of the envelopes, so the expected bodies change with
// them.
const Q407::Backend::ClientVersionInfo kBuild{"android", 1, 2, 3, 456};

struct Game : ::testing::Test {
    FramePump pump;
    ScriptedServer script;
    FakePopup popup;
    FakeTexts texts;
    FakeApp app;
    ZR::Backend::ServerClock serverClock;
    // The answers the feedback events carried, as the scenes' listeners would hear them.
    std::vector<std::string> feedback;
    // Declared after the fakes and the clock whose addresses it is given, so it is destroyed
    // before them.
    std::unique_ptr<ZRGameServer> server;
    Calls calls;

    void SetUp() override {
        ZR::Backend::GameServerHost host;
        host.popup = &popup;
        host.texts = &texts;
        host.serverClock = &serverClock;
        host.languageCode = [] { return std::string("en"); };
        host.storePageURL = "market://details?id=game";
        server = std::make_unique<ZRGameServer>(Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, &app},
                                                kBuild, host);
        server->BaseURL = script.BaseURL();
        // Ties the client's Update to the pump, so a test that turns frames also drives the
        // client.
        pump.Add([this] { server->Update(); });
        // The answer for tests that script nothing of their own.
        script.Script({JsonReply(kOK)});
        // The prefix lets one list show which of the two events fired, and in what order.
        server->OnL1ErrorUserFeedback.AddListener([this](const std::string& t) { feedback.push_back("L1 " + t); });
        server->OnL2ErrorUserFeedback.AddListener([this](const std::string& t) { feedback.push_back("L2 " + t); });
    }
    // The raw opera documents stored, by hash.
    std::string Stored(const std::string& hash) {
        auto* doc = dynamic_cast<const ZR::Backend::RawOperaDocument*>(server->GetGameOpera(hash));
        return doc ? doc->JsonText() : "<none>";
    }
};

TEST_F(Game, EnvelopesOfTheThreeCallKindsAreWrittenInFullAndInOrder) {
    const std::string cliVer = R"("plt":"android","cliVer":{"mj":1,"mn1":2,"mn2":3,"rev":456})";
    // The first reply carries a plan and a patch hash; the callback still sees none of it.
    script.Script({JsonReply(PlanReply("p1", {}, "oc1")), JsonReply(kOK)});
    // Starts as true, so the false checked below also proves that the callback ran.
    bool sawPlan = true;
    server->CallBareAPI("meta/queryStatusV2", Ping{1}, [&](const Q407::Backend::L3FuncRes&) {
        sawPlan = server->PlanDoc() != nullptr;
    });
    // Waits for the plan and not for the callback, since the plan is stored only after the
    // callback has looked.
    ASSERT_TRUE(pump.RunUntil([&] { return server->PlanDoc() != nullptr; }));
    EXPECT_FALSE(sawPlan);

    // Has to come before the two calls below, which throw while no game-data hash is set.
    server->SetGDHash("gd1");
    // The 10 is the number that the first sequenced call sends.
    server->SetupForSession("g", "k", 10, 0);
    server->CallSessionAPI("report/writeClientLog", Ping{2}, calls.Good("s"));
    server->CallSeqNoAPI("unit/levelUp", Ping{3}, calls.Good("q"));
    ASSERT_TRUE(pump.RunUntil([&] { return calls.order.size() == 2; }));

    auto bodies = script.log.Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    // The payload's i tells the two calls apart: 3 belongs to the sequenced one, which is moved to
    // the end to match the checks below.
    if (bodies[1].find("\"i\":3") != std::string::npos) std::swap(bodies[1], bodies[2]);  // may arrive in either order
    // Sent before there was a session, a plan or any hash, so those fields are written as empty
    // strings and not left out.
    EXPECT_EQ(bodies[0], R"({"retrying":false,"prmSes":{"guid":"","sesKey":""},"prmSeqNo":{"seqNo":0},"prmGame":{},)"
                         R"("prmFunc":{"i":1},"planID":"",)" + cliVer + R"(,"gdHash":"","opcHash":""})");
    // A session call carries the guid and the key but keeps sequence number 0. The plan id and
    // patch hash come from the first reply.
    EXPECT_EQ(bodies[1], R"({"retrying":false,"prmSes":{"guid":"g","sesKey":"k"},"prmSeqNo":{"seqNo":0},"prmGame":{},)"
                         R"("prmFunc":{"i":2},"planID":"p1",)" + cliVer + R"(,"gdHash":"gd1","opcHash":"oc1"})");
    // Differs from the session call in its payload and in the sequence number, 10.
    EXPECT_EQ(bodies[2], R"({"retrying":false,"prmSes":{"guid":"g","sesKey":"k"},"prmSeqNo":{"seqNo":10},"prmGame":{},)"
                         R"("prmFunc":{"i":3},"planID":"p1",)" + cliVer + R"(,"gdHash":"gd1","opcHash":"oc1"})");
    const auto paths = script.log.Paths();
    EXPECT_EQ(paths[0], "/api/meta/queryStatusV2");
}

TEST_F(Game, EachReplyIsParsedOnceOnItsWayToTheTypedCallback) {
    // Level 1, level 2, the server clock and the live-operations documents, level 3 and the reply
    // record all read the one parse of the reply.
    nlohmann::json reply = nlohmann::json::parse(PlanReply("p1", {}, "oc1", 1000));
    // PlanReply writes no function result, and the typed callback needs one to read gdHash from.
    reply["funcRes"] = {{"fec", "OK"}, {"gdHash", "h9"}};
    script.Script({JsonReply(reply.dump())});
    std::optional<std::string> gdHash;
    // Read just before the call, so the difference covers only the work between sending and the
    // callback.
    const std::size_t before = ZR::JsonLayer::Document::ParseCount();
    ZR::Proto::Call<ZR::Endpoint::MetaQueryStatusV2>(*server, ZR::Param::QueryStatus{},
                                                     [&](const ZR::Res::MetaQueryStatus& r) { gdHash = r.gdHash; });
    ASSERT_TRUE(pump.RunUntil([&] { return gdHash.has_value(); }));
    EXPECT_EQ(ZR::JsonLayer::Document::ParseCount() - before, 1u);
    EXPECT_EQ(*gdHash, "h9");
    ASSERT_NE(server->PlanDoc(), nullptr);
    EXPECT_EQ(server->PlanDoc()->PlanID(), "p1");
}

TEST_F(Game, AReplyNestedTooDeeplyIsRefusedWithoutACrash) {
    // A function result nested far beyond the limit: the one parse refuses the reply, level 1
    // reads no code from it and raises the fatal alert; nothing overflows.
    const std::string deep = R"({"cec":"OK","aec":"OK","funcRes":{"fec":"OK","x":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}}";
    script.Script({JsonReply(deep)});
    bool called = false;
    ZR::Proto::Call<ZR::Endpoint::MetaQueryStatusV2>(*server, ZR::Param::QueryStatus{},
                                                     [&](const ZR::Res::MetaQueryStatus&) { called = true; });
    // Waits for either outcome, so a reply that was wrongly accepted fails on the next check and
    // not as a timeout.
    ASSERT_TRUE(pump.RunUntil([&] { return !popup.shown.empty() || called; }));
    EXPECT_FALSE(called);
}

TEST_F(Game, SessionCallsNeedTheGameDataHashFirst) {
    server->SetupForSession("g", "k", 1, 0);
    for (int kind = 0; kind < 2; ++kind) {
        try {
            if (kind == 0) {
                server->CallSessionAPI("report/x", Ping{1});
            } else {
                server->CallSeqNoAPI("unit/x", Ping{1});
            }
            // Records a failure without leaving the test, so the second kind of call is still
            // tried.
            ADD_FAILURE() << "no exception";
        } catch (const ZRException& e) {
            EXPECT_STREQ(e.what(), "_gdHash is not set for SessionAPI yet.");
        }
    }
    // The refused sequenced call must not use up a number; otherwise the next good call would
    // leave a gap.
    EXPECT_EQ(server->LastQueueSeqNo(), 0);
    // A few frames give a request that was sent by mistake time to reach the server.
    pump.RunFor(0.05);
    EXPECT_EQ(script.log.Count(), 0u);
}

TEST_F(Game, ServerClockNeverGoesBack) {
    auto reply = [](double t) { return R"({"cec":"OK","aec":"OK","time":)" + std::to_string(t) + "}"; };
    // Fed in directly, so no frames pass between replies and the test alone moves the real time.
    server->OnL1Success(true, reply(0));
    EXPECT_FALSE(serverClock.GetSavedTimes());  // a time of 0 changes no clock
    server->OnL1Success(true, reply(100));      // the first time always sets it
    ASSERT_TRUE(serverClock.GetSavedTimes());
    EXPECT_EQ(serverClock.GetSavedTimes()->Server, 100);

    pump.Frame(20.0f);  // 20 s of real time: the estimate is 120
    // The estimate is the saved server time plus the real time since it was saved: 100 + (20 - 0).
    EXPECT_DOUBLE_EQ(*serverClock.EstimatedServerTime(), 120);
    // 100 lies behind the estimate of 120, so neither half of the saved pair may change; moving
    // only the real half would turn the clock back by 20 s.
    server->OnL1Success(true, reply(100));
    EXPECT_EQ(serverClock.GetSavedTimes()->Server, 100);
    EXPECT_EQ(serverClock.GetSavedTimes()->Real, 0);
    // 130 is ahead of 120, so server time and real time are saved anew as a pair, 130 at 20.
    server->OnL1Success(true, reply(130));
    EXPECT_EQ(serverClock.GetSavedTimes()->Server, 130);
    EXPECT_EQ(serverClock.GetSavedTimes()->Real, 20);

    pump.clock.SetTimeScale(0.0f);  // the estimate runs on real time
    pump.Frame(5.0f);
    // 130 + (25 - 20), although the game's time scale is 0.
    EXPECT_DOUBLE_EQ(*serverClock.EstimatedServerTime(), 135);
}

// A reply's time past any date is refused; one far ahead that is still a date moves the clock
// only until the next sound reply, whose time, far behind the clock's, brings it back; a time
// a little behind is the reply's way and changes nothing.
TEST_F(Game, AServerTimeFarAheadIsRefusedOrUndoneByTheNextSoundReply) {
    auto reply = [](double t) { return R"({"cec":"OK","aec":"OK","time":)" + std::to_string(t) + "}"; };
    const double start = 1.8e9;
    server->OnL1Success(true, reply(start));
    // Both lie ahead of the clock, which alone would move it forward, yet it has to keep the start
    // time.
    for (const double pastAnyDate : {253402300800.0, 1e300}) {
        SCOPED_TRACE(pastAnyDate);
        server->OnL1Success(true, reply(pastAnyDate));
        EXPECT_EQ(serverClock.GetSavedTimes()->Server, start);
    }
    // The cases build on each other: each reply meets the clock that the one before it left. Their
    // order is part of the test.
    struct Case {
        const char* what;
        double time;
        double clock;  // the clock's time after the reply
    } cases[] = {
        {"a year ahead", start + 365 * 86400.0, start + 365 * 86400.0},
        {"the next sound reply", start + 5, start + 5},
        {"a minute behind", start - 55, start + 5},
        {"59 minutes behind", start + 5 - 3540, start + 5},
        {"a day behind", start - 86400, start - 86400},
    };
    // No frames are turned here, so the estimate stays equal to the saved time. Against a clock at
    // start + 5, the reply at start - 55 is 60 s behind and the next 3540 s behind, and both are
    // ignored; the last is 86405 s behind and is taken. The limit for turning the clock back lies
    // between those two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->OnL1Success(true, reply(c.time));
        // Exact comparison works because the times are whole seconds, which a double and the six
        // decimals of to_string both keep.
        EXPECT_EQ(serverClock.GetSavedTimes()->Server, c.clock);
    }
}

TEST_F(Game, OperaDocumentsAreKeptByHashUnderTheRulesOfThePatchHash) {
    // No patch hash is held yet, so both documents go in, and pa is kept to be compared with the
    // next reply's.
    server->OnL1Success(true, PlanReply("p1", {{"h1", PackedText("one")}, {"h2", PackedText("two")}}, "pa"));
    EXPECT_EQ(Stored("h1"), "one");
    EXPECT_EQ(server->OperaPatchHash(), "pa");

    // Same patch: a known hash keeps its first document, a new one is added.
    server->OnL1Success(true, PlanReply("p1", {{"h1", PackedText("one-b")}, {"h3", PackedText("three")}}, "pa"));
    EXPECT_EQ(Stored("h1"), "one");
    EXPECT_EQ(Stored("h3"), "three");

    // A new patch replaces every document it carries.
    server->OnL1Success(true, PlanReply("p2", {{"h1", PackedText("one-c")}}, "pb"));
    EXPECT_EQ(Stored("h1"), "one-c");
    EXPECT_EQ(Stored("h2"), "two");  // documents are never removed
    EXPECT_EQ(server->PlanDoc()->PlanID(), "p2");

    // An empty patch hash never replaces and is taken as it is.
    server->OnL1Success(true, PlanReply("p2", {{"h1", PackedText("one-d")}}, ""));
    EXPECT_EQ(Stored("h1"), "one-c");
    EXPECT_EQ(server->OperaPatchHash(), "");

    // Without a plan document nothing changes, even with documents.
    server->OnL1Success(true, R"({"cec":"OK","planRes":{"operas":[")" + PackedText("x") + R"("],"operaHashes":["hx"],"opcHash":"pz"}})");
    EXPECT_EQ(Stored("hx"), "<none>");
    EXPECT_EQ(server->OperaPatchHash(), "");
    EXPECT_EQ(server->PlanDoc()->PlanID(), "p2");
}

TEST_F(Game, BrokenOrUnpairedOperaDocumentsAreSkippedWithoutStoppingTheReply) {
    // Encoded as valid base64, this gets through the first decoding step and fails only when it is
    // inflated; the %%% entry fails already at the first.
    const std::string notZlib = "not zlib";
    const std::string badZip = Q407::Helper::Base64Encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(notZlib.data()), notZlib.size()));
    // A skipped document is a warning, never an error line (the error sink opens the fatal
    // popup).
    LogLines log;
    // One byte less than the huge document inflates to. The cap has to be set before the reply, as
    // documents are unpacked on arrival.
    server->MaxOperaDocumentBytes = 1000;
    std::string reply = PlanReply("p1",
                                  {{"bad64", "%%%"},
                                   {"badzip", badZip},
                                   {"empty", ""},
                                   {"huge", PackedText(std::string(1001, 'x'))},
                                   {"ok", PackedText("fine")}},
                                  "pa");
    server->OnL1Success(true, reply);
    for (const char* hash : {"bad64", "badzip", "empty", "huge"}) EXPECT_EQ(Stored(hash), "<none>") << hash;
    // The good document comes last in the reply, so it is stored only if the four before it were
    // passed over one by one.
    EXPECT_EQ(Stored("ok"), "fine");
    EXPECT_TRUE(log.Of("error").empty());
    EXPECT_EQ(log.Of("warning").size(), 4u);
    EXPECT_TRUE(log.Mention("unreadable opera document huge skipped: zlib: the inflated data is larger than 1000 bytes"));
    // An unreadable plan is skipped the same way.
    server->SetDocReaders([](const nlohmann::json&) -> std::shared_ptr<const ZR::Backend::IPlanDoc> {
        throw std::runtime_error("no slices");
    }, nullptr);
    server->OnL1Success(true, reply);
    EXPECT_TRUE(log.Of("error").empty());
    EXPECT_TRUE(log.Mention("unreadable plan document skipped: no slices"));
    // Puts a working plan reader back before the next reply, because documents are not taken
    // without a plan. The null second reader leaves documents stored as raw text, which Stored
    // relies on.
    server->SetDocReaders(ZR::Backend::DefaultPlanDocReader(), nullptr);

    // More documents than hashes: the ones without a hash are left out.
    server->OnL1Success(true, R"({"cec":"OK","planRes":{"planDoc":{"planID":"p1"},"operas":[")" + PackedText("a") + R"(",")" +
                                  PackedText("b") + R"("],"operaHashes":["ha"],"opcHash":"pb"}})");
    EXPECT_EQ(Stored("ha"), "a");
    // The two are ok and ha: neither the skipped documents nor the one without a hash leaves an
    // entry.
    EXPECT_EQ(server->OperaCount(), 2u);
}

// Every document below its own cap, together over the budget: the ones that would pass it are
// skipped with a warning, and a document replaced under its hash counts only once.
TEST_F(Game, KeptOperaDocumentsStayWithinTheirTotalBudget) {
    LogLines log;
    server->MaxOperaDocumentBytes = 1000;
    server->MaxOperaDocumentsTotalBytes = 2500;
    // Each copy is under the cap of 1000, and two fit the budget of 2500 where three, at 2700, do
    // not.
    const std::string big(900, 'x');
    server->OnL1Success(true, PlanReply("p1",
                                        {{"h1", PackedText(big)}, {"h2", PackedText(big)}, {"h3", PackedText(big)},
                                         {"h4", PackedText("small")}},
                                        "pa"));
    EXPECT_EQ(Stored("h1"), big);
    EXPECT_EQ(Stored("h2"), big);
    EXPECT_EQ(Stored("h3"), "<none>");
    // One document over the budget does not end the reply: at 1800 bytes held, the 5 bytes of this
    // one still fit.
    EXPECT_EQ(Stored("h4"), "small");
    // 900 + 900 + 5: the budget counts the unpacked texts, not the packed form in which they
    // arrive.
    EXPECT_EQ(server->OperaBytes(), 1805u);
    EXPECT_TRUE(log.Mention("unreadable opera document h3 skipped: the kept documents would pass their budget of 2500 bytes"));
    EXPECT_TRUE(log.Of("error").empty());
    // A new patch replaces h1 and h2 under their hashes: the budget holds the new sizes.
    server->OnL1Success(true, PlanReply("p1", {{"h1", PackedText("a")}, {"h2", PackedText(big)}, {"h3", PackedText(big)}}, "pb"));
    EXPECT_EQ(Stored("h1"), "a");
    // It fits now because h1 shrank from 900 bytes to 1, leaving 906 held before it is added. Were
    // a replaced document counted twice, h2 would already pass 2500.
    EXPECT_EQ(Stored("h3"), big);
    EXPECT_EQ(server->OperaBytes(), 1u + 900u + 900u + 5u);
}

// The game's readers keep the plan and each opera document parsed, stamped with its arrival
// hash, and no raw text; a document that is no JSON object is skipped.
TEST_F(Game, TheGamesReadersKeepParsedDocuments) {
    LogLines log;
    // Has to be set before the reply, since documents are read when they arrive and not when they
    // are asked for.
    ZR::GameOpera::UseGameDocReaders(*server);
    // The document names a hash of its own, other, to show that the one it arrived under wins.
    const std::string doc = R"({"meta":{"hash":"other"},"ContOpen":[],"MsgCont":[{"id":"m1","title":"T"}],"PlayServer":[]})";
    // The second text is valid JSON but an array, so it is refused for its shape and not for its
    // syntax.
    server->OnL1Success(true, PlanReply("p1", {{"h1", PackedText(doc)}, {"h2", PackedText("[1]")}}, "pa"));
    const auto* opera = ZR::GameOpera::JsonObject::AsGameOpera(server->GetGameOpera("h1"));
    ASSERT_NE(opera, nullptr);
    EXPECT_EQ(opera->Hash(), "h1");
    ASSERT_EQ(opera->MsgCont.size(), 1u);
    EXPECT_EQ(opera->MsgCont[0]->GetTitle("en"), "T");
    EXPECT_EQ(server->GetGameOpera("h2"), nullptr);
    EXPECT_TRUE(log.Mention("unreadable opera document h2 skipped"));
    // The cast gives null for any other plan type, so this checks which reader made the document.
    EXPECT_NE(dynamic_cast<const Q407::Backend::Plan::PlanDoc*>(server->PlanDoc()), nullptr);
    EXPECT_EQ(server->PlanDoc()->PlanID(), "p1");
}

TEST_F(Game, TheCustomReaderGetsTheTestModeAndTheArrivalHash) {
    std::vector<std::string> seen;
    // Writes down its arguments as one string, so a single comparison covers the text, the mode
    // and the hash, and also that the reader ran just once.
    server->SetDocReaders(nullptr, [&](std::string_view text, bool isTest, const std::string& hash) {
        seen.push_back(std::string(text) + "|" + (isTest ? "test" : "live") + "|" + hash);
        return std::make_shared<const ZR::Backend::RawOperaDocument>(std::string(text), hash);
    });
    // Set before the reply, because the reader is told the mode at the time a document is read.
    // This value counts as a test mode.
    server->ServerMode = "internal_qa";
    server->OnL1Success(true, PlanReply("p1", {{"h1", PackedText(R"({"meta":{"hash":"other"}})")}}, "pa"));
    EXPECT_EQ(seen, std::vector<std::string>{R"({"meta":{"hash":"other"}}|test|h1)"});
}

TEST_F(Game, PlanChoosesTheHighestPriorityOfTheSlicesCoveringTheTime) {
    EXPECT_FALSE(server->GetGameOperaHashFor(100));  // no plan held
    // The slices cover each choice: a lower priority, two equal ones, the highest but with an
    // empty hash, and one that starts just where others end.
    const auto plan = R"({"planID":"p","insts":[
        {"stTimeT":0,"edTimeT":100,"priority":2,"conf":{"foHash":"low"}},
        {"stTimeT":0,"edTimeT":200,"priority":5,"conf":{"foHash":"high"}},
        {"stTimeT":0,"edTimeT":200,"priority":5,"conf":{"foHash":"tie"}},
        {"stTimeT":0,"edTimeT":300,"priority":9,"conf":{"foHash":""}},
        {"stTimeT":200,"edTimeT":300,"priority":1,"conf":{"foHash":"late"}}]})";
    server->OnL1Success(true, std::string(R"({"cec":"OK","planRes":{"planDoc":)") + plan + "}}");
    // At 50, priority 9 is passed over for its empty hash, and of the two at 5 the first listed
    // wins. A slice includes its start and excludes its end, so at 200 only late is left with a
    // hash, and at 300 nothing is.
    const std::pair<double, const char*> cases[] = {{50, "high"}, {199.9, "high"}, {200, "late"}, {300, nullptr}};
    for (auto [t, hash] : cases) {
        const auto got = server->GetGameOperaHashFor(t);
        if (hash) {
            EXPECT_EQ(got.value_or("<none>"), hash) << t;
        } else {
            EXPECT_FALSE(got) << t;
        }
    }
}

TEST_F(Game, NetworkAlertFallsBackToBuiltInTextsUntilTheTextsAreLoaded) {
    // The text table is still empty here, so the alert has to bring its own words; an id echoed by
    // the fake would show up in the comparison.
    server->TriggerL1Error("NO_RESP", "RETRY_COUNT_EXCEEDED", "u", 0);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].texts, (std::vector<std::string>{"Error", "Network Error. Please Retry."}));
    // Answers the first alert, so that the second is not raised while one is still pending.
    popup.shown[0].answer();
    texts.table = {{"NETERR_POPUP_TITLE", "Oops"}, {"NETERR_POPUP_MSG_RETRY", "Retry?"}};
    // Another error type than before, yet it shows the same two texts.
    server->TriggerL1Error("NO_CONNECTION", "INTERNET_NOT_CONNECTED", "u", 0);
    ASSERT_EQ(popup.shown.size(), 2u);
    EXPECT_EQ(popup.shown[1].texts, (std::vector<std::string>{"Oops", "Retry?"}));
}

TEST_F(Game, MaintenanceAlertAndItsAnswer) {
    texts.table = {{"MAINTN_POPUP_TITLE", "Maintenance"}, {"MAINTN_POPUP_MSG", "Back soon"}};
    server->TriggerL1Error("UNDER_MAINTN", "", "", 1234.5);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].name, "ServerCheckPopup");
    EXPECT_EQ(popup.shown[0].texts, (std::vector<std::string>{"Maintenance", "Back soon"}));
    // The last argument of the trigger reaches the popup unchanged as its number.
    EXPECT_EQ(popup.shown[0].value, 1234.5);
    // Opening the alert tells the listeners nothing; only the answer does.
    EXPECT_TRUE(feedback.empty());
    popup.shown[0].answer();
    // The answer is only told: the client itself goes nowhere (its scenes decide).
    EXPECT_EQ(feedback, std::vector<std::string>{"L1 UNDER_MAINTN"});
    EXPECT_EQ(app.quits, 0);
    EXPECT_FALSE(server->IsL1ErrorPopupOpen());

    // Over an open system popup no second popup opens, and the alert does not stay pending.
    popup.popupOn = true;
    server->TriggerL1Error("UNDER_MAINTN", "", "notice", 0);
    EXPECT_EQ(popup.shown.size(), 1u);
    EXPECT_FALSE(server->IsL1ErrorPopupOpen());
    // With no popup to answer, the listeners are told at once, which gives the second entry.
    EXPECT_EQ(feedback, (std::vector<std::string>{"L1 UNDER_MAINTN", "L1 UNDER_MAINTN"}));
}

TEST_F(Game, FatalLevelOneAnswerQuits) {
    server->TriggerL1Error("FATAL", "SERVER_BUG", "CMDERR_UNHANDLED", 0);
    ASSERT_EQ(popup.shown.size(), 1u);
    // The ids appear because the table is empty: unlike the network alert, this one has no
    // built-in words.
    EXPECT_EQ(popup.shown[0].texts, (std::vector<std::string>{"SVRERR_POPUP_TITLE", "SVRERR_POPUP_MSG_FATAL"}));
    popup.shown[0].answer();
    EXPECT_EQ(app.quits, 1);
    // A fatal alert of level one quits and tells no listener; a fatal one of level two does the
    // reverse.
    EXPECT_TRUE(feedback.empty());
}

TEST_F(Game, TheClientListensToNoneOfItsOwnFeedbackEvents) {
    ZR::Backend::GameServerHost host;
    host.popup = &popup;
    // A separate client is needed, because SetUp has already added listeners to the fixture's own.
    ZRGameServer fresh(Q407::Backend::ServerEnv{pump.web, pump.clock, pump.reachability, &app}, kBuild, host);
    EXPECT_EQ(fresh.OnL1ErrorUserFeedback.ListenerCount(), 0u);
    EXPECT_EQ(fresh.OnL2ErrorUserFeedback.ListenerCount(), 0u);
}

TEST_F(Game, LevelTwoAlertsShowTheirTextsAndTellTheAnswerOnly) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"FATAL", {"SVRERR_POPUP_TITLE", "SVRERR_POPUP_MSG_FATAL"}},
        {"SES_KEY_CHANGED", {"SESKEY_POPUP_TITLE", "SESKEY_POPUP_MSG"}},
        {"REBOOT_FORCED", {"REBOOT_FORCED_POPUP_TITLE", "REBOOT_FORCED_POPUP_MSG"}},
        {"INVALID_FKDATA_REV", {"FKDATA_REV_POPUP_TITLE", "FKDATA_REV_POPUP_MSG"}},
    };
    // Counts the alerts answered so far. It is also the index of the newest popup, which is why
    // the size is asserted before it is used.
    int n = 0;
    for (const auto& [type, shownTexts] : cases) {
        SCOPED_TRACE(type);
        server->TriggerL2Error(type, "c", "m");
        ASSERT_EQ(popup.shown.size(), static_cast<std::size_t>(n + 1));
        EXPECT_EQ(popup.shown[n].texts, shownTexts);
        popup.shown[n].answer();
        ++n;
        EXPECT_EQ(feedback.back(), std::string("L2 ") + type);
        EXPECT_EQ(feedback.size(), static_cast<std::size_t>(n));
        // The session and the client stay as they were: only the listeners act on the answer.
        EXPECT_FALSE(server->IsServerStopped());
    }
    // Holds for the FATAL case too: at level two, quitting is left to the listeners.
    EXPECT_EQ(app.quits, 0);
}

TEST_F(Game, UpdateRequiredAnswerStopsTheClientAndOpensTheStore) {
    // Opens a session first, so that finding it inactive below shows that the answer ended it.
    server->SetupForSession("g", "k", 1, 0);
    server->TriggerL2Error("UPDATED_REQ", std::nullopt, std::nullopt);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].name, "UpdateRequirePopup");
    EXPECT_EQ(popup.shown[0].texts, (std::vector<std::string>{"UPREQ_POPUP_TITLE", "UPREQ_POPUP_MSG"}));
    // Stopping the client, ending the session, opening the store and telling the listeners are
    // checked only after this press.
    popup.shown[0].answer();
    EXPECT_TRUE(server->IsServerStopped());
    EXPECT_FALSE(server->IsSessionActive());
    // The address comes from the host settings given in SetUp, not from the alert.
    EXPECT_EQ(app.opened, std::vector<std::string>{"market://details?id=game"});
    EXPECT_EQ(feedback, std::vector<std::string>{"L2 UPDATED_REQ"});
}

}  // namespace
