/*
 * Carries attack entities from their pre-attack delay to their end: fires them, moves them, finds
 * the units they reach, applies damage, heals and effects, and flags them destroyed.
 * AttackReactive systems act on entities collected through a matcher, while AttackWalk systems
 * visit a copy of a group in every step. The stage of an attack lives in its components: first the
 * delay, then the fired flag with a flight timer or a follow record, whose end the result systems
 * wait for. The presence of an attack action ID decides between the ActionResult family and the
 * plain result systems. Damaging hits here go through TryHit, and the constructor at the end fixes
 * the order that later systems rely on.
 */
#include "game/battle/systems/AttackSystems.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/AttackEntityHelper.h"
#include "game/battle/CombatQueries.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/DADIDUZAKit.h"
#include "game/battle/kits/HELENAKit.h"
#include "game/battle/kits/HILLKit.h"
#include "game/battle/kits/KitTable.h"
#include "game/battle/kits/LEONIDASROZUVKit.h"
#include "game/battle/kits/SALVADORYUSNAKit.h"
#include "game/battle/kits/VUZUVOZKit.h"
#include "game/battle/kits/ZIZUVADAZKit.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/step/MissileViews.h"
#include "game/battle/step/PendingSystem.h"

namespace Battle::Systems {
namespace {

using GameEnums::AATargetType;
using GameEnums::AttackActionType;
using GameEnums::EffectTarget;

// ---- presentation of a hit ----

void Glow(BattleEntity& unit, const BattleEntity& attack, bool critical) {
    unit.ReplaceBattleEventGlow(AttackEntityHelper::GetUnitGlowColorFromAttackE(attack), critical);
}

// The hit's event records are filled in place and then replaced: a pooled record keeps the
// storage of its text, so a hit builds none.
void HitSound(BattleEntity& unit, const BattleEntity& attack) {
    constexpr int kIndex = BattleComponentsLookup::BattleEventUnitSoundEffect;
    auto* c = unit.CreateComponent<Battle::Event::UnitSoundEffectComponent>(kIndex);
    c->SoundID = AttackEntityHelper::GetHitSoundID(attack);
    unit.ReplaceComponent(kIndex, c);
}

// Only reports the hit to the presentation; it changes no health. The show flag goes into the
// record instead of skipping it, so an attack that hides its effect still replaces the event and
// still makes the prefab pick below.
void HitEffect(const StepContext& s, BattleEntity& unit, const BattleEntity& attack, bool critical, bool show,
               bool hasShield) {
    const UnitHitEffectType type = AttackEntityHelper::GetUnitHitEffectTypeFromAttackE(attack);
    // An attack with its own hit-effect list draws from the battle's stream on every hit.
    const std::string& id =
        AttackEntityHelper::GetUnitHitEffectPrefabIDFromAttackE(attack, critical, hasShield, s.battleName, s.random);
    constexpr int kIndex = BattleComponentsLookup::BattleEventUnitHitEffect;
    auto* c = unit.CreateComponent<Battle::Event::UnitHitEffectComponent>(kIndex);
    c->IsCritical = critical;
    c->ShowHitEffect = show;
    c->HitEffectType = type;
    c->HitEffectPrefabID = id;
    unit.ReplaceComponent(kIndex, c);
}

// The result is written on the attack entity, not on the unit hit, which is how missiles differ
// from melee hits. The last argument is true for an attack that is not flagged as a normal attack.
void MissileResult(BattleEntity& attack, bool critical, bool hitShield) {
    attack.ReplaceBattleMissileResult(critical, hitShield, !attack.isBattleNormalAttack());
}

// The callers run this before TryHit, so the stun is taken off even when the hit is then dodged or
// caught by the protector.
void RemoveHillStun(const BattleEntity& attack, BattleEntity& unit) {
    if (attack.isBattleHILLAttack() && unit.hasBattleUnitStatusHILLStun()) unit.RemoveBattleUnitStatusHILLStun();
}

// The logic service's combat query, read inline.
bool InCombat(LogicService&, const BattleEntity* unit) { return unit != nullptr && IsUnitInCombat(unit); }

// A unit without the radius component counts as a point, so the overlap tests below then compare
// its bare x position.
float RadiusOf(const BattleEntity& unit) {
    return unit.hasBattleUnitPropertyRadius() ? unit.battleUnitPropertyRadius().Value : 0.0f;
}

// Landed is the one outcome that dealt damage here, and the callers apply buffs and features after
// a TryHit only for it.
enum class HitOutcome { Dodged, Protected, Landed };

// The critical and hadShield fields are filled only for a Landed outcome; for the other two they
// keep their false defaults.
struct Hit {
    HitOutcome outcome = HitOutcome::Dodged;
    bool critical = false;
    bool hadShield = false;
};

// Dodge, protector, then the landed hit.
Hit TryHit(LogicService& logic, BattleEntity& attack, BattleEntity& unit) {
    Hit hit;
    // A false result from ProcessHitDodge means the unit dodged. The default outcome is Dodged, so
    // the untouched record is already the right answer.
    if (!logic.ProcessHitDodge(unit, attack)) return hit;
    if (logic.DamageProtector(attack.battleAttackerInfo().GDUnit, unit)) {
        // The flag is lowered and raised again, so that a second protected hit still passes
        // through a change when an earlier one left it up.
        unit.isBattleEventUnitProtectorHit(false);
        unit.isBattleEventUnitProtectorHit(true);
        hit.outcome = HitOutcome::Protected;
        return hit;
    }
    hit.outcome = HitOutcome::Landed;
    // The shield is read before the damage is processed, because the hit itself may use the shield
    // up; hadShield therefore describes the unit as the attack met it.
    hit.hadShield = logic.HasShield(unit);
    hit.critical = logic.ProcessDamageByAttackEntity(attack, unit);
    return hit;
}

// The matcher is built on the first call and kept for the program's life, so the returned
// reference stays valid for the collectors made from it. The other matcher functions below work
// the same way.
const Ecs::Matcher& TimerWithAttacker() {
    static const Ecs::Matcher m = Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &BattleMatcher::BattleAttackerInfo()});
    return m;
}

const Ecs::Matcher& FollowFireWithDelay() {
    static const Ecs::Matcher m =
        Ecs::Matcher::AllOf({&BattleMatcher::BattleFollowFireAttack(), &BattleMatcher::BattleTimerPreAtkDelay()});
    return m;
}

const Ecs::Matcher& TimerWithGroup() {
    static const Ecs::Matcher m = Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &BattleMatcher::BattleAttackGroup()});
    return m;
}

const Ecs::Matcher& TimerWithFixedDestination() {
    static const Ecs::Matcher m =
        Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &BattleMatcher::BattleFixedDestinationMissile()});
    return m;
}

// An entity without the delay component is not done: it answers false, just like one whose delay
// still runs. The value may be below zero, since the comparison does not expect an exact zero.
bool DelayDone(const BattleEntity& e) {
    return e.hasBattleTimerPreAtkDelay() && e.battleTimerPreAtkDelay().Value <= 0.0f;
}
// Asks for the Activated flag as well as the elapsed delay. The melee and areal systems settle for
// DelayDone alone, so the two tests are not interchangeable.
bool DelayDoneAndActive(const BattleEntity& e) { return DelayDone(e) && e.battleTimerPreAtkDelay().Activated; }
bool TimerDone(const BattleEntity& e) { return e.hasTimer() && e.timer().Value <= 0.0f; }

/// A reactive system of this feature: its trigger and a filter over the collected entities.
class AttackReactive : public Ecs::ReactiveSystem<BattleEntity> {
public:
    AttackReactive(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step) {}

protected:
    // An attack that an earlier system in the step flagged destroyed is turned away here, which
    // keeps it from being resolved twice. Accepts is asked last, so its overrides may assume a
    // live entity, but must check the components their trigger does not guarantee.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && !e->isBattleDestroyed() && Accepts(*e); }
    virtual bool Accepts(const BattleEntity& e) const = 0;
    // No test is repeated between two entities of the batch, so a Resolve that ends another attack
    // of the same batch does not stop that one from being resolved by this loop.
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* e : entities) Resolve(logic, *e);
    }
    virtual void Resolve(LogicService& logic, BattleEntity& attack) = 0;

    // Gives null both for an attack without target info and for a target ID that no longer leads
    // to an entity. The callers pass the result through InCombat, which takes null as not in
    // combat.
    BattleEntity* TargetOf(const BattleEntity& attack) const {
        return attack.hasBattleTargetInfo() ? step_.Entity(attack.battleTargetInfo().Eid) : nullptr;
    }

    StepContext& step_;
};

