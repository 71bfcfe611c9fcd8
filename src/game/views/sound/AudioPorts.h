#pragma once
// What the battle field asks of the audio side: the audio controller's regions, groups and
// queued effect sounds, and the background-music player. The client's audio service implements
// them; headless runs give none (nothing plays).
#include <string>
#include <vector>

namespace Views::Sound {

class IAudioController {
public:
    virtual ~IAudioController() = default;
    // Region-tagged effect sounds play only for the current region (never for "IdleBattle").
    virtual void SetSoundRegion(const std::string& region) = 0;
    virtual void ResumeGroup(const std::string& group) = 0;
    virtual void StopGroup(const std::string& group) = 0;
    virtual void QueueSFX(const std::string& soundID, float delay) = 0;
    virtual void PlaySFX(const std::string& region, const std::vector<std::string>& soundIDs) = 0;
};

class IBgmPlayer {
public:
    virtual ~IBgmPlayer() = default;
    virtual void PlayBattleBGM(const std::string& battleName) = 0;
    virtual void SetTurnOnOff(bool on) = 0;
};

}  // namespace Views::Sound
