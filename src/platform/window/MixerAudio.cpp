#include "platform/window/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace ZRWindow {

namespace {

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A reserved mixer channel playing one clip at a time.
class MixerMusicSource final : public Engine::IAudioSource {
public:
    MixerMusicSource(MixerSoundManager& owner, int channel, std::function<Mix_Chunk*(const Engine::ClipPtr&)> chunkOf)
        : owner_(owner), channel_(channel), chunkOf_(std::move(chunkOf)) {}
    ~MixerMusicSource() override { Stop(); }
    void SetClip(Engine::ClipPtr clip) override { clip_ = std::move(clip); }
    const Engine::ClipPtr& clip() const override { return clip_; }
    void SetTime(float seconds) override { startedAt_ = SDL_GetTicks() - static_cast<Uint32>(seconds * 1000.0f); }
    float time() const override { return started_ ? static_cast<float>(SDL_GetTicks() - startedAt_) / 1000.0f : 0.0f; }
    void SetVolume(float volume) override {
        volume_ = volume;
        if (owner_.ok()) Mix_Volume(channel_, MixVolume(volume));
    }
    float volume() const override { return volume_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void Play() override {
        if (!owner_.ok() || !clip_) return;
        Mix_Chunk* chunk = chunkOf_(clip_);
        if (!chunk) return;
        Mix_Volume(channel_, MixVolume(volume_));
        if (Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0) >= 0) {
            started_ = true;
            startedAt_ = SDL_GetTicks();
        }
    }
    void Pause() override {
        if (owner_.ok()) Mix_Pause(channel_);
    }
    void UnPause() override {
        if (owner_.ok()) Mix_Resume(channel_);
    }
    void Stop() override {
        if (owner_.ok()) Mix_HaltChannel(channel_);
        started_ = false;
    }
    bool isPlaying() const override { return owner_.ok() && Mix_Playing(channel_) && !Mix_Paused(channel_); }

private:
    MixerSoundManager& owner_;
    int channel_;
    std::function<Mix_Chunk*(const Engine::ClipPtr&)> chunkOf_;
    Engine::ClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool started_ = false;
    Uint32 startedAt_ = 0;
};

}  // namespace

MixerSoundManager::MixerSoundManager() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(32);
    Mix_ReserveChannels(kMusicChannels);
    open_ = true;
}

MixerSoundManager::~MixerSoundManager() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    for (auto& [name, c] : music_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundManager::GroupHasClip(const std::string& group, const std::string& clipName) const {
    auto g = groups_.find(group);
    return g != groups_.end() && std::find(g->second.clips.begin(), g->second.clips.end(), clipName) != g->second.clips.end();
}

void MixerSoundManager::SaveClipToGroup(const std::string& group, Engine::ClipPtr clip) {
    if (!clip) return;
    auto& g = groups_[group];
    if (std::find(g.clips.begin(), g.clips.end(), clip->name) == g.clips.end()) g.clips.push_back(clip->name);
    Clip& c = clips_[clip->name];
    if (!c.chunk && open_ && clip->bytes && !clip->bytes->empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes->data(), static_cast<int>(clip->bytes->size()));
        c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    c.clip = std::move(clip);
}

Engine::ClipPtr MixerSoundManager::GetClip(const std::string& clipName) const {
    auto c = clips_.find(clipName);
    return c == clips_.end() ? nullptr : c->second.clip;
}

Mix_Chunk* MixerSoundManager::ChunkOf(const std::string& clipName) const {
    auto c = clips_.find(clipName);
    return c == clips_.end() ? nullptr : c->second.chunk;
}

void MixerSoundManager::DeleteClip(const std::string& clipName) {
    StopClip(clipName);
    auto c = clips_.find(clipName);
    if (c != clips_.end()) {
        if (c->second.chunk) Mix_FreeChunk(c->second.chunk);
        clips_.erase(c);
    }
    for (auto& [name, g] : groups_) g.clips.erase(std::remove(g.clips.begin(), g.clips.end(), clipName), g.clips.end());
}

void MixerSoundManager::DeleteGroupClips(const std::string& group) {
    auto g = groups_.find(group);
    if (g == groups_.end()) return;
    const auto names = g->second.clips;
    for (const auto& n : names) DeleteClip(n);
}

std::string MixerSoundManager::GroupOf(const std::string& clipName) const {
    for (const auto& [name, g] : groups_)
        if (std::find(g.clips.begin(), g.clips.end(), clipName) != g.clips.end()) return name;
    return "";
}

void MixerSoundManager::Sweep() {
    if (!open_) return;
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [](const Playing& p) { return !Mix_Playing(p.channel); }),
                   playing_.end());
}

