/*
 * Carries a thrown anchor through its states: Created, MovingToTarget, TargetHit, Staying,
 * Returning and Finished. The activation system fires it, the move system takes it out and back,
 * and the result system applies the hit while the state is TargetHit. They share nothing but the
 * components on the anchor entity, so a state written by one is what lets another act. Positions
 * and speeds come from views, and the movement steps wait while a view they need is absent. One
 * flag, isBattleNormalAttack, separates a damaging anchor from the skill's anchor, which grabs and
 * leads to follow-up blows.
 */
#include "game/battle/kits/DADIDUZAKit.h"

#include <cmath>

#include "contexts/BattleMatcher.h"
#include "game/battle/AttackEntityHelper.h"
#include "game/battle/HitEffects.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/kits/AnchorViews.h"
#include "game/battle/kits/KitSupport.h"
#include "game/battle/kits/ShotSupport.h"
#include "game/battle/step/MissileViews.h"

namespace Battle::Kits {
namespace {

using State = DADIDUZAAnchorAttackState;
using GameEnums::UnitAnimCommand;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 Minus(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }

// The state component must be present; the filters below test for it before they call this.
State StateOf(const BattleEntity& anchor) { return anchor.battleDADIDUZAAnchorAttackState().State; }
void SetState(BattleEntity& anchor, State s) { anchor.ReplaceBattleDADIDUZAAnchorAttackState(s); }

// Null when no view source is set or it has no view for this id, so callers check the result
// before use.
Systems::IBattleAttackerView* AttackerView(Systems::StepContext& step, const BattleEntity& anchor) {
    return step.missileViews ? step.missileViews->AttackerView(anchor.battleAttackerInfo().Eid) : nullptr;
}
Systems::IBattleTargetView* TargetView(Systems::StepContext& step, const BattleEntity& anchor) {
    return step.missileViews ? step.missileViews->TargetView(anchor.battleTargetInfo().Eid) : nullptr;
}
IDADIDUZAAnchorView* AnchorView(Systems::StepContext& step, const BattleEntity& anchor) {
    return step.anchorViews ? step.anchorViews->AnchorView(anchor.id().Value) : nullptr;
}

// Moves the anchor towards the destination by one step's travel (it may pass it by up to that
// much); true when it arrived within that travel.
bool Travel(BattleEntity& anchor, Vector2 dest, float step) {
    const Vector2 pos = anchor.position().Value;
    const float dx = dest.x - pos.x, dy = dest.y - pos.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Skipped at zero distance, where the direction would be 0 / 0. The anchor then stays put and
    // still counts as arrived. Otherwise it moves the full step without stopping at the goal: 0.1
    // away with a step of 0.3, it ends 0.2 past it and returns true.
    if (d > 0.0f) {
        const float nx = dx / d, ny = dy / d;
        anchor.ReplacePosition(Vector2{pos.x + nx * step, pos.y + ny * step});
    }
    return d <= step;
}

// ---- activation ----

const Ecs::Matcher& AnchorOrDelay() {
    // AllOf needs both components on the same entity, so an anchor without its delay does not
    // match. The matcher is built on the first call and shared afterwards.
    static const Ecs::Matcher m =
        Ecs::Matcher::AllOf({&BattleMatcher::BattleDADIDUZAAnchorAttack(), &BattleMatcher::BattleTimerPreAtkDelay()});
    return m;
}

// Fires anchors that are still in Created. One whose delay is running is left as it is, and a
// later change of the matched components brings it back here.
class AnchorActivation final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit AnchorActivation(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(AnchorOrDelay())), step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        // The state and the fired flag together keep an anchor from being fired twice, since both
        // change on firing.
        return e->isEnabled() && !e->isBattleDestroyed() && e->hasBattleDADIDUZAAnchorAttack() &&
               e->hasBattleTimerPreAtkDelay() && e->hasBattleDADIDUZAAnchorAttackState() &&
               StateOf(*e) == State::Created && !e->isBattleFiredMissile();
    }
    void ExecuteEntities(std::vector<BattleEntity*>& anchors) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* anchor : anchors) {
            // Tested ahead of the delay, so an anchor can be dropped in the middle of its
            // countdown.
            if (!logic.IsAttackActivationAvail(*anchor)) {
                anchor->isBattleDestroyed(true);
                continue;
            }
            if (anchor->battleTimerPreAtkDelay().Value > 0.0f) continue;
            const auto& info = anchor->battleAttackerInfo();
            // A custom prefab on the anchor wins over the thrower's art. With neither, the name
            // stays empty and the asset is still set.
            std::string projectile;
            if (anchor->hasBattleAttackCustomFollowFireProjectile()) {
                projectile = anchor->battleAttackCustomFollowFireProjectile().PrefabID;
            } else if (info.UnitArtInfo != nullptr) {
                // A presentation pick: the shared generator, never the battle's stream.
                projectile = info.UnitArtInfo->AnyProjectile(
                    [this](std::int32_t count) { return step_.sharedInt ? step_.sharedInt(0, count) : 0; });
            }
            anchor->ReplaceBattleAsset(projectile, AssetType::Projectile, "");
            // The thrower may be gone by now, in which case the facing stored in the attacker info
            // is used.
            const BattleEntity* thrower = step_.Entity(info.Eid);
            anchor->ReplaceBattleFaceDir(thrower != nullptr && thrower->hasBattleFaceDir() ? thrower->battleFaceDir().Value
                                                                                          : info.LastFaceDir);
            // The move system passes over anchors without this flag, so flag and state have to be
            // set together for the flight to start.
            anchor->isBattleFiredMissile(true);
            SetState(*anchor, State::MovingToTarget);
        }
    }

