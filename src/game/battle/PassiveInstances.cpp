// Passive-effect instances: the instance one record makes (or stacks onto) for a unit, a unit's
// instances when it is spawned, the team instances of a wave, the two team tests and the
// skill-use and death counts of the count triggers.
#include <algorithm>
#include <iterator>
#include <map>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::PassiveEffectType;
using GameEnums::PsvEff_TRIGGER_ConditionType;
using GameEnums::TeamType;
using namespace GameData::JsonObject;

namespace {

// Checked downcast from the general record to the class of its kind. A mismatch between the kind
// and the record's class throws with the effect's id instead of reading wrong fields. The result
// refers to the same record, so it lives just as long.
template <class PE>
const PE& As(const PassiveEffect& record) {
    const auto* typed = dynamic_cast<const PE*>(&record);
    if (typed == nullptr) {
        throw ZRException("The passive effect " + record.effectID + " is not of the kind " +
                          ZR::EnumToString(record.PassiveEffectType()) + " it is created as");
    }
    return *typed;
}

// Condition components of a trigger instance (the timer or count its condition runs on).
void AddTriggerCondition(BattleEntity& e, const PassiveEffect_TRIGGER& r) {
    using C = PsvEff_TRIGGER_ConditionType;
    const C condition = r.ConditionType();
    // The component keeps a pointer to the record, so the record must outlive the instance.
    e.ReplaceBattleUnitPassiveEffectTrigger(condition, &r);
    switch (condition) {
        case C::START_BTL:
            // The only condition with two components: an empty set of world ids as well as the
            // timer.
            e.ReplaceBattleUnitPassiveEffectTriggerUnitWorldEid({});
            e.ReplaceBattleUnitPassiveEffectTriggerTimer(r.conditionValue);
            return;
        // Both start on a timer of conditionValue; what happens once it has run out is not decided
        // here.
        case C::AFTER_TIME:
        case C::TIME_LOOP: e.ReplaceBattleUnitPassiveEffectTriggerTimer(r.conditionValue); return;
        // Counting starts at 0. IncreasePsvEffTriggerSkillUseCount raises the three skill counts
        // and IncreasePsvEffTriggerUnitDeadCount the two death counts; an instance without this
        // component is passed over by both.
        case C::SELF_SKILL:
        case C::ALLY_SKILL:
        case C::ENEMY_SKILL:
        case C::ALLY_DEAD:
        case C::ENEMY_DEAD: e.ReplaceBattleUnitPassiveEffectTriggerCount(0); return;
        case C::HP_BELOW: e.ReplaceBattleUnitPassiveEffectTriggerHPBelowUnitWorldEid({}); return;
        default: throw ZRException("conditionType");
    }
}

// Turns a negative value into 0, and NaN too, since no comparison with NaN is true.
float PositiveOrZero(float v) { return v > 0.0f ? v : 0.0f; }

}  // namespace

