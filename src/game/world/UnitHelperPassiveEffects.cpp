// Passive-effect rebuilds of the unit helper: one unit's skills, hashtags and gear; parties and
// battle-mode buffs; relics, relic sets and embassy skills.
//
// A rebuild marks a defined set of instances destroyed (the World cleanup removes them at the end
// of the frame, so they stay in every index until then and readers skip them), makes a fresh set
// through the world-instance service's creation routes and queues interface-stat updates for
// every unit whose instances changed, also when it made nothing new.
#include <algorithm>
#include <set>
#include <unordered_set>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/GameDataQueries.h"
#include "game/protocol/DungeonReplies.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldRelics.h"

namespace World {

using GameEnums::PassiveEffectParentType;
namespace GD = GameData::JsonObject;

namespace {

// Owner and producer eids are compared against this value throughout the rebuilds. An entity
// without an id component falls back to its creation index.
int32_t EidOf(const WorldEntity& e) { return e.hasId() ? e.id().Value : e.creationIndex(); }

// A linear search keeps the first-seen order and drops repeats, so a unit that owns several
// changed instances is queued once by the list's user.
void AppendUnique(std::vector<int32_t>& list, int32_t eid) {
    if (std::find(list.begin(), list.end(), eid) == list.end()) list.push_back(eid);
}

// Also false for an entity without the instance component, so a true result means that
// worldPassiveEffectInst() may be read.
bool IsParentType(const WorldEntity& inst, PassiveEffectParentType type) {
    return inst.hasWorldPassiveEffectInst() && inst.worldPassiveEffectInst().ParentType == type;
}

// Marks the instance destroyed and notes its owner as touched.
void Mark(WorldEntity& inst, std::vector<int32_t>& touched) {
    // An instance that is already marked is left alone and its owner is not noted again. This lets
    // overlapping passes, such as the two in MarkProducedBy, meet the same instance twice.
    if (inst.isWorldDestroyed()) return;
    inst.isWorldDestroyed(true);
    const int32_t owner = inst.worldPassiveEffectInst().OwnerEid;
    // Global instances carry owner -1 and add nobody to the list. A caller that marks those must
    // work out by itself which units to update.
    if (owner >= 0) AppendUnique(touched, owner);
}

// Returns the list by value, so a loop runs over a snapshot and does not depend on the index's own
// vector staying as it was.
std::vector<WorldEntity*> Copy(const std::vector<WorldEntity*>& list) { return list; }

}  // namespace

// ---- one unit ----

// The instances of one kind that the unit's own skill made: those it holds itself without party
// information or as their producer, and those it gave to its teammates. Instances that a
// teammate's skill gave to the unit stay: that skill has not changed.
static void MarkProducedBy(WorldContext& world, WorldEntity& unitE, PassiveEffectParentType type,
                           std::vector<int32_t>& touched) {
    const int32_t eid = EidOf(unitE);
    // First pass: what the unit holds itself. With unit 7, an instance without party information
    // or with PartyOwnerEid 7 is marked, while one with PartyOwnerEid 9 came from teammate 9 and
    // stays.
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world, eid))) {
        if (!IsParentType(*inst, type)) continue;
        if (inst->hasWorldPassiveEffectPartyInfo() && inst->worldPassiveEffectPartyInfo().PartyOwnerEid != eid) continue;
        Mark(*inst, touched);
    }
    // Second pass: what the unit produced, whoever holds it. Here the owner may be a teammate,
    // which is why Mark collects owners instead of the caller assuming that just this unit
    // changed.
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectPartyInfoPartyOwnerEid(world, eid))) {
        if (IsParentType(*inst, type)) Mark(*inst, touched);
    }
}

// Marks the old instances first and creates afterwards. The other order would mark the new ones
// too, since they have the same parent type and producer. The unit must already carry its data row
// and its follow level, which are read without a check.
void UnitHelperService::ResetAndCreatePsvEffForUnitByNewPassiveSkill(WorldEntity& unitE) {
    const int32_t eid = EidOf(unitE);
    // The list starts with the unit itself, so it is queued even if nothing is marked or made.
    std::vector<int32_t> touched{eid};
    MarkProducedBy(world_, unitE, PassiveEffectParentType::NEW_PASSIVE_SKILL, touched);
    const GD::Unit& row = *unitE.worldGDUnit().GDUnit;
    const int32_t level = unitE.worldUnitFollowLevel().Value;
    for (const GD::PassiveSkill_V3* skill : Queries().GetAvailV3PassiveSkills(row.id, level)) {
        // A skill counts only once the unit's level has reached its opening level: a skill that
        // opens at 20 is skipped at level 19 and used at level 20.
        if (!skill || level < Queries().GetPassiveSkillV3OpenLv(skill->skillNo, skill->skillLv)) continue;
        for (const GD::PassiveEffect* effect : skill->Effects) {
            for (WorldEntity* inst : facade_.WI().CreateWorldInstPassiveEffectInstForUnit(
                     eid, PassiveEffectParentType::NEW_PASSIVE_SKILL, skill->id, effect)) {
                // The owner is read from each new instance because it need not be this unit; an
                // owner noted while marking is not added twice.
                AppendUnique(touched, inst->worldPassiveEffectInst().OwnerEid);
            }
        }
    }
    // Queued also when nothing was made: the removed instances changed the stats.
    QueueUpdates(touched);
}

