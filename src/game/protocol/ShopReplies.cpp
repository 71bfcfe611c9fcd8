#include "game/protocol/ShopReplies.h"

#include "game/base/json/RecordFields.h"

// The JSON readers and writers of the records of ShopReplies.h.
ZR_JSON_DEFINE(ZR::Res::ShopBuyPrdV2)
ZR_JSON_DEFINE(ZR::Res::ShopBuyPrdV3)
ZR_JSON_DEFINE(ZR::Res::ShopBuyVaryPrice)
ZR_JSON_DEFINE(ZR::Res::ShopRefreshPage)
ZR_JSON_DEFINE(ZR::Res::ShopRefreshAllPages)
ZR_JSON_DEFINE(ZR::Res::ShopClaimSpeWorld)
ZR_JSON_DEFINE(ZR::Res::ShopClaimPass)
ZR_JSON_DEFINE(ZR::Res::ShopStartCRM)
ZR_JSON_DEFINE(ZR::Res::ShopSUbscrClaimSubscr)
ZR_JSON_DEFINE(ZR::Res::Gacha::Region)
ZR_JSON_DEFINE(ZR::Res::Gacha::Pickup)
ZR_JSON_DEFINE(ZR::Res::Gacha)
ZR_JSON_DEFINE(ZR::Res::ShopGachaV4)
ZR_JSON_DEFINE(ZR::Res::ShopGachaOpenRegionMenu)
ZR_JSON_DEFINE(ZR::Res::GachaSetPickupUnitID)
ZR_JSON_DEFINE(ZR::Res::Market::MarketSet)
ZR_JSON_DEFINE(ZR::Res::Market::MarketPrd)
ZR_JSON_DEFINE(ZR::Res::Market)
ZR_JSON_DEFINE(ZR::Res::MarketOpenSet)
ZR_JSON_DEFINE(ZR::Res::MarketRefreshSet)
ZR_JSON_DEFINE(ZR::Res::MarketBuyPrd)
