#pragma once
// What every unit's active skill builds on: the one collector of a step's skill triggers and the
// part the skill systems share. The kits and the monsters derive their skills from it; they are
// defined with the feature that builds them (systems/ActiveSkillSystems.cpp), which hands the
// skills it builds its dispatch.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/step/StepContext.h"
#include "game/battle/step/TriggerDispatch.h"

class BattleManagerEntity;
namespace GameData::JsonObject {
class UnitActiveSkill;
}

namespace Battle::Systems {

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
class SkillTriggerDispatch final : public TriggerDispatch {
public:
    explicit SkillTriggerDispatch(BattleContext& battle);

    /// A system with its skill ids; its slot.
    std::size_t Register(const std::vector<std::string>& skillIds);
    /// The slot takes the triggers of skills no registered system casts.
    void TakeUncast(std::size_t slot) { uncast_ = slot; }
    /// Some registered system casts the skill id.
    bool Casts(const std::string& skillId) const { return routeOf_.count(skillId) != 0; }
    /// The slot's turn begins: hands what was collected since the last call to the slots; the
    /// slot's queue, which the caller empties (letting go of each entry).
    std::vector<BattleEntity*>& Take(std::size_t slot);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The route of a skill id that no registered system casts.
    static constexpr std::int32_t kUncastRoute = -1;

    // The route of a trigger the dispatch meets for the first time.
    std::int32_t RouteOf(const BattleEntity& e) const;
    void Route(BattleEntity* e);

    // The route of each trigger met, by its entity object: the entity's creation index tells
    // a memo of an earlier entity on the same object apart.
    struct Memo {
        int creation = -1;
        std::int32_t route = kUncastRoute;
    };
    std::unordered_map<std::string, std::int32_t> routeOf_;  // skill id -> route
    std::vector<std::vector<std::size_t>> routes_;           // route -> the slots of its systems
    std::vector<Memo> memo_;
    std::size_t uncast_ = kNone;
};

/// The part every unit's active skill shares. A concrete skill runs this Execute first and then
/// builds its attacks for each trigger of the list that this marked destroyed (it fired).
class ActiveSkillSystemBase : public DispatchedTriggerSystem<SkillTriggerDispatch> {
public:
    ActiveSkillSystemBase(StepContext& step, std::string categoryID);

    /// The owner exists, is in combat and is not disabled.
    bool IsOwnerValid(const BattleEntity* skillOwnerE) const;

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) override;
    /// This system also takes the triggers of skills that no skill system casts.
    void TakeUncastSkills();

    StepContext& step_;
    Ecs::Group<BattleEntity>* _units;
    std::string _categoryID;
    std::unordered_map<std::string, const GameData::JsonObject::UnitActiveSkill*> _gdSkillDic;
    std::string _battleName;
    Ecs::Group<BattleManagerEntity>* _proxyPauseEs;
};

}  // namespace Battle::Systems
