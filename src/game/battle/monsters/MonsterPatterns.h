#pragma once
// The recurring steps of the monster skills, as data: a member that is only such steps is one
// row (unit kind, guard, steps) over `PatternSkill`, which runs its steps in order for every
// consumed trigger. Numbers come from the skill row (a field divided by a divisor: 100 turns a
// percentage into a factor) or are fixed; times are fixed or sums and differences of the
// owner's animation event times.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/battle/kits/KitSupport.h"
#include "game/battle/monsters/MonsterSkill.h"

namespace Battle::Monsters {

/// A skill-row field.
enum class Field : std::int32_t { None, A, B, C, D, E, F, G };

/// A number: a skill-row field divided by `divisor`, or `fixed` when no field is named.
struct Num {
    Field field = Field::None;
    float divisor = 1.0f;
    float fixed = 0.0f;
    float Of(const UnitActiveSkill& row) const;
};
inline Num Value(Field f) { return {f, 1.0f, 0.0f}; }
/// The field as a percentage: field / 100.
inline Num Pct(Field f) { return {f, 100.0f, 0.0f}; }
inline Num Fixed(float v) { return {Field::None, 1.0f, v}; }

/// An attack action of the row (attackActionA to E), or none.
enum class Action : std::int32_t { None, A, B, C, D, E };
const std::string& ActionOf(const UnitActiveSkill& row, Action action);

/// A time in seconds: fixed + events `plus` + skill event `plusSkill` − event `minus` − skill
/// event `minusSkill` (custom attack events by name; skill events 1 to 6, 0 for none), summed
/// left to right.
struct Delay {
    float fixed = 0.0f;
    std::vector<std::string> plus{};
    int plusSkill = 0;
    std::string minus{};
    int minusSkill = 0;
    float Of(const BattleEntity& owner) const;
};
inline Delay At(float seconds) { return {seconds, {}, 0, {}, 0}; }

/// What is put on every attack a step makes.
struct Extras {
    std::optional<Num> bonus{};  // none: the attack carries no skill bonus (factor 1)
    Action action = Action::None;
    HitFx hitFx = HitFx::Factory;
    UnitHitEffectType hitType = UnitHitEffectType::BoundingBox;
    bool main = false;
    bool noDamage = false;  // no damage, its hit effect still shown
    bool heal = false;
    bool dispel = false;
    std::optional<Num> maxHPChance{};      // with maxHPProportion: added damage of a share of the max HP
    std::optional<Num> maxHPProportion{};
};

/// Where a field or a splash stands.
enum class Point : std::int32_t {
    Owner,      // the owner's position
    Target,     // the target's position
    BlastLine,  // the owner's x, on the spawner line when the owner's effect group 0 says so
};

/// The strike pattern: one melee hit on the target (group without suspend flags, the skin's
/// "HIT_EFF", the main-attack flag). `extras.bonus` none means bonus 0.
struct Strike {
    Num bonus{};
    Action action = Action::None;
    Delay delay{};
    UnitHitEffectType hitType = UnitHitEffectType::BoundingBox;
    bool noDamage = false;
    std::optional<Num> maxHPChance{};
};

/// A melee attack on the target in a group of its own.
struct Melee {
    AttackSuspendFlag flags = AttackSuspendFlag::None;
    Delay delay{};
    Extras extras{};
};

/// The areal-effect pattern: a field that acts once on a side after its delay.
struct Areal {
    Point at = Point::Owner;
    GameEnums::EffectTarget side = GameEnums::EffectTarget::ENEMY;
    Num radius{};
    Delay delay{};
    Extras extras{};
    std::string ccEffect{};  // a custom crowd-control effect id shown on the bound units ("" none)
};

/// The splash pattern: damage to every enemy around a point.
struct Splash {
    Point at = Point::Owner;
    AttackSuspendFlag flags = AttackSuspendFlag::None;
    Num radius{};
    Delay delay{};
    Extras extras{};
};

/// The projectile pattern: missiles at the target in one group, one per delay; the attack
/// action only on the last when `actionOnLast`.
struct Missiles {
    enum class Kind : std::int32_t { Homing, Lobbed } kind = Kind::Homing;
    AttackSuspendFlag flags = AttackSuspendFlag::None;
    std::vector<Delay> delays{};
    std::string skinKey = "SE_SkillThrow";
    Extras extras{};
    bool actionOnLast = false;
};

/// The barrage pattern: `count` blasts on enemies picked at random (one battle-stream draw
/// each, repeats allowed), without attack group. Blast i waits base + interval × i + lag; its
/// view effect shows at base + interval × i. No enemy: the member stops for the step.
struct Barrage {
    std::int32_t count = 0;
    Num radius{};
    Delay base{};
    float interval = 0.0f;
    float lag = 0.0f;
    Num bonus{};
    std::string fxKey{};  // the skin effect shown at the picked unit ("" none)
};

/// The vanish pattern's first step: the owner is not targetable for the time.
struct Vanish {
    Delay duration{};
};

/// The owner moves to where the target stands now, after the delay.
struct Teleport {
    Delay delay{};
};

/// The effect-set buff pattern: the set of the row's string field A (or a literal) on the
/// owner's targetable side, or on the owner only.
struct Buff {
    std::string literal{};  // "" : the row's strValueA
    bool ownSide = true;
};

/// The view of a step: effect group 0 of the owner's view id at the point, facing and moving as
/// the owner (presentation only; nothing when the battle has no such group).
struct ViewGroup {
    Point at = Point::Owner;
};
using PatternStep = std::variant<Strike, Melee, Areal, Splash, Missiles, Barrage, Vanish, Teleport, Buff, ViewGroup>;

/// A member made only of pattern steps.
struct PatternRow {
    std::string kind{};  // the unit kind: its category is kind + "_SKILL"
    Guard guard = Guard::Target;
    std::vector<PatternStep> steps{};
};

class PatternSkill : public MonsterSkill {
public:
    PatternSkill(Systems::StepContext& step, const PatternRow& row);

protected:
    bool Fire(BattleEntity& trigger, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) override;

    /// Runs one step; false stops the member for the step's remaining triggers.
    bool Run(const PatternStep& step, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row);
    void Apply(BattleEntity& attack, const BattleEntity& owner, const Extras& x, const UnitActiveSkill& row) const;
    Vector2 PointOf(Point at, const BattleEntity& owner, const BattleEntity* target) const;

    const PatternRow* row_;
    Kits::KeptEffects effects_;
};

/// Builds the member of the row of `kind` in `table` (the table outlives the system); a kind
/// missing from it is a fault (std::out_of_range).
std::unique_ptr<Ecs::ISystem> MakePatternSkill(Systems::StepContext& step, const std::vector<PatternRow>& table,
                                               std::string_view kind);

}  // namespace Battle::Monsters
