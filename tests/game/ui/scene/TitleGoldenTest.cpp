// The title screen with its touch prompt, drawn by the offscreen renderer.
#if ZR_WINDOW
#include "SceneFixture.h"

#include "game/ui/scene/LoadingScene.h"
#include "platform/window/WindowTestSupport.h"

namespace {

// Adds nothing to the fixture; the name of its own keeps the picture test in a suite apart.
class TitleGolden : public SceneTest::SceneFixture {};

TEST_F(TitleGolden, TitleScreen) {
    texts.Add("TITLE_TOUCH_TO_START", "TOUCH TO START");
    // The version, build type and mode are fixed, so the picture does not change with the build
    // that draws it.
    Override<UI::SceneEnv>([](UI::SceneEnv& env) {
        env.fullVersion = "v1.0.0r1";
        env.buildType = "live";
        env.serverMode = [] { return std::string("production"); };
    });
    auto& root = AddSceneRoot("LoadingScene");
    auto& title = root.AddComponent<UI::LoadingSceneController>();
    title.RootCanvas = &root;
    Start().ReplaceStartLaunchState(Start::LaunchState::InTitle);
    Start().ReplaceStartJoinState(Start::JoinState::AccountReady, false);
    Advance(2.5f);  // the title animation has played and the prompt shows
    ASSERT_TRUE(title.readyForNext());
    // Step fits the canvases before its frame, so they are fitted once more after the last one,
    // before the draw list is built from them.
    Fit();
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    // The title's root alone is drawn; the hub and GlobalUI stay out of the picture.
    Engine::BuildDrawFrame({&root}, backend.measurer(), settings, frame);
    backend.Render(frame);
    WindowTest::ExpectGolden(backend.ReadPixels(), "title_screen");
}

}  // namespace
#endif
