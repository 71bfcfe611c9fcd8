// The player's units as a set: reset and disassembly refunds, the level cap with the embassy
// bonus, whether a unit can ascend with the units held, and the lock and new-added marks.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/ChangeListGameLog.h"
#include "game/world/UnitHelperService.h"
#include "game/meta/GameDataQueries.h"
#include "game/world/WorldFacade.h"

namespace World {

using ZR::Types::Valu::ValuList;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuObjUtil;

namespace {

// Used for both the base coins of a disassembly and the buff bonus on top of them, so both are
// paid in the same item.
constexpr const char* RegionCoinItemID = "regioncoin";
// Looked up in each source's buff map; the value found there is read as a percentage of the unit's
// coins.
constexpr const char* DisassemRewardKey = "disassemRewardPct";

// The unit helper the world build registers: it knows what a unit's levels cost and what a
// disassembled unit gives back.
UnitHelperService* Helper(WorldContext& world) {
    // Null when no helper is registered. Callers test for that and leave out whatever needs the
    // helper: the level costs of a reset, or the coins of a disassembly.
    return world.hasWorldUnitHelperService() ? world.worldUnitHelperService().instance : nullptr;
}

}  // namespace

// Works out what resetting the unit would pay back, without changing the unit. The refund has two
// independent parts, the cost of its levels and the items spent on its upper passive skill, so
// either can appear without the other. A null unit or absent game data gives an empty list, and a
// missing level component counts as 0.
ValuList WorldFacade::GetUnitResetValus(WorldEntity* unitE) {
    ValuList refund;
    if (unitE == nullptr) return refund;
    const auto* gameData = GameData();
    if (gameData == nullptr) return refund;
    const int32_t level = unitE->hasWorldUnitBodyLevel() ? unitE->worldUnitBodyLevel().Value : 0;
    const int32_t upper =
        unitE->hasWorldUnitUpperPassiveSkillLevel() ? unitE->worldUnitUpperPassiveSkillLevel().Value : 0;
    UnitHelperService* helper = Helper(context_);
    // A unit at level 1 or below has no level cost to return, so the helper is asked only above
    // that.
    if (level > 1 && helper != nullptr && unitE->hasId()) {
        // What the unit's levels cost from level 1, as the helper sums it.
        const int32_t eid = unitE->id().Value;
        const int64_t crystal = helper->GetTotalUsedCrystal(eid);
        const int64_t essence = helper->GetTotalUsedEssence(eid);
        const int64_t gold = helper->GetTotalUsedGold(eid);
        const auto holyBranch = static_cast<int32_t>(helper->GetTotalUsedHolyBranch(eid));
        if (crystal > 0) refund.push_back(ValuObj::CreateValuCRN(CrnType::crystal, crystal));
        if (essence > 0) refund.push_back(ValuObj::CreateValuCRN(CrnType::essence, essence));
        if (gold > 0) refund.push_back(ValuObj::CreateValuCRN(CrnType::gold, gold));
        if (holyBranch > 0) {
            refund.push_back(ValuObj::CreateValuITM(std::string(GameData::JsonObject::Item::HolyBranchID), holyBranch));
        }
    }
    const std::string upperItem = Constant<std::string>("UNIT_UPPER_PSV_SK_ITEM_ID");
    if (upper > 0 && !upperItem.empty()) {
        int32_t items = 0;
        // Row lv holds the price of the step up to lv, so the rows from 1 to the held level are
        // summed. With costs of 1, 2 and 4 for the first three rows, a skill at level 3 gives back
        // 7 items. A level without a row adds nothing.
        for (int32_t lv = 1; lv <= upper; ++lv) {
            if (const auto* row = gameData->Get<GameData::JsonObject::UnitUpperPassiveSkillLevel>(lv)) items += row->costAmt;
        }
        if (items > 0) refund.push_back(ValuObj::CreateValuITM(upperItem, items));
    }
    return refund;
}

// Adds up the reset refunds of several units, merging them into one list. An eid with no entity is
// skipped, while an eid given twice is counted twice, so the list should hold distinct units.
ValuList WorldFacade::GetUnitsResetRes(const std::vector<int32_t>& unitEids) {
    ValuList result;
    for (int32_t eid : unitEids) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithId(context_, eid);
        if (unit == nullptr) continue;
        ValuObjUtil::AddValuIntoListMergingMUTABLE(result, GetUnitResetValus(unit));
    }
    return result;
}

