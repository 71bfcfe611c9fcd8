#pragma once
// The World's entities as the game-log key-data blocks: a unit as char_data, a gear as
// equip_data, a relic as relic_data, held abyss buffs as bless_data. The blocks of game-data
// records, valuables and grant results are CommonKeyDataUtil's; these read the entity and hand
// its record to them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/base/GameEnums.h"
#include "game/world/WorldGameLog.h"

namespace GameData::JsonObject {
class IGameData;
class Relic;
class Unit;
}  // namespace GameData::JsonObject
namespace Meta {
class GameDataQueries;
}

namespace World::GameLogRecord {

namespace ckd = ZR::GameLog::LogData::commonKeyData;

// A unit entity: its guid (empty without one) and body level (1 without one); its record, when
// it has one, gives the id, grade, faction, role, base stats and region.
ckd::char_data CharDataOf(WorldEntity& unitE);

// Where the gear blocks read the gear's stat effects and display name; either may be none.
struct GearLogSources {
    const GameData::JsonObject::IGameData* gameData = nullptr;
    const Meta::GameDataQueries* queries = nullptr;
};
// A stored-gear stack (its count and the upgrade step of its id) or a gear instance (count 1,
// its upgrade level), with an option per stat effect of the gear at that step.
ckd::equip_data EquipDataOf(const GearLogSources& sources, WorldEntity& gearE);
// The gear's enchant item, none when it has none.
std::optional<std::string> EnchantOf(WorldEntity& gearE);
// A stat effect's value at an upgrade step: the product over steps 1 to step of
// (1 + the step's GearUpgradeStatV2 value / 100) divides an attack-delay value and multiplies
// any other.
float GearUpgradedStatValue(const GameData::JsonObject::IGameData& gameData, GameEnums::StatTypeEnum stat, float value,
                            int32_t upgradeStep);

// A stored-relic stack (from its cold-relic id) or a placed relic (from its relic record).
ckd::relic_data RelicDataOf(WorldEntity& relicE);

// Each buff of an abyss as its buff id "ABYSS_BUFF_<abyss>_<kind>_<level>" with its level.
std::vector<ckd::bless_data> BlessDataOf(int32_t abyssNo, const std::vector<BuffLevel>& buffs);

}  // namespace World::GameLogRecord
