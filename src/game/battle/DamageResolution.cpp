// Damage resolution of one attack on one target: the dodge roll, then the landed hit (critical
// roll, AD and AP parts, passive modifiers, debuff bonus, life steal, on-hit passives, the main
// request and the attack's features, the sleep and puppet counters). The order of the steps is
// the order of the random draws and of the request entities.
#include <chrono>
#include <map>

#include "contexts/BattleEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::StatTypeEnum;

namespace {

// Keeps the attacker's instances with the kind's component whose target type accepts the target.
std::vector<BattleEntity*> Kept(const std::vector<BattleEntity*>& instances, bool (BattleEntity::*has)() const,
                                const GameData::JsonObject::Unit* gdTarget) {
    // The order of the input is kept. Callers roll once per kept instance in this order, so
    // reordering would hand the random draws to other instances.
    std::vector<BattleEntity*> out;
    for (BattleEntity* inst : instances) {
        if ((inst->*has)() && inst->hasBattleUnitPassiveEffectTargetType() &&
            LogicService::IsPsvEffTargetUnitValid(inst->battleUnitPassiveEffectTargetType().Value, gdTarget)) {
            out.push_back(inst);
        }
    }
    return out;
}

}  // namespace

// Returns true when the hit lands and false when the target dodged.
bool LogicService::ProcessHitDodge(BattleEntity& target, BattleEntity& attack) {
    const auto& info = attack.battleAttackerInfo();
    // Two sums are kept because the attack is tested against one dodge kind only, and a bonus for
    // the other kind must not help it.
    float adHitBonus = 0, apHitBonus = 0;
    if (attack.isBattleNormalAttack()) {
        const auto kept = Kept(GetPsvEffInstEsForUnit(info.Eid, info.Team), &BattleEntity::hasBattleUnitPassiveEffectAtkHPBelow,
                               target.battleGDUnit().GDUnit);
        if (!kept.empty()) {
            const float hpRate = GetBattleUnitHPRate(target);
            for (BattleEntity* inst : kept) {
                const auto& below = inst->battleUnitPassiveEffectAtkHPBelow();
                // Instances for other stats are skipped before their roll. CalcIsCritical and
                // ProcessDamageByAttackEntity read the same component again with rolls of their
                // own.
                if (below.StatType != StatTypeEnum::AD_HIT && below.StatType != StatTypeEnum::AP_HIT) continue;
                if (!(hpRate <= below.HPPct / 100.0f)) continue;
                if (Roll(below.Chance / 100.0f)) {
                    if (below.StatType == StatTypeEnum::AP_HIT) apHitBonus = apHitBonus + below.Value;
                    else adHitBonus = adHitBonus + below.Value;
                }
            }
        }
    }
    bool dodged = false;
    // One dodge roll at most is made. An attack with both rates above 0 is tested against AD dodge
    // alone, and the AP test is reached just when ADRate is 0 or less. With neither rate above 0
    // the hit cannot be dodged.
    if (info.ADRate > 0.0f) dodged = CalcIsADDodge(target, adHitBonus + info.FinalADHit);
    else if (info.APRate > 0.0f) dodged = CalcIsAPDodge(target, apHitBonus + info.FinalAPHit);
    if (!dodged) return true;
    // Clearing the flag first makes the next line a real change from false to true, even if an
    // earlier dodge left it set.
    target.isBattleEventUnitDodge(false);
    target.isBattleEventUnitDodge(true);
    if (IsTestLogOn()) {
        BattleEntity* log = _currentBattleContext->CreateEntity();
        log->AddBattleLoggerData(1);
        log->isDontDestroyOnReset(true);
        log->AddBattleLoggerDodge(info.GDUnit, target.battleGDUnit().GDUnit, GetOppositeTeam(target),
                                  std::chrono::system_clock::now());
    }
    return false;
}

