/*
 * Switches an X11 window's key, button and pointer delivery off and on, estimates what is queued
 * for it and discards queued input, calling Xlib directly beneath SDL. SelectionOf records the
 * masks in force, SetInput sends them back whole or with the input bits cleared, and DropInput
 * recognises extension events by the recorded opcode. The selection has to be taken while input is
 * on, or the cleared masks would be recorded as the ones to restore. Library functions come from
 * one shared table filled at run time, and callers check an entry for null before using it. Builds
 * without SDL's X11 driver get stubs that do nothing.
 */
#include "platform/window/WindowX11Input.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/extensions/XInput2.h>)
#include <X11/extensions/XInput2.h>
// Defined only when the extension's header is there; elsewhere the name counts as 0 in #if, so
// such a build handles core events alone.
#define ZR_WINDOW_XINPUT2 1
#endif

namespace ZRWindow::X11Input {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The display library is the one SDL uses, already loaded with it: reached by name, so that the
// window layer links nothing more.
struct Calls {
    // Entries start null and stay null when the library or the symbol is not found, so null is the
    // sign that a call is unavailable.
    int (*selectInput)(Display*, Window, long) = nullptr;
    Status (*getAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*flush)(Display*) = nullptr;
    Bool (*checkIfEvent)(Display*, XEvent*, Bool (*)(Display*, XEvent*, XPointer), XPointer) = nullptr;
    int (*putBackEvent)(Display*, XEvent*) = nullptr;
    Bool (*queryExtension)(Display*, const char*, int*, int*, int*) = nullptr;
    int (*free)(void*) = nullptr;
    Bool (*getEventData)(Display*, XGenericEventCookie*) = nullptr;
    void (*freeEventData)(Display*, XGenericEventCookie*) = nullptr;
#if ZR_WINDOW_XINPUT2
    int (*selectExtended)(Display*, Window, XIEventMask*, int) = nullptr;
    XIEventMask* (*selectedExtended)(Display*, Window, int*) = nullptr;
#endif

    template <class F>
    static void Take(void* lib, const char* name, F& to) {
        // dlsym gives an object pointer; copying its bytes avoids a cast to a function pointer,
        // and the assertion guarantees both have the same size.
        void* symbol = dlsym(lib, name);
        static_assert(sizeof symbol == sizeof to);
        if (symbol != nullptr) std::memcpy(&to, &symbol, sizeof to);
    }

