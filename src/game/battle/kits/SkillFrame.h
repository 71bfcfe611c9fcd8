#pragma once
// The one frame of every unit's active skill: hero kits, monster skills and cast patterns. The
// shared skill system consumes the triggers (a trigger waits while its owner's pause request is
// pending); then, for every trigger consumed this step, in batch order:
// - the owner must still exist;
// - the skill's guard must hold (the owner in combat and not disabled, the trigger's target in
//   combat, or both); a trigger that fails it is spent without effect;
// - the owner's current skill id must name a row of the category: a missing row is a data fault
//   that stops the battle, never a skill that silently does nothing;
// - the skill acts with that row; one that answers false spends the batch's remaining triggers
//   without effect.
// Rolls come from the battle's own stream; a battle without one is a fault, never a null draw.
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/step/ActiveSkillBase.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"

namespace Battle {
class LogicService;
}
namespace Meta {
class IRandomService;
}

namespace Battle::Kits {

using GameData::JsonObject::UnitActiveSkill;

/// What a consumed trigger must pass before its skill acts.
enum class SkillGuard : std::int32_t {
    Owner,   // the owner is in combat and not disabled
    Target,  // the trigger's target is in combat
    Both,
};

/// One consumed trigger that passed its guard, as a skill sees it.
struct SkillCast {
    BattleEntity& trigger;
    BattleEntity& owner;
    /// The trigger's target entity (none when it has none or it is gone); in combat under a
    /// guard that asks for it.
    BattleEntity* target;
    /// The row of the owner's current skill id.
    const UnitActiveSkill& row;
    bool second() const { return trigger.battleActiveSkillTriggered().Use2ndSkill; }
};

class SkillFrame : public Systems::ActiveSkillSystemBase {
public:
    SkillFrame(Systems::StepContext& step, std::string categoryID, SkillGuard guard)
        : ActiveSkillSystemBase(step, std::move(categoryID)), skillGuard_(guard) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) final;

    /// The skill of one cast. False stops the system for the step's remaining triggers.
    virtual bool Act(const SkillCast& cast) = 0;

    LogicService& Logic() const;
    /// The battle's random stream (keyed by the battle name); a fault when the battle has none.
    Meta::IRandomService& Random() const;
    /// The skin-effect id of the key for the owner's family and view id; "" without one.
    const std::string& SkinEffect(const BattleEntity& owner, const std::string& key) const;
    /// A new attack group of the owner with the suspend flags; its id.
    std::int32_t AttackGroup(const BattleEntity& owner, AttackSuspendFlag flags) const;
    /// A presentation pick in [0, count): the client's shared generator, never the battle stream.
    std::int32_t SharedPick(std::int32_t count) const;
    /// The units the owner's opposing teams offer as targets, in group order, in a buffer of the
    /// system's own (valid until the next call).
    const std::vector<BattleEntity*>& OppTeamCandidates(const BattleEntity& owner);

private:
    SkillGuard skillGuard_;
    std::vector<BattleEntity*> candidates_;
};

}  // namespace Battle::Kits
