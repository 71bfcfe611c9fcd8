#pragma once
// The rows of the field and where a unit of a row spawns.
//
// The field's height band of user units (SpawnCenterY +- DistYPlayer of the battle's position
// asset) is cut into SlotCountInWorldStand equal rows, row 0 the lowest. A party is lined up by
// its game-data row order (yIndex) and attack range; a joining unit takes the highest free row
// below the first occupant whose row order is not lower than its own.
//
// Positions use the client's shared random source (never a battle's stream): the x spread of
// the user spawn column and the jitter inside a row.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/viewdata/FieldConfig.h"

class BattleEntity;
class WorldContext;
class WorldEntity;
namespace Meta {
class IEngineAssetService;
}

namespace Battle::Spawn {

class SpawnUtil {
public:
    /// The row holding a y position: truncated toward zero, then clamped to the band (upper
    /// bound first). A position off a band of no height reads as its nearer end.
    static std::int32_t GetYSlotIndex(const BattlePositionConfig& pos, float y);
    static std::int32_t GetYSlotIndex(Meta::IEngineAssetService* assets, const std::string& battleName, float y);

    /// The row of each World unit id of a party (ids below 0 are empty places and get none).
    /// Units are ordered by yIndex, then attack range (ranges closer than 0.001 tie; ties keep
    /// the party's order). Fails when an id names no World unit with a game-data row.
    static std::unordered_map<std::int32_t, std::int32_t> GetSpawnSlotsForUnits(const BattlePositionConfig& pos,
                                                                                 WorldContext& world,
                                                                                 const std::vector<std::int32_t>& worldEids);
    static std::unordered_map<std::int32_t, std::int32_t> GetSpawnSlotsForUnits(Meta::IEngineAssetService* assets,
                                                                                 const std::string& battleName,
                                                                                 WorldContext& world,
                                                                                 const std::vector<std::int32_t>& worldEids);
    /// One unit's place in the line-up order: its game-data row order and attack range.
    struct Rank {
        std::int32_t yIndex = 0;
        float atkRange = 0.0f;
    };
    /// The rows of units given in the party's order (result in the same order).
    static std::vector<std::int32_t> GetSpawnSlotsForRanks(const BattlePositionConfig& pos, const std::vector<Rank>& ranks);

    /// The row for a unit joining the field units, -1 when every row is taken.
    static std::int32_t GetSpawnSlotToJoin(const BattlePositionConfig& pos, const std::vector<BattleEntity*>& inFieldUnitEs,
                                           const WorldEntity& wiUnitE);
    static std::int32_t GetSpawnSlotToJoin(Meta::IEngineAssetService* assets, const std::string& battleName,
                                           const std::vector<BattleEntity*>& inFieldUnitEs, const WorldEntity& wiUnitE);
};

/// Where a unit of a row spawns at a spawn column: x = base x, spread by the user spawn radius
/// when it is above 0; y = the row's middle plus a jitter of YOffsetRateInSlot of the row
/// height. The x draw (when made) comes before the y draw.
Vector2 GetUnitGenPos(const BattlePositionConfig& pos, std::int32_t ySlotIndex, Vector2 basePos,
                      const SharedRandomFloat& rand);
Vector2 GetUnitGenPos(Meta::IEngineAssetService* assets, const std::string& battleName, std::int32_t ySlotIndex,
                      Vector2 basePos, const SharedRandomFloat& rand);

}  // namespace Battle::Spawn
