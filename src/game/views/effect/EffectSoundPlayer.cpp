#include "game/views/effect/EffectSoundPlayer.h"

#include "game/views/field/BattleRoot.h"
#include "game/views/sound/AudioPorts.h"

namespace Views::Effect {

namespace {
Sound::IAudioController* gAudio = nullptr;
}

void EffectSoundPlayer::SetAudio(Sound::IAudioController* audio) { gAudio = audio; }

void EffectSoundPlayer::Update() {
    if (SoundIDs.empty() || played_) return;
    played_ = true;
    const Field::BattleRoot* root = Field::BattleRoot::Current();
    if (gAudio != nullptr && root != nullptr) gAudio->PlaySFX(root->GetActiveBattleName(), SoundIDs);
}

}  // namespace Views::Effect
