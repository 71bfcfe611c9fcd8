#pragma once
// The enumerations of the start-up are those the Start context's components hold.
#include "game/contexts/start/StartTypes.h"

namespace Start {

// The member name of a launch state ("WorldReady"), "?" for a value that names none.
const char* LaunchStateName(LaunchState state);

}  // namespace Start
