/*
 * Creates and takes down the World entities of units, gear, relics, passive effects and parties.
 * Units, gear and relics start from a game-data row, and a type id without one gives null. Parties
 * hold the entity ids of their units in slots, and party-wide effects read those slots when they
 * are made, so units must exist and have joined first. Taking something down mostly sets the
 * destroyed flag and leaves the entity to the World cleanup; only the immediate party calls
 * destroy entities on the spot. The callbacks in ports_ are optional and are tested before use.
 */
#include "game/world/WorldInstService.h"
#include "game/base/ZRException.h"
#include "game/world/unit/UIStatRefs.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldFacade.h"

namespace World {

namespace {

using PERow = GameData::JsonObject::PassiveEffect;

// The number that party slots, UI-stat references and effect lookups use for an entity: its id
// component, or the creation index while it has none.
int32_t Eid(const WorldEntity& e) { return e.hasId() ? e.id().Value : e.creationIndex(); }

std::optional<std::string> GuidOrNone(const std::string& guid) {
    return guid.empty() ? std::nullopt : std::optional<std::string>(guid);
}

bool HasUnitStat(const GameData::JsonObject::Unit* gdUnit) {
    return gdUnit != nullptr && gdUnit->GetUnitStat() != nullptr;
}

// Accepts null and entities without a unit row, so the result of an id lookup can be passed
// straight in; all such cases come out as null.
const GameData::JsonObject::Unit* UnitRowOf(const WorldEntity* unitE) {
    return unitE != nullptr && unitE->hasWorldGDUnit() ? unitE->worldGDUnit().GDUnit : nullptr;
}

// Whether an effect of that use type reaches a unit of that row; a row without its stat row
// (no region, no specialty) is reached by no effect at all, PARTY_ALL included (the tables
// refuse such rows at load, so no unit has one).
bool UseTypeReaches(GameEnums::PsvEffUseType useType, const GameData::JsonObject::Unit* gdUnit) {
    // The stat test has to come first: it also rules out a null row, which the second test
    // dereferences.
    return HasUnitStat(gdUnit) && GameEnums::PsvEffHelper::IsPsvEffUseTypeValid(useType, *gdUnit);
}

// Guids are unique in the World context (their indices allow one entity per guid): a second
// entity of a guid is refused before anything is made.
void RequireNewGuid(const WorldEntity* existing, const char* kind, const std::string& guid) {
    if (existing != nullptr) throw ZRException(std::string("a ") + kind + " of guid " + guid + " exists already");
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

WorldInstService::WorldInstService(WorldFacade& facade, WorldInstPorts ports)
    : facade_(facade), worldCtx_(facade.Context()), ports_(std::move(ports)) {}

// ----- units -----

namespace {

const GameData::JsonObject::Unit* UnitRow(const WorldFacade& facade, const std::string& unitID) {
    return AreaData::Row<GameData::JsonObject::Unit>(facade, unitID);
}

}  // namespace

WorldEntity* WorldInstService::CreateWorldInstUserUnit(const ZR::Res::Unit& unit) {
    const auto* gdUnit = UnitRow(facade_, unit.meta.typeID);
    if (gdUnit == nullptr) return nullptr;
    // Both refusals come before CreateEntity, so neither a missing row nor a guid in use leaves a
    // half-made entity. The first returns null, the second throws.
    RequireNewGuid(ContextsExtensions::GetEntityWithWorldUnitGuid(worldCtx_, unit.meta.guid), "unit", unit.meta.guid);
    WorldEntity* e = worldCtx_.CreateEntity();
    e->isWorldUnit(true);
    e->isWorldUserOwned(true);
    e->AddWorldUnitGuid(unit.meta.guid);
    e->AddWorldGDUnit(gdUnit);
    e->AddWorldUnitBodyLevel(unit.growth.level);
    e->AddWorldUnitUpperPassiveSkillLevel(unit.growth.upperPsvLv);
    e->AddWorldUnitFollowLevel(unit.growth.level);
    if (ports_.updateCurrentActiveSkillID) ports_.updateCurrentActiveSkillID(*e);
    e->AddWorldCreateDate(unit.createDate);
    e->AddWorldConfLocked(unit.conf.locked);
    e->AddWorldConfNewAdded(unit.conf.newAdded);
    e->AddWorldUnitGearPartGA(GuidOrNone(unit.gears.GA));
    e->AddWorldUnitGearPartGABetterAvail(false);
    e->AddWorldUnitGearPartGB(GuidOrNone(unit.gears.GB));
    e->AddWorldUnitGearPartGBBetterAvail(false);
    e->AddWorldUnitGearPartGC(GuidOrNone(unit.gears.GC));
    e->AddWorldUnitGearPartGCBetterAvail(false);
    // Every party type, each entity made when first asked for (UIStatRefs.h).
    std::unordered_map<std::string, int32_t> uiStatRef;
    for (const std::string& partyID : GameEnums::PsvEffHelper::GetPartyTypeStrs()) uiStatRef[partyID] = kUIStatNotMade;
    e->AddWorldUnitUIStatRef(std::move(uiStatRef));
    e->AddWorldUnitDefaultPower(0);
    e->AddWorldUnitAscendAvail(true, false);
    e->AddWorldUnitUpperPassiveSkillLevelUpAvail(false);
    return e;
}

namespace {

// The largest upper passive-skill level the rarity reaches; 0 below the table's smallest rarity.
int32_t UpperPassiveLevelForRarity(const WorldFacade& facade, int32_t rarity) {
    const auto& rows = AreaData::Rows<GameData::JsonObject::UnitUpperPassiveSkillLevel>(facade);
    std::optional<int32_t> level;
    // Rows may come in any order. With rows of rarity 3 at level 1 and rarity 5 at levels 2 and 3,
    // a unit of rarity 4 gets 1 and one of rarity 5 gets 3.
    for (const auto* row : rows) {
        if (row->unitRarity <= rarity && (!level || row->level > *level)) level = row->level;
    }
    return level.value_or(0);
}

}  // namespace

// Makes a unit with no guid, so lookups by guid do not find it and the same unit id can be made
// many times. It gets no gear, lock or creation date, and the two unnamed arguments are ignored.
// The owned flag puts it on the player's side when party effects look for their parties.
WorldEntity* WorldInstService::CreateWorldInstUserUnitForTestBattle(const std::string& unitID, int32_t level,
                                                                    const std::string& partyType,
                                                                    const ZR::Res::Unit::Gears*,
                                                                    const std::vector<std::string>*) {
    const auto* gdUnit = UnitRow(facade_, unitID);
    if (gdUnit == nullptr) return nullptr;
    WorldEntity* e = worldCtx_.CreateEntity();
    e->isWorldUnit(true);
    e->isWorldUserOwned(true);
    e->AddWorldGDUnit(gdUnit);
    e->AddWorldUnitBodyLevel(level);
    e->AddWorldUnitFollowLevel(level);
    e->AddWorldUnitUpperPassiveSkillLevel(UpperPassiveLevelForRarity(facade_, gdUnit->rarity));
    if (ports_.updateCurrentActiveSkillID) ports_.updateCurrentActiveSkillID(*e);
    // The callback must return an entity, as its id is read at once. Without a callback a bare
    // entity takes its place, so the reference still points at something.
    WorldEntity* uiStatE =
        ports_.generateUIStatEntity ? ports_.generateUIStatEntity(*e, partyType) : worldCtx_.CreateEntity();
    e->AddWorldUnitUIStatRef(std::unordered_map<std::string, int32_t>{{partyType, Eid(*uiStatE)}});
    e->AddWorldUnitDefaultPower(0);
    e->AddWorldUnitAscendAvail(true, false);
    e->AddWorldUnitUpperPassiveSkillLevelUpAvail(false);
    return e;
}

// Enemy units are left without the owned flag, and that is what sends the effect search below to
// the enemy parties. Only the follow level is set, with no body level, passive level or power.
WorldEntity* WorldInstService::CreateWorldInstEnemyUnit(const std::string& unitID, int32_t level,
                                                        const std::string& partyType, const ZR::Res::Unit::Gears*,
                                                        const std::vector<std::string>*) {
    const auto* gdUnit = UnitRow(facade_, unitID);
    if (gdUnit == nullptr) return nullptr;
    WorldEntity* e = worldCtx_.CreateEntity();
    e->isWorldUnit(true);
    e->AddWorldGDUnit(gdUnit);
    e->AddWorldUnitFollowLevel(level);
    if (ports_.updateCurrentActiveSkillID) ports_.updateCurrentActiveSkillID(*e);
    WorldEntity* uiStatE =
        ports_.generateUIStatEntity ? ports_.generateUIStatEntity(*e, partyType) : worldCtx_.CreateEntity();
    e->AddWorldUnitUIStatRef(std::unordered_map<std::string, int32_t>{{partyType, Eid(*uiStatE)}});
    return e;
}

// A token has a row, a level and a UI-stat reference but not the unit flag, so whatever selects
// entities by that flag passes it over. The team argument is not used.
WorldEntity* WorldInstService::CreateWorldInstTokenUnit(const std::string& unitID, int32_t level,
                                                        const std::string& partyID, GameEnums::TeamType) {
    const auto* gdUnit = UnitRow(facade_, unitID);
    if (gdUnit == nullptr) return nullptr;
    WorldEntity* e = worldCtx_.CreateEntity();
    e->AddWorldGDUnit(gdUnit);
    e->AddWorldUnitFollowLevel(level);
    if (ports_.updateCurrentActiveSkillID) ports_.updateCurrentActiveSkillID(*e);
    WorldEntity* uiStatE =
        ports_.generateUIStatEntity ? ports_.generateUIStatEntity(*e, partyID) : worldCtx_.CreateEntity();
    e->AddWorldUnitUIStatRef(std::unordered_map<std::string, int32_t>{{partyID, Eid(*uiStatE)}});
    return e;
}

// ----- gear and relics -----

WorldEntity* WorldInstService::CreateWorldInstGear(const ZR::Res::Gear& gear, bool userOwned) {
    const auto* gdGear = AreaData::Row<GameData::JsonObject::Gear>(facade_, gear.typeID);
    if (gdGear == nullptr) return nullptr;
    WorldEntity* existing = ContextsExtensions::GetEntityWithWorldGearGuid(worldCtx_, gear.guid);
    // A record that is not the player's reuses the entity of its guid as it stands: neither its
    // values nor its owner flag are updated.
    if (!userOwned && existing != nullptr) return existing;
    // A gear flagged destroyed this frame still holds its guid until the World cleanup; a reply
    // that hands it back (the gear a consumed unit wore, returned to the inventory) takes that
    // entity back instead of being refused and losing the gear to the cleanup.
    if (existing != nullptr && existing->isWorldDestroyed()) {
        // The values of the reply replace the old ones, because the gear may come back changed,
        // for example no longer worn by its unit. The lock is not touched and stays as it was.
        existing->isWorldDestroyed(false);
        existing->ReplaceWorldGDGear(gdGear);
        existing->ReplaceWorldGearUpgrade(gear.upgrade);
        existing->ReplaceWorldGearPoint(gear.point);
        existing->ReplaceWorldGearUnitGuid(gear.unitGuid);
        existing->ReplaceWorldGearMCItemID(gear.mcItemID);
        existing->ReplaceWorldConfNewAdded(false);
        existing->isWorldUserOwned(true);
        return existing;
    }
    RequireNewGuid(existing, "gear", gear.guid);
    WorldEntity* e = worldCtx_.CreateEntity();
    e->AddWorldGearGuid(gear.guid);
    e->AddWorldGDGear(gdGear);
    e->AddWorldGearUpgrade(gear.upgrade);
    e->AddWorldGearPoint(gear.point);
    e->AddWorldGearUnitGuid(gear.unitGuid);
    e->AddWorldGearMCItemID(gear.mcItemID);
    // Unlike a relic, whose record brings both flags, gear starts unlocked and not new.
    e->AddWorldConfLocked(false);
    e->AddWorldConfNewAdded(false);
    e->isWorldUserOwned(userOwned);
    return e;
}

WorldEntity* WorldInstService::CreateWorldInstRelic(const ZR::Res::Relic& relic, bool userOwned) {
    const auto* gdRelic = AreaData::Row<GameData::JsonObject::Relic>(facade_, relic.typeID);
    if (gdRelic == nullptr) return nullptr;
    WorldEntity* existing = ContextsExtensions::GetEntityWithWorldRelicGuid(worldCtx_, relic.guid);
    if (!userOwned && existing != nullptr) return existing;
    // Nothing is taken back here as it is for gear: a relic flagged destroyed blocks its guid for
    // owned records for as long as the entity holds it.
    RequireNewGuid(existing, "relic", relic.guid);
    WorldEntity* e = worldCtx_.CreateEntity();
    e->AddWorldRelicGuid(relic.guid);
    e->AddWorldGDRelic(gdRelic);
    e->AddWorldRelicEffectIDs(relic.effectIDs);
    e->AddWorldConfLocked(relic.conf.locked);
    e->AddWorldConfNewAdded(relic.conf.newAdded);
    // A relic keeps its level in the component that units use for their follow level, so code that
    // selects by that component alone meets relics too.
    e->AddWorldUnitFollowLevel(relic.level);
    e->AddWorldRelicMCItemID(relic.mcItemID);
    e->AddWorldCreateDate(relic.createDate);
    e->isWorldUserOwned(userOwned);
    return e;
}

WorldEntity* WorldInstService::CreateWorldInstRelicOffered(const ZR::Res::Relic& relic, int32_t offerIndex,
                                                           bool bought) {
    const auto* gdRelic = AreaData::Row<GameData::JsonObject::Relic>(facade_, relic.typeID);
    if (gdRelic == nullptr) return nullptr;
    // An offered relic has no guid and is told apart by its offer index, so no duplicate check
    // applies. It is not marked as owned and carries no effect ids.
    WorldEntity* e = worldCtx_.CreateEntity();
    e->AddWorldRelicOfferIndex(offerIndex);
    e->AddWorldGDRelic(gdRelic);
    e->AddWorldConfLocked(relic.conf.locked);
    e->AddWorldUnitFollowLevel(relic.level);
    e->AddWorldCreateDate(relic.createDate);
    e->AddWorldRelicOfferBought(bought);
    return e;
}

// ----- passive-effect instances -----

WorldEntity* WorldInstService::CreateWorldInstPassiveEffectInst(int32_t ownerEid,
                                                                GameEnums::PassiveEffectParentType parentType,
                                                                const std::string& parentID, const PERow* row) {
    WorldEntity* e = worldCtx_.CreateEntity();
    e->AddWorldPassiveEffectInst(parentType, parentID, ownerEid);
    // A null row or a REWARD effect still gives an entity with its parent and owner, but without
    // effect data, so selecting by the data component skips it.
    if (row != nullptr && row->PassiveEffectType() != GameEnums::PassiveEffectType::REWARD) {
        e->AddWorldPassiveEffectData(row->PassiveEffectType(), row);
    }
    return e;
}

WorldEntity* WorldInstService::CreateWorldInstPassiveEffectInstForGlobal(GameEnums::PassiveEffectParentType parentType,
                                                                         const std::string& parentID,
                                                                         const PERow* row) {
    // A global effect belongs to no unit, which the owner id -1 stands for; entity ids start at 0.
    return CreateWorldInstPassiveEffectInst(-1, parentType, parentID, row);
}

// Makes one instance per unit the effect reaches and per party it counts in. A SELF effect gives
// exactly one. A ubiquitous parent gives one per fitting party type, all on the owner. Any other
// parent looks through the parties the owner is in: an owner in two fitting parties with four
// reached members each gives 2 x 4 = 8. A null row or a GLOBAL effect gives none.
std::vector<WorldEntity*> WorldInstService::CreateWorldInstPassiveEffectInstForUnit(
    int32_t ownerEid, GameEnums::PassiveEffectParentType parentType, const std::string& parentID,
    const PERow* row, const std::string& partyIDFilter) {
    std::vector<WorldEntity*> made;
    if (row == nullptr) return made;
    const GameEnums::PsvEffUseType useType = row->UseType();
    if (useType == GameEnums::PsvEffUseType::GLOBAL) return made;
    // The instance gets no party information and the owner is not looked up, so this works for an
    // owner without a unit row.
    if (useType == GameEnums::PsvEffUseType::SELF) {
        made.push_back(CreateWorldInstPassiveEffectInst(ownerEid, parentType, parentID, row));
        return made;
    }
    WorldEntity* ownerE = ContextsExtensions::GetEntityWithId(worldCtx_, ownerEid);
    const GameEnums::PsvEffContentType contentType = row->ContentType();
    if (GameEnums::PsvEffHelper::IsPsvEffParentTypeUbiquitous(parentType)) {
        // Also covers a missing owner, since a null entity has no row and is reached by nothing.
        // Membership and partyIDFilter play no part in this branch.
        if (!UseTypeReaches(useType, UnitRowOf(ownerE))) return made;
        for (const std::string& partyID : GameEnums::PsvEffHelper::GetPartyTypeStrs()) {
            if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(contentType, partyID)) continue;
            WorldEntity* inst = CreateWorldInstPassiveEffectInst(ownerEid, parentType, parentID, row);
            inst->AddWorldPassiveEffectPartyInfo(partyID, ownerEid);
            made.push_back(inst);
        }
        return made;
    }
    if (ownerE == nullptr) return made;
    // An enemy party can carry the same id as one of the player's, so the side has to match as
    // well as the id.
    const bool enemySide = !ownerE->isWorldUserOwned();
    for (WorldEntity* partyE : worldCtx_.GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
        if (partyE->isWorldPartyEnemy() != enemySide || !partyE->hasWorldPartyUnitEids()) continue;
        const std::string& partyID = partyE->worldPartyID().Value;
        if (!partyIDFilter.empty() && partyIDFilter != partyID) continue;
        const std::vector<int32_t> members = partyE->worldPartyUnitEids().Value;
        if (!Contains(members, ownerEid)) continue;
        if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(contentType, partyID)) continue;
        for (int32_t memberEid : members) {
            if (memberEid < 0) continue;
            if (!UseTypeReaches(useType, UnitRowOf(ContextsExtensions::GetEntityWithId(worldCtx_, memberEid)))) continue;
            // The instance is owned by the member it acts on, while the party information names
            // the unit it comes from. Lookups by owner thus find the effects on a unit, not the
            // ones it gives to others.
            WorldEntity* inst = CreateWorldInstPassiveEffectInst(memberEid, parentType, parentID, row);
            inst->AddWorldPassiveEffectPartyInfo(partyID, ownerEid);
            made.push_back(inst);
        }
    }
    return made;
}

std::vector<WorldEntity*> WorldInstService::CreateWorldInstPassiveEffectInstForParties(
    const std::vector<WorldEntity*>& partyEs, GameEnums::PassiveEffectParentType parentType,
    const std::string& parentID, const PERow* row) {
    std::vector<WorldEntity*> made;
    if (row == nullptr) return made;
    const GameEnums::PsvEffUseType useType = row->UseType();
    if (useType == GameEnums::PsvEffUseType::GLOBAL) return made;
    if (useType == GameEnums::PsvEffUseType::SELF) {
        throw ZRException("PsvEffUseType.SELF is not valid in this context. parentID: " + parentID);
    }
    const GameEnums::PsvEffContentType contentType = row->ContentType();
    for (WorldEntity* partyE : partyEs) {
        if (partyE == nullptr || !partyE->hasWorldPartyUnitEids() || !partyE->hasWorldPartyID()) continue;
        const std::string& partyID = partyE->worldPartyID().Value;
        if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(contentType, partyID)) continue;
        const std::vector<int32_t> members = partyE->worldPartyUnitEids().Value;
        for (int32_t memberEid : members) {
            if (memberEid < 0) continue;
            if (!UseTypeReaches(useType, UnitRowOf(ContextsExtensions::GetEntityWithId(worldCtx_, memberEid)))) continue;
            WorldEntity* inst = CreateWorldInstPassiveEffectInst(memberEid, parentType, parentID, row);
            // The source is -1 because no single unit gives the effect; it comes to the party as a
            // whole.
            inst->AddWorldPassiveEffectPartyInfo(partyID, -1);
            made.push_back(inst);
        }
    }
    return made;
}

