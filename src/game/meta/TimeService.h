#pragma once
// The battle speed and the frame's delta time. The engine's time scale is always the product
// of the rate the game sets and the rate the test screens set; nothing else writes it.
#include <cstdint>

#include "platform/engine/Clock.h"

namespace Meta {

// The engine's fixed-step settings.
struct FixedStepSettings {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.33333334f;
    int32_t targetFrameRate = 60;  // 0 or less: the platform's default rate
};

class ITimeService {
public:
    virtual ~ITimeService() = default;
    virtual void SetTimeRate(float value) = 0;
    virtual float GetTimeRateForTest() const = 0;
    virtual void SetTimeRateForTest(float value) = 0;
    virtual float GetTimeRate() const = 0;
    virtual float GetDeltaTime() const = 0;
};

class EngineTimeService final : public ITimeService {
public:
    explicit EngineTimeService(Engine::Clock& clock) : clock_(clock) {}

    void SetTimeRate(float value) override;
    float GetTimeRateForTest() const override { return timeRateForTest_; }
    void SetTimeRateForTest(float value) override;
    float GetTimeRate() const override { return timeRate_; }
    float GetDeltaTime() const override { return clock_.DeltaTime(); }

    // Fixed step = min(maximum delta time, time scale / target frame rate).
    void UpdateFixedDeltaTime(FixedStepSettings& settings) const;

private:
    Engine::Clock& clock_;
    float timeRate_ = 1.0f;
    float timeRateForTest_ = 1.0f;
};

// For runs without an engine clock: rates stay 1 and every frame lasts 1/30 s.
class FixedTimeService final : public ITimeService {
public:
    static constexpr float kDeltaTime = 1.0f / 30.0f;

    void SetTimeRate(float) override {}
    float GetTimeRateForTest() const override { return 1.0f; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return 1.0f; }
    float GetDeltaTime() const override { return kDeltaTime; }
};

}  // namespace Meta
