/*
 * Two rates are stored separately, and changing either writes their product to the clock, from
 * which the fixed step is derived on request.
 */
#include "game/meta/TimeService.h"

#include <algorithm>

namespace Meta {

void EngineTimeService::SetTimeRate(float value) {
    timeRate_ = value;
    clock_.SetTimeScale(timeRateForTest_ * value);
}

void EngineTimeService::SetTimeRateForTest(float value) {
    timeRateForTest_ = value;
    clock_.SetTimeScale(timeRate_ * value);
}

// The setters don't call this, so call it again after a rate change. Target 60 at scale 2 gives
// 2/60, about 0.033 s; scale 30 would give 0.5 and is capped at the default maximum of 0.333.
void EngineTimeService::UpdateFixedDeltaTime(FixedStepSettings& settings) const {
    const float frame = settings.targetFrameRate > 0 ? 1.0f / static_cast<float>(settings.targetFrameRate)
                                                     : settings.maximumDeltaTime;
    settings.fixedDeltaTime = std::min(settings.maximumDeltaTime, clock_.TimeScale() * frame);
}

}  // namespace Meta
