#include "game/battle/systems/Timers.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/CombatQueries.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/CARTERKit.h"
#include "game/battle/kits/HILLKit.h"
#include "game/battle/kits/KING_LANGKit.h"
#include "game/battle/kits/LEONIDASROZUVKit.h"
#include "game/battle/kits/NKAHOKit.h"
#include "game/battle/kits/SALVADORYUSNAKit.h"
#include "game/battle/kits/VUZUVOZKit.h"
#include "game/battle/step/PendingSystem.h"
#include "game/battle/step/Prefetch.h"

namespace Battle::Systems {
namespace {

// The defaults of a row: every entity of the group, rate 1, delta Value, no expiry action,
// every count-down written by a replace unless no handler would hear it. Each row names its
// component (kIndex, which is also its group's matcher) and the field it counts (Field).
struct RowDefaults {
    static constexpr bool kCopy = false;
    // A row whose watchers (every collector of its timer) act only once the timer ran out, or
    // on entities of kinds the row names, counts a running timer of any other entity down in
    // place: such a count-down collects nowhere, as no watcher would keep the entity.
    static constexpr bool kInPlaceWhileRunning = false;
    // A row whose filter asks the logic service: a battle without one fails once the row has
    // members, before any is visited.
    static constexpr bool kAsksLogic = false;
    // The row's record of a member (for the walk to ask for it ahead), none when not known.
    static const void* RecordAddress(const BattleEntity&) { return nullptr; }
    // Another component whose record the row reads of each running member (-1: none), and that
    // record of a member, for the walk to ask for them ahead too.
    static constexpr int kAlsoReads = -1;
    static const void* AlsoReadsAddress(const BattleEntity&) { return nullptr; }
    static bool SystemOn(const StepContext&) { return true; }
    static bool Applies(const StepContext&, BattleEntity&) { return true; }
    static float Rate(const StepContext&, BattleEntity&) { return 1.0f; }
    static float Delta(const StepContext&, BattleEntity&, float delta) { return delta; }
    static void Expire(const StepContext&, BattleEntity&) {}
};

// The accessors of a row over a float member of a component: its group, its index, the value
// counted and the component's record (for the walk to ask for it ahead).
#define ZR_ROW_OF(Component, getter, member)                                                    \
    static const Ecs::Matcher& Matcher() { return BattleMatcher::Component(); }                 \
    static constexpr int kIndex = BattleComponentsLookup::Component;                            \
    static float Get(BattleEntity& e) { return e.getter().member; }                             \
    static float& Field(BattleEntity& e) { return e.getter().member; }                          \
    static const void* RecordAddress(const BattleEntity& e) { return e.has##Component() ? &e.getter() : nullptr; } \
    static_assert(true)

template <class Row>
class CountdownSystem final : public Ecs::IExecuteSystem {
public:
    explicit CountdownSystem(StepContext& step) : step_(step), group_(&step.battle->GetGroup(Row::Matcher())) {}
    Ecs::GroupBase* idleWhileEmpty() override { return group_; }

    // The rows' reads are the entity's accessors, which the compiler may leave out of line in
    // a unit this size: the walk takes them all inline.
    [[gnu::flatten]] void Execute() override {
        // Most rows' groups are empty in most steps: nothing else is read then.
        if (group_->count() == 0 || step_.ReadyToDeactivate() || !Row::SystemOn(step_)) return;
        const float delta = step_.Delta();
        if constexpr (Row::kAsksLogic) step_.Logic();
        group_->GetEntities(copy_);
        if constexpr (Row::kCopy) {
            for (BattleEntity* e : copy_) {
                if (e->isEnabled() && group_->ContainsEntity(e)) Visit(*e, delta);
            }
        } else {
            // A row without an expiry only writes its own component, which keeps every member in
            // its group: the walk of the members as they were is the walk of the group. It asks
            // for the member a few places ahead, for the place of its record in the record list
            // of the member one nearer and, for the member half as far ahead (whose place has
            // arrived by then), for its record: the records lie apart from their entities and
            // from one another. What is visited, and in which order, stays the same.
            static_assert(Row::kKind == TimerKind::Guarded);
            const std::size_t n = copy_.size();
            for (std::size_t i = 0; i < n; ++i) {
                if (i + kPrefetchAhead < n) PrefetchEntity(copy_[i + kPrefetchAhead]);
                if (i + kRecordSlotsAhead < n) {
                    PrefetchRecordSlots<Row::kIndex>(copy_[i + kRecordSlotsAhead]);
                    if constexpr (Row::kAlsoReads >= 0) PrefetchRecordSlots<Row::kAlsoReads>(copy_[i + kRecordSlotsAhead]);
                }
                if (i + kPrefetchAhead / 2 < n) {
                    const BattleEntity& soon = *copy_[i + kPrefetchAhead / 2];
                    if (const void* record = Row::RecordAddress(soon)) __builtin_prefetch(record);
                    if constexpr (Row::kAlsoReads >= 0) {
                        if (const void* record = Row::AlsoReadsAddress(soon)) __builtin_prefetch(record);
                    }
                }
                Visit(*copy_[i], delta);
            }
        }
        copy_.clear();
    }

private:
    // Whether the count-down may be written into the record: no handler hears a replace of the
    // row's component (every member is enabled and holds it), or the row's watchers would not
    // keep the entity for this value.
    bool InPlace(const BattleEntity& e, float next) const {
        if constexpr (Row::kInPlaceWhileRunning) {
            if (next > 0.0f && !Row::WatchedWhileRunning(e)) return true;
        }
        return step_.battle->ReplaceUnheard(Row::kIndex);
    }

    void Visit(BattleEntity& e, float delta) {
        const float value = Row::Get(e);
        // A guarded row's filters read and change nothing: a timer that ran out is passed by
        // before they are asked (most of a row's members wait with a spent timer).
        if constexpr (Row::kKind == TimerKind::Guarded) {
            if (value <= 0.0f) return;
        }
        if (!Row::Applies(step_, e)) return;
        if constexpr (Row::kKind == TimerKind::CheckThenCount) {
            if (value <= 0.0f) {
                Row::Expire(step_, e);
                return;
            }
        }
        const float step = Row::Delta(step_, e, delta) * Row::Rate(step_, e);
        const float next = value - step;
        if (InPlace(e, next)) {
            Row::Field(e) = next;
        } else {
            Row::Set(e, next);
        }
        if constexpr (Row::kKind == TimerKind::Expiring) {
            if (next <= 0.0f) Row::Expire(step_, e);
        }
    }

    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

float AtkSpeedRateOf(const BattleEntity* unit) {
    return unit != nullptr && unit->hasBattleUnitAtkSpeedRate() ? unit->battleUnitAtkSpeedRate().Value : 1.0f;
}

// A guarded row over a single-value component.
#define ZR_VALUE_ROW(Row, Component, getter, Kind)                                              \
    struct Row : RowDefaults {                                                                  \
        static constexpr TimerKind kKind = TimerKind::Kind;                                     \
        ZR_ROW_OF(Component, getter, Value);                                                    \
        static void Set(BattleEntity& e, float v) { e.Replace##Component(v); }                  \
    }

// An expiring status duration whose expiry is a removal through the logic service.
#define ZR_STATUS_ROW(Row, Component, getter, Removal)                                          \
    struct Row : RowDefaults {                                                                  \
        static constexpr TimerKind kKind = TimerKind::Expiring;                                 \
        static constexpr bool kCopy = true;                                                     \
        ZR_ROW_OF(Component, getter, Duration);                                                 \
        static void Set(BattleEntity& e, float v) { e.Replace##Component(v); }                  \
        static void Expire(const StepContext& s, BattleEntity& e) { s.Logic().Removal(e); }     \
    }

// 1. An attack's wind-up: frozen until activated, faster with the attacker's attack speed.
//
// Hundreds of collectors' worth of work a step: most attacks wait out their wind-up, and each
// replace reaches every watcher of the delay. The watchers of a running wind-up are the
// missile and anchor activations (follow fire, curve and drop fire, curve-fire heals,
// DADIDUZA's anchors), which may call a waiting shot off; every other watcher (the melee,
// splash, areal, penetration, HELENA, HILL and ZIZUVADAZ results) keeps an attack only once
// its delay is at or below 0. Nothing but this row lowers a delay, and every watcher runs
// later in the same step, so a wind-up of another kind that stays above 0 is written in
// place: every watcher then keeps the same entities, in the same order, as when it was
// replaced. The step that ends it replaces it, as before.
struct PreAtkDelayRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    static constexpr bool kInPlaceWhileRunning = true;
    ZR_ROW_OF(BattleTimerPreAtkDelay, battleTimerPreAtkDelay, Value);
    // The rate reads the attacker through the attack's attacker record.
    static constexpr int kAlsoReads = BattleComponentsLookup::BattleAttackerInfo;
    static const void* AlsoReadsAddress(const BattleEntity& e) {
        return e.hasBattleAttackerInfo() ? &e.battleAttackerInfo() : nullptr;
    }
    static bool WatchedWhileRunning(const BattleEntity& e) {
        return e.hasBattleFollowFireAttack() || e.hasBattleCurveFireAttack() || e.hasBattleDropFireAttack() ||
               e.hasBattleCurveFireHeal() || e.hasBattleDADIDUZAAnchorAttack();
    }
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleTimerPreAtkDelay(v, e.battleTimerPreAtkDelay().Activated); }
    static bool Applies(const StepContext&, BattleEntity& e) { return e.battleTimerPreAtkDelay().Activated; }
    static float Rate(const StepContext& s, BattleEntity& e) {
        if (!e.hasBattleAttackerInfo()) return 1.0f;
        return AtkSpeedRateOf(s.Entity(e.battleAttackerInfo().Eid));
    }
};

// 2. A skill's wind-up keeps running during the pause its own caster started.
//
// Its one watcher is the skill trigger dispatch, whose skill systems keep a trigger only once
// its wind-up is at or below 0, so a running wind-up is written in place (see the attack's
// wind-up above): the dispatch and its skill systems sleep until a trigger is due.
struct PreSkillDelayRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    static constexpr bool kInPlaceWhileRunning = true;
    ZR_ROW_OF(BattleTimerPreSkillDelay, battleTimerPreSkillDelay, Value);
    static bool WatchedWhileRunning(const BattleEntity&) { return false; }
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleTimerPreSkillDelay(v); }
    static float Delta(const StepContext& s, BattleEntity& e, float delta) {
        if (!e.hasBattleAttackerInfo()) return delta;
        const BattleEntity* caster = s.Entity(e.battleAttackerInfo().Eid);
        return caster != nullptr && caster->isBattleUnitNonPausable() ? s.UntouchedDelta() : delta;
    }
};

// 3. A global skill's wind-up runs through the pause of its own effect.
struct GlobalSkillPreDelayRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    ZR_ROW_OF(BattleTimerGlobalSkillPreDelay, battleTimerGlobalSkillPreDelay, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleTimerGlobalSkillPreDelay(v); }
    static float Delta(const StepContext& s, BattleEntity&, float delta) {
        return s.battle->isBattleGlobalSkillPlayingEffect() ? s.UntouchedDelta() : delta;
    }
};

// 4. A unit's attack delay, faster with its attack speed.
struct UnitAtkDelayRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    ZR_ROW_OF(BattleTimerUnitAtkDelay, battleTimerUnitAtkDelay, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleTimerUnitAtkDelay(v); }
    static float Rate(const StepContext&, BattleEntity& e) { return AtkSpeedRateOf(&e); }
};

