#pragma once
// The phone's sign-in and push SDKs as the client has them on this machine, bound to the SDK
// glue (Controllers::SDKHelper): loopback sign-in providers for Google, Apple and Facebook that
// answer with tokens the local game server accepts, a push service that records its topic
// subscriptions, and the Apple and Facebook sign-in failures shown on the interface hub.
//
// Its life: made beside the interface assembly (by the client's platform, and by the screen
// tests' rig, so that both reach the same glue), it binds them and marks the providers signed
// in; destroyed, it unbinds them and the analytics sink and signs everything out again. While
// none is made, the assembly's walk names the glue's parts unbound. `Step` runs once per frame
// on the main thread: the loopback providers answer there.
#include <functional>
#include <memory>
#include <string>

namespace UI {
class UIBattle;
}
namespace Controllers {
class LoopbackSignInProvider;
class RecordingPushMessaging;
}  // namespace Controllers

namespace UI::Assembly {

class PlatformBindings {
public:
    struct Env {
        // The loopback providers' account name (the tokens name it).
        std::string signInSubject;
        // The key the loopback providers sign their tokens with (empty: unsigned).
        std::string signInKey;
        // The interface hub while it is open (unset: none, the failures are not shown).
        std::function<UIBattle*()> hub;
    };

    explicit PlatformBindings(Env env);
    ~PlatformBindings();
    PlatformBindings(const PlatformBindings&) = delete;
    PlatformBindings& operator=(const PlatformBindings&) = delete;

    void Step();

    // The stand-ins, for the run's observers and tests ("GG", "AP" or "FB"; another type is
    // Google's).
    Controllers::LoopbackSignInProvider& SignIn(const std::string& connType);
    Controllers::RecordingPushMessaging& Push();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace UI::Assembly
