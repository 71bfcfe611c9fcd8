#pragma once
// The windowed client's presenter: at the end of every frame it draws what the frame shows
// (the battle scene through its cameras, the field's stand-ins for the battle's units with
// their HP bars and its missiles, and a status line) in a window or offscreen, feeds the
// window's input into the engine's input state, and writes the screenshots it was asked for.
// In a window it draws every frame and then sleeps until the next one is due at the
// application's target frame rate (Engine::AppSettings).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ClientApp.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Input.h"

namespace App {

struct WindowOptions {
    bool offscreen = false;
    int width = 1280, height = 720;
    // One PNG after this many real seconds from the first frame.
    std::optional<double> screenshotAfterSeconds;
    std::string screenshotFile;
    // One PNG per screen change (launch state or shown battle) into this folder, and the ones
    // the scripted player's steps ask for.
    std::string screenshotsDir;
    // Off: only the steps' screenshots go into the folder (the screen tour's).
    bool screenChangeShots = true;
    std::function<void(const std::string&)> print;
    // Offscreen: only the frames a screenshot is written of are drawn (nobody sees the others).
    // Off: at most 60 frames a second are drawn, for a caller that looks at them.
    bool drawOnlyScreenshots = false;
    // The status line in the bottom right corner (launch state, battle, units shown): a
    // developer's aid, off unless asked (zr_client --status-line).
    bool statusLine = false;
};

class WindowPresenter {
public:
    // Throws std::runtime_error when the window cannot open.
    explicit WindowPresenter(WindowOptions options);
    ~WindowPresenter();
    // Draws the frame; false once the window was closed.
    bool Present(const FrameView& view);
    const Engine::InputState& input() const;
    // How many frames were drawn so far, the draw frame shown last, and that frame's pixels
    // written as a PNG (false with the reason in `error` when it cannot be written).
    std::uint64_t DrawnFrames() const;
    const Engine::DrawFrame& LastFrame() const;
    bool WriteShown(const std::string& path, std::string* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace App