ZR_VALUE_ROW(UnitSkillDelayRow, BattleTimerUnitSkillDelay, battleTimerUnitSkillDelay, Guarded);
ZR_VALUE_ROW(UnitAppearDelayRow, BattleTimerUnitAppearDelay, battleTimerUnitAppearDelay, Guarded);
ZR_VALUE_ROW(UnitDeadDelayRow, BattleTimerUnitDeadDelay, battleTimerUnitDeadDelay, Guarded);
ZR_VALUE_ROW(UnitRetreatDelayRow, BattleTimerUnitRetreatDelay, battleTimerUnitRetreatDelay, Guarded);

// 9. A revive request's delay; the world-unit id stays.
struct UnitReviveDelayRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    ZR_ROW_OF(BattleProxyUnitRevive, battleProxyUnitRevive, Delay);
    static void Set(BattleEntity& e, float v) {
        e.ReplaceBattleProxyUnitRevive(e.battleProxyUnitRevive().WorldInstEID, v);
    }
};

ZR_VALUE_ROW(UnitForceKillDelayRow, BattleTimerUnitForceKillDelay, battleTimerUnitForceKillDelay, Guarded);
ZR_VALUE_ROW(ActiveSkillDotDurationRow, BattleActiveSkillDotDuration, battleActiveSkillDotDuration, Guarded);

