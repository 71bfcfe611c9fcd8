/*
 * Runs an HTTP server on the loopback address that answers a game client from memory. The
 * constructor packs the game data, reads the login template and the battle fixture, registers the
 * routes and then starts the listening thread. A call to /api/ takes the one mutex, is recorded,
 * may be held silent or answered as a resend, and otherwise goes to Handle, which picks the answer
 * by command name. Session calls need the key that a login handed out, and a battle must be
 * started before it can be finished. The test switches set fields under the same mutex, and later
 * calls read them there.
 */
#include "FakeGameServer.h"

#include "game/base/gamedata/FixturePack.h"
#include "game/base/encoding/Utils.h"

#include <httplib.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace zrtools {

using json = nlohmann::json;

namespace {

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened throws, so a
    // missing fixture stops the constructor instead of being served as empty text.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The digest serves twice: as the version segment of the data addresses, and as the value that
// "meta/queryStatusV2" compares with the client's own.
std::string Md5(const std::vector<std::uint8_t>& bytes) {
    return Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(bytes));
}

}  // namespace

// The main-dungeon battles of the battle fixture: per zone a spawn plan, a room id and what a
// win gives; the seed of every start, fixed or drawn per call from a stream seeded with it.
struct BattleFixture {
    struct Zone {
        std::string roomID;
        json btlSpawn;
        std::vector<json> winRewards;  // valuables, currencies only ("CRN")
        // Reported in the reply of a win. No balance of hero experience is kept per player.
        int heroExpAdded = 0;
    };
    // When set, a new player starts here whatever zone the login template names.
    std::optional<int> startZone;
    std::int32_t seed = 0;
    bool seedPerCall = false;
    std::map<int, Zone> zones;

    // Throws on a missing "zones", on a zone without waves and on a reward that is no currency, so
    // faults in the fixture show at construction and not in the middle of a battle. The start zone
    // and the seed fields may be left out.
    static BattleFixture Read(const std::filesystem::path& path) {
        BattleFixture f;
        const json j = json::parse(ReadText(path));
        if (j.contains("startZone")) f.startZone = j.at("startZone").get<int>();
        f.seed = j.value("seed", 0);
        f.seedPerCall = j.value("seedPerCall", false);
        for (const json& z : j.at("zones")) {
            Zone zone;
            zone.roomID = z.at("roomID").get<std::string>();
            zone.btlSpawn = z.at("btlSpawn");
            // contains() comes first because operator[] on a missing key would add a null entry to
            // the plan. It also yields false for a plan that is no object, which is thereby
            // refused too.
            if (!zone.btlSpawn.contains("waveSpawns") || !zone.btlSpawn["waveSpawns"].is_array() ||
                zone.btlSpawn["waveSpawns"].empty())
                throw std::runtime_error(path.string() + ": zone " + z.at("zone").dump() + " has no waves");
            for (const json& v : z.value("winRewards", json::array())) {
                // FinishBattle reads the "CRN" part of a reward without testing it, so the rule
                // has to be kept here.
                if (v.value("category", std::string()) != "CRN" || !v.contains("CRN"))
                    throw std::runtime_error(path.string() + ": a win reward that is not a currency: " + v.dump());
                zone.winRewards.push_back(v);
            }
            zone.heroExpAdded = z.value("heroExpAdded", 0);
            // A zone number given twice keeps its last entry, since the assignment replaces the
            // earlier one.
            f.zones[z.at("zone").get<int>()] = std::move(zone);
        }
        return f;
    }
};

// The route handlers and the listening thread hold a reference to this object, so it must stay at
// one address and outlive the thread. That is why it sits behind a pointer and why Stop joins the
// thread before it goes.
struct FakeGameServer::Impl {
    struct Player {
        std::string guid, accKey, serverID, gaUID;
        // The zone to fight next. StartBattle accepts this number alone, and a win moves it up by
        // one.
        int zone = 0;
        json crns;                      // the vault's currencies: {"gold": {now, added, spent}, ...}
        std::optional<int> startedZone;  // the zone of the battle started and not yet finished
        json idleStack;                  // the idle stack: {lastStackTime, stackSeconds, stackCount, heroExp, valus}
        // The sequenced call answered last in this session: its number and its reply. The same
        // number again is that call sent again (its reply was lost on the way): it gets the same
        // reply, and the call is not applied twice.
        int lastSeqNo = 0;
        json lastSeqReply;
    };
    struct Account {
        std::string guid, passKey, lastServerID, countryCode;
        std::vector<Player> players;
    };

    Options options;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    // The login reply before a player's own values are put in. All players share it, so code that
    // fills in such values must work on a copy. The units in it are also the units that every
    // player owns here.
    json loginTemplate;
    // Guards what the handlers and the test switches share. A handler keeps it for the whole call,
    // so calls are worked off one at a time. The port and the options are set before the thread
    // starts and are read without it.
    mutable std::mutex m;
    std::vector<std::uint8_t> dataCli, dataTxt;
    std::string gdHash;
    bool maintenance = false;
    std::string gzipBomb;  // the encoded body of every reply while not empty
    std::map<std::string, Account> accounts;
    // A login adds a key and takes none away, so the keys of a player's earlier sessions go on
    // working.
    std::map<std::string, std::string> sessions;  // session key -> player guid
    std::map<std::string, std::string> connections;  // sign-in connection id -> account guid

