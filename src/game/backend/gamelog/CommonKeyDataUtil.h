#pragma once
// Builds the game-log key-data blocks from game-data records and valuables (the World's entity
// forms take these after reading the entity's guid, level and gear). A block never ends the
// client: a valuable of a category this client does not know is written as "unknown" with an
// amount of 0, and its category is named in the log.
#include <string>
#include <vector>

#include "game/backend/gamelog/GameLogBlocks.h"

namespace GameData::JsonObject {
class Relic;
class Unit;
class UnitStat;
}  // namespace GameData::JsonObject
namespace ZR::Types::Valu {
class ValuObj;
}
namespace ZR::Res {
struct AddValuResult;
}

namespace ZR::GameLog::LogData::Util {

class CommonKeyDataUtil {
public:
    using char_data = commonKeyData::char_data;

    // From a game-data unit alone: level 1, no guid.
    static char_data GetCharData(const GameData::JsonObject::Unit& gdUnit);
    // From a unit on the account: its guid (empty when it has none) and body level; the game
    // data fills the rest when there is a record.
    static char_data GetCharData(const std::string& unitGuid, std::int32_t bodyLevel, const GameData::JsonObject::Unit* gdUnit);
    // Fills id, grade, faction, role, stats and region from the record.
    static void SetData(char_data& data, const GameData::JsonObject::Unit& gdUnit);
    // The base stats of the stat record in the game-log's order: AD, AD_DOD, HP, AP, AP_DOD,
    // AD_DEF, AP_DEF, HP_RESTORE, AD_HIT, AP_HIT (type 1 for the percentage stats).
    static std::vector<char_data::Stat> GetStats(const GameData::JsonObject::UnitStat& stat);

    // A valuable's type name in its category and its amount, as the blocks write them.
    static std::string ValuName(const ZR::Types::Valu::ValuObj& valu);
    static std::int64_t ValuAmount(const ZR::Types::Valu::ValuObj& valu);

    static commonKeyData::pr_data GetPrData(const ZR::Types::Valu::ValuObj& valu);
    static commonKeyData::item_data GetItemData(const ZR::Types::Valu::ValuObj& valu);
    // The unit guid only for a granted unit.
    static commonKeyData::reward_data GetRewardData(const ZR::Types::Valu::ValuObj& valu, const std::string& addedUnitGuid = "");
    // A grant result: its valuable's entry, with the guid of the unit it added when the valuable
    // is a unit.
    static commonKeyData::reward_data GetRewardData(const ZR::Res::AddValuResult& result);
    static commonKeyData::gacha_data GetGachaData(const std::string& unitGuid, const GameData::JsonObject::Unit& gdUnit);
    // A relic of its record (none when unknown) and id.
    static commonKeyData::relic_data GetRelicData(const GameData::JsonObject::Relic* gdRelic,
                                                  const std::string& relicID);
    static commonKeyData::bless_data GetBlessData(const std::string& blessId, std::int32_t blessLv) { return {blessId, blessLv}; }
    static commonKeyData::effect_data GetEffectData(const std::string& id, std::int32_t count) { return {id, count}; }
};

}  // namespace ZR::GameLog::LogData::Util
