#pragma once
// The village market: one entity per market set (the open id its products were drawn for) and
// one per product (the server's record and its place in the list), the set opening call, the
// product state the screens show (validity, limit, discounted price) and the refresh counts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/liveops/ContOpenQueries.h"
#include "game/protocol/ShopReplies.h"
#include "game/world/WorldFacade.h"

namespace GameData::JsonObject {
class MarketPrd;
class MarketSet;
}  // namespace GameData::JsonObject

namespace World {

namespace Market {
// One product as the market screens show it.
struct MarketPrdState {
    const GameData::JsonObject::MarketSet* dMarketSet = nullptr;
    const GameData::JsonObject::MarketPrd* dMarketPrd = nullptr;
    int32_t boughtCnt = 0;
    std::string msOpenIDOfList;  // empty: the set's products were never drawn for an opening
    std::optional<ZR::GameOpera::ContOpenInst> coInstMSNow;
    double discountRate = 0;

    bool IsLimited() const;
    int32_t LimitCount() const;
    bool IsExpired() const;
    bool IsOverLimit() const;
    double PrdDiscountRate() const { return discountRate; }
    // The row's price when there is no discount; else a copy of at least 1 whose count is the
    // discounted count cut toward zero (a result within rounding of a whole number counts as it).
    ZR::Types::Valu::ValuPtr PriceValu() const;
};
}  // namespace Market

WorldEntity* GetMarketSetEntity(WorldFacade& f, const std::string& msID);
WorldEntity* GetMarketPrdEntity(WorldFacade& f, const std::string& mpGuid);
std::optional<ZR::GameOpera::ContOpenInst> GetMarketSetCOInstNow(WorldFacade& f,
                                                               const ZR::GameOpera::ContOpenQueries& contOpens,
                                                               const std::string& msID);
std::optional<ZR::GameOpera::ContOpenInst> GetSpecialMarketSetForNow(WorldFacade& f,
                                                                   const ZR::GameOpera::ContOpenQueries& contOpens);
std::vector<WorldEntity*> GetMarketPrdsOrdered(WorldFacade& f, const std::string& msID);
void RemoveAllMarketPrdsInSet(WorldFacade& f, const std::string& msID);
// Fails with ZRException "MarketPrdEntity with <guid> already exists" (the earlier ones stay).
void CreateMarketPrds(WorldFacade& f, const std::vector<ZR::Res::Market::MarketPrd>& records);
void CallMarketOpenSet(WorldFacade& f, const GameData::JsonObject::MarketSet& dMarketSet, const std::string& openID,
                       std::function<void(const ZR::Res::MarketOpenSet&)> cbSuccess);
int32_t GetMarketSetRefreshCountDefault(WorldFacade& f);
int32_t GetMarketSetRefreshCountMax(WorldFacade& f, const std::string& msID);
int32_t GetMarketSetRefreshCountDone(WorldFacade& f, const std::string& openID);
int32_t GetMarketSetRefreshCountLeft(WorldFacade& f, const std::string& openID, const std::string& msID);
bool IsMarketSetRefreshCountLeft(WorldFacade& f, const std::string& openID, const std::string& msID);

// Product-entity operations.
Market::MarketPrdState GetMarketPrdState(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens,
                                         WorldEntity& prdE);
void UpdateMarketPrdBoughtCount(WorldEntity& prdE, int32_t boughtCount);

}  // namespace World
