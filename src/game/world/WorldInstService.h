#pragma once
// The world-instance service: it makes and destroys the World entities of units, gear, relics,
// parties and passive-effect instances with the same components every time, and it applies
// every server reply's change list to the World entities, area by area.
//
// Destroying only flags entities (WorldDestroyed); the World cleanup removes them at the end of
// the frame. Only the party operations that say "Immediate" remove entities at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/world/WorldServices.h"

namespace World {

class WorldFacade;

// The unit-helper operations the service calls while it makes and destroys units. Until the
// unit-helper service is registered they stay empty: a unit then gets no active skill id and
// no interface-stat entities, and no new power base unit is picked.
struct WorldInstPorts {
    // Sets WorldUnitActiveSkillCurrentID for the unit's level.
    std::function<void(WorldEntity& unitE)> updateCurrentActiveSkillID;
    // A fresh, empty interface-stat entity of the unit for that party id.
    std::function<WorldEntity*(WorldEntity& unitE, const std::string& partyID)> generateUIStatEntity;
    // Picks the new power base unit of a family and faction.
    std::function<void(const std::string& familyID, GameEnums::Faction faction)> updateDefaultPowerBaseUnit;
};

class WorldInstService final : public IWorldInstService {
public:
    static constexpr int32_t PARTY_SIZE = 10;

    // The facade gives the World context, the game data, the game log and the get-or-create
    // lookups of the change lists; it must outlive the service.
    explicit WorldInstService(WorldFacade& facade, WorldInstPorts ports = {});

    WorldInstPorts& Ports() { return ports_; }

    WorldEntity* CreateWorldInstUserUnit(const ZR::Res::Unit& unit) override;
    WorldEntity* CreateWorldInstUserUnitForTestBattle(const std::string& unitID, int32_t level,
                                                      const std::string& partyType,
                                                      const ZR::Res::Unit::Gears* gears = nullptr,
                                                      const std::vector<std::string>* activeIDs = nullptr) override;
    WorldEntity* CreateWorldInstUserParty(const std::string& partyID, const std::vector<std::string>& unitGuids,
                                          bool initState) override;
    WorldEntity* GetUserParty(const std::string& partyID) override;
    bool IsUserPartyEmpty(const std::string& partyID) override;
    void JoinUserParty(WorldEntity* unitE, const std::string& partyID) override;
    void ImmediateDestroyAllUserPartyWithType(const std::string& partyIDPrefix) override;
    WorldEntity* CreateWorldInstEnemyUnit(const std::string& unitID, int32_t level, const std::string& partyType,
                                          const ZR::Res::Unit::Gears* gears = nullptr,
                                          const std::vector<std::string>* activeIDs = nullptr) override;
    WorldEntity* CreateWorldInstEnemyParty(const std::string& partyType, const std::string& subID) override;
    void JoinEnemyParty(WorldEntity* unitE, const std::string& partyID) override;
    WorldEntity* GetEnemyParty(const std::string& partyID) override;
    std::string GetEnemyPartyID(const std::string& partyType, const std::string& subID) override;
    void ImmediateDestroyAllEnemyPartyWithType(const std::string& partyIDPrefix) override;
    bool IsUnitInFieldParty(WorldEntity& unitE) override;
    bool IsUnitInIdleParty(WorldEntity& unitE) override;
    void LeaveFromAllButDefaultParty(WorldEntity& unitE) override;
    void UpdatePartyUnitEids(WorldEntity& partyE, const std::vector<int32_t>& newUnitEids) override;
    WorldEntity* CreateWorldInstGear(const ZR::Res::Gear& gear, bool userOwned) override;
    WorldEntity* CreateWorldInstRelic(const ZR::Res::Relic& relic, bool userOwned) override;
    std::vector<WorldEntity*> CreateWorldInstPassiveEffectInstForUnit(int32_t ownerEid,
                                                                      GameEnums::PassiveEffectParentType parentType,
                                                                      const std::string& parentID,
                                                                      const GameData::JsonObject::PassiveEffect* row,
                                                                      const std::string& partyIDFilter = {}) override;
    std::vector<WorldEntity*> CreateWorldInstPassiveEffectInstForParties(
        const std::vector<WorldEntity*>& partyEs, GameEnums::PassiveEffectParentType parentType,
        const std::string& parentID, const GameData::JsonObject::PassiveEffect* row) override;
    WorldEntity* CreateWorldInstPassiveEffectInstForGlobal(GameEnums::PassiveEffectParentType parentType,
                                                           const std::string& parentID,
                                                           const GameData::JsonObject::PassiveEffect* row) override;
    WorldEntity* CreateWorldInstTokenUnit(const std::string& unitID, int32_t level, const std::string& partyID,
                                          GameEnums::TeamType teamType) override;
    void DestroyWorldInstUnit(WorldEntity& wiUnitE) override;
    void DestroyWorldInstAllGearsInUnit(WorldEntity& wiUnitE) override;
    void DestroyWorldInstGear(WorldEntity& wiGearE) override;
    void DestroyWorldInstRelic(WorldEntity& wiRelicE) override;
    void ApplyChanges(const std::vector<ZR::Res::WIChange>& wiChanges) override;

