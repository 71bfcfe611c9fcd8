/*
 * Plays effects and music on SDL2_mixer channels from chunks that are decoded from clip bytes and
 * kept by name. Effects take a free unreserved channel and are listed in playing_, which Sweep
 * prunes by asking the mixer what still plays. Music runs on the reserved channels, through
 * PlayMusic or through sources that look up their chunk in the manager. Step has to be called
 * regularly, since a looping source started past its beginning gets its whole-clip loop there. A
 * source keeps a reference to its manager and calls it when destroyed, so it must go before the
 * manager does.
 */
#include "platform/window/MixerAudio.h"
#include "platform/engine/ClipSamples.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace ZRWindow {

namespace {

// Clamped first, because Mix_Volume takes a negative volume as a question and leaves the channel
// as it was. A level of 0.5 gives 64 of MIX_MAX_VOLUME's 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The bytes of one frame and the frames per second of the mixer's output (every chunk holds
// samples in it); 0 when the mixer is not open.
std::pair<std::size_t, int> OutputFrame() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return {0, 0};
    // For 16-bit stereo this is 2 * (16 / 8) = 4 bytes a frame.
    return {static_cast<std::size_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8), frequency};
}

// A reserved mixer channel playing one clip at a time. A clip started past its beginning (a time
// set before the play, or while it plays) plays a copy of its decoded samples from that frame;
// a looping source then plays the whole clip again, looping, once that part has ended.
class MixerMusicSource final : public Engine::IAudioSource {
public:
    MixerMusicSource(MixerSoundManager& owner, int channel, std::function<Mix_Chunk*(const Engine::ClipPtr&)> chunkOf)
        : owner_(owner), channel_(channel), chunkOf_(std::move(chunkOf)) {
        // The tick is kept under this object's address and captures it, so it must be removed
        // before the object goes.
        owner_.AddMusicTick(this, [this] { Tick(); });
    }
    ~MixerMusicSource() override {
        // Removed before anything is torn down: a later Step would otherwise call into a destroyed
        // source.
        owner_.RemoveMusicTick(this);
        Stop();
    }
    // What the channel is playing is not touched here; the new clip is looked up the next time a
    // chunk is needed.
    void SetClip(Engine::ClipPtr clip) override { clip_ = std::move(clip); }
    const Engine::ClipPtr& clip() const override { return clip_; }
    void SetTime(float seconds) override {
        offset_ = std::max(0.0f, seconds);
        // A playing clip goes on from the new time.
        if (started_ && owner_.ok() && Mix_Playing(channel_)) {
            // The mixer counts a paused channel as playing, so a paused clip gets here too. Start
            // would make it sound again, hence the pause is noted before and put back after.
            const bool paused = Mix_Paused(channel_) != 0;
            Start(offset_);
            if (paused) Mix_Pause(channel_);
        }
    }
    float time() const override {
        // The unsigned difference stays right when the SDL tick counter wraps around.
        return started_ ? static_cast<float>(SDL_GetTicks() - startedAt_) / 1000.0f : offset_;
    }
    void SetVolume(float volume) override {
        volume_ = volume;
        if (owner_.ok()) Mix_Volume(channel_, MixVolume(volume));
    }
    float volume() const override { return volume_; }
    // Read when a play starts: a clip already on the channel keeps the loop count it was given.
    void SetLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void Play() override {
        if (!owner_.ok() || !clip_) return;
        Start(offset_);
    }
    void Pause() override {
        if (owner_.ok()) Mix_Pause(channel_);
    }
    void UnPause() override {
        if (owner_.ok()) Mix_Resume(channel_);
    }
    void Stop() override {
        // Halted before FreePart below, since the channel may still be reading the samples in
        // part_.
        if (owner_.ok()) Mix_HaltChannel(channel_);
        started_ = false;
        loopAfterPart_ = false;
        offset_ = 0;
        FreePart();
    }
    // Both questions are needed, as a paused channel still answers that it plays.
    bool isPlaying() const override { return owner_.ok() && Mix_Playing(channel_) && !Mix_Paused(channel_); }

private:
    // Plays the clip from `seconds` into it (past its end: a looping clip from its beginning,
    // any other not at all).
    void Start(float seconds) {
        // The chunk is borrowed from the manager, which frees it. Without one the channel is left
        // as it was.
        Mix_Chunk* chunk = chunkOf_(clip_);
        if (!chunk) return;
        // The channel has to stop before FreePart releases the copy it may be reading.
        Mix_HaltChannel(channel_);
        FreePart();
        loopAfterPart_ = false;
        // The mixer keeps a volume per channel, and PlayMusic sets channel 0's as well, so this
        // source's own is set again before each play.
        Mix_Volume(channel_, MixVolume(volume_));
        const auto [frameBytes, frequency] = OutputFrame();
        std::size_t skip = 0;
        // Seconds become whole frames first and bytes after, so the cut falls between frames; a
        // cut inside one would split a sample or swap left and right. With 4-byte frames at 22050
        // Hz, 0.5 s is 11025 frames, or 44100 bytes.
        if (seconds > 0 && frameBytes > 0)
            skip = static_cast<std::size_t>(static_cast<double>(seconds) * frequency) * frameBytes;
        // An empty chunk ends here as well, even from time 0, because 0 >= 0.
        if (skip >= chunk->alen) {
            if (!loop_) {
                started_ = false;
                offset_ = 0;
                return;
            }
            skip = 0;
            seconds = 0;
        }
        Mix_Chunk* play = chunk;
        if (skip > 0) {
            // Mix_QuickLoad_RAW does not copy the samples: the chunk points into part_, which must
            // stay unchanged until FreePart.
            part_.assign(chunk->abuf + skip, chunk->abuf + chunk->alen);
            partChunk_ = Mix_QuickLoad_RAW(part_.data(), static_cast<Uint32>(part_.size()));
            if (partChunk_ == nullptr) return;
            play = partChunk_;
            // Looping the part itself would repeat only the clip's tail, so it plays once and Tick
            // follows it with the whole clip.
            loopAfterPart_ = loop_;
        }
        // A loop count of -1 repeats without end and 0 plays once.
        if (Mix_PlayChannel(channel_, play, loop_ && skip == 0 ? -1 : 0) >= 0) {
            started_ = true;
            // The stamp is moved back by the time skipped: a start at 2.5 s is stamped 2500 ms
            // ago, so time() reads 2.5 at once.
            startedAt_ = SDL_GetTicks() - static_cast<Uint32>(seconds * 1000.0f);
        }
        // The set time is used up by one play; the next Play starts from the beginning unless
        // SetTime is called again.
        offset_ = 0;
    }
    // Once per mixer step: a looping clip started past its beginning loops whole after its part.
    void Tick() {
        // A paused part still counts as playing, so it is not replaced before it has been resumed
        // and has run out.
        if (!loopAfterPart_ || !started_ || !owner_.ok() || Mix_Playing(channel_)) return;
        loopAfterPart_ = false;
        FreePart();
        if (Mix_Chunk* chunk = chunkOf_(clip_); chunk != nullptr && Mix_PlayChannel(channel_, chunk, -1) >= 0)
            startedAt_ = SDL_GetTicks();
    }
    void FreePart() {
        // For a chunk made by Mix_QuickLoad_RAW this frees the chunk record alone; its samples go
        // with part_ below.
        if (partChunk_ != nullptr) Mix_FreeChunk(partChunk_);
        partChunk_ = nullptr;
        part_.clear();
        part_.shrink_to_fit();
    }

