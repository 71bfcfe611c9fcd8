#include "Launcher.h"

#include "contexts/StartEntity.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace App {

void LaunchFollower::OnStartAnyLaunchState(Start::LaunchState state) {
    using L = Start::LaunchState;
    const auto n = static_cast<int>(state), last = static_cast<int>(last_);
    if (n >= static_cast<int>(L::WorldReady) && last <= static_cast<int>(L::Started)) reactions_.BuildWorld();
    if (n >= static_cast<int>(L::EnterPlay) && last <= static_cast<int>(L::WorldReady)) reactions_.PreparePlay();
    if (n >= static_cast<int>(L::Play) && last <= static_cast<int>(L::EnterPlay)) reactions_.SetupBattles();
    if (n <= static_cast<int>(L::EnterPlay) && last >= static_cast<int>(L::Play)) reactions_.TearDownBattles();
    if (n <= static_cast<int>(L::Started) && last >= static_cast<int>(L::WorldReady)) reactions_.DeactivateWorld();
    last_ = state;
}

void ProcSceneChange(const std::string& oldScene, const std::string& newScene, StartContext& context,
                     Start::StartFacade& facade, ILaunchReactions& reactions) {
    ZR::Log::Debug("SystemsLauncher: scene change " + oldScene + " -> " + newScene);
    auto restart = [&] {
        context.ReplaceStartLaunchState(Start::LaunchState::Init);
        context.ReplaceStartServerState(Start::ServerState::NotReady);
    };
    if (oldScene == "BattleScene") {
        if (newScene == "TestMainScene") {
            context.ReplaceStartLaunchState(Start::LaunchState::WorldReady);
        } else if (newScene == "LoadingScene") {
            reactions.ResumeServer();
            facade.BackToTitle();
        } else if (newScene == "Launch2Scene") {
            reactions.ResumeServer();
            restart();
        } else {
            throw ZRException("scene change BattleScene -> " + newScene + " is not implemented");
        }
    } else if (oldScene == "LoadingScene") {
        if (newScene == "Launch2Scene") restart();
        else if (newScene == "LaunchScene") throw ZRException("scene change LoadingScene -> LaunchScene is not implemented");
    } else if (oldScene == "TestMainScene" && newScene == "LoadingScene") {
        facade.BackToTitle();
    }
}

SystemsLauncher::SystemsLauncher(StartContext& context, Start::StartFacade& facade, ILaunchReactions& reactions)
    : context_(context), facade_(facade), reactions_(reactions), follower_(reactions) {}

SystemsLauncher::~SystemsLauncher() { Destroy(); }

void SystemsLauncher::StartMeta(std::unique_ptr<Feature> metaSystems) {
    metaSystems_ = std::move(metaSystems);
    if (metaSystems_) metaSystems_->Initialize();
}

void SystemsLauncher::Start(std::unique_ptr<Feature> startSystems, std::unique_ptr<Feature> inputSystems) {
    startSystems_ = std::move(startSystems);
    startSystems_->Initialize();
    listenerEntity_ = context_.startLaunchStateEntity();
    if (listenerEntity_) listenerEntity_->AddStartAnyLaunchStateListener(this);
    inputSystems_ = std::move(inputSystems);
    if (inputSystems_) inputSystems_->Initialize();
}

void SystemsLauncher::Update() {
    if (metaSystems_) metaSystems_->Execute();
    if (inputSystems_) inputSystems_->Execute();
    if (startSystems_) startSystems_->Execute();
    // The start tree's event systems may just have raised the launch state to WorldReady, whose
    // reaction built the world tree: it then runs in this frame already.
    const bool world = static_cast<int>(LastLaunchState()) >= static_cast<int>(Start::LaunchState::WorldReady);
    if (world) reactions_.ExecuteWorld();
    if (metaSystems_) metaSystems_->Cleanup();
    if (inputSystems_) inputSystems_->Cleanup();
    if (startSystems_) startSystems_->Cleanup();
    if (world) reactions_.CleanupWorld();
}

void SystemsLauncher::FixedUpdate() {
    if (static_cast<int>(LastLaunchState()) < static_cast<int>(Start::LaunchState::Play)) return;
    reactions_.StepBattles();
}

void SystemsLauncher::Destroy() {
    if (metaSystems_) metaSystems_->TearDown();
    if (inputSystems_) inputSystems_->TearDown();
    if (startSystems_) startSystems_->TearDown();
    if (static_cast<int>(LastLaunchState()) >= static_cast<int>(Start::LaunchState::Play)) reactions_.TearDownBattles();
    if (listenerEntity_ && listenerEntity_->hasStartAnyLaunchStateListener())
        listenerEntity_->RemoveStartAnyLaunchStateListener(this);
    listenerEntity_ = nullptr;
    startSystems_.reset();
    inputSystems_.reset();
    metaSystems_.reset();
}

void SystemsLauncher::OnStartAnyLaunchState(StartEntity*, const Start::LaunchState& state) {
    follower_.OnStartAnyLaunchState(state);
}

void SystemsLauncher::OnSceneUnloaded(const std::string& scene, const std::string& lastLoaded) {
    ZR::Log::Debug("SystemsLauncher: scene unloaded " + scene);
    ProcSceneChange(scene, lastLoaded, context_, facade_, reactions_);
}

}  // namespace App
