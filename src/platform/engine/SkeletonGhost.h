#pragma once
// The after-image trail of a skeletal body, headless: it keeps whether the trail is on and
// records each switch, so tests see what a caller asked.
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

struct SkeletonGhost : ComponentOf<SkeletonGhost> {
    bool ghostingEnabled = false;
    void SetGhosting(bool on) {
        ghostingEnabled = on;
        switches.push_back(on);
    }
    std::vector<bool> switches;
};

}  // namespace Engine