// Same sequence as for the new passive skills, but with at most one skill row, picked by the
// unit's skill group and its upper skill level.
void UnitHelperService::ResetAndCreatePsvEffForUnitByUpperPassiveSkill(WorldEntity& unitE) {
    const int32_t eid = EidOf(unitE);
    std::vector<int32_t> touched{eid};
    MarkProducedBy(world_, unitE, PassiveEffectParentType::UPPER_PASSIVE_SKILL, touched);
    // A unit without the level component counts as level 0. Level 0 or an empty group means that
    // old instances are marked and none are made, which is a normal outcome and not an error.
    const int32_t level = unitE.hasWorldUnitUpperPassiveSkillLevel() ? unitE.worldUnitUpperPassiveSkillLevel().Value : 0;
    const std::string& group = unitE.worldGDUnit().GDUnit->GetUnitStat()->upperPassiveSkillID;
    if (level != 0 && !group.empty()) {
        const GD::UpperPassiveSkill_V3* skill = Queries().GetUpperPassiveSkillV3(group, level);
        // A level above 0 in a named group has to have its row, so a gap in the game data stops
        // the rebuild here instead of silently leaving the unit without the skill.
        if (!skill) throw ZRException("No upper passive skill " + group + " at level " + std::to_string(level));
        for (const GD::PassiveEffect* effect : skill->Effects) {
            for (WorldEntity* inst : facade_.WI().CreateWorldInstPassiveEffectInstForUnit(
                     eid, PassiveEffectParentType::UPPER_PASSIVE_SKILL, skill->id, effect)) {
                AppendUnique(touched, inst->worldPassiveEffectInst().OwnerEid);
            }
        }
    }
    // Reached at level 0 as well, so that a unit whose skill was just removed still gets its stats
    // recomputed.
    QueueUpdates(touched);
}

namespace {
// The unit's hashtag effects in hashtag order with the hashtag id of each.
std::vector<std::pair<const GD::PassiveEffect*, std::string>> HashtagEffects(const GD::Unit& row) {
    // A vector of pairs and not a map, because the order of the hashtags has to survive.
    std::vector<std::pair<const GD::PassiveEffect*, std::string>> map;
    for (const GD::Hashtag* tag : row.Hashtags()) {
        if (!tag || !tag->Effect()) continue;
        // Two hashtags may point to the same effect record. The first one wins: if tags A and B
        // share an effect, the result holds one pair with A's id, and B adds nothing.
        const bool known = std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.first == tag->Effect(); });
        if (!known) map.emplace_back(tag->Effect(), tag->id);
    }
    return map;
}
}  // namespace

// Just creates: nothing is marked and no stat update is queued here, so both are left to the
// caller. Effects that are not of self-use type are handled by
// CreatePartyUseTypeUnitHashtagPsvEffInsts.
void UnitHelperService::InitializeSelfUseTypeUnitHashtagPsvEffInsts(WorldEntity& unitE) {
    for (const auto& [effect, tagID] : HashtagEffects(*unitE.worldGDUnit().GDUnit)) {
        if (!effect->IsSelfUseType()) continue;
        facade_.WI().CreateWorldInstPassiveEffectInstForUnit(EidOf(unitE), PassiveEffectParentType::HASHTAG, tagID, effect);
    }
}

// Replaces the hashtag instances that this unit produced for a party. Stat updates are not queued
// here; the new instances are returned so that the caller can queue their owners, as
// UpdatePassiveEffectByUserPartyMemberChange does.
std::vector<WorldEntity*> UnitHelperService::CreatePartyUseTypeUnitHashtagPsvEffInsts(WorldEntity& unitE,
                                                                                     const std::string& partyID) {
    const int32_t eid = EidOf(unitE);
    std::vector<int32_t> ignored;
    // The search goes by producer and not by owner, so it also finds the instances that teammates
    // hold because of this unit's hashtags.
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectPartyInfoPartyOwnerEid(world_, eid))) {
        if (!IsParentType(*inst, PassiveEffectParentType::HASHTAG)) continue;
        // With a party id, instances from the unit's place in another party stay untouched. An
        // empty id drops this filter.
        if (!partyID.empty() && inst->worldPassiveEffectPartyInfo().PartyID != partyID) continue;
        Mark(*inst, ignored);
    }
    std::vector<WorldEntity*> made;
    for (const auto& [effect, tagID] : HashtagEffects(*unitE.worldGDUnit().GDUnit)) {
        if (!partyID.empty() && !effect->IsPartyUseType()) continue;
        auto insts = facade_.WI().CreateWorldInstPassiveEffectInstForUnit(eid, PassiveEffectParentType::HASHTAG, tagID,
                                                                          effect, partyID);
        made.insert(made.end(), insts.begin(), insts.end());
    }
    return made;
}

