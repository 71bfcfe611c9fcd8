#pragma once
// Application-wide requests of the engine: quitting, and the device's advertising id.
#include <functional>
#include <optional>
#include <string>

namespace Engine {

struct AppHelper {
    // Quits the application: the program's quit handler ends its run. Without a handler the
    // request is only remembered.
    static void Quit();
    static void SetQuitHandler(std::function<void()> handler);
    static bool QuitRequested();
    // Forgets the handler and a remembered request.
    static void Reset();
};

// The device's advertising id as its platform reports it. The headless engine has no platform
// that knows one: until a platform reports an id, every request is answered at once with no id,
// tracking off and the error "none".
struct AdvertisingIdentifier {
    struct Answer {
        std::optional<std::string> advertisingId;
        bool trackingEnabled = false;
        std::string error;
    };
    using Callback = std::function<void(const Answer&)>;

    // Answers the callback at once; false when there is no callback.
    static bool Request(const Callback& callback);
    // What a platform layer reports (an empty id is no id).
    static void Report(std::string advertisingId, bool trackingEnabled);
    static void Reset();
};

}  // namespace Engine
