#pragma once
// The step tree of one battle and the frame around it.
//
// `BattleSystems` is one flat, ordered list of systems: the frame's initialise systems, the
// named timers, unit behaviour, spawning, stats and attacks, motion, skills, bench and passive
// effects, the request consumers, the deck, the generic timer, deactivation, the event
// systems and, last, the per-step cleanup. The order fixes what every rule sees: a request
// made after its consumer ran in a step is destroyed unapplied by that step's cleanup, and an
// entity flagged destroyed stays visible to every later system and to the step's events.
// Systems of areas this client does not have yet hold their place as named empty slots, so
// the order and the child count per battle name are those of the full tree.
//
// Activation (`Activate`) switches the reactive systems on and runs every initialise system:
// each activation builds fresh services (logic service, entity manage service, view lookup).
// `Step` runs the execute pass then the cleanup pass. A failure inside a step (a data fault
// such as an unknown AI, range or effect type) stops this battle only: it is reported once
// through the fault handler and the tree steps no more until it is activated again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

class EntityObjectLookup;

namespace Battle {
class EntityManageService;
class LogicService;
}  // namespace Battle

namespace Battle::Systems {

class BattleSystems final : public Feature {
public:
    /// The tree of a battle name over the shared context root.
    explicit BattleSystems(std::string_view battleName);
    /// The tree over a given step environment (tests, benchmarks).
    explicit BattleSystems(StepContext step);
    ~BattleSystems() override;

    /// Switches the reactive systems on and runs every initialise system.
    void Activate();
    /// Switches the reactive systems off (what they collected is dropped).
    void Deactivate();
    /// One fixed step: the execute pass, then the cleanup pass. False once the battle stopped.
    bool Step();

    bool stopped() const { return stopped_; }
    /// Called once with the message of the failure that stopped the battle. By default the
    /// failure is logged as a warning (a handled failure must not open the fatal popup).
    void SetFaultHandler(std::function<void(const std::string& message)> handler) { onFault_ = std::move(handler); }

    /// The names of the direct children, in tree order.
    const std::vector<std::string>& ChildNames() const { return names_; }
    StepContext& step() { return *step_; }

private:
    void Build();
    template <class T, class... Args>
    T& AddNamed(const char* name, Args&&... args);
    void AddSystem(const char* name, std::unique_ptr<Ecs::ISystem> system);
    void Slot(const char* name);

    std::unique_ptr<StepContext> step_;
    std::vector<std::string> names_;
    std::function<void(const std::string&)> onFault_;
    bool stopped_ = false;
};

/// Writes the battle name into the context when built (flagged to survive resets); on every
/// activation restores it if it went missing and raises the listener-UI flag.
class BattleInitSystem final : public Ecs::IInitializeSystem {
public:
    BattleInitSystem(BattleContext& battle, std::string battleName);
    void Initialize() override;

private:
    BattleContext& battle_;
    std::string battleName_;
};

/// Installs fresh per-battle services on every activation; the entities that hold them survive
/// resets. The system owns the services; a replaced service is freed once the new one is in.
class ServiceRegistrationSystem final : public Ecs::IInitializeSystem {
public:
    explicit ServiceRegistrationSystem(StepContext& step);
    ~ServiceRegistrationSystem() override;
    void Initialize() override;

private:
    StepContext& step_;
    std::unique_ptr<LogicService> logic_;
    std::unique_ptr<EntityManageService> entityManage_;
    std::unique_ptr<EntityObjectLookup> lookup_;
};

}  // namespace Battle::Systems
