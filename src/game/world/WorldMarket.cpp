/*
 * Holds market sets and their products as entities and works out from them what a screen shows.
 * Opening a set sends a call, and a reply that reports a refresh stores the open id and swaps the
 * old products for the new ones. GetMarketPrdState joins a product's record with its game-data
 * rows, the set's stored open id, the opening of now and a discount rate. The refresh counts weigh
 * a maximum from game data against the play count kept for the open id.
 */
#include "game/world/WorldMarket.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldQuests.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World {

using namespace GameData::JsonObject;
using ZR::GameOpera::ContOpenFeat;

namespace Market {

bool MarketPrdState::IsLimited() const { return dMarketPrd != nullptr && dMarketPrd->limitCount > 0; }
int32_t MarketPrdState::LimitCount() const { return dMarketPrd != nullptr ? dMarketPrd->limitCount : 0; }
// The list is out of date when the set has no opening now, or when its products were drawn for
// another one. The optional is tested first because the comparison reads through it.
bool MarketPrdState::IsExpired() const { return !coInstMSNow || msOpenIDOfList != coInstMSNow->openID; }
// A limit of 0, which a missing row also gives, means no limit. With a limit of 3, a bought count
// of 2 may still buy and 3 may not.
bool MarketPrdState::IsOverLimit() const { return LimitCount() != 0 && boughtCnt >= LimitCount(); }

ZR::Types::Valu::ValuPtr MarketPrdState::PriceValu() const {
    return dMarketPrd != nullptr ? dMarketPrd->GetPriceValu(discountRate) : nullptr;
}

}  // namespace Market

namespace {

std::optional<std::string> SetOpenID(const WorldEntity& setE) {
    if (!setE.hasWorldMarketSetOpenID()) return std::nullopt;
    return setE.worldMarketSetOpenID().Value;
}

// A set tied to a region takes its rate from the embassy alone. Other sets use the first market
// discount found among the passive effects; percentages of different sources are not added
// together. The result is a fraction, 0 without a discount.
double DiscountRateFor(WorldFacade& f, const MarketSet& set) {
    if (set.Region != GameEnums::Region::NULL_VAL) return GetEmbassyRegionMarketDiscountRate(f, set.Region);
    for (const auto& [source, buffs] : CalcRewardBuffs(f, GameEnums::PsvEffRewardFeature::MARKET_DISCOUNT)) {
        for (const auto& [rewardType, percent] : buffs) {
            // The percentage divides in double: a float quotient widened would make 20% read
            // as 0.2000000030 and lose a unit of the price.
            if (rewardType == "marketDiscountPct") return static_cast<double>(percent) / 100.0;
        }
    }
    return 0;
}

}  // namespace

// A set created here has no open id yet, so its products read as expired until a refreshed reply
// stores one.
WorldEntity* GetMarketSetEntity(WorldFacade& f, const std::string& msID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldMarketSetID(f.Context(), msID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldMarketSetID(msID);
    return e;
}

// Gives null for an unknown guid and creates nothing, which lets CreateMarketPrds use it as its
// duplicate test.
WorldEntity* GetMarketPrdEntity(WorldFacade& f, const std::string& mpGuid) {
    return ContextsExtensions::GetEntityWithWorldMarketPrdGuid(f.Context(), mpGuid);
}

std::optional<ZR::GameOpera::ContOpenInst> GetMarketSetCOInstNow(WorldFacade& f,
                                                               const ZR::GameOpera::ContOpenQueries& contOpens,
                                                               const std::string& msID) {
    auto insts = contOpens.GetOpenInstsForCmTypeID({}, ContOpenFeat::GDMarketSetRefresh, f.GameTime(), msID);
    // With several openings at once the first in the query's order is taken.
    if (insts.empty()) return std::nullopt;
    return std::move(insts.front());
}

std::optional<ZR::GameOpera::ContOpenInst> GetSpecialMarketSetForNow(WorldFacade& f,
                                                                   const ZR::GameOpera::ContOpenQueries& contOpens) {
    // The order of the ids decides which set wins when more than one is open.
    for (const std::string& msID : f.SPE_MARKET_SET_IDS) {
        if (auto inst = GetMarketSetCOInstNow(f, contOpens, msID)) return inst;
    }
    return std::nullopt;
}

// Returns a list of its own, so a caller may destroy the entities while walking it without
// disturbing the group.
std::vector<WorldEntity*> GetMarketPrdsOrdered(WorldFacade& f, const std::string& msID) {
    std::vector<WorldEntity*> products;
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldMarketPrdInst())) {
        const auto& inst = e->worldMarketPrdInst().Inst;
        if (inst && inst->msID == msID) products.push_back(e);
    }
    // Order restarts at 0 with each CreateMarketPrds call; the stable sort keeps products of equal
    // order in the group's sequence.
    std::stable_sort(products.begin(), products.end(), [](WorldEntity* a, WorldEntity* b) {
        return a->worldMarketPrdInst().Order < b->worldMarketPrdInst().Order;
    });
    return products;
}

