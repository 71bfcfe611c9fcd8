/*
 * Takes the client from its first frame to a logged-in session through per-frame state machines
 * whose states live mostly in the Start context. StartInitSystem runs the launch: first assets,
 * location, server status, account or policy, game data, asset packages, title. JoinSystem then
 * obtains an account and a player, and LoginSystem opens the session and sets up chat. A step that
 * must wait writes a waiting state and returns; its callback or popup writes the state that lets a
 * later frame go on. The network status and game time are kept up beside this, and the game time
 * starts only once the server state is OK.
 */
#include "game/start/StartSystems.h"

#include "contexts/StartEventSystems.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/Bundle.h"
#include "game/contexts/ContextRecords.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/TypedCall.h"
#include "game/backend/GameServer.h"
#include "game/backend/config/LocalConfig.h"
#include "game/backend/gamelog/AdjustLog.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/backend/gamelog/GameLogValues.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/meta/AccInfoLoadService.h"
#include "game/start/OperaUpdateSystem.h"
#include "game/start/SocialUsers.h"

#include <nlohmann/json.hpp>

#include "game/base/json/ParseNlohmann.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

namespace Start {

namespace {

// Wraps a callback so that it does nothing once the system owning the token is gone; replies,
// downloads and popups can outlast it. The token is not held while f runs and does not keep the
// system alive, so callbacks and destruction must happen on one thread. It also does not tell
// whether the launch has moved on in the meantime.
template <class F>
auto Guard(const std::shared_ptr<char>& alive, F f) {
    return [weak = std::weak_ptr<char>(alive), f = std::move(f)](auto&&... args) {
        if (weak.lock()) f(std::forward<decltype(args)>(args)...);
    };
}

// Sends the endpoint's bare call with its request record and hands the reply record to
// `onReply` (an unreadable reply as one whose code is ZR::Proto::UnreadableReply). No failure
// handler goes to the game-server client: its own retries and alerts deal with transport and
// call-level failures.
template <class E, class F>
bool CallBare(ILaunchServer& server, const typename E::Request& request, F onReply) {
    return ZR::Proto::Call<E>(server, request, std::move(onReply));
}

// A total of 0 gives 0 instead of a division by zero; 3 of 4 gives 0.75.
float Fraction(int current, int total) {
    return total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
}

// The location file on the content host of the server mode: the scheme and host of the mode's
// game-data address. Empty when the mode is not configured or its address has no host.
std::string LocationUrlFor(const Meta::LocalConfig& config, const std::string& serverMode) {
    const std::string url = config.GetDataCliURLFor(serverMode).value_or(std::string());
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    // The search starts past the three characters of the separator, or it would stop at the
    // scheme's own slashes. With a five-letter scheme the separator is found at 5 and the search
    // begins at 8, the first character of the host.
    const auto slash = url.find('/', scheme + 3);
    return (slash == std::string::npos ? url : url.substr(0, slash)) + "/jvapi/location.txt";
}

}  // namespace

// ---------------------------------------------------------------------------------------

StartInitSystem::StartInitSystem(const StartWorld& w) : c_(w.context), facade_(w.facade), env_(w.env) {}

// Sets the components that the launch steps read without a check, so it must run before the first
// Execute. The join state is left out on purpose of order: JoinSystem stays idle until one exists,
// and OnAssetsLoaded sets it at the end of loading.
void StartInitSystem::Initialize() {
    c_.isStartListener(true);
    c_.ReplaceStartLaunchState(LaunchState::Init);
    c_.ReplaceStartServerState(ServerState::NotReady);
    c_.ReplaceStartQueryStatusState(QueryStatusState::Init);
    c_.ReplaceStartQueryAccountStatusState(QueryAccountStatusState::Init);
    c_.ReplaceStartGDDownloadState(GDDownloadState::Init);
    c_.ReplaceStartABDownloadState(ABDownloadState::Init);
    c_.ReplaceStartNetworkStatus(false, false);
    c_.ReplaceStartUserTimeSlip(0);
    c_.ReplaceStartAccPolicyState(AccPolicyState::Init);
    c_.ReplaceStartLaunch3SceneState(Launch3SceneState::Init);
    c_.ReplaceStartTitleAnimState(TitleAnimState::Init);
}

// Called again before each stage that relies on the account, since StoredAccountUsable looks at
// the record already loaded.
void StartInitSystem::LoadAccInsts() {
    if (c_.hasStartAccInfoService()) c_.startAccInfoService().accInfoLoad->LoadAccInfo();
}

// One launch state is handled per frame; a step that changes the state is followed up by the next
// frame, not by falling through.
void StartInitSystem::Execute() {
    switch (c_.startLaunchState().Value) {
        case LaunchState::Init: StepInit(); break;
        case LaunchState::PendLoadA: StepPendLoadA(); break;
        case LaunchState::PendLocationInfo:
            // Failure also ends the wait. A missing location does not stop the launch; StepPolicy
            // later treats it as an unknown country.
            if (c_.startLocationQueryState().State != LocationQueryState::Querying)
                c_.ReplaceStartLaunchState(LaunchState::PendLaunch3SceneEnd);
            break;
        case LaunchState::PendLaunch3SceneEnd:
            if (c_.startLaunch3SceneState().Value == Launch3SceneState::End)
                c_.ReplaceStartLaunchState(LaunchState::PendTitleAnimEnd);
            break;
        case LaunchState::PendTitleAnimEnd:
            // Puts the scene state back so that its End is not still standing if the launch passes
            // this way again. It is repeated on each frame of the wait.
            c_.ReplaceStartLaunch3SceneState(Launch3SceneState::Init);
            if (c_.startTitleAnimState().Value == TitleAnimState::End)
                c_.ReplaceStartLaunchState(LaunchState::PendServerStatus);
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
    // The configuration has to be loaded first: the bot script, the server mode and the language
    // of the built-in texts are all read from it.
    env_.config->Load();
    if (env_.setupBotLaunch) env_.setupBotLaunch(env_.config->Config().playBot.launchScript);
    auto* server = facade_.Server();
    // Only a server without a mode gets the configured one. A mode set earlier, for instance by
    // the switch in JoinSystem, is kept when the launch runs again.
    if (server && server->ServerMode.empty()) {
        facade_.SetServerMode(env_.config->Config().LaunchServerMode(env_.config->TestServerModeSetting()));
    }
    LoadBuiltInTexts();
    env_.app->StartAttribution();
    c_.ReplaceStartLaunchState(LaunchState::PendLoadA);
    // Marked as loading before the request, so that a load finishing inside the call is not
    // overwritten and StepPendLoadA left waiting.
    typeALoadState_ = TypeALoadState::LOADING;
    env_.assets->LoadGroup(0, true, {}, Guard(alive_, [this] {
                               env_.assets->LoadFonts(env_.config->FontLanguageCode());
                               typeALoadState_ = TypeALoadState::LOADED;
                           }));
}

// The English built-in texts, then those of the current language over them. A missing or
// unreadable file is skipped.
void StartInitSystem::LoadBuiltInTexts() {
    // The order makes English the fallback: a key missing from the language file keeps its English
    // text. If the current language is English, the same file is simply applied twice.
    for (const std::string& lang : {std::string("en"), env_.config->LanguageCode()}) {
        const std::string path = "BuiltInTexts/text.bi." + lang;
        const auto text = env_.app->ReadResourceText(path);
        if (!text) continue;
        const auto doc = ZR::JsonLayer::ParseNlohmann(*text);
        // Members are looked up only on an object; otherwise end() stands in, so the check below
        // also copes with a failed parse.
        const auto rows = doc.is_object() ? doc.find("Text") : doc.end();
        if (doc.is_discarded() || !doc.is_object() || rows == doc.end() || !rows->is_array()) {
            ZR::Log::Warning(path + " is not a text table; skipped");
            continue;
        }
        for (const auto& row : *rows) {
            if (!row.is_object() || !row.contains("key") || !row["key"].is_string()) continue;
            // A row whose value is missing or not a string still adds its key, with an empty text;
            // only rows without a string key are dropped.
            const auto value = row.value("value", nlohmann::json());
            env_.gameData->AddText(row["key"].get<std::string>(), value.is_string() ? value.get<std::string>() : "");
        }
    }
}

void StartInitSystem::StepPendLoadA() {
    // The load callback sets LOADED only after the fonts have been requested, so the global UI is
    // not initialised before that point.
    if (typeALoadState_ != TypeALoadState::LOADED) return;
    if (env_.initializeGlobalUI) env_.initializeGlobalUI();
    auto* accounts = c_.hasStartAccInfoService() ? c_.startAccInfoService().accInfoLoad : nullptr;
    if (accounts && accounts->HasAccInfoSaved()) {
        LoadAccInsts();
        if (StoredAccountUsable()) {
            // The country stored with the account stands in for the location query, so no request
            // is made. The record cannot be null here because StoredAccountUsable has just tested
            // it.
            c_.ReplaceStartLocationQueryState(LocationQueryState::Success, accounts->GetAccInfo()->CountryCode);
            c_.ReplaceStartLaunchState(LaunchState::PendLaunch3SceneEnd);
            return;
        }
        // A record without guid or pass key (or one the store could not read and set aside)
        // holds no account to access: the start-up says so and goes on as on a new device.
        ZR::Log::Warning("The stored device account has no guid or pass key; the start-up goes on as on a new device");
    }
    c_.ReplaceStartLaunchState(LaunchState::PendLocationInfo);
    // Written before the request, because the callback may answer at once and because the
    // PendLocationInfo step reads this component unchecked.
    c_.ReplaceStartLocationQueryState(LocationQueryState::Querying, std::string());
    // The content host of the mode this launch set (a test build's stored mode included).
    const auto* server = facade_.Server();
    // Without a server client, or with one that has no mode, the configured default mode decides
    // the host.
    const std::string mode =
        server && !server->ServerMode.empty() ? server->ServerMode : env_.config->Config().defaultServerMode;
    const std::string locationUrl = LocationUrlFor(env_.config->Config(), mode);
    env_.downloads->QueryLocation(locationUrl, 10,
                                  Guard(alive_, [this](bool ok, const std::optional<std::string>& country) {
                                      // Three outcomes: a named country gives Success with its
                                      // code, an answer without a country gives Success with an
                                      // empty code, and a failure gives Failed with "US".
                                      // StepPolicy counts the last two as unknown, so this "US"
                                      // does not skip the age question; it does serve the install
                                      // log and a later account creation.
                                      const std::string code = ok ? country.value_or(std::string()) : std::string("US");
                                      c_.ReplaceStartLocationQueryState(
                                          ok ? LocationQueryState::Success : LocationQueryState::Failed, code);
                                      ZR::GameLog::GameLog::Log(ZR::GameLog::LogData::common_installed(code), true);
                                  }));
}

void StartInitSystem::StepServerStatus() {
    // Takes several frames: Init sends the query, CallingAPI waits, CallingAPIDone sets the server
    // state to OK, and the frame after that leaves the step. The title animation state is put back
    // on each frame until then.
    if (c_.startServerState().Value != ServerState::OK) {
        c_.ReplaceStartTitleAnimState(TitleAnimState::Init);
        switch (c_.startQueryStatusState().Value) {
            case QueryStatusState::CallingAPIDone: c_.ReplaceStartServerState(ServerState::OK); break;
            case QueryStatusState::Init: CallQueryStatusAPI(); break;
            // Also the state behind the failure popup. No new query goes out until OK calls
            // RetryPendServer, which puts the state back to Init.
            case QueryStatusState::CallingAPI: break;
        }
        return;
    }
    // The server state stays OK, but the query state is put back for a later pass through this
    // step.
    c_.ReplaceStartQueryStatusState(QueryStatusState::Init);
    c_.ReplaceStartLaunchState(StoredAccountUsable() ? LaunchState::QueryAccountStatus : LaunchState::PendPolicy);
}

// A device account is stored and its loaded record has the guid and pass key to access it.
bool StartInitSystem::StoredAccountUsable() const {
    if (!c_.hasStartAccInfoService()) return false;
    const auto* accounts = c_.startAccInfoService().accInfoLoad;
    if (!accounts->HasAccInfoSaved()) return false;
    // Reads what is loaded, not what is on disk, so LoadAccInsts must have run before this can
    // give true.
    const auto* acc = accounts->GetAccInfo();
    return acc && acc->IsValid();
}

// Sends checksums of the two local data files so that unchanged ones need no download. The bytes
// the server confirms are kept in queryDataCli_ and queryDataTxt_, and an empty field later means
// "fetch this one". If data.cli matches and data.txt does not, only data.txt is downloaded.
void StartInitSystem::CallQueryStatusAPI() {
    c_.ReplaceStartQueryStatusState(QueryStatusState::CallingAPI);
    // Earlier results are cleared before the call, so bytes confirmed for one hash cannot be
    // combined with the hash of a newer reply.
    queryGDHash_.clear();
    queryLangCode_.clear();
    queryDataCli_.reset();
    queryDataTxt_.reset();
    const std::string lang = env_.config->LanguageCode();
    auto cli = env_.dataFolder->Read("data.cli");
    auto txt = env_.dataFolder->Read("data.txt");
    ZR::Param::QueryStatus req;
    req.langCode = lang;
    // A missing or empty file sends no checksum, and the reply handler tests for the same case
    // before it keeps the bytes.
    if (cli && !cli->empty()) req.md5cli = Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(*cli));
    if (txt && !txt->empty()) req.md5txt = Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(*txt));
    // The file contents are captured by value: the server's verdict is about the bytes hashed
    // here, whatever has happened to the files since.
    CallBare<ZR::Endpoint::MetaQueryStatusV2>(
        *env_.server, req, Guard(alive_, [this, lang, cli, txt](const ZR::Res::MetaQueryStatus& reply) {
            // A failed query is not an answer: without a hash nothing can be downloaded.
            if (!reply.IsOK() || reply.gdHash.empty()) {
                ZR::Log::Warning("Server status query failed: " +
                                 (!reply.IsOK() ? reply.fec : std::string("no game-data hash")));
                env_.popup->Open(env_.texts->Get("SVRERR_POPUP_TITLE"), env_.texts->Get("SVRERR_POPUP_MSG_STATUS"),
                                 ZR::Backend::MsgPopupButtonFlag::OK,
                                 Guard(alive_, [this] { facade_.RetryPendServer(); }), false);
                return;
            }
            queryGDHash_ = reply.gdHash;
            queryLangCode_ = lang;
            if (reply.md5cliOK && cli && !cli->empty()) queryDataCli_ = cli;
            if (reply.md5txtOK && txt && !txt->empty()) queryDataTxt_ = txt;
            // Only the first reply starts the clock. Once saved times exist, repeating the status
            // query must not set them back.
            if (!c_.hasStartSavedTimes()) {
                // The server's time is stored beside the local running time, so the time passed
                // since the reply can be added to it later.
                c_.ReplaceStartSavedTimes(reply.gameTime, env_.app->RealtimeSinceStartup());
                c_.ReplaceStartEstimatedServerTime(reply.gameTime);
            }
            c_.ReplaceStartQueryStatusState(QueryStatusState::CallingAPIDone);
        }));
}

