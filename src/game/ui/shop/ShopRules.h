#pragma once
// The shop's rules that need no screen: rounds and their badges, sold out, the count labels and
// popup slots of a product (first-purchase bonus while never bought), the subscription's claim
// and timer, the order of a display page's ordinary displays and the timer's colour.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"
#include "game/world/WorldEnums.h"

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

// ---- the area pass's chapter lists ----

// The rows a windowed chapter list shows: first..last (inclusive; empty when last < first), from
// the viewport's top and bottom edges in the content's space (0 at the content's top, negative
// below). The first row counts the top padding in; a viewport above the content starts at row 0.
struct RowWindow {
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool empty() const { return last < first; }
    bool contains(std::int32_t i) const { return i >= first && i <= last; }
    bool operator==(const RowWindow&) const = default;
};
RowWindow PassRowWindow(float rowHeight, float gap, float paddingTop, std::int32_t count, float top, float bottom);
// The content height of `count` rows between the top and bottom paddings (0 rows: the paddings).
float PassContentHeight(float rowHeight, float gap, float paddingTop, float paddingBottom, std::int32_t count);
// A row's local y in the content: rows go down from the top padding, placed by their own pivot.
float PassRowY(float rowHeight, float gap, float paddingTop, std::int32_t index, float pivotY);

// The trigger of a grow-up pass row: "Lock0" (book one) or "Lock1" (book two) while the row's
// key item is not owned; else by the chapter against the book's claimed count `lastRewardNo`:
// later "Waiting", earlier "Obtained", the current one by its mission ("Progressing" while none
// or doing, "Obtainable" when done, "Obtained" when finished, none when locked).
const char* GrowUpRowTrigger(bool owned, bool firstBook, std::int32_t chapter, std::int32_t lastRewardNo, GameEnums::AsmtState state);

// A local clear pass row: its trigger ("None", "Doing", "Done", "Finish"; none: no trigger),
// whether its progress button is made interactable (none: left as it is) and its lock mark (none:
// left as it is).
struct LocalClearRowLook {
    const char* trigger = nullptr;
    std::optional<bool> progressInteractable;
    std::optional<bool> lockShown;
    bool operator==(const LocalClearRowLook& o) const;
};
LocalClearRowLook LocalClearRowLookOf(bool owned, std::int32_t chapter, std::int32_t lastRewardNo, GameEnums::AsmtState state);
// The local clear pass's chapter order: the current chapter, the later ones, then the claimed ones
// (L, L+1, ..., n-1, 0, ..., L-1); ascending when every chapter is claimed.
std::vector<std::int32_t> LocalClearChapterOrder(std::int32_t chapters, std::int32_t lastRewardNo);
// Its count text: "<curr>/<max>" on the current chapter while its mission runs, else empty.
std::string LocalClearCountText(std::int32_t chapter, std::int32_t lastRewardNo, GameEnums::AsmtState state, std::int64_t curr,
                                std::int64_t max);

// The grow-up pass cards: whether the card shows its item owned, and its lock panel (none: left
// as it is). The second pass counts only with the first owned and book one fully claimed.
struct GrowUpPassCardLook {
    bool owned = false;
    std::optional<bool> lockShown;
    bool operator==(const GrowUpPassCardLook&) const = default;
};
std::optional<GrowUpPassCardLook> GrowUpPassCardLookOf(const std::string& itemID, std::int32_t firstCount, std::int32_t secondCount,
                                                       std::int32_t bookOneClaimed, std::int32_t bookOneChapters);

}  // namespace UI::Shop
