// Final stats: the shared formula over the unit's buff and debuff instances and its size
// states, the per-stat floors and caps, and the refresh after a buff changes.
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/battle/BattleMath.h"
#include "game/battle/BuffStatIndex.h"
#include "game/battle/CombatQueries.h"
#include "game/battle/LogicService.h"
#include "game/world/unit/UIStatRefs.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::StatTypeEnum;
using GameEnums::ActiveSkillEffectType;
using GameEnums::StatApplyTypeEnum;

namespace {

using Entry = BuffStatIndex::Entry;
using List = std::vector<Entry>;

// Calls `f` on each candidate of a stat query in its order: the unit's instances of the stat
// (`own`), then those of the stat's total (`total`), each in the owner index's order.
template <class F>
void ForCandidates(const List& own, const List& total, F&& f) {
    // The unit's own instances must come first, because SumSide keeps the earlier candidate when
    // two keys are equal.
    for (const Entry& e : own) f(e);
    for (const Entry& e : total) f(e);
}

// Rate and absolute sums of one side (buffs or debuffs): the strongest non-stacking instance
// (greatest key; the first candidate on equal keys) sets its sum, every stacking one adds.
void SumSide(const List& own, const List& total, ActiveSkillEffectType side, float baseStat, float& rateSum,
             float& absSum) {
    // Points into the lists themselves and is read after the walk, so ForCandidates has to hand
    // out references to the elements, not copies.
    const Entry* strongest = nullptr;
    float strongestKey = 0;
    ForCandidates(own, total, [&](const Entry& inst) {
        // Stacking instances (overlap set) take no part in the contest; the second walk adds them.
        if (inst.buffType != side || inst.overlap) return;
        // The key turns a rate into the amount it is worth on this base, so that it can be
        // compared with an absolute value. On a base of 200 a rate of 15 is worth 30 and beats an
        // absolute 25; on a base of 100 it is worth 15 and loses.
        const float key = inst.applyType == StatApplyTypeEnum::RATE ? baseStat * (inst.value / 100.0f) : inst.value;
        // The null test lets the first candidate in even when its key is 0 or negative.
        if (strongest == nullptr || key > strongestKey) {
            strongest = &inst;
            strongestKey = key;
        }
    });
    rateSum = 0;
    absSum = 0;
    // The winner sets just one of the two sums, and with its raw value, not its key: the rate of
    // 15 above enters as 15, since the caller applies the percentage itself.
    if (strongest != nullptr) {
        if (strongest->applyType == StatApplyTypeEnum::RATE) rateSum = strongest->value;
        else if (strongest->applyType == StatApplyTypeEnum::ABS) absSum = strongest->value;
    }
    // Runs after the winner has been stored, because the winner assigns its sum and these add to
    // it. A strongest rate of 15 with two stacking rates of 5 gives a rate sum of 25.
    ForCandidates(own, total, [&](const Entry& inst) {
        if (inst.buffType != side || !inst.overlap) return;
        if (inst.applyType == StatApplyTypeEnum::RATE) rateSum += inst.value;
        else if (inst.applyType == StatApplyTypeEnum::ABS) absSum += inst.value;
    });
}

// Turns a speed-up divisor into a factor on the delay: 1.25 gives 0.8 and 0.5 gives 2.
float DelayFactor(float divisor) {
    // Not above 0 (or NaN): the largest float below 1000 stretches the delay instead of a division by 0.
    if (divisor > 0.0f) return 1.0f / divisor;
    return 999.99994f;
}

}  // namespace

