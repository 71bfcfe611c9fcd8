#pragma once
// Main-field and abyss progress of the account: the current zone and its row, whether a stage
// is the current one or already behind the player, the abyss number and level and whether the
// cleared levels earn another abyss buff.
#include <cstdint>

#include "game/world/WorldFacade.h"

namespace GameData::JsonObject {
class FieldZoneV2;
}

namespace World {

int32_t GetCurrZone(WorldFacade& f);
// The row of the current zone; null when the game data has none.
const GameData::JsonObject::FieldZoneV2* GetCurrGDZone(WorldFacade& f);
// The current zone lies in that area at that wave (the zone's order + 1).
bool IsFieldInAreaWave(WorldFacade& f, int32_t area, int32_t wave);
// The stage of that area and wave lies before the current zone.
bool IsFieldCleared(WorldFacade& f, int32_t area, int32_t wave);
bool IsFieldWaveCleared(WorldFacade& f, int32_t area, int32_t wave);

bool IsInAbyssNo(WorldFacade& f, int32_t abyssNo);
// A game-data abyss exists for the current abyss number.
bool HasNextAbyssNo(WorldFacade& f);
int32_t GetAbyssLevel(WorldFacade& f);
// The buffs taken stay below the cleared levels divided by the levels per buff (a constant of 0
// earns none).
bool IsReadyForTheNextAbyssBuff(WorldFacade& f);

}  // namespace World
