/*
 * Declares the rows of the shop, gacha and market tables. Lowercase fields hold loaded values,
 * among them ids of other rows; capitalised members such as Page, Runs or RefreshCosts are
 * derived, absent from ZR_RECORD, and filled by Customize, so they are null or empty before it.
 * Classes that group their table by a foreign key do so in StaticSetupTableCache. Most rows are
 * keyed by a string id, while those that override GetTableKey use an integer. Display text is
 * stored as a text id and resolved at each call.
 */
#pragma once
// The shop (pages, displays, products, passes, world-exploration rewards, targeted offers, the
// subscription, in-app catalogue and purchase events), the train-station gacha and the market.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/gamedata/ValuFields.h"
#include "game/base/types/Ids.h"

namespace GameData::JsonObject {

class ShopPage : public BaseGenWithStringID<ShopPage> {
public:
    std::int32_t daysSinceStart = 0;
    ZR_RECORD(ShopPage, daysSinceStart)
    std::int32_t DaysSinceStart() const { return daysSinceStart; }
};

class ShopDisplaySubSlot : public BaseWithStringID {
public:
    ZR_RECORD(ShopDisplaySubSlot)
};

class ShopDisplayPrdType : public BaseWithStringID {
public:
    ZR_RECORD(ShopDisplayPrdType)
};

class ShopTab : public BaseWithStringID {
public:
    std::string nameID;
    ZR_RECORD(ShopTab, nameID)
};

class ShopDisplay : public BaseGenWithStringID<ShopDisplay> {
public:
    // May be empty; such a display has a null Page and is in no page's sublist.
    std::string page;
    std::string subSlot;
    std::int32_t priority = 0;
    std::string prdType;
    std::int32_t stepCount = 0;
    std::int32_t buyCount = 0;
    ZR_RECORD(ShopDisplay, page, subSlot, priority, prdType, stepCount, buyCount)

    void Customize(IGameData& gameData) override;
    // Rows by page, for the rows that name one.
    void StaticSetupTableCache(DataTable<ShopDisplay>& dt) const override;
    // Zero marks "no limit" here, not "sold out". As buyCount starts at 0, a row that never sets
    // it is unlimited.
    bool IsCountUnlimited() const { return buyCount == 0; }

    // These point at rows of other tables and own nothing. Page is null for a display that names
    // no page, so test it even after Customize.
    const ShopPage* Page = nullptr;
    const ShopDisplaySubSlot* SubSlot = nullptr;
    const ShopDisplayPrdType* PrdType = nullptr;
};

class ShopPrd : public BaseGenWithStringID<ShopPrd> {
public:
    std::string display;
    std::int32_t stepIdx = 0;
    std::string prefabPath;
    std::string nameTextID;
    std::string textTag;
    std::string text1, text2, text3, text4, text5;
    ZR::Types::Valu::ValuList arrValus;
    ZR::Types::Valu::ValuList firstBonusValus;
    // A non-empty value makes this an in-app product and takes precedence over priceValu in
    // PriceTextForTest.
    std::string priceInApp;
    ZR::Types::Valu::ValuPtr priceValu;
    bool priceFree = false;
    bool sendToMail = false;
    ZR_RECORD(ShopPrd, display, stepIdx, prefabPath, nameTextID, textTag, text1, text2, text3, text4, text5, arrValus,
              firstBonusValus, priceInApp, priceValu, priceFree, sendToMail)

    void Customize(IGameData& gameData) override;
    // Rows by display, for the rows that name one.
    void StaticSetupTableCache(DataTable<ShopPrd>& dt) const override;
    std::string Name() const { return GameData()->GetTextResolve(nameTextID); }
    // Returns a reference, so it can't be null despite the name: a product without a display gives
    // an empty string.
    const std::string& DisplayIDOrNull() const { return display; }
    // Looks only at priceInApp. A product that also has priceFree set still counts as in-app here,
    // though its price text is "FREE".
    bool IsPriceInApp() const { return !priceInApp.empty(); }
    std::string PriceTextForTest() const;

    const ShopDisplay* Display = nullptr;
};

// Joins a mission to a product by id only. No pointer is resolved, so a user of this row looks the
// product up by ShopPrdID.
class ShopCRM : public BaseGenWithStringID<ShopCRM> {
public:
    ZR::Types::WorldState::MissionObj mission;
    std::string shopPrdID;
    double expireSec = 0;
    ZR_RECORD(ShopCRM, mission, shopPrdID, expireSec)
    const ZR::Types::WorldState::MissionObj& Mission() const { return mission; }
    const std::string& ShopPrdID() const { return shopPrdID; }
    double ExpireSec() const { return expireSec; }
};

// Has a string id but is keyed by index, so Get<ShopPass> takes the integer, as ShopPassRequire
// does with passIndex. StrID gives the string.
class ShopPass : public BaseGen<ShopPass> {
public:
    std::int32_t index = 0;
    std::string id;
    std::string nameTextID, buyTextID, descTextID, scoreTextID;
    ZR_RECORD(ShopPass, index, id, nameTextID, buyTextID, descTextID, scoreTextID)
    TableKey GetTableKey() const override { return TableKey(index); }

