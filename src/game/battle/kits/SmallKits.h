#pragma once
// The small hero kits: CLING (two clock-hand shots), HEIDI (meteors on random enemies),
// INGELS (a protector area on allies), KATE (the frame alone), OJ (a splash that hurts
// debuffed targets more), ORGEL (piercing waves), REDEDED (a buff aura that travels with her)
// and ZURE (shots that bounce from enemy to enemy), with the attack states of INGELS, OJ,
// ORGEL and ZURE and ZURE's bounce.
#include <string>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitSupport.h"

namespace GameData::JsonObject {
class UnitActionValue;
class Unit;
}

namespace Battle::Kits {

/// The action-value row of the unit's family; a missing row is a data error (std::out_of_range).
const GameData::JsonObject::UnitActionValue& ActionValueOf(const Systems::StepContext& step, const BattleEntity& unit);

class ActiveSkillSystem_CLING final : public HeroKit {
public:
    explicit ActiveSkillSystem_CLING(Systems::StepContext& s) : HeroKit(s, "CLING_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

class ActiveSkillSystem_HEIDI final : public HeroKit {
public:
    explicit ActiveSkillSystem_HEIDI(Systems::StepContext& s) : HeroKit(s, "HEIDI_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    KeptEffects effects_;
};

class ActiveSkillSystem_INGELS final : public HeroKit {
public:
    explicit ActiveSkillSystem_INGELS(Systems::StepContext& s) : HeroKit(s, "INGELS_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    KeptEffects effects_;
};

class ActiveSkillSystem_KATE final : public HeroKit {
public:
    explicit ActiveSkillSystem_KATE(Systems::StepContext& s) : HeroKit(s, "KATE_SKILL") {}

protected:
    bool Fire(BattleEntity&, BattleEntity&, const UnitActiveSkill&) override { return true; }
};

class ActiveSkillSystem_OJ final : public HeroKit {
public:
    explicit ActiveSkillSystem_OJ(Systems::StepContext& s) : HeroKit(s, "OJ_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    KeptEffects effects_;
};

class ActiveSkillSystem_ORGEL final : public HeroKit {
public:
    static constexpr float ATK_INTERVAL = 0.13333334f;  // 4 frames
    static constexpr std::int32_t ATK_COUNT = 8;
    explicit ActiveSkillSystem_ORGEL(Systems::StepContext& s) : HeroKit(s, "ORGEL_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

class ActiveSkillSystem_REDEDED final : public HeroKit {
public:
    explicit ActiveSkillSystem_REDEDED(Systems::StepContext& s) : HeroKit(s, "REDEDED_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;

private:
    KeptEffects effects_;
};

class ActiveSkillSystem_ZURE final : public HeroKit {
public:
    explicit ActiveSkillSystem_ZURE(Systems::StepContext& s) : HeroKit(s, "ZURE_SKILL") {}

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

// ---- attack states ----

class INGELSCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyINGELS, &BattleMatcher::BattleUnitFamilyINGELS> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class OJCombatStateAttackSystem final : public Combat::UnitCombatStateAttackSystem {
public:
    explicit OJCombatStateAttackSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return family_; }

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
    void ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE) override;

private:
    Ecs::Group<BattleEntity>* family_;  // OJ's units in Attack: with none the walk serves no unit
};

class ORGELCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyORGEL, &BattleMatcher::BattleUnitFamilyORGEL> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ZURECombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyZURE, &BattleMatcher::BattleUnitFamilyZURE> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

/// The missile ids of ZURE's skill shots for the unit's skin ("MISSILE_1", "MISSILE_2").
const std::vector<std::string>& ZureSkillMissiles(const Systems::StepContext& step, const BattleEntity& unit);
const std::vector<std::string>& ZureSkillMissiles(const Systems::StepContext& step,
                                                  const GameData::JsonObject::Unit* gd);

}  // namespace Battle::Kits
