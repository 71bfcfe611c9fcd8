/*
 * Builds skill systems from shapes: each maker wraps one attack pattern in a lambda and hands it
 * to MakeCastSystem. When a cast fires, the lambda reads the row through the shape's member
 * pointers, so one pattern can serve monsters that keep their numbers in different columns. Shapes
 * are captured by reference and must outlive the systems built from them; a temporary would leave
 * the lambda with a dangling reference. Only the barrage can end the step's remaining casts.
 */
#include "game/battle/monsters/CastPatterns.h"

#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/EditableEffectData.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Monsters {

using GameEnums::DirX;

std::unique_ptr<Ecs::ISystem> MakeStrike(Systems::StepContext& step, const StrikeShape& shape) {
    return MakeCastSystem(step, shape.category, shape.guard, [&shape](CastSystem& self, const Cast& c) {
        // A null member pointer means the row has no such column for this member. Otherwise the
        // percent becomes a factor: 120 gives 1.2.
        const float bonus = shape.bonus != nullptr ? c.row.*shape.bonus / 100.0f : 0.0f;
        const std::string action = shape.action != nullptr ? c.row.*shape.action : std::string();
        BattleEntity* hit = self.SimpleMelee(c.owner, *c.target, bonus, action, 0.0f, shape.placement);
        if (shape.vamp != nullptr) hit->ReplaceBattleAttackVamp(c.row.*shape.vamp, c.row.*shape.vamp);
        // Applied after the row's own life steal, so the fixed value wins when a shape sets both:
        // 20 from the row and 100 here leave 100.
        if (shape.vampAll > 0.0f) hit->ReplaceBattleAttackVamp(shape.vampAll, shape.vampAll);
        if (shape.noDamage) hit->ReplaceBattleNoDamageAttack(true);
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeSplash(Systems::StepContext& step, const SplashShape& shape) {
    return MakeCastSystem(step, shape.category, shape.guard, [&shape](CastSystem& self, const Cast& c) {
        BattleEntity* splash = self.Logic().CreateSplashAttackEntityByPos(
            c.owner, self.Group(c.owner, shape.flags), c.owner.position().Value, c.row.*shape.radius, shape.preDelay, 1, true);
        // Without a bonus column the component is left alone, whereas the strike writes an
        // explicit 0 and so deals no damage.
        if (shape.bonus != nullptr) splash->ReplaceBattleActiveSkillBonus(c.row.*shape.bonus / 100.0f);
        if (shape.action != nullptr) self.Logic().AddAttackAction(*splash, c.row.*shape.action);
        const auto* gd = c.owner.hasBattleGDUnit() ? c.owner.battleGDUnit().GDUnit : nullptr;
        if (shape.viewGroup && gd != nullptr) {
            // The group may be null, in which case the splash lands without a view. The point is
            // worked out before the move, because the group can't be read once it has been handed
            // over.
            if (Kits::EffectGroupPtr group = Kits::SkillEffectGroup(self.Step(), gd->viewID, 0)) {
                const Vector2 at = Kits::GroupPoint(self.Step(), *group, c.owner.position().Value);
                self.ShowGroup(std::move(group), at, c.owner.battleFaceDir().Value);
            }
        }
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeAreal(Systems::StepContext& step, const ArealShape& shape) {
    return MakeCastSystem(step, shape.category, CastGuard::Target, [&shape](CastSystem& self, const Cast& c) {
        // The divisor applies to the row's value only: 250 with a divisor of 100 gives 2.5, while
        // the fixed radius is used as written.
        const float radius = shape.radius != nullptr ? c.row.*shape.radius / shape.radiusDivisor : shape.fixedRadius;
        // The difference is the wait left after the skill event: an attack event at 1.2 and a
        // skill event at 0.8 give 0.4.
        const float delay = shape.event != nullptr
                                ? self.Event(c.owner, shape.event) - Kits::SpineOf(c.owner).SkillEventTime(shape.skillEvent)
                                : 0.0f;
        BattleEntity* area =
            self.Logic().CreateArealEffectByPos(c.owner, self.Group(c.owner, AttackSuspendFlag::None), c.owner.position().Value,
                                                GameEnums::EffectTarget::ENEMY, radius, delay, true);
        self.Logic().AddAttackAction(*area, c.row.attackActionA);
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeBarrage(Systems::StepContext& step, const BarrageShape& shape) {
    return MakeCastSystem(step, shape.category, CastGuard::Target, [&shape](CastSystem& self, const Cast& c) {
        const std::vector<BattleEntity*>& candidates = self.OppTeamCandidates(c.owner);
        if (candidates.empty()) return false;  // the step's remaining casts are lost too
        static const std::string kMeteor("METEOR");
        std::vector<const std::string*>& looks = self.Looks();
        // assign replaces the whole buffer with a single entry, so no look of an earlier cast
        // remains.
        looks.assign(1, &self.SkinEffect(c.owner, kMeteor));
        const std::string& key = self.Step().battleName;
        for (std::int32_t i = 0; c.row.valueC > static_cast<float>(i); ++i) {
            BattleEntity* target = self.Random().Element(key, candidates);
            // With the default interval and delay, the fourth meteor (i = 3) shows at 0.75 and
            // strikes at 1.25.
            const float fi = static_cast<float>(i);
            BattleEntity* splash = self.Logic().CreateSplashAttackEntityByTarget(
                c.owner, *target, -1, c.row.valueB, fi * shape.interval + shape.delay, false, 1, true);
            splash->ReplaceBattleActiveSkillBonus(c.row.valueA / 100.0f);
            self.Logic().AddAttackAction(*splash, c.row.attackActionA);
            // The outcome is fixed with one look, but the draw still counts: leaving it out would
            // shift the later draws made under this key.
            const std::string& look = *self.Random().Element(key, looks);
            self.ShowEffect(look, target->position().Value, shape.faceOwner ? c.owner.battleFaceDir().Value : DirX::Left,
                            fi * shape.interval);
        }
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeLine(Systems::StepContext& step, const LineShape& shape) {
    return MakeCastSystem(step, shape.category, CastGuard::Target, [&shape](CastSystem& self, const Cast& c) {
        const float distance = c.row.valueA + c.owner.battleFinalStatAtkRange().Value;
        // The direction sits in the sign of the speed; the distance stays unsigned for both
        // facings.
        const float speed = c.owner.battleFaceDir().Value == DirX::Right ? shape.speed : -shape.speed;
        const float delay = shape.event != nullptr ? self.Event(c.owner, shape.event) : 0.0f;
        BattleEntity* line = self.Logic().CreatePenetrationAttackEntity(
            c.owner, self.Group(c.owner, AttackSuspendFlag::None), c.owner.position().Value, speed, distance, delay, 1, true);
        line->ReplaceBattleActiveSkillBonus(c.row.valueB / 100.0f);
        if (shape.skinHitEffect) self.SkinHitEffect(*line, c.owner, "HIT_EFF", UnitHitEffectType::BoundingBox);
        self.Logic().AddAttackAction(*line, c.row.attackActionA);
        if (shape.fireBone != nullptr) {
            auto fire = std::make_unique<Views::Effect::EffectData>(c.owner, shape.fireBone);
            fire->prefabID = self.SkinEffect(c.owner, "SE_SkillFire");
            fire->lifeTime = 5.0f;
            fire->faceDir = c.owner.battleFaceDir().Value;
            fire->Initialize(self.Step().battleName);
            // The same delay as the line's, so the fire effect appears when the line starts.
            self.ShowEffect(std::move(fire), delay);
        }
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeSelfBuff(Systems::StepContext& step, const char* category) {
    return MakeCastSystem(step, category, CastGuard::Target, [](CastSystem& self, const Cast& c) {
        // The owner is both source and receiver. The target is not used, yet the Target guard
        // above still has to be met for the buff to happen.
        self.Logic().ActivateActiveSkillBuffs(c.row.strValueA, c.owner, c.owner, -1, 0.0f);
        return true;
    });
}

}  // namespace Battle::Monsters
