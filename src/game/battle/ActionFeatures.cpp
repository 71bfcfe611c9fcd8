// The features an attack carries (its crowd control, buffs, push, dispel, recovery, protector
// and cooltime reset), the features a game-data attack action lists, range points of areal
// effects, and heals.
#include <memory>
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/GameRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "game/viewdata/EffectData.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::AATargetType;
using GameEnums::CCType;
using GameEnums::EffectRangeType;
using GameEnums::EffectTarget;
using namespace GameData::JsonObject;

namespace {

// A list of units lent for one call, one per level of nesting (a detail's processing may
// process another action), reused from one call to the next so that a steady fight allocates
// none.
class UnitsLent {
public:
    // Takes the list at the current depth and steps the depth up, adding a list only when this
    // nesting level is reached for the first time on the thread. Lists are held by unique_ptr
    // because a nested call may grow store_: the outer call's list_ must stay valid while the
    // store moves its elements.
    UnitsLent() {
        if (depth_ == store_.size()) store_.push_back(std::make_unique<std::vector<BattleEntity*>>());
        list_ = store_[depth_++].get();
    }
    // Empties the list but keeps its capacity for the next borrower. Lending is last in, first
    // out, so an object of this class has to live as a local variable; one that outlived a later
    // borrower would put depth_ out of step with the lists in use.
    ~UnitsLent() {
        list_->clear();
        --depth_;
    }
    // A copy would step the depth down twice for one step up.
    UnitsLent(const UnitsLent&) = delete;
    UnitsLent& operator=(const UnitsLent&) = delete;
    std::vector<BattleEntity*>& list() { return *list_; }

private:
    static thread_local std::vector<std::unique_ptr<std::vector<BattleEntity*>>> store_;
    static thread_local std::size_t depth_;
    std::vector<BattleEntity*>* list_;
};
thread_local std::vector<std::unique_ptr<std::vector<BattleEntity*>>> UnitsLent::store_;
thread_local std::size_t UnitsLent::depth_ = 0;

}  // namespace

// When a hook is set it replaces CreateBuffInst entirely rather than running beside it. Buff code
// in this class should go through here, so that the hook sees each request.
void LogicService::CreateBuff(const BuffInstArgs& args) {
    if (env_.hooks.createBuffInst) {
        env_.hooks.createBuffInst(args);
        return;
    }
    CreateBuffInst(args);
}

// Moves nothing itself: it leaves a request entity in the current battle context and returns it,
// so that a caller can attach more to it. The sign of speed gives the direction along x.
BattleEntity* LogicService::MakePushRequest(std::int32_t targetEid, float time, float speed) {
    BattleEntity* e = _currentBattleContext->CreateEntity();
    e->AddBattleProxyPush(targetEid, time, speed);
    return e;
}

