/*
 * Applies crowd control, push, dispel and recovery requests to units, and removes shields,
 * protectors, sleeps, puppets and wards once their HP, timer or hit count says so. Each rule is a
 * small reactive consumer: a shared base collects entities whose trigger component changed, checks
 * them again and hands them over one by one. Request consumers look the target unit up by id and
 * drop the request quietly if the unit cannot take it; they leave the request entity itself for
 * the step's cleanup. Sleep and puppet span two consumers, one that starts the status with a hit
 * count of 0 and one that ends it when the count is reached.
 */
#include "game/battle/systems/CrowdControlSystems.h"

#include <string>
#include <vector>

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "platform/engine/SceneObject.h"

namespace Battle::Systems {
namespace {

using GameEnums::CCType;
using GameEnums::ImmuneType;
using GameEnums::StatTypeEnum;

/// A reactive consumer: trigger component added or replaced, the entity still matching.
class Consumer : public Ecs::ReactiveSystem<BattleEntity> {
public:
    // The matcher is kept by reference, so it must outlive the system. The static matchers and
    // those made by TimerAnd do.
    Consumer(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step), trigger_(trigger) {}

protected:
    // The order matters: Matches comes before Accepts, so an override may read the trigger's
    // components without asking first whether they are there.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && trigger_.Matches(*e) && Accepts(*e); }
    virtual bool Accepts(const BattleEntity&) const { return true; }
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        // Fetched anew for each batch and not stored, because every activation of the battle
        // replaces the logic service.
        LogicService& logic = step_.Logic();
        for (BattleEntity* e : entities) Consume(logic, *e);
    }
    virtual void Consume(LogicService& logic, BattleEntity& e) = 0;

