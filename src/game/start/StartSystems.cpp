#include "game/start/StartSystems.h"

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/helper/Utils.h"

#include <algorithm>
#include <exception>

namespace Start {

namespace {

using Json = nlohmann::json;

std::string Str(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Bool(const Json& j, const char* key) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

const Json& Obj(const Json& j, const char* key) {
    static const Json empty = Json::object();
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

std::vector<AccountPlayer> Players(const Json& account) {
    std::vector<AccountPlayer> out;
    auto it = account.find("players");
    if (it == account.end() || !it->is_array()) return out;
    for (const auto& p : *it)
        out.push_back({Str(p, "guid"), Str(p, "gaUID"), Str(p, "accKey"), Str(p, "serverID")});
    return out;
}

AccountFields Fields(const Json& account) {
    return {Str(account, "guid"), Str(account, "passKey"), Str(account, "lastServerID"), Str(account, "countryCode")};
}

// "{0}" and "{1}" of an address pattern filled in.
std::string Fill(std::string pattern, const std::string& a, const std::string& b = {}) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{0}", a}, {"{1}", b}}) {
        for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value.size()))
            pattern.replace(at, mark.size(), value);
    }
    return pattern;
}

const Meta::LocalConfig::LocalConfigGameSvr* ServerOf(const Meta::LocalConfig& config, const std::string& mode) {
    for (const auto& s : config.gameSvrs)
        if (s.serverMode == mode) return &s;
    return nullptr;
}

