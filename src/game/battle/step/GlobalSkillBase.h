#pragma once
// What every global skill builds on: the one collector of the global skills' triggers and the
// part the global-skill systems share. The team synergies derive from it; they are defined with
// the feature that builds them (systems/GlobalSkillSystems.cpp).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/battle/step/StepContext.h"
#include "game/battle/step/TriggerDispatch.h"

namespace GameData::JsonObject {
class GlobalSkill;
}

namespace Battle::Systems {

/// The one collector of the global skills' triggers (entities whose effect delay was added or
/// replaced). Each global-skill system takes, when its turn in the step comes, the triggers of
/// its own skill id collected since its last turn, in the order they were first collected;
/// triggers of an id no system has are dropped. This is what one collector per system would
/// give, at the cost of one. The systems `GlobalSkillSystems` builds share one; a system built
/// on its own has its own.
/// Its systems' trees skip a slot with nothing to take (`SlotTurns`).
class GlobalSkillTriggerDispatch final : public TriggerDispatch {
public:
    explicit GlobalSkillTriggerDispatch(BattleContext& battle);

    /// A system of the skill id; its slot.
    std::size_t Register(const std::string& skillID);
    /// The slot's turn begins: hands what was collected since the last call to the slots; the
    /// slot's queue, which the caller empties (letting go of each entry).
    std::vector<BattleEntity*>& Take(std::size_t slot);

private:
    std::vector<std::string> ids_;  // per slot, its skill id
};

/// The part every global skill shares: it accepts the triggers of its own skill id whose delay
/// ran out, ends them and announces the finished skill. A concrete skill runs this first and
/// then applies its effect to each trigger of the list.
class GlobalSkillSystemBase : public DispatchedTriggerSystem<GlobalSkillTriggerDispatch> {
public:
    /// Without a dispatch the system collects its triggers itself.
    GlobalSkillSystemBase(StepContext& step, std::string skillID,
                          std::shared_ptr<GlobalSkillTriggerDispatch> dispatch = nullptr);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) override;

    StepContext& step_;
    Ecs::Group<BattleEntity>* _units;
    std::string _skillID = "A_NULL";
    const GameData::JsonObject::GlobalSkill* _gdSkill = nullptr;
};

}  // namespace Battle::Systems