// 12. The active-skill cooltime runs only in combat, for a unit whose data has a skill.
struct ActiveSkillCooltimeRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    static constexpr bool kAsksLogic = true;
    ZR_ROW_OF(BattleActiveSkillCooltime, battleActiveSkillCooltime, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleActiveSkillCooltime(v); }
    static bool Applies(const StepContext& s, BattleEntity& e) {
        if (!IsUnitInCombat(&e)) return false;
        const auto* unit = e.hasBattleGDUnit() ? e.battleGDUnit().GDUnit : nullptr;
        return unit != nullptr && unit->ActiveSkillAvail();
    }
};

// 13. A bench card's skill cooltime, only in the Combat state.
struct DeckSkillCooltimeRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    ZR_ROW_OF(BattleDeckTimerSkillCooltime, battleDeckTimerSkillCooltime, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleDeckTimerSkillCooltime(v); }
    static bool Applies(const StepContext& s, BattleEntity& e) { return e.isBattleDeckOutField() && s.ManagerInCombat(); }
};

// 14. A card's join cooltime, only in the Combat state.
struct DeckJoinCooltimeRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    ZR_ROW_OF(BattleDeckTimerJoinCooltime, battleDeckTimerJoinCooltime, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleDeckTimerJoinCooltime(v); }
    static bool SystemOn(const StepContext& s) { return s.ManagerInCombat(); }
};

ZR_VALUE_ROW(OFDHPRecoverRow, BattleDeckPassiveEffectOutFieldHPRecoverGlobalInterval,
             battleDeckPassiveEffectOutFieldHPRecoverGlobalInterval, Guarded);
