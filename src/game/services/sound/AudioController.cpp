/*
 * Turns sound ids into a clip, group, volume and pitch, and plays them through the sound manager.
 * The static calls reach the live controller through one shared pointer and do nothing, or give an
 * empty or default result, when there is none. PlaySFX goes through Resolve, which caches lookups,
 * then PlaySoundImpl, which refuses stopped groups, loads a missing clip and files it in its
 * group. Creating a group also records it in sfxGroups_, the list that stopping and resuming all
 * groups walks.
 */
#include "game/services/sound/AudioController.h"
#include "platform/engine/SoundPlayback.h"
#include "game/base/BattleModes.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Controllers {

using Sound::SOUNDDATA_GROUPID;

namespace {
AudioController*& Live() {
    static AudioController* live = nullptr;
    return live;
}
const std::string kSoundFolder = "Sound";
const std::string kSoundAFolder = "SoundA";
}  // namespace

AudioController::AudioController(Sound::ISoundManager& manager, const Sound::ISoundAssets& assets, Engine::TaskRunner* tasks,
                                 const Engine::Clock* clock)
    : manager_(manager), assets_(assets), tasks_(tasks), clock_(clock) {
    Live() = this;  // a newer controller replaces the older one
}

AudioController::~AudioController() {
    *alive_ = false;
    // Delayed sounds still waiting are stopped, as their coroutine uses this object's clock.
    if (tasks_)
        for (auto id : queued_) tasks_->Stop(id);
    // An older controller destroyed after a newer one took over must not unregister the newer one.
    if (Live() == this) Live() = nullptr;
}

AudioController* AudioController::instance() { return Live(); }

std::optional<Sound::SoundDataSO> AudioController::GetSoundDataSO(const std::string& subPath) {
    AudioController* c = Live();
    return c ? c->FindSoundDataSO(subPath) : std::nullopt;
}

// The "Sound" folder wins when both folders hold a record for the same path; "SoundA" is the
// fallback.
std::optional<Sound::SoundDataSO> AudioController::FindSoundDataSO(const std::string& subPath) const {
    if (auto so = assets_.GetSoundDataSO(kSoundFolder, subPath)) return so;
    return assets_.GetSoundDataSO(kSoundAFolder, subPath);
}

// Results are cached per id until the assets' revision changes, which drops the whole cache so
// that new or changed records are seen. The reference points into that cache, so use it at once
// and do not hold it across another Resolve.
const AudioController::Resolved& AudioController::Resolve(const std::string& soundID) {
    const std::uint64_t revision = assets_.Revision();
    if (revision != resolvedRevision_) {
        resolved_.clear();
        resolvedRevision_ = revision;
    }
    if (auto it = resolved_.find(soundID); it != resolved_.end()) return it->second;
    Resolved r;
    bool plain = false;
    if (soundID.find('/') == std::string::npos) {
        if (auto so = FindSoundDataSO("/Clips/DEFAULT/" + soundID)) {
            // The plain-id road plays at the effect volume and pitch 1, not the record's own.
            r = {soundID, so->groupID, so->path, 1.0f, 1.0f};
            plain = true;
        }
    }
    // An id without a slash that has no DEFAULT record also lands here and is treated as a path in
    // the SFX group.
    if (!plain) {
        const auto slash = soundID.find('/');
        // The part before the first slash names the group, and an unknown name falls back to SFX.
        // For "X/a/b" with X unknown, clipPath is "a/b", subPath is "Clips/", the SFX group's name
        // and "/a/b", and clipName is "b".
        const SOUNDDATA_GROUPID group =
            slash == std::string::npos ? SOUNDDATA_GROUPID::SFX
                                       : Sound::ParseGroup(soundID.substr(0, slash)).value_or(SOUNDDATA_GROUPID::SFX);
        const std::string clipPath = slash == std::string::npos ? soundID : soundID.substr(slash + 1);
        // As PlaySound(clipPath, group) resolves it.
        const std::string subPath = std::string("Clips/") + Sound::GroupName(group) + "/" + clipPath;
        const auto last = clipPath.rfind('/');
        std::string clipName = last == std::string::npos ? clipPath : clipPath.substr(last + 1);
        if (const auto so = FindSoundDataSO("/" + subPath)) {
            r = {std::move(clipName), so->groupID, so->path.empty() ? subPath : so->path, so->volume, so->pitch};
        } else {
            // Without a record the built path is used at volume 1 and pitch 1. This result is
            // cached too, so a record added later takes effect once the revision moves.
            r = {std::move(clipName), group, subPath, 1.0f, 1.0f};
        }
    }
    return resolved_.emplace(soundID, std::move(r)).first->second;
}

