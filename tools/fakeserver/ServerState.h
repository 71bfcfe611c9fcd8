#pragma once
// The local game server's own pieces, shared by its transport (Server.cpp), its state file
// (StateFile.cpp), its account model (Account.cpp) and its handler files, one per area
// (*Commands.cpp). Nothing outside tools/fakeserver includes this header.
//
// A command is a row of the command table: its name, whether it needs a logged-in session and
// its handler. Each area file registers its rows in its Register* function; the transport looks
// a call up in the table, refuses a call without a live session for a session command, and
// refuses a command nobody registered with the "unknown command" code (and logs it).
#include "FakeGameServer.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zrtools::fake {

using json = nlohmann::json;

std::string ReadText(const std::filesystem::path& path);
// The clock the handlers read: the real time plus the time slip of the player whose call is
// being answered ("player/testSetTimeSlip"), so a slipped player's day, openings and timers
// move with his slip. RealNow is the server's own time, which every reply carries.
double Now();
double RealNow();
std::string Md5(const std::vector<std::uint8_t>& bytes);

// The level-1 code of a command this server does not answer.
inline constexpr const char* kCecUnknownCommand = "CMDERR_WRONG_API";

// The main-dungeon battles of the battle fixture: per zone a spawn plan, a room id and what a
// win gives; the seed of every start, fixed or drawn per call from a stream seeded with it.
struct BattleFixture {
    struct Zone {
        std::string roomID;
        json btlSpawn;
        std::vector<json> winRewards;  // valuables, currencies only ("CRN")
        int heroExpAdded = 0;
    };
    std::optional<int> startZone;
    std::int32_t seed = 0;
    bool seedPerCall = false;
    std::map<int, Zone> zones;

    static BattleFixture Read(const std::filesystem::path& path);
};

struct Player {
    std::string guid, accKey, serverID, gaUID;
    // The player's account as this server holds it: the sections of the login reply (all but
    // "meta"). Handlers change it; a login answers it as it is.
    json account = json::object();
    // What the account holds that the login reply does not carry: the friend list with the
    // requests either way ("friends"), the recommendations ("frReco") and the test mark that
    // every achievement step counts as done ("testAllAchievesDone").
    json social = json::object();
    // The party screens' saved battle speed (0 until set) and parties (party id -> members).
    int speedMode = 0;
    std::map<std::string, std::vector<std::string>> savedParties;
    // The account's snapshots ("snapshot/saveSnapshot"), oldest first: each {name, createDate,
    // account, social, speedMode, savedParties}, which a load puts back whole.
    json snapshots = json::array();
    // Of the session, never kept in the state file:
    std::optional<int> startedZone;  // the zone of the battle started and not yet finished
    std::optional<int> startedNightmareStage;  // the nightmare stage started and not yet finished
    std::optional<std::pair<int, int>> startedAbyssFloor;  // the abyss and floor started and not yet finished
    std::optional<std::string> startedIncidentOpenID;  // the incident opening whose battle started and is not yet finished
    std::optional<std::string> startedAssaultOpenID, startedClashOpenID;  // the assault-and-clash opening whose room's battle started
    int soulExtractions = 0;  // the soul extractions answered: each takes the next enchant candidate in turn
    double loginAt = 0;  // when the session logged in (the connected time counts from it)

    int Zone() const;
    json& Crns() { return account["vault"]["crns"]; }
    json& IdleStack() { return account["dropchest"]["idleStack"]; }
};

struct Account {
    std::string guid, passKey, lastServerID, countryCode;
    // "OK", or "USER_STOPPED" once the player asked for the account's deletion (at stopTime).
    std::string stateCode = "OK";
    double stopTime = 0;
    // The push-message consents the player changes in the options ("account/setAgree").
    bool push = false, pushnight = false;
    std::vector<Player> players;
};

// A logged-in session: its player and the sequenced call it had answered last (its number and
// its reply). The same number again is that call sent again (its reply was lost on the way): it
// gets the same reply, and the call is not applied twice. Each session keeps its own, so that
// one session is never handed another's reply.
struct Session {
    std::string playerGuid;
    int lastSeqNo = 0;
    json lastSeqReply;
};

struct Server;

