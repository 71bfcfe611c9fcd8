// The one-frame clean-up of the World context and the command clean-up of the Input
// context, run as their trees run them: every execute step, then every clean-up step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEventSystems.h"
#include "contexts/WorldMatcher.h"
#include "game/contexts/input/InputCleanupSystems.h"
#include "game/contexts/world/WorldCleanupSystems.h"

namespace {

// Keeps only the command names, in the order heard, and never touches the reply object, which is
// why the tests can send null replies.
struct RespListener : IWorldProxyAnyServerRespListener {
    std::vector<std::string> heard;
    void OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>&) override {
        heard.push_back(apiCmd);
    }
};

class WorldFrames : public ::testing::Test {
protected:
    WorldContext world;
    Feature tree{"WorldSystems"};
    RespListener listener;

    void SetUp() override {
        tree.Add<WorldEventSystems>(world);
        tree.Add<WorldCleanupSystems>(world);
        // The listener sits on an entity of its own that no cleanup removes, so it adds one to
        // every count of the whole world.
        world.isWorldListenerUI(true);
        world.worldListenerUIEntity()->AddWorldProxyAnyServerRespListener(&listener);
    }
    void Frame() {
        tree.Execute();
        tree.Cleanup();
    }
    std::size_t Count(const Ecs::Matcher& m) { return world.GetGroup(m).count(); }
};

// The first frame runs with nothing pending, so both replies are born after its cleanup and have
// to survive until the next execute.
TEST_F(WorldFrames, AReplyMadeAfterTheCleanupIsAnnouncedAndDestroyedInTheNextFrame) {
    Frame();
    world.CreateEntity()->AddWorldProxyServerResp("field/finishBattle", nullptr);
    world.CreateEntity()->AddWorldProxyServerResp("asmt/finishAchieve", nullptr);
    EXPECT_EQ(Count(WorldMatcher::WorldProxyServerResp()), 2u);

    // Execute and cleanup are called apart here to show that announcing a reply does not destroy
    // it: the count is still 2 until the cleanup runs.
    tree.Execute();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"field/finishBattle", "asmt/finishAchieve"}));
    EXPECT_EQ(Count(WorldMatcher::WorldProxyServerResp()), 2u);
    tree.Cleanup();
    EXPECT_EQ(Count(WorldMatcher::WorldProxyServerResp()), 0u);

    // A further frame leaves the heard list at two entries, so no reply is announced twice.
    Frame();
    EXPECT_EQ(listener.heard.size(), 2u);
}

// The announcing pass is already over when the reply appears, and the cleanup removes it whether
// or not anyone heard it. Code that needs its reply announced must therefore create it before
// execute or after cleanup.
TEST_F(WorldFrames, AReplyMadeBetweenExecuteAndCleanupIsDestroyedUnannounced) {
    tree.Execute();
    world.CreateEntity()->AddWorldProxyServerResp("shop/buyPrdV2", nullptr);
    tree.Cleanup();
    EXPECT_EQ(Count(WorldMatcher::WorldProxyServerResp()), 0u);
    Frame();
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(WorldFrames, EveryCleanupMarkedComponentIsGoneAfterTheCleanup) {
    // Each maker puts a single component on a fresh entity, so a kind that the cleanup missed
    // would leave its entity behind and raise the final count. A new component marked for cleanup
    // needs a line here to be covered.
    const std::vector<std::function<void(WorldEntity*)>> makers = {
        [](WorldEntity* e) { e->AddWorldEventFade(true, "MainBattle"); },
        [](WorldEntity* e) { e->AddWorldEventOpenLoadingWindow("entryBattle/preloadUnits", false); },
        [](WorldEntity* e) { e->AddWorldEventCloseLoadingWindow("entryBattle/preloadUnits"); },
        [](WorldEntity* e) { e->AddWorldProxyEarnValu(static_cast<CrnType>(0), 10); },
        [](WorldEntity* e) { e->AddWorldProxyServerResp("x", nullptr); },
        [](WorldEntity* e) { e->isWorldProxyUpdateAccountPower(true); },
        [](WorldEntity* e) { e->AddWorldProxyUpdateUIStat("3_Default", 3, "Default"); },
        [](WorldEntity* e) { e->isWorldProxyUpdateUserNightmareBuff(true); },
        [](WorldEntity* e) { e->AddWorldBattleStatusChangedEvent("IdleBattle", true); },
        [](WorldEntity* e) { e->AddWorldBattleUnitActiveSkillUsed("u1", "MainBattle"); },
        [](WorldEntity* e) { e->isWorldDestroyed(true); },
    };
    for (const auto& make : makers) make(world.CreateEntity());
    // A unit marked destroyed goes with all its components; a reply that is also marked
    // destroyed is destroyed once.
    WorldEntity* unit = world.CreateEntity();
    unit->isWorldUnit(true);
    unit->AddWorldUnitGuid("g1");
    unit->isWorldDestroyed(true);
    WorldEntity* both = world.CreateEntity();
    both->AddWorldProxyServerResp("y", nullptr);
    both->isWorldDestroyed(true);
    // Not marked for clean-up: waits for its consumer to mark it destroyed.
    world.CreateEntity()->AddWorldProxyUnitRemovedFromParty("Default", std::vector<int32_t>{4, 5});

    // Only the cleanup runs, so nothing depends on the event systems having seen these entities.
    // Before it the world holds 15 entities: the listener, eleven from the makers, the unit, the
    // doubly marked reply and the party notice. Thirteen of them go.
    tree.Cleanup();
    EXPECT_EQ(world.count(), 2u);  // the listener entity and the party notice
    EXPECT_EQ(Count(WorldMatcher::WorldProxyUnitRemovedFromParty()), 1u);
    EXPECT_EQ(Count(WorldMatcher::WorldUnit()), 0u);
}

// A market box type survives only when it is the sole component of its entity. Sharing the entity
// with another command, as with the quest finish below, gets the whole entity destroyed.
TEST(InputFrames, CommandsAreDestroyedAtTheCleanupExceptALoneMarketBoxType) {
    InputContext input;
    InputCleanupSystems cleanup(input);
    input.CreateEntity()->AddZRInputBattleJoin(12, 0, "MainBattle");
    input.CreateEntity()->isZRInputMainBattleResume(true);
    input.CreateEntity()->AddZRInputUIEventCommonValuPopup(ZRInput::UIEvent::CommonValuPopupEventT::closed);
    InputEntity* lone = input.CreateEntity();
    lone->AddZRInputMarketBoxType(static_cast<GameEnums::MarketBoxType>(1));
    InputEntity* withOther = input.CreateEntity();
    withOther->AddZRInputMarketBoxType(static_cast<GameEnums::MarketBoxType>(1));
    withOther->AddZRInputQuestFinish("q@1");

    cleanup.Cleanup();
    // Has to be an ASSERT, because front() on an empty result would be undefined. Of five entities
    // one is left, and the two checks after it tell the lone box type from the one paired with a
    // quest finish.
    ASSERT_EQ(input.count(), 1u);
    EXPECT_TRUE(input.GetEntities().front()->hasZRInputMarketBoxType());
    EXPECT_FALSE(input.GetEntities().front()->hasZRInputQuestFinish());
}

}  // namespace
