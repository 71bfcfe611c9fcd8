/*
 * Sends commands over HTTP, reads the level-1 code of each reply and decides whether the call is
 * finished, tried again or parked. An unfinished call is on the wire, counting down in l1Retries_,
 * or waiting in l1PendRetries_ for the user to answer an alert. HandleReply moves it from the wire
 * into one of the lists, Update sends it again when its delay has run out, and
 * ContinuePendingRetries returns parked calls to the countdown. The caller's callback runs only
 * for "OK" and for the one code that reports a failed API call.
 */
#include "game/backend/AppServer.h"

#include "game/backend/HttpNetwork.h"
#include "game/base/Log.h"

#include <fmt/format.h>

#include <utility>

namespace Q407::Backend {

using ZR::Log;

AppServer::AppServer(ServerEnv env) : env_(env) {}

std::string CallName::ToString() const {
    std::string text = cmd.empty() ? std::string("an unnamed command") : cmd;
    if (seqNo > 0) text += " (seqNo " + std::to_string(seqNo) + ")";
    return text;
}

AppServer::~AppServer() {
    // Requests still on the wire would call back into a destroyed client.
    for (const auto& [id, name] : onWire_) env_.web.Cancel(id);
}

// Waiting calls are forgotten without a callback. Requests already on the wire are not cancelled.
void AppServer::ResetStates() {
    l1Retries_.clear();
    l1PendRetries_.clear();
}

// The flag is set first, and replies that still arrive are then ignored by HandleReply.
// ResetStates is virtual, so a derived client clears its own state too.
void AppServer::StopServer() {
    serverStopped_ = true;
    ResetStates();
}

// Measured from the latest send: with two requests out, the older one has been waiting longer than
// this says.
double AppServer::TimeSinceRequest() const {
    return sendingCount_ > 0 ? env_.clock.RealtimeSinceStartup() - requestBeginTime_ : 0.0;
}

void AppServer::SendCommand(const std::string& url, const std::string& prmCmd, L1CBFunc l1CBFunc,
                            std::int32_t retryCountLeft, CallName name) {
    if (serverStopped_) {
        Log::Warning("ServerStopped. ignoring " + name.ToString() + " call.");
        return;
    }
    if (!env_.reachability.IsReachable()) {
        // Parked before the alert opens, because an answer given at once resumes only what is
        // already in the list. The call gets a full set of retries and no delay, so it goes out on
        // the next countdown after the answer.
        l1PendRetries_.push_back(L1Call{url, prmCmd, std::move(l1CBFunc), DefaultRetryCount, 0.0f, std::move(name)});
        Log::Debug("L1: Intenet Not Connected");
        TriggerL1Error("NO_CONNECTION", "INTERNET_NOT_CONNECTED", url, 0);
        return;
    }
    ++sendingCount_;
    requestBeginTime_ = env_.clock.RealtimeSinceStartup();
    // The callback needs the request's id, which is known only when SendRequest returns, so both
    // share this slot. This relies on the callback not running inside SendRequest, where the slot
    // would still hold 0.
    auto idSlot = std::make_shared<Engine::WebRequests::Id>(0);
    *idSlot = HttpNetwork::SendRequest(
        env_.web, url, prmCmd,
        [this, idSlot, url, prmCmd, cb = std::move(l1CBFunc), retryCountLeft, name](
            bool success, const std::string& response, const ResponseHeaders&) {
            onWire_.erase(*idSlot);
            HandleReply(success, response, url, prmCmd, cb, retryCountLeft, name);
        },
        RequestTimeoutSeconds, MaxReplyBytes);
    onWire_.emplace(*idSlot, name.ToString());
}

std::vector<std::string> AppServer::CallsOnWire() const {
    std::vector<std::string> names;
    for (const auto& [id, name] : onWire_) names.push_back(name);
    return names;
}

void AppServer::HandleReply(bool success, const std::string& response, const std::string& url,
                            const std::string& prmCmd, const L1CBFunc& l1CBFunc, std::int32_t retryCountLeft,
                            const CallName& name) {
    // Counted down before the stop check, so that ignored replies do not leave IsSendingRequest
    // true.
    --sendingCount_;
    if (serverStopped_) {
        Log::Warning("ServerStopped. ignoring " + name.ToString() + " callback.");
        return;
    }
    if (!success) {
        Log::Debug("HTTP Failure :" + response);
        // The request went out: the server may have applied it and lost only its answer.
        CallName again = name;
        again.resent = true;
        if (retryCountLeft >= 1) {
            // With the default of 5, the attempts run with 5, 4, 3, 2, 1 and 0 retries left; a
            // failure at 0 parks the call and opens the alert.
            l1Retries_.push_back(L1Call{url, prmCmd, l1CBFunc, retryCountLeft - 1, DefaultRetryDelay, std::move(again)});
            Log::Debug(fmt::format("L1: SendRequest: retrying ... {0}", retryCountLeft));
        } else {
            l1PendRetries_.push_back(L1Call{url, prmCmd, l1CBFunc, DefaultRetryCount, 0.0f, std::move(again)});
            Log::Debug("L1: CMDERR_SERVER_NOT_READY: retry count exceeded");
            TriggerL1Error("NO_RESP", "RETRY_COUNT_EXCEEDED", url, 0);
        }
        return;
    }
    auto reply = std::make_shared<const ParsedReply>(response);
    L1CmdResMin res;
    if (!ReadL1(*reply, res)) Log::Warning("L1: reply is not a JSON object (" + reply->Error() + ")");
    if (res.cec == "OK") {
        if (l1CBFunc) {
            // Replies arrive one at a time between frames; a callback never sees another's flag.
            replyAnswersResend_ = name.resent;
            l1CBFunc(true, reply);
            replyAnswersResend_ = false;
        }
    } else if (IsCmdErrFatal(res.cec)) {
        // A fatal code ends the call: it is not queued again and its callback does not run.
        TriggerL1Error("FATAL", "SERVER_BUG", res.cec, 0);
    } else if (res.cec == "CMDERR_UNDER_MAINTN") {
        std::string message;
        double endTime = 0;
        // Takes the notice in the client's language; without a match the message stays empty. The
        // end time is read only when there are notices at all, so a reply with an end date but no
        // texts gives 0. The call is not queued again.
        if (!res.maintn_msg.localMsgs.empty()) {
            const auto lang = GetLanguageCode();
            for (const auto& m : res.maintn_msg.localMsgs) {
                if (lang && m.lc == *lang) {
                    message = m.msg;
                    break;
                }
            }
            if (res.maintn_msg.endDateT > 0) {
                endTime = res.maintn_msg.endDateT;
                Log::Debug(fmt::format("endTime: {0}s", endTime));
            }
        }
        TriggerL1Error("UNDER_MAINTN", "", message, endTime);
    } else if (res.cec == "CMDERR_SERVER_NOT_READY") {
        if (retryCountLeft >= 1) {
            // The server did answer, so the name is passed on without being marked as resent; a
            // mark from an earlier attempt stays.
            l1Retries_.push_back(L1Call{url, prmCmd, l1CBFunc, retryCountLeft - 1, DefaultRetryDelay, name});
            Log::Debug(fmt::format("L1: CMDERR_SERVER_NOT_READY: retrying ... {0}", retryCountLeft));
        } else {
            // Unlike a call parked after a network failure, this one still waits the full delay
            // once the alert is answered.
            l1PendRetries_.push_back(L1Call{url, prmCmd, l1CBFunc, DefaultRetryCount, DefaultRetryDelay, name});
            Log::Debug("L1: CMDERR_SERVER_NOT_READY: retry count exceeded");
            TriggerL1Error("NO_RESP", "RETRY_COUNT_EXCEEDED", url, 0);
        }
    } else {
        // Only "CMDERR_API_CALL" gets here.
        if (l1CBFunc) l1CBFunc(false, nullptr);
    }
}

void AppServer::Update() {
    const float step = env_.clock.DeltaTime();
    // Last to first; a send may append to the list (offline parking resumed at once by an
    // alert answer), which leaves the entries below the cursor where they are.
    for (std::size_t i = l1Retries_.size(); i-- > 0;) {
        if (i >= l1Retries_.size()) continue;  // the list was emptied by a callback
        L1Call& call = l1Retries_[i];
        call.retryDelayLeft -= step;
        if (call.retryDelayLeft <= 0) {
            // Moved out and erased before sending, because SendCommand can append to the list and
            // leave the reference dangling.
            L1Call due = std::move(call);
            l1Retries_.erase(l1Retries_.begin() + static_cast<std::ptrdiff_t>(i));
            SendCommand(due.url, due.prmCmd, std::move(due.cbFunc), due.retryCountLeft, std::move(due.name));
        }
    }
}

// Parked calls go behind those already counting down and keep their own delay and retry count.
void AppServer::ContinuePendingRetries() {
    for (auto& call : l1PendRetries_) l1Retries_.push_back(std::move(call));
    l1PendRetries_.clear();
}

// Opens an alert unless one is already open; later errors are only logged. Two calls parked while
// offline therefore share one alert, and its answer resumes both.
void AppServer::TriggerL1Error(const std::string& errType, const std::string& errCode, const std::string& errMsg,
                               double value1) {
    Log::Warning(errType + " - " + errCode + " - " + errMsg);
    if (openL1ErrorPopup_) return;
    // Set before the alert opens: if the answer comes from within OpenL1ErrorAlert, its clearing
    // of the flag must be the last word.
    openL1ErrorPopup_ = true;
    auto alive = AliveToken();
    UserAction action;
    if (errType == "FATAL") {
        value1 = 0;
        action = [this, alive] {
            if (alive.expired()) return;
            openL1ErrorPopup_ = false;
            if (env_.app) env_.app->Quit();
        };
    } else if (errType == "UNDER_MAINTN") {
        // This answer only informs the listeners; it does not resume parked calls.
        action = [this, alive, errType] {
            if (alive.expired()) return;
            openL1ErrorPopup_ = false;
            OnL1ErrorUserFeedback.Raise(errType);
        };
    } else {  // "NO_RESP", "NO_CONNECTION"
        // Only the maintenance alert carries a value, its end time.
        value1 = 0;
        action = [this, alive] {
            if (alive.expired()) return;
            // Cleared before the calls resume, so that a new failure can open an alert again.
            openL1ErrorPopup_ = false;
            ContinuePendingRetries();
        };
    }
    OpenL1ErrorAlert(errType, errCode, errMsg, std::move(action), value1);
}

}  // namespace Q407::Backend
