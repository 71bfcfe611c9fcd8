#pragma once
// The units' active skills and what their effects do over time: the skill systems (each fires
// the triggers of its own category once their delay ran out and the owner's pause is applied),
// the over-time ticks (damage, heal, repeated cleansing; every DOT_EFFECT_INTERVAL seconds,
// the overshoot carried), the auras, the settling of damage-restore and damage-accumulate
// effects at their end, and the removal of expired instances and auras. The cooltime reset and
// its flag removal run later in the step, among the request consumers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/contexts/Feature.h"
#include "game/battle/systems/SlotTurns.h"
#include "game/battle/systems/StepContext.h"

class BattleManagerEntity;
namespace GameData::JsonObject {
class UnitActiveSkill;
}

namespace Battle::Systems {

class UnitActiveSkillSystems final : public Feature {
public:
    explicit UnitActiveSkillSystems(StepContext& step);
};

/// The one collector of a step's skill triggers (entities whose pre-skill delay was added or
/// replaced). Each skill system takes, when its turn in the step comes, the triggers collected
/// for it since its last turn, in the order they were first collected: a trigger goes to the
/// systems whose category holds its skill id, and a trigger whose skill no system casts goes to
/// the system that takes the uncast ones (the empty member), which consumes it as a skill that
/// does nothing. This is what one collector per skill system would give, at the cost of one.
/// A trigger's skill id is fixed when the trigger is made, so its route is looked up by id once,
/// when the dispatch first meets the trigger, and then found by the trigger's entity object.
/// The skill systems that `UnitActiveSkillSystems` builds share one; a skill system built on its
/// own has its own.
/// Its systems' trees skip a slot with nothing to take (`SlotTurns`).
class SkillTriggerDispatch final : private Ecs::ICollectorWaker {
public:
    explicit SkillTriggerDispatch(BattleContext& battle);
    SkillTriggerDispatch(const SkillTriggerDispatch&) = delete;
    SkillTriggerDispatch& operator=(const SkillTriggerDispatch&) = delete;
    ~SkillTriggerDispatch();

    /// A system with its skill ids; its slot. `owner` retains the triggers queued for it.
    std::size_t Register(const void* owner, const std::vector<std::string>& skillIds);
    /// The slot takes the triggers of skills no registered system casts.
    void TakeUncast(std::size_t slot) { uncast_ = slot; }
    /// Some registered system casts the skill id.
    bool Casts(const std::string& skillId) const { return routeOf_.count(skillId) != 0; }
    /// The slot's gate, for its system's tree.
    Ecs::CollectorBase* Gate(std::size_t slot) { return turns_.GateOf(slot); }

    void Activate();
    void Deactivate();
    /// Drops what was collected and what waits in every slot.
    void Clear();
    /// The slot's turn begins: hands what was collected since the last call to the slots; the
    /// slot's queue, which the caller empties (each entry retained by the slot's owner).
    std::vector<BattleEntity*>& Take(std::size_t slot);
    /// The turn of the slot that took last ended.
    void EndTurn() { turns_.End(); }
    /// Drops what waits in the slot.
    void ClearSlot(std::size_t slot);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The route of a skill id that no registered system casts.
    static constexpr std::int32_t kUncastRoute = -1;

    // The route of a trigger the dispatch meets for the first time.
    std::int32_t RouteOf(const BattleEntity& e) const;
    void Drain();
    void Queue(std::size_t slot, BattleEntity* e);
    // The collector went from empty to holding a trigger.
    void Wake(std::uint32_t) override;

    struct Slot {
        const void* owner;
        std::vector<BattleEntity*> queue;
    };
    // The route of each trigger met, by its entity object: the entity's creation index tells
    // a memo of an earlier entity on the same object apart.
    struct Memo {
        int creation = -1;
        std::int32_t route = kUncastRoute;
    };
    std::unique_ptr<Ecs::Collector<BattleEntity>> collector_;
    std::unordered_map<std::string, std::int32_t> routeOf_;  // skill id -> route
    std::vector<std::vector<std::size_t>> routes_;           // route -> the slots of its systems
    std::vector<Memo> memo_;
    std::vector<Slot> slots_;
    SlotTurns turns_;
    std::size_t uncast_ = kNone;
};

/// The part every unit's active skill shares. A concrete skill runs this Execute first and then
/// builds its attacks for each trigger of the list that this marked destroyed (it fired).
class ActiveSkillSystemBase : public Ecs::IReactiveSystem {
public:
    ActiveSkillSystemBase(StepContext& step, std::string categoryID);
    ~ActiveSkillSystemBase() override;

    void Activate() override;
    void Deactivate() override;
    void Clear() override;
    void Execute() final;
    /// The slot's gate: the system runs only in steps where the dispatch has woken it.
    Ecs::CollectorBase* trigger() override;

    /// The owner exists, is in combat and is not disabled.
    bool IsOwnerValid(const BattleEntity* skillOwnerE) const;

protected:
    virtual bool Filter(BattleEntity* e);
    virtual void ExecuteEntities(std::vector<BattleEntity*>& triggers);
    /// This system also takes the triggers of skills that no skill system casts.
    void TakeUncastSkills();

    StepContext& step_;
    Ecs::Group<BattleEntity>* _units;
    std::string _categoryID;
    std::unordered_map<std::string, const GameData::JsonObject::UnitActiveSkill*> _gdSkillDic;
    std::string _battleName;
    Ecs::Group<BattleManagerEntity>* _proxyPauseEs;

private:
    std::shared_ptr<SkillTriggerDispatch> triggers_;
    std::size_t slot_ = 0;
    std::vector<BattleEntity*> buffer_;
};

std::unique_ptr<Ecs::ISystem> MakeCooltimeResetSystem(StepContext& step);
std::unique_ptr<Ecs::ISystem> MakeCooltimeResetFlagRemoveSystem(StepContext& step);

}  // namespace Battle::Systems
