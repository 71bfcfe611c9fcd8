/*
 * Translates between field rows and heights and decides which row a unit gets. For a whole party,
 * unit ids become ranks from the game data, the ranks are sorted, and a pattern chosen by party
 * size deals out the rows, which are then mapped back to the ids. For a joining unit, the heights
 * of the units on the field are turned back into rows to find a free one. GetUnitGenPos goes the
 * other way, from row to position, with the same row height as GetYSlotIndex, so the two formulas
 * must change together. The overloads taking a battle name look up its position config and
 * forward.
 */
#include "game/battle/spawn/SpawnUtil.h"

#include <cmath>
#include <map>

#include "contexts/BattleEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Battle::Spawn {

namespace {

using GameData::JsonObject::Unit;

// Carries the unit's place in the party through the sort, so that its row can be written back to
// that place afterwards.
struct Ranked {
    std::size_t at;  // place in the party's order
    std::int32_t yIndex;
    float atkRange;
};

/// yIndex first, then attack range; ranges closer than 0.001 tie.
bool Before(const Ranked& a, const Ranked& b) {
    if (a.yIndex != b.yIndex) return a.yIndex < b.yIndex;
    // This tie does not carry over from pair to pair: 1.0000 ties with 1.0008 and that with
    // 1.0016, yet the first and last differ. std::sort requires an ordering without such chains,
    // hence the hand-written sort below.
    if (std::fabs(a.atkRange - b.atkRange) < 0.001f) return false;
    return a.atkRange < b.atkRange;
}

/// A stable insertion sort: well defined for the tolerant range comparison, and a party holds
/// at most a handful of units.
void SortStable(std::vector<Ranked>& units) {
    for (std::size_t i = 1; i < units.size(); ++i) {
        Ranked moving = units[i];
        std::size_t j = i;
        // A unit moves only past those it strictly precedes, so tied units keep the party's order.
        while (j > 0 && Before(moving, units[j - 1])) {
            units[j] = units[j - 1];
            --j;
        }
        units[j] = moving;
    }
}

// Throws for a missing unit or row, so the reference returned can be used without a further test.
const Unit& RowOf(WorldContext& world, std::int32_t worldEid) {
    const WorldEntity* unit = ContextsExtensions::GetEntityWithId(world, worldEid);
    if (unit == nullptr || !unit->hasWorldGDUnit() || unit->worldGDUnit().GDUnit == nullptr) {
        throw ZRException("The line-up names the World unit " + std::to_string(worldEid) +
                          ", which does not exist or has no game-data row");
    }
    return *unit->worldGDUnit().GDUnit;
}

}  // namespace

// With a band centre of 0, a DistYPlayer of 3 and 6 rows, a row is 1 high: y 0.5 gives 3.5 and so
// row 3, y -3.5 gives row 0, and y 9 is held at row 5.
std::int32_t SpawnUtil::GetYSlotIndex(const BattlePositionConfig& pos, float y) {
    const std::int32_t rows = pos.SlotCountInWorldStand;
    const float rowHeight = (pos.DistYPlayer * 2.0f) / static_cast<float>(rows);
    const float at = (y - (pos.SpawnCenterY - pos.DistYPlayer)) / rowHeight;
    // A band of no height divides by 0. Exactly on the band that is 0/0, a NaN caught here. Off it
    // the result is an infinity, which the two clamps below take to the nearer end.
    if (std::isnan(at)) return 0;
    // Clamped before the conversion, so that no value outside the int range is converted.
    if (at >= static_cast<float>(rows - 1)) return rows - 1;
    // Values between -1 and 0 may pass, since the conversion truncates them to row 0 anyway.
    if (!(at > -1.0f)) return 0;
    const auto row = static_cast<std::int32_t>(at);  // toward zero
    return row < 0 ? 0 : row;
}

std::int32_t SpawnUtil::GetYSlotIndex(Meta::IEngineAssetService* assets, const std::string& battleName, float y) {
    return GetYSlotIndex(BattlePositionConfig::ForBattleName(assets, battleName), y);
}

