/*
 * Checks which cost a gacha pull uses, how many pulls the held items pay for, and which trains and
 * region menus are open. Tests put items and diamonds into the context as entities and ask World
 * functions that combine them with the tables below. The zone reached decides whether the free and
 * pickup trains join the overall count.
 */
#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/world/WorldGacha.h"

namespace {

using WorldAreaTest::AreaFixture;

// The normal train's one pull costs 1 ticket or 100 diamonds (second cost), its ten pull 10
// tickets; the free train's pull costs 1 friend ticket and has an empty second cost.
AreaFixture MakeFixture() {
    // Z1 costs 0 tickets to probe the count against a zero price. REGION_TRAIN has neither a train
    // row nor a menu, and the single unlock row opens the friend and pickup trains at zone 99.
    return AreaFixture({{"GachaTrainType", R"([{"id":"NORMAL_TRAIN"},{"id":"FREE_TRAIN"},{"id":"PICKUP_TRAIN"}])"},
                        {"GachaRun", R"([
        {"id":"N1","menuID":"GM_N","cost1Valu":{"category":"ITM","ITM":{"itemID":"ticket","count":1}},
         "cost2Valu":{"category":"CRN","CRN":{"type":"diamond","amount":100}}},
        {"id":"N10","menuID":"GM_N","cost1Valu":{"category":"ITM","ITM":{"itemID":"ticket","count":10}},"cost2Valu":{"category":""}},
        {"id":"F1","menuID":"GM_F","cost1Valu":{"category":"ITM","ITM":{"itemID":"friendticket","count":1}},"cost2Valu":{"category":""}},
        {"id":"Z1","menuID":"GM_Z","cost1Valu":{"category":"ITM","ITM":{"itemID":"ticket","count":0}},"cost2Valu":{"category":""}}])"},
                        {"GachaMenu", R"([{"id":"GM_N","trainType":"NORMAL_TRAIN","runOne":"N1","runTen":"N10"},
                                          {"id":"GM_F","trainType":"FREE_TRAIN","runOne":"F1"},
                                          {"id":"GM_Z","trainType":"PICKUP_TRAIN","runOne":"Z1"}])"},
                        {"Unit", "[]"},
                        {"StageUnlock", R"([{"area":9,"wave":9,"zoneV2":99,"unlockIDs":["station_friend_gatch","station_pickup_gatch"]}])"}});
}

void Hold(AreaFixture& fx, const std::string& itemID, int32_t count) {
    WorldEntity* e = fx.Make();
    e->AddWorldInvenItemID(itemID);
    e->AddWorldInvenItemCount(count);
}

// The amount lives in a shared record, so a test can change it later without replacing the
// component.
void HoldDiamonds(AreaFixture& fx, int64_t amount) {
    WorldEntity* e = fx.Make();
    e->AddWorldVaultCrnType(CrnType::diamond);
    auto crn = std::make_shared<ZR::Res::VaultCrn>();
    crn->now = amount;
    e->AddWorldVaultValue(crn);
}

TEST(GachaTest, TheSecondCostIsOfferedOnlyWhenItIsHeld) {
    AreaFixture fx = MakeFixture();
    const auto& n1 = *fx.holder->Get<GameData::JsonObject::GachaRun>("N1");
    const auto& f1 = *fx.holder->Get<GameData::JsonObject::GachaRun>("F1");
    Hold(fx, "ticket", 25);
    // One short of the 100 that N1 asks for, so the choice stays with the first cost.
    HoldDiamonds(fx, 99);
    EXPECT_EQ(World::GetCurrentCostNoForGacha(fx.f(), n1), 1);
    // Relies on HoldDiamonds having been called once, as it takes the single entity with a
    // currency type.
    fx.context.GetGroup(WorldMatcher::WorldVaultCrnType()).GetSingleEntity()->worldVaultValue().Value->now = 100;
    EXPECT_EQ(World::GetCurrentCostNoForGacha(fx.f(), n1), 2) << "even with the first cost held too";
    EXPECT_EQ(World::GetCurrentCostNoForGacha(fx.f(), f1), 1) << "an empty second cost is none";
}

TEST(GachaTest, PullsPayableByItemsOverTheOpenTrains) {
    AreaFixture fx = MakeFixture();
    fx.context.SetWorldMainDungeonZone(1);
    Hold(fx, "ticket", 25);
    Hold(fx, "friendticket", 3);
    // Each run is measured against the full stock: 25 / 1 = 25 single pulls and 25 / 10 = 2 ten
    // pulls, rounded down. The tickets are not shared out between the two, and a ten pull counts
    // as one.
    EXPECT_EQ(World::GetGachaAvailCountByItemCost(fx.f(), GameEnums::ETrainType::NORMAL_TRAIN), 27) << "25 + 2";
    EXPECT_EQ(World::GetGachaAvailCountByItemCost(fx.f(), GameEnums::ETrainType::FREE_TRAIN), 3);
    // A price of 0 gives 0 pulls, which also keeps the count from dividing by zero.
    EXPECT_EQ(World::GetGachaAvailCountByItemCost(fx.f(), GameEnums::ETrainType::PICKUP_TRAIN), 0) << "a cost of 0";
    EXPECT_EQ(World::GetGachaAvailCountByItemCost(fx.f(), GameEnums::ETrainType::REGION_TRAIN), 0) << "no row";
    // Asking for one train, as above, ignores whether it is open; this total over all trains does
    // not. At zone 1 the 3 free pulls are left out, at zone 99 they join: 27 + 3 + 0 = 30.
    EXPECT_EQ(World::GetGachaAvailCountByItemCost(fx.f()), 27) << "the free train is closed";
    fx.context.ReplaceWorldMainDungeonZone(99);
    EXPECT_EQ(World::GetGachaAvailCountByItemCost(fx.f()), 30);
    // No unlock id in the tables stands for this train, and it counts as open.
    EXPECT_TRUE(World::IsUnlockTrain(fx.f(), "REGION_TRAIN"));
}

TEST(GachaTest, ConsumablesAndTheRegionOpening) {
    AreaFixture fx = MakeFixture();
    ZR::Types::Valu::ValuObj unit;
    unit.category = "UNT";
    // A unit cannot be asked for as a price: the check throws instead of answering false, so
    // callers must not pass this category.
    EXPECT_THROW(World::HasConsumable(fx.f(), unit), World::NotImplementedException);
    ZR::Types::Valu::ValuObj zero;
    zero.category = "ITM";
    zero.ITM = ZR::Types::Valu::ValuITM{"ticket", 0};
    EXPECT_EQ(World::GetConsumableRepeatCount(fx.f(), zero), 0);
    fx.context.SetWorldGachaRegionOpen("open@2", {"M1"}, "");
    // Both the opening's key and the menu id have to match; a menu listed under "open@2" is not
    // open for "open@1".
    EXPECT_TRUE(World::IsGachaRegionMenuIDOpen(fx.f(), "open@2", "M1"));
    EXPECT_FALSE(World::IsGachaRegionMenuIDOpen(fx.f(), "open@1", "M1")) << "an earlier opening";
    fx.context.SetWorldGachaPickup("");
    EXPECT_FALSE(World::GetPickupGachaUnitIDValid(fx.f(), *fx.holder->Get<GameData::JsonObject::GachaMenu>("GM_N")));
}

}  // namespace
