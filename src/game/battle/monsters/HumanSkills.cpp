/*
 * Describes the human enemies' skills as a table in which each row holds a unit kind, a guard and
 * a list of pattern steps such as strikes, splashes, missiles or vanishes. The table is built
 * once, on first use, and then shared by every skill made from it. Creating a skill reduces the
 * registration name to a unit kind and passes it on with the table to the shared pattern code.
 * Small helpers above the table build the delays and steps that several rows have in common.
 */
#include "game/battle/monsters/HumanSkills.h"

namespace Battle::Monsters {
namespace {

using GameEnums::EffectTarget;
using Kind = Missiles::Kind;

namespace HUMAN_S_009 {
constexpr float NONTARGET_TIME = 1.0f;
constexpr float HIT_DELAY = 0.16666667f;
}  // namespace HUMAN_S_009
namespace HUMAN_S_011 {
// VanishBlast uses this for both HUMAN_S_011 and HUMAN_S_013, so changing it alters the two skills
// together.
constexpr float NONTARGET_TIME = 2.0f;
}
namespace HUMAN_S_012 {
constexpr float HEAL_DELAY = 0.33333334f;
}
namespace HUMAN_L_022 {
// Three shots at this spacing span half a second from first to last.
constexpr float ATK_INTERVAL = 0.25f;
constexpr float ACTUAL_DMG_DELAY = 0.5f;
constexpr std::int32_t ATK_COUNT = 3;
}  // namespace HUMAN_L_022

/// The event time `event` minus the event time `since` (a custom event, or skill event n).
Delay Since(std::string event, std::string since) { return {0.0f, {std::move(event)}, 0, std::move(since), 0}; }
// The same difference measured from a numbered skill event, so the reference name stays empty and
// n fills the last field. With human_g_008_throw at 1.1 and skill event 3 at 0.7, the missile
// leaves after 0.4 seconds.
Delay SinceSkill(std::string event, int n) { return {0.0f, {std::move(event)}, 0, {}, n}; }

// Shared by several rows, so an edit here changes each of them. The bonus is valueA read in
// hundredths, so 150 means 1.5.
PatternStep PlainStrike() { return Strike{.bonus = Pct(Field::A), .action = Action::A}; }

/// The blast of the vanishing S_011 and S_013: radius 100 on the blast line, just before the
/// owner can be targeted again.
std::vector<PatternStep> VanishBlast() {
    using namespace HUMAN_S_011;
    // The blast is timed as a fraction of the vanish, so the two keep their order if the constant
    // changes. With 2.0 seconds the blast falls at 1.8, which is 0.2 seconds before the owner can
    // be targeted again.
    return {Vanish{At(NONTARGET_TIME)},
            Splash{.at = Point::BlastLine,
                   .radius = Fixed(100.0f),
                   .delay = At(NONTARGET_TIME * 0.9f),
                   .extras = {.bonus = Pct(Field::A), .hitFx = HitFx::Damage}},
            ViewGroup{Point::BlastLine}};
}

// Each row must carry the unit kind that KindOf gives for its registration name. Fields left out
// of a step keep the defaults of its type, so a missing bonus is not the same statement as
// Fixed(0.0f). Value takes a row field as it stands and Pct takes it in hundredths, so swapping
// them changes a radius or bonus a hundredfold. For HUMAN_M_012, actionOnLast keeps the action for
// the last of its three missiles.
std::vector<PatternRow> BuildRows() {
    // HUMAN_L_019's vanish and strike share this one delay, so they stay in step when it is
    // edited. Its teleport has a separate event.
    const Delay l019Vanish{0.0f, {"human_l_019_skill_6_1_end", "human_l_019_skill_6_2_melee_hit"}, 0, "skill_6_1", 0};
    return {
        {"HUMAN_L_014", Guard::Target, {PlainStrike()}},
        {"HUMAN_L_017", Guard::Target, {PlainStrike()}},
        {"HUMAN_L_021", Guard::Target, {PlainStrike()}},
        {"HUMAN_M_013", Guard::Target, {PlainStrike()}},
        {"HUMAN_L_020", Guard::Target, {Strike{.bonus = Fixed(0.0f), .action = Action::A, .noDamage = true}}},
        {"HUMAN_G_007", Guard::Target, {Strike{.bonus = Fixed(0.0f), .action = Action::A}, ViewGroup{Point::Target}}},
        // valueA is both the strike's percentage and the binding field's radius.
        {"HUMAN_G_006",
         Guard::Target,
         {PlainStrike(), Areal{.side = EffectTarget::ENEMY,
                               .radius = Value(Field::A),
                               .delay = At(0.5f),
                               .extras = {.action = Action::A},
                               .ccEffect = "plants_bind_eff_1"},
          ViewGroup{Point::Owner}}},
        // HUMAN_L_016's radius is given in hundredths.
        {"HUMAN_L_016", Guard::Target, {Areal{.radius = Pct(Field::A), .extras = {.action = Action::A}}}},
        {"HUMAN_M_NEW_004",
         Guard::Target,
         {Areal{.radius = Value(Field::A), .delay = At(0.73333335f), .extras = {.action = Action::A}}}},
        {"HUMAN_S_012",
         Guard::Target,
         {Areal{.side = EffectTarget::ALLY,
                .radius = Value(Field::A),
                .delay = At(HUMAN_S_012::HEAL_DELAY),
                .extras = {.bonus = Pct(Field::B), .heal = true}}}},
        {"HUMAN_L_015",
         Guard::Target,
         {Splash{.radius = Value(Field::A),
                 .extras = {.bonus = Fixed(0.0f),
                            .hitFx = HitFx::Skin,
                            .maxHPChance = Fixed(100.0f),
                            .maxHPProportion = Value(Field::B)}}}},
        {"HUMAN_M_014",
         Guard::Target,
         {Splash{.radius = Value(Field::A), .delay = {0.0f, {}, 3, {}, 0}, .extras = {.action = Action::A}}}},
        {"HUMAN_G_008",
         Guard::Target,
         {Missiles{.kind = Kind::Homing,
                   .flags = kSuspendAttacker,
                   .delays = {SinceSkill("human_g_008_throw", 3)},
                   .extras = {.bonus = Fixed(0.0f),
                              .main = true,
                              .maxHPChance = Fixed(100.0f),
                              .maxHPProportion = Value(Field::A)}}}},
        {"HUMAN_M_015",
         Guard::Target,
         {Missiles{.kind = Kind::Homing,
                   .delays = {Since("human_m_015_throw", "skill_11")},
                   .extras = {.action = Action::A, .main = true}}}},
        {"HUMAN_M_012",
         Guard::Both,
         {Missiles{.kind = Kind::Homing,
                   .flags = kSuspendAttacker,
                   .delays = {Since("human_m_012_throw1", "skill_10"), Since("human_m_012_throw2", "skill_10"),
                              Since("human_m_012_throw3", "skill_10")},
                   .extras = {.bonus = Pct(Field::A), .action = Action::A},
                   .actionOnLast = true}}},
        {"HUMAN_S_010",
         Guard::Target,
         {Missiles{.kind = Kind::Lobbed,
                   .flags = kSuspendAttacker,
                   .delays = {SinceSkill("human_s_010_throw", 4)},
                   .extras = {.bonus = Pct(Field::A), .action = Action::A}}}},
        {"HUMAN_L_022",
         Guard::Target,
         {Barrage{.count = HUMAN_L_022::ATK_COUNT,
                  .radius = Value(Field::A),
                  .base = Since("human_l_022_fire", "skill_7"),
                  .interval = HUMAN_L_022::ATK_INTERVAL,
                  .lag = HUMAN_L_022::ACTUAL_DMG_DELAY,
                  .bonus = Pct(Field::B),
                  .fxKey = "SE_SkillFire"}}},
        {"HUMAN_S_009",
         Guard::Owner,
         {Vanish{At(HUMAN_S_009::NONTARGET_TIME)},
          Strike{.bonus = Pct(Field::A), .action = Action::A, .delay = At(HUMAN_S_009::HIT_DELAY)}}},
        {"HUMAN_S_011", Guard::Owner, VanishBlast()},
        {"HUMAN_S_013", Guard::Owner, VanishBlast()},
        // The owner lands where the target stood when the skill fired.
        {"HUMAN_L_019",
         Guard::Target,
         {Vanish{l019Vanish},
          Strike{.bonus = Pct(Field::A), .action = Action::A, .delay = l019Vanish, .hitType = UnitHitEffectType::UnitPos},
          Teleport{Delay{0.0f, {"human_l_019_skill_6_teleport_delay"}, 0, {}, 0}}}},
    };
}

}  // namespace

// A function-local static is built on the first call, and C++ makes that safe when threads race to
// be first. It also avoids depending on the order in which globals are initialised. The reference
// stays valid until the program shuts down.
const std::vector<PatternRow>& HumanSkillRows() {
    static const std::vector<PatternRow> rows = BuildRows();
    return rows;
}

// The name selects the row, so unlike the factories that are bound to one skill, this one serves
// the whole table. A new skill made of existing patterns needs a row in BuildRows and no change
// here.
std::unique_ptr<Ecs::ISystem> MakeHumanSkill(Systems::StepContext& step, std::string_view name) {
    return MakePatternSkill(step, HumanSkillRows(), KindOf(name));
}

}  // namespace Battle::Monsters
