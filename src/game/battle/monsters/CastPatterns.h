#pragma once
// The recurring casts of the beast, golem and nightmare members, each one function over a row
// of numbers: which skill-row fields feed it and the member's own constants.
#include <memory>
#include <string>

#include "game/battle/monsters/CastFrame.h"

namespace Battle::Monsters {

/// One melee hit on the skill target in a group of its own ("HIT_EFF" as hit effect, main attack).
struct StrikeShape {
    const char* category;
    CastGuard guard = CastGuard::Target;
    Number bonus = nullptr;  // percent; none: bonus 0 (no damage, the attack action still applies)
    Text action = nullptr;   // none: no attack action
    UnitHitEffectType placement = UnitHitEffectType::BoundingBox;
    Number vamp = nullptr;   // life steal percent of the row
    float vampAll = 0.0f;    // a fixed life steal percent (0: none)
    bool noDamage = false;   // the hit only shows its effect and applies its action
};

/// One splash around the owner's spot.
struct SplashShape {
    const char* category;
    CastGuard guard = CastGuard::Target;
    Number radius = nullptr;
    Number bonus = nullptr;  // percent; none: no bonus (a plain hit's worth)
    Text action = nullptr;
    float preDelay = 0.0f;
    AttackSuspendFlag flags = AttackSuspendFlag::None;
    bool viewGroup = false;  // the owner's effect group 0 at its x (on the spawner line when based there)
};

/// One areal effect on the enemies around the owner's spot (no damage, its attack action).
struct ArealShape {
    const char* category;
    Number radius = nullptr;   // none: the fixed radius
    float radiusDivisor = 1.0f;
    float fixedRadius = 0.0f;
    const char* event = nullptr;  // the pre-delay: this event's time minus the skill event's
    int skillEvent = 0;
};

/// Meteors on random opposing units: count valueC (a fraction rounds up), radius valueB, bonus
/// valueA percent, attack action A; splash i lands at interval x i + delay, its view starts at
/// interval x i. Two draws per meteor: the unit, then the look (from a list of one).
struct BarrageShape {
    const char* category;
    float interval = 0.25f;
    float delay = 0.5f;
    bool faceOwner = false;  // the view faces the owner's way (otherwise left)
};

/// A piercing line along the owner's facing over valueA plus the attack range, bonus valueB
/// percent, attack action A.
struct LineShape {
    const char* category;
    float speed;
    const char* event = nullptr;  // the pre-delay (none: 0)
    bool skinHitEffect = false;
    const char* fireBone = nullptr;  // the skin's "SE_SkillFire" shown at this bone of the owner when the line leaves
};

std::unique_ptr<Ecs::ISystem> MakeStrike(Systems::StepContext& step, const StrikeShape& shape);
std::unique_ptr<Ecs::ISystem> MakeSplash(Systems::StepContext& step, const SplashShape& shape);
std::unique_ptr<Ecs::ISystem> MakeAreal(Systems::StepContext& step, const ArealShape& shape);
std::unique_ptr<Ecs::ISystem> MakeBarrage(Systems::StepContext& step, const BarrageShape& shape);
std::unique_ptr<Ecs::ISystem> MakeLine(Systems::StepContext& step, const LineShape& shape);
/// The owner buffs itself with the row's effect set A.
std::unique_ptr<Ecs::ISystem> MakeSelfBuff(Systems::StepContext& step, const char* category);

}  // namespace Battle::Monsters
