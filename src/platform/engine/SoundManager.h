#pragma once
// The sound manager as the client uses it: named clips in effect groups with caps, capped
// one-shot and looping effects, the effect and music volumes, music connections, and the music
// channels (audio sources) the jukebox plays on. A window backend plays through SDL2_mixer by
// implementing these; the recording stand-ins keep what they were asked so tests (and the
// headless client) can see it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// An audio clip: its name (the manager's key), length in seconds and the encoded bytes.
struct AudioClip {
    std::string name;
    float length = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};
using ClipPtr = std::shared_ptr<AudioClip>;

// A playing effect.
using PlayHandle = std::uint64_t;

enum class PlayMethod { ContinuousPlayThrough, ShufflePlayThrough, OncePlayThrough };

class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    // Groups: a cap of -1 is the manager's default (no cap). A capped clip plays at most cap
    // times at once per cap key; a further play is refused (none).
    virtual bool HasGroup(const std::string& group) const = 0;
    virtual void CreateGroup(const std::string& group, std::int32_t capAmount) = 0;
    virtual void SetGroupCap(const std::string& group, std::int32_t capAmount) = 0;
    virtual bool GroupHasClip(const std::string& group, const std::string& clipName) const = 0;
    virtual void SaveClipToGroup(const std::string& group, ClipPtr clip) = 0;
    virtual ClipPtr GetClip(const std::string& clipName) const = 0;
    virtual void DeleteClip(const std::string& clipName) = 0;
    virtual void DeleteGroupClips(const std::string& group) = 0;

    virtual std::optional<PlayHandle> PlayCappedSFX(const std::string& clipName, const std::string& capKey, float volume,
                                                    float pitch, bool loop) = 0;
    virtual void StopHandle(PlayHandle handle) = 0;
    virtual void StopGroup(const std::string& group) = 0;
    virtual void StopClip(const std::string& clipName) = 0;
    virtual void SetHandleLoop(PlayHandle handle, bool loop) = 0;

    virtual float GetSFXVolume() const = 0;
    virtual void SetSFXVolume(float volume) = 0;

    // Music: a connection is a named list of clips with a play method.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetCrossDuration(float seconds) = 0;
    virtual void AddConnection(const std::string& name, std::vector<std::string> clipNames, PlayMethod method) = 0;
    virtual void PlayConnection(const std::string& name, std::int32_t fromTrack) = 0;
    virtual void PlayMusic(const std::string& clipName, bool loop) = 0;

    // Advances playback by real seconds (effects end when their clip ends).
    virtual void Step(float unscaledDelta) = 0;
};

// Keeps the groups, clips and playing effects in memory; effects end after their clip's length
// (looping ones when stopped). While call recording is on (CallRecording.h), `log` lists every
// play, stop and music call in order; the client leaves it off, so a long run keeps no line per
// sound it plays.
class RecordingSoundManager : public ISoundManager {
public:
    struct Playing {
        PlayHandle handle;
        std::string clip;
        std::string capKey;
        std::string group;
        float volume, pitch;
        bool loop;
        float left;
    };

    bool HasGroup(const std::string& group) const override { return groups_.count(group) > 0; }
    void CreateGroup(const std::string& group, std::int32_t capAmount) override;
    void SetGroupCap(const std::string& group, std::int32_t capAmount) override;
    bool GroupHasClip(const std::string& group, const std::string& clipName) const override;
    void SaveClipToGroup(const std::string& group, ClipPtr clip) override;
    ClipPtr GetClip(const std::string& clipName) const override;
    void DeleteClip(const std::string& clipName) override;
    void DeleteGroupClips(const std::string& group) override;

    std::optional<PlayHandle> PlayCappedSFX(const std::string& clipName, const std::string& capKey, float volume, float pitch,
                                            bool loop) override;
    void StopHandle(PlayHandle handle) override;
    void StopGroup(const std::string& group) override;
    void StopClip(const std::string& clipName) override;
    void SetHandleLoop(PlayHandle handle, bool loop) override;

    float GetSFXVolume() const override { return sfxVolume_; }
    void SetSFXVolume(float volume) override { sfxVolume_ = volume; }

    void SetMusicVolume(float volume) override;
    void SetCrossDuration(float seconds) override;
    void AddConnection(const std::string& name, std::vector<std::string> clipNames, PlayMethod method) override;
    void PlayConnection(const std::string& name, std::int32_t fromTrack) override;
    void PlayMusic(const std::string& clipName, bool loop) override;

    void Step(float unscaledDelta) override;

    const std::vector<Playing>& playing() const { return playing_; }
    std::int32_t GroupCap(const std::string& group) const;
    std::vector<std::string> log;

private:
    struct Group {
        std::int32_t cap = -1;
        std::vector<std::string> clips;
    };

    std::map<std::string, Group> groups_;
    std::map<std::string, ClipPtr> clips_;
    std::vector<Playing> playing_;
    std::map<std::string, std::pair<std::vector<std::string>, PlayMethod>> connections_;
    PlayHandle next_ = 1;
    float sfxVolume_ = 1;
};

// A music channel: one clip at a time, with a position, a volume, looping, play, pause and stop.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    virtual void SetClip(ClipPtr clip) = 0;
    virtual const ClipPtr& clip() const = 0;
    virtual void SetTime(float seconds) = 0;
    virtual float time() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float volume() const = 0;
    // A looping source starts its clip again at its end, from the beginning, until it is stopped;
    // the switch is read when the source plays.
    virtual void SetLoop(bool loop) = 0;
    virtual bool loop() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;
    // Playing and not paused nor at the clip's end.
    virtual bool isPlaying() const = 0;
};

// A source that plays nothing: its time runs with Step while it plays, and it stops at the
// clip's end (a looping one wraps to the beginning). `log` records "play <clip>@<time>", "pause", "unpause", "stop".
class RecordingAudioSource final : public IAudioSource {
public:
    void SetClip(ClipPtr clip) override { clip_ = std::move(clip); }
    const ClipPtr& clip() const override { return clip_; }
    void SetTime(float seconds) override { time_ = seconds; }
    float time() const override { return time_; }
    void SetVolume(float volume) override { volume_ = volume; }
    float volume() const override { return volume_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void Play() override;
    void Pause() override;
    void UnPause() override;
    void Stop() override;
    bool isPlaying() const override { return playing_ && !paused_; }
    void Step(float seconds);
    std::vector<std::string> log;

private:
    ClipPtr clip_;
    float time_ = 0, volume_ = 1;
    bool playing_ = false, paused_ = false, loop_ = false;
};

}  // namespace Engine
