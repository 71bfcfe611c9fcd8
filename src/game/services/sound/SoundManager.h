#pragma once
// The sound manager and music channels of the engine layer, under the sound services' names.
#include "platform/engine/SoundManager.h"

namespace Sound {

using Engine::AudioClip;
using Engine::ClipPtr;
using Engine::IAudioSource;
using Engine::ISoundManager;
using Engine::PlayHandle;
using Engine::PlayMethod;
using Engine::RecordingAudioSource;
using Engine::RecordingSoundManager;

}  // namespace Sound
