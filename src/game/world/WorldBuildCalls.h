#pragma once
// What the world build asks of the world-instance and unit-helper services, one function per
// operation, reached through the services registered on the World context. The creations need
// the world-instance service (ZRException without it); without a unit helper, the inner level
// and the account-power request are worked out here the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/base/GameEnums.h"
#include "game/protocol/FuncRes.h"

namespace GameData::JsonObject {
class PassiveEffect;
}

namespace World {
class WorldFacade;
}

namespace World::BuildCalls {

// Loads the unit helper's game-data constants before any unit exists.
void InitializeUnitHelperCache(WorldFacade& f);
// Follow level plus the inner level of the unit's rarity, minus 1.
int32_t GetInnerLevel(WorldFacade& f, WorldEntity& unitE);
// One entity flagged WorldProxyUpdateAccountPower, unless one exists.
void AddUpdateAccountPowerProxy(WorldFacade& f);

// Each returns the new entity, or none when the record names no game-data row.
WorldEntity* CreateUserRelic(WorldFacade& f, const ZR::Res::Relic& relic);
WorldEntity* CreateUserGear(WorldFacade& f, const ZR::Res::Gear& gear);
WorldEntity* CreateUserUnit(WorldFacade& f, const ZR::Res::Unit& unit);
WorldEntity* CreateUserParty(WorldFacade& f, const std::string& partyID, const std::vector<std::string>& unitGuids,
                             bool initState);
WorldEntity* CreateGlobalPassiveEffect(WorldFacade& f, GameEnums::PassiveEffectParentType parentType,
                                       const std::string& parentID, const GameData::JsonObject::PassiveEffect& row);

}  // namespace World::BuildCalls
