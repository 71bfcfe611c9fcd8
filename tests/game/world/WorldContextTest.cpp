// The World context's unique components and the facade's own fields.
#include <gtest/gtest.h>

#include "platform/ecs/Exceptions.h"
#include "game/world/support/WorldRig.h"

namespace {

using WorldTest::WorldRig;

// Replace works with or without an existing value: the first call creates the entity, and the
// second keeps it and changes the component. The pointer comparison matters because code holding
// the entity would otherwise be left with an old one.
TEST(WorldContextUniques, ReplaceCreatesTheEntityThenReplacesOnIt) {
    WorldContext context;
    EXPECT_FALSE(context.hasWorldAccountPower());
    context.ReplaceWorldAccountPower(5);
    WorldEntity* first = context.worldAccountPowerEntity();
    ASSERT_NE(first, nullptr);
    context.ReplaceWorldAccountPower(7);
    EXPECT_EQ(context.worldAccountPowerEntity(), first);
    EXPECT_EQ(context.worldAccountPower().Value, 7);
    context.RemoveWorldAccountPower();
    EXPECT_FALSE(context.hasWorldAccountPower());
}

// Set is the strict counterpart of Replace: it refuses when the value exists. The full text is
// compared, so a change to the wording, the line breaks or the suggested call fails here.
TEST(WorldContextUniques, ASecondSetFailsWithTheMessageAndHintAndKeepsTheFirstValue) {
    WorldContext context;
    context.SetWorldAccountPower(11);
    try {
        context.SetWorldAccountPower(12);
        FAIL() << "the second Set must fail";
    } catch (const Ecs::UniqueComponentException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Could not set WorldAccountPower!\nWorld already has an entity with World.AccountPowerComponent!\n"
                  "You should check if the context already has a worldAccountPowerEntity before setting it or use "
                  "context.ReplaceWorldAccountPower().");
    }
    EXPECT_EQ(context.worldAccountPower().Value, 11);
    // The refused Set must not leave a second, empty entity behind.
    EXPECT_EQ(context.GetEntities().size(), 1u);
}

// A unique flag has no value; it is true exactly while its entity exists. Setting it to the state
// it already has changes nothing, so a repeated true keeps one entity and a repeated false is
// harmless on an empty context.
TEST(WorldContextUniques, UniqueFlagMakesOneEntityAndDestroysIt) {
    WorldContext context;
    context.isWorldListenerUI(true);
    context.isWorldListenerUI(true);
    EXPECT_EQ(context.GetEntities().size(), 1u);
    context.isWorldListenerUI(false);
    EXPECT_FALSE(context.isWorldListenerUI());
    EXPECT_TRUE(context.GetEntities().empty());
    context.isWorldListenerUI(false);
    EXPECT_TRUE(context.GetEntities().empty());
}

// The facade's fields are its own members, outside the context, so Reset does not touch them and
// code that wants them cleared must do so itself.
TEST(WorldFacadeFields, SurviveAResetWhileTheUniquesGo) {
    WorldRig rig;
    EXPECT_EQ(rig.facade.SPE_MARKET_SET_IDS,
              (std::vector<std::string>{"SPE_ROYAL", "SPE_UNDERDOG", "SPE_BAZ", "SPE_PORT", "SPE_GOLDENDRAGON",
                                        "SPE_DEL", "SPE_ALL"}));
    rig.facade.LastRefreshedPageID = "GDShopPageRefresh@DAILY#3";
    rig.facade.AlreadyVIPLevel = 4;
    rig.facade.RegionTrainGachaSelectedRegion = "ROYAL";
    rig.context.ReplaceWorldHeroGrowthLevel(9);
    rig.context.Reset();
    EXPECT_FALSE(rig.context.hasWorldHeroGrowthLevel());
    // The registered service is a unique component too, so Reset drops it and it must be
    // registered again before it is looked up through the context.
    EXPECT_FALSE(rig.context.hasWorldWorldInstService());
    EXPECT_EQ(rig.facade.LastRefreshedPageID, "GDShopPageRefresh@DAILY#3");
    EXPECT_EQ(rig.facade.AlreadyVIPLevel, 4);
    EXPECT_EQ(rig.facade.RegionTrainGachaSelectedRegion, "ROYAL");
    EXPECT_EQ(rig.facade.SPE_MARKET_SET_IDS.size(), 7u);
}

// Addresses are compared because WI must hand out the registered object itself and not a copy.
TEST(WorldFacadeFields, WIIsTheRegisteredService) {
    WorldRig rig;
    EXPECT_EQ(&rig.facade.WI(), &rig.worldInst);
}

}  // namespace
