#pragma once
// The battle-state machine of one battle manager.
//
// The state is a flag on the state entity (`btlMgrStateEntity`); a change of state is the
// transition component {from, to, delay} on that entity. The delay system counts the delay
// down with the pause-aware step time; once it is at most 0 the exit systems (all of them
// stand before every enter system) clear the old flag and the enter systems set the new one;
// the cleanup pass of that step removes the transition. Flags are not checked against `from`.
//
// The bases below are what the modes derive from: state systems call `Process` while their
// flag is set; exit and enter systems are reactive on the transition and call `OnTransition`
// once its delay has run out. `BattleStateSystems` assembles a battle name's tree; the places
// of the modes' own systems hold the generic behaviour under the mode's name until the mode
// brings its own (see `BattleStateSystems::ChildNames`).
#include <memory>
#include <string>
#include <vector>

#include "game/battle/manager/ManagerEnv.h"
#include "game/contexts/Feature.h"
#include "platform/ecs/Systems.h"

namespace Battle::Manager {

// ---- state systems ----

/// Looks the state entity up every step and calls `Process` only while its state flag is set.
class BattleStateSystemBase : public Ecs::IExecuteSystem {
public:
    BattleStateSystemBase(ManagerEnv& env, GameEnums::BattleState state) : env_(env), state_(state) {}
    void Execute() override;

protected:
    virtual void Process(BattleManagerEntity& state) = 0;
    BattleManagerContext& manager() const { return *env_.manager; }
    ManagerEnv& env_;

private:
    GameEnums::BattleState state_;
};

/// Ready: once the unit views are preloaded and no transition is pending, Ready to Combat now.
class BattleStateReadySystem : public BattleStateSystemBase {
public:
    explicit BattleStateReadySystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Ready) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Combat: the end rule, every step. Enemy count 0 wins; then user count 0 loses (wins while a
/// story runs); then a time limit at or below 0 loses by time.
class BattleStateCombatSystem : public BattleStateSystemBase {
public:
    explicit BattleStateCombatSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Combat) {}

protected:
    void Process(BattleManagerEntity& state) override;
    void TransitToVictoryState(BattleManagerEntity& state);
    void TransitToDefeatState(BattleManagerEntity& state, GameEnums::BattleDefeatType type);
};

/// Prepare: nothing by itself (a mode gives it content).
class BattleStatePrepareSystem : public BattleStateSystemBase {
public:
    explicit BattleStatePrepareSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Prepare) {}

protected:
    void Process(BattleManagerEntity&) override {}
};

/// Continue: Continue to Combat now when nothing is pending.
class BattleStateContinueSystem : public BattleStateSystemBase {
public:
    explicit BattleStateContinueSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Continue) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

/// Victory, Defeat and the restart base: `Process` resumes a paused battle; the execute step of
/// the base does nothing (the modes supply their own and call `Process`).
class BattleStateResumingSystemBase : public BattleStateSystemBase {
public:
    using BattleStateSystemBase::BattleStateSystemBase;
    void Execute() override {}

protected:
    void Process(BattleManagerEntity&) override { ResumeIfPaused(manager()); }
};

/// Restart: when nothing is pending, resume a paused battle and go back to Ready in 1.5 s.
class BattleStateRestartSystem : public BattleStateSystemBase {
public:
    static constexpr float kRestartToReadyDelay = 1.5f;
    explicit BattleStateRestartSystem(ManagerEnv& env) : BattleStateSystemBase(env, GameEnums::BattleState::Restart) {}

protected:
    void Process(BattleManagerEntity& state) override;
};

// ---- the transition ----

/// Counts a pending transition's delay down with the step's pause-aware time.
class BattleStateTransitionDelaySystem final : public Ecs::IExecuteSystem {
public:
    explicit BattleStateTransitionDelaySystem(ManagerEnv& env) : env_(env) {}
    void Execute() override;

private:
    ManagerEnv& env_;
};

/// Removes a transition whose delay has run out, in the cleanup pass.
class BattleStateTransitionCleanupSystem final : public Ecs::ICleanupSystem {
public:
    explicit BattleStateTransitionCleanupSystem(ManagerEnv& env) : env_(env) {}
    void Cleanup() override;

private:
    ManagerEnv& env_;
};

