#include "game/battle/monsters/CastPatterns.h"

#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"

namespace Battle::Monsters {

using GameEnums::DirX;

std::unique_ptr<Ecs::ISystem> MakeStrike(Systems::StepContext& step, const StrikeSpec& spec) {
    return MakeCastSystem(step, spec.category, spec.guard, [&spec](CastSystem& self, const Cast& c) {
        const float bonus = spec.bonus != nullptr ? c.row.*spec.bonus / 100.0f : 0.0f;
        const std::string action = spec.action != nullptr ? c.row.*spec.action : std::string();
        BattleEntity* hit = self.SimpleMelee(c.owner, *c.target, bonus, action, 0.0f, spec.placement);
        if (spec.vamp != nullptr) hit->ReplaceBattleAttackVamp(c.row.*spec.vamp, c.row.*spec.vamp);
        if (spec.vampAll > 0.0f) hit->ReplaceBattleAttackVamp(spec.vampAll, spec.vampAll);
        if (spec.noDamage) hit->ReplaceBattleNoDamageAttack(true);
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeSplash(Systems::StepContext& step, const SplashSpec& spec) {
    return MakeCastSystem(step, spec.category, spec.guard, [&spec](CastSystem& self, const Cast& c) {
        BattleEntity* splash = self.Logic().CreateSplashAttackEntityByPos(
            c.owner, self.Group(c.owner, spec.flags), c.owner.position().Value, c.row.*spec.radius, spec.preDelay, 1, true);
        if (spec.bonus != nullptr) splash->ReplaceBattleActiveSkillBonus(c.row.*spec.bonus / 100.0f);
        if (spec.action != nullptr) self.Logic().AddAttackAction(*splash, c.row.*spec.action);
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeAreal(Systems::StepContext& step, const ArealSpec& spec) {
    return MakeCastSystem(step, spec.category, CastGuard::Target, [&spec](CastSystem& self, const Cast& c) {
        const float radius = spec.radius != nullptr ? c.row.*spec.radius / spec.radiusDivisor : spec.fixedRadius;
        const float delay = spec.event != nullptr
                                ? self.Event(c.owner, spec.event) - Kits::SpineOf(c.owner).SkillEventTime(spec.skillEvent)
                                : 0.0f;
        BattleEntity* area =
            self.Logic().CreateArealEffectByPos(c.owner, self.Group(c.owner, AttackSuspendFlag::None), c.owner.position().Value,
                                                GameEnums::EffectTarget::ENEMY, radius, delay, true);
        self.Logic().AddAttackAction(*area, c.row.attackActionA);
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeBarrage(Systems::StepContext& step, const BarrageSpec& spec) {
    return MakeCastSystem(step, spec.category, CastGuard::Target, [&spec](CastSystem& self, const Cast& c) {
        const std::vector<BattleEntity*> candidates = self.Logic().GetTargetCandidateUnitsForOppTeam(c.owner.battleTeam().Value);
        if (candidates.empty()) return false;  // the step's remaining casts are lost too
        const std::vector<std::string> looks{self.SkinEffect(c.owner, "METEOR")};
        const std::string& key = self.Step().battleName;
        for (std::int32_t i = 0; c.row.valueC > static_cast<float>(i); ++i) {
            BattleEntity* target = self.Random().Element(key, candidates);
            const float fi = static_cast<float>(i);
            BattleEntity* splash = self.Logic().CreateSplashAttackEntityByTarget(
                c.owner, *target, -1, c.row.valueB, fi * spec.interval + spec.delay, false, 1, true);
            splash->ReplaceBattleActiveSkillBonus(c.row.valueA / 100.0f);
            self.Logic().AddAttackAction(*splash, c.row.attackActionA);
            const std::string look = self.Random().Element(key, looks);
            self.ShowEffect(look, target->position().Value, spec.faceOwner ? c.owner.battleFaceDir().Value : DirX::Left,
                            fi * spec.interval);
        }
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeLine(Systems::StepContext& step, const LineSpec& spec) {
    return MakeCastSystem(step, spec.category, CastGuard::Target, [&spec](CastSystem& self, const Cast& c) {
        const float distance = c.row.valueA + c.owner.battleFinalStatAtkRange().Value;
        const float speed = c.owner.battleFaceDir().Value == DirX::Right ? spec.speed : -spec.speed;
        const float delay = spec.event != nullptr ? self.Event(c.owner, spec.event) : 0.0f;
        BattleEntity* line = self.Logic().CreatePenetrationAttackEntity(
            c.owner, self.Group(c.owner, AttackSuspendFlag::None), c.owner.position().Value, speed, distance, delay, 1, true);
        line->ReplaceBattleActiveSkillBonus(c.row.valueB / 100.0f);
        if (spec.skinHitEffect) self.SkinHitEffect(*line, c.owner, "HIT_EFF", UnitHitEffectType::BoundingBox);
        self.Logic().AddAttackAction(*line, c.row.attackActionA);
        return true;
    });
}

std::unique_ptr<Ecs::ISystem> MakeSelfBuff(Systems::StepContext& step, const char* category) {
    return MakeCastSystem(step, category, CastGuard::Target, [](CastSystem& self, const Cast& c) {
        self.Logic().ActivateActiveSkillBuffs(c.row.strValueA, c.owner, c.owner, -1, 0.0f);
        return true;
    });
}

}  // namespace Battle::Monsters
