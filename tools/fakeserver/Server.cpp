#include "ServerState.h"
#include "PackageDownloads.h"

#include "game/base/gamedata/FixturePack.h"
#include "game/base/encoding/Utils.h"
#include "game/base/encoding/Zlib.h"

#include <httplib.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZR_ADDRESS_SANITIZER 1
#endif
#endif

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace zrtools {

namespace fake {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<json> ExtraTables(const std::filesystem::path& path) {
    const json doc = json::parse(ReadText(path));
    auto isTable = [](const json& t) {
        return t.is_object() && t.contains("table") && t["table"].is_string() && t.contains("rows") && t["rows"].is_array();
    };
    std::vector<json> tables;
    if (isTable(doc)) {
        tables.push_back(doc);
    } else if (doc.is_object() && doc.contains("tables") && doc["tables"].is_array()) {
        for (const json& t : doc["tables"]) {
            if (!isTable(t)) throw std::runtime_error("The table file " + path.string() + " lists a table without a name and rows");
            tables.push_back(t);
        }
    } else {
        throw std::runtime_error("The table file " + path.string() + " has no table name and rows");
    }
    return tables;
}

json TableRows(const Call& c, const char* table) {
    const auto path = c.server.options.gameDataDir / "tables" / (std::string(table) + ".json");
    json rows = std::filesystem::exists(path) ? json::parse(ReadText(path)).value("rows", json::array()) : json::array();
    for (const auto& extraPath : c.server.options.extraTables)
        for (const json& extra : ExtraTables(extraPath))
            if (extra["table"] == table)
                for (const json& r : extra["rows"]) rows.push_back(r);
    return rows;
}

namespace {
// The slip of the player whose call this thread answers (0 outside a session call).
thread_local double tCallSlip = 0;
}  // namespace

double RealNow() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }
double Now() { return RealNow() + tCallSlip; }

json Reply(const std::string& fec) {
    return {{"cec", "OK"}, {"aec", "OK"}, {"funcRes", {{"fec", fec}}}, {"time", RealNow()}};
}

json ChangeReply() {
    json r = Reply("OK");
    r["funcRes"]["wiChanges"] = json::array();
    r["funcRes"]["preWICs"] = json::array();
    r["funcRes"]["addValuResults"] = json::array();
    return r;
}

json SessionRefused() { return {{"cec", "OK"}, {"aec", "APIERR_PLAYER_SESKEY"}}; }

std::optional<int> IntField(const json& prm, const char* key) {
    if (!prm.is_object()) return std::nullopt;
    auto it = prm.find(key);
    if (it == prm.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<std::string> StringField(const json& prm, const char* key) {
    if (!prm.is_object()) return std::nullopt;
    auto it = prm.find(key);
    if (it == prm.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

BattleFixture BattleFixture::Read(const std::filesystem::path& path) {
    BattleFixture f;
    const json j = json::parse(ReadText(path));
    if (j.contains("startZone")) f.startZone = j.at("startZone").get<int>();
    f.seed = j.value("seed", 0);
    f.seedPerCall = j.value("seedPerCall", false);
    for (const json& z : j.at("zones")) {
        Zone zone;
        zone.roomID = z.at("roomID").get<std::string>();
        zone.btlSpawn = z.at("btlSpawn");
        if (!zone.btlSpawn.contains("waveSpawns") || !zone.btlSpawn["waveSpawns"].is_array() ||
            zone.btlSpawn["waveSpawns"].empty())
            throw std::runtime_error(path.string() + ": zone " + z.at("zone").dump() + " has no waves");
        for (const json& v : z.value("winRewards", json::array())) {
            if (v.value("category", std::string()) != "CRN" || !v.contains("CRN"))
                throw std::runtime_error(path.string() + ": a win reward that is not a currency: " + v.dump());
            zone.winRewards.push_back(v);
        }
        zone.heroExpAdded = z.value("heroExpAdded", 0);
        f.zones[z.at("zone").get<int>()] = std::move(zone);
    }
    return f;
}

void CommandTable::Add(const std::string& cmd, Needs needs, Handler handler) {
    if (!rows_.emplace(cmd, Row{needs, std::move(handler)}).second)
        throw std::logic_error("the command " + cmd + " is registered twice");
}

const CommandTable::Row* CommandTable::Find(const std::string& cmd) const {
    const auto it = rows_.find(cmd);
    return it == rows_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, row] : rows_) out.push_back(name);
    return out;
}

int Player::Zone() const {
    const auto d = account.find("dungeon");
    if (d == account.end() || !d->is_object()) return 0;
    return d->value("zone", 0);
}

namespace {
// A stopped account is deleted for good a week after the stop.
constexpr double kStoppedAccountDeleteSeconds = 7 * 24 * 3600;
json StateJson(const Account& a) {
    if (a.stateCode == "OK") return {{"stateCode", "OK"}};
    return {{"stateCode", a.stateCode}, {"stopTime", a.stopTime}, {"deleteTime", a.stopTime + kStoppedAccountDeleteSeconds}};
}
}  // namespace

json Server::AccountJson(const Account& a) const {
    json players = json::array();
    for (const auto& p : a.players)
        players.push_back({{"guid", p.guid}, {"accKey", p.accKey}, {"serverID", p.serverID}, {"gaUID", p.gaUID}});
    return {{"guid", a.guid},     {"passKey", a.passKey}, {"lastServerID", a.lastServerID},
            {"countryCode", a.countryCode}, {"accountID", a.guid}, {"state", StateJson(a)},
            {"agrees", {{"service", true}, {"policy", true}, {"push", a.push}, {"pushnight", a.pushnight}}},
            {"players", players}};
}

Account* Server::Find(const json& prm, const char* keyField) {
    const auto guid = StringField(prm, "guid");
    const auto key = StringField(prm, keyField);
    if (!guid || !key) return nullptr;
    auto it = accounts.find(*guid);
    if (it == accounts.end() || it->second.passKey != *key) return nullptr;
    return &it->second;
}

Player* Server::FindPlayer(const std::string& guid) {
    for (auto& [id, a] : accounts)
        for (auto& p : a.players)
            if (p.guid == guid) return &p;
    return nullptr;
}

Account* Server::AccountOf(const Player& p) {
    for (auto& [id, a] : accounts)
        for (const auto& pl : a.players)
            if (&pl == &p) return &a;
    return nullptr;
}

Session* Server::FindSession(const json& ses) {
    if (!ses.is_object()) return nullptr;
    const auto key = StringField(ses, "sesKey");
    const auto guid = StringField(ses, "guid");
    if (!key || !guid) return nullptr;
    auto it = sessions.find(*key);
    if (it == sessions.end() || it->second.playerGuid != *guid) return nullptr;
    return &it->second;
}

Player* Server::SessionPlayer(const json& ses) {
    const Session* session = FindSession(ses);
    return session == nullptr ? nullptr : FindPlayer(session->playerGuid);
}

void Server::Log(const char* format, ...) const {
    if (options.quiet) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

std::int64_t Server::TakeId() {
    // The counter left after this id must still be one a restart accepts.
    if (nextId < 1 || nextId >= kMaxIdNumber) throw IdsUsedUp();
    return nextId++;
}

void Server::BeginCall() { undo = Undo{{}, std::nullopt, std::nullopt, std::nullopt, nextId, lastLogin}; }

void Server::Touch(const std::string& accountGuid) {
    if (!undo || undo->accounts.contains(accountGuid)) return;
    const auto it = accounts.find(accountGuid);
    undo->accounts.emplace(accountGuid, it == accounts.end() ? std::nullopt : std::optional<Account>(it->second));
}

void Server::TouchSessions() {
    if (undo && !undo->sessions) undo->sessions = sessions;
}

void Server::TouchLinks() {
    if (!undo) return;
    if (!undo->connections) undo->connections = connections;
    if (!undo->usedLinkSessions) undo->usedLinkSessions = usedLinkSessions;
}

void Server::PutBack() {
    if (!undo) return;
    for (auto& [guid, before] : undo->accounts) {
        if (before) accounts[guid] = std::move(*before);
        else accounts.erase(guid);
    }
    if (undo->sessions) sessions = std::move(*undo->sessions);
    if (undo->connections) connections = std::move(*undo->connections);
    if (undo->usedLinkSessions) usedLinkSessions = std::move(*undo->usedLinkSessions);
    nextId = undo->nextId;
    lastLogin = std::move(undo->lastLogin);
    undo.reset();
}

std::optional<json> Server::RefuseCreation(bool player) {
    std::size_t players = 0;
    for (const auto& [guid, a] : accounts) players += a.players.size();
    if (player ? players >= kMaxPlayers : accounts.size() >= kMaxAccounts) {
        Log("zr_fakeserver: %s refused: the server holds %zu of them\n", player ? "a new player" : "a new account",
            player ? players : accounts.size());
        return Reply(player ? kFecPlayerLimit : kFecAccountLimit);
    }
    const double now = RealNow();
    // The addresses whose window is over are forgotten, so that the list stays small.
    std::erase_if(creationsByPeer, [now](const auto& e) { return now - e.second.first >= kCreationWindowSeconds; });
    auto& [since, made] = creationsByPeer.try_emplace(callPeer, now, 0).first->second;
    if (made >= kMaxCreationsPerPeer) {
        Log("zr_fakeserver: %s refused: %s made %d accounts and players within the hour\n",
            player ? "a new player" : "a new account", callPeer.c_str(), made);
        return Reply(player ? kFecPlayerLimit : kFecAccountLimit);
    }
    ++made;
    return std::nullopt;
}

std::string RandomKey(const std::string& prefix) {
    static std::mutex m;
    static std::random_device source;
    std::lock_guard<std::mutex> lock(m);
    std::string key = prefix;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t word = source();
        for (int shift = 28; shift >= 0; shift -= 4) key += kHex[(word >> shift) & 0xF];
    }
    return key;
}

void Record(std::vector<std::string>& list, const std::string& entry) {
    if (list.size() >= kMaxRecorded) list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kMaxRecorded / 4));
    list.push_back(entry.size() > kMaxRecordedBytes ? entry.substr(0, kMaxRecordedBytes) : entry);
}

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (ch == '\\') ++i;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) return false;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<json> Server::TakeRefusal(const std::string& cmd) {
    auto it = refuseNext.find(cmd);
    if (it == refuseNext.end()) return std::nullopt;
    const std::string fec = it->second;
    refuseNext.erase(it);
    return Reply(fec);
}

