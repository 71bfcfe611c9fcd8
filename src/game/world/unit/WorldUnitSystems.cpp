/*
 * Twenty reactive systems, run as one chain by WorldUnitSystems, keep unit levels, passive
 * effects, interface stats and account power in line with the World context. Component changes are
 * collected and filtered, and the shared UnitHelperService does most of the work on what remains.
 * Several early systems only add a stat request; CalcAndReplaceAllUIStatsSystem serves those
 * requests and chooses the units that represent the account's power, which
 * UpdateAccountPowerSystem then sums. The first eighteen build on ChainSystem, the last two on
 * RequestSystem, which also picks up requests noted between its turns. The order in which the
 * systems are added is therefore part of the logic.
 */
#include "game/world/unit/WorldUnitSystems.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldRelics.h"

namespace World::Unit::Systems {

namespace {

using Entities = std::vector<WorldEntity*>;
using Trigger = std::pair<Ecs::Matcher, Ecs::GroupEvent>;

// An entity without an id component is known by its creation index instead.
int32_t EidOf(const WorldEntity& e) { return e.hasId() ? e.id().Value : e.creationIndex(); }

// Null when the entity has no row component, and also when the component holds a null row, so a
// caller that has not ruled out both must test the result.
const GameData::JsonObject::Unit* RowOf(const WorldEntity& e) {
    return e.hasWorldGDUnit() ? e.worldGDUnit().GDUnit : nullptr;
}

// Each matcher and event pair becomes one source of a single collector, which lets a system react
// to several groups, as the level and gear systems do.
std::unique_ptr<Ecs::Collector<WorldEntity>> Collect(WorldContext& world, const std::vector<Trigger>& triggers) {
    std::vector<Ecs::CollectorBase::Source> sources;
    for (const auto& [matcher, event] : triggers) sources.push_back({&world.GetGroupBase(matcher), event});
    return std::make_unique<Ecs::Collector<WorldEntity>>(std::move(sources));
}

// A system of the chain: a collector, a filter and an action over the kept entities.
class ChainSystem : public Ecs::ReactiveSystem<WorldEntity> {
public:
    ChainSystem(UnitHelperService& helper, const std::vector<Trigger>& triggers)
        : ReactiveSystem(Collect(helper.Context(), triggers)), h(helper) {}

protected:
    // What the system keeps of the collected entities; entities flagged for the cleanup (a
    // temporary unit measured for its power, say) are never kept.
    virtual bool Keep(WorldEntity* e) = 0;
    // Final, so that a derived system can narrow the choice through Keep but cannot drop the test
    // for destroyed entities.
    bool Filter(WorldEntity* e) final { return !e->isWorldDestroyed() && Keep(e); }

    UnitHelperService& h;
};

Trigger Added(const Ecs::Matcher& m) { return {m, Ecs::GroupEvent::Added}; }
Ecs::Matcher All(std::initializer_list<const Ecs::Matcher*> ms) { return WorldMatcher::AllOf(ms); }

}  // namespace

// 1. Effective levels: a follower of its region's level-sync lead takes the lead's body level.
class UnitLevelUpdateSystem final : public ChainSystem {
public:
    explicit UnitLevelUpdateSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(All({&WorldMatcher::WorldUnitGuid(), &WorldMatcher::WorldUnitBodyLevel()})),
                          Added(All({&WorldMatcher::WorldEmbassyRegionRegionID(),
                                     &WorldMatcher::WorldEmbassyRegionLvSync()}))}) {}

