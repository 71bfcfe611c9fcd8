/*
 * Plays background music through three cooperating classes. BGMPlayer turns a screen or battle
 * request into a track id, SoundtrackCache finds or loads that track, and JukeBox plays its clips
 * on two sources that swap roles. The track the jukebox replaces goes back to the cache. Clips
 * advance only through Update, which has to be called regularly, while power and pause state gate
 * playback.
 */
#include "game/services/sound/Music.h"

#include <algorithm>
#include <random>
#include <utility>

#include "game/base/BattleModes.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Sound {

// ---- SoundtrackCache

TrackPtr SoundtrackCache::Get(const std::string& trackId) {
    // Only the load path gets the prefix; kept tracks are matched on the id as given. "LOBBY"
    // loads from "DEFAULT/LOBBY", yet the two ids count as different tracks.
    std::string path = trackId.find('/') != std::string::npos ? trackId : "DEFAULT/" + trackId;
    auto kept = std::find_if(soundtracks_.begin(), soundtracks_.end(), [&](const TrackPtr& t) { return t->ID == trackId; });
    if (kept != soundtracks_.end()) {
        // The pointer is copied before the erase, which destroys the list's own element.
        TrackPtr t = *kept;
        soundtracks_.erase(kept);
        return t;
    }
    ClipPtr clip = Load("Bgm", path);
    if (!clip) clip = Load("SoundA", path);
    if (!clip) return nullptr;
    auto track = std::make_shared<SoundTrack>();
    track->ID = trackId;
    track->Sounds = {clip};
    soundtracks_.push_back(track);
    return track;
}

ClipPtr SoundtrackCache::Load(const std::string& folder, const std::string& path) const {
    std::string clipPath = path;
    // A sound record may redirect to another clip path; without one, the requested path is itself
    // the clip path.
    if (auto so = assets_.GetSoundDataSO(folder, "/" + path)) clipPath = so->path;
    return assets_.LoadClip(folder, clipPath);
}

// Rewinds the track before keeping it, so that its next use does not begin at an old clip or
// position.
void SoundtrackCache::Return(TrackPtr track) {
    if (!track) return;
    track->TrackIndex = 0;
    track->Time = 0;
    soundtracks_.push_back(std::move(track));
}

void SoundtrackCache::SetClip(const std::string& path, ClipPtr clip) {
    if (!allClips_.emplace(path, std::move(clip)).second) ZR::Log::Debug("## duplicate bgm clip : " + path);
}

void SoundtrackCache::SetSO(const std::string& path, SoundDataSO so) {
    if (!allSOs_.emplace(path, std::move(so)).second) ZR::Log::Debug("## duplicate so : " + path);
}

// ---- JukeBox

JukeBox::JukeBox(IAudioSource& a, IAudioSource& b, std::function<std::uint32_t()> shuffleSeed)
    : source_(&a), previous_(&b), shuffleSeed_(std::move(shuffleSeed)) {
    if (!shuffleSeed_) shuffleSeed_ = [] { return std::random_device{}(); };
}

// The state changes before the event fires, so a listener that reads State() sees the new value.
void JukeBox::SetState(StateType s) {
    state_ = s;
    SetStateEvent(s);
}

// Both checks come before any change, so a refused track leaves the current music untouched. The
// result is null when no track was held before.
TrackPtr JukeBox::Play(TrackPtr soundTrack, float transitionTime, bool retainFirstTrack) {
    if (!soundTrack) throw ZRException("Null sound track");
    if (soundTrack->Sounds.empty()) throw ZRException("Empty sound track. Nothing to play.");
    // Must precede the swap: Resume unpauses the current source. It also brings the state back to
    // Play, without which Update would never advance.
    Resume();
    std::swap(source_, previous_);
    TrackPtr replaced = std::exchange(soundTrack_, std::move(soundTrack));
    playList_.clear();
    playedList_.clear();
    if (retainFirstTrack) {
        // The rebuilt order may be shuffled, so the retained clip is pulled to the front: with
        // TrackIndex 2, an order of 3, 0, 2, 1 becomes 2, 3, 0, 1.
        RebuildPlayOrder();
        const std::int32_t first = soundTrack_->TrackIndex;
        playList_.remove(first);
        playList_.push_front(first);
    } else {
        // Reset before the rebuild, because the unshuffled order starts at TrackIndex; Time is
        // read again by StartClip below.
        soundTrack_->TrackIndex = 0;
        soundTrack_->Time = 0;
        RebuildPlayOrder();
    }
    transitionTime_ = remainTransitionTime_ = transitionTime;
    previousSourceLastVolume_ = previous_->volume();
    sourceLastVolume_ = source_->volume();
    StartClip(TakeNext(), soundTrack_->Time);
    return replaced;
}