double PlayerSlip(const Player& p) {
    const auto user = p.account.find("user");
    if (user == p.account.end() || !user->is_object()) return 0;
    const auto slip = user->find("timeSecSlipped");
    return slip != user->end() && slip->is_number() ? std::max(0.0, slip->get<double>()) : 0.0;
}

json Server::Handle(const std::string& cmd, const json& prm, const json& ses) {
    const CommandTable::Row* row = commands.Find(cmd);
    if (row == nullptr) {
        // Never a silent OK: the caller sees the refusal, the maintainer the log line.
        Record(unknownCommands, cmd);
        Log("zr_fakeserver: no handler for the command \"%s\": refused with %s\n",
            cmd.substr(0, kMaxRecordedBytes).c_str(), kCecUnknownCommand);
        return {{"cec", kCecUnknownCommand}};
    }
    Call call{*this, cmd, prm, ses};
    if (row->needs == Needs::Session) {
        call.player = SessionPlayer(ses);
        if (call.player == nullptr) return SessionRefused();
        if (auto refused = TakeRefusal(cmd)) return *refused;
        if (undo) {
            if (const Account* a = AccountOf(*call.player)) Touch(a->guid);
        }
    }
    // A session call's handler reads the clock with its player's slip.
    struct SlipScope {
        explicit SlipScope(double slip) { tCallSlip = slip; }
        ~SlipScope() { tCallSlip = 0; }
    } slip(call.player != nullptr ? PlayerSlip(*call.player) : 0.0);
    const std::int64_t idsBefore = nextId;
    try {
        return row->handler(call);
    } catch (const IdsUsedUp&) {
        // Nothing of the call is kept: with a state file its changes are put back whole.
        Log("zr_fakeserver: \"%s\" refused: the server's ids are used up (%lld)\n",
            cmd.substr(0, kMaxRecordedBytes).c_str(), static_cast<long long>(nextId));
        PutBack();
        nextId = idsBefore;
        return Reply(kFecIdLimit);
    } catch (const json::exception& e) {
        // A request field of the wrong type that a handler read as it is.
        Log("zr_fakeserver: \"%s\" could not read its request: %s\n", cmd.c_str(), e.what());
        return {{"cec", "CMDERR_PARAM_PARSE"}};
    }
}

std::string Md5(const std::vector<std::uint8_t>& bytes) {
    return Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(bytes));
}