AudioController::Handle AudioController::PlaySFX(const std::string& soundID, bool isLoop) {
    AudioController* c = Live();
    if (!c) return std::nullopt;
    const Resolved& r = c->Resolve(soundID);
    // The effect volume is multiplied in at play time and not cached, so a volume change applies
    // to the next play of an id already resolved.
    return c->PlaySoundImpl(r.clipID, r.group, r.subPath, r.volume * GetSFXVolume(), r.pitch, isLoop);
}

AudioController::Handle AudioController::PlayRandom(const std::vector<std::string>& clipIDs) {
    if (clipIDs.empty()) return std::nullopt;
    const int pick = Engine::Random::General().Range(0, static_cast<int>(clipIDs.size()));
    return PlaySFX(clipIDs[static_cast<std::size_t>(pick)], false);
}

AudioController::Handle AudioController::PlaySFX(const std::vector<std::string>& clipIDs) {
    if (!Live()) return std::nullopt;
    return Live()->PlayRandom(clipIDs);
}

// Plays only while the controller's current region equals the given one, so sounds from a region
// the player has left stay silent; an idle battle region is silent as well.
AudioController::Handle AudioController::PlaySFX(const std::string& region, const std::string& clipID) {
    if (!Live() || Live()->region_ != region || IsBattleMode(region, BattleMode::Idle)) return std::nullopt;
    return PlaySFX(clipID, false);
}

AudioController::Handle AudioController::PlaySFX(const std::string& region, const std::vector<std::string>& clipIDs) {
    if (!Live() || Live()->region_ != region || IsBattleMode(region, BattleMode::Idle)) return std::nullopt;
    return Live()->PlayRandom(clipIDs);
}

AudioController::Handle AudioController::PlaySound(const std::string& clipPath, SOUNDDATA_GROUPID groupId, bool isLoop) {
    if (!Live()) return std::nullopt;
    const std::string subPath = std::string("Clips/") + Sound::GroupName(groupId) + "/" + clipPath;
    const auto last = clipPath.rfind('/');
    const std::string clipName = last == std::string::npos ? clipPath : clipPath.substr(last + 1);
    const auto so = GetSoundDataSO("/" + subPath);
    if (!so) return PlaySound(clipName, groupId, subPath, 1.0f * GetSFXVolume(), 1.0f, isLoop);
    // The record's group may differ from groupId, and its path replaces the built one unless it is
    // empty. Resolve follows the same rules, so a change here belongs there too.
    return PlaySound(clipName, so->groupID, so->path.empty() ? subPath : so->path, so->volume * GetSFXVolume(), so->pitch, isLoop);
}

AudioController::Handle AudioController::PlaySound(const std::string& clipID, SOUNDDATA_GROUPID groupIdType,
                                                   const std::string& subPath, float volume, float pitch, bool isLoop) {
    if (!Live()) return std::nullopt;
    return Live()->PlaySoundImpl(clipID, groupIdType, subPath, volume, pitch, isLoop);
}

// The common end of the play calls. It gives no handle for an empty clip id, a stopped group or a
// clip that cannot be obtained; volume is expected with the effect volume already multiplied in.
AudioController::Handle AudioController::PlaySoundImpl(const std::string& clipID, SOUNDDATA_GROUPID groupIdType,
                                                       const std::string& subPath, float volume, float pitch, bool isLoop) {
    if (clipID.empty()) return std::nullopt;
    const std::string groupID = Sound::GroupName(groupIdType);
    if (IsGroupStopped(groupID)) return std::nullopt;
    Sound::ClipPtr clip;
    if (manager_.GetClip(clipID)) {
        clip = manager_.GetClip(subPath);
    } else if (!(clip = manager_.GetClip(subPath))) {
        // Loaded once: later plays find the clip under its sub-path in the manager.
        clip = assets_.LoadClip(kSoundFolder, subPath);
        if (!clip) clip = assets_.LoadClip(kSoundAFolder, subPath);
    }
    if (!clip) return std::nullopt;
    // LoadClip files the clip under its name, so the name must be the sub-path before that call;
    // PlayCappedSFX below is given the same sub-path.
    clip->name = subPath;
    LoadClip(clip, groupID);
    // Each play is up to a tenth quieter at random. A record volume of 0.8 at effect volume 0.5
    // arrives as 0.4 and is played between 0.36 and 0.4.
    const float factor = Engine::Random::General().Range(0.9f, 1.0f);
    return manager_.PlayCappedSFX(subPath, subPath, volume * factor, pitch, isLoop);
}

