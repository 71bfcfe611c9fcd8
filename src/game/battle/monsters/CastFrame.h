#pragma once
// The frame the boss, beast, golem and nightmare skill systems share: the shared skill system
// fires a trigger (after its pause), then, for every trigger that fired this step, the member
// checks its guard (the target in combat, the owner valid, or both), reads the row of the
// owner's current skill id and makes its cast. A member may stop the rest of the step's batch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/kits/KitSupport.h"
#include "game/battle/systems/ActiveSkillSystems.h"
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

namespace Battle::Monsters {

using GameData::JsonObject::UnitActiveSkill;

/// Which units a cast needs in the step it fires.
enum class CastGuard : std::int32_t {
    Target,  // the skill target is in combat
    Owner,   // the owner exists, is in combat and is not disabled
    Both,    // the owner first, then the target
};

/// One fired trigger as a member sees it.
struct Cast {
    BattleEntity& trigger;
    BattleEntity& owner;
    /// The skill target (none when the guard does not ask for it and it is gone).
    BattleEntity* target;
    const UnitActiveSkill& row;
    bool second() const { return trigger.battleActiveSkillTriggered().Use2ndSkill; }
};

constexpr AttackSuspendFlag kHoldIfAttackerOut = AttackSuspendFlag::AttackerNotInCombat | AttackSuspendFlag::AttackerDisabled;

class CastFrame : public Systems::ActiveSkillSystemBase {
public:
    CastFrame(Systems::StepContext& step, std::string categoryID, CastGuard guard)
        : ActiveSkillSystemBase(step, std::move(categoryID)), guard_(guard) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& triggers) override;

    /// The cast of one fired trigger that passed its guard. False stops the system for the
    /// step's remaining triggers (they were spent by the shared part already).
    virtual bool Make(const Cast& cast) = 0;

    LogicService& Logic() const;
    /// The battle's random stream (keyed by the battle name).
    Meta::IRandomService& Random() const;
    /// The skin-effect id of the key for the owner's family and view id; "" without one.
    std::string SkinEffect(const BattleEntity& owner, const std::string& key) const;
    /// A new attack group of the owner with the suspend flags.
    std::int32_t Group(const BattleEntity& owner, AttackSuspendFlag flags) const;
    /// The time of the owner's custom attack event of that name.
    static float Event(const BattleEntity& owner, const std::string& name);
    /// One melee hit on the target in a group of its own: the skill bonus, the skin's "HIT_EFF"
    /// as hit and critical effect with the placement, the main-attack flag and the attack action
    /// (none for an empty id).
    BattleEntity* SimpleMelee(const BattleEntity& owner, const BattleEntity& target, float bonus,
                              const std::string& attackActionID, float preDelay, UnitHitEffectType placement) const;
    /// The fixed hit effects ("damage_001", "damage_002"; critical "damage_critical").
    static void PlainHitEffects(BattleEntity& attack, UnitHitEffectType placement);
    /// The skin effect of the key as the only hit and critical effect.
    void SkinHitEffect(BattleEntity& attack, const BattleEntity& owner, const std::string& key,
                       UnitHitEffectType placement) const;
    /// A view effect of the prefab at the point, shown after `delay` seconds (life time 5 s).
    void ShowEffect(const std::string& prefabID, Vector2 pos, GameEnums::DirX face, float delay);
    /// A view effect made by the caller, shown after `delay` seconds.
    void ShowEffect(std::unique_ptr<Views::Effect::EffectData> data, float delay);
    /// The effect group at the point, facing and moving as `face` (none: nothing).
    void ShowGroup(Kits::EffectGroupPtr group, Vector2 pos, GameEnums::DirX face);

    CastGuard guard_;
    Kits::KeptEffects effects_;
};

/// A member made of one cast function: the systems of one pattern are rows (category, guard,
/// the pattern's numbers) over the same function.
class CastSystem final : public CastFrame {
public:
    using Fn = std::function<bool(CastSystem& self, const Cast& cast)>;
    CastSystem(Systems::StepContext& step, std::string categoryID, CastGuard guard, Fn cast)
        : CastFrame(step, std::move(categoryID), guard), cast_(std::move(cast)) {}

    using CastFrame::Event;
    using CastFrame::Group;
    using CastFrame::Logic;
    using CastFrame::PlainHitEffects;
    using CastFrame::Random;
    using CastFrame::ShowEffect;
    using CastFrame::ShowGroup;
    using CastFrame::SimpleMelee;
    using CastFrame::SkinEffect;
    using CastFrame::SkinHitEffect;
    Systems::StepContext& Step() const { return step_; }
    /// Every battle unit, in group order.
    Ecs::Group<BattleEntity>& Units() const { return *_units; }

protected:
    bool Make(const Cast& cast) override { return cast_(*this, cast); }

private:
    Fn cast_;
};

/// Builds a member of one cast function.
std::unique_ptr<Ecs::ISystem> MakeCastSystem(Systems::StepContext& step, std::string categoryID, CastGuard guard,
                                             CastSystem::Fn cast);

using Number = float UnitActiveSkill::*;
using Text = std::string UnitActiveSkill::*;

}  // namespace Battle::Monsters
