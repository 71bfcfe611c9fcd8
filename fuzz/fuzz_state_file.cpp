// Feeds arbitrary state files to the local game server's start: an input is an id counter and
// an account's stored document (the bytes up to the first newline are the counter, stored as an
// integer when they read as one, else as text; the rest is the document), written into a state
// file of this server. The start must load it or refuse it with a reason (the program prints it
// and stops); nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <exception>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "ServerState.h"

namespace {

const std::filesystem::path& StateFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zr-fuzz-state-" + std::to_string(::getpid()) + ".db");
    return file;
}

bool Write(const std::string& counter, const std::string& doc) {
    std::filesystem::remove(StateFile());
    sqlite3* db = nullptr;
    if (sqlite3_open(StateFile().string().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = sqlite3_exec(db,
                           "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                           "CREATE TABLE accounts (guid TEXT PRIMARY KEY, doc TEXT NOT NULL);"
                           "CREATE TABLE links (connID TEXT PRIMARY KEY, accountGuid TEXT NOT NULL);"
                           "CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "CREATE TABLE linkSessions (session TEXT PRIMARY KEY, issuedAt INTEGER NOT NULL);",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    const auto run = [&](const char* sql, const std::string& text, bool asNumber) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
        char* end = nullptr;
        const long long n = std::strtoll(text.c_str(), &end, 10);
        if (asNumber && !text.empty() && end == text.c_str() + text.size()) sqlite3_bind_int64(s, 1, n);
        else sqlite3_bind_text(s, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
        return done;
    };
    ok = ok && run("INSERT INTO accounts (guid, doc) VALUES ('acc-1', ?)", doc, false);
    ok = ok && run("INSERT INTO counters (name, value) VALUES ('nextId', ?)", counter, true);
    sqlite3_close(db);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    if (!Write(input.substr(0, newline), input.substr(newline + 1))) return 0;
    zrtools::fake::Server server;
    server.options.stateFile = StateFile();
    server.options.quiet = true;
    try {
        server.LoadState();
    } catch (const std::exception&) {
        // Refused with its reason: the start's answer to a state it cannot take.
    }
    return 0;
}
