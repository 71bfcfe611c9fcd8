// The title scene: the touch to start through the event system, the network-feedback rules, the
// login-failure popup, the download bar by launch state, the title animation's end, the warm-up
// into the battle scene, and the version line.
#include "SceneFixture.h"

#include <filesystem>

#include "contexts/MetaContext.h"
#include "contexts/StartEntity.h"
#include "game/meta/LocalConfigService.h"
#include "game/start/LaunchTypes.h"
#include "game/ui/scene/LoadingScene.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/SettingsStore.h"

namespace {

using Start::ABDownloadState;
using Start::GDDownloadState;
using Start::JoinState;
using Start::LaunchState;

// Opens and closes titles over the start-up fixture. The tests write the Start context's states
// directly, step frames, and read the title's answer from its view, the states, the recorded
// loads, the quit counter and the analytics events.
class TitleScene : public SceneTest::SceneFixture {
protected:
    // Not owned: the scene holds the root and the root holds the controller. Both pointers are
    // good between OpenTitle and CloseTitle, and null otherwise.
    Engine::SceneObject* titleRoot = nullptr;
    UI::LoadingSceneController* title = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves that function alone, so this one has to stop by
        // itself before it uses the contexts.
        if (HasFatalFailure()) return;
        texts.Add("NOTICE_GAME_DATA_DOWNLOAD", "Downloading game data");
        texts.Add("NOTICE_GAME_ASSETBUNDLE_LOAD", "Loading");
        texts.Add("NOTICE_GAME_LOADTOSTART", "Ready");
        // A title opened now finds the launch waiting for its animation; tests that need another
        // state set it after OpenTitle.
        Start().ReplaceStartLaunchState(LaunchState::PendTitleAnimEnd);
    }

    void OpenTitle() {
        titleRoot = &AddSceneRoot("LoadingScene");
        title = &titleRoot->AddComponent<UI::LoadingSceneController>();
        title->RootCanvas = titleRoot;
        // The view does not exist until the controller has had a frame, so this step must come
        // before View() is used.
        Step();
        ASSERT_NE(title->view(), nullptr) << "the title view was not made";
    }
    void CloseTitle() {
        // Takes the root out of the fixture's lists as well as the scene, so TearDown does not
        // destroy it a second time.
        RemoveSceneRoot(*titleRoot);
        titleRoot = nullptr;
        title = nullptr;
    }
    UI::LoadingSceneUI& View() { return *title->view(); }
    // Puts the launch in the title with the given join state, then runs one frame so that the
    // controller has seen both before the test looks at the prompt.
    void InTitle(JoinState join = JoinState::AccountReady) {
        Start().ReplaceStartLaunchState(LaunchState::InTitle);
        Start().ReplaceStartJoinState(join, false);
        Step();
    }
};

