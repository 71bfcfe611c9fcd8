/*
 * Runs monster skills that are written as rows of data. MakePatternSkill finds the row of a unit
 * kind and PatternSkill keeps a pointer to it; Fire then walks the row's steps, and Run tells the
 * step types apart and creates the attacks, effects or status changes each one asks for. Num,
 * Action and Delay are settled at that moment from the skill row and the owner's animation, and
 * Apply puts the shared extras on an attack. Steps hand no results to one another.
 */
#include "game/battle/monsters/MonsterPatterns.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Monsters {

// Pct(Field::B) with valueB 25 gives 25 / 100 = 0.25, and Fixed(1.5) gives 1.5 without reading the
// row. A divisor used with a field must not be 0.
float Num::Of(const UnitActiveSkill& row) const {
    switch (field) {
        case Field::None:
            return fixed;
        case Field::A:
            return row.valueA / divisor;
        case Field::B:
            return row.valueB / divisor;
        case Field::C:
            return row.valueC / divisor;
        case Field::D:
            return row.valueD / divisor;
        case Field::E:
            return row.valueE / divisor;
        case Field::F:
            return row.valueF / divisor;
        case Field::G:
            return row.valueG / divisor;
    }
    return fixed;
}

// Returns a reference into the row or to the static empty string, so the result must not be kept
// longer than the row. kNone is static because a local would be gone on return.
const std::string& ActionOf(const UnitActiveSkill& row, Action action) {
    static const std::string kNone;
    switch (action) {
        case Action::None:
            return kNone;
        case Action::A:
            return row.attackActionA;
        case Action::B:
            return row.attackActionB;
        case Action::C:
            return row.attackActionC;
        case Action::D:
            return row.attackActionD;
        case Action::E:
            return row.attackActionE;
    }
    return kNone;
}

float Delay::Of(const BattleEntity& owner) const {
    float t = fixed;
    for (const std::string& e : plus) t += MonsterSkill::EventTime(owner, e);
    if (plusSkill != 0) t += MonsterSkill::SkillEventTime(owner, plusSkill);
    if (!minus.empty()) t -= MonsterSkill::EventTime(owner, minus);
    if (minusSkill != 0) t -= MonsterSkill::SkillEventTime(owner, minusSkill);
    return t;
}

// Keeps the address of the row and not a copy, so the table must neither be destroyed nor
// reallocate while the skill lives.
PatternSkill::PatternSkill(Systems::StepContext& step, const PatternRow& row)
    : MonsterSkill(step, row.kind + "_SKILL", row.guard), row_(&row) {}

bool PatternSkill::Fire(BattleEntity&, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) {
    for (const PatternStep& s : row_->steps) {
        // A false ends the row here, but what earlier steps did stays done. Only a Barrage without
        // candidates returns false.
        if (!Run(s, owner, target, row)) return false;
    }
    return true;
}

void PatternSkill::Apply(BattleEntity& attack, const BattleEntity& owner, const Extras& x,
                         const UnitActiveSkill& row) const {
    if (x.bonus) attack.ReplaceBattleActiveSkillBonus(x.bonus->Of(row));
    SetHitEffects(attack, owner, x.hitFx, x.hitType);
    if (x.main) attack.isBattleMainAttack(true);
    if (x.noDamage) attack.ReplaceBattleNoDamageAttack(true);
    if (x.heal) attack.isBattleHeal(true);
    if (x.dispel) attack.isBattleAttackDispel(true);
    // Chance and proportion go together; one set without the other has no effect.
    if (x.maxHPChance && x.maxHPProportion) {
        attack.ReplaceBattleAttackMaxHPProportionDmg(x.maxHPChance->Of(row), x.maxHPProportion->Of(row));
    }
    Logic().AddAttackAction(attack, ActionOf(row, x.action));
}

