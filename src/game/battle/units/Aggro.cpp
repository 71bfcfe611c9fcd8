// Aggro: every unit has at most one target. The feature switches a unit between its normal and
// its skill AI, drops targets on the AI's triggers (a number of own attacks, a time, the skill
// becoming ready or allowed), picks a target for every moving unit that has none, and locks it
// once the unit reached it; the speed setters and the facing rule follow in the same feature.
#include <utility>

#include "game/base/gamedata/UnitRecords.h"
#include "game/base/BattleModes.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/DOVISubUnit.h"
#include "game/battle/spawn/SpawnerSystems.h"
#include "game/battle/step/PendingSystem.h"
#include "game/battle/units/FieldSystems.h"
#include "game/battle/units/StateMembers.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Units {

namespace {

/// The TIME trigger counts down by the step's battle time while it is above 0; it stands
/// still while the unit's skill waits to be cast. What it overshoots below 0 is kept.
class TimerAggroChangeByTimeSystem final : public GroupStepSystem {
public:
    explicit TimerAggroChangeByTimeSystem(StepContext& step)
        : GroupStepSystem(step, BattleMatcher::BattleUnitAIAggroChangeTime()) {}

protected:
    void Process(BattleEntity& u) override {
        const float left = u.battleUnitAIAggroChangeTime().Value;
        if (!(left > 0.0f) || step_.Logic().IsActiveSkillTriggered(u)) return;
        u.ReplaceBattleUnitAIAggroChangeTime(left - step_.Delta());
    }
};

/// Units in Move that carry a move target refresh it.
class MoveTargetSelectionSystem final : public GroupStepSystem {
public:
    explicit MoveTargetSelectionSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateMove()})) {}

protected:
    void Process(BattleEntity& u) override {
        if (u.hasBattleUnitMoveTargetEid()) step_.Logic().SelectMoveTargetUnit(u);
    }
};

/// The skill AI takes over and the normal target is remembered; the target is dropped.
void SwitchToSkillAI(LogicService& logic, BattleEntity& u) {
    u.ReplaceBattleUnitSelectedGDAI(u.battleUnitGDAI().SkillAI);
    u.ReplaceBattleUnitPrevNormalAggroEid(u.hasBattleUnitAggroEid() ? u.battleUnitAggroEid().Value : -1);
    logic.UnlockAggro(u);
}

class AITypeChangeBySkillTriggerSystem final : public ComponentReactiveSystem {
public:
    explicit AITypeChangeBySkillTriggerSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleActiveSkillCooltime()) {}

protected:
    bool Keep(const BattleEntity& e) const override {
        return e.hasBattleActiveSkillCooltime() && e.battleActiveSkillCooltime().Value <= 0.0f && e.hasBattleUnitGDAI();
    }
    void Apply(BattleEntity& u) override { SwitchToSkillAI(step_.Logic(), u); }
};

/// Forbidding a ready skill brings the normal AI back; allowing it again switches to the skill
/// AI. A skill that is not ready changes nothing.
class AITypeChangeBySkillForbiddenSystem final : public ComponentReactiveSystem {
public:
    explicit AITypeChangeBySkillForbiddenSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleUnitSkillAttackForbidden()) {}

protected:
    bool Keep(const BattleEntity& e) const override { return e.hasBattleUnitSkillAttackForbidden() && e.hasBattleUnitGDAI(); }
    void Apply(BattleEntity& u) override {
        LogicService& logic = step_.Logic();
        if (!logic.IsCooltimeTypeSkillTriggered(u)) return;
        if (u.battleUnitSkillAttackForbidden().Value) {
            u.ReplaceBattleUnitSelectedGDAI(u.battleUnitGDAI().NormalAI);
            logic.UnlockAggro(u);
        } else {
            SwitchToSkillAI(logic, u);
        }
    }
};

class AggroChangeByHitCountSystem final : public ComponentReactiveSystem {
public:
    explicit AggroChangeByHitCountSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleUnitAIAggroChangeHitCount()) {}

protected:
    bool Keep(const BattleEntity& e) const override {
        return e.hasBattleUnitAIAggroChangeHitCount() && e.battleUnitAIAggroChangeHitCount().Value == 0;
    }
    void Apply(BattleEntity& u) override { step_.Logic().UnlockAggro(u); }
};

