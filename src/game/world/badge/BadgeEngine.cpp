/*
 * Recounts count badges on demand. Initialisation maps each target id to the manager that owns it
 * and marks the owned ids dirty; from then on a dirty mark puts the badge entity into a collector,
 * and the next run asks its manager for the number. A badge whose count throws moves to a retry
 * list, on which it stays retained until it counts, is no longer dirty or the system is cleared or
 * shut down. The file also holds the playable-opening count shared by managers and the collector
 * helper used by the reactive badge systems.
 */
#include "game/world/badge/BadgeEngine.h"

#include <algorithm>
#include <exception>
#include <set>

#include "contexts/MetaContext.h"
#include "contexts/StartEntity.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/StartMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/start/AccountLinks.h"
#include "game/start/StartFacade.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldQuests.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World::Badge {

using ZR::GameOpera::JsonObject::ContOpen;
using ZR::GameOpera::JsonObject::ContOpenFeat;

// ----- BadgeEnv -----

BadgeEnv BadgeEnv::From(Contexts& contexts, WorldFacade& f) {
    // The frame's delta time of these contexts' time service; 0 while none is registered.
    MetaContext& meta = contexts.meta();
    // The lambda holds a reference to the meta context, which must therefore outlive each copy of
    // this environment. The service is looked up on every call, so one registered later is picked
    // up.
    return BadgeEnv{contexts.world(), contexts.start(), f, [&meta] {
                        return meta.hasMetaTimeService() && meta.metaTimeService().instance
                                   ? meta.metaTimeService().instance->GetDeltaTime()
                                   : 0.0f;
                    }};
}

bool BadgeEnv::IsAccountAnyConnected() const { return Start::IsAccountAnyConnected(start); }

// ----- ContBadgeManager -----

void ContBadgeManager::AddTargetID(const std::string& targetID) {
    if (std::find(targetIDs_.begin(), targetIDs_.end(), targetID) == targetIDs_.end()) targetIDs_.push_back(targetID);
}

void ContBadgeManager::SetDirtyTargetIDs() {
    for (const auto& id : targetIDs_) SetContBadgeDirty(env_.f, id);
}

// An opening counts when it passes the caller's filter, is active, passes the instance filter and
// allows playCountAdded more plays on top of those already made. An empty filter function accepts
// everything.
int32_t ContBadgeManager::GetContOpenPlayableCount(ContOpenFeat feature, int32_t playCountAdded,
                                                   const StartFilter& filterContOpen, const WorldFilter& filterCOInstE) {
    // A copy of the group: the instance lookups below may create World entities, never Start ones,
    // but the list keeps the walk independent of the group either way.
    std::vector<StartEntity*> openings;
    for (StartEntity* e : env_.start.GetGroup(StartMatcher::StartContOpenFeatInstKey()).GetEntities()) {
        // Openings without a record are dropped here, which lets the second loop dereference the
        // record without a test.
        if (!e->hasStartContOpenHashObj() || !e->startContOpenHashObj().Obj) continue;
        if (e->startContOpenHashObj().Obj->Feature() == feature) openings.push_back(e);
    }
    int32_t count = 0;
    for (StartEntity* e : openings) {
        if (filterContOpen && !filterContOpen(*e)) continue;
        if (!e->hasStartContOpenTimeState() || e->startContOpenTimeState().TimeState != Start::ContOpen::TimeState::Active) {
            continue;
        }
        const ContOpen& record = *e->startContOpenHashObj().Obj;
        const std::string openID = Start::StartFacade::OpenID(*e);
        // The instance is looked up after the cheaper tests, so none is created for an opening
        // that is filtered out or inactive.
        WorldEntity* coInstE = GetCOInstEntity(env_.f, openID);
        if (filterCOInstE && !filterCOInstE(*coInstE)) continue;
        if (record.CanPlayMore(coInstE->worldContOpenPlayCount().Value, playCountAdded)) ++count;
    }
    return count;
}

// ----- UpdateSystem -----

UpdateSystem::UpdateSystem(Contexts& contexts, WorldFacade& f) : UpdateSystem(BadgeEnv::From(contexts, f)) {}

UpdateSystem::UpdateSystem(const BadgeEnv& env)
    : env_(env), collector_(env.world.CreateCollector({WorldMatcher::WorldBadgeContDirty().Added()})) {}

UpdateSystem::~UpdateSystem() { ReleaseFailed(); }

// The ids are copied into the map now, so a manager must have added its ids before it is
// registered. If two managers own the same id, the one registered last counts it.
void UpdateSystem::RegisterContBadgeManager(std::unique_ptr<ContBadgeManager> cbManager) {
    // The plain pointer is taken first because the unique pointer is empty after the move; the
    // vector keeps the manager alive for the map.
    ContBadgeManager* manager = cbManager.get();
    contBadgeManagers_.push_back(std::move(cbManager));
    for (const auto& id : manager->TargetIDs()) targetIDsToManagers_[id] = manager;
}