namespace {

// Whether a call goes unanswered; the call of `cmd` arms a silence that waits for it. A held
// call waits until answering resumes (and is then answered) or the server stops; a dropped
// call, or a held one at the stop, gets a reply that breaks off after its headers.
bool Unanswered(Server& s, std::unique_lock<std::mutex>& lock, const std::string& cmd, httplib::Response& res) {
    if (!s.silent && !s.silenceFrom.empty() && cmd == s.silenceFrom) {
        s.silent = true;
        s.silenceFrom.clear();
    }
    if (!s.silent) return false;
    if (s.silence == FakeGameServer::Silence::Hang) {
        s.released.wait(lock, [&s] { return !s.silent || s.stopping; });
        if (!s.stopping) return false;
    }
    res.set_content_provider(64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return true;
}

json BadRequest() { return {{"cec", "CMDERR_BAD_REQUEST"}}; }

// A request body as JSON; none for a body that is no JSON, or nests deeper than any request.
std::optional<json> ParseBody(const std::string& body) {
    if (!JsonDepthWithin(body, kMaxJsonDepth)) return std::nullopt;
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace

json ApiReply(Server& I, const std::string& cmd, const std::string& body, const std::string& peer) {
    if (I.maintenance) return MaintenanceReply();
    if (auto alert = TakeAlert(I, cmd)) return *alert;
    const std::optional<json> doc = ParseBody(body);
    if (!doc) return BadRequest();
    const json prm = doc->contains("prmFunc") ? (*doc)["prmFunc"] : json::object();
    const json ses = doc->contains("prmSes") ? (*doc)["prmSes"] : json();
    int seqNo = 0;
    if (doc->contains("prmSeqNo") && (*doc)["prmSeqNo"].is_object()) {
        const auto n = IntField((*doc)["prmSeqNo"], "seqNo");
        if (!n && (*doc)["prmSeqNo"].contains("seqNo")) return BadRequest();
        seqNo = n.value_or(0);
    }
    const std::string sesKey = ses.is_object() ? StringField(ses, "sesKey").value_or("") : "";
    Session* session = seqNo > 0 ? I.FindSession(ses) : nullptr;
    if (session != nullptr && seqNo == session->lastSeqNo && I.replayResends)
        return session->lastSeqReply;  // the same call again: answered as it was

    // A call whose change cannot be written to the state file is not applied.
    struct CallScope {
        Server& s;
        ~CallScope() {
            s.undo.reset();
            s.callPeer.clear();
        }
    } scope{I};
    I.callPeer = peer;
    if (!I.options.stateFile.empty()) I.BeginCall();
    json reply = I.Handle(cmd, prm, ses);
    // With a chat server every reply carries the live-operations documents that name it, as a
    // plan reply does: the client has them before its login sets up chat.
    if (I.options.chatPort > 0 && reply.is_object()) reply["planRes"] = ChatPlanRes(I.options.chatPort);
    // A sequenced call is answered with the next sequence number.
    if (seqNo > 0 && reply.contains("funcRes"))
        reply["seqNoRes"] = {{"newSeqNo", static_cast<std::int64_t>(seqNo) + 1}, {"lastActionDate", RealNow()}};
    if (I.undo) {
        try {
            I.SaveChanges();
        } catch (const std::exception& e) {
            I.Log("zr_fakeserver: \"%s\" is not applied, its change could not be kept: %s\n",
                  cmd.substr(0, kMaxRecordedBytes).c_str(), e.what());
            I.PutBack();
            return {{"cec", "CMDERR_SERVER_NOT_READY"}};
        }
    }
    // Looked up again: the call may have ended the session (a login of its player).
    if (seqNo > 0 && session != nullptr) {
        auto it = I.sessions.find(sesKey);
        if (it != I.sessions.end()) {
            it->second.lastSeqNo = seqNo;
            it->second.lastSeqReply = reply;
        }
    }
    return reply;
}

// The game-log server: every record is taken and acknowledged; the names of the records of
// "gamelog/sendCommons" are kept in arrival order. A body that is no request is refused as the
// game server refuses one.
json LogReply(Server& I, const std::string& cmd, const std::string& body) {
    const std::optional<json> doc = ParseBody(body);
    if (!doc) return BadRequest();
    if (cmd == "gamelog/sendCommons") {
        const auto prm = doc->find("prmFunc");
        if (prm != doc->end() && prm->is_object()) {
            const auto logs = prm->find("logs");
            if (logs != prm->end() && logs->is_array())
                for (const auto& entry : *logs)
                    if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                        Record(I.gameLogNames, entry["name"].get<std::string>());
        }
    }
    return Reply("OK");
}

}  // namespace fake

using namespace fake;

namespace {

// The fixture game data with the extra tables' rows joined to their tables; with packages served
// for download, their catalogue in place of the fixture's.
GameData::PackedFiles PackGameData(const FakeGameServer::Options& o, const PackageDownloads* downloads = nullptr) {
    if (o.extraTables.empty() && downloads == nullptr) return GameData::PackFixtureDirectory(o.gameDataDir);
    GameData::FileBundle bundle = GameData::ReadFixtureBundle(o.gameDataDir);
    if (downloads != nullptr) {
        const json catalogue = downloads->Catalogue();
        auto file = std::find_if(bundle.files.begin(), bundle.files.end(),
                                 [](const auto& f) { return f.name == "AssetBundleHash"; });
        if (file != bundle.files.end()) file->jsonstr = catalogue.dump();
        else bundle.files.push_back({"AssetBundleHash", catalogue.dump()});
    }
    for (const auto& path : o.extraTables) {
        for (const json& extra : ExtraTables(path)) {
            const std::string name = extra["table"].get<std::string>();
            auto file = std::find_if(bundle.files.begin(), bundle.files.end(), [&](const auto& f) { return f.name == name; });
            if (file == bundle.files.end()) {
                bundle.files.push_back({name, extra.dump()});
                continue;
            }
            json table = json::parse(file->jsonstr);
            for (const json& row : extra["rows"]) table["rows"].push_back(row);
            file->jsonstr = table.dump();
        }
    }
    auto zip = [](const std::string& text) {
        return Q407::Util::ZlibNetUtil::Compress({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 9);
    };
    return {zip(GameData::WriteFileBundle(bundle)),
            zip(GameData::WriteTextData(GameData::ReadFixtureTexts(o.gameDataDir)))};
}

// A large body and its parse leave their memory free in the arena of the worker that read it,
// and every worker has its own: once the request is over it goes back to the system, so that
// an idle server keeps none of it. Under the address sanitizer the memory is the sanitizer's,
// not glibc's: glibc's trim then walks arenas that were never set up, and can crash.
void ReleaseParseMemory() {
#if defined(__GLIBC__) && !defined(ZR_ADDRESS_SANITIZER)
    ::malloc_trim(0);
#endif
}

}  // namespace

// The HTTP transport with the request bounds: a connection is read whole within
// `kRequestReadSeconds` (a peer that sends a byte now and then is cut off at that time) and each
// read within `kReadTimeoutSeconds`; a peer holding `kMaxConnectionsPerPeer` connections has
// its next one closed at once; a body is held to `kMaxRequestBytes` however it is framed, and a
// connection waits off the workers until it sends (IdleConnections). Each connection answers one
// request.
namespace {
// The places of the requests not read whole within their grace time, shared by every peer.
std::atomic<int> gSlowRequests{0};
// The bytes of the large bodies being read and parsed now, and the share of the request this
// worker answers.
std::mutex gBodyBudgetM;
std::size_t gBodyBytes = 0;
thread_local std::size_t tBodyShare = 0;

// How a request's body is framed, as the HTTP library reads it: chunked, with a length, or up to
// the end of the connection (a request with a body and neither header).
enum class BodyFraming { None, Length, Chunked, UntilClose };

BodyFraming FramingOf(const httplib::Request& req) {
    if (strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0) return BodyFraming::Chunked;
    if (req.has_header("Content-Length")) return BodyFraming::Length;
    const bool hasBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH" ||
                         req.method == "DELETE" || req.method == "PRI";
    return hasBody ? BodyFraming::UntilClose : BodyFraming::None;
}

// Takes a request's share of the body budget: its declared length, the cap for a chunked body
// or one read up to the end.
bool TakeBodyShare(const httplib::Request& req) {
    std::size_t bytes = 0;
    const BodyFraming framing = FramingOf(req);
    if (framing == BodyFraming::Chunked || framing == BodyFraming::UntilClose) {
        bytes = kMaxRequestBytes;
    } else if (framing == BodyFraming::Length) {
        const std::string text = req.get_header_value("Content-Length");
        unsigned long long n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        bytes = ec == std::errc() && end == text.data() + text.size()
                    ? static_cast<std::size_t>(std::min<unsigned long long>(n, kMaxRequestBytes))
                    : kMaxRequestBytes;
    }
    if (bytes <= kSmallBodyBytes) return true;
    std::lock_guard<std::mutex> lock(gBodyBudgetM);
    if (gBodyBytes + bytes > kBodyBudgetBytes) return false;
    gBodyBytes += bytes;
    tBodyShare = bytes;
    return true;
}

// The package downloads being sent now, and whether this worker sends one; the wait of one
// write on this worker and the time its whole reply must be written by.
std::atomic<int> gPackageDownloads{0};
thread_local bool tPackageDownload = false;
thread_local int tWriteWaitMs = kReadTimeoutSeconds * 1000;
thread_local std::chrono::steady_clock::time_point tWriteDeadline = std::chrono::steady_clock::time_point::max();

// Takes one of the download places for the request this worker answers, with the tighter write
// bounds of a package; false when every place is taken.
bool TakePackageDownloadPlace() {
    if (gPackageDownloads.fetch_add(1) >= kMaxPackageDownloads) {
        --gPackageDownloads;
        return false;
    }
    tPackageDownload = true;
    tWriteWaitMs = kPackageStallMs;
    tWriteDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPackageWriteSeconds);
    return true;
}

void GiveBackPackageDownloadPlace() {
    if (tPackageDownload) --gPackageDownloads;
    tPackageDownload = false;
    tWriteWaitMs = kReadTimeoutSeconds * 1000;
    tWriteDeadline = std::chrono::steady_clock::time_point::max();
}

void GiveBackBodyShare() {
    if (tBodyShare == 0) return;
    std::lock_guard<std::mutex> lock(gBodyBudgetM);
    gBodyBytes -= tBodyShare;
    tBodyShare = 0;
}
}  // namespace

// Follows a body as it is read, holding it to the bound of a body with a length
// (`kMaxRequestBytes`): the sum of a chunked body's chunks, or the bytes of a body read up to the
// end of the connection. A chunk size that is no hexadecimal number, a line of the framing longer
// than any a client writes, or framing out of place makes it malformed; a chunk past what is left
// of the bound makes it too large as soon as its size line says so, before any of its bytes are read.
class BodyWatch {
public:
    enum class Verdict { Reading, TooLarge, Malformed };

    explicit BodyWatch(BodyFraming framing) : framing_(framing) {}

    // Takes the next bytes read of the body; the verdict so far (once it is no longer Reading it
    // stays).
    Verdict Take(const char* bytes, std::size_t n) {
        if (verdict_ != Verdict::Reading) return verdict_;
        if (framing_ == BodyFraming::UntilClose) {
            read_ += n;
            if (read_ > kMaxRequestBytes) verdict_ = Verdict::TooLarge;
            return verdict_;
        }
        if (framing_ != BodyFraming::Chunked) return verdict_;
        for (std::size_t i = 0; i < n && verdict_ == Verdict::Reading; ++i) {
            if (state_ == State::Data) {
                // The chunk's bytes pass whole.
                const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(chunkLeft_, n - i));
                chunkLeft_ -= take;
                i += take - 1;
                if (chunkLeft_ == 0) state_ = State::DataEnd;
                continue;
            }
            Step(bytes[i]);
        }
        return verdict_;
    }

private:
    // The longest line of a chunked body's framing taken: a size with its extensions, or a trailer.
    static constexpr std::size_t kMaxLineBytes = 1024;
    enum class State { Size, Extension, SizeEnd, Data, DataEnd, DataLf, Trailer, TrailerLf, Done };

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void Step(char c) {
        if (state_ != State::Done && ++line_ > kMaxLineBytes) return Fail(Verdict::Malformed);
        switch (state_) {
            case State::Size:
                if (const int digit = HexDigit(c); digit >= 0) {
                    size_ = size_ * 16 + static_cast<std::uint64_t>(digit);
                    digits_ = true;
                    // The sum is checked digit by digit, so the size never overflows.
                    if (total_ + size_ > kMaxRequestBytes) return Fail(Verdict::TooLarge);
                } else if (digits_ && (c == ';' || c == ' ' || c == '\t')) {
                    state_ = State::Extension;
                } else if (digits_ && c == '\r') {
                    state_ = State::SizeEnd;
                } else if (digits_ && c == '\n') {
                    EndSizeLine();
                } else {
                    Fail(Verdict::Malformed);
                }
                break;
            case State::Extension:
                if (c == '\r') state_ = State::SizeEnd;
                else if (c == '\n') EndSizeLine();
                break;
            case State::SizeEnd:
                if (c != '\n') return Fail(Verdict::Malformed);
                EndSizeLine();
                break;
            case State::DataEnd:
                if (c == '\r') state_ = State::DataLf;
                else if (c == '\n') NextLine(State::Size);
                else Fail(Verdict::Malformed);
                break;
            case State::DataLf:
                if (c != '\n') return Fail(Verdict::Malformed);
                NextLine(State::Size);
                break;
            case State::Trailer:
                // Trailer lines after the last chunk, up to the empty line that ends the body.
                if (c == '\r') state_ = State::TrailerLf;
                else if (c == '\n') NextLine(line_ == 1 ? State::Done : State::Trailer);
                break;
            case State::TrailerLf:
                if (c != '\n') return Fail(Verdict::Malformed);
                NextLine(line_ == 2 ? State::Done : State::Trailer);
                break;
            case State::Data:
            case State::Done: break;
        }
    }

    void EndSizeLine() {
        total_ += size_;
        chunkLeft_ = size_;
        const bool last = size_ == 0;
        size_ = 0;
        digits_ = false;
        NextLine(last ? State::Trailer : State::Data);
    }
    void NextLine(State next) {
        state_ = next;
        line_ = 0;
    }
    void Fail(Verdict v) { verdict_ = v; }

    BodyFraming framing_;
    Verdict verdict_ = Verdict::Reading;
    State state_ = State::Size;
    std::size_t line_ = 0;         // the bytes of the framing line being read
    std::uint64_t size_ = 0;       // the chunk size being read
    bool digits_ = false;          // whether the size line has a digit yet
    std::uint64_t chunkLeft_ = 0;  // the bytes of the chunk still to come
    std::uint64_t total_ = 0;      // the sum of the chunks so far
    std::uint64_t read_ = 0;       // the bytes of a body read up to the end
};

class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(int sock, std::chrono::steady_clock::time_point readDeadline)
        : sock_(sock),
          deadline_(readDeadline),
          graceEnd_(std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestGraceMs)) {}
    ~BoundedStream() override {
        if (slow_) --gSlowRequests;
    }
    BoundedStream(const BoundedStream&) = delete;
    BoundedStream& operator=(const BoundedStream&) = delete;
    bool is_readable() const override {
        for (;;) {
            const int ms = ReadWaitMs();
            if (ms <= 0) return false;
            if (Wait(POLLIN, ms)) return true;
            if (slow_) return false;  // else the wait ended with the grace time: it goes on as a slow request's
        }
    }
    bool is_writable() const override {
        int ms = tWriteWaitMs;
        if (tWriteDeadline != std::chrono::steady_clock::time_point::max()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(tWriteDeadline -
                                                                                    std::chrono::steady_clock::now());
            ms = static_cast<int>(std::min<long long>(ms, left.count()));
        }
        return Wait(POLLOUT, ms);
    }
    ssize_t read(char* ptr, std::size_t size) override {
        if (refusal_ != 0 || !is_readable()) return -1;
        ssize_t n;
        do n = ::recv(sock_, ptr, size, 0);
        while (n < 0 && errno == EINTR);
        if (n > 0 && body_) {
            // A body past its bound ends the read here: the request is answered with the refusal.
            const BodyWatch::Verdict verdict = body_->Take(ptr, static_cast<std::size_t>(n));
            if (verdict != BodyWatch::Verdict::Reading) {
                refusal_ = verdict == BodyWatch::Verdict::TooLarge ? 413 : 400;
                return -1;
            }
        }
        return n;
    }
    // What is read from now on is the request's body, framed as given.
    void WatchBody(BodyFraming framing) { body_.emplace(framing); }
    // The status a body past its bound is answered with; 0 while none was refused.
    int BodyRefusal() const { return refusal_; }
    ssize_t write(const char* ptr, std::size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
    int socket() const override { return sock_; }

private:
    // Within the grace time a read waits until its end; past it the request holds a place for
    // slow senders, or none is free and it is read no further (0).
    int ReadWaitMs() const {
        const auto now = std::chrono::steady_clock::now();
        if (!slow_ && now >= graceEnd_) {
            if (gSlowRequests.fetch_add(1) >= kMaxSlowRequests) {
                --gSlowRequests;
                return 0;
            }
            slow_ = true;
        }
        const auto until = slow_ ? deadline_ : std::min(deadline_, graceEnd_);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        if (left <= 0) return slow_ ? 0 : 1;
        return static_cast<int>(std::min<long long>(left, kReadTimeoutSeconds * 1000LL));
    }
    bool Wait(short events, int ms) const {
        if (ms <= 0) return false;
        pollfd p{sock_, events, 0};
        int n;
        do n = ::poll(&p, 1, ms);
        while (n < 0 && errno == EINTR);
        return n > 0;
    }
    template <class Get>
    void Address(Get get, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof(addr);
        ip.clear();
        port = 0;
        if (get(sock_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
        char host[INET6_ADDRSTRLEN] = {};
        if (addr.ss_family == AF_INET) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
            ::inet_ntop(AF_INET, &a->sin_addr, host, sizeof(host));
            port = ntohs(a->sin_port);
        } else if (addr.ss_family == AF_INET6) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
            ::inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof(host));
            port = ntohs(a->sin6_port);
        }
        ip = host;
    }

    int sock_;
    std::chrono::steady_clock::time_point deadline_, graceEnd_;
    mutable bool slow_ = false;
    std::optional<BodyWatch> body_;
    int refusal_ = 0;
};