/// A system that walks a copy of a group every step (nothing while the battle deactivates).
class AttackWalk : public Ecs::IExecuteSystem {
public:
    AttackWalk(StepContext& step, const Ecs::Matcher& matcher) : step_(step), group_(&step.battle->GetGroup(matcher)) {}
    void Execute() override {
        if (step_.ReadyToDeactivate()) return;
        // A visit may create entities or flag and change members of the group, so the walk goes
        // over a copy. The enabled test in the loop covers members that an earlier visit of the
        // same walk disabled.
        group_->GetEntities(copy_);
        if (!copy_.empty()) {
            LogicService& logic = step_.Logic();
            for (BattleEntity* e : copy_) {
                if (e->isEnabled()) Visit(logic, *e);
            }
        }
        // The pointers are dropped after the walk because they may not outlive the step; the
        // vector keeps its capacity for the next one.
        copy_.clear();
    }

protected:
    // The walk checks only that the entity is enabled. An override that must leave destroyed
    // attacks alone has to test that flag itself, as PenetrationAttackResult does.
    virtual void Visit(LogicService& logic, BattleEntity& e) = 0;
    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

// ---- 1, 3, 4: firing ----

class FollowFireActivation final : public AttackReactive {
public:
    explicit FollowFireActivation(StepContext& s) : AttackReactive(s, FollowFireWithDelay()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        // The fired flag makes this a one-time step: once Resolve has set it, later changes of the
        // delay no longer bring the missile here.
        return !e.battleFollowFireAttack().TargetHit && e.hasBattleTimerPreAtkDelay() && !e.isBattleFiredMissile();
    }
    void Resolve(LogicService& logic, BattleEntity& missile) override {
        BattleEntity* attacker = missile.hasBattleAttackerInfo() ? step_.Entity(missile.battleAttackerInfo().Eid) : nullptr;
        // This stands before the delay test, so a missile still waiting for its delay is dropped
        // as soon as its attacker leaves combat. After firing, the attacker's state no longer
        // matters to this system.
        if (!InCombat(logic, attacker) || !logic.IsAttackActivationAvail(missile)) {
            missile.isBattleDestroyed(true);
            return;
        }
        if (missile.battleTimerPreAtkDelay().Value > 0.0f) return;
        // The name is read where it is kept (no copy per missile).
        static const std::string none;
        // Points at the shared empty name until a source is found: the attack's own projectile
        // comes first, then one picked from the attacker's art. The pointer avoids copying the
        // name and stays valid until the asset is set below.
        const std::string* projectile = &none;
        if (missile.hasBattleAttackCustomFollowFireProjectile()) {
            projectile = &missile.battleAttackCustomFollowFireProjectile().PrefabID;
        } else if (const Views::UnitArtInfo* art = missile.battleAttackerInfo().UnitArtInfo) {
            // A presentation pick: the shared generator, never the battle's stream.
            projectile = &art->AnyProjectile([this](std::int32_t count) {
                // Without a shared generator the pick falls back to index 0, so the choice is then
                // the same each time.
                return step_.sharedInt ? step_.sharedInt(0, count) : 0;
            });
        }
        missile.ReplaceBattleAsset(*projectile, AssetType::Projectile, "");
        // Takes the direction the attacker faces at the moment of firing; the one recorded in the
        // attacker info serves only when the attacker has none.
        missile.ReplaceBattleFaceDir(attacker->hasBattleFaceDir() ? attacker->battleFaceDir().Value
                                                                  : missile.battleAttackerInfo().LastFaceDir);
        // FollowMissileMove ignores the missile until this flag is set, so the asset and the
        // facing are in place before the first movement.
        missile.isBattleFiredMissile(true);
    }
};

class TimerMissileActivation final : public AttackReactive {
public:
    explicit TimerMissileActivation(StepContext& s) : AttackReactive(s, BattleMatcher::BattleTimerPreAtkDelay()) {}

protected:
    // Of the missiles, this takes the three kinds whose flight is measured by time alone. The
    // delay's value is left to Resolve, which must see the missile while it still waits in order
    // to cancel it.
    bool Accepts(const BattleEntity& e) const override {
        return (e.hasBattleCurveFireAttack() || e.hasBattleDropFireAttack() || e.hasBattleCurveFireHeal()) &&
               e.battleTimerPreAtkDelay().Activated && !e.isBattleFiredMissile();
    }
    void Resolve(LogicService& logic, BattleEntity& missile) override {
        if (!logic.IsAttackActivationAvail(missile)) {
            missile.isBattleDestroyed(true);
            return;
        }
        if (missile.battleTimerPreAtkDelay().Value > 0.0f) return;
        // Accepts guarantees one of the three components, so the last branch may read the heal
        // without asking for it. If several were present, the curve attack would win over the
        // drop, and the drop over the heal.
        const float flying = missile.hasBattleCurveFireAttack()  ? missile.battleCurveFireAttack().FlyingTime
                             : missile.hasBattleDropFireAttack() ? missile.battleDropFireAttack().FlyingTime
                                                                 : missile.battleCurveFireHeal().FlyingTime;
        // The flight is nothing but this timer: with a flying time of 0.8 the missile gets a timer
        // of 0.8, and the result systems accept it once that has reached zero or less.
        missile.ReplaceTimer(flying);
        missile.isBattleFiredMissile(true);
    }
};

class FixedDestinationMissileActivation final : public AttackReactive {
public:
    explicit FixedDestinationMissileActivation(StepContext& s)
        : AttackReactive(s, BattleMatcher::BattleTimerPreAtkDelay()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.hasBattleFixedDestinationMissile() && DelayDoneAndActive(e) && !e.isBattleFiredMissile();
    }
    void Resolve(LogicService&, BattleEntity& missile) override {
        const auto& m = missile.battleFixedDestinationMissile();
        // A missile without a position is taken to start at x = 0. Only x enters the speed, which
        // is signed: from x = 8 to a destination at x = 2 in 1.5 seconds gives -4.
        const float x = missile.hasPosition() ? missile.position().Value.x : 0.0f;
        missile.ReplaceTimer(m.FlyingTime);
        // A flight of no time (game data may give 0) lands at once: no infinite or NaN speed.
        missile.ReplaceSpeed(m.FlyingTime > 0.0f ? (m.DestPos.x - x) / m.FlyingTime : 0.0f);
        missile.isBattleFiredMissile(true);
    }
};

// ---- 5, 7: flight and target tracking ----

class FollowMissileMove final : public Ecs::IExecuteSystem {
public:
    // Unlike the systems built on AttackWalk, this one walks the live group without a copy. That
    // holds because Move adds or replaces the position and replaces the follow record, but never
    // adds or removes the component the group is matched by.
    explicit FollowMissileMove(StepContext& step)
        : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleFollowFireAttack())) {}

    void Execute() override {
        // Without missile views nothing flies at all, since both the speed and the start point
        // come from them.
        if (step_.ReadyToDeactivate() || group_->count() == 0 || !step_.missileViews) return;
        const float dt = step_.Delta();
        IMissileViews& views = *step_.missileViews;
        for (BattleEntity* missile : *group_) {
            // A missile that has reached its target is not moved again; it waits for a result
            // system to resolve it.
            if (!missile->isBattleFiredMissile() || missile->battleFollowFireAttack().TargetHit) continue;
            Move(views, *missile, dt);
        }
    }

