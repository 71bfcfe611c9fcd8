#pragma once
// The launcher: the one object the engine drives. It runs its schedule (`Schedule.h`) every
// frame and every fixed step, follows the Start context's launch state through its
// any-launch-state listener (which of its five reactions a change triggers, and in what
// order) and turns scene changes into launch-state changes.
//
// The headless client has the meta, input and start trees. The world tree, the battle trees and
// their listener entity are reached through the hooks of `ILaunchReactions` until those trees
// exist.
#include "Schedule.h"

#include "contexts/StartContext.h"
#include "game/contexts/Feature.h"
#include "game/start/LaunchTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Start {
class StartFacade;
}

namespace App {

// The two trees of a battle, stepped in this order.
enum class BattleTreeKind { Manager, Battle };

class ILaunchReactions {
public:
    virtual ~ILaunchReactions() = default;
    virtual void BuildWorld() = 0;            // rise to WorldReady: build and initialise the world tree
    virtual void PreparePlay() = 0;           // rise to EnterPlay
    virtual void SetupBattles() = 0;          // rise to Play: battle trees and their status listener
    virtual void TearDownBattles() = 0;       // fall below Play
    virtual void DeactivateWorld() = 0;       // fall below WorldReady: world tree off, World context reset
    virtual void ResumeServer() = 0;          // lifts a stop of the game-server client
    // The world tree BuildWorld built, stepped every frame from WorldReady on; nothing before.
    virtual Feature* WorldTree() { return nullptr; }
    // A tree of an activated battle, stepped every fixed step from Play on; nothing while the
    // battle is not activated.
    virtual Feature* BattleTree(std::string_view battle, BattleTreeKind kind) { return nullptr; }
    // A step of the schedule failed; the others ran on. Default: a warning in the log.
    virtual void ReportStepFault(const std::string& message);
};

// The reaction to launch-state events: the five checks in order, then the state is kept.
class LaunchFollower {
public:
    explicit LaunchFollower(ILaunchReactions& reactions) : reactions_(reactions) {}
    void OnStartAnyLaunchState(Start::LaunchState state);
    const Start::LaunchState& LastLaunchState() const { return last_; }

private:
    ILaunchReactions& reactions_;
    Start::LaunchState last_ = Start::LaunchState::Init;
};

// The scene table: what leaving one scene for another does to the start-up. A pair the
// launcher does not know how to handle raises a ZRException.
void ProcSceneChange(const std::string& oldScene, const std::string& newScene, StartContext& context,
                     Start::StartFacade& facade, ILaunchReactions& reactions);

class SystemsLauncher final : public IStartAnyLaunchStateListener {
public:
    // The schedule it runs, in this order. Every frame: the per-frame steps added with
    // AddFrameStep (the backends), then the meta, input and start trees, then from WorldReady on
    // the world tree; the trees only while the debug console's `otherSystemOn` is set. Every
    // fixed step from Play on, while `battleSystemOn` is set: for each battle name in the order
    // of the battle-name list, its battle-manager tree, then its battle tree.
    SystemsLauncher(StartContext& context, Start::StartFacade& facade, ILaunchReactions& reactions);
    ~SystemsLauncher() override;
    SystemsLauncher(const SystemsLauncher&) = delete;
    SystemsLauncher& operator=(const SystemsLauncher&) = delete;

    // A per-frame step of a component outside the trees (a backend client): it runs every frame
    // before the trees, in the order added, whatever the launch state and the switches.
    void AddFrameStep(std::string name, std::function<void()> step);
    // A fixed-step entry after the battles (the battle field's effect queue): it runs every
    // fixed step from Play on while `battleSystemOn` is set, in the order added.
    void AddFixedStep(std::string name, std::function<void()> step);

    // The first part of the start step: the meta tree is initialised, which registers the meta
    // services in the Meta context before anything else is built.
    void StartMeta(std::unique_ptr<Feature> metaSystems);
    // The rest of the start step: the start tree is initialised (the launch state is then
    // Init), the launcher listens to the launch state on the launch-state entity, then the
    // input tree is initialised.
    void Start(std::unique_ptr<Feature> startSystems, std::unique_ptr<Feature> inputSystems = nullptr);
    // Every frame: the schedule's per-frame entries, every execute step, then every cleanup step.
    void Update();
    // Every fixed step: the schedule's fixed-step entries (the activated battles, from Play on).
    void FixedUpdate();
    // Tears the trees down and stops listening; once only (the destructor calls it too).
    void Destroy();

    void OnStartAnyLaunchState(StartEntity* entity, const Start::LaunchState& state) override;
    // A scene was unloaded; `lastLoaded` is the scene loader's last loaded scene.
    void OnSceneUnloaded(const std::string& scene, const std::string& lastLoaded);

    Start::LaunchState LastLaunchState() const { return follower_.LastLaunchState(); }
    Feature* StartTree() { return startSystems_.get(); }
    Feature* MetaTree() { return metaSystems_.get(); }
    Feature* InputTree() { return inputSystems_.get(); }
    const Schedule& GetSchedule() const { return schedule_; }

private:
    StartContext& context_;
    Start::StartFacade& facade_;
    ILaunchReactions& reactions_;
    LaunchFollower follower_;
    Schedule schedule_;
    std::size_t frameSteps_ = 0;  // entries added with AddFrameStep, at the head of the table
    std::vector<std::unique_ptr<Feature>> stepTrees_;
    std::unique_ptr<Feature> metaSystems_;
    std::unique_ptr<Feature> inputSystems_;
    std::unique_ptr<Feature> startSystems_;
    StartEntity* listenerEntity_ = nullptr;
    bool destroyed_ = false;
};

}  // namespace App
