#pragma once
// The world services that the launcher builds once and the World tree registers on the World
// context: the world-instance service (the only maker and destroyer of unit, gear, relic, party
// and passive-effect-instance entities, and the applier of every reply's change list) and the
// relic helper; plus the exception of a predicted change that the server's report contradicts.
#include <cstdint>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/base/GameEnums.h"
#include "game/base/ZRException.h"
#include "game/protocol/FuncRes.h"

namespace GameData::JsonObject {
class PassiveEffect;
}
namespace GameEnums {
enum class TeamType : std::int32_t;
}

namespace World {

class IWorldInstService {
public:
    virtual ~IWorldInstService() = default;

    // ----- units -----
    // An account unit from the server's record; none when its type id has no unit row. A guid
    // held by another unit fails with ZRException before anything is made.
    virtual WorldEntity* CreateWorldInstUserUnit(const ZR::Res::Unit& unit) = 0;
    // A user-owned unit of a test battle at that level with one interface-stat entity for the
    // party type; none without a unit row. The gears and active ids are not read.
    virtual WorldEntity* CreateWorldInstUserUnitForTestBattle(const std::string& unitID, int32_t level,
                                                              const std::string& partyType,
                                                              const ZR::Res::Unit::Gears* gears = nullptr,
                                                              const std::vector<std::string>* activeIDs = nullptr) = 0;

    // ----- user parties -----
    // A user party of 10 slots; slot i holds the entity id of the unit of guid i (-1 for an
    // empty guid).
    virtual WorldEntity* CreateWorldInstUserParty(const std::string& partyID, const std::vector<std::string>& unitGuids,
                                                  bool initState) = 0;
    // The first World entity with that party id that is not an enemy party, or none.
    virtual WorldEntity* GetUserParty(const std::string& partyID) = 0;
    // None of the slots 0 to 5 holds a unit; the party must exist.
    virtual bool IsUserPartyEmpty(const std::string& partyID) = 0;
    // Appends the unit's id (-1 for none) to the party's slots; nothing for "Default" or a
    // missing party.
    virtual void JoinUserParty(WorldEntity* unitE, const std::string& partyID) = 0;
    // Destroys at once the user parties whose id begins with the prefix, and their units.
    virtual void ImmediateDestroyAllUserPartyWithType(const std::string& partyIDPrefix) = 0;

    // ----- enemy units and parties -----
    // A unit not owned by the player at that level with one interface-stat entity for the party
    // type; none without a unit row. The gears and active ids are not read.
    virtual WorldEntity* CreateWorldInstEnemyUnit(const std::string& unitID, int32_t level, const std::string& partyType,
                                                  const ZR::Res::Unit::Gears* gears = nullptr,
                                                  const std::vector<std::string>* activeIDs = nullptr) = 0;
    // An empty enemy party; none for the id "Default" or while a live enemy party of the id exists.
    virtual WorldEntity* CreateWorldInstEnemyParty(const std::string& partyType, const std::string& subID) = 0;
    virtual void JoinEnemyParty(WorldEntity* unitE, const std::string& partyID) = 0;
    // The first World entity with that party id that is an enemy party, or none.
    virtual WorldEntity* GetEnemyParty(const std::string& partyID) = 0;
    // The party type alone for an empty sub id, else party type + "_" + sub id.
    virtual std::string GetEnemyPartyID(const std::string& partyType, const std::string& subID) = 0;
    virtual void ImmediateDestroyAllEnemyPartyWithType(const std::string& partyIDPrefix) = 0;

    // ----- membership -----
    // In the slots of the user party "Default", "MainBattle" or "Idle".
    virtual bool IsUnitInFieldParty(WorldEntity& unitE) = 0;
    virtual bool IsUnitInIdleParty(WorldEntity& unitE) = 0;
    // Empties the unit's first slot in every user party but "Default" and "MainBattle".
    virtual void LeaveFromAllButDefaultParty(WorldEntity& unitE) = 0;
    // Posts the units that left the party (when the list is a new one), then sets the slot list
    // and the party's relic-set regions.
    virtual void UpdatePartyUnitEids(WorldEntity& partyE, const std::vector<int32_t>& newUnitEids) = 0;

