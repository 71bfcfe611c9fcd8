// A new unit's base and first final stats, the per-battle damage statistics of the user's
// units, and the stash of deck HP and cooldowns kept for the next battle.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/battle/StashNodes.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/protocol/Requests.h"

namespace Battle {

using GameEnums::TeamType;

// Fills all 28 base stats from the first source that applies: the unit's own World unit, then the
// parent of a summoned unit, then zeros for a portal. The base stats are complete before the first
// final stat is computed, so that step must stay below the whole chain.
void LogicService::InitializeBattleStats(BattleEntity& u) {
    const std::string party = ZR::EnumToString(_currentBattleManagerContext->btlMgrPartyType().Value);
    // Follows a battle unit's World id to the entity holding its stats for the current party type.
    // It throws rather than returning null, so both callers can use the reference unchecked.
    auto statEntityOf = [&](const BattleEntity& linked) -> WorldEntity& {
        WorldEntity* wi = env_.world != nullptr
                              ? ContextsExtensions::GetEntityWithId(*env_.world, linked.battleUnitWorldEid().Value)
                              : nullptr;
        // A battle without a World and a World without this id both end here.
        if (wi == nullptr) throw ZRException("The battle unit's World unit does not exist");
        WorldEntity* statE = GetUIStatEntity(*wi, party);
        if (statE == nullptr) throw ZRException("The World unit has no stats for the party " + party);
        return *statE;
    };
    if (u.hasBattleUnitWorldEid()) {
        const WorldEntity& s = statEntityOf(u);
#define ZR_COPY(Name) u.ReplaceBattleBaseStat##Name(s.worldUIStat##Name().Value);
        ZR_COPY(AD) ZR_COPY(ADDef) ZR_COPY(ADDod) ZR_COPY(ADRes) ZR_COPY(AP) ZR_COPY(APDef) ZR_COPY(APDod) ZR_COPY(APRes)
        ZR_COPY(HP) ZR_COPY(HPRestore) ZR_COPY(HealInc) ZR_COPY(ADHit) ZR_COPY(APHit) ZR_COPY(CriRate) ZR_COPY(CriDmg)
        ZR_COPY(ADAmp) ZR_COPY(APAmp) ZR_COPY(ADPene) ZR_COPY(APPene) ZR_COPY(ADDmgReduce) ZR_COPY(APDmgReduce)
        ZR_COPY(ADIgnoreDef) ZR_COPY(APIgnoreDef) ZR_COPY(CridRes) ZR_COPY(MoveSpeed) ZR_COPY(AtkDelay)
        ZR_COPY(AtkRange) ZR_COPY(Cooltime)
#undef ZR_COPY
    } else if (u.hasBattleUnitTokenParentEid() || u.hasBattleParentUnitDOVIEid()) {
        // The token parent wins when a unit carries both links.
        const std::int32_t parentId =
            u.hasBattleUnitTokenParentEid() ? u.battleUnitTokenParentEid().Value : u.battleParentUnitDOVIEid().Value;
        const BattleEntity* parent = EntityWithId(parentId);
        // Only one level is followed: a parent that was itself summoned, and so has no World unit
        // of its own, is refused rather than traced to its own parent.
        if (parent == nullptr || !parent->hasBattleUnitWorldEid()) {
            throw ZRException("A summoned unit's parent has no World unit");
        }
        const WorldEntity& s = statEntityOf(*parent);
        const auto* row = u.battleGDUnit().GDUnit;
        // AD, AP and HP are the parent's World values scaled by the rates of the summoned unit's
        // own row: a parent with 200 AD and a rate of 0.5 gives 100. The parent's battle stats are
        // not read, so changes made to them during the battle do not carry over.
        u.ReplaceBattleBaseStatAD(s.worldUIStatAD().Value * row->tokenADRate_s());
        u.ReplaceBattleBaseStatAP(s.worldUIStatAP().Value * row->tokenAPRate_s());
        u.ReplaceBattleBaseStatHP(s.worldUIStatHP().Value * row->tokenHPRate_s());
// The other combat stats are taken from the parent unscaled.
#define ZR_COPY(Name) u.ReplaceBattleBaseStat##Name(s.worldUIStat##Name().Value);
        ZR_COPY(ADDef) ZR_COPY(APDef) ZR_COPY(ADDod) ZR_COPY(APDod) ZR_COPY(ADRes) ZR_COPY(APRes) ZR_COPY(HPRestore)
        ZR_COPY(HealInc) ZR_COPY(ADHit) ZR_COPY(APHit) ZR_COPY(CriRate) ZR_COPY(CriDmg) ZR_COPY(ADAmp) ZR_COPY(APAmp)
        ZR_COPY(ADPene) ZR_COPY(APPene) ZR_COPY(ADDmgReduce) ZR_COPY(APDmgReduce) ZR_COPY(ADIgnoreDef)
        ZR_COPY(APIgnoreDef) ZR_COPY(CridRes)
#undef ZR_COPY
        u.ReplaceBattleBaseStatMoveSpeed(row->speed_s());
        // Like the move speed above, timing and reach come from the summoned unit's own row, so a
        // summon can be faster or reach farther than its parent.
        u.ReplaceBattleBaseStatAtkDelay(row->atkDelay_s);
        u.ReplaceBattleBaseStatAtkRange(row->atkRange_s());
        u.ReplaceBattleBaseStatCooltime(row->skillCooltime_s());
    } else if (u.isBattlePortal()) {
// A portal still gets every base stat, so code that reads one without a has-check finds a value.
#define ZR_ZERO(Name) u.ReplaceBattleBaseStat##Name(0.0f);
        ZR_ZERO(AD) ZR_ZERO(ADDef) ZR_ZERO(ADDod) ZR_ZERO(ADRes) ZR_ZERO(AP) ZR_ZERO(APDef) ZR_ZERO(APDod) ZR_ZERO(APRes)
        ZR_ZERO(HP) ZR_ZERO(HPRestore) ZR_ZERO(HealInc) ZR_ZERO(ADHit) ZR_ZERO(APHit) ZR_ZERO(CriRate) ZR_ZERO(CriDmg)
        ZR_ZERO(ADAmp) ZR_ZERO(APAmp) ZR_ZERO(ADPene) ZR_ZERO(APPene) ZR_ZERO(ADDmgReduce) ZR_ZERO(APDmgReduce)
        ZR_ZERO(ADIgnoreDef) ZR_ZERO(APIgnoreDef) ZR_ZERO(CridRes) ZR_ZERO(MoveSpeed) ZR_ZERO(AtkDelay) ZR_ZERO(AtkRange)
#undef ZR_ZERO
        u.ReplaceBattleBaseStatCooltime(999999.0f);
    } else {
        throw ZRException("A battle unit needs a World unit, a parent or the portal flag for its stats");
    }
    // The 19 final stats computed at creation, in this order; the other nine follow in the
    // next stat-pipeline run.
    u.ReplaceBattleFinalStatAD(CalcFinalAD(u));
    u.ReplaceBattleFinalStatADDod(CalcFinalADDod(u));
    u.ReplaceBattleFinalStatHP(CalcFinalHP(u));
    u.ReplaceBattleFinalStatAP(CalcFinalAP(u));
    u.ReplaceBattleFinalStatAPDod(CalcFinalAPDod(u));
    u.ReplaceBattleFinalStatADDef(CalcFinalADDef(u));
    u.ReplaceBattleFinalStatAPDef(CalcFinalAPDef(u));
    u.ReplaceBattleFinalStatADRes(CalcFinalADRes(u));
    u.ReplaceBattleFinalStatAPRes(CalcFinalAPRes(u));
    u.ReplaceBattleFinalStatHPRestore(CalcFinalHPRestore(u));
    u.ReplaceBattleFinalStatHealInc(CalcFinalHealInc(u));
    u.ReplaceBattleFinalStatCriRate(CalcFinalCriRate(u));
    u.ReplaceBattleFinalStatCriDmg(CalcFinalCriDmg(u));
    u.ReplaceBattleFinalStatMoveSpeed(CalcFinalMoveSpeed(u));
    u.ReplaceBattleFinalStatAtkDelay(CalcFinalAtkDelay(u));
    u.ReplaceBattleFinalStatAtkRange(CalcFinalAtkRange(u));
    u.ReplaceBattleFinalStatCooltime(CalcFinalCooltime(u));
    u.ReplaceBattleFinalStatADHit(CalcFinalADHit(u));
    u.ReplaceBattleFinalStatAPHit(CalcFinalAPHit(u));
}

// Leaves one statistics entity per unit ID and team with its damage at zero. An entity already
// there is reused, so a repeated call does not pile up duplicates. Two party members with the same
// unit ID share one entity, which keeps the guid of the later one. A bad id throws in the middle
// of the loop, with the earlier units already reset.
void LogicService::ResetAndCreateUnitStatisticsEntities(const std::vector<std::int32_t>& partyUnitEids, TeamType team) {
    for (std::int32_t eid : partyUnitEids) {
        const WorldEntity* wi = env_.world != nullptr ? ContextsExtensions::GetEntityWithId(*env_.world, eid) : nullptr;
        if (wi == nullptr || !wi->hasWorldGDUnit() || wi->worldGDUnit().GDUnit == nullptr) {
            throw ZRException("No World unit " + std::to_string(eid) + " for the battle statistics");
        }
        const std::string& unitID = wi->worldGDUnit().GDUnit->id;
        BattleEntity* e = nullptr;
        // Entities of both teams can share a unit ID, so the team decides which one is reused.
        for (BattleEntity* s : ContextsExtensions::GetEntitiesWithBattleStatisticsUnitID(*_currentBattleContext, unitID)) {
            if (s->hasBattleTeam() && s->battleTeam().Value == team) {
                e = s;
                break;
            }
        }
        if (e == nullptr) e = _currentBattleContext->CreateEntity();
        e->ReplaceBattleStatisticsUnitID(unitID, wi->hasWorldUnitGuid() ? wi->worldUnitGuid().Value : std::string());
        e->ReplaceBattleStatisticsDeal(0);
        e->ReplaceBattleTeam(team);
        e->isDontDestroyOnReset(true);
    }
}

// Copies each statistics entity into the result and then flags it destroyed. There is no team
// filter: whatever is in the statistics group is reported, in group order.
std::vector<ZR::Param::BattleUnitStat> LogicService::GetUnitStatisticsAndRemoveEntity() {
    std::vector<ZR::Param::BattleUnitStat> out;
    for (BattleEntity* e : _currentBattleContext->GetGroup(BattleMatcher::BattleStatisticsUnitID()).GetEntities()) {
        // This is a reference into the entity, so its strings are copied out before the entity is
        // flagged.
        const auto& id = e->battleStatisticsUnitID();
        ZR::Param::BattleUnitStat stat;
        stat.unitID = id.Value;
        stat.guid = id.Guid;
        stat.deal = e->hasBattleStatisticsDeal() ? e->battleStatisticsDeal().Value : 0;
        out.push_back(std::move(stat));
        e->isBattleDestroyed(true);
    }
    return out;
}

// Brings the stash in line with the user's field and bench lists. Both lists are checked before
// anything is changed, so a throw here leaves the old stash whole.
void LogicService::StashUnitStatsForNextBattle() {
    const BattleEntity* inField = GetInFieldUnitsEntity(TeamType::User);
    const BattleEntity* outField = GetOutFieldUnitsEntity(TeamType::User);
    if (inField == nullptr || outField == nullptr) throw ZRException("The user deck is missing its field or bench list");
    const std::vector<std::int32_t>& field = inField->battleDeckInFieldUnits().WorldEids;
    const std::vector<std::int32_t>& bench = outField->battleDeckOutFieldUnits().WorldEids;
    BattleContext& battle = *_currentBattleContext;
    auto listed = [&](std::int32_t id) {
        return std::find(field.begin(), field.end(), id) != field.end() ||
               std::find(bench.begin(), bench.end(), id) != bench.end();
    };
    // Every listed unit with a deck entry keeps its HP; a living one its skill cooldown too.
    auto hpOf = [&](std::int32_t id, std::int64_t& hp) {
        // HP is read from the deck entry and not from a battle unit, so a listed unit without a
        // battle entity keeps its HP too.
        const BattleEntity* deck = ContextsExtensions::GetEntityWithBattleDeckUnit(battle, id);
        if (deck == nullptr) return false;
        hp = deck->battleDeckUnitHP().Value;
        return true;
    };
    auto cooltimeOf = [&](std::int32_t id, float& cool) {
        std::int64_t hp = 0;
        // A unit at 0 HP is stashed with that 0 but without a cooldown.
        if (!hpOf(id, hp) || hp < 1) return false;
        const BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(battle, id);
        if (unit == nullptr || !unit->hasBattleActiveSkillCooltime()) return false;
        cool = unit->battleActiveSkillCooltime().Value;
        return true;
    };
    // Written over the maps held from the last stash (their nodes kept where a unit stays
    // listed, and taken from the spare ones where it joins), so that they end as maps made
    // afresh would.
    auto fill = [&](std::unordered_map<std::int32_t, std::int64_t>& hp, std::unordered_map<std::int32_t, float>& cool) {
        // Removes the entries whose key the predicate rejects. The iterator moves on before the
        // entry is extracted, because extraction invalidates only iterators to that one entry.
        auto dropIf = [](auto& map, auto&& drop) {
            for (auto it = map.begin(); it != map.end();) {
                const auto at = it++;
                if (drop(at->first)) StashNodes::Take(map, at);
            }
        };
        // Dropping comes before stashing so that freed nodes can be used again at once: if unit 7
        // leaves and unit 9 joins, 9 can take the node 7 gave up. Only the return value of the
        // lookup matters here.
        dropIf(hp, [&](std::int32_t id) {
            std::int64_t value = 0;
            return !listed(id) || !hpOf(id, value);
        });
        // The pass below writes cooldowns but never erases one, so a unit that died since the last
        // stash would keep its old cooldown without this step.
        dropIf(cool, [&](std::int32_t id) {
            float value = 0.0f;
            return !listed(id) || !cooltimeOf(id, value);
        });
        // Put overwrites an existing entry, so an id found in both lists is written twice with the
        // same values and does no harm.
        auto stash = [&](std::int32_t id) {
            std::int64_t value = 0;
            if (!hpOf(id, value)) return;
            StashNodes::Put(hp, id, value);
            float cooltime = 0.0f;
            if (cooltimeOf(id, cooltime)) StashNodes::Put(cool, id, cooltime);
        };
        for (std::int32_t id : field) stash(id);
        for (std::int32_t id : bench) stash(id);
    };
    // An existing stash is edited in place, which keeps its nodes; the first stash builds its maps
    // here and moves them in.
    if (BattleEntity* holder = battle.battleUnitStatStashEntity()) {
        holder->EditBattleUnitStatStash([&](auto& held) { fill(held.DicHP, held.DicSkillCooltime); });
    } else {
        std::unordered_map<std::int32_t, std::int64_t> hp;
        std::unordered_map<std::int32_t, float> cool;
        fill(hp, cool);
        battle.ReplaceBattleUnitStatStash(std::move(hp), std::move(cool));
    }
    // Looked up again because the holder above is null when the stash has just been created.
    battle.battleUnitStatStashEntity()->isDontDestroyOnReset(true);
}

}  // namespace Battle
