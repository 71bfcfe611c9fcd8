#pragma once
// The sound manager of the window build: effects and music through SDL2_mixer. Clips are
// decoded from their bytes (WAV or Ogg Vorbis) when they are saved into a group; effects play
// on mixer channels with the group caps counted per cap key; the music channels the jukebox
// plays on are reserved mixer channels. Pitch is not applied (the mixer has no resampling per
// channel). A music channel starts its clip at the time set before the play (from a copy of its
// decoded samples past that point).
//
// Opening fails softly: without an audio device (or with SDL_AUDIODRIVER=dummy and no output)
// `ok()` tells whether the mixer opened; a manager that did not open plays nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ClipSamples.h"
#include "platform/engine/SoundManager.h"
#include "platform/engine/SoundPlayback.h"

struct Mix_Chunk;

namespace ZRWindow {

class MixerSoundManager final : public Engine::ISoundManager, public Engine::ISoundPlayback {
public:
    static constexpr int kMusicChannels = 2;  // reserved for the jukebox's two sources
    MixerSoundManager();
    ~MixerSoundManager() override;
    MixerSoundManager(const MixerSoundManager&) = delete;
    MixerSoundManager& operator=(const MixerSoundManager&) = delete;
    bool ok() const { return open_; }

    bool HasGroup(const std::string& group) const override { return groups_.count(group) > 0; }
    void CreateGroup(const std::string& group, std::int32_t capAmount) override { groups_[group].cap = capAmount; }
    void SetGroupCap(const std::string& group, std::int32_t capAmount) override { groups_[group].cap = capAmount; }
    bool GroupHasClip(const std::string& group, const std::string& clipName) const override;
    void SaveClipToGroup(const std::string& group, Engine::ClipPtr clip) override;
    Engine::ClipPtr GetClip(const std::string& clipName) const override;
    void DeleteClip(const std::string& clipName) override;
    void DeleteGroupClips(const std::string& group) override;

    std::optional<Engine::PlayHandle> PlayCappedSFX(const std::string& clipName, const std::string& capKey, float volume, float pitch,
                                                    bool loop) override;
    void StopHandle(Engine::PlayHandle handle) override;
    void StopGroup(const std::string& group) override;
    void StopClip(const std::string& clipName) override;
    void SetHandleLoop(Engine::PlayHandle handle, bool loop) override;
    bool IsHandlePlaying(Engine::PlayHandle handle) const override;

    float GetSFXVolume() const override { return sfxVolume_; }
    void SetSFXVolume(float volume) override { sfxVolume_ = volume; }
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    void SetCrossDuration(float) override {}
    void AddConnection(const std::string& name, std::vector<std::string> clipNames, Engine::PlayMethod method) override;
    void PlayConnection(const std::string& name, std::int32_t fromTrack) override;
    void PlayMusic(const std::string& clipName, bool loop) override;
    void Step(float unscaledDelta) override;

    // A music channel (0 or 1) as an audio source for the jukebox.
    std::unique_ptr<Engine::IAudioSource> MusicSource(int index);
    // Effects playing now.
    std::size_t PlayingCount() const;
    // A clip's samples as the mixer decodes them (every encoding it plays), at its output
    // frequency and channel count; the open mixer is the clips' decoder (ClipSamples.h).
    std::optional<Engine::ClipSamples> DecodeClip(const Engine::AudioClip& clip, std::string* error = nullptr) const;
    // What a music source does on each step (its loop after a part started past the beginning),
    // until it is removed.
    void AddMusicTick(const void* source, std::function<void()> tick);
    void RemoveMusicTick(const void* source);

private:
    struct Clip {
        Engine::ClipPtr clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Group {
        std::int32_t cap = -1;
        std::vector<std::string> clips;
    };
    struct Playing {
        Engine::PlayHandle handle;
        int channel;
        std::string clip, capKey, group;
    };
    void Sweep();
    Mix_Chunk* ChunkOf(const std::string& clipName) const;
    Mix_Chunk* MusicChunkOf(const Engine::ClipPtr& clip);
    std::string GroupOf(const std::string& clipName) const;

    bool open_ = false;
    std::map<std::string, Clip> clips_;
    std::map<std::string, Clip> music_;  // the jukebox's clips that no group holds
    std::map<std::string, Group> groups_;
    std::vector<Playing> playing_;
    std::map<std::string, std::vector<std::string>> connections_;
    std::map<const void*, std::function<void()>> musicTicks_;
    Engine::PlayHandle next_ = 1;
    float sfxVolume_ = 1, musicVolume_ = 1;
};

}  // namespace ZRWindow