// Reads the crowd control components on the attack entity and makes a request for each one
// present, so a single hit can carry several kinds. A target that is nontargetable gets none of
// them, nor the cooltime reset at the end.
void LogicService::ProcessCCByAttackEntity(BattleEntity& attack, BattleEntity& target) {
    if (target.hasBattleUnitStatusNontargetable()) return;
    const auto& info = attack.battleAttackerInfo();
    // The attacker's figures are copied from the attack's own snapshot, so they do not depend on
    // the attacker still being there.
    const CurseCastUnitData curse{info.FinalAD, info.FinalAP, info.ADRate, info.APRate};
    if (attack.hasBattleAttackStun()) {
        const auto& c = attack.battleAttackStun();
        // Chances here are in percent, and the target's stun decrease is taken off in points, not
        // as a factor: 60 with a decrease of 25 leaves 35, while 20 with 25 would be -5 and is
        // held at 0.
        const float pct = Math::Max(0.0f, c.Pct - GetStunDecreasePct(target.id().Value));
        GenerateCCProxy(CCType::STUN, pct, c.Duration, target, -1, std::nullopt);
        if (attack.hasBattleAttackCustomCCEffect()) {
            const std::string& id = attack.battleAttackCustomCCEffect().EffectID;
            _currentBattleContext->CreateEntity()->AddBattleViewUnitBodyEffect(
                target.id().Value, id, id, ZR::EntityView::BattleView::BodyEffectClearType::WhenStunFinished, 0.0f);
        }
    }
// Handles one kind of crowd control: Comp is pasted into the component accessors and Type names
// the CCType. It relies on the locals attack and target, and is undefined again after the list so
// that it cannot leak into later code.
#define ZR_ATTACK_CC(Comp, Type, Caster, Curse)                                                     \
    if (attack.hasBattleAttack##Comp()) {                                                           \
        const auto& c = attack.battleAttack##Comp();                                                \
        GenerateCCProxy(CCType::Type, c.Pct, c.Duration, target, Caster, Curse);                   \
    }
    // Only the curse carries the attacker's figures, and only fear and taunt carry the attacker's
    // id; the others pass -1 for the caster.
    ZR_ATTACK_CC(Curse, CURSE, -1, curse)
    ZR_ATTACK_CC(Shackle, SHACKLE, -1, std::nullopt)
    ZR_ATTACK_CC(Banish, BANISH, -1, std::nullopt)
    ZR_ATTACK_CC(Airborne, AIRBORNE, -1, std::nullopt)
    ZR_ATTACK_CC(Disarm, DISARM, -1, std::nullopt)
    ZR_ATTACK_CC(Sleep, SLEEP, -1, std::nullopt)
    ZR_ATTACK_CC(Shrink, SHRINK, -1, std::nullopt)
    ZR_ATTACK_CC(Enlarge, ENLARGE, -1, std::nullopt)
    ZR_ATTACK_CC(Charm, CHARM, -1, std::nullopt)
    ZR_ATTACK_CC(Puppet, PUPPET, -1, std::nullopt)
    ZR_ATTACK_CC(Fear, FEAR, info.Eid, std::nullopt)
    ZR_ATTACK_CC(Taunt, TAUNT, info.Eid, std::nullopt)
    ZR_ATTACK_CC(Silence, SILENCE, -1, std::nullopt)
#undef ZR_ATTACK_CC
    if (attack.hasBattleAttackHILLStun()) {
        // This stun does not go through GenerateCCProxy: there is no chance and no stun decrease,
        // and the request also records the owner's id, which the common path has no argument for.
        const auto& hill = attack.battleAttackHILLStun();
        BattleEntity* e = _currentBattleContext->CreateEntity();
        e->AddBattleProxyCC(target.id().Value, CCType::HILL_STUN, hill.Duration);
        e->AddBattleProxyHILLStunOwnerEid(hill.HILLEid);
    }
    if (attack.hasBattleAttackCooltimeReset()) {
        const auto& reset = attack.battleAttackCooltimeReset();
        // Roll takes a fraction while the component holds a percentage, so 25 becomes 0.25.
        if (Roll(reset.Pct / 100.0f)) {
            BattleEntity* e = _currentBattleContext->CreateEntity();
            e->AddBattleUnitCooltimeReset(target.id().Value, reset.Value, true, true);
            e->AddTimer(0.0f);
        }
    }
}

