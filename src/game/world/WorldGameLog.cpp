#include "game/world/WorldGameLog.h"

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/backend/gamelog/GameLogRecords.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/GameLogValuNames.h"

namespace World::GameLogRecord {

Json PlayerValues() {
    ZR::GameLog::LogData::PlayerData player;
    player.FillStaticValues();
    Json j = Json::object();
    j["_time"] = player._time;
    j["nid"] = player.nid;
    j["gnid"] = player.gnid;
    return j;
}

namespace {

constexpr const char* kUnknownValu = "unknown";

bool KnownCategory(const ZR::Types::Valu::ValuObj& valu) {
    return ZR::TryParseEnum<ZR::Types::Valu::Category>(valu.category).has_value();
}

}  // namespace

std::string ValuName(const ZR::Types::Valu::ValuObj& valu) {
    if (KnownCategory(valu)) return valu.GetTypeNameInCategory();
    ZR::Log::Warning("Game log: a valuable of the unknown category \"" + valu.category + "\" is logged as " +
                     kUnknownValu);
    return kUnknownValu;
}

int64_t ValuAmount(const ZR::Types::Valu::ValuObj& valu) { return KnownCategory(valu) ? valu.GetCount() : 0; }

Json GameBlock(const AccountValues& account) {
    Json j = PlayerValues();
    j["server_id"] = ZR::GameLog::BaseData::V_server_id();
    j["max_story"] = account.maxStory;
    j["pl"] = account.level;
    j["rsn"] = "";
    return j;
}

namespace {

Record CurrencyRecord(std::string name, const AccountValues& account, int64_t fcv, int64_t frv, int64_t pcv,
                      int64_t prv, const ZR::Res::WIChange::LogData& logData) {
    Json j = PlayerValues();
    j["fcv"] = fcv;
    j["frv"] = frv;
    j["pcv"] = pcv;
    j["prv"] = prv;
    j["sk"] = ZR::GameLog::BaseData::V_sk();
    j["rsn"] = logData.rsn;
    j["add_rsn"] = logData.add_rsn;
    j["pl"] = account.level;
    j["server_id"] = ZR::GameLog::BaseData::V_server_id();
    return {std::move(name), std::move(j)};
}

}  // namespace

Record common_gamemoney(const AccountValues& account, int64_t delta, int64_t now, const ZR::Res::WIChange::LogData& logData) {
    return CurrencyRecord("common_gamemoney", account, delta, now, 0, 0, logData);
}

Record common_gem(const AccountValues& account, int64_t fcv, int64_t frv, int64_t pcv, int64_t prv,
                  const ZR::Res::WIChange::LogData& logData) {
    return CurrencyRecord("common_gem", account, fcv, frv, pcv, prv, logData);
}

Record money(const AccountValues& account, CrnType crnT, int64_t delta, int64_t now,
             const ZR::Res::WIChange::LogData& logData) {
    Json j = GameBlock(account);
    j["money_idx"] = ZR::EnumToString(crnT);
    j["fcv"] = delta;
    j["frv"] = now;
    j["pcv"] = 0;
    j["prv"] = 0;
    j["rsn"] = logData.rsn;
    j["add_rsn"] = logData.add_rsn;
    return {"money", std::move(j)};
}

Record item(const AccountValues& account, int32_t category, const std::string& itemIdx, int32_t delta, int32_t now,
            const ZR::Res::WIChange::LogData& logData) {
    Json j = GameBlock(account);
    j["category"] = category;
    j["item_idx"] = itemIdx;
    j["cv"] = delta;
    j["rv"] = now;
    j["rsn"] = logData.rsn;
    j["add_rsn"] = logData.add_rsn;
    return {"item", std::move(j)};
}

void AddCharData(Record& record, const GameData::JsonObject::Unit& gdUnit) {
    Json c = Json::object();
    c["idx"] = gdUnit.id;
    c["uid"] = "";
    const bool hasStat = gdUnit.GetUnitStat() != nullptr;
    c["region"] = hasStat ? gdUnit.region_s() : std::string();
    c["lv"] = 1;
    c["grade"] = ZR::EnumToString(gdUnit.GradeName());
    c["disposition"] = hasStat ? gdUnit.faction_s() : std::string();
    c["role"] = Json::array();
    c["stat"] = Json::array();
    if (const GameData::JsonObject::UnitStat* stat = gdUnit.GetUnitStat()) {
        c["role"].push_back(
            Json{{"main", stat->specialty}, {"sub", stat->subspecialty.empty() ? "NONE" : stat->subspecialty}});
        // The base stats in the log's order; type 1 marks a percentage.
        const std::pair<const char*, float> stats[] = {{"AD", stat->ad},         {"AD_DOD", stat->ad_dod},
                                                       {"HP", stat->hp},         {"AP", stat->ap},
                                                       {"AP_DOD", stat->ap_dod}, {"AD_DEF", stat->ad_def},
                                                       {"AP_DEF", stat->ap_def}, {"HP_RESTORE", stat->hp_restore},
                                                       {"AD_HIT", stat->ad_hit}, {"AP_HIT", stat->ap_hit}};
        for (const auto& [id, value] : stats) {
            const std::string name = id;
            const int type = name == "AD_DOD" || name == "AP_DOD" || name == "AD_HIT" || name == "AP_HIT" ? 1 : 0;
            c["stat"].push_back(Json{{"stat_id", name}, {"type", type}, {"value", value}});
        }
    }
    record.data["char_data"].push_back(std::move(c));
}

Record char_create(const AccountValues& account, const GameData::JsonObject::Unit& gdUnit,
                   const ZR::Res::WIChange::LogData& logData) {
    Record r{"char_create", GameBlock(account)};
    r.data["char_data"] = Json::array();
    r.data["add_rsn"] = logData.add_rsn;
    AddCharData(r, gdUnit);
    r.data["rsn"] = logData.rsn;
    return r;
}

Record char_delete(const AccountValues& account, CharDeleteType type) {
    Record r{"char_delete", GameBlock(account)};
    r.data["type"] = static_cast<int32_t>(type);
    r.data["char_data"] = Json::array();
    r.data["pr_data"] = Json::array();
    r.data["reward_data"] = Json::array();
    return r;
}

ZR::GameLog::LogData::commonKeyData::reward_data RewardDataOf(const ZR::Types::Valu::ValuObj& valu) {
    ZR::GameLog::LogData::commonKeyData::reward_data entry;
    entry.type = valu.category;
    entry.idx = ValuName(valu);
    entry.amt = ValuAmount(valu);
    return entry;
}

void AddRewardData(Record& record, const ZR::Types::Valu::ValuObj& valu) {
    Json w;
    ZR::JsonLayer::WriteRecord(w, RewardDataOf(valu));
    record.data["reward_data"].push_back(std::move(w));
}

void SetRsn(Record& record, const std::string& rsn) { record.data["rsn"] = rsn; }

ZR::GameLog::LogData::commonKeyData::pr_data PrDataOf(const ZR::Types::Valu::ValuObj& valu) {
    ZR::GameLog::LogData::commonKeyData::pr_data entry;
    entry.type = ValuName(valu);
    entry.amt = ValuAmount(valu);
    return entry;
}

void AddPrData(Record& record, const ZR::Types::Valu::ValuObj& valu) {
    Json w;
    ZR::JsonLayer::WriteRecord(w, PrDataOf(valu));
    record.data["pr_data"].push_back(std::move(w));
}

Record shop_buy(const AccountValues& account, const std::string& shopType, const std::string& shopIdx,
                const ZR::Types::Valu::ValuObj* price) {
    Record r{"shop_buy", GameBlock(account)};
    r.data["shop_type"] = shopType;
    r.data["shop_idx"] = shopIdx;
    r.data["pr_data"] = Json::array();
    r.data["reward_data"] = Json::array();
    if (price != nullptr) AddPrData(r, *price);
    return r;
}

Record shop_reset(const AccountValues& account, const std::string& shopType) {
    return FromCatalogue(ZR::GameLog::LogData::shop::shop_reset(shopType), account);
}

Record char_reset(const AccountValues& account, const GameData::JsonObject::Unit& gdUnit, const ZR::Types::Valu::ValuObj& cost,
                  const std::string& rsn) {
    Record r{"char_reset", GameBlock(account)};
    r.data["char_data"] = Json::array();
    AddCharData(r, gdUnit);
    Json item = Json::object();
    item["type"] = cost.category;
    item["idx"] = ValuName(cost);
    item["amt"] = ValuAmount(cost);
    r.data["item_data"] = Json::array({item});
    r.data["reward_data"] = Json::array();
    r.data["rsn"] = rsn;
    return r;
}

Record effect_reset(const AccountValues& account, const ZR::Types::Valu::ValuObj& price) {
    Record r{"effect_reset", GameBlock(account)};
    r.data["old_effect_data"] = Json::array();
    r.data["cur_effect_data"] = Json::array();
    Json pr = Json::object();
    pr["type"] = ValuName(price);
    pr["amt"] = ValuAmount(price);
    r.data["pr_data"] = Json::array({pr});
    return r;
}

void AddEffectData(Record& record, const std::string& key, int32_t abyssNo, const std::vector<BuffLevel>& buffs) {
    Json& list = record.data[key];
    if (!list.is_array()) list = Json::array();
    for (const BuffLevel& b : buffs) {
        Json bless = Json::object();
        bless["bless_id"] = GameData::JsonObject::AbyssBuff::GetAbyssBuffID(abyssNo, b.spe, b.level);
        bless["bless_lv"] = b.level;
        list.push_back(std::move(bless));
    }
}

std::vector<BuffLevel> HeldBuffLevels(WorldContext& world) {
    std::vector<BuffLevel> held;
    if (world.hasWorldInfiDgnAbyssBuff() && world.worldInfiDgnAbyssBuff().Buffs != nullptr)
        for (const auto& b : *world.worldInfiDgnAbyssBuff().Buffs) held.push_back({b.spe, b.level});
    return held;
}

}  // namespace World::GameLogRecord