TEST_F(TitleScene, TouchToStartOnlyOnceAndOnlyWhenTheAccountIsReady) {
    OpenTitle();
    InTitle(JoinState::AccountAccessing);
    EXPECT_FALSE(title->readyForNext()) << "no prompt before the account is ready";
    ASSERT_NE(View().TouchToStartText, nullptr);
    EXPECT_FALSE(View().TouchToStartText->activeInHierarchy()) << "the prompt's text waits for the account";
    // The tap itself must succeed here: the area takes the touch, and it is the title that
    // declines to act on it.
    EXPECT_TRUE(Tap(View().TouchToStartArea));
    EXPECT_EQ(Launch(), LaunchState::InTitle) << "a touch before the account is ready does nothing";

    Start().ReplaceStartJoinState(JoinState::AccountReady, false);
    Step();
    ASSERT_TRUE(title->readyForNext());
    auto* animator = View().animCI->GetComponent<Engine::ControllerAnimator>();
    ASSERT_NE(animator, nullptr);
    Advance(2.0f);
    EXPECT_EQ(animator->CurrentState(), "TouchToStart") << "the prompt plays once next_ready is set";
    EXPECT_TRUE(View().TouchToStartText->activeInHierarchy());

    ASSERT_TRUE(Tap(View().TouchToStartArea));
    EXPECT_EQ(Launch(), LaunchState::Started);
    // One touch moves three states together: the launch to Started, the join to
    // PlayerCreatingForSvr and the login to INIT.
    EXPECT_EQ(Start().startJoinState().Value, JoinState::PlayerCreatingForSvr);
    EXPECT_EQ(Start().startLoginState().Value, Start::LoginState::INIT);
    Advance(0.1f);
    EXPECT_EQ(animator->CurrentState(), "CloseScene");

    // The launch falls back to the title (as a cancelled start does): a second touch is ignored.
    Start().ReplaceStartLaunchState(LaunchState::InTitle);
    // With both states back to what allowed the first touch, nothing but the controller's own
    // memory of that touch can hold back the second.
    Start().ReplaceStartJoinState(JoinState::AccountReady, false);
    Tap(View().TouchToStartArea);
    EXPECT_EQ(Launch(), LaunchState::InTitle);
    // Two touches were made and one event is recorded, so the ignored touch reports nothing
    // either.
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].name, "tittle_end");

    // A new title scene of the same device: the touch counts, "tittle_end" is not sent again.
    CloseTitle();
    // The new controller has no touch behind it, so the launch starts again. The mark for the sent
    // event outlives the controller, which is why the count stays at 1.
    OpenTitle();
    InTitle();
    Tap(View().TouchToStartArea);
    EXPECT_EQ(Launch(), LaunchState::Started);
    EXPECT_EQ(analytics.size(), 1u) << "\"tittle_end\" goes once per device";
}

// The answer depends on both the error and the launch state. NETWORK_ERROR quits in PendGameData
// but goes back to Launch2Scene in Started; UNDER_MAINTN quits in PendGameData but asks for the
// account again in InTitle.
TEST_F(TitleScene, NetworkFeedbackRules) {
    // AskAccountAgain sets the launch to QueryAccountStatus and its query to Init; BackToLaunch2
    // cancels the start and loads Launch2Scene; Nothing leaves the launch state as it was.
    enum class Outcome { Quit, AskAccountAgain, BackToLaunch2, Nothing };
    struct Case {
        LaunchState state;
        const char* errType;
        Outcome outcome;
    } cases[] = {
        {LaunchState::PendServerStatus, "NETWORK_ERROR", Outcome::Quit},
        {LaunchState::PendGameData, "NETWORK_ERROR", Outcome::Quit},
        {LaunchState::InTitle, "NETWORK_ERROR", Outcome::Quit},
        {LaunchState::WorldReady, "NETWORK_ERROR", Outcome::Quit},
        {LaunchState::QueryAccountStatus, "UNDER_MAINTN", Outcome::AskAccountAgain},
        {LaunchState::InTitle, "UNDER_MAINTN", Outcome::AskAccountAgain},
        {LaunchState::PendGameData, "UNDER_MAINTN", Outcome::Quit},
        {LaunchState::PendGameData, "UPDATED_REQ", Outcome::Nothing},
        {LaunchState::Started, "UPDATED_REQ", Outcome::Nothing},
        {LaunchState::Started, "NETWORK_ERROR", Outcome::BackToLaunch2},
        {LaunchState::Started, "UNDER_MAINTN", Outcome::BackToLaunch2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Start::LaunchStateName(c.state)) + " " + c.errType);
        OpenTitle();
        // Set after OpenTitle, with no frame before the feedback call, so the title answers in
        // exactly the state of the case and has no chance to move on from it.
        Start().ReplaceStartLaunchState(c.state);
        // These two values differ from the ones expected later (AccountReady and Init), so a
        // handler that leaves them untouched fails the checks below.
        Start().ReplaceStartJoinState(JoinState::PlayerCreatingForSvr, false);
        Start().ReplaceStartQueryAccountStatusState(Start::QueryAccountStatusState::AccountAvail);
        quits = 0;
        // Loads() reads the loader's whole record; without the clearing, a Launch2Scene load of an
        // earlier case would count for this one.
        loader.calls.clear();
        title->OnNetErrorUserFeedback(c.errType);
        Step();
        Step();
        EXPECT_EQ(quits, c.outcome == Outcome::Quit ? 1 : 0);
        // The whole list is compared, so a second load or a load of another scene also counts as a
        // wrong answer.
        const bool toLaunch2 = Loads() == std::vector<std::string>{"Launch2Scene"};
        EXPECT_EQ(toLaunch2, c.outcome == Outcome::BackToLaunch2);
        if (c.outcome == Outcome::AskAccountAgain) {
            EXPECT_EQ(Launch(), LaunchState::QueryAccountStatus);
            EXPECT_EQ(Start().startQueryAccountStatusState().Value, Start::QueryAccountStatusState::Init);
        }
        if (c.outcome == Outcome::BackToLaunch2) {
            EXPECT_EQ(Launch(), LaunchState::InTitle) << "the start is cancelled first";
            EXPECT_EQ(Start().startJoinState().Value, JoinState::AccountReady);
        }
        if (c.outcome == Outcome::Nothing) {
            EXPECT_EQ(Launch(), c.state);
        }
        // The title goes first, then the loader gets two more frames, so that the next case does
        // not ask for its load while this one is still running.
        CloseTitle();
        Step();  // the scene change under way ends
        Step();
    }
}