    // ----- gear and relics -----
    // None without a gear row; a foreign gear whose guid exists already is that entity, a
    // user-owned one fails with ZRException before anything is made.
    virtual WorldEntity* CreateWorldInstGear(const ZR::Res::Gear& gear, bool userOwned) = 0;
    // None without a relic row; a foreign relic whose guid exists already is that entity, a
    // user-owned one fails with ZRException before anything is made.
    virtual WorldEntity* CreateWorldInstRelic(const ZR::Res::Relic& relic, bool userOwned) = 0;

    // ----- passive-effect instances -----
    // The instances of an effect of one unit: one for a SELF effect; one per admitted party
    // type for an effect of a relic, relic set or embassy skill; otherwise one per admitted
    // member of every party on the owner's side that holds the owner (only the party of the
    // filter when one is given). None for a GLOBAL effect.
    virtual std::vector<WorldEntity*> CreateWorldInstPassiveEffectInstForUnit(
        int32_t ownerEid, GameEnums::PassiveEffectParentType parentType, const std::string& parentID,
        const GameData::JsonObject::PassiveEffect* row, const std::string& partyIDFilter = {}) = 0;
    // The instances of an effect of a dungeon or mode over the members of the parties; a SELF
    // effect fails with std::out_of_range, a GLOBAL one gives none.
    virtual std::vector<WorldEntity*> CreateWorldInstPassiveEffectInstForParties(
        const std::vector<WorldEntity*>& partyEs, GameEnums::PassiveEffectParentType parentType,
        const std::string& parentID, const GameData::JsonObject::PassiveEffect* row) = 0;
    // An account-wide instance (owner -1).
    virtual WorldEntity* CreateWorldInstPassiveEffectInstForGlobal(GameEnums::PassiveEffectParentType parentType,
                                                                   const std::string& parentID,
                                                                   const GameData::JsonObject::PassiveEffect* row) = 0;

    // ----- token units and destruction -----
    // A unit without owner flags at that level with one interface-stat entity for the party id;
    // none without a unit row. The team type is not read.
    virtual WorldEntity* CreateWorldInstTokenUnit(const std::string& unitID, int32_t level, const std::string& partyID,
                                                  GameEnums::TeamType teamType) = 0;
    // Flags the unit, its interface-stat entities and its passive-effect instances destroyed
    // and destroys the foreign gear it wears. A unit that still wears user-owned gear fails
    // with ZRException before anything is changed.
    virtual void DestroyWorldInstUnit(WorldEntity& wiUnitE) = 0;
    // Destroys the gear of the unit's three parts and empties the parts.
    virtual void DestroyWorldInstAllGearsInUnit(WorldEntity& wiUnitE) = 0;
    virtual void DestroyWorldInstGear(WorldEntity& wiGearE) = 0;
    virtual void DestroyWorldInstRelic(WorldEntity& wiRelicE) = 0;

    // ----- change lists -----
    // Applies the changes in list order to the World entities by area (keys[0]) and writes the
    // game-log records of the areas.
    virtual void ApplyChanges(const std::vector<ZR::Res::WIChange>& wiChanges) = 0;
};

// The relic helper: the displayed relics, relic levels and the offered relics.
class IRelicHelperService {
public:
    virtual ~IRelicHelperService() = default;

    virtual std::vector<std::string> GetDisplayedRelicGuids() = 0;
    // The game-data constant RELIC_MAX_LEVEL (the relic is not read).
    virtual int32_t GetRelicMaxLevel(WorldEntity* relicE) = 0;
    // The relic's level plus its materials' levels, capped at the maximum level.
    virtual int32_t GetExpectingRelicNextLevel(WorldEntity& relicE, const std::vector<WorldEntity*>& materialEs) = 0;
    virtual bool IsRelicMaxLevel(WorldEntity& relicE) = 0;
    // No offered relic has been bought (also true when none is offered).
    virtual bool IsOfferedRelicsOnSale() = 0;
};

// A predicted change that the server reported otherwise.
class PreChangeException : public ZRException {
public:
    explicit PreChangeException(const std::string& message) : ZRException(message) {}
};

}  // namespace World