// Shared by the launch and by JoinSystem, and calls exactly one of the two functions for a reply;
// both must be set, as neither is tested. The guard uses this system's token even for functions
// that capture JoinSystem, so the two systems have to go away together.
void StartInitSystem::CallAccountAccessAPI(std::function<void(const ZR::Res::AccountAccess&)> onOK,
                                           std::function<void(const std::string&)> onError) {
    const auto* acc = c_.hasStartAccInfoService() ? c_.startAccInfoService().accInfoLoad->GetAccInfo() : nullptr;
    ZR::Param::AccountAccess req;
    req.guid = acc ? acc->Guid : std::string();
    req.passKey = acc ? acc->PassKey : std::string();
    CallBare<ZR::Endpoint::AccountAccess>(
        *env_.server, req,
        Guard(alive_, [onOK = std::move(onOK), onError = std::move(onError)](const ZR::Res::AccountAccess& reply) {
            if (reply.IsOK()) {
                Controllers::SDKHelper::InitFakeLoggedIn();
                onOK(reply);
            } else {
                onError(reply.fec);
            }
        }));
}

void StartInitSystem::StepQueryAccountStatus() {
    // Sends the access from Init and then waits. AccountUnavail and QueryFailed fall under the
    // default branch, so the launch stands still there until a popup or another step changes the
    // state.
    switch (c_.startQueryAccountStatusState().Value) {
        case QueryAccountStatusState::AccountAvail: c_.ReplaceStartLaunchState(LaunchState::PendGameData); break;
        case QueryAccountStatusState::Init:
            LoadAccInsts();
            if (!StoredAccountUsable()) {
                // Never an access with an empty guid: the road of a device without an account.
                ZR::Log::Warning("The stored device account has no guid or pass key; a new account is made");
                c_.ReplaceStartLaunchState(LaunchState::PendPolicy);
                break;
            }
            CallAccountAccessAPI(
                [this](const ZR::Res::AccountAccess& reply) {
                    const auto& state = reply.account.state;
                    if (state.IsStateOK()) {
                        c_.ReplaceStartQueryAccountStatusState(QueryAccountStatusState::AccountAvail);
                        return;
                    }
                    c_.ReplaceStartQueryAccountStatusState(QueryAccountStatusState::AccountUnavail);
                    using State = ZR::Res::AccountAccess::Account::State;
                    const std::string account = ZR::Proto::ToJsonText(reply.account);
                    // A finished deletion clears the stored record and continues as on a new
                    // device. A deletion still open, or a temporary or permanent block, shows a
                    // popup with the account as JSON text and leaves the launch in AccountUnavail.
                    if (state.stateCode == State::USER_STOPPED && reply.accountDeleteFinished) {
                        c_.startAccInfoService().accInfoLoad->ClearAccInfo();
                        c_.ReplaceStartLaunchState(LaunchState::PendPolicy);
                    } else if (state.stateCode == State::USER_STOPPED) {
                        env_.popup->OpenSceneUIPopup("GDPR/BlobPopup", {account});
                    } else if (state.stateCode == State::BLOCK_TEMP || state.stateCode == State::BLOCK_FOREVER) {
                        env_.popup->OpenSceneUIPopup("GDPR/BlobPopup_02", {account});
                    }
                },
                [this](const std::string& fec) {
                    // The player is told, and OK asks again (the account may be back, or the
                    // reply readable, on the next try); the stored account is left as it was.
                    c_.ReplaceStartQueryAccountStatusState(QueryAccountStatusState::QueryFailed);
                    // The player sees the general account message; the function code goes to the
                    // log alone.
                    ZR::Log::Warning("Account access failed: " + fec);
                    env_.popup->Open(env_.texts->Get("SVRERR_POPUP_TITLE"), env_.texts->Get("SVRERR_POPUP_MSG_ACCOUNT"),
                                     ZR::Backend::MsgPopupButtonFlag::OK,
                                     Guard(alive_, [this] { facade_.GoToQueryAccountStatusState(); }), false);
                });
            c_.ReplaceStartQueryAccountStatusState(QueryAccountStatusState::Querying);
            break;
        default: break;
    }
}

