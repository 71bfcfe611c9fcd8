#pragma once
// How much one poll reads from the display. Reading the display's events into the window's queue
// goes on for as long as the display has more; under a flood of input (keys, clicks, motion sent
// faster than they are read) it would never end, and what the display holds for the window
// piles up in memory. The guard looks at what the display holds for the window before a read and
// counts the input events read during it: past a count or a time, the window stops taking input
// from the display for a while (the display then discards the flood instead of sending it), so
// the read ends with what was already on its way and the game goes on; input then is dropped, as
// a frame's input past its share always is.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ZRWindow {

class InputFloodGuard {
public:
    struct Limits {
        int maxEvents = 4096;            // input events one poll reads
        double maxSeconds = 0.008;       // how long one poll reads
        // Events the display may hold for the window before a poll: below what the connection's
        // buffer holds (about 900 of them), which a flood fills while the display keeps the rest.
        std::size_t maxWaiting = 512;
        double pauseSeconds = 0.25;      // how long input stays off after a flood
    };
    // `setInput(false)` stops the display's input to the window and drops the input it already
    // sent (asked again for every maxEvents input events read while input is off);
    // `setInput(true)` restarts it; `clock` is seconds on any steady clock.
    InputFloodGuard(std::function<void(bool)> setInput, std::function<double()> clock, Limits limits);
    InputFloodGuard(std::function<void(bool)> setInput, std::function<double()> clock)
        : InputFloodGuard(std::move(setInput), std::move(clock), Limits{}) {}

    // Around one read of the display, given the events the display holds for the window now
    // (already sent or still on their way): more than maxWaiting means a flood, and input goes
    // off before the read starts; once its pause is over, input comes back on, unless the display
    // still holds that many (the pause then starts again). While input is off the window system
    // does not read the display: the caller drops what input it holds (the other events stay).
    void BeginRead(std::size_t waiting = 0);
    void EndRead();
    // One input event read (only while reading counts).
    void OnInputEvent();

    bool InputOff() const { return off_; }
    // Floods met since the start: the times input was turned off.
    std::uint64_t Floods() const { return floods_; }
    const Limits& limits() const { return limits_; }

private:
    void TurnOff();

    std::function<void(bool)> setInput_;
    std::function<double()> clock_;
    Limits limits_;
    bool reading_ = false;
    bool off_ = false;
    int read_ = 0;
    double readStart_ = 0;
    double offUntil_ = 0;
    std::uint64_t floods_ = 0;
};

}  // namespace ZRWindow
