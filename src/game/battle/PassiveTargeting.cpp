// Which units a passive effect acts on: the family condition of a record, the range filter
// and the selection by apply type. The target-type test is with the unit queries.

#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"

namespace Battle {

using GameEnums::DirX;
using GameEnums::EffectTarget;
using GameEnums::PsvEffApplyType;
using GameEnums::PsvEffRangeType;
using GameEnums::TeamType;
using namespace GameData::JsonObject;

// Walks the world parties carrying this ID and returns the first whose enemy flag agrees with the
// side; any side other than Enemy matches a party not flagged as enemy. Null means either no world
// or no match, and callers have to handle both.
WorldEntity* LogicService::GetWorldParty(const std::string& partyID, TeamType side) const {
    if (env_.world == nullptr) return nullptr;
    for (WorldEntity* p : ContextsExtensions::GetEntitiesWithWorldPartyID(*env_.world, partyID)) {
        if (p->isWorldPartyEnemy() == (side == TeamType::Enemy)) return p;
    }
    return nullptr;
}

// True means the family condition doesn't block the effect. Only a party that was found, has a
// unit list and holds no unit of the family gives false; an empty family, another FamilyTypeTeam
// value or a missing party all pass.
bool LogicService::FamilyTypeCheckValid(const PassiveEffect& record, TeamType team) const {
    const std::string partyName = ZR::EnumToString(_currentBattleManagerContext->btlMgrPartyType().Value);
    if (record.familyType.empty()) return true;
    const EffectTarget side = record.FamilyTypeTeam();
    TeamType partySide;
    // ALLY and ENEMY are relative to the team passed in, while parties are stored by absolute
    // side, so the pair is resolved here. For example, ENEMY with team Enemy means the User party,
    // and ENEMY with team User means the Enemy party.
    if ((side == EffectTarget::ALLY && team == TeamType::User) || (side == EffectTarget::ENEMY && team == TeamType::Enemy)) {
        partySide = TeamType::User;
    } else if ((side == EffectTarget::ALLY && team == TeamType::Enemy) ||
               (side == EffectTarget::ENEMY && team == TeamType::User)) {
        partySide = TeamType::Enemy;
    } else {
        return true;
    }
    const WorldEntity* party = GetWorldParty(partyName, partySide);
    // This return also covers a null world, because GetWorldParty then gives null. The loop below
    // can therefore dereference env_.world.
    if (party == nullptr || !party->hasWorldPartyUnitEids()) return true;
    for (std::int32_t eid : party->worldPartyUnitEids().Value) {
        // Negative entries name no unit and are skipped before the lookup.
        if (eid < 0) continue;
        const WorldEntity* unit = ContextsExtensions::GetEntityWithId(*env_.world, eid);
        if (unit == nullptr || !unit->hasWorldGDUnit() || unit->worldGDUnit().GDUnit == nullptr) continue;
        // One matching unit is enough; the rest of the party is not examined.
        if (unit->worldGDUnit().GDUnit->family == record.familyType) return true;
    }
    return false;
}

// Keeps the candidates whose x lies in a closed interval around baseX, in their input order. Only
// x counts. With baseX 5 and rangeValue 2, CIRCLE keeps 3 to 7, FRONT facing Right keeps 5 to 7,
// and FRONT facing otherwise keeps 3 to 5. A unit exactly at baseX passes in each case.
std::vector<BattleEntity*> LogicService::GetFilteredTargetUnitsByRange(const PassiveEffect& record,
                                                                       const std::vector<BattleEntity*>& candidates,
                                                                       float baseX, DirX frontDir) const {
    const float r = record.rangeValue;
    float lo, hi;
    switch (record.RangeType()) {
        case PsvEffRangeType::CIRCLE: lo = baseX - r, hi = baseX + r; break;
        case PsvEffRangeType::FRONT:
            if (frontDir == DirX::Right) {
                lo = baseX, hi = baseX + r;
            } else {
                lo = baseX - r, hi = baseX;
            }
            break;
        // Throwing here means lo and hi are set whenever the loop below is reached. It happens
        // even when there are no candidates.
        default: throw ZRException("rangeType");
    }
    std::vector<BattleEntity*> out;
    for (BattleEntity* u : candidates) {
        const float x = u->position().Value.x;
        if (x >= lo && x <= hi) out.push_back(u);
    }
    return out;
}

// Chooses the units by apply type, generally narrowing in a fixed order: trait or ID, then range,
// then the draw or best pick. Drawing earlier would spend picks on units the filters then drop. An
// empty result is a normal outcome.
std::vector<BattleEntity*> LogicService::GetFilteredTargetUnitsForPsvEff(const PassiveEffect& record, TeamType ownerTeam,
                                                                         std::int32_t selfEid, float selfX, DirX selfFace,
                                                                         std::int32_t targetEid, float targetX) {
    using A = PsvEffApplyType;
    using S = GameEnums::UnitAISecondTargetType;
    // 1. Current positions of self and target where they still exist.
    BattleEntity* self = EntityWithId(selfEid);
    // The passed position and facing serve as a fallback: a living entity overrides them, and for
    // one that is gone they still anchor the range filter. The ID becomes -1 so that later
    // exclusions compare against no stale ID.
    if (self != nullptr) {
        selfX = self->position().Value.x;
        selfFace = self->battleFaceDir().Value;
    } else {
        selfEid = -1;
    }
    BattleEntity* target = EntityWithId(targetEid);
    if (target != nullptr) {
        targetX = target->position().Value.x;
    } else {
        targetEid = -1;
    }
    // 2. The two sides.
    const TeamType other = ownerTeam == TeamType::User ? TeamType::Enemy : TeamType::User;
    const std::vector<BattleEntity*> allies = GetTargetableUnitsOfTeam(ownerTeam);
    const std::vector<BattleEntity*> enemies = GetTargetableUnitsOfTeam(other);
    const std::int32_t n = record.effApplyCount;
    auto randomN = [&](const std::vector<BattleEntity*>& list) {
        auto picked = env_.random->GetRandomElements(env_.battleName, list, n);
        // A draw without a result becomes an empty list, so the cases need no check of their own.
        return picked ? std::move(*picked) : std::vector<BattleEntity*>{};
    };
    // Yields one unit or none; effApplyCount plays no part in these cases.
    auto best = [&](S second, const std::vector<BattleEntity*>& list) {
        BattleEntity* e = GetTargetByAITargetType(GameEnums::UnitAIFirstTargetType::NONE, second, &list, nullptr);
        return e != nullptr ? std::vector<BattleEntity*>{e} : std::vector<BattleEntity*>{};
    };
    auto nearSelf = [&](const std::vector<BattleEntity*>& list) {
        return GetFilteredTargetUnitsByRange(record, list, selfX, selfFace);
    };
    // The interval is centred on the target but uses self's facing. With targetX 10, rangeValue 3,
    // FRONT and self facing Right, it covers 10 to 13.
    auto nearTarget = [&](const std::vector<BattleEntity*>& list) {
        return GetFilteredTargetUnitsByRange(record, list, targetX, selfFace);
    };
    auto where = [](const std::vector<BattleEntity*>& list, auto&& keep) {
        std::vector<BattleEntity*> out;
        for (BattleEntity* u : list) {
            if (keep(*u)) out.push_back(u);
        }
        return out;
    };
    // Null for a unit without a record; both trait filters below test for it, so such units never
    // match a region or specialty.
    auto gd = [](const BattleEntity& u) { return u.hasBattleGDUnit() ? u.battleGDUnit().GDUnit : nullptr; };
    auto ofRegion = [&](GameEnums::Region region) {
        // The region is captured by value because the parameter is gone once this lambda is
        // returned; gd lives in the enclosing method and can be held by reference.
        return [&, region](const BattleEntity& u) { return gd(u) != nullptr && gd(u)->Region() == region; };
    };
    auto ofSpecialty = [&](GameEnums::Specialty specialty) {
        return [&, specialty](const BattleEntity& u) { return gd(u) != nullptr && gd(u)->Specialty() == specialty; };
    };
    auto notId = [](std::int32_t id) { return [id](const BattleEntity& u) { return u.id().Value != id; }; };

    switch (record.EffApplyType()) {
        case A::SELF: return self != nullptr ? std::vector<BattleEntity*>{self} : std::vector<BattleEntity*>{};
        // No range filter applies here, but the list still goes through the draw with
        // effApplyCount, as it does for ENEMY_ALL.
        case A::ALLY_ALL: return randomN(allies);
        // Self is not excluded, so it can be drawn if it is among the targetable allies.
        case A::SELF_ALLY_RANDOM: return randomN(nearSelf(allies));
        case A::SELF_ALLY_BAZ: return randomN(nearSelf(where(allies, ofRegion(GameEnums::Region::BAZ))));
        case A::SELF_ALLY_ROYAL: return randomN(nearSelf(where(allies, ofRegion(GameEnums::Region::ROYAL))));
        case A::SELF_ALLY_UNDERDOG: return randomN(nearSelf(where(allies, ofRegion(GameEnums::Region::UNDERDOG))));
        case A::SELF_ALLY_GOLDEN: return randomN(nearSelf(where(allies, ofRegion(GameEnums::Region::GOLDENDRAGON))));
        case A::SELF_ALLY_PORT: return randomN(nearSelf(where(allies, ofRegion(GameEnums::Region::PORT))));
        case A::SELF_ALLY_DEL: return randomN(nearSelf(where(allies, ofRegion(GameEnums::Region::DEL))));
        case A::SELF_ALLY_TNK: return randomN(nearSelf(where(allies, ofSpecialty(GameEnums::Specialty::TNK))));
        case A::SELF_ALLY_FLEX: return randomN(nearSelf(where(allies, ofSpecialty(GameEnums::Specialty::FLEX))));
        case A::SELF_ALLY_SPT: return randomN(nearSelf(where(allies, ofSpecialty(GameEnums::Specialty::SPT))));
        case A::SELF_AND_ALLY_RANDOM: {
            // Self is removed before the draw so it neither uses up a pick nor appears twice. It
            // is then added on top of the drawn units, without a range or targetable test.
            auto out = randomN(nearSelf(where(allies, notId(selfEid))));
            if (self != nullptr) out.push_back(self);
            return out;
        }
        case A::SELF_WITHOUT_ALLY_RANDOM: return randomN(nearSelf(where(allies, notId(selfEid))));
        case A::SELF_ALLY_HPLOW: return best(S::LEAST_HP, nearSelf(allies));
        case A::SELF_ALLY_ADLOW: return best(S::LEAST_AD, nearSelf(allies));
        case A::SELF_ENEMY_TAUNT_SPECIAL: {
            // Enemies attacking someone, grouped by whom they attack; the group whose target is
            // lowest on HP (the first on ties).
            std::vector<std::pair<BattleEntity*, std::vector<BattleEntity*>>> groups;
            // The range is tested on the attacking enemy's position, not on that of the unit it
            // attacks.
            for (BattleEntity* u : nearSelf(enemies)) {
                if (!u->isBattleUnitCombatStateAttack() || !u->hasBattleUnitAggroEid()) continue;
                const std::int32_t aggro = u->battleUnitAggroEid().Value;
                if (aggro <= 0) continue;
                BattleEntity* aggroE = EntityWithId(aggro);
                if (aggroE == nullptr) continue;
                // A linear search over a vector keeps the groups in order of first appearance,
                // which is what settles ties below.
                auto it = std::find_if(groups.begin(), groups.end(), [aggroE](const auto& g) { return g.first == aggroE; });
                if (it == groups.end()) {
                    groups.push_back({aggroE, {}});
                    // The iterator is taken again because push_back may have invalidated the old
                    // one.
                    it = std::prev(groups.end());
                }
                it->second.push_back(u);
            }
            // Needed before groups[0] is read below.
            if (groups.empty()) return {};
            std::size_t pick = 0;
            float lowest = GetBattleUnitHPRate(*groups[0].first);
            for (std::size_t i = 1; i < groups.size(); ++i) {
                const float rate = GetBattleUnitHPRate(*groups[i].first);
                // The strict comparison keeps the earlier group on equal rates: with 0.5, 0.3 and
                // 0.3, pick ends at 1.
                if (rate < lowest) lowest = rate, pick = i;
            }
            return randomN(groups[pick].second);
        }
        case A::SELF_ENEMY_RANDOM: return randomN(nearSelf(enemies));
        case A::SELF_ENEMY_HPHIGH: return best(S::MOST_HP, nearSelf(enemies));
        case A::SELF_ENEMY_ADDEF_LOW: return best(S::LEAST_AD, nearSelf(enemies));
        case A::TARGET: return target != nullptr ? std::vector<BattleEntity*>{target} : std::vector<BattleEntity*>{};
        case A::ENEMY_ALL: return randomN(enemies);
        case A::TARGET_ENEMY_RANDOM: return randomN(nearTarget(enemies));
        case A::TARGET_ENEMY_TNK: return randomN(nearTarget(where(enemies, ofSpecialty(GameEnums::Specialty::TNK))));
        case A::TARGET_ENEMY_FLEX: return randomN(nearTarget(where(enemies, ofSpecialty(GameEnums::Specialty::FLEX))));
        case A::TARGET_ENEMY_SPT: return randomN(nearTarget(where(enemies, ofSpecialty(GameEnums::Specialty::SPT))));
        case A::TARGET_AND_ENEMY_RANDOM: {
            // Same scheme as for self: the target is left out of the draw and then appended if it
            // still exists, whatever its range or targetability.
            auto out = randomN(nearTarget(where(enemies, notId(targetEid))));
            if (target != nullptr) out.push_back(target);
            return out;
        }
        case A::TARGET_ENEMY_HPLOW: return best(S::LEAST_HP, nearTarget(enemies));
        case A::TARGET_ENEMY_ADLOW: return best(S::LEAST_AD, nearTarget(enemies));
        // An apply type without a case raises an error instead of passing as an empty selection.
        default: throw ZRException("effApplyType");
    }
}

}  // namespace Battle
