#pragma once
// The art settings of a unit body, set on its object template: which motions its attack and
// skills play, how its attack is delivered, its projectiles and effects, the bone its shots
// start from and its altitude. The battle logic and the skill kits read it from the entity.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {
class Random;
}

namespace Views {

class UnitArtInfo : public Engine::ComponentOf<UnitArtInfo> {
public:
    enum class AttackMotionT : std::int32_t {
        Attack1 = 0, Attack2 = 1, Attack3 = 2, Attack4 = 3, Attack5 = 4, Attack6 = 5,
        Skill1 = 1000, Skill2 = 1001, Skill3 = 1002, Skill4 = 1003, Skill5 = 1004, Skill6 = 1005,
        Custom = 9999, NOT_SET = 999,
    };
    enum class AttackBehaviourT : std::int32_t { Melee = 0, FollowFire = 1, CurveFire = 2, DropFire = 3, Custom = 999 };

    // The object's name in messages (the template's name).
    std::string name;
    AttackMotionT attackMotionType = AttackMotionT::Attack1;
    std::string CustomAttackMotion;
    AttackMotionT SkillType = AttackMotionT::Skill1;
    std::string CustomSkillMotion;
    AttackMotionT SkillType_2nd = AttackMotionT::NOT_SET;
    // Carried with the data; a second skill of kind Custom takes CustomSkillMotion.
    std::string CustomSkillMotion_2nd;
    AttackBehaviourT attackBehaviorType = AttackBehaviourT::Melee;
    std::string AttackEffect;
    std::vector<std::string> NormalMeleeAtkHitEffects;
    std::vector<std::string> NormalMeleeAtkCriHitEffects;
    std::string Projectile;
    std::vector<std::string> ProjectilesMore;
    std::string ShotBoneName = "shot_eff";
    float Altitude = 0;

    // The first skill's kind is below 1000: an attack motion or NOT_SET.
    bool IsSkillMotionUsingNormalAttackMotion() const { return static_cast<std::int32_t>(SkillType) < 1000; }
    // "UNUSED" for attack kinds and NOT_SET, "skill_1".."skill_6", CustomSkillMotion for Custom
    // (either skill); std::out_of_range for a motion type outside the kinds.
    std::string GetSkillMotionName(bool skill2nd) const;

    // Built on first use and kept: Projectile when set, then the non-empty ProjectilesMore.
    const std::vector<std::string>& Projectiles() const;
    bool HasProjectile() const { return !Projectiles().empty(); }
    // One projectile picked with the engine's general random source; empty when there is none.
    std::string AnyProjectile() const;
    std::string AnyProjectile(Engine::Random& random) const;
    // One projectile at the index `pickIndex(count)` gives (the battle passes the client's shared
    // random source, never a battle stream); the first one for an index out of range, empty when
    // there is none. The name stays valid as long as this object.
    const std::string& AnyProjectile(const std::function<std::int32_t(std::int32_t)>& pickIndex) const;

private:
    mutable bool projectilesBuilt_ = false;
    mutable std::vector<std::string> projectiles_;
};

}  // namespace Views