// Keeps buffs and debuffs as separate sums and leaves the subtraction to the caller. The base stat
// is not part of the result; it only serves to rank rates against absolute values. The index is
// fetched on first use and kept in buffStats_.
LogicService::BuffDebuffSums LogicService::CalcActiveSkillBuffDebuffPct(const BattleEntity& unit, StatTypeEnum stat,
                                                                        float baseStat) const {
    // Candidates: the unit's instances of the stat, then those of the stat's total, each in the
    // owner index's order (the order in which the instances got their component, which is
    // their creation order). Equal keys go to the first candidate of this order. The lists by
    // stat spare the query the unit's instances of other stats.
    if (buffStats_ == nullptr) buffStats_ = &BuffStatIndex::Of(*_currentBattleContext);
    BuffDebuffSums sums;
    const std::int32_t id = unit.id().Value;
    const BuffStatIndex::Bucket* ownBucket = buffStats_->Find(id, stat);
    // An instance on a total stat counts towards each stat belonging to that total, which is why a
    // change to a total has to refresh all its members. A stat without a total gets an empty
    // second list.
    const std::optional<StatTypeEnum> totalStat = GameEnums::TotalStatOf(stat);
    const List& total = totalStat ? buffStats_->Get(id, *totalStat) : BuffStatIndex::None();
    const List& own = ownBucket != nullptr ? ownBucket->list : BuffStatIndex::None();
    // Also guards the lines below: once past this return, an empty total list means own is not
    // empty, so ownBucket is not null where it is dereferenced. The order of the tests there,
    // total first, relies on this.
    if (own.empty() && total.empty()) return sums;  // both sides sum to 0
    // A side with no instance, or of plain instances only, takes its sums from the list's
    // summary: what the walk below would find.
    if (!total.empty() || !ownBucket->sides[0].Sums(baseStat, sums.buffRate, sums.buffAbs)) {
        // The summary covers the unit's own list alone, so any instance on the total forces the
        // full walk. SumSide resets both outputs before filling them.
        SumSide(own, total, ActiveSkillEffectType::BUFF, baseStat, sums.buffRate, sums.buffAbs);
    }
    // In a bucket, side 0 holds the buffs and side 1 the debuffs. Each side decides for itself
    // whether its summary is enough.
    if (!total.empty() || !ownBucket->sides[1].Sums(baseStat, sums.debuffRate, sums.debuffAbs)) {
        SumSide(own, total, ActiveSkillEffectType::DEBUFF, baseStat, sums.debuffRate, sums.debuffAbs);
    }
    return sums;
}

// Applies the net rate to the base first, then the net absolute amount, then the size state, then
// the floor. Base 200 with buffs of 25 percent and 30, and debuffs of 10 percent and 5, gives 200
// * 1.15 + 25 = 255.
float LogicService::CalcFinalStat(const BattleEntity& unit, float baseStat, StatTypeEnum stat) const {
    const BuffDebuffSums s = CalcActiveSkillBuffDebuffPct(unit, stat, baseStat);
    float rate = s.buffRate - s.debuffRate;
    // Only the net rate of move speed is limited, after debuffs have been taken off; absolute
    // amounts are added later and are not limited here.
    if (stat == StatTypeEnum::MSPD) {
        rate = Math::Max(-CONST_MSPD_BTL_MAX_DEC_PCT, Math::Min(CONST_MSPD_BTL_MAX_INC_PCT, rate));
    }
    const float scaled = (rate / 100.0f + 1.0f) * baseStat;
    // The absolute part is added after scaling, so rates do not magnify it.
    float value = (s.buffAbs - s.debuffAbs) + scaled;
    const bool atk = stat == StatTypeEnum::AD || stat == StatTypeEnum::AP;
    const bool def = stat == StatTypeEnum::AD_DEF || stat == StatTypeEnum::AP_DEF;
    const bool hp = stat == StatTypeEnum::HP;
    // Shrink is tested first, so a unit with both states counts as shrunk only. The factor covers
    // the absolute amounts too, and stats other than attack, defence and HP keep their value.
    if (unit.hasBattleUnitStatusShrink()) {
        if (atk) value = value * (1.0f - CONST_CC_SHRINK_ATK_RATE);
        else if (def) value = value * (1.0f - CONST_CC_SHRINK_DEF_RATE);
        else if (hp) value = value * (1.0f - CONST_CC_SHRINK_HP_RATE);
    } else if (unit.hasBattleUnitStatusEnlarge()) {
        if (atk) value = value * (CONST_CC_ENLARGE_ATK_RATE + 1.0f);
        else if (def) value = value * (CONST_CC_ENLARGE_DEF_RATE + 1.0f);
        else if (hp) value = value * (CONST_CC_ENLARGE_HP_RATE + 1.0f);
    }
    // An absolute debuff can outweigh the rest: base 20 with a debuff of 50 gives -30, which
    // becomes 0.
    return Math::Max(0.0f, value);
}

