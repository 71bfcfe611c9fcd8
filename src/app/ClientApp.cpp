#include "ClientApp.h"

#include <nlohmann/json.hpp>

#include "BattleTally.h"
#include "ClientBattles.h"
#include "ClientInterface.h"
#include "ScriptedPlayer.h"
#include "game/ui/framework/UIBattle.h"
#include "ClientScenes.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/GameConsts.h"

#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/WorldContext.h"
#include "game/backend/Downloader.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/config/Build.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/Bundle.h"
#include "game/contexts/ContextRecords.h"
#include "game/input/InputPorts.h"
#include "game/input/InputSystems.h"
#include "game/meta/TaskFailureLog.h"
#include "game/protocol/TypedCall.h"
#include "game/root/Contexts.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/protocol/Catalogue.h"
#include "game/world/ClientPorts.h"
#include "game/world/RelicHelperService.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldInstService.h"
#include "game/world/WorldAreaHooks.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldSystems.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/start/StartServerClock.h"
#include "MetaServices.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/ProtectedStorage.h"
#include "platform/engine/SettingsStore.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/world/WorldGameLog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace App {

using Start::LaunchStateName;

namespace {

using nlohmann::json;

// The screen the headless interface is laid out on (the window's size).
constexpr Engine::Vector2 kPlayScreen{1280, 720};

// The package identifier of the headless client: never the production application's.
constexpr const char* ApplicationID = "zr.client.headless";

// The client's popup layer over the system popup layer of the interface. The pre-login popups
// open there for the player to answer; a popup that the player of a headless run cannot answer
// (a message popup, a blocked account) ends the run with its text.
class HeadlessPopup final : public ZR::Backend::ISystemPopup {
public:
    bool IsPopupOn() const override {
        const UI::SystemPopup* layer = UI::SystemPopup::Instance();
        return layer && layer->IsPopupOn();
    }
    void Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag,
              std::function<void()>, bool) override {
        if (!stopped) {
            stopped = title + ": " + message;
            stoppedByMessage = true;
        }
    }
    void OpenSceneUIPopup(const std::string& name, std::vector<ZR::Backend::PopupArg> params) override {
        const bool opened = UI::Popup::OpenSceneUIPopup(name, params) != nullptr;
        const bool answered = name == "GDPR/AgePopup" || name == "GDPR/AgePopup_03" || name == "GDPR/AgePopup_04" ||
                              name == "GDPR/AgreePopup" || name == "GDPR/DataCKPopup";
        if (opened && (answered || !playerStops)) return;
        // Without the popup's template (no scene packages packed) the player's answer is taken
        // on the next frame: the age is over the limit, the service and the policy are agreed
        // to, the download is accepted.
        if (!opened && playerStops && (name == "GDPR/AgePopup" || name == "GDPR/AgreePopup" || name == "GDPR/DataCKPopup")) {
            for (auto& p : params)
                if (auto* a = std::get_if<std::function<void()>>(&p)) {
                    if (name == "GDPR/AgreePopup" && onAgree) {
                        accepted.push_back([agree = onAgree, a = *a] {
                            agree();
                            a();
                        });
                    } else {
                        accepted.push_back(*a);
                    }
                    return;
                }
        }
        if (stopped) return;
        std::string text = name;
        for (auto& p : params)
            if (auto* t = std::get_if<std::string>(&p)) text += ": " + *t;
        stopped = text;
    }
    void RunAccepted() {
        auto now = std::move(accepted);
        accepted.clear();
        for (auto& a : now) a();
    }
    std::optional<std::string> stopped;
    bool stoppedByMessage = false;
    // The client plays the title itself: a popup it does not answer stops the run.
    bool playerStops = true;
    std::vector<std::function<void()>> accepted;
    // What the player's agreement stores before the popup's own action runs.
    std::function<void()> onAgree;
};

std::string ContentHost(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? url : url.substr(0, slash);
}

}  // namespace

// Prints each launch state as the Start context's event systems announce it.
struct LaunchPrinter final : IStartAnyLaunchStateListener {
    std::function<void(const std::string&)> print;
    void OnStartAnyLaunchState(StartEntity*, const Start::LaunchState& s) override {
        if (print) print(std::string("launch state: ") + LaunchStateName(s) + " (" + std::to_string(static_cast<int>(s)) + ")");
    }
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
    std::unique_ptr<ZR::Backend::ZRGameServer> server;
    std::unique_ptr<ZR::GameLog::Server::LogServer> logServer;
    std::unique_ptr<Q407::Backend::Chat::ChatManager> chat;
    std::unique_ptr<Start::GameServerCalls> serverCalls;
    std::unique_ptr<ZR::GameLog::SettingsOnceKeys> onceKeys;
    std::unique_ptr<Q407::Backend::Downloader> downloader;
    std::unique_ptr<Start::StartFacade> facade;
    std::unique_ptr<GameInit> gameInit;
    std::unique_ptr<SystemsLauncher> launcher;
    LaunchPrinter printer;
    bool quitAsked = false;
    // The World facade and the world services live as long as the client; each rise to
    // WorldReady builds a new World tree over them.
    std::unique_ptr<World::WorldFacade> worldFacade;
    std::unique_ptr<World::UnitHelperService> unitHelper;
    std::unique_ptr<World::WorldInstService> worldInst;
    std::unique_ptr<World::RelicHelperService> relicHelper;
    std::unique_ptr<World::Services> worldServices;
    std::unique_ptr<World::WorldSystems> worldTree;
    // The last world build that failed, with its reason; empty after a build that succeeded.
    std::string worldBuildFailure;
    // The interface and the client's sound services, made with the meta services; the battles
    // reach it, so it outlives them.
    std::unique_ptr<ClientInterface> ui;
    // The start-up scenes and the system popup layer, in the interface's scene.
    std::unique_ptr<ClientScenes> scenes;
    // The battles and the battle field, made when the world is first ready (the view service
    // takes the pools then) and dropped with the world.
    std::unique_ptr<ClientBattles> battles;
    // The run's observers of the fight, stepped after the battles every fixed step.
    std::unique_ptr<BattleTally> idleTally, mainTally;
    std::unique_ptr<ZoneEntry> zoneEntry;
    // The scripted player while it plays, and the screenshot one of its steps asked for.
    std::unique_ptr<ScriptedPlayer> player;
    std::string playerShot;
    int playerShots = 0;
    int wavesBefore = 0;  // the main battle's waves before the zone's battle began
    std::int64_t idleSteps = 0, mainSteps = 0;
    std::vector<std::string> fightErrors;
    std::set<std::string> printedWarnings;

