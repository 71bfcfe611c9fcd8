/*
 * Supplies battle view positions: the spawner's height read from the battle's entities, and a
 * unit's spawn point computed from a slot index and a configuration.
 */
#include "game/meta/ViewConstantService.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"

namespace Meta {

float IViewConstantService::GetSpawnerYPos(BattleContext& battle) const {
    auto spawners = battle.GetGroup(BattleMatcher::BattleUnitSpawner()).GetEntities();
    // Both checks must precede the position read below, which uses only the group's first spawner.
    if (spawners.empty() || !spawners.front()->hasPosition()) throw ZR::ZRException("the battle has no unit spawner");
    return spawners.front()->position().Value.y;
}

IViewConstantService::Vector2 IViewConstantService::GetUnitGenPos(const std::string&, std::int32_t ySlotIndex, Vector2 basePos) const {
    // Default configuration and no random sources, so equal inputs give equal positions.
    return UnitGenPos(UnitGenPosConfig{}, ySlotIndex, basePos, nullptr, nullptr);
}

IViewConstantService::Vector2 IViewConstantService::UnitGenPos(const UnitGenPosConfig& p, std::int32_t ySlotIndex, Vector2 basePos,
                                                             const std::function<float(float, float)>& engineRandom,
                                                             const std::function<float(float, float)>& sharedRandom) {
    float x = basePos.x;
    // The random source is not called at all when the radius is 0.
    if (p.SpawnLocXUserRadius > 0.0f && engineRandom) x += engineRandom(-p.SpawnLocXUserRadius, p.SpawnLocXUserRadius);
    const float y0 = p.SpawnCenterY + p.UnitSpawnYCorrection;
    const float h = (2.0f * p.DistYPlayer) / static_cast<float>(p.SlotCountInWorldStand);
    const float r = sharedRandom ? sharedRandom(-0.5f, 0.5f) : 0.0f;
    // Places the unit at its slot's centre around y0; basePos.y is not used. With DistYPlayer 2
    // and 4 slots, h is 1, so slot 0 lies at y0 - 1.5 and slot 3 at y0 + 1.5. The random part
    // shifts this by at most half of YOffsetRateInSlot * h either way.
    const float y = y0 + (p.YOffsetRateInSlot * h * r + (h * 0.5f + (h * static_cast<float>(ySlotIndex) - p.DistYPlayer)));
    return {x, y};
}

}  // namespace Meta