protected:
    // Two kinds of entity pass: owned units with a body level, and embassy regions with level-sync
    // data. ExecuteEntities reduces both to a region id.
    bool Keep(WorldEntity* e) override {
        return (e->hasWorldUnitGuid() && e->isWorldUserOwned() && e->hasWorldUnitBodyLevel()) ||
               (e->hasWorldEmbassyRegionRegionID() && e->hasWorldEmbassyRegionLvSync());
    }
    void ExecuteEntities(Entities& entities) override {
        // The collected entities only tell which regions are affected. When a lead levels up, its
        // followers were not collected themselves, yet their level changes too, so the owned units
        // of an affected region are all worked out again.
        std::set<std::string> regions;
        for (WorldEntity* e : entities) {
            if (e->hasWorldEmbassyRegionRegionID()) regions.insert(e->worldEmbassyRegionRegionID().Value);
            if (e->hasWorldUnitGuid() && RowOf(*e)) regions.insert(RowOf(*e)->region_s());
        }
        WorldContext& world = h.Context();
        const Ecs::Matcher units =
            All({&WorldMatcher::WorldUserOwned(), &WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()});
        const auto& group = world.GetGroup(units).GetEntities();
        // A copy, so that the walk does not depend on the group's own storage while components are
        // being replaced.
        const Entities list(group.begin(), group.end());
        for (WorldEntity* unit : list) {
            const std::string& regionID = RowOf(*unit)->region_s();
            if (!regions.contains(regionID)) continue;
            WorldEntity* region = GetEmbassyRegionEntity(h.Facade(), regionID);
            // The unit's own body level, or 0 without one, stands unless all the conditions for
            // following hold. The lead's level then replaces it and is not combined with it: with
            // a lead at 200, a follower at 120 gets 200 and one at 250 also gets 200. With no lead
            // entity, the unit at 120 stays at 120.
            int32_t level = unit->hasWorldUnitBodyLevel() ? unit->worldUnitBodyLevel().Value : 0;
            if (region && region->hasWorldEmbassyRegionLvSync() && region->worldEmbassyRegionLvSync().LvSync) {
                const auto& sync = *region->worldEmbassyRegionLvSync().LvSync;
                WorldEntity* lead = sync.lead.empty() ? nullptr : ContextsExtensions::GetEntityWithWorldUnitGuid(world, sync.lead);
                if (lead && lead->hasWorldUnitBodyLevel() && sync.IsUnitInFollow(unit->worldUnitGuid().Value)) {
                    level = lead->worldUnitBodyLevel().Value;
                }
            }
            // Systems 3, 16 and 18 are triggered by this component, so an unchanged level is left
            // alone to spare them needless work.
            if (!unit->hasWorldUnitFollowLevel() || unit->worldUnitFollowLevel().Value != level) {
                unit->ReplaceWorldUnitFollowLevel(level);
            }
        }
    }
};

// 2. The first passive effects of a new unit: self-use hashtags and its open passive skills.
class PassiveEffectGenByUnitAddSystem final : public ChainSystem {
public:
    explicit PassiveEffectGenByUnitAddSystem(UnitHelperService& h) : ChainSystem(h, {Added(WorldMatcher::WorldUnit())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldGDUnit(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* unit : entities) {
            // This part does not depend on a level, so it runs for each kept unit, before the
            // level test.
            h.InitializeSelfUseTypeUnitHashtagPsvEffInsts(*unit);
            // Without a follow level there is no passive skill to open yet.
            if (unit->hasWorldUnitFollowLevel()) {
                h.ResetAndCreatePsvEffForUnitByNewPassiveSkill(*unit);
            }
        }
    }
};

// 3. Passive skills of a level change (ownable units that are not monster animations).
class PassiveEffectGenByUnitLvSystem final : public ChainSystem {
public:
    explicit PassiveEffectGenByUnitLvSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldUnitFollowLevel())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldUnitFollowLevel() && e->hasWorldGDUnit(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* unit : entities) {
            const auto* row = RowOf(*unit);
            // Rows are tested here and not in Keep, which only asks for the component; a null row
            // is skipped as well.
            if (!row || row->IsMonsterTypeAnim() || !row->ownable) continue;
            h.ResetAndCreatePsvEffForUnitByNewPassiveSkill(*unit);
        }
    }
};

// 4. The upper passive skill of a level change.
class PassiveEffectGenByUnitUpperPassiveLvSystem final : public ChainSystem {
public:
    explicit PassiveEffectGenByUnitUpperPassiveLvSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldUnitUpperPassiveSkillLevel())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldUnitUpperPassiveSkillLevel() && e->hasWorldGDUnit(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* unit : entities) h.ResetAndCreatePsvEffForUnitByUpperPassiveSkill(*unit);
    }
};

