/*
 * Turns shop records, counts and progress numbers into what the shop shows and allows: texts,
 * badge names, row states, page order, timings and analytics names. The functions work from their
 * arguments and keep nothing between calls except constant lookup tables, so callers pass fresh
 * values and apply the results themselves. For a pass row, PassRowStateOf is meant to run first,
 * and its state then goes to both PassRowLookOf and PassClaimOf. The box naming helpers build on
 * MarketBoxTypeName, whose fallback for unknown values the others depend on. The chapter list
 * functions share one row geometry and one notion of a current chapter, lastRewardNo.
 */
#include "game/ui/shop/ShopRules.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <map>

#include <fmt/format.h>

#include "game/base/gamedata/ShopRecords.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using ZR::Types::Valu::ValuPtr;

// Round 0 takes the separate name ending in 10, while a digit such as 3 is appended after a zero
// and gives "ProductRound_03".
std::string RoundBadgeName(std::int32_t round) {
    return round == 0 ? std::string("ProductRound_10") : "ProductRound_0" + std::to_string(round);
}

// A displayBuyCount of zero or less means no limit, so such a display never counts as sold out.
// With a limit of 3, loopCount 3 is already sold out.
bool IsDisplaySoldOut(std::int32_t displayBuyCount, std::int32_t loopCount) {
    return displayBuyCount > 0 && loopCount >= displayBuyCount;
}

// Gives the products left from the current step on: 3 products at step 1 give 2. Sold out, or a
// step at or past the end, gives 0.
std::int32_t ProductRound(std::size_t productCount, std::int32_t stepIndex, bool soldOut) {
    if (soldOut) return 0;
    // The count is widened to a signed type first, because an unsigned subtraction would wrap to a
    // huge number when stepIndex exceeds it.
    const auto left = static_cast<std::int64_t>(productCount) - stepIndex;
    return left > 0 ? static_cast<std::int32_t>(left) : 0;
}

namespace {

bool IsCurrency(const ValuPtr& v) { return v && v->category == "CRN"; }

// Dereferences v without a check, so callers test it with IsCurrency first, which also rejects
// null.
std::string Amount(const ValuPtr& v, bool plus) {
    const std::string n = std::to_string(v->GetCount());
    return plus ? " + " + n : n;
}

// True only while nothing has been bought and a bonus exists. Callers rely on the second half when
// they read firstBonusValus[0] without checking the size.
bool ShowsBonus(const GD::ShopPrd& p, std::int32_t buyCount) { return buyCount < 1 && !p.firstBonusValus.empty(); }

}  // namespace

// Each label ends in one of three ways: a text, an empty string, or nullopt when there is nothing
// to write. With no bonus, currency rewards of 100 and 20 on three labels give "100", " + 20" and
// an empty string. A reward that is null or not currency gives nullopt.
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
        // Labels beyond the rewards get an empty string rather than nullopt, so a caller can tell
        // "clear this" from "no new text". Label 0 is handled earlier and stays nullopt when there
        // are no rewards.
        if (i >= rewards.size()) {
            out[i] = std::string();
            continue;
        }
        if (IsCurrency(rewards[i])) out[i] = Amount(rewards[i], true);
    }
    return out;
}

// Slot 0 takes the first reward. The others take the rewards at their own index, unless the
// first-purchase bonus applies. Unlike the count labels, slots accept a reward of any category,
// and a slot with nothing to show stays null.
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
            // The bonus fills slot 1 and ends the loop, so slots from 2 on stay null even when the
            // product has more rewards.
            break;
        }
        if (i < rewards.size()) out[i] = rewards[i];
    }
    return out;
}

// Days count from 1 and the last day is included: on day 30 of 30 with lastClaimDay 29 the claim
// is open, and once lastClaimDay is 30 it is closed until the day advances.
bool CanClaimSubscription(bool active, std::int32_t day, std::int32_t activeDayCount, std::int32_t lastClaimDay) {
    return active && day > 0 && activeDayCount >= day && lastClaimDay < day;
}

