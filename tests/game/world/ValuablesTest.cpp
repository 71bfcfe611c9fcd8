// Currency holdings, the paid-diamond rules, the capacity check and the test set calls.
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/world/support/WorldRig.h"

namespace {

using ::testing::ElementsAre;
using WorldTest::Json;
using WorldTest::WorldRig;
using ZR::Types::Valu::Exceed;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuList;

TEST(Valuables, ReadingACurrencyNeverSeenLeavesAZeroEntity) {
    WorldRig rig;
    EXPECT_EQ(rig.facade.GetVaultCurrency(CrnType::essence), 0);
    WorldEntity* e = rig.facade.GetVaultCrnEntity(CrnType::essence);
    // The count is taken after both calls, so it proves that they leave one vault entity between
    // them, not one each.
    EXPECT_EQ(rig.context.GetEntities().size(), 2u);  // the world-instance holder and the vault
    const auto& v = *e->worldVaultValue().Value;
    EXPECT_EQ(v.now, 0);
    EXPECT_EQ(v.added, 0);
    EXPECT_EQ(v.spent, 0);
}

// Paid diamonds are a part of the diamond total, not a separate purse. Spending diamonds uses up
// the paid part first: 20 out of 200 with 30 paid leaves 180 and 10, while 100 takes all 30 paid
// and stops there at 0. An operation on paiddia moves both records by the same amount, so adding
// 50 paid turns 200 and 0 into 250 and 50.
TEST(Valuables, DiamondRulesKeepPaidDiamondsInside) {
    struct Case {
        CrnType op;
        bool spend;
        int64_t amount;
        int64_t paidBefore;
        int64_t diaNow, diaAdded, diaSpent, paidNow, paidAdded, paidSpent;
    };
    // start: 200 diamonds of which paidBefore paid
    const Case cases[] = {
        {CrnType::diamond, true, 100, 30, 100, 0, 100, 0, 0, 30},
        {CrnType::diamond, true, 100, 0, 100, 0, 100, 0, 0, 0},
        {CrnType::diamond, true, 20, 30, 180, 0, 20, 10, 0, 20},
        {CrnType::paiddia, true, 50, 60, 150, 0, 50, 10, 0, 50},
        {CrnType::paiddia, false, 50, 0, 250, 50, 0, 50, 50, 0},
        {CrnType::diamond, true, 300, 0, -100, 0, 300, 0, 0, 0},  // spends are not bounded
    };
    // A new rig for each case keeps the running totals of one case out of the next.
    for (const Case& c : cases) {
        WorldRig rig;
        // Both running totals start at 0, so the added and spent columns hold just what the one
        // operation did.
        rig.facade.SetCrnBase(CrnType::diamond, 200, 0, 0);
        rig.facade.SetCrnBase(CrnType::paiddia, c.paidBefore, 0, 0);
        const int64_t answer = c.spend ? rig.facade.PreSpendCurrency(c.op, c.amount) : rig.facade.PreAddCurrency(c.op, c.amount);
        const auto& dia = rig.facade.GetVaultCrnValue(CrnType::diamond);
        const auto& paid = rig.facade.GetVaultCrnValue(CrnType::paiddia);
        SCOPED_TRACE(std::to_string(c.amount));
        // The returned balance is that of the currency asked for: spending 50 paid out of 60
        // answers 10, although the diamond total stands at 150.
        EXPECT_EQ(answer, c.op == CrnType::diamond ? dia.now : paid.now);
        EXPECT_EQ(dia.now, c.diaNow);
        EXPECT_EQ(dia.added, c.diaAdded);
        EXPECT_EQ(dia.spent, c.diaSpent);
        EXPECT_EQ(paid.now, c.paidNow);
        EXPECT_EQ(paid.added, c.paidAdded);
        EXPECT_EQ(paid.spent, c.paidSpent);
    }
}

// Currency changes are written into the record the entity already holds, so a pointer taken
// earlier keeps showing current values. The two totals are gross: adding 5 and spending 2 gives
// now 3, added 5 and spent 2.
TEST(Valuables, ChangesWriteTheEntitysOwnRecord) {
    WorldRig rig;
    WorldEntity* e = rig.facade.GetVaultCrnEntity(CrnType::gold);
    // Taken before the first change, because the comparison below could not notice a swapped
    // record otherwise.
    const ZR::Res::VaultCrn* record = e->worldVaultValue().Value.get();
    EXPECT_EQ(rig.facade.ProcAddCurrency(CrnType::gold, 5), 5);
    EXPECT_EQ(rig.facade.ProcSpendCurrency(CrnType::gold, 2), 3);
    EXPECT_EQ(e->worldVaultValue().Value.get(), record);
    EXPECT_EQ(record->now, 3);
    EXPECT_EQ(record->added, 5);
    EXPECT_EQ(record->spent, 2);
    EXPECT_EQ(&rig.facade.GetVaultCrnValue(CrnType::gold), record);
}

TEST(Valuables, HeldAmountsOfValuablesAndBoards) {
    WorldRig rig;
    rig.facade.SetCrnBase(CrnType::crystal, 7, 7, 0);
    // The none currency can hold an amount like the others. The 4 shows up again under the NONE
    // board and in the last check of this test.
    rig.facade.SetCrnBase(CrnType::none, 4, 0, 0);
    rig.facade.PreAddItem("herocoin", 3);
    EXPECT_EQ(rig.facade.GetConsumableInt(*ValuObj::CreateValuCRN(CrnType::crystal, 1)), 7);
    EXPECT_EQ(rig.facade.GetConsumableInt(*ValuObj::CreateValuITM("herocoin", 1)), 3);
    // Asking for the held amount of gear answers 0, while adding gear as a consumable throws.
    EXPECT_EQ(rig.facade.GetConsumableInt(*ValuObj::CreateValuGER("G_SWORD", 1)), 0);
    EXPECT_EQ(rig.facade.GetValuBoardCurrencyAmount(World::EValuBoardCurrencyType::herocoin), 3);
    EXPECT_EQ(rig.facade.GetValuBoardCurrencyAmount(World::EValuBoardCurrencyType::CRYSTAL), 7);
    EXPECT_EQ(rig.facade.GetValuBoardCurrencyAmount(World::EValuBoardCurrencyType::NONE), 4);
    EXPECT_EQ(rig.facade.PreAddConsumable(*ValuObj::CreateValuCRN(CrnType::crystal, 3)), 10);
    EXPECT_EQ(rig.facade.PreAddConsumable(*ValuObj::CreateValuITM("herocoin", 2)), 5);
    try {
        rig.facade.PreAddConsumable(*ValuObj::CreateValuGER("G_SWORD", 1));
        FAIL();
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "invalid valuObj Category for Consumable GER");
    }
    // A currency name the client does not know is refused, and no holding is made for it.
    auto unknown = ValuObj::CreateValuCRN(CrnType::crystal, 1);
    // CreateValuCRN takes an enum value, so an unknown name can only be put in afterwards, as
    // text.
    unknown->CRN->type = "ruby";
    // Reading and adding both have to refuse the name, with the same message.
    for (const bool add : {false, true}) {
        try {
            add ? rig.facade.PreAddConsumable(*unknown) : rig.facade.GetConsumableInt(*unknown);
            FAIL() << add;
        } catch (const ZRException& e) {
            EXPECT_STREQ(e.what(), "Requested value 'ruby' was not found.");
        }
    }
    // Still 4, so the unknown name was not booked under none as a fallback.
    EXPECT_EQ(rig.facade.GetVaultCurrency(CrnType::none), 4);
}

