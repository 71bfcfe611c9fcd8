/*
 * Maps view class names to factories through a compile-time table filled from the list macros of
 * the unit view headers. ClassNameFor picks a name the table holds and Create builds a view from a
 * name; both rely on the same Lookup, so a name that ClassNameFor returns can be created.
 */
#include "game/views/battle/units/UnitViewRegistry.h"

#include <array>
#include <utility>

#include "game/base/gamedata/UnitRecords.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "game/views/battle/units/D9DoviJumpUnitViews.h"
#include "game/views/battle/units/MonsterUnitViews.h"
#include "game/views/battle/units/OrgelSalvadorUnitViews.h"
#include "game/views/battle/units/SkillTargetUnitViews.h"
#include "game/views/battle/units/ZirazNkahoUnitViews.h"

namespace Views::Battle::Units {

namespace {

using Factory = std::unique_ptr<BattleUnitView> (*)();

// Gives each view class a plain function of one shared signature, so the table can hold them all
// as Factory pointers.
template <class T>
std::unique_ptr<BattleUnitView> Make() {
    return std::make_unique<T>();
}

struct Entry {
    std::string_view name;
    Factory make;
};

// Every view class, by its full name. A per-unit class adds one line here.
constexpr std::array kClasses = {
    Entry{UnitViewRegistry::kBaseClassName, &Make<BattleUnitView>},
#define ZR_UNIT_VIEW_ENTRY(suffix) Entry{"Views.Battle.Units.BattleUnitView" #suffix, &Make<BattleUnitView##suffix>},
    ZR_MONSTER_UNIT_VIEWS(ZR_UNIT_VIEW_ENTRY) ZR_SKILL_TARGET_UNIT_VIEWS(ZR_UNIT_VIEW_ENTRY)
    ZR_CHAIN_GAIT_SPEAKER_UNIT_VIEWS(ZR_UNIT_VIEW_ENTRY)
    ZR_D9_DOVI_JUMP_UNIT_VIEWS(ZR_UNIT_VIEW_ENTRY)
    ZR_ZIRAZ_NKAHO_UNIT_VIEWS(ZR_UNIT_VIEW_ENTRY)
    ZR_ORGEL_SALVADOR_UNIT_VIEWS(ZR_UNIT_VIEW_ENTRY)
#undef ZR_UNIT_VIEW_ENTRY
};

// Scans in table order, so the first of two equal names would win. The returned pointer refers to
// the static table and stays valid.
const Entry* Lookup(std::string_view className) {
    for (const auto& entry : kClasses)
        if (entry.name == className) return &entry;
    return nullptr;
}

}  // namespace

std::string UnitViewRegistry::ClassNameFor(const std::string& viewID, const std::string& family) {
    for (const std::string* suffix : {&viewID, &family}) {
        // An empty id is skipped, since it would leave just the bare prefix. With an unlisted view
        // id and the family ORGEL, the second pass finds Views.Battle.Units.BattleUnitViewORGEL.
        if (suffix->empty()) continue;
        std::string name = std::string(kUnitClassPrefix) + *suffix;
        if (Has(name)) return name;
    }
    return std::string(kBaseClassName);
}

std::string UnitViewRegistry::ClassNameFor(const GameData::JsonObject::Unit& gdUnit) { return ClassNameFor(gdUnit.viewID, gdUnit.family); }

bool UnitViewRegistry::Has(std::string_view className) { return Lookup(className) != nullptr; }

std::unique_ptr<BattleUnitView> UnitViewRegistry::Create(std::string_view className) {
    const auto* entry = Lookup(className);
    if (entry == nullptr) return nullptr;
    auto view = entry->make();
    // The view is given its table name before it is handed out, so it can report which class it
    // was made as.
    view->SetClassName(std::string(entry->name));
    return view;
}

}  // namespace Views::Battle::Units
