/*
 * Lends the SDK glue the sign-in providers, push recorder and failure display that an Impl owns,
 * for as long as that Impl lives. Construction binds their addresses and then marks the providers
 * signed in; destruction clears the binding before the members go. In between, Step drives the
 * three loopback providers, and a failure travels from the glue to whichever hub the callback
 * returns at that moment.
 */
#include "game/ui/assembly/PlatformBindings.h"

#include "game/backend/gamelog/SDKHelper.h"
#include "game/backend/gamelog/SignIn.h"
#include "game/ui/framework/UIBattle.h"

namespace UI::Assembly {

namespace {

// The Apple and Facebook failures the sign-in glue shows itself, on the hub while it is open.
class HubSignInFailures final : public Controllers::ISignInUi {
public:
    std::function<UIBattle*()> hub;
    // Asked again at each call, so a failure that arrives while no hub is open is dropped.
    UIBattle* Hub() const { return hub ? hub() : nullptr; }
    void CloseLoadingWindow(const std::string& openerID) override {
        if (UIBattle* h = Hub()) h->CloseLoadingWindow(openerID);
    }
    void OpenMessagePopup(const std::string& textID, std::int32_t buttonFlag, const std::string& openSound) override {
        if (UIBattle* h = Hub()) h->OpenMsgPopup(textID, buttonFlag, nullptr, openSound);
    }
};

}  // namespace

struct PlatformBindings::Impl {
    Controllers::LoopbackSignInProvider google, apple, facebook;
    Controllers::RecordingPushMessaging push;
    HubSignInFailures failures;

    explicit Impl(Env env) : google("GG", env.signInSubject, env.signInKey), apple("AP", env.signInSubject, env.signInKey),
          facebook("FB", env.signInSubject, env.signInKey) {
        // The initializers above copy only the subject and key, so the callback can still be moved
        // out here.
        failures.hub = std::move(env.hub);
        Controllers::SDKHelper::Bind({&google, &apple, &facebook, &failures, &push});
        // The providers report signed in from the start; only the test disconnect clears them.
        Controllers::SDKHelper::InitFakeLoggedIn();
    }

    ~Impl() {
        // This body runs before the members are destroyed, so the glue drops their addresses while
        // they are still valid.
        Controllers::SDKHelper::Bind({});
        Controllers::SDKHelper::BindEventSink({});
        Controllers::SDKHelper::ResetSignIns();
    }
};

PlatformBindings::PlatformBindings(Env env) : impl_(std::make_unique<Impl>(std::move(env))) {}
PlatformBindings::~PlatformBindings() = default;

void PlatformBindings::Step() {
    impl_->google.Step();
    impl_->apple.Step();
    impl_->facebook.Step();
}

Controllers::LoopbackSignInProvider& PlatformBindings::SignIn(const std::string& connType) {
    if (connType == "AP") return impl_->apple;
    if (connType == "FB") return impl_->facebook;
    return impl_->google;
}

Controllers::RecordingPushMessaging& PlatformBindings::Push() { return impl_->push; }

}  // namespace UI::Assembly
