#pragma once
// The pointer input of one frame, headless: the mouse's first button (went down, went up, its
// position and horizontal movement), its second (right) button and the touches with their
// phases, plus whether a pointer is over an interface element, the wheel, typed text, the keys
// that went down, Shift, the back key and the application pause.
// A window backend fills it each frame; tests set it by hand.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector3 position;
    TouchPhase phase = TouchPhase::Began;
};

// The keyboard keys a frame reports going down (the test tools' commands read them).
// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Minus, Equals, Backspace, Semicolon, Quote, Period, Slash, F1, F2, F3,
    COUNT
};
// clang-format on
static_assert(static_cast<int>(Key::COUNT) <= 64, "the keys of a frame are one 64-bit set");

struct InputState {
    // Mouse button 0 went down / up during this frame.
    bool mouseButtonDown = false;
    bool mouseButtonUp = false;
    // Pixels, origin at the bottom left.
    Vector3 mousePosition;
    // Horizontal movement of the mouse this frame (0 when it did not move sideways).
    float mouseMoveX = 0;
    std::vector<Touch> touches;
    // Mouse button 0 is held.
    bool mouseButtonHeld = false;
    // Wheel movement this frame (y up: away from the user).
    float scrollX = 0, scrollY = 0;
    // Text typed this frame (UTF-8).
    std::string textInput;
    // The back key went down this frame.
    bool backKeyDown = false;
    // Mouse button 1 (the right button) went down / up during this frame, and is held.
    bool rightButtonDown = false;
    bool rightButtonUp = false;
    bool rightButtonHeld = false;
    // The keys that went down this frame (one bit per Key) and whether either Shift key is held.
    std::uint64_t keysDown = 0;
    bool shiftHeld = false;
    // The application is paused (focus lost or minimised); kept until it comes back.
    bool applicationPaused = false;
    // Whether the pointer (-1 the mouse, otherwise a finger id) is over an interface element;
    // none: never.
    std::function<bool(int pointerId)> pointerOverUI;

    bool IsPointerOverUI(int pointerId = -1) const { return pointerOverUI && pointerOverUI(pointerId); }
    bool KeyDown(Key key) const { return key < Key::COUNT && ((keysDown >> static_cast<int>(key)) & 1u) != 0; }
    void PressKey(Key key) {
        if (key < Key::COUNT) keysDown |= std::uint64_t{1} << static_cast<int>(key);
    }
    // Clears the one-frame parts (button edges, keys gone down, movement, ended touches).
    void EndFrame();
};

inline void InputState::EndFrame() {
    mouseButtonDown = mouseButtonUp = false;
    rightButtonDown = rightButtonUp = false;
    keysDown = 0;
    mouseMoveX = 0;
    scrollX = scrollY = 0;
    textInput.clear();
    backKeyDown = false;
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
}

}  // namespace Engine
