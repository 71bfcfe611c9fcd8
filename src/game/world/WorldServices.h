#pragma once
// What the World facade needs of the world services that the launcher builds and registers on
// the World context: the world-instance service (it applies a reply's change list to the World
// entities and keeps the parties' slot lists) and the exception of a predicted change that the
// server's report contradicts.
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/base/ZRException.h"
#include "game/protocol/FuncRes.h"

namespace World {

class IWorldInstService {
public:
    virtual ~IWorldInstService() = default;

    // Applies the changes in list order to the World entities by area (keys[0]) and writes the
    // game-log records of the areas.
    virtual void ApplyChanges(const std::vector<ZR::Res::WIChange>& wiChanges) = 0;
    // The first World entity with that party id that is not an enemy party, or none.
    virtual WorldEntity* GetUserParty(const std::string& partyID) = 0;
    // A user party of 10 slots; slot i holds the entity id of the unit of guid i (-1 for an
    // empty guid).
    virtual WorldEntity* CreateWorldInstUserParty(const std::string& partyID, const std::vector<std::string>& unitGuids,
                                                  bool initState) = 0;
    // Posts the units that left the party, then sets the slot list and the party's relic-set
    // regions.
    virtual void UpdatePartyUnitEids(WorldEntity& partyE, const std::vector<int32_t>& newUnitEids) = 0;
    // Destroys a unit entity and the gear instances it wears.
    virtual void DestroyWorldInstUnit(WorldEntity& wiUnitE) = 0;
    virtual void DestroyWorldInstGear(WorldEntity& wiGearE) = 0;
};

// A predicted change that the server reported otherwise.
class PreChangeException : public ZRException {
public:
    explicit PreChangeException(const std::string& message) : ZRException(message) {}
};

}  // namespace World
