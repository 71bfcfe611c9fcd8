// Effects and music through SDL2_mixer on the dummy audio driver: clips decode from their bytes,
// group caps hold per cap key, groups and handles stop, and a music channel plays its clip.
#include "platform/window/MixerAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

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
    mixer.StopGroup("SFX");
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

}  // namespace
