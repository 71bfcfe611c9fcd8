/*
 * Checks which badges become dirty when state changes, not what they count. Most tests build an
 * InitDirtySystem on the fixture's env, change entities that already exist, run Execute and look
 * at the marks. Account links take another path: a listener on the Start context marks the badge
 * when the event systems run, without the group's Execute. Marks stay set through a test, so a
 * check that a badge is unmarked has to come before the change that marks it.
 */
#include <gtest/gtest.h>

#include "BadgeFixture.h"
#include "contexts/StartEventSystems.h"
#include "game/world/WorldConditions.h"
#include "game/world/badge/DirtyMarking.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace {

using BadgeTest::BadgeFixture;
using BadgeTest::Tables;
using World::Badge::InitDirtySystem;

// A badge is marked when the marking made its entity (dirty) during the test.
bool Marked(BadgeFixture& fx, const std::string& id) { return fx.Dirty(id); }

// In the first batch just "mat" changes, so the category badge and the general inventory badge are
// marked while both gacha piece badges stay clean. The second batch changes two piece counts at
// once, which must reach the usable badge.
TEST(DirtyMarkingTest, ANewItemMarksItsCategoryAndAGachaPieceCountMarksTheUsableBadge) {
    BadgeFixture fx(Tables{{"Item", R"([{"id":"mat","category":"material"},{"id":"gp1","category":"gachapiece"},
                                        {"id":"gp2","category":"gachapiece"}])"}});
    for (const char* id : {"mat", "gp1", "gp2"}) fx.f().GetItemEntity(id);
    InitDirtySystem group(fx.env);
    fx.f().GetItemEntity("mat")->ReplaceWorldConfNewAdded(true);
    group.Execute();
    EXPECT_TRUE(Marked(fx, "c#inven#new#material"));
    EXPECT_TRUE(Marked(fx, "c#inven#new_item_in_inven"));
    EXPECT_FALSE(Marked(fx, "c#inven#new#gachapiece"));
    EXPECT_FALSE(Marked(fx, "c#inven#usable#gachapiece"));

    fx.f().GetItemEntity("gp1")->ReplaceWorldInvenItemCount(3);
    fx.f().GetItemEntity("gp2")->ReplaceWorldInvenItemCount(4);
    group.Execute();
    EXPECT_TRUE(Marked(fx, "c#inven#usable#gachapiece"));
}

// Both counts change before the single Execute, so they arrive together. With an Execute after
// each change, the test would pass even if the system handled just one key per run.
TEST(DirtyMarkingTest, EveryWorldStateKeyOfABatchMarksItsBadge) {
    BadgeFixture fx;
    World::GetWSPlayEntity(fx.f(), "unit#ascend");
    World::GetWSPlayEntity(fx.f(), "nightmare#clear_group");
    InitDirtySystem group(fx.env);
    World::GetWSPlayEntity(fx.f(), "unit#ascend")->ReplaceWorldWSPlayCount(1);
    World::GetWSPlayEntity(fx.f(), "nightmare#clear_group")->ReplaceWorldWSPlayCount(1);
    group.Execute();
    EXPECT_TRUE(Marked(fx, "c#unit#list#ascend_avail#early"));
    EXPECT_TRUE(Marked(fx, "c#nightmare_event#reward")) << "not only the first key of the batch";
}

// Three rounds share one group. Each starts with state set up beforehand, so the changes are
// replacements of known values.
TEST(DirtyMarkingTest, WhatEachChangeMarks) {
    BadgeFixture fx;
    WorldEntity* unit = fx.Make();
    unit->AddWorldUnitGuid("u");
    unit->isWorldUserOwned(true);
    unit->AddWorldUnitFollowLevel(2);
    unit->AddWorldUnitGearPartGABetterAvail(false);
    fx.context.SetWorldHeroOTRTaken({});
    fx.context.SetWorldConnTimeNow(0);
    fx.f().GetItemEntity("regioncoin");
    fx.f().GetItemEntity("other");
    InitDirtySystem group(fx.env);

    unit->ReplaceWorldUnitGearPartGABetterAvail(true);
    group.Execute();
    EXPECT_FALSE(Marked(fx, "c#unit#list#better_gear_avail")) << "the flags alone mark nothing";

    // The level is what marks the better gear badge, although the flag changed a round earlier. Of
    // the one-time rewards, just the id that entered the taken set is marked.
    unit->ReplaceWorldUnitFollowLevel(3);
    fx.context.ReplaceWorldHeroOTRTaken({"OTR_EVENT_NIGHTMARE"});
    fx.context.ReplaceWorldConnTimeNow(1);
    group.Execute();
    EXPECT_TRUE(Marked(fx, "c#unit#list#better_gear_avail"));
    EXPECT_TRUE(Marked(fx, "c#otrevent#reward#OTR_EVENT_NIGHTMARE"));
    EXPECT_FALSE(Marked(fx, "c#otrevent#reward#OTR_EVENT_CONN_ACC2"));
    EXPECT_TRUE(Marked(fx, "c#event#conntime#ANY#done")) << "rewards come due as the connection time grows";

    // An unrelated item goes first, since the mark left by the region coins could not be told
    // apart from one it had caused.
    fx.f().GetItemEntity("other")->ReplaceWorldInvenItemCount(4);
    group.Execute();
    EXPECT_FALSE(Marked(fx, "c#embassy#sk_lvup#avail"));
    fx.f().GetItemEntity("regioncoin")->ReplaceWorldInvenItemCount(4);
    group.Execute();
    EXPECT_TRUE(Marked(fx, "c#embassy#sk_lvup#avail#region#DEL")) << "region coins pay for skill levels";
}

// The inner block ends the group's life before the listener checks, so these see what its
// destructor left on the shared listener entity. ASSERT_NE stops the test if that entity is
// missing, as the checks below dereference it.
TEST(DirtyMarkingTest, LinkingAnAccountMarksAtOnceAndTheGroupLeavesNoListenerBehind) {
    BadgeFixture fx;
    StartEventSystems events(fx.start);
    {
        InitDirtySystem group(fx.env);
        StartEntity* link = fx.start.CreateEntity();
        link->AddStartAccConnect("GG", std::string("id"));
        events.Execute();
        EXPECT_TRUE(Marked(fx, "c#otrevent#reward#OTR_EVENT_CONN_ACC2"));
    }
    StartEntity* listener = fx.start.startListenerEntity();
    ASSERT_NE(listener, nullptr);
    EXPECT_FALSE(listener->hasStartAnyAccConnectListener());
    EXPECT_FALSE(listener->hasStartContOpenAnyTimeStateListener());
    EXPECT_FALSE(listener->hasStartContOpenAnyFeatInstKeyListener());
    EXPECT_FALSE(listener->hasStartContOpenAnyHashObjListener());
}

// With steps of 0.4 the first run leaves a full 1.0, the next two bring it to 0.6 and 0.2, and the
// fourth would reach -0.2. A second is added to that remainder, giving 0.8, so the overshoot is
// carried over and the period does not drift.
TEST(DirtyMarkingTest, ThePeriodicCountdownRestartsEverySecond) {
    float dt = 0.4f;
    World::Badge::ContDirtyPeriodicSystem periodic([&] { return dt; });
    periodic.Execute();
    EXPECT_FLOAT_EQ(periodic.DelayLeft(), 1.0f);
    periodic.Execute();
    periodic.Execute();
    EXPECT_FLOAT_EQ(periodic.DelayLeft(), 0.2f);
    periodic.Execute();
    EXPECT_FLOAT_EQ(periodic.DelayLeft(), 0.8f);
}

}  // namespace
