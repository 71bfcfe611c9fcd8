// The console's time-slip window over the Start context: the texts of the server time, the game
// time and the slip, and the steps that move the slip, never before the present, each change
// sent to the server whole.
#include "game/ui/WorldHubRig.h"

#include <string>

#include "contexts/MetaContext.h"
#include "contexts/StartContext.h"
#include "game/meta/LocalConfigService.h"
#include "game/meta/TimeService.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/SettingsStore.h"

#include <filesystem>
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestSystem.h"
#include "game/ui/framework/MsgPopup.h"

namespace ContTestSystemTest {
namespace {

using Debug::ContTest::ContTestSystemTimeSlip;

// Fixture for the console windows that need a time service, a test build and a Start context. The
// test bodies drive the windows by button presses and read the results back from labels, from the
// context and from the calls recorded by the local server.
class ContTestSystem : public UITest::WorldHubScreen {
protected:
    Engine::SceneObject* window = nullptr;
    // Built on the base fixture's clock, which exists before this member does. The hub gets only a
    // raw pointer to it, so the base TearDown has to finish with the hub before the fixture is
    // destroyed.
    Meta::EngineTimeService timeService{clock};

    void ConfigureHub(UI::UIBattle::Env& e) override { e.time = &timeService; }

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        worldTestBuild = true;
        WorldHubScreen::SetUp();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        Debug::BindTestTools(std::move(tools));
        StartContext& start = rig.contexts.start();
        // The half second shows how the texts treat a fraction: the seconds label is expected as
        // 1767225600, with the .5 dropped.
        start.ReplaceStartEstimatedServerTime(1767225600.5);  // 2026-01-01T00:00:00 UTC
        start.ReplaceStartGameTime(1767225600.5);
        start.ReplaceStartUserTimeSlip(0);
        window = hub->OpenContTestUI(ContTestSystemTimeSlip::kPath);
        // A fatal failure here makes GoogleTest skip the test body, so the tests may use window
        // without checking it again. TearDown still runs.
        ASSERT_NE(window, nullptr);
        AdvanceUnscaled(0.5f);
    }
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }
    std::string Text(const char* name) {
        return window->Find(std::string("Window/") + name)->GetComponent<Engine::Text>()->text;
    }
    void Press(const char* step) {
        // In a helper, ASSERT leaves only the helper and the calling test carries on; the step
        // name in the message tells which press failed.
        ASSERT_TRUE(Click(*window->Find(std::string("Window/Steps/") + step))) << step;
        AdvanceUnscaled(0.3f);
    }
    double Slip() { return rig.contexts.start().startUserTimeSlip().Value; }
};

TEST_F(ContTestSystem, TheTextsShowTheTimesAndTheSlip) {
    EXPECT_EQ(Text("ServerTimeFormat"), "2026-01-01T00:00:00");
    EXPECT_EQ(Text("ServerTimeSec"), "1767225600");
    EXPECT_EQ(Text("SlipDeltaFormat"), "0 Day 00:00:00");
    EXPECT_EQ(Text("SlipDeltaSec"), "") << "no digits for a slip of 0";
    // 172800 + 10800 + 240 + 5.25 = 183845.25. The slip and the game time are both written by
    // hand, so each label is checked against its own value. The seconds label keeps the .25, while
    // the formatted game time cuts its 5.75 seconds to 05 instead of rounding up.
    rig.contexts.start().ReplaceStartUserTimeSlip(2 * 86400 + 3 * 3600 + 4 * 60 + 5.25);
    rig.contexts.start().ReplaceStartGameTime(1767225600.5 + 2 * 86400 + 3 * 3600 + 4 * 60 + 5.25);
    Frame();
    EXPECT_EQ(Text("SlipDeltaFormat"), "2 Day 03:04:05");
    EXPECT_EQ(Text("SlipDeltaSec"), "183845.25");
    EXPECT_EQ(Text("GameTimeFormat"), "2026-01-03T03:04:05");
}

TEST_F(ContTestSystem, StepsMoveTheSlipAndSendItWholeButNeverBeforeThePresent) {
    // Calls are counted from here, so whatever was sent while the window opened does not matter.
    const std::size_t before = rig.server.calls.size();
    Press("DeltaQuarterAddButton");
    Press("DeltaDayAddButton");
    // A quarter hour and a day: 900 + 86400 = 87300.
    EXPECT_EQ(Slip(), 87300);
    ASSERT_EQ(rig.server.calls.size(), before + 2);
    EXPECT_EQ(rig.server.calls.back().cmd, "player/testSetTimeSlip");
    EXPECT_EQ(rig.server.calls.back().request.at("deltaSec"), 87300) << "the whole slip, not the step";
    // A step back larger than the slip sets it to 0 and sends 0.
    Press("DeltaWeekSubButton");
    // 87300 - 604800 would be negative, so the slip stops at 0. This still counts as a change and
    // is the third call.
    EXPECT_EQ(Slip(), 0);
    EXPECT_EQ(rig.server.calls.back().request.at("deltaSec"), 0);
    // At 0 a step back is refused with a toast, and nothing is sent.
    Press("DeltaMinuteSubButton");
    EXPECT_EQ(rig.server.calls.size(), before + 3);
    EXPECT_EQ(hub->GetToastMessage()->shownText(), Debug::ContTest::kNoPastText);
    EXPECT_EQ(Slip(), 0);
}

constexpr const char* kConfig = "app";