    static const Calls& Get() {
        // Filled once, on the first call, and shared afterwards; the language makes this
        // initialisation thread-safe.
        static const Calls calls = [] {
            Calls c;
            // RTLD_NOLOAD yields a handle only if the library is already in the process, so
            // nothing new is loaded. The handle is not closed, which keeps the function pointers
            // valid.
            void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
            if (lib == nullptr) return c;
            Take(lib, "XSelectInput", c.selectInput);
            Take(lib, "XGetWindowAttributes", c.getAttributes);
            Take(lib, "XFlush", c.flush);
            Take(lib, "XCheckIfEvent", c.checkIfEvent);
            Take(lib, "XPutBackEvent", c.putBackEvent);
            Take(lib, "XQueryExtension", c.queryExtension);
            Take(lib, "XFree", c.free);
            Take(lib, "XGetEventData", c.getEventData);
            Take(lib, "XFreeEventData", c.freeEventData);
#if ZR_WINDOW_XINPUT2
            // The input extension's library, when the window system loaded it.
            if (void* xi = dlopen("libXi.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
                Take(xi, "XISelectEvents", c.selectExtended);
                Take(xi, "XIGetSelectedEvents", c.selectedExtended);
            }
#endif
            return c;
        }();
        return calls;
    }
};

// Only these bits are cleared when input goes off. Resize, focus and expose notices have other
// bits and keep arriving.
constexpr long kInputMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ButtonMotionMask;

bool IsInput(int type) {
    return type == KeyPress || type == KeyRelease || type == ButtonPress || type == ButtonRelease || type == MotionNotify;
}

#if ZR_WINDOW_XINPUT2
// The input extension's events of keys, buttons, motion and touches, the devices' raw ones too.
constexpr int kExtendedInput[] = {XI_KeyPress,         XI_KeyRelease,    XI_ButtonPress,    XI_ButtonRelease,
                                  XI_Motion,           XI_RawKeyPress,   XI_RawKeyRelease,  XI_RawButtonPress,
                                  XI_RawButtonRelease, XI_RawMotion,     XI_TouchBegin,     XI_TouchUpdate,
                                  XI_TouchEnd,         XI_RawTouchBegin, XI_RawTouchUpdate, XI_RawTouchEnd};
#endif

// Extension events share the type GenericEvent, so the major opcode tells whose they are and
// evtype which kind. Both can be read from the cookie without fetching its data. An extension of
// -1 matches nothing.
bool IsExtendedInput(const XEvent& e, int extension) {
#if ZR_WINDOW_XINPUT2
    if (extension < 0 || e.type != GenericEvent || e.xcookie.extension != extension) return false;
    return std::find(std::begin(kExtendedInput), std::end(kExtendedInput), e.xcookie.evtype) !=
           std::end(kExtendedInput);
#else
    (void)e;
    (void)extension;
    return false;
#endif
}

// A predicate that accepts everything makes XCheckIfEvent take the head of the queue, whatever it
// is, without blocking.
Bool AnyEvent(Display*, XEvent*, XPointer) { return True; }

// SDL reads the version in the struct to know its layout, so it has to be filled in before the
// query.
bool X11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

// An early return keeps what was gathered so far: a window mask with extension -1 is a valid
// result and means core events only.
Selection SelectionOf(SDL_Window* window) {
    Selection out;
    SDL_SysWMinfo info;
    const Calls& x = Calls::Get();
    if (!X11Of(window, info) || x.getAttributes == nullptr) return out;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (x.getAttributes(display, info.info.x11.window, &attributes) == 0) return out;
    // This connection's own mask, not the union over all clients: it is the one XSelectInput
    // replaces.
    out.windowMask = attributes.your_event_mask;
#if ZR_WINDOW_XINPUT2
    int opcode = 0, event = 0, error = 0;
    if (x.queryExtension == nullptr || x.queryExtension(display, "XInputExtension", &opcode, &event, &error) != True)
        return out;
    out.extension = opcode;
    if (x.selectedExtended == nullptr) return out;
    for (const Window w : {DefaultRootWindow(display), info.info.x11.window}) {
        int count = 0;
        // The returned array is a single allocation for XFree, so the mask bytes are copied out
        // before it is released.
        XIEventMask* masks = x.selectedExtended(display, w, &count);
        for (int i = 0; masks != nullptr && i < count; ++i)
            if (masks[i].mask != nullptr && masks[i].mask_len > 0)
                out.extended.push_back({w, masks[i].deviceid,
                                        std::vector<unsigned char>(masks[i].mask, masks[i].mask + masks[i].mask_len)});
        if (masks != nullptr && x.free != nullptr) x.free(masks);
    }
#endif
    return out;
}

bool SetInput(SDL_Window* window, const Selection& selection, bool on) {
    SDL_SysWMinfo info;
    const Calls& x = Calls::Get();
    // A zero mask means no selection was recorded; sending it would unsubscribe the window from
    // every core event.
    if (selection.windowMask == 0 || !X11Of(window, info) || x.selectInput == nullptr) return false;
    Display* display = info.info.x11.display;
    // Requests without a reply: nothing waits on the display, however much it has queued.
    x.selectInput(display, info.info.x11.window, on ? selection.windowMask : selection.windowMask & ~kInputMask);
#if ZR_WINDOW_XINPUT2
    if (x.selectExtended != nullptr)
        for (const Selection::Devices& d : selection.extended) {
            // Works on a copy, so the selection still holds the full mask for switching on again.
            // A mask may be shorter than the highest type: XI_RawTouchEnd is 24, in byte 3, and is
            // skipped for a mask of three bytes.
            std::vector<unsigned char> bits = d.mask;
            if (!on)
                for (const int type : kExtendedInput)
                    if (static_cast<std::size_t>(type / 8) < bits.size()) XIClearMask(bits.data(), type);
            // The request replaces the device's mask on that window, so the bits that are not
            // input have to be sent along too.
            XIEventMask mask{d.device, static_cast<int>(bits.size()), bits.data()};
            x.selectExtended(display, static_cast<Window>(d.window), &mask, 1);
        }
#endif
    // Xlib buffers requests; without the flush the change could sit unsent. Events already under
    // way still arrive afterwards.
    if (x.flush != nullptr) x.flush(display);
    return true;
}

std::size_t Waiting(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Of(window, info)) return 0;
    Display* display = info.info.x11.display;
    int bytes = 0;
    if (ioctl(ConnectionNumber(display), FIONREAD, &bytes) != 0 || bytes < 0) bytes = 0;
    // With 3 events queued and 640 bytes unread this gives 3 + 20 = 23. Extension events can be
    // longer than 32 bytes, so the sum is an estimate.
    return static_cast<std::size_t>(QLength(display)) + static_cast<std::size_t>(bytes) / 32;
}

bool IsDisplayInput(const SDL_Event& e, int extension) {
    if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = e.syswm.msg->msg.x11.event;
    return IsInput(event.type) || IsExtendedInput(event, extension);
}

std::size_t DropInput(SDL_Window* window, const Selection& selection, std::size_t most) {
    SDL_SysWMinfo info;
    const Calls& x = Calls::Get();
    if (!X11Of(window, info) || x.checkIfEvent == nullptr || x.putBackEvent == nullptr) return 0;
    Display* display = info.info.x11.display;
    // Any other event goes back, in its order, for the window system to read as usual.
    constexpr std::size_t kMostKept = 1024;
    // Other events are held aside until the loop ends: put back at once, the same one would be
    // taken again on the next turn. Their cap also bounds the loop when little of the queue is
    // input.
    std::vector<XEvent> kept;
    std::size_t dropped = 0;
    XEvent e;
    while (dropped < most && kept.size() < kMostKept && x.checkIfEvent(display, &e, &AnyEvent, nullptr) == True) {
        if (IsInput(e.type)) {
            ++dropped;
        } else if (IsExtendedInput(e, selection.extension)) {
            // The display library keeps an extension event's data until it is asked for: asked
            // for and freed at once, or a flood of them would pile up there.
            if (x.getEventData != nullptr && x.freeEventData != nullptr && x.getEventData(display, &e.xcookie) == True)
                x.freeEventData(display, &e.xcookie);
            ++dropped;
        } else {
            kept.push_back(e);
        }
    }
    // XPutBackEvent pushes onto the head of the queue, so the last goes first: for A, B, C the
    // calls are C, B, A, and A is read first again.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) x.putBackEvent(display, &*it);
    return dropped;
}
#else
// The default selection has window mask 0, the same answer a window that is not X11 gets.
Selection SelectionOf(SDL_Window*) { return {}; }
bool SetInput(SDL_Window*, const Selection&, bool) { return false; }
std::size_t Waiting(SDL_Window*) { return 0; }
bool IsDisplayInput(const SDL_Event&, int) { return false; }
std::size_t DropInput(SDL_Window*, const Selection&, std::size_t) { return 0; }
#endif

}  // namespace ZRWindow::X11Input