    const std::string& StrID() const { return id; }
    std::string NameText() const { return GameData()->GetTextResolve(nameTextID); }
    std::string BuyText() const { return GameData()->GetTextResolve(buyTextID); }
    std::string DescText() const { return GameData()->GetTextResolve(descTextID); }
    std::string ScoreText() const { return GameData()->GetTextResolve(scoreTextID); }
};

// One step of a pass. The table key is subLv alone, without the pass, so a step number identifies
// a row across all passes; the steps of one pass are reached through the sublist for passIndex.
class ShopPassRequire : public BaseGen<ShopPassRequire> {
public:
    std::int32_t subLv = 0;
    std::int32_t passIndex = 0;
    std::int32_t missionValue = 0;
    ZR::Types::Valu::ValuList rewardValus_free;
    ZR::Types::Valu::ValuList rewardValus_paid;
    ZR_RECORD(ShopPassRequire, subLv, passIndex, missionValue, rewardValus_free, rewardValus_paid)
    TableKey GetTableKey() const override { return TableKey(subLv); }

    void Customize(IGameData& gameData) override;
    // Rows by passIndex (an integer key).
    void StaticSetupTableCache(DataTable<ShopPassRequire>& dt) const override;
    std::int32_t MissionValue() const { return missionValue; }

    const ShopPass* Pass = nullptr;
    // Free rewards followed by paid ones, with no mark between them; the size of rewardValus_free
    // tells where the paid part begins.
    ZR::Types::Valu::ValuList RewardValusAll;
};

class ShopSpeWorldGroup : public BaseGen<ShopSpeWorldGroup> {
public:
    std::int32_t index = 0;
    std::string prefabMap;
    std::string nextTextID;
    // Kept as plain numbers; this class resolves none of them to a row.
    std::int32_t area = 0, wave = 0, zoneV2 = 0;
    std::string nameTextID;
    ZR_RECORD(ShopSpeWorldGroup, index, prefabMap, nextTextID, area, wave, zoneV2, nameTextID)
    TableKey GetTableKey() const override { return TableKey(index); }
    std::string NameText() const { return GameData()->GetTextResolve(nameTextID); }
};

class ShopSpeWorldArea : public BaseGen<ShopSpeWorldArea> {
public:
    std::int32_t area = 0;
    std::int32_t groupIndex = 0;
    ZR::Types::Valu::ValuList rewardValus;
    ZR_RECORD(ShopSpeWorldArea, area, groupIndex, rewardValus)
    TableKey GetTableKey() const override { return TableKey(area); }

    // groupIndex matches the integer key of ShopSpeWorldGroup. Being defined inline, this needs
    // that class declared above it.
    void Customize(IGameData& gameData) override { Group = gameData.Get<ShopSpeWorldGroup>(groupIndex); }
    // Rows by groupIndex (an integer key).
    void StaticSetupTableCache(DataTable<ShopSpeWorldArea>& dt) const override;
    const ZR::Types::Valu::ValuList& RewardValus() const { return rewardValus; }

    const ShopSpeWorldGroup* Group = nullptr;
};

class ShopSubscr : public BaseGenWithStringID<ShopSubscr> {
public:
    ZR::Types::Valu::ValuPtr dailyValuObj;
    ZR_RECORD(ShopSubscr, dailyValuObj)
    const ZR::Types::Valu::ValuPtr& DailyValu() const { return dailyValuObj; }
};

// Sits directly on Base and declares no table key. Its inAppID is an ordinary field, not the
// inherited id that the string-keyed rows have.
class InApp : public Base {
public:
    std::string inAppID;
    std::string productID;
    std::string platform;
    std::int32_t cent = 0;
    ZR_RECORD(InApp, inAppID, productID, platform, cent)
};

class InAppRewardEvent : public BaseWithStringID {
public:
    std::int32_t reqBuyCount = 0;
    std::int32_t expireDay = 0;
    ZR::Types::Valu::ValuList rewValus;
    ZR_RECORD(InAppRewardEvent, reqBuyCount, expireDay, rewValus)
};

// ---- gacha ----

class GachaMenu;
class GachaRun;

class GachaTrainType : public BaseWithStringID {
public:
    ZR_RECORD(GachaTrainType)

    static constexpr std::string_view NormalTrainID = "NORMAL_TRAIN";
    // These ids are compared exactly, case included, with the id of the row. Renaming the row in
    // the data would make IsRegionTrain false without any error.
    static constexpr std::string_view RegionTrainID = "REGION_TRAIN";
    static constexpr std::string_view FreeTrainID = "FREE_TRAIN";
    static constexpr std::string_view PickupTrainID = "PICKUP_TRAIN";

