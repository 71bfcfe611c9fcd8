#pragma once
// The closed table of unit view classes. A unit's view class is chosen by name from game data:
// "Views.Battle.Units.BattleUnitView" followed by the unit's view id, else followed by its
// family, else the base "Views.Battle.BattleUnitView". Only the classes compiled into this table
// can be made; nothing is ever loaded by name.
#include <memory>
#include <string>
#include <string_view>

namespace GameData::JsonObject {
class Unit;
}

namespace Views::Battle {
class BattleUnitView;
}

namespace Views::Battle::Units {

class UnitViewRegistry {
public:
    static constexpr std::string_view kBaseClassName = "Views.Battle.BattleUnitView";
    static constexpr std::string_view kUnitClassPrefix = "Views.Battle.Units.BattleUnitView";

    // The class name for a unit row: the view id's class, else the family's, else the base.
    static std::string ClassNameFor(const GameData::JsonObject::Unit& gdUnit);
    static std::string ClassNameFor(const std::string& viewID, const std::string& family);
    static bool Has(std::string_view className);
    // A new view of the class, none for a name outside the table.
    static std::unique_ptr<BattleUnitView> Create(std::string_view className);
};

}  // namespace Views::Battle::Units

namespace Views::Battle {
using Units::UnitViewRegistry;
}
