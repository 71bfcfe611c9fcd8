#pragma once
// A local game server for the client, on loopback only. It serves the location file and the two
// game-data files from the fixture game data, takes the client's error reports and game-log
// records, and answers the game server's calls over a per-player account model.
//
// The account: a new player starts from the fixture account (player_login.json of the replies
// folder, with the optional login patch laid over it; player_social.json for its friends and
// the other players' profiles). Every call that changes the account changes it here and
// writes the change lists of its reply from the change, so the next login reply shows it; a
// refused call changes nothing. Accounts live in memory, or with `stateFile` in SQLite.
//
// The calls (see tools/fakeserver/README.md for the areas and how a command is added):
// start-up and accounts ("meta/queryStatusV2", "account/create", "account/access",
// "player/create", "player/login", the age certificate e-mails, "report/writeClientLog");
// account links ("account/connect" {connType, connToken} links the session's account to a
// loopback sign-in, "account/connAccess" answers the linked account; a token is live for an
// hour from its issue and loads an account once; refused: "SERVICE_LOGIN_FAILED",
// "ALREADY_CONN", "TAKEN_BY_OTHER", "ACCOUNT_NOT_FOUND");
// main-dungeon battles ("field/startBattle" {zoneToTry} answers the zone's spawn plan, a room id
// and the battle's seed from the battle fixture; "field/finishBattle" {zoneToTry, win, skipped}
// answers the next zone, the rewards of a win with their change lists and the idle stack; a
// start of a zone other than the player's, a zone without a plan, a finish without a start or
// of another zone are refused with `kFecInvalidZone`, `kFecNoBattle`, `kFecNotStarted`);
// the idle stack ("field/updateIdleStack", "field/takeIdleStack", refused with
// `kFecIdleStackEmpty` when nothing is stacked); units ("unit/unsetNewAdded",
// "unit/ascendV2"); parties ("hero/setBuffSpeedMode", "party/setUnits"); friends
// ("friend/queryFriends", "social/getPlayerInfos"). A session call without a live session is
// refused with "APIERR_PLAYER_SESKEY"; a command nobody registered with "CMDERR_WRONG_API",
// logged on the standard error and kept for `UnknownCommands`.
//
// A sequenced call sent again with the number of the call answered last (a resend after a lost
// reply) gets that call's reply again and is not applied a second time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zrtools {

// The function result codes of the battle calls this server refuses.
inline constexpr const char* kFecInvalidZone = "FIELD_INVALID_ZONE";   // not the player's zone
inline constexpr const char* kFecNoBattle = "FIELD_NO_BATTLE";         // no spawn plan for the zone
inline constexpr const char* kFecNotStarted = "FIELD_NOT_STARTED";     // a finish without a start
inline constexpr const char* kFecFinishRefused = "FIELD_FINISH_REFUSED";  // RefuseNextFinish's default
// The party screens' refusals.
inline constexpr const char* kFecInvalidSpeedMode = "HERO_INVALID_SPEED_MODE";  // not 0, 1 or 2
inline constexpr const char* kFecInvalidParty = "PARTY_INVALID_PARTY";          // no such party, or over ten places
inline constexpr const char* kFecInvalidUnit = "UNIT_INVALID_GUID";             // a unit not owned, or named twice
inline constexpr const char* kFecEmptyParty = "PARTY_EMPTY_FIELD";              // no unit on the six field places
// The idle reward popup's calls: a take with nothing stacked.
inline constexpr const char* kFecIdleStackEmpty = "FIELD_IDLE_STACK_EMPTY";

