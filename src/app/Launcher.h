#pragma once
// The launcher: the one object the engine drives. It steps the system trees every frame and
// the battles every fixed step, follows the Start context's launch state through its
// any-launch-state listener (which of its five reactions a change triggers, and in what
// order) and turns scene changes into launch-state changes.
//
// The headless client has the meta, input and start trees. The world tree, the battle trees and
// their listener entity are reached through the hooks of `ILaunchReactions` until those trees
// exist.
#include "contexts/StartContext.h"
#include "game/contexts/Feature.h"
#include "game/start/StartFacade.h"
#include "game/start/LaunchTypes.h"

#include <memory>
#include <string>

namespace App {

class ILaunchReactions {
public:
    virtual ~ILaunchReactions() = default;
    virtual void BuildWorld() = 0;            // rise to WorldReady: build and initialise the world tree
    virtual void PreparePlay() = 0;           // rise to EnterPlay
    virtual void SetupBattles() = 0;          // rise to Play: battle trees and their status listener
    virtual void TearDownBattles() = 0;       // fall below Play
    virtual void DeactivateWorld() = 0;       // fall below WorldReady: world tree off, World context reset
    virtual void ResumeServer() = 0;          // lifts a stop of the game-server client
    // The world tree's steps, run while the launch state is WorldReady or later.
    virtual void ExecuteWorld() {}
    virtual void CleanupWorld() {}
    // One fixed step of the activated battles, while the launch state is Play.
    virtual void StepBattles() {}
};

// The reaction to launch-state events: the five checks in order, then the state is kept.
class LaunchFollower {
public:
    explicit LaunchFollower(ILaunchReactions& reactions) : reactions_(reactions) {}
    void OnStartAnyLaunchState(Start::LaunchState state);
    Start::LaunchState LastLaunchState() const { return last_; }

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
    SystemsLauncher(StartContext& context, Start::StartFacade& facade, ILaunchReactions& reactions);
    ~SystemsLauncher() override;
    SystemsLauncher(const SystemsLauncher&) = delete;
    SystemsLauncher& operator=(const SystemsLauncher&) = delete;

    // The first part of the start step: the meta tree is initialised, which registers the meta
    // services in the Meta context before anything else is built.
    void StartMeta(std::unique_ptr<Feature> metaSystems);
    // The rest of the start step: the start tree is initialised (the launch state is then
    // Init), the launcher listens to the launch state on the launch-state entity, then the
    // input tree is initialised.
    void Start(std::unique_ptr<Feature> startSystems, std::unique_ptr<Feature> inputSystems = nullptr);
    // Every frame: the execute steps of the meta, input, start and world trees, then their
    // cleanup steps in the same order.
    void Update();
    // Every fixed step: the battles, from Play on.
    void FixedUpdate();
    // Tears the trees down and stops listening.
    void Destroy();

    void OnStartAnyLaunchState(StartEntity* entity, const Start::LaunchState& state) override;
    // A scene was unloaded; `lastLoaded` is the scene loader's last loaded scene.
    void OnSceneUnloaded(const std::string& scene, const std::string& lastLoaded);

    Start::LaunchState LastLaunchState() const { return follower_.LastLaunchState(); }
    Feature* StartTree() { return startSystems_.get(); }
    Feature* MetaTree() { return metaSystems_.get(); }
    Feature* InputTree() { return inputSystems_.get(); }

private:
    StartContext& context_;
    Start::StartFacade& facade_;
    ILaunchReactions& reactions_;
    LaunchFollower follower_;
    std::unique_ptr<Feature> metaSystems_;
    std::unique_ptr<Feature> inputSystems_;
    std::unique_ptr<Feature> startSystems_;
    StartEntity* listenerEntity_ = nullptr;
};

}  // namespace App
