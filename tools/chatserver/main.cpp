// The local chat server program: zr_chatserver [--port N] [--history FILE]. Prints "listening on
// 127.0.0.1:PORT" once it accepts connections and relays chat until it is stopped (SIGINT or
// SIGTERM). --history seeds the channels' latest messages from a JSON array of
// {"channel", "userID", "msg"} objects; the entries it cannot read are reported and left out.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "ChatHistory.h"
#include "ChatRelayServer.h"

int main(int argc, char** argv) {
    unsigned long port = 0;
    std::vector<zrtools::ChatRelayServer::Seed> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            port = std::strtoul(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || port > 65535) {
                std::fprintf(stderr, "zr_chatserver: bad port %s\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--history") == 0 && i + 1 < argc) {
            try {
                zrtools::ChatHistoryFile history = zrtools::ReadChatHistory(argv[++i]);
                // A damaged file is reported and left as it is; the server starts with what it read.
                for (const std::string& problem : history.problems)
                    std::fprintf(stderr, "zr_chatserver: %s\n", problem.c_str());
                seeds.insert(seeds.end(), history.seeds.begin(), history.seeds.end());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zr_chatserver: %s\n", e.what());
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: zr_chatserver [--port N] [--history FILE]\n");
            return 2;
        }
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Blocked before the server's thread starts, so only the wait below takes them.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        zrtools::ChatRelayServer server(static_cast<unsigned short>(port), seeds);
        std::printf("listening on 127.0.0.1:%d\n", server.Port());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
        std::printf("stopped after %zu messages\n", server.Relayed());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zr_chatserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