// The current day counts as a whole one, so day 30 of 30 gives 86400 seconds and day 31 gives 0.
// Later days go negative, as nothing is clamped. Converting to double before subtracting keeps the
// integers from overflowing.
double SubscriptionSecondsLeft(std::int32_t day, std::int32_t activeDayCount) {
    return 86400.0 * (static_cast<double>(activeDayCount) - day + 1);
}

// Pairs each display of the page with its products, matched by display id and kept in input order.
// The layout stores pointers to the records passed in, so those records must outlive it. Null
// entries in either list are skipped.
PageLayout LayOutPage(const std::vector<const GD::ShopDisplay*>& displays, const std::vector<const GD::ShopPrd*>& products,
                      const std::string& pageID) {
    PageLayout layout;
    for (const GD::ShopDisplay* d : displays) {
        if (d == nullptr || d->page != pageID) continue;
        PageDisplay entry{d, {}};
        for (const GD::ShopPrd* p : products)
            if (p != nullptr && p->display == d->id) entry.products.push_back(p);
        // A display without a matching product is left out, so entries in the layout always have
        // at least one product.
        if (entry.products.empty()) continue;
        (d->subSlot == "NORMAL" ? layout.ordinary : layout.fixed).push_back(std::move(entry));
    }
    // Only the ordinary entries are sorted, lowest priority value first; the fixed ones keep the
    // input order. The stable sort also keeps the input order among equal priorities.
    std::stable_sort(layout.ordinary.begin(), layout.ordinary.end(),
                     [](const PageDisplay& a, const PageDisplay& b) { return a.display->priority < b.display->priority; });
    return layout;
}

// Exactly one hour left is already red, and so is a time that has run out.
bool IsTimerRed(double secondsLeft) { return secondsLeft <= 3600.0; }

// The mission value gates everything: below it the row is Unusable whatever was taken. Once
// reached, AvailableNext means the free reward is taken and the paid one is not, with or without
// an active pass. Complete needs an active pass and both rewards taken.
PassRowState PassRowStateOf(std::int32_t curMisVal, std::int32_t missionValue, bool active, bool freeTaken, bool paidTaken) {
    if (curMisVal < missionValue) return PassRowState::Unusable;
    if (active) {
        if (!freeTaken) return paidTaken ? PassRowState::None : PassRowState::Available;
        return paidTaken ? PassRowState::Complete : PassRowState::AvailableNext;
    }
    if (!freeTaken) return PassRowState::Available;
    return paidTaken ? PassRowState::Unusable : PassRowState::AvailableNext;
}

// In each look the free slot's mark comes before the paid slot's. The paid slot is locked in an
// Unusable row even with an active pass, while in the available states the lock depends on active.
// freeTaken matters only for Unusable, since the other states already imply the free mark.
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
    // Reached only by a value outside the listed states, which gets the same default look as None.
    return {};
}

// Consults active only for AvailableNext, where the paid reward is all that is left: with a pass
// it can be claimed, without one the answer is the toast.
PassClaim PassClaimOf(PassRowState state, bool active) {
    if (state == PassRowState::Available) return PassClaim::FreeThenPaid;
    if (state == PassRowState::AvailableNext) return active ? PassClaim::PaidOnly : PassClaim::NotBoughtToast;
    return PassClaim::Nothing;
}