// 5. A user party's slots changed.
class PassiveEffectUpdateByUserPartyMemberChangeSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByUserPartyMemberChangeSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldPartyUnitEids())}) {}

protected:
    // Shares its trigger with system 7. The enemy flag splits the parties between the two, so a
    // changed party is handled by exactly one of them.
    bool Keep(WorldEntity* e) override { return e->hasWorldPartyUnitEids() && !e->isWorldPartyEnemy(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* party : entities) h.UpdatePassiveEffectByUserPartyMemberChange(*party);
    }
};

// 6. Units that left a user party.
class PassiveEffectUpdateByUserPartyMemberRemovedSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByUserPartyMemberRemovedSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldProxyUnitRemovedFromParty())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldProxyUnitRemovedFromParty(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* notice : entities) {
            // Copied out of the notice, so the loop does not rely on the component while the
            // helper adds requests to the context.
            const std::vector<int32_t> eids = notice->worldProxyUnitRemovedFromParty().EidList;
            for (int32_t eid : eids) h.AddUpdateUIStatProxy(eid);
            // The notice is used up after one run. The flag leaves it to the cleanup, and until
            // then Filter turns it away if it is collected again.
            notice->isWorldDestroyed(true);
        }
    }
};

// 7. An enemy party's slots changed.
class PassiveEffectUpdateByEnemyPartyMemberChangeSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByEnemyPartyMemberChangeSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldPartyUnitEids())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldPartyUnitEids() && e->isWorldPartyEnemy(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* party : entities) h.UpdatePassiveEffectByEnemyPartyMemberChange(*party);
    }
};

// 8. A relic was put on display: once per run.
class PassiveEffectUpdateByUserRelicDisplaySystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByUserRelicDisplaySystem(UnitHelperService& h)
        : ChainSystem(h, {Added(DisplayedUserRelicMatcher())}) {}

protected:
    bool Keep(WorldEntity* e) override { return IsDisplayedUserRelic(*e); }
    // The entity list is ignored because the helper call takes no relic: several relics displayed
    // in one step cost a single rebuild. The other systems marked "once per run" work the same
    // way.
    void ExecuteEntities(Entities&) override { h.ResetAndCreatePsvEffByUserRelicNew(); }
};

// 9. The relic sets in effect changed: once per run.
class PassiveEffectUpdateByUserRelicSetSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByUserRelicSetSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldRelicUserSetEffect())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldRelicUserSetEffect(); }
    void ExecuteEntities(Entities&) override { h.ResetAndCreatePsvEffByUserRelicSetEffectNew(); }
};

// 10. An embassy skill's level was set.
class PassiveEffectUpdateByUserEmbassySkillSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByUserEmbassySkillSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldEmbassySkillLevel())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldEmbassySkillLevel(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* skill : entities) {
            // The helper addresses a skill by its region and skill key, so a level without that
            // key cannot be applied.
            if (!skill->hasWorldEmbassySkillKey()) continue;
            const auto& key = skill->worldEmbassySkillKey();
            h.ResetAndCreatePsvEffByUserEmbassySkillNew(key.Region, key.Skill, skill->worldEmbassySkillLevel().Value);
        }
    }
};

// 11. The abyss buffs changed: once per run.
class PassiveEffectUpdateByAbyssBuffChangeSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByAbyssBuffChangeSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldInfiDgnAbyssBuff())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldInfiDgnAbyssBuff(); }
    void ExecuteEntities(Entities&) override { h.UpdateUserAbyssEffects(); }
};

// 12. The nightmare lobby asked for its curses: once per run.
class PassiveEffectUpdateByNightmareBuffSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByNightmareBuffSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldProxyUpdateUserNightmareBuff())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->isWorldProxyUpdateUserNightmareBuff(); }
    void ExecuteEntities(Entities&) override { h.UpdateUserNightmareEffects(); }
};

