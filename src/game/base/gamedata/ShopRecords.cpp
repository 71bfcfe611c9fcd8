/*
 * Links the shop, gacha and market rows to each other and works out prices. Customize turns the
 * ids of a row into pointers and builds derived lists, while StaticSetupTableCache sorts a whole
 * table into sublists by a foreign key. Queries such as ContainsEpicUnit and GetRefreshCostFor
 * read only what Customize built, so they are meaningful only after it has run. The derived lists
 * are cleared or reassigned first, so running Customize again does not double them.
 */
#include "game/base/gamedata/ShopRecords.h"

#include "game/base/ZRException.h"
#include "game/base/json/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "game/base/gamedata/RecordRegistry.h"

namespace GameData::JsonObject {

using ZR::Types::Valu::ValuPtr;

// An empty page is legal and gives a null Page without a lookup. The other two ids are looked up
// unconditionally.
void ShopDisplay::Customize(IGameData& gameData) {
    Page = page.empty() ? nullptr : gameData.Get<ShopPage>(page);
    SubSlot = gameData.Get<ShopDisplaySubSlot>(subSlot);
    PrdType = gameData.Get<ShopDisplayPrdType>(prdType);
}

// Called on one row but works on the whole table: it reads nothing from its own fields. A display
// without a page stays in the table and is simply in no sublist.
void ShopDisplay::StaticSetupTableCache(DataTable<ShopDisplay>& dt) const {
    for (const auto* row : dt.GetRows()) {
        if (!row->page.empty()) dt.SubListForSetup(TableKey(row->page)).push_back(row);
    }
}

void ShopPrd::Customize(IGameData& gameData) {
    Display = display.empty() ? nullptr : gameData.Get<ShopDisplay>(display);
}

void ShopPrd::StaticSetupTableCache(DataTable<ShopPrd>& dt) const {
    for (const auto* row : dt.GetRows()) {
        if (!row->display.empty()) dt.SubListForSetup(TableKey(row->display)).push_back(row);
    }
}

// The order of the tests is the precedence: free beats an in-app price, which beats priceValu. A
// product with priceFree set and an in-app price still reads "FREE"; one with no price at all
// gives an empty string.
std::string ShopPrd::PriceTextForTest() const {
    if (priceFree) return "FREE";
    if (priceInApp.empty()) return priceValu ? priceValu->ToString() : std::string();
    return priceInApp;
}

void ShopPassRequire::Customize(IGameData& gameData) {
    Pass = gameData.Get<ShopPass>(passIndex);
    // Assigning before appending drops any earlier content. Free rewards come first: with 2 free
    // and 3 paid, the list has 5 entries and the paid ones start at index 2.
    RewardValusAll = rewardValus_free;
    RewardValusAll.insert(RewardValusAll.end(), rewardValus_paid.begin(), rewardValus_paid.end());
}

void ShopPassRequire::StaticSetupTableCache(DataTable<ShopPassRequire>& dt) const {
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->passIndex)).push_back(row);
}

void ShopSpeWorldArea::StaticSetupTableCache(DataTable<ShopSpeWorldArea>& dt) const {
    for (const auto* row : dt.GetRows()) dt.SubListForSetup(TableKey(row->groupIndex)).push_back(row);
}

// ---- gacha ----

std::vector<const GachaMenu*> GachaTrainType::Menus() const {
    std::vector<const GachaMenu*> menus;
    // Compares the raw trainType string, not the resolved TrainType pointer, so the result does
    // not depend on the menus having been customized. Order follows the table.
    for (const GachaMenu* menu : GameData()->GetList<GachaMenu>()) {
        if (menu->trainType == id) menus.push_back(menu);
    }
    return menus;
}

// A cost object with an empty category stands for "no cost". Turning it into null here lets
// callers make a single null test.
ValuPtr GachaRun::Cost2Valu() const { return cost2Valu && !cost2Valu->category.empty() ? cost2Valu : nullptr; }
ValuPtr GachaRun::ExtraValu() const { return extraValu && !extraValu->category.empty() ? extraValu : nullptr; }

