/*
 * Joins the Start context to the backends, the local configuration and the live-operations
 * documents. Backend pointers are read from the context on each call and may be null, so a missing
 * server ends in a quiet answer such as null, false or an empty list. Chat and play servers come
 * from one path: game time gives a document hash, the hash gives the document, and the lists are
 * copied from it. Opening entities are created once per key and then updated in place, while the
 * launch steps at the end only write states that the per-frame systems act on later.
 */
#include "game/start/StartFacade.h"
#include "game/start/AccountLinks.h"
#include "game/contexts/ContextRecords.h"

#include "contexts/StartEntityIndices.h"
#include "contexts/StartMatcher.h"
#include "game/backend/GameLog.h"
#include "game/backend/GameServer.h"
#include "game/backend/chat/ChatManager.h"
#include "game/backend/config/Build.h"
#include "game/backend/config/LocalConfig.h"
#include "game/base/Log.h"
#include "game/base/encoding/Utils.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/protocol/TypedCall.h"
#include "game/start/ConditionTexts.h"
#include "platform/engine/Random.h"

namespace Start {

using ZR::GameOpera::ContOpenInst;
using ZR::GameOpera::JsonObject::AsGameOpera;
using ZR::GameOpera::JsonObject::ChatServer;
using ContOpenRecord = ZR::GameOpera::JsonObject::ContOpen;
using ZR::GameOpera::JsonObject::ContOpenFeat;
using ZR::GameOpera::JsonObject::GameOperaSO;
using ZR::GameOpera::JsonObject::PlayServer;

namespace {

// The engine's general random numbers: the pick is cosmetic, never the seeded random service's.
StartFacade::RandomRange DefaultRandom() {
    return [](int32_t lo, int32_t hi) { return Engine::Random::General().Range(lo, hi); };
}

// Two features may use the same instance id, so the key needs both parts. Creation and lookup both
// build it here; a key put together elsewhere in another form would miss the entity and lead to a
// second one.
std::string FeatInstKey(ContOpenFeat feature, const std::string& instID) {
    return std::string(ZR::GameOpera::JsonObject::ContOpenFeatName(feature)) + "@" + instID;
}

}  // namespace

// Members are initialised in the order the class declares them, so gameDataRows_ copies the
// parameter before queries_ moves it away. The query callbacks capture this, so the facade must
// stay at its address while queries_ is in use.
StartFacade::StartFacade(StartContext& context, const Meta::LocalConfig& localConfig,
                         std::function<const ZR::GameOpera::ContOpenRows*()> gameDataRows, RandomRange random)
    : context_(context),
      localConfig_(localConfig),
      random_(random ? std::move(random) : DefaultRandom()),
      gameDataRows_(gameDataRows),
      queries_({std::move(gameDataRows),
                [this](const std::string& hash) -> const GameOperaSO* {
                    // Runs at query time, not at construction, so the facade can be built before
                    // the backend service is put into the context.
                    auto* server = Server();
                    return server ? AsGameOpera(server->GetGameOpera(hash)) : nullptr;
                },
                [this] { return GameOperaHashForNow(); }}) {}

// ----- backends -----

ZR::Backend::ZRGameServerBase* StartFacade::Server() {
    return context_.hasStartBackendService() ? context_.startBackendService().GameServer : nullptr;
}

ZR::GameLog::Server::LogServer* StartFacade::LogServer() {
    return context_.hasStartBackendService() ? context_.startBackendService().LogServer : nullptr;
}

Q407::Backend::Chat::ChatManager* StartFacade::Chat() {
    return context_.hasStartBackendService() ? context_.startBackendService().Chat : nullptr;
}

bool StartFacade::IsServerSessionActive() {
    auto* server = Server();
    return server && server->IsSessionActive();
}

// The game-log client is not touched, and the service component stays in the context, which is how
// ResumeServer still reaches the same server afterwards.
void StartFacade::StopBackends() {
    if (auto* server = Server()) server->StopServer();
    if (auto* chat = Chat()) chat->ClearChannels();
}

void StartFacade::ResumeServer() {
    if (auto* server = Server()) server->ResumeServer();
}

// ----- server mode -----

bool StartFacade::SetServerMode(const std::string& serverMode) {
    // The address is looked up before anything is written, so an unknown mode cannot leave the
    // server, the log client and the account store on different modes.
    const auto baseURL = localConfig_.GetServerBaseURLFor(serverMode);
    if (!baseURL) {
        ZR::Log::Error("SetServerMode - server mode [" + serverMode + "] is not configured; the servers are kept");
        return false;
    }
    if (auto* server = Server()) {
        // Mode and address change as a pair: the data addresses are chosen later by ServerMode,
        // while calls go to BaseURL.
        server->ServerMode = serverMode;
        server->BaseURL = *baseURL;
    }
    // A mode without a game-log address clears the log client's address rather than leaving it on
    // the host of the previous mode.
    if (auto* log = LogServer()) log->BaseURL = localConfig_.GetGameLogBaseURLFor(serverMode).value_or("");
    if (context_.hasStartAccInfoService()) {
        if (auto* store = context_.startAccInfoService().accInfoLoad) store->SetServerMode(serverMode);
    }
    return true;
}

std::optional<std::string> StartFacade::GetDataCliUrl(const std::string& hash) {
    auto* server = Server();
    auto url = server ? localConfig_.GetDataCliURLFor(server->ServerMode) : std::nullopt;
    if (!url) return std::nullopt;
    return FormatComposite(*url, {hash});
}

std::optional<std::string> StartFacade::GetDataTxtUrl(const std::string& hash, const std::string& langCode) {
    auto* server = Server();
    auto url = server ? localConfig_.GetDataTxtURLFor(server->ServerMode) : std::nullopt;
    if (!url) return std::nullopt;
    // The order of the arguments is fixed by the configured address template: the hash first, the
    // language code second.
    return FormatComposite(*url, {hash, langCode});
}

// ----- time -----

int32_t StartFacade::GetCurrEpochDay() { return Q407::Helper::Utils::GetDayOfTimeFrom(0, GameTime()); }

// ----- live-operations documents and content openings -----

std::optional<std::string> StartFacade::GameOperaHashForNow() {
    auto* server = Server();
    // This check has to come before GameTime(), which reads the component without asking whether
    // it is there.
    if (!server || !context_.hasStartGameTime()) return std::nullopt;
    return server->GetGameOperaHashFor(GameTime());
}

// Null has several ordinary causes: no server, no game time yet, no hash for that time, or no
// document found under the hash. The pointer is borrowed, so the callers here use it at once and
// return copies.
const GameOperaSO* StartFacade::CurrentGameOpera() {
    auto hash = GameOperaHashForNow();
    return hash ? queries_.Document(*hash) : nullptr;
}

// The game time must already be set: unlike GameOperaHashForNow, this reads it without a check.
// The same holds for GetGDGachaPickupLimitForNow and GetCurrEpochDay.
std::optional<ContOpenInst> StartFacade::GetGDGachaRegionOpenForNow() {
    return queries_.FirstFromData(ContOpenFeat::GDGachaRegionOpen, GameTime());
}

std::optional<ContOpenInst> StartFacade::GetGDGachaPickupLimitForNow() {
    return queries_.FirstFromData(ContOpenFeat::GDGachaPickupLimit, GameTime());
}

std::optional<ContOpenInst> StartFacade::GetGDShopPassForNow(int32_t passIndex, double t) {
    // Until SetShopPassIDLookup is called the function is empty, and calling an empty
    // std::function throws; the test turns that into "no such pass".
    const auto passID = shopPassID_ ? shopPassID_(passIndex) : std::nullopt;
    if (!passID) return std::nullopt;
    auto insts = queries_.GetOpenInstsForCmTypeID({}, ContOpenFeat::GDShopPass, t, *passID);
    if (insts.empty()) return std::nullopt;
    return std::move(insts.front());
}

// The record must not be null, as its feature and instance id are read at once for the key. A new
// entity gets its three components together, so UpdateContOpenTimeState and OpenID can read them
// unchecked on an entity made here.
StartEntity* StartFacade::CreateOrUpdateContOpenEntity(const std::string& goHash, const std::shared_ptr<ContOpenRecord>& record) {
    const ContOpenFeat feature = record->Feature();
    const std::string key = FeatInstKey(feature, record->instID);
    StartEntity* entity = ContextsExtensions::GetEntityWithStartContOpenFeatInstKey(context_, key);
    if (!entity) {
        entity = context_.CreateEntity();
        entity->AddStartContOpenFeatInstKey(key, feature, record->instID);
        entity->AddStartContOpenHashObj(goHash, record);
        // A starting value, not a computed phase: loop -1 and zero times stand until
        // UpdateContOpenTimeState runs for this entity.
        entity->AddStartContOpenTimeState(Start::ContOpen::TimeState::None, -1, 0, 0, 0, 0);
        return entity;
    }
    // A new record object under the same hash is a patched document or a reloaded game data:
    // the old record must not stay in use.
    const auto& held = entity->startContOpenHashObj();
    // Records are compared by pointer, not by content. Refreshing an unchanged document therefore
    // leaves the component alone, while a reloaded one with equal rows still replaces it.
    if (held.Hash != goHash || held.Obj != record) entity->ReplaceStartContOpenHashObj(goHash, record);
    return entity;
}

StartEntity* StartFacade::GetContOpenEntity(ContOpenFeat coFeat, const std::string& instID) {
    return ContextsExtensions::GetEntityWithStartContOpenFeatInstKey(context_, FeatInstKey(coFeat, instID));
}

void StartFacade::UpdateContOpenTimeState(StartEntity& entity, double t) {
    const auto& record = entity.startContOpenHashObj().Obj;
    ZR::GameOpera::ContOpenTimeStateValue now;
    if (record) now = ZR::GameOpera::ContOpenTimeStateAt(*record, t);
    const auto& held = entity.startContOpenTimeState();
    // The two enums are converted by number, so their values must be kept in step when a state is
    // added or moved.
    const auto state = static_cast<Start::ContOpen::TimeState>(now.state);
    // All six values must be equal to skip the write. A phase change within one loop counts as a
    // change, and so does a move to the next loop with the same phase.
    if (held.TimeState == state && held.LoopIdx == now.loopIdx && held.PreT == now.preT && held.StartT == now.startT &&
        held.EndT == now.endT && held.PostT == now.postT) {
        return;
    }
    entity.ReplaceStartContOpenTimeState(state, now.loopIdx, now.preT, now.startT, now.endT, now.postT);
}

// Combines the record with the loop index held from the last update, so it needs a non-null
// record. Before the first update that index is still -1.
std::string StartFacade::OpenID(StartEntity& entity) {
    const auto& record = *entity.startContOpenHashObj().Obj;
    return ContOpenRecord::OpenIDFor(record.Feature(), record.instID, entity.startContOpenTimeState().LoopIdx);
}

// The document comes second so that its record wins for a key present in both sources. Such an
// entity is written twice per refresh: first back to the game-data record, then to the document's.
void StartFacade::RefreshContOpenEntities() {
    if (const auto* rows = gameDataRows_ ? gameDataRows_() : nullptr) {
        for (const auto& row : *rows) {
            if (row) CreateOrUpdateContOpenEntity(GameDataHash, row);
        }
    }
    const auto hash = GameOperaHashForNow();
    if (const auto* doc = hash ? queries_.Document(*hash) : nullptr) {
        for (const auto& row : doc->ContOpen) CreateOrUpdateContOpenEntity(*hash, row);
    }
}

// ----- chat and play servers -----

std::vector<std::shared_ptr<const ChatServer>> StartFacade::GetChatServers() {
    const auto* doc = CurrentGameOpera();
    // The list is copied but its elements are shared pointers, so a chat server handed out stays
    // valid even if the document is replaced later.
    return doc ? doc->ChatServer : std::vector<std::shared_ptr<const ChatServer>>{};
}

std::shared_ptr<const ChatServer> StartFacade::GetChatServerForServerChat(int32_t serverNo) {
    for (const auto& s : GetChatServers()) {
        if (s->enabled && s->category == ChatServer::CategoryServer && s->channelNo == serverNo) return s;
    }
    return nullptr;
}

// The preferred channel is returned as soon as it is met; otherwise one of the enabled channels of
// the language is drawn. With channels 1, 2 and 3, preferring 2 gives 2, while preferring 0 draws
// an index from 0 to 2.
std::shared_ptr<const ChatServer> StartFacade::GetChatServerForLangCode(const std::string& langCode, int32_t prefChannelNo) {
    std::vector<std::shared_ptr<const ChatServer>> collected;
    for (const auto& s : GetChatServers()) {
        if (!s->enabled || s->category != ChatServer::CategoryLang || s->type != langCode) continue;
        if (s->channelNo == prefChannelNo) return s;
        collected.push_back(s);
    }
    if (collected.empty()) return nullptr;
    // The upper bound is exclusive, so size() is the right argument. The emptiness check above
    // keeps the range from being empty.
    const int32_t pick = random_(0, static_cast<int32_t>(collected.size()));
    return collected.at(static_cast<std::size_t>(pick));
}

void StartFacade::SetupChatClient(int32_t serverNo, const std::string& langCode, int32_t prefLangCh,
                                  const std::string& gameUserID, const std::string& sesKey) {
    std::vector<Q407::Backend::Chat::ChannelInfo> channels;
    // Either lookup may give null, so the client gets two channels, one or none, with the server
    // channel before the language channel.
    for (const auto& s : {GetChatServerForServerChat(serverNo), GetChatServerForLangCode(langCode, prefLangCh)}) {
        if (!s) continue;
        Q407::Backend::Chat::ChannelInfo info{s, s->ChannelID().value_or("")};
        ZR::Log::Debug("ChatChannelInfo: " + info.ToString());
        channels.push_back(std::move(info));
    }
    // With nothing to join the chat client is not called at all, so the channels it already has
    // are left as they are.
    if (channels.empty()) return;
    if (auto* chat = Chat()) chat->EnsureChannels(gameUserID, sesKey, channels);
}

std::vector<PlayServer> StartFacade::GetPlayServers() {
    const auto* doc = CurrentGameOpera();
    return doc ? doc->PlayServer : std::vector<PlayServer>{};
}

std::optional<PlayServer> StartFacade::GetPlayServer(const std::string& serverID) {
    for (const auto& p : GetPlayServers()) {
        if (p.serverID == serverID) return p;
    }
    return std::nullopt;
}

// Only records the choice in the account store; no launch or join state changes here.
void StartFacade::GotoServer(const std::string& serverID) {
    if (!context_.hasStartAccInfoService()) return;
    if (auto* store = context_.startAccInfoService().accInfoLoad) store->SetLastServerID(serverID);
}

// ----- account links -----

StartEntity* StartFacade::GetAccountConnect(const std::string& connType) {
    // Asking is enough to create the entity: an unknown type gets one with no id, so the result is
    // never null and callers read it directly.
    if (auto* e = ContextsExtensions::GetEntityWithStartAccConnect(context_, connType)) return e;
    auto* e = context_.CreateEntity();
    e->AddStartAccConnect(connType, std::nullopt);
    return e;
}

bool StartFacade::IsAccountConnected(const std::string& connType) {
    const auto& id = GetAccountConnect(connType)->startAccConnect().connID;
    return id && !id->empty();
}

std::vector<std::string> StartFacade::GetAccountConnectedTypes() {
    std::vector<std::string> types;
    for (const auto& t : StartContext::ConnTypes) {
        if (IsAccountConnected(t)) types.push_back(t);
    }
    return types;
}

// The qualified name is needed, since the member would otherwise hide the free function and call
// itself.
bool StartFacade::IsAccountAnyConnected() { return Start::IsAccountAnyConnected(context_); }

// Looks without creating, unlike GetAccountConnect, so asking through this function adds no link
// entities to the context.
bool IsAccountAnyConnected(StartContext& context) {
    for (const auto& t : StartContext::ConnTypes) {
        const StartEntity* e = ContextsExtensions::GetEntityWithStartAccConnect(context, t);
        if (e && e->startAccConnect().connID && !e->startAccConnect().connID->empty()) return true;
    }
    return false;
}

void StartFacade::SetAccountConnect(const ZR::Res::AccountAccess::Account& account) {
    // Old links go first, so a provider unlinked since the last access does not linger. If only
    // connGG is filled in the account, exactly one link entity, "GG", exists afterwards.
    for (auto* e : context_.GetGroup(StartMatcher::StartAccConnect()).GetEntities()) e->Destroy();
    const std::pair<const char*, const std::string*> links[] = {
        {"FB", &account.connFB}, {"GG", &account.connGG}, {"GC", &account.connGC}, {"AP", &account.connAP}};
    for (const auto& [type, id] : links) {
        if (!id->empty()) GetAccountConnect(type)->ReplaceStartAccConnect(type, *id);
    }
    ReplaceStartAccountAgrees(std::make_shared<ContextRecord::AccountAccessAccountAgrees>(account.agrees));
}

void StartFacade::ReplaceStartAccountAgrees(std::shared_ptr<ContextRecord::AccountAccessAccountAgrees> agrees) {
    context_.ReplaceStartAccountAgrees(std::move(agrees));
}

// The returned flag only says whether the call was taken; the outcome arrives through onReply,
// which may be empty and is tested before use.
bool StartFacade::CallAccountConnAccess(const std::string& connType, const std::string& connToken,
                                        std::function<void(const ZR::Res::AccountConnAccess&)> onReply) {
    auto* server = Server();
    if (!server) return false;
    ZR::Param::AccountConnAccess request;
    request.connType = connType;
    request.connToken = connToken;
    return ZR::Proto::Call<ZR::Endpoint::AccountConnAccess>(*server, request, [onReply = std::move(onReply)](const ZR::Res::AccountConnAccess& reply) {
        if (onReply) onReply(reply);
    });
}

// ----- e-mail age certificate -----

bool StartFacade::CallAccountSendGdprAuthEmail(const std::string& email, const std::string& countryCode,
                                               GdprCallback cbSuccess, GdprCallback cbFailure) {
    auto* server = Server();
    if (!server) return false;
    ZR::Param::AccountSendGdprAuthEmail request;
    request.email = email;
    request.countryCode = countryCode;
    return ZR::Proto::Call<ZR::Endpoint::AccountSendGdprAuthEmail>(
        *server, request,
        [cbSuccess = std::move(cbSuccess), cbFailure = std::move(cbFailure)](const ZR::Res::AccountSendGdprAuthEmail& reply) {
            // One reply leads to at most one callback: the key on success or the function code on
            // failure. Either callback may be left empty.
            if (reply.IsOK()) {
                if (cbSuccess) cbSuccess(reply.authKey);
            } else if (cbFailure) {
                cbFailure(reply.fec);
            }
        });
}

bool StartFacade::CallAccountCheckGdprAuthEmail(const std::string& authKey, GdprCallback cbSuccess,
                                                GdprCallback cbFailure) {
    auto* server = Server();
    if (!server) return false;
    ZR::Param::AccountCheckGdprAuthEmail request;
    request.authKey = authKey;
    return ZR::Proto::Call<ZR::Endpoint::AccountCheckGdprAuthEmail>(
        *server, request,
        [authKey, cbSuccess = std::move(cbSuccess), cbFailure = std::move(cbFailure)](
            const ZR::Res::AccountCheckGdprAuthEmail& reply) {
            if (reply.IsOK()) {
                if (cbSuccess) cbSuccess(authKey);
            } else if (cbFailure) {
                cbFailure(reply.fec);
            }
        });
}

// ----- client error report -----

bool StartFacade::ReportWriteClientLogError(const std::string& logType, const std::string& condition,
                                            const std::string& stackTrace) {
    auto* server = Server();
    if (!server) return false;
    ZR::Param::ReportWriteClientLog report;
    report.logType = logType;
    // Both texts are cut before sending: a 20000-character stack trace goes out as its first 16384
    // characters.
    report.message = ZR::Param::CutToCharacters(condition, ZR::Param::ReportWriteClientLog::MaxTextLength);
    report.stackTrace = ZR::Param::CutToCharacters(stackTrace, ZR::Param::ReportWriteClientLog::MaxTextLength);
    report.version = ZR::Build::Version();
    report.buildNo = ZR::Build::BuildNo();
    report.platform = ZR::Build::PlayerPlatform();
    return ZR::Proto::Call<ZR::Endpoint::ReportWriteClientLog>(*server, report, [] {});
}

// ----- launch steps -----

void StartFacade::RetryPendServer() { context_.ReplaceStartQueryStatusState(QueryStatusState::Init); }

// The sub-state must go back to Init as well: StepQueryAccountStatus sends its request only from
// there, and would wait forever in QueryFailed.
void StartFacade::GoToQueryAccountStatusState() {
    context_.ReplaceStartLaunchState(LaunchState::QueryAccountStatus);
    context_.ReplaceStartQueryAccountStatusState(QueryAccountStatusState::Init);
}

// Keeps the account's players and links, so the join resumes at AccountReady without another
// account access. BackToTitle drops the players and begins the join again.
void StartFacade::CancelStarting() {
    context_.ReplaceStartLoginState(LoginState::INIT, nullptr);
    context_.ReplaceStartJoinState(JoinState::AccountReady, false);
    context_.ReplaceStartLaunchState(LaunchState::InTitle);
}

void StartFacade::BackToTitle() {
    if (context_.hasStartPlayerInst()) context_.RemoveStartPlayerInst();
    if (context_.hasStartAccountPlayers()) context_.RemoveStartAccountPlayers();
    context_.ReplaceStartLoginState(LoginState::INIT, nullptr);
    // AccountCreating does not mean a new account here: with a valid stored one, JoinSystem passes
    // straight on to the account access.
    context_.ReplaceStartJoinState(JoinState::AccountCreating, false);
    context_.ReplaceStartLaunchState(LaunchState::InTitle);
}

}  // namespace Start
