/*
 * Finds the icon path of a valuable in the game data and compares unit entities for sorted lists.
 * The icon lookup goes from the category to the matching part of the valuable and then to its row,
 * and throws at the step that finds nothing. The comparers read components or the unit's row and
 * share one three-way helper.
 */
#include "game/world/WorldHelpers.h"

#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/contexts/world/WorldComponentOps.h"

namespace World {

namespace {

template <class Row, class Key>
const Row& RequireRow(const GameData::JsonObject::IGameData& gameData, const Key& key, const char* table) {
    const Row* row = gameData.Get<Row>(key);
    // The key goes into the message, so Key has to convert to std::string as well as fit the
    // table's lookup.
    if (row == nullptr) throw ZRException(std::string("no ") + table + " row " + std::string(key));
    return *row;
}

// The category text and the filled part are separate fields of a valuable and can disagree; this
// turns a disagreement into an error instead of reading an empty optional.
template <class Part>
const Part& RequirePart(const std::optional<Part>& part, const std::string& category) {
    if (!part) throw ZRException("valuable of category " + category + " without its value");
    return *part;
}

}  // namespace

std::string GetIconImagePath(const GameData::JsonObject::IGameData& gameData, const ZR::Types::Valu::ValuObj& valu) {
    using ZR::Types::Valu::Category;
    const std::optional<Category> category = ZR::TryParseEnum<Category>(valu.category);
    if (!category) throw NotImplementedException("valuable category " + valu.category);
    switch (*category) {
        case Category::CRN:
            return RequireRow<GameData::JsonObject::Currency>(gameData, RequirePart(valu.CRN, valu.category).type,
                                                              "Currency")
                .IconImagePath();
        case Category::ITM:
            return RequireRow<GameData::JsonObject::Item>(gameData, RequirePart(valu.ITM, valu.category).itemID, "Item")
                .ThumbnailPath();
        case Category::UNT:
            return RequireRow<GameData::JsonObject::Unit>(gameData, RequirePart(valu.UNT, valu.category).unitID, "Unit")
                .GetIconThumbnailImagePath();
        case Category::GER:
            return RequireRow<GameData::JsonObject::Gear>(gameData, RequirePart(valu.GER, valu.category).gearID, "Gear")
                .IconImagePath();
        case Category::RLC:
            return RequireRow<GameData::JsonObject::Relic>(gameData, RequirePart(valu.RLC, valu.category).typeID, "Relic")
                .RelicIconImagePath();
        // Neither a part nor a row is read for this category, so a valuable without its value
        // still gets the path.
        case Category::HXP:
            return "Other/HeroXP";
    }
    // Reached by a category that parses but has no case above; text that does not parse has failed
    // already.
    throw NotImplementedException("valuable category " + valu.category);
}

namespace EngineEntityComparison {

namespace {

template <class T>
int32_t Ascending(const T& x, const T& y) {
    if (x < y) return -1;
    if (y < x) return 1;
    return 0;
}

// The entity must have its game-data unit with a row behind it; nothing here checks for null.
const GameData::JsonObject::Unit& Row(const WorldEntity& unitE) { return *unitE.worldGDUnit().GDUnit; }

}  // namespace

int32_t ComparePower(const WorldEntity& x, const WorldEntity& y) {
    return Ascending(x.worldUnitDefaultPower().Value, y.worldUnitDefaultPower().Value);
}

int32_t CompareLevel(const WorldEntity& x, const WorldEntity& y) {
    return Ascending(x.worldUnitFollowLevel().Value, y.worldUnitFollowLevel().Value);
}

int32_t CompareGrade(const WorldEntity& x, const WorldEntity& y) { return Ascending(Row(x).rarity, Row(y).rarity); }

// The arguments are swapped: with name A in x and B in y the helper sees B first and returns 1, so
// y sorts first.
int32_t CompareSkinName(const WorldEntity& x, const WorldEntity& y) {
    return Ascending(Row(y).SkinName(), Row(x).SkinName());
}

int32_t CompareFamilyName(const WorldEntity& x, const WorldEntity& y) {
    return Ascending(Row(y).FamilyName(), Row(x).FamilyName());
}

int32_t CompareRegion(const WorldEntity& x, const WorldEntity& y) {
    return Ascending(static_cast<int32_t>(Row(x).Region()), static_cast<int32_t>(Row(y).Region()));
}

}  // namespace EngineEntityComparison

}  // namespace World
