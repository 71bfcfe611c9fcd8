#include "game/backend/gamelog/SDKHelper.h"

#include "game/backend/gamelog/GameLogValues.h"
#include "game/base/Log.h"

namespace Controllers {

namespace {

struct State {
    SDKHelper::EventSink sink;
    bool google = false;
    bool apple = false;
    bool facebook = false;
};

State& state() {
    static State s;
    return s;
}

void Send(const std::string& onceKey, AnalyticsEvent event, bool oneTime) {
    if (oneTime) {
        if (ZR::GameLog::OncePerDevice::Has(onceKey)) return;
        ZR::GameLog::OncePerDevice::Mark(onceKey);
    }
    if (state().sink) {
        state().sink(event);
    } else {
        ZR::Log::Debug("SDKHelper: LogEvent " + event.name + (event.type ? " type=" + *event.type : std::string()));
    }
}

}  // namespace

void SDKHelper::LogEvent(const std::string& eventID, bool oneTime) {
    Send("LogEvent/" + eventID, AnalyticsEvent{eventID, std::nullopt}, oneTime);
}

void SDKHelper::LogEvent(const std::string& categoryID, const std::string& itemID, bool oneTime) {
    Send("LogEvent/" + categoryID + "_" + itemID, AnalyticsEvent{categoryID, itemID}, oneTime);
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

void SDKHelper::ResetSignIns() {
    state().google = false;
    state().apple = false;
    state().facebook = false;
}

}  // namespace Controllers
