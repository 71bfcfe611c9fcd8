// Targeting and aggro: whom a unit walks towards and attacks. Every list is filtered from the
// unit group in group order; every ordering is stable, so ties go to the earlier unit.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::UnitAIFirstTargetType;
using GameEnums::UnitAISecondTargetType;

namespace {

// A list that borrows the storage of a reused one for a scope and gives it back emptied; a
// nested borrower finds the store empty and grows storage of its own.
struct Lent {
    // Moving takes over the store's buffer, and clearing drops leftover pointers while keeping the
    // capacity.
    explicit Lent(std::vector<BattleEntity*>& store) : store(store), list(std::move(store)) { list.clear(); }
    // Runs on early returns and exceptions too, so the storage comes back on every path. With
    // nested borrowers the outer one returns last, and its buffer replaces the inner one's.
    ~Lent() {
        list.clear();
        store = std::move(list);
    }
    // A copy would hand a buffer back to the same store a second time.
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    // Held by reference, so the store has to outlive the borrower.
    std::vector<BattleEntity*>& store;
    std::vector<BattleEntity*> list;
};

// Float order of the game's sorts: NaN is below every number and equal to itself.
int CompareKeys(double a, double b) {
    const bool an = std::isnan(a), bn = std::isnan(b);
    // Plain comparisons are false both ways for NaN, which would make it tie with every number and
    // let the result depend on list order. Here a NaN key wins a search for the least and loses
    // one for the most.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The first element of a stable sort by key (descending when `most`).
template <class Key>
BattleEntity* FirstByKey(const std::vector<BattleEntity*>& units, bool most, Key key) {
    // Stays null for an empty list, which callers pass on as "no target".
    BattleEntity* best = nullptr;
    double bestKey = 0;
    for (BattleEntity* u : units) {
        const double k = key(*u);
        // The comparison is strict, so an equal key never displaces an earlier unit: with keys 5,
        // 9, 9 and `most` set, the second unit is chosen.
        if (best == nullptr || (most ? CompareKeys(k, bestKey) > 0 : CompareKeys(k, bestKey) < 0)) {
            best = u;
            bestKey = k;
        }
    }
    return best;
}

// Distances and sides in this file are measured along x alone.
float X(const BattleEntity& e) { return e.position().Value.x; }

}  // namespace

// Accepts null, so the result of an entity lookup can be passed straight in.
bool LogicService::IsAggroable(const BattleEntity* unit) const {
    return unit != nullptr && unit->isBattleUnitStateCombat() && !unit->hasBattleUnitStatusNontargetable();
}

bool LogicService::IsUnitCombatMoveState(const BattleEntity& unit) const {
    return unit.isBattleUnitCombatStateMove() || unit.isBattleUnitCombatStateJump();
}

bool LogicService::IsTargetInRange(const BattleEntity& unit, const BattleEntity& target) const {
    float range = unit.battleFinalStatAtkRange().Value;
    // A triggered skill can only widen the range: a skill range shorter than the normal one has no
    // effect.
    if (IsActiveSkillTriggered(unit)) range = Math::Max(unit.battleGDUnit().GDUnit->skillAggroRange_s(), range);
    const float reach = range + ((unit.battleUnitPropertyRadius().Value + target.battleUnitPropertyRadius().Value) * 1.1f + 0.4f);
    return std::fabs(X(unit) - X(target)) < reach;
}

bool LogicService::IsTargetInRange(const BattleEntity& unit, std::int32_t targetEid) const {
    const BattleEntity* target = EntityWithId(targetEid);
    // The target is dereferenced only once the combat test has accepted it.
    return IsBtlUnitInCombat(target) && IsTargetInRange(unit, *target);
}

// All conditions must hold at once, with the null test first because later ones dereference the
// target. Locking needs the unit to be moving or jumping with the target in range, so it happens
// on the approach.
bool LogicService::IsAggroLockable(const BattleEntity& unit, const BattleEntity* aggro) const {
    return aggro != nullptr && unit.isBattleUnitStateCombat() && IsUnitCombatMoveState(unit) &&
           IsTargetInRange(unit, *aggro) && IsBtlUnitInCombat(aggro) && IsBtlUnitInCombat(&unit) &&
           !aggro->hasBattleUnitStatusNontargetable() && !unit.hasBattleUnitStatusFear();
}

// Not the opposite of the lock test: range and the move state are left out on purpose of the
// condition, so a locked unit that starts attacking, or whose target steps out of reach, keeps its
// lock. Only a lost target, a target that can't be targeted, fear or leaving combat releases it.
bool LogicService::IsAggroUnlockable(const BattleEntity& unit, const BattleEntity* aggro) const {
    return aggro == nullptr || !unit.isBattleUnitStateCombat() || !IsBtlUnitInCombat(aggro) ||
           !IsBtlUnitInCombat(&unit) || aggro->hasBattleUnitStatusNontargetable() || unit.hasBattleUnitStatusFear();
}

BattleEntity* LogicService::GetNearestUnit(const BattleEntity& source, const std::vector<BattleEntity*>& units) const {
    const float sx = X(source);
    return FirstByKey(units, false, [sx](const BattleEntity& u) { return std::fabs(sx - X(u)); });
}

BattleEntity* LogicService::GetFarthestUnit(const BattleEntity& source, const std::vector<BattleEntity*>& units) const {
    const float sx = X(source);
    return FirstByKey(units, true, [sx](const BattleEntity& u) { return std::fabs(sx - X(u)); });
}

std::vector<BattleEntity*> LogicService::AggroableOfOtherTeam(const BattleEntity& unit) const {
    std::vector<BattleEntity*> out;
    AggroableOfOtherTeam(unit, out);
    return out;
}

// Appends to `out` without clearing it, so the caller passes an empty list. Group order is kept,
// which is what makes later ties go to the earlier unit.
void LogicService::AggroableOfOtherTeam(const BattleEntity& unit, std::vector<BattleEntity*>& out) const {
    for (BattleEntity* u : *_units) {
        if (u->battleTeam().Value != unit.battleTeam().Value && IsAggroable(u)) out.push_back(u);
    }
}

BattleEntity* LogicService::GetAggroableUnitNearestType(const BattleEntity& unit) const {
    return GetNearestUnit(unit, AggroableOfOtherTeam(unit));
}

// A charmed or puppeted unit turns on the nearest ally, and goes back to the other team when it
// has no ally to attack.
BattleEntity* LogicService::GetAggroableUnitWhenCharmOrPuppet(const BattleEntity& unit) const {
    std::vector<BattleEntity*> own;
    for (BattleEntity* u : *_units) {
        // The unit itself must be left out: at distance 0 it would otherwise be its own nearest
        // target.
        if (u != &unit && u->battleTeam().Value == unit.battleTeam().Value && IsAggroable(u)) own.push_back(u);
    }
    if (BattleEntity* pick = GetNearestUnit(unit, own)) return pick;
    return GetAggroableUnitNearestType(unit);
}

// The caster is taken while it is in combat, without the aggroable test the other choices use. If
// it is gone or out of combat, the nearest unit of the other team stands in.
BattleEntity* LogicService::GetAggroableUnitWhenTaunt(const BattleEntity& unit) const {
    if (unit.hasBattleUnitStatusTaunt()) {
        BattleEntity* caster = EntityWithId(unit.battleUnitStatusTaunt().CastUnitEid);
        if (IsBtlUnitInCombat(caster)) return caster;
    }
    return GetAggroableUnitNearestType(unit);
}

// Movement follows charm and puppet but neither taunt nor the AI row's target types, so the unit
// walked towards can differ from the aggro unit.
BattleEntity* LogicService::GetMoveTargetableUnit(const BattleEntity& unit) const {
    if (unit.hasBattleUnitStatusCharm() || unit.hasBattleUnitStatusPuppet()) return GetAggroableUnitWhenCharmOrPuppet(unit);
    return GetAggroableUnitNearestType(unit);
}

void LogicService::SelectMoveTargetUnit(BattleEntity& unit) {
    const BattleEntity* target = GetMoveTargetableUnit(unit);
    // An id of -1 stands for no target. The component is rewritten only when the id changes, here
    // and for the aggro id below.
    const std::int32_t id = target ? target->id().Value : -1;
    if (!unit.hasBattleUnitMoveTargetEid()) unit.AddBattleUnitMoveTargetEid(id);
    else if (unit.battleUnitMoveTargetEid().Value != id) unit.ReplaceBattleUnitMoveTargetEid(id);
}

bool LogicService::IsNormalAISelected(const BattleEntity& unit) const {
    // The selected row is compared with the normal one by identity, not by content.
    return unit.hasBattleUnitSelectedGDAI() && unit.hasBattleUnitGDAI() &&
           unit.battleUnitSelectedGDAI().Value == unit.battleUnitGDAI().NormalAI;
}

// Chooses a new aggro unit only when there is no lock and the current one no longer serves. Charm
// and puppet come before taunt, taunt before the remembered normal target, and the AI row decides
// last.
void LogicService::SelectAggroUnit(BattleEntity& unit) {
    if (unit.isBattleUnitAggroLocked()) return;
    if (unit.hasBattleUnitAggroEid() && unit.battleUnitAggroEid().Value >= 0) {
        const BattleEntity* current = EntityWithId(unit.battleUnitAggroEid().Value);
        // A target that is still valid is kept even if a better one has appeared; to force a new
        // choice, the aggro id has to be set to -1 first, as UnlockAggro does.
        if (IsBtlUnitInCombat(current) && IsAggroable(current)) return;
    }
    const bool normal = IsNormalAISelected(unit);
    BattleEntity* target = nullptr;
    if (unit.hasBattleUnitStatusCharm() || unit.hasBattleUnitStatusPuppet()) {
        target = GetAggroableUnitWhenCharmOrPuppet(unit);
    } else if (unit.hasBattleUnitStatusTaunt()) {
        target = GetAggroableUnitWhenTaunt(unit);
    } else if (normal && unit.hasBattleUnitPrevNormalAggroEid()) {
        // If the remembered unit no longer qualifies, this call ends with -1. The memory is
        // removed below, so a later call under the normal AI gets to the AI row.
        BattleEntity* prev = EntityWithId(unit.battleUnitPrevNormalAggroEid().Value);
        if (IsBtlUnitInCombat(prev) && IsAggroable(prev)) target = prev;
    } else {
        // The borrowed list only has to last until the choice is made, since the result points to
        // an entity and not into the list.
        Lent candidates(candidatesStore_);
        AggroableOfOtherTeam(unit, candidates.list);
        const auto* ai = unit.hasBattleUnitSelectedGDAI() ? unit.battleUnitSelectedGDAI().Value : nullptr;
        if (ai == nullptr) throw ZRException("A battle unit without a selected AI row cannot choose a target");
        target = GetTargetByAITargetType(ai->UnitAIFirstTargetType(), ai->UnitAISecondTargetType(), &candidates.list, &unit);
    }
    const std::int32_t id = target ? target->id().Value : -1;
    if (!unit.hasBattleUnitAggroEid()) unit.AddBattleUnitAggroEid(id);
    else if (unit.battleUnitAggroEid().Value != id) unit.ReplaceBattleUnitAggroEid(id);
    // The remembered target serves one selection: it is dropped even when charm or taunt made the
    // choice. `normal` was read before the choice and is used for both decisions.
    if (normal && unit.hasBattleUnitPrevNormalAggroEid()) unit.RemoveBattleUnitPrevNormalAggroEid();
}

// Units without a World unit, such as summoned ones, count as power 0, so they come last for the
// most power and first for the least. The missing hook is reported only once a World unit actually
// needs it.
std::int64_t LogicService::UnitPower(const BattleEntity& unit) const {
    if (!unit.hasBattleUnitWorldEid() || env_.world == nullptr) return 0;
    WorldEntity* worldUnit = ContextsExtensions::GetEntityWithId(*env_.world, unit.battleUnitWorldEid().Value);
    if (worldUnit == nullptr) return 0;
    if (!env_.hooks.unitPower) throw ZRException("The battle logic has no unit power source");
    const std::string party = ZR::EnumToString(_currentBattleManagerContext->btlMgrPartyType().Value);
    return env_.hooks.unitPower(*worldUnit, unit.battleTeam().Value, party);
}

// Works in two steps: the first type narrows the candidates, the second picks one of those left.
// The source is needed only by the distance types.
BattleEntity* LogicService::GetTargetByAITargetType(UnitAIFirstTargetType first, UnitAISecondTargetType second,
                                                    const std::vector<BattleEntity*>* candidates,
                                                    const BattleEntity* source) {
    using F = UnitAIFirstTargetType;
    using S = UnitAISecondTargetType;
    using R = GameEnums::Region;
    using P = GameEnums::Specialty;
    // An empty list returns before the types are checked, so an unsupported value throws only when
    // there is something to choose from.
    if (candidates == nullptr || candidates->empty()) return nullptr;
    const auto firstValue = static_cast<std::int32_t>(first);
    if (firstValue < 0 || firstValue > 47) throw ZRException("first: unsupported UnitAIFirstTargetType");

    // A unit can carry several damage-over-time entities; one of the wanted type is enough.
    auto hasDot = [this](const BattleEntity& u, GameEnums::ActiveSkillEffectType type) {
        for (const BattleEntity* d :
             ContextsExtensions::GetEntitiesWithBattleActiveSkillDotDamage(*_currentBattleContext, u.id().Value)) {
            if (d->battleActiveSkillDotDamage().EffectType == type) return true;
        }
        return false;
    };
    auto region = [](const BattleEntity& u) { return u.battleGDUnit().GDUnit->Region(); };
    auto specialty = [](const BattleEntity& u) { return u.battleGDUnit().GDUnit->Specialty(); };
    // The 21 region-and-specialty types run from ROYAL_TNK in this region order, TNK/FLEX/SPT each.
    static constexpr R kPairRegions[] = {R::ROYAL, R::PORT, R::BAZ, R::UNDERDOG, R::GOLDENDRAGON, R::DEL, R::OUTLAW};
    auto passes = [&](const BattleEntity& u) -> bool {
        switch (first) {
            case F::DOT_BLEED: return hasDot(u, GameEnums::ActiveSkillEffectType::DOT_DMG_BLEED);
            case F::DOT_POISON: return hasDot(u, GameEnums::ActiveSkillEffectType::DOT_DMG_POISON);
            case F::DOT_BURN: return hasDot(u, GameEnums::ActiveSkillEffectType::DOT_DMG_BURN);
            case F::CURSE: return IsBtlUnitCCCurse(u);
            case F::SHACKLE: return IsBtlUnitCCShackle(u);
            case F::DISARM: return IsBtlUnitCCDisarm(u);
            case F::CHARM: return IsBtlUnitCCCharm(u);
            case F::PUPPET: return IsBtlUnitCCPuppet(u);
            case F::STUN: return IsBtlUnitCCStunned(u);
            case F::FEAR: return IsBtlUnitCCFear(u);
            case F::SLEEP: return IsBtlUnitCCSleep(u);
            case F::SHRINK: return IsBtlUnitCCShrink(u);
            case F::ENLARGE: return IsBtlUnitCCEnlarge(u);
            case F::TAUNT: return IsBtlUnitCCTaunt(u);
            case F::SILENCE: return IsBtlUnitCCSilence(u);
            case F::ROYAL: return region(u) == R::ROYAL;
            case F::UNDERDOG: return region(u) == R::UNDERDOG;
            case F::DEL: return region(u) == R::DEL;
            case F::BAZ: return region(u) == R::BAZ;
            case F::PORT: return region(u) == R::PORT;
            case F::GOLDENDRAGON: return region(u) == R::GOLDENDRAGON;
            case F::OUTLAW: return region(u) == R::OUTLAW;
            case F::TNK: return specialty(u) == P::TNK;
            case F::FLEX: return specialty(u) == P::FLEX;
            case F::SPT: return specialty(u) == P::SPT;
            case F::PORTAL: return u.isBattlePortal();
            case F::NONE: return true;
            default: {
                // The offset within the run gives both parts: the quotient by 3 is the region and
                // the remainder the specialty. Offset 7 gives 7 / 3 = 2, which is BAZ, and 7 % 3 =
                // 1, which is FLEX. Reordering either enum or the region table would break this.
                const std::int32_t pair = firstValue - static_cast<std::int32_t>(F::ROYAL_TNK);
                // A type in the valid range but outside the run filters nothing out.
                if (pair < 0 || pair >= 21) return true;
                return region(u) == kPairRegions[pair / 3] && static_cast<std::int32_t>(specialty(u)) == pair % 3;
            }
        }
    };
    // Uses a store of its own, because the candidates may themselves be a list borrowed from the
    // other store.
    Lent filtered(filteredStore_);
    for (BattleEntity* u : *candidates) {
        if (passes(*u)) filtered.list.push_back(u);
    }
    // The first type is a preference and not a condition: if four candidates are given and none is
    // bleeding, DOT_BLEED passes all four on. The sequence is therefore never empty from here on.
    const std::vector<BattleEntity*>& seq = filtered.list.empty() ? *candidates : filtered.list;

    const auto secondValue = static_cast<std::int32_t>(second);
    if (secondValue < 0 || secondValue > 24) throw ZRException("second: unsupported UnitAISecondTargetType");
    switch (second) {
        // Each MOST and LEAST pair shares one key; the comparison with the MOST value sets the
        // direction.
        case S::MOST_HP:
        case S::LEAST_HP:
            return FirstByKey(seq, second == S::MOST_HP, [](const BattleEntity& u) { return static_cast<double>(u.battleCurHP().Value); });
        case S::MOST_MAX_HP:
        case S::LEAST_MAX_HP:
            return FirstByKey(seq, second == S::MOST_MAX_HP,
                              [](const BattleEntity& u) { return static_cast<double>(u.battleFinalStatHP().Value); });
        case S::MOST_CUR_HP_RATE:
        case S::LEAST_CUR_HP_RATE:
            return FirstByKey(seq, second == S::MOST_CUR_HP_RATE, [this](const BattleEntity& u) { return GetBattleUnitHPRate(u); });
        case S::MOST_PWR:
        case S::LEAST_PWR:
            // The power source is asked once for every unit left, and power is compared as a
            // double.
            return FirstByKey(seq, second == S::MOST_PWR, [this](const BattleEntity& u) { return static_cast<double>(UnitPower(u)); });
        case S::MOST_AD:
        case S::LEAST_AD:
            return FirstByKey(seq, second == S::MOST_AD, [](const BattleEntity& u) { return u.battleFinalStatAD().Value; });
        case S::MOST_AP:
        case S::LEAST_AP:
            return FirstByKey(seq, second == S::MOST_AP, [](const BattleEntity& u) { return u.battleFinalStatAP().Value; });
        case S::MOST_AD_DEF:
        case S::LEAST_AD_DEF:
            return FirstByKey(seq, second == S::MOST_AD_DEF, [](const BattleEntity& u) { return u.battleFinalStatADDef().Value; });
        case S::MOST_AP_DEF:
        case S::LEAST_AP_DEF:
            return FirstByKey(seq, second == S::MOST_AP_DEF, [](const BattleEntity& u) { return u.battleFinalStatAPDef().Value; });
        case S::MOST_AD_DOD:
        case S::LEAST_AD_DOD:
            return FirstByKey(seq, second == S::MOST_AD_DOD, [](const BattleEntity& u) { return u.battleFinalStatADDod().Value; });
        case S::MOST_AP_DOD:
        case S::LEAST_AP_DOD:
            return FirstByKey(seq, second == S::MOST_AP_DOD, [](const BattleEntity& u) { return u.battleFinalStatAPDod().Value; });
        // Compares the highest AD with the highest AP, which may belong to different units. A tie
        // goes to the AD unit: 300 AD against 300 AP picks `a`, against 301 AP picks `b`. Neither
        // pointer is null, as the sequence has at least one unit.
        case S::MOST_AD_OR_AP: {
            BattleEntity* a = FirstByKey(seq, true, [](const BattleEntity& u) { return u.battleFinalStatAD().Value; });
            BattleEntity* b = FirstByKey(seq, true, [](const BattleEntity& u) { return u.battleFinalStatAP().Value; });
            if (a == b) return a;
            return a->battleFinalStatAD().Value < b->battleFinalStatAP().Value ? b : a;
        }
        // Picks an attacker, not a victim: among the units being attacked it finds the one with
        // the lowest HP rate, then draws at random from those attacking it. If A and B attack a
        // unit at 30% and C attacks one at 80%, the draw is between A and B.
        case S::TAUNT_SPECIAL: {
            // Attackers grouped by the entity their aggro names (first-seen order); an attacker
            // whose target entity is gone is skipped.
            std::vector<std::pair<BattleEntity*, std::vector<BattleEntity*>>> groups;
            for (BattleEntity* u : seq) {
                if (!u->isBattleUnitCombatStateAttack() || !u->hasBattleUnitAggroEid() || u->battleUnitAggroEid().Value <= 0) {
                    continue;
                }
                BattleEntity* target = EntityWithId(u->battleUnitAggroEid().Value);
                if (target == nullptr) continue;
                // A linear search keeps the groups in first-seen order, so equal HP rates go to
                // the target seen first.
                auto it = std::find_if(groups.begin(), groups.end(), [target](const auto& g) { return g.first == target; });
                if (it == groups.end()) groups.push_back({target, {u}});
                else it->second.push_back(u);
            }
            // When nobody is attacking, the draw is over the whole sequence.
            if (groups.empty()) return env_.random->Element(env_.battleName, seq);
            std::vector<BattleEntity*> targets;
            for (const auto& g : groups) targets.push_back(g.first);
            BattleEntity* lowest = FirstByKey(targets, false, [this](const BattleEntity& u) { return GetBattleUnitHPRate(u); });
            for (const auto& g : groups) {
                if (g.first == lowest) return env_.random->Element(env_.battleName, g.second);
            }
            return nullptr;
        }
        case S::NEAREST: return source ? GetNearestUnit(*source, seq) : nullptr;
        case S::FARTHEST: return source ? GetFarthestUnit(*source, seq) : nullptr;
        case S::RANDOM: return env_.random->Element(env_.battleName, seq);
        default: return nullptr;
    }
}

// Lets skills or data name the types as text. Names that do not parse fall back to NONE and
// NEAREST, which together mean the unit nearest the source out of the whole list.
BattleEntity* LogicService::GetTargetUnitByAISearchType(const std::vector<BattleEntity*>& targetUnitEs,
                                                        std::int32_t sourceUnitEid, std::string_view strFirstType,
                                                        std::string_view strSecondType, std::string_view) {
    const auto first = ZR::ParseEnumOr(strFirstType, UnitAIFirstTargetType::NONE);
    const auto second = ZR::ParseEnumOr(strSecondType, UnitAISecondTargetType::NEAREST);
    const std::vector<BattleEntity*> copy = targetUnitEs;
    // If the source no longer exists, the distance types yield no target while the others still
    // work.
    const BattleEntity* source = EntityWithId(sourceUnitEid);
    return GetTargetByAITargetType(first, second, &copy, source);
}

// Finds the foremost unit of a team: the smallest x for Enemy, the largest for User. Enemy units
// at 12 and 9 give the one at 9. On equal x the earlier unit stays.
BattleEntity* LogicService::GetSpearheadUnit(GameEnums::TeamType team) const {
    BattleEntity* pick = nullptr;
    for (BattleEntity* u : *_units) {
        if (u->battleTeam().Value != team || !IsBtlUnitInCombat(u) || u->isBattleUnitIgnoreSpearheadUnitPick()) continue;
        if (pick == nullptr) {
            pick = u;
            continue;
        }
        if (team == GameEnums::TeamType::Enemy && X(*u) < X(*pick)) pick = u;
        else if (team == GameEnums::TeamType::User && X(*u) > X(*pick)) pick = u;
    }
    return pick;
}

// The team argument is the source's opposite team at every caller; the side test uses the source.
BattleEntity* LogicService::GetFarthestUnit(const BattleEntity& source, GameEnums::TeamType) const {
    // Looks only in the direction the source faces; anything other than Right counts as left.
    // Facing right at 5 with opponents at 3, 8 and 11, it skips 3 and returns the one at 11.
    const bool right = source.battleFaceDir().Value == GameEnums::DirX::Right;
    const float sx = X(source);
    BattleEntity* pick = nullptr;
    for (BattleEntity* u : *_units) {
        if (!IsBtlUnitInCombat(u) || u->battleTeam().Value == source.battleTeam().Value) continue;
        const float x = X(*u);
        // Drops units behind the source; one at exactly the same x still counts.
        if (right ? x < sx : x > sx) continue;
        if (pick == nullptr || (right ? x > X(*pick) : x < X(*pick))) pick = u;
    }
    return pick;
}

BattleEntity* LogicService::GetAggroableUnitFarthestType(const BattleEntity& unit) const {
    return GetFarthestUnit(unit, AggroableOfOtherTeam(unit));
}

BattleEntity* LogicService::GetAggroableUnitBySpecialty(const BattleEntity& unit, GameEnums::Specialty specialty) const {
    const std::vector<BattleEntity*> all = AggroableOfOtherTeam(unit);
    std::vector<BattleEntity*> matching;
    for (BattleEntity* u : all) {
        if (u->battleGDUnit().GDUnit->Specialty() == specialty) matching.push_back(u);
    }
    // The specialty is a preference: with no match, the nearest of all aggroable opponents is
    // taken.
    return GetNearestUnit(unit, matching.empty() ? all : matching);
}

// Compares absolute current HP, not the HP rate, so a badly hurt unit with a large pool can still
// count as the highest.
BattleEntity* LogicService::GetAggroableUnitByHP(const BattleEntity& unit, bool highest) const {
    return FirstByKey(AggroableOfOtherTeam(unit), highest,
                      [](const BattleEntity& u) { return static_cast<double>(u.battleCurHP().Value); });
}

// Both ends are included, and `x1` must not exceed `x2` or nothing matches. Neither team nor state
// is tested, so the caller filters.
std::vector<BattleEntity*> LogicService::GetUnitsInRange(float x1, float x2) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* u : *_units) {
        const float x = X(*u);
        if (x1 <= x && x <= x2) out.push_back(u);
    }
    return out;
}