    // The connection id of a loopback sign-in token of that type ("loopback-GG-<subject>"); none
    // for any other token (tokens of real providers are not accepted here).
    static std::optional<std::string> ConnID(const std::string& connType, const std::string& token) {
        if (connType != "GG" && connType != "AP" && connType != "FB") return std::nullopt;
        const std::string prefix = "loopback-" + connType + "-";
        if (token.size() <= prefix.size() || token.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        // Type "GG" with token "loopback-GG-ann" gives "GG:ann", while "loopback-GG-" has no
        // subject and gives none. Keeping the type in the id parades the same subject under two
        // types as two sign-ins, and lets "account/connect" find an account's links by their first
        // letters.
        return connType + ":" + token.substr(prefix.size());
    }
    std::string lastLogin;                        // guid of the player who logged in last
    // A call is noted before it can be held, dropped or refused, so the list also shows calls that
    // got no answer.
    std::vector<std::string> paths;
    std::vector<std::string> gameLogNames;  // the game-log records received, in order
    // One counter feeds accounts, players, session keys and certificate keys. A first run may give
    // "acc-1", then "pl-2" and then "ses-3", so the numbers within one kind can have gaps, but no
    // id comes twice.
    int nextId = 1;
    // Title scene: the age certificate keys sent by e-mail (key -> certified by the parent).
    std::map<std::string, bool> gdprAuthKeys;
    BattleFixture battles;
    std::mt19937 seeds;
    std::string refuseFinish;  // the fec of the next finish when not empty
    // Silence: once `silent`, no call is answered; `silenceFrom` arms it at that command's call.
    FakeGameServer::Silence silence = FakeGameServer::Silence::Hang;
    bool silent = false;
    std::string silenceFrom;
    // LoseNextReply: the next call of this command is applied, and its reply breaks off.
    std::string loseReplyOf;
    bool replayResends = true;  // AnswerResendsAnew turns it off
    // Set once by Stop and not taken back. It wakes the calls held by Unanswered, which then break
    // off instead of being answered.
    bool stopping = false;
    std::condition_variable released;

    // The account as the client stores it. It holds the passKey and each player's accKey because
    // later calls have to send them back: Find checks the first, "player/login" the second.
    json AccountJson(const Account& a) const {
        json players = json::array();
        for (const auto& p : a.players)
            players.push_back({{"guid", p.guid}, {"accKey", p.accKey}, {"serverID", p.serverID}, {"gaUID", p.gaUID}});
        return {{"guid", a.guid},     {"passKey", a.passKey}, {"lastServerID", a.lastServerID},
                {"countryCode", a.countryCode}, {"accountID", a.guid}, {"state", {{"stateCode", "OK"}}},
                {"agrees", {{"service", true}, {"policy", true}, {"push", false}, {"pushnight", false}}},
                {"players", players}};
    }

    static double Now() {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    // The envelope of a reply; the function's own fields go under "funcRes" beside its code.
    json Reply(const std::string& fec) const {
        // A refusal by a function still has "OK" in the two outer codes and shows in "fec" alone.
        // A failed session is told in "aec", and an unknown command, a bad body or maintenance in
        // "cec". Those replies have no "funcRes" and so get no next sequence number.
        return {{"cec", "OK"}, {"aec", "OK"}, {"funcRes", {{"fec", fec}}}, {"time", Now()}};
    }

    // An unknown guid and a wrong key both give null, so the caller refuses the two cases with the
    // same code.
    Account* Find(const json& prm, const char* keyField) {
        const auto guid = prm.value("guid", std::string());
        auto it = accounts.find(guid);
        if (it == accounts.end() || it->second.passKey != prm.value(keyField, std::string())) return nullptr;
        return &it->second;
    }

    // The pointer leads into the player vector of an account, so it lasts just as long as that
    // vector and the account map keep their elements in place. Use it under the mutex.
    Player* FindPlayer(const std::string& guid) {
        for (auto& [id, a] : accounts)
            for (auto& p : a.players)
                if (p.guid == guid) return &p;
        return nullptr;
    }
    // Casting the const away is sound because the other overload changes nothing.
    const Player* FindPlayer(const std::string& guid) const { return const_cast<Impl*>(this)->FindPlayer(guid); }

    // The player of a session call: its guid and session key must match a login.
    Player* SessionPlayer(const json& ses) {
        // A request without "prmSes" arrives here as null, and value() throws on anything but an
        // object. A key whose player has since been dropped by ForgetAccounts also ends in null,
        // at the last lookup.
        if (!ses.is_object()) return nullptr;
        auto it = sessions.find(ses.value("sesKey", std::string()));
        if (it == sessions.end() || it->second != ses.value("guid", std::string())) return nullptr;
        return FindPlayer(it->second);
    }

    static std::optional<int> IntField(const json& prm, const char* key) {
        auto it = prm.find(key);
        // The type must be an integer: 3 passes, while 3.0 and "3" give none, which the callers
        // treat like a missing field.
        if (it == prm.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int>();
    }

    // ---- the idle reward popup: "field/updateIdleStack" and "field/takeIdleStack" ----
    // The stack grows with the time since its last stack time; an update brings the stacked
    // seconds up to now, a take pays the stacked currencies and hero experience and empties the
    // stack. A take with nothing stacked is refused with kFecIdleStackEmpty; RefuseNextCall
    // refuses the next call of a command with a code of the test's choosing.
    std::map<std::string, std::string> refuseNext;  // command -> fec of its next call

    json IdleStackUpdateJson(const Player& p, const json& added) const {
        return {{"lastStackTime", p.idleStack.value("lastStackTime", 0.0)},
                {"stackSeconds", p.idleStack.value("stackSeconds", 0.0)},
                {"stackCount", p.idleStack.value("stackCount", 0)},
                {"heroExp", p.idleStack.value("heroExp", 0)},
                {"valusAdded", added}};
    }

    json IdleStackCall(const std::string& cmd, Player& p) {
        // A refusal ordered by a test is used up here, before the stack is touched. The stacked
        // time is not lost by it, since lastStackTime stays as it was and the next update counts
        // the whole span.
        if (auto it = refuseNext.find(cmd); it != refuseNext.end()) {
            const std::string fec = it->second;
            refuseNext.erase(it);
            return Reply(fec);
        }
        const double now = Now();
        json& stack = p.idleStack;
        // With 120 seconds stacked and a last stack time 30 seconds ago this gives 150. A missing
        // time counts as now and adds nothing, and a time in the future adds nothing instead of
        // taking seconds away.
        const double seconds = stack.value("stackSeconds", 0.0) + std::max(0.0, now - stack.value("lastStackTime", now));
        json r = Reply("OK");
        r["funcRes"]["wiChanges"] = json::array();
        r["funcRes"]["preWICs"] = json::array();
        if (cmd == "field/updateIdleStack") {
            // The seconds and the time must move together. If the time stayed behind, the next
            // update would count the same span again.
            stack["stackSeconds"] = seconds;
            stack["lastStackTime"] = now;
            r["funcRes"]["idleStackUpdate"] = IdleStackUpdateJson(p, json::array());
            return r;
        }
        const json valus = stack.value("valus", json::array());
        const int heroExp = stack.value("heroExp", 0);
        // What counts is the stacked goods and not the seconds: a stack of 500 seconds without
        // valuables or hero experience is refused and left alone. An update adds seconds and no
        // goods, so once a stack is paid out the player's next take is refused.
        if (valus.empty() && heroExp <= 0) return Reply(kFecIdleStackEmpty);
        const json logData = {{"rsn", "idle_reward"}, {"add_rsn", ""}};
        json added = json::array();
        for (const json& valu : valus) {
            if (valu.value("category", std::string()) == "CRN") {
                const std::string type = valu["CRN"].value("type", std::string());
                const std::int64_t amount = valu["CRN"].value("amount", std::int64_t{0});
                json& held = p.crns[type];
                held["now"] = held.value("now", std::int64_t{0}) + amount;
                held["added"] = held.value("added", std::int64_t{0}) + amount;
                if (!held.contains("spent")) held["spent"] = 0;
                // The change carries the balance after the payment beside the amount paid. A
                // currency at 100 now and 400 added, paid 30, goes out as 130 and 430 with a delta
                // of 30.
                r["funcRes"]["wiChanges"].push_back(
                    {{"keys", {"currency", type}}, {"deltaCrn", {{"crn", held}, {"delta", amount}}}, {"logData", logData}, {"skipLog", false}});
            }
            // Every valuable is listed as given, but a balance is kept for currencies alone.
            added.push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
        }
        // Empties the stack so that it cannot be paid twice. The valuables and the hero experience
        // were copied above, because the reply below still needs them.
        stack = {{"lastStackTime", now}, {"stackSeconds", 0.0}, {"stackCount", 0}, {"heroExp", 0}, {"valus", json::array()}};
        r["funcRes"]["addValuResults"] = added;
        r["funcRes"]["idleLastStackTime"] = now;
        r["funcRes"]["dropValus"] = valus;
        r["funcRes"]["heroExpAdded"] = heroExp;
        return r;
    }
    // ---- end of the idle reward popup's calls ----

    json StartBattle(Player& p, const json& prm) {
        const auto zone = IntField(prm, "zoneToTry");
        // Zones already won and zones further on are both refused: a player at zone 4 can start 4
        // and nothing else. A current zone that the fixture does not describe gets a code of its
        // own.
        if (!zone || *zone != p.zone) return Reply(kFecInvalidZone);
        auto it = battles.zones.find(*zone);
        if (it == battles.zones.end()) return Reply(kFecNoBattle);
        // A start while another battle is open simply replaces it. The value is set after the zone
        // was found in the fixture, which FinishBattle relies on.
        p.startedZone = *zone;
        json r = Reply("OK");
        r["funcRes"]["wiChanges"] = json::array();
        r["funcRes"]["preWICs"] = json::array();
        r["funcRes"]["roomID"] = it->second.roomID;
        r["funcRes"]["btlSpawn"] = it->second.btlSpawn;
        // The mask drops the top bit, so a drawn seed is not negative: 0x80000005 becomes 5. With
        // a fixed seed nothing is drawn and the stream stays where it is.
        r["funcRes"]["seed"] = battles.seedPerCall ? static_cast<std::int32_t>(seeds() & 0x7fffffffu) : battles.seed;
        return r;
    }

    json FinishBattle(Player& p, const json& prm) {
        if (!p.startedZone) return Reply(kFecNotStarted);
        const auto zone = IntField(prm, "zoneToTry");
        if (!zone || *zone != *p.startedZone) return Reply(kFecInvalidZone);
        // This refusal comes after the two checks above, so it waits for a finish that fits the
        // open battle. It returns before the battle is closed, and the client can send the same
        // finish again.
        if (!refuseFinish.empty()) {
            const std::string fec = std::exchange(refuseFinish, std::string());
            return Reply(fec);
        }
        const bool win = prm.value("win", false);
        // A loss closes the battle too. The zone then stays the same and needs a new start before
        // the next finish.
        p.startedZone.reset();
        // at() finds the zone, because StartBattle stores a number only after looking it up and
        // the fixture does not change once the server runs.
        const BattleFixture::Zone& fixture = battles.zones.at(*zone);
        json wiChanges = json::array();
        json added = json::array();
        const json logData = {{"rsn", "field_clear"}, {"add_rsn", "zone" + std::to_string(*zone)}};
        if (win) {
            // A win at zone 4 makes 5 the player's zone, and both "nextZone" and the "high#zone"
            // change report 5. After a loss "nextZone" is still 4, with no changes and no hero
            // experience.
            p.zone = *zone + 1;
            for (const json& valu : fixture.winRewards) {
                const std::string type = valu["CRN"].value("type", std::string());
                const std::int64_t amount = valu["CRN"].value("amount", std::int64_t{0});
                json& held = p.crns[type];
                held["now"] = held.value("now", std::int64_t{0}) + amount;
                held["added"] = held.value("added", std::int64_t{0}) + amount;
                if (!held.contains("spent")) held["spent"] = 0;
                wiChanges.push_back({{"keys", {"currency", type}},
                                     {"deltaCrn", {{"crn", held}, {"delta", amount}}},
                                     {"logData", logData},
                                     {"skipLog", false}});
                added.push_back({{"valuObj", valu}, {"addedRes", json::object()}, {"logData", logData}});
            }
            wiChanges.push_back({{"keys", {"high", "high#zone"}}, {"valInt", p.zone}});
        }
        const json stack = loginTemplate["dropchest"].value("idleStack", json::object());
        json r = Reply("OK");
        r["funcRes"]["wiChanges"] = wiChanges;
        r["funcRes"]["preWICs"] = json::array();
        r["funcRes"]["addValuResults"] = added;
        r["funcRes"]["nextZone"] = p.zone;
        r["funcRes"]["victory"] = win;
        r["funcRes"]["heroExpAdded"] = win ? fixture.heroExpAdded : 0;
        r["funcRes"]["clearRewMailSent"] = false;
        r["funcRes"]["idleStackUpdate"] = {{"lastStackTime", stack.value("lastStackTime", 0.0)},
                                           {"stackSeconds", stack.value("stackSeconds", 0.0)},
                                           {"stackCount", stack.value("stackCount", 0)},
                                           {"heroExp", stack.value("heroExp", 0)},
                                           {"valusAdded", json::array()}};
        return r;
    }

    // Whether a call goes unanswered; the call of `cmd` arms a silence that waits for it. A held
    // call waits until answering resumes (and is then answered) or the server stops; a dropped
    // call, or a held one at the stop, gets a reply that breaks off after its headers.
    bool Unanswered(std::unique_lock<std::mutex>& lock, const std::string& cmd, httplib::Response& res) {
        // The flag is set before it is tested, so the call that arms the silence is itself the
        // first to go unanswered. The name is cleared because the silence then covers later calls
        // of other commands as well.
        if (!silent && !silenceFrom.empty() && cmd == silenceFrom) {
            silent = true;
            silenceFrom.clear();
        }
        if (!silent) return false;
        if (silence == FakeGameServer::Silence::Hang) {
            // Waiting gives the mutex back, so that other calls can come in and ResumeAnswering or
            // Stop can set the flags. The state may have changed on return, so a handler has to
            // call this before it looks up players.
            released.wait(lock, [this] { return !silent || stopping; });
            if (!stopping) return false;
        }
        // The headers announce 64 bytes and the provider gives up before writing one. The client
        // therefore sees a reply cut short, which it can tell from an empty reply.
        res.set_content_provider(64, "application/json",
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return true;
    }

    // ---- The party screens: the battle speed and the party members ----
    // Per player guid, in memory: what the party screens saved.
    struct PartyScreenState {
        int speedMode = 0;
        std::map<std::string, std::vector<std::string>> parties;  // party id -> member guids
    };
    // Kept apart from the accounts, so ForgetAccounts leaves it standing and a test can still ask
    // for what was saved.
    std::map<std::string, PartyScreenState> partyScreens;

    // The guids of the units a player owns (the login fixture's units).
    std::set<std::string> OwnedUnits() const {
        // Taken from the login template, so the set is the same for all players.
        std::set<std::string> out;
        for (const auto& u : loginTemplate.value("units", json::array()))
            if (u.contains("meta")) out.insert(u["meta"].value("guid", std::string()));
        return out;
    }

    // "hero/setBuffSpeedMode", "party/setUnits"; none for other commands ("unit/unsetNewAdded"
    // is answered with the unit calls below).
    std::optional<json> HandlePartyScreens(const std::string& cmd, const json& prm, const json& ses) {
        // No value tells Handle to go on to its own commands. A refusal is a value, so it ends the
        // search there.
        if (cmd != "hero/setBuffSpeedMode" && cmd != "party/setUnits") return std::nullopt;
        Player* p = SessionPlayer(ses);
        if (p == nullptr) return json{{"cec", "OK"}, {"aec", "APIERR_PLAYER_SESKEY"}};
        PartyScreenState& state = partyScreens[p->guid];
        if (cmd == "hero/setBuffSpeedMode") {
            // Fetched as raw JSON so that the type can be tested before it is converted. The modes
            // 0, 1 and 2 pass, while 3, 1.0 and "1" are refused.
            const json mode = prm.value("speedMode", json());
            if (!mode.is_number_integer() || mode.get<int>() < 0 || mode.get<int>() > 2) return Reply(kFecInvalidSpeedMode);
            state.speedMode = mode.get<int>();
            return Reply("OK");
        }
        const std::set<std::string> owned = OwnedUnits();
        const json guids = prm.value("unitGuids", json());
        if (!guids.is_array()) return Reply(kFecInvalidUnit);
        for (const auto& g : guids) {
            if (!g.is_string()) return Reply(kFecInvalidUnit);
            const std::string guid = g.get<std::string>();
            if (guid.empty() && cmd == "party/setUnits") continue;  // an empty place
            if (!owned.count(guid)) return Reply(kFecInvalidUnit);
        }
        // party/setUnits: a party type of the game, at most ten places, each unit once, and at
        // least one unit on the six field places.
        static const std::set<std::string> kParties = {"Default", "Arena", "Defense", "Room", "Eclipse", "Clash", "Abyss",
                                                       "Assault", "Nightmare", "IncidentDps", "IncidentSlime", "IncidentDef"};
        const std::string partyID = prm.value("partyID", std::string());
        if (!kParties.count(partyID)) return Reply(kFecInvalidParty);
        if (guids.size() > 10) return Reply(kFecInvalidParty);
        std::vector<std::string> members;
        std::set<std::string> seen;
        bool field = false;
        for (std::size_t i = 0; i < guids.size(); ++i) {
            const std::string g = guids[i].get<std::string>();
            if (!g.empty() && !seen.insert(g).second) return Reply(kFecInvalidUnit);
            // Places count from 0, so the field is 0 to 5. A party whose only unit stands at place
            // 5 is saved, and one whose only unit stands at place 6 is refused as empty. Empty
            // places stay in the list because they fix the positions of the units after them.
            if (!g.empty() && i < 6) field = true;
            members.push_back(g);
        }
        if (!field) return Reply(kFecEmptyParty);
        // Stored after the last check, so a refused call leaves the party saved before untouched.
        state.parties[partyID] = std::move(members);
        return Reply("OK");
    }

    json Handle(const std::string& cmd, const json& prm, const json& ses) {
        if (auto party = HandlePartyScreens(cmd, prm, ses)) return *party;  // the party screens' calls
        if (cmd == "field/updateIdleStack" || cmd == "field/takeIdleStack") {
            Player* p = SessionPlayer(ses);
            if (p == nullptr) return {{"cec", "OK"}, {"aec", "APIERR_PLAYER_SESKEY"}};
            return IdleStackCall(cmd, *p);
        }
        if (cmd == "field/startBattle" || cmd == "field/finishBattle") {
            Player* p = SessionPlayer(ses);
            if (p == nullptr) return {{"cec", "OK"}, {"aec", "APIERR_PLAYER_SESKEY"}};
            // Looked up after the session check, so a call with a bad key does not use up the
            // refusal. It comes before the battle checks, so unlike RefuseNextFinish it also hits
            // a finish with no battle open.
            if (auto it = refuseNext.find(cmd); it != refuseNext.end()) {
                const std::string fec = it->second;
                refuseNext.erase(it);
                return Reply(fec);
            }
            return cmd == "field/startBattle" ? StartBattle(*p, prm) : FinishBattle(*p, prm);
        }
        if (cmd == "meta/queryStatusV2") {
            json r = Reply("OK");
            r["funcRes"]["gdHash"] = gdHash;
            r["funcRes"]["gameTime"] = Now();
            r["funcRes"]["serverStatus"] = "OK";
            // After ReplaceGameData the client's old digest no longer matches, so this turns
            // false, and the "gdHash" beside it names the version to fetch.
            r["funcRes"]["md5cliOK"] = prm.value("md5cli", std::string()) == Md5(dataCli);
            r["funcRes"]["md5txtOK"] = prm.value("md5txt", std::string()) == Md5(dataTxt);
            return r;
        }
        // Title scene: the parental e-mail certificate of the age check. An address without "@"
        // is refused; a key sent to an address beginning "pending" is not certified yet; the
        // account creation refuses a certificate key it never sent.
        if (cmd == "account/sendGdprAuthEmail") {
            const std::string email = prm.value("email", std::string());
            if (email.find('@') == std::string::npos) return Reply("INVALID_EMAIL");
            const std::string key = "gdpr-" + std::to_string(nextId++);
            // Searching backwards from position 0 tests the start alone. An address with "pending"
            // further on counts as certified at once. No later call changes the value, so a
            // pending key stays "NOT_CERTIFIED_YET".
            gdprAuthKeys[key] = email.rfind("pending", 0) != 0;
            json r = Reply("OK");
            r["funcRes"]["authKey"] = key;
            return r;
        }
        if (cmd == "account/checkGdprAuthEmail") {
            auto key = gdprAuthKeys.find(prm.value("authKey", std::string()));
            if (key == gdprAuthKeys.end()) return Reply("INVALID_AUTH_KEY");
            if (!key->second) return Reply("NOT_CERTIFIED_YET");
            json r = Reply("OK");
            r["funcRes"]["authKey"] = key->first;
            return r;
        }
        // This step can only refuse. A key that is missing or empty, or one that was handed out
        // here, falls through to the creation below, so the order of the two steps matters.
        if (cmd == "account/create" && prm.contains("gdprAuthKey") && prm["gdprAuthKey"].is_string() &&
            !prm["gdprAuthKey"].get<std::string>().empty() && !gdprAuthKeys.count(prm["gdprAuthKey"].get<std::string>()))
            return Reply("INVALID_GDPR_AUTH_KEY");
        if (cmd == "account/create") {
            Account a;
            a.guid = "acc-" + std::to_string(nextId++);
            a.passKey = "pk-" + Q407::Helper::Utils::MD5Hash(a.guid + std::to_string(Now()));
            a.countryCode = prm.value("countryCode", std::string());
            accounts[a.guid] = a;
            json r = Reply("OK");
            r["funcRes"]["account"] = AccountJson(a);
            return r;
        }
        if (cmd == "account/access") {
            auto* a = Find(prm, "passKey");
            if (!a) return Reply("INVALID_ACCOUNT");
            json r = Reply("OK");
            r["funcRes"]["account"] = AccountJson(*a);
            r["funcRes"]["serverModeToSwitch"] = "";
            r["funcRes"]["accountDeleteFinished"] = false;
            return r;
        }
        // Linking the session's account to a sign-in: the first link of an account grants the
        // one-time reward "OTR_ACCOUNT_LINK" (named in otrTaken). Refused: a token that is not a
        // loopback sign-in ("SERVICE_LOGIN_FAILED"), a sign-in linked to another account
        // ("TAKEN_BY_OTHER"), an account that has another link of that type ("ALREADY_CONN").
        if (cmd == "account/connect") {
            Player* p = SessionPlayer(ses);
            if (p == nullptr) return {{"cec", "OK"}, {"aec", "APIERR_PLAYER_SESKEY"}};
            const std::string connType = prm.value("connType", std::string());
            const auto conn = ConnID(connType, prm.value("connToken", std::string()));
            if (!conn) return Reply("SERVICE_LOGIN_FAILED");
            std::string accountGuid;
            // A player holds no reference to its account, so the owner is found by comparing
            // addresses with the player of the session.
            for (const auto& [id, a] : accounts)
                for (const auto& pl : a.players)
                    if (&pl == p) accountGuid = id;
            auto linked = connections.find(*conn);
            if (linked != connections.end() && linked->second != accountGuid) return Reply("TAKEN_BY_OTHER");
            // The compared length takes in the colon. For a new "GG:bob" an existing "GG:ann" of
            // the same account is in the way, while its "FB:ann" is not. The same sign-in sent
            // again is let through.
            for (const auto& [c, acc] : connections)
                if (acc == accountGuid && c != *conn && c.compare(0, connType.size() + 1, connType + ":") == 0)
                    return Reply("ALREADY_CONN");
            // Has to be worked out before the new link is stored below, or the link would count as
            // an earlier one and the reward would not be given.
            bool first = true;
            for (const auto& [c, acc] : connections) first = first && acc != accountGuid;
            connections[*conn] = accountGuid;
            json r = Reply("OK");
            r["funcRes"]["wiChanges"] = json::array();
            r["funcRes"]["preWICs"] = json::array();
            r["funcRes"]["addValuResults"] = json::array();
            r["funcRes"]["connID"] = *conn;
            // The iterator was taken before the link was stored. Inserting into a std::map leaves
            // iterators valid, so it still tells whether the sign-in was new.
            r["funcRes"]["otrTaken"] = first && linked == connections.end() ? "OTR_ACCOUNT_LINK" : "";
            return r;
        }
        // Loading the account linked to a sign-in; refused for a token that is not a loopback
        // sign-in ("SERVICE_LOGIN_FAILED") and a sign-in no account is linked to
        // ("ACCOUNT_NOT_FOUND").
        if (cmd == "account/connAccess") {
            const auto conn = ConnID(prm.value("connType", std::string()), prm.value("connToken", std::string()));
            if (!conn) return Reply("SERVICE_LOGIN_FAILED");
            auto linked = connections.find(*conn);
            if (linked == connections.end()) return Reply("ACCOUNT_NOT_FOUND");
            json r = Reply("OK");
            r["funcRes"]["account"] = AccountJson(accounts.at(linked->second));
            return r;
        }
        if (cmd == "player/create") {
            auto* a = Find(prm, "passKey");
            if (!a) return Reply("INVALID_ACCOUNT");
            std::string server = prm.value("serverID", std::string());
            if (server.empty()) server = "s1";
            // One number serves the three ids of a player, as in "pl-2", "ak-2" and "gu-2".
            const std::string n = std::to_string(nextId++);
            Player p;
            p.guid = "pl-" + n;
            p.accKey = "ak-" + n;
            p.serverID = server;
            p.gaUID = "gu-" + n;
            // The battle fixture's start zone goes first, then the zone of the login template,
            // then 1. With 7 in the fixture and 3 in the template the player starts at 7.
            p.zone = battles.startZone.value_or(loginTemplate["dungeon"].value("zone", 1));
            // The currencies and the idle stack are copies, so what a player gains changes neither
            // the template nor other players.
            p.crns = loginTemplate["vault"].value("crns", json::object());
            p.idleStack = loginTemplate["dropchest"].value("idleStack", json::object());
            a->players.push_back(std::move(p));
            a->lastServerID = server;
            json r = Reply("OK");
            r["funcRes"]["account"] = AccountJson(*a);
            r["funcRes"]["newServerID"] = server;
            return r;
        }
        if (cmd == "player/login") {
            const auto guid = prm.value("guid", std::string());
            for (auto& [id, a] : accounts)
                for (auto& p : a.players)
                    if (p.guid == guid && p.accKey == prm.value("accKey", std::string())) {
                        // A fresh copy for each login. The ids, the zone and the balances are
                        // written over it, and the template keeps its own.
                        json loginRes = loginTemplate;
                        loginRes["meta"]["guid"] = p.guid;
                        loginRes["meta"]["accKey"] = p.accKey;
                        loginRes["meta"]["serverID"] = p.serverID;
                        loginRes["meta"]["accountID"] = a.guid;
                        const std::string sesKey = "ses-" + std::to_string(nextId++);
                        loginRes["meta"]["sesKey"] = sesKey;
                        sessions[sesKey] = p.guid;
                        lastLogin = p.guid;
                        p.lastSeqNo = 0;  // a new session numbers its calls anew
                        // The account as this server holds it.
                        loginRes["dungeon"]["zone"] = p.zone;
                        loginRes["vault"]["crns"] = p.crns;
                        loginRes["dropchest"]["idleStack"] = p.idleStack;
                        json r = Reply("OK");
                        r["funcRes"]["loginRes"] = loginRes;
                        return r;
                    }
            return Reply("INVALID_ACCOUNT");
        }
        // The start of the world: the friend list (none) and the profiles of the players met.
        if (cmd == "friend/queryFriends") {
            json r = Reply("OK");
            r["funcRes"]["wiChanges"] = json::array();
            r["funcRes"]["preWICs"] = json::array();
            r["funcRes"]["frReco"] = {{"listDay", 0}, {"plGaUIDs", json::array()}};
            r["funcRes"]["friends"] = json::array();
            return r;
        }
        if (cmd == "social/getPlayerInfos") {
            json infos = json::array();
            // The profiles follow the order of the ids asked for. An unknown id is left out
            // without an error, and an id asked twice is answered twice.
            for (const auto& id : prm.value("plGaUIDs", std::vector<std::string>{}))
                for (const auto& [accountID, a] : accounts)
                    for (const auto& p : a.players)
                        if (p.gaUID == id)
                            infos.push_back({{"playerGUID", p.guid}, {"accountGUID", a.guid}, {"accountID", a.guid},
                                             {"serverID", p.serverID}, {"plGaUID", p.gaUID}, {"nickname", "Tester"}});
            json r = Reply("OK");
            r["funcRes"]["plInfos"] = infos;
            return r;
        }
        // ---- the bottom tab bar and the unit screens' calls: "unit/unsetNewAdded", "unit/ascendV2" ----
        // The player's units are the login reply's; an unknown guid is refused ("UNIT_NOT_FOUND").
        if (cmd == "unit/unsetNewAdded" || cmd == "unit/ascendV2") {
            if (SessionPlayer(ses) == nullptr) return {{"cec", "OK"}, {"aec", "APIERR_PLAYER_SESKEY"}};
            std::map<std::string, std::string> owned;  // unit guid -> type id
            for (const json& u : loginTemplate.value("units", json::array()))
                owned[u["meta"].value("guid", std::string())] = u["meta"].value("typeID", std::string());
            if (cmd == "unit/unsetNewAdded") {
                const auto guids = prm.value("unitGuids", std::vector<std::string>{});
                if (guids.empty()) return Reply("INVALID_PARAM");
                // The guids are checked and nothing is stored, so the units in the next login
                // reply are the same as before.
                for (const std::string& g : guids)
                    if (!owned.contains(g)) return Reply("UNIT_NOT_FOUND");
                return Reply("OK");
            }
            // An ascension names a base unit with an ascension row and as many distinct owned
            // materials as the row lists; the base takes the row's fixed unit type.
            const json infos = prm.value("infos", json::array());
            if (!infos.is_array() || infos.empty()) return Reply("INVALID_PARAM");
            // Read from the fixture folder at each ascension and not from the packed data, so
            // ReplaceGameData does not change the rows used here.
            const json ascends = json::parse(ReadText(options.gameDataDir / "tables" / "UnitAscend.json")).value("rows", json::array());
            // Shared by all entries of the call. A unit that is the base of one entry cannot be a
            // material of another, in whichever order they come, and no material can be spent
            // twice.
            std::set<std::string> used;
            json results = json::array();
            for (const json& info : infos) {
                const std::string base = info.value("baseUnitGuid", std::string());
                const auto mats = info.value("matUnitGuids", std::vector<std::string>{});
                if (!owned.contains(base)) return Reply("UNIT_NOT_FOUND");
                // Points into the table read above, which lives until the reply is built. If
                // several rows name the same base type, the last one is used. Of the materials
                // just the count is compared with the row: two listed means two sent.
                const json* row = nullptr;
                for (const json& r : ascends)
                    if (r.value("baseUnitID", std::string()) == owned[base]) row = &r;
                if (row == nullptr) return Reply("UNIT_NOT_ASCENDABLE");
                if (mats.size() != row->value("mats", json::array()).size()) return Reply("INVALID_MATERIAL");
                if (!used.insert(base).second) return Reply("INVALID_MATERIAL");
                for (const std::string& m : mats) {
                    if (!owned.contains(m)) return Reply("UNIT_NOT_FOUND");
                    if (!used.insert(m).second) return Reply("INVALID_MATERIAL");
                }
                // The new type is told to the client and not kept, so a later login shows the base
                // and the materials as they were.
                results.push_back({{"baseUnitGuid", base}, {"newTypeID", row->value("fixUnitID", std::string())}, {"disassemValus", json::array()}});
            }
            json r = Reply("OK");
            r["funcRes"]["results"] = results;
            r["funcRes"]["matUnitEquipGears"] = json::array();
            r["funcRes"]["addValuResults"] = json::array();
            r["funcRes"]["wiChanges"] = json::array();
            r["funcRes"]["preWICs"] = json::array();
            return r;
        }
        // ---- end of the tab bar and unit screens' calls ----
        // ---- the field battle screen's party panel ----
        // "player/setHeroStateBool": a hero-state flag (a "hst#b#" key and a boolean).
        if (cmd == "player/setHeroStateBool") {
            // Both fields are fetched raw, so that a wrong type gives "INVALID_PARAM" and not an
            // exception. The flag is checked but not stored.
            const json key = prm.value("hstKey", json());
            const json value = prm.value("valBool", json());
            if (!key.is_string() || key.get<std::string>().rfind("hst#b#", 0) != 0 || !value.is_boolean()) return Reply("INVALID_PARAM");
            return Reply("OK");
        }
        // ---- end of the field battle screen's calls ----
        // Client error reports are taken and ignored.
        if (cmd == "report/writeClientLog") return Reply("OK");
        // Reached when no branch above knew the command. A new command therefore needs a branch of
        // its own that returns before this line.
        return {{"cec", "CMDERR_UNKNOWN_CMD"}};
    }
};

// The thread starts last, after the data, the fixtures and the routes are in place, so the fields
// can be filled here without the mutex. A fixture that cannot be read or a port that cannot be
// bound throws while there is no thread to join yet.
FakeGameServer::FakeGameServer(Options options) : impl_(std::make_unique<Impl>()) {
    auto& I = *impl_;
    I.options = std::move(options);
    auto files = GameData::PackFixtureDirectory(I.options.gameDataDir);
    I.dataCli = std::move(files.dataCli);
    I.dataTxt = std::move(files.dataTxt);
    I.gdHash = Md5(I.dataCli);
    I.loginTemplate = json::parse(ReadText(I.options.repliesDir / "player_login.json"));
    if (!I.options.loginPatch.empty()) {
        const json patch = json::parse(ReadText(I.options.loginPatch));
        // A merge patch that is no object would replace the whole template. An object changes just
        // what it names: {"dungeon": {"zone": 7}} sets the zone and leaves the rest, a null
        // removes a key, and an array replaces the old one whole.
        if (!patch.is_object()) throw std::runtime_error("The login patch " + I.options.loginPatch.string() + " is not a JSON object");
        I.loginTemplate.merge_patch(patch);
    }

    const auto battleFixture =
        I.options.battleFixture.empty() ? I.options.repliesDir / "field_battle.json" : I.options.battleFixture;
    // A battle fixture named in the options must exist, or Read throws. The default one may be
    // missing; then there are no zones, and starts of the player's zone get kFecNoBattle.
    if (!I.options.battleFixture.empty() || std::filesystem::exists(battleFixture))
        I.battles = BattleFixture::Read(battleFixture);
    // With the same fixture and the same order of starts, a run draws the same seeds again.
    I.seeds.seed(static_cast<std::uint32_t>(I.battles.seed));

    // Closes the connection after one request. In httplib a connection kept open holds a worker
    // thread while it idles.
    I.http.set_keep_alive_max_count(1);
    I.http.Post(R"(/api/(.+))", [&I](const httplib::Request& req, httplib::Response& res) {
        const std::string cmd = req.matches[1];
        // A unique_lock and not a lock_guard, because a held call gives the mutex back while it
        // waits in Unanswered.
        std::unique_lock<std::mutex> lock(I.m);
        I.paths.push_back("/api/" + cmd);
        if (I.Unanswered(lock, cmd, res)) return;
        // Stands before the command is read, so while such a body is set no call is applied.
        if (!I.gzipBomb.empty()) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(I.gzipBomb, "application/octet-stream");  // not encoded again by the server
            return;
        }
        // Null means that nothing has answered yet. A bad body fills it in early, and the tests
        // below then keep the call away from the session lookup and from Handle.
        json reply;
        // The body is not parsed during maintenance and no sequence number is noted, so the same
        // call sent again afterwards is handled as a new one.
        if (I.maintenance) {
            reply = {{"cec", "CMDERR_UNDER_MAINTN"},
                     {"maintn_msg", {{"localMsgs", {{{"lc", "en"}, {"msg", "The server is under maintenance."}}}}}}};
        } else {
            json prm = json::object();
            json ses;
            int seqNo = 0;
            try {
                const json body = json::parse(req.body);
                prm = body.value("prmFunc", json::object());
                ses = body.value("prmSes", json());
                if (body.contains("prmSeqNo") && body["prmSeqNo"].is_object())
                    seqNo = body["prmSeqNo"].value("seqNo", 0);
            } catch (const std::exception&) {
                reply = {{"cec", "CMDERR_BAD_REQUEST"}};
            }
            Impl::Player* player = seqNo > 0 && reply.is_null() ? I.SessionPlayer(ses) : nullptr;
            // If call 4 was the last one answered and 4 comes again, the stored reply goes out,
            // with its "newSeqNo" of 5, and nothing is applied. One reply is remembered per
            // player, so an older number such as 3 is handled like a new call.
            if (player != nullptr && seqNo == player->lastSeqNo && I.replayResends) {
                reply = player->lastSeqReply;  // the same call again: answered as it was
            } else {
                if (reply.is_null()) reply = I.Handle(cmd, prm, ses);
                // A sequenced call is answered with the next sequence number.
                if (seqNo > 0 && reply.contains("funcRes"))
                    reply["seqNoRes"] = {{"newSeqNo", seqNo + 1}, {"lastActionDate", Impl::Now()}};
                if (player != nullptr) {
                    // Noted after the next sequence number was added, so a replay carries it too,
                    // and before the reply can be lost below, since the resend after such a loss
                    // needs it.
                    player->lastSeqNo = seqNo;
                    player->lastSeqReply = reply;
                }
            }
        }
        // The call has been applied by now and just its reply breaks off. Clearing the name first
        // makes this happen once, so the resend gets through.
        if (!I.loseReplyOf.empty() && cmd == I.loseReplyOf) {
            I.loseReplyOf.clear();
            res.set_content_provider(64, "application/json",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(reply.dump(), "application/json");
    });
    // The game-log server: every record is taken and acknowledged; the names of the records of
    // "gamelog/sendCommons" are kept in arrival order. A body that is no request is refused as
    // the game server refuses one.
    I.http.Post(R"(/log/(.+))", [&I](const httplib::Request& req, httplib::Response& res) {
        const std::string cmd = req.matches[1];
        std::unique_lock<std::mutex> lock(I.m);
        I.paths.push_back("/log/" + cmd);
        // The log route shares the silence with the game calls, but it has no maintenance, no
        // sequence numbers and no lost replies.
        if (I.Unanswered(lock, cmd, res)) return;
        // Parsing with exceptions turned off gives a discarded value for bad text, which the next
        // test catches together with valid JSON that is no object.
        const json body = json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            res.set_content(json{{"cec", "CMDERR_BAD_REQUEST"}}.dump(), "application/json");
            return;
        }
        if (cmd == "gamelog/sendCommons") {
            const json prm = body.value("prmFunc", json::object());
            const json logs = prm.is_object() ? prm.value("logs", json::array()) : json::array();
            for (const auto& entry : logs)
                if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                    I.gameLogNames.push_back(entry["name"].get<std::string>());
        }
        res.set_content(I.Reply("OK").dump(), "application/json");
    });
    I.http.Get("/jvapi/location.txt", [&I](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(I.m);
        I.paths.push_back("/jvapi/location.txt");
        // This route has no command, so the empty name cannot arm a silence. It does go quiet once
        // one has begun.
        if (I.Unanswered(lock, "", res)) return;
        if (!I.options.country.empty()) res.set_header("CloudFront-Viewer-Country", I.options.country);
        res.set_content("ok", "text/plain");
    });
    // The middle folder may be left out and is not looked at: data.txt has the same bytes with or
    // without it. The addresses in ClientConfigJson have to fit this pattern.
    I.http.Get(R"(/data/([0-9a-f]+)/(?:([a-z]+)/)?(data\.cli|data\.txt))",
               [&I](const httplib::Request& req, httplib::Response& res) {
                   std::unique_lock<std::mutex> lock(I.m);
                   I.paths.push_back(req.path);
                   if (I.Unanswered(lock, "", res)) return;
                   // Just the current version is served. After ReplaceGameData an address with the
                   // old digest gets a 404.
                   if (req.matches[1] != I.gdHash) {
                       res.status = 404;
                       return;
                   }
                   const auto& bytes = req.matches[3] == "data.cli" ? I.dataCli : I.dataTxt;
                   res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
               });

    if (I.options.port > 0) {
        if (!I.http.bind_to_port("127.0.0.1", I.options.port))
            throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(I.options.port));
        I.port = I.options.port;
    } else {
        // Port 0 in the options lets the system choose. Binding happens before the thread starts,
        // so the port is known when Url and ClientConfigJson need it.
        I.port = I.http.bind_to_any_port("127.0.0.1");
        if (I.port <= 0) throw std::runtime_error("cannot bind a loopback port");
    }
    // The loop below holds the constructor until the server runs, so a test can call it at once
    // and Stop finds a running server to end.
    I.thread = std::thread([&I] { I.http.listen_after_bind(); });
    while (!I.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeGameServer::~FakeGameServer() { Stop(); }

// Can be called more than once, as a test may stop the server before the destructor does: the join
// is skipped when the thread is already gone. The mutex is released before the join, because
// handlers still at work need it to finish.
void FakeGameServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        impl_->stopping = true;
    }
    // Calls held in a silence are woken before the server is stopped. The listening thread ends
    // after its workers do, so a call left waiting would block the join.
    impl_->released.notify_all();
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int FakeGameServer::Port() const { return impl_->port; }

std::string FakeGameServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

// The placeholders are left for the client to fill: {0} is the command or the data digest, {1} the
// folder before data.txt. These paths and the routes in the constructor must be changed together.
std::string FakeGameServer::ClientConfigJson() const {
    const json config = {
        {"systemSettings", {{"useAssetBundle", false}, {"useGameDataFromServer", true}}},
        {"assetBundle", {{"forceBuiltIn", true}, {"baseUrl", Url("/ab/{0}")}}},
        {"chat", {{"enabled", false}}},
        {"gameSvrs",
         {{{"serverMode", "local"},
           {"logUrl", Url("/log/{0}")},
           {"baseUrl", Url("/api/{0}")},
           {"gdCliUrl", Url("/data/{0}/data.cli")},
           {"gdTxtUrl", Url("/data/{0}/{1}/data.txt")}}}},
        {"defaultServerMode", "local"}};
    return config.dump(2);
}

void FakeGameServer::WriteClientResources(const std::filesystem::path& resources) const {
    // Opening a file for writing does not create its folder, so both folders have to be there
    // first.
    std::filesystem::create_directories(resources / "config");
    std::ofstream(resources / "config" / "default.json") << ClientConfigJson() << "\n";
    std::ofstream(resources / "buildinfo.json")
        << R"({ "buildType": "devtest", "android": { "buildNo": 1 }, "thirdParty": { "adjust": { "envSandbox": true } } })"
        << "\n";
    // The built-in texts and asset packages packed with the client.
    const auto copyFolder = [&resources](const std::filesystem::path& from, const char* to) {
        // An option left empty or a folder that does not exist is passed over, so fixtures without
        // texts or packages still work.
        if (from.empty() || !std::filesystem::is_directory(from)) return;
        std::filesystem::create_directories(resources / to);
        // Files of the same name are replaced, while others already in the target stay there.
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

// The bytes and their digest change under one lock, so no request can meet new data under the old
// digest.
void FakeGameServer::ReplaceGameData(std::vector<std::uint8_t> dataCli, std::vector<std::uint8_t> dataTxt) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->dataCli = std::move(dataCli);
    impl_->dataTxt = std::move(dataTxt);
    impl_->gdHash = Md5(impl_->dataCli);
}

// Session keys stay in their map but no longer lead to a player, so session calls are answered
// with "APIERR_PLAYER_SESKEY". The id counter runs on, so a guid handed out earlier does not come
// back.
void FakeGameServer::ForgetAccounts() {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->accounts.clear();
}

void FakeGameServer::ServeGzipBombReplies(std::size_t inflatedBytes) {
    // Built before the mutex is taken, so that packing a large body does not hold up other calls.
    // A size of 0 leaves it empty, which brings the normal replies back.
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
            // The last slice must carry the finish flag. For 2.5 MiB the slices are 1, 1 and 0.5
            // MiB, and the third finishes the stream. An exact 1 MiB finishes in the first.
            flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, flush);
                // Takes just the part of the buffer that was written. A buffer filled to the end
                // may mean that more output is waiting, so deflate is called again until it leaves
                // room.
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

// Returns a copy made under the mutex, since handlers may add to the list while the caller reads.
std::vector<std::string> FakeGameServer::Paths() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return impl_->paths;
}

std::vector<std::string> FakeGameServer::GameLogNames() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return impl_->gameLogNames;
}

void FakeGameServer::RefuseNextFinish(std::string fec) {
    // An empty code would mean that no refusal is set, and "OK" would report a success for a
    // finish that was not applied.
    if (fec.empty() || fec == "OK") throw std::invalid_argument("a refused finish needs a result code other than OK");
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->refuseFinish = std::move(fec);
}

void FakeGameServer::StopAnswering(Silence how, std::string fromCommand) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->silence = how;
    // Without a command the silence begins at once. With one it is armed, and calls are answered
    // until that command arrives.
    impl_->silent = fromCommand.empty();
    impl_->silenceFrom = std::move(fromCommand);
}

void FakeGameServer::LoseNextReply(std::string command) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->loseReplyOf = std::move(command);
}

// Cannot be turned back. A finish sent twice is then handled twice, and the second gets
// kFecNotStarted because the first closed the battle.
void FakeGameServer::AnswerResendsAnew() {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->replayResends = false;
}

void FakeGameServer::ResumeAnswering() {
    {
        // Also drops a silence that was armed and had not begun. Held calls wake up and are then
        // handled as if they had just arrived.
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
    // Holds one code per command, so a second order before the call replaces the first. The two
    // battle calls and the two idle stack calls look here; other commands do not.
    impl_->refuseNext[command] = std::move(fec);
}

int FakeGameServer::PlayerZone(const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    // An empty guid means the player who logged in last. An unknown player gives -1, which tests
    // can tell from a zone.
    const auto* p = impl_->FindPlayer(playerGuid.empty() ? impl_->lastLogin : playerGuid);
    return p == nullptr ? -1 : p->zone;
}

// ---- The party screens' state, for tests ----
int FakeGameServer::PlayerSpeedMode(const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    const std::string guid = playerGuid.empty() ? impl_->lastLogin : playerGuid;
    const auto it = impl_->partyScreens.find(guid);
    // A player who has saved nothing has speed 0. Looking up with find leaves the map as it is,
    // where operator[] would add an entry.
    return it == impl_->partyScreens.end() ? 0 : it->second.speedMode;
}

// An empty list means that this party was not saved. A saved one has its empty places as empty
// strings, so positions can be compared.
std::vector<std::string> FakeGameServer::PlayerParty(const std::string& partyID, const std::string& playerGuid) const {
    std::lock_guard<std::mutex> lock(impl_->m);
    const std::string guid = playerGuid.empty() ? impl_->lastLogin : playerGuid;
    const auto it = impl_->partyScreens.find(guid);
    if (it == impl_->partyScreens.end()) return {};
    const auto party = it->second.parties.find(partyID);
    return party == it->second.parties.end() ? std::vector<std::string>{} : party->second;
}

}  // namespace zrtools
