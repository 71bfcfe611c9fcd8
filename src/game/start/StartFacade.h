#pragma once
// The Start context's hand-written operations: the backend clients, the server mode and the
// addresses that follow from it, chat and play servers from the live-operations document in
// force, the content-opening entities, the platform account links, the launch steps that go
// back to an earlier state, and the game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/StartContext.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace Meta {
class LocalConfig;
}
namespace Q407::Backend::Chat {
class ChatManager;
}
namespace ZR::GameLog::Server {
class LogServer;
}
namespace ZR::Backend {
class ZRGameServerBase;
}

namespace Start {

// The linked platform account ids of an account record (empty: not linked) and its consent
// flags.
struct AccountLinks {
    std::string connFB, connGG, connGC, connAP;
    std::shared_ptr<ContextRecord::AccountAccessAccountAgrees> agrees;
};

class StartFacade {
public:
    // A uniform integer in [lo, hi).
    using RandomRange = std::function<int32_t(int32_t lo, int32_t hi)>;
    // The hash under which the game-data rows stand on their entities.
    static constexpr const char* GameDataHash = "__GAMEDATA__";

    // gameDataRows gives the content-opening rows of the game data loaded now (none before).
    StartFacade(StartContext& context, const Meta::LocalConfig& localConfig,
                std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows, RandomRange random = {});

    // ----- backends -----
    ZR::Backend::ZRGameServerBase* Server();
    ZR::GameLog::Server::LogServer* LogServer();
    Q407::Backend::Chat::ChatManager* Chat();
    bool hasStartBackendService() { return context_.hasStartBackendService(); }
    bool IsServerSessionActive();
    void StopBackends();
    void ResumeServer();

    // ----- server mode -----
    // Points the game server, the game-log client and the device account store at the mode.
    // A mode the local configuration does not list changes nothing and gives false: a server
    // reply may name the mode to switch to, and only configured servers are ever called.
    bool SetServerMode(const std::string& serverMode);
    std::optional<std::string> GetDataCliUrl(const std::string& hash);
    std::optional<std::string> GetDataTxtUrl(const std::string& hash, const std::string& langCode);

    // ----- time -----
    double GameTime() { return context_.startGameTime().Value; }
    // Days since 1 January 1970 (UTC) at the game time, never below 0.
    int32_t GetCurrEpochDay();

    // ----- live-operations documents and content openings -----
    std::optional<std::string> GameOperaHashForNow();
    const ZR::GameOpera::JsonObject::GameOperaSO* CurrentGameOpera();
    // The queries over the game data and the documents the game server holds; an empty hash
    // means the hash in force now.
    ZR::GameOpera::ContOpenQueries& ContOpens() { return queries_; }
    std::optional<ZR::GameOpera::ContOpenInst> GetGDGachaRegionOpenForNow();
    std::optional<ZR::GameOpera::ContOpenInst> GetGDGachaPickupLimitForNow();

    // The entity of the record's key (feature name, "@", instance id), made on first use. A
    // record from another source, or a new record object of the same source (a patched
    // document, a reloaded game data), replaces the one the entity holds.
    StartEntity* CreateOrUpdateContOpenEntity(const std::string& goHash,
                                              const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpen>& record);
    StartEntity* GetContOpenEntity(ZR::GameOpera::JsonObject::ContOpenFeat coFeat, const std::string& instID);
    // Recomputes the entity's phase; the component is replaced only when something changed.
    static void UpdateContOpenTimeState(StartEntity& entity, double t);
    // The open id of the occurrence of the last update.
    static std::string OpenID(StartEntity& entity);
    // Entities for every game-data row and every row of the document in force.
    void RefreshContOpenEntities();

    // ----- chat and play servers (document in force) -----
    std::vector<std::shared_ptr<const ZR::GameOpera::JsonObject::ChatServer>> GetChatServers();
    std::shared_ptr<const ZR::GameOpera::JsonObject::ChatServer> GetChatServerForServerChat(int32_t serverNo);
    std::shared_ptr<const ZR::GameOpera::JsonObject::ChatServer> GetChatServerForLangCode(const std::string& langCode,
                                                                                           int32_t prefChannelNo);
    void SetupChatClient(int32_t serverNo, const std::string& langCode, int32_t prefLangCh, const std::string& gameUserID,
                         const std::string& sesKey);
    std::vector<ZR::GameOpera::JsonObject::PlayServer> GetPlayServers();
    std::optional<ZR::GameOpera::JsonObject::PlayServer> GetPlayServer(const std::string& serverID);
    void GotoServer(const std::string& serverID);

    // ----- account links -----
    StartEntity* GetAccountConnect(const std::string& connType);
    bool IsAccountConnected(const std::string& connType);
    std::vector<std::string> GetAccountConnectedTypes();
    bool IsAccountAnyConnected();
    void SetAccountConnect(const AccountLinks& account);
    void ReplaceStartAccountAgrees(std::shared_ptr<ContextRecord::AccountAccessAccountAgrees> agrees);

    // ----- launch steps -----
    void RetryPendServer();
    void GoToQueryAccountStatusState();
    void CancelStarting();
    void BackToTitle();

private:
    StartContext& context_;
    const Meta::LocalConfig& localConfig_;
    RandomRange random_;
    std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows_;
    ZR::GameOpera::ContOpenQueries queries_;
};

}  // namespace Start