void GachaMenu::Customize(IGameData& gameData) {
    TrainType = gameData.Get<GachaTrainType>(trainType);
    RunOne = gameData.Get<GachaRun>(runOne);
    RunTen = runTen.empty() ? nullptr : gameData.Get<GachaRun>(runTen);
    Runs.clear();
    // Missing runs are left out rather than stored as null, so Runs can be walked without checks.
    // If only the ten-run resolves, it sits at index 0.
    if (RunOne) Runs.push_back(RunOne);
    if (RunTen) Runs.push_back(RunTen);
    EpicUnitsInRunsCommon.clear();
    // The common list is built from the single run's candidates, so without that run it stays
    // empty.
    if (!RunOne) return;
    std::unordered_set<std::string> tenCandidates;
    if (RunTen) tenCandidates.insert(RunTen->gcObj_candis.begin(), RunTen->gcObj_candis.end());
    for (const std::string& unitID : RunOne->gcObj_candis) {
        const Unit* unit = gameData.Get<Unit>(unitID);
        // Unknown unit ids and units of other grades are skipped silently.
        if (!unit || unit->GradeName() != GameEnums::GradeName::Epic) continue;
        // Without a ten-run the single run alone decides. If the single run offers epics A and B
        // and the ten-run offers B and C, only B is kept; the order is that of the single run.
        if (!RunTen || tenCandidates.contains(unitID)) EpicUnitsInRunsCommon.push_back(unit);
    }
}

bool GachaMenu::ContainsEpicUnit(std::string_view unitID) const {
    for (const Unit* unit : EpicUnitsInRunsCommon) {
        if (unit->id == unitID) return true;
    }
    return false;
}

// ---- market ----

void MarketSet::Customize(IGameData& gameData) {
    // An empty region skips the strict parse and leaves Region at its default, NULL_VAL.
    if (!region.empty()) Region = ParseEnumStrict<GameEnums::Region>(region);
    std::vector<const MarketSetRefreshCost*> costs;
    for (const auto* cost : gameData.GetList<MarketSetRefreshCost>()) {
        if (cost->marketSetID == id) costs.push_back(cost);
    }
    RefreshCosts.clear();
    // Puts the costs in order of count, whatever their order in the table: rows with counts 2, 1,
    // 3 become the costs of refreshes 1, 2, 3. GetRefreshCostFor relies on position n - 1 holding
    // refresh n, so the counts of a set must run from 1 without gaps or repeats.
    for (std::size_t n = 1; n <= costs.size(); ++n) {
        for (const auto* cost : costs) {
            if (cost->count == static_cast<std::int32_t>(n)) {
                RefreshCosts.push_back(cost->refreshCostValu);
                break;
            }
        }
    }
}

const ValuPtr& MarketSet::GetRefreshCostFor(std::int32_t count) const {
    // The limit is the number of cost rows found, not refreshCount. With three costs, 1 to 3 pass
    // while 0 and 4 throw; testing before the cast keeps 0 from turning into a huge index.
    if (count < 1 || count > static_cast<std::int32_t>(RefreshCosts.size())) {
        throw ZRException("MarketSet " + id + ": refresh " + std::to_string(count) + " out of range");
    }
    return RefreshCosts[static_cast<std::size_t>(count - 1)];
}