namespace {
// The stream of the request this worker answers.
thread_local BoundedStream* tStream = nullptr;
}  // namespace

namespace {

// The address of a connection's peer ("" when it cannot be read).
std::string PeerAddress(int sock) {
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    char host[INET6_ADDRSTRLEN] = {};
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
    if (addr.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&addr)->sin_addr, host, sizeof(host));
    else if (addr.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&addr)->sin6_addr, host, sizeof(host));
    return host;
}

void CloseConnection(int sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

}  // namespace

// The connections that have sent nothing yet wait here, off the workers: one thread watches them
// all, hands each to `ready` (a worker) once its first bytes come, and closes one that sends
// nothing for `kIdleCloseMs`. It holds at most `kMaxIdleConnections`, and at most
// `kMaxConnectionsPerPeer` of one peer; a new connection past a bound is taken in place of the
// oldest of its own peer, or of the peer holding the most, so that idle peers never keep another
// peer's new connection out.
class IdleConnections {
public:
    explicit IdleConnections(std::function<void(int)> ready) : ready_(std::move(ready)) {
        if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make the idle connections' pipe");
        thread_ = std::thread([this] { Run(); });
    }
    ~IdleConnections() {
        Stop();
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    // Takes a connection just accepted.
    void Add(int sock) {
        {
            std::lock_guard<std::mutex> lock(m_);
            arrived_.push_back({sock, PeerAddress(sock), std::chrono::steady_clock::now()});
        }
        Wake();
    }
    // Closes every connection still waiting; none is handed on after it.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(m_);
            if (stop_) return;
            stop_ = true;
        }
        Wake();
        thread_.join();
    }