void AudioController::LoadClip(Sound::ClipPtr clip, const std::string& groupID) {
    if (!clip) return;
    // Groups are created when their first clip arrives. The cap is set just for "SFX", and only at
    // creation, so a later change of the cap is not overwritten here.
    if (!manager_.HasGroup(groupID)) {
        manager_.CreateGroup(groupID, -1);
        sfxGroups_[groupID] = true;
        if (groupID == "SFX") manager_.SetGroupCap(groupID, 1);
    }
    // Every play passes through here, so this check keeps a clip from being added to its group
    // again.
    if (!manager_.GroupHasClip(groupID, clip->name)) manager_.SaveClipToGroup(groupID, std::move(clip));
}

void AudioController::PlayInsertSFX(const std::string& strClipID) {
    AudioController* c = Live();
    if (!c) return;
    // The previous insert sound is stopped first because insert_ holds a single handle;
    // overwriting it would leave the older sound with no way to stop it here. If the new sound
    // cannot play, insert_ ends up empty.
    StopNowPlayingInsertSFX();
    c->insert_ = PlaySFX(strClipID, false);
}

void AudioController::StopNowPlayingInsertSFX() {
    AudioController* c = Live();
    if (!c || !c->insert_) return;
    c->manager_.StopHandle(*c->insert_);
    c->insert_.reset();
}

void AudioController::QueueSFX(const std::string& soundID, float delay) {
    // Without a task runner or a clock the delay cannot be measured, so the sound plays at once.
    if (!tasks_ || !clock_) {
        PlaySFX(soundID, false);
        return;
    }
    // Finished tasks are dropped on each call, so the list does not grow with every sound queued.
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](auto id) { return !tasks_->IsRunning(id); }), queued_.end());
    queued_.push_back(tasks_->Start(Delayed(soundID, delay)));
}

Engine::Task AudioController::Delayed(std::string soundID, float delay) {
    const std::shared_ptr<bool> alive = alive_;
    float waited = 0;
    // Plays on the first frame at which the summed frame times reach the delay: 0.05 at 0.02 a
    // frame takes three frames (0.06). A delay of 0 or less plays without waiting for a frame.
    while (waited < delay) {
        co_await Engine::NextFrame{};
        // Checked before clock_ is read, since the controller may have been destroyed during the
        // wait.
        if (!*alive) co_return;
        waited += clock_->UnscaledDeltaTime();
    }
    PlaySFX(soundID, false);
}

bool AudioController::IsGroupStopped(const std::string& groupID) const {
    return std::find(stoppedSfxGroupIDs_.begin(), stoppedSfxGroupIDs_.end(), groupID) != stoppedSfxGroupIDs_.end();
}

// Silences what is playing and also blocks new sounds: PlaySoundImpl refuses the group until
// ResumeSFXGroup takes it off the list. Resuming does not restart the sounds that were cut.
void AudioController::StopSFXGroup(const std::string& groupID) {
    manager_.StopGroup(groupID);
    if (!IsGroupStopped(groupID)) stoppedSfxGroupIDs_.push_back(groupID);
}

void AudioController::ResumeSFXGroup(const std::string& groupID) { stoppedSfxGroupIDs_.remove(groupID); }

void AudioController::StopAllSFXGroup() {
    // Covers the groups created so far through LoadClip; a group first created afterwards is not
    // blocked.
    for (const auto& [id, made] : sfxGroups_) StopSFXGroup(id);
}

void AudioController::ResumeAllSFXGroup() {
    // Also lifts stops that were set on single groups through StopSFXGroup, as both use the same
    // list.
    for (const auto& [id, made] : sfxGroups_) ResumeSFXGroup(id);
}

std::string AudioController::SwitchSFXToRegion(const std::string& newRegion) {
    AudioController* c = Live();
    if (!c) return "";
    // Stopping and resuming around the change cuts the old region's effects while letting new ones
    // play. It also ends an earlier stop of the "SFX" group. The old region is returned so the
    // caller can switch back.
    c->StopSFXGroup("SFX");
    std::string previous = c->region_;
    c->region_ = newRegion;
    c->ResumeSFXGroup("SFX");
    return previous;
}

