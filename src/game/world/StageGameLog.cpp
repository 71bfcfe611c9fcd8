/*
 * Turns a party in the world model into plain log data. StagePartyOf finds the party, takes its
 * power and passes each field and standby unit through PartyDataOf, then adds the synergy counts.
 * The result holds copies, so later changes to the units do not alter a record already built.
 */
#include "game/world/StageGameLog.h"

#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"

namespace World::GameLogRecord {

namespace ckd = ZR::GameLog::LogData::commonKeyData;

// Absent unit data is filled in rather than refused: empty strings for guid, id, region and grade,
// and 1 for the level, so a record can still be written.
ckd::party_data PartyDataOf(WorldFacade& world, WorldEntity& unitE, bool infield) {
    const GameData::JsonObject::Unit* unit = unitE.hasWorldGDUnit() ? unitE.worldGDUnit().GDUnit : nullptr;
    ckd::party_data d;
    d.char_uid = unitE.hasWorldUnitGuid() ? unitE.worldUnitGuid().Value : std::string();
    d.char_idx = unit ? unit->id : std::string();
    d.char_lv = unitE.hasWorldUnitBodyLevel() ? unitE.worldUnitBodyLevel().Value : 1;
    // The region is read only once the unit's stat record is known to exist, as elsewhere in the
    // world code.
    d.region = unit && unit->GetUnitStat() ? unit->region_s() : std::string();
    d.grade = unit ? ZR::EnumToString(unit->GradeName()) : std::string();
    for (GameEnums::GearPart part : {GameEnums::GearPart::GA, GameEnums::GearPart::GB, GameEnums::GearPart::GC}) {
        const std::optional<std::string> guid = WorldFacade::GetUnitGearGuidForPart(unitE, part);
        // An empty slot adds no entry, so equip_data can be shorter than three and a position in
        // it does not tell the slot.
        if (!guid || guid->empty()) continue;
        WorldEntity* gearE = ContextsExtensions::GetEntityWithWorldGearGuid(world.Context(), *guid);
        // A guid with no gear entity behind it still gets an entry with that guid and empty id,
        // grade and region.
        const GameData::JsonObject::Gear* gear =
            gearE && gearE->hasWorldGDGear() ? gearE->worldGDGear().GDGear : nullptr;
        ckd::EquipData e;
        e.equip_uid = *guid;
        e.equip_idx = gear ? gear->id : std::string();
        e.equip_grade = gear ? ZR::EnumToString(gear->GradeName()) : std::string();
        e.equip_region = gear ? gear->region : std::string();
        d.equip_data.push_back(std::move(e));
    }
    d.await = infield ? 0 : 1;
    return d;
}

ZR::GameLog::LogData::StageParty StagePartyOf(WorldFacade& world, GameEnums::PartyType partyType) {
    ZR::GameLog::LogData::StageParty party;
    WorldEntity* partyE = world.GetUserParty(partyType);
    if (partyE == nullptr) return party;
    party.power = world.GetPartyPower(*partyE);
    for (WorldEntity* unitE : world.GetInfieidUnitEntitiesInParty(partyType))
        party.infield.push_back(PartyDataOf(world, *unitE, true));
    for (WorldEntity* unitE : world.GetOutfieidUnitEntitiesInParty(partyType))
        party.standby.push_back(PartyDataOf(world, *unitE, false));
    // A party without the member component yields an empty list and so hands no members to the
    // synergy count.
    const std::vector<int32_t> eids =
        partyE->hasWorldPartyUnitEids() ? partyE->worldPartyUnitEids().Value : std::vector<int32_t>{};
    for (const auto& [synergyID, count] : GetSynergyCountsFromUnitEids(world, eids))
        party.effects.push_back({synergyID, count});
    return party;
}

}  // namespace World::GameLogRecord
