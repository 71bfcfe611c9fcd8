/*
 * Answers questions about the current field zone and abyss by reading the context and looking up
 * game-data rows, and changes neither. The context must already hold the zone and abyss
 * components, since they are read without a check.
 */
#include "game/world/WorldProgress.h"

#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/world/WorldAreaData.h"

namespace World {

using GameData::JsonObject::FieldZoneV2;
using GameData::JsonObject::RoomAbyss;

int32_t GetCurrZone(WorldFacade& f) { return f.Context().worldMainDungeonZone().Zone; }

const FieldZoneV2* GetCurrGDZone(WorldFacade& f) { return AreaData::Row<FieldZoneV2>(f, GetCurrZone(f)); }

bool IsFieldInAreaWave(WorldFacade& f, int32_t area, int32_t wave) {
    const FieldZoneV2* zone = GetCurrGDZone(f);
    return zone != nullptr && zone->area == area && zone->Wave() == wave;
}

// Compares area first, then wave. With the current zone at area 3, wave 4, stages 2-9 and 3-3 are
// cleared while 3-4 is not. Without a row for the current zone nothing counts as cleared.
bool IsFieldCleared(WorldFacade& f, int32_t area, int32_t wave) {
    const FieldZoneV2* zone = GetCurrGDZone(f);
    if (zone == nullptr) return false;
    return area < zone->area || (area == zone->area && wave < zone->Wave());
}

bool IsFieldWaveCleared(WorldFacade& f, int32_t area, int32_t wave) { return IsFieldCleared(f, area, wave); }

bool IsInAbyssNo(WorldFacade& f, int32_t abyssNo) { return f.Context().worldInfiDgnAbyss().Number == abyssNo; }

bool HasNextAbyssNo(WorldFacade& f) {
    return AreaData::Row<RoomAbyss>(f, f.Context().worldInfiDgnAbyss().Number) != nullptr;
}

int32_t GetAbyssLevel(WorldFacade& f) { return f.Context().worldInfiDgnAbyss().Level; }

bool IsReadyForTheNextAbyssBuff(WorldFacade& f) {
    const int32_t perBuff = AreaData::Constant<int32_t>(f, "ABYSS_LEVEL_COUNT_FOR_BUFF");
    // Whole-number division drops the unfinished part: at 10 levels per buff, level 27 earns 2, so
    // a total buff level of 1 is ready for another and 2 is not. Testing for 0 first avoids
    // dividing by it.
    const int32_t earned = perBuff == 0 ? 0 : f.Context().worldInfiDgnAbyss().Level / perBuff;
    return InfiDgn::GetBuffTotalLevel(f.Context().worldInfiDgnAbyssBuff()) < earned;
}

}  // namespace World