    MixerSoundManager& owner_;
    int channel_;
    std::function<Mix_Chunk*(const Engine::ClipPtr&)> chunkOf_;
    Engine::ClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    // Set once the mixer accepts a play and not cleared when a clip runs out by itself, which is
    // why SetTime and Tick ask the mixer too.
    bool started_ = false;
    // The SDL tick at which the clip's beginning would have sounded.
    Uint32 startedAt_ = 0;
    float offset_ = 0;  // where the next play starts, in seconds
    std::vector<Uint8> part_;
    Mix_Chunk* partChunk_ = nullptr;
    bool loopAfterPart_ = false;
};

}  // namespace

MixerSoundManager::MixerSoundManager() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // A buffer of 1024 frames at 22050 Hz is about 46 ms of sound. On failure the audio subsystem
    // is shut again and open_ stays false, so the destructor has nothing to undo.
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(32);
    // Reserves channels 0 and 1, which a play on "any channel" then does not pick; 30 of the 32
    // are left for effects.
    Mix_ReserveChannels(kMusicChannels);
    open_ = true;
    Engine::SetClipDecoder(
        [this](const Engine::AudioClip& clip, std::string* error) { return DecodeClip(clip, error); });
}

MixerSoundManager::~MixerSoundManager() {
    if (!open_) return;
    // The decoder captures this manager, so it is withdrawn before anything it uses is freed.
    Engine::SetClipDecoder(nullptr);
    // All channels stop before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    for (auto& [name, c] : music_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<Engine::ClipSamples> MixerSoundManager::DecodeClip(const Engine::AudioClip& clip,
                                                                 std::string* error) const {
    const auto fail = [&](const std::string& why) -> std::optional<Engine::ClipSamples> {
        if (error != nullptr) *error = why + " (clip \"" + clip.name + "\")";
        return std::nullopt;
    };
    if (!open_) return fail("the mixer is not open");
    if (clip.bytes == nullptr || clip.bytes->empty()) return fail("the clip has no data");
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || channels <= 0)
        return fail("the mixer has no output format");
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes->data(), static_cast<int>(clip.bytes->size()));
    // The 1 makes the mixer close the stream, also when decoding fails. Loading converts the
    // samples to the output format queried above.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) return fail(std::string("the mixer cannot decode the clip: ") + Mix_GetError());
    Engine::ClipSamples out;
    out.frequency = frequency;
    out.channels = channels;
    // The chunk holds samples in the mixer's output format.
    const Uint8* p = chunk->abuf;
    const std::size_t bytes = chunk->alen;
    bool read = true;
    // Each format is scaled to floats around 0: the 16-bit value 16384 becomes 0.5 and -32768
    // becomes -1. Samples are copied out with memcpy because the byte buffer promises no alignment
    // for wider types.
    if (format == AUDIO_S16SYS) {
        out.samples.resize(bytes / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i) {
            Sint16 v = 0;
            std::memcpy(&v, p + i * 2, 2);
            out.samples[i] = static_cast<float>(v) / 32768.0f;
        }
    } else if (format == AUDIO_F32SYS) {
        out.samples.resize(bytes / 4);
        for (std::size_t i = 0; i < out.samples.size(); ++i) std::memcpy(&out.samples[i], p + i * 4, 4);
    } else if (format == AUDIO_U8) {
        // Unsigned 8-bit silence is 128, so 192 becomes 0.5 and 0 becomes -1.
        out.samples.resize(bytes);
        for (std::size_t i = 0; i < bytes; ++i) out.samples[i] = (static_cast<float>(p[i]) - 128.0f) / 128.0f;
    } else {
        // Only noted here, so that the chunk is freed on this path too before the failure is
        // returned.
        read = false;
    }
    Mix_FreeChunk(chunk);
    if (!read) return fail("the mixer's output format is not one of 8-bit, 16-bit or float samples");
    // Whole frames only.
    out.samples.resize(out.samples.size() - out.samples.size() % static_cast<std::size_t>(channels));
    return out;
}

