#pragma once
// The frame the boss, beast, golem and nightmare skill systems share: the skill frame with the
// member's guard, then the member makes its cast. A member may stop the rest of the step's batch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/kits/KitSupport.h"
#include "game/battle/kits/SkillFrame.h"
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

namespace Battle::Monsters {

using GameData::JsonObject::UnitActiveSkill;

/// Which units a cast needs in the step it fires.
using CastGuard = Kits::SkillGuard;
/// One fired trigger as a member sees it.
using Cast = Kits::SkillCast;

class CastFrame : public Kits::SkillFrame {
public:
    CastFrame(Systems::StepContext& step, std::string categoryID, CastGuard guard)
        : SkillFrame(step, std::move(categoryID), guard) {}

protected:
    /// The cast of one fired trigger that passed its guard. False stops the system for the
    /// step's remaining triggers (they were spent by the shared part already).
    virtual bool Make(const Cast& cast) = 0;

    /// A new attack group of the owner with the suspend flags.
    std::int32_t Group(const BattleEntity& owner, AttackSuspendFlag flags) const { return AttackGroup(owner, flags); }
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

    Kits::KeptEffects effects_;
    /// The looks a cast picks from, kept between casts (the ids live in the game data).
    std::vector<const std::string*> looks_;

private:
    bool Act(const Cast& cast) final { return Make(cast); }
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
    using CastFrame::OppTeamCandidates;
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
    /// The looks buffer of the system.
    std::vector<const std::string*>& Looks() { return looks_; }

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
