#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "platform/engine/CallRecording.h"
#include "platform/engine/Clock.h"

namespace {

using Controllers::AudioController;
using Sound::SOUNDDATA_GROUPID;

struct Sfx : ::testing::Test {
    Sound::RecordingSoundManager manager;
    Sound::MemorySoundAssets assets;
    Engine::TaskRunner tasks;
    Engine::Clock clock;
    std::unique_ptr<AudioController> audio;
    void SetUp() override {
        manager.SetSFXVolume(0.5f);
        // The plain id's record names its group and path; its own volume and pitch are not used.
        assets.AddSO("Sound", "/Clips/DEFAULT/UI_SELECT", {SOUNDDATA_GROUPID::UI, "Clips/UI/select", 0.2f, 1.7f});
        assets.AddClip("Sound", "Clips/UI/select", 0.5f);
        assets.AddClip("SoundA", "Clips/UI/btn/ok", 0.5f);
        assets.AddSO("Sound", "/Clips/UI/btn/loud", {SOUNDDATA_GROUPID::INSERT, "Clips/INSERT/loud", 0.8f, 1.2f});
        assets.AddClip("Sound", "Clips/INSERT/loud", 2.0f);
        assets.AddClip("Sound", "Clips/SFX/hit", 1.0f);
        assets.AddClip("Sound", "Clips/INSERT/INSERT_VILLAGE", 5.0f);
        assets.AddClip("Sound", "Clips/INSERT/INSERT_TEAM", 5.0f);
        audio = std::make_unique<AudioController>(manager, assets, &tasks, &clock);
    }
    const Sound::RecordingSoundManager::Playing& Last() const { return manager.playing().back(); }
};

TEST_F(Sfx, ResolvesThePlainIdAndTheGroupRoad) {
    ASSERT_TRUE(AudioController::PlaySFX("UI_SELECT"));
    EXPECT_EQ(Last().clip, "Clips/UI/select");
    EXPECT_EQ(Last().group, "UI");
    EXPECT_GE(Last().volume, 0.5f * 0.9f);
    EXPECT_LE(Last().volume, 0.5f);
    EXPECT_FLOAT_EQ(Last().pitch, 1.0f);

    // Group name, slash, clip path: the clip from the second sound folder.
    ASSERT_TRUE(AudioController::PlaySFX("UI/btn/ok"));
    EXPECT_EQ(Last().clip, "Clips/UI/btn/ok");
    // A record at the sub-path redirects the path and sets group, volume and pitch.
    ASSERT_TRUE(AudioController::PlaySFX("UI/btn/loud"));
    EXPECT_EQ(Last().clip, "Clips/INSERT/loud");
    EXPECT_EQ(Last().group, "INSERT");
    EXPECT_LE(Last().volume, 0.8f * 0.5f);
    EXPECT_GE(Last().volume, 0.8f * 0.5f * 0.9f);
    EXPECT_FLOAT_EQ(Last().pitch, 1.2f);
    // An unknown group name falls back to SFX; an id that resolves to no clip plays nothing.
    ASSERT_TRUE(AudioController::PlaySFX("NOPE/hit"));
    EXPECT_EQ(Last().group, "SFX");
    EXPECT_FALSE(AudioController::PlaySFX("UI_MISSING"));
    EXPECT_FALSE(AudioController::PlaySound("", SOUNDDATA_GROUPID::UI, "Clips/UI/select", 1, 1));
}

// Ended and stopped effects leave the others in their order; a play after them (which may take
// the room an ended one kept) shows only its own clip, group and settings. The log is kept only
// while call recording is on: the client's plays leave it empty.
TEST(RecordingSoundManager, EffectsThatEndLeaveTheOthersInOrder) {
    Sound::RecordingSoundManager manager;
    auto clip = [](const std::string& name, float length) {
        auto c = std::make_shared<Engine::AudioClip>();
        c->name = name;
        c->length = length;
        return c;
    };
    manager.SaveClipToGroup("Long group name of the effects", clip("Clips/SFX/a_rather_long_clip_name", 1.0f));
    manager.SaveClipToGroup("UI", clip("Clips/UI/b", 3.0f));
    manager.SaveClipToGroup("UI", clip("Clips/UI/c", 3.0f));
    auto clips = [&] {
        std::vector<std::string> out;
        for (const auto& p : manager.playing()) out.push_back(p.clip);
        return out;
    };
    const auto a = manager.PlayCappedSFX("Clips/SFX/a_rather_long_clip_name", "key a", 0.5f, 1.0f, false);
    const auto b = manager.PlayCappedSFX("Clips/UI/b", "b", 1.0f, 1.0f, false);
    manager.PlayCappedSFX("Clips/UI/c", "c", 1.0f, 1.0f, true);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(manager.log.empty()) << manager.log.front();
    struct Recording {
        Recording() { Engine::RecordAnimationCalls(true); }
        ~Recording() { Engine::RecordAnimationCalls(false); }
    };
    const Recording recording;
    manager.StopHandle(*b);
    EXPECT_EQ(clips(), (std::vector<std::string>{"Clips/SFX/a_rather_long_clip_name", "Clips/UI/c"}));
    manager.Step(1.5f);  // a ends
    EXPECT_EQ(clips(), (std::vector<std::string>{"Clips/UI/c"}));
    manager.PlayCappedSFX("Clips/UI/b", "b again", 0.25f, 1.5f, false);
    EXPECT_EQ(clips(), (std::vector<std::string>{"Clips/UI/c", "Clips/UI/b"}));
    const auto& last = manager.playing().back();
    EXPECT_EQ(last.capKey, "b again");
    EXPECT_EQ(last.group, "UI");
    EXPECT_FALSE(last.loop);
    EXPECT_FLOAT_EQ(last.left, 3.0f);
    manager.StopGroup("UI");
    EXPECT_TRUE(manager.playing().empty());
    EXPECT_EQ(manager.log,
              (std::vector<std::string>{"stop Clips/UI/b", "play Clips/UI/b v=0.250 p=1.50", "stop group UI"}));
}

// What an id resolved to is kept from play to play, but sound data that arrives later (a package
// loaded after the first play) is read: an id that found no record or no clip asks again.
TEST_F(Sfx, AnIdIsResolvedAgainOnceMoreSoundDataArrives) {
    ASSERT_TRUE(AudioController::PlaySFX("UI/btn/ok"));
    EXPECT_EQ(Last().clip, "Clips/UI/btn/ok");
    EXPECT_FALSE(AudioController::PlaySFX("UI_LATE")) << "no record and no clip yet";
    manager.Step(5.0f);

    // A record for the clip path, and the plain id's record with its clip.
    assets.AddSO("Sound", "/Clips/UI/btn/ok", {SOUNDDATA_GROUPID::INSERT, "Clips/INSERT/loud", 0.8f, 1.2f});
    assets.AddSO("Sound", "/Clips/DEFAULT/UI_LATE", {SOUNDDATA_GROUPID::UI, "Clips/UI/late", 1, 1});
    assets.AddClip("Sound", "Clips/UI/late", 0.5f);
    ASSERT_TRUE(AudioController::PlaySFX("UI/btn/ok"));
    EXPECT_EQ(Last().clip, "Clips/INSERT/loud") << "the record now redirects the path";
    EXPECT_EQ(Last().group, "INSERT");
    EXPECT_FLOAT_EQ(Last().pitch, 1.2f);
    ASSERT_TRUE(AudioController::PlaySFX("UI_LATE"));
    EXPECT_EQ(Last().clip, "Clips/UI/late");
    // Played again, the same: the resolution kept gives what the records say.
    manager.Step(5.0f);
    ASSERT_TRUE(AudioController::PlaySFX("UI/btn/ok"));
    EXPECT_EQ(Last().clip, "Clips/INSERT/loud");
    EXPECT_LE(Last().volume, 0.8f * 0.5f);
    EXPECT_GE(Last().volume, 0.8f * 0.5f * 0.9f);
}
TEST_F(Sfx, CapsGroupsStoppedGroupsAndRegions) {
    // "SFX" plays one clip at most once at a time.
    ASSERT_TRUE(AudioController::PlaySFX("SFX/hit"));
    EXPECT_FALSE(AudioController::PlaySFX("SFX/hit"));
    EXPECT_EQ(manager.GroupCap("SFX"), 1);
    EXPECT_EQ(manager.GroupCap("UI"), -1);
    manager.Step(1.0f);
    EXPECT_TRUE(AudioController::PlaySFX("SFX/hit"));

    // Stop all covers the groups made so far only.
    audio->StopAllSFXGroup();
    EXPECT_TRUE(manager.playing().empty());
    EXPECT_FALSE(AudioController::PlaySFX("SFX/hit"));
    EXPECT_TRUE(AudioController::PlaySFX("UI_SELECT"));  // first used afterwards: plays
    audio->ResumeAllSFXGroup();
    EXPECT_TRUE(AudioController::PlaySFX("SFX/hit"));

    // Regions: only the battle on show, never the idle battle.
    AudioController::SetRegion("IdleBattle");
    manager.Step(5.0f);
    EXPECT_FALSE(AudioController::PlaySFX("IdleBattle", "SFX/hit"));
    AudioController::SetRegion("MainBattle");
    EXPECT_FALSE(AudioController::PlaySFX("ArenaBattle", "SFX/hit"));
    EXPECT_TRUE(AudioController::PlaySFX("MainBattle", "SFX/hit"));
    // Switching the region cuts the playing "SFX" sounds and leaves the group resumed.
    EXPECT_EQ(AudioController::SwitchSFXToRegion("Story"), "MainBattle");
    EXPECT_TRUE(manager.playing().empty() || manager.playing().back().group != "SFX");
    EXPECT_FALSE(audio->IsGroupStopped("SFX"));
    EXPECT_TRUE(AudioController::PlaySFX("Story", std::vector<std::string>{"SFX/hit"}));
}

TEST_F(Sfx, InsertEffectsAndDelayedEffects) {
    AudioController::PlayInsertSFX("INSERT/INSERT_VILLAGE");
    ASSERT_TRUE(audio->NowPlayingInsertSFX());
    AudioController::PlayInsertSFX("INSERT/INSERT_TEAM");  // the second stops the first
    ASSERT_EQ(manager.playing().size(), 1u);
    EXPECT_EQ(manager.playing()[0].clip, "Clips/INSERT/INSERT_TEAM");
    AudioController::StopNowPlayingInsertSFX();
    EXPECT_TRUE(manager.playing().empty());
    EXPECT_FALSE(audio->NowPlayingInsertSFX());

    // A delayed effect waits real time, also with the game paused.
    clock.SetTimeScale(0);
    audio->QueueSFX("UI/btn/ok", 0.1f);
    clock.Tick(0.05f);
    tasks.Update();
    EXPECT_TRUE(manager.playing().empty());
    clock.Tick(0.06f);
    tasks.Update();
    EXPECT_EQ(manager.playing().size(), 1u);
}

// ---- music

struct Bgm : ::testing::Test {
    Sound::MemorySoundAssets assets;
    Sound::RecordingAudioSource a, b;
    Sound::SoundtrackCache cache{assets};
    Sound::JukeBox jukeBox{a, b, [] { return 7u; }};
    std::optional<std::string> mainBackground = "bg_forest";
    Sound::BGMPlayer player{jukeBox, cache, {[this](const std::string&) { return mainBackground; },
                                             [](const std::string& bg) { return "TRACK_" + bg; }}};
    void SetUp() override {
        assets.AddClip("Bgm", "DEFAULT/VILLAGE", 30);
        assets.AddClip("Bgm", "DEFAULT/UNIT", 30);
        assets.AddClip("SoundA", "DEFAULT/LOBBY", 10);
        assets.AddClip("Bgm", "event/winter", 30);
        assets.AddClip("Bgm", "DEFAULT/TRACK_bg_forest", 30);
    }
    Sound::IAudioSource& Src() { return jukeBox.audioSource(); }
};

TEST_F(Bgm, SameStateRequestsAreSkippedAndMissingTracksChangeNothing) {
    player.PlayBGM(Sound::EDefaultBGMType::VILLAGE);
    ASSERT_TRUE(Src().isPlaying());
    EXPECT_EQ(Src().clip()->name, "VILLAGE");
    const int loads = assets.clipLoads;
    static_cast<Sound::RecordingAudioSource&>(Src()).Step(5);
    player.PlayBGM(Sound::EDefaultBGMType::VILLAGE);  // same state: skipped
    EXPECT_FLOAT_EQ(Src().time(), 5.0f);
    player.PlayBGM(Sound::EDefaultBGMType::VILLAGE, true);  // restarts from the kept track
    EXPECT_FLOAT_EQ(Src().time(), 0.0f);
    EXPECT_EQ(assets.clipLoads, loads);

    // A track that is not found: the old music and the record stay, so the next request of
    // that type is not skipped as "same state".
    player.PlayBGM(Sound::EDefaultBGMType::LEAGUE);
    EXPECT_EQ(player.currentType(), Sound::EDefaultBGMType::VILLAGE);
    EXPECT_EQ(Src().clip()->name, "VILLAGE");
    // An id with a slash is looked up unchanged.
    player.PlayBGM(Sound::EDefaultBGMType::VILLAGE_CONCERT, true, "event/winter");
    EXPECT_EQ(Src().clip()->name, "winter");
    EXPECT_EQ(player.currentTrackID(), "event/winter");
}

TEST_F(Bgm, BattleMusicSaveAndLoad) {
    player.PlayBattleBGM("MainBattle");
    EXPECT_EQ(player.currentTrackID(), "LOBBY");
    EXPECT_EQ(player.currentType(), Sound::EDefaultBGMType::BATTLE);
    player.SavePlayingInfo();
    player.PlayBattleBGM("IdleBattle");
    EXPECT_EQ(player.currentTrackID(), "TRACK_bg_forest");
    EXPECT_EQ(player.currentBattleName(), "IdleBattle");
    // Same track playing: nothing changes, not even the battle name.
    player.PlayBattleBGM("OtherBattle");
    EXPECT_EQ(player.currentBattleName(), "IdleBattle");
    player.PlayBattleBGM("MainBattle");
    mainBackground.reset();
    player.PlayBattleBGM("IdleBattle");  // no background: nothing
    EXPECT_EQ(player.currentBattleName(), "MainBattle");

    player.PlayBGM(Sound::EDefaultBGMType::UNIT);
    player.LoadPlayingInfo();  // the saved battle needs its background again
    EXPECT_EQ(player.currentType(), Sound::EDefaultBGMType::UNIT);
    mainBackground = "bg_forest";
    player.LoadPlayingInfo();
    EXPECT_EQ(player.currentTrackID(), "LOBBY");

    Sound::BGMPlayer second{jukeBox, cache, {}};
    EXPECT_TRUE(second.IsRemoved());
    EXPECT_EQ(Sound::BGMPlayer::Instance(), &player);
}

TEST_F(Bgm, JukeBoxPlayOrderRefillsPowerAndPause) {
    auto track = std::make_shared<Sound::SoundTrack>();
    track->ID = "three";
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<Sound::AudioClip>();
        c->name = "c" + std::to_string(i);
        c->length = 1;
        track->Sounds.push_back(c);
    }
    jukeBox.SetShuffle(false);
    EXPECT_THROW(jukeBox.Play(nullptr, 0, false), std::exception);
    jukeBox.Play(track, 0, false);
    std::vector<std::string> order{Src().clip()->name};
    for (int i = 0; i < 5; ++i) {
        a.Step(1.5f);
        b.Step(1.5f);
        jukeBox.Update();
        order.push_back(Src().clip()->name);
    }
    // The play order runs out and refills (loop).
    // The refilled order starts at the clip that played last, so it plays once more.
    EXPECT_EQ(order, (std::vector<std::string>{"c0", "c1", "c2", "c2", "c0", "c1"}));

    // Pausing twice or resuming while playing does nothing; power off pauses and keeps the clip.
    jukeBox.Resume();
    jukeBox.Pause();
    jukeBox.Pause();
    EXPECT_EQ(jukeBox.State(), Sound::JukeBox::StateType::Pause);
    EXPECT_FALSE(Src().isPlaying());
    jukeBox.Resume();
    EXPECT_TRUE(Src().isPlaying());
    jukeBox.TurnOff();
    jukeBox.Pause();  // nothing with the power off
    jukeBox.Resume();
    EXPECT_FALSE(Src().isPlaying());
    jukeBox.TurnOn();
    EXPECT_TRUE(Src().isPlaying());

    // Shuffled orders come from the seed source and hold each index once.
    jukeBox.SetShuffle(true);
    jukeBox.Play(track, 0, false);
    std::vector<std::int32_t> seen{jukeBox.TrackIndex()};
    for (auto i : jukeBox.playList()) seen.push_back(i);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(jukeBox.GetClipName(2), "c2");
    EXPECT_EQ(jukeBox.GetClipName(3), "");
}

}  // namespace
