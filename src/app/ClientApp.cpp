// The client's start-up and launch: the parts made and wired together, the launcher's ports to
// downloads, the data folder and the application, and the run from boot to the logged-in state.
#include "ClientImpl.h"

#include "game/services/SceneHelper.h"

#include "BattleTally.h"
#include "ClientBattles.h"
#include "ClientInterface.h"
#include "ClientPlatform.h"
#include "ClientScenes.h"
#include "MetaServices.h"
#include "ScriptedPlayer.h"
#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "game/backend/Downloader.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/services/SceneHelper.h"
#include "game/backend/config/Build.h"
#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/liveops/GameDocReaders.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/start/GameServerCalls.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/contexts/ContextRecords.h"
#include "game/input/InputPorts.h"
#include "game/input/InputSystems.h"
#include "game/meta/TaskFailureLog.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/start/StartSystems.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "game/world/ClientPorts.h"
#include "game/world/RelicHelperService.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldAreaHooks.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldInstService.h"
#include "game/world/WorldSystems.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/ProtectedStorage.h"
#include "platform/engine/SettingsStore.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace App {

using Start::LaunchStateName;

namespace {

// The package identifier of the headless client: never the production application's.
constexpr const char* ApplicationID = "zr.client.headless";

std::string ContentHost(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? url : url.substr(0, slash);
}

}  // namespace

bool HeadlessPopup::IsPopupOn() const {
    const UI::SystemPopup* layer = UI::SystemPopup::Instance();
    return layer && layer->IsPopupOn();
}

void HeadlessPopup::Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag,
                         std::function<void()>, bool) {
    if (!stopped) {
        stopped = title + ": " + message;
        stoppedByMessage = true;
    }
}