private:
    struct Held {
        int sock;
        std::string peer;
        std::chrono::steady_clock::time_point since;
    };

    void Wake() {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);  // a full pipe wakes all the same
    }

    // Closes the longest held connection of `peer`.
    void CloseOldestOf(const std::string& peer) {
        const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.peer == peer; });
        if (it == held_.end()) return;
        CloseConnection(it->sock);
        Forget(it->peer);
        held_.erase(it);
    }
    void Forget(const std::string& peer) {
        const auto it = perPeer_.find(peer);
        if (it != perPeer_.end() && --it->second == 0) perPeer_.erase(it);
    }
    void Take(Held h) {
        if (perPeer_[h.peer] >= kMaxConnectionsPerPeer) {
            CloseOldestOf(h.peer);
        } else if (held_.size() >= kMaxIdleConnections) {
            const auto most = std::max_element(perPeer_.begin(), perPeer_.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            CloseOldestOf(most->first);
        }
        ++perPeer_[h.peer];
        held_.push_back(std::move(h));
    }

    void Run() {
        std::vector<pollfd> fds;
        for (;;) {
            std::vector<Held> arrived;
            {
                std::lock_guard<std::mutex> lock(m_);
                if (stop_) break;
                arrived.swap(arrived_);
            }
            for (Held& h : arrived) Take(std::move(h));
            const auto now = std::chrono::steady_clock::now();
            const auto idle = std::chrono::milliseconds(kIdleCloseMs);
            std::erase_if(held_, [&](const Held& h) {
                if (now - h.since < idle) return false;
                CloseConnection(h.sock);
                Forget(h.peer);
                return true;
            });
            fds.assign(1, pollfd{wake_[0], POLLIN, 0});
            for (const Held& h : held_) fds.push_back(pollfd{h.sock, POLLIN, 0});
            int wait = -1;
            if (!held_.empty()) {
                // The first held is the oldest: the next to be closed.
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(held_.front().since + idle - now);
                wait = static_cast<int>(std::max<long long>(1, left.count() + 1));
            }
            if (::poll(fds.data(), fds.size(), wait) < 0) continue;  // interrupted: looked at again
            if (fds[0].revents != 0) {
                char drain[256];
                while (::read(wake_[0], drain, sizeof(drain)) > 0) {
                }
            }
            std::size_t at = 1;
            std::erase_if(held_, [&](const Held& h) {
                if (fds[at++].revents == 0) return false;
                Forget(h.peer);
                ready_(h.sock);
                return true;
            });
        }
        for (const Held& h : held_) CloseConnection(h.sock);
        held_.clear();
        perPeer_.clear();
        std::lock_guard<std::mutex> lock(m_);
        for (const Held& h : arrived_) CloseConnection(h.sock);
        arrived_.clear();
    }

    std::function<void(int)> ready_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    std::mutex m_;
    std::vector<Held> arrived_;  // under m_
    bool stop_ = false;          // under m_
    // The waiting thread's own: the held connections in arrival order, their count per peer.
    std::vector<Held> held_;
    std::map<std::string, int> perPeer_;
};