// The game server outlives the title: every load of it listens to the server's feedback, and
// the loads share one listener on each of the server's two events, so restarts pile up none.
TEST_F(TitleScene, TitlesReloadedLeaveNoListenerBehindOnTheServer) {
    SceneTest::IdleGameServer idle;
    Start().SetStartBackendService(&idle.server, nullptr, nullptr);
    // The count is taken before the first title, so listeners that were there already do not
    // matter to the check.
    const std::size_t before = idle.FeedbackListeners();
    for (int load = 0; load < 3; ++load) {
        OpenTitle();
        CloseTitle();
        Step();
        // One listener on each of the two events makes two. They stay after the title is closed,
        // and the third load still finds before + 2, where a pair for each load would give before
        // + 6.
        EXPECT_EQ(idle.FeedbackListeners(), before + 2) << "load " << load;
    }
    // In this state an open title answers NETWORK_ERROR by quitting, so a count of 0 shows that
    // the listeners left on the server no longer reach a title.
    Start().ReplaceStartLaunchState(LaunchState::InTitle);
    idle.server.OnL1ErrorUserFeedback.Raise("NETWORK_ERROR");
    EXPECT_EQ(quits, 0) << "no title left to hear it";
    // The server is a local of this test and is gone before TearDown runs, so the context must let
    // go of it here.
    Start().RemoveStartBackendService();
}

// A test build's language button names the language in force and steps to the next one the
// client has (after the last the first), keeps it and loads the title again.
TEST_F(TitleScene, TheLanguageButtonStepsToTheNextLanguageAndLoadsTheTitleAgain) {
    Engine::SettingsStore settings{std::filesystem::temp_directory_path() / "zr-title-language-test.json"};
    Engine::PackedFiles packed{std::string(ZR_FIXTURES_DIR) + "/config/app"};
    Meta::LocalConfigService config(settings, packed, Meta::SystemLanguage::English);
    const auto& languages = Meta::LocalConfigService::LANGUAGES_AVAILABLE;
    // Starting from the last language makes a single tap cover the wrap to the first one.
    config.SetLanguage(languages.back(), false);
    MetaContext& meta = contexts->meta();
    // The service under test is a local, while the context lives on into TearDown. The service
    // found here is kept to be put back at the end; if there was none, the component is removed
    // again.
    Meta::LocalConfigService* before = meta.hasMetaLocalConfigService() ? meta.LocalConfigService() : nullptr;
    if (before != nullptr) meta.ReplaceMetaLocalConfigService(&config);
    else meta.SetMetaLocalConfigService(&config);
    Override<UI::SceneEnv>([](UI::SceneEnv& env) { env.enableTestMain = true; });
    OpenTitle();
    InTitle();
    Engine::SceneObject* button = UI::FindDeep(*View().TestControls, "btn_language");
    ASSERT_NE(button, nullptr);
    // Reads the text anew at each call, so the same helper serves before and after the tap.
    auto label = [button] { return UI::ObjectText(UI::FindDeep(*button, "Text")); };
    EXPECT_EQ(label(), ZR::EnumToString(languages.back()));
    ASSERT_TRUE(Tap(View().TouchShowTestCtrls));
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(config.GetLanguage(), languages.front()) << "after the last comes the first";
    EXPECT_EQ(label(), ZR::EnumToString(languages.front()));
    // The title is not reloaded directly: the way back to it starts at Launch2Scene.
    EXPECT_EQ(Loads(), std::vector<std::string>{"Launch2Scene"});
    // Closed before the service leaves the context, and while the local config is still alive;
    // TearDown would destroy the title after both.
    CloseTitle();
    if (before != nullptr) meta.ReplaceMetaLocalConfigService(before);
    else meta.RemoveMetaLocalConfigService();
    std::filesystem::remove(std::filesystem::temp_directory_path() / "zr-title-language-test.json");
}

