#pragma once
// The game's client of its game server. ZRGameServerBase completes every envelope with what
// the server checks on each call (plan id, opera patch hash, platform, client version,
// game-data hash, game parameters) and keeps the live-operations plan and opera documents.
// ZRGameServer is the one instance of the running game: it opens the alerts, names the
// client's language, keeps the estimated server clock and reads the server time, the plan and
// the opera documents out of every reply that passes level 1.
#include "game/backend/ApiServer.h"
#include "game/backend/LiveOpsDocs.h"
#include "game/backend/ServerHost.h"

#include <unordered_map>

namespace ZR::Backend {

using Q407::Backend::Envelope;
using Q407::Backend::Json;

// The game parameters of sequenced calls: a record without fields.
struct ZRGameParam {
    ZR_JSON_FIELDS(ZRGameParam)
};

class ZRGameServerBase : public Q407::Backend::ApiServer {
public:
    ZRGameServerBase(Q407::Backend::ServerEnv env, Q407::Backend::ClientVersionInfo build);

    std::optional<Envelope> MakeParamsForBareAPI(const Json& prmFunc) override;
    // Throws ZRException "_gdHash is not set for SessionAPI yet." until the game-data hash is set.
    std::optional<Envelope> MakeParamsForSessionAPI(const Json& prmFunc) override;
    std::optional<Envelope> MakeParamsForSeqNoAPI(const Json& prmFunc, std::int32_t seqNo) override;

    const IPlanDoc* PlanDoc() const { return planDoc_.get(); }
    const std::string& OperaPatchHash() const { return operaPatchHash_; }
    void SetGDHash(std::string hash) { gdHash_ = std::move(hash); }
    const IOperaDocument* GetGameOpera(const std::string& hash) const;
    // None while no plan is held.
    std::optional<std::string> GetGameOperaHashFor(double gameTime) const;
    std::size_t OperaCount() const { return operas_.size(); }
    // The most bytes one opera document may inflate to; a larger one is skipped.
    std::size_t MaxOperaDocumentBytes = std::size_t{16} * 1024 * 1024;
    // The most bytes all kept opera documents may inflate to together: a document that would
    // pass it is skipped with a warning, so a reply of many documents cannot exhaust memory.
    std::size_t MaxOperaDocumentsTotalBytes = std::size_t{32} * 1024 * 1024;
    // The inflated bytes of the documents kept now.
    std::size_t OperaBytes() const { return operaBytes_; }

    // The readers of the plan and opera documents; the defaults keep their JSON.
    void SetDocReaders(PlanDocReader planReader, OperaDocReader operaReader);

protected:
    // Takes the plan and opera documents of a reply that passed level 1.
    void TakeLiveOpsDocuments(const Q407::Backend::L1CmdResMin& res);

private:
    Q407::Backend::ClientVersionInfo build_;
    std::shared_ptr<const IPlanDoc> planDoc_;
    std::string gdHash_;
    std::unordered_map<std::string, std::shared_ptr<const IOperaDocument>> operas_;
    std::unordered_map<std::string, std::size_t> operaSizes_;  // inflated bytes per kept hash
    std::size_t operaBytes_ = 0;
    std::string operaPatchHash_;
    PlanDocReader planReader_ = DefaultPlanDocReader();
    OperaDocReader operaReader_ = DefaultOperaDocReader();
};

// Where the game server reaches the rest of the client.
struct GameServerHost {
    ISystemPopup* popup = nullptr;
    const ITextService* texts = nullptr;
    IServerClock* serverClock = nullptr;
    std::function<std::string()> languageCode;
    // The application's page in the platform's store, opened by the update-required alert.
    std::string storePageURL;
};

// Every alert opens on the host's popup layer with its texts from the text service, and its
// button runs the answer the call layers chose: a fatal level-1 alert quits, a network alert sends
// the parked calls again, and the other answers raise the feedback events
// (OnL1ErrorUserFeedback, OnL2ErrorUserFeedback). This class does not listen to them: the scene
// shown when the player answers (the launch scenes, the title, the battle scene) does, and goes
// on from the launch state the answer came in.
class ZRGameServer : public ZRGameServerBase {
public:
    ZRGameServer(Q407::Backend::ServerEnv env, Q407::Backend::ClientVersionInfo build, GameServerHost host);

    void OpenL1ErrorAlert(const std::string& errType, const std::string& errCode, const std::string& errMsg,
                          UserAction onUserAction, double value1) override;
    std::optional<std::string> GetLanguageCode() override;
    void Update() override;
    void OpenL2ErrorAlert(const std::string& errType, const std::optional<std::string>& errCode,
                          const std::optional<std::string>& errMsg, UserAction onUserAction) override;
    void OnL1Success(bool l2Ok, const Q407::Backend::ParsedReply& reply) override;

private:
    std::string Text(const std::string& id) const;
    void MessagePopup(const std::string& titleID, const std::string& messageID, UserAction action);

    GameServerHost host_;
};

}  // namespace ZR::Backend
