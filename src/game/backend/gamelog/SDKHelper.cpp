/*
 * Connects the game to analytics, sign-in providers and push messaging through interfaces bound at
 * run time. Events go through Send, which applies the once-per-device rule and hands them to the
 * sink, or to the debug log without one. Sign-ins call the bound provider and answer later through
 * callbacks; Google reports failures to its caller, while Apple and Facebook show them in the
 * bound UI. All of it shares one process-wide State, so Bind has to come before the sign-in and
 * push calls for them to reach an SDK.
 */
#include "game/backend/gamelog/SDKHelper.h"

#include "game/backend/gamelog/GameLogValues.h"
#include "game/base/Log.h"

#include <fmt/format.h>

namespace Controllers {

namespace {

struct State {
    SDKHelper::EventSink sink;
    // These three flags are set by InitFakeLoggedIn and cleared by FakeDisconnect and
    // ResetSignIns; the provider sign-ins below do not change them.
    bool google = false;
    bool apple = false;
    bool facebook = false;
    SDKBindings sdk;
    // Stays false until the dependency check started in Bind answers "Available".
    bool pushAvailable = false;
    bool googleLoggingIn = false;
    std::uint64_t googleAttempt = 0;  // answers of a replaced sign-in are dropped
    std::function<void(const std::string&)> cbSuccess, cbFailed;
};

State& state() {
    static State s;
    return s;
}

void Send(const std::string& onceKey, AnalyticsEvent event, bool oneTime) {
    if (oneTime) {
        if (ZR::GameLog::OncePerDevice::Has(onceKey)) return;
        // Marked before the sink runs, so a sink that logs the same one-time event again stops at
        // the check above instead of recursing.
        ZR::GameLog::OncePerDevice::Mark(onceKey);
    }
    if (state().sink) {
        state().sink(event);
    } else {
        ZR::Log::Debug("SDKHelper: LogEvent " + event.name + (event.type ? " type=" + *event.type : std::string()));
    }
}

// Closes both loading windows before opening the popup, so neither is left waiting after a failed
// sign-in. Does nothing without a bound UI.
void ShowConnectFailed(const std::string& textID) {
    ISignInUi* ui = state().sdk.ui;
    if (!ui) return;
    ui->CloseLoadingWindow("accountManage/connect");
    ui->CloseLoadingWindow("accountManage/load");
    ui->OpenMessagePopup(textID, 1, "UI_MESSAGE_POPUP");
}

void StartGoogle(bool silent, std::function<void(const std::string&)> ok, std::function<void(const std::string&)> failed) {
    ISignInProvider* google = state().sdk.google;
    if (!google) {
        if (failed) failed("Got Unexpected Exception?!? no Google sign-in on this device");
        return;
    }
    // Only an interactive sign-in signs out first; a silent one leaves the provider's current
    // sign-in as it is.
    if (!silent) {
        google->SignOut();
        ZR::Log::Warning("Google Signout!");
        ZR::Log::Debug("Calling SignIn");
    }
    // The state is complete before SignIn is called, so a provider that answers inside that call
    // finds the right callbacks, and its reset of googleLoggingIn is not overwritten afterwards.
    state().googleLoggingIn = true;
    state().cbSuccess = std::move(ok);
    state().cbFailed = std::move(failed);
    const std::uint64_t attempt = ++state().googleAttempt;
    google->SignIn(silent, [attempt](const SignInResult& r) {
        // If attempt 2 starts while 1 is pending, the counter is 2 and the answer of 1 is dropped
        // here. googleLoggingIn then stays true until attempt 2 answers.
        if (attempt != state().googleAttempt) return;
        state().googleLoggingIn = false;
        // Copies are called because a callback may start another sign-in, which overwrites the
        // stored functions while one of them is still running.
        auto ok = state().cbSuccess;
        auto failed = state().cbFailed;
        switch (r.status) {
            case SignInResult::Status::Faulted: {
                const std::string text = r.hasInnerError ? "Got Error: " + r.statusCodeName + " " + r.message
                                                         : "Got Unexpected Exception?!?" + r.message;
                ZR::Log::Debug(text);
                if (failed) failed(text);
                return;
            }
            case SignInResult::Status::Canceled:
                if (failed) failed("Canceled");
                return;
            case SignInResult::Status::Success:
                // The player's display name stays out of the log.
                ZR::Log::Debug("Login success.");
                if (ok) ok(r.idToken);
                return;
        }
    });
}

}  // namespace

void SDKHelper::LogEvent(const std::string& eventID, bool oneTime) {
    Send("LogEvent/" + eventID, AnalyticsEvent{eventID, std::nullopt, {}}, oneTime);
}

void SDKHelper::LogEvent(const std::string& categoryID, const std::string& itemID, bool oneTime) {
    // Category "shop" and item "open" give the once-key "LogEvent/shop_open", while the event
    // keeps them apart as name and type.
    Send("LogEvent/" + categoryID + "_" + itemID, AnalyticsEvent{categoryID, itemID, {}}, oneTime);
}

void SDKHelper::LogPurchaseEvent(const std::string& typeID, const std::string& itemID, double price) {
    AnalyticsEvent e{"Purchase", typeID, {{"item", itemID}, {"price", fmt::format("{}", price)}, {"currency", "USD"}}};
    // With oneTime false the key is not looked at, so repeated purchases are each sent.
    Send("", std::move(e), false);
}

void SDKHelper::Bind(SDKBindings bindings) {
    state().sdk = bindings;
    // Cleared before the check starts, because the answer may arrive inside the call and must not
    // be overwritten.
    state().pushAvailable = false;
    if (IPushMessaging* push = bindings.push) {
        push->CheckAndFixDependencies([](const std::string& status) {
            if (status == "Available") {
                state().pushAvailable = true;
            } else {
                ZR::Log::Warning("Could not resolve all push messaging dependencies: " + status);
            }
        });
    }
}

SDKBindings SDKHelper::Bindings() { return state().sdk; }

void SDKHelper::GoogleLogin(std::function<void(const std::string&)> cbFinished, std::function<void(const std::string&)> cbFailed) {
    StartGoogle(false, std::move(cbFinished), std::move(cbFailed));
}

// Its outcome reaches no caller; only IsGoogleLoggingIn shows that it is running. It counts as an
// attempt, so it replaces a pending GoogleLogin.
void SDKHelper::GoogleSilentLogin() { StartGoogle(true, [](const std::string&) {}, [](const std::string&) {}); }

bool SDKHelper::IsGoogleLoggingIn() { return state().googleLoggingIn; }

// The callback runs on success only; a missing provider or any other status ends in the
// connect-failed popup, with a separate text for a revoked sign-in.
void SDKHelper::AppleLogin(std::function<void(const std::string&)> successCallback) {
    ISignInProvider* apple = state().sdk.apple;
    if (!apple) {
        ShowConnectFailed("AM_MSG_CONNECT_FAILED");
        return;
    }
    apple->SignIn(false, [cb = std::move(successCallback)](const SignInResult& r) {
        if (r.status != SignInResult::Status::Success) {
            ShowConnectFailed(r.revoked ? "AM_MSG_CONNECT_FAILED_2" : "AM_MSG_CONNECT_FAILED");
            return;
        }
        if (cb) cb(r.idToken);
    });
}

// Makes no provider call; cb runs before this returns.
void SDKHelper::AppleLogOut(const std::function<void()>& cb) {
    if (cb) cb();
}

void SDKHelper::FacebookLogin(std::function<void(const std::string&)> successCallback) {
    // The game's time rate is left alone while the SDK's window covers the game: the battle
    // speed and pauses belong to the time service.
    ISignInProvider* fb = state().sdk.facebook;
    if (!fb) {
        ShowConnectFailed("AM_MSG_CONNECT_FAILED_2");
        return;
    }
    // Ends the provider's current session first, so the sign-in does not start on top of it.
    fb->SignOut();
    fb->SignIn(false, [cb = std::move(successCallback)](const SignInResult& r) {
        // Canceled and faulted answers share one popup text; unlike in AppleLogin, r.revoked is
        // not consulted.
        if (r.status != SignInResult::Status::Success) {
            ZR::Log::Debug("User cancelled login");
            ShowConnectFailed("AM_MSG_CONNECT_FAILED_2");
            return;
        }
        if (cb) cb(r.idToken);
    });
}

void SDKHelper::FaceBookLogOut() {
    if (state().sdk.facebook) state().sdk.facebook->SignOut();
}

bool SDKHelper::IsLoggedIn(const std::string& connType) {
    if (connType == "FB") return state().facebook;
    if (connType == "GG") return state().google;
    if (connType == "AP") return state().apple;
    // Any type other than the three above counts as logged in.
    return true;
}

// Clears the flag only; the provider is not signed out, and an unknown type changes nothing.
void SDKHelper::FakeDisconnect(const std::string& connType) {
    if (connType == "FB") state().facebook = false;
    if (connType == "GG") state().google = false;
    if (connType == "AP") state().apple = false;
}

void SDKHelper::FCM_Subscribe(const std::string& topic) {
    // Topics requested before push is available are dropped, not kept for later, so the caller has
    // to ask again.
    if (state().pushAvailable && state().sdk.push) state().sdk.push->Subscribe(topic);
}

void SDKHelper::FCM_Unsubscribe(const std::string& topic) {
    if (state().pushAvailable && state().sdk.push) state().sdk.push->Unsubscribe(topic);
}

void SDKHelper::InitFakeLoggedIn() {
    state().google = true;
    state().apple = true;
    state().facebook = true;
}

bool SDKHelper::IsGoogleSignedIn() { return state().google; }
bool SDKHelper::IsAppleSignedIn() { return state().apple; }
bool SDKHelper::IsFacebookSignedIn() { return state().facebook; }

void SDKHelper::BindEventSink(EventSink sink) { state().sink = std::move(sink); }

// Resets the three flags only; the bindings and a pending Google attempt with its callbacks stay.
void SDKHelper::ResetSignIns() {
    state().google = false;
    state().apple = false;
    state().facebook = false;
}

}  // namespace Controllers