// ----- destruction -----

namespace {

// A unit without the gear component, such as an enemy unit, and a unit with an empty place both
// come out as no guid.
std::optional<std::string> GearGuidOfPart(const WorldEntity& unitE, GameEnums::GearPart part) {
    switch (part) {
        case GameEnums::GearPart::GA:
            return unitE.hasWorldUnitGearPartGA() ? unitE.worldUnitGearPartGA().gearGuid : std::nullopt;
        case GameEnums::GearPart::GB:
            return unitE.hasWorldUnitGearPartGB() ? unitE.worldUnitGearPartGB().gearGuid : std::nullopt;
        case GameEnums::GearPart::GC:
            return unitE.hasWorldUnitGearPartGC() ? unitE.worldUnitGearPartGC().gearGuid : std::nullopt;
        default:
            return std::nullopt;
    }
}

constexpr GameEnums::GearPart kGearParts[] = {GameEnums::GearPart::GA, GameEnums::GearPart::GB,
                                              GameEnums::GearPart::GC};

}  // namespace

// The unit is flagged, not removed, and what hangs on it follows: gear that is not the player's,
// UI-stat entities, the effects it owns, and its place as default-power base. For a player's unit
// call DestroyWorldInstAllGearsInUnit first. Flagging the gear destroyed is not enough, because
// DestroyWorldInstGear leaves the owned flag set; emptying the unit's gear places is what lets the
// check pass.
void WorldInstService::DestroyWorldInstUnit(WorldEntity& wiUnitE) {
    // The gear the unit wears, checked before anything changes: a unit that still wears the
    // player's gear is refused whole, so that a failed call leaves the account as it was.
    std::vector<WorldEntity*> gearEs;
    for (GameEnums::GearPart part : kGearParts) {
        const std::optional<std::string> guid = GearGuidOfPart(wiUnitE, part);
        if (!guid || guid->empty()) continue;
        WorldEntity* gearE = ContextsExtensions::GetEntityWithWorldGearGuid(worldCtx_, *guid);
        if (gearE == nullptr) continue;
        if (gearE->isWorldUserOwned()) throw ZRException("Gears must be destroyed and unequipped first.");
        gearEs.push_back(gearE);
    }

    if (wiUnitE.hasWorldConfNewAdded()) wiUnitE.ReplaceWorldConfNewAdded(false);
    wiUnitE.ReplaceWorldUnitAscendAvail(false, false);
    wiUnitE.isWorldUnitWillBeDestroyed(true);
    wiUnitE.isWorldDestroyed(true);
    for (WorldEntity* gearE : gearEs) DestroyWorldInstGear(*gearE);

    if (wiUnitE.hasWorldUnitUIStatRef()) {
        for (const auto& [partyID, uiStatEid] : wiUnitE.worldUnitUIStatRef().Dict) {
            if (WorldEntity* uiStatE = ContextsExtensions::GetEntityWithId(worldCtx_, uiStatEid)) {
                uiStatE->isWorldDestroyed(true);
            }
        }
    }
    const int32_t unitEid = Eid(wiUnitE);
    // These are the effects acting on the unit, including ones that other members gave it.
    const std::vector<WorldEntity*> owned =
        ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(worldCtx_, unitEid);
    for (WorldEntity* inst : owned) inst->isWorldDestroyed(true);

    const auto* gdUnit = UnitRowOf(&wiUnitE);
    // If the default-power table names this unit as the base of its family and faction, the entry
    // has to be updated. The destroyed flags are set already, so the callback can tell that this
    // unit is on its way out.
    if (wiUnitE.isWorldUserOwned() && HasUnitStat(gdUnit) && worldCtx_.hasWorldUnitDefaultPowerBaseUnits()) {
        const auto& table = worldCtx_.worldUnitDefaultPowerBaseUnits().Data;
        const auto family = table.find(gdUnit->family);
        if (family != table.end()) {
            const auto entry = family->second.find(gdUnit->Faction());
            if (entry != family->second.end() && entry->second && entry->second->first == unitEid &&
                ports_.updateDefaultPowerBaseUnit) {
                ports_.updateDefaultPowerBaseUnit(gdUnit->family, gdUnit->Faction());
            }
        }
    }
}