// Turns one record into components on a battle entity. It rejects unsupported kinds, picks a new
// or reusable entity, sets the owner, writes the kind's components and adds the active-skill data
// when an effect id is given. The entity keeps a pointer to the record, so the record has to stay
// alive as long as the entity does. Nothing is returned: ActivatePassiveEffects finds the entity
// again through its record.
void LogicService::CreatePassiveEffectEntity(const PassiveEffect& record, PassiveEffectType type, const BattleEntity& unit,
                                             const std::string& activeEffectID, float activeTypeDuration,
                                             bool isGoodEffect, bool permanent, const std::string& activeTypePrefabPath) {
    using T = PassiveEffectType;
    // 1. The unit's instances, taken once before anything is created.
    const std::vector<BattleEntity*> mine = GetPsvEffInstEsForUnit(unit);
    // Effects of active skills each run on a timer of their own, so they always get a new entity;
    // merged ones would have to end together.
    const bool mayStack = activeEffectID.empty();
    // Gives the first instance that has the component and passes the extra test. Instances with an
    // active type are passed over, because a lasting bonus added to one would vanish when that
    // effect runs out.
    auto stackOnto = [&](bool (BattleEntity::*has)() const, auto&& extra) -> BattleEntity* {
        if (!mayStack) return nullptr;
        for (BattleEntity* e : mine) {
            if ((e->*has)() && !e->hasBattleUnitPassiveEffectActiveType() && extra(*e)) return e;
        }
        return nullptr;
    };
    auto any = [](const BattleEntity&) { return true; };
    // The listed kinds are refused, and of the rest those numbered 0 to 42 go on: 42 passes, 43
    // does not. The test stands before CreateEntity, so a refused kind leaves no entity behind.
    const bool handled = [&] {
        switch (type) {
            case T::STAT:
            case T::GLOBAL_SKILL:
            case T::LEGEND:
            case T::OFD_HP_RECOVER:
            case T::OFD_COOL_REDUCE:
            case T::OFD_REVIVE:
            case T::REWARD:
            case T::NULL_VAL: return false;
            default: return static_cast<std::int32_t>(type) >= 0 && static_cast<std::int32_t>(type) < 43;
        }
    }();
    if (!handled) throw ZRException("passiveEffectType");

    // 2. The entity: new, or the stacking kinds' first reusable instance.
    BattleEntity* e = nullptr;
    switch (type) {
        case T::IMMUNE: {
            // Immunities add up only against the same type; a second type gets an instance of its
            // own.
            const auto immune = As<PassiveEffect_IMMUNE>(record).ImmuneTo();
            e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectImmuneTo, [&](const BattleEntity& c) {
                return c.battleUnitPassiveEffectImmuneTo().ImmuneType == immune;
            });
            break;
        }
        // The eight kinds from here on hold a single number without a target type, so any instance
        // of the same kind can take the new value in.
        case T::CC_TIME: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectCCTime, any); break;
        case T::BUFF_TIME: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectBuffTime, any); break;
        case T::DEBUFF_TIME: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectDebuffTime, any); break;
        case T::DECK_COOLTIME: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectDeckCooltime, any); break;
        case T::CRIR_DECREASE: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectCrirDecrease, any); break;
        case T::CRID_DECREASE: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectCridDecrease, any); break;
        case T::STUN_DECREASE: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectStunDecrease, any); break;
        case T::PUSH_DECREASE: e = stackOnto(&BattleEntity::hasBattleUnitPassiveEffectPushDecrease, any); break;
        case T::ATK_PUSH:
        case T::ATK_TWICE: {
            const auto targetType = record.TargetType();
            // An instance has room for one target type. Adding a chance for one type to an
            // instance of another would make that chance count against the wrong units.
            auto sameTarget = [&](const BattleEntity& c) {
                return c.hasBattleUnitPassiveEffectTargetType() && c.battleUnitPassiveEffectTargetType().Value == targetType;
            };
            e = type == T::ATK_PUSH ? stackOnto(&BattleEntity::hasBattleUnitPassiveEffectAtkPush, sameTarget)
                                    : stackOnto(&BattleEntity::hasBattleUnitPassiveEffectAtkTwice, sameTarget);
            break;
        }
        // The remaining kinds never stack: each record gets its own entity, with its own chance or
        // timer.
        default: break;
    }
    // Must be noted before the next line, after which e is set in either case.
    const bool reused = e != nullptr;
    if (e == nullptr) e = _currentBattleContext->CreateEntity();

    // 3. Owner: a GLOBAL record acts for the unit's whole team.
    if (record.UseType() == GameEnums::PsvEffUseType::GLOBAL) {
        // Owned by the team and not by this unit, so IsPsvEffForTeam can answer without looking up
        // an owner entity.
        e->ReplaceBattleUnitPassiveEffectOwnerPartyTeam(unit.battleTeam().Value);
    } else {
        e->ReplaceBattleUnitPassiveEffectOwnerEid(unit.id().Value);
    }

    // 4./5. The kind's components, and the target type where the kind has one.
    bool targetTyped = false;
    // Adds the value already on a reused instance: 10 on it and 5 in the record give 15. It reads
    // the old component, so it must run before the Replace call that overwrites it. On a new
    // entity the value passes through unchanged.
    auto plus = [&](float value, auto has, auto get) {
        return reused && ((*e).*has)() ? value + get(*e) : value;
    };
    switch (type) {
        case T::LASTING_HEAL: {
            const auto& r = As<PassiveEffect_LASTING_HEAL>(record);
            e->ReplaceBattleUnitPassiveEffectLastingHeal(r.interval, r.value, r.interval);
            break;
        }
        case T::IMMUNE: {
            const auto& r = As<PassiveEffect_IMMUNE>(record);
            // The sum is not limited: 30 and 80 are stored as 110.
            const float chance = plus(r.chance, &BattleEntity::hasBattleUnitPassiveEffectImmuneTo,
                                      [](BattleEntity& c) { return c.battleUnitPassiveEffectImmuneTo().ChancePct; });
            e->ReplaceBattleUnitPassiveEffectImmuneTo(r.ImmuneTo(), chance);
            break;
        }
        case T::ATK_VAMP:
        case T::HIT_HEAL: {
            float chance, value, adRate, apRate;
            if (type == T::ATK_VAMP) {
                const auto& r = As<PassiveEffect_ATK_VAMP>(record);
                chance = r.chance, value = r.value, adRate = r.ad_rate, apRate = r.ap_rate;
            } else {
                const auto& r = As<PassiveEffect_HIT_HEAL>(record);
                chance = r.chance, value = r.value, adRate = r.ad_rate, apRate = r.ap_rate;
            }
            // The rates act as switches here: a value of 20 with an AD rate of 1 and an AP rate of
            // 0 becomes an AD share of 20 and an AP share of 0. If both are positive, each side
            // gets the full 20 and not a split. The rates are stored beside the shares.
            const float adValue = adRate > 0.0f ? value : 0.0f;
            const float apValue = apRate > 0.0f ? value : 0.0f;
            if (type == T::ATK_VAMP) {
                e->ReplaceBattleUnitPassiveEffectAtkVamp(chance, adValue, apValue, adRate, apRate);
            } else {
                e->ReplaceBattleUnitPassiveEffectHitHeal(chance, adValue, apValue, adRate, apRate);
            }
            targetTyped = true;
            break;
        }
        // Stores no target type, and neither does HIT_STUN, unlike the crowd-control kinds that
        // follow.
        case T::ATK_STUN: {
            const auto& r = As<PassiveEffect_ATK_STUN>(record);
            e->ReplaceBattleUnitPassiveEffectAtkStun(r.chance, r.duration);
            break;
        }
        case T::HIT_STUN: {
            const auto& r = As<PassiveEffect_HIT_STUN>(record);
            e->ReplaceBattleUnitPassiveEffectHitStun(r.chance, r.duration);
            break;
        }
        case T::ATK_CC: {
            const auto& r = As<PassiveEffect_ATK_CC>(record);
            e->ReplaceBattleUnitPassiveEffectAtkCC(r.CCType(), r.chance, r.duration);
            targetTyped = true;
            break;
        }
        case T::HIT_CC: {
            const auto& r = As<PassiveEffect_HIT_CC>(record);
            e->ReplaceBattleUnitPassiveEffectHitCC(r.CCType(), r.chance, r.duration);
            targetTyped = true;
            break;
        }
        // ProcessOnHitPassives rolls this chance once per instance, so two records stay two rolls.
        case T::ATK_ALL_REMOVE_BUFF:
            e->ReplaceBattleUnitPassiveEffectAtkAllRemoveBuff(As<PassiveEffect_ATK_ALL_REMOVE_BUFF>(record).chance);
            targetTyped = true;
            break;
        case T::ATK_RCVY_DSP: {
            const auto& r = As<PassiveEffect_ATK_RCVY_DSP>(record);
            e->ReplaceBattleUnitPassiveEffectAtkRcvyDsp(r.chance, r.RcvyDspType());
            targetTyped = true;
            break;
        }
        case T::ATK_ACTIVE_EFFECT: {
            const auto& r = As<PassiveEffect_ATK_ACTIVE_EFFECT>(record);
            e->ReplaceBattleUnitPassiveEffectAtkActiveEffect(r.activeEffectSetID, r.chance);
            targetTyped = true;
            break;
        }
        case T::HIT_ACTIVE_EFFECT: {
            const auto& r = As<PassiveEffect_HIT_ACTIVE_EFFECT>(record);
            e->ReplaceBattleUnitPassiveEffectHitActiveEffect(r.activeEffectSetID, r.chance);
            targetTyped = true;
            break;
        }
// One case for each kind that holds a single stacking value. The record's value goes through Clamp
// first and is then added to what a reused instance holds. Each kind listed with it also needs a
// stackOnto case in the switch above; otherwise `reused` stays false and nothing adds up.
#define ZR_PE_STACKED_VALUE(Kind, Rec, Comp, Clamp)                                                              \
    case T::Kind: {                                                                                              \
        const float v = Clamp(As<Rec>(record).value);                                                            \
        e->ReplaceBattleUnitPassiveEffect##Comp(plus(v, &BattleEntity::hasBattleUnitPassiveEffect##Comp,         \
                                                     [](BattleEntity& c) { return c.battleUnitPassiveEffect##Comp().Value; })); \
        break;                                                                                                   \
    }
// Leaves negative values alone, so a record can also lower the sum.
#define ZR_AS_IS(v) (v)
            // The four time kinds add as they are, the four decrease kinds never go down: 10
            // followed by -5 ends at 5 for CC_TIME but stays at 10 for STUN_DECREASE.
            ZR_PE_STACKED_VALUE(CC_TIME, PassiveEffect_CC_TIME, CCTime, ZR_AS_IS)
            ZR_PE_STACKED_VALUE(BUFF_TIME, PassiveEffect_BUFF_TIME, BuffTime, ZR_AS_IS)
            ZR_PE_STACKED_VALUE(DEBUFF_TIME, PassiveEffect_DEBUFF_TIME, DebuffTime, ZR_AS_IS)
            ZR_PE_STACKED_VALUE(DECK_COOLTIME, PassiveEffect_DECK_COOLTIME, DeckCooltime, ZR_AS_IS)
            ZR_PE_STACKED_VALUE(CRIR_DECREASE, PassiveEffect_CRIR_DECREASE, CrirDecrease, PositiveOrZero)
            ZR_PE_STACKED_VALUE(CRID_DECREASE, PassiveEffect_CRID_DECREASE, CridDecrease, PositiveOrZero)
            ZR_PE_STACKED_VALUE(STUN_DECREASE, PassiveEffect_STUN_DECREASE, StunDecrease, PositiveOrZero)
            ZR_PE_STACKED_VALUE(PUSH_DECREASE, PassiveEffect_PUSH_DECREASE, PushDecrease, PositiveOrZero)
#undef ZR_AS_IS
#undef ZR_PE_STACKED_VALUE
        case T::ATK_ADD_AD: {
            const auto& r = As<PassiveEffect_ATK_ADD_AD>(record);
            // The clamp keeps a negative record from lowering the sum that ProcessOnHitPassives
            // builds over all instances.
            e->ReplaceBattleUnitPassiveEffectAtkAddAD(r.chance, PositiveOrZero(r.value));
            targetTyped = true;
            break;
        }
        case T::ATK_ADD_AP: {
            const auto& r = As<PassiveEffect_ATK_ADD_AP>(record);
            e->ReplaceBattleUnitPassiveEffectAtkAddAP(r.chance, PositiveOrZero(r.value));
            targetTyped = true;
            break;
        }
        case T::ATK_PUSH: {
            // Records of 10 and 15 with the same target type become one instance of 25, hence one
            // roll for the push and not two.
            const float chance = plus(As<PassiveEffect_ATK_PUSH>(record).chance, &BattleEntity::hasBattleUnitPassiveEffectAtkPush,
                                      [](BattleEntity& c) { return c.battleUnitPassiveEffectAtkPush().Chance; });
            e->ReplaceBattleUnitPassiveEffectAtkPush(chance);
            targetTyped = true;
            break;
        }
        case T::ATK_TWICE: {
            // Stacking leaves the outcome of the second hit alone, since ProcessOnHitPassives sums
            // these chances anyway before its single roll.
            const float chance = plus(As<PassiveEffect_ATK_TWICE>(record).chance, &BattleEntity::hasBattleUnitPassiveEffectAtkTwice,
                                      [](BattleEntity& c) { return c.battleUnitPassiveEffectAtkTwice().Chance; });
            e->ReplaceBattleUnitPassiveEffectAtkTwice(chance);
            targetTyped = true;
            break;
        }
// For kinds that store chance and value untouched, always with a target type. They are neither
// clamped nor stacked, so each record rolls by itself.
#define ZR_PE_CHANCE_VALUE(Kind, Rec, Comp)                        \
    case T::Kind: {                                                \
        const auto& r = As<Rec>(record);                           \
        e->ReplaceBattleUnitPassiveEffect##Comp(r.chance, r.value); \
        targetTyped = true;                                        \
        break;                                                     \
    }
            ZR_PE_CHANCE_VALUE(ATK_IG_AD_DEF, PassiveEffect_ATK_IG_AD_DEF, AtkIgnoreADDef)
            ZR_PE_CHANCE_VALUE(ATK_IG_AP_DEF, PassiveEffect_ATK_IG_AP_DEF, AtkIgnoreAPDef)
            ZR_PE_CHANCE_VALUE(ATK_IG_TOTAL_DEF, PassiveEffect_ATK_IG_TOTAL_DEF, AtkIgnoreTotalDef)
            ZR_PE_CHANCE_VALUE(HIT_THORN, PassiveEffect_HIT_THORN, HitThorn)
            ZR_PE_CHANCE_VALUE(ATK_COOLTIME_RESET, PassiveEffect_ATK_COOLTIME_RESET, AtkCooltimeReset)
            ZR_PE_CHANCE_VALUE(ATK_HP_TRUE_DMG, PassiveEffect_ATK_HP_TRUE_DMG, AtkHPTrueDmg)
#undef ZR_PE_CHANCE_VALUE
        case T::PERSEVERE: e->ReplaceBattleUnitPassiveEffectPersevere(As<PassiveEffect_PERSEVERE>(record).duration); break;
        case T::NKAHO_TOKEN: {
            const auto& r = As<PassiveEffect_NKAHO_TOKEN>(record);
            e->ReplaceBattleUnitPassiveEffectNKAHOToken(r.enlargePct, r.summonPct);
            targetTyped = true;
            break;
        }
        case T::AURA: {
            const auto& r = As<PassiveEffect_AURA>(record);
            e->ReplaceBattleUnitPassiveEffectAura(r.auraRadius, r.activeEffectSetID);
            targetTyped = true;
            break;
        }
        case T::ATK_HP_BELOW: {
            const auto& r = As<PassiveEffect_ATK_HP_BELOW>(record);
            e->ReplaceBattleUnitPassiveEffectAtkHPBelow(r.hpPct, r.chance, r.value, r.StatType());
            targetTyped = true;
            break;
        }
        case T::LOSE_HP: {
            const auto& r = As<PassiveEffect_LOSE_HP>(record);
            e->ReplaceBattleUnitPassiveEffectLoseHP(r.hpPct, r.activeEffectSetID, r.resetCool);
            // A new instance starts at step 0; the kind is not stacked, so no running step is ever
            // reset here.
            e->ReplaceBattleUnitPassiveEffectLoseHPCurStep(0);
            break;
        }
        case T::TRIGGER: {
            const auto& r = As<PassiveEffect_TRIGGER>(record);
            // Attached before the condition components, the same order
            // CreateGlobalApplyTypePassiveEffects uses for its triggers.
            e->ReplaceBattleUnitPassiveEffectData(&record);
            AddTriggerCondition(*e, r);
            break;
        }
        // Catches a kind that passed the number check above but has no case in this switch.
        default: throw ZRException("passiveEffectType");
    }
    // On a stacked push or second hit this writes the type the instance already has, as sameTarget
    // required it.
    if (targetTyped) e->ReplaceBattleUnitPassiveEffectTargetType(record.TargetType());

    // 6. The lasting form of an active-skill effect.
    if (!activeEffectID.empty()) {
        // The duration is stored twice, in the component as the full length and in the timer that
        // runs. The owner unit is set even when the effect belongs to a whole team, so the
        // instance can still be traced to the unit it was made for.
        e->ReplaceBattleUnitPassiveEffectActiveType(activeEffectID, activeTypeDuration, activeTypePrefabPath);
        e->ReplaceBattleOwnerUnitEID(unit.id().Value);
        e->ReplaceTimer(activeTypeDuration);
        e->isBattleActiveSkillEffectInst(true);
        e->isBattleActiveSkillIsGoodEffect(isGoodEffect);
        e->isBattleActiveSkillPermanent(permanent);
    }
    // 7. The record (the last one added, on a stacked instance).
    e->ReplaceBattleUnitPassiveEffectData(&record);
}

