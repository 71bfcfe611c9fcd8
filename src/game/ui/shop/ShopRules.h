#pragma once
// The shop's rules that need no screen: rounds and their badges, sold out, the count labels and
// popup slots of a product (first-purchase bonus while never bought), the subscription's claim
// and timer, the order of a display page's ordinary displays and the timer's colour.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"

namespace GameData::JsonObject {
class ShopDisplay;
class ShopPassRequire;
class ShopPrd;
}  // namespace GameData::JsonObject

namespace UI::Shop {

// "ProductRound_10" for round 0 (sold out), "ProductRound_0" + the round otherwise.
std::string RoundBadgeName(std::int32_t round);

// A limited display (buyCount > 0) whose loop count has reached its limit.
bool IsDisplaySoldOut(std::int32_t displayBuyCount, std::int32_t loopCount);

// The steps left from `stepIndex` to the end, the current one included; 0 when sold out.
std::int32_t ProductRound(std::size_t productCount, std::int32_t stepIndex, bool soldOut);

// What count label `i` of a card shows: none leaves the label as it is (the valuable is not a
// currency, or a label past the bonus while never bought); "" when the product has no such reward.
std::vector<std::optional<std::string>> CountLabelTexts(const GameData::JsonObject::ShopPrd& product, std::int32_t buyCount,
                                                        std::size_t labelCount);

// The valuable each slot of the detail popup shows (none: the slot stays hidden).
std::vector<ZR::Types::Valu::ValuPtr> PopupSlotValus(const GameData::JsonObject::ShopPrd& product, std::int32_t buyCount,
                                                     std::size_t slotCount);

// A subscription can be claimed now: active, past its first day, the day covered and not yet
// claimed.
bool CanClaimSubscription(bool active, std::int32_t day, std::int32_t activeDayCount, std::int32_t lastClaimDay);
// The seconds the subscription still covers: whole days from today to its last day, both included.
double SubscriptionSecondsLeft(std::int32_t day, std::int32_t activeDayCount);

// The page's displays in table order with their products, and the ordinary ("NORMAL") ones
// apart in ascending priority (stable: equal priorities keep table order). Displays without
// products are left out.
struct PageDisplay {
    const GameData::JsonObject::ShopDisplay* display = nullptr;
    std::vector<const GameData::JsonObject::ShopPrd*> products;
};
struct PageLayout {
    std::vector<PageDisplay> fixed;     // every other sub slot, in table order
    std::vector<PageDisplay> ordinary;  // "NORMAL", by priority
};
PageLayout LayOutPage(const std::vector<const GameData::JsonObject::ShopDisplay*>& displaysInTableOrder,
                      const std::vector<const GameData::JsonObject::ShopPrd*>& productsInTableOrder, const std::string& pageID);

// The timer turns red at an hour left or less.
bool IsTimerRed(double secondsLeft);

// ---- passes ----

// A pass level's row: what its button does and shows.
enum class PassRowState : std::int32_t { None = 0, Unusable = 1, Available = 2, AvailableNext = 3, Complete = 4 };

// Unusable below the level's score; above it by the bought flag and the taken free and paid
// rewards (a paid reward taken before the free one, bought, leaves the row as it was: None).
PassRowState PassRowStateOf(std::int32_t curMisVal, std::int32_t missionValue, bool active, bool freeTaken, bool paidTaken);

// How a row shows a state: its animator trigger and button text (empty: unchanged) and the marks
// of its free and paid reward slots.
enum class PassSlotMark { Unchanged, Claimed, Locked };
struct PassRowLook {
    std::string trigger;
    std::string buttonText;
    PassSlotMark free = PassSlotMark::Unchanged;
    PassSlotMark paid = PassSlotMark::Unchanged;
};
PassRowLook PassRowLookOf(PassRowState state, bool active, bool freeTaken);

// What a tap on a row's button claims: both rewards (the free one first, the paid one after it
// when bought), the paid one only, or nothing but the "not bought" toast.
enum class PassClaim { Nothing, FreeThenPaid, PaidOnly, NotBoughtToast };
PassClaim PassClaimOf(PassRowState state, bool active);

// The pass popup's list: the paid rewards of the levels reached (`reached` true) or still to
// reach, merged by the valuable merge rule in order of first appearance, as new valuables (the
// levels' own records stay as they are).
ZR::Types::Valu::ValuList PassPaidRewards(const std::vector<const GameData::JsonObject::ShopPassRequire*>& levels,
                                          std::int32_t curMisVal, bool reached);

// ---- gacha boxes ----

// The box art a box type shows.
enum class GachaBoxArt : std::int32_t { None, UnitA, UnitB, UnitC, Mon, LimitedUnit, LimitedRegion };
GachaBoxArt BoxArtOf(std::int32_t marketBoxType);

// The legendary effect: a unit of grade Legendary (80) or above.
bool IsLegendaryGrade(std::int32_t gradeValue);

// When each of the result cards appears (seconds after the effect starts) with the given
// legendary flags, and when the close button becomes usable; a negative interval counts as 0.
struct ResultSchedule {
    std::vector<float> showAt;
    float closeAt = 0;
};
ResultSchedule ResultCardSchedule(const std::vector<bool>& legendary, float normalInterval, float legendaryInterval);

// The box type's name ("UnitB_10_fixed"), or its decimal number when it has none.
std::string MarketBoxTypeName(std::int32_t marketBoxType);
// The box family whose drop chances a box shows: its name cut before the first "_".
std::string BoxChancePrefix(std::int32_t marketBoxType);
// A chance in its shortest general form with " %": 0.5 reads "0.5 %", 12 reads "12 %".
std::string ChanceText(float chance);

}  // namespace UI::Shop
