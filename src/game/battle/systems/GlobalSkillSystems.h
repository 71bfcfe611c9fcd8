#pragma once
// Global skills: skills of a whole side. An interval skill's timer runs in combat only; when it
// runs out a trigger entity is made with the skill's effect delay, and the interval is added to
// the timer again, so the overshoot below 0 carries over. The system of the skill's id applies
// the trigger once its delay is at or below 0 (in the same step when the delay is 0).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/systems/SlotTurns.h"
#include "game/battle/systems/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace GameData::JsonObject {
class GlobalSkill;
}

namespace Battle::Systems {

class GlobalSkillSystems final : public Feature {
public:
    explicit GlobalSkillSystems(StepContext& step);
};

/// The one collector of the global skills' triggers (entities whose effect delay was added or
/// replaced). Each global-skill system takes, when its turn in the step comes, the triggers of
/// its own skill id collected since its last turn, in the order they were first collected;
/// triggers of an id no system has are dropped. This is what one collector per system would
/// give, at the cost of one. The systems `GlobalSkillSystems` builds share one; a system built
/// on its own has its own.
/// Its systems' trees skip a slot with nothing to take (`SlotTurns`).
class GlobalSkillTriggerDispatch final : private Ecs::ICollectorWaker {
public:
    explicit GlobalSkillTriggerDispatch(BattleContext& battle);
    GlobalSkillTriggerDispatch(const GlobalSkillTriggerDispatch&) = delete;
    GlobalSkillTriggerDispatch& operator=(const GlobalSkillTriggerDispatch&) = delete;
    ~GlobalSkillTriggerDispatch();

    /// A system of the skill id; its slot.
    std::size_t Register(const std::string& skillID);
    /// The slot's gate, for its system's tree.
    Ecs::CollectorBase* Gate(std::size_t slot) { return turns_.GateOf(slot); }

    void Activate();
    void Deactivate();
    /// Drops what was collected and what waits in every slot.
    void Clear();
    /// The slot's turn begins: hands what was collected since the last call to the slots; the
    /// slot's queue, whose entries the dispatch holds until the caller lets them go through
    /// `Release`.
    std::vector<BattleEntity*>& Take(std::size_t slot);
    /// The turn of the slot that took last ended.
    void EndTurn() { turns_.End(); }
    /// Lets go of an entry taken from a slot's queue.
    static void Release(BattleEntity* e) { e->ReleaseCounted(); }
    /// Drops what waits in the slot.
    void ClearSlot(std::size_t slot);

private:
    void Drain();
    // The collector went from empty to holding a trigger.
    void Wake(std::uint32_t) override;

    std::unique_ptr<Ecs::Collector<BattleEntity>> collector_;
    std::vector<std::string> ids_;                   // per slot, its skill id
    std::vector<std::vector<BattleEntity*>> slots_;  // per slot, what waits for its turn
    SlotTurns turns_;
};

/// The part every global skill shares: it accepts the triggers of its own skill id whose delay
/// ran out, ends them and announces the finished skill. A concrete skill runs this first and
/// then applies its effect to each trigger of the list.
class GlobalSkillSystemBase : public Ecs::IReactiveSystem {
public:
    /// Without a dispatch the system collects its triggers itself.
    GlobalSkillSystemBase(StepContext& step, std::string skillID,
                          std::shared_ptr<GlobalSkillTriggerDispatch> dispatch = nullptr);
    ~GlobalSkillSystemBase() override;

    void Activate() override;
    void Deactivate() override;
    void Clear() override;
    void Execute() final;
    /// The slot's gate: the system runs only in steps where the dispatch has woken it.
    Ecs::CollectorBase* trigger() override;

protected:
    virtual bool Filter(BattleEntity* e);
    virtual void ExecuteEntities(std::vector<BattleEntity*>& triggers);

    StepContext& step_;
    Ecs::Group<BattleEntity>* _units;
    std::string _skillID = "A_NULL";
    const GameData::JsonObject::GlobalSkill* _gdSkill = nullptr;

private:
    std::shared_ptr<GlobalSkillTriggerDispatch> triggers_;
    std::size_t slot_ = 0;
    std::vector<BattleEntity*> buffer_;
};

}  // namespace Battle::Systems
