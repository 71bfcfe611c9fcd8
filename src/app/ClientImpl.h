#pragma once
// The headless client's inside, shared by the sources that build it: start-up and launch
// (ClientApp.cpp), the services made over the meta services (ClientServices.cpp), the backends
// (ClientBackends.cpp), the world build and the run to the login (ClientWorld.cpp), the battles
// and the fight (ClientFight.cpp), and the scripted play with its screenshots (ClientPlay.cpp).
// Only the client's own sources include it; the parts it owns are held by pointer and declared
// ahead, so each source includes only what it uses.
#include "ClientApp.h"
#include "GameInit.h"
#include "Launcher.h"

#include "game/backend/AppControl.h"
#include "game/backend/ServerHost.h"
#include "game/root/Contexts.h"
#include "game/start/LaunchPorts.h"
#include "game/start/StartServerClock.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/WebRequest.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ProtectedStorage;
class SceneObject;
class ServiceSet;
class SettingsStore;
}  // namespace Engine
namespace Start {
class AccInfoLoadService;
class GameServerCalls;
}
namespace Q407::Backend {
class Downloader;
}
namespace ZR::Backend {
class ZRGameServer;
}
namespace Q407::Backend::Chat {
class ChatManager;
}
namespace ZR::Tutorial {
class HubTutorial;
}
namespace ZR::Guide {
class GuideStep;
}
namespace ZR::GameLog {
class SettingsOnceKeys;
}
namespace GameConsts {
class ISettingsStore;
}
namespace ZR::GameLog::Server {
class LogServer;
}
namespace ZRInput {
struct InputPorts;
}
namespace World {
class RelicHelperService;
class UnitHelperService;
class WorldFacade;
class WorldInstService;
class WorldSystems;
struct Services;
}  // namespace World

namespace App {

// The facades, the world services and the backends are deleted in the source that makes them
// (ClientServices.cpp, ClientBackends.cpp), so the sources that only hold them need not read
// their headers.
struct PartDelete {
    void operator()(Start::StartFacade* p) const;
    void operator()(World::WorldFacade* p) const;
    void operator()(World::UnitHelperService* p) const;
    void operator()(World::WorldInstService* p) const;
    void operator()(World::RelicHelperService* p) const;
    void operator()(World::Services* p) const;
    void operator()(World::WorldSystems* p) const;
    void operator()(ZR::Backend::ZRGameServer* p) const;
    void operator()(ZR::GameLog::Server::LogServer* p) const;
    void operator()(Q407::Backend::Chat::ChatManager* p) const;
    void operator()(Start::GameServerCalls* p) const;
    void operator()(ZR::GameLog::SettingsOnceKeys* p) const;
    void operator()(Q407::Backend::Downloader* p) const;
    void operator()(GameConsts::ISettingsStore* p) const;
};
template <class T>
using Part = std::unique_ptr<T, PartDelete>;

class BattleTally;
class MetaServiceSet;
class MetaLaunchPorts;
class ScriptedPlayer;
struct PlayStep;
struct TourHost;
namespace ScreenCheck {
class Report;
}

// The screen the headless interface is laid out on (the window's size).
inline constexpr Engine::Vector2 kPlayScreen{1280, 720};

// The client's popup layer over the system popup layer of the interface: the server's alerts
// (message popups and their scene popups) and the start-up's popups open there, for the player to
// answer. A client that plays itself (`playerStops`) answers as many alerts as it is given
// (`alertAnswers`, the download's retry popup among them): its player presses their button
// (AlertAnswer.h); past them, or where the layer cannot show a popup, an alert it cannot answer
// ends the run with its text instead, and a message popup opens nothing.
class HeadlessPopup final : public ZR::Backend::ISystemPopup {
public:
    bool IsPopupOn() const override;
    void Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag,
              std::function<void()>, bool) override;
    void OpenSceneUIPopup(const std::string& name, std::vector<ZR::Backend::PopupArg> params) override;
    void RunAccepted();
    // Whether the client's player answers this popup of the layer.
    bool Answers(const Engine::SceneObject& popup) const;
    std::optional<std::string> stopped;
    bool stoppedByMessage = false;
    // The client plays the title itself: a popup it does not answer stops the run.
    bool playerStops = true;
    // The alerts the client's player still answers.
    int alertAnswers = 0;
    std::vector<std::function<void()>> accepted;
    // What the player's agreement stores before the popup's own action runs.
    std::function<void()> onAgree;
    // Told of every alert that opens ("Server error: ..." for a message popup, the scene popup's
    // name and texts).
    std::function<void(const std::string&)> onShown;
    // The service set of the interface's scene, whose system popup layer the popups open on
    // (none before the interface is made and once it is gone).
    const Engine::ServiceSet* services = nullptr;

private:
    // Takes one of the answers left for an alert that opened as `popup`; false when none is left.
    bool TakeAnswer(Engine::SceneObject& popup);
    std::vector<std::weak_ptr<Engine::SceneObject>> answering_;
};

