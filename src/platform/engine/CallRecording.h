#pragma once
// Whether the headless animation components (parameter animators, skeletal animations and
// particle effects) record the calls they are given, controller animators the states they
// enter and the recording sound manager the sounds it plays, in order, for tests that read what
// a caller asked. Off unless a program turns it on; the client never does, since each log would
// grow by an entry per call for as long as the client runs. Process-wide.

namespace Engine {

void RecordAnimationCalls(bool on);
bool RecordingAnimationCalls();

}  // namespace Engine