// Gives a spawned unit its instances from the World's records. Two lists are collected first, the
// unit's own records and the account-wide ones, and entities are made from them afterwards, own
// records first. A unit without a World id gets none.
void LogicService::ActivatePassiveEffects(const BattleEntity& unit) {
    using T = PassiveEffectType;
    if (!unit.hasBattleUnitWorldEid() || env_.world == nullptr) return;
    // The party type's enum name is the id the World records are compared with below.
    const std::string partyID = ZR::EnumToString(_currentBattleManagerContext->btlMgrPartyType().Value);
    const TeamType team = unit.battleTeam().Value;
    const std::int32_t worldEid = unit.battleUnitWorldEid().Value;
    WorldContext& world = *env_.world;

    // List A: the unit's own instances.
    std::vector<const WorldEntity*> own;
    for (const WorldEntity* w : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world, worldEid)) {
        if (!w->hasWorldPassiveEffectData() || w->worldPassiveEffectData().Data == nullptr) continue;
        const PassiveEffect& r = *w->worldPassiveEffectData().Data;
        const T type = w->worldPassiveEffectData().Type;
        // CreatePassiveEffectEntity throws for these three kinds, so they have to be left out
        // here.
        if (type == T::STAT || type == T::GLOBAL_SKILL || type == T::LEGEND) continue;
        if (type == T::TRIGGER) {
            const auto* trigger = dynamic_cast<const PassiveEffect_TRIGGER*>(&r);
            // Only self-use triggers become unit instances. For the party's units
            // InitializeGlobalApplyTypePassiveEffects skips exactly those, so one record is not
            // made by both methods.
            if (trigger == nullptr || trigger->isOFD || !r.IsSelfUseType()) continue;
        }
        // These are summed per team in CreateGlobalApplyTypePassiveEffects, and making one here
        // would throw.
        if (type == T::OFD_HP_RECOVER || type == T::OFD_COOL_REDUCE || type == T::OFD_REVIVE) continue;
        // A record without party info applies in each party; one with it must name the current
        // party.
        if (w->hasWorldPassiveEffectPartyInfo() && w->worldPassiveEffectPartyInfo().PartyID != partyID) continue;
        if (!FamilyTypeCheckValid(r, team)) continue;
        if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(r.ContentType(), partyID)) continue;
        if (w->isWorldDestroyed()) continue;
        own.push_back(w);
    }
    // List B: account-wide instances (relics, embassy skills and their bonuses). Kinds that
    // work elsewhere (global skills, legends, rewards, bench effects) never become unit
    // instances, so they are left to the lists they belong to.
    std::vector<const WorldEntity*> account;
    const GameData::JsonObject::Unit* gdUnit = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
    // The order of the parents is the order in which the instances are made.
    for (auto parent : {GameEnums::PassiveEffectParentType::RELIC, GameEnums::PassiveEffectParentType::EMBASSY_SKILL,
                        GameEnums::PassiveEffectParentType::EMBASSY_SKILL_BONUS}) {
        for (const WorldEntity* w : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstParentType(world, parent)) {
            if (!w->hasWorldPassiveEffectData() || w->worldPassiveEffectData().Data == nullptr) continue;
            const PassiveEffect& r = *w->worldPassiveEffectData().Data;
            const T type = w->worldPassiveEffectData().Type;
            // All seven are kinds CreatePassiveEffectEntity refuses, so one slipping through would
            // end the spawn with an exception.
            if (type == T::STAT || type == T::GLOBAL_SKILL || type == T::LEGEND || type == T::REWARD ||
                type == T::OFD_HP_RECOVER || type == T::OFD_COOL_REDUCE || type == T::OFD_REVIVE) {
                continue;
            }
            // The null test must come first, as the use type is judged by the unit's record. A
            // unit without a record gets no account-wide instances.
            if (gdUnit == nullptr || !GameEnums::PsvEffHelper::IsPsvEffUseTypeValid(r.UseType(), *gdUnit)) continue;
            if (!GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(r.ContentType(), partyID)) continue;
            account.push_back(w);
        }
    }
    for (const WorldEntity* w : own) {
        const auto& data = w->worldPassiveEffectData();
        // The empty effect id allows stacking and means no active-skill data is added, so the -1
        // duration is never read.
        CreatePassiveEffectEntity(*data.Data, data.Type, unit, {}, -1.0f, false, false, {});
    }
    for (const WorldEntity* w : account) {
        const auto& data = w->worldPassiveEffectData();
        // An account-wide record of the GLOBAL use type acts for the whole team: it is made once
        // per team and battle, not again for every unit spawned.
        if (data.Data->IsGlobalUseType()) {
            // The key holds the team as well, so the same relic can act once for each side.
            const auto key = std::make_pair(w->id().Value, team);
            const auto it = accountGlobals_.find(key);
            if (it != accountGlobals_.end()) {
                const BattleEntity* made = EntityWithId(it->second);
                // A remembered id alone is not enough: the entity may be gone, marked as destroyed
                // or no longer owned by this team. In those cases the instance is made again. The
                // record is deliberately not compared, because another record stacked onto the
                // entity replaces the one it shows.
                if (made != nullptr && !made->isBattleDestroyed() && made->hasBattleUnitPassiveEffectOwnerPartyTeam() &&
                    made->battleUnitPassiveEffectOwnerPartyTeam().Value == team) {
                    continue;
                }
            }
            CreatePassiveEffectEntity(*data.Data, data.Type, unit, {}, -1.0f, false, false, {});
            // The instance the record went into: the team-owned one holding it last.
            for (BattleEntity* e :
                 ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerPartyTeam(*_currentBattleContext, team)) {
                // Compares record pointers, which works because CreatePassiveEffectEntity has just
                // written this record as the entity's last one. If several entities match, the
                // last one visited is remembered.
                if (e->hasBattleUnitPassiveEffectData() && e->battleUnitPassiveEffectData().GDPsvEff == data.Data) {
                    accountGlobals_[key] = e->id().Value;
                }
            }
            continue;
        }
        // Account-wide records of other use types are made anew for each unit they are valid for.
        CreatePassiveEffectEntity(*data.Data, data.Type, unit, {}, -1.0f, false, false, {});
    }
}

