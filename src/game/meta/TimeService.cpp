#include "game/meta/TimeService.h"

#include <algorithm>

namespace Meta {

void EngineTimeService::SetTimeRate(float value) {
    timeRate_ = value;
    clock_.timeScale = timeRateForTest_ * value;
}

void EngineTimeService::SetTimeRateForTest(float value) {
    timeRateForTest_ = value;
    clock_.timeScale = timeRate_ * value;
}

void EngineTimeService::UpdateFixedDeltaTime() {
    const float frame = clock_.targetFrameRate > 0 ? 1.0f / static_cast<float>(clock_.targetFrameRate) : clock_.maximumDeltaTime;
    clock_.fixedDeltaTime = std::min(clock_.maximumDeltaTime, clock_.timeScale * frame);
}

}  // namespace Meta
