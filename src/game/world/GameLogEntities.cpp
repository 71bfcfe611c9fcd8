#include "game/world/GameLogEntities.h"

#include "game/base/EnumNames.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Ids.h"
#include "game/meta/GameDataQueries.h"
#include "game/world/GameLogValuNames.h"

namespace World::GameLogRecord {

namespace {

void SetData(ckd::char_data& data, const GameData::JsonObject::Unit& gdUnit) {
    data.idx = gdUnit.id;
    data.grade = ZR::EnumToString(gdUnit.GradeName());
    const GameData::JsonObject::UnitStat* stat = gdUnit.GetUnitStat();
    if (stat == nullptr) return;
    data.disposition = stat->faction;
    data.role.push_back({stat->specialty, stat->subspecialty.empty() ? "NONE" : stat->subspecialty});
    // The base stats in the log's order; type 1 marks a percentage.
    data.stat = {{"AD", 0, stat->ad},         {"AD_DOD", 1, stat->ad_dod},         {"HP", 0, stat->hp},
                 {"AP", 0, stat->ap},         {"AP_DOD", 1, stat->ap_dod},         {"AD_DEF", 0, stat->ad_def},
                 {"AP_DEF", 0, stat->ap_def}, {"HP_RESTORE", 0, stat->hp_restore}, {"AD_HIT", 1, stat->ad_hit},
                 {"AP_HIT", 1, stat->ap_hit}};
    data.region = stat->region;
}

}  // namespace

ckd::char_data CharDataOf(const GameData::JsonObject::Unit& gdUnit) {
    ckd::char_data data;
    data.lv = 1;
    SetData(data, gdUnit);
    return data;
}

ckd::char_data CharDataOf(WorldEntity& unitE) {
    ckd::char_data data;
    data.uid = unitE.hasWorldUnitGuid() ? unitE.worldUnitGuid().Value : std::string();
    data.lv = unitE.hasWorldUnitBodyLevel() ? unitE.worldUnitBodyLevel().Value : 1;
    if (unitE.hasWorldGDUnit() && unitE.worldGDUnit().GDUnit != nullptr) SetData(data, *unitE.worldGDUnit().GDUnit);
    return data;
}

ckd::equip_data EquipDataOf(const GearLogSources& sources, WorldEntity& gearE) {
    const GameData::JsonObject::Gear* gear = nullptr;
    ckd::equip_data data;
    int32_t upgrade = 0;
    std::string mcItemID;
    if (gearE.hasWorldArmoryColdGearIDObj()) {
        const auto& obj = gearE.worldArmoryColdGearIDObj();
        gear = obj.GDGear;
        data.amt = gearE.hasWorldArmoryColdGearCount() ? gearE.worldArmoryColdGearCount().Value : 0;
        if (obj.CGIDObj) {
            upgrade = obj.CGIDObj->upgrade;
            mcItemID = obj.CGIDObj->mcItemID;
        }
    } else {
        if (gearE.hasWorldGDGear()) gear = gearE.worldGDGear().GDGear;
        data.amt = 1;
        if (gearE.hasWorldGearUpgrade()) upgrade = gearE.worldGearUpgrade().Value;
        if (gearE.hasWorldGearMCItemID()) mcItemID = gearE.worldGearMCItemID().Value;
    }
    data.enchant = mcItemID.empty() ? 0 : 1;
    if (gear == nullptr) return data;
    data.idx = gear->id;
    data.name = sources.queries != nullptr ? sources.queries->GetGearName(*gear) : std::string();
    data.grade = ZR::EnumToString(gear->GradeName());
    data.region = gear->region;
    data.type = gear->specialty + "_" + gear->part;
    if (sources.gameData == nullptr) return data;
    for (const std::string& effectID : gear->effectIDs) {
        const auto* stat = sources.gameData->GetPE<GameData::JsonObject::PassiveEffect_STAT>(effectID);
        if (stat == nullptr) continue;
        data.option.push_back({effectID, stat->ApplyType() == GameEnums::StatApplyTypeEnum::RATE ? 1 : 0,
                               GearUpgradedStatValue(*sources.gameData, stat->StatType(), stat->value, upgrade)});
    }
    return data;
}

std::optional<std::string> EnchantOf(WorldEntity& gearE) {
    if (gearE.hasWorldGearMCItemID() && !gearE.worldGearMCItemID().Value.empty())
        return gearE.worldGearMCItemID().Value;
    return std::nullopt;
}

float GearUpgradedStatValue(const GameData::JsonObject::IGameData& gameData, GameEnums::StatTypeEnum stat, float value,
                            int32_t upgradeStep) {
    const bool hasTable = gameData.FindTable(typeid(GameData::JsonObject::GearUpgradeStatV2)) != nullptr;
    std::vector<float> rates;
    for (int32_t u = 1; u <= upgradeStep; ++u) {
        const auto* row = hasTable ? gameData.Get<GameData::JsonObject::GearUpgradeStatV2>(u) : nullptr;
        rates.push_back(row != nullptr ? row->value : 0.0f);  // a step without a row changes nothing
    }
    return ckd::equip_data::GetPEStatValue(value, stat == GameEnums::StatTypeEnum::ADLY, rates, upgradeStep);
}

ckd::relic_data RelicDataOf(const GameData::JsonObject::Relic* relic, const std::string& relicID) {
    ckd::relic_data data;
    data.relic_idx = relicID;
    if (relic == nullptr) return data;
    data.region = relic->region;
    data.grade = ZR::EnumToString(relic->GradeName());
    data.part = relic->part;
    return data;
}

ckd::relic_data RelicDataOf(WorldEntity& relicE) {
    if (relicE.hasWorldDepotColdRelicIDObj()) {
        const auto& obj = relicE.worldDepotColdRelicIDObj();
        return RelicDataOf(obj.GDRelic, obj.CRIDObj ? obj.CRIDObj->relicID : std::string());
    }
    const GameData::JsonObject::Relic* relic = relicE.hasWorldGDRelic() ? relicE.worldGDRelic().Value : nullptr;
    return RelicDataOf(relic, relic != nullptr ? relic->id : std::string());
}

std::vector<ckd::bless_data> BlessDataOf(int32_t abyssNo, const std::vector<BuffLevel>& buffs) {
    std::vector<ckd::bless_data> out;
    for (const BuffLevel& b : buffs)
        out.push_back({GameData::JsonObject::AbyssBuff::GetAbyssBuffID(abyssNo, b.spe, b.level), b.level});
    return out;
}

ckd::gacha_data GachaDataOf(const std::string& unitGuid, const GameData::JsonObject::Unit& gdUnit) {
    const GameData::JsonObject::UnitStat* stat = gdUnit.GetUnitStat();
    return {unitGuid, gdUnit.id, stat != nullptr ? stat->region : std::string(), ZR::EnumToString(gdUnit.GradeName())};
}

ckd::reward_data GrantedRewardDataOf(const ZR::Res::AddValuResult& result) {
    ckd::reward_data data = RewardDataOf(*result.valuObj);
    if (result.valuObj->category == "UNT") data.uid = result.addedRes.unitGuid;
    return data;
}

ckd::item_data ItemDataOf(const ZR::Types::Valu::ValuObj& valu) {
    return {valu.category, ValuName(valu), ValuAmount(valu)};
}

}  // namespace World::GameLogRecord
