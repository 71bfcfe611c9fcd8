#include "platform/engine/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {
std::string Fixed(float v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}
}  // namespace


void RecordingSoundManager::CreateGroup(const std::string& group, std::int32_t capAmount) {
    groups_[group].cap = capAmount;
}

void RecordingSoundManager::SetGroupCap(const std::string& group, std::int32_t capAmount) {
    groups_[group].cap = capAmount;
}

bool RecordingSoundManager::GroupHasClip(const std::string& group, const std::string& clipName) const {
    auto g = groups_.find(group);
    return g != groups_.end() && std::find(g->second.clips.begin(), g->second.clips.end(), clipName) != g->second.clips.end();
}

void RecordingSoundManager::SaveClipToGroup(const std::string& group, ClipPtr clip) {
    auto& g = groups_[group];
    if (std::find(g.clips.begin(), g.clips.end(), clip->name) == g.clips.end()) g.clips.push_back(clip->name);
    clips_[clip->name] = std::move(clip);
}

ClipPtr RecordingSoundManager::GetClip(const std::string& clipName) const {
    auto c = clips_.find(clipName);
    return c == clips_.end() ? nullptr : c->second;
}

void RecordingSoundManager::DeleteClip(const std::string& clipName) {
    clips_.erase(clipName);
    for (auto& [name, g] : groups_) g.clips.erase(std::remove(g.clips.begin(), g.clips.end(), clipName), g.clips.end());
}

void RecordingSoundManager::DeleteGroupClips(const std::string& group) {
    auto g = groups_.find(group);
    if (g == groups_.end()) return;
    for (const auto& c : g->second.clips) clips_.erase(c);
    g->second.clips.clear();
}

std::string RecordingSoundManager::GroupOf(const std::string& clipName) const {
    for (const auto& [name, g] : groups_)
        if (std::find(g.clips.begin(), g.clips.end(), clipName) != g.clips.end()) return name;
    return "";
}

std::int32_t RecordingSoundManager::GroupCap(const std::string& group) const {
    auto g = groups_.find(group);
    return g == groups_.end() ? -1 : g->second.cap;
}

std::optional<PlayHandle> RecordingSoundManager::PlayCappedSFX(const std::string& clipName, const std::string& capKey,
                                                               float volume, float pitch, bool loop) {
    const ClipPtr clip = GetClip(clipName);
    if (!clip) {
        log.push_back("missing " + clipName);
        return std::nullopt;
    }
    const std::string group = GroupOf(clipName);
    const std::int32_t cap = GroupCap(group);
    if (cap >= 0) {
        const auto same = std::count_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.capKey == capKey; });
        if (same >= cap) {
            log.push_back("capped " + clipName);
            return std::nullopt;
        }
    }
    const PlayHandle h = next_++;
    playing_.push_back({h, clipName, capKey, group, volume, pitch, loop, clip->length});
    log.push_back("play " + clipName + " v=" + Fixed(volume, 3) + " p=" + Fixed(pitch, 2) + (loop ? " loop" : ""));
    return h;
}

void RecordingSoundManager::StopHandle(PlayHandle handle) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.handle == handle; });
    if (it == playing_.end()) return;
    log.push_back("stop " + it->clip);
    playing_.erase(it);
}

void RecordingSoundManager::StopGroup(const std::string& group) {
    log.push_back("stop group " + group);
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.group == group; }),
                   playing_.end());
}

void RecordingSoundManager::StopClip(const std::string& clipName) {
    log.push_back("stop clip " + clipName);
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.clip == clipName; }),
                   playing_.end());
}

void RecordingSoundManager::SetHandleLoop(PlayHandle handle, bool loop) {
    for (auto& p : playing_)
        if (p.handle == handle) p.loop = loop;
}

void RecordingSoundManager::SetMusicVolume(float volume) { log.push_back("music volume " + Fixed(volume, 2)); }
void RecordingSoundManager::SetCrossDuration(float seconds) { log.push_back("cross " + Fixed(seconds, 1)); }

void RecordingSoundManager::AddConnection(const std::string& name, std::vector<std::string> clipNames, PlayMethod method) {
    std::string joined;
    for (const auto& c : clipNames) joined += (joined.empty() ? "" : ",") + c;
    log.push_back("connection " + name + " [" + joined + "]");
    connections_[name] = {std::move(clipNames), method};
}

void RecordingSoundManager::PlayConnection(const std::string& name, std::int32_t fromTrack) {
    log.push_back("play connection " + name + " from " + std::to_string(fromTrack));
}

void RecordingSoundManager::PlayMusic(const std::string& clipName, bool loop) {
    log.push_back("play music " + clipName + (loop ? " loop" : ""));
}

void RecordingSoundManager::Step(float unscaledDelta) {
    for (auto& p : playing_) {
        if (p.loop) continue;
        p.left -= unscaledDelta;
    }
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [](const Playing& p) { return !p.loop && p.left <= 0; }),
                   playing_.end());
}

void RecordingAudioSource::Play() {
    playing_ = true;
    paused_ = false;
    log.push_back("play " + (clip_ ? clip_->name : std::string("-")) + "@" + std::to_string(static_cast<int>(time_)));
}
void RecordingAudioSource::Pause() {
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
    if (loop_ && clip_->length > 0) time_ = std::fmod(time_, clip_->length);
    else playing_ = false;
}

}  // namespace Engine