// Defines one method for a stat that needs no limits beyond those of CalcFinalStat. Name completes
// the method's name, Base picks the base stat component and Enum selects the buffs to look up.
#define ZR_FINAL_PLAIN(Name, Base, Enum) \
    float LogicService::CalcFinal##Name(const BattleEntity& u) const { \
        return CalcFinalStat(u, u.battleBaseStat##Base().Value, StatTypeEnum::Enum); \
    }
// A stat that needs its own cap cannot be in this list and gets a written-out method below. Move
// speed can stay because its limit sits inside CalcFinalStat.
ZR_FINAL_PLAIN(AD, AD, AD)
ZR_FINAL_PLAIN(ADDef, ADDef, AD_DEF)
ZR_FINAL_PLAIN(ADDod, ADDod, AD_DOD)
ZR_FINAL_PLAIN(ADRes, ADRes, AD_RES)
ZR_FINAL_PLAIN(AP, AP, AP)
ZR_FINAL_PLAIN(APDef, APDef, AP_DEF)
ZR_FINAL_PLAIN(APDod, APDod, AP_DOD)
ZR_FINAL_PLAIN(APRes, APRes, AP_RES)
ZR_FINAL_PLAIN(MoveSpeed, MoveSpeed, MSPD)
ZR_FINAL_PLAIN(AtkRange, AtkRange, RAN)
ZR_FINAL_PLAIN(ADHit, ADHit, AD_HIT)
ZR_FINAL_PLAIN(APHit, APHit, AP_HIT)
ZR_FINAL_PLAIN(ADIgnoreDef, ADIgnoreDef, AD_IG_DEF)
ZR_FINAL_PLAIN(APIgnoreDef, APIgnoreDef, AP_IG_DEF)
ZR_FINAL_PLAIN(ADAmp, ADAmp, AD_AMP)
ZR_FINAL_PLAIN(APAmp, APAmp, AP_AMP)
ZR_FINAL_PLAIN(ADDmgReduce, ADDmgReduce, AD_DMG_REDUCE)
ZR_FINAL_PLAIN(APDmgReduce, APDmgReduce, AP_DMG_REDUCE)
ZR_FINAL_PLAIN(CridRes, CridRes, CRID_RES)
#undef ZR_FINAL_PLAIN

std::int64_t LogicService::CalcFinalHP(const BattleEntity& u) const {
    // The result is a whole number of at least 1, whatever the debuffs: 150.9 becomes 150, and 0.8
    // floors to 0 and is raised to 1.
    const float x = CalcFinalStat(u, u.battleBaseStatHP().Value, StatTypeEnum::HP);
    const std::int64_t floored = Math::FloorToLong(x);
    return floored < 1 ? 1 : floored;
}

float LogicService::CalcFinalCriRate(const BattleEntity& u) const {
    // The caps apply to the finished value, not to the buffs alone, so buff beyond the cap still
    // offsets a debuff before anything is cut off.
    const float x = CalcFinalStat(u, u.battleBaseStatCriRate().Value, StatTypeEnum::CRIR);
    return Math::Min(CONST_CRIR_MAX_CAP, Math::Max(CONST_CRIR_MIN_CAP, x));
}

float LogicService::CalcFinalCriDmg(const BattleEntity& u) const {
    const float x = CalcFinalStat(u, u.battleBaseStatCriDmg().Value, StatTypeEnum::CRID);
    return Math::Min(CONST_CRID_MAX_CAP, Math::Max(CONST_CRID_MIN_CAP, x));
}

float LogicService::CalcFinalHPRestore(const BattleEntity& u) const {
    // Needs no lower cap of its own, since CalcFinalStat already stops at 0.
    return Math::Min(CONST_HP_RESTORE_MAX_CAP, CalcFinalStat(u, u.battleBaseStatHPRestore().Value, StatTypeEnum::HP_RESTORE));
}

float LogicService::CalcFinalHealInc(const BattleEntity& u) const {
    // Only bounded from below; large buffs pass through whole.
    return Math::Max(CONST_HEAL_INC_MIN_CAP, CalcFinalStat(u, u.battleBaseStatHealInc().Value, StatTypeEnum::HEAL_INC));
}

