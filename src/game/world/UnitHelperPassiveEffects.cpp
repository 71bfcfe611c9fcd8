// Passive-effect rebuilds of the unit helper: one unit's skills, hashtags and gear; parties and
// battle-mode buffs; relics, relic sets and embassy skills.
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/world/UnitHelperService.h"

namespace World {

namespace {
[[noreturn]] void NotBuilt(const char* op) { throw ZRException(std::string("UnitHelperService::") + op + ": not built yet"); }
}  // namespace

void UnitHelperService::ResetAndCreatePsvEffForUnitByNewPassiveSkill(WorldEntity&) { NotBuilt(__func__); }
void UnitHelperService::ResetAndCreatePsvEffForUnitByUpperPassiveSkill(WorldEntity&) { NotBuilt(__func__); }
void UnitHelperService::InitializeSelfUseTypeUnitHashtagPsvEffInsts(WorldEntity&) { NotBuilt(__func__); }
std::vector<WorldEntity*> UnitHelperService::CreatePartyUseTypeUnitHashtagPsvEffInsts(WorldEntity&, const std::string&) {
    NotBuilt(__func__);
}
void UnitHelperService::UpdateUnitAllGearPsvEffInst(WorldEntity&) { NotBuilt(__func__); }
void UnitHelperService::UpdateGearBasicPsvEffInst(WorldEntity&) { NotBuilt(__func__); }
void UnitHelperService::UpdatePassiveEffectByUserPartyMemberChange(WorldEntity&) { NotBuilt(__func__); }
void UnitHelperService::UpdatePassiveEffectByEnemyPartyMemberChange(WorldEntity&) { NotBuilt(__func__); }
void UnitHelperService::UpdateEnemyNightmareEffects() { NotBuilt(__func__); }
void UnitHelperService::UpdateUserAbyssEffects() { NotBuilt(__func__); }
void UnitHelperService::UpdateUserAssaultEffects() { NotBuilt(__func__); }
void UnitHelperService::UpdateUserClashEffects() { NotBuilt(__func__); }
void UnitHelperService::UpdateUserNightmareEffects() { NotBuilt(__func__); }
void UnitHelperService::CreatePartyPsvEffInstByAbyssForParties(const std::vector<WorldEntity*>&) { NotBuilt(__func__); }
void UnitHelperService::CreatePartyPsvEffInstByAssaultClashForParties(const std::vector<WorldEntity*>&,
                                                                      GameEnums::PassiveEffectParentType) {
    NotBuilt(__func__);
}
void UnitHelperService::CreatePartyPsvEffInstByNightmareForParties(const std::vector<WorldEntity*>&, GameEnums::TeamType) {
    NotBuilt(__func__);
}
void UnitHelperService::ResetAndCreateGlobalPsvEffInstByAbyss() { NotBuilt(__func__); }
void UnitHelperService::ResetAndCreateGlobalPsvEffInstByAssaultClash(GameEnums::PassiveEffectParentType) { NotBuilt(__func__); }
void UnitHelperService::ResetAndCreateGlobalPsvEffInstByNightmare() { NotBuilt(__func__); }
std::vector<const GameData::JsonObject::PassiveEffect*> UnitHelperService::GetNightmarePassiveEffects() { NotBuilt(__func__); }
void UnitHelperService::SetDestroyPsvEffsByParentType(const std::vector<WorldEntity*>&, GameEnums::PassiveEffectParentType) {
    NotBuilt(__func__);
}
void UnitHelperService::SetDestroyPsvEffsByParentTypeForGlobalUseType(GameEnums::PassiveEffectParentType) { NotBuilt(__func__); }
void UnitHelperService::UpdateUserRelicSetEffect(const std::vector<std::string>&) { NotBuilt(__func__); }
void UnitHelperService::ResetAndCreatePsvEffByUserRelicNew() { NotBuilt(__func__); }
void UnitHelperService::ResetAndCreatePsvEffByUserRelicSetEffectNew() { NotBuilt(__func__); }
void UnitHelperService::ResetAndCreatePsvEffByUserEmbassySkillNew(const std::string&, const std::string&, int32_t) {
    NotBuilt(__func__);
}
void UnitHelperService::CreatePassiveEffectByEmbassySkill(const std::string&, const std::string&, int32_t) { NotBuilt(__func__); }

std::string UnitHelperService::GetEmbassyEffectParentID(const std::string& parentType, const std::string& region,
                                                        const std::string& skillGroupID) {
    return parentType + "_" + region + "_" + skillGroupID;
}

}  // namespace World