// Turns one landed hit into request entities and returns whether it was critical. It does not call
// ProcessHitDodge, so the dodge must be settled before this call.
bool LogicService::ProcessDamageByAttackEntity(BattleEntity& attack, BattleEntity& target) {
    // 1. The critical roll comes first.
    const bool isCritical = CalcIsCritical(attack, target);
    // This reference is read until the main request is created, so the attacker info on the attack
    // must stay in place through every step in between, the passive hook included.
    const auto& info = attack.battleAttackerInfo();
    const std::string unitID = info.GDUnit ? info.GDUnit->id : std::string();
    // 2. The attacker may be gone; the snapshot stands for it.
    BattleEntity* attacker = EntityWithId(info.Eid);
    const bool normal = attack.isBattleNormalAttack();
    // 3. Attack type rate.
    float atkTypeRate = 1.0f;
    // A skill bonus is read just for attacks that are not normal ones; a non-normal attack without
    // the bonus keeps the rate of 1.
    if (normal) {
        // The unit's delay, not the stat row's: a negative row delay stands for the motion length.
        const auto* stat = info.GDUnit ? info.GDUnit->GetUnitStat() : nullptr;
        const float atkDelay = info.GDUnit ? info.GDUnit->atkDelay_s : 0.0f;
        const float normalRate = stat ? stat->normal_atkRate : 0.0f;
        // Slower units hit harder per attack: a delay of 1.5 over a base of 1 with a
        // normal_atkRate of 1 gives 1.5. Without unit data or a stat row the rate is 0, and of the
        // main damage just the maximum-HP share is left.
        atkTypeRate = (atkDelay / RuleConstant("ATK_DELAY_BASE")) * normalRate;
    } else if (attack.hasBattleActiveSkillBonus()) {
        atkTypeRate = attack.battleActiveSkillBonus().Value;
    }
    // 4. Divider.
    const std::int32_t divider = attack.hasBattleAttackDamageDivider() ? attack.battleAttackDamageDivider().Value : 1;
    // 5. Critical damage after the target's resistance (none between team mates).
    const float res = info.Team == target.battleTeam().Value ? 0.0f : GetCridResPct(target.id().Value);
    // The clamp comes before the bonus of step 10, so surplus resistance cannot eat that bonus: 50
    // critical damage against 80 resistance gives 0, and a CRID bonus of 20 then still counts in
    // full.
    const float critDmgPct = Math::Max(0.0f, info.FinalCriDmg - res);
    // 6. Ignore defence.
    const bool isIgnoreDef = attack.isBattleAttackIgnoreDef();
    // 7. Maximum-HP share: bosses and elites take no roll.
    const auto* gdTarget = target.battleGDUnit().GDUnit;
    // Staying at 0 means no share; steps 11 and 12 test for that.
    float maxHPPct = 0;
    if (attack.hasBattleAttackMaxHPProportionDmg() && gdTarget != nullptr && !gdTarget->IsMonTypeBossOrElite()) {
        const auto& share = attack.battleAttackMaxHPProportionDmg();
        // One roll decides for both damage parts, and it is drawn only when the attack has the
        // component and the target qualifies.
        if (Roll(share.ChancePct / 100.0f)) maxHPPct = share.ProportionPct;
    }
    // 8. Ignore-defence fractions and the passives' ignore-defence rolls (three passes).
    float ignoreADRate = info.FinalADIgnoreDef / 100.0f;
    // From here the rates are fractions, while the passive values are percentages and need the
    // division by 100 before they are added.
    float ignoreAPRate = info.FinalAPIgnoreDef / 100.0f;
    std::vector<BattleEntity*> instances;
    if (normal) {
        // Fetched once and shared by the three passes here and by step 9; for other attacks the
        // list stays empty.
        instances = GetPsvEffInstEsForUnit(info.Eid, info.Team);
        for (BattleEntity* inst : Kept(instances, &BattleEntity::hasBattleUnitPassiveEffectAtkIgnoreADDef, gdTarget)) {
            const auto& p = inst->battleUnitPassiveEffectAtkIgnoreADDef();
            if (Roll(p.Chance / 100.0f)) ignoreADRate += p.Value / 100.0f;
        }
        for (BattleEntity* inst : Kept(instances, &BattleEntity::hasBattleUnitPassiveEffectAtkIgnoreAPDef, gdTarget)) {
            const auto& p = inst->battleUnitPassiveEffectAtkIgnoreAPDef();
            if (Roll(p.Chance / 100.0f)) ignoreAPRate += p.Value / 100.0f;
        }
        // A single roll covers both rates, so a total-defence passive helps AD and AP together or
        // not at all.
        for (BattleEntity* inst : Kept(instances, &BattleEntity::hasBattleUnitPassiveEffectAtkIgnoreTotalDef, gdTarget)) {
            const auto& p = inst->battleUnitPassiveEffectAtkIgnoreTotalDef();
            if (Roll(p.Chance / 100.0f)) {
                ignoreADRate += p.Value / 100.0f;
                ignoreAPRate += p.Value / 100.0f;
            }
        }
    }
    // A rate of 1 already removes the whole defence, so stacked passives stop there: 0.7 + 0.5
    // becomes 1.
    ignoreADRate = Math::Min(1.0f, ignoreADRate);
    ignoreAPRate = Math::Min(1.0f, ignoreAPRate);
    // 9. HP-below bonuses by stat (every instance takes part, whatever its stat).
    const float hpRate = GetBattleUnitHPRate(target);
    // Holds the sum of the successful bonuses per stat. CRIR and hit instances also roll here
    // although no later step reads their sums; filtering them out would shift the random draws
    // that follow.
    std::map<StatTypeEnum, float> bonus;
    if (normal) {
        for (BattleEntity* inst : Kept(instances, &BattleEntity::hasBattleUnitPassiveEffectAtkHPBelow, gdTarget)) {
            const auto& below = inst->battleUnitPassiveEffectAtkHPBelow();
            if (!(hpRate <= below.HPPct / 100.0f)) continue;
            // A new key starts at 0, so several successes for one stat add up.
            if (Roll(below.Chance / 100.0f)) bonus[below.StatType] += below.Value;
        }
    }
    // Looks up without inserting; a stat with no successful roll reads as 0, which leaves both the
    // added terms and the percentage factors below unchanged.
    auto b = [&bonus](StatTypeEnum s) {
        const auto it = bonus.find(s);
        return it == bonus.end() ? 0.0f : it->second;
    };
    // 10. Critical percent with its bonus.
    const float critPct = critDmgPct + b(StatTypeEnum::CRID);
    const float maxHP = Math::ToFloat(target.battleFinalStatHP().Value);
    // 11. AD part.
    const float givenAD = CalcGivenDamage((b(StatTypeEnum::AD) / 100.0f + 1.0f) * info.FinalAD, critPct, isCritical);
    // The attack type rate scales the AD damage after spread and critical, but not the maximum-HP
    // share added next.
    float xAD = atkTypeRate * (givenAD * info.ADRate);
    // A 5 percent share of 20000 maximum HP at an ADRate of 1 adds 1000. The share gets no spread
    // or critical factor, yet it still passes through defence, amplification and the divider in
    // CalcFinalAttackDamage.
    if (maxHPPct > 0.0f) xAD = xAD + ((maxHPPct * maxHP) / 100.0f) * info.ADRate;
    // This bonus scales the existing rate instead of adding to it: 0.4 with a bonus of 50 becomes
    // 0.6, and a rate of 0 stays 0.
    const float adIgnore = ignoreADRate * (b(StatTypeEnum::AD_IG_DEF) / 100.0f + 1.0f);
    // Penetration bonuses add points, while the amplification bonus on the next line is a factor:
    // a FinalADAmp of 20 with a bonus of 50 becomes 30.
    const float adPene = b(StatTypeEnum::AD_PENE) + info.FinalADPene;
    const float adAmp = (b(StatTypeEnum::AD_AMP) / 100.0f + 1.0f) * info.FinalADAmp;
    const std::int64_t finalAD = CalcFinalAttackDamage(target, xAD, divider, isIgnoreDef, adIgnore, adPene, adAmp);
    // 12. AP part (its spread draw follows the AD one; both draw even at rate 0).
    const float givenAP = CalcGivenDamage((b(StatTypeEnum::AP) / 100.0f + 1.0f) * info.FinalAP, critPct, isCritical);
    float xAP = atkTypeRate * (givenAP * info.APRate);
    // Uses the same successful roll as the AD part, so an attack with both rates above 0 gets a
    // share in each, weighted by its rate.
    if (maxHPPct > 0.0f) xAP = xAP + ((maxHPPct * maxHP) / 100.0f) * info.APRate;
    const float apIgnore = ignoreAPRate * (b(StatTypeEnum::AP_IG_DEF) / 100.0f + 1.0f);
    const float apPene = b(StatTypeEnum::AP_PENE) + info.FinalAPPene;
    const float apAmp = (b(StatTypeEnum::AP_AMP) / 100.0f + 1.0f) * info.FinalAPAmp;
    const std::int64_t finalAP = CalcFinalAbilityPower(target, xAP, divider, isIgnoreDef, apIgnore, apPene, apAmp);
    // 13. Debuff bonus: its own request, undivided, never marked critical.
    if (attack.hasBattleAttackDebuffBonusDamage()) {
        // The target's harmful effect instances, through the index of entities by owner.
        std::int32_t count = 0;
        for (const BattleEntity* e :
             ContextsExtensions::GetEntitiesWithBattleOwnerUnitEID(*_currentBattleContext, target.id().Value)) {
            if (e->isBattleActiveSkillEffectInst() && !e->isBattleActiveSkillIsGoodEffect()) ++count;
        }
        // Harmful effect instances and crowd-control statuses are summed: two harmful effects on a
        // stunned target count as 3.
        count += GetUnitTotalCCCount(target);
        // With nothing to count, neither the two extra spread draws nor the extra request take
        // place.
        if (count >= 1) {
            const float pct = attack.battleAttackDebuffBonusDamage().Pct;
            const float n = static_cast<float>(count);
            // The count multiplies the bonus: pct 10, FinalAD 500 and three debuffs give 150
            // before the AD bonus, spread and critical. The attack type rate and the maximum-HP
            // share are not part of it.
            const float gAD = CalcGivenDamage((b(StatTypeEnum::AD) / 100.0f + 1.0f) * ((pct / 100.0f) * (info.FinalAD * n)),
                                              critPct, isCritical) * info.ADRate;
            const std::int64_t bonusAD = CalcFinalAttackDamage(target, gAD, 1, isIgnoreDef, adIgnore, adPene, adAmp);
            const float gAP = CalcGivenDamage((b(StatTypeEnum::AP) / 100.0f + 1.0f) * ((pct / 100.0f) * (info.FinalAP * n)),
                                              critPct, isCritical) * info.APRate;
            const std::int64_t bonusAP = CalcFinalAbilityPower(target, gAP, 1, isIgnoreDef, apIgnore, apPene, apAmp);
            // The critical factor is already inside the amounts although the request is marked as
            // not critical. This request is created before the main one.
            CreateBattleProxyDamage(bonusAD, bonusAP, unitID, info.Team, target.id().Value, false, info.IncidentGroupIndex,
                                    false);
        }
    }
    // 14. Life steal.
    ProcessVampByAttackEntity(attack, finalAD, finalAP);
    // 15. On-hit and when-hit passive effects of a normal attack.
    if (normal) {
        // An installed hook replaces the built-in method; the two never both run. Either way the
        // call precedes the main request, so entities it creates come earlier than that one.
        if (env_.hooks.processOnHitPassives) {
            env_.hooks.processOnHitPassives(attack, target, isCritical, finalAD, finalAP);
        } else {
            ProcessOnHitPassives(attack, target, isCritical, finalAD, finalAP);
        }
    }
    // 16. The main request, then the attack's features, then the hit counters.
    CreateBattleProxyDamage(finalAD, finalAP, unitID, info.Team, target.id().Value, isCritical, info.IncidentGroupIndex,
                            false);
    ProcessEffectPushUnit(attack, target);
    ProcessEffectDispel(attack, target);
    // Recovery and protector act on the attacker's own entity and are skipped when it is gone;
    // push and dispel above do not need it.
    if (attacker != nullptr) {
        ProcessEffectRecovery(attack, *attacker);
        ProcessEffectProtector(attack, *attacker);
    }
    // Runs once per landed hit, whatever the damage was, and the debuff request adds no further
    // count.
    ProcessAtkCountLogic(target);
    return isCritical;
}