// One call as a handler sees it.
struct Call {
    Server& server;
    const std::string& cmd;
    const json& prm;
    const json& ses;
    Player* player = nullptr;  // the session's player (set for the commands that need one)
};

// The tables of an extra table file: one {"table": NAME, "rows": [...]} or {"tables": [...]} of
// them. Throws on a file of any other shape.
std::vector<json> ExtraTables(const std::filesystem::path& path);
// The game data's rows of a table as the client has them: the fixture's table file (none when
// there is no such file) and the rows the extra table files (`--table`) add to it.
json TableRows(const Call& c, const char* table);

using Handler = std::function<json(Call&)>;
enum class Needs { Nothing, Session };

class CommandTable {
public:
    struct Row {
        Needs needs = Needs::Nothing;
        Handler handler;
    };
    // Registers a command; a name registered twice is a fault of the server (it throws).
    void Add(const std::string& cmd, Needs needs, Handler handler);
    const Row* Find(const std::string& cmd) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Row> rows_;
};

// The live-operations documents (a plan reply's "planRes") that name the chat servers on a
// local chat server's port (ChatLiveOps.cpp); the opera document itself for the tests.
json ChatPlanRes(int chatPort);
json ChatOperaDocument(int chatPort);
// The hash of that opera document, which a notice's receive names ("goHashMTA"); hexadecimal,
// as a served document's hash is (the title's version line shows its first six digits).
inline constexpr const char* kOperaHash = "c4a7e1905b3d";
// The notices that document publishes to every player (occurrences of "MailToAll" and their
// contents): the content of the notice whose open id is open at `now`, none for any other.
std::optional<json> PublishedNotice(const std::string& openID, double now);

// The areas, one file each.
void RegisterAccountCommands(CommandTable& table);    // start-up, accounts, players, links
void RegisterFieldCommands(CommandTable& table);      // field battles, the idle stack
void RegisterUnitCommands(CommandTable& table);       // units and parties
void RegisterGearCommands(CommandTable& table);       // gears and relics
void RegisterInventoryCommands(CommandTable& table);  // items
void RegisterShopCommands(CommandTable& table);       // shop and gacha
void RegisterVillageCommands(CommandTable& table);    // village and embassy
void RegisterMissionCommands(CommandTable& table);    // missions, quests, achievements, events
// Moves the events of a new account so that they start on the day it is made.
void StartEvents(Player& p);
// The fixture account's started targeted offers ("shop.crms") start on the day the player is made.
void StartOffers(Player& p);
void RegisterSocialCommands(CommandTable& table);     // mail and friends
void RegisterTestCommands(CommandTable& table);       // test and cheat endpoints
void RegisterUnitSnapCommands(CommandTable& table);   // the unit snapshots (of the test endpoints)
void RegisterTutorialCommands(CommandTable& table);   // tutorial chapters and step guides
void RegisterProfileCommands(CommandTable& table);    // nickname, greeting, portrait
void RegisterDungeonCommands(CommandTable& table);    // the timed dungeons: the nightmare ladder
void RegisterAbyssCommands(CommandTable& table);      // the abyss towers
void RegisterArenaCommands(CommandTable& table);      // the arena: record, matches, ranking, battles
void RegisterIncidentCommands(CommandTable& table);   // the incident dungeons: battles, auto finish, extra entries
void RegisterAssaultClashCommands(CommandTable& table);  // the assault and clash rooms

// A secret no one can guess (account pass keys, player keys, session keys): `prefix` and 32
// hex digits from the system's random source.
std::string RandomKey(const std::string& prefix);
// The recorded lists the tests read are bounded (`kMaxRecorded`, `kMaxRecordedBytes` of
// FakeGameServer.h): past so many entries the oldest go, and an entry is cut.
void Record(std::vector<std::string>& list, const std::string& entry);

// Whether a JSON text nests no deeper than `maxDepth` (a text that is no JSON may pass: the
// parser refuses it).
bool JsonDepthWithin(std::string_view text, int maxDepth);
// The answers of the game server's and the game-log server's calls (the HTTP routes' content).
// `peer` is the caller's address (its accounts and players made are bounded).
json ApiReply(Server& server, const std::string& cmd, const std::string& body, const std::string& peer);
// The alert a test switch answers this call of `cmd` with in place of its reply (the call is not
// applied), counting it off; none when no alert waits for it.
std::optional<json> TakeAlert(Server& server, const std::string& cmd);
// The reply of a server under maintenance.
json MaintenanceReply();
json LogReply(Server& server, const std::string& cmd, const std::string& body);