// 13. A unit's worn-gear parts changed.
class PassiveEffectUpdateByGearSystem final : public ChainSystem {
public:
    // Removal is watched as well as adding, because taking a part off changes the effects as much
    // as putting one on.
    explicit PassiveEffectUpdateByGearSystem(UnitHelperService& h)
        : ChainSystem(h, {{WorldMatcher::WorldUnitGearPartGA(), Ecs::GroupEvent::AddedOrRemoved},
                          {WorldMatcher::WorldUnitGearPartGB(), Ecs::GroupEvent::AddedOrRemoved},
                          {WorldMatcher::WorldUnitGearPartGC(), Ecs::GroupEvent::AddedOrRemoved}}) {}

protected:
    // Tested when the system runs, not when the change was collected: a unit that still lacks one
    // of the three components at that moment is left out of the run.
    bool Keep(WorldEntity* e) override {
        return e->hasWorldUnitGearPartGA() && e->hasWorldUnitGearPartGB() && e->hasWorldUnitGearPartGC();
    }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* unit : entities) {
            h.UpdateUnitAllGearPsvEffInst(*unit);
            // The effects are renewed first and the stats only requested. System 19 computes them
            // in its later turn, when the other effect systems of the chain have run too.
            h.AddUpdateUIStatProxy(EidOf(*unit));
        }
    }
};

namespace {
// Null for a gear nobody wears, which shows as a missing component or an empty guid, and may also
// be null when the lookup finds no unit. The two gear systems below skip the gear in these cases,
// as there are no stats to renew.
WorldEntity* WearerOf(UnitHelperService& h, WorldEntity& gear) {
    if (!gear.hasWorldGearUnitGuid() || gear.worldGearUnitGuid().Value.empty()) return nullptr;
    return ContextsExtensions::GetEntityWithWorldUnitGuid(h.Context(), gear.worldGearUnitGuid().Value);
}
}  // namespace

// 14. A worn gear's upgrade changed: only its basic stat values change.
class PassiveEffectUpdateByGearUpgradeSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByGearUpgradeSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldGearUpgrade())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldGearUpgrade(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* gear : entities) {
            WorldEntity* wearer = WearerOf(h, *gear);
            if (!wearer) continue;
            // Works on the one gear, while the stat request goes to its wearer, whose totals
            // contain the gear's values.
            h.UpdateGearBasicPsvEffInst(*gear);
            h.AddUpdateUIStatProxy(EidOf(*wearer));
        }
    }
};

// 15. A worn gear's monster card changed.
class PassiveEffectUpdateByGearMonCardSystem final : public ChainSystem {
public:
    explicit PassiveEffectUpdateByGearMonCardSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(WorldMatcher::WorldGearMCItemID())}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldGearMCItemID(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* gear : entities) {
            WorldEntity* wearer = WearerOf(h, *gear);
            if (!wearer) continue;
            // Unlike an upgrade, a card change renews the effects of the wearer's whole gear, not
            // just those of this gear.
            h.UpdateUnitAllGearPsvEffInst(*wearer);
            h.AddUpdateUIStatProxy(EidOf(*wearer));
        }
    }
};

// 16. Interface stats of a level change.
class UIStatByUnitLevelSystem final : public ChainSystem {
public:
    explicit UIStatByUnitLevelSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(All({&WorldMatcher::WorldUnitGuid(), &WorldMatcher::WorldUnitFollowLevel()}))}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldUnitGuid() && e->hasWorldUnitFollowLevel(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* unit : entities) h.AddUpdateUIStatProxy(EidOf(*unit));
    }
};

// 17. Interface stats of a new unit or a changed unit type.
class UIStatByUnitAscendSystem final : public ChainSystem {
public:
    explicit UIStatByUnitAscendSystem(UnitHelperService& h) : ChainSystem(h, {Added(WorldMatcher::WorldGDUnit())}) {}

protected:
    // The trigger is the row component alone, so the unit flag is tested here to keep out other
    // entities that carry a row.
    bool Keep(WorldEntity* e) override { return e->isWorldUnit() && e->hasWorldGDUnit(); }
    void ExecuteEntities(Entities& entities) override {
        for (WorldEntity* unit : entities) h.AddUpdateUIStatProxy(EidOf(*unit));
    }
};

