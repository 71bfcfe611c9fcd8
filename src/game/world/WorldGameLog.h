#pragma once
// The game-log records the World facade writes: each is a record name and its JSON data block,
// made from the catalogue's typed records (FromCatalogue) with the World's own account values
// (`max_story`, the main-dungeon zone, and `pl`, the account level). The facade hands each record
// to its sink, which queues it on the game-log client.
#include <nlohmann/json.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "game/backend/gamelog/GameLogBlocks.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/Json.h"

class WorldContext;

namespace GameData::JsonObject {
class Unit;
}

namespace World::GameLogRecord {

using ZR::Proto::Json;

struct Record {
    std::string name;
    Json data;
};

// A record of the game-log catalogue as the facade's sink takes it: the record's name and its
// data block's fields, in the block's order.
template <class TRecord>
Record FromCatalogue(const TRecord& record) {
    Json data;
    ZR::JsonLayer::WriteRecord(data, record.data);
    return {record.name, std::move(data)};
}

// The account values the game records carry.
struct AccountValues {
    int32_t maxStory = 0;
    int32_t level = 0;
};

// A catalogue record with the account's story and level in place of the ones it was made with
// (the player-level blocks that carry only `pl` take the level).
template <class TRecord>
Record FromCatalogue(TRecord record, const AccountValues& account) {
    if constexpr (requires { record.data.max_story; }) record.data.max_story = account.maxStory;
    record.data.pl = account.level;
    return FromCatalogue(record);
}

// The key-data blocks of game data and valuables.
using ZR::GameLog::LogData::Util::CommonKeyDataUtil;

// The currency and item records of a change, with its reason.
Record common_gamemoney(const AccountValues& account, int64_t delta, int64_t now, const ZR::Res::WIChange::LogData& logData);
Record common_gem(const AccountValues& account, int64_t fcv, int64_t frv, int64_t pcv, int64_t prv,
                  const ZR::Res::WIChange::LogData& logData);
Record money(const AccountValues& account, CrnType crnT, int64_t delta, int64_t now,
             const ZR::Res::WIChange::LogData& logData);
Record item(const AccountValues& account, int32_t category, const std::string& itemIdx, int32_t delta, int32_t now,
            const ZR::Res::WIChange::LogData& logData);
// A unit granted, of its record alone (no guid, level 1).
Record char_create(const AccountValues& account, const GameData::JsonObject::Unit& gdUnit,
                   const ZR::Res::WIChange::LogData& logData);
// A unit granted while it is held already, decomposed on arrival: of its record alone, with the
// valuable given in its place and the change's reason.
Record char_delete(const AccountValues& account, const GameData::JsonObject::Unit& gdUnit,
                   const ZR::Types::Valu::ValuObj& replacement, const std::string& rsn);

// An abyss buff: its kind and level.
struct BuffLevel {
    std::string spe;
    int32_t level = 0;
};
// The abyss buffs the World holds now (none without a buff record).
std::vector<BuffLevel> HeldBuffLevels(WorldContext& world);

}  // namespace World::GameLogRecord