// The attack entity holds only the ids of its buffs; each buff's data lies on an entity of its
// own. Effect figures and attacker stats come from that data entity, whereas the team and the
// source unit come from the attack's attacker info.
void LogicService::ProcessActiveSkillBuffByAttackEntity(BattleEntity& attack, BattleEntity& target) {
    if (!attack.hasBattleAttackBuffDataLink() || target.hasBattleUnitStatusNontargetable()) return;
    const auto& info = attack.battleAttackerInfo();
    // A copy, not a reference, so the loop stays valid even if making a buff changes the attack's
    // components.
    const std::vector<std::int32_t> ids = attack.battleAttackBuffDataLink().DataEids;
    for (std::int32_t id : ids) {
        const BattleEntity* dataE = EntityWithId(id);
        // A data entity that is gone, or no longer holds buff data, is passed over silently and
        // the remaining ids still run.
        if (dataE == nullptr || !dataE->hasBattleAttackBuffData()) continue;
        const auto& d = dataE->battleAttackBuffData();
        const bool sameTeam = info.Team == target.battleTeam().Value;
        // Filters by side as seen from the attacker: ALLY needs the same team, ENEMY a different
        // one, and any other target type passes for both.
        if ((d.TargetType == EffectTarget::ALLY && !sameTeam) || (d.TargetType == EffectTarget::ENEMY && sameTeam)) continue;
        BuffInstArgs a;
        a.effectID = d.EffectID;
        a.buffType = d.BuffType;
        a.statType = d.statTypeEnum;
        a.applyType = d.statApplyTypeEnum;
        a.duration = d.Duration;
        a.value = d.Value;
        a.effPrefab = d.EffPrefab;
        a.psvEffID = d.PsvEffID;
        a.attackerFinalAD = d.AttackerFinalAD;
        a.attackerFinalAP = d.AttackerFinalAP;
        a.attackerFinalHP = d.AttackerFinalHP;
        a.attackerFinalADIgnoreDef = d.AttackerFinalADIgnoreDef;
        a.attackerFinalAPIgnoreDef = d.AttackerFinalAPIgnoreDef;
        a.attackerFinalADPene = d.AttackerFinalADPene;
        a.attackerFinalAPPene = d.AttackerFinalAPPene;
        a.attackerFinalADAmp = d.AttackerFinalADAmp;
        a.attackerFinalAPAmp = d.AttackerFinalAPAmp;
        a.adRate = d.ADRate;
        a.apRate = d.APRate;
        a.isGoodEffect = d.IsGoodEffect;
        a.permanent = d.Permanent;
        a.overlap = d.Overlap;
        // Without unit data the source is an empty id, not an error.
        a.sourceUnitID = info.GDUnit ? info.GDUnit->id : std::string();
        a.sourceTeam = info.Team;
        a.target = &target;
        a.auraEid = -1;
        CreateBuff(a);
    }
}

// Rolls the push chance once, then either pulls the target toward an anchor or hands over to
// ProcessNormalPush. The push data must already be on the attack entity;
// ProcessAttackActionFeaturesToTarget adds it there before calling when it comes from an action
// row.
void LogicService::ProcessEffectPushUnit(BattleEntity& attack, BattleEntity& target) {
    if (!attack.hasBattleAttackPushUnit()) return;
    const auto push = attack.battleAttackPushUnit();
    // The target's push decrease is taken off in percentage points and held at 0, so 50 with a
    // decrease of 20 leaves 30, which is rolled as 0.3.
    const float chance = Math::Max(0.0f, push.Pct - GetPushDecreasePct(target.id().Value));
    if (!Roll(chance / 100.0f)) return;
    // The push lasts 0.1, so the speed is whatever covers Distance in that time: a distance of 2
    // gives a speed of 20. The 0.1 here and in the requests below must change together.
    const float speed = push.Distance / 0.1f;
    const auto& info = attack.battleAttackerInfo();
    auto pullToward = [&](const BattleEntity* anchor) {
        float gap;
        float anchorX;
        if (anchor != nullptr) {
            gap = GetUnitDistance(*anchor, target);
            anchorX = anchor->position().Value.x;
        } else {
            // With no anchor entity the attacker's last recorded position is used, and the gap is
            // then measured along x only.
            gap = std::fabs(target.position().Value.x - info.LastPosition.x);
            anchorX = info.LastPosition.x;
        }
        // Written as a negated test so that a gap that is not a number also ends here, along with
        // zero and negative gaps.
        if (!(gap > 0.0f)) return;
        // The sign points toward the anchor: a target at x 5 with its anchor at x 3 gets a
        // negative speed, and one at x 1 a positive speed.
        MakePushRequest(target.id().Value, 0.1f, target.position().Value.x >= anchorX ? -speed : speed);
    };
    switch (push.PushType) {
        case GameEnums::UnitPushType::FORCE_PUSH_TOWARD_ATTACKER: pullToward(EntityWithId(info.Eid)); return;
        case GameEnums::UnitPushType::FORCE_PUSH_TOWARD_TARGET:
            // Without target info there is no target to pull toward: the snapshot's last place stands in.
            pullToward(attack.hasBattleTargetInfo() ? EntityWithId(attack.battleTargetInfo().Eid) : nullptr);
            return;
        default: ProcessNormalPush(attack, target, 0.1f, push.Distance); return;
    }
}

void LogicService::ProcessEffectDispel(BattleEntity& attack, BattleEntity& target) {
    if (attack.isBattleAttackDispel()) _currentBattleContext->CreateEntity()->AddBattleProxyDispel(target.id().Value);
}

