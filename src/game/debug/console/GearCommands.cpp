// The console's gear commands: their preconditions, then the World facade's gear call. The
// facade changes the unit's gear once the server has said OK, so a refused call leaves the
// account as the server holds it.
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/types/Ids.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/LogConsole.h"
#include "game/world/WorldFacade.h"

namespace Debug::Console {

namespace {

using GameEnums::GearPart;
// PutOnGearAuto walks the parts in this order, so the ids it sends run GA, GB, GC whatever the
// order of the stacks.
constexpr GearPart kParts[] = {GearPart::GA, GearPart::GB, GearPart::GC};

// The match is exact and case-sensitive: "GA" gives a part, "ga" gives none. Callers turn none
// into an answer that names the accepted spellings.
std::optional<GearPart> PartOf(const std::string& name) {
    if (name == "GA") return GearPart::GA;
    if (name == "GB") return GearPart::GB;
    if (name == "GC") return GearPart::GC;
    return std::nullopt;
}

// The reverse of PartOf. The return after the switch covers a value outside the three parts, which
// an enum can hold.
const char* PartName(GearPart part) {
    switch (part) {
        case GearPart::GA: return "GA";
        case GearPart::GB: return "GB";
        case GearPart::GC: return "GC";
    }
    return "";
}

// The unit's specialty as the gear records write it; none for a unit without a game-data record.
std::optional<std::string> Specialty(WorldEntity& unitE) {
    // The component is tested before it is read and its record pointer before the next line
    // dereferences it, so callers have a single "none" to handle.
    if (!unitE.hasWorldGDUnit() || unitE.worldGDUnit().GDUnit == nullptr) return std::nullopt;
    return ZR::EnumToString(unitE.worldGDUnit().GDUnit->Specialty());
}

// A part without a guid and a part with an empty guid both come back as an empty string, so
// callers need test nothing but emptiness.
std::string Worn(WorldEntity& unitE, GearPart part) {
    return World::WorldFacade::GetUnitGearGuidForPart(unitE, part).value_or(std::string());
}

// The gear record a cold-gear id names; none when the id does not parse or names no gear.
const GameData::JsonObject::Gear* GearOf(const GameData::JsonObject::IGameData* gd, const std::string& cgID) {
    // Callers hand over the facade's game data unchecked; without it no id can be resolved.
    if (gd == nullptr) return nullptr;
    try {
        const auto id = ZR::Types::ColdGearID::ParseColdGearID(cgID);
        return gd->Get<GameData::JsonObject::Gear>(id.gearID);
    } catch (const std::exception&) {
        // Turning the exception into null lets PutOnGear give its own answer, and lets
        // PutOnGearAuto pass over one unreadable stack and go on with the rest.
        return nullptr;
    }
}

}  // namespace

// All lookups run first and one test then judges them together, so a wrong id, a wrong unit, an
// empty stack and a specialty that differs share one answer.
void DebugConsole::PutOnGear(std::string unitGuid, std::string cgID) {
    auto* f = World("gr-puton");
    if (f == nullptr) return;
    const auto* gear = GearOf(f->GameData(), cgID);
    WorldEntity* unitE = ContextsExtensions::GetEntityWithWorldUnitGuid(f->Context(), unitGuid);
    WorldEntity* stack = ContextsExtensions::GetEntityWithWorldArmoryColdGearID(f->Context(), cgID);
    // A missing unit becomes "no specialty", the same result as a unit without a record.
    const auto specialty = unitE != nullptr ? Specialty(*unitE) : std::nullopt;
    // The order matters: the pointers and the optional are tested before the parts of the
    // condition that dereference them. A stack with count 0 is refused even though its entity
    // exists.
    if (gear == nullptr || unitE == nullptr || stack == nullptr || !stack->hasWorldArmoryColdGearCount() ||
        stack->worldArmoryColdGearCount().Value <= 0 || !specialty || *specialty != gear->specialty) {
        Answer("gr-puton: no stored " + cgID + " fits unit " + unitGuid);
        return;
    }
    // The callback holds its own copies of the strings and of the answer function, so it does not
    // depend on this method's parameters still being alive when the reply comes.
    f->CallPutOnGear(unitGuid, cgID, [say = Say(), unitGuid, cgID](bool ok) {
        say(std::string("gr-puton ") + unitGuid + " " + cgID + (ok ? ": worn" : ": refused"));
    });
}

void DebugConsole::PutOnGearAuto(std::string unitGuid) {
    auto* f = World("gr-putonauto");
    if (f == nullptr) return;
    WorldEntity* unitE = ContextsExtensions::GetEntityWithWorldUnitGuid(f->Context(), unitGuid);
    const auto specialty = unitE != nullptr ? Specialty(*unitE) : std::nullopt;
    // Covers both a guid that finds no unit and a unit whose specialty cannot be read. Past this
    // point the optional holds a value and the loop may dereference it.
    if (!specialty) {
        Answer("gr-putonauto: no unit " + unitGuid);
        return;
    }
    // The first stored stack of each part, in the armory's order, that holds a gear of the
    // unit's specialty.
    std::vector<WorldEntity*> stacks;
    // The group is read once into a list of its own, which the passes over the parts below then
    // share.
    for (WorldEntity* e : f->Context().GetGroup(WorldMatcher::WorldArmoryColdGearID()).GetEntities())
        stacks.push_back(e);
    std::vector<std::string> coldGearIDs;
    for (GearPart part : kParts) {
        for (WorldEntity* stack : stacks) {
            if (!stack->hasWorldArmoryColdGearCount() || stack->worldArmoryColdGearCount().Value == 0) continue;
            const std::string& cgID = stack->worldArmoryColdGearID().Value;
            const auto* gear = GearOf(f->GameData(), cgID);
            // The null test has to come first, since the other two read the record. Both specialty
            // and part must match for a stack to be taken.
            if (gear == nullptr || gear->specialty != *specialty || gear->Part() != part) continue;
            coldGearIDs.push_back(cgID);
            // Ends the search for this part, so at most one id per part is sent. With fitting
            // stacks in the order GB, GA, GB, the result is the GA id followed by the first GB id.
            break;
        }
    }
    // A partial set is enough: one fitting part is sent without the other two, and the command
    // stops here just when no part found a stack.
    if (coldGearIDs.empty()) {
        Answer("gr-putonauto: no stored gear fits unit " + unitGuid);
        return;
    }
    // The number is taken when the call is made. The answer thus reports how many ids were sent,
    // not a number read from the reply.
    f->CallPutOnGearAuto(unitGuid, coldGearIDs, [say = Say(), unitGuid, n = coldGearIDs.size()](bool ok) {
        say("gr-putonauto " + unitGuid + (ok ? ": " + std::to_string(n) + " worn" : std::string(": refused")));
    });
}

void DebugConsole::TakeOffGear(std::string unitGuid, std::string part) {
    auto* f = World("gr-takeoff");
    if (f == nullptr) return;
    const auto gp = PartOf(part);
    // The part is checked before the unit is looked up, so a mistyped part is reported as such
    // even if the guid is wrong too.
    if (!gp) {
        Answer("gr-takeoff: the part is GA, GB or GC, not " + part);
        return;
    }
    WorldEntity* unitE = ContextsExtensions::GetEntityWithWorldUnitGuid(f->Context(), unitGuid);
    // The null test guards the dereference in Worn. An unknown unit gets the same answer as a unit
    // with nothing in that part.
    if (unitE == nullptr || Worn(*unitE, *gp).empty()) {
        Answer("gr-takeoff: unit " + unitGuid + " wears nothing in " + part);
        return;
    }
    f->CallTakeOffGear(unitGuid, *gp, [say = Say(), unitGuid, part](bool ok) {
        say("gr-takeoff " + unitGuid + " " + part + (ok ? ": taken off" : ": refused"));
    });
}

// Sent also for a unit that wears nothing.
void DebugConsole::TakeOffGearAll(std::string unitGuid) {
    auto* f = World("gr-takeoffall");
    if (f == nullptr) return;
    // The unit's existence is the one precondition here; its entity is not used further, as the
    // call goes by guid.
    if (ContextsExtensions::GetEntityWithWorldUnitGuid(f->Context(), unitGuid) == nullptr) {
        Answer("gr-takeoffall: no unit " + unitGuid);
        return;
    }
    f->CallTakeOffGearAll(unitGuid, [say = Say(), unitGuid](bool ok) {
        say("gr-takeoffall " + unitGuid + (ok ? ": taken off" : ": refused"));
    });
}

void DebugConsole::SwitchGear(std::string unitGuid1, std::string unitGuid2, std::string strGearPart) {
    auto* f = World("gr-switch");
    if (f == nullptr) return;
    const auto gp = PartOf(strGearPart);
    if (!gp) {
        Answer("gr-switch: the part is GA, GB or GC, not " + strGearPart);
        return;
    }
    WorldEntity* unit1 = ContextsExtensions::GetEntityWithWorldUnitGuid(f->Context(), unitGuid1);
    WorldEntity* unit2 = ContextsExtensions::GetEntityWithWorldUnitGuid(f->Context(), unitGuid2);
    // A missing unit and a unit without a record both give none, so the next test needs no
    // separate null checks.
    const auto s1 = unit1 != nullptr ? Specialty(*unit1) : std::nullopt;
    const auto s2 = unit2 != nullptr ? Specialty(*unit2) : std::nullopt;
    // Both values must be present before they are compared, so two units that both lack a record
    // are turned away instead of counting as equal.
    if (!s1 || !s2 || *s1 != *s2) {
        Answer("gr-switch: two units of one specialty are needed");
        return;
    }
    // Just the second unit has to wear something in the part; the first may have it empty. The
    // dereference relies on the test above, which has already ruled out a null unit2.
    if (Worn(*unit2, *gp).empty()) {
        Answer("gr-switch: unit " + unitGuid2 + " wears nothing in " + PartName(*gp));
        return;
    }
    f->CallSwitchGear(unitGuid1, unitGuid2, *gp, [say = Say(), unitGuid1, unitGuid2, strGearPart](bool ok) {
        say("gr-switch " + unitGuid1 + " " + unitGuid2 + " " + strGearPart + (ok ? ": switched" : ": refused"));
    });
}

}  // namespace Debug::Console