// Gathers the paid rewards from one side of the progress mark, merging those that IsMergableWith
// accepts. With curMisVal 50 and levels at 10, 50 and 90, reached true takes the first two and
// false takes the last.
ZR::Types::Valu::ValuList PassPaidRewards(const std::vector<const GD::ShopPassRequire*>& levels, std::int32_t curMisVal,
                                          bool reached) {
    ZR::Types::Valu::ValuList merged;
    for (const GD::ShopPassRequire* level : levels) {
        if (level == nullptr || (curMisVal >= level->missionValue) != reached) continue;
        for (const ValuPtr& reward : level->rewardValus_paid) {
            if (!reward) continue;
            // Null rewards are skipped before this point, so the comparison can dereference
            // reward.
            auto same = std::find_if(merged.begin(), merged.end(), [&](const ValuPtr& v) { return v->IsMergableWith(*reward); });
            // The first reward of a kind goes in as a copy. Pushing the level's own object would
            // make later AddInto calls run on the shop record itself.
            if (same != merged.end())
                (*same)->AddInto(*reward);
            else
                merged.push_back(reward->CreateCopy());
        }
    }
    return merged;
}

// ---- gacha boxes ----

GachaBoxArt BoxArtOf(std::int32_t t) {
    if (t == 101 || t == 102) return GachaBoxArt::UnitA;
    if (t == 103 || t == 104) return GachaBoxArt::UnitB;
    if (t == 105 || t == 106) return GachaBoxArt::UnitC;
    if (t >= 201 && t <= 300) return GachaBoxArt::Mon;
    if (t >= 301 && t <= 400) return GachaBoxArt::LimitedUnit;
    if (t >= 401 && t <= 500) return GachaBoxArt::LimitedRegion;
    return GachaBoxArt::None;
}

// The bound is exclusive on integers, so 80 is the lowest legendary grade.
bool IsLegendaryGrade(std::int32_t gradeValue) { return gradeValue > 79; }

// A card's own interval delays the card after it, not itself. For normal, legendary, normal with
// intervals 0.2 and 1.0, the cards show at 0, 0.2 and 1.2, and closeAt is 1.4 + 0.5 = 1.9. An
// empty list closes at 0.5.
ResultSchedule ResultCardSchedule(const std::vector<bool>& legendary, float normalInterval, float legendaryInterval) {
    ResultSchedule s;
    float delay = 0;
    for (bool legend : legendary) {
        s.showAt.push_back(delay);
        // A negative interval counts as zero, so show times never run backwards.
        delay += std::max(0.0f, legend ? legendaryInterval : normalInterval);
    }
    s.closeAt = delay + 0.5f;
    return s;
}