// Each unit yields its full reset refund, then its own region coins, then a bonus on those coins
// for each buff source. Everything is merged into one list, and the units themselves are left
// untouched.
ValuList WorldFacade::GetUnitDisassemRes(const std::vector<int32_t>& unitEids) {
    ValuList result;
    UnitHelperService* helper = Helper(context_);
    for (int32_t eid : unitEids) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithId(context_, eid);
        if (unit == nullptr) continue;
        ValuObjUtil::AddValuIntoListMergingMUTABLE(result, GetUnitResetValus(unit));
        // Stays 0 when there is no helper or the unit has no game data record; the bonuses below
        // are shares of this number, so they then vanish too.
        int32_t coin = 0;
        if (helper != nullptr && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr) {
            coin = helper->GetUnitDisassemRegionCoin(*unit->worldGDUnit().GDUnit);
        }
        if (coin > 0) ValuObjUtil::AddValuIntoListMergingMUTABLE(result, ValuObj::CreateValuITM(RegionCoinItemID, coin));
        // The hook is optional. Without it the unit still keeps the refund and coins merged above.
        if (!hooks.calcRewardBuffs) continue;
        for (const auto& [source, buffs] : hooks.calcRewardBuffs(GameEnums::PsvEffRewardFeature::UNIT_DISASSEM)) {
            const auto it = buffs.find(DisassemRewardKey);
            if (it == buffs.end()) continue;
            // The bonus is rounded down per unit and per source, not on the grand total. A 15
            // percent buff on 50 coins gives 7.5, so 7; two such units earn 14, not 15.
            const float bonusF = std::floor(it->second / 100.0f * static_cast<float>(coin));
            // Converting NaN or infinity to an integer is undefined in C++, so those values must
            // be dropped before the cast below. Bonuses under one coin are dropped as well.
            if (!std::isfinite(bonusF) || bonusF < 1.0f) continue;
            ZR::Types::Valu::ValuPtr bonus = ValuObj::CreateValuITM(RegionCoinItemID, static_cast<int32_t>(bonusF));
            // The source is attached before merging, so the entry already carries it when it
            // enters the list.
            bonus->SetValuProp("buffSrc", source);
            ValuObjUtil::AddValuIntoListMergingMUTABLE(result, bonus);
        }
    }
    return result;
}

// The cap from the table alone, without the embassy bonus. It is 0 when game data is absent or the
// rarity has no row.
int32_t WorldFacade::GetUnitMaxLevel(int32_t rarity) {
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::UnitMaxLevel>(rarity) : nullptr;
    return row ? row->maxLv : 0;
}

// Extra levels earned from the summed embassy region levels. Nothing is given below the threshold
// t; reaching it gives b, and each further full gap g adds e.
int32_t WorldFacade::GetUnitMaxLevelBonusByEmbassy(int32_t rarity) {
    const GameEnums::GradeName grade = GameEnums::GradeConvert::UnitRarityToName(rarity);
    // The grades are compared by their enum order, so grades placed before Transcend0 get no
    // bonus. NULL_VAL is tested on its own, which keeps the result independent of where its number
    // falls in that order.
    if (grade == GameEnums::GradeName::NULL_VAL ||
        static_cast<int32_t>(grade) < static_cast<int32_t>(GameEnums::GradeName::Transcend0)) {
        return 0;
    }
    const int32_t t = Constant<int32_t>("EMBASSY_TOTAL_DEVELOPMENT_LEVEL_FOR_UNIT_MAX_LEVEL_BONUS");
    const int32_t b = Constant<int32_t>("EMBASSY_UNIT_MAX_LEVEL_BONUS");
    const int32_t g = Constant<int32_t>("EMBASSY_TOTAL_DEVELOPMENT_LEVEL_GAP_FOR_EXTRA_UNIT_MAX_LEVEL_BONUS");
    const int32_t e = Constant<int32_t>("EMBASSY_EXTRA_UNIT_MAX_LEVEL_BONUS");
    int32_t total = 0;
    // When the hook is set, its total replaces the sum over the regions and the table is not read.
    // With neither hook nor game data the total stays 0.
    if (hooks.embassyRegionTotalLevel) {
        total = hooks.embassyRegionTotalLevel();
    } else if (const auto* gameData = GameData()) {
        for (const auto* row : gameData->GetList<GameData::JsonObject::EmbassyUnitLevelBonus>()) {
            // A region with no entity, or with no growth component yet, counts as level 0.
            WorldEntity* region = ContextsExtensions::GetEntityWithWorldEmbassyRegionRegionID(context_, row->region);
            if (region != nullptr && region->hasWorldEmbassyRegionGrowth()) total += region->worldEmbassyRegionGrowth().Level;
        }
    }
    // This test must come before the division, as it keeps total - t from being negative.
    if (total < t) return 0;
    // A gap of 0 means no extra steps, and returning here also avoids a division by zero.
    if (g == 0) return b;
    // Integer division counts only completed gaps. With t = 100, b = 5, g = 20 and e = 2, a total
    // of 150 gives 5 + 2 * 2 = 9, while 119 still gives 5.
    return b + ((total - t) / g) * e;
}

