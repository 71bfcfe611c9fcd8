/*
 * Adds the second half of the unit record types to the registry it is given, one Register call per
 * type. RegisterUnitRecords calls it as its last step, so one call there covers both lists.
 */
#include "game/base/gamedata/UnitRecords.h"

#include "game/base/gamedata/RecordRegistry.h"

// The rest of the unit records' table types (see UnitRecordTables.cpp).
namespace GameData::JsonObject {

// Declared here because UnitRecords.h does not declare it; the signature must match the
// declaration in UnitRecordTables.cpp.
void RegisterMoreUnitRecords(RecordRegistry& registry);

void RegisterMoreUnitRecords(RecordRegistry& registry) {
    registry.Register<UnitToEnchantItem>();
    registry.Register<UnitGradeUnlock>();
    registry.Register<HeroLevel>();
    registry.Register<UnitNewPassiveSkill>();
    registry.Register<UnitNewPassiveSkillMeta>();
    registry.Register<UnitUpperPassiveSkill>();
    registry.Register<UnitUpperPassiveSkillLevel>();
    registry.Register<UnitPassiveSkillConcept>();
    registry.Register<Synergy>();
    registry.Register<SynergyEffect>();
    registry.Register<ElemBonus>();
    registry.Register<PowerV3ActiveSkill>();
    registry.Register<PowerV3UpperPassiveSkill>();
    registry.Register<PowerV3RelicSet>();
    registry.Register<PowerV3GearMC>();
    registry.Register<PowerCorrectionByUnitLevel>();
    registry.Register<PowerCorrectionByPerkLevel>();
}

}  // namespace GameData::JsonObject