void LogicService::ProcessEffectRecovery(BattleEntity& attack, BattleEntity& target) {
    if (attack.isBattleAttackRecovery()) _currentBattleContext->CreateEntity()->AddBattleProxyRecovery(target.id().Value);
}

// Unlike the push there is no chance to roll in this step: an attack that carries the component
// always asks for the protector.
void LogicService::ProcessEffectProtector(BattleEntity& attack, BattleEntity& target) {
    if (!attack.hasBattleAttackProtector()) return;
    const auto& p = attack.battleAttackProtector();
    GenerateProtector(target, p.MaxProtectCount, p.Duration);
}

// Each step returns at once when the attack lacks its component, so this can be called for any
// attack entity. Crowd control and buffs are not part of it and have their own methods above.
void LogicService::ProcessAllArealEffects(BattleEntity& attack, BattleEntity& target) {
    ProcessEffectPushUnit(attack, target);
    ProcessEffectDispel(attack, target);
    ProcessEffectRecovery(attack, target);
    ProcessEffectProtector(attack, target);
}

namespace {

// Stands in for an effect set that is not found, so the loop over rows has an empty list to bind
// to instead of needing a branch.
const std::vector<const UnitActiveSkillEffect*> kNoEffects;

// A tagged pointer to one row of an action. Exactly one of the four is set, and which one it is
// tells the kind; the rows themselves belong to the game data.
struct Detail {
    const AttackAE* ae = nullptr;
    const AttackCC* cc = nullptr;
    const AttackPush* push = nullptr;
    const AttackProtector* protector = nullptr;
    // Falls through to protector without a test, so calling this on a Detail with no pointer set
    // would dereference null.
    const AttackActionDetailBase& base() const {
        if (ae) return *ae;
        if (cc) return *cc;
        if (push) return *push;
        return *protector;
    }
};

// The storage of the feature list, lent to one call at a time: a steady fight resolves its
// hits without allocating, and a nested call finds the store empty and grows its own.
thread_local std::vector<Detail> detailStore;
}  // namespace