    StepContext& step_;
    const Ecs::Matcher& trigger_;
};

// Lowers the flag before raising it, so that a flag still up from an earlier event is raised
// afresh and its observers are told again. The do/while wrapper makes the two calls one statement,
// and Event is pasted into the setter's name.
#define ZR_PULSE(unit, Event)               \
    do {                                    \
        (unit).isBattleEventUnit##Event(false); \
        (unit).isBattleEventUnit##Event(true);  \
    } while (false)

// Most kinds follow one course: immunity, then statuses that exclude the new one, then the choice
// between the running and the requested duration, then the event pulse. The pulse comes even when
// the running status is kept, so a repeated hit still shows.
class CCSystem final : public Consumer {
public:
    explicit CCSystem(StepContext& s) : Consumer(s, BattleMatcher::BattleProxyCC()) {}

protected:
    void Consume(LogicService& logic, BattleEntity& request) override {
        const auto cc = request.battleProxyCC();
        BattleEntity* unit = step_.Entity(cc.UnitEid);
        // These requests end without an immunity event: the unit is gone or out of combat, has a
        // protector, or is in breakaway.
        if (unit == nullptr || !logic.IsBtlUnitInCombat(unit) || logic.IsBtlUnitProtector(*unit) ||
            unit->hasBattleUnitStatusBreakaway()) {
            return;
        }
        BattleEntity& u = *unit;
        const float d = cc.Duration;
        // Has a side effect: a positive answer also records the immunity event for the view. The
        // branches call it first in their conditions, so the event appears even when another
        // status would have blocked the request anyway.
        auto immune = [&](ImmuneType type) {
            if (!logic.IsBtlUnitImmuneTo(u, type)) return false;
            u.ReplaceBattleEventUnitImmuneCC(cc.CCType);
            return true;
        };
        // A snapshot taken before anything changes. The branches below judge by the statuses the
        // unit had when the request arrived.
        const bool banish = u.hasBattleUnitStatusBanish(), airborne = u.hasBattleUnitStatusAirborne();
        const bool enlarge = u.hasBattleUnitStatusEnlarge(), shrink = u.hasBattleUnitStatusShrink();
        const bool shackle = u.hasBattleUnitStatusShackle(), charm = u.hasBattleUnitStatusCharm();
        const bool puppet = u.hasBattleUnitStatusPuppet(), taunt = u.hasBattleUnitStatusTaunt();
        switch (cc.CCType) {
            case CCType::STUN:
                if (immune(ImmuneType::STUN) || banish || airborne || enlarge) return;
                // Done only when the stun is new. Prolonging a running stun does not destroy
                // attack entities again.
                if (!u.hasBattleUnitStatusStun()) logic.SetDestroyAttackEntityByCC(u);
                // The conditional guards the read, since the duration may only be taken from a
                // component that exists.
                if (!Keeps(u.hasBattleUnitStatusStun(), u.hasBattleUnitStatusStun() ? u.battleUnitStatusStun().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusStun(d);
                }
                ZR_PULSE(u, Stun);
                return;
            case CCType::CURSE:
                if (immune(ImmuneType::CURSE) || banish) return;
                if (!Keeps(u.hasBattleUnitStatusCurse(), u.hasBattleUnitStatusCurse() ? u.battleUnitStatusCurse().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusCurse(d);
                    // Only the team is filled in, so the curse damage is credited to the opposing
                    // side and not to a casting unit. It starts only together with a new or longer
                    // curse; a shorter one leaves the running effect alone.
                    LogicService::EffectSource source;
                    source.team = logic.GetOppositeTeam(u);
                    logic.ActivateActiveSkillBuffs("COMMON_CURSE_DOT_DMG", source, u, -1, 0.0f);
                }
                ZR_PULSE(u, Curse);
                return;
            case CCType::SHACKLE:
                if (immune(ImmuneType::SHACKLE) || banish || airborne || enlarge || shrink) return;
                if (!Keeps(shackle, shackle ? u.battleUnitStatusShackle().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusShackle(d);
                    // Movement and skills are forbidden here, normal attacks are not; disarm and
                    // fear below forbid those. The current actions are reset after the bans are in
                    // place.
                    u.ReplaceBattleUnitSkillAttackForbidden(true);
                    u.isBattleUnitMoveForbidden(true);
                    logic.ResetActions(u);
                }
                ZR_PULSE(u, Shackle);
                return;
            case CCType::BANISH:
                if (immune(ImmuneType::BANISH) || airborne) return;
                if (!Keeps(banish, banish ? u.battleUnitStatusBanish().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusBanish(d);
                    // The unit cannot be targeted for exactly as long as it is banished, so both
                    // durations are written together.
                    u.ReplaceBattleUnitStatusNontargetable(d);
                }
                u.isBattleDisableSteering(true);
                ZR_PULSE(u, Banish);
                // Runs even when the running banish was kept, and clears the other crowd control
                // from the unit. Most other kinds are refused during a banish, so this keeps it
                // alone on the unit.
                logic.RemoveAllCCsWithoutBanish(u);
                return;
            case CCType::AIRBORNE: {
                // Airborne does not prolong itself: a second request during the flight is dropped
                // without a pulse, and the running arc is left undisturbed.
                if (immune(ImmuneType::AIRBORNE) || banish || airborne) return;
                u.ReplaceBattleUnitStatusAirborne(d);
                u.isBattleDisableSteering(true);
                ZR_PULSE(u, Airborne);
                // The arc takes 80% of the duration. With d = 1, t is 0.8, rise is 6.0 and the
                // starting speed 3.0. Under an acceleration of -7.5 the height gained after 0.8 is
                // 3.0 * 0.8 - 0.5 * 7.5 * 0.64 = 0, so the unit is back at its starting height
                // just as t ends. Changing 7.5 in one place only would break that.
                const float t = 0.8f * d;
                u.ReplaceAirborneAccel(-7.5f, u.hasPosition() ? u.position().Value.y : 0.0f, t);
                const float rise = t * 7.5f;
                u.ReplaceYAxisSpeed(rise * 0.5f);
                return;
            }
            case CCType::DISARM: {
                if (immune(ImmuneType::DISARM) || banish) return;
                const bool has = u.hasBattleUnitStatusDisarm();
                if (!Keeps(has, has ? u.battleUnitStatusDisarm().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusDisarm(d);
                    u.isBattleUnitNormalAttackForbidden(true);
                    u.ReplaceBattleUnitSkillAttackForbidden(true);
                    logic.ResetActions(u);
                    // Unlike stun, a longer disarm destroys the unit's attack entities again,
                    // because the call sits inside the duration check.
                    logic.SetDestroyAttackEntityByCC(u);
                }
                ZR_PULSE(u, Disarm);
                return;
            }
            case CCType::SLEEP: {
                if (immune(ImmuneType::SLEEP) || banish) return;
                const bool has = u.hasBattleUnitStatusSleep();
                if (!Keeps(has, has ? u.battleUnitStatusSleep().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusSleep(d);
                    // The count restarts only with a new or longer sleep. If the running sleep is
                    // kept, the hits counted so far stay and it ends sooner.
                    u.ReplaceBattleUnitSleepAccumAtkCount(0);
                }
                ZR_PULSE(u, Sleep);
                return;
            }
            case CCType::SHRINK:
                // Shrink and shackle exclude each other: each is refused while the other runs. The
                // same holds for enlarge and shackle.
                if (immune(ImmuneType::SHRINK) || banish || airborne || shackle) return;
                if (!Keeps(shrink, shrink ? u.battleUnitStatusShrink().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusShrink(d);
                    RecomputeSize(logic, u);
                }
                ZR_PULSE(u, Shrink);
                // Shrink and enlarge do not block but replace each other: the later request wins.
                // The opposite status goes even when the running shrink was long enough to be
                // kept.
                logic.RemoveEnlarge(u);
                return;
            case CCType::ENLARGE:
                if (immune(ImmuneType::ENLARGE) || banish || airborne || shackle) return;
                if (!Keeps(enlarge, enlarge ? u.battleUnitStatusEnlarge().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusEnlarge(d);
                    RecomputeSize(logic, u);
                }
                ZR_PULSE(u, Enlarge);
                logic.RemoveShrink(u);
                return;
            case CCType::CHARM:
                // Charm, puppet and taunt exclude one another, and the first one to land holds.
                // All three release the aggro lock, so a target locked earlier does not outlast
                // the change.
                if (immune(ImmuneType::CHARM) || banish || puppet || taunt) return;
                if (!Keeps(charm, charm ? u.battleUnitStatusCharm().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusCharm(d);
                    u.ReplaceBattleUnitSkillAttackForbidden(true);
                    u.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::CancelAttack);
                    logic.ResetActions(u);
                }
                ZR_PULSE(u, Charm);
                logic.UnlockAggro(u);
                return;
            case CCType::PUPPET:
                if (immune(ImmuneType::PUPPET) || banish || charm || taunt) return;
                if (!Keeps(puppet, puppet ? u.battleUnitStatusPuppet().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusPuppet(d);
                    // The counter starts at 0 with a new or longer puppet status;
                    // PuppetRemoveByCount ends the status when enough hits have been added.
                    u.ReplaceBattleUnitPuppetAccumAtkCount(0);
                    u.ReplaceBattleUnitSkillAttackForbidden(true);
                    logic.ResetActions(u);
                }
                ZR_PULSE(u, Puppet);
                logic.UnlockAggro(u);
                return;
            case CCType::FEAR: {
                if (immune(ImmuneType::FEAR) || banish || airborne || enlarge) return;
                const bool has = u.hasBattleUnitStatusFear();
                if (!Keeps(has, has ? u.battleUnitStatusFear().Duration : 0, d)) {
                    // The caster is stored with the status; it is -1 when the request names none.
                    // Fear goes on without a caster, taunt does not.
                    u.ReplaceBattleUnitStatusFear(d, CasterOf(request));
                    u.ReplaceBattleTimerUnitAtkDelay(0.0f);
                    u.isBattleUnitNormalAttackForbidden(true);
                    u.ReplaceBattleUnitSkillAttackForbidden(true);
                    u.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::CancelAttack);
                    logic.ResetActions(u);
                    logic.SetDestroyAttackEntityByCC(u);
                }
                ZR_PULSE(u, Fear);
                return;
            }
            case CCType::TAUNT: {
                if (immune(ImmuneType::TAUNT) || banish || airborne || charm || puppet) return;
                const BattleEntity* caster = step_.Entity(CasterOf(request));
                // A taunt needs a caster that is present and in combat. Otherwise the request is
                // dropped with no status and no pulse.
                if (caster == nullptr || !logic.IsBtlUnitInCombat(caster)) return;
                if (!Keeps(taunt, taunt ? u.battleUnitStatusTaunt().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusTaunt(d, CasterOf(request));
                    logic.ResetActions(u);
                }
                ZR_PULSE(u, Taunt);
                logic.UnlockAggro(u);
                return;
            }
            case CCType::SILENCE: {
                if (immune(ImmuneType::SILENCE) || banish || airborne) return;
                const bool has = u.hasBattleUnitStatusSilence();
                if (!Keeps(has, has ? u.battleUnitStatusSilence().Duration : 0, d)) {
                    u.ReplaceBattleUnitStatusSilence(d);
                    u.ReplaceBattleUnitSkillAttackForbidden(true);
                    logic.ResetActions(u);
                }
                ZR_PULSE(u, Silence);
                return;
            }
            // The requested duration plays no part in a grab; the status is tied to the missile
            // that grabs.
            case CCType::GRABBED:
                Grab(logic, request, u);
                return;
            // Bypasses the immunity, the excluding statuses and the duration comparison: the
            // newest request wins, even with a shorter time. The owner is -1 when the request
            // names none.
            case CCType::HILL_STUN:
                u.ReplaceBattleUnitStatusHILLStun(d, request.hasBattleProxyHILLStunOwnerEid()
                                                         ? request.battleProxyHILLStunOwnerEid().Value
                                                         : -1);
                ZR_PULSE(u, HILLStun);
                return;
            default:
                // The exception ends the whole step and not just this request, so an unknown kind
                // counts as a data fault.
                throw ZRException("CC request of no known type for unit " + std::to_string(cc.UnitEid));
        }
    }

private:
    // Equal durations keep the running status.
    static bool Keeps(bool has, float remaining, float requested) { return has && !(remaining < requested); }

    static std::int32_t CasterOf(const BattleEntity& request) {
        return request.hasBattleProxyCCCastUnitEid() ? request.battleProxyCCCastUnitEid().Value : -1;
    }

    static void RecomputeSize(LogicService& logic, BattleEntity& u) {
        // Called after the size status has been written, so that the five stats are worked out
        // with it in place.
        for (StatTypeEnum stat : {StatTypeEnum::AD, StatTypeEnum::AP, StatTypeEnum::AD_DEF, StatTypeEnum::AP_DEF,
                                  StatTypeEnum::HP}) {
            logic.UpdateStatByActiveSkillBuff(u, stat);
        }
    }

    void Grab(LogicService& logic, BattleEntity& request, BattleEntity& u) {
        // Without a missile id there is nothing to hang the unit on, and the request is dropped.
        if (!request.hasBattleProxyGrabberMissileEid()) return;
        const std::int32_t missileEid = request.battleProxyGrabberMissileEid().Value;
        EntityObjectLookup* lookup = step_.battle->ObjLookup();
        ::Engine::SceneObject* anchor = lookup != nullptr ? lookup->GetGameObject(missileEid) : nullptr;
        // The missile may have lost its scene object, or the object may be inactive, by the time
        // the request is consumed; then no grab takes place.
        if (anchor == nullptr || !anchor->activeInHierarchy()) return;
        const auto local = anchor->localPosition();
        const Vector2 pos = u.hasPosition() ? u.position().Value : Vector2{};
        // The offset from the unit to the missile at the moment of the grab. With the missile at
        // (5, 2) and the unit at (3, 1) it is (2, 1).
        const Vector2 diff{local.x - pos.x, local.y - pos.y};
        // Tested after the missile, unlike in the other kinds, so a request without a live missile
        // raises no immunity event.
        if (logic.IsBtlUnitImmuneTo(u, ImmuneType::GRAB)) {
            u.ReplaceBattleEventUnitImmuneCC(CCType::GRABBED);
            return;
        }
        u.ReplaceBattleUnitStatusGrabbed(missileEid, diff);
    }
};

class ShieldRemoveByHP final : public Consumer {
public:
    explicit ShieldRemoveByHP(StepContext& s) : Consumer(s, BattleMatcher::BattleCurHP()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        // The trigger is HP in general, so the first test sorts out entities that are not shields.
        // A shield already flagged destroyed is passed over, which prevents a second removal.
        return e.hasBattleShieldInst() && e.battleCurHP().Value == 0 && !e.isBattleDestroyed();
    }
    void Consume(LogicService& logic, BattleEntity& shield) override { logic.RemoveShield(shield); }
};

// Pairs are recognised by the address of the other matcher, so callers must pass one that lives as
// long as the program. A second call with the same matcher returns the one built first.
const Ecs::Matcher& TimerAnd(const Ecs::Matcher& other) {
    // One matcher per pair, kept for the life of the program (collectors hold a reference).
    static std::vector<std::pair<const Ecs::Matcher*, std::unique_ptr<Ecs::Matcher>>> made;
    for (auto& [key, m] : made) {
        if (key == &other) return *m;
    }
    // The matcher sits behind a unique_ptr, so references handed out earlier stay valid when the
    // vector grows and moves its elements.
    made.emplace_back(&other, std::make_unique<Ecs::Matcher>(Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &other})));
    return *made.back().second;
}

class ProtectorRemoveByTime final : public Consumer {
public:
    explicit ProtectorRemoveByTime(StepContext& s) : Consumer(s, TimerAnd(BattleMatcher::BattleProtectorInst())) {}

protected:
    // Checked when the timer or the protector component is written, not on every step. A time of
    // exactly 0 counts as run out.
    bool Accepts(const BattleEntity& e) const override { return e.timer().Value <= 0.0f && !e.isBattleDestroyed(); }
    void Consume(LogicService& logic, BattleEntity& protector) override {
        // The trigger is the protector's own entity, while the removal works on the unit it
        // guards, so the owner is looked up first.
        logic.RemoveProtector(step_.Entity(protector.battleProtectorInst().OwnerEID));
    }
};

class SleepRemoveByCount final : public Consumer {
public:
    explicit SleepRemoveByCount(StepContext& s) : Consumer(s, BattleMatcher::BattleUnitSleepAccumAtkCount()) {}

protected:
    void Consume(LogicService& logic, BattleEntity& unit) override {
        const float needed = step_.Constant("CC_SLEEP_REMOVE_ATK_COUNT");
        // Reaching the threshold is enough. If 3 hits are needed, counts of 0, 1 and 2 leave the
        // unit asleep and the write of 3 wakes it.
        if (needed <= static_cast<float>(unit.battleUnitSleepAccumAtkCount().Value)) logic.RemoveSleep(unit);
    }
};

class PuppetRemoveByCount final : public Consumer {
public:
    explicit PuppetRemoveByCount(StepContext& s) : Consumer(s, BattleMatcher::BattleUnitPuppetAccumAtkCount()) {}

protected:
    // Runs on each write of the count, including the 0 written when the status starts, and
    // compares in the same way as for sleep but with a constant of its own.
    void Consume(LogicService& logic, BattleEntity& unit) override {
        const float needed = step_.Constant("CC_PUPPET_REMOVE_ATK_COUNT");
        if (needed <= static_cast<float>(unit.battleUnitPuppetAccumAtkCount().Value)) logic.RemovePuppet(unit);
    }
};

class PushUnit final : public Consumer {
public:
    explicit PushUnit(StepContext& s) : Consumer(s, BattleMatcher::BattleProxyPush()) {}

protected:
    void Consume(LogicService& logic, BattleEntity& request) override {
        const auto push = request.battleProxyPush();
        BattleEntity* unit = step_.Entity(push.UnitEid);
        if (unit == nullptr || !logic.IsBtlUnitInCombat(unit)) return;
        // Immunity to push ends the request quietly, with no immunity event of the kind the crowd
        // control branches raise.
        if (unit->hasBattleUnitStatusBreakaway() || unit->hasBattleUnitStatusGrabbed() ||
            logic.IsBtlUnitImmuneTo(*unit, ImmuneType::PUSH)) {
            return;
        }
        // A unit is pushed by one push at a time. While an override speed is set, a further push
        // is dropped and neither lengthens nor redirects the running one.
        if (unit->hasBattleUnitStatusBanish() || unit->hasBattleUnitStatusAirborne() ||
            unit->hasBattleUnitStatusEnlarge() || unit->hasOverrideSpeed()) {
            return;
        }
        // Add is possible because the check above has ruled out an existing override speed. The
        // timer may be left over from earlier and is therefore replaced.
        unit->AddOverrideSpeed(push.Speed);
        unit->ReplaceTimerOverrideSpeed(push.Time);
        if (unit->hasBattleSubUnitDOVIEid()) {
            // The sub-unit follows its parent's push; a push it already runs is replaced.
            if (BattleEntity* sub = step_.Entity(unit->battleSubUnitDOVIEid().Value)) {
                sub->ReplaceOverrideSpeed(push.Speed);
                sub->ReplaceTimerOverrideSpeed(push.Time);
            }
        }
    }
};

class Dispel final : public Consumer {
public:
    explicit Dispel(StepContext& s) : Consumer(s, BattleMatcher::BattleProxyDispel()) {}

protected:
    void Consume(LogicService& logic, BattleEntity& request) override {
        BattleEntity* unit = step_.Entity(request.battleProxyDispel().TargetEid);
        // A banished unit or one in breakaway keeps its effects; the request is used up all the
        // same.
        if (unit == nullptr || !logic.IsBtlUnitInCombat(unit) || unit->hasBattleUnitStatusBreakaway() ||
            unit->hasBattleUnitStatusBanish()) {
            return;
        }
        // One effect is removed; the view is told DISPEL_ALL, as it always has been.
        if (logic.DispelUnit(*unit, true)) unit->ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ALL);
    }
};

class Recovery final : public Consumer {
public:
    explicit Recovery(StepContext& s) : Consumer(s, BattleMatcher::BattleProxyRecovery()) {}

protected:
    void Consume(LogicService& logic, BattleEntity& request) override {
        BattleEntity* unit = step_.Entity(request.battleProxyRecovery().TargetEid);
        if (unit == nullptr || !logic.IsBtlUnitInCombat(unit) || unit->hasBattleUnitStatusBreakaway() ||
            unit->hasBattleUnitStatusBanish()) {
            return;
        }
        // The view hears of a recovery only when RecoveryUnit reports success, so a request that
        // changed nothing shows nothing.
        if (logic.RecoveryUnit(*unit)) unit->ReplaceBattleViewRecoveryHappened(GameEnums::RecoveryType::RECOVERY_ALL);
    }
};

class WardRemove final : public Consumer {
public:
    explicit WardRemove(StepContext& s) : Consumer(s, TimerAnd(BattleMatcher::BattleWard())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.timer().Value <= 0.0f; }
    // Only flags the ward. The entity stays readable for later systems of the step and goes in the
    // cleanup pass.
    void Consume(LogicService&, BattleEntity& ward) override { ward.isBattleDestroyed(true); }
};

}  // namespace

// The factories hand out the systems as plain ISystem pointers, so the classes above stay private
// to this code. The StepContext passed in is kept by reference and must outlive the system.
std::unique_ptr<Ecs::ISystem> MakeShieldRemoveByHPSystem(StepContext& s) { return std::make_unique<ShieldRemoveByHP>(s); }
std::unique_ptr<Ecs::ISystem> MakeCCSystem(StepContext& s) { return std::make_unique<CCSystem>(s); }
std::unique_ptr<Ecs::ISystem> MakeProtectorRemoveByTimeSystem(StepContext& s) {
    return std::make_unique<ProtectorRemoveByTime>(s);
}
std::unique_ptr<Ecs::ISystem> MakeSleepRemoveByAccumAtkCountSystem(StepContext& s) {
    return std::make_unique<SleepRemoveByCount>(s);
}
std::unique_ptr<Ecs::ISystem> MakePuppetRemoveByAccumAtkCountSystem(StepContext& s) {
    return std::make_unique<PuppetRemoveByCount>(s);
}
std::unique_ptr<Ecs::ISystem> MakePushUnitSystem(StepContext& s) { return std::make_unique<PushUnit>(s); }
std::unique_ptr<Ecs::ISystem> MakeDispelSystem(StepContext& s) { return std::make_unique<Dispel>(s); }
std::unique_ptr<Ecs::ISystem> MakeRecoverySystem(StepContext& s) { return std::make_unique<Recovery>(s); }
std::unique_ptr<Ecs::ISystem> MakeWardRemoveSystem(StepContext& s) { return std::make_unique<WardRemove>(s); }

}  // namespace Battle::Systems
