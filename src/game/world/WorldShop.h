#pragma once
// Shop records of the account: display slots per page-refresh period, product buy counts, CRM
// offers, passes per pass period, the special-world track, daily subscriptions and VIP, with the
// three shop calls the facade wraps (start an offer, claim a pass reward, claim a special-world
// area).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/liveops/ContOpenQueries.h"
#include "game/protocol/ShopReplies.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldFacade.h"

namespace GameData::JsonObject {
class ShopCRM;
}

namespace World {

bool IsShopPageClosedByDay(WorldFacade& f, const std::string& shopPageID);
double GetShopPageCloseTime(WorldFacade& f, const std::string& shopPageID);
// The page's one refresh instance open now; none when there is none or several.
std::optional<ZR::GameOpera::ContOpenInst> GetShopPageRefreshInstForNow(WorldFacade& f,
                                                                      const ZR::GameOpera::ContOpenQueries& contOpens,
                                                                      const std::string& pageID);
WorldEntity* GetShopDisplayEntity(WorldFacade& f, const std::string& displayID);
void UpdateShopDisplayEntity(WorldFacade& f, const ZR::Res::Shop::Display& display);
// The open id of the display's refresh period now, when the display has no record or a record of
// that period; none otherwise (also for a display id without a row).
std::optional<std::string> IsShopDisplayActiveNow(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens,
                                                  const std::string& displayID);
int32_t GetShopDisplayLoopCount(WorldFacade& f, const std::string& displayID);
int32_t GetShopDisplayStepIdx(WorldFacade& f, const std::string& displayID);

WorldEntity* GetShopShopPrdEntity(WorldFacade& f, const std::string& shopPrdID);
int32_t GetShopShopBuyCount(WorldFacade& f, const std::string& shopPrdID);

WorldEntity* GetShopCRMEntity(WorldFacade& f, const std::string& shopCRMID);
bool IsShopCRMStarted(WorldFacade& f, const std::string& shopCRMID);
bool IsShopCRMPurchased(WorldFacade& f, const std::string& shopCRMID);
// The record's start plus the row's duration; 0 without a record (the row's duration alone for a
// record not started; 0 for an offer without a row).
double GetShopCRMExpireTime(WorldFacade& f, const std::string& shopCRMID);
bool IsShopCRMWSDone(WorldFacade& f, const std::string& shopCRMID);
std::vector<const GameData::JsonObject::ShopCRM*> GetShopCRMsWSDone(WorldFacade& f);
// The first offer, in table order, not started whose condition holds; null when none.
const GameData::JsonObject::ShopCRM* GetShopCRMStartable(WorldFacade& f);
void CallStartCRM(WorldFacade& f, const std::string& shopCRMID, std::function<void(const ZR::Res::ShopStartCRM&)> cbSuccess);

WorldEntity* GetShopPassEntity(WorldFacade& f, int32_t passIndex);
std::optional<ZR::GameOpera::ContOpenInst> CreateShopPassContOpenInstForNow(WorldFacade& f,
                                                                           const ZR::GameOpera::ContOpenQueries& contOpens,
                                                                           int32_t passIndex);
bool IsShopPassPaidActive(WorldFacade& f, int32_t passIndex, const std::string& openID);
// No pass period open now counts as nothing to activate: false.
bool IsShopPassItemCanBeActivated(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens, int32_t passIndex);
int32_t GetShopPassMissionValue(WorldFacade& f, int32_t passIndex, const std::string& openID);
bool IsShopPassRewardTaken(WorldFacade& f, int32_t passIndex, const std::string& openID, int32_t subLv,
                           GameEnums::ShopPassRewardType rewardType);
void CallShopClaimPass(WorldFacade& f, int32_t subLv, const std::string& openID, GameEnums::ShopPassRewardType rewardType,
                       std::function<void(const ZR::Res::ShopClaimPass&)> cbSuccess,
                       std::function<void(const std::string&)> cbFailure);

bool IsShopSpeWorldGroupUnlocked(WorldFacade& f, int32_t group);
bool IsShopSpeWorldAreaTaken(WorldFacade& f, int32_t area);
void CallShopClaimSpeWorld(WorldFacade& f, int32_t area, std::function<void(const ZR::Res::ShopClaimSpeWorld&)> cbSuccess);

WorldEntity* GetShopSubscrEntity(WorldFacade& f, const std::string& subscrID);
// Day 0 is the first day; 0 without a record.
int32_t GetShopSubscrDayForNow(WorldFacade& f, const WorldEntity& subscrE);
// The day equal to the last covered day is still covered.
bool IsShopSubscrActiveForNow(WorldFacade& f, const WorldEntity& subscrE);

int32_t GetShopVipLevel(WorldFacade& f);
int32_t GetShopVipPoint(WorldFacade& f);
ZR::Types::Valu::ValuList GetVipRewardsFor(WorldFacade& f, int32_t vipLevel);
// The benefit lines of the level: new benefits first, then the others, each in table order. The
// idle-stack and market-refresh benefits show the base count plus the VIP value.
// Fails with ZRException for a level without a row.
std::vector<std::string> GetVipEffectTextsFor(WorldFacade& f, int32_t vipLevel);

// The shop button refreshes the pages once per daily refresh instance: true (and the open id
// kept) when the current instance is another one than the last refreshed.
bool TakeShopPagesRefreshDue(WorldFacade& f, const std::string& dailyOpenID);
// Forgets the refreshed instance. The world build calls it: the facade's fields outlive a reset
// of the World context, and the pages of a new login must be refreshed again even on the same day.
void ForgetShopPagesRefresh(WorldFacade& f);

}  // namespace World