void StartInitSystem::StepPolicy() {
    // The two Pend states exist so that each popup opens once: they match no case here, and only
    // the popup's callback moves the policy on.
    switch (c_.startAccPolicyState().State) {
        case AccPolicyState::Init: c_.ReplaceStartAccPolicyState(AccPolicyState::GDPRAge); break;
        case AccPolicyState::GDPRAge: {
            // A failed location query or a country the answer did not name asks for the age
            // too: not knowing where the player is must not skip the consent.
            const bool known = c_.hasStartLocationQueryState() &&
                               c_.startLocationQueryState().State == LocationQueryState::Success &&
                               !c_.startLocationQueryState().CountryCode.empty();
            // The code of a failed query is dropped rather than compared: Failed with "US" gives
            // known as false, and the age is asked.
            const std::string country = known ? c_.startLocationQueryState().CountryCode : std::string();
            const bool gdpr = std::find(GDPR_Country.begin(), GDPR_Country.end(), country) != GDPR_Country.end();
            if (!known || gdpr) {
                c_.ReplaceStartAccPolicyState(AccPolicyState::PendGDPRAge);
                env_.popup->OpenSceneUIPopup("GDPR/AgePopup", {std::function<void()>(Guard(alive_, [this] {
                                                 c_.ReplaceStartAccPolicyState(AccPolicyState::ServiceAgreement);
                                             }))});
            } else {
                c_.ReplaceStartAccPolicyState(AccPolicyState::ServiceAgreement);
            }
            break;
        }
        case AccPolicyState::ServiceAgreement:
            // Set before the popup opens, so that an answer given inside the call is not
            // overwritten by the waiting state.
            c_.ReplaceStartAccPolicyState(AccPolicyState::PendServiceAgreement);
            env_.popup->OpenSceneUIPopup("GDPR/AgreePopup", {std::function<void()>(Guard(alive_, [this] {
                                             c_.ReplaceStartAccPolicyState(AccPolicyState::Complete);
                                         }))});
            break;
        case AccPolicyState::Complete:
            ZR::GameLog::AdjustLog::Log("b7lqeh");
            c_.ReplaceStartLaunchState(LaunchState::PendGameData);
            break;
        default: break;
    }
}