bool MixerSoundManager::GroupHasClip(const std::string& group, const std::string& clipName) const {
    auto g = groups_.find(group);
    return g != groups_.end() && std::find(g->second.clips.begin(), g->second.clips.end(), clipName) != g->second.clips.end();
}

void MixerSoundManager::SaveClipToGroup(const std::string& group, Engine::ClipPtr clip) {
    if (!clip) return;
    // A group not created before appears here with the default cap of -1, which means no limit.
    auto& g = groups_[group];
    if (std::find(g.clips.begin(), g.clips.end(), clip->name) == g.clips.end()) g.clips.push_back(clip->name);
    Clip& c = clips_[clip->name];
    // A name that has its chunk is not decoded again, however many groups share it; one whose
    // decoding failed is tried again at the next save.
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
    // Stopped while the name can still be matched in playing_. Mix_FreeChunk also halts any other
    // channel on the chunk, such as a music one.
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
    // A copy, because DeleteClip removes names from this very list while the loop runs.
    const auto names = g->second.clips;
    for (const auto& n : names) DeleteClip(n);
}

std::string MixerSoundManager::GroupOf(const std::string& clipName) const {
    // Groups are searched in name order: a clip in both "a" and "b" counts as a clip of "a", whose
    // cap then applies.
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
    // Swept before counting, so ended effects do not use up the cap, and before the play, so no
    // old entry is left on a channel that is about to be reused.
    Sweep();
    const std::string group = GroupOf(clipName);
    auto g = groups_.find(group);
    if (g != groups_.end() && g->second.cap >= 0) {
        // Counted per cap key, whatever the group of the sound playing: with a cap of 2, a third
        // play under the same key is refused while one under another key goes ahead. A cap of 0
        // refuses every play.
        const auto same = std::count_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.capKey == capKey; });
        if (same >= g->second.cap) return std::nullopt;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // No unreserved channel is free; nothing already playing is cut off to make room.
    if (channel < 0) return std::nullopt;
    Mix_Volume(channel, MixVolume(volume));
    // Handles count up from 1, so an old handle does not match a later effect on the same channel.
    const Engine::PlayHandle h = next_++;
    playing_.push_back({h, channel, clipName, capKey, group});
    return h;
}

