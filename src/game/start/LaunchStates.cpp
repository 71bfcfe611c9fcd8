/*
 * Delivers launch-state replacements apart from SetLaunch, so several of them before one delivery
 * are heard as one.
 */
#include "game/start/LaunchStates.h"

#include <algorithm>

namespace Start {

std::uint64_t LaunchStates::AddLaunchListener(Listener listener) {
    const auto id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void LaunchStates::RemoveLaunchListener(std::uint64_t id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

void LaunchStates::DeliverLaunchEvents() {
    if (!launchReplaced_) return;
    // Cleared before the calls, so a SetLaunch made by a listener causes another delivery on the
    // next run.
    launchReplaced_ = false;
    // A listener removed during the round is still called in it.
    const auto copy = listeners_;  // a listener may add or remove listeners
    for (const auto& [id, fn] : copy) fn(launch_);
}

void LaunchStates::BackToTitle() {
    player.reset();
    accountPlayers.clear();
    login = LoginState::INIT;
    join = JoinState::AccountCreating;
    callingServer = false;
    SetLaunch(LaunchState::InTitle);
}

}  // namespace Start
