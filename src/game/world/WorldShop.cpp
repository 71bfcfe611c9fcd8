/*
 * Keeps the account's shop state as entities and components of the World context, and answers
 * questions about it by joining that state with table rows, open periods and the current time.
 * Entity getters look up by key and create what they don't find, so even a plain query can add an
 * entity that has a key and no record; readers therefore test for the component and its pointer
 * first. The three Call functions send a request, store the replied state in afterApply and pass
 * the caller's callback on as onSuccess. Display and pass records carry the open id of their
 * period, which tells a current record from a leftover one.
 */
#include "game/world/WorldShop.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldMarket.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World {

using namespace GameData::JsonObject;
using ZR::GameOpera::ContOpenFeat;
using ZR::GameOpera::ContOpenInst;

namespace {

// Returns the found entity or makes one and lets addKey put the key on it. The callers pass the
// lookup result as the first argument, so addKey must add the same key component that lookup
// searches by; otherwise the next lookup misses again and a second entity appears for the same
// key.
template <class Add>
WorldEntity* GetOrMake(WorldEntity* found, WorldFacade& f, Add&& addKey) {
    if (found != nullptr) return found;
    WorldEntity* e = f.Context().CreateEntity();
    addKey(*e);
    return e;
}

// Null while the offer has a key entity but no stored record. The pointer is borrowed from the
// component: a start reply replaces the record and may free the old one, so use it at once and
// don't keep it.
const ContextRecord::ShopCRM* CRMRecord(WorldFacade& f, const std::string& shopCRMID) {
    const WorldEntity* e = GetShopCRMEntity(f, shopCRMID);
    return e->hasWorldShopCRM() ? e->worldShopCRM().Value.get() : nullptr;
}

// A pass index has one entity and one record, whatever the period, so a record of another period
// must count as no record. With "p1" stored and "p2" asked the result is null, which makes the new
// period unpaid with no rewards taken.
const ContextRecord::ShopPass* PassRecordOf(WorldFacade& f, int32_t passIndex, const std::string& openID) {
    const WorldEntity* e = GetShopPassEntity(f, passIndex);
    if (!e->hasWorldShopPass() || !e->worldShopPass().Value) return nullptr;
    const auto* record = e->worldShopPass().Value.get();
    return record->openID == openID ? record : nullptr;
}

}  // namespace

bool IsShopPageClosedByDay(WorldFacade& f, const std::string& shopPageID) {
    const auto* page = AreaData::Row<ShopPage>(f, shopPageID);
    // A page without a row, or with daysSinceStart below 1, has no closing day and stays open by
    // this test.
    if (page == nullptr || page->daysSinceStart < 1) return false;
    // With begin day 100 and daysSinceStart 7 the page is open through day 106 and closed from day
    // 107 on. The sum is made in 64 bits so that a large table value can't overflow it.
    return static_cast<int64_t>(GetGameBeginDay(f)) + page->daysSinceStart <= GetCurrEpochDay(f);
}

// Gives the start of the day on which IsShopPageClosedByDay turns true: begin day 100 plus 7 gives
// the start of day 107. A result of 0 means that no closing day is set, so callers must not read
// it as a time already past.
double GetShopPageCloseTime(WorldFacade& f, const std::string& shopPageID) {
    const auto* page = AreaData::Row<ShopPage>(f, shopPageID);
    if (page == nullptr || page->daysSinceStart < 1) return 0;
    return EpochTimeOfDayStart(GetGameBeginDay(f) + page->daysSinceStart);
}

std::optional<ContOpenInst> GetShopPageRefreshInstForNow(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens,
                                                        const std::string& pageID) {
    auto insts = contOpens.GetOpenInstsForCmTypeID({}, ContOpenFeat::GDShopPageRefresh, f.GameTime(), pageID);
    if (insts.size() != 1) return std::nullopt;
    return std::move(insts.front());
}

