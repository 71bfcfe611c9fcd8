/*
 * Answers from whichever services are set, with a null, zero or facade fallback, so callers need
 * no checks of their own for game data, time or sound.
 */
#include "game/ui/icons/IconEnv.h"

#include "game/services/sound/AudioController.h"
#include "platform/engine/Clock.h"

namespace UI::Icons {

const GameData::JsonObject::IGameData* IconEnv::CurrentGameData() const { return gameData ? gameData() : nullptr; }

// Without a clock, a countdown fed by this step stands still.
float IconEnv::UnscaledStep() const { return clock ? clock->UnscaledDeltaTime() : 0.0f; }
float IconEnv::Step() const { return clock ? clock->DeltaTime() : 0.0f; }

void IconEnv::Play(const std::string& sfxID) const {
    if (playSfx) {
        playSfx(sfxID);
        return;
    }
    Controllers::AudioController::PlaySFX(sfxID, false);
}

}  // namespace UI::Icons
