#pragma once
// The client's glue to the platform's analytics and sign-in SDKs, as far as the start-up uses
// it. There is no analytics SDK in the headless build: an analytics event goes to a bindable
// sink (by default a debug line), where a platform binding would hand it to its SDK.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/backend/gamelog/SignIn.h"

namespace Controllers {

struct AnalyticsEvent {
    std::string name;
    std::optional<std::string> type;  // the custom value "type" of a category event
    std::vector<std::pair<std::string, std::string>> values;  // further custom values, in order
};

// The sign-in providers, the failure display and the push SDK; any may be none.
struct SDKBindings {
    ISignInProvider* google = nullptr;
    ISignInProvider* apple = nullptr;
    ISignInProvider* facebook = nullptr;
    ISignInUi* ui = nullptr;
    IPushMessaging* push = nullptr;
};

class SDKHelper {
public:
    using EventSink = std::function<void(const AnalyticsEvent&)>;

    // An analytics event by name. With oneTime only the first time on the device: the key
    // "LogEvent/" + eventID is stored (integer 1) before the event is sent.
    static void LogEvent(const std::string& eventID, bool oneTime = false);
    // An event named categoryID carrying "type" = itemID; its once-key is
    // "LogEvent/" + categoryID + "_" + itemID.
    static void LogEvent(const std::string& categoryID, const std::string& itemID, bool oneTime = false);

    // An analytics event "Purchase" of a shop pack (no once-key).
    static void LogPurchaseEvent(const std::string& typeID, const std::string& itemID, double price);

    // Binds the SDKs and initialises push messaging (a dependency check; any status but
    // "Available" leaves subscriptions without effect and logs a warning).
    static void Bind(SDKBindings bindings);
    // What is bound (for the interface assembly's walk over what the client binds).
    static SDKBindings Bindings();

    // Interactive Google sign-in: cbFinished(idToken), or cbFailed with "Canceled" for a
    // cancelled sign-in and "Got Error: <status> <message>" (or "Got Unexpected Exception?!?"
    // with the message) for a fault. A new sign-in replaces the stored callbacks.
    static void GoogleLogin(std::function<void(const std::string&)> cbFinished, std::function<void(const std::string&)> cbFailed);
    static void GoogleSilentLogin();
    static bool IsGoogleLoggingIn();
    // Apple and Facebook failures are shown here: the loading windows "accountManage/connect"
    // and "accountManage/load" close and a message popup opens ("AM_MSG_CONNECT_FAILED_2" for a
    // revoked credential or a cancelled Facebook login, "AM_MSG_CONNECT_FAILED" otherwise).
    static void AppleLogin(std::function<void(const std::string&)> successCallback);
    static void AppleLogOut(const std::function<void()>& cb);
    static void FacebookLogin(std::function<void(const std::string&)> successCallback);
    static void FaceBookLogOut();

    // The provider's switch for "FB", "GG" and "AP"; true for any other type.
    static bool IsLoggedIn(const std::string& connType);
    // Test: clears the switch of "FB", "AP" or "GG".
    static void FakeDisconnect(const std::string& connType);

    static void FCM_Subscribe(const std::string& topic);
    static void FCM_Unsubscribe(const std::string& topic);

    // Marks the Google, Apple and Facebook sign-ins as signed in.
    static void InitFakeLoggedIn();
    static bool IsGoogleSignedIn();
    static bool IsAppleSignedIn();
    static bool IsFacebookSignedIn();

    // Binding an empty sink restores the debug line.
    static void BindEventSink(EventSink sink);
    // Signs everything out again (for a new run in the same process, such as a test).
    static void ResetSignIns();
};

}  // namespace Controllers
