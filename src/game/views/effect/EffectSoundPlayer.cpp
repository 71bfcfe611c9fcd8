/*
 * On the first update after each activation, passes the sound ids to the shared audio controller
 * along with the shown battle's name.
 */
#include "game/views/effect/EffectSoundPlayer.h"

#include "game/views/sound/AudioPorts.h"

namespace Views::Effect {

namespace {
Sound::IAudioController* gAudio = nullptr;
const std::string* gShownBattle = nullptr;
}

void EffectSoundPlayer::SetAudio(Sound::IAudioController* audio) { gAudio = audio; }
void EffectSoundPlayer::SetShownBattle(const std::string* battleName) { gShownBattle = battleName; }

void EffectSoundPlayer::Update() {
    if (SoundIDs.empty() || played_) return;
    // Set even when no controller or battle is there, so missed sounds are not made up later.
    played_ = true;
    if (gAudio != nullptr && gShownBattle != nullptr) gAudio->PlaySFX(*gShownBattle, SoundIDs);
}

}  // namespace Views::Effect
