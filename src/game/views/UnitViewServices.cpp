/*
 * Answers a view's questions from the unit's components and the game data at the moment of the
 * call; nothing is cached here. Constants and synergy ids go through the virtual GameData() and
 * World(), so a client that supplies those two gets both answers without overriding the queries
 * themselves. Where they return null, the answers are 0 and an empty list.
 */
#include "game/views/UnitViewServices.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/GameConsts.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/Records.h"
#include "game/views/battle/SynergyBuffEffects.h"

namespace Views::Battle {

bool UnitViewServices::IsShowBattleEffect() const { return GameConsts::OptimizationValue::IsShowBattleEffect(); }

// The table is looked for before the row, so game data without constants yields 0 and never
// reaches Get. A result of 0 can therefore mean an absent key or a stored 0.
float UnitViewServices::GetConstant(const std::string& key) const {
    const auto* gameData = GameData();
    if (gameData == nullptr || gameData->FindTable(typeid(GameData::JsonObject::Constant)) == nullptr) return 0;
    const auto* row = gameData->Get<GameData::JsonObject::Constant>(key);
    return row != nullptr ? row->FloatValue() : 0.0f;
}

// In this group the presence of the component is the whole test; its contents are not read, and
// several may hold for one unit.
bool UnitViewServices::IsBtlUnitCCStun(BattleEntity& unit) const { return unit.hasBattleUnitStatusStun(); }
bool UnitViewServices::IsBtlUnitCCHILLStun(BattleEntity& unit) const { return unit.hasBattleUnitStatusHILLStun(); }
bool UnitViewServices::IsBtlUnitCCGrabbed(BattleEntity& unit) const { return unit.hasBattleUnitStatusGrabbed(); }
bool UnitViewServices::IsBtlUnitCCBanish(BattleEntity& unit) const { return unit.hasBattleUnitStatusBanish(); }
bool UnitViewServices::IsBtlUnitCCAirborne(BattleEntity& unit) const { return unit.hasBattleUnitStatusAirborne(); }
bool UnitViewServices::IsBtlUnitCCSleep(BattleEntity& unit) const { return unit.hasBattleUnitStatusSleep(); }
bool UnitViewServices::IsBtlUnitCCFear(BattleEntity& unit) const { return unit.hasBattleUnitStatusFear(); }

// The presence test comes first because battleCurHP() may be read only once the component is
// there.
bool UnitViewServices::IsBtlUnitInCombat(BattleEntity& unit) const {
    return unit.hasBattleCurHP() && unit.battleCurHP().Value >= 1 && unit.isBattleUnitStateCombat();
}

// Looks through the instances owned by the unit's entity id, then those of its team, and stops at
// the first match.
bool UnitViewServices::HasActiveTypePassiveEffect(BattleEntity& unit) const {
    auto& battle = static_cast<BattleContext&>(unit.context());
    for (auto* inst : ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerEid(battle, unit.id().Value))
        if (inst->hasBattleUnitPassiveEffectActiveType()) return true;
    // A unit without a team has only its own instances to offer, and battleTeam() must not be read
    // for it.
    if (!unit.hasBattleTeam()) return false;
    for (auto* inst : ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerPartyTeam(battle, unit.battleTeam().Value))
        if (inst->hasBattleUnitPassiveEffectActiveType()) return true;
    return false;
}

std::vector<std::string> UnitViewServices::SynergyBuffEffectIDs(std::int32_t worldUnitEid, GameEnums::PartyType partyType) const {
    auto* world = World();
    const auto* gameData = GameData();
    if (world == nullptr || gameData == nullptr) return {};
    return CollectSynergyBuffEffectIDs(*world, *gameData, worldUnitEid, partyType);
}

}  // namespace Views::Battle
