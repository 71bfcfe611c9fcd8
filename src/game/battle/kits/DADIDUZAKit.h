#pragma once
// DADIDUZA: her skill throws a chained anchor at her target. The anchor flies to a point a
// little behind the target, grabs it, rests, and is reeled back to her in a fixed short time,
// dragging the target along; back with the target still in combat, she follows up with three
// blows, the last carrying the skill's attack action. The anchor is an attack entity with a
// small state machine that the battle moves along positions the views supply (the thrower's
// shot point and ground point, the target's ground and aim points, the anchor's speed).
#include <memory>
#include <vector>

#include "game/battle/kits/HeroKit.h"

namespace Battle::Kits {

class ActiveSkillSystem_DADIDUZA final : public HeroKit {
public:
    static constexpr float SKILL_STAY_DELAY = 0.4f;
    static constexpr float SKILL_EXTRA_LENGTH = 0.15f;
    explicit ActiveSkillSystem_DADIDUZA(Systems::StepContext& s) : HeroKit(s, "DADIDUZA_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// The anchor's firing once its pre-delay has run out (destroyed unfired when its thrower has
/// left combat or is disabled).
std::unique_ptr<Ecs::ISystem> MakeDADIDUZAAnchorActivationSystem(Systems::StepContext& step);

/// The anchor's state machine: out, hit, stay, back, then the follow-up or its cancel.
class DADIDUZAAnchorMoveSystem final : public Ecs::IExecuteSystem {
public:
    /// The reel-back's duration, however far the anchor is; also the grab's.
    static constexpr float RETURN_TIME = 0.13333334f;
    explicit DADIDUZAAnchorMoveSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    void Visit(BattleEntity& anchor, float dt);
    bool SetUpOut(BattleEntity& anchor);
    void MoveOut(BattleEntity& anchor, float dt);
    void StartReturn(BattleEntity& anchor, BattleEntity& thrower);
    void MoveBack(BattleEntity& anchor, float dt);
    void FollowUp(BattleEntity& anchor, BattleEntity& thrower);

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

/// The anchor's hit in the step it reaches its target: crowd controls (and the damage of a
/// normal anchor), the hit feedback; the anchor is not destroyed.
std::unique_ptr<Ecs::ISystem> MakeDADIDUZAAnchorAttackResultSystem(Systems::StepContext& step);

}  // namespace Battle::Kits