// Unknown values come back as their decimal text, so 999 gives "999". IsMarketBoxType detects
// unknown boxes by that fallback, so a name in this table must never equal its own number.
std::string MarketBoxTypeName(std::int32_t t) {
    static const std::map<std::int32_t, std::string> names{
        {0, "common_fixed"},
        {1, "rare_fixed"},
        {2, "epic_fixed"},
        {3, "legend_fixed"},
        {11, "moncard_fixed"},
        {101, "UnitA_1_fixed"},
        {102, "UnitA_10_fixed"},
        {103, "UnitB_1_fixed"},
        {104, "UnitB_10_fixed"},
        {105, "UnitC_1_fixed"},
        {106, "UnitC_10_fixed"},
        {201, "MonAll_1_fixed"},
        {202, "MonAll_10_fixed"},
        {203, "MonRO_1_fixed"},
        {204, "MonRO_10_fixed"},
        {205, "MonUN_1_fixed"},
        {206, "MonUN_10_fixed"},
        {207, "MonBA_1_fixed"},
        {208, "MonBA_10_fixed"},
        {209, "MonPO_1_fixed"},
        {210, "MonPO_10_fixed"},
        {211, "MonDE_1_fixed"},
        {212, "MonDE_10_fixed"},
        {213, "MonGO_1_fixed"},
        {214, "MonGO_10_fixed"},
        {230, "MonRotate_1_fixed"},
        {231, "MonRotate_10_fixed"},
        {301, "Unit_REDEDED_fixed_1"},
        {302, "Unit_REDEDED_fixed_10"},
        {303, "Unit_ZIRAZ_fixed_1"},
        {304, "Unit_ZIRAZ_fixed_10"},
        {305, "Unit_YOUNG_fixed_1"},
        {306, "Unit_YOUNG_fixed_10"},
        {307, "Unit_CLING_fixed_1"},
        {308, "Unit_CLING_fixed_10"},
        {309, "Unit_ORGEL_fixed_1"},
        {310, "Unit_ORGEL_fixed_10"},
        {311, "Unit_HELENA_fixed_1"},
        {312, "Unit_HELENA_fixed_10"},
        {313, "Unit_ZIZUVADAZ_fixed_1"},
        {314, "Unit_ZIZUVADAZ_fixed_10"},
        {315, "Unit_D9_fixed_1"},
        {316, "Unit_D9_fixed_10"},
        {317, "Unit_SALVADOR_fixed_1"},
        {318, "Unit_SALVADOR_fixed_10"},
        {319, "Unit_HEIDI_fixed_1"},
        {320, "Unit_HEIDI_fixed_10"},
        {321, "Unit_CARTER_fixed_1"},
        {322, "Unit_CARTER_fixed_10"},
        {323, "Unit_LEONIDAS_fixed_1"},
        {324, "Unit_LEONIDAS_fixed_10"},
        {325, "Unit_NKAHO_fixed_1"},
        {326, "Unit_NKAHO_fixed_10"},
        {327, "Unit_SMIRE_fixed_1"},
        {328, "Unit_SMIRE_fixed_10"},
        {329, "Unit_DADIDUZA_fixed_1"},
        {330, "Unit_DADIDUZA_fixed_10"},
        {331, "Unit_KING_LANG_fixed_1"},
        {332, "Unit_KING_LANG_fixed_10"},
        {333, "Unit_VUZUVOZ_fixed_1"},
        {334, "Unit_VUZUVOZ_fixed_10"},
        {335, "Unit_RIR_UDE_fixed_1"},
        {336, "Unit_RIR_UDE_fixed_10"},
        {350, "UnitFam_1_fixed"},
        {351, "UnitFam_10_fixed"},
        {401, "UnitRO_1_fixed_01"},
        {402, "UnitRO_10_fixed_01"},
        {403, "UnitUN_1_fixed_01"},
        {404, "UnitUN_10_fixed_01"},
        {405, "UnitBA_1_fixed_01"},
        {406, "UnitBA_10_fixed_01"},
        {407, "UnitPO_1_fixed_01"},
        {408, "UnitPO_10_fixed_01"},
        {409, "UnitDE_1_fixed_01"},
        {410, "UnitDE_10_fixed_01"},
        {411, "UnitGO_1_fixed_01"},
        {412, "UnitGO_10_fixed_01"},
        {430, "UnitReg_1_fixed"},
        {431, "UnitReg_10_fixed"},
    };
    const auto it = names.find(t);
    return it != names.end() ? it->second : std::to_string(t);
}

// Cuts the name at its first underscore: "UnitA_10_fixed" gives "UnitA", so single and ten pulls
// share a prefix. The boxes from 301 to 336 all reduce to "Unit". An unknown value has no
// underscore and comes back whole.
std::string BoxChancePrefix(std::int32_t t) {
    const std::string name = MarketBoxTypeName(t);
    return name.substr(0, name.find('_'));
}

std::string ChanceText(float chance) { return fmt::format("{} %", chance); }

// ---- the shop's analytics ----

std::optional<MarketAnalyticsEvent> MarketBuyEventOf(const std::string& cmTypeID) {
    static const std::map<std::string, MarketAnalyticsEvent, std::less<>> packs{
        {"DailyPak_1", {"market dailypack", "market_dailypack1_free"}},
        {"WeeklyPak_1", {"market weeklypack", "market_weeklypack1_free"}},
        {"MonthlyPak_1", {"market monthlypack", "market_monthlypack1_free"}},
        {"BeginnerPak_1", {"market beginnerpack", "market_beginnerpack1_free"}}};
    const auto it = packs.find(cmTypeID);
    return it != packs.end() ? std::optional(it->second) : std::nullopt;
}

