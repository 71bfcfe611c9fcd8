// The small testers: the profiler view's figures as it shows them (its frame rate from scaled
// over real frame time, every interval; whole mebibytes), placed hidden under the hub; the room
// tester's flag; the tooltip test button's log lines; the music slice tester and its cuts.
#include "game/ui/battle/BattleScreenRig.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/testers/Testers.h"
#include "platform/engine/ClipSamples.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SoundManager.h"
#include "platform/engine/UIControls.h"

namespace DebugTestersTest {
namespace {

using Debug::Testers::ProfilerView;

TEST(Testers, MemoryFiguresShowInWholeMebibytesAndTheRoomTesterNeverForcesNoClear) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0MB"}, Case{1048575, "0MB"}, Case{1048576, "1MB"}, Case{5 * 1048576 + 7, "5MB"}, Case{-3, "0MB"}})
        EXPECT_EQ(Debug::Testers::MebibytesText(c.bytes), c.text) << c.bytes;
    const Debug::Testers::MemoryFigures m = Debug::Testers::ReadMemoryFigures();
    EXPECT_GT(m.workingSet, 0);
    EXPECT_GE(m.reserved, m.unusedReserved);
    EXPECT_FALSE(Debug::Testers::RoomTester::IsForceNoClear());
}

TEST(Testers, TheChatClientTestAssetIsNeverLoaded) {
    EXPECT_STREQ(Debug::Testers::ChatClientTestSO::kDefaultPath, "SOs/ChatClientTestSO");
    EXPECT_EQ(Debug::Testers::ChatClientTestSO::GetStatic(), nullptr);
}

TEST(Testers, TheTooltipButtonLogsEightLinesOfK) {
    std::vector<std::string> lines;
    ZR::Log::BindDebug([&](std::string_view m) { lines.emplace_back(m); });
    Debug::Testers::UITooltipTestButton().OnClickTestButton();
    ZR::Log::BindDebug({});
    EXPECT_EQ(lines, std::vector<std::string>(8, std::string(45, 'K')));
}

// The music slice: an empty slice or a missing source or clip plays nothing; a slice plays from
// its beginning and stops after its length of game time (never while the time scale is 0).
TEST(Testers, TheMusicSliceTesterPlaysItsSliceForItsLengthOfGameTime) {
    Engine::Clock clock;
    Debug::ToolsEnv tools;
    tools.clock = &clock;
    Debug::BindTestTools(std::move(tools));
    auto clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"bgm_field", 60, nullptr});
    Engine::RecordingAudioSource source;
    Debug::Testers::BgmClipTester tester;
    tester.BgmClipInfo = {"bgm_field", 10, 10};
    tester.PlayClip();  // no source yet
    tester.SetAudioSource(&source, [clip](const std::string& name) { return name == clip->name ? clip : nullptr; });
    tester.PlayClip();  // begin not below end
    tester.BgmClipInfo = {"bgm_other", 10, 25};
    tester.PlayClip();  // no such clip
    EXPECT_TRUE(source.log.empty());
    EXPECT_FALSE(tester.StopPending());

    tester.BgmClipInfo = {"bgm_field", 10, 25};
    tester.PlayClip();
    EXPECT_EQ(source.log, std::vector<std::string>{"play bgm_field@10"});
    clock.SetTimeScale(0);
    for (int i = 0; i < 100; ++i) {
        clock.Tick(1);
        tester.Update();
    }
    EXPECT_TRUE(source.isPlaying()) << "a time scale of 0 holds the stop";
    clock.SetTimeScale(1);
    clock.Tick(14.5f);
    tester.Update();
    EXPECT_TRUE(source.isPlaying());
    clock.Tick(0.5f);
    tester.Update();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip(), nullptr);
    EXPECT_EQ(source.log.back(), "stop");
    Debug::UnbindTestTools();
}

