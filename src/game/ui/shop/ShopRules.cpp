#include "game/ui/shop/ShopRules.h"

#include <algorithm>

#include "game/base/gamedata/ShopRecords.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using ZR::Types::Valu::ValuPtr;

std::string RoundBadgeName(std::int32_t round) {
    return round == 0 ? std::string("ProductRound_10") : "ProductRound_0" + std::to_string(round);
}

bool IsDisplaySoldOut(std::int32_t displayBuyCount, std::int32_t loopCount) {
    return displayBuyCount > 0 && loopCount >= displayBuyCount;
}

std::int32_t ProductRound(std::size_t productCount, std::int32_t stepIndex, bool soldOut) {
    if (soldOut) return 0;
    const auto left = static_cast<std::int64_t>(productCount) - stepIndex;
    return left > 0 ? static_cast<std::int32_t>(left) : 0;
}

namespace {

bool IsCurrency(const ValuPtr& v) { return v && v->category == "CRN"; }

std::string Amount(const ValuPtr& v, bool plus) {
    const std::string n = std::to_string(v->GetCount());
    return plus ? " + " + n : n;
}

bool ShowsBonus(const GD::ShopPrd& p, std::int32_t buyCount) { return buyCount < 1 && !p.firstBonusValus.empty(); }

}  // namespace

std::vector<std::optional<std::string>> CountLabelTexts(const GD::ShopPrd& product, std::int32_t buyCount, std::size_t labelCount) {
    std::vector<std::optional<std::string>> out(labelCount);
    const auto& rewards = product.arrValus;
    for (std::size_t i = 0; i < labelCount; ++i) {
        if (i == 0) {
            if (!rewards.empty() && IsCurrency(rewards[0])) out[0] = Amount(rewards[0], false);
            continue;
        }
        if (ShowsBonus(product, buyCount)) {
            // The bonus takes label 1; the labels after it keep their texts.
            if (i == 1 && IsCurrency(product.firstBonusValus[0])) out[1] = Amount(product.firstBonusValus[0], true);
            continue;
        }
        if (i >= rewards.size()) {
            out[i] = std::string();
            continue;
        }
        if (IsCurrency(rewards[i])) out[i] = Amount(rewards[i], true);
    }
    return out;
}

std::vector<ValuPtr> PopupSlotValus(const GD::ShopPrd& product, std::int32_t buyCount, std::size_t slotCount) {
    std::vector<ValuPtr> out(slotCount);
    const auto& rewards = product.arrValus;
    for (std::size_t i = 0; i < slotCount; ++i) {
        if (i == 0) {
            if (!rewards.empty()) out[0] = rewards[0];
            continue;
        }
        if (ShowsBonus(product, buyCount)) {
            out[i] = product.firstBonusValus[0];
            break;
        }
        if (i < rewards.size()) out[i] = rewards[i];
    }
    return out;
}

bool CanClaimSubscription(bool active, std::int32_t day, std::int32_t activeDayCount, std::int32_t lastClaimDay) {
    return active && day > 0 && activeDayCount >= day && lastClaimDay < day;
}

double SubscriptionSecondsLeft(std::int32_t day, std::int32_t activeDayCount) {
    return 86400.0 * (static_cast<double>(activeDayCount) - day + 1);
}

PageLayout LayOutPage(const std::vector<const GD::ShopDisplay*>& displays, const std::vector<const GD::ShopPrd*>& products,
                      const std::string& pageID) {
    PageLayout layout;
    for (const GD::ShopDisplay* d : displays) {
        if (d == nullptr || d->page != pageID) continue;
        PageDisplay entry{d, {}};
        for (const GD::ShopPrd* p : products)
            if (p != nullptr && p->display == d->id) entry.products.push_back(p);
        if (entry.products.empty()) continue;
        (d->subSlot == "NORMAL" ? layout.ordinary : layout.fixed).push_back(std::move(entry));
    }
    std::stable_sort(layout.ordinary.begin(), layout.ordinary.end(),
                     [](const PageDisplay& a, const PageDisplay& b) { return a.display->priority < b.display->priority; });
    return layout;
}

bool IsTimerRed(double secondsLeft) { return secondsLeft <= 3600.0; }

PassRowState PassRowStateOf(std::int32_t curMisVal, std::int32_t missionValue, bool active, bool freeTaken, bool paidTaken) {
    if (curMisVal < missionValue) return PassRowState::Unusable;
    if (active) {
        if (!freeTaken) return paidTaken ? PassRowState::None : PassRowState::Available;
        return paidTaken ? PassRowState::Complete : PassRowState::AvailableNext;
    }
    if (!freeTaken) return PassRowState::Available;
    return paidTaken ? PassRowState::Unusable : PassRowState::AvailableNext;
}

PassRowLook PassRowLookOf(PassRowState state, bool active, bool freeTaken) {
    const PassSlotMark lockedUnlessBought = active ? PassSlotMark::Unchanged : PassSlotMark::Locked;
    switch (state) {
    case PassRowState::None: return {};
    case PassRowState::Unusable:
        return {"Unusable", "String_Text_10", freeTaken ? PassSlotMark::Claimed : PassSlotMark::Unchanged, PassSlotMark::Locked};
    case PassRowState::Available: return {"Available", "String_Text_10", PassSlotMark::Unchanged, lockedUnlessBought};
    case PassRowState::AvailableNext: return {"AvailableNext", "String_Text_11", PassSlotMark::Claimed, lockedUnlessBought};
    case PassRowState::Complete: return {"Complete", "String_Text_12", PassSlotMark::Claimed, PassSlotMark::Claimed};
    }
    return {};
}

PassClaim PassClaimOf(PassRowState state, bool active) {
    if (state == PassRowState::Available) return PassClaim::FreeThenPaid;
    if (state == PassRowState::AvailableNext) return active ? PassClaim::PaidOnly : PassClaim::NotBoughtToast;
    return PassClaim::Nothing;
}

ZR::Types::Valu::ValuList PassPaidRewards(const std::vector<const GD::ShopPassRequire*>& levels, std::int32_t curMisVal,
                                          bool reached) {
    ZR::Types::Valu::ValuList merged;
    for (const GD::ShopPassRequire* level : levels) {
        if (level == nullptr || (curMisVal >= level->missionValue) != reached) continue;
        for (const ValuPtr& reward : level->rewardValus_paid) {
            if (!reward) continue;
            auto same = std::find_if(merged.begin(), merged.end(), [&](const ValuPtr& v) { return v->IsMergableWith(*reward); });
            if (same != merged.end())
                (*same)->AddInto(*reward);
            else
                merged.push_back(reward->CreateCopy());
        }
    }
    return merged;
}

}  // namespace UI::Shop