private:
    Systems::StepContext& step_;
};

// ---- hit ----

class AnchorAttackResult final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    // The collector watches the attack component, not the state. MoveOut replaces that component
    // on each step of the flight, just before it may set TargetHit, and this change is what brings
    // the anchor here. The move system leaves TargetHit on its next visit, so this system has to
    // run between those two visits or the hit is missed.
    explicit AnchorAttackResult(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleDADIDUZAAnchorAttack())),
          step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        return e->isEnabled() && !e->isBattleDestroyed() && e->hasBattleDADIDUZAAnchorAttack() &&
               e->hasBattleDADIDUZAAnchorAttackState() && StateOf(*e) == State::TargetHit;
    }
    void ExecuteEntities(std::vector<BattleEntity*>& anchors) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* anchor : anchors) {
            // Runs ahead of the target checks, so it happens even when the target has died or left
            // combat.
            logic.ActivateAttackLogicExtension(*anchor);
            BattleEntity* target = step_.Entity(anchor->battleTargetInfo().Eid);
            if (target == nullptr || !logic.IsBtlUnitInCombat(target) || target->battleCurHP().Value <= 0) continue;
            if (!logic.ProcessHitDodge(*target, *anchor)) continue;
            if (logic.DamageProtector(anchor->battleAttackerInfo().GDUnit, *target)) {
                // Cleared and set again so that a flag remaining from an earlier hit still shows
                // up as a new change.
                target->isBattleEventUnitProtectorHit(false);
                target->isBattleEventUnitProtectorHit(true);
                continue;
            }
            // Read before the damage below, which may use the shield up; the result reports the
            // shield as it was at impact.
            const bool hasShield = logic.HasShield(*target);
            // The skill's anchor deals no damage here. It applies its crowd control, and the
            // damage comes with the blows made in FollowUp.
            if (anchor->isBattleNormalAttack()) {
                logic.ProcessDamageByAttackEntity(*anchor, *target);
                logic.ProcessActiveSkillBuffByAttackEntity(*anchor, *target);
            }
            logic.ProcessCCByAttackEntity(*anchor, *target);
            anchor->ReplaceBattleMissileResult(false, hasShield, !anchor->isBattleNormalAttack());
            target->ReplaceBattleEventGlow(AttackEntityHelper::GetUnitGlowColorFromAttackE(*anchor), false);
        }
    }

private:
    Systems::StepContext& step_;
};

}  // namespace

// ---- throw ----

