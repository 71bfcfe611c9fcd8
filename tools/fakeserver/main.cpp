// The local game server for the client: serves on 127.0.0.1 until stopped.
//   zr_fakeserver --gamedata DIR --replies DIR [--port N] [--client-resources DIR] [--packages DIR]
//                 [--download-packages DIR] [--battles FILE] [--login-patch FILE] [--state FILE] [--table FILE]...
//                 [--chat-port N]
// --download-packages serves the packages of that folder for the client's asset download.
// --chat-port names the port of the local chat server (tools/chatserver) the client chats on.
// --battles names the main-dungeon battle fixture (default: field_battle.json of --replies).
// --login-patch lays a JSON merge patch over the login fixture (scripts/run: the demo's line-up).
// --state keeps the accounts in that SQLite file, so that they survive a restart.
// The loopback sign-in tokens are signed with the key of the environment's ZR_SIGNIN_KEY, else
// with a random key made at the start (the client's configuration written with
// --client-resources carries it).
// With --client-resources it writes the client's configuration for this server there (and the
// asset packages of --packages as its built-in packages), then prints "listening on <port>".
#include "FakeGameServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    zrtools::FakeGameServer::Options options;
    std::string resources;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--gamedata") options.gameDataDir = argv[i + 1];
        else if (arg == "--replies") options.repliesDir = argv[i + 1];
        else if (arg == "--port") options.port = std::atoi(argv[i + 1]);
        else if (arg == "--client-resources") resources = argv[i + 1];
        else if (arg == "--packages") options.packagesDir = argv[i + 1];
        else if (arg == "--download-packages") options.downloadPackagesDir = argv[i + 1];
        else if (arg == "--battles") options.battleFixture = argv[i + 1];
        else if (arg == "--login-patch") options.loginPatch = argv[i + 1];
        else if (arg == "--state") options.stateFile = argv[i + 1];
        else if (arg == "--table") options.extraTables.emplace_back(argv[i + 1]);
        else if (arg == "--chat-port") options.chatPort = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "zr_fakeserver: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (const char* key = std::getenv("ZR_SIGNIN_KEY"); key != nullptr) options.signInKey = key;
    if (options.gameDataDir.empty() || options.repliesDir.empty()) {
        std::fprintf(stderr, "usage: zr_fakeserver --gamedata DIR --replies DIR [--port N] [--client-resources DIR] "
                             "[--packages DIR] [--download-packages DIR] [--battles FILE] [--login-patch FILE] "
                             "[--state FILE] [--table FILE]... [--chat-port N]\n");
        return 2;
    }
    try {
        zrtools::FakeGameServer server(options);
        if (!resources.empty()) server.WriteClientResources(resources);
        std::printf("listening on %d\n", server.Port());
        std::fflush(stdout);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zr_fakeserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
