#include "platform/window/WindowX11Input.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>
#include <sys/ioctl.h>

#include <cstring>
#include <vector>

namespace ZRWindow::X11Input {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The display library is the one SDL uses, already loaded with it: reached by name, so that the
// window layer links nothing more.
struct Calls {
    int (*selectInput)(Display*, Window, long) = nullptr;
    Status (*getAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*flush)(Display*) = nullptr;
    Bool (*checkIfEvent)(Display*, XEvent*, Bool (*)(Display*, XEvent*, XPointer), XPointer) = nullptr;
    int (*putBackEvent)(Display*, XEvent*) = nullptr;

    template <class F>
    static void Take(void* lib, const char* name, F& to) {
        void* symbol = dlsym(lib, name);
        static_assert(sizeof symbol == sizeof to);
        if (symbol != nullptr) std::memcpy(&to, &symbol, sizeof to);
    }

    static const Calls& Get() {
        static const Calls calls = [] {
            Calls c;
            void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
            if (lib == nullptr) return c;
            Take(lib, "XSelectInput", c.selectInput);
            Take(lib, "XGetWindowAttributes", c.getAttributes);
            Take(lib, "XFlush", c.flush);
            Take(lib, "XCheckIfEvent", c.checkIfEvent);
            Take(lib, "XPutBackEvent", c.putBackEvent);
            return c;
        }();
        return calls;
    }
};

constexpr long kInputMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ButtonMotionMask;

bool IsInput(int type) {
    return type == KeyPress || type == KeyRelease || type == ButtonPress || type == ButtonRelease || type == MotionNotify;
}

Bool AnyEvent(Display*, XEvent*, XPointer) { return True; }

bool X11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

long EventMask(SDL_Window* window) {
    SDL_SysWMinfo info;
    const Calls& x = Calls::Get();
    if (!X11Of(window, info) || x.getAttributes == nullptr) return 0;
    XWindowAttributes attributes{};
    if (x.getAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return 0;
    return attributes.your_event_mask;
}

bool SetInput(SDL_Window* window, long mask, bool on) {
    SDL_SysWMinfo info;
    const Calls& x = Calls::Get();
    if (mask == 0 || !X11Of(window, info) || x.selectInput == nullptr) return false;
    // A request without a reply: nothing waits on the display, however much it has queued.
    x.selectInput(info.info.x11.display, info.info.x11.window, on ? mask : mask & ~kInputMask);
    if (x.flush != nullptr) x.flush(info.info.x11.display);
    return true;
}

std::size_t Waiting(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Of(window, info)) return 0;
    Display* display = info.info.x11.display;
    int bytes = 0;
    if (ioctl(ConnectionNumber(display), FIONREAD, &bytes) != 0 || bytes < 0) bytes = 0;
    return static_cast<std::size_t>(QLength(display)) + static_cast<std::size_t>(bytes) / 32;
}

bool IsDisplayInput(const SDL_Event& e) {
    if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    return IsInput(e.syswm.msg->msg.x11.event.type);
}

std::size_t DropInput(SDL_Window* window, std::size_t most) {
    SDL_SysWMinfo info;
    const Calls& x = Calls::Get();
    if (!X11Of(window, info) || x.checkIfEvent == nullptr || x.putBackEvent == nullptr) return 0;
    Display* display = info.info.x11.display;
    // Any other event goes back, in its order, for the window system to read as usual.
    constexpr std::size_t kMostKept = 1024;
    std::vector<XEvent> kept;
    std::size_t dropped = 0;
    XEvent e;
    while (dropped < most && kept.size() < kMostKept && x.checkIfEvent(display, &e, &AnyEvent, nullptr) == True) {
        if (IsInput(e.type)) {
            ++dropped;
        } else {
            kept.push_back(e);
        }
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) x.putBackEvent(display, &*it);
    return dropped;
}
#else
long EventMask(SDL_Window*) { return 0; }
bool SetInput(SDL_Window*, long, bool) { return false; }
std::size_t Waiting(SDL_Window*) { return 0; }
bool IsDisplayInput(const SDL_Event&) { return false; }
std::size_t DropInput(SDL_Window*, std::size_t) { return 0; }
#endif

}  // namespace ZRWindow::X11Input