template <class F>
auto Guard(const std::shared_ptr<char>& alive, F f) {
    return [weak = std::weak_ptr<char>(alive), f = std::move(f)](auto&&... args) {
        if (weak.lock()) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

// ---------------------------------------------------------------------------------------

StartInitSystem::StartInitSystem(LaunchStates& states, const LaunchEnv& env) : s_(states), env_(env) {}

void StartInitSystem::Initialize() {
    s_.SetLaunch(LaunchState::Init);
    s_.server = ServerState::NotReady;
    s_.queryStatus = QueryStatusState::Init;
    s_.queryAccountStatus = QueryAccountStatusState::Init;
    s_.gdDownload = GDDownloadState::Init;
    s_.abDownload = ABDownloadState::Init;
    s_.networking = false;
    s_.networkBusy = false;
    s_.userTimeSlip = 0;
    s_.policy = AccPolicyState::Init;
    s_.launch3Scene = Launch3SceneState::Init;
    s_.titleAnim = TitleAnimState::Init;
}

void StartInitSystem::LoadAccInsts() { env_.accounts->LoadAccInfo(); }

bool StartInitSystem::SetServerMode(const std::string& mode) {
    const auto* svr = ServerOf(env_.config->Config(), mode);
    if (!svr) {
        ZR::Log::Warning("Unknown server mode \"" + mode + "\": it is not in the configuration's gameSvrs");
        return false;
    }
    env_.server->SetServerMode(mode, svr->baseUrl, svr->logUrl);
    env_.accounts->SetServerMode(mode);
    return true;
}

void StartInitSystem::Execute() {
    switch (s_.Launch()) {
        case LaunchState::Init: StepInit(); break;
        case LaunchState::PendLoadA: StepPendLoadA(); break;
        case LaunchState::PendLocationInfo:
            if (s_.locationState != LocationQueryState::Querying) s_.SetLaunch(LaunchState::PendLaunch3SceneEnd);
            break;
        case LaunchState::PendLaunch3SceneEnd:
            if (s_.launch3Scene == Launch3SceneState::End) s_.SetLaunch(LaunchState::PendTitleAnimEnd);
            break;
        case LaunchState::PendTitleAnimEnd:
            s_.launch3Scene = Launch3SceneState::Init;
            if (s_.titleAnim == TitleAnimState::End) s_.SetLaunch(LaunchState::PendServerStatus);
            break;
        case LaunchState::PendServerStatus: StepServerStatus(); break;
        case LaunchState::QueryAccountStatus: StepQueryAccountStatus(); break;
        case LaunchState::PendPolicy: StepPolicy(); break;
        case LaunchState::PendGameData: StepGameData(); break;
        case LaunchState::PendDownloadAB: StepDownloadAB(); break;
        // PendLoadB waits for the package loads, whose callbacks end the step. The asset
        // download state is already back at Init here; running the download step would send
        // the launch back to PendDownloadAB.
        case LaunchState::PendLoadB: break;
        default: break;
    }
}

void StartInitSystem::StepInit() {
    env_.config->Load();
    if (env_.server->ServerMode().empty()) SetServerMode(env_.config->Config().defaultServerMode);
    s_.SetLaunch(LaunchState::PendLoadA);
    typeALoaded_ = false;
    env_.assets->LoadGroup(0, true, {}, Guard(alive_, [this] { typeALoaded_ = true; }));
}

void StartInitSystem::StepPendLoadA() {
    if (!typeALoaded_) return;
    if (env_.accounts->HasAccInfoSaved()) {
        LoadAccInsts();
        const auto* acc = env_.accounts->GetAccInfo();
        s_.locationState = LocationQueryState::Success;
        s_.countryCode = acc ? acc->CountryCode : std::string();
        s_.SetLaunch(LaunchState::PendLaunch3SceneEnd);
        return;
    }
    s_.SetLaunch(LaunchState::PendLocationInfo);
    s_.locationState = LocationQueryState::Querying;
    s_.countryCode.clear();
    env_.downloads->QueryLocation(env_.locationUrl, 10,
                                  Guard(alive_, [this](bool ok, const std::optional<std::string>& country) {
                                      s_.locationState = ok ? LocationQueryState::Success : LocationQueryState::Failed;
                                      s_.countryCode = ok ? country.value_or(std::string()) : std::string("US");
                                  }));
}

void StartInitSystem::StepServerStatus() {
    if (s_.server != ServerState::OK) {
        s_.titleAnim = TitleAnimState::Init;
        switch (s_.queryStatus) {
            case QueryStatusState::CallingAPIDone: s_.server = ServerState::OK; break;
            case QueryStatusState::Init: CallQueryStatusAPI(); break;
            case QueryStatusState::CallingAPI: break;
        }
        return;
    }
    s_.queryStatus = QueryStatusState::Init;
    s_.SetLaunch(env_.accounts->HasAccInfoSaved() ? LaunchState::QueryAccountStatus : LaunchState::PendPolicy);
}

void StartInitSystem::CallQueryStatusAPI() {
    s_.queryStatus = QueryStatusState::CallingAPI;
    queryGDHash_.clear();
    queryLangCode_.clear();
    queryDataCli_.reset();
    queryDataTxt_.reset();
    const std::string lang = env_.config->LanguageCode();
    auto cli = env_.dataFolder->Read("data.cli");
    auto txt = env_.dataFolder->Read("data.txt");
    Json req = {{"langCode", lang}};
    if (cli && !cli->empty()) req["md5cli"] = Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(*cli));
    if (txt && !txt->empty()) req["md5txt"] = Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(*txt));
    env_.server->CallBare(
        "meta/queryStatusV2", req, Guard(alive_, [this, lang, cli, txt](const std::string& fec, const Json& reply) {
            const std::string hash = Str(reply, "gdHash");
            // A failed query is not an answer: without a hash nothing can be downloaded.
            if (fec != "OK" || hash.empty()) {
                ZR::Log::Warning("Server status query failed: " + (fec != "OK" ? fec : std::string("no game-data hash")));
                env_.popup->Open(env_.texts->Get("SVRERR_POPUP_TITLE"), env_.texts->Get("SVRERR_POPUP_MSG_STATUS"),
                                 ZR::Backend::MsgPopupButtonFlag::OK,
                                 Guard(alive_, [this] { s_.queryStatus = QueryStatusState::Init; }), false);
                return;
            }
            queryGDHash_ = hash;
            queryLangCode_ = lang;
            if (Bool(reply, "md5cliOK") && cli && !cli->empty()) queryDataCli_ = cli;
            if (Bool(reply, "md5txtOK") && txt && !txt->empty()) queryDataTxt_ = txt;
            if (!s_.GetSavedTimes()) {
                const auto t = reply.find("gameTime");
                const double server = t != reply.end() && t->is_number() ? t->get<double>() : 0.0;
                s_.SetSavedTimes({server, env_.app->RealtimeSinceStartup()});
                s_.SetEstimatedServerTime(server);
            }
            s_.queryStatus = QueryStatusState::CallingAPIDone;
        }));
}