float LogicService::CalcFinalADPene(const BattleEntity& u) const {
    // Capped above only, like its AP counterpart, which has a constant of its own.
    return Math::Min(CONST_AD_PENE_MAX_CAP, CalcFinalStat(u, u.battleBaseStatADPene().Value, StatTypeEnum::AD_PENE));
}

float LogicService::CalcFinalAPPene(const BattleEntity& u) const {
    return Math::Min(CONST_AP_PENE_MAX_CAP, CalcFinalStat(u, u.battleBaseStatAPPene().Value, StatTypeEnum::AP_PENE));
}

// Does not use CalcFinalStat, because here a positive rate must shorten the value: the base is
// divided by the rate factor. A base of 2 with a net rate of 25 gives 2 / 1.25 = 1.6, and with -50
// it gives 4, if the limits allow those rates. Absolute sums and the size state have no part in
// it.
float LogicService::CalcFinalAtkDelay(const BattleEntity& u) const {
    const float base = u.battleBaseStatAtkDelay().Value;
    const BuffDebuffSums s = CalcActiveSkillBuffDebuffPct(u, StatTypeEnum::ADLY, base);
    // Limiting the net rate before the division bounds the delay in both directions.
    const float rate = Math::Max(-CONST_ADLY_BTL_MAX_DEC_PCT, Math::Min(CONST_ADLY_BTL_MAX_INC_PCT, s.buffRate - s.debuffRate));
    const float divisor = rate / 100.0f + 1.0f;
    return DelayFactor(divisor) * base;
}

// Divides like the attack delay but without limits on the rate. A net rate of 100 halves the
// cooldown; at -100 or below the divisor is no longer positive, and DelayFactor's fixed factor
// applies.
float LogicService::CalcFinalCooltime(const BattleEntity& u) const {
    const float base = u.battleBaseStatCooltime().Value;
    const BuffDebuffSums s = CalcActiveSkillBuffDebuffPct(u, StatTypeEnum::COOL, base);
    const float divisor = (s.buffRate - s.debuffRate) / 100.0f + 1.0f;
    return base * DelayFactor(divisor);
}

WorldEntity* LogicService::GetUIStatEntity(const WorldEntity& wiUnitE, const std::string& partyType) const {
    (void)wiUnitE.worldUnitUIStatRef();  // a unit without the map fails here, as it always did
    // Without a world context there is no stat entity to find, so callers have to expect null. The
    // map access above comes first, so a unit lacking it fails even then.
    if (env_.world == nullptr) return nullptr;
    return World::UIStatEntityOf(*env_.world, wiUnitE, partyType);
}

