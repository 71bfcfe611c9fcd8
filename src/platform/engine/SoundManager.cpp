/*
 * Keeps clips, groups and playing effects as plain bookkeeping, without making a sound. A play
 * adds an entry whose remaining time is the clip's length; Step counts it down, and the entry
 * leaves through Retire when it runs out or is stopped. Retired entries go to a per-thread spare
 * list, from which the next play takes one and reuses its string buffers. The audio source at the
 * end is separate: a playing and a paused flag, plus a position that its own Step moves.
 */
#include "platform/engine/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/CallRecording.h"

namespace Engine {

namespace {
// A manager keeps its log only while call recording is on (for the tests that read it).
bool Logging() { return RecordingAnimationCalls(); }

std::string Fixed(float v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}

void AppendFixed(std::string& out, float v, int digits) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    // snprintf returns the length the whole text would need, not what it wrote, so the count is
    // held to the 31 characters that fit; a negative result means an error and appends nothing.
    if (n > 0) out.append(buf, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof buf) - 1)));
}

// Entries of the effects that ended, kept with the room of their texts for the next plays (of
// any manager of this thread), so that a play once warm copies its texts without allocating.
std::vector<RecordingSoundManager::Playing>& SpareEntries() {
    // One list per thread, so taking and returning entries needs no lock.
    thread_local std::vector<RecordingSoundManager::Playing> spare;
    return spare;
}

// Takes the entries `ended` picks out of `playing`, the others keeping their order, into the
// spare entries.
template <class Ended>
void Retire(std::vector<RecordingSoundManager::Playing>& playing, Ended ended) {
    // Both the count of entries kept so far and the slot for the next one. With A, B, C and B
    // ended, C swaps with B to give A, C, B; then B goes to the spares and the list shrinks to 2.
    // Swapping, not overwriting, keeps the ended entry's texts whole for reuse.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < playing.size(); ++i) {
        if (ended(playing[i])) continue;
        if (kept != i) std::swap(playing[kept], playing[i]);
        ++kept;
    }
    if (kept == playing.size()) return;
    auto& spare = SpareEntries();
    for (std::size_t i = kept; i < playing.size(); ++i) spare.push_back(std::move(playing[i]));
    playing.resize(kept);
}
}  // namespace


void RecordingSoundManager::CreateGroup(const std::string& group, std::int32_t capAmount) {
    // An existing group keeps its clips and only its cap changes.
    groups_[group].cap = capAmount;
}

void RecordingSoundManager::SetGroupCap(const std::string& group, std::int32_t capAmount) {
    // An unknown group is created here too, with no clips.
    groups_[group].cap = capAmount;
}

bool RecordingSoundManager::GroupHasClip(const std::string& group, const std::string& clipName) const {
    auto g = groups_.find(group);
    return g != groups_.end() && std::find(g->second.clips.begin(), g->second.clips.end(), clipName) != g->second.clips.end();
}

void RecordingSoundManager::SaveClipToGroup(const std::string& group, ClipPtr clip) {
    auto& g = groups_[group];
    // A name is listed once per group, but saving it again still replaces the clip below, for
    // every group that lists the name. The clip must not be null.
    if (std::find(g.clips.begin(), g.clips.end(), clip->name) == g.clips.end()) g.clips.push_back(clip->name);
    clips_[clip->name] = std::move(clip);
}

ClipPtr RecordingSoundManager::GetClip(const std::string& clipName) const {
    auto c = clips_.find(clipName);
    return c == clips_.end() ? nullptr : c->second;
}

void RecordingSoundManager::DeleteClip(const std::string& clipName) {
    // Effects already playing run on, since their entries hold copies of the name and of the time
    // left, not the clip.
    clips_.erase(clipName);
    for (auto& [name, g] : groups_) g.clips.erase(std::remove(g.clips.begin(), g.clips.end(), clipName), g.clips.end());
}

void RecordingSoundManager::DeleteGroupClips(const std::string& group) {
    auto g = groups_.find(group);
    // An unknown group is not created by the lookup; a known one keeps its cap when its clips go.
    if (g == groups_.end()) return;
    for (const auto& c : g->second.clips) clips_.erase(c);
    g->second.clips.clear();
}

std::int32_t RecordingSoundManager::GroupCap(const std::string& group) const {
    auto g = groups_.find(group);
    return g == groups_.end() ? -1 : g->second.cap;
}

