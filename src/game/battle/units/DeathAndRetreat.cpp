// How a unit leaves the field: the Dead and Retreat states (entering them, waiting out their
// delays, removal) with the per-team counts that decide the end of a wave, the loot a dying
// enemy scatters in the main and idle battles, and the two outside movers of a unit: the kill
// by time and the teleport.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/LootDrops.h"
#include "game/battle/units/FieldSystems.h"
#include "game/battle/units/StateMembers.h"

namespace Battle::Units {

using GameEnums::TeamType;
using GameEnums::UnitState;

namespace {

constexpr float kDeadDelay = 3.0f;
constexpr float kRetreatDelay = 0.75f;
constexpr float kRetreatSpeed = 6.0f;

/// The counts of a unit that died: only units with a World unit count (token units and portals
/// do not), for the wave's end and for the ally-dead and enemy-dead passive triggers.
void CountDeath(StepContext& step, const BattleEntity& u) {
    if (!u.hasBattleUnitWorldEid()) return;
    const TeamType team = u.battleTeam().Value;
    if (step.manager != nullptr) {
        AddToEnteredCount(*step.manager, team, -1);
        AddToDeadCount(*step.manager, team, +1);
    }
    step.Logic().IncreasePsvEffTriggerUnitDeadCount(team);
}

/// Entering Dead in every battle but the main and idle battles.
class UnitStateDeadTransitionOnEnterSystem final : public StateTransitionSystem {
public:
    explicit UnitStateDeadTransitionOnEnterSystem(StepContext& step)
        : StateTransitionSystem(step, UnitState::Dead, true) {}

protected:
    void Apply(BattleEntity& u) override {
        u.ReplaceBattleTimerUnitDeadDelay(kDeadDelay);
        step_.Logic().StopUnit(u);
        CountDeath(step_, u);
        u.isBattleUnitStateDead(true);
    }
};

/// Entering Dead in the main and idle battles: the unit also records its death tick, ends its
/// protector and auras, frees the units it taunts, and an enemy drops loot.
class MainBattleUnitStateDeadTransitionOnEnterSystem final : public StateTransitionSystem {
public:
    MainBattleUnitStateDeadTransitionOnEnterSystem(StepContext& step, UnitsEnv env)
        : StateTransitionSystem(step, UnitState::Dead, true), env_(std::move(env)) {}

    void Drop(const BattleEntity& u) {
        LootDrops::Env dropsEnv;
        dropsEnv.assets = env_.Assets();
        if (dropsEnv.assets == nullptr) return;  // no asset service: no drop configuration
        dropsEnv.isShowBattleEffect = [this] { return env_.IsShowBattleEffect(); };
        dropsEnv.sharedFloat = step_.sharedFloat;
        LootDrops drops(*step_.battle, std::move(dropsEnv));
        if (!drops.IsDropEffectOn()) return;
        const auto config = drops.GetBattleDropEffectSO();
        if (!config || !config->TurnOnDropEffect) return;
        drops.AddBattleDropEntity(u, DropCountDead(*config));
    }

protected:
    void Apply(BattleEntity& u) override {
        LogicService& logic = step_.Logic();
        const std::int32_t id = u.id().Value;
        u.ReplaceBattleTimerUnitDeadDelay(kDeadDelay);
        const std::int64_t tick =
            step_.manager != nullptr && step_.manager->hasBtlMgrTick() ? step_.manager->btlMgrTick().Value : 0;
        u.ReplaceBattleUnitDeadTick(tick);
        logic.StopUnit(u);
        logic.RemoveProtector(&u);
        for (BattleEntity* aura : ContextsExtensions::GetEntitiesWithBattleActiveSkillAura(*step_.battle, id)) {
            aura->isBattleDestroyed(true);
        }
        // Removing a taunt changes the index being read, so the ids are taken first.
        taunted_.clear();
        for (const BattleEntity* t : ContextsExtensions::GetEntitiesWithBattleUnitStatusTaunt(*step_.battle, id)) {
            taunted_.push_back(t->id().Value);
        }
        for (std::int32_t tauntedId : taunted_) {
            if (BattleEntity* t = step_.Entity(tauntedId)) logic.RemoveTaunt(*t);
        }
        if (u.battleTeam().Value == TeamType::Enemy) Drop(u);
        CountDeath(step_, u);
        u.isBattleUnitStateDead(true);
    }

private:
    /// A whole number from the minimum to the maximum, both included, from the shared random
    /// source (presentation only).
    std::int32_t DropCountDead(const BattleDropEffectConfig& config) const {
        const std::int32_t min = config.DropCountDeadMin;
        const std::int32_t max = config.DropCountDeadMax;
        if (max <= min || !step_.sharedInt) return min;
        const std::int32_t end =
            max == std::numeric_limits<std::int32_t>::max() ? max : static_cast<std::int32_t>(max + 1);
        return step_.sharedInt(min, end);
    }