void HeadlessPopup::OpenSceneUIPopup(const std::string& name, std::vector<ZR::Backend::PopupArg> params) {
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

void HeadlessPopup::RunAccepted() {
    auto now = std::move(accepted);
    accepted.clear();
    for (auto& a : now) a();
}

void LaunchPrinter::OnStartAnyLaunchState(StartEntity*, const Start::LaunchState& s) {
    if (print) print(std::string("launch state: ") + LaunchStateName(s) + " (" + std::to_string(static_cast<int>(s)) + ")");
}

Client::Impl::Impl(ClientOptions options) : o(std::move(options)), packed(o.resources) {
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
    // The account is reloaded by the game's restart: a new login builds the World again from
    // the server's reply.
    worldPorts.reloadAccount = [this](const std::string& reason) { ReloadAccount(reason); };
    worldFacade = std::make_unique<World::WorldFacade>(contexts.world(), std::move(worldPorts));
    World::InstallAreaHooks(*worldFacade);
    World::UnitHelperPorts helperPorts;
    helperPorts.queries = &metaServices->Bundle().GameData;
    unitHelper = std::make_unique<World::UnitHelperService>(*worldFacade, std::move(helperPorts));
    worldInst = std::make_unique<World::WorldInstService>(*worldFacade, World::WorldInstPortsFor(*unitHelper));
    relicHelper = std::make_unique<World::RelicHelperService>(*worldFacade);
    worldServices = std::make_unique<World::Services>(worldInst.get(), unitHelper.get(), relicHelper.get());
    MakeInterface();
    MakePlatform();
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
    ZR::GameOpera::UseGameDocReaders(*server);  // live-operations documents kept parsed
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
        platform->Step();
        ui->Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
        if (battles && battles->IsSetUp()) battles->FollowScreenSpaces(ui->EntryScreenSpace(), ui->IdleScreenSpace(), ui->ScreenSize());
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

Client::Impl::~Impl() {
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
    platform.reset();
    ui.reset();
    chat->OnDestroy();
    Engine::AppHelper::SetQuitHandler({});
    ZR::Log::BindError({});
    ZR::Log::BindWarning({});
    ZR::Log::BindDebug({});
}

void Client::Impl::ReportProblem(const std::string& message) {
    if (gameInit) {
        gameInit->QueueProblemReport(message);
    } else {
        earlyProblems.push_back(message);
    }
}

void Client::Impl::ReportStepFault(const std::string& message) {
    ZR::Log::Warning(message);
    ReportProblem(message);
}

void Client::Impl::Print(const std::string& line) const {
    if (o.print) o.print(line);
}

Start::LaunchState Client::Impl::Launch() { return startContext.startLaunchState().Value; }

Start::LoginState Client::Impl::Login() {
    return startContext.hasStartLoginState() ? startContext.startLoginState().Value : Start::LoginState::INIT;
}

void Client::Impl::MakeScenes() {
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
    env.onPlayerStep = [this](const std::string& step) {
        Print("step: " + step);
        playerShot = "00-title";
    };
    scenes = std::make_unique<ClientScenes>(std::move(env));
}

void Client::Impl::MakeInterface() {
    const Meta::Services& m = metaServices->Bundle();
    ClientInterface::Env env;
    env.contexts = &contexts;
    env.assets = &m.Asset;
    env.world = worldFacade.get();
    env.time = &m.Time;
    env.loop = &loop;
    env.gameData = [this] { return metaServices->Bundle().GameData.GameData(); };
    env.texts = &m.Text;
    env.fonts = &m.Font;
    env.korean = [this] { return ports->LanguageCode() == "ko"; };
    env.isTestBuild = ZR::Build::IsTestBuild();
    if (o.makeSound) {
        ClientSound sound = o.makeSound();
        env.soundManager = std::move(sound.manager);
        env.musicA = std::move(sound.musicA);
        env.musicB = std::move(sound.musicB);
    }
    env.isPendingNetwork = [this] { return server && server->IsSendingRequest(); };
    // The hub's logout and restart leave the battle scene for the title or the launch.
    env.startSceneChange = [](const std::string& sceneName) {
        if (ZRScene::SceneHelper* helper = ZRScene::SceneHelper::Instance())
            helper->StartSceneChange(ZRScene::SceneHandle{"BattleScene"}, sceneName);
    };
    env.unitHelper = [this] { return unitHelper.get(); };
    env.worldInst = [this]() -> World::IWorldInstService* { return worldInst.get(); };
    env.random = [this]() -> Meta::IRandomService* { return battles ? &battles->Random() : &metaServices->Bundle().Random; };
    ui = std::make_unique<ClientInterface>(std::move(env));
}

ZRInput::InputPorts Client::Impl::InputPorts() {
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

void Client::Impl::ResumeServer() { facade->ResumeServer(); }

void Client::Impl::QueryLocation(const std::string& url, int timeout, LocationFn onAnswer) {
    downloader->SendGeoLocationInfoRequest(url, timeout,
                                           [onAnswer = std::move(onAnswer)](bool ok, const Q407::Backend::LocationInfo& l) {
                                               onAnswer(ok, l.CountryCode2Letter());
                                           });
}

void Client::Impl::GetBytes(const std::string& url, ProgressFn onProgress, BytesFn onDone) {
    downloader->SendBinaryRequest(url, std::move(onProgress),
                                  [onDone = std::move(onDone)](bool ok, const std::vector<unsigned char>* data) {
                                      onDone(ok, data);
                                  });
}

std::optional<Start::Bytes> Client::Impl::Read(const std::string& name) const {
    std::ifstream in(o.dataFolder / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (!in.good() && !in.eof()) return std::nullopt;
    const std::string text = s.str();
    return Start::Bytes(text.begin(), text.end());
}

void Client::Impl::Write(const std::string& name, const Start::Bytes& bytes) {
    Engine::AppDataFolder::WriteFileReplacing(
        o.dataFolder / name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void Client::Impl::Quit() { quitAsked = true; }

double Client::Impl::RealtimeSinceStartup() const { return clock.RealtimeSinceStartup(); }

void Client::Impl::StartAttribution() {
    try {
        ZR::GameLog::AdjustLog::Start(ZR::GameLog::AttributionSettings::Load(packed), ApplicationID);
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("Attribution not started: ") + e.what());
    }
}

std::optional<std::string> Client::Impl::ReadResourceText(const std::string& path) const { return packed.ReadText(path); }

void Client::Impl::OpenURL(const std::string& url) { Print("open " + url); }

ClientResult Client::Impl::Finish(bool ok, std::string message) {
    ClientResult r;
    r.loggedIn = ok;
    r.message = std::move(message);
    r.lastState = Launch();
    if (const auto* acc = accounts->GetAccInfo()) r.accountGuid = acc->Guid;
    if (startContext.hasStartPlayerInst()) r.playerGuid = startContext.startPlayerInst().guid;
    return r;
}

ClientResult Client::Impl::Run() {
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

Client::Client(ClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
Client::~Client() = default;
ClientResult Client::Run() { return impl_->Run(); }
bool Client::TouchTitle() { return impl_->scenes && impl_->scenes->TouchTitle(); }
ClientScenes& Client::Scenes() { return *impl_->scenes; }
ClientPlatform& Client::Platform() { return *impl_->platform; }
Contexts& Client::GetContexts() { return impl_->contexts; }

}  // namespace App