ZR_VALUE_ROW(OFDCoolReduceRow, BattleDeckPassiveEffectOutFieldCoolReduceGlobalInterval,
             battleDeckPassiveEffectOutFieldCoolReduceGlobalInterval, Guarded);
ZR_VALUE_ROW(OFDReviveRow, BattleDeckPassiveEffectOutFieldReviveInterval,
             battleDeckPassiveEffectOutFieldReviveInterval, Guarded);
ZR_VALUE_ROW(OFDReviveCooltimeRow, BattleDeckTimerOFDReviveCooltime, battleDeckTimerOFDReviveCooltime, Guarded);

// 19. A push ends: the override speed goes first, then its timer.
struct OverrideSpeedRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Expiring;
    static constexpr bool kCopy = true;
    ZR_ROW_OF(TimerOverrideSpeed, timerOverrideSpeed, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceTimerOverrideSpeed(v); }
    static void Expire(const StepContext&, BattleEntity& e) {
        if (e.hasOverrideSpeed()) e.RemoveOverrideSpeed();
        e.RemoveTimerOverrideSpeed();
    }
};

// 20. An acceleration runs at the unit's move or attack speed in those combat states.
struct AccelerationRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::CheckThenCount;
    static constexpr bool kCopy = true;
    ZR_ROW_OF(Acceleration, acceleration, Duration);
    static void Set(BattleEntity& e, float v) { e.ReplaceAcceleration(e.acceleration().Accel, v); }
    static float Rate(const StepContext&, BattleEntity& e) {
        if (!e.isBattleUnit()) return 1.0f;
        if (e.isBattleUnitCombatStateMove()) {
            return e.hasBattleUnitMoveSpeedRate() ? e.battleUnitMoveSpeedRate().Value : 1.0f;
        }
        if (e.isBattleUnitCombatStateAttack() && !e.isBattleUnitUsingSkill()) return AtkSpeedRateOf(&e);
        return 1.0f;
    }
    static void Expire(const StepContext&, BattleEntity& e) { e.RemoveAcceleration(); }
};

// 21. An airborne rise ends: the acceleration goes and the vertical speed is 0.
struct AirborneAccelRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::CheckThenCount;
    static constexpr bool kCopy = true;
    ZR_ROW_OF(AirborneAccel, airborneAccel, Duration);
    static void Set(BattleEntity& e, float v) {
        e.ReplaceAirborneAccel(e.airborneAccel().Accel, e.airborneAccel().StartYPos, v);
    }
    static void Expire(const StepContext&, BattleEntity& e) {
        e.RemoveAirborneAccel();
        e.ReplaceYAxisSpeed(0.0f);
    }
};

ZR_VALUE_ROW(GroupEnemySpawnListGenRow, BattleTimerGroupEnemySpawnListGen, battleTimerGroupEnemySpawnListGen, Guarded);
ZR_VALUE_ROW(InciEsncEnemySpawnListGenRow, BattleTimerInciEsncEnemySpawnListGen, battleTimerInciEsncEnemySpawnListGen,
             Guarded);
ZR_VALUE_ROW(ClashBossActivationDelayRow, BattleTimerClashBossActivationDelay, battleTimerClashBossActivationDelay,
             Guarded);
ZR_VALUE_ROW(PassiveEffectTriggerConditionRow, BattleUnitPassiveEffectTriggerTimer, battleUnitPassiveEffectTriggerTimer,
             Guarded);

