#pragma once
// The client's virtual clock: headless, every frame lasts one frame of the application's target
// frame rate on the client's clocks, however long it really took, so a run goes as fast as the
// machine allows while the game and the interface see the times they would in a window.
#include "platform/engine/FrameLoop.h"

namespace App {

// One frame of `frameSeconds`, shortened where the clock's time scale would give it more game
// time than the fixed steps of one frame run (the rest would be dropped): the game clock, the
// battles' steps and the unscaled clock keep the ratio of the time scale.
inline float VirtualFrameSeconds(const Engine::FrameLoop& loop, float timeScale, float frameSeconds) {
    const float most = static_cast<float>(loop.MaxFixedStepsPerFrame) * loop.FixedDeltaTime();
    return timeScale * frameSeconds > most ? most / timeScale : frameSeconds;
}

}  // namespace App
