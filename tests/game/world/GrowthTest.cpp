// The account level-up, account states, capacity limits and the connection time.
#include <limits>
#include <nlohmann/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/world/support/WorldRig.h"

namespace {

using ::testing::ElementsAre;
using WorldTest::Json;
using WorldTest::WorldRig;

// HeroLevel wxp of levels 1..6: 50, 80, 100, 200, 300, 400 (no row for 7).
void SetGrowth(WorldRig& rig, int32_t level, int32_t exp, int32_t stacked) {
    // The values are written straight into the context, so nothing is sent and the rules of
    // AddHeroExpStacked don't apply. Calling it again in the same test simply overwrites the
    // earlier state.
    rig.context.ReplaceWorldHeroGrowthLevel(level);
    rig.context.ReplaceWorldHeroGrowthExp(exp);
    rig.context.ReplaceWorldHeroGrowthExpStacked(stacked);
}

// The pool is the experience within the level plus the stack, spent row by row on the wxp of the
// level being left. A level without a following row is the end, however large the pool.
TEST(HeroGrowth, TheLevelReachedByThePool) {
    WorldRig rig;
    SetGrowth(rig, 3, 50, 400);  // pool 450: 100 to level 4, 200 to level 5, 150 left
    EXPECT_EQ(rig.facade.GetHeroLevelUpMaxAvail(), 5);
    SetGrowth(rig, 6, 0, 100000);  // the last row: no level beyond
    EXPECT_EQ(rig.facade.GetHeroLevelUpMaxAvail(), 6);
    // One point short of the 50 that level 1 asks for, so the level stays.
    SetGrowth(rig, 1, 0, 49);
    EXPECT_EQ(rig.facade.GetHeroLevelUpMaxAvail(), 1);
}

// Only a positive amount changes the stack: 5 stays 5 after 0 and -3, then 4 makes it 9.
TEST(HeroGrowth, StackingIgnoresZeroAndNegative) {
    WorldRig rig;
    SetGrowth(rig, 1, 0, 5);
    rig.facade.AddHeroExpStacked(0);
    rig.facade.AddHeroExpStacked(-3);
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, 5);
    rig.facade.AddHeroExpStacked(4);
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, 9);
}

// A server's wild experience grant holds the stack at its top; a level at the top of the type
// reaches no further level.
TEST(HeroGrowth, AWildGrantSaturatesTheStack) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    WorldRig rig;
    SetGrowth(rig, 1, 0, 120);
    // 120 plus the largest int32 doesn't fit the type, so a plain sum would overflow. The stack
    // has to stop at the top, and a second grant must leave it there.
    rig.facade.AddHeroExpStacked(kTop);
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, kTop);
    rig.facade.AddHeroExpStacked(kTop);
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, kTop);
    // With the level itself at the top, even working out the next level would overflow, so the
    // search has to end before it adds one.
    SetGrowth(rig, kTop, 0, kTop);
    EXPECT_EQ(rig.facade.GetHeroLevelUpMaxAvail(), kTop);
}

// The call goes through two stages: sending empties the stack at once, while level and experience
// change only on delivery, here through the callback handing the reply to UpdateHeroGrowth.
TEST(HeroGrowth, LevelUpSendsTheStackAndLogsTheNewLevel) {
    WorldRig rig;
    SetGrowth(rig, 3, 50, 400);
    rig.server.Reply("field/levelUpHero", WorldTest::ReplyFixture("world1/replies/field_levelUpHero"));
    std::vector<std::string> order;
    EXPECT_TRUE(rig.facade.CallLevelUpHero([&](const ZR::Res::FieldLevelUpHero& r) {
        // Storing the number of logs at callback time is what proves the order, since after
        // Deliver both the callback and the log record are already there.
        order.push_back("callback, logs: " + std::to_string(rig.logs.size()));
        rig.facade.UpdateHeroGrowth(r.heroGrowth);
    }));
    // Checked before Deliver: the 400 leaves the stack when the call is sent, so it can't be spent
    // twice while the reply is awaited.
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, 0);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().cmd, "field/levelUpHero");
    EXPECT_EQ(rig.server.Last().request, Json({{"oldLv", 3}, {"newLv", 5}, {"expToUse", 400}}));
    rig.server.Deliver();
    EXPECT_THAT(order, ElementsAre("callback, logs: 0"));
    EXPECT_EQ(rig.context.worldHeroGrowthLevel().Value, 5);
    // 50 + 400 makes 450; less 100 for level 3 and 200 for level 4, 150 is left in level 5.
    EXPECT_EQ(rig.context.worldHeroGrowthExp().Value, 150);
    ASSERT_EQ(rig.worldInst.applied.size(), 1u);
    EXPECT_EQ(rig.worldInst.applied[0].size(), 1u);
    // the player-level record follows the callback
    ASSERT_THAT(rig.LogNames(), ElementsAre("common_player_level"));
    // The callback has already moved the context to level 5 by now, so the old level in the record
    // must be one kept from before it ran.
    EXPECT_EQ(rig.logs[0].data["old_pl"], 3);
    EXPECT_EQ(rig.logs[0].data["cur_pl"], 5);
}

