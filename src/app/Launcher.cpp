/*
 * Runs the client's system trees from engine callbacks and turns launch-state changes into world
 * and battle reactions. The constructor fills the schedule with getters, StartMeta and Start later
 * supply the trees behind them, and Update and FixedUpdate run the entries. Launch-state events
 * pass through the listener to the follower, whose kept state is the one the schedule was given at
 * construction. Scene unloads go the other way: they write the Start context's states or call the
 * facade. StartMeta comes before Start, and Destroy ends the sequence.
 */
#include "Launcher.h"

#include "contexts/StartEntity.h"
#include "game/base/GameConsts.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/start/StartFacade.h"

#include <utility>

namespace App {

namespace {

void InitializeTree(Feature& tree) {
    ZR::Log::Debug("SystemsLauncher: initialise " + tree.Name());
    tree.Initialize();
}

// Accepts null because the meta, input and world trees may not exist when Destroy runs.
void TearDownTree(Feature* tree) {
    if (!tree) return;
    ZR::Log::Debug("SystemsLauncher: tear down " + tree->Name());
    tree->TearDown();
}

}  // namespace

// Compares the new state with the kept one as ordered numbers, so a jump over several states runs
// each crossed step. Going from Started to Play calls BuildWorld, PreparePlay and SetupBattles;
// falling from Play to Started calls TearDownBattles, then DeactivateWorld. A repeated state
// triggers nothing.
void LaunchFollower::OnStartAnyLaunchState(Start::LaunchState state) {
    using L = Start::LaunchState;
    const auto n = static_cast<int>(state), last = static_cast<int>(last_);
    if (n >= static_cast<int>(L::WorldReady) && last <= static_cast<int>(L::Started)) reactions_.BuildWorld();
    if (n >= static_cast<int>(L::EnterPlay) && last <= static_cast<int>(L::WorldReady)) reactions_.PreparePlay();
    if (n >= static_cast<int>(L::Play) && last <= static_cast<int>(L::EnterPlay)) reactions_.SetupBattles();
    if (n <= static_cast<int>(L::EnterPlay) && last >= static_cast<int>(L::Play)) reactions_.TearDownBattles();
    if (n <= static_cast<int>(L::Started) && last >= static_cast<int>(L::WorldReady)) reactions_.DeactivateWorld();
    // Stored last, so LastLaunchState still gives the old state during the reactions, and a
    // reaction that throws leaves it unchanged.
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
            // Falling from Play to WorldReady makes the follower tear down the battles but keep
            // the world, since DeactivateWorld needs a fall to Started or lower.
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
        // Other targets after LoadingScene are ignored, whereas an unlisted target after
        // BattleScene throws.
        if (newScene == "Launch2Scene") restart();
        else if (newScene == "LaunchScene") throw ZRException("scene change LoadingScene -> LaunchScene is not implemented");
    } else if (oldScene == "TestMainScene" && newScene == "LoadingScene") {
        facade.BackToTitle();
    }
}

void ILaunchReactions::ReportStepFault(const std::string& message) { ZR::Log::Warning(message); }

