// Crowd control: the immune test, the CC request with its chance roll and duration reduction,
// the stun and push decreases, the normal push and the removals with their side effects.
#include "contexts/BattleEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

// The status queries: one component each.
bool LogicService::IsBtlUnitCCStunned(const BattleEntity& u) const { return u.hasBattleUnitStatusStun(); }
bool LogicService::IsBtlUnitCCHILLStunned(const BattleEntity& u) const { return u.hasBattleUnitStatusHILLStun(); }
bool LogicService::IsBtlUnitCCCurse(const BattleEntity& u) const { return u.hasBattleUnitStatusCurse(); }
bool LogicService::IsBtlUnitCCShackle(const BattleEntity& u) const { return u.hasBattleUnitStatusShackle(); }
bool LogicService::IsBtlUnitCCBanished(const BattleEntity& u) const { return u.hasBattleUnitStatusBanish(); }
bool LogicService::IsBtlUnitCCGrabbed(const BattleEntity& u) const { return u.hasBattleUnitStatusGrabbed(); }
bool LogicService::IsBtlUnitCCAirborne(const BattleEntity& u) const { return u.hasBattleUnitStatusAirborne(); }
bool LogicService::IsBtlUnitCCDisarm(const BattleEntity& u) const { return u.hasBattleUnitStatusDisarm(); }
bool LogicService::IsBtlUnitCCSleep(const BattleEntity& u) const { return u.hasBattleUnitStatusSleep(); }
bool LogicService::IsBtlUnitCCShrink(const BattleEntity& u) const { return u.hasBattleUnitStatusShrink(); }
bool LogicService::IsBtlUnitCCEnlarge(const BattleEntity& u) const { return u.hasBattleUnitStatusEnlarge(); }
bool LogicService::IsBtlUnitCCCharm(const BattleEntity& u) const { return u.hasBattleUnitStatusCharm(); }
bool LogicService::IsBtlUnitCCPuppet(const BattleEntity& u) const { return u.hasBattleUnitStatusPuppet(); }
bool LogicService::IsBtlUnitCCFear(const BattleEntity& u) const { return u.hasBattleUnitStatusFear(); }
bool LogicService::IsBtlUnitCCTaunt(const BattleEntity& u) const { return u.hasBattleUnitStatusTaunt(); }
bool LogicService::IsBtlUnitCCSilence(const BattleEntity& u) const { return u.hasBattleUnitStatusSilence(); }
// Shackle is the only status that counts as forbidding movement, which is why RemoveShackle may
// clear the move flag without asking for others.
bool LogicService::IsBtlUnitHasAnyMoveForbiddenCC(const BattleEntity& u) const { return u.hasBattleUnitStatusShackle(); }
// Reads the flag, not the status behind it. The removals below have to keep the two in step, or a
// unit would stay rooted after its shackle is gone.
bool LogicService::IsBtlUnitMoveForbidden(const BattleEntity& u) const { return u.isBattleUnitMoveForbidden(); }
bool LogicService::IsBtlUnitNormalAttackForbidden(const BattleEntity& u) const { return u.isBattleUnitNormalAttackForbidden(); }

using GameEnums::ImmuneType;
using GameEnums::StatTypeEnum;

// Goes from certain to uncertain: the flags and the set answer at once, and only then are the
// chances of the passive instances added up for a single roll. Because of that roll, two calls for
// the same unit and type can differ, so a caller should ask once and keep the answer.
bool LogicService::IsBtlUnitImmuneTo(BattleEntity& unit, ImmuneType type) {
    if (unit.isBattleUnitImmuneToAllCC()) return true;
    // Compares the enum's number: types up to 2 are not covered by this flag and go on to the
    // later tests. The order of ImmuneType therefore matters, and inserting a value near its start
    // would change who is immune.
    if (unit.isBattleUnitImmuneToAllExceptDOT() && static_cast<std::int32_t>(type) > 2) return true;
    if (unit.hasBattleUnitImmuneToHashSet() && unit.battleUnitImmuneToHashSet().Value.contains(type)) return true;
    bool any = false;
    float sum = 0;
    for (BattleEntity* inst : GetPsvEffInstEsForUnit(unit)) {
        if (!inst->hasBattleUnitPassiveEffectImmuneTo()) continue;
        const auto& immune = inst->battleUnitPassiveEffectImmuneTo();
        // An instance counts when it names this type or ALL; the others add nothing.
        if (immune.ImmuneType != type && immune.ImmuneType != ImmuneType::ALL) continue;
        any = true;
        // Chances add up instead of being rolled one by one: 30 and 25 make one roll at 0.55.
        sum = sum + immune.ChancePct;
    }
    // Without a matching instance no roll is drawn, so ordinary units do not use up random numbers
    // here.
    if (!any) return false;
    return Roll(sum / 100.0f);
}

