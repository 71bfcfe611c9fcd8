// Hit chance and damage formula: the critical roll, the AD and AP dodge rolls, the given damage
// with its spread, the tank floor, the final AD and AP damage, and the damage requests.
#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::StatTypeEnum;

// Gives the percentage points that CalcIsCritical takes off the attacker's critical chance. Just
// the first passive instance with the component counts, so several of them do not add up, and a
// unit that is not in combat gives 0.
float LogicService::GetCriRateDecreasePct(std::int32_t unitEid) const {
    const BattleEntity* unit = EntityWithId(unitEid);
    if (!IsBtlUnitInCombat(unit)) return 0;
    const BattleEntity* first =
        FirstInstanceWith(GetPsvEffInstEsForUnit(*unit), &BattleEntity::hasBattleUnitPassiveEffectCrirDecrease);
    return first ? first->battleUnitPassiveEffectCrirDecrease().Value : 0.0f;
}

// The final stat counts in or out of combat, while the passive part needs a unit in combat. The
// passive is added to the resistance, so a higher value means weaker criticals: a stat of 20 and a
// first passive of 15 return 35.
float LogicService::GetCridResPct(std::int32_t unitEid) const {
    const BattleEntity* unit = EntityWithId(unitEid);
    if (unit == nullptr) return 0;
    float res = unit->battleFinalStatCridRes().Value;
    if (IsBtlUnitInCombat(unit)) {
        const BattleEntity* first =
            FirstInstanceWith(GetPsvEffInstEsForUnit(*unit), &BattleEntity::hasBattleUnitPassiveEffectCridDecrease);
        if (first) res = res + first->battleUnitPassiveEffectCridDecrease().Value;
    }
    return res;
}

// An attack marked as always critical returns before the combat check and before the rolls here,
// so it succeeds even on a target out of combat and draws nothing.
bool LogicService::CalcIsCritical(BattleEntity& attackE, BattleEntity& targetUnitE) {
    if (attackE.isBattleAttackAlwaysCritical()) return true;
    if (!IsBtlUnitInCombat(&targetUnitE)) return false;
    const auto& info = attackE.battleAttackerInfo();
    // Between team mates the target's decrease is ignored, as the critical resistance is in
    // ProcessDamageByAttackEntity.
    const float decrease = info.Team == targetUnitE.battleTeam().Value ? 0.0f : GetCriRateDecreasePct(targetUnitE.id().Value);
    float bonus = 0;
    if (attackE.isBattleNormalAttack()) {
        const auto* gdTarget = targetUnitE.battleGDUnit().GDUnit;
        std::vector<BattleEntity*> kept;
        for (BattleEntity* inst : GetPsvEffInstEsForUnit(info.Eid, info.Team)) {
            // The stat is not tested at this point, so kept can hold instances for other stats;
            // the loop below skips those.
            if (inst->hasBattleUnitPassiveEffectAtkHPBelow() && inst->hasBattleUnitPassiveEffectTargetType() &&
                IsPsvEffTargetUnitValid(inst->battleUnitPassiveEffectTargetType().Value, gdTarget)) {
                kept.push_back(inst);
            }
        }
        if (!kept.empty()) {
            const float hpRate = GetBattleUnitHPRate(targetUnitE);
            for (BattleEntity* inst : kept) {
                const auto& below = inst->battleUnitPassiveEffectAtkHPBelow();
                // Other stats leave before their Roll, so they draw nothing here.
                // ProcessDamageByAttackEntity later makes its own, separate rolls over the same
                // kind of instance.
                if (below.StatType != StatTypeEnum::CRIR) continue;
                // HPPct is a percentage and hpRate a fraction: with HPPct 25 the bonus is open at
                // a rate of 0.25 or lower, the limit included.
                if (!(hpRate <= below.HPPct / 100.0f)) continue;
                if (Roll(below.Chance / 100.0f)) bonus = bonus + below.Value;
            }
        }
    }
    // All three terms are percentage points. A rate of 25, a bonus of 10 and a decrease of 15 give
    // 20, rolled as 0.2. The lower clamp keeps a large decrease from producing a negative chance.
    const float chance = Math::Max(0.0f, (bonus + info.FinalCriRate) - decrease);
    return Roll(chance / 100.0f);
}

// The cap limits the dodge stat before the hit value is subtracted, so hit still bites on a unit
// far above the cap. With a cap of 60, a stat of 80 and a hit of 10 the chance is 50; capping last
// would leave it at 60.
bool LogicService::CalcIsADDodge(BattleEntity& unit, float finalADHit) {
    const float chance =
        Math::Max(0.0f, Math::Min(RuleConstant("AD_DOD_MAX_CAP"), unit.battleFinalStatADDod().Value) - finalADHit);
    // A disabled unit cannot dodge and returns without a random draw.
    if (IsBtlUnitDisabled(unit)) return false;
    return Roll(chance / 100.0f);
}