// The reach and the hit limit come from the action row of the unit's family; the limit is
// truncated, so 2.9 allows 2 hits. Without a row a default reach is returned.
LogicService::KingLangReach LogicService::KingLangValues(const BattleEntity& unit) const {
    const auto* gd = unit.battleGDUnit().GDUnit;
    const auto* row =
        gd && env_.gameData ? env_.gameData->Get<GameData::JsonObject::UnitActionValue>(gd->family) : nullptr;
    if (row == nullptr) return {};
    return {row->valueD, Math::TruncToInt(row->valueE)};
}

std::vector<BattleEntity*> LogicService::KingLangCandidates(const BattleEntity& unit, float distance) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* u : AggroableOfOtherTeam(unit)) {
        // Measured from centre to centre, without the radii that IsTargetInRange adds.
        if (std::fabs(X(unit) - X(*u)) < distance) out.push_back(u);
    }
    return out;
}

// Prefers the farthest opponent within reach, but moves to another once the hit limit on the
// recorded target is used up.
BattleEntity* LogicService::GetAggroableUnitKING_LANGType(const BattleEntity& unit) const {
    const KingLangReach reach = KingLangValues(unit);
    std::vector<BattleEntity*> candidates = KingLangCandidates(unit, reach.distance);
    if (candidates.empty()) return nullptr;
    // A lone candidate returns before the hit limit is looked at, so it stays the target however
    // often it was hit.
    if (candidates.size() == 1) return candidates.front();
    if (unit.hasBattleUnitKING_LANGNormalAtkAggro()) {
        const auto& aggro = unit.battleUnitKING_LANGNormalAtkAggro();
        if (aggro.HitCount >= reach.maxHits) {
            // At least two candidates exist here, so one remains after the removal. With a limit
            // of 3 and 3 hits on A, A is dropped even if it is farthest and B is chosen.
            std::erase_if(candidates, [&aggro](BattleEntity* u) { return u->id().Value == aggro.TargetUnitEid; });
        }
    }
    return GetFarthestUnit(unit, candidates);
}

