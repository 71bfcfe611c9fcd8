#pragma once
// The World's entities as the game-log key-data blocks: a unit as char_data, a gear as
// equip_data, a relic as relic_data, held abyss buffs as bless_data, a recruited hero as
// gacha_data, and a valuable as item_data. The records take these blocks as they are.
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

// A unit of its game-data record alone: level 1, no guid.
ckd::char_data CharDataOf(const GameData::JsonObject::Unit& gdUnit);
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

// A relic of its record (none when unknown) and id.
ckd::relic_data RelicDataOf(const GameData::JsonObject::Relic* relic, const std::string& relicID);
// A stored-relic stack (from its cold-relic id) or a placed relic (from its relic record).
ckd::relic_data RelicDataOf(WorldEntity& relicE);

// Each buff of an abyss as its buff id "ABYSS_BUFF_<abyss>_<kind>_<level>" with its level.
std::vector<ckd::bless_data> BlessDataOf(int32_t abyssNo, const std::vector<BuffLevel>& buffs);

// A recruited hero: the guid given, the id, region and grade of its record.
ckd::gacha_data GachaDataOf(const std::string& unitGuid, const GameData::JsonObject::Unit& gdUnit);

// The reward entry of a grant result: its valuable's RewardDataOf, with the guid of the unit it
// added when the valuable is a unit.
ckd::reward_data GrantedRewardDataOf(const ZR::Res::AddValuResult& result);

// The item entry of a valuable: its category, its type name and its count (unknown categories
// as in RewardDataOf).
ckd::item_data ItemDataOf(const ZR::Types::Valu::ValuObj& valu);

}  // namespace World::GameLogRecord