// 18. The active skill of the current level.
class UnitActiveSkillUpdateByUnitLevelSystem final : public ChainSystem {
public:
    explicit UnitActiveSkillUpdateByUnitLevelSystem(UnitHelperService& h)
        : ChainSystem(h, {Added(All({&WorldMatcher::WorldUnitGuid(), &WorldMatcher::WorldUnitFollowLevel()}))}) {}

protected:
    bool Keep(WorldEntity* e) override { return e->hasWorldUnitGuid() && e->hasWorldUnitFollowLevel(); }
    void ExecuteEntities(Entities& entities) override {
        // Runs after system 1 in the chain, so the skill is chosen from the follow level already
        // settled in this turn.
        for (WorldEntity* unit : entities) h.UpdateCurrentActiveSkillID(*unit);
    }
};

namespace {
// A system of the chain that first makes again the requests noted after its previous turn, so
// they are collected and applied now, then runs like a reactive system, then notes the requests
// made after it.
class RequestSystem : public Ecs::IReactiveSystem {
public:
    RequestSystem(UnitHelperService& helper, const Ecs::Matcher& matcher)
        : h(helper), collector_(Collect(helper.Context(), {Added(matcher)})) {}

    void Activate() override { collector_->Activate(); }
    void Deactivate() override { collector_->Deactivate(); }
    void Clear() override { collector_->ClearCollectedEntities(); }

    // Final, because the sequence matters: noted requests are made again, the collector is read
    // and then emptied, the action runs, and noting begins. A derived system only fills in the
    // steps.
    void Execute() final {
        // Has to come before the collector is read, so that the request entities made here are
        // part of this same turn.
        MakeNotedRequestsAgain();
        // The list keeps its room from turn to turn (taken out while the turn runs).
        Entities kept = std::move(kept_);
        kept.clear();
        for (std::size_t i = 0; i < collector_->count(); ++i) {
            WorldEntity* e = collector_->at(i);
            if (!e->isWorldDestroyed() && Keep(e)) {
                // Held before the collector is cleared below, so that an entity stays valid for
                // the action and for the matching Release even if it is destroyed on the way.
                e->Retain(this);
                kept.push_back(e);
            }
        }
        // Emptied before the action and not after it, so that whatever the action causes to be
        // collected stays for the next turn instead of being wiped.
        collector_->ClearCollectedEntities();
        // A guard, so that the entities are released and noting begins on each way out, including
        // an exception from the action and a turn with nothing to do. It is declared after the
        // list and thus destroyed before it, while the list can still be walked and handed back.
        struct Release {
            RequestSystem* self;
            Entities& list;
            ~Release() {
                for (WorldEntity* e : list) e->Release(self);
                self->BeginNoting();
                list.clear();
                self->kept_ = std::move(list);
            }
        } release{this, kept};
        if (!kept.empty()) ExecuteEntities(kept);
    }

protected:
    virtual void MakeNotedRequestsAgain() = 0;
    virtual void BeginNoting() = 0;
    virtual bool Keep(WorldEntity* e) = 0;
    virtual void ExecuteEntities(Entities& entities) = 0;

    UnitHelperService& h;

private:
    std::unique_ptr<Ecs::Collector<WorldEntity>> collector_;
    Entities kept_;
};
}  // namespace