void RemoveAllMarketPrdsInSet(WorldFacade& f, const std::string& msID) {
    for (WorldEntity* e : GetMarketPrdsOrdered(f, msID)) {
        // The components go first, since removing them after the mark would take the mark away
        // too. It also gives up the guid, so a new product may carry the same one.
        e->RemoveAllComponents();
        e->isWorldDestroyed(true);
    }
}

void CreateMarketPrds(WorldFacade& f, const std::vector<ZR::Res::Market::MarketPrd>& records) {
    int32_t order = 0;
    for (const auto& record : records) {
        // Catches a guid repeated within the list as well as one left from an earlier list.
        if (GetMarketPrdEntity(f, record.guid) != nullptr) {
            throw ZRException("MarketPrdEntity with " + record.guid + " already exists");
        }
        WorldEntity* e = f.Context().CreateEntity();
        e->AddWorldMarketPrdGuid(record.guid);
        e->AddWorldMarketPrdInst(std::make_shared<ContextRecord::MarketMarketPrd>(record), order);
        ++order;
    }
}

void CallMarketOpenSet(WorldFacade& f, const MarketSet& dMarketSet, const std::string& openID,
                       std::function<void(const ZR::Res::MarketOpenSet&)> cbSuccess) {
    ZR::Param::MarketOpenSet prm;
    prm.openID = openID;
    // Copied out of the row so that the reply step does not depend on the caller's reference.
    const std::string msID = dMarketSet.id;
    ReplySteps<ZR::Endpoint::MarketOpenSet> steps;
    steps.afterApply = [&f, msID, openID](const ZR::Res::MarketOpenSet& reply) {
        // Without a refresh the present products and their open id remain valid and stay
        // untouched.
        if (!reply.IsRefreshed()) return;
        GetMarketSetEntity(f, msID)->ReplaceWorldMarketSetOpenID(openID);
        // Must come before the creation below: a guid the server kept would otherwise make
        // CreateMarketPrds throw.
        RemoveAllMarketPrdsInSet(f, msID);
        CreateMarketPrds(f, reply.newPrds);
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::MarketOpenSet>(prm, std::move(steps));
}

int32_t GetMarketSetRefreshCountDefault(WorldFacade& f) {
    return AreaData::Constant<int32_t>(f, "MARKET_DEFAULT_REFRESH_COUNT");
}

// Most sets use their row's count directly. The MISC set gets the default plus the VIP bonus,
// capped by the row: a default of 2, a bonus of 3 and a row count of 4 give 4, and without a VIP
// level 2.
int32_t GetMarketSetRefreshCountMax(WorldFacade& f, const std::string& msID) {
    const auto* set = AreaData::Row<MarketSet>(f, msID);
    if (set == nullptr) return 0;
    if (msID != MarketSet::SetID_MISC) return set->refreshCount;
    int32_t withVip = GetMarketSetRefreshCountDefault(f);
    if (f.Context().hasWorldHeroShopVipLevel()) {
        if (const auto* vip = AreaData::Row<VipLevel>(f, f.Context().worldHeroShopVipLevel().Value)) {
            withVip += vip->f_MarketResetBonusCount;
        }
    }
    return std::min(set->refreshCount, withVip);
}

int32_t GetMarketSetRefreshCountDone(WorldFacade& f, const std::string& openID) { return GetContOpenPlayCount(f, openID); }

int32_t GetMarketSetRefreshCountLeft(WorldFacade& f, const std::string& openID, const std::string& msID) {
    // Clamped, so 5 refreshes done against a maximum of 3 leave 0, not -2.
    return std::max(0, GetMarketSetRefreshCountMax(f, msID) - GetMarketSetRefreshCountDone(f, openID));
}

bool IsMarketSetRefreshCountLeft(WorldFacade& f, const std::string& openID, const std::string& msID) {
    return GetMarketSetRefreshCountLeft(f, openID, msID) > 0;
}

// The entity must carry a product record. Rows missing from the game data stay null, which the
// state's own methods allow for; a missing set row also leaves the discount at 0.
Market::MarketPrdState GetMarketPrdState(WorldFacade& f, const ZR::GameOpera::ContOpenQueries& contOpens,
                                         WorldEntity& prdE) {
    const auto& inst = *prdE.worldMarketPrdInst().Inst;
    Market::MarketPrdState state;
    state.dMarketSet = AreaData::Row<MarketSet>(f, inst.msID);
    state.dMarketPrd = AreaData::Row<MarketPrd>(f, inst.mpID);
    state.boughtCnt = inst.boughtCnt;
    state.msOpenIDOfList = SetOpenID(*GetMarketSetEntity(f, inst.msID)).value_or("");
    state.coInstMSNow = GetMarketSetCOInstNow(f, contOpens, inst.msID);
    if (state.dMarketSet != nullptr) state.discountRate = DiscountRateFor(f, *state.dMarketSet);
    return state;
}

void UpdateMarketPrdBoughtCount(WorldEntity& prdE, int32_t boughtCount) {
    const auto& component = prdE.worldMarketPrdInst();
    // The record pointer and the order are copied before the replace, because component refers to
    // the very component being replaced. The record itself is changed in place, so other holders
    // of it see the new count.
    auto record = component.Inst;
    const int32_t order = component.Order;
    record->boughtCnt = boughtCount;
    prdE.ReplaceWorldMarketPrdInst(record, order);
}

}  // namespace World
