// Active-skill effects: effect sets attached to attacks, effect sets applied to a unit, the
// effect instance of one record (stat buffs and debuffs, effects over time, shields,
// protectors, passive effects, damage immunity, restore and accumulation), their default view
// effects, and the entity with which a unit starts its active skill.
#include <memory>
#include <vector>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/BattleModes.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/CombatQueries.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle {

using GameEnums::ActiveSkillEffectType;
using GameEnums::EffectTarget;
using GameEnums::StatTypeEnum;
using namespace GameData::JsonObject;

namespace {

// Takes a snapshot of the numbers an effect needs from its source, read from the unit's components
// at this moment. A unit without game data gives an empty unit id instead of failing, so the
// result can be used without a null test.
LogicService::EffectSource SourceOf(const BattleEntity& unit) {
    LogicService::EffectSource s;
    s.team = unit.battleTeam().Value;
    s.finalAD = unit.battleFinalStatAD().Value;
    s.finalAP = unit.battleFinalStatAP().Value;
    s.finalHP = unit.battleFinalStatHP().Value;
    s.finalADIgnoreDef = unit.battleFinalStatADIgnoreDef().Value;
    s.finalAPIgnoreDef = unit.battleFinalStatAPIgnoreDef().Value;
    s.finalADPene = unit.battleFinalStatADPene().Value;
    s.finalAPPene = unit.battleFinalStatAPPene().Value;
    s.finalADAmp = unit.battleFinalStatADAmp().Value;
    s.finalAPAmp = unit.battleFinalStatAPAmp().Value;
    const GameData::JsonObject::Unit* gd = unit.hasBattleGDUnit() ? unit.battleGDUnit().GDUnit : nullptr;
    s.unitID = gd != nullptr ? gd->id : std::string();
    return s;
}

// Same snapshot, taken from the attacker numbers stored on an attack instead of from a live unit.
// The effect then works with what the attacker had when that record was filled, even if the unit
// has changed since.
LogicService::EffectSource SourceOf(const AttackerInfoComponent& info) {
    LogicService::EffectSource s;
    s.team = info.Team;
    s.finalAD = info.FinalAD;
    s.finalAP = info.FinalAP;
    s.finalHP = info.FinalHP;
    s.finalADIgnoreDef = info.FinalADIgnoreDef;
    s.finalAPIgnoreDef = info.FinalAPIgnoreDef;
    s.finalADPene = info.FinalADPene;
    s.finalAPPene = info.FinalAPPene;
    s.finalADAmp = info.FinalADAmp;
    s.finalAPAmp = info.FinalAPAmp;
    s.unitID = info.GDUnit != nullptr ? info.GDUnit->id : std::string();
    return s;
}

// The first instance in the list whose component of the kind has that effect id.
template <class Get>
BattleEntity* FirstWithEffectID(const std::vector<BattleEntity*>& list, const std::string& effectID, Get get) {
    // A plain walk in list order, so with several matches the earliest entry wins. The getter has
    // to return a reference to a component that carries an EffectID; callers treat the null result
    // as "not applied yet" and go on to create an instance.
    for (BattleEntity* e : list) {
        if (get(*e).EffectID == effectID) return e;
    }
    return nullptr;
}

// One effect record into buff arguments (their texts keep their storage); the fields the
// record does not give are left as they are.
void FillActiveSkillData(const UnitActiveSkillEffect& r, BuffInstArgs& a) {
    // Writes only what comes from the record. The target, the aura id, the source's numbers and
    // the skill bonus are the caller's part, and with reused arguments they would otherwise still
    // hold the values of an earlier application.
    a.effectID = r.id;
    a.buffType = r.Type();
    a.statType = r.Stat();
    a.applyType = r.ApplyType();
    a.duration = r.duration;
    a.value = r.value;
    a.adRate = r.ad_rate;
    a.apRate = r.ap_rate;
    a.effPrefab = r.effPrefab;
    a.psvEffID = r.psvEffID;
    a.isGoodEffect = r.isGoodEffect;
    a.permanent = r.permanent;
    a.overlap = r.overlap;
}

// The arguments of the effect records being applied, one per level of nesting (applying a set
// may apply another), reused from one application to the next so that a steady fight builds no
// text per effect.
class BuffArgsLevel {
public:
    // Claims the slot of the current depth and builds one only when that depth is reached for the
    // first time. The outermost application uses slot 0 and one nested inside it uses slot 1; once
    // both have ended, the next application gets slot 0 again. The slots sit behind unique_ptr, so
    // growing the vector for a nested level does not move the arguments an outer level still
    // refers to.
    BuffArgsLevel() {
        if (depth_ == store_.size()) store_.push_back(std::make_unique<BuffInstArgs>());
        args_ = store_[depth_++].get();
    }
    // Gives the slot back without freeing it. As a destructor it also runs when creating a buff
    // throws, which keeps the depth right for the next application. Levels must end in the reverse
    // order of their start, which holds as long as they are local variables.
    ~BuffArgsLevel() { --depth_; }
    // A copy would lower the depth a second time on destruction and hand a slot still in use to
    // another application.
    BuffArgsLevel(const BuffArgsLevel&) = delete;
    BuffArgsLevel& operator=(const BuffArgsLevel&) = delete;
    BuffInstArgs& args() { return *args_; }

private:
    // One store and one depth per thread, so applications on different threads do not share
    // arguments.
    static thread_local std::vector<std::unique_ptr<BuffInstArgs>> store_;
    static thread_local std::size_t depth_;
    BuffInstArgs* args_;
};
thread_local std::vector<std::unique_ptr<BuffInstArgs>> BuffArgsLevel::store_;
thread_local std::size_t BuffArgsLevel::depth_ = 0;

}  // namespace

