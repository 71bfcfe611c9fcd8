/*
 * Builds game-log records in two steps: the catalogue function shapes the event's own data, then
 * FromCatalogue joins it with the account values. The records are only returned here, so writing
 * them is up to the caller.
 */
#include "game/input/InputGameLogs.h"

#include <utility>

#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/world/WorldRewardLogs.h"

namespace ZRInput {

using World::GameLogRecord::FromCatalogue;
using World::GameLogRecord::Record;

Record quest_reward(const World::GameLogRecord::AccountValues& account, const GameData::JsonObject::Asmt& asmt,
                    const std::vector<ZR::Res::AddValuResult>& addValuResults) {
    return FromCatalogue(ZR::GameLog::LogData::quest::quest_reward(
                             asmt.tab, asmt.id, World::GameLogRecord::GrantRewardData(addValuResults)),
                         account);
}

Record char_levelup(const World::GameLogRecord::AccountValues& account, const std::string& unitID,
                    const std::string& unitGuid, int32_t oldLevel, int32_t newLevel,
                    const ZR::Types::Valu::ValuList& costs) {
    std::vector<ZR::GameLog::LogData::commonKeyData::pr_data> paid;
    // Empty costs have to be skipped because the entry is dereferenced next. Three costs with one
    // empty give two entries, in the original order.
    for (const auto& cost : costs)
        if (cost) paid.push_back(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetPrData(*cost));
    return FromCatalogue(ZR::GameLog::LogData::char_levelup(unitID, unitGuid, oldLevel, newLevel, paid), account);
}

}  // namespace ZRInput
