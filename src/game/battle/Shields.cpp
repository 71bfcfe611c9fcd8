// Shields, protectors, dispel and recovery, and the removal of one active-skill effect
// instance, which every cleansing path goes through.
#include <algorithm>
#include <chrono>

#include "contexts/BattleEntityIndices.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

// Returns null for a buff-immune owner, so the result must be checked. The shield is an entity of
// its own, tied to its owner by OwnerEID, by the owner's id list and by the two totals. These must
// move together, because RemoveShield later takes off what is added here.
BattleEntity* LogicService::GenerateShield(BattleEntity& owner, std::int64_t hp, float duration,
                                           const std::string& effPrefab) {
    if (owner.isBattleUnitImmuneToBuff()) return nullptr;
    const std::int32_t ownerId = owner.id().Value;
    BattleEntity* shield = _currentBattleContext->CreateEntity();
    shield->AddBattleShieldInst(ownerId, hp, duration, effPrefab);
    shield->AddBattleOwnerUnitEID(ownerId);
    shield->AddTimer(duration);
    shield->AddBattleCurHP(hp);
    std::vector<std::int32_t> list = owner.battleUnitShieldEIDs().List;
    // Appending keeps the ids oldest first, the order in which DamageShield drains them.
    list.push_back(shield->id().Value);
    owner.ReplaceBattleUnitShieldEIDs(std::move(list));
    owner.ReplaceBattleUnitShieldTotalMaxHP(owner.battleUnitShieldTotalMaxHP().Value + hp);
    owner.ReplaceBattleUnitShieldTotalCurHP(owner.battleUnitShieldTotalCurHP().Value + hp);
    return shield;
}

// Asks the maximum total, not the current one: a shield drained to 0 still counts until
// RemoveShield takes its MaxHP off the owner.
bool LogicService::HasShield(const BattleEntity& unit) const {
    return unit.hasBattleUnitShieldTotalMaxHP() && unit.battleUnitShieldTotalMaxHP().Value > 0;
}

// Drains the shields in turn and returns the damage left over. With shields of 30 and 50 points,
// 60 damage empties the first, passes on 30, leaves the second at 20 and returns 0, while the
// owner's current total falls from 80 to 20. Emptied shields are not removed here.
std::int64_t LogicService::DamageShield(BattleEntity& owner, std::int64_t dmg) {
    const std::vector<std::int32_t> ids = owner.battleUnitShieldEIDs().List;  // oldest first
    for (std::int32_t id : ids) {
        BattleEntity* shield = EntityWithId(id);
        if (shield == nullptr || !shield->hasBattleCurHP()) continue;
        const std::int64_t points = shield->battleCurHP().Value;
        const std::int64_t a = std::min(points, dmg);
        shield->ReplaceBattleCurHP(points - a);
        owner.ReplaceBattleUnitShieldTotalCurHP(owner.battleUnitShieldTotalCurHP().Value - a);
        dmg -= a;
        // A shield that still has points has absorbed the rest, so dmg is 0 by now.
        if (shield->battleCurHP().Value >= 1) break;
    }
    return dmg;
}

void LogicService::RemoveShield(BattleEntity& shield) {
    // A second call must change nothing, or the shield's points and MaxHP would come off the
    // owner's totals twice.
    if (shield.isBattleDestroyed()) return;
    const auto& inst = shield.battleShieldInst();
    BattleEntity* owner = EntityWithId(inst.OwnerEID);
    if (owner != nullptr && owner->hasBattleUnitShieldEIDs()) {
        // The current total loses just what the shield still holds, since DamageShield already
        // took off the rest; the maximum loses the full MaxHP. A 50-point shield with 20 left
        // lowers them by 20 and 50.
        const std::int64_t points = shield.hasBattleCurHP() ? shield.battleCurHP().Value : 0;
        owner->ReplaceBattleUnitShieldTotalCurHP(owner->battleUnitShieldTotalCurHP().Value - points);
        owner->ReplaceBattleUnitShieldTotalMaxHP(owner->battleUnitShieldTotalMaxHP().Value - inst.MaxHP);
        std::vector<std::int32_t> list = owner->battleUnitShieldEIDs().List;
        list.erase(std::remove(list.begin(), list.end(), shield.id().Value), list.end());
        owner->ReplaceBattleUnitShieldEIDs(std::move(list));
    }
    shield.isBattleDestroyed(true);
}

BattleEntity* LogicService::GetProtector(const BattleEntity& owner) const {
    for (BattleEntity* p : ContextsExtensions::GetEntitiesWithBattleProtectorInst(*_currentBattleContext, owner.id().Value)) {
        if (!p->isBattleDestroyed()) return p;
    }
    return nullptr;
}