class AggroChangeByTimeSystem final : public ComponentReactiveSystem {
public:
    explicit AggroChangeByTimeSystem(StepContext& step)
        : ComponentReactiveSystem(step, BattleMatcher::BattleUnitAIAggroChangeTime()) {}

protected:
    bool Keep(const BattleEntity& e) const override {
        return e.hasBattleUnitAIAggroChangeTime() && e.battleUnitAIAggroChangeTime().Value <= 0.0f;
    }
    void Apply(BattleEntity& u) override { step_.Logic().UnlockAggro(u); }
};

class AggroSelectionSystem final : public GroupStepSystem {
public:
    explicit AggroSelectionSystem(StepContext& step)
        : GroupStepSystem(step, Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitCombatStateMove()})) {}

protected:
    void Process(BattleEntity& u) override { step_.Logic().SelectAggroUnit(u); }
};

class AggroLockSystem final : public GroupStepSystem {
public:
    explicit AggroLockSystem(StepContext& step) : GroupStepSystem(step, BattleMatcher::BattleUnit()) {}

protected:
    void Process(BattleEntity& u) override { step_.Logic().UpdateAggroLock(u); }
};

}  // namespace

std::unique_ptr<Ecs::ISystem> MakeTimerAggroChangeByTimeSystem(StepContext& step) {
    return std::make_unique<TimerAggroChangeByTimeSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeMoveTargetSelectionSystem(StepContext& step) {
    return std::make_unique<MoveTargetSelectionSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAITypeChangeBySkillTriggerSystem(StepContext& step) {
    return std::make_unique<AITypeChangeBySkillTriggerSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAITypeChangeBySkillForbiddenSystem(StepContext& step) {
    return std::make_unique<AITypeChangeBySkillForbiddenSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAggroChangeByHitCountSystem(StepContext& step) {
    return std::make_unique<AggroChangeByHitCountSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAggroChangeByTimeSystem(StepContext& step) {
    return std::make_unique<AggroChangeByTimeSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAggroSelectionSystem(StepContext& step) {
    return std::make_unique<AggroSelectionSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeAggroLockSystem(StepContext& step) {
    return std::make_unique<AggroLockSystem>(step);
}

AggroSystems::AggroSystems(StepContext& step, UnitsEnv env) : Feature("AggroSystems") {
    Member("TimerAggroChangeByTimeSystem", MakeTimerAggroChangeByTimeSystem(step));
    Member("MoveTargetSelectionSystem", MakeMoveTargetSelectionSystem(step));
    Member("AITypeChangeBySkillTriggerSystem", MakeAITypeChangeBySkillTriggerSystem(step));
    Member("AITypeChangeBySkillForbiddenSystem", MakeAITypeChangeBySkillForbiddenSystem(step));
    Member("AggroChangeByHitCountSystem", MakeAggroChangeByHitCountSystem(step));
    Member("AggroChangeByTimeSystem", MakeAggroChangeByTimeSystem(step));
    Member("AggroSelectionSystem", MakeAggroSelectionSystem(step));
    Member("AggroLockSystem", MakeAggroLockSystem(step));
    Member("UnitSpeedSystem", MakeUnitSpeedSystem(step));
    if (IsBattleMode(step.battleName, BattleMode::IncidentEssence)) {
        Member("IncidentEssenceBattleMeleeUnitStopSystem", Spawn::MakeIncidentEssenceBattleMeleeUnitStopSystem(step));
    }
    Member("UnitSlotPointMoveSpeedSystem", MakeUnitSlotPointMoveSpeedSystem(step, env));
    Member("SubUnitDOVISpeedSystem", std::make_unique<Kits::SubUnitDOVISpeedSystem>(step));
    Member("SubUnitDOVISlotPointMoveSpeedSystem", std::make_unique<Kits::SubUnitDOVISlotPointMoveSpeedSystem>(step));
    Member("UnitSteeringSystem", MakeUnitSteeringSystem(step, env));
    Member("SubUnitDOVISteeringSystem", std::make_unique<Kits::SubUnitDOVISteeringSystem>(step));
}

void AggroSystems::Member(const char* name, std::unique_ptr<Ecs::ISystem> system) {
    names_.emplace_back(name);
    Add(std::move(system));
}

void AggroSystems::Slot(const char* name) { Member(name, std::make_unique<::Battle::Systems::PendingSystem>(name)); }

}  // namespace Battle::Units
