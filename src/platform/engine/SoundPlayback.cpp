/*
 * Finds out at run time which kind of manager it was given and asks that kind whether the effect
 * still plays.
 */
#include "platform/engine/SoundPlayback.h"

#include <algorithm>

namespace Engine {

bool IsHandlePlaying(const ISoundManager& manager, PlayHandle handle) {
    // Asked first, so a manager's own answer goes before the recording list.
    if (const auto* playback = dynamic_cast<const ISoundPlayback*>(&manager)) return playback->IsHandlePlaying(handle);
    if (const auto* recording = dynamic_cast<const RecordingSoundManager*>(&manager)) {
        const auto& playing = recording->playing();
        return std::any_of(playing.begin(), playing.end(),
                           [&](const RecordingSoundManager::Playing& p) { return p.handle == handle; });
    }
    return false;
}

}  // namespace Engine