    explicit Impl(ClientOptions options) : o(std::move(options)), packed(o.resources) {
        // Every new entity gets the id of its creation index (the battles and the World's
        // parties name entities by it).
        ContextsIdExtensions::SubscribeId(contexts);
        ZR::Log::BindError([this](std::string_view m) {
            Print(std::string("error: ") + std::string(m));
            if (gameInit) gameInit->HandleException(std::string(m), "", LogType::Error);
            if (gameInit) gameInit->HandleStackLog(std::string(m), "", LogType::Error);
        });
        ZR::Log::BindWarning([this](std::string_view m) {
            // A warning the run has printed already (a view missing for every unit of a kind,
            // a retried call) is not printed again.
            if (printedWarnings.insert(std::string(m)).second) Print(std::string("warning: ") + std::string(m));
            if (gameInit) gameInit->HandleStackLog(std::string(m), "", LogType::Warning);
        });
        ZR::Log::BindDebug([this](std::string_view m) {
            if (gameInit) gameInit->HandleStackLog(std::string(m), "", LogType::Log);
        });
        Engine::AppDataFolder::Ensure(o.dataFolder);
        // What the stores set aside on their own is logged, and reported once a session is open.
        settings = std::make_unique<Engine::SettingsStore>(o.dataFolder / "settings.db", [this](const std::string& m) {
            ZR::Log::Warning(m);
            ReportProblem(m);
        });
        secrets = std::make_unique<Engine::ProtectedStorage>(o.dataFolder / "protected.bin", [this](const std::string& m) {
            ZR::Log::Warning(m);
            ReportProblem(m);
        });
        ZR::Build::LoadBuildInfo(packed);
        popup.playerStops = o.answerPreLoginPopups;
        popup.onAgree = [this] {
            auto agrees = std::make_shared<ContextRecord::AccountCreateAgrees>();
            agrees->service = true;
            agrees->policy = true;
            startContext.ReplaceStartAccPolicyInfo("", agrees);
        };
        // A failing task is reported through the log, never thrown out of a frame.
        loop.SetTaskFailureHandler(Meta::LogTaskFailure);

        // The launcher's creation: a generator seeded with the milliseconds of the current
        // time; its first draw would seed the engine's global generator (the headless engine
        // has none), its second seeds the random service. Then the meta services.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::mt19937 generator(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
        (void)generator();
        MetaServiceHost metaHost{contexts, clock, loop.Tasks(), *settings, packed, web, o.dataFolder / "AssetPackages",
                                 Meta::SystemLanguage::English, static_cast<std::int32_t>(generator() & 0x7fffffffu),
                                 [this] { return &EnsureBattles().Pools(); }};
        metaServices = std::make_unique<MetaServiceSet>(metaHost);
        ports = std::make_unique<MetaLaunchPorts>(MetaLaunchPorts::Host{contexts.meta(), *settings, &metaServices->PackageCache(),
                                                                         ZR::Build::IsTestBuild(), &loop.Tasks()});
        const auto& internalConfig = metaServices->InternalLocalConfig().localConfig();

        // The launcher's start step: the meta tree registers the services in the Meta context,
        // then the account store and the three backends go into the Start context, then the
        // unit view of the world.
        facade = std::make_unique<Start::StartFacade>(startContext, metaServices->Bundle().LocalConfig.localConfig(),
                                                      [this] { return ports->GameDataContOpens(); });
        facade->SetShopPassIDLookup([this](int32_t passIndex) { return ports->ShopPassID(passIndex); });
        launcher = std::make_unique<SystemsLauncher>(startContext, *facade, *this);
        World::WorldPorts worldPorts =
            World::ClientPorts(*facade, metaServices->Bundle().GameData, &metaServices->Bundle().Text, settings.get());
        // The facade's unit-helper ports reach the helper made just after it.
        worldPorts.partyPower = [this](WorldEntity& partyE) { return unitHelper->GetPartyPower(partyE); };
        worldPorts.gearPower = [this](WorldEntity& gearE) { return unitHelper->CalcAndGetGearPowerV3(gearE); };
        worldPorts.coldGearPower = [this](WorldEntity& coldGearE) { return unitHelper->CalcAndGetColdGearPowerV3(coldGearE); };
        worldPorts.rebuildUnitSkillEffects = [this](WorldEntity& unitE) {
            unitHelper->ResetAndCreatePsvEffForUnitByNewPassiveSkill(unitE);
            unitHelper->ResetAndCreatePsvEffForUnitByUpperPassiveSkill(unitE);
        };
        worldFacade = std::make_unique<World::WorldFacade>(contexts.world(), std::move(worldPorts));
        World::InstallAreaHooks(*worldFacade);
        World::UnitHelperPorts helperPorts;
        helperPorts.queries = &metaServices->Bundle().GameData;
        unitHelper = std::make_unique<World::UnitHelperService>(*worldFacade, std::move(helperPorts));
        worldInst = std::make_unique<World::WorldInstService>(*worldFacade, World::WorldInstPortsFor(*unitHelper));
        relicHelper = std::make_unique<World::RelicHelperService>(*worldFacade);
        worldServices = std::make_unique<World::Services>(worldInst.get(), unitHelper.get(), relicHelper.get());
        MakeInterface();
        launcher->StartMeta(std::make_unique<Meta::MetaSystems>(contexts.meta(), metaServices->Bundle()));
        accounts = std::make_unique<Start::AccInfoLoadService>(*settings, *secrets,
                                                               [this](const std::string& m) { ReportProblem(m); });
        startContext.SetStartAccInfoService(accounts.get());
        const Q407::Backend::ServerEnv env{web, clock, reachability, this};
        ZR::Backend::GameServerHost host;
        host.popup = &popup;
        host.texts = ports.get();
        host.serverClock = &serverClock;
        host.languageCode = [this] { return ports->LanguageCode(); };
        host.backToTitle = [this] { facade->BackToTitle(); };
        server = std::make_unique<ZR::Backend::ZRGameServer>(env, Q407::Backend::CurrentClientVersion(), host);
        server->DefaultRetryDelay = o.retryDelaySeconds;
        server->DefaultRetryCount = o.retryCount;
        server->RequestTimeoutSeconds = o.requestTimeoutSeconds;
        logServer = std::make_unique<ZR::GameLog::Server::LogServer>(env, Q407::Backend::CurrentClientVersion());
        chat = std::make_unique<Q407::Backend::Chat::ChatManager>();
        chat->Start();
        startContext.SetStartBackendService(server.get(), logServer.get(), chat.get());
        serverCalls = std::make_unique<Start::GameServerCalls>(*server);
        // Game-log records go to this client's log server; once-per-device keys live in the
        // settings store.
        onceKeys = std::make_unique<ZR::GameLog::SettingsOnceKeys>(*settings);
        ZR::GameLog::OncePerDevice::Bind(onceKeys.get());
        ZR::GameLog::GameLog::BindLogServer([this] { return logServer.get(); });
        ZR::GameLog::AccountValues values;
        values.nid = [this] { return startContext.hasStartPlayerInst() ? startContext.startPlayerInst().guid : std::string(); };
        values.gnid = [this] {
            const auto* acc = accounts->GetAccInfo();
            return acc ? acc->Guid : std::string();
        };
        values.countryIP = [this] {
            const auto* acc = accounts->GetAccInfo();
            return acc && !acc->CountryCode.empty() ? acc->CountryCode : std::string("__");
        };
        values.platform = [this] {
            std::vector<std::string> names;
            for (const auto& type : facade->GetAccountConnectedTypes()) {
                const auto name = ZR::GameLog::AccountUtil::GetPlatformName(type);
                if (!name.empty()) names.push_back(name);
            }
            return names;
        };
        values.gameLanguage = [this] { return ports->LanguageCode(); };
        ZR::GameLog::AccountUtil::Bind(std::move(values));
        downloader = std::make_unique<Q407::Backend::Downloader>(web, clock);
        startContext.SetStartUnitViewWorld(nullptr, 1.0f, false, false);

        GameInitHost gi;
        gi.sessionActive = [this] { return facade->IsServerSessionActive(); };
        gi.sendReport = [this](const std::string& type, const std::string& message, const std::string& stack) {
            facade->ReportWriteClientLogError(type, message, stack);
        };
        gi.popup = &popup;
        gi.texts = ports.get();
        gi.testBuild = ZR::Build::IsTestBuild();
        gi.timeService = [this] { return contexts.meta().hasMetaTimeService() ? contexts.meta().TimeService() : nullptr; };
        gi.secondsSinceStart = [this] { return clock.RealtimeSinceStartup(); };
        // A version text that does not parse is reported where the version is used; here it
        // only leaves the version line out.
        gi.fullVersion = [] {
            try {
                return ZR::Build::FullVer();
            } catch (const ZRException&) {
                return std::string();
            }
        }();
        Engine::AppHelper::SetQuitHandler([this] { Quit(); });
        gameInit = std::make_unique<GameInit>(gi);
        for (const auto& m : earlyProblems) gameInit->QueueProblemReport(m);
        earlyProblems.clear();
        gameInit->Start();

        Start::LaunchEnv launchEnv;
        launchEnv.server = serverCalls.get();
        launchEnv.downloads = this;
        launchEnv.gameData = ports.get();
        launchEnv.assets = ports.get();
        launchEnv.dataFolder = this;
        launchEnv.config = ports.get();
        launchEnv.popup = &popup;
        launchEnv.texts = ports.get();
        launchEnv.app = this;
        for (const auto& s : internalConfig.gameSvrs)
            if (s.serverMode == internalConfig.defaultServerMode) {
                launchEnv.locationUrl = ContentHost(s.gdCliUrl) + "/jvapi/location.txt";
                break;
            }
        launcher->Start(std::make_unique<Start::StartSystems>(Start::StartWorld{
                            startContext, *facade, &contexts.world(), launchEnv, [this] { return ports->GameDataContOpens(); }}),
                        std::make_unique<ZRInput::InputSystems>(contexts, InputPorts()));
        MakeScenes();
        printer.print = [this](const std::string& l) { Print(l); };
        startContext.startLaunchStateEntity()->AddStartAnyLaunchStateListener(&printer);

        // The backends step every frame before the launcher's trees, as entries of its schedule.
        launcher->AddFrameStep("ZRGameServer", [this] { server->Update(); });
        launcher->AddFrameStep("LogServer", [this] { logServer->Update(); });
        launcher->AddFrameStep("ChatManager", [this] { chat->Update(clock.UnscaledDeltaTime()); });
        loop.AddUpdate([this] {
            popup.RunAccepted();
            scenes->Step();
            launcher->Update();
            gameInit->Update();
            if (battles && battles->IsSetUp()) battles->UpdateFrame(clock.DeltaTime());
            if (player) player->Frame();
            ui->Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
        });
        // The battles advance on the fixed step (from Play on), then the battle field's effect
        // queue and the headless screens that watch the battles; the rest once per frame.
        launcher->AddFixedStep("BattleEffectController", [this] {
            if (battles) battles->StepEffects();
        });
        launcher->AddFixedStep("HeadlessBattleScreens", [this] { AfterBattleStep(); });
        loop.AddFixedUpdate([this] { launcher->FixedUpdate(); });
        loop.AddEndOfFrame([this] { web.Step(); });
        if (o.onFrameEnd)
            loop.AddEndOfFrame([this] {
                const FrameView view{contexts,
                                     battles.get(),
                                     contexts.meta().hasMetaFontService() ? contexts.meta().FontService() : nullptr,
                                     contexts.meta().hasMetaAssetService() ? contexts.meta().AssetService() : nullptr,
                                     LaunchStateName(Launch()),
                                     ui.get(),
                                     player ? &player->Input() : nullptr,
                                     playerShot.empty() ? nullptr : &playerShot};
                if (!o.onFrameEnd(view)) quitAsked = true;
                playerShot.clear();
            });
        else
            // Headless, the scripted player's input goes to the interface directly.
            loop.AddEndOfFrame([this] {
                if (player) ui->ProcessInput(player->Input(), kPlayScreen);
                playerShot.clear();
            });
    }