class BoundedHttpServer final : public httplib::Server {
public:
    BoundedHttpServer() {
        // A connection accepted goes to the idle connections first, on the accepting thread (the
        // queue runs the library's task there); the workers take it from them.
        new_task_queue = [this] { return new ConnectionQueue(*this); };
    }

private:
    class ConnectionQueue final : public httplib::TaskQueue {
    public:
        explicit ConnectionQueue(BoundedHttpServer& server)
            : server_(server), idle_([this](int sock) { workers_.enqueue([this, sock] { server_.Serve(sock); }); }) {
            server_.idle_ = &idle_;
        }
        void enqueue(std::function<void()> fn) override { fn(); }
        void shutdown() override {
            server_.idle_ = nullptr;
            idle_.Stop();
            workers_.shutdown();
        }

    private:
        BoundedHttpServer& server_;
        httplib::ThreadPool workers_{kWorkerThreads};
        IdleConnections idle_;
    };

    bool process_and_close_socket(int sock) override {
        if (idle_ == nullptr) return Serve(sock);
        idle_->Add(sock);
        return true;
    }

    // Answers the request of a connection that has sent its first bytes, and closes it.
    bool Serve(int sock) {
        const auto readDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRequestReadSeconds);
        BoundedStream stream(sock, readDeadline);
        std::string peer;
        int port = 0;
        stream.get_remote_ip_and_port(peer, port);
        bool admitted = false;
        {
            std::lock_guard<std::mutex> lock(peersM_);
            int& held = peers_[peer];
            admitted = held < kMaxConnectionsPerPeer;
            if (admitted) ++held;
            else if (held == 0) peers_.erase(peer);
        }
        bool ok = false;
        if (admitted) {
            bool closed = false;
            tPeer = &peer;
            tPeerHeld = true;
            tStream = &stream;
            ok = process_request(stream, true, closed, nullptr);
            tStream = nullptr;
            const bool large = tBodyShare > 0;
            GiveBackBodyShare();
            GiveBackPackageDownloadPlace();
            if (large) ReleaseParseMemory();
            if (tPeerHeld) LetGoOfPeer(peer);
            tPeer = nullptr;
            tPeerHeld = false;
        } else {
            std::fprintf(stderr, "zr_fakeserver: %s holds %d connections: the next one is closed\n", peer.c_str(),
                         kMaxConnectionsPerPeer);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    void LetGoOfPeer(const std::string& peer) {
        std::lock_guard<std::mutex> lock(peersM_);
        if (--peers_[peer] == 0) peers_.erase(peer);
    }

    std::mutex peersM_;
    std::map<std::string, int> peers_;
    // The idle connections of the listening server (the accepting thread's own).
    IdleConnections* idle_ = nullptr;
    // The peer of the connection this worker answers, and whether it still counts among the
    // peer's connections.
    static thread_local const std::string* tPeer;
    static thread_local bool tPeerHeld;

public:
    // The package download this worker answers takes a download place and no longer counts
    // among its peer's connections (the calls a peer makes are not held up by its downloads);
    // false when no place is free.
    bool TakePackageDownload() {
        if (!TakePackageDownloadPlace()) return false;
        if (tPeer && tPeerHeld) {
            LetGoOfPeer(*tPeer);
            tPeerHeld = false;
        }
        return true;
    }
};

thread_local const std::string* BoundedHttpServer::tPeer = nullptr;
thread_local bool BoundedHttpServer::tPeerHeld = false;

struct FakeGameServer::Impl : Server {
    BoundedHttpServer http;
    std::thread thread;
    int port = 0;
    std::unique_ptr<PackageDownloads> downloads;  // the packages served for download, if any
};

FakeGameServer::FakeGameServer(Options options) : impl_(std::make_unique<Impl>()) {
    auto& I = *impl_;
    I.options = std::move(options);
    I.linkKey = I.options.signInKey.empty() ? RandomKey("") + RandomKey("") : I.options.signInKey;
    if (!I.options.downloadPackagesDir.empty()) {
        const auto& b = I.options.downloadBuild;
        I.downloads = std::make_unique<PackageDownloads>(
            I.options.downloadPackagesDir, PackageDownloads::Build{b.platform, b.verMJ, b.verMN1, b.verMN2, b.buildNo});
    }
    auto files = PackGameData(I.options, I.downloads.get());
    I.dataCli = std::move(files.dataCli);
    I.dataTxt = std::move(files.dataTxt);
    I.gdHash = Md5(I.dataCli);
    I.loginTemplate = json::parse(ReadText(I.options.repliesDir / "player_login.json"));
    if (!I.options.loginPatch.empty()) {
        const json patch = json::parse(ReadText(I.options.loginPatch));
        if (!patch.is_object()) throw std::runtime_error("The login patch " + I.options.loginPatch.string() + " is not a JSON object");
        I.loginTemplate.merge_patch(patch);
    }
    if (std::filesystem::exists(I.options.repliesDir / "player_social.json"))
        I.socialTemplate = json::parse(ReadText(I.options.repliesDir / "player_social.json"));

    const auto battleFixture =
        I.options.battleFixture.empty() ? I.options.repliesDir / "field_battle.json" : I.options.battleFixture;
    if (!I.options.battleFixture.empty() || std::filesystem::exists(battleFixture))
        I.battles = BattleFixture::Read(battleFixture);
    I.seeds.seed(static_cast<std::uint32_t>(I.battles.seed));
    for (auto* area : {&RegisterAccountCommands, &RegisterFieldCommands, &RegisterUnitCommands, &RegisterGearCommands,
                       &RegisterInventoryCommands, &RegisterShopCommands, &RegisterVillageCommands,
                       &RegisterMissionCommands, &RegisterSocialCommands, &RegisterTestCommands, &RegisterTutorialCommands, &RegisterProfileCommands,
                       &RegisterDungeonCommands, &RegisterAbyssCommands, &RegisterArenaCommands,
                       &RegisterIncidentCommands,
                       &RegisterAssaultClashCommands})
        area(I.commands);
    if (!I.options.stateFile.empty()) I.LoadState();

    I.http.set_keep_alive_max_count(1);
    I.http.set_payload_max_length(kMaxRequestBytes);
    I.http.set_read_timeout(kReadTimeoutSeconds, 0);
    I.http.set_write_timeout(kReadTimeoutSeconds, 0);
    // A path longer than any command is refused before the routes' patterns are matched (the
    // matching takes a worker's stack in proportion to the path).
    // A large body is read only within the budget of the bodies being read and parsed at once.
    I.http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.path.size() > kMaxPathBytes) {
            res.status = 414;
            return httplib::Server::HandlerResponse::Handled;
        }
        // The client sends no encoded body, and the library would inflate one past every bound.
        if (const std::string encoding = req.get_header_value("Content-Encoding");
            !encoding.empty() && strcasecmp(encoding.c_str(), "identity") != 0) {
            res.status = 415;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!TakeBodyShare(req)) {
            res.status = 503;
            res.set_header("Retry-After", "1");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (tStream != nullptr) tStream->WatchBody(FramingOf(req));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // A body the watch ended is answered with its refusal (the library answers a read that broke
    // off 400).
    I.http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (tStream != nullptr && tStream->BodyRefusal() != 0) res.status = tStream->BodyRefusal();
        return httplib::Server::HandlerResponse::Unhandled;
    }));
    I.http.Post(R"(/api/(.+))", [&I](const httplib::Request& req, httplib::Response& res) {
        const std::string cmd = req.matches[1];
        std::unique_lock<std::mutex> lock(I.m);
        Record(I.paths, "/api/" + cmd);
        if (Unanswered(I, lock, cmd, res)) return;
        if (!I.gzipBomb.empty()) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(I.gzipBomb, "application/octet-stream");  // not encoded again by the server
            return;
        }
        const json reply = ApiReply(I, cmd, req.body, req.remote_addr);
        if (!I.loseReplyOf.empty() && cmd == I.loseReplyOf) {
            I.loseReplyOf.clear();
            res.set_content_provider(64, "application/json",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(reply.dump(), "application/json");
    });
    I.http.Post(R"(/log/(.+))", [&I](const httplib::Request& req, httplib::Response& res) {
        const std::string cmd = req.matches[1];
        std::unique_lock<std::mutex> lock(I.m);
        Record(I.paths, "/log/" + cmd);
        if (Unanswered(I, lock, cmd, res)) return;
        res.set_content(LogReply(I, cmd, req.body).dump(), "application/json");
    });
    I.http.Get("/jvapi/location.txt", [&I](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(I.m);
        I.paths.push_back("/jvapi/location.txt");
        if (Unanswered(I, lock, "", res)) return;
        if (!I.options.country.empty()) res.set_header("CloudFront-Viewer-Country", I.options.country);
        res.set_content("ok", "text/plain");
    });
    // A small picture for the web image cache: the mail's banners come from addresses like it.
    I.http.Get("/images/banner.png", [&I](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(I.m);
        I.paths.push_back("/images/banner.png");
        if (Unanswered(I, lock, "", res)) return;
        static const std::string kPng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xdf\xc0\x00\x00\x04\x01\x01\x80\xc5\x2a\x18\x5d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 69);
        res.set_content(kPng, "image/png");
    });
    I.http.Get(R"(/data/([0-9a-f]+)/(?:([a-z]+)/)?(data\.cli|data\.txt))",
               [&I](const httplib::Request& req, httplib::Response& res) {
                   std::unique_lock<std::mutex> lock(I.m);
                   I.paths.push_back(req.path);
                   if (Unanswered(I, lock, "", res)) return;
                   if (req.matches[1] != I.gdHash) {
                       res.status = 404;
                       return;
                   }
                   const auto& bytes = req.matches[3] == "data.cli" ? I.dataCli : I.dataTxt;
                   res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
               });

    // The content server of the asset download: a package by its build (the download's address)
    // or without it (the address a package load fetches from), name and version.
    I.http.Get(R"(/ab/(?:([A-Za-z0-9_]+)/)?([A-Za-z0-9_]+)\.([0-9a-f]{32}))", [&I](const httplib::Request& req,
                                                                                   httplib::Response& res) {
        std::shared_ptr<const std::string> bytes;
        {
            std::unique_lock<std::mutex> lock(I.m);
            Record(I.paths, req.path);
            if (Unanswered(I, lock, "", res)) return;
            bytes = I.downloads ? I.downloads->Package(req.matches[1], req.matches[2], req.matches[3]) : nullptr;
        }
        if (!bytes) {
            res.status = 404;
            return;
        }
        // Mends downloads that hold a copy each and the workers with them: a bounded
        // number at once, sent from the server's one copy.
        if (!I.http.TakePackageDownload()) {
            res.status = 503;
            res.set_header("Retry-After", "1");
            return;
        }
        res.set_content_provider(bytes->size(), "application/octet-stream",
                                 [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     if (std::chrono::steady_clock::now() >= tWriteDeadline) return false;
                                     return sink.write(bytes->data() + offset, std::min(length, kPackageSliceBytes));
                                 });
    });

    // The listening socket (with the library's own options): its queue of
    // connections not yet accepted is made as long as the system allows once it listens, so that
    // a burst of connections is not held back by the short queue the library listens with.
    int listenSocket = -1;
    I.http.set_socket_options([&listenSocket](int sock) {
        httplib::default_socket_options(sock);
        listenSocket = sock;
    });
    if (I.options.port > 0) {
        if (!I.http.bind_to_port("127.0.0.1", I.options.port))
            throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(I.options.port));
        I.port = I.options.port;
    } else {
        I.port = I.http.bind_to_any_port("127.0.0.1");
        if (I.port <= 0) throw std::runtime_error("cannot bind a loopback port");
    }
    if (listenSocket >= 0) ::listen(listenSocket, SOMAXCONN);
    I.thread = std::thread([&I] { I.http.listen_after_bind(); });
    while (!I.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeGameServer::~FakeGameServer() { Stop(); }

void FakeGameServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int FakeGameServer::Port() const { return impl_->port; }

std::string FakeGameServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

std::string FakeGameServer::ClientConfigJson() const {
    const json config = {
        {"systemSettings", {{"useAssetBundle", impl_->downloads != nullptr}, {"useGameDataFromServer", true}}},
        {"assetBundle", {{"forceBuiltIn", impl_->downloads == nullptr}, {"baseUrl", Url("/ab/{0}")}}},
        {"chat", {{"enabled", impl_->options.chatPort > 0}}},
        {"gameSvrs",
         {{{"serverMode", "local"},
           {"logUrl", Url("/log/{0}")},
           {"baseUrl", Url("/api/{0}")},
           {"gdCliUrl", Url("/data/{0}/data.cli")},
           {"gdTxtUrl", Url("/data/{0}/{1}/data.txt")},
           {"signInKey", impl_->linkKey}}}},
        {"defaultServerMode", "local"}};
    return config.dump(2);
}

void FakeGameServer::WriteClientResources(const std::filesystem::path& resources) const {
    std::filesystem::create_directories(resources / "config");
    std::ofstream(resources / "config" / "default.json") << ClientConfigJson() << "\n";
    std::ofstream(resources / "buildinfo.json")
        << R"({ "buildType": "devtest", "android": { "buildNo": 1 }, "thirdParty": { "adjust": { "envSandbox": true } } })"
        << "\n";
    // The built-in texts and asset packages packed with the client.
    const auto copyFolder = [&resources](const std::filesystem::path& from, const char* to) {
        if (from.empty() || !std::filesystem::is_directory(from)) return;
        std::filesystem::create_directories(resources / to);
        std::filesystem::copy(from, resources / to,
                              std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    };
    copyFolder(impl_->options.repliesDir / "BuiltInTexts", "BuiltInTexts");
    copyFolder(impl_->options.packagesDir, "BuiltInAB");
}

void FakeGameServer::SetMaintenance(bool on) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->maintenance = on;
}

void FakeGameServer::AnswerWithAlert(const std::string& command, AlertLevel level, std::string code, int times) {
    if (code.empty() || code == "OK" || times < 1)
        throw std::invalid_argument("an alert needs a code other than OK and a count");
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->alertNext[command] = {level, std::move(code), times};
}

void FakeGameServer::ReplaceGameData(std::vector<std::uint8_t> dataCli, std::vector<std::uint8_t> dataTxt) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->dataCli = std::move(dataCli);
    impl_->dataTxt = std::move(dataTxt);
    impl_->gdHash = Md5(impl_->dataCli);
}

