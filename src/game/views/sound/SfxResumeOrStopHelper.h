#pragma once
// Resumes or stops the battle sound-effect group when the shown battle changes; and a simple
// effect-sound player of one source with a pitch spread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/views/sound/AudioPorts.h"

namespace Views::Sound {

class SfxResumeOrStopHelper {
public:
    static constexpr std::string_view MAIN_BATTLE_NAME = "IdleBattle";
    static constexpr std::string_view STOP_SFX_GROUP_NAME = "SFX";

    explicit SfxResumeOrStopHelper(IAudioController* audio) : audio_(audio) {}

    // Nothing for a name that is not a battle name.
    void SetSfxResumeOrStopByGroup(const std::string& showBattleName, bool playBattleSfx);
    void ResumeSfxGroup(const std::string& battleName);
    void SetSfxReumeOrStopByBatinBattle(bool playSfx) { SetSfxResumeOrStopByGroup(std::string(MAIN_BATTLE_NAME), playSfx); }
    void StopMainBattleSfx();
    void ResumeMainBattleSfx() { ResumeSfxGroup(std::string(MAIN_BATTLE_NAME)); }

private:
    IAudioController* audio_;
};

// One audio source playing clips.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    virtual void Play(const std::string& clip, float pitch, float volumeScale) = 0;
};

class SFXController {
public:
    float LowPitchRange = 0.95f;
    float HighPitchRange = 1.05f;

    // The first controller made becomes the instance; a later one stays unused.
    explicit SFXController(IAudioSource* source);
    ~SFXController();
    static SFXController* Instance();

    void PlaySingle(const std::string& clip);
    // Nothing for an empty list; else a clip picked uniformly at a pitch in the range.
    void RandomizeSfx(const std::vector<std::string>& clips, float volumeScale,
                      const std::function<float(float, float)>& random = nullptr);
    float pitch() const { return pitch_; }

private:
    IAudioSource* source_;
    float pitch_ = 1.0f;
};

// The clip lists of a sound set.
struct SoundEffectSO {
    std::vector<std::string> AttackClips, HitClips, VoiceClips, MoveClips, DeadClips, SpecialClipsA, SpecialClipsB;
};

}  // namespace Views::Sound
