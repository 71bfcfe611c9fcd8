#pragma once
// The console window's object in the client's scene. The client binds how it is made (its
// template under a canvas of its own, above the scenes) and how it goes; the window is made on
// first show, hidden and shown after that, and gone once removed (the loading screen's test
// controls remove it for the rest of the run).
#include <functional>

namespace Engine {
class SceneObject;
}

namespace Debug::Console {

struct ConsoleWindowHooks {
    // Makes the window's root object; none when its template is missing.
    std::function<Engine::SceneObject*()> make;
    // Destroys the root object made.
    std::function<void(Engine::SceneObject&)> destroy;
};

void BindConsoleWindow(ConsoleWindowHooks hooks);
// Destroys the window (when made) and forgets the hooks.
void UnbindConsoleWindow();

// Shows the window (making it first) or hides it; nothing once it was removed.
void ShowConsoleWindow(bool shown);
bool IsConsoleWindowShown();
// Destroys the window; later shows make nothing.
void RemoveConsoleWindow();
// The window's root object; none before it is made or after it was removed.
Engine::SceneObject* ConsoleWindowObject();

}  // namespace Debug::Console
