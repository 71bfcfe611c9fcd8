/*
 * Changes the hit points of units, from request entities and from timers. Damage, heal and
 * heal-bonus requests are collected by reactive systems, which look up the target by id, check
 * that it can take the request and replace its component; damage and heals also make an entity for
 * the number on screen. Two execute systems run timed healing: one writes hit points directly, the
 * other passes its heal to the logic service. A heal on a cursed unit is turned into a new damage
 * request, so it comes back through DamageSystem.
 */
#include "game/battle/systems/HealthSystems.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/BattleModes.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle::Systems {
namespace {

using GameEnums::StatTypeEnum;
using GameEnums::TeamType;
using Utilities::ZRInteger;

/// The two parts of a hit together; two parts near the 64-bit limit give the limit, never a
/// wrapped (negative) hit.
std::int64_t SumOfParts(std::int64_t ad, std::int64_t ap) {
    std::int64_t sum = 0;
    // A sum can overflow only when both parts have the same sign, so the sign of ad alone tells
    // which limit was passed.
    if (!__builtin_add_overflow(ad, ap, &sum)) return sum;
    return ad < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

/// Hit points less a hit, held inside the 64-bit range.
std::int64_t HPLess(std::int64_t hp, std::int64_t dmg) {
    std::int64_t left = 0;
    // The difference overflows only when hp and dmg have opposite signs: a negative dmg runs past
    // the upper limit, a positive one past the lower.
    if (!__builtin_sub_overflow(hp, dmg, &left)) return left;
    return dmg < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

const GameData::JsonObject::Unit* GDUnitOf(const BattleEntity& e) {
    return e.hasBattleGDUnit() ? e.battleGDUnit().GDUnit : nullptr;
}

void ShowNumber(BattleContext& battle, std::int32_t ownerEid, bool isHeal, std::int64_t value, bool isCritical) {
    BattleEntity* number = battle.CreateEntity();
    number->AddBattleEventDamageNum(ownerEid, isHeal, ZRInteger::FormattedStr(value), isCritical);
}

/// A unit that takes hit-point requests: in combat, neither broken away nor banished.
bool TakesRequests(const StepContext& s, const BattleEntity* unit) {
    return unit != nullptr && s.Logic().IsBtlUnitInCombat(unit) && !unit->hasBattleUnitStatusBreakaway() &&
           !unit->hasBattleUnitStatusBanish();
}

/// A reactive consumer of one request kind.
class RequestSystem : public Ecs::ReactiveSystem<BattleEntity> {
public:
    RequestSystem(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step), trigger_(trigger) {}

protected:
    // An entity may have been disabled or have lost its request since it was collected, so both
    // are checked again before it is applied.
    bool Filter(BattleEntity* e) override { return e->isEnabled() && trigger_.Matches(*e); }

    StepContext& step_;
    // Held by reference, so the matcher passed in has to outlive the system.
    const Ecs::Matcher& trigger_;
};

class DamageSystem final : public RequestSystem {
public:
    explicit DamageSystem(StepContext& step)
        : RequestSystem(step, BattleMatcher::BattleProxyDamage()),
          isIdleBattle_(IsBattleMode(step.battleName, BattleMode::Idle)),
          units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& requests) override {
        for (BattleEntity* request : requests) Apply(*request);
    }

private:
    static constexpr std::array<std::string_view, 3> kNkahoTokenFamilies = {"NKAHO_PLANTS_GRAB", "NKAHO_PLANTS_FIRE",
                                                                            "NKAHO_PLANTS_SPORE"};

    // Gives 0 outside test builds. Mode 1 keeps every target at 1 hit point or more; mode 2 shows
    // the number of an ordinary hit but leaves hit points and shields as they are.
    std::int32_t NoDieMode() const {
        if (!step_.isTestBuild || step_.manager == nullptr || !step_.manager->hasBtlMgrDebugNoDieByDamage()) return 0;
        return step_.manager->btlMgrDebugNoDieByDamage().Mode;
    }

    // Runs one hit through its stages in a fixed order: portal, true damage, immunity,
    // accumulation, shields, then hit points. Each stage can end the hit, so moving one changes
    // what the later ones see; accumulation, for example, comes before shields, so an accumulated
    // hit costs no shield.
    void Apply(BattleEntity& request) {
        const auto& proxy = request.battleProxyDamage();
        BattleEntity* target = step_.Entity(proxy.TargetEID);
        if (!TakesRequests(step_, target)) return;
        // A portal loses the share of its incident group's step, whatever the amounts.
        if (target->isBattlePortal()) {
            ApplyToPortal(request, *target);
            return;
        }
        std::int64_t ad = proxy.AttackDamage;
        std::int64_t ap = proxy.AbilityPower;
        const std::int32_t noDieMode = NoDieMode();
        const bool keepsAlive =
            (isIdleBattle_ && target->hasBattleTeam() && target->battleTeam().Value == TeamType::User) ||
            noDieMode == 1;
        // The lowest value a hit may leave: with 50 hit points and a hit of 80, the result is 1
        // for a target that is kept alive and 0 for others.
        const std::int64_t floor = keepsAlive ? 1 : 0;
        const std::int32_t targetEid = target->id().Value;
        // True damage goes past immunity, accumulation and shields, and feeds neither the deal
        // statistics nor the restore instances. The floor and Persevere still hold for it.
        if (request.isBattleProxyTrueDamage()) {
            const std::int64_t dmg = SumOfParts(ad, ap);
            std::int64_t hp = std::max(floor, HPLess(target->battleCurHP().Value, dmg));
            Persevere(*target, hp);
            target->ReplaceBattleCurHP(hp);
            ShowNumber(*step_.battle, targetEid, false, dmg, proxy.IsCritical);
            WriteLog(request, *target, dmg);
            return;
        }
        // Immune instances.
        const auto& immunes = ContextsExtensions::GetEntitiesWithBattleActiveSkillDmgImmune(*step_.battle, targetEid);
        bool immuneAD = false, immuneAP = false, immuneAll = false;
        for (const BattleEntity* inst : immunes) {
            // An instance marked destroyed can still be in the index, so it must be passed over
            // here, as in the accumulation and restore loops below.
            if (inst->isBattleDestroyed()) continue;
            const StatTypeEnum stat = inst->battleActiveSkillDmgImmune().ImmuneStat;
            if (stat == StatTypeEnum::TOTAL_ATK) immuneAll = true;
            if (stat == StatTypeEnum::AD) immuneAD = true;
            if (stat == StatTypeEnum::AP) immuneAP = true;
        }
        // The flags are gathered over all instances, so an AD immunity and an AP immunity from two
        // different ones together stop the whole hit.
        if (immuneAll || (immuneAD && immuneAP)) return;
        if (immuneAD) {
            // A hit made only of the immune part ends here without a number. A mixed one goes on
            // with the other part: 30 AD and 20 AP against AD immunity leaves 20.
            if (ap == 0) return;
            ad = 0;
        } else if (immuneAP) {
            if (ad == 0) return;
            ap = 0;
        }
        std::int64_t dmg = SumOfParts(ad, ap);
        // Accumulation takes the whole hit.
        const auto& accs = ContextsExtensions::GetEntitiesWithBattleActiveSkillDmgAcc(*step_.battle, targetEid);
        bool accumulated = false;
        for (BattleEntity* inst : accs) {
            if (inst->isBattleDestroyed()) continue;
            // Every live instance gets the full amount, not a share: a hit of 100 on a target with
            // two instances adds 100 to each.
            AddAccum(*inst, dmg);
            accumulated = true;
        }
        if (accumulated) dmg = 0;
        // This stands after accumulation, so an accumulated hit shows 0 in this mode, while in the
        // others it ends at the next check without a number.
        if (noDieMode == 2) {
            ShowNumber(*step_.battle, targetEid, false, dmg, proxy.IsCritical);
            return;
        }
        // Besides empty hits this stops negative ones, which HPLess would turn into a gain.
        if (dmg < 1) return;
        // Only the hit-point loss uses the remainder. If DamageShield returns 70 for a hit of 100,
        // the target loses 70, while the restore instances, the number and the log all take 100.
        const std::int64_t left = target->isBattleUnit() ? step_.Logic().DamageShield(*target, dmg) : dmg;
        const std::int64_t oldHP = target->battleCurHP().Value;
        std::int64_t hp = std::max(floor, HPLess(oldHP, left));
        Persevere(*target, hp);
        // Counted after the floor and Persevere have settled hp, so only the real loss is
        // credited: a hit of 80 on 50 hit points that leaves 0 counts as 50.
        CountDamage(proxy.AttackerUnitID, proxy.AttackerUnitTeam, oldHP, hp);
        target->ReplaceBattleCurHP(hp);
        const auto& restores = ContextsExtensions::GetEntitiesWithBattleActiveSkillDmgRestore(*step_.battle, targetEid);
        for (BattleEntity* inst : restores) {
            if (!inst->isBattleDestroyed()) AddAccum(*inst, dmg);
        }
        ShowNumber(*step_.battle, targetEid, false, dmg, proxy.IsCritical);
        if (step_.dropEffectOnDamage && target->hasBattleTeam() && target->battleTeam().Value == TeamType::Enemy) {
            step_.dropEffectOnDamage(*target);
        }
        WriteLog(request, *target, dmg);
    }

    static void AddAccum(BattleEntity& inst, std::int64_t dmg) {
        const std::int64_t before = inst.hasBattleActiveSkillAccumHP() ? inst.battleActiveSkillAccumHP().Value : 0;
        // Adds with the same limit as a hit, so a long accumulation stops at the 64-bit maximum
        // instead of turning negative.
        inst.ReplaceBattleActiveSkillAccumHP(SumOfParts(before, dmg));
    }

    void ApplyToPortal(BattleEntity& request, BattleEntity& portal) {
        // A request without a group index, or with one that names no step, changes nothing.
        if (!request.hasBattleProxyDamageIncidentGroupIndex() || step_.gameData == nullptr) return;
        const auto* spawn = step_.gameData->Get<GameData::JsonObject::RangedSpawn>("RS_ESSENCE_DEF");
        if (spawn == nullptr) return;
        const std::int32_t index = request.battleProxyDamageIncidentGroupIndex().Value;
        for (const auto* s : spawn->Steps) {
            if (s->index != index) continue;
            const float hp = portal.hasBattleUnitPortalHP() ? portal.battleUnitPortalHP().Value : 0.0f;
            // Portals keep a separate float value that does not go below 0: 20 less a step of 30
            // gives 0. A portal without the component is read as 0 and gets it here.
            portal.ReplaceBattleUnitPortalHP(Math::Max(0.0f, hp - s->incidentPortalDmgPct));
            return;
        }
    }

    // Saves a unit from a hit that would leave it at 1 or less, once per world unit for as long as
    // the battle keeps the set of ids. It changes hp in place and does not write the unit's hit
    // points, so the caller must call it before replacing them.
    void Persevere(BattleEntity& target, std::int64_t& hp) {
        // A result of exactly 1 counts too, so a unit held at 1 by the floor also sets it off.
        // Units without a world id have no key to be remembered by and are left out.
        if (hp > 1 || !target.hasBattleUnitWorldEid()) return;
        const std::int32_t worldEid = target.battleUnitWorldEid().Value;
        BattleContext& battle = *step_.battle;
        if (battle.hasBattlePersevereTriggeredWorldUnitEids() &&
            battle.battlePersevereTriggeredWorldUnitEids().Eids.count(worldEid) != 0) {
            return;
        }
        bool found = false;
        float duration = 0;
        for (const BattleEntity* inst : step_.Logic().GetPsvEffInstEsForUnit(target)) {
            if (!inst->hasBattleUnitPassiveEffectPersevere() || inst->isBattleDestroyed()) continue;
            const float d = inst->battleUnitPassiveEffectPersevere().Duration;
            // Several instances do not add up; the longest duration wins, so 2 and 3 give 3. The
            // found flag lets the first value stand whatever it is, instead of comparing it with
            // the initial 0.
            duration = found ? Math::Max(duration, d) : d;
            found = true;
        }
        if (!found) return;
        target.isBattleUnitPersevere(true);
        BuffInstArgs args;
        args.buffType = GameEnums::ActiveSkillEffectType::DMG_IMMUNE;
        // TOTAL_ATK is the stat that Apply reads as immunity to both parts of a hit. True damage
        // does not look at it.
        args.statType = StatTypeEnum::TOTAL_ATK;
        args.applyType = GameEnums::StatApplyTypeEnum::RATE;
        args.duration = duration;
        args.isGoodEffect = true;
        args.sourceTeam = TeamType::User;
        args.target = &target;
        args.auraEid = -1;
        LogicService& logic = step_.Logic();
        if (logic.hooks().createBuffInst) {
            logic.hooks().createBuffInst(args);  // a buff factory set in place of the service's own
        } else {
            logic.CreateBuffInst(args);
        }
        hp = 1;
        target.ReplaceBattleEventUnitPersevereGen(duration);
        // The set is copied, extended and put back with Replace, so the change goes through the
        // context like any other component change.
        auto eids = battle.hasBattlePersevereTriggeredWorldUnitEids() ? battle.battlePersevereTriggeredWorldUnitEids().Eids
                                                                      : std::unordered_set<std::int32_t>{};
        eids.insert(worldEid);
        battle.ReplaceBattlePersevereTriggeredWorldUnitEids(std::move(eids));
    }

    // Credits the hit points lost to the statistics entity that has the attacker's unit id and
    // team. Only the first match is changed; with no unit id, no game data, no record or no match,
    // nothing is counted.
    void CountDamage(const std::string& attackerUnitID, TeamType attackerTeam, std::int64_t oldHP, std::int64_t newHP) {
        if (attackerUnitID.empty() || step_.gameData == nullptr) return;
        const auto* attacker = step_.gameData->Get<GameData::JsonObject::Unit>(attackerUnitID);
        if (attacker == nullptr) return;
        const std::string* unitID = &attackerUnitID;
        if (std::find(kNkahoTokenFamilies.begin(), kNkahoTokenFamilies.end(), attacker->family) !=
            kNkahoTokenFamilies.end()) {
            // Damage by summoned plants counts for their summoner.
            for (BattleEntity* unit : *units_) {
                if (!unit->hasBattleTeam() || unit->battleTeam().Value != attackerTeam) continue;
                if (!unit->isBattleUnitFamilyNKAHO()) continue;
                // The first unit of that family on the attacker's team takes the credit. If none
                // is on the field, or it has no game data, the id stays that of the plant.
                if (const auto* gd = GDUnitOf(*unit)) unitID = &gd->id;
                break;
            }
        }
        for (BattleEntity* stat : ContextsExtensions::GetEntitiesWithBattleStatisticsUnitID(*step_.battle, *unitID)) {
            if (!stat->hasBattleTeam() || stat->battleTeam().Value != attackerTeam) continue;
            // The whole 64-bit difference counts: big hits are not cut to 32 bits.
            const std::int64_t before = stat->hasBattleStatisticsDeal() ? stat->battleStatisticsDeal().Value : 0;
            stat->ReplaceBattleStatisticsDeal(before + (oldHP - newHP));
            return;
        }
    }

    // Has to be called after the target's hit points are replaced, since the record takes the
    // value left after the hit, not the one before.
    void WriteLog(BattleEntity& request, BattleEntity& target, std::int64_t dmg) {
        if (!step_.isTestBuild || isIdleBattle_) return;
        if (step_.manager != nullptr && step_.manager->isBtlMgrDebugSuppressDamageLog()) return;
        const auto& proxy = request.battleProxyDamage();
        BattleEntity* log = step_.battle->CreateEntity();
        log->AddBattleLoggerData(1);
        log->isDontDestroyOnReset(true);
        // A request without an attacker unit leaves the level-only record, with no damage.
        if (proxy.AttackerUnitID.empty()) return;
        const auto* attacker =
            step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::Unit>(proxy.AttackerUnitID) : nullptr;
        const std::int64_t shield =
            target.hasBattleUnitShieldTotalCurHP() ? target.battleUnitShieldTotalCurHP().Value : 0;
        // The log gets the side opposite the target's. A target without a team is taken as User,
        // so its record says Enemy.
        const TeamType targetTeam = target.hasBattleTeam() ? target.battleTeam().Value : TeamType::User;
        log->AddBattleLoggerDamage(dmg, target.battleCurHP().Value, shield, proxy.IsCritical,
                                   request.isBattleProxyDamageByCurse(), attacker, GDUnitOf(target),
                                   targetTeam != TeamType::Enemy ? TeamType::Enemy : TeamType::User,
                                   std::chrono::system_clock::now());
    }

    bool isIdleBattle_;
    Ecs::Group<BattleEntity>* units_;
};

class HealSystem final : public RequestSystem {
public:
    explicit HealSystem(StepContext& step) : RequestSystem(step, BattleMatcher::BattleProxyHeal()) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& requests) override {
        for (BattleEntity* request : requests) Apply(*request);
    }

private:
    void Apply(BattleEntity& request) {
        const auto& proxy = request.battleProxyHeal();
        BattleEntity* unit = step_.Entity(proxy.TargetEID);
        if (!TakesRequests(step_, unit) || unit->isBattlePortal()) return;
        const float bonus = unit->hasBattleUnitHealBonusPct() ? unit->battleUnitHealBonusPct().Value : 0.0f;
        const float healInc = unit->hasBattleFinalStatHealInc() ? unit->battleFinalStatHealInc().Value : 0.0f;
        const float sum = bonus + healInc;
        // Both bonuses are percentages and are added before use: 20 and 30 turn a heal of 200 into
        // 300. A negative sum counts as 0, so it cannot bring a heal below its base amount.
        const float rate = Math::Max(0.0f, sum / 100.0f);
        const std::int64_t amount = Math::FloatMulti(proxy.Heal, rate + 1.0f);
        const std::int64_t maxHP = unit->battleFinalStatHP().Value;
        const std::int64_t hp = std::min(maxHP, unit->battleCurHP().Value + amount);
        // The curse takes the whole boosted amount, not just what would have fitted under the
        // maximum, and the unit's hit points are not touched here. The mark set on the new request
        // is what the damage log reads to tell curse damage apart.
        if (unit->hasBattleUnitStatusCurse()) {
            BattleEntity* damage = step_.Logic().CreateBattleProxyDamage(amount, 0, "CC_CURSE", TeamType::User,
                                                                          proxy.TargetEID, false, -1, false);
            damage->isBattleProxyDamageByCurse(true);
            return;
        }
        // The cap applies to the hit points only: at 90 of 100, a heal of 30 leaves 100 and still
        // shows 30.
        unit->ReplaceBattleCurHP(hp);
        // The number shows the boosted amount, whole (not cut to 32 bits).
        ShowNumber(*step_.battle, unit->id().Value, true, amount, false);
        // Only the unit's own bonus lights the effect; a heal raised by the heal-increase stat
        // alone does not.
        if (bonus > 0.0f) {
            BattleEntity* glow = step_.battle->CreateEntity();
            glow->AddBattleViewUnitBodyEffect(unit->id().Value, "heal_bonus", "heal_bonus",
                                              ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, 3.0f);
        }
    }
};

class AddHealBonusSystem final : public RequestSystem {
public:
    explicit AddHealBonusSystem(StepContext& step) : RequestSystem(step, BattleMatcher::BattleProxyAddHealBonusPct()) {}

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& requests) override {
        for (BattleEntity* request : requests) {
            const auto& proxy = request->battleProxyAddHealBonusPct();
            BattleEntity* unit = step_.Entity(proxy.TargetUnitEid);
            // Asks only for combat, unlike damage and heals, so units that are broken away or
            // banished take the bonus as well.
            if (unit == nullptr || !step_.Logic().IsBtlUnitInCombat(unit)) continue;
            const float before = unit->hasBattleUnitHealBonusPct() ? unit->battleUnitHealBonusPct().Value : 0.0f;
            // The total is held at 0 after every request, so order matters: from 20, -50 and then
            // +10 gives 10, while +10 and then -50 gives 0.
            unit->ReplaceBattleUnitHealBonusPct(Math::Max(0.0f, before + proxy.BonusPct));
        }
    }
};

