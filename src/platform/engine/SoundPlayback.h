#pragma once
// Whether an effect a sound manager played still plays. A manager that can tell implements
// ISoundPlayback beside ISoundManager; the recording manager tells from its list of playing
// effects.
#include "platform/engine/SoundManager.h"

namespace Engine {

class ISoundPlayback {
public:
    virtual ~ISoundPlayback() = default;
    // False once the effect ended or was stopped, and for a handle never played.
    virtual bool IsHandlePlaying(PlayHandle handle) const = 0;
};

// The manager's answer; false for a manager that cannot tell.
bool IsHandlePlaying(const ISoundManager& manager, PlayHandle handle);

}  // namespace Engine