// A value is known when its name differs from its decimal text, which avoids a second list of
// valid boxes.
bool IsMarketBoxType(std::int32_t t) { return MarketBoxTypeName(t) != std::to_string(t); }

// Looks the value up as a single pull, then tries the value before it and derives the ten-pull
// event from that entry. When neither is in the table the result is nullopt; the MonRotate,
// UnitFam and UnitReg boxes have names above but no entry here.
std::optional<MarketAnalyticsEvent> MarketInAppEventOf(std::int32_t t) {
    // Each box by its single pull's value; its ten pulls are the next value.
    static const std::map<MarketBoxType, MarketAnalyticsEvent> singles{
        {MarketBoxType::UnitA_1_fixed, {"market member", "market_commonbox1_token"}},
        {MarketBoxType::UnitB_1_fixed, {"market member", "market_epicbox1_dia"}},
        {MarketBoxType::UnitC_1_fixed, {"market member", "market_legendarybox1_goldtoken"}},
        {MarketBoxType::MonAll_1_fixed, {"market monster", "market_monsterbox1_dia"}},
        {MarketBoxType::MonRO_1_fixed, {"market monster", "market_royal1_dia"}},
        {MarketBoxType::MonUN_1_fixed, {"market monster", "market_underdog1_dia"}},
        {MarketBoxType::MonBA_1_fixed, {"market monster", "market_bazaar1_dia"}},
        {MarketBoxType::MonPO_1_fixed, {"market monster", "market_fortnaga1_dia"}},
        {MarketBoxType::MonDE_1_fixed, {"market monster", "market_delrodo1_dia"}},
        {MarketBoxType::MonGO_1_fixed, {"market monster", "market_goldendragon1_dia"}},
        {MarketBoxType::Unit_REDEDED_fixed_1, {"market limited1", "market_redededpack1_dia"}},
        {MarketBoxType::Unit_ZIRAZ_fixed_1, {"market limited1", "market_erikapack1_dia"}},
        {MarketBoxType::Unit_YOUNG_fixed_1, {"market limited1", "market_youngpack1_dia"}},
        {MarketBoxType::Unit_CLING_fixed_1, {"market limited1", "market_clingpack1_dia"}},
        {MarketBoxType::Unit_ORGEL_fixed_1, {"market limited1", "market_arppack1_dia"}},
        {MarketBoxType::Unit_HELENA_fixed_1, {"market limited1", "market_helenapack1_dia"}},
        {MarketBoxType::Unit_ZIZUVADAZ_fixed_1, {"market limited1", "market_carmelpack1_dia"}},
        {MarketBoxType::Unit_D9_fixed_1, {"market limited1", "market_d9pack1_dia"}},
        {MarketBoxType::Unit_SALVADOR_fixed_1, {"market limited2", "market_salvadorpack1_dia"}},
        {MarketBoxType::Unit_HEIDI_fixed_1, {"market limited2", "market_heidipack1_dia"}},
        {MarketBoxType::Unit_CARTER_fixed_1, {"market limited2", "market_lilcarterpack1_dia"}},
        {MarketBoxType::Unit_LEONIDAS_fixed_1, {"market limited2", "market_leonidaspack1_dia"}},
        {MarketBoxType::Unit_NKAHO_fixed_1, {"market limited2", "market_nkahopack1_dia"}},
        {MarketBoxType::Unit_SMIRE_fixed_1, {"market limited2", "market_smirepack1_dia"}},
        {MarketBoxType::Unit_DADIDUZA_fixed_1, {"market limited2", "market_dadiduzapack1_dia"}},
        {MarketBoxType::Unit_KING_LANG_fixed_1, {"market limited2", "market_kinglangpack1_dia"}},
        {MarketBoxType::Unit_VUZUVOZ_fixed_1, {"market limited3", "market_vuzuvozpack1_dia"}},
        {MarketBoxType::Unit_RIR_UDE_fixed_1, {"market limited3", "market_shiyanpack1_dia"}},
        {MarketBoxType::UnitRO_1_fixed_01, {"market limited4", "market_limit_royal1_dia"}},
        {MarketBoxType::UnitUN_1_fixed_01, {"market limited4", "market_limit_underdog1_dia"}},
        {MarketBoxType::UnitBA_1_fixed_01, {"market limited4", "market_limit_bazaar1_dia"}},
        {MarketBoxType::UnitPO_1_fixed_01, {"market limited4", "market_limit_fortnaga1_dia"}},
        {MarketBoxType::UnitDE_1_fixed_01, {"market limited4", "market_limit_delrodo1_dia"}},
        {MarketBoxType::UnitGO_1_fixed_01, {"market limited4", "market_limit_goldendragon1_dia"}}};
    if (const auto it = singles.find(static_cast<MarketBoxType>(t)); it != singles.end()) return it->second;
    const auto it = singles.find(static_cast<MarketBoxType>(t - 1));
    if (it == singles.end()) return std::nullopt;
    // Works on a copy, because the table is shared by all calls and must keep its single-pull
    // names.
    MarketAnalyticsEvent ten = it->second;
    // The count ends the part before the last: "1_dia" becomes "10_dia".
    ten.item.insert(ten.item.rfind('_'), "0");
    return ten;
}