std::string AudioController::GetRegion() { return Live() ? Live()->region_ : ""; }
void AudioController::SetRegion(const std::string& region) {
    if (Live()) Live()->region_ = region;
}

float AudioController::GetSFXVolume() { return Live() ? Live()->manager_.GetSFXVolume() : 1.0f; }
void AudioController::SetSFXVolume(float value) {
    // Values outside 0 to 1 are clamped, so 1.5 is set as 1.
    if (Live()) Live()->manager_.SetSFXVolume(std::clamp(value, 0.0f, 1.0f));
}

// Clips are held under the sub-path they were played from: an id is resolved as PlaySFX
// resolves it, so a clip is stopped by the id it was played with.
std::string AudioController::ClipNameOf(const std::string& soundID) const {
    if (soundID.find('/') == std::string::npos) {
        if (auto so = GetSoundDataSO("/Clips/DEFAULT/" + soundID)) return so->path;
    }
    const auto slash = soundID.find('/');
    const SOUNDDATA_GROUPID group =
        slash == std::string::npos ? SOUNDDATA_GROUPID::SFX : Sound::ParseGroup(soundID.substr(0, slash)).value_or(SOUNDDATA_GROUPID::SFX);
    const std::string clipPath = slash == std::string::npos ? soundID : soundID.substr(slash + 1);
    const std::string subPath = std::string("Clips/") + Sound::GroupName(group) + "/" + clipPath;
    const auto so = GetSoundDataSO("/" + subPath);
    return so && !so->path.empty() ? so->path : subPath;
}

void AudioController::StopSfxClip(const std::string& strClipID) {
    // The id is tried as given first, which covers a caller that passes a sub-path, and then as
    // resolved; the comparison avoids stopping the same name twice.
    manager_.StopClip(strClipID);
    const std::string resolved = ClipNameOf(strClipID);
    if (resolved != strClipID) manager_.StopClip(resolved);
}

void AudioController::EndLoop(Sound::PlayHandle handle) {
    if (Live()) Live()->manager_.SetHandleLoop(handle, false);
}

bool AudioController::IsPlaying(const Handle& handle) {
    return handle && Live() && Engine::IsHandlePlaying(Live()->manager_, *handle);
}

// Loads ahead of time the clips whose record names this group, so that the first play does not
// have to load them.
void AudioController::LoadGroup(const std::string& groupID) {
    std::vector<Sound::SoundRecord> of;
    for (const auto& r : assets_.SoundRecords())
        if (r.groupID == groupID) of.push_back(r);
    LoadClips(of);
}

void AudioController::LoadClips(const std::vector<Sound::SoundRecord>& records) {
    for (const auto& r : records) {
        // Only the "Sound" folder is tried here, unlike PlaySoundImpl; a record whose clip is not
        // found there is skipped and the rest still load.
        Sound::ClipPtr clip = assets_.LoadClip(kSoundFolder, r.path);
        if (!clip) continue;
        LoadClip(std::move(clip), r.groupID);
    }
}

void AudioController::UnloadGroup(const std::string& groupID) { manager_.DeleteGroupClips(groupID); }

void AudioController::UnloadClip(const std::vector<std::string>& clipIDs) {
    for (const auto& id : clipIDs) manager_.DeleteClip(id);
}

void AudioController::PlayBgm(const std::vector<std::string>& clipIDs) {
    std::vector<std::string> held;
    for (const auto& id : clipIDs)
        if (manager_.GetClip(id)) held.push_back(id);
    manager_.AddConnection("TemporarySoundConnection", held, Sound::PlayMethod::ShufflePlayThrough);
    // The music volume and cross duration are set on the manager, not on this connection, so they
    // replace whatever was set before.
    manager_.SetMusicVolume(0.5f);
    manager_.SetCrossDuration(3.0f);
    manager_.PlayConnection("TemporarySoundConnection", 0);
}

void AudioController::PlayBgm(const std::string& clipID, float crossDuration, bool loop) {
    AudioController* c = Live();
    // The clip must already be held. Checking before the cross duration is changed means an
    // unknown id leaves the current music and its settings as they were.
    if (!c || !c->manager_.GetClip(clipID)) return;
    c->manager_.SetCrossDuration(crossDuration);
    c->manager_.PlayMusic(clipID, loop);
}

}  // namespace Controllers
