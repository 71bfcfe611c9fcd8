#pragma once
// The pointer input of one frame, headless: the mouse's first button (went down, went up, its
// position and horizontal movement) and the touches with their phases, plus whether a pointer
// is over an interface element, the wheel, typed text, the back key and the application pause.
// A window backend fills it each frame; tests set it by hand.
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
    // The application is paused (focus lost or minimised); kept until it comes back.
    bool applicationPaused = false;
    // Whether the pointer (-1 the mouse, otherwise a finger id) is over an interface element;
    // none: never.
    std::function<bool(int pointerId)> pointerOverUI;

    bool IsPointerOverUI(int pointerId = -1) const { return pointerOverUI && pointerOverUI(pointerId); }
    // Clears the one-frame parts (button edges, movement, ended touches).
    void EndFrame();
};

inline void InputState::EndFrame() {
    mouseButtonDown = mouseButtonUp = false;
    mouseMoveX = 0;
    scrollX = scrollY = 0;
    textInput.clear();
    backKeyDown = false;
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
}

}  // namespace Engine
