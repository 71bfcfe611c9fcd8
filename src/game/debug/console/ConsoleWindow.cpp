/*
 * Keeps one console window per process, held with its hooks in a single static state. Binding
 * supplies the hooks, the first show makes the object, and later calls only switch it.
 */
#include "game/debug/console/ConsoleWindow.h"

#include <utility>

#include "platform/engine/SceneObject.h"

namespace Debug::Console {

namespace {

struct WindowState {
    ConsoleWindowHooks hooks;
    Engine::SceneObject* root = nullptr;
    bool removed = false;
};

WindowState& State() {
    static WindowState state;
    return state;
}

}  // namespace

void BindConsoleWindow(ConsoleWindowHooks hooks) {
    // The old window must go through its own destroy hook before the new hooks replace it.
    UnbindConsoleWindow();
    State().hooks = std::move(hooks);
}

void UnbindConsoleWindow() {
    WindowState& s = State();
    if (s.root != nullptr && s.hooks.destroy) s.hooks.destroy(*s.root);
    // Also clears the removed mark, so a window can be made again after the next bind.
    s = {};
}

void ShowConsoleWindow(bool shown) {
    WindowState& s = State();
    if (s.removed) return;
    if (s.root == nullptr) {
        if (!shown || !s.hooks.make) return;
        s.root = s.hooks.make();
        if (s.root == nullptr) return;
    }
    s.root->SetActive(shown);
}

bool IsConsoleWindowShown() {
    const WindowState& s = State();
    return s.root != nullptr && s.root->activeSelf();
}

void RemoveConsoleWindow() {
    WindowState& s = State();
    if (s.root != nullptr && s.hooks.destroy) s.hooks.destroy(*s.root);
    s.root = nullptr;
    s.removed = true;
}

Engine::SceneObject* ConsoleWindowObject() { return State().root; }

}  // namespace Debug::Console