ContBadgeManager* UpdateSystem::ManagerOf(const std::string& targetID) const {
    auto it = targetIDsToManagers_.find(targetID);
    return it == targetIDsToManagers_.end() ? nullptr : it->second;
}

void UpdateSystem::Initialize() {
    for (auto& manager : CreateContBadgeManagers(env_)) RegisterContBadgeManager(std::move(manager));
    // Marking comes after registration and gives each badge a first count on the next run.
    for (auto& manager : contBadgeManagers_) manager->SetDirtyTargetIDs();
}

void UpdateSystem::Deactivate() {
    collector_->Deactivate();
    ReleaseFailed();
}

void UpdateSystem::Clear() {
    collector_->ClearCollectedEntities();
    ReleaseFailed();
}

// Gives back the one reference held for each failed badge. Emptying the list without this would
// keep those entities retained.
void UpdateSystem::ReleaseFailed() {
    for (WorldEntity* e : failed_) e->Release(this);
    failed_.clear();
}

// Each badge in the batch holds exactly one reference from this system: retried badges bring
// theirs from the run in which they failed, and new ones get it below. After counting, the
// reference is either released or passed on to failed_.
void UpdateSystem::Execute() {
    if (collector_->count() == 0 && failed_.empty()) return;
    // The badges that failed last time come first, then the newly collected ones, each once.
    batch_.clear();
    retried_.clear();
    // The swap also leaves failed_ empty, ready for this run's failures.
    retried_.swap(failed_);
    const std::vector<WorldEntity*>& retried = retried_;
    for (WorldEntity* e : retried) batch_.push_back(e);
    for (std::size_t i = 0; i < collector_->count(); ++i) {
        WorldEntity* e = collector_->at(i);
        // A failed badge that was marked again is already in the batch; adding it twice would
        // retain it twice and count it twice.
        if (std::find(retried.begin(), retried.end(), e) != retried.end()) continue;
        // Clearing the flag in Recount is itself a replacement that the collector picks up, so
        // badges with a false flag turn up here and must be skipped.
        if (e->hasWorldBadgeContDirty() && e->worldBadgeContDirty().Value) {
            // The reference is taken before the collector is emptied, so the pointer stays valid
            // until the badge has been counted.
            e->Retain(this);
            batch_.push_back(e);
        }
    }
    collector_->ClearCollectedEntities();
    counting_.clear();
    counting_.swap(batch_);
    for (WorldEntity* e : counting_) {
        const bool wasFailed = std::find(retried.begin(), retried.end(), e) != retried.end();
        bool keep = false;
        // A badge may have been destroyed or cleaned by someone else since it failed.
        if (e->isEnabled() && e->hasWorldBadgeContDirty() && e->worldBadgeContDirty().Value) {
            try {
                Recount(*e);
            } catch (const std::exception& ex) {
                keep = true;
                // A badge that fails in three successive runs is logged in the first alone; if it
                // counts and later fails again, it is logged anew.
                if (!wasFailed) {
                    ZR::Log::Warning("badge " + e->worldBadgeTargetID().Value + " not counted: " + ex.what());
                }
            }
        }
        if (keep) {
            failed_.push_back(e);
        } else {
            e->Release(this);
        }
    }
}

// An exception from the manager leaves before either component is replaced, which is what keeps
// the old count and the dirty flag for the retry.
void UpdateSystem::Recount(WorldEntity& badgeE) {
    // Read in place: only the count and the dirty flag are replaced below, after the count.
    const std::string& targetID = badgeE.worldBadgeTargetID().Value;
    ContBadgeManager* manager = ManagerOf(targetID);
    if (!manager) return;  // an id nobody counts stays dirty at its old count
    int32_t count = 0;
    manager->CalcContNum(targetID, count);
    // A badge without a count gets one even when the result is 0.
    if (!badgeE.hasWorldBadgeContNum() || badgeE.worldBadgeContNum().Value != count) {
        badgeE.ReplaceWorldBadgeContNum(count);
    }
    badgeE.ReplaceWorldBadgeContDirty(false);
}

// ----- dirty-marking bases -----

std::unique_ptr<Ecs::Collector<WorldEntity>> Watch(WorldContext& world, std::initializer_list<const Ecs::Matcher*> watched) {
    std::vector<Ecs::CollectorBase::Source> sources;
    // Each matcher becomes its own source, so one of the components is enough for an entity to be
    // collected. The narrowing is left to the Filter of the system that uses the collector.
    for (const auto* m : watched) sources.push_back({&world.GetGroupBase(*m), Ecs::GroupEvent::Added});
    return std::make_unique<Ecs::Collector<WorldEntity>>(std::move(sources));
}

void DirtySystemReactiveBase::SetDirty(const std::string& badgeID) { SetContBadgeDirty(env_.f, badgeID); }

}  // namespace World::Badge