void WorldInstService::DestroyWorldInstAllGearsInUnit(WorldEntity& wiUnitE) {
    // Gear goes through the service registered in the context, so an implementation registered
    // there handles it; this object steps in when there is none.
    IWorldInstService* registered =
        worldCtx_.hasWorldWorldInstService() ? worldCtx_.worldWorldInstService().instance : nullptr;
    IWorldInstService& service = registered != nullptr ? *registered : *this;
    for (GameEnums::GearPart part : kGearParts) {
        const std::optional<std::string> guid = GearGuidOfPart(wiUnitE, part);
        if (!guid) continue;
        if (WorldEntity* gearE = ContextsExtensions::GetEntityWithWorldGearGuid(worldCtx_, *guid)) {
            service.DestroyWorldInstGear(*gearE);
        }
        // The place is emptied even when the guid names no entity, so DestroyWorldInstUnit finds
        // no gear afterwards.
        WorldFacade::SetUnitGear(wiUnitE, part, std::nullopt);
    }
}

// The guid and the owned flag are left on the entity. The guid is what lets CreateWorldInstGear
// find the gear and take it back.
void WorldInstService::DestroyWorldInstGear(WorldEntity& wiGearE) {
    wiGearE.ReplaceWorldConfNewAdded(false);
    wiGearE.isWorldDestroyed(true);
}

