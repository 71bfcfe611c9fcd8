/*
 * Counts down each global skill instance and turns a run-out timer into a trigger entity that the
 * system of the skill's id consumes. GlobalSkillTimer lowers the timers, and two reactive systems
 * with the same filter then pick up those at or below 0: the first makes the trigger and its
 * event, the second adds the interval. The reset has to run last, since it lifts the timer above 0
 * and the trigger system would then find nothing. The synergy systems in between share one
 * dispatch, which sorts the triggers by skill id into a queue per system.
 */
#include "game/battle/systems/GlobalSkillSystems.h"

#include <memory>
#include <vector>

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/monsters/SynergySkills.h"

namespace Battle::Systems {
namespace {

const Ecs::Matcher& InstanceWithTimer() {
    static const Ecs::Matcher m =
        Ecs::Matcher::AllOf({&BattleMatcher::BattleGlobalSkillInst(), &BattleMatcher::BattleGlobalSkillTimer()});
    return m;
}

class GlobalSkillTimer final : public Ecs::IExecuteSystem {
public:
    explicit GlobalSkillTimer(StepContext& step)
        : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleGlobalSkillTimer())) {}
    void Execute() override {
        if (step_.ReadyToDeactivate()) return;
        const float d = step_.Delta();
        const bool combat = step_.ManagerInCombat();
        for (BattleEntity* e : *group_) {
            const float value = e->battleGlobalSkillTimer().Value;
            // A run-out timer is not lowered further, so its overshoot is at most one step's
            // worth: 0.01 less a delta of 0.03 leaves -0.02 for the reset to build on.
            if (value <= 0.0f || !combat) continue;
            e->ReplaceBattleGlobalSkillTimer(value - d);
        }
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
};

class IntervalReactive : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit IntervalReactive(StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleGlobalSkillTimer())),
          step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        // The value is read again here because every timer change is collected, and most of them
        // leave the timer above 0.
        return e->isEnabled() && InstanceWithTimer().Matches(*e) && e->battleGlobalSkillTimer().Value <= 0.0f;
    }
    StepContext& step_;
};

class GlobalSkillIntervalTypeTrigger final : public IntervalReactive {
public:
    using IntervalReactive::IntervalReactive;

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& instances) override {
        for (BattleEntity* inst : instances) {
            const auto& c = inst->battleGlobalSkillInst();
            const auto* skill = c.GlobalSkill;
            BattleEntity* trigger = step_.battle->CreateEntity();
            trigger->AddBattleGlobalSkillTriggered(c.Team, skill);
            trigger->AddBattleTimerGlobalSkillPreDelay(skill != nullptr ? skill->effectDelay : 0.0f);
            BattleEntity* event = step_.battle->CreateEntity();
            event->AddBattleEventGlobalSkillTriggered(skill != nullptr ? skill->id : std::string(), c.Team);
            // The event is marked destroyed as soon as it is made. The trigger is not, as it has
            // to wait out its delay; GlobalSkillSystemBase marks it once it is served.
            event->isBattleDestroyed(true);
        }
    }
};

class GlobalSkillIntervalTimerReset final : public IntervalReactive {
public:
    using IntervalReactive::IntervalReactive;

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& instances) override {
        for (BattleEntity* inst : instances) {
            const auto* skill = inst->battleGlobalSkillInst().GlobalSkill;
            // Without a positive interval the timer stays run out and nothing here replaces it
            // again, so such a skill does not repeat.
            if (skill == nullptr || !(skill->triggerInterval > 0.0f)) continue;
            // With an interval of 5, a timer at -0.02 becomes 4.98, which keeps the average period
            // exact.
            inst->ReplaceBattleGlobalSkillTimer(inst->battleGlobalSkillTimer().Value + skill->triggerInterval);
        }
    }
};

}  // namespace

GlobalSkillTriggerDispatch::GlobalSkillTriggerDispatch(BattleContext& battle)
    : TriggerDispatch(battle, BattleMatcher::BattleTimerGlobalSkillPreDelay()) {}

std::size_t GlobalSkillTriggerDispatch::Register(const std::string& skillID) {
    // Take uses the position in ids_ as the slot number, so each id pushed must be matched by
    // exactly one AddSlot.
    ids_.push_back(skillID);
    return AddSlot();
}

std::vector<BattleEntity*>& GlobalSkillTriggerDispatch::Take(std::size_t slot) {
    return TakeRouted(slot, [this](BattleEntity* e) {
        if (!e->hasBattleGlobalSkillTriggered()) return;  // no global-skill system would keep it
        const auto* skill = e->battleGlobalSkillTriggered().GlobalSkill;
        if (skill == nullptr) return;
        // The loop does not stop at a match: two systems registered for one skill id both get the
        // trigger.
        for (std::size_t s = 0; s < ids_.size(); ++s) {
            if (ids_[s] == skill->id) Queue(s, e);
        }
    });
}

GlobalSkillSystemBase::GlobalSkillSystemBase(StepContext& step, std::string skillID,
                                             std::shared_ptr<GlobalSkillTriggerDispatch> dispatch)
    : DispatchedTriggerSystem(dispatch ? std::move(dispatch) : std::make_shared<GlobalSkillTriggerDispatch>(*step.battle)),
      step_(step),
      _units(&step.battle->GetGroup(BattleMatcher::BattleUnit())),
      _skillID(std::move(skillID)) {
    // Registration needs _skillID, so it waits for the constructor body; this-> picks the accessor
    // over the parameter of the same name, which may have been moved from.
    slot_ = this->dispatch().Register(_skillID);
    if (step.gameData != nullptr) {
        try {
            _gdSkill = step.gameData->Get<GameData::JsonObject::GlobalSkill>(std::string_view(_skillID));
        } catch (const ZRException&) {
            _gdSkill = nullptr;  // game data without a global-skill table
        }
    }
}

bool GlobalSkillSystemBase::Filter(BattleEntity* e) {
    // The destroyed mark is checked so that a trigger already served is not applied a second time.
    if (!e->isEnabled() || !e->hasBattleGlobalSkillTriggered() || e->isBattleDestroyed()) return false;
    const auto* skill = e->battleGlobalSkillTriggered().GlobalSkill;
    return skill != nullptr && skill->id == _skillID && e->hasBattleTimerGlobalSkillPreDelay() &&
           e->battleTimerGlobalSkillPreDelay().Value <= 0.0f;
}

void GlobalSkillSystemBase::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    for (BattleEntity* trigger : triggers) {
        trigger->isBattleDestroyed(true);
        const auto& t = trigger->battleGlobalSkillTriggered();
        BattleEntity* event = step_.battle->CreateEntity();
        // GlobalSkill needs no null check here, because Filter lets through only triggers that
        // have a skill.
        event->AddBattleEventGlobalSkillFinished(t.GlobalSkill->id, t.Team);
        event->isBattleDestroyed(true);
    }
}

GlobalSkillSystems::GlobalSkillSystems(StepContext& step) : Feature("GlobalSkillSystems") {
    Add<GlobalSkillTimer>(step);
    Add<GlobalSkillIntervalTypeTrigger>(step);
    // The six synergy skills apply their own effects over this frame, in the table's order, on
    // one collector of the triggers.
    const auto dispatch = std::make_shared<GlobalSkillTriggerDispatch>(*step.battle);
    for (auto& synergy : Monsters::MakeSynergySystems(step, dispatch)) Add(std::move(synergy));
    Add<GlobalSkillIntervalTimerReset>(step);
}

}  // namespace Battle::Systems