    ~Impl() override {
        scenes.reset();
        ZR::GameLog::GameLog::BindLogServer({});
        ZR::GameLog::OncePerDevice::Bind(nullptr);
        ZR::GameLog::AccountUtil::Bind({});
        if (auto* e = startContext.startLaunchStateEntity(); e && e->hasStartAnyLaunchStateListener())
            e->RemoveStartAnyLaunchStateListener(&printer);
        launcher->Destroy();
        zoneEntry.reset();
        idleTally.reset();
        mainTally.reset();
        if (ui) ui->CloseHub();
        battles.reset();
        ui.reset();
        chat->OnDestroy();
        Engine::AppHelper::SetQuitHandler({});
        ZR::Log::BindError({});
        ZR::Log::BindWarning({});
        ZR::Log::BindDebug({});
    }

    // Problems met before the error reporting exists wait for it.
    std::vector<std::string> earlyProblems;
    void ReportProblem(const std::string& message) {
        if (gameInit) {
            gameInit->QueueProblemReport(message);
        } else {
            earlyProblems.push_back(message);
        }
    }

    void Print(const std::string& line) const {
        if (o.print) o.print(line);
    }

    Start::LaunchState Launch() { return startContext.startLaunchState().Value; }
    Start::LoginState Login() {
        return startContext.hasStartLoginState() ? startContext.startLoginState().Value : Start::LoginState::INIT;
    }