    // One instance of the effect for the owner (-1: the account), without party information;
    // a row gives it its data component, except a reward row.
    WorldEntity* CreateWorldInstPassiveEffectInst(int32_t ownerEid, GameEnums::PassiveEffectParentType parentType,
                                                  const std::string& parentID,
                                                  const GameData::JsonObject::PassiveEffect* row);
    // A relic offered for sale (no guid); none without a relic row.
    WorldEntity* CreateWorldInstRelicOffered(const ZR::Res::Relic& relic, int32_t offerIndex, bool bought);

private:
    WorldEntity* PartyOfSide(const std::string& partyID, bool enemy);
    void JoinParty(WorldEntity* unitE, const std::string& partyID, bool enemy);
    void ImmediateDestroyAllPartyWithType(const std::string& partyIDPrefix, bool enemy);

    // The appliers of the change-list areas, one entry each.
    void ApplyBadgeChange(const ZR::Res::WIChange& wic);
    void ApplyCOInstChange(const ZR::Res::WIChange& wic);
    void ApplyColdGearChange(const ZR::Res::WIChange& wic);
    void ApplyColdRelicChange(const ZR::Res::WIChange& wic);
    void ApplyContOpenChange(const ZR::Res::WIChange& wic);
    void ApplyCurrencyChange(const ZR::Res::WIChange& wic);
    void ApplyValCrnDelta(CrnType crnT, const ZR::Res::WIChange::DeltaCrn& deltaCrn);
    void ApplyGearChange(const ZR::Res::WIChange& wic);
    void ApplyHeroStateChange(const ZR::Res::WIChange& wic);
    void ApplyHeroHighChange(const ZR::Res::WIChange& wic);
    void ApplyItemChange(const ZR::Res::WIChange& wic);
    void ApplyMessageChange(const ZR::Res::WIChange& wic);
    void ApplyMsgStChange(const ZR::Res::WIChange& wic);
    void ApplyWSPlayChange(const ZR::Res::WIChange& wic);
    void ApplyHeroRecordChange(const ZR::Res::WIChange& wic);
    void ApplyRelicChange(const ZR::Res::WIChange& wic);
    void ApplyHeroShopChange(const ZR::Res::WIChange& wic);
    void ApplyShopSubscrChange(const ZR::Res::WIChange& wic);
    void ApplyHeroStatChange(const ZR::Res::WIChange& wic);
    void ApplyUnitChange(const ZR::Res::WIChange& wic);
    void ApplyVaultChange(const ZR::Res::WIChange& wic);
    void ApplyVipChange(const ZR::Res::WIChange& wic);

    WorldFacade& facade_;
    WorldContext& worldCtx_;
    WorldInstPorts ports_;
};

}  // namespace World
