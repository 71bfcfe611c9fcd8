#pragma once
// Small helpers around the World model that screens use: the icon path of a valuable, the
// comparers of unit entities that sort unit lists, and the sort-key records that the hall tabs
// and the relic-set popup fill per list entry.
#include <cstdint>
#include <string>

#include "contexts/WorldEntity.h"
#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"

namespace GameData::JsonObject {
class IGameData;
}

namespace World {

// The icon path of a valuable by its category: the currency's icon, the item's thumbnail, the
// unit's icon thumbnail, the gear's icon, the relic's icon, or "Other/HeroXP" for hero
// experience. Another category fails with NotImplementedException ("valuable category X"); a
// valuable whose row is missing fails with ZRException.
std::string GetIconImagePath(const GameData::JsonObject::IGameData& gameData, const ZR::Types::Valu::ValuObj& valu);

// Comparisons of two unit entities: -1 when x sorts first, 1 when y does, 0 for a tie. Callers
// chain them (the next one on 0) and negate one to reverse it.
namespace EngineEntityComparison {
// Default power, lowest first.
int32_t ComparePower(const WorldEntity& x, const WorldEntity& y);
// Follow level, lowest first.
int32_t CompareLevel(const WorldEntity& x, const WorldEntity& y);
// Rarity, lowest first.
int32_t CompareGrade(const WorldEntity& x, const WorldEntity& y);
// Skin name (localised), in reverse order of the texts.
int32_t CompareSkinName(const WorldEntity& x, const WorldEntity& y);
// Family name (localised), in reverse order of the texts.
int32_t CompareFamilyName(const WorldEntity& x, const WorldEntity& y);
// Region, lowest value first.
int32_t CompareRegion(const WorldEntity& x, const WorldEntity& y);
}  // namespace EngineEntityComparison

// The sort keys of one unit of a hall tab (ascension, decomposition, reset, soul extraction).
struct UnitCriterionData {
    int32_t EntityID = -1;
    bool IsDecomposable = false;
    bool IsResetable = false;
    bool IsExtractable = false;
    bool IsAscendable = false;
    bool IsReadyToAscend = false;
    int32_t Rarity = 0;
    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    int32_t Level = 0;
    GameEnums::Faction Faction = GameEnums::Faction::CLASSIC;
    int32_t FamilyOrderNumber = 0;
};

// The sort keys of one stored-relic stack of the relic-set popup.
struct ColdRelicCriterionData {
    std::string ColdRelicID;
    GameEnums::GradeName GradeName = GameEnums::GradeName::Common;
    int32_t WisemanIndex = 0;
};

}  // namespace World
