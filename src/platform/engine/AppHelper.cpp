/*
 * Keeps the application's quit request, display settings and advertising answer for the whole
 * process. Each lives in a function-local static built on first use, so the calls also work during
 * static initialisation elsewhere. The Reset functions put one group back to its starting values
 * and leave the others alone.
 */
#include "platform/engine/AppHelper.h"

#include <utility>

namespace Engine {
namespace {

struct QuitState {
    std::function<void()> handler;
    bool requested = false;
};

QuitState& Quitting() {
    static QuitState state;
    return state;
}

std::optional<AdvertisingIdentifier::Answer>& Reported() {
    static std::optional<AdvertisingIdentifier::Answer> answer;
    return answer;
}

struct DisplaySettings {
    int targetFrameRate = 60;
    bool multiTouch = true;
    bool neverSleep = false;
};

DisplaySettings& Display() {
    static DisplaySettings settings;
    return settings;
}

}  // namespace

int AppSettings::TargetFrameRate() { return Display().targetFrameRate; }
void AppSettings::SetTargetFrameRate(int framesPerSecond) { Display().targetFrameRate = framesPerSecond; }
bool AppSettings::MultiTouchEnabled() { return Display().multiTouch; }
void AppSettings::SetMultiTouchEnabled(bool enabled) { Display().multiTouch = enabled; }
bool AppSettings::NeverSleep() { return Display().neverSleep; }
void AppSettings::SetNeverSleep(bool neverSleep) { Display().neverSleep = neverSleep; }
void AppSettings::Reset() { Display() = {}; }

void AppHelper::Quit() {
    auto& q = Quitting();
    // Set before the handler runs, so a handler that asks QuitRequested already sees true.
    q.requested = true;
    if (q.handler) q.handler();
}

// A handler set after Quit is not called for the earlier request; that one shows only through
// QuitRequested.
void AppHelper::SetQuitHandler(std::function<void()> handler) { Quitting().handler = std::move(handler); }
bool AppHelper::QuitRequested() { return Quitting().requested; }
void AppHelper::Reset() { Quitting() = {}; }

bool AdvertisingIdentifier::Request(const Callback& callback) {
    if (!callback) return false;
    callback(Reported().value_or(Answer{std::nullopt, false, "none"}));
    return true;
}

void AdvertisingIdentifier::Report(std::string advertisingId, bool trackingEnabled) {
    // Starting from a fresh answer clears the "none" error and leaves nothing of an earlier
    // report.
    Answer answer;
    if (!advertisingId.empty()) answer.advertisingId = std::move(advertisingId);
    answer.trackingEnabled = trackingEnabled;
    Reported() = std::move(answer);
}

void AdvertisingIdentifier::Reset() { Reported().reset(); }

}  // namespace Engine