BattleEntity* LogicService::GenerateProtector(BattleEntity& owner, std::int32_t maxProtectCount, float duration) {
    if (owner.isBattleUnitImmuneToBuff()) return nullptr;
    const std::int32_t ownerId = owner.id().Value;
    // A live protector is refreshed; one already used up in this step (flagged destroyed, gone
    // at the cleanup) is not reused, or the new protector would vanish with it.
    BattleEntity* protector = GetProtector(owner);
    if (protector == nullptr) protector = _currentBattleContext->CreateEntity();
    // Replace serves both cases here: a new entity without these components, and a live protector
    // whose count and time start afresh.
    protector->ReplaceBattleProtectorInst(ownerId, maxProtectCount, duration);
    protector->ReplaceBattleOwnerUnitEID(ownerId);
    protector->ReplaceTimer(duration);
    protector->ReplaceBattleCurProtectorCount(maxProtectCount);
    owner.ReplaceBattleEventUnitProtectorGen(duration);
    DispelUnit(owner, false);
    RemoveAllCCsWithoutBanish(owner);
    RemoveBanish(owner);
    return protector;
}

// Uses up one charge per call, whatever the size of the hit, and returns true when a live
// protector took it. With 3 charges, the third call sees count 1, stores 0 and removes the
// protector. gdAttackerUnit is needed just for the test log.
bool LogicService::DamageProtector(const GameData::JsonObject::Unit* gdAttackerUnit, BattleEntity& owner) {
    BattleEntity* protector = GetProtector(owner);
    if (protector == nullptr) return false;
    const std::int32_t count = protector->battleCurProtectorCount().Value;
    protector->ReplaceBattleCurProtectorCount(count - 1);
    if (count == 1) RemoveProtector(&owner);
    if (IsTestLogOn()) {
        BattleEntity* log = _currentBattleContext->CreateEntity();
        log->AddBattleLoggerData(1);
        log->isDontDestroyOnReset(true);
        log->AddBattleLoggerProtect(gdAttackerUnit, owner.battleGDUnit().GDUnit, GetOppositeTeam(owner),
                                    std::chrono::system_clock::now());
    }
    return true;
}

void LogicService::RemoveProtector(BattleEntity* owner) {
    if (owner == nullptr) return;
    BattleEntity* protector = GetProtector(*owner);
    if (protector == nullptr) return;
    protector->isBattleDestroyed(true);
    owner->isBattleEventUnitProtectorRemove(false);
    owner->isBattleEventUnitProtectorRemove(true);
}

// Gives a list of its own, so callers can remove instances while walking it without disturbing the
// index behind it. Instances already flagged destroyed may still be in it; Candidates drops those.
std::vector<BattleEntity*> LogicService::EffectInstsOn(std::int32_t unitEid) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleOwnerUnitEID(*_currentBattleContext, unitEid)) {
        if (e->isBattleActiveSkillEffectInst()) out.push_back(e);
    }
    return out;
}

// While this holds, DispelUnit, RecoveryUnit and RecoveryUnitFor1Effect do nothing and return
// false.
bool LogicService::CleanseGuarded(const BattleEntity& unit) const {
    return unit.hasBattleUnitStatusBanish() || unit.hasBattleUnitStatusAirborne();
}

namespace {
// Permanent effects are exempt from these cleanses, and flagged ones are left out so that they are
// neither removed twice nor drawn at random. DispelUnit asks for the good effects, the recovery
// methods for the others.
std::vector<BattleEntity*> Candidates(const std::vector<BattleEntity*>& insts, bool good) {
    std::vector<BattleEntity*> out;
    for (BattleEntity* e : insts) {
        if (e->isBattleActiveSkillPermanent() || e->isBattleDestroyed()) continue;
        if (e->isBattleActiveSkillIsGoodEffect() == good) out.push_back(e);
    }
    return out;
}
}  // namespace

bool LogicService::DispelUnit(BattleEntity& unit, bool onlyDispel1) {
    if (CleanseGuarded(unit)) return false;
    std::vector<BattleEntity*> candidates = Candidates(EffectInstsOn(unit.id().Value), true);
    if (candidates.empty()) return false;
    auto remove = [this](BattleEntity& e) {
        if (e.hasBattleShieldInst()) RemoveShield(e);
        else RemoveSkillBuffInstE(e);
    };
    if (onlyDispel1) {
        std::vector<std::int32_t> ids;
        for (BattleEntity* e : candidates) ids.push_back(e->id().Value);
        // The draw is made over ids in candidate order, so a change to that order can change which
        // effect goes. The empty check above keeps it from running on an empty list.
        const std::int32_t id = env_.random->Element(env_.battleName, ids);
        if (BattleEntity* chosen = EntityWithId(id)) remove(*chosen);
        return true;
    }
    for (BattleEntity* e : candidates) remove(*e);
    return true;
}