void StartInitSystem::CallAccountAccessAPI(std::function<void(const Json&)> onOK,
                                           std::function<void(const std::string&)> onError) {
    const auto* acc = env_.accounts->GetAccInfo();
    Json req = {{"guid", acc ? acc->Guid : std::string()}, {"passKey", acc ? acc->PassKey : std::string()}};
    env_.server->CallBare("account/access", req,
                          Guard(alive_, [onOK = std::move(onOK), onError = std::move(onError)](const std::string& fec,
                                                                                               const Json& reply) {
                              if (fec == "OK")
                                  onOK(reply);
                              else
                                  onError(fec);
                          }));
}

void StartInitSystem::StepQueryAccountStatus() {
    switch (s_.queryAccountStatus) {
        case QueryAccountStatusState::AccountAvail: s_.SetLaunch(LaunchState::PendGameData); break;
        case QueryAccountStatusState::Init:
            LoadAccInsts();
            CallAccountAccessAPI(
                [this](const Json& reply) {
                    const Json& account = Obj(reply, "account");
                    const std::string code = Str(Obj(account, "state"), "stateCode");
                    if (code.empty() || code == "OK") {
                        s_.queryAccountStatus = QueryAccountStatusState::AccountAvail;
                        return;
                    }
                    s_.queryAccountStatus = QueryAccountStatusState::AccountUnavail;
                    if (code == "USER_STOPPED" && Bool(reply, "accountDeleteFinished")) {
                        env_.accounts->ClearAccInfo();
                        s_.SetLaunch(LaunchState::PendPolicy);
                    } else if (code == "USER_STOPPED") {
                        env_.popup->OpenSceneUIPopup("GDPR/BlobPopup", {account.dump()});
                    } else if (code == "BLOCK_TEMP" || code == "BLOCK_FOREVER") {
                        env_.popup->OpenSceneUIPopup("GDPR/BlobPopup_02", {account.dump()});
                    }
                },
                [this](const std::string&) { s_.queryAccountStatus = QueryAccountStatusState::QueryFailed; });
            s_.queryAccountStatus = QueryAccountStatusState::Querying;
            break;
        default: break;
    }
}

void StartInitSystem::StepPolicy() {
    switch (s_.policy) {
        case AccPolicyState::Init: s_.policy = AccPolicyState::GDPRAge; break;
        case AccPolicyState::GDPRAge: {
            // A failed location query or a country the answer did not name asks for the age
            // too: not knowing where the player is must not skip the consent.
            const bool unknown = s_.locationState != LocationQueryState::Success || s_.countryCode.empty();
            const bool gdpr = std::find(GDPR_Country.begin(), GDPR_Country.end(), s_.countryCode) != GDPR_Country.end();
            if (unknown || gdpr) {
                s_.policy = AccPolicyState::PendGDPRAge;
                env_.popup->OpenSceneUIPopup(
                    "GDPR/AgePopup",
                    {std::function<void()>(Guard(alive_, [this] { s_.policy = AccPolicyState::ServiceAgreement; }))});
            } else {
                s_.policy = AccPolicyState::ServiceAgreement;
            }
            break;
        }
        case AccPolicyState::ServiceAgreement:
            s_.policy = AccPolicyState::PendServiceAgreement;
            env_.popup->OpenSceneUIPopup(
                "GDPR/AgreePopup", {std::function<void()>(Guard(alive_, [this] { s_.policy = AccPolicyState::Complete; }))});
            break;
        case AccPolicyState::Complete: s_.SetLaunch(LaunchState::PendGameData); break;
        default: break;
    }
}

