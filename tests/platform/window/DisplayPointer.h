#pragma once
// The display side of the window tests: the X window of the one SDL window a program has open,
// and the display's test extension, which moves the pointer and presses its buttons as the device
// would. Include it last: the display library's header defines macros (None, Bool, Status, ...)
// that no other header may see.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

namespace WindowTest {

// The X window of the program's one SDL window (0: none, or not on X).
inline Window XWindowOfTheProgram() {
    for (Uint32 id = 64; id >= 1; --id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w == nullptr) continue;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(w, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
    }
    return 0;
}

// The test extension, reached by name (nothing of it is linked): `move` and `button` stay none
// where its library is missing.
struct TestExtension {
    using Move = int (*)(Display*, int screen, int x, int y, unsigned long delay);
    using Button = int (*)(Display*, unsigned button, int press, unsigned long delay);
    Move move = nullptr;
    Button button = nullptr;
    void* lib = dlopen("libXtst.so.6", RTLD_LAZY);
    TestExtension() {
        if (lib == nullptr) return;
        void* m = dlsym(lib, "XTestFakeMotionEvent");
        void* b = dlsym(lib, "XTestFakeButtonEvent");
        static_assert(sizeof m == sizeof move && sizeof b == sizeof button);
        if (m != nullptr) std::memcpy(&move, &m, sizeof move);
        if (b != nullptr) std::memcpy(&button, &b, sizeof button);
    }
    ~TestExtension() {
        if (lib != nullptr) dlclose(lib);
    }
    TestExtension(const TestExtension&) = delete;
    TestExtension& operator=(const TestExtension&) = delete;
};

}  // namespace WindowTest
