#pragma once
// The client's glue to the platform's analytics and sign-in SDKs, as far as the start-up uses
// it. There is no analytics SDK in the headless build: an analytics event goes to a bindable
// sink (by default a debug line), where a platform binding would hand it to its SDK.
#include <functional>
#include <optional>
#include <string>

namespace Controllers {

struct AnalyticsEvent {
    std::string name;
    std::optional<std::string> type;  // the custom value "type" of a category event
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