// Recomputes the final value from the base stat and the instances currently in the index, not from
// the previous final value. Repeating a call therefore does no harm, but it must come after the
// index reflects the added or removed buff.
void LogicService::UpdateStatByActiveSkillBuff(BattleEntity& u, StatTypeEnum stat) {
    // Units out of combat keep their final stats as they are. Since this precedes the switch, an
    // unsupported stat throws only for a unit in combat.
    if (!IsUnitInCombat(&u)) return;
    switch (stat) {
        // The single stats, down to CRID_RES, each replace one component. Buffs on a total are
        // already included, because the calculation reads both lists.
        case StatTypeEnum::AD: u.ReplaceBattleFinalStatAD(CalcFinalAD(u)); return;
        case StatTypeEnum::AD_DEF: u.ReplaceBattleFinalStatADDef(CalcFinalADDef(u)); return;
        case StatTypeEnum::AD_DOD: u.ReplaceBattleFinalStatADDod(CalcFinalADDod(u)); return;
        case StatTypeEnum::AD_RES: u.ReplaceBattleFinalStatADRes(CalcFinalADRes(u)); return;
        case StatTypeEnum::AP: u.ReplaceBattleFinalStatAP(CalcFinalAP(u)); return;
        case StatTypeEnum::AP_DEF: u.ReplaceBattleFinalStatAPDef(CalcFinalAPDef(u)); return;
        case StatTypeEnum::AP_DOD: u.ReplaceBattleFinalStatAPDod(CalcFinalAPDod(u)); return;
        case StatTypeEnum::AP_RES: u.ReplaceBattleFinalStatAPRes(CalcFinalAPRes(u)); return;
        case StatTypeEnum::HP: u.ReplaceBattleFinalStatHP(CalcFinalHP(u)); return;
        case StatTypeEnum::CRIR: u.ReplaceBattleFinalStatCriRate(CalcFinalCriRate(u)); return;
        case StatTypeEnum::CRID: u.ReplaceBattleFinalStatCriDmg(CalcFinalCriDmg(u)); return;
        case StatTypeEnum::MSPD: u.ReplaceBattleFinalStatMoveSpeed(CalcFinalMoveSpeed(u)); return;
        case StatTypeEnum::ADLY: u.ReplaceBattleFinalStatAtkDelay(CalcFinalAtkDelay(u)); return;
        case StatTypeEnum::HP_RESTORE: u.ReplaceBattleFinalStatHPRestore(CalcFinalHPRestore(u)); return;
        case StatTypeEnum::HEAL_INC: u.ReplaceBattleFinalStatHealInc(CalcFinalHealInc(u)); return;
        case StatTypeEnum::COOL: u.ReplaceBattleFinalStatCooltime(CalcFinalCooltime(u)); return;
        case StatTypeEnum::AD_HIT: u.ReplaceBattleFinalStatADHit(CalcFinalADHit(u)); return;
        case StatTypeEnum::AP_HIT: u.ReplaceBattleFinalStatAPHit(CalcFinalAPHit(u)); return;
        case StatTypeEnum::AD_IG_DEF: u.ReplaceBattleFinalStatADIgnoreDef(CalcFinalADIgnoreDef(u)); return;
        case StatTypeEnum::AP_IG_DEF: u.ReplaceBattleFinalStatAPIgnoreDef(CalcFinalAPIgnoreDef(u)); return;
        case StatTypeEnum::AD_AMP: u.ReplaceBattleFinalStatADAmp(CalcFinalADAmp(u)); return;
        case StatTypeEnum::AP_AMP: u.ReplaceBattleFinalStatAPAmp(CalcFinalAPAmp(u)); return;
        case StatTypeEnum::AD_PENE: u.ReplaceBattleFinalStatADPene(CalcFinalADPene(u)); return;
        case StatTypeEnum::AP_PENE: u.ReplaceBattleFinalStatAPPene(CalcFinalAPPene(u)); return;
        case StatTypeEnum::AD_DMG_REDUCE: u.ReplaceBattleFinalStatADDmgReduce(CalcFinalADDmgReduce(u)); return;
        case StatTypeEnum::AP_DMG_REDUCE: u.ReplaceBattleFinalStatAPDmgReduce(CalcFinalAPDmgReduce(u)); return;
        case StatTypeEnum::CRID_RES: u.ReplaceBattleFinalStatCridRes(CalcFinalCridRes(u)); return;
        // A total has no final value of its own; it refreshes its two members one after the other
        // through this same method, so each goes through its usual formula and caps.
        case StatTypeEnum::TOTAL_ATK:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP);
            return;
        case StatTypeEnum::TOTAL_DEF:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_DEF);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_DEF);
            return;
        case StatTypeEnum::TOTAL_DOD:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_DOD);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_DOD);
            return;
        case StatTypeEnum::TOTAL_RES:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_RES);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_RES);
            return;
        case StatTypeEnum::TOTAL_HIT:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_HIT);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_HIT);
            return;
        case StatTypeEnum::TOTAL_PENE:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_PENE);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_PENE);
            return;
        case StatTypeEnum::TOTAL_AMP:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_AMP);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_AMP);
            return;
        case StatTypeEnum::TOTAL_IG_DEF:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_IG_DEF);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_IG_DEF);
            return;
        case StatTypeEnum::TOTAL_DMG_REDUCE:
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AD_DMG_REDUCE);
            UpdateStatByActiveSkillBuff(u, StatTypeEnum::AP_DMG_REDUCE);
            return;
        default: break;
    }
    // Reached by every stat without a case above, RAN among them. A new stat that buffs can change
    // needs a case here as well as its calculation.
    throw ZRException("Unsupported Active Skill Effect StatType " + ZR::EnumToString(stat));
}

}  // namespace Battle