// Mirrors CalcIsADDodge with the AP stat and its own cap constant: cap first, then subtract hit,
// then clamp at 0.
bool LogicService::CalcIsAPDodge(BattleEntity& unit, float finalAPHit) {
    const float chance =
        Math::Max(0.0f, Math::Min(RuleConstant("AP_DOD_MAX_CAP"), unit.battleFinalStatAPDod().Value) - finalAPHit);
    if (IsBtlUnitDisabled(unit)) return false;
    return Roll(chance / 100.0f);
}

// Applies the random spread and, for a critical, the extra percentage. With DMG_RANDOM at 5 the
// spread factor lies between 0.95 and 1.05. A critical of 200 damage with criDmgPct 50 and a draw
// of 0 gives 300.
float LogicService::CalcGivenDamage(float damage, float criDmgPct, bool isCritical) {
    const float spreadPct = RuleConstant("DMG_RANDOM");
    // The draw comes before the critical branch, so both outcomes use up one number and later
    // draws of this battle keep their place.
    const float r = env_.random->Float(env_.battleName, -spreadPct, spreadPct);
    const float spread = (r + 100.0f) / 100.0f;
    if (!isCritical) return spread * damage;
    return ((criDmgPct / 100.0f + 1.0f) * damage) * spread;
}

// Raises the defence of a TNK unit to a minimum; other units, and targets without unit data, keep
// their own value. The AD and AP formulas call it separately, each with its own defence.
float LogicService::GetTankerDef(float unitDef, const BattleEntity& targetE) const {
    const auto* gdUnit = targetE.battleGDUnit().GDUnit;
    if (gdUnit == nullptr || gdUnit->Specialty() != GameEnums::Specialty::TNK) return unitDef;
    float floor = RuleConstant("TANKER_MIN_TOTAL_DEF");
    // A tank whose World unit is gone (or that has none) keeps the plain floor.
    if (targetE.hasBattleUnitWorldEid() && env_.world != nullptr) {
        const WorldEntity* worldUnit = ContextsExtensions::GetEntityWithId(*env_.world, targetE.battleUnitWorldEid().Value);
        if (worldUnit != nullptr && worldUnit->hasWorldUnitGearPartGB()) {
            const auto& guid = worldUnit->worldUnitGearPartGB().gearGuid;
            // A non-empty gear guid replaces the plain floor; the two constants are not added
            // together.
            if (guid.has_value() && !guid->empty()) floor = RuleConstant("TANKER_MIN_TOTAL_DEF_GEAR_B");
        }
    }
    // The floor can only raise the defence: with a floor of 100, a defence of 40 becomes 100 and
    // one of 150 stays.
    return Math::Max(floor, unitDef);
}

namespace {

// The shared tail of the AD and AP formulas. A divider of 0 or less (which no attack factory
// sets) is read as 1: dividing by it would give infinity or a sign flip, then a clamped or
// zeroed damage; an undivided hit is the sound reading.
struct DamageConstants {
    // UNIT_DEF_BASE is in defence points: a defence equal to it gives a reduction of one half. The
    // other three are percentages.
    float UNIT_DEF_BASE, UNIT_DMG_REDUCE_MAX, ATK_AMP_MIN, ATK_AMP_MAX;
};

std::int64_t FinalDamage(const DamageConstants& k, float def, float res, float dmgReduce, float givenDmg,
                         std::int32_t damageDivider, bool isIgnoreDef, float ignoreDefRate, float penePct,
                         float ampPct) {
    // Ignoring defence removes just the defence term; res still reduces the damage.
    const float d = isIgnoreDef ? 0.0f : def;
    const float c = (1.0f - ignoreDefRate) * d;
    // Penetration is set against res in percentage points. When it exceeds res the second term
    // turns negative and eats into the defence share; the clamp on the sum then stops at 0, so
    // penetration alone cannot raise damage above the given amount.
    float reduce = c / (k.UNIT_DEF_BASE + c) + (res - penePct) / 100.0f;
    reduce = Math::Max(0.0f, Math::Min(k.UNIT_DMG_REDUCE_MAX / 100.0f, reduce));
    const float amp = Math::Max(k.ATK_AMP_MIN, Math::Min(k.ATK_AMP_MAX, ampPct));
    float x = ((1.0f - reduce) * givenDmg) * (amp / 100.0f + 1.0f);
    // This reduction is a separate factor after the clamp, so UNIT_DMG_REDUCE_MAX does not limit
    // it. A dmgReduce above 100 turns x negative, which the last line reads as 0.
    x = x * (1.0f - dmgReduce / 100.0f);
    const std::int32_t divider = damageDivider > 0 ? damageDivider : 1;
    x = (1.0f / static_cast<float>(divider)) * x;
    // Rounding is downward, so a result under 1 is a hit of 0 damage.
    const std::int64_t floored = Math::FloorToLong(x);
    return floored < 0 ? 0 : floored;
}

}  // namespace

