#pragma once
// What the hero kits read of a unit's body timing: the time of a named event.
#include <string>

#include "contexts/BattleEntity.h"
#include "game/views/SpineInfo.h"

namespace Battle::Kits {

/// The time (frame / 30 s) of the unit's named event of that type in its body timing. A unit
/// without timing or without the event is a data error: std::out_of_range.
float EventTime(const BattleEntity& unit, Views::SpineInfo::EventT type, const std::string& motionName);

}  // namespace Battle::Kits
