/*
 * Translates units and value objects of the game data into the plain records of the game log. The
 * functions keep no state; both forms of GetCharData share SetData, and a unit without a stat row
 * still yields a record with the stat-based parts left empty.
 */
#include "game/services/gamelog/CommonKeyDataUtil.h"

#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"

namespace ZR::GameLog::LogData::Util {

using commonKeyData::char_data;

namespace {
std::string GradeOf(const GameData::JsonObject::Unit& u) { return ZR::EnumToString(static_cast<GameEnums::GradeName>(u.Rarity())); }
}  // namespace

std::vector<char_data::Stat> CommonKeyDataUtil::GetStats(const GameData::JsonObject::UnitStat& s) {
    // The middle number is 1 for the _DOD and _HIT entries and 0 for the others; a new stat needs
    // its own choice here.
    return {{"AD", 0, s.ad},         {"AD_DOD", 1, s.ad_dod}, {"HP", 0, s.hp},         {"AP", 0, s.ap},
            {"AP_DOD", 1, s.ap_dod}, {"AD_DEF", 0, s.ad_def}, {"AP_DEF", 0, s.ap_def}, {"HP_RESTORE", 0, s.hp_restore},
            {"AD_HIT", 1, s.ad_hit}, {"AP_HIT", 1, s.ap_hit}};
}

// The id and grade come from the unit itself and are set before the null check. The role is
// appended, so data should be a fresh record: a second call would add a second role.
void CommonKeyDataUtil::SetData(char_data& data, const GameData::JsonObject::Unit& gdUnit) {
    data.idx = gdUnit.id;
    data.grade = GradeOf(gdUnit);
    const GameData::JsonObject::UnitStat* stat = gdUnit.GetUnitStat();
    if (!stat) return;
    data.disposition = stat->faction;
    data.role.push_back({stat->specialty, stat->subspecialty.empty() ? "NONE" : stat->subspecialty});
    data.stat = GetStats(*stat);
    data.region = stat->region;
}

char_data CommonKeyDataUtil::GetCharData(const GameData::JsonObject::Unit& gdUnit) {
    char_data d;
    d.lv = 1;
    SetData(d, gdUnit);
    return d;
}

// A bodyLevel of 0 or below is logged as 1. With a null gdUnit the record holds just the uid and
// the level.
char_data CommonKeyDataUtil::GetCharData(const std::string& unitGuid, std::int32_t bodyLevel, const GameData::JsonObject::Unit* gdUnit) {
    char_data d;
    d.uid = unitGuid;
    d.lv = bodyLevel > 0 ? bodyLevel : 1;
    if (gdUnit) SetData(d, *gdUnit);
    return d;
}

commonKeyData::pr_data CommonKeyDataUtil::GetPrData(const ZR::Types::Valu::ValuObj& v) { return {v.GetTypeNameInCategory(), v.GetCount()}; }

commonKeyData::item_data CommonKeyDataUtil::GetItemData(const ZR::Types::Valu::ValuObj& v) {
    return {v.category, v.GetTypeNameInCategory(), v.GetCount()};
}

commonKeyData::reward_data CommonKeyDataUtil::GetRewardData(const ZR::Types::Valu::ValuObj& v, const std::string& addedUnitGuid) {
    // The guid is passed on for category "UNT" alone; for another category it is dropped, even if
    // the caller gave one.
    return {v.category, v.GetTypeNameInCategory(), v.category == "UNT" ? addedUnitGuid : std::string(), v.GetCount()};
}

commonKeyData::gacha_data CommonKeyDataUtil::GetGachaData(const std::string& unitGuid, const GameData::JsonObject::Unit& gdUnit) {
    const GameData::JsonObject::UnitStat* stat = gdUnit.GetUnitStat();
    return {unitGuid, gdUnit.id, stat ? stat->region : std::string(), GradeOf(gdUnit)};
}

}  // namespace ZR::GameLog::LogData::Util