// The result tells whether a level is gained, not whether a call was sent. With 80 in the pool it
// is false, yet the 30 are sent with newLv equal to oldLv and the stack is emptied.
TEST(HeroGrowth, WithoutALevelGainTheCallStillGoesOut) {
    WorldRig rig;
    SetGrowth(rig, 3, 50, 30);  // wxp of 3 is 100 > 80
    EXPECT_FALSE(rig.facade.CallLevelUpHero({}));
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().request, Json({{"oldLv", 3}, {"newLv", 3}, {"expToUse", 30}}));
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, 0);
    // With an empty stack there is nothing to hand over, so no call follows and the count stays at
    // 1.
    SetGrowth(rig, 3, 50, 0);
    EXPECT_FALSE(rig.facade.CallLevelUpHero({}));
    EXPECT_EQ(rig.server.calls.size(), 1u);
}

// A refusal must undo the emptying done at sending. The caller's callback isn't run, the level
// stays and no log is written.
TEST(HeroGrowth, ARefusedLevelUpPutsTheExperienceBack) {
    WorldRig rig;
    SetGrowth(rig, 3, 50, 400);
    int called = 0;
    rig.server.ReplyFec("field/levelUpHero", "ERR_LEVEL");
    rig.facade.CallLevelUpHero([&](const auto&) { ++called; });
    rig.facade.AddHeroExpStacked(7);  // earned while the call was out
    rig.server.Deliver();
    EXPECT_EQ(called, 0);
    // The refund is added to what came in meanwhile, 400 + 7. Writing the old stack back would
    // lose the 7.
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, 407);
    EXPECT_EQ(rig.context.worldHeroGrowthLevel().Value, 3);
    EXPECT_TRUE(rig.logs.empty());
}

TEST(HeroGrowth, TestExperienceCallIsForTestBuildsAndChangesNothingLocally) {
    WorldRig rig;
    SetGrowth(rig, 1, 0, 0);
    int called = 0;
    rig.facade.CallTestAddHeroExpStacked(40, [&](const auto&) { ++called; });
    EXPECT_EQ(rig.server.Last().request, Json({{"expToAdd", 40}}));
    rig.server.Deliver();
    EXPECT_EQ(called, 1);
    // The stack stays at 0 even after the reply, so the amount asked for isn't added by the
    // client.
    EXPECT_EQ(rig.context.worldHeroGrowthExpStacked().Value, 0);
    rig.testBuild = false;
    EXPECT_THROW(rig.facade.CallTestAddHeroExpStacked(40, {}), ZRException);
    // The exception comes before anything is sent: the only call counted is the earlier one.
    EXPECT_EQ(rig.server.calls.size(), 1u);
}