// Category and the member of the same name are set together, by hand, since the category tells
// which member is filled.
ZR::Types::Valu::ValuPtr Unit(const std::string& id) {
    auto v = std::make_shared<ValuObj>();
    v->category = "UNT";
    v->UNT.emplace();
    v->UNT->unitID = id;
    return v;
}

ZR::Types::Valu::ValuPtr Relic(const std::string& id) {
    auto v = std::make_shared<ValuObj>();
    v->category = "RLC";
    v->RLC.emplace();
    v->RLC->typeID = id;
    return v;
}

// A hero here is just an entity with a guid and null unit data, which is enough to take up a unit
// slot in the capacity check.
void AddHero(WorldRig& rig, const std::string& guid) {
    WorldEntity* e = rig.context.CreateEntity();
    e->AddWorldGDUnit(nullptr);
    e->AddWorldUnitGuid(guid);
}

// Entries with the same id are added up with what is already held, and reaching a cap exactly
// still fits. With 8 potions held and a cap of 10, 1 + 1 passes and 2 + 1 fails; with 4 swords and
// a cap of 5, one more passes and two fail; with 1 relic and a cap of 3, two pass and three fail.
// The answer names the category that failed, and currency is not limited.
TEST(CanAddAllValuables, ChecksItemsHeroesGearRelicsInThisOrderAndACapFits) {
    WorldRig rig;
    rig.facade.PreAddItem("POTION", 8);  // maxCount 10
    AddHero(rig, "u1");
    AddHero(rig, "u2");  // SLOT_UNIT at count 0 holds 2
    rig.facade.GetColdGearEntity("G_SWORD#U0")->ReplaceWorldArmoryColdGearCount(4);  // cap 5
    rig.facade.GetColdRelicEntity("CR#R_CROWN")->ReplaceWorldDepotColdRelicCount(1);  // cap 3
    const auto potion = [](int32_t n) { return ValuObj::CreateValuITM("POTION", n); };
    struct Case {
        ValuList valus;
        Exceed expected;
    };
    const Case cases[] = {
        {{potion(1), potion(1)}, Exceed::NONE},
        {{potion(2), potion(1)}, Exceed::ITM},
        {{potion(3), Unit("U")}, Exceed::ITM},  // items before heroes
        {{ValuObj::CreateValuITM("FREE_STONE", 1'000'000)}, Exceed::NONE},  // maxCount 0: no cap
        {{Unit("U")}, Exceed::UNT},
        {{ValuObj::CreateValuGER("G_SWORD", 1)}, Exceed::NONE},
        {{ValuObj::CreateValuGER("G_SWORD", 1), ValuObj::CreateValuGER("G_SWORD", 1)}, Exceed::GER},
        {{Relic("R_CROWN"), Relic("R_CROWN")}, Exceed::NONE},
        {{Relic("R_CROWN"), Relic("R_CROWN"), Relic("R_CROWN")}, Exceed::RLC},
        {{ValuObj::CreateValuCRN(CrnType::gold, 1'000'000'000)}, Exceed::NONE},
    };
    // The cases share one rig, which works because the check stores nothing: a case that added its
    // potions would shift the results of those after it.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(rig.facade.CanAddAllValuables(cases[i].valus), cases[i].expected) << "case " << i;
    }
    // the VIP unit-slot bonus raises the hero limit
    rig.context.ReplaceWorldHeroShopVipLevel(1);
    // The same list gave UNT above with both slots taken.
    EXPECT_EQ(rig.facade.CanAddAllValuables({Unit("U")}), Exceed::NONE);
}

// An empty Constant table leaves the gear cap undefined, which counts as no limit and not as a
// limit of 0.
TEST(CanAddAllValuables, WithoutAGearCapNoGearAmountFails) {
    WorldRig rig(std::map<std::string, std::string>{{"Constant", "[]"}});
    EXPECT_EQ(rig.facade.CanAddAllValuables({ValuObj::CreateValuGER("G_SWORD", 1'000)}), Exceed::NONE);
}

// The set calls turn a target into a difference and send that as an add or a spend. With 10 gold
// held, the clamped target 9'999'999'999'999'999 is sent as an add of 10 less.
TEST(TestSetCalls, CurrencyClampsToTheLargestTestValue) {
    WorldRig rig;
    rig.facade.SetCrnBase(CrnType::gold, 10, 10, 0);
    EXPECT_TRUE(rig.facade.CallTestSetCurrencyPre(CrnType::gold, std::numeric_limits<int64_t>::max()));
    EXPECT_EQ(rig.facade.GetVaultCurrency(CrnType::gold), 9'999'999'999'999'999);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "player/testAddValuablePre");
    EXPECT_EQ(rig.server.Last().request, Json({{"valuTxt", ValuObj::CreateValuCRN(CrnType::gold, 9'999'999'999'999'989)->ToString()}}));
    // The holding already equals the target, so the call answers false and sends nothing, which
    // the count of 2 calls below confirms.
    EXPECT_FALSE(rig.facade.CallTestSetCurrencyPre(CrnType::gold, 9'999'999'999'999'999));
    EXPECT_TRUE(rig.facade.CallTestSetCurrencyPre(CrnType::gold, 1));
    EXPECT_EQ(rig.server.Last().cmd, "player/testSpendValuablePre");
    EXPECT_EQ(rig.server.calls.size(), 2u);
    // the reply's changes are applied when OK
    rig.server.Deliver();
    EXPECT_EQ(rig.worldInst.applied.size(), 2u);
}

TEST(TestSetCalls, ItemLimitsByMaxCountOnlyWhenThereIsOne) {
    WorldRig rig;
    EXPECT_TRUE(rig.facade.CallTestSetItemPre("POTION", 50));
    // The target 50 is cut to the maxCount of 10.
    EXPECT_EQ(rig.facade.GetInvenItemCount("POTION"), 10);
    // an item without a cap is set to the value asked, not emptied
    EXPECT_TRUE(rig.facade.CallTestSetItemPre("FREE_STONE", 40));
    EXPECT_EQ(rig.facade.GetInvenItemCount("FREE_STONE"), 40);
    EXPECT_TRUE(rig.facade.CallTestSetItemPre("FREE_STONE", 15));
    EXPECT_EQ(rig.facade.GetInvenItemCount("FREE_STONE"), 15);
    // Going from 40 down to 15 is a spend, hence the third command.
    EXPECT_EQ(rig.server.Commands(), (std::vector<std::string>{"player/testAddValuablePre", "player/testAddValuablePre",
                                                                "player/testSpendValuablePre"}));
}

// The difference is worked out from the hero's VIP points and not from the inventory: 50 asked
// with 20 held sends 30. Neither the points nor an inventory item change locally.
TEST(TestSetCalls, VipPointsAreSentButNeverPredicted) {
    WorldRig rig;
    rig.context.ReplaceWorldHeroShopVipPoint(20);
    EXPECT_TRUE(rig.facade.CallTestSetItemPre("VIP_PT", 50));
    EXPECT_EQ(rig.context.worldHeroShopVipPoint().Value, 20);
    EXPECT_EQ(rig.facade.GetInvenItemCount("VIP_PT"), 0);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().request, Json({{"valuTxt", ValuObj::CreateValuITM("VIP_PT", 30)->ToString()}}));
}

TEST(TestSetCalls, RefusedOutsideTestBuildsBeforeAnythingChanges) {
    WorldRig rig;
    rig.testBuild = false;
    EXPECT_THROW(rig.facade.CallTestSetCurrencyPre(CrnType::gold, 100), ZRException);
    EXPECT_THROW(rig.facade.CallTestSetItemPre("POTION", 3), ZRException);
    EXPECT_THROW(rig.facade.CallTestAddValuablePre(*ValuObj::CreateValuCRN(CrnType::gold, 1)), ZRException);
    // These calls normally change the local holdings without waiting for the reply, so the zeros
    // show that the refusal comes before that step.
    EXPECT_EQ(rig.facade.GetVaultCurrency(CrnType::gold), 0);
    EXPECT_EQ(rig.facade.GetInvenItemCount("POTION"), 0);
    EXPECT_TRUE(rig.server.calls.empty());
}

// Each refusal has a single cause: gold is a consumable but its amount is 0, and the sword's
// amount is 1 but gear is no consumable.
TEST(TestSetCalls, AddAndSpendTakeOnlyPositiveConsumables) {
    WorldRig rig;
    try {
        rig.facade.CallTestSpendValuablePre(*ValuObj::CreateValuCRN(CrnType::gold, 0));
        FAIL();
    } catch (const ZRException& e) {
        EXPECT_EQ(std::string(e.what()), "CallTestSpendValuablePre is only for Consumable and should be > 0 (" +
                                             ValuObj::CreateValuCRN(CrnType::gold, 0)->ToString() + ")");
    }
    EXPECT_THROW(rig.facade.CallTestAddValuablePre(*ValuObj::CreateValuGER("G_SWORD", 1)), ZRException);
    EXPECT_TRUE(rig.server.calls.empty());
}

}  // namespace
