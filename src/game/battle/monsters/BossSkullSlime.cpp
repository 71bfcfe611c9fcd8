/*
 * Turns the fired skill triggers of three bosses into attack entities, dashes and delayed view
 * effects, with the numbers read from the skill row. Each Make handles one cast, picks between two
 * attacks with second(), and returns false only to drop the step's remaining triggers. The evolved
 * skull's first skill outlives its cast: Make starts leg 0 in the unit's attack sequence
 * component, and the reactive system moves the unit on each time that countdown has run out. Both
 * sides use the same hitbox and distance helpers, which keeps the two charges alike.
 */
#include "game/battle/monsters/BossSkullSlime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle::Monsters {

using GameEnums::DirX;
using GameEnums::TeamType;

// ---- KING_SKULL ----

bool ActiveSkillSystem_KING_SKULL::Make(const Cast& cast) {
    const UnitActiveSkill& row = cast.row;
    const std::int32_t group = Group(cast.owner, AttackSuspendFlag::None);
    BattleEntity* splash = nullptr;
    // The first skill strikes around the owner's own spot with valueA as radius, the second around
    // the target with valueD. The bonuses are percents in the row, so 150 becomes a factor of 1.5.
    if (!cast.second()) {
        splash = Logic().CreateSplashAttackEntityByPos(cast.owner, group, cast.owner.position().Value, row.valueA, 0.0f, 1, true);
        splash->ReplaceBattleActiveSkillBonus(row.valueB / 100.0f);
        Logic().AddAttackAction(*splash, row.attackActionA);
    } else {
        splash = Logic().CreateSplashAttackEntityByTarget(cast.owner, *cast.target, group, row.valueD, 0.0f, false, 1, true);
        splash->ReplaceBattleActiveSkillBonus(row.valueC / 100.0f);
        Logic().AddAttackAction(*splash, row.attackActionB);
    }
    return true;
}

// ---- KING_SKULL_2_EVOL ----

float KingSkullChargeDistance(Ecs::Group<BattleEntity>& spawners) {
    // Opposite infinities stand for "no spawner of this team seen yet": the first real x replaces
    // them, and they remain only if the team had none.
    float userMin = std::numeric_limits<float>::infinity();
    float enemyMax = -std::numeric_limits<float>::infinity();
    for (BattleEntity* s : spawners.GetEntities()) {
        if (!s->hasBattleTeam() || !s->hasPosition()) continue;
        const float x = s->position().Value.x;
        if (s->battleTeam().Value == TeamType::User) userMin = std::min(userMin, x);
        if (s->battleTeam().Value == TeamType::Enemy) enemyMax = std::max(enemyMax, x);
    }
    // Without this check the span would be infinite and the dash would get an infinite x as its
    // goal.
    if (userMin == std::numeric_limits<float>::infinity() || enemyMax == -std::numeric_limits<float>::infinity()) {
        throw ZRException("The charge needs a unit spawner of each team");
    }
    // With the User spawner at -5 and the Enemy spawner at 5 the result is 10 * 0.9 = 9. The
    // absolute value keeps it positive whichever team stands on the left.
    return std::abs(userMin - enemyMax) * 0.9f;
}

BattleEntity* KingSkullChargeHitbox(LogicService& logic, const BattleEntity& unit, const UnitActiveSkill& row, float duration) {
    // Each call opens a new attack group, so the first charge and the return charge strike under
    // separate groups.
    const std::int32_t group = logic.CreateAttackGroupEntity(unit.id().Value, AttackSuspendFlag::AttackerDisabled)->id().Value;
    BattleEntity* hitbox = logic.CreateUnitAttachedPenetrationAttackEntity(unit, group, duration);
    hitbox->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
    ReplaceUnitHitEffect(*hitbox, {"damage_001", "damage_002"}, {"damage_critical"}, UnitHitEffectType::Front);
    logic.AddAttackAction(*hitbox, row.attackActionA);
    return hitbox;
}

ActiveSkillSystem_KING_SKULL_2_EVOL::ActiveSkillSystem_KING_SKULL_2_EVOL(Systems::StepContext& step)
    : CastFrame(step, "KING_SKULL_2_EVOL_SKILL", CastGuard::Target),
      spawners_(&step.battle->GetGroup(BattleMatcher::BattleUnitSpawner())) {}