// Locks as UpdateAggroLock does, but also releases the lock when the hit limit on the current
// target is reached.
void LogicService::UpdateAggroLockKING_LANGType(BattleEntity& unit) {
    const std::int32_t aggroId = unit.hasBattleUnitAggroEid() ? unit.battleUnitAggroEid().Value : -1;
    if (!unit.isBattleUnitAggroLocked()) {
        if (aggroId != -1 && IsAggroLockable(unit, EntityWithId(aggroId))) unit.isBattleUnitAggroLocked(true);
        // A lock set in this call is not tested for release until the next one.
        return;
    }
    const KingLangReach reach = KingLangValues(unit);
    const std::vector<BattleEntity*> candidates = KingLangCandidates(unit, reach.distance);
    // With no other unit in reach, a release would only lead back to the same target, so the hit
    // limit is ignored.
    const bool soleIsCurrent = candidates.size() == 1 && candidates.front()->id().Value == aggroId;
    bool due = false;
    if (!soleIsCurrent && unit.hasBattleUnitKING_LANGNormalAtkAggro()) {
        const auto& aggro = unit.battleUnitKING_LANGNormalAtkAggro();
        // Hits count only if they were recorded against the current aggro unit, not an earlier
        // one.
        due = aggro.TargetUnitEid == aggroId && aggro.HitCount >= reach.maxHits;
    }
    if (due || IsAggroUnlockable(unit, EntityWithId(aggroId))) UnlockAggro(unit);
}

