// The user's parties: lookups, slots to guids and back, the units in and out of the field, the
// parties that hold a unit, and filling a party the player never set from the default party.
#include <algorithm>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/world/WorldFacade.h"

namespace World {

using GameEnums::PartyType;

// Parties hold their units as entity ids in slot order, while the server is sent unit guids, so
// much of this code turns one into the other. An empty slot is -1 on one side and an empty guid on
// the other, which keeps positions equal both ways. Setting a party checks the whole guid list
// first, then updates the local slots and sends the request. A party still in its initial state
// can be filled this way from the default party.
WorldEntity* WorldFacade::GetUserParty(PartyType partyType) { return GetUserParty(ZR::EnumToString(partyType)); }

// Enemy parties can carry the same id, so they are skipped; null means that the user has no such
// party.
WorldEntity* WorldFacade::GetUserParty(const std::string& partyID) {
    for (WorldEntity* e : ContextsExtensions::GetEntitiesWithWorldPartyID(context_, partyID)) {
        if (!e->isWorldPartyEnemy()) return e;
    }
    return nullptr;
}

// A party that does not exist also counts as initial, so callers that need the entity must test
// for it separately.
bool WorldFacade::IsPartyInitState(PartyType partyType) {
    WorldEntity* party = GetUserParty(partyType);
    return party == nullptr || (party->hasWorldPartyInitState() && party->worldPartyInitState().Value);
}

// Searches the slots of each user party for the unit's entity id. A unit without an id gives an
// empty list, and a party whose id is not a PartyType name is left out.
std::vector<PartyType> WorldFacade::GetPartiesWhereUnitIn(WorldEntity& unitE) {
    std::vector<PartyType> types;
    if (!unitE.hasId()) return types;
    const int32_t unitEid = unitE.id().Value;
    for (WorldEntity* e : context_.GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
        if (e->isWorldPartyEnemy() || !e->hasWorldPartyUnitEids()) continue;
        const auto& slots = e->worldPartyUnitEids().Value;
        if (std::find(slots.begin(), slots.end(), unitEid) == slots.end()) continue;
        if (auto type = ZR::TryParseEnum<PartyType>(e->worldPartyID().Value)) types.push_back(*type);
    }
    return types;
}

// Gives one id per guid, in order, with -1 for an empty guid; an unknown guid throws.
std::vector<int32_t> WorldFacade::GetUnitEidsOfUnitGuid(const std::vector<std::string>& unitGuids) {
    std::vector<int32_t> eids;
    for (const std::string& guid : unitGuids) {
        if (guid.empty()) {
            eids.push_back(-1);
            continue;
        }
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, guid);
        if (unit == nullptr || !unit->hasId()) throw ZRException("no unit entity of guid " + guid);
        const int32_t eid = unit->id().Value;
        // A repeated unit ends the list early, which makes it shorter than the input: guids a, b,
        // a give two ids. CallPartySetUnits recognises a duplicate by that length. Empty slots
        // never reach this test, so several are allowed.
        if (std::find(eids.begin(), eids.end(), eid) != eids.end()) return eids;
        eids.push_back(eid);
    }
    return eids;
}

namespace {

// Reads slots from "from" up to but not including "to". Empty slots and ids without an entity are
// dropped, so a position in the result is not a slot number.
std::vector<WorldEntity*> UnitsInSlots(WorldContext& context, WorldEntity* party, std::size_t from, std::size_t to) {
    if (party == nullptr) throw ZRException("no user party for the unit list");
    std::vector<WorldEntity*> units;
    if (!party->hasWorldPartyUnitEids()) return units;
    const auto& slots = party->worldPartyUnitEids().Value;
    // Capping at the slot count lets a caller pass the largest size_t, as the outfield list does,
    // to mean "through the last slot".
    for (std::size_t i = from; i < std::min(to, slots.size()); ++i) {
        if (slots[i] < 0) continue;
        if (WorldEntity* unit = ContextsExtensions::GetEntityWithId(context, slots[i])) units.push_back(unit);
    }
    return units;
}

}  // namespace

