// The client program: boots the headless client against the game server of the local
// configuration, printing each launch state as it passes, until it is logged in.
//   zr_client [--resources DIR] [--data DIR] [--timeout SECONDS]
// Exit status 0 when logged in, 1 when the start-up stopped (the reason is printed), 2 for
// bad arguments.
#include "ClientApp.h"

#include "platform/engine/AppFiles.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    App::ClientOptions options;
    options.resources = Engine::PackedFiles().Root();
    options.dataFolder = Engine::AppDataFolder::DefaultPath();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--resources") options.resources = argv[++i];
        else if (i + 1 < argc && arg == "--data") options.dataFolder = argv[++i];
        else if (i + 1 < argc && arg == "--timeout") options.timeoutSeconds = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: zr_client [--resources DIR] [--data DIR] [--timeout SECONDS]\n");
            return 2;
        }
    }
    options.print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    std::printf("zr_client %s\n", ZR_VERSION);
    try {
        App::Client client(options);
        const auto result = client.Run();
        if (!result.loggedIn) {
            std::fprintf(stderr, "zr_client: cannot boot: %s\n", result.message.c_str());
            return 1;
        }
        std::printf("%s\n", result.message.c_str());
        if (!result.worldSummary.empty()) std::printf("%s\n", result.worldSummary.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zr_client: %s\n", e.what());
        return 1;
    }
}
