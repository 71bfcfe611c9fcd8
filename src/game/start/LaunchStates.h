#pragma once
// The start-up's shared state: the launch state and its sub-states, the join and login
// states and what the start-up received on the way (account players, the chosen player, the
// login reply, the server clock). Replies and downloads only set values here; the next
// frame's start systems act on them. Launch-state listeners hear a replacement once, at the
// end of the start tree's frame, with the value the launch state has then.
#include "game/backend/ServerHost.h"
#include "game/start/LaunchTypes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Start {

struct AccountPlayer {
    std::string guid;
    std::string gaUID;
    std::string accKey;
    std::string serverID;
};

struct PolicyAgrees {
    bool service = false;
    bool policy = false;
    bool push = false;
    bool pushnight = false;
};

struct PlayerInstance {
    std::string guid;
    std::string accKey;
};

class LaunchStates final : public ZR::Backend::IServerClock {
public:
    using Listener = std::function<void(LaunchState)>;

    LaunchState Launch() const { return launch_; }
    // Replacing with any value (the same one included) is heard by the listeners.
    void SetLaunch(LaunchState state) {
        launch_ = state;
        launchReplaced_ = true;
    }
    std::uint64_t AddLaunchListener(Listener listener);
    void RemoveLaunchListener(std::uint64_t id);
    // Run by the start tree after its systems: one call per listener when the launch state
    // was replaced since the previous run.
    void DeliverLaunchEvents();

    // Back to the title: the chosen player and the account players go, the join starts again
    // from account creation.
    void BackToTitle();
    // A restart of the launch: from Init, with the server state not ready.
    void Restart() {
        SetLaunch(LaunchState::Init);
        server = ServerState::NotReady;
    }

    ServerState server = ServerState::NotReady;
    QueryStatusState queryStatus = QueryStatusState::Init;
    QueryAccountStatusState queryAccountStatus = QueryAccountStatusState::Init;
    LocationQueryState locationState = LocationQueryState::Querying;
    std::string countryCode;
    AccPolicyState policy = AccPolicyState::Init;
    std::string certificateRandomKey;
    PolicyAgrees agrees;
    Launch3SceneState launch3Scene = Launch3SceneState::Init;
    TitleAnimState titleAnim = TitleAnimState::Init;
    GDDownloadState gdDownload = GDDownloadState::Init;
    ABDownloadState abDownload = ABDownloadState::Init;
    float downloadProgress = 0;

    bool networking = false;
    bool networkBusy = false;
    // Counts replacements of the network status, so that tests can see that an unchanged
    // status is not replaced.
    int networkStatusReplaced = 0;
    double userTimeSlip = 0;
    std::optional<double> gameTime;

    JoinState join = JoinState::Nothing;
    bool callingServer = false;
    LoginState login = LoginState::INIT;
    nlohmann::json loginRes;  // null until logged in
    std::vector<AccountPlayer> accountPlayers;
    std::optional<PlayerInstance> player;

    // The server clock the game-server client keeps.
    std::optional<ZR::Backend::SavedTimes> GetSavedTimes() const override { return savedTimes_; }
    void SetSavedTimes(const ZR::Backend::SavedTimes& times) override { savedTimes_ = times; }
    void SetEstimatedServerTime(double serverTime) override { estimatedServerTime_ = serverTime; }
    std::optional<double> EstimatedServerTime() const { return estimatedServerTime_; }

private:
    LaunchState launch_ = LaunchState::Init;
    bool launchReplaced_ = false;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t nextListener_ = 1;
    std::optional<ZR::Backend::SavedTimes> savedTimes_;
    std::optional<double> estimatedServerTime_;
};

}  // namespace Start
