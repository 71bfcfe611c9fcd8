// The passive effects of a landed normal-attack hit: the attacker's on-hit kinds, then the hit
// target's when-hit kinds, each pass rolling its own chances in a fixed order.
#include <utility>

#include "contexts/BattleEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::CCType;
using GameEnums::PsvEffRecoveryDispelType;
using namespace GameData::JsonObject;

namespace {

// Per-unit sums of one pass, visited in the order their units were first added.
template <class V>
class FirstSeenSums {
public:
    // Finds the unit's sum by a linear search, or appends a zero one. The returned reference lasts
    // only until the next new unit is added, because the vector may then move its entries.
    V& operator[](std::int32_t eid) {
        for (auto& [key, value] : entries_) {
            if (key == eid) return value;
        }
        entries_.emplace_back(eid, V{});
        return entries_.back().second;
    }
    // Callers create heals and damage in this order, so the order of the new entities follows the
    // order of the rolls that succeeded and not the unit ids.
    const std::vector<std::pair<std::int32_t, V>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::int32_t, V>> entries_;
};

}  // namespace

float LogicService::GetAtkTypePassivePct(float pct, float gdAtkDelay) const {
    return (gdAtkDelay / RuleConstant("ATK_DELAY_BASE")) * pct;
}

// Runs the attacker's sections first, then the target's. Sections 1 to 5 and 12 need a main
// attack, the others run for each landed hit passed in. Sections, instances and units are walked
// in a fixed order, and moving one changes which roll decides which effect. Sums are built
// completely before they are capped and turned into heals or damage.
void LogicService::ProcessOnHitPassives(BattleEntity& attack, BattleEntity& target, bool isCritical, std::int64_t finalAD,
                                        std::int64_t finalAP) {
    // The attacker is read from the data the attack carries, so this method never looks up the
    // attacker's entity.
    const auto& info = attack.battleAttackerInfo();
    const bool mainAttack = attack.isBattleMainAttack();
    const GameData::JsonObject::Unit* gdTarget = target.hasBattleGDUnit() ? target.battleGDUnit().GDUnit : nullptr;
    const GameData::JsonObject::Unit* gdAttacker = info.GDUnit;
    // Without an attacker record the delay is 0, which makes each scaled chance of the attacker's
    // sections 0.
    const float atkDelay = gdAttacker != nullptr ? gdAttacker->atkDelay_s : 0.0f;
    const std::string attackerUnitID = gdAttacker != nullptr ? gdAttacker->id : std::string();
    const std::string targetUnitID = gdTarget != nullptr ? gdTarget->id : std::string();
    // With no constant source each cap reads 0, so the capped heals and damage amount to 0.
    auto constant = [this](std::string_view key) { return env_.constant ? env_.constant(key) : 0.0f; };

    // Fetched once, so all the attacker's sections walk the same instances even when an earlier
    // section creates entities.
    const std::vector<BattleEntity*> attackerList = GetPsvEffInstEsForUnit(info.Eid, info.Team);
    // Picks the instances that have the component and whose target type accepts the other side's
    // unit, keeping the list's order. An instance without a target type counts as ANY, so a kind
    // that never sets one in CreatePassiveEffectEntity passes as unrestricted.
    auto kept = [](const std::vector<BattleEntity*>& list, bool (BattleEntity::*has)() const,
                   const GameData::JsonObject::Unit* otherSide) {
        std::vector<BattleEntity*> out;
        for (BattleEntity* e : list) {
            if (!(e->*has)()) continue;
            const auto type = e->hasBattleUnitPassiveEffectTargetType() ? e->battleUnitPassiveEffectTargetType().Value
                                                                       : GameEnums::PsvEffTargetType::ANY;
            if (IsPsvEffTargetUnitValid(type, otherSide)) out.push_back(e);
        }
        return out;
    };
    // Called just where a range picks units. The sections that act on the hit target alone (3, 10,
    // 11 and 13) never ask for the record.
    auto record = [](const BattleEntity& inst) -> const PassiveEffect& {
        const PassiveEffect* r = inst.hasBattleUnitPassiveEffectData() ? inst.battleUnitPassiveEffectData().GDPsvEff : nullptr;
        if (r == nullptr) throw ZRException("A passive-effect instance without its record");
        return *r;
    };
    // The attacker's view: its team, position and facing are the origin, and the hit target is the
    // other side.
    auto onHitUnits = [&](const BattleEntity& inst) {
        return GetFilteredTargetUnitsForPsvEff(record(inst), info.Team, info.Eid, info.LastPosition.x, info.LastFaceDir,
                                               target.id().Value, target.position().Value.x);
    };
    // The mirrored view for the target's effects: the target is the origin and the attacker the
    // other side.
    auto whenHitUnits = [&](const BattleEntity& inst) {
        return GetFilteredTargetUnitsForPsvEff(record(inst), target.battleTeam().Value, target.id().Value,
                                               target.position().Value.x, target.battleFaceDir().Value, info.Eid,
                                               info.LastPosition.x);
    };
    // Used for the attacker's kinds only; the when-hit kinds roll their chances unscaled.
    auto scaled = [&](float chance) { return GetAtkTypePassivePct(chance, atkDelay); };
    // Chances are kept in percent and Roll takes a fraction, so 25 becomes 0.25.
    auto roll = [&](float chancePct) { return Roll(chancePct / 100.0f); };
    const CurseCastUnitData attackerCurse{info.FinalAD, info.FinalAP, info.ADRate, info.APRate};

    if (mainAttack) {
        // 1. Crowd control on the units the range picks.
        for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkCC, gdTarget)) {
            const auto c = inst->battleUnitPassiveEffectAtkCC();
            for (BattleEntity* u : onHitUnits(*inst)) {
                // Worked out anew for each unit, as the stun resistance differs between them.
                float chance = c.Chance;
                // The resistance comes off before the scaling. A chance of 30, a resistance of 10
                // and a factor of 1.5 give 20 * 1.5 = 30; scaling first would give 45 - 10 = 35.
                // The clamp keeps a strong resistance from making the chance negative.
                if (c.CCType == CCType::STUN) chance = Math::Max(0.0f, chance - GetStunDecreasePct(u->id().Value));
                chance = scaled(chance);
                // No roll happens here: the chance itself is handed on to GenerateCCProxy.
                GenerateCCProxy(c.CCType, chance, c.Duration, *u, info.Eid, attackerCurse);
            }
        }
        // 2. Effect sets.
        for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkActiveEffect, gdTarget)) {
            const auto c = inst->battleUnitPassiveEffectAtkActiveEffect();
            const float chance = scaled(c.Chance);
            for (BattleEntity* u : onHitUnits(*inst)) {
                // Each unit gets a roll of its own, so one instance can reach some of the picked
                // units and miss others.
                if (roll(chance)) ActivateActiveSkillBuffs(c.EffectSetID, info, *u, -1, 0.0f);
            }
        }
        // 3. A push of the hit target.
        for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkPush, gdTarget)) {
            // Same order as for stuns: resistance, clamp at 0, then scaling. There is one roll per
            // instance, and the push works on the hit target whatever range the record has.
            float chance = Math::Max(0.0f, inst->battleUnitPassiveEffectAtkPush().Chance - GetPushDecreasePct(target.id().Value));
            chance = scaled(chance);
            if (roll(chance)) ProcessNormalPush(attack, target, 0.1f, 1.0f);
        }
        // 4. Skill-cooltime setback, once per target until its cooltime has run out.
        if (!target.isBattleUnitAtkCooltimeResetOn()) {
            for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkCooltimeReset, gdTarget)) {
                const auto c = inst->battleUnitPassiveEffectAtkCooltimeReset();
                const float chance = scaled(c.Chance);
                for (BattleEntity* u : onHitUnits(*inst)) {
                    if (!roll(chance)) continue;
                    // The setback is a separate entity naming the unit by id; the unit itself just
                    // receives the mark.
                    BattleEntity* e = _currentBattleContext->CreateEntity();
                    e->AddBattleUnitCooltimeReset(u->id().Value, c.Value, true, false);
                    e->AddTimer(0.0f);
                    u->isBattleUnitAtkCooltimeResetOn(true);
                }
            }
        }
        // 5. Cleansing.
        for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkRcvyDsp, gdTarget)) {
            const auto c = inst->battleUnitPassiveEffectAtkRcvyDsp();
            const float chance = scaled(c.Chance);
            for (BattleEntity* u : onHitUnits(*inst)) {
                if (!roll(chance)) continue;
                switch (c.Type) {
                    case PsvEffRecoveryDispelType::DISPEL_1:
                        // The view is told of a single dispel only when DispelUnit reports
                        // success. The three other kinds set their view component after each
                        // successful roll.
                        if (DispelUnit(*u, true)) u->ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ONE);
                        break;
                    case PsvEffRecoveryDispelType::DISPEL_ALL:
                        DispelUnit(*u, false);
                        u->ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ALL);
                        break;
                    case PsvEffRecoveryDispelType::RECOVERY_1:
                        RecoveryUnitFor1Effect(*u);
                        u->ReplaceBattleViewRecoveryHappened(GameEnums::RecoveryType::RECOVERY_ONE);
                        break;
                    case PsvEffRecoveryDispelType::RECOVERY_ALL:
                        RecoveryUnit(*u);
                        u->ReplaceBattleViewRecoveryHappened(GameEnums::RecoveryType::RECOVERY_ALL);
                        break;
                    // Thrown only once a roll has succeeded, so an unknown kind with a chance of 0
                    // goes unnoticed.
                    default: throw ZRException("rcvyDspType");
                }
            }
        }
    }
    // From here to section 11 the effects also run for hits that are not main attacks.
    const float fAD = Math::ToFloat(finalAD);
    const float fAP = Math::ToFloat(finalAP);
    // 6. Life steal.
    {
        // The first value is the AD share and the second the AP share, both as fractions per
        // healed unit.
        FirstSeenSums<std::pair<float, float>> sums;
        for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkVamp, gdTarget)) {
            const auto c = inst->battleUnitPassiveEffectAtkVamp();
            const float chance = scaled(c.Chance);
            for (BattleEntity* u : onHitUnits(*inst)) {
                if (!roll(chance)) continue;
                // The reference is used up before the next lookup, so a growing vector cannot
                // leave it dangling.
                auto& s = sums[u->id().Value];
                s.first = s.first + c.ADValue / 100.0f;
                s.second = s.second + c.APValue / 100.0f;
            }
        }
        // The cap applies to the sum of all instances, not to each of them, and to the AD and AP
        // shares separately.
        const float cap = constant("PSV_EFF_ATK_VAMP_MAX_VAL") / 100.0f;
        for (const auto& [eid, s] : sums.entries()) {
            if (!(s.first > 0.0f || s.second > 0.0f)) continue;
            const BattleEntity* u = EntityWithId(eid);
            if (u == nullptr) continue;
            // Shares of 0.15 and 0.10 from two instances make 0.25; with a cap of 0.20 and 1000 AD
            // damage the unit heals 200. Fractions are rounded down once, after both parts are
            // added.
            const std::int64_t heal = Math::FloorToLong(Math::Min(cap, s.first) * fAD + Math::Min(cap, s.second) * fAP);
            const auto* gd = u->hasBattleGDUnit() ? u->battleGDUnit().GDUnit : nullptr;
            _currentBattleContext->CreateEntity()->AddBattleProxyHeal(heal, eid, gd != nullptr ? gd->id : std::string());
        }
    }
    // 7./8. Extra AD and AP damage.
    auto extraDamage = [&](bool (BattleEntity::*has)() const, auto get, const char* capKey, float part, bool asAD) {
        FirstSeenSums<float> sums;
        for (BattleEntity* inst : kept(attackerList, has, gdTarget)) {
            const auto [chanceRaw, value] = get(*inst);
            const float chance = scaled(chanceRaw);
            for (BattleEntity* u : onHitUnits(*inst)) {
                // Only one of the two lookups can add the entry and the other then finds it, so
                // neither reference is invalidated within this statement.
                if (roll(chance)) sums[u->id().Value] = sums[u->id().Value] + value / 100.0f;
            }
        }
        const float cap = constant(capKey) / 100.0f;
        for (const auto& [eid, sum] : sums.entries()) {
            if (!(sum > 0.0f)) continue;
            // Two shares of 0.3 with a cap of 0.5 and a part of 800 give 400, not 480.
            const std::int64_t amount = Math::FloorToLong(Math::Min(cap, sum) * part);
            // The first false stands where section 10 passes isCritical: extra damage is not
            // marked as critical even if the hit was.
            CreateBattleProxyDamage(asAD ? amount : 0, asAD ? 0 : amount, attackerUnitID, info.Team, eid, false,
                                    info.IncidentGroupIndex, false);
        }
    };
    extraDamage(&BattleEntity::hasBattleUnitPassiveEffectAtkAddAD,
                [](BattleEntity& e) { return std::pair{e.battleUnitPassiveEffectAtkAddAD().Chance, e.battleUnitPassiveEffectAtkAddAD().Value}; },
                "PSV_EFF_ATK_ADD_AD_MAX_VAL", fAD, true);
    extraDamage(&BattleEntity::hasBattleUnitPassiveEffectAtkAddAP,
                [](BattleEntity& e) { return std::pair{e.battleUnitPassiveEffectAtkAddAP().Chance, e.battleUnitPassiveEffectAtkAddAP().Value}; },
                "PSV_EFF_ATK_ADD_AP_MAX_VAL", fAP, false);
    // 9. True damage by the unit's HP (percent, no cap).
    {
        FirstSeenSums<float> sums;
        for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkHPTrueDmg, gdTarget)) {
            const auto c = inst->battleUnitPassiveEffectAtkHPTrueDmg();
            const float chance = scaled(c.Chance);
            for (BattleEntity* u : onHitUnits(*inst)) {
                // Stays in percent, unlike the sums above, because ProcessTrueDmg is given the sum
                // as it is.
                if (roll(chance)) sums[u->id().Value] = sums[u->id().Value] + c.Value;
            }
        }
        for (const auto& [eid, sum] : sums.entries()) {
            if (!(sum > 0.0f)) continue;
            // A unit that can no longer be found is skipped, since the damage needs the entity and
            // not just its id.
            if (BattleEntity* u = EntityWithId(eid)) ProcessTrueDmg(*u, sum, attackerUnitID, info.Team, info.IncidentGroupIndex);
        }
    }
    // 10. A second hit: one roll on the summed chance.
    {
        float sum = 0.0f;
        for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkTwice, gdTarget)) {
            sum = sum + inst->battleUnitPassiveEffectAtkTwice().Chance;
        }
        // Chances of 10 and 15 with a factor of 1.5 make a single roll at 37.5 %, so a hit repeats
        // at most once here. Without a positive sum no roll is made at all.
        if (sum > 0.0f && roll(scaled(sum))) {
            // The repeat carries the full amounts and the critical mark of the first hit, to the
            // hit target alone.
            CreateBattleProxyDamage(finalAD, finalAP, attackerUnitID, info.Team, target.id().Value, isCritical,
                                    info.IncidentGroupIndex, false);
        }
    }
    // 11. Removal of all the target's buffs.
    for (BattleEntity* inst : kept(attackerList, &BattleEntity::hasBattleUnitPassiveEffectAtkAllRemoveBuff, gdTarget)) {
        // Each instance rolls separately, and false asks for the full dispel, as in section 5.
        if (roll(scaled(inst->battleUnitPassiveEffectAtkAllRemoveBuff().Chance))) DispelUnit(target, false);
    }

    // The hit target's when-hit kinds.
    const std::vector<BattleEntity*> targetList = GetPsvEffInstEsForUnit(target);
    // 12. Crowd control around the target.
    if (mainAttack) {
        // The target is the caster here, so its own final stats and rates go along; without a unit
        // record the rates are 0.
        const CurseCastUnitData targetCurse{target.battleFinalStatAD().Value, target.battleFinalStatAP().Value,
                                            gdTarget != nullptr ? gdTarget->ad_rate_s() : 0.0f,
                                            gdTarget != nullptr ? gdTarget->ap_rate_s() : 0.0f};
        for (BattleEntity* inst : kept(targetList, &BattleEntity::hasBattleUnitPassiveEffectHitCC, gdAttacker)) {
            const auto c = inst->battleUnitPassiveEffectHitCC();
            for (BattleEntity* u : whenHitUnits(*inst)) {
                // Not scaled by the attack delay: how often the target is hit is not its own
                // doing, so only the stun resistance changes this chance.
                float chance = c.Chance;
                if (c.CCType == CCType::STUN) chance = Math::Max(0.0f, chance - GetStunDecreasePct(u->id().Value));
                GenerateCCProxy(c.CCType, chance, c.Duration, *u, target.id().Value, targetCurse);
            }
        }
    }
    // 13. A heal of the target by the damage it takes.
    {
        float ad = 0.0f, ap = 0.0f;
        for (BattleEntity* inst : kept(targetList, &BattleEntity::hasBattleUnitPassiveEffectHitHeal, gdAttacker)) {
            const auto c = inst->battleUnitPassiveEffectHitHeal();
            // One roll per instance decides both shares together.
            if (!roll(c.Chance)) continue;
            ad = ad + c.ADValue / 100.0f;
            ap = ap + c.APValue / 100.0f;
        }
        if (ad > 0.0f || ap > 0.0f) {
            const float cap = constant("PSV_EFF_HIT_HEAL_MAX_VAL") / 100.0f;
            // Shares of 0.1 and 0.3 for AD with a cap of 0.25 and 400 AD damage heal 100; the AP
            // part is capped in the same way and added before rounding down.
            const std::int64_t heal = Math::FloorToLong(Math::Min(cap, ad) * fAD + Math::Min(cap, ap) * fAP);
            _currentBattleContext->CreateEntity()->AddBattleProxyHeal(heal, target.id().Value, targetUnitID);
        }
    }
    // 14. Thorns: a share of the whole hit back as AD damage.
    {
        FirstSeenSums<float> sums;
        for (BattleEntity* inst : kept(targetList, &BattleEntity::hasBattleUnitPassiveEffectHitThorn, gdAttacker)) {
            const auto c = inst->battleUnitPassiveEffectHitThorn();
            for (BattleEntity* u : whenHitUnits(*inst)) {
                if (roll(c.Chance)) sums[u->id().Value] = sums[u->id().Value] + c.Value / 100.0f;
            }
        }
        const float cap = constant("PSV_EFF_HIT_THORN_MAX_VAL") / 100.0f;
        // The two amounts are added as integers before the conversion, so just one rounding to
        // float takes place.
        const float whole = Math::ToFloat(finalAD + finalAP);
        for (const auto& [eid, sum] : sums.entries()) {
            if (!(sum > 0.0f)) continue;
            const float f = Math::Min(cap, sum);
            // A hit of 600 AD and 400 AP with a sum of 0.3 and a cap of 0.2 returns 200, all of it
            // as AD. The source is the target's unit and team, and -1 takes the place of the
            // attack's incident group.
            CreateBattleProxyDamage(Math::FloorToLong(f * whole), 0, targetUnitID, target.battleTeam().Value, eid, false, -1,
                                    false);
        }
    }
    // 15. Effect sets from the target.
    for (BattleEntity* inst : kept(targetList, &BattleEntity::hasBattleUnitPassiveEffectHitActiveEffect, gdAttacker)) {
        const auto c = inst->battleUnitPassiveEffectHitActiveEffect();
        for (BattleEntity* u : whenHitUnits(*inst)) {
            // Same call as in section 2, but with the target entity as the source instead of the
            // attack's data.
            if (roll(c.Chance)) ActivateActiveSkillBuffs(c.EffectSetID, target, *u, -1, 0.0f);
        }
    }
}

}  // namespace Battle
