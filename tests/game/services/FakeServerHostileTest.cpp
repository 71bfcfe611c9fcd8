// The local game server held to what a game server promises under hostile requests: it stays
// up and answers every request (deep, huge or broken bodies), keeps a session's sequenced
// replies to that session, answers an error and changes nothing when it cannot keep a change,
// refuses to start over an unreadable state file, never gives an id or key that can be guessed
// or given again, keeps what it records bounded, and serves normal calls while slow senders
// hold connections.
#include "FakeGameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

zrtools::FakeGameServer::Options ServerOptions() {
    zrtools::FakeGameServer::Options o;
    o.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    o.repliesDir = ZR_FIXTURES_DIR + "/server";
    return o;
}

struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// A player as the client speaks: a new account, or the one given, logged in.
struct Player {
    explicit Player(zrtools::FakeGameServer& server) : http("127.0.0.1", server.Port()) {
        http.set_read_timeout(60, 0);
        const json account = Call("account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        const json made = Call("player/create", {{"guid", account["guid"]}, {"passKey", account["passKey"]}})["funcRes"];
        guid = made["account"]["players"][0]["guid"];
        accKey = made["account"]["players"][0]["accKey"];
        Login();
    }
    Player(zrtools::FakeGameServer& server, std::string g, std::string k)
        : http("127.0.0.1", server.Port()), guid(std::move(g)), accKey(std::move(k)) {
        http.set_read_timeout(60, 0);
        Login();
    }
    json Login() {
        sesKey.clear();
        seqNo = 0;
        const json reply = Call("player/login", {{"guid", guid}, {"accKey", accKey}});
        const json loginRes = reply.contains("funcRes") ? reply["funcRes"].value("loginRes", json::object()) : json::object();
        sesKey = loginRes.contains("meta") ? loginRes["meta"].value("sesKey", std::string()) : "";
        return loginRes;
    }
    // A sequenced call with the number given (0: the next one).
    json Call(const std::string& cmd, const json& prm, int number = 0) {
        json body = {{"prmFunc", prm}};
        if (!sesKey.empty()) {
            body["prmSes"] = {{"guid", guid}, {"sesKey", sesKey}};
            body["prmSeqNo"] = {{"seqNo", number > 0 ? number : ++seqNo}};
        }
        auto res = http.Post(("/api/" + cmd).c_str(), body.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200) << cmd;
        return res && res->status == 200 ? json::parse(res->body) : json();
    }
    httplib::Client http;
    std::string guid, accKey, sesKey;
    int seqNo = 0;
};

bool ServerAnswers(zrtools::FakeGameServer& server) {
    httplib::Client http("127.0.0.1", server.Port());
    http.set_read_timeout(20, 0);
    auto res = http.Post("/api/meta/queryStatusV2", R"({"prmFunc":{}})", "application/json");
    return res && res->status == 200 && json::parse(res->body)["funcRes"]["fec"] == "OK";
}

std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(FakeServerHostile, EveryHostileBodyIsAnsweredAndTheServerStaysUp) {
    zrtools::FakeGameServer server(ServerOptions());
    httplib::Client http("127.0.0.1", server.Port());
    http.set_read_timeout(30, 0);
    const std::string deep = Nested(1'000'000);
    const struct {
        const char* what;
        std::string path, body;
        int status;
        const char* cec;  // of a 200 answer
    } cases[] = {
        {"a million-deep prmFunc", "/api/meta/queryStatusV2", R"({"prmFunc":)" + deep + "}", 200, "CMDERR_BAD_REQUEST"},
        {"a million-deep game-log body", "/log/gamelog/sendCommons", R"({"prmFunc":{"logs":)" + deep + "}}", 200, "CMDERR_BAD_REQUEST"},
        {"deep inside a string is no depth", "/api/meta/queryStatusV2", R"({"prmFunc":{"s":")" + std::string(1000, '[') + R"("}})", 200, "OK"},
        {"nesting just within the bound", "/api/meta/queryStatusV2", R"({"prmFunc":{"a":)" + Nested(zrtools::kMaxJsonDepth - 2) + "}}", 200, "OK"},
        {"a body over the cap", "/api/meta/queryStatusV2", R"({"prmFunc":{"a":")" + std::string(zrtools::kMaxRequestBytes, 'x') + R"("}})", 413, ""},
        {"a path longer than any command", "/api/x/" + std::string(8000, 'q'), "{}", 414, ""},
        {"no JSON", "/api/meta/queryStatusV2", "{\"prmFunc\":", 200, "CMDERR_BAD_REQUEST"},
        {"an array for a body", "/api/meta/queryStatusV2", "[1,2]", 200, "CMDERR_BAD_REQUEST"},
        {"a sequence number of text", "/api/meta/queryStatusV2", R"({"prmFunc":{},"prmSeqNo":{"seqNo":"1"}})", 200, "CMDERR_BAD_REQUEST"},
        {"a sequence number past an int", "/api/meta/queryStatusV2", R"({"prmFunc":{},"prmSeqNo":{"seqNo":9223372036854775807}})", 200, "CMDERR_BAD_REQUEST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = http.Post(c.path.c_str(), c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(json::parse(res->body).value("cec", ""), c.cec) << res->body.substr(0, 200);
        }
        EXPECT_TRUE(ServerAnswers(server));
    }
}

TEST(FakeServerHostile, WhatTheServerRecordsIsBounded) {
    zrtools::FakeGameServer server(ServerOptions());
    const std::string longName(zrtools::kMaxRecordedBytes + 100, 'q');
    json logs = json::array();
    for (int i = 0; i < 200; ++i) logs.push_back({{"name", longName}});
    const std::string logBody = json{{"prmFunc", {{"logs", logs}}}}.dump();
    for (std::size_t i = 0; i < zrtools::kMaxRecorded + 500; ++i) server.AnswerPost("/api/no/" + longName, "{}");
    for (int i = 0; i < 30; ++i) server.AnswerPost("/log/gamelog/sendCommons", logBody);
    const auto unknown = server.UnknownCommands();
    const auto names = server.GameLogNames();
    EXPECT_LE(unknown.size(), zrtools::kMaxRecorded);
    EXPECT_GT(unknown.size(), zrtools::kMaxRecorded / 2);  // the latest are kept
    EXPECT_LE(names.size(), zrtools::kMaxRecorded);
    for (const auto* list : {&unknown, &names})
        for (const std::string& entry : *list) ASSERT_LE(entry.size(), zrtools::kMaxRecordedBytes);
}

// A player's new login takes over: his older session is refused, and never handed the new
// session's replies; each session's resend gets its own reply.
TEST(FakeServerHostile, SequencedRepliesBelongToTheirSession) {
    zrtools::FakeGameServer server(ServerOptions());
    Player first(server);
    Player other(server);
    const json mine = first.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0002"}}}, 5);
    ASSERT_EQ(mine["funcRes"]["fec"], "OK");
    const json theirs = other.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0003"}}}, 5);
    ASSERT_EQ(theirs["funcRes"]["fec"], "OK");
    // The same number again is each one's own resend.
    EXPECT_EQ(first.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0002"}}}, 5), mine);
    EXPECT_EQ(server.PlayerParty("Arena", first.guid), std::vector<std::string>{"u-0002"});
    EXPECT_EQ(server.PlayerParty("Arena", other.guid), std::vector<std::string>{"u-0003"});

    Player second(server, first.guid, first.accKey);
    const json before = first.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0002"}}}, 5);
    EXPECT_EQ(before.value("aec", ""), "APIERR_PLAYER_SESKEY");  // the old session ended
    EXPECT_FALSE(before.contains("funcRes"));
    const json fresh = second.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0003"}}}, 5);
    EXPECT_EQ(fresh["funcRes"]["fec"], "OK");  // applied: a new session numbers anew
    EXPECT_EQ(server.PlayerParty("Arena", first.guid), std::vector<std::string>{"u-0003"});
}

TEST(FakeServerHostile, KeysCannotBeGuessedAndIdsAreNotGivenTwiceAfterTheCounterIsLost) {
    const TempDir dir("zr-fakeserver-ids");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    std::string firstGuid;
    {
        zrtools::FakeGameServer server(options);
        Player p(server);
        firstGuid = p.guid;
        const std::string n = p.guid.substr(p.guid.find('-') + 1);
        EXPECT_NE(p.accKey, "ak-" + n);
        EXPECT_GE(p.accKey.size(), 32u);
        EXPECT_GE(p.sesKey.size(), 32u);
        Player guess(server, p.guid, "ak-" + n);
        EXPECT_TRUE(guess.sesKey.empty());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(options.stateFile.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM counters", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    zrtools::FakeGameServer server(options);
    Player next(server);
    EXPECT_NE(next.guid, firstGuid);
    EXPECT_GT(std::stoi(next.guid.substr(next.guid.find('-') + 1)), std::stoi(firstGuid.substr(firstGuid.find('-') + 1)));
}

// A state file written when access keys were "ak-<number>" does not let anyone log in with such
// a key: the server replaces it when it starts, and the account's owner gets the new one with his
// players from "account/access" (his pass key), as the client asks at every start.
TEST(FakeServerHostile, AGuessableAccessKeyOfAnOlderStateFileIsReplacedAtTheStart) {
    const TempDir dir("zr-fakeserver-rekey");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    const auto call = [](zrtools::FakeGameServer& server, const std::string& cmd, const json& prm) {
        httplib::Client http("127.0.0.1", server.Port());
        auto res = http.Post(("/api/" + cmd).c_str(), json{{"prmFunc", prm}}.dump(), "application/json");
        return res && res->status == 200 ? json::parse(res->body, nullptr, false) : json();
    };
    std::string accountGuid, passKey, guid;
    {
        zrtools::FakeGameServer server(options);
        const json account = call(server, "account/create", {{"countryCode", "KR"}})["funcRes"]["account"];
        accountGuid = account["guid"];
        passKey = account["passKey"];
        guid = call(server, "player/create",
                    {{"guid", accountGuid}, {"passKey", passKey}})["funcRes"]["account"]["players"][0]["guid"];
    }
    const std::string oldKey = "ak-" + guid.substr(guid.find('-') + 1);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(options.stateFile.string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* read = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT doc FROM accounts WHERE guid = ?", -1, &read, nullptr), SQLITE_OK);
        sqlite3_bind_text(read, 1, accountGuid.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
        json doc = json::parse(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
        sqlite3_finalize(read);
        doc["players"][0]["accKey"] = oldKey;
        sqlite3_stmt* write = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE accounts SET doc = ? WHERE guid = ?", -1, &write, nullptr), SQLITE_OK);
        const std::string text = doc.dump();
        sqlite3_bind_text(write, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 2, accountGuid.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(write), SQLITE_DONE);
        sqlite3_finalize(write);
        sqlite3_close(db);
    }
    std::string newKey;
    {
        zrtools::FakeGameServer server(options);
        EXPECT_EQ(call(server, "player/login", {{"guid", guid}, {"accKey", oldKey}})["funcRes"]["fec"],
                  "INVALID_ACCOUNT");
        const json players = call(server, "account/access",
                                  {{"guid", accountGuid}, {"passKey", passKey}})["funcRes"]["account"]["players"];
        newKey = players[0]["accKey"];
        EXPECT_NE(newKey, oldKey);
        EXPECT_GE(newKey.size(), 32u);
        EXPECT_EQ(call(server, "player/login", {{"guid", guid}, {"accKey", newKey}})["funcRes"]["fec"], "OK");
    }
    // The new key was kept: the next start gives the same one.
    zrtools::FakeGameServer server(options);
    EXPECT_EQ(call(server, "player/login", {{"guid", guid}, {"accKey", newKey}})["funcRes"]["fec"], "OK");
}

// A change the state file cannot keep (another process holds the file) is answered with an
// error the client retries, and is not applied: neither now nor after a restart.
TEST(FakeServerHostile, ACallWhoseChangeCannotBeKeptIsRefusedAndChangesNothing) {
    const TempDir dir("zr-fakeserver-locked");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    std::string guid, accKey;
    {
        zrtools::FakeGameServer server(options);
        Player p(server);
        guid = p.guid;
        accKey = p.accKey;
        sqlite3* lock = nullptr;
        ASSERT_EQ(sqlite3_open(options.stateFile.string().c_str(), &lock), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const json refused = p.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0002"}}});
        EXPECT_EQ(refused.value("cec", ""), "CMDERR_SERVER_NOT_READY");
        EXPECT_FALSE(refused.contains("funcRes"));
        EXPECT_TRUE(server.PlayerParty("Arena", guid).empty());
        sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(lock);
        // The same call sent again is applied now (it was not taken as answered).
        const json retried = p.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0003"}}}, p.seqNo);
        EXPECT_EQ(retried["funcRes"]["fec"], "OK");
    }
    zrtools::FakeGameServer server(options);
    Player p(server, guid, accKey);
    EXPECT_EQ(server.PlayerParty("Arena", guid), std::vector<std::string>{"u-0003"});
}

TEST(FakeServerHostile, AnUnreadableStateFileStopsTheServerWithItsReason) {
    const TempDir dir("zr-fakeserver-unreadable");
    const auto withSql = [](const fs::path& file, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"an empty file", [](const fs::path& f) { std::ofstream(f).flush(); }, "is empty"},
        {"text", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'x'); }, "state file"},
        {"another program's database",
         [&](const fs::path& f) { withSql(f, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x');"); },
         "no table accounts"},
        {"a state without its links",
         [&](const fs::path& f) {
             {
                 auto o = ServerOptions();
                 o.stateFile = f;
                 zrtools::FakeGameServer server(o);
                 Player p(server);
             }
             withSql(f, "DROP TABLE links;");
         },
         "no table links"},
        {"a damaged page",
         [](const fs::path& f) {
             {
                 auto o = ServerOptions();
                 o.stateFile = f;
                 zrtools::FakeGameServer server(o);
                 for (int i = 0; i < 4; ++i) Player p(server);
             }
             // Past the first pages (the schema), into the accounts' rows.
             std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
             const auto size = static_cast<std::streamoff>(fs::file_size(f));
             ASSERT_GT(size, 5 * 4096);
             for (std::streamoff at = 2 * 4096; at < size; at += 3 * 4096) {
                 file.seekp(at);
                 file << std::string(4096, '\x5a');
             }
         },
         "state file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path / (std::string(c.what) + ".db");
        c.make(file);
        auto options = ServerOptions();
        options.stateFile = file;
        try {
            zrtools::FakeGameServer server(options);
            ADD_FAILURE() << "started over an unreadable state";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// Connections held by slow senders take no worker a normal call needs; a peer past its bound
// has its next connection closed at once.
TEST(FakeServerHostile, SlowSendersDoNotStallNormalCallsAndAPeersConnectionsAreBounded) {
    zrtools::FakeGameServer server(ServerOptions());
    const auto open = [&server](bool whole) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        const std::string part = "POST /api/meta/queryStatusV2 HTTP/1.1\r\nHost: x\r\n";
        const std::string request = whole ? part + "Content-Length: 13\r\n\r\n{\"prmFunc\":{}}" : part;
        EXPECT_GT(::send(s, request.data(), request.size(), MSG_NOSIGNAL), 0);
        return s;
    };
    std::vector<int> slow;
    for (int i = 0; i < 16; ++i) slow.push_back(open(false));
    EXPECT_TRUE(ServerAnswers(server));
    while (static_cast<int>(slow.size()) < zrtools::kMaxConnectionsPerPeer) slow.push_back(open(false));
    ::usleep(500 * 1000);  // all of them taken by the workers
    // A whole request, closed unanswered (an admitted one would be answered).
    const int over = open(true);
    pollfd p{over, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 10'000), 1);
    char byte = 0;
    EXPECT_EQ(::recv(over, &byte, 1, 0), 0);
    ::close(over);
    for (const int s : slow) ::close(s);
    ::usleep(200 * 1000);
    EXPECT_TRUE(ServerAnswers(server));
}

}  // namespace