// The lowest in the order gets the lowest of the rows dealt. With 5 rows and centre 2, one unit
// takes row 2, two take 1 and 3, and three take 0, 2 and 4. From four units on, near and far units
// are dealt from separate row lists.
std::vector<std::int32_t> SpawnUtil::GetSpawnSlotsForRanks(const BattlePositionConfig& pos, const std::vector<Rank>& ranks) {
    std::vector<Ranked> order;
    order.reserve(ranks.size());
    for (std::size_t i = 0; i < ranks.size(); ++i) order.push_back({i, ranks[i].yIndex, ranks[i].atkRange});
    SortStable(order);

    const std::int32_t center = pos.CenterSlotIndex;
    const std::int32_t last = pos.SlotCountInWorldStand - 1;
    const std::size_t n = order.size();
    std::vector<std::int32_t> slots(n, 0);
    // Sorted place in, party place out: writing through `at` keeps the result in the caller's
    // order.
    auto give = [&](std::size_t sorted, std::int32_t row) { slots[order[sorted].at] = row; };
    if (n == 1) {
        give(0, center);
    } else if (n == 2) {
        give(0, center - 1);
        give(1, center + 1);
    } else if (n == 3) {
        give(0, 0);
        give(1, center);
        give(2, last);
    } else if (n >= 4) {
        // Near means an attack range up to and including MaxRangeForNear. One to three near units
        // get set rows. With none, or more than three, nearRows stays empty and the whole party is
        // dealt rows 0 to n - 1 in order.
        auto isNear = [&](const Ranked& r) { return r.atkRange <= pos.MaxRangeForNear; };
        std::size_t nearCount = 0;
        for (const Ranked& r : order) nearCount += isNear(r) ? 1 : 0;
        std::vector<std::int32_t> nearRows;
        if (nearCount == 3) nearRows = {0, center, last};
        if (nearCount == 2) nearRows = {center - 1, center + 1};
        if (nearCount == 1) nearRows = {center};
        std::vector<std::int32_t> farRows;
        // The far rows are those of the lowest n rows that no near unit took. For four units with
        // two near, centre 2, the near rows are 1 and 3 and the far rows 0 and 2.
        for (std::int32_t row = 0; row < static_cast<std::int32_t>(n); ++row) {
            bool taken = false;
            for (std::int32_t nr : nearRows) taken = taken || nr == row;
            if (!taken) farRows.push_back(row);
        }
        std::size_t nextNear = 0;
        std::size_t nextFar = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Both lists are used from the front while walking the sorted order, so the sort
            // decides the rows within the near units and within the far units.
            if (isNear(order[i]) && nextNear < nearRows.size()) {
                give(i, nearRows[nextNear++]);
            } else {
                // There are always at least as many far rows as units left without a near row.
                if (nextFar >= farRows.size()) throw ZRException("The row assignment ran out of rows");
                give(i, farRows[nextFar++]);
            }
        }
    }
    return slots;
}

std::unordered_map<std::int32_t, std::int32_t> SpawnUtil::GetSpawnSlotsForUnits(
    const BattlePositionConfig& pos, WorldContext& world, const std::vector<std::int32_t>& worldEids) {
    // `kept` and `ranks` grow together, so slots[i] belongs to kept[i]. Empty places are left out
    // before ranking and do not count towards the party size that picks the pattern.
    std::vector<std::int32_t> kept;
    std::vector<Rank> ranks;
    for (std::int32_t eid : worldEids) {
        if (eid < 0) continue;
        kept.push_back(eid);
        const Unit& row = RowOf(world, eid);
        ranks.push_back({row.yIndex, row.atkRange_s()});
    }
    const std::vector<std::int32_t> slots = GetSpawnSlotsForRanks(pos, ranks);
    std::unordered_map<std::int32_t, std::int32_t> result;
    for (std::size_t i = 0; i < kept.size(); ++i) result[kept[i]] = slots[i];
    return result;
}