void FakeGameServer::ForgetAccounts() {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->accounts.clear();
}

void FakeGameServer::ServeGzipBombReplies(std::size_t inflatedBytes) {
    std::string body;
    if (inflatedBytes > 0) {
        // Zeros deflated in slices, with a gzip wrapper (window bits 31).
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
        const std::string zeros(1 << 20, '\0');
        std::string out(1 << 16, '\0');
        std::size_t left = inflatedBytes;
        int flush = Z_NO_FLUSH;
        do {
            const std::size_t n = std::min(left, zeros.size());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            z.avail_in = static_cast<uInt>(n);
            left -= n;
            flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                body.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
    }
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->gzipBomb = std::move(body);
}

std::string FakeGameServer::GameDataHash() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return impl_->gdHash;
}

std::string FakeGameServer::AnswerPost(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(impl_->m);
    if (path.rfind("/api/", 0) == 0) return ApiReply(*impl_, path.substr(5), body, "").dump();
    if (path.rfind("/log/", 0) == 0) return LogReply(*impl_, path.substr(5), body).dump();
    return {};
}

std::vector<std::string> FakeGameServer::Paths() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return impl_->paths;
}

std::vector<std::string> FakeGameServer::UnknownCommands() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return impl_->unknownCommands;
}

std::vector<std::string> FakeGameServer::GameLogNames() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return impl_->gameLogNames;
}

