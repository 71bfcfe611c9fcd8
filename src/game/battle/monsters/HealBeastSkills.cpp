/*
 * Implements the monster healers and the beast skills, and the factories that turn each into a
 * casting system. The healers gather the targetable units of the owner's team, keep those with the
 * lowest HP rate, and emit a heal request and a body effect for each one. Most beasts are constant
 * shapes passed to shared strike, splash, areal or barrage builders. The remaining three have
 * functions of their own that time a projectile or splash from the owner's spine events. Random
 * draws use the battle's name as their key, so the order of the draws is part of the behaviour.
 */
#include "game/battle/monsters/HealBeastSkills.h"

#include <algorithm>

#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/monsters/CastPatterns.h"

namespace Battle::Monsters {

// The candidates are taken by value, so sorting and cutting them leaves the caller's list as it
// was. A count of zero gives an empty list, and a count above the number of candidates gives all
// of them.
std::vector<BattleEntity*> LowestHPRate(const LogicService& logic, std::vector<BattleEntity*> candidates, std::size_t count) {
    std::stable_sort(candidates.begin(), candidates.end(), [&logic](const BattleEntity* a, const BattleEntity* b) {
        return logic.GetBattleUnitHPRate(*a) < logic.GetBattleUnitHPRate(*b);
    });
    // Without this test, resize would lengthen a short list with null pointers, which the healers
    // would then dereference.
    if (candidates.size() > count) candidates.resize(count);
    return candidates;
}

namespace {

using S = UnitActiveSkill;
using UHT = UnitHitEffectType;
using GameEnums::DirX;

// Row columns are given as pointers to members, and nullptr marks one the skill does not use.
// ORC_12, for example, has an action but no valueA, and SKELETON_12 has values but no action.
constexpr StrikeShape kOrc11{"ORC_11_SKILL", CastGuard::Target, &S::valueA, &S::attackActionA};
constexpr StrikeShape kWolf8{"WOLF_8_SKILL", CastGuard::Target, &S::valueA, &S::attackActionA};
constexpr StrikeShape kOrc12{"ORC_12_SKILL", CastGuard::Target, nullptr, &S::attackActionA};
constexpr StrikeShape kSkeleton12{"SKELETON_12_SKILL", CastGuard::Target, &S::valueA, nullptr, UHT::BoundingBox, &S::valueB};
constexpr SplashShape kGoblin14{"GOBLIN_14_SKILL", CastGuard::Target, &S::valueA, &S::valueB, &S::attackActionA};
constexpr SplashShape kSlime15{"SLIME_15_SKILL", CastGuard::Target, &S::valueA, &S::valueB, &S::attackActionA};
constexpr ArealShape kGoblin16{"GOBLIN_16_SKILL", &S::valueA, 1.0f, 0.0f, "goblin_16_atkEff2_start", 2};
constexpr ArealShape kSlime12{"SLIME_12_SKILL", &S::valueA, 100.0f};
// No row column is named here, so the numbers of this areal are fixed in the shape.
constexpr ArealShape kZombie11{"ZOMBIE_11_SKILL", nullptr, 1.0f, 100.0f};
constexpr BarrageShape kSlime13{"SLIME_13_SKILL", 0.25f, 0.5f, true};

/// One heal of the owner on the ally: the critical draw, then the physical and the magical
/// values (each with its own spread), the request and the heal's body effect.
void HealOne(CastSystem& self, const BattleEntity& owner, const BattleEntity& ally, float pct) {
    LogicService& logic = self.Logic();
    const std::string& key = self.Step().battleName;
    // The critical rate is a percentage, so 25 gives a chance of 0.25. One draw is made per healed
    // ally and it decides both the physical and the magical part. Adding, removing or moving a
    // draw shifts the later results under the same key.
    const bool critical = self.Random().Bool(key, owner.battleFinalStatCriRate().Value / 100.0f);
    const float criDmg = owner.battleFinalStatCriDmg().Value;
    const float physical = logic.CalcGivenDamage(owner.battleFinalStatAD().Value, criDmg, critical);
    const float magical = logic.CalcGivenDamage(owner.battleFinalStatAP().Value, criDmg, critical);
    const auto* gd = owner.battleGDUnit().GDUnit;
    // Both parts are weighted by the unit's own rates, summed, scaled by the percentage and
    // rounded down once at the end. Physical 200 at rate 1.0 and magical 100 at rate 0.5 make 250,
    // and a pct of 150 turns that into 375.
    const std::int64_t heal = Math::FloorToLong((physical * gd->ad_rate_s() + magical * gd->ap_rate_s()) * pct / 100.0f);
    BattleContext& battle = *self.Step().battle;
    // HP is not changed here. The heal is posted as a new entity naming the ally by id, with the
    // healer's unit data id beside it.
    battle.CreateEntity()->AddBattleProxyHeal(heal, ally.id().Value, gd->id);
    battle.CreateEntity()->AddBattleViewUnitBodyEffect(ally.id().Value, "heal_1", "heal_1",
                                                       ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, 3.0f);
}

// With no targetable ally the list is empty, nothing is drawn or posted, and the cast still
// reports true.
bool Heal(CastSystem& self, const Cast& c) {
    const auto healed = LowestHPRate(self.Logic(), self.Logic().GetTargetableUnitsOfTeam(c.owner.battleTeam().Value), 1);
    for (BattleEntity* ally : healed) HealOne(self, c.owner, *ally, c.row.valueA);
    return true;
}

bool HealMulti(CastSystem& self, const Cast& c) {
    // valueA is the number of allies here and valueB the percentage, unlike the single heal, where
    // valueA is the percentage. The fraction is cut, so 2.9 heals two. Negative values are raised
    // to zero, because converting them to size_t would give a huge count and heal everyone.
    const std::int32_t count = std::max(0, Math::TruncToInt(c.row.valueA));
    const auto healed = LowestHPRate(self.Logic(), self.Logic().GetTargetableUnitsOfTeam(c.owner.battleTeam().Value),
                                     static_cast<std::size_t>(count));
    for (BattleEntity* ally : healed) HealOne(self, c.owner, *ally, c.row.valueB);
    return true;
}

// Throws up to three dishes to random points around the owner, each on its own spine event. Its
// position is read once, so all three scatter around the same centre.
bool Goblin15(CastSystem& self, const Cast& c) {
    const std::int32_t group = self.Group(c.owner, kSuspendAttacker);
    const float s3 = Kits::SpineOf(c.owner).SkillEventTime(3);
    const std::string& key = self.Step().battleName;
    const Vector2 at = c.owner.position().Value;
    for (int k = 1; k <= 3; ++k) {
        // Event times are measured from the start of the animation, while the attack delay counts
        // from skill event 3. A throw at 1.2 with that event at 0.8 leaves a delay of 0.4.
        const float delay = self.Event(c.owner, "goblin_15_throw" + std::to_string(k)) - s3;
        // Two draws per dish, in this order: x, then y.
        const float dx = self.Random().Float(key, -c.row.valueA, c.row.valueA);
        const float dy = self.Random().Float(key, -GOBLIN_15_DISH_Y_VAR, GOBLIN_15_DISH_Y_VAR);
        BattleEntity* dish = self.Logic().CreateCurveFireAttackEntityWithCustomPositionAndProjectile(
            c.owner, Vector2{at.x + dx, at.y + dy}, group, delay, self.SkinEffect(c.owner, "SE_SkillThrow_" + std::to_string(k)),
            1, true);
        // A dish that could not be created is skipped and the others are still thrown. Its two
        // draws were already made, so the later dishes land at the same points either way.
        if (dish == nullptr) continue;
        // Spine events and skin keys count from 1, the dish index from 0, so throw 3 is stored as
        // 2.
        dish->ReplaceBattleUnitVUZUVOZDishIndex(k - 1);
        // The dish faces the side it is thrown to, and an offset of exactly zero counts as left.
        dish->ReplaceBattleFaceDir(dx > 0.0f ? DirX::Right : DirX::Left);
    }
    return true;
}

bool Skeleton13(CastSystem& self, const Cast& c) {
    const std::int32_t group = self.Group(c.owner, kSuspendAttacker);
    // As with the dishes, the delay is the time left between skill event 3 and the throw event.
    const float delay = self.Event(c.owner, "skeleton_13_throw") - Kits::SpineOf(c.owner).SkillEventTime(3);
    BattleEntity* missile = self.Logic().CreateFollowFireAttackEntity(c.owner, *c.target, group, delay, 1, true,
                                                                      self.SkinEffect(c.owner, "SE_SkillThrow"));
    if (missile == nullptr) return true;  // no projectile art: nothing flies
    missile->ReplaceBattleActiveSkillBonus(c.row.valueA / 100.0f);
    self.Logic().AddAttackAction(*missile, c.row.attackActionA);
    return true;
}

// Uses three values of the row: valueA for the splash size, valueB for the push and valueC for the
// bonus percentage. The splash is anchored to the target instead of the owner's position.
bool Zombie12(CastSystem& self, const Cast& c) {
    const std::int32_t group = self.Group(c.owner, kSuspendAttacker);
    const float delay = self.Event(c.owner, "zombie_12_atkEff1_end") - Kits::SpineOf(c.owner).SkillEventTime(3);
    BattleEntity* splash =
        self.Logic().CreateSplashAttackEntityByTarget(c.owner, *c.target, group, c.row.valueA, delay, false, 1, true);
    splash->ReplaceBattleActiveSkillBonus(c.row.valueC / 100.0f);
    // The push type drives units toward the target, so the splash gathers them instead of
    // scattering them.
    splash->ReplaceBattleAttackPushUnit(100.0f, c.row.valueB, GameEnums::UnitPushType::FORCE_PUSH_TOWARD_TARGET);
    splash->isBattleNormalAttack(false);
    return true;
}

}  // namespace

// Both healers ask only for the owner guard, since their functions never read the cast's target.
std::unique_ptr<Ecs::ISystem> Make_MONSTER_HEAL(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "MONSTER_HEAL_SKILL", CastGuard::Owner, &Heal);
}
std::unique_ptr<Ecs::ISystem> Make_MONSTER_HEAL_MULTI(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "MONSTER_HEAL_MULTI_SKILL", CastGuard::Owner, &HealMulti);
}
std::unique_ptr<Ecs::ISystem> Make_GOBLIN_14(Systems::StepContext& step, std::string_view) { return MakeSplash(step, kGoblin14); }
std::unique_ptr<Ecs::ISystem> Make_GOBLIN_15(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "GOBLIN_15_SKILL", CastGuard::Target, &Goblin15);
}
std::unique_ptr<Ecs::ISystem> Make_GOBLIN_16(Systems::StepContext& step, std::string_view) { return MakeAreal(step, kGoblin16); }
std::unique_ptr<Ecs::ISystem> Make_ORC_11(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kOrc11); }
std::unique_ptr<Ecs::ISystem> Make_ORC_12(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kOrc12); }
std::unique_ptr<Ecs::ISystem> Make_WOLF_8(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kWolf8); }
std::unique_ptr<Ecs::ISystem> Make_ZOMBIE_11(Systems::StepContext& step, std::string_view) { return MakeAreal(step, kZombie11); }
// The function reads both the owner and the target, and the guard asked for is the one covering
// both.
std::unique_ptr<Ecs::ISystem> Make_ZOMBIE_12(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "ZOMBIE_12_SKILL", CastGuard::Both, &Zombie12);
}
std::unique_ptr<Ecs::ISystem> Make_SKELETON_12(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kSkeleton12); }
std::unique_ptr<Ecs::ISystem> Make_SKELETON_13(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "SKELETON_13_SKILL", CastGuard::Target, &Skeleton13);
}
std::unique_ptr<Ecs::ISystem> Make_SLIME_12(Systems::StepContext& step, std::string_view) { return MakeAreal(step, kSlime12); }
std::unique_ptr<Ecs::ISystem> Make_SLIME_13(Systems::StepContext& step, std::string_view) { return MakeBarrage(step, kSlime13); }
std::unique_ptr<Ecs::ISystem> Make_SLIME_15(Systems::StepContext& step, std::string_view) { return MakeSplash(step, kSlime15); }

}  // namespace Battle::Monsters