// A slice running past its clip's end: with Loop the source plays the clip again from its
// beginning until the slice's stop; without, the clip's end ends it.
TEST(Testers, TheMusicSliceTesterLoopsItsClipWhenAsked) {
    Engine::Clock clock;
    Debug::ToolsEnv tools;
    tools.clock = &clock;
    Debug::BindTestTools(std::move(tools));
    auto clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"bgm_field", 60, nullptr});
    for (const bool loop : {false, true}) {
        Engine::RecordingAudioSource source;
        Debug::Testers::BgmClipTester tester;
        tester.SetAudioSource(&source, [clip](const std::string&) { return clip; });
        tester.BgmClipInfo = {"bgm_field", 50, 80};
        tester.Loop = loop;
        tester.PlayClip();
        EXPECT_EQ(source.loop(), loop);
        clock.Tick(15);
        source.Step(15);
        tester.Update();
        EXPECT_EQ(source.isPlaying(), loop) << "15 s into the slice, looping " << loop;
        if (loop) {
            EXPECT_FLOAT_EQ(source.time(), 5) << "the clip started again from its beginning";
        }
        clock.Tick(15);
        source.Step(15);
        tester.Update();
        EXPECT_FALSE(source.isPlaying()) << "the slice's stop, looping " << loop;
    }
    Debug::UnbindTestTools();
}

// A 16-bit WAV clip of `frames` frames at 100 Hz; frame i of channel c holds (i + 1) x step[c].
Engine::ClipPtr Tone(std::vector<std::int32_t> step, std::int32_t frames) {
    const auto channels = static_cast<std::uint32_t>(step.size());
    std::vector<std::uint8_t> b;
    const auto put = [&b](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(frames) * channels * 2;
    b = {'R', 'I', 'F', 'F'};
    put(36 + data, 4);
    for (char ch : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(ch));
    put(16, 4);  // format chunk size
    put(1, 2);   // PCM
    put(channels, 2);
    put(100, 4);
    put(200 * channels, 4);  // bytes a second
    put(2 * channels, 2);    // bytes a frame
    put(16, 2);
    for (char ch : std::string("data")) b.push_back(static_cast<std::uint8_t>(ch));
    put(data, 4);
    for (std::int32_t i = 0; i < frames; ++i)
        for (std::int32_t s : step) put(static_cast<std::uint32_t>((i + 1) * s), 2);
    return std::make_shared<Engine::AudioClip>(
        Engine::AudioClip{"tone", frames / 100.0f, std::make_shared<const std::vector<std::uint8_t>>(std::move(b))});
}

// A cut is (stop - start) x f samples from frame start x f, both truncated; past the clip's end it
// is silent; several channels are mixed down to one. An empty cut, one starting outside the clip,
// or a clip that is not a PCM WAV makes no clip and says why.
TEST(Testers, TheMusicSliceTesterCutsAOneChannelSubclip) {
    const Engine::ClipPtr mono = Tone({64}, 100), stereo = Tone({96, 32}, 100);
    struct Case {
        const char* what;
        Engine::ClipPtr clip;
        float start, stop;
        std::int32_t first, count, real;  // first frame, samples, samples inside the clip
    };
    const Case cases[] = {
        {"a cut inside the clip", mono, 0.1f, 0.35f, 10, 25, 25},
        {"both ends truncated", mono, 0.125f, 0.2f, 12, 7, 7},
        {"from the first frame to the last", mono, 0, 1, 0, 100, 100},
        {"running past the end", mono, 0.9f, 1.2f, 90, 30, 10},
        {"two channels mixed down", stereo, 0.5f, 0.6f, 50, 10, 10},
    };
    for (const Case& c : cases) {
        for (bool stream : {true, false}) {
            const auto cut = Debug::Testers::BgmClipTester::MakeSubclip(c.clip, c.start, c.stop, stream);
            ASSERT_NE(cut, nullptr) << c.what;
            EXPECT_EQ(cut->name, "tone-sub") << c.what;
            EXPECT_EQ(cut->stream, stream) << c.what;
            EXPECT_FLOAT_EQ(cut->length, c.count / 100.0f) << c.what;
            const auto read = Engine::ReadClipSamples(*cut);
            ASSERT_TRUE(read.has_value()) << c.what;
            EXPECT_EQ(read->frequency, 100) << c.what;
            EXPECT_EQ(read->channels, 1) << c.what;
            std::vector<float> expected(static_cast<std::size_t>(c.count), 0.0f);
            for (std::int32_t i = 0; i < c.real; ++i) expected[i] = static_cast<float>((c.first + i + 1) * 64) / 32768;
            EXPECT_EQ(read->samples, expected) << c.what;
        }
    }

    std::vector<std::string> warnings;
    ZR::Log::BindWarning([&](std::string_view m) { warnings.emplace_back(m); });
    auto ogg = std::make_shared<Engine::AudioClip>(Engine::AudioClip{
        "bgm", 1, std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'O', 'g', 'g', 'S'})});
    struct Refused {
        const char* what;
        Engine::ClipPtr clip;
        float start, stop;
        const char* reason;
    };
    const Refused refused[] = {
        {"stop before start", mono, 0.5f, 0.2f, "holds no samples"},
        {"an empty slice", mono, 0.3f, 0.3f, "holds no samples"},
        {"less than one sample", mono, 0.3f, 0.305f, "holds no samples"},
        {"starting at the end", mono, 1, 1.5f, "starts outside the clip"},
        {"starting past the end", mono, 3, 4, "starts outside the clip"},
        {"starting before the clip", mono, -0.5f, 0.2f, "starts outside the clip"},
        {"not a WAV", ogg, 0, 0.5f, "not a WAV file"},
        {"no clip", nullptr, 0, 0.5f, "no clip"},
    };
    for (const Refused& r : refused) {
        warnings.clear();
        EXPECT_EQ(Debug::Testers::BgmClipTester::MakeSubclip(r.clip, r.start, r.stop, true), nullptr) << r.what;
        ASSERT_EQ(warnings.size(), 1u) << r.what;
        EXPECT_NE(warnings[0].find(r.reason), std::string::npos) << r.what << ": " << warnings[0];
    }
    ZR::Log::BindWarning({});
}

