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
#include "game/protocol/AccountReplies.h"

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

class StartFacade {
public:
    // A uniform integer in [lo, hi).
    using RandomRange = std::function<int32_t(int32_t lo, int32_t hi)>;
    // The hash under which the game-data rows stand on their entities.
    static constexpr const char* GameDataHash = "__GAMEDATA__";

    // The id of the game data's shop pass of an index; none when no such pass is loaded.
    using ShopPassIDLookup = std::function<std::optional<std::string>(int32_t passIndex)>;
    // The callbacks of the e-mail age certificate calls take the key or the function's code.
    using GdprCallback = std::function<void(const std::string&)>;

    // gameDataRows gives the content-opening rows of the game data loaded now (none before).
    StartFacade(StartContext& context, const Meta::LocalConfig& localConfig,
                std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows, RandomRange random = {});
    void SetShopPassIDLookup(ShopPassIDLookup lookup) { shopPassID_ = std::move(lookup); }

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
    // The first game-data shop-pass occurrence at t whose content id is the id of the shop pass
    // of that index; none when the index names no pass.
    std::optional<ZR::GameOpera::ContOpenInst> GetGDShopPassForNow(int32_t passIndex, double t);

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
    // Rebuilds the links and the consent flags from the account of an account access.
    void SetAccountConnect(const ZR::Res::AccountAccess::Account& account);
    void ReplaceStartAccountAgrees(std::shared_ptr<ContextRecord::AccountAccessAccountAgrees> agrees);
    // "account/connAccess" (bare, any device account): the game account linked to a provider
    // sign-in; `onReply` gets the reply whatever its fec. False when no server takes it.
    bool CallAccountConnAccess(const std::string& connType, const std::string& connToken,
                               std::function<void(const ZR::Res::AccountConnAccess&)> onReply);

    // ----- e-mail age certificate (bare calls; only function results reach the callbacks) -----
    // "account/sendGdprAuthEmail": cbSuccess gets the reply's key, cbFailure the function code.
    bool CallAccountSendGdprAuthEmail(const std::string& email, const std::string& countryCode, GdprCallback cbSuccess,
                                      GdprCallback cbFailure);
    // "account/checkGdprAuthEmail": cbSuccess gets the key that was checked.
    bool CallAccountCheckGdprAuthEmail(const std::string& authKey, GdprCallback cbSuccess, GdprCallback cbFailure);

    // ----- client error report -----
    // The session call "report/writeClientLog" with the first 16384 characters of the condition
    // and of the stack trace and the build's version; false when no server takes it.
    bool ReportWriteClientLogError(const std::string& logType, const std::string& condition,
                                   const std::string& stackTrace);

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
    ShopPassIDLookup shopPassID_;
    ZR::GameOpera::ContOpenQueries queries_;
};

}  // namespace Start
