/*
 * Reads an entity's components, each behind its has-check with a fallback value, and turns them
 * into game-log blocks. Gear and relics come in two shapes, a stored stack known by an id object
 * and a single instance, and the stored component is tested first. Unit, relic and buff blocks are
 * finished by CommonKeyDataUtil, while the gear block is put together here, with
 * GearUpgradedStatValue working out each option's value.
 */
#include "game/world/GameLogEntities.h"

#include "game/base/EnumNames.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Ids.h"
#include "game/meta/GameDataQueries.h"

namespace World::GameLogRecord {

ckd::char_data CharDataOf(WorldEntity& unitE) {
    const GameData::JsonObject::Unit* gdUnit = unitE.hasWorldGDUnit() ? unitE.worldGDUnit().GDUnit : nullptr;
    return CommonKeyDataUtil::GetCharData(unitE.hasWorldUnitGuid() ? unitE.worldUnitGuid().Value : std::string(),
                                          unitE.hasWorldUnitBodyLevel() ? unitE.worldUnitBodyLevel().Value : 1, gdUnit);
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
        // A stack without an id object is logged as step 0 with no enchant; its count is kept.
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
    // Without a record the block still carries the amount and the enchant flag set above; the
    // remaining fields keep their defaults.
    if (gear == nullptr) return data;
    data.idx = gear->id;
    data.name = sources.queries != nullptr ? sources.queries->GetGearName(*gear) : std::string();
    data.grade = ZR::EnumToString(gear->GradeName());
    data.region = gear->region;
    data.type = gear->specialty + "_" + gear->part;
    if (sources.gameData == nullptr) return data;
    for (const std::string& effectID : gear->effectIDs) {
        const auto* stat = sources.gameData->GetPE<GameData::JsonObject::PassiveEffect_STAT>(effectID);
        // An id that yields no stat effect is passed over, so option can be shorter than
        // effectIDs.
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
    // Step u lands at index u - 1, so the list holds upgradeStep entries and is empty at step 0.
    // For step 3 with rows of 10 and 20 at steps 1 and 3, rates is {10, 0, 20}; the product is 1.1
    // * 1 * 1.2 = 1.32, which turns a value of 200 into 264. With no table at all every rate is 0
    // and the value stays as it was.
    for (int32_t u = 1; u <= upgradeStep; ++u) {
        const auto* row = hasTable ? gameData.Get<GameData::JsonObject::GearUpgradeStatV2>(u) : nullptr;
        rates.push_back(row != nullptr ? row->value : 0.0f);  // a step without a row changes nothing
    }
    return ckd::equip_data::GetPEStatValue(value, stat == GameEnums::StatTypeEnum::ADLY, rates, upgradeStep);
}

ckd::relic_data RelicDataOf(WorldEntity& relicE) {
    if (relicE.hasWorldDepotColdRelicIDObj()) {
        const auto& obj = relicE.worldDepotColdRelicIDObj();
        // A stack's relic id comes from the id object, so it is logged even when the record is
        // null; a placed relic's id can come only from its record.
        return CommonKeyDataUtil::GetRelicData(obj.GDRelic, obj.CRIDObj ? obj.CRIDObj->relicID : std::string());
    }
    const GameData::JsonObject::Relic* relic = relicE.hasWorldGDRelic() ? relicE.worldGDRelic().Value : nullptr;
    return CommonKeyDataUtil::GetRelicData(relic, relic != nullptr ? relic->id : std::string());
}

std::vector<ckd::bless_data> BlessDataOf(int32_t abyssNo, const std::vector<BuffLevel>& buffs) {
    std::vector<ckd::bless_data> out;
    for (const BuffLevel& b : buffs)
        out.push_back(CommonKeyDataUtil::GetBlessData(
            GameData::JsonObject::AbyssBuff::GetAbyssBuffID(abyssNo, b.spe, b.level), b.level));
    return out;
}

}  // namespace World::GameLogRecord
