#pragma once
// The battle-manager tree of one battle name: it names the context, turns the step's time into
// the battle's own delta time (0 while paused) and tick, applies pause requests, runs the
// battle-state machine, clears the context when a mode asks for it, delivers the context's
// events and removes the step's one-step entities. The battle's Battle tree runs right after it
// in every step and reads the delta time it wrote.
//
// Children in order: the init system, the core systems (tutorial pause, skill pause, tick,
// delta time, timers), the battle-state systems, the deactivation, the generated event
// systems and the cleanup.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/manager/ManagerEnv.h"
#include "game/contexts/Feature.h"
#include "platform/ecs/Systems.h"

namespace Battle::Manager {

class BattleStateSystems;

/// Names the context (kept over resets), makes the AI team list and the listener entity.
class BattleManagerInitSystem final : public Ecs::IInitializeSystem {
public:
    BattleManagerInitSystem(BattleManagerContext& manager, std::string battleName);
    void Initialize() override;

private:
    BattleManagerContext& manager_;
    std::string battleName_;
};

/// Pause handling, then tick, delta time and the manager's timers.
class CoreSystems final : public Feature {
public:
    explicit CoreSystems(ManagerEnv& env);
};

/// The time limit counts down with the pause-aware delta time, only while in Combat.
std::unique_ptr<Ecs::ISystem> MakeCombatTimeLimitSystem(ManagerEnv& env);

class BattleManagerSystems final : public Feature {
public:
    /// The tree of a battle name over the shared context root.
    explicit BattleManagerSystems(std::string_view battleName);
    /// The tree over a given environment (tests).
    explicit BattleManagerSystems(ManagerEnv env);
    ~BattleManagerSystems() override;

    /// Switches the reactive systems on and runs the initialise pass.
    void Activate();
    /// Switches the reactive systems off (what they collected is dropped).
    void Deactivate();
    /// One step: the execute pass, then the cleanup pass. A failure stops this battle: it is
    /// reported once through the fault handler and false is returned from then on.
    bool Step();

    bool stopped() const { return stopped_; }
    void SetFaultHandler(std::function<void(const std::string& message)> handler) { onFault_ = std::move(handler); }

    /// The names of the direct children, in tree order.
    const std::vector<std::string>& ChildNames() const { return names_; }
    const BattleStateSystems& states() const { return *states_; }
    ManagerEnv& env() { return *env_; }

private:
    std::unique_ptr<ManagerEnv> env_;
    std::vector<std::string> names_;
    BattleStateSystems* states_ = nullptr;
    std::function<void(const std::string&)> onFault_;
    bool stopped_ = false;
};

}  // namespace Battle::Manager
