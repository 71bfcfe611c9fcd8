/*
 * Checks that relic lock and new-mark changes are made on the entity at once and sent to a fixture
 * server, which records calls and answers only when told to. A call is expected only when some
 * value really changes.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "game/world/WorldRelics.h"

namespace {

using WorldAreaTest::AreaFixture;

WorldEntity* Relic(AreaFixture& fx, const std::string& guid, bool locked, bool isNew) {
    WorldEntity* e = fx.Make();
    e->AddWorldRelicGuid(guid);
    e->AddWorldConfLocked(locked);
    e->AddWorldConfNewAdded(isNew);
    return e;
}

TEST(RelicsTest, TheLockChangesAtOnceAndIsSentOnlyWhenItChanges) {
    AreaFixture fx;
    WorldEntity* r = Relic(fx, "r1", true, false);
    // r1 is already locked and no relic has the guid nobody, so neither request changes anything.
    World::SetRelicLocked(fx.f(), "r1", true);
    World::SetRelicLocked(fx.f(), "nobody", false);
    EXPECT_TRUE(fx.server.calls.empty());
    World::SetRelicLocked(fx.f(), "r1", false);
    EXPECT_FALSE(r->worldConfLocked().Value);
    ASSERT_EQ(fx.server.calls.size(), 1u);
    EXPECT_EQ(fx.server.calls[0].cmd, "gallery/setRelicLocked");
    EXPECT_EQ(fx.server.calls[0].request["locked"], false);
    fx.server.Reply("{}", "FAIL");
    EXPECT_FALSE(r->worldConfLocked().Value) << "never rolled back";
}

TEST(RelicsTest, NewMarksAreClearedInOneCall) {
    AreaFixture fx;
    World::UnsetNewAddedForAllRelics(fx.f());
    EXPECT_TRUE(fx.server.calls.empty());
    Relic(fx, "a", false, true);
    Relic(fx, "b", false, false);
    Relic(fx, "c", false, true);
    World::UnsetNewAddedForAllRelics(fx.f());
    ASSERT_EQ(fx.server.calls.size(), 1u);
    EXPECT_EQ(fx.server.calls[0].cmd, "gallery/unsetNewAdded");
    // Only relics whose mark was set are listed; b never had one.
    EXPECT_EQ(fx.server.calls[0].request["relicGuids"], ZR::Proto::Json::parse(R"(["a","c"])"));
    // The bulk call cleared the mark without waiting for a reply, since none has been given yet,
    // so this finds nothing to send.
    World::UnsetNewAddedForRelicGuid(fx.f(), "a");
    EXPECT_EQ(fx.server.calls.size(), 1u) << "already cleared";
    Relic(fx, "d", false, true);
    World::UnsetNewAddedForRelicGuid(fx.f(), "d");
    EXPECT_EQ(fx.server.calls.size(), 2u);
}

}  // namespace