// What the server records for the tests (paths, game-log names, unknown commands) is bounded:
// past `kMaxRecorded` entries the oldest go, and an entry is cut at `kMaxRecordedBytes`.
inline constexpr std::size_t kMaxRecorded = 4096;
inline constexpr std::size_t kMaxRecordedBytes = 256;
// The bounds of a request. A path is at most `kMaxPathBytes`, a body at most `kMaxRequestBytes` (the client's largest,
// a batch of game-log records, stays far below) and nests at most `kMaxJsonDepth` arrays and objects (its requests nest
// a few). A body over `kSmallBodyBytes` takes its size from one budget of `kBodyBudgetBytes` for all the bodies being
// read and parsed at once (past it the request is refused with 503 and the client tries again). A connection is read
// whole within `kRequestReadSeconds`, each read within `kReadTimeoutSeconds`; a request not read whole within
// `kRequestGraceMs` (a normal client sends it at once) holds one of `kMaxSlowRequests` places for slow senders, shared
// by all peers, or is closed, so that slow senders never hold the workers a normal call needs. One peer holds at most
// `kMaxConnectionsPerPeer` of the `kWorkerThreads` at once (its next connection is closed unanswered). The sum of a
// chunked body's chunks, and a body read up to the end of its connection, are held to `kMaxRequestBytes` as they come
// (past it 413; a chunk size that is no number 400); an encoded body (Content-Encoding) is refused (415).
// A connection takes a worker only once its first bytes come: until then it waits among at most `kMaxIdleConnections`
// (`kMaxConnectionsPerPeer` of one peer; past a bound the oldest of the peer holding the most is closed for the new
// one), and one that sends nothing for `kIdleCloseMs` is closed.
inline constexpr std::size_t kMaxRequestBytes = 4u << 20;
inline constexpr std::size_t kSmallBodyBytes = 64u << 10;
inline constexpr std::size_t kBodyBudgetBytes = 8u << 20;
inline constexpr std::size_t kMaxPathBytes = 512;  // a longer path is refused (414)
inline constexpr int kMaxJsonDepth = 64;
// A state file nests deeper than a request: the values a request gives sit inside an account,
// inside its player's record and his snapshots.
inline constexpr int kMaxStateJsonDepth = 4 * kMaxJsonDepth;
inline constexpr int kRequestReadSeconds = 10;
inline constexpr int kReadTimeoutSeconds = 5;
inline constexpr int kRequestGraceMs = 250;
inline constexpr int kMaxSlowRequests = 8;
inline constexpr int kWorkerThreads = 48;
inline constexpr int kMaxConnectionsPerPeer = 16;
inline constexpr std::size_t kMaxIdleConnections = 256;
inline constexpr int kIdleCloseMs = 3000;
// The package route's bounds. At most `kMaxPackageDownloads` packages are being sent at once,
// shared by all peers (past it a download is answered 503 at once, and the client tries again); a
// download holds none of its peer's connections. A package is sent from the one copy the server
// holds, `kPackageSliceBytes` at a time; a reader that takes none of it for `kPackageStallMs`, or
// has not taken all of it within `kPackageWriteSeconds`, is dropped.
inline constexpr int kMaxPackageDownloads = 8;
inline constexpr std::size_t kPackageSliceBytes = 64u << 10;
inline constexpr int kPackageStallMs = 2000;
inline constexpr int kPackageWriteSeconds = 20;
// The accounts and players this server makes: at most `kMaxAccounts` and `kMaxPlayers` in all
// (a player is a copy of the fixture account), and at most `kMaxCreationsPerPeer` of both from
// one address within `kCreationWindowSeconds`; past a bound "account/create" is refused with
// `kFecAccountLimit`, "player/create" with `kFecPlayerLimit`.
inline constexpr std::size_t kMaxAccounts = 1000;
inline constexpr std::size_t kMaxPlayers = 1000;
inline constexpr int kMaxCreationsPerPeer = 200;
inline constexpr double kCreationWindowSeconds = 3600;
inline constexpr const char* kFecAccountLimit = "ACCOUNT_CREATE_LIMIT";
inline constexpr const char* kFecPlayerLimit = "PLAYER_CREATE_LIMIT";
// The highest number an id of this server carries ("acc-<n>"); a state file whose counter or
// ids go past it is refused at the start. A call that would take an id at or past it is refused
// with `kFecIdLimit` and changes nothing, so the counter kept in the state file never passes it.
inline constexpr std::int64_t kMaxIdNumber = std::int64_t{1} << 53;
inline constexpr const char* kFecIdLimit = "SERVER_ID_LIMIT";