// The envelope of a reply; the function's own fields go under "funcRes" beside its code.
json Reply(const std::string& fec);
// A reply with "OK" and empty change lists, the start of a reply that writes some.
json ChangeReply();
// The refusal of a session command without a live session.
json SessionRefused();
// An integer field of a request; none when it is missing or not an integer.
std::optional<int> IntField(const json& prm, const char* key);
// A string field of a request; none when it is missing or not a string.
std::optional<std::string> StringField(const json& prm, const char* key);

// ---- the account model's change lists ----
// Adds `amount` (negative: spends) of a currency and writes its change-list entry into `reply`.
void AddCurrency(Player& p, const std::string& type, std::int64_t amount, const json& logData, json& reply);
// Adds `amount` (negative: spends) of an item to the account's inventory, a new stack where it
// has none, and writes its change-list entry into `reply`; an item gained is marked new.
void AddItem(Player& p, const std::string& itemID, std::int64_t amount, const json& logData, json& reply);
// Adds a new hero of `unitID` to the account of the call's player (level 1, marked new, its guid
// `guidPrefix` and the server's next number), writes its change-list entry into `reply` and
// answers its grant result (the "addValuResults" entry with the new guid).
json AddUnit(Call& c, const std::string& unitID, const std::string& guidPrefix, const json& logData, json& reply);
// Adds shop VIP points to the account ("hero.shop.vipPoint"); the level rises to the highest
// row of `levelRows` (the game data's "VipLevel") whose points are reached, never falls, and the
// change goes into the reply as one "vip"/"change" entry (old and new level and points).
void AddVipPoints(Player& p, std::int64_t points, const json& levelRows, json& reply);
// Moves on the quests that count the main-dungeon zone reached ("zone", "field#zone#maxenter"):
// each quest the account holds counts the zone the player now plays, never less than it counted,
// and a raised count goes into the reply as its "coInst" change.
void AdvanceZoneQuests(Call& c, json& reply);
// The account's units, gears, parties.
json* FindUnit(Player& p, const std::string& guid);
// The player's time slip in seconds (the login's "user.timeSecSlipped", never below 0).
double PlayerSlip(const Player& p);
json* FindGear(Player& p, const std::string& guid);

// Thrown by `Server::TakeId` when the ids are used up; `Server::Handle` refuses the call.
struct IdsUsedUp : std::runtime_error {
    IdsUsedUp() : std::runtime_error("the server's ids are used up") {}
};