private:
    // The first call places the missile and sets up its visual arc, then goes straight on to the
    // flight, so the missile also moves in the step it appears. Later calls only fly.
    void Move(IMissileViews& views, BattleEntity& missile, float dt) {
        const auto& info = missile.battleAttackerInfo();
        const auto& target = missile.battleTargetInfo();
        BattleEntity* attackerE = step_.Entity(info.Eid);
        BattleEntity* targetE = step_.Entity(target.Eid);
        // The target's view is asked for only when the entity still exists. The tests further down
        // rely on this: a non-null targetView implies a non-null targetE.
        IBattleTargetView* targetView = targetE != nullptr ? views.TargetView(target.Eid) : nullptr;
        IFollowMissileView* view = views.FollowMissileView(missile.id().Value);
        if (view == nullptr) return;  // without its view the missile waits in place
        const float speed = view->GetMissileMoveSpeed();
        if (!missile.hasPosition()) {
            IBattleAttackerView* attackerView = attackerE != nullptr ? views.AttackerView(info.Eid) : nullptr;
            if (attackerView != nullptr) {
                // The shot point is where the projectile is seen to leave, the start is the ground
                // point below it that the flight is computed from. A custom start position makes
                // the two equal, so the shot offset below becomes zero.
                Vector2 shot, start;
                if (missile.hasBattleAttackCustomStartPos()) {
                    shot = start = missile.battleAttackCustomStartPos().Value;
                } else {
                    // The custom start bone, else the attacker's shot bone.
                    std::string bone;
                    if (missile.hasBattleAttackCustomStartBone()) {
                        bone = missile.battleAttackCustomStartBone().BoneName;
                    } else if (attackerE->hasBattleUnitArtInfo() && attackerE->battleUnitArtInfo().Value != nullptr) {
                        bone = attackerE->battleUnitArtInfo().Value->ShotBoneName;
                    }
                    shot = attackerView->GetShotPosition(bone);
                    // The x of the bone is joined with the y of the attacker's ground. A shot
                    // point of (3, 1.5) over ground at y = 0.2 starts the missile at (3, 0.2), and
                    // the shot offset carries the remaining height of 1.3.
                    start = {shot.x, attackerView->GetAttackerGroundPos().y};
                }
                missile.AddPosition(start);
                if (targetView != nullptr) {
                    const Vector2 anchor = view->GetMissileTargetAnchor();
                    const Vector2 loc = targetView->GetTargetLoc(anchor);
                    const Vector2 ground = targetView->GetTargetGroundPos();
                    // How far the visible hit point lies from the target's ground point. The
                    // flight itself aims at the ground, and the view gets both offsets to blend
                    // between them.
                    const Vector2 hitOffset{loc.x - ground.x, loc.y - ground.y};
                    const Vector2 shotOffset{shot.x - start.x, shot.y - start.y};
                    const float dx = ground.x - start.x, dy = ground.y - start.y;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // The last argument is the inverse of the flight time, a rate per second: 6
                    // units at speed 12 take 0.5 seconds, which gives 2. It is worked out once,
                    // from the target's place at the start.
                    view->SetShotHitInterpolate(shotOffset, hitOffset, 1.0f / (d / speed));
                }
            } else {
                // With no attacker view there is no start point to take, so the missile appears at
                // the target's last known position. If that is also its destination, the distance
                // is zero and it hits in this same step.
                missile.AddPosition(target.LastPosition);
            }
        }
        // A target under the Breakaway or Banish status is no longer followed, even though it
        // still has a view: the missile flies on to the last position recorded for it.
        const bool useView = targetView != nullptr && !targetE->hasBattleUnitStatusBreakaway() &&
                             !targetE->hasBattleUnitStatusBanish();
        const Vector2 dest = useView ? targetView->GetTargetGroundPos() : target.LastPosition;
        const Vector2 pos = missile.position().Value;
        const float dx = dest.x - pos.x, dy = dest.y - pos.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float step = dt * speed;
        // The hit is decided from the distance before the move. At speed 10 and a delta of 0.05
        // the step is 0.5, so a missile 0.4 away has hit, while one 0.6 away flies on. Replacing
        // the record is what the follow-fire result systems are triggered by.
        missile.ReplaceBattleFollowFireAttack(dist <= step, dest);
        // The direction is a division by the distance, so a missile already at its destination
        // keeps its position.
        if (dist > 0.0f) {
            const float nx = dx / dist, ny = dy / dist;
            const float mx = nx * step, my = ny * step;
            missile.ReplacePosition(Vector2{pos.x + mx, pos.y + my});
        }
    }

    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
};

class TargetPositionTracking final : public AttackWalk {
public:
    explicit TargetPositionTracking(StepContext& s) : AttackWalk(s, BattleMatcher::BattleTargetInfo()) {}

protected:
    // Keeps the last position fresh only while the target is in combat, targetable and placed.
    // Once one of these fails the old value stays frozen, and missiles, penetrations and areal
    // effects fall back on it when they can no longer use the target itself.
    void Visit(LogicService& logic, BattleEntity& e) override {
        if (!e.hasBattleTargetInfo()) return;
        const std::int32_t eid = e.battleTargetInfo().Eid;
        const BattleEntity* target = step_.Entity(eid);
        if (!InCombat(logic, target) || target->hasBattleUnitStatusNontargetable() || !target->hasPosition()) return;
        // Only the position is renewed; the target ID is written back unchanged, so an attack
        // never switches targets here.
        e.ReplaceBattleTargetInfo(eid, target->position().Value);
    }
};

// ---- attack-action resolution (8, 10, 14) ----

class ActionResult : public AttackReactive {
public:
    using AttackReactive::AttackReactive;

protected:
    // The attack must carry an action ID, which the Accepts of the subclasses guarantees. Missing
    // game data and an unknown ID both end in the exception, so the returned reference is always
    // to a real record.
    const GameData::JsonObject::AttackAction& ActionOf(const BattleEntity& attack) const {
        const std::string& id = attack.battleAttackActionID().Value;
        const auto* action =
            step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::AttackAction>(id) : nullptr;
        if (action == nullptr) throw ZRException("Unknown attack action " + id);
        return *action;
    }

    // The extension is activated before anything else, even for an attack that then finds no
    // target. The target may be null from here on: only the SINGLE case insists on one in combat,
    // while the other two can work from recorded positions.
    void Resolve(LogicService& logic, BattleEntity& attack) override {
        logic.ActivateAttackLogicExtension(attack);
        BattleEntity* target = TargetOf(attack);
        const auto& action = ActionOf(attack);
        switch (action.Type()) {
            case AttackActionType::SINGLE:
                if (!InCombat(logic, target)) {
                    // Returns early, so an attack whose single target is gone ends without the
                    // no-follow features processed below the switch.
                    logic.DestoryAttackEntity(attack);
                    return;
                }
                Single(logic, attack, *target);
                break;
            case AttackActionType::SPLASH:
                Splash(logic, attack, target, action);
                break;
            case AttackActionType::PENETRATION:
                Penetration(logic, attack, target, action);
                break;
            default:
                throw ZRException("Attack action " + action.id + " has an unknown type \"" + action.type + "\"");
        }
        // Reached after a dodged or protected single hit too, and after a splash that touched no
        // unit: these features depend on the attack having resolved, not on a landed hit.
        logic.ProcessAttackActionFeaturesWithNoAttackFollow(attack, 0.0f);
        logic.DestoryAttackEntity(attack);
    }

private:
    void Single(LogicService& logic, BattleEntity& attack, BattleEntity& target) {
        RemoveHillStun(attack, target);
        const bool melee = attack.isBattleMeleeAttack();
        // An attack without damage skips TryHit altogether, so it can be neither dodged nor caught
        // by a protector, and its features are applied to the target directly.
        if (attack.hasBattleNoDamageAttack()) {
            if (attack.battleNoDamageAttack().ShowHitEffect) {
                if (melee) {
                    HitEffect(step_, target, attack, false, true, false);
                } else {
                    // A missile leaves its result on its own entity, whereas the melee branch puts
                    // the effect on the unit.
                    MissileResult(attack, false, false);
                }
            }
            logic.ProcessAttackActionFeaturesToTarget(attack, target, true, 0.0f, AATargetType::RANGE);
            return;
        }
        const Hit hit = TryHit(logic, attack, target);
        if (hit.outcome == HitOutcome::Dodged) {
            attack.isBattleAttackDodged(true);
            return;
        }
        if (hit.outcome == HitOutcome::Protected) return;
        // The features follow the damage, so they meet the target as the hit left it, and they are
        // skipped for a dodge or a protected hit by the returns above.
        logic.ProcessAttackActionFeaturesToTarget(attack, target, true, 0.0f, AATargetType::RANGE);
        if (melee) {
            HitEffect(step_, target, attack, hit.critical, true, hit.hadShield);
        } else {
            MissileResult(attack, hit.critical, hit.hadShield);
        }
        Glow(target, attack, hit.critical);
    }