// Works in two stages: it first collects the action's details that match the wanted target type,
// then applies them to the one target. With followAttack true it takes the FOLLOW_ATK details and
// noFollowTargetType does not affect that choice; with it false it takes exactly the details of
// noFollowTargetType.
void LogicService::ProcessAttackActionFeaturesToTarget(BattleEntity& attack, BattleEntity& target, bool followAttack,
                                                       float skillBonusValue, AATargetType noFollowTargetType) {
    if (!attack.hasBattleAttackActionID() || env_.gameData == nullptr) return;
    // A nontargetable unit is left alone, except when an attacker applies a SELF detail to itself.
    if (target.hasBattleUnitStatusNontargetable() && noFollowTargetType != AATargetType::SELF) return;
    const AttackAction* action = env_.gameData->Get<AttackAction>(attack.battleAttackActionID().Value);
    if (action == nullptr) return;
    std::vector<Detail> details = std::move(detailStore);
    details.clear();
    // Returns the storage on every way out, including the exceptions thrown while collecting. The
    // list is emptied but keeps its capacity. It holds a reference, so it has to be declared after
    // details in order to be destroyed first.
    struct GiveBack {
        std::vector<Detail>& list;
        ~GiveBack() {
            list.clear();
            detailStore = std::move(list);
        }
    } giveBack{details};
    auto keep = [&](const Detail& d) {
        const AATargetType t = d.base().AATargetType();
        if (followAttack ? t == AATargetType::FOLLOW_ATK : t == noFollowTargetType) details.push_back(d);
    };
    // A detail id without its row is a data error, as in the skill descriptions.
    auto require = [&](const auto* row, const char* kind, const std::string& id) {
        if (row == nullptr) throw ZRException("AttackAction " + action->id + ": " + kind + " " + id + " not found");
        return row;
    };
    // Every id is resolved before anything is applied, so a missing row throws while the target is
    // still untouched by this call. This holds for details of another target type too, since the
    // row is needed to read its type.
    for (const std::string& id : action->aeIDs) keep({.ae = require(env_.gameData->Get<AttackAE>(id), "AttackAE", id)});
    for (const std::string& id : action->ccIDs) keep({.cc = require(env_.gameData->Get<AttackCC>(id), "AttackCC", id)});
    if (!action->pushID.empty())
        keep({.push = require(env_.gameData->Get<AttackPush>(action->pushID), "AttackPush", action->pushID)});
    if (!action->protectorID.empty()) {
        keep({.protector = require(env_.gameData->Get<AttackProtector>(action->protectorID), "AttackProtector",
                                   action->protectorID)});
    }
    if (followAttack && action->randomSelect >= 1) {
        // The minimum keeps the later resize from growing the list, which would append Details
        // with no pointer set.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(action->randomSelect), details.size());
        env_.random->Shuffle(env_.battleName, details);
        const BattleEntity* attacker = EntityWithId(attack.battleAttackerInfo().Eid);
        if (env_.isTestBuild && IsBtlUnitInCombat(attacker) && attacker->hasBattleTestRandomValue()) {
            const std::int32_t turns = attacker->battleTestRandomValue().Value;
            for (std::int32_t i = 0; i < turns && !details.empty(); ++i) {
                std::rotate(details.begin(), details.begin() + 1, details.end());
            }
        } else {
            // After the shuffle the first n entries are a random choice: with randomSelect 2 and
            // five details, two random ones remain. A randomSelect of 0 or less skips this whole
            // block and applies all details in their listed order.
            details.resize(n);
        }
    }
    const auto& info = attack.battleAttackerInfo();
    // Taken once for the whole list, as neither side changes between details.
    const bool sameTeam = info.Team == target.battleTeam().Value;
    const std::string unitID = info.GDUnit ? info.GDUnit->id : std::string();
    for (const Detail& d : details) {
        if (d.ae != nullptr) {
            const auto* set = EffectSet(d.ae->activeEffectSetID);
            for (const UnitActiveSkillEffect* row : set != nullptr ? *set : kNoEffects) {
                const EffectTarget t = row->Target();
                // The side is tested for each row, so one effect set can hold rows for allies and
                // rows for enemies, and each target receives only those meant for it.
                if ((t == EffectTarget::ALLY && !sameTeam) || (t == EffectTarget::ENEMY && sameTeam)) continue;
                BuffInstArgs a;
                a.effectID = row->id;
                a.buffType = row->Type();
                a.statType = row->Stat();
                a.applyType = row->ApplyType();
                a.duration = row->duration;
                // The skill bonus is added to the row's value, not multiplied: a value of 10 with
                // a bonus of 5 gives 15.
                a.value = row->value + skillBonusValue;
                a.effPrefab = row->effPrefab;
                a.psvEffID = row->psvEffID;
                a.attackerFinalAD = info.FinalAD;
                a.attackerFinalAP = info.FinalAP;
                a.attackerFinalHP = info.FinalHP;
                a.attackerFinalADIgnoreDef = info.FinalADIgnoreDef;
                a.attackerFinalAPIgnoreDef = info.FinalAPIgnoreDef;
                a.attackerFinalADPene = info.FinalADPene;
                a.attackerFinalAPPene = info.FinalAPPene;
                a.attackerFinalADAmp = info.FinalADAmp;
                a.attackerFinalAPAmp = info.FinalAPAmp;
                a.adRate = row->ad_rate;
                a.apRate = row->ap_rate;
                a.isGoodEffect = row->isGoodEffect;
                a.permanent = row->permanent;
                a.overlap = row->overlap;
                a.sourceUnitID = unitID;
                a.sourceTeam = info.Team;
                a.target = &target;
                CreateBuff(a);
            }
        } else if (d.cc != nullptr) {
            float chance = d.cc->chance;
            // Only a stun is reduced by the target's stun decrease; other kinds use the row's
            // chance unchanged.
            if (d.cc->CCType() == CCType::STUN) chance = Math::Max(0.0f, chance - GetStunDecreasePct(target.id().Value));
            GenerateCCProxy(d.cc->CCType(), chance, d.cc->duration, target, info.Eid,
                            CurseCastUnitData{info.FinalAD, info.FinalAP, info.ADRate, info.APRate});
        } else if (d.push != nullptr) {
            // ProcessEffectPushUnit reads only the component, so the row's numbers are first
            // written onto the attack entity. A push the attack already carries is kept and wins
            // over the row, and the added component stays on the attack after this call.
            if (!attack.hasBattleAttackPushUnit()) attack.AddBattleAttackPushUnit(d.push->chance, d.push->distance, d.push->PushType());
            ProcessEffectPushUnit(attack, target);
        } else if (d.protector != nullptr) {
            // Same arrangement as for the push: an existing protector component takes precedence
            // over the row.
            if (!attack.hasBattleAttackProtector()) attack.AddBattleAttackProtector(d.protector->count, d.protector->duration);
            ProcessEffectProtector(attack, target);
        }
    }
}