class HPRestoreSystem final : public Ecs::IExecuteSystem {
public:
    explicit HPRestoreSystem(StepContext& step)
        : step_(step), units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())) {}

    void Execute() override {
        if (step_.ReadyToDeactivate()) return;
        const float dt = step_.Delta();
        // The loop works on a copy because it replaces components of the group's members. The
        // vector is a member so that its memory is reused, and it is emptied at the end so no
        // entity pointers are kept between steps.
        units_->GetEntities(copy_);
        LogicService* logic = copy_.empty() ? nullptr : &step_.Logic();
        for (BattleEntity* unit : copy_) {
            if (!unit->isEnabled() || !logic->IsBtlUnitInCombat(unit) || !unit->hasBattleUnitHPRestore()) continue;
            float timeLeft = unit->battleUnitHPRestore().TimeLeft;
            if (timeLeft <= 0.0f) {
                // Adding the interval to the overshoot keeps the ticks on pace: with an interval
                // of 1, -0.02 becomes 0.98 before this step's delta is taken off. The timer
                // restarts even when the unit has no restore stat, so a stat gained later waits
                // for the next tick.
                timeLeft = timeLeft + step_.Constant("DOT_EFFECT_INTERVAL");
                const float restore = unit->hasBattleFinalStatHPRestore() ? unit->battleFinalStatHPRestore().Value : 0.0f;
                if (restore > 0.0f) {
                    const std::int64_t maxHP = unit->battleFinalStatHP().Value;
                    // The stat is a percentage of maximum hit points: 2 on a maximum of 5000 gives
                    // 100 per tick.
                    const std::int64_t gain = Math::FloatMulti(maxHP, restore / 100.0f);
                    const std::int64_t cur = unit->battleCurHP().Value;
                    const std::int64_t hp = std::min(maxHP, cur + gain);
                    // Written only when it is a gain, so a full unit sees no component change and
                    // one above its maximum is not cut down to it.
                    if (hp > cur) unit->ReplaceBattleCurHP(hp);
                }
            }
            unit->ReplaceBattleUnitHPRestore(timeLeft - dt);
        }
        copy_.clear();
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> copy_;
};