// Rebuilds everything of parent type GEAR on the unit from the gears it wears now: the gears' own
// effects, those of their card items and the region set. No stat update is queued here.
void UnitHelperService::UpdateUnitAllGearPsvEffInst(WorldEntity& unitE) {
    const int32_t eid = EidOf(unitE);
    std::vector<int32_t> ignored;
    // No gear id is compared, so effects of gears that were taken off go as well, together with
    // card and region-set effects.
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world_, eid))) {
        if (IsParentType(*inst, PassiveEffectParentType::GEAR)) Mark(*inst, ignored);
    }
    std::vector<WorldEntity*> gears;
    // An empty slot and a guid without a gear entity are both skipped, so the list can hold from
    // zero to three gears, in slot order.
    auto add = [&](const std::optional<std::string>& guid) {
        if (!guid || guid->empty()) return;
        if (WorldEntity* g = ContextsExtensions::GetEntityWithWorldGearGuid(world_, *guid)) gears.push_back(g);
    };
    if (unitE.hasWorldUnitGearPartGA()) add(unitE.worldUnitGearPartGA().gearGuid);
    if (unitE.hasWorldUnitGearPartGB()) add(unitE.worldUnitGearPartGB().gearGuid);
    if (unitE.hasWorldUnitGearPartGC()) add(unitE.worldUnitGearPartGC().gearGuid);

    auto& wi = facade_.WI();
    const GD::Unit& row = *unitE.worldGDUnit().GDUnit;
    for (WorldEntity* gear : gears) {
        const GD::Gear& gd = *gear->worldGDGear().GDGear;
        for (const std::string& effectID : gd.effectIDs) {
            const GD::PassiveEffect* effect = Data().GetPE(effectID);
            if (!effect) throw ZRException("Gear " + gd.id + ": no passive effect " + effectID);
            // The value is computed per gear entity and not per data row, since two gears of the
            // same row can differ in it.
            const float value = facade_.GetGearPassiveEffectStatValue(*gear, effectID);
            for (WorldEntity* inst : wi.CreateWorldInstPassiveEffectInstForUnit(eid, PassiveEffectParentType::GEAR, gd.id, effect)) {
                // This component is also how UpdateGearBasicPsvEffInst later recognises the
                // instances whose value it has to refresh.
                inst->ReplaceWorldPassiveEffectGearBasicStat(value);
            }
        }
        // Card effects are filed under the gear's id, not the card's, and get no basic stat value
        // from this code.
        const std::string mc = gear->hasWorldGearMCItemID() ? gear->worldGearMCItemID().Value : std::string();
        if (!mc.empty()) {
            const GD::Item* item = Data().Get<GD::Item>(mc);
            if (!item) throw ZRException("Gear " + gd.id + ": no monster card item " + mc);
            for (const GD::PassiveEffect* effect : item->ECEffects()) {
                if (effect) wi.CreateWorldInstPassiveEffectInstForUnit(eid, PassiveEffectParentType::GEAR, gd.id, effect);
            }
        }
    }
    // The region set: three worn gears of the unit's own region; its grade is their lowest.
    if (gears.size() == 3 && std::all_of(gears.begin(), gears.end(), [&](WorldEntity* g) {
            return g->worldGDGear().GDGear->Region() == row.Region();
        })) {
        // The weakest gear decides: grades 7, 5 and 6 give the set effect of grade 5. The size
        // check above guarantees that gears[0] exists.
        int32_t grade = gears[0]->worldGDGear().GDGear->grade;
        for (WorldEntity* g : gears) grade = std::min(grade, g->worldGDGear().GDGear->grade);
        const GD::GearRegionSetEffect& set = Queries().GetGearRegionSetEffect(row.region_s(), row.Specialty(), grade);
        // The set effects take the id of the first gear as their parent id, so they share it with
        // that gear's own effects. Code that searches by gear id must tell the two apart, for
        // instance by the basic stat component.
        const std::string& firstID = gears[0]->worldGDGear().GDGear->id;
        for (const GD::PassiveEffect* effect : set.Effects) {
            if (effect) wi.CreateWorldInstPassiveEffectInstForUnit(eid, PassiveEffectParentType::GEAR, firstID, effect);
        }
    }
}

// Refreshes the stat values of a worn gear in place, without destroying or creating instances. A
// gear without a wearer, or whose wearer has no entity, has nothing to refresh.
void UnitHelperService::UpdateGearBasicPsvEffInst(WorldEntity& gearE) {
    if (!gearE.hasWorldGearUnitGuid() || gearE.worldGearUnitGuid().Value.empty()) return;
    WorldEntity* wearer = ContextsExtensions::GetEntityWithWorldUnitGuid(world_, gearE.worldGearUnitGuid().Value);
    if (!wearer) return;
    const std::string& gearID = gearE.worldGDGear().GDGear->id;
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world_, EidOf(*wearer)))) {
        // The parent id alone is not enough: card effects and region-set effects can carry the
        // same gear id, but are not given a basic stat when they are made.
        if (inst->worldPassiveEffectInst().ParentID != gearID || !inst->hasWorldPassiveEffectGearBasicStat()) continue;
        const GD::PassiveEffect* effect = inst->worldPassiveEffectData().Data;
        // The value is computed by the same call as in UpdateUnitAllGearPsvEffInst, so a refreshed
        // instance and a rebuilt one agree.
        inst->ReplaceWorldPassiveEffectGearBasicStat(facade_.GetGearPassiveEffectStatValue(gearE, effect->effectID));
    }
}

// ---- parties and battle modes ----

namespace {
// Refills the caller's list, dropping what it held but keeping its capacity, which is what
// UpdateEnemyNightmareEffects relies on to reuse one list.
void FillPartiesWithPrefix(WorldContext& world, std::string_view prefix, bool enemy,
                           std::vector<WorldEntity*>& parties) {
    parties.clear();
    for (WorldEntity* e : world.GetGroup(WorldMatcher::WorldPartyID()).GetEntities()) {
        // The battle mode is recognised by the start of the party id, with case counting: prefix
        // "Abyss" accepts "Abyss1" but not "abyss1". Parties already marked destroyed are left
        // out.
        if (e->isWorldPartyEnemy() == enemy && !e->isWorldDestroyed() && e->worldPartyID().Value.starts_with(prefix)) {
            parties.push_back(e);
        }
    }
}

std::vector<WorldEntity*> PartiesWithPrefix(WorldContext& world, std::string_view prefix, bool enemy) {
    std::vector<WorldEntity*> parties;
    FillPartiesWithPrefix(world, prefix, enemy, parties);
    return parties;
}
}  // namespace

