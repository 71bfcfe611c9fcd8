#pragma once
// The headless client: the engine loop, the contexts root, the meta services registered in the
// Meta context, the game-server client and downloader, the device account store and the
// launcher with its meta, start and input trees, wired together and run from boot to the
// logged-in state. The scenes' part (the launch scene ending, the title animation, the
// player's tap on the title, the consent popups) is played by the client itself, and a
// message popup that would wait for the player ends the run with its text.
#include "GameInit.h"
#include "Launcher.h"
#include "game/start/StartSystems.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Contexts;

namespace App {

struct ClientOptions {
    std::filesystem::path resources;  // packed files: config/, buildinfo.json
    std::filesystem::path dataFolder;  // settings, keys, downloaded game data
    double timeoutSeconds = 120;      // the run gives up after this much real time
    float retryDelaySeconds = 5.0f;   // the game-server client's delay before a retry
    int retryCount = 5;
    // Each launch state as it passes, and the closing summary.
    std::function<void(const std::string&)> print;
};

struct ClientResult {
    bool loggedIn = false;
    std::string message;  // the summary line, or why the run stopped
    Start::LaunchState lastState = Start::LaunchState::Init;
    std::string accountGuid;
    std::string playerGuid;
    // After a login: the one-line summary of the world built from the login reply.
    std::string worldSummary;
};

class Client {
public:
    explicit Client(ClientOptions options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Runs frames until the login is done, the run fails or the time is up.
    ClientResult Run();
    // The contexts root of this client (its Meta context holds the registered services).
    Contexts& GetContexts();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
