// The local game server held to what a game server promises under hostile requests: it stays
// up and answers every request (deep, huge or broken bodies), keeps a session's sequenced
// replies to that session, answers an error and changes nothing when it cannot keep a change,
// refuses to start over an unreadable state file, never gives an id or key that can be guessed
// or given again, keeps what it records bounded, and serves normal calls while slow senders
// hold connections.
#include "FakeGameServer.h"
#include "PackageDownloads.h"
#include "game/base/encoding/Utils.h"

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
#include <iterator>
#include <limits>
#include <set>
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
        accountGuid = account["guid"];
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
    std::string accountGuid, guid, accKey, sesKey;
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

// A connection to the server from a loopback address of its own ("127.0.0.2"), as another
// peer; -1 when it cannot be made.
int ConnectFrom(const zrtools::FakeGameServer& server, const char* source) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
        ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Sends `request` from `source` and reads the whole reply ("" when none came).
std::string Exchange(const zrtools::FakeGameServer& server, const char* source, const std::string& request) {
    const int s = ConnectFrom(server, source);
    if (s < 0) return {};
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    pollfd p{s, POLLIN, 0};
    while (::poll(&p, 1, 30'000) == 1) {
        const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(s);
    return reply;
}

std::string RequestHead(const std::string& path, std::size_t bodyBytes) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(bodyBytes) +
           "\r\n\r\n";
}

// A whole POST from `source`; its reply's body ("" when none came).
std::string PostFrom(const zrtools::FakeGameServer& server, const char* source, const std::string& path,
                     const std::string& body) {
    const std::string reply = Exchange(server, source, RequestHead(path, body.size()) + body);
    const auto bodyAt = reply.find("\r\n\r\n");
    return bodyAt == std::string::npos ? std::string() : reply.substr(bodyAt + 4);
}

// The result code of a bare call from `source` ("" for no JSON reply).
std::string FecFrom(const zrtools::FakeGameServer& server, const char* source, const std::string& cmd,
                    const json& prm) {
    const json reply =
        json::parse(PostFrom(server, source, "/api/" + cmd, json{{"prmFunc", prm}}.dump()), nullptr, false);
    return reply.is_object() && reply.contains("funcRes") ? reply["funcRes"].value("fec", std::string())
                                                          : std::string();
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

// A state file with one player in it.
void MakeState(const fs::path& file) {
    auto o = ServerOptions();
    o.stateFile = file;
    zrtools::FakeGameServer server(o);
    Player p(server);
}

// Rewrites every account's stored document: `edit` changes it, then `marker` in its text is
// replaced by `text` (what no JSON value of the test could hold whole, such as deep nesting).
void EditAccounts(const fs::path& file, const std::function<void(json&)>& edit, const std::string& marker = "",
                  const std::string& text = "") {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    std::vector<std::pair<std::string, std::string>> rows;
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT guid, doc FROM accounts", -1, &read, nullptr), SQLITE_OK);
    while (sqlite3_step(read) == SQLITE_ROW) {
        json doc = json::parse(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)));
        edit(doc);
        std::string dumped = doc.dump();
        if (!marker.empty()) dumped.replace(dumped.find(marker), marker.size(), text);
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), std::move(dumped));
    }
    sqlite3_finalize(read);
    for (const auto& [guid, doc] : rows) {
        sqlite3_stmt* write = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE accounts SET doc = ? WHERE guid = ?", -1, &write, nullptr), SQLITE_OK);
        sqlite3_bind_text(write, 1, doc.c_str(), static_cast<int>(doc.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 2, guid.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(write), SQLITE_DONE);
        sqlite3_finalize(write);
    }
    sqlite3_close(db);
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
        {"an account nested a million deep",
         [&](const fs::path& f) {
             MakeState(f);
             EditAccounts(
                 f, [](json& doc) { doc["players"][0]["account"] = "@deep@"; }, R"("@deep@")",
                 R"({"a":)" + Nested(1'000'000) + "}");
         },
         "nests deeper"},
        {"an id counter past any id",
         [&](const fs::path& f) { MakeState(f), withSql(f, "UPDATE counters SET value = 9223372036854775807;"); },
         "out of range"},
        {"a negative id counter",
         [&](const fs::path& f) { MakeState(f), withSql(f, "UPDATE counters SET value = -4;"); }, "out of range"},
        {"an id counter of text",
         [&](const fs::path& f) { MakeState(f), withSql(f, "UPDATE counters SET value = 'many';"); }, "no number"},
        {"players kept as an object",
         [&](const fs::path& f) {
             MakeState(f);
             EditAccounts(f, [](json& doc) { doc["players"] = {{"first", doc["players"][0]}}; });
         },
         "players are no list"},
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
    EXPECT_TRUE(ServerAnswers(server));  // its workers running
    ::usleep(100 * 1000);                // and that connection let go
    std::vector<int> slow;
    while (static_cast<int>(slow.size()) < zrtools::kMaxConnectionsPerPeer) slow.push_back(open(false));
    ::usleep(200 * 1000);  // all of them taken by the workers, within their grace time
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

std::int64_t IdNumber(const std::string& id) { return std::stoll(id.substr(id.find('-') + 1)); }

// An id counter past the int range goes on counting up, and goes on from there after a restart.
TEST(FakeServerHostile, IdsPastTheIntRangeGoOnAcrossARestart) {
    const TempDir dir("zr-fakeserver-bigids");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    MakeState(options.stateFile);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(options.stateFile.string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE counters SET value = 2147483647", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::int64_t last = 0;
    {
        zrtools::FakeGameServer server(options);
        Player p(server);
        EXPECT_EQ(IdNumber(p.accountGuid), 2147483647);
        EXPECT_GT(IdNumber(p.guid), std::numeric_limits<std::int32_t>::max());
        last = IdNumber(p.guid);
    }
    zrtools::FakeGameServer server(options);
    Player next(server);
    EXPECT_GT(IdNumber(next.accountGuid), last);
}

// At the id bound a call that would take an id is refused whole, and the state file it leaves
// starts again: the counter never passes the bound the start checks.
TEST(FakeServerHostile, IdsAtTheBoundRefuseTheCreationNotTheRestart) {
    const TempDir dir("zr-fakeserver-idbound");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    MakeState(options.stateFile);
    const auto setCounter = [&](std::int64_t value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(options.stateFile.string().c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE counters SET value = " + std::to_string(value);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    for (const std::int64_t counter : {zrtools::kMaxIdNumber - 1, zrtools::kMaxIdNumber}) {
        SCOPED_TRACE(counter);
        setCounter(counter);
        {
            zrtools::FakeGameServer server(options);
            httplib::Client http("127.0.0.1", server.Port());
            json reply;
            // The last id free is taken; past it, every creation is refused with nothing kept.
            for (int i = 0; i < 3; ++i) {
                auto res = http.Post("/api/account/create", R"({"prmFunc":{"countryCode":"KR"}})", "application/json");
                ASSERT_TRUE(res && res->status == 200);
                reply = json::parse(res->body);
                if (i == 0 && counter < zrtools::kMaxIdNumber) {
                    EXPECT_EQ(reply["funcRes"]["fec"], "OK");
                    EXPECT_EQ(IdNumber(reply["funcRes"]["account"]["guid"]), counter);
                } else {
                    EXPECT_EQ(reply["funcRes"]["fec"], zrtools::kFecIdLimit);
                }
            }
            EXPECT_TRUE(ServerAnswers(server));
        }
        // The restart takes the state the refused calls left.
        EXPECT_NO_THROW(zrtools::FakeGameServer restarted(options));
    }
}

// The accounts and players the server makes are bounded from one address and in all, and past a
// bound the creation is refused with its code; another address still makes its own.
TEST(FakeServerHostile, AccountsAndPlayersAreMadeWithinTheirBounds) {
    zrtools::FakeGameServer server(ServerOptions());
    const auto create = [&](const std::string& source) {
        const json reply =
            json::parse(PostFrom(server, source.c_str(), "/api/account/create", R"({"prmFunc":{}})"), nullptr, false);
        return reply.is_object() && reply.contains("funcRes") ? reply["funcRes"] : json();
    };
    json account;
    for (int i = 0; i < zrtools::kMaxCreationsPerPeer; ++i) {
        account = create("127.0.0.2");
        ASSERT_EQ(account.value("fec", ""), "OK") << i;
    }
    const json keys = {{"guid", account["account"]["guid"]}, {"passKey", account["account"]["passKey"]}};
    EXPECT_EQ(create("127.0.0.2").value("fec", ""), zrtools::kFecAccountLimit);
    EXPECT_EQ(FecFrom(server, "127.0.0.2", "player/create", keys), zrtools::kFecPlayerLimit);
    EXPECT_EQ(FecFrom(server, "127.0.0.3", "player/create", keys), "OK");
    std::size_t accounts = static_cast<std::size_t>(zrtools::kMaxCreationsPerPeer);
    for (int peer = 4; accounts < zrtools::kMaxAccounts; ++peer)
        for (int i = 0; i < zrtools::kMaxCreationsPerPeer && accounts < zrtools::kMaxAccounts; ++i, ++accounts)
            ASSERT_EQ(create("127.0.0." + std::to_string(peer)).value("fec", ""), "OK") << accounts;
    EXPECT_EQ(create("127.0.0.200").value("fec", ""), zrtools::kFecAccountLimit);
    EXPECT_TRUE(ServerAnswers(server));
}

// With a state file a call writes the account it changed, not the whole state; a call that
// changes nothing writes nothing.
TEST(FakeServerHostile, ACallWritesOnlyTheAccountItChanged) {
    const TempDir dir("zr-fakeserver-writes");
    auto options = ServerOptions();
    options.stateFile = dir.path / "state.db";
    zrtools::FakeGameServer server(options);
    Player changed(server);
    Player other(server);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(options.stateFile.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE writes (guid TEXT);"
                     "CREATE TRIGGER wi AFTER INSERT ON accounts BEGIN INSERT INTO writes VALUES (new.guid); END;"
                     "CREATE TRIGGER wu AFTER UPDATE ON accounts BEGIN INSERT INTO writes VALUES (new.guid); END;"
                     "CREATE TRIGGER wd AFTER DELETE ON accounts BEGIN INSERT INTO writes VALUES (old.guid); END;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    const auto written = [db] {
        std::set<std::string> guids;
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, "SELECT guid FROM writes", -1, &read, nullptr);
        while (sqlite3_step(read) == SQLITE_ROW)
            guids.insert(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
        sqlite3_finalize(read);
        sqlite3_exec(db, "DELETE FROM writes", nullptr, nullptr, nullptr);
        return guids;
    };
    EXPECT_EQ(other.Call("friend/queryFriends", json::object())["funcRes"]["fec"], "OK");
    EXPECT_EQ(written(), std::set<std::string>{});
    EXPECT_EQ(changed.Call("party/setUnits", {{"partyID", "Arena"}, {"unitGuids", {"u-0002"}}})["funcRes"]["fec"],
              "OK");
    EXPECT_EQ(written(), std::set<std::string>{changed.accountGuid});
    sqlite3_close(db);
}

// Large bodies take their size from one budget while they are read and parsed: past it a large
// body is refused at once (the client tries again) and a normal call is answered; the share
// comes back when its request ends.
TEST(FakeServerHostile, LargeBodiesAreReadWithinOneBudget) {
    zrtools::FakeGameServer server(ServerOptions());
    const std::size_t large = zrtools::kMaxRequestBytes;
    std::vector<int> holders;
    for (std::size_t held = 0; held + large <= zrtools::kBodyBudgetBytes; held += large) {
        const int s = ConnectFrom(server, "127.0.0.2");
        ASSERT_GE(s, 0);
        const std::string head = RequestHead("/api/meta/queryStatusV2", large) + R"({"prmFunc":{"a":")";
        ASSERT_GT(::send(s, head.data(), head.size(), MSG_NOSIGNAL), 0);
        holders.push_back(s);
    }
    ::usleep(300 * 1000);  // their heads read
    const std::string refused =
        Exchange(server, "127.0.0.3", RequestHead("/api/meta/queryStatusV2", zrtools::kSmallBodyBytes + 1));
    EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 503") << refused.substr(0, 80);
    EXPECT_TRUE(ServerAnswers(server));
    for (const int s : holders) ::close(s);
    ::usleep(300 * 1000);
    const std::string body = R"({"prmFunc":{"a":")" + std::string(zrtools::kSmallBodyBytes * 4, 'x') + R"("}})";
    EXPECT_EQ(
        json::parse(PostFrom(server, "127.0.0.3", "/api/meta/queryStatusV2", body), nullptr, false)["funcRes"]["fec"],
        "OK");
}

// Slow senders from several addresses, each holding as many connections as the server lets
// one peer hold (and more), never keep a normal call waiting until their reads end.
TEST(FakeServerHostile, SlowSendersOfManyAddressesDoNotHoldTheWorkers) {
    zrtools::FakeGameServer server(ServerOptions());
    std::vector<int> slow;
    const std::string part = "POST /api/meta/queryStatusV2 HTTP/1.1\r\nHost: x\r\n";
    for (const char* source : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"})
        for (int i = 0; i < 40; ++i) {
            const int s = ConnectFrom(server, source);
            ASSERT_GE(s, 0);
            ::send(s, part.data(), part.size(), MSG_NOSIGNAL);
            slow.push_back(s);
        }
    EXPECT_TRUE(ServerAnswers(server));
    for (const int s : slow) ::close(s);
}

// The package route as a content server: only the downloaded groups' packages are listed, each
// served at the download's address and at the package load's; downloads that are never read take
// a bounded number of places (the rest are refused at once), hold none of their peer's
// connections and are dropped when they stall, so that calls are answered and the places come back.
TEST(FakeServerHostile, PackageDownloadsAreBoundedAndUnreadOnesAreDropped) {
    const fs::path folder = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
    const zrtools::fake::PackageDownloads listed(folder, {"android", 0, 1, 0, 1});
    std::set<std::string> names;
    const json catalogue = listed.Catalogue();
    for (const json& row : catalogue["rows"]) names.insert(row["name"].get<std::string>());
    EXPECT_TRUE(names.count("ui") && names.count("units") && names.count("story"));
    for (const char* startUp : {"scene_ui", "fonts", "so", "sound_a", "controls"})
        EXPECT_EQ(names.count(startUp), 0u) << startUp;

    auto options = ServerOptions();
    options.downloadPackagesDir = folder;
    zrtools::FakeGameServer server(options);
    std::ifstream in(folder / "ui", std::ios::binary);
    const std::string ui((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string md5 = Q407::Helper::Utils::MD5Hash(ui);
    httplib::Client http("127.0.0.1", server.Port());
    for (const std::string& path : {"/ab/local/ui." + md5, "/ab/ui." + md5}) {
        const auto res = http.Get(path.c_str());
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_TRUE(res->body == ui) << path;
    }
    std::ifstream sceneIn(folder / "scene_ui", std::ios::binary);
    const std::string sceneUi((std::istreambuf_iterator<char>(sceneIn)), std::istreambuf_iterator<char>());
    const auto unlisted = http.Get(("/ab/local/scene_ui." + Q407::Helper::Utils::MD5Hash(sceneUi)).c_str());
    ASSERT_TRUE(unlisted);
    EXPECT_EQ(unlisted->status, 404);

    // Downloads whose readers take nothing (a small receive buffer, so the kernel does not take
    // the package for them).
    std::vector<int> readers;
    const std::string request = "GET /ab/local/ui." + md5 + " HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int i = 0; i < 3 * zrtools::kMaxPackageDownloads; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&from), sizeof(from)), 0);
        ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 0);
        ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
        readers.push_back(s);
    }
    ::usleep(300 * 1000);  // every download answered or being sent
    EXPECT_TRUE(ServerAnswers(server));
    EXPECT_EQ(FecFrom(server, "127.0.0.2", "meta/queryStatusV2", json::object()), "OK")
        << "the downloads hold none of their peer's connections";
    // Each reader is answered: the package, a refusal, or (on a loaded machine, where the server
    // takes more connections before their requests hand them over to the downloads) closed by
    // the bound on a peer's connections.
    int sent = 0, refused = 0, closed = 0;
    for (const int s : readers) {
        char status[13] = {};
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 10'000) != 1) continue;
        const ssize_t got = ::recv(s, status, 12, MSG_WAITALL);
        if (got == 12) {
            sent += std::string(status) == "HTTP/1.1 200" ? 1 : 0;
            refused += std::string(status) == "HTTP/1.1 503" ? 1 : 0;
        } else if (got <= 0) {
            ++closed;
        }
    }
    EXPECT_GE(sent, 1);
    EXPECT_LE(sent, zrtools::kMaxPackageDownloads);
    EXPECT_LE(closed, static_cast<int>(readers.size()) - zrtools::kMaxConnectionsPerPeer)
        << "only the connections past a peer's bound are closed unanswered";
    EXPECT_EQ(sent + refused + closed, static_cast<int>(readers.size()));
    // The readers that stall are dropped and their places come back.
    ::usleep((zrtools::kPackageStallMs + 1000) * 1000);
    const auto again = http.Get(("/ab/local/ui." + md5).c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    for (const int s : readers) ::close(s);
}

}  // namespace
