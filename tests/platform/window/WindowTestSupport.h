/*
 * Turns a UI template into pixels and checks those pixels against a stored picture. File contents
 * travel as byte strings: fonts and sprites live in statics or in a shared cache, and the backend
 * options hand out pointers into them. A test builds a backend from such options, loads a
 * template, has it laid out and drawn by Render, then passes the image to ExpectGolden. Everything
 * is inline because several test sources include it.
 */
#pragma once
// What the window tests share: the installed fonts, the probe template with its sprite, an
// offscreen backend at the reference resolution, and the golden-image check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/meta/AssetPackage.h"
#include "platform/engine/DrawList.h"
#include "platform/window/WindowBackend.h"

namespace WindowTest {

// Reads in binary so PNG and font bytes arrive unchanged. A file that cannot be opened gives an
// empty string, not an error.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Fonts {
    std::string latin = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    std::string hangul = ReadFile("/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
};

// Both fonts are read once, on the first call; later calls return the same object, so pointers to
// its strings stay valid for the rest of the test run.
inline const Fonts& InstalledFonts() {
    static const Fonts fonts;
    return fonts;
}

// A 32x32 checkerboard with a red corner, as PNG bytes.
inline const std::string& ProbeSpriteBytes() {
    static const std::string bytes = [] {
        ZRWindow::PixelImage img;
        img.width = img.height = 32;
        img.rgba.resize(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Four bytes per pixel, row by row: x=8, y=0 starts at byte 32, and its cell sum
                // 1+0 is odd, so it is light (230, 230, 230). Pixel 0,0 is a dark cell, but the
                // corner rule gives it 220, 30 and leaves blue at 140.
                std::uint8_t* p = &img.rgba[static_cast<std::size_t>(y * 32 + x) * 4];
                const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
                p[0] = x < 8 && y < 8 ? 220 : dark ? 40 : 230;
                p[1] = x < 8 && y < 8 ? 30 : dark ? 90 : 230;
                p[2] = dark ? 140 : 230;
                p[3] = 255;
            }
        // The process id keeps test processes running at the same time from writing or removing
        // each other's file.
        const auto path = std::filesystem::temp_directory_path() / ("zr-probe-sprite-" + std::to_string(::getpid()) + ".png");
        ZRWindow::WritePng(img, path.string());
        std::string b = ReadFile(path.string());
        std::filesystem::remove(path);
        return b;
    }();
    return bytes;
}

inline ZRWindow::BackendOptions ProbeBackendOptions(bool offscreen = true) {
    ZRWindow::BackendOptions o;
    o.width = 1280;
    o.height = 720;
    o.offscreen = offscreen;
    // The returned pointer refers to a static string, so it outlives these options; a name other
    // than the probe's gets null.
    o.spriteBytes = [](const std::string& name) -> const std::string* {
        return name == "probe-sprite" ? &ProbeSpriteBytes() : nullptr;
    };
    // The font id is ignored: each id gets the Latin font, and Hangul is offered only as a
    // fallback.
    o.fontBytes = [](std::int32_t) -> const std::string* { return &InstalledFonts().latin; };
    o.fallbackFonts = [] { return std::vector<const std::string*>{&InstalledFonts().hangul}; };
    return o;
}

// Options of ProbeBackendOptions that draw the sprites the templates name from the fixture
// "ui_image" package, as the client's window does.
inline ZRWindow::BackendOptions FixtureSpriteBackendOptions() {
    auto images = std::make_shared<Meta::AssetPackage>(
        "ui_image", ReadFile(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/ui_image"));
    // Owns the loaded assets, since the callback returns raw pointers into them. It is shared so
    // that copies of the callback use one cache.
    auto held = std::make_shared<std::map<std::string, std::shared_ptr<const Meta::BytesAsset>>>();
    ZRWindow::BackendOptions o = ProbeBackendOptions();
    o.spriteBytes = [images, held](const std::string& name) -> const std::string* {
        // A failed load leaves a null entry, so the next request for that name tries again.
        auto& sprite = (*held)[name];
        if (!sprite)
            sprite = std::dynamic_pointer_cast<const Meta::BytesAsset>(
                images->LoadAsset("Assets/Editor/Resources/TypeB/UIImage/Sprite/" + name + ".png"));
        return sprite && !sprite->bytes.empty() ? &sprite->bytes : nullptr;
    };
    return o;
}

inline std::unique_ptr<Engine::SceneObject> LoadTemplate(const std::string& path) {
    // A missing file reads as empty text, which the JSON parser rejects with an exception.
    return Meta::SceneObjectFromJson(nlohmann::json::parse(ReadFile(path)));
}

inline ZRWindow::PixelImage Render(ZRWindow::Backend& backend, const Engine::SceneObject& root) {
    Engine::DrawSettings settings;
    settings.screenSize = {static_cast<float>(backend.width()), static_cast<float>(backend.height())};
    Engine::DrawFrame frame;
    // Text is measured by the same backend that draws it, at that backend's own size.
    Engine::BuildDrawFrame({&root}, backend.measurer(), settings, frame);
    backend.Render(frame);
    return backend.ReadPixels();
}

// Compares with tests/fixtures/golden/<name>.png: at most 3 per channel on at most 0.5 % of
// the pixels. ZR_UPDATE_GOLDENS=1 writes the golden instead; a failure writes the picture and a
// diff next to the test's working folder (<name>.actual.png, <name>.diff.png).
inline void ExpectGolden(const ZRWindow::PixelImage& actual, const std::string& name) {
    const std::string golden = std::string(ZR_FIXTURES_DIR) + "/golden/" + name + ".png";
    const char* update = std::getenv("ZR_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ZRWindow::WritePng(actual, golden)) << golden;
        std::cout << "golden written: " << golden << "\n";
        return;
    }
    std::string error;
    const auto expected = ZRWindow::ReadPng(golden, &error);
    ASSERT_TRUE(expected) << "no golden " << golden << " (" << error << "); write it with ZR_UPDATE_GOLDENS=1 and look at it";
    const auto diff = ZRWindow::Compare(actual, *expected, 3);
    // At 1280x720 there are 921600 pixels, so up to 4608 may be over the limit.
    const bool ok = diff.sameSize && diff.FractionOver() <= 0.005;
    if (!ok) {
        const auto out = std::filesystem::current_path();
        ZRWindow::WritePng(actual, (out / (name + ".actual.png")).string());
        ZRWindow::WritePng(ZRWindow::DiffImage(actual, *expected, 3), (out / (name + ".diff.png")).string());
    }
    EXPECT_TRUE(ok) << name << ": " << diff.pixelsOver << " of " << diff.pixels << " pixels differ by more than 3 (max "
                    << diff.maxChannelDelta << "); see " << name << ".actual.png and " << name << ".diff.png in "
                    << std::filesystem::current_path();
}

}  // namespace WindowTest
