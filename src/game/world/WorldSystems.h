#pragma once
// The World tree: the ordered systems that keep the account alive. Its initialise step
// registers the three world services on the World context and builds the World context from
// the login reply; its execute step, once per frame from the world-ready launch state on,
// advances the connection time, recomputes units, assessments, event days, story books and
// badges, takes in one chat message and lets the generated event systems notify the screens;
// its cleanup step destroys the World entities that live for one frame.
//
// The launcher builds a new tree on every rise to the world-ready launch state (so a second
// login starts from fresh counters and a fresh World context) and stops running it when the
// state falls back, after switching its reactive systems off and resetting the World context.
#include <functional>

#include "contexts/StartContext.h"
#include "game/world/WorldInstService.h"
#include "contexts/WorldContext.h"
#include "game/contexts/Feature.h"
#include "game/world/chat/MessageReceiveSystem.h"
#include "game/world/social/UserInfoUpdateSystem.h"
#include "platform/ecs/Systems.h"

class Contexts;

namespace World {

class IWorldInstService;
class UnitHelperService;
class IRelicHelperService;
class WorldFacade;

// The three world services, made once by the launcher and registered again by every World
// tree, so the same objects serve every login of the run.
struct Services {
    Services(IWorldInstService* worldInstService, UnitHelperService* unitHelperService,
             IRelicHelperService* relicHelperService)
        : worldInstService(worldInstService), unitHelperService(unitHelperService), relicHelperService(relicHelperService) {}
    IWorldInstService* worldInstService;
    UnitHelperService* unitHelperService;
    IRelicHelperService* relicHelperService;
};

// The world-instance service's unit-helper operations, served by this unit helper (which must
// outlive the service).
WorldInstPorts WorldInstPortsFor(UnitHelperService& helper);

// What the World tree reaches outside the World and Start contexts.
struct WorldTreeEnv {
    WorldFacade* facade = nullptr;
    // The engine's real time since the application started, in seconds.
    std::function<double()> realtimeSinceStartup;
    // The session call "social/getPlayerInfos"; none sends no query.
    Social::QueryPlayerInfos queryPlayerInfos;
    // The chat manager's next received message; none takes no chat.
    Chat::ReceiveChatMessage receiveChatMessage;
};

// Replaces, in this order, the world-instance, unit-helper and relic-helper service components.
class ServiceRegistrationSystem final : public Ecs::IInitializeSystem {
public:
    ServiceRegistrationSystem(WorldContext& world, const Services& services) : world_(world), services_(services) {}
    void Initialize() override;

private:
    WorldContext& world_;
    Services services_;
};

// Advances the running connection time while the game server is reachable: at most one second
// per step, republished only when its whole-second part changes.
class ConnTimeSystem final : public Ecs::IExecuteSystem {
public:
    ConnTimeSystem(StartContext& start, WorldContext& world, std::function<double()> realtimeSinceStartup);
    void Execute() override;

private:
    StartContext& _startContext;
    WorldContext& _worldContext;
    std::function<double()> realtime_;
    double _lastRealTime = 0;
};

// Marks the consumable values updated once per step in which a currency value or an item
// count was added or replaced.
class ConsumableUpdateNotiSystem final : public Ecs::ReactiveSystem<WorldEntity> {
public:
    explicit ConsumableUpdateNotiSystem(WorldContext& world);

protected:
    bool Filter(WorldEntity* entity) override;
    void ExecuteEntities(std::vector<WorldEntity*>& entities) override;

private:
    WorldContext& world_;
};

class WorldSystems final : public Feature {
public:
    WorldSystems(Contexts& contexts, const Services& services, const WorldTreeEnv& env);
};

}  // namespace World
