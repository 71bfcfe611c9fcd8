#include "game/world/StageGameLog.h"

#include <nlohmann/json.hpp>

#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"

namespace World::GameLogRecord {

Json PartyDataOf(WorldFacade& world, WorldEntity& unitE, bool infield) {
    const GameData::JsonObject::Unit* unit = unitE.hasWorldGDUnit() ? unitE.worldGDUnit().GDUnit : nullptr;
    Json d = Json::object();
    d["char_uid"] = unitE.hasWorldUnitGuid() ? unitE.worldUnitGuid().Value : std::string();
    d["char_idx"] = unit ? unit->id : std::string();
    d["char_lv"] = unitE.hasWorldUnitBodyLevel() ? unitE.worldUnitBodyLevel().Value : 1;
    d["region"] = unit && unit->GetUnitStat() ? unit->region_s() : std::string();
    d["grade"] = unit ? ZR::EnumToString(unit->GradeName()) : std::string();
    Json gears = Json::array();
    for (GameEnums::GearPart part : {GameEnums::GearPart::GA, GameEnums::GearPart::GB, GameEnums::GearPart::GC}) {
        const std::optional<std::string> guid = WorldFacade::GetUnitGearGuidForPart(unitE, part);
        if (!guid || guid->empty()) continue;
        WorldEntity* gearE = ContextsExtensions::GetEntityWithWorldGearGuid(world.Context(), *guid);
        const GameData::JsonObject::Gear* gear =
            gearE && gearE->hasWorldGDGear() ? gearE->worldGDGear().GDGear : nullptr;
        Json e = Json::object();
        e["equip_uid"] = *guid;
        e["equip_idx"] = gear ? gear->id : std::string();
        e["equip_grade"] = gear ? ZR::EnumToString(gear->GradeName()) : std::string();
        e["equip_region"] = gear ? gear->region : std::string();
        gears.push_back(std::move(e));
    }
    d["equip_data"] = std::move(gears);
    d["await"] = infield ? 0 : 1;
    return d;
}

Json StagePartyBlock(WorldFacade& world, GameEnums::PartyType partyType) {
    Json block = Json::object();
    block["party_power"] = 0;
    block["party_data"] = Json::array();
    block["effect_data"] = Json::array();
    WorldEntity* party = world.GetUserParty(partyType);
    if (party == nullptr) return block;
    block["party_power"] = world.GetPartyPower(*party);
    for (WorldEntity* unitE : world.GetInfieidUnitEntitiesInParty(partyType))
        block["party_data"].push_back(PartyDataOf(world, *unitE, true));
    for (WorldEntity* unitE : world.GetOutfieidUnitEntitiesInParty(partyType))
        block["party_data"].push_back(PartyDataOf(world, *unitE, false));
    const std::vector<int32_t> eids =
        party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value : std::vector<int32_t>{};
    for (const auto& [synergyID, count] : GetSynergyCountsFromUnitEids(world, eids))
        block["effect_data"].push_back(Json{{"effect_id", synergyID}, {"stat", count}});
    return block;
}

}  // namespace World::GameLogRecord
