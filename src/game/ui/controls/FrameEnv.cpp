#include "game/ui/controls/FrameEnv.h"

#include "platform/engine/Clock.h"

namespace UI {

namespace {
FrameEnv& Bound() {
    static FrameEnv env;
    return env;
}
}  // namespace

float FrameEnv::UnscaledDeltaTime() const { return clock ? clock->UnscaledDeltaTime() : 0.0f; }
double FrameEnv::RealtimeSinceStartup() const { return clock ? clock->RealtimeSinceStartup() : 0.0; }

void FrameEnv::Bind(FrameEnv env) { Bound() = std::move(env); }
const FrameEnv& FrameEnv::Current() { return Bound(); }

}  // namespace UI
