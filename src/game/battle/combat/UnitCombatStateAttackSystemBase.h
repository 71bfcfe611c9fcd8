#pragma once
// The Attack combat state: every step, for each unit that stands and fights, in this order:
// leave for Disabled or Move, wait out the skill recovery, start the active skill when it is
// ready, wait out the attack delay, then throw the next normal attack at the locked target (or
// leave for Move when it is out of reach). A family with an attack of its own derives from the
// base, serves only its units in Execute and replaces the normal attack and, where it must,
// the skill start; the generic system serves every other unit by its art description.
#include <vector>

#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/viewdata/BattleEnums.h"
#include "game/battle/step/StepContext.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "platform/ecs/Systems.h"

namespace Battle::Combat {

class UnitCombatStateAttackSystemBase : public Ecs::IExecuteSystem {
public:
    explicit UnitCombatStateAttackSystemBase(Systems::StepContext& step);

    static constexpr GameEnums::UnitCombatState CUR_STATE = GameEnums::UnitCombatState::Attack;

protected:
    virtual void Process(BattleEntity& unitE);
    virtual void ProcessSkillTriggerLogic(BattleEntity& unitE);
    virtual void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) = 0;
    /// The skill-select rule, the trigger entity, the animation command, back to the normal AI.
    virtual void ProcessSkillAttack(BattleEntity& unitE, BattleEntity& targetE);

    void ChangeNormalAndSkillState(BattleEntity& unitE, bool usingSkill);
    void TransitToBattleMoveState(BattleEntity& e);
    void ProcessTimeSearchAI(BattleEntity& unitE);
    void ProcessHitSearchAI(BattleEntity& unitE);
    void ReturnToNormalTargetAI(BattleEntity& unitE);

    /// Runs Process for every unit in Attack that `serves` accepts (nothing while the battle
    /// is about to deactivate). The group is copied first, so it may change meanwhile.
    template <class Pred>
    void ProcessUnits(Pred&& serves) {
        if (step_.ReadyToDeactivate()) return;
        units_->GetEntities(copy_);
        for (BattleEntity* e : copy_) {
            if (e->isEnabled() && e->isBattleUnitCombatStateAttack() && serves(*e)) Process(*e);
        }
        copy_.clear();
    }
    /// The same over a group of the units in Attack that the system serves (`AttackingUnits`).
    /// A unit's family never changes, so such a group holds the served units in the order of
    /// the group of all units in Attack.
    void ProcessUnits(Ecs::Group<BattleEntity>& served);
    /// The group of the units in Attack that also match `served`.
    Ecs::Group<BattleEntity>* AttackingUnits(const Ecs::Matcher& served) const;

    LogicService& Logic() const { return step_.Logic(); }
    /// A new attack group of the unit with the suspend flags; its id.
    std::int32_t AttackGroup(const BattleEntity& unitE, AttackSuspendFlag flags) const;
    /// The pre-attack delay of a normal attack (the unit's property).
    static float PreAtkDelay(const BattleEntity& unitE);
    /// Sets the flags of a main normal attack: cancellable (when asked), normal, main.
    static void MarkNormal(BattleEntity& attackE, bool cancellable);

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* units_;

private:
    bool UseSecondSkill(BattleEntity& unitE);
    void TransitTo(BattleEntity& e, GameEnums::UnitCombatState to);
    std::vector<BattleEntity*> copy_;
};

/// The generic Attack state: every unit whose family has no attack state of its own; the
/// normal attack by the unit's art description.
class UnitCombatStateAttackSystem : public UnitCombatStateAttackSystemBase {
public:
    explicit UnitCombatStateAttackSystem(Systems::StepContext& step);
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return served_; }

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
    BattleEntity* CreateMeleeAttackEntity(BattleEntity& unitE, BattleEntity& targetE, std::int32_t attackGroupEid);
    BattleEntity* CreateFollowFireAttackEntity(BattleEntity& unitE, BattleEntity& targetE, std::int32_t attackGroupEid);
    BattleEntity* CreateCurveFireAttackEntity(BattleEntity& unitE, BattleEntity& targetE, std::int32_t attackGroupEid);
    BattleEntity* CreateDropFireAttackEntity(BattleEntity& unitE, BattleEntity& targetE, std::int32_t attackGroupEid);

private:
    // The units in Attack of no family with an attack state of its own.
    Ecs::Group<BattleEntity>* served_;
};

/// An attack state that serves only the units of one family flag (`IsFamily`, whose matcher is
/// `FamilyMatcher`).
template <bool (BattleEntity::*IsFamily)() const, const Ecs::Matcher& (*FamilyMatcher)()>
class FamilyAttackStateSystem : public UnitCombatStateAttackSystemBase {
public:
    explicit FamilyAttackStateSystem(Systems::StepContext& step)
        : UnitCombatStateAttackSystemBase(step), family_(AttackingUnits(FamilyMatcher())) {}
    void Execute() override {
        // Most families have no unit in Attack: then the walk would serve no unit, and nothing
        // else is read.
        if (family_->count() == 0) return;
        ProcessUnits(*family_);
    }
    Ecs::GroupBase* idleWhileEmpty() override { return family_; }

private:
    Ecs::Group<BattleEntity>* family_;  // the family's units in Attack
};

}  // namespace Battle::Combat
