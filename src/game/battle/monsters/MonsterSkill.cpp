/*
 * Supplies what the monster skills share: a ready-made melee hit, the choice of hit effects, times
 * read from the owner's animation and the point where a blast stands. Skills call these while they
 * fire, with the owner as the source of skin, timing and position.
 */
#include "game/battle/monsters/MonsterSkill.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/HitEffects.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/HeroKit.h"
#include "game/battle/kits/KitViewData.h"
#include "game/viewdata/SpineInfo.h"

namespace Battle::Monsters {

// The caller does not own the pointer, and it is null when the step holds no monster views.
const IMonsterSkillViews* MonsterViewsOf(const Systems::StepContext& step) { return step.monsterViews.get(); }

MonsterSkill::MonsterSkill(Systems::StepContext& step, std::string categoryID, Guard guard)
    : SkillFrame(step, std::move(categoryID), guard) {}

BattleEntity* MonsterSkill::ProcessSimpleMeleeAttackToOneTargetType(const BattleEntity& skillOwnerE,
                                                                    const BattleEntity& targetE, float atkBonus,
                                                                    const std::string& attackActionID, float preDelay,
                                                                    UnitHitEffectType unitHitEffectType) {
    const std::int32_t group = AttackGroup(skillOwnerE, AttackSuspendFlag::None);
    BattleEntity* attack = Logic().CreateMeleeAttackEntity(skillOwnerE, targetE, group, preDelay, 1, true);
    // A hit that could not be created is passed on as null, so a caller that adds to the hit must
    // test it first.
    if (attack == nullptr) return nullptr;
    attack->ReplaceBattleActiveSkillBonus(atkBonus);
    SetHitEffects(*attack, skillOwnerE, HitFx::Skin, unitHitEffectType);
    attack->isBattleMainAttack(true);
    Logic().AddAttackAction(*attack, attackActionID);
    return attack;
}

void MonsterSkill::SetHitEffects(BattleEntity& attack, const BattleEntity& owner, HitFx fx,
                                 UnitHitEffectType type) const {
    // Factory leaves the attack as its creation made it. Skin puts the owner's one effect id in
    // both lists, while Damage uses fixed ids, two in the first list and one in the second.
    switch (fx) {
        case HitFx::Factory:
            return;
        case HitFx::Skin: {
            const std::string& id = SkinEffect(owner, "HIT_EFF");
            ReplaceUnitHitEffect(attack, {id}, {id}, type);
            return;
        }
        case HitFx::Damage:
            ReplaceUnitHitEffect(attack, {"damage_001", "damage_002"}, {"damage_critical"}, type);
            return;
    }
}

float MonsterSkill::EventTime(const BattleEntity& owner, const std::string& motionName) {
    return Kits::EventTime(owner, Views::SpineInfo::EventT::attack, motionName);
}

float MonsterSkill::SkillEventTime(const BattleEntity& owner, int n) {
    // The component must be tested before its value is read. A null value counts as missing too,
    // and both throw instead of giving a time of 0 that would fire the attack early.
    if (!owner.hasBattleUnitPropertySpineInfo() || owner.battleUnitPropertySpineInfo().Value == nullptr) {
        throw ZRException("skill event time of a unit without body timing");
    }
    return owner.battleUnitPropertySpineInfo().Value->SkillEventTime(n);
}

Vector2 MonsterSkill::BlastPoint(const BattleEntity& owner) const {
    Vector2 p = owner.position().Value;
    const IMonsterSkillViews* views = Views();
    const auto* gd = owner.hasBattleGDUnit() ? owner.battleGDUnit().GDUnit : nullptr;
    // Only y can change, and only on the returned copy: an owner at (4, 1) with a spawner line at
    // 0.2 gives (4, 0.2) when the group's base is not 0, otherwise (4, 1).
    if (views != nullptr && gd != nullptr && views->EffectGroupYPosBase(gd->viewID, 0) != 0) p.y = views->SpawnerYPos();
    return p;
}

std::string KindOf(std::string_view systemName) {
    constexpr std::string_view prefix = "ActiveSkillSystem_";
    // "ActiveSkillSystem_GOLEM_9" becomes "GOLEM_9". substr stops at the end of a shorter name, so
    // a name without the prefix comes back unchanged.
    if (systemName.substr(0, prefix.size()) == prefix) systemName.remove_prefix(prefix.size());
    return std::string(systemName);
}

}  // namespace Battle::Monsters
