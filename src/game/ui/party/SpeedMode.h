#pragma once
// The battle speed of the party panel: the World's speed mode (0 normal, 1 double, 2 triple),
// the cycle a click of the speed button walks, the time rate of each mode and what the button
// shows and plays for it.
#include <cstdint>
#include <optional>
#include <string>

namespace UI::Party {

// The mode after `mode` on a click: with triple speed unlocked the cycle is 0, 1, 2, 0; with
// only double speed 0, 1, 0. With neither unlocked the button is locked in its template; a
// click then stays on the normal speed.
std::int32_t NextSpeedMode(std::int32_t mode, bool x2Unlocked, bool x3Unlocked);

// The game time rate of a mode (1.0, 1.5, 2.5); none for any other value (the rate is kept).
std::optional<float> SpeedModeRate(std::int32_t mode);

// The sound of a click that reaches `mode`: "UI_2X_SPEED" for 1 and 2, "UI_1X_SPEED" for 0.
std::string SpeedModeSound(std::int32_t mode);

// The speed button's animator trigger and the state that shows the mode ("1x" /
// "SpeedOriginal", "2x" / "SpeedDouble", "3x" / "SpeedTriple"); none for other values.
struct SpeedButtonLook {
    std::string trigger;
    std::string state;
};
std::optional<SpeedButtonLook> SpeedModeLook(std::int32_t mode);

}  // namespace UI::Party
