/*
 * Works out what the held items and currencies can pay for in the gacha, which trains and menus
 * are open, and what a recruit writes to the game log. Held amounts come from the facade, while
 * the region opening and the pickup choice are components of the World context. The pull counts go
 * from train to menus to runs and add up GetConsumableRepeatCount for item costs.
 * GachaGameLogRecord takes the results of a grant and finds each unit's entity by guid.
 */
#include "game/world/WorldGacha.h"

#include <algorithm>
#include <optional>

#include "contexts/WorldEntityIndices.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/world/GameLogEntities.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldUnlocks.h"

namespace World {

using GameData::JsonObject::GachaMenu;
using GameData::JsonObject::GachaRun;
using GameData::JsonObject::GachaTrainType;
using ZR::Types::Valu::ValuObj;

namespace {

int64_t ItemCount(WorldFacade& f, const std::string& itemID) { return f.GetInvenItemCount(itemID); }

// A currency name that does not parse as CrnType counts as nothing held instead of failing, so
// HasConsumable then refuses a positive cost.
int64_t CurrencyNow(WorldFacade& f, const std::string& crnType) {
    const auto type = ZR::TryParseEnum<CrnType>(crnType);
    return type ? f.GetVaultCrnValue(*type).now : 0;
}

// Every run is measured on its own against the whole held amount, so an item that several runs
// take is counted once per run: with 10 held, runs costing 1 and 10 add 10 + 1 = 11.
int64_t ItemPulls(WorldFacade& f, const GachaTrainType& train) {
    int64_t sum = 0;
    for (const GachaMenu* menu : train.Menus()) {
        for (const GachaRun* run : menu->Runs) {
            if (run == nullptr) continue;
            if (run->cost1Valu && run->cost1Valu->category == "ITM") sum += GetConsumableRepeatCount(f, *run->cost1Valu);
            const auto cost2 = run->Cost2Valu();
            if (cost2 && cost2->category == "ITM") sum += GetConsumableRepeatCount(f, *cost2);
        }
    }
    return sum;
}

}  // namespace

// An amount equal to the cost is enough. A valuable whose category is set but whose matching part
// is absent is compared with a cost of 0.
bool HasConsumable(WorldFacade& f, const ValuObj& valuObj) {
    if (valuObj.category == "ITM") {
        return ItemCount(f, valuObj.ITM ? valuObj.ITM->itemID : std::string()) >= (valuObj.ITM ? valuObj.ITM->count : 0);
    }
    if (valuObj.category == "CRN") {
        return CurrencyNow(f, valuObj.CRN ? valuObj.CRN->type : std::string()) >= (valuObj.CRN ? valuObj.CRN->amount : 0);
    }
    throw NotImplementedException("invalid valuObj Category for Consumable " + valuObj.category);
}

int64_t GetConsumableRepeatCount(WorldFacade& f, const ValuObj& valuObj) {
    const int64_t cost = valuObj.GetCount();
    // Also keeps the division below from dividing by zero. That division drops the remainder: 25
    // held at a cost of 10 pay twice.
    if (cost == 0) return 0;
    return f.GetConsumableInt(valuObj) / cost;
}

// The second cost wins whenever it is covered. An answer of 1 does not say that the first cost is
// covered, so a caller still has to check that one.
int32_t GetCurrentCostNoForGacha(WorldFacade& f, const GachaRun& dGachaRun) {
    const auto cost2 = dGachaRun.Cost2Valu();
    return cost2 && HasConsumable(f, *cost2) ? 2 : 1;
}

// Does not ask whether the train is open, unlike the sum over all trains below. A train type
// without a row gives 0.
int64_t GetGachaAvailCountByItemCost(WorldFacade& f, GameEnums::ETrainType trainType) {
    const auto* train = AreaData::Row<GachaTrainType>(f, ZR::EnumToString(trainType));
    return train != nullptr ? ItemPulls(f, *train) : 0;
}

int64_t GetGachaAvailCountByItemCost(WorldFacade& f) {
    int64_t sum = 0;
    for (const GachaTrainType* train : AreaData::Rows<GachaTrainType>(f)) {
        if (IsUnlockTrain(f, train->id)) sum += ItemPulls(f, *train);
    }
    return sum;
}

// Two trains depend on an unlock; any other id, even one with no row, counts as open.
bool IsUnlockTrain(WorldFacade& f, const std::string& trainTypeId) {
    if (trainTypeId == GachaTrainType::FreeTrainID) return IsUnlocked(f, "station_friend_gatch");
    if (trainTypeId == GachaTrainType::PickupTrainID) return IsUnlocked(f, "station_pickup_gatch");
    return true;
}

bool IsGachaRegionMenuIDOpen(WorldFacade& f, const std::string& openID, const std::string& menuID) {
    const auto& regionOpen = f.Context().worldGachaRegionOpen();
    if (regionOpen.OpenID != openID) return false;
    return std::find(regionOpen.MenuIDs.begin(), regionOpen.MenuIDs.end(), menuID) != regionOpen.MenuIDs.end();
}

std::optional<std::string> GetPickupGachaUnitIDValid(WorldFacade& f, const GachaMenu& dGachaMenu) {
    const std::string& unitID = f.Context().worldGachaPickup().UnitID;
    if (unitID.empty() || !dGachaMenu.ContainsEpicUnit(unitID)) return std::nullopt;
    return unitID;
}

GameLogRecord::Record GachaGameLogRecord(WorldFacade& f, const GachaRun& run, int32_t costNo, bool pickupTrain,
                                         const std::vector<ZR::Res::AddValuResult>& results) {
    namespace gacha = ZR::GameLog::LogData::gacha;
    const auto* gd = f.GameData();
    std::optional<GameLogRecord::ckd::pr_data> currencyCost;
    std::optional<GameLogRecord::ckd::item_data> otherCost;
    // At most one of the two costs is filled: currency goes to the first, every other category to
    // the second, and an invalid cost leaves both empty.
    if (const auto cost = run.GetCostValu(costNo); ZR::Proto::IsValidValu(cost)) {
        if (cost->category == "CRN") currencyCost = GameLogRecord::CommonKeyDataUtil::GetPrData(*cost);
        else otherCost = GameLogRecord::CommonKeyDataUtil::GetItemData(*cost);
    }
    std::vector<GameLogRecord::ckd::gacha_data> units;
    // There can be fewer entries than the run's pick count, because results that are not units, or
    // whose unit has no row, are left out.
    for (const ZR::Res::AddValuResult& result : results) {
        if (!ZR::Proto::IsValidValu(result.valuObj) || result.valuObj->category != "UNT" || !result.valuObj->UNT)
            continue;
        const auto* unit = gd != nullptr ? gd->Get<GameData::JsonObject::Unit>(result.valuObj->UNT->unitID) : nullptr;
        if (unit == nullptr) continue;
        // A result without a guid, or whose entity is not found, is still logged, with an empty
        // guid.
        WorldEntity* e = result.addedRes.unitGuid.empty()
                             ? nullptr
                             : ContextsExtensions::GetEntityWithWorldUnitGuid(f.Context(), result.addedRes.unitGuid);
        units.push_back(GameLogRecord::CommonKeyDataUtil::GetGachaData(
            e != nullptr ? e->worldUnitGuid().Value : std::string(), *unit));
    }
    const GameLogRecord::AccountValues account = f.LogAccountValues();
    if (pickupTrain) {
        std::optional<gacha::PickupData::Pick> pick;
        const std::string chosen =
            f.Context().hasWorldGachaPickup() ? f.Context().worldGachaPickup().UnitID : std::string();
        if (const auto* unit =
                !chosen.empty() && gd != nullptr ? gd->Get<GameData::JsonObject::Unit>(chosen) : nullptr) {
            // The chosen hero is described from its row alone and without a guid, since it is a
            // choice and not a held unit.
            const GameLogRecord::ckd::gacha_data hero = GameLogRecord::CommonKeyDataUtil::GetGachaData("", *unit);
            pick = gacha::PickupData::Pick{hero.char_idx, hero.region, hero.grade};
        }
        return GameLogRecord::FromCatalogue(
            gacha::pickup_data(std::move(pick), run.pickCount, currencyCost, otherCost, std::move(units)), account);
    }
    const auto* menu = gd != nullptr ? gd->Get<GachaMenu>(run.menuID) : nullptr;
    return GameLogRecord::FromCatalogue(gacha::summon_data(menu != nullptr ? menu->trainType : std::string(),
                                                           run.pickCount, currencyCost, otherCost, std::move(units)),
                                        account);
}

}  // namespace World