    UnitsEnv env_;
    std::vector<std::int32_t> taunted_;
};

class UnitStateRetreatTransitionOnEnterSystem final : public StateTransitionSystem {
public:
    explicit UnitStateRetreatTransitionOnEnterSystem(StepContext& step)
        : StateTransitionSystem(step, UnitState::Retreat, true) {}

protected:
    void Apply(BattleEntity& u) override {
        u.ReplaceBattleTimerUnitRetreatDelay(kRetreatDelay);
        step_.Logic().ResetActions(u);
        // The user team leaves to the left, the enemy team to the right.
        const bool user = u.battleTeam().Value == TeamType::User;
        u.ReplaceSpeed(user ? -kRetreatSpeed : kRetreatSpeed);
        u.ReplaceBattleFaceDir(user ? GameEnums::DirX::Left : GameEnums::DirX::Right);
        // Every retreating unit leaves the entered count; nothing counts it as dead.
        if (step_.manager != nullptr) AddToEnteredCount(*step_.manager, u.battleTeam().Value, -1);
        u.isBattleUnitStateRetreat(true);
    }
};

/// Dead and Retreat wait out their delay, then the unit and what it owns are removed.
class DelayedRemovalSystem final : public GroupStepSystem {
public:
    enum class Kind { Dead, Retreat };

    DelayedRemovalSystem(StepContext& step, Kind kind)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), kind == Kind::Dead
                                                                                      ? &BattleMatcher::BattleUnitStateDead()
                                                                                      : &BattleMatcher::BattleUnitStateRetreat()})),
          kind_(kind) {}

protected:
    void Process(BattleEntity& u) override {
        float left = 0;
        if (kind_ == Kind::Dead) {
            if (!u.hasBattleTimerUnitDeadDelay()) throw ZRException("A dead battle unit has no dead delay");
            left = u.battleTimerUnitDeadDelay().Value;
        } else {
            if (!u.hasBattleTimerUnitRetreatDelay()) throw ZRException("A retreating battle unit has no retreat delay");
            left = u.battleTimerUnitRetreatDelay().Value;
        }
        if (left <= 0.0f) step_.Logic().DestroyBattleUnit(u);
    }

private:
    Kind kind_;
};

/// A unit whose lifetime ran out is brought to 0 hit points; it then dies the normal way.
class UnitForceKillByTimeSystem final : public ComponentReactiveSystem {
public:
    explicit UnitForceKillByTimeSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleTimerUnitForceKillDelay()) {}

protected:
    bool Keep(const BattleEntity& e) const override {
        return e.hasBattleTimerUnitForceKillDelay() && e.battleTimerUnitForceKillDelay().Value <= 0.0f;
    }
    void Apply(BattleEntity& e) override { e.ReplaceBattleCurHP(0); }
};

/// A unit jumps to its teleporter's position once the teleporter's delay is over (a delay
/// given as 0 or less at once, without a countdown).
class UnitTeleportSystem final : public ComponentReactiveSystem {
public:
    explicit UnitTeleportSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleUnitTeleporter()) {}

protected:
    bool Keep(const BattleEntity& e) const override {
        // Like the mover, it does nothing while the battle is ready to deactivate.
        return !step_.ReadyToDeactivate() && e.hasBattleUnitTeleporter() && e.battleUnitTeleporter().Delay <= 0.0f;
    }
    void Apply(BattleEntity& e) override { e.ReplacePosition(e.battleUnitTeleporter().Position); }
};

}  // namespace

std::unique_ptr<Ecs::ISystem> MakeUnitStateDeadSystem(StepContext& step) {
    return std::make_unique<DelayedRemovalSystem>(step, DelayedRemovalSystem::Kind::Dead);
}

std::unique_ptr<Ecs::ISystem> MakeUnitStateRetreatSystem(StepContext& step) {
    return std::make_unique<DelayedRemovalSystem>(step, DelayedRemovalSystem::Kind::Retreat);
}

std::unique_ptr<Ecs::ISystem> MakeUnitStateDeadTransitionOnEnterSystem(StepContext& step) {
    return std::make_unique<UnitStateDeadTransitionOnEnterSystem>(step);
}

std::unique_ptr<Ecs::ISystem> MakeMainBattleUnitStateDeadTransitionOnEnterSystem(StepContext& step,
                                                                                 const UnitsEnv& env) {
    return std::make_unique<MainBattleUnitStateDeadTransitionOnEnterSystem>(step, env);
}

std::unique_ptr<Ecs::ISystem> MakeUnitStateRetreatTransitionOnEnterSystem(StepContext& step) {
    return std::make_unique<UnitStateRetreatTransitionOnEnterSystem>(step);
}

std::unique_ptr<Ecs::ISystem> MakeUnitForceKillByTimeSystem(StepContext& step) {
    return std::make_unique<UnitForceKillByTimeSystem>(step);
}

std::unique_ptr<Ecs::ISystem> MakeUnitTeleportSystem(StepContext& step) {
    return std::make_unique<UnitTeleportSystem>(step);
}

}  // namespace Battle::Units
