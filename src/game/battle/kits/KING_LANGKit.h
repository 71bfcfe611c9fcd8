#pragma once
// KING_LANG: a three-hit combo as his normal attack, and a charge as his skill. When the skill
// fires he is set back behind himself, runs along x through the enemy line, strikes his target
// as he passes its x, stops after a fixed run time and is put back where he stood. The charge is
// a timed sequence of five timers on the unit, each counted by its timer system and acted on by
// its reactive system when it reaches 0; a reset of his actions removes them all.
#include <memory>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"

namespace Battle::Kits {

class KING_LANGCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyKING_LANG, &BattleMatcher::BattleUnitFamilyKING_LANG> {
public:
    static constexpr float RUN_FINISH_TIME = 2.0f;
    static constexpr std::int32_t NORMAL_ATK_COUNT = 3;
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
    /// The skill start, then breakaway and untargetable for the whole charge, his harmful and
    /// good removable effects taken off.
    void ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_KING_LANG final : public HeroKit {
public:
    static constexpr float BACK_DISTANCE = 6.0f;
    static constexpr float RUN_SPEED = 15.0f;
    static constexpr float RUN_START_TIME = 0.06f;
    static constexpr float RUN_FINISH_TIME = 2.0f;
    explicit ActiveSkillSystem_KING_LANG(Systems::StepContext& s) : HeroKit(s, "KING_LANG_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// The five timers of the charge, in their order in the hero timers: run start, strike, stop,
/// put-back, finish.
std::vector<std::unique_ptr<Ecs::ISystem>> MakeKING_LANGTimerSystems(Systems::StepContext& step);

/// The put-back on the spot he stood on when the skill fired.
std::unique_ptr<Ecs::ISystem> MakeKING_LANGReturnPosSystem(Systems::StepContext& step);
/// The run start: his run speed.
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillStartSystem(Systems::StepContext& step);
/// The strike on the target (its attack action, no damage) as he passes its x.
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillHitSystem(Systems::StepContext& step);
/// The stop after the run, queueing the put-back.
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillReturnSystem(Systems::StepContext& step);
/// Steering and camera following given back.
std::unique_ptr<Ecs::ISystem> MakeKING_LANGSkillFinishedSystem(Systems::StepContext& step);

}  // namespace Battle::Kits