// Heals from the final AD and AP damage of the main hit. The debuff bonus is not passed in and so
// restores nothing.
void LogicService::ProcessVampByAttackEntity(BattleEntity& attack, std::int64_t finalAttackDamage,
                                             std::int64_t finalAbilityPower) {
    if (!attack.hasBattleAttackVamp()) return;
    const auto& vamp = attack.battleAttackVamp();
    const auto& info = attack.battleAttackerInfo();
    // Both shares are summed before the single rounding: 50 percent of 3 AD and of 3 AP heal 3,
    // where rounding each part would give 2.
    const std::int64_t heal = Math::FloorToLong((vamp.ADPct / 100.0f) * Math::ToFloat(finalAttackDamage) +
                                                (vamp.APPct / 100.0f) * Math::ToFloat(finalAbilityPower));
    BattleEntity* e = _currentBattleContext->CreateEntity();
    // The request names the attacker by id from the snapshot, so it is made even if the entity is
    // gone, and also for a heal of 0.
    e->AddBattleProxyHeal(heal, info.Eid, info.GDUnit ? info.GDUnit->id : std::string());
}

// Counts landed hits on a sleeping or puppet target. The two counters are independent, so a target
// with both statuses advances both.
void LogicService::ProcessAtkCountLogic(BattleEntity& target) {
    if (target.hasBattleUnitStatusSleep()) {
        // A missing counter reads as 0, so the first hit adds the component with 1 and later hits
        // replace it.
        const std::int32_t n = target.hasBattleUnitSleepAccumAtkCount() ? target.battleUnitSleepAccumAtkCount().Value : 0;
        if (target.hasBattleUnitSleepAccumAtkCount()) target.ReplaceBattleUnitSleepAccumAtkCount(n + 1);
        else target.AddBattleUnitSleepAccumAtkCount(n + 1);
    }
    // Same scheme as for sleep; without the status the counter is left as it is, not reset.
    if (target.hasBattleUnitStatusPuppet()) {
        const std::int32_t n = target.hasBattleUnitPuppetAccumAtkCount() ? target.battleUnitPuppetAccumAtkCount().Value : 0;
        if (target.hasBattleUnitPuppetAccumAtkCount()) target.ReplaceBattleUnitPuppetAccumAtkCount(n + 1);
        else target.AddBattleUnitPuppetAccumAtkCount(n + 1);
    }
}

}  // namespace Battle