    void Splash(LogicService& logic, BattleEntity& attack, BattleEntity* target,
                const GameData::JsonObject::AttackAction& action) {
        const float r = action.splashRadius;
        const Vector2 center = logic.GetRangeTargetPosByEffectRangeType(attack, action.SplashRangeType(), r);
        MarkTestArea(center, r);
        // Stays null when the attack does not spare its main target, and null equals no unit in
        // the loop.
        const BattleEntity* excluded = attack.isBattleSplashExcludeTarget() ? target : nullptr;
        const GameEnums::TeamType team = attack.battleAttackerInfo().Team;
        const float lo = center.x - r, hi = center.x + r;
        // The units are copied first because a hit may change the group while the loop runs. The
        // enabled test below then covers units that an earlier hit of the same splash removed.
        units_.clear();
        for (BattleEntity* u : step_.battle->GetGroup(BattleMatcher::BattleUnit())) units_.push_back(u);
        for (BattleEntity* unit : units_) {
            if (!unit->isEnabled() || unit == excluded) continue;
            if (unit->battleTeam().Value == team || !InCombat(logic, unit)) continue;
            const float ux = unit->position().Value.x, ur = RadiusOf(*unit);
            // The two intervals on the x axis must touch; y plays no part. With the centre at 10
            // and a radius of 2 the area is 8 to 12, so a unit at 13 with a body radius of 1.5 is
            // reached, as its left edge is at 11.5. Written as a negated test, it also turns away
            // a NaN position.
            if (!(lo <= ux + ur && hi >= ux - ur)) continue;
            RemoveHillStun(attack, *unit);
            const Hit hit = TryHit(logic, attack, *unit);
            // A dodge or a protector spares this unit alone; the loop goes on, and the attack is
            // not marked as dodged as it is in Single.
            if (hit.outcome != HitOutcome::Landed) continue;
            logic.ProcessAttackActionFeaturesToTarget(attack, *unit, true, 0.0f, AATargetType::RANGE);
            Glow(*unit, attack, hit.critical);
            HitSound(*unit, attack);
            HitEffect(step_, *unit, attack, hit.critical, !attack.isBattleAttackHideHitEffect(), hit.hadShield);
        }
        units_.clear();
    }

    // Hits nobody itself. It creates a group and a strip that belongs to it, and the penetration
    // systems do the hitting while the original attack ends.
    void Penetration(LogicService& logic, BattleEntity& attack, BattleEntity* target,
                     const GameData::JsonObject::AttackAction& action) {
        // Taken by value, so the creation of the entities below works from its own copy of the
        // attacker's data.
        const auto info = attack.battleAttackerInfo();
        BattleEntity* attacker = step_.Entity(info.Eid);
        BattleEntity* group = logic.CreateAttackGroupEntity(info.Eid, AttackSuspendFlag::None);
        const Vector2 start = InCombat(logic, target) ? target->position().Value : attack.battleTargetInfo().LastPosition;
        // The action's speed is the strip's distance too (one second of travel); its peneDist is
        // not read here.
        if (InCombat(logic, attacker)) {
            // An attacker still in combat is passed as an entity; otherwise the recorded info
            // stands in for it, so the strip is created even if the attacker fell before the
            // attack resolved.
            logic.CreatePenetrationAttackEntity(*attacker, group->id().Value, start, action.peneSpeed, action.peneSpeed,
                                                0.0f, 1, true);
        } else {
            logic.CreatePenetrationAttackEntity(info, group->id().Value, start, action.peneSpeed, action.peneSpeed,
                                                0.0f, 1, true);
        }
    }

    // The area of a splash, for the test view only: made in test builds and removed with its
    // attack at the end of the step, so that a long battle does not pile them up.
    void MarkTestArea(Vector2 center, float radius) {
        if (!step_.isTestBuild) return;
        BattleEntity* area = step_.battle->CreateEntity();
        area->AddBattleTestEffectiveArea(center, radius);
        area->isBattleDestroyed(true);
    }

    std::vector<BattleEntity*> units_;
};

class NewMeleeAttackResult final : public ActionResult {
public:
    explicit NewMeleeAttackResult(StepContext& s) : ActionResult(s, BattleMatcher::BattleTimerPreAtkDelay()) {}

protected:
    // MeleeAttackResult has the same test with the action ID negated, so a melee attack belongs to
    // exactly one of the two. A change to one condition has to be made in the other as well.
    bool Accepts(const BattleEntity& e) const override {
        return e.isBattleMeleeAttack() && e.hasBattleAttackerInfo() && e.hasBattleTargetInfo() && DelayDone(e) &&
               e.hasBattleAttackActionID();
    }
};

class NewFollowFireAttackResult final : public ActionResult {
public:
    explicit NewFollowFireAttackResult(StepContext& s) : ActionResult(s, BattleMatcher::BattleFollowFireAttack()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.battleFollowFireAttack().TargetHit && e.hasBattleAttackActionID();
    }
};

class NewTimerMissileAttackResult final : public ActionResult {
public:
    explicit NewTimerMissileAttackResult(StepContext& s) : ActionResult(s, TimerWithAttacker()) {}

protected:
    // The curve-fire heal shares the trigger but is left out on purpose of the test: the heal
    // systems further down take it.
    bool Accepts(const BattleEntity& e) const override {
        return (e.hasBattleCurveFireAttack() || e.hasBattleDropFireAttack()) && e.hasBattleTargetInfo() &&
               e.hasBattleAttackActionID() && TimerDone(e);
    }
};

// ---- 9: melee without attack action ----

class MeleeAttackResult final : public AttackReactive {
public:
    explicit MeleeAttackResult(StepContext& s) : AttackReactive(s, BattleMatcher::BattleTimerPreAtkDelay()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.isBattleMeleeAttack() && e.hasBattleAttackerInfo() && e.hasBattleTargetInfo() && DelayDone(e) &&
               !e.hasBattleAttackActionID();
    }
    // Unlike the action path, this one asks whether the attack may still go off at all, and it
    // does so after the extension was activated. A refused attack is flagged destroyed without
    // touching the target.
    void Resolve(LogicService& logic, BattleEntity& attack) override {
        logic.ActivateAttackLogicExtension(attack);
        BattleEntity* target = TargetOf(attack);
        if (!logic.IsAttackActivationAvail(attack)) {
            attack.isBattleDestroyed(true);
            return;
        }
        // The target must be in combat and also have health left. When it fails this, the attack
        // passes by without effect and is still ended by the last line.
        if (InCombat(logic, target) && target->battleCurHP().Value > 0) {
            if (attack.hasBattleNoDamageAttack()) {
                if (attack.battleNoDamageAttack().ShowHitEffect) HitEffect(step_, *target, attack, false, true, false);
                logic.ProcessActiveSkillBuffByAttackEntity(attack, *target);
                logic.ProcessCCByAttackEntity(attack, *target);
            } else {
                const Hit hit = TryHit(logic, attack, *target);
                // After a dodge or a protected hit the target gets no buff, glow or sound from
                // here, and the attack simply ends.
                if (hit.outcome == HitOutcome::Landed) {
                    logic.ProcessActiveSkillBuffByAttackEntity(attack, *target);
                    logic.ProcessCCByAttackEntity(attack, *target);
                    Glow(*target, attack, hit.critical);
                    HitEffect(step_, *target, attack, hit.critical, true, hit.hadShield);
                    HitSound(*target, attack);
                }
            }
        }
        logic.DestoryAttackEntity(attack);
    }
};

// ---- 11, 13: missiles without attack action ----