    bool IsRegionTrain() const { return id == RegionTrainID; }
    bool IsPickupTrain() const { return id == PickupTrainID; }
    // The train's menus, filtered from the menu table at each call.
    std::vector<const GachaMenu*> Menus() const;
};

class GachaRun : public BaseWithStringID {
public:
    std::string menuID;
    std::int32_t pickCount = 0;
    ZR::Types::Valu::ValuPtr cost1Valu;
    // Can hold an object with an empty category that means "none". Read it through Cost2Valu(),
    // which gives null for that; the same goes for extraValu.
    ZR::Types::Valu::ValuPtr cost2Valu;
    ZR::Types::Valu::ValuPtr extraValu;
    std::vector<std::string> gcObj_candis;
    std::vector<GCLChanceInfoGroup> gcObj_chanceGroups;
    ZR_RECORD(GachaRun, menuID, pickCount, cost1Valu, cost2Valu, extraValu, gcObj_candis, gcObj_chanceGroups)

    const ZR::Types::Valu::ValuPtr& Cost1Valu() const { return cost1Valu; }
    ZR::Types::Valu::ValuPtr Cost2Valu() const;
    ZR::Types::Valu::ValuPtr ExtraValu() const;
    // Any number other than 1 selects the second cost, so 0 or 3 act like 2. The result can be
    // null when the run has no second cost.
    ZR::Types::Valu::ValuPtr GetCostValu(std::int32_t costNo) const { return costNo == 1 ? cost1Valu : Cost2Valu(); }
};

class GachaMenu : public BaseWithStringID {
public:
    std::string trainType;
    std::string region;
    std::string runOne;
    // Optional: an empty id leaves RunTen null and Runs with at most the single run.
    std::string runTen;
    ZR_RECORD(GachaMenu, trainType, region, runOne, runTen)

    void Customize(IGameData& gameData) override;
    bool ContainsEpicUnit(std::string_view unitID) const;

    const GachaTrainType* TrainType = nullptr;
    const GachaRun* RunOne = nullptr;
    const GachaRun* RunTen = nullptr;
    std::vector<const GachaRun*> Runs;
    // Epic units that a player can get from the single run and, if there is one, from the ten-run
    // too. Borrowed pointers in the order of the single run's candidates.
    std::vector<const Unit*> EpicUnitsInRunsCommon;
};

class GachaBoxChance : public BaseWithStringID {
public:
    std::string gachaID;
    std::int32_t rarity = 0;
    float chance = 0;
    ZR_RECORD(GachaBoxChance, gachaID, rarity, chance)
};

// ---- market ----

class MarketSet : public BaseWithStringID {
public:
    std::string region;
    std::int32_t refreshCount = 0;
    ZR_RECORD(MarketSet, region, refreshCount)

    static constexpr std::string_view SetID_MISC = "MISC";

    void Customize(IGameData& gameData) override;
    // Reads refreshCount, while GetRefreshCostFor is bounded by the number of cost rows. The two
    // must agree: with a refreshCount of 5 and three costs, asking for the fourth throws.
    bool IsPaidRefreshable() const { return refreshCount > 0; }
    std::int32_t GetMaxPaidRefreshCount() const { return refreshCount; }
    // count from 1 to the number of refresh costs.
    const ZR::Types::Valu::ValuPtr& GetRefreshCostFor(std::int32_t count) const;

    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    // Index 0 is the cost of the first refresh. The entries come from MarketSetRefreshCost rows
    // whose marketSetID is this set's id.
    ZR::Types::Valu::ValuList RefreshCosts;
};

class MarketSetRefreshCost : public BaseWithStringID {
public:
    std::string marketSetID;
    // Counts from 1, so the row with count 1 prices the first refresh.
    std::int32_t count = 0;
    ZR::Types::Valu::ValuPtr refreshCostValu;
    ZR_RECORD(MarketSetRefreshCost, marketSetID, count, refreshCostValu)
};

class MarketPrd : public BaseWithStringID {
public:
    ZR::Types::Valu::ValuPtr valu;
    // May be null, in which case GetPriceValu returns null whatever the discount.
    ZR::Types::Valu::ValuPtr priceValu;
    std::int32_t limitCount = 0;
    ZR_RECORD(MarketPrd, valu, priceValu, limitCount)

    // The price after the discount: the record's own price at 0, else a copy whose count is
    // max(1, (1 - rate) x count truncated).
    ZR::Types::Valu::ValuPtr GetPriceValu(double discountRate) const;
};

class MarketPrdList : public BaseWithStringID {
public:
    std::string marketSetID;
    std::int32_t minEmbassyLv = 0;
    ZR_RECORD(MarketPrdList, marketSetID, minEmbassyLv)
};

void RegisterShopRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
