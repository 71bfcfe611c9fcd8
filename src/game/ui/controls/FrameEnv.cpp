/*
 * Forwards both time queries to the clock; without one, countdowns that subtract the step stand
 * still.
 */
#include "game/ui/controls/FrameEnv.h"

#include "platform/engine/Clock.h"

namespace UI {

float FrameEnv::UnscaledDeltaTime() const { return clock ? clock->UnscaledDeltaTime() : 0.0f; }
double FrameEnv::RealtimeSinceStartup() const { return clock ? clock->RealtimeSinceStartup() : 0.0; }

}  // namespace UI