// 19. The queued interface stats, and the power representatives of the "Default" stats.
class CalcAndReplaceAllUIStatsSystem final : public RequestSystem {
public:
    explicit CalcAndReplaceAllUIStatsSystem(UnitHelperService& h) : RequestSystem(h, WorldMatcher::WorldProxyUpdateUIStat()) {}

protected:
    void MakeNotedRequestsAgain() override {
        WorldContext& world = h.Context();
        // Each noted pair becomes a request entity again under the key of unit and party, so unit
        // 42 and party "X" give "42_X". A key already present in the context is skipped, which
        // keeps one request for each pair.
        for (auto& [eid, partyID] : h.TakeLateUIStatRequests()) {
            std::string id = std::to_string(eid) + "_" + partyID;
            if (ContextsExtensions::GetEntityWithWorldProxyUpdateUIStat(world, id)) continue;
            world.CreateEntity()->AddWorldProxyUpdateUIStat(std::move(id), eid, partyID);
        }
    }
    void BeginNoting() override { h.BeginNotingLateUIStatRequests(); }
    bool Keep(WorldEntity* e) override { return e->hasWorldProxyUpdateUIStat(); }
    void ExecuteEntities(Entities& entities) override {
        WorldContext& world = h.Context();
        for (WorldEntity* request : entities) {
            const int32_t eid = request->worldProxyUpdateUIStat().UnitEid;
            const std::string partyID = request->worldProxyUpdateUIStat().PartyID;
            WorldEntity* unit = ContextsExtensions::GetEntityWithId(world, eid);
            // The unit may have gone, or been marked for cleanup, between the request and this
            // turn; the request is then dropped without computing.
            if (!unit || unit->isWorldDestroyed()) continue;
            h.CalcAndReplaceAllUIStats(*unit, partyID);
            // Account power rests on the default party's stats of owned units, so other parties
            // and foreign units are finished once their stats are computed.
            if (partyID != UnitHelperService::kDefaultPartyID || !unit->isWorldUserOwned()) continue;
            // The power itself is not computed here. System 20 does so, and only for units that
            // count in the sum; another unit keeps the mark until it becomes a representative.
            unit->isWorldUnitDefaultPowerUpdateDirty(true);
            const auto* row = RowOf(*unit);
            const GameEnums::Faction faction = row->Faction();
            const int32_t inner = h.GetInnerLevel(unit);
            if (!world.hasWorldUnitDefaultPowerBaseUnits()) world.SetWorldUnitDefaultPowerBaseUnits({});
            // One slot for each family and faction, holding the representative's entity id and its
            // inner level when chosen. The reference points into the component's map, so the
            // assignments below change the stored data in place. Indexing creates an empty slot
            // for a pair seen for the first time.
            auto& entry = world.worldUnitDefaultPowerBaseUnits().Data[row->family][faction];
            // The first unit of its family and faction takes the empty slot whatever its inner
            // level.
            if (!entry) {
                entry = std::pair{eid, inner};
                h.AddUpdateAccountPowerProxy();
                continue;
            }
            if (entry->first == eid) {
                // A representative's stored inner level is never raised; a fall re-picks.
                if (inner < entry->second) h.UpdateDefaultPowerBaseUnit(row->family, faction);
                // Asked for even when the inner level is unchanged, because the representative's
                // stats were just computed anew and the stored sum no longer matches them.
                h.AddUpdateAccountPowerProxy();
                continue;
            }
            WorldEntity* rep = ContextsExtensions::GetEntityWithId(world, entry->first);
            // Compares with the representative's present inner level, not with the one stored in
            // the slot. Only a strictly higher level takes over: against a representative at 3, a
            // unit at 3 changes nothing and a unit at 4 replaces it. A unit that does not take
            // over leaves the account power alone, so no request is added.
            if (h.GetInnerLevel(rep) < inner) {
                entry = std::pair{eid, inner};
                h.AddUpdateAccountPowerProxy();
            }
        }
    }
};