class Profiler : public BattleScreenTest::ScreenFixture {
protected:
    bool testBuild = true;
    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.clock = &clock;
        tools.isTestBuild = [this] { return testBuild; };
        Debug::BindTestTools(std::move(tools));
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        Debug::UnbindTestTools();
    }
    std::string Text(Engine::SceneObject& view, const char* name) {
        return view.Find(std::string("Panel/") + name)->GetComponent<Engine::Text>()->text;
    }
};

TEST_F(Profiler, ItWaitsHiddenUnderTheHubAndReadsTheScaledFrameRate) {
    Debug::Testers::AttachProfilerView(*hub->gameObject());
    Engine::SceneObject* view = hub->gameObject()->Find("ProfilerView");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->activeSelf());
    Debug::Testers::AttachProfilerView(*hub->gameObject());
    EXPECT_EQ(hub->gameObject()->Find("ProfilerView"), view) << "placed once";

    // Shown, at time scale 2 and 50 real frames a second: it reads 100 after its half second.
    view->SetActive(true);
    clock.SetTimeScale(2.0f);
    AdvanceUnscaled(0.6f, 0.02f);
    EXPECT_EQ(Text(*view, "Fps"), "100");
    EXPECT_NE(Text(*view, "TotalMemoryUsed"), "-");
    EXPECT_EQ(Text(*view, "MonoHeapSize"), "0MB");
}

TEST_F(Profiler, OutsideATestBuildItDestroysItsOwnObject) {
    testBuild = false;
    Debug::Testers::AttachProfilerView(*hub->gameObject());
    Engine::SceneObject* view = hub->gameObject()->Find("ProfilerView");
    ASSERT_NE(view, nullptr);
    view->SetActive(true);
    AdvanceUnscaled(0.6f, 0.02f);
    EXPECT_EQ(hub->gameObject()->Find("ProfilerView"), nullptr) << "nothing is left to show";
}

}  // namespace
}  // namespace DebugTestersTest