// The title's subtitle artwork follows the configured language: the one of the language alone,
// one artwork for both Chinese forms, none for a language without artwork.
TEST_F(TitleScene, TheSubtitleArtworkIsTheConfiguredLanguages) {
    Engine::SettingsStore settings{std::filesystem::temp_directory_path() / "zr-title-artwork-test.json"};
    Engine::PackedFiles packed{std::string(ZR_FIXTURES_DIR) + "/config/app"};
    Meta::LocalConfigService config(settings, packed, Meta::SystemLanguage::English);
    MetaContext& meta = contexts->meta();
    Meta::LocalConfigService* before = meta.hasMetaLocalConfigService() ? meta.LocalConfigService() : nullptr;
    if (before != nullptr) meta.ReplaceMetaLocalConfigService(&config);
    else meta.SetMetaLocalConfigService(&config);
    // The scenes' environment is given the same service as the context, so both name one language.
    // The captured reference holds because the loop closes its titles before config goes out of
    // scope.
    Override<UI::SceneEnv>([&config](UI::SceneEnv& env) { env.localConfig = [&config] { return &config; }; });
    using L = Meta::SystemLanguage;
    const std::pair<L, const char*> cases[] = {{L::Korean, "Korean"},
                                               {L::English, "English"},
                                               {L::ChineseTraditional, "Chinese"},
                                               {L::Thai, "Thai"},
                                               {L::Spanish, ""}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(ZR::EnumToString(language));
        // The language is set before the title is opened, and each case opens a new title, so the
        // artwork is chosen afresh and not carried over from the case before.
        config.SetLanguage(language, false);
        OpenTitle();
        Step();  // the view made in the title's first frame starts in the next
        Engine::SceneObject* subtitle = View().TitleOrg != nullptr ? View().TitleOrg->Find("Subtitle") : nullptr;
        ASSERT_NE(subtitle, nullptr);
        ASSERT_NE(subtitle->GetComponent<UI::TitleLangauge>(), nullptr)
            << "the title template places the artwork choice";
        // The names of the active children are joined, so two artworks shown at once are caught
        // too: Korean and English together would read "KoreanEnglish" and match no case.
        std::string seen;
        for (const auto& child : subtitle->children())
            if (child->activeSelf()) seen += child->name();
        EXPECT_EQ(seen, shown);
        CloseTitle();
    }
    if (before != nullptr) meta.ReplaceMetaLocalConfigService(before);
    else meta.RemoveMetaLocalConfigService();
    std::filesystem::remove(std::filesystem::temp_directory_path() / "zr-title-artwork-test.json");
}