/// An exit (`Side::Exit`, matching `from`) or enter (`Side::Enter`, matching `to`) system of a
/// state: reactive on the transition being added or replaced, for a transition still present
/// with a delay at most 0. By default an exit clears its state's flag and an enter sets it.
class BattleStateTransitionSystem : public Ecs::ReactiveSystem<BattleManagerEntity> {
public:
    enum class Side { Exit, Enter };
    BattleStateTransitionSystem(ManagerEnv& env, GameEnums::BattleState state, Side side);

protected:
    bool Filter(BattleManagerEntity* e) override;
    void ExecuteEntities(std::vector<BattleManagerEntity*>& entities) override;
    virtual void OnTransition(BattleManagerEntity& state);

    ManagerEnv& env_;
    GameEnums::BattleState state_;
    Side side_;
};

/// Combat enter: sets the flag and starts every default spawner of the field that has no timer.
class BattleStateCombatTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit BattleStateCombatTransitionOnEnterSystem(ManagerEnv& env);

protected:
    void OnTransition(BattleManagerEntity& state) override;

private:
    Ecs::Matcher spawners_;
    std::vector<BattleEntity*> buffer_;
};

/// Restart exit: clears the flag, drops the field's statistics and resets the field.
class BattleStateRestartTransitionOnExitSystem final : public BattleStateTransitionSystem {
public:
    explicit BattleStateRestartTransitionOnExitSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Restart, Side::Exit) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// Teardown enter: sets the flag, then clears and sets the teardown notice so that it is heard
/// on every teardown.
class BattleStateTeardownTransitionOnEnterSystem final : public BattleStateTransitionSystem {
public:
    explicit BattleStateTeardownTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Teardown, Side::Enter) {}

protected:
    void OnTransition(BattleManagerEntity& state) override;
};

/// The base of the modes' Ready enters: sets the flag; offers the battle-log steps that their
/// wave preparation calls, which act only in test builds.
class BattleStateReadyTransitionOnEnterSystem : public BattleStateTransitionSystem {
public:
    explicit BattleStateReadyTransitionOnEnterSystem(ManagerEnv& env)
        : BattleStateTransitionSystem(env, GameEnums::BattleState::Ready, Side::Enter) {}

    /// Logger records of level 1 go to level 2 (they survive one more wave); the others are
    /// released and flagged destroyed.
    static void IncreaseBattleLogLevel(ManagerEnv& env);
    /// One logger record per game-data unit of the enemy party of the battle's party type, in
    /// party order, with the count of that unit and the interface stats of its first one.
    static void CreateMonsterLog(ManagerEnv& env);
};

/// The base of the modes' background systems: reactive on what the mode gives, and the
/// background creation they share.
class BattleBackgroundSettingSystem : public Ecs::ReactiveSystem<BattleManagerEntity> {
public:
    BattleBackgroundSettingSystem(ManagerEnv& env, std::unique_ptr<Ecs::Collector<BattleManagerEntity>> collector)
        : Ecs::ReactiveSystem<BattleManagerEntity>(std::move(collector)), env_(env) {}

protected:
    /// Creates the background of that id in the battle's field.
    void CreateBackground(const std::string& backgroundId);
    ManagerEnv& env_;
};

// ---- initialiser ----

/// Starts the state machine at every activation: the state entity (a fresh one unless the
/// battle keeps its old one), a Boot to Ready transition, kept over resets.
class BattleStateInitializeSystem : public Ecs::IInitializeSystem {
public:
    BattleStateInitializeSystem(ManagerEnv& env, bool keepStateEntity) : env_(env), keep_(keepStateEntity) {}
    void Initialize() override;

protected:
    ManagerEnv& env_;

private:
    bool keep_;
};

// ---- the tree of a battle name ----

class BattleStateSystems final : public Feature {
public:
    explicit BattleStateSystems(ManagerEnv& env);

    /// The names of the children in tree order; a mode's place carries the mode's name.
    const std::vector<std::string>& ChildNames() const { return names_; }

private:
    void AddNamed(const std::string& name, std::unique_ptr<Ecs::ISystem> system);
    std::vector<std::string> names_;
};

}  // namespace Battle::Manager