// 26, 27, 43. Statuses that simply end.
#define ZR_PLAIN_STATUS_ROW(Row, Component, getter)                                             \
    struct Row : RowDefaults {                                                                  \
        static constexpr TimerKind kKind = TimerKind::Expiring;                                 \
        static constexpr bool kCopy = true;                                                     \
        ZR_ROW_OF(Component, getter, Duration);                                                 \
        static void Set(BattleEntity& e, float v) { e.Replace##Component(v); }                  \
        static void Expire(const StepContext&, BattleEntity& e) { e.Remove##Component(); }      \
    }

ZR_PLAIN_STATUS_ROW(NontargetableRow, BattleUnitStatusNontargetable, battleUnitStatusNontargetable);
ZR_PLAIN_STATUS_ROW(BreakawayRow, BattleUnitStatusBreakaway, battleUnitStatusBreakaway);
ZR_STATUS_ROW(StunRow, BattleUnitStatusStun, battleUnitStatusStun, RemoveStun);
ZR_STATUS_ROW(CurseRow, BattleUnitStatusCurse, battleUnitStatusCurse, RemoveCurse);
ZR_STATUS_ROW(ShackleRow, BattleUnitStatusShackle, battleUnitStatusShackle, RemoveShackle);
ZR_STATUS_ROW(BanishRow, BattleUnitStatusBanish, battleUnitStatusBanish, RemoveBanish);
ZR_STATUS_ROW(AirborneRow, BattleUnitStatusAirborne, battleUnitStatusAirborne, RemoveAirborne);
ZR_STATUS_ROW(SleepRow, BattleUnitStatusSleep, battleUnitStatusSleep, RemoveSleep);
ZR_STATUS_ROW(DisarmRow, BattleUnitStatusDisarm, battleUnitStatusDisarm, RemoveDisarm);
ZR_STATUS_ROW(ShrinkRow, BattleUnitStatusShrink, battleUnitStatusShrink, RemoveShrink);
ZR_STATUS_ROW(EnlargeRow, BattleUnitStatusEnlarge, battleUnitStatusEnlarge, RemoveEnlarge);
ZR_STATUS_ROW(CharmRow, BattleUnitStatusCharm, battleUnitStatusCharm, RemoveCharm);
ZR_STATUS_ROW(PuppetRow, BattleUnitStatusPuppet, battleUnitStatusPuppet, RemovePuppet);

// 39, 40. Fear and taunt keep their caster.
#define ZR_CAST_STATUS_ROW(Row, Component, getter, Removal)                                     \
    struct Row : RowDefaults {                                                                  \
        static constexpr TimerKind kKind = TimerKind::Expiring;                                 \
        static constexpr bool kCopy = true;                                                     \
        ZR_ROW_OF(Component, getter, Duration);                                                 \
        static void Set(BattleEntity& e, float v) { e.Replace##Component(v, e.getter().CastUnitEid); } \
        static void Expire(const StepContext& s, BattleEntity& e) { s.Logic().Removal(e); }     \
    }

ZR_CAST_STATUS_ROW(FearRow, BattleUnitStatusFear, battleUnitStatusFear, RemoveFear);
ZR_CAST_STATUS_ROW(TauntRow, BattleUnitStatusTaunt, battleUnitStatusTaunt, RemoveTaunt);
ZR_STATUS_ROW(SilenceRow, BattleUnitStatusSilence, battleUnitStatusSilence, RemoveSilence);
ZR_PLAIN_STATUS_ROW(SuperDefenseRow, BattleUnitStatusSuperDefense, battleUnitStatusSuperDefense);

// 42. A grab ends once its grabbing missile is gone or flagged destroyed; it reads no delta.
class GrabbedReleaseSystem final : public Ecs::IExecuteSystem {
public:
    explicit GrabbedReleaseSystem(StepContext& step)
        : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitStatusGrabbed())) {}
    void Execute() override {
        if (step_.ReadyToDeactivate()) return;
        group_->GetEntities(copy_);
        for (BattleEntity* e : copy_) {
            if (!e->isEnabled() || !e->hasBattleUnitStatusGrabbed()) continue;
            const BattleEntity* missile = step_.Entity(e->battleUnitStatusGrabbed().GrabberMissileEid);
            if (missile == nullptr || missile->isBattleDestroyed()) e->RemoveBattleUnitStatusGrabbed();
        }
        copy_.clear();
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

// 44. A ready skill that waits while its unit keeps making normal attacks earns a bonus: the
// bonus counts that battle time up.
class ActiveSkillBonusSystem final : public Ecs::IExecuteSystem {
public:
    explicit ActiveSkillBonusSystem(StepContext& step)
        : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitUsingNormalAttack())) {}
    void Execute() override {
        if (step_.ReadyToDeactivate()) return;
        const float delta = step_.Delta();
        group_->GetEntities(copy_);
        for (BattleEntity* e : copy_) {
            if (!e->isEnabled() || !e->hasBattleActiveSkillCooltime()) continue;
            if (e->battleActiveSkillCooltime().Value > 0.0f) continue;
            const float bonus = e->hasBattleUnitSkillCooltimeBonus() ? e->battleUnitSkillCooltimeBonus().Value : 0.0f;
            e->ReplaceBattleUnitSkillCooltimeBonus(delta + bonus);
        }
        copy_.clear();
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    std::vector<BattleEntity*> copy_;
};

// 45. A teleport's delay; its position stays.
struct TeleporterRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    static constexpr bool kCopy = true;
    ZR_ROW_OF(BattleUnitTeleporter, battleUnitTeleporter, Delay);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleUnitTeleporter(v, e.battleUnitTeleporter().Position); }
};

// 46. A multi-step attack: skill steps at rate 1, normal steps at the attack speed.
struct AttackSequenceRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    ZR_ROW_OF(BattleUnitAttackSequence, battleUnitAttackSequence, Duration);
    static void Set(BattleEntity& e, float v) {
        const auto& c = e.battleUnitAttackSequence();
        e.ReplaceBattleUnitAttackSequence(c.Index, v, c.IsSkill);
    }
    static float Rate(const StepContext&, BattleEntity& e) {
        return e.battleUnitAttackSequence().IsSkill ? 1.0f : AtkSpeedRateOf(&e);
    }
};

