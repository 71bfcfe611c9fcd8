#pragma once
// The sound-effect facade every screen, view and battle effect plays through by a short sound
// id ("UI_SELECT") or by a group name, a slash and a clip path ("UI/btn/ok"). It resolves the
// id to a sound record of the sound packages, loads the clip on first use, registers it in an
// effect group of the sound manager and plays it capped with a slight random volume spread.
// It keeps the sound region (battle views play only for the battle on show, never for the idle
// battle), stops and resumes whole groups, plays one insert effect at a time and delayed
// effects. What an id resolves to is read once and kept until the sound data changes (a package
// loaded or let go), so an effect played again and again reads no record and builds no path.
//
// One controller is live at a time (Instance); a new one replaces the older. The static
// operations act on the live controller and do nothing without one.
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/services/sound/SoundAssets.h"
#include "game/services/sound/SoundManager.h"
#include "platform/engine/Task.h"

namespace Engine {
class Clock;
}

namespace Controllers {

class AudioController {
public:
    using Handle = std::optional<Sound::PlayHandle>;

    // The task runner and clock serve the delayed effects (QueueSFX); without them a delayed
    // effect plays at once.
    AudioController(Sound::ISoundManager& manager, const Sound::ISoundAssets& assets, Engine::TaskRunner* tasks = nullptr,
                    const Engine::Clock* clock = nullptr);
    ~AudioController();
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    static AudioController* instance();

    static Handle PlaySFX(const std::string& soundID, bool isLoop = false);
    static Handle PlaySFX(const std::vector<std::string>& clipIDs);
    static Handle PlaySFX(const std::string& region, const std::string& clipID);
    // Two texts are a region and a clip id (never an id and a looping flag).
    static Handle PlaySFX(const std::string& region, const char* clipID) { return PlaySFX(region, std::string(clipID)); }
    static Handle PlaySFX(const std::string& region, const std::vector<std::string>& clipIDs);
    static Handle PlaySound(const std::string& clipPath, Sound::SOUNDDATA_GROUPID groupId, bool isLoop = false);
    static Handle PlaySound(const std::string& clipID, Sound::SOUNDDATA_GROUPID groupIdType, const std::string& subPath,
                            float volume, float pitch, bool isLoop = false);
    static void PlayInsertSFX(const std::string& strClipID);
    static void StopNowPlayingInsertSFX();
    static std::string SwitchSFXToRegion(const std::string& newRegion);
    static std::string GetRegion();
    static void SetRegion(const std::string& region);
    static float GetSFXVolume();
    static void SetSFXVolume(float value);
    static std::optional<Sound::SoundDataSO> GetSoundDataSO(const std::string& subPath);
    static void PlayBgm(const std::string& clipID, float crossDuration = 0, bool loop = true);
    // Switches a playing effect's looping off (it ends with its clip).
    static void EndLoop(Sound::PlayHandle handle);
    // Whether an effect a play returned still plays (false without a live controller).
    static bool IsPlaying(const Handle& handle);

    void QueueSFX(const std::string& soundID, float delay);
    void StopSFXGroup(const std::string& groupID);
    void ResumeSFXGroup(const std::string& groupID);
    void StopAllSFXGroup();
    void ResumeAllSFXGroup();
    void StopSfxClip(const std::string& strClipID);
    void LoadClip(Sound::ClipPtr clip, const std::string& groupID);
    void LoadGroup(const std::string& groupID);
    void LoadClips(const std::vector<Sound::SoundRecord>& records);
    void UnloadGroup(const std::string& groupID);
    void UnloadClip(const std::vector<std::string>& clipIDs);
    void PlayBgm(const std::vector<std::string>& clipIDs);
    void Load() {}

    bool IsGroupStopped(const std::string& groupID) const;
    // The handle of the insert effect now playing, if any.
    Handle NowPlayingInsertSFX() const { return insert_; }

private:
    Handle PlaySoundImpl(const std::string& clipID, Sound::SOUNDDATA_GROUPID groupIdType, const std::string& subPath, float volume,
                         float pitch, bool isLoop);
    Handle PlayRandom(const std::vector<std::string>& clipIDs);
    // What a sound id plays: the clip id the manager may hold it under, its group, the sub-path
    // it loads and plays from, and the record's volume (times the effect volume when it plays)
    // and pitch.
    struct Resolved {
        std::string clipID;
        Sound::SOUNDDATA_GROUPID group = Sound::SOUNDDATA_GROUPID::SFX;
        std::string subPath;
        float volume = 1;
        float pitch = 1;
    };
    // The id's resolution, read again whenever the sound data's revision moved since.
    const Resolved& Resolve(const std::string& soundID);
    std::optional<Sound::SoundDataSO> FindSoundDataSO(const std::string& subPath) const;
    std::string ClipNameOf(const std::string& soundID) const;
    Engine::Task Delayed(std::string soundID, float delay);

    Sound::ISoundManager& manager_;
    const Sound::ISoundAssets& assets_;
    Engine::TaskRunner* tasks_;
    const Engine::Clock* clock_;
    std::map<std::string, bool> sfxGroups_;  // the groups made so far, by id
    std::list<std::string> stoppedSfxGroupIDs_;
    std::string region_;
    Handle insert_;
    std::vector<Engine::TaskRunner::Id> queued_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unordered_map<std::string, Resolved> resolved_;
    std::uint64_t resolvedRevision_ = 0;
};

}  // namespace Controllers
