/*
 * Exercises the badge lookups, the dirty mark and switching alerts off, each on a new AreaFixture.
 * The prefix of a target id picks the kind of entity, c# for a container and a# for an alert, and
 * a lookup makes the entity when it is absent. Marking and switching off go through the same
 * entities, and the fixture's server records the calls sent.
 */
#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "contexts/WorldMatcher.h"
#include "game/world/WorldBadges.h"

namespace {

using WorldAreaTest::AreaFixture;

TEST(BadgesTest, TargetIdsByPrefixAndGetOrCreate) {
    AreaFixture fx;
    EXPECT_EQ(World::GetBadgeEntity(fx.f(), World::Badge::TargetID("x#mail")), nullptr);
    EXPECT_EQ(fx.context.count(), 0u) << "nothing made for an id without a prefix";
    WorldEntity* cont = World::GetBadgeEntity(fx.f(), World::Badge::TargetID("c#mail#valu"));
    ASSERT_NE(cont, nullptr);
    EXPECT_EQ(cont->worldBadgeContNum().Value, 0);
    EXPECT_TRUE(cont->worldBadgeContDirty().Value);
    WorldEntity* alert = World::GetBadgeAlertEntity(fx.f(), "a#event#nightmare#unlock");
    EXPECT_FALSE(alert->worldBadgeAlertOn().Value);
    // The container lookup also accepts an alert id and hands back the existing entity unchanged.
    EXPECT_EQ(World::GetBadgeContEntity(fx.f(), "a#event#nightmare#unlock"), alert);
    EXPECT_FALSE(alert->hasWorldBadgeContNum()) << "an alert entity keeps its kind";
}

TEST(BadgesTest, MarkingDirtyTwiceReplacesOnce) {
    AreaFixture fx;
    WorldEntity* badge = World::GetBadgeContEntity(fx.f(), "c#shop");
    // New containers start dirty, so the flag is cleared first; otherwise there would be no change
    // to count.
    badge->ReplaceWorldBadgeContDirty(false);
    int replaced = 0;
    auto& group = fx.context.GetGroup(WorldMatcher::WorldBadgeContDirty());
    group.OnEntityUpdated.Add([&](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*, Ecs::IComponent*) { ++replaced; });
    World::SetContBadgeDirty(fx.f(), "c#shop");
    World::SetContBadgeDirty(fx.f(), "c#shop");
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(badge->worldBadgeContDirty().Value);
}

TEST(BadgesTest, TurningOffSendsOnlyForAnAlertThatIsOn) {
    AreaFixture fx;
    World::TurnOffAlert(fx.f(), "a#new");
    EXPECT_TRUE(fx.server.calls.empty()) << "a new alert is off";
    EXPECT_NE(ContextsExtensions::GetEntityWithWorldBadgeTargetID(fx.context, "a#new"), nullptr);
    WorldEntity* on = World::GetBadgeAlertEntity(fx.f(), "a#on");
    on->ReplaceWorldBadgeAlertOn(true);
    World::TurnOffAlert(fx.f(), "a#on");
    EXPECT_FALSE(on->worldBadgeAlertOn().Value) << "off at once";
    ASSERT_EQ(fx.server.calls.size(), 1u);
    EXPECT_EQ(fx.server.calls[0].cmd, "badge/turnOff");
    EXPECT_EQ(fx.server.calls[0].request["targetID"], "a#on");
    // The alert is off by now, so a repeat sends no second call.
    World::TurnOffAlert(fx.f(), "a#on");
    EXPECT_EQ(fx.server.calls.size(), 1u);
    fx.server.Reply("{}", "FAIL");
    EXPECT_FALSE(on->worldBadgeAlertOn().Value) << "a refused call leaves it off";
}

}  // namespace