// Marks the members' instances of one parent type that belong to the given parties. Call it before
// creating replacements: it selects by type and party id, so it would mark fresh instances as
// well.
void UnitHelperService::SetDestroyPsvEffsByParentType(const std::vector<WorldEntity*>& partyEs,
                                                      PassiveEffectParentType parentType) {
    for (WorldEntity* party : partyEs) {
        const std::string partyID = party->worldPartyID().Value;
        const std::vector<int32_t> eids = party->hasWorldPartyUnitEids() ? party->worldPartyUnitEids().Value
                                                                          : std::vector<int32_t>{};
        for (int32_t eid : eids) {
            // A negative eid stands for no member, and an eid without an entity is passed over;
            // neither gets a stat update.
            WorldEntity* member = eid >= 0 ? ContextsExtensions::GetEntityWithId(world_, eid) : nullptr;
            if (!member) continue;
            std::vector<int32_t> ignored;
            for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world_, eid))) {
                // The party id has to match too, because a unit can hold instances of the same
                // type through another party, and those must stay.
                if (IsParentType(*inst, parentType) && inst->hasWorldPassiveEffectPartyInfo() &&
                    inst->worldPassiveEffectPartyInfo().PartyID == partyID) {
                    Mark(*inst, ignored);
                }
            }
            // Queued for each member found, even if none of its instances was marked, since
            // callers go on to create new ones for the same parties.
            AddUpdateUIStatProxy(eid);
        }
    }
}

// The counterpart of SetDestroyPsvEffsByParentType for instances that belong to no unit. No stat
// update is queued here.
void UnitHelperService::SetDestroyPsvEffsByParentTypeForGlobalUseType(PassiveEffectParentType parentType) {
    std::vector<int32_t> ignored;
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstParentType(world_, parentType))) {
        // Owner -1 marks a global instance. Instances of the same type held by units are left to
        // the party rebuild.
        if (inst->worldPassiveEffectInst().OwnerEid == -1) Mark(*inst, ignored);
    }
}

// Rebuilds what a user party gives its members after its line-up changed. First the party's old
// instances are marked, then mode effects, skills and hashtags are made anew, and at the end all
// units touched on the way are queued.
void UnitHelperService::UpdatePassiveEffectByUserPartyMemberChange(WorldEntity& partyE) {
    const std::string partyID = partyE.worldPartyID().Value;
    const std::vector<int32_t> eids = partyE.worldPartyUnitEids().Value;
    std::vector<int32_t> touched;
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectPartyInfoPartyID(world_, partyID))) {
        WorldEntity* owner = ContextsExtensions::GetEntityWithId(world_, inst->worldPassiveEffectInst().OwnerEid);
        // Instances held by enemy units, or whose owner no longer exists, are not this rebuild's
        // to remove.
        if (!owner || !owner->isWorldUserOwned()) continue;
        // Instances of ubiquitous parent types are kept, so the creation steps below must not be
        // expected to replace them.
        if (GameEnums::PsvEffHelper::IsPsvEffParentTypeUbiquitous(inst->worldPassiveEffectInst().ParentType)) continue;
        Mark(*inst, touched);
    }
    const std::vector<WorldEntity*> only{&partyE};
    // Each of these four calls creates nothing when its mode has no data in the world: no abyss
    // buffs, no room in play or no nightmare set.
    CreatePartyPsvEffInstByAbyssForParties(only);
    CreatePartyPsvEffInstByAssaultClashForParties(only, PassiveEffectParentType::ASSAULT);
    CreatePartyPsvEffInstByAssaultClashForParties(only, PassiveEffectParentType::CLASH);
    CreatePartyPsvEffInstByNightmareForParties(only, static_cast<GameEnums::TeamType>(0));
    auto& wi = facade_.WI();
    for (int32_t eid : eids) {
        if (eid < 0) continue;
        WorldEntity* member = ContextsExtensions::GetEntityWithId(world_, eid);
        if (!member) continue;
        const GD::Unit& row = *member->worldGDUnit().GDUnit;
        const int32_t level = member->hasWorldUnitFollowLevel() ? member->worldUnitFollowLevel().Value : 0;
        for (const GD::PassiveSkill_V3* skill : Queries().GetAvailV3PassiveSkills(row.id, level)) {
            if (!skill || level < Queries().GetPassiveSkillV3OpenLv(skill->skillNo, skill->skillLv)) continue;
            for (const GD::PassiveEffect* effect : skill->Effects) {
                // Just the party-use effects are made here, because the marking above went through
                // the party's index. Effects without party information were not in it and still
                // stand.
                if (!effect || !effect->IsPartyUseType()) continue;
                for (WorldEntity* inst : wi.CreateWorldInstPassiveEffectInstForUnit(
                         eid, PassiveEffectParentType::NEW_PASSIVE_SKILL, skill->id, effect, partyID)) {
                    AppendUnique(touched, inst->worldPassiveEffectInst().OwnerEid);
                }
            }
        }
        // This call does its own marking and queueing, so its instances need not be added to the
        // touched list.
        ResetAndCreatePsvEffForUnitByUpperPassiveSkill(*member);
        for (WorldEntity* inst : CreatePartyUseTypeUnitHashtagPsvEffInsts(*member, partyID)) {
            AppendUnique(touched, inst->worldPassiveEffectInst().OwnerEid);
        }
        AddUpdateUIStatProxy(eid);
    }
    // Units outside the party that lost or gained an instance of it are recomputed too.
    QueueUpdates(touched);
}