void WorldInstService::DestroyWorldInstRelic(WorldEntity& wiRelicE) {
    // Ownership ends at once, not at the cleanup, so code that picks owned relics stops seeing
    // this one before then.
    wiRelicE.isWorldUserOwned(false);
    wiRelicE.ReplaceWorldConfNewAdded(false);
    wiRelicE.isWorldDestroyed(true);
}

// ----- parties -----

WorldEntity* WorldInstService::PartyOfSide(const std::string& partyID, bool enemy) {
    for (WorldEntity* e : ContextsExtensions::GetEntitiesWithWorldPartyID(worldCtx_, partyID)) {
        if (e->isWorldPartyEnemy() == enemy) return e;
    }
    return nullptr;
}

WorldEntity* WorldInstService::GetUserParty(const std::string& partyID) { return PartyOfSide(partyID, false); }

WorldEntity* WorldInstService::GetEnemyParty(const std::string& partyID) { return PartyOfSide(partyID, true); }

std::string WorldInstService::GetEnemyPartyID(const std::string& partyType, const std::string& subID) {
    // Enemy parties of one type are told apart by a suffix: "MainBattle" with "2" gives
    // "MainBattle_2". Destroying parties by type relies on the type staying at the front.
    return subID.empty() ? partyType : partyType + "_" + subID;
}