// The power comes from a port; without one it is 0.
int64_t WorldFacade::GetPartyPower(WorldEntity& partyE) { return ports_.partyPower ? ports_.partyPower(partyE) : 0; }

std::vector<WorldEntity*> WorldFacade::GetInfieidUnitEntitiesInParty(PartyType partyType) {
    return UnitsInSlots(context_, WI().GetUserParty(ZR::EnumToString(partyType)), 0, MAX_INFIELD_UNIT_CNT);
}

std::vector<WorldEntity*> WorldFacade::GetOutfieidUnitEntitiesInParty(PartyType partyType) {
    return UnitsInSlots(context_, WI().GetUserParty(ZR::EnumToString(partyType)), MAX_INFIELD_UNIT_CNT,
                        static_cast<std::size_t>(-1));
}

std::vector<std::string> WorldFacade::GetUnitGUIDsOfPartyEntity(WorldEntity& partyE) { return GetPartyUnitGUIDs(partyE); }

// The reverse of GetUnitEidsOfUnitGuid: slots 4, -1, 9 give a guid, an empty string and a guid. A
// slot naming a unit that cannot be found throws instead of shifting the others.
std::vector<std::string> WorldFacade::GetPartyUnitGUIDs(WorldEntity& partyE) {
    std::vector<std::string> guids;
    if (!partyE.hasWorldPartyUnitEids()) return guids;
    for (int32_t eid : partyE.worldPartyUnitEids().Value) {
        if (eid < 0) {
            guids.emplace_back();
            continue;
        }
        WorldEntity* unit = ContextsExtensions::GetEntityWithId(context_, eid);
        if (unit == nullptr || !unit->hasWorldUnitGuid()) throw ZRException("party slot names no unit: " + std::to_string(eid));
        guids.push_back(unit->worldUnitGuid().Value);
    }
    return guids;
}

int32_t WorldFacade::GetPartyUnitCount(WorldEntity& partyE) {
    if (!partyE.hasWorldPartyUnitEids()) return 0;
    const auto& slots = partyE.worldPartyUnitEids().Value;
    // Ids of 0 and more are units (World ids start at 0; an empty slot is -1): a count of the
    // ids above 0 left the unit of id 0 out.
    return static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [](int32_t eid) { return eid >= 0; }));
}

void WorldFacade::CopyPartyFromDefaultIfStateInit(PartyType partyType) {
    if (partyType == PartyType::Default || partyType == PartyType::MainBattle || partyType == PartyType::Idle) return;
    // IsPartyInitState is also true for a missing party, and CallPartySetUnits would throw on one,
    // hence the second test.
    if (!IsPartyInitState(partyType) || GetUserParty(partyType) == nullptr) return;
    WorldEntity* defaultParty = GetUserParty(PartyType::Default);
    if (defaultParty == nullptr) return;
    const std::vector<std::string> guids = GetPartyUnitGUIDs(*defaultParty);
    const int64_t power = ports_.partyPower ? ports_.partyPower(*defaultParty) : 0;
    CallPartySetUnits(ZR::EnumToString(partyType), guids, power);
}

void WorldFacade::CallPartySetUnits(const std::string& partyID, const std::vector<std::string>& unitGuids,
                                    int64_t power) {
    WorldEntity* party = GetUserParty(partyID);
    if (party == nullptr) throw ZRException("CallPartySetUnits: no user party " + partyID);
    const std::vector<int32_t> eids = GetUnitEidsOfUnitGuid(unitGuids);
    // Returns before any change, so a list with a duplicate neither alters the party nor reaches
    // the server.
    if (eids.size() != unitGuids.size()) return;
    // Ends the initial state, so a later CopyPartyFromDefaultIfStateInit leaves the chosen units
    // alone.
    party->ReplaceWorldPartyInitState(false);
    WI().UpdatePartyUnitEids(*party, eids);
    ZR::Param::SetMember prm;
    prm.partyID = partyID;
    prm.unitGuids = unitGuids;
    prm.power = power;
    SendSeq<ZR::Endpoint::PartySetUnits>(prm, {});
}

}  // namespace World
