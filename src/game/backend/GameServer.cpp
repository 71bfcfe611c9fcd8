/*
 * Adds the game's own data to the API server's envelopes, takes live-operations documents and
 * server time from replies, and shows server errors as popups. OnL1Success is the entry for
 * replies: it corrects the saved clock pair, then passes the record to TakeLiveOpsDocuments. The
 * plan and patch hash stored there go back out in later envelopes through MakeParamsForBareAPI.
 * Update advances the estimated server time from the saved pair. The alert methods turn error
 * types into popups and hand over the answer to run when the popup is answered.
 */
#include "game/backend/GameServer.h"

#include <algorithm>
#include <stdexcept>
#include "game/base/json/RecordFields.h"

#include "game/base/encoding/Utils.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"

namespace ZR::Backend {

using Q407::Backend::L1CmdResMin;

ZRGameServerBase::ZRGameServerBase(Q407::Backend::ServerEnv env, Q407::Backend::ClientVersionInfo build)
    : ApiServer(env), build_(std::move(build)) {}

std::optional<Envelope> ZRGameServerBase::MakeParamsForBareAPI(const Json& prmFunc) {
    auto e = ApiServer::MakeParamsForBareAPI(prmFunc);
    if (!e) return e;
    // Until a plan document has been read, the plan id stays as the base class left it.
    if (planDoc_) e->planID = planDoc_->PlanID();
    e->opcHash = operaPatchHash_;
    e->plt = build_.platform;
    e->cliVer = {build_.mj, build_.mn1, build_.mn2, build_.rev};
    return e;
}

std::optional<Envelope> ZRGameServerBase::MakeParamsForSessionAPI(const Json& prmFunc) {
    auto e = ApiServer::MakeParamsForSessionAPI(prmFunc);
    // The game-data hash must be set before any session call. The check comes before the test of
    // `e`, so an empty hash throws even when the base class gave no envelope.
    if (gdHash_.empty()) throw ZRException("_gdHash is not set for SessionAPI yet.");
    if (!e) return e;
    e->gdHash = gdHash_;
    return e;
}

std::optional<Envelope> ZRGameServerBase::MakeParamsForSeqNoAPI(const Json& prmFunc, std::int32_t seqNo) {
    auto e = ApiServer::MakeParamsForSeqNoAPI(prmFunc, seqNo);
    if (e) ZR::JsonLayer::WriteValue(e->prmGame, ZRGameParam{});
    return e;
}

// The pointer is borrowed from the map. TakeLiveOpsDocuments may replace the document under the
// same hash, so look it up again rather than keeping it across replies.
const IOperaDocument* ZRGameServerBase::GetGameOpera(const std::string& hash) const {
    auto it = operas_.find(hash);
    return it == operas_.end() ? nullptr : it->second.get();
}

std::optional<std::string> ZRGameServerBase::GetGameOperaHashFor(double gameTime) const {
    if (!planDoc_) return std::nullopt;
    return planDoc_->GetGameOperaHashFor(gameTime);
}

void ZRGameServerBase::SetDocReaders(PlanDocReader planReader, OperaDocReader operaReader) {
    // An empty reader leaves the present one in place, so either can be exchanged alone.
    if (planReader) planReader_ = std::move(planReader);
    if (operaReader) operaReader_ = std::move(operaReader);
}

// Takes the plan first, then the opera documents, each matched to its hash by position. The
// documents are handled one by one, so a failure costs only that document.
void ZRGameServerBase::TakeLiveOpsDocuments(const L1CmdResMin& res) {
    if (!res.planRes || !res.planRes->planDoc) return;
    const auto& planRes = *res.planRes;
    try {
        planDoc_ = planReader_(*planRes.planDoc);
    } catch (const std::exception& e) {
        // A skipped document is a warning: the error sink opens the client's fatal path.
        Log::Warning(std::string("ZRGameServer - unreadable plan document skipped: ") + e.what());
        // The former plan, operas and patch hash all stay, and later envelopes keep reporting
        // them.
        return;
    }
    if (!planRes.operas || !planRes.operaHashes) return;
    const auto& operas = *planRes.operas;
    const auto& hashes = *planRes.operaHashes;
    // A new patch hash means that documents under known hashes may have changed, so they are
    // decoded again. With "A" kept, "B" counts as a change; "A" or an empty hash does not.
    const bool patchChanged = !planRes.opcHash.empty() && planRes.opcHash != operaPatchHash_;
    if (hashes.size() < operas.size()) {
        Log::Warning("ZRGameServer - " + std::to_string(operas.size() - hashes.size()) +
                     " opera documents without a hash are ignored");
    }
    // Only complete pairs are used: three documents with two hashes give a warning about one and a
    // loop over two.
    const std::size_t count = std::min(operas.size(), hashes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& hash = hashes[i];
        // A document is decoded only when it is going to be stored.
        if (!patchChanged && operas_.count(hash)) continue;
        try {
            // The budget left over the other kept documents (this hash's old one is replaced).
            const auto old = operaSizes_.find(hash);
            // `operaBytes_` is the sum of `operaSizes_`. If the budget were 100 with 90 in use, 30
            // of them by this hash, the others hold 60 and 40 are left for the new text.
            const std::size_t others = operaBytes_ - (old != operaSizes_.end() ? old->second : 0);
            // The sizes are unsigned, so the comparison keeps the subtraction from wrapping to a
            // huge limit when the budget is already used up.
            const std::size_t left = MaxOperaDocumentsTotalBytes > others ? MaxOperaDocumentsTotalBytes - others : 0;
            const std::size_t limit = std::min(MaxOperaDocumentBytes, left);
            std::string text;
            try {
                // The limit bounds the unpacked text, not the packed input, which can be far
                // smaller.
                text = Q407::Helper::Utils::UnBase64AndUnZlibToStr(operas[i], limit);
            } catch (const std::exception&) {
                // When the budget had lowered the limit, the error names the budget; otherwise the
                // decoder's own error goes on. Both end in the outer catch, which skips this
                // document.
                if (limit < MaxOperaDocumentBytes)
                    throw ZRException("the kept documents would pass their budget of " +
                                             std::to_string(MaxOperaDocumentsTotalBytes) + " bytes");
                throw;
            }
            auto doc = operaReader_(text, IsServerModeTest(), hash);
            // A reader may return nothing without throwing; the old document and its size then
            // remain unchanged.
            if (doc) {
                operas_[hash] = std::move(doc);
                // Built from `others`, so a replaced document is not counted twice: 60 kept plus a
                // new text of 25 gives 85. The map of sizes must change together with this sum.
                operaBytes_ = others + text.size();
                operaSizes_[hash] = text.size();
            }
        } catch (const std::exception& e) {
            // A broken document must not stop the reply: the others are still taken.
            Log::Warning("ZRGameServer - unreadable opera document " + hash + " skipped: " + e.what());
        }
    }
    // Reported by later envelopes and compared with the next reply. It is stored even when single
    // documents were skipped; one whose hash is not yet kept is tried again when a later reply
    // lists it.
    operaPatchHash_ = planRes.opcHash;
}

// ----- ZRGameServer -----

ZRGameServer::ZRGameServer(Q407::Backend::ServerEnv env, Q407::Backend::ClientVersionInfo build, GameServerHost host)
    : ZRGameServerBase(env, std::move(build)), host_(std::move(host)) {}

// Without a text table the id itself is shown.
std::string ZRGameServer::Text(const std::string& id) const { return host_.texts ? host_.texts->Get(id) : id; }

void ZRGameServer::MessagePopup(const std::string& titleID, const std::string& messageID, UserAction action) {
    if (!host_.popup) return;
    host_.popup->Open(Text(titleID), Text(messageID), MsgPopupButtonFlag::OK, std::move(action), false);
}

void ZRGameServer::OpenL1ErrorAlert(const std::string& errType, const std::string&, const std::string& errMsg,
                                    UserAction onUserAction, double value1) {
    if (errType == "FATAL") {
        MessagePopup("SVRERR_POPUP_TITLE", "SVRERR_POPUP_MSG_FATAL", std::move(onUserAction));
    } else if (errType == "UNDER_MAINTN") {
        if (!host_.popup) return;
        if (host_.popup->IsPopupOn()) {
            // No second popup over the open one. Answer at once so that the alert flag does
            // not stay set for the rest of the run (no later alert could open, parked calls
            // would never resume); the scene that hears the answer goes on from there.
            if (onUserAction) onUserAction();
            return;
        }
        std::vector<PopupArg> args;
        args.emplace_back(Text("MAINTN_POPUP_TITLE"));
        // Here `errMsg` is used as a text id, with the general maintenance message standing in
        // when it is empty.
        args.emplace_back(Text(errMsg.empty() ? std::string("MAINTN_POPUP_MSG") : errMsg));
        args.emplace_back(std::function<void()>(std::move(onUserAction)));
        args.emplace_back(value1);
        host_.popup->OpenSceneUIPopup("ServerCheckPopup", std::move(args));
    } else if (errType == "NO_RESP" || errType == "NO_CONNECTION") {
        if (!host_.popup) return;
        // Text alone could show a bare id when the table is absent, so plain English wording is
        // used for whichever of the two entries cannot be found.
        const bool hasTitle = host_.texts && host_.texts->Has("NETERR_POPUP_TITLE");
        const bool hasMsg = host_.texts && host_.texts->Has("NETERR_POPUP_MSG_RETRY");
        host_.popup->Open(hasTitle ? Text("NETERR_POPUP_TITLE") : "Error",
                          hasMsg ? Text("NETERR_POPUP_MSG_RETRY") : "Network Error. Please Retry.",
                          MsgPopupButtonFlag::OK, std::move(onUserAction), false);
    }
}

std::optional<std::string> ZRGameServer::GetLanguageCode() {
    if (!host_.languageCode) return std::nullopt;
    return host_.languageCode();
}

void ZRGameServer::OpenL2ErrorAlert(const std::string& errType, const std::optional<std::string>&,
                                    const std::optional<std::string>&, UserAction onUserAction) {
    if (errType == "FATAL") {
        MessagePopup("SVRERR_POPUP_TITLE", "SVRERR_POPUP_MSG_FATAL", std::move(onUserAction));
    } else if (errType == "SES_KEY_CHANGED") {
        MessagePopup("SESKEY_POPUP_TITLE", "SESKEY_POPUP_MSG", std::move(onUserAction));
    } else if (errType == "REBOOT_FORCED") {
        MessagePopup("REBOOT_FORCED_POPUP_TITLE", "REBOOT_FORCED_POPUP_MSG", std::move(onUserAction));
    } else if (errType == "INVALID_FKDATA_REV") {
        MessagePopup("FKDATA_REV_POPUP_TITLE", "FKDATA_REV_POPUP_MSG", std::move(onUserAction));
    } else if (errType == "UPDATED_REQ") {
        if (!host_.popup) return;
        // The popup may hold this answer longer than the server lives, and the action itself may
        // end the server. The token is therefore checked after the action and before `host_` or
        // Env() is touched.
        auto alive = AliveToken();
        std::function<void()> answer = [this, alive, action = std::move(onUserAction)] {
            if (action) action();
            if (alive.expired()) return;
            if (Env().app && !host_.storePageURL.empty()) Env().app->OpenURL(host_.storePageURL);
        };
        std::vector<PopupArg> args;
        args.emplace_back(Text("UPREQ_POPUP_TITLE"));
        args.emplace_back(Text("UPREQ_POPUP_MSG"));
        args.emplace_back(std::move(answer));
        host_.popup->OpenSceneUIPopup("UpdateRequirePopup", std::move(args));
    }
}

void ZRGameServer::Update() {
    ZRGameServerBase::Update();
    if (!host_.serverClock) return;
    if (auto saved = host_.serverClock->GetSavedTimes()) {
        // Computed afresh from the saved pair instead of adding up frame times, so no rounding
        // error builds up. A pair of server time 1000 and real time 50 gives 1012.5 at real time
        // 62.5.
        host_.serverClock->SetEstimatedServerTime(saved->Server + (Env().clock.RealtimeSinceStartup() - saved->Real));
    }
}

void ZRGameServer::OnL1Success(bool, const Q407::Backend::ParsedReply& reply) {
    // The last second of the year 9999: no date the client shows lies past it.
    constexpr double kLatestServerTime = 253402300799.0;
    // A reply's time behind the running estimate by less than this is the time the reply took
    // to arrive: the clock keeps its time. Behind by more, the clock itself was wrong (a reply's
    // bad time moved it ahead): it takes the reply's time.
    constexpr double kBehindSeconds = 3600.0;
    L1CmdResMin res;
    // The result can be ignored: a reply that is no object leaves time 0 and no plan, so neither
    // the clock nor the documents change.
    Q407::Backend::ReadL1(reply, res);
    if (res.time > kLatestServerTime) {
        ZR::Log::Warning("ZRGameServer: the reply's server time " + std::to_string(res.time) +
                         " is past any date; the clock keeps its time");
    } else if (res.time > 0 && host_.serverClock) {
        const double realNow = Env().clock.RealtimeSinceStartup();
        if (auto saved = host_.serverClock->GetSavedTimes()) {
            // What the clock should show now. With an estimate of 10000, a reply time of 10001 is
            // taken, 9998 is put down to travel time and ignored, and 6000, more than 3600 behind,
            // is taken as a correction.
            const double estimate = saved->Server + (realNow - saved->Real);
            if (res.time > estimate || res.time < estimate - kBehindSeconds)
                host_.serverClock->SetSavedTimes({res.time, realNow});
        } else {
            // The first usable time is taken as it is, since there is no estimate to compare it
            // with.
            host_.serverClock->SetSavedTimes({res.time, realNow});
        }
    }
    // Runs whatever happened to the clock, so a reply with an unusable time still delivers its
    // documents.
    TakeLiveOpsDocuments(res);
}

}  // namespace ZR::Backend

// The JSON readers and writers of the records of GameServer.h.
ZR_JSON_DEFINE(ZR::Backend::ZRGameParam)