class FakeGameServer {
public:
    struct Options {
        std::filesystem::path gameDataDir;  // a fixture game-data directory (tables/, texts.json)
        std::filesystem::path repliesDir;   // fixture replies (player_login.json), the client's BuiltInTexts/
        // Optional: a JSON merge patch laid over player_login.json before anything reads it (the
        // demo's own line-up over the fixture account; arrays in the patch replace whole arrays).
        std::filesystem::path loginPatch;
        // The main-dungeon battles (see tests/fixtures/server/field_battle.json); empty: the
        // replies folder's field_battle.json when there is one, else every battle call is refused.
        std::filesystem::path battleFixture;
        std::filesystem::path packagesDir;  // asset packages built into the client (optional)
        // Optional: asset packages served for download (the game data's package catalogue then
        // lists them for the build of the fixture catalogue, and the client's configuration
        // turns the download on); empty: the client uses its built-in packages only.
        std::filesystem::path downloadPackagesDir;
        // The client build the served packages are listed for: the build information
        // `WriteClientResources` writes (android, build 1) and the client's version.
        struct Build {
            std::string platform = "android";
            int verMJ = 0, verMN1 = 1, verMN2 = 0, buildNo = 1;
        } downloadBuild;
        int port = 0;                       // 0: any free port
        std::string country = "KR";         // the location file's country header
        // Optional: an SQLite file that keeps the accounts and links across restarts (made when
        // missing); empty: in memory for the life of the server.
        std::filesystem::path stateFile;
        // Optional: table files ({"table": ..., "rows": [...]}) whose rows join the game data's
        // table of that name (made when the game data has none), in the order given.
        std::vector<std::filesystem::path> extraTables;
        // Optional: the port of a local chat server on 127.0.0.1 (tools/chatserver). With one the
        // client's configuration turns chat on and every reply carries the live-operations
        // documents that name its chat servers there; 0: no chat.
        int chatPort = 0;
        // The key the loopback sign-in tokens are signed with (HMAC-SHA256); empty: a random key
        // made at the start. The client's configuration (`ClientConfigJson`) carries it to the
        // client's loopback providers.
        std::string signInKey;
        // Writes none of its lines about refused calls on the standard error (the fuzz target,
        // whose own reports go there).
        bool quiet = false;
    };

    explicit FakeGameServer(Options options);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int Port() const;
    std::string Url(const std::string& path = "") const;
    // The client's configuration file for this server (server mode "local").
    std::string ClientConfigJson() const;
    // Writes config/default.json and buildinfo.json under `resources` for the client, with the
    // built-in texts and, when a packages folder is set, the built-in asset packages (BuiltInAB/).
    void WriteClientResources(const std::filesystem::path& resources) const;

    // While on, every call answers "under maintenance".
    void SetMaintenance(bool on);
    enum class AlertLevel {
        Command,  // a level-1 code in "cec" ("CMDERR_UNDER_MAINTN" with the maintenance notice)
        Api,      // a level-2 code in "aec", under a "cec" of "OK"
    };
    // Test switch (never set by the server program): the next `times` calls of `command`
    // ("player/login") are answered with `code` at that level instead of their reply, and are
    // not applied. Another alert for the same command replaces the one waiting.
    void AnswerWithAlert(const std::string& command, AlertLevel level, std::string code, int times = 1);
    // Test switches that make the server hostile (never set by the server program):
    // the server no longer knows any account it made;
    void ForgetAccounts();
    // every call is answered by a gzip-encoded body that inflates to this many bytes (0: off).
    void ServeGzipBombReplies(std::size_t inflatedBytes);
    // Serves other game data from now on (a new game-data hash).
    void ReplaceGameData(std::vector<std::uint8_t> dataCli, std::vector<std::uint8_t> dataTxt);
    std::string GameDataHash() const;
    // Answers a POST of `body` to `path` ("/api/<command>" or "/log/<command>") as the routes
    // do, without the transport and the test switches (the fuzz target's way in); empty for
    // another path.
    std::string AnswerPost(const std::string& path, const std::string& body);
    // Every request path seen, in arrival order (the last `kMaxRecorded` of them; the game-log
    // names and the unknown commands are bounded the same).
    std::vector<std::string> Paths() const;
    // The commands refused as unknown (no handler registered), in arrival order.
    std::vector<std::string> UnknownCommands() const;
    // The names of the game-log records "gamelog/sendCommons" brought, in arrival order.
    std::vector<std::string> GameLogNames() const;