// Guids are turned into entity ids here, so the units have to be created before their party.
// Positions are kept: guids a, empty, b fill slots 0 and 2 and leave slot 1 at -1.
WorldEntity* WorldInstService::CreateWorldInstUserParty(const std::string& partyID,
                                                        const std::vector<std::string>& unitGuids, bool initState) {
    // A party holds PARTY_SIZE slots; guids past them, and guids that name no unit, leave their
    // slot empty rather than failing half-way through the world build.
    if (unitGuids.size() > static_cast<std::size_t>(PARTY_SIZE)) {
        ZR::Log::Warning("CreateWorldInstUserParty: " + partyID + " lists more than 10 units; the rest are left out");
    }
    WorldEntity* partyE = worldCtx_.CreateEntity();
    partyE->AddWorldPartyID(partyID);
    std::vector<int32_t> slots(PARTY_SIZE, -1);
    for (std::size_t i = 0; i < unitGuids.size() && i < slots.size(); ++i) {
        if (unitGuids[i].empty()) continue;
        if (WorldEntity* unitE = ContextsExtensions::GetEntityWithWorldUnitGuid(worldCtx_, unitGuids[i])) {
            slots[i] = Eid(*unitE);
        } else {
            ZR::Log::Warning("CreateWorldInstUserParty: " + partyID + " names no unit " + unitGuids[i]);
        }
    }
    UpdatePartyUnitEids(*partyE, slots);
    partyE->AddWorldPartyInitState(initState);
    return partyE;
}

