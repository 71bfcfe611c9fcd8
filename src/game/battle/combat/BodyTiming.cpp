/*
 * Looks up a unit's timing frame by event type and motion name and returns its time, throwing
 * rather than falling back to a default.
 */
#include "game/battle/combat/BodyTiming.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Battle::Combat {

float EventTime(const BattleEntity& unit, Views::SpineInfo::EventT type, const std::string& motionName) {
    const Views::SpineInfo* info =
        unit.hasBattleUnitPropertySpineInfo() ? unit.battleUnitPropertySpineInfo().Value : nullptr;
    const Views::SpineInfo::CustomFrame* frame = info != nullptr ? info->TryGet(type, motionName) : nullptr;
    // Missing component, null info and unknown motion all end here; a unit without a data row is
    // named "?".
    if (frame == nullptr) {
        const auto* row = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
        throw ZRException("The timing info of " + (row != nullptr ? row->id : std::string("?")) + " has no frame \"" +
                          motionName + "\"");
    }
    return frame->EventTime();
}

}  // namespace Battle::Combat