// 47. An assassin's first warp waits only in combat.
struct AssassinFirstWarpRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    static constexpr bool kAsksLogic = true;
    ZR_ROW_OF(BattleUnitTimerAssassinUnitFirstWarpDelay, battleUnitTimerAssassinUnitFirstWarpDelay, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleUnitTimerAssassinUnitFirstWarpDelay(v); }
    static bool Applies(const StepContext&, BattleEntity& e) { return IsUnitInCombat(&e); }
};

// 48. A jump's delay, at the unit's move speed.
struct UnitJumpDelayRow : RowDefaults {
    static constexpr TimerKind kKind = TimerKind::Guarded;
    ZR_ROW_OF(BattleUnitTimerJumpDelay, battleUnitTimerJumpDelay, Value);
    static void Set(BattleEntity& e, float v) { e.ReplaceBattleUnitTimerJumpDelay(v); }
    static float Rate(const StepContext&, BattleEntity& e) {
        return e.hasBattleUnitMoveSpeedRate() ? e.battleUnitMoveSpeedRate().Value : 1.0f;
    }
};

// 49. The generic timer, near the end of the step.
//
// Every watcher of the timer waits for it to run out (its filter asks for a value at or below
// 0) and nothing lowers a running timer to 0 between this walk and the watchers other than a
// replace, which collects on its own. So a timer that stays above 0 is written in place and
// reaches no collector: the watchers then see the same entities, in the same order, as when
// every step's count-down collected it. The one that runs out is replaced, as before.
//
// Most timers of a step run (aura buffs, attack groups, auras, wards: hundreds in a fight),
// and reading a timer through its entity waits on three loads in a row (the entity, its record
// list, the record). So the system keeps, beside the group, each member's timer record in the
// group's order: a member's record only changes when its timer is added, replaced or removed,
// which the group tells. The walk then reads the records alone (fetched a few members ahead)
// and touches an entity only to replace a timer that runs out. A count-down only changes the
// timer, whose watchers only collect, so the group does not change during the walk; if it did,
// members that leave would be skipped and members that enter visited at the end, as when
// walking the group itself.
class GenericTimerSystem final : public Ecs::IExecuteSystem {
public:
    explicit GenericTimerSystem(StepContext& step)
        : step_(step), group_(&step.battle->GetGroup(BattleMatcher::Timer())) {
        for (BattleEntity* e : *group_) Insert(e);
        added_ = group_->OnEntityAdded.Add(
            [this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) { Insert(static_cast<BattleEntity*>(e)); });
        removed_ = group_->OnEntityRemoved.Add(
            [this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) { Erase(*e); });
        updated_ = group_->OnEntityUpdated.Add([this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*,
                                                      Ecs::IComponent*) { Refresh(*static_cast<BattleEntity*>(e)); });
    }
    ~GenericTimerSystem() override {
        group_->OnEntityAdded.Remove(added_);
        group_->OnEntityRemoved.Remove(removed_);
        group_->OnEntityUpdated.Remove(updated_);
    }

    void Execute() override {
        if (live_ == 0 || step_.ReadyToDeactivate()) return;
        const float delta = step_.Delta();
        constexpr std::size_t kAhead = 8;
        walking_ = true;
        // By position: a member that enters during the walk is appended and visited too. The
        // walk reads the list of records alone until a timer runs out (a replace, after which
        // the lists are read again: its handlers may have changed them).
        TimerComponent* const* records = records_.data();
        std::size_t n = records_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(records[i + kAhead]);
            TimerComponent* record = records[i];
            if (record == nullptr) continue;
            const float value = record->Value;
            if (value <= 0.0f) continue;
            const float next = value - delta;
            if (next > 0.0f) {
                record->Value = next;
                continue;
            }
            entities_[i].entity->ReplaceTimer(next);
            records = records_.data();
            n = records_.size();
        }
        walking_ = false;
        Squeeze();
    }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // The record of the timer the entity holds now (a direct call: the entity's class is known).
    static TimerComponent* RecordOf(const BattleEntity& e) { return &e.BattleEntity::timer(); }

    void Insert(BattleEntity* e) {
        const std::uint32_t object = e->objectIndex();
        if (object >= at_.size()) at_.resize(object + 1, kNone);
        if (at_[object] != kNone) return;
        at_[object] = static_cast<std::uint32_t>(records_.size());
        records_.push_back(RecordOf(*e));
        entities_.push_back({e, object});
        ++live_;
    }
    void Erase(const Ecs::Entity& e) {
        const std::uint32_t object = e.objectIndex();
        if (object >= at_.size() || at_[object] == kNone) return;
        records_[at_[object]] = nullptr;
        entities_[at_[object]].entity = nullptr;
        at_[object] = kNone;
        --live_;
        Squeeze();
    }
    void Refresh(const BattleEntity& e) {
        const std::uint32_t object = e.objectIndex();
        if (object < at_.size() && at_[object] != kNone) records_[at_[object]] = RecordOf(e);
    }
    // Drops the holes of members that left, keeping the order, once there are more than a
    // quarter as many as members: the walk passes every hole in every step, while a squeeze
    // moves each member a bounded number of times per member that left.
    void Squeeze() {
        if (walking_ || 4 * (records_.size() - live_) <= live_) return;
        std::size_t to = 0;
        for (std::size_t from = 0; from < records_.size(); ++from) {
            if (records_[from] == nullptr) continue;
            at_[entities_[from].object] = static_cast<std::uint32_t>(to);
            records_[to] = records_[from];
            entities_[to] = entities_[from];
            ++to;
        }
        records_.resize(to);
        entities_.resize(to);
    }

    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
    // A member's entity with its entity object's number, which a squeeze needs for every member
    // (kept here, so that a squeeze reads no entity).
    struct Member {
        BattleEntity* entity;
        std::uint32_t object;
    };
    // The members' timer records and entities in the group's order (left ones as holes, null in
    // both, until squeezed), and each member's place by its entity object's number.
    std::vector<TimerComponent*> records_;
    std::vector<Member> entities_;
    std::vector<std::uint32_t> at_;
    std::size_t live_ = 0;
    bool walking_ = false;
    Ecs::HandlerToken added_ = 0;
    Ecs::HandlerToken removed_ = 0;
    Ecs::HandlerToken updated_ = 0;
};

