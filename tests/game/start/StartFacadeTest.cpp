/*
 * Checks StartFacade over a real Start context, with server, log and chat objects that the tests
 * can inspect. Content reaches the facade two ways: a plan document installed through Deliver, and
 * game data rows read through a callback. A test prepares one or both, calls the facade, and then
 * checks the return value as well as what was left behind in the context, the chat manager or the
 * URL fields of the server and log clients. Random picks go through a recording lambda, except in
 * one test that compares them with the engine's own generator.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "StartBackends.h"

#include "contexts/StartEntityIndices.h"
#include "game/contexts/ContextRecords.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/config/LocalConfig.h"
#include "game/backend/liveops/PlanDoc.h"
#include "game/backend/support/LiveOps.h"
#include "game/backend/support/Loopback.h"
#include "game/start/StartFacade.h"
#include "platform/engine/Random.h"

#include <algorithm>

namespace {
using namespace ZR::GameOpera::JsonObject;
using Start::StartFacade;

// A Start context with the three backends, a configuration of two server modes and a game
// server that holds one opera document in force at every time.
struct Facade : ::testing::Test, starttest::StartBackends {
    // The bounds of each draw, in order. The upper bound is exclusive, so {0, 2} means a choice
    // between two candidates, and randomAnswer is the index that is handed back.
    std::vector<std::pair<int32_t, int32_t>> randomAsked;
    int32_t randomAnswer = 0;
    // The rows callback returns the address of the vector, so rows a test adds after construction
    // are still seen. The configuration is likewise filled only later, in SetUp, and the facade
    // has to see it then.
    StartFacade facade{context, config, [this] { return &gameDataRows; }, [this](int32_t lo, int32_t hi) {
                           randomAsked.emplace_back(lo, hi);
                           return randomAnswer;
                       }};

    void SetUp() override {
        RegisterStartEntityIndices(context);
        // The order is mode, log URL, game-server URL, binary data URL, text data URL. In the data
        // URLs {0} takes the hash and {1} the language, while the first two URLs are stored with
        // their placeholder unfilled.
        config.gameSvrs = {{"live", "https://log.example/{0}", "https://api.example/{0}", "https://cdn.example/{0}.cli",
                            "https://cdn.example/{0}_{1}.txt", ""},
                           {"internal-qa", "https://qa-log/{0}", "https://qa-api/{0}", "", "", ""}};
        context.SetStartBackendService(&server, &log, &chat);
        // Lies inside the 0 to 1e10 window that Deliver gives its document.
        context.SetStartGameTime(50);
    }

    void Deliver(const nlohmann::json& doc, const std::string& opcHash = "pa") {
        // The document's own hash is "h1"; entities made from its content rows carry that hash
        // later.
        zrtest::DeliverPlan(server, {{0, 1e10, "h1", doc}}, opcHash);
    }
};

// A "server" entry is matched by its channel number and leaves the type empty, while a "lang"
// entry holds its language code in the type. Address and port are the same throughout, so entries
// differ only in what the choice looks at.
nlohmann::json Chat(const char* category, const char* type, int channel, bool enabled) {
    return {{"category", category}, {"type", type},  {"channelNo", channel},
            {"address", "127.0.0.1"}, {"port", 9}, {"enabled", enabled}};
}

TEST_F(Facade, ChatServerChoice) {
    Deliver({{"ChatServer",
              {Chat("server", "", 1, true), Chat("server", "", 2, false), Chat("server", "", 2, true),
               Chat("lang", "en", 1, true), Chat("lang", "en", 2, true), Chat("lang", "ko", 2, true),
               Chat("lang", "en", 3, false)}}},
            "pa");
    // The list keeps document order and includes disabled entries, so the indices below count from
    // the delivered array: 0 to 2 are server chats, 3 to 6 language chats.
    const auto servers = facade.GetChatServers();
    ASSERT_EQ(7u, servers.size());
    // Entries 1 and 2 are both for channel 2; entry 1 is disabled and must be passed over.
    EXPECT_EQ(servers[2], facade.GetChatServerForServerChat(2));
    EXPECT_EQ(nullptr, facade.GetChatServerForServerChat(5));

    EXPECT_EQ(servers[4], facade.GetChatServerForLangCode("en", 2));
    EXPECT_TRUE(randomAsked.empty());  // the preferred channel is taken without a draw
    // Channel 0 matches no entry, so the facade draws between the two enabled "en" entries, 3 and
    // 4. Answer 1 gives entry 4 and answer 0 gives entry 3.
    randomAnswer = 1;
    EXPECT_EQ(servers[4], facade.GetChatServerForLangCode("en", 0));
    randomAnswer = 0;
    EXPECT_EQ(servers[3], facade.GetChatServerForLangCode("en", 0));
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {0, 2}}), randomAsked);
    randomAsked.clear();
    EXPECT_EQ(nullptr, facade.GetChatServerForLangCode("de", 0));
    // Channel 3 exists for "en" but is disabled, so the preference fails and the choice falls back
    // to the draw, where answer 0 means entry 3.
    randomAnswer = 0;
    EXPECT_EQ(servers[3], facade.GetChatServerForLangCode("en", 3));  // a disabled entry is never chosen

    // No language chat for "de": only the server chat is joined.
    facade.SetupChatClient(2, "de", 0, "user", "key");
    EXPECT_NE(nullptr, chat.GetChannelStatusForChannel("server_2"));
    EXPECT_EQ(nullptr, chat.GetChannelStatusForCategory("lang"));
    // Drops the channel joined above, so the last check speaks only of the second set-up, for a
    // server number that has no chat entry.
    chat.ClearChannels();
    facade.SetupChatClient(9, "de", 0, "user", "key");
    EXPECT_EQ(nullptr, chat.GetChannelStatusForCategory("server"));
}

// Without a random source of its own, the facade draws its pick from the engine's general
// random numbers, so a test that seeds those gets the same picks again.
TEST_F(Facade, ChatServerPickDrawsFromTheGeneralRandom) {
    Deliver({{"ChatServer", {Chat("lang", "en", 1, true), Chat("lang", "en", 2, true), Chat("lang", "en", 3, true)}}},
            "pa");
    StartFacade plain{context, config, [this] { return &gameDataRows; }};
    const auto servers = plain.GetChatServers();
    ASSERT_EQ(3u, servers.size());
    // Seeding twice with the same value replays one sequence. The lists agree only if each pick
    // takes exactly one draw over 0 to 3; an extra draw would shift everything after it.
    Engine::Random::General().Seed(7);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(Engine::Random::General().Range(0, 3));
    Engine::Random::General().Seed(7);
    std::vector<int> picked;
    for (int i = 0; i < 12; ++i) {
        const auto pick = plain.GetChatServerForLangCode("en", 0);
        // All three entries are enabled, so the position in the full list equals the drawn index.
        // A null pick would give 3, which the expected list cannot hold.
        picked.push_back(static_cast<int>(std::find(servers.begin(), servers.end(), pick) - servers.begin()));
    }
    EXPECT_EQ(expected, picked);
}

TEST_F(Facade, NoDocumentMeansNoServers) {
    EXPECT_TRUE(facade.GetChatServers().empty());
    EXPECT_EQ(nullptr, facade.GetChatServerForServerChat(1));
    EXPECT_FALSE(facade.GetPlayServer("s1"));
    // Delivered after the first queries came back empty: the same facade must find the new
    // document without being rebuilt.
    Deliver({{"PlayServer", {{{"serverNo", 1}, {"serverID", "s1"}}, {{"serverNo", 2}, {"serverID", "s2"}}}}});
    ASSERT_TRUE(facade.GetPlayServer("s2"));
    EXPECT_EQ(2, facade.GetPlayServer("s2")->serverNo);
    EXPECT_EQ(2u, facade.GetPlayServers().size());
}

TEST_F(Facade, AccountLinksAreRebuiltFromTheAccount) {
    ZR::Res::AccountAccess::Account account;
    account.connFB = "fb-1";
    facade.SetAccountConnect(account);
    EXPECT_TRUE(facade.IsAccountConnected("FB"));
    account.connFB.clear();
    account.connGG = "gg-1";
    account.agrees.push = true;
    // The second call replaces the set of links instead of adding to it, so only GG remains
    // although FB was linked before.
    facade.SetAccountConnect(account);
    EXPECT_TRUE(facade.IsAccountConnected("GG"));
    EXPECT_EQ(std::vector<std::string>{"GG"}, facade.GetAccountConnectedTypes());
    EXPECT_TRUE(facade.IsAccountAnyConnected());
    auto* fb = facade.GetAccountConnect("FB");  // the old link is gone; asking makes an empty entity
    EXPECT_FALSE(fb->startAccConnect().connID.has_value());
    EXPECT_FALSE(facade.IsAccountConnected("FB"));
    // The entity made by the first request is found again, so repeated requests do not pile up
    // duplicates.
    EXPECT_EQ(fb, facade.GetAccountConnect("FB"));
    ASSERT_TRUE(context.hasStartAccountAgrees());
    EXPECT_TRUE(context.startAccountAgrees().Agrees->push);
    facade.SetAccountConnect({});
    EXPECT_FALSE(facade.IsAccountAnyConnected());
}

TEST_F(Facade, ServerModeSwitchOnlyToConfiguredServers) {
    EXPECT_TRUE(facade.SetServerMode("live"));
    EXPECT_EQ("live", server.ServerMode);
    EXPECT_EQ("https://api.example/{0}", server.BaseURL);
    EXPECT_EQ("https://log.example/{0}", log.BaseURL);
    EXPECT_EQ("https://cdn.example/abc.cli", facade.GetDataCliUrl("abc"));
    EXPECT_EQ("https://cdn.example/abc_ko.txt", facade.GetDataTxtUrl("abc", "ko"));

    // Only a mode name listed in the configuration is accepted. A refusal must leave the mode and
    // both base URLs as they were, which the next three checks confirm.
    EXPECT_FALSE(facade.SetServerMode("https://elsewhere"));
    EXPECT_EQ("live", server.ServerMode);
    EXPECT_EQ("https://api.example/{0}", server.BaseURL);
    EXPECT_EQ("https://log.example/{0}", log.BaseURL);

    EXPECT_TRUE(facade.SetServerMode("internal-qa"));
    EXPECT_EQ("https://qa-api/{0}", server.BaseURL);
}

TEST_F(Facade, ContentOpeningEntities) {
    auto first = std::make_shared<ContOpen>();
    first->feature = "GDShopPrd";
    first->instID = "p1";
    // Occurrence n starts at 1000 + 600n and lasts 300 seconds, with a lead time of 60 before it.
    // The first therefore runs from 1000 to 1300 and the second from 1600 to 1900.
    first->schLoopStT = 1000;
    first->schLoopPeriodSec = 600;
    first->schLoopDurSec = 300;
    first->schLoopPreSec = 60;
    auto* e = facade.CreateOrUpdateContOpenEntity("h1", first);
    EXPECT_EQ("GDShopPrd@p1", e->startContOpenFeatInstKey().FeatInstKey);
    EXPECT_EQ(Start::ContOpen::TimeState::None, e->startContOpenTimeState().TimeState);
    EXPECT_EQ(e, facade.GetContOpenEntity(ContOpenFeat::GDShopPrd, "p1"));
    EXPECT_EQ(e, facade.CreateOrUpdateContOpenEntity("h1", first));

    // A patched document brings a new record under the same hash: the entity takes it.
    auto patched = std::make_shared<ContOpen>(*first);
    patched->schLoopStT = 2000;
    facade.CreateOrUpdateContOpenEntity("h1", patched);
    EXPECT_EQ(patched, e->startContOpenHashObj().Obj);
    // Also puts the record that starts at 1000 back in place; the times below are worked out from
    // it, not from the patched start of 2000.
    facade.CreateOrUpdateContOpenEntity("h2", first);
    EXPECT_EQ("h2", e->startContOpenHashObj().Hash);
    EXPECT_EQ(first, e->startContOpenHashObj().Obj);

    // 1600 is the start of the second occurrence: the zero-based index is 1 and the lead time
    // begins at 1600 - 60 = 1540. OpenID counts from one, hence the suffix #2.
    StartFacade::UpdateContOpenTimeState(*e, 1600);
    const auto& s = e->startContOpenTimeState();
    EXPECT_EQ(Start::ContOpen::TimeState::Active, s.TimeState);
    EXPECT_EQ(1, s.LoopIdx);
    EXPECT_EQ(1540, s.PreT);
    EXPECT_EQ("GDShopPrd@p1#2", StartFacade::OpenID(*e));
    // 1400 falls after the first occurrence ends at 1300 and before the lead time at 1540, so
    // nothing is open and the suffix goes away.
    StartFacade::UpdateContOpenTimeState(*e, 1400);
    EXPECT_EQ(Start::ContOpen::TimeState::None, e->startContOpenTimeState().TimeState);
    EXPECT_EQ("GDShopPrd@p1", StartFacade::OpenID(*e));

    auto unknown = std::make_shared<ContOpen>();
    unknown->feature = "Bogus";
    unknown->instID = "x";
    // A feature name that is not recognised still gets an entity, under the key NULL_VAL.
    EXPECT_EQ("NULL_VAL@x", facade.CreateOrUpdateContOpenEntity("h1", unknown)->startContOpenFeatInstKey().FeatInstKey);
}

TEST_F(Facade, RefreshMakesEntitiesForGameDataThenTheDocument) {
    auto row = std::make_shared<ContOpen>();
    row->feature = "GDShopPass";
    row->instID = "pass";
    gameDataRows.push_back(row);
    Deliver({{"ContOpen", {{{"feature", "GDShopPrd"}, {"instID", "doc"}}}}});
    facade.RefreshContOpenEntities();
    auto* data = facade.GetContOpenEntity(ContOpenFeat::GDShopPass, "pass");
    ASSERT_NE(nullptr, data);
    // Rows from game data have no document hash, so this fixed marker stands in its place.
    EXPECT_EQ("__GAMEDATA__", data->startContOpenHashObj().Hash);
    auto* doc = facade.GetContOpenEntity(ContOpenFeat::GDShopPrd, "doc");
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ("h1", doc->startContOpenHashObj().Hash);

    // A reloaded game data gives new rows: the entity takes the new one.
    gameDataRows = {std::make_shared<ContOpen>(*row)};
    facade.RefreshContOpenEntities();
    // Compares pointers, not contents: the new row is an equal copy, and only its identity shows
    // that the existing entity was updated.
    EXPECT_EQ(gameDataRows[0], data->startContOpenHashObj().Obj);
}

TEST_F(Facade, EpochDayAndLaunchSteps) {
    // A day is 86400 seconds. The value -5 gives day 0, where rounding down would give -1.
    for (const auto& [t, day] : std::vector<std::pair<double, int32_t>>{{86399.9, 0}, {86400, 1}, {-5, 0}, {172800, 2}}) {
        context.ReplaceStartGameTime(t);
        EXPECT_EQ(day, facade.GetCurrEpochDay()) << t;
    }

    facade.BackToTitle();  // no player entity yet
    EXPECT_EQ(Start::LaunchState::InTitle, context.startLaunchState().Value);
    EXPECT_EQ(Start::JoinState::AccountCreating, context.startJoinState().Value);
    EXPECT_EQ(Start::LoginState::INIT, context.startLoginState().Value);

    context.SetStartPlayerInst("guid", "key");
    context.SetStartAccountPlayers({});
    // Cancelling keeps the player entity and only moves the join state back; BackToTitle below
    // removes both the player and the account's player list.
    facade.CancelStarting();
    EXPECT_EQ(Start::JoinState::AccountReady, context.startJoinState().Value);
    EXPECT_TRUE(context.hasStartPlayerInst());
    facade.BackToTitle();
    EXPECT_FALSE(context.hasStartPlayerInst());
    EXPECT_FALSE(context.hasStartAccountPlayers());

    facade.GoToQueryAccountStatusState();
    // Entering the launch state also resets its own sub-state to Init, so the query begins from
    // its first step.
    EXPECT_EQ(Start::LaunchState::QueryAccountStatus, context.startLaunchState().Value);
    EXPECT_EQ(Start::QueryAccountStatusState::Init, context.startQueryAccountStatusState().Value);
    facade.RetryPendServer();
    EXPECT_EQ(Start::QueryStatusState::Init, context.startQueryStatusState().Value);
}

}  // namespace
