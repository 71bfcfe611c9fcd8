// The small testers: the profiler view's figures as it shows them (its frame rate from scaled
// over real frame time, every interval; whole mebibytes), placed hidden under the hub; the room
// tester's flag; the tooltip test button's log lines; the music slice tester.
#include "game/ui/battle/BattleScreenRig.h"

#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/testers/Testers.h"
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

TEST_F(Profiler, OutsideATestBuildItTakesItselfOutOfPlay) {
    testBuild = false;
    Debug::Testers::AttachProfilerView(*hub->gameObject());
    Engine::SceneObject* view = hub->gameObject()->Find("ProfilerView");
    ASSERT_NE(view, nullptr);
    view->SetActive(true);
    AdvanceUnscaled(0.6f, 0.02f);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(Text(*view, "Fps"), "-");
}

}  // namespace
}  // namespace DebugTestersTest