// ---- the area pass's chapter lists ----

RowWindow PassRowWindow(float rowHeight, float gap, float paddingTop, std::int32_t count, float top, float bottom) {
    const float step = rowHeight + gap;
    // Also protects the divisions below from a zero step.
    if (count <= 0 || step <= 0) return {};
    RowWindow w;
    w.first = static_cast<std::int32_t>(std::floor(std::fabs(std::min(top, 0.0f) + paddingTop) / step));
    // The bottom edge ignores paddingTop, so the range can include a row just below the view. A
    // bottom of 0 or more gives last = -1. Only last is limited by count, so first can exceed
    // last, and callers should treat that as an empty range.
    w.last = std::min(static_cast<std::int32_t>(std::ceil(std::fabs(std::min(bottom, 0.0f)) / step)) - 1, count - 1);
    return w;
}

float PassContentHeight(float rowHeight, float gap, float paddingTop, float paddingBottom, std::int32_t count) {
    // The last row has no gap after it: three rows of 90 with gap 10 take 290. Without the count
    // test an empty list would come out at minus one gap.
    const float rows = count > 0 ? (rowHeight + gap) * static_cast<float>(count) - gap : 0.0f;
    return rows + paddingTop + paddingBottom;
}

// Must use the same row step and top padding as PassRowWindow and PassContentHeight, or rows drift
// from the computed range. Index 2 with height 90, gap 10, paddingTop 20 and pivotY 0.5 gives -220
// - 45 = -265.
float PassRowY(float rowHeight, float gap, float paddingTop, std::int32_t index, float pivotY) {
    const auto i = static_cast<float>(index);
    return -(rowHeight * i + paddingTop + gap * i) - pivotY * rowHeight;
}

// Chapters before lastRewardNo are obtained and those after it wait, so state is read only for the
// chapter equal to it. Without ownership progress is ignored, and firstBook just picks the lock
// trigger. An unlisted state returns null, which callers must handle.
const char* GrowUpRowTrigger(bool owned, bool firstBook, std::int32_t chapter, std::int32_t lastRewardNo, GameEnums::AsmtState state) {
    using GameEnums::AsmtState;
    if (!owned) return firstBook ? "Lock0" : "Lock1";
    if (chapter > lastRewardNo) return "Waiting";
    if (chapter < lastRewardNo) return "Obtained";
    switch (state) {
        case AsmtState::none:
        case AsmtState::doing: return "Progressing";
        case AsmtState::done: return "Obtainable";
        case AsmtState::finish: return "Obtained";
        default: return nullptr;
    }
}