void StartInitSystem::StepGameData() {
    s_.queryAccountStatus = QueryAccountStatusState::Init;
    s_.policy = AccPolicyState::Init;
    switch (s_.gdDownload) {
        case GDDownloadState::Init:
            if (queryDataCli_ && queryDataTxt_) {
                s_.gdDownload = GDDownloadState::DownloadDone;
                PostDownload();
            } else {
                s_.gdDownload = GDDownloadState::Downloading;
            }
            break;
        case GDDownloadState::Downloading: ExecuteDownload(); break;
        case GDDownloadState::SetupDone:
            s_.gdDownload = GDDownloadState::Init;
            s_.SetLaunch(LaunchState::PendDownloadAB);
            if (env_.config->Config().assetBundle.forceBuiltIn) s_.abDownload = ABDownloadState::Done;
            break;
        default: break;
    }
}

void StartInitSystem::ExecuteDownload() {
    if (downloading_) return;
    if (queryDataCli_ && queryDataTxt_) {
        s_.gdDownload = GDDownloadState::DownloadDone;
        PostDownload();
        return;
    }
    const bool cli = !queryDataCli_;
    const auto* svr = ServerOf(env_.config->Config(), env_.server->ServerMode());
    const std::string url = !svr ? std::string()
                            : cli ? Fill(svr->gdCliUrl, queryGDHash_)
                                  : Fill(svr->gdTxtUrl, queryGDHash_, env_.config->LanguageCode());
    downloading_ = true;
    env_.downloads->GetBytes(url, Guard(alive_, [this](float p) { s_.downloadProgress = p; }),
                             Guard(alive_, [this, cli, url](bool ok, const Bytes* bytes) {
                                 downloading_ = false;
                                 if (!ok || !bytes) {
                                     ZR::Log::Warning("Failed to Download URL=" + url);
                                     ProcessGDDownloadFailed();
                                     return;
                                 }
                                 const char* name = cli ? "data.cli" : "data.txt";
                                 env_.dataFolder->Write(name, *bytes);
                                 (cli ? queryDataCli_ : queryDataTxt_) = *bytes;
                             }));
}

void StartInitSystem::PostDownload() {
    std::string gameData;
    TextData texts;
    try {
        gameData = Q407::Helper::Utils::UnZlibToStr(std::span<const std::uint8_t>(*queryDataCli_));
    } catch (const std::exception& e) {
        // A damaged file is fetched again, not loaded.
        ZR::Log::Warning(std::string("data.cli cannot be read: ") + e.what());
        queryDataCli_.reset();
        ProcessGDDownloadFailed();
        return;
    }
    try {
        const Json doc = Json::parse(Q407::Helper::Utils::UnZlibToStr(std::span<const std::uint8_t>(*queryDataTxt_)));
        for (const auto& t : doc.at("Text")) texts.push_back({t.at("key").get<std::string>(), t.at("value").get<std::string>()});
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("data.txt cannot be read: ") + e.what());
        queryDataTxt_.reset();
        ProcessGDDownloadFailed();
        return;
    }
    env_.gameData->SetupText(texts);
    queryDataTxt_.reset();
    const std::string hash = queryGDHash_;
    try {
        env_.gameData->SetupGameData(
            gameData, hash, queryLangCode_,
            Guard(alive_, [this](int current, int total) {
                s_.downloadProgress = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
            }),
            Guard(alive_, [this, hash] {
                env_.server->SetGDHash(hash);
                s_.gdDownload = GDDownloadState::SetupDone;
            }));
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("Game data cannot be set up: ") + e.what());
        queryDataCli_.reset();
        ProcessGDDownloadFailed();
        return;
    }
    queryDataCli_.reset();
}

void StartInitSystem::ProcessGDDownloadFailed() {
    s_.gdDownload = GDDownloadState::DownloadFailed;
    env_.popup->Open(env_.texts->Get("SVRERR_POPUP_TITLE"), env_.texts->Get("SVRERR_POPUP_MSG_DOWNLOAD"),
                     ZR::Backend::MsgPopupButtonFlag::OK, Guard(alive_, [this] { s_.gdDownload = GDDownloadState::Init; }),
                     false);
}