// Point::Target falls back to the owner's position when there is no target, so fields, splashes
// and view groups can still be placed.
Vector2 PatternSkill::PointOf(Point at, const BattleEntity& owner, const BattleEntity* target) const {
    switch (at) {
        case Point::Owner:
            return owner.position().Value;
        case Point::Target:
            return target != nullptr ? target->position().Value : owner.position().Value;
        case Point::BlastLine:
            return BlastPoint(owner);
    }
    return owner.position().Value;
}

bool PatternSkill::Run(const PatternStep& step, BattleEntity& owner, BattleEntity* target, const UnitActiveSkill& row) {
    if (const auto* s = std::get_if<Strike>(&step)) {
        // A missing target skips this step but returns true, so the row's later steps still run;
        // Melee, Missiles and Teleport do the same.
        if (target == nullptr) return true;
        BattleEntity* hit = ProcessSimpleMeleeAttackToOneTargetType(owner, *target, s->bonus.Of(row), ActionOf(row, s->action),
                                                                    s->delay.Of(owner), s->hitType);
        if (hit == nullptr) return true;
        // The helper has already set the bonus, hit effect, main-attack flag and action, so only
        // the two optional parts are left to add.
        if (s->noDamage) hit->ReplaceBattleNoDamageAttack(true);
        if (s->maxHPChance) hit->ReplaceBattleAttackMaxHPProportionDmg(s->maxHPChance->Of(row), 100.0f);
        return true;
    }
    if (const auto* s = std::get_if<Melee>(&step)) {
        if (target == nullptr) return true;
        const std::int32_t group = AttackGroup(owner, s->flags);
        if (BattleEntity* hit = Logic().CreateMeleeAttackEntity(owner, *target, group, s->delay.Of(owner), 1, true)) {
            Apply(*hit, owner, s->extras, row);
        }
        return true;
    }
    if (const auto* s = std::get_if<Areal>(&step)) {
        const std::int32_t group = AttackGroup(owner, AttackSuspendFlag::None);
        BattleEntity* field = Logic().CreateArealEffectByPos(owner, group, PointOf(s->at, owner, target), s->side,
                                                             s->radius.Of(row), s->delay.Of(owner), true);
        if (field != nullptr) {
            Apply(*field, owner, s->extras, row);
            if (!s->ccEffect.empty()) field->ReplaceBattleAttackCustomCCEffect(s->ccEffect);
        }
        return true;
    }
    if (const auto* s = std::get_if<Splash>(&step)) {
        const std::int32_t group = AttackGroup(owner, s->flags);
        BattleEntity* splash = Logic().CreateSplashAttackEntityByPos(owner, group, PointOf(s->at, owner, target),
                                                                     s->radius.Of(row), s->delay.Of(owner), 1, true);
        if (splash != nullptr) Apply(*splash, owner, s->extras, row);
        return true;
    }
    if (const auto* s = std::get_if<Missiles>(&step)) {
        if (target == nullptr) return true;
        const std::int32_t group = AttackGroup(owner, s->flags);
        const std::string& projectile = SkinEffect(owner, s->skinKey);
        for (std::size_t i = 0; i < s->delays.size(); ++i) {
            const float delay = s->delays[i].Of(owner);
            BattleEntity* missile =
                s->kind == Missiles::Kind::Homing
                    ? Logic().CreateFollowFireAttackEntity(owner, *target, group, delay, 1, true, projectile)
                    : Logic().CreateCurveFireAttackEntityWithCustomProjectile(owner, *target, group, delay, projectile, 1,
                                                                              true);
            if (missile == nullptr) continue;
            Extras x = s->extras;
            // With three delays and actionOnLast, missiles 0 and 1 get Action::None and missile 2
            // keeps the action. The change is made on a copy because the step belongs to the table
            // row, which later triggers use again.
            if (s->actionOnLast && i + 1 != s->delays.size()) x.action = Action::None;
            Apply(*missile, owner, x, row);
        }
        return true;
    }
    if (const auto* s = std::get_if<Barrage>(&step)) {
        const std::vector<BattleEntity*>& candidates = OppTeamCandidates(owner);
        if (candidates.empty()) return false;  // the step's remaining triggers are spent as well
        const float base = s->base.Of(owner);
        const float radius = s->radius.Of(row);
        static const std::string none;
        const std::string& fx = s->fxKey.empty() ? none : SkinEffect(owner, s->fxKey);
        for (std::int32_t i = 0; i < s->count; ++i) {
            // Drawn on each pass before anything that could skip the rest of it, so the number of
            // draws is count whether or not blasts or effects are made. Drawing under a condition
            // would shift the battle's later random results.
            BattleEntity* picked = Random().Element(_battleName, candidates);
            // With base 0.5, interval 0.2 and lag 0.3, blast 2 shows its effect at 0.9 s and lands
            // at 1.2 s.
            const float shown = base + s->interval * static_cast<float>(i);
            BattleEntity* blast =
                Logic().CreateSplashAttackEntityByTarget(owner, *picked, -1, radius, shown + s->lag, false, 1, true);
            if (blast != nullptr) blast->ReplaceBattleActiveSkillBonus(s->bonus.Of(row));
            if (s->fxKey.empty()) continue;
            std::unique_ptr<Views::Effect::EffectData> data = effects_.Fresh();
            // The position is read at the pick, so a delayed effect appears where the unit stood
            // then.
            data->pos = picked->position().Value;
            data->faceDir = Views::Effect::kFaceLeft;
            data->prefabID = fx;
            data->lifeTime = 5.0f;
            data->Initialize(_battleName);
            effects_.Show(*step_.battle, std::move(data), shown);
        }
        return true;
    }
    if (const auto* s = std::get_if<Vanish>(&step)) {
        owner.ReplaceBattleUnitStatusNontargetable(s->duration.Of(owner));
        return true;
    }
    if (const auto* s = std::get_if<Teleport>(&step)) {
        if (target == nullptr) return true;
        owner.ReplaceBattleUnitTeleporter(s->delay.Of(owner), target->position().Value);
        return true;
    }
    if (const auto* s = std::get_if<ViewGroup>(&step)) {
        const auto* gd = owner.hasBattleGDUnit() ? owner.battleGDUnit().GDUnit : nullptr;
        // Without unit data there is no view id to look up; the step is presentation only, so it
        // still counts as done.
        if (gd != nullptr)
            effects_.ShowGroup(*step_.battle, Kits::SkillEffectGroup(step_, gd->viewID, 0), PointOf(s->at, owner, target),
                               owner.battleFaceDir().Value);
        return true;
    }
    if (const auto* s = std::get_if<Buff>(&step)) {
        const std::string& set = s->literal.empty() ? row.strValueA : s->literal;
        if (!s->ownSide) {
            Logic().ActivateActiveSkillBuffs(set, owner, owner, -1, 0.0f);
            return true;
        }
        for (BattleEntity* unit : Logic().GetTargetableUnitsOfTeam(owner.battleTeam().Value)) {
            Logic().ActivateActiveSkillBuffs(set, owner, *unit, -1, 0.0f);
        }
        return true;
    }
    // Each type in PatternStep has its branch above, so this is reached only by a type added to
    // the variant without one, and such a step would be skipped in silence.
    return true;
}

std::unique_ptr<Ecs::ISystem> MakePatternSkill(Systems::StepContext& step, const std::vector<PatternRow>& table,
                                               std::string_view kind) {
    for (const PatternRow& row : table) {
        // The first match wins if a kind is listed twice. The loop variable must stay a reference,
        // as the skill keeps its address; a copy would dangle.
        if (row.kind == kind) return std::make_unique<PatternSkill>(step, row);
    }
    throw ZRException("no pattern row for " + std::string(kind));
}

}  // namespace Battle::Monsters