// Lists every clip once, starting at the track's index and wrapping: index 2 of 4 clips gives 2,
// 3, 0, 1. Shuffling then rearranges that list. A track must be set.
void JukeBox::RebuildPlayOrder() {
    playedList_.clear();
    playList_.clear();
    const auto n = static_cast<std::int32_t>(soundTrack_->Sounds.size());
    for (std::int32_t k = 0; k < n; ++k) playList_.push_back((soundTrack_->TrackIndex + k) % n);
    if (shuffle_) Reorder(true);
}

// Rearranges only the clips still to come; those already played stay in playedList_. Without
// shuffle the remainder is sorted by index, so 3, 1 becomes 1, 3.
void JukeBox::Reorder(bool shuffle) {
    std::vector<std::int32_t> v(playList_.begin(), playList_.end());
    if (shuffle) {
        std::mt19937 gen(shuffleSeed_());
        std::vector<std::pair<std::uint32_t, std::int32_t>> keyed;
        for (auto i : v) keyed.emplace_back(gen(), i);
        // Sorting by random keys makes the order depend on the seed alone: mt19937 output is fixed
        // by the standard, and the stable sort settles equal keys by their former order.
        // std::shuffle could differ between libraries.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < v.size(); ++k) v[k] = keyed[k].second;
    } else {
        std::sort(v.begin(), v.end());
    }
    playList_.assign(v.begin(), v.end());
}

// The play list must not be empty here. Play guarantees that by refusing empty tracks, and Update
// and Next refill the list first.
std::int32_t JukeBox::TakeNext() {
    const std::int32_t i = playList_.front();
    playList_.pop_front();
    playedList_.push_back(i);
    return i;
}

// The index must be valid for the current track. The index event fires before the source receives
// its clip, so a listener sees the new TrackIndex() while audioSource() still holds what it had.
void JukeBox::StartClip(std::int32_t index, float time) {
    soundTrack_->TrackIndex = index;
    trackIndex_ = index;
    SetTrackIndexEvent(index);
    source_->SetClip(soundTrack_->Sounds[static_cast<std::size_t>(index)]);
    source_->SetTime(time);
    source_->SetVolume(volume_);
    // With the power off, the clip is set up on the source but not started.
    if (isPowerOn_) source_->Play();
    const ClipPtr& clip = source_->clip();
    remainTime_ = (clip ? clip->length : 0) - source_->time();
    // Without a transition the other source is silenced at once; with one it is left running.
    if (!isPowerOn_ || transitionTime_ == 0) previous_->Stop();
}

void JukeBox::Update() {
    // The state test matters because a paused source may also report that it is not playing, which
    // would otherwise be taken for the end of the clip.
    if (!isPowerOn_ || state_ != StateType::Play || !soundTrack_ || source_->isPlaying()) return;
    std::swap(source_, previous_);
    source_->SetVolume(volume_);
    if (playList_.empty()) {
        if (!loop_) return;
        RebuildPlayOrder();
    }
    StartClip(TakeNext(), 0);
}

void JukeBox::Pause() {
    if (!isPowerOn_ || state_ == StateType::Pause) return;
    SetState(StateType::Pause);
    source_->Pause();
    if (remainTransitionTime_ > 0) previous_->Pause();
}

void JukeBox::Resume() {
    if (!isPowerOn_ || state_ != StateType::Pause) return;
    SetState(StateType::Play);
    source_->UnPause();
    if (remainTransitionTime_ > 0) previous_->UnPause();
}

// Pause has to come first, since it does nothing once the power is off.
void JukeBox::TurnOff() {
    Pause();
    isPowerOn_ = false;
}

