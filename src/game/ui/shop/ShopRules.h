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

// The gacha box types, as the replies carry them (a number).
enum class MarketBoxType : std::int32_t {
    common_fixed = 0,
    rare_fixed = 1,
    epic_fixed = 2,
    legend_fixed = 3,
    moncard_fixed = 11,
    UnitA_1_fixed = 101,
    UnitA_10_fixed = 102,
    UnitB_1_fixed = 103,
    UnitB_10_fixed = 104,
    UnitC_1_fixed = 105,
    UnitC_10_fixed = 106,
    MonAll_1_fixed = 201,
    MonAll_10_fixed = 202,
    MonRO_1_fixed = 203,
    MonRO_10_fixed = 204,
    MonUN_1_fixed = 205,
    MonUN_10_fixed = 206,
    MonBA_1_fixed = 207,
    MonBA_10_fixed = 208,
    MonPO_1_fixed = 209,
    MonPO_10_fixed = 210,
    MonDE_1_fixed = 211,
    MonDE_10_fixed = 212,
    MonGO_1_fixed = 213,
    MonGO_10_fixed = 214,
    MonRotate_1_fixed = 230,
    MonRotate_10_fixed = 231,
    Unit_REDEDED_fixed_1 = 301,
    Unit_REDEDED_fixed_10 = 302,
    Unit_ZIRAZ_fixed_1 = 303,
    Unit_ZIRAZ_fixed_10 = 304,
    Unit_YOUNG_fixed_1 = 305,
    Unit_YOUNG_fixed_10 = 306,
    Unit_CLING_fixed_1 = 307,
    Unit_CLING_fixed_10 = 308,
    Unit_ORGEL_fixed_1 = 309,
    Unit_ORGEL_fixed_10 = 310,
    Unit_HELENA_fixed_1 = 311,
    Unit_HELENA_fixed_10 = 312,
    Unit_ZIZUVADAZ_fixed_1 = 313,
    Unit_ZIZUVADAZ_fixed_10 = 314,
    Unit_D9_fixed_1 = 315,
    Unit_D9_fixed_10 = 316,
    Unit_SALVADOR_fixed_1 = 317,
    Unit_SALVADOR_fixed_10 = 318,
    Unit_HEIDI_fixed_1 = 319,
    Unit_HEIDI_fixed_10 = 320,
    Unit_CARTER_fixed_1 = 321,
    Unit_CARTER_fixed_10 = 322,
    Unit_LEONIDAS_fixed_1 = 323,
    Unit_LEONIDAS_fixed_10 = 324,
    Unit_NKAHO_fixed_1 = 325,
    Unit_NKAHO_fixed_10 = 326,
    Unit_SMIRE_fixed_1 = 327,
    Unit_SMIRE_fixed_10 = 328,
    Unit_DADIDUZA_fixed_1 = 329,
    Unit_DADIDUZA_fixed_10 = 330,
    Unit_KING_LANG_fixed_1 = 331,
    Unit_KING_LANG_fixed_10 = 332,
    Unit_VUZUVOZ_fixed_1 = 333,
    Unit_VUZUVOZ_fixed_10 = 334,
    Unit_RIR_UDE_fixed_1 = 335,
    Unit_RIR_UDE_fixed_10 = 336,
    UnitFam_1_fixed = 350,
    UnitFam_10_fixed = 351,
    UnitRO_1_fixed_01 = 401,
    UnitRO_10_fixed_01 = 402,
    UnitUN_1_fixed_01 = 403,
    UnitUN_10_fixed_01 = 404,
    UnitBA_1_fixed_01 = 405,
    UnitBA_10_fixed_01 = 406,
    UnitPO_1_fixed_01 = 407,
    UnitPO_10_fixed_01 = 408,
    UnitDE_1_fixed_01 = 409,
    UnitDE_10_fixed_01 = 410,
    UnitGO_1_fixed_01 = 411,
    UnitGO_10_fixed_01 = 412,
    UnitReg_1_fixed = 430,
    UnitReg_10_fixed = 431,
};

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

// ---- the shop's analytics ----

struct MarketAnalyticsEvent {
    std::string category;  // a purchase event's type
    std::string item;
    bool operator==(const MarketAnalyticsEvent&) const = default;
};
// The purchase event of one of the free packs; none for any other product.
std::optional<MarketAnalyticsEvent> MarketBuyEventOf(const std::string& cmTypeID);
// Whether a number is a box type at all.
bool IsMarketBoxType(std::int32_t marketBoxType);
// The event of a box's pull: the single and the ten pulls of a box share the category, the ten
// pulls' item counts 10 where the single pull's counts 1 ("market_royal1_dia", "market_royal10_dia").
// None for the boxes that send none and for a number that is no box type.
std::optional<MarketAnalyticsEvent> MarketInAppEventOf(std::int32_t marketBoxType);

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
