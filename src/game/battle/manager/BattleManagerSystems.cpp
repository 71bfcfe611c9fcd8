/*
 * Assembles the manager tree of one battle and implements its small systems: tick, delta time,
 * timers, combat time limit, context reset and end-of-step cleanup. The systems share no direct
 * links; they communicate through components on the battle-manager context, so the order in which
 * they are added decides who sees a fresh value. Pause comes before delta time, and delta time
 * before the timers that subtract it. The tree owns the environment its children refer to, and a
 * guarded step runs execute and then cleanup.
 */
#include "game/battle/manager/BattleManagerSystems.h"

#include <utility>

#include "contexts/BattleManagerEventSystems.h"
#include "contexts/BattleManagerMatcher.h"
#include "game/base/ZRException.h"
#include "game/battle/manager/PauseRestartSystems.h"
#include "game/battle/manager/StateSystems.h"
#include "game/battle/step/GuardedStep.h"

namespace Battle::Manager {
namespace {

/// Tick: 0 at every activation, one more every step.
class TickUpdateSystem final : public Ecs::IInitializeSystem, public Ecs::IExecuteSystem {
public:
    explicit TickUpdateSystem(ManagerEnv& env) : env_(env) {}
    // Activation sets 0 and the first step then raises it, so systems placed after this one see 1
    // in that step.
    void Initialize() override { env_.manager->ReplaceBtlMgrTick(0); }
    void Execute() override {
        BattleManagerContext& m = *env_.manager;
        // Without a tick component nothing is counted, so a context that was cleared gets no new
        // tick until the next initialise pass.
        if (m.hasBtlMgrTick()) m.ReplaceBtlMgrTick(m.btlMgrTick().Value + 1);
    }

private:
    ManagerEnv& env_;
};

/// Delta time: the step's time, and the same or 0 while paused. It runs after the pause
/// systems, so a pause applied in this step already governs this step's time.
class DeltaTimeSystem final : public Ecs::IInitializeSystem, public Ecs::IExecuteSystem {
public:
    explicit DeltaTimeSystem(ManagerEnv& env) : env_(env) {}
    // Writes the component before any step, so a reader that does not test for it finds 0 and not
    // a missing value.
    void Initialize() override { env_.manager->ReplaceBtlMgrDeltaTime(0.0f, 0.0f); }
    void Execute() override {
        BattleManagerContext& m = *env_.manager;
        const float dt = env_.DeltaTime();
        // The first value obeys the pause and the second does not. With a step of 0.02 this writes
        // (0.02, 0.02) while running and (0, 0.02) while paused.
        m.ReplaceBtlMgrDeltaTime(dt * (m.isBtlMgrPaused() ? 0.0f : 1.0f), dt);
    }

private:
    ManagerEnv& env_;
};

/// Counts every running timer of the context down; one at or below 0 stays where it is.
class TimerSystem final : public Ecs::IExecuteSystem {
public:
    explicit TimerSystem(ManagerEnv& env) : env_(env), timers_(env.manager->GetGroup(BattleManagerMatcher::Timer())) {}
    void Execute() override {
        // Works on a copy of the group's members, so changes caused by replacing a timer cannot
        // disturb the list being walked.
        timers_.GetEntities(buffer_);
        const float dt = env_.manager->btlMgrDeltaTime().Value;
        for (BattleManagerEntity* e : buffer_) {
            // The result is not clamped: 0.01 left and a step of 0.02 gives -0.01, where the timer
            // then stays. Readers should test for "at or below 0", not for equality. While paused
            // the subtraction is of 0.
            if (e->hasTimer() && e->timer().Value > 0.0f) e->ReplaceTimer(e->timer().Value - dt);
        }
        buffer_.clear();
    }

private:
    ManagerEnv& env_;
    Ecs::Group<BattleManagerEntity>& timers_;
    std::vector<BattleManagerEntity*> buffer_;
};

// Not part of `CoreSystems`; it is handed out by `MakeCombatTimeLimitSystem`. Like the timers, the
// limit may end slightly below 0 and is then left alone.
class CombatTimeLimitSystem final : public Ecs::IExecuteSystem {
public:
    explicit CombatTimeLimitSystem(ManagerEnv& env) : env_(env) {}
    void Execute() override {
        BattleManagerContext& m = *env_.manager;
        BattleManagerEntity* state = m.btlMgrStateEntity();
        if (state == nullptr || !state->isBtlMgrStateCombat()) return;
        if (m.hasBtlMgrTimeLimit() && m.btlMgrTimeLimit().Value > 0.0f) {
            m.ReplaceBtlMgrTimeLimit(m.btlMgrTimeLimit().Value - m.btlMgrDeltaTime().Value);
        }
    }

private:
    ManagerEnv& env_;
};

/// A mode's teardown asks for it: clears the request and destroys every entity that is not
/// kept over resets, in the battle's last step before it is switched off.
class BattleManagerDeactivateSystem final : public Ecs::ReactiveSystem<BattleManagerEntity> {
public:
    explicit BattleManagerDeactivateSystem(BattleManagerContext& manager)
        : Ecs::ReactiveSystem<BattleManagerEntity>(manager.CreateCollector(BattleManagerMatcher::ReadyToDeactivate())),
          manager_(manager) {}

protected:
    // Checked again at execution, because an entity may have been destroyed or lost its flag since
    // the collector noted it.
    bool Filter(BattleManagerEntity* e) override { return e->isEnabled() && e->isReadyToDeactivate(); }
    void ExecuteEntities(std::vector<BattleManagerEntity*>& entities) override {
        // The request is cleared before the sweep: its entity may be destroyed below, and if it is
        // kept over resets it would otherwise go on carrying the request.
        entities.front()->isReadyToDeactivate(false);
        manager_.GetEntities(buffer_);
        for (BattleManagerEntity* e : buffer_) {
            // Entities flagged as kept survive, among them those that hold the battle name, the AI
            // team list and the UI listener. The enabled test covers an entity that went away
            // during this same loop.
            if (e->isEnabled() && !e->isDontDestroyOnReset()) e->Destroy();
        }
        buffer_.clear();
    }

private:
    BattleManagerContext& manager_;
    std::vector<BattleManagerEntity*> buffer_;
};

/// End of step: the consumed requests and one-shot events, then the defeat notices.
class BattleManagerCleanupSystem final : public Ecs::ICleanupSystem {
public:
    explicit BattleManagerCleanupSystem(BattleManagerContext& manager)
        : destroyed_(manager.GetGroup(BattleManagerMatcher::BtlMgrDestroyed())),
          defeated_(manager.GetGroup(BattleManagerMatcher::BtlMgrProxyBattleDefeated())) {}
    void Cleanup() override {
        // The members are copied first because destroying an entity takes it out of the group. An
        // entity that belongs to both groups is destroyed once, as it is no longer enabled on the
        // second pass.
        for (Ecs::Group<BattleManagerEntity>* group : {&destroyed_, &defeated_}) {
            group->GetEntities(buffer_);
            for (BattleManagerEntity* e : buffer_) {
                if (e->isEnabled()) e->Destroy();
            }
            buffer_.clear();
        }
    }

private:
    Ecs::Group<BattleManagerEntity>& destroyed_;
    Ecs::Group<BattleManagerEntity>& defeated_;
    std::vector<BattleManagerEntity*> buffer_;
};

}  // namespace

// Runs when the tree is built, so the name is readable before the first activation. Each of the
// three entities is flagged as kept, otherwise the reset sweep would remove it.
BattleManagerInitSystem::BattleManagerInitSystem(BattleManagerContext& manager, std::string battleName)
    : manager_(manager), battleName_(std::move(battleName)) {
    manager_.ReplaceBattleName(battleName_);
    manager_.battleNameEntity()->isDontDestroyOnReset(true);
    manager_.ReplaceBtlMgrAITeamList({});
    manager_.btlMgrAITeamListEntity()->isDontDestroyOnReset(true);
    manager_.isBtlMgrListenerUI(true);
    manager_.btlMgrListenerUIEntity()->isDontDestroyOnReset(true);
}

void BattleManagerInitSystem::Initialize() {
    // A name that survived is left untouched, which avoids a needless replace on every activation.
    if (manager_.hasBattleName()) return;
    manager_.ReplaceBattleName(battleName_);
    manager_.battleNameEntity()->isDontDestroyOnReset(true);
}

// The order is a rule. The pause systems must precede `DeltaTimeSystem`, or a pause would take
// effect one step late, and `TimerSystem` must follow it to subtract this step's time.
CoreSystems::CoreSystems(ManagerEnv& env) : Feature("CoreSystems") {
    Add<PauseByBattleTutoSystem>(env);
    Add<PauseBySkillSystem>(env);
    Add<TickUpdateSystem>(env);
    Add<DeltaTimeSystem>(env);
    Add<TimerSystem>(env);
}

// Returned through the interface because the class is local to this source file. The system keeps
// a reference to `env`, which must outlive it.
std::unique_ptr<Ecs::ISystem> MakeCombatTimeLimitSystem(ManagerEnv& env) {
    return std::make_unique<CombatTimeLimitSystem>(env);
}

BattleManagerSystems::BattleManagerSystems(std::string_view battleName)
    : BattleManagerSystems(ManagerEnv::FromContexts(battleName)) {}

// The environment lives on the heap, so the references the children keep stay valid at one fixed
// address.
BattleManagerSystems::BattleManagerSystems(ManagerEnv env)
    : Feature("BattleManagerSystems"), env_(std::make_unique<ManagerEnv>(std::move(env))) {
    ManagerEnv& e = *env_;
    // Must come before the first `Add`: the children dereference these contexts in their
    // constructors.
    if (e.manager == nullptr || e.battle == nullptr) throw ZRException("No battle is named " + e.battleName);
    Add<BattleManagerInitSystem>(*e.manager, e.battleName);
    Add<CoreSystems>(e);
    states_ = &Add<BattleStateSystems>(e);
    Add<BattleManagerDeactivateSystem>(*e.manager);
    Add<BattleManagerEventSystems>(*e.manager);
    Add<BattleManagerCleanupSystem>(*e.manager);
    // Maintained by hand; a child added, removed or moved above needs the same change here.
    names_ = {"BattleManagerInitSystem",       "CoreSystems", "BattleStateSystems", "BattleManagerDeactivateSystem",
              "BattleManagerEventSystems", "BattleManagerCleanupSystem"};
}

// Tears down in the destructor body, while `env_` still exists. The members are destroyed before
// the base class, so leaving this to the base would be too late.
BattleManagerSystems::~BattleManagerSystems() { TearDown(); }

void BattleManagerSystems::Activate() {
    // Lets a battle that was stopped by a failure step again after a new activation.
    stopped_ = false;
    // Switched on before the initialise pass, so that what this pass changes is already collected
    // for the first step.
    ActivateReactiveSystems();
    Initialize();
}

void BattleManagerSystems::Deactivate() { DeactivateReactiveSystems(); }

bool BattleManagerSystems::Step() {
    // Both passes share one guard, so when `Execute` throws, `Cleanup` is skipped for that step.
    return ::Battle::Systems::GuardedStep(stopped_, onFault_, "The battle manager of ", env_->battleName, [this] {
        Execute();
        Cleanup();
    });
}

}  // namespace Battle::Manager
