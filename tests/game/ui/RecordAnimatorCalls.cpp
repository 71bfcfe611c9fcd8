// Tests of this program read the calls animators and skeletal animations were given (what a
// screen or a view asked of them): both record their calls here, which the client leaves off.
#include "platform/engine/CallRecording.h"

namespace {

[[maybe_unused]] const bool recordingAnimationCalls = (Engine::RecordAnimationCalls(true), true);

}  // namespace
