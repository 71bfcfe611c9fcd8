#include "game/world/WorldInstService.h"

#include "game/world/WorldFacade.h"


namespace World {

namespace {
[[noreturn]] void NotBuilt(const char* op) { throw ZRException(std::string("WorldInstService::") + op + " is not built yet"); }
}  // namespace

WorldInstService::WorldInstService(WorldFacade& facade, WorldInstPorts ports)
    : facade_(facade), worldCtx_(facade.Context()), ports_(std::move(ports)) {}

WorldEntity* WorldInstService::CreateWorldInstUserUnit(const ZR::Res::Unit& unit) { NotBuilt("CreateWorldInstUserUnit"); }
WorldEntity* WorldInstService::CreateWorldInstUserUnitForTestBattle(const std::string& unitID, int32_t level, const std::string& partyType, const ZR::Res::Unit::Gears* gears, const std::vector<std::string>* activeIDs) { NotBuilt("CreateWorldInstUserUnitForTestBattle"); }
WorldEntity* WorldInstService::CreateWorldInstUserParty(const std::string& partyID, const std::vector<std::string>& unitGuids, bool initState) { NotBuilt("CreateWorldInstUserParty"); }
WorldEntity* WorldInstService::GetUserParty(const std::string& partyID) { NotBuilt("GetUserParty"); }
bool WorldInstService::IsUserPartyEmpty(const std::string& partyID) { NotBuilt("IsUserPartyEmpty"); }
void WorldInstService::JoinUserParty(WorldEntity* unitE, const std::string& partyID) { NotBuilt("JoinUserParty"); }
void WorldInstService::ImmediateDestroyAllUserPartyWithType(const std::string& partyIDPrefix) { NotBuilt("ImmediateDestroyAllUserPartyWithType"); }
WorldEntity* WorldInstService::CreateWorldInstEnemyUnit(const std::string& unitID, int32_t level, const std::string& partyType, const ZR::Res::Unit::Gears* gears, const std::vector<std::string>* activeIDs) { NotBuilt("CreateWorldInstEnemyUnit"); }
WorldEntity* WorldInstService::CreateWorldInstEnemyParty(const std::string& partyType, const std::string& subID) { NotBuilt("CreateWorldInstEnemyParty"); }
void WorldInstService::JoinEnemyParty(WorldEntity* unitE, const std::string& partyID) { NotBuilt("JoinEnemyParty"); }
WorldEntity* WorldInstService::GetEnemyParty(const std::string& partyID) { NotBuilt("GetEnemyParty"); }
std::string WorldInstService::GetEnemyPartyID(const std::string& partyType, const std::string& subID) { NotBuilt("GetEnemyPartyID"); }
void WorldInstService::ImmediateDestroyAllEnemyPartyWithType(const std::string& partyIDPrefix) { NotBuilt("ImmediateDestroyAllEnemyPartyWithType"); }
bool WorldInstService::IsUnitInFieldParty(WorldEntity& unitE) { NotBuilt("IsUnitInFieldParty"); }
bool WorldInstService::IsUnitInIdleParty(WorldEntity& unitE) { NotBuilt("IsUnitInIdleParty"); }
void WorldInstService::LeaveFromAllButDefaultParty(WorldEntity& unitE) { NotBuilt("LeaveFromAllButDefaultParty"); }
void WorldInstService::UpdatePartyUnitEids(WorldEntity& partyE, const std::vector<int32_t>& newUnitEids) { NotBuilt("UpdatePartyUnitEids"); }
WorldEntity* WorldInstService::CreateWorldInstGear(const ZR::Res::Gear& gear, bool userOwned) { NotBuilt("CreateWorldInstGear"); }
WorldEntity* WorldInstService::CreateWorldInstRelic(const ZR::Res::Relic& relic, bool userOwned) { NotBuilt("CreateWorldInstRelic"); }
std::vector<WorldEntity*> WorldInstService::CreateWorldInstPassiveEffectInstForUnit(int32_t ownerEid, GameEnums::PassiveEffectParentType parentType, const std::string& parentID, const GameData::JsonObject::PassiveEffect* row, const std::string& partyIDFilter) { NotBuilt("CreateWorldInstPassiveEffectInstForUnit"); }
std::vector<WorldEntity*> WorldInstService::CreateWorldInstPassiveEffectInstForParties( const std::vector<WorldEntity*>& partyEs, GameEnums::PassiveEffectParentType parentType, const std::string& parentID, const GameData::JsonObject::PassiveEffect* row) { NotBuilt("CreateWorldInstPassiveEffectInstForParties"); }
WorldEntity* WorldInstService::CreateWorldInstPassiveEffectInstForGlobal(GameEnums::PassiveEffectParentType parentType, const std::string& parentID, const GameData::JsonObject::PassiveEffect* row) { NotBuilt("CreateWorldInstPassiveEffectInstForGlobal"); }
WorldEntity* WorldInstService::CreateWorldInstTokenUnit(const std::string& unitID, int32_t level, const std::string& partyID, Battle::TeamType teamType) { NotBuilt("CreateWorldInstTokenUnit"); }
void WorldInstService::DestroyWorldInstUnit(WorldEntity& wiUnitE) { NotBuilt("DestroyWorldInstUnit"); }
void WorldInstService::DestroyWorldInstAllGearsInUnit(WorldEntity& wiUnitE) { NotBuilt("DestroyWorldInstAllGearsInUnit"); }
void WorldInstService::DestroyWorldInstGear(WorldEntity& wiGearE) { NotBuilt("DestroyWorldInstGear"); }
void WorldInstService::DestroyWorldInstRelic(WorldEntity& wiRelicE) { NotBuilt("DestroyWorldInstRelic"); }
void WorldInstService::ApplyChanges(const std::vector<ZR::Res::WIChange>& wiChanges) { NotBuilt("ApplyChanges"); }
WorldEntity* WorldInstService::CreateWorldInstPassiveEffectInst(int32_t ownerEid, GameEnums::PassiveEffectParentType parentType, const std::string& parentID, const GameData::JsonObject::PassiveEffect* row) { NotBuilt("CreateWorldInstPassiveEffectInst"); }
WorldEntity* WorldInstService::CreateWorldInstRelicOffered(const ZR::Res::Relic& relic, int32_t offerIndex, bool bought) { NotBuilt("CreateWorldInstRelicOffered"); }

}  // namespace World