std::optional<PlayHandle> RecordingSoundManager::PlayCappedSFX(const std::string& clipName, const std::string& capKey,
                                                               float volume, float pitch, bool loop) {
    const ClipPtr clip = GetClip(clipName);
    if (!clip) {
        if (Logging()) log.push_back("missing " + clipName);
        return std::nullopt;
    }
    // The clip's group, found in place (a clip of no group counts as one of the group "").
    static const std::string kNoGroup;
    const std::string* group = &kNoGroup;
    // The map is ordered by name, so a clip listed in several groups counts under the first in
    // that order.
    for (const auto& [name, g] : groups_) {
        if (std::find(g.clips.begin(), g.clips.end(), clipName) != g.clips.end()) {
            group = &name;
            break;
        }
    }
    const std::int32_t cap = GroupCap(*group);
    if (cap >= 0) {
        // Counts by cap key alone, over all playing effects whatever their clip or group. With cap
        // 2 and two effects under the key, a third play is refused; cap 0 refuses every play, and
        // a negative cap skips the check.
        const auto same = std::count_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.capKey == capKey; });
        if (same >= cap) {
            if (Logging()) log.push_back("capped " + clipName);
            return std::nullopt;
        }
    }
    // Taken only once the play is accepted, so a refused play uses up no handle.
    const PlayHandle h = next_++;
    auto& spare = SpareEntries();
    if (spare.empty()) {
        playing_.emplace_back();
    } else {
        playing_.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    // A reused entry still holds the values of an ended effect, so every field of Playing has to
    // be set below, including one added later.
    Playing& entry = playing_.back();
    entry.handle = h;
    entry.clip.assign(clipName);
    entry.capKey.assign(capKey);
    entry.group.assign(*group);
    entry.volume = volume;
    entry.pitch = pitch;
    entry.loop = loop;
    entry.left = clip->length;
    if (!Logging()) return h;
    std::string line;
    // Room for the fixed words and usual numbers around the name, as in "play hit v=0.500 p=1.00
    // loop".
    line.reserve(clipName.size() + 40);
    line.append("play ").append(clipName).append(" v=");
    AppendFixed(line, volume, 3);
    line.append(" p=");
    AppendFixed(line, pitch, 2);
    if (loop) line.append(" loop");
    log.push_back(std::move(line));
    return h;
}

void RecordingSoundManager::StopHandle(PlayHandle handle) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.handle == handle; });
    if (it == playing_.end()) return;
    // Logged before Retire, which moves the entry away. An unknown or ended handle logs nothing,
    // whereas StopGroup and StopClip log even when nothing matches.
    if (Logging()) log.push_back("stop " + it->clip);
    Retire(playing_, [handle](const Playing& p) { return p.handle == handle; });
}

void RecordingSoundManager::StopGroup(const std::string& group) {
    if (Logging()) log.push_back("stop group " + group);
    Retire(playing_, [&](const Playing& p) { return p.group == group; });
}

void RecordingSoundManager::StopClip(const std::string& clipName) {
    if (Logging()) log.push_back("stop clip " + clipName);
    Retire(playing_, [&](const Playing& p) { return p.clip == clipName; });
}

void RecordingSoundManager::SetHandleLoop(PlayHandle handle, bool loop) {
    // The time left stands still while an effect loops, so a 2 second clip whose loop is switched
    // off after 10 seconds still has its full 2 seconds to run.
    for (auto& p : playing_)
        if (p.handle == handle) p.loop = loop;
}

void RecordingSoundManager::SetMusicVolume(float volume) {
    if (Logging()) log.push_back("music volume " + Fixed(volume, 2));
}
void RecordingSoundManager::SetCrossDuration(float seconds) {
    if (Logging()) log.push_back("cross " + Fixed(seconds, 1));
}

void RecordingSoundManager::AddConnection(const std::string& name, std::vector<std::string> clipNames, PlayMethod method) {
    if (Logging()) {
        std::string joined;
        for (const auto& c : clipNames) joined += (joined.empty() ? "" : ",") + c;
        log.push_back("connection " + name + " [" + joined + "]");
    }
    // Replaces a connection of the same name; the clip names are moved only after the log line has
    // read them.
    connections_[name] = {std::move(clipNames), method};
}

void RecordingSoundManager::PlayConnection(const std::string& name, std::int32_t fromTrack) {
    if (Logging()) log.push_back("play connection " + name + " from " + std::to_string(fromTrack));
}

void RecordingSoundManager::PlayMusic(const std::string& clipName, bool loop) {
    if (Logging()) log.push_back("play music " + clipName + (loop ? " loop" : ""));
}

void RecordingSoundManager::Step(float unscaledDelta) {
    for (auto& p : playing_) {
        if (p.loop) continue;
        p.left -= unscaledDelta;
    }
    // With steps of 0.5, a 1 second clip reaches exactly 0 on the second step and ends there.
    Retire(playing_, [](const Playing& p) { return !p.loop && p.left <= 0; });
}

void RecordingAudioSource::Play() {
    // Does not rewind: playback goes on from the time last set or reached. The log shows that time
    // cut to whole seconds, 12.7 as 12, and "-" when there is no clip.
    playing_ = true;
    paused_ = false;
    log.push_back("play " + (clip_ ? clip_->name : std::string("-")) + "@" + std::to_string(static_cast<int>(time_)));
}
void RecordingAudioSource::Pause() {
    // The playing flag stays set, so UnPause alone resumes; after a Stop, UnPause starts nothing.
    paused_ = true;
    log.push_back("pause");
}
void RecordingAudioSource::UnPause() {
    paused_ = false;
    log.push_back("unpause");
}
void RecordingAudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    log.push_back("stop");
}
void RecordingAudioSource::Step(float seconds) {
    if (!isPlaying() || !clip_) return;
    time_ += seconds;
    if (time_ < clip_->length) return;
    // The remainder carries the overshoot into the next round: length 10 and time 10.5 give 0.5. A
    // clip of length 0 has no valid remainder, so it stops even when looping.
    if (loop_ && clip_->length > 0) time_ = std::fmod(time_, clip_->length);
    else playing_ = false;
}

}  // namespace Engine