bool ActiveSkillSystem_DADIDUZA::Fire(BattleEntity& trigger, BattleEntity& owner, const UnitActiveSkill&) {
    BattleEntity* target = TargetInCombat(trigger);
    // The skill still counts as handled without a target; the owner's attack is cancelled and no
    // anchor is made.
    if (target == nullptr) {
        Logic().CancelAttack(owner);
        return true;
    }
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    BattleEntity* anchor = Logic().CreateDADIDUZAAnchorAttack(owner, *target, group, 0.0f, SKILL_STAY_DELAY,
                                                              SKILL_EXTRA_LENGTH, 1, true, "");
    // This flag steers the rest of the anchor's life: no damage on impact, a grab on arrival and a
    // follow-up on return.
    anchor->isBattleNormalAttack(false);
    return true;
}

// The two systems above are local to this source, so these factories are the way to create them.
std::unique_ptr<Ecs::ISystem> MakeDADIDUZAAnchorActivationSystem(Systems::StepContext& step) {
    return std::make_unique<AnchorActivation>(step);
}

std::unique_ptr<Ecs::ISystem> MakeDADIDUZAAnchorAttackResultSystem(Systems::StepContext& step) {
    return std::make_unique<AnchorAttackResult>(step);
}

// ---- the state machine ----

DADIDUZAAnchorMoveSystem::DADIDUZAAnchorMoveSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleDADIDUZAAnchorAttack())) {}

void DADIDUZAAnchorMoveSystem::Execute() {
    if (group_->count() == 0 || step_.ReadyToDeactivate()) return;
    // Works on a copy, since visiting an anchor creates entities and changes components while the
    // loop runs. It is cleared afterwards so no entity pointers are kept between steps.
    group_->GetEntities(copy_);
    const float dt = step_.Delta();
    for (BattleEntity* anchor : copy_) {
        if (anchor->isEnabled() && anchor->isBattleFiredMissile() && !anchor->isBattleDestroyed()) Visit(*anchor, dt);
    }
    copy_.clear();
}

void DADIDUZAAnchorMoveSystem::Visit(BattleEntity& anchor, float dt) {
    BattleEntity* thrower = step_.Entity(anchor.battleAttackerInfo().Eid);
    if (thrower == nullptr || !step_.Logic().IsBtlUnitInCombat(thrower)) {
        anchor.isBattleDestroyed(true);  // its grab goes with it
        return;
    }
    // One case runs per visit, so a state set here is handled on the next step at the earliest.
    // That gap leaves TargetHit standing for the result system.
    switch (StateOf(anchor)) {
        case State::MovingToTarget:
            if (SetUpOut(anchor)) MoveOut(anchor, dt);
            break;
        case State::TargetHit: {
            // The skill passes 0.4 s, which arms the timer and enters Staying. A delay of zero or
            // less goes straight to the return.
            const float stay = anchor.battleDADIDUZAAnchorAttack().StayDelay;
            if (stay > 0.0f) {
                anchor.ReplaceTimer(stay);
                SetState(anchor, State::Staying);
            } else {
                StartReturn(anchor, *thrower);
            }
            break;
        }
        case State::Staying:
            if (anchor.hasTimer() && anchor.timer().Value <= 0.0f) StartReturn(anchor, *thrower);
            break;
        case State::Returning:
            MoveBack(anchor, dt);
            break;
        case State::Finished:
            FollowUp(anchor, *thrower);
            break;
        default:
            break;
    }
}

