/*
 * Builds the embassy records' ids and lock messages, links their effects and registers their
 * types. The two StaticSetupTableCache hooks group effect rows by region text, in the table's row
 * order. EffectsInForce relies on that order when it picks the row in force for each slot.
 */
#include "game/base/gamedata/EmbassyRecords.h"

#include "game/base/json/RecordFields.h"

#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/RecordText.h"

namespace GameData::JsonObject {

// Region "R1" at level 3 gives ERL_R1_3. Rows are found by this id, so the format must match the
// ids in the table.
std::string EmbassyRegionLevel::RowID(std::string_view region, std::int32_t level) {
    return "ERL_" + std::string(region) + "_" + std::to_string(level);
}

void EmbassyRegionSkillEffect::Customize(IGameData& gameData) {
    Region = ParseEnumStrict<GameEnums::Region>(region);
    Skill = ParseEnumStrict<GameEnums::EmbassySkill>(skill);
    Effect = gameData.GetPE(effectID);
}

void EmbassyRegionSkillEffect::StaticSetupTableCache(DataTable<EmbassyRegionSkillEffect>& dt) const {
    // Keyed by the text and not by the parsed Region, so the grouping does not depend on Customize
    // having run. Keep the row order: with levels 1, 5 and 10 in one slot, skill level 7 takes the
    // level 5 row because it is the last one that fits.
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->region)).push_back(row);
}

void EmbassyRegionSkillBonusEffect::StaticSetupTableCache(DataTable<EmbassyRegionSkillBonusEffect>& dt) const {
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->region)).push_back(row);
}

// The level is not part of the id, so rows of one region, skill and index share an icon at every
// level. NameTextID works the same way with its own prefix.
std::string EmbassyRegionSkillBonusEffect::IconID() const {
    return "BEI_" + region + "_" + skill + "_" + std::to_string(index);
}

std::string EmbassyRegionSkillBonusEffect::NameTextID() const {
    return "BEN_" + region + "_" + skill + "_" + std::to_string(index);
}

// Shows the number that IsStateLocked compares with: for regLv 5 a state at 4 is locked and one at
// 5 is open.
std::string EmbReg1stLvUnlock::GetLockAlertMessage() const {
    return FormatText(GameData()->GetTextResolve("LOCKED_BY_REGION_LEVEL"), {static_cast<std::int64_t>(regLv)});
}

std::string EmbRegTotalLvUnlock::GetLockAlertMessage() const {
    return FormatText(GameData()->GetTextResolve("LOCKED_BY_TOTAL_REGION_LEVEL"),
                      {static_cast<std::int64_t>(regLv)});
}

// The same nine types stand here and in the ZR_JSON_DEFINE list below; a new record type needs a
// line in both.
void RegisterEmbassyRecords(RecordRegistry& registry) {
    registry.Register<EmbassyRegionLevel>();
    registry.Register<EmbassyRegionSkillLevel>();
    registry.Register<EmbassyRegionSkillEffect>();
    registry.Register<EmbassyRegionSkillBonusEffect>();
    registry.Register<EmbassyUnitLevelBonus>();
    registry.Register<EmbassyUnitRegionPoint>();
    registry.Register<EmbReg1stLvUnlock>();
    registry.Register<EmbRegTotalLvUnlock>();
    registry.Register<Region>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of EmbassyRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::EmbassyRegionLevel)
ZR_JSON_DEFINE(GameData::JsonObject::EmbassyRegionSkillLevel)
ZR_JSON_DEFINE(GameData::JsonObject::EmbassyRegionSkillEffect)
ZR_JSON_DEFINE(GameData::JsonObject::EmbassyRegionSkillBonusEffect)
ZR_JSON_DEFINE(GameData::JsonObject::EmbassyUnitLevelBonus)
ZR_JSON_DEFINE(GameData::JsonObject::EmbassyUnitRegionPoint)
ZR_JSON_DEFINE(GameData::JsonObject::EmbReg1stLvUnlock)
ZR_JSON_DEFINE(GameData::JsonObject::EmbRegTotalLvUnlock)
ZR_JSON_DEFINE(GameData::JsonObject::Region)