class MissileResultBase : public AttackReactive {
public:
    // The flag separates the two kinds in two places: only a follow missile is marked as dodged,
    // and only a timer missile is flagged destroyed at once when its target is gone. A follow
    // missile goes through DestoryAttackEntity in both cases.
    MissileResultBase(StepContext& s, const Ecs::Matcher& trigger, bool timerMissile)
        : AttackReactive(s, trigger), timerMissile_(timerMissile) {}

protected:
    void Resolve(LogicService& logic, BattleEntity& missile) override {
        logic.ActivateAttackLogicExtension(missile);
        BattleEntity* target = TargetOf(missile);
        if (InCombat(logic, target) && target->battleCurHP().Value > 0) {
            RemoveHillStun(missile, *target);
            // The no-damage branch bypasses TryHit, so buffs and the CC step apply without a
            // chance to dodge.
            if (missile.hasBattleNoDamageAttack()) {
                if (missile.battleNoDamageAttack().ShowHitEffect) MissileResult(missile, false, false);
                logic.ProcessActiveSkillBuffByAttackEntity(missile, *target);
                logic.ProcessCCByAttackEntity(missile, *target);
            } else {
                const Hit hit = TryHit(logic, missile, *target);
                if (hit.outcome == HitOutcome::Dodged) {
                    if (!timerMissile_) missile.isBattleAttackDodged(true);
                } else if (hit.outcome == HitOutcome::Landed) {
                    logic.ProcessActiveSkillBuffByAttackEntity(missile, *target);
                    logic.ProcessCCByAttackEntity(missile, *target);
                    MissileResult(missile, hit.critical, hit.hadShield);
                    Glow(*target, missile, hit.critical);
                }
            }
        } else if (timerMissile_) {
            // Flagged directly, with a return that skips the DestoryAttackEntity call below, which
            // the other outcomes share.
            missile.isBattleDestroyed(true);
            return;
        }
        logic.DestoryAttackEntity(missile);
    }

private:
    bool timerMissile_;
};

class FollowFireAttackResult final : public MissileResultBase {
public:
    explicit FollowFireAttackResult(StepContext& s)
        : MissileResultBase(s, BattleMatcher::BattleFollowFireAttack(), false) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.battleFollowFireAttack().TargetHit && !e.hasBattleAttackActionID();
    }
};

class TimerMissileAttackResult final : public MissileResultBase {
public:
    explicit TimerMissileAttackResult(StepContext& s) : MissileResultBase(s, TimerWithAttacker(), true) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return (e.hasBattleCurveFireAttack() || e.hasBattleDropFireAttack()) && e.hasBattleTargetInfo() &&
               !e.hasBattleAttackActionID() && TimerDone(e);
    }
};

// ---- 15: splash without attack action ----

class SplashAttackResult final : public AttackReactive {
public:
    explicit SplashAttackResult(StepContext& s)
        : AttackReactive(s, BattleMatcher::BattleTimerPreAtkDelay()),
          units_(&s.battle->GetGroup(BattleMatcher::BattleUnit())) {}

protected:
    // The centre of the splash needs either target info or a position of its own, so an attack
    // with neither is never accepted here.
    bool Accepts(const BattleEntity& e) const override {
        return e.hasBattleSplashAttack() && e.hasBattleAttackerInfo() && (e.hasBattleTargetInfo() || e.hasPosition()) &&
               DelayDoneAndActive(e);
    }
    void Resolve(LogicService& logic, BattleEntity& attack) override {
        logic.ActivateAttackLogicExtension(attack);
        const BattleEntity* excluded = attack.isBattleSplashExcludeTarget() ? TargetOf(attack) : nullptr;
        const Vector2 center = logic.GetSplashTargetPos(attack);
        const float r = attack.battleSplashAttack().Radius;
        const float lo = center.x - r, hi = center.x + r;
        const GameEnums::TeamType team = attack.battleAttackerInfo().Team;
        // Copied because the hits below may change the group; the vector is a member, which lets
        // its storage serve the next splash.
        units_->GetEntities(copy_);
        for (BattleEntity* unit : copy_) {
            if (!unit->isEnabled() || unit == excluded) continue;
            if (unit->battleTeam().Value == team || !InCombat(logic, unit)) continue;
            const float ux = unit->position().Value.x, ur = RadiusOf(*unit);
            if (!(lo <= ux + ur && hi >= ux - ur)) continue;
            RemoveHillStun(attack, *unit);
            const Hit hit = TryHit(logic, attack, *unit);
            if (hit.outcome != HitOutcome::Landed) continue;
            // This path applies buffs, the CC step and the action features for a landed hit,
            // whereas the splash of an attack action applies only the features.
            logic.ProcessActiveSkillBuffByAttackEntity(attack, *unit);
            logic.ProcessCCByAttackEntity(attack, *unit);
            logic.ProcessAttackActionFeaturesToTarget(attack, *unit, true, 0.0f, AATargetType::RANGE);
            Glow(*unit, attack, hit.critical);
            HitSound(*unit, attack);
            HitEffect(step_, *unit, attack, hit.critical, !attack.isBattleAttackHideHitEffect(), hit.hadShield);
        }
        copy_.clear();
        logic.ProcessAttackActionFeaturesWithNoAttackFollow(attack, 0.0f);
        logic.DestoryAttackEntity(attack);
    }

private:
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> copy_;
};

// ---- 16, 17, 18: penetrations ----

class PenetrationAttackStart final : public AttackReactive {
public:
    explicit PenetrationAttackStart(StepContext& s) : AttackReactive(s, BattleMatcher::BattleTimerPreAtkDelay()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.hasBattlePenetrationAttack() && e.hasBattlePeneAttackDistance() && DelayDoneAndActive(e);
    }
    // The speed is what sets a strip with a travel distance in motion, and also what lets it hit:
    // PenetrationAttackResult passes over such a strip while it has no speed.
    void Resolve(LogicService&, BattleEntity& attack) override {
        attack.ReplaceSpeed(attack.battlePeneAttackDistance().Speed);
    }
};

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    for (std::int32_t v : list) {
        if (v == id) return true;
    }
    return false;
}

class PenetrationAttackResult final : public AttackWalk {
public:
    // Hits the units that moving strips pass through. All strips of one walk share a table of body
    // edges sorted by left edge, and a change counter fed by group events tells when that table is
    // out of date.
    explicit PenetrationAttackResult(StepContext& s)
        : AttackWalk(s, BattleMatcher::BattlePenetrationAttack()),
          units_(&s.battle->GetGroup(BattleMatcher::BattleUnit())),
          placed_(&s.battle->GetGroup(Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::Position()}))),
          sized_(&s.battle->GetGroup(
              Ecs::Matcher::AllOf({&BattleMatcher::BattleUnit(), &BattleMatcher::BattleUnitPropertyRadius()}))) {
        // What the reach table reads of the units: who they are, their places and their sizes.
        // Anything a strip's hit changes of them goes through these groups' events (only the
        // mover and the followers write places in place, and they run outside this walk).
        using Ecs::GroupBase;
        using Ecs::IComponent;
        // The handlers capture this object, so it must stay at its address while they are
        // registered, and the destructor has to remove them before the counter disappears.
        auto changed = [this](GroupBase&, Ecs::Entity*, int, IComponent*) { ++unitChanges_; };
        auto replaced = [this](GroupBase&, Ecs::Entity*, int, IComponent*, IComponent*) { ++unitChanges_; };
        // Three groups are watched because each reports the replacement of its own components: the
        // plain unit group for membership, the second for positions, the third for radii. Dropping
        // one would leave the table stale after such a change.
        for (Ecs::Group<BattleEntity>* g : {units_, placed_, sized_}) {
            watches_.push_back({g, g->OnEntityAdded.Add(changed), g->OnEntityRemoved.Add(changed),
                                g->OnEntityUpdated.Add(replaced)});
        }
    }
    ~PenetrationAttackResult() override {
        for (const Watch& w : watches_) {
            w.group->OnEntityAdded.Remove(w.added);
            w.group->OnEntityRemoved.Remove(w.removed);
            w.group->OnEntityUpdated.Remove(w.updated);
        }
    }

    void Execute() override {
        reachValid_ = false;  // the units moved since the last walk
        AttackWalk::Execute();
    }

