#pragma once
// The phone's sign-in and push-messaging SDKs as the client uses them, behind interfaces, with
// loopback stand-ins: a sign-in provider that answers with deterministic tokens, "Canceled"
// or an error, and a push service that records topic subscriptions.
//
// Answers arrive as continuations of the SDKs (possibly off the main thread on a phone): the
// stand-ins deliver them from Step, which the client calls once per frame on the main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Controllers {

struct SignInResult {
    enum class Status { Success, Canceled, Faulted };
    Status status = Status::Success;
    std::string idToken;      // the provider's token (ID token, or the access token's text)
    std::string displayName;  // never logged
    // A fault: the first inner error's status-code name and message (both empty for an
    // unexpected fault without inner error, which gives `message` alone).
    bool hasInnerError = true;
    std::string statusCodeName;
    std::string message;
    bool revoked = false;  // Apple: the credential state is Revoked
};

class ISignInProvider {
public:
    virtual ~ISignInProvider() = default;
    virtual void SignIn(bool silent, std::function<void(const SignInResult&)> done) = 0;
    virtual void SignOut() = 0;
};

// Answers each sign-in from Step with the next scripted result; without a script, a success
// whose token names the provider, the subject, a sign-in session of its own and the time it
// was issued, signed with the key the local game server gave in the configuration (`TokenFor`:
// the server accepts those while they are fresh and their signature holds).
class LoopbackSignInProvider final : public ISignInProvider {
public:
    LoopbackSignInProvider(std::string connType, std::string subject, std::string key = {})
        : connType_(std::move(connType)), subject_(std::move(subject)), key_(std::move(key)) {}
    void SignIn(bool silent, std::function<void(const SignInResult&)> done) override;
    void SignOut() override { ++signOuts; }
    void Step();
    // "loopback-<type>-<subject>.<session>.<issuedAt>", the issue time in seconds since the epoch,
    // and with a key ".<signature>": the HMAC-SHA256 of what precedes it, in lower-case hex.
    static std::string TokenFor(const std::string& connType, const std::string& subject, const std::string& session,
                                std::int64_t issuedAt, const std::string& key = {});

    std::deque<SignInResult> script;
    std::int32_t signIns = 0, signOuts = 0;

private:
    std::string connType_, subject_, key_;
    std::vector<std::function<void()>> pending_;
};

// What the Apple and Facebook failures show: the loading windows closed and a message popup.
class ISignInUi {
public:
    virtual ~ISignInUi() = default;
    virtual void CloseLoadingWindow(const std::string& openerID) = 0;
    // A message popup with the text of textID, the button flag OK (1) and the open sound.
    virtual void OpenMessagePopup(const std::string& textID, std::int32_t buttonFlag, const std::string& openSound) = 0;
};

class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    // Checks the SDK's dependencies; `done` receives the status name ("Available" when usable).
    virtual void CheckAndFixDependencies(std::function<void(const std::string& status)> done) = 0;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void Unsubscribe(const std::string& topic) = 0;
};

class RecordingPushMessaging final : public IPushMessaging {
public:
    void CheckAndFixDependencies(std::function<void(const std::string&)> done) override { done(status); }
    void Subscribe(const std::string& topic) override { topics.insert(topic); }
    void Unsubscribe(const std::string& topic) override { topics.erase(topic); }
    std::string status = "Available";
    std::set<std::string> topics;
};

}  // namespace Controllers