// Makes a request entity for the crowd control; the status itself is not set here. Null means that
// no request was made, because the roll failed or no time was left, and callers have to expect it.
// Immunity is not tested in this method.
BattleEntity* LogicService::GenerateCCProxy(GameEnums::CCType type, float ccPct, float duration, BattleEntity& target,
                                            std::int32_t castUnitEid, std::optional<CurseCastUnitData> curse) {
    if (!Roll(ccPct / 100.0f)) return nullptr;
    float reduction = 0;
    const BattleEntity* ccTime =
        FirstInstanceWith(GetPsvEffInstEsForUnit(target), &BattleEntity::hasBattleUnitPassiveEffectCCTime);
    if (ccTime != nullptr) {
        // The reduction is capped: with a cap of 60 and a passive of 75 it is 0.6, so 5 seconds
        // become 2. Only the first instance with the passive is used.
        reduction = Math::Min(RuleConstant("PSV_EFF_CC_TIME_MAX_VAL") / 100.0f,
                              ccTime->battleUnitPassiveEffectCCTime().Value / 100.0f);
    }
    // The minimum is applied after the reduction, so a strong passive cannot push the time below
    // it.
    const float d = Math::Max(RuleConstant("AE_CC_MIN_DURATION"), (1.0f - reduction) * duration);
    // Written as a negation so that a duration that is not a number is refused too.
    if (!(d > 0.0f)) return nullptr;
    BattleEntity* e = _currentBattleContext->CreateEntity();
    e->AddBattleProxyCC(target.id().Value, type, d);
    // An id of 0 or less means there is no casting unit to record; the component is then left out.
    if (castUnitEid > 0) e->AddBattleProxyCCCastUnitEid(castUnitEid);
    if (curse) e->AddBattleProxyCurseCastUnitData(curse->FinalAD, curse->FinalAP, curse->ADRate, curse->APRate);
    return e;
}

// The result is a percentage taken from the first matching passive, without summing. A unit that
// is not in combat gets 0, even if it still has such an instance.
float LogicService::GetStunDecreasePct(std::int32_t unitEid) const {
    const BattleEntity* unit = EntityWithId(unitEid);
    if (!IsBtlUnitInCombat(unit)) return 0;
    const BattleEntity* first =
        FirstInstanceWith(GetPsvEffInstEsForUnit(*unit), &BattleEntity::hasBattleUnitPassiveEffectStunDecrease);
    return first ? first->battleUnitPassiveEffectStunDecrease().Value : 0.0f;
}

float LogicService::GetPushDecreasePct(std::int32_t unitEid) const {
    const BattleEntity* unit = EntityWithId(unitEid);
    if (!IsBtlUnitInCombat(unit)) return 0;
    const BattleEntity* first =
        FirstInstanceWith(GetPsvEffInstEsForUnit(*unit), &BattleEntity::hasBattleUnitPassiveEffectPushDecrease);
    return first ? first->battleUnitPassiveEffectPushDecrease().Value : 0.0f;
}

// Pushes away from the origin of the hit, which for a splash is the splash position and otherwise
// the attacker's last recorded position. Distance over time gives the speed, so pushTime must not
// be 0. A distance of 3 in 0.5 seconds is a speed of 6, or -6 for a target left of the origin; a
// target exactly on it is pushed to the positive side.
BattleEntity* LogicService::ProcessNormalPush(BattleEntity& attack, BattleEntity& target, float pushTime, float pushDist) {
    const float originX = attack.hasBattleSplashAttack() ? GetSplashTargetPos(attack).x
                                                         : attack.battleAttackerInfo().LastPosition.x;
    float speed = pushDist / pushTime;
    if (target.position().Value.x < originX) speed = -speed;
    BattleEntity* e = _currentBattleContext->CreateEntity();
    e->AddBattleProxyPush(target.id().Value, pushTime, speed);
    return e;
}

// Only lifts the ban on skills and does not impose it. It looks at the statuses the unit has now,
// so a removal must take its own status away before calling it, or that status would keep the ban
// in place.
void LogicService::SkillReCheck(BattleEntity& unit) {
    if (!IsBtlUnitHasAnySkillAttackForbiddenCC(unit)) {
        if (unit.hasBattleUnitSkillAttackForbidden()) unit.ReplaceBattleUnitSkillAttackForbidden(false);
        else unit.AddBattleUnitSkillAttackForbidden(false);
    }
}

