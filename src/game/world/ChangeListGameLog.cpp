/*
 * Builds game-log records out of world entities and change data. Most builders turn an entity into
 * a catalogue data block, add the reason and let FromCatalogue join it with the account values.
 * The enhance and enchant records take two steps instead: the first call captures the gear before
 * the change, and the matching SetCur function adds the gear afterwards, so the caller holds the
 * record in between. Nothing is written here; each builder hands its record back.
 */
#include "game/world/ChangeListGameLog.h"

#include "game/base/EnumNames.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/types/Ids.h"

namespace World::GameLogRecord {

namespace LD = ZR::GameLog::LogData;

namespace {

ZR::GameLog::LogReason ReasonOf(const ZR::Res::WIChange::LogData& logData) { return {logData.rsn, logData.add_rsn}; }

}  // namespace

Record equip_create(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(LD::equip::equip_create(EquipDataOf(sources, gearE), ReasonOf(logData)), account);
}

Record equip_delete(const AccountValues& account, const GearLogSources& sources, WorldEntity& gearE,
                    const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(LD::equip::equip_delete(EquipDataOf(sources, gearE), ReasonOf(logData)), account);
}

namespace {

// Gear without an upgrade or point component is logged with 0, so both values can be read from any
// gear entity.
int32_t UpgradeOf(WorldEntity& gearE) { return gearE.hasWorldGearUpgrade() ? gearE.worldGearUpgrade().Value : 0; }
int32_t PointOf(WorldEntity& gearE) { return gearE.hasWorldGearPoint() ? gearE.worldGearPoint().Value : 0; }

}  // namespace

LD::equip::equip_enhance equip_enhance(const GearLogSources& sources, WorldEntity& gearE,
                                       const std::vector<std::pair<WorldEntity*, int32_t>>& materials) {
    LD::equip::equip_enhance record;
    // Reads the gear as it stands now, so a call made after the upgrade would log the new level as
    // the old one.
    record.SetOldEquipData(EquipDataOf(sources, gearE), UpgradeOf(gearE), PointOf(gearE));
    for (const auto& [e, count] : materials) {
        if (e == nullptr) continue;
        // The stored-gear test comes first, so an entity that has both components is logged as
        // gear and not as an item too.
        if (e->hasWorldArmoryColdGearIDObj()) {
            const auto& obj = e->worldArmoryColdGearIDObj();
            LD::equip::equip_enhance::Data::Material m;
            // The gear row and the id object can each be absent. The material is still listed with
            // its count, with an empty id and grade or with upgrade and points of 0.
            m.idx = obj.GDGear ? obj.GDGear->id : std::string();
            m.grade = obj.GDGear ? ZR::EnumToString(obj.GDGear->GradeName()) : std::string();
            m.upgrade = obj.CGIDObj ? obj.CGIDObj->upgrade : 0;
            m.point = obj.CGIDObj ? obj.CGIDObj->point : 0;
            m.amt = count;
            record.AddMaterialGear(std::move(m));
        } else if (e->hasWorldInvenItemID()) {
            record.AddMaterialItem(e->worldInvenItemID().Value, count);
        }
    }
    return record;
}

// Needs the same gear entity that equip_enhance was given, or the old and current halves would
// describe different gear.
void SetCurEquipData(LD::equip::equip_enhance& record, const GearLogSources& sources, WorldEntity& gearE) {
    record.SetCurEquipData(EquipDataOf(sources, gearE), UpgradeOf(gearE), PointOf(gearE));
}

LD::equip::equip_enchant equip_enchant(WorldEntity& gearE, const std::string& mcItemID) {
    LD::equip::equip_enchant record;
    record.SetOldEffect(EnchantOf(gearE));
    record.SetEnchantData(mcItemID);
    return record;
}

void SetCurEquip(LD::equip::equip_enchant& record, const GearLogSources& sources, WorldEntity& gearE) {
    record.SetCurEquip(EnchantOf(gearE), EquipDataOf(sources, gearE));
}

Record relic_create(const AccountValues& account, WorldEntity& relicE, const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(LD::relic::relic_create(RelicDataOf(relicE), ReasonOf(logData)), account);
}

Record relic_delete(const AccountValues& account, const GameData::JsonObject::Relic* relic, const std::string& relicID,
                    const std::vector<ZR::Res::AddValuResult>& results) {
    std::vector<ckd::pr_data> refunds;
    // Entries without a valid valuable are left out before the pointer is followed, so the refund
    // list can be shorter than the results, or empty.
    for (const auto& result : results)
        if (ZR::Proto::IsValidValu(result.valuObj)) refunds.push_back(CommonKeyDataUtil::GetPrData(*result.valuObj));
    return FromCatalogue(LD::relic::relic_delete(CommonKeyDataUtil::GetRelicData(relic, relicID), std::move(refunds)),
                         account);
}

Record concert(const AccountValues& account, const std::vector<WorldEntity*>& displayed, const std::vector<std::string>& activeSetIDs,
               int32_t cancel) {
    std::vector<ckd::relic_data> relics;
    // Null entries are passed over, so an empty display still gives a record, with no relics in
    // it.
    for (WorldEntity* e : displayed)
        if (e != nullptr) relics.push_back(RelicDataOf(*e));
    return FromCatalogue(LD::relic::concert(cancel, std::move(relics), activeSetIDs), account);
}

Record char_create(const AccountValues& account, WorldEntity& unitE, const ZR::Res::WIChange::LogData& logData) {
    return FromCatalogue(LD::char_create(CharDataOf(unitE), ReasonOf(logData)), account);
}

Record char_potential(const AccountValues& account, WorldEntity& unitE, const std::string& potentialId, int32_t oldLv, int32_t curLv,
                      const ZR::Types::Valu::ValuObj& cost) {
    return FromCatalogue(
        LD::char_potential(CharDataOf(unitE), potentialId, oldLv, curLv, CommonKeyDataUtil::GetItemData(cost)),
        account);
}

Record quest_complete(const AccountValues& account, const GameData::JsonObject::Asmt& asmt) {
    return FromCatalogue(ZR::GameLog::LogData::quest::quest_complete(asmt.tab, asmt.id), account);
}

Record vip(const AccountValues& account, int32_t oldLv, int32_t curLv, int32_t oldExp, int32_t curExp,
           const ZR::Types::Valu::ValuList& rewards, const std::string& rsn) {
    // Filled field by field on top of the account's game block, not through FromCatalogue as the
    // other records are.
    Record r{"vip", GameBlock(account)};
    r.data["old_lv"] = oldLv;
    r.data["cur_lv"] = curLv;
    r.data["old_exp"] = oldExp;
    r.data["cur_exp"] = curExp;
    // Set before the loop so that a change without rewards still logs an empty array.
    r.data["reward_data"] = Json::array();
    for (const auto& valu : rewards) {
        if (valu) AddRewardData(r, *valu);
    }
    r.data["rsn"] = rsn;
    return r;
}

}  // namespace World::GameLogRecord