// Handles the details that do not wait for a hit. For each id it finds the detail's target type
// and reach, picks the units concerned, and passes each to ProcessAttackActionFeaturesToTarget
// with followAttack false, which applies the features.
void LogicService::ProcessAttackActionFeaturesWithNoAttackFollow(BattleEntity& attack, float skillBonusValue) {
    if (!attack.hasBattleAttackActionID() || env_.gameData == nullptr) return;
    const AttackAction* action = env_.gameData->Get<AttackAction>(attack.battleAttackActionID().Value);
    if (action == nullptr) return;
    // The details in their order: the active effects, the crowd controls, the push, the
    // protector (walked where they are: the action's record does not change under a battle).
    const std::string* ids[2] = {action->pushID.empty() ? nullptr : &action->pushID,
                                 action->protectorID.empty() ? nullptr : &action->protectorID};
    // The loop index runs over four sources laid end to end. With two active effects and one crowd
    // control, lists is 3: k 0 and 1 are the effects, 2 the crowd control, 3 the push and 4 the
    // protector.
    const std::size_t lists = action->aeIDs.size() + action->ccIDs.size();
    const auto& info = attack.battleAttackerInfo();
    // The units a ranged detail reaches, kept in a list lent for this call.
    UnitsLent lent;
    for (std::size_t k = 0; k < lists + 2; ++k) {
        const std::string* idp = k < action->aeIDs.size() ? &action->aeIDs[k]
                                 : k < lists              ? &action->ccIDs[k - action->aeIDs.size()]
                                                          : ids[k - lists];
        // An action without a push or protector has null in that slot.
        if (idp == nullptr) continue;
        const std::string& id = *idp;
        const auto* ae = env_.gameData->Get<AttackAE>(id);
        const auto* cc = env_.gameData->Get<AttackCC>(id);
        const auto* push = env_.gameData->Get<AttackPush>(id);
        const auto* protector = env_.gameData->Get<AttackProtector>(id);
        const AttackActionDetailBase* typed = cc ? static_cast<const AttackActionDetailBase*>(cc)
                                              : push ? static_cast<const AttackActionDetailBase*>(push)
                                              : protector ? static_cast<const AttackActionDetailBase*>(protector)
                                                          : static_cast<const AttackActionDetailBase*>(ae);
        // A detail id of no detail table is a data error, as in the skill descriptions.
        if (typed == nullptr) throw ZRException("AttackAction " + action->id + ": detail " + id + " not found");
        const AATargetType targetType = typed->AATargetType();
        // Push and protector rows set no range here, so they keep a radius of 0 around the
        // attacker and reach only units whose body covers that point.
        EffectRangeType rangeType = EffectRangeType::SELF_CENTER;
        float radius = 0;
        bool exclude = false;
        if (ae) {
            rangeType = ae->EffectRangeType();
            radius = ae->effectRadius;
            exclude = ae->excludeTarget;
        } else if (cc) {
            rangeType = cc->EffectRangeType();
            radius = cc->effectRadius;
            exclude = cc->excludeTarget;
        }
        // These belong to the hit itself and are applied by the call that passes followAttack
        // true.
        if (targetType == AATargetType::FOLLOW_ATK) continue;
        BattleEntity* attacker = EntityWithId(info.Eid);
        if (targetType == AATargetType::SELF && IsBtlUnitInCombat(attacker)) {
            ProcessAttackActionFeaturesToTarget(attack, *attacker, false, skillBonusValue, AATargetType::SELF);
            return;  // a SELF detail ends the whole loop: later ids are not processed
        }
        const std::int32_t targetEid = attack.hasBattleTargetInfo() ? attack.battleTargetInfo().Eid : -1;
        // Reaches just the attack's own target, so neither the radius nor the exclusion matters.
        // This must come before the position lookup below, which throws for this range type.
        if (rangeType == EffectRangeType::TARGET_ONLY) {
            BattleEntity* t = EntityWithId(targetEid);
            if (IsBtlUnitInCombat(t)) ProcessAttackActionFeaturesToTarget(attack, *t, false, skillBonusValue, targetType);
            continue;
        }
        // Only x is used: the reach is an interval on the line, not a circle.
        const float centre = GetRangeTargetPosByEffectRangeType(attack, rangeType, radius).x;
        const BattleEntity* excluded = exclude ? EntityWithId(targetEid) : nullptr;
        std::vector<BattleEntity*>& kept = lent.list();
        kept.clear();
        // Units are gathered first and processed afterwards, so the choice is complete before any
        // effect can move a unit or change the unit list.
        for (BattleEntity* u : *_units) {
            const bool sameTeam = u->battleTeam().Value == info.Team;
            // Active effects have no side test here because their rows are tested one by one when
            // applied. A push skips the attacker's own team, and a protector skips the other team.
            if (cc != nullptr) {
                if (cc->EffectTarget() == EffectTarget::ALLY && !sameTeam) continue;
                if (cc->EffectTarget() == EffectTarget::ENEMY && sameTeam) continue;
            } else if (push != nullptr) {
                if (sameTeam) continue;
            } else if (protector != nullptr) {
                if (!sameTeam) continue;
            }
            if (u == excluded || !IsBtlUnitInCombat(u)) continue;
            const float ux = u->position().Value.x;
            const float ur = u->battleUnitPropertyRadius().Value;
            // Keeps a unit when its body overlaps the reach, touching edges included. With centre
            // 10 and radius 2 the reach is 8 to 12, so a unit at 12.4 with radius 0.5 starts at
            // 11.9 and is kept.
            if (centre - radius <= ux + ur && centre + radius >= ux - ur) kept.push_back(u);
        }
        for (BattleEntity* u : kept) ProcessAttackActionFeaturesToTarget(attack, *u, false, skillBonusValue, targetType);
    }
}

