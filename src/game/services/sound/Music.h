#pragma once
// Background music: the jukebox plays a sound track (a list of clips) on two audio sources in
// a play order, looping and optionally shuffled; the soundtrack cache turns a track id into a
// track loaded from the music packages ("Bgm", then "SoundA") and keeps tracks not playing for
// reuse; BGMPlayer is the one music service the screens call.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/sound/SoundAssets.h"
#include "game/services/sound/SoundManager.h"
#include "platform/engine/Services.h"

namespace Sound {


struct SoundTrack {
    std::string ID;
    std::vector<ClipPtr> Sounds;
    std::int32_t TrackIndex = 0;
    float Time = 0;
};
using TrackPtr = std::shared_ptr<SoundTrack>;

class SoundtrackCache {
public:
    explicit SoundtrackCache(const ISoundAssets& assets) : assets_(assets) {}
    // A kept track of that id, or a newly loaded one (also kept in the list); none when no clip
    // is found. An id without "/" is looked for under "DEFAULT/".
    TrackPtr Get(const std::string& trackId);
    void Return(TrackPtr track);
    void SetClip(const std::string& path, ClipPtr clip);
    void SetSO(const std::string& path, SoundDataSO so);
    std::size_t KeptCount() const { return soundtracks_.size(); }

private:
    ClipPtr Load(const std::string& folder, const std::string& path) const;
    const ISoundAssets& assets_;
    std::vector<TrackPtr> soundtracks_;
    std::map<std::string, ClipPtr> allClips_;
    std::map<std::string, SoundDataSO> allSOs_;
};

class JukeBox {
public:
    enum class StateType { Play = 0, Pause = 1 };

    // The two sources are not owned. The seed source gives each shuffle its generator's seed
    // (by default a fresh random seed).
    JukeBox(IAudioSource& a, IAudioSource& b, std::function<std::uint32_t()> shuffleSeed = {});

    // Fails (ZRException) with "Null sound track" or "Empty sound track. Nothing to play.".
    // Gives the track it replaces.
    TrackPtr Play(TrackPtr soundTrack, float transitionTime, bool retainFirstTrack);
    void Pause();
    void Resume();
    void TurnOn();
    void TurnOff();
    void SetVolume(float volume);
    float GetVolume() const { return volume_; }
    void SetLoop(bool loop) { loop_ = loop; }
    void SetShuffle(bool shuffle);
    bool IsShuffle() const { return shuffle_; }
    const TrackPtr& GetSoundTrack() const { return soundTrack_; }
    std::string GetClipName(std::int32_t trackIndex) const;
    void Next();
    void Prev();
    // Once per frame: starts the next clip when the playing one has ended.
    void Update();

    StateType State() const { return state_; }
    std::int32_t TrackIndex() const { return trackIndex_; }
    bool IsPowerOn() const { return isPowerOn_; }
    IAudioSource& audioSource() const { return *source_; }
    const std::list<std::int32_t>& playList() const { return playList_; }

    std::function<void(StateType)> SetStateEvent = [](StateType) {};
    std::function<void(std::int32_t)> SetTrackIndexEvent = [](std::int32_t) {};
    std::function<void(float)> SetVolumeEvent = [](float) {};

private:
    void RebuildPlayOrder();
    void Reorder(bool shuffle);
    std::int32_t TakeNext();
    void StartClip(std::int32_t index, float time);
    void SetState(StateType s);

    IAudioSource* source_;
    IAudioSource* previous_;
    std::function<std::uint32_t()> shuffleSeed_;
    TrackPtr soundTrack_;
    StateType state_ = StateType::Play;
    float volume_ = 1;
    bool loop_ = true, shuffle_ = true, isPowerOn_ = true;
    std::int32_t trackIndex_ = 0;
    float remainTime_ = 0, transitionTime_ = 0, remainTransitionTime_ = 0;
    float previousSourceLastVolume_ = 0, sourceLastVolume_ = 0;
    std::list<std::int32_t> playList_, playedList_;
};

enum class EDefaultBGMType : std::int32_t {
    NONE = 0, TITLE_SCENE, VILLAGE, UNIT, BATTLE, EXPEDITION, LEAGUE, VILLAGE_MARKET, VILLAGE_TRAIN_STATION, VILLAGE_EMBASSY,
    VILLAGE_CONCERT, VILLAGE_HALL, ABYSS, EXPEDITION_ABYSS, EXPEDITION_AMBUSH, EXPEDITION_CLASH, EXPEDITION_NIGHTMARE,
    EXPEDITION_THIEFCHEST, EXPEDITION_SLIME, EXPEDITION_ESSENCE, EXPEDITION_ECLIPSE, EXPEDITION_INCIDENT, IN_APP_SHOP,
    MARKET_ORDINARY, STORY
};
const char* BGMTypeName(EDefaultBGMType type);

enum class EBGMTrackState : std::int32_t { NONE = -1, HAS_NO_SOUNDTRACK = 0, REQUEST_PLAY_NEW_SOUNDTRACK = 1, SAME_ID_SOUNDTRACK = 2 };

class BGMPlayer {
public:
    // The background id of a battle's manager context (none when it has none), and the
    // soundtrack id of a game-data background.
    struct BattleMusic {
        std::function<std::optional<std::string>(const std::string& battleName)> backgroundID;
        std::function<std::string(const std::string& backgroundID)> soundtrackID;
    };

    // The first player becomes Instance; a later one while it lives stays inert (IsRemoved).
    BGMPlayer(JukeBox& jukeBox, SoundtrackCache& cache, BattleMusic battles);
    ~BGMPlayer();
    BGMPlayer(const BGMPlayer&) = delete;
    BGMPlayer& operator=(const BGMPlayer&) = delete;
    static BGMPlayer* Instance();
    // The player of the hub an object or component was made under (none outside one).
    template <class Where>
    static BGMPlayer* Of(const Where& where) {
        return Engine::NamedOf<BGMPlayer>(where);
    }
    bool IsRemoved() const { return removed_; }

    void PlayBGM(EDefaultBGMType eBgmTapType, bool bIgnoreSameState = false, const std::string& strBGMTrackID = "");
    void PlayBattleBGM(const std::string& strCurrentBattleName);
    void PlayBGMIncident(const std::string& battleName);
    void SavePlayingInfo();
    void LoadPlayingInfo();
    void Pause() { jukeBox_.Pause(); }
    void Resume() { jukeBox_.Resume(); }
    void SetTurnOnOff(bool bIsTurnOn);
    float GetVolume() const { return jukeBox_.GetVolume(); }
    void SetVolume(float fVolume) { jukeBox_.SetVolume(fVolume); }
    EBGMTrackState TrackState(const std::string& trackID) const;

    EDefaultBGMType currentType() const { return currentType_; }
    const std::string& currentTrackID() const { return currentTrackID_; }
    const std::string& currentBattleName() const { return currentBattleName_; }

private:
    bool HandToJukeBox(TrackPtr track);

    JukeBox& jukeBox_;
    SoundtrackCache& cache_;
    BattleMusic battles_;
    bool removed_ = false;
    EDefaultBGMType currentType_ = EDefaultBGMType::NONE;
    std::string currentTrackID_, currentBattleName_;
    EDefaultBGMType saveType_ = EDefaultBGMType::NONE;
    std::string saveTrackID_, saveBattleName_;
};

}  // namespace Sound