void FakeGameServer::RefuseNextFinish(std::string fec) {
    if (fec.empty() || fec == "OK") throw std::invalid_argument("a refused finish needs a result code other than OK");
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->refuseFinish = std::move(fec);
}

void FakeGameServer::ServeWildNextZone(std::int64_t zone, bool accountMovesOn) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->wildNextZone = zone;
    impl_->wildZoneMovesOn = accountMovesOn;
}

void FakeGameServer::StopAnswering(Silence how, std::string fromCommand) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->silence = how;
    impl_->silent = fromCommand.empty();
    impl_->silenceFrom = std::move(fromCommand);
}

void FakeGameServer::LoseNextReply(std::string command) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->loseReplyOf = std::move(command);
}

void FakeGameServer::AnswerResendsAnew() {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->replayResends = false;
}

void FakeGameServer::ResumeAnswering() {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        impl_->silent = false;
        impl_->silenceFrom.clear();
    }
    impl_->released.notify_all();
}

// The idle reward popup's test switch.
void FakeGameServer::RefuseNextCall(const std::string& command, std::string fec) {
    if (fec.empty() || fec == "OK") throw std::invalid_argument("a refused call needs a result code other than OK");
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->refuseNext[command] = std::move(fec);
}

int FakeGameServer::PlayerZone(const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    const auto* p = impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid);
    return p == nullptr ? -1 : p->Zone();
}

// ---- The party screens' state, for tests ----
int FakeGameServer::PlayerSpeedMode(const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    const auto* p = impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid);
    return p == nullptr ? 0 : p->speedMode;
}

std::vector<std::string> FakeGameServer::PlayerParty(const std::string& partyID, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    const auto* p = impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid);
    if (p == nullptr) return {};
    const auto party = p->savedParties.find(partyID);
    return party == p->savedParties.end() ? std::vector<std::string>{} : party->second;
}

int FakeGameServer::PlayerUnitLevel(const std::string& unitGuid, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    const json* unit = p != nullptr ? fake::FindUnit(*p, unitGuid) : nullptr;
    return unit != nullptr ? unit->value("growth", json::object()).value("level", -1) : -1;
}

std::string FakeGameServer::PlayerUnitType(const std::string& unitGuid, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    const json* unit = p != nullptr ? fake::FindUnit(*p, unitGuid) : nullptr;
    return unit != nullptr ? unit->value("meta", json::object()).value("typeID", std::string()) : std::string();
}

long long FakeGameServer::PlayerItemCount(const std::string& itemID, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    if (p == nullptr) return -1;
    for (const json& i : p->account["inven"].value("items", json::array()))
        if (i.is_object() && i.value("itemID", std::string()) == itemID) return i.value("now", 0LL);
    return -1;
}

long long FakeGameServer::PlayerCurrency(const std::string& type, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    if (p == nullptr) return -1;
    const json& crns = p->Crns();
    return crns.contains(type) && crns[type].is_object() ? crns[type].value("now", 0LL) : -1;
}

std::string FakeGameServer::PlayerState(const std::string& pointer, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    const fake::Player* p = impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid);
    if (p == nullptr) return {};
    const json whole = {{"account", p->account}, {"social", p->social}};
    try {
        const json::json_pointer at(pointer);
        return whole.contains(at) ? whole.at(at).dump() : std::string();
    } catch (const json::exception&) {
        return {};
    }
}

int FakeGameServer::PlayerColdRelicCount(const std::string& crID, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    if (p == nullptr) return -1;
    for (const json& r : p->account["depot"].value("coldRelics", json::array()))
        if (r.is_object() && r.value("crID", std::string()) == crID) return r.value("cnt", 0);
    return -1;
}

int FakeGameServer::PlayerUnitUpperPassiveLevel(const std::string& unitGuid, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    const json* unit = p != nullptr ? fake::FindUnit(*p, unitGuid) : nullptr;
    return unit != nullptr ? unit->value("growth", json::object()).value("upperPsvLv", -1) : -1;
}

std::string FakeGameServer::PlayerUnitGear(const std::string& unitGuid, const std::string& part, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    const json* unit = p != nullptr ? fake::FindUnit(*p, unitGuid) : nullptr;
    const json gears = unit != nullptr ? unit->value("gears", json::object()) : json::object();
    return gears.is_object() ? gears.value(part, std::string()) : std::string();
}

bool FakeGameServer::PlayerHasGear(const std::string& gearGuid, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    return p != nullptr && fake::FindGear(*p, gearGuid) != nullptr;
}

std::string FakeGameServer::PlayerGearEnchant(const std::string& gearGuid, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    auto* p = const_cast<fake::Player*>(impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid));
    const json* gear = p != nullptr ? fake::FindGear(*p, gearGuid) : nullptr;
    return gear != nullptr ? gear->value("mcItemID", std::string()) : std::string();
}

}  // namespace zrtools
