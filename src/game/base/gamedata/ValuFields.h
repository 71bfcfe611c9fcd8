#pragma once
// Valuables as record fields: `ValuPtr` and `ValuList` fields read through the record layer's
// shared-pointer and list rules.
#include "game/base/gamedata/JsonFields.h"
#include "game/base/types/Valu.h"
