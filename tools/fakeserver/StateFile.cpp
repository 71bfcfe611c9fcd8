// The state file (--state FILE): the accounts, their players' accounts and the sign-in links
// in SQLite, so that progress survives a restart of the server. Sessions, started battles and
// the answered sequenced calls belong to a server's life and are not kept: after a restart a
// client logs in again.
//
// After a call, the accounts it changed (and the links and the id counter when they changed)
// are written in one transaction; a file that is not such a state, or holds what no request
// can make (nesting past `kMaxStateJsonDepth`, an id past `kMaxIdNumber`), stops the server at
// its start with the reason.
#include "ServerState.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <stdexcept>

namespace zrtools::fake {

namespace {

// The tables of a state; a file that lacks one of the first three is no state of this server.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts (guid TEXT PRIMARY KEY, doc TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS links (connID TEXT PRIMARY KEY, accountGuid TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS linkSessions (session TEXT PRIMARY KEY, issuedAt INTEGER NOT NULL);";
constexpr const char* kRequiredTables[] = {"accounts", "links", "counters"};

struct Db {
    sqlite3* db = nullptr;
    std::filesystem::path file;
    explicit Db(const std::filesystem::path& path) : file(path) {
        if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
            const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw std::runtime_error("cannot open the state file " + file.string() + ": " + why);
        }
        sqlite3_busy_timeout(db, 2000);
    }
    ~Db() { sqlite3_close(db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("the state file " + file.string() + ": " + why);
        }
    }

    using Stmt = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    Stmt Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error("the state file " + file.string() + ": " + sqlite3_errmsg(db));
        return Stmt(s, sqlite3_finalize);
    }
    // Runs a statement with text parameters.
    void Run(const char* sql, std::initializer_list<std::string> params) {
        Stmt s = Prepare(sql);
        int i = 1;
        for (const std::string& p : params) sqlite3_bind_text(s.get(), i++, p.c_str(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s.get()) != SQLITE_DONE) throw std::runtime_error("the state file " + file.string() + ": " + sqlite3_errmsg(db));
    }
    // Steps a query's next row: false past its last; a step that fails (a damaged page) throws,
    // so that a state is never read in part.
    bool Next(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error("the state file " + file.string() + " cannot be read: " + sqlite3_errmsg(db));
    }
    bool HasTable(const char* name) {
        Stmt s = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        sqlite3_bind_text(s.get(), 1, name, -1, SQLITE_TRANSIENT);
        return Next(s.get());
    }
};

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

json PlayerJson(const Player& p) {
    json parties = json::object();
    for (const auto& [id, members] : p.savedParties) parties[id] = members;
    return {{"guid", p.guid},           {"accKey", p.accKey},      {"serverID", p.serverID},
            {"gaUID", p.gaUID},         {"account", p.account},    {"social", p.social},
            {"speedMode", p.speedMode}, {"savedParties", parties}, {"snapshots", p.snapshots}};
}

Player PlayerFrom(const json& j) {
    Player p;
    p.guid = j.at("guid").get<std::string>();
    p.accKey = j.at("accKey").get<std::string>();
    p.serverID = j.at("serverID").get<std::string>();
    p.gaUID = j.at("gaUID").get<std::string>();
    p.account = j.at("account");
    p.social = j.value("social", json::object());
    p.speedMode = j.value("speedMode", 0);
    p.snapshots = j.value("snapshots", json::array());
    if (!p.snapshots.is_array()) p.snapshots = json::array();
    const json parties = j.value("savedParties", json::object());
    for (const auto& [id, members] : parties.items()) p.savedParties[id] = members.get<std::vector<std::string>>();
    if (!p.account.is_object()) throw std::runtime_error("the player " + p.guid + " has no account");
    return p;
}

json AccountDoc(const Account& a) {
    json players = json::array();
    for (const Player& p : a.players) players.push_back(PlayerJson(p));
    return {{"passKey", a.passKey},         {"lastServerID", a.lastServerID},
            {"countryCode", a.countryCode}, {"stateCode", a.stateCode},
            {"stopTime", a.stopTime},       {"push", a.push},
            {"pushnight", a.pushnight},     {"players", players}};
}