// Rebuilds the instances that act for a whole team: it marks the old ones as destroyed, collects
// the World records that apply, groups them by kind and hands the groups to
// CreateGlobalApplyTypePassiveEffects. Unlike ActivatePassiveEffects it works from the party's
// list of units, so no unit has to be spawned for it.
void LogicService::InitializeGlobalApplyTypePassiveEffects(const WorldEntity& partyE, const std::string& partyID,
                                                           TeamType team) {
    using T = PassiveEffectType;
    // 1. The previous team instances, of every team.
    const std::vector<BattleEntity*> old =
        _currentBattleContext->GetGroup(BattleMatcher::BattleUnitPassiveEffectGlobalApplyType()).GetEntities();
    // Comes before the World test below, so the old instances end even when there is nothing to
    // build new ones from. The loop runs over its own vector, which changes to the group cannot
    // disturb.
    for (BattleEntity* e : old) e->isBattleDestroyed(true);
    if (env_.world == nullptr) return;
    WorldContext& world = *env_.world;
    // 2. The World instances.
    std::vector<const WorldEntity*> collected;
    // The tests run from left to right, and the content check reads Data only after it is known
    // not to be null.
    auto usable = [&](const WorldEntity& w) {
        return w.hasWorldPassiveEffectData() && w.worldPassiveEffectData().Data != nullptr && !w.isWorldDestroyed() &&
               GameEnums::PsvEffHelper::IsPsvEffContentTypeValid(w.worldPassiveEffectData().Data->ContentType(), partyID);
    };
    if (partyE.hasWorldPartyUnitEids()) {
        for (std::int32_t eid : partyE.worldPartyUnitEids().Value) {
            // Negative ids name no unit. As -1 is also the owner id of the records collected
            // below, letting it through would collect those again for each such slot.
            if (eid < 0) continue;
            for (const WorldEntity* w : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world, eid)) {
                if (!usable(*w) || !w->worldPassiveEffectData().Data->IsGlobalApplyType()) continue;
                // Records tied to a party are left to ActivatePassiveEffects, which compares the
                // party id.
                if (w->hasWorldPassiveEffectPartyInfo()) continue;
                const PassiveEffect& r = *w->worldPassiveEffectData().Data;
                // A self-use trigger needs a unit as its owner, and ActivatePassiveEffects makes
                // it when that unit is spawned.
                if (w->worldPassiveEffectData().Type == T::TRIGGER && r.IsSelfUseType()) continue;
                collected.push_back(w);
            }
        }
    }
    // Records owned by no unit. The apply type is not tested here; kinds without a team form are
    // dropped later by the default case of the creating switch.
    for (const WorldEntity* w : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(world, -1)) {
        if (!usable(*w)) continue;
        if (w->worldPassiveEffectInst().ParentType == GameEnums::PassiveEffectParentType::RELIC_SET) {
            // A relic set counts only if its region is among those available to the party. An
            // unknown set, or a party without region data, leaves the record out.
            const RelicSet* set = env_.gameData != nullptr ? env_.gameData->Get<RelicSet>(w->worldPassiveEffectInst().ParentID)
                                                           : nullptr;
            if (set == nullptr || !partyE.hasWorldPartyRelicRegionSetAvailHash()) continue;
            const auto& regions = partyE.worldPartyRelicRegionSetAvailHash().Regions;
            if (regions.find(set->Region()) == regions.end()) continue;
        }
        collected.push_back(w);
    }
    // 3. Grouped by kind, in first-seen order.
    PsvEffGroups groups;
    for (const WorldEntity* w : collected) {
        const T type = w->worldPassiveEffectData().Type;
        // A linear search instead of a map, because the order of the groups decides the order in
        // which the entities are created.
        auto it = std::find_if(groups.begin(), groups.end(), [type](const auto& g) { return g.first == type; });
        if (it == groups.end()) {
            groups.push_back({type, {}});
            // push_back may move the groups, so the iterator has to be taken again.
            it = std::prev(groups.end());
        }
        it->second.push_back(w);
    }
    CreateGlobalApplyTypePassiveEffects(groups, team);
}