std::optional<Engine::PlayHandle> MixerSoundManager::PlayCappedSFX(const std::string& clipName, const std::string& capKey, float volume,
                                                                  float, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clipName);
    if (!open_ || !chunk) return std::nullopt;
    Sweep();
    const std::string group = GroupOf(clipName);
    auto g = groups_.find(group);
    if (g != groups_.end() && g->second.cap >= 0) {
        const auto same = std::count_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.capKey == capKey; });
        if (same >= g->second.cap) return std::nullopt;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return std::nullopt;
    Mix_Volume(channel, MixVolume(volume));
    const Engine::PlayHandle h = next_++;
    playing_.push_back({h, channel, clipName, capKey, group});
    return h;
}

void MixerSoundManager::StopHandle(Engine::PlayHandle handle) {
    for (const auto& p : playing_)
        if (p.handle == handle) Mix_HaltChannel(p.channel);
    Sweep();
}

void MixerSoundManager::StopGroup(const std::string& group) {
    for (const auto& p : playing_)
        if (p.group == group) Mix_HaltChannel(p.channel);
    Sweep();
}

void MixerSoundManager::StopClip(const std::string& clipName) {
    for (const auto& p : playing_)
        if (p.clip == clipName) Mix_HaltChannel(p.channel);
    Sweep();
}

void MixerSoundManager::SetHandleLoop(Engine::PlayHandle handle, bool loop) {
    if (loop) return;
    // A looping channel cannot drop its loop: it ends after one more length of its clip.
    for (const auto& p : playing_)
        if (p.handle == handle)
            if (auto c = GetClip(p.clip)) Mix_ExpireChannel(p.channel, static_cast<int>(c->length * 1000.0f) + 1);
}

void MixerSoundManager::AddConnection(const std::string& name, std::vector<std::string> clipNames, Engine::PlayMethod) {
    connections_[name] = std::move(clipNames);
}

void MixerSoundManager::PlayConnection(const std::string& name, std::int32_t fromTrack) {
    auto c = connections_.find(name);
    if (c == connections_.end() || c->second.empty()) return;
    const auto i = static_cast<std::size_t>(std::clamp<std::int32_t>(fromTrack, 0, static_cast<std::int32_t>(c->second.size()) - 1));
    PlayMusic(c->second[i], true);
}

void MixerSoundManager::PlayMusic(const std::string& clipName, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clipName);
    if (!open_ || !chunk) return;
    Mix_Volume(0, MixVolume(musicVolume_));
    Mix_PlayChannel(0, chunk, loop ? -1 : 0);
}

void MixerSoundManager::Step(float) { Sweep(); }

std::size_t MixerSoundManager::PlayingCount() const {
    std::size_t n = 0;
    for (const auto& p : playing_) n += open_ && Mix_Playing(p.channel) ? 1 : 0;
    return n;
}

Mix_Chunk* MixerSoundManager::MusicChunkOf(const Engine::ClipPtr& clip) {
    if (Mix_Chunk* held = ChunkOf(clip->name)) return held;
    // A track's clip comes from the music packages, not from an effect group: decoded on its
    // first play and kept, by name, for the manager's life.
    Clip& c = music_[clip->name];
    if (c.clip != clip) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        c.chunk = nullptr;
        c.clip = clip;
        if (open_ && clip->bytes && !clip->bytes->empty()) {
            SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes->data(), static_cast<int>(clip->bytes->size()));
            c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        }
    }
    return c.chunk;
}

std::unique_ptr<Engine::IAudioSource> MixerSoundManager::MusicSource(int index) {
    return std::make_unique<MixerMusicSource>(*this, std::clamp(index, 0, kMusicChannels - 1),
                                              [this](const Engine::ClipPtr& clip) { return MusicChunkOf(clip); });
}

}  // namespace ZRWindow
