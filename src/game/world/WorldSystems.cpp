#include "game/world/WorldSystems.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "contexts/StartEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEventSystems.h"
#include "contexts/WorldMatcher.h"
#include "game/contexts/world/WorldCleanupSystems.h"
#include "game/root/Contexts.h"
#include "game/world/WorldBuild.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/asmt/AsmtSystems.h"
#include "game/world/debug/DebugSystems.h"
#include "game/world/event/EventDayUpdateSystems.h"
#include "game/world/storybook/StateUpdateSystem.h"

namespace World {

namespace {

// Holds the place of a group of systems that another part of the World layer provides, so
// that the entries after it keep their positions in the tree.
class PlaceholderGroup final : public Feature {
public:
    explicit PlaceholderGroup(std::string name) : Feature(std::move(name)) {}
};

}  // namespace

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
    if (!_startContext.hasStartServerState() || _startContext.startServerState().Value != Start::ServerState::OK) return;
    const double t = realtime_ ? realtime_() : 0.0;
    const double dt = t - _lastRealTime;
    _lastRealTime = t;
    // At most one second per step: time spent without the server, or a long frame, is not
    // counted beyond that.
    const double step = std::max(0.0, std::min(dt, 1.0));
    if (!(step > 0)) return;
    WorldContext& w = _worldContext;
    const double toAdd = w.worldConnTimeToAdd().Value + step;
    w.ReplaceWorldConnTimeToAdd(toAdd);
    const double n = w.worldHeroRecordConnTime().Value + w.worldConnTimeNetPend().Value + toAdd;
    if (std::floor(w.worldConnTimeNow().Value) != std::floor(n)) w.ReplaceWorldConnTimeNow(n);
}

ConsumableUpdateNotiSystem::ConsumableUpdateNotiSystem(WorldContext& world)
    : ReactiveSystem<WorldEntity>(
          world.CreateCollector({WorldMatcher::WorldVaultValue().Added(), WorldMatcher::WorldInvenItemCount().Added()})),
      world_(world) {}

bool ConsumableUpdateNotiSystem::Filter(WorldEntity* e) { return e->hasWorldVaultValue() || e->hasWorldInvenItemCount(); }

void ConsumableUpdateNotiSystem::ExecuteEntities(std::vector<WorldEntity*>&) {
    if (WorldEntity* target = world_.worldConsumableUpdateTargetEntity()) target->ReplaceWorldConsumableValueUpdated(true);
}

WorldSystems::WorldSystems(Contexts& contexts, const Services& services, const WorldTreeEnv& env)
    : Feature("World.WorldSystems") {
    if (env.facade == nullptr) throw ZRException("World.WorldSystems needs the World facade");
    WorldFacade& f = *env.facade;
    WorldContext& world = contexts.world();
    StartContext& start = contexts.start();
    Add<ServiceRegistrationSystem>(world, services);                                      // 1
    Add<WorldInstInitSystem>(start, world, f);                                            // 2
    Add<ConnTimeSystem>(start, world, env.realtimeSinceStartup);                          // 3
    Add<PlaceholderGroup>("World.UserRelicSetEffectUpdateSystem");                        // 4: the relic-set effect update
    Add<PlaceholderGroup>("World.Unit.WorldUnitSystems");                                 // 5: the reactive unit chain
    Add<Asmt::SingleUpdateSelfSystem>(f);                                                 // 6
    Add<Asmt::AchieveUpdateSystem>(f);                                                    // 7
    Add<Social::UserInfoUpdateSystem>(f, env.queryPlayerInfos);                           // 8
    Add<Event::DailyEventUpdateSystem>(f);                                                // 9
    Add<Event::LoginEventUpdateSystem>(f);                                                // 10
    Add<Event::IAREventUpdateSystem>(f);                                                  // 11
    Add<Event::ConnTimeEventUpdateSystem>(f);                                             // 11b: connected-time event days
    Add<StoryBook::StateUpdateSystem>(f);                                                 // 12
    Add<ConsumableUpdateNotiSystem>(world);                                               // 13
    Add<PlaceholderGroup>("World.Badge.UpdateSystem");                                    // 14: badge managers and recount
    Add<PlaceholderGroup>("World.Badge.InitDirtySystem");                                 // 15: badge dirty marking
    Add<PlaceholderGroup>("World.Badge.UnitAscendMaterialUpdateSystem");                  // 16: ascension material state
    Add<PlaceholderGroup>("World.Badge.UnitAscendAvailStateUpdateSystem");                // 17: ascension availability
    Add<PlaceholderGroup>("World.Badge.UnitUpperPsvSkLevelUpAvailUpdateSystem");          // 18: upper passive level-up
    Add<PlaceholderGroup>("World.Badge.BetterGearUpdateSystem");                          // 19: better-gear availability
    Add<Chat::MessageReceiveSystem>(f, env.receiveChatMessage);                           // 20
    Add<Debug::DebugSystems>();                                                           // 21
    Add<WorldEventSystems>(world);                                                        // 22
    Add<WorldCleanupSystems>(world);                                                      // 23
}

}  // namespace World
