#pragma once
// Turning a window's input from the display (keys, buttons, pointer motion) off and on again,
// for the input-flood guard. Only an X11 window can: for any other (or none) nothing happens.
// The display sends a window's input twice when the window system also asked for the devices'
// own events of the display's input extension (the raw keys, buttons, motion and touches it
// selects on the root window): both are turned off and on together, and both are dropped.
#include <cstddef>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace ZRWindow::X11Input {

// What the window system asked the display for, read once while nothing floods: the window's
// own event mask and what it selected of the input extension on the window and on the root.
struct Selection {
    long windowMask = 0;  // 0: no X11 window
    int extension = -1;   // the input extension's major opcode; -1: the display has none
    struct Devices {
        unsigned long window = 0;  // the root window or the window itself
        int device = 0;
        std::vector<unsigned char> mask;
    };
    std::vector<Devices> extended;
};

Selection SelectionOf(SDL_Window* window);
// Asks the display to deliver the window's input (`on`, as selected) or not. False when the
// window is no X11 window.
bool SetInput(SDL_Window* window, const Selection& selection, bool on);
// The events the display holds for the window's connection: read and not yet taken, and still
// on their way (the bytes waiting on the connection, at the 32 bytes of an event); 0 for a window
// that is no X11 window. Reads nothing from the display.
std::size_t Waiting(SDL_Window* window);
// Takes up to `most` input events (keys, buttons, pointer motion, and the input extension's
// events of them) the display sent the window and drops them, without the window system reading
// them; the other events stay for it, in order. The number dropped.
std::size_t DropInput(SDL_Window* window, const Selection& selection, std::size_t most);
// Whether an event is the window system's message (SDL_SYSWMEVENT) of an input event the display
// sent: a key, a button or pointer motion, or the input extension's event of one.
bool IsDisplayInput(const SDL_Event& e, int extension);

}  // namespace ZRWindow::X11Input