    // The start-up scenes over the interface; the application starts in "LaunchScene".
    void MakeScenes() {
        const Meta::Services& m = metaServices->Bundle();
        ClientScenes::Env env;
        env.contexts = &contexts;
        env.facade = facade.get();
        env.ui = ui.get();
        env.assets = &m.Asset;
        env.texts = &m.Text;
        env.settings = settings.get();
        env.loop = &loop;
        env.gameData = [this] { return metaServices->Bundle().GameData.GameData(); };
        env.gameDataHash = [this] { return metaServices->Bundle().GameData.LoadedGameDataHash(); };
        env.operaHash = [this] { return facade->GameOperaHashForNow().value_or(""); };
        try {
            env.fullVersion = ZR::Build::FullVer();
        } catch (const ZRException&) {
        }
        env.buildType = ZR::Build::BuildType();
        env.serverMode = server->ServerMode;
        env.isTestBuild = ZR::Build::IsTestBuild();
        env.enableTestMain = metaServices->Bundle().LocalConfig.localConfig().testMode.enableTestMain;
        env.publishEdition = metaServices->Bundle().LocalConfig.localConfig().feature.publish.vask;
        env.bgmOn = metaServices->Bundle().LocalConfig.BgmOn();
        env.openURL = [this](const std::string& url) { OpenURL(url); };
        env.onSceneUnloaded = [this](const std::string& scene, const std::string& lastLoaded) {
            launcher->OnSceneUnloaded(scene, lastLoaded);
        };
        env.answerPopups = o.answerPreLoginPopups;
        env.touchTitle = o.touchTitle;
        scenes = std::make_unique<ClientScenes>(std::move(env));
    }

    // The interface over the meta services, with the client's sound output.
    void MakeInterface() {
        const Meta::Services& m = metaServices->Bundle();
        ClientInterface::Env env;
        env.contexts = &contexts;
        env.assets = &m.Asset;
        env.world = worldFacade.get();
        env.time = &m.Time;
        env.loop = &loop;
        env.gameData = [this] { return metaServices->Bundle().GameData.GameData(); };
        env.isTestBuild = ZR::Build::IsTestBuild();
        if (o.makeSound) {
            ClientSound sound = o.makeSound();
            env.soundManager = std::move(sound.manager);
            env.musicA = std::move(sound.musicA);
            env.musicB = std::move(sound.musicB);
        }
        env.isPendingNetwork = [this] { return server && server->IsSendingRequest(); };
        env.unitHelper = [this] { return unitHelper.get(); };
        env.worldInst = [this]() -> World::IWorldInstService* { return worldInst.get(); };
        env.random = [this]() -> Meta::IRandomService* { return battles ? &battles->Random() : &metaServices->Bundle().Random; };
        ui = std::make_unique<ClientInterface>(std::move(env));
    }

    // The battles over the client's contexts and services; made once the game data is loaded.
    ClientBattles& EnsureBattles() {
        if (battles) return *battles;
        const Meta::Services& m = metaServices->Bundle();
        ClientBattles::Env env;
        env.contexts = &contexts;
        env.gameData = m.GameData.GameData();
        env.time = &m.Time;
        env.random = &m.Random;
        env.entityService = &m.Entity;
        env.worldInst = worldInst.get();
        env.unitHelper = unitHelper.get();
        env.views = &m.View;
        env.assets = &m.Asset;
        env.viewConstants = &m.ViewConstant;
        env.fixedDeltaTime = loop.FixedDeltaTime();
        env.loop = &loop;
        env.isTestBuild = ZR::Build::IsTestBuild();
        env.battleUi = &ui->BattleUi();
        env.bgm = &ui->Bgm();
        env.onFault = [this](const std::string& battleName, const std::string& message) {
            ZR::Log::Warning(message);
            fightErrors.push_back(battleName + ": " + message);
        };
        battles = std::make_unique<ClientBattles>(std::move(env));
        return *battles;
    }