void MixerSoundManager::StopHandle(Engine::PlayHandle handle) {
    // Halting leaves the list alone while it is walked; the Sweep after the loop removes the
    // entries.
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

bool MixerSoundManager::IsHandlePlaying(Engine::PlayHandle handle) const {
    // A channel is taken again only by a later play, which sweeps the ended effects first: an
    // effect still listed plays while its channel does.
    return open_ && std::any_of(playing_.begin(), playing_.end(),
                                [&](const Playing& p) { return p.handle == handle && Mix_Playing(p.channel); });
}

void MixerSoundManager::AddConnection(const std::string& name, std::vector<std::string> clipNames, Engine::PlayMethod) {
    connections_[name] = std::move(clipNames);
}

void MixerSoundManager::PlayConnection(const std::string& name, std::int32_t fromTrack) {
    auto c = connections_.find(name);
    if (c == connections_.end() || c->second.empty()) return;
    // A track outside the list is pulled to its nearest end: of 4 tracks, -3 gives the first and 9
    // the last.
    const auto i = static_cast<std::size_t>(std::clamp<std::int32_t>(fromTrack, 0, static_cast<std::int32_t>(c->second.size()) - 1));
    PlayMusic(c->second[i], true);
}

void MixerSoundManager::PlayMusic(const std::string& clipName, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clipName);
    if (!open_ || !chunk) return;
    // Channel 0 is also the one MusicSource(0) plays on, so the two replace each other's sound.
    Mix_Volume(0, MixVolume(musicVolume_));
    Mix_PlayChannel(0, chunk, loop ? -1 : 0);
}

void MixerSoundManager::Step(float) {
    Sweep();
    // A tick must not add or remove a music source, as the map is being walked.
    for (auto& [source, tick] : musicTicks_) tick();
}

void MixerSoundManager::AddMusicTick(const void* source, std::function<void()> tick) {
    musicTicks_[source] = std::move(tick);
}

void MixerSoundManager::RemoveMusicTick(const void* source) { musicTicks_.erase(source); }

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
    // Compared by pointer: another clip object under the same name is decoded afresh and the old
    // chunk freed. A clip that failed to decode is not tried again while the same object is
    // passed.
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