// Returns fresh arguments by value, so fields the record does not give have their defaults here,
// unlike in the reused slots. The side the record is meant for goes out through the pointer, which
// may be null when the caller has no use for it.
BuffInstArgs LogicService::GetActiveSkillData(const UnitActiveSkillEffect& r, EffectTarget* target) {
    BuffInstArgs a;
    FillActiveSkillData(r, a);
    if (target != nullptr) *target = r.Target();
    return a;
}

// The set is the one named by the attacker's current skill id, so that id has to be set before the
// attack is furnished with its effects.
void LogicService::AppendActiveEffectsByActiveSkill(BattleEntity& attackE, const BattleEntity& attacker,
                                                    float skillBonusValue) {
    AppendActiveEffects(attackE, attacker, attacker.battleActiveSkillCurrentID().Value, skillBonusValue);
}

void LogicService::AppendActiveEffects(BattleEntity& attackE, const BattleEntity& attacker, const std::string& setID,
                                       float skillBonusValue) {
    AppendActiveEffects(attackE, SourceOf(attacker), setID, skillBonusValue);
}

// Looks the set up in the game data once and remembers the answer by id. An empty table is
// remembered as null, so callers need a single test for both "no such effects" and "nothing to
// apply". Without game data null is returned but not remembered, so a later call can still find
// the set. The cache keeps a pointer to the table's list, which therefore has to stay in place for
// as long as the service uses it.
const std::vector<const UnitActiveSkillEffect*>* LogicService::EffectSet(const std::string& setID) const {
    if (env_.gameData == nullptr) return nullptr;
    auto it = effectSets_.find(setID);
    if (it == effectSets_.end()) {
        const auto& list = env_.gameData->GetList<UnitActiveSkillEffect>(GameData::TableKey(setID));
        it = effectSets_.emplace(setID, list.empty() ? nullptr : &list).first;
    }
    return it->second;
}

// Makes one data entity per record and links their ids to the attack; nothing is applied to a unit
// here. The side test is not made either: each record's target kind is stored with it. The
// source's numbers are written into each entity, so the effects do not depend on the attacker
// still being there later.
void LogicService::AppendActiveEffects(BattleEntity& attackE, const EffectSource& s, const std::string& setID,
                                       float skillBonusValue) {
    const auto* set = setID.empty() ? nullptr : EffectSet(setID);
    if (set == nullptr) return;
    std::vector<std::int32_t> ids;
    for (const UnitActiveSkillEffect* r : *set) {
        EffectTarget target{};
        const BuffInstArgs a = GetActiveSkillData(*r, &target);
        BattleEntity* data = _currentBattleContext->CreateEntity();
        data->AddBattleAttackBuffData(a.effectID, a.buffType, target, a.statType, a.applyType, a.duration,
                                      a.value + skillBonusValue, a.effPrefab, a.psvEffID, s.finalAD, s.finalAP, s.finalHP,
                                      s.finalADIgnoreDef, s.finalAPIgnoreDef, s.finalADPene, s.finalAPPene, s.finalADAmp,
                                      s.finalAPAmp, a.adRate, a.apRate, a.isGoodEffect, a.permanent, a.overlap);
        ids.push_back(data->id().Value);
    }
    std::vector<std::int32_t> links;
    // Starts from the links the attack already has, so a second set adds to the first instead of
    // replacing it: an attack linked to 7 and 8 that gets a new entity 12 ends with 7, 8, 12.
    if (attackE.hasBattleAttackBuffDataLink()) links = attackE.battleAttackBuffDataLink().DataEids;
    links.insert(links.end(), ids.begin(), ids.end());
    attackE.ReplaceBattleAttackBuffDataLink(std::move(links));
}

