#pragma once
// The headless client: the engine loop, the contexts root, the meta services registered in the
// Meta context, the game-server client and downloader, the device account store and the
// launcher with its meta, start and input trees, wired together and run from boot to the
// logged-in state. The start-up runs through its scenes (launch, title, battle scene) and the
// pre-login popups of the system popup layer; the player's part (answering the consent popups,
// the touch to start, the alerts it is given answers for) is clicked through the event system,
// by the client itself unless told otherwise, and an alert that would wait for the player past
// those answers ends the run with its text.
#include "ZoneEntry.h"
#include "play/ScreenCheck.h"
#include "game/contexts/start/StartTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SoundManager.h"

class Contexts;
namespace Engine {
struct InputState;
struct DrawList;
}
namespace Meta {
class FontService;
class IEngineAssetService;
}  // namespace Meta

namespace UI::Assembly {
class InterfaceAssembly;
}

namespace App {

class ClientBattles;
using ClientInterface = UI::Assembly::InterfaceAssembly;
class ClientPlatform;
class ClientScenes;

// The client's sound output: a sound manager and its two music channels.
struct ClientSound {
    std::unique_ptr<Engine::ISoundManager> manager;
    std::unique_ptr<Engine::IAudioSource> musicA, musicB;
};

// What a frame shows, for a presenter that draws it (the windowed client).
struct FrameView {
    Contexts& contexts;
    ClientBattles* battles = nullptr;  // from entering play on
    Meta::FontService* fonts = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    const char* launchState = "";
    // The interface (the hub from entering play on), drawn over the battle field; a window
    // feeds it its input.
    ClientInterface* ui = nullptr;
    // While the scripted player plays: the input it gives the interface this frame, in place
    // of the window's. None: the window's own input.
    const Engine::InputState* playerInput = nullptr;
    // A screenshot the scripted player asks of this frame: its file stem ("03-zone1-battle");
    // none: no step asked for one.
    const std::string* screenshot = nullptr;
    // Checks what that screenshot shows (the screen check, ScreenCheck.h): the presenter calls
    // it with the frame's screen pass, whether a package holds a sprite and the pixels drawn.
    // None: no check.
    const std::function<void(const std::string& stem, const Engine::DrawList& screen,
                             const std::function<bool(const std::string&)>& spriteExists,
                             const ScreenCheck::Pixels& pixels)>* checkShot = nullptr;
};

// What the client fights once its world is built: the idle battle for a stretch of game time,
// then the scripted player plays zone after zone through the screens (lobby, zone entry, main
// battle, result, progress map at the next zone), then the idle battle fights again.
struct FightOptions {
    double idleSeconds = 60;  // game seconds the idle battle fights before the main battle
    // The test game speed: game seconds per real second (test builds apply it; others run at 1).
    float gameSpeed = 20;
    bool mainBattle = true;
    // The main battles the scripted player fights, one a zone (a defeat tries the zone again);
    // it stops after a finish the server refused or that got no answer.
    int zones = 3;
    // False: a person plays in the window (after the idle stretch the run goes on, with no time
    // limit, until the window is closed).
    bool scripted = true;
    // The most game seconds a main battle may take, from its start to its result; the run
    // stops with a failure past it. Every other step of the player has 120 s of game time.
    double mainBattleLimitSeconds = 1200;
    // The most real seconds one step of the player may take.
    double stepRealSeconds = 120;
    double idleBackSeconds = 2;  // game seconds the idle battle fights once it is back
    // The screen tour: before its one zone the scripted player opens every screen reachable by
    // clicks from the lobby and a screenshot of each is asked, named after its template
    // (TourSteps.h); `FightResult::tour` lists them.
    bool tour = false;
    // An account without tutorial progress: the scripted player also reads the tutorial's pages
    // when they come up (the opening's stories line by line, a chapter's buttons), with a
    // screenshot of each page ("tutorial-N", "opening-N").
    bool tutorial = false;
    // With the tutorial: after the zones the lobby stays while chapters come up (those that wait
    // for the calm lobby), so the scripted player plays them through.
    bool tutorialAfterZones = true;
    // The screen check over the scripted player's screenshots (ScreenCheck.h): its report is
    // written to `screenReport` (a JSON file) and its findings the allow list (a JSON file, none:
    // an empty list) does not take are in `FightResult::screenFindings`.
    bool screenCheck = false;
    std::string screenReport;
    std::string screenAllowList;
};

// What the fight did.
struct FightResult {
    int waves = 0, kills = 0, deaths = 0, drops = 0;  // the first idle stretch
    double gameSeconds = 0, wallSeconds = 0;
    bool mainBattleStarted = false;  // the idle battle handed over to a main battle
    std::optional<MainBattleResult> mainBattle;  // the last one's finish as the reply records it
    std::vector<MainBattleResult> zones;  // every main battle's, in order
    // The player's steps that happened, in order ("zone 1: battle").
    std::vector<std::string> steps;
    bool idleBack = false;  // the idle battle fights again after the main battle
    // The account was reloaded from the server after the main battle (its finish was refused
    // after a resend), and the idle battle started again over the new login's World.
    bool accountReloaded = false;
    // The screen tour's screens, by template, in the order they were shot.
    std::vector<std::string> tour;
    // Errors the client showed during the fight (popups, stopped battles), in order.
    std::vector<std::string> errors;
    // The screen check's findings off its allow list ("screen: kind: object: detail"), and how
    // many screens it checked.
    std::vector<std::string> screenFindings;
    std::size_t screensChecked = 0;
    // Why the fight stopped short, empty when it went through.
    std::string failure;
};

struct ClientOptions {
    std::filesystem::path resources;  // packed files: config/, buildinfo.json
    std::filesystem::path dataFolder;  // settings, keys, downloaded game data
    double timeoutSeconds = 120;      // the run gives up after this much real time
    // The client's clocks run virtual: each frame lasts one frame of the application's target
    // frame rate whatever its real length, so a headless run goes as fast as the machine allows.
    // Off: real time.
    bool virtualClock = false;
    float retryDelaySeconds = 5.0f;   // the game-server client's delay before a retry
    int retryCount = 5;
    double requestTimeoutSeconds = 20;  // the game-server client's limit of one attempt
    // Each launch state as it passes, and the closing summary.
    std::function<void(const std::string&)> print;
    // None: the run ends once the world is built.
    std::optional<FightOptions> fight;
    // Called at the end of every frame (the windowed client draws there); false asks the run
    // to quit (the window was closed). None: headless.
    std::function<bool(const FrameView&)> onFrameEnd;
    // The sound output (the window build: SDL2_mixer). None: a recording stand-in, silent.
    std::function<ClientSound()> makeSound;
    // The client answers the pre-login popups (the age when asked, the service and policy
    // consents, the download warning) and touches the title once its prompt shows, through the
    // event system. Off: a player does (TouchTitle for the touch); a popup that no player
    // answers keeps the run waiting.
    bool answerPreLoginPopups = true;
    bool touchTitle = true;
    // A client that plays the title itself also answers this many alerts as a person would (the
    // server's alerts, the download's retry popup), pressing their button; past them an alert
    // ends the run with its text. 0: it answers none.
    int answerAlerts = 0;
};

// A person plays the client (a window without the scripted player): the title waits for the
// player's touch and the pre-login popups for the player's answers, for as long as the player
// takes unless the run was given a time limit of its own (`timeoutGiven`).
void LeaveStartToPlayer(ClientOptions& options, bool timeoutGiven);

struct ClientResult {
    bool loggedIn = false;
    std::string message;  // the summary line, or why the run stopped
    Start::LaunchState lastState = Start::LaunchState::Init;
    std::string accountGuid;
    std::string playerGuid;
    // After a login: the one-line summary of the world built from the login reply.
    std::string worldSummary;
    // When the options asked for a fight and the world was built.
    std::optional<FightResult> fight;
};

class Client {
public:
    explicit Client(ClientOptions options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Runs frames until the login is done, the run fails or the time is up; then, when the
    // options ask for it, the fight.
    ClientResult Run();
    // The contexts root of this client (its Meta context holds the registered services).
    Contexts& GetContexts();
    // The player's touch to start: a click at the centre of the title's touch area through the
    // event system (on the next two frames); false while the title is not shown.
    bool TouchTitle();
    // The start-up scenes and the system popup layer.
    ClientScenes& Scenes();
    // The platform services' stand-ins (sign-in, push, local notifications, web image cache).
    ClientPlatform& Platform();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
