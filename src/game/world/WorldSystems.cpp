/*
 * Assembles the World tree and defines the small systems that register services, count connection
 * time and flag changed consumables. The constructor of WorldSystems fixes the running order:
 * services and the world build first, then the account-state systems, then the event systems, and
 * the cleanup of one-frame entities last. The systems between build and cleanup are wrapped in
 * guards, so a fault in one costs that system a frame and not the whole tree. They share state
 * through the World context and the facade, which makes the order of the Add lines part of the
 * behaviour.
 */
#include "game/world/WorldSystems.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "contexts/StartEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEventSystems.h"
#include "contexts/WorldMatcher.h"
#include "game/contexts/world/WorldCleanupSystems.h"
#include "game/base/Log.h"
#include "game/root/Contexts.h"
#include "game/world/WorldBuild.h"
#include "game/world/UnitHelperService.h"
#include "game/world/UserRelicSetEffectUpdateSystem.h"
#include "game/world/WorldFacade.h"
#include "game/world/unit/WorldUnitSystems.h"
#include "game/world/asmt/AsmtSystems.h"
#include "game/world/badge/Availability.h"
#include "game/world/badge/BadgeEngine.h"
#include "game/world/badge/DirtyMarking.h"
#include "game/world/debug/DebugSystems.h"
#include "game/world/event/EventDayUpdateSystems.h"
#include "game/world/storybook/StateUpdateSystem.h"

