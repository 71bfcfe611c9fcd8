// Effects and music through SDL2_mixer on the dummy audio driver: clips decode from their bytes,
// group caps hold per cap key, groups and handles stop, an effect's handle tells whether it still
// plays, a music channel plays its clip (also from a time into it), and the open mixer decodes
// the clips that are no PCM WAV for the clip readers.
#include "platform/window/MixerAudio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "FixturesDir.h"
#include "platform/engine/ClipSamples.h"

namespace {

// A mono 8-bit PCM WAV tone.
Engine::ClipPtr Tone(const std::string& name, float seconds) {
    const int rate = 8000;
    const auto n = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::uint8_t> b;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + n);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    tag("data");
    put32(n);
    for (std::uint32_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(128 + 60 * std::sin(i * 0.3)));
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = name;
    clip->length = seconds;
    clip->bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(b));
    return clip;
}

TEST(MixerAudio, PlaysCapsAndStopsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ZRWindow::MixerSoundManager mixer;
    if (!mixer.ok()) GTEST_SKIP() << "no audio device could be opened";
    mixer.CreateGroup("SFX", -1);
    mixer.SetGroupCap("SFX", 1);
    mixer.CreateGroup("UI", -1);
    mixer.SaveClipToGroup("SFX", Tone("Clips/SFX/hit", 2.0f));
    mixer.SaveClipToGroup("UI", Tone("Clips/UI/ok", 2.0f));
    ASSERT_TRUE(mixer.GetClip("Clips/SFX/hit"));

    const auto hit = mixer.PlayCappedSFX("Clips/SFX/hit", "Clips/SFX/hit", 0.5f, 1.0f, false);
    ASSERT_TRUE(hit);
    EXPECT_FALSE(mixer.PlayCappedSFX("Clips/SFX/hit", "Clips/SFX/hit", 0.5f, 1.0f, false));  // cap 1
    const auto ok1 = mixer.PlayCappedSFX("Clips/UI/ok", "Clips/UI/ok", 1.0f, 1.0f, true);
    const auto ok2 = mixer.PlayCappedSFX("Clips/UI/ok", "Clips/UI/ok", 1.0f, 1.0f, false);
    ASSERT_TRUE(ok1 && ok2);
    EXPECT_EQ(mixer.PlayingCount(), 3u);
    EXPECT_TRUE(mixer.IsHandlePlaying(*hit));
    mixer.StopGroup("SFX");
    EXPECT_FALSE(mixer.IsHandlePlaying(*hit)) << "a stopped effect plays no more";
    EXPECT_TRUE(mixer.IsHandlePlaying(*ok1));
    EXPECT_EQ(mixer.PlayingCount(), 2u);
    mixer.StopHandle(*ok2);
    EXPECT_EQ(mixer.PlayingCount(), 1u);
    mixer.StopClip("Clips/UI/ok");
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    EXPECT_FALSE(mixer.PlayCappedSFX("Clips/UI/none", "x", 1, 1, false));

    // A music channel plays its clip, pauses, resumes and stops.
    mixer.SaveClipToGroup("BGM", Tone("VILLAGE", 2.0f));
    auto source = mixer.MusicSource(0);
    source->SetClip(mixer.GetClip("VILLAGE"));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    mixer.PlayMusic("VILLAGE", true);

    // A track's clip from the music packages is in no group: the channel decodes it itself.
    auto other = mixer.MusicSource(1);
    other->SetClip(Tone("village_theme", 2.0f));
    other->Play();
    EXPECT_TRUE(other->isPlaying());
    EXPECT_FALSE(mixer.GetClip("village_theme"));
}

// A music channel given a time before its play starts the clip there: near the end of a clip it
// soon ends, where the same clip from its beginning still plays; past the end it does not start;
// a looping channel plays the whole clip again after the part, and a time set while it plays
// goes on from there.
TEST(MixerAudio, AMusicChannelStartsItsClipAtTheTimeSetBeforeThePlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ZRWindow::MixerSoundManager mixer;
    if (!mixer.ok()) GTEST_SKIP() << "no audio device could be opened";
    const Engine::ClipPtr clip = Tone("theme", 2.0f);
    auto late = mixer.MusicSource(0), whole = mixer.MusicSource(1);
    late->SetClip(clip);
    late->SetTime(1.9f);
    EXPECT_FLOAT_EQ(late->time(), 1.9f) << "the time before the play is where it starts";
    late->Play();
    EXPECT_TRUE(late->isPlaying());
    EXPECT_GE(late->time(), 1.89f);
    whole->SetClip(clip);
    whole->Play();
    SDL_Delay(700);
    mixer.Step(0.7f);
    EXPECT_FALSE(late->isPlaying()) << "a tenth of a second was left";
    EXPECT_TRUE(whole->isPlaying());

    late->SetTime(5.0f);
    late->Play();
    EXPECT_FALSE(late->isPlaying()) << "past the clip's end nothing plays";

    late->SetLoop(true);
    late->SetTime(1.9f);
    late->Play();
    SDL_Delay(700);
    mixer.Step(0.7f);
    EXPECT_TRUE(late->isPlaying()) << "the loop goes on with the whole clip";
    EXPECT_LT(late->time(), 1.0f) << "from its beginning";

    whole->SetTime(1.95f);
    SDL_Delay(400);
    mixer.Step(0.4f);
    EXPECT_FALSE(whole->isPlaying()) << "a time set while it plays goes on from there";
}

// The open mixer reads the samples of an Ogg Vorbis clip (one second of a 440 Hz tone) for the
// clip readers, as it decodes them for playing; without it such a clip is refused.
TEST(MixerAudio, TheOpenMixerDecodesClipsThatAreNoWav) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/audio/tone_440hz_1s.ogg", std::ios::binary);
    ASSERT_TRUE(in.good());
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                   std::istreambuf_iterator<char>());
    const Engine::AudioClip ogg{"tone", 1.0f, bytes};
    std::string error;
    EXPECT_FALSE(Engine::ReadClipSamples(ogg, &error).has_value()) << "no decoder without an open mixer";
    EXPECT_NE(error.find("not a WAV"), std::string::npos) << error;

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        ZRWindow::MixerSoundManager mixer;
        if (!mixer.ok()) GTEST_SKIP() << "no audio device could be opened";
        const std::optional<Engine::ClipSamples> read = Engine::ReadClipSamples(ogg, &error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(read->frequency, 22050);
        EXPECT_EQ(read->channels, 2);
        EXPECT_NEAR(static_cast<double>(read->frames()), 22050.0, 2205.0) << "about one second";
        float peak = 0;
        for (float v : read->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.7f) << "the tone's amplitude is one half";
        // A WAV still reads as it is, at its own rate.
        const auto wav = Engine::ReadClipSamples(*Tone("wav", 0.5f));
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->frequency, 8000);
        EXPECT_EQ(wav->channels, 1);
    }
    EXPECT_FALSE(Engine::ReadClipSamples(ogg).has_value()) << "the closed mixer decodes no more";
}

}  // namespace
