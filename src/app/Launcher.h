#pragma once
// The launcher's own rules: how it follows the launch state (which of its five reactions a
// change triggers, and in what order) and how scene changes become launch-state changes.
// The trees those reactions build are reached through `ILaunchReactions`.
#include "game/start/LaunchStates.h"

#include <string>

namespace App {

class ILaunchReactions {
public:
    virtual ~ILaunchReactions() = default;
    virtual void BuildWorld() = 0;            // rise to WorldReady
    virtual void PreparePlay() = 0;           // rise to EnterPlay
    virtual void SetupBattles() = 0;          // rise to Play
    virtual void TearDownBattles() = 0;       // fall below Play
    virtual void DeactivateWorld() = 0;       // fall below WorldReady
    virtual void ResumeServer() = 0;          // lifts a stop of the game-server client
};

class LaunchFollower {
public:
    explicit LaunchFollower(ILaunchReactions& reactions) : reactions_(reactions) {}
    // The reaction to a launch-state event.
    void OnStartAnyLaunchState(Start::LaunchState state);
    Start::LaunchState LastLaunchState() const { return last_; }

private:
    ILaunchReactions& reactions_;
    Start::LaunchState last_ = Start::LaunchState::Init;
};

// The scene table: what leaving one scene for another does to the start-up. A pair the
// launcher does not know how to handle raises a ZRException.
void ProcSceneChange(const std::string& oldScene, const std::string& newScene, Start::LaunchStates& states,
                     ILaunchReactions& reactions);

}  // namespace App