TEST_F(ContTestSystem, TheServerWindowOffersNoSwitch) {
    Engine::SceneObject* server = hub->OpenContTestUI(Debug::ContTest::ContTestSystemServer::kPath);
    ASSERT_NE(server, nullptr);
    AdvanceUnscaled(0.5f);
    ASSERT_TRUE(Click(*server->Find("Window/Buttons/ServerModeLocalButton")));
    AdvanceUnscaled(0.3f);
    // Any popup would have become the top modal, so finding the server window still there shows
    // that the press opened nothing.
    EXPECT_EQ(hub->TopModal()->gameObject(), server) << "Local does nothing";
    ASSERT_TRUE(Click(*server->Find("Window/Buttons/ServerModeProductionButton")));
    AdvanceUnscaled(0.3f);
    auto* popup = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    bool todo = false;
    for (auto* t : popup->gameObject()->GetComponentsInChildren<Engine::Text>(false)) todo = todo || t->text == "TODO";
    EXPECT_TRUE(todo);
}

TEST_F(ContTestSystem, TheSpeedWindowAddsItsStepsAndResetsToOne) {
    std::vector<float> deltas;
    // Starts from a copy of the tools bound in SetUp, so the contexts and the test-build answer
    // stay in place when the set is bound again with one more hook.
    Debug::ToolsEnv tools = Debug::Tools();
    // The hook records the delta and does not apply it, so the rate is still 2.5 at the reset,
    // which asks for 1 - 2.5 = -1.5. Had the first two steps been applied, the rate would be 3.49
    // and the reset -2.49. It holds deltas by reference, so presses must stay within this test
    // body.
    tools.addTestGameSpeedDelta = [&](float d) { deltas.push_back(d); };
    Debug::BindTestTools(std::move(tools));
    Meta::ITimeService* time = hub->env().time;
    ASSERT_NE(time, nullptr);
    time->SetTimeRateForTest(2.5f);
    Engine::SceneObject* speed = hub->OpenContTestUI(Debug::ContTest::ContTestSystemSpeed::kPath);
    ASSERT_NE(speed, nullptr);
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(speed->Find("Window/CurrentTestRate")->GetComponent<Engine::Text>()->text, "2.5");
    for (const char* b : {"SpeedPlus10Button", "SpeedMinus001Button", "SpeedResetButton"}) {
        ASSERT_TRUE(Click(*speed->Find(std::string("Window/Steps/") + b))) << b;
        AdvanceUnscaled(0.3f);
    }
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[0], 1.0f);
    EXPECT_FLOAT_EQ(deltas[1], -0.01f);
    EXPECT_FLOAT_EQ(deltas[2], -1.5f) << "the reset brings a multiplier of 2.5 back to 1";
    time->SetTimeRateForTest(1.0f);
}

// Fixture for the language window, which needs a config service in the Meta context. Unlike the
// time-slip fixture it opens no window in SetUp; the test does that itself.
class ContTestLanguage : public UITest::WorldHubScreen {
protected:
    Meta::LocalConfigService* config = nullptr;

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        WorldHubScreen::SetUp();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        tools.isTestBuild = [] { return true; };
        Debug::BindTestTools(std::move(tools));
        MetaContext& meta = rig.contexts.meta();
        // A service already in the context is kept. Otherwise one is made that starts from
        // English, so the Korean press is a real change of language.
        if (!meta.hasMetaLocalConfigService()) {
            held = std::make_shared<Meta::LocalConfigService>(settings, packed, Meta::SystemLanguage::English);
            // The context receives a raw pointer; held keeps the service alive for the length of
            // the test.
            meta.SetMetaLocalConfigService(held.get());
        }
        config = meta.LocalConfigService();
    }
    void TearDown() override {
        WorldHubScreen::TearDown();
        Debug::UnbindTestTools();
    }
    // Backed by a file in the temp directory. Members are destroyed in reverse order, so held,
    // declared last, releases its service before the settings and packed files it was built from.
    Engine::SettingsStore settings{std::filesystem::temp_directory_path() / "zr-console-language-test.json"};
    Engine::PackedFiles packed{std::string(ZR_FIXTURES_DIR) + "/config/" + kConfig};
    std::shared_ptr<Meta::LocalConfigService> held;
};

TEST_F(ContTestLanguage, OneButtonPerLanguageAndAPressStoresItAndRestarts) {
    Engine::SceneObject* window = hub->OpenContTestUI(Debug::ContTest::ContTestSystemLanguage::kPath);
    ASSERT_NE(window, nullptr);
    AdvanceUnscaled(0.5f);
    Engine::SceneObject& rows = *window->Find("Window/LanguageRows");
    std::vector<std::string> names;
    for (const auto& b : rows.children()) names.push_back(b->Find("Text")->GetComponent<Engine::Text>()->text);
    // The order matters as well as the set: the press below picks its button by index, and child 1
    // is Korean.
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Korean", "Japanese", "Chinese", "ChineseSimplified",
                                               "ChineseTraditional", "German", "French", "Thai"}));
    ASSERT_TRUE(Click(*rows.child(1)));
    Frame();
    EXPECT_EQ(config->GetLanguage(), Meta::SystemLanguage::Korean);
    // The restart is observed through its loading window; the test does not wait for anything
    // after it.
    EXPECT_TRUE(hub->IsLoadingWindowOpened("SystemReboot"));
}

}  // namespace
}  // namespace ContTestSystemTest
