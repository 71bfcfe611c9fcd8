// The relic helper service and the small World helpers: icon paths, unit comparers.
#include <gtest/gtest.h>

#include "contexts/WorldMatcher.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/world/RelicHelperService.h"
#include "game/world/WorldHelpers.h"
#include "game/world/support/WorldRig.h"

namespace {

// Extends the common rig with a relic helper and a chosen RELIC_MAX_LEVEL, passed in as game data
// text because the limit is a constant of the data. The helper is built on the rig's facade, which
// exists by then since the base is constructed first, and the context receives its address. A test
// makes its relics or offers on the rig and asks the helper.
struct HelperRig : WorldTest::WorldRig {
    explicit HelperRig(const char* maxLevel)
        : WorldRig({{"Constant", std::string(R"([{"key":"RELIC_MAX_LEVEL","value":")") + maxLevel + R"("}])"}}),
          helper(facade) {
        context.SetWorldRelicHelperService(&helper);
    }
    WorldEntity* Relic(int32_t level) {
        WorldEntity* e = context.CreateEntity();
        // A relic's level lives in the same component as a unit's level.
        e->AddWorldUnitFollowLevel(level);
        return e;
    }
    World::RelicHelperService helper;
};

TEST(RelicHelper, TheExpectedLevelStopsAtTheMaximum) {
    for (const auto& [maxLevel, expected] : {std::pair{"10", 6}, std::pair{"5", 5}}) {
        HelperRig rig(maxLevel);
        WorldEntity* relic = rig.Relic(3);
        // The levels of the offered relics are added to the relic's own: 3 + 1 + 2 = 6. With a
        // maximum of 10 that stands, with 5 it is cut to 5.
        EXPECT_EQ(rig.helper.GetExpectingRelicNextLevel(*relic, {rig.Relic(1), rig.Relic(2)}), expected) << maxLevel;
        EXPECT_FALSE(rig.helper.IsRelicMaxLevel(*relic));
        EXPECT_TRUE(rig.helper.IsRelicMaxLevel(*rig.Relic(std::stoi(maxLevel))));
    }
}

TEST(RelicHelper, OfferedRelicsAreOnSaleUntilOneIsBought) {
    HelperRig rig("10");
    // No offers at all also counts as on sale, so the answer does not prove that there is
    // something to buy.
    EXPECT_TRUE(rig.helper.IsOfferedRelicsOnSale());
    for (int32_t i = 0; i < 2; ++i) {
        WorldEntity* e = rig.context.CreateEntity();
        e->AddWorldRelicOfferIndex(i);
        e->AddWorldRelicOfferBought(false);
    }
    EXPECT_TRUE(rig.helper.IsOfferedRelicsOnSale());
    // The two offers are alike, so it does not matter which of them index 1 picks: one bought
    // offer ends the sale for both.
    rig.context.GetGroup(WorldMatcher::WorldRelicOfferIndex()).GetEntities()[1]->ReplaceWorldRelicOfferBought(true);
    EXPECT_FALSE(rig.helper.IsOfferedRelicsOnSale());
}

TEST(WorldHelpers, IconPathsByCategory) {
    HelperRig rig("10");
    using ZR::Types::Valu::ValuObj;
    const auto& data = *rig.data.holder;
    // The path is built from the item's category and id; the amount of 3 plays no part.
    EXPECT_EQ(World::GetIconImagePath(data, *ValuObj::CreateValuITM("POTION", 3)), "Item/material/POTION");
    ValuObj hxp;
    hxp.category = "HXP";
    hxp.HXP.emplace();
    hxp.HXP->xp = 999;
    EXPECT_EQ(World::GetIconImagePath(data, hxp), "Other/HeroXP");
    ValuObj odd;
    odd.category = "XYZ";
    // A try block is used because the message is checked too; FAIL covers the case that nothing is
    // thrown.
    try {
        World::GetIconImagePath(data, odd);
        FAIL();
    } catch (const World::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "valuable category XYZ");
    }
    // A known category with an unknown item fails with another exception type than an unknown
    // category does.
    EXPECT_THROW(World::GetIconImagePath(data, *ValuObj::CreateValuITM("NO_SUCH_ITEM", 1)), ZRException);
}

TEST(WorldHelpers, UnitComparersSortLowFirst) {
    HelperRig rig("10");
    const auto* royal = rig.data.holder->Get<GameData::JsonObject::Unit>("U_ROYAL_TNK");
    const auto* port = rig.data.holder->Get<GameData::JsonObject::Unit>("U_PORT_TNK");
    WorldEntity* x = rig.context.CreateEntity();
    x->AddWorldGDUnit(royal);
    x->AddWorldUnitFollowLevel(5);
    x->AddWorldUnitDefaultPower(100);
    WorldEntity* y = rig.context.CreateEntity();
    y->AddWorldGDUnit(port);
    y->AddWorldUnitFollowLevel(5);
    y->AddWorldUnitDefaultPower(90);
    using namespace World::EngineEntityComparison;
    EXPECT_EQ(CompareGrade(*x, *y), -1) << "rarity 1 before 2";
    EXPECT_EQ(CompareLevel(*x, *y), 0);
    // The comparers answer -1, 0 or 1 for the first argument against the second: 100 against 90
    // gives 1, so the weaker unit sorts first.
    EXPECT_EQ(ComparePower(*x, *y), 1);
    // Regions do not sort by name, or PORT would come first.
    EXPECT_EQ(CompareRegion(*x, *y), -1) << "ROYAL before PORT";
}

}  // namespace
