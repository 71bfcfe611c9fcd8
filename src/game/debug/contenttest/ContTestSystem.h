#pragma once
// The console's system windows: the time slip ("ContTest/System/TimeSlip": the server time,
// the game time, which is the server time plus the player's slip, and the slip, with twelve
// steps that move the slip forward and back, never before the present, every change sent to
// the server whole) and the language ("ContTest/System/Language": one button per language the
// game offers; a press stores the language and restarts the game in it) and the server mode
// ("ContTest/System/Server": the game server's mode; switching it is not offered: Local and
// Internal do nothing and Production answers "TODO"), and the game speed ("ContTest/System/Speed":
// the test multiplier, the battle rate and their product, the engine's time scale, each frame;
// steps add to the launcher's pending speed change, which keeps the multiplier within 0 to 100).
#include <cstdint>
#include <optional>
#include <vector>
#include <memory>
#include <string>

#include "game/debug/contenttest/ContTestFrame.h"

namespace Debug::ContTest {

inline constexpr const char* kNoPastText = "더 이상 과거로 갈 수 없습니다.";

// "yyyy-MM-ddTHH:mm:ss" of a time in seconds, in universal time.
std::string UtcDateTimeText(double seconds);
// "{days} Day HH:mm:ss" of a slip.
std::string SlipText(double seconds);
// The slip after a step: none (refused) going back from a slip of 0, else never below 0.
std::optional<double> SteppedSlip(double slip, double step);

class ContTestSystemTimeSlip final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "System/TimeSlip";
    ContTestSystemTimeSlip() = default;
    ContTestSystemTimeSlip(const ContTestSystemTimeSlip& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestSystemTimeSlip>(*this);
    }

    Engine::ObjectRef ServerTimeFormat, ServerTimeSec, GameTimeFormat, GameTimeSec, SlipDeltaFormat, SlipDeltaSec;

    // The step buttons: their names and steps in seconds.
    struct Step {
        const char* button;
        double seconds;
    };
    static const std::vector<Step>& Steps();

    void Start() override;
    void Update() override { UpdateCurrentTimeTexts(); }
    void UpdateCurrentTimeTexts();
    void AddSlip(double slipDelta);
};

class ContTestSystemServer final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "System/Server";
    ContTestSystemServer() = default;
    ContTestSystemServer(const ContTestSystemServer& o) : ContTestWindowBase(o), ServerMode(o.ServerMode) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestSystemServer>(*this); }

    Engine::ObjectRef ServerMode;

    void Start() override;
    void OnServerModeLocalButtonPressed() {}
    void OnServerModeInternalButtonPressed() {}
    void OnServerModeProductionButtonPressed();
};

class ContTestSystemSpeed final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "System/Speed";
    ContTestSystemSpeed() = default;
    ContTestSystemSpeed(const ContTestSystemSpeed& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestSystemSpeed>(*this); }

    Engine::ObjectRef CurrentTestRate, CurrentBattleRate, CurrentFinalSpeed;

    struct Step {
        const char* button;
        float delta;
    };
    // The step buttons; the reset button ("SpeedResetButton") brings the multiplier back to 1.
    static const std::vector<Step>& Steps();

    void Start() override;
    void Update() override;
    void SetDelta(float delta);
    void OnSpeedButtonReset();

private:
    void Show(const Engine::ObjectRef& ref, float value, float& last);
    float _lastTestRateUpdatedToText = -1, _lastBattleRateUpdatedToText = -1, _lastFinalSpeedUpdatedToText = -1;
};

class ContTestSystemLanguage final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "System/Language";
    static constexpr const char* kButtonTemplate = "ContTest/System/LanguageButton";
    ContTestSystemLanguage() = default;
    ContTestSystemLanguage(const ContTestSystemLanguage& o) : ContTestWindowBase(o), LanguageRows(o.LanguageRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestSystemLanguage>(*this);
    }

    Engine::ObjectRef LanguageRows;

    void Start() override;
    void OnLanguageButtonPressed(const ContTestButtonParams& prms);
};

}  // namespace Debug::ContTest