// Makes one entity per bench kind with the summed value, but one per record for triggers. Each
// gets the global-apply mark, by which the next InitializeGlobalApplyTypePassiveEffects finds and
// removes it.
void LogicService::CreateGlobalApplyTypePassiveEffects(const PsvEffGroups& groups, TeamType team) {
    using T = PassiveEffectType;
    auto sumOf = [](const std::vector<const WorldEntity*>& group) {
        // Summed in double and rounded to float once at the end, which loses less than rounding
        // after each record.
        double sum = 0;
        for (const WorldEntity* w : group) {
            const PassiveEffect* r = w->worldPassiveEffectData().Data;
            float v = 0;
            // The casts pick out the three bench kinds; a record of another class adds 0.
            if (const auto* a = dynamic_cast<const PassiveEffect_OFD_HP_RECOVER*>(r)) v = a->value;
            if (const auto* b = dynamic_cast<const PassiveEffect_OFD_COOL_REDUCE*>(r)) v = b->value;
            if (const auto* c = dynamic_cast<const PassiveEffect_OFD_REVIVE*>(r)) v = c->value;
            sum += static_cast<double>(v);
        }
        return static_cast<float>(sum);
    };
    // Without a constant source both intervals below are 0.
    auto constant = [this](std::string_view key) { return env_.constant ? env_.constant(key) : 0.0f; };
    // The part the three bench kinds share: both marks and the owning team. No owner unit is set.
    auto benchEntity = [&]() {
        BattleEntity* e = _currentBattleContext->CreateEntity();
        e->isBattleDeckPassiveEffectOutFieldInst(true);
        e->isBattleUnitPassiveEffectGlobalApplyType(true);
        e->AddBattleUnitPassiveEffectOwnerPartyTeam(team);
        return e;
    };
    for (const auto& [type, group] : groups) {
        switch (type) {
            case T::OFD_HP_RECOVER: {
                BattleEntity* e = benchEntity();
                // Records of 5, 3 and 2 become one entity with 10, working at one common interval.
                e->AddBattleDeckPassiveEffectOutFieldHPRecover(sumOf(group));
                e->AddBattleDeckPassiveEffectOutFieldHPRecoverGlobalInterval(constant("OFD_INTERVAL_HP_RECOVER"));
                break;
            }
            case T::OFD_COOL_REDUCE: {
                BattleEntity* e = benchEntity();
                e->AddBattleDeckPassiveEffectOutFieldCoolReduce(sumOf(group));
                e->AddBattleDeckPassiveEffectOutFieldCoolReduceGlobalInterval(constant("OFD_INTERVAL_COOL_REDUCE"));
                break;
            }
            // Has no interval, unlike the other two bench kinds.
            case T::OFD_REVIVE: benchEntity()->AddBattleDeckPassiveEffectOutFieldRevive(sumOf(group)); break;
            case T::TRIGGER:
                // Triggers cannot be summed, since each record has its own condition and its own
                // timer or count.
                for (const WorldEntity* w : group) {
                    const auto& r = As<PassiveEffect_TRIGGER>(*w->worldPassiveEffectData().Data);
                    BattleEntity* e = _currentBattleContext->CreateEntity();
                    e->isBattleUnitPassiveEffectGlobalApplyType(true);
                    e->AddBattleUnitPassiveEffectData(&r);
                    // Owned by a team only, so IsPsvEffForTeam answers from here, while a
                    // SELF_SKILL count, which asks for an owner unit, never rises on such an
                    // instance.
                    e->AddBattleUnitPassiveEffectOwnerPartyTeam(team);
                    AddTriggerCondition(*e, r);
                }
                break;
            // Other kinds are ignored and not refused, because the collected records with owner -1
            // can be of kinds that have no team form.
            default: break;
        }
    }
}

