#pragma once
// NKAHO's kit. Her normal attack deals no damage: it plants one of three kinds of plant (grab,
// fire, spore; weighted chance), sometimes two; each plant is a short-lived token unit with an
// attack state of its own. Her skill is one of three plant skills chosen by her health (fire at
// or below valueF percent, else grab at or below valueE, else spore); it takes effect when the
// skill motion reaches its attack event, counted by the kit's start timer.
#include <array>
#include <string>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/KitSupport.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/step/ActiveSkillBase.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

/// Plant kinds, used as indices everywhere in the kit.
enum class NKAHOPlant : std::int32_t { Grab = 0, Fire = 1, Spore = 2 };

inline constexpr std::array<const char*, 3> NKAHO_MOTION_NAMES = {"skill_eff_1", "skill_eff_2", "skill_eff_3"};

/// NKAHO's Attack state: the normal attack plants one or two plants of a weighted kind; the
/// skill is the plant skill her health chooses (she never uses a second variant).
class NKAHOCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyNKAHO, &BattleMatcher::BattleUnitFamilyNKAHO> {
public:
    /// Half size of the random box around a plant's spot.
    static constexpr float SUMMON_BOX_VALUE = 0.25f;
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
    void ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

/// The plants' reduced Attack state: no skill, no normal-attack ban; fear and charm move only
/// the fire and spore plants.
class NKAHOPlantStateAttackSystemBase : public Combat::UnitCombatStateAttackSystemBase {
public:
    explicit NKAHOPlantStateAttackSystemBase(Systems::StepContext& step);
    Ecs::GroupBase* idleWhileEmpty() override { return plants_; }

protected:
    void Process(BattleEntity& unitE) override;
    virtual bool LeavesOnFear() const { return true; }

    /// The plants on the field, of every kind: without one, a plant's attack state reads nothing.
    Ecs::Group<BattleEntity>* plants_;
};

class NKAHOPlantGrabStateAttackSystem final : public NKAHOPlantStateAttackSystemBase {
public:
    using NKAHOPlantStateAttackSystemBase::NKAHOPlantStateAttackSystemBase;
    void Execute() override;

protected:
    bool LeavesOnFear() const override { return false; }
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class NKAHOPlantFireStateAttackSystem final : public NKAHOPlantStateAttackSystemBase {
public:
    using NKAHOPlantStateAttackSystemBase::NKAHOPlantStateAttackSystemBase;
    void Execute() override;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

/// A spore plant's attack buffs every attacking enemy its reach overlaps; no attack entity.
class NKAHOPlantSporeStateAttackSystem final : public NKAHOPlantStateAttackSystemBase {
public:
    using NKAHOPlantStateAttackSystemBase::NKAHOPlantStateAttackSystemBase;
    void Execute() override;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

/// Times the plant skill: the start timer runs to the attack event of the skill's motion.
class ActiveSkillSystem_NKAHO final : public HeroKit {
public:
    explicit ActiveSkillSystem_NKAHO(Systems::StepContext& step);

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// Counts NKAHO's skill start down in battle time.
class TimerNKAHOSkillStartSystem final : public Ecs::IExecuteSystem {
public:
    explicit TimerNKAHOSkillStartSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> buffer_;
};

/// Runs the plant skill whose start timer ran out, then clears the start.
class NKAHOSkillStartSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    static constexpr std::array<const char*, 2> FIRE_EFFS = {"Effects/Missiles/eff_dark_shot_1",
                                                             "Effects/Missiles/eff_dark_shot_2"};
    static constexpr float FIRE_VOLLEY_SPACING = 1.0f / 30.0f;
    static constexpr float GRAB_RADIUS = 15.0f;
    static constexpr float GRAB_PRE_DELAY = 0.5f;

    explicit NKAHOSkillStartSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& units) override;

private:
    void Grab(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row);
    void Fire(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row);
    void Spore(BattleEntity& nkaho, const GameData::JsonObject::UnitActiveSkill& row);

    Systems::StepContext& step_;
    KeptEffects effects_;
    std::vector<BattleEntity*> candidates_;  // the fire's targets, kept between casts
    std::string fireSet_;                    // the fire's effect-set id, kept between casts
};

}  // namespace Battle::Kits
