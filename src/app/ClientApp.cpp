// The client's start-up and launch: the parts made and wired together, the launcher's ports to
// downloads, the data folder and the application, and the run from boot to the logged-in state.
#include "ClientImpl.h"
#include "game/tutorialhub/HubTutorial.h"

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
#include "game/backend/config/Build.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/PackageCache.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/TaskFailureLog.h"
#include "game/root/ContextsIdExtensions.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/ProtectedStorage.h"
#include "platform/engine/SettingsStore.h"
#if ZR_TEST_TOOLS
#include "game/debug/TestTools.h"
#include "game/debug/console/DebugConsole.h"
#endif

#include <cmath>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

namespace App {

using Start::LaunchStateName;

namespace {}  // namespace

namespace {

// The message popup's buttons for the game server's button choice.
std::int32_t ButtonsOf(ZR::Backend::MsgPopupButtonFlag flag) {
    using F = ZR::Backend::MsgPopupButtonFlag;
    using B = UI::MsgPopup::ButtonFlag;
    switch (flag) {
        case F::OK: return B::OK;
        case F::Yes: return B::Yes;
        case F::No: return B::No;
        case F::Cancel: return B::Cancel;
        case F::Purchase: return B::Purchase;
    }
    return B::OK;
}

}  // namespace

bool HeadlessPopup::IsPopupOn() const {
    const UI::SystemPopup* layer = UI::SystemPopup::Of(services);
    return layer && layer->IsPopupOn();
}

void HeadlessPopup::Open(const std::string& title, const std::string& message, ZR::Backend::MsgPopupButtonFlag flag,
                         std::function<void()> action, bool keepOpen) {
    const std::string text = title + ": " + message;
    UI::SystemPopup* layer = services ? UI::SystemPopup::Of(services) : nullptr;
    // A person answers in a window; the client's own player only while it has answers left.
    if (layer && (!playerStops || alertAnswers > 0)) {
        if (UI::MsgPopup* shown = layer->Open(title, message, ButtonsOf(flag), std::move(action), keepOpen)) {
            if (onShown) onShown(text);
            if (playerStops) TakeAnswer(*shown->gameObject());
            return;
        }
    }
    if (!stopped) {
        stopped = text;
        stoppedByMessage = true;
    }
}

bool HeadlessPopup::TakeAnswer(Engine::SceneObject& popup) {
    if (alertAnswers <= 0) return false;
    --alertAnswers;
    std::erase_if(answering_, [](const auto& p) { return p.expired(); });
    answering_.push_back(popup.Weak());
    return true;
}

bool HeadlessPopup::Answers(const Engine::SceneObject& popup) const {
    for (const auto& p : answering_)
        if (p.lock().get() == &popup) return true;
    return false;
}

void HeadlessPopup::OpenSceneUIPopup(const std::string& name, std::vector<ZR::Backend::PopupArg> params) {
    UI::Popup::PopupBase* shown = UI::Popup::OpenSceneUIPopup(services, name, params);
    const bool opened = shown != nullptr;
    const bool answered = name == "GDPR/AgePopup" || name == "GDPR/AgePopup_03" || name == "GDPR/AgePopup_04" ||
                          name == "GDPR/AgreePopup" || name == "GDPR/DataCKPopup";
    std::string text = name;
    for (auto& p : params)
        if (auto* t = std::get_if<std::string>(&p)) text += ": " + *t;
    if (opened && (answered || !playerStops)) return;
    // The alerts' scene popups and the download's retry popup: the client's player presses
    // their button while it has answers left.
    const bool alert = name == "ServerCheckPopup" || name == "UpdateRequirePopup" || name == "GDPR/DataCKPopup_02";
    if (opened && alert) {
        if (onShown) onShown(text);
        if (TakeAnswer(*shown->gameObject())) return;
    }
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

namespace {
// The engine's maximum delta time: the most game time one frame advances.
constexpr double kMaximumDeltaSeconds = 1.0 / 3.0;
}  // namespace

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
    // On real time a frame runs fixed steps for at most the engine's maximum delta time (a
    // third of a second of game time), as the engine the game was made for does; the loop's own
    // default of 8 steps (0.16 s) held a window at 30 frames a second to 4.8 game seconds a
    // second whatever the test game speed. Headless the virtual clock fits each frame to the
    // cap, so there the cap only sets how many frames a stretch of game time takes.
    if (!o.virtualClock)
        loop.MaxFixedStepsPerFrame = static_cast<int>(std::floor(kMaximumDeltaSeconds / loop.FixedDeltaTime() + 1e-4));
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
    // A devtest build reports a pooled object destroyed without going back to its pool as an
    // error, any other build as a warning.
    UI::Asset::ObjectFromSPA::SetDevTestBuild(ZR::Build::BuildType() == ZR::Build::BuildType_devtest);
    popup.playerStops = o.answerPreLoginPopups;
    popup.alertAnswers = o.answerAlerts;
    popup.onShown = [this](const std::string& alert) { Print("popup: " + alert); };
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
    ports = std::make_unique<MetaLaunchPorts>(
        MetaLaunchPorts::Host{contexts.meta(), *settings, &metaServices->PackageCache(), ZR::Build::IsTestBuild(),
                              &loop.Tasks(), &metaServices->PackageFetcher()});

    // The launcher's start step: the meta tree registers the services in the Meta context,
    // then the account store and the three backends go into the Start context, then the
    // unit view of the world.
    MakeStartFacade();
    launcher = std::make_unique<SystemsLauncher>(startContext, *facade, *this);
    MakeWorldServices();
    MakeInterface();
    MakePlatform();
    launcher->StartMeta(std::make_unique<Meta::MetaSystems>(contexts.meta(), metaServices->Bundle()));
    accounts = std::make_unique<Start::AccInfoLoadService>(*settings, *secrets,
                                                           [this](const std::string& m) { ReportProblem(m); });
    startContext.SetStartAccInfoService(accounts.get());
    MakeBackends();
    startContext.SetStartUnitViewWorld(nullptr, 1.0f, false, false);

    MakeGameInit();

    MakeStartTrees();
    MakeScenes();
    printer.print = [this](const std::string& l) { Print(l); };
    startContext.startLaunchStateEntity()->AddStartAnyLaunchStateListener(&printer);

    AddBackendSteps();
    loop.AddUpdate([this] {
        popup.RunAccepted();
        scenes->Step();
        launcher->Update();
        gameInit->Update();
        if (battles && battles->IsSetUp()) battles->UpdateFrame(clock.DeltaTime());
        // The player's steps read the zone's watcher and the tallies, which go with the battles
        // (a reboot from play): it plays only while they are up.
        if (player && battles && battles->IsSetUp()) player->Frame();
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
                                 playerShot.empty() ? nullptr : &playerShot,
                                 checkShot ? &checkShot : nullptr};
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
    UnbindGameLog();
    if (auto* e = startContext.startLaunchStateEntity(); e && e->hasStartAnyLaunchStateListener())
        e->RemoveStartAnyLaunchStateListener(&printer);
    launcher->Destroy();
    zoneEntry.reset();
    idleTally.reset();
    mainTally.reset();
    tutorial.reset();
    if (ui) ui->CloseHub();
    battles.reset();
    platform.reset();
#if ZR_TEST_TOOLS
    Debug::Console::UnbindConsoleEnv();
    Debug::UnbindTestTools();
#endif
    popup.services = nullptr;
    ui.reset();
    StopChat();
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

std::optional<std::string> Client::Impl::ReadResourceText(const std::string& path) const { return packed.ReadText(path); }

void Client::Impl::OpenURL(const std::string& url) {
    Print("open " + url);
    openedURL = url;
}

Client::Client(ClientOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
Client::~Client() = default;
ClientResult Client::Run() { return impl_->Run(); }
bool Client::TouchTitle() { return impl_->scenes && impl_->scenes->TouchTitle(); }
ClientScenes& Client::Scenes() { return *impl_->scenes; }
ClientPlatform& Client::Platform() { return *impl_->platform; }
Contexts& Client::GetContexts() { return impl_->contexts; }

}  // namespace App

namespace App {

void LeaveStartToPlayer(ClientOptions& options, bool timeoutGiven) {
    options.touchTitle = false;
    options.answerPreLoginPopups = false;
    // A year: a person's session has no deadline of its own.
    if (!timeoutGiven) options.timeoutSeconds = 365.0 * 86400.0;
}

}  // namespace App
