#pragma once
// The KING_SKULL, KING_SKULL_2_EVOL and KING_SLIME bosses: KING_SKULL's two splashes, the
// evolved skull's charge across the field and back (its legs run on the owner's attack
// sequence: 0 first charge, 1 the pause, 2 the return charge, in plain battle time) with a
// splash as second skill, and KING_SLIME's meteor shower with a heavy missile as second skill.
#include <memory>
#include <string_view>

#include "game/battle/monsters/CastFrame.h"
#include "platform/ecs/Systems.h"

namespace Battle::Monsters {

class ActiveSkillSystem_KING_SKULL final : public CastFrame {
public:
    explicit ActiveSkillSystem_KING_SKULL(Systems::StepContext& step) : CastFrame(step, "KING_SKULL_SKILL", CastGuard::Target) {}

protected:
    bool Make(const Cast& cast) override;
};

/// The charge distance: 0.9 of the span between the User spawner with the smallest x and the
/// Enemy spawner with the largest x. A battle without spawners of both teams is a data fault.
float KingSkullChargeDistance(Ecs::Group<BattleEntity>& spawners);

class ActiveSkillSystem_KING_SKULL_2_EVOL final : public CastFrame {
public:
    explicit ActiveSkillSystem_KING_SKULL_2_EVOL(Systems::StepContext& step);

protected:
    bool Make(const Cast& cast) override;

private:
    Ecs::Group<BattleEntity>* spawners_;
};

/// The evolved skull's legs after the first charge: at its end the stop and the pause, at the
/// pause's end the return charge towards the half it came from, at its end the stop. The
/// overshoot of each countdown is carried into the next leg.
class KING_SKULL_2_EVOL_SkillAttackSequenceSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit KING_SKULL_2_EVOL_SkillAttackSequenceSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;

private:
    void Stop(BattleEntity& unit);
    void ReturnCharge(BattleEntity& unit, float overshoot);

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* spawners_;
};

class ActiveSkillSystem_KING_SLIME final : public CastFrame {
public:
    explicit ActiveSkillSystem_KING_SLIME(Systems::StepContext& step) : CastFrame(step, "KING_SLIME_SKILL", CastGuard::Target) {}

protected:
    bool Make(const Cast& cast) override;
};

/// The evolved skull's charge: a hitbox that follows the unit for the charge's length, the
/// row's first damage percent and attack action, the fixed hit effects.
BattleEntity* KingSkullChargeHitbox(LogicService& logic, const BattleEntity& unit, const UnitActiveSkill& row, float duration);

std::unique_ptr<Ecs::ISystem> Make_KING_SKULL(Systems::StepContext& step, std::string_view name = {});
std::unique_ptr<Ecs::ISystem> Make_KING_SKULL_2_EVOL(Systems::StepContext& step, std::string_view name = {});
std::unique_ptr<Ecs::ISystem> Make_KING_SLIME(Systems::StepContext& step, std::string_view name = {});

}  // namespace Battle::Monsters