WorldEntity* GetShopDisplayEntity(WorldFacade& f, const std::string& displayID) {
    return GetOrMake(ContextsExtensions::GetEntityWithWorldShopDisplayID(f.Context(), displayID), f,
                     [&](WorldEntity& e) { e.AddWorldShopDisplayID(displayID); });
}

void UpdateShopDisplayEntity(WorldFacade& f, const ZR::Res::Shop::Display& display) {
    GetShopDisplayEntity(f, display.id)->ReplaceWorldShopDisplay(std::make_shared<ContextRecord::ShopDisplay>(display));
}

std::optional<std::string> IsShopDisplayActiveNow(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens,
                                                  const std::string& displayID) {
    const auto* row = AreaData::Row<ShopDisplay>(f, displayID);
    // The refresh period belongs to the page, so a display whose row links to no page has no
    // period to be active in.
    if (row == nullptr || row->Page == nullptr) return std::nullopt;
    const auto inst = GetShopPageRefreshInstForNow(f, contOpens, row->Page->id);
    if (!inst) return std::nullopt;
    const WorldEntity* e = GetShopDisplayEntity(f, displayID);
    // Only a stored record of another period blocks the display. With "p1" stored and "p2" open
    // the answer is none until UpdateShopDisplayEntity stores a record of "p2"; a display with no
    // record yet passes.
    if (e->hasWorldShopDisplay() && e->worldShopDisplay().Value && e->worldShopDisplay().Value->openID != inst->openID) {
        return std::nullopt;
    }
    return inst->openID;
}

// Read without comparing open ids, as is the step index below: after a page refresh the number
// still belongs to the stored period. IsShopDisplayActiveNow tells whether that period is the
// current one.
int32_t GetShopDisplayLoopCount(WorldFacade& f, const std::string& displayID) {
    const WorldEntity* e = GetShopDisplayEntity(f, displayID);
    return e->hasWorldShopDisplay() && e->worldShopDisplay().Value ? e->worldShopDisplay().Value->loopCount : 0;
}

int32_t GetShopDisplayStepIdx(WorldFacade& f, const std::string& displayID) {
    const WorldEntity* e = GetShopDisplayEntity(f, displayID);
    return e->hasWorldShopDisplay() && e->worldShopDisplay().Value ? e->worldShopDisplay().Value->stepIdx : 0;
}

WorldEntity* GetShopShopPrdEntity(WorldFacade& f, const std::string& shopPrdID) {
    return GetOrMake(ContextsExtensions::GetEntityWithWorldShopShopPrdID(f.Context(), shopPrdID), f,
                     [&](WorldEntity& e) { e.AddWorldShopShopPrdID(shopPrdID); });
}

int32_t GetShopShopBuyCount(WorldFacade& f, const std::string& shopPrdID) {
    const WorldEntity* e = GetShopShopPrdEntity(f, shopPrdID);
    return e->hasWorldShopShopPrd() && e->worldShopShopPrd().Value ? e->worldShopShopPrd().Value->buyCount : 0;
}

WorldEntity* GetShopCRMEntity(WorldFacade& f, const std::string& shopCRMID) {
    return GetOrMake(ContextsExtensions::GetEntityWithWorldShopCRMID(f.Context(), shopCRMID), f,
                     [&](WorldEntity& e) { e.AddWorldShopCRMID(shopCRMID); });
}

bool IsShopCRMStarted(WorldFacade& f, const std::string& shopCRMID) {
    const auto* record = CRMRecord(f, shopCRMID);
    // A record can exist with no start date, so its presence alone doesn't mean that the offer was
    // started.
    return record != nullptr && record->startDate > 0;
}

bool IsShopCRMPurchased(WorldFacade& f, const std::string& shopCRMID) {
    const auto* record = CRMRecord(f, shopCRMID);
    return record != nullptr && record->purchased;
}

double GetShopCRMExpireTime(WorldFacade& f, const std::string& shopCRMID) {
    const auto* record = CRMRecord(f, shopCRMID);
    if (record == nullptr) return 0;
    const auto* row = AreaData::Row<ShopCRM>(f, shopCRMID);
    // A start at 1000 with an expireSec of 3600 gives 4600. A started offer without a row yields
    // its bare start time.
    return record->startDate + (row != nullptr ? row->expireSec : 0);
}