// Marks the party's instances except those held by user-owned units, then has the nightmare
// effects of the enemy parties made again.
void UnitHelperService::UpdatePassiveEffectByEnemyPartyMemberChange(WorldEntity& partyE) {
    // Every enemy group's spawn calls this: the party's id, its members and its instances are
    // copied into lists kept on this thread (taken out while a call runs).
    thread_local std::string keptPartyID;
    thread_local std::vector<int32_t> keptEids, keptIgnored;
    thread_local std::vector<WorldEntity*> keptInsts;
    std::string partyID = std::move(keptPartyID);
    std::vector<int32_t> eids = std::move(keptEids), ignored = std::move(keptIgnored);
    std::vector<WorldEntity*> insts = std::move(keptInsts);
    partyID.assign(partyE.worldPartyID().Value);
    const auto& members = partyE.worldPartyUnitEids().Value;
    eids.assign(members.begin(), members.end());
    ignored.clear();
    const auto& withParty = ContextsExtensions::GetEntitiesWithWorldPassiveEffectPartyInfoPartyID(world_, partyID);
    // Copied for the same reason as Copy is used elsewhere, but into the kept list, so that its
    // room is reused.
    insts.assign(withParty.begin(), withParty.end());
    for (WorldEntity* inst : insts) {
        WorldEntity* owner = ContextsExtensions::GetEntityWithId(world_, inst->worldPassiveEffectInst().OwnerEid);
        // The test is the reverse of the user-party one: an instance whose owner is gone is marked
        // here, while the user variant skips it.
        if (owner && owner->isWorldUserOwned()) continue;
        Mark(*inst, ignored);
    }
    // Works on all enemy nightmare parties and not just this one, marking their instances before
    // it makes new ones.
    UpdateEnemyNightmareEffects();
    for (int32_t eid : eids) {
        if (eid >= 0) AddUpdateUIStatProxy(eid);
    }
    // Hands the room back for the next call. If something above throws, this is skipped and the
    // next call merely allocates again, since each list is refilled or cleared before use.
    keptPartyID = std::move(partyID);
    keptEids = std::move(eids);
    keptIgnored = std::move(ignored);
    keptInsts = std::move(insts);
}

void UnitHelperService::UpdateEnemyNightmareEffects() {
    // Every enemy group's spawn comes here: the list keeps its room (taken out while a call runs).
    thread_local std::vector<WorldEntity*> kept;
    std::vector<WorldEntity*> parties = std::move(kept);
    FillPartiesWithPrefix(world_, "Nightmare", true, parties);
    SetDestroyPsvEffsByParentType(parties, PassiveEffectParentType::NIGHTMARE);
    // Team value 1 selects the effects meant for the enemy side; the user-side calls pass 0.
    CreatePartyPsvEffInstByNightmareForParties(parties, static_cast<GameEnums::TeamType>(1));
    kept = std::move(parties);
}

namespace {
// A buff's data row with the id it was looked up by. The id becomes the parent id of the
// instances; the row is owned by the game data.
struct AbyssRow {
    std::string id;
    const GD::AbyssBuff* row;
};
// Turns the world's current abyss buffs into data rows, for both the party and the global rebuild.
// Without buffs the result is empty; a buff without a row is a data error and throws.
std::vector<AbyssRow> AbyssBuffRows(WorldContext& world, const GD::IGameData& data) {
    std::vector<AbyssRow> rows;
    if (!world.hasWorldInfiDgnAbyssBuff() || !world.worldInfiDgnAbyssBuff().Buffs) return rows;
    const int32_t number = world.hasWorldInfiDgnAbyss() ? world.worldInfiDgnAbyss().Number : 0;
    for (const auto& buff : *world.worldInfiDgnAbyssBuff().Buffs) {
        std::string id = GD::AbyssBuff::GetAbyssBuffID(number, buff.spe, buff.level);
        const GD::AbyssBuff* row = data.Get<GD::AbyssBuff>(id);
        if (!row) throw ZRException("No abyss buff row " + id);
        rows.push_back({std::move(id), row});
    }
    return rows;
}
}  // namespace

void UnitHelperService::CreatePartyPsvEffInstByAbyssForParties(const std::vector<WorldEntity*>& partyEs) {
    for (const AbyssRow& buff : AbyssBuffRows(world_, Data())) {
        for (const GD::PassiveEffect* effect : buff.row->Effects) {
            // Global-use effects are left out here, since ResetAndCreateGlobalPsvEffInstByAbyss
            // makes those. Together the two conditions cover each effect once.
            if (effect && !effect->IsGlobalUseType()) {
                facade_.WI().CreateWorldInstPassiveEffectInstForParties(partyEs, PassiveEffectParentType::ABYSS, buff.id, effect);
            }
        }
    }
}

void UnitHelperService::ResetAndCreateGlobalPsvEffInstByAbyss() {
    SetDestroyPsvEffsByParentTypeForGlobalUseType(PassiveEffectParentType::ABYSS);
    for (const AbyssRow& buff : AbyssBuffRows(world_, Data())) {
        for (const GD::PassiveEffect* effect : buff.row->Effects) {
            if (effect && effect->IsGlobalUseType()) {
                facade_.WI().CreateWorldInstPassiveEffectInstForGlobal(PassiveEffectParentType::ABYSS, buff.id, effect);
            }
        }
    }
}

// Marks and remakes the party-held effects first and then the global ones. Each half marks before
// it creates and selects by owner or party, so neither removes what the other made.
void UnitHelperService::UpdateUserAbyssEffects() {
    const auto parties = PartiesWithPrefix(world_, "Abyss", false);
    SetDestroyPsvEffsByParentType(parties, PassiveEffectParentType::ABYSS);
    CreatePartyPsvEffInstByAbyssForParties(parties);
    ResetAndCreateGlobalPsvEffInstByAbyss();
}