// Whether the set would make anything for a target of that side: the checks that open the
// application, made before the source's numbers are copied (an aura offers its set to every
// unit in its range each step, most of them refused).
bool LogicService::OffersBuffsTo(const std::string& setID, GameEnums::TeamType sourceTeam, BattleEntity& target) const {
    // A dead unit, one outside the Combat state or one that cannot be targeted takes no effects,
    // whatever the set holds.
    if (!IsUnitInCombat(&target) || target.hasBattleUnitStatusNontargetable()) return false;
    return SetOffersSide(setID, target.battleTeam().Value == sourceTeam);
}

// True as soon as one record suits the side; the application then filters record by record. An
// unknown, empty or unnamed set offers nothing.
bool LogicService::SetOffersSide(const std::string& setID, bool sameTeam) const {
    const auto* set = setID.empty() ? nullptr : EffectSet(setID);
    if (set == nullptr) return false;
    for (const UnitActiveSkillEffect* r : *set) {
        const EffectTarget kind = r->Target();
        // Only two pairings are refused: an ALLY record for the other team and an ENEMY record for
        // the same team. A record of some other target kind counts for both sides, just as in the
        // loop of ActivateActiveSkillBuffs, and the two tests have to stay in step, or sets would
        // be refused that still had something to apply.
        if (!(kind == EffectTarget::ALLY && !sameTeam) && !(kind == EffectTarget::ENEMY && sameTeam)) return true;
    }
    return false;
}

// Asks first with the team alone and copies the owner's numbers only when something will be
// applied. The overload it ends in repeats the target tests, because that one can also be called
// directly with a ready source.
void LogicService::ActivateActiveSkillBuffs(const std::string& setID, const BattleEntity& owner, BattleEntity& target,
                                            std::int32_t auraEID, float skillBonusValue) {
    if (!OffersBuffsTo(setID, owner.battleTeam().Value, target)) return;
    ActivateActiveSkillBuffs(setID, SourceOf(owner), target, auraEID, skillBonusValue);
}

void LogicService::ActivateActiveSkillBuffs(const std::string& setID, const AttackerInfoComponent& info,
                                            BattleEntity& target, std::int32_t auraEID, float skillBonusValue) {
    if (!OffersBuffsTo(setID, info.Team, target)) return;
    ActivateActiveSkillBuffs(setID, SourceOf(info), target, auraEID, skillBonusValue);
}

// Applies the set's records in their order, each through CreateBuff. Every record is tested
// against the target's side on its own, so one set can hold effects for allies and for enemies and
// give each unit only its share.
void LogicService::ActivateActiveSkillBuffs(const std::string& setID, const EffectSource& s, BattleEntity& target,
                                            std::int32_t auraEID, float skillBonusValue) {
    if (!IsUnitInCombat(&target) || target.hasBattleUnitStatusNontargetable()) return;
    const auto* set = setID.empty() ? nullptr : EffectSet(setID);
    if (set == nullptr) return;
    const bool sameTeam = target.battleTeam().Value == s.team;
    // Claimed for the whole loop: if creating a buff applies another set, that inner call gets a
    // slot of its own and cannot overwrite the arguments being used here.
    BuffArgsLevel level;
    BuffInstArgs& a = level.args();
    for (const UnitActiveSkillEffect* r : *set) {
        // A record for the other side is passed over before anything of it is copied.
        const EffectTarget kind = r->Target();
        if (kind == EffectTarget::ALLY && !sameTeam) continue;
        if (kind == EffectTarget::ENEMY && sameTeam) continue;
        FillActiveSkillData(*r, a);
        // The bonus goes on top of the value just filled from the record, so it does not pile up
        // over the loop. With a bonus of 5, records of 20 and 10 become 25 and 15.
        a.value = a.value + skillBonusValue;
        // From here to the aura id, each field that FillActiveSkillData leaves alone is written
        // for each record, since the slot may still hold another source or target.
        a.attackerFinalAD = s.finalAD;
        a.attackerFinalAP = s.finalAP;
        a.attackerFinalHP = s.finalHP;
        a.attackerFinalADIgnoreDef = s.finalADIgnoreDef;
        a.attackerFinalAPIgnoreDef = s.finalAPIgnoreDef;
        a.attackerFinalADPene = s.finalADPene;
        a.attackerFinalAPPene = s.finalAPPene;
        a.attackerFinalADAmp = s.finalADAmp;
        a.attackerFinalAPAmp = s.finalAPAmp;
        a.sourceUnitID = s.unitID;
        a.sourceTeam = s.team;
        a.target = &target;
        a.auraEid = auraEID;
        CreateBuff(a);
    }
}

