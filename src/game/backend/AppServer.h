#pragma once
// The level-1 client of a server: sends a command as an HTTP POST, reads the level-1 part of
// the reply, sends failed calls again after a delay on the game clock, parks them when their
// retries are used up or the device is offline, and opens at most one level-1 alert at a time.
// The game-server client and the game-log client derive from it; each instance has its own
// lists, counters and alert flag. Everything runs on the main thread.
#include "game/backend/AppControl.h"
#include "game/backend/Envelope.h"
#include "platform/engine/Clock.h"
#include "platform/engine/WebRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Q407::Backend {

// The engine services a server client runs on.
struct ServerEnv {
    ::Engine::WebRequests& web;
    const ::Engine::Clock& clock;
    const ::Engine::INetworkReachability& reachability;
    IAppControl* app = nullptr;  // may be empty for clients that never quit the application
};

// An event with one text argument: every registered listener runs, in registration order.
class UserFeedbackEvent {
public:
    using Listener = std::function<void(const std::string& errType)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void Raise(const std::string& errType) const {
        const auto copy = listeners_;  // a listener may add another
        for (const auto& l : copy) l(errType);
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<Listener> listeners_;
};

// What log lines say of a call: its command and, for a sequenced call, its number. The
// envelope itself never reaches a log (it carries the session key, and account calls the
// pass key).
struct CallName {
    std::string cmd;
    std::int32_t seqNo = 0;
    // Whether an earlier attempt went out and failed on the way: the server may have applied
    // the call already, so a refusal of this attempt does not show that it was not applied.
    bool resent = false;
    std::string ToString() const;
};

class AppServer {
public:
    // The reply that passed level 1, parsed once; an empty pointer for a failed call.
    using L1CBFunc = std::function<void(bool ok, const ReplyPtr& reply)>;
    using UserAction = std::function<void()>;

    struct L1Call {
        std::string url;
        std::string prmCmd;
        L1CBFunc cbFunc;
        std::int32_t retryCountLeft = 0;
        float retryDelayLeft = 0;
        CallName name;
    };

    explicit AppServer(ServerEnv env);
    virtual ~AppServer();
    AppServer(const AppServer&) = delete;
    AppServer& operator=(const AppServer&) = delete;

    // Virtual operations, in slot order.
    virtual void ResetStates();
    virtual void OpenL1ErrorAlert(const std::string& errType, const std::string& errCode, const std::string& errMsg,
                                  UserAction onUserAction, double value1) = 0;
    // The client's language code, matched against the maintenance notices; none when the
    // client shows no localised texts.
    virtual std::optional<std::string> GetLanguageCode() = 0;
    // The per-frame step: the retry countdown.
    virtual void Update();

    void SendCommand(const std::string& url, const std::string& prmCmd, L1CBFunc l1CBFunc, std::int32_t retryCountLeft,
                     CallName name = {});
    void TriggerL1Error(const std::string& errType, const std::string& errCode, const std::string& errMsg, double value1);
    void ContinuePendingRetries();
    void StopServer();
    void ResumeServer() { serverStopped_ = false; }

    static bool IsCmdErrFatal(std::string_view cec) { return Q407::Backend::IsCmdErrFatal(cec); }

    bool IsServerStopped() const { return serverStopped_; }
    bool IsSendingRequest() const { return sendingCount_ > 0; }
    // The calls on the wire now, by name ("player/login (seqNo 12)"), in no order.
    std::vector<std::string> CallsOnWire() const;
    double TimeSinceRequest() const;
    bool HasRetryInDelay() const { return !l1Retries_.empty(); }
    bool IsL1ErrorPopupOpen() const { return openL1ErrorPopup_; }

    const std::vector<L1Call>& L1Retries() const { return l1Retries_; }
    const std::vector<L1Call>& L1PendRetries() const { return l1PendRetries_; }

    std::int32_t DefaultRetryCount = 5;
    float DefaultRetryDelay = 5.0f;
    // Whole-request limit of one attempt. A hung request must not hold the sequenced queue
    // forever; a timed-out attempt fails like any network error and is retried with the same
    // bytes. 20 s leaves room for a large reply on a slow link, while six attempts and five
    // delays still end in the network alert within about two and a half minutes. The retry of a
    // sequenced call carries the same sequence number, which the server refuses once it has
    // applied it ("APIERR_SEQ_NO_DUPL"): a timed-out call is never applied twice.
    double RequestTimeoutSeconds = 20.0;
    // The largest reply body taken; a larger one fails like a network error (and is retried).
    std::size_t MaxReplyBytes = std::size_t{32} * 1024 * 1024;

    UserFeedbackEvent OnL1ErrorUserFeedback;

protected:
    // While a reply's callback runs: whether that reply answers a call sent again after an
    // attempt that failed on the way (CallName::resent).
    bool ReplyAnswersResend() const { return replyAnswersResend_; }
    // Clears the level-1 alert flag without any answer; for clients that show no alert.
    void ReleaseL1Alert() { openL1ErrorPopup_ = false; }
    const ServerEnv& Env() const { return env_; }
    // Guards deferred actions (alert answers) against a client that is gone.
    std::weak_ptr<char> AliveToken() const { return alive_; }

private:
    void HandleReply(bool success, const std::string& response, const std::string& url, const std::string& prmCmd,
                     const L1CBFunc& l1CBFunc, std::int32_t retryCountLeft, const CallName& name);

    ServerEnv env_;
    std::vector<L1Call> l1Retries_;
    std::vector<L1Call> l1PendRetries_;
    bool serverStopped_ = false;
    std::int32_t sendingCount_ = 0;
    double requestBeginTime_ = 0;
    bool openL1ErrorPopup_ = false;
    bool replyAnswersResend_ = false;
    std::unordered_map<::Engine::WebRequests::Id, std::string> onWire_;  // id -> the call's name
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace Q407::Backend