namespace {
// The room in play and its effects for the parent type; none without a room in play.
const std::vector<const GD::PassiveEffect*>* RoomEffects(WorldContext& world, const GD::IGameData& data,
                                                         PassiveEffectParentType parentType, std::string& roomID) {
    if (!world.hasWorldRacCurrentPlayingID() || world.worldRacCurrentPlayingID().Value.empty()) return nullptr;
    // Set only when a room is in play, so callers must check the returned pointer before they use
    // the id.
    roomID = world.worldRacCurrentPlayingID().Value;
    const GD::RoomAssaultClash* row = data.Get<GD::RoomAssaultClash>(roomID);
    if (!row) throw ZRException("No assault and clash room " + roomID);
    // Any parent type other than ASSAULT gets the clash effects. The pointer leads into the data
    // row, so nothing is copied.
    return parentType == PassiveEffectParentType::ASSAULT ? &row->AssaultEffects : &row->ClashEffects;
}
}  // namespace

void UnitHelperService::CreatePartyPsvEffInstByAssaultClashForParties(const std::vector<WorldEntity*>& partyEs,
                                                                      PassiveEffectParentType parentType) {
    std::string roomID;
    const auto* effects = RoomEffects(world_, Data(), parentType, roomID);
    if (!effects) return;
    for (const GD::PassiveEffect* effect : *effects) {
        if (effect && !effect->IsGlobalUseType()) {
            facade_.WI().CreateWorldInstPassiveEffectInstForParties(partyEs, parentType, roomID, effect);
        }
    }
}

void UnitHelperService::ResetAndCreateGlobalPsvEffInstByAssaultClash(PassiveEffectParentType parentType) {
    // Marking comes before the room check, so when no room is in play any more the old global
    // effects still go and no new ones follow.
    SetDestroyPsvEffsByParentTypeForGlobalUseType(parentType);
    std::string roomID;
    const auto* effects = RoomEffects(world_, Data(), parentType, roomID);
    if (!effects) return;
    for (const GD::PassiveEffect* effect : *effects) {
        if (effect && effect->IsGlobalUseType()) facade_.WI().CreateWorldInstPassiveEffectInstForGlobal(parentType, roomID, effect);
    }
}

// Same two halves as for the abyss. Parties are chosen by their id prefix and effects by the
// parent type, so the two must name the same mode.
void UnitHelperService::UpdateUserAssaultEffects() {
    const auto parties = PartiesWithPrefix(world_, "Assault", false);
    SetDestroyPsvEffsByParentType(parties, PassiveEffectParentType::ASSAULT);
    CreatePartyPsvEffInstByAssaultClashForParties(parties, PassiveEffectParentType::ASSAULT);
    ResetAndCreateGlobalPsvEffInstByAssaultClash(PassiveEffectParentType::ASSAULT);
}

void UnitHelperService::UpdateUserClashEffects() {
    const auto parties = PartiesWithPrefix(world_, "Clash", false);
    SetDestroyPsvEffsByParentType(parties, PassiveEffectParentType::CLASH);
    CreatePartyPsvEffInstByAssaultClashForParties(parties, PassiveEffectParentType::CLASH);
    ResetAndCreateGlobalPsvEffInstByAssaultClash(PassiveEffectParentType::CLASH);
}

// Collects the effects of the nightmare groups reached so far, for both teams and all use types;
// the callers filter. The list is empty without a nightmare set and once the next stage has
// reached the limit.
std::vector<const GD::PassiveEffect*> UnitHelperService::GetNightmarePassiveEffects() {
    std::vector<const GD::PassiveEffect*> effects;
    const int32_t perGroup = facade_.Constant<int32_t>("NIGHTMARE_ROOM_COUNT_PER_GROUP");
    if (!world_.hasWorldNightmareNightmare() || !world_.worldNightmareNightmare().Value) return effects;
    const std::string& setID = world_.worldNightmareNightmare().Value->setID;
    const GD::NightmareSet* set = setID.empty() ? nullptr : Data().Get<GD::NightmareSet>(setID);
    // An unknown set id gives no effects, whereas a missing group within a known set throws
    // further down.
    if (!set) return effects;
    const int32_t next = GetNightmareNextStage(facade_);
    if (next >= GetNightmareMaxLimitStage(facade_)) return effects;
    // Stages count from 1. With 5 rooms per group, next stage 5 gives (5 - 1) / 5 + 1 = 1 and next
    // stage 11 gives (11 - 1) / 5 + 1 = 3. A room count of 0 is treated as group 1 to avoid
    // dividing by zero.
    const int32_t current = perGroup == 0 ? 1 : (next - 1) / perGroup + 1;
    // Effects start with group 2 and add up: in group 3 those of groups 2 and 3 apply, and in
    // group 1 there are none.
    for (int32_t group = 2; group <= current; ++group) {
        const GD::NightmareGroup* g = set->GetGroup(group);
        if (!g) throw ZRException("Nightmare set " + setID + " has no group " + std::to_string(group));
        effects.insert(effects.end(), g->Effects.begin(), g->Effects.end());
    }
    return effects;
}

