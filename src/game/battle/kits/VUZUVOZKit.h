#pragma once
// VUZUVOZ: dishes that leave wards where they land. Her normal attack throws one dish at her
// target, her skill five dishes at random spots around her; a new ward bounces for 20/30 s,
// then settles and opens an aura (an effect set applied to every unit within its radius along
// x) that lasts as long as the dish that made it says; then the aura and the ward go.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/battle/combat/UnitCombatStateAttackSystemBase.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitSupport.h"
#include "platform/ecs/Systems.h"

namespace Battle::Kits {

/// The dish index of the normal attack's dish (0 to 4 are the skill's dishes in throw order).
inline constexpr std::int32_t kVuzuvozNormalDish = 5;

class VUZUVOZCombatStateAttackSystem final
    : public Combat::FamilyAttackStateSystem<&BattleEntity::isBattleUnitFamilyVUZUVOZ, &BattleMatcher::BattleUnitFamilyVUZUVOZ> {
public:
    using FamilyAttackStateSystem::FamilyAttackStateSystem;

protected:
    void ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) override;
};

class ActiveSkillSystem_VUZUVOZ final : public HeroKit {
public:
    /// The skill's wind-up in animation frames; the dishes leave at frames 37, 48, 59, 71 and 88.
    static constexpr std::int32_t SKILL_PRE_DELAY_FRAME = 37;
    static constexpr float DISH_Y_VAR = 0.3f;
    explicit ActiveSkillSystem_VUZUVOZ(Systems::StepContext& s);

    /// The throw delay of each skill dish from the moment the skill fires.
    const std::array<float, 5> DISH_GEN_DELAYS;

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill& row) override;
};

/// A VUZUVOZ dish that lands leaves a bouncing ward.
class VuzuvozAttackWardGenSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    static constexpr std::int32_t WARD_BOUNCE_FRAME = 20;
    static constexpr float WARD_BOUNCE_SPEED_NORMAL = 2.0f;
    static constexpr float WARD_BOUNCE_SPEED_SKILL = 0.5f;
    explicit VuzuvozAttackWardGenSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& dishes) override;

private:
    Systems::StepContext& step_;
};

/// Counts the wards' bounce time down by the step's battle time while above 0.
///
/// A ward starts above 0, only this system lowers it and the count never starts again, so the
/// system keeps the wards still counting, in the order they entered the wards' group (the
/// group's order), and walks only those. It retains each ward it keeps.
class VuzuvozTimerWardBounceSystem final : public Ecs::IExecuteSystem {
public:
    explicit VuzuvozTimerWardBounceSystem(Systems::StepContext& step);
    ~VuzuvozTimerWardBounceSystem() override;
    void Execute() override;
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

private:
    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    Ecs::HandlerToken addedToken_ = 0;
    std::vector<BattleEntity*> counting_;
};

/// A ward whose bounce is over settles and opens its aura.
class VuzuvozWardAuraOpenSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit VuzuvozWardAuraOpenSystem(Systems::StepContext& step);

protected:
    bool Filter(BattleEntity* e) override;
    void ExecuteEntities(std::vector<BattleEntity*>& wards) override;

private:
    Systems::StepContext& step_;
    KeptEffects effects_;
    // The aura effect set ids by faction, dish and skill level, each made once.
    std::map<std::tuple<GameEnums::Faction, std::int32_t, std::int32_t>, std::string> setIDs_;
};

/// The effect-set id of a ward's aura: "A_VUZUVOZ_{faction}_{dish + 1}", with "_{skill level}"
/// for a skill dish's ward.
std::string VuzuvozAuraEffectSetID(GameEnums::Faction faction, std::int32_t dish, std::int32_t skillLv);

}  // namespace Battle::Kits