void StartInitSystem::StepGameData() {
    // The steps before this one are put back to their start on each frame here, so that coming
    // back to them later begins with a fresh query and policy.
    c_.ReplaceStartQueryAccountStatusState(QueryAccountStatusState::Init);
    c_.ReplaceStartAccPolicyState(AccPolicyState::Init);
    // DownloadDone and DownloadFailed have no case of their own: the first waits for the setup
    // callback to report SetupDone, the second for OK on the popup.
    switch (c_.startGDDownloadState().Value) {
        case GDDownloadState::Init:
            // Both files were confirmed by the status query, so the download is skipped and the
            // local bytes are set up directly.
            if (queryDataCli_ && queryDataTxt_) {
                c_.ReplaceStartGDDownloadState(GDDownloadState::DownloadDone);
                PostDownload();
            } else {
                c_.ReplaceStartGDDownloadState(GDDownloadState::Downloading);
            }
            break;
        case GDDownloadState::Downloading: ExecuteDownload(); break;
        // The state returns to Init for a later pass. With built-in packages forced, the asset
        // download is marked Done beforehand, so StepDownloadAB goes straight to loading.
        case GDDownloadState::SetupDone:
            c_.ReplaceStartGDDownloadState(GDDownloadState::Init);
            c_.ReplaceStartLaunchState(LaunchState::PendDownloadAB);
            if (env_.config->Config().assetBundle.forceBuiltIn) c_.ReplaceStartABDownloadState(ABDownloadState::Done);
            break;
        default: break;
    }
}

// Fetches one file per request and is entered again on later frames until both are there. With
// neither file at hand, data.cli is fetched first, data.txt on a following frame, and the next
// call after that sets them up.
void StartInitSystem::ExecuteDownload() {
    // This step runs on each frame while a request is open; without the flag every frame would
    // start the same download again.
    if (downloading_) return;
    if (queryDataCli_ && queryDataTxt_) {
        c_.ReplaceStartGDDownloadState(GDDownloadState::DownloadDone);
        PostDownload();
        return;
    }
    const bool cli = !queryDataCli_;
    const auto address = cli ? facade_.GetDataCliUrl(queryGDHash_)
                             : facade_.GetDataTxtUrl(queryGDHash_, env_.config->LanguageCode());
    const std::string url = address.value_or(std::string());
    // Raised before the request, since a callback that answers at once has to be the one to lower
    // it.
    downloading_ = true;
    env_.downloads->GetBytes(url, Guard(alive_, [this](float p) { c_.ReplaceStartABDownloadInfo(p); }),
                             Guard(alive_, [this, cli, url](bool ok, const Bytes* bytes) {
                                 // Lowered before the result is examined, so a failed download
                                 // does not block the retry that the popup offers.
                                 downloading_ = false;
                                 if (!ok || !bytes) {
                                     ZR::Log::Warning("Failed to Download URL=" + url);
                                     ProcessGDDownloadFailed();
                                     return;
                                 }
                                 const char* name = cli ? "data.cli" : "data.txt";
                                 // Stored on the device as well, so the next status query can send
                                 // this file's checksum and perhaps spare the download.
                                 env_.dataFolder->Write(name, *bytes);
                                 (cli ? queryDataCli_ : queryDataTxt_) = *bytes;
                             }));
}