void StartInitSystem::StartAssetDownload() {
    s_.abDownload = ABDownloadState::Downloading;
    env_.assets->DownloadAll(
        Guard(alive_, [this](float rate) { s_.downloadProgress = rate; }), [](int) {},
        Guard(alive_, [this](bool ok, const std::string& error) {
            if (ok) {
                s_.abDownload = ABDownloadState::Done;
                return;
            }
            ZR::Log::Warning("Failed to Download. errMsg=" + error);
            if (abDownloadRetryCnt_ >= MAX_ABDOWNLOAD_COUNT) {
                s_.abDownload = ABDownloadState::DownloadFailed;
                env_.popup->OpenSceneUIPopup(
                    "GDPR/DataCKPopup_02",
                    {std::function<void()>(Guard(alive_,
                                                 [this] {
                                                     abDownloadRetryCnt_ = 0;
                                                     s_.abDownload = ABDownloadState::Start;
                                                 })),
                     std::function<void()>(Guard(alive_, [this] {
                         abDownloadRetryCnt_ = 0;
                         s_.abDownload = ABDownloadState::Init;
                         s_.SetLaunch(LaunchState::PendGameData);
                     }))});
            } else {
                s_.abDownload = ABDownloadState::Start;
                ++abDownloadRetryCnt_;
            }
        }));
}

void StartInitSystem::StepDownloadAB() {
    switch (s_.abDownload) {
        case ABDownloadState::Init: {
            s_.gdDownload = GDDownloadState::Init;
            s_.SetLaunch(LaunchState::PendDownloadAB);
            abDownloadRetryCnt_ = 0;
            const auto size = env_.assets->DownloadSize();
            if (env_.assets->IsBundleService() && !env_.assets->OnLocalAreaNetwork() && size >= 1) {
                s_.abDownload = ABDownloadState::ReadyDownload;
                env_.popup->OpenSceneUIPopup(
                    "GDPR/DataCKPopup",
                    {static_cast<double>(size),
                     std::function<void()>(Guard(alive_, [this] { s_.abDownload = ABDownloadState::Start; }))});
            } else {
                s_.abDownload = ABDownloadState::Start;
            }
            break;
        }
        case ABDownloadState::Start: StartAssetDownload(); break;
        case ABDownloadState::Done: {
            s_.SetLaunch(LaunchState::PendLoadB);
            s_.abDownload = ABDownloadState::Init;
            auto progress = Guard(alive_, [this](int current, int total) {
                s_.downloadProgress = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
            });
            env_.assets->LoadGroup(1, false, progress, Guard(alive_, [this, progress] {
                                       env_.assets->LoadGroup(2, false, progress, Guard(alive_, [this] { OnAssetsLoaded(); }));
                                   }));
            break;
        }
        default: break;
    }
}

void StartInitSystem::OnAssetsLoaded() {
    LoadAccInsts();
    s_.SetLaunch(LaunchState::InTitle);
    s_.join = JoinState::AccountCreating;
    s_.callingServer = false;
}

// ---------------------------------------------------------------------------------------

JoinSystem::JoinSystem(LaunchStates& states, const LaunchEnv& env, StartInitSystem& init)
    : s_(states), env_(env), init_(init) {}

void JoinSystem::Execute() {
    if (s_.Launch() != LaunchState::InTitle && s_.Launch() != LaunchState::Started) return;
    ProcessAccountCreate();
    ProcessAccountAccess();
    ProcessPlayerCreate();
}

// A join call whose reply cannot be used: the player is told, and OK tries again. The stored
// account is left as it was.
void JoinSystem::FailAndRetry(const std::string& what, JoinState retryState) {
    ZR::Log::Warning(what);
    env_.popup->Open("Error", what, ZR::Backend::MsgPopupButtonFlag::OK, Guard(alive_, [this, retryState] {
                         s_.join = retryState;
                         s_.callingServer = false;
                     }),
                     false);
}

