/*
 * Holds one cast function per event boss and turns each into a system through the macro at the
 * end. The functions keep no state of their own: they work from the cast, its skill row and the
 * CastSystem handed to them. Bosses with two skills branch on second(), and each function returns
 * true, so no cast here ends the step's batch.
 */
#include "game/battle/monsters/EventBossSkills.h"

#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/HitEffects.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/monsters/MonsterSkill.h"

namespace Battle::Monsters {
namespace {

using GameEnums::DirX;
using GameEnums::EffectTarget;
using UHT = UnitHitEffectType;

float Ahead(const BattleEntity& unit, float distance) {
    // The sign carries the facing, so the result serves as an offset or as a speed: 5 stays 5 to
    // the right and becomes -5 otherwise.
    return unit.battleFaceDir().Value == DirX::Right ? distance : -distance;
}

/// Every unit in combat of the other team than the owner's, in group order.
std::vector<BattleEntity*> OpposingInCombat(CastSystem& self, const BattleEntity& owner) {
    // The pointers are gathered in a separate list, so callers can apply buffs in their loop
    // without walking the live group.
    std::vector<BattleEntity*> out;
    for (BattleEntity* u : self.Units().GetEntities()) {
        if (u->hasBattleTeam() && u->battleTeam().Value != owner.battleTeam().Value && self.Logic().IsBtlUnitInCombat(u)) {
            out.push_back(u);
        }
    }
    return out;
}

bool BigBird(CastSystem& self, const Cast& c) {
    // The dive lands ahead of the bird, on the spawner line when its effect group stands on the
    // portal's base line.
    const Vector2 at = c.owner.position().Value;
    const IMonsterSkillViews* views = MonsterViewsOf(self.Step());
    constexpr std::int32_t kPortalBase = 1;
    // The null test comes first and makes onPortalLine false without views, which is what allows
    // the next line to use the pointer.
    const bool onPortalLine = views != nullptr && views->EffectGroupYPosBase(c.owner.battleGDUnit().GDUnit->family, 0) == kPortalBase;
    // A bird at x = 3 facing left with valueB = 4 strikes at x = -1.
    const Vector2 point{at.x + Ahead(c.owner, c.row.valueB), onPortalLine ? views->SpawnerYPos() : at.y};
    // valueC is the radius and valueD the delay before the hit, which therefore follows the art
    // shown below.
    BattleEntity* splash = self.Logic().CreateSplashAttackEntityByPos(
        c.owner, self.Group(c.owner, AttackSuspendFlag::None), point, c.row.valueC, c.row.valueD, 1, true);
    splash->ReplaceBattleActiveSkillBonus(c.row.valueA / 100.0f);
    splash->isBattleAttackHideHitEffect(true);
    self.Logic().AppendActiveEffectsByActiveSkill(*splash, c.owner, 0.0f);
    // The dive's art starts at once, where the splash lands.
    self.ShowGroup(Kits::SkillEffectGroup(self.Step(), c.owner.battleGDUnit().GDUnit->family, 0), point,
                   c.owner.battleFaceDir().Value);
    return true;
}

bool IncidentGold(CastSystem& self, const Cast& c) {
    for (BattleEntity* u : OpposingInCombat(self, c.owner)) {
        self.Logic().ActivateActiveSkillBuffs(c.row.strValueA, c.owner, *u, -1, 0.0f);
    }
    return true;
}

bool Leviathan5(CastSystem& self, const Cast& c) {
    // The empty action id means the bite carries no attack action, only damage and the life steal
    // set next.
    BattleEntity* bite = self.SimpleMelee(c.owner, *c.target, c.row.valueA / 100.0f, "", 0.0f, UHT::BoundingBox);
    bite->ReplaceBattleAttackVamp(c.row.valueB, c.row.valueB);
    return true;
}

bool Giant3(CastSystem& self, const Cast& c) {
    self.Logic().ActivateActiveSkillBuffs(c.row.strValueA, c.owner, c.owner, -1, 0.0f);
    return true;
}

bool Giant8(CastSystem& self, const Cast& c) {
    const std::int32_t group = self.Group(c.owner, AttackSuspendFlag::None);
    if (!c.second()) {
        // The reach grows with the owner's attack range: valueA = 2 and a range of 1.5 give 3.5.
        const float distance = c.row.valueA + c.owner.battleFinalStatAtkRange().Value;
        BattleEntity* wave = self.Logic().CreatePenetrationAttackEntity(c.owner, group, c.owner.position().Value,
                                                                        Ahead(c.owner, 10.0f), distance, 0.0f, 1, true);
        wave->ReplaceBattleActiveSkillBonus(c.row.valueB / 100.0f);
        self.SkinHitEffect(*wave, c.owner, "HIT_EFF", UHT::BoundingBox);
        self.Logic().AddAttackAction(*wave, c.row.attackActionA);
    } else {
        // The second skill sets no bonus; the areal effect does its work through attack action B.
        BattleEntity* roar = self.Logic().CreateArealEffectByPos(c.owner, group, c.owner.position().Value, EffectTarget::ENEMY,
                                                                 c.row.valueC, 0.0f, true);
        self.Logic().AddAttackAction(*roar, c.row.attackActionB);
    }
    return true;
}

bool Hades1(CastSystem& self, const Cast& c) {
    if (!c.second()) {
        // The event's time is used whole here; no skill event time is taken off as in the areal
        // pattern.
        const float delay = self.Event(c.owner, "skill_2_atk");
        BattleEntity* burst = self.Logic().CreateArealEffectByPos(c.owner, self.Group(c.owner, AttackSuspendFlag::None),
                                                                  c.owner.position().Value, EffectTarget::ENEMY,
                                                                  c.row.valueA / 100.0f, delay, true);
        self.Logic().AddAttackAction(*burst, c.row.attackActionA);
    } else {
        // valueA feeds both skills: 300 is a radius of 3 for the burst and a damage factor of 3
        // here, so a change to that column moves both.
        BattleEntity* drain = self.SimpleMelee(c.owner, *c.target, c.row.valueA / 100.0f, "", 0.0f, UHT::BoundingBox);
        drain->ReplaceBattleAttackVamp(100.0f, 100.0f);
    }
    return true;
}

bool ClayDoll4Evol(CastSystem& self, const Cast& c) {
    // The group is made before the branch, so all hits of the flurry share one.
    const std::int32_t group = self.Group(c.owner, kSuspendAttacker);
    if (!c.second()) {
        BattleEntity* clay = self.Logic().CreateFollowFireAttackEntity(c.owner, *c.target, group, 0.0f, 1, true,
                                                                       self.SkinEffect(c.owner, "MISSILE_ID"));
        if (clay == nullptr) return true;  // no projectile art: nothing flies
        clay->ReplaceBattleActiveSkillBonus(0.0f);
        clay->ReplaceBattleAttackMaxHPProportionDmg(100.0f, c.row.valueA);
        clay->isBattleMainAttack(true);
        return true;
    }
    // The number of hits follows the delay table: a new entry adds a hit, and the total is also
    // passed to each hit.
    constexpr auto kHits = static_cast<std::int32_t>(CLAY_DOLL_ATK_DELAYS.size());
    for (std::int32_t i = 0; i < kHits; ++i) {
        BattleEntity* hit = self.Logic().CreateMeleeAttackEntity(c.owner, *c.target, group,
                                                                 CLAY_DOLL_ATK_DELAYS[static_cast<std::size_t>(i)], kHits, true);
        hit->ReplaceBattleActiveSkillBonus(c.row.valueB / 100.0f);
        // The flurry shows its plain hit effects on a critical hit too.
        ReplaceUnitHitEffect(*hit, {"damage_001", "damage_002"}, {"damage_001", "damage_002"}, UHT::Front);
        // Just the first hit carries the flag, so the flurry counts as one main attack however
        // many hits it has.
        if (i == 0) hit->isBattleMainAttack(true);
    }
    return true;
}

bool Giant4(CastSystem& self, const Cast& c) {
    LogicService& logic = self.Logic();
    if (c.second()) {
        logic.ActivateActiveSkillBuffs(c.row.strValueC, c.owner, c.owner, -1, 0.0f);
        return true;
    }
    // valueA goes unchanged to the statue timer and the protector, and as a percent to the heal.
    const float a = c.row.valueA;
    c.owner.ReplaceBattleUnitLEONIDASTimerStatueDuration(a);
    logic.GenerateProtector(c.owner, 999999, a);
    // The heal is read once from the owner's stats and rates.
    const auto* gd = c.owner.battleGDUnit().GDUnit;
    const float pct = a / 100.0f;
    // The sum is rounded down once at the end. With valueA = 10, AD 205 at rate 1.5 and AP 100 at
    // rate 0.5 it is 30.75 + 5 = 35.75, so each ally gets 35.
    const std::int64_t heal = Utilities::ZRInteger::FloorToLong(pct * (c.owner.battleFinalStatAD().Value * gd->ad_rate_s()) +
                                                     pct * (c.owner.battleFinalStatAP().Value * gd->ap_rate_s()));
    for (BattleEntity* ally : logic.GetTargetableUnitsOfTeam(c.owner.battleTeam().Value)) {
        logic.HealUnit(gd->id, *ally, heal, "heal_1");
    }
    for (BattleEntity* u : OpposingInCombat(self, c.owner)) {
        logic.ActivateActiveSkillBuffs(c.row.strValueA, c.owner, *u, -1, 0.0f);
    }
    return true;
}

bool BigBird1(CastSystem& self, const Cast& c) {
    if (!c.second()) {
        BattleEntity* peck = self.SimpleMelee(c.owner, *c.target, c.row.valueA / 100.0f, c.row.attackActionA, 0.0f,
                                              UHT::BoundingBox);
        // SimpleMelee has already set the skin's hit effect, so this call must come after it to
        // put the fixed effects in its place.
        CastSystem::PlainHitEffects(*peck, UHT::BoundingBox);
        return true;
    }
    BattleEntity* storm = self.Logic().CreateSplashAttackEntityByPos(
        c.owner, self.Group(c.owner, AttackSuspendFlag::None), c.owner.position().Value, c.row.valueB, 0.0f, 1, true);
    storm->ReplaceBattleActiveSkillBonus(c.row.valueC / 100.0f);
    CastSystem::PlainHitEffects(*storm, UHT::BoundingBox);
    self.Logic().AddAttackAction(*storm, c.row.attackActionB);
    return true;
}

}  // namespace

// The name yields both the factory and the category: BIG_BIRD gives Make_BIG_BIRD and
// "BIG_BIRD_SKILL". Renaming an entry therefore also changes which category its system is built
// for.
#define ZR_MAKE(name, guard, fn)                                                   \
    std::unique_ptr<Ecs::ISystem> Make_##name(Systems::StepContext& step, std::string_view) {        \
        return MakeCastSystem(step, #name "_SKILL", CastGuard::guard, &fn);        \
    }
// A function that dereferences c.target belongs under the Target guard; the two Owner entries work
// from the owner alone.
ZR_MAKE(BIG_BIRD, Owner, BigBird)
ZR_MAKE(INCIDENT_GOLD, Owner, IncidentGold)
ZR_MAKE(LEVIATHAN_5, Target, Leviathan5)
ZR_MAKE(GIANT_3, Target, Giant3)
ZR_MAKE(GIANT_8, Target, Giant8)
ZR_MAKE(HADES_1, Target, Hades1)
ZR_MAKE(CLAY_DOLL_4_EVOL, Target, ClayDoll4Evol)
ZR_MAKE(GIANT_4, Target, Giant4)
ZR_MAKE(BIG_BIRD_1, Target, BigBird1)
#undef ZR_MAKE

}  // namespace Battle::Monsters