// Both fields must be filled, as they are dereferenced unchecked. Both files are decoded before
// either is applied, so a damaged one leaves the loaded texts and game data as they were.
void StartInitSystem::PostDownload() {
    std::string gameData;
    TextData texts;
    try {
        // Inflated no further than the game data's own bound (the bundle's reader has the same).
        gameData = Q407::Helper::Utils::UnZlibToStr(std::span<const std::uint8_t>(*queryDataCli_), GameData::kMaxInflatedGameDataBytes);
    } catch (const std::exception& e) {
        // A damaged file is fetched again, not loaded.
        ZR::Log::Warning(std::string("data.cli cannot be read: ") + e.what());
        // Only the damaged file is dropped. The other keeps its bytes, so after OK just this one
        // is downloaded.
        queryDataCli_.reset();
        ProcessGDDownloadFailed();
        return;
    }
    try {
        // at() throws when the document has no "Text" or is not an object, so such a file ends in
        // the handler below like one that cannot be inflated.
        const auto doc =
            ZR::JsonLayer::ParseNlohmann(Q407::Helper::Utils::UnZlibToStr(std::span<const std::uint8_t>(*queryDataTxt_),
                                                                         GameData::kMaxInflatedGameDataBytes),
                                         true);
        // A damaged row costs that one text, as in the built-in texts: failing the whole file
        // would fetch the same file again and again.
        for (const auto& t : doc.at("Text")) {
            if (!t.is_object() || !t.contains("key") || !t["key"].is_string()) {
                ZR::Log::Warning("data.txt: a text row without a key is skipped");
                continue;
            }
            const auto value = t.value("value", nlohmann::json());
            texts.push_back(
                {t["key"].get<std::string>(), value.is_string() ? value.get<std::string>() : std::string()});
        }
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("data.txt cannot be read: ") + e.what());
        queryDataTxt_.reset();
        ProcessGDDownloadFailed();
        return;
    }
    env_.gameData->SetupText(texts);
    queryDataTxt_.reset();
    // The callback gets its own copy, because a new status query may clear or change queryGDHash_
    // before the setup ends.
    const std::string hash = queryGDHash_;
    try {
        env_.gameData->SetupGameData(
            std::move(gameData), hash, queryLangCode_,
            Guard(alive_, [this](int current, int total) { c_.ReplaceStartABDownloadInfo(Fraction(current, total)); }),
            Guard(alive_, [this, hash] {
                // The server client learns the hash only when the setup has finished, so it does
                // not name game data that is not in use yet.
                env_.server->SetGDHash(hash);
                c_.ReplaceStartGDDownloadState(GDDownloadState::SetupDone);
            }));
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("Game data cannot be set up: ") + e.what());
        // The text bytes were already released above, so a failed setup leads to both files being
        // fetched again, not data.cli alone.
        queryDataCli_.reset();
        ProcessGDDownloadFailed();
        return;
    }
    // The inflated data has been handed over, so the compressed copy is released. With both fields
    // empty, another pass through PendGameData without a new status query downloads both files.
    queryDataCli_.reset();
}

// Waits in DownloadFailed until the player presses OK, so failures do not repeat on their own.
// Which files are fetched next depends on the bytes still held, not on this function.
void StartInitSystem::ProcessGDDownloadFailed() {
    c_.ReplaceStartGDDownloadState(GDDownloadState::DownloadFailed);
    env_.popup->Open(env_.texts->Get("SVRERR_POPUP_TITLE"), env_.texts->Get("SVRERR_POPUP_MSG_DOWNLOAD"),
                     ZR::Backend::MsgPopupButtonFlag::OK,
                     Guard(alive_, [this] { c_.ReplaceStartGDDownloadState(GDDownloadState::Init); }), false);
}

double StartInitSystem::ABRetryWaitSeconds(int retriesMade, double retryAfterSeconds) {
    // Doubles the base pause with each retry: 0 retries give it once, 1 twice, 3 eight times. The
    // clamp stops at a factor of 65536 and keeps the shift defined for negative or large counts.
    const double pause = kABRetryPauseSeconds * static_cast<double>(1 << std::clamp(retriesMade, 0, 16));
    // The server's wish is limited to the range from 0 to the maximum, and an infinite or
    // not-a-number value counts as none. The longer of the two waits then wins.
    const double asked =
        std::isfinite(retryAfterSeconds) ? std::clamp(retryAfterSeconds, 0.0, kMaxABRetryAfterSeconds) : 0.0;
    return std::max(pause, asked);
}

