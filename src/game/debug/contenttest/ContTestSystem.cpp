/*
 * Runs the console windows for time slip, server mode, speed and language, which wire their
 * buttons in Start and hand a change to whoever owns the value. The slip goes into the start
 * context and then to the server, a speed step goes to a callback of the launcher, and a language
 * goes into the local config before a reboot. The time and speed windows read their values back
 * from those owners in Update, so AddSlip and SetDelta write no text themselves. Contexts, hub and
 * services may be absent; the methods test for them and then skip the part that needs them.
 */
#include "game/debug/contenttest/ContTestSystem.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "game/backend/GameServer.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/meta/TimeService.h"
#include "platform/engine/Clock.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/meta/LocalConfigService.h"
#include "platform/engine/LayoutGroups.h"
#include "game/base/text/Format.h"
#include "game/debug/TestTools.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

}  // namespace

// Rounds down to a whole second, so -0.5 belongs to the second before the epoch and gives
// 1969-12-31T23:59:59. The tm fields count years from 1900 and months from 0, hence the two
// additions; without them the epoch would not read 1970-01.
std::string UtcDateTimeText(double seconds) {
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm utc{};
    gmtime_r(&whole, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::string SlipText(double seconds) {
    const auto total = static_cast<std::int64_t>(std::floor(seconds));
    // A remainder strips the larger units before the division takes the next one. For 93784
    // seconds: 1 day, then 7384 / 3600 = 2 hours, 184 / 60 = 3 minutes and 4 seconds, shown as "1
    // Day 02:03:04".
    const std::int64_t days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60,
                       secs = total % 60;
    return ZR::Text::Format("{0} Day {1:D2}:{2:D2}:{3:D2}", {days, hours, minutes, secs});
}

// From 100 a step of -900 is cut to 0 and accepted; from 0 the same step is refused with nullopt.
// The exact test against 0 works because the clamp below yields exactly 0.
std::optional<double> SteppedSlip(double slip, double step) {
    if (step < 0 && slip == 0) return std::nullopt;
    return std::max(0.0, slip + step);
}

const std::vector<ContTestSystemTimeSlip::Step>& ContTestSystemTimeSlip::Steps() {
    // Built on the first call and kept, so the returned reference stays valid. A month here is 30
    // days of 86400 seconds and does not follow the calendar; a quarter is a quarter of an hour.
    static const std::vector<Step> steps = {
        {"DeltaMonthAddButton", 2592000}, {"DeltaMonthSubButton", -2592000}, {"DeltaWeekAddButton", 604800},
        {"DeltaWeekSubButton", -604800},  {"DeltaDayAddButton", 86400},      {"DeltaDaySubButton", -86400},
        {"DeltaHourAddButton", 3600},     {"DeltaHourSubButton", -3600},     {"DeltaQuarterAddButton", 900},
        {"DeltaQuarterSubButton", -900},  {"DeltaMinuteAddButton", 60},      {"DeltaMinuteSubButton", -60},
    };
    return steps;
}

void ContTestSystemTimeSlip::Start() {
    ContTestWindowBase::Start();
    for (const Step& s : Steps()) {
        // Copied out of the loop so that the handler keeps the number itself.
        const double seconds = s.seconds;
        WireButton(s.button, [this, seconds] { AddSlip(seconds); });
    }
    // Fills the texts at once, so the window does not show the template's texts until its first
    // Update.
    UpdateCurrentTimeTexts();
}

void ContTestSystemTimeSlip::UpdateCurrentTimeTexts() {
    Contexts* contexts = Tools().contexts;
    if (contexts == nullptr || gameObject() == nullptr) return;
    StartContext& start = contexts->start();
    const double server = start.hasStartEstimatedServerTime() ? start.startEstimatedServerTime().Value : 0;
    // Without a game time of its own the window shows the server time twice, which agrees with a
    // slip of 0.
    const double game = start.hasStartGameTime() ? start.startGameTime().Value : server;
    const double slip = start.hasStartUserTimeSlip() ? start.startUserTimeSlip().Value : 0;
    Engine::SceneObject& self = *gameObject();
    Kit::SetText(ServerTimeFormat.Resolve(self), UtcDateTimeText(server));
    Kit::SetText(ServerTimeSec.Resolve(self), std::to_string(static_cast<std::int64_t>(std::floor(server))));
    Kit::SetText(GameTimeFormat.Resolve(self), UtcDateTimeText(game));
    Kit::SetText(GameTimeSec.Resolve(self), std::to_string(static_cast<std::int64_t>(std::floor(game))));
    Kit::SetText(SlipDeltaFormat.Resolve(self), SlipText(slip));
    Kit::SetText(SlipDeltaSec.Resolve(self), ZR::Text::Format("{0:#.##}", {slip}));
}

// Works out the new slip, stores it locally and then reports it. A refused step ends in a toast,
// with neither the context nor the server touched.
void ContTestSystemTimeSlip::AddSlip(double slipDelta) {
    Contexts* contexts = Tools().contexts;
    if (contexts == nullptr) return;
    StartContext& start = contexts->start();
    const double slip = start.hasStartUserTimeSlip() ? start.startUserTimeSlip().Value : 0;
    const std::optional<double> next = SteppedSlip(slip, slipDelta);
    if (!next) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenToastMessage(kNoPastText);
        return;
    }
    // Stored before the World is looked up, so the slip takes effect locally even where there is
    // no World to send it through.
    start.ReplaceStartUserTimeSlip(*next);
    World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
    if (world == nullptr) return;
    ZR::Param::PlayerTestSetTimeSlip prm;
    // Carries the resulting slip, not the step that led to it: at 3600 a press of -900 sends 2700.
    prm.deltaSec = *next;
    world->SendSeq<ZR::Endpoint::PlayerTestSetTimeSlip>(prm, {});
}

// ---- the server window ----

void ContTestSystemServer::Start() {
    ContTestWindowBase::Start();
    WireButton("ServerModeLocalButton", [this] { OnServerModeLocalButtonPressed(); });
    WireButton("ServerModeInternalButton", [this] { OnServerModeInternalButtonPressed(); });
    WireButton("ServerModeProductionButton", [this] { OnServerModeProductionButtonPressed(); });
    Contexts* contexts = Tools().contexts;
    StartContext* start = contexts != nullptr ? &contexts->start() : nullptr;
    // Read once, when the window starts; this window has no Update of its own, so the text is not
    // refreshed afterwards. Without a server the text is emptied.
    ZR::Backend::ZRGameServerBase* server =
        start != nullptr && start->hasStartBackendService() ? start->startBackendService().GameServer : nullptr;
    if (gameObject() != nullptr)
        Kit::SetText(ServerMode.Resolve(*gameObject()), server != nullptr ? server->ServerMode : std::string());
}

void ContTestSystemServer::OnServerModeProductionButtonPressed() {
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this))
        hub->OpenMsgPopup("TODO", UI::MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
}

