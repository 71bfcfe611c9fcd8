// The console's listings of the account: inventory items of one category, units, gears. Each
// writes its lines to the console's log and sends nothing.
#include <string>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/console/DebugConsole.h"
#include "game/world/WorldFacade.h"

namespace Debug::Console {

namespace {

// Builds one line from guid, record id and the three parts, such as "u1 knight GA=g7 GB=- GC=-".
// ShowUnit and ListUnits share it, so both print a unit alike. The entity must have a guid, which
// is read without a test.
std::string UnitLine(WorldEntity& unit) {
    std::string line = unit.worldUnitGuid().Value;
    const auto* gd = unit.hasWorldGDUnit() ? unit.worldGDUnit().GDUnit : nullptr;
    line += " " + (gd != nullptr ? gd->id : std::string("(no game-data unit)"));
    for (const char* part : {"GA", "GB", "GC"}) {
        const auto gear = ::World::WorldFacade::GetUnitGearGuidForPart(unit, part);
        // No guid and an empty guid both print as "-".
        line += std::string(" ") + part + "=" + (gear && !gear->empty() ? *gear : "-");
    }
    return line;
}

}  // namespace

void DebugConsole::ListInventory(std::string category) {
    auto* f = World("inven");
    if (f == nullptr) return;
    const auto* gd = f->GameData();
    int shown = 0;
    for (WorldEntity* e : f->Context().GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        const std::string& id = e->worldInvenItemID().Value;
        const auto* item = gd != nullptr ? gd->Get<GameData::JsonObject::Item>(std::string_view(id)) : nullptr;
        // An id without a record has no category to compare and is passed over; without game data
        // the listing therefore ends with 0 items. The category must match exactly, including
        // case.
        if (item == nullptr || item->category != category) continue;
        // An item without a count is still listed, as x0, and still adds to the total.
        Answer("- " + id + " x" + std::to_string(e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0));
        ++shown;
    }
    Answer("inven " + category + ": " + std::to_string(shown) + " item(s)");
}

void DebugConsole::ShowUnit(std::string unitGuid) {
    auto* f = World("unit");
    if (f == nullptr) return;
    WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(f->Context(), unitGuid);
    Answer(unit != nullptr ? UnitLine(*unit) : "unit: no unit " + unitGuid);
}

void DebugConsole::ListUnits() {
    auto* f = World("units");
    if (f == nullptr) return;
    // The result is kept in a variable because its size is needed again for the closing line.
    const auto units = f->Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities();
    for (WorldEntity* unit : units) Answer("- " + UnitLine(*unit));
    Answer("units: " + std::to_string(units.size()));
}

// Only the client's model loses the unit (and the gear it wears): the server still has it.
void DebugConsole::RemoveUnitEntity(std::int32_t eid) {
    auto* f = World("wi-rm-unit");
    if (f == nullptr) return;
    WorldEntity* found = nullptr;
    // The walk just remembers the match, and the destruction waits until it is over, so the group
    // does not change while it is being iterated. The number is compared with the entity's id, not
    // with the unit's guid.
    for (WorldEntity* unit : f->Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities())
        if (unit->hasId() && unit->id().Value == eid) found = unit;
    if (found == nullptr) {
        Answer("wi-rm-unit: no unit entity " + std::to_string(eid));
        return;
    }
    // A copy, because the entity that holds the guid is destroyed before the answer uses it.
    const std::string guid = found->worldUnitGuid().Value;
    // The gears go first: this call is given the unit's entity, which must still exist at that
    // point.
    f->WI().DestroyWorldInstAllGearsInUnit(*found);
    f->WI().DestroyWorldInstUnit(*found);
    Answer("wi-rm-unit: unit " + guid + " removed from the client only");
}

// Lists two separate groups: gear instances, each with its owner if it has one, then the armory's
// stored stacks with their counts.
void DebugConsole::ListGears() {
    auto* f = World("gears");
    if (f == nullptr) return;
    const auto worn = f->Context().GetGroup(WorldMatcher::WorldGearGuid()).GetEntities();
    for (WorldEntity* gear : worn) {
        const auto* gd = gear->hasWorldGDGear() ? gear->worldGDGear().GDGear : nullptr;
        // An empty string stands for "no owner", whether the component is absent or holds an empty
        // guid.
        const std::string owner = gear->hasWorldGearUnitGuid() ? gear->worldGearUnitGuid().Value : std::string();
        Answer("- " + gear->worldGearGuid().Value + " " + (gd != nullptr ? gd->id : std::string("?")) + " " +
               (owner.empty() ? std::string("(no owner)") : "on " + owner));
    }
    const auto stored = f->Context().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities();
    for (WorldEntity* stack : stored)
        Answer("- stored " + stack->worldArmoryColdGearID().Value + " x" +
               std::to_string(stack->hasWorldArmoryColdGearCount() ? stack->worldArmoryColdGearCount().Value : 0));
    // The totals count entities, not pieces: two stacks of x3 and x2 are reported as 2 stored
    // stacks.
    Answer("gears: " + std::to_string(worn.size()) + " instance(s), " + std::to_string(stored.size()) +
           " stored stack(s)");
}

void DebugConsole::ShowGear(std::string gearGuid) {
    auto* f = World("gear");
    if (f == nullptr) return;
    WorldEntity* gear = ContextsExtensions::GetEntityWithWorldGearGuid(f->Context(), gearGuid);
    // Folds three cases into one null: no such entity, no record component, and a component
    // without a record. They share the answer below, and past that test the record can be read
    // freely.
    const auto* gd = gear != nullptr && gear->hasWorldGDGear() ? gear->worldGDGear().GDGear : nullptr;
    if (gd == nullptr) {
        Answer("gear: no gear " + gearGuid);
        return;
    }
    std::string line = "gear " + gearGuid + " " + gd->id + " effects:";
    for (const std::string& effect : gd->effectIDs) line += " " + effect;
    Answer(line);
}

}  // namespace Debug::Console
