#include "Launcher.h"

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

void ProcSceneChange(const std::string& oldScene, const std::string& newScene, Start::LaunchStates& states,
                     ILaunchReactions& reactions) {
    ZR::Log::Debug("SystemsLauncher: scene change " + oldScene + " -> " + newScene);
    auto restart = [&] { states.Restart(); };
    if (oldScene == "BattleScene") {
        if (newScene == "TestMainScene") {
            states.SetLaunch(Start::LaunchState::WorldReady);
        } else if (newScene == "LoadingScene") {
            reactions.ResumeServer();
            states.BackToTitle();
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
        states.BackToTitle();
    }
}

}  // namespace App
