// The client's backends: the game-server client with its live-operations readers, the log
// server, the chat, the game-log bindings (once-per-device keys in the settings store, the
// account's values), the downloader with the launcher's downloads over it, the error reporting,
// and the start and input trees over the launch's ports.
#include "ClientImpl.h"
#include "ClientScenes.h"

#include "GameInit.h"
#include "MetaServices.h"
#include "game/backend/Downloader.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/liveops/GameDocReaders.h"
#include "game/backend/config/Build.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/base/device/DeviceInfo.h"
#include "game/base/ZRException.h"
#include "game/input/InputPorts.h"
#include "game/input/InputSystems.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/meta/LocalConfigService.h"
#include "game/start/GameServerCalls.h"
#include "game/start/StartFacade.h"
#include "game/start/StartSystems.h"
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/SettingsStore.h"

#include <sys/utsname.h>
#if ZR_TEST_TOOLS
#include "game/debug/playbot/BotManager.h"
#include "game/ui/framework/GameInst.h"
#endif

namespace App {

namespace {

// The package identifier of the headless client: never the production application's.
constexpr const char* ApplicationID = "zr.client.headless";

// What this desktop reports of itself: the kernel's release as the system's version ("0.0.0"
// when it cannot be read) and the machine type as the model; a system language of English.
ZRGameBase::Q407::Device::DevicePlatform DesktopDevice() {
    ZRGameBase::Q407::Device::DevicePlatform device;
    device.readOSVersion = [] {
        utsname u{};
        if (::uname(&u) != 0) throw ZRException("uname failed");
        return std::string(u.release);
    };
    utsname u{};
    device.deviceModel = ::uname(&u) == 0 ? std::string(u.machine) : std::string();
    return device;
}

// The battle-effect option kept in the device's settings store, saved at each change.
class OptimizationSettings final : public GameConsts::ISettingsStore {
public:
    explicit OptimizationSettings(Engine::SettingsStore& store) : store_(store) {}
    std::optional<std::int32_t> GetInt(std::string_view key) const override {
        if (!store_.HasKey(key)) return std::nullopt;
        return store_.GetInt(key);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        store_.SetInt(std::string(key), value);
        try {
            store_.Save();
        } catch (const Engine::SettingsStoreError& e) {
            ZR::Log::Warning(std::string("The battle-effect option is not saved: ") + e.what());
        }
    }

private:
    Engine::SettingsStore& store_;
};

}  // namespace

void PartDelete::operator()(ZR::Backend::ZRGameServer* p) const { delete p; }
void PartDelete::operator()(ZR::GameLog::Server::LogServer* p) const { delete p; }
void PartDelete::operator()(Q407::Backend::Chat::ChatManager* p) const { delete p; }
void PartDelete::operator()(Start::GameServerCalls* p) const { delete p; }
void PartDelete::operator()(ZR::GameLog::SettingsOnceKeys* p) const { delete p; }
void PartDelete::operator()(Q407::Backend::Downloader* p) const { delete p; }
void PartDelete::operator()(GameConsts::ISettingsStore* p) const { delete p; }

// Made once the account store is in the Start context; the backends go into it beside it.
void Client::Impl::MakeBackends() {
    const Q407::Backend::ServerEnv env{web, clock, reachability, this};
    ZR::Backend::GameServerHost host;
    host.popup = &popup;
    host.texts = ports.get();
    host.serverClock = &serverClock;
    host.languageCode = [this] { return ports->LanguageCode(); };
    // The client's page in the platform's store, which the update-required alert opens.
    host.storePageURL = "market://details?id=zr.client";
    server.reset(new ZR::Backend::ZRGameServer(env, Q407::Backend::CurrentClientVersion(), host));
    ZR::GameOpera::UseGameDocReaders(*server);  // live-operations documents kept parsed
    server->DefaultRetryDelay = o.retryDelaySeconds;
    server->DefaultRetryCount = o.retryCount;
    server->RequestTimeoutSeconds = o.requestTimeoutSeconds;
    logServer.reset(new ZR::GameLog::Server::LogServer(env, Q407::Backend::CurrentClientVersion()));
    chat.reset(new Q407::Backend::Chat::ChatManager());
    chat->Start();
    startContext.SetStartBackendService(server.get(), logServer.get(), chat.get());
    serverCalls.reset(new Start::GameServerCalls(*server));
    // Game-log records go to this client's log server; once-per-device keys live in the
    // settings store.
    onceKeys.reset(new ZR::GameLog::SettingsOnceKeys(*settings));
    ZR::GameLog::OncePerDevice::Bind(onceKeys.get());
    // The battle-effect option lives in the settings store too, so it holds across restarts.
    optimizationSettings.reset(new OptimizationSettings(*settings));
    GameConsts::OptimizationValue::BindSettingsStore(optimizationSettings.get());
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
    // The progress values of the game records: the account's main-dungeon zone and level.
    ZR::GameLog::PlayerValues player;
    player.maxStory = [this] {
        WorldContext& w = contexts.world();
        return w.hasWorldMainDungeonZone() ? w.worldMainDungeonZone().Zone : 1;
    };
    player.pl = [this] {
        WorldContext& w = contexts.world();
        return w.hasWorldHeroGrowthLevel() ? w.worldHeroGrowthLevel().Value : 1;
    };
    ZR::GameLog::PlayerUtil::Bind(std::move(player));
    downloader.reset(new Q407::Backend::Downloader(web, clock));
}

// The launcher's start step after the meta tree: the start tree over the launch's ports (the
// location query goes to the content host of the server mode the launch sets) and the input tree.
void Client::Impl::MakeStartTrees() {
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
#if ZR_TEST_TOOLS
    // The play bot of a test build prepares the configured launch script.
    if (ZR::Build::IsTestBuild())
        launchEnv.setupBotLaunch = [](const std::string& launchScript) {
            if (ZR::PlayBot::BotManager* bot = UI::GameInst::BotManager) bot->SetupLaunch(launchScript);
        };
#endif
    // The scenes are made right after the start tree, before its first frame.
    launchEnv.initializeGlobalUI = [this] {
        if (scenes) scenes->InitializeGlobalUI();
    };
    launcher->Start(std::make_unique<Start::StartSystems>(Start::StartWorld{
                        startContext, *facade, &contexts.world(), launchEnv, [this] { return ports->GameDataContOpens(); }}),
                    std::make_unique<ZRInput::InputSystems>(contexts, InputPorts()));
}

// The error reporting: problems go to the game server while a session is open.
void Client::Impl::MakeGameInit() {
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
    gi.versionNumber = [] {
        try {
            return ZR::Build::VersionNumberOnly();
        } catch (const ZRException&) {
            return std::string();
        }
    }();
    gi.device = DesktopDevice();
    Engine::AppHelper::SetQuitHandler([this] { Quit(); });
    gameInit = std::make_unique<GameInit>(gi);
    for (const auto& m : earlyProblems) gameInit->QueueProblemReport(m);
    earlyProblems.clear();
    gameInit->Start();

}

void Client::Impl::AddBackendSteps() {
    // The backends step every frame before the launcher's trees, as entries of its schedule.
    launcher->AddFrameStep("ZRGameServer", [this] { server->Update(); });
    launcher->AddFrameStep("LogServer", [this] { logServer->Update(); });
    launcher->AddFrameStep("ChatManager", [this] { chat->Update(clock.UnscaledDeltaTime()); });
}

void Client::Impl::UnbindGameLog() {
    ZR::GameLog::GameLog::BindLogServer({});
    // The device values read this client's clock.
    ZR::GameLog::BaseData::SetDeviceValues({});
    ZRGameBase::Q407::Device::DeviceInfo::Bind({});
    GameConsts::OptimizationValue::BindSettingsStore(nullptr);
    ZR::GameLog::OncePerDevice::Bind(nullptr);
    ZR::GameLog::AccountUtil::Bind({});
    ZR::GameLog::PlayerUtil::Bind({});
}

void Client::Impl::StopChat() { chat->OnDestroy(); }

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

void Client::Impl::StartAttribution() {
    try {
        ZR::GameLog::AdjustLog::Start(ZR::GameLog::AttributionSettings::Load(packed), ApplicationID);
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("Attribution not started: ") + e.what());
    }
}

}  // namespace App