void WorldInstService::UpdatePartyUnitEids(WorldEntity& partyE, const std::vector<int32_t>& newUnitEids) {
    // Only a new list object can have lost members: the join and leave operations change the
    // held list in place and pass it back.
    // Member ids are 0 and above (World ids start at 0); an empty slot is -1.
    if (partyE.hasWorldPartyUnitEids() && &partyE.worldPartyUnitEids().Value != &newUnitEids) {
        std::vector<int32_t> removed;
        for (int32_t eid : partyE.worldPartyUnitEids().Value) {
            // Held 3, 5, -1 against new 3, -1, 7 gives 5 as removed. A unit that only changes its
            // slot is not listed, and one held twice is listed once.
            if (eid >= 0 && !Contains(newUnitEids, eid) && !Contains(removed, eid)) removed.push_back(eid);
        }
        if (!removed.empty()) {
            WorldEntity* notice = worldCtx_.CreateEntity();
            notice->AddWorldProxyUnitRemovedFromParty(partyE.worldPartyID().Value, std::move(removed));
        }
    }
    // Copy first: newUnitEids may be the held list itself, which the replace releases.
    std::vector<int32_t> slots = newUnitEids;
    std::unordered_map<GameEnums::Region, int32_t> regionCounts;
    std::vector<GameEnums::Region> regionOrder;
    for (int32_t eid : slots) {
        if (eid < 0) continue;
        const auto* gdUnit = UnitRowOf(ContextsExtensions::GetEntityWithId(worldCtx_, eid));
        if (!HasUnitStat(gdUnit)) continue;
        if (regionCounts[gdUnit->Region()]++ == 0) regionOrder.push_back(gdUnit->Region());
    }
    const int32_t needed = facade_.Constant<int32_t>("RELIC_SET_ACTIVE_UNIT_COUNT");
    std::unordered_set<GameEnums::Region> regions;
    for (GameEnums::Region region : regionOrder) {
        // A region joins the set once enough units share it: with a threshold of 3, four units of
        // one region and two of another give only the first.
        if (regionCounts[region] >= needed) regions.insert(region);
    }
    partyE.ReplaceWorldPartyUnitEids(std::move(slots));
    partyE.ReplaceWorldPartyRelicRegionSetAvailHash(std::move(regions));
}

