#pragma once
// Application-wide requests of the engine: quitting, the application's display settings (frame
// rate, multi-touch, screen sleep), and the device's advertising id.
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

// What the application asks of the platform's display and input. A presenter that draws frames
// paces them at the target rate; the headless engine only keeps the values.
struct AppSettings {
    // Frames a second a presenter draws at; 0 or less: as fast as it goes.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // True: the screen never dims or sleeps while the application runs.
    static bool NeverSleep();
    static void SetNeverSleep(bool neverSleep);
    // Back to the defaults: 60 frames a second, multi-touch on, the system's screen sleep.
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