std::unordered_map<std::int32_t, std::int32_t> SpawnUtil::GetSpawnSlotsForUnits(
    Meta::IEngineAssetService* assets, const std::string& battleName, WorldContext& world,
    const std::vector<std::int32_t>& worldEids) {
    return GetSpawnSlotsForUnits(BattlePositionConfig::ForBattleName(assets, battleName), world, worldEids);
}

// Scans upwards, remembering the latest free row, and stops at the first occupant not ordered
// below the joiner. With 5 rows, yIndex 1 in row 1 and yIndex 5 in row 3, a joiner of 3 notes row
// 0, then row 2, and stops at row 3 with row 2.
std::int32_t SpawnUtil::GetSpawnSlotToJoin(const BattlePositionConfig& pos, const std::vector<BattleEntity*>& inFieldUnitEs,
                                           const WorldEntity& wiUnitE) {
    if (!wiUnitE.hasWorldGDUnit() || wiUnitE.worldGDUnit().GDUnit == nullptr) {
        throw ZRException("A joining World unit has no game-data row");
    }
    const std::int32_t joiner = wiUnitE.worldGDUnit().GDUnit->yIndex;
    std::map<std::int32_t, std::int32_t> occupied;  // row -> occupant's yIndex; a later unit overwrites
    for (const BattleEntity* unit : inFieldUnitEs) {
        // A unit without a position or a game-data row cannot be placed in the order, so it does
        // not mark its row as taken.
        if (unit == nullptr || !unit->hasPosition() || !unit->hasBattleGDUnit() || unit->battleGDUnit().GDUnit == nullptr) {
            continue;
        }
        occupied[GetYSlotIndex(pos, unit->position().Value.y)] = unit->battleGDUnit().GDUnit->yIndex;
    }
    std::int32_t result = -1;
    // An occupant ends the scan only once a free row is known. If it stands below the first free
    // row the scan goes on, so a joiner gets -1 only when no row is free.
    for (std::int32_t row = 0; row < pos.SlotCountInWorldStand; ++row) {
        const auto it = occupied.find(row);
        if (it == occupied.end()) {
            result = row;
        } else if (result >= 0 && it->second >= joiner) {
            break;
        }
    }
    return result;
}

std::int32_t SpawnUtil::GetSpawnSlotToJoin(Meta::IEngineAssetService* assets, const std::string& battleName,
                                           const std::vector<BattleEntity*>& inFieldUnitEs, const WorldEntity& wiUnitE) {
    return GetSpawnSlotToJoin(BattlePositionConfig::ForBattleName(assets, battleName), inFieldUnitEs, wiUnitE);
}

// With a band centre of 0, a DistYPlayer of 3, 6 rows and no correction, row 3 has its middle at 0
// + 3 + 0.5 - 3 = 0.5, which GetYSlotIndex reads as row 3 again.
Vector2 GetUnitGenPos(const BattlePositionConfig& pos, std::int32_t ySlotIndex, Vector2 basePos,
                      const SharedRandomFloat& rand) {
    float x = basePos.x;
    if (pos.SpawnLocXUserRadius > 0.0f) x += rand(-pos.SpawnLocXUserRadius, pos.SpawnLocXUserRadius);
    const float rowHeight = (2.0f * pos.DistYPlayer) / static_cast<float>(pos.SlotCountInWorldStand);
    // Drawn even when the offset rate is 0, so only the x radius changes how many draws a spawn
    // takes. At a rate of 1 the jitter can reach the row's edges.
    const float r = rand(-0.5f, 0.5f);
    float y = pos.SpawnCenterY + pos.UnitSpawnYCorrection;
    y = y + rowHeight * static_cast<float>(ySlotIndex);
    y = y + rowHeight * 0.5f;
    y = y - pos.DistYPlayer;
    y = y + (pos.YOffsetRateInSlot * rowHeight) * r;
    return Vector2{x, y};
}

Vector2 GetUnitGenPos(Meta::IEngineAssetService* assets, const std::string& battleName, std::int32_t ySlotIndex,
                      Vector2 basePos, const SharedRandomFloat& rand) {
    return GetUnitGenPos(BattlePositionConfig::ForBattleName(assets, battleName), ySlotIndex, basePos, rand);
}

}  // namespace Battle::Spawn
