#pragma once
// The start tree: the launch-state machine from boot to the title (StartInitSystem), the
// join and the login, the game time, the network status and the live-operations update, then
// the Start context's event systems, which tell the launch-state listeners. The state is the Start context's unique
// components; replies and downloads arriving between frames only set them, and the next
// frame's systems act on them.
#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "game/contexts/Feature.h"
#include "game/protocol/AccountReplies.h"
#include "game/protocol/Requests.h"
#include "game/start/LaunchPorts.h"
#include "game/start/LaunchTypes.h"
#include "game/start/StartFacade.h"

#include <array>
#include <memory>
#include <string_view>

namespace Start {

// The countries where the age check is shown before the service agreement.
inline constexpr std::array<std::string_view, 32> GDPR_Country = {
    "GR", "NL", "NO", "DK", "DE", "LV", "RO", "LU", "LT", "LI", "MT", "BE", "BG", "SE", "CH", "ES",
    "SK", "SI", "IS", "IE", "EE", "GB", "AT", "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"};

// What every start system reaches: the Start context and its operations, the World context
// (for the social users of the login), and the services of LaunchEnv.
struct StartWorld {
    StartContext& context;
    StartFacade& facade;
    WorldContext* world = nullptr;
    LaunchEnv env;
    // The content-opening rows of the game data loaded now (none before a load).
    std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows;
};

class StartInitSystem final : public Ecs::IInitializeSystem, public Ecs::IExecuteSystem {
public:
    static constexpr int MAX_ABDOWNLOAD_COUNT = 3;
    // The wait before an automatic retry of the package download: the content server's
    // Retry-After, at most kMaxABRetryAfterSeconds, and at least a pause of kABRetryPauseSeconds
    // doubled with each retry made (a busy server turns away tries made at once).
    static constexpr double kABRetryPauseSeconds = 1.0;
    static constexpr double kMaxABRetryAfterSeconds = 10.0;
    static double ABRetryWaitSeconds(int retriesMade, double retryAfterSeconds);
    enum class TypeALoadState { LOADING = 0, LOADED = 1 };

    explicit StartInitSystem(const StartWorld& w);
    void Initialize() override;
    void Execute() override;

    void LoadAccInsts();
    // A device account is stored and its loaded record has a guid and a pass key.
    bool StoredAccountUsable() const;
    // The server status query and the game-data download.
    void CallQueryStatusAPI();
    void ExecuteDownload();
    void PostDownload();
    void ProcessGDDownloadFailed();
    // "account/access" with the stored account: on OK the typed reply, otherwise the code.
    void CallAccountAccessAPI(std::function<void(const ZR::Res::AccountAccess& reply)> onOK,
                              std::function<void(const std::string& fec)> onError);

    int AbDownloadRetryCount() const { return abDownloadRetryCnt_; }

private:
    void StepInit();
    void LoadBuiltInTexts();
    void StepPendLoadA();
    void StepServerStatus();
    void StepQueryAccountStatus();
    void StepPolicy();
    void StepGameData();
    void StepDownloadAB();
    // With the stored test switch on: every asset of groups 1 and 2, then the finish.
    void LoadAllAssetsThenFinish();
    void OnAssetsLoaded();
    void StartAssetDownload();

    StartContext& c_;
    StartFacade& facade_;
    LaunchEnv env_;
    TypeALoadState typeALoadState_ = TypeALoadState::LOADING;
    std::string queryGDHash_;
    std::string queryLangCode_;
    std::optional<Bytes> queryDataCli_;
    std::optional<Bytes> queryDataTxt_;
    bool downloading_ = false;
    int abDownloadRetryCnt_ = 0;
    // The wall clock's time before which the next automatic try of the download waits.
    double abRetryAt_ = 0.0;
    double WallSeconds() const;
    // Guards callbacks that arrive after the system is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class JoinSystem final : public Ecs::IExecuteSystem {
public:
    JoinSystem(const StartWorld& w, StartInitSystem& init);
    void Execute() override;

private:
    void ProcessAccountCreate();
    void ProcessAccountAccess();
    void ProcessPlayerCreate();
    void FailAndRetry(const std::string& msgId, const std::string& code, JoinState retryState);
    void SetJoin(JoinState state, bool calling) { c_.ReplaceStartJoinState(state, calling); }

    StartContext& c_;
    StartFacade& facade_;
    LaunchEnv env_;
    StartInitSystem& init_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class LoginSystem final : public Ecs::IExecuteSystem {
public:
    explicit LoginSystem(const StartWorld& w);
    void Execute() override;

private:
    void OnLoggedIn(const ZR::Res::PlayerLogin& reply);

    StartContext& c_;
    StartFacade& facade_;
    WorldContext* world_;
    LaunchEnv env_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class GameTimeSystem final : public Ecs::IExecuteSystem {
public:
    explicit GameTimeSystem(StartContext& context) : c_(context) {}
    void Execute() override;

private:
    StartContext& c_;
};

class NetworkStatusSystem final : public Ecs::IExecuteSystem {
public:
    NetworkStatusSystem(StartContext& context, ILaunchServer* server) : c_(context), server_(server) {}
    void Execute() override;

private:
    StartContext& c_;
    ILaunchServer* server_;
};

// Init, Join, Login, GameTime, NetworkStatus, OperaUpdate, then the Start event systems.
class StartSystems final : public Feature {
public:
    explicit StartSystems(const StartWorld& w);
    StartInitSystem& Init() { return *init_; }

private:
    StartInitSystem* init_ = nullptr;
};

}  // namespace Start