// A refused login reaches the title as a plain number through OnStartAnyLoginState. The message
// waits for its button, and the button then takes the same road as a network error after the
// start.
TEST_F(TitleScene, LoginFailurePopupGoesBackThroughLaunch2) {
    texts.Add("UPREQ_POPUP_TITLE", "Update");
    texts.Add("UPREQ_POPUP_MSG", "A new version is out.");
    OpenTitle();
    Start().ReplaceStartLaunchState(LaunchState::Started);
    title->OnStartAnyLoginState(static_cast<int32_t>(Start::LoginState::LOGIN_FAILED_CLIENT_UPREQ));
    Step();
    // Both texts were added before the failure was reported; the message shown is the one under
    // UPREQ_POPUP_MSG, so this login state picks its own text.
    EXPECT_EQ(TopMessage(), "A new version is out.");
    ASSERT_TRUE(Tap(UI::FindDeep(*TopPopup(), "OKButtonPanel")->Find("Button")));
    Step();
    // The confirmed popup has cancelled the start, which was in Started, as well as asking for the
    // load and closing itself.
    EXPECT_EQ(Launch(), LaunchState::InTitle);
    EXPECT_EQ(Loads(), std::vector<std::string>{"Launch2Scene"});
    EXPECT_EQ(TopPopup(), nullptr);
}

// One title serves all the rows, so their order matters: the notice "Ready" in the PendLoadB row
// is left over from the row before it.
TEST_F(TitleScene, DownloadBarFollowsTheLaunch) {
    OpenTitle();
    // The launch state picks which download names the notice: gd in PendGameData, ab in
    // PendDownloadAB. The percentage is the progress times 100 with two decimals, so 0.125 gives
    // "12.50%" and 0.3333 gives "33.33%".
    struct Case {
        LaunchState state;
        GDDownloadState gd;
        ABDownloadState ab;
        float progress;
        bool shown;
        const char* notice;
        const char* percent;
    } cases[] = {
        {LaunchState::PendPolicy, GDDownloadState::Init, ABDownloadState::Init, 0.0f, false, "", ""},
        {LaunchState::PendGameData, GDDownloadState::Downloading, ABDownloadState::Init, 0.5f, true, "Downloading game data", "50.00%"},
        {LaunchState::PendGameData, GDDownloadState::DownloadDone, ABDownloadState::Init, 1.0f, true, "Loading", "100.00%"},
        {LaunchState::PendDownloadAB, GDDownloadState::SetupDone, ABDownloadState::Downloading, 0.125f, true, "Downloading game data", "12.50%"},
        {LaunchState::PendDownloadAB, GDDownloadState::SetupDone, ABDownloadState::Done, 0.3333f, true, "Ready", "33.33%"},
        // The loading of the packages leaves the notice as it was.
        {LaunchState::PendLoadB, GDDownloadState::SetupDone, ABDownloadState::Done, 0.75f, true, "Ready", "75.00%"},
        // The last update runs in the frame that hides the bar.
        {LaunchState::InTitle, GDDownloadState::SetupDone, ABDownloadState::Done, 1.0f, false, "Ready", "100.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Start::LaunchStateName(c.state));
        Start().ReplaceStartLaunchState(c.state);
        Start().ReplaceStartGDDownloadState(c.gd);
        Start().ReplaceStartABDownloadState(c.ab);
        // This one value drives the gauge in both phases: the game data rows pass their 0.5 and
        // 1.0 through it as well.
        Start().ReplaceStartABDownloadInfo(c.progress);
        Step();  // the bar shows
        Step();  // and is updated
        EXPECT_EQ(View().gaugeShown(), c.shown);
        EXPECT_EQ(UI::ObjectText(View().GaugeNoticeText), c.notice);
        EXPECT_EQ(UI::ObjectText(View().DataCKGaugeText), c.percent);
        if (c.shown) {
            // The gauge is filled by its horizontal scale, from 0 to 1. A hidden bar's scale is
            // not looked at.
            EXPECT_FLOAT_EQ(View().DataCKGauge->GetComponent<Engine::RectTransform>()->localScale.x, c.progress);
        }
    }
    // Checked after the last row, which has left the launch in InTitle.
    EXPECT_TRUE(View().isPlayingAnimBgIdle()) << "the background idles once the loading is over";
    EXPECT_EQ(View().animBGAni->GetComponent<Engine::ControllerAnimator>()->CurrentState(), "LoadingSceneUI_01_Bg_Playidle");
}

TEST_F(TitleScene, TitleAnimationEndsJustAfterFourSeconds) {
    OpenTitle();
    // OpenTitle has already used one frame, so the title is slightly older than the time advanced
    // here; the margins of 0.1 seconds on either side of four leave room for that.
    Advance(3.9f);
    // The state may be absent or hold another value; either means that the animation has not
    // ended.
    EXPECT_FALSE(Start().hasStartTitleAnimState() && Start().startTitleAnimState().Value == Start::TitleAnimState::End);
    Advance(0.2f);
    ASSERT_TRUE(Start().hasStartTitleAnimState());
    EXPECT_EQ(Start().startTitleAnimState().Value, Start::TitleAnimState::End);
}

TEST_F(TitleScene, WarmUpAfterTheWorldIsReadyEntersTheBattleScene) {
    OpenTitle();
    InTitle();
    Tap(View().TouchToStartArea);
    ASSERT_EQ(Launch(), LaunchState::Started);
    // The test sets the state itself, so the warm-up starts without a world being built.
    Start().ReplaceStartLaunchState(LaunchState::WorldReady);
    // The number of warm-up frames is left open: the loop stops at EnterPlay, and the limit of 20
    // turns a warm-up that never ends into a failed check instead of a hang.
    for (int i = 0; i < 20 && Launch() != LaunchState::EnterPlay; ++i) Step();
    EXPECT_TRUE(title->sceneFinished());
    EXPECT_EQ(Launch(), LaunchState::EnterPlay);
    // One more frame lets the scene change reach the loader before its record is read.
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"BattleScene"});
}