// The reverse order of TurnOff, for the same reason: Resume returns early while the power is off.
void JukeBox::TurnOn() {
    isPowerOn_ = true;
    Resume();
}

// Reaches the current source only; StartClip applies the stored volume to whichever source plays
// next.
void JukeBox::SetVolume(float volume) {
    volume_ = volume;
    source_->SetVolume(volume);
    SetVolumeEvent(volume);
}

// The playing clip carries on; only the order of the remaining clips changes.
void JukeBox::SetShuffle(bool shuffle) {
    shuffle_ = shuffle;
    Reorder(shuffle);
}

std::string JukeBox::GetClipName(std::int32_t trackIndex) const {
    if (!soundTrack_ || trackIndex < 0 || trackIndex >= static_cast<std::int32_t>(soundTrack_->Sounds.size())) return "";
    const ClipPtr& c = soundTrack_->Sounds[static_cast<std::size_t>(trackIndex)];
    return c ? c->name : "";
}

// When nothing is left, the played clips are queued again in the order they were heard, whatever
// the loop setting: after 2, 0, 1 the next clip is 2.
void JukeBox::Next() {
    if (!isPowerOn_ || !soundTrack_ || playedList_.empty() || state_ != StateType::Play) return;
    if (playList_.empty()) {
        playList_.assign(playedList_.begin(), playedList_.end());
        playedList_.clear();
    }
    StartClip(TakeNext(), 0);
}

// Needs a current clip and one before it. With 2, 0, 1 played, 1 returns to the play list, 2 and 0
// stay as played, and 0 starts.
void JukeBox::Prev() {
    if (!isPowerOn_ || !soundTrack_ || playedList_.size() < 2 || state_ != StateType::Play) return;
    // The current index goes back to the front of the play list; the one before it plays.
    playList_.push_front(playedList_.back());
    playedList_.pop_back();
    const std::int32_t before = playedList_.back();
    StartClip(before, 0);
}

// ---- BGMPlayer

const char* BGMTypeName(EDefaultBGMType type) {
    // Indexed by the enum's value, so the entries must keep the order of EDefaultBGMType. PlayBGM
    // also uses these names as default track ids.
    static const char* const names[] = {"NONE", "TITLE_SCENE", "VILLAGE", "UNIT", "BATTLE", "EXPEDITION", "LEAGUE",
                                        "VILLAGE_MARKET", "VILLAGE_TRAIN_STATION", "VILLAGE_EMBASSY", "VILLAGE_CONCERT",
                                        "VILLAGE_HALL", "ABYSS", "EXPEDITION_ABYSS", "EXPEDITION_AMBUSH", "EXPEDITION_CLASH",
                                        "EXPEDITION_NIGHTMARE", "EXPEDITION_THIEFCHEST", "EXPEDITION_SLIME", "EXPEDITION_ESSENCE",
                                        "EXPEDITION_ECLIPSE", "EXPEDITION_INCIDENT", "IN_APP_SHOP", "MARKET_ORDINARY", "STORY"};
    // A negative value wraps to a huge index and so falls back to "NONE" too.
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(names) ? names[i] : "NONE";
}

namespace {
BGMPlayer*& LivePlayer() {
    static BGMPlayer* live = nullptr;
    return live;
}
}  // namespace

BGMPlayer::BGMPlayer(JukeBox& jukeBox, SoundtrackCache& cache, BattleMusic battles)
    : jukeBox_(jukeBox), cache_(cache), battles_(std::move(battles)) {
    if (LivePlayer()) {
        removed_ = true;
        return;
    }
    LivePlayer() = this;
}

// The check keeps an inert player's destruction from clearing the live one.
BGMPlayer::~BGMPlayer() {
    if (LivePlayer() == this) LivePlayer() = nullptr;
}

BGMPlayer* BGMPlayer::Instance() { return LivePlayer(); }

EBGMTrackState BGMPlayer::TrackState(const std::string& trackID) const {
    const TrackPtr& t = jukeBox_.GetSoundTrack();
    if (!t) return EBGMTrackState::HAS_NO_SOUNDTRACK;
    return t->ID == trackID ? EBGMTrackState::SAME_ID_SOUNDTRACK : EBGMTrackState::REQUEST_PLAY_NEW_SOUNDTRACK;
}

