#pragma once
// On an effect template: plays the effect's sounds once per activation, for the region of the
// battle the field shows (the audio controller plays them only when that region is the current
// one and is not the idle battle).
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Views::Sound {
class IAudioController;
}

namespace Views::Effect {

class EffectSoundPlayer : public Engine::Behaviour {
public:
    std::vector<std::string> SoundIDs;

    EffectSoundPlayer() = default;
    EffectSoundPlayer(const EffectSoundPlayer& other) : Engine::Behaviour(other), SoundIDs(other.SoundIDs) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EffectSoundPlayer>(*this); }

    // The audio controller of the client (none: nothing plays).
    static void SetAudio(Sound::IAudioController* audio);
    // The name of the battle the field shows (none: nothing plays); the field's root sets it
    // while it lives.
    static void SetShownBattle(const std::string* battleName);

    // When the object is shown again (a pooled effect handed out once more).
    void OnEnable() override { played_ = false; }
    void Update() override;
    bool played() const { return played_; }

private:
    bool played_ = false;
};

}  // namespace Views::Effect
