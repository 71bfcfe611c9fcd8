#pragma once
// Gacha costs and availability: the consumable check used by every screen with a cost, how many
// times a held consumable pays a cost, which cost option a run offers, how many pulls the held
// items pay for, which trains are open, the region opening's menus and the pickup hero.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"

namespace GameData::JsonObject {
class GachaMenu;
class GachaRun;
}  // namespace GameData::JsonObject

namespace World {

// The held amount covers the cost: the item count for an item, the vault's current amount for a
// currency. Any other category fails with NotImplementedException.
bool HasConsumable(WorldFacade& f, const ZR::Types::Valu::ValuObj& valuObj);
// How many times the held amount pays the cost (0 for a cost of 0).
int64_t GetConsumableRepeatCount(WorldFacade& f, const ZR::Types::Valu::ValuObj& valuObj);
// 2 when the run has a second cost and it is held, 1 otherwise.
int32_t GetCurrentCostNoForGacha(WorldFacade& f, const GameData::JsonObject::GachaRun& dGachaRun);
// The pulls the held items pay for over the train's menus and runs (currency costs never count).
int64_t GetGachaAvailCountByItemCost(WorldFacade& f, GameEnums::ETrainType trainType);
// The same over every open train.
int64_t GetGachaAvailCountByItemCost(WorldFacade& f);
bool IsUnlockTrain(WorldFacade& f, const std::string& trainTypeId);
bool IsGachaRegionMenuIDOpen(WorldFacade& f, const std::string& openID, const std::string& menuID);
// The chosen pickup hero when it is an epic candidate of the menu; none otherwise.
std::optional<std::string> GetPickupGachaUnitIDValid(WorldFacade& f, const GameData::JsonObject::GachaMenu& dGachaMenu);

// The game-log record of a recruit: "pickup_data" for the pickup train (with the chosen pickup
// hero when there is one), "summon_data" with the menu's train type for the others; both with
// the run's pick count, its cost `costNo` and one entry per hero granted.
GameLogRecord::Record GachaGameLogRecord(WorldFacade& f, const GameData::JsonObject::GachaRun& run, int32_t costNo,
                                         bool pickupTrain, const std::vector<ZR::Res::AddValuResult>& results);

}  // namespace World