// A null track, as after a failed cache lookup, makes Play throw; the error is logged and reported
// as false, so callers need no null check of their own.
bool BGMPlayer::HandToJukeBox(TrackPtr track) {
    try {
        TrackPtr replaced = jukeBox_.Play(std::move(track), 0, false);
        if (replaced) cache_.Return(std::move(replaced));
        return true;
    } catch (const std::exception& e) {
        ZR::Log::Debug(e.what());
        return false;
    }
}

void BGMPlayer::PlayBGM(EDefaultBGMType eBgmTapType, bool bIgnoreSameState, const std::string& strBGMTrackID) {
    if (removed_) return;
    // Compares the type only: another track id under the current type is ignored unless
    // bIgnoreSameState is set.
    if (!bIgnoreSameState && eBgmTapType == currentType_) return;
    const std::string trackID = strBGMTrackID.empty() ? BGMTypeName(eBgmTapType) : strBGMTrackID;
    // The request is recorded only once the jukebox took the track: a track that cannot be
    // found leaves the old music and the old record, so a later request is not taken for the
    // music already playing.
    if (HandToJukeBox(cache_.Get(trackID))) {
        currentType_ = eBgmTapType;
        currentTrackID_ = trackID;
    }
}

// A battle without a background id keeps the present music, even in Main mode, where the
// background does not choose the track.
void BGMPlayer::PlayBattleBGM(const std::string& battleName) {
    if (removed_ || !battles_.backgroundID) return;
    const auto bg = battles_.backgroundID(battleName);
    if (!bg) return;
    const std::string trackID =
        IsBattleMode(battleName, BattleMode::Main) ? "LOBBY" : (battles_.soundtrackID ? battles_.soundtrackID(*bg) : "");
    // The same track playing: the music goes on and nothing is recorded (checked before the
    // cache lookup, which would hand out the playing track itself).
    if (TrackState(trackID) == EBGMTrackState::SAME_ID_SOUNDTRACK) return;
    TrackPtr track = cache_.Get(trackID);
    if (!track) {
        ZR::Log::Warning("Sound Track is Null");
        return;
    }
    if (!HandToJukeBox(std::move(track))) return;
    currentType_ = EDefaultBGMType::BATTLE;
    currentTrackID_ = trackID;
    currentBattleName_ = battleName;
}

// Starts from the general incident music and lets a matching mode override it. A repeat of the
// current type does not restart the music.
void BGMPlayer::PlayBGMIncident(const std::string& battleName) {
    EDefaultBGMType type = EDefaultBGMType::EXPEDITION_INCIDENT;
    if (IsBattleMode(battleName, BattleMode::IncidentGold)) type = EDefaultBGMType::EXPEDITION_THIEFCHEST;
    if (IsBattleMode(battleName, BattleMode::IncidentCrystal)) type = EDefaultBGMType::EXPEDITION_SLIME;
    if (IsBattleMode(battleName, BattleMode::IncidentEssence)) type = EDefaultBGMType::EXPEDITION_ESSENCE;
    PlayBGM(type);
}

// There is a single slot, so a second save overwrites the first.
void BGMPlayer::SavePlayingInfo() {
    saveType_ = currentType_;
    saveTrackID_ = currentTrackID_;
    saveBattleName_ = currentBattleName_;
}

// A battle is restored by name, so its background and track are looked up afresh. Other music is
// replayed by its saved track id, even if its type is already current.
void BGMPlayer::LoadPlayingInfo() {
    if (saveType_ == EDefaultBGMType::NONE) return;
    if (saveType_ == EDefaultBGMType::BATTLE) {
        PlayBattleBGM(saveBattleName_);
        return;
    }
    PlayBGM(saveType_, true, saveTrackID_);
}

void BGMPlayer::SetTurnOnOff(bool bIsTurnOn) {
    if (bIsTurnOn) {
        jukeBox_.TurnOn();
    } else {
        jukeBox_.TurnOff();
    }
}

}  // namespace Sound