bool IsShopCRMWSDone(WorldFacade& f, const std::string& shopCRMID) {
    const auto* row = AreaData::Row<ShopCRM>(f, shopCRMID);
    return row != nullptr && CheckWSCond(f, row->mission.cond, 0);
}

// Unlike GetShopCRMStartable, this keeps offers that were already started or purchased. The
// pointers are to table rows, which the caller doesn't own.
std::vector<const ShopCRM*> GetShopCRMsWSDone(WorldFacade& f) {
    std::vector<const ShopCRM*> rows;
    for (const ShopCRM* row : AreaData::Rows<ShopCRM>(f)) {
        if (CheckWSCond(f, row->mission.cond, 0)) rows.push_back(row);
    }
    return rows;
}

const ShopCRM* GetShopCRMStartable(WorldFacade& f) {
    for (const ShopCRM* row : AreaData::Rows<ShopCRM>(f)) {
        // This test creates the entity of an offer not seen before. That doesn't disturb the loop,
        // which walks table rows and not entities.
        if (IsShopCRMStarted(f, row->id)) continue;
        if (CheckWSCond(f, row->mission.cond, 0)) return row;
    }
    return nullptr;
}

void CallStartCRM(WorldFacade& f, const std::string& shopCRMID, std::function<void(const ZR::Res::ShopStartCRM&)> cbSuccess) {
    ZR::Param::ShopStartCRM prm;
    prm.shopCRMID = shopCRMID;
    ReplySteps<ZR::Endpoint::ShopStartCRM> steps;
    // The facade is held by reference until the reply arrives, so it must outlive the pending
    // call. The record is filed under the id in the reply, not the id that was requested.
    steps.afterApply = [&f](const ZR::Res::ShopStartCRM& reply) {
        GetShopCRMEntity(f, reply.newCRM.crmID)->ReplaceWorldShopCRM(std::make_shared<ContextRecord::ShopCRM>(reply.newCRM));
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::ShopStartCRM>(prm, std::move(steps));
}

WorldEntity* GetShopPassEntity(WorldFacade& f, int32_t passIndex) {
    return GetOrMake(ContextsExtensions::GetEntityWithWorldShopPassIndex(f.Context(), passIndex), f,
                     [&](WorldEntity& e) { e.AddWorldShopPassIndex(passIndex); });
}

std::optional<ContOpenInst> CreateShopPassContOpenInstForNow(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens,
                                                            int32_t passIndex) {
    const auto* row = AreaData::Row<ShopPass>(f, passIndex);
    // An unknown index is an error, while a known pass with no open period gives an empty result.
    // IsShopPassItemCanBeActivated passes this exception on to its caller.
    if (row == nullptr) throw ZRException("No ShopPass of index " + std::to_string(passIndex));
    return contOpens.GetGDShopPassFor(row->id, f.GameTime());
}

bool IsShopPassPaidActive(WorldFacade& f, int32_t passIndex, const std::string& openID) {
    const auto* record = PassRecordOf(f, passIndex, openID);
    return record != nullptr && record->purchased;
}

bool IsShopPassItemCanBeActivated(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens, int32_t passIndex) {
    const auto inst = CreateShopPassContOpenInstForNow(f, contOpens, passIndex);
    if (!inst) return false;
    return !IsShopPassPaidActive(f, passIndex, inst->openID);
}

// Mission progress sits in its own component with its own open id, apart from the purchase and
// reward record. If 120 is stored under "p1", asking for "p2" gives 0, so progress doesn't carry
// over into a new period.
int32_t GetShopPassMissionValue(WorldFacade& f, int32_t passIndex, const std::string& openID) {
    const WorldEntity* e = GetShopPassEntity(f, passIndex);
    if (!e->hasWorldShopPassReq() || !e->worldShopPassReq().Value) return 0;
    const auto& req = *e->worldShopPassReq().Value;
    return req.openID == openID ? req.misVal : 0;
}

// The record keeps one list of claimed sub-levels per reward type. With 1 and 2 in paidRewards,
// sub-level 2 is taken as Paid, yet as Free it depends on freeRewards alone. Another reward type
// counts as not taken.
bool IsShopPassRewardTaken(WorldFacade& f, int32_t passIndex, const std::string& openID, int32_t subLv,
                           GameEnums::ShopPassRewardType rewardType) {
    const auto* record = PassRecordOf(f, passIndex, openID);
    if (record == nullptr) return false;
    const std::vector<int32_t>* list = nullptr;
    if (rewardType == GameEnums::ShopPassRewardType::Paid) {
        list = &record->paidRewards;
    } else if (rewardType == GameEnums::ShopPassRewardType::Free) {
        list = &record->freeRewards;
    } else {
        return false;
    }
    return std::find(list->begin(), list->end(), subLv) != list->end();
}

void CallShopClaimPass(WorldFacade& f, int32_t subLv, const std::string& openID, GameEnums::ShopPassRewardType rewardType,
                       std::function<void(const ZR::Res::ShopClaimPass&)> cbSuccess,
                       std::function<void(const std::string&)> cbFailure) {
    // The request names the pass by its open id and carries no pass index; the index needed to
    // store the new record comes back in the reply.
    ZR::Param::ShopClaimPass prm;
    prm.subLv = subLv;
    prm.openID = openID;
    prm.rewardNo = static_cast<int32_t>(rewardType);
    ReplySteps<ZR::Endpoint::ShopClaimPass> steps;
    // The failure callback may be empty. It receives the reply's fec text, and this branch leaves
    // the stored pass record as it was.
    steps.onNotOK = [cbFailure = std::move(cbFailure)](const ZR::Res::ShopClaimPass& reply) {
        if (cbFailure) cbFailure(reply.fec);
    };
    steps.afterApply = [&f](const ZR::Res::ShopClaimPass& reply) {
        GetShopPassEntity(f, reply.newShopPass.index)
            ->ReplaceWorldShopPass(std::make_shared<ContextRecord::ShopPass>(reply.newShopPass));
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::ShopClaimPass>(prm, std::move(steps));
}

bool IsShopSpeWorldGroupUnlocked(WorldFacade& f, int32_t group) {
    // A missing component means that nothing is unlocked, and likewise below that nothing is
    // taken. Groups and areas are numbers of two separate sets and must not be mixed.
    return f.Context().hasWorldHeroShopSpeWorldUnlock() && f.Context().worldHeroShopSpeWorldUnlock().Value.contains(group);
}

bool IsShopSpeWorldAreaTaken(WorldFacade& f, int32_t area) {
    return f.Context().hasWorldHeroShopSpeWorldTaken() && f.Context().worldHeroShopSpeWorldTaken().Value.contains(area);
}

void CallShopClaimSpeWorld(WorldFacade& f, int32_t area, std::function<void(const ZR::Res::ShopClaimSpeWorld&)> cbSuccess) {
    ZR::Param::ShopClaimSpeWorld prm;
    prm.area = area;
    ReplySteps<ZR::Endpoint::ShopClaimSpeWorld> steps;
    steps.afterApply = [&f](const ZR::Res::ShopClaimSpeWorld& reply) {
        // The reply's list replaces the whole stored set and isn't merged into it, so an area
        // absent from the reply becomes not taken. Duplicates in the list collapse in the set.
        f.Context().ReplaceWorldHeroShopSpeWorldTaken(
            std::unordered_set<int32_t>(reply.newShopSpeWorldTaken.begin(), reply.newShopSpeWorldTaken.end()));
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::ShopClaimSpeWorld>(prm, std::move(steps));
}

WorldEntity* GetShopSubscrEntity(WorldFacade& f, const std::string& subscrID) {
    return GetOrMake(ContextsExtensions::GetEntityWithWorldShopSubscrID(f.Context(), subscrID), f,
                     [&](WorldEntity& e) { e.AddWorldShopSubscrID(subscrID); });
}

int32_t GetShopSubscrDayForNow(WorldFacade& f, const WorldEntity& subscrE) {
    if (!subscrE.hasWorldShopSubscr() || !subscrE.worldShopSubscr().Value) return 0;
    // An elapsed time goes into EpochDayOf here, not a date, so the result counts days since
    // activeDayTime.
    return EpochDayOf(f.GameTime() - subscrE.worldShopSubscr().Value->activeDayTime);
}

bool IsShopSubscrActiveForNow(WorldFacade& f, const WorldEntity& subscrE) {
    // This test must come first: for a missing record the day function returns 0, which looks like
    // a covered first day, and the comparison below would then read through a null record.
    if (!subscrE.hasWorldShopSubscr() || !subscrE.worldShopSubscr().Value) return false;
    // With an activeDayCount of 30, days 0 to 30 are active and day 31 is not.
    return GetShopSubscrDayForNow(f, subscrE) <= subscrE.worldShopSubscr().Value->activeDayCount;
}

// Both VIP getters read their component without testing for it, so it must already be on the
// context when they are called.
int32_t GetShopVipLevel(WorldFacade& f) { return f.Context().worldHeroShopVipLevel().Value; }
int32_t GetShopVipPoint(WorldFacade& f) { return f.Context().worldHeroShopVipPoint().Value; }

ZR::Types::Valu::ValuList GetVipRewardsFor(WorldFacade& f, int32_t vipLevel) {
    const auto* row = AreaData::Row<VipLevel>(f, vipLevel);
    // An unknown level gives an empty list here, whereas GetVipEffectTextsFor throws for it.
    return row != nullptr ? row->rewardValus : ZR::Types::Valu::ValuList{};
}

std::vector<std::string> GetVipEffectTextsFor(WorldFacade& f, int32_t vipLevel) {
    const auto* current = AreaData::Row<VipLevel>(f, vipLevel);
    if (current == nullptr) throw ZRException("No VipLevel " + std::to_string(vipLevel));
    // Null when there is no row one level below. Then the active benefits of this level all count
    // as new and none as improved.
    const auto* previous = AreaData::Row<VipLevel>(f, vipLevel - 1);
    std::vector<std::string> fresh;
    std::vector<std::string> others;
    for (const VipEffect* effect : AreaData::Rows<VipEffect>(f)) {
        if (!current->IsValueActive(effect->id)) continue;
        const bool isNew = previous == nullptr || !previous->IsValueActive(effect->id);
        const bool improved = previous != nullptr && current->IsValueImproved(effect->id, *previous);
        double value = current->GetValue(effect->id);
        // The base count is added after the new and improved tests, so it changes just the number
        // shown: a VIP value of 3 over a base of 5 reads as 8.
        if (effect->id == VipEffect::ID_IdleRewardBonus_StackCount) value += f.GetIdleStackMaxCountBaseForCurrArea();
        if (effect->id == VipEffect::ID_MarketResetBonusCount) value += GetMarketSetRefreshCountDefault(f);
        (isNew ? fresh : others).push_back(effect->BuildText(value, improved, isNew));
    }
    // Two lists keep the table order inside both groups. If the table has A old, B new, C old and
    // D new, the result is B, D, A, C.
    fresh.insert(fresh.end(), others.begin(), others.end());
    return fresh;
}

// Asking also marks the instance as done. For "d1" the first call returns true and later calls
// false until another id comes, so a caller that gets true must do the refresh then; a repeat for
// the same id needs ForgetShopPagesRefresh first.
bool TakeShopPagesRefreshDue(WorldFacade& f, const std::string& dailyOpenID) {
    if (f.LastRefreshedPageID == dailyOpenID) return false;
    f.LastRefreshedPageID = dailyOpenID;
    return true;
}

void ForgetShopPagesRefresh(WorldFacade& f) { f.LastRefreshedPageID.clear(); }

}  // namespace World