// Prints each launch state as the Start context's event systems announce it.
struct LaunchPrinter final : IStartAnyLaunchStateListener {
    std::function<void(const std::string&)> print;
    void OnStartAnyLaunchState(StartEntity*, const Start::LaunchState& s) override;
};

struct Client::Impl : ILaunchReactions, Start::ILaunchDownloads, Start::IDataFolder, Start::IApp,
                      Q407::Backend::IAppControl {
    ClientOptions o;
    Engine::Clock clock;
    Engine::FrameLoop loop{clock};
    Engine::WebRequests web;
    Engine::NetworkReachability reachability;
    Engine::PackedFiles packed;
    std::unique_ptr<Engine::SettingsStore> settings;
    std::unique_ptr<Engine::ProtectedStorage> secrets;
    HeadlessPopup popup;
    Contexts contexts;
    StartContext& startContext = contexts.start();
    Start::StartServerClock serverClock{startContext};
    std::unique_ptr<MetaServiceSet> metaServices;
    std::unique_ptr<MetaLaunchPorts> ports;
    std::unique_ptr<Start::AccInfoLoadService> accounts;
    Part<ZR::Backend::ZRGameServer> server;
    Part<ZR::GameLog::Server::LogServer> logServer;
    Part<Q407::Backend::Chat::ChatManager> chat;
    Part<Start::GameServerCalls> serverCalls;
    Part<ZR::GameLog::SettingsOnceKeys> onceKeys;
    Part<GameConsts::ISettingsStore> optimizationSettings;
    Part<Q407::Backend::Downloader> downloader;
    Part<Start::StartFacade> facade;
    std::unique_ptr<GameInit> gameInit;
    std::unique_ptr<SystemsLauncher> launcher;
    LaunchPrinter printer;
    bool quitAsked = false;
    // The World facade and the world services live as long as the client; each rise to
    // WorldReady builds a new World tree over them.
    Part<World::WorldFacade> worldFacade;
    Part<World::UnitHelperService> unitHelper;
    Part<World::WorldInstService> worldInst;
    Part<World::RelicHelperService> relicHelper;
    Part<World::Services> worldServices;
    Part<World::WorldSystems> worldTree;
    // The last world build that failed, with its reason; empty after a build that succeeded.
    std::string worldBuildFailure;
    // The interface and the client's sound services, made with the meta services; the battles
    // reach it, so it outlives them.
    std::unique_ptr<ClientInterface> ui;
    // The platform services' stand-ins beside the interface (made by MakePlatform).
    std::unique_ptr<ClientPlatform> platform;
    // The start-up scenes and the system popup layer, in the interface's scene.
    std::unique_ptr<ClientScenes> scenes;
    // The battles and the battle field, made when the world is first ready (the view service
    // takes the pools then) and dropped with the world.
    std::unique_ptr<ClientBattles> battles;
    // The run's observers of the fight, stepped after the battles every fixed step.
    std::unique_ptr<BattleTally> idleTally, mainTally;
    std::unique_ptr<ZoneEntry> zoneEntry;
    // The battle scene's tutorial over the hub, while the hub is open.
    std::unique_ptr<ZR::Tutorial::HubTutorial> tutorial;
    void OpenTutorial();
    // The scripted player while it plays, and the screenshot one of its steps asked for.
    std::unique_ptr<ScriptedPlayer> player;
    std::string playerShot;
    int playerShots = 0;
    // The tour's screens shot so far (the tour only).
    std::vector<std::string> tourShots;
    bool touring = false;
    // The tour's own stops have begun after a new account's tutorial (the tutorial's
    // interruptions leave the screens it opens to it).
    bool tourBegun = false;
    // A step guide has shown since the lobby was last calm: the player follows it and then takes
    // the screens it led to back to the lobby.
    bool guideFollowed = false;
    // The step on screen, since when it shows and when a step last showed (wall seconds; the
    // step's start on the interface's clock too): a step that nothing the player presses ends in
    // time on both clocks is given up (the main tab leaves its screen). On a loaded machine the
    // headless interface's clock can fall behind the wall clock, and the player's presses keep
    // to the interface's clock.
    const void* guideStepSeen = nullptr;
    double guideStepSince = 0, guideLastShown = -1e9, guideStepSinceReal = 0;
    // Notes the step on screen; true while it has shown too long to be followed.
    bool GuideStale(ZR::Guide::GuideStep* step);
    // The screen check over the player's screenshots (ScreenCheckHost.cpp), while it is asked.
    std::shared_ptr<ScreenCheck::Report> screenReport;
    std::set<std::string, std::less<>> screenIds;
    std::size_t screensChecked = 0;
    std::function<void(const std::string&, const Engine::DrawList&, const std::function<bool(const std::string&)>&,
                       const ScreenCheck::Pixels&)>
        checkShot;
    // Starts the check (false with the reason in the result when its allow list does not read),
    // and writes its report and gives its findings to the result.
    bool StartScreenCheck(const FightOptions& f, FightResult& result);
    // What the screen shows now of things other screens show too (thing, value), for the
    // check's contradictions.
    std::vector<std::pair<std::string, std::string>> ScreenFacts();
    void EndScreenCheck(const FightOptions& f, FightResult& result);
    std::int64_t idleSteps = 0, mainSteps = 0;
    std::vector<std::string> fightErrors;
    // Reloads of the account from the server asked so far (a call refused after a resend).
    int accountReloads = 0;
    std::set<std::string> printedWarnings;

    // ---- start-up and launch (ClientApp.cpp; the makers and ports named below elsewhere) ----

    explicit Impl(ClientOptions options);
    ~Impl() override;

    // Problems met before the error reporting exists wait for it.
    std::vector<std::string> earlyProblems;
    void ReportProblem(const std::string& message);
    // A failed step of the launcher's schedule: logged and reported as a client error, without
    // the fatal popup (the rest of the client runs on).
    void ReportStepFault(const std::string& message) override;

    void Print(const std::string& line) const;

    Start::LaunchState Launch();
    Start::LoginState Login();

    // The World facade and the world services (ClientServices.cpp, as the next four and
    // MakeStartFacade).
    void MakeWorldServices();
    // The start-up scenes over the interface; the application starts in "LaunchScene".
    void MakeScenes();
    // The interface over the meta services, with the client's sound output.
    void MakeInterface();
    void MakePlatform();
    // What the input tree reaches: the World facade and unit helper made at start, the Start
    // facade's live-operations hash, the stored device account, and the console for refusals.
    ZRInput::InputPorts InputPorts();

    // The Start facade (ClientServices.cpp).
    void MakeStartFacade();
    // The game-server client, log server, chat, game-log bindings and downloader, the error
    // reporting, the backends' frame steps, and their ends in the client's destruction
    // (ClientBackends.cpp, with the downloads and the attribution start).
    void MakeBackends();
    void MakeGameInit();
    // The start and input trees, started by the launcher.
    void MakeStartTrees();
    void AddBackendSteps();
    void UnbindGameLog();
    void StopChat();

    void ResumeServer() override;

    // ILaunchDownloads (ClientBackends.cpp, as ResumeServer and StartAttribution)
    void QueryLocation(const std::string& url, int timeout, LocationFn onAnswer) override;
    void GetBytes(const std::string& url, ProgressFn onProgress, BytesFn onDone) override;

    // IDataFolder
    std::optional<Start::Bytes> Read(const std::string& name) const override;
    void Write(const std::string& name, const Start::Bytes& bytes) override;

    // IApp and IAppControl
    void Quit() override;
    double RealtimeSinceStartup() const override;
    void StartAttribution() override;
    std::optional<std::string> ReadResourceText(const std::string& path) const override;
    void OpenURL(const std::string& url) override;
    std::string openedURL;  // the last page the client opened

    // The run to the login and its result (ClientWorld.cpp).
    ClientResult Finish(bool ok, std::string message);
    ClientResult Run();
    // Prints the asset download as it goes: its start, each quarter of its progress, its end.
    void PrintAssetDownload();
    int downloadStatePrinted = -1, downloadQuarterPrinted = -1;

    // ---- the world (ClientWorld.cpp) ----

    // ILaunchReactions
    // A new World tree on every rise to WorldReady: it registers the services and builds the
    // World context from the login reply. A build that fails leaves no half-built account: the
    // World context is reset, no tree runs, and the failure is reported.
    void BuildWorld() override;
    // Back to the title (logout, reboot): the tree stops and the World context is emptied, so
    // the next login builds only its own account.
    void DeactivateWorld() override;
    // The account may differ from the server's: the game restarts through the interface hub
    // (a new login, the World built again from its reply).
    void ReloadAccount(const std::string& reason);
    Feature* WorldTree() override;

    // After login: the launcher hears WorldReady and builds the world; the run goes on until
    // the calls of the start of the world (the friend query) are answered, then ends with the
    // login line and a one-line summary of the built world.
    ClientResult FinishWorld(std::string loginLine, Engine::FrameTimer& timer,
                             std::chrono::steady_clock::time_point begin);
    // "world: 3 units, 4 parties (Default, ...), currencies gold 5000, ...".
    std::string WorldSummary();

    // ---- the battles and the fight (ClientFight.cpp) ----

    // The battles over the client's contexts and services; made once the game data is loaded.
    ClientBattles& EnsureBattles();
    // Every battle's manager gets its listener-interface flag, kept over resets.
    void PreparePlay() override;
    // The view service listens to the battles' assets, the battle trees are built (every battle
    // deactivated) with their status listener, and the battle root starts the idle battle.
    void SetupBattles() override;
    void TearDownBattles() override;
    Feature* BattleTree(std::string_view battle, BattleTreeKind kind) override;
    // After every fixed step of the battles: the counts of the fight and the zone entry's and
    // the result screen's parts.
    void AfterBattleStep();

    static std::string Seconds(double s);

    // One frame of the fight; false once a popup that the run cannot answer has stopped it.
    // Popups shown meanwhile (the client's errors) are printed and taken as seen.
    // Runs the next frame: as long as it really took, or on the virtual clock a frame's worth.
    void NextFrame(Engine::FrameTimer& timer);
    // The pause of a loop that waits frame after frame (for a reply, a launch state, a battle):
    // in a window a real sleep; on the virtual clock only while replies are in flight, and only
    // until one of them moves, since nothing else there needs real time to pass.
    void BetweenFrames(double seconds);
    void FightFrame(Engine::FrameTimer& timer, FightResult& result);

    // Runs frames until `done`, or until `limitSteps` more fixed steps of `steps` passed, the
    // real-time limit passed or the battles went away; true when `done`.
    bool FightUntil(Engine::FrameTimer& timer, FightResult& result, const std::int64_t& steps, std::int64_t limitSteps,
                    std::chrono::steady_clock::time_point begin, const std::function<bool()>& done);

    std::int64_t StepsOf(double gameSeconds) const;
    double GameSecondsOf(std::int64_t steps) const;

    // The battle scene is entered (the launch state rises to EnterPlay, its scene controller to
    // Play), the idle battle fights a stretch of game time at the test game speed, one main
    // battle is fought through the zone entry, and the idle battle comes back.
    FightResult Fight(const FightOptions& f, Engine::FrameTimer& timer);
    FightResult EndFight(FightResult& result);

    // ---- the scripted player (ClientPlay.cpp) ----

    // The lobby is what shows: the hub is open over the idle battle with no menu or modal on it.
    bool LobbyShown() const;
    // The lobby's own enter button, once the lobby has one: the "EnterButton" of the main
    // lobby ("MainLobby", or its instance's name) the hub's tab panel made.
    static Engine::SceneObject* LobbyEnterButtonBelow(Engine::SceneObject& o);
    Engine::SceneObject* LobbyEnterButton() const;
    bool Reachable(Engine::SceneObject* target) const;
    std::string Shot(int zone, const char* step);

    // The steps of one zone: from the lobby (the progress map of the zone before) through the
    // zone entry, the main battle and its result back to the progress map at the next zone.
    void AddTutorialInterruptions();
    void AddAlertInterruption();
    // The step guides a new account meets: their pages and pointed controls, and the way back to
    // the lobby from the screens a guide led to.
    void AddGuideInterruptions();
    ZR::Guide::GuideStep* ShowingGuideStep() const;
    // A call to the game server in flight, or a loading window up.
    bool WaitingOnServer() const;
    // What the client is doing now, for a stopped step's line: the game server's calls on the
    // wire and waiting for their retry, the hub's menus and modals (top last, "+" while opening),
    // its loading window and toast.
    std::string Situation() const;
    void AddZoneSteps(const FightOptions& f, bool first);
    bool MainBattleOver() const;

    // The scripted player plays `f.zones` zones through the screens, then the idle battle
    // fights a little to show it is back.
    // After a reload of the account was asked: frames until the restarted game fights the idle
    // battle again over the new login's World (or the failure is recorded).
    void WaitForReload(Engine::FrameTimer& timer, FightResult& result, std::chrono::steady_clock::time_point begin);
    // After the zones of a new account: the lobby stays while tutorial chapters come up, so the
    // scripted player plays those that wait for the lobby through.
    void PlayTutorialTail(const FightOptions& f, const std::function<std::unique_ptr<ZoneEntry>()>& newZoneEntry,
                          Engine::FrameTimer& timer, FightResult& result, std::chrono::steady_clock::time_point begin);
    // The tour's lobby screens on a new account, once the tutorial's road is played.
    void TourAfterTutorial(const TourHost& tour, Engine::FrameTimer& timer, FightResult& result,
                           std::chrono::steady_clock::time_point begin);
    void PlayZones(const FightOptions& f, Engine::FrameTimer& timer, FightResult& result,
                   std::chrono::steady_clock::time_point begin);
};

}  // namespace App