// ---- the speed window ----

const std::vector<ContTestSystemSpeed::Step>& ContTestSystemSpeed::Steps() {
    // The digits in a name read with the point after the first one: 001 is 0.01, 01 is 0.1 and 10
    // is 1.0.
    static const std::vector<Step> steps = {{"SpeedMinus001Button", -0.01f}, {"SpeedMinus01Button", -0.1f},
                                            {"SpeedMinus10Button", -1.0f},   {"SpeedPlus001Button", 0.01f},
                                            {"SpeedPlus01Button", 0.1f},     {"SpeedPlus10Button", 1.0f}};
    return steps;
}

void ContTestSystemSpeed::Start() {
    ContTestWindowBase::Start();
    for (const Step& s : Steps()) {
        const float delta = s.delta;
        WireButton(s.button, [this, delta] { SetDelta(delta); });
    }
    WireButton("SpeedResetButton", [this] { OnSpeedButtonReset(); });
    Update();
}

// Writes the text only when the value differs from the one last written, which spares formatting
// in each frame. The last values start at -1, so a first rate of 0 or more gets through. The
// object is tested before `last` changes, so a value that could not be shown is tried again.
void ContTestSystemSpeed::Show(const Engine::ObjectRef& ref, float value, float& last) {
    if (value == last || gameObject() == nullptr) return;
    last = value;
    Kit::SetText(ref.Resolve(*gameObject()), ZR::Text::Format("{0:0.##}", {value}));
}

