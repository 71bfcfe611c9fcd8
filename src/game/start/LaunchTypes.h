#pragma once
// The enumerations of the start-up are those the Start context's components hold.
#include "game/contexts/start/StartTypes.h"
