// The window under a real X server (ctest runs this under xvfb-run): the window's pixels match
// the offscreen render of the same frame, and a click injected at a rect's centre arrives in
// the input state at that pixel (bottom-left origin). Skipped where no display is present.
#include <cstdlib>
#include <thread>

#include "WindowTestSupport.h"

#include "platform/engine/UIControls.h"

// Sanitizer builds: the system libraries SDL opens for a display (D-Bus, X11) leak a little at
// exit; those are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\n"; }

namespace {

using namespace WindowTest;

// The share of pixels the windowed and the offscreen lobby may differ in (the idle battle's
// stand-ins and the status line's unit count).
constexpr double kLobbyTolerance = 0.03;

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

TEST(WindowSmokeTest, TheWindowShowsTheOffscreenFrameAndClicksArriveAtTheirPixel) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY unset): run under xvfb-run";
    auto probe = LoadTemplate(std::string(ZR_FIXTURES_DIR) + "/golden/probe.json");
    ZRWindow::Backend window(ProbeBackendOptions(false));
    ZRWindow::Backend offscreen(ProbeBackendOptions(true));
    Engine::InputState input;
    // Let the window map before drawing into it.
    for (int i = 0; i < 20; ++i) {
        window.PollInput(input);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const ZRWindow::PixelImage shown = Render(window, *probe);
    const ZRWindow::PixelImage expected = Render(offscreen, *probe);
    const auto diff = ZRWindow::Compare(shown, expected, 3);
    ASSERT_TRUE(diff.sameSize);
    EXPECT_LE(diff.FractionOver(), 0.005) << diff.pixelsOver << " pixels differ";

    // The icon's centre, in draw-list pixels (top-left origin).
    const Engine::SceneObject* icon = probe->Find("BackCanvas/Panel/Icon");
    ASSERT_NE(icon, nullptr);
    Engine::Vector2 corners[4];
    icon->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners, {1280, 720});
    const int cx = static_cast<int>((corners[0].x + corners[2].x) / 2);
    const int cyScreen = static_cast<int>((corners[0].y + corners[2].y) / 2);
    window.PollInput(input);
    input.EndFrame();
    window.InjectClick(cx, 720 - cyScreen);
    window.PollInput(input);
    EXPECT_TRUE(input.mouseButtonDown);
    EXPECT_TRUE(input.mouseButtonUp);
    EXPECT_FLOAT_EQ(input.mousePosition.x, static_cast<float>(cx));
    EXPECT_FLOAT_EQ(input.mousePosition.y, static_cast<float>(cyScreen));
    EXPECT_TRUE(icon->GetComponent<Engine::RectTransform>()->ContainsScreenPoint({input.mousePosition.x, input.mousePosition.y}, {1280, 720}));
}

// The lobby screenshot of the client played in a window under Xvfb against the one the same
// play renders offscreen (the smoke script runs both and names the files). The interface is
// the same frame; the idle battle behind it fights a stream of its own in each run, so its
// stand-ins may stand elsewhere: the pixels they cover are the tolerance.
TEST(WindowSmokeTest, TheWindowedLobbyMatchesItsOffscreenRender) {
    const char* windowed = std::getenv("ZR_SMOKE_WINDOW_SHOT");
    const char* offscreen = std::getenv("ZR_SMOKE_OFFSCREEN_SHOT");
    if (!windowed || !offscreen) GTEST_SKIP() << "ZR_SMOKE_WINDOW_SHOT and ZR_SMOKE_OFFSCREEN_SHOT name the two screenshots";
    std::string error;
    const auto shown = ZRWindow::ReadPng(windowed, &error);
    ASSERT_TRUE(shown) << windowed << ": " << error;
    const auto expected = ZRWindow::ReadPng(offscreen, &error);
    ASSERT_TRUE(expected) << offscreen << ": " << error;
    const auto diff = ZRWindow::Compare(*shown, *expected, 3);
    ASSERT_TRUE(diff.sameSize);
    EXPECT_LE(diff.FractionOver(), kLobbyTolerance) << diff.pixelsOver << " pixels differ";
    if (diff.FractionOver() > kLobbyTolerance) {
        const std::string out = std::string(windowed) + ".diff.png";
        ZRWindow::WritePng(ZRWindow::DiffImage(*shown, *expected, 3), out);
        ADD_FAILURE() << "the difference is in " << out;
    }
}

}  // namespace