protected:
    void Visit(LogicService& logic, BattleEntity& attack) override {
        // The walk does not filter destroyed attacks, so the flag is tested here to keep an ended
        // strip from hitting again before it is removed.
        if (!DelayDoneAndActive(attack) || attack.isBattleDestroyed()) return;
        if (attack.hasBattlePeneAttackDistance() && !attack.hasSpeed()) return;
        logic.ActivateAttackLogicExtension(attack);
        const float x = attack.position().Value.x;
        const GameEnums::TeamType team = attack.battleAttackerInfo().Team;
        // The units and their bodies' reach, read once for the strips of a walk: between two
        // strips only a hit can change a unit (its place, its size, the units there are), so
        // the table holds until a hit changes one of them, and a strip whose hit did tests the
        // units after that one against the entities themselves.
        if (!reachValid_ || reachChanges_ != unitChanges_) TakeReach();
        // The units the strip reaches, in the group's order: the reach test is pure and turns
        // most units away, so it runs first, over the table. A unit without a position passes
        // it (and is turned away by the strip test below); a disabled one never does. The placed units are looked up by
        // their left edge: a unit whose left edge lies further left of the strip than the widest body cannot reach it,
        // nor can one whose left edge lies right of it.
        const float lo = x - 0.5f, hi = x + 0.5f;
        const std::size_t n = reachUnits_.size();
        // Written through a plain pointer without growth checks. TakeReach gives the buffer one
        // slot per unit, and a unit appears either among the edges or among the unplaced, never in
        // both, so the count cannot exceed it.
        std::uint32_t* reached = reached_.data();
        std::size_t count = 0;
        // The lowest left edge that could still matter. For a strip at x = 4 the span is 3.5 to
        // 4.5; with a widest body of 2 the search starts at 1.5, since a body starting at 1.4
        // would end by 3.4. The sum is done in double to keep rounding from cutting off a unit.
        const double from = static_cast<double>(lo) - widest_;
        auto edge = std::lower_bound(byLeft_.begin(), byLeft_.end(), from,
                                     [](const Edge& e, double v) { return static_cast<double>(e.left) < v; });
        for (; edge != byLeft_.end() && edge->left <= hi; ++edge) {
            const std::uint32_t k = edge->place;
            // The search bounds only by the widest body, so the unit's own edges decide here. A
            // narrow body near the start of the range may well end before the strip begins.
            if (lo <= rights_[k] && hi >= lefts_[k]) reached[count++] = k;
        }
        for (const std::uint32_t k : unplacedPlaces_) reached[count++] = k;
        // The edges came in left-to-right order, so the places are sorted back into the group's
        // order. The order of hits matters, because a hit may draw from the battle's random
        // stream.
        std::sort(reached, reached + count);
        for (std::size_t c = 0; c < count; ++c) {
            const std::uint32_t k = reached[c];
            // Try returns true only after it acted on a unit, and a hit that left places, sizes
            // and membership alone keeps the table usable for the rest of the loop.
            if (Try(logic, attack, team, x, *reachUnits_[k]) && reachChanges_ != unitChanges_) {
                // The hit changed the units: those after the one hit are tested against the
                // entities themselves.
                for (std::size_t rest = k + 1; rest < n; ++rest) {
                    BattleEntity* unit = reachUnits_[rest];
                    if (!unit->isEnabled()) continue;
                    if (unit->hasPosition() && !InStrip(x, *unit)) continue;
                    Try(logic, attack, team, x, *unit);
                }
                return;
            }
        }
    }

private:
    // The tests after the reach: hits the unit when the strip is for it and has not hit it yet.
    bool Try(LogicService& logic, BattleEntity& attack, GameEnums::TeamType team, float x, BattleEntity& unit) {
        if (!IsTargetOf(attack, team, unit)) return false;
        // The tests are pure: a placed unit is first looked up in the hit list, which turns away
        // most units a strip still reaches (those it went through). A unit without a place is
        // in no strip.
        const bool placed = unit.hasPosition();
        // Units already in the hit list are skipped, which is what limits a strip to one attempt
        // on a unit although it may overlap the unit for many steps.
        if (placed && Contains(attack.battlePenetrationAttack().HitUnitEIDs, unit.id().Value)) return false;
        if (!InCombat(logic, &unit) || !InStrip(x, unit)) return false;
        const std::int32_t id = unit.id().Value;
        if (!placed && Contains(attack.battlePenetrationAttack().HitUnitEIDs, id)) return false;
        // An allow list and an exclude list may both be present. The unit must then be in the
        // first and not in the second, so an ID found in both is turned away.
        if (attack.hasBattlePenetrationAttackOnlyForUnitEids() &&
            !Contains(attack.battlePenetrationAttackOnlyForUnitEids().List, id)) {
            return false;
        }
        if (attack.hasBattlePenetrationAttackExcludeUnitEids() &&
            Contains(attack.battlePenetrationAttackExcludeUnitEids().List, id)) {
            return false;
        }
        // HitUnit reports nothing back, and the ID is recorded whatever happened: a unit that
        // dodged or was protected is not tried again by this strip.
        HitUnit(logic, attack, unit);
        // The hit list grows in place and the record replaces itself: every observer sees the
        // replace as before, and no copy of the list is made per hit.
        auto& penetration = attack.battlePenetrationAttack();
        penetration.HitUnitEIDs.push_back(id);
        attack.ReplaceComponent(BattleComponentsLookup::BattlePenetrationAttack, &penetration);
        return true;
    }

    // The unit's body overlaps the strip of half a unit either side of x; a unit without a
    // place overlaps none (rather than stopping the battle on the missing component).
    static bool InStrip(float x, const BattleEntity& unit) {
        // Tested first because reading the position of a unit without one is not allowed.
        if (!unit.hasPosition()) return false;
        const float ux = unit.position().Value.x, ur = RadiusOf(unit);
        return x - 0.5f <= ux + ur && x + 0.5f >= ux - ur;
    }
    // Without an effect type a strip is for the other team. With one, ALLY picks the attacker's
    // own team, ENEMY the other, and any further value matches no unit at all.
    static bool IsTargetOf(const BattleEntity& attack, GameEnums::TeamType team, const BattleEntity& unit) {
        const bool own = unit.battleTeam().Value == team;
        if (!attack.hasBattleNonTargetAttackEffectType()) return !own;
        switch (attack.battleNonTargetAttackEffectType().Value) {
            case EffectTarget::ALLY: return own;
            case EffectTarget::ENEMY: return !own;
            default: return false;
        }
    }

    // The no-damage branch applies buffs and features without TryHit and without the CC step; the
    // damaging branch applies all three, but only after a landed hit. The hide flag only turns the
    // effect's show value off, while glow and sound remain.
    void HitUnit(LogicService& logic, BattleEntity& attack, BattleEntity& unit) {
        const bool show = !attack.isBattleAttackHideHitEffect();
        if (attack.hasBattleNoDamageAttack()) {
            if (attack.battleNoDamageAttack().ShowHitEffect) HitEffect(step_, unit, attack, false, show, false);
            logic.ProcessActiveSkillBuffByAttackEntity(attack, unit);
            logic.ProcessAttackActionFeaturesToTarget(attack, unit, true, 0.0f, AATargetType::RANGE);
            return;
        }
        const Hit hit = TryHit(logic, attack, unit);
        if (hit.outcome != HitOutcome::Landed) return;
        logic.ProcessActiveSkillBuffByAttackEntity(attack, unit);
        logic.ProcessCCByAttackEntity(attack, unit);
        logic.ProcessAttackActionFeaturesToTarget(attack, unit, true, 0.0f, AATargetType::RANGE);
        Glow(unit, attack, hit.critical);
        HitSound(unit, attack);
        HitEffect(step_, unit, attack, hit.critical, show, hit.hadShield);
    }

    // The units as the strips' reach test reads them, by their place in the group: the right
    // and left edges of each placed one's body (worked out as the test on the entity does),
    // the placed ones by left edge, and the enabled ones without a position.
    void TakeReach() {
        units_->GetEntities(reachUnits_);
        const std::size_t n = reachUnits_.size();
        // The slots of disabled and unplaced units may keep values of an earlier read. That does
        // no harm, since only places listed in byLeft_ are looked up in these two tables.
        rights_.resize(n);
        lefts_.resize(n);
        reached_.resize(n);
        byLeft_.clear();
        unplacedPlaces_.clear();
        // Starts from zero at each read, so that a wide unit which has left does not keep the
        // search range large.
        widest_ = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            const BattleEntity* unit = reachUnits_[k];
            const auto place = static_cast<std::uint32_t>(k);
            if (!unit->isEnabled()) continue;
            if (!unit->hasPosition()) {
                unplacedPlaces_.push_back(place);
                continue;
            }
            const float ux = unit->position().Value.x, ur = RadiusOf(*unit);
            const float right = ux + ur, left = ux - ur;
            rights_[k] = right;
            lefts_[k] = left;
            // A value that differs from itself is NaN. Leaving it out also protects the sort and
            // the binary search, whose ordering NaN would break.
            if (right != right || left != left) continue;  // a NaN edge reaches no strip
            byLeft_.push_back({left, place});
            // The body's width, with room for the rounding of the difference.
            const double width = static_cast<double>(right) - static_cast<double>(left);
            // An infinite or undefined width makes the widest body infinite. The search then
            // starts at minus infinity, that is at the first edge, which is slower but misses no
            // unit.
            widest_ = std::isfinite(width) ? std::max(widest_, width * (1.0 + 1e-6)) : std::numeric_limits<double>::infinity();
        }
        // Required by the binary search in Visit. The order of equal edges is of no importance,
        // because the places found are sorted again there.
        std::sort(byLeft_.begin(), byLeft_.end(), [](const Edge& a, const Edge& b) { return a.left < b.left; });
        reachValid_ = true;
        reachChanges_ = unitChanges_;
    }

    // Holds the tokens returned at registration next to their group, so the destructor can remove
    // exactly these handlers.
    struct Watch {
        Ecs::Group<BattleEntity>* group;
        Ecs::HandlerToken added, removed, updated;
    };
    Ecs::Group<BattleEntity>* units_;
    Ecs::Group<BattleEntity>* placed_;
    Ecs::Group<BattleEntity>* sized_;
    std::vector<Watch> watches_;
    std::uint64_t unitChanges_ = 0;   // counts the changes of the units' membership, places and sizes
    std::uint64_t reachChanges_ = 0;  // that count when the table was read
    // A placed unit's left edge and its place in the group.
    struct Edge {
        float left = 0.0f;
        std::uint32_t place = 0;
    };
    std::vector<BattleEntity*> reachUnits_;  // by place: the group's members when the table was read
    std::vector<float> rights_, lefts_;      // by place: the edges of the placed units
    std::vector<Edge> byLeft_;               // the placed units with no NaN edge, by left edge
    std::vector<std::uint32_t> unplacedPlaces_;  // the places of the enabled units without a position
    double widest_ = 0.0;                    // no placed unit's body is wider
    // Scratch space for the places one strip reaches; its size is set by TakeReach, and only the
    // first entries counted in Visit are meaningful.
    std::vector<std::uint32_t> reached_;
    bool reachValid_ = false;
};

