#pragma once
// The level-2 client of the game server: the player session, the three call kinds (bare,
// session, sequenced), the level-2 reading of every reply, the level-2 alerts and the callers'
// callbacks. Sequenced calls are queued and sent one at a time in strict order, each only
// after the reply of the one before it has been taken.
#include "game/backend/AppServer.h"

#include <map>
#include <utility>

namespace Q407::Backend {

class ApiServer : public AppServer {
public:
    using L2CBFunc = std::function<void(const L3FuncRes& l3FuncRes)>;
    // A failure callback gets no text: the client never has one to give.
    using L2CBFail = std::function<void()>;

    struct L2Call {
        std::string ctrl;
        std::string func;
        std::string url;
        std::string prmCmd;
        L2CBFunc cbGood;
        L2CBFail cbFail;
    };

    explicit ApiServer(ServerEnv env) : AppServer(env) {}

    // Virtual operations after those of AppServer, in slot order.
    virtual std::optional<Envelope> MakeParamsForBareAPI(const Json& prmFunc);
    virtual std::optional<Envelope> MakeParamsForSessionAPI(const Json& prmFunc);
    virtual std::optional<Envelope> MakeParamsForSeqNoAPI(const Json& prmFunc, std::int32_t seqNo);
    virtual void OpenL2ErrorAlert(const std::string& errType, const std::optional<std::string>& errCode,
                                  const std::optional<std::string>& errMsg, UserAction onUserAction) = 0;
    // Runs for every reply that passed level 1, with the reply's one parsed document.
    virtual void OnL1Success(bool l2Ok, const ParsedReply& reply) {}
    virtual void APICalled(const std::string& cmd) {}
    virtual void WillCallL2CBGood(const L3FuncRes& l3FuncRes) {}
    virtual void OnL2Success(const L3FuncRes& l3Res) {}

    void ResetStates() override;
    void Update() override;

    // The three call kinds, over any request record that converts to JSON.
    template <class M>
    bool CallBareAPI(const std::string& cmd, const M& prmFunc, L2CBFunc cbGood = {}, L2CBFail cbFail = {}) {
        return CallBareJson(cmd, Json(prmFunc), std::move(cbGood), std::move(cbFail));
    }
    template <class M>
    bool CallSessionAPI(const std::string& cmd, const M& prmFunc, L2CBFunc cbGood = {}, L2CBFail cbFail = {}) {
        return CallSessionJson(cmd, Json(prmFunc), std::move(cbGood), std::move(cbFail));
    }
    template <class M>
    std::int32_t CallSeqNoAPI(const std::string& cmd, const M& prmFunc, L2CBFunc cbGood = {}, L2CBFail cbFail = {}) {
        return CallSeqNoJson(cmd, Json(prmFunc), std::move(cbGood), std::move(cbFail));
    }
    bool CallBareJson(const std::string& cmd, const Json& prmFunc, L2CBFunc cbGood, L2CBFail cbFail);
    bool CallSessionJson(const std::string& cmd, const Json& prmFunc, L2CBFunc cbGood, L2CBFail cbFail);
    std::int32_t CallSeqNoJson(const std::string& cmd, const Json& prmFunc, L2CBFunc cbGood, L2CBFail cbFail);

    void SetupForSession(const std::string& playerGUID, const std::string& sessionKey, std::int32_t nextSeqNo,
                         double lastActionDate);
    void ClearSession();

    std::string GetURLFor(const std::string& cmd) const { return FormatURL(BaseURL, cmd); }
    static bool IsApiErrFatal(std::string_view aec) { return Q407::Backend::IsApiErrFatal(aec); }
    static bool IsApiErrNotFatal(std::string_view aec) { return Q407::Backend::IsApiErrNotFatal(aec); }

    // Level-2 reading of one reply: (l2Ok, stop).
    std::pair<bool, bool> HandleApiRes(bool l1Success, const ReplyPtr& reply, const L2CBFunc& l2CBGood,
                                       const L2CBFail& l2CBFail);
    void TriggerL2Error(const std::string& errType, const std::optional<std::string>& errCode,
                        const std::optional<std::string>& errMsg);

    bool IsSessionActive() const;
    bool IsServerModeTest() const;
    double LastActionDate() const { return lastActionDate_; }
    bool HasSeqNoInQueue() const { return lastSentSeqNo_ < lastQueueSeqNo_; }
    bool IsSeqNoRcvd(std::int32_t seqNo) const { return lastRcvdSeqNo_ >= seqNo; }
    bool IsPendingSeqNoResp() const { return lastRcvdSeqNo_ < lastSentSeqNo_; }
    std::int32_t LastQueueSeqNo() const { return lastQueueSeqNo_; }
    std::int32_t LastSentSeqNo() const { return lastSentSeqNo_; }
    std::int32_t LastRcvdSeqNo() const { return lastRcvdSeqNo_; }
    std::size_t QueuedCallCount() const { return seqNoCalls_.size(); }

    std::string ServerMode;
    std::string BaseURL;
    std::optional<std::string> PlayerGUID;
    std::optional<std::string> SessionKey;

    UserFeedbackEvent OnL2ErrorUserFeedback;

private:
    void CallL2CBGood(const L2CBFunc& l2CBFunc, const ReplyPtr& reply);
    void HandleSeqNoReply(std::int32_t n, std::uint64_t epoch, const L2CBFunc& good, const L2CBFail& fail, bool l1Success,
                          const ReplyPtr& reply);

    std::int32_t lastQueueSeqNo_ = 0;
    std::int32_t lastSentSeqNo_ = 0;
    std::int32_t lastRcvdSeqNo_ = 0;
    double lastActionDate_ = 0;
    std::map<std::int32_t, L2Call> seqNoCalls_;
    // Changes whenever the sequence numbers are reset, so that the reply of a call sent in an
    // earlier session cannot move the numbers of the current one.
    std::uint64_t sessionEpoch_ = 0;
};

}  // namespace Q407::Backend
