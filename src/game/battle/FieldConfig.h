#pragma once
// The field geometry the spawn rules read: the position configuration of a battle and the
// formation of an enemy group. Each is a data asset looked up through the asset service; a
// battle without its own position asset uses the common one, and without any asset the
// values a new asset holds apply.
#include <cstdint>
#include <string>
#include <vector>

#include "game/contexts/battle/BattleFieldTypes.h"

namespace Meta {
class IEngineAssetService;
}

namespace Battle {

struct BattlePositionConfig {
    float SpawnCenterY = 1.88f;
    float UnitSpawnYCorrection = 0.0f;
    float DistYPlayer = 1.0f;
    float DistYEnemy = 0.7f;
    std::int32_t SlotCountInWorldStand = 5;
    std::int32_t CenterSlotIndex = 2;
    float MaxRangeForNear = 1.0f;
    float YOffsetRateInSlot = 0.1f;
    float SpawnLocXUser = 1.5f;
    float SpawnLocXEnemy = 14.5f;
    std::vector<float> SpawnLocXEnemyMore;
    float SpawnLocXUserRadius = 0.0f;
    float InciEsncEnemySpawnDelay = 4.0f;
    float UserSpawnCooltime = 0.1f;
    float InitialMoveSpeedBoost = 4.0f;

    /// "Battle/Config/BattlePosition_<battle name>", else "Battle/Config/BattlePosition", else
    /// the defaults above.
    static BattlePositionConfig ForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName);
};

struct EnemyGroupPositionConfig {
    static constexpr std::size_t SLOT_SIZE = 9;
    std::vector<Vector2> SpawnPos = {{-2, 0}, {-2, 1}, {-2, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 0}, {0, 1}, {0, -1}};

    /// "Battle/Config/EnemyGroupPosition", else the defaults above.
    static EnemyGroupPositionConfig Get(Meta::IEngineAssetService* assets);
};

}  // namespace Battle