class PenetrationAttackDestroy final : public AttackWalk {
public:
    explicit PenetrationAttackDestroy(StepContext& s) : AttackWalk(s, BattleMatcher::BattlePenetrationAttack()) {}

protected:
    // Added after PenetrationAttackResult, so a strip can still hit in the step in which it passes
    // its limit. A strip with a distance ends by distance alone; its timer is looked at only when
    // it has none.
    void Visit(LogicService&, BattleEntity& attack) override {
        if (!DelayDoneAndActive(attack)) return;
        if (attack.hasBattlePeneAttackDistance()) {
            const auto& d = attack.battlePeneAttackDistance();
            // The absolute difference serves strips moving either way. With a start at 2 and a
            // distance of 5, a strip at exactly 7 goes on and one at 7.1 is ended; the same holds
            // at -3 and below.
            if (d.Distance < std::fabs(d.StartXPos - attack.position().Value.x)) attack.isBattleDestroyed(true);
        } else if (attack.hasTimer() && attack.timer().Value <= 0.0f) {
            attack.isBattleDestroyed(true);
        }
    }
};

// ---- 19, 20: curve-fire heals ----

class CurveFireHealResult final : public AttackReactive {
public:
    explicit CurveFireHealResult(StepContext& s) : AttackReactive(s, TimerWithAttacker()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return (e.hasBattleCurveFireHeal() || e.isBattleZizuvadazHeal()) && e.hasBattleTargetInfo() &&
               !e.hasBattleAttackActionID() && TimerDone(e);
    }
    void Resolve(LogicService& logic, BattleEntity& missile) override {
        logic.ActivateAttackLogicExtension(missile);
        BattleEntity* target = TargetOf(missile);
        // A portal is not healed. As with a target out of combat, the missile is flagged destroyed
        // without a result or a heal.
        if (!InCombat(logic, target) || target->isBattlePortal()) {
            missile.isBattleDestroyed(true);
            return;
        }
        MissileResult(missile, false, false);
        logic.ProcessHealByHealEntity(missile, *target, false, "heal_1");
        logic.ProcessActiveSkillBuffByAttackEntity(missile, *target);
        logic.DestoryAttackEntity(missile);
    }
};

class NewCurveFireHealResult final : public AttackReactive {
public:
    explicit NewCurveFireHealResult(StepContext& s) : AttackReactive(s, TimerWithAttacker()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return (e.hasBattleCurveFireHeal() || e.isBattleZizuvadazHeal()) && e.hasBattleTargetInfo() &&
               e.hasBattleAttackActionID() && TimerDone(e);
    }
    void Resolve(LogicService& logic, BattleEntity& missile) override {
        logic.ActivateAttackLogicExtension(missile);
        BattleEntity* target = TargetOf(missile);
        // The main target has to be valid for a splash heal too, although the splash would reach
        // others: if it has left combat, nobody is healed. The damaging splash has no such
        // condition.
        if (!InCombat(logic, target) || target->isBattlePortal()) {
            missile.isBattleDestroyed(true);
            return;
        }
        const std::string& id = missile.battleAttackActionID().Value;
        const auto* action =
            step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::AttackAction>(id) : nullptr;
        if (action == nullptr) throw ZRException("Unknown attack action " + id);
        switch (action->Type()) {
            case AttackActionType::SINGLE:
                logic.ProcessHealByHealEntity(missile, *target, false, "heal_1");
                logic.ProcessAttackActionFeaturesToTarget(missile, *target, true, 0.0f, AATargetType::RANGE);
                break;
            case AttackActionType::SPLASH: {
                const float r = action->splashRadius;
                const Vector2 center = logic.GetRangeTargetPosByEffectRangeType(missile, action->SplashRangeType(), r);
                if (step_.isTestBuild) {
                    BattleEntity* area = step_.battle->CreateEntity();
                    area->AddBattleTestEffectiveArea(center, r);
                    area->isBattleDestroyed(true);
                }
                const BattleEntity* excluded = missile.isBattleSplashExcludeTarget() ? target : nullptr;
                const GameEnums::TeamType team = missile.battleAttackerInfo().Team;
                const float lo = center.x - r, hi = center.x + r;
                step_.battle->GetGroup(BattleMatcher::BattleUnit()).GetEntities(copy_);
                for (BattleEntity* unit : copy_) {
                    // The team test is the reverse of the damaging splash: only units of the
                    // healer's own team remain, and the main target drops out if the attack
                    // excludes it.
                    if (!unit->isEnabled() || unit == excluded || unit->battleTeam().Value != team) continue;
                    if (!InCombat(logic, unit)) continue;
                    const float ux = unit->position().Value.x, ur = RadiusOf(*unit);
                    if (!(lo <= ux + ur && hi >= ux - ur)) continue;
                    logic.ProcessHealByHealEntity(missile, *unit, false, "heal_1");
                    logic.ProcessAttackActionFeaturesToTarget(missile, *unit, true, 0.0f, AATargetType::RANGE);
                }
                copy_.clear();
                break;
            }
            // Affects no unit, but is a known type and so does not throw; the missile still shows
            // its result and processes the no-follow features below.
            case AttackActionType::PENETRATION:
                break;
            default:
                throw ZRException("Attack action " + action->id + " has an unknown type \"" + action->type + "\"");
        }
        MissileResult(missile, false, false);
        logic.ProcessAttackActionFeaturesWithNoAttackFollow(missile, 0.0f);
        logic.DestoryAttackEntity(missile);
    }

private:
    std::vector<BattleEntity*> copy_;
};

// ---- 21: areal effects ----