ValuPtr MarketPrd::GetPriceValu(double discountRate) const {
    // Without a discount the caller gets the record's own object, so it must not change the count
    // on it. A missing price stays null at any rate.
    if (discountRate == 0 || !priceValu) return priceValu;
    ValuPtr copy = priceValu->CreateCopy();
    const double discounted = (1.0 - discountRate) * static_cast<double>(priceValu->GetCount());
    // Stays 1 when the rate is NaN or infinite, since casting such a product to an integer would
    // be undefined.
    std::int64_t count = 1;
    if (std::isfinite(discounted)) {
        // 20% off 100 is 80 however the rate's last bit falls: a product cut toward zero would
        // show 79. The game server must price a discount the same way (a nearly whole count
        // snaps to that whole, any other is cut toward zero), or the shop shows one price and
        // charges another.
        const double nearest = std::round(discounted);
        // The tolerance grows with the amount: 1e-9 for results up to 1, about 0.001 at a million.
        // Half off 3 gives 1.5, which is far from whole and is cut to 1.
        const double cut = std::fabs(discounted - nearest) <= 1e-9 * std::max(1.0, std::fabs(nearest))
                               ? nearest
                               : std::trunc(discounted);
        count = static_cast<std::int64_t>(cut);
    }
    // A discounted price never reaches zero: a rate of 1 gives 0 and a rate above 1 a negative
    // count, and both end as 1.
    copy->SetCount(std::max<std::int64_t>(1, count));
    return copy;
}

// Each type here also has a ZR_JSON_DEFINE line below; a new record needs an entry in both lists.
void RegisterShopRecords(RecordRegistry& registry) {
    registry.Register<ShopPage>();
    registry.Register<ShopDisplay>();
    registry.Register<ShopDisplaySubSlot>();
    registry.Register<ShopDisplayPrdType>();
    registry.Register<ShopTab>();
    registry.Register<ShopPrd>();
    registry.Register<ShopCRM>();
    registry.Register<ShopPass>();
    registry.Register<ShopPassRequire>();
    registry.Register<ShopSpeWorldGroup>();
    registry.Register<ShopSpeWorldArea>();
    registry.Register<ShopSubscr>();
    registry.Register<InApp>();
    registry.Register<InAppRewardEvent>();
    registry.Register<GachaTrainType>();
    registry.Register<GachaMenu>();
    registry.Register<GachaRun>();
    registry.Register<GachaBoxChance>();
    registry.Register<MarketSet>();
    registry.Register<MarketSetRefreshCost>();
    registry.Register<MarketPrd>();
    registry.Register<MarketPrdList>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of ShopRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::ShopPage)
ZR_JSON_DEFINE(GameData::JsonObject::ShopDisplaySubSlot)
ZR_JSON_DEFINE(GameData::JsonObject::ShopDisplayPrdType)
ZR_JSON_DEFINE(GameData::JsonObject::ShopTab)
ZR_JSON_DEFINE(GameData::JsonObject::ShopDisplay)
ZR_JSON_DEFINE(GameData::JsonObject::ShopPrd)
ZR_JSON_DEFINE(GameData::JsonObject::ShopCRM)
ZR_JSON_DEFINE(GameData::JsonObject::ShopPass)
ZR_JSON_DEFINE(GameData::JsonObject::ShopPassRequire)
ZR_JSON_DEFINE(GameData::JsonObject::ShopSpeWorldGroup)
ZR_JSON_DEFINE(GameData::JsonObject::ShopSpeWorldArea)
ZR_JSON_DEFINE(GameData::JsonObject::ShopSubscr)
ZR_JSON_DEFINE(GameData::JsonObject::InApp)
ZR_JSON_DEFINE(GameData::JsonObject::InAppRewardEvent)
ZR_JSON_DEFINE(GameData::JsonObject::GachaTrainType)
ZR_JSON_DEFINE(GameData::JsonObject::GachaRun)
ZR_JSON_DEFINE(GameData::JsonObject::GachaMenu)
ZR_JSON_DEFINE(GameData::JsonObject::GachaBoxChance)
ZR_JSON_DEFINE(GameData::JsonObject::MarketSet)
ZR_JSON_DEFINE(GameData::JsonObject::MarketSetRefreshCost)
ZR_JSON_DEFINE(GameData::JsonObject::MarketPrd)
ZR_JSON_DEFINE(GameData::JsonObject::MarketPrdList)