// Stat buffs and debuffs build their path from the stat's name; the other kinds have a fixed path,
// and several kinds share one. A kind without a default throws, so a new kind needs an entry here
// unless each of its records names its own prefab.
std::string LogicService::GetActiveEffectPrefabPath(ActiveSkillEffectType type, StatTypeEnum stat) {
    using T = ActiveSkillEffectType;
    switch (type) {
        case T::BUFF: return "BE/BUFF_" + ZR::EnumToString(stat);
        case T::DEBUFF: return "BE/DEBUFF_" + ZR::EnumToString(stat);
        case T::DOT_HEAL:
        case T::PASSIVE_EFFECT:
        case T::DMG_IMMUNE: return "BE/DOT_HEAL_HP";
        case T::DOT_DMG:
        case T::DOT_DMG_POISON: return "BE/DOT_POISON";
        case T::DOT_DMG_BLEED: return "BE/DOT_BLEED";
        case T::DOT_DMG_BURN: return "BE/DOT_BURN";
        case T::SHIELD:
        case T::PROTECTOR: return "BE/SHIELD_HP";
        case T::DOT_REMOVE_BUFF: return "BE/DISPEL_REPEAT";
        case T::DOT_REMOVE_DEBUFF: return "BE/RECOVERY_REPEAT";
        case T::DOT_REMOVE_POISON: return "BE/REMOVE_DOT_POISON_REPEAT";
        case T::DOT_REMOVE_BLEED: return "BE/REMOVE_DOT_BLEED_REPEAT";
        case T::DOT_REMOVE_BURN: return "BE/REMOVE_DOT_BURN_REPEAT";
        case T::DMG_RESTORE: return "BE/ENDURANCE";
        case T::DMG_ACC: return "BE/ACCUM_DMG";
        default: throw ZRException("activeSkillEffectType");
    }
}