// The start-up picks the server mode after the scenes are made: the line shows the mode in force
// when it is drawn, not an empty one kept from before.
TEST_F(TitleScene, TheVersionLineNamesTheServerModeSetAfterTheSceneWasMade) {
    // Empty while the scene is made. The environment's function holds a reference, so it returns
    // whatever the variable contains at the time of the call.
    std::string mode;
    Override<UI::SceneEnv>([&mode](UI::SceneEnv& env) {
        env.fullVersion = "v0.1.0r1";
        env.buildType = "devtest";
        env.serverMode = [&mode] { return mode; };
        env.gameDataHash = [] { return std::string("2f52a6e0"); };
        env.operaHash = [] { return std::string("9c41d07b"); };
    });
    OpenTitle();
    auto* version = titleRoot->GetComponentInChildren<UI::BuildVersion>(true);
    ASSERT_NE(version, nullptr);
    auto* text = version->gameObject()->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr);
    // Changed after the version object exists and before the title state is set, which is the
    // order the test is about.
    mode = "local";
    InTitle();
    // Both hashes are cut to their first six characters: "2f52a6e0" is shown as "2f52a6" and
    // "9c41d07b" as "9c41d0".
    EXPECT_EQ(text->text, "v0.1.0r1 (devtest/local) 2f52a6/9c41d0");
}

// Needs no scene, as the text is made from the arguments alone. Build, mode and hashes appear when
// the build is not production and the launch is beyond the game data; otherwise the version stands
// by itself. A hash shorter than six characters, such as "abc", is shown whole.
TEST(BuildVersionText, ShowsBuildAndHashesOutsideProduction) {
    struct Case {
        bool production, beyondGameData;
        const char* gd;
        const char* opera;
        const char* shown;
    } cases[] = {
        {false, false, "abcdef123", "0123456789", "v1.2.3r4"},
        {false, true, "abcdef123", "0123456789", "v1.2.3r4 (devtest/dev) abcdef/012345"},
        {false, true, "abc", "", "v1.2.3r4 (devtest/dev) abc/"},
        {true, true, "abcdef123", "0123456789", "v1.2.3r4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::BuildVersionText("v1.2.3r4", c.production, c.beyondGameData, "devtest", "dev", c.gd, c.opera), c.shown);
}

}  // namespace