// The target of CLING's own attack state, which CLING's kit does not build (the generic attack
// state serves CLING), so nothing calls this yet.
BattleEntity* LogicService::GetCLINGSkillTarget(const BattleEntity& unit) const {
    const bool right = unit.battleFaceDir().Value == GameEnums::DirX::Right;
    std::vector<BattleEntity*> ahead;
    for (BattleEntity* u : *_units) {
        if (!IsBtlUnitInCombat(u) || u->battleTeam().Value == unit.battleTeam().Value) continue;
        if (right ? X(*u) >= X(unit) : X(*u) <= X(unit)) ahead.push_back(u);
    }
    if (ahead.empty()) return nullptr;
    std::vector<BattleEntity*> supports;
    for (BattleEntity* u : ahead) {
        if (u->battleGDUnit().GDUnit->specialty_s() == "SPT") supports.push_back(u);
    }
    const std::vector<BattleEntity*>& pool = supports.empty() ? ahead : supports;
    return FirstByKey(pool, right, [](const BattleEntity& u) { return X(u); });
}

// Moves at most one step per call, either locking or unlocking. An id whose entity is gone looks
// up as null, which the unlock test treats as a reason to release.
void LogicService::UpdateAggroLock(BattleEntity& unit) {
    const std::int32_t aggroId = unit.hasBattleUnitAggroEid() ? unit.battleUnitAggroEid().Value : -1;
    if (unit.isBattleUnitAggroLocked()) {
        if (IsAggroUnlockable(unit, EntityWithId(aggroId))) UnlockAggro(unit);
    } else if (aggroId != -1 && IsAggroLockable(unit, EntityWithId(aggroId))) {
        unit.isBattleUnitAggroLocked(true);
    }
}

