#pragma once
// The game-log records of the change-list areas: stored gear and relics gained or lost, a unit
// granted, a quest completed and a VIP change; and the relic records of a sale and of the
// concert hall's display.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/world/WorldGameLog.h"

namespace GameData::JsonObject {
class Asmt;
class Relic;
class IGameData;
}
namespace Meta {
class GameDataQueries;
}

namespace World::GameLogRecord {

// Where the gear records read the gear's stat effects and display name; either may be none.
struct GearLogSources {
    const GameData::JsonObject::IGameData* gameData = nullptr;
    const Meta::GameDataQueries* queries = nullptr;
};

// One equip_data of a stored-gear stack (its count and upgrade step) or of a gear instance
// (count 1), with an option per stat effect of the gear at that step.
Record equip_create(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData);
Record equip_delete(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData);
// equip_enhance, a gear upgrade: made before the call with the gear as it was and the
// materials picked (a stored stack as material_data, a gear-point item as pr_data; other
// entities are skipped), finished after the reply with the gear as it is.
Record equip_enhance(const GearLogSources& sources, WorldEntity& gearE, const std::vector<std::pair<WorldEntity*, int32_t>>& materials);
void SetCurEquipData(Record& record, const GearLogSources& sources, WorldEntity& gearE);
// equip_enchant, a gear enchant: made before the call with the gear's enchant item (none when it
// has none) and the item used, finished after the reply with the gear's new enchant and the gear.
Record equip_enchant(WorldEntity& gearE, const std::string& mcItemID);
void SetCurEquip(Record& record, const GearLogSources& sources, WorldEntity& gearE);
// A stat effect's value at an upgrade step: the product over steps 1 to step of
// (1 + the step's GearUpgradeStatV2 value / 100) divides an attack-delay value and multiplies
// any other.
float GearUpgradedStatValue(const GameData::JsonObject::IGameData& gameData, GameEnums::StatTypeEnum stat, float value,
                            int32_t upgradeStep);
// One relic_data of a stored-relic stack.
Record relic_create(const AccountValues& account, WorldEntity& relicE, const ZR::Res::WIChange::LogData& logData);
// relic_delete: the relic_data of a sold stored relic (its record, none when unknown, and its id;
// a sale of a whole stack may already have removed the stack's entity) and one pr_data (type id
// and count) per valuable the sale granted.
Record relic_delete(const AccountValues& account, const GameData::JsonObject::Relic* relic, const std::string& relicID,
                    const std::vector<ZR::Res::AddValuResult>& results);
// concert: one relic_data per relic on display, the cancel flag (0 placed, 1 taken down) and the
// ids of the relic sets in force.
Record concert(const AccountValues& account, const std::vector<WorldEntity*>& displayed, const std::vector<std::string>& activeSetIDs,
               int32_t cancel);
// The char_data of a unit entity: its guid and body level with its row's values.
Record char_create(const AccountValues& account, WorldEntity& unitE, const ZR::Res::WIChange::LogData& logData);
// char_potential: an upper passive skill level-up of a unit entity from oldLv to curLv, its
// record id and the item it cost.
Record char_potential(const AccountValues& account, WorldEntity& unitE, const std::string& potentialId, int32_t oldLv, int32_t curLv,
                      const ZR::Types::Valu::ValuObj& cost);
Record quest_complete(const AccountValues& account, const GameData::JsonObject::Asmt& asmt);
Record vip(const AccountValues& account, int32_t oldLv, int32_t curLv, int32_t oldExp, int32_t curExp,
           const ZR::Types::Valu::ValuList& rewards, const std::string& rsn);

}  // namespace World::GameLogRecord
