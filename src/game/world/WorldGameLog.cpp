/*
 * Turns changes of currency, items and units into game-log records. Each builder fills a typed
 * catalogue record from its arguments and hands it to FromCatalogue, which puts in the account's
 * level, and its story where the block has that field, before writing the block as JSON. The
 * functions keep no state, so the caller supplies the account values that go with the change.
 */
#include "game/world/WorldGameLog.h"

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/GameLogEntities.h"

namespace World::GameLogRecord {

namespace {

// The catalogue has its own reason type, so both reason fields of the change are carried over
// here, in the same order.
ZR::GameLog::LogReason ReasonOf(const ZR::Res::WIChange::LogData& logData) { return {logData.rsn, logData.add_rsn}; }

}  // namespace

Record common_gamemoney(const AccountValues& account, int64_t delta, int64_t now, const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(ZR::GameLog::LogData::valu::common_gamemoney(delta, now, ReasonOf(logData)), account);
}

// The four amounts have the same type and are passed on in this order, so swapping two at a call
// site still compiles.
Record common_gem(const AccountValues& account, int64_t fcv, int64_t frv, int64_t pcv, int64_t prv,
                  const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(ZR::GameLog::LogData::valu::common_gem(fcv, frv, pcv, prv, ReasonOf(logData)), account);
}

Record money(const AccountValues& account, CrnType crnT, int64_t delta, int64_t now,
             const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(ZR::GameLog::LogData::valu::money(ZR::EnumToString(crnT), delta, now, ReasonOf(logData)),
                         account);
}

Record item(const AccountValues& account, int32_t category, const std::string& itemIdx, int32_t delta, int32_t now,
            const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(ZR::GameLog::LogData::valu::item(category, itemIdx, delta, now, ReasonOf(logData)), account);
}

Record char_create(const AccountValues& account, const GameData::JsonObject::Unit& gdUnit,
                   const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(ZR::GameLog::LogData::char_create(CommonKeyDataUtil::GetCharData(gdUnit), ReasonOf(logData)),
                         account);
}

Record char_delete(const AccountValues& account, const GameData::JsonObject::Unit& gdUnit,
                   const ZR::Types::Valu::ValuObj& replacement, const std::string& rsn) {
    // Filled by setters: the unit's block, the valuable given in its place, and a plain reason
    // text instead of a change's log data.
    ZR::GameLog::LogData::char_delete deleted(ZR::GameLog::LogData::char_delete::AutoDecompose);
    deleted.AddCharData(CommonKeyDataUtil::GetCharData(gdUnit));
    deleted.AddRewardData(CommonKeyDataUtil::GetRewardData(replacement));
    deleted.SetRsn(rsn);
    return FromCatalogue(deleted, account);
}

std::vector<BuffLevel> HeldBuffLevels(WorldContext& world) {
    std::vector<BuffLevel> held;
    // A component without a list counts as no buffs. The entries are copied, so the result stays
    // valid when the component changes.
    if (world.hasWorldInfiDgnAbyssBuff() && world.worldInfiDgnAbyssBuff().Buffs != nullptr)
        for (const auto& b : *world.worldInfiDgnAbyssBuff().Buffs) held.push_back({b.spe, b.level});
    return held;
}

}  // namespace World::GameLogRecord
