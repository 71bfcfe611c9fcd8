#pragma once
// Turns call recording on for a test that reads what the client asked of its particle effects,
// animators or sound manager (the client leaves it off), and off again after it.
#include "platform/engine/CallRecording.h"

struct RecordingCalls {
    RecordingCalls() { Engine::RecordAnimationCalls(true); }
    ~RecordingCalls() { Engine::RecordAnimationCalls(false); }
    RecordingCalls(const RecordingCalls&) = delete;
    RecordingCalls& operator=(const RecordingCalls&) = delete;
};
