/*
 * Implements the gear and relic rows: enum values parsed from text, composed ids and names,
 * sub-lists, and the links from relic sets to their relics. Rows keep their source text, and some
 * accessors store the parsed result in mutable members, so a const row can still change on first
 * use. Linking goes through the holder's typed tables and needs both the Relic and the RelicSet
 * table.
 */
#include "game/base/gamedata/GearRecords.h"

#include "game/base/json/RecordFields.h"

#include "game/base/gamedata/RecordRegistry.h"

namespace GameData::JsonObject {

GameEnums::Specialty Gear::Specialty() const {
    // Parsed on the first call and then kept, so a later change to the text is not seen.
    if (!specialty_) specialty_ = ParseEnumStrict<GameEnums::Specialty>(specialty);
    return *specialty_;
}

GameEnums::Region Gear::Region() const {
    return CachedParseOrSentinelIfEmpty(region_, region, GameEnums::Region::NULL_VAL);
}

bool Gear::IsSameTypeGear(const Gear& other) const {
    // Grade is left out on purpose of the comparison's use in IsBetterGear, which ranks pieces of
    // one type by it; region and effects do not count either.
    return specialty == other.specialty && part == other.part && nameID == other.nameID;
}

std::string Gear::GetIconName() const {
    // With specialty "A", part "B" and nameID "C" this gives "A_B_C"; an iconID of "D" turns it
    // into "A_B_D".
    return specialty + "_" + part + "_" + (iconID.empty() ? nameID : iconID);
}

std::string GearUpgradePointReq::RowID(std::int32_t grade, std::int32_t upgrade) {
    // The underscore keeps number pairs apart: (1, 23) gives "GUPR_1_23" and (12, 3) gives
    // "GUPR_12_3".
    return "GUPR_" + std::to_string(grade) + "_" + std::to_string(upgrade);
}

std::string GearUpgradePointMat::RowID(std::int32_t grade, std::int32_t upgrade) {
    return "GUPM_" + std::to_string(grade) + "_" + std::to_string(upgrade);
}

void GearRegionSetEffect::StaticSetupTableCache(DataTable<GearRegionSetEffect>& dt) const {
    // The key is the raw region text, so a sub-list must be asked for by text and not by the enum
    // value. Rows keep table order within it.
    for (const GearRegionSetEffect* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->region)).push_back(row);
}

GameEnums::Specialty GearRegionSetEffect::Specialty() const {
    if (!specialty_) specialty_ = ParseEnumStrict<GameEnums::Specialty>(specialty);
    return *specialty_;
}

bool Relic::StaticLoadFromTableSO(ITableSOLoader& loader, GameDataSO& gameData) const {
    return loader.LoadOrCreateTableSO(typeid(Relic), typeid(RelicTableFileSO), gameData);
}

GameEnums::Region Relic::Region() const {
    return CachedParseOrSentinelIfEmpty(region_, region, GameEnums::Region::NULL_VAL);
}

std::string Relic::GetSetRelicSfxID() const {
    // Checked first so that a short id fails with the relic named; an id of exactly four
    // characters passes and gives an empty string.
    if (id.size() < 4) throw ZRException("Relic " + id + ": id is shorter than four characters");
    return id.substr(4);
}

GameEnums::Region RelicSet::Region() const {
    return CachedParseOrSentinelIfEmpty(region_, region, GameEnums::Region::NULL_VAL);
}

void LinkRelicsToSets(const IGameData& gameData) {
    // Every set is emptied before any relic is added, since clearing inside the second loop would
    // drop relics already linked.
    for (const RelicSet* set : gameData.GetList<RelicSet>()) set->RelicsInSet.clear();
    for (const Relic* relic : gameData.GetList<Relic>()) {
        // A relic whose setID finds no set is skipped without an error.
        if (const RelicSet* set = gameData.Get<RelicSet>(relic->setID)) set->RelicsInSet.push_back(relic);
    }
}

void RegisterGearRecords(RecordRegistry& registry) {
    registry.Register<Gear>();
    registry.Register<GearRegionSetEffect>();
    registry.Register<GearUpgradePointReq>();
    registry.Register<GearUpgradePointMat>();
    registry.Register<GearUpgradeStatV2>();
    registry.Register<Relic>();
    registry.Register<RelicSet>();
    registry.Register<RelicSellPrice>();
    registry.Register<RelicLvUpCost>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of GearRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::Gear)
ZR_JSON_DEFINE(GameData::JsonObject::GearRegionSetEffect)
ZR_JSON_DEFINE(GameData::JsonObject::GearUpgradePointReq)
ZR_JSON_DEFINE(GameData::JsonObject::GearUpgradePointMat)
ZR_JSON_DEFINE(GameData::JsonObject::GearUpgradeStatV2)
ZR_JSON_DEFINE(GameData::JsonObject::Relic)
ZR_JSON_DEFINE(GameData::JsonObject::RelicSet)
ZR_JSON_DEFINE(GameData::JsonObject::RelicSellPrice)
ZR_JSON_DEFINE(GameData::JsonObject::RelicLvUpCost)
