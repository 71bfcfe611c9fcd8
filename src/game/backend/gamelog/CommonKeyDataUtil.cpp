/*
 * Turns game-data records and valuables into the plain blocks that game-log records carry. A
 * missing stat or relic record leaves the fields it would fill at their defaults instead of
 * failing. The valuable blocks take their name and amount through ValuName and ValuAmount, which
 * share one category check, so an unknown category gives a matching pair.
 */
#include "game/backend/gamelog/CommonKeyDataUtil.h"

#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"

namespace ZR::GameLog::LogData::Util {

using commonKeyData::char_data;

namespace {

constexpr const char* kUnknownValu = "unknown";

std::string GradeOf(const GameData::JsonObject::Unit& u) { return ZR::EnumToString(u.GradeName()); }

bool KnownCategory(const ZR::Types::Valu::ValuObj& valu) {
    return ZR::TryParseEnum<ZR::Types::Valu::Category>(valu.category).has_value();
}

}  // namespace

std::string CommonKeyDataUtil::ValuName(const ZR::Types::Valu::ValuObj& valu) {
    if (KnownCategory(valu)) return valu.GetTypeNameInCategory();
    ZR::Log::Warning("Game log: a valuable of the unknown category \"" + valu.category + "\" is logged as " +
                     kUnknownValu);
    return kUnknownValu;
}

// Example: a count of 50 in an unknown category is logged as 0. There is no warning here because
// the blocks also call ValuName, which writes it.
std::int64_t CommonKeyDataUtil::ValuAmount(const ZR::Types::Valu::ValuObj& valu) {
    return KnownCategory(valu) ? valu.GetCount() : 0;
}

std::vector<char_data::Stat> CommonKeyDataUtil::GetStats(const GameData::JsonObject::UnitStat& s) {
    return {{"AD", 0, s.ad},         {"AD_DOD", 1, s.ad_dod}, {"HP", 0, s.hp},         {"AP", 0, s.ap},
            {"AP_DOD", 1, s.ap_dod}, {"AD_DEF", 0, s.ad_def}, {"AP_DEF", 0, s.ap_def}, {"HP_RESTORE", 0, s.hp_restore},
            {"AD_HIT", 1, s.ad_hit}, {"AP_HIT", 1, s.ap_hit}};
}

void CommonKeyDataUtil::SetData(char_data& data, const GameData::JsonObject::Unit& gdUnit) {
    data.idx = gdUnit.id;
    data.grade = GradeOf(gdUnit);
    const GameData::JsonObject::UnitStat* stat = gdUnit.GetUnitStat();
    // Without a stat record only idx and grade are filled.
    if (!stat) return;
    data.disposition = stat->faction;
    // The role is appended while the stats are replaced, so a second SetData on the same block
    // would leave two roles.
    data.role.push_back({stat->specialty, stat->subspecialty.empty() ? "NONE" : stat->subspecialty});
    data.stat = GetStats(*stat);
    data.region = stat->region;
}

char_data CommonKeyDataUtil::GetCharData(const GameData::JsonObject::Unit& gdUnit) {
    char_data d;
    // uid stays unset here; in the overload below an empty guid still makes uid present, as an
    // empty string.
    d.lv = 1;
    SetData(d, gdUnit);
    return d;
}

char_data CommonKeyDataUtil::GetCharData(const std::string& unitGuid, std::int32_t bodyLevel, const GameData::JsonObject::Unit* gdUnit) {
    char_data d;
    d.uid = unitGuid;
    // Levels of 0 or below are logged as 1; 7 stays 7.
    d.lv = bodyLevel > 0 ? bodyLevel : 1;
    if (gdUnit) SetData(d, *gdUnit);
    return d;
}

commonKeyData::pr_data CommonKeyDataUtil::GetPrData(const ZR::Types::Valu::ValuObj& v) {
    return {ValuName(v), ValuAmount(v)};
}

commonKeyData::item_data CommonKeyDataUtil::GetItemData(const ZR::Types::Valu::ValuObj& v) {
    return {v.category, ValuName(v), ValuAmount(v)};
}

commonKeyData::reward_data CommonKeyDataUtil::GetRewardData(const ZR::Types::Valu::ValuObj& v, const std::string& addedUnitGuid) {
    return {v.category, ValuName(v), v.category == "UNT" ? addedUnitGuid : std::string(), ValuAmount(v)};
}

commonKeyData::reward_data CommonKeyDataUtil::GetRewardData(const ZR::Res::AddValuResult& result) {
    // Requires result.valuObj to be set, since it is dereferenced here.
    return GetRewardData(*result.valuObj, result.addedRes.unitGuid);
}

commonKeyData::relic_data CommonKeyDataUtil::GetRelicData(const GameData::JsonObject::Relic* gdRelic,
                                                          const std::string& relicID) {
    commonKeyData::relic_data data;
    // The id is set before the null check, so a relic without a record is still logged under its
    // id.
    data.relic_idx = relicID;
    if (gdRelic == nullptr) return data;
    data.region = gdRelic->region;
    data.grade = ZR::EnumToString(gdRelic->GradeName());
    data.part = gdRelic->part;
    return data;
}

commonKeyData::gacha_data CommonKeyDataUtil::GetGachaData(const std::string& unitGuid, const GameData::JsonObject::Unit& gdUnit) {
    const GameData::JsonObject::UnitStat* stat = gdUnit.GetUnitStat();
    // The region is empty when there is no stat record; the grade comes from the unit itself.
    return {unitGuid, gdUnit.id, stat ? stat->region : std::string(), GradeOf(gdUnit)};
}

}  // namespace ZR::GameLog::LogData::Util
