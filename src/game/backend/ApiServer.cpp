/*
 * Wraps requests in envelopes, sends them through the level-1 client and turns each level-2 result
 * code into a callback or an alert. Bare and session calls go to SendCommand at once, while
 * sequenced calls wait in seqNoCalls_ until Update sends the next one. The queue rests on three
 * counters: the last number queued, sent and received. While sent and received differ, no further
 * sequenced call goes out. SetupForSession has to come before session and sequenced calls, since
 * without a GUID and key no envelope is built for them.
 */
#include "game/backend/ApiServer.h"

#include <nlohmann/json.hpp>

#include "game/base/Log.h"

#include <vector>

namespace Q407::Backend {

using ZR::Log;

std::optional<Envelope> ApiServer::MakeParamsForBareAPI(const Json& prmFunc) {
    Envelope e;
    e.prmFunc = prmFunc;
    return e;
}

// Tests only that both values are present; an empty string passes here, although IsSessionActive
// rejects it.
std::optional<Envelope> ApiServer::MakeParamsForSessionAPI(const Json& prmFunc) {
    if (!PlayerGUID || !SessionKey) return std::nullopt;
    auto e = MakeParamsForBareAPI(prmFunc);
    if (!e) return e;
    e->prmSes.guid = *PlayerGUID;
    e->prmSes.sesKey = *SessionKey;
    return e;
}

std::optional<Envelope> ApiServer::MakeParamsForSeqNoAPI(const Json& prmFunc, std::int32_t seqNo) {
    auto e = MakeParamsForSessionAPI(prmFunc);
    if (e) e->prmSeqNo.seqNo = seqNo;
    return e;
}

// A true result does not mean the request went out: SendCommand drops it when the server is
// stopped and parks it when the device is offline.
bool ApiServer::CallBareJson(const std::string& cmd, const Json& prmFunc, L2CBFunc cbGood, L2CBFail cbFail) {
    const auto name = SplitCommand(cmd);
    Log::Debug("ApiServer - BareAPI: " + name.ctrl + "/" + name.func);
    auto e = MakeParamsForBareAPI(prmFunc);
    if (!e) return true;  // only a subclass can refuse a bare envelope; nothing is sent
    SendCommand(GetURLFor(cmd), WriteEnvelope(*e),
                [this, good = std::move(cbGood), fail = std::move(cbFail)](bool ok, const ReplyPtr& reply) {
                    HandleApiRes(ok, reply, good, fail);
                },
                DefaultRetryCount, CallName{cmd});
    APICalled(cmd);
    return true;
}

// Returns false only when no envelope could be built, and then neither callback runs.
bool ApiServer::CallSessionJson(const std::string& cmd, const Json& prmFunc, L2CBFunc cbGood, L2CBFail cbFail) {
    const auto name = SplitCommand(cmd);
    Log::Debug("ApiServer - SessionAPI: " + name.ctrl + "/" + name.func);
    auto e = MakeParamsForSessionAPI(prmFunc);
    if (!e) return false;
    SendCommand(GetURLFor(cmd), WriteEnvelope(*e),
                [this, good = std::move(cbGood), fail = std::move(cbFail)](bool ok, const ReplyPtr& reply) {
                    HandleApiRes(ok, reply, good, fail);
                },
                DefaultRetryCount, CallName{cmd});
    APICalled(cmd);
    return true;
}

// Returns the call's sequence number, or 0 when there is no session. The envelope is written now,
// so it keeps the session key of this moment even if the call is sent much later.
std::int32_t ApiServer::CallSeqNoJson(const std::string& cmd, const Json& prmFunc, L2CBFunc cbGood, L2CBFail cbFail) {
    auto name = SplitCommand(cmd);
    Log::Debug("ApiServer - SeqNoAPI: " + name.ctrl + "/" + name.func);
    const std::int32_t candidate = lastQueueSeqNo_ + 1;
    auto e = MakeParamsForSeqNoAPI(prmFunc, candidate);
    if (!e) return 0;
    // The number is taken only once the envelope exists, so a refused call leaves no gap. After
    // SetupForSession with nextSeqNo 12 all counters are 11, and the first call gets 12.
    lastQueueSeqNo_ = candidate;
    seqNoCalls_[candidate] = L2Call{std::move(name.ctrl), std::move(name.func), GetURLFor(cmd), WriteEnvelope(*e),
                                    std::move(cbGood), std::move(cbFail)};
    APICalled(cmd);
    return candidate;
}

// Retries are counted down first, then at most one new sequenced call is sent per step. Nothing is
// sent while a reply is outstanding or when the last sent number is also the last queued.
void ApiServer::Update() {
    AppServer::Update();
    if (lastSentSeqNo_ != lastRcvdSeqNo_ || lastSentSeqNo_ >= lastQueueSeqNo_) return;
    const std::int32_t n = lastSentSeqNo_ + 1;
    auto it = seqNoCalls_.find(n);
    if (it == seqNoCalls_.end()) {
        // Cannot happen while the invariants hold; never send a gap.
        Log::Error("ApiServer - sequenced call " + std::to_string(n) + " is missing");
        return;
    }
    lastSentSeqNo_ = n;
    const std::uint64_t epoch = sessionEpoch_;
    // The callbacks are copied into the closure because a session reset may clear the map before
    // the reply comes. The entry itself stays in the map until the call is settled.
    SendCommand(it->second.url, it->second.prmCmd,
                [this, n, epoch, good = it->second.cbGood, fail = it->second.cbFail](bool ok, const ReplyPtr& reply) {
                    HandleSeqNoReply(n, epoch, good, fail, ok, reply);
                },
                DefaultRetryCount, CallName{it->second.ctrl + "/" + it->second.func, n});
}

// Moves the queue on after a reply. Only an accepted call, or a duplicate that every affected
// caller can handle, raises lastRcvdSeqNo_. After any other refusal the received number stays
// behind the sent one, which holds the queue until SetupForSession or ClearSession resets the
// numbers.
void ApiServer::HandleSeqNoReply(std::int32_t n, std::uint64_t epoch, const L2CBFunc& good, const L2CBFail& fail,
                                 bool l1Success, const ReplyPtr& reply) {
    const auto [l2Ok, stop] = HandleApiRes(l1Success, reply, good, fail);
    // The numbers were reset while this call was on the wire (or by its own callback): its
    // reply belongs to an earlier session and must not move the current pipeline.
    if (epoch != sessionEpoch_) return;
    if (l2Ok) {
        seqNoCalls_.erase(n);
        ++lastRcvdSeqNo_;
        return;
    }
    if (stop) return;

    // Duplicate sequence number: cancel the calls queued after n, the last first. The numbers
    // are settled before any callback runs, so a callback that queues a new call gets n + 1.
    std::vector<L2Call> cancelled;
    // With n = 12 and 15 queued last, this takes out 15, 14 and 13, and the next call queued gets
    // 13 again.
    for (std::int32_t k = lastQueueSeqNo_; k > n; --k) {
        if (auto it = seqNoCalls_.find(k); it != seqNoCalls_.end()) {
            cancelled.push_back(std::move(it->second));
            seqNoCalls_.erase(it);
        }
    }
    lastQueueSeqNo_ = n;
    bool unhandled = false;
    for (const auto& c : cancelled) unhandled = unhandled || !c.cbFail;
    // One missing failure callback, here or among the cancelled calls, keeps n unreceived and so
    // holds the queue. Otherwise all three counters now equal n and the next call queued can go
    // out.
    if (!unhandled && fail) {
        seqNoCalls_.erase(n);
        ++lastRcvdSeqNo_;
    }
    for (const auto& c : cancelled) {
        if (c.cbFail) {
            c.cbFail();
        } else {
            TriggerL2Error("FATAL", "L2_SEQ_NO_DUPL_NOT_HANDLED", "UNDEFINED");
        }
    }
    if (unhandled) return;  // call n stays on the wire
    if (fail) {
        fail();
    } else {
        TriggerL2Error("FATAL", "L2_SEQ_NO_DUPL_NOT_HANDLED", "UNDEFINED");
    }
}

// The first value says the call was accepted, the second that the queue must stop. Only a
// duplicate sequence number gives {false, false}, which leaves the recovery to HandleSeqNoReply.
// Bare and session calls ignore the pair.
std::pair<bool, bool> ApiServer::HandleApiRes(bool l1Success, const ReplyPtr& reply, const L2CBFunc& l2CBGood,
                                              const L2CBFail& l2CBFail) {
    if (!l1Success || !reply) {
        if (l2CBFail) {
            l2CBFail();
        } else {
            TriggerL2Error("FATAL", "NO_HANDLER_FOR_L1_ERROR", "UNDEFINED");
        }
        return {false, true};
    }
    L2ApiResMin res;
    ReadL2(*reply, res);
    std::pair<bool, bool> result{false, true};
    const std::string& aec = res.aec;
    if (aec == "OK") {
        // The date is stored before the callback runs, so the callback already sees the new one. A
        // reply with newSeqNo below 1 leaves the old date standing.
        if (res.seqNoRes.newSeqNo >= 1) lastActionDate_ = res.seqNoRes.lastActionDate;
        if (l2CBGood) CallL2CBGood(l2CBGood, reply);
        result = {true, false};
    } else if (IsApiErrFatal(aec)) {
        TriggerL2Error("FATAL", "SERVER_BUG", aec);
    } else if (aec == "APIERR_PLAYER_SESKEY") {
        TriggerL2Error("SES_KEY_CHANGED", std::nullopt, std::nullopt);
    } else if (aec == "APIERR_PLAYER_REBOOT_FORCED") {
        TriggerL2Error("REBOOT_FORCED", std::nullopt, std::nullopt);
    } else if (aec == "APIERR_INVALID_FKDATA_REV" || aec == "APIERR_FKDATA_OUT_OF_RANGE") {
        TriggerL2Error("INVALID_FKDATA_REV", std::nullopt, std::nullopt);
    } else if (aec == "APIERR_SEQ_NO_DUPL") {
        Log::Debug("ApiServer - APIERR_SEQ_NO_DUPL - will be handled");
        // No callback runs here; HandleSeqNoReply calls the failure callback itself after it has
        // settled the numbers, so it runs once.
        result = {false, false};
    } else if (aec == "APIERR_PLAN_FORCE_UP" || aec == "APIERR_META_MN2_LOW" || aec == "APIERR_DEVTEST_CLIMINREV") {
        TriggerL2Error("UPDATED_REQ", std::nullopt, std::nullopt);
    } else if (l2CBFail) {
        // Only codes not matched above reach the caller; the alert codes never run the failure
        // callback.
        l2CBFail();
    } else {
        TriggerL2Error("FATAL", "NO_HANDLER_FOR_L2_ERROR", "UNDEFINED");
    }
    // Refused replies come here too, after their callback or alert, but a level-1 failure has
    // returned earlier.
    OnL1Success(result.first, *reply);
    return result;
}

// Runs the two hooks around the caller's callback; without a callback neither hook runs. The
// resend flag is copied into the result because the level-1 client clears it once this reply has
// been handled.
void ApiServer::CallL2CBGood(const L2CBFunc& l2CBFunc, const ReplyPtr& reply) {
    L3FuncResMin res;
    ReadL3(*reply, res);
    const L3FuncRes result(res.funcRes.fec, reply, ReplyAnswersResend());
    WillCallL2CBGood(result);
    l2CBFunc(result);
    OnL2Success(result);
}

// Maps an error type to what happens when the user answers the alert. An unknown type is only
// logged and opens nothing.
void ApiServer::TriggerL2Error(const std::string& errType, const std::optional<std::string>& errCode,
                               const std::optional<std::string>& errMsg) {
    Log::Warning("TriggerL2Error " + errType + " - " + errCode.value_or("") + " - " + errMsg.value_or(""));
    // The answer may come after this client is gone, so each action checks the token before it
    // touches a member.
    auto alive = AliveToken();
    UserAction action;
    if (errType == "FATAL" || errType == "SES_KEY_CHANGED" || errType == "REBOOT_FORCED" ||
        errType == "INVALID_FKDATA_REV") {
        action = [this, alive, errType] {
            if (!alive.expired()) OnL2ErrorUserFeedback.Raise(errType);
        };
    } else if (errType == "UPDATED_REQ") {
        action = [this, alive, errType] {
            if (alive.expired()) return;
            // Listeners run before StopServer, because stopping also clears the session they may
            // want to read.
            OnL2ErrorUserFeedback.Raise(errType);
            StopServer();
        };
    } else {
        return;
    }
    OpenL2ErrorAlert(errType, errCode, errMsg, std::move(action));
}

void ApiServer::SetupForSession(const std::string& playerGUID, const std::string& sessionKey, std::int32_t nextSeqNo,
                                double lastActionDate) {
    PlayerGUID = playerGUID;
    SessionKey = sessionKey;
    // All three counters start one below the next number, which means nothing is queued or
    // outstanding.
    lastQueueSeqNo_ = lastSentSeqNo_ = lastRcvdSeqNo_ = nextSeqNo - 1;
    lastActionDate_ = lastActionDate;
    seqNoCalls_.clear();
    // Replies to calls sent before this point now carry an old epoch and cannot move the new
    // counters.
    ++sessionEpoch_;
}

// Queued calls are dropped without running their callbacks. The last action date is kept.
void ApiServer::ClearSession() {
    PlayerGUID.reset();
    SessionKey.reset();
    lastQueueSeqNo_ = lastSentSeqNo_ = lastRcvdSeqNo_ = 0;
    seqNoCalls_.clear();
    ++sessionEpoch_;
}

// StopServer reaches this override as well, so stopping the server also ends the session.
void ApiServer::ResetStates() {
    AppServer::ResetStates();
    ClearSession();
}

bool ApiServer::IsSessionActive() const {
    return PlayerGUID && SessionKey && !PlayerGUID->empty() && !SessionKey->empty();
}

bool ApiServer::IsServerModeTest() const {
    // The second test matches a prefix, so "internal2" counts as a test mode, while "local" must
    // match in full.
    return ServerMode == "local" || ServerMode.rfind("internal", 0) == 0;
}

}  // namespace Q407::Backend
