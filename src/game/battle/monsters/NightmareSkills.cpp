/*
 * Builds the nightmare units' skill systems in two ways. Units whose skill fits a shared cast are
 * constant shape rows handed to the splash, line, strike, areal or barrage factory; the other four
 * have a cast function that makes the attack entities itself and is wrapped by MakeCastSystem. The
 * guard named in the maker belongs to the function's contract: those under the target guard use
 * the target directly, and the one under the owner guard checks it first. The cast functions keep
 * no state between casts, taking their numbers from the skill row, the owner's events and the
 * header's constants.
 */
#include "game/battle/monsters/NightmareSkills.h"

#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/monsters/CastPatterns.h"

namespace Battle::Monsters {
namespace {

using S = UnitActiveSkill;
using UHT = UnitHitEffectType;

// The `&S::` entries are pointers to members: they name the columns of the skill row to read, not
// values, so one constant shape serves whichever row the cast brings. Fields left off the end of a
// shape take the defaults of its type.
constexpr SplashShape kShale{"NM_SHALE_SKILL", CastGuard::Target, &S::valueA, &S::valueB, &S::attackActionA};
// Null stands where kShale names its action column, so this shape points to no action in the row.
// Unlike kShale it is guarded on the owner and suspends the attacker.
constexpr SplashShape kFlavia{"NM_FLAVIA_SKILL", CastGuard::Owner, &S::valueA, &S::valueB, nullptr, 0.7f, kSuspendAttacker, true};
constexpr LineShape kAndrew{"NM_ANDREW_SKILL", 20.0f, nullptr, true};
constexpr LineShape kChiara{"NM_CHIARA_SKILL", 7.0f, "chiara_dmg", false, "shot_eff_4"};
constexpr StrikeShape kHarvey{"NM_HARVEY_SKILL", CastGuard::Target, &S::valueA, &S::attackActionA};
constexpr StrikeShape kHarry{"NM_HARRY_SKILL", CastGuard::Target, &S::valueA, nullptr, UHT::BoundingBox, nullptr, 100.0f};
constexpr ArealShape kNoemi{"NM_NOEMI_SKILL", &S::valueA};
constexpr BarrageShape kRaffy{"NM_RAFFY_SKILL", 0.25f, 0.8f, false};

// Relies on CastGuard::Target in its maker, since the target's position is read for the effect.
bool Siena(CastSystem& self, const Cast& c) {
    // The damage and the effect have separate events, "siena_dmg" and "siena_eff", so either can
    // be retimed without moving the other.
    const float t = self.Event(c.owner, "siena_dmg");
    BattleEntity* splash = self.Logic().CreateSplashAttackEntityByPos(
        c.owner, self.Group(c.owner, AttackSuspendFlag::None), c.owner.position().Value, c.row.valueA, t, 1, true);
    // Row bonuses are percentages and the attack takes a factor: a valueB of 150 becomes 1.5.
    splash->ReplaceBattleActiveSkillBonus(c.row.valueB / 100.0f);
    self.Logic().AddAttackAction(*splash, c.row.attackActionA);
    // The splash is centred on the caster, its effect plays on the target.
    self.ShowEffect(self.SkinEffect(c.owner, "ATK_EFF"), c.target->position().Value, GameEnums::DirX::Left,
                    self.Event(c.owner, "siena_eff"));
    return true;
}

// Creates all the splashes at once, in a single cast, and lets their delays spread them over time.
bool Luke(CastSystem& self, const Cast& c) {
    // The group is taken once before the loop, so all the splashes belong to the same attack
    // group.
    const std::int32_t group = self.Group(c.owner, kSuspendAttacker);
    constexpr auto kHits = static_cast<std::int32_t>(NM_LUKE_SKILL_ATK_FRAMES.size());
    for (const int frame : NM_LUKE_SKILL_ATK_FRAMES) {
        // Frames count from the start of the motion, but the cast runs at the trigger frame, so
        // that frame is subtracted before dividing by 30 frames a second. The first splash gets
        // (22 - 19) / 30 = 0.1 s, the last (62 - 19) / 30 = about 1.43 s. A frame below 19 would
        // give a negative delay.
        const float delay = static_cast<float>(frame - NM_LUKE_SKILL_TRIGGER_FRAME) / 30.0f;
        BattleEntity* splash =
            self.Logic().CreateSplashAttackEntityByTarget(c.owner, *c.target, group, c.row.valueA, delay, false, kHits, true);
        splash->ReplaceBattleActiveSkillBonus(c.row.valueB / 100.0f);
        splash->ReplaceBattleAttackPushUnit(100.0f, c.row.valueC, GameEnums::UnitPushType::NONE);
        splash->isBattleNormalAttack(false);
    }
    return true;
}

// The untargetable time of about 1.17 s outlasts the hit delay of about 0.17 s, so the caster
// stays untargetable for another second after the hit is due.
bool Aliette(CastSystem& self, const Cast& c) {
    c.owner.ReplaceBattleUnitStatusNontargetable(NM_ALIETTE_NONTARGET_TIME);
    // Guarded on the owner only: the hit is made whatever became of the target.
    BattleEntity* target = c.target;
    // The owner guard lets a cast through without a target. The untargetability already set then
    // stands alone, and returning true lets the step's remaining triggers go on.
    if (target == nullptr) return true;
    BattleEntity* hit = self.Logic().CreateMeleeAttackEntity(c.owner, *target, self.Group(c.owner, AttackSuspendFlag::None),
                                                             NM_ALIETTE_HIT_DELAY, 1, true);
    self.SkinHitEffect(*hit, c.owner, "HIT_EFF", UHT::BoundingBox);
    hit->isBattleMainAttack(true);
    hit->ReplaceBattleActiveSkillBonus(c.row.valueA / 100.0f);
    self.Logic().AddAttackAction(*hit, c.row.attackActionA);
    return true;
}

// Makes three melee hits in one attack group, each with the full valueA bonus rather than a third
// of it.
bool Jorge(CastSystem& self, const Cast& c) {
    const std::int32_t group = self.Group(c.owner, AttackSuspendFlag::None);
    const float bonus = c.row.valueA / 100.0f;
    // Skill event 6 is the zero point of the hit delays. With that event at 0.5 s and a hit event
    // at 0.9 s, the hit falls 0.4 s after the cast.
    const float s6 = Kits::SpineOf(c.owner).SkillEventTime(6);
    int k = 0;
    for (const char* frame : {"nm_jorge_meleeHit_1", "nm_jorge_meleeHit_2", "nm_jorge_meleeHit_3"}) {
        BattleEntity* hit =
            self.Logic().CreateMeleeAttackEntity(c.owner, *c.target, group, self.Event(c.owner, frame) - s6, 1, true);
        hit->ReplaceBattleActiveSkillBonus(bonus);
        if (++k == 3) hit->ReplaceBattleAttackActionID(c.row.attackActionA);  // only the last hit carries it
    }
    return true;
}

}  // namespace

// The makers ignore the name because each builds one fixed kind. The shapes are constants at
// namespace scope, so they outlive any system built from them.
std::unique_ptr<Ecs::ISystem> Make_NM_SHALE(Systems::StepContext& step, std::string_view) { return MakeSplash(step, kShale); }
std::unique_ptr<Ecs::ISystem> Make_NM_ANDREW(Systems::StepContext& step, std::string_view) { return MakeLine(step, kAndrew); }
std::unique_ptr<Ecs::ISystem> Make_NM_SIENA(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "NM_SIENA_SKILL", CastGuard::Target, &Siena);
}
std::unique_ptr<Ecs::ISystem> Make_NM_LUKE(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "NM_LUKE_SKILL", CastGuard::Target, &Luke);
}
std::unique_ptr<Ecs::ISystem> Make_NM_RAFFY(Systems::StepContext& step, std::string_view) { return MakeBarrage(step, kRaffy); }
std::unique_ptr<Ecs::ISystem> Make_NM_CHIARA(Systems::StepContext& step, std::string_view) { return MakeLine(step, kChiara); }
std::unique_ptr<Ecs::ISystem> Make_NM_HARVEY(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kHarvey); }
// The owner guard and the null check in Aliette go together; the other three cast functions have
// no such check and need the target guard.
std::unique_ptr<Ecs::ISystem> Make_NM_ALIETTE(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "NM_ALIETTE_SKILL", CastGuard::Owner, &Aliette);
}
std::unique_ptr<Ecs::ISystem> Make_NM_HARRY(Systems::StepContext& step, std::string_view) { return MakeStrike(step, kHarry); }
std::unique_ptr<Ecs::ISystem> Make_NM_NOEMI(Systems::StepContext& step, std::string_view) { return MakeAreal(step, kNoemi); }
std::unique_ptr<Ecs::ISystem> Make_NM_FLAVIA(Systems::StepContext& step, std::string_view) { return MakeSplash(step, kFlavia); }
std::unique_ptr<Ecs::ISystem> Make_NM_JORGE(Systems::StepContext& step, std::string_view) {
    return MakeCastSystem(step, "NM_JORGE_SKILL", CastGuard::Target, &Jorge);
}

}  // namespace Battle::Monsters