bool LogicService::RecoveryUnit(BattleEntity& unit) {
    if (CleanseGuarded(unit)) return false;
    std::vector<BattleEntity*> candidates = Candidates(EffectInstsOn(unit.id().Value), false);
    if (candidates.empty()) return false;
    for (BattleEntity* e : candidates) RemoveSkillBuffInstE(*e);
    return true;
}

bool LogicService::RecoveryUnitFor1Effect(BattleEntity& unit) {
    if (CleanseGuarded(unit)) return false;
    std::vector<BattleEntity*> candidates = Candidates(EffectInstsOn(unit.id().Value), false);
    if (candidates.empty()) return false;
    std::vector<std::int32_t> ids;
    for (BattleEntity* e : candidates) ids.push_back(e->id().Value);
    const std::int32_t id = env_.random->Element(env_.battleName, ids);
    if (BattleEntity* chosen = EntityWithId(id)) RemoveSkillBuffInstE(*chosen);
    return true;
}

// Removes the unit's effects of exactly the given type, so a poison cleanse leaves bleed and burn.
// Other effect types are turned away before any search. CleanseGuarded is not asked, so this also
// works on a banished or airborne unit.
bool LogicService::RecoveryUnitDotDmg(BattleEntity& unit, GameEnums::ActiveSkillEffectType type) {
    using T = GameEnums::ActiveSkillEffectType;
    if (type != T::DOT_DMG_POISON && type != T::DOT_DMG_BLEED && type != T::DOT_DMG_BURN) return false;
    std::vector<BattleEntity*> candidates;
    for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleActiveSkillDotDamage(*_currentBattleContext, unit.id().Value)) {
        if (!e->isBattleActiveSkillPermanent() && !e->isBattleDestroyed() &&
            e->battleActiveSkillDotDamage().EffectType == type) {
            candidates.push_back(e);
        }
    }
    if (candidates.empty()) return false;
    for (BattleEntity* e : candidates) RemoveSkillBuffInstE(*e);
    return true;
}

// Takes one of three ways: a stat buff or debuff is destroyed at once and its stat updated, a
// shield goes through RemoveShield, and the rest are flagged destroyed, some with an event on the
// owner. After the first way inst is gone, so callers must not touch it again.
void LogicService::RemoveSkillBuffInstE(BattleEntity& inst) {
    if (inst.hasBattleActiveSkillBuffDebuffInst()) {
        // Owner and stat are copied out before Destroy takes the component away. The stat update
        // runs last, when the instance no longer exists.
        const std::int32_t ownerId = inst.battleActiveSkillBuffDebuffInst().OwnerEID;
        const GameEnums::StatTypeEnum stat = inst.battleActiveSkillBuffDebuffInst().statTypeEnum;
        inst.isBattleDestroyed(true);
        inst.Destroy();
        if (BattleEntity* owner = EntityWithId(ownerId)) UpdateStatByActiveSkillBuff(*owner, stat);
        return;
    }
    if (inst.hasBattleShieldInst()) {
        RemoveShield(inst);
        return;
    }
    inst.isBattleDestroyed(true);
    // Sets the owner's event flag off and then on, so that a flag still up from an earlier removal
    // is raised anew. An owner that no longer exists is skipped.
    auto pulse = [this](std::int32_t ownerId, void (BattleEntity::*flag)(bool)) {
        if (BattleEntity* owner = EntityWithId(ownerId)) {
            (owner->*flag)(false);
            (owner->*flag)(true);
        }
    };
    if (inst.hasBattleActiveSkillDmgAcc()) {
        pulse(inst.battleActiveSkillDmgAcc().OwnerEID, &BattleEntity::isBattleEventUnitDmgAccRemove);
    } else if (inst.hasBattleActiveSkillDmgRestore()) {
        pulse(inst.battleActiveSkillDmgRestore().OwnerEID, &BattleEntity::isBattleEventUnitDmgRestoreRemove);
    } else if (inst.hasBattleActiveSkillDmgImmune()) {
        pulse(inst.battleActiveSkillDmgImmune().OwnerEID, &BattleEntity::isBattleEventUnitPersevereRemove);
    }
}

}  // namespace Battle
