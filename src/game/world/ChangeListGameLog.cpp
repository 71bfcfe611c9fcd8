#include "game/world/ChangeListGameLog.h"

#include "game/backend/gamelog/GameLogCatalogue.h"

#include <nlohmann/json.hpp>

#include "game/backend/gamelog/GameLogRecords.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/types/Ids.h"
#include "game/meta/GameDataQueries.h"
#include "game/world/GameLogValuNames.h"

namespace World::GameLogRecord {

namespace {

Json EquipData(const GearLogSources& sources, WorldEntity& gearE) {
    Json d = Json::object();
    const GameData::JsonObject::Gear* gear = nullptr;
    int32_t amt = 1;
    int32_t upgrade = 0;
    std::string mcItemID;
    if (gearE.hasWorldArmoryColdGearIDObj()) {
        const auto& obj = gearE.worldArmoryColdGearIDObj();
        gear = obj.GDGear;
        amt = gearE.hasWorldArmoryColdGearCount() ? gearE.worldArmoryColdGearCount().Value : 0;
        if (obj.CGIDObj) {
            upgrade = obj.CGIDObj->upgrade;
            mcItemID = obj.CGIDObj->mcItemID;
        }
    } else {
        if (gearE.hasWorldGDGear()) gear = gearE.worldGDGear().GDGear;
        if (gearE.hasWorldGearUpgrade()) upgrade = gearE.worldGearUpgrade().Value;
        if (gearE.hasWorldGearMCItemID()) mcItemID = gearE.worldGearMCItemID().Value;
    }
    d["amt"] = amt;
    d["upgrade"] = upgrade;
    d["idx"] = gear ? gear->id : std::string();
    d["name"] = gear && sources.queries ? sources.queries->GetGearName(*gear) : std::string();
    d["grade"] = gear ? ZR::EnumToString(gear->GradeName()) : std::string();
    d["region"] = gear ? gear->region : std::string();
    d["type"] = gear ? gear->specialty + "_" + gear->part : std::string();
    d["enchant"] = mcItemID.empty() ? 0 : 1;
    Json options = Json::array();
    if (gear != nullptr && sources.gameData != nullptr) {
        for (const std::string& effectID : gear->effectIDs) {
            const auto* stat = sources.gameData->GetPE<GameData::JsonObject::PassiveEffect_STAT>(effectID);
            if (stat == nullptr) continue;
            Json option = Json::object();
            option["id"] = effectID;
            option["option_type"] = stat->ApplyType() == GameEnums::StatApplyTypeEnum::RATE ? 1 : 0;
            option["value"] = GearUpgradedStatValue(*sources.gameData, stat->StatType(), stat->value, upgrade);
            options.push_back(std::move(option));
        }
    }
    d["Option"] = std::move(options);
    return d;
}

Record EquipRecord(std::string name, const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                   const ZR::Res::WIChange::LogData& logData) {
    Record r{std::move(name), GameBlock(account)};
    r.data["equip_data"] = Json::array({EquipData(sources, gearE)});
    r.data["rsn"] = logData.rsn;
    r.data["add_rsn"] = logData.add_rsn;
    return r;
}

}  // namespace

Record equip_create(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData) {
    return EquipRecord("equip_create", account, sources, gearE, logData);
}

Record equip_delete(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData) {
    return EquipRecord("equip_delete", account, sources, gearE, logData);
}

namespace {

Json EnchantOf(WorldEntity& gearE) {
    if (gearE.hasWorldGearMCItemID() && !gearE.worldGearMCItemID().Value.empty()) return gearE.worldGearMCItemID().Value;
    return nullptr;
}

void SetEquipData(Record& record, const char* list, const char* grade, const char* point, const GearLogSources& sources,
                  WorldEntity& gearE) {
    record.data[list] = Json::array({EquipData(sources, gearE)});
    record.data[grade] = gearE.hasWorldGearUpgrade() ? gearE.worldGearUpgrade().Value : 0;
    record.data[point] = gearE.hasWorldGearPoint() ? gearE.worldGearPoint().Value : 0;
}

}  // namespace

Record equip_enhance(const GearLogSources& sources, WorldEntity& gearE, const std::vector<std::pair<WorldEntity*, int32_t>>& materials) {
    Record r{"equip_enhance", PlayerValues()};
    SetEquipData(r, "old_equip_data", "old_grade", "old_point", sources, gearE);
    r.data["cur_equip_data"] = Json::array();
    r.data["cur_grade"] = 0;
    r.data["cur_point"] = 0;
    Json mats = Json::array(), prs = Json::array();
    for (const auto& [e, count] : materials) {
        if (e == nullptr) continue;
        if (e->hasWorldArmoryColdGearIDObj()) {
            const auto& obj = e->worldArmoryColdGearIDObj();
            Json m = Json::object();
            m["idx"] = obj.GDGear ? obj.GDGear->id : std::string();
            m["grade"] = obj.GDGear ? ZR::EnumToString(obj.GDGear->GradeName()) : std::string();
            m["upgrade"] = obj.CGIDObj ? obj.CGIDObj->upgrade : 0;
            m["point"] = obj.CGIDObj ? obj.CGIDObj->point : 0;
            m["amt"] = count;
            mats.push_back(std::move(m));
        } else if (e->hasWorldInvenItemID()) {
            Json pr = Json::object();
            pr["type"] = e->worldInvenItemID().Value;
            pr["amt"] = count;
            prs.push_back(std::move(pr));
        }
    }
    r.data["material_data"] = std::move(mats);
    r.data["pr_data"] = std::move(prs);
    return r;
}

void SetCurEquipData(Record& record, const GearLogSources& sources, WorldEntity& gearE) {
    SetEquipData(record, "cur_equip_data", "cur_grade", "cur_point", sources, gearE);
}

Record equip_enchant(WorldEntity& gearE, const std::string& mcItemID) {
    Record r{"equip_enchant", PlayerValues()};
    r.data["equip_data"] = Json::array();
    Json item = Json::object();
    item["type"] = "ITM";
    item["idx"] = mcItemID;
    item["amt"] = 1;
    r.data["enchant_data"] = Json::array({item});
    r.data["old_effect"] = EnchantOf(gearE);
    r.data["cur_effect"] = nullptr;
    return r;
}

void SetCurEquip(Record& record, const GearLogSources& sources, WorldEntity& gearE) {
    record.data["cur_effect"] = EnchantOf(gearE);
    record.data["equip_data"].push_back(EquipData(sources, gearE));
}

float GearUpgradedStatValue(const GameData::JsonObject::IGameData& gameData, GameEnums::StatTypeEnum stat, float value,
                            int32_t upgradeStep) {
    float factor = 1.0f;
    for (int32_t u = 1; u <= upgradeStep; ++u) {
        const auto* row = gameData.FindTable(typeid(GameData::JsonObject::GearUpgradeStatV2)) != nullptr
                              ? gameData.Get<GameData::JsonObject::GearUpgradeStatV2>(u)
                              : nullptr;
        const float stepValue = row != nullptr ? row->value : 0.0f;
        factor *= 1.0f + stepValue / 100.0f;
    }
    return stat == GameEnums::StatTypeEnum::ADLY ? value / factor : value * factor;
}

namespace {

Json RelicDataOf(const GameData::JsonObject::Relic* relic, const std::string& relicID) {
    Json d = Json::object();
    d["relic_idx"] = relicID;
    d["region"] = relic ? relic->region : std::string();
    d["grade"] = relic ? ZR::EnumToString(relic->GradeName()) : std::string();
    d["part"] = relic ? relic->part : std::string();
    return d;
}

// The relic_data of a stored-relic stack (from its cold-relic id) or of a placed relic (from its
// relic record).
Json RelicDataOf(WorldEntity& relicE) {
    if (relicE.hasWorldDepotColdRelicIDObj()) {
        const auto& obj = relicE.worldDepotColdRelicIDObj();
        return RelicDataOf(obj.GDRelic, obj.CRIDObj ? obj.CRIDObj->relicID : std::string());
    }
    const GameData::JsonObject::Relic* relic = relicE.hasWorldGDRelic() ? relicE.worldGDRelic().Value : nullptr;
    return RelicDataOf(relic, relic ? relic->id : std::string());
}

}  // namespace

Record relic_create(const AccountValues& account, WorldEntity& relicE, const ZR::Res::WIChange::LogData& logData) {
    Record r{"relic_create", GameBlock(account)};
    r.data["relic_data"] = Json::array({RelicDataOf(relicE)});
    r.data["rsn"] = logData.rsn;
    r.data["add_rsn"] = logData.add_rsn;
    return r;
}

Record relic_delete(const AccountValues& account, const GameData::JsonObject::Relic* relic, const std::string& relicID,
                    const std::vector<ZR::Res::AddValuResult>& results) {
    Record r{"relic_delete", GameBlock(account)};
    r.data["relic_data"] = Json::array({RelicDataOf(relic, relicID)});
    Json pr = Json::array();
    for (const auto& result : results) {
        if (!ZR::Proto::IsValidValu(result.valuObj)) continue;
        pr.push_back(Json{{"type", ValuName(*result.valuObj)}, {"amt", ValuAmount(*result.valuObj)}});
    }
    r.data["pr_data"] = std::move(pr);
    return r;
}

Record concert(const AccountValues& account, const std::vector<WorldEntity*>& displayed, const std::vector<std::string>& activeSetIDs,
               int32_t cancel) {
    Record r{"concert", GameBlock(account)};
    Json relics = Json::array();
    for (WorldEntity* e : displayed)
        if (e != nullptr) relics.push_back(RelicDataOf(*e));
    r.data["relic_data"] = std::move(relics);
    r.data["cancel"] = cancel;
    r.data["relic_effect"] = activeSetIDs;
    return r;
}

Record char_create(const AccountValues& account, WorldEntity& unitE, const ZR::Res::WIChange::LogData& logData) {
    Record r = char_create(account, *unitE.worldGDUnit().GDUnit, logData);
    Json& c = r.data["char_data"][0];
    if (unitE.hasWorldUnitGuid()) c["uid"] = unitE.worldUnitGuid().Value;
    if (unitE.hasWorldUnitBodyLevel()) c["lv"] = unitE.worldUnitBodyLevel().Value;
    return r;
}

Record char_potential(const AccountValues& account, WorldEntity& unitE, const std::string& potentialId, int32_t oldLv, int32_t curLv,
                      const ZR::Types::Valu::ValuObj& cost) {
    Record r = char_create(account, unitE, {});
    r.name = "char_potential";
    r.data.erase("add_rsn");
    r.data.erase("rsn");
    r.data["potential_id"] = potentialId;
    r.data["old_lv"] = oldLv;
    r.data["cur_lv"] = curLv;
    r.data["item_data"] = Json::array();
    if (ValuAmount(cost) != 0)
        r.data["item_data"].push_back(
            Json{{"type", cost.category}, {"idx", ValuName(cost)}, {"amt", ValuAmount(cost)}});
    r.data["rsn"] = "";
    return r;
}

Record quest_complete(const AccountValues& account, const GameData::JsonObject::Asmt& asmt) {
    return FromCatalogue(ZR::GameLog::LogData::quest::quest_complete(asmt.tab, asmt.id), account);
}

Record vip(const AccountValues& account, int32_t oldLv, int32_t curLv, int32_t oldExp, int32_t curExp,
           const ZR::Types::Valu::ValuList& rewards, const std::string& rsn) {
    Record r{"vip", GameBlock(account)};
    r.data["old_lv"] = oldLv;
    r.data["cur_lv"] = curLv;
    r.data["old_exp"] = oldExp;
    r.data["cur_exp"] = curExp;
    r.data["reward_data"] = Json::array();
    for (const auto& valu : rewards) {
        if (valu) AddRewardData(r, *valu);
    }
    r.data["rsn"] = rsn;
    return r;
}

}  // namespace World::GameLogRecord
