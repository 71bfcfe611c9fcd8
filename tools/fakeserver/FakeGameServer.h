#pragma once
// A local game server for the client, on loopback only: it answers the start-up calls
// ("meta/queryStatusV2", "account/create", "account/access", "player/create", "player/login"),
// the location file and the two game-data files, from the fixture game data and replies, and
// takes the client's error reports ("report/writeClientLog").
// Accounts live in memory for the life of the server.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zrtools {

class FakeGameServer {
public:
    struct Options {
        std::filesystem::path gameDataDir;  // a fixture game-data directory (tables/, texts.json)
        std::filesystem::path repliesDir;   // fixture replies (player_login.json), the client's BuiltInTexts/
        std::filesystem::path packagesDir;  // asset packages built into the client (optional)
        int port = 0;                       // 0: any free port
        std::string country = "KR";         // the location file's country header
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
    // Test switches that make the server hostile (never set by the server program):
    // the server no longer knows any account it made;
    void ForgetAccounts();
    // every call is answered by a gzip-encoded body that inflates to this many bytes (0: off).
    void ServeGzipBombReplies(std::size_t inflatedBytes);
    // Serves other game data from now on (a new game-data hash).
    void ReplaceGameData(std::vector<std::uint8_t> dataCli, std::vector<std::uint8_t> dataTxt);
    std::string GameDataHash() const;
    // Every request path seen, in arrival order.
    std::vector<std::string> Paths() const;

    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zrtools
