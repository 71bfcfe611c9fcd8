#pragma once
// The event times of a unit's body timing, which the combat states, the kits and the monsters
// read.
#include <string>

#include "contexts/BattleEntity.h"
#include "game/viewdata/SpineInfo.h"

namespace Battle::Combat {

/// The time (frame / 30 s) of the unit's named event of that type in its body timing. A unit
/// without timing or without the event is a data error: a ZRException naming the unit.
float EventTime(const BattleEntity& unit, Views::SpineInfo::EventT type, const std::string& motionName);

}  // namespace Battle::Combat