bool WorldInstService::IsUserPartyEmpty(const std::string& partyID) {
    WorldEntity* partyE = GetUserParty(partyID);
    if (partyE == nullptr || !partyE->hasWorldPartyUnitEids()) return true;
    const auto& slots = partyE->worldPartyUnitEids().Value;
    // Only the first six slots decide: a party whose sole unit sits at index 6 or later counts as
    // empty.
    for (std::size_t i = 0; i < slots.size() && i < 6; ++i) {
        if (slots[i] >= 0) return false;
    }
    return true;
}

// The unit goes to the end of the list, even when an earlier slot is free. A null unit adds an
// empty slot. The "Default" party is never changed here, and an id without a party is ignored.
void WorldInstService::JoinParty(WorldEntity* unitE, const std::string& partyID, bool enemy) {
    if (partyID == "Default") return;
    WorldEntity* partyE = PartyOfSide(partyID, enemy);
    if (partyE == nullptr) return;
    if (!partyE->hasWorldPartyUnitEids()) partyE->AddWorldPartyUnitEids({});
    std::vector<int32_t>& slots = partyE->worldPartyUnitEids().Value;
    slots.push_back(unitE != nullptr ? Eid(*unitE) : -1);
    UpdatePartyUnitEids(*partyE, slots);
}

