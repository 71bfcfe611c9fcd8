#pragma once
// The start tree: the launch-state machine from boot to the title (StartInitSystem), the
// join and the login, the game time and the network status, then the launch-state events.
// One frame is one `Execute`; replies and downloads arriving between frames only set states.
#include "game/start/LaunchPorts.h"
#include "game/start/LaunchStates.h"

#include <array>
#include <memory>
#include <string_view>

namespace Start {

// The countries where the age check is shown before the service agreement.
inline constexpr std::array<std::string_view, 32> GDPR_Country = {
    "GR", "NL", "NO", "DK", "DE", "LV", "RO", "LU", "LT", "LI", "MT", "BE", "BG", "SE", "CH", "ES",
    "SK", "SI", "IS", "IE", "EE", "GB", "AT", "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"};

class StartInitSystem {
public:
    static constexpr int MAX_ABDOWNLOAD_COUNT = 3;

    StartInitSystem(LaunchStates& states, const LaunchEnv& env);
    void Initialize();
    void Execute();

    void LoadAccInsts();
    // The server status query and the game-data download.
    void CallQueryStatusAPI();
    void ExecuteDownload();
    void PostDownload();
    void ProcessGDDownloadFailed();
    // "account/access" with the stored account: on OK the typed reply, otherwise the code.
    void CallAccountAccessAPI(std::function<void(const nlohmann::json& reply)> onOK,
                              std::function<void(const std::string& fec)> onError);
    // Switches the game server, the game-log server and the account store to a mode of the
    // configuration; false (and nothing changes) for a mode the configuration does not list.
    bool SetServerMode(const std::string& mode);

    int AbDownloadRetryCount() const { return abDownloadRetryCnt_; }

private:
    void StepInit();
    void StepPendLoadA();
    void StepServerStatus();
    void StepQueryAccountStatus();
    void StepPolicy();
    void StepGameData();
    void StepDownloadAB();
    void OnAssetsLoaded();
    void StartAssetDownload();

    LaunchStates& s_;
    LaunchEnv env_;
    bool typeALoaded_ = false;
    std::string queryGDHash_;
    std::string queryLangCode_;
    std::optional<Bytes> queryDataCli_;
    std::optional<Bytes> queryDataTxt_;
    bool downloading_ = false;
    int abDownloadRetryCnt_ = 0;
    // Guards callbacks that arrive after the system is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class JoinSystem {
public:
    JoinSystem(LaunchStates& states, const LaunchEnv& env, StartInitSystem& init);
    void Execute();

private:
    void ProcessAccountCreate();
    void ProcessAccountAccess();
    void ProcessPlayerCreate();
    void FailAndRetry(const std::string& what, JoinState retryState);

    LaunchStates& s_;
    LaunchEnv env_;
    StartInitSystem& init_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class LoginSystem {
public:
    LoginSystem(LaunchStates& states, const LaunchEnv& env);
    void Execute();

private:
    LaunchStates& s_;
    LaunchEnv env_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class GameTimeSystem {
public:
    explicit GameTimeSystem(LaunchStates& states) : s_(states) {}
    void Execute();

private:
    LaunchStates& s_;
};

class NetworkStatusSystem {
public:
    NetworkStatusSystem(LaunchStates& states, const LaunchEnv& env) : s_(states), env_(env) {}
    void Execute();

private:
    LaunchStates& s_;
    LaunchEnv env_;
};

class StartSystems {
public:
    StartSystems(LaunchStates& states, const LaunchEnv& env);
    void Initialize() { init_.Initialize(); }
    void Execute();
    StartInitSystem& Init() { return init_; }

private:
    LaunchStates& s_;
    StartInitSystem init_;
    JoinSystem join_;
    LoginSystem login_;
    GameTimeSystem gameTime_;
    NetworkStatusSystem network_;
};

}  // namespace Start