void UnitHelperService::CreatePartyPsvEffInstByNightmareForParties(const std::vector<WorldEntity*>& partyEs,
                                                                   GameEnums::TeamType team) {
    // Team 0 takes the ally effects and any other value the enemy effects, so one nightmare effect
    // list serves both sides.
    const auto wanted = static_cast<int32_t>(team) == 0 ? GameEnums::PsvEffContentType::NM_ALLY
                                                        : GameEnums::PsvEffContentType::NM_ENEMY;
    for (const GD::PassiveEffect* effect : GetNightmarePassiveEffects()) {
        if (!effect || effect->IsGlobalUseType() || effect->ContentType() != wanted) continue;
        // All nightmare instances share the parent id "NM", so they can be told apart by effect
        // but not by group.
        facade_.WI().CreateWorldInstPassiveEffectInstForParties(partyEs, PassiveEffectParentType::NIGHTMARE, "NM", effect);
    }
}

void UnitHelperService::ResetAndCreateGlobalPsvEffInstByNightmare() {
    SetDestroyPsvEffsByParentTypeForGlobalUseType(PassiveEffectParentType::NIGHTMARE);
    for (const GD::PassiveEffect* effect : GetNightmarePassiveEffects()) {
        if (effect && effect->IsGlobalUseType()) {
            facade_.WI().CreateWorldInstPassiveEffectInstForGlobal(PassiveEffectParentType::NIGHTMARE, "NM", effect);
        }
    }
}

// User parties and global effects only; the enemy parties are rebuilt by
// UpdateEnemyNightmareEffects.
void UnitHelperService::UpdateUserNightmareEffects() {
    const auto parties = PartiesWithPrefix(world_, "Nightmare", false);
    SetDestroyPsvEffsByParentType(parties, PassiveEffectParentType::NIGHTMARE);
    CreatePartyPsvEffInstByNightmareForParties(parties, static_cast<GameEnums::TeamType>(0));
    ResetAndCreateGlobalPsvEffInstByNightmare();
}

// ---- relics, relic sets and embassy skills ----

void UnitHelperService::UpdateUserRelicSetEffect(const std::vector<std::string>& relicGuids) {
    const std::vector<std::string> current =
        world_.hasWorldRelicUserSetEffect() ? world_.worldRelicUserSetEffect().RelicSetIDs : std::vector<std::string>{};
    // Groups by region, in the order of each region's first relic.
    std::vector<std::pair<std::string, std::vector<const GD::Relic*>>> groups;
    // A guid that leads to no relic with data throws, unlike in
    // ResetAndCreatePsvEffByUserRelicNew, which skips it.
    for (const std::string& guid : relicGuids) {
        WorldEntity* relic = ContextsExtensions::GetEntityWithWorldRelicGuid(world_, guid);
        if (!relic || !relic->hasWorldGDRelic() || !relic->worldGDRelic().Value) {
            throw ZRException("UpdateUserRelicSetEffect: no relic of guid " + guid);
        }
        const GD::Relic* row = relic->worldGDRelic().Value;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row->region; });
        if (it == groups.end()) {
            groups.push_back({row->region, {row}});
        } else {
            it->second.push_back(row);
        }
    }
    std::vector<std::string> sets;
    for (const auto& [region, rows] : groups) {
        // A set needs exactly three relics of one region; two or four of them give none.
        if (rows.size() != 3) continue;
        const std::string& nameID = rows[0]->nameID;
        // The three must also share one name id, so mixed relics of a region form no set.
        if (!std::all_of(rows.begin(), rows.end(), [&nameID](const GD::Relic* r) { return r->nameID == nameID; })) continue;
        const GD::Relic* lowest = rows[0];
        for (const GD::Relic* r : rows) {
            // The lowest grade decides the set: grades 3, 2 and 2 give the set id of the second
            // relic, as the strict comparison keeps the earlier one on a tie.
            if (r->grade < lowest->grade) lowest = r;
        }
        sets.push_back(lowest->setID);
    }
    // The component is replaced only on a difference, so an unchanged result does not touch it.
    // The comparison includes order: the same sets in another region order count as a change.
    if (sets != current) world_.ReplaceWorldRelicUserSetEffect(std::move(sets));
}

namespace {
// Records which stat a STAT effect changes on the instance. Other effect types get no index, and a
// STAT effect whose record is of another class throws.
void AddStatIndex(WorldEntity& inst, const GD::PassiveEffect& effect) {
    if (effect.PassiveEffectType() != GameEnums::PassiveEffectType::STAT) return;
    const auto* stat = dynamic_cast<const GD::PassiveEffect_STAT*>(&effect);
    if (!stat) throw ZRException("Passive effect " + effect.effectID + " is of type STAT without a stat record");
    inst.ReplaceWorldPassiveEffectStatIndex(stat->StatType());
}

// Gives each parent id once, however many instances share it, which lets callers compare whole
// relics or sets instead of single effects.
std::set<std::string> ParentIDsOf(WorldContext& world, PassiveEffectParentType type) {
    std::set<std::string> ids;
    for (WorldEntity* inst : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstParentType(world, type)) {
        if (!inst->isWorldDestroyed()) ids.insert(inst->worldPassiveEffectInst().ParentID);
    }
    return ids;
}

// Marks by parent id alone, whatever the parent type, so ids must not coincide between kinds of
// parents.
void MarkParentID(WorldContext& world, const std::string& parentID) {
    std::vector<int32_t> ignored;
    for (WorldEntity* inst : Copy(ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstParentID(world, parentID))) {
        Mark(*inst, ignored);
    }
}
}  // namespace

