#pragma once
// The window backend: executes the engine's draw frames with SDL2, in a window or on an
// offscreen software surface (no display needed), and feeds window input into the engine's
// input state. Images are decoded once from the bytes a sprite source gives (SDL2_image) and
// tinted; texts are drawn with SDL2_ttf from font bytes (the fonts the font service holds),
// with a fallback font for code points the first one lacks; render textures are render
// targets. A sprite the source does not know draws a marked outline with its name and is
// counted. This header shows no SDL type: game code never sees SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/ImageDecode.h"
#include "platform/engine/Input.h"
#include "platform/engine/TextLayout.h"

namespace ZRWindow {

// The engine's key of a window key code (the backend's key symbol as an integer); none for a key
// the engine does not report.
std::optional<Engine::Key> EngineKeyOf(std::int32_t windowKeycode);

// Pixels of a frame: RGBA, 8 bits a channel, rows top to bottom.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool operator==(const PixelImage&) const = default;
};

// The engine's image loader over SDL2_image: the pixels of encoded image bytes in any format it
// reads (PNG, JPEG, BMP, GIF, TGA, ...); none for bytes it cannot read.
std::optional<Engine::DecodedImage> DecodeImageBytes(const std::string& bytes);

// Writes and reads PNG files; false / none with a reason on failure.
bool WritePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);
std::optional<PixelImage> ReadPng(const std::string& path, std::string* error = nullptr);

// How far two images are apart: pixels whose channels differ by more than the tolerance.
struct ImageDifference {
    bool sameSize = false;
    std::size_t pixelsOver = 0;  // pixels with a channel more than `tolerance` apart
    std::size_t pixels = 0;
    int maxChannelDelta = 0;
    double FractionOver() const { return pixels ? static_cast<double>(pixelsOver) / static_cast<double>(pixels) : 1.0; }
};
ImageDifference Compare(const PixelImage& a, const PixelImage& b, int tolerance);
// An image that shows where two images differ (red where over the tolerance, grey elsewhere).
PixelImage DiffImage(const PixelImage& a, const PixelImage& b, int tolerance);

struct BackendOptions {
    int width = 1280, height = 720;
    bool offscreen = true;  // a software surface; false opens a window
    std::string title = "zr_client";
    // Encoded image bytes of a sprite by name; none: the sprite is missing.
    std::function<const std::string*(const std::string& name)> spriteBytes;
    // Font bytes of a font kind; none: the first fallback font is used.
    std::function<const std::string*(std::int32_t fontKind)> fontBytes;
    // Font bytes tried in order for code points the kind's font does not have (Hangul, ...).
    // Both font callbacks are asked again whenever their answers may have changed (fonts load
    // after the window opens); the bytes must stay alive while the backend lives.
    std::function<std::vector<const std::string*>()> fallbackFonts;
};

// What the window reported besides the input state.
struct WindowEvents {
    bool quit = false;        // the window was closed
    bool backKey = false;     // Escape: the back key
    bool paused = false;      // focus lost or minimised: the application pause
    bool resized = false;
    // Input events dropped this frame: past the most a frame handles (see PollInput).
    std::uint64_t droppedInput = 0;
    // The display floods the window with input: the window takes none for now (InputFlood.h).
    bool inputOff = false;
};

class Backend {
public:
    // Throws std::runtime_error with SDL's reason when SDL or the window cannot start.
    explicit Backend(BackendOptions options);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    int width() const;
    int height() const;

    // Draws a frame (its render-texture passes, then the screen) and, in a window, shows it.
    void Render(const Engine::DrawFrame& frame);
    // The pixels of the last frame drawn on the screen target.
    PixelImage ReadPixels() const;

    // Measures with the fonts the backend draws with (the same fallback rule), so layouts
    // match the drawn text.
    const Engine::ITextMeasurer& measurer() const;

    // Sprites that were missing (each name once, in the order first met) and how many
    // missing-sprite draws the last frame had.
    const std::vector<std::string>& missingSprites() const;
    std::size_t missingDrawsLastFrame() const;

    // Reads the window's events into the input state (mouse, touch, wheel, text input,
    // pointer over interface per the given test) for one frame; `input.EndFrame()` is the
    // caller's at the frame's end.
    // A frame's window input: at most 64 events are handled (a run of mouse moves counts once),
    // at most 4096 taken from the queue; the input left over is dropped and counted, while a
    // quit or window event is still reported. What one poll reads from the display is bounded
    // too: past 4096 input events or 8 ms of reading, the window takes no input from the display
    // for a quarter of a second (InputFlood.h).
    WindowEvents PollInput(Engine::InputState& input);
    // Input events dropped since the window opened.
    std::uint64_t droppedInputEvents() const;
    // Times the display flooded the window with input, so that it took none for a while.
    std::uint64_t inputFloods() const;
    // Injects a left click at a pixel (top-left origin) as SDL events, for tests and tools.
    void InjectClick(int x, int y);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ZRWindow