bool ActiveSkillSystem_KING_SKULL_2_EVOL::Make(const Cast& cast) {
    const UnitActiveSkill& row = cast.row;
    BattleEntity& owner = cast.owner;
    if (cast.second()) {
        const std::int32_t group = Group(owner, AttackSuspendFlag::None);
        BattleEntity* splash = Logic().CreateSplashAttackEntityByTarget(owner, *cast.target, group, row.valueB, 0.0f, false, 1, true);
        splash->ReplaceBattleActiveSkillBonus(row.valueC / 100.0f);
        Logic().AddAttackAction(*splash, row.attackActionB);
        return true;
    }
    // One time drives all three parts of the charge: the hitbox's life, the countdown of leg 0 and
    // the dash. Changing it for one of them would let the hitbox or the stop drift away from the
    // movement.
    const float t = Event(owner, "pene_atk_duration");
    KingSkullChargeHitbox(Logic(), owner, row, t);
    owner.ReplaceBattleUnitAttackSequence(0, t, true);
    const float d = KingSkullChargeDistance(*spawners_);
    const Vector2 at = owner.position().Value;
    // From x = -4 with d = 9 the goal is 5 when facing right and -13 when facing left; y stays as
    // it is.
    const float x = owner.battleFaceDir().Value == DirX::Right ? at.x + d : at.x - d;
    Logic().ProcessUnitDash(owner, Vector2{x, at.y}, t);
    return true;
}

KING_SKULL_2_EVOL_SkillAttackSequenceSystem::KING_SKULL_2_EVOL_SkillAttackSequenceSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitAttackSequence())),
      step_(step),
      spawners_(&step.battle->GetGroup(BattleMatcher::BattleUnitSpawner())) {}

// The component is tested before its Duration is read, since a collected unit may have lost it by
// the time the system runs. Units still counting down are dropped here and come back with a later
// change.
bool KING_SKULL_2_EVOL_SkillAttackSequenceSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->isBattleUnitFamilyKING_SKULL_2_EVOL() && e->hasBattleUnitAttackSequence() &&
           e->battleUnitAttackSequence().Duration <= 0.0f;
}

void KING_SKULL_2_EVOL_SkillAttackSequenceSystem::ExecuteEntities(std::vector<BattleEntity*>& units) {
    for (BattleEntity* unit : units) {
        // A copy, so the old index and overshoot stay readable after the component is replaced
        // below.
        const auto seq = unit->battleUnitAttackSequence();
        switch (seq.Index) {
            case 0: {
                Stop(*unit);
                // Duration is zero or negative on arrival, so adding it shortens the pause by the
                // time already overrun: 0.5 with -0.02 left gives 0.48.
                const float pause = Kits::EventTime(*unit, Views::SpineInfo::EventT::attack, "first_atk_post_delay") +
                                    Kits::EventTime(*unit, Views::SpineInfo::EventT::attack, "second_atk_pre_delay");
                unit->ReplaceBattleUnitAttackSequence(1, pause + seq.Duration, true);
                break;
            }
            case 1: ReturnCharge(*unit, seq.Duration); break;
            // No further leg is set here; a new charge starts when Make writes leg 0 again.
            case 2: Stop(*unit); break;
            default: break;
        }
    }
}

void KING_SKULL_2_EVOL_SkillAttackSequenceSystem::Stop(BattleEntity& unit) {
    step_.Logic().StopUnit(unit);
    if (unit.hasBattleUnitJumpSpeed()) unit.RemoveBattleUnitJumpSpeed();
    unit.isBattleDisableSteering(false);
}