bool DADIDUZAAnchorMoveSystem::SetUpOut(BattleEntity& anchor) {
    // Having a position means the set-up is done. It is added only after the view checks, so a
    // failed attempt leaves nothing behind and can be repeated.
    if (anchor.hasPosition()) return true;
    Systems::IBattleAttackerView* attacker = AttackerView(step_, anchor);
    Systems::IBattleTargetView* target = TargetView(step_, anchor);
    IDADIDUZAAnchorView* view = AnchorView(step_, anchor);
    if (attacker == nullptr || target == nullptr || view == nullptr) return false;  // tried again next step
    std::string bone;
    if (anchor.hasBattleAttackCustomStartBone()) {
        bone = anchor.battleAttackCustomStartBone().BoneName;
    } else if (const Views::UnitArtInfo* art = anchor.battleAttackerInfo().UnitArtInfo) {
        bone = art->ShotBoneName;
    }
    const Vector2 shot = attacker->GetShotPosition(bone);
    // The anchor travels on the ground line, below the shot point. The height difference is kept
    // in the interpolation data as shot minus start.
    const Vector2 start{shot.x, attacker->GetAttackerGroundPos().y};
    anchor.AddPosition(start);
    const Vector2 loc = target->GetTargetLoc(view->GetMissileTargetAnchor());
    const Vector2 ground = target->GetTargetGroundPos();
    const float extra = anchor.battleDADIDUZAAnchorAttack().ExtraLength;
    // The goal lies past the target as seen from the start. With the target at x 4 and extra 0.15
    // it is 4.15 when thrown from the left and 3.85 from the right; an equal x counts as from the
    // right.
    const bool outward = start.x < ground.x;
    const Vector2 groundPast{outward ? ground.x + extra : ground.x - extra, ground.y};
    const Vector2 hit{outward ? loc.x + extra : loc.x - extra, loc.y};
    const float v = view->GetMissileMoveSpeed();
    // The last value is the share of the flight covered per second: 3.15 units at speed 9 take
    // 0.35 s, which gives about 2.86.
    anchor.ReplaceBattleDADIDUZAAnchorShotHitInterpolate(shot, hit, Minus(shot, start), Minus(hit, groundPast), v,
                                                         1.0f / (Length(Minus(groundPast, start)) / v));
    return true;
}

void DADIDUZAAnchorMoveSystem::MoveOut(BattleEntity& anchor, float dt) {
    Systems::IBattleTargetView* targetView = TargetView(step_, anchor);
    IDADIDUZAAnchorView* view = AnchorView(step_, anchor);
    if (targetView == nullptr || view == nullptr) return;
    BattleEntity* target = step_.Entity(anchor.battleTargetInfo().Eid);
    const auto attack = anchor.battleDADIDUZAAnchorAttack();
    // The recorded position is the goal when the target is gone, in breakaway or banished;
    // otherwise its ground position is read anew each step, so the anchor follows it.
    Vector2 dest = anchor.battleTargetInfo().LastPosition;
    if (target != nullptr && !target->hasBattleUnitStatusBreakaway() && !target->hasBattleUnitStatusBanish()) {
        // To the target's back.
        const Vector2 g = targetView->GetTargetGroundPos();
        // A target without a facing is treated as facing left. At x 4 with 0.15 extra, the point
        // behind it is 3.85 if it faces right and 4.15 if it faces left.
        const bool facesRight = target->hasBattleFaceDir() && target->battleFaceDir().Value == GameEnums::DirX::Right;
        dest = {facesRight ? g.x - attack.ExtraLength : g.x + attack.ExtraLength, g.y};
    }
    anchor.ReplaceBattleDADIDUZAAnchorAttack(dest, attack.ReturnPos, attack.StayDelay, attack.ExtraLength);
    if (!Travel(anchor, dest, dt * view->GetMissileMoveSpeed())) return;
    SetState(anchor, State::TargetHit);
    if (!anchor.isBattleNormalAttack() && target != nullptr) {
        // The grab is requested through an entity of its own. Naming the anchor in it ties the
        // grab to the anchor, so the two can end together.
        BattleEntity* grab = step_.battle->CreateEntity();
        grab->AddBattleProxyCC(target->id().Value, GameEnums::CCType::GRABBED, RETURN_TIME);
        grab->AddBattleProxyGrabberMissileEid(anchor.id().Value);
    }
}

