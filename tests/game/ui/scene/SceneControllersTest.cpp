// The start-up scenes' controllers: the launch scene's exit, the launch view's minimum time,
// the Japanese road through "Launch3Scene" and its fade, the transport feedback, the test main
// scene's one change, and the battle field's fade mask.
#include "SceneFixture.h"

#include "contexts/WorldContext.h"
#include "game/ui/scene/SceneControllers.h"
#include "game/ui/scene/SceneTemplates.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace {

using Start::LaunchState;

class Scenes : public SceneTest::SceneFixture {
protected:
    template <class T>
    T& Controller(const std::string& sceneName) {
        auto& root = AddSceneRoot(sceneName);
        auto& c = root.AddComponent<T>();
        c.SceneName = sceneName;
        return c;
    }
    bool Launch3Ended() {
        return Start().hasStartLaunch3SceneState() && Start().startLaunch3SceneState().Value == Start::Launch3SceneState::End;
    }
};

TEST_F(Scenes, LaunchSceneLeavesOnceTheLocationIsAsked) {
    auto& launch = Controller<UI::LaunchSceneController>("LaunchScene");
    Start().ReplaceStartLaunchState(LaunchState::PendLoadA);
    Step();
    EXPECT_TRUE(Loads().empty());
    // A stored account jumps past PendLocationInfo: at least 2 is the test.
    Start().ReplaceStartLaunchState(LaunchState::PendLaunch3SceneEnd);
    Step();
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"Launch2Scene"});
    EXPECT_TRUE(launch.sceneFinished());
}

TEST_F(Scenes, LaunchViewStaysAtLeastOneSecond) {
    auto& launch2 = Controller<UI::Launch2SceneController>("Launch2Scene");
    Start().ReplaceStartLaunchState(LaunchState::PendLaunch3SceneEnd);  // the location is known at once
    Start().ReplaceStartLocationQueryState(Start::LocationQueryState::Success, "KR");
    Advance(0.95f);
    EXPECT_TRUE(Loads().empty());
    EXPECT_FALSE(Launch3Ended());
    Advance(0.1f);
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"LoadingScene"});
    EXPECT_TRUE(Launch3Ended()) << "outside Japan the Launch3 state is End before the scene is left";
    EXPECT_TRUE(launch2.sceneFinished());
}

// On a loaded machine one frame can outlast the launch view's second while the change that
// opened it still unloads the launch scene: the view waits for it instead of being refused
// ("already loading scene") and staying for good.
TEST_F(Scenes, ALongFrameWaitsForTheChangeThatOpenedTheLaunchView) {
    auto& launch2 = Controller<UI::Launch2SceneController>("Launch2Scene");
    Start().ReplaceStartLaunchState(LaunchState::PendLaunch3SceneEnd);
    Start().ReplaceStartLocationQueryState(Start::LocationQueryState::Success, "KR");
    ASSERT_TRUE(helper->StartSceneChange(ZRScene::SceneHandle{"LaunchScene"}, "Launch2Scene"));
    Step(1.5f);
    EXPECT_FALSE(launch2.sceneFinished()) << "the change into the view is still running";
    for (int i = 0; i < 10 && !launch2.sceneFinished(); ++i) Step();
    EXPECT_TRUE(launch2.sceneFinished());
    EXPECT_EQ(Loads(), (std::vector<std::string>{"Launch2Scene", "LoadingScene"}));
}

TEST_F(Scenes, LateLocationLeavesRightAfterItAndJapanGoesThroughLaunch3) {
    Controller<UI::Launch2SceneController>("Launch2Scene");
    Start().ReplaceStartLaunchState(LaunchState::PendLocationInfo);
    Advance(2.0f);
    EXPECT_TRUE(Loads().empty());
    Start().ReplaceStartLaunchState(LaunchState::PendLaunch3SceneEnd);
    Start().ReplaceStartLocationQueryState(Start::LocationQueryState::Success, "JP");
    Advance(0.02f);
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"Launch3Scene"});
    EXPECT_FALSE(Launch3Ended()) << "the launch waits for Launch3Scene to fade out";
}

TEST_F(Scenes, Launch3FadesInHoldsAndFadesOut) {
    auto& launch3 = Controller<UI::Launch3SceneController>("Launch3Scene");
    auto& image = launch3.gameObject()->AddComponent<Engine::Image>();
    image.color = {0.2f, 0.3f, 0.4f, 1.0f};
    launch3.fade = &image;
    Advance(0.45f);
    EXPECT_GT(image.color.a, 0.0f);
    Advance(0.1f);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(image.color.r, 0.2f) << "only the alpha fades";
    Advance(1.9f);
    EXPECT_EQ(image.color.a, 0.0f) << "the hold";
    Advance(0.5f);
    EXPECT_TRUE(Loads().empty());
    EXPECT_FALSE(Launch3Ended());
    Advance(0.2f);
    Step();
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_EQ(Loads(), std::vector<std::string>{"LoadingScene"});
    EXPECT_TRUE(Launch3Ended());
}

TEST_F(Scenes, TransportFeedbackRetriesTheStatusOrQuits) {
    auto& launch2 = Controller<UI::Launch2SceneController>("Launch2Scene");
    Step();
    Start().ReplaceStartQueryStatusState(Start::QueryStatusState::CallingAPIDone);
    Start().ReplaceStartLaunchState(LaunchState::PendServerStatus);
    launch2.OnNetErrorUserFeedback("NETWORK_ERROR");
    EXPECT_EQ(Start().startQueryStatusState().Value, Start::QueryStatusState::Init);
    EXPECT_EQ(quits, 0);
    Start().ReplaceStartLaunchState(LaunchState::QueryAccountStatus);
    launch2.OnNetErrorUserFeedback("NETWORK_ERROR");
    EXPECT_EQ(quits, 1);
}

