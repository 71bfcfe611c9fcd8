#pragma once
// Shop, village market and train-station gacha replies and their login sections. The shop
// records themselves are with the change list (FuncRes.h).
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"

namespace ZR::Res {

struct ShopBuyPrdV2 : FuncResWithAddValuRes {
    std::string cmTypeID;  // set by the client from its request
    bool sendToMail = false;
    int32_t marketBoxType = 0;  // a box's type when the goods were a gacha box (the box-type enumeration's integer)
    ZR_PROTO_RECORD_DERIVED(ShopBuyPrdV2, FuncResWithAddValuRes, cmTypeID, sendToMail, marketBoxType)
};

struct ShopBuyPrdV3 : FuncResWithAddValuRes {
    Shop::Display newDisplay;
    bool mailSent = false;
    ZR_PROTO_RECORD_DERIVED(ShopBuyPrdV3, FuncResWithAddValuRes, newDisplay, mailSent)
};

// Exists beside its command, whose reply is read as a plain FuncResBase.
struct ShopBuyVaryPrice : FuncResBase {
    std::string battleID;
    ZR_PROTO_RECORD_DERIVED(ShopBuyVaryPrice, FuncResBase, battleID)
};

struct ShopRefreshPage : FuncResWithAddValuRes {
    std::vector<Shop::Display> newDisplays;
    ZR_PROTO_RECORD_DERIVED(ShopRefreshPage, FuncResWithAddValuRes, newDisplays)
};

struct ShopRefreshAllPages : FuncResWithAddValuRes {
    std::vector<Shop::Display> newDisplays;
    ZR_PROTO_RECORD_DERIVED(ShopRefreshAllPages, FuncResWithAddValuRes, newDisplays)
};

struct ShopClaimSpeWorld : FuncResWithAddValuRes {
    std::vector<int32_t> newShopSpeWorldTaken;
    ZR_PROTO_RECORD_DERIVED(ShopClaimSpeWorld, FuncResWithAddValuRes, newShopSpeWorldTaken)
};

struct ShopClaimPass : FuncResWithAddValuRes {
    Shop::Pass newShopPass;
    ZR_PROTO_RECORD_DERIVED(ShopClaimPass, FuncResWithAddValuRes, newShopPass)
};

struct ShopStartCRM : FuncResBase {
    Shop::CRM newCRM;
    ZR_PROTO_RECORD_DERIVED(ShopStartCRM, FuncResBase, newCRM)
};

struct ShopSUbscrClaimSubscr : FuncResWithAddValuRes {
    Shop::Subscr newSubscr;
    ZR_PROTO_RECORD_DERIVED(ShopSUbscrClaimSubscr, FuncResWithAddValuRes, newSubscr)
};

// Gacha.

struct Gacha {
    struct Region {
        std::string openID;
        std::vector<std::string> menuIDs;
        std::string lastSelMenuID;
        ZR_PROTO_RECORD(Region, openID, menuIDs, lastSelMenuID)
    };
    struct Pickup {
        std::string unitID;
        ZR_PROTO_RECORD(Pickup, unitID)
    };
    Region region;
    Pickup pickup;
    ZR_PROTO_RECORD(Gacha, region, pickup)
};

// Declares its own grant list as its first field; treated like FuncResWithAddValuRes.
struct ShopGachaV4 : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    int32_t marketBoxType = 0;  // the box-type enumeration's integer value
    ZR_PROTO_RECORD_DERIVED(ShopGachaV4, FuncResBase, addValuResults, marketBoxType)
};

struct ShopGachaOpenRegionMenu : FuncResBase {
    std::string regionOpenID;
    std::vector<std::string> menuIDs;
    std::string lastSelMenuID;
    ZR_PROTO_RECORD_DERIVED(ShopGachaOpenRegionMenu, FuncResBase, regionOpenID, menuIDs, lastSelMenuID)
};

struct GachaSetPickupUnitID : FuncResBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(GachaSetPickupUnitID, FuncResBase)
};

// Village market.

struct Market {
    struct MarketSet {
        std::string msID;
        std::string openID;
        ZR_PROTO_RECORD(MarketSet, msID, openID)
    };
    struct MarketPrd {
        std::string guid;
        std::string msID;
        std::string mpID;
        int32_t boughtCnt = 0;
        ZR_PROTO_RECORD(MarketPrd, guid, msID, mpID, boughtCnt)
    };
    std::vector<MarketSet> sets;
    std::vector<MarketPrd> prds;
    ZR_PROTO_RECORD(Market, sets, prds)
};

struct MarketOpenSet : FuncResBase {
    std::vector<Market::MarketPrd> newPrds;

    bool IsRefreshed() const { return !newPrds.empty(); }

    ZR_PROTO_RECORD_DERIVED(MarketOpenSet, FuncResBase, newPrds)
};

struct MarketRefreshSet : FuncResBase {
    std::vector<Market::MarketPrd> newPrds;
    ZR_PROTO_RECORD_DERIVED(MarketRefreshSet, FuncResBase, newPrds)
};

struct MarketBuyPrd : FuncResWithAddValuRes {
    int32_t newBoughtCnt = 0;
    ZR_PROTO_RECORD_DERIVED(MarketBuyPrd, FuncResWithAddValuRes, newBoughtCnt)
};

}  // namespace ZR::Res