bool LocalClearRowLook::operator==(const LocalClearRowLook& o) const {
    // Triggers are compared by content, since equal literals need not share an address. If either
    // is null the pointers are compared instead, because a string_view must not be built from
    // null; two nulls are equal.
    const bool sameTrigger = (trigger == nullptr || o.trigger == nullptr) ? trigger == o.trigger : std::string_view(trigger) == o.trigger;
    return sameTrigger && progressInteractable == o.progressInteractable && lockShown == o.lockShown;
}

// Follows the same chapter comparison as GrowUpRowTrigger but with its own trigger names. When the
// pass is not owned it returns early, leaving lockShown at its default. A state outside the four
// handled leaves the trigger at its default for the current chapter.
LocalClearRowLook LocalClearRowLookOf(bool owned, std::int32_t chapter, std::int32_t lastRewardNo, GameEnums::AsmtState state) {
    using GameEnums::AsmtState;
    LocalClearRowLook look;
    if (!owned) {
        look.trigger = "None";
        look.progressInteractable = false;
        return look;
    }
    // A chapter still ahead shares the "Doing" trigger with the current one; lockShown, set at the
    // end, is what tells them apart.
    if (chapter > lastRewardNo) {
        look.trigger = "Doing";
        look.progressInteractable = true;
    } else if (chapter < lastRewardNo) {
        look.trigger = "Finish";
    } else if (state == AsmtState::none || state == AsmtState::doing) {
        look.trigger = "Doing";
        look.progressInteractable = true;
    } else if (state == AsmtState::done) {
        look.trigger = "Done";
    } else if (state == AsmtState::finish) {
        look.trigger = "Finish";
    }
    look.lockShown = lastRewardNo < chapter;
    return look;
}

// Puts the current chapter first, then those ahead, then the finished ones: 5 chapters with
// lastRewardNo 2 give 2, 3, 4, 0, 1. The stable sort keeps ascending order inside each group. If
// lastRewardNo is 5, all are finished and the order stays 0 to 4.
std::vector<std::int32_t> LocalClearChapterOrder(std::int32_t chapters, std::int32_t lastRewardNo) {
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < chapters; ++i) order.push_back(i);
    const auto rank = [lastRewardNo](std::int32_t c) { return c == lastRewardNo ? 0 : c > lastRewardNo ? 1 : 2; };
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return rank(a) < rank(b); });
    return order;
}

// Only the current chapter in the doing state shows a count, such as "3/10". The state none gives
// an empty text, even though its row also uses the "Doing" trigger.
std::string LocalClearCountText(std::int32_t chapter, std::int32_t lastRewardNo, GameEnums::AsmtState state, std::int64_t curr,
                                std::int64_t max) {
    if (chapter != lastRewardNo || state != GameEnums::AsmtState::doing) return {};
    return fmt::format("{}/{}", curr, max);
}

// Any item other than the two area passes gives nullopt, which differs from a look with owned
// false.
std::optional<GrowUpPassCardLook> GrowUpPassCardLookOf(const std::string& itemID, std::int32_t firstCount, std::int32_t secondCount,
                                                       std::int32_t bookOneClaimed, std::int32_t bookOneChapters) {
    GrowUpPassCardLook look;
    if (itemID == "ITEM_AREA_PASS") {
        look.owned = firstCount > 0;
        return look;
    }
    if (itemID != "ITEM_AREA_PASS2") return std::nullopt;
    const bool first = firstCount > 0;
    // The second pass depends on the first being both held and fully claimed. With 9 of 10
    // chapters claimed the lock shows and owned stays false, even if secondCount is 1.
    const bool done = bookOneClaimed >= bookOneChapters;
    look.lockShown = !first || !done;
    look.owned = first && done && secondCount > 0;
    return look;
}

}  // namespace UI::Shop