void LogicService::RemoveStun(BattleEntity& u) {
    if (u.hasBattleUnitStatusStun()) u.RemoveBattleUnitStatusStun();
}

void LogicService::RemoveTaunt(BattleEntity& u) {
    if (u.hasBattleUnitStatusTaunt()) u.RemoveBattleUnitStatusTaunt();
}

void LogicService::RemoveBanish(BattleEntity& u) {
    if (u.hasBattleUnitStatusBanish()) u.RemoveBattleUnitStatusBanish();
}

// A curse comes with a damage effect of its own, which has to end with it. That instance is found
// among everything the unit owns by its effect id. It is only flagged as destroyed, not removed,
// while the list is being walked, and the walk ends at the first match.
void LogicService::RemoveCurse(BattleEntity& u) {
    if (!u.hasBattleUnitStatusCurse()) return;
    u.RemoveBattleUnitStatusCurse();
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleOwnerUnitEID(*_currentBattleContext, u.id().Value)) {
        if (e->isBattleActiveSkillEffectInst() && e->hasBattleActiveSkillDotDamage() &&
            e->battleActiveSkillDotDamage().EffectID == "COMMON_CURSE_DOT_DMG") {
            e->isBattleDestroyed(true);
            break;
        }
    }
}

void LogicService::RemoveShackle(BattleEntity& u) {
    if (!u.hasBattleUnitStatusShackle()) return;
    u.RemoveBattleUnitStatusShackle();
    SkillReCheck(u);
    u.isBattleUnitMoveForbidden(false);
}

// Brings the unit back to the height stored at its launch and keeps the x it has drifted to:
// launched from height 1.2 and now at (5.5, 3), it lands at (5.5, 1.2). The start height has to be
// read before the acceleration component is removed. Setting the vertical speed to 0 keeps the
// unit from moving on up or down.
void LogicService::RemoveAirborne(BattleEntity& u) {
    if (!u.hasBattleUnitStatusAirborne()) return;
    u.RemoveBattleUnitStatusAirborne();
    u.isBattleDisableSteering(false);
    if (u.hasAirborneAccel()) {
        u.ReplacePosition(Vector2{u.position().Value.x, u.airborneAccel().StartYPos});
        u.RemoveAirborneAccel();
    }
    if (u.hasYAxisSpeed()) u.ReplaceYAxisSpeed(0.0f);
    else u.AddYAxisSpeed(0.0f);
}

void LogicService::RemoveDisarm(BattleEntity& u) {
    if (!u.hasBattleUnitStatusDisarm()) return;
    u.RemoveBattleUnitStatusDisarm();
    // Several statuses can share the flag that forbids normal attacks, so it is cleared only when
    // none of them is left. The unit's own status is already gone at this point.
    if (!IsBtlUnitHasAnyNormalAttackForbiddenCC(u)) u.isBattleUnitNormalAttackForbidden(false);
    SkillReCheck(u);
}

void LogicService::RemoveFear(BattleEntity& u) {
    if (!u.hasBattleUnitStatusFear()) return;
    u.RemoveBattleUnitStatusFear();
    if (!IsBtlUnitHasAnyNormalAttackForbiddenCC(u)) u.isBattleUnitNormalAttackForbidden(false);
    SkillReCheck(u);
}

void LogicService::RemoveSleep(BattleEntity& u) {
    if (!u.hasBattleUnitStatusSleep()) return;
    u.RemoveBattleUnitStatusSleep();
    // The count starts from 0 again, so attacks taken during this sleep do not carry over to the
    // next one.
    if (u.hasBattleUnitSleepAccumAtkCount()) u.ReplaceBattleUnitSleepAccumAtkCount(0);
    else u.AddBattleUnitSleepAccumAtkCount(0);
}

namespace {
// The stats worked out again when a shrink or enlarge ends; the two removals share the list so
// that they cannot drift apart.
constexpr StatTypeEnum kSizeStats[] = {StatTypeEnum::AD, StatTypeEnum::AP, StatTypeEnum::AD_DEF, StatTypeEnum::AP_DEF,
                                       StatTypeEnum::HP};
}

void LogicService::RemoveShrink(BattleEntity& u) {
    if (!u.hasBattleUnitStatusShrink()) return;
    u.RemoveBattleUnitStatusShrink();
    SkillReCheck(u);
    // Comes after the status is removed, so that the new totals are worked out without it.
    for (StatTypeEnum stat : kSizeStats) UpdateStatByActiveSkillBuff(u, stat);
}

void LogicService::RemoveEnlarge(BattleEntity& u) {
    if (!u.hasBattleUnitStatusEnlarge()) return;
    u.RemoveBattleUnitStatusEnlarge();
    SkillReCheck(u);
    for (StatTypeEnum stat : kSizeStats) UpdateStatByActiveSkillBuff(u, stat);
}

