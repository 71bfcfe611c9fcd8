/*
 * Gathers the ids of the buff effects that a world unit's synergies give it for one party. It
 * walks the passive-effect instances indexed under the unit, drops the ones that fail a check, and
 * looks up the synergy row of each one left. Nothing is stored between calls, so the list shows
 * the world as it is at the time of the call.
 */
#include "game/views/battle/SynergyBuffEffects.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"

namespace Views::Battle {

std::vector<std::string> CollectSynergyBuffEffectIDs(WorldContext& world, const GameData::JsonObject::IGameData& gameData,
                                                     std::int32_t worldUnitEid, GameEnums::PartyType partyType) {
    // Instances hold their party as text, so the enum is turned into its name once for all
    // comparisons.
    const std::string partyName = ZR::EnumToString(partyType);
    std::vector<std::string> ids;
    for (auto* inst : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world, worldUnitEid)) {
        if (inst->isWorldDestroyed() || inst->worldPassiveEffectInst().ParentType != GameEnums::PassiveEffectParentType::SYNERGY) continue;
        if (!inst->hasWorldPassiveEffectPartyInfo() || inst->worldPassiveEffectPartyInfo().PartyID != partyName) continue;
        if (!inst->hasWorldPassiveEffectData() || inst->worldPassiveEffectData().Data == nullptr) continue;
        if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(inst->worldPassiveEffectData().Data->ContentType(), partyName)) continue;
        // ParentID can be used as a synergy key only because other parent types were skipped
        // above.
        const auto* synergy = gameData.Get<GameData::JsonObject::SynergyEffect>(inst->worldPassiveEffectInst().ParentID);
        if (synergy == nullptr || synergy->buffPrefab.empty()) continue;
        // The first occurrence sets the place: prefabs A, B, A give A, B.
        if (std::find(ids.begin(), ids.end(), synergy->buffPrefab) == ids.end()) ids.push_back(synergy->buffPrefab);
    }
    return ids;
}

}  // namespace Views::Battle