// Releases the lock and clears the aggro id together. With the old id left in place,
// SelectAggroUnit would find a target that is still valid and keep it. Under the normal AI the
// search counters are reset as well.
void LogicService::UnlockAggro(BattleEntity& unit) {
    unit.isBattleUnitAggroLocked(false);
    if (unit.hasBattleUnitAggroEid()) unit.ReplaceBattleUnitAggroEid(-1);
    else unit.AddBattleUnitAggroEid(-1);
    if (!IsNormalAISelected(unit)) return;
    // The row can be read without a check because IsNormalAISelected has confirmed the component
    // exists.
    const auto* ai = unit.battleUnitSelectedGDAI().Value;
    switch (ai->UnitAISearchType()) {
        case GameEnums::UnitAISearchType::TIME:
            // Removed, not set to a new time, so no old change time carries over to the next
            // target.
            if (unit.hasBattleUnitAIAggroChangeTime()) unit.RemoveBattleUnitAIAggroChangeTime();
            break;
        case GameEnums::UnitAISearchType::HIT: {
            // The hit count starts again from the row's value cut to a whole number, so 3.7 gives
            // 3 hits.
            const std::int32_t hits = Math::TruncToInt(ai->searchValue);
            if (unit.hasBattleUnitAIAggroChangeHitCount()) unit.ReplaceBattleUnitAIAggroChangeHitCount(hits);
            else unit.AddBattleUnitAIAggroChangeHitCount(hits);
            break;
        }
        default: break;
    }
}

}  // namespace Battle
