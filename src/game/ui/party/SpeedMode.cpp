/*
 * Maps a speed mode number to its successor, time rate, click sound and button look, through
 * stateless functions.
 */
#include "game/ui/party/SpeedMode.h"

namespace UI::Party {

std::int32_t NextSpeedMode(std::int32_t mode, bool x2Unlocked, bool x3Unlocked) {
    // The stored mode comes from the server; anything outside 0..2 restarts the cycle.
    std::int32_t next = (mode >= 0 && mode <= 2) ? mode + 1 : 0;
    // Triple speed is tested first, so it opens the full cycle even when x2Unlocked is false. With
    // only double unlocked, mode 1 gives 2, which wraps to 0.
    if (x3Unlocked) {
        if (next >= 3) next = 0;
    } else if (x2Unlocked) {
        if (next >= 2) next = 0;
    } else {
        next = 0;
    }
    return next;
}

std::optional<float> SpeedModeRate(std::int32_t mode) {
    switch (mode) {
        case 0: return 1.0f;
        case 1: return 1.5f;
        case 2: return 2.5f;
        default: return std::nullopt;
    }
}

// Any mode other than 0 gets the 2X sound.
std::string SpeedModeSound(std::int32_t mode) { return mode == 0 ? "UI_1X_SPEED" : "UI_2X_SPEED"; }

std::optional<SpeedButtonLook> SpeedModeLook(std::int32_t mode) {
    switch (mode) {
        case 0: return SpeedButtonLook{"1x", "SpeedOriginal"};
        case 1: return SpeedButtonLook{"2x", "SpeedDouble"};
        case 2: return SpeedButtonLook{"3x", "SpeedTriple"};
        default: return std::nullopt;
    }
}

}  // namespace UI::Party
