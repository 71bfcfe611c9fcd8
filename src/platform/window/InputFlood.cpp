#include "platform/window/InputFlood.h"

#include <utility>

namespace ZRWindow {

InputFloodGuard::InputFloodGuard(std::function<void(bool)> setInput, std::function<double()> clock, Limits limits)
    : setInput_(std::move(setInput)), clock_(std::move(clock)), limits_(limits) {}

void InputFloodGuard::BeginRead(std::size_t waiting) {
    const double now = clock_ ? clock_() : 0.0;
    const bool flooding = waiting > limits_.maxWaiting;
    if (off_ && now >= offUntil_) {
        if (flooding) {
            offUntil_ = now + limits_.pauseSeconds;
        } else {
            off_ = false;
            if (setInput_) setInput_(true);
        }
    } else if (!off_ && flooding) {
        TurnOff();
    }
    reading_ = true;
    read_ = 0;
    readStart_ = now;
}

void InputFloodGuard::EndRead() { reading_ = false; }

void InputFloodGuard::OnInputEvent() {
    if (!reading_) return;
    ++read_;
    if (off_) {
        // Input the display sent before it heard: turned off (and so dropped) again, a count at a time.
        if (read_ % limits_.maxEvents == 0 && setInput_) setInput_(false);
        return;
    }
    // The clock is asked every 64 events: a read of a few events costs no clock at all.
    if (read_ > limits_.maxEvents || ((read_ & 63) == 0 && clock_ && clock_() - readStart_ > limits_.maxSeconds)) TurnOff();
}

void InputFloodGuard::TurnOff() {
    off_ = true;
    read_ = 0;
    ++floods_;
    offUntil_ = (clock_ ? clock_() : 0.0) + limits_.pauseSeconds;
    if (setInput_) setInput_(false);
}

}  // namespace ZRWindow