struct Server {
    FakeGameServer::Options options;
    CommandTable commands;
    json loginTemplate;
    // The fixture account's part the login reply does not carry (player_social.json of the
    // replies folder when there is one): "friends", "frReco", "profiles" (the other players).
    json socialTemplate = json::object();
    std::vector<std::uint8_t> dataCli, dataTxt;
    std::string gdHash;
    bool maintenance = false;
    std::string gzipBomb;  // the encoded body of every reply while not empty
    std::map<std::string, Account> accounts;
    // Session key -> session. A player's login ends his older sessions (their calls are refused
    // as without a session), so there are never more sessions than players.
    std::map<std::string, Session> sessions;
    std::map<std::string, std::string> connections;  // sign-in connection id -> account guid
    // The loopback sign-in sessions whose token loaded an account ("GG:subject#session") and
    // their tokens' issue times; a session whose token has expired is dropped (its token is
    // refused as expired anyway), so that only the last hour's are kept.
    std::map<std::string, std::int64_t> usedLinkSessions;
    // The key the loopback sign-in tokens are signed with (HMAC-SHA256): the option's, or made
    // at the start.
    std::string linkKey;
    std::string lastLogin;  // guid of the player who logged in last
    // What the tests read back, each bounded (`Record`): the oldest entries go first.
    std::vector<std::string> paths;
    std::vector<std::string> gameLogNames;     // the game-log records received, in order
    std::vector<std::string> unknownCommands;  // the commands refused as unknown, in order
    // Numbers the ids this server gives (accounts, players, sessions...); kept in the state
    // file and never below the highest id it holds, so that an id is never given twice.
    std::int64_t nextId = 1;
    // The next id's number, counted on; throws `IdsUsedUp` when it would leave the counter past
    // `kMaxIdNumber` (the call is then refused whole).
    std::int64_t TakeId();
    // The peer address of the call being answered (empty for the fuzz target's way in) and the
    // accounts and players each address made in its current window (its start, the count).
    std::string callPeer;
    std::map<std::string, std::pair<double, int>> creationsByPeer;
    // Title scene: the age certificate keys sent by e-mail (key -> certified by the parent).
    std::map<std::string, bool> gdprAuthKeys;
    BattleFixture battles;
    std::mt19937 seeds;
    std::string refuseFinish;                       // the fec of the next finish when not empty
    std::optional<std::int64_t> wildNextZone;       // the next won finish's next zone, the account kept in its zone
    bool wildZoneMovesOn = false;                   // ... or moved on to the next one all the same
    std::map<std::string, std::string> refuseNext;  // command -> fec of its next call
    // AnswerWithAlert: command -> the alert its next calls get instead of their reply.
    struct Alert {
        FakeGameServer::AlertLevel level;
        std::string code;
        int times;
    };
    std::map<std::string, Alert> alertNext;
    // Silence: once `silent`, no call is answered; `silenceFrom` arms it at that command's call.
    FakeGameServer::Silence silence = FakeGameServer::Silence::Hang;
    bool silent = false;
    std::string silenceFrom;
    std::string loseReplyOf;    // LoseNextReply: the next call of this command is applied, its reply breaks off
    bool replayResends = true;  // AnswerResendsAnew turns it off
    bool stopping = false;
    mutable std::mutex m;
    std::condition_variable released;

    // A line on the standard error, unless the server is quiet (`Options::quiet`).
    void Log(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    json AccountJson(const Account& a) const;
    Account* Find(const json& prm, const char* keyField);
    Player* FindPlayer(const std::string& guid);
    const Player* FindPlayer(const std::string& guid) const { return const_cast<Server*>(this)->FindPlayer(guid); }
    Account* AccountOf(const Player& p);
    // The player of a session call: its guid and session key must match a login.
    Player* SessionPlayer(const json& ses);
    Session* FindSession(const json& ses);
    // A new player's account: the login fixture's sections (and its server-only social part).
    void StartAccount(Player& p) const;
    // Answers a call from the command table (the refusals of the table included).
    json Handle(const std::string& cmd, const json& prm, const json& ses);
    // The next refusal armed by RefuseNextCall for `cmd`, taken; none when none is armed.
    std::optional<json> TakeRefusal(const std::string& cmd);

    // The state file (--state FILE): loaded at the start; after a call only what it changed is
    // written (`SaveChanges`), the whole state only when the start itself changes it.
    void LoadState();
    void SaveState() const;

    // While a call runs with a state file, what it changes is kept as it was before, so that a
    // call whose change cannot be written is put back, and only its changes are written: the
    // accounts it touched (none: one the call made), and the sessions and links when it changed
    // them. A call is never charged a copy of the whole state.
    struct Undo {
        std::map<std::string, std::optional<Account>> accounts;
        std::optional<std::map<std::string, Session>> sessions;
        std::optional<std::map<std::string, std::string>> connections;
        std::optional<std::map<std::string, std::int64_t>> usedLinkSessions;
        std::int64_t nextId;
        std::string lastLogin;
    };
    std::optional<Undo> undo;
    // Before a handler changes an account (or makes one under this guid), the sessions or the
    // links: a session call's own account is touched for its handler.
    void Touch(const std::string& accountGuid);
    void TouchSessions();
    void TouchLinks();
    void BeginCall();
    // Writes what the running call changed (nothing when it changed nothing kept).
    void SaveChanges();
    void PutBack();
    // A refusal when the call's peer or the server has made as many accounts and players as it
    // may (`kMaxAccounts`, `kMaxPlayers`, `kMaxCreationsPerPeer`); else the creation is counted.
    std::optional<json> RefuseCreation(bool player);
};

}  // namespace zrtools::fake