void JoinSystem::ProcessAccountCreate() {
    if (s_.join != JoinState::AccountCreating || s_.callingServer) return;
    const auto* acc = env_.accounts->GetAccInfo();
    if (acc && acc->IsValid()) {
        s_.join = JoinState::AccountAccessing;
        s_.callingServer = false;
        return;
    }
    s_.callingServer = true;
    const Json req = {{"countryCode", s_.countryCode},
                      {"gdprAuthKey", s_.certificateRandomKey},
                      {"agrees",
                       {{"service", s_.agrees.service},
                        {"policy", s_.agrees.policy},
                        {"push", s_.agrees.push},
                        {"pushnight", s_.agrees.pushnight}}}};
    env_.server->CallBare("account/create", req, Guard(alive_, [this](const std::string& fec, const Json& reply) {
                              const AccountFields account = Fields(Obj(reply, "account"));
                              if (fec != "OK" || account.guid.empty() || account.passKey.empty()) {
                                  FailAndRetry("Account creation failed: " + (fec != "OK" ? fec : std::string("no account in the reply")),
                                               JoinState::AccountCreating);
                                  return;
                              }
                              env_.accounts->SetAccInfoAndSave(account);
                              s_.join = JoinState::AccountAccessing;
                              s_.callingServer = false;
                          }));
}

void JoinSystem::ProcessAccountAccess() {
    if (s_.join != JoinState::AccountAccessing || s_.callingServer) return;
    const auto* acc = env_.accounts->GetAccInfo();
    const std::string guid = acc ? acc->Guid : std::string();
    s_.callingServer = true;
    ZR::Log::Debug("INITSTEP account - accessing " + guid + "/" + (acc ? acc->LastServerID : std::string()));
    init_.CallAccountAccessAPI(
        [this](const Json& reply) {
            const std::string mode = Str(reply, "serverModeToSwitch");
            if (!mode.empty() && mode != env_.server->ServerMode()) {
                ZR::Log::Debug("GameInit: server switching to " + mode);
                if (init_.SetServerMode(mode)) {
                    s_.join = JoinState::PendingServerSwitch;
                    s_.callingServer = false;
                    return;
                }
                // A mode the configuration does not list is not followed: the account stays here.
            }
            const Json& account = Obj(reply, "account");
            s_.accountPlayers = Players(account);
            auto agrees = Obj(account, "agrees");
            s_.agrees = {Bool(agrees, "service"), Bool(agrees, "policy"), Bool(agrees, "push"), Bool(agrees, "pushnight")};
            s_.join = JoinState::AccountReady;
            s_.callingServer = false;
        },
        [this, guid](const std::string&) {
            env_.popup->Open("Fatal Error", "missing account " + guid, ZR::Backend::MsgPopupButtonFlag::OK,
                             [app = env_.app] { app->Quit(); }, false);
        });
}

void JoinSystem::ProcessPlayerCreate() {
    if (s_.join != JoinState::PlayerCreatingForSvr || s_.callingServer) return;
    const auto* acc = env_.accounts->GetAccInfo();
    const std::string lastServer = acc ? acc->LastServerID : std::string();
    if (!s_.accountPlayers.empty()) {
        const AccountPlayer* pick = nullptr;
        if (!lastServer.empty()) {
            for (const auto& p : s_.accountPlayers)
                if (p.serverID == lastServer) {
                    pick = &p;
                    break;
                }
        } else {
            pick = &s_.accountPlayers.front();
        }
        if (pick) {
            s_.player = PlayerInstance{pick->guid, pick->accKey};
            s_.join = JoinState::PlayerReady;
            s_.callingServer = false;
            return;
        }
    }
    s_.callingServer = true;
    const Json req = {{"guid", acc ? acc->Guid : std::string()},
                      {"passKey", acc ? acc->PassKey : std::string()},
                      {"serverID", lastServer}};
    env_.server->CallBare("player/create", req, Guard(alive_, [this](const std::string& fec, const Json& reply) {
                              const Json& account = Obj(reply, "account");
                              const auto players = Players(account);
                              const std::string newServer = Str(reply, "newServerID");
                              const auto it = std::find_if(players.begin(), players.end(),
                                                           [&](const AccountPlayer& p) { return p.serverID == newServer; });
                              const AccountFields fields = Fields(account);
                              if (fec != "OK" || it == players.end() || fields.guid.empty() || fields.passKey.empty()) {
                                  FailAndRetry("Player creation failed: " +
                                                   (fec != "OK" ? fec : std::string("no player on the new server")),
                                               JoinState::PlayerCreatingForSvr);
                                  return;
                              }
                              s_.accountPlayers = players;
                              s_.player = PlayerInstance{it->guid, it->accKey};
                              s_.join = JoinState::PlayerReady;
                              s_.callingServer = false;
                              env_.accounts->SetAccInfoAndSave(fields);
                          }));
}