// The owning team decides if there is one, and the owner unit's team otherwise. An instance
// without an owner, or whose owner cannot be found, belongs to no team.
bool LogicService::IsPsvEffForTeam(const BattleEntity& instance, TeamType team) const {
    if (instance.hasBattleUnitPassiveEffectOwnerPartyTeam()) return instance.battleUnitPassiveEffectOwnerPartyTeam().Value == team;
    if (!instance.hasBattleUnitPassiveEffectOwnerEid()) return false;
    const BattleEntity* owner = EntityWithId(instance.battleUnitPassiveEffectOwnerEid().Value);
    return owner != nullptr && owner->hasBattleTeam() && owner->battleTeam().Value == team;
}

// Not the negation of IsPsvEffForTeam: if the owner is gone, both return false, so such an
// instance counts neither for allies nor for enemies. Replacing one by the negation of the other
// would let orphaned instances count.
bool LogicService::IsPsvEffForOppTeam(const BattleEntity& instance, TeamType team) const {
    if (instance.hasBattleUnitPassiveEffectOwnerPartyTeam()) return instance.battleUnitPassiveEffectOwnerPartyTeam().Value != team;
    if (!instance.hasBattleUnitPassiveEffectOwnerEid()) return false;
    const BattleEntity* owner = EntityWithId(instance.battleUnitPassiveEffectOwnerEid().Value);
    return owner != nullptr && owner->hasBattleTeam() && owner->battleTeam().Value != team;
}