// Gives the middle of an areal effect. The forward and backward forms shift it by one radius, so
// the area starts at the attacker or target and stretches out to one side.
Vector2 LogicService::GetRangeTargetPosByEffectRangeType(BattleEntity& attack, EffectRangeType rangeType, float radius) {
    const auto& info = attack.battleAttackerInfo();
    const BattleEntity* attacker = EntityWithId(info.Eid);
    Vector2 origin = info.LastPosition;
    GameEnums::DirX face = info.LastFaceDir;
    // The live position and facing are preferred; the attack's snapshot serves once the attacker
    // is out of combat.
    if (IsBtlUnitInCombat(attacker)) {
        origin = attacker->position().Value;
        face = attacker->battleFaceDir().Value;
    }
    const bool right = face == GameEnums::DirX::Right;
    switch (rangeType) {
        case EffectRangeType::SELF_CENTER: return origin;
        // Facing right at x 4 with radius 3, the centre is 7 and the area covers 4 to 10; facing
        // left it is 1, covering -2 to 4.
        case EffectRangeType::SELF_FORWARD: return {right ? origin.x + radius : origin.x - radius, origin.y};
        case EffectRangeType::SELF_BACKWARD: return {right ? origin.x - radius : origin.x + radius, origin.y};
        case EffectRangeType::TARGET_CENTER:
        case EffectRangeType::TARGET_FORWARD:
        case EffectRangeType::TARGET_BACKWARD: {
            Vector2 base{};
            if (attack.hasBattleTargetInfo()) {
                const auto& ti = attack.battleTargetInfo();
                const BattleEntity* t = EntityWithId(ti.Eid);
                if (IsBtlUnitInCombat(t)) base = ti.LastPosition;
                else base = t != nullptr ? t->position().Value : ti.LastPosition;
            } else if (attack.hasPosition()) {
                // An attack without target info uses its own position as the target point.
                base = attack.position().Value;
            }
            if (rangeType == EffectRangeType::TARGET_CENTER) return base;
            // For target ranges, forward means away from the attacker, whichever way either unit
            // faces. With the attacker at x 2, the target at 6 and radius 3, forward gives 9 and
            // backward 3. Equal x counts as the target being to the right.
            const bool ahead = origin.x <= base.x;
            if (rangeType == EffectRangeType::TARGET_FORWARD) return {ahead ? base.x + radius : base.x - radius, base.y};
            return {ahead ? base.x - radius : base.x + radius, base.y};
        }
        // TARGET_ONLY has no area and also ends here, so callers must deal with it beforehand.
        default: throw ZRException("rangeType");
    }
}