// The launch view's loads share one listener on the server's transport feedback; a view gone
// hears no more of it.
TEST_F(Scenes, LaunchViewsReloadedLeaveNoListenerBehindOnTheServer) {
    SceneTest::IdleGameServer idle;
    Start().SetStartBackendService(&idle.server, nullptr, nullptr);
    const std::size_t before = idle.FeedbackListeners();
    for (int load = 0; load < 3; ++load) {
        Engine::SceneObject& root = AddSceneRoot("Launch2Scene");
        root.AddComponent<UI::Launch2SceneController>();
        Step();
        RemoveSceneRoot(root);
        EXPECT_EQ(idle.FeedbackListeners(), before + 1) << "load " << load;
    }
    Start().ReplaceStartLaunchState(LaunchState::QueryAccountStatus);
    quits = 0;
    idle.server.OnL1ErrorUserFeedback.Raise("NETWORK_ERROR");
    EXPECT_EQ(quits, 0) << "no launch view left to hear it";
    Start().RemoveStartBackendService();
}

#if ZR_TEST_TOOLS
// The test main scene is a test tool: its types come with the test tools' registration.
TEST_F(Scenes, TestMainChangesTheSceneOnce) {
    UI::RegisterTestMainSceneTemplateTypes();
    auto& testMain = Controller<UI::TestMainSceneController>("TestMainScene");
    Step();
    auto* view = testMain.gameObject()->GetComponentInChildren<UI::TestMainSceneUI>(true);
    ASSERT_NE(view, nullptr);
    contexts->world().isWorldListenerUI(true);
    Fit();
    ASSERT_TRUE(Tap(view->StartGame));
    ASSERT_TRUE(Tap(view->GoToTitle));
    Step();
    Step();
    EXPECT_EQ(Loads(), std::vector<std::string>{"BattleScene"});
    EXPECT_EQ(Launch(), LaunchState::EnterPlay);
    EXPECT_TRUE(contexts->world().isWorldListenerUI());
}
#endif

TEST_F(Scenes, FadeMaskDelayedFadeOut) {
    auto& root = AddSceneRoot("Field");
    root.AddChild(std::make_unique<Engine::SceneObject>("Units"));
    auto& maskObject = root.AddChild(std::make_unique<Engine::SceneObject>("FadeMask"));
    root.AddChild(std::make_unique<Engine::SceneObject>("Effects"));
    auto& mask = maskObject.AddComponent<UI::FadeMask>();
    mask.FadeInDelay = 0.5f;
    mask.FadeOutDelay = 0.5f;
    mask.FadeOutStartInterval = 1.0f;

    // A transparent mask stays where it is among its siblings.
    mask.ResetFadeMask(true);
    Step();
    EXPECT_EQ(root.child(1), &maskObject);

    // A reset within the interval cancels the pending fade.
    mask.FadeOut(false);
    Advance(0.5f);
    mask.ResetFadeMask(true);
    Advance(1.5f);
    EXPECT_EQ(mask.alpha(), 0.0f);
    EXPECT_FALSE(mask.fadeOutPending());

    // A fade-in does not: the fade to opaque starts when the interval ends.
    mask.FadeOut(false);
    Advance(0.2f);
    mask.FadeIn();
    Advance(0.9f);
    EXPECT_LT(mask.alpha(), 0.5f);
    Advance(0.6f);
    EXPECT_EQ(mask.alpha(), 1.0f);
    EXPECT_EQ(root.child(2), &maskObject) << "an opaque mask is drawn over the field";
}

// Each drag turns the spinner about its forward axis against the pointer's horizontal movement.
TEST(SceneComponents, TheSpinnerTurnsAgainstTheDragsHorizontalMovement) {
    Engine::SceneObject object{"Spinner"};
    auto& spinner = object.AddComponent<UI::Spinner>();
    EXPECT_EQ(spinner.rotSpeed, 20.0f);
    Engine::PointerEventData drag;
    drag.delta = {10, 40};
    spinner.OnDrag(drag);
    ASSERT_NE(object.GetComponent<Engine::LocalTransform>(), nullptr);
    EXPECT_FLOAT_EQ(object.GetComponent<Engine::LocalTransform>()->rotationZ, -(10 * 20 * 0.017453292f));
    drag.delta = {-10, 0};
    spinner.OnDrag(drag);
    EXPECT_FLOAT_EQ(object.GetComponent<Engine::LocalTransform>()->rotationZ, 0.0f);
}

// The test figure wears the parts its skeleton has, in order; a missing part adds nothing.
TEST(SceneComponents, TheTestFigureWearsTheSkinAssembledFromItsParts) {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->skins = {{"weapon:maid_def", {"sword"}}, {"body:maid_def", {"torso", "legs"}}, {"eff:002", {"glow"}}};
    Engine::SceneObject object{"Figure"};
    auto& body = object.AddComponent<Engine::SkeletonAnimation>();
    body.skeletonData = data;
    object.AddComponent<UI::CharTestSetup>().Start();
    EXPECT_EQ(body.skin.name, "UnitSkinGenerated");
    EXPECT_EQ(body.skin.entries, (std::vector<std::string>{"torso", "legs", "sword"}));
}

}  // namespace