template <class Row>
void AddRow(Feature& tree, StepContext& step, std::vector<std::string>& names, const char* name) {
    tree.Add<CountdownSystem<Row>>(step);
    names.emplace_back(name);
}

void AddSlot(Feature& tree, std::vector<std::string>& names, const char* name) {
    tree.Add<PendingSystem>(name);
    names.emplace_back(name);
}

void AddKit(Feature& tree, std::vector<std::string>& names, const char* name, std::unique_ptr<Ecs::ISystem> system) {
    tree.Add(std::move(system));
    names.emplace_back(name);
}

void AddKits(Feature& tree, std::vector<std::string>& names, std::initializer_list<const char*> systemNames,
             std::vector<std::unique_ptr<Ecs::ISystem>> systems) {
    auto system = systems.begin();
    for (const char* name : systemNames) AddKit(tree, names, name, std::move(*system++));
}

}  // namespace

void AddNamedTimers(Feature& tree, StepContext& step, std::vector<std::string>& names) {
    AddRow<PreAtkDelayRow>(tree, step, names, "TimerPreAtkDelaySystem");
    AddRow<PreSkillDelayRow>(tree, step, names, "TimerPreSkillDelaySystem");
    AddRow<GlobalSkillPreDelayRow>(tree, step, names, "TimerGlobalSkillPreDelaySystem");
    AddRow<UnitAtkDelayRow>(tree, step, names, "TimerUnitAtkDelaySystem");
    AddRow<UnitSkillDelayRow>(tree, step, names, "TimerUnitSkillDelaySystem");
    AddRow<UnitAppearDelayRow>(tree, step, names, "TimerUnitAppearDelaySystem");
    AddRow<UnitDeadDelayRow>(tree, step, names, "TimerUnitDeadDelaySystem");
    AddRow<UnitRetreatDelayRow>(tree, step, names, "TimerUnitRetreatDelaySystem");
    AddRow<UnitReviveDelayRow>(tree, step, names, "TimerUnitReviveDelaySystem");
    AddRow<UnitForceKillDelayRow>(tree, step, names, "TimerUnitForceKillDelaySystem");
    AddRow<ActiveSkillDotDurationRow>(tree, step, names, "TimerActiveSkillDotDurationSystem");
    AddRow<ActiveSkillCooltimeRow>(tree, step, names, "TimerActiveSkillCooltimeSystem");
    AddRow<DeckSkillCooltimeRow>(tree, step, names, "TimerDeckSkillCooltimeSystem");
    AddRow<DeckJoinCooltimeRow>(tree, step, names, "TimerDeckJoinCooltimeSystem");
    AddRow<OFDHPRecoverRow>(tree, step, names, "TimerOutFieldDeckPassiveEffectHPRecoverSystem");
    AddRow<OFDCoolReduceRow>(tree, step, names, "TimerOutFieldDeckPassiveEffectCoolReduceSystem");
    AddRow<OFDReviveRow>(tree, step, names, "TimerOutFieldDeckPassiveEffectReviveSystem");
    AddRow<OFDReviveCooltimeRow>(tree, step, names, "TimerOFDReviveCooltimeSystem");
    AddRow<OverrideSpeedRow>(tree, step, names, "TimerOverrideSpeedSystem");
    AddRow<AccelerationRow>(tree, step, names, "TimerAccelerationSystem");
    AddRow<AirborneAccelRow>(tree, step, names, "TimerAirborneAccelSystem");
    AddRow<GroupEnemySpawnListGenRow>(tree, step, names, "TimerGroupEnemySpawnListGenSystem");
    AddRow<InciEsncEnemySpawnListGenRow>(tree, step, names, "TimerInciEscnEnemySpawnListGenSystem");
    AddRow<ClashBossActivationDelayRow>(tree, step, names, "TimerClashBossActivationDelaySystem");
    AddRow<PassiveEffectTriggerConditionRow>(tree, step, names, "TimerPassiveEffectTriggerConditionSystem");
    AddRow<NontargetableRow>(tree, step, names, "TimerUnitStatusNontargetableDurationSystem");
    AddRow<BreakawayRow>(tree, step, names, "TimerUnitStatusBreakawayDurationSystem");
    AddRow<StunRow>(tree, step, names, "TimerUnitStatusStunDurationSystem");
    AddRow<CurseRow>(tree, step, names, "TimerUnitStatusCurseDurationSystem");
    AddRow<ShackleRow>(tree, step, names, "TimerUnitStatusShackleDurationSystem");
    AddRow<BanishRow>(tree, step, names, "TimerUnitStatusBanishDurationSystem");
    AddRow<AirborneRow>(tree, step, names, "TimerUnitStatusAirborneDurationSystem");
    AddRow<SleepRow>(tree, step, names, "TimerUnitStatusSleepDurationSystem");
    AddRow<DisarmRow>(tree, step, names, "TimerUnitStatusDisarmDurationSystem");
    AddRow<ShrinkRow>(tree, step, names, "TimerUnitStatusShrinkDurationSystem");
    AddRow<EnlargeRow>(tree, step, names, "TimerUnitStatusEnlargeDurationSystem");
    AddRow<CharmRow>(tree, step, names, "TimerUnitStatusCharmDurationSystem");
    AddRow<PuppetRow>(tree, step, names, "TimerUnitStatusPuppetDurationSystem");
    AddRow<FearRow>(tree, step, names, "TimerUnitStatusFearDurationSystem");
    AddRow<TauntRow>(tree, step, names, "TimerUnitStatusTauntDurationSystem");
    AddRow<SilenceRow>(tree, step, names, "TimerUnitStatusSilenceDurationSystem");
    tree.Add<Kits::TimerUnitStatusHILLStunDurationSystem>(step);
    names.emplace_back("TimerUnitStatusHILLStunDurationSystem");
    tree.Add<GrabbedReleaseSystem>(step);
    names.emplace_back("TimerUnitStatusGrabbedDurationSystem");
    AddRow<SuperDefenseRow>(tree, step, names, "TimerUnitStatusSuperDefenseDurationSystem");
    tree.Add<ActiveSkillBonusSystem>(step);
    names.emplace_back("TimerUnitActiveSkillBonusSystem");
    AddRow<TeleporterRow>(tree, step, names, "TimerTeleporterDelaySystem");
    AddRow<AttackSequenceRow>(tree, step, names, "TimerAttackSequenceSystem");
    AddRow<AssassinFirstWarpRow>(tree, step, names, "TimerAssassinUnitFirstWarpDelaySystem");
    AddRow<UnitJumpDelayRow>(tree, step, names, "TimerUnitJumpDelaySystem");
    // The hero-kit timers.
    AddSlot(tree, names, "TimerSkillHealDelaySystem");
    AddSlot(tree, names, "TimerSkillHealDebuffDelaySystem");
    AddKit(tree, names, "TimerStatueDurationSystem", std::make_unique<Kits::LeonidasTimerStatueDurationSystem>(step));
    AddKit(tree, names, "TimerWardBounceSystem", std::make_unique<Kits::VuzuvozTimerWardBounceSystem>(step));
    AddKit(tree, names, "TimerEnhanceBuffSystem", std::make_unique<Kits::YusnaTimerEnhanceBuffSystem>(step));
    AddKit(tree, names, "TimerCARTERSkillEffectDurationSystem", std::make_unique<Kits::TimerCARTERSkillEffectDurationSystem>(step));
    AddKits(tree, names, {"TimerKING_LANGSkillStartSystem", "TimerKING_LANGSkillHitSystem", "TimerKING_LANGSkillReturnSystem",
                          "TimerKING_LANGReturnPosSystem", "TimerKING_LANGSkillFinishedSystem"},
            Kits::MakeKING_LANGTimerSystems(step));
    tree.Add<Kits::TimerNKAHOSkillStartSystem>(step);
    names.emplace_back("TimerNKAHOSkillStartSystem");
}

std::unique_ptr<Ecs::ISystem> MakeGenericTimerSystem(StepContext& step) {
    return std::make_unique<GenericTimerSystem>(step);
}

}  // namespace Battle::Systems
