/*
 * Proposes which units can be ascended with which materials, and carries an ascension through from
 * request to account change. Both kinds of proposal run through Sets, which filters the recipes,
 * sorts the possible bases and then hands out materials greedily so that no unit serves twice.
 * Ascend records everything it needs about the units before it sends, since the materials are
 * destroyed once the server agrees. The reply is then handled in steps: materials are removed and
 * bases change type before the reply's change lists are applied, the remaining log and the battle
 * restart follow, and the caller's callback gets the reply with the materials' gears added.
 */
#include "game/world/ascension/AscensionService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/CultureOrder.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/protocol/Requests.h"
#include "game/protocol/UnitReplies.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/world/GameLogEntities.h"
#include "game/world/WorldGameLog.h"

namespace World::Ascension {

namespace GD = GameData::JsonObject;

namespace {

// Entities without an id component fall back on their creation index, so every unit has a number
// to be compared by.
int32_t EidOf(const WorldEntity& e) { return e.hasId() ? e.id().Value : e.creationIndex(); }
// The entity must have a unit row: the pointer is dereferenced unchecked. Sets drops entities
// without one before any helper gets to see them.
const GD::Unit& RowOf(const WorldEntity& e) { return *e.worldGDUnit().GDUnit; }
bool IsLocked(const WorldEntity& e) { return e.hasWorldConfLocked() && e.worldConfLocked().Value; }
int32_t Level(const WorldEntity& e) { return e.hasWorldUnitFollowLevel() ? e.worldUnitFollowLevel().Value : 0; }

// A filter that names a unit accepts that unit type at once. In all other cases region and rarity
// must both equal the filter's.
bool Matches(const WorldEntity& unit, const GD::UnitFilter& filter) {
    const GD::Unit& row = RowOf(unit);
    if (filter.CondUnit() && filter.CondUnit()->id == row.id) return true;
    return row.Region() == filter.CondRegion() && row.rarity == filter.CondRarity();
}

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A key-by-key comparison: the first key that differs decides; negative puts a first.
using Key = std::function<int(WorldEntity*, WorldEntity*)>;
// Units equal under every key give false both ways, as a sort comparison must, and the stable
// sorts then keep them in input order.
bool Before(const std::vector<Key>& keys, WorldEntity* a, WorldEntity* b) {
    for (const Key& key : keys) {
        const int c = key(a, b);
        if (c != 0) return c < 0;
    }
    return false;
}
// Puts the larger value first; negating the result gives ascending order, as the recommended
// material keys do with owned counts.
template <class T>
int Desc(T a, T b) {
    return a > b ? -1 : (a < b ? 1 : 0);
}

}  // namespace

AscensionService::AscensionService(WorldFacade& facade, UnitHelperService& helper, AscensionPorts ports)
    : facade_(facade), helper_(helper), ports_(std::move(ports)) {}

std::string AscensionService::Name(WorldEntity* unit) const {
    const std::string& id = RowOf(*unit).SkinNameTextID;
    return ports_.text ? ports_.text(id) : id;
}

// Keeps recipes whose base grade lies from Rare to Epic inclusive, which relies on the numeric
// order of the grade enum. Quick recipes need a named unit in every filter, recommended ones a
// region in every filter. A recipe with a null filter is dropped, which is why Sets may
// dereference filters without a check.
std::vector<const AscensionService::Recipe*> AscensionService::Recipes(bool quick) const {
    std::vector<const Recipe*> recipes;
    const GD::IGameData* data = facade_.GameData();
    if (!data) return recipes;
    for (const Recipe* recipe : data->GetList<Recipe>()) {
        const GD::Unit* base = data->Get<GD::Unit>(recipe->baseUnitID);
        if (!base) continue;
        const auto grade = static_cast<int32_t>(GD::UnitRarityToGradeName(base->rarity));
        if (grade < static_cast<int32_t>(GameEnums::GradeName::Rare) || grade > static_cast<int32_t>(GameEnums::GradeName::Epic)) {
            continue;
        }
        const bool fits = std::all_of(recipe->MatUnitFilters.begin(), recipe->MatUnitFilters.end(), [&](const GD::UnitFilter* f) {
            return f && (quick ? f->CondUnit() != nullptr : f->CondRegion() != GameEnums::Region::NULL_VAL);
        });
        if (fits) recipes.push_back(recipe);
    }
    return recipes;
}

std::vector<AscendableUnitSet> AscensionService::GetQuickAscendableUnitSets(const std::vector<int32_t>& unitEids) {
    return Sets(unitEids, true);
}

std::vector<AscendableUnitSet> AscensionService::GetRecommandAscendableUnitSets(const std::vector<int32_t>& unitEids) {
    return Sets(unitEids, false);
}

// Works in three stages: turn the ids into units, sort the unlocked ones that have a recipe into
// bases, then give each base in turn the best materials still free. Because earlier bases choose
// first, the base order decides who gets a scarce material.
std::vector<AscendableUnitSet> AscensionService::Sets(const std::vector<int32_t>& unitEids, bool quick) {
    WorldContext& world = facade_.Context();
    const std::vector<const Recipe*> recipes = Recipes(quick);
    std::vector<WorldEntity*> units;
    // Ids that resolve to no entity, or to one without a unit row, are dropped silently.
    for (int32_t eid : unitEids) {
        WorldEntity* e = ContextsExtensions::GetEntityWithId(world, eid);
        if (e && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit) units.push_back(e);
    }
    // Of several fitting recipes for one base type the first in list order is used, both to admit
    // a base and to choose its materials. The map below serves the sort keys alone.
    auto firstRecipe = [&](const std::string& unitID) -> const Recipe* {
        for (const Recipe* r : recipes) {
            if (r->baseUnitID == unitID) return r;
        }
        return nullptr;
    };
    // The recommended orderings look a unit's recipe up by its type among all recipes; a later
    // recipe of the same base replaces an earlier one.
    std::unordered_map<std::string, const Recipe*> recipeOf;
    if (const GD::IGameData* data = facade_.GameData()) {
        for (const Recipe* r : data->GetList<Recipe>()) recipeOf[r->baseUnitID] = r;
    }
    // Counts cover the whole account, not just the units passed in, so the recommended order does
    // not change with what a screen happens to list.
    std::unordered_map<std::string, int32_t> owned;
    for (WorldEntity* e : world.GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) {
        if (e->hasWorldGDUnit() && e->worldGDUnit().GDUnit) ++owned[RowOf(*e).id];
    }
    auto ownedOf = [&](const std::string& unitID) {
        auto it = owned.find(unitID);
        return it == owned.end() ? 0 : it->second;
    };
    auto power = [&](WorldEntity* e) { return helper_.GetUnitDefaultPower(EidOf(*e)); };
    const Key byPower = [&](WorldEntity* a, WorldEntity* b) { return Desc(power(a), power(b)); };
    const Key byLevel = [](WorldEntity* a, WorldEntity* b) { return Desc(Level(*a), Level(*b)); };
    const Key byName = [&](WorldEntity* a, WorldEntity* b) { return ZR::Text::CultureCompare(Name(a), Name(b)); };

    std::vector<Key> baseKeys;
    std::vector<Key> matKeys;
    // Quick bases go by rarity, then power, level and name. Recommended bases first compare owned
    // counts, and power, level and name merely break ties.
    if (quick) {
        baseKeys = {[](WorldEntity* a, WorldEntity* b) { return Desc(RowOf(*a).rarity, RowOf(*b).rarity); }, byPower, byLevel,
                    byName};
        matKeys = {byPower, byLevel};
    } else {
        // Owned units of the type in the recipe's fixUnitID; a unit without a recipe counts as 0.
        auto fixCount = [&](WorldEntity* e) {
            auto it = recipeOf.find(RowOf(*e).id);
            return it == recipeOf.end() ? 0 : ownedOf(it->second->fixUnitID);
        };
        baseKeys = {[&](WorldEntity* a, WorldEntity* b) { return Desc(fixCount(a), fixCount(b)); },
                    [&](WorldEntity* a, WorldEntity* b) { return Desc(ownedOf(RowOf(*a).id), ownedOf(RowOf(*b).id)); },
                    byPower, byLevel, byName};
        // Fewer owned units of the material's own type first; a type that is the base of no
        // recipe is counted the same way (its owned units), so it is ordered like any other.
        matKeys = {[&](WorldEntity* a, WorldEntity* b) { return -Desc(ownedOf(RowOf(*a).id), ownedOf(RowOf(*b).id)); },
                   byPower, byLevel};
    }

    // Units in the default party may be bases, but the material pool below leaves them out. Locked
    // units are in neither.
    std::vector<WorldEntity*> bases;
    for (WorldEntity* u : units) {
        if (!IsLocked(*u) && firstRecipe(RowOf(*u).id)) bases.push_back(u);
    }
    std::stable_sort(bases.begin(), bases.end(), [&](WorldEntity* a, WorldEntity* b) { return Before(baseKeys, a, b); });

    // Without a default party, or without its unit list, there are no slots and no unit is held
    // back on that account.
    WorldEntity* defaultParty = facade_.WI().GetUserParty("Default");
    const std::vector<int32_t> defaultSlots =
        defaultParty && defaultParty->hasWorldPartyUnitEids() ? defaultParty->worldPartyUnitEids().Value : std::vector<int32_t>{};
    std::vector<WorldEntity*> pool;
    for (WorldEntity* u : units) {
        if (IsLocked(*u) || Contains(defaultSlots, EidOf(*u))) continue;
        pool.push_back(u);
    }

    std::vector<int32_t> usedBase, usedMat;
    std::vector<AscendableUnitSet> sets;
    for (WorldEntity* base : bases) {
        const int32_t baseID = EidOf(*base);
        // A unit already promised as a material can no longer be a base. If units 1 and 2 are both
        // possible bases and 1 takes 2, the turn of 2 is skipped.
        if (Contains(usedMat, baseID)) continue;
        const Recipe* recipe = firstRecipe(RowOf(*base).id);
        std::vector<WorldEntity*> candidates;
        // Also leaves out bases that already have a set, so a unit cannot be ascended in one set
        // and consumed in another.
        for (WorldEntity* u : pool) {
            const int32_t id = EidOf(*u);
            if (u != base && !Contains(usedBase, id) && !Contains(usedMat, id)) candidates.push_back(u);
        }
        std::vector<int32_t> chosen;
        // Filters are served in recipe order and each takes the best fitting unit not yet chosen
        // for this base. A choice is not revised for the sake of a later filter.
        for (const GD::UnitFilter* filter : recipe->MatUnitFilters) {
            std::vector<WorldEntity*> fit;
            for (WorldEntity* u : candidates) {
                if (!Contains(chosen, EidOf(*u)) && Matches(*u, *filter)) fit.push_back(u);
            }
            if (fit.empty()) break;
            std::stable_sort(fit.begin(), fit.end(), [&](WorldEntity* a, WorldEntity* b) { return Before(matKeys, a, b); });
            chosen.push_back(EidOf(*fit.front()));
        }
        // A filter without a fitting unit ends the loop early and leaves chosen short. The base is
        // then passed over and nothing is marked as used, so its tentative materials stay free for
        // the next base.
        if (chosen.size() != recipe->MatUnitFilters.size()) continue;
        sets.push_back({baseID, chosen});
        usedBase.push_back(baseID);
        usedMat.insert(usedMat.end(), chosen.begin(), chosen.end());
    }
    return sets;
}

// Sets with materials 1, 2 and then 3 give 3, 1, 2: the order within a set is kept while the sets
// come out reversed.
std::vector<int32_t> AscensionService::GetMaterialUnitEids(const std::vector<AscendableUnitSet>& sets) {
    std::vector<int32_t> ids;
    for (const AscendableUnitSet& set : sets) ids.insert(ids.begin(), set.MaterialUnitEids.begin(), set.MaterialUnitEids.end());
    return ids;
}

// Grown means a follow level above 1. Negative ids stand for empty places and are skipped, and a
// unit without a level component does not count as grown.
bool AscensionService::IsGrownUnitInMaterialUnits(const std::vector<AscendableUnitSet>& sets) {
    for (int32_t id : GetMaterialUnitEids(sets)) {
        if (id < 0) continue;
        WorldEntity* e = ContextsExtensions::GetEntityWithId(facade_.Context(), id);
        if (e && e->hasWorldUnitFollowLevel() && e->worldUnitFollowLevel().Value > 1) return true;
    }
    return false;
}

void AscensionService::Ascend(const AscendableUnitSet& set, Callback callback) {
    Ascend(std::vector<AscendableUnitSet>{set}, std::move(callback));
}

// Takes one consumed unit out of the account. The region's level sync is handled first, while the
// unit's row and guid can still be read; the guid here is a reference into the unit's own
// component.
void AscensionService::RemoveMaterial(WorldEntity& unit) {
    WorldEntity* region = GetEmbassyRegionEntity(facade_, RowOf(unit).region_s());
    if (region && region->hasWorldEmbassyRegionLvSync() && region->worldEmbassyRegionLvSync().LvSync) {
        // Edited in place and stored again, so that its listeners hear of the change.
        const auto sync = region->worldEmbassyRegionLvSync().LvSync;
        const std::string& guid = unit.worldUnitGuid().Value;
        auto it = std::find_if(sync->follows.begin(), sync->follows.end(), [&](const auto& f) { return f.guid == guid; });
        // Noted before the erase, which invalidates the iterator.
        const bool removed = it != sync->follows.end();
        if (removed) sync->follows.erase(it);
        const bool wasLead = sync->lead == guid;
        if (wasLead) sync->lead.clear();
        // Stored again only if a follower or the lead really went, so listeners are not woken for
        // a unit that had no part in the sync.
        if (removed || wasLead) region->ReplaceWorldEmbassyRegionLvSync(sync);
    }
    IWorldInstService& wi = facade_.WI();
    wi.LeaveFromAllButDefaultParty(unit);
    wi.DestroyWorldInstAllGearsInUnit(unit);
    wi.DestroyWorldInstUnit(unit);
    RemoveEmbassyRegionLvSyncUnitKeepAvailTime(facade_, unit);
}

namespace LD = ZR::GameLog::LogData;

// Collects the logs, gears and guids, builds the request and sends it with one handler per reply
// step. Data that several steps need is shared or copied into the handlers, because this call
// returns before they are done with it. Some handlers use the service itself, so it has to live
// until the reply has been handled.
void AscensionService::Ascend(const std::vector<AscendableUnitSet>& sets, Callback callback) {
    WorldContext& world = facade_.Context();
    // Negative ids, such as the default base id of a set, resolve to null without a lookup.
    auto unitOf = [&](int32_t id) { return id >= 0 ? ContextsExtensions::GetEntityWithId(world, id) : nullptr; };
    WorldEntity* defaultParty = facade_.WI().GetUserParty("Default");
    const std::vector<int32_t> slots =
        defaultParty && defaultParty->hasWorldPartyUnitEids() ? defaultParty->worldPartyUnitEids().Value : std::vector<int32_t>{};
    // Decided before sending, from the party as it stands now. One base or material in a default
    // slot is enough to ask for a restart.
    bool restart = false;
    for (const AscendableUnitSet& set : sets) {
        restart = restart || Contains(slots, set.BaseUnitEid) ||
                  std::any_of(set.MaterialUnitEids.begin(), set.MaterialUnitEids.end(), [&](int32_t id) { return Contains(slots, id); });
    }
    const std::vector<int32_t> materials = GetMaterialUnitEids(sets);
    const auto account = facade_.LogAccountValues();
    auto deleteLog = std::make_shared<LD::char_delete>(LD::char_delete::Ascend);
    auto gearResults = std::make_shared<std::vector<ZR::Res::AddValuResult>>();
    std::vector<std::string> materialGuids;
    // Gears and character data are copied now, because after confirmation the units and their
    // gears no longer exist to be read. The guids are kept rather than entity pointers, and the
    // units are looked up again when the reply comes.
    for (int32_t id : materials) {
        WorldEntity* unit = unitOf(id);
        if (!unit) continue;
        auto gears = facade_.GetUnitEquippedGearValuObjs(*unit);
        gearResults->insert(gearResults->end(), gears.begin(), gears.end());
        deleteLog->AddCharData(GameLogRecord::CharDataOf(*unit));
        materialGuids.push_back(unit->worldUnitGuid().Value);
    }

    ZR::Param::UnitAscendV2 prm;
    auto upgradeLogs = std::make_shared<std::map<std::string, LD::char_upgrade>>();
    for (const AscendableUnitSet& set : sets) {
        WorldEntity* base = unitOf(set.BaseUnitEid);
        // A set whose base cannot be found adds no entry to the request.
        if (!base) continue;
        ZR::Param::UnitAscendV2::AscendInfo info;
        info.baseUnitGuid = base->worldUnitGuid().Value;
        std::vector<GameLogRecord::ckd::char_data> used;
        for (int32_t id : set.MaterialUnitEids) {
            if (WorldEntity* m = unitOf(id)) {
                info.matUnitGuids.push_back(m->worldUnitGuid().Value);
                used.push_back(GameLogRecord::CharDataOf(*m));
            }
        }
        // One upgrade log per base guid: if a base appears in two sets, the data of the first is
        // kept. The material records are moved, so they must not be read after this.
        if (!upgradeLogs->contains(info.baseUnitGuid)) {
            LD::char_upgrade r;
            r.SetOldCharData(GameLogRecord::CharDataOf(*base), std::move(used));
            upgradeLogs->emplace(info.baseUnitGuid, std::move(r));
        }
        prm.infos.push_back(std::move(info));
    }

    if (ports_.openLoadingWindow) ports_.openLoadingWindow("unit/ascendV2", false);
    ReplySteps<ZR::Endpoint::UnitAscendV2> steps;
    steps.onNotOK = [this](const ZR::Res::UnitAscendV2&) {
        // The server refused: nothing was taken from the account.
        if (ports_.closeLoadingWindow) ports_.closeLoadingWindow("unit/ascendV2");
        if (ports_.refused) ports_.refused();
    };
    // The materials go first, then each base changes type, all ahead of the reply's change lists.
    steps.beforeApply = [this, materialGuids, upgradeLogs, account](const ZR::Res::UnitAscendV2& res) {
        if (ports_.closeLoadingWindow) ports_.closeLoadingWindow("unit/ascendV2");
        WorldContext& ctx = facade_.Context();
        for (const std::string& guid : materialGuids) {
            // A guid that no longer resolves is passed over.
            if (WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(ctx, guid)) RemoveMaterial(*unit);
        }
        for (const auto& result : res.results) {
            WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(ctx, result.baseUnitGuid);
            const GD::Unit* row = facade_.GameData() ? facade_.GameData()->Get<GD::Unit>(result.newTypeID) : nullptr;
            // A result is skipped if its base is gone or its new type has no row in the game data;
            // the other results still go through.
            if (!unit || !row) continue;
            // The type must change before SetCurCharData below, so that the log holds the old unit
            // from before the call next to the new one.
            facade_.ChangeUnitType(*unit, row);
            auto it = upgradeLogs->find(result.baseUnitGuid);
            if (it == upgradeLogs->end()) continue;
            LD::char_upgrade& r = it->second;
            r.SetCurCharData(GameLogRecord::CharDataOf(*unit));
            std::vector<GameLogRecord::ckd::reward_data> rewards;
            for (const auto& valu : result.disassemValus) {
                // Null entries in the reward list are left out of the log.
                if (valu) rewards.push_back(GameLogRecord::CommonKeyDataUtil::GetRewardData(*valu));
            }
            r.SetRewardData(std::move(rewards));
            r.Success(true);
            r.SetRsn("upgrade");
            facade_.WriteLog(GameLogRecord::FromCatalogue(r, account));
        }
    };
    // One delete log covers the materials of all sets, and the restart happens at most once
    // however many sets touched the party.
    steps.afterApply = [this, deleteLog, restart, account](const ZR::Res::UnitAscendV2&) {
        deleteLog->SetRsn("upgrade");
        facade_.WriteLog(GameLogRecord::FromCatalogue(*deleteLog, account));
        if (restart && ports_.restartIdleBattle) ports_.restartIdleBattle();
        if (ports_.logEvent) ports_.logEvent("temple", "temple_upgrade");
    };
    // The reply is const, so the gears are put into a copy. They come from the snapshot taken
    // before sending, as the units that wore them have been destroyed by now.
    steps.onSuccess = [callback = std::move(callback), gearResults](const ZR::Res::UnitAscendV2& res) {
        if (!callback) return;
        ZR::Res::UnitAscendV2 withGears = res;
        withGears.matUnitEquipGears = *gearResults;
        callback(withGears);
    };
    facade_.SendSeq<ZR::Endpoint::UnitAscendV2>(prm, std::move(steps));
}

}  // namespace World::Ascension