void DADIDUZAAnchorMoveSystem::StartReturn(BattleEntity& anchor, BattleEntity& thrower) {
    SetState(anchor, State::Returning);
    AnimCommand(thrower, UnitAnimCommand::DADIDUZA_Reclaim);
    const Vector2 p = anchor.position().Value;
    const auto old = anchor.battleDADIDUZAAnchorShotHitInterpolate();
    // The outgoing flight's hit offset is added to the present position, so the way back begins at
    // the height where the way out ended.
    const Vector2 h{p.x + old.HitPosDiff.x, p.y + old.HitPosDiff.y};
    anchor.ReplacePosition(p);
    Systems::IBattleAttackerView* attacker = AttackerView(step_, anchor);
    IDADIDUZAAnchorView* view = AnchorView(step_, anchor);
    if (attacker == nullptr || view == nullptr) return;
    const Vector2 end = attacker->GetShotPosition("shot_eff_end");
    const Vector2 ground = attacker->GetAttackerGroundPos();
    // The speed is fixed now: the reel-back takes its time wherever she walks meanwhile.
    const float d = Length(Minus(ground, p));
    // A distance of 2 gives a speed of 15, and a distance of 1 gives 7.5. The view stores it
    // because MoveBack reads it from there on later steps.
    const float r = d / RETURN_TIME;
    view->SetReturnSpeed(r);
    // Both branches come to 1 / RETURN_TIME, about 7.5 per second. The split avoids 0 / 0 when the
    // anchor already lies on the thrower's ground point.
    const float rate = d > 0.0f ? 1.0f / (d / r) : 1.0f / RETURN_TIME;
    anchor.ReplaceBattleDADIDUZAAnchorShotHitInterpolate(h, end, old.HitPosDiff, Minus(end, ground), r, rate);
}

void DADIDUZAAnchorMoveSystem::MoveBack(BattleEntity& anchor, float dt) {
    Systems::IBattleAttackerView* attacker = AttackerView(step_, anchor);
    IDADIDUZAAnchorView* view = AnchorView(step_, anchor);
    if (attacker == nullptr || view == nullptr) return;
    // Read again on each step, so the anchor ends at her present ground point and not where she
    // stood when the return began.
    const Vector2 dest = attacker->GetAttackerGroundPos();
    // The outward goal, stay and extra length are zeroed, as no later state reads them.
    anchor.ReplaceBattleDADIDUZAAnchorAttack(Vector2{}, dest, 0.0f, 0.0f);
    if (Travel(anchor, dest, dt * view->ReturnSpeed())) SetState(anchor, State::Finished);
}

void DADIDUZAAnchorMoveSystem::FollowUp(BattleEntity& anchor, BattleEntity& thrower) {
    // A normal anchor has no second part and goes straight to its destruction below.
    if (!anchor.isBattleNormalAttack()) {
        LogicService& logic = step_.Logic();
        BattleEntity* target = step_.Entity(anchor.battleTargetInfo().Eid);
        if (target != nullptr && logic.IsBtlUnitInCombat(target)) {
            AnimCommand(thrower, UnitAnimCommand::DADIDUZA_Skill2ndProceed);
            const std::int32_t group = logic.CreateAttackGroupEntity(thrower.id().Value, kSuspendAll)->id().Value;
            const auto& row = GameSkillRow(step_, thrower.battleActiveSkillCurrentID().Value);
            const float bonus = row.valueA / 100.0f;
            // The three blows are created at once in one group, each delayed by its own event in
            // the second animation, "skill_second_1" to "skill_second_3". The literal 3 passed to
            // each matches the loop's count. They share the bonus, a percentage turned into a
            // factor: valueA 120 gives 1.2.
            for (int k = 1; k <= 3; ++k) {
                const float pre = EventTime(thrower, Views::SpineInfo::EventT::attack, "skill_second_" + std::to_string(k));
                BattleEntity* blow = logic.CreateMeleeAttackEntity(thrower, *target, group, pre, 3, true);
                blow->isBattleNormalAttack(false);
                ReplaceUnitHitEffect(*blow, {"damage_001", "damage_002"}, {"damage_critical"},
                                     UnitHitEffectType::BoundingBox);
                blow->ReplaceBattleActiveSkillBonus(bonus);
                if (k == 3) logic.AddAttackAction(*blow, row.attackActionA);
            }
        } else {
            AnimCommand(thrower, UnitAnimCommand::DADIDUZA_Skill2ndCancel);
        }
    }
    anchor.isBattleDestroyed(true);  // its grab ends with it
}

}  // namespace Battle::Kits