void LogicService::IncreatePsvEffTriggerSkillUseCountForPEInsts(const std::vector<BattleEntity*>& instances,
                                                                const std::function<bool(const BattleEntity&)>& condition) {
    for (BattleEntity* e : instances) {
        // Instances that the condition accepts but that keep no count are passed over and do not
        // gain one.
        if (!condition(*e) || !e->hasBattleUnitPassiveEffectTriggerCount()) continue;
        e->ReplaceBattleUnitPassiveEffectTriggerCount(e->battleUnitPassiveEffectTriggerCount().Value + 1);
    }
}

// Raises the counts for one skill use, seen from the user's side. ALLY_SKILL compares teams only,
// so it includes the user itself: a unit with both a SELF_SKILL and an ALLY_SKILL instance sees
// each go up by one.
void LogicService::IncreasePsvEffTriggerSkillUseCount(const BattleEntity& skillOwner) {
    using C = PsvEff_TRIGGER_ConditionType;
    const TeamType team = skillOwner.battleTeam().Value;
    auto of = [this](C c) {
        const auto& list = ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectTrigger(*_currentBattleContext, c);
        // A copy, so that replacing components while counting cannot disturb the index being
        // walked.
        return std::vector<BattleEntity*>(list.begin(), list.end());
    };
    IncreatePsvEffTriggerSkillUseCountForPEInsts(of(C::ALLY_SKILL), [&](const BattleEntity& e) { return IsPsvEffForTeam(e, team); });
    IncreatePsvEffTriggerSkillUseCountForPEInsts(of(C::ENEMY_SKILL),
                                                 [&](const BattleEntity& e) { return IsPsvEffForOppTeam(e, team); });
    const std::int32_t ownerId = skillOwner.id().Value;
    // Compared by owner id, so instances owned by a team are left out.
    IncreatePsvEffTriggerSkillUseCountForPEInsts(of(C::SELF_SKILL), [&](const BattleEntity& e) {
        return e.hasBattleUnitPassiveEffectOwnerEid() && e.battleUnitPassiveEffectOwnerEid().Value == ownerId;
    });
}

// `team` is the side that lost a unit: its own ALLY_DEAD instances and the other side's ENEMY_DEAD
// instances go up by one.
void LogicService::IncreasePsvEffTriggerUnitDeadCount(TeamType team) {
    using C = PsvEff_TRIGGER_ConditionType;
    // The instances are gathered from both lists before any count changes, so the replacing below
    // does not happen while an index is walked.
    std::vector<BattleEntity*> counted;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectTrigger(*_currentBattleContext, C::ALLY_DEAD)) {
        if (IsPsvEffForTeam(*e, team)) counted.push_back(e);
    }
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectTrigger(*_currentBattleContext, C::ENEMY_DEAD)) {
        // An instance has one condition, so it is in just one of the two lists and cannot be
        // counted twice for the same death.
        if (IsPsvEffForOppTeam(*e, team)) counted.push_back(e);
    }
    for (BattleEntity* e : counted) {
        if (e->hasBattleUnitPassiveEffectTriggerCount()) {
            e->ReplaceBattleUnitPassiveEffectTriggerCount(e->battleUnitPassiveEffectTriggerCount().Value + 1);
        }
    }
}

}  // namespace Battle