// Whether two accounts hold the same for the state file.
bool SameKept(const Account& a, const Account& b) {
    if (a.passKey != b.passKey || a.lastServerID != b.lastServerID || a.countryCode != b.countryCode ||
        a.stateCode != b.stateCode || a.stopTime != b.stopTime || a.push != b.push || a.pushnight != b.pushnight ||
        a.players.size() != b.players.size())
        return false;
    for (std::size_t i = 0; i < a.players.size(); ++i) {
        const Player& p = a.players[i];
        const Player& q = b.players[i];
        if (p.guid != q.guid || p.accKey != q.accKey || p.serverID != q.serverID || p.gaUID != q.gaUID ||
            p.speedMode != q.speedMode || p.savedParties != q.savedParties || p.account != q.account ||
            p.social != q.social || p.snapshots != q.snapshots)
            return false;
    }
    return true;
}

}  // namespace

namespace {
// The number of an id this server gave ("acc-12", "pl-13", "gu-13", "ak-13-..."): 0 for another.
// A number past `kMaxIdNumber` is none this server gives (the counter never reaches it): 0 too.
std::int64_t IdNumber(const std::string& id) {
    const auto dash = id.find('-');
    if (dash == std::string::npos) return 0;
    std::int64_t n = 0;
    for (std::size_t i = dash + 1; i < id.size() && std::isdigit(static_cast<unsigned char>(id[i])); ++i) {
        n = n * 10 + (id[i] - '0');
        if (n > kMaxIdNumber) return 0;
    }
    return n;
}

// A player's access key as this server gives it now: its prefix, then 32 random hex digits. A
// state file written before that holds keys anyone could guess ("ak-13").
bool IsUnguessableKey(const std::string& key) {
    constexpr std::size_t kRandomDigits = 32;
    if (key.size() <= kRandomDigits) return false;
    return std::all_of(key.end() - kRandomDigits, key.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}
}  // namespace

void Server::LoadState() {
    // A missing file is a new state; a file that is there must be a whole state of this server
    // (an empty or foreign file would otherwise start over and give its ids again).
    std::error_code ec;
    const bool existed = std::filesystem::exists(options.stateFile, ec);
    if (existed && std::filesystem::file_size(options.stateFile, ec) == 0 && !ec)
        throw std::runtime_error("the state file " + options.stateFile.string() + " is empty");
    Db db(options.stateFile);
    if (existed) {
        for (const char* table : kRequiredTables)
            if (!db.HasTable(table))
                throw std::runtime_error("the state file " + options.stateFile.string() + " is no state of this server (no table " + table + ")");
    }
    db.Exec(kSchema);
    const std::string where = "the state file " + options.stateFile.string();
    try {
        auto rows = db.Prepare("SELECT guid, doc FROM accounts");
        while (db.Next(rows.get())) {
            const std::string guid = Text(rows.get(), 0);
            const std::string text = Text(rows.get(), 1);
            // Copied whole into the account model below, recursively: a document nested deeper
            // than any call can make is refused before it is read.
            if (!JsonDepthWithin(text, kMaxStateJsonDepth))
                throw std::runtime_error(where + ": the account " + guid.substr(0, 64) + " nests deeper than " +
                                         std::to_string(kMaxStateJsonDepth) + " levels");
            const json doc = json::parse(text);
            Account a;
            a.guid = guid;
            a.passKey = doc.at("passKey").get<std::string>();
            a.lastServerID = doc.value("lastServerID", std::string());
            a.countryCode = doc.value("countryCode", std::string());
            a.stateCode = doc.value("stateCode", std::string("OK"));
            a.stopTime = doc.value("stopTime", 0.0);
            a.push = doc.value("push", false);
            a.pushnight = doc.value("pushnight", false);
            // Iterating an object would read its values as players under keys nobody kept.
            const json& players = doc.at("players");
            if (!players.is_array())
                throw std::runtime_error(where + ": the account " + guid.substr(0, 64) + "'s players are no list");
            for (const json& p : players) a.players.push_back(PlayerFrom(p));
            accounts[a.guid] = std::move(a);
        }
        auto links = db.Prepare("SELECT connID, accountGuid FROM links");
        while (db.Next(links.get())) connections[Text(links.get(), 0)] = Text(links.get(), 1);
        auto used = db.Prepare("SELECT session, issuedAt FROM linkSessions");
        while (db.Next(used.get())) usedLinkSessions[Text(used.get(), 0)] = sqlite3_column_int64(used.get(), 1);
        auto counter = db.Prepare("SELECT value FROM counters WHERE name = 'nextId'");
        if (db.Next(counter.get())) {
            if (sqlite3_column_type(counter.get(), 0) != SQLITE_INTEGER)
                throw std::runtime_error(where + ": its id counter is no number");
            const sqlite3_int64 value = sqlite3_column_int64(counter.get(), 0);
            if (value < 1 || value > kMaxIdNumber)
                throw std::runtime_error(where + ": its id counter " + std::to_string(value) +
                                         " is out of range (1 to " + std::to_string(kMaxIdNumber) + ")");
            nextId = value;
        }
        // Past every id the state holds, whatever its counter says.
        for (const auto& [guid, a] : accounts) {
            nextId = std::max(nextId, IdNumber(guid) + 1);
            for (const Player& p : a.players) nextId = std::max({nextId, IdNumber(p.guid) + 1, IdNumber(p.accKey) + 1});
        }
        // An id at the bound leaves no id to give (creations are refused), not a counter past it
        // that the next start would refuse.
        nextId = std::min(nextId, kMaxIdNumber);
    } catch (const json::exception& e) {
        throw std::runtime_error(where + " holds an unreadable account: " + e.what());
    }
    // A guessable access key is replaced and kept at once: the login takes only the new one,
    // which the account's owner gets with his players on his next "account/access".
    bool rekeyed = false;
    for (auto& [guid, a] : accounts)
        for (Player& p : a.players)
            if (!IsUnguessableKey(p.accKey)) {
                p.accKey = RandomKey("ak-" + std::to_string(IdNumber(p.guid)) + "-");
                rekeyed = true;
            }
    if (rekeyed) SaveState();
}

void Server::SaveState() const {
    Db db(options.stateFile);
    db.Exec("BEGIN IMMEDIATE");
    try {
        db.Exec(kSchema);
        db.Exec("DELETE FROM accounts; DELETE FROM links; DELETE FROM linkSessions; DELETE FROM counters;");
        for (const auto& [guid, a] : accounts)
            db.Run("INSERT INTO accounts (guid, doc) VALUES (?, ?)", {guid, AccountDoc(a).dump()});
        for (const auto& [conn, guid] : connections) db.Run("INSERT INTO links (connID, accountGuid) VALUES (?, ?)", {conn, guid});
        for (const auto& [session, issuedAt] : usedLinkSessions)
            db.Run("INSERT INTO linkSessions (session, issuedAt) VALUES (?, ?)", {session, std::to_string(issuedAt)});
        db.Run("INSERT INTO counters (name, value) VALUES ('nextId', ?)", {std::to_string(nextId)});
        db.Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Server::SaveChanges() {
    if (!undo) return;
    // The accounts the call changed; a touched account that holds what it held is not written.
    std::vector<std::pair<std::string, const Account*>> changed;
    for (const auto& [guid, before] : undo->accounts) {
        const auto it = accounts.find(guid);
        const Account* now = it == accounts.end() ? nullptr : &it->second;
        if (now == nullptr ? before.has_value() : !before || !SameKept(*before, *now)) changed.emplace_back(guid, now);
    }
    const bool links = undo->connections && *undo->connections != connections;
    const bool used = undo->usedLinkSessions && *undo->usedLinkSessions != usedLinkSessions;
    const bool counter = undo->nextId != nextId;
    if (changed.empty() && !links && !used && !counter) return;
    Db db(options.stateFile);
    db.Exec("BEGIN IMMEDIATE");
    try {
        for (const auto& [guid, a] : changed) {
            if (a == nullptr) db.Run("DELETE FROM accounts WHERE guid = ?", {guid});
            else db.Run("INSERT OR REPLACE INTO accounts (guid, doc) VALUES (?, ?)", {guid, AccountDoc(*a).dump()});
        }
        if (links) {
            db.Exec("DELETE FROM links");
            for (const auto& [conn, guid] : connections)
                db.Run("INSERT INTO links (connID, accountGuid) VALUES (?, ?)", {conn, guid});
        }
        if (used) {
            db.Exec("DELETE FROM linkSessions");
            for (const auto& [session, issuedAt] : usedLinkSessions)
                db.Run("INSERT INTO linkSessions (session, issuedAt) VALUES (?, ?)",
                       {session, std::to_string(issuedAt)});
        }
        if (counter)
            db.Run("INSERT OR REPLACE INTO counters (name, value) VALUES ('nextId', ?)", {std::to_string(nextId)});
        db.Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace zrtools::fake