// Turns filled arguments into an effect instance on the target or refuses them silently: immunity,
// a protector, a full stack or an effect already held simply return. Exceptions are kept for bad
// input, namely a missing target, an unknown kind or a missing passive record. The refusals that
// hold for all kinds come first, then each kind decides whether a repeat refreshes, stacks, is
// ignored or makes another instance.
void LogicService::CreateBuffInst(const BuffInstArgs& a) {
    using T = ActiveSkillEffectType;
    if (a.target == nullptr) throw ZRException("CreateBuffInst needs a target unit");
    BattleEntity& target = *a.target;
    const std::int32_t targetId = target.id().Value;
    // The record's own duration stays in d and the adjusted one goes to D. Both are needed: d
    // decides whether the effect is timed at all, while D says how long it lasts.
    const float d = a.duration;
    // Without a constant lookup each constant reads as 0. A cap of 0 then leaves no room for the
    // time passives below to lengthen or shorten anything.
    auto constant = [this](std::string_view key) { return env_.constant ? env_.constant(key) : 0.0f; };

    // 1. The effective duration; the refusals run only for a positive duration.
    float D = d;
    if (d > 0.0f) {
        // Factor on the duration; it stays 1 when the unit has no passive instance for buff or
        // debuff time.
        float f = 1.0f;
        if (a.isGoodEffect) {
            if (target.isBattleUnitImmuneToBuff()) return;
            // Only the first instance with the passive counts; several of them do not add up.
            const BattleEntity* inst =
                FirstInstanceWith(GetPsvEffInstEsForUnit(target), &BattleEntity::hasBattleUnitPassiveEffectBuffTime);
            if (inst != nullptr) {
                // The gain is capped by the constant. With a cap of 50 and a passive of 80, f is 1
                // + 0.5, so 10 seconds become 15.
                f = 1.0f + Math::Min(constant("PSV_EFF_BUFF_TIME_MAX_VAL") / 100.0f,
                                     inst->battleUnitPassiveEffectBuffTime().Value / 100.0f);
            }
        } else {
            // Here a protector works like immunity: while the unit has one, a timed bad effect is
            // dropped before anything is created.
            if (target.isBattleUnitImmuneToDebuff() || GetProtector(target) != nullptr) return;
            const BattleEntity* inst =
                FirstInstanceWith(GetPsvEffInstEsForUnit(target), &BattleEntity::hasBattleUnitPassiveEffectDebuffTime);
            if (inst != nullptr) {
                // The mirror case, shortening instead of lengthening: a passive of 30 under a cap
                // of 50 gives f = 0.7, so 10 seconds become 7.
                f = 1.0f - Math::Min(constant("PSV_EFF_DEBUFF_TIME_MAX_VAL") / 100.0f,
                                     inst->battleUnitPassiveEffectDebuffTime().Value / 100.0f);
            }
        }
        // The minimum applies to good and bad effects alike and also when no passive changed the
        // time, so a very short record is raised to it. An untimed effect does not come this way
        // and keeps its D of 0 or less.
        D = Math::Max(RuleConstant("AE_CC_MIN_DURATION"), f * d);
    }
    // 2. Kinds above DMG_ACC are refused.
    const auto kind = static_cast<std::int32_t>(a.buffType);
    // Tested before the default view is looked up and before any entity exists, so a bad kind
    // leaves nothing half made behind.
    if (kind < 0 || kind > static_cast<std::int32_t>(T::DMG_ACC)) throw ZRException("activeEffectType");
    // 3. The view effect (the kind's default when none is given).
    const std::string prefab = a.effPrefab.empty() ? GetActiveEffectPrefabPath(a.buffType, a.statType) : a.effPrefab;
    // Tests the record's duration, not D: an effect given without a positive duration gets no
    // timer at all.
    auto timerIfPositive = [&](BattleEntity& e) {
        if (d > 0.0f) e.AddTimer(D);
    };
    // Flags shared by the instances made here. RemoveCurse, for one, looks for the effect-instance
    // flag, so an instance without it would be passed over there. An aura id below 1 means the
    // effect does not come from an aura and leaves no link.
    auto marks = [&](BattleEntity& e) {
        if (a.auraEid >= 1) e.AddBattleAuraEid(a.auraEid);
        e.isBattleActiveSkillEffectInst(true);
        e.isBattleActiveSkillIsGoodEffect(a.isGoodEffect);
        e.isBattleActiveSkillPermanent(a.permanent);
    };
    // Picks the number that a percentage is taken of. A stat other than AD, AP or HP gives 0, and
    // so an amount of 0.
    auto baseFor = [&](float ad, float ap, float hp) {
        switch (a.statType) {
            case StatTypeEnum::AD: return ad;
            case StatTypeEnum::AP: return ap;
            case StatTypeEnum::HP: return hp;
            default: return 0.0f;
        }
    };
    BattleContext& ctx = *_currentBattleContext;

    // 4. By kind.
    switch (a.buffType) {
        case T::BUFF:
        case T::DEBUFF: {
            // Only a stacking effect looks for the unit's instance of the same effect: any other
            // makes an instance of its own (a unit holds one per aura covering it).
            BattleEntity* same = nullptr;
            if (a.overlap) {
                const auto& mine = ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(ctx, targetId);
                same = FirstWithEffectID(mine, a.effectID, [](BattleEntity& e) -> const auto& {
                    return e.battleActiveSkillBuffDebuffInst();
                });
            }
            if (same != nullptr) {
                // An instance without a count is treated as 0 applications so far.
                const std::int32_t c = same->hasBattleActiveSkillOverlapCount() ? same->battleActiveSkillOverlapCount().Value : 0;
                // Buffs and debuffs have separate limits. With a limit of 3, repeats are taken at
                // counts 1, 2 and 3 and refused at 4, so an effect of value 5 can reach 20.
                const std::int32_t limit = Math::TruncToInt(
                    constant(a.buffType == T::BUFF ? "OVERLAP_BUFF_MAX_COUNT" : "OVERLAP_DEBUFF_MAX_COUNT"));
                // An application is refused only once the count exceeds the limit: a stacking
                // instance takes limit + 1 applications.
                if (c > limit) return;
                // The new value is added to the sum kept so far, so applications with different
                // skill bonuses each count with their own value. The whole stack then runs for the
                // new duration.
                const float summed = same->battleActiveSkillBuffDebuffInst().Value + a.value;
                same->ReplaceBattleActiveSkillBuffDebuffInst(targetId, a.effectID, a.buffType, a.statType, a.applyType, D,
                                                             summed, true, prefab);
                same->ReplaceTimer(D);
                same->ReplaceBattleActiveSkillOverlapCount(c + 1);
                return;
            }
            BattleEntity* e = ctx.CreateEntity();
            // Filled in place: a pooled record keeps the storage of its texts.
            constexpr int kInst = BattleComponentsLookup::BattleActiveSkillBuffDebuffInst;
            auto* inst = e->CreateComponent<Battle::ActiveSkill::BuffDebuffInstComponent>(kInst);
            // A pooled record can still hold the values of its last use, so each field is assigned
            // here; a field added to the component needs a line as well.
            inst->OwnerEID = targetId;
            inst->EffectID = a.effectID;
            inst->BuffType = a.buffType;
            inst->statTypeEnum = a.statType;
            inst->statApplyTypeEnum = a.applyType;
            inst->Duration = D;
            inst->Value = a.value;
            inst->Overlap = a.overlap;
            inst->EffPrefab = prefab;
            // Attached only after it is filled, because the lookup by owner used above depends on
            // OwnerEID, and readers should not meet values left over from the pool.
            e->AddComponent(kInst, inst);
            e->AddBattleOwnerUnitEID(targetId);
            timerIfPositive(*e);
            // The first application counts as 1, which is the base for the limit test of later
            // repeats.
            if (a.overlap) e->AddBattleActiveSkillOverlapCount(1);
            marks(*e);
            return;
        }
        case T::DOT_HEAL: {
            const auto& mine = ContextsExtensions::GetEntitiesWithBattleActiveSkillDotHeal(ctx, targetId);
            if (BattleEntity* same = FirstWithEffectID(mine, a.effectID, [](BattleEntity& e) -> const auto& {
                    return e.battleActiveSkillDotHeal();
                })) {
                // A repeat renews the duration and keeps the amount and healer of the first
                // application, so a stronger second caster does not raise the heal. The component
                // is copied first because its own values are passed to the call that replaces it.
                auto c = same->battleActiveSkillDotHeal();
                same->ReplaceBattleActiveSkillDotHeal(c.OwnerEID, c.EffectID, D, c.DotValue, c.EffPrefab, c.HealerUnitID);
                return;
            }
            // AD and AP come from the source's snapshot, but HP is the target's own, so an
            // HP-based heal grows with the unit being healed.
            const float base = baseFor(a.attackerFinalAD, a.attackerFinalAP, Math::ToFloat(target.battleFinalStatHP().Value));
            // The value is a percentage and the result is rounded down to a whole amount: 12.5
            // percent of 1010 is 126.25 and is stored as 126.
            const std::int64_t dotValue = Math::FloorToLong(a.value / 100.0f * base);
            BattleEntity* e = ctx.CreateEntity();
            e->AddBattleActiveSkillDotHeal(targetId, a.effectID, D, dotValue, prefab, a.sourceUnitID);
            e->AddBattleActiveSkillDotDuration(0.0f);
            e->AddBattleOwnerUnitEID(targetId);
            timerIfPositive(*e);
            marks(*e);
            return;
        }
        case T::DOT_DMG:
        case T::DOT_DMG_POISON:
        case T::DOT_DMG_BLEED:
        case T::DOT_DMG_BURN: {
            // Plain damage over time is kept as poison.
            const T stored = a.buffType == T::DOT_DMG ? T::DOT_DMG_POISON : a.buffType;
            // The immunity asked for follows the stored kind, so plain damage over time is stopped
            // by poison immunity.
            const auto immune = stored == T::DOT_DMG_BLEED  ? GameEnums::ImmuneType::DOT_BLEED
                                : stored == T::DOT_DMG_BURN ? GameEnums::ImmuneType::DOT_BURN
                                                            : GameEnums::ImmuneType::DOT_POISON;
            // This test may roll a chance, and it stands before the search for an existing
            // instance. Each repeat is therefore tested anew, and an immune result also prevents a
            // refresh. Moving it would change which applications draw a roll.
            if (IsBtlUnitImmuneTo(target, immune)) return;
            // HP-based damage over time is refused on bosses and elites.
            if (a.statType == StatTypeEnum::HP && target.hasBattleGDUnit() && target.battleGDUnit().GDUnit != nullptr &&
                target.battleGDUnit().GDUnit->IsMonTypeBossOrElite()) {
                return;
            }
            const auto& mine = ContextsExtensions::GetEntitiesWithBattleActiveSkillDotDamage(ctx, targetId);
            for (BattleEntity* same : mine) {
                auto c = same->battleActiveSkillDotDamage();
                // Both the effect id and the stored kind have to match. The comparison uses the
                // stored kind, otherwise a plain record would not find its own earlier instance,
                // which is kept as poison.
                if (c.EffectID != a.effectID || c.EffectType != stored) continue;
                c.Duration = D;
                // Everything except the duration is written back as it was, so amount, rates and
                // attacker remain those of the first application.
                same->ReplaceBattleActiveSkillDotDamage(c.OwnerEID, c.EffectID, c.EffectType, c.Duration, c.DotValue,
                                                        c.ADRate, c.APRate, c.ADIgnoreDef, c.APIgnoreDef, c.ADPene,
                                                        c.APPene, c.ADAmp, c.APAmp, c.EffPrefab, c.AttackerUnitTeam,
                                                        c.AttackerUnitID, c.IsHPBaseDot);
                return;
            }
            const float base = baseFor(a.attackerFinalAD, a.attackerFinalAP, Math::ToFloat(target.battleFinalStatHP().Value));
            // Kept as a fraction, unlike the heal: 25 percent of 355 stays 88.75.
            const float dotValue = a.value / 100.0f * base;
            const std::string view = a.effPrefab.empty() ? GetActiveEffectPrefabPath(a.buffType, a.statType) : a.effPrefab;
            BattleEntity* e = ctx.CreateEntity();
            e->AddBattleActiveSkillDotDamage(targetId, a.effectID, stored, D, dotValue, a.adRate, a.apRate,
                                             a.attackerFinalADIgnoreDef, a.attackerFinalAPIgnoreDef, a.attackerFinalADPene,
                                             a.attackerFinalAPPene, a.attackerFinalADAmp, a.attackerFinalAPAmp, view,
                                             a.sourceTeam, a.sourceUnitID, a.statType == StatTypeEnum::HP);
            e->AddBattleActiveSkillDotDuration(0.0f);
            e->AddBattleOwnerUnitEID(targetId);
            timerIfPositive(*e);
            marks(*e);
            return;
        }
        case T::SHIELD: {
            // A shield has to have an end: without a positive duration none is made.
            if (D <= 0.0f) return;
            // Measured on the source's final HP, not on the target's: a value of 10 from a source
            // with 5000 HP gives a shield of about 500.
            const std::int64_t amount = Math::FloatMulti(a.attackerFinalHP, a.value / 100.0f);
            // The result may be null, and then there is no instance to mark.
            if (BattleEntity* e = GenerateShield(target, amount, D, prefab)) marks(*e);
            return;
        }
        case T::PROTECTOR:
            if (D <= 0.0f) return;
            // The value is used as a whole number, not as a percentage, and its fraction is cut
            // off: 3.9 becomes 3.
            GenerateProtector(target, Math::TruncToInt(a.value), D);
            return;
// One case body for the five removing effects over time, which differ only in kind and component.
// Comp is pasted into the accessor names, so it must match the component's name exactly. A repeat
// only renews the duration; otherwise a new instance is made. The body uses the locals of
// CreateBuffInst and returns from that method, so it works nowhere else.
#define ZR_DOT_REMOVE(Kind, Comp)                                                                               \
    case T::Kind: {                                                                                             \
        const auto& mine = ContextsExtensions::GetEntitiesWithBattleActiveSkill##Comp(ctx, targetId);           \
        if (BattleEntity* same = FirstWithEffectID(mine, a.effectID, [](BattleEntity& e) -> const auto& {       \
                return e.battleActiveSkill##Comp();                                                             \
            })) {                                                                                               \
            auto c = same->battleActiveSkill##Comp();                                                           \
            same->ReplaceBattleActiveSkill##Comp(c.OwnerEID, c.EffectID, D, c.EffPrefab);                       \
            return;                                                                                             \
        }                                                                                                       \
        BattleEntity* e = ctx.CreateEntity();                                                                   \
        e->AddBattleActiveSkill##Comp(targetId, a.effectID, D, prefab);                                         \
        e->AddBattleActiveSkillDotDuration(0.0f);                                                               \
        e->AddBattleOwnerUnitEID(targetId);                                                                     \
        timerIfPositive(*e);                                                                                    \
        marks(*e);                                                                                              \
        return;                                                                                                 \
    }
            ZR_DOT_REMOVE(DOT_REMOVE_BUFF, DotRemoveBuff)
            ZR_DOT_REMOVE(DOT_REMOVE_DEBUFF, DotRemoveDebuff)
            ZR_DOT_REMOVE(DOT_REMOVE_POISON, DotRemovePoison)
            ZR_DOT_REMOVE(DOT_REMOVE_BLEED, DotRemoveBleed)
            ZR_DOT_REMOVE(DOT_REMOVE_BURN, DotRemoveBurn)
#undef ZR_DOT_REMOVE
        case T::PASSIVE_EFFECT: {
            if (a.overlap) {
                const auto& same = ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectActiveType(ctx, a.effectID);
                if (!same.empty()) same.front()->ReplaceTimer(D);
            }
            // Missing game data and an unknown id end the same way. The exception names both the
            // passive and the effect that asked for it, which shows the data record to correct.
            const PassiveEffect* record = env_.gameData != nullptr ? env_.gameData->GetPE(a.psvEffID) : nullptr;
            if (record == nullptr) throw ZRException("No passive effect " + a.psvEffID + " for the effect " + a.effectID);
            // The entity is built by the shared passive-effect method, so the good and permanent
            // flags are handed over as arguments instead of being set through the lambda above.
            CreatePassiveEffectEntity(*record, record->PassiveEffectType(), target, a.effectID, D, a.isGoodEffect,
                                      a.permanent, prefab);
            return;
        }
        case T::DMG_IMMUNE: {
            // No earlier instance is looked for, so each application adds one with its own
            // duration.
            BattleEntity* e = ctx.CreateEntity();
            e->AddBattleActiveSkillDmgImmune(targetId, a.statType, D, prefab);
            e->AddBattleOwnerUnitEID(targetId);
            timerIfPositive(*e);
            marks(*e);
            return;
        }
        case T::DMG_RESTORE:
        case T::DMG_ACC: {
            // Both kinds follow the same steps and differ only in component and event, so one flag
            // selects between them throughout.
            const bool restore = a.buffType == T::DMG_RESTORE;
            const auto& mine = restore ? ContextsExtensions::GetEntitiesWithBattleActiveSkillDmgRestore(ctx, targetId)
                                       : ContextsExtensions::GetEntitiesWithBattleActiveSkillDmgAcc(ctx, targetId);
            for (BattleEntity* e : mine) {
                const std::string& id = restore ? e->battleActiveSkillDmgRestore().EffectID : e->battleActiveSkillDmgAcc().EffectID;
                // A repeat is ignored completely: it neither renews the duration nor resets the HP
                // gathered so far, and it raises no event.
                if (id == a.effectID) return;
            }
            BattleEntity* e = ctx.CreateEntity();
            if (restore) {
                e->AddBattleActiveSkillDmgRestore(targetId, a.effectID, a.value, D, prefab);
            } else {
                e->AddBattleActiveSkillDmgAcc(targetId, a.effectID, a.value, D, prefab);
            }
            e->AddBattleOwnerUnitEID(targetId);
            // Starts empty for each new instance, so nothing carries over from an earlier effect.
            e->AddBattleActiveSkillAccumHP(0);
            timerIfPositive(*e);
            if (restore) {
                // Written on the unit, not on the instance, with the adjusted duration, so that
                // whoever follows the unit learns of the new effect and its length.
                target.ReplaceBattleEventUnitDmgRestoreGen(D);
            } else {
                target.ReplaceBattleEventUnitDmgAccGen(D);
            }
            marks(*e);
            return;
        }
        default: throw ZRException("activeEffectType");
    }
}