class SelfLastingHealSystem final : public Ecs::IExecuteSystem {
public:
    explicit SelfLastingHealSystem(StepContext& step)
        : step_(step), heals_(&step.battle->GetGroup(BattleMatcher::BattleUnitPassiveEffectLastingHeal())) {}

    void Execute() override {
        if (step_.ReadyToDeactivate()) return;
        const float dt = step_.Delta();
        heals_->GetEntities(copy_);
        LogicService* logic = copy_.empty() ? nullptr : &step_.Logic();
        for (BattleEntity* inst : copy_) {
            if (!inst->isEnabled() || !inst->hasBattleUnitPassiveEffectLastingHeal()) continue;
            if (!inst->hasBattleUnitPassiveEffectOwnerEid()) continue;
            BattleEntity* owner = step_.Entity(inst->battleUnitPassiveEffectOwnerEid().Value);
            // While the owner is gone or out of combat the instance is skipped before its timer is
            // lowered, so the countdown pauses and later goes on from the same value.
            if (owner == nullptr || !logic->IsBtlUnitInCombat(owner)) continue;
            // A copy, not a reference: the component is replaced at the end of the turn, with the
            // interval and percentage read from here.
            const auto heal = inst->battleUnitPassiveEffectLastingHeal();
            float timeLeft = heal.TimeLeft;
            if (timeLeft <= 0.0f) {
                timeLeft = heal.Interval + timeLeft;
                // Based on the owner's maximum at the moment of the tick, so stat changes count at
                // once: 5 percent of 4000 is 200.
                const std::int64_t amount = Math::FloatMulti(owner->battleFinalStatHP().Value, heal.HealPct / 100.0f);
                const auto* gd = GDUnitOf(*owner);
                logic->HealUnit(gd != nullptr ? gd->id : std::string(), *owner, amount, "heal_1");
            }
            inst->ReplaceBattleUnitPassiveEffectLastingHeal(heal.Interval, heal.HealPct, timeLeft - dt);
        }
        copy_.clear();
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* heals_;
    std::vector<BattleEntity*> copy_;
};

}  // namespace

// The system classes are local to this file, so these functions are the only way to make them.
// Each system keeps a reference to the step, which must outlive it.
std::unique_ptr<Ecs::ISystem> MakeHPRestoreSystem(StepContext& step) { return std::make_unique<HPRestoreSystem>(step); }
std::unique_ptr<Ecs::ISystem> MakeSelfLastingHealSystem(StepContext& step) {
    return std::make_unique<SelfLastingHealSystem>(step);
}
std::unique_ptr<Ecs::ISystem> MakeHealSystem(StepContext& step) { return std::make_unique<HealSystem>(step); }
std::unique_ptr<Ecs::ISystem> MakeDamageSystem(StepContext& step) { return std::make_unique<DamageSystem>(step); }
std::unique_ptr<Ecs::ISystem> MakeAddHealBonusSystem(StepContext& step) {
    return std::make_unique<AddHealBonusSystem>(step);
}

}  // namespace Battle::Systems
