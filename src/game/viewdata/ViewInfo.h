#pragma once
// What the battle logic reads of a unit's view data: its art information (`Views::UnitArtInfo`:
// projectiles and melee hit effects) and its sound information. The unit views fill these; the
// logic only reads them, and every pick among several entries uses the client's shared random
// source (never a battle stream), so a battle replays the same with or without views.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/viewdata/UnitArtInfo.h"

namespace ZR::ContextBase::ViewInterface {

/// The sound ids a unit's view registered per sound event.
class IUnitSoundInfo {
public:
    virtual ~IUnitSoundInfo() = default;
    /// One of the sound ids of the event, "" when the event has none.
    virtual std::string GetSoundID(std::int32_t soundEvent) = 0;
};

}  // namespace ZR::ContextBase::ViewInterface