// Sets up the wind-up of a skill: a separate entity holds the delay, the skill id, the target and
// the attacker's numbers as they are at the start. The attacker must have its game data component
// and a current skill id, since both are read without a test.
BattleEntity* LogicService::CreateActiveSkillTriggeredEntity(BattleEntity& attacker, const BattleEntity& target,
                                                             bool use2ndSkill) {
    const auto& pre = attacker.battleUnitPropertyPreSkillDelay();
    const float delay = use2ndSkill ? pre.OptionalValue : pre.Value;
    const std::int32_t attackerId = attacker.id().Value;
    // A unit has one pending trigger. The one a skill start cancelled (flagged destroyed by
    // `ResetActions`, removed at the end of the step) gives up its key in the owner index now,
    // so that a unit whose last skill still winds up can start the next one.
    if (BattleEntity* cancelled = ContextsExtensions::GetEntityWithBattleActiveSkillTriggered(*_currentBattleContext, attackerId);
        cancelled != nullptr && cancelled->isBattleDestroyed()) {
        // Only the trigger component goes; the entity itself stays until its normal removal. A
        // trigger that is still live is left alone, so the caller must not start a skill on top of
        // one.
        cancelled->RemoveBattleActiveSkillTriggered();
    }
    BattleEntity* e = _currentBattleContext->CreateEntity();
    e->AddBattleTimerPreSkillDelay(delay);
    // The skill id is stored now, so the trigger still names the skill that was started if the
    // unit's current id changes during the wind-up.
    e->AddBattleActiveSkillTriggered(attackerId, attacker.battleActiveSkillCurrentID().Value, use2ndSkill);
    e->AddBattleOwnerUnitEID(attackerId);
    e->AddBattleTargetInfo(target.id().Value, target.position().Value);
    AddAttackerInfo(*e, attacker);
    IncreasePsvEffTriggerSkillUseCount(attacker);
    const GameData::JsonObject::Unit* gd = attacker.battleGDUnit().GDUnit;
    // Null game data counts as "not a monster animation", so such a unit takes the pausing branch
    // below.
    const bool monsterAnim = gd != nullptr && gd->IsMonsterTypeAnim();
    if (!monsterAnim && !IsBattleMode(env_.battleName, BattleMode::Idle)) {
        // The pause is only requested here, through an entity in the manager context that names
        // the attacker.
        _currentBattleManagerContext->CreateEntity()->AddBtlMgrProxyPauseBySkill(true, false, attackerId);
        const float left = attacker.hasBattleTimerUnitSkillDelay() ? attacker.battleTimerUnitSkillDelay().Value : 0.0f;
        // Takes the wind-up off the remaining skill delay: with 1.5 left and a delay of 0.4, 1.1
        // is stored.
        attacker.ReplaceBattleTimerUnitSkillDelay(left - delay);
    }
    return e;
}

}  // namespace Battle
