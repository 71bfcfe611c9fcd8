#pragma once
// Turning a window's input from the display (keys, buttons, pointer motion) off and on again,
// for the input-flood guard. Only an X11 window can: for any other (or none) nothing happens.
#include <cstddef>

struct SDL_Window;
union SDL_Event;

namespace ZRWindow::X11Input {

// The window's event selection as it is now (read once, while nothing floods); 0 for a window
// that is no X11 window.
long EventMask(SDL_Window* window);
// Asks the display to deliver the window's input (`on`) or not; `mask` is what EventMask gave.
// False when the window is no X11 window.
bool SetInput(SDL_Window* window, long mask, bool on);
// The events the display holds for the window's connection: read and not yet taken, and still
// on their way (the bytes waiting on the connection, at the 32 bytes of an event); 0 for a window
// that is no X11 window. Reads nothing from the display.
std::size_t Waiting(SDL_Window* window);
// Takes up to `most` input events (keys, buttons, pointer motion) the display sent the window and
// drops them, without the window system reading them; the other events stay for it, in order.
// The number dropped.
std::size_t DropInput(SDL_Window* window, std::size_t most);
// Whether an event is the window system's message (SDL_SYSWMEVENT) of an input event the display
// sent: a key, a button or pointer motion.
bool IsDisplayInput(const SDL_Event& e);

}  // namespace ZRWindow::X11Input