namespace World {

namespace {

// One account-state system behind a guard: a fault in its execute or cleanup step is reported
// (a warning naming the system, at its 1st, 2nd, 4th, ... fault) and that system is skipped for
// the frame, while the rest of the World tree and the client run on. Its initialise and
// tear-down steps are not guarded: a world that cannot be set up is refused whole.
class GuardedSystem final : public Ecs::Systems {
public:
    GuardedSystem(std::string name, std::unique_ptr<Ecs::ISystem> system) : name_(std::move(name)) { Add(std::move(system)); }
    // The guard covers the wrapped system as one unit. When that is a group, such as
    // Unit::WorldUnitSystems, a throw from one member also drops the members after it for this
    // frame.
    void Execute() override { Guard("execute", [this] { Systems::Execute(); }); }
    void Cleanup() override { Guard("cleanup", [this] { Systems::Cleanup(); }); }

private:
    // Work done before the throw stays in place, since nothing is rolled back. Exceptions not
    // derived from std::exception pass through to the caller.
    template <class Step>
    void Guard(const char* step, Step run) {
        try {
            run();
        } catch (const std::exception& e) {
            ++faults_;
            // True when the count is a power of two: 4 & 3 is 0 and is logged, 6 & 5 is 4 and is
            // not. A system that fails in each frame thus can't flood the log. Execute and cleanup
            // faults share the one counter.
            if ((faults_ & (faults_ - 1)) == 0)
                ZR::Log::Warning("World: " + name_ + " failed in its " + step + " step and is skipped this frame (" +
                                 std::to_string(faults_) + " faults in all): " + e.what());
        }
    }
    std::string name_;
    std::uint64_t faults_ = 0;
};

// The system is constructed before its guard exists, so an exception from its constructor leaves
// the WorldSystems constructor and no tree is made.
template <class T, class... Args>
void AddGuarded(Feature& tree, std::string name, Args&&... args) {
    tree.Add<GuardedSystem>(std::move(name), std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace

// The ports hold a reference to the helper, and copying them doesn't extend its life.
WorldInstPorts WorldInstPortsFor(UnitHelperService& helper) {
    WorldInstPorts ports;
    ports.updateCurrentActiveSkillID = [&helper](WorldEntity& unitE) { helper.UpdateCurrentActiveSkillID(unitE); };
    ports.generateUIStatEntity = [&helper](WorldEntity& unitE, const std::string& partyID) {
        return helper.GenerateUIStatEntity(unitE, partyID);
    };
    ports.updateDefaultPowerBaseUnit = [&helper](const std::string& familyID, GameEnums::Faction faction) {
        helper.UpdateDefaultPowerBaseUnit(familyID, faction);
    };
    return ports;
}

void ServiceRegistrationSystem::Initialize() {
    world_.ReplaceWorldWorldInstService(services_.worldInstService);
    world_.ReplaceWorldUnitHelperService(services_.unitHelperService);
    world_.ReplaceWorldRelicHelperService(services_.relicHelperService);
}

ConnTimeSystem::ConnTimeSystem(StartContext& start, WorldContext& world, std::function<double()> realtimeSinceStartup)
    : _startContext(start), _worldContext(world), realtime_(std::move(realtimeSinceStartup)) {}

void ConnTimeSystem::Execute() {
    // Returning before _lastRealTime is updated leaves the whole outage in the next difference,
    // and the cap below absorbs it: offline from 100 to 160 gives a dt of 60, of which 1 second is
    // counted.
    if (!_startContext.hasStartServerState() || _startContext.startServerState().Value != Start::ServerState::OK) return;
    // Without a clock function the time stays 0, so the step is 0 and nothing is counted.
    const double t = realtime_ ? realtime_() : 0.0;
    const double dt = t - _lastRealTime;
    // Stored before the step is tested, so a clock that went backwards adds nothing once and
    // counting resumes from the new value.
    _lastRealTime = t;
    // At most one second per step: time spent without the server, or a long frame, is not
    // counted beyond that.
    const double step = std::max(0.0, std::min(dt, 1.0));
    if (!(step > 0)) return;
    WorldContext& w = _worldContext;
    const double toAdd = w.worldConnTimeToAdd().Value + step;
    w.ReplaceWorldConnTimeToAdd(toAdd);
    // The running total has three parts: the recorded time, the part in worldConnTimeNetPend and
    // the part gathered here. Code that moves time from one part to another must keep the sum, or
    // the published time jumps.
    const double n = w.worldHeroRecordConnTime().Value + w.worldConnTimeNetPend().Value + toAdd;
    // From a published 59.1, a total of 59.7 is held back and 60.02 is published. The published
    // value can lag by up to a second, while the time to add is replaced on each counted step.
    if (std::floor(w.worldConnTimeNow().Value) != std::floor(n)) w.ReplaceWorldConnTimeNow(n);
}

ConsumableUpdateNotiSystem::ConsumableUpdateNotiSystem(WorldContext& world)
    : ReactiveSystem<WorldEntity>(
          world.CreateCollector({WorldMatcher::WorldVaultValue().Added(), WorldMatcher::WorldInvenItemCount().Added()})),
      world_(world) {}

// A collected entity may have lost the component again before this step runs, so its presence is
// tested once more.
bool ConsumableUpdateNotiSystem::Filter(WorldEntity* e) { return e->hasWorldVaultValue() || e->hasWorldInvenItemCount(); }

void ConsumableUpdateNotiSystem::ExecuteEntities(std::vector<WorldEntity*>&) {
    // The changed entities themselves don't matter: ten changed items still set one flag on the
    // single target entity. Without a target the change goes unmarked.
    if (WorldEntity* target = world_.worldConsumableUpdateTargetEntity()) target->ReplaceWorldConsumableValueUpdated(true);
}

WorldSystems::WorldSystems(Contexts& contexts, const Services& services, const WorldTreeEnv& env)
    : Feature("World.WorldSystems") {
    // Both pointers are dereferenced while the tree is built, so a null is refused here, before a
    // system has been added.
    if (env.facade == nullptr) throw ZRException("World.WorldSystems needs the World facade");
    if (services.unitHelperService == nullptr) throw ZRException("World.WorldSystems needs the unit helper service");
    WorldFacade& f = *env.facade;
    WorldContext& world = contexts.world();
    StartContext& start = contexts.start();
    // Registration stands before the world build so that the service components are already on the
    // context when the build runs. Neither is guarded, because the systems below rely on a
    // complete world.
    Add<ServiceRegistrationSystem>(world, services);                                      // 1
    Add<WorldInstInitSystem>(start, world, f);                                            // 2
    // Placed ahead of the event-day systems, so ConnTimeEventUpdateSystem runs after this frame's
    // connection time was added.
    AddGuarded<ConnTimeSystem>(*this, "ConnTimeSystem", start, world, env.realtimeSinceStartup);  // 3
    AddGuarded<UserRelicSetEffectUpdateSystem>(*this, "UserRelicSetEffectUpdateSystem", *services.unitHelperService);  // 4
    AddGuarded<Unit::WorldUnitSystems>(*this, "Unit::WorldUnitSystems", *services.unitHelperService);  // 5
    AddGuarded<Asmt::SingleUpdateSelfSystem>(*this, "Asmt::SingleUpdateSelfSystem", f);  // 6
    AddGuarded<Asmt::AchieveUpdateSystem>(*this, "Asmt::AchieveUpdateSystem", f);  // 7
    AddGuarded<Social::UserInfoUpdateSystem>(*this, "Social::UserInfoUpdateSystem", f, env.queryPlayerInfos);  // 8
    AddGuarded<Event::DailyEventUpdateSystem>(*this, "Event::DailyEventUpdateSystem", f);  // 9
    AddGuarded<Event::LoginEventUpdateSystem>(*this, "Event::LoginEventUpdateSystem", f);  // 10
    AddGuarded<Event::IAREventUpdateSystem>(*this, "Event::IAREventUpdateSystem", f);  // 11
    AddGuarded<Event::ConnTimeEventUpdateSystem>(*this, "Event::ConnTimeEventUpdateSystem", f);  // 11b: connected-time event days
    AddGuarded<StoryBook::StateUpdateSystem>(*this, "StoryBook::StateUpdateSystem", f);  // 12
    // Reacts to vault and item changes made since its last run, including those of the systems
    // above. A change made further down is picked up in the next frame.
    AddGuarded<ConsumableUpdateNotiSystem>(*this, "ConsumableUpdateNotiSystem", world);  // 13
    AddGuarded<Badge::UpdateSystem>(*this, "Badge::UpdateSystem", contexts, f);  // 14
    AddGuarded<Badge::InitDirtySystem>(*this, "Badge::InitDirtySystem", contexts, f);  // 15
    AddGuarded<Badge::UnitAscendMaterialUpdateSystem>(*this, "Badge::UnitAscendMaterialUpdateSystem", contexts, f);  // 16
    AddGuarded<Badge::UnitAscendAvailStateUpdateSystem>(*this, "Badge::UnitAscendAvailStateUpdateSystem", contexts, f);  // 17
    AddGuarded<Badge::UnitUpperPsvSkLevelUpAvailUpdateSystem>(*this, "Badge::UnitUpperPsvSkLevelUpAvailUpdateSystem", contexts, f);  // 18
    AddGuarded<Badge::BetterGearUpdateSystem>(*this, "Badge::BetterGearUpdateSystem", contexts, f);  // 19
    AddGuarded<Chat::MessageReceiveSystem>(*this, "Chat::MessageReceiveSystem", f, env.receiveChatMessage);  // 20
    AddGuarded<Debug::DebugSystems>(*this, "Debug::DebugSystems");  // 21
    // Kept after the state systems so that screens are notified of what this frame produced; a
    // state system added below it would be announced a frame late.
    AddGuarded<WorldEventSystems>(*this, "WorldEventSystems", world);  // 22
    // Must stay last: entities that live for one frame have to remain until the systems above are
    // done with them. It has no guard, so an exception here reaches whoever runs the tree.
    Add<WorldCleanupSystems>(world);                                                      // 23
}

}  // namespace World