    // ILaunchReactions
    // A new World tree on every rise to WorldReady: it registers the services and builds the
    // World context from the login reply. A build that fails leaves no half-built account: the
    // World context is reset, no tree runs, and the failure is reported.
    void BuildWorld() override {
        World::WorldTreeEnv env;
        env.facade = worldFacade.get();
        env.realtimeSinceStartup = [this] { return clock.RealtimeSinceStartup(); };
        env.queryPlayerInfos = [this](const std::vector<std::string>& ids,
                                      std::function<void(const ZR::Res::SocialGetPlayerINfos&)> onReply,
                                      std::function<void()> onFail) {
            ZR::Param::SocialGetPlayerINfos prm;
            prm.plGaUIDs = ids;
            ZR::Proto::Call<ZR::Endpoint::SocialGetPlayerInfos>(*server, prm, std::move(onReply), std::move(onFail));
        };
        env.receiveChatMessage = [this]() -> std::shared_ptr<Q407::Backend::Chat::ChatMsgInChannel> {
            auto message = chat->ReceiveChatMessage();
            if (!message) return nullptr;
            return std::make_shared<Q407::Backend::Chat::ChatMsgInChannel>(std::move(*message));
        };
        worldTree = std::make_unique<World::WorldSystems>(contexts, *worldServices, env);
        try {
            worldTree->Initialize();
            worldBuildFailure.clear();
        } catch (const std::exception& e) {
            worldTree->DeactivateReactiveSystems();
            worldTree.reset();
            contexts.world().Reset();
            worldBuildFailure = e.what();
            ZR::Log::Error(std::string("The world could not be built from the login reply: ") + e.what());
        }
    }
    // Every battle's manager gets its listener-interface flag, kept over resets.
    void PreparePlay() override {
        for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
            BattleManagerContext* manager = contexts.battleManager(name);
            if (manager == nullptr) continue;
            manager->isBtlMgrListenerUI(true);
            if (BattleManagerEntity* e = manager->btlMgrListenerUIEntity()) e->isDontDestroyOnReset(true);
        }
    }
    // The view service listens to the battles' assets, the battle trees are built (every battle
    // deactivated) with their status listener, and the battle root starts the idle battle.
    void SetupBattles() override {
        if (contexts.meta().hasMetaViewService()) contexts.meta().ViewService()->InitBattleContextListeners();
        ClientBattles& b = EnsureBattles();
        b.Setup();
        b.StartIdleBattle();
        b.ShowBattleView("IdleBattle");
        // The battle scene's interface opens over the idle battle.
        ui->OpenHub(&b.ViewEvents());
    }
    void TearDownBattles() override {
        zoneEntry.reset();
        idleTally.reset();
        mainTally.reset();
        ui->CloseHub();
        if (battles) battles->TearDown();
    }
    Feature* BattleTree(std::string_view battle, BattleTreeKind kind) override {
        if (!battles) return nullptr;
        return battles->StepTree(battle, kind == BattleTreeKind::Manager ? ClientBattles::Tree::Manager : ClientBattles::Tree::Battle);
    }
    // After every fixed step of the battles: the counts of the fight and the zone entry's and
    // the result screen's parts.
    void AfterBattleStep() {
        if (!battles) return;
        if (battles->IsActive("IdleBattle")) {
            ++idleSteps;
            if (idleTally) idleTally->AfterStep();
        }
        if (battles->IsActive("MainBattle")) {
            ++mainSteps;
            if (mainTally) mainTally->AfterStep();
        }
        if (zoneEntry) zoneEntry->AfterStep();
    }
    // Back to the title (logout, reboot): the tree stops and the World context is emptied, so
    // the next login builds only its own account.
    void DeactivateWorld() override {
        if (worldTree) worldTree->DeactivateReactiveSystems();
        ui->CloseHub();
        contexts.world().Reset();
        battles.reset();
    }
    Feature* WorldTree() override { return worldTree.get(); }
    // What the input tree reaches: the World facade and unit helper made at start, the Start
    // facade's live-operations hash, the stored device account, and the console for refusals.
    ZRInput::InputPorts InputPorts() {
        ZRInput::InputPorts p;
        p.world = [this] { return worldFacade.get(); };
        p.partyPower = [this](WorldEntity& partyE) { return unitHelper->GetPartyPower(partyE); };
        p.unitLevelCost = [this](int32_t level) {
            return ZRInput::UnitLevelCost{unitHelper->GetUnitLevelUpCostCrystal(level),
                                          unitHelper->GetUnitLevelUpCostEssence(level),
                                          unitHelper->GetUnitLevelUpCostGold(level),
                                          unitHelper->GetUnitLevelUpCostHolyBranch(level)};
        };
        p.goHashForNow = [this] { return facade->GameOperaHashForNow(); };
        p.arenaLoopOpenIDForNow = [this]() -> std::optional<std::string> {
            const auto* contOpens = worldFacade->ContOpens();
            if (contOpens == nullptr) return std::nullopt;
            auto inst = contOpens->GetCOArenaLoopInst(facade->GameOperaHashForNow().value_or(""), facade->GameTime());
            if (!inst) return std::nullopt;
            return inst->openID;
        };
        p.showRefusal = [this](const std::string& apiCmd, const std::string& code) {
            Print("the server refused " + apiCmd + ": " + code);
        };
        p.isTestBuild = [] { return ZR::Build::IsTestBuild(); };
        p.clearStoredAccount = [this] { accounts->ClearAccInfo(); };
        return p;
    }

    void ResumeServer() override { facade->ResumeServer(); }

    // ILaunchDownloads
    void QueryLocation(const std::string& url, int timeout, LocationFn onAnswer) override {
        downloader->SendGeoLocationInfoRequest(url, timeout,
                                               [onAnswer = std::move(onAnswer)](bool ok, const Q407::Backend::LocationInfo& l) {
                                                   onAnswer(ok, l.CountryCode2Letter());
                                               });
    }
    void GetBytes(const std::string& url, ProgressFn onProgress, BytesFn onDone) override {
        downloader->SendBinaryRequest(url, std::move(onProgress),
                                      [onDone = std::move(onDone)](bool ok, const std::vector<unsigned char>* data) {
                                          onDone(ok, data);
                                      });
    }

    // IDataFolder
    std::optional<Start::Bytes> Read(const std::string& name) const override {
        std::ifstream in(o.dataFolder / name, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        if (!in.good() && !in.eof()) return std::nullopt;
        const std::string text = s.str();
        return Start::Bytes(text.begin(), text.end());
    }
    void Write(const std::string& name, const Start::Bytes& bytes) override {
        Engine::AppDataFolder::WriteFileReplacing(
            o.dataFolder / name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }

    // IApp and IAppControl
    void Quit() override { quitAsked = true; }
    double RealtimeSinceStartup() const override { return clock.RealtimeSinceStartup(); }
    void StartAttribution() override {
        try {
            ZR::GameLog::AdjustLog::Start(ZR::GameLog::AttributionSettings::Load(packed), ApplicationID);
        } catch (const std::exception& e) {
            ZR::Log::Warning(std::string("Attribution not started: ") + e.what());
        }
    }
    std::optional<std::string> ReadResourceText(const std::string& path) const override { return packed.ReadText(path); }
    void OpenURL(const std::string& url) override { Print("open " + url); }

    // After login: the launcher hears WorldReady and builds the world; the run goes on until
    // the calls of the start of the world (the friend query) are answered, then ends with the
    // login line and a one-line summary of the built world.
    ClientResult FinishWorld(std::string loginLine, Engine::FrameTimer& timer,
                             std::chrono::steady_clock::time_point begin) {
        loop.Step(timer.Lap());
        for (int frame = 0; frame < 2000 && !popup.stopped; ++frame) {
            const bool built = worldTree != nullptr || !worldBuildFailure.empty();
            if (built && server->QueuedCallCount() == 0) break;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (elapsed > o.timeoutSeconds) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            loop.Step(timer.Lap());
        }
        if (!worldBuildFailure.empty()) return Finish(false, "logged in, but the world was not built: " + worldBuildFailure);
        if (!worldTree) return Finish(false, std::string("logged in, but the world was not built at launch state ") +
                                                 LaunchStateName(Launch()));
        ClientResult r = Finish(true, std::move(loginLine));
        r.worldSummary = WorldSummary();
        if (o.fight) {
            // The world summary comes before the fight's lines.
            Print(r.message);
            Print(r.worldSummary);
            r.fight = Fight(*o.fight, timer);
        }
        return r;
    }

    // ---- the fight ----

    static std::string Seconds(double s) {
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(1);
        out << s;
        return out.str();
    }

    // One frame of the fight; false once a popup that the run cannot answer has stopped it.
    // Popups shown meanwhile (the client's errors) are printed and taken as seen.
    void FightFrame(Engine::FrameTimer& timer, FightResult& result) {
        loop.Step(timer.Lap());
        if (popup.stopped) {
            const std::string shown = *popup.stopped;
            popup.stopped.reset();
            popup.stoppedByMessage = false;
            Print("the client shows: " + shown);
            result.errors.push_back(shown);
            // Nobody answers the popup headless: a finish reply that waits behind it never comes.
            if (zoneEntry && zoneEntry->GiveUpFinish()) Print("main battle: ends without its finish reply");
        }
        while (result.errors.size() < fightErrors.size()) {
            Print("error: " + fightErrors[result.errors.size()]);
            result.errors.push_back(fightErrors[result.errors.size()]);
        }
    }

    // Runs frames until `done`, or until `limitSteps` more fixed steps of `steps` passed, the
    // real-time limit passed or the battles went away; true when `done`.
    template <class Done>
    bool FightUntil(Engine::FrameTimer& timer, FightResult& result, const std::int64_t& steps, std::int64_t limitSteps,
                    std::chrono::steady_clock::time_point begin, Done done) {
        const std::int64_t until = steps + limitSteps;
        for (;;) {
            if (done()) return true;
            if (steps >= until || !battles || !battles->IsSetUp() || quitAsked) return false;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (elapsed > o.timeoutSeconds) {
                result.failure = "timed out after " + Seconds(elapsed) + " s of real time";
                return false;
            }
            FightFrame(timer, result);
        }
    }

    std::int64_t StepsOf(double gameSeconds) const {
        return static_cast<std::int64_t>(std::ceil(gameSeconds / static_cast<double>(loop.FixedDeltaTime()) - 1e-9));
    }
    double GameSecondsOf(std::int64_t steps) const { return static_cast<double>(steps) * loop.FixedDeltaTime(); }

    // The battle scene is entered (the launch state rises to EnterPlay, its scene controller to
    // Play), the idle battle fights a stretch of game time at the test game speed, one main
    // battle is fought through the zone entry, and the idle battle comes back.
    FightResult Fight(const FightOptions& f, Engine::FrameTimer& timer) {
        FightResult result;
        const auto begin = std::chrono::steady_clock::now();
        gameInit->GameSpeedRate = std::clamp(f.gameSpeed, GameInit::MinGameSpeed, GameInit::MaxGameSpeed);
        // The title scene's warm-up enters play and the battle scene raises it to Play.
        auto ready = [this] { return battles && battles->IsSetUp() && battles->IsActive("IdleBattle"); };
        for (int frame = 0; frame < 5000 && !ready() && !quitAsked; ++frame) {
            FightFrame(timer, result);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!ready()) {
            result.failure = std::string("the idle battle did not start (launch state ") + LaunchStateName(Launch()) + ")";
            return EndFight(result);
        }
        if (!f.scripted) {
            // A person plays in the window, at the game's own speed, until it is closed.
            gameInit->GameSpeedRate = 1.0f;
            Print("play with the mouse; close the window to quit");
            while (!quitAsked && battles && battles->IsSetUp()) {
                FightFrame(timer, result);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return EndFight(result);
        }
        Print("idle battle: fighting " + Seconds(f.idleSeconds) + " s of game time at game speed " +
              Seconds(gameInit->GameSpeedRate) + (ZR::Build::IsTestBuild() ? "" : " (not applied: not a test build)"));
        idleTally = std::make_unique<BattleTally>(*contexts.battle("IdleBattle"), *contexts.battleManager("IdleBattle"));
        idleTally->onWave = [this](const BattleTally::Wave& w) { Print("idle battle: " + idleTally->WaveLine(w)); };
        const auto idleBegin = std::chrono::steady_clock::now();
        const std::int64_t idleStart = idleSteps;
        FightUntil(timer, result, idleSteps, StepsOf(f.idleSeconds), begin, [] { return false; });
        result.waves = idleTally->waves;
        result.kills = idleTally->kills;
        result.deaths = idleTally->deaths;
        result.drops = idleTally->drops;
        result.gameSeconds = GameSecondsOf(idleSteps - idleStart);
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - idleBegin).count();
        idleTally.reset();
        Print("idle battle: " + std::to_string(result.waves) + " waves, " + std::to_string(result.kills) + " kills, " +
              std::to_string(result.deaths) + " deaths, " + std::to_string(result.drops) + " drops in " +
              Seconds(result.gameSeconds) + " s of game time (" + Seconds(result.wallSeconds) + " s wall time)");
        if (!result.failure.empty() || !f.mainBattle) return EndFight(result);
        PlayZones(f, timer, result, begin);
        return EndFight(result);
    }

    // ---- the scripted player ----

    // The lobby is what shows: the hub is open over the idle battle with no menu or modal on it.
    bool LobbyShown() const {
        UIBattle* hub = ui ? ui->Hub() : nullptr;
        return hub != nullptr && battles && battles->IsActive("IdleBattle") && !battles->IsActive("MainBattle") &&
               !hub->IsAnyMenuModalWindowOpened();
    }
    // The lobby's own enter button, once the lobby has one: the "EnterButton" of the main
    // lobby ("MainLobby", or its instance's name) the hub's tab panel made.
    static Engine::SceneObject* LobbyEnterButtonBelow(Engine::SceneObject& o) {
        if (o.name() == "MainLobby" || o.name() == "MainLobby(Clone)") return o.Find("EnterButton");
        for (const auto& child : o.children())
            if (Engine::SceneObject* b = LobbyEnterButtonBelow(*child)) return b;
        return nullptr;
    }
    Engine::SceneObject* LobbyEnterButton() const {
        Engine::SceneObject* root = ui ? ui->Root() : nullptr;
        return root != nullptr ? LobbyEnterButtonBelow(*root) : nullptr;
    }
    bool Reachable(Engine::SceneObject* target) const {
        if (target == nullptr || !target->activeInHierarchy()) return false;
        const Engine::Vector2 at = ScriptedPlayer::CentreOf(*target, kPlayScreen);
        for (Engine::SceneObject* o = ui->HitAt(at); o != nullptr; o = o->parent())
            if (o == target) return true;
        return false;
    }
    std::string Shot(int zone, const char* step) {
        char index[16];
        std::snprintf(index, sizeof index, "%02d-", ++playerShots);
        return index + ("zone" + std::to_string(zone)) + "-" + step;
    }

    // The steps of one zone: from the lobby (the progress map of the zone before) through the
    // zone entry, the main battle and its result back to the progress map at the next zone.
    void AddZoneSteps(const FightOptions& f, bool first) {
        const int zone = zoneEntry->Zone();
        const std::string z = "zone " + std::to_string(zone) + ": ";
        if (first) {
            PlayStep lobby;
            lobby.name = z + "lobby";
            lobby.waitFor = "the lobby over the idle battle";
            lobby.done = [this] { return LobbyShown(); };
            lobby.screenshot = Shot(zone, "lobby");
            AddStep(f, std::move(lobby));
        }
        PlayStep entry;
        entry.name = z + "zone entry";
        entry.clickTarget = [this] { return LobbyEnterButton(); };
        // Without the lobby's enter button, its flow opens the popup.
        entry.act = [this] {
            if (LobbyEnterButton() != nullptr) return;
            Print("zone entry: the lobby has no enter button; the popup is opened as its enter flow would");
            if (!zoneEntry->OpenPopup()) ZR::Log::Warning(zoneEntry->Refusal());
        };
        entry.waitFor = "the zone entry popup";
        entry.done = [this] { return Reachable(zoneEntry->EnterButton()); };
        entry.screenshot = Shot(zone, "zone-entry");
        AddStep(f, std::move(entry));

        PlayStep battle;
        battle.name = z + "battle";
        battle.clickTarget = [this] { return zoneEntry->EnterButton(); };
        battle.waitFor = "the field battle screen over the main battle's first wave";
        battle.act = [this] { wavesBefore = mainTally->waves; };
        battle.done = [this] { return zoneEntry->Entered() && mainTally->waves > wavesBefore; };
        battle.stop = [this] { return zoneEntry->StartRefusal(); };
        battle.screenshot = Shot(zone, "battle");
        AddStep(f, std::move(battle));

        PlayStep result;
        result.name = z + "result";
        result.waitFor = "the main battle's result";
        // The victory popup comes with the finish reply, the defeat popup before the finish call
        // (its home button lets the battle tear down and finish); a finish the server refused
        // shows no popup: the screen closes on its own.
        result.done = [this] {
            return Reachable(zoneEntry->HomeButton()) || (MainBattleOver() && zoneEntry->ResultPopup() == nullptr);
        };
        result.gameSeconds = f.mainBattleLimitSeconds;
        result.screenshot = Shot(zone, "result");
        AddStep(f, std::move(result));

        PlayStep home;
        home.name = z + "home";
        home.clickTarget = [this] { return zoneEntry->HomeButton(); };
        home.waitFor = "the finish reply, the result closed and the idle battle back";
        // The idle battle may be back before the result shows: the result must have closed too.
        home.done = [this] { return MainBattleOver() && zoneEntry->ResultPopup() == nullptr; };
        AddStep(f, std::move(home));

        PlayStep map;
        map.name = z + "progress map";
        map.waitFor = "the progress map at the next zone";
        map.done = [this] {
            const auto& r = zoneEntry->Result();
            const int expected = r && r->ok ? r->nextZone : zoneEntry->Zone();
            return LobbyShown() && contexts.world().hasWorldMainDungeonZone() &&
                   contexts.world().worldMainDungeonZone().Zone == expected;
        };
        map.screenshot = Shot(zone, "progress-map");
        AddStep(f, std::move(map));
    }
    void AddStep(const FightOptions& f, PlayStep step) {
        step.realSeconds = f.stepRealSeconds;
        player->Add(std::move(step));
    }
    bool MainBattleOver() const {
        return zoneEntry->Result() && battles->IsActive("IdleBattle") && !battles->IsActive("MainBattle");
    }

    // The scripted player plays `f.zones` zones through the screens, then the idle battle
    // fights a little to show it is back.
    void PlayZones(const FightOptions& f, Engine::FrameTimer& timer, FightResult& result,
                   std::chrono::steady_clock::time_point begin) {
        ZoneEntry::Env env;
        const Meta::Services& m = metaServices->Bundle();
        env.contexts = &contexts;
        env.facade = worldFacade.get();
        // The start call seeds the main battle whole through the battles' random service.
        env.random = battles ? &battles->Random() : &m.Random;
        env.gameData = m.GameData.GameData();
        env.time = &m.Time;
        env.unitHelper = unitHelper.get();
        env.assets = &m.Asset;
        env.clock = &clock;
        env.isTestBuild = ZR::Build::IsTestBuild();
        mainTally = std::make_unique<BattleTally>(*contexts.battle("MainBattle"), *contexts.battleManager("MainBattle"));
        mainTally->onWave = [this](const BattleTally::Wave& w) { Print("main battle: " + mainTally->WaveLine(w)); };
        PlayerHost host;
        host.root = [this] { return ui->Root(); };
        host.hitAt = [this](Engine::Vector2 at) { return ui->HitAt(at); };
        host.screenSize = kPlayScreen;
        // Game time as the battles fought it: their fixed steps (a slow frame runs only so many).
        host.gameSeconds = [this] { return GameSecondsOf(idleSteps + mainSteps); };
        host.realSeconds = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
        host.print = [this](const std::string& line) { Print("step: " + line); };
        host.screenshot = [this](const std::string& stem) { playerShot = stem; };
        player = std::make_unique<ScriptedPlayer>(std::move(host));
        playerShots = 0;
        for (int k = 0; k < f.zones; ++k) {
            // One watcher a zone; the last one lets go of the screens' services first.
            zoneEntry.reset();
            zoneEntry = std::make_unique<ZoneEntry>(env);
            if (!zoneEntry->Prepare()) {
                // The game data opens no further zone: the play ends there, as a player's would.
                if (k > 0 && zoneEntry->AtLastZone()) {
                    Print("zone " + std::to_string(zoneEntry->Zone()) + " is the last zone: the play ends after " +
                          std::to_string(k) + (k == 1 ? " zone" : " zones"));
                    break;
                }
                result.failure = "no main battle: " + zoneEntry->Refusal();
                Print(result.failure);
                break;
            }
            Print("zone " + std::to_string(zoneEntry->Zone()) + ": playing (" + std::to_string(k + 1) + " of " +
                  std::to_string(f.zones) + ")");
            AddZoneSteps(f, k == 0);
            for (;;) {
                if (player->Finished() || !player->Failure().empty() || !battles || !battles->IsSetUp() || quitAsked) break;
                const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                if (elapsed > o.timeoutSeconds) {
                    result.failure = "timed out after " + Seconds(elapsed) + " s of real time";
                    break;
                }
                FightFrame(timer, result);
            }
            if (zoneEntry->Entered()) result.mainBattleStarted = true;
            if (const auto& r = zoneEntry->Result()) {
                result.zones.push_back(*r);
                result.mainBattle = *r;
                Print(r->Line());
            }
            if (result.failure.empty() && !player->Failure().empty()) result.failure = "the player stopped at " + player->Failure();
            if (result.failure.empty() && !player->Finished()) result.failure = "the player stopped: the battles went away";
            if (!result.failure.empty()) {
                Print(result.failure);
                break;
            }
            // A finish that failed leaves the account as it was: the play ends there.
            if (result.mainBattle && !result.mainBattle->ok) break;
        }
        result.steps = player->Happened();
        player.reset();
        if (!result.failure.empty()) return;
        // The idle battle is back: it fights a little to show it.
        const std::int64_t backStart = idleSteps;
        FightUntil(timer, result, idleSteps, StepsOf(f.idleBackSeconds), begin, [] { return false; });
        const BattleManagerEntity* idleState = contexts.battleManager("IdleBattle")->btlMgrStateEntity();
        result.idleBack = battles->IsActive("IdleBattle") && idleSteps > backStart && idleState != nullptr;
        Print(std::string("idle battle: ") + (result.idleBack ? "back, fighting again" : "not back"));
    }

    FightResult EndFight(FightResult& result) {
        gameInit->GameSpeedRate = 1.0f;
        player.reset();
        zoneEntry.reset();
        mainTally.reset();
        idleTally.reset();
        if (!result.failure.empty()) Print("the fight stopped: " + result.failure);
        return result;
    }

    // "world: 3 units, 4 parties (Default, ...), currencies gold 5000, ...".
    std::string WorldSummary() {
        WorldContext& w = contexts.world();
        const auto units = w.GetGroup(WorldMatcher::WorldUnitGuid()).count();
        std::vector<std::string> parties;
        for (WorldEntity* e : w.GetGroup(WorldMatcher::WorldPartyID()).GetEntities())
            if (!e->isWorldPartyEnemy()) parties.push_back(e->worldPartyID().Value);
        std::string line = "world: " + std::to_string(units) + " units, " + std::to_string(parties.size()) + " parties (";
        for (std::size_t i = 0; i < parties.size(); ++i) line += (i ? ", " : "") + parties[i];
        line += "), currencies";
        const std::pair<const char*, CrnType> crns[] = {{"gold", CrnType::gold},
                                                        {"diamond", CrnType::diamond},
                                                        {"paid diamond", CrnType::paiddia},
                                                        {"crystal", CrnType::crystal},
                                                        {"essence", CrnType::essence}};
        for (std::size_t i = 0; i < std::size(crns); ++i)
            line += std::string(i ? ", " : " ") + crns[i].first + " " + std::to_string(worldFacade->GetVaultCurrency(crns[i].second));
        return line;
    }

    ClientResult Finish(bool ok, std::string message) {
        ClientResult r;
        r.loggedIn = ok;
        r.message = std::move(message);
        r.lastState = Launch();
        if (const auto* acc = accounts->GetAccInfo()) r.accountGuid = acc->Guid;
        if (startContext.hasStartPlayerInst()) r.playerGuid = startContext.startPlayerInst().guid;
        return r;
    }

    ClientResult Run() {
        Engine::FrameTimer timer;
        const auto begin = std::chrono::steady_clock::now();
        for (;;) {
            loop.Step(timer.Lap());
            if (Login() == Start::LoginState::LOGGED_IN) {
                // The login reply is released once the world is built from it: take the
                // summary's values first.
                std::string line;
                if (const auto& res = startContext.startLoginState().LoginRes) {
                    line = "logged in: account " + accounts->GetAccInfo()->Guid + ", player " + res->meta.guid + ", user " +
                           res->user.gameUserID + " (" + res->user.nickname + ") on server " + res->meta.serverID;
                }
                return FinishWorld(std::move(line), timer, begin);
            }
            if (Login() == Start::LoginState::LOGIN_FAILED_INVALID_ACCOUNT)
                return Finish(false, "login refused: invalid account");
            if (Login() == Start::LoginState::LOGIN_FAILED_CLIENT_UPREQ)
                return Finish(false, "login refused: this client version must be updated");
            if (popup.stopped || quitAsked) {
                const std::string why = popup.stopped.value_or("the application quit");
                if (server->BaseURL.empty())
                    return Finish(false, "no game server is configured for server mode \"" + server->ServerMode +
                                             "\" (config/default.json under " + o.resources.string() + ")");
                if (popup.stoppedByMessage && !startContext.hasStartSavedTimes())
                    return Finish(false, "no answer from the game server at " + server->GetURLFor("") + " (" + why + ")");
                return Finish(false, std::string("stopped at launch state ") + LaunchStateName(Launch()) + ": " + why);
            }
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (elapsed > o.timeoutSeconds)
                return Finish(false, std::string("timed out at launch state ") + LaunchStateName(Launch()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

Client::Client(ClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
Client::~Client() = default;
ClientResult Client::Run() { return impl_->Run(); }
bool Client::TouchTitle() { return impl_->scenes && impl_->scenes->TouchTitle(); }
ClientScenes& Client::Scenes() { return *impl_->scenes; }
Contexts& Client::GetContexts() { return impl_->contexts; }

}  // namespace App