SystemsLauncher::SystemsLauncher(StartContext& context, Start::StartFacade& facade, ILaunchReactions& reactions)
    : context_(context),
      facade_(facade),
      reactions_(reactions),
      follower_(reactions),
      schedule_(follower_.LastLaunchState()) {
    using L = Start::LaunchState;
    // Kept as pointers so that a switch can be flipped after the schedule is built.
    const bool* other = &GameConsts::OptimizationValue::otherSystemOn;
    const bool* battle = &GameConsts::OptimizationValue::battleSystemOn;
    // A fault in one tree never ends the client: it is reported, and the rest of the schedule runs.
    schedule_.SetFaultHandler([this](const std::string&, const std::string& message) { reactions_.ReportStepFault(message); });
    // The start tree's event systems may raise the launch state to WorldReady, whose reaction
    // builds the world tree: it then runs in that frame already, after the start tree.
    schedule_.Add({"MetaSystems", Cadence::Frame, L::Init, other, [this] { return metaSystems_.get(); }});
    // The trees are passed as getters because the owning pointers are still empty here; they give
    // null until StartMeta and Start fill them.
    schedule_.Add({"InputSystems", Cadence::Frame, L::Init, other, [this] { return inputSystems_.get(); }});
    schedule_.Add({"StartSystems", Cadence::Frame, L::Init, other, [this] { return startSystems_.get(); }});
    schedule_.Add({"WorldSystems", Cadence::Frame, L::WorldReady, other, [this] { return reactions_.WorldTree(); }});
    // The closures keep a string_view, so the characters of the battle names must outlive the
    // schedule; the entry names are copies.
    for (const std::string_view name : GameConsts::BattleNameConst::BattleNames) {
        schedule_.Add({std::string(name) + "/BattleManagerSystems", Cadence::FixedStep, L::Play, battle,
                       [this, name] { return reactions_.BattleTree(name, BattleTreeKind::Manager); }});
        schedule_.Add({std::string(name) + "/BattleSystems", Cadence::FixedStep, L::Play, battle,
                       [this, name] { return reactions_.BattleTree(name, BattleTreeKind::Battle); }});
    }
}

SystemsLauncher::~SystemsLauncher() { Destroy(); }

void SystemsLauncher::AddFrameStep(std::string name, std::function<void()> step) {
    auto tree = std::make_unique<Feature>(name);
    tree->Add<StepSystem>(std::move(step));
    Feature* raw = tree.get();
    stepTrees_.push_back(std::move(tree));
    // Inserting at the running count keeps the order of addition ahead of the trees: after steps A
    // and B the table starts A, B, MetaSystems. The raw pointer stays valid when stepTrees_ grows,
    // as only the owning pointers move.
    schedule_.Insert(frameSteps_++, {std::move(name), Cadence::Frame, Start::LaunchState::Init, nullptr, [raw] { return raw; }});
}

void SystemsLauncher::AddFixedStep(std::string name, std::function<void()> step) {
    auto tree = std::make_unique<Feature>(name);
    tree->Add<StepSystem>(std::move(step));
    Feature* raw = tree.get();
    stepTrees_.push_back(std::move(tree));
    schedule_.Add({std::move(name), Cadence::FixedStep, Start::LaunchState::Play, &GameConsts::OptimizationValue::battleSystemOn,
                   [raw] { return raw; }});
}

void SystemsLauncher::StartMeta(std::unique_ptr<Feature> metaSystems) {
    metaSystems_ = std::move(metaSystems);
    if (metaSystems_) InitializeTree(*metaSystems_);
}

// The start tree is required and dereferenced unchecked; the input tree may be null.
void SystemsLauncher::Start(std::unique_ptr<Feature> startSystems, std::unique_ptr<Feature> inputSystems) {
    startSystems_ = std::move(startSystems);
    InitializeTree(*startSystems_);
    // Fetched only after the start tree is initialised. The follower already begins at Init, so it
    // needs no event for that state.
    listenerEntity_ = context_.startLaunchStateEntity();
    if (listenerEntity_) listenerEntity_->AddStartAnyLaunchStateListener(this);
    inputSystems_ = std::move(inputSystems);
    if (inputSystems_) InitializeTree(*inputSystems_);
}

void SystemsLauncher::Update() { schedule_.RunFrame(); }

void SystemsLauncher::FixedUpdate() { schedule_.RunFixedStep(); }

void SystemsLauncher::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    TearDownTree(metaSystems_.get());
    TearDownTree(inputSystems_.get());
    TearDownTree(startSystems_.get());
    // The world tree belongs to the reactions, so it is torn down here but not freed. The
    // reactions object must therefore outlive the launcher, whose destructor also comes this way.
    TearDownTree(reactions_.WorldTree());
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

// The unloaded scene counts as the old one and the last loaded scene as the new one.
void SystemsLauncher::OnSceneUnloaded(const std::string& scene, const std::string& lastLoaded) {
    ZR::Log::Debug("SystemsLauncher: scene unloaded " + scene);
    ProcSceneChange(scene, lastLoaded, context_, facade_, reactions_);
}

}  // namespace App