// The super defence status is tested first and fixes the result at 1, whatever the given damage,
// divider or ignored defence. Otherwise the AD stats of the target, with the tank floor applied,
// go through FinalDamage.
std::int64_t LogicService::CalcFinalAttackDamage(const BattleEntity& targetE, float givenDmg, std::int32_t damageDivider,
                                                 bool isIgnoreDef, float ignoreADDefRate, float adPenePct,
                                                 float adAmpPct) const {
    if (targetE.hasBattleUnitStatusSuperDefense()) return 1;
    const float def = GetTankerDef(targetE.battleFinalStatADDef().Value, targetE);
    return FinalDamage({RuleConstant("UNIT_DEF_BASE"), RuleConstant("UNIT_DMG_REDUCE_MAX"), RuleConstant("ATK_AMP_MIN"),
                        RuleConstant("ATK_AMP_MAX")},
                       def, targetE.battleFinalStatADRes().Value, targetE.battleFinalStatADDmgReduce().Value, givenDmg,
                       damageDivider, isIgnoreDef, ignoreADDefRate, adPenePct, adAmpPct);
}

// The AP counterpart of CalcFinalAttackDamage, with the same fixed 1 under super defence; a change
// to the shared steps belongs in FinalDamage so that both stay equal.
std::int64_t LogicService::CalcFinalAbilityPower(const BattleEntity& targetE, float givenDmg, std::int32_t damageDivider,
                                                 bool isIgnoreDef, float ignoreAPDefRate, float apPenePct,
                                                 float apAmpPct) const {
    if (targetE.hasBattleUnitStatusSuperDefense()) return 1;
    const float def = GetTankerDef(targetE.battleFinalStatAPDef().Value, targetE);
    return FinalDamage({RuleConstant("UNIT_DEF_BASE"), RuleConstant("UNIT_DMG_REDUCE_MAX"), RuleConstant("ATK_AMP_MIN"),
                        RuleConstant("ATK_AMP_MAX")},
                       def, targetE.battleFinalStatAPRes().Value, targetE.battleFinalStatAPDmgReduce().Value, givenDmg,
                       damageDivider, isIgnoreDef, ignoreAPDefRate, apPenePct, apAmpPct);
}

// Counts kinds of status, not their sources or stacks: a unit that is asleep and stunned gives 2.
// The debuff bonus in ProcessDamageByAttackEntity multiplies by this number, so a status added to
// the list raises that damage.
std::int32_t LogicService::GetUnitTotalCCCount(const BattleEntity& u) const {
    const bool states[] = {u.hasBattleUnitStatusAirborne(), u.hasBattleUnitStatusBanish(), u.hasBattleUnitStatusCharm(),
                           u.hasBattleUnitStatusCurse(),    u.hasBattleUnitStatusDisarm(), u.hasBattleUnitStatusEnlarge(),
                           u.hasBattleUnitStatusFear(),     u.hasBattleUnitStatusGrabbed(), u.hasBattleUnitStatusPuppet(),
                           u.hasBattleUnitStatusShackle(),  u.hasBattleUnitStatusShrink(), u.hasBattleUnitStatusSilence(),
                           u.hasBattleUnitStatusSleep(),    u.hasBattleUnitStatusStun(),   u.hasBattleUnitStatusTaunt(),
                           u.hasBattleUnitStatusHILLStun()};
    std::int32_t count = 0;
    for (bool s : states) count += s ? 1 : 0;
    return count;
}

// Takes no HP itself; it creates an entity that carries the finished amounts as a request and
// returns it.
BattleEntity* LogicService::CreateBattleProxyDamage(std::int64_t ad, std::int64_t ap, const std::string& unitID,
                                                    GameEnums::TeamType attackerTeam, std::int32_t targetUnitEid,
                                                    bool isCritical, std::int32_t incidentGroupIndex, bool isTrueDmg) {
    BattleEntity* e = _currentBattleContext->CreateEntity();
    e->AddBattleProxyDamage(ad, ap, attackerTeam, unitID, targetUnitEid, isCritical);
    // Group 0 is a valid index; a negative one means no group, and the component is then left off.
    if (incidentGroupIndex >= 0) e->AddBattleProxyDamageIncidentGroupIndex(incidentGroupIndex);
    if (isTrueDmg) e->isBattleProxyTrueDamage(true);
    return e;
}

// Requests a share of the target's final maximum HP, not of its current HP. The amount skips
// FinalDamage, so defence, amplification and spread do not touch it: 25 percent of 10000 asks for
// 2500, carried in the AD amount with the true damage mark.
void LogicService::ProcessTrueDmg(BattleEntity& targetUnitE, float trueDmgPct, const std::string& attackerUnitID,
                                  GameEnums::TeamType attackerUnitTeam, std::int32_t incidentGroupIndex) {
    // The share of maximum HP is carried in 64 bits (no saturation at 2^31 - 1).
    const std::int64_t amount = Math::FloatMulti(targetUnitE.battleFinalStatHP().Value, trueDmgPct / 100.0f);
    CreateBattleProxyDamage(amount, 0, attackerUnitID, attackerUnitTeam, targetUnitE.id().Value, false,
                            incidentGroupIndex, true);
}

}  // namespace Battle