void KING_SKULL_2_EVOL_SkillAttackSequenceSystem::ReturnCharge(BattleEntity& unit, float overshoot) {
    // No category here: the row comes from the game data by the unit's current skill id.
    const std::string& id = unit.battleActiveSkillCurrentID().Value;
    // Missing game data and an unknown id end in the same exception, raised before any hitbox or
    // dash exists.
    const auto* row = step_.gameData != nullptr ? step_.gameData->Get<UnitActiveSkill>(id) : nullptr;
    if (row == nullptr) throw ZRException("No skill row \"" + id + "\" for the charge");
    LogicService& logic = step_.Logic();
    const float t = Kits::EventTime(unit, Views::SpineInfo::EventT::attack, "pene_atk_duration");
    KingSkullChargeHitbox(logic, unit, *row, t);
    // Leg 2 runs longer than the dash, which gets plain t: with t = 0.6, an event time of 0.3 and
    // an overshoot of -0.02 the final stop comes after 0.88.
    unit.ReplaceBattleUnitAttackSequence(2, t + Kits::SpineOf(unit).SkillEventTime(4) + overshoot, true);
    const float d = KingSkullChargeDistance(*spawners_);
    const Vector2 at = unit.position().Value;
    // Half the charge distance taken as an absolute x decides the way back.
    const bool right = at.x <= d * 0.5f;
    // With d = 9 the border is 4.5: a unit at 5 turns left and goes to -4, one at -4 turns right
    // and goes to 5.
    unit.ReplaceBattleFaceDir(right ? DirX::Right : DirX::Left);
    logic.ProcessUnitDash(unit, Vector2{right ? at.x + d : at.x - d, at.y}, t);
}

// ---- KING_SLIME ----

bool ActiveSkillSystem_KING_SLIME::Make(const Cast& cast) {
    const UnitActiveSkill& row = cast.row;
    BattleEntity& owner = cast.owner;
    if (cast.second()) {
        const std::int32_t group = Group(owner, kSuspendAttacker);
        BattleEntity* missile = Logic().CreateCurveFireAttackEntityWithCustomProjectile(
            owner, *cast.target, group, 0.0f, SkinEffect(owner, "MISSILE_ID"), 1, true);
        if (missile == nullptr) return true;
        // The zero bonus takes the normal skill damage away, leaving the max-HP share from valueD.
        missile->ReplaceBattleActiveSkillBonus(0.0f);
        missile->ReplaceBattleAttackMaxHPProportionDmg(100.0f, row.valueD);
        missile->isBattleMainAttack(true);
        return true;
    }
    const std::vector<BattleEntity*>& candidates = OppTeamCandidates(owner);
    if (candidates.empty()) return false;  // the step's remaining casts are lost too
    static const std::array<std::string, 5> kMeteorKeys{"METEOR_1", "METEOR_2", "METEOR_3", "METEOR_4", "METEOR_5"};
    // The buffer survives between casts, so it is emptied first; otherwise the looks of earlier
    // casts would pile up and skew the draw.
    looks_.clear();
    for (const std::string& key : kMeteorKeys) looks_.push_back(&SkinEffect(owner, key));
    // Per meteor, two draws in this order: the unit, then the meteor's look.
    for (std::int32_t i = 0; row.valueC > static_cast<float>(i); ++i) {
        BattleEntity* target = Random().Element(step_.battleName, candidates);
        // The count is compared as a float, so valueC = 2.5 gives three meteors. They start 0.25 s
        // apart and strike 0.5 s after their view: the third (i = 2) shows at 0.5 and hits at 1.0.
        const float fi = static_cast<float>(i);
        BattleEntity* splash =
            Logic().CreateSplashAttackEntityByTarget(owner, *target, -1, row.valueB, fi * 0.25f + 0.5f, false, 1, true);
        splash->ReplaceBattleActiveSkillBonus(row.valueA / 100.0f);
        Logic().AddAttackAction(*splash, row.attackActionA);
        // Both draws use the battle's name as key, so an added, dropped or swapped draw would
        // change the later results under that key.
        const std::string& prefab = *Random().Element(step_.battleName, looks_);
        ShowEffect(prefab, target->position().Value, DirX::Left, fi * 0.25f);
    }
    return true;
}

std::unique_ptr<Ecs::ISystem> Make_KING_SKULL(Systems::StepContext& step, std::string_view) {
    return std::make_unique<ActiveSkillSystem_KING_SKULL>(step);
}
std::unique_ptr<Ecs::ISystem> Make_KING_SKULL_2_EVOL(Systems::StepContext& step, std::string_view) {
    return std::make_unique<ActiveSkillSystem_KING_SKULL_2_EVOL>(step);
}
std::unique_ptr<Ecs::ISystem> Make_KING_SLIME(Systems::StepContext& step, std::string_view) {
    return std::make_unique<ActiveSkillSystem_KING_SLIME>(step);
}

}  // namespace Battle::Monsters