// A set writes the local value at once and sends only if it differs from the current one. A state
// never set reads as false, or 0 for a number.
TEST(AccountStates, AnEqualValueSendsNothingAndRepliesApplyWhateverTheCode) {
    WorldRig rig;
    EXPECT_FALSE(rig.facade.GetHeroStateBoolValue("hst#b#auto_unit_disassem"));
    int failures = 0;
    rig.facade.SetHeroStateBool("hst#b#auto_unit_disassem", true, [&] { ++failures; });
    rig.facade.SetHeroStateBool("hst#b#auto_unit_disassem", true);
    // This state was never set, so false equals its current value and no call goes out. The line
    // before it is skipped too, as the first set has already made the value true.
    rig.facade.SetHeroStateBool("hst#b#3x_speed_unlocked", false);
    ASSERT_EQ(rig.server.calls.size(), 1u);
    EXPECT_EQ(rig.server.Last().request, Json({{"hstKey", "hst#b#auto_unit_disassem"}, {"valBool", true}}));
    EXPECT_TRUE(rig.facade.GetHeroStateBoolValue("hst#b#auto_unit_disassem"));

    rig.server.ReplyFec("player/setHeroStateInt", "ERR");
    rig.facade.SetHeroStateInt("hst#i#seen", 4);
    rig.server.Fail("player/setHeroStateBool");
    rig.facade.SetHeroStateBool("hst#b#auto_unit_disassem", false, [&] { ++failures; });
    rig.server.Deliver();
    EXPECT_EQ(rig.worldInst.applied.size(), 2u);  // the OK one and the refused one
    // Only the call that got no reply at all runs its failure callback; the earlier successful
    // set, which shares the counter, doesn't.
    EXPECT_EQ(failures, 1);
    // The value written at sending isn't rolled back when the server refuses it.
    EXPECT_EQ(rig.facade.GetHeroStateIntValue("hst#i#seen"), 4);  // stays as set
    EXPECT_EQ(rig.facade.GetHeroHighValue("unit#level"), 0);
}

// The limit is read from the row of the current expansion count: 0 gives 2, 1 gives 3 and 2 gives
// 4. The price is read from the row after it, and 0 there means that no such row exists.
TEST(CapacityLimits, CountsFromTheRowsOfTheExpansion) {
    WorldRig rig;
    WorldEntity* slot = rig.facade.GetSlotLimitEntity("SLOT_UNIT");
    EXPECT_EQ(rig.facade.GetCurrSlotLimitCount(*slot), 2);
    slot->ReplaceWorldHeroSlotExpandCount(2);
    EXPECT_EQ(rig.facade.GetCurrSlotLimitCount(*slot), 4);
    EXPECT_EQ(rig.facade.GetNextSlotExpandCostDiamond(*slot), 0);  // no row for 3
    slot->ReplaceWorldHeroSlotExpandCount(1);
    EXPECT_EQ(rig.facade.GetNextSlotExpandCostDiamond(*slot), 200);
    EXPECT_EQ(rig.facade.GetHeroSlotLimitCurr("SLOT_UNIT"), 3);
    rig.context.ReplaceWorldHeroShopVipLevel(1);
    // VIP level 1 adds one slot to the 3 of expansion 1.
    EXPECT_EQ(rig.facade.GetHeroSlotLimitCurr("SLOT_UNIT"), 4);
    EXPECT_EQ(rig.facade.GetHeroSlotLimitCurr("SLOT_NONE"), 0);  // no bonus without a row
    // A VIP level without a row gives null, so callers have to check before reading a bonus from
    // it.
    rig.context.ReplaceWorldHeroShopVipLevel(7);
    EXPECT_EQ(rig.facade.VipLevel(), nullptr);
}

// Taking returns the count, clears it and adds it to the pending time, so a second take gives 0
// and adds nothing: 1 + 12.5 + 0 = 13.5. Before any count is set, the result is also 0.
TEST(ConnectionTime, TakeMovesTheCountToThePending) {
    WorldRig rig;
    EXPECT_EQ(rig.facade.TakeConnTimeToAdd(), 0);
    rig.context.ReplaceWorldConnTimeToAdd(12.5);
    rig.context.ReplaceWorldConnTimeNetPend(1);
    EXPECT_EQ(rig.facade.TakeConnTimeToAdd(), 12.5);
    EXPECT_EQ(rig.facade.TakeConnTimeToAdd(), 0);
    EXPECT_EQ(rig.context.worldConnTimeNetPend().Value, 13.5);
    rig.context.ReplaceWorldMainDungeonZone(5);
    EXPECT_EQ(rig.facade.GetArea(), 2);
}

}  // namespace