void LogicService::RemoveCharm(BattleEntity& u) {
    if (!u.hasBattleUnitStatusCharm()) return;
    u.RemoveBattleUnitStatusCharm();
    // Charm and puppet also hold the unit's aggro, so their removals release it; without this the
    // unit would stay locked on its target.
    UnlockAggro(u);
    SkillReCheck(u);
}

void LogicService::RemovePuppet(BattleEntity& u) {
    if (!u.hasBattleUnitStatusPuppet()) return;
    u.RemoveBattleUnitStatusPuppet();
    if (u.hasBattleUnitPuppetAccumAtkCount()) u.ReplaceBattleUnitPuppetAccumAtkCount(0);
    else u.AddBattleUnitPuppetAccumAtkCount(0);
    UnlockAggro(u);
    SkillReCheck(u);
}

void LogicService::RemoveSilence(BattleEntity& u) {
    if (!u.hasBattleUnitStatusSilence()) return;
    u.RemoveBattleUnitStatusSilence();
    SkillReCheck(u);
}

// Each removal does nothing when its status is absent, so this can be called on any unit. With
// several statuses at once, the early re-checks may still find one that forbids skills, and the
// re-check after a later removal lifts the ban.
void LogicService::RemoveAllCCsWithoutBanish(BattleEntity& u) {
    RemoveStun(u);
    RemoveCurse(u);
    RemoveShackle(u);
    RemoveAirborne(u);
    RemoveDisarm(u);
    RemoveSleep(u);
    RemoveShrink(u);
    RemoveEnlarge(u);
    RemoveCharm(u);
    RemovePuppet(u);
    RemoveFear(u);
    RemoveTaunt(u);
    RemoveSilence(u);
}

void LogicService::RemoveAllCCs(BattleEntity& u) {
    RemoveAllCCsWithoutBanish(u);
    RemoveBanish(u);
}

// Releases only the units stunned by this very unit; those held by another one stay stunned. The
// shared buffer means that the method must not be entered again while it runs.
void LogicService::HILL_ReleaseStun(BattleEntity& hill) {
    // The units are gathered first, then released: a buffer of the service's own, since this
    // runs at every skill start of a HILL unit.
    std::vector<BattleEntity*>& stunned = releasedStore_;
    stunned.clear();
    for (BattleEntity* u : *_units) {
        if (u->hasBattleUnitStatusHILLStun() && u->battleUnitStatusHILLStun().HILLEid == hill.id().Value) {
            stunned.push_back(u);
        }
    }
    for (BattleEntity* u : stunned) u->RemoveBattleUnitStatusHILLStun();
    stunned.clear();
}

// The removal on CARTER's death or retreat (CARTERRemoveEffectsByDeadSystem and
// CARTERRemoveEffectsByRetreatSystem): the heal bonus his volume stacks gave his team is taken
// back (a request for every member even when there is none to take), and those of his
// accumulated-damage records that no timer holds go.
void LogicService::RemoveCARTEREffects(BattleEntity& carter) {
    float value = 0;
    if (carter.hasBattleUnitCARTERVolumeStack()) {
        const auto* gdUnit = carter.battleGDUnit().GDUnit;
        const auto* action =
            gdUnit && env_.gameData ? env_.gameData->Get<GameData::JsonObject::UnitActionValue>(gdUnit->family) : nullptr;
        const float valueE = action ? action->valueE : 0.0f;
        // The bonus to take back is the value per stack times the stacks, negated: 2.5 with 4
        // stacks gives -10. Without an action record the value per stack is 0.
        value = -(valueE * static_cast<float>(carter.battleUnitCARTERVolumeStack().Value));
    }
    const GameEnums::TeamType team = carter.battleTeam().Value;
    std::vector<BattleEntity*> members;
    for (BattleEntity* u : *_units) {
        // Members are chosen by team alone, so units that are dead or out of combat get a request
        // too.
        if (u->battleTeam().Value == team) members.push_back(u);
    }
    for (BattleEntity* u : members) {
        _currentBattleContext->CreateEntity()->AddBattleProxyAddHealBonusPct(u->id().Value, value);
    }
    // A copy of the index result, so that flagging entities cannot disturb the walk.
    const std::vector<BattleEntity*> records = ContextsExtensions::GetEntitiesWithBattleUnitCARTERIndivisualAccumDmgCarterUnitEid(
        *_currentBattleContext, carter.id().Value);
    for (BattleEntity* e : records) {
        if (!e->hasTimer()) e->isBattleDestroyed(true);
    }
}

}  // namespace Battle
