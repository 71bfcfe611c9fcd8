// The offscreen renderer: the probe template drawn twice gives the same bytes and matches its
// golden; missing sprites are marked and counted; render textures show what their camera saw.
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "WindowTestSupport.h"

#include "platform/engine/Camera.h"
#include "platform/engine/UIControls.h"

namespace {

using namespace WindowTest;

TEST(OffscreenRenderTest, TheProbeRendersTheSameTwiceAndMatchesItsGolden) {
    ASSERT_FALSE(InstalledFonts().latin.empty()) << "fonts-dejavu-core is not installed (scripts/deps.sh installs it)";
    auto probe = LoadTemplate(std::string(ZR_FIXTURES_DIR) + "/golden/probe.json");
    ZRWindow::Backend backend(ProbeBackendOptions());
    const ZRWindow::PixelImage first = Render(backend, *probe);
    const ZRWindow::PixelImage second = Render(backend, *probe);
    EXPECT_TRUE(first == second) << "two renders of one frame differ";
    ZRWindow::Backend fresh(ProbeBackendOptions());
    EXPECT_TRUE(Render(fresh, *probe) == first) << "a fresh backend draws the same bytes";
    ASSERT_EQ(backend.missingSprites(), std::vector<std::string>{"no-such-sprite"});
    EXPECT_EQ(backend.missingDrawsLastFrame(), 1u);

    // Spot checks that do not need the golden: the dim layer halves the right half; the clip
    // keeps the overflowing text inside the panel.
    auto at = [&](int x, int y) { return &first.rgba[static_cast<std::size_t>(y * 1280 + x) * 4]; };
    EXPECT_EQ(at(10, 10)[2], 77) << "background blue 0.3 = 77 on the left";
    EXPECT_NEAR(at(1270, 10)[2], 38, 1) << "halved under the 50 % dim layer";
    ExpectGolden(first, "probe");
}

TEST(OffscreenRenderTest, ACameraDrawsItsLayerIntoARenderTextureARawImageShows) {
    Engine::SceneObject root("root");
    auto rtex = std::make_shared<Engine::RenderTexture>(Engine::RenderTexture{"portrait", 64, 64});
    auto& camObj = root.AddChild(std::make_unique<Engine::SceneObject>("cam"));
    auto& cam = camObj.AddComponent<Engine::Camera>();
    cam.targetTexture = rtex;
    cam.cullingMask = 1u << 3;
    cam.orthographicSize = 1;
    cam.backgroundR = 1;  // red, opaque
    cam.backgroundA = 1;
    auto& canvas = root.AddChild(std::make_unique<Engine::SceneObject>("canvas"));
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>();
    auto& rawObj = canvas.AddChild(std::make_unique<Engine::SceneObject>("raw"));
    rawObj.AddComponent<Engine::RectTransform>().sizeDelta = {100, 100};
    rawObj.AddComponent<Engine::RawImage>().renderTexture = rtex;
    ZRWindow::Backend backend(ProbeBackendOptions());
    const auto img = Render(backend, root);
    const std::uint8_t* centre = &img.rgba[static_cast<std::size_t>(360 * 1280 + 640) * 4];
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    const std::uint8_t* outside = &img.rgba[static_cast<std::size_t>(100 * 1280 + 100) * 4];
    EXPECT_NE(outside[0], 255);
}

TEST(OffscreenRenderTest, TheImageLoaderReadsPngsAndTheEnginesOwnEncodingAndARawImageShowsThem) {
    // Two pixels, red and half-transparent blue, written as a PNG file: its bytes decode to them.
    const Engine::DecodedImage two{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    ZRWindow::PixelImage png;
    png.width = two.width;
    png.height = two.height;
    png.rgba = two.rgba;
    const auto path = std::filesystem::temp_directory_path() / ("zr-decode-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(ZRWindow::WritePng(png, path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    EXPECT_EQ(ZRWindow::DecodeImageBytes(bytes), std::make_optional(two));
    // The engine's encoding of pixels reads back unchanged, alpha and row order included.
    const Engine::DecodedImage tall{1, 3, {1, 2, 3, 4, 50, 60, 70, 80, 255, 255, 255, 0}};
    EXPECT_EQ(ZRWindow::DecodeImageBytes(Engine::EncodeImage(tall)), std::make_optional(tall));
    EXPECT_EQ(ZRWindow::DecodeImageBytes("not an image"), std::nullopt);
    EXPECT_EQ(ZRWindow::DecodeImageBytes(""), std::nullopt);

    // A texture of the engine's encoding, stretched over a 100 x 100 raw image at the centre.
    Engine::SceneObject root("root");
    auto& canvas = root.AddChild(std::make_unique<Engine::SceneObject>("canvas"));
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>();
    auto& rawObj = canvas.AddChild(std::make_unique<Engine::SceneObject>("raw"));
    rawObj.AddComponent<Engine::RectTransform>().sizeDelta = {100, 100};
    auto texture = std::make_shared<Engine::Texture>();
    texture->name = "two";
    texture->bytes = Engine::EncodeImage({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    rawObj.AddComponent<Engine::RawImage>().texture = texture;
    ZRWindow::Backend backend(ProbeBackendOptions());
    const auto img = Render(backend, root);
    const std::uint8_t* left = &img.rgba[static_cast<std::size_t>(360 * 1280 + 610) * 4];
    const std::uint8_t* right = &img.rgba[static_cast<std::size_t>(360 * 1280 + 670) * 4];
    EXPECT_EQ(std::vector<std::uint8_t>(left, left + 3), (std::vector<std::uint8_t>{255, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(right, right + 3), (std::vector<std::uint8_t>{0, 0, 255}));
}

TEST(OffscreenRenderTest, PngsRoundTripAndDifferencesAreCounted) {
    ZRWindow::PixelImage a;
    a.width = 4;
    a.height = 2;
    // Every channel of every pixel differs (alpha too), and a row is not a copy of another.
    a.rgba.resize(4 * 2 * 4);
    for (std::size_t i = 0; i < a.rgba.size(); ++i) a.rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const auto path = std::filesystem::temp_directory_path() / ("zr-roundtrip-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(ZRWindow::WritePng(a, path.string()));
    const auto back = ZRWindow::ReadPng(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == a);
    std::string error;
    EXPECT_FALSE(ZRWindow::WritePng(a, "/nonexistent/x.png", &error));
    EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos) << error;
    EXPECT_FALSE(ZRWindow::WritePng(ZRWindow::PixelImage{}, path.string(), &error));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A link planted under the name is replaced by the picture; its target is left as it was,
    // and no temporary file stays beside it, also when the name cannot be replaced (a folder).
    const auto dir = std::filesystem::temp_directory_path() / ("zr-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.png");
    std::ofstream(dir / "target.txt") << "keep";
    std::filesystem::create_symlink(dir / "target.txt", dir / "shot.png");
    ASSERT_TRUE(ZRWindow::WritePng(a, (dir / "shot.png").string(), &error)) << error;
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "shot.png"));
    EXPECT_TRUE(ZRWindow::ReadPng((dir / "shot.png").string()) == a);
    std::ifstream target(dir / "target.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "keep");
    EXPECT_FALSE(ZRWindow::WritePng(a, (dir / "folder.png").string(), &error));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3) << "shot, target and folder only";
    std::filesystem::remove_all(dir);
    a.rgba.assign(4 * 2 * 4, 100);
    ZRWindow::PixelImage b = a;
    b.rgba[0] = 103;
    b.rgba[5] = 104;
    const auto d = ZRWindow::Compare(a, b, 3);
    EXPECT_EQ(d.pixelsOver, 1u);
    EXPECT_EQ(d.maxChannelDelta, 4);
    EXPECT_FALSE(ZRWindow::ReadPng("/nonexistent/x.png"));
    b.width = 2;
    EXPECT_FALSE(ZRWindow::Compare(a, b, 3).sameSize);
}

}  // namespace