int32_t WorldFacade::GetTotalUnitMaxLevel(int32_t rarity) {
    return GetUnitMaxLevel(rarity) + GetUnitMaxLevelBonusByEmbassy(rarity);
}

// Serves the recipe's filters in order, each one claiming the first unit that is unclaimed,
// matches the filter and is not in the Default party. One filter left without a unit makes the
// answer false. This only checks: no unit is consumed or marked.
bool WorldFacade::IsUnitAscendAvail(WorldEntity& baseUnitE) {
    if (!baseUnitE.hasWorldGDUnit() || baseUnitE.worldGDUnit().GDUnit == nullptr) return false;
    const auto* recipe = baseUnitE.worldGDUnit().GDUnit->AscendRecipe();
    if (recipe == nullptr) return false;
    // Starting with the base unit in the set keeps it from being counted as its own material.
    std::unordered_set<const WorldEntity*> used{&baseUnitE};
    std::vector<int32_t> party;
    // Members of the Default party are kept out of the materials. If that party or its unit list
    // is absent, nobody is excluded on this ground.
    if (WorldEntity* defaultParty = WI().GetUserParty("Default"); defaultParty && defaultParty->hasWorldPartyUnitEids()) {
        party = defaultParty->worldPartyUnitEids().Value;
    }
    // The matcher requires the game data component, which is why the loop below can read
    // worldGDUnit without asking for it first.
    const auto units =
        context_.GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).GetEntities();
    for (const auto* filter : recipe->MatUnitFilters) {
        if (filter == nullptr) return false;
        const auto& matching = filter->Units();
        WorldEntity* chosen = nullptr;
        for (WorldEntity* unit : units) {
            if (used.contains(unit)) continue;
            if (std::find(matching.begin(), matching.end(), unit->worldGDUnit().GDUnit) == matching.end()) continue;
            if (unit->hasId() && std::find(party.begin(), party.end(), unit->id().Value) != party.end()) continue;
            chosen = unit;
            break;
        }
        if (chosen == nullptr) return false;
        // A claimed unit cannot serve a later filter, so two filters asking for the same kind need
        // two separate units besides the base one.
        used.insert(chosen);
    }
    return true;
}

// Changes the lock locally first and then tells the server. An unknown guid, a unit without the
// lock component or a lock already in the wanted state ends the call with no request.
void WorldFacade::SetUnitLocked(const std::string& unitGuid, bool locked) {
    WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
    if (unit == nullptr || !unit->hasWorldConfLocked() || unit->worldConfLocked().Value == locked) return;
    unit->ReplaceWorldConfLocked(locked);
    ZR::Param::UnitSetUnitLocked prm;
    prm.unitGuid = unitGuid;
    prm.locked = locked;
    ReplySteps<ZR::Endpoint::UnitSetUnitLocked> steps;
    // The component was already replaced above, so the request goes out with applyChanges off.
    steps.applyChanges = false;
    SendSeq<ZR::Endpoint::UnitSetUnitLocked>(prm, std::move(steps));
}

