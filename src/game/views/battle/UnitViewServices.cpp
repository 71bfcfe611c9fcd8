/*
 * Answers the unit view's questions about a battle unit from the components on its entity, and
 * fetches its synergy effects from the world and the game data.
 */
#include "game/views/battle/UnitViewServices.h"

#include "contexts/BattleEntity.h"
#include "game/views/battle/SynergyBuffEffects.h"

namespace Views::Battle {

// For these six checks the presence of the status component is the whole answer; its contents are
// not read.
bool UnitViewServices::IsBtlUnitCCStun(BattleEntity& unit) const { return unit.hasBattleUnitStatusStun(); }
bool UnitViewServices::IsBtlUnitCCHILLStun(BattleEntity& unit) const { return unit.hasBattleUnitStatusHILLStun(); }
bool UnitViewServices::IsBtlUnitCCGrabbed(BattleEntity& unit) const { return unit.hasBattleUnitStatusGrabbed(); }
bool UnitViewServices::IsBtlUnitCCBanish(BattleEntity& unit) const { return unit.hasBattleUnitStatusBanish(); }
bool UnitViewServices::IsBtlUnitCCAirborne(BattleEntity& unit) const { return unit.hasBattleUnitStatusAirborne(); }
bool UnitViewServices::IsBtlUnitCCSleep(BattleEntity& unit) const { return unit.hasBattleUnitStatusSleep(); }

bool UnitViewServices::IsBtlUnitInCombat(BattleEntity& unit) const {
    // A unit without an HP component, or with less than 1 HP, is out of combat whatever its state.
    return unit.hasBattleCurHP() && unit.battleCurHP().Value >= 1 && unit.isBattleUnitStateCombat();
}

std::vector<std::string> UnitViewServices::SynergyBuffEffectIDs(std::int32_t worldUnitEid, GameEnums::PartyType partyType) const {
    auto* world = World();
    const auto* gameData = GameData();
    // Without a world or game data the result looks the same as for a unit with no synergies.
    if (world == nullptr || gameData == nullptr) return {};
    return CollectSynergyBuffEffectIDs(*world, *gameData, worldUnitEid, partyType);
}

}  // namespace Views::Battle