void ContTestSystemSpeed::Update() {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    Meta::ITimeService* time = hub != nullptr ? hub->env().time : nullptr;
    if (time != nullptr) {
        Show(CurrentTestRate, time->GetTimeRateForTest(), _lastTestRateUpdatedToText);
        Show(CurrentBattleRate, time->GetTimeRate(), _lastBattleRateUpdatedToText);
    }
    if (const Engine::Clock* clock = Tools().clock)
        Show(CurrentFinalSpeed, clock->TimeScale(), _lastFinalSpeedUpdatedToText);
}

void ContTestSystemSpeed::SetDelta(float delta) {
    if (Tools().addTestGameSpeedDelta) Tools().addTestGameSpeedDelta(delta);
}

void ContTestSystemSpeed::OnSpeedButtonReset() {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    Meta::ITimeService* time = hub != nullptr ? hub->env().time : nullptr;
    // The launcher takes changes, not absolute rates, so the way back to 1 is sent as a
    // difference: -1.5 at a rate of 2.5, 0.5 at a rate of 0.5.
    if (time != nullptr) SetDelta(1.0f - time->GetTimeRateForTest());
}

// ---- the language window ----

void ContTestSystemLanguage::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? LanguageRows.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(kButtonTemplate) : std::nullopt;
    if (rows == nullptr || !prefab) return;
    // The button listeners below capture this window, so they test this weak reference first and
    // do nothing once the window's object is gone.
    const auto alive = gameObject()->Weak();
    for (Meta::SystemLanguage language : Meta::LocalConfigService::LANGUAGES_AVAILABLE) {
        const std::string name(ZR::EnumToString(language));
        Engine::SceneObject& made = prefab->CreateInst(*rows, false);
        ContTestButton& button = ContTestButton::AddTo(made);
        // The name travels with the button and is parsed back into the enum on a press, so
        // EnumToString and ParseEnumOr have to agree on it.
        button.Params->Strs["language"] = name;
        button.OnClick.AddListener([this, alive](const ContTestButtonParams& p) {
            if (!alive.expired()) OnLanguageButtonPressed(p);
        });
        if (Engine::SceneObject* label = made.Find("Text"))
            if (auto* text = label->GetComponent<Engine::Text>()) text->text = name;
    }
    // Done once after the loop, when the buttons and their labels are in place.
    Engine::RebuildLayout(*rows);
}

void ContTestSystemLanguage::OnLanguageButtonPressed(const ContTestButtonParams& prms) {
    const auto it = prms.Strs.find("language");
    if (it == prms.Strs.end()) return;
    const auto language = ZR::ParseEnumOr(it->second, Meta::SystemLanguage::Unknown);
    // A name that does not parse falls back to Unknown and stops here, before anything is stored
    // or restarted.
    if (language == Meta::SystemLanguage::Unknown) return;
    Contexts* contexts = Tools().contexts;
    MetaContext* meta = contexts != nullptr ? &contexts->meta() : nullptr;
    Meta::LocalConfigService* config =
        meta != nullptr && meta->hasMetaLocalConfigService() ? meta->LocalConfigService() : nullptr;
    // Has to come before the reboot below, since the restarted game is meant to come up in the
    // stored language.
    if (config != nullptr) config->SetLanguage(language, true);
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->RebootGame();
}

}  // namespace Debug::ContTest