void WorldInstService::JoinUserParty(WorldEntity* unitE, const std::string& partyID) { JoinParty(unitE, partyID, false); }

void WorldInstService::JoinEnemyParty(WorldEntity* unitE, const std::string& partyID) { JoinParty(unitE, partyID, true); }

WorldEntity* WorldInstService::CreateWorldInstEnemyParty(const std::string& partyType, const std::string& subID) {
    const std::string partyID = GetEnemyPartyID(partyType, subID);
    if (partyID == "Default") return nullptr;
    // A live party of the id is answered with null, not returned; GetEnemyParty gives that one. A
    // party flagged destroyed does not stand in the way when it is the one found.
    if (WorldEntity* existing = GetEnemyParty(partyID); existing != nullptr && !existing->isWorldDestroyed()) {
        return nullptr;
    }
    WorldEntity* partyE = worldCtx_.CreateEntity();
    partyE->AddWorldPartyID(partyID);
    partyE->AddWorldPartyUnitEids({});
    partyE->isWorldPartyEnemy(true);
    return partyE;
}

bool WorldInstService::IsUnitInFieldParty(WorldEntity& unitE) {
    const int32_t eid = Eid(unitE);
    for (const char* partyID : {"Default", "MainBattle", "Idle"}) {
        WorldEntity* partyE = GetUserParty(partyID);
        if (partyE != nullptr && partyE->hasWorldPartyUnitEids() && Contains(partyE->worldPartyUnitEids().Value, eid)) {
            return true;
        }
    }
    return false;
}

bool WorldInstService::IsUnitInIdleParty(WorldEntity& unitE) {
    WorldEntity* partyE = GetUserParty("Idle");
    return partyE != nullptr && partyE->hasWorldPartyUnitEids() &&
           Contains(partyE->worldPartyUnitEids().Value, Eid(unitE));
}

void WorldInstService::LeaveFromAllButDefaultParty(WorldEntity& unitE) {
    const int32_t eid = Eid(unitE);
    const auto& names = GameEnums::PsvEffHelper::GetPartyTypeStrs();
    // Uses the PartyType value as an index into the name list, so the list has to follow the
    // enum's order. Names before Arena are left alone.
    for (std::size_t i = static_cast<std::size_t>(GameEnums::PartyType::Arena); i < names.size(); ++i) {
        WorldEntity* partyE = GetUserParty(names[i]);
        if (partyE == nullptr || !partyE->hasWorldPartyUnitEids()) continue;
        std::vector<int32_t>& slots = partyE->worldPartyUnitEids().Value;
        const auto it = std::find(slots.begin(), slots.end(), eid);
        if (it == slots.end()) continue;
        *it = -1;
        // The slot is emptied, not erased, so the others keep their positions: 4, 9, 2 without 9
        // becomes 4, -1, 2.
        UpdatePartyUnitEids(*partyE, slots);
    }
}

// Party ids are matched by prefix, so "MainBattle" also takes "MainBattle_2". The units are only
// flagged, while the party entities go at once. No member may wear gear the player owns, or
// DestroyWorldInstUnit throws.
void WorldInstService::ImmediateDestroyAllPartyWithType(const std::string& partyIDPrefix, bool enemy) {
    std::vector<WorldEntity*> parties;
    for (WorldEntity* e : worldCtx_.GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
        // Collected first, because destroying a party changes the group this loop walks.
        if (e->isWorldPartyEnemy() == enemy && e->worldPartyID().Value.starts_with(partyIDPrefix)) parties.push_back(e);
    }
    for (WorldEntity* partyE : parties) {
        if (partyE->hasWorldPartyUnitEids()) {
            const std::vector<int32_t> members = partyE->worldPartyUnitEids().Value;
            for (int32_t eid : members) {
                if (eid < 0) continue;
                if (WorldEntity* unitE = ContextsExtensions::GetEntityWithId(worldCtx_, eid)) DestroyWorldInstUnit(*unitE);
            }
        }
        partyE->Destroy();
    }
}

void WorldInstService::ImmediateDestroyAllUserPartyWithType(const std::string& partyIDPrefix) {
    ImmediateDestroyAllPartyWithType(partyIDPrefix, false);
}

void WorldInstService::ImmediateDestroyAllEnemyPartyWithType(const std::string& partyIDPrefix) {
    ImmediateDestroyAllPartyWithType(partyIDPrefix, true);
}

}  // namespace World
