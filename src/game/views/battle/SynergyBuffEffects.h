#pragma once
// The synergy buff effects a unit shows in turn on its body: from the world's passive-effect
// instances of the unit's world unit, those of synergy parents that belong to the battle's party
// type and whose content applies to it, each mapped to its synergy effect row's buff effect id.
#include <cstdint>
#include <string>
#include <vector>

class WorldContext;

namespace GameEnums {
enum class PartyType : std::int32_t;
}
namespace GameData::JsonObject {
class IGameData;
}

namespace Views::Battle {

// Distinct non-empty buff effect ids, in the order the instances were indexed.
std::vector<std::string> CollectSynergyBuffEffectIDs(WorldContext& world, const GameData::JsonObject::IGameData& gameData,
                                                     std::int32_t worldUnitEid, GameEnums::PartyType partyType);

}  // namespace Views::Battle