namespace {

// The game-log record of an upper passive level-up, written before the level moves: the cost is
// that of the level above the one held.
void WriteUpperPassiveLevelUpLog(WorldFacade& f, WorldEntity& unit, std::int32_t nextLevel) {
    const auto* record = unit.hasWorldGDUnit() ? unit.worldGDUnit().GDUnit : nullptr;
    const auto* stat = record != nullptr ? record->GetUnitStat() : nullptr;
    if (stat == nullptr || stat->upperPassiveSkillID.empty() || f.Queries() == nullptr || f.GameData() == nullptr) return;
    const auto* skill = f.Queries()->GetUpperPassiveSkillV3(stat->upperPassiveSkillID, nextLevel);
    if (skill == nullptr) return;
    const std::int32_t oldLevel = unit.hasWorldUnitUpperPassiveSkillLevel() ? unit.worldUnitUpperPassiveSkillLevel().Value : 0;
    // A unit holding level 2 is charged by row 3, the same reading of the table that the reset
    // refund uses.
    const auto* row = f.GameData()->Get<GameData::JsonObject::UnitUpperPassiveSkillLevel>(oldLevel + 1);
    // A missing row or a negative cost is logged as 0.
    const std::int32_t amount = std::max<std::int32_t>(0, row != nullptr ? row->costAmt : 0);
    const auto cost = ZR::Types::Valu::ValuObj::CreateValuITM(f.Constant<std::string>("UNIT_UPPER_PSV_SK_ITEM_ID"), amount, false);
    f.WriteLog(GameLogRecord::char_potential(f.LogAccountValues(), unit, skill->id, oldLevel, nextLevel, *cost));
}

}  // namespace

// Asks the server for the next upper passive level and moves the local level only from the reply.
// An unknown guid reports false at once, before the call returns.
void WorldFacade::CallUpperPassiveSkillLevelUp(const std::string& unitGuid, std::function<void(bool ok)> onDone) {
    WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
    if (unit == nullptr) {
        if (onDone) onDone(false);
        return;
    }
    ZR::Param::UnitUpperPassiveSkillLevelUp prm;
    prm.unitGuid = unitGuid;
    // A unit without the component counts as level 0, so its first request asks for level 1.
    prm.nextLevel = (unit->hasWorldUnitUpperPassiveSkillLevel() ? unit->worldUnitUpperPassiveSkillLevel().Value : 0) + 1;
    ReplySteps<ZR::Endpoint::UnitUpperPassiveSkillLevelUp> steps;
    steps.onNotOK = [onDone](const auto&) {
        if (onDone) onDone(false);
    };
    // The lambda keeps the guid, not the entity pointer, and looks the unit up again, because the
    // entity may be gone by the time the reply is handled.
    steps.afterApply = [this, unitGuid](const ZR::Res::UnitUpperPassiveSkillLevelUp& r) {
        WorldEntity* e = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, unitGuid);
        if (e == nullptr) return;
        // The log reads the old level from the unit, so it must be written before the component is
        // replaced; swapped, it would record the new level as the old one and price the step after
        // it.
        WriteUpperPassiveLevelUpLog(*this, *e, r.nextLevel);
        e->ReplaceWorldUnitUpperPassiveSkillLevel(r.nextLevel);
    };
    steps.onSuccess = [onDone](const auto&) {
        if (onDone) onDone(true);
    };
    SendSeq<ZR::Endpoint::UnitUpperPassiveSkillLevelUp>(prm, std::move(steps));
}

// Clears the marks locally and sends one request for the whole batch. Only the guids whose mark
// was cleared here are sent.
void WorldFacade::UnsetNewAddedForUnits(const std::vector<std::string>& unitGuids) {
    ZR::Param::UnitUnsetNewAdded prm;
    for (const std::string& guid : unitGuids) {
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(context_, guid);
        if (unit == nullptr || !IsWorldConfNewAdded(*unit)) continue;
        unit->ReplaceWorldConfNewAdded(false);
        prm.unitGuids.push_back(guid);
    }
    // When no unit carried the mark there is nothing to tell the server.
    if (prm.unitGuids.empty()) return;
    ReplySteps<ZR::Endpoint::UnitUnsetNewAdded> steps;
    steps.applyChanges = false;
    SendSeq<ZR::Endpoint::UnitUnsetNewAdded>(prm, std::move(steps));
}

void WorldFacade::UnsetNewAddedForUnitGuid(const std::string& unitGuid) { UnsetNewAddedForUnits({unitGuid}); }

// Does the same for every entity with a unit guid; the matcher guarantees the guid component read
// when the request is filled.
void WorldFacade::UnsetNewAddedForAllUnits() {
    ZR::Param::UnitUnsetNewAdded prm;
    for (WorldEntity* unit : context_.GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities()) {
        if (!IsWorldConfNewAdded(*unit)) continue;
        unit->ReplaceWorldConfNewAdded(false);
        prm.unitGuids.push_back(unit->worldUnitGuid().Value);
    }
    if (prm.unitGuids.empty()) return;
    ReplySteps<ZR::Endpoint::UnitUnsetNewAdded> steps;
    steps.applyChanges = false;
    SendSeq<ZR::Endpoint::UnitUnsetNewAdded>(prm, std::move(steps));
}

}  // namespace World
