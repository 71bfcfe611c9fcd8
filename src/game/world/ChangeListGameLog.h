#pragma once
// The game-log records of the change-list areas: stored gear and relics gained or lost, a unit
// granted, a quest completed and a VIP change; the records of a gear upgrade and enchant, of a
// relic sale, of the concert hall's display and of an upper passive level-up.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/world/GameLogEntities.h"
#include "game/world/WorldGameLog.h"

namespace GameData::JsonObject {
class Asmt;
class Relic;
}

namespace World::GameLogRecord {

// One equip_data of a stored-gear stack or of a gear instance (GameLogEntities.h), with the
// change's reason.
Record equip_create(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData);
Record equip_delete(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData);
// equip_enhance, a gear upgrade: made before the call with the gear as it was (its upgrade level
// and points) and the materials picked (a stored stack as material_data, a gear-point item as
// pr_data; other entities are skipped), finished after the reply with the gear as it is.
ZR::GameLog::LogData::equip::equip_enhance equip_enhance(
    const GearLogSources& sources, WorldEntity& gearE, const std::vector<std::pair<WorldEntity*, int32_t>>& materials);
void SetCurEquipData(ZR::GameLog::LogData::equip::equip_enhance& record, const GearLogSources& sources,
                     WorldEntity& gearE);
// equip_enchant, a gear enchant: made before the call with the gear's enchant item (none when it
// has none) and the item used, finished after the reply with the gear's new enchant and the gear.
ZR::GameLog::LogData::equip::equip_enchant equip_enchant(WorldEntity& gearE, const std::string& mcItemID);
void SetCurEquip(ZR::GameLog::LogData::equip::equip_enchant& record, const GearLogSources& sources, WorldEntity& gearE);
// One relic_data of a stored-relic stack, with the change's reason.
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
// A unit granted, as its entity (CharDataOf).
Record char_create(const AccountValues& account, WorldEntity& unitE, const ZR::Res::WIChange::LogData& logData);
// char_potential: an upper passive skill level-up of a unit entity from oldLv to curLv, its
// record id and the item it cost (its item_data, also at count 0).
Record char_potential(const AccountValues& account, WorldEntity& unitE, const std::string& potentialId, int32_t oldLv, int32_t curLv,
                      const ZR::Types::Valu::ValuObj& cost);
Record quest_complete(const AccountValues& account, const GameData::JsonObject::Asmt& asmt);
Record vip(const AccountValues& account, int32_t oldLv, int32_t curLv, int32_t oldExp, int32_t curExp,
           const ZR::Types::Valu::ValuList& rewards, const std::string& rsn);

}  // namespace World::GameLogRecord
