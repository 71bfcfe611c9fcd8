#pragma once
// The game-log records of the change-list areas: stored gear and relics gained or lost, a unit
// granted, a quest completed and a VIP change.
#include <cstdint>

#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/world/WorldGameLog.h"

namespace GameData::JsonObject {
class Asmt;
}

namespace World::GameLogRecord {

// One equip_data of a stored-gear stack (its count) or of a gear instance (count 1).
Record equip_create(const AccountValues& account, WorldEntity& gearE, const ZR::Res::WIChange::LogData& logData);
Record equip_delete(const AccountValues& account, WorldEntity& gearE, const ZR::Res::WIChange::LogData& logData);
// One relic_data of a stored-relic stack.
Record relic_create(const AccountValues& account, WorldEntity& relicE, const ZR::Res::WIChange::LogData& logData);
// The char_data of a unit entity: its guid and body level with its row's values.
Record char_create(const AccountValues& account, WorldEntity& unitE, const ZR::Res::WIChange::LogData& logData);
Record quest_complete(const AccountValues& account, const GameData::JsonObject::Asmt& asmt);
Record vip(const AccountValues& account, int32_t oldLv, int32_t curLv, int32_t oldExp, int32_t curExp,
           const ZR::Types::Valu::ValuList& rewards, const std::string& rsn);

}  // namespace World::GameLogRecord