// Computes a heal from the attacker's snapshot, with the same critical calculation as damage, and
// leaves it as a request entity. The result tells the caller whether the heal was critical.
bool LogicService::ProcessHealByHealEntity(BattleEntity& heal, BattleEntity& target, bool hideHealEffect,
                                           const std::string& healPrefabID) {
    const bool isCritical = CalcIsCritical(heal, target);
    const std::int32_t rawDivider = heal.hasBattleAttackDamageDivider() ? heal.battleAttackDamageDivider().Value : 1;
    const std::int32_t divider = rawDivider > 0 ? rawDivider : 1;  // as for damage: 0 or less reads as 1
    // A factor, so a missing bonus reads as 1 and leaves the amount unchanged.
    const float bonus = heal.hasBattleActiveSkillBonus() ? heal.battleActiveSkillBonus().Value : 1.0f;
    const auto& info = heal.battleAttackerInfo();
    const float gAD = CalcGivenDamage(info.FinalAD, info.FinalCriDmg, isCritical);
    const float gAP = CalcGivenDamage(info.FinalAP, info.FinalCriDmg, isCritical);
    // With a bonus of 1, gAD 100 at rate 0.5, gAP 40 at rate 0.25 and a divider of 8, this is 60 /
    // 8 = 7.5, and the request below heals 7 after rounding down.
    const float amount = (bonus * (gAD * info.ADRate + gAP * info.APRate)) / static_cast<float>(divider);
    BattleEntity* request = _currentBattleContext->CreateEntity();
    request->AddBattleProxyHeal(Math::FloorToLong(amount), target.id().Value, info.GDUnit ? info.GDUnit->id : std::string());
    if (!hideHealEffect) {
        _currentBattleContext->CreateEntity()->AddBattleViewUnitBodyEffect(
            target.id().Value, healPrefabID, healPrefabID, ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, 3.0f);
    }
    return isCritical;
}

// Heals by an amount the caller has already worked out: no critical, rate or divider is applied.
void LogicService::HealUnit(const std::string& healerUnitID, BattleEntity& target, std::int64_t healAmount,
                            const std::string& healEffPrefabID) {
    _currentBattleContext->CreateEntity()->AddBattleProxyHeal(healAmount, target.id().Value, healerUnitID);
    // The heal shows on the target for 2 s, facing as it faces.
    std::erase_if(healEffects_, [](const auto& kept) {
        // An entry is dropped once its entity is disabled or no longer shows this very data. The
        // pointer comparison matters because an entity that is enabled again with other effect
        // data must not keep the old data alive.
        const BattleEntity* e = kept.first;
        return !e->isEnabled() || !e->hasBattleViewEffectData() || e->battleViewEffectData().Data != kept.second.get();
    });
    auto data = std::make_shared<Views::Effect::EffectData>();
    data->prefabID = healEffPrefabID;
    if (target.hasBattleFaceDir()) data->faceDir = target.battleFaceDir().Value;
    if (target.hasPosition()) data->pos = target.position().Value;
    data->lifeTime = 2.0f;
    data->Initialize(env_.battleName);
    BattleEntity* view = _currentBattleContext->CreateEntity();
    // The view component receives a raw pointer, so healEffects_ has to hold the owning pointer
    // for as long as the entity shows it.
    view->AddBattleViewEffectData(data.get(), 0.0f, true);
    // The move comes last because data.get() is still needed for the component above.
    healEffects_.emplace_back(view, std::move(data));
}

}  // namespace Battle