// Works by difference: relics no longer displayed lose their instances, newly displayed ones get
// theirs, and the rest keep what they have. With A and B live and B and C displayed, A is marked,
// C is made and B is untouched.
void UnitHelperService::ResetAndCreatePsvEffByUserRelicNew() {
    std::vector<const GD::Relic*> displayed;
    for (const std::string& guid : GetUserRelicGuidsDisplayed(facade_)) {
        WorldEntity* relic = ContextsExtensions::GetEntityWithWorldRelicGuid(world_, guid);
        if (relic && relic->hasWorldGDRelic() && relic->worldGDRelic().Value) displayed.push_back(relic->worldGDRelic().Value);
    }
    // Only live instances count as existing: a relic taken off and put back on display within one
    // frame has its marked instances replaced by new ones instead of losing its effects.
    const std::set<std::string> existing = ParentIDsOf(world_, PassiveEffectParentType::RELIC);
    std::set<std::string> wanted;
    for (const GD::Relic* r : displayed) wanted.insert(r->id);
    for (const std::string& id : existing) {
        if (!wanted.contains(id)) MarkParentID(world_, id);
    }
    std::set<std::string> made;
    for (const GD::Relic* r : displayed) {
        // The second test covers two displayed relics of the same data row: their effects are made
        // once.
        if (existing.contains(r->id) || made.contains(r->id)) continue;
        made.insert(r->id);
        for (const std::string& effectID : r->relicEffIDs) {
            const GD::PassiveEffect* effect = Data().GetPE(effectID);
            if (!effect) throw ZRException("Relic " + r->id + ": no passive effect " + effectID);
            WorldEntity* inst = facade_.WI().CreateWorldInstPassiveEffectInstForGlobal(PassiveEffectParentType::RELIC, r->id, effect);
            if (inst) AddStatIndex(*inst, *effect);
        }
    }
    // Relic instances are global and name no owner, so there is no list of touched units to queue;
    // all player units are queued instead.
    QueueUpdatesForAllPlayerUnits();
}

// Same comparison as for the relics, with set ids as parent ids, so a set that stays active keeps
// its instances. It reads the ids that UpdateUserRelicSetEffect stored, which therefore has to run
// first.
void UnitHelperService::ResetAndCreatePsvEffByUserRelicSetEffectNew() {
    const std::vector<std::string> setIDs =
        world_.hasWorldRelicUserSetEffect() ? world_.worldRelicUserSetEffect().RelicSetIDs : std::vector<std::string>{};
    const std::set<std::string> existing = ParentIDsOf(world_, PassiveEffectParentType::RELIC_SET);
    const std::set<std::string> wanted(setIDs.begin(), setIDs.end());
    for (const std::string& id : existing) {
        if (!wanted.contains(id)) MarkParentID(world_, id);
    }
    std::set<std::string> made;
    for (const std::string& setID : setIDs) {
        // A set id that occurs twice in the list still gets its effects once.
        if (existing.contains(setID) || made.contains(setID)) continue;
        made.insert(setID);
        const GD::RelicSet* set = Data().Get<GD::RelicSet>(setID);
        if (!set) throw ZRException("No relic set " + setID);
        for (const GD::PassiveEffect* effect : set->Effects) {
            if (effect) facade_.WI().CreateWorldInstPassiveEffectInstForGlobal(PassiveEffectParentType::RELIC_SET, setID, effect);
        }
    }
}

// Replaces the effects of one skill group in one region, both the skill's own and its bonus ones;
// other groups and regions keep theirs.
void UnitHelperService::ResetAndCreatePsvEffByUserEmbassySkillNew(const std::string& region,
                                                                  const std::string& skillGroupID, int32_t skillLevel) {
    MarkParentID(world_, GetEmbassyEffectParentID("EMBASSY_SKILL", region, skillGroupID));
    MarkParentID(world_, GetEmbassyEffectParentID("EMBASSY_SKILL_BONUS", region, skillGroupID));
    CreatePassiveEffectByEmbassySkill(region, skillGroupID, skillLevel);
    QueueUpdatesForAllPlayerUnits();
}

// Creates without marking, so existing instances of the same skill group stay beside the new ones
// unless the caller marks them first, as ResetAndCreatePsvEffByUserEmbassySkillNew does.
void UnitHelperService::CreatePassiveEffectByEmbassySkill(const std::string& region, const std::string& skillGroupID,
                                                          int32_t skillLevel) {
    auto create = [&](PassiveEffectParentType type, const std::string& parentID, const GD::PassiveEffect* effect) {
        if (!effect || effect->IsGlobalUseType()) return;
        if (WorldEntity* inst = facade_.WI().CreateWorldInstPassiveEffectInstForGlobal(type, parentID, effect)) {
            AddStatIndex(*inst, *effect);
        }
    };
    const std::string skillID = GetEmbassyEffectParentID("EMBASSY_SKILL", region, skillGroupID);
    for (const auto* row : Queries().GetEmbassyRegionSkillEffectsActive(region, skillGroupID, skillLevel)) {
        create(PassiveEffectParentType::EMBASSY_SKILL, skillID, row->Effect);
    }
    // The bonus effects have their own type and parent id, so they have to be marked separately
    // from the skill's effects.
    const std::string bonusID = GetEmbassyEffectParentID("EMBASSY_SKILL_BONUS", region, skillGroupID);
    for (const auto* row : Queries().GetEmbassyRegionSkillBonusEffectsActive(region, skillGroupID, skillLevel)) {
        create(PassiveEffectParentType::EMBASSY_SKILL_BONUS, bonusID, row->Effect);
    }
}

// Region "R1" and group "G2" with "EMBASSY_SKILL" give "EMBASSY_SKILL_R1_G2". Creation and marking
// both build the id here, so a change of the format keeps them in step.
std::string UnitHelperService::GetEmbassyEffectParentID(const std::string& parentType, const std::string& region,
                                                        const std::string& skillGroupID) {
    return parentType + "_" + region + "_" + skillGroupID;
}

}  // namespace World