    // The next "field/finishBattle" is refused with `fec` (anything but "OK"); the battle stays
    // started and nothing of the account changes.
    void RefuseNextFinish(std::string fec = kFecFinishRefused);
    // The next won "field/finishBattle" names `zone` as its next zone (any number, such as one
    // the game data has no row for) and keeps the account in the zone it fought; with
    // `accountMovesOn` the account moves on to the next zone all the same, as its change list says.
    void ServeWildNextZone(std::int64_t zone, bool accountMovesOn = false);
    enum class Silence {
        Hang,  // the connection is accepted and held open, and no reply ever comes
        Drop,  // the connection is closed before a whole reply is sent
    };
    // No call is answered from now on, or, with `fromCommand` (e.g. "field/finishBattle"), from
    // the next call of that command on (calls before it are answered). Held calls are let go
    // when the server stops.
    void StopAnswering(Silence how, std::string fromCommand = "");
    // The next call of `command` is applied as usual, but its reply breaks off after its
    // headers, as a reply lost on the way. The client's resend of that sequenced call (the same
    // sequence number) is answered with the same reply, and applied only once.
    void LoseNextReply(std::string command);
    // From now on a resent sequenced call is handled as a new call, as by a server that keeps no
    // answered reply: the resend of a finish already applied is refused with `kFecNotStarted`.
    void AnswerResendsAnew();
    // Answers calls again (held calls are answered too).
    void ResumeAnswering();
    // The next call of `command` ("field/updateIdleStack", "field/takeIdleStack",
    // "field/startBattle", "field/finishBattle") is refused with `fec` (anything but "OK");
    // nothing changes.
    void RefuseNextCall(const std::string& command, std::string fec);
    // The main-dungeon zone of a player as the server holds it (the player who logged in last
    // when `playerGuid` is empty); -1 for no such player.
    int PlayerZone(const std::string& playerGuid = "") const;

    // The party screens' calls as the server holds them (the player who logged in last when
    // `playerGuid` is empty): the battle speed (0 until set), a party's member guids (empty until
    // saved).
    int PlayerSpeedMode(const std::string& playerGuid = "") const;
    std::vector<std::string> PlayerParty(const std::string& partyID, const std::string& playerGuid = "") const;
    // A unit's level as the server holds it; -1 for no such player or unit.
    int PlayerUnitLevel(const std::string& unitGuid, const std::string& playerGuid = "") const;
    // The guid of the gear a unit wears in a part ("GA", "GB", "GC") as the server holds it;
    // empty for a free part or no such player or unit.
    std::string PlayerUnitGear(const std::string& unitGuid, const std::string& part, const std::string& playerGuid = "") const;
    // A unit's upper passive skill level as the server holds it; -1 for no such player or unit.
    int PlayerUnitUpperPassiveLevel(const std::string& unitGuid, const std::string& playerGuid = "") const;
    // The enchant item of a gear instance as the server holds it; empty for none.
    std::string PlayerGearEnchant(const std::string& gearGuid, const std::string& playerGuid = "") const;
    // Whether the account holds a gear instance (the login reply's "gears" then name it).
    bool PlayerHasGear(const std::string& gearGuid, const std::string& playerGuid = "") const;
    // A unit's type as the server holds it; empty for no such player or unit.
    std::string PlayerUnitType(const std::string& unitGuid, const std::string& playerGuid = "") const;
    // The inventory as the server holds it: an item's held count and a stored relic stack's count
    // ("CR#" + relic id); -1 for no such player or entry.
    long long PlayerItemCount(const std::string& itemID, const std::string& playerGuid = "") const;
    // The amount of a currency the player holds now; -1 without such a player or currency.
    long long PlayerCurrency(const std::string& type, const std::string& playerGuid = "") const;
    int PlayerColdRelicCount(const std::string& crID, const std::string& playerGuid = "") const;
    // A part of what the server holds of a player, as JSON text: the value at a JSON pointer into
    // {"account": ..., "social": ...} ("/account/hero/growth/level"); empty for no such player
    // or value.
    std::string PlayerState(const std::string& pointer, const std::string& playerGuid = "") const;

    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zrtools