class ArealEffectResult final : public AttackReactive {
public:
    // Applies an effect to the units around a point after the delay, then ends. It never calls
    // TryHit, so these effects pass by the dodge and protector tests made there.
    explicit ArealEffectResult(StepContext& s)
        : AttackReactive(s, BattleMatcher::BattleTimerPreAtkDelay()),
          units_(&s.battle->GetGroup(BattleMatcher::BattleUnit())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.hasBattleArealEffect() && DelayDone(e); }
    void Resolve(LogicService& logic, BattleEntity& attack) override {
        // Here the availability is asked before the extension is activated, so a refused effect
        // never activates it; MeleeAttackResult does the two in the opposite order.
        if (!logic.IsAttackActivationAvail(attack)) {
            attack.isBattleDestroyed(true);
            return;
        }
        logic.ActivateAttackLogicExtension(attack);
        float cx = 0;
        if (attack.hasBattleTargetInfo()) {
            const BattleEntity* target = TargetOf(attack);
            // A target that still has a place is followed to where it is now, whether or not it is
            // in combat; the last recorded position serves only when it has none.
            cx = target != nullptr && target->hasPosition() ? target->position().Value.x
                                                            : attack.battleTargetInfo().LastPosition.x;
        } else if (attack.hasPosition()) {
            cx = attack.position().Value.x;
        } else {
            attack.isBattleDestroyed(true);  // nowhere to act: the effect ends
            return;
        }
        const auto& areal = attack.battleArealEffect();
        const float lo = cx - areal.Radius, hi = cx + areal.Radius;
        const GameEnums::TeamType team = attack.battleAttackerInfo().Team;
        units_->GetEntities(copy_);
        for (BattleEntity* unit : copy_) {
            if (!unit->isEnabled()) continue;
            const bool own = unit->battleTeam().Value == team;
            // Only ENEMY and ALLY narrow the choice. With any other target value units of both
            // teams pass.
            if ((areal.Target == EffectTarget::ENEMY && own) || (areal.Target == EffectTarget::ALLY && !own)) continue;
            if (!InCombat(logic, unit)) continue;
            const float ux = unit->position().Value.x;
            // Only the unit's centre counts, not its body as in the splashes, and the borders
            // belong to the area. With a centre of 10 and a radius of 2, a unit at 12 is affected
            // and one at 12.5 is not, however wide it is.
            if (ux < lo || ux > hi) continue;
            if (attack.isBattleHeal()) logic.ProcessHealByHealEntity(attack, *unit, false, "heal_1");
            logic.ProcessAllArealEffects(attack, *unit);
            logic.ProcessActiveSkillBuffByAttackEntity(attack, *unit);
            logic.ProcessAttackActionFeaturesToTarget(attack, *unit, true, 0.0f, AATargetType::RANGE);
        }
        copy_.clear();
        logic.ProcessAttackActionFeaturesWithNoAttackFollow(attack, 0.0f);
        attack.isBattleDestroyed(true);
    }

private:
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> copy_;
};

// ---- 22, 23, 39 ----

class FixedDestinationMissileResult final : public AttackReactive {
public:
    explicit FixedDestinationMissileResult(StepContext& s) : AttackReactive(s, TimerWithFixedDestination()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.hasBattleFixedDestinationMissile() && TimerDone(e); }
    // The landing applies nothing to any unit here; the end of the flight timer just ends the
    // missile.
    void Resolve(LogicService&, BattleEntity& missile) override { missile.isBattleDestroyed(true); }
};

class AttackCancel final : public AttackWalk {
public:
    explicit AttackCancel(StepContext& s) : AttackWalk(s, BattleMatcher::BattleAttackCancellable()) {}

protected:
    // Acts only while the delay is still running, so an attack that has already gone off is left
    // alone. An attack without target info has no target in combat either and is cancelled as
    // well.
    void Visit(LogicService& logic, BattleEntity& attack) override {
        if (!attack.hasBattleTimerPreAtkDelay() || attack.battleTimerPreAtkDelay().Value <= 0.0f) return;
        const BattleEntity* target =
            attack.hasBattleTargetInfo() ? step_.Entity(attack.battleTargetInfo().Eid) : nullptr;
        if (InCombat(logic, target)) return;
        attack.isBattleDestroyed(true);
        if (attack.hasBattleAttackerInfo()) {
            // The attack ends in any case; the attacker is told only if its entity still exists.
            if (BattleEntity* attacker = step_.Entity(attack.battleAttackerInfo().Eid)) logic.CancelAttack(*attacker);
        }
    }
};

/// HELENA's skill shot with an attack action, taken by the attack-action resolution in the step
/// her skill result resolved it (and flagged it destroyed).
class HelenaSkillAttackResultWithAttackAction final : public ActionResult {
public:
    explicit HelenaSkillAttackResultWithAttackAction(StepContext& s) : ActionResult(s, BattleMatcher::BattleTimerPreAtkDelay()) {}

protected:
    // Leaves out the destroyed test of the base filter, which would turn this shot away, since it
    // arrives here already flagged. The rest of the work is the inherited Resolve.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && Accepts(*e); }
    bool Accepts(const BattleEntity& e) const override { return Kits::IsHelenaSkillShotWithAction(e); }
};

class AttackGroupDestroy final : public AttackReactive {
public:
    explicit AttackGroupDestroy(StepContext& s) : AttackReactive(s, TimerWithGroup()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.hasBattleAttackGroup() && TimerDone(e); }
    // A group outlives its timer as long as attacks still refer to it: the timer is set to 3
    // seconds and the question is asked again when it runs out. Only a group found empty is ended.
    void Resolve(LogicService&, BattleEntity& group) override {
        const auto& members = ContextsExtensions::GetEntitiesWithBattleAttackGroupEid(*step_.battle, group.id().Value);
        if (!members.empty()) {
            group.ReplaceTimer(3.0f);
        } else {
            group.isBattleDestroyed(true);
        }
    }
};

}  // namespace

// The numbers in the section headings above are the positions in this list. Firing comes before
// movement and movement before the results, so an attack can pass through several stages within
// one step.
AttackSystems::AttackSystems(StepContext& step) : Feature("AttackSystems") {
    Add<FollowFireActivation>(step);
    Add(Kits::MakeDADIDUZAAnchorActivationSystem(step));
    Add<TimerMissileActivation>(step);
    Add<FixedDestinationMissileActivation>(step);
    Add<FollowMissileMove>(step);
    Add<Kits::DADIDUZAAnchorMoveSystem>(step);
    // Placed after the missile movement, so a missile falling back on the last position uses the
    // one recorded by an earlier pass.
    Add<TargetPositionTracking>(step);
    Add<NewMeleeAttackResult>(step);
    Add<MeleeAttackResult>(step);
    Add<NewFollowFireAttackResult>(step);
    Add<FollowFireAttackResult>(step);
    Add(Kits::MakeDADIDUZAAnchorAttackResultSystem(step));
    Add<TimerMissileAttackResult>(step);
    Add<NewTimerMissileAttackResult>(step);
    Add<SplashAttackResult>(step);
    // The three belong in this order: the speed is given, the strips hit, and only then are those
    // past their limit ended.
    Add<PenetrationAttackStart>(step);
    Add<PenetrationAttackResult>(step);
    Add<PenetrationAttackDestroy>(step);
    Add<CurveFireHealResult>(step);
    Add<NewCurveFireHealResult>(step);
    Add<ArealEffectResult>(step);
    Add<FixedDestinationMissileResult>(step);
    Add<AttackCancel>(step);
    Add(Kits::MakeYoungSkillAttackHealGenSystem(step));
    Add(Kits::MakeHelenaNormalAttackResultSystem(step));
    Add(Kits::MakeHelenaSkillAttackResultSystem(step));
    // Has to follow the skill result system on the line before, which resolves and flags the shot
    // that this one then takes up.
    Add<HelenaSkillAttackResultWithAttackAction>(step);
    Add<PendingSystem>("Helena.SkillHealActivationSystem");
    Add<Kits::ZizuvadazHealMissileActivationSystem>(step);
    Add<Kits::GangEffectDestroySystem>(step);
    Add<PendingSystem>("Leonidas.SkillHealDebuffActivationSystem");
    Add(Kits::MakeStatueFinishSystem(step));
    Add<Kits::VuzuvozAttackWardGenSystem>(step);
    Add<Kits::VuzuvozWardAuraOpenSystem>(step);
    Add<Kits::YusnaEnhancedBuffFinishSystem>(step);
    Add<Kits::HillStunAttackResultSystem>(step);
    Add<Kits::HillStunSplashAttackResultSystem>(step);
    Add(Kits::MakeZureAttackBounceSystem(step));
    // Comes after the systems that can create a strip within a group, so a member added earlier in
    // the step is already there when the group is checked.
    Add<AttackGroupDestroy>(step);
}

}  // namespace Battle::Systems
