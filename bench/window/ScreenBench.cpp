// One frame of a 500-object screen at 1280x720: building its draw list (headless measurer and
// the window's font measurer) and rendering it offscreen with the software renderer.
// Targets: build under 2 ms, render under 8 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/DrawList.h"
#include "platform/engine/UIControls.h"
#include "platform/window/WindowBackend.h"

namespace {

// A file that cannot be opened gives an empty string and no error; Options turns that into a null
// font.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// 500 objects: 25 panels (image + mask) of 19 children each: 12 images (some filled), 6
// labels and one nested group at half alpha.
std::unique_ptr<Engine::SceneObject> MakeScreen() {
    auto root = std::make_unique<Engine::SceneObject>("Screen");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    root->AddComponent<Engine::RectTransform>();
    int objects = 1;
    for (int p = 0; p < 25; ++p) {
        auto& panel = root->AddChild(std::make_unique<Engine::SceneObject>("Panel" + std::to_string(p)));
        auto& prt = panel.AddComponent<Engine::RectTransform>();
        prt.anchorMin = prt.anchorMax = {0, 1};
        prt.pivot = {0, 1};
        prt.sizeDelta = {240, 130};
        // Anchor and pivot are at the top left, so y runs downwards as negative values. Panel 7 is
        // in column 2 of row 1, at x 10 + 2 * 252 = 514 and y -10 - 140 = -150. The last column
        // ends at 1258 and the last row at 700, so the panels fit into 1280 x 720.
        prt.anchoredPosition = {10.0f + static_cast<float>(p % 5) * 252, -10.0f - static_cast<float>(p / 5) * 140};
        panel.AddComponent<Engine::Image>().color = {0.2f, 0.25f, 0.3f, 1};
        panel.AddComponent<Engine::RectMask2D>();
        ++objects;
        // The root counts as object 1, so 24 full panels bring the count to 481 and the last panel
        // makes it 482. The cap then leaves that panel 18 children, without the half-alpha group,
        // so the screen has 24 such groups.
        for (int c = 0; c < 19 && objects < 500; ++c, ++objects) {
            auto& child = panel.AddChild(std::make_unique<Engine::SceneObject>("Item" + std::to_string(c)));
            auto& rt = child.AddComponent<Engine::RectTransform>();
            rt.anchorMin = rt.anchorMax = {0, 1};
            rt.pivot = {0, 1};
            rt.sizeDelta = {70, 24};
            // Rows are 20 apart for items 24 high, so neighbouring rows overlap by 4. Child 18
            // starts 126 below the top of a panel 130 high, which leaves 4 units of it inside the
            // mask.
            rt.anchoredPosition = {6.0f + static_cast<float>(c % 3) * 78, -6.0f - static_cast<float>(c / 3) * 20};
            if (c < 12) {
                auto& img = child.AddComponent<Engine::Image>();
                img.color = {0.3f + 0.03f * static_cast<float>(c), 0.6f, 0.4f, 1};
                // True for children 0, 4 and 8, so three of a panel's twelve images are half
                // filled.
                if (c % 4 == 0) {
                    img.type = Engine::ImageType::Filled;
                    img.fillAmount = 0.5f;
                }
            } else if (c < 18) {
                auto& t = child.AddComponent<Engine::Text>();
                // Child numbers stay below 100, so no two labels read the same: panel 3, child 14
                // gives 314.
                t.text = "Label " + std::to_string(p * 100 + c);
                t.fontSize = 14;
            } else {
                child.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
                child.AddComponent<Engine::Image>().color = {1, 1, 1, 1};
            }
        }
    }
    return root;
}

ZRWindow::BackendOptions Options(const std::string& font) {
    ZRWindow::BackendOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = true;
    // The callback keeps a reference to font, so the string has to outlive the backend; the static
    // one from Font does. Whatever index is asked for, the answer is the same bytes, or null when
    // there are none.
    o.fontBytes = [&font](std::int32_t) { return font.empty() ? nullptr : &font; };
    return o;
}

const std::string& Font() {
    static const std::string f = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return f;
}

void BM_DrawListBuild_HeadlessMeasurer(benchmark::State& state) {
    auto screen = MakeScreen();
    const Engine::FixedAdvanceMeasurer measurer;
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    for (auto _ : state) {
        Engine::BuildDrawFrame({screen.get()}, measurer, settings, frame);
        benchmark::DoNotOptimize(frame.passes.data());
    }
    state.counters["commands"] = static_cast<double>(frame.CommandCount());
}
BENCHMARK(BM_DrawListBuild_HeadlessMeasurer)->Unit(benchmark::kMicrosecond);

void BM_DrawListBuild_FontMeasurer(benchmark::State& state) {
    auto screen = MakeScreen();
    ZRWindow::Backend backend(Options(Font()));
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    for (auto _ : state) {
        Engine::BuildDrawFrame({screen.get()}, backend.measurer(), settings, frame);
        benchmark::DoNotOptimize(frame.passes.data());
    }
}
BENCHMARK(BM_DrawListBuild_FontMeasurer)->Unit(benchmark::kMicrosecond);

void BM_OffscreenRender_1280x720(benchmark::State& state) {
    auto screen = MakeScreen();
    ZRWindow::Backend backend(Options(Font()));
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    // Built once before the loop, so the timing covers rendering alone.
    Engine::BuildDrawFrame({screen.get()}, backend.measurer(), settings, frame);
    backend.Render(frame);  // decodes and caches what later frames reuse
    for (auto _ : state) backend.Render(frame);
    state.counters["commands"] = static_cast<double>(frame.CommandCount());
}
BENCHMARK(BM_OffscreenRender_1280x720)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