// Only differences between two readings matter. The steady clock is used unless one is supplied,
// so a change of the device's date neither shortens nor lengthens a wait.
double StartInitSystem::WallSeconds() const {
    if (env_.wallClock) return env_.wallClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void StartInitSystem::StartAssetDownload() {
    // Written before the request, so that a download ending inside the call can set Done or Start
    // without being overwritten.
    c_.ReplaceStartABDownloadState(ABDownloadState::Downloading);
    ZR::GameLog::AdjustLog::Log("r5nwkc");
    env_.assets->DownloadAll(
        Guard(alive_, [this](float rate) { c_.ReplaceStartABDownloadInfo(rate); }),
        [](int finished) {
            // Needs no guard, as it touches nothing of the system.
            if (finished == 1) ZR::GameLog::AdjustLog::Log("e9vtmq");
        },
        Guard(alive_, [this](bool ok, const std::string& error) {
            if (ok) {
                ZR::GameLog::AdjustLog::Log("s6hxdl");
                c_.ReplaceStartABDownloadState(ABDownloadState::Done);
                return;
            }
            ZR::Log::Warning("Failed to Download. errMsg=" + error);
            // The counter holds retries, not tries, so there are MAX_ABDOWNLOAD_COUNT + 1
            // downloads before the popup: the first one and that many repeats.
            if (abDownloadRetryCnt_ >= MAX_ABDOWNLOAD_COUNT) {
                c_.ReplaceStartABDownloadState(ABDownloadState::DownloadFailed);
                env_.popup->OpenSceneUIPopup(
                    "GDPR/DataCKPopup_02",
                    {std::function<void()>(Guard(alive_,
                                                 [this] {
                                                     // The first choice tries the download again with a
                                                     // fresh count and no wait; the second goes back to
                                                     // the game data and then through the whole asset
                                                     // step from Init.
                                                     abDownloadRetryCnt_ = 0;
                                                     abRetryAt_ = 0.0;
                                                     c_.ReplaceStartABDownloadState(ABDownloadState::Start);
                                                 })),
                     std::function<void()>(Guard(alive_, [this] {
                         abDownloadRetryCnt_ = 0;
                         abRetryAt_ = 0.0;
                         c_.ReplaceStartABDownloadState(ABDownloadState::Init);
                         c_.ReplaceStartLaunchState(LaunchState::PendGameData);
                     }))});
            } else {
                // Mends every retry failing within a fraction of a second against a busy server:
                // the next try waits.
                const double wait = ABRetryWaitSeconds(abDownloadRetryCnt_, env_.assets->RetryAfterSeconds());
                // The wait is a point in time that the Start step checks on each frame, so nothing
                // blocks meanwhile.
                abRetryAt_ = WallSeconds() + wait;
                ZR::Log::Debug("ABDownload: trying again in " + std::to_string(static_cast<int>(std::ceil(wait))) +
                               " s");
                c_.ReplaceStartABDownloadState(ABDownloadState::Start);
                // Raised only after the wait was worked out, so the first retry uses the plain
                // base pause and the next one twice that.
                ++abDownloadRetryCnt_;
            }
        }));
}

void StartInitSystem::StepDownloadAB() {
    switch (c_.startABDownloadState().Value) {
        case ABDownloadState::Init: {
            c_.ReplaceStartGDDownloadState(GDDownloadState::Init);
            c_.ReplaceStartLaunchState(LaunchState::PendDownloadAB);
            // A new pass gets its full number of retries, and a wait left from an earlier pass
            // does not hold it up.
            abDownloadRetryCnt_ = 0;
            abRetryAt_ = 0.0;
            const auto size = env_.assets->DownloadSize();
            // The player is asked only when packages come from the service, the device is not on a
            // local network and there is something to fetch. ReadyDownload has no case here, so
            // the step waits for the popup's answer.
            if (env_.assets->IsBundleService() && !env_.assets->OnLocalAreaNetwork() && size >= 1) {
                c_.ReplaceStartABDownloadState(ABDownloadState::ReadyDownload);
                env_.popup->OpenSceneUIPopup(
                    "GDPR/DataCKPopup",
                    {static_cast<double>(size), std::function<void()>(Guard(alive_, [this] {
                         c_.ReplaceStartABDownloadState(ABDownloadState::Start);
                     }))});
            } else {
                c_.ReplaceStartABDownloadState(ABDownloadState::Start);
            }
            break;
        }
        case ABDownloadState::Start:
            // A value of 0 means no wait is set. Otherwise the state stays at Start and the step
            // returns on each frame until the time is reached.
            if (abRetryAt_ > 0.0 && WallSeconds() < abRetryAt_) break;
            abRetryAt_ = 0.0;
            StartAssetDownload();
            break;
        case ABDownloadState::Done: {
            // Both states are written before the loads begin, because a load that ends at once may
            // already call OnAssetsLoaded and move the launch to the title.
            c_.ReplaceStartLaunchState(LaunchState::PendLoadB);
            c_.ReplaceStartABDownloadState(ABDownloadState::Init);
            auto progress = Guard(alive_, [this](int current, int total) {
                c_.ReplaceStartABDownloadInfo(Fraction(current, total));
            });
            // Group 2 is requested only when group 1 has ended. Both report through the same
            // progress function, each with its own total, so the shown fraction can start over for
            // the second group.
            env_.assets->LoadGroup(1, false, progress, Guard(alive_, [this, progress] {
                                       env_.assets->LoadGroup(2, false, progress, Guard(alive_, [this] {
                                                                  if (!env_.config->LoadAllAssetsSetting()) {
                                                                      OnAssetsLoaded();
                                                                      return;
                                                                  }
                                                                  LoadAllAssetsThenFinish();
                                                              }));
                                   }));
            break;
        }
        default: break;
    }
}

void StartInitSystem::LoadAllAssetsThenFinish() {
    ZR::Log::Debug("ABDownload: loading all assets by test_load_all_assets_in_ab");
    // One group after the other; the title is reached only when the second has ended.
    env_.assets->LoadAllAssetsOfGroup(1, Guard(alive_, [this] {
                                          env_.assets->LoadAllAssetsOfGroup(2, Guard(alive_, [this] { OnAssetsLoaded(); }));
                                      }));
}

void StartInitSystem::OnAssetsLoaded() {
    // Loaded before the join state appears, because JoinSystem decides from this record whether to
    // create an account or access the stored one.
    LoadAccInsts();
    c_.ReplaceStartLaunchState(LaunchState::InTitle);
    c_.ReplaceStartJoinState(JoinState::AccountCreating, false);
}

// ---------------------------------------------------------------------------------------

JoinSystem::JoinSystem(const StartWorld& w, StartInitSystem& init)
    : c_(w.context), facade_(w.facade), env_(w.env), init_(init) {}

// The order of the steps lets one frame do two of them: with a valid stored account, the create
// step moves on to AccountAccessing and the access call goes out at once. AccountReady and
// PendingServerSwitch match none of the three, so the system then waits for a change from
// elsewhere.
void JoinSystem::Execute() {
    const auto launch = c_.startLaunchState().Value;
    if (launch != LaunchState::InTitle && launch != LaunchState::Started) return;
    if (!c_.hasStartJoinState()) return;
    ProcessAccountCreate();
    ProcessAccountAccess();
    ProcessPlayerCreate();
}

// A join call whose reply cannot be used: the player is told in the player's language (the
// message under msgId and the failure code), and OK tries again. The stored account is left as
// it was.
void JoinSystem::FailAndRetry(const std::string& msgId, const std::string& code, JoinState retryState) {
    // The failing step left its calling flag raised, which keeps it from sending again while the
    // popup is open. OK lowers the flag, and the next frame repeats the call.
    ZR::Log::Warning(msgId + ": " + code);
    env_.popup->Open(env_.texts->Get("SVRERR_POPUP_TITLE"), env_.texts->Get(msgId) + " (" + code + ")",
                     ZR::Backend::MsgPopupButtonFlag::OK,
                     Guard(alive_, [this, retryState] { SetJoin(retryState, false); }), false);
}

void JoinSystem::ProcessAccountCreate() {
    const auto& join = c_.startJoinState();
    // The flag separates "to be sent" from "sent, waiting": without it this step would create an
    // account on every frame until the reply came.
    if (join.Value != JoinState::AccountCreating || join.CallingServer) return;
    auto* accounts = c_.startAccInfoService().accInfoLoad;
    const auto* acc = accounts->GetAccInfo();
    if (acc && acc->IsValid()) {
        SetJoin(JoinState::AccountAccessing, false);
        return;
    }
    SetJoin(JoinState::AccountCreating, true);
    ZR::Param::AccountCreate req;
    // After a failed location query this is the "US" set by StepPendLoadA; without a query state
    // it is empty.
    req.countryCode = c_.hasStartLocationQueryState() ? c_.startLocationQueryState().CountryCode : std::string();
    if (c_.hasStartAccPolicyInfo()) {
        const auto& info = c_.startAccPolicyInfo();
        req.gdprAuthKey = info.certificateRandomKey;
        if (info.agrees) req.agrees = *info.agrees;
    }
    CallBare<ZR::Endpoint::AccountCreate>(*env_.server, req, Guard(alive_, [this, accounts](const ZR::Res::AccountCreate& reply) {
        const auto& account = reply.account;
        // Checked before saving, so a reply without guid or pass key cannot take the place of the
        // stored record. NO_ACCOUNT is the code shown when the call itself succeeded.
        if (!reply.IsOK() || account.guid.empty() || account.passKey.empty()) {
            FailAndRetry("SVRERR_POPUP_MSG_ACCOUNT_CREATE", !reply.IsOK() ? reply.fec : std::string("NO_ACCOUNT"),
                         JoinState::AccountCreating);
            return;
        }
        accounts->SetAccInfoAndSave(account);
        SetJoin(JoinState::AccountAccessing, false);
    }));
}

void JoinSystem::ProcessAccountAccess() {
    const auto& join = c_.startJoinState();
    if (join.Value != JoinState::AccountAccessing || join.CallingServer) return;
    const auto* acc = c_.startAccInfoService().accInfoLoad->GetAccInfo();
    const std::string guid = acc ? acc->Guid : std::string();
    SetJoin(JoinState::AccountAccessing, true);
    ZR::Log::Debug("INITSTEP account - accessing " + guid + "/" + (acc ? acc->LastServerID : std::string()));
    init_.CallAccountAccessAPI(
        [this](const ZR::Res::AccountAccess& reply) {
            auto* server = facade_.Server();
            const std::string current = server ? server->ServerMode : std::string();
            // An accepted switch ends here: players and links of this reply belong to the mode
            // being left and are not stored. If SetServerMode refuses the mode, the reply is used
            // as usual.
            if (reply.ShouldSwitchServerMode(current)) {
                ZR::Log::Debug("GameInit: server switching to " + reply.serverModeToSwitch);
                // A mode the configuration does not list is not followed: the account stays here.
                if (facade_.SetServerMode(reply.serverModeToSwitch)) {
                    SetJoin(JoinState::PendingServerSwitch, false);
                    return;
                }
            }
            std::vector<std::shared_ptr<ZR::Res::AccountPlayer>> players;
            for (const auto& p : reply.account.players) players.push_back(std::make_shared<ZR::Res::AccountPlayer>(p));
            c_.ReplaceStartAccountPlayers(std::move(players));
            facade_.SetAccountConnect(reply.account);
            // Written last, so that whoever reacts to AccountReady finds the players, links and
            // consents in place.
            SetJoin(JoinState::AccountReady, false);
        },
        [this, guid](const std::string&) {
            // There is no retry on this road: OK quits. The application pointer is captured on its
            // own, so the popup works without this system.
            env_.popup->Open("Fatal Error", "missing account " + guid, ZR::Backend::MsgPopupButtonFlag::OK,
                             [app = env_.app] { app->Quit(); }, false);
        });
}

void JoinSystem::ProcessPlayerCreate() {
    const auto& join = c_.startJoinState();
    if (join.Value != JoinState::PlayerCreatingForSvr || join.CallingServer) return;
    auto* accounts = c_.startAccInfoService().accInfoLoad;
    const auto* acc = accounts->GetAccInfo();
    const std::string lastServer = acc ? acc->LastServerID : std::string();
    // Reuses a player of the account where possible. With players on S1 and S2, a last server S2
    // picks the second, an empty last server picks the first, and S3 picks none, so a player is
    // created there.
    if (c_.hasStartAccountPlayers() && !c_.startAccountPlayers().AccountPlayers.empty()) {
        const auto& players = c_.startAccountPlayers().AccountPlayers;
        const ZR::Res::AccountPlayer* pick = nullptr;
        if (!lastServer.empty()) {
            for (const auto& p : players)
                if (p && p->serverID == lastServer) {
                    pick = p.get();
                    break;
                }
        } else {
            pick = players.front().get();
        }
        if (pick) {
            c_.ReplaceStartPlayerInst(pick->guid, pick->accKey);
            SetJoin(JoinState::PlayerReady, false);
            return;
        }
    }
    SetJoin(JoinState::PlayerCreatingForSvr, true);
    ZR::Param::PlayerCreate req;
    req.guid = acc ? acc->Guid : std::string();
    req.passKey = acc ? acc->PassKey : std::string();
    req.serverID = lastServer;
    CallBare<ZR::Endpoint::PlayerCreate>(*env_.server, req, Guard(alive_, [this, accounts](const ZR::Res::PlayerCreate& reply) {
        const auto& account = reply.account;
        // The reply lists the account's players, and newServerID tells which one was just made. A
        // reply that names a server without a player counts as a failure.
        const auto it = std::find_if(account.players.begin(), account.players.end(),
                                     [&](const ZR::Res::AccountPlayer& p) { return p.serverID == reply.newServerID; });
        if (!reply.IsOK() || it == account.players.end() || account.guid.empty() || account.passKey.empty()) {
            FailAndRetry("SVRERR_POPUP_MSG_PLAYER_CREATE", !reply.IsOK() ? reply.fec : std::string("NO_PLAYER"),
                         JoinState::PlayerCreatingForSvr);
            return;
        }
        std::vector<std::shared_ptr<ZR::Res::AccountPlayer>> players;
        for (const auto& p : account.players) players.push_back(std::make_shared<ZR::Res::AccountPlayer>(p));
        // The whole list is replaced, so the new player is also found by a later
        // ProcessPlayerCreate without another call.
        c_.ReplaceStartAccountPlayers(std::move(players));
        const std::string playerGuid = it->guid;
        c_.ReplaceStartPlayerInst(it->guid, it->accKey);
        SetJoin(JoinState::PlayerReady, false);
        accounts->SetAccInfoAndSave(account);
        Controllers::SDKHelper::LogEvent("tutorial progress", "tutorial", true);
        ZR::GameLog::GameLog::Log(ZR::GameLog::LogData::common_register(
            playerGuid, account.guid, {ZR::GameLog::AccountUtil::platform_guest}, account.countryCode));
    }));
}

// ---------------------------------------------------------------------------------------

LoginSystem::LoginSystem(const StartWorld& w) : c_(w.context), facade_(w.facade), world_(w.world), env_(w.env) {}

void LoginSystem::Execute() {
    if (c_.startLaunchState().Value != LaunchState::Started) return;
    if (!c_.hasStartJoinState() || c_.startJoinState().Value != JoinState::PlayerReady) return;
    // Only INIT, or no login state at all, starts a login. The failed states stay as they are
    // until something sets INIT again, so a refused login is not repeated on each frame.
    if (c_.hasStartLoginState() && c_.startLoginState().Value != LoginState::INIT) return;
    if (!c_.hasStartPlayerInst()) return;
    // Set before the call, as it is what stops the next frame from sending a second login.
    c_.ReplaceStartLoginState(LoginState::LOGGING_IN, nullptr);
    ZR::Param::PlayerLogin req;
    req.guid = c_.startPlayerInst().guid;
    req.accKey = c_.startPlayerInst().accKey;
    req.langCode = env_.config->LanguageCode();
    CallBare<ZR::Endpoint::PlayerLogin>(*env_.server, req, Guard(alive_, [this](const ZR::Res::PlayerLogin& reply) {
        // These two codes get states of their own and no popup here. Being different from INIT,
        // they also keep this system from trying again.
        if (reply.fec == "INVALID_ACCOUNT") {
            c_.ReplaceStartLoginState(LoginState::LOGIN_FAILED_INVALID_ACCOUNT, nullptr);
            return;
        }
        if (reply.fec == "CLIENT_DOWNGRADED") {
            c_.ReplaceStartLoginState(LoginState::LOGIN_FAILED_CLIENT_UPREQ, nullptr);
            return;
        }
        if (!reply.IsOK() || reply.loginRes.meta.sesKey.empty()) {
            // Any other failure is shown, and OK logs in again, instead of leaving the
            // start-up waiting without a word.
            const std::string code = !reply.IsOK() ? reply.fec : std::string("NO_SESSION");
            ZR::Log::Warning("Login failed: " + code);
            env_.popup->Open(env_.texts->Get("SVRERR_POPUP_TITLE"),
                             env_.texts->Get("SVRERR_POPUP_MSG_LOGIN") + " (" + code + ")",
                             ZR::Backend::MsgPopupButtonFlag::OK,
                             Guard(alive_, [this] { c_.ReplaceStartLoginState(LoginState::INIT, nullptr); }), false);
            return;
        }
        OnLoggedIn(reply);
    }));
}

void LoginSystem::OnLoggedIn(const ZR::Res::PlayerLogin& reply) {
    // The reply ends with the callback, while the login state goes on holding this data, so it is
    // copied into a shared object. meta and user point into that copy.
    auto loginRes = std::make_shared<ZR::Res::LoginRes>(reply.loginRes);
    const auto& meta = loginRes->meta;
    const auto& user = loginRes->user;
    // The session is set up before the login state changes, so code that reacts to LOGGED_IN can
    // already make session calls.
    env_.server->SetupForSession(meta.guid, meta.sesKey, meta.seqNo, meta.lastActionDate);
    ZR::Log::Debug("GameInit: Logged in as " + meta.guid + " / " + user.gameUserID + "(" + user.nickname + ")");
    c_.ReplaceStartLoginState(LoginState::LOGGED_IN, loginRes);
    // Leaves Started, the one launch state in which this system logs in.
    c_.ReplaceStartLaunchState(LaunchState::WorldReady);

    if (env_.config->Config().chat.enabled) {
        // Chat needs the number of the play server, which stands only in the live-operations
        // document. If the document or the server's row is missing, chat is left unset and the
        // login still completes. The preferred channel is 0, so unless a channel has that number
        // the language channel is drawn at random.
        if (const auto playServer = facade_.GetPlayServer(meta.serverID))
            facade_.SetupChatClient(playServer->serverNo, env_.config->LanguageCode(), 0, user.gameUserID, meta.sesKey);
    }
    if (world_ && c_.hasStartAccountPlayers()) {
        // Players without a game user id are skipped, since they would all share the one entity
        // with an empty key.
        for (const auto& player : c_.startAccountPlayers().AccountPlayers)
            if (player && !player->gaUID.empty()) World::GetSocialUserEntity(*world_, player->gaUID);
    }
    ZR::GameLog::AdjustLog::Log("t8mxra");
    ZR::GameLog::AdjustLog::Log("w3pysn");
    ZR::GameLog::GameLog::Log(ZR::GameLog::LogData::common_adid());
}

// ---------------------------------------------------------------------------------------

void GameTimeSystem::Execute() {
    // No game time exists before the server state is OK, and without it GameOperaHashForNow finds
    // no document. The value is the estimate plus the user's offset: an estimate of 1000 and a
    // slip of 30 give 1030.
    if (!c_.hasStartServerState() || c_.startServerState().Value != ServerState::OK) return;
    if (!c_.hasStartEstimatedServerTime()) return;
    const double slip = c_.hasStartUserTimeSlip() ? c_.startUserTimeSlip().Value : 0.0;
    c_.ReplaceStartGameTime(c_.startEstimatedServerTime().Value + slip);
}

void NetworkStatusSystem::Execute() {
    bool networking = false;
    bool busy = false;
    if (c_.hasStartNetworkStatus() && c_.hasStartBackendService() && server_) {
        const double t = server_->TimeSinceRequest();
        const bool waiting = server_->HasRetryInDelay();
        // A retry waiting for its delay counts as network use although no request may be open, and
        // as busy at once. An open request becomes busy only after NetworkStatusNetBusyTime.
        networking = waiting || t > 0;
        busy = waiting || t > NetworkStatusNetBusyTime;
    }
    // Replaced only on a change, as this runs on each frame. A missing component is added here
    // with both values false, and the real values follow on the next frame.
    if (!c_.hasStartNetworkStatus() || networking != c_.startNetworkStatus().Networking ||
        busy != c_.startNetworkStatus().NetworkBusy) {
        c_.ReplaceStartNetworkStatus(networking, busy);
    }
}

// ---------------------------------------------------------------------------------------

StartSystems::StartSystems(const StartWorld& w) : Feature("StartSystems") {
    // Created first because JoinSystem keeps a reference to it for the account access call.
    init_ = &Add<StartInitSystem>(w);
    Add<JoinSystem>(w, *init_);
    Add<LoginSystem>(w);
    Add<GameTimeSystem>(w.context);
    Add<NetworkStatusSystem>(w.context, w.env.server);
    // Stands after GameTimeSystem, whose game time decides which live-operations document is in
    // force.
    Add<OperaUpdateSystem>(w.context, w.facade, w.gameDataRows);
    Add<StartEventSystems>(w.context);
}

}  // namespace Start