// 20. The account power: stale default powers of the representatives, then the sum.
class UpdateAccountPowerSystem final : public RequestSystem {
public:
    explicit UpdateAccountPowerSystem(UnitHelperService& h)
        : RequestSystem(h, WorldMatcher::WorldProxyUpdateAccountPower()) {}

protected:
    void MakeNotedRequestsAgain() override {
        // A yes or no is enough here, unlike the list kept for the stats: the sum is always
        // rebuilt from the start, so many late requests come down to one.
        if (h.TakeLateAccountPowerRequest()) h.AddUpdateAccountPowerProxy();
    }
    void BeginNoting() override { h.BeginNotingLateAccountPowerRequest(); }
    bool Keep(WorldEntity* e) override { return e->isWorldProxyUpdateAccountPower(); }
    // The requests carry no data of their own, so the list is ignored and one pass answers them
    // all.
    void ExecuteEntities(Entities&) override {
        WorldContext& world = h.Context();
        int64_t sum = 0;
        if (world.hasWorldUnitDefaultPowerBaseUnits()) {
            for (const auto& [family, familyFactions] : world.worldUnitDefaultPowerBaseUnits().Data) {
                const auto& factions = familyFactions;
                // A faction key with an empty slot counts as absent, just like a missing key.
                auto has = [&](GameEnums::Faction f) {
                    auto it = factions.find(f);
                    return it != factions.end() && it->second.has_value();
                };
                const bool anyTyped = has(GameEnums::Faction::TYPE_A) || has(GameEnums::Faction::TYPE_B) ||
                                      has(GameEnums::Faction::TYPE_C);
                for (const auto& [faction, entry] : factions) {
                    if (!entry) continue;
                    // The classic unit counts only while its family has no typed representative.
                    // With CLASSIC at 1000, TYPE_A at 1200 and TYPE_B at 1100 the family adds
                    // 2300; with CLASSIC alone it adds 1000.
                    if (faction == GameEnums::Faction::CLASSIC && anyTyped) continue;
                    WorldEntity* unit = ContextsExtensions::GetEntityWithId(world, entry->first);
                    if (!unit) continue;
                    // Power is computed only for marked representatives. The others add the value
                    // stored earlier, so a change to one unit does not cost a calculation for each
                    // family.
                    if (unit->isWorldUnitDefaultPowerUpdateDirty()) {
                        unit->ReplaceWorldUnitDefaultPower(h.CalcAndGetUnitPowerV3(*unit, UnitHelperService::kDefaultPartyID));
                        unit->isWorldUnitDefaultPowerUpdateDirty(false);
                    }
                    sum += unit->hasWorldUnitDefaultPower() ? unit->worldUnitDefaultPower().Value : 0;
                }
            }
        }
        // Written on each run, also as 0 when there is no representative yet, so readers find a
        // value after the first request.
        world.ReplaceWorldAccountPower(sum);
    }
};

}  // namespace World::Unit::Systems

namespace World::Unit {

// The systems run in the order they are added, which matches their numbers above. Follow levels
// come first because passive and active skills are chosen by them; the effect systems come before
// the stats that are computed from the effects; the account power comes last because it needs the
// marks and representatives set by system 19. A new system that changes effects or adds stat
// requests belongs before CalcAndReplaceAllUIStatsSystem, or its requests have to wait for a later
// turn.
WorldUnitSystems::WorldUnitSystems(UnitHelperService& h) : Feature("World.Unit.WorldUnitSystems") {
    using namespace Systems;
    Add<UnitLevelUpdateSystem>(h);
    Add<PassiveEffectGenByUnitAddSystem>(h);
    Add<PassiveEffectGenByUnitLvSystem>(h);
    Add<PassiveEffectGenByUnitUpperPassiveLvSystem>(h);
    Add<PassiveEffectUpdateByUserPartyMemberChangeSystem>(h);
    Add<PassiveEffectUpdateByUserPartyMemberRemovedSystem>(h);
    Add<PassiveEffectUpdateByEnemyPartyMemberChangeSystem>(h);
    Add<PassiveEffectUpdateByUserRelicDisplaySystem>(h);
    Add<PassiveEffectUpdateByUserRelicSetSystem>(h);
    Add<PassiveEffectUpdateByUserEmbassySkillSystem>(h);
    Add<PassiveEffectUpdateByAbyssBuffChangeSystem>(h);
    Add<PassiveEffectUpdateByNightmareBuffSystem>(h);
    Add<PassiveEffectUpdateByGearSystem>(h);
    Add<PassiveEffectUpdateByGearUpgradeSystem>(h);
    Add<PassiveEffectUpdateByGearMonCardSystem>(h);
    Add<UIStatByUnitLevelSystem>(h);
    Add<UIStatByUnitAscendSystem>(h);
    Add<UnitActiveSkillUpdateByUnitLevelSystem>(h);
    Add<CalcAndReplaceAllUIStatsSystem>(h);
    Add<UpdateAccountPowerSystem>(h);
}

}  // namespace World::Unit