// ---------------------------------------------------------------------------------------

LoginSystem::LoginSystem(LaunchStates& states, const LaunchEnv& env) : s_(states), env_(env) {}

void LoginSystem::Execute() {
    if (s_.Launch() != LaunchState::Started || s_.join != JoinState::PlayerReady || s_.login != LoginState::INIT) return;
    if (!s_.player) return;
    s_.login = LoginState::LOGGING_IN;
    s_.loginRes = nullptr;
    const Json req = {{"guid", s_.player->guid}, {"accKey", s_.player->accKey}, {"langCode", env_.config->LanguageCode()}};
    env_.server->CallBare("player/login", req, Guard(alive_, [this](const std::string& fec, const Json& reply) {
                              if (fec == "INVALID_ACCOUNT") {
                                  s_.login = LoginState::LOGIN_FAILED_INVALID_ACCOUNT;
                                  return;
                              }
                              if (fec == "CLIENT_DOWNGRADED") {
                                  s_.login = LoginState::LOGIN_FAILED_CLIENT_UPREQ;
                                  return;
                              }
                              const Json& loginRes = Obj(reply, "loginRes");
                              const Json& meta = Obj(loginRes, "meta");
                              if (fec != "OK" || Str(meta, "sesKey").empty()) {
                                  // Any other failure is shown, and OK logs in again, instead of
                                  // leaving the start-up waiting without a word.
                                  const std::string what =
                                      "Login failed: " + (fec != "OK" ? fec : std::string("no session in the reply"));
                                  ZR::Log::Warning(what);
                                  env_.popup->Open("Error", what, ZR::Backend::MsgPopupButtonFlag::OK,
                                                   Guard(alive_, [this] { s_.login = LoginState::INIT; }), false);
                                  return;
                              }
                              const Json& user = Obj(loginRes, "user");
                              const auto seq = meta.find("seqNo");
                              const auto last = meta.find("lastActionDate");
                              env_.server->SetupForSession(Str(meta, "guid"), Str(meta, "sesKey"),
                                                           seq != meta.end() && seq->is_number_integer() ? seq->get<std::int32_t>() : 0,
                                                           last != meta.end() && last->is_number() ? last->get<double>() : 0.0);
                              const auto uid = user.find("gameUserID");
                              const std::string gameUserID =
                                  uid == user.end() ? std::string() : uid->is_string() ? uid->get<std::string>() : uid->dump();
                              ZR::Log::Debug("GameInit: Logged in as " + Str(meta, "guid") + " / " + gameUserID + "(" +
                                             Str(user, "nickname") + ")");
                              s_.login = LoginState::LOGGED_IN;
                              s_.loginRes = loginRes;
                              s_.SetLaunch(LaunchState::WorldReady);
                          }));
}

// ---------------------------------------------------------------------------------------

void GameTimeSystem::Execute() {
    if (s_.server == ServerState::OK && s_.EstimatedServerTime()) s_.gameTime = *s_.EstimatedServerTime() + s_.userTimeSlip;
}

void NetworkStatusSystem::Execute() {
    const double t = env_.server->TimeSinceRequest();
    const bool waiting = env_.server->HasRetryInDelay();
    const bool networking = waiting || t > 0;
    const bool busy = waiting || t > NetworkStatusNetBusyTime;
    if (networking != s_.networking || busy != s_.networkBusy) {
        s_.networking = networking;
        s_.networkBusy = busy;
        ++s_.networkStatusReplaced;
    }
}

// ---------------------------------------------------------------------------------------

StartSystems::StartSystems(LaunchStates& states, const LaunchEnv& env)
    : s_(states), init_(states, env), join_(states, env, init_), login_(states, env), gameTime_(states),
      network_(states, env) {}

void StartSystems::Execute() {
    init_.Execute();
    join_.Execute();
    login_.Execute();
    gameTime_.Execute();
    network_.Execute();
    s_.DeliverLaunchEvents();
}

}  // namespace Start
